// The court table applied to a case with every field filled (the handlers it
// replays included), the point-table lookups once their table has been read,
// one digit typed into the points and a change of the contributory fault, on
// a copy of the shipped archive with a fixture court.
#include "EseguiBenchmark.h"
#include <benchmark/benchmark.h>
#include <QApplication>

#include "calc/CalcoloVizar.h"
#include "calc/LookupTabellePunti.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "db/Archivio.h"
#include "support/ArchivioCalcolo.h"
#include "support/TribunaliDiProva.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/Messaggi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

const QString strMicro = QStringLiteral("Micropermanente L. 57/2001 (01-04-2021)");

struct Finestra
{
    std::unique_ptr<ArchivioCalcolo> archivio;
    std::unique_ptr<CalcoloVizar> w;
    Finestra()
    {
        ImpostaRisponditore([](TipoMessaggio, const QString &, const QString &, const QStringList &p) {
            return p.isEmpty() ? 0 : int(p.size()) - 1;
        });
        ImpostaDataOggi(QDate(2024, 2, 1));
        Funzioni().strSimboloEuro = QStringLiteral("€");
        archivio = std::make_unique<ArchivioCalcolo>();
        AggiungiTribunaleProva2021(archivio->db());
        AzzeraDatiPratica();
        PraticaCorrente().strNumeroPratica = QStringLiteral("3");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2024");
        w = std::make_unique<CalcoloVizar>();
        w->Form_Load();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2021"));
        w->txtDataDiNascita->ImpostaTesto(QStringLiteral("02-03-1981"));
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtMesi->setText(QStringLiteral("3"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("20"));
        w->txtPuntiInvalidità->setText(QStringLiteral("7,5"));
        w->txtAumentoDiminuzione->setText(QStringLiteral("10,00"));
        w->txtGiorniITA->setText(QStringLiteral("30"));
        for (int i = 0; i < 4; ++i) {
            w->txtGiorniITP[i]->setText(QString::number(10 + i));
            w->txtPercentualeITP[i]->setText(QString::number(75 - 10 * i));
        }
        w->txtGiorniDegenza->setText(QStringLiteral("5"));
        w->txtNumeroInterventi->setText(QStringLiteral("1"));
        w->optApplicaVizarMorale[0]->setChecked(true);
        w->optTipoLiquidazione[0]->setChecked(true);
        w->txtMod_Degenza[0]->setText(QStringLiteral("90,00"));
        scegli(strTribunaleProva2021);
    }
    ~Finestra()
    {
        w->bPraticaModificata = false;
        w.reset();
        archivio.reset();
        ImpostaRisponditore({});
    }
    void scegli(const QString &tabella) { w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, tabella, true)); }
};

void BM_ApplicaTabella(benchmark::State &state)
{
    Finestra f;
    bool micro = false;
    for (auto _ : state) {
        micro = !micro;
        f.scegli(micro ? strMicro : strTribunaleProva2021);
    }
}
BENCHMARK(BM_ApplicaTabella)->Unit(benchmark::kMillisecond);

void BM_ValoreDaTabella(benchmark::State &state)
{
    Finestra f;
    Database &db = dbArchivio();
    const QString colonne[] = {QStringLiteral("35"), QStringLiteral("41")};
    int i = 0;
    for (auto _ : state) {
        const auto v = ValoreDaTabella(db, strTribunaleProva2021, colonne[i++ % 2], QStringLiteral("12,5"));
        benchmark::DoNotOptimize(v.ok());
    }
}
BENCHMARK(BM_ValoreDaTabella)->Unit(benchmark::kMicrosecond);

void BM_TestoAumentoPersonalizzato(benchmark::State &state)
{
    Finestra f;
    Database &db = dbArchivio();
    for (auto _ : state)
        benchmark::DoNotOptimize(TestoAumentoPersonalizzato(db, strTribunaleProva2021, QStringLiteral("12")).ok());
}
BENCHMARK(BM_TestoAumentoPersonalizzato)->Unit(benchmark::kMicrosecond);

void BM_CifraNeiPunti(benchmark::State &state)
{
    Finestra f;
    bool uno = false;
    for (auto _ : state) {
        uno = !uno;
        f.w->txtPuntiInvalidità->setText(uno ? QStringLiteral("7,5") : QStringLiteral("7"));
    }
}
BENCHMARK(BM_CifraNeiPunti)->Unit(benchmark::kMillisecond);

void BM_ConcorsoDiColpa(benchmark::State &state)
{
    Finestra f;
    bool uno = false;
    for (auto _ : state) {
        uno = !uno;
        f.w->txtConcorsoDanneggiato->setText(uno ? QStringLiteral("25") : QStringLiteral("20"));
    }
}
BENCHMARK(BM_ConcorsoDiColpa)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return EseguiBenchmarkConFinestre<QApplication>(argc, argv);
}
