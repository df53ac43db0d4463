// Moral damage: the switch, the liquidation kinds, the proportional share, temporary rows, hospital days, operations, forfait.

#include "calc/CalcoloVizar.h"

void CalcoloVizar::CollegaGestoriMorale()
{
}
