#include "core/NumeroInLettere.h"
#include "core/Errori.h"

#include <array>

namespace {

using Tabella = std::array<const char16_t *, 44>;

// Entries 38 to 42 of the Italian table end with a blank, so that a blank
// follows "mila", "milioni", "miliardi" and their singulars.
constexpr Tabella Italiano = {
    u"zero", u"uno", u"due", u"tre", u"quattro", u"cinque", u"sei", u"sette", u"otto", u"nove", u"dieci",
    u"undici", u"dodici", u"tredici", u"quattordici", u"quindici", u"sedici", u"diciassette", u"diciotto",
    u"diciannove", u"venti", u"trenta", u"quaranta", u"cinquanta", u"sessanta", u"settanta", u"ottanta",
    u"novanta", u"cento", u"duecento", u"trecento", u"quattrocento", u"cinquecento", u"seicento", u"settecento",
    u"ottocento", u"novecento", u"mille", u"mila ", u"unmilione ", u"milioni ", u"unmiliardo ", u"miliardi ",
    u"** Valore non calcolabile **"};
constexpr Tabella Inglese = {
    u"zero", u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine", u"ten",
    u"eleven", u"twelve", u"thirteen", u"fourteen", u"fifteen", u"sixteen", u"seventeen", u"eighteen",
    u"nineteen", u"twenty", u"thirty", u"forty", u"fifty", u"sixty", u"seventy", u"eighty", u"ninety",
    u"onehundred", u"twohundred", u"threehundred", u"fourhundred", u"fivehundred", u"sixhundred",
    u"sevenhundred", u"eighthundred", u"ninehundred", u"onethousand", u"thousand", u"onemillion", u"millions",
    u"onebillion", u"billions", u"** Value not calculable **"};
constexpr Tabella Francese = {
    u"zero", u"un", u"deux", u"trois", u"quatre", u"cinq", u"six", u"sept", u"huit", u"neuf", u"dix",
    u"onze", u"douze", u"treize", u"quatorze", u"quinze", u"seize", u"dixsept", u"dixhuit", u"dixneuf",
    u"vingt", u"trente", u"quarante", u"cinquante", u"soixante", u"soixantedix", u"quatrevingts",
    u"quatrevingtdix", u"cent", u"deuxcents", u"troiscents", u"quatrecents", u"cinqcents", u"sixcents",
    u"septcents", u"huitcents", u"neufcents", u"mille", u"mille", u"unmillion", u"million", u"unmilliard",
    u"milliard", u"** Valeur pas calculable **"};
constexpr Tabella Tedesco = {
    u"null", u"ein", u"zwei", u"drei", u"vier", u"fünf", u"sechs", u"sieben", u"acht", u"neun", u"zehn",
    u"elf", u"zwölf", u"dreizehn", u"vierzehn", u"fünfzehn", u"sechzehn", u"siebzehn", u"achtzehn",
    u"neunzehn", u"zwanzig", u"dreißig", u"vierzig", u"fünfzig", u"sechzig", u"siebzig", u"achtzig",
    u"neunzig", u"hundert", u"zweihundert", u"dreihundert", u"vierhundert", u"fünfhundert", u"sechshundert",
    u"siebenhundert", u"achthundert", u"neunhundert", u"tausend", u"tausend", u"einemillion", u"millionen",
    u"einemilliarde", u"milliarden", u"** Unberechenbarer Wert **"};

QString voce(const Tabella &t, int i) { return QString::fromUtf16(t[static_cast<size_t>(i)]); }

QString testoDi(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::UChar: case QMetaType::SChar: case QMetaType::Char:
        return QString::number(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return QString::number(v.toDouble(), 'f', 0);
    default:
        return v.toString();
    }
}

QString inLettere(QString testo, int lingua, bool parteDecimale)
{
    const Tabella &t = lingua == 1 ? Italiano : lingua == 2 ? Inglese : lingua == 3 ? Francese : Tedesco;
    testo.remove(QLatin1Char('.'));
    testo = testo.trimmed();
    bool soloCifre = !testo.isEmpty();
    for (QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            soloCifre = false;
    if (!soloCifre || testo.size() > 12)
        return voce(t, 43);
    const qint64 valore = testo.toLongLong();
    if (valore == 0)
        return voce(t, 0);
    if (parteDecimale) {
        int zeri = 0;
        while (zeri < testo.size() && testo.at(zeri) == QLatin1Char('0'))
            ++zeri;
        // The spoken zeros are Italian whatever the language.
        if (zeri == 2)
            return QStringLiteral("zero zero ") + inLettere(QString::number(valore), 1, false);
        if (zeri == 1)
            return QStringLiteral("zero ") + inLettere(QString::number(valore), 1, false);
    }
    const QString dodici = QString::number(valore).rightJustified(12, QLatin1Char('0'));
    const qsizetype lunghezzaUno = voce(t, 1).size();
    QString r;
    for (int g = 1; g <= 4; ++g) {
        const QString gruppo = dodici.mid((g - 1) * 3, 3);
        const int h = gruppo.at(0).digitValue(), d = gruppo.at(1).digitValue(), u = gruppo.at(2).digitValue();
        if (h >= 1)
            r += voce(t, 27 + h);
        if (d == 1) {
            r += voce(t, 10 + u);
        } else if (d >= 2 && lingua == 4 && u != 0) {
            r += voce(t, u) + QStringLiteral("und") + voce(t, 18 + d);
        } else if (d >= 2) {
            r += voce(t, 18 + d);
            if (lingua == 1 && (u == 1 || u == 8))
                r.chop(1);
            if (u >= 1)
                r += voce(t, u);
        } else if (d == 0 && u >= 1) {
            r += voce(t, u);
        }
        if (g <= 3) {
            if (gruppo == QLatin1String("001")) {
                r.chop(lunghezzaUno);
                r += voce(t, 43 - 2 * g);
            } else if (gruppo != QLatin1String("000")) {
                r += voce(t, 44 - 2 * g);
            }
        }
    }
    if (lingua == 4 && r.endsWith(voce(t, 1)))
        r += QLatin1Char('s');
    return r;
}

} // namespace

QString NumeroInLettere(const QVariant &valore, int lingua, bool parteDecimale)
{
    if (lingua < 1 || lingua > 4)
        throw ErroreProgramma(9, QStringLiteral("Indice non compreso nell'intervallo"));
    return inLettere(testoDi(valore), lingua, parteDecimale);
}

QString InteroInLettere(qint64 valore)
{
    const QString parole = NumeroInLettere(QVariant(valore < 0 ? -valore : valore), 1);
    return valore < 0 ? QStringLiteral("meno ") + parole : parole;
}

QString ImportoInLettere(Money importo)
{
    const std::int64_t centesimi = importo.roundedHalfAwayFromZero(2).raw() / (Money::Scala / 100);
    const std::int64_t assoluti = centesimi < 0 ? -centesimi : centesimi;
    // The whole part's words end with the blank that follows "mila" and
    // "milioni": one blank before "virgola".
    const QString parole = NumeroInLettere(QVariant(qint64(assoluti / 100)), 1).trimmed() + QStringLiteral(" virgola ")
                           + NumeroInLettere(QStringLiteral("%1").arg(assoluti % 100, 2, 10, QLatin1Char('0')), 1, true);
    return centesimi < 0 ? QStringLiteral("meno ") + parole : parole;
}
