// The backup's folder question as the user meets it: the folder chooser
// opens on the folder of the latest copy (the one the success message says
// is kept for the next time), on the home folder when there is none.
#include "backup/Backup.h"
#include "support/ArchivioDiProva.h"
#include "support/BackupDiProva.h"
#include "support/PraticheDiProva.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

class TestSceltaCartella : public QObject
{
    Q_OBJECT

    // The folder the chooser opens on, accepted as it opens; and the choice.
    static std::pair<QString, QString> scegli(Backup &b)
    {
        QString aperta;
        QTimer::singleShot(50, [&] {
            if (auto *f = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                aperta = f->directory().absolutePath();
                QMetaObject::invokeMethod(f, "accept");
            }
        });
        b.selectBaseFolder();
        return {aperta, b.baseFolder()};
    }

private slots:
    void cartellaDellUltimaCopia()
    {
        Backup::ImpostaSceltaCartella({});
        Backup::ImpostaSpazioLibero({});
        ArchivioDiProva a;
        InserisciPratica(a.db(), PraticaDiProva{});
        QDir::setCurrent(QDir::rootPath());
        Backup nuovo;
        PreparaBackup(nuovo, a.percorso(), QString());
        QCOMPARE(scegli(nuovo), std::make_pair(QDir::homePath(), QDir::homePath()));

        QTemporaryDir prima, ultima;
        for (const QTemporaryDir *base : {&prima, &ultima}) {
            Backup b;
            PreparaBackup(b, a.percorso(), base->path());
            b.execBackup();
            QVERIFY2(b.ok(), qPrintable(b.errorMessage()));
        }
        Backup b;
        PreparaBackup(b, a.percorso(), QString());
        QCOMPARE(scegli(b), std::make_pair(ultima.path(), ultima.path()));
    }
};

QTEST_MAIN(TestSceltaCartella)
#include "tst_sceltacartella.moc"
