#pragma once
// The case-list printout: the cases the list shows, in its order, as a
// four-column table on portrait pages, in the print preview; and the same
// list as a Word-format document from the template "Elenco pratiche.dot".

#include "ui/AnteprimaStampa.h"

class ModelloPratiche;
class Pratiche;

// The document of the printout: title and table (the page texts are added
// by the preview). Cells are taken as lists, never joined by separators.
void CreaProspettoElencoPratiche(Impaginatore &vp, const ModelloPratiche &grdPratiche);

// The page texts of the printout: title, user line, "Pagina i di n" ending 180 mm.
TestiPaginaTabelle TestiPaginaElencoPratiche();

class StampaElencoPratiche : public AnteprimaStampa
{
    Q_OBJECT
public:
    // frmChiamante: the case list whose grid is printed.
    explicit StampaElencoPratiche(const Pratiche *frmChiamante, QWidget *parent = nullptr);
    static OpzioniAnteprima Opzioni();

    const Pratiche *frmChiamante;
};

// "&Stampa elenco" with the Word preference on: the document, shown with
// the desktop's application; the warning when documents cannot be made, the
// error box when building fails.
void StampaElencoWord(const ModelloPratiche &grdPratiche);
