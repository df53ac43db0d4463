#include "reports/FormatiReport.h"

#include "core/Valori.h"


QString TestoEuroReport(const QString &strSimboloEuro, Money euro)
{
    return strSimboloEuro + QStringLiteral(". ") + euro.formatItalian(2);
}

QString TestoLireReport(Money lire)
{
    return QStringLiteral("L. ") + lire.formatItalian(0);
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

Money ImportoDaTestoMostrato(const QString &testo)
{
    QString t = testo.trimmed();
    if (t.startsWith(QStringLiteral("L ")) || t.startsWith(QStringLiteral("L.")))
        t.remove(0, 2);
    return ValoreCurrency(t.trimmed());
}
