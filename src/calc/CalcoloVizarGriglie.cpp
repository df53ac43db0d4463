// The material damages and advances grids: the reactions to the user's
// typing, the checks of the rows and their dates, the category and advance
// totals, and what leaving each page writes into the ledger table.

#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"

#include "calc/FormuleCalcoloVizar.h"
#include "calc/TabellaScal.h"
#include "core/Date.h"
#include "core/ImportoMassimo.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "db/Archivio.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/GrigliaMovimenti.h"
#include "ui/Messaggi.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Shown when a new row is asked for or another row is clicked while an expense row is incomplete.
// The text below, with its slightly different column name, serves the arrow keys and the exit from
// the grid.
const QString strSpeseIncomplete =
    QStringLiteral("Le colonne \"Data\", \"Valuta\", \"Importo\" e \"Categoria della spesa\" non possono essere vuote");
const QString strSpeseIncompleteUscita =
    QStringLiteral("Le colonne \"Data\", \"Valuta\", \"Importo\" e \"Categoria di spesa\" non possono essere vuote");
const QString strAccontiIncompleti = QStringLiteral("Le colonne \"Data\", \"Valuta\" e \"Importo\" non possono essere vuote");

// First day of the euro for both grids: a row dated 31-12-2001 is set to Lire, one dated
// 01-01-2002 to Euro.
const QDate dataEuro(2002, 1, 1);

// 999.999.999.999 lire, the widest amount of a lire cell; a euro cell takes
// what every euro field takes, whose lire twin stays within the money type
// (999.999.999.999,99 euro would be beyond it).
const Money massimoLire = Money::fromInteger(999999999999);
const Money massimoEuro = ImportoMassimo;
// Upper limit of an expense amount whose currency was set from its date; a currency picked from
// the list takes massimoEuro instead.
const Money massimoEuroData = Money::fromRaw(9999999999900);

// Rows and columns count from 1 here. In both grids column 1 is the date, 2 the currency, 3 the
// amount, 5 the text for the ledger and 7 the key of the ledger row. Column 4 is the category of
// an expense or the imputation of an advance.
bool vuota(const QTableWidget *g, int r, int c) { return CellaGriglia(g, r, c).isEmpty(); }

// An expense row counts when date, currency, amount and category are there
// (row 0, the header, always does).
bool spesaCompleta(const QTableWidget *g, int r)
{
    return !vuota(g, r, 1) && !vuota(g, r, 2) && !vuota(g, r, 3) && !vuota(g, r, 4);
}

// An advance row counts with date, currency and amount.
bool accontoCompleto(const QTableWidget *g, int r)
{
    return !vuota(g, r, 1) && !vuota(g, r, 2) && !vuota(g, r, 3);
}

// Removes a grid row and, first, its ledger row when it has one.
void eliminaRiga(QTableWidget *g, int r, TabellaScal &scal)
{
    // The key must be read before the row goes, since the grid is the place where the link to the
    // ledger row is kept. An empty key means that the row was never written there.
    const QString chiave = CellaGriglia(g, r, 7);
    if (!chiave.isEmpty())
        scal.Elimina(chiave.toInt());
    // Qt counts table rows from 0, the helpers from 1: grid row 3 is index 2.
    g->removeRow(r - 1);
}

// Removes, from the last row up, every row with one of columns 1 to 4 empty,
// and its ledger row; at least one row stays.
void eliminaRigheIncomplete(QTableWidget *g, TabellaScal &scal)
{
    // Going upwards keeps the numbers of the rows still to be checked: removing row 4 shifts only
    // the rows below it, which are already done.
    for (int r = g->rowCount(); r >= 1; --r) {
        bool incompleta = false;
        // Column 4 counts for the advances too, although accontoCompleto asks for columns 1 to 3
        // only: an advance with no imputation is dropped here.
        for (int c = 1; c <= 4; ++c)
            incompleta = incompleta || vuota(g, r, c);
        if (incompleta)
            eliminaRiga(g, r, scal);
    }
    // The other handlers work on an active row, so an emptied grid gets one blank row back,
    // without key or ledger row.
    if (g->rowCount() == 0)
        g->setRowCount(1);
}

// The grid row's ledger row: updated by the key of column 7, or added (and
// its key written there) when it has none or its row is gone.
void scriviRigaScal(QTableWidget *g, int r, TabellaScal &scal, RigaTabellaScal &riga)
{
    const QString chiave = CellaGriglia(g, r, 7);
    // An empty key becomes 0 here, but the test below then goes straight to the insertion and
    // never tries an update with it. Storing the new key in column 7 makes the next call update
    // the same ledger row rather than add a second one.
    riga.lngID = chiave.toInt();
    if (chiave.isEmpty() || !scal.AggiornaMovimento(riga))
        CellaGriglia(g, r, 7, QString::number(scal.Inserisci(riga)));
}

// Compares the text with the empty mask and does not check that it is a valid date.
bool dataSinistroPresente(const CampoData *d) { return d->Testo() != strDataVuota; }

// A date typed in another form than "dd-mm-yyyy" is written in it, when it
// reads as a date.
void riscriviData(QTableWidget *g, int riga)
{
    // Text that does not read as a date stays as typed, so that the EditModeChange handlers can
    // quote it in their refusal.
    const QDate d = DataDaTesto(CellaGriglia(g, riga, 1));
    if (d.isValid())
        CellaGriglia(g, riga, 1, TestoDaData(d));
}

// A refused date: the message, the cell emptied and typed again, Enter
// doing nothing meanwhile.
void rifiutaData(GrigliaMovimenti *g, int riga, const QString &messaggio)
{
    MessaggioAvviso(messaggio);
    // The cell is emptied before it is made active and reopened, so the user starts from a blank
    // date. The next EditModeChange sets the Enter action back to CellaSuccessiva.
    CellaGriglia(g, riga, 1, QString());
    g->ImpostaCellaAttiva(riga, 1);
    g->ImpostaAzioneInvio(GrigliaMovimenti::AzioneInvio::Nessuna);
    g->ModificaCellaAttiva();
}

} // namespace

// To be called once, after both grids have been created: lambda connections are not recognised as
// duplicates, so a second call would run every handler twice for each signal. With this object as
// context, the connections end when it is destroyed.
void CalcoloVizar::CollegaGestoriGriglie()
{
    GrigliaMovimenti *dm = grdDanniMateriali;
    connect(dm, &GrigliaMovimenti::PastLastCell, this, [this](bool a) { grdDanniMateriali_PastLastCell(a); });
    connect(dm, &GrigliaMovimenti::ButtonClick, this, [this](int c, int r) { grdDanniMateriali_ButtonClick(c, r); });
    connect(dm, &GrigliaMovimenti::CellClick, this, [this](int c, int r) { grdDanniMateriali_CellClick(c, r); });
    connect(dm, &GrigliaMovimenti::ListSelect, this, [this](int c, int r) { grdDanniMateriali_ListSelect(c, r); });
    connect(dm, &GrigliaMovimenti::EditTextChange, this, [this](int c, int r) { grdDanniMateriali_EditTextChange(c, r); });
    connect(dm, &GrigliaMovimenti::InputError, this, [this](int c, int r, int t) { grdDanniMateriali_InputError(c, r, t); });
    connect(dm, &GrigliaMovimenti::EditModeChange, this,
            [this](int c, int r, int m, bool f) { grdDanniMateriali_EditModeChange(c, r, m, f); });
    connect(dm, &GrigliaMovimenti::KeyDown, this, [this](int k) { grdDanniMateriali_KeyDown(k); });
    connect(dm, &GrigliaMovimenti::KeyUp, this, [this](int k) { grdDanniMateriali_KeyUp(k); });
    connect(dm, &GrigliaMovimenti::CellExit, this,
            [this](int c, int r, int nc, int nr) { grdDanniMateriali_CellExit(c, r, nc, nr); });
    // The bool travels by reference: the handler's refusal reaches the grid only because the slot
    // runs directly, before the emission returns. A queued connection would not work here.
    connect(dm, &GrigliaMovimenti::Validate, this, [this](bool &a, QWidget *v) { grdDanniMateriali_Validate(a, v); });

    GrigliaMovimenti *ac = grdAcconti;
    connect(ac, &GrigliaMovimenti::PastLastCell, this, [this](bool a) { grdAcconti_PastLastCell(a); });
    connect(ac, &GrigliaMovimenti::ButtonClick, this, [this](int c, int r) { grdAcconti_ButtonClick(c, r); });
    connect(ac, &GrigliaMovimenti::CellClick, this, [this](int c, int r) { grdAcconti_CellClick(c, r); });
    connect(ac, &GrigliaMovimenti::ListSelect, this, [this](int c, int r) { grdAcconti_ListSelect(c, r); });
    connect(ac, &GrigliaMovimenti::EditTextChange, this, [this](int c, int r) { grdAcconti_EditTextChange(c, r); });
    connect(ac, &GrigliaMovimenti::InputError, this, [this](int c, int r, int t) { grdAcconti_InputError(c, r, t); });
    connect(ac, &GrigliaMovimenti::EditModeChange, this,
            [this](int c, int r, int m, bool f) { grdAcconti_EditModeChange(c, r, m, f); });
    connect(ac, &GrigliaMovimenti::KeyDown, this, [this](int k) { grdAcconti_KeyDown(k); });
    connect(ac, &GrigliaMovimenti::KeyUp, this, [this](int k) { grdAcconti_KeyUp(k); });
    connect(ac, &GrigliaMovimenti::Validate, this, [this](bool &a, QWidget *v) { grdAcconti_Validate(a, v); });

    // Both grids: a cell changed by the user marks the case, a typed double
    // quote becomes an apostrophe.
    for (GrigliaMovimenti *g : {dm, ac}) {
        connect(g, &GrigliaMovimenti::CellChange, this, [this] { Modificata(); });
        connect(g, &GrigliaMovimenti::KeyPress, this, [](QString &c) {
            if (c == QLatin1String("\""))
                c = QStringLiteral("'");
        });
    }
}

// ---------------------------------------------------------------- formats

void CalcoloVizar::FormatoImportoDanniMateriali(int riga, bool bLire, OrigineFormato origine)
{
    const QString euro = Funzioni().strSimboloEuro;
    // The origin decides the range. Amounts the user is about to type start from zero, with an
    // upper euro limit that differs between Data and Elenco, while loaded amounts may also be
    // negative. Lire cells have no decimals, euro cells two.
    switch (origine) {
    case OrigineFormato::Data:
        if (bLire)
            grdDanniMateriali->ImpostaFormatoImporto(riga, 3, QStringLiteral("L"), 0, Money(), massimoLire);
        else
            grdDanniMateriali->ImpostaFormatoImporto(riga, 3, euro, 2, Money(), massimoEuroData);
        break;
    case OrigineFormato::Elenco:
        if (bLire)
            grdDanniMateriali->ImpostaFormatoImporto(riga, 3, QStringLiteral("L"), 0, Money(), massimoLire);
        else
            grdDanniMateriali->ImpostaFormatoImporto(riga, 3, euro, 2, Money(), massimoEuro);
        break;
    // The range is symmetric, so a stored amount with a minus sign fits the cell.
    case OrigineFormato::Caricamento:
        if (bLire)
            grdDanniMateriali->ImpostaFormatoImporto(riga, 3, QStringLiteral("L"), 0, -massimoLire, massimoLire);
        else
            grdDanniMateriali->ImpostaFormatoImporto(riga, 3, euro, 2, -massimoEuro, massimoEuro);
        break;
    }
}

void CalcoloVizar::FormatoImportoAcconti(int riga, bool bLire)
{
    // Advances are kept as negative amounts but typed without sign, so the range has to admit
    // both: 500 while editing, -500 afterwards.
    if (bLire)
        grdAcconti->ImpostaFormatoImporto(riga, 3, QStringLiteral("L"), 0, -massimoLire, massimoLire);
    else
        grdAcconti->ImpostaFormatoImporto(riga, 3, Funzioni().strSimboloEuro, 2, -massimoEuro, massimoEuro);
}

// --------------------------------------------------------- expenses grid

void CalcoloVizar::grdDanniMateriali_PastLastCell(bool avanti)
{
    if (!avanti) {
        QApplication::beep();
        return;
    }
    GrigliaMovimenti *g = grdDanniMateriali;
    const int r = g->RigaAttiva();
    // The date is filled in before the check, so a row lacking nothing but its date passes when
    // the accident date is known.
    if (vuota(g, r, 1) && dataSinistroPresente(txtDataSinistro))
        CellaGriglia(g, r, 1, txtDataSinistro->Testo());
    if (!spesaCompleta(g, r)) {
        MessaggioAvviso(strSpeseIncomplete);
        return;
    }
    g->ImpostaCellaAttiva(g->AggiungiRiga(), 1);
}

// Deletes an expense after confirmation. The ledger row goes at once, without waiting for the page
// to be left, and the totals are computed last, from the rows that remain.
void CalcoloVizar::grdDanniMateriali_ButtonClick(int, int Row)
{
    GrigliaMovimenti *g = grdDanniMateriali;
    g->SelezionaBlocco(Row, 5);
    if (!MessaggioSiNo(QStringLiteral("Si conferma l'eliminazione della spesa selezionata?"), PredefinitoSiNo::No)) {
        g->AnnullaSelezione();
        return;
    }
    TabellaScal scal(dbArchivio());
    // The only row is blanked instead of removed, so the grid never ends up without rows.
    if (g->rowCount() == 1) {
        const QString chiave = CellaGriglia(g, Row, 7);
        if (!chiave.isEmpty())
            scal.Elimina(chiave.toInt());
        for (int c = 1; c <= 5; ++c)
            CellaGriglia(g, Row, c, QString());
        // The key goes with the ledger row it named; whatever is typed here next is a new movement
        // and gets a key of its own.
        CellaGriglia(g, Row, 7, QString());
        g->AnnullaSelezione();
    } else {
        eliminaRiga(g, Row, scal);
    }
    Modificata();
    TotaliDanniMateriali();
}

// Runs when the active cell has already moved, so the row being left is known only from
// lngRigaCorrenteDanniMateriali. That row is checked first, then the empty rows below the click
// are removed, and last the new position is remembered.
void CalcoloVizar::grdDanniMateriali_CellClick(int, int Row)
{
    GrigliaMovimenti *g = grdDanniMateriali;
    // Deletions elsewhere can leave the remembered row beyond the end: with 5 remembered and 3
    // rows left, it becomes 3.
    if (lngRigaCorrenteDanniMateriali > g->rowCount())
        lngRigaCorrenteDanniMateriali = g->rowCount();
    const int p = lngRigaCorrenteDanniMateriali;
    // The last row is exempt, because it may be one just added that the user wants to abandon. A
    // click within the same row is not checked either.
    if (p != g->rowCount() && p != Row) {
        if (p > 0 && vuota(g, p, 1) && dataSinistroPresente(txtDataSinistro))
            CellaGriglia(g, p, 1, txtDataSinistro->Testo());
        if (!spesaCompleta(g, p)) {
            MessaggioAvviso(strSpeseIncomplete);
            // Sends the user back to the cell they came from. The remembered column can still be
            // 0, hence the minimum of 1.
            g->ImpostaCellaAttiva(p, std::max(1, lngColonnaCorrenteDanniMateriali));
            return;
        }
    }
    // The rows left empty below the clicked one go, with their ledger rows.
    TabellaScal scal(dbArchivio());
    // Columns 1 and 4 are left out of the test because the grid fills them by itself, with the
    // accident date and with "Danni a cose": a row holding just those counts as empty.
    for (int r = g->rowCount(); r > Row; --r)
        if (vuota(g, r, 2) && vuota(g, r, 3) && vuota(g, r, 5))
            eliminaRiga(g, r, scal);
    lngColonnaCorrenteDanniMateriali = g->ColonnaAttiva();
    lngRigaCorrenteDanniMateriali = g->RigaAttiva();
}

void CalcoloVizar::grdDanniMateriali_ListSelect(int Col, int Row)
{
    GrigliaMovimenti *g = grdDanniMateriali;
    if (Col == 2) {
        // The format follows the currency; the amount is not converted.
        FormatoImportoDanniMateriali(Row, CellaGriglia(g, Row, 2) == QLatin1String("Lire"), OrigineFormato::Elenco);
        // The totals need amount, currency and category together; a row lacking one of them is
        // left until the missing cell is filled.
        if (!vuota(g, Row, 4) && !vuota(g, Row, 3))
            TotaliDanniMateriali();
    } else if (Col == 4) {
        if (!vuota(g, Row, 3) && !vuota(g, Row, 2))
            TotaliDanniMateriali();
    }
}

void CalcoloVizar::grdDanniMateriali_EditTextChange(int Col, int Row)
{
    // Keeps the totals in step with each change of the amount, once the row has a category and a
    // currency to count it under.
    if (Col == 3 && !vuota(grdDanniMateriali, Row, 4) && !vuota(grdDanniMateriali, Row, 2))
        TotaliDanniMateriali();
}

void CalcoloVizar::grdDanniMateriali_InputError(int Col, int Row, int tipo)
{
    if (Col == 1 && tipo == 5)
        riscriviData(grdDanniMateriali, Row);
}

void CalcoloVizar::grdDanniMateriali_EditModeChange(int Col, int Row, int Mode, bool)
{
    GrigliaMovimenti *g = grdDanniMateriali;
    // Done before the early return, so that every change of mode in any column cancels the blocked
    // Enter key left by a refused date.
    g->ImpostaAzioneInvio(GrigliaMovimenti::AzioneInvio::CellaSuccessiva);
    if (Col != 1 || Mode != 0)
        return;
    const QString d = CellaGriglia(g, Row, 1);
    // A missing date is replaced by the accident date; without one the user is warned, but the
    // cell is not reopened.
    if (d.isEmpty()) {
        if (dataSinistroPresente(txtDataSinistro))
            CellaGriglia(g, Row, 1, txtDataSinistro->Testo());
        else
            MessaggioAvviso(QStringLiteral("La data è opzionale solo nel caso in cui sia\rstata inserita la data del sinistro"));
        return;
    }
    const QDate data = DataDaTesto(d);
    if (data.isValid()) {
        // A limit that does not read as a date is not applied. The comparisons are strict, so with
        // an accident on 10-03-2001 an expense of the same day is accepted and one of 09-03-2001
        // refused.
        const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
        const QDate liquidazione = DataDaTesto(txtDataLiquidazione->Testo());
        QString rifiuto;
        if (sinistro.isValid() && sinistro > data)
            rifiuto = QStringLiteral("La data della spesa non può essere\ranteriore alla data del sinistro");
        else if (liquidazione.isValid() && liquidazione < data)
            rifiuto = QStringLiteral("La data della spesa non può essere\rposteriore alla data della liquidazione");
        if (rifiuto.isEmpty()) {
            // The date decides the currency and overwrites the one already in the row. The amount
            // keeps its figure and just gets the range and symbol of the new currency.
            const bool lire = data < dataEuro;
            CellaGriglia(g, Row, 2, lire ? QStringLiteral("Lire") : QStringLiteral("Euro"));
            FormatoImportoDanniMateriali(Row, lire, OrigineFormato::Data);
            return;
        }
        rifiutaData(g, Row, rifiuto);
    } else {
        rifiutaData(g, Row, QStringLiteral("La data \"") + d + QStringLiteral("\" non è una data valida\r") + strFormaData);
    }
}

void CalcoloVizar::grdDanniMateriali_KeyDown(int KeyCode)
{
    if (KeyCode != Qt::Key_Delete)
        return;
    GrigliaMovimenti *g = grdDanniMateriali;
    if (g->RigaAttiva() < 1 || g->ColonnaAttiva() < 1)
        return;
    // Delete on a cell that is already empty does not mark the case as changed.
    if (!vuota(g, g->RigaAttiva(), g->ColonnaAttiva()))
        Modificata();
    CellaGriglia(g, g->RigaAttiva(), g->ColonnaAttiva(), QString());
    TotaliDanniMateriali();
}

// The keyboard twin of CellClick: the arrow has already moved the active cell, and the row left is
// the remembered one. An incomplete row pulls the cursor back; otherwise the new position is
// stored for the next move.
void CalcoloVizar::grdDanniMateriali_KeyUp(int KeyCode)
{
    GrigliaMovimenti *g = grdDanniMateriali;
    if (lngRigaCorrenteDanniMateriali > g->rowCount())
        lngRigaCorrenteDanniMateriali = g->rowCount();
    const bool freccia = KeyCode == Qt::Key_Left || KeyCode == Qt::Key_Up || KeyCode == Qt::Key_Right || KeyCode == Qt::Key_Down;
    if (freccia) {
        const int p = lngRigaCorrenteDanniMateriali;
        if (p > 0 && vuota(g, p, 1) && dataSinistroPresente(txtDataSinistro))
            CellaGriglia(g, p, 1, txtDataSinistro->Testo());
        // The last row is not checked, so the user can leave a row just added by moving up; the
        // block at the end then removes it if nothing was entered.
        if (p != g->rowCount() && g->RigaAttiva() != p && !spesaCompleta(g, p)) {
            MessaggioAvviso(strSpeseIncompleteUscita);
            g->ImpostaCellaAttiva(p, std::max(1, lngColonnaCorrenteDanniMateriali));
            return;
        }
        lngColonnaCorrenteDanniMateriali = g->ColonnaAttiva();
        lngRigaCorrenteDanniMateriali = g->RigaAttiva();
    }
    // Up from the last row drops that row if it is empty. With 3 rows, moving from 3 to 2 makes
    // the active row equal to 3 - 1, and row 3 goes together with its ledger row.
    if (KeyCode == Qt::Key_Up && g->rowCount() > 1 && g->RigaAttiva() == g->rowCount() - 1
        && RigaGrigliaVuotaDaColonna2(g, g->rowCount())) {
        // The column is read before the removal, so the cursor can be put back in it on the new
        // last row.
        const int colonna = g->ColonnaAttiva();
        TabellaScal scal(dbArchivio());
        eliminaRiga(g, g->rowCount(), scal);
        g->ImpostaCellaAttiva(g->rowCount(), colonna);
    }
}

void CalcoloVizar::grdDanniMateriali_CellExit(int, int, int NewCol, int NewRow)
{
    GrigliaMovimenti *g = grdDanniMateriali;
    // Acts just on entering an empty category cell, so a category already chosen is never
    // overwritten.
    if (NewCol != 4 || NewRow < 1 || !vuota(g, NewRow, 4))
        return;
    CellaGriglia(g, NewRow, 4, QStringLiteral("Danni a cose"));
    g->ApriElenco();
    // The default category may be what the row was missing to enter the totals, so they are
    // computed again.
    TotaliDanniMateriali();
}

void CalcoloVizar::grdDanniMateriali_Validate(bool &Cancel, QWidget *verso)
{
    // The check stands between the grid and the other controls of its page;
    // the tab commands drop and write the rows themselves.
    if (!pctTab[4]->isAncestorOf(verso))
        return;
    GrigliaMovimenti *g = grdDanniMateriali;
    // Unlike the clicks and the arrows, this check includes the last row. It stops at the first
    // incomplete one, makes it active and refuses the exit through Cancel.
    for (int r = 1; r <= g->rowCount(); ++r) {
        if (!spesaCompleta(g, r)) {
            MessaggioAvviso(strSpeseIncompleteUscita);
            g->ImpostaCellaAttiva(r, 1);
            Cancel = true;
            return;
        }
    }
}

// --------------------------------------------------------- advances grid

void CalcoloVizar::grdAcconti_PastLastCell(bool avanti)
{
    if (!avanti) {
        QApplication::beep();
        return;
    }
    GrigliaMovimenti *g = grdAcconti;
    // No date is supplied here, unlike for the expenses: an advance must be given its own.
    if (!accontoCompleto(g, g->RigaAttiva())) {
        MessaggioAvviso(strAccontiIncompleti);
        return;
    }
    const int r = g->AggiungiRiga();
    // The imputation is one choice for the page, made with the option buttons, and is copied into
    // each new row.
    CellaGriglia(g, r, 4, optImputazione[0]->isChecked() ? QStringLiteral("ad Interessi") : QStringLiteral("al Capitale"));
    g->ImpostaCellaAttiva(r, 1);
}

void CalcoloVizar::grdAcconti_ButtonClick(int, int Row)
{
    GrigliaMovimenti *g = grdAcconti;
    g->SelezionaBlocco(Row, 5);
    if (!MessaggioSiNo(QStringLiteral("Si conferma l'eliminazione dell'acconto selezionato?"), PredefinitoSiNo::No)) {
        g->AnnullaSelezione();
        return;
    }
    TabellaScal scal(dbArchivio());
    // As for the expenses, the only row left is blanked and not removed.
    if (g->rowCount() >= 2) {
        eliminaRiga(g, Row, scal);
    } else {
        const QString chiave = CellaGriglia(g, Row, 7);
        if (!chiave.isEmpty())
            scal.Elimina(chiave.toInt());
        // Column 4 keeps its imputation. It is not typed in the row, and with that cell empty
        // EliminaRigheIncompleteAcconti would discard the row even when date, currency and amount
        // are filled in again.
        for (int c : {1, 2, 3, 5, 7})
            CellaGriglia(g, Row, c, QString());
        g->AnnullaSelezione();
    }
    Modificata();
    AggiornaTotaleAcconti();
}

void CalcoloVizar::grdAcconti_CellClick(int, int Row)
{
    GrigliaMovimenti *g = grdAcconti;
    if (lngRigaCorrenteAcconti > g->rowCount())
        lngRigaCorrenteAcconti = g->rowCount();
    // Same rule as for the expenses, but a missing date is not filled in and so brings the user
    // back to the row.
    if (lngRigaCorrenteAcconti != g->rowCount() && Row != lngRigaCorrenteAcconti
        && !accontoCompleto(g, lngRigaCorrenteAcconti)) {
        MessaggioAvviso(strAccontiIncompleti);
        g->ImpostaCellaAttiva(lngRigaCorrenteAcconti, std::max(1, lngColonnaCorrenteAcconti));
        return;
    }
    TabellaScal scal(dbArchivio());
    for (int r = g->rowCount(); r > Row; --r)
        if (RigaGrigliaVuota(g, r))
            eliminaRiga(g, r, scal);
    lngColonnaCorrenteAcconti = g->ColonnaAttiva();
    lngRigaCorrenteAcconti = g->RigaAttiva();
}

void CalcoloVizar::grdAcconti_ListSelect(int, int Row)
{
    // The column chosen from does not matter: the format depends on column 2 alone, and applying
    // it again gives the same result.
    FormatoImportoAcconti(Row, CellaGriglia(grdAcconti, Row, 2) == QLatin1String("Lire"));
    AggiornaTotaleAcconti();
}

void CalcoloVizar::grdAcconti_EditTextChange(int Col, int)
{
    if (Col == 3)
        AggiornaTotaleAcconti();
}

void CalcoloVizar::grdAcconti_InputError(int Col, int Row, int tipo)
{
    if (Col == 1 && tipo == 5)
        riscriviData(grdAcconti, Row);
}

void CalcoloVizar::grdAcconti_EditModeChange(int Col, int Row, int Mode, bool)
{
    GrigliaMovimenti *g = grdAcconti;
    g->ImpostaAzioneInvio(GrigliaMovimenti::AzioneInvio::CellaSuccessiva);
    if (Col == 3) {
        // Typed as a figure without sign, kept as a payment: negative.
        const QString testo = CellaGriglia(g, Row, 3);
        const auto v = Money::fromItalian(testo);
        // An empty or unreadable amount is left as it is.
        if (testo.isEmpty() || !v)
            return;
        // The sign is taken off first, so the result does not depend on how the figure was typed:
        // 500 and -500 both show 500 in mode 1 and are stored as -500 in the other mode. Simply
        // inverting the sign would turn a typed -500 into a receipt.
        const Money grandezza = *v < Money() ? -*v : *v;
        // The decimals follow the currency format of the cell: none for lire, two for euro.
        const int decimali = g->Formato(Row, 3).intDecimali;
        CellaGriglia(g, Row, 3, (Mode == 1 ? grandezza : -grandezza).formatItalian(decimali));
        return;
    }
    if (Col != 1)
        return;
    if (Mode == 1) {
        AggiornaTotaleAcconti();
        return;
    }
    const QString d = CellaGriglia(g, Row, 1);
    // An advance may stay undated for the moment; it is dropped as incomplete by
    // EliminaRigheIncompleteAcconti.
    if (d.isEmpty())
        return;
    const QDate data = DataDaTesto(d);
    QString rifiuto;
    if (!data.isValid()) {
        rifiuto = QStringLiteral("La data \"") + d + QStringLiteral("\" non è una data valida\r") + strFormaData;
    } else {
        const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
        const QDate liquidazione = DataDaTesto(txtDataLiquidazione->Testo());
        if (sinistro.isValid() && data < sinistro)
            rifiuto = QStringLiteral("La data dell'acconto non può essere\ranteriore alla data del sinistro");
        else if (liquidazione.isValid() && data > liquidazione)
            rifiuto = QStringLiteral("La data dell'acconto non può essere\rposteriore alla data della liquidazione");
    }
    if (rifiuto.isEmpty()) {
        const bool lire = data < dataEuro;
        CellaGriglia(g, Row, 2, lire ? QStringLiteral("Lire") : QStringLiteral("Euro"));
        FormatoImportoAcconti(Row, lire);
        // The date may have switched the currency, and the same figure is then worth a different
        // sum in euro.
        AggiornaTotaleAcconti();
        return;
    }
    rifiutaData(g, Row, rifiuto);
}

void CalcoloVizar::grdAcconti_KeyDown(int KeyCode)
{
    if (KeyCode != Qt::Key_Delete)
        return;
    GrigliaMovimenti *g = grdAcconti;
    if (g->RigaAttiva() < 1 || g->ColonnaAttiva() < 1)
        return;
    // The imputation follows the option buttons, so it cannot be deleted cell by cell.
    if (g->ColonnaAttiva() == 4) {
        QApplication::beep();
        return;
    }
    if (!vuota(g, g->RigaAttiva(), g->ColonnaAttiva()))
        Modificata();
    CellaGriglia(g, g->RigaAttiva(), g->ColonnaAttiva(), QString());
    AggiornaTotaleAcconti();
}

void CalcoloVizar::grdAcconti_KeyUp(int KeyCode)
{
    GrigliaMovimenti *g = grdAcconti;
    if (lngRigaCorrenteAcconti > g->rowCount())
        lngRigaCorrenteAcconti = g->rowCount();
    const bool freccia = KeyCode == Qt::Key_Left || KeyCode == Qt::Key_Up || KeyCode == Qt::Key_Right || KeyCode == Qt::Key_Down;
    // Checks the advance row just left, with the remembered row and column playing the same part
    // as in CellClick.
    if (freccia) {
        if (lngRigaCorrenteAcconti != g->rowCount() && g->RigaAttiva() != lngRigaCorrenteAcconti
            && !accontoCompleto(g, lngRigaCorrenteAcconti)) {
            MessaggioAvviso(strAccontiIncompleti);
            g->ImpostaCellaAttiva(lngRigaCorrenteAcconti, std::max(1, lngColonnaCorrenteAcconti));
            return;
        }
        lngColonnaCorrenteAcconti = g->ColonnaAttiva();
        lngRigaCorrenteAcconti = g->RigaAttiva();
    }
    if (KeyCode == Qt::Key_Up && g->rowCount() > 1 && g->RigaAttiva() == g->rowCount() - 1
        && RigaGrigliaVuota(g, g->rowCount())) {
        TabellaScal scal(dbArchivio());
        eliminaRiga(g, g->rowCount(), scal);
    }
}

void CalcoloVizar::grdAcconti_Validate(bool &Cancel, QWidget *verso)
{
    if (!pctTab[6]->isAncestorOf(verso))
        return;
    GrigliaMovimenti *g = grdAcconti;
    for (int r = 1; r <= g->rowCount(); ++r) {
        if (!accontoCompleto(g, r)) {
            MessaggioAvviso(strAccontiIncompleti);
            g->ImpostaCellaAttiva(r, 1);
            Cancel = true;
            return;
        }
    }
}

// ------------------------------------------------- leaving and the ledger

Money CalcoloVizar::TotaleAcconti() const
{
    // Magnitudes; the lire summed first and converted once.
    Money euro, lire;
    for (int r = 1; r <= grdAcconti->rowCount(); ++r) {
        Money a = ValoreCurrency(CellaGriglia(grdAcconti, r, 3));
        // The cell being edited shows its amount without sign while the others are negative;
        // taking magnitudes makes them add up. Euro cells of -100,00 and 50,00 give 150,00, not
        // -50,00.
        if (a < Money())
            a = -a;
        (CellaGriglia(grdAcconti, r, 2) == QLatin1String("Euro") ? euro : lire) += a;
    }
    // Whatever is not marked "Euro" has been summed as lire. Converting the sum once avoids a
    // rounding for each row.
    return euro + LireInEuro(lire);
}

void CalcoloVizar::AggiornaTotaleAcconti()
{
    ScriviImporto(txtTotaleAcconti[0], TotaleAcconti());
}

void CalcoloVizar::RiportaTassiInScal()
{
    TabellaScal scal(dbArchivio());
    // The rate rows are read, handed to RiportaTassi and then saved, so the order of the three
    // calls matters.
    auto righe = scal.RigheTasso();
    RiportaTassi(righe);
    scal.AggiornaTassi(righe);
}

void CalcoloVizar::EliminaRigheIncompleteAcconti()
{
    TabellaScal scal(dbArchivio());
    eliminaRigheIncomplete(grdAcconti, scal);
}

void CalcoloVizar::EliminaRigheIncompleteDanniMateriali()
{
    // An undated expense takes the accident date first.
    for (int r = 1; r <= grdDanniMateriali->rowCount(); ++r)
        if (vuota(grdDanniMateriali, r, 1) && dataSinistroPresente(txtDataSinistro))
            CellaGriglia(grdDanniMateriali, r, 1, txtDataSinistro->Testo());
    TabellaScal scal(dbArchivio());
    eliminaRigheIncomplete(grdDanniMateriali, scal);
}

void CalcoloVizar::RegistraAccontiInScal()
{
    TabellaScal scal(dbArchivio());
    // The ledger takes the imputation from the option button and not from column 4, so all the
    // advances are written with the same choice.
    const bool capitale = !optImputazione[0]->isChecked();
    for (int r = 1; r <= grdAcconti->rowCount(); ++r) {
        // Only wholly empty rows are skipped. Half-filled ones would be written as they stand, so
        // EliminaRigheIncompleteAcconti has to run first.
        if (RigaGrigliaVuota(grdAcconti, r))
            continue;
        const bool euro = CellaGriglia(grdAcconti, r, 2) == QLatin1String("Euro");
        // The amount goes in with the sign it has in the cell, and comes back in both currencies
        // for the two ledger columns.
        const ImportiValute importi = ImportiScalAccontoGriglia(ValoreCurrency(CellaGriglia(grdAcconti, r, 3)), euro);
        RigaTabellaScal riga;
        riga.dData = DataDaTesto(CellaGriglia(grdAcconti, r, 1));
        riga.curAnticipoE = importi.curE;
        riga.curAnticipoL = importi.curL;
        riga.bImputazioneACapitale = capitale;
        riga.strCausale = CellaGriglia(grdAcconti, r, 5);
        riga.bEuro = euro;
        // Movement type 1 marks an advance, 0 an expense; the two kinds share the same ledger
        // table.
        riga.intTipoMovimento = 1;
        scriviRigaScal(grdAcconti, r, scal, riga);
    }
}

void CalcoloVizar::RegistraDanniMaterialiInScal()
{
    TabellaScal scal(dbArchivio());
    // The liability share is read once and used for every expense. It enters the ledger amounts
    // but not the grid or the category totals, so after a change of share the rows must be written
    // again.
    const Money quota = ValoreCurrency(txtResponsabilitaDanneggiante->text());
    for (int r = 1; r <= grdDanniMateriali->rowCount(); ++r) {
        if (RigaGrigliaVuota(grdDanniMateriali, r))
            continue;
        const bool euro = CellaGriglia(grdDanniMateriali, r, 2) != QLatin1String("Lire");
        const ImportiValute importi = ImportiScalSpesaGriglia(ValoreCurrency(CellaGriglia(grdDanniMateriali, r, 3)), euro, quota);
        RigaTabellaScal riga;
        riga.dData = DataDaTesto(CellaGriglia(grdDanniMateriali, r, 1));
        riga.curAnticipoE = importi.curE;
        riga.curAnticipoL = importi.curL;
        riga.bImputazioneACapitale = true;
        // Category and text become one description, for example "Danni a cose: paraurti".
        riga.strCausale = CellaGriglia(grdDanniMateriali, r, 4) + QStringLiteral(": ") + CellaGriglia(grdDanniMateriali, r, 5);
        riga.bEuro = euro;
        riga.intTipoMovimento = 0;
        scriviRigaScal(grdDanniMateriali, r, scal, riga);
    }
}

void CalcoloVizar::TotaliDanniMateriali()
{
    // Euro and lire sums, one slot per category, all starting from zero.
    std::array<Money, 4> e{}, l{};
    for (int r = 1; r <= grdDanniMateriali->rowCount(); ++r) {
        // A row without a recognised category belongs to no total and is skipped, whatever its
        // amount.
        const int c = IndiceCategoriaSpesa(CellaGriglia(grdDanniMateriali, r, 4));
        if (c < 0)
            continue;
        const Money a = ValoreCurrency(CellaGriglia(grdDanniMateriali, r, 3));
        // Each amount enters both sums: as it stands in its own currency and converted in the
        // other. The conversion is made row by row, whereas TotaleAcconti converts the lire sum
        // once.
        if (CellaGriglia(grdDanniMateriali, r, 2) == QLatin1String("Euro")) {
            e[std::size_t(c)] += a;
            l[std::size_t(c)] += EuroInLire(a);
        } else {
            l[std::size_t(c)] += a;
            e[std::size_t(c)] += LireInEuro(a);
        }
    }
    // The order must match the indexes returned by IndiceCategoriaSpesa, or the sums would land in
    // the wrong fields. In each pair, field 0 shows euro and field 1 lire.
    const std::array<QVector<QLineEdit *> *, 4> totali{&txtDMSpeseMediche, &txtDMDanniACose, &txtDMAltreSpese, &txtDMSpeseLegali};
    for (std::size_t c = 0; c < 4; ++c) {
        ScriviImporto((*totali[c])[0], e[c]);
        ScriviImporto((*totali[c])[1], l[c]);
    }
}

namespace {

// True when no dated row of the two grids stands on the wrong side of the
// date: fuori(row's date, limit) tells which side is wrong. A date that is
// no date is in the way of nothing.
template <class Fuori>
bool MovimentiEntro(const QString &strData, std::initializer_list<const QTableWidget *> griglie, Fuori fuori)
{
    const QDate limite = DataDaTesto(strData);
    if (!limite.isValid())
        return true;
    for (const QTableWidget *g : griglie)
        for (int r = 1; r <= g->rowCount(); ++r) {
            if (RigaGrigliaVuota(g, r))
                continue;
            const QDate d = DataDaTesto(CellaGriglia(g, r, 1));
            // A row whose date is missing or unreadable does not count against the limit.
            if (d.isValid() && fuori(d, limite))
                return false;
        }
    return true;
}

} // namespace

// The reverse of the check made when a row is dated: here the accident date is put to the test
// against the rows already there. With 10-03-2001, a row of 09-03-2001 gives false and one of the
// same day passes.
bool CalcoloVizar::VerificaDateMovimenti(const QString &strData) const
{
    // A row without a date takes the accident date (expenses) or is dropped
    // (advances): it stands in the way of no date.
    return MovimentiEntro(strData, {grdDanniMateriali, grdAcconti}, [](QDate d, QDate limite) { return d < limite; });
}

bool CalcoloVizar::VerificaDateMovimentiLiquidazione(const QString &strData) const
{
    // For the settlement date the wrong side is after it; a movement on that very day is accepted.
    return MovimentiEntro(strData, {grdDanniMateriali, grdAcconti}, [](QDate d, QDate limite) { return d > limite; });
}
