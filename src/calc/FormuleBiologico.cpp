#include "calc/FormuleBiologico.h"

#include "calc/FormuleCalcoloVizar.h"
#include "calc/ImportiControllati.h"

#include <array>
#include <cmath>
#include <limits>

Money ValorePuntoDaTabella(double importoTabella, Money punti)
{
    return QuozienteImporti(DaDoubleControllato(importoTabella), punti);
}

Money ImportoIPTabella(double importoTabella, Money quota)
{
    return DaDoubleControllato(quota.toDouble() * importoTabella / 100.0);
}

Money ValorePuntoRange(double importoTabella, Money punti)
{
    if (punti.isZero())
        return Money();
    return DaDoubleControllato(importoTabella / punti.toDouble());
}

Money TettoVentiPerCento(double importoTabella, Money quota)
{
    return DaDoubleControllato(quota.toDouble() * importoTabella / 100.0 * 1.2);
}

Money ImportoIPModificata(Money ip, Money percentuale)
{
    return ip + DaDoubleControllato(ProdottoControllato(ip, percentuale).toDouble() / 100.0);
}

bool SuperaVentiPerCento(Money ipModificata, Money ip)
{
    return ipModificata.roundedHalfEven(2) > DaDoubleControllato(ip.toDouble() * 1.2).roundedHalfEven(2);
}

bool ValoreUtenteOltreVentiPerCento(Money valoreUtente, Money valorePuntoTabella)
{
    return valoreUtente.roundedHalfEven(2) > DaDoubleControllato(valorePuntoTabella.toDouble() * 1.2).roundedHalfEven(2);
}

QString DidascaliaSuperato20(Money tetto, const QString &strSimboloEuro)
{
    return QStringLiteral("ATTENZIONE: è stato superato il 20% dell'importo del danno biologico liquidabile (max ")
           + strSimboloEuro + QStringLiteral(". ") + tetto.formatItalian(2) + QStringLiteral(" (L. ")
           + EuroInLireDelMostrato(tetto).formatItalian(0) + QStringLiteral("))");
}

QString MessaggioSuperato20(double valorePuntoMassimo, Money tetto, const QString &strSimboloEuro)
{
    return QStringLiteral("L'importo liquidabile non può essere superiore") + QLatin1Char('\r') + QStringLiteral("a ")
           + strSimboloEuro + QStringLiteral(". ") + FormattaNumeroItaliano(valorePuntoMassimo, 2)
           + QStringLiteral(" (L. ") + EuroInLireDelMostrato(valorePuntoMassimo).formatItalian(0)
           + QStringLiteral(") a punto per un importo") + QLatin1Char('\r') + QStringLiteral("complessivo massimo di ")
           + strSimboloEuro + QStringLiteral(". ") + tetto.formatItalian(2) + QStringLiteral(" (L. ")
           + EuroInLireDelMostrato(tetto).formatItalian(0) + QStringLiteral(").");
}

QString CoefficienteRiduzione(Money valorePuntoE, Money valorePuntoInterpolato)
{
    if (valorePuntoE <= Money() || valorePuntoInterpolato <= Money())
        return FormattaNumeroItaliano(0, 3, false);
    return FormattaNumeroItaliano(valorePuntoInterpolato.toDouble() / valorePuntoE.toDouble(), 3, false);
}

std::optional<Money> PuntiSpin(Money punti, bool bSu, int limite)
{
    const Money intero = Money::fromInteger(punti.raw() / Money::Scala);
    const std::int64_t resto = (punti - intero).raw();
    if (resto % 1000 != 0)
        return std::nullopt;
    const std::int64_t f = resto / 1000;
    const Money mezzo = Money::fromRaw(Money::Scala / 2);
    const Money uno = Money::fromInteger(1);
    if (bSu) {
        Money nuovo;
        if (f >= 0 && f <= 4)
            nuovo = intero + mezzo;
        else if (f >= 5 && f <= 9)
            nuovo = intero + uno;
        else
            return std::nullopt;
        return std::min(nuovo, Money::fromInteger(limite));
    }
    if (f == 0)
        return std::max(intero - mezzo, Money());
    if (f >= 1 && f <= 5)
        return intero;
    if (f >= 6 && f <= 9)
        return std::max(intero + mezzo, Money());
    return std::nullopt;
}

QString TestoPuntiMorale(Money punti)
{
    return FormattaNumeroItaliano(punti.toDouble(), 1, false) + QLatin1Char('%');
}

Money ImportoITA(Money giorni, Money valoreGiornaliero, Money percentuale, Money quota)
{
    return DaDoubleControllato(quota.toDouble() / 100.0
                           * (percentuale.toDouble() / 100.0 * ProdottoControllato(giorni, valoreGiornaliero).toDouble()));
}

Money ImportoITP(Money giorni, Money valoreGiornaliero, Money percentuale, Money quota)
{
    const Money prodotto = ProdottoControllato(ProdottoControllato(giorni, valoreGiornaliero), percentuale);
    return DaDoubleControllato(quota.toDouble() * (prodotto.toDouble() / 100.0) / 100.0);
}

DidascalieValoreGiornaliero DidascalieGiornaliero(Money minimo, Money massimo)
{
    if (minimo > Money())
        return {QStringLiteral("Valore medio giornaliero (da tabella)"),
                QStringLiteral("Min ") + minimo.formatItalian(2) + QStringLiteral(" - Max ") + massimo.formatItalian(2)};
    return {QStringLiteral("Valore giornaliero (da tabella)"), QString()};
}

QString TestoEuroRange(Money valore, const QString &strSimboloEuro)
{
    return strSimboloEuro + QStringLiteral(". ") + valore.formatItalian(2);
}

QString TestoLireRange(Money lire)
{
    return QStringLiteral("(L. ") + lire.formatItalian(0) + QLatin1Char(')');
}
