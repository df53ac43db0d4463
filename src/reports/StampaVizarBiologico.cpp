#include "reports/StampaVizarBiologico.h"

#include "reports/ProspettoSintetico.h"

OpzioniAnteprima StampaVizarBiologico::Opzioni()
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa sintetica del danno biologico");
    o.strPrefissoFile = QStringLiteral("VizarBiologico ");
    o.bEscChiude = false;
    o.bRicostruisciSeAnnullato = false;
    o.strNomeFinestra = QStringLiteral("StampaVizarBiologico");
    return o;
}

StampaVizarBiologico::StampaVizarBiologico(const ValoriCalcoloVizar &v, QWidget *parent)
    : AnteprimaStampa(Opzioni(), [this](Impaginatore &vp) { PreparaProspetto(vp); }, parent), m_valori(v),
      m_contesto(ContestoCorrente())
{
}

void StampaVizarBiologico::PreparaProspetto(Impaginatore &vp) const
{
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
