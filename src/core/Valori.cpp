/*
 * Turns variants of mixed kinds into Money, double, float and 16-bit values, and adds small
 * helpers for texts and key codes. genere sorts a variant into a kind; a text then goes through
 * leggiNumero, which fills a NumeroLetto with its digits, and comeDouble or moneyDaTesto computes
 * the value from those. A text without an exponent becomes Money in integer arithmetic; one with
 * an exponent passes through a double. Minimo and Massimo rest on confronta, which uses the same
 * kinds and the same parser.
 */
#include "core/Valori.h"
#include "core/Arrotondamento.h"
#include "core/Errori.h"
#include "core/NumeroDigitato.h"

#include <QRegularExpression>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// One Italian number text taken apart: sign, whole digits (thousands dots
// dropped, as the regional conversion does), decimals and exponent.
struct NumeroLetto
{
    bool negativo = false;
    // Not initialised and not zero-terminated: only the first nCifre characters mean anything, and
    // the same holds for decimali and nDecimali.
    char cifre[64];
    int nCifre = 0;       // whole part, leading zeros dropped
    char decimali[64];
    int nDecimali = 0;
    int esponente = 0;
    bool conEsponente = false;
    // Set when a whole part has more than 64 significant digits. The stored digits then no longer
    // give the magnitude, so both conversions raise the overflow error.
    bool troppeCifre = false;
};

bool spazio(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The one rule of every Italian number (NumeroDigitato): a "." only between
// thousands, spaces ignored wherever they stand ("1 200" is 1.200); a power
// of ten is read after a number of that form.
bool formaItaliana(QString &testo)
{
    // Compiled once: every field read passes here.
    static const QRegularExpression spazi(QStringLiteral("[\\s\\x{00A0}\\x{202F}]"));
    // The caller's text is changed in place, so leggiNumero goes on with the text already free of
    // spaces.
    testo.remove(spazi);
    QString mantissa = testo;
    if (mantissa.startsWith(QLatin1Char('+'))) {
        mantissa.remove(0, 1);
        // The plus is taken off before the form check, so a second sign behind it must be refused
        // here: "+-5" is no number.
        if (mantissa.startsWith(QLatin1Char('-')))
            return false;
    }
    // Only the part before the "e" is checked for form; the exponent's own digits are checked
    // later, in leggiNumero.
    const qsizetype e = mantissa.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0)
        mantissa.truncate(e);
    return NumeroDigitato(mantissa).numero();
}

// Returns true only when the whole text was consumed as one number. On false, n may be partly
// filled and must not be used.
bool leggiNumero(const QString &originale, NumeroLetto &n)
{
    QString testo = originale;
    if (!formaItaliana(testo))
        return false;
    const QChar *p = testo.constData();
    const QChar *fine = p + testo.size();
    while (p < fine && spazio(*p))
        ++p;
    while (fine > p && spazio(fine[-1]))
        --fine;
    // The euro sign may lead or follow, as in the amount fields.
    if (p < fine && p->unicode() == 0x20AC) {
        ++p;
        while (p < fine && spazio(*p))
            ++p;
    } else if (fine > p && fine[-1].unicode() == 0x20AC) {
        --fine;
        while (fine > p && spazio(fine[-1]))
            --fine;
    }
    if (p < fine && (*p == QLatin1Char('-') || *p == QLatin1Char('+'))) {
        n.negativo = *p == QLatin1Char('-');
        ++p;
    }
    // Needed because leading zeros are not stored: "0" leaves nCifre at 0 and is still a number,
    // while a lone sign is not.
    bool qualcheCifra = false;
    for (; p < fine; ++p) {
        const char16_t c = p->unicode();
        if (c >= u'0' && c <= u'9') {
            qualcheCifra = true;
            // Skipping leading zeros makes nCifre the order of magnitude, on which the overflow
            // tests of comeDouble and moneyDaTesto rely.
            if (n.nCifre == 0 && c == u'0')
                continue;
            if (n.nCifre >= static_cast<int>(sizeof n.cifre)) {
                n.troppeCifre = true;
                continue;
            }
            n.cifre[n.nCifre++] = static_cast<char>(c);
        } else if (c == u'.') {
            // Dots can be dropped unchecked here because formaItaliana has already judged where
            // they stand.
            continue;
        } else {
            break;
        }
    }
    if (p < fine && *p == QLatin1Char(',')) {
        ++p;
        for (; p < fine; ++p) {
            const char16_t c = p->unicode();
            if (c < u'0' || c > u'9')
                break;
            qualcheCifra = true;
            // Decimals past the 64th are still checked as digits but not kept, so they have no
            // effect on the value.
            if (n.nDecimali < static_cast<int>(sizeof n.decimali))
                n.decimali[n.nDecimali++] = static_cast<char>(c);
        }
    }
    if (!qualcheCifra)
        return false;
    if (p < fine && (*p == QLatin1Char('e') || *p == QLatin1Char('E'))) {
        ++p;
        bool neg = false;
        if (p < fine && (*p == QLatin1Char('-') || *p == QLatin1Char('+'))) {
            neg = *p == QLatin1Char('-');
            ++p;
        }
        // An "e" must be followed by at least one digit: "1e" and "1e-" are no numbers.
        if (p == fine)
            return false;
        int e = 0;
        for (; p < fine; ++p) {
            const char16_t c = p->unicode();
            if (c < u'0' || c > u'9')
                return false;
            // The exponent stops growing at six digits, so a long one cannot overflow the int.
            // "1e99999999" is read as 999999, still far outside the range of a double.
            if (e < 100000)
                e = e * 10 + (c - u'0');
        }
        n.esponente = neg ? -e : e;
        n.conEsponente = true;
    }
    return p == fine;
}

double comeDouble(const NumeroLetto &n)
{
    // The longest content is 138 characters: a sign, 64 digits, the point, 64 decimals, the "e"
    // and a signed six-digit exponent.
    char buf[200];
    int k = 0;
    if (n.negativo)
        buf[k++] = '-';
    // The whole part of "0,5" was stored as no digits, so its zero is put back and the buffer
    // reads "0.5".
    if (n.nCifre == 0)
        buf[k++] = '0';
    for (int i = 0; i < n.nCifre; ++i)
        buf[k++] = n.cifre[i];
    if (n.nDecimali > 0) {
        buf[k++] = '.';
        for (int i = 0; i < n.nDecimali; ++i)
            buf[k++] = n.decimali[i];
    }
    if (n.troppeCifre)
        throw ErroreOverflow();
    if (n.conEsponente) {
        buf[k++] = 'e';
        const auto r = std::to_chars(buf + k, buf + sizeof buf, n.esponente);
        k = static_cast<int>(r.ptr - buf);
    }
    double v = 0;
    const auto esito = std::from_chars(buf, buf + k, v);
    // from_chars reports the same error for both ends of the range and leaves v untouched, so the
    // size is judged from the digits: "1e400" gives 1 + 400 = 401, an overflow, and "1e-400" gives
    // 1 - 400 = -399, a zero that keeps its sign.
    if (esito.ec == std::errc::result_out_of_range) {
        // Too large is an overflow; too small is zero.
        if (n.nCifre + n.esponente > 0)
            throw ErroreOverflow();
        return n.negativo ? -0.0 : 0.0;
    }
    if (!std::isfinite(v))
        throw ErroreOverflow();
    return v;
}

constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();

Money moneyDaDouble(double v)
{
    // Tested before the conversion, on the scaled value that has to fit 64 bits. The bound lies
    // slightly below the 64-bit maximum, so the very top of the range is reachable from a text
    // without exponent but not from a double.
    if (!std::isfinite(v) || std::fabs(v * static_cast<double>(Money::Scala)) >= 9.2233720368547e18)
        throw ErroreOverflow();
    return Money::fromDouble(v);
}

// Exact for texts without an exponent: four decimals kept, the rest rounds
// half to even, as the conversion of a text to currency does.
Money moneyDaTesto(const NumeroLetto &n)
{
    if (n.conEsponente)
        return moneyDaDouble(comeDouble(n));
    // Sixteen whole digits with four decimals are at least 10^19, beyond 64 bits. Stopping here
    // also keeps the sum below well inside 128 bits.
    if (n.nCifre > 15 || n.troppeCifre)
        throw ErroreOverflow();
    __int128 raw = 0;
    for (int i = 0; i < n.nCifre; ++i)
        raw = raw * 10 + (n.cifre[i] - '0');
    // Missing decimals count as zeros: "12,5" goes from 12 to 125 and then to 125000.
    for (int i = 0; i < 4; ++i)
        raw = raw * 10 + (i < n.nDecimali ? n.decimali[i] - '0' : 0);
    // The fifth decimal decides, and the later ones matter only when it is a 5. "0,00005" stays at
    // raw 0 (even), "0,00015" goes from 1 to 2 (odd), and "0,000051" is past the half and goes
    // from 0 to 1. The sign is applied afterwards, so negative amounts round the same way.
    if (n.nDecimali > 4) {
        const char prima = n.decimali[4];
        bool oltre = prima > '5';
        bool meta = prima == '5';
        if (meta)
            for (int i = 5; i < n.nDecimali; ++i)
                if (n.decimali[i] != '0') {
                    oltre = true;
                    break;
                }
        if (oltre || (meta && (raw % 2) != 0))
            raw += 1;
    }
    // Checked after rounding, since rounding up may pass the limit. As raw is still a magnitude
    // here, negating it below cannot overflow.
    if (raw > MaxRaw)
        throw ErroreOverflow();
    const auto r = static_cast<std::int64_t>(raw);
    return Money::fromRaw(n.negativo ? -r : r);
}

enum class Genere { Vuoto, Numero, Denaro, Testo, Altro };

Genere genere(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Genere::Vuoto;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
    case QMetaType::ULong:
        return Genere::Numero;
    case QMetaType::QString: case QMetaType::QByteArray: case QMetaType::QChar:
        return Genere::Testo;
    default:
        break;
    }
    // Money is a registered type without a constant id, so it cannot be a case of the switch
    // above.
    if (v.metaType() == QMetaType::fromType<Money>())
        return Genere::Denaro;
    return Genere::Altro;
}

// Meaningful only for a variant that genere() called a number: it tells the two floating kinds
// from the rest.
bool intero(const QVariant &v)
{
    const int t = v.typeId();
    return t != QMetaType::Double && t != QMetaType::Float;
}

// Text of a variant that genere() called a text.
QString testo(const QVariant &v) { return v.toString(); }

// The double value of a numeric text; the type-mismatch error when it is not one.
double doubleDaTesto(const QString &t)
{
    NumeroLetto n;
    if (!leggiNumero(t, n))
        throw ErroreTipoNonCorrispondente();
    return comeDouble(n);
}

double doubleDi(const QVariant &v)
{
    switch (genere(v)) {
    case Genere::Numero:
        // Unsigned 64-bit values are read on their own because the upper half of their range does
        // not fit a signed one.
        if (intero(v))
            return v.typeId() == QMetaType::ULongLong ? static_cast<double>(v.toULongLong())
                                                       : static_cast<double>(v.toLongLong());
        return v.toDouble();
    case Genere::Denaro:
        return v.value<Money>().toDouble();
    case Genere::Testo: {
        const QString t = testo(v);
        // Only a text of length zero counts as 0; one made of blanks goes to the parser, has no
        // digit and raises the type-mismatch error.
        return t.isEmpty() ? 0.0 : doubleDaTesto(t);
    }
    default:
        return 0.0;
    }
}

} // namespace

std::optional<double> LeggiDoubleItaliano(const QString &t)
{
    NumeroLetto n;
    if (!leggiNumero(t, n))
        return std::nullopt;
    try {
        return comeDouble(n);
    } catch (const ErroreOverflow &) {
        // A number too large for a double also comes back empty, so callers cannot tell "1e400"
        // from a text that is no number; ValoreDouble raises the overflow error instead.
        return std::nullopt;
    }
}

Money ValoreCurrency(const QVariant &v)
{
    switch (genere(v)) {
    case Genere::Numero:
        if (intero(v)) {
            const double d = v.typeId() == QMetaType::ULongLong ? static_cast<double>(v.toULongLong())
                                                                 : static_cast<double>(v.toLongLong());
            // The limit is the largest count of whole units that still fits 64 bits with four
            // decimals, and it is tested before the integer is scaled.
            if (std::fabs(d) > 922337203685477.0)
                throw ErroreOverflow();
            return Money::fromInteger(v.toLongLong());
        }
        return moneyDaDouble(v.toDouble());
    case Genere::Denaro:
        return v.value<Money>();
    case Genere::Testo: {
        NumeroLetto n;
        // A text that is no number, the empty one included, gives zero; one that is a number but
        // too large still raises the overflow error from moneyDaTesto.
        if (!leggiNumero(testo(v), n))
            return Money();
        return moneyDaTesto(n);
    }
    default:
        return Money();
    }
}

double ValoreDouble(const QVariant &v) { return doubleDi(v); }

float ValoreSingle(const QVariant &v)
{
    const double d = doubleDi(v);
    // The range is tested on the double, because casting a value beyond the float range is
    // undefined.
    if (std::fabs(d) > static_cast<double>(FLT_MAX))
        throw ErroreOverflow();
    return static_cast<float>(d);
}

qint16 ValoreInteger(const QVariant &v)
{
    double d = 0;
    if (genere(v) == Genere::Denaro) {
        // An amount is rounded as Money, without passing through a double first, so the division
        // by the scale leaves no remainder.
        const Money m = v.value<Money>().roundedHalfEven(0);
        d = static_cast<double>(m.raw() / Money::Scala);
    } else {
        d = doubleDi(v);
        // A coarse limit that keeps huge values away from the integer rounding; the exact 16-bit
        // limits are tested on the rounded result.
        if (std::fabs(d) > 1e6)
            throw ErroreOverflow();
        d = static_cast<double>(Arrotondamento::InteroMezzoPari(d));
    }
    // Testing after rounding lets 32767.4 through as 32767, while 32767.5 rounds to 32768 and
    // overflows.
    if (d < -32768.0 || d > 32767.0)
        throw ErroreOverflow();
    return static_cast<qint16>(d);
}

namespace {

// -1, 0, 1, or nullopt when the comparison is false either way (a null side).
std::optional<int> confronta(const QVariant &a, const QVariant &b)
{
    const Genere ga = genere(a), gb = genere(b);
    if (ga == Genere::Vuoto || gb == Genere::Vuoto)
        return std::nullopt;
    if (ga == Genere::Denaro && gb == Genere::Denaro) {
        const Money x = a.value<Money>(), y = b.value<Money>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ga == Genere::Testo && gb == Genere::Testo) {
        // Two texts compare by character codes even when both are numbers, so "10" comes before
        // "9".
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // A number against a text: the text is read as a number when it is one;
    // otherwise numbers come before texts.
    auto numero = [](const QVariant &v, Genere g) -> std::optional<double> {
        // A text whose number overflows is empty here too, so it is placed after the numbers like
        // a word.
        if (g == Genere::Testo)
            return LeggiDoubleItaliano(v.toString());
        if (g == Genere::Denaro)
            return v.value<Money>().toDouble();
        if (g == Genere::Numero)
            return v.toDouble();
        // Booleans and other kinds end here: true compares as 1, and a value with no numeric form
        // as 0.
        return v.toDouble();
    };
    const auto x = numero(a, ga), y = numero(b, gb);
    if (!x && !y)
        return std::nullopt;
    if (!x)
        return 1;
    if (!y)
        return -1;
    return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

} // namespace

// The order of the arguments matters when one side is null: with a null first and 5 second the
// result is 5, the other way round it is the null.
QVariant Minimo(const QVariant &a, const QVariant &b)
{
    const auto c = confronta(a, b);
    return (c && *c < 0) ? a : b;
}

QVariant Massimo(const QVariant &a, const QVariant &b)
{
    const auto c = confronta(a, b);
    return (c && *c > 0) ? a : b;
}

QString EstraiElemento(const QString &testo, QChar separatore, int n)
{
    // Tested before n, so a text without the separator comes back whole even for n below 1.
    if (!testo.contains(separatore))
        return testo;
    if (n < 1)
        return QString();
    qsizetype inizio = 0;
    // With "a;b;c" and n = 2, the first pass moves inizio from 0 to 2 and the second returns the
    // one character up to the next separator, "b"; n = 5 runs out of separators and returns "c".
    for (int i = 1;; ++i) {
        const qsizetype dopo = testo.indexOf(separatore, inizio);
        if (dopo < 0)
            return testo.mid(inizio); // the last field, also when there are fewer than n
        if (i == n)
            return testo.mid(inizio, dopo - inizio);
        inizio = dopo + 1;
    }
}

int ContaCarattere(const QString &testo, const QString &carattere)
{
    if (carattere.isEmpty())
        return 0;
    return static_cast<int>(testo.count(carattere.left(1), Qt::CaseSensitive));
}

QString SostituisciCarattere(const QString &testo, const QString &carattere, const QString &sostituto)
{
    // An empty pattern would make Qt insert the substitute around every character.
    if (carattere.isEmpty())
        return testo;
    QString r = testo;
    return r.replace(carattere.left(1), sostituto, Qt::CaseSensitive);
}

namespace {
// Only blanks are trimmed, as the original's Trim does.
QString senzaSpazi(const QString &t)
{
    qsizetype a = 0, b = t.size();
    while (a < b && t.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && t.at(b - 1) == QLatin1Char(' '))
        --b;
    return t.mid(a, b - a);
}
} // namespace

QString RiempiASinistra(const QString &testo, int n, const QString &riempimento)
{
    const QString t = senzaSpazi(testo);
    if (n < 0)
        n = 0;
    // Too long a text loses its end, not its beginning: "12345" in 3 characters gives "123".
    if (t.size() > n)
        return t.left(n);
    const QChar c = riempimento.isEmpty() ? QLatin1Char(' ') : riempimento.at(0);
    // The count cannot be negative after the test above. "7" in 3 characters filled with "0" gives
    // "007".
    return QString(n - t.size(), c) + t;
}

QString SpezzaTesto(const QString &testo, int n)
{
    if (testo.size() <= n || n < 1)
        return testo;
    QStringList righe;
    QString resto = testo;
    // Each pass removes at least one character, since n is at least 1 and taglio is never left at
    // 0, so the loop ends. "uno due tre" with n = 6 is cut after each space, at 4 and again at 4,
    // into three lines, because "due tre" needs 7 characters.
    while (resto.size() > n) {
        qsizetype taglio = 0;
        // resto.at(n) exists because the remainder is longer than n. A blank on either side of the
        // limit means that no word is split there.
        if (resto.at(n) == QLatin1Char(' ') || resto.at(n - 1) == QLatin1Char(' ')) {
            taglio = n;
        } else {
            for (qsizetype i = n; i >= 1; --i)
                if (resto.at(i - 1) == QLatin1Char(' ')) {
                    taglio = i;
                    break;
                }
            if (taglio == 0)
                taglio = n; // a word longer than the line is cut
        }
        righe << senzaSpazi(resto.left(taglio));
        resto = resto.mid(taglio);
    }
    righe << senzaSpazi(resto);
    return righe.join(QLatin1Char('\n'));
}

// A text of seven characters or fewer gives an empty one.
QString TestoDalCarattere8(const QString &testo) { return testo.mid(7); }

bool CarattereAmmesso(int codice, const QString &insieme)
{
    if (codice == 8)
        return true;
    // Zero, negative codes and codes beyond one 16-bit character are refused before the cast,
    // which would otherwise turn them into some other character.
    if (codice <= 0 || codice > 0xFFFF)
        return false;
    return insieme.contains(QChar(static_cast<char16_t>(codice)), Qt::CaseInsensitive);
}

int CarattereMaiuscolo(int codice)
{
    // Codes that are no single 16-bit character come back unchanged, so a handler can pass on
    // whatever code it received; 97 ("a") becomes 65 ("A").
    if (codice <= 0 || codice > 0xFFFF)
        return codice;
    return QChar(static_cast<char16_t>(codice)).toUpper().unicode();
}
