#include <QtTest>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QDir>
#include <memory>

#include "support/RisposteMessaggi.h"
#include "ui/ApriFile.h"
#include "ui/SalvaFile.h"
#include "ui/AlberoCartelle.h"

class TestDialoghiFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<SalvaFile> salva(const QString &suggerito, const QString &iniziale)
    {
        auto d = std::make_unique<SalvaFile>();
        d->strNomeFileSuggerito = suggerito;
        d->strPercorsoIniziale = iniziale;
        d->show();
        return d;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void nomeSenzaEstensione_data()
    {
        QTest::addColumn<QString>("cartella");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("root: one separator") << "/" << "/Tassi_010120261230";
        QTest::newRow("folder") << "" << "/Tassi_010120261230";
    }
    void nomeSenzaEstensione()
    {
        QFETCH(QString, cartella);
        QFETCH(QString, atteso);
        if (cartella.isEmpty()) {
            cartella = m_dir.path();
            atteso = m_dir.path() + atteso;
        }
        auto d = salva("Tassi_010120261230", cartella);
        QCOMPARE(d->txtFile->text(), QString("Tassi_010120261230"));
        QCOMPARE(d->CartellaCorrente(), cartella);
        QTest::mouseClick(d->cmdConferma, Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(d->strNomeFile, atteso);
    }

    // The name proposed is shown as one name of the folder below.
    void nomePropostoPulito()
    {
        auto d = salva("RipartizioneEredi_2024-123/2024\n", m_dir.path());
        QCOMPARE(d->txtFile->text(), QString("RipartizioneEredi_2024-123-2024"));
        QTest::mouseClick(d->cmdConferma, Qt::LeftButton);
        QCOMPARE(d->strNomeFile, m_dir.path() + "/RipartizioneEredi_2024-123-2024");
    }

    void caratteriAmmessi()
    {
        auto d = salva("", m_dir.path());
        d->txtFile->setFocus();
        QTest::keyClicks(d->txtFile, "Ab.c/d\\");
        QKeyEvent accentata(QEvent::KeyPress, Qt::Key_Egrave, Qt::NoModifier, QString::fromUtf8("è"));
        QApplication::sendEvent(d->txtFile, &accentata);
        QTest::keyClicks(d->txtFile, "_1- 2:");
        QCOMPARE(d->txtFile->text(), QString("Abcd_1- 2"));
        QTest::keyClick(d->txtFile, Qt::Key_Backspace);
        QCOMPARE(d->txtFile->text(), QString("Abcd_1- "));
        QTest::mouseClick(d->cmdConferma, Qt::LeftButton);
        QCOMPARE(d->strNomeFile, m_dir.path() + "/Abcd_1- ");
    }

    // Ctrl+A selects the name, so that typing replaces it.
    void ctrlASelezionaIlNome()
    {
        auto d = salva("Tassi_010120261230", m_dir.path());
        d->txtFile->setFocus();
        d->txtFile->deselect();
        d->txtFile->setCursorPosition(3);
        QTest::keyClick(d->txtFile, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(d->txtFile->selectedText(), QString("Tassi_010120261230"));
        QTest::keyClicks(d->txtFile, "Nuovo");
        QCOMPARE(d->txtFile->text(), QString("Nuovo"));
    }

    // The tree opens on the start folder even inside a hidden one (the
    // exports folder is under ~/.local); other hidden folders and the
    // system's pseudo file systems are not shown.
    void alberoSenzaNascosteNePseudo()
    {
        QDir(m_dir.path()).mkpath(".nascosta/Prospetti/Esportati");
        QDir(m_dir.path()).mkpath(".altra");
        QDir(m_dir.path()).mkpath("visibile");
        const QString inizio = m_dir.path() + "/.nascosta/Prospetti/Esportati";
        auto d = salva("Tassi_1", inizio);
        QCOMPARE(d->CartellaCorrente(), inizio);
        QTRY_VERIFY(d->Dir1->CartelleMostrate(m_dir.path()).contains("visibile"));
        const QStringList mostrate = d->Dir1->CartelleMostrate(m_dir.path());
        QVERIFY(mostrate.contains(".nascosta"));
        QVERIFY(!mostrate.contains(".altra"));
        QTRY_VERIFY(!d->Dir1->CartelleMostrate("/").isEmpty());
        const QStringList radice = d->Dir1->CartelleMostrate("/");
        for (const char *pseudo : {"proc", "sys", "dev", "run"})
            QVERIFY2(!radice.contains(pseudo), pseudo);
        QTest::mouseClick(d->cmdConferma, Qt::LeftButton);
        QCOMPARE(d->strNomeFile, inizio + "/Tassi_1");
    }

    // The start folder is shown chosen and in view, also below a folder of
    // many others read in the background.
    void cartellaInizialeInVista()
    {
        QTemporaryDir radice;
        for (int i = 0; i < 150; ++i)
            QDir(radice.path()).mkpath(QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0')));
        QDir(radice.path()).mkpath("z/Prospetti/Esportati");
        for (int i = 0; i < 150; ++i)
            QDir(radice.path()).mkpath(QStringLiteral("zz%1").arg(i, 3, 10, QLatin1Char('0')));
        const QString inizio = radice.path() + "/z/Prospetti/Esportati";
        auto d = salva("Tassi_1", inizio);
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QTRY_VERIFY(d->Dir1->CartelleMostrate(radice.path()).size() == 301);
        QTest::qWait(200);
        QCOMPARE(d->Dir1->CartellaScelta(), inizio);
        QVERIFY(d->Dir1->InVista(inizio));
        QTest::mouseClick(d->cmdConferma, Qt::LeftButton);
        QCOMPARE(d->strNomeFile, inizio + "/Tassi_1");
    }

    // The filter acts on typing only: a suggested name comes back as it was.
    void suggeritoNonFiltrato()
    {
        auto d = salva("Stampa.analitica#1", m_dir.path());
        QTest::mouseClick(d->cmdConferma, Qt::LeftButton);
        QCOMPARE(d->strNomeFile, m_dir.path() + "/Stampa.analitica#1");
    }

    void nomeDiSoliSpazi()
    {
        auto d = salva("   ", m_dir.path());
        QTest::mouseClick(d->cmdConferma, Qt::LeftButton);
        QCOMPARE(d->strNomeFile, m_dir.path() + "/   ");
    }

    void nomeVuotoRifiutato()
    {
        RisposteMessaggi risposte;
        auto d = salva("", m_dir.path());
        QTest::mouseClick(d->cmdConferma, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QString("E' necessario specificare il nome del file"));
        QCOMPARE(risposte.messaggi().last().tipo, TipoMessaggio::Avviso);
        QVERIFY(d->isVisible());
        QVERIFY(d->strNomeFile.isEmpty());
    }

    void escEAnnullaDannoVuoto()
    {
        {
            auto d = salva("Tassi_1", m_dir.path());
            QTest::keyClick(d->txtFile, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
            QCOMPARE(d->result(), int(QDialog::Rejected));
            QVERIFY(d->strNomeFile.isEmpty());
        }
        {
            auto d = salva("Tassi_1", m_dir.path());
            QTest::mouseClick(d->cmdAnnulla, Qt::LeftButton);
            QVERIFY(d->strNomeFile.isEmpty());
        }
        // The modal helper returns the same empty answer.
        QTimer::singleShot(50, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(SalvaFile::Chiedi(nullptr, "Tassi_1", m_dir.path()), QString());
    }

    void cartellaInesistente()
    {
        auto d = salva("x", m_dir.path() + "/manca");
        QCOMPARE(d->CartellaCorrente(), QDir::currentPath());
    }

    void apriFile()
    {
        QDir(m_dir.path()).mkdir("apri");
        const QString cartella = m_dir.path() + "/apri";
        for (const char *nome : {"eredi.ss7", "nota.txt"}) {
            QFile f(cartella + "/" + nome);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString precedente = QDir::currentPath();
        QDir::setCurrent(cartella);
        RisposteMessaggi risposte;
        ApriFile d;
        d.strPattern = "*.ss7";
        d.show();
        QCOMPARE(d.CartellaCorrente(), cartella);
        QTRY_COMPARE(d.ModelloFile()->rowCount(d.File1->rootIndex()), 1);
        const QModelIndex indice = d.ModelloFile()->index(0, 0, d.File1->rootIndex());
        QCOMPARE(d.ModelloFile()->fileName(indice), QString("eredi.ss7"));

        QTest::mouseClick(d.cmdConferma, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QString("Non è stato selezionato alcun file"));
        QVERIFY(d.isVisible());

        QTest::keyClick(&d, Qt::Key_Escape); // no key closes it
        QVERIFY(d.isVisible());

        d.File1->scrollTo(indice);
        QTest::mouseClick(d.File1->viewport(), Qt::LeftButton, {}, d.File1->visualRect(indice).center());
        QCOMPARE(d.txtFile->text(), QString("eredi.ss7"));
        QTest::mouseClick(d.cmdConferma, Qt::LeftButton);
        QCOMPARE(d.strFile, cartella + "/eredi.ss7");
        QDir::setCurrent(precedente);
    }
};

QTEST_MAIN(TestDialoghiFile)
#include "tst_dialoghifile.moc"
