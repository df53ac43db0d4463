#include "core/Arrotondamento.h"

#include <cmath>

namespace Arrotondamento {

namespace {

double potenzaDieci(int n)
{
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p *= 10.0;
    return p;
}

// Half to even of a double already scaled.
double rintMezzoPari(double x)
{
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5)
        return f + 1.0;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

} // namespace

double MezzoPari(double valore, int decimali)
{
    if (!std::isfinite(valore))
        return valore;
    const double p = potenzaDieci(decimali);
    return rintMezzoPari(valore * p) / p;
}

std::int64_t InteroMezzoPari(double valore)
{
    return static_cast<std::int64_t>(rintMezzoPari(valore));
}

QString ArrotondaTestoDecimale(const QString &testo, int decimali)
{
    QString t = testo.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    const int punto = t.indexOf(QLatin1Char('.'));
    QString intero = punto < 0 ? t : t.left(punto);
    QString frazione = punto < 0 ? QString() : t.mid(punto + 1);
    if (intero.isEmpty())
        intero = QStringLiteral("0");

    bool arrotondaSu = false;
    if (frazione.size() > decimali)
        arrotondaSu = frazione.at(decimali) >= QLatin1Char('5');
    frazione = frazione.left(decimali);
    while (frazione.size() < decimali)
        frazione.append(QLatin1Char('0'));

    QString cifre = intero + frazione;
    if (arrotondaSu) {
        int i = cifre.size() - 1;
        while (i >= 0) {
            if (cifre[i] == QLatin1Char('9')) {
                cifre[i] = QLatin1Char('0');
                --i;
            } else {
                cifre[i] = QChar(cifre[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            cifre.prepend(QLatin1Char('1'));
    }
    QString parteIntera = cifre.left(cifre.size() - decimali);
    const QString parteDecimale = cifre.right(decimali);
    while (parteIntera.size() > 1 && parteIntera.startsWith(QLatin1Char('0')))
        parteIntera.remove(0, 1);
    if (parteIntera.isEmpty())
        parteIntera = QStringLiteral("0");

    QString risultato = parteIntera;
    if (decimali > 0)
        risultato += QLatin1Char('.') + parteDecimale;
    bool zero = true;
    for (QChar c : risultato)
        if (c.isDigit() && c != QLatin1Char('0'))
            zero = false;
    if (negativo && !zero)
        risultato.prepend(QLatin1Char('-'));
    return risultato;
}

QString TestoDecimali(double valore, int decimali)
{
    if (!std::isfinite(valore))
        return QStringLiteral("0");
    // Locale-free: QString::number never follows the C locale.
    QString t = QString::number(valore, 'g', 15);
    if (t.contains(QLatin1Char('e')) || t.contains(QLatin1Char('E')))
        t = QString::number(t.toDouble(), 'f', 20);
    return ArrotondaTestoDecimale(t, decimali);
}

double MezzoLontanoDaZero(double valore, int decimali)
{
    if (!std::isfinite(valore))
        return valore;
    // Fast path, same result as the text: when the 15-digit text of the
    // value holds every digit up to the one that decides (|scaled| < 1e14)
    // and the scaled value is not within the text's precision of a half,
    // the decision is plain; k / 10^n is then the correctly rounded double of
    // the decimal k x 10^-n, as reading the text back gives.
    if (decimali >= 0 && decimali <= 15) {
        const double p = potenzaDieci(decimali);
        const double s = std::fabs(valore) * p;
        if (s < 1e14) {
            const double intero = std::floor(s);
            const double frazione = s - intero;
            if (std::fabs(frazione - 0.5) > s * 2e-14 + 1e-12) {
                const double k = frazione > 0.5 ? intero + 1.0 : intero;
                if (k == 0.0)
                    return 0.0;
                return std::copysign(k / p, valore);
            }
        }
    }
    return TestoDecimali(valore, decimali).toDouble();
}

} // namespace Arrotondamento
