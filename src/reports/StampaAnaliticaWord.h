#pragma once
// The analytic report of the case as a Word-format document from our own
// template "Stampa analitica": the case header entry, then one AutoText entry
// per chosen section (the death case's order puts the moral and income
// sections before the biological one), each filled at its bookmarks; one
// movement block per movement after the opening one.

#include "calc/MovimentoContabile.h"
#include "reports/ContestoStampa.h"

// Assembles and fills the active document (made from the template).
void CompilaStampaAnaliticaWord(const ValoriCalcoloVizar &v, const ElencoMovimenti &movimenti, const ContestoStampa &c);
// The whole report: the document frame with the user's footer, the filling,
// the document shown; a failure is told with the reports' heading and leaves
// no file.
void StampaAnaliticaWord(const ValoriCalcoloVizar &v, const ElencoMovimenti &movimenti);
