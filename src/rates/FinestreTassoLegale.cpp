/*
 * Lists the legal interest rates and lets the user add, change, delete and print them.
 * CaricaGrigliaTassi fills the grid of both list windows and keeps the stored values inside its
 * items, from which RigaTassoLetta rebuilds the record a write is checked against. AggTassi sets
 * the public fields of an AggTasso dialog, calls Form_Load, runs it and then reloads the list
 * whatever the outcome. The dialog validates the date when its field is left, and registra repeats
 * that for a date not yet accepted before it writes.
 */
#include "rates/FinestreTassoLegale.h"
#include "ui/DomandaChiusura.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Word.h"
#include "ui/Controlli.h"
#include "core/Date.h"
#include "ui/FinestrePreferenze.h"
#include "ui/FinestraPrincipale.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "core/Valori.h"
#include "rates/CampoNumerico.h"
#include "rates/GestioneTassi.h"
#include "rates/StampeTassi.h"
#include "ui/Calendario.h"
#include "ui/CampoData.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The code below addresses these columns by number: 0 date, 1 rate, 2 description, 3 the S or N
// flag. A change of order has to be carried through to each of those places.
const QStringList colonneTassi = {QStringLiteral("Data"), QStringLiteral("Tasso"), QStringLiteral("Causale"),
                                  QStringLiteral("Modificabile")};

QTableWidget *nuovaGrigliaTassi(QWidget *parent)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(QStringLiteral("grdTassi"));
    PreparaGriglia(g, colonneTassi, true);
    // Hidden but filled: the S or N in it decides the row colour and whether the row may be
    // changed or deleted.
    g->setColumnHidden(3, true);
    return g;
}

// Date and rate by their shares of the grid, the description the rest less
// the scrollbar's allowance, at every resize.
void larghezzeTassi(QTableWidget *g, double scarto)
{
    LarghezzeColonneSeguonoGriglia(g, [scarto](double w) {
        // At w = 6000 and scarto = 280 the date gets 1251.9, the rate 975.9 and the description
        // the remaining 3492.2.
        const double data = w * 0.20864228, tasso = w * 0.16265285;
        return std::vector<double>{data, tasso, w - data - tasso - scarto};
    });
}

QString messaggioErrore(const std::exception &e)
{
    return QStringLiteral("Impossibile leggere i tassi dall'archivio:\n") + QString::fromUtf8(e.what());
}

} // namespace

void CaricaGrigliaTassi(QTableWidget *grdTassi)
{
    PuntatoreAttesa attesa;
    // Painting is held while the rows are added. It is switched on again after the catch, so a
    // failed read does not leave the grid frozen.
    grdTassi->setUpdatesEnabled(false);
    grdTassi->setRowCount(0);
    try {
        for (const RigaTassoLegale &r : LeggiTassiLegali(dbArchivio())) {
            const int riga = grdTassi->rowCount();
            AggiungiRigaGriglia(grdTassi, {r.Data.toString(QStringLiteral("dd-MM-yyyy")), TestoTassoTreDecimali(r.Tasso),
                                           r.Causale, r.Modificabile ? QStringLiteral("S") : QStringLiteral("N")});
            // The row as read, for the write to find it still so.
            grdTassi->item(riga, 0)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(r.id));
            // The cell shows text, while the date itself stays in the item, so RigaTassoLetta has
            // no text to parse.
            grdTassi->item(riga, 0)->setData(Qt::UserRole + 1, r.Data);
            // Stored as a float and to be read back as one: the three decimals on show may differ
            // from the archive's value, and a comparison with the row as read would then fail.
            grdTassi->item(riga, 1)->setData(Qt::UserRole, QVariant::fromValue(r.Tasso));
            grdTassi->item(riga, 2)->setData(Qt::UserRole, r.Causale);
            grdTassi->item(riga, 0)->setTextAlignment(Qt::AlignCenter);
            grdTassi->item(riga, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Comes after the row is filled, because colouring reaches existing items only.
            if (grdTassi->item(riga, 3)->text() == QLatin1String("S"))
                ColoraRigaGriglia(grdTassi, riga, ColoreUtente());
        }
    } catch (const std::exception &e) {
        MessaggioErrore(messaggioErrore(e));
    }
    grdTassi->setUpdatesEnabled(true);
    MostraUltimaPagina(grdTassi);
}

RigaTassoLegale RigaTassoLetta(const QTableWidget *grdTassi, int riga)
{
    RigaTassoLegale r;
    const QTableWidgetItem *data = grdTassi->item(riga, 0), *tasso = grdTassi->item(riga, 1), *causale = grdTassi->item(riga, 2);
    // A row number out of range, or a row with missing cells, gives a default record rather than a
    // crash.
    if (!data || !tasso || !causale)
        return r;
    r.id = data->data(Qt::UserRole).toLongLong();
    r.Data = data->data(Qt::UserRole + 1).toDate();
    r.Tasso = tasso->data(Qt::UserRole).value<float>();
    r.Causale = causale->data(Qt::UserRole).toString();
    // The flag has no stored value behind it and is read from the hidden column's text.
    r.Modificabile = grdTassi->item(riga, 3) && grdTassi->item(riga, 3)->text() == QLatin1String("S");
    return r;
}

// --- Editor -----------------------------------------------------------------

AggTasso::AggTasso(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AggTasso"));
    auto *g = new QGridLayout(this);
    auto *lblData = new QLabel(QStringLiteral("&Data"), this);
    txtData = new CampoData(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    cmdCalendario = new QPushButton(QStringLiteral("..."), this);
    cmdCalendario->setObjectName(QStringLiteral("cmdCalendario"));
    // Keeps the button out of the focus chain: Enter and Tab go from the date straight to the
    // rate, and the click itself does not take the focus from the field.
    cmdCalendario->setFocusPolicy(Qt::NoFocus);
    auto *lblTasso = new QLabel(QStringLiteral("&Tasso"), this);
    txtTasso = new CampoNumerico(CampoNumero::RegoleDi(CampoNumero::Genere::Tasso), this);
    txtTasso->setObjectName(QStringLiteral("txtTasso"));
    lblData->setBuddy(txtData);
    lblTasso->setBuddy(txtTasso);
    cmdMenu[0] = new QPushButton(QStringLiteral("&Registra"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("C&hiudi"), this);
    g->addWidget(lblData, 0, 0);
    g->addWidget(txtData, 0, 1);
    g->addWidget(cmdCalendario, 0, 2);
    g->addWidget(lblTasso, 1, 0);
    g->addWidget(txtTasso, 1, 1);
    auto *pulsanti = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu_%1").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them; in the two fields Enter is used to move on.
        cmdMenu[i]->setAutoDefault(false);
        StileCoperturaPulsante(cmdMenu[i]);
        pulsanti->addWidget(cmdMenu[i]);
        connect(cmdMenu[i], &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
    }
    g->addLayout(pulsanti, 2, 0, 1, 3);
    txtData->installEventFilter(this);
    txtTasso->installEventFilter(this);
    connect(cmdCalendario, &QPushButton::clicked, this, [this] {
        Calendario c(this);
        c.txt = txtData;
        c.bOrdineInverso = false;
        c.exec();
        // With the focus back in the field, a day picked from the calendar passes through
        // txtData_Validate when the field is left.
        txtData->setFocus();
    });
}

// Has to run after the caller has set strStato, strData and sngTasso, and before exec(). What it
// puts in the fields becomes the baseline for telling changes.
void AggTasso::Form_Load()
{
    if (strStato == QLatin1String("Modifica")) {
        setWindowTitle(QStringLiteral("Modifica tasso legale"));
        const QDate d = DataDaTesto(strData);
        // A text that does not parse as a date is shown as it came, not blanked.
        txtData->ImpostaTesto(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : strData);
        txtTasso->impostaValore(Money::fromDouble(sngTasso).roundedHalfAwayFromZero(2));
    } else {
        setWindowTitle(QStringLiteral("Inserimento tasso legale"));
        txtData->ImpostaTesto(QString());
        txtTasso->clear();
    }
    // The loaded date counts as accepted, so leaving it untouched raises no question.
    // m_dataAccettata then follows each accepted date, while m_dataLetta stays fixed until the
    // dialog closes.
    m_dataAccettata = txtData->Testo();
    m_dataLetta = txtData->Testo();
    m_tassoLetto = txtTasso->text();
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(3780, 2295));
}

bool AggTasso::modificheDaRegistrare() const
{
    // Texts are compared, not values, so an emptied rate counts as a change even where the value
    // read was zero.
    return txtData->Testo() != m_dataLetta || txtTasso->text() != m_tassoLetto;
}

bool AggTasso::chiusuraConsentita()
{
    // Set by an earlier consent or by a successful registra, so that one closing never asks twice.
    if (m_chiusuraConfermata)
        return true;
    const QString domanda = strStato == QLatin1String("Modifica")
        ? QStringLiteral("La modifica del tasso non è stata registrata.\nSi conferma la chiusura della finestra?")
        : QStringLiteral("Il tasso digitato non è stato registrato.\nSi conferma la chiusura della finestra?");
    // The first answer stores and closes through Registra itself.
    if (!ChiusuraConsentita(modificheDaRegistrare(), domanda, [this] { return registra(); }))
        return false;
    m_chiusuraConfermata = true;
    return true;
}

void AggTasso::closeEvent(QCloseEvent *e)
{
    // A dialog already hidden by accept() or reject() is past the question, and a late close event
    // goes straight through.
    if (isVisible() && !chiusuraConsentita()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// The result says whether the field may be left; on false eventFilter or registra brings the focus
// back.
bool AggTasso::txtData_Validate()
{
    const QString testo = txtData->Testo();
    // An empty date does not hold the user in the field; registra is the one that insists on it.
    if (testo == strDataVuota)
        return true;
    const QString normale = NormalizzaData(testo);
    if (normale != testo)
        txtData->ImpostaTesto(normale);
    // The text could not be made into a date. The field has just been emptied above, so the next
    // attempt to leave it succeeds.
    if (normale == strDataVuota)
        return false;
    // Without this the question about an earlier date would return each time the focus leaves the
    // field.
    if (normale == m_dataAccettata)
        return true;
    // Asked for new rates alone, against the last row of the list, which is taken as the latest.
    // With 01-01-2024 there, both 15-12-2023 and 01-01-2024 itself raise the question, 02-01-2024
    // does not.
    if (strStato != QLatin1String("Modifica") && grdTassi && grdTassi->rowCount() > 0) {
        const QTableWidgetItem *ultima = grdTassi->item(grdTassi->rowCount() - 1, 0);
        const QDate dUltima = ultima ? DataDaTesto(ultima->text()) : QDate();
        if (dUltima.isValid() && DataDaTesto(normale) <= dUltima
            && !MessaggioSiNo(QStringLiteral("La data indicata è anteriore a quella\ndell'ultimo tasso inserito. Continuo?"))) {
            SelezionaTesto(txtData);
            return false;
        }
    }
    m_dataAccettata = normale;
    return true;
}

bool AggTasso::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    } else if (obj == txtData && e->type() == QEvent::FocusOut && !m_inConvalida && isVisible()) {
        // The question asked during validation opens a message box, which can send this field
        // another FocusOut; the flag stops a second validation inside the first.
        m_inConvalida = true;
        // The focus is given back from the event loop, once the current change of focus is over.
        // With txtData as context the call lapses if the field is destroyed first.
        if (!txtData_Validate())
            QTimer::singleShot(0, txtData, [this] { txtData->setFocus(); });
        m_inConvalida = false;
    }
    return QDialog::eventFilter(obj, e);
}

void AggTasso::cmdMenu_Click(int indice)
{
    if (indice != 0) {
        // Stored on the question's first answer, the dialog is already closed.
        if (chiusuraConsentita() && isVisible())
            reject();
        return;
    }
    registra();
}

// True means written and accepted. Each refusal returns false with the focus on a field to
// correct, and the closing question, which uses this as its store action, then keeps the dialog
// open.
bool AggTasso::registra()
{
    if (txtData->Testo() == strDataVuota) {
        MessaggioAvviso(QStringLiteral("E' necessario indicare la data"));
        txtData->setFocus();
        return false;
    }
    // A date left without its validation (Registra by keyboard) gets it now.
    if (txtData->Testo() != m_dataAccettata && !txtData_Validate()) {
        txtData->setFocus();
        return false;
    }
    const QDate data = DataDaTesto(txtData->Testo());
    if (!data.isValid()) {
        txtData->setFocus();
        return false;
    }
    const Money tasso = txtTasso->valore();
    // A rate of 0,00 is refused just like an empty field.
    if (txtTasso->vuoto() || tasso.isZero()) {
        MessaggioAvviso(QStringLiteral("E' necessario indicare il tasso"));
        txtTasso->setFocus();
        return false;
    }
    // The number and the text passed on both come from the one Money value, so they stand for the
    // same typed rate.
    const float sng = static_cast<float>(tasso.toDouble());
    const QString testo = TestoValoreNumerico(tasso.toDouble());
    // A change also hands over the row as it was read, which lets the write notice that the
    // archive has changed meanwhile; a new rate has no such row.
    const EsitoScrittura esito = strStato == QLatin1String("Modifica")
        ? ModificaTassoLegale(dbArchivio(), rigaLetta, data, sng, testo)
        : InserisciTassoLegale(dbArchivio(), data, sng, testo);
    if (!esito.riuscita()) {
        MessaggioAvviso(esito.strErrore);
        txtData->setFocus();
        return false;
    }
    // Set ahead of accept(), since the fields still differ from their baseline and a close event
    // during it would ask about a rate already stored.
    m_chiusuraConfermata = true;
    accept();
    return true;
}

void AggTasso::done(int r)
{
    // accept() and reject() both pass through here; the placement is saved before the base class
    // hides the dialog.
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

// --- List ---------------------------------------------------------------------

AggTassi::AggTassi(QWidget *parent) : FinestraTassi(QStringLiteral("AggTassi"), false, parent)
{
    setWindowTitle(QStringLiteral("Aggiornamento del Tasso di interesse legale"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    grdTassi = nuovaGrigliaTassi(this);
    h->addWidget(grdTassi, 1);
    auto *colonna = new QVBoxLayout;
    // The position in this list is the number cmdMenu_Click switches on, so captions, hints and
    // cases must keep the same order.
    const QStringList didascalie = {QStringLiteral("&Nuovo"), QStringLiteral("&Modifica"), QStringLiteral("&Cancella"),
                                    QStringLiteral("Visualizza/&Stampa"), QStringLiteral("C&hiudi")};
    const QStringList suggerimenti = {
        QStringLiteral("Inserisce un nuovo indice in archivio"),
        QStringLiteral("Modifica l'indice selezionato, purché sia stato inserito dall'utente"),
        QStringLiteral("Cancella l'indice selezionato, purché sia stato inserito dall'utente"), QStringLiteral("Stampa"),
        QStringLiteral("Chiude la finestra corrente")};
    for (int i = 0; i < 5; ++i) {
        cmdMenu[i] = new QPushButton(didascalie[i], this);
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu_%1").arg(i));
        suggerimento(cmdMenu[i], suggerimenti[i]);
        colonna->addWidget(cmdMenu[i]);
        connect(cmdMenu[i], &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
    }
    colonna->addStretch();
    h->addLayout(colonna);
    v->addLayout(h, 1);
    v->addWidget(creaBarraStato());

    // Connected once the buttons exist, because aggiornaPulsanti uses two of them.
    connect(grdTassi, &QTableWidget::itemSelectionChanged, this, [this] { aggiornaPulsanti(); });
    // A double click takes the path of Modifica, so a row not marked S gets the same refusal.
    connect(grdTassi, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (grdTassi->rowCount() > 0)
            cmdMenu_Click(1);
    });
    grdTassi->installEventFilter(this);
    larghezzeTassi(grdTassi, 280);

    resize(540, 400);
    CaricaTassi();
    cmdMenu[3]->setEnabled(grdTassi->rowCount() > 0);
    aggiornaPulsanti();
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(8100, 6000));
}

void AggTassi::CaricaTassi()
{
    CaricaGrigliaTassi(grdTassi);
    // The reload leaves no row selected, so Modifica and Cancella go off until one is chosen.
    aggiornaPulsanti();
}

int AggTassi::rigaScelta() const
{
    const auto righe = grdTassi->selectionModel()->selectedRows();
    // The grid allows several rows to be selected, but Modifica and Cancella act on one: the first
    // the selection model returns. With none selected the result is -1.
    return righe.isEmpty() ? -1 : righe.first().row();
}

void AggTassi::aggiornaPulsanti()
{
    const bool scelta = grdTassi->rowCount() > 0 && rigaScelta() >= 0;
    cmdMenu[1]->setEnabled(scelta);
    cmdMenu[2]->setEnabled(scelta);
}

void AggTassi::apriEditor(const QString &stato, int riga)
{
    AggTasso editor(this);
    editor.strStato = stato;
    // Gives the editor the list whose last date a new one is compared with.
    editor.grdTassi = grdTassi;
    if (riga >= 0) {
        editor.strData = grdTassi->item(riga, 0)->text();
        editor.rigaLetta = RigaTassoLetta(grdTassi, riga);
        // The rate as read, not its three decimals in the list read back.
        editor.sngTasso = editor.rigaLetta.Tasso;
    }
    editor.Form_Load();
    editor.exec();
    // Done after a cancelled edit too. It rebuilds the rows, so riga must not be used after this
    // point.
    CaricaTassi();
    cmdMenu[3]->setEnabled(grdTassi->rowCount() > 0);
}

void AggTassi::cmdMenu_Click(int indice)
{
    switch (indice) {
    case 0:
        apriEditor(QStringLiteral("Nuovo"), -1);
        break;
    case 1:
    case 2: {
        if (grdTassi->rowCount() == 0)
            return;
        const int riga = rigaScelta();
        if (riga < 0) {
            MessaggioAvviso(QStringLiteral("E' necessario selezionare un tasso"));
            return;
        }
        // Checked here for both commands, since the buttons are enabled for any selected row,
        // whoever entered it.
        if (grdTassi->item(riga, 3)->text() != QLatin1String("S")) {
            MessaggioAvviso(indice == 1 ? strTassoNonModificabile : strTassoNonCancellabile);
            return;
        }
        if (indice == 1) {
            apriEditor(QStringLiteral("Modifica"), riga);
            return;
        }
        if (!MessaggioSiNo(QStringLiteral("Si conferma la cancellazione del tasso selezionato?")))
            return;
        // The whole record as read is passed, not just its id, so a row changed elsewhere can be
        // told from the one on screen.
        const EsitoScrittura esito = CancellaTassoLegale(dbArchivio(), RigaTassoLetta(grdTassi, riga));
        if (!esito.riuscita()) {
            MessaggioAvviso(esito.strErrore);
            // What the archive holds now, another program's change included.
            if (esito.strErrore == strTassoCambiatoAltrove || esito.strErrore == strTassoNonTrovato)
                CaricaTassi();
            return;
        }
        // The deleted row alone is taken out, so the others stay in place without a reload.
        grdTassi->removeRow(riga);
        aggiornaPulsanti();
        break;
    }
    case 3:
        // The same printout as the rate viewer's, from this list.
        if (UtilizzaWord())
            StampaTassiWord(grdTassi);
        else
            StampaTassi(this);
        break;
    default:
        close();
        break;
    }
}

void AggTassi::closeEvent(QCloseEvent *e)
{
    // Either the main window or its panel may be absent; the text is then left alone and the
    // closing goes on.
    if (FinestraPrincipale *m = FinestraPrincipale::istanza())
        if (QLabel *tasti = m->pannelloStato(QStringLiteral("Tasti")))
            tasti->setText(QStringLiteral("F4 = Blocco note"));
    FinestraTassi::closeEvent(e);
}

// --- Viewer ---------------------------------------------------------------------

VisTassi::VisTassi(bool modale, QWidget *parent)
    : FinestraTassi(modale ? QStringLiteral("VisTassiModale") : QStringLiteral("VisTassi"), modale, parent)
{
    setWindowTitle(QStringLiteral("Visualizzazione del Tasso di interesse legale"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    grdTassi = nuovaGrigliaTassi(this);
    grdTassi->installEventFilter(this);
    h->addWidget(grdTassi, 1);
    auto *colonna = new QVBoxLayout;
    cmdMenu[0] = new QPushButton(QStringLiteral("&Visualizza/stampa"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("C&hiudi"), this);
    const QStringList suggerimenti = {QStringLiteral("Stampa"), QStringLiteral("Chiude la finestra corrente")};
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu_%1").arg(i));
        cmdMenu[i]->setMinimumHeight(60);
        suggerimento(cmdMenu[i], suggerimenti[i]);
        colonna->addWidget(cmdMenu[i]);
        connect(cmdMenu[i], &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
    }
    colonna->addStretch();
    h->addLayout(colonna);
    v->addLayout(h, 1);
    v->addWidget(creaBarraStato());

    larghezzeTassi(grdTassi, 270);
    CaricaGrigliaTassi(grdTassi);
    // An empty list, after a failed read as well, leaves nothing to print.
    cmdMenu[0]->setEnabled(grdTassi->rowCount() > 0);
    // Exactly centred when modal, 830 twips above the centre in the main window.
    ApplicaPosizioneScalata(this, QSize(8100, 6000), modale ? 0 : 830);
}

void VisTassi::cmdMenu_Click(int indice)
{
    if (indice != 0) {
        close();
        return;
    }
    // The Word printout is handed the grid, the other one the window.
    if (UtilizzaWord())
        StampaTassiWord(grdTassi);
    else
        StampaTassi(this);
}

void VisTassi::keyPressEvent(QKeyEvent *e)
{
    // Caught before the base class sees the key; anything else, Esc included, is passed on.
    if (TastoPreferenzeStampa(e)) {
        MostraPreferenzeStampa(this);
        return;
    }
    FinestraTassi::keyPressEvent(e);
}

// --- Print preferences ---------------------------------------------------------------

bool TastoPreferenzeStampa(const QKeyEvent *e)
{
    // Ctrl+S with no other modifier: the keypad bit is masked out before comparing, while
    // Ctrl+Shift+S or Ctrl+Alt+S does not match.
    return e->key() == Qt::Key_S && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void MostraPreferenzeStampa(QWidget *parent)
{
    Pref_Stampe finestra(parent);
    // Returns once the preferences are closed, so the local dialog outlives its own use.
    finestra.exec();
}
