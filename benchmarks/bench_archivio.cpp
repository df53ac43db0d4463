// Opening the archive and running the upgrade on a current archive (probes
// only): the cost every start pays; and the check of a file from outside.

#include "EseguiBenchmark.h"
#include "db/AggiornamentoArchivio.h"
#include "db/Archivio.h"
#include "db/CaricatoreDati.h"
#include "db/VerificaCopia.h"
#include "platform/Database.h"
#include "support/PraticheDiProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The shipped archive when built, else a new one of the same schema, in dir.
static QString archivioDiProva(QTemporaryDir &dir)
{
    const QString percorso = PercorsoArchivio(dir.path());
    if (!QFile::copy(PercorsoArchivioDistribuito(), percorso)) {
        Database::Opzioni o;
        o.apertura = Database::Apertura::Creazione;
        Database db(percorso, strPasswordArchivioPredefinita, o);
        CreaArchivioNuovo(db, {});
    }
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
    return percorso;
}

static void AperturaEAggiornamento(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString percorso = archivioDiProva(dir);
    for (auto _ : state) {
        Database db(percorso, strPasswordArchivioPredefinita);
        AggiornaStrutturaArchivio(db);
    }
    state.counters["archivio_KiB"] = static_cast<double>(QFileInfo(percorso).size()) / 1024.0;
}
BENCHMARK(AperturaEAggiornamento)->Unit(benchmark::kMillisecond);

// The probes alone, on a connection already open (the key derivation of the
// opening is most of the figure above).
static void SoloAggiornamento(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString percorso = PercorsoArchivio(dir.path());
    Database::Opzioni o;
    o.apertura = Database::Apertura::Creazione;
    Database db(percorso, strPasswordArchivioPredefinita, o);
    CreaArchivioNuovo(db, {});
    for (auto _ : state)
        AggiornaStrutturaArchivio(db);
}
BENCHMARK(SoloAggiornamento)->Unit(benchmark::kMillisecond);

// Opening an archive of 10,000 cases, each with two expenses and two
// advances, with the check every opening runs (the program's tables and the
// engine's quick check); the same opening without the check for comparison.
static QString archivioGrande(QTemporaryDir &dir, int pratiche = 10000)
{
    const QString percorso = archivioDiProva(dir);
    Database db(percorso, strPasswordArchivioPredefinita);
    Transaction t(db);
    for (int i = 1; i <= pratiche; ++i) {
        PraticaDiProva p;
        p.id = i;
        p.numero = i;
        p.anno = 2000 + i % 25;
        p.danneggiato = QStringLiteral("Danneggiato di prova numero %1 con un nome lungo").arg(i);
        InserisciPratica(db, p);
        for (int k = 0; k < 2; ++k) {
            InserisciSpesa(db, i * 2 + k, i, 1234567 + k, QStringLiteral("Spesa medica %1").arg(k));
            InserisciAcconto(db, i * 2 + k, i, 7654321 + k, QStringLiteral("Acconto %1").arg(k));
        }
    }
    t.commit();
    return percorso;
}

static void AperturaConVerifica10000Pratiche(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString percorso = archivioGrande(dir);
    for (auto _ : state) {
        Database db(percorso, strPasswordArchivioPredefinita);
        VerificaArchivio(db);
    }
    state.counters["archivio_KiB"] = static_cast<double>(QFileInfo(percorso).size()) / 1024.0;
}
BENCHMARK(AperturaConVerifica10000Pratiche)->Unit(benchmark::kMillisecond);

static void AperturaSenzaVerifica10000Pratiche(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString percorso = archivioGrande(dir);
    for (auto _ : state)
        Database db(percorso, strPasswordArchivioPredefinita);
}
BENCHMARK(AperturaSenzaVerifica10000Pratiche)->Unit(benchmark::kMillisecond);

// The check of a file from outside as the program runs it: the checking
// process started, the file read through, its answer read
// (VerificaInProcessoSeparato), a copy as the restores check it and the
// archive as the opening does. Its floor, in the same run: the engine's own
// check of the same file (the full one for a copy, the quick one for the
// archive) in a bare process started the same way, the key on its input.
static double pavimentoMs(const QString &file, const char *controllo, int volte)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < volte; ++i) {
        QProcess p;
        p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_verifica_pavimento")),
                {QString::fromLatin1(controllo), file});
        p.write(strPasswordArchivioPredefinita.toUtf8());
        p.closeWriteChannel();
        if (!p.waitForFinished(600000) || p.readAllStandardOutput().trimmed() != "ok")
            qFatal("the floor of the check did not run");
    }
    return double(t.nsecsElapsed()) / 1e6 / volte;
}

static void verificaNelProcesso(benchmark::State &state, FileVerificato tipo)
{
    QTemporaryDir dir;
    const QString percorso = archivioGrande(dir, static_cast<int>(state.range(0)));
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        VerificaInProcessoSeparato(percorso, strPasswordArchivioPredefinita, tipo);
    const double verificaMs = double(t.nsecsElapsed()) / 1e6 / double(state.iterations());
    const double pavimento =
        pavimentoMs(percorso, tipo == FileVerificato::Copia ? "integrity_check" : "quick_check", static_cast<int>(state.iterations()));
    state.counters["archivio_KiB"] = static_cast<double>(QFileInfo(percorso).size()) / 1024.0;
    state.counters["pavimento_ms"] = pavimento;
    state.counters["rapporto"] = verificaMs / pavimento;
}

static void VerificaCopiaNelProcesso(benchmark::State &state)
{
    verificaNelProcesso(state, FileVerificato::Copia);
}
BENCHMARK(VerificaCopiaNelProcesso)->Arg(2500)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

static void VerificaArchivioNelProcesso(benchmark::State &state)
{
    verificaNelProcesso(state, FileVerificato::Archivio);
}
BENCHMARK(VerificaArchivioNelProcesso)->Arg(2500)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return EseguiBenchmark<QCoreApplication>(argc, argv);
}
