#include "core/Money.h"
#include "core/NumeroDigitato.h"
#include "core/Arrotondamento.h"

#include <cmath>

namespace {

std::int64_t potenza(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Inserts "." every three digits of the whole part and "," before the decimals
// of a plain decimal text ("-1234567.89" -> "-1.234.567,89").
QString italianizza(const QString &piano, bool raggruppa)
{
    QString t = piano;
    QString segno;
    if (t.startsWith(QLatin1Char('-'))) {
        segno = QStringLiteral("-");
        t.remove(0, 1);
    }
    const int punto = t.indexOf(QLatin1Char('.'));
    QString intero = punto < 0 ? t : t.left(punto);
    const QString frazione = punto < 0 ? QString() : t.mid(punto + 1);
    if (raggruppa) {
        for (int i = intero.size() - 3; i > 0; i -= 3)
            intero.insert(i, QLatin1Char('.'));
    }
    QString r = segno + intero;
    if (!frazione.isEmpty())
        r += QLatin1Char(',') + frazione;
    return r;
}

} // namespace

Money Money::fromDouble(double valore)
{
    if (!std::isfinite(valore))
        return Money();
    return fromRaw(Arrotondamento::InteroMezzoPari(valore * static_cast<double>(Scala)));
}

std::optional<Money> Money::fromDecimalText(const QString &testo)
{
    QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const int punto = t.indexOf(QLatin1Char('.'));
    const QString intero = punto < 0 ? t : t.left(punto);
    QString frazione = punto < 0 ? QString() : t.mid(punto + 1);
    if (intero.isEmpty() && frazione.isEmpty())
        return std::nullopt;
    for (QChar c : intero + frazione)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    if (intero.size() > 14)
        return std::nullopt;

    std::int64_t parteIntera = intero.isEmpty() ? 0 : intero.toLongLong();
    // Four decimals kept; the rest decides the rounding, half to even.
    QString quattro = frazione.left(4);
    while (quattro.size() < 4)
        quattro.append(QLatin1Char('0'));
    std::int64_t raw = parteIntera * Scala + quattro.toLongLong();
    if (frazione.size() > 4) {
        const QString resto = frazione.mid(4);
        const QChar prima = resto.at(0);
        bool oltreMeta = prima > QLatin1Char('5');
        bool meta = prima == QLatin1Char('5');
        if (meta) {
            for (int i = 1; i < resto.size(); ++i)
                if (resto.at(i) != QLatin1Char('0')) {
                    oltreMeta = true;
                    meta = false;
                    break;
                }
        }
        if (oltreMeta || (meta && (raw % 2) != 0))
            raw += 1;
    }
    return fromRaw(negativo ? -raw : raw);
}

std::optional<Money> Money::fromItalian(const QString &testo)
{
    // The rule of every number field: "." only between thousands.
    return NumeroDigitato(testo).valore();
}

Money Money::roundedHalfEven(int decimali) const
{
    if (decimali >= 4)
        return *this;
    const std::int64_t passo = potenza(4 - decimali);
    std::int64_t q = m_raw / passo;
    std::int64_t r = m_raw % passo;
    const std::int64_t meta = passo / 2;
    const std::int64_t ar = r < 0 ? -r : r;
    if (ar > meta || (ar == meta && (q % 2) != 0))
        q += (m_raw < 0 ? -1 : 1);
    return fromRaw(q * passo);
}

Money Money::roundedHalfAwayFromZero(int decimali) const
{
    if (decimali >= 4)
        return *this;
    const std::int64_t passo = potenza(4 - decimali);
    std::int64_t q = m_raw / passo;
    std::int64_t r = m_raw % passo;
    const std::int64_t ar = r < 0 ? -r : r;
    if (ar * 2 >= passo)
        q += (m_raw < 0 ? -1 : 1);
    return fromRaw(q * passo);
}

QString Money::toDecimalText() const
{
    const std::int64_t a = m_raw < 0 ? -m_raw : m_raw;
    QString frazione = QString::number(a % Scala).rightJustified(4, QLatin1Char('0'));
    QString r = QString::number(a / Scala) + QLatin1Char('.') + frazione;
    if (m_raw < 0)
        r.prepend(QLatin1Char('-'));
    return r;
}

QString Money::formatItalian(int decimali) const
{
    return italianizza(Arrotondamento::ArrotondaTestoDecimale(toDecimalText(), decimali), true);
}

Money EuroInLire(Money euro)
{
    // Exact: ten-thousandths of a euro times 193627 are millionths of a lira.
    // A true tie (150,00 euro is 290.440,5 lire) goes to the even lira, as the
    // double product does too; they differ on a near-tie, which the double
    // rounds onto the half (6.318.654.595,63 euro is 12.234.621.333.880,5001
    // lire, up to ...881, where the double goes down to the even ...880).
    const __int128 prodotto = static_cast<__int128>(euro.raw()) * 193627;
    const __int128 assoluto = prodotto < 0 ? -prodotto : prodotto;
    __int128 lire = assoluto / 1000000;
    const __int128 resto = assoluto % 1000000;
    if (resto > 500000 || (resto == 500000 && lire % 2 != 0))
        ++lire;
    return Money::fromInteger(static_cast<std::int64_t>(prodotto < 0 ? -lire : lire));
}

Money EuroMostrato(double euro)
{
    return Money::fromItalian(FormattaNumeroItaliano(euro, 2)).value_or(Money::fromDouble(euro).roundedHalfAwayFromZero(2));
}

Money EuroMostrato(Money euro)
{
    return euro.roundedHalfAwayFromZero(2);
}

Money EuroInLireDelMostrato(double euro)
{
    return EuroInLire(EuroMostrato(euro));
}

Money EuroInLireDelMostrato(Money euro)
{
    return EuroInLire(EuroMostrato(euro));
}

Money LireInEuro(Money lire)
{
    return Money::fromDouble(lire.toDouble() / Money::LirePerEuro);
}

QString FormattaNumeroItaliano(double valore, int decimali, bool raggruppa)
{
    return italianizza(Arrotondamento::TestoDecimali(valore, decimali), raggruppa);
}
