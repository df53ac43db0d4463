#pragma once
// The total due at the liquidation date (the result panel's A + B - C) when
// the advances leave nothing to pay: a judgment cannot order a payment of 0
// or less, and the reports say under the total what it means.

#include "reports/ContestoStampa.h"

#include <QString>

// Why no judgment is made; empty when the total is above 0.
QString MotivoNessunImportoDovuto(const ValoriCalcoloVizar &v);
// The line the reports print under a total of 0 or less; empty when the
// total is above 0.
QString RigaNessunImportoDovuto(const ValoriCalcoloVizar &v, const ContestoStampa &c);
