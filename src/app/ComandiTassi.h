#pragma once
// The main window's commands of the rate, index and converter windows.

class MDIMain;

// Wires itmAggManualeTassoLegale, itmAggIstatCostoVita, itmAggIstatConsumo,
// itmVisTassoLegale, itmVisIstatCostoVita, itmVisIstatConsumo and
// itmUtConversioneValuta (toolbar button 5 goes through it): each opens its
// window inside the main window, one instance each.
void CollegaComandiTassi(MDIMain &mdi);
