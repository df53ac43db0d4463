#pragma once
// A whole number of up to twelve digits in words, the words of one group
// written together: Italian (1), English (2), French (3), German (4).

#include "core/Money.h"

#include <QString>
#include <QVariant>

// valore: the number or its text; "." thousands separators are dropped.
// parteDecimale: the value is the cents of an amount, whose leading zeros are
// spoken ("05" gives "zero cinque").
// A value that is not a number or is longer than twelve digits gives the
// language's error text ("** Valore non calcolabile **"). A language other
// than 1 to 4 raises ErroreProgramma.
QString NumeroInLettere(const QVariant &valore, int lingua, bool parteDecimale = false);

// A signed whole number in Italian words: "meno " before a negative one
// ("meno duemila " for -2000).
QString InteroInLettere(qint64 valore);
// An amount in Italian words as the documents write it: the whole euros,
// " virgola ", the cents with their leading zero spoken ("mille virgola
// zero cinque" for 1.000,05); "meno " before a negative amount. The amount is
// taken to the cent, halves away from zero.
QString ImportoInLettere(Money importo);
