#pragma once
// Date helpers. Dates travel through the program as text "dd-mm-yyyy"; the
// empty masked field "  -  -    " means no date. Every reading is day first
// under fixed Italian rules, never the machine's locale.

#include <QDate>
#include <QString>
#include <stdexcept>

#include "core/Errori.h"

// The text of an empty masked date field: no date.
inline const QString strDataVuota = QStringLiteral("  -  -    ");
// How a date is typed: the line every refusal of a typed date ends with.
inline const QString strFormaData = QStringLiteral("La data va indicata come gg-mm-aaaa (per esempio 15-03-2024)");

// Raised where a text had to be a date or a number and is not: the program's
// type-mismatch error, so the guarded procedures report it in their wording.
class ErroreConversione : public ErroreTipoNonCorrispondente
{
public:
    explicit ErroreConversione(const std::string &) {}
};

// Today, as every date helper sees it. Tests fix it with ImpostaDataOggi;
// an invalid date returns to the system clock.
QDate DataOggi();
void ImpostaDataOggi(const QDate &oggi);

// Reads a text as a date: day, month and year as numbers separated by "-",
// "/" or "."; a year of one or two digits follows the pivot 57 (57-99 are
// 19yy, 00-56 are 20yy). Anything else, the empty mask included, gives an
// invalid date.
QDate DataDaTesto(const QString &testo);
// The date as "dd-mm-yyyy"; the empty mask for an invalid date.
QString TestoDaData(const QDate &data);

// What the user typed as a date text "dd-mm-yyyy", or the empty mask.
QString NormalizzaData(const QString &testo);
// The same for a birth date: a two-digit year is 20yy, or 19yy when 20yy is
// later than the current year.
QString NormalizzaDataDiNascita(const QString &testo);
// True when the trimmed text normalises to a date.
bool DataValida(const QString &testo);

// The age between two date texts as completed years and months, "years;months"
// (for example "39;11"), counted day by day: a month is complete on the same
// day of the later month (or on its last day, when shorter). When the second
// date comes first both parts are negative. Raises ErroreConversione when a
// text is not a date.
QString EtaInAnniEMesi(const QString &dal, const QString &al);
// Years × 12 + months, each read as a whole number (empty is 0); raises
// ErroreConversione for a text that is not a number and ErroreOverflow
// beyond the 16-bit range.
qint16 MesiTotali(const QString &anni, const QString &mesi);
// Days of the month of a date (0 for an invalid date).
qint16 GiorniDelMese(const QDate &data);
// Completes a case year typed with 1, 2 or 3 digits from the current year
// ('7' in 2026 is '2017', '27' is '1927'); other lengths come back unchanged.
// Raises ErroreConversione when a 1- to 3-character text is not a number.
QString CompletaAnno(const QString &testo);

// Completion of a date typed as digits in a plain date box: today's month and
// year fill what is missing ("0503" in 2026 is "05-03-2026"); the empty text
// when nothing sensible was typed or the result is not a date.
QString CompletaDataDigitata(const QString &testo);

// The date-field keys: the new date for a key released on a field holding
// `data` (Ctrl/Alt/plain keypad plus and minus, Alt+Home, Alt+End), or an
// invalid date when the key moves nothing or the result is not a date. The
// modifiers are compared as a whole (Ctrl means Ctrl alone); the keypad
// modifier tells the keypad's plus and minus from the main keyboard's.
QDate SpostaDataConTasto(const QDate &data, int tasto, Qt::KeyboardModifiers modificatori);
