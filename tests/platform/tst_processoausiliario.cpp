// The helper processes (the Jet reader, the copy check) as the system sees
// them: kept out of core dumps whatever the core limit, loading none of the
// libraries they do not use, and the archive key handed to the copy check
// and read there with no copy of it left behind in either process.

#include "platform/AvvioAusiliario.h"
#include "platform/ProcessoAusiliario.h"
#include "platform/ProtezioneMemoria.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char Maschera = 0x5a;

// A random secret kept only masked, so that the search below never finds the
// test's own copy of it.
QByteArray segretoMascherato(qsizetype n = 4000)
{
    QByteArray s(n, Qt::Uninitialized);
    for (char &c : s)
        c = static_cast<char>(('a' + QRandomGenerator::global()->bounded(26)) ^ Maschera);
    return s;
}

QByteArray smaschera(const QByteArray &m)
{
    QByteArray s = m;
    for (char &c : s)
        c = static_cast<char>(c ^ Maschera);
    return s;
}

// Whether this process's writable memory holds the secret anywhere. Its
// buffers are made at the first call, so that later calls allocate nothing
// that could take the place of a freed copy.
bool inMemoria(const QByteArray &mascherato)
{
    static char *const mappe = new char[1 << 20];
    static char *const blocco = new char[(1 << 20) + 65536];
    constexpr std::size_t Passo = 1 << 20;
    const int fm = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    std::size_t lette = 0;
    for (ssize_t n; fm >= 0 && lette < (1 << 20) - 1 && (n = ::read(fm, mappe + lette, (1 << 20) - 1 - lette)) > 0;)
        lette += static_cast<std::size_t>(n);
    if (fm >= 0)
        ::close(fm);
    mappe[lette] = '\0';
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    const std::size_t m = static_cast<std::size_t>(mascherato.size());
    bool trovato = false;
    for (char *riga = mappe; *riga && !trovato;) {
        char *fine = std::strchr(riga, '\n');
        if (fine)
            *fine = '\0';
        unsigned long da = 0, a = 0;
        char permessi[8] = {};
        if (std::sscanf(riga, "%lx-%lx %7s", &da, &a, permessi) == 3 && permessi[0] == 'r' && permessi[1] == 'w') {
            // In steps, each read with the secret's length before it, so that
            // a copy across two steps is found.
            for (unsigned long p = da; p < a && !trovato; p += Passo) {
                const unsigned long inizio = p > da + m ? p - m : da;
                const std::size_t quanti = std::min<unsigned long>(a, p + Passo) - inizio;
                const ssize_t n = ::pread(mem, blocco, quanti, static_cast<off_t>(inizio));
                for (ssize_t i = 0; n > 0 && i + static_cast<ssize_t>(m) <= n && !trovato; ++i) {
                    std::size_t k = 0;
                    while (k < m && (blocco[i + static_cast<ssize_t>(k)] ^ Maschera) == mascherato.at(static_cast<qsizetype>(k)))
                        ++k;
                    trovato = k == m;
                }
                std::memset(blocco, 0, quanti);
            }
        }
        riga = fine ? fine + 1 : riga + std::strlen(riga);
    }
    ::close(mem);
    return trovato;
}

QString ausiliario(const QString &nome)
{
    return QStringLiteral(NERILO_BUILD_DIR "/") + nome;
}

// A helper started so that it waits (for its key, or on a pipe it opens as
// its file), its start done: processor and core limits set.
bool attesoDopoLAvvio(QProcess &p)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        QFile limiti(QStringLiteral("/proc/%1/limits").arg(p.processId()));
        QFile stato(QStringLiteral("/proc/%1/stat").arg(p.processId()));
        if (limiti.open(QIODevice::ReadOnly) && stato.open(QIODevice::ReadOnly)) {
            const QByteArray l = limiti.readAll().simplified();
            const QByteArray s = stato.readAll();
            const qsizetype chiusa = s.lastIndexOf(')');
            if (l.contains("Max cpu time 30 31 seconds") && l.contains("Max core file size 0 0 bytes") && chiusa > 0 && s.mid(chiusa + 2, 1) == "S")
                return true;
        }
        QThread::msleep(20);
    }
    return false;
}

// Started as this user, or as nobody when the test runs as root (whose
// capabilities would pass any check).
void comeUtenteComune(QProcess &p)
{
    p.setChildProcessModifier([] {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
    });
}

// Whether another process of the same user can read the process's memory
// map (what a debugger, or a core, would read): refused for a process that
// keeps itself out of dumps.
bool leggibileDaUnAltro(qint64 pid)
{
    QProcess cat;
    comeUtenteComune(cat);
    cat.setStandardOutputFile(QProcess::nullDevice());
    cat.start(QStringLiteral("cat"), {QStringLiteral("/proc/%1/environ").arg(pid)});
    return cat.waitForFinished(30000) && cat.exitStatus() == QProcess::NormalExit && cat.exitCode() == 0;
}

} // namespace

class TestProcessoAusiliario : public QObject
{
    Q_OBJECT

private slots:
    // The key goes to the helper through a pipe of its own, the bytes
    // converted for it wiped; the helper reads it whole, and its reading
    // buffer and its copy are wiped.
    void ilSegretoNonResta()
    {
        const QByteArray mascherato = segretoMascherato();
        QVERIFY(!inMemoria(mascherato));
        int ingressoPrima = ::dup(STDIN_FILENO);
        {
            SegretoInIngresso ingresso(smaschera(mascherato));
            QVERIFY(ingresso.valido());
            QVERIFY2(!inMemoria(mascherato), "the bytes written to the pipe are still in the program's memory");
            // Read as the helper reads it, from its standard input.
            ingresso.modificatore()();
        }
        std::string letto;
        QVERIFY(LeggiSegretoDaIngresso(letto, 64 * 1024));
        ::dup2(ingressoPrima, STDIN_FILENO);
        ::close(ingressoPrima);
        QCOMPARE(letto.size(), std::size_t(mascherato.size()));
        bool uguale = true;
        for (std::size_t i = 0; i < letto.size(); ++i)
            uguale = uguale && (letto[i] ^ Maschera) == mascherato.at(static_cast<qsizetype>(i));
        QVERIFY(uguale);
        CancellaSegretoAusiliario(letto);
        QVERIFY2(!inMemoria(mascherato), "the helper's reading left the key in its memory");
    }

    void fuoriDaiCoreDump_data()
    {
        QTest::addColumn<QString>("programma");
        QTest::newRow("verifica delle copie") << "nerilo-verifica-copia";
        QTest::newRow("lettore Jet") << "nerilo-lettore-jet";
    }

    // Both helpers keep out of core dumps as the program does, whatever
    // handles the cores (a handler on a pipe ignores the core limit): no
    // process of the same user may read their memory, where it may read that
    // of one that does not keep itself out; and their core limit is none.
    void fuoriDaiCoreDump()
    {
        QFETCH(QString, programma);
        QProcess controllo;
        comeUtenteComune(controllo);
        controllo.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(controllo.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (!leggibileDaUnAltro(controllo.processId()) && t.elapsed() < 10000)
            QThread::msleep(20);
        if (!leggibileDaUnAltro(controllo.processId()))
            QSKIP("another process of the same user cannot read a plain process's memory here: the check cannot be proved");
        controllo.kill();
        controllo.waitForFinished();

        QTemporaryDir cartella;
        QFile::setPermissions(cartella.path(), QFileDevice::Permissions(0x7777));
        const QString coda = cartella.filePath(QStringLiteral("coda"));
        QCOMPARE(::mkfifo(QFile::encodeName(coda).constData(), 0666), 0);
        QProcess p;
        comeUtenteComune(p);
        p.setStandardOutputFile(QProcess::nullDevice());
        // The check waits for its key (the pipe stays open); the Jet reader
        // waits in the opening of a pipe given as its file.
        if (programma == QLatin1String("nerilo-verifica-copia"))
            p.start(ausiliario(programma), {"copia", "30", "0", "10", "10", "10", coda});
        else
            p.start(ausiliario(programma), {"30", coda});
        QVERIFY(p.waitForStarted());
        QVERIFY2(attesoDopoLAvvio(p), "the helper did not reach its wait");
        QVERIFY2(!leggibileDaUnAltro(p.processId()), "another process of the same user reads the helper's memory");
        p.kill();
        p.waitForFinished();
    }

    void nessunaLibreriaInutile_data()
    {
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QStringList>("necessarieVietate");
        QTest::addColumn<QStringList>("caricateVietate");
        const QStringList nessunaRete{"libQt6Network", "libkrb5", "libgssapi", "libQt6Gui"};
        // Qt's core library loads glib of its own: the check names it not.
        QTest::newRow("verifica delle copie")
            << "nerilo-verifica-copia"
            << QStringList{"libQt6Network", "libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libQt6Xml", "libkrb5", "libgssapi",
                           "libglib", "libzip", "libxlsxwriter"}
            << nessunaRete;
        // libmdb is built on glib; nothing of Qt.
        QTest::newRow("lettore Jet") << "nerilo-lettore-jet" << QStringList{"libQt6", "libkrb5", "libgssapi", "libsqlcipher"}
                                     << (QStringList(nessunaRete) << "libQt6Core");
    }

    // The check holds the key, the reader the cases: each loads only the
    // libraries it calls, none of the network (and through it Kerberos) or
    // of the screen.
    void nessunaLibreriaInutile()
    {
        QFETCH(QString, programma);
        QFETCH(QStringList, necessarieVietate);
        QFETCH(QStringList, caricateVietate);
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), ausiliario(programma)});
        if (!readelf.waitForStarted())
            QSKIP("readelf is not installed");
        QVERIFY(readelf.waitForFinished());
        QStringList necessarie;
        for (const QByteArray &r : readelf.readAllStandardOutput().split('\n'))
            if (r.contains("(NEEDED)"))
                necessarie << QString::fromLatin1(r.mid(r.indexOf('[') + 1).chopped(1));
        QVERIFY(!necessarie.isEmpty());
        for (const QString &n : std::as_const(necessarie))
            for (const QString &vietata : std::as_const(necessarieVietate))
                QVERIFY2(!n.startsWith(vietata), qPrintable(programma + " needs " + n));

        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {ausiliario(programma)});
        QVERIFY(ldd.waitForStarted() && ldd.waitForFinished());
        const QString caricate = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        for (const QString &vietata : std::as_const(caricateVietate))
            QVERIFY2(!caricate.contains(vietata), qPrintable(programma + " loads " + vietata + ":\n" + caricate));
    }
};

QTEST_GUILESS_MAIN(TestProcessoAusiliario)
#include "tst_processoausiliario.moc"
