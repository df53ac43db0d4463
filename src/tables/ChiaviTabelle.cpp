/*
 * Converts between the names of reference tables as shown and the keys they are stored under, and
 * builds prefixed table names from those keys. ChiaveDaNome replaces the characters and then
 * passes through ChiaveCanonica, as does NomeTabellaPunti, so both spellings of the Rome 2007 key
 * end up as one. The functions work on copies and share only the two constant spellings.
 */
#include "tables/ChiaviTabelle.h"

#include <QStringList>

namespace {
const QString RomaUfficialeVariante = QStringLiteral("Tribunale_Roma_2007_(_ufficiale_)");
const QString RomaUfficiale = QStringLiteral("Tribunale_Roma_2007_(ufficiale)");
} // namespace

QString ChiaveCanonica(const QString &chiave)
{
    // The archive compares keys ignoring case, so the variant does too.
    if (chiave.compare(RomaUfficialeVariante, Qt::CaseInsensitive) == 0)
        return RomaUfficiale;
    return chiave;
}

QString ChiaveDaNome(const QString &nome)
{
    QString chiave = nome;
    chiave.replace(QLatin1Char(' '), QLatin1Char('_'));
    chiave.replace(QLatin1Char('.'), QLatin1Char('*'));
    // Must come after the replacements: a shown "( ufficiale )" matches the variant only once its
    // blanks are "_".
    return ChiaveCanonica(chiave);
}

QString NomeDaChiave(const QString &chiave)
{
    QString nome = chiave;
    nome.replace(QLatin1Char('*'), QLatin1Char('.'));
    nome.replace(QLatin1Char('_'), QLatin1Char(' '));
    return nome;
}

std::optional<int> AnnoDaChiave(const QString &chiave)
{
    const QStringList parti = chiave.split(QLatin1Char('_'));
    for (const QString &parte : parti) {
        // At most nine digits fit an int, so toInt below cannot overflow; longer parts are passed
        // over.
        if (parte.isEmpty() || parte.size() > 9)
            continue;
        bool soloCifre = true;
        for (QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                soloCifre = false;
        if (soloCifre)
            return parte.toInt();
    }
    return std::nullopt;
}

QString NomeTabellaPunti(const QString &tabellaUtilizzata, const QString &variante)
{
    return QStringLiteral("DB_") + ChiaveCanonica(tabellaUtilizzata) + variante;
}

QString NomeTabellaSopravvivenza(const QString &nomeMostrato)
{
    return QStringLiteral("DP_") + ChiaveDaNome(nomeMostrato);
}

bool TabellaMacroProvvisoria(const QString &nomeOChiave)
{
    // The decree is looked for in both spellings because the argument may be a shown name or a
    // key.
    return nomeOChiave.contains(QLatin1String("MACROpermanente"))
           && !nomeOChiave.contains(QLatin1String("D.P.R.")) && !nomeOChiave.contains(QLatin1String("D*P*R*"));
}
