// The summary tab, the revaluation and interest options and the other damages.

#include "calc/CalcoloVizar.h"

void CalcoloVizar::CollegaGestoriRiepilogo()
{
}
