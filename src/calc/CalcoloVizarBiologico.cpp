// Biological damage and the case's dates: points, permanent and temporary amounts, personalised increase, dates, contributory fault.

#include "calc/CalcoloVizar.h"

void CalcoloVizar::CollegaGestoriBiologico()
{
}
