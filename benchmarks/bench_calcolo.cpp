// The waits of the calculation window on a saved case with 50 expenses and
// 50 advances (target: each under 100 ms): opening the case, from the fresh
// window to its showing (controls, lists, the ledger table, the case row,
// the grids and their ledger rows); "Calcola", from the click to the result
// panel filled and painted; the synthetic report, from the click to the
// first page shown in the preview.
#include "EseguiBenchmark.h"
#include <benchmark/benchmark.h>
#include <QApplication>

#include "core/Funzioni.h"
#include "core/Valori.h"
#include "ui/Messaggi.h"
#include "calc/ArchivioPratica.h"
#include "calc/CalcoloVizar.h"
#include "reports/CollegamentiStampe.h"
#include "support/ArchivioCalcolo.h"
#include "support/PrimaPaginaAnteprima.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The archive with the saved case; every question answered with its last button.
struct PraticaSalvata
{
    ArchivioCalcolo archivio;
    EsitoRegistrazione esito;

    PraticaSalvata()
    {
        ImpostaRisponditore([](TipoMessaggio, const QString &, const QString &, const QStringList &p) {
            return p.isEmpty() ? 0 : int(p.size()) - 1;
        });
        RichiestaRegistrazione r;
        r.strNumeroPratica = QStringLiteral("7");
        r.strAnnoPratica = QStringLiteral("2021");
        r.campi = {{QStringLiteral("NumeroPratica"), 7}, {QStringLiteral("AnnoPratica"), 2021},
                   {QStringLiteral("DataSinistro"), QDate(2019, 3, 4)}, {QStringLiteral("DataLiquidazione"), QDate(2024, 2, 1)},
                   {QStringLiteral("Età"), 40}, {QStringLiteral("Mesi"), 2}, {QStringLiteral("ConcorsoDiColpa"), 10},
                   {QStringLiteral("TipoPratica"), 0}, {QStringLiteral("ColonnaScelta"), 1}, {QStringLiteral("ApplicaRivalutazione"), true},
                   {QStringLiteral("ApplicaInteressi"), true},
                   // A court table and its points, as a case to report on has.
                   {QStringLiteral("TabellaDaUtilizzare"), QStringLiteral("Micropermanente_L*_57/2001_(01-04-2018)")},
                   {QStringLiteral("PuntiInvalidità"), 5}, {QStringLiteral("GiorniITA"), 10}, {QStringLiteral("PercentualeITA"), 100},
                   {QStringLiteral("GiorniITP1"), 20}, {QStringLiteral("PercentualeITP1"), 50}};
        for (int i = 0; i < 50; ++i) {
            r.spese.push_back({0, QDate(2019, 4, 1).addDays(i * 7), i % 2 == 0, Money::fromInteger(100 + i),
                               QStringLiteral("Spese mediche"), QStringLiteral("Spesa %1").arg(i)});
            r.acconti.push_back({0, QDate(2020, 1, 1).addDays(i * 9), std::nullopt, Money::fromInteger(-193627 - i),
                                 Money::fromInteger(-100 - i), QStringLiteral("Acconto %1").arg(i), true, i % 2 == 0});
        }
        esito = RegistraPraticaInArchivio(archivio.db(), r);
    }
    ~PraticaSalvata() { ImpostaRisponditore({}); }

    // The case opened in a new, shown window.
    std::unique_ptr<CalcoloVizar> apri() const
    {
        AzzeraDatiPratica();
        PraticaCorrente().lngIDPratica = esito.lngIDPratica;
        PraticaCorrente().strNumeroPratica = QStringLiteral("7");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2021");
        auto w = std::make_unique<CalcoloVizar>();
        w->intTipoPratica = 0;
        w->Form_Load();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
};

void chiudi(std::unique_ptr<CalcoloVizar> &w)
{
    w->bPraticaModificata = false;
    w->close();
    w.reset();
}

void BM_AperturaPraticaSalvata(benchmark::State &state)
{
    PraticaSalvata pratica;
    if (!pratica.esito.bRiuscita) {
        state.SkipWithError(pratica.esito.strErrore.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<CalcoloVizar> w = pratica.apri();
        if (!w->bAperta || w->grdAcconti->rowCount() != 50) {
            state.SkipWithError("the case did not open whole");
            break;
        }
        state.PauseTiming();
        chiudi(w);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AperturaPraticaSalvata)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Calcola(benchmark::State &state)
{
    PraticaSalvata pratica;
    std::unique_ptr<CalcoloVizar> w = pratica.apri();
    if (!w->bAperta) {
        state.SkipWithError("the case did not open");
        return;
    }
    for (auto _ : state) {
        w->txtImportoE[0]->clear();
        QTest::mouseClick(w->cmdPulsante[9], Qt::LeftButton);
        QCoreApplication::processEvents();
        if (ValoreCurrency(w->txtImportoE[0]->text()) <= Money() || !w->ultimoCalcolo.bCompletato) {
            state.SkipWithError("the result panel was not filled");
            break;
        }
    }
    chiudi(w);
}
BENCHMARK(BM_Calcola)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AnteprimaSintetica(benchmark::State &state)
{
    PraticaSalvata pratica;
    std::unique_ptr<CalcoloVizar> w = pratica.apri();
    if (!w->bAperta) {
        state.SkipWithError("the case did not open");
        return;
    }
    CollegaStampePratica(CollegamentiCalcolo(), [&w]() -> QWidget * { return w.get(); });
    w->optStampe[1]->setChecked(true);
    PrimaPaginaAnteprima filtro;
    int pagine = 0;
    for (auto _ : state) {
        filtro.azzera();
        QTest::mouseClick(w->cmdPulsante[15], Qt::LeftButton);
        if (!filtro.mostrata()) {
            state.SkipWithError("the preview was not shown");
            break;
        }
        state.PauseTiming();
        // The preview closed, the next opening starts from nothing.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        ++pagine;
    }
    CollegamentiCalcolo() = {};
    chiudi(w);
    state.counters["aperture"] = pagine;
}
BENCHMARK(BM_AnteprimaSintetica)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return EseguiBenchmarkConFinestre<QApplication>(argc, argv);
}
