// Opening a saved case with 50 expenses and 50 advances in the calculation
// window, from the fresh window to its showing: controls, lists, the ledger
// table, the case row, the grids and their ledger rows.
#include <benchmark/benchmark.h>
#include <QApplication>

#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "calc/ArchivioPratica.h"
#include "calc/CalcoloVizar.h"
#include "support/ArchivioCalcolo.h"

#include <QTableWidget>

namespace {

void BM_AperturaPraticaSalvata(benchmark::State &state)
{
    ImpostaRisponditore([](TipoMessaggio, const QString &, const QString &, const QStringList &p) {
        return p.isEmpty() ? 0 : int(p.size()) - 1;
    });
    ArchivioCalcolo archivio;
    RichiestaRegistrazione r;
    r.strNumeroPratica = QStringLiteral("7");
    r.strAnnoPratica = QStringLiteral("2021");
    r.campi = {{QStringLiteral("NumeroPratica"), 7}, {QStringLiteral("AnnoPratica"), 2021},
               {QStringLiteral("DataSinistro"), QDate(2019, 3, 4)}, {QStringLiteral("DataLiquidazione"), QDate(2024, 2, 1)},
               {QStringLiteral("Età"), 40}, {QStringLiteral("Mesi"), 2}, {QStringLiteral("ConcorsoDiColpa"), 10},
               {QStringLiteral("TipoPratica"), 0}, {QStringLiteral("ColonnaScelta"), 1}, {QStringLiteral("ApplicaRivalutazione"), true},
               {QStringLiteral("ApplicaInteressi"), true}};
    for (int i = 0; i < 50; ++i) {
        r.spese.push_back({0, QDate(2019, 4, 1).addDays(i * 7), i % 2 == 0, Money::fromInteger(100 + i),
                           QStringLiteral("Spese mediche"), QStringLiteral("Spesa %1").arg(i)});
        r.acconti.push_back({0, QDate(2020, 1, 1).addDays(i * 9), std::nullopt, Money::fromInteger(-193627 - i),
                             Money::fromInteger(-100 - i), QStringLiteral("Acconto %1").arg(i), true, i % 2 == 0});
    }
    const EsitoRegistrazione esito = RegistraPraticaInArchivio(archivio.db(), r);
    if (!esito.bRiuscita) {
        state.SkipWithError(esito.strErrore.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        AzzeraDatiPratica();
        PraticaCorrente().lngIDPratica = esito.lngIDPratica;
        PraticaCorrente().strNumeroPratica = QStringLiteral("7");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2021");
        auto *w = new CalcoloVizar;
        w->intTipoPratica = 0;
        w->Form_Load();
        w->show();
        QCoreApplication::processEvents();
        if (!w->bAperta || w->grdAcconti->rowCount() != 50) {
            state.SkipWithError("the case did not open whole");
            delete w;
            break;
        }
        state.PauseTiming();
        w->bPraticaModificata = false;
        w->close();
        delete w;
        state.ResumeTiming();
    }
    ImpostaRisponditore({});
}
BENCHMARK(BM_AperturaPraticaSalvata)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
