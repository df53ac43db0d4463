#include "app/ComandiTassi.h"

#include "app/MDIMain.h"
#include "rates/Conversione.h"
#include "rates/FinestreIndici.h"
#include "rates/FinestreTassoLegale.h"

#include <QMdiSubWindow>

void CollegaComandiTassi(MDIMain &mdi)
{
    MDIMain *m = &mdi;
    mdi.CollegaComando(QStringLiteral("itmAggManualeTassoLegale"), [m] {
        m->ApriNelRiquadro(QStringLiteral("AggTassi"), [] { return new AggTassi; });
    });
    // The index entry: a choice of the other kind reloads the open window
    // for it, so that its values go into the table they came from.
    for (int tipo : {0, 1}) {
        const QString voce = tipo == 0 ? QStringLiteral("itmAggIstatCostoVita") : QStringLiteral("itmAggIstatConsumo");
        mdi.CollegaComando(voce, [m, tipo] {
            QMdiSubWindow *s = m->ApriNelRiquadro(QStringLiteral("AggIndiciISTAT"), [tipo] { return new AggIndiciISTAT(tipo); });
            if (auto *w = s ? qobject_cast<AggIndiciISTAT *>(s->widget()) : nullptr)
                w->ImpostaIndice(tipo);
        });
    }
    mdi.CollegaComando(QStringLiteral("itmVisTassoLegale"), [m] {
        m->ApriNelRiquadro(QStringLiteral("VisTassi"), [] { return new VisTassi(false); });
    });
    // One viewer for both indices: choosing the other index while it is open
    // closes it and opens it afresh on that index, so that its caption, grids
    // and prints always describe one index.
    for (int tipo : {0, 1}) {
        const QString voce = tipo == 0 ? QStringLiteral("itmVisIstatCostoVita") : QStringLiteral("itmVisIstatConsumo");
        mdi.CollegaComando(voce, [m, tipo] {
            const QString tabella = NomeTabellaIndici(static_cast<TipoIndice>(tipo));
            const auto crea = [tabella] { return new VisualizzaIndici(tabella, false); };
            QMdiSubWindow *s = m->ApriNelRiquadro(QStringLiteral("VisualizzaIndici"), crea);
            auto *w = s ? qobject_cast<VisualizzaIndici *>(s->widget()) : nullptr;
            if (w && w->strTabella != tabella) {
                s->close();
                delete s;
                m->ApriNelRiquadro(QStringLiteral("VisualizzaIndici"), crea);
            }
        });
    }
    mdi.CollegaComando(QStringLiteral("itmUtConversioneValuta"), [] { MostraConversioneValuta(QStringLiteral("Modeless")); });
}
