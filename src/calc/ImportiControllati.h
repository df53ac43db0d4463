#pragma once
// Amount arithmetic whose intermediates are checked against the range of the
// money type. The products of the window's largest inputs (36.500 days at a
// value of 99.999.999.999) do not fit the type; such a result raises
// ErroreImportoFuoriLimite, which the handlers report, so that no amount is
// ever computed from a wrapped-around figure.

#include "core/Errori.h"
#include "core/Money.h"

#include <initializer_list>

class ErroreImportoFuoriLimite : public ErroreProgramma
{
public:
    ErroreImportoFuoriLimite()
        : ErroreProgramma(6, QStringLiteral("Overflow: l'importo calcolato supera il limite ammesso "
                                            "(922.337.203.685.477,5807)")) {}
};

// a × b: the exact product brought back to four decimals, half to even.
Money ProdottoControllato(Money a, Money b);
Money SommaControllata(std::initializer_list<Money> addendi);
Money DifferenzaControllata(Money a, Money b);
// A double (of euro) into the money type, half to even at the fourth decimal.
Money DaDoubleControllato(double valore);
// The amount at the liability share: (a × s, in the money type) / 100 in
// double precision, as every share-scaled amount of the window is taken.
Money ImportoAQuota(Money importo, Money quota);
// n × v × s / 100: the two products in the money type, the division by 100
// in double precision (hospital days, operations, the value per point).
Money ImportoUnitarioAQuota(Money numero, Money valore, Money quota);
