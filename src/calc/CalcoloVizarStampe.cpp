// The report commands and the movement detail.

#include "calc/CalcoloVizar.h"
#include "calc/DettaglioMovimenti.h"
#include "calc/RegistroMovimenti.h"
#include "ui/CampoData.h"
#include "ui/Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const QString strIntestazioneProspetto = QStringLiteral("Si è verificato il seguente errore durante la stampa del prospetto:");
}

// Drops the movements but lowers only the completion mark: the index, method and capital fields of
// ultimoCalcolo keep what an earlier run left there. Code that needs the data of the current run
// must therefore test bCompletato first.
void CalcoloVizar::AzzeraUltimoCalcolo()
{
    arrMovimenti.Svuota();
    ultimoCalcolo.bCompletato = false;
}

// Keeps the outcome of a finished run for later readers: ValoriStampa takes the index data from
// here, MostraDettaglioMovimenti the method and the bases. When bInteressiCalcolo is false,
// intSuQualeCapitale still holds the value of an earlier run.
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

// Joins two sources: the window's fields as they stand now and the index data of the last recorded
// run. The report commands therefore build the values anew after the run; the set built before it
// serves only to test the table's start.
ValoriCalcoloVizar CalcoloVizar::ValoriStampa() const
{
    ValoriCalcoloVizar v = Valori();
    v.pratica = PraticaCorrente();
    // The box says not to calculate while the value says to apply, so a ticked box gives false.
    v.bApplicaAestimatio = !chkNonCalcolareAestimatio->isChecked();
    v.strSezioniDaStampare = strSezioniDaStampare;
    v.bIndiceCorretto = ultimoCalcolo.bIndiceCorretto;
    v.strMeseIndiceFine = ultimoCalcolo.strMeseIndiceFine;
    v.strAnnoIndiceFine = ultimoCalcolo.strAnnoIndiceFine;
    v.strIndIstatFine = ultimoCalcolo.strIndIstatFine;

    v.dDataFineInvaliditàTemporanea = DataFineInvaliditàTemporanea();
    // A start that is not known becomes a null QDate, which DecorrenzaPresente rejects through
    // isValid().
    v.dDecorrenzaTabella = DecorrenzaTabellaInUso().value_or(QDate());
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
    // The table's start of validity does not come from the run: a report
    // that cannot be made is refused before the run says anything of its own.
    if (!TabellaDellaPraticaPresente() || !DecorrenzaPresente(ValoriStampa()))
        return;
    // The outcome is read from bCompletato, not from a return value.
    cmdPulsante_Click(9);
    if (!ultimoCalcolo.bCompletato)
        return;
    const ValoriCalcoloVizar v = ValoriStampa();
    const auto &c = CollegamentiCalcolo();
    // The first option picks the Word callback, otherwise the internal model's. If the chosen
    // callback was not set, the command ends without printing.
    const auto &stampa = optStampe[0]->isChecked() ? c.stampaSinteticaWord : c.stampaSinteticaModelloInterno;
    if (stampa)
        stampa(v);
}

void CalcoloVizar::StampaAnalitica()
{
    if (!TabellaDellaPraticaPresente() || !DecorrenzaPresente(ValoriStampa()))
        return;
    cmdPulsante_Click(9);
    if (!ultimoCalcolo.bCompletato)
        return;
    const auto &c = CollegamentiCalcolo();
    // Emptied so that the sections of an earlier report do not carry over. The chooser fills this
    // member; with no chooser, or no section chosen, it stays empty and the report is given up.
    strSezioniDaStampare.clear();
    if (c.sceltaSezioniAnalitica)
        c.sceltaSezioniAnalitica(ValoriStampa(), strSezioniDaStampare);
    if (strSezioniDaStampare.isEmpty())
        return;
    // Built again after the choice: the values handed to the chooser were made while the section
    // list was still empty.
    const ValoriCalcoloVizar v = ValoriStampa();
    const auto &stampa = optStampe[0]->isChecked() ? c.stampaAnaliticaWord : c.stampaAnaliticaModelloInterno;
    if (stampa)
        stampa(v, arrMovimenti);
}

// Unlike the synthetic and analytic reports, this one does not ask for the table's start before
// the run.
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
    // The callback returns the name of the control to go to. An empty name, or one that
    // controllo() does not resolve, leaves the focus where it is.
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
    // A run can be complete and still have no rows to show, so the list is tested apart from
    // bCompletato.
    if (arrMovimenti.MovimentiDaMostrare().empty()) {
        MessaggioAvviso(QStringLiteral("Nessun movimento da visualizzare: eseguire prima il calcolo."));
        return;
    }
    DettaglioMovimenti finestra(arrMovimenti, this);
    // These fields are set before exec(), which does not return until the dialog is closed.
    finestra.bRivalutazioneSuCapitale = ultimoCalcolo.bRivalutazioneSuCapitale;
    finestra.intSuQualeCapitale = ultimoCalcolo.intSuQualeCapitale;
    finestra.intMetodo = ultimoCalcolo.intMetodo;
    finestra.strNumeroPratica = Valori().strEtichettaPratica;
    finestra.exec();
}
