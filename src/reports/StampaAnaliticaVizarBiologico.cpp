/*
 * Supplies the analytic report's preview window with its options, a snapshot of its data and the
 * callback that lays out its pages. DatiStampaAnaliticaCorrenti gathers values, movements and
 * context first; the modal window keeps its own copy and draws from that.
 */
#include "reports/StampaAnaliticaVizarBiologico.h"


OpzioniAnteprima StampaAnaliticaVizarBiologico::Opzioni()
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa analitica del danno biologico");
    o.strPrefissoFile = QStringLiteral("VizarBiologico_");
    // The window handles no keys; a cancelled save shows the report built
    // again, and a rebuild keeps the page shown.
    o.bEscChiude = false;
    o.bRicostruisciSeAnnullato = true;
    o.bRicostruzioneAPagina1 = false;
    o.strNomeFinestra = QStringLiteral("StampaAnaliticaVizarBiologico");
    return o;
}

// The base is constructed before dati is, so the callback must not run until this constructor has
// initialised it. Capturing this makes each build read the member rather than the argument d.
StampaAnaliticaVizarBiologico::StampaAnaliticaVizarBiologico(const DatiStampaAnalitica &d, QWidget *parent)
    : AnteprimaStampa(Opzioni(), [this](Impaginatore &vp) { CreaStampaAnalitica(vp, dati); }, parent), dati(d)
{
}

DatiStampaAnalitica DatiStampaAnaliticaCorrenti(const ValoriCalcoloVizar &valori, const ElencoMovimenti &movimenti)
{
    DatiStampaAnalitica d;
    d.valori = valori;
    const auto mostrati = movimenti.MovimentiDaMostrare();
    d.movimenti.assign(mostrati.begin(), mostrati.end());
    d.contesto = ContestoCorrente();
    return d;
}

void StampaAnaliticaModelloInterno(const ValoriCalcoloVizar &valori, const ElencoMovimenti &movimenti, QWidget *parent)
{
    if (valori.strSezioniDaStampare.isEmpty())
        return;
    StampaAnaliticaVizarBiologico finestra(DatiStampaAnaliticaCorrenti(valori, movimenti), parent);
    finestra.exec();
}
