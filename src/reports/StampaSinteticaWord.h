#pragma once
// The synthetic report of the case as a Word-format document from our own
// template "Pratica": the case header and the lettered sections filled at
// the template's bookmarks; in a death case the biological section moved
// after the moral and income sections and the letters relabelled.

#include "reports/ContestoStampa.h"

// Fills the active document (made from the template) with the report.
void CompilaProspettoSinteticoWord(const ValoriCalcoloVizar &v, const ContestoStampa &c);
// The whole report: the document frame, the filling, the document shown; a
// failure is told with the reports' heading and leaves no file.
void StampaSinteticaWord(const ValoriCalcoloVizar &v);
