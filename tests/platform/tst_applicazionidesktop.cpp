// Files opened with the desktop's application: the opener's answer decides
// (an opener that fails opened nothing, one still running has handed the file
// on), the opener runs on in a session of its own and gets none of this
// program's files; the desktop's application for a type is its association,
// from xdg-mime or else gio. The desktop's programs are scripts here.
#include "platform/ApplicazioniDesktop.h"
#include "support/ProgrammiFinti.h"

#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString TipoDocx = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
} // namespace

class TestApplicazioniDesktop : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString documento() const { return m_dir.filePath(QStringLiteral("Pratica 2026-12-27 10.00.00.docx")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile f(documento());
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    void apertura_data()
    {
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("soloFinti");
        QTest::addColumn<bool>("aperto");
        // xdg-open's own codes: 3 no program for the file, 4 the program failed.
        QTest::newRow("xdg-open: nessun programma") << "xdg-open" << QByteArray("printf '%s' \"$1\" > \"$0.dato\"; exit 3") << false
                                                   << false;
        QTest::newRow("xdg-open: programma fallito") << "xdg-open" << QByteArray("printf '%s' \"$1\" > \"$0.dato\"; exit 4") << false
                                                    << false;
        QTest::newRow("xdg-open: aperto") << "xdg-open" << QByteArray("printf '%s' \"$1\" > \"$0.dato\"; exit 0") << false << true;
        QTest::newRow("gio, senza xdg-open: aperto")
            << "gio" << QByteArray("[ \"$1\" = open ] || exit 1; printf '%s' \"$2\" > \"$0.dato\"; exit 0") << true << true;
        QTest::newRow("gio, senza xdg-open: fallito")
            << "gio" << QByteArray("printf '%s' \"$2\" > \"$0.dato\"; exit 2") << true << false;
        QTest::newRow("nessun apritore") << QString() << QByteArray() << true << false;
    }
    void apertura()
    {
        QFETCH(QString, programma);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, soloFinti);
        QFETCH(bool, aperto);
        ProgrammiFinti finti;
        if (!programma.isEmpty())
            QVERIFY(finti.aggiungi(programma, corpo));
        if (soloFinti)
            finti.soli();
        // The answer is the opener's, given as soon as it ends.
        QCOMPARE(ApriConApplicazioneDesktop(documento(), 60000), aperto);
        if (!programma.isEmpty())
            QCOMPARE(QString::fromLocal8Bit(finti.letto(programma + ".dato")), documento());
    }

    // An opener that runs the application in its own place: after the wait
    // the file counts as taken; the application runs on in a session of its
    // own, with none of this program's open files (here one without
    // close-on-exec).
    void apritoreCheResta()
    {
        ProgrammiFinti finti;
        QVERIFY(finti.aggiungi("xdg-open", "echo $$ > \"$0.pid\"; /bin/ls -l /proc/$$/fd > \"$0.fd\"; "
                                           "/bin/ls -l /proc/$PPID/fd > \"$0.fd-attesa\"; exec /bin/sleep 60"));
        const QByteArray segno = QFile::encodeName(m_dir.filePath(QStringLiteral("archivio-aperto")));
        const int fd = ::open(segno.constData(), O_CREAT | O_RDWR, 0600);
        QVERIFY(fd >= 0);
        const bool aperto = ApriConApplicazioneDesktop(documento(), 300);
        ::close(fd);
        QVERIFY(aperto);
        const pid_t pid = finti.letto("xdg-open.pid").trimmed().toInt();
        QVERIFY(pid > 0);
        const bool vivo = ::kill(pid, 0) == 0;
        const bool altraSessione = ::getsid(pid) != ::getsid(0);
        ::kill(pid, SIGKILL);
        QVERIFY(vivo);
        QVERIFY(altraSessione);
        // Neither the opener nor the process that awaits it (which would keep
        // this program's locks for the wait, after the program itself ended).
        for (const char *nome : {"xdg-open.fd", "xdg-open.fd-attesa"}) {
            const QByteArray descrittori = finti.letto(nome);
            QVERIFY2(!descrittori.isEmpty(), nome);
            QVERIFY2(!descrittori.contains(segno), descrittori.constData());
        }
    }

    void associazione_data()
    {
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("attesa");
        QTest::newRow("xdg-mime: associata")
            << "xdg-mime" << QByteArray("echo \"$*\" > \"$0.dato\"; echo writer-di-prova.desktop") << "writer-di-prova.desktop";
        QTest::newRow("xdg-mime: nessuna") << "xdg-mime" << QByteArray("echo \"$*\" > \"$0.dato\"") << QString();
        QTest::newRow("gio, senza xdg-mime: associata")
            << "gio"
            << QByteArray("echo \"$*\" > \"$0.dato\"; echo \"Default application for '$2': gio-di-prova.desktop\"; "
                          "echo 'Registered applications:'; echo '\tgio-di-prova.desktop'")
            << "gio-di-prova.desktop";
        QTest::newRow("gio, senza xdg-mime: nessuna")
            << "gio" << QByteArray("echo \"$*\" > \"$0.dato\"; echo \"No default applications for '$2'\"") << QString();
        QTest::newRow("nessuno dei due") << QString() << QByteArray() << QString();
    }
    void associazione()
    {
        QFETCH(QString, programma);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, attesa);
        ProgrammiFinti finti;
        finti.soli();
        if (!programma.isEmpty())
            QVERIFY(finti.aggiungi(programma, corpo));
        QCOMPARE(ApplicazionePredefinita(TipoDocx), attesa);
        if (programma == QLatin1String("xdg-mime"))
            QCOMPARE(finti.letto("xdg-mime.dato").trimmed(), QByteArray("query default ") + TipoDocx.toLatin1());
        else if (programma == QLatin1String("gio"))
            QCOMPARE(finti.letto("gio.dato").trimmed(), QByteArray("mime ") + TipoDocx.toLatin1());
    }
};

QTEST_GUILESS_MAIN(TestApplicazioniDesktop)
#include "tst_applicazionidesktop.moc"
