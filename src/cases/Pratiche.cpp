/*
 * Runs the case list window: it reads the archive, shows, sorts and filters the cases, and tells
 * the caller what was chosen. Form_Load fills the model once, and the radio buttons and column
 * headings then rearrange it in memory through optVisualizza_Click. Commands from buttons, grid
 * keys and double clicks meet in cmdMenu_Nuovo_Click. Those that leave the window put the chosen
 * case into the current case, write a word such as "Modifica" through rispondi and close;
 * deleting, searching and printing keep it open.
 */
#include "cases/Pratiche.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Word.h"
#include "ui/Segnalazioni.h"
#include "ui/Controlli.h"
#include "ui/FinestrePreferenze.h"
#include "core/Funzioni.h"
#include "ui/Guida.h"
#include "ui/Messaggi.h"
#include "core/Applicazione.h"
#include "ui/PosizioneFinestre.h"
#include "cases/ModelloPratiche.h"
#include "cases/OpzioniDuplicazione.h"
#include "cases/SelezionaPratica.h"
#include "cases/StampaElencoPratiche.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Width shares of the shown columns (of the list's width).
constexpr double Quote[ModelloPratiche::NumeroColonne] = {0, 0.13885554, 0.15406989, 0.11082803, 0.16942879,
                                                          0.16942879, 0.16942879, 0.33250217, 0};
} // namespace

// Builds the widgets only; the archive is not read until Form_Load. The two pointers belong to the
// caller and may be null, in which case that answer is not written.
Pratiche::Pratiche(QString *strAzioneMain, int *intSceltaVizar, QWidget *parent)
    : QDialog(parent), m_strAzioneMain(strAzioneMain), m_intSceltaVizar(intSceltaVizar)
{
    setObjectName(QStringLiteral("Pratiche"));
    setWindowTitle(QStringLiteral("Archivio Pratiche"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *istruzioni = new QLabel(QStringLiteral(
        "Cliccare sulle intestazioni delle colonne per ordinare le pratiche in ordine ascendente o discendente"));
    istruzioni->setStyleSheet(QStringLiteral("color: #0000FF"));

    m_modello = new ModelloPratiche(this);
    grdPratiche = new QTableView;
    grdPratiche->setObjectName(QStringLiteral("grdPratiche"));
    grdPratiche->setModel(m_modello);
    grdPratiche->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPratiche->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdPratiche->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hidden rather than left out, so the view's column numbers go on matching the Colonna values.
    grdPratiche->setColumnHidden(ModelloPratiche::colIDPratica, true);
    grdPratiche->setColumnHidden(ModelloPratiche::colTipoPratica, true);
    grdPratiche->verticalHeader()->setVisible(false);
    grdPratiche->verticalHeader()->setDefaultSectionSize(grdPratiche->fontMetrics().height() + 6);
    grdPratiche->horizontalHeader()->setSectionsClickable(true);
    grdPratiche->horizontalHeader()->setSortIndicatorShown(false);
    // Lets eventFilter see the grid's keys before the table uses them.
    grdPratiche->installEventFilter(this);
    // Each shown column its share of the list's width ("Danneggiato" twice
    // its share where "Defunto" is hidden): about 1.24 of it, so the list
    // scrolls sideways.
    LarghezzeColonneSeguonoGriglia(grdPratiche, [this](double w) {
        // For a list 1000 pixels wide "Danneggiato" gets about 169, or 339 in the injury list.
        // Doubling it makes up exactly for the hidden "Defunto", which has the same share, so the
        // shown total stays the same.
        std::vector<double> l;
        for (int c = 0; c < ModelloPratiche::NumeroColonne; ++c)
            l.push_back(w * Quote[c] * (c == ModelloPratiche::colDanneggiato && listaLesioni() ? 2 : 1));
        return l;
    });
    connect(grdPratiche->horizontalHeader(), &QHeaderView::sectionClicked, this, &Pratiche::grdPratiche_HeadClick);
    connect(grdPratiche, &QTableView::doubleClicked, this, [this](const QModelIndex &) { cmdMenu_Nuovo_Click(1); });

    m_gruppo = new QButtonGroup(this);
    const char *opzioni[3] = {"Visualizza tutte le pratiche", "Visualizza SOLO le pratiche di danno da lesioni personali",
                              "Visualizza SOLO le pratiche di danno da morte"};
    auto *filtri = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optVisualizza[i] = new QRadioButton(QString::fromUtf8(opzioni[i]));
        optVisualizza[i]->setObjectName(QStringLiteral("optVisualizza%1").arg(i));
        m_gruppo->addButton(optVisualizza[i], i);
        filtri->addWidget(optVisualizza[i]);
    }
    // A change of option signals twice, once for the button going off and once for the one coming
    // on; acting on the second alone filters the list once.
    connect(m_gruppo, &QButtonGroup::idToggled, this, [this](int id, bool acceso) {
        if (acceso)
            optVisualizza_Click(id);
    });

    // Left to right by index 0, 1, 5, 6, 2, 3, 4.
    const char *testi[7] = {"&Nuova pratica", "&Modifica", "&Cancella", "&Stampa elenco", "C&hiudi", "C&erca", "&Duplica"};
    auto *pulsanti = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        cmdMenu_Nuovo[i] = new QPushButton(QString::fromUtf8(testi[i]));
        cmdMenu_Nuovo[i]->setObjectName(QStringLiteral("cmdMenu_Nuovo%1").arg(i));
        cmdMenu_Nuovo[i]->setAutoDefault(false);
        cmdMenu_Nuovo[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: #E0E0E0 } QPushButton:hover { background: #FFFFC0 }"));
        connect(cmdMenu_Nuovo[i], &QPushButton::clicked, this, [this, i]() { cmdMenu_Nuovo_Click(i); });
    }
    for (int i : {0, 1, 5, 6, 2, 3, 4})
        pulsanti->addWidget(cmdMenu_Nuovo[i]);
    pctHelp = new QPushButton(QStringLiteral("?"));
    pctHelp->setObjectName(QStringLiteral("pctHelp"));
    pctHelp->setFlat(true);
    // A picture to click, never the button Enter presses nor a stop of Tab.
    pctHelp->setAutoDefault(false);
    pctHelp->setFocusPolicy(Qt::NoFocus);
    connect(pctHelp, &QPushButton::clicked, this, []() { MostraArgomentoGuida(QStringLiteral("main"), 6530); });
    pulsanti->addWidget(pctHelp);

    auto *l = new QVBoxLayout(this);
    l->addWidget(istruzioni);
    l->addWidget(grdPratiche, 1);
    l->addLayout(filtri);
    l->addLayout(pulsanti);

    // Held in a member, so the check for Word can be replaced; stampa takes an empty one as no
    // Word.
    utilizzaWord = &UtilizzaWord;
}

Pratiche::~Pratiche() = default;

// Returns false once the error has been shown, and the window must then not be opened.
bool Pratiche::Form_Load()
{
    // Set before reading, so exec does not load again after an opener has done so. It records the
    // attempt, not its success.
    m_caricata = true;
    pctHelp->setVisible(bMostraAiuto);
    // Starts with the case number in descending order. The cleared direction makes the first click
    // on a heading sort ascending.
    m_ordine = {CampoOrdine::NumeroPratica, true};
    strDirezione.clear();
    try {
        m_modello->carica(LeggiPratiche(dbArchivio(), strCriterio));
        // Switching the option on runs the filter, which fills the list.
        const int opzione = listaLesioni() ? 1 : 2;
        // Checking a button that is already checked sends no signal, so the filter has to be
        // called directly in that case.
        if (optVisualizza[opzione]->isChecked())
            optVisualizza_Click(opzione);
        else
            optVisualizza[opzione]->setChecked(true);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("Pratiche"), QStringLiteral("Form_Load"), 0);
        return false;
    }
    // Disabling comes after the choice above: the user may be barred from changing the filter, but
    // the right one is still set.
    for (QRadioButton *o : optVisualizza)
        o->setEnabled(bPermettiFiltro);
    // An empty list has no first row to select.
    if (m_modello->Rows() > 0)
        selezionaRiga(0);
    grdPratiche->setColumnHidden(ModelloPratiche::colDefunto, listaLesioni());
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(11880, 6690));
    return true;
}

int Pratiche::exec()
{
    // When loading fails the caller gets the same answer as from closing the window, so it needs
    // no separate case for the error.
    if (!m_caricata && !Form_Load()) {
        rispondi(QStringLiteral("Annulla"));
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// Puts the number of shown rows and the number of records in the archive into the title. The total
// is counted afresh at each call, so it follows deletions; if counting fails the error is shown
// and the title is still set, with a total of 0.
void Pratiche::aggiornaDidascalia()
{
    qint64 totale = 0;
    try {
        totale = ContaRecord(dbArchivio(), QStringLiteral("Pratiche"));
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("Pratiche"), QStringLiteral("CaricaPratiche"), 0);
    }
    setWindowTitle(DidascaliaArchivioPratiche(m_modello->Rows(), totale));
}

// Index 0 shows all kinds, 1 injury and 2 death. The model reset also clears the selection in the
// grid.
void Pratiche::optVisualizza_Click(int indice)
{
    m_modello->applica(indice, m_ordine);
    aggiornaDidascalia();
}

// The direction belongs to the window, not to a column, and flips at every click. After a first
// click on "Danneggiato" (ascending), a click on "Controparte" sorts that column descending.
void Pratiche::grdPratiche_HeadClick(int colonna)
{
    strDirezione = strDirezione == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const bool discendente = strDirezione == QLatin1String("DESC");
    switch (colonna) {
    case ModelloPratiche::colNumero: m_ordine = {CampoOrdine::NumeroPratica, discendente}; break;
    case ModelloPratiche::colAggiornamento: m_ordine = {CampoOrdine::UltimaModifica, discendente}; break;
    case ModelloPratiche::colTitolo: m_ordine = {CampoOrdine::TipoPratica, discendente}; break;
    case ModelloPratiche::colDanneggiato: m_ordine = {CampoOrdine::Danneggiato, discendente}; break;
    case ModelloPratiche::colDefunto: m_ordine = {CampoOrdine::Defunto, discendente}; break;
    case ModelloPratiche::colControparte: m_ordine = {CampoOrdine::Controparte, discendente}; break;
    default: break;   // "Causale" keeps the order
    }
    // No checked option gives -1, which is taken as 0, all kinds.
    const int filtro = m_gruppo->checkedId() < 0 ? 0 : m_gruppo->checkedId();
    optVisualizza_Click(filtro);
}

// Makes the row both current and selected, which rigaCorrente requires. The index uses the number
// column because it is a shown one that scrollTo can reach.
void Pratiche::selezionaRiga(int riga)
{
    const QModelIndex i = m_modello->index(riga, ModelloPratiche::colNumero);
    grdPratiche->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grdPratiche->scrollTo(i);
}

QList<int> Pratiche::righeSelezionate() const
{
    QList<int> righe;
    for (const QModelIndex &i : grdPratiche->selectionModel()->selectedRows())
        righe << i.row();
    // The selection model promises no order of rows, so they are put in list order.
    std::sort(righe.begin(), righe.end());
    return righe;
}

// A row can stay current after Ctrl and a click have deselected it. Such a row counts as none, so
// that a command does not act on a case that is not highlighted.
int Pratiche::rigaCorrente() const
{
    const QModelIndex i = grdPratiche->selectionModel()->currentIndex();
    if (!i.isValid() || !grdPratiche->selectionModel()->isRowSelected(i.row(), {}))
        return -1;
    return i.row();
}

QString Pratiche::TestoNonSelezionabile(bool listaLesioni)
{
    return QStringList{QStringLiteral("L'utente ha scelto di operare nell'archivio delle pratiche"),
                       QStringLiteral("di ") + (listaLesioni ? QStringLiteral("danno da lesioni") : QStringLiteral("danno da morte"))
                           + QLatin1Char('.'),
                       QStringLiteral("Possono essere scelte per la selezione solo pratiche relative"),
                       QStringLiteral("a questo archivio. Le altre possono essere solo visualizzate."),
                       QStringLiteral("Questa pratica non può essere selezionata.")}
        .join(QLatin1Char('\n'));
}

QString Pratiche::TestoNonDuplicabile()
{
    return QStringList{QStringLiteral("Non è possibile selezionare questa pratica."),
                       QStringLiteral("Scegliere la voce di menu relativa a questo tipo di pratica"),
                       QStringLiteral("dalla finestra principale")}
        .join(QLatin1Char('\n'));
}

// Common check before changing or duplicating. On true, *riga holds a valid row. On false the user
// has been told why, except with an empty list, where nothing is said; duplica only picks the text
// of the refusal.
bool Pratiche::verificaRiga(bool duplica, int *riga)
{
    if (m_modello->Rows() == 0)
        return false;
    *riga = rigaCorrente();
    if (*riga < 0) {
        MessaggioAvviso(QStringLiteral("E' necessario selezionare una pratica"));
        grdPratiche->setFocus();
        return false;
    }
    // The kind is compared as text, since the permitted kinds are held as text; other kinds may be
    // listed but not opened.
    const QString tipo = QString::number(m_modello->riga(*riga).TipoPratica);
    if (!strPraticheDaVisualizzare.contains(tipo)) {
        MessaggioAvviso(duplica ? TestoNonDuplicabile() : TestoNonSelezionabile(listaLesioni()));
        grdPratiche->setFocus();
        return false;
    }
    return true;
}

void Pratiche::rispondi(const QString &azione)
{
    if (m_strAzioneMain)
        *m_strAzioneMain = azione;
}

// Hands the selected case over for editing. The current case is filled before done, because the
// caller goes on from it as soon as exec returns.
void Pratiche::modifica()
{
    int r = -1;
    if (!verificaRiga(false, &r))
        return;
    const RigaPratica &riga = m_modello->riga(r);
    PraticaCorrente().lngIDPratica = riga.IDPratica;
    PraticaCorrente().bDuplica = false;
    // The kind is passed on only outside the injury list.
    if (!listaLesioni() && m_intSceltaVizar)
        *m_intSceltaVizar = riga.TipoPratica;
    rispondi(QStringLiteral("Modifica"));
    done(QDialog::Accepted);
}

void Pratiche::duplica()
{
    int r = -1;
    if (!verificaRiga(true, &r))
        return;
    // Starts as cancelled, so nothing is duplicated unless the options window writes a choice.
    intOpzioniDuplicazione = -1;
    {
        OpzioniDuplicazione opzioni(&intOpzioniDuplicazione, this);
        opzioni.exec();
    }
    if (intOpzioniDuplicazione == -1)
        return;
    // The row number is still good here: the options window was modal and the list has not been
    // reset since the check.
    const RigaPratica &riga = m_modello->riga(r);
    IntestazionePratica &p = PraticaCorrente();
    // The two ids tell the next window which kind of duplicate is wanted, and one of them is
    // always -1. For case 42, the same number with a suffix gives 42 and -1, while a new number
    // gives -1 and 42.
    if (intOpzioniDuplicazione == 0) {
        p.lngIDPratica = riga.IDPratica;
        p.lngIDPraticaDaDuplicare = -1;
    } else {
        p.lngIDPratica = -1;
        p.lngIDPraticaDaDuplicare = riga.IDPratica;
    }
    p.bDuplica = true;
    if (!listaLesioni() && m_intSceltaVizar)
        *m_intSceltaVizar = riga.TipoPratica;
    rispondi(QStringLiteral("Duplica"));
    done(QDialog::Accepted);
}

// Works on every selected row, unlike changing and duplicating, which take the current one. The
// archive is changed first and the list only after that has succeeded, so a failure leaves the two
// in agreement.
void Pratiche::cancella()
{
    if (m_modello->Rows() == 0)
        return;
    const QList<int> righe = righeSelezionate();
    if (righe.isEmpty()) {
        MessaggioAvviso(QStringLiteral("E' necessario selezionare una pratica"));
        grdPratiche->setFocus();
        return;
    }
    const QString domanda = righe.size() == 1
                                ? QStringLiteral("Si conferma la cancellazione della pratica selezionata?")
                                : QStringLiteral("Si conferma la cancellazione delle %1 pratiche selezionate?").arg(righe.size());
    // No is the preset answer, so a hasty Enter does not delete.
    if (!MessaggioSiNo(domanda, PredefinitoSiNo::No))
        return;
    // Rows are turned into ids before anything is removed, because row numbers shift and ids do
    // not.
    QList<qint32> id;
    for (int r : righe)
        id << m_modello->riga(r).IDPratica;
    try {
        CancellaPratiche(dbArchivio(), id);
    } catch (const PraticaApertaAltrove &e) {
        // Nothing was deleted: the other program's window stays whole.
        MessaggioAvviso(e.strTesto);
        return;
    } catch (const std::exception &e) {
        // Nothing was deleted: the list stays as it was.
        MostraErroreProcedura(e, QStringLiteral("Pratiche"), QStringLiteral("cmdMenu_Nuovo_Click"), 0);
        return;
    }
    // Takes the rows out in memory, keeping the order on screen, without reading the archive
    // again.
    m_modello->rimuovi(QSet<qint32>(id.cbegin(), id.cend()));
    aggiornaDidascalia();
}

// Looks for a case by number and year among the rows now shown. A case hidden by the filter is not
// found, and the selection then stays where it was.
void Pratiche::cerca()
{
    strAzione.clear();
    {
        SelezionaPratica prompt(&strAzione, this);
        prompt.exec();
    }
    if (strAzione == QLatin1String("Annulla"))
        return;
    // Built in the form of the number column, for example 12 and 2020 as "12/2020", and compared
    // as a whole, so 12 does not find 112.
    const QString cercato = PraticaCorrente().strNumeroPratica + QLatin1Char('/') + PraticaCorrente().strAnnoPratica;
    for (int r = 0; r < m_modello->Rows(); ++r) {
        if (m_modello->riga(r).strNumero == cercato) {
            selezionaRiga(r);
            return;
        }
    }
}

// Prints through Word when it is to be used, otherwise opens the preview window. An error while
// finding out ends the command, with no fall back to the preview.
void Pratiche::stampa()
{
    bool word = false;
    try {
        word = utilizzaWord && utilizzaWord();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("Pratiche"), QStringLiteral("cmdMenu_Nuovo_Click"), 0);
        return;
    }
    if (word) {
        StampaElencoWord(*m_modello);
        return;
    }
    StampaElencoPratiche anteprima(this, this);
    anteprima.exec();
}

// The indexes are those of the button array, not the order on screen, and other callers such as
// the grid's keys rely on them.
void Pratiche::cmdMenu_Nuovo_Click(int indice)
{
    switch (indice) {
    case 0:
        // -1 marks a case not yet in the archive, and clears the id left by a case opened earlier.
        PraticaCorrente().lngIDPratica = -1;
        rispondi(QStringLiteral("Nuovo"));
        done(QDialog::Accepted);
        break;
    case 1: modifica(); break;
    case 2: cancella(); break;
    case 3: stampa(); break;
    case 4:
        rispondi(QStringLiteral("Annulla"));
        done(QDialog::Rejected);
        break;
    case 5: cerca(); break;
    case 6: duplica(); break;
    default: break;
    }
}

// Gives the grid's keys the same effect as the buttons. Returning true keeps the key from the
// table and the dialog, so Enter opens the case instead of being handled again; other keys go on
// as usual and still move through the rows.
bool Pratiche::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == grdPratiche && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Insert: cmdMenu_Nuovo_Click(0); return true;
        case Qt::Key_Delete: cmdMenu_Nuovo_Click(2); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: cmdMenu_Nuovo_Click(1); return true;
        case Qt::Key_Escape: cmdMenu_Nuovo_Click(4); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(obj, e);
}

// F1 opens the same help topic as the picture button, and Ctrl+S the print preferences. Both
// return early so that the dialog does not handle the key as well.
void Pratiche::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        MostraArgomentoGuida(QStringLiteral("main"), 6530);
        return;
    }
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        // Caught here because an exception must not pass through Qt's event handling.
        try {
            Pref_Stampe preferenze(this);
            preferenze.exec();
        } catch (const std::exception &ex) {
            MostraErroreProcedura(ex, QStringLiteral("Pratiche"), QStringLiteral("Form_KeyDown"), 0);
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

// Saves the position while the window is still open, whatever the result, so accepting and
// cancelling both keep it.
void Pratiche::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
