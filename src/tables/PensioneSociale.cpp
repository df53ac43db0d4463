/*
 * Shows the stored pension periods in a grid and edits one period at a time in a modal window. The
 * grid window refuses rows marked as not modifiable, takes a record lock before a change or a
 * deletion, and rereads the archive after the editor closes. In the editor the amounts live in the
 * shared object catena: typing goes into it, and it reports back the fields to redraw, so the
 * boxes are only its display. Form_Load must run before either window is shown, and the archive is
 * written only when Registra passes its checks or a deletion is confirmed.
 */
#include "tables/PensioneSociale.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "core/Date.h"
#include "ui/Segnalazioni.h"
#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "tables/StampeTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/StampeWordTabelle.h"
#include "ui/Calendario.h"
#include "ui/CampoNumero.h"
#include "ui/DomandaChiusura.h"
#include "core/NumeroDigitato.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QStyle>
#include <QVBoxLayout>

using C = CatenaPensioneSociale;

namespace {
bool calcolato(C::Campo c)
{
    // The annual and triple amounts follow from the monthly ones, so the user types in just the
    // four monthly boxes: plain and increased pension, in euro and in lire.
    return c == C::PensioneE || c == C::PensioneL || c == C::MaggiorazioneE || c == C::MaggiorazioneL ||
           c == C::TriploPensioneE || c == C::TriploPensioneL || c == C::TriploMaggiorazioneE || c == C::TriploMaggiorazioneL;
}
// The largest monthly amount in euro: its triple annual amount in lire (39
// times its lire) stays within the money type.
const Money MensileMassimo = Money::fromInteger(9'999'999'999);

QString testoImporto(C::Campo c, Money v)
{
    // Euro amounts show two decimals and lire none, matching the decimals the input rules in the
    // editor constructor accept.
    return CampoNumero::Testo(v, C::InEuro(c) ? 2 : 0);
}
} // namespace

// ================================================================ editor

QString ModificaPensioneSociale::NomeCampo(C::Campo c)
{
    // The enum value indexes this array directly, so the names must stay in the order of Campo; a
    // field added or moved there has to be added or moved here too.
    static const char *nomi[] = {"txtPensioneMensileE", "txtPensioneMensileL", "txtPensioneE", "txtPensioneL",
                                 "txtTriploPensioneE", "txtTriploPensioneL", "txtMaggiorazioneMensileE",
                                 "txtMaggiorazioneMensileL", "txtMaggiorazioneE", "txtMaggiorazioneL",
                                 "txtTriploMaggiorazioneE", "txtTriploMaggiorazioneL"};
    return QString::fromLatin1(nomi[c]);
}

ModificaPensioneSociale::ModificaPensioneSociale(QWidget *parent) : FinestraTabella(parent)
{
    setObjectName(QStringLiteral("ModificaPensioneSociale"));
    setWindowTitle(QStringLiteral("Modifica pensione sociale"));
    auto *v = new QVBoxLayout(this);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Periodo di riferimento: dal"), this));
    // Builds one date box with its calendar button and stores both in the members passed by
    // reference. The inner click handler captures t by value, which copies the pointer just
    // assigned, so it stays valid after this helper returns.
    auto data = [this, periodo](QLineEdit *&t, QPushButton *&b, const QString &nome) {
        t = new QLineEdit(this);
        t->setObjectName(nome);
        t->setInputMask(QStringLiteral("99-99-9999"));
        t->installEventFilter(this);
        // textEdited fires for the user's typing and not for setText, so the dates written by
        // Form_Load do not count as a change.
        connect(t, &QLineEdit::textEdited, this, [this] { m_modificato = true; });
        b = new QPushButton(QStringLiteral("..."), this);
        // The button takes the name of its box with the prefix swapped: "txtDataDal" loses three
        // characters and becomes "cmdDataDal".
        b->setObjectName(QStringLiteral("cmd") + nome.mid(3));
        // Without this, Enter pressed in a dialog could open the calendar instead of reaching the
        // button meant for it.
        b->setAutoDefault(false);
        periodo->addWidget(t);
        periodo->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, t] {
            Calendario cal(this);
            cal.txt = t;
            cal.bOrdineInverso = false;
            const QString prima = t->text();
            cal.exec();
            // A date written by code raises no textEdited, so a pick from the calendar is noticed
            // by comparing the text before and after. Closing the calendar without a new date
            // leaves the flag alone.
            if (t->text() != prima)
                m_modificato = true;
            t->setFocus();
        });
    };
    data(txtDataDal, cmdDataDal, QStringLiteral("txtDataDal"));
    periodo->addWidget(new QLabel(QStringLiteral("al"), this));
    data(txtDataAl, cmdDataAl, QStringLiteral("txtDataAl"));
    v->addLayout(periodo);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(Funzioni().strSimboloEuro + QLatin1Char('.'), this), 0, 1, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("Lit."), this), 0, 2, Qt::AlignCenter);
    const QString righe[6] = {QStringLiteral("Pensione sociale mensile"), QStringLiteral("Pensione sociale maggiorata mensile"),
                              QStringLiteral("Pensione sociale annua"), QStringLiteral("Pensione sociale maggiorata annua"),
                              QStringLiteral("Triplo della pensione sociale"),
                              QStringLiteral("Triplo della pensione sociale maggiorata")};
    // Each line names its euro field; the lire field is the next enum value. The order here is
    // that of the labels above, not that of the enum.
    const C::Campo perRiga[6] = {C::PensioneMensileE, C::MaggiorazioneMensileE, C::PensioneE,
                                 C::MaggiorazioneE, C::TriploPensioneE, C::TriploMaggiorazioneE};
    for (int r = 0; r < 6; ++r) {
        g->addWidget(new QLabel(righe[r], this), r + 1, 0);
        for (int k = 0; k < 2; ++k) {
            // k is 0 for the euro column and 1 for the lire one: PensioneMensileE + 1 gives
            // PensioneMensileL. This holds as long as every lire field directly follows its euro
            // field in Campo.
            const auto c = static_cast<C::Campo>(perRiga[r] + k);
            auto *t = new QLineEdit(this);
            t->setObjectName(NomeCampo(c));
            t->setAlignment(Qt::AlignRight);
            t->setText(testoImporto(c, Money()));
            // Qt runs event filters in reverse order of installation, so whatever Applica installs
            // further down sees a FocusOut before this window does. eventFilter counts on that
            // order when it reads the verdict of the number field.
            t->installEventFilter(this);
            if (calcolato(c)) {
                t->setReadOnly(true);
                t->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
            } else {
                // Cents in euro, whole lire; the lire bound is the lire of
                // the euro one. The chain shows the value when a box is left.
                CampoNumero::Regole r = C::InEuro(c)
                    ? CampoNumero::RegoleDi(CampoNumero::Genere::Euro, Money(), MensileMassimo, 2)
                    : CampoNumero::RegoleDi(CampoNumero::Genere::Lire, Money(), EuroInLire(MensileMassimo), 0);
                r.formattaAllUscita = false;
                CampoNumero::Applica(t, r);
            }
            connect(t, &QLineEdit::textEdited, this, [this, c](const QString &s) { CampoDigitato(c, s); });
            campo[c] = t;
            g->addWidget(t, r + 1, k + 1);
        }
    }
    v->addLayout(g);
    auto *h = new QHBoxLayout;
    AggiungiPulsanti(this, h, cmdMenu, {QStringLiteral("&Registra"), QStringLiteral("C&hiudi")}, [this](int i) { cmdMenu_Click(i); });
    v->addLayout(h);
    // This is the one path from the chain to the boxes. Form_Load writes no amount itself, so the
    // callback has to be in place before it runs; by now every entry of campo is filled, as mostra
    // requires.
    catena.cambiato = [this](C::Campo c) { mostra(c); };
    ColoreBottoniAlPassaggio(this);
}

void ModificaPensioneSociale::mostra(C::Campo c)
{
    // The field being typed keeps the user's text.
    if (c != m_inDigitazione)
        campo[c]->setText(testoImporto(c, catena.valore(c)));
}

// Passes the typed text to the chain at every keystroke, so the other currency and the computed
// amounts follow while the user types.
void ModificaPensioneSociale::CampoDigitato(C::Campo c, const QString &testo)
{
    m_modificato = true;
    // A number begun ("1.2" on the way to "1.200") changes nothing yet.
    const NumeroDigitato n(testo);
    // Three cases: an emptied box counts as zero, a readable number gives its value, and anything
    // else hands the chain the value it already has. With 500 held, clearing the box gives 0,
    // while an unfinished number leaves 500.
    const Money v = n.forma() == NumeroDigitato::Forma::Vuoto ? Money() : n.valore().value_or(catena.valore(c));
    // Cambia calls back into mostra before it returns. Marking the field first keeps its text and
    // cursor from being overwritten mid-typing; -1 matches no field, so afterwards every field can
    // be redrawn again.
    m_inDigitazione = c;
    catena.Cambia(c, v);
    m_inDigitazione = -1;
}

bool ModificaPensioneSociale::Form_Load()
{
    // With -1 the window opens for a new period: empty dates, zero amounts and no read of the
    // archive.
    if (lngIDPensioneSociale != -1) {
        try {
            const auto r = LeggiPeriodoPensione(dbArchivio(), lngIDPensioneSociale);
            if (!r) {
                MessaggioAvviso(QStringLiteral("Il periodo da modificare non è più presente nella tabella."));
                return false;
            }
            // The two digits, two digits, four digits form is needed to fit the input mask of the
            // date boxes.
            txtDataDal->setText(r->DecorrenzaDal.toString(QStringLiteral("dd-MM-yyyy")));
            txtDataAl->setText(r->DecorrenzaAl.toString(QStringLiteral("dd-MM-yyyy")));
            catena.Carica(r->PensioneSocialeAnnua, r->PensioneSocialeMaggiorataAnnua, r->Euro);
        } catch (const std::exception &e) {
            MostraErroreProcedura(e, QStringLiteral("ModificaPensioneSociale"), QStringLiteral("Form_Load"), __LINE__);
            // False tells apriEditor not to show the window, so a failed read cannot be mistaken
            // for an empty period and stored over the real one.
            return false;
        }
    }
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(8880, 4290));
    return true;
}

bool ModificaPensioneSociale::eventFilter(QObject *o, QEvent *e)
{
    // Amount boxes are handled entirely in this loop and return without reaching the base class
    // filter; date boxes and other objects fall through to the code below it.
    for (int i = 0; i < C::NumeroCampi; ++i) {
        if (o != campo[i])
            continue;
        const auto c = static_cast<C::Campo>(i);
        if (e->type() == QEvent::FocusIn) {
            // Entering an amount box drops an earlier refusal. The flag therefore survives when
            // focus goes from the refused box to a button, which is the case registra has to stop,
            // and not when the user moves on to another amount.
            catena.EntraFocus(c);
            m_rifiutoInUscita = false;
        } else if (e->type() == QEvent::FocusOut) {
            // A switch to another window (a message among them) leaves the
            // typing as it stands: the user comes back to it.
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
            if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
                return false;
            // The number field has judged what was typed: a refusal put back
            // the value held before, and the click that left the field
            // (Registra) stores nothing.
            if (const CampoNumero *n = CampoNumero::Di(campo[i]))
                m_rifiutoInUscita = n->rifiutatoAllUscita();
            // Automatic formatting on exit is switched off for these boxes, so the final text is
            // written here, from the chain and not from what was typed. A euro amount typed with
            // one decimal comes back with two.
            catena.Convalida(c);
            campo[i]->setText(testoImporto(c, catena.valore(c)));
        } else if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && calcolato(c))
            return true;   // computed fields take no key, not even a copy
        return false;
    }
    if ((o == txtDataDal || o == txtDataAl) && e->type() == QEvent::FocusOut) {
        auto *t = static_cast<QLineEdit *>(o);
        const QString testo = t->displayText();
        // displayText keeps the separators and blanks of the mask, whereas text drops the blanks.
        // That is why it can be compared with strDataVuota to recognise a box in which nothing was
        // typed.
        if (testo != strDataVuota) {
            const QString n = NormalizzaData(testo);
            // A date that NormalizzaData answers with the empty date clears the box; otherwise the
            // normalized form replaces the typing.
            t->setText(n == strDataVuota ? QString() : n);
        }
    } else if ((o == txtDataDal || o == txtDataAl) && e->type() == QEvent::FocusIn) {
        auto *t = static_cast<QLineEdit *>(o);
        // The selection waits for the event loop because the mouse press that gave the focus is
        // handled after FocusIn and would undo a selection made at once.
        QMetaObject::invokeMethod(t, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return FinestraTabella::eventFilter(o, e);
}

void ModificaPensioneSociale::cmdMenu_Click(int indice)
{
    // Chiudi goes straight to close, where closeEvent asks about unsaved typing. Registra closes
    // only after a successful store, which has cleared the changed flag, so no question follows.
    if (indice == 1 || registra())
        close();
}

// Works in a fixed order: pending refusal, field still being typed, dates, then the archive. Every
// refusal returns false before anything is written, which keeps the window open both from the
// button and from the question in closeEvent.
bool ModificaPensioneSociale::registra()
{
    // A value refused as the click on Registra left its field: the field
    // shows the value held before, and nothing is stored on that click.
    if (std::exchange(m_rifiutoInUscita, false))
        return false;
    // Registra by its key leaves the field being typed as a click does: what
    // it holds is judged first, and a refused value ("1.5") stores nothing.
    if (auto *f = qobject_cast<QLineEdit *>(focusWidget())) {
        // The verdict is taken before the focus is removed, because clearFocus sends a FocusOut
        // through eventFilter, which validates the chain, normalizes a date and sets the refusal
        // flag again. The flag is then reset, since preso already holds the answer and a leftover
        // would block the next Registra.
        const bool preso = CampoNumero::ConvalidaAllUscita(f);
        f->clearFocus();
        m_rifiutoInUscita = false;
        if (!preso)
            return false;
    }
    const QString dal = txtDataDal->displayText();
    const QString al = txtDataAl->displayText();
    // The check answers with the refusal text, or with nothing when the period is acceptable. It
    // comes before the conversion to QDate below, so the conversion works on dates already
    // accepted.
    if (const auto rifiuto = VerificaPeriodoPensione(dal, al)) {
        MessaggioAvviso(*rifiuto);
        return false;
    }
    try {
        const QDate dDal = DataDaTesto(NormalizzaData(dal)), dAl = DataDaTesto(NormalizzaData(al));
        // Overlap does not prevent storing: it is looked up before the save, with the key of this
        // period passed along, and the user is told after the save has succeeded.
        const bool sovrapposto = PeriodoSovrapposto(dbArchivio(), dDal, dAl, lngIDPensioneSociale);
        SalvaPeriodoPensione(dbArchivio(), lngIDPensioneSociale, dDal, dAl, catena);
        bRegistrato = true;
        // Reached only when the save did not throw. After a failure the flag stays set, so closing
        // the window still asks about the typed work.
        m_modificato = false;
        if (sovrapposto)
            MessaggioAvviso(QStringLiteral("Il periodo registrato si sovrappone a un altro periodo della tabella."));
        return true;
    } catch (const DatabaseError &e) {
        MessaggioErrore(e.messaggio());
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("ModificaPensioneSociale"), QStringLiteral("cmdMenu_Click"), __LINE__);
    }
    return false;
}

void ModificaPensioneSociale::closeEvent(QCloseEvent *e)
{
    // Chiudi, the close box and Esc drop typed work only when the user says so.
    const QString domanda = QStringLiteral("Il periodo digitato non è stato registrato.\nSi conferma la chiusura della finestra?");
    // registra is passed as the way to store from within the question. When closing is not
    // allowed, ignoring the event keeps the window and its typing in place.
    if (!ChiusuraConsentita(m_modificato, domanda, [this] { return registra(); })) {
        e->ignore();
        return;
    }
    m_modificato = false;
    SalvaPosizioneFinestra(this);
    FinestraTabella::closeEvent(e);
}

// ================================================================ table

PensioneSociale::PensioneSociale(QWidget *parent) : FinestraTabella(parent)
{
    setObjectName(QStringLiteral("PensioneSociale"));
    setWindowTitle(QStringLiteral("Tabella della pensione sociale"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    // The column order is a contract with CelleGrigliaPensione and with the code below, which
    // reads the key from column 0 and the "S" or "N" mark from column 10 by number. Those two and
    // the Euro column are hidden but stay readable in the model.
    modello = new ModelloTesti({QStringLiteral("IDPensioneSociale"), QStringLiteral("Dal"), QStringLiteral("Al"),
                                QStringLiteral("Pensione sociale mensile"), QStringLiteral("Maggiorazione sociale mensile"),
                                QStringLiteral("Pensione sociale annua"), QStringLiteral("Pensione sociale maggiorata annua"),
                                QStringLiteral("Triplo della pensione sociale"),
                                QStringLiteral("Triplo pensione sociale maggiorata"), QStringLiteral("Euro"),
                                QStringLiteral("Modificabile")},
                               this);
    modello->impostaAllineamento(1, Qt::AlignCenter);
    modello->impostaAllineamento(2, Qt::AlignCenter);
    for (int c = 3; c <= 8; ++c)
        modello->impostaAllineamento(c, Qt::AlignRight);
    grdPensione = NuovaGriglia(this, QStringLiteral("grdPensione"), modello);
    grdPensione->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The amount columns are narrower than their long headings, which wrap.
    modello->impostaTitoliACapo(true);
    grdPensione->setColumnHidden(0, true);
    grdPensione->setColumnHidden(9, true);
    grdPensione->setColumnHidden(10, true);
    grdPensione->installEventFilter(this);
    connect(grdPensione, &QTableView::doubleClicked, this, [this] { cmdMenu_Click(1); });
    v->addWidget(grdPensione, 1);
    auto *h = new QHBoxLayout;
    AggiungiPulsanti(this, h, cmdMenu, {QStringLiteral("&Nuovo"), QStringLiteral("&Modifica"), QStringLiteral("&Cancella"), QStringLiteral("Visualizza/&Stampa"), QStringLiteral("C&hiudi")}, [this](int i) { cmdMenu_Click(i); });
    v->addLayout(h);
    // The folder configured for locks wins and the data folder is the fallback. It is set in the
    // constructor, so a caller can still replace it before the first change or deletion.
    strCartellaBlocchi = Funzioni().strPercorsoBlocchi.isEmpty() ? Funzioni().strPercorsoDati : Funzioni().strPercorsoBlocchi;
    ColoreBottoniAlPassaggio(this);
    GestisciCtrlS(this);
}

bool PensioneSociale::Form_Load()
{
    try {
        RiempiGriglia();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("PensioneSociale"), QStringLiteral("Form_Load"), __LINE__);
        return false;
    }
    PosizionaFinestraTabella(this, QSize(11880, 6690));
    return true;
}

// Rereads the whole table. The rows are collected before the model is touched, so a read that
// throws leaves the grid as it was.
void PensioneSociale::RiempiGriglia()
{
    QVector<QStringList> righe;
    for (const RigaPensioneSociale &r : LeggiPensioneSociale(dbArchivio()))
        righe << CelleGrigliaPensione(r, Funzioni().strSimboloEuro);
    modello->impostaRighe(righe);
    // User rows in the style "Utente".
    for (int r = 0; r < righe.size(); ++r)
        if (righe.at(r).value(10) == QStringLiteral("S"))
            modello->impostaSfondoRiga(r, QColor(0xFF, 0xFF, 0x80));
}

// Shares the width among the visible columns in fixed proportions and gives the last one the
// remainder less 40 pixels (600 / 15). At a width of 1000 the two dates get 86 each and the next
// five columns 129 each, 817 together, which leaves 143 for column 8.
void PensioneSociale::resizeEvent(QResizeEvent *e)
{
    FinestraTabella::resizeEvent(e);
    const double w = grdPensione->width();
    int somma = 0;
    for (int c = 1; c <= 7; ++c) {
        const int l = static_cast<int>(w * (c <= 2 ? 0.0865775 : 0.1292071));
        grdPensione->setColumnWidth(c, l);
        somma += l;
    }
    // The remainder turns negative in a very narrow grid; the bound keeps the width at zero or
    // more.
    grdPensione->setColumnWidth(8, std::max(0, static_cast<int>(w) - somma - 600 / 15));
    // The header as tall as the tallest wrapped heading.
    QHeaderView *h = grdPensione->horizontalHeader();
    const int margine = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    int alto = h->fontMetrics().height();
    // Measures every visible heading wrapped to its column, in a rectangle tall enough not to
    // limit the result. It has to follow the width changes above, since narrower columns wrap into
    // more lines.
    for (int c = 1; c <= 8; ++c)
        alto = std::max(alto, h->fontMetrics().boundingRect(QRect(0, 0, std::max(1, grdPensione->columnWidth(c) - margine), 10000),
                                                             Qt::AlignCenter | Qt::TextWordWrap, modello->colonne().at(c)).height());
    h->setFixedHeight(alto + margine);
}

// Answers the row to work on, or -1 when the caller must stop. An empty table stops silently, a
// missing selection asks for one, and a row marked "N" shows the refusal text of the caller.
int PensioneSociale::rigaScelta(const QString &rifiuto)
{
    if (modello->rowCount() == 0)
        return -1;
    const QModelIndexList scelte = grdPensione->selectionModel()->selectedRows();
    if (scelte.isEmpty()) {
        MessaggioAvviso(QStringLiteral("E' necessario selezionare una riga"));
        grdPensione->setFocus();
        return -1;
    }
    const int r = scelte.first().row();
    if (modello->testo(r, 10) == QStringLiteral("N")) {
        MessaggioAvviso(rifiuto);
        return -1;
    }
    return r;
}

// Serves both new periods (-1) and changes. The window is shown only if its data loaded, through
// mostraEditor when one is set.
void PensioneSociale::apriEditor(std::int32_t id)
{
    ModificaPensioneSociale editor(this);
    editor.lngIDPensioneSociale = id;
    if (editor.Form_Load()) {
        if (mostraEditor)
            mostraEditor(editor);
        else
            editor.exec();
    }
    // Runs even when the editor refused to open, so a period that is gone from the archive also
    // leaves the grid.
    RiempiGriglia();
}

void PensioneSociale::modifica()
{
    const int r = rigaScelta(QStringLiteral("Non è possibile modificare questa riga"));
    if (r < 0)
        return;
    const std::int32_t id = modello->testo(r, 0).toInt();
    BloccoRecord detentore;
    // The lock is taken exclusively and removed on every way out.
    const auto blocco = BloccoRecordAttivo::Prendi(strCartellaBlocchi, QStringLiteral("PensioneSociale"), id, 1, &detentore);
    if (!blocco) {
        MessaggioAvviso(TestoBloccoOccupato(detentore));
        return;
    }
    // blocco stays in scope until this call returns, so the lock covers the whole time the editor
    // is open.
    apriEditor(id);
}

void PensioneSociale::cancella()
{
    const int r = rigaScelta(QStringLiteral("Non è possibile cancellare questa riga"));
    if (r < 0)
        return;
    const std::int32_t id = modello->testo(r, 0).toInt();
    BloccoRecord detentore;
    const auto blocco = BloccoRecordAttivo::Prendi(strCartellaBlocchi, QStringLiteral("PensioneSociale"), id, 2, &detentore);
    if (!blocco) {
        MessaggioAvviso(TestoBloccoOccupato(detentore));
        return;
    }
    // The question comes with the lock already held, so the record stays reserved while the user
    // decides. No is the default answer, and leaving here releases the lock.
    if (!MessaggioSiNo(QStringLiteral("Si conferma la cancellazione della riga selezionata?"), PredefinitoSiNo::No))
        return;
    // The archive goes first: if the deletion throws, the line is still in the grid and the
    // handler in cmdMenu_Click deals with the failure.
    CancellaPeriodoPensione(dbArchivio(), id);
    modello->rimuoviRiga(r);
}

QList<QStringList> PensioneSociale::righeStampa() const
{
    QList<QStringList> righe;
    // Keeps columns 1 to 8, the visible ones, and drops the key, the Euro column and the
    // modifiable mark.
    for (const QStringList &r : modello->righe())
        righe << r.mid(1, 8);
    return righe;
}

void PensioneSociale::cmdMenu_Click(int indice)
{
    // Buttons, double click and grid keys all pass through this method, so an exception thrown by
    // modifica, cancella or the printing code is turned into a message here instead of escaping
    // into the Qt event loop.
    try {
        switch (indice) {
        case 0: {
            apriEditor(-1);
            break;
        }
        case 1:
            modifica();
            break;
        case 2:
            cancella();
            break;
        case 3: {
            const QList<QStringList> righe = righeStampa();
            if (UtilizzaWordTabelle()) {
                StampaPensioneWord(righe);
                break;
            }
            // The drawing function captures the rows by value, so the preview works on its own
            // copy of what the grid held at the click.
            AnteprimaStampa anteprima(OpzioniStampaPensione(), [=](Impaginatore &vp) { CreaProspettoPensione(vp, righe); }, this);
            MostraAnteprima(anteprima);
            break;
        }
        case 4:
            close();
            break;
        }
    } catch (const DatabaseError &e) {
        MessaggioErrore(e.messaggio());
        // After an archive error the grid may no longer match the table, so it is read again.
        RiempiGriglia();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("PensioneSociale"), QStringLiteral("cmdMenu_Click"), __LINE__);
    }
}

bool PensioneSociale::eventFilter(QObject *o, QEvent *e)
{
    // Delete, Insert and Enter act as Cancella, Nuovo and Modifica. Returning true consumes the
    // key, so the grid does not also apply its own handling.
    if (o == grdPensione && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Delete) {
            cmdMenu_Click(2);
            return true;
        }
        if (k == Qt::Key_Insert) {
            cmdMenu_Click(0);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cmdMenu_Click(1);
            return true;
        }
    }
    return FinestraTabella::eventFilter(o, e);
}

void PensioneSociale::closeEvent(QCloseEvent *e)
{
    SalvaPosizioneFinestra(this);
    FinestraTabella::closeEvent(e);
}
