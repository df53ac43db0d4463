#pragma once
// The print preview of the analytic report: the report built at load (and
// again for a save as RTF) from the values it is handed, in the program's
// preview window.

#include "reports/CreaStampaAnalitica.h"
#include "ui/AnteprimaStampa.h"

class StampaAnaliticaVizarBiologico : public AnteprimaStampa
{
    Q_OBJECT
public:
    explicit StampaAnaliticaVizarBiologico(const DatiStampaAnalitica &dati, QWidget *parent = nullptr);
    static OpzioniAnteprima Opzioni();

    // What the report prints: the window's values with the nine inputs, the
    // case, the movements, the flags and the page texts.
    DatiStampaAnalitica dati;
};

// The report's inputs: the window's values and the movements of the last
// run, with the euro sign, the application title and the user's name and
// company as the program holds them now.
DatiStampaAnalitica DatiStampaAnaliticaCorrenti(const ValoriCalcoloVizar &valori, const ElencoMovimenti &movimenti);

// Shows the preview modally (nothing for an empty flag string).
void StampaAnaliticaModelloInterno(const ValoriCalcoloVizar &valori, const ElencoMovimenti &movimenti,
                                   QWidget *parent = nullptr);
