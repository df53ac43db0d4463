// A long report: one AutoText block per movement, each filled at its
// bookmark, then saved (the movement detail of the analytic report); the
// analytic report itself at 25 to 1,600 movements against its floor; a
// hostile template refused.
#include "EseguiBenchmark.h"
#include "reports/StampaAnaliticaWord.h"
#include "support/FileDiProva.h"
#include "support/PacchettiDiProva.h"
#include "support/ValoriCalcoloDiProva.h"
#include "ui/Word.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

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

namespace {

// The ledger of a case with `n` movements after the opening one, as the
// report reads it (its first and spare elements are not printed).
ElencoMovimenti movimenti(int n)
{
    ElencoMovimenti e;
    for (const MovimentoContabile &m : CasiDiProva::Movimenti(n + 2))
        e.Aggiungi(m);
    return e;
}

// The floor: the same blocks put in the least possible way, one movement
// block per movement appended at the end of the template's body and the
// parts written out, nothing typed into them.
std::size_t pavimento(const PartiPacchetto &modello, int n)
{
    DocumentoDocx d = DocumentoDocx::DaParti(modello, QStringLiteral("Stampa analitica"));
    for (int i = 0; i < n; ++i) {
        d.fineDocumento();
        d.inserisciGlossario(QStringLiteral("dettagliomovimento"));
    }
    return std::size_t(d.parti().value(QStringLiteral("word/document.xml")).size());
}

// The best of `volte` runs in CPU milliseconds: the machine is shared, and
// its load falls on the wall clock.
template <class F> double millisecondiMigliori(F &&f, int volte)
{
    auto adesso = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    double migliore = 1e300;
    for (int i = 0; i < volte; ++i) {
        const double t = adesso();
        f();
        migliore = std::min(migliore, adesso() - t);
    }
    return migliore;
}

} // namespace

// The analytic report of a full injury case through the real filling, every
// section, and its parts written out: its time per movement stays flat from
// 25 to 1,600 movements (the target: 200 movements under a second).
// "rapporto" is its time over the floor's (the blocks alone) at the same
// size. The package is
// not saved: past some 800 movements the body holds more than the reader
// takes back (2,000,000 nodes, 16 MB), and the save is refused.
static void BM_StampaAnaliticaWord(benchmark::State &stato)
{
    const int n = int(stato.range(0));
    const PartiPacchetto modello = PartiModelloFornito(QStringLiteral("Stampa analitica"));
    ValoriCalcoloVizar v = CasiDiProva::Lesioni();
    v.pratica = CasiDiProva::Pratica(false);
    v.strSezioniDaStampare = QStringLiteral("11111111111");
    const ElencoMovimenti m = movimenti(n);
    std::size_t byte = 0;
    auto report = [&] {
        objWord = std::make_unique<SessioneWord>();
        objWord->documento = std::make_unique<DocumentoDocx>(DocumentoDocx::DaParti(modello, QStringLiteral("Stampa analitica")));
        CompilaStampaAnaliticaWord(v, m, ContestoStampa());
        byte = std::size_t(objWord->documento->parti().value(QStringLiteral("word/document.xml")).size());
        objWord.reset();
    };
    for (auto _ : stato)
        report();
    const int volte = 3;
    const double nostro = millisecondiMigliori(report, volte);
    const double minimo = millisecondiMigliori([&] { benchmark::DoNotOptimize(pavimento(modello, n)); }, volte);
    stato.counters["corpo_MB"] = double(byte) / (1 << 20);
    stato.counters["ms_per_movimento"] = nostro / n;
    stato.counters["pavimento_ms"] = minimo;
    stato.counters["pavimento_ms_per_movimento"] = minimo / n;
    stato.counters["rapporto"] = nostro / minimo;
}
BENCHMARK(BM_StampaAnaliticaWord)->Arg(25)->Arg(100)->Arg(200)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Iterations(1);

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
