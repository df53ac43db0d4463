// Opening the archive and running the upgrade on a current archive (probes
// only): the cost every start pays.

#include "EseguiBenchmark.h"
#include "db/AggiornamentoArchivio.h"
#include "db/Archivio.h"
#include "db/CaricatoreDati.h"
#include "platform/Database.h"
#include "support/PraticheDiProva.h"

#include <QCoreApplication>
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
static QString archivioGrande(QTemporaryDir &dir)
{
    const QString percorso = archivioDiProva(dir);
    Database db(percorso, strPasswordArchivioPredefinita);
    Transaction t(db);
    for (int i = 1; i <= 10000; ++i) {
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

int main(int argc, char **argv)
{
    return EseguiBenchmark<QCoreApplication>(argc, argv);
}
