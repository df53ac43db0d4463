// Laying out and rendering a table document of 20 pages, as the table
// printouts do: building it, painting every page, writing the RTF; and what
// the user waits for (target: under 100 ms), the preview window of those 20
// pages from its opening to the first page shown.
#include "EseguiBenchmark.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/Impaginatore.h"
#include "platform/ScrittoreRtf.h"
#include "support/PrimaPaginaAnteprima.h"
#include "ui/AnteprimaStampa.h"

namespace {

void costruisci(Impaginatore &vp, int righe)
{
    vp.iniziaDocumento();
    vp.impostaCarattere(QStringLiteral("Arial"), 12);
    vp.impostaMargini("20mm", "20mm", "20mm", "20mm");
    vp.impostaYCorrente("25mm");
    vp.impostaAllineamento(Allineamento::Centro);
    vp.scriviParagrafo(QStringLiteral("TABELLA DELLA PENSIONE SOCIALE"));
    vp.impostaAllineamento(Allineamento::Sinistra);
    vp.impostaDimensione(8);
    vp.impostaRigatura(7);
    vp.iniziaTabella();
    for (int r = 0; r < righe; ++r)
        vp.aggiungiRiga(QStringLiteral("^15mm|^15mm|^25mm|^25mm|^25mm|^25mm|^25mm|^25mm"),
                        {"Dal", "Al", "Pensione mensile", "Pensione maggiorata mensile", "Pensione annua",
                         "Pensione maggiorata annua", "Triplo della pensione", "Triplo della pensione maggiorata"},
                        {QStringLiteral("01-01-%1").arg(1950 + r % 70), QStringLiteral("31-12-%1").arg(1950 + r % 70),
                         QStringLiteral("€. 1.234,56"), QStringLiteral("€. 1.434,56"), QStringLiteral("€. 14.814,72"),
                         QStringLiteral("€. 17.214,72"), QStringLiteral("€. 44.444,16"), QStringLiteral("€. 51.644,16")});
    vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "5mm");
    vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 3, Allineamento::Destra);
    vp.fineTabella();
    vp.impostaPiePagina(QStringLiteral("Nome - Società"), QString(),
                        QStringLiteral("Pagina %1 di %2").arg(Impaginatore::SegnapostoPagina, Impaginatore::SegnapostoPagine));
    vp.fineDocumento();
}

// Rows that fill 20 pages of this layout.
constexpr int Righe = 650;

void BM_Impaginazione(benchmark::State &stato)
{
    for (auto _ : stato) {
        Impaginatore vp;
        costruisci(vp, Righe);
        benchmark::DoNotOptimize(vp.numeroPagine());
    }
    Impaginatore vp;
    costruisci(vp, Righe);
    stato.counters["pagine"] = vp.numeroPagine();
}
BENCHMARK(BM_Impaginazione)->Unit(benchmark::kMillisecond);

void BM_ImpaginazioneEDisegno(benchmark::State &stato)
{
    // A 150-dpi page, as the preview paints it at page width.
    QImage img(1240, 1754, QImage::Format_RGB32);
    img.setDotsPerMeterX(5906);
    img.setDotsPerMeterY(5906);
    for (auto _ : stato) {
        Impaginatore vp;
        costruisci(vp, Righe);
        for (int p = 1; p <= vp.numeroPagine(); ++p) {
            img.fill(Qt::white);
            QPainter painter(&img);
            vp.disegnaPagina(painter, p);
        }
        benchmark::DoNotOptimize(DocumentoRtf(vp).size());
    }
}
BENCHMARK(BM_ImpaginazioneEDisegno)->Unit(benchmark::kMillisecond);

void BM_AnteprimaVentiPagine(benchmark::State &stato)
{
    OpzioniAnteprima opzioni;
    opzioni.strTitolo = QStringLiteral("Tabella della pensione sociale");
    PrimaPaginaAnteprima filtro;
    for (auto _ : stato) {
        filtro.azzera();
        AnteprimaStampa finestra(opzioni, [](Impaginatore &vp) { costruisci(vp, Righe); });
        finestra.leggiPosizione = [](QWidget *) { return false; };
        finestra.salvaPosizione = [](QWidget *) {};
        finestra.exec();
        if (!filtro.mostrata() || finestra.vp.numeroPagine() != 20) {
            stato.SkipWithError("the preview of 20 pages was not shown");
            break;
        }
    }
}
BENCHMARK(BM_AnteprimaVentiPagine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return EseguiBenchmarkConFinestre<QApplication>(argc, argv);
}
