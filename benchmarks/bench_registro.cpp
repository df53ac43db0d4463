// The ledger run over 30 years (01-01-1995 to 31-12-2024) with 10, 100 and
// 1,000 movements: synthetic monthly FOI values from 1957, a legal rate that
// changes every five years, expenses and advances spread over the period.
// The movements are the accident, biological and liquidation rows, five rate
// changes and the user rows. Target: linear growth, under 1 ms per 100
// movements.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <stdexcept>

#include "calc/RegistroMovimenti.h"
#include "calc/TabellaScal.h"
#include "support/RegistroFonteDiProva.h"

namespace {

struct Ambiente
{
    QTemporaryDir cartella;
    Database db{cartella.filePath(QStringLiteral("archivio.db")), QStringLiteral("prova"),
                Database::Opzioni{Database::Apertura::Creazione, 1000}};
    FonteRivalutazioneDiProva fonte;
    DatiRegistro dati;

    Ambiente(int movimenti, int intSuQualeCapitale)
    {
        FonteTrentAnni(fonte);
        // The program's rows inside the dates: accident, biological damage,
        // liquidation, five rate changes and, step by step, 30 year ends; the
        // user rows make up the rest.
        dati = DatiTrentAnni(movimenti - 8 - (intSuQualeCapitale == 0 ? 30 : 0), intSuQualeCapitale);
        const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(db, fonte, dati);
        if (!e.bEseguito || e.arrMovimenti.NumeroMovimenti() != movimenti)
            throw std::runtime_error("unexpected ledger");
        // Later runs use the user rows already in Scal, as "Calcola" does.
        dati.movimentiUtente.reset();
    }
};

void eseguiRegistro(benchmark::State &state, int intSuQualeCapitale)
{
    const int movimenti = int(state.range(0));
    Ambiente a(movimenti, intSuQualeCapitale);
    for (auto _ : state) {
        EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(a.db, a.fonte, a.dati);
        benchmark::DoNotOptimize(e.dblTotaleInteressi);
    }
    state.SetComplexityN(movimenti);
    // Seconds per 100 movements.
    state.counters["per_100_mov"] = benchmark::Counter(
        double(movimenti) / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RegistroCapitalePuro(benchmark::State &state)
{
    eseguiRegistro(state, 2);
}

void BM_RegistroViaViaRivalutato(benchmark::State &state)
{
    eseguiRegistro(state, 0);
}

} // namespace

BENCHMARK(BM_RegistroCapitalePuro)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_RegistroViaViaRivalutato)->Arg(38)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK_MAIN();
