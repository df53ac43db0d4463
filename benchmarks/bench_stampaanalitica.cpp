// The analytic report of a full injury case with 200 ledger movements (67
// pages of movement detail): building the document, every section included.
// Target: under 500 ms.
#include "EseguiBenchmark.h"
#include <benchmark/benchmark.h>
#include <QApplication>

#include "platform/Impaginatore.h"
#include "reports/CreaStampaAnalitica.h"
#include "support/ValoriCalcoloDiProva.h"

namespace {

constexpr int Movimenti = 200;

DatiStampaAnalitica dati()
{
    DatiStampaAnalitica d;
    d.valori = CasiDiProva::Lesioni();
    d.valori.pratica = CasiDiProva::Pratica(false);
    d.valori.strSezioniDaStampare = QStringLiteral("11111111111");
    d.movimenti = CasiDiProva::Movimenti(Movimenti);
    d.contesto.strTitoloApplicazione = QStringLiteral("Nerilo Roved ediv ivarovu v6.1.0");
    return d;
}

void BM_StampaAnalitica200Movimenti(benchmark::State &stato)
{
    const DatiStampaAnalitica d = dati();
    int pagine = 0;
    for (auto _ : stato) {
        Impaginatore vp;
        CreaStampaAnalitica(vp, d);
        pagine = vp.numeroPagine();
        benchmark::DoNotOptimize(pagine);
    }
    stato.counters["pagine"] = pagine;
}
BENCHMARK(BM_StampaAnalitica200Movimenti)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return EseguiBenchmarkConFinestre<QApplication>(argc, argv);
}
