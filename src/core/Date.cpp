/*
 * Reads, completes, normalises and moves day-first dates kept as text. DataDaTesto is the single
 * parser and TestoDaData the single writer: the other text functions pass through them, so an
 * impossible day or month ends as an invalid QDate and then as the empty mask, an empty text or an
 * exception, depending on the function. Whatever depends on the current day asks DataOggi, whose
 * fixed value is the only state shared between calls.
 */
#include "core/Date.h"
#include "core/Valori.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <limits>

namespace {

// Handed out by reference so that ImpostaDataOggi can assign to it. It starts as an invalid date,
// which DataOggi takes as "use the system clock".
QDate &dataOggiFissata()
{
    static QDate d;
    return d;
}

// Trims blanks only (a masked field pads with blanks; other white space is
// part of what was typed).
QString senzaSpazi(const QString &testo)
{
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' '))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

// Accepts ASCII digits only and refuses the empty text, which is how DataDaTesto rejects the empty
// mask and a missing part such as "05--2024".
bool soloCifre(QStringView testo)
{
    if (testo.isEmpty())
        return false;
    for (QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The numeric value of the leading digits of a text (0 when there are none).
int valoreCifreIniziali(QStringView testo)
{
    // There is no overflow check here: callers pass at most four digits.
    int valore = 0;
    for (QChar c : testo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        valore = valore * 10 + (c.unicode() - '0');
    }
    return valore;
}

int annoDueCifre(int yy) { return yy >= 57 ? 1900 + yy : 2000 + yy; }

QString dueCifre(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A whole number from a text written the Italian way ("." groups thousands,
// "," separates decimals), rounded half to even; empty is 0.
QString normalizza(const QString &testo, bool nascita)
{
    if (!DataDaTesto(testo).isValid())
        return strDataVuota;
    QString t = senzaSpazi(testo);
    if (t.size() == 8) {
        // Taken as "dd-mm-yy".
        const QString yy = t.right(2);
        // A birth year is first tried as 20yy and moved back a century when later than the current
        // year: in 2026 "05-03-30" becomes 05-03-2030, then "05-03-1930". Only years are compared,
        // so a day still to come this year keeps its 20yy.
        if (nascita) {
            t = t.left(6) + QStringLiteral("20") + yy;
            const QDate d = DataDaTesto(t);
            if (d.isValid() && d.year() > DataOggi().year())
                t = TestoDaData(d.addYears(-100));
        } else {
            t = t.left(6) + (valoreCifreIniziali(yy) >= 57 ? QStringLiteral("19") : QStringLiteral("20")) + yy;
        }
    } else if (t.size() == 7 || t.size() == 9) {
        // A year partly typed.
        return strDataVuota;
    }
    // A short form such as "1-1-57" arrives here with its year untouched and takes the parser's
    // pivot, giving "01-01-1957".
    return TestoDaData(DataDaTesto(t));
}

} // namespace

QDate DataOggi()
{
    const QDate &fissata = dataOggiFissata();
    return fissata.isValid() ? fissata : QDate::currentDate();
}

void ImpostaDataOggi(const QDate &oggi) { dataOggiFissata() = oggi; }

QDate DataDaTesto(const QString &testo)
{
    const QString t = senzaSpazi(testo);
    int parti[3] = {0, 0, 0};
    int lunghezze[3] = {0, 0, 0};
    int n = 0;
    qsizetype inizio = 0;
    // The loop runs one step past the last character, so the end of the text closes the third part
    // just as a separator closes the others.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        const bool fine = i == t.size();
        if (!fine) {
            const QChar c = t.at(i);
            if (c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char('.'))
                continue;
        }
        // A fourth part must be refused before the arrays of three are written.
        if (n == 3)
            return {};
        const QStringView parte = QStringView(t).mid(inizio, i - inizio).trimmed();
        if (!soloCifre(parte) || parte.size() > 4)
            return {};
        parti[n] = valoreCifreIniziali(parte);
        lunghezze[n] = int(parte.size());
        ++n;
        inizio = i + 1;
    }
    // Limiting the first two parts to two digits refuses year-first texts such as "2024-03-05".
    if (n != 3 || lunghezze[0] > 2 || lunghezze[1] > 2)
        return {};
    // The typed length decides, not the value: "24" becomes 2024, while "0024" is refused instead
    // of being given a century.
    int anno = parti[2];
    if (lunghezze[2] <= 2)
        anno = annoDueCifre(anno);
    else if (anno < 100)
        return {};
    return QDate(anno, parti[1], parti[0]); // invalid when the day or month is out of range
}

QString TestoDaData(const QDate &data)
{
    if (!data.isValid())
        return strDataVuota;
    return dueCifre(data.day()) + QLatin1Char('-') + dueCifre(data.month()) + QLatin1Char('-')
        + QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString NormalizzaData(const QString &testo) { return normalizza(testo, false); }

QString NormalizzaDataDiNascita(const QString &testo) { return normalizza(testo, true); }

bool DataValida(const QString &testo)
{
    return NormalizzaData(senzaSpazi(testo)) != strDataVuota;
}

QString EtaInAnniEMesi(const QString &dal, const QString &al)
{
    QDate da = DataDaTesto(dal);
    QDate a = DataDaTesto(al);
    if (!da.isValid() || !a.isValid())
        throw ErroreConversione("not a date: " + (da.isValid() ? al : dal).toStdString());
    // The dates are put in order so that the count below works on a positive span; the sign
    // returns on both parts at the end.
    int segno = 1;
    if (a < da) {
        std::swap(da, a);
        segno = -1;
    }
    // From 10-05-1980 to 09-05-2020 the difference is 480 months, but adding them gives
    // 10-05-2020, past the end, so 479 remain: "39;11". One step back is enough, since the
    // overshoot is less than a month.
    int mesi = (a.year() - da.year()) * 12 + a.month() - da.month();
    // A month counts once its day is reached (addMonths stops at a shorter month's end).
    if (da.addMonths(mesi) > a)
        --mesi;
    const int anni = mesi / 12;
    mesi -= anni * 12;
    return QString::number(segno * anni) + QLatin1Char(';') + QString::number(segno * mesi);
}

qint16 MesiTotali(const QString &anni, const QString &mesi)
{
    // The sum is made in int so that an excess is detected before narrowing: 2730 years and 7
    // months give 32767, the last value that fits.
    const int totale = int(ValoreInteger(anni)) * 12 + int(ValoreInteger(mesi));
    if (totale < std::numeric_limits<qint16>::min() || totale > std::numeric_limits<qint16>::max())
        throw ErroreOverflow();
    return static_cast<qint16>(totale);
}

qint16 GiorniDelMese(const QDate &data)
{
    return data.isValid() ? static_cast<qint16>(data.daysInMonth()) : 0;
}

QString CompletaAnno(const QString &testo)
{
    const qsizetype lunghezza = testo.size();
    if (lunghezza < 1 || lunghezza > 3)
        return testo;
    if (!soloCifre(testo))
        throw ErroreConversione("not a year: " + testo.toStdString());
    const int anno = DataOggi().year();
    // The typed digits replace as many final digits of the current year, and a result in the
    // future drops by one unit of potenza. In 2026 "027" gives 2027, then 1027; "026" stays 2026.
    const int potenza = lunghezza == 1 ? 10 : lunghezza == 2 ? 100 : 1000;
    int risultato = (anno / potenza) * potenza + valoreCifreIniziali(testo);
    if (risultato > anno)
        risultato -= potenza;
    return QString::number(risultato);
}

QString CompletaDataDigitata(const QString &testo)
{
    const QDate oggi = DataOggi();
    const QString meseAnno = dueCifre(oggi.month()) + QLatin1Char('-') + QString::number(oggi.year());
    QString r;
    // The number of digits selects the layout; a count with no case leaves r empty, which means
    // nothing sensible was typed.
    if (soloCifre(testo)) {
        switch (testo.size()) {
        case 1: r = QLatin1Char('0') + testo + QLatin1Char('-') + meseAnno; break;
        case 2: r = testo + QLatin1Char('-') + meseAnno; break;
        case 4: r = testo.left(2) + QLatin1Char('-') + testo.mid(2, 2) + QLatin1Char('-') + QString::number(oggi.year()); break;
        case 6: {
            // The century comes from the current year, not from the pivot 57: in 2026 "050340"
            // gives 2040, then 1940.
            int anno = testo.mid(4, 2).toInt() + 100 * (oggi.year() / 100);
            if (anno > oggi.year())
                anno -= 100;
            r = testo.left(2) + QLatin1Char('-') + testo.mid(2, 2) + QLatin1Char('-') + QString::number(anno);
            break;
        }
        case 8: r = testo.left(2) + QLatin1Char('-') + testo.mid(2, 2) + QLatin1Char('-') + testo.mid(4, 4); break;
        case 10: r = testo; break;
        default: break;
        }
    } else {
        auto trattino = [&](int posizione) { // 1-based, as the layouts are spoken of
            return testo.size() >= posizione && testo.at(posizione - 1) == QLatin1Char('-');
        };
        // The four pairs are the hyphen places of d-mm, dd-m, dd-mm and d-m. Other separators are
        // not accepted here, although DataDaTesto reads them.
        if ((trattino(2) && trattino(5)) || (trattino(3) && trattino(5)) || (trattino(3) && trattino(6))
            || (trattino(2) && trattino(4)))
            r = testo;
    }
    if (r.isEmpty())
        return r;
    // A filled layout may still be no date: "3102" becomes 31-02 and comes back empty.
    const QDate d = DataDaTesto(r);
    return d.isValid() ? TestoDaData(d) : QString();
}

QDate SpostaDataConTasto(const QDate &data, int tasto, Qt::KeyboardModifiers modificatori)
{
    if (!data.isValid())
        return {};
    // Shift, Ctrl and Alt weigh 1, 2 and 4, so one comparison tests the exact combination: Ctrl
    // with Alt is 6 and matches neither alone.
    const int stato = (modificatori & Qt::ShiftModifier ? 1 : 0) + (modificatori & Qt::ControlModifier ? 2 : 0)
        + (modificatori & Qt::AltModifier ? 4 : 0);
    const bool tastierino = modificatori & Qt::KeypadModifier;
    if (tastierino && (tasto == Qt::Key_Plus || tasto == Qt::Key_Minus)) {
        const int verso = tasto == Qt::Key_Plus ? 1 : -1;
        // addMonths stops at the end of a shorter month: 31-01-2023 plus one gives 28-02-2023, and
        // minus one then gives 28-01-2023.
        if (stato == 2)
            return data.addMonths(verso);
        if (stato == 4)
            return data.addDays(7 * verso);
        // Any other combination, Shift included, moves by one day.
        return data.addDays(verso);
    }
    if (stato == 4 && tasto == Qt::Key_Home)
        return QDate(data.year(), data.month(), 1);
    if (stato == 4 && tasto == Qt::Key_End) {
        // The fields' own month lengths: February has 29 days in every year
        // divisible by 4, so in 1900 or 2100 the date is no date and nothing moves.
        static const int giorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int ultimo = giorni[data.month() - 1];
        if (data.month() == 2 && data.year() % 4 == 0)
            ultimo = 29;
        return QDate(data.year(), data.month(), ultimo);
    }
    return {};
}
