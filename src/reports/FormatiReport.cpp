/*
 * Writes lire amounts without decimals and reads displayed amounts back, dropping a leading lira
 * mark before the number is parsed.
 */
#include "reports/FormatiReport.h"

#include "core/Valori.h"

QString TestoLireReport(Money lire)
{
    return QStringLiteral("L. ") + lire.formatItalian(0);
}

Money ImportoDaTestoMostrato(const QString &testo)
{
    QString t = testo.trimmed();
    if (t.startsWith(QStringLiteral("L ")) || t.startsWith(QStringLiteral("L.")))
        t.remove(0, 2);
    return ValoreCurrency(t.trimmed());
}
