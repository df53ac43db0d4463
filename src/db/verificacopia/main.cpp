// nerilo-verifica-copia: opens an encrypted archive file from outside and
// reads it through (db/VerificaCopia.h) before the program's engine parses it.
// It runs apart from the program because the system's engine crashes on some
// schemas and reads whatever a damaged file holds: its limits turn a crash,
// a loop or a file that makes it grow into its own end, which the program
// reports as a damaged file. Processor time as the program gives it; address
// space, what it holds at its start (its libraries) and a fixed room for
// the engine's cache and the largest value it reads.

#include "db/VerificaCopia.h"
#include "platform/AvvioAusiliario.h"
#include "platform/Database.h"
#include "platform/ScriviTutto.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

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
    if (argc != 8)
        return 2;
    g_canale = AvviaAusiliario(static_cast<rlim_t>(intero(argv[2])));
    if (g_canale < 0)
        return 2;
    const rlim_t memoria = memoriaInUso() + MemoriaDiLavoro;
    const rlimit as{memoria, memoria};
    setrlimit(RLIMIT_AS, &as);

    std::string letta;
    if (!LeggiSegretoDaIngresso(letta, ChiaveMassima)) {
        CancellaSegretoAusiliario(letta);
        return 2;
    }
    QString chiave = QString::fromUtf8(letta.data(), static_cast<qsizetype>(letta.size()));
    CancellaSegretoAusiliario(letta);

    const FileVerificato tipo = QByteArray(argv[1]) == "archivio" ? FileVerificato::Archivio : FileVerificato::Copia;
    LimitiVerifica limiti;
    limiti.righePratiche = intero(argv[4]);
    limiti.righeTabella = intero(argv[5]);
    limiti.righeTotali = intero(argv[6]);

    QByteArray risposta;
    try {
        VerificaFile(QFile::decodeName(argv[7]), chiave, tipo, static_cast<int>(intero(argv[3])), limiti, segnoDiVita);
        risposta = RispostaVerifica(nullptr);
    } catch (const DatabaseError &e) {
        risposta = RispostaVerifica(&e);
    } catch (const std::bad_alloc &) {
        return 4;   // its memory limit: a damaged file to the program
    }
    ::explicit_bzero(chiave.data(), static_cast<std::size_t>(chiave.size()) * sizeof(QChar));
    scrivi(risposta.constData(), static_cast<std::size_t>(risposta.size()));
    return 0;
}
