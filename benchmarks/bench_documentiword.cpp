// A long report: one AutoText block per movement, each filled at its
// bookmark, then saved (the movement detail of the analytic report).
#include "EseguiBenchmark.h"
#include "ui/Word.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_BlocchiDaGlossario(benchmark::State &stato)
{
    const PartiPacchetto modello = PartiModelloFornito(QStringLiteral("Prova"));
    QTemporaryDir dir;
    for (auto _ : stato) {
        DocumentoDocx d = DocumentoDocx::DaParti(modello, QStringLiteral("Prova"));
        for (int i = 0; i < stato.range(0); ++i) {
            d.fineDocumento();
            d.inserisciGlossario(QStringLiteral("blocco"));
            d.vaiASegnalibro(QStringLiteral("voce"));
            d.scrivi(QStringLiteral("movimento %1 & <altro>").arg(i));
        }
        d.salva(dir.filePath(QStringLiteral("b.docx")));
    }
}
BENCHMARK(BM_BlocchiDaGlossario)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return EseguiBenchmark<QCoreApplication>(argc, argv);
}
