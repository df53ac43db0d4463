// Date reading and normalisation: the grids and the ledger call them for
// every cell and movement.
#include <benchmark/benchmark.h>
#include "core/Date.h"

static const QString campioni[] = {
    QStringLiteral("05-03-2020"), QStringLiteral("05-03-57"), QStringLiteral("  -  -    "),
    QStringLiteral("31-02-2020"), QStringLiteral("29-02-2024"), QStringLiteral("05-03-202 "),
};

static void BM_NormalizzaData(benchmark::State &stato)
{
    size_t i = 0;
    for (auto _ : stato)
        benchmark::DoNotOptimize(NormalizzaData(campioni[i++ % 6]));
}
BENCHMARK(BM_NormalizzaData);

static void BM_DataValida(benchmark::State &stato)
{
    size_t i = 0;
    for (auto _ : stato)
        benchmark::DoNotOptimize(DataValida(campioni[i++ % 6]));
}
BENCHMARK(BM_DataValida);

static void BM_DataDaTesto(benchmark::State &stato)
{
    size_t i = 0;
    for (auto _ : stato)
        benchmark::DoNotOptimize(DataDaTesto(campioni[i++ % 6]));
}
BENCHMARK(BM_DataDaTesto);

static void BM_EtaInAnniEMesi(benchmark::State &stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(EtaInAnniEMesi(QStringLiteral("15-06-1980"), QStringLiteral("14-06-2020")));
}
BENCHMARK(BM_EtaInAnniEMesi);

BENCHMARK_MAIN();
