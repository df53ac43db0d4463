#pragma once
// The money type: a signed 64-bit fixed-point amount with four decimals
// (ten-thousandths), exact in sums and in the archive, as the currency type of
// the original. Amounts are never carried in a double; a double appears only
// where a rule multiplies or divides in double precision, and comes back
// through fromDouble (half to even at the fourth decimal).

#include <QString>
#include <QMetaType>
#include <compare>
#include <cstdint>
#include <optional>

class Money
{
public:
    static constexpr std::int64_t Scala = 10000;
    // 1 euro = 1936.27 lire, the one conversion rate of the program.
    static constexpr double LirePerEuro = 1936.27;

    constexpr Money() = default;

    static constexpr Money fromRaw(std::int64_t decimillesimi) { Money m; m.m_raw = decimillesimi; return m; }
    static constexpr Money fromInteger(std::int64_t unita) { return fromRaw(unita * Scala); }
    // Half to even at the fourth decimal of value * 10000 (the conversion of a
    // double to currency).
    static Money fromDouble(double valore);
    // Exact decimal text with "." as separator ("-1234.5678"); more than four
    // decimals round half to even. Empty optional when not a number.
    static std::optional<Money> fromDecimalText(const QString &testo);
    // Text under the fixed Italian rules of NumeroDigitato: "1.234,56",
    // "-0,5", "1234,5", "1 200"; "1.5" and "1234.5" are no numbers.
    // Empty optional when not a number.
    static std::optional<Money> fromItalian(const QString &testo);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / static_cast<double>(Scala); }
    constexpr bool isZero() const { return m_raw == 0; }

    // Rounded to n decimals (0..4), half to even or half away from zero.
    Money roundedHalfEven(int decimali) const;
    Money roundedHalfAwayFromZero(int decimali) const;

    // Product with a double, computed in double precision and brought back
    // to four decimals half to even, as currency * double assigned to currency.
    Money timesDouble(double fattore) const { return fromDouble(toDouble() * fattore); }

    // "#,##0.00" (decimali = 2) or "#,##0" (decimali = 0): "." thousands, ","
    // decimals, rounded half away from zero as the format function does.
    QString formatItalian(int decimali = 2) const;
    // Plain decimal text with "." and four decimals: "1234.5600".
    QString toDecimalText() const;

    constexpr Money operator-() const { return fromRaw(-m_raw); }
    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Money operator*(std::int64_t n) const { return fromRaw(m_raw * n); }
    Money &operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money &operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Money)

// euro -> whole lire: the euro amount times 1936.27, rounded half to even to
// a whole number, computed exactly. The lire twins of the windows, the result
// panel, the movement detail, the reports, the tables and the converter all
// go through it, so that one euro figure has one lire figure.
Money EuroInLire(Money euro);
// A euro figure as "#,##0.00" shows it: to the cent, half away from zero.
// Printed totals add these, so that a total is the sum of its lines.
Money EuroMostrato(double euro);
Money EuroMostrato(Money euro);
// The lire of a euro figure as it is shown ("#,##0.00", to the cent).
Money EuroInLireDelMostrato(double euro);
Money EuroInLireDelMostrato(Money euro);
// lire -> euro: the lire amount as double divided by 1936.27, brought to four
// decimals half to even; no other rounding.
Money LireInEuro(Money lire);

// Italian number formatting for doubles (percentages, coefficients, points):
// n decimals half away from zero, "." thousands when raggruppa, "," decimals.
QString FormattaNumeroItaliano(double valore, int decimali, bool raggruppa = true);
