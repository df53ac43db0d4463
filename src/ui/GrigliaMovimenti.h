#pragma once
// The spreadsheet grid of the expense and advance pages: one row per
// movement, each column of a kind (date, choice list, amount with its own
// currency symbol, decimals and range per cell, free text, a "Canc" button,
// read-only text, a hidden key). It is worked from the keyboard as a
// spreadsheet is: typing into a cell starts its editing, Tab and Enter move to
// the next cell (Enter only while its action says so), moving past the last
// cell or before the first is reported. The grid itself decides nothing about
// the rows: it reports what the user does through the signals below, named
// after the events of the original grid, and the page's handlers react.
// Rows and columns are counted from 1, row 0 being the header row.

#include "core/Money.h"

#include <QAbstractItemDelegate>
#include <QHash>
#include <QPersistentModelIndex>
#include <QTableWidget>

class QLineEdit;

class GrigliaMovimenti : public QTableWidget
{
    Q_OBJECT
public:
    enum class TipoCella { Testo, Data, Elenco, Importo, Pulsante, SolaLettura, Nascosta };
    enum class AzioneInvio { CellaSuccessiva, Nessuna };
    // Item roles of an amount cell.
    static constexpr int RuoloSimbolo = Qt::UserRole + 1;
    static constexpr int RuoloDecimali = Qt::UserRole + 2;
    static constexpr int RuoloMinimo = Qt::UserRole + 3;   // Money
    static constexpr int RuoloMassimo = Qt::UserRole + 4;  // Money

    explicit GrigliaMovimenti(int colonne, QWidget *parent = nullptr);

    void ImpostaColonna(int colonna, TipoCella tipo, const QString &titolo);
    TipoCella TipoColonna(int colonna) const;
    void ImpostaVoci(int colonna, const QStringList &voci);
    QStringList Voci(int colonna) const { return m_voci.value(colonna); }
    // Caption of the button cells.
    void ImpostaTestoPulsante(const QString &testo) { m_testoPulsante = testo; }

    // The format of one amount cell: symbol, decimals and range. A cell never
    // given one has the initial format: no symbol, two decimals, 0 to
    // 999.999.999,99.
    void ImpostaFormatoImporto(int riga, int colonna, const QString &simbolo, int decimali, Money minimo, Money massimo);
    struct FormatoImporto
    {
        QString strSimbolo;
        int intDecimali = 2;
        Money curMinimo;
        Money curMassimo;
    };
    FormatoImporto Formato(int riga, int colonna) const;

    void ImpostaAzioneInvio(AzioneInvio azione) { m_azioneInvio = azione; }
    AzioneInvio Invio() const { return m_azioneInvio; }

    int RigaAttiva() const { return currentRow() + 1; }
    int ColonnaAttiva() const { return currentColumn() + 1; }
    void ImpostaCellaAttiva(int riga, int colonna);
    // Puts the active cell into editing. Called while the grid reports the end
    // of an editing (EditModeChange, mode 0) it reopens that cell, and the
    // move the user asked for is not made.
    void ModificaCellaAttiva();
    // Opens the list of the active choice cell (the keystroke Alt+Down).
    void ApriElenco();
    // Selects the cells of one row from the row header (column 0) to a column.
    void SelezionaBlocco(int riga, int finoAColonna);
    void AnnullaSelezione();
    // Commits an open editor, so that the cells read what the user typed.
    void ConfermaModifica();
    bool InModifica() const { return m_indiceInModifica.isValid(); }
    // Whether the widget is the open editor of a cell of a grid: its keys
    // are the editor's (Esc cancels that edit only), not the window's.
    static bool EditorDiCella(const QWidget *w);

    using QTableWidget::edit;
    // Appends an empty row and returns its number.
    int AggiungiRiga();

signals:
    // Each as the original grid raised it; rows and columns from 1.
    void PastLastCell(bool avanti);
    void ButtonClick(int colonna, int riga);
    void CellChange(int colonna, int riga);
    void CellClick(int colonna, int riga);
    void ListSelect(int colonna, int riga);
    void EditTextChange(int colonna, int riga);
    void InputError(int colonna, int riga, int tipo);
    void EditModeChange(int colonna, int riga, int modo, bool modificata);
    void KeyDown(int tasto, Qt::KeyboardModifiers modificatori);
    // A typed character; the handler may replace it.
    void KeyPress(QString &carattere);
    void KeyUp(int tasto, Qt::KeyboardModifiers modificatori);
    void CellExit(int colonna, int riga, int nuovaColonna, int nuovaRiga);
    // The focus is about to go to `verso`, a widget of the same window; a
    // handler that sets annulla keeps it in the grid.
    void Validate(bool &annulla, QWidget *verso);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool edit(const QModelIndex &indice, EditTrigger trigger, QEvent *evento) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &attuale, const QModelIndex &precedente) override;

private:
    friend class DelegatoGriglia;
    enum class Movimento { Nessuno, Avanti, Indietro, Invio };

    // The delegate's side of an editing.
    void InizioModifica(const QModelIndex &indice);
    void TestoInModifica(const QModelIndex &indice, const QString &testo);
    void FineConTasto(Movimento movimento) { m_movimento = movimento; }
    QString Sostituisci(const QString &testo);

    bool Navigabile(int colonna) const;
    void Sposta(bool avanti);
    void FuocoCambiato(QWidget *vecchio, QWidget *nuovo);

    QHash<int, TipoCella> m_tipi;
    QHash<int, QStringList> m_voci;
    QString m_testoPulsante = QStringLiteral("Canc");
    AzioneInvio m_azioneInvio = AzioneInvio::CellaSuccessiva;
    QPersistentModelIndex m_indiceInModifica;
    QString m_testoOriginale;
    bool m_dalEditor = false;       // the cell is being written by its own editor
    bool m_riapri = false;          // a handler reopened the cell
    bool m_inChiusura = false;      // the end of an editing is being reported
    bool m_riaprendo = false;
    bool m_validando = false;
    Movimento m_movimento = Movimento::Nessuno;
    QPersistentModelIndex m_pulsantePremuto;
};
