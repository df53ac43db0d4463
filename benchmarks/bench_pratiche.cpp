// The case list on an archive of 10,000 cases: the window's opening (one
// read of the archive, filter, first order), a header-click sort and a
// kind-filter click, each on the real window.
#include "EseguiBenchmark.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QRadioButton>

#include "db/Archivio.h"
#include "core/Funzioni.h"
#include "cases/ModelloPratiche.h"
#include "cases/Pratiche.h"
#include "platform/Database.h"
#include "support/ArchivioDiProva.h"
#include "support/PraticheDiProva.h"

namespace {

ArchivioDiProva &archivio()
{
    static ArchivioDiProva *a = [] {
        ArchivioDiProva::Opzioni o;
        o.comeDbArchivio = true;
        auto *nuovo = new ArchivioDiProva(o);
        Transaction t(nuovo->db());
        const char *nomi[] = {"Rossi", "bianchi", "Verdi", "neri", "Gialli", "Àlberti", "Esposito", "ferrari"};
        for (int i = 1; i <= 10000; ++i) {
            PraticaDiProva p;
            p.id = i;
            p.numero = (i - 1) % 2500 + 1;
            p.anno = 2015 + (i - 1) / 2500;
            p.tipo = i % 3;
            p.danneggiato = QStringLiteral("%1 %2").arg(QString::fromUtf8(nomi[i % 8])).arg(i * 7919 % 10007);
            p.controparte = QStringLiteral("Compagnia %1").arg(i % 97);
            p.ultimaModifica = QStringLiteral("2024-%1-%2 10:%3:00").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'));
            InserisciPratica(nuovo->db(), p);
        }
        t.commit();
        return nuovo;
    }();
    return *a;
}

// A death-case list window on the archive, opened.
struct ElencoAperto
{
    QString azione;
    int scelta = 0;
    Pratiche w{&azione, &scelta};
    ElencoAperto()
    {
        w.strPraticheDaVisualizzare = QStringLiteral("1;2");
        w.Form_Load();
    }
};

void BM_AperturaElenco(benchmark::State &state)
{
    archivio();
    for (auto _ : state) {
        ElencoAperto e;
        benchmark::DoNotOptimize(e.w.modello().Rows());
    }
}
BENCHMARK(BM_AperturaElenco)->Unit(benchmark::kMillisecond);

void BM_OrdinaPerDanneggiato(benchmark::State &state)
{
    archivio();
    ElencoAperto e;
    e.w.optVisualizza[0]->setChecked(true);
    for (auto _ : state)
        e.w.grdPratiche_HeadClick(ModelloPratiche::colDanneggiato);
}
BENCHMARK(BM_OrdinaPerDanneggiato)->Unit(benchmark::kMillisecond);

void BM_FiltroTipo(benchmark::State &state)
{
    archivio();
    ElencoAperto e;
    int i = 0;
    for (auto _ : state)
        e.w.optVisualizza_Click(i++ % 3);
}
BENCHMARK(BM_FiltroTipo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("NERILO_TEST", "1");
    return EseguiBenchmarkConFinestre<QApplication>(argc, argv);
}
