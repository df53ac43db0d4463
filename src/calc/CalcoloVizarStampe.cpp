// The report commands and the movement detail.

#include "calc/CalcoloVizar.h"
#include "calc/DettaglioMovimenti.h"
#include "calc/RegistroMovimenti.h"
#include "core/Date.h"
#include "core/Valori.h"
#include "db/Archivio.h"
#include "tables/DatiTabelle.h"
#include "tables/LookupTribunali.h"
#include "ui/CampoData.h"
#include "ui/Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const QString strIntestazioneProspetto = QStringLiteral("Si è verificato il seguente errore durante la stampa del prospetto:");
}

void CalcoloVizar::CollegaGestoriStampe()
{
}

void CalcoloVizar::AzzeraUltimoCalcolo()
{
    arrMovimenti.Svuota();
    ultimoCalcolo.bCompletato = false;
}

void CalcoloVizar::RegistraUltimoCalcolo(const EsitoRegistro &esito)
{
    ultimoCalcolo.bCompletato = true;
    ultimoCalcolo.bRivalutazioneSuCapitale = esito.bRivalutazioneCalcolo;
    // The interest base of a run without interest is not recorded.
    if (esito.bInteressiCalcolo)
        ultimoCalcolo.intSuQualeCapitale = esito.intSuQualeCapitaleCalcolo;
    ultimoCalcolo.intMetodo = esito.intMetodoCalcolo;
    ultimoCalcolo.bIndiceCorretto = esito.bUltimoIndiceCorretto;
    ultimoCalcolo.strMeseIndiceFine = esito.strUltimoIndiceMese;
    ultimoCalcolo.strAnnoIndiceFine = esito.strUltimoIndiceAnno;
    ultimoCalcolo.strIndIstatFine = esito.strUltimoIndiceValore;
}

ValoriCalcoloVizar CalcoloVizar::ValoriStampa() const
{
    ValoriCalcoloVizar v = Valori();
    v.pratica = PraticaCorrente();
    v.bApplicaAestimatio = !chkNonCalcolareAestimatio->isChecked();
    v.strSezioniDaStampare = strSezioniDaStampare;
    v.bIndiceCorretto = ultimoCalcolo.bIndiceCorretto;
    v.strMeseIndiceFine = ultimoCalcolo.strMeseIndiceFine;
    v.strAnnoIndiceFine = ultimoCalcolo.strAnnoIndiceFine;
    v.strIndIstatFine = ultimoCalcolo.strIndIstatFine;

    // The end of the temporary disability: the accident date plus the days
    // of absolute and partial temporary disability.
    const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
    if (sinistro.isValid()) {
        qint64 giorni = ValoreInteger(txtGiorniITA->text());
        for (QLineEdit *g : txtGiorniITP)
            giorni += ValoreInteger(g->text());
        v.dDataFineInvaliditàTemporanea = sinistro.addDays(giorni);
    }
    // The start of validity of the point table of the chosen court table.
    const QString tabella = cboTabella->currentText();
    if (!tabella.isEmpty()) {
        Database &db = dbArchivio();
        const auto inUso = RecuperaTabellaUtilizzata(db, tabella);
        if (inUso) {
            const auto dettaglio = LeggiDettaglioTribunale(db, *inUso);
            if (dettaglio && dettaglio->DataDecorrenza)
                v.dDecorrenzaTabella = *dettaglio->DataDecorrenza;
        }
    }
    return v;
}

namespace {
// The synthetic and analytic reports state the table's start of validity:
// without it they are not made, and the user is told why.
bool DecorrenzaPresente(const ValoriCalcoloVizar &v)
{
    if (v.dDecorrenzaTabella.isValid())
        return true;
    const QString tabella = v.testo(QStringLiteral("cboTabella"));
    const QString motivo = tabella.isEmpty()
                               ? QStringLiteral("Non è stata scelta la tabella da utilizzare")
                               : QStringLiteral("Manca la data di decorrenza della tabella \"%1\"").arg(tabella);
    const QChar cr = QLatin1Char('\r');
    MessaggioErrore(strIntestazioneProspetto + cr + motivo + QLatin1Char('.') + cr + cr
                    + QStringLiteral("La stampa verrà annullata."));
    return false;
}
} // namespace

void CalcoloVizar::StampaSintetica()
{
    cmdPulsante_Click(9);
    if (!ultimoCalcolo.bCompletato)
        return;
    const ValoriCalcoloVizar v = ValoriStampa();
    if (!DecorrenzaPresente(v))
        return;
    const auto &c = CollegamentiCalcolo();
    const auto &stampa = optStampe[0]->isChecked() ? c.stampaSinteticaWord : c.stampaSinteticaModelloInterno;
    if (stampa)
        stampa(v);
}

void CalcoloVizar::StampaAnalitica()
{
    cmdPulsante_Click(9);
    if (!ultimoCalcolo.bCompletato)
        return;
    const auto &c = CollegamentiCalcolo();
    strSezioniDaStampare.clear();
    if (c.sceltaSezioniAnalitica)
        c.sceltaSezioniAnalitica(ValoriStampa(), strSezioniDaStampare);
    if (strSezioniDaStampare.isEmpty())
        return;
    const ValoriCalcoloVizar v = ValoriStampa();
    if (!DecorrenzaPresente(v))
        return;
    const auto &stampa = optStampe[0]->isChecked() ? c.stampaAnaliticaWord : c.stampaAnaliticaModelloInterno;
    if (stampa)
        stampa(v, arrMovimenti);
}

void CalcoloVizar::StampaDispositivo()
{
    cmdPulsante_Click(9);
    if (!ultimoCalcolo.bCompletato)
        return;
    const auto &c = CollegamentiCalcolo();
    const auto &stampa = optStampe[0]->isChecked() ? c.stampaDispositivoWord : c.stampaDispositivoModelloInterno;
    if (stampa)
        stampa(ValoriStampa());
}

void CalcoloVizar::CreaTestoMotivazione()
{
    cmdPulsante_Click(9);
    if (!ultimoCalcolo.bCompletato)
        return;
    const auto &c = CollegamentiCalcolo();
    if (!c.creaTestoMotivazione)
        return;
    const QString campo = c.creaTestoMotivazione(ValoriStampa(), arrMovimenti);
    if (!campo.isEmpty())
        if (QWidget *w = controllo(campo))
            w->setFocus();
}

void CalcoloVizar::MostraDettaglioMovimenti()
{
    cmdPulsante_Click(9);
    if (!ultimoCalcolo.bCompletato)
        return;
    if (arrMovimenti.MovimentiDaMostrare().empty()) {
        MessaggioAvviso(QStringLiteral("Nessun movimento da visualizzare: eseguire prima il calcolo."));
        return;
    }
    DettaglioMovimenti finestra(arrMovimenti, this);
    finestra.bRivalutazioneSuCapitale = ultimoCalcolo.bRivalutazioneSuCapitale;
    finestra.intSuQualeCapitale = ultimoCalcolo.intSuQualeCapitale;
    finestra.intMetodo = ultimoCalcolo.intMetodo;
    finestra.strNumeroPratica = Valori().strEtichettaPratica;
    finestra.exec();
}
