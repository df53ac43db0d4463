// The grids and the result panel format amounts and read cell values
// thousands of times per recomputation: these keep an eye on their cost.
#include "core/Money.h"
#include "core/Valori.h"

#include <benchmark/benchmark.h>

static void FormattaEuro(benchmark::State &state)
{
    const Money m = *Money::fromDecimalText("1234567.8949");
    for (auto _ : state)
        benchmark::DoNotOptimize(m.formatItalian(2));
}
BENCHMARK(FormattaEuro);

static void FormattaLire(benchmark::State &state)
{
    const Money euro = *Money::fromDecimalText("1234567.8949");
    for (auto _ : state)
        benchmark::DoNotOptimize(EuroInLire(euro).formatItalian(0));
}
BENCHMARK(FormattaLire);

static void CurrencyDaTesto(benchmark::State &state)
{
    const QVariant v(QStringLiteral("1.234.567,89"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ValoreCurrency(v));
}
BENCHMARK(CurrencyDaTesto);

static void CurrencyDaTestoNonNumerico(benchmark::State &state)
{
    const QVariant v(QStringLiteral("abc"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ValoreCurrency(v));
}
BENCHMARK(CurrencyDaTestoNonNumerico);

static void CurrencyDaDouble(benchmark::State &state)
{
    const QVariant v(1234567.89);
    for (auto _ : state)
        benchmark::DoNotOptimize(ValoreCurrency(v));
}
BENCHMARK(CurrencyDaDouble);

static void DoubleDaTesto(benchmark::State &state)
{
    const QVariant v(QStringLiteral("12,345678"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ValoreDouble(v));
}
BENCHMARK(DoubleDaTesto);

static void IntegerDaTesto(benchmark::State &state)
{
    const QVariant v(QStringLiteral("365"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ValoreInteger(v));
}
BENCHMARK(IntegerDaTesto);

BENCHMARK_MAIN();
