#include "reports/FormatiReport.h"

#include "core/Valori.h"

#include <cmath>

QString TestoEuroReport(const QString &strSimboloEuro, Money euro)
{
    return strSimboloEuro + QStringLiteral(". ") + euro.formatItalian(2);
}

QString TestoLireReport(Money lire)
{
    return QStringLiteral("L. ") + lire.formatItalian(0);
}

QString TestoEuroMovimento(double euro)
{
    return FormattaNumeroItaliano(euro, 2);
}

QString TestoLireMovimento(double euro)
{
    return EuroInLireEsatto(Money::fromDouble(euro)).formatItalian(0);
}

QString NumeroSemplice(Money valore)
{
    QString t = valore.toDecimalText();   // "-1234.5600"
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString NumeroSemplice(double valore)
{
    if (!std::isfinite(valore))
        return QStringLiteral("0");
    QString t = QString::number(valore, 'g', 15);
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        t = QString::number(valore, 'f', 15);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

Money ImportoDaTestoMostrato(const QString &testo)
{
    QString t = testo.trimmed();
    if (t.startsWith(QStringLiteral("L ")) || t.startsWith(QStringLiteral("L.")))
        t.remove(0, 2);
    return ValoreCurrency(t.trimmed());
}
