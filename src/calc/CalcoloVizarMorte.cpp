// Death damages and loss of income.

#include "calc/CalcoloVizar.h"

void CalcoloVizar::CollegaGestoriMorte()
{
}
