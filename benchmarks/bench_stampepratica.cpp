// The case reports: building and laying out the synthetic report of a case
// with every block (target: under 100 ms), and the operative part of the
// judgment.
#include "EseguiBenchmark.h"
#include <benchmark/benchmark.h>
#include <QApplication>

#include "platform/Impaginatore.h"
#include "reports/ProspettoSintetico.h"
#include "reports/StampaDispositivo.h"
#include "support/ValoriDiProva.h"

namespace {

ContestoStampa contesto() { return ContestoDiProva(); }

void BM_ProspettoSintetico(benchmark::State &stato)
{
    const ValoriCalcoloVizar v = ValoriLesioniCompleti();
    const ContestoStampa c = contesto();
    for (auto _ : stato) {
        Impaginatore vp;
        CreaProspettoSintetico(vp, v, c);
        benchmark::DoNotOptimize(vp.numeroPagine());
    }
}
BENCHMARK(BM_ProspettoSintetico)->Unit(benchmark::kMillisecond);

void BM_Dispositivo(benchmark::State &stato)
{
    const ValoriCalcoloVizar v = ValoriLesioniCompleti();
    const ContestoStampa c = contesto();
    for (auto _ : stato) {
        Impaginatore vp;
        CreaProspettoDispositivo(vp, v, c);
        benchmark::DoNotOptimize(vp.numeroPagine());
    }
}
BENCHMARK(BM_Dispositivo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return EseguiBenchmarkConFinestre<QApplication>(argc, argv);
}
