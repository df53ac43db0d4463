#pragma once
// The synthetic report of the case in the print preview.

#include "reports/ContestoStampa.h"
#include "ui/AnteprimaStampa.h"

// The preview options of the case reports: the caption, the save prefix and
// the placement's name; Esc does nothing and a cancelled save leaves the
// document as it is.
OpzioniAnteprima OpzioniAnteprimaPratica(const QString &strTitolo, const QString &strPrefissoFile, const QString &strNomeFinestra);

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
