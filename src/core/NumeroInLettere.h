#pragma once
// A whole number of up to twelve digits in words, the words of one group
// written together: Italian (1), English (2), French (3), German (4).

#include <QString>
#include <QVariant>

// valore: the number or its text; "." thousands separators are dropped.
// parteDecimale: the value is the cents of an amount, whose leading zeros are
// spoken ("05" gives "zero cinque").
// A value that is not a number or is longer than twelve digits gives the
// language's error text ("** Valore non calcolabile **"). A language other
// than 1 to 4 raises ErroreProgramma.
QString NumeroInLettere(const QVariant &valore, int lingua, bool parteDecimale = false);
