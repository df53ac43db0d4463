#pragma once
// A ledger written by hand for the tests of the movement detail and of the
// reports that print movements: five movements, the opening capital, a new
// capital entered in lire, a year-end row without amount, a payment on the
// same day imputed to interest, the liquidation row with an out-of-date
// index.

#include "calc/MovimentoContabile.h"

ElencoMovimenti MovimentiDiProva();

// A movement whose parts carry fractions that add up past a cent: printed
// to the cent, 3.500,00 + 20,33 + 9,33 = 3.529,66 due, 14,50 of revaluation
// and 2,71 of interest, 3.546,87 after; summed at four decimals and rounded,
// 3.546,88. No amount of its own.
void ConFrazioniOltreIlCentesimo(MovimentoContabile &m);
