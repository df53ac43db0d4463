// The court table applied to the case: the routine that applies the chosen
// table step by step (checks, point value, daily values, captions, user
// values, death criterion), the death-by-points lists, the type-ahead of the
// court list, the table's document and the undo of the user values.

#include "calc/CalcoloVizar.h"

#include "calc/Aestimatio.h"
#include "calc/FormuleBiologico.h"
#include "calc/FormuleMorte.h"
#include "calc/FormuleTabella.h"
#include "calc/ImportiControllati.h"
#include "calc/LookupTabellePunti.h"
#include "calc/PassiProcedura.h"
#include "calc/ScritturaCampi.h"
#include "calc/VerificheTabella.h"
#include "core/Applicazione.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "tables/ChiaviTabelle.h"
#include "db/Archivio.h"
#include "platform/Percorsi.h"
#include "tables/ChiaviTabelle.h"
#include "tables/LookupTribunali.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/ExToolTip.h"
#include "ui/Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Texts into a control of any kind (a field, a label, a text box).
void impostaTesto(QWidget *w, const QString &testo)
{
    // CampoImporto is tried before QLineEdit so that an amount field goes through its own setter
    // and not through plain setText. A null widget fails each cast, so callers may pass the result
    // of a lookup that found nothing; a control of another kind is left alone.
    if (auto *c = qobject_cast<CampoImporto *>(w))
        c->impostaTesto(testo);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(testo);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(testo);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(testo);
}

void mostra(QWidget *w, bool visibile)
{
    if (w)
        w->setVisible(visibile);
}

// Runs the change handlers of a field as a write of its value would.
void rieseguiCambio(QLineEdit *campo)
{
    // Setting the same text again would not do: QLineEdit emits textChanged only when the text
    // differs. The signal is emitted by hand, so the handlers run on an unchanged value.
    if (campo)
        emit campo->textChanged(campo->text());
}

// The same for a user pair, from the element its value was typed in: the
// other is written from it as when it was typed.
void rieseguiCoppia(const QVector<QLineEdit *> &coppia)
{
    // The property holds the address of a QString with the currency last typed in. "Lire" replays
    // element 1 of the pair, while another text or no property replays element 0. The string must
    // live as long as the field, since the address is followed without a check.
    const QVariant v = coppia[0]->property("nerilo_coppia");
    const bool lire = v.isValid() && *static_cast<const QString *>(v.value<void *>()) == QLatin1String("Lire");
    rieseguiCambio(coppia[lire ? 1 : 0]);
}

const QString strTestoMacro = QStringLiteral(
    "Tabella Unica Nazionale approvata dal Consiglio dei\r"
    "Ministri il 3 agosto 2011, ma non ancora in vigore.\r"
    "I valori del punto base sono aggiornati con il\r"
    "D.M. 17-06-2011.\r"
    "Utilizzabile solo per eventuali tests di comparazione");

const QString strTestoNovePunti = QStringLiteral(
    "La tabella della micropermanente può essere utilizzata\r"
    "solo con punti di invalidità inferiori o uguali a 9");

const QString strDomandaValoriUtente = QStringLiteral(
    "L'utente ha immesso dei valori personalizzati che modificano i valori "
    "automatici delle tabelle prescelte. Ora l'utente cambia la tabella e "
    "deve decidere se:\r"
    "1. confermare i valori personalizzati che aveva impostato\r"
    "2. annullare i valori impostati e utilizzare i valori tabellari");

} // namespace

void CalcoloVizar::AggiornaAvvisoTabellaSenzaValori()
{
    // A table whose emptiness cannot be read is reported by the steps that read it.
    const QString tabella = TabellaScelta();
    // With no table chosen the answer is set to "not empty" without asking the archive, so the
    // warning is hidden. It shows only when the read succeeds and finds a table without values.
    const auto vuota = tabella.isEmpty() ? EsitoRicerca<bool>::trovato(false) : TabellaPuntiVuota(dbArchivio(), tabella);
    lblTabellaSenzaValori->setVisible(vuota.ok() && *vuota);
}

QString CalcoloVizar::TabellaScelta() const
{
    const int i = cboTabella->currentIndex();
    return i >= 0 ? cboTabella->itemText(i) : QString();
}

void CalcoloVizar::CollegaGestoriTabella()
{
    // The signal also fires when code changes the selection, so each setCurrentIndex on this list
    // that is not blocked runs the whole routine again, nested inside the caller. The refusals in
    // cboTabella_Click count on this.
    connect(cboTabella, &QComboBox::currentIndexChanged, this, [this] { cboTabella_Click(); });
    // The list's own keyboard search gives way to the type-ahead of the
    // court's initial; the document link and the names show their tooltips.
    class Filtro : public QObject
    {
    public:
        // The window is the filter's parent and deletes it, so m_w stays valid for as long as the
        // filter exists.
        explicit Filtro(CalcoloVizar *w) : QObject(w), m_w(w) {}
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (o == m_w->cboTabella && e->type() == QEvent::KeyPress) {
                auto *k = static_cast<QKeyEvent *>(e);
                // Enter moves to the next control and is consumed here, so the list does not see
                // it.
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                    m_w->focusNextChild();
                    return true;
                }
                const QString t = k->text();
                // Only a single printable character without Ctrl or Alt goes to the type-ahead.
                // Arrows, function keys and shortcuts return false and keep the list's normal
                // behaviour.
                if (t.size() == 1 && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                    return m_w->cboTabella_KeyPress(t.at(0).unicode());
                return false;
            }
            if (o == m_w->lblVediPDF) {
                if (e->type() == QEvent::MouseButtonRelease) {
                    m_w->lblVediPDF_Click();
                    return true;
                }
                if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
                    m_w->lblVediPDF_MouseMove();
                return false;
            }
            if (o == m_w->txtDanneggiato && (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter))
                m_w->txtDanneggiato_MouseMove();
            // The undo images are told apart by their key in imgAnnulla, the same index that
            // imgAnnulla_Click expects. A release on some other watched control falls through
            // unconsumed.
            if (e->type() == QEvent::MouseButtonRelease)
                for (auto it = m_w->imgAnnulla.cbegin(); it != m_w->imgAnnulla.cend(); ++it)
                    if (it.value() == o) {
                        m_w->imgAnnulla_Click(it.key());
                        return true;
                    }
            return false;
        }

    private:
        CalcoloVizar *m_w;
    };
    auto *filtro = new Filtro(this);
    cboTabella->installEventFilter(filtro);
    lblVediPDF->installEventFilter(filtro);
    // Without tracking, Qt sends mouse moves only while a button is held, and the tooltip would
    // not follow plain hovering.
    lblVediPDF->setMouseTracking(true);
    txtDanneggiato->installEventFilter(filtro);
    txtDanneggiato->setMouseTracking(true);
    // Only the images already in imgAnnulla at this point are watched, so the map must be filled
    // before this method is called.
    for (QWidget *a : std::as_const(imgAnnulla))
        a->installEventFilter(filtro);
}

// ---------------------------------------------------------------- the routine

void CalcoloVizar::cboTabella_Click()
{
    // Applies the selection in a fixed order: the empty selection is handled first, then the
    // checks that may refuse the table, and only then the phases that write values. A refusal
    // changes the selection, which runs this handler again from inside itself; the outer call must
    // then return without writing anything more.
    PassiProcedura passo(QStringLiteral("doTabellaTribunaliClick"));
    Database &db = dbArchivio();
    const std::array<QRadioButton *, 4> opzioni{optApplicaRivalutazione[0], optApplicaRivalutazione[1], optIndiceISTAT[0],
                                                optIndiceISTAT[1]};
    m_strTabellaSenzaValoriDetta.clear();
    // The failed moves were those of the table left; the new one moves afresh.
    m_rivalutazioniMancate.clear();
    AggiornaAvvisoTabellaSenzaValori();
    // An empty selection also arrives here after a refusal. The points are locked because there is
    // no table to price them, while the four revaluation options are all opened again, since no
    // table start limits them now.
    if (cboTabella->currentIndex() < 0) {                                                      // 240
        TogliValoriTabella(passo);
        passo(260, [&] { txtPuntiInvalidità->setEnabled(false); });
        passo(280, [&] {
            for (QRadioButton *o : opzioni)
                o->setEnabled(true);
        });
        return;
    }
    // A table chosen takes the place of the case's own, missing one.
    m_strTabellaMancante.clear();
    // Only a notice: the table is applied all the same.
    if (visibile() && TabellaMacroProvvisoria(cboTabella->currentText()))                     // 400-440
        passo(420, [&] { MessaggioAvviso(strTestoMacro); });
    const QString strTabella = cboTabella->currentText();                                       // 580
    passo(600, [&] { RiempiComboVizarMoraleDaMorte_a_punti(strTabella); });
    passo(620, [&] { lblVediPDF->setVisible(Valore(RecuperaDocumentazioneTabelle(db, Valore(TabellaInUso(db, strTabella))))); });
    passo(640, [&] { txtAumentoDiminuzioneMorte->setText(QStringLiteral("0,00")); });
    passo(660, [&] { Modificata(); });
    passo(680, [&] { AbilitaOpzioniRivalutazione(strTabella); });

    // DataSinistro() throws on a text that is not a date, so this test stands before its use in
    // the checks below.
    const bool conData = txtDataSinistro->Testo() != strDataVuota;
    if (visibile()) {                                                                           // 940-1160
        passo(960, [&] {
            // A table outside its period of validity gives a warning but is not refused; the
            // routine goes on.
            if (TabellaDiLegge(strTabella) && conData) {
                const ValiditàTabella v = Valore(VerificaValiditàTabella(db, DataSinistro(), strTabella));
                if (!v.bValida)
                    MessaggioAvviso(TestoFuoriValidità(v));
            }
        });
        // Stays at its default when the date is missing or the points are zero, and the steps that
        // follow then work on that default.
        EsitoLegge57 legge;
        passo(1020, [&] {
            if (conData && !ValoreCurrency(txtPuntiInvalidità->text()).isZero())
                legge = VerificaLegge57_2001(DataSinistro(), strTabella, txtPuntiInvalidità->text(), bAvvisoLegge57);
        });
        passo(1060, [&] {
            if (!legge.strTesto.isEmpty())
                MessaggioAvviso(CodiceLegge57Bloccante(legge.intCodice)
                                    ? TestoPuntiETabellaTolti(legge.strTesto, txtPuntiInvalidità->text(), strTabella)
                                    : legge.strTesto);
        });
        // Refusal on a blocking code: the points are emptied before the selection goes to -1, so
        // the nested run of this handler, which takes the table's values out of the window,
        // already finds no points. The return keeps this outer call from writing the values of the
        // refused table back.
        if (CodiceLegge57Bloccante(legge.intCodice)) {
            passo(1120, [&] { txtPuntiInvalidità->setText(QString()); });
            passo(1140, [&] { cboTabella->setCurrentIndex(-1); });
            passo(1160, [&] { cboTabella->setFocus(); });
            return;
        }
    }
    passo(1280, [&] { txtPuntiInvalidità->setEnabled(true); });
    passo(1300, [&] {
        // The limit follows the table: 9 points for a micro-permanent one, 100 for the others. The
        // 20 per cent warning is hidden here only for the others.
        txtPuntiInvalidità->setProperty("massimo", TabellaMicropermanente(strTabella) ? 9 : 100);
        if (!TabellaMicropermanente(strTabella)) {
            lblSuperato20PerCento->hide();
            shpSuperato20PerCento->hide();
        }
    });
    // With 9 points a micro-permanent table passes; with 9,5 or 12 it is refused. The selection
    // then returns to the last table that was applied, or to none if there was none, and that
    // change runs the handler again for the table restored.
    if (ValoreCurrency(txtPuntiInvalidità->text()) > Money::fromInteger(9) && TabellaMicropermanente(strTabella)) {
        passo(1520, [&] { MessaggioAvviso(strTestoNovePunti); });                               // 1480-1600
        passo(1540, [&] {
            cboTabella->setCurrentIndex(strTabellaPrecedente.isEmpty() ? -1
                                                                       : CercaInElenco(cboTabella, strTabellaPrecedente, false));
        });
        return;
    }

    // The order matters: the table's values are written first, then the user is asked about his
    // own values, whose handlers must find the new table in place, and the death criterion comes
    // last.
    ApplicaPuntoTabella(passo, strTabella);                                                     // 1680-2800
    ApplicaValoriGiornalieri(passo, strTabella);                                                // 2840-4360
    if (visibile())                                                                             // 4400-4940
        passo(4400, [&] { DomandaValoriUtente(); });
    ApplicaCriterioMorte(passo, strTabella);                                                    // 5020-8220
}

void CalcoloVizar::AbilitaOpzioniRivalutazione(const QString &strTabella)
{
    const std::array<QRadioButton *, 4> opzioni{optApplicaRivalutazione[0], optApplicaRivalutazione[1], optIndiceISTAT[0],
                                                optIndiceISTAT[1]};
    // With the box unticked the options are open whatever the dates. With it ticked they open only
    // if the accident is later than the table's start: an accident on the very day of the start
    // leaves them closed. With no accident date they stay as they were.
    if (!chkNonCalcolareAestimatio->isChecked()) {
        for (QRadioButton *o : opzioni)
            o->setEnabled(true);
        return;
    }
    if (txtDataSinistro->Testo() == strDataVuota)
        return;
    const QDate t = Valore(DecorrenzaTabella(dbArchivio(), strTabella));
    const bool abilitate = DataSinistro() > t;
    for (QRadioButton *o : opzioni)
        o->setEnabled(abilitate);
}

// Throws error 13 when the field does not hold a date, the empty mask included. Callers compare
// the text with strDataVuota first, or run where an exception is handled.
QDate CalcoloVizar::DataSinistro() const
{
    const QDate d = DataDaTesto(txtDataSinistro->Testo());
    if (!d.isValid())
        throw ErroreProgramma(13, QStringLiteral("La data del sinistro \"%1\" non è una data").arg(txtDataSinistro->Testo()));
    return d;
}

// Steps 1680 to 2800: the point value, the permanent amount and its split,
// the range of point values and the 20% limit.
void CalcoloVizar::ApplicaPuntoTabella(PassiProcedura &passo, const QString &strTabella)
{
    Database &db = dbArchivio();
    const Money punti = ValoreCurrency(txtPuntiInvalidità->text());
    // A table without values ends the phase only when there are points to price. With zero points
    // the steps below still run and empty the fields.
    if (!punti.isZero() && TabellaSenzaValori(passo, 1680, strTabella))
        return;
    // Points beyond the micro-permanent table read no row: leaving the
    // points (or opening the case) says why, and nothing is priced.
    const bool oltre = PuntiOltreLaTabella();
    passo(1680, [&] {
        // With no points, or points beyond the table, the field is emptied rather than set to
        // zero, and the lookup is not tried.
        if (!punti.isZero() && !oltre)
            ScriviImporto(txtValorePuntoE[0], DaDoubleControllato(
                Valore(PuntoRivalutatoDaTabella(db, strTabella, txtPuntiInvalidità->text()))));
        else
            txtValorePuntoE[0]->setText(QString());
    });
    passo(1740, [&] {
        // The split is decided by the archive itself: it applies when a table named DB_, the key
        // and _bis exists for the chosen name.
        bTabellaBis = db.EsisteTabella(QStringLiteral("DB_") + ChiaveDaNome(strTabella) + QStringLiteral("_bis"));
        MostraSuddivisioneBis();
    });
    // Starts at false, so the permanent amounts are not priced unless the step below finds an age.
    bool conEtà = false;
    passo(1760, [&] { conEtà = EtàInserita(); });
    // Pricing needs three things together: an age, points other than zero, and points within the
    // table. The call is made in the other cases too, with false.
    ScriviPermanenti(passo, strTabella, conEtà && !punti.isZero() && !oltre, {1800, 1880, 2060, 2500, 2680});
}

// Steps 2840 to 4360: the personalised-increase limit, the daily values,
// the value of a death point, the revaluation captions and the table texts.
void CalcoloVizar::ApplicaValoriGiornalieri(PassiProcedura &passo, const QString &strTabella)
{
    Database &db = dbArchivio();
    passo(2840, [&] { AggiornaTestoAumentoPersonalizzato(); });
    // The key is looked up again inside each step that uses it, so a failed lookup belongs to that
    // step and not to the method as a whole.
    auto chiave = [&] { return Valore(TabellaInUso(db, strTabella)); };
    passo(2900, [&] {
        const auto minimo = CampoDettaglioTribunali(db, chiave(), QStringLiteral("TemporaneaAssolutaMin"));
        const auto massimo = CampoDettaglioTribunali(db, chiave(), QStringLiteral("TemporaneaAssolutaMax"));
        // A minimum that cannot be read counts as none.
        const auto d = DidascalieGiornaliero(minimo.ok() ? *minimo : Money(), massimo.ok() ? *massimo : Money());
        lblDBio[4]->setText(d.lblDBio4);
        lblDBio[27]->setText(d.lblDBio27);
    });
    passo(3080, [&] {
        ScriviImporto(txtValoreGiornalieroITA[0],
                      Valore(CampoDettaglioTribunali(db, chiave(), QStringLiteral("TemporaneaAssoluta"))));
    });
    // A value written equal to the previous one runs no handler.
    AggiornaAvvisoGiornaliero();
    passo(3100, [&] {
        ScriviImporto(txtValoreGiornalieroDegenza[0],
                      Valore(CampoDettaglioTribunali(db, chiave(), QStringLiteral("DegenzaOspedaliera"))));
    });
    passo(3120, [&] {
        ScriviImporto(txtValoreIntervento[0],
                      Valore(CampoDettaglioTribunali(db, chiave(), QStringLiteral("InterventoChirurgico"))));
    });
    passo(3140, [&] { ScriviImporto(txtEuroPerPunto[0], Valore(RecuperaValorePuntoVizarMorte(db, chiave()))); });
    passo(3160, [&] {
        // Shows the arrow of the table value and hides the user's arrow and the undo image. It is
        // the same trio as the row with index 0 in AnnullaValoreUtenteMorale: arrows 26 and 27,
        // image 0.
        mostra(imgFreccia.value(26), true);
        mostra(imgFreccia.value(27), false);
        mostra(imgAnnulla.value(0), false);
    });
    // Recorded only here, after the checks that can refuse a table, so the nine-point refusal goes
    // back to a table that had passed them.
    strTabellaPrecedente = strTabella;                                                          // 3180
    if (txtDataSinistro->Testo() != strDataVuota) {
        passo(3200, [&] { ScriviDidascaliaFineTemporanea(false); });
        passo(3600, [&] { ScriviDidascalieDataSinistro(); });
    }
    passo(3980, [&] {
        const QString t = QStringLiteral("alla data della tabella (") + TestoDaData(Valore(DecorrenzaTabella(db, strTabella)))
                          + QLatin1Char(')');
        // These captions give the table's date even when no accident date is entered. An index
        // absent from lblRiep gives a null label, which impostaTesto ignores.
        for (int i : {1, 6, 14, 21, 24, 27})
            impostaTesto(lblRiep.value(i), t);
    });
    // The table's texts: without a detail row both stay empty, the failure
    // is reported.
    const auto dettaglio = [&] { return Valore(RecuperaDettaglioTabella(db, chiave())); };
    passo(4100, [&] {
        // Emptied and hidden before the read, so a failed read leaves no text of the table applied
        // before.
        lblDanneggiato[8]->clear();
        lblDanneggiato[8]->hide();
        const QString t = dettaglio().TestoTabellaUtilizzata;
        lblDanneggiato[8]->setText(t);
        lblDanneggiato[8]->setVisible(!t.isEmpty());
    });
    passo(4260, [&] {
        QWidget *metodo = controllo(QStringLiteral("txtMetodoCalcoloVizarMorale"));
        impostaTesto(metodo, QString());
        const QString t = dettaglio().MetodoCalcoloVizarMorale;
        impostaTesto(metodo, t);
        // The text shows only under the first option for this amount and only when the table has
        // one; it is written into the control in either case.
        if (metodo)
            metodo->setVisible(optApplicaVizarMorale[0]->isChecked() && !t.isEmpty());
    });
}

// No table chosen, by the user or because the table was refused on its points
// or on the accident date: nothing read from the table left stays in the
// window, nor what was computed from it, and nothing is moved to the
// accident date from its start; the user's own values stay, in force.
void CalcoloVizar::TogliValoriTabella(PassiProcedura &passo)
{
    passo(240, [&] {
        lblVediPDF->hide();
        lblDanneggiato[8]->clear();
        lblDanneggiato[8]->hide();
        if (QWidget *metodo = controllo(QStringLiteral("txtMetodoCalcoloVizarMorale"))) {
            impostaTesto(metodo, QString());
            metodo->hide();
        }
        mostra(controllo(QStringLiteral("cmdCriteri")), false);
    });
    passo(240, [&] {
        bTabellaBis = false;
        MostraSuddivisioneBis();
        // The point value goes to zero before the permanent amounts are reset, so that what its
        // handlers compute does not outlast the reset.
        ScriviImporto(txtValorePuntoE[0], Money());
        AzzeraImportiPermanenti();
        AggiornaTestoAumentoPersonalizzato();
    });
    passo(240, [&] {
        // Zero for both limits gives the same captions as a table whose minimum and maximum could
        // not be read.
        const auto d = DidascalieGiornaliero(Money(), Money());
        lblDBio[4]->setText(d.lblDBio4);
        lblDBio[27]->setText(d.lblDBio27);
    });
    // Each write runs the field's handlers: the amounts priced on the value
    // follow it.
    for (const QVector<QLineEdit *> *valore : {&txtValoreGiornalieroITA, &txtValoreGiornalieroDegenza, &txtValoreIntervento,
                                               &txtEuroPerPunto, &txtVizarMorale100})
        passo(240, [&] {
            for (QLineEdit *t : *valore)
                t->clear();
        });
    passo(240, [&] {
        for (int i = 0; i < cboVizarMorte_a_punti.size(); ++i) {
            {
                // The block covers only the list, so that emptying it does not run its selection
                // handler. The text field below is cleared outside the block, and its handlers do
                // run.
                const QSignalBlocker blocco(cboVizarMorte_a_punti[i]);
                cboVizarMorte_a_punti[i]->clear();
            }
            if (i < txtVizarMorte_a_punti.size())
                txtVizarMorte_a_punti[i]->clear();
        }
    });
    if (bVizarDaMorte) {
        passo(240, [&] {
            for (QPlainTextEdit *c : std::as_const(txtCriterioMorte)) {
                c->clear();
                c->hide();
            }
            {
                const QSignalBlocker blocco(cboCategoriaDanneggiati);
                cboCategoriaDanneggiati->clear();
            }
            for (QLineEdit *t : {txtImportoMinimo[0], txtImportoMedio[0], txtImportoMassimo[0], txtImportoUnico[0]})
                t->clear();
            SeguiCategoriaLibera();
        });
    }
    // A user value equal to the table's was not in force: with no table it is.
    for (const QVector<QLineEdit *> *utente : {&txtMod_ValorePuntoInterpolato, &txtMod_ValoreGiornalieroITA, &txtMod_Degenza,
                                               &txtMod_Interventi, &txtMod_EuroPerPunto, &txtMod_ImportoUtente})
        if (!ValoreCampo((*utente)[0]).isZero())
            passo(240, [&] { rieseguiCoppia(*utente); });
    // Without a table date no amount is moved to the accident date: the
    // second column stays empty under the captions of no move.
    passo(240, [&] {
        // This comes after the user pairs are replayed: their handlers may write computed amounts,
        // and whatever they put in these fields is removed here.
        for (QLineEdit *t : {txtDevalutazioneFineTemporanea[0], txtDevalutazioneFineTemporanea[1], txtDevalutazioneDataSinistroE[0],
                             txtDevalutazioneDataSinistroL[0], txtDevalutazioneDataSinistroE[1], txtDevalutazioneDataSinistroL[1],
                             txtRiepilogoMorte[2], txtRiepilogoMorte[3], txtRiepilogoCongiunto[2], txtRiepilogoCongiunto[3],
                             txtRiepilogoCongiunto[6], txtRiepilogoCongiunto[7]})
            t->clear();
        // The captions that ApplicaValoriGiornalieri stamps with the table's date (1, 6, 14, 21,
        // 24 and 27) are all in this list, so no date of the table left remains on them.
        for (int i : {1, 6, 8, 9, 11, 14, 21, 23, 24, 27, 28})
            impostaTesto(lblRiep.value(i), DidascaliaRiepilogo(i));
    });
    AggiornaAvvisoGiornaliero();
}

// Steps 4400 to 4940: user values in force when another table is applied.
void CalcoloVizar::DomandaValoriUtente()
{
    // Looks at four markers only: 0 for the point value, 1 for the daily value, 2 for Degenza and
    // 3 for Interventi. One "U" among them is enough to ask. The markers from 4 up belong to the
    // other user values and do not raise the question.
    bool conUtente = false;
    for (int i = 0; i <= 3; ++i)
        conUtente = conUtente || arrOrigineValore[std::size_t(i)] == QLatin1String("U");
    if (!conUtente)
        return;
    const int risposta =
        MessaggioConPulsanti(strDomandaValoriUtente, strTitoloApplicazione(), IconaDomanda, true, 0, true,
                             {QStringLiteral("Conferma i valori personalizzati"), QStringLiteral("Utilizza i valori tabellari")});
    // Only answer 0, the first button, keeps the user's values. Their change handlers are run
    // again because the fields have not changed, while the table values beneath them have.
    if (risposta == 0) {
        txtMod_ValorePuntoInterpolato_Change(0);
        txtMod_ValoreGiornalieroITA_Change(0);
        ConfermaValoriUtenteDegenzaInterventi();
        return;
    }
    for (int i = 0; i <= 3; ++i)
        arrOrigineValore[std::size_t(i)] = QStringLiteral("C");
    // The order in this block counts. The currency is set before the zero is written, so that the
    // zero is read as euro. The marker is put back to "C" after the write, because the write can
    // run the user field's handler. The table's own handler comes last, once the marker no longer
    // names a user value. The same is then done for the daily value.
    strValutaValorePunto = QStringLiteral("Euro");
    ScriviImporto(txtMod_ValorePuntoInterpolato[0], Money());
    arrOrigineValore[0] = QStringLiteral("C");
    txtValorePuntoInterpolato_Change(0);
    strValutaValoreGiornaliero = QStringLiteral("Euro");
    ScriviImporto(txtMod_ValoreGiornalieroITA[0], Money());
    arrOrigineValore[1] = QStringLiteral("C");
    txtValoreGiornalieroITA_Change(0);
    AnnullaValoriUtenteDegenzaInterventi();
}

// Steps 5020 to 8220: the partial temporary rows, the criteria picture and,
// in a death case, the court's death criterion, categories and frames.
void CalcoloVizar::ApplicaCriterioMorte(PassiProcedura &passo, const QString &strTabella)
{
    Database &db = dbArchivio();
    // Done here and not with the daily values because DomandaValoriUtente, which runs in between,
    // can change the daily value in force.
    passo(5020, [&] { CalcolaInvaliditàTemporaneaParziale(); });
    auto chiave = [&] { return Valore(TabellaInUso(db, strTabella)); };
    // Stays false if the lookup gives no answer: the button is then hidden and no picture is
    // looked for.
    bool criteri = false;
    passo(5060, [&] { criteri = Valore(RecuperaCriteriPerFasce(db, chiave())); });
    passo(5080, [&] { mostra(controllo(QStringLiteral("cmdCriteri")), criteri); });
    if (criteri) {
        passo(5340, [&] {
            const auto file = FileDiTabella(Funzioni().strPercorsoCriteriPerFasce, chiave(), QStringLiteral(".jpg"));
            // No file for this table is a normal case and leaves the picture as it is. A file that
            // is named but is absent or cannot be loaded raises error 53 below.
            if (!file)
                return;
            const QString percorso = Valore(*file);
            QPixmap immagine;
            if (!QFile::exists(percorso) || !immagine.load(percorso))
                throw ErroreProgramma(53, QStringLiteral("Non trovo il file \"%1\"").arg(percorso));
            if (auto *p = qobject_cast<QLabel *>(controllo(QStringLiteral("Picture3"))))
                p->setPixmap(immagine);
        });
    }
    // The steps above apply to each case; from here on only death cases go on.
    if (!bVizarDaMorte)                                                                        // 5380
        return;
    passo(5400, [&] {
        for (int i : {0, 1}) {
            QWidget *c = controllo(QStringLiteral("txtCriterioMorte(%1)").arg(i));
            impostaTesto(c, QString());
            mostra(c, false);
        }
        txtCategoriaDanneggiato->hide();
        txtCategoriaDanneggiato->clear();
    });
    passo(5460, [&] {
        // The key built from the chosen name is tried first. If its record has no criterion, the
        // key of the table in use is tried. With no criterion in either, the field stays hidden,
        // as the step above left it.
        auto d = Valore(RecuperaDatiTribunale(db, ChiaveDaNome(strTabella)));
        if (d.CriterioVizarDaMorte.isEmpty())
            d = Valore(RecuperaDatiTribunale(db, chiave()));
        if (!d.CriterioVizarDaMorte.isEmpty()) {
            QWidget *c = controllo(QStringLiteral("txtCriterioMorte(0)"));
            impostaTesto(c, QStringLiteral("CRITERIO GENERALE DANNO DA MORTE - ") + d.CriterioVizarDaMorte);
            mostra(c, true);
        }
    });
    passo(5600, [&] {
        for (const char *nome : {"txtImportoMinimo(0)", "txtImportoMedio(0)", "txtImportoMassimo(0)", "txtImportoUnico(0)"})
            impostaTesto(controllo(QString::fromLatin1(nome)), QStringLiteral("0,00"));
        AzzeraImportoUtenteMorte();
    });
    // The list is rebuilt in two parts. Inside the block it is filled and left at -1 without
    // running its handler. Outside it, entry 0 is selected, which is then a real change and makes
    // Qt emit the signal.
    passo(5700, [&] {
        {
            // The list's own selection of its first entry is not the user's.
            const QSignalBlocker blocco(cboCategoriaDanneggiati);
            cboCategoriaDanneggiati->clear();
            const QStringList voci = Valore(CategorieSuperstiti(db, ChiaveDaNome(strTabella), chiave()));
            for (const QString &v : voci)
                cboCategoriaDanneggiati->addItem(v, 0);
            cboCategoriaDanneggiati->addItem(strCategoriaLibera, 0);
            cboCategoriaDanneggiati->setCurrentIndex(-1);
        }
        // The free category is added in each case, so a count of 1 means the table has no
        // categories of its own and nothing is selected. With two categories the count is 3 and
        // the first becomes current.
        if (cboCategoriaDanneggiati->count() > 1)
            cboCategoriaDanneggiati->setCurrentIndex(0);
    });
    MetodoMorte metodo = MetodoMorte::Altro;
    // A type that cannot be read is passed on as an empty text, so a layout is chosen even then;
    // the initial Altro covers a step that does not finish.
    passo(6260, [&] { metodo = MetodoVizarDaMorte(RecuperaTipoVizarDaMorte(db, strTabella).ok()
                                                      ? *RecuperaTipoVizarDaMorte(db, strTabella) : QString()); });
    const LayoutMorte l = LayoutFrameMorte(metodo);
    // The step number comes from the layout itself, so an error reported here tells which
    // arrangement was being applied.
    passo(l.intRiga, [&] { DisponiFrameMorte(l); });
    if (metodo == MetodoMorte::Abcd)
        passo(7480, [&] { ScriviVizarMorale100(); });
}

void CalcoloVizar::DisponiFrameMorte(const LayoutMorte &l)
{
    cboCategoriaDanneggiati->setVisible(l.bElencoCategorie);
    // Bounded by both the frames that exist and the 11 flags of the layout, so a shorter list of
    // frames is accepted.
    for (int i = 0; i < frmMorte.size() && i < 11; ++i)
        frmMorte[i]->setVisible(l.frame[std::size_t(i)]);
    // The recorded tops apply once the window has been activated.
    const QVariant alto = arrPosizioniMorte[l.intRigaPosizioni][1];
    // A top of zero, or one not yet recorded, converts to 0 and leaves the frame where it is. Only
    // the vertical position changes. The row comes from the layout and the column is the frame's
    // number.
    if (alto.toDouble() > 0)
        frmMorte[1]->move(frmMorte[1]->x(), int(alto.toDouble()));
    // Frame 5 takes its top from row 2 whatever row the layout names for frame 1.
    if (l.bSpostaFrame5 && arrPosizioniMorte[2][5].toDouble() > 0)
        frmMorte[5]->move(frmMorte[5]->x(), int(arrPosizioniMorte[2][5].toDouble()));
    mostra(controllo(QStringLiteral("pctSequenza(3)")), l.bSequenza);
    if (l.bAzzeraDidascalie) {
        frmMorte[1]->setTitle(QString());
        mostra(lblMorte.value(29), false);
        mostra(lblMorte.value(44), false);
    }
    SeguiCategoriaLibera();
}

void CalcoloVizar::ScriviVizarMorale100()
{
    int anni = 0, mesi = 0;
    // An age that does not parse ends the method quietly and leaves the amount already shown.
    try {
        anni = ValoreInteger(txtAnniDefunto->text());
        mesi = ValoreInteger(txtMesiDefunto->text());
    } catch (const ErroreProgramma &) {
        return;
    }
    // Either part of the age is enough: 0 years and 3 months goes on, 0 and 0 stops.
    if ((anni <= 0 && mesi <= 0) || cboTabella->currentIndex() < 0)
        return;
    // Only the years choose the column; the months serve for the test above. For 0 years and 8
    // months, ColonnaDefunto receives 0. The row read is the one for 100.
    const int colonna = ColonnaDefunto(int(ValoreCurrency(txtAnniDefunto->text()).toDouble()));
    const double v = Valore(ValoreDaTabella(dbArchivio(), cboTabella->currentText(), QString::number(colonna),
                                            QStringLiteral("100")));
    if (QLineEdit *t = campo(QStringLiteral("txtVizarMorale100(0)")))
        ScriviImporto(t, DaDoubleControllato(v));
}

// ------------------------------------------------------- death-by-points lists

void CalcoloVizar::RiempiComboVizarMoraleDaMorte_a_punti(const QString &strTabella)
{
    // Returns before touching the lists, so an empty name does not empty them; that is done by
    // TogliValoriTabella.
    if (strTabella.isEmpty())
        return;
    PassiProcedura passo(QStringLiteral("RiempiComboVizarMoraleDaMorte_a_punti"));
    Database &db = dbArchivio();
    QString chiave;
    passo(120, [&] { chiave = Valore(TabellaInUso(db, strTabella)); });
    std::array<std::vector<VocePuntiMorte>, 5> voci;
    passo(160, [&] { voci = Valore(VociPuntiMorte(db, chiave)); });
    // Position i in voci fills list i, up to five lists or as many as the window has. If a lookup
    // above gives nothing, voci is still empty and the lists are emptied, so no entries of the
    // table left remain.
    for (int i = 0; i < 5 && i < cboVizarMorte_a_punti.size(); ++i) {
        QComboBox *c = cboVizarMorte_a_punti[i];
        const QSignalBlocker blocco(c);
        c->clear();
        for (const VocePuntiMorte &v : voci[std::size_t(i)])
            c->addItem(v.strCategoria, v.intDato);
        // Qt makes the first entry added to an empty list current, so the selection is taken away
        // again. The block on signals is still active, and no handler sees either change.
        c->setCurrentIndex(-1);
        if (i < txtVizarMorte_a_punti.size())
            txtVizarMorte_a_punti[i]->clear();
    }
}

// ---------------------------------------------------------------- keys, links

bool CalcoloVizar::cboTabella_KeyPress(int carattere)
{
    // The entries are taken in the order shown, because the index found among them is used
    // directly as the list's index.
    QStringList voci;
    for (int i = 0; i < cboTabella->count(); ++i)
        voci << cboTabella->itemText(i);
    const int i = IndiceTabellaPerIniziale(voci, QChar(CarattereMaiuscolo(carattere)));
    if (i >= 0)
        cboTabella->setCurrentIndex(i);
    // True even when no table matches: the filter then consumes the key, and the list's own search
    // does not start on it.
    return true;
}

void CalcoloVizar::lblVediPDF_Click()
{
    try {
        const QString chiave = Valore(TabellaInUso(dbArchivio(), ChiaveDaNome(cboTabella->currentText())));
        const auto file = FileDiTabella(Funzioni().strPercorsoDocumentazioneTabelle, chiave, QStringLiteral(".pdf"));
        // No file for the table ends the click in silence. A file that was expected but has an
        // error shows its message instead of opening.
        if (!file)
            return;
        if (!file->ok()) {
            MessaggioAvviso(file->messaggio());
            return;
        }
        ApriDocumento(**file);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("lblVediPDF_Click"), 0);
    }
}

// The two tooltips of the party frame share their one-at-a-time rule: a new
// one only when none of the window's is up.
void CalcoloVizar::MostraSuggerimento(QWidget *proprietario, const QString &testo)
{
    // Mouse moves arrive in a stream, so a request made while a tooltip is up is dropped. Both
    // signs are needed to refuse one: the tooltip still alive and the mark that the window showed
    // it. A window without a tooltip object does nothing.
    if (!objToolTip || (objToolTip->Alive() && bToolTipMostrato))
        return;
    bToolTipMostrato = true;
    objToolTip->Font().setFamily(QStringLiteral("Verdana"));
    objToolTip->KillTime(1500);
    objToolTip->ShowToolTip(proprietario, QStringLiteral("Documentazione tabelle"), testo, 2, 100);
}

void CalcoloVizar::lblVediPDF_MouseMove()
{
    MostraSuggerimento(frmDanneggiato, QStringLiteral("Visualizza i criteri adottati per la redazione\r\ndella tabella "
                                                      "selezionata\r\n(documento in formato PDF)"));
}

void CalcoloVizar::txtDanneggiato_MouseMove()
{
    MostraSuggerimento(txtDanneggiato, QStringLiteral("Visualizza il documento predisposto dal\r\n") + cboTabella->currentText()
                                           + QStringLiteral("\r\ncontenente i criteri di realizzazione della\r\n"
                                                            "tabella del danno da morte (formato PDF)"));
}

// -------------------------------------------------------------- undo images

void CalcoloVizar::imgAnnulla_Click(int Index)
{
    try {
        // Images 1 and 3 undo the point value and the daily value, with the same sequence as
        // DomandaValoriUtente: currency, zero, marker, table handler. The other indexes are looked
        // up in the list of AnnullaValoreUtenteMorale.
        switch (Index) {
        case 1:
            strValutaValorePunto = QStringLiteral("Euro");
            ScriviImporto(txtMod_ValorePuntoInterpolato[0], Money());
            arrOrigineValore[0] = QStringLiteral("C");
            txtValorePuntoInterpolato_Change(0);
            imgFreccia[0]->show();
            imgFreccia[1]->hide();
            imgAnnulla[1]->hide();
            // Hidden after the table's handler has run, so the 20 per cent warning does not
            // outlast the user value that was removed.
            lblSuperato20PerCento->hide();
            shpSuperato20PerCento->hide();
            break;
        case 3:
            strValutaValoreGiornaliero = QStringLiteral("Euro");
            ScriviImporto(txtMod_ValoreGiornalieroITA[0], Money());
            arrOrigineValore[1] = QStringLiteral("C");
            txtValoreGiornalieroITA_Change(0);
            imgFreccia[2]->show();
            imgFreccia[3]->hide();
            imgAnnulla[3]->hide();
            break;
        default:
            AnnullaValoreUtenteMorale(Index);
            break;
        }
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("CalcoloVizar"), QStringLiteral("imgAnnulla_Click"), 0);
    }
}

// ------------------------------------- user values of the other sections

namespace {

// The entry currency of a user pair, kept by the window's focus watch.
void valutaEuro(QWidget *campo)
{
    // A null field, or one without the property, is skipped. Otherwise the text is changed in
    // place through the stored address, and rieseguiCoppia reads that same text to decide which
    // element to replay.
    if (!campo)
        return;
    const QVariant v = campo->property("nerilo_coppia");
    if (v.isValid())
        *static_cast<QString *>(v.value<void *>()) = QStringLiteral("Euro");
}

} // namespace

void CalcoloVizar::ConfermaValoriUtenteDegenzaInterventi()
{
    rieseguiCambio(txtMod_Degenza[0]);
    rieseguiCambio(txtMod_Interventi[0]);
}

void CalcoloVizar::AnnullaValoriUtenteDegenzaInterventi()
{
    // Each row joins the user field, its marker in arrOrigineValore and the table field that takes
    // over again.
    const std::tuple<QLineEdit *, std::size_t, QLineEdit *> valori[] = {
        {txtMod_Degenza[0], 2, txtValoreGiornalieroDegenza[0]}, {txtMod_Interventi[0], 3, txtValoreIntervento[0]}};
    for (const auto &[utente, marcatore, tabella] : valori) {
        valutaEuro(utente);
        ScriviImporto(utente, Money());
        arrOrigineValore[marcatore] = QStringLiteral("C");
        // The table field's text has not changed, so its handlers are started by hand, and only
        // now that the marker is back to "C".
        rieseguiCambio(tabella);
    }
}

void CalcoloVizar::AzzeraImportoUtenteMorte()
{
    // Both elements of the pair are written, so neither keeps an old amount whichever one was
    // typed in.
    ScriviImporto(txtMod_ImportoUtente[0], Money());
    ScriviImporto(txtMod_ImportoUtente[1], Money());
}

// The undo images of the user values of the moral and death pages: the user
// value cleared in euro, its marker back to the table, the table's handler
// run again, the arrow at the table value.
void CalcoloVizar::AnnullaValoreUtenteMorale(int Index)
{
    // One row for each undo image. Index 5, for example, clears txtMod_Degenza(0), sets marker 2
    // to "C", replays txtValoreGiornalieroDegenza(0), shows arrow 4 and hides arrow 5 and image 5.
    // The fields are found by name, so a renamed control must be renamed here too.
    struct Annullo
    {
        int indice;
        const char *utente;
        std::size_t marcatore;
        const char *tabella;      // handler run after; empty for none
        int frecciaTabella, frecciaUtente;
    };
    static const Annullo annulli[] = {
        {0, "txtMod_EuroPerPunto(0)", 6, "", 26, 27},
        {2, "txtMod_MisuraRisarcimento(0)", 7, "", 28, 29},
        {5, "txtMod_Degenza(0)", 2, "txtValoreGiornalieroDegenza(0)", 4, 5},
        {7, "txtMod_Interventi(0)", 3, "txtValoreIntervento(0)", 6, 7},
        {20, "txtMod_ImportoUtente(0)", 4, "", 18, 20},
        {25, "txtMod_VizarMoraleSuBiologico(0)", 5, "", 24, 25},
    };
    // An index without a row passes through the loop and changes nothing.
    for (const Annullo &a : annulli) {
        if (a.indice != Index)
            continue;
        QLineEdit *utente = campo(QString::fromLatin1(a.utente));
        // Left before the marker or the arrows are touched, so a field that is not there does not
        // leave the undo half done.
        if (!utente)
            return;
        valutaEuro(utente);
        ScriviImporto(utente, Money());
        arrOrigineValore[a.marcatore] = QStringLiteral("C");
        int frecciaTabella = a.frecciaTabella;
        QString tabella = QString::fromLatin1(a.tabella);
        // Index 20 serves two frames, so the table field and its arrow are chosen at the click:
        // txtImportoMedio(0) with arrow 18 if frame 2 is shown, otherwise txtImportoUnico(0) with
        // arrow 22. Arrow 20 is the user's in both cases. isHidden() looks at the frame's own
        // state, so a hidden parent does not alter the choice.
        if (Index == 20) {
            // The death award of the frame shown: the average amount, or the
            // single one.
            const bool medio = frmMorte.size() > 2 && !frmMorte[2]->isHidden();
            tabella = medio ? QStringLiteral("txtImportoMedio(0)") : QStringLiteral("txtImportoUnico(0)");
            frecciaTabella = medio ? 18 : 22;
        }
        // Rows with an empty name have no table handler to replay; for them the undo ends with the
        // arrows.
        if (!tabella.isEmpty())
            rieseguiCambio(campo(tabella));
        mostra(imgFreccia.value(frecciaTabella), true);
        mostra(imgFreccia.value(a.frecciaUtente), false);
        mostra(imgAnnulla.value(Index), false);
        return;
    }
}
