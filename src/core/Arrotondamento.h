#pragma once
// The one set of rounding primitives of the program. Every computation that
// rounds goes through these, so that the same figure rounds the same way in
// the windows, the ledger and the printouts.

#include <QString>
#include <cstdint>

namespace Arrotondamento {

// Round half to even of a double to n decimals (the rounding of the
// fixed-point money type and of integer conversions): the value is scaled by
// 10^n in double arithmetic and the scaled value rounded.
double MezzoPari(double valore, int decimali);

// Round half to even of a double to a whole number, as a 64-bit integer.
std::int64_t InteroMezzoPari(double valore);

// Round half away from zero of a double to n decimals, done on the value's
// shortest decimal text of 15 significant digits, as "format to n decimals"
// does: 1.005 gives 1.01, 2.5 gives 3, -2.5 gives -3.
double MezzoLontanoDaZero(double valore, int decimali);

// The value written with n decimals (half away from zero), "." as decimal
// separator and no thousands separator: the plain text that
// MezzoLontanoDaZero reads back.
QString TestoDecimali(double valore, int decimali);

// Rounds a decimal text (digits, optional sign and ".") to n decimals half
// away from zero; used by TestoDecimali and by the money type.
QString ArrotondaTestoDecimale(const QString &testo, int decimali);

} // namespace Arrotondamento
