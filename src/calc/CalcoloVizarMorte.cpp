// Death damages and loss of income: the award by the court's tables and by
// points, the deceased's theoretical damage and the relative's share, the
// relative's loss of income, the income basis, the temporary and permanent
// loss of earnings and the patrimonial total. Every write runs the written
// field's own handler, so the order of the steps is the order of the cascade.

#include "calc/CalcoloVizar.h"

#include "calc/FormuleMorte.h"
#include "calc/ImportiControllati.h"
#include "calc/LookupTabellePunti.h"
#include "calc/ScritturaCampi.h"
#include "core/Date.h"
#include "db/Archivio.h"
#include "rates/TassiIndici.h"
#include "tables/ChiaviTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/LookupTribunali.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/Segnalazioni.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The name is searched for in the relative's survival list whenever a method other than the
// lifetime one is chosen, so its wording has to stay that of the list entry.
const QString strTavolaPredefinita = QStringLiteral("R.D. 9 ottobre 1922, n. 1403 (maschi femm.) tasso 4,5%");


// Asks whether the widget itself was hidden, not whether it is on screen. QWidget::isVisible() is
// false for everything on a page that is not in front, while the handlers use the shown frame to
// tell which award method is in force and must get the right answer with the page in the
// background too.
bool mostrato(const QWidget *w)
{
    return !w->isHidden();
}

} // namespace

// --------------------------------------------------------- connections

void CalcoloVizar::CollegaGestoriMorte()
{
    // The fraction terms of the Rome personalisation are whole numbers
    // (checked before any handler of theirs runs).
    for (QLineEdit *t : {txtNumeratoreAumentoRoma, txtDenominatoreAumentoRoma, txtNumeratoreDiminuzioneRoma,
                         txtDenominatoreDiminuzioneRoma})
        LimitaIntero(t, 0, 32767);
    // textChanged fires for typed text and for setText alike, which is what carries a computed
    // amount from one box to the next; textEdited would break the cascade. It stays silent when
    // the new text equals the old, and that ends the chains in which a handler rewrites its own
    // field.
    auto cambio = [this](QLineEdit *t, std::function<void()> fn) { connect(t, &QLineEdit::textChanged, this, std::move(fn)); };
    // Hands the handler the position of the box in its vector. In a currency pair 0 is the euro
    // box and 1 the lire box; in the five-row vectors of the temporary loss it is the row. The
    // index is captured by value, as the loop variable is gone when the signal arrives.
    auto coppia = [this, &cambio](const QVector<QLineEdit *> &c, void (CalcoloVizar::*gestore)(int)) {
        for (int i = 0; i < c.size(); ++i)
            cambio(c[i], [this, gestore, i] { (this->*gestore)(i); });
    };
    auto click = [this](const QString &nome, void (CalcoloVizar::*gestore)(int)) {
        CollegaClick(nome, nome + QStringLiteral("_Click"), [this, gestore](int i) { (this->*gestore)(i); });
    };

    // Award by tables.
    CollegaClick(QStringLiteral("cboCategoriaDanneggiati"), QStringLiteral("cboCategoriaDanneggiati_Click"),
                 [this](int) { cboCategoriaDanneggiati_Click(); });
    cambio(txtCategoriaDanneggiato, [this] { txtCategoriaDanneggiato_Change(); });
    coppia(txtImportoMinimo, &CalcoloVizar::txtImportoMinimo_Change);
    coppia(txtImportoMassimo, &CalcoloVizar::txtImportoMassimo_Change);
    coppia(txtImportoMedio, &CalcoloVizar::txtImportoMedio_Change);
    coppia(txtImportoUnico, &CalcoloVizar::txtImportoUnico_Change);
    coppia(txtMod_ImportoUtente, &CalcoloVizar::txtMod_ImportoUtente_Change);
    cambio(txtAumentoDiminuzioneMorte, [this] { txtAumentoDiminuzioneMorte_Change(); });
    coppia(txtTotaleConclusivo, &CalcoloVizar::txtTotaleConclusivo_Change);
    coppia(txtTotaleVizarMoraleDaMorte, &CalcoloVizar::txtTotaleVizarMoraleDaMorte_Change);
    // Award by points.
    for (int i = 0; i < cboVizarMorte_a_punti.size(); ++i)
        connect(cboVizarMorte_a_punti[i], &QComboBox::currentIndexChanged, this, [this, i] { cboVizarMorte_a_punti_Click(i); });
    coppia(txtVizarMorte_a_punti, &CalcoloVizar::txtVizarMorte_a_punti_Change);
    coppia(txtEuroPerPunto, &CalcoloVizar::txtEuroPerPunto_Change);
    coppia(txtMod_EuroPerPunto, &CalcoloVizar::txtMod_EuroPerPunto_Change);
    coppia(txtMisuraRisarcimento, &CalcoloVizar::txtMisuraRisarcimento_Change);
    click(QStringLiteral("optAumentoRoma"), &CalcoloVizar::optAumentoRoma_Click);
    click(QStringLiteral("optDiminuzioneRoma"), &CalcoloVizar::optDiminuzioneRoma_Click);
    // Both terms share one handler, which is told the side (true for the increase) and the box
    // that changed, because it may have to empty that very box.
    for (QLineEdit *t : {txtNumeratoreAumentoRoma, txtDenominatoreAumentoRoma})
        cambio(t, [this, t] { FrazioneRoma_Change(true, t); });
    for (QLineEdit *t : {txtNumeratoreDiminuzioneRoma, txtDenominatoreDiminuzioneRoma})
        cambio(t, [this, t] { FrazioneRoma_Change(false, t); });
    cambio(txtPercAumentoRoma, [this] { txtPercAumentoRoma_Change(); });
    cambio(txtPercDiminuzioneRoma, [this] { txtPercDiminuzioneRoma_Change(); });
    coppia(txtAumentoRoma, &CalcoloVizar::txtAumentoRoma_Change);
    coppia(txtDiminuzioneRoma, &CalcoloVizar::txtDiminuzioneRoma_Change);
    coppia(txtRisarcimentoRoma, &CalcoloVizar::txtRisarcimentoRoma_Change);
    coppia(txtMod_MisuraRisarcimento, &CalcoloVizar::txtMod_MisuraRisarcimento_Change);
    // The deceased's theoretical damage and the relative's share.
    cambio(txtAnniDefunto, [this] { txtAnniDefunto_Change(); });
    cambio(txtMesiDefunto, [this] { txtMesiDefunto_Change(); });
    coppia(txtVizarMorale100, &CalcoloVizar::txtVizarMorale100_Change);
    click(QStringLiteral("optQuotaReddito2"), &CalcoloVizar::optQuotaReddito2_Click);
    for (QLineEdit *t : {txtNumReddito2, txtDenReddito2})
        cambio(t, [this, t] { FrazioneReddito2_Change(t); });
    coppia(txtVizarMoraleSuBiologico, &CalcoloVizar::txtVizarMoraleSuBiologico_Change);
    coppia(txtMod_VizarMoraleSuBiologico, &CalcoloVizar::txtMod_VizarMoraleSuBiologico_Change);
    click(QStringLiteral("optQuotaReddito3"), &CalcoloVizar::optQuotaReddito3_Click);
    for (QLineEdit *t : {txtNumReddito3, txtDenReddito3})
        cambio(t, [this, t] { FrazioneReddito3_Change(t); });
    coppia(txtVizarMoraleAlSopravvissuto, &CalcoloVizar::txtVizarMoraleAlSopravvissuto_Change);
    // The relative's loss of income.
    click(QStringLiteral("optQuotaReddito"), &CalcoloVizar::optQuotaReddito_Click);
    // No box is passed here: this handler does not empty a zero term, it sets the relative's share
    // to zero while the fraction is incomplete.
    for (QLineEdit *t : {txtNumReddito, txtDenReddito})
        cambio(t, [this] { FrazioneReddito_Change(); });
    coppia(txtDPRedditoCongiunto, &CalcoloVizar::txtDPRedditoCongiunto_Change);
    click(QStringLiteral("optDPTipoPerditaReddito"), &CalcoloVizar::optDPTipoPerditaReddito_Click);
    // Years, months and rate enter the same present value, so a change in one of the three
    // recomputes it from the texts of them all.
    for (QLineEdit *t : {txtPerditaAnni, txtPerditaMesi, txtTassoAnnuo})
        cambio(t, [this] { PeriodoReddito_Change(); });
    CollegaClick(QStringLiteral("cboTavolaSopravvivenzaReddito"), QStringLiteral("cboTavolaSopravvivenzaReddito_Click"),
                 [this](int) { cboTavolaSopravvivenzaReddito_Click(); });
    cambio(txtCoefficienteSopravvivenzaReddito, [this] { txtCoefficienteSopravvivenzaReddito_Change(); });
    coppia(txtForfaitReddito, &CalcoloVizar::txtForfaitReddito_Change);
    // Income basis and loss of earnings.
    click(QStringLiteral("optTipoRedditoGenerica"), &CalcoloVizar::optTipoRedditoGenerica_Click);
    click(QStringLiteral("optTriploPensione"), &CalcoloVizar::optTriploPensione_Click);
    coppia(txtRedditoEffettivo, &CalcoloVizar::txtRedditoEffettivo_Change);
    coppia(txtTriploPensione, &CalcoloVizar::txtTriploPensione_Change);
    click(QStringLiteral("optApplicaDPIT"), &CalcoloVizar::optApplicaDPIT_Click);
    coppia(txtDPGiorniIT, &CalcoloVizar::txtDPGiorniIT_Change);
    coppia(txtDPPercentualeIT, &CalcoloVizar::txtDPPercentualeIT_Change);
    coppia(txtDPParzialeITE, &CalcoloVizar::txtDPParzialeITE_Change);
    coppia(txtDPTemporanea, &CalcoloVizar::txtDPTemporanea_Change);
    click(QStringLiteral("optApplicaDPIP"), &CalcoloVizar::optApplicaDPIP_Click);
    CollegaClick(QStringLiteral("cboTavolaSopravvivenza"), QStringLiteral("cboTavolaSopravvivenza_Click"),
                 [this](int) { cboTavolaSopravvivenza_Click(); });
    for (QLineEdit *t : {txtInvaliditàSpecifica, txtScarto})
        cambio(t, [this, t] { IncapacitàSpecifica_Change(t); });
    cambio(txtCoefficienteSopravvivenza, [this] { txtCoefficienteSopravvivenza_Change(); });
    coppia(txtDPSpecifica, &CalcoloVizar::txtDPSpecifica_Change);
    coppia(txtTotaleVizarPatrimoniale, &CalcoloVizar::txtTotaleVizarPatrimoniale_Change);

    // Focus currencies of the user pairs.
    auto valuta = [](const QVector<QLineEdit *> &c, QString *v) {
        c[0]->setProperty("nerilo_valuta", QStringLiteral("Euro"));
        c[1]->setProperty("nerilo_valuta", QStringLiteral("Lire"));
        c[0]->setProperty("nerilo_coppia", QVariant::fromValue<void *>(v));
        c[1]->setProperty("nerilo_coppia", QVariant::fromValue<void *>(v));
    };
    valuta(txtMod_ImportoUtente, &strValutaMod_ImportoUtente);
    valuta(txtMod_EuroPerPunto, &strValutaMod_EuroPerPunto);
    valuta(txtMod_MisuraRisarcimento, &strValutaMod_MisuraRisarcimento);
    valuta(txtMod_VizarMoraleSuBiologico, &strValutaMod_VizarMoraleSuBiologico);
    valuta(txtRedditoEffettivo, &strValutaReddito);

    for (QLineEdit *t : {txtNumeratoreAumentoRoma, txtDenominatoreAumentoRoma, txtNumeratoreDiminuzioneRoma,
                         txtDenominatoreDiminuzioneRoma})
        SelezionaAlFuoco(t);
    SelezionaAlFuoco(txtCategoriaDanneggiato);
    for (QLineEdit *t : txtDPGiorniIT)
        CancellaScriveZero(t);
    for (QLineEdit *t : txtDPPercentualeIT)
        CancellaScriveZero(t);
    CancellaScriveZero(txtScarto);
    // The search goes through all nested children of the two pages, but looks at the read-only
    // state once, while connecting: a box made read-only later does not get the shortcut.
    for (QWidget *pagina : {pctTab[2], pctTab[3]})
        for (QLineEdit *t : pagina->findChildren<QLineEdit *>())
            if (t->isReadOnly())
                CopiaValoreConCtrlC(t);

    // Whenever the page is shown, the free description follows the entry
    // selected, whenever and however it was selected.
    new FiltroEventi(pctTab[2], [this](QEvent *e) {
        if (e->type() == QEvent::Show)
            SeguiCategoriaLibera();
        // False lets the event go on to the page as usual; the filter just watches.
        return false;
    });
    // The list's caption is shown and hidden with it (the methods by points
    // and by sequence hide the list).
    new FiltroEventi(cboCategoriaDanneggiati, [this](QEvent *e) {
        // The ToParent events reach the list when it is itself shown or hidden, even while its
        // page is in the background. Plain Show and Hide events would not come in that state and
        // the caption would get out of step.
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
            lblMorte[0]->setVisible(!cboCategoriaDanneggiati->isHidden());
        return false;
    });

    // A click on an income caption chooses its option.
    for (int i = 0; i < lblTipoRedditoGenerica.size(); ++i)
        new FiltroEventi(lblTipoRedditoGenerica[i], [this, i](QEvent *e) {
            if (e->type() == QEvent::MouseButtonRelease)
                lblTipoRedditoGenerica_Click(i);
            return false;
        });
    // Enter on an option or a list moves on; Tab out of the last percentage
    // goes back to the income basis.
    QList<QWidget *> avanti{cboCategoriaDanneggiati, cboTavolaSopravvivenza, cboTavolaSopravvivenzaReddito};
    for (const QVector<QRadioButton *> *o : {&optQuotaReddito, &optQuotaReddito2, &optQuotaReddito3, &optDPTipoPerditaReddito,
                                             &optTipoRedditoGenerica, &optApplicaDPIT, &optApplicaDPIP})
        for (QRadioButton *r : *o)
            avanti << r;
    // as_const keeps the range loop from detaching the list. The lambda is needed because
    // focusNextChild is a protected member of QWidget and can be called just from inside the
    // class.
    for (QWidget *w : std::as_const(avanti))
        InvioAvanti(w, [this] { focusNextChild(); });
    TabVersoOpzione(txtDPPercentualeIT[4], optTipoRedditoGenerica);
}

// ---------------------------------------------------- award by tables

void CalcoloVizar::cboCategoriaDanneggiati_Click()
{
    // The body runs as a lambda inside Protetto, so a return ends the lambda and a thrown
    // ErroreProgramma leaves it at once: the steps after the throw are not carried out.
    Protetto("cboCategoriaDanneggiati_Click", [&] {
        const int scelta = cboCategoriaDanneggiati->currentIndex();
        // The index is -1 when nothing is selected, as after the list has been emptied. Leaving
        // before Modificata keeps that from counting as a change by the user.
        if (scelta < 0)                                                                       // 1
            return;
        Modificata();                                                                         // 2
        // The last entry is the free category, described by hand and without a row in the table:
        // with 12 entries it is index 11. The order of the list therefore matters, and an entry
        // appended after it would take over this role.
        if (scelta == cboCategoriaDanneggiati->count() - 1) {                                 // 3
            // The description box follows the list: when the list is hidden by another award
            // method, the box stays hidden too and must not take the focus.
            txtCategoriaDanneggiato->setVisible(mostrato(cboCategoriaDanneggiati));
            if (visibile() && mostrato(cboCategoriaDanneggiati))
                txtCategoriaDanneggiato->setFocus();
            txtCriterioMorte[1]->clear();
            txtCriterioMorte[1]->hide();
            // With no table amount the four boxes go to zero. Through their handlers the middle
            // and the single amount rework the award with a table value of zero, so an amount
            // entered by the user can still count.
            for (QLineEdit *t : {txtImportoMinimo[0], txtImportoMedio[0], txtImportoMassimo[0], txtImportoUnico[0]})
                ScriviImporto(t, Money());
            return;
        }
        // Coming back from the free entry, the description is hidden and emptied so that it does
        // not stay attached to a category of the table.
        txtCategoriaDanneggiato->hide();                                                      // 4
        txtCategoriaDanneggiato->clear();
        Database &db = dbArchivio();                                                          // 5
        const QString tribunale = cboTabella->currentText();
        QString chiave = ChiaveDaNome(tribunale);
        // The court's own key is tried first. If the lookup does not give that same key back, the
        // table the court makes use of is looked up and its key replaces the first. A failure here
        // throws before an amount has been touched.
        if (ChiaveVizarMorte(db, chiave, QString()) != chiave) {
            const auto inUso = RecuperaTabellaUtilizzata(db, tribunale);
            if (!inUso.ok())
                throw ErroreProgramma(0, inUso.messaggio());
            chiave = ChiaveDaNome(*inUso);
        }
        // The row is found by the text shown in the list, so the wording of the entries is part of
        // the lookup.
        const DatiVizarDaMorte riga = RecuperaDatiVizarDaMorte(db, chiave, cboCategoriaDanneggiati->currentText());  // 6
        QString criterio;
        // Without a row the amounts and frames stay as they are, and the criterion, still empty,
        // is hidden further down.
        if (riga.bTrovato) {                                                                  // 7
            // Both limits must be above zero for a range. A row with minimum 0 and maximum 50.000
            // is handled as a single amount, and its limits are not written.
            if (riga.ImportoMinimo > Money() && riga.ImportoMassimo > Money()) {
                ScriviImporto(txtImportoMinimo[0], riga.ImportoMinimo);
                // Of the three amounts of a range this is the one that drives the award: its
                // handler calls premioDaTabella, while those of the minimum and maximum just fill
                // in the lire.
                ScriviImporto(txtImportoMedio[0], ImportoMedioMorte(riga.ImportoMinimo, riga.ImportoMassimo));
                ScriviImporto(txtImportoMassimo[0], riga.ImportoMassimo);
                frmMorte[2]->show();
                frmMorte[3]->hide();
            } else {
                ScriviImporto(txtImportoUnico[0], riga.ImportoUnico);
                frmMorte[2]->hide();
                frmMorte[3]->show();
            }
            // The arrows follow the value in use: a user amount still in
            // force keeps its own.
            const bool utente = arrOrigineValore[4] == QLatin1String("U");
            // Read after the frames have been switched. The handlers run by the writes above set
            // just the arrow of their own amount; going from a range to a single amount, arrow 18
            // would stay lit beside 22 without the lines that follow.
            const bool medio = mostrato(frmMorte[2]);
            imgFreccia[18]->setVisible(medio && !utente);
            imgFreccia[22]->setVisible(!medio && !utente);
            imgFreccia[20]->setVisible(utente);
            imgAnnulla[20]->setVisible(utente);
            criterio = riga.CriterioVizarDaMorte;
        }
        // Reached with an empty text both when the row was not found and when it has no criterion;
        // in either case an earlier criterion is removed from view.
        if (!criterio.isEmpty()) {                                                            // 9
            txtCriterioMorte[1]->setPlainText(QStringLiteral("CRITERIO SPECIFICO DANNO DA MORTE\r\n") + criterio);
            txtCriterioMorte[1]->show();
        } else {
            txtCriterioMorte[1]->clear();
            txtCriterioMorte[1]->hide();
        }
    });
}

// Works out the visibility of the description box and of the notice about missing amounts from the
// current state alone, so it can be called at any moment: it runs when the page is shown and after
// each change of the final award.
void CalcoloVizar::SeguiCategoriaLibera()
{
    const int scelta = cboCategoriaDanneggiati->currentIndex();
    const bool elenco = bVizarDaMorte && mostrato(cboCategoriaDanneggiati);
    // The test on scelta >= 0 is needed for an empty list: there the index is -1 and count() - 1
    // is -1 as well, and the two would match.
    txtCategoriaDanneggiato->setVisible(elenco && scelta >= 0 && scelta == cboCategoriaDanneggiati->count() - 1);
    // A list of at most one entry has nothing beyond the free category. The notice appears once a
    // court is chosen and goes away as soon as the final award is not zero, for example when the
    // user has entered an amount.
    lblMorteSenzaImporti->setVisible(elenco && cboTabella->currentIndex() >= 0 && cboCategoriaDanneggiati->count() <= 1
                                     && ValoreCampo(txtTotaleConclusivo[0]).isZero());
}

void CalcoloVizar::txtCategoriaDanneggiato_Change()
{
    Modificata();
}

// The minimum is for display: it gets its lire and does not enter the award. The lire box is
// written by this handler, so its own change is ignored.
void CalcoloVizar::txtImportoMinimo_Change(int Index)
{
    if (Index == 0)
        Protetto("txtImportoMinimo_Change", [&] { ScriviLire(txtImportoMinimo[1], txtImportoMinimo[0]); });
}

// Like the minimum, the maximum feeds no other amount; the award starts from the middle one.
void CalcoloVizar::txtImportoMassimo_Change(int Index)
{
    if (Index == 0)
        Protetto("txtImportoMassimo_Change", [&] { ScriviLire(txtImportoMassimo[1], txtImportoMassimo[0]); });
}

namespace {

// The award of the court's tables: marker 4 from the table amount T and the
// user's U, the final measure from the one in use, the arrows, the total.
void premioDaTabella(CalcoloVizar &w, Money t, int frecciaTabella)
{
    // The user's amount is read in euro even if it was typed in lire, so the pair must be aligned
    // before this function is called.
    const Money u = ValoreCampo(w.txtMod_ImportoUtente[0]);
    // The marker is settled before the award because the choice between the two amounts and the
    // arrows both rest on it; other handlers read it later.
    w.arrOrigineValore[4] = OrigineValore(t, u);
    const bool utente = w.arrOrigineValore[4] == QLatin1String("U");
    // The user's amount replaces the table's, it is not added to it. The increase or decrease is
    // then applied to whichever of the two is in use.
    ScriviImporto(w.txtTotaleConclusivo[0], MisuraFinaleMorte(utente ? u : t, ValoreCampo(w.txtAumentoDiminuzioneMorte)));
    w.imgFreccia[frecciaTabella]->setVisible(!utente);
    w.imgFreccia[20]->setVisible(utente);
    w.imgAnnulla[20]->setVisible(utente);
    // Reads back the award just written, so it has to follow that write. It repeats what the
    // handler of txtTotaleConclusivo does, and so brings the share up to date on this path as
    // well.
    ScriviImporto(w.txtTotaleVizarMoraleDaMorte[0],
                  ImportoAQuota(ValoreCampo(w.txtTotaleConclusivo[0]), ValoreCampo(w.txtResponsabilitaDanneggiante)));
}

} // namespace

void CalcoloVizar::txtImportoMedio_Change(int Index)
{
    Protetto("txtImportoMedio_Change", [&] {
        if (Index == 0)
            ScriviLire(txtImportoMedio[1], txtImportoMedio[0]);
        // Outside the test on the index: the lire box gets here too, but premioDaTabella is given
        // the euro amount, so a second run gives the same result.
        premioDaTabella(*this, ValoreCampo(txtImportoMedio[0]), 18);
    });
}

void CalcoloVizar::txtImportoUnico_Change(int Index)
{
    Protetto("txtImportoUnico_Change", [&] {
        if (Index == 0)
            ScriviLire(txtImportoUnico[1], txtImportoUnico[0]);
        // Same path as the middle amount, with the arrow of the single amount.
        premioDaTabella(*this, ValoreCampo(txtImportoUnico[0]), 22);
    });
}

void CalcoloVizar::txtMod_ImportoUtente_Change(int Index)
{
    Protetto("txtMod_ImportoUtente_Change", [&] {
        // The user's own award is an input like the others: closing asks.
        Modificata();
        // The pair and its currency go to SpecchiaCoppia together with the box that changed. When
        // it answers false the handler stops and marker, award and arrows remain as they were.
        if (!SpecchiaCoppia(txtMod_ImportoUtente, Index, strValutaMod_ImportoUtente))
            return;
        // The frame on view tells which table amount the user's is compared with: the middle one
        // for a range, otherwise the single one. This is why the frames must be right even with
        // the page in the background.
        if (mostrato(frmMorte[2]))
            premioDaTabella(*this, ValoreCampo(txtImportoMedio[0]), 18);
        else
            premioDaTabella(*this, ValoreCampo(txtImportoUnico[0]), 22);
    });
}

void CalcoloVizar::txtAumentoDiminuzioneMorte_Change()
{
    Protetto("txtAumentoDiminuzioneMorte_Change", [&] {
        Modificata();                                                                         // 1
        // A text worth zero, such as an empty box, is written out as 0,00. setText runs this
        // handler again inside itself; that inner run finds the text already right and goes
        // through, so the nesting stops at one level.
        if (ValoreCampo(txtAumentoDiminuzioneMorte).isZero() && txtAumentoDiminuzioneMorte->text() != QLatin1String("0,00"))
            txtAumentoDiminuzioneMorte->setText(QStringLiteral("0,00"));
        const Money p = ValoreCampo(txtAumentoDiminuzioneMorte);
        const Money quota = ValoreCampo(txtResponsabilitaDanneggiante);
        // The frame shown names the method in force, and the percentage applies to the base of
        // that method: the relative's share here, then the personalised award by points, then the
        // two forms of table amount. The last branch also takes the case where none of the three
        // frames is shown.
        if (mostrato(frmMorte[5])) {                                                          // 2
            // Written first, since the next line reads the final award back from its box.
            ScriviImporto(txtTotaleConclusivo[0], MisuraFinaleMorte(ValoreCampo(txtVizarMoraleAlSopravvissuto[0]), p));
            ScriviImporto(txtTotaleVizarMoraleDaMorte[0], ImportoAQuota(ValoreCampo(txtTotaleConclusivo[0]), quota));
        } else if (mostrato(frmMorte[8])) {                                                   // 3
            // Marker 7 compares the personalised award with the user's.
            const Money personalizzato = ValoreCampo(txtRisarcimentoRoma[0]);
            const Money utente = ValoreCampo(txtMod_MisuraRisarcimento[0]);
            // The marker is renewed before it is used, so the percentage falls on the user's award
            // when that one is in force.
            arrOrigineValore[7] = OrigineValore(personalizzato, utente);
            ScriviImporto(txtTotaleConclusivo[0],
                          MisuraFinaleMorte(arrOrigineValore[7] == QLatin1String("U") ? utente : personalizzato, p));
            ScriviImporto(txtTotaleVizarMoraleDaMorte[0], ImportoAQuota(ValoreCampo(txtTotaleConclusivo[0]), quota));
        } else if (mostrato(frmMorte[2])) {                                                   // 4
            premioDaTabella(*this, ValoreCampo(txtImportoMedio[0]), 18);
        } else {
            premioDaTabella(*this, ValoreCampo(txtImportoUnico[0]), 22);
        }
    });
}

void CalcoloVizar::txtTotaleConclusivo_Change(int Index)
{
    // The lire box is filled from the euro one two steps below; reacting to it as well would
    // repeat the whole cascade.
    if (Index != 0)
        return;
    Protetto("txtTotaleConclusivo_Change", [&] {
        ScriviLire(txtTotaleConclusivo[1], txtTotaleConclusivo[0]);
        ScriviImporto(txtTotaleVizarMoraleDaMorte[0],
                      ImportoAQuota(ValoreCampo(txtTotaleConclusivo[0]), ValoreCampo(txtResponsabilitaDanneggiante)));
        // The notice about missing amounts depends on this total being zero, so it is checked
        // again after each change.
        SeguiCategoriaLibera();
    });
}

void CalcoloVizar::txtTotaleVizarMoraleDaMorte_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtTotaleVizarMoraleDaMorte_Change", [&] {
        ScriviLire(txtTotaleVizarMoraleDaMorte[1], txtTotaleVizarMoraleDaMorte[0]);
        // End of the chain for the non-patrimonial damage: whatever the method, the amount reaches
        // the summary through this field.
        ScriviImporto(txtRiepilogoMorte[0], ValoreCampo(txtTotaleVizarMoraleDaMorte[0]));
    });
}

// ---------------------------------------------------- award by points

void CalcoloVizar::cboVizarMorte_a_punti_Click(int Index)
{
    Protetto("cboVizarMorte_a_punti_Click", [&] {
        QComboBox *elenco = cboVizarMorte_a_punti[Index];
        if (elenco->currentIndex() < 0)
            return;
        // The item's data, not its caption, gives the points. Writing them as text starts the
        // handler of that box, which redoes the sum of the five.
        txtVizarMorte_a_punti[Index]->setText(TestoPuntiMorte(PuntiDaDatoVoce(elenco->currentData().toInt())));
    });
}

namespace {

// Value of one point times the points in box 5, for example 9.800 euro and 25 points give 245.000.
// It trusts marker 6 and the total as they stand, so callers bring both up to date first.
Money misuraPunti(CalcoloVizar &w)
{
    const bool utente = w.arrOrigineValore[6] == QLatin1String("U");
    return ProdottoControllato(ValoreCampo(utente ? w.txtMod_EuroPerPunto[0] : w.txtEuroPerPunto[0]),
                               ValoreCampo(w.txtVizarMorte_a_punti[5]));
}

// One of the two arrows is lit according to marker 6, and the button that cancels the user's value
// goes with the second. It has to be called after the marker is set.
void frecceValorePunto(CalcoloVizar &w)
{
    const bool utente = w.arrOrigineValore[6] == QLatin1String("U");
    w.imgFreccia[26]->setVisible(!utente);
    w.imgFreccia[27]->setVisible(utente);
    w.imgAnnulla[0]->setVisible(utente);
}

} // namespace

void CalcoloVizar::txtVizarMorte_a_punti_Change(int Index)
{
    // Box 5 holds the total and is written by this same handler. Without this exit that write
    // would start the sum again.
    if (Index >= 5)
        return;
    Protetto("txtVizarMorte_a_punti_Change", [&] {
        // The sum is redone from the texts of the five boxes and not adjusted by the difference,
        // so the order in which they are filled does not matter: 18, 4, 2, 3 and 0 give 27.
        float totale = 0.0f;                                                                  // 1
        for (int i = 0; i < 5; ++i)
            totale += ValoreSingle(txtVizarMorte_a_punti[i]->text());
        // Must come before the measure, because misuraPunti takes the total from this box.
        txtVizarMorte_a_punti[5]->setText(TestoPuntiMorte(double(totale)));
        arrOrigineValore[6] = OrigineValore(ValoreCampo(txtEuroPerPunto[0]), ValoreCampo(txtMod_EuroPerPunto[0]));  // 2
        ScriviImporto(txtMisuraRisarcimento[0], misuraPunti(*this));                          // 3
    });
}

void CalcoloVizar::txtEuroPerPunto_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtEuroPerPunto_Change", [&] {
        ScriviLire(txtEuroPerPunto[1], txtEuroPerPunto[0]);
        ScriviLire(txtMisuraRisarcimento[1], txtMisuraRisarcimento[0]);
        ScriviImporto(txtTotaleConclusivo[0], ValoreCampo(txtMisuraRisarcimento[0]));
    });
}

void CalcoloVizar::txtMod_EuroPerPunto_Change(int Index)
{
    Protetto("txtMod_EuroPerPunto_Change", [&] {
        Modificata();
        // From here on the euro box is read, whichever of the two was typed in; a false answer
        // leaves the measure alone.
        if (!SpecchiaCoppia(txtMod_EuroPerPunto, Index, strValutaMod_EuroPerPunto))
            return;
        // The marker goes first: misuraPunti and frecceValorePunto both choose by it.
        arrOrigineValore[6] = OrigineValore(ValoreCampo(txtEuroPerPunto[0]), ValoreCampo(txtMod_EuroPerPunto[0]));
        ScriviImporto(txtMisuraRisarcimento[0], misuraPunti(*this));
        frecceValorePunto(*this);
    });
}

void CalcoloVizar::txtMisuraRisarcimento_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtMisuraRisarcimento_Change", [&] {
        // Kept in a variable because the writes that follow set off further handlers; the sum at
        // the end uses the measure this run started with.
        const Money m = ValoreCampo(txtMisuraRisarcimento[0]);
        ScriviLire(txtMisuraRisarcimento[1], m);                                              // 1
        // Options other than "none" depend on the measure, so the amount is recomputed. With
        // "none" chosen it was set to zero at the click and needs no rewriting.
        if (!optAumentoRoma[NessunaMisura]->isChecked())                                      // 2
            ScriviImporto(txtAumentoRoma[0], CalcolaAumentoRoma());
        // After the increase, not before: CalcolaDiminuzioneRoma reads the increase from its box
        // and applies the decrease to the sum.
        if (!optDiminuzioneRoma[NessunaMisura]->isChecked())                                  // 3
            ScriviImporto(txtDiminuzioneRoma[0], CalcolaDiminuzioneRoma());
        // Measure plus increase less decrease: 200.000 + 20.000 - 22.000 = 198.000. The write is
        // needed here too, since with "none" on both sides neither of the two amounts is rewritten
        // above.
        ScriviImporto(txtRisarcimentoRoma[0], DifferenzaControllata(SommaControllata({m, ValoreCampo(txtAumentoRoma[0])}),
                                                                     ValoreCampo(txtDiminuzioneRoma[0])));   // 4
    });
}

// Takes its inputs from the controls at the moment of the call, fraction and percentage together
// with the chosen option. The option must already be checked and the measure already written.
Money CalcoloVizar::CalcolaAumentoRoma() const
{
    return PersonalizzazioneRoma(ValoreCampo(txtMisuraRisarcimento[0]), opzioneScelta(optAumentoRoma),
                                 ValoreCampo(txtNumeratoreAumentoRoma), ValoreCampo(txtDenominatoreAumentoRoma),
                                 ValoreCampo(txtPercAumentoRoma));
}

Money CalcoloVizar::CalcolaDiminuzioneRoma() const
{
    // On the measure already increased.
    return PersonalizzazioneRoma(SommaControllata({ValoreCampo(txtMisuraRisarcimento[0]), ValoreCampo(txtAumentoRoma[0])}),
                                 opzioneScelta(optDiminuzioneRoma), ValoreCampo(txtNumeratoreDiminuzioneRoma),
                                 ValoreCampo(txtDenominatoreDiminuzioneRoma), ValoreCampo(txtPercDiminuzioneRoma));
}

namespace {

// Lets one function serve both the increase and the decrease. It is filled by position in the two
// click handlers, so a change in the order of the members has to be repeated there; a swap between
// two boxes or two labels would compile without a word. The pointers do not own the controls.
struct PersonalizzazioneControlli
{
    QLineEdit *numeratore, *denominatore, *percentuale;
    QLineEdit *importo;
    QLabel *nessuna, *barra, *simboloPercento, *frazione, *aPercentuale;
};

} // namespace

// The increase or the decrease: the fields of the chosen option enabled,
// the others emptied, the amount rewritten.
static void sceltaRoma(const PersonalizzazioneControlli &c, int Index, const std::function<Money()> &calcola, bool bVisibile)
{
    // The two terms are not emptied here, as the branches for the other options do it on the way
    // out.
    if (Index == FrazioneRoma) {                                                              // 2
        c.percentuale->setEnabled(false);
        // Emptying the percentage runs its own handler, which rewrites the amount. The zero
        // written below must therefore come later, to hold until both terms are filled in.
        c.percentuale->clear();
        Abilita({c.frazione, c.barra}, true);
        Abilita({c.aPercentuale, c.simboloPercento, c.nessuna}, false);
        Abilita({c.numeratore, c.denominatore}, true);
        ScriviImporto(c.importo, Money());
        // The focus is moved just in a visible window, so that setting the options before the
        // window is shown does not disturb it.
        if (bVisibile)
            c.numeratore->setFocus();
        return;
    }
    // From here on the option is not a fraction, so the numerator is closed in both remaining
    // paths.
    c.numeratore->setEnabled(false);                                                          // 3
    if (Index == PercentualeRoma) {
        Abilita({c.aPercentuale, c.simboloPercento}, true);
        Abilita({c.frazione, c.barra, c.nessuna}, false);
        c.denominatore->setEnabled(false);
        c.numeratore->clear();
        c.denominatore->clear();
        c.percentuale->setEnabled(true);
        // The percentage starts from a written zero, ready to be overtyped, and its handler runs
        // at once. The amount is then set to zero explicitly.
        c.percentuale->setText(QStringLiteral("0,00"));
        ScriviImporto(c.importo, Money());
        if (bVisibile)
            c.percentuale->setFocus();
        return;
    }
    // What remains is "none" and the options that need no input: both kinds close and empty the
    // fraction and the percentage.
    Abilita({c.frazione, c.barra, c.aPercentuale, c.simboloPercento}, false);                 // 4
    c.nessuna->setEnabled(Index == NessunaMisura);
    c.denominatore->setEnabled(false);
    c.numeratore->clear();
    c.denominatore->clear();
    c.percentuale->setEnabled(false);
    c.percentuale->clear();
    // "None" is worth zero. For the others the option alone fixes the measure, so the amount can
    // be computed at once, now that the input boxes have been emptied.
    if (Index == NessunaMisura)
        ScriviImporto(c.importo, Money());
    else
        ScriviImporto(c.importo, calcola());
}

void CalcoloVizar::optAumentoRoma_Click(int Index)
{
    Protetto("optAumentoRoma_Click", [&] {
        Modificata();
        // The computation is passed as a function and not as an amount, so that it runs after
        // sceltaRoma has emptied the boxes it reads. Labels 46 to 50 follow the order of the
        // struct's members.
        sceltaRoma(
                   {txtNumeratoreAumentoRoma, txtDenominatoreAumentoRoma, txtPercAumentoRoma, txtAumentoRoma[0], lblMorte[46],
                    lblMorte[47], lblMorte[48], lblMorte[49], lblMorte[50]},
                   Index, [this] { return CalcolaAumentoRoma(); }, visibile());
    });
}

void CalcoloVizar::optDiminuzioneRoma_Click(int Index)
{
    Protetto("optDiminuzioneRoma_Click", [&] {
        Modificata();
        // The same roles as for the increase, held by labels 51 to 55 in the same order.
        sceltaRoma(
                   {txtNumeratoreDiminuzioneRoma, txtDenominatoreDiminuzioneRoma, txtPercDiminuzioneRoma, txtDiminuzioneRoma[0],
                    lblMorte[51], lblMorte[52], lblMorte[53], lblMorte[54], lblMorte[55]},
                   Index, [this] { return CalcolaDiminuzioneRoma(); }, visibile());
    });
}

void CalcoloVizar::FrazioneRoma_Change(bool bAumento, QLineEdit *campo)
{
    Protetto(bAumento ? "txtNumeratoreAumentoRoma_Change" : "txtNumeratoreDiminuzioneRoma_Change", [&] {
        Modificata();                                                                         // 1
        // A typed zero is removed. clear() runs this handler again, but the text is then empty, so
        // the second run does not clear once more.
        if (ValoreCampo(campo).isZero() && !campo->text().isEmpty())                          // 2
            campo->clear();
        QLineEdit *n = bAumento ? txtNumeratoreAumentoRoma : txtNumeratoreDiminuzioneRoma;
        QLineEdit *d = bAumento ? txtDenominatoreAumentoRoma : txtDenominatoreDiminuzioneRoma;
        // With one term still missing the amount is left as it is; the test also keeps a zero
        // denominator out of the computation made here. For 1/3 the amount is written when the
        // second term is typed.
        if (ValoreCampo(n) > Money() && ValoreCampo(d) > Money()) {                           // 3
            if (bAumento)
                ScriviImporto(txtAumentoRoma[0], CalcolaAumentoRoma());
            else
                ScriviImporto(txtDiminuzioneRoma[0], CalcolaDiminuzioneRoma());
        }
    });
}

// Runs also when sceltaRoma empties or resets the percentage. The amount written here is then
// provisional, because sceltaRoma writes its own afterwards.
void CalcoloVizar::txtPercAumentoRoma_Change()
{
    Protetto("txtPercAumentoRoma_Change", [&] { ScriviImporto(txtAumentoRoma[0], CalcolaAumentoRoma()); });
}

void CalcoloVizar::txtPercDiminuzioneRoma_Change()
{
    Protetto("txtPercDiminuzioneRoma_Change", [&] { ScriviImporto(txtDiminuzioneRoma[0], CalcolaDiminuzioneRoma()); });
}

namespace {
// Adds up the amounts in the boxes and does not recompute them from the options, so it belongs
// after the write of the increase or the decrease. Both handlers below call it once their own box
// has changed.
Money risarcimentoPersonalizzato(const CalcoloVizar &w)
{
    return DifferenzaControllata(SommaControllata({ValoreCampo(w.txtMisuraRisarcimento[0]), ValoreCampo(w.txtAumentoRoma[0])}),
                                 ValoreCampo(w.txtDiminuzioneRoma[0]));
}
} // namespace

void CalcoloVizar::txtAumentoRoma_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtAumentoRoma_Change", [&] {
        ScriviLire(txtAumentoRoma[1], txtAumentoRoma[0]);
        ScriviImporto(txtRisarcimentoRoma[0], risarcimentoPersonalizzato(*this));
    });
}

void CalcoloVizar::txtDiminuzioneRoma_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtDiminuzioneRoma_Change", [&] {
        ScriviLire(txtDiminuzioneRoma[1], txtDiminuzioneRoma[0]);
        ScriviImporto(txtRisarcimentoRoma[0], risarcimentoPersonalizzato(*this));
    });
}

void CalcoloVizar::txtRisarcimentoRoma_Change(int Index)
{
    if (Index != 0)
        return;
    // Reached from the measure, the increase and the decrease alike. The new award goes into the
    // final one, then the user's amount is dropped, because it was entered against an award that
    // no longer holds.
    Protetto("txtRisarcimentoRoma_Change", [&] {
        ScriviLire(txtRisarcimentoRoma[1], txtRisarcimentoRoma[0]);             // 1
        ScriviImporto(txtTotaleConclusivo[0], risarcimentoPersonalizzato(*this));              // 2
        // Every new personalised award discards the user's (both currencies).
        ScriviEuroUtente(txtMod_MisuraRisarcimento, strValutaMod_MisuraRisarcimento, QStringLiteral("0,00"));   // 3
        // Set here directly, since the handler of the user's box does not run when that box
        // already showed 0,00 and its text does not change.
        imgFreccia[28]->show();                                                               // 4
        imgFreccia[29]->hide();
        imgAnnulla[2]->hide();
    });
}

void CalcoloVizar::txtMod_MisuraRisarcimento_Change(int Index)
{
    Protetto("txtMod_MisuraRisarcimento_Change", [&] {
        Modificata();                                                                         // 1
        if (!SpecchiaCoppia(txtMod_MisuraRisarcimento, Index, strValutaMod_MisuraRisarcimento))
            return;
        const Money utente = ValoreCampo(txtMod_MisuraRisarcimento[0]);
        // Compares with the personalised award, not with the bare measure, as the user's amount
        // stands in for the outcome of the whole personalisation.
        arrOrigineValore[7] = OrigineValore(ValoreCampo(txtRisarcimentoRoma[0]), utente);     // 2
        const bool u = arrOrigineValore[7] == QLatin1String("U");
        // The user's award goes on as it is, without increase or decrease. When it is not in use,
        // the award is rebuilt from the measure and the two options, which brings it back after
        // the user's amount is cancelled.
        if (u)                                                                                // 3
            ScriviImporto(txtTotaleConclusivo[0], utente);
        else                                                                                  // 4
            ScriviImporto(txtTotaleConclusivo[0],
                          DifferenzaControllata(SommaControllata({ValoreCampo(txtMisuraRisarcimento[0]), CalcolaAumentoRoma()}),
                                                CalcolaDiminuzioneRoma()));
        imgFreccia[28]->setVisible(!u);
        imgFreccia[29]->setVisible(u);
        imgAnnulla[2]->setVisible(u);
    });
}

// ------------------------------- deceased's damage, relative's share

void CalcoloVizar::txtAnniDefunto_Change()
{
    Protetto("txtAnniDefunto_Change", [&] {
        Modificata();                                                                         // 1
        // An age and a court are both needed for the lookup. Months alone are enough as an age,
        // for a child under one year; otherwise the amount already there stays.
        if ((ValoreInteger(txtMesiDefunto->text()) <= 0 && ValoreInteger(txtAnniDefunto->text()) <= 0)
            || cboTabella->currentIndex() < 0)                                                // 2
            return;
        // The age is compared with 100 while still a Money, and converted to int only below that,
        // so a huge number typed by mistake cannot overflow. The raw value divided by the scale
        // drops the decimals: 47,5 gives 47, and 130 gives column 100.
        const Money anni = ValoreCampo(txtAnniDefunto);                                       // 3
        // The completed years: a fraction of a year does not move the column.
        const int colonna = anni < Money::fromInteger(100) ? ColonnaDefunto(int(anni.raw() / Money::Scala)) : 100;
        // The theoretical damage is the value at 100 in the column of the deceased's age, read
        // from the table of the court now selected.
        const auto valore = ValoreDaTabellaPunti(dbArchivio(), cboTabella->currentText(), QString(),   // 4
                                                 QString::number(colonna), Money::fromInteger(100));
        if (!valore.ok())
            throw ErroreProgramma(0, valore.messaggio());
        ScriviImporto(txtVizarMorale100[0], DaDoubleControllato(*valore));                    // 5
    });
}

// Months do not start a lookup, because the column depends on completed years; they just mark the
// case as changed.
void CalcoloVizar::txtMesiDefunto_Change()
{
    Modificata();
}

// Gives back a formatted text, to be written with ScriviTestoImporto. The index is that of the
// options in optQuotaReddito2, where 4 is the free fraction; the two terms are passed along
// whatever the index.
QString CalcoloVizar::VizarMoraleBase(int k) const
{
    return QuotaFrazioneTesto(k, ValoreCampo(txtVizarMorale100[0]), ValoreInteger(txtNumReddito2->text()),
                              ValoreInteger(txtDenReddito2->text()), true);
}

// The relative's share has its own options, with the free fraction at 3 and not at 4. The last
// argument differs from that of VizarMoraleBase as well, so the two calls cannot be swapped.
QString CalcoloVizar::QuotaVizarMorale(int k, Money importo) const
{
    return QuotaFrazioneTesto(k, importo, ValoreInteger(txtNumReddito3->text()), ValoreInteger(txtDenReddito3->text()), false);
}

void CalcoloVizar::txtVizarMorale100_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtVizarMorale100_Change", [&] {
        ScriviLire(txtVizarMorale100[1], txtVizarMorale100[0]);
        // A new theoretical damage keeps the fraction already chosen; the base that results goes
        // on to the relative's share through its own handler.
        ScriviTestoImporto(txtVizarMoraleSuBiologico[0], VizarMoraleBase(opzioneScelta(optQuotaReddito2)));
    });
}

void CalcoloVizar::optQuotaReddito2_Click(int Index)
{
    Protetto("optQuotaReddito2_Click", [&] {
        Modificata();
        // Entry 4 is the free fraction: its two boxes are opened for typing. The other choices
        // close and empty them, so no old terms remain for a later return to it.
        const bool libera = Index == 4;
        Abilita({txtNumReddito2, txtDenReddito2, lblMorte[32]}, libera);
        if (libera) {
            if (visibile())
                txtNumReddito2->setFocus();
        } else {
            txtNumReddito2->clear();
            txtDenReddito2->clear();
        }
        // Uses the index of the click and comes after the clearing, so the amount reflects the new
        // choice and not the terms left from the previous one.
        ScriviTestoImporto(txtVizarMoraleSuBiologico[0], VizarMoraleBase(Index));
    });
}

void CalcoloVizar::FrazioneReddito2_Change(QLineEdit *campo)
{
    Protetto(campo == txtNumReddito2 ? "txtNumReddito2_Change" : "txtDenReddito2_Change", [&] {
        Modificata();
        if (ValoreCampo(campo).isZero() && !campo->text().isEmpty())
            campo->clear();
        // An incomplete fraction leaves the base unchanged until the second term arrives.
        if (ValoreCampo(txtDenReddito2) > Money() && ValoreCampo(txtNumReddito2) > Money())
            ScriviTestoImporto(txtVizarMoraleSuBiologico[0], VizarMoraleBase(4));
    });
}

// Common step for the computed base, the user's base and the choice of the share: it renews marker
// 5 and writes the relative's share from the base in use.
void CalcoloVizar::SceltaBaseMorale(bool bFrecce)
{
    const Money calcolata = ValoreCampo(txtVizarMoraleSuBiologico[0]);
    const Money utente = ValoreCampo(txtMod_VizarMoraleSuBiologico[0]);
    arrOrigineValore[5] = OrigineValore(calcolata, utente);
    const bool u = arrOrigineValore[5] == QLatin1String("U");
    // The arrows depend on the two base amounts. A click on a share does not change these, so that
    // caller passes false and leaves the arrows alone.
    if (bFrecce) {
        imgFreccia[24]->setVisible(!u);
        imgFreccia[25]->setVisible(u);
        imgAnnulla[25]->setVisible(u);
    }
    // Reads the share from the option buttons, so the new button must already be checked when this
    // runs from a click.
    ScriviTestoImporto(txtVizarMoraleAlSopravvissuto[0], QuotaVizarMorale(opzioneScelta(optQuotaReddito3), u ? utente : calcolata));
}

void CalcoloVizar::txtVizarMoraleSuBiologico_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtVizarMoraleSuBiologico_Change", [&] {
        ScriviLire(txtVizarMoraleSuBiologico[1], txtVizarMoraleSuBiologico[0]);
        SceltaBaseMorale(true);
    });
}

void CalcoloVizar::txtMod_VizarMoraleSuBiologico_Change(int Index)
{
    Protetto("txtMod_VizarMoraleSuBiologico_Change", [&] {
        Modificata();
        if (!SpecchiaCoppia(txtMod_VizarMoraleSuBiologico, Index, strValutaMod_VizarMoraleSuBiologico))
            return;
        // The user's base may come into force or go out of it, so marker and arrows are both
        // renewed, as for a change of the computed one.
        SceltaBaseMorale(true);
    });
}

void CalcoloVizar::optQuotaReddito3_Click(int Index)
{
    Protetto("optQuotaReddito3_Click", [&] {
        Modificata();
        // This group has its free fraction at index 3; the group of the base has it at 4.
        const bool libera = Index == 3;
        Abilita({txtNumReddito3, txtDenReddito3, lblMorte[25]}, libera);
        if (libera) {
            if (visibile())
                txtNumReddito3->setFocus();
        } else {
            txtNumReddito3->clear();
            txtDenReddito3->clear();
        }
        // After the terms have been opened or emptied: the share is computed from the boxes as
        // they are now.
        SceltaBaseMorale(false);
    });
}

void CalcoloVizar::FrazioneReddito3_Change(QLineEdit *campo)
{
    Protetto(campo == txtNumReddito3 ? "txtNumReddito3_Change" : "txtDenReddito3_Change", [&] {
        Modificata();
        if (ValoreCampo(campo).isZero() && !campo->text().isEmpty())
            campo->clear();
        if (ValoreCampo(txtDenReddito3) > Money() && ValoreCampo(txtNumReddito3) > Money()) {
            // The base named by marker 5 as it stands.
            const bool u = arrOrigineValore[5] == QLatin1String("U");
            ScriviTestoImporto(txtVizarMoraleAlSopravvissuto[0],
                               QuotaVizarMorale(3, ValoreCampo(u ? txtMod_VizarMoraleSuBiologico[0] : txtVizarMoraleSuBiologico[0])));
        }
    });
}

void CalcoloVizar::txtVizarMoraleAlSopravvissuto_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtVizarMoraleAlSopravvissuto_Change", [&] {
        // Read once and used for both the lire and the final measure, so the two start from the
        // same amount even though the first write may run other handlers.
        const Money s = ValoreCampo(txtVizarMoraleAlSopravvissuto[0]);
        ScriviLire(txtVizarMoraleAlSopravvissuto[1], s);                                      // 1
        // This takes the place of the table amount as the base of the increase or decrease; the
        // user's amount of the award by tables is not consulted here.
        ScriviImporto(txtTotaleConclusivo[0], MisuraFinaleMorte(s, ValoreCampo(txtAumentoDiminuzioneMorte)));   // 2, 3
        ScriviImporto(txtTotaleVizarMoraleDaMorte[0],
                      ImportoAQuota(ValoreCampo(txtTotaleConclusivo[0]), ValoreCampo(txtResponsabilitaDanneggiante)));  // 4
    });
}

// ------------------------------------------- relative's loss of income

QString CalcoloVizar::QuotaReddito(int k) const
{
    return QuotaFrazioneTesto(k, RedditoBase(), ValoreInteger(txtNumReddito->text()), ValoreInteger(txtDenReddito->text()), true);
}

void CalcoloVizar::optQuotaReddito_Click(int Index)
{
    Protetto("optQuotaReddito_Click", [&] {
        Modificata();
        const bool libera = Index == 4;
        Abilita({txtNumReddito, txtDenReddito, lblDPat[27]}, libera);
        if (libera) {
            if (visibile())
                txtNumReddito->setFocus();
        } else {
            txtNumReddito->clear();
            txtDenReddito->clear();
        }
        // Comes after the two terms are emptied. Their handler writes 0,00 into this same box
        // while the fraction is incomplete, and the share written earlier would be lost.
        ScriviTestoImporto(txtDPRedditoCongiunto[0], QuotaReddito(Index));
    });
}

void CalcoloVizar::FrazioneReddito_Change()
{
    Protetto("txtNumReddito_Change", [&] {
        Modificata();
        // Unlike the fractions of the non-patrimonial damage, an incomplete one sets the share to
        // zero. It does not empty a typed zero either: 0 over 3 stays in view and is worth 0,00.
        if (ValoreInteger(txtNumReddito->text()) >= 1 && ValoreInteger(txtDenReddito->text()) >= 1)
            ScriviTestoImporto(txtDPRedditoCongiunto[0], QuotaReddito(4));
        else
            ScriviTestoImporto(txtDPRedditoCongiunto[0], QStringLiteral("0,00"));
    });
}

void CalcoloVizar::txtDPRedditoCongiunto_Change(int Index)
{
    Protetto("txtDPRedditoCongiunto_Change", [&] {
        // The exact liability share, as the change of the fault uses.
        const Money quota = ValoreCampo(txtResponsabilitaDanneggiante);
        // The vector holds three euro boxes, each followed by its lire: 0 is the relative's share
        // of the income, 2 its present value over a period, 4 the lifetime loss. Changes of the
        // odd boxes match neither branch and end here.
        if (Index == 0) {
            ScriviLire(txtDPRedditoCongiunto[1], txtDPRedditoCongiunto[0]);
            // A new share feeds both methods; the two results go through this same handler again
            // with index 2 and 4.
            ScriviTestoImporto(txtDPRedditoCongiunto[2], ValoreAttualeReddito(txtPerditaAnni->text(), txtPerditaMesi->text(),
                                                                              txtTassoAnnuo->text(),
                                                                              ValoreCampo(txtDPRedditoCongiunto[0])));
            ScriviTestoImporto(txtDPRedditoCongiunto[4], TestoImporto(PerditaRedditoCongiunto()));
        } else if (Index == 2 || Index == 4) {
            ScriviLire(txtDPRedditoCongiunto[Index + 1], txtDPRedditoCongiunto[Index]);
            // The patrimonial total takes the amount of the box that changed, not the sum of the
            // two methods. The liability share is applied here, as the amounts in boxes 2 and 4
            // are still gross of it.
            ScriviImporto(txtTotaleVizarPatrimoniale[0], ImportoAQuota(ValoreCampo(txtDPRedditoCongiunto[Index]), quota));
        }
    });
}

void CalcoloVizar::PeriodoReddito_Change()
{
    Protetto("txtPerditaAnni_Change", [&] {
        Modificata();
        // The income share is read from its box and stays as it is; just its present value depends
        // on period and rate.
        ScriviTestoImporto(txtDPRedditoCongiunto[2], ValoreAttualeReddito(txtPerditaAnni->text(), txtPerditaMesi->text(),
                                                                          txtTassoAnnuo->text(), ValoreCampo(txtDPRedditoCongiunto[0])));
    });
}

void CalcoloVizar::cboTavolaSopravvivenzaReddito_Click()
{
    Protetto("cboTavolaSopravvivenzaReddito_Click", [&] {
        // An empty selection is not a user's choice: nothing is marked and coefficient and loss
        // stay.
        if (cboTavolaSopravvivenzaReddito->currentIndex() < 0)
            return;
        Modificata();
        const int anni = ValoreInteger(txtEtà->text());
        const int mesi = ValoreInteger(txtMesi->text());
        // The coefficient needs an age and the lifetime method. With either missing it is emptied,
        // so that a factor from an earlier age or method does not remain in the sum. An age of 0
        // years and 6 months is accepted.
        if ((anni != 0 || mesi != 0) && optDPTipoPerditaReddito[1]->isChecked()) {
            const auto c = CoefficienteSopravvivenza(dbArchivio(), cboTavolaSopravvivenzaReddito->currentText(), anni, mesi);
            if (!c.ok()) {
                // Emptied before the throw, so that a failed lookup does not leave the coefficient
                // of the previous table next to the new one's name.
                txtCoefficienteSopravvivenzaReddito->clear();
                throw ErroreProgramma(0, c.messaggio());
            }
            // The loss is computed from the text of this box, so the coefficient that counts is
            // the one written here and not the full value of the lookup.
            txtCoefficienteSopravvivenzaReddito->setText(FormattaNumeroItaliano(*c, 4, false));
        } else {
            txtCoefficienteSopravvivenzaReddito->clear();
        }
        // Repeated even though the coefficient's handler does the same: that one stays silent when
        // the new coefficient has the same text as the old.
        ScriviTestoImporto(txtDPRedditoCongiunto[4], TestoImporto(PerditaRedditoCongiunto()));
    });
}

void CalcoloVizar::txtCoefficienteSopravvivenzaReddito_Change()
{
    Protetto("txtCoefficienteSopravvivenzaReddito_Change",
             [&] { ScriviTestoImporto(txtDPRedditoCongiunto[4], TestoImporto(PerditaRedditoCongiunto())); });
}

Money CalcoloVizar::PerditaRedditoCongiunto() const
{
    // The leading :: picks the free function with the same name; without it the name would be
    // looked up in the class first and the member found instead.
    return ::PerditaRedditoCongiunto(ValoreCampo(txtDPRedditoCongiunto[0]), ValoreDouble(txtCoefficienteSopravvivenzaReddito->text()));
}

void CalcoloVizar::txtForfaitReddito_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtForfaitReddito_Change", [&] {
        Modificata();
        ScriviLire(txtForfaitReddito[1], txtForfaitReddito[0]);
        // A lump sum needs neither income nor coefficient and goes straight to the patrimonial
        // total at the liability share.
        ScriviImporto(txtTotaleVizarPatrimoniale[0],
                      ImportoAQuota(ValoreCampo(txtForfaitReddito[0]), ValoreCampo(txtResponsabilitaDanneggiante)));
    });
}

void CalcoloVizar::optDPTipoPerditaReddito_Click(int Index)
{
    Protetto("optDPTipoPerditaReddito_Click", [&] {
        Modificata();
        // The three methods exclude one another: present value over a period, lifetime loss, lump
        // sum. The handler goes through the three groups in turn, opening the chosen one and
        // closing and emptying the others.
        const bool periodo = Index == 0, vitalizio = Index == 1, forfait = Index == 2;
        auto tavolaPredefinita = [this] {
            cboTavolaSopravvivenzaReddito->setCurrentIndex(CercaInElenco(cboTavolaSopravvivenzaReddito, strTavolaPredefinita, false));
        };
        for (int i : {29, 30, 36, 37, 26, 40, 39})
            lblDPat[i]->setEnabled(periodo);
        Abilita({txtPerditaAnni, txtPerditaMesi, txtTassoAnnuo}, periodo);
        // The legal rate is proposed where the method is shown: in a death
        // case (an injury case keeps no rate, so its reopening shows none).
        if (periodo && bVizarDaMorte) {
            // Without a legal rate the field keeps its own; the method goes on.
            const auto tasso = RecuperaTassoLegale(dbArchivio(), DataOggi());
            // The error is shown and not thrown, because a throw would leave the handler halfway,
            // with the groups of the other two methods still in their old state.
            if (!tasso.ok())
                MostraErroreProcedura(tasso.messaggio(), QStringLiteral("CalcoloVizar"),
                                      QStringLiteral("optDPTipoPerditaReddito_Click"), 0);
            else
                txtTassoAnnuo->setText(FormattaNumeroItaliano(double(*tasso), 2, false));
        } else if (!periodo) {
            // Period and rate are emptied when the method is left. Each of the three runs
            // PeriodoReddito_Change, which recomputes the present value from what is left.
            txtPerditaAnni->clear();
            txtPerditaMesi->clear();
            txtTassoAnnuo->clear();
        }
        Abilita({txtDPRedditoCongiunto[2], txtDPRedditoCongiunto[3]}, periodo);
        if (periodo) {
            if (visibile())
                txtPerditaAnni->setFocus();
        } else {
            ScriviTestoImporto(txtDPRedditoCongiunto[2], QStringLiteral("0,00"));
        }
        for (int i : {31, 32, 33, 34})
            lblDPat[i]->setEnabled(vitalizio);
        cboTavolaSopravvivenzaReddito->setEnabled(vitalizio);
        // Outside the lifetime method the list goes back to the default table, so a later return
        // starts from there and not from the last table used.
        if (!vitalizio)
            tavolaPredefinita();
        txtCoefficienteSopravvivenzaReddito->setEnabled(vitalizio);
        if (!vitalizio)
            txtCoefficienteSopravvivenzaReddito->clear();
        Abilita({txtDPRedditoCongiunto[4], txtDPRedditoCongiunto[5]}, vitalizio);
        if (vitalizio) {
            // Called directly to look up the coefficient for the current age and table. It asks
            // for the lifetime button to be checked, otherwise it would empty the coefficient.
            cboTavolaSopravvivenzaReddito_Click();
            if (visibile())
                cboTavolaSopravvivenzaReddito->setFocus();
        } else {
            ScriviTestoImporto(txtDPRedditoCongiunto[4], QStringLiteral("0,00"));
        }
        Abilita({lblDPat[35], lblDPat[38], txtForfaitReddito[0], txtForfaitReddito[1]}, forfait);
        if (!forfait)
            ScriviImporto(txtForfaitReddito[0], Money());
        else if (visibile())
            txtForfaitReddito[0]->setFocus();
    });
}

// -------------------------------------------- income basis, earnings

Money CalcoloVizar::RedditoBase() const
{
    // The single place where the income basis is chosen; the temporary, the permanent and the
    // relative's loss start from it. Both amounts are read in euro.
    return ValoreCampo(optTipoRedditoGenerica[0]->isChecked() ? txtRedditoEffettivo[0] : txtTriploPensione[0]);
}

namespace {

// The amounts resting on the income, once the window is shown.
void ricalcolaDaReddito(CalcoloVizar &w)
{
    // A death case recomputes the relative's loss, an injury case the victim's own earnings; the
    // boxes of the other kind are not touched.
    if (w.bVizarDaMorte) {
        int scelta = 0;
        while (scelta < w.optQuotaReddito.size() && !w.optQuotaReddito[scelta]->isChecked())
            ++scelta;
        ScriviTestoImporto(w.txtDPRedditoCongiunto[0], w.QuotaReddito(scelta));
        // Follows the share, because the present value reads it from the box just written.
        ScriviTestoImporto(w.txtDPRedditoCongiunto[2], ValoreAttualeReddito(w.txtPerditaAnni->text(), w.txtPerditaMesi->text(),
                                                                            w.txtTassoAnnuo->text(),
                                                                            ValoreCampo(w.txtDPRedditoCongiunto[0])));
        // The lookup is done again as well, so the coefficient matches the age and table now in
        // the window before the loss is written.
        w.cboTavolaSopravvivenzaReddito_Click();
        ScriviTestoImporto(w.txtDPRedditoCongiunto[4], TestoImporto(w.PerditaRedditoCongiunto()));
    } else {
        ScriviImporto(w.txtDPSpecifica[0], w.PerditaRedditoPermanente());
        // Skipped when the temporary loss is not applied: its five boxes were emptied then and
        // must stay so.
        if (w.optApplicaDPIT[0]->isChecked())
            for (int i = 0; i < 5; ++i)
                ScriviImporto(w.txtDPParzialeITE[i], w.PerditaRedditoTemporanea(i));
    }
}

} // namespace

void CalcoloVizar::optTipoRedditoGenerica_Click(int Index)
{
    Protetto("optTipoRedditoGenerica_Click", [&] {
        Modificata();
        if (Index == 1) {
            // Must come first. The handler of the actual income copies its value into the triple
            // pension, so zeroing it later would wipe out the pension written below.
            ScriviEuroUtente(txtRedditoEffettivo, strValutaReddito, TestoImporto(Money()));      // 1
            lblTipoRedditoGenerica[0]->setEnabled(false);                                     // 2
            lblTipoRedditoGenerica[1]->setEnabled(true);
            optTriploPensione[0]->setEnabled(true);
            bool maggiorata = false;                                                          // 3
            if (txtDataSinistro->Testo() != strDataVuota) {
                // Asks for the increased pension at the date of the accident just to learn whether
                // there is one. A failed lookup or a zero amount closes the option without raising
                // an error; with no date the option stays closed too.
                const auto m = TriploPensioneSociale(dbArchivio(), DataDaTesto(txtDataSinistro->Testo()), true);
                maggiorata = m.ok() && m->curImporto > Money();
            }
            optTriploPensione[1]->setEnabled(maggiorata);
            // Called directly with the option already selected, to write the pension for the date;
            // a change of basis alone is not a click on these buttons.
            optTriploPensione_Click(opzioneScelta(optTriploPensione));                        // 4
            for (QLineEdit *t : txtRedditoEffettivo) {                                        // 5
                t->setEnabled(false);
                t->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
            }
        } else {
            // The pension is dropped first, so that the box is free to follow the actual income
            // typed from now on.
            ScriviImporto(txtTriploPensione[0], Money());                                     // 1
            lblTipoRedditoGenerica[0]->setEnabled(true);                                      // 2
            lblTipoRedditoGenerica[1]->setEnabled(false);
            Abilita({optTriploPensione[0], optTriploPensione[1]}, false);
            // The choice goes back to the first pension. If this starts optTriploPensione_Click,
            // that handler leaves at once because the pension is no longer the basis.
            optTriploPensione[0]->setChecked(true);
            for (QLineEdit *t : txtRedditoEffettivo) {                                        // 3
                t->setEnabled(true);
                t->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
            }
        }
        // Before the window is shown the fields are still being filled, and the dependent amounts
        // are not recomputed from a partial state.
        if (visibile())
            ricalcolaDaReddito(*this);
    });
}

void CalcoloVizar::lblTipoRedditoGenerica_Click(int Index)
{
    if (!lblTipoRedditoGenerica[Index]->isEnabled())
        return;
    Modificata();
    optTipoRedditoGenerica[Index]->setChecked(true);
}

void CalcoloVizar::optTriploPensione_Click(int Index)
{
    Protetto("optTriploPensione_Click", [&] {
        // The pension counts just when it is the chosen basis. The exit keeps a change of these
        // buttons made by the program from writing a pension over the actual income.
        if (!optTipoRedditoGenerica[1]->isChecked())                                          // 1
            return;
        Modificata();                                                                         // 2
        // The amount depends on the date of the accident; without one the boxes keep what they
        // hold.
        if (txtDataSinistro->Testo() == strDataVuota)
            return;
        const auto pensione = TriploPensioneSociale(dbArchivio(), DataDaTesto(txtDataSinistro->Testo()), Index == 1);   // 3
        if (!pensione.ok())
            throw ErroreProgramma(0, pensione.messaggio());
        // The table gives the amount in euro or in lire and the flag says which; both boxes are
        // filled in either case.
        if (pensione->bEuro) {                                                                // 4
            ScriviImporto(txtTriploPensione[0], pensione->curImporto);
            ScriviLire(txtTriploPensione[1], pensione->curImporto);
        } else {
            ScriviImporto(txtTriploPensione[0], LireInEuro(pensione->curImporto));
            // After the euro box, on purpose: the handler of that one fills the lire by converting
            // back. From 10.000.000 lire comes 5.164,57 euro, and back again 10.000.002 lire; this
            // write restores the figure of the table.
            ScriviImporto(txtTriploPensione[1], pensione->curImporto);
        }
    });
}

void CalcoloVizar::txtRedditoEffettivo_Change(int Index)
{
    Protetto("txtRedditoEffettivo_Change", [&] {
        Modificata();                                                                         // 1
        if (!SpecchiaCoppia(txtRedditoEffettivo, Index, strValutaReddito))                   // 2, 3
            return;
        // The box of the pension also carries the actual income: writing it there starts the
        // handler that recomputes shares and losses, so both bases use the same path.
        ScriviImporto(txtTriploPensione[0], ValoreCampo(txtRedditoEffettivo[0]));
        if (visibile())                                                                       // 4
            ricalcolaDaReddito(*this);
    });
}

void CalcoloVizar::txtTriploPensione_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtTriploPensione_Change", [&] {
        ScriviLire(txtTriploPensione[1], txtTriploPensione[0]);
        // A death case has to redo the relative's share, from which the rest follows; an injury
        // case redoes the permanent loss and, if applied, the five rows of the temporary one.
        if (bVizarDaMorte) {
            ScriviTestoImporto(txtDPRedditoCongiunto[0], QuotaReddito(opzioneScelta(optQuotaReddito)));
        } else {
            // The loss is taken from RedditoBase, which reads the chosen basis; this box works as
            // the trigger and is not necessarily the amount used.
            ScriviImporto(txtDPSpecifica[0], PerditaRedditoPermanente());
            if (optApplicaDPIT[0]->isChecked())
                for (int i = 0; i < 5; ++i)
                    ScriviImporto(txtDPParzialeITE[i], PerditaRedditoTemporanea(i));
        }
    });
}

void CalcoloVizar::optApplicaDPIT_Click(int Index)
{
    Protetto("optApplicaDPIT_Click", [&] {
        Modificata();
        const bool sì = Index == 0;
        for (int i : {7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 23, 42, 43, 44})
            lblDPat[i]->setEnabled(sì);
        for (int r = 0; r < 5; ++r)
            Abilita({txtDPGiorniIT[r], txtDPPercentualeIT[r], txtDPParzialeITE[r], txtDPParzialeITL[r]}, sì);
        Abilita({txtDPTemporanea[0], txtDPTemporanea[1]}, sì);
        for (int r = 0; r < 5; ++r) {
            // Switching off empties the five amounts, and their handler brings the total of the
            // temporary loss down to zero; days and percentages stay in their closed boxes for a
            // return to this option.
            if (sì)
                ScriviImporto(txtDPParzialeITE[r], PerditaRedditoTemporanea(r));
            else
                txtDPParzialeITE[r]->clear();
        }
    });
}

void CalcoloVizar::txtDPGiorniIT_Change(int Index)
{
    Protetto("txtDPGiorniIT_Change", [&] {
        Modificata();
        // A zero is turned into an empty box, which PerditaRedditoTemporanea treats as a row not
        // filled in. The handler runs a second time on the empty text and does not clear again.
        if (ValoreCampo(txtDPGiorniIT[Index]).isZero() && !txtDPGiorniIT[Index]->text().isEmpty())
            txtDPGiorniIT[Index]->clear();
        // With the temporary loss switched off the amount must remain empty, whatever happens to
        // the days.
        if (optApplicaDPIT[0]->isChecked())
            ScriviImporto(txtDPParzialeITE[Index], PerditaRedditoTemporanea(Index));
    });
}

void CalcoloVizar::txtDPPercentualeIT_Change(int Index)
{
    Protetto("txtDPPercentualeIT_Change", [&] {
        Modificata();
        // Recomputes just the row that changed; the total follows from the handler of its amount.
        if (optApplicaDPIT[0]->isChecked())
            ScriviImporto(txtDPParzialeITE[Index], PerditaRedditoTemporanea(Index));
    });
}

Money CalcoloVizar::PerditaRedditoTemporanea(int riga) const
{
    // A row counts when both days and percentage are filled in: 30 days without a percentage are
    // worth zero, not an error. Blanks alone count as empty.
    if (txtDPGiorniIT[riga]->text().trimmed().isEmpty() || txtDPPercentualeIT[riga]->text().trimmed().isEmpty())
        return Money();
    // The liability percentage is already applied in this amount, so the totals that gather these
    // rows add them up without applying it again, unlike those of the relative's loss.
    return ::PerditaRedditoTemporanea(RedditoBase(), ValoreCampo(txtDPGiorniIT[riga]), ValoreCampo(txtDPPercentualeIT[riga]),
                                      ValoreCampo(txtResponsabilitaDanneggiante));
}

void CalcoloVizar::txtDPParzialeITE_Change(int Index)
{
    Protetto("txtDPParzialeITE_Change", [&] {
        ScriviLire(txtDPParzialeITL[Index], txtDPParzialeITE[Index]);
        // Summed afresh over the five rows at each change, so rows can be edited or emptied in
        // whatever order: 300, 150 and three empty ones give 450.
        Money totale;
        for (int r = 0; r < 5; ++r)
            totale = SommaControllata({totale, ValoreCampo(txtDPParzialeITE[r])});
        ScriviImporto(txtDPTemporanea[0], totale);
    });
}

void CalcoloVizar::txtDPTemporanea_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtDPTemporanea_Change", [&] {
        ScriviLire(txtDPTemporanea[1], txtDPTemporanea[0]);
        // The total of an injury case is permanent plus temporary loss. Both handlers write this
        // same sum, so the last one to run leaves the right figure whichever of the two changed.
        ScriviImporto(txtTotaleVizarPatrimoniale[0], SommaControllata({ValoreCampo(txtDPSpecifica[0]), ValoreCampo(txtDPTemporanea[0])}));
    });
}

Money CalcoloVizar::PerditaRedditoPermanente() const
{
    // Takes the liability percentage together with disability, deduction and coefficient, so this
    // amount too reaches the total with the share already applied.
    return ::PerditaRedditoPermanente(RedditoBase(), ValoreCampo(txtInvaliditàSpecifica), ValoreCampo(txtResponsabilitaDanneggiante),
                                      ValoreCampo(txtScarto), ValoreDouble(txtCoefficienteSopravvivenza->text()));
}

void CalcoloVizar::optApplicaDPIP_Click(int Index)
{
    Protetto("optApplicaDPIP_Click", [&] {
        Modificata();
        const bool sì = Index == 0;
        for (int i : {0, 1, 2, 5, 6, 22})
            lblDPat[i]->setEnabled(sì);
        cboTavolaSopravvivenza->setEnabled(sì);
        // Switching off empties the three inputs; the handler of each recomputes the loss, and the
        // amount is set to zero after the loop in any case.
        for (QLineEdit *t : {txtScarto, txtCoefficienteSopravvivenza, txtInvaliditàSpecifica}) {
            t->setEnabled(sì);
            if (!sì)
                t->clear();
        }
        txtDPSpecifica[0]->setEnabled(sì);
        if (!sì)
            ScriviImporto(txtDPSpecifica[0], Money());
        txtDPSpecifica[1]->setEnabled(sì);
        // Switching on fills in the coefficient again from the table selected and writes the loss.
        // When switching off the call is left out, as it would put back the coefficient just
        // emptied.
        if (sì)
            cboTavolaSopravvivenza_Click();
    });
}

void CalcoloVizar::cboTavolaSopravvivenza_Click()
{
    Protetto("cboTavolaSopravvivenza_Click", [&] {
        if (cboTavolaSopravvivenza->currentIndex() < 0)                                       // 1
            return;
        Modificata();                                                                         // 2
        const int anni = ValoreInteger(txtEtà->text());                                       // 3
        const int mesi = ValoreInteger(txtMesi->text());
        // Without an age there is no coefficient to look up, and the one of an earlier age is
        // removed. Months alone are enough for the lookup.
        if (anni != 0 || mesi != 0) {
            const auto c = CoefficienteSopravvivenza(dbArchivio(), cboTavolaSopravvivenza->currentText(), anni, mesi);
            if (!c.ok()) {
                // The old coefficient is removed before the error leaves the handler, so it is not
                // taken for that of the table just chosen.
                txtCoefficienteSopravvivenza->clear();
                throw ErroreProgramma(0, c.messaggio());
            }
            txtCoefficienteSopravvivenza->setText(FormattaNumeroItaliano(*c, 4, false));
        } else {
            txtCoefficienteSopravvivenza->clear();
        }
        // Needed also when the coefficient comes out with the same text as before, a case in which
        // its own handler does not run.
        ScriviImporto(txtDPSpecifica[0], PerditaRedditoPermanente());                         // 4
    });
}

void CalcoloVizar::IncapacitàSpecifica_Change(QLineEdit *campo)
{
    Protetto(campo == txtScarto ? "txtScarto_Change" : "txtInvaliditàSpecifica_Change", [&] {
        Modificata();
        // Zero and empty are treated alike, so the zero is removed from view; the inner run
        // started by clear() finds an empty text and goes on to the computation.
        if (ValoreCampo(campo).isZero() && !campo->text().isEmpty())
            campo->clear();
        ScriviImporto(txtDPSpecifica[0], PerditaRedditoPermanente());
    });
}

void CalcoloVizar::txtCoefficienteSopravvivenza_Change()
{
    // Serves both a coefficient written by the lookup and one typed by hand, so the user can
    // correct the value and the loss follows.
    Protetto("txtCoefficienteSopravvivenza_Change", [&] { ScriviImporto(txtDPSpecifica[0], PerditaRedditoPermanente()); });
}

void CalcoloVizar::txtDPSpecifica_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtDPSpecifica_Change", [&] {
        ScriviLire(txtDPSpecifica[1], txtDPSpecifica[0]);
        // The counterpart of txtDPTemporanea_Change: same sum, started from the permanent loss.
        ScriviImporto(txtTotaleVizarPatrimoniale[0], SommaControllata({ValoreCampo(txtDPSpecifica[0]), ValoreCampo(txtDPTemporanea[0])}));
    });
}

void CalcoloVizar::txtTotaleVizarPatrimoniale_Change(int Index)
{
    if (Index != 0)
        return;
    Protetto("txtTotaleVizarPatrimoniale_Change", [&] {
        ScriviLire(txtTotaleVizarPatrimoniale[1], txtTotaleVizarPatrimoniale[0]);
        // In a death case the total is taken as it is, since it comes from the relative's loss. In
        // an injury case the summary is rebuilt from the permanent and temporary loss and does not
        // rely on the content of the total.
        ScriviImporto(txtRIepilogoDP[0], bVizarDaMorte ? ValoreCampo(txtTotaleVizarPatrimoniale[0])
                                                       : SommaControllata({ValoreCampo(txtDPSpecifica[0]), ValoreCampo(txtDPTemporanea[0])}));
    });
}
