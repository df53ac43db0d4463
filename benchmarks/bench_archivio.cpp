// Opening the archive and running the upgrade on a current archive (probes
// only): the cost every start pays.

#include "db/AggiornamentoArchivio.h"
#include "db/Archivio.h"
#include "db/CaricatoreDati.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void AperturaEAggiornamento(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString percorso = PercorsoArchivio(dir.path());
    // The shipped archive when built, else a new one of the same schema.
    if (!QFile::copy(PercorsoArchivioDistribuito(), percorso)) {
        Database::Opzioni o;
        o.apertura = Database::Apertura::Creazione;
        Database db(percorso, strPasswordArchivioPredefinita, o);
        CreaArchivioNuovo(db, {});
    }
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
