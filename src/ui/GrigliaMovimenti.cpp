/*
 * Turns a Qt table into a keyboard-driven spreadsheet grid: a delegate builds, fills and closes
 * the cell editors, and the grid reports what happens through signals. An edit starts in
 * createEditor, which calls InizioModifica; typed text then flows through TestoInModifica into the
 * model, and setModelData tidies the final text before closeEditor reports the result and makes
 * the move. The two classes share m_indiceInModifica, m_testoOriginale, m_movimento and
 * m_dalEditor, so the key that ends an edit must be recorded before the editor is closed. Methods
 * and signals count rows and columns from 1 while Qt counts from 0, hence the +1 and -1 at each
 * crossing.
 */
#include "ui/GrigliaMovimenti.h"

#include "ui/Calendario.h"
#include "ui/Messaggi.h"
#include "ui/CampoNumero.h"
#include "ui/ValidatoreIntervallo.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

namespace {

// The raw value counts ten-thousandths: 999999999,99 x 10000 = 9999999999900.
const Money massimoIniziale = Money::fromRaw(9999999999900);   // 999.999.999,99

// What may be typed into an amount cell: a number field of the cell's
// decimals and range, the same either side of 0 where it goes below 0 (an
// advance); an empty cell or a lone "-" is still being typed, and typing
// into a cell replaces it as the grid decides (any key does, F2 does not).
CampoNumero::Regole regoleCella(const GrigliaMovimenti::FormatoImporto &f)
{
    // The wider side sets the limit for both signs. With a minimum of -500 and a maximum of 300
    // the limit is 500 and the field takes -500 to 500; with a minimum of 0 it takes 0 to 300.
    const Money limite = std::max(f.curMassimo, -f.curMinimo);
    CampoNumero::Regole r = CampoNumero::RegoleDi(f.intDecimali == 0 ? CampoNumero::Genere::Lire : CampoNumero::Genere::Euro,
                                                  f.curMinimo.raw() < 0 ? -limite : Money(), limite, f.intDecimali);
    r.selezionaAlFuoco = false;
    r.vuotoInCorso = true;
    r.formattaAllUscita = false;
    return r;
}

} // namespace

// The editors and the painting of the grid's cells.
class DelegatoGriglia : public QStyledItemDelegate
{
public:
    // The grid is the QObject parent and so deletes the delegate; setItemDelegate alone would not
    // take ownership.
    explicit DelegatoGriglia(GrigliaMovimenti *griglia) : QStyledItemDelegate(griglia), m_g(griglia) {}

    // Builds a combo box for a choice column and a line edit for the other kinds that reach here;
    // GrigliaMovimenti::edit has already turned away button, read-only and hidden columns.
    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &indice) const override
    {
        // The handlers of the start of an editing run before the editor
        // reads the cell.
        m_g->InizioModifica(indice);
        const int colonna = indice.column() + 1;
        const GrigliaMovimenti::TipoCella tipo = m_g->TipoColonna(colonna);
        if (tipo == GrigliaMovimenti::TipoCella::Elenco) {
            auto *c = new QComboBox(padre);
            c->addItems(m_g->Voci(colonna));
            c->setFrame(false);
            // A persistent index follows its cell when rows are inserted or removed while the
            // editor is open, and becomes invalid if the row goes away. A plain QModelIndex could
            // point at the wrong cell by then.
            QPersistentModelIndex p(indice);
            connect(c, &QComboBox::activated, m_g, [g = m_g, c, p](int) {
                if (!p.isValid())
                    return;
                // The old text must be read before setData overwrites it, or the comparison below
                // would find no change.
                const QString prima = p.data(Qt::EditRole).toString();
                g->m_dalEditor = true;
                g->model()->setData(p, c->currentText(), Qt::EditRole);
                g->m_dalEditor = false;
                if (c->currentText() != prima)
                    emit g->CellChange(p.column() + 1, p.row() + 1);
                // Sent even when the user picks the entry already in the cell, and after
                // CellChange, so a handler of ListSelect finds the new text in the model.
                emit g->ListSelect(p.column() + 1, p.row() + 1);
            });
            return c;
        }
        auto *e = new QLineEdit(padre);
        e->setFrame(false);
        if (tipo == GrigliaMovimenti::TipoCella::Importo) {
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The format belongs to the single cell, not to the column, so two rows of one column
            // can differ in decimals and range.
            CampoNumero::Applica(e, regoleCella(m_g->Formato(indice.row() + 1, colonna)));
        }
        QPersistentModelIndex p(indice);
        // textEdited fires for the user's typing but not for setText, so filling the editor from
        // the model does not come back here as an edit.
        connect(e, &QLineEdit::textEdited, m_g, [g = m_g, p](const QString &t) { g->TestoInModifica(p, t); });
        return e;
    }

    // Qt calls this when the editor opens and again when the cell's data changes under it.
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        const QString testo = indice.data(Qt::EditRole).toString();
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            c->setCurrentIndex(c->findText(testo));
            return;
        }
        auto *e = qobject_cast<QLineEdit *>(editor);
        // While the editor itself is the source of the change its text is left alone; rewriting it
        // would move the cursor under the user's hands.
        if (e && !m_g->m_dalEditor && e->text() != testo)
            e->setText(testo);
    }

    // Runs when an edit is committed, before closeEditor. An amount is reformatted or refused, a
    // date made of digits gets its dashes, and other text is stored as typed.
    void setModelData(QWidget *editor, QAbstractItemModel *modello, const QModelIndex &indice) const override
    {
        QString testo;
        // A combo box with nothing selected, as when the cell's text is not among the entries,
        // leaves the cell's text unchanged instead of blanking it.
        if (auto *c = qobject_cast<QComboBox *>(editor))
            testo = c->currentIndex() < 0 ? indice.data(Qt::EditRole).toString() : c->currentText();
        else if (auto *e = qobject_cast<QLineEdit *>(editor))
            testo = e->text();
        // An empty amount skips the parsing and is stored empty, so the user can clear the cell.
        if (m_g->TipoColonna(indice.column() + 1) == GrigliaMovimenti::TipoCella::Importo && !testo.trimmed().isEmpty()) {
            // Shown at the cell's decimals; a text that reads as no amount
            // leaves the cell as it was.
            const GrigliaMovimenti::FormatoImporto f = m_g->Formato(indice.row() + 1, indice.column() + 1);
            const auto v = Money::fromItalian(testo.trimmed());
            if (!v) {
                // Never a part of what was typed ("1.5" is no 15): the user
                // is told, once the cell is closed.
                auto *e = qobject_cast<QLineEdit *>(editor);
                const CampoNumero *regola = CampoNumero::Di(e);
                // The reason is worked out from the typed text before the editor is put back to
                // the original.
                const QString motivo = regola ? regola->validatore()->MotivoRifiuto(testo) : QString();
                if (e)
                    e->setText(m_g->m_testoOriginale);
                // The cell already holds the refused text, because TestoInModifica wrote it at
                // each keystroke, so the original has to be written back.
                modello->setData(indice, m_g->m_testoOriginale, Qt::EditRole);
                // The zero timer runs the message from the event loop, after the current closing
                // has finished. A modal box opened here would run its own event loop with the
                // editor still half closed.
                if (!motivo.isEmpty())
                    QTimer::singleShot(0, m_g, [motivo] { MessaggioAvviso(motivo); });
                return;
            }
            testo = CampoNumero::Testo(*v, f.intDecimali);
        }
        if (m_g->TipoColonna(indice.column() + 1) == GrigliaMovimenti::TipoCella::Data) {
            // Digits alone fill the cell's "dd-mm-yyyy" as they fill a masked
            // date field: 15032024 is 15-03-2024, 150324 is 15-03-24.
            static const QRegularExpression cifre(QStringLiteral("^\\d{6}(\\d\\d)?$"));
            const QString t = testo.trimmed();
            // The year is whatever follows the fourth digit, so six digits give a two-digit year.
            // That form is stored but does not match the pattern in closeEditor, which then emits
            // InputError.
            if (cifre.match(t).hasMatch())
                testo = t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4);
        }
        m_g->m_dalEditor = true;
        modello->setData(indice, testo, Qt::EditRole);
        m_g->m_dalEditor = false;
    }

    // The currency symbol is added to the painted text only; the model keeps the bare amount,
    // which is what editing and parsing read. An empty cell shows no symbol.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(o, indice);
        if (m_g->TipoColonna(indice.column() + 1) == GrigliaMovimenti::TipoCella::Importo) {
            o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            const QString simbolo = m_g->Formato(indice.row() + 1, indice.column() + 1).strSimbolo;
            if (!o->text.isEmpty() && !simbolo.isEmpty())
                o->text = simbolo + QLatin1Char(' ') + o->text;
        }
    }

    // A button cell has no widget of its own: it is drawn as a push button one pixel inside the
    // cell, sunken while m_pulsantePremuto points at it. The mouse handlers of the grid do the
    // rest.
    void paint(QPainter *pittore, const QStyleOptionViewItem &opzione, const QModelIndex &indice) const override
    {
        if (m_g->TipoColonna(indice.column() + 1) != GrigliaMovimenti::TipoCella::Pulsante) {
            QStyledItemDelegate::paint(pittore, opzione, indice);
            return;
        }
        QStyleOptionButton b;
        b.rect = opzione.rect.adjusted(1, 1, -1, -1);
        b.text = m_g->m_testoPulsante;
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (m_g->m_pulsantePremuto == indice)
            b.state |= QStyle::State_Sunken;
        if (opzione.state & QStyle::State_HasFocus)
            b.state |= QStyle::State_HasFocus;
        m_g->style()->drawControl(QStyle::CE_PushButton, &b, pittore, m_g);
    }

protected:
    // Sees the keys of an open editor before the editor does. Other events go to the base class,
    // which among other things commits and closes the editor when it loses the focus; no movement
    // is recorded then, so the active cell stays.
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        auto *editor = qobject_cast<QWidget *>(oggetto);
        if (!editor || evento->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(oggetto, evento);
        auto *k = static_cast<QKeyEvent *>(evento);
        auto *combo = qobject_cast<QComboBox *>(editor);
        auto *linea = qobject_cast<QLineEdit *>(editor);
        // The order matters: the movement is recorded first because closeEditor reads it, then the
        // text is committed, then the editor is closed. The NoHint keeps Qt from moving the cell
        // as well.
        auto chiudi = [&](GrigliaMovimenti::Movimento m) {
            m_g->FineConTasto(m);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        };
        switch (k->key()) {
        case Qt::Key_Tab:
            return chiudi(GrigliaMovimenti::Movimento::Avanti);
        case Qt::Key_Backtab:
            return chiudi(GrigliaMovimenti::Movimento::Indietro);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With the list dropped down Enter belongs to the list, so it does not end the edit by
            // this path.
            if (combo && combo->view()->isVisible())
                break;
            return chiudi(GrigliaMovimenti::Movimento::Invio);
        case Qt::Key_Escape:
            // Nothing is committed, and the revert hint makes closeEditor put back the text the
            // cell had at the start.
            m_g->FineConTasto(GrigliaMovimenti::Movimento::Nessuno);
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        case Qt::Key_Down:
        case Qt::Key_F4:
            // The drop-down calendar of a date cell.
            if (linea && m_g->TipoColonna(m_g->currentColumn() + 1) == GrigliaMovimenti::TipoCella::Data
                && (k->key() == Qt::Key_F4 || (k->modifiers() & Qt::AltModifier))) {
                Calendario calendario(m_g->window());
                calendario.txt = linea;
                calendario.exec();
                // The cell and the EditTextChange handlers are brought up to date explicitly,
                // whatever the calendar did to the line.
                m_g->TestoInModifica(m_g->currentIndex(), linea->text());
                return true;
            }
            break;
        default:
            if (linea && !k->text().isEmpty() && k->text().at(0).isPrint()) {
                // A KeyPress handler may swap the character, for instance a point for a comma. The
                // replacement goes in at the cursor, in place of any selected text, and the
                // original key is swallowed; an unchanged character follows the normal path.
                const QString t = m_g->Sostituisci(k->text());
                if (t != k->text()) {
                    linea->insert(t);
                    m_g->TestoInModifica(m_g->currentIndex(), linea->text());
                    return true;
                }
            }
            break;
        }
        return QStyledItemDelegate::eventFilter(oggetto, evento);
    }

private:
    GrigliaMovimenti *m_g;
};

// Starts with one empty row; later rows come from AggiungiRiga.
GrigliaMovimenti::GrigliaMovimenti(int colonne, QWidget *parent) : QTableWidget(1, colonne, parent)
{
    setItemDelegate(new DelegatoGriglia(this));
    setEditTriggers(AnyKeyPressed | DoubleClicked | EditKeyPressed);
    setSelectionMode(ContiguousSelection);
    // With this on, the view hands Tab and Backtab to keyPressEvent, where Sposta handles them,
    // instead of passing the focus to the next widget.
    setTabKeyNavigation(true);
    horizontalHeader()->setHighlightSections(false);
    // Focus changes are watched for the whole application, because an open editor holds the focus
    // in place of the grid and the grid's own focus events would not tell where it goes.
    connect(qApp, &QApplication::focusChanged, this, &GrigliaMovimenti::FuocoCambiato);
}

// The header item is reused when the column is set up again, and hiding follows the kind, so a
// column changed from Nascosta to another kind reappears.
void GrigliaMovimenti::ImpostaColonna(int colonna, TipoCella tipo, const QString &titolo)
{
    m_tipi.insert(colonna, tipo);
    auto *testata = horizontalHeaderItem(colonna - 1);
    if (!testata) {
        testata = new QTableWidgetItem;
        setHorizontalHeaderItem(colonna - 1, testata);
    }
    testata->setText(titolo);
    setColumnHidden(colonna - 1, tipo == TipoCella::Nascosta);
}

GrigliaMovimenti::TipoCella GrigliaMovimenti::TipoColonna(int colonna) const
{
    // A column never set up counts as free text.
    return m_tipi.value(colonna, TipoCella::Testo);
}

void GrigliaMovimenti::ImpostaVoci(int colonna, const QStringList &voci) { m_voci.insert(colonna, voci); }

// Stores the format in the item itself under the four roles, creating an empty item if the cell
// has none. The format therefore goes with its row when other rows are inserted or removed.
void GrigliaMovimenti::ImpostaFormatoImporto(int riga, int colonna, const QString &simbolo, int decimali, Money minimo,
                                             Money massimo)
{
    QTableWidgetItem *c = item(riga - 1, colonna - 1);
    if (!c) {
        c = new QTableWidgetItem;
        setItem(riga - 1, colonna - 1, c);
    }
    c->setData(RuoloSimbolo, simbolo);
    c->setData(RuoloDecimali, decimali);
    c->setData(RuoloMinimo, QVariant::fromValue(minimo));
    c->setData(RuoloMassimo, QVariant::fromValue(massimo));
}

GrigliaMovimenti::FormatoImporto GrigliaMovimenti::Formato(int riga, int colonna) const
{
    FormatoImporto f;
    f.curMassimo = massimoIniziale;
    const QTableWidgetItem *c = item(riga - 1, colonna - 1);
    // The decimals role doubles as the sign that a format was ever given; without it the other
    // roles are not read.
    if (!c || !c->data(RuoloDecimali).isValid())
        return f;
    f.strSimbolo = c->data(RuoloSimbolo).toString();
    f.intDecimali = c->data(RuoloDecimali).toInt();
    f.curMinimo = c->data(RuoloMinimo).value<Money>();
    f.curMassimo = c->data(RuoloMassimo).value<Money>();
    return f;
}

void GrigliaMovimenti::ImpostaCellaAttiva(int riga, int colonna)
{
    setCurrentCell(riga - 1, colonna - 1, QItemSelectionModel::ClearAndSelect);
}

void GrigliaMovimenti::ModificaCellaAttiva()
{
    // Opening an editor here would run into the close still in progress, so the wish is only noted
    // and closeEditor carries it out after its handlers return.
    if (m_inChiusura) {
        // Reopened from the end of an editing: done once that one is closed.
        m_riapri = true;
        return;
    }
    QTableWidget::edit(currentIndex());
}

// Does nothing unless the active cell is a choice cell.
void GrigliaMovimenti::ApriElenco()
{
    const QModelIndex i = currentIndex();
    if (!i.isValid() || TipoColonna(i.column() + 1) != TipoCella::Elenco)
        return;
    // The combo box exists only while its cell is being edited, so the edit is opened first when
    // none is running.
    if (!InModifica())
        QTableWidget::edit(i);
    for (QComboBox *c : viewport()->findChildren<QComboBox *>())
        c->showPopup();
}

// Selects without moving the active cell, so CellExit is not raised. A finoAColonna of 3 selects
// the Qt columns 0 to 2.
void GrigliaMovimenti::SelezionaBlocco(int riga, int finoAColonna)
{
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(riga - 1, 0, riga - 1, finoAColonna - 1), true);
}

void GrigliaMovimenti::AnnullaSelezione() { clearSelection(); }

// Ends the edit as a key would, but with no movement recorded since InizioModifica cleared it, so
// the active cell stays where it is. CellChange and EditModeChange are still raised from
// closeEditor.
void GrigliaMovimenti::ConfermaModifica()
{
    if (!InModifica())
        return;
    for (QWidget *w : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            commitData(w);
            closeEditor(w, QAbstractItemDelegate::NoHint);
            return;
        }
    }
}

bool GrigliaMovimenti::EditorDiCella(const QWidget *w)
{
    // An editor is a child of the viewport and the viewport a child of the grid, so the grid is
    // two parents up. A null widget or one without a parent gives false.
    const QWidget *vista = w && w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr;
    const auto *g = qobject_cast<const GrigliaMovimenti *>(vista);
    return g && g->InModifica() && w->parentWidget() == g->viewport();
}

int GrigliaMovimenti::AggiungiRiga()
{
    insertRow(rowCount());
    // Once the row is appended the count is also its number from 1: with three rows before, the
    // new one is row 4.
    return rowCount();
}

void GrigliaMovimenti::InizioModifica(const QModelIndex &indice)
{
    m_indiceInModifica = indice;
    m_movimento = Movimento::Nessuno;
    // A cell reopened by a handler is no new editing of the user's.
    if (!m_riaprendo)
        emit EditModeChange(indice.column() + 1, indice.row() + 1, 1, false);
    // Read after the handlers, so a value that one of them puts in the cell at the start counts as
    // the original: Esc returns to it and it is not reported as a change. On a reopened cell the
    // original is the text at the time of reopening.
    m_testoOriginale = indice.data(Qt::EditRole).toString();
}

void GrigliaMovimenti::TestoInModifica(const QModelIndex &indice, const QString &testo)
{
    // The cell follows its editor while it is typed into, so that the
    // handlers read what is being typed.
    if (!indice.isValid())
        return;
    m_dalEditor = true;
    model()->setData(indice, testo, Qt::EditRole);
    m_dalEditor = false;
    emit EditTextChange(indice.column() + 1, indice.row() + 1);
}

// The handler writes its replacement through the reference, so it has to be connected directly.
// With no handler the text comes back as it was.
QString GrigliaMovimenti::Sostituisci(const QString &testo)
{
    QString t = testo;
    emit KeyPress(t);
    return t;
}

// The common gate for typing, double click, F2 and calls from code: button, read-only and hidden
// columns refuse to open an editor.
bool GrigliaMovimenti::edit(const QModelIndex &indice, EditTrigger trigger, QEvent *evento)
{
    if (!indice.isValid())
        return false;
    const TipoCella tipo = TipoColonna(indice.column() + 1);
    if (tipo == TipoCella::Pulsante || tipo == TipoCella::SolaLettura || tipo == TipoCella::Nascosta)
        return false;
    return QTableWidget::edit(indice, trigger, evento);
}

// Reports, in this order, a changed text, a badly formed date and the end of the edit, then either
// reopens the active cell or makes the move asked for by the ending key.
void GrigliaMovimenti::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Index and movement are copied because the members are cleared before the handlers run, and a
    // handler may start another edit.
    const QPersistentModelIndex indice = m_indiceInModifica;
    const Movimento movimento = m_movimento;
    m_movimento = Movimento::Nessuno;
    const bool annullata = hint == QAbstractItemDelegate::RevertModelCache;
    // Typing has already gone into the model, so cancelling means writing the original back; the
    // comparison below then finds no change.
    if (annullata && indice.isValid()) {
        m_dalEditor = true;
        model()->setData(indice, m_testoOriginale, Qt::EditRole);
        m_dalEditor = false;
    }
    // Qt's hint is not passed on, since the moves are made by Sposta with the grid's own rules on
    // hidden columns and on the ends of the table.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Cleared before the signals, so InModifica is already false for their handlers.
    m_indiceInModifica = QPersistentModelIndex();
    // The row was removed during the edit, so there is no cell left to report on.
    if (!indice.isValid())
        return;
    // Taken as plain numbers before the first signal, so the later ones still name the same cell
    // if a handler removes or moves the row.
    const int colonna = indice.column() + 1, riga = indice.row() + 1;
    const QString testo = indice.data(Qt::EditRole).toString();
    const bool modificata = testo != m_testoOriginale;
    if (modificata)
        emit CellChange(colonna, riga);
    // A date typed in another form than "dd-mm-yyyy" is the grid's entry error.
    static const QRegularExpression formaData(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d\\d\\d$"));
    // A cancelled edit and an empty cell are not checked. The test looks at the form only:
    // 15-03-2024 passes, 15-03-24 is reported, and the text stays in the cell either way.
    if (!annullata && TipoColonna(colonna) == TipoCella::Data && !testo.trimmed().isEmpty()
        && !formaData.match(testo.trimmed()).hasMatch())
        emit InputError(colonna, riga, 5);
    m_riapri = false;
    m_inChiusura = true;
    emit EditModeChange(colonna, riga, 0, modificata);
    m_inChiusura = false;
    // A reopened cell takes the place of the move. It is the active cell that opens, so a handler
    // may choose another one before it calls ModificaCellaAttiva.
    if (m_riapri) {
        m_riapri = false;
        m_riaprendo = true;
        QTableWidget::edit(currentIndex());
        m_riaprendo = false;
        return;
    }
    // Enter moves forward only while its action says so. The move starts from the active cell as
    // the handlers left it.
    if (movimento == Movimento::Avanti || (movimento == Movimento::Invio && m_azioneInvio == AzioneInvio::CellaSuccessiva))
        Sposta(true);
    else if (movimento == Movimento::Indietro)
        Sposta(false);
}

// Read-only and button columns can be stepped onto; hidden ones cannot, whether hidden by their
// kind or directly in the table.
bool GrigliaMovimenti::Navigabile(int colonna) const
{
    return !isColumnHidden(colonna - 1) && TipoColonna(colonna) != TipoCella::Nascosta;
}

// Steps one cell at a time, wrapping at the row ends, until it finds a visible column. With 8
// columns and the last hidden, going forward from column 7 of row 1 skips column 8 and lands on
// column 1 of row 2.
void GrigliaMovimenti::Sposta(bool avanti)
{
    int r = std::max(0, currentRow()), c = std::max(0, currentColumn());
    const int colonne = columnCount();
    for (;;) {
        c += avanti ? 1 : -1;
        if (c >= colonne) {
            c = 0;
            ++r;
        } else if (c < 0) {
            c = colonne - 1;
            --r;
        }
        if (r >= rowCount() || r < 0) {
            // Raised at both ends, avanti telling which one; the active cell does not change.
            emit PastLastCell(avanti);
            return;
        }
        if (Navigabile(c + 1))
            break;
    }
    setCurrentCell(r, c, QItemSelectionModel::ClearAndSelect);
}

// Handles the keys that reach the grid itself; those typed in an open editor go through the
// delegate's eventFilter. KeyDown comes first, before the grid acts on the key.
void GrigliaMovimenti::keyPressEvent(QKeyEvent *e)
{
    const int tasto = e->key();
    emit KeyDown(tasto, e->modifiers());
    // The keypad flag is left out, as it tells where a key sits and is not a key held down with
    // it.
    const bool solo = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (tasto) {
    // Deleting does nothing in the grid itself; a handler of KeyDown can act on it.
    case Qt::Key_Delete:
        return;
    case Qt::Key_Tab:
        Sposta(true);
        return;
    case Qt::Key_Backtab:
        Sposta(false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With the action Nessuna the key is still consumed here, so it does not travel on to the
        // window and press its default button.
        if (m_azioneInvio == AzioneInvio::CellaSuccessiva)
            Sposta(true);
        return;
    case Qt::Key_Space:
        if (solo && TipoColonna(currentColumn() + 1) == TipoCella::Pulsante) {
            emit ButtonClick(currentColumn() + 1, currentRow() + 1);
            return;
        }
        break;
    case Qt::Key_F4:
        ApriElenco();
        return;
    case Qt::Key_Down:
        if (e->modifiers() & Qt::AltModifier) {
            ApriElenco();
            return;
        }
        break;
    default:
        break;
    }
    if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
        const QString t = Sostituisci(e->text());
        if (t != e->text()) {
            // The base class starts the edit from the event it receives, so a replaced character
            // needs an event of its own carrying the new text.
            QKeyEvent sostituito(QEvent::KeyPress, tasto, e->modifiers(), t);
            QTableWidget::keyPressEvent(&sostituito);
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

void GrigliaMovimenti::keyReleaseEvent(QKeyEvent *e)
{
    QTableWidget::keyReleaseEvent(e);
    // Auto-repeat releases are dropped: a key held down gives repeated KeyDown signals but one
    // KeyUp.
    if (!e->isAutoRepeat())
        emit KeyUp(e->key(), e->modifiers());
}

// The pressed button is noted and repainted before the base class runs, because that may change
// the active cell and so call the handlers of CellExit.
void GrigliaMovimenti::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && TipoColonna(i.column() + 1) == TipoCella::Pulsante && e->button() == Qt::LeftButton) {
        m_pulsantePremuto = i;
        viewport()->update();
    }
    QTableWidget::mousePressEvent(e);
}

void GrigliaMovimenti::mouseReleaseEvent(QMouseEvent *e)
{
    QTableWidget::mouseReleaseEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    // Copied and cleared before the signal, so the button is drawn raised again even if the
    // handler of ButtonClick opens a window or removes the row.
    const QPersistentModelIndex premuto = m_pulsantePremuto;
    m_pulsantePremuto = QPersistentModelIndex();
    viewport()->update();
    if (e->button() != Qt::LeftButton || !i.isValid())
        return;
    if (TipoColonna(i.column() + 1) == TipoCella::Pulsante) {
        // A click needs press and release on the same button; dragging off it before letting go
        // cancels it. A button cell does not raise CellClick.
        if (premuto == i)
            emit ButtonClick(i.column() + 1, i.row() + 1);
        return;
    }
    // A click that a handler sent elsewhere meanwhile is no click on the cell.
    if (currentIndex() == i)
        emit CellClick(i.column() + 1, i.row() + 1);
}

void GrigliaMovimenti::currentChanged(const QModelIndex &attuale, const QModelIndex &precedente)
{
    QTableWidget::currentChanged(attuale, precedente);
    // When there was no active cell before, the invalid index gives -1 for both positions, so the
    // handler receives 0 and 0 as the cell left. The new cell is already the current one.
    if (attuale.isValid() && attuale != precedente)
        emit CellExit(precedente.column() + 1, precedente.row() + 1, attuale.column() + 1, attuale.row() + 1);
}

void GrigliaMovimenti::FuocoCambiato(QWidget *vecchio, QWidget *nuovo)
{
    // A null widget means that the application gained or lost the focus, and another window may be
    // a message or the calendar; neither counts as leaving the grid.
    if (m_validando || !vecchio || !nuovo || nuovo->window() != window())
        return;
    const bool daQui = vecchio == this || isAncestorOf(vecchio);
    const bool aQui = nuovo == this || isAncestorOf(nuovo);
    // Moves between the grid and its own editors stay inside and are not validated.
    if (!daQui || aQui)
        return;
    // Handlers may move the focus themselves, and the setFocus below does so too; the flag stops
    // those changes from starting a second validation.
    m_validando = true;
    bool annulla = false;
    emit Validate(annulla, nuovo);
    // The focus has already reached the other widget at this point, so refusing means taking it
    // back.
    if (annulla)
        setFocus(Qt::OtherFocusReason);
    m_validando = false;
}
