// The Jet reader on the largest Jet file at hand (the shared fixture
// nwind-jet3.mdb, 3 MB, nine tables, 4,032 rows): every table read whole, as
// the import and the restores read the case tables, from the opening of the
// file to the last typed value. The floor is the same reading done the least
// possible way: libmdb in this process, every row fetched into bound buffers
// and nothing converted. "rapporto" is the reader's time over the floor's
// (best of ten each); the reader also starts its reading process twice,
// converts every value and, unlike the floor, survives a damaged file.

#include "EseguiBenchmark.h"
#include "platform/SorgenteJet.h"

#include <glib.h>
#include <mdbtools.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QString fixture()
{
    return QDir(qEnvironmentVariable("NERILO_FIXTURES", QStringLiteral("/work/shared/fixtures"))).filePath(QStringLiteral("jet/nwind-jet3.mdb"));
}

// Every user table fetched row by row into 1 MiB buffers; the rows counted.
std::int64_t pavimento(const QString &percorso)
{
    MdbHandle *mdb = mdb_open(QFile::encodeName(percorso).constData(), MDB_NOFLAGS);
    if (!mdb)
        return -1;
    mdb_set_bind_size(mdb, 1 << 20);
    mdb_read_catalog(mdb, MDB_TABLE);
    std::vector<QByteArray> nomi;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        const auto *e = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && (static_cast<unsigned>(e->flags) & 0x80000002u) == 0
            && !QByteArray(e->object_name).startsWith("MSys"))
            nomi.emplace_back(e->object_name);
    }
    std::int64_t righe = 0;
    for (QByteArray &nome : nomi) {
        MdbTableDef *t = mdb_read_table_by_name(mdb, nome.data(), MDB_TABLE);
        if (!t || !mdb_read_columns(t))
            continue;
        std::vector<std::unique_ptr<char[]>> legami(t->num_cols);
        std::vector<int> lunghezze(t->num_cols);
        for (unsigned c = 0; c < t->num_cols; ++c) {
            const auto *col = static_cast<const MdbColumn *>(g_ptr_array_index(t->columns, c));
            if (col->col_type == MDB_TEXT || col->col_type == MDB_MEMO || col->col_type == MDB_BOOL) {
                legami[c].reset(new char[1 << 20]);
                mdb_bind_column(t, static_cast<int>(c) + 1, legami[c].get(), &lunghezze[c]);
            }
        }
        mdb_rewind_table(t);
        while (mdb_fetch_row(t))
            ++righe;
        mdb_free_tabledef(t);
    }
    mdb_close(mdb);
    return righe;
}

// As the restores and the import read a file: opened, the tables wanted read
// in one run of the reading process, then taken one by one.
std::int64_t lettura(const QString &percorso)
{
    SorgenteJet j(percorso);
    j.CaricaTabelle(j.Tabelle());
    std::int64_t righe = 0;
    for (const QString &t : j.Tabelle())
        righe += static_cast<std::int64_t>(j.LeggiTabella(t).righe.size());
    return righe;
}

template <typename F>
double millisecondiMigliori(F &&f, int volte)
{
    double migliore = 1e300;
    for (int i = 0; i < volte; ++i) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(f());
        migliore = std::min(migliore, t.nsecsElapsed() / 1e6);
    }
    return migliore;
}

void TutteLeTabelle(benchmark::State &state)
{
    const QString f = fixture();
    if (!QFileInfo::exists(f)) {
        state.SkipWithError("the Jet fixtures are not at hand (NERILO_FIXTURES)");
        return;
    }
    const std::int64_t attese = pavimento(f);
    std::int64_t righe = 0;
    for (auto _ : state) {
        righe = lettura(f);
        if (righe != attese) {
            state.SkipWithError("the reader and libmdb count different rows");
            return;
        }
    }
    const double minimo = millisecondiMigliori([&] { return pavimento(f); }, 10);
    const double nostro = millisecondiMigliori([&] { return lettura(f); }, 10);
    state.counters["righe"] = static_cast<double>(righe);
    state.counters["pavimento_ms"] = minimo;
    state.counters["lettore_ms"] = nostro;
    state.counters["rapporto"] = nostro / minimo;
}
BENCHMARK(TutteLeTabelle)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return EseguiBenchmark<QCoreApplication>(argc, argv);
}
