/*
 * Turns the figures, dates and flags of a ledger movement into the Italian phrases and amounts to
 * be printed. The functions keep no state and only read the movement, so they can be called in any
 * order. The longer texts are put together from the small formatters for dates and numbers, which
 * keeps decimal commas and digit counts alike between lines. Cifre differs in returning Money
 * values, rounding the parts first and building the totals from them.
 */
#include "calc/TestiMovimenti.h"

#include "core/Money.h"

namespace TestiMovimenti {

namespace {
// Works on the formatted text, so it judges what the reader sees: "0,00" and "-0,00" are zero,
// "0,01" is not. Text without digits also counts as zero.
bool Zero(const QString &importo)
{
    for (QChar c : importo)
        if (c.isDigit() && c != QLatin1Char('0'))
            return false;
    return true;
}
} // namespace

QString Euro(double euro) { return FormattaNumeroItaliano(euro, 2); }

QString Euro(Money euro) { return euro.formatItalian(2); }

QString LireDiEuro(double euro)
{
    // The euro amount as it is shown beside the lire, to the cent, converted
    // as every lire twin of the program is: one euro figure, one lire figure.
    return EuroInLireDelMostrato(euro).formatItalian(0);
}

QString LireDiEuro(Money euro) { return EuroInLireDelMostrato(euro).formatItalian(0); }

QString Lire(double lire) { return FormattaNumeroItaliano(lire, 0); }

// An invalid date gives an empty string.
QString Data(const QDate &data) { return data.toString(QStringLiteral("dd-MM-yyyy")); }

// Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is written "0,3". Very small or
// large values switch to an exponent, and toUpper makes its letter a capital, as in "1E-05" for
// 0.00001.
QString NumeroGenerale(double valore)
{
    QString t = QString::number(valore, 'g', 15).toUpper();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QDate InizioPeriodo(const MovimentoContabile &m, bool bDataPrecedente)
{
    if (bDataPrecedente)
        return m.dDataPrecedente;
    // After a movement on 10 March, one on 20 March starts on the 11th. If both fall on 10 March,
    // the 11th would lie past the end, so the period starts and ends on the 10th.
    const QDate dopo = m.dDataPrecedente.addDays(1);
    return dopo <= m.dData ? dopo : m.dDataPrecedente;
}

// The day count is the ledger's own intGiorni and is not worked out from the two dates printed
// beside it.
QString Periodo(const MovimentoContabile &m, bool bDataPrecedente)
{
    return QStringLiteral("dal ") + Data(InizioPeriodo(m, bDataPrecedente)) + QStringLiteral(" al ") + Data(m.dData)
           + QStringLiteral(" (gg. ") + FormattaNumeroItaliano(m.intGiorni, 0) + QLatin1Char(')');
}

// A percentage of zero or below leaves the bare word, even when revaluation applies.
QString Rivalutazione(const MovimentoContabile &m, bool bRivalutazione)
{
    QString t = QStringLiteral("Rivalutazione");
    if (bRivalutazione && m.dblPercentualeRivalutazione > 0)
        t += QStringLiteral(" (") + FormattaNumeroItaliano(m.dblPercentualeRivalutazione, 4)
             + QStringLiteral("% per il periodo sotto indicato)");
    return t;
}

QString Istat(const MovimentoContabile &m, bool bRivalutazione)
{
    if (!bRivalutazione)
        return QStringLiteral("ISTAT: --");
    return QStringLiteral("ISTAT: ") + m.strMeseIndiceInizio + QLatin1Char('.') + m.strAnnoIndiceInizio + QStringLiteral(" = ")
           + NumeroGenerale(m.dblIndiceInizio) + QStringLiteral(" -- ") + m.strMeseIndiceFine + QLatin1Char('.')
           + m.strAnnoIndiceFine + QStringLiteral(" = ") + NumeroGenerale(m.dblIndiceFine) + QStringLiteral(" -- Coeff. = ")
           + NumeroGenerale(m.dblCoefficiente);
}

QString BaseInteressi(int intSuQualeCapitale, int intMetodo)
{
    switch (intSuQualeCapitale) {
    case 2:
        return QStringLiteral("annuo (su capitale residuo)");
    case 1:
        return intMetodo == 0 ? QStringLiteral("(su capitale integralmente rivalutato)")
                              : QStringLiteral("(su capitale rivalutato frazionato)");
    default:
        return QStringLiteral("(su capitale via via rivalutato)");
    }
}

QString Interessi(const MovimentoContabile &m, const QString &base)
{
    // The rate is the single-precision figure of the rate tables widened to a
    // double: written with the digits a single holds ("1,6", never
    // "1,60000002384186").
    QString tasso = QString::number(static_cast<double>(static_cast<float>(m.dblTasso)), 'g', 7);
    tasso.replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("-- Interessi al ") + tasso + QStringLiteral("% ") + base;
}

QString Nota(const MovimentoContabile &m)
{
    return m.strNota.isEmpty() ? QString() : QStringLiteral("N.B.: ") + m.strNota;
}

QString EtichettaTotale(bool bRivalutazione)
{
    return bRivalutazione ? QStringLiteral("Totale (residuo + rivalutazione + interessi)")
                          : QStringLiteral("Totale (residuo + interessi)");
}

// dblAccessori includes the interest, so it is taken out before rounding, or the sum would count
// it twice. Take capital 100.004, accessories 15.008 and interest 5.004: the parts become 100.00,
// 10.00 and 5.00, and the debt is printed as 115.00. Rounding the raw sum of 115.012 would give
// 115.01, which the printed parts do not add up to.
CifreMovimento Cifre(const MovimentoContabile &m)
{
    CifreMovimento c;
    c.capitale = EuroMostrato(m.dblCapitale);
    c.accessori = EuroMostrato(m.dblAccessori - m.dblInteressi);
    c.interessi = EuroMostrato(m.dblInteressi);
    c.sommaDovuta = c.capitale + c.accessori + c.interessi;
    c.rivalutazione = EuroMostrato(m.dblRivalutazione);
    c.interessiPeriodo = EuroMostrato(m.dblInteressiPeriodo);
    // Starts from the debt already summed from rounded parts, so sommaDovuta must be set before
    // this line.
    c.totale = c.sommaDovuta + c.rivalutazione + c.interessiPeriodo;
    c.capitaleResiduo = EuroMostrato(m.dblCapitaleResiduo);
    c.accessoriResidui = EuroMostrato(m.dblAccessoriResidui - m.dblInteressiResidui);
    c.interessiResidui = EuroMostrato(m.dblInteressiResidui);
    c.residuo = c.capitaleResiduo + c.accessoriResidui + c.interessiResidui;
    return c;
}

// The sign of the amount selects the text: positive is new capital, exactly zero an entry without
// amount, negative a payment. The imputation flag matters only for payments.
QString Movimento(const MovimentoContabile &m)
{
    if (m.dblImporto > 0)
        return QStringLiteral("-- Nuovo capitale maturato il ") + Data(m.dData);
    if (m.dblImporto == 0)
        return QStringLiteral("-- Movimento contabile (senza importo) del ") + Data(m.dData);
    return QStringLiteral("-- Pagamento eseguito il ") + Data(m.dData)
           + (m.bImputazioneACapitale ? QStringLiteral(" (imputato al capitale)") : QStringLiteral(" (imputato ex art. 1194 c.c.)"));
}

QString Causale(const MovimentoContabile &m) { return QStringLiteral("Causale movimento: ") + m.strCausale; }

// The month, year and value named are those of the end index, the same ones Istat prints as the
// end of its range.
QString IndiceNonAggiornato(const MovimentoContabile &m)
{
    if (m.bIndiceCorretto)
        return QString();
    return QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ") + m.strMeseIndiceFine
           + QLatin1Char(' ') + m.strAnnoIndiceFine + QStringLiteral(" = ") + NumeroGenerale(m.dblIndiceFine);
}

QString CapitaleAzzerato(const MovimentoContabile &m)
{
    return m.bCapitaleAzzerato ? QStringLiteral("ATTENZIONE! Il capitale si è azzerato. Si sospendono i conteggi.") : QString();
}

// The currency code decides how dblImporto is read: with "L" it is already in lire and the euro
// come from dividing, while any other code makes it euro. At the official 1936.27 lire per euro,
// 10,000 lire are shown as "10.000" and "5,16".
ImportoMovimento Importo(const MovimentoContabile &m)
{
    ImportoMovimento i;
    i.bInLire = m.strValuta == QLatin1String("L");
    if (i.bInLire) {
        i.lire = Lire(m.dblImporto);
        i.euro = Euro(m.dblImporto / Money::LirePerEuro);
        // Tested on the text just written, so the lire must be formatted first. An amount of 0.3
        // lire is shown as "0" and gets no currency mark.
        i.bSegnaValuta = !Zero(i.lire);
    } else {
        i.euro = Euro(m.dblImporto);
        i.lire = LireDiEuro(m.dblImporto);
        i.bSegnaValuta = !Zero(i.euro);
    }
    return i;
}

} // namespace TestiMovimenti
