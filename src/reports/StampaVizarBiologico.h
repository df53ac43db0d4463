#pragma once
// The synthetic report of the case in the print preview.

#include "reports/ContestoStampa.h"
#include "ui/AnteprimaStampa.h"

class StampaVizarBiologico : public AnteprimaStampa
{
    Q_OBJECT
public:
    // v: the calculation window's values after the command's run.
    explicit StampaVizarBiologico(const ValoriCalcoloVizar &v, QWidget *parent = nullptr);
    static OpzioniAnteprima Opzioni();

    // Public inputs, set by the command before the window is shown.
    bool bVizarDaMorte = false;
    bool bApplicaAestimatio = true;
    QDate dDataFineInvaliditàTemporanea;
    QDate dDecorrenzaTabella;

private:
    void PreparaProspetto(Impaginatore &vp) const;
    ValoriCalcoloVizar m_valori;
    ContestoStampa m_contesto;
};

// The command's internal variant: a fresh window with its four inputs, shown
// modally and released.
void StampaSinteticaModelloInterno(const ValoriCalcoloVizar &v, QWidget *parent);
