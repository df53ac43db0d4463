// The court table applied to the case: lookups, validity, point value, daily values, user overrides, death criterion.

#include "calc/CalcoloVizar.h"

void CalcoloVizar::CollegaGestoriTabella()
{
}
