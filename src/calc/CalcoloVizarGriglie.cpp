// The material damages and advances grids.

#include "calc/CalcoloVizar.h"

void CalcoloVizar::CollegaGestoriGriglie()
{
}
