#include "platform/ErroriSistema.h"
#include "support/FileDiProva.h"
#include "support/NonFile.h"
#include "support/ProcessoFiglio.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// The system's causes in Italian, and files written whole or not at all.
class TestErroriSistema : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void testi_data()
    {
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("testo");
        QTest::newRow("ENOSPC") << ENOSPC << "spazio esaurito sul disco";
        QTest::newRow("EFBIG") << EFBIG << "superata la dimensione massima dei file concessa al programma dal sistema (limite sulla dimensione dei file)";
        QTest::newRow("EROFS") << EROFS << "il disco è in sola lettura";
        QTest::newRow("ENOENT") << ENOENT << "il file o la cartella non esistono (rimossi, rinominati, o il disco non è collegato)";
        QTest::newRow("unknown") << 4242 << "errore di sistema n. 4242";
    }
    void testi()
    {
        QFETCH(int, codice);
        QFETCH(QString, testo);
        QCOMPARE(TestoErroreSistema(codice), testo);
    }

    // A write cut short by a file-size limit is refused, and the file that
    // was there stays whole (QSaveFile alone renames the cut file into place).
    void scritturaTroncataRifiutata()
    {
        const QString file = m_dir.filePath("prospetto.rtf");
        QVERIFY(ScriviFile(file, "prima"));
        QString errore;
        {
            FileLimitati limite(1000);
            QVERIFY(limite.attivo());
            QVERIFY(!ScriviFileIntero(file, QByteArray(5000, 'x'), &errore));
        }
        QVERIFY2(errore.startsWith("superata la dimensione massima dei file"), qPrintable(errore));
        QCOMPARE(LeggiFile(file), QByteArray("prima"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"prospetto.rtf"});
        QVERIFY(ScriviFileIntero(file, QByteArray(5000, 'x'), &errore));
        QCOMPARE(LeggiFile(file).size(), 5000);

        // A folder that is not there: the cause in Italian, no Qt text.
        QVERIFY(!ScriviFileIntero(m_dir.filePath("manca/prospetto.rtf"), "x", &errore));
        QVERIFY2(errore.contains("non esistono") || errore.contains("non può essere aperto"), qPrintable(errore));
    }

    // A name that is a link: the new file replaces the link, what it led
    // to stays as it was. A pipe of that name: refused, never waited on (in
    // a child with a time limit).
    void nomeCheNonEUnFile_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("scritto");
        QTest::newRow("collegamento a un file") << "collegamento" << true;
        QTest::newRow("collegamento a un dispositivo") << "collegamento a un dispositivo" << true;
        QTest::newRow("collegamento a una pipe") << "collegamento a una pipe nella cartella" << true;
        QTest::newRow("pipe") << "pipe" << false;
    }
    void nomeCheNonEUnFile()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, tipo);
        QFETCH(bool, scritto);
        QTemporaryDir d;
        const QString file = d.filePath("Esportati/prospetto.rtf"), altrove = d.filePath("altrove.rtf");
        QVERIFY(ScriviFile(altrove, "altrove"));
        if (tipo == "collegamento") {
            QVERIFY(QDir().mkpath(d.filePath("Esportati")) && QFile::link(altrove, file));
        } else if (tipo == "collegamento a un dispositivo") {
            // A device node of the test's own (the one /dev/zero is): a
            // write through the link, were it ever made, replaces this node,
            // never the system's device.
            const QString dispositivo = d.filePath("zero");
            if (::mknod(QFile::encodeName(dispositivo).constData(), S_IFCHR | 0600, ::makedev(1, 5)) != 0)
                QSKIP("no device node can be made here (not root)");
            QVERIFY(QDir().mkpath(d.filePath("Esportati")) && QFile::link(dispositivo, file));
        } else {
            QVERIFY(CreaNonFile(file, tipo));
        }
        QString errore;
        QCOMPARE(ScriviFileIntero(file, "{\\rtf1}", &errore), scritto);
        if (scritto) {
            QVERIFY(!QFileInfo(file).isSymLink());
            QCOMPARE(LeggiFile(file), QByteArray("{\\rtf1}"));
        } else {
            QCOMPARE(errore, file + " non è un file: è una pipe (FIFO).");
        }
        QCOMPARE(LeggiFile(altrove), QByteArray("altrove"));
        if (tipo == "collegamento a un dispositivo") {
            struct stat st {};
            QVERIFY(::stat(QFile::encodeName(d.filePath("zero")).constData(), &st) == 0 && S_ISCHR(st.st_mode));
        }
    }
};

QTEST_GUILESS_MAIN(TestErroriSistema)
#include "tst_errorisistema.moc"
