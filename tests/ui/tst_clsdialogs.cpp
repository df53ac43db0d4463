#include <QtTest>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/Traduzioni.h"
#include "ui/clsDIALOGS.h"

#include <QDeadlineTimer>
#include <QFileSystemModel>

namespace {
// Closes the next modal dialog as the user's cancel would.
void annullaIlProssimo()
{
    QTimer::singleShot(50, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            QMetaObject::invokeMethod(w, "reject");
    });
}
} // namespace

class TestClsDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QString ini;
        {
            clsDIALOGS d;
            d.blnUsePersistence(false);
            ini = d.PercorsoIni();
        }
        QFile::remove(ini);
    }

    // Creating and releasing an instance writes back the seven keys it read.
    void persistenza()
    {
        QString ini;
        {
            clsDIALOGS d;
            ini = d.PercorsoIni();
            QVERIFY(ini.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
            QVERIFY(ini.endsWith(".ini"));
            QCOMPARE(d.strInitialDir(), QCoreApplication::applicationDirPath() + "/");
            QCOMPARE(d.lngLastOpenFilter(), 1L);
            QVERIFY(d.strLastOpenFile().isEmpty());
        }
        {
            QSettings s(ini, QSettings::IniFormat);
            s.beginGroup("DIALOGS");
            QCOMPARE(s.childKeys().size(), 7);
            QCOMPARE(s.value("LastSaveDir").toString(), QCoreApplication::applicationDirPath() + "/");
            QCOMPARE(s.value("LastSaveFilter").toString(), QString("1"));
            s.setValue("LastOpenFilter", "3");
            s.setValue("InitialDir", ""); // present but empty: the default
            s.setValue("LastSaveFile", "/tmp/prova.txt");
        }
        {
            clsDIALOGS d;
            QCOMPARE(d.lngLastOpenFilter(), 3L);
            QCOMPARE(d.strInitialDir(), QCoreApplication::applicationDirPath() + "/");
            QCOMPARE(d.strLastSaveFile(), QString("/tmp/prova.txt"));
            d.strInitialDir("/tmp/altrove/");
            d.blnUsePersistence(false); // nothing written at release
        }
        QSettings s(ini, QSettings::IniFormat);
        QCOMPARE(s.value("DIALOGS/InitialDir").toString(), QString());
    }

    void filtro()
    {
        clsDIALOGS d;
        QCOMPARE(d.strFilter().left(16), QString("All Files (*.*)") + QChar(0));
        QVERIFY(d.strFilter().endsWith(QString(2, QChar(0))));
        d.strFilter("Testi|*.txt");
        QCOMPARE(d.strFilter(), QString("Testi") + QChar(0) + "*.txt" + QChar(0) + QChar(0));
        d.strFilter(QString("Testi|*.txt|") + QChar(0) + QChar(0));
        QCOMPARE(d.strFilter(), QString("Testi") + QChar(0) + "*.txt" + QChar(0) + QChar(0) + QChar(0));
        d.strFilter("Testi|*.txt|");
        QCOMPARE(d.strFilter(), QString("Testi") + QChar(0) + "*.txt" + QChar(0) + QChar(0) + QChar(0));
    }

    void salvataggioAnnullato()
    {
        clsDIALOGS d;
        d.strInitialDir("");
        annullaIlProssimo();
        QCOMPARE(d.strGetSaveFileName(), QString());
        QCOMPARE(d.strDialogError(), QString("General Codes Failure"));
        QCOMPARE(d.lngDialogError(), 0L);
        QCOMPARE(d.strInitialDir(), d.strLastSaveFolder());
    }

    void cartellaAnnullata()
    {
        clsDIALOGS d;
        d.strTitle("Selezionare una cartella in cui salvare i dati");
        annullaIlProssimo();
        QCOMPARE(d.fstrBrowseForFolder(nullptr), QString());
        QCOMPARE(d.strDialogError(), QString("N/A")); // no error report
        QCOMPARE(d.lngDialogError(), 0L);
    }

    void cartellaScelta()
    {
        QTemporaryDir dir;
        clsDIALOGS d;
        QTimer::singleShot(50, [&] {
            if (auto *f = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                f->setDirectory(dir.path());
                QMetaObject::invokeMethod(f, "accept");
            }
        });
        QCOMPARE(d.fstrBrowseForFolder(nullptr), dir.path());
    }

    // The folder question opens on the starting folder, else on the home
    // folder, never on the folder the program was started from.
    void cartellaIniziale_data()
    {
        QTest::addColumn<bool>("data");
        QTest::newRow("cartella data") << true;
        QTest::newRow("nessuna cartella") << false;
    }
    void cartellaIniziale()
    {
        QFETCH(bool, data);
        QTemporaryDir dir;
        clsDIALOGS d;
        d.strInitialDir(data ? dir.path() : QString());
        QDir::setCurrent(QDir::rootPath());
        QString aperta;
        QTimer::singleShot(50, [&] {
            if (auto *f = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                aperta = f->directory().absolutePath();
                QMetaObject::invokeMethod(f, "accept");
            }
        });
        const QString atteso = data ? dir.path() : QDir::homePath();
        QCOMPARE(d.fstrBrowseForFolder(nullptr), atteso);
        QCOMPARE(aperta, atteso);
    }

    // The folder question of the backup, under the program's translations:
    // its "Tipo" column names a folder "Cartella" (Qt's Italian catalogue
    // lacks the word, which stayed "Folder").
    void tipoDellaCartellaInItaliano()
    {
        CaricaTraduzioniQt();
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Pratiche"));
        clsDIALOGS d;
        d.strInitialDir(dir.path());
        QString tipo;
        QTimer::singleShot(50, [&] {
            auto *f = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!f)
                return;
            if (auto *modello = f->findChild<QFileSystemModel *>()) {
                const QModelIndex i = modello->index(dir.path() + "/Pratiche");
                for (QDeadlineTimer fine(10000); tipo.isEmpty() && !fine.hasExpired();) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                    tipo = modello->type(i);
                }
            }
            QMetaObject::invokeMethod(f, "reject");
        });
        d.fstrBrowseForFolder(nullptr);
        QCOMPARE(tipo, QString("Cartella"));
    }

    void dimensioneCarattere()
    {
        QCOMPARE(clsDIALOGS::DimensioneCarattere(105), 10L);
        QCOMPARE(clsDIALOGS::DimensioneCarattere(115), 12L);
        QCOMPARE(clsDIALOGS::DimensioneCarattere(5), 10L);
        QCOMPARE(clsDIALOGS::DimensioneCarattere(120), 12L);
    }

    void erroriETabelle()
    {
        QCOMPARE(clsDIALOGS::TestoErroreDialogo(0x3003), QString("File Name/Title Buffer Too Small"));
        QCOMPARE(clsDIALOGS::TestoErroreDialogo(0xFFFF), QString("Dialog Failure"));
        QCOMPARE(clsDIALOGS::TestoErroreDialogo(77), QString("Unknown Error"));
        clsDIALOGS d;
        QCOMPARE(d.fstrReturnSingleFileName(255), QString());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, d.fstrReturnSingleFileName(256));
        QCOMPARE(d.lngColor(), 0xC0C0C0L);
        QCOMPARE(d.lngPaperWidth(), 8500L);
        QCOMPARE(d.intMinMarginLeft(), 250);
    }
};

QTEST_MAIN(TestClsDialogs)
#include "tst_clsdialogs.moc"
