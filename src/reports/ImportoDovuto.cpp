#include "reports/ImportoDovuto.h"

#include "calc/RisultatoLiquidazione.h"

namespace {

const QString strNessunImporto = QStringLiteral("non risulta alcun importo dovuto.");

struct TotaleDovuto
{
    Money danno;     // A + B: the damage revalued with the interest
    Money acconti;   // C, as a positive amount
    Money totale;    // A + B - C
};

TotaleDovuto LeggiTotaleDovuto(const ValoriCalcoloVizar &v)
{
    TotaleDovuto t;
    t.danno = v.importo(QStringLiteral("txtImportoE(1)"));
    t.acconti = v.importo(QStringLiteral("txtImportoE(5)"));
    if (t.acconti < Money())
        t.acconti = -t.acconti;
    t.totale = v.importo(QStringLiteral("txtImportoE(6)"));
    return t;
}

} // namespace

QString MotivoNessunImportoDovuto(const ValoriCalcoloVizar &v)
{
    const TotaleDovuto t = LeggiTotaleDovuto(v);
    // The same words as the calculation window's refusal of the heirs' sheet.
    return MotivoNessunImportoDovuto(t.danno, t.acconti, t.totale);
}

QString RigaNessunImportoDovuto(const ValoriCalcoloVizar &v, const ContestoStampa &c)
{
    const TotaleDovuto t = LeggiTotaleDovuto(v);
    if (t.totale > Money())
        return QString();
    if (t.acconti.isZero())
        return QStringLiteral("Non risulta alcun importo dovuto.");
    if (t.totale.isZero())
        return QStringLiteral("Gli acconti versati eguagliano il danno rivalutato con gli interessi: ") + strNessunImporto;
    return QStringLiteral("Gli acconti versati superano di ") + TestoImporto(c, -t.totale)
           + QStringLiteral(" il danno rivalutato con gli interessi: ") + strNessunImporto;
}
