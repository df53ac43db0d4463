// nerilo-verifica-copia: opens an encrypted archive file from outside and
// reads it through (db/VerificaCopia.h) before the program's engine parses it.
// It runs apart from the program because the system's engine crashes on some
// schemas and reads whatever a damaged file holds: its limits turn a crash,
// a loop or a file that makes it grow into its own end, which the program
// reports as a damaged file. Processor time as the program gives it; address
// space, what it holds at its start (its libraries) and a fixed room for
// the engine's cache and the largest value it reads.

#include "db/VerificaCopia.h"
#include "platform/Database.h"
#include "platform/ScriviTutto.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <new>

namespace {

// Room beyond the libraries: the engine's page cache (2 MB), a memo at its
// limit (3 MB of UTF-8, twice that as a QString) many times over.
constexpr rlim_t MemoriaDiLavoro = rlim_t(512) << 20;
// A key or password, however long, is far shorter.
constexpr qsizetype ChiaveMassima = 64 * 1024;

int g_canale = -1;

void scrivi(const char *p, std::size_t n)
{
    ScriviTutto(g_canale, p, n);
}

// A '.' at most once a second while the engine reads.
void segnoDiVita()
{
    static std::time_t ultimo = 0;
    const std::time_t ora = std::time(nullptr);
    if (ora != ultimo) {
        ultimo = ora;
        scrivi(".", 1);
    }
}

rlim_t memoriaInUso()
{
    FILE *f = std::fopen("/proc/self/statm", "r");
    unsigned long pagine = 0;
    if (f) {
        if (std::fscanf(f, "%lu", &pagine) != 1)
            pagine = 0;
        std::fclose(f);
    }
    return rlim_t(pagine) * rlim_t(sysconf(_SC_PAGESIZE));
}

qint64 intero(const char *s)
{
    char *fine = nullptr;
    const long long v = std::strtoll(s, &fine, 10);
    if (fine == s || *fine != '\0' || v < 0)
        std::_Exit(2);
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    // Ends with the program, never outlives it; holds none of its files.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close_range(3, ~0U, 0);
    if (argc != 8)
        return 2;
    const rlim_t secondi = static_cast<rlim_t>(intero(argv[2]));
    const rlimit cpu{secondi, secondi + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit nessunCore{0, 0};
    setrlimit(RLIMIT_CORE, &nessunCore);
    const rlim_t memoria = memoriaInUso() + MemoriaDiLavoro;
    const rlimit as{memoria, memoria};
    setrlimit(RLIMIT_AS, &as);

    // The answer goes through a descriptor of its own; the standard output
    // goes nowhere.
    g_canale = dup(STDOUT_FILENO);
    const int nulla = open("/dev/null", O_WRONLY);
    if (g_canale < 0 || nulla < 0 || dup2(nulla, STDOUT_FILENO) < 0)
        return 2;

    QByteArray chiave;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return 2;
        if (n == 0)
            break;
        chiave.append(buf, n);
        if (chiave.size() > ChiaveMassima)
            return 2;
    }

    const FileVerificato tipo = QByteArray(argv[1]) == "archivio" ? FileVerificato::Archivio : FileVerificato::Copia;
    LimitiVerifica limiti;
    limiti.righePratiche = intero(argv[4]);
    limiti.righeTabella = intero(argv[5]);
    limiti.righeTotali = intero(argv[6]);

    bool accettato = true;
    qint32 causa = 0;
    qint32 codice = 0;
    QString messaggio;
    QString testoArchivio;
    try {
        VerificaFile(QFile::decodeName(argv[7]), QString::fromUtf8(chiave), tipo, static_cast<int>(intero(argv[3])), limiti,
                     segnoDiVita);
    } catch (const DatabaseError &e) {
        accettato = false;
        causa = static_cast<qint32>(e.causa());
        codice = e.codiceSqlite();
        messaggio = e.messaggio().left(4000);
        testoArchivio = e.testoArchivio().left(4000);
    } catch (const std::bad_alloc &) {
        return 4;   // its memory limit: a damaged file to the program
    }
    QByteArray risposta("R");
    {
        QDataStream out(&risposta, QIODevice::Append);
        out << accettato << causa << codice << messaggio << testoArchivio;
    }
    scrivi(risposta.constData(), static_cast<std::size_t>(risposta.size()));
    return 0;
}
