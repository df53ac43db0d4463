// The report commands and the movement detail.

#include "calc/CalcoloVizar.h"

void CalcoloVizar::CollegaGestoriStampe()
{
}
