#pragma once
// The largest amount in euro that the calculation takes as an input: what
// the calculation window's amount fields accept, and what an amount read
// from outside for it (a court table's grid) may be. Every figure the
// calculation derives from one amount stays within the money type
// (922.337.203.685.477,5807): the largest factors on it are the
// personalisation (up to +99%, so 1,99 times), the 20% ceiling (1,2 times)
// and the lire twin (1.936,27 times), and 99.999.999.999 x 1,99 x 1.936,27
// is about 3,9 x 10^14 lire, less than half the limit.

#include "core/Money.h"

inline constexpr std::int64_t ImportoMassimoEuro = 99'999'999'999;
inline constexpr Money ImportoMassimo = Money::fromInteger(ImportoMassimoEuro);

// The largest amount in lire: the lire of the largest euro, so that a lire
// twin the program writes beside any euro a field takes is one its own
// field takes too (99.999.999.999.999 was below it).
inline Money ImportoMassimoLire() { return EuroInLire(ImportoMassimo); }
