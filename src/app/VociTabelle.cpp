/*
 * Converts underscore-separated keys and table names into readable captions, and turns a chosen
 * caption back into a table name. The two directions work as pairs, so a change to one caption's
 * format must be matched in the function that reads it back. No state is kept between calls.
 */
#include "app/VociTabelle.h"

namespace VociTabelle {

namespace {
// Counts parts from 1, so n must be at least 1; a part past the end gives an empty string.
QString parte(const QString &testo, int n)
{
    const QStringList p = testo.split(QLatin1Char('_'));
    return n <= p.size() ? p.at(n - 1) : QString();
}
} // namespace

QString DidascaliaMacro(const QString &tribunale)
{
    // A key with fewer than three parts has no year: the whole key is shown.
    if (tribunale.split(QLatin1Char('_')).size() < 3)
        return tribunale;
    return QStringLiteral("Anno ") + parte(tribunale, 3);
}

QString DidascaliaMicro(const QString &tribunale)
{
    // "Micropermanente_L*_57/2001" splits into exactly three parts; a fourth part carries the date
    // in parentheses.
    const QStringList p = tribunale.split(QLatin1Char('_'));
    if (p.size() == 3)
        return QStringLiteral("Decorrenza 04-04-2001");
    if (p.size() < 4)
        return tribunale;
    QString d = p.at(3);
    d.remove(QLatin1Char('('));
    d.remove(QLatin1Char(')'));
    return QStringLiteral("Decorrenza ") + d;
}

QString DidascaliaTIN(const QString &tribunale)
{
    QString t = tribunale.mid(7);
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t;
}

QString DidascaliaSopravvivenza(const QString &nomeTabella)
{
    QString t = nomeTabella.mid(3);
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    t.replace(QLatin1Char('*'), QLatin1Char('.'));
    return t;
}

QStringList DidascalieTIN(const QStringList &tribunali)
{
    QStringList voci;
    for (const QString &t : tribunali) {
        // Duplicates are judged on the caption, so keys differing only in their first seven
        // characters give one item.
        const QString d = DidascaliaTIN(t);
        if (!voci.contains(d))
            voci << d;
    }
    return voci;
}

QStringList TabelleSopravvivenza(const QStringList &tabelle)
{
    QStringList r;
    for (const QString &t : tabelle)
        if (t.startsWith(QStringLiteral("DP_"), Qt::CaseSensitive))
            r << t;
    r.sort(Qt::CaseInsensitive);
    return r;
}

QString TabellaMacro(bool maschi, const QString &didascalia)
{
    // The year is taken as the last four characters: "Anno 2005" gives "2005".
    return (maschi ? QStringLiteral("MACROpermanente_Maschi_") : QStringLiteral("MACROpermanente_Femmine_"))
        + didascalia.right(4) + QStringLiteral("_-_Test_non_ufficiale");
}

QString TabellaMicro(int indice, const QString &didascalia)
{
    // Index 0 ignores the caption, since the base table's name has no date part.
    if (indice == 0)
        return QStringLiteral("Micropermanente_L*_57/2001");
    QString d = didascalia;
    d.remove(QStringLiteral("Decorrenza "));
    return QStringLiteral("Micropermanente_L*_57/2001_(") + d + QLatin1Char(')');
}

QString NomeTribunaleTIN(const QString &didascalia)
{
    return QStringLiteral("T.I.N. ") + didascalia;
}

QString TabellaTIN(const QString &didascalia)
{
    QString d = didascalia;
    d.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("DB_T*I*N*_") + d;
}

QString TabellaSopravvivenza(const QString &didascalia)
{
    // Reverses DidascaliaSopravvivenza: "DP_A*B_C" is shown as "A.B C" and comes back unchanged,
    // but a name already holding a space or dot would not.
    QString d = QStringLiteral("DP_") + didascalia;
    d.replace(QLatin1Char(' '), QLatin1Char('_'));
    d.replace(QLatin1Char('.'), QLatin1Char('*'));
    return d;
}

} // namespace VociTabelle
