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
        fonte.ImpostaIndiciLineari(0, 1957, 2025, 10.0, 0.05);
        for (int y = 1990; y <= 2020; y += 5)
            fonte.AggiungiTasso(QDate(y, 1, 1), float(2.0 + (y % 10) / 5));
        dati.dDataSinistro = QDate(1995, 1, 1);
        dati.dDataLiquidazione = QDate(2024, 12, 31);
        dati.curTotaleDanniSinistroE = Money::fromInteger(100000);
        dati.curTotaleDanniSinistroL = EuroInLire(dati.curTotaleDanniSinistroE);
        dati.dDataFineInvaliditàTemporanea = QDate(1995, 7, 1);
        dati.curBiologicoFineTemporaneaE = Money::fromInteger(50000);
        dati.intSuQualeCapitale = intSuQualeCapitale;

        // The program's rows inside the dates: accident, biological damage,
        // liquidation, five rate changes and, step by step, 30 year ends; the
        // user rows make up the rest.
        const int utente = movimenti - 8 - (intSuQualeCapitale == 0 ? 30 : 0);
        const qint64 giorni = dati.dDataSinistro.daysTo(dati.dDataLiquidazione);
        std::vector<MovimentoUtente> righe;
        for (int i = 0; i < utente; ++i) {
            MovimentoUtente m;
            m.dData = dati.dDataSinistro.addDays(1 + giorni * (i + 1) / (utente + 1));
            const bool acconto = i % 2 == 1;
            m.intTipoMovimento = acconto ? 1 : 0;
            m.curAnticipoE = acconto ? Money::fromInteger(-300) : Money::fromInteger(200);
            m.curAnticipoL = EuroInLire(m.curAnticipoE);
            m.strCausale = acconto ? QStringLiteral("Acconto") : QStringLiteral("Spese mediche: visita");
            m.bImputazioneACapitale = i % 4 != 1;
            righe.push_back(m);
        }
        dati.movimentiUtente = std::move(righe);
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
