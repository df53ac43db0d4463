// A long report: one AutoText block per movement, each filled at its
// bookmark, then saved (the movement detail of the analytic report).
#include "EseguiBenchmark.h"
#include "support/FileDiProva.h"
#include "support/PacchettiDiProva.h"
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

// A hostile template refused as it is read (the target: under a second):
// a part inflating to 3 GB, a body nested 200,000 levels deep.
static void BM_ModelloOstileRifiutato(benchmark::State &stato)
{
    QList<VoceZipDiProva> voci;
    const PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
    for (auto it = parti.cbegin(); it != parti.cend(); ++it)
        if (stato.range(0) == 0 || it.key() != QLatin1String("word/document.xml"))
            voci << VoceZipDiProva{it.key(), it.value(), {}, 0, {}};
    if (stato.range(0) == 0)
        voci << VoceZipDiProva{QStringLiteral("word/media/inutile.bin"), {}, QByteArray(1 << 20, '\0'), 3072, {}};
    else
        voci << VoceZipDiProva{QStringLiteral("word/document.xml"), "<w:document><w:body>", "<w:p>", 200000, {}};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Prova.dotx"));
    ScriviFile(file, ZipDiProva(voci));
    for (auto _ : stato) {
        try {
            DocumentoDocx::DaModello(file);
            stato.SkipWithError("accepted");
        } catch (const ErroreDocumento &) {
        }
    }
}
BENCHMARK(BM_ModelloOstileRifiutato)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return EseguiBenchmark<QCoreApplication>(argc, argv);
}
