// The end of a session not started by the user: the desktop's logout (the
// session manager's request to save) runs the main window's own close, its
// questions about an unsaved case included, and a "Non uscire" cancels it;
// the system's SIGTERM (and SIGHUP, SIGINT) ends the program in order through the event loop,
// asking nothing, its archive closed and its presence file removed, with
// exit code 0 (the real program during its start, and a main window over a
// calculation window with an unsaved case).
#include "app/MDIMain.h"
#include "backup/ComandiBackup.h"
#include "backup/frmRestore.h"
#include "calc/CalcoloVizar.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "platform/Impostazioni.h"
#include "platform/Percorsi.h"
#include "support/FinestraCalcolo.h"
#include "support/ProcessoFiglio.h"
#include "support/RisposteMessaggi.h"
#include "ui/ApplicazioneProtetta.h"
#include "ui/Messaggi.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

void prepara(MDIMain &m)
{
    m.leggiPreferenza = [](const QString &) { return QVariant(0); };
    m.datiMenuTabelle = [] { return DatiMenuTabelle(); };
    m.Form_Load();
}

QStringList presenze(const QString &cartella)
{
    return QDir(cartella).entryList({QStringLiteral("*.usr")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestFineSessione : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase() { qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8()); }

    // The logout with leave to ask: "Fine della sessione di lavoro", then the
    // case's own question; "Non uscire" keeps everything and cancels the
    // logout, "Sì, senza registrare" closes all. Without leave nothing is
    // asked and nothing closed.
    void logoutChiedeDellaPraticaModificata()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        MDIMain m;
        prepara(m);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        auto w = ApriNuovaPratica();
        w->setParent(&m, w->windowFlags());
        QVERIFY(MostraAttiva(w.get()));
        Digita(w->txtEtà, QStringLiteral("30"));
        QTest::keyClick(w->txtEtà, Qt::Key_Tab);
        QVERIFY(w->bPraticaModificata);
        QSignalSpy chiusa(&m, &MDIMain::chiusa);

        risposte.svuota();
        QVERIFY(m.FineSessioneDesktop(false));
        QVERIFY(risposte.messaggi().isEmpty());
        QVERIFY(m.isVisible() && w->isVisible());

        risposte.accoda(0);   // Fine della sessione di lavoro: Sì
        risposte.accoda(2);   // the case: Non uscire
        QVERIFY(!m.FineSessioneDesktop(true));
        QCOMPARE(risposte.messaggi().size(), 2);
        QCOMPARE(risposte.messaggi().at(0).testo, QStringLiteral("Fine della sessione di lavoro"));
        QCOMPARE(risposte.messaggi().at(1).testo,
                 QStringLiteral("Si conferma la chiusura della finestra per il calcolo del danno biologico?"));
        QCOMPARE(risposte.messaggi().at(1).pulsanti,
                 (QStringList{"Sì, ma prima registra", "Sì, senza registrare", "Non uscire"}));
        QVERIFY(m.isVisible() && w->isVisible() && w->bPraticaModificata);
        QCOMPARE(chiusa.count(), 0);

        risposte.accoda(0);
        risposte.accoda(1);   // Sì, senza registrare
        QVERIFY(m.FineSessioneDesktop(true));
        QVERIFY(!w->isVisible() && !m.isVisible());
        QCOMPARE(chiusa.count(), 1);
    }

    // A request to end (SIGTERM, SIGHUP, SIGINT) in the middle of the work:
    // a calculation window with an unsaved case over the main window, the
    // backup's folder chooser and the restore's search folder chooser (whose
    // "No, do not cancel" would ask again for ever, every question taking its
    // last answer), a save under way (it lands whole, then the end). The loops
    // are left with 0 within seconds, nothing is asked, the archive is closed
    // and the presence file gone.
    void segnaleFinisceInOrdine_data()
    {
        QTest::addColumn<int>("segnale");
        QTest::addColumn<QString>("situazione");
        for (const auto &[nome, segnale] : {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGHUP", SIGHUP}, std::pair{"SIGINT", SIGINT}})
            for (const char *situazione : {"calcolo", "cartella del salvataggio", "cartella del ripristino", "registrazione"})
                QTest::addRow("%s, %s", nome, situazione) << segnale << QString::fromLatin1(situazione);
    }
    void segnaleFinisceInOrdine()
    {
        QFETCH(int, segnale);
        QFETCH(QString, situazione);
        if (!NelProcessoFiglio()) {
            const EsitoFiglio esito = EseguiNelFiglio(60);
            QVERIFY2(esito.riuscito(), qPrintable(esito.uscita));
            return;
        }
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        const QString cartella = PercorsoDatiArchivio();
        QCOMPARE(presenze(cartella).size(), 1);
        InstallaTerminazioneOrdinata();
        MDIMain m;
        prepara(m);
        m.chiudiArchivio = [] { ChiudiArchivio(); };
        QObject::connect(&m, &MDIMain::chiusa, qApp, [] { QCoreApplication::exit(0); });
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        AzzeraDatiPratica();
        PraticaCorrente().strNumeroPratica = QStringLiteral("7");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2010");
        const bool calcolo = situazione == QLatin1String("calcolo") || situazione == QLatin1String("registrazione");

        // The signal goes once the window the situation names is up: waited
        // for, whatever the machine's load.
        bool inviato = false;
        std::int64_t registrate = -1;
        QTimer attesa;
        attesa.setInterval(20);
        QObject::connect(&attesa, &QTimer::timeout, [&] {
            QWidget *modale = QApplication::activeModalWidget();
            if (calcolo) {
                auto *w = qobject_cast<CalcoloVizar *>(modale);
                if (!w || !w->isVisible())
                    return;
                attesa.stop();
                inviato = true;
                if (situazione == QLatin1String("registrazione")) {
                    w->bPraticaModificata = true;
                    // The handler only marks the request: the save started
                    // after it runs to its end before the program ends.
                    ::kill(::getpid(), segnale);
                    w->RegistraPratica();
                    registrate = ContaRecord(QStringLiteral("Pratiche"), QStringLiteral("\"NumeroPratica\" = ?"), {QStringLiteral("7")});
                } else {
                    w->bPraticaModificata = true;
                    ::kill(::getpid(), segnale);
                }
                return;
            }
            if (situazione == QLatin1String("cartella del ripristino")) {
                if (auto *r = qobject_cast<frmRestore *>(modale); r && r->isVisible() && r->cmdRicerca->isEnabled()) {
                    QTimer::singleShot(0, r->cmdRicerca, &QPushButton::click);
                    return;
                }
            }
            if (qobject_cast<QFileDialog *>(modale) && modale->isVisible()) {
                attesa.stop();
                inviato = true;
                ::kill(::getpid(), segnale);
            }
        });
        attesa.start();
        QTimer::singleShot(0, &m, [&] {
            if (calcolo)
                ApriCalcoloVizar(0, false, false, &m);
            else if (situazione == QLatin1String("cartella del salvataggio"))
                itmGesSalvataggioArchivio_Click(&m);
            else
                itmRipNuovo_Click(&m, [] {});
        });
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(inviato);
        QVERIFY(TerminazioneInCorso());
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(!ArchivioAperto());
        QCOMPARE(presenze(cartella), QStringList());
        if (situazione == QLatin1String("registrazione"))
            QCOMPARE(registrate, 1);
    }

    // The real program ended by SIGTERM, SIGHUP or SIGINT during its start
    // (the information window up, the archive open): exit code 0, no
    // presence file left.
    void segnaleAlProgramma_data()
    {
        QTest::addColumn<int>("segnale");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void segnaleAlProgramma()
    {
        QFETCH(int, segnale);
        QTemporaryDir config, dati;
        const QString cartella = dati.path() + QStringLiteral("/NeriloVizarDati");
        qputenv("NERILO_CONFIG_DIR", config.path().toUtf8());
        ScriviPercorsoDati(cartella);
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NERILO_CONFIG_DIR", config.path());
        env.insert("NERILO_MESSAGGI_SU_STDERR", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NERILO_BUILD_DIR) + "/nerilo");
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(presenze(cartella).size() == 1, 120000);
        // The start's window waits for the user: the loop runs.
        QTest::qWait(500);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), segnale);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QCOMPARE(presenze(cartella), QStringList());
    }
};

QTEST_MAIN(TestFineSessione)
#include "tst_finesessione.moc"
