#include "reports/CollegamentiStampe.h"

#include "reports/StampaAnalitica.h"
#include "reports/StampaAnaliticaVizarBiologico.h"
#include "reports/StampaAnaliticaWord.h"
#include "reports/StampaDispositivo.h"
#include "reports/StampaSinteticaWord.h"
#include "reports/StampaVizarBiologico.h"
#include "reports/TestoMotivazione.h"

// Outside any namespace, as Qt's resource initialiser must be.
static void caricaModelli() { Q_INIT_RESOURCE(ModelliStampe); }

void CaricaModelliStampe() { caricaModelli(); }

void CollegaStampePratica(CollegamentiCalcoloVizar &c, const std::function<QWidget *()> &chiamante)
{
    CaricaModelliStampe();
    c.stampaSinteticaModelloInterno = [chiamante](const ValoriCalcoloVizar &v) { StampaSinteticaModelloInterno(v, chiamante()); };
    c.stampaSinteticaWord = [](const ValoriCalcoloVizar &v) { StampaSinteticaWord(v); };
    c.stampaAnaliticaWord = [](const ValoriCalcoloVizar &v, const ElencoMovimenti &m) { StampaAnaliticaWord(v, m); };
    c.stampaDispositivoModelloInterno = [chiamante](const ValoriCalcoloVizar &v) { StampaDispositivoModelloInterno(v, chiamante()); };
    c.stampaDispositivoWord = [](const ValoriCalcoloVizar &v) { StampaDispositivoWord(v); };
    c.sceltaSezioniAnalitica = [chiamante](const ValoriCalcoloVizar &v, QString &strSezioniDaStampare) {
        strSezioniDaStampare = ScegliSezioniStampaAnalitica(v, chiamante());
    };
    c.stampaAnaliticaModelloInterno = [chiamante](const ValoriCalcoloVizar &v, const ElencoMovimenti &movimenti) {
        StampaAnaliticaModelloInterno(v, movimenti, chiamante());
    };
    c.creaTestoMotivazione = [chiamante](const ValoriCalcoloVizar &v, const ElencoMovimenti &) {
        return ConsegnaTestoMotivazione(v, chiamante());
    };
}
