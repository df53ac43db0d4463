#pragma once
// Value readers, comparisons, short-text helpers and key filters shared by
// every window. Texts are read under fixed Italian rules (decimal comma, "."
// as thousands separator), never under the machine's locale.

#include "core/Money.h"

#include <QString>
#include <QVariant>

// The value readers take what a control or a record gives (a QVariant holding
// nothing, a number, a Money amount, a text or anything else).
//  - empty text, an invalid or null variant, and any kind that is neither a
//    number nor a text (dates, booleans, lists...) give 0;
//  - ValoreCurrency gives 0 also for a text that is not a number;
//  - the other three raise ErroreTipoNonCorrispondente on such a text;
//  - all four raise ErroreOverflow on a value outside their result type.
Money ValoreCurrency(const QVariant &valore);
double ValoreDouble(const QVariant &valore);
float ValoreSingle(const QVariant &valore);
// 16-bit integer; the conversion rounds half to even ("2,5" gives 2, "3,5" 4).
qint16 ValoreInteger(const QVariant &valore);

// Reads an Italian number text ("-1.234,56", "€ 12,5", "1 200", "1e3") by the
// rule of every number field (core/NumeroDigitato): "1.5" and "0.500" are no
// numbers, never 15 or 500. Empty optional when the text is not a number.
// Used by the readers above.
std::optional<double> LeggiDoubleItaliano(const QString &testo);

// a when a < b, else b (equal values give b); a comparison with a null or
// invalid variant is false, so b comes back. Massimo the other way round.
QVariant Minimo(const QVariant &a, const QVariant &b);
QVariant Massimo(const QVariant &a, const QVariant &b);
template <class T> T Minimo(const T &a, const T &b) { return a < b ? a : b; }
template <class T> T Massimo(const T &a, const T &b) { return a > b ? a : b; }

// The n-th field (from 1) of a text split by a one-character separator: the
// whole text when the separator does not occur; empty when n < 1; the last
// field when there are fewer than n.
QString EstraiElemento(const QString &testo, QChar separatore, int n);
// How many times the one-character text occurs in the text.
int ContaCarattere(const QString &testo, const QString &carattere);
// Every occurrence of the one-character text replaced (removed by default).
QString SostituisciCarattere(const QString &testo, const QString &carattere,
                             const QString &sostituto = QString());
// The text trimmed of spaces and fitted right-aligned into n characters:
// padded in front with the first character of riempimento, or cut to its
// first n characters.
QString RiempiASinistra(const QString &testo, int n, const QString &riempimento);
// Word-wraps into lines of at most n characters joined by "\n". A word longer
// than n is cut at n characters.
QString SpezzaTesto(const QString &testo, int n);
// The text from its eighth character on.
QString TestoDalCarattere8(const QString &testo);

// Key filters of the key-press handlers. Backspace (8) is always allowed;
// the set is compared without regard to case.
bool CarattereAmmesso(int codice, const QString &insieme);
int CarattereMaiuscolo(int codice);
