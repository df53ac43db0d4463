// Leaving the expenses page with 500 rows: the incomplete rows dropped,
// every row written into the ledger table as a new row, the category totals
// (target: under 100 ms).
#include "EseguiBenchmark.h"
#include <benchmark/benchmark.h>
#include <QApplication>

#include "calc/CalcoloVizar.h"
#include "calc/TabellaScal.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "db/Archivio.h"
#include "support/ArchivioCalcolo.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/Messaggi.h"

namespace {

void BM_UscitaDanniMateriali500(benchmark::State &state)
{
    ImpostaRisponditore([](TipoMessaggio, const QString &, const QString &, const QStringList &p) {
        return p.isEmpty() ? 0 : int(p.size()) - 1;
    });
    ArchivioCalcolo archivio;
    AzzeraDatiPratica();
    PraticaCorrente().strNumeroPratica = QStringLiteral("7");
    PraticaCorrente().strAnnoPratica = QStringLiteral("2021");
    CalcoloVizar w;
    w.Form_Load();
    w.show();
    QCoreApplication::processEvents();
    w.txtDataSinistro->ImpostaTesto(QStringLiteral("04-03-2019"));
    w.txtConcorsoDanneggiato->setText(QStringLiteral("30"));
    GrigliaMovimenti *g = w.grdDanniMateriali;
    const int pagina = w.IndiceScheda(QStringLiteral("Danni materiali"));
    const int riepilogo = w.IndiceScheda(QStringLiteral("Riepilogo"));
    w.cmdTab_Click(pagina);
    g->setRowCount(500);
    static const char *categorie[4] = {"Spese mediche", "Danni a cose", "Altre spese", "Spese legali"};
    for (int r = 1; r <= 500; ++r) {
        const bool euro = r % 3 != 0;
        CellaGriglia(g, r, 1, TestoDaData(QDate(2019, 4, 1).addDays(r)));
        CellaGriglia(g, r, 2, euro ? QStringLiteral("Euro") : QStringLiteral("Lire"));
        CellaGriglia(g, r, 3, euro ? Money::fromInteger(100 + r).formatItalian(2) : Money::fromInteger(193627 + r).formatItalian(0));
        CellaGriglia(g, r, 4, QString::fromLatin1(categorie[r % 4]));
        CellaGriglia(g, r, 5, QStringLiteral("Spesa %1").arg(r));
    }
    for (auto _ : state) {
        w.cmdTab_Click(riepilogo);
        state.PauseTiming();
        if (g->rowCount() != 500 || TabellaScal(archivio.db()).Righe().size() < 500) {
            state.SkipWithError("the rows did not reach the ledger table");
            break;
        }
        // Back on the page, the rows again without their ledger rows.
        w.cmdTab_Click(pagina);
        TabellaScal scal(archivio.db());
        for (int r = 1; r <= 500; ++r) {
            scal.Elimina(CellaGriglia(g, r, 7).toInt());
            CellaGriglia(g, r, 7, QString());
        }
        state.ResumeTiming();
    }
    w.bPraticaModificata = false;
    ImpostaRisponditore({});
}
BENCHMARK(BM_UscitaDanniMateriali500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return EseguiBenchmarkConFinestre<QApplication>(argc, argv);
}
