#pragma once
// A ledger written by hand for the tests of the movement detail and of the
// reports that print movements: five movements, the opening capital, a new
// capital entered in lire, a year-end row without amount, a payment on the
// same day imputed to interest, the liquidation row with an out-of-date
// index.

#include "calc/MovimentoContabile.h"

ElencoMovimenti MovimentiDiProva();
