// Revaluation coefficients between random month pairs from 1960 to today,
// on an archive with a full synthetic monthly FOI series, after the first
// load: the lookups must cost no query.

#include "rates/TassiIndici.h"
#include "support/ArchivioTassi.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

struct Coppia
{
    QDate inizio, fine;
};

ArchivioTassi &archivio()
{
    static ArchivioTassi a = [] {
        ArchivioTassi x;
        const int oggi = QDate::currentDate().year();
        x.serieIndici(0, 1957, oggi, [](int y, int m) { return 10.0 + (y - 1957) * 3.1 + m * 0.27; });
        // Base changes as the real series has them, open-ended up to the limit.
        const QDate limite = QDate::currentDate().addYears(1);
        for (int base = 1960; base < oggi; base += 7)
            x.aggiungiCoefficiente(QDate(1957, 1, 1), QDate(base, 12, 31), QDate(base + 1, 1, 1), limite, 0,
                                   1.0 + (base - 1950) / 1000.0);
        return x;
    }();
    return a;
}

std::vector<Coppia> coppie(std::size_t n)
{
    std::mt19937 g(42);
    const QDate oggi = QDate::currentDate();
    const int mesi = (oggi.year() - 1960) * 12 + oggi.month();
    std::uniform_int_distribution<int> u(0, mesi - 1);
    std::vector<Coppia> c;
    c.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        int a = u(g), b = u(g);
        if (a > b)
            std::swap(a, b);
        c.push_back({QDate(1960 + a / 12, a % 12 + 1, 15), QDate(1960 + b / 12, b % 12 + 1, 15)});
    }
    return c;
}

void BM_CoefficienteRivalutazione(benchmark::State &state)
{
    ImpostaDataLimite(QDate::currentDate());
    Database &db = archivio().db();
    InvalidaTassiIndici();
    const auto c = coppie(100000);
    // The first load, outside the timing.
    if (!CoefficienteRivalutazione(db, c[0].inizio, c[0].fine, TipoIndice::FOI))
        state.SkipWithError("no coefficient");
    std::size_t i = 0;
    for (auto _ : state) {
        const auto r = CoefficienteRivalutazione(db, c[i].inizio, c[i].fine, TipoIndice::FOI);
        benchmark::DoNotOptimize(r);
        if (++i == c.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoefficienteRivalutazione)->Iterations(100000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CoefficienteRivalutazione)->Unit(benchmark::kNanosecond);

void BM_PrimoCaricamento(benchmark::State &state)
{
    ImpostaDataLimite(QDate::currentDate());
    Database &db = archivio().db();
    for (auto _ : state) {
        InvalidaTassiIndici();
        benchmark::DoNotOptimize(CoefficienteRivalutazione(db, QDate(1970, 5, 1), QDate(2020, 5, 1), TipoIndice::FOI));
    }
}
BENCHMARK(BM_PrimoCaricamento)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
