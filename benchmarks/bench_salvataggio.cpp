// A backup of an archive of 10,000 cases (each with two advances and two
// expenses), and the merge of such a copy into an archive of 10,000 cases:
// half of the copy's cases newer than the archive's, half new, the copy
// opened and checked as the restore does.
// Targets: the backup under 2 s, the merge under 10 s.

#include "EseguiBenchmark.h"
#include "backup/ApriCopia.h"
#include "backup/Backup.h"
#include "backup/FusioneArchivio.h"
#include "db/Archivio.h"
#include "db/CaricatoreDati.h"
#include "db/SorgentiArchivio.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int NumeroPratiche = 10000;

// An archive of `n` cases from number `primo`, with the given time stamp.
void creaArchivio(const QString &percorso, int primo, const QString &ultimaModifica)
{
    Database::Opzioni o;
    o.apertura = Database::Apertura::Creazione;
    Database db(percorso, strPasswordArchivioPredefinita, o);
    CreaArchivioNuovo(db, {});
    Transaction t(db);
    Statement p = db.prepare(QStringLiteral(
        "INSERT INTO \"Pratiche\" (\"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", \"UltimaModifica\", "
        "\"Danneggiato\", \"Controparte\", \"DataSinistro\", \"PuntiInvalidità\", \"RedditoE\", \"Appunti\") "
        "VALUES (?, ?, 2024, 1, ?, 'Rossi Mario', 'Assicurazioni Alfa', '2020-02-29', 125000, 250000000, 'Appunti della pratica')"));
    Statement a = db.prepare(QStringLiteral("INSERT INTO \"Acconti\" (\"IDAcconto\", \"IDPratica\", \"Data\", \"Tasso\", \"AnticipoL\", "
                                            "\"AnticipoE\", \"Causale\", \"Euro\", \"ImputazioneACapitale\") "
                                            "VALUES (?, ?, '2021-03-01', 0.5, 19362700, 10000000, 'Acconto', 1, 0)"));
    Statement s = db.prepare(QStringLiteral("INSERT INTO \"SpeseDanniMateriali\" (\"IDSpesa\", \"IDPratica\", \"ImportoSpesaE\", "
                                            "\"DataSpesa\", \"CategoriaSpesa\", \"DescrizioneSpesa\", \"Euro\") "
                                            "VALUES (?, ?, 12345678, '2020-05-01', 'Spese mediche', 'Visita', 1)"));
    for (int i = 1; i <= NumeroPratiche; ++i) {
        p.reset();
        p.bindAll(qint64(i), qint64(primo + i - 1), ultimaModifica);
        p.execute();
        for (int k = 0; k < 2; ++k) {
            a.reset();
            a.bindAll(qint64(2 * i + k), qint64(i));
            a.execute();
            s.reset();
            s.bindAll(qint64(2 * i + k), qint64(i));
            s.execute();
        }
    }
    t.commit();
}

void Salvataggio(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString archivio = PercorsoArchivio(dir.path());
    creaArchivio(archivio, 1, QStringLiteral("2024-01-01 10:00:00"));
    Backup::ImpostaSpazioLibero([](const QString &) { return std::optional<std::int64_t>(std::int64_t(1) << 40); });
    for (auto _ : state) {
        Backup b;
        b.setTable(QStringLiteral("Salvataggi"));
        b.dbPassword(strPasswordArchivioPredefinita);
        b.setDB(archivio);
        b.sourceFile(archivio);
        b.baseFolder(dir.path());
        b.backupFolder(QStringLiteral("Backup Nerilo Roved ediv ivarovu"));
        b.backupFile(NomeFileArchivio);
        b.versione(VersioneProgramma());
        b.backupTables(QStringLiteral("Acconti|Pratiche|Preferenze|SpeseDanniMateriali"));
        b.execBackup();
        if (!b.ok() || b.Pratiche() != NumeroPratiche) {
            state.SkipWithError(b.errorMessage().toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(Salvataggio)->Unit(benchmark::kMillisecond)->Iterations(5);

void Fusione(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString modello = dir.filePath(QStringLiteral("modello.db"));
    const QString copia = dir.filePath(QStringLiteral("copia.db"));
    const QString archivio = dir.filePath(QStringLiteral("archivio.db"));
    creaArchivio(modello, 1, QStringLiteral("2024-01-01 10:00:00"));
    creaArchivio(copia, NumeroPratiche / 2 + 1, QStringLiteral("2024-06-01 10:00:00"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(archivio);
        QFile::copy(modello, archivio);
        state.ResumeTiming();
        Database db(archivio, strPasswordArchivioPredefinita);
        // Opened as the restore opens it: read whole and checked first.
        const std::unique_ptr<SourceArchive> sorgente = ApriCopia(copia, strPasswordArchivioPredefinita, nullptr);
        OpzioniFusione o;
        o.copiaDiSicurezza = dir.filePath(QStringLiteral("sicurezza.db"));
        o.chiaveCopiaDiSicurezza = strPasswordArchivioPredefinita;
        QString errore;
        o.riprova = [&](const ErroreFusione &f) {
            errore = f.sorgente + QStringLiteral(": ") + f.descrizione;
            return false;
        };
        const EsitoFusione e = FondiArchivio(db, *sorgente, o);
        if (!e.completata || e.aggiornate != NumeroPratiche / 2 || e.aggiunte != NumeroPratiche / 2) {
            state.SkipWithError((QStringLiteral("merge incomplete: ") + errore).toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(Fusione)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return EseguiBenchmark<QCoreApplication>(argc, argv);
}
