/*
 * Shows the synthetic report in a modal preview built from a private copy of the case values,
 * whose mode flags and dates are set on the window before it runs.
 */
#include "reports/StampaVizarBiologico.h"

#include "reports/ProspettoSintetico.h"

OpzioniAnteprima OpzioniAnteprimaPratica(const QString &strTitolo, const QString &strPrefissoFile, const QString &strNomeFinestra)
{
    OpzioniAnteprima o;
    o.strTitolo = strTitolo;
    o.strPrefissoFile = strPrefissoFile;
    o.bEscChiude = false;
    o.bRicostruisciSeAnnullato = false;
    o.strNomeFinestra = strNomeFinestra;
    return o;
}

OpzioniAnteprima StampaVizarBiologico::Opzioni()
{
    return OpzioniAnteprimaPratica(QStringLiteral("Stampa sintetica del danno biologico"), QStringLiteral("VizarBiologico "),
                                   QStringLiteral("StampaVizarBiologico"));
}

// The callback reads m_valori and m_contesto, which are initialised after the base class, so it
// must not run inside the base constructor.
StampaVizarBiologico::StampaVizarBiologico(const ValoriCalcoloVizar &v, QWidget *parent)
    : AnteprimaStampa(Opzioni(), [this](Impaginatore &vp) { PreparaProspetto(vp); }, parent), m_valori(v),
      m_contesto(ContestoCorrente())
{
}

void StampaVizarBiologico::PreparaProspetto(Impaginatore &vp) const
{
    // Each preparation starts from a fresh copy, and the four public fields replace their
    // counterparts in it. Left unset, their defaults would win over what v carried.
    ValoriCalcoloVizar v = m_valori;
    v.bVizarDaMorte = bVizarDaMorte;
    v.bApplicaAestimatio = bApplicaAestimatio;
    v.dDataFineInvaliditàTemporanea = dDataFineInvaliditàTemporanea;
    v.dDecorrenzaTabella = dDecorrenzaTabella;
    CreaProspettoSintetico(vp, v, m_contesto);
}

void StampaSinteticaModelloInterno(const ValoriCalcoloVizar &v, QWidget *parent)
{
    StampaVizarBiologico finestra(v, parent);
    finestra.bVizarDaMorte = v.bVizarDaMorte;
    finestra.bApplicaAestimatio = v.bApplicaAestimatio;
    finestra.dDataFineInvaliditàTemporanea = v.dDataFineInvaliditàTemporanea;
    finestra.dDecorrenzaTabella = v.dDecorrenzaTabella;
    finestra.exec();
}
