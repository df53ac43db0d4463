// Files from outside: what is no file, or far too large, refused unread with
// words that say what it is, in a child with a time and a memory limit (a
// pipe opened the ordinary way waits for ever, /dev/zero reads without end);
// a link within its folder followed; copies written with the program's own
// modes, never through a link; Backup.info read the same way.

#include "platform/FileECartelle.h"
#include "platform/FileEsterno.h"
#include "support/FileDiProva.h"
#include "support/NonFile.h"
#include "support/ProcessoFiglio.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestFileEsterno : public QObject
{
    Q_OBJECT

    static void righeNonFile()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("motivo");
        for (const NonFile &n : TipiNonFile())
            QTest::newRow(n.nome) << QString::fromUtf8(n.nome) << QString::fromUtf8(n.motivo);
    }

private slots:
    void nonFileRifiutati_data() { righeNonFile(); }
    void nonFileRifiutati()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, tipo);
        QFETCH(QString, motivo);
        QTemporaryDir d;
        const QString file = d.filePath("supporto/dati.bin");
        QVERIFY(CreaNonFile(file, tipo));
        QVERIFY(LimitaMemoria(64));
        try {
            LeggiFileEsterno(file, qint64(1) << 20);
            QFAIL("accepted");
        } catch (const ErroreFileEsterno &e) {
            QVERIFY2(e.descrizione().startsWith(file) || e.descrizione().startsWith("Il file " + file), qPrintable(e.descrizione()));
            QVERIFY2(e.descrizione().contains(motivo), qPrintable(e.descrizione()));
        }
    }

    // The same, through the reader of Backup.info: nothing read, the reason
    // kept (a folder of that name is no Backup.info at all).
    void backupInfoNonFile_data()
    {
        righeNonFile();
    }
    void backupInfoNonFile()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, tipo);
        QFETCH(QString, motivo);
        QTemporaryDir d;
        QVERIFY(CreaNonFile(d.filePath("supporto/Backup.info"), tipo));
        QVERIFY(LimitaMemoria(64));
        const InfoBackup info = LeggiBackupInfo(d.filePath("supporto") + "/");
        if (tipo == "cartella")
            QVERIFY(info.Errore.isEmpty());
        else
            QVERIFY2(info.Errore.contains(motivo), qPrintable(info.Errore));
        QCOMPARE(int(info.NumeroSupporto), 0);
        QVERIFY(info.Versione.isEmpty() && info.PrimaRiga.isEmpty());
    }

    // Accepted: a file within the limit, and a link to a name of its own
    // folder (the medium's own); a file one byte over is not.
    void fileAccettati_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<bool>("collegamento");
        QTest::addColumn<bool>("accettato");
        QTest::newRow("file") << QByteArray("Backup: x\n") << false << true;
        QTest::newRow("vuoto") << QByteArray() << false << true;
        QTest::newRow("al limite") << QByteArray(100, 'x') << false << true;
        QTest::newRow("un byte oltre") << QByteArray(101, 'x') << false << false;
        QTest::newRow("collegamento nella cartella") << QByteArray("abc") << true << true;
    }
    void fileAccettati()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(bool, collegamento);
        QFETCH(bool, accettato);
        QTemporaryDir d;
        QVERIFY(ScriviFile(d.filePath("vero.bin"), contenuto));
        const QString file = d.filePath(collegamento ? "collegato.bin" : "vero.bin");
        if (collegamento)
            QVERIFY(::symlink("vero.bin", QFile::encodeName(file).constData()) == 0);
        try {
            QCOMPARE(LeggiFileEsterno(file, 100), contenuto);
            QVERIFY(accettato);
        } catch (const ErroreFileEsterno &e) {
            QVERIFY2(!accettato, qPrintable(e.descrizione()));
            QCOMPARE(e.descrizione(), "Il file " + file + " è troppo grande: 101 byte, mentre ne può avere al massimo 100.");
        }
    }

    // A folder copied: the files with the program's own modes, whatever the
    // source's; what is no file left out and named; a link standing where a
    // copy goes is replaced, the file it led to untouched.
    void copiaCartella()
    {
        NEL_PROCESSO_FIGLIO();
        QTemporaryDir d;
        const QString da = d.filePath("prospetti"), a = d.filePath("copia");
        QVERIFY(ScriviFile(da + "/Rossi.rtf", "{\\rtf1}"));
        QVERIFY(QFile::setPermissions(da + "/Rossi.rtf", QFileDevice::Permissions(0x7777)));
        QVERIFY(CreaNonFile(da + "/pipe.rtf", "pipe"));
        QVERIFY(CreaNonFile(da + "/zero.rtf", "collegamento a /dev/zero"));
        QVERIFY(CreaNonFile(da + "/lontano.rtf", "collegamento a una pipe fuori"));
        QVERIFY(CreaNonFile(da + "/enorme.rtf", "file sparso di 3 GiB"));
        QVERIFY(QDir().mkpath(da + "/sotto"));
        QVERIFY(ScriviFile(d.filePath("altrove.txt"), "altrove"));
        QVERIFY(QDir().mkpath(a));
        QVERIFY(::symlink(QFile::encodeName(d.filePath("altrove.txt")).constData(), QFile::encodeName(a + "/Rossi.rtf").constData()) == 0);
        QVERIFY(LimitaMemoria(64));

        const QStringList tralasciati = CopiaCartellaEsterna(da, a, 1 << 20, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(tralasciati.size(), 4);
        for (const QString &n : {"enorme.rtf", "lontano.rtf", "pipe.rtf", "zero.rtf"})
            QVERIFY2(tralasciati.filter(da + "/" + n).size() == 1, qPrintable(tralasciati.join('\n')));
        QCOMPARE(QDir(a).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"Rossi.rtf"});
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(a + "/Rossi.rtf").constData(), &st) == 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(LeggiFile(a + "/Rossi.rtf"), QByteArray("{\\rtf1}"));
        QCOMPARE(LeggiFile(d.filePath("altrove.txt")), QByteArray("altrove"));
    }
};

QTEST_MAIN(TestFileEsterno)
#include "tst_fileesterno.moc"
