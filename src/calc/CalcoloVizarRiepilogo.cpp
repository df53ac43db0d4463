// The summary of the damages at the accident date, the revaluation and
// interest options, the other damages and the advance total.

#include "calc/CalcoloVizar.h"

#include "calc/FormuleCalcoloVizar.h"
#include "core/Valori.h"
#include "ui/Controlli.h"
#include "ui/GrigliaMovimenti.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

void CalcoloVizar::CollegaGestoriRiepilogo()
{
    for (int i = 0; i < optImputazione.size(); ++i)
        connect(optImputazione[i], &QRadioButton::toggled, this, [this, i](bool scelto) { if (scelto) optImputazione_Click(i); });
    connect(txtTotaleAcconti[0], &QLineEdit::textChanged, this, [this] {
        txtTotaleAcconti[1]->setText(EuroInLire(ValoreCurrency(txtTotaleAcconti[0]->text())).formatItalian(0));
        txtRiepilogoAcconti[0]->setText(txtTotaleAcconti[0]->text());
    });
}

void CalcoloVizar::optImputazione_Click(int Index)
{
    Modificata();
    const QString testo = Index == 0 ? QStringLiteral("ad Interessi") : QStringLiteral("al Capitale");
    for (int r = 1; r <= grdAcconti->rowCount(); ++r)
        CellaGriglia(grdAcconti, r, 4, testo);
}
