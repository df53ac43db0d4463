#pragma once
// Helpers over the standard controls: prefix search in lists, the chosen
// option of a button group, select-all on focus, the wait pointer and the
// cells of the expense and advance grids.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QWidget;

// Index (from 0) of the first item whose first len(testo) characters equal the
// text, -1 when none; upper case on both sides unless esatto. An empty text
// matches the first item of a non-empty list.
int CercaInElenco(const QComboBox *elenco, const QString &testo, bool esatto);
int CercaInElenco(const QListWidget *elenco, const QString &testo, bool esatto);
int CercaInElenco(const QStringList &voci, const QString &testo, bool esatto);

// Index of the first checked button scanning upwards from 0; the number of
// buttons (upper bound + 1) when none is checked. For a group the ids are
// the indexes, 0 to the highest id without gaps.
int IndiceOpzioneScelta(const QList<QAbstractButton *> &opzioni);
int IndiceOpzioneScelta(const QButtonGroup *gruppo);

// Selects all the text of a line edit, spin box, text edit or editable combo.
void SelezionaTesto(QWidget *controllo);
// The field selects its whole text whenever it gets the focus: by Tab, from
// code and by a click (once the click is over, unless it dragged a selection
// of its own), so that what is typed replaces what it shows. Coming back to
// the window keeps the selection it had.
void SelezionaTestoAlFuoco(QLineEdit *campo);

// The hourglass pointer for long work, and back to the normal pointer
// (every hourglass set is removed).
void PuntatoreClessidra();
void PuntatoreNormale();
// The hourglass for the life of the guard, restored on every path.
class PuntatoreAttesa
{
public:
    PuntatoreAttesa();
    ~PuntatoreAttesa();
    PuntatoreAttesa(const PuntatoreAttesa &) = delete;
    PuntatoreAttesa &operator=(const PuntatoreAttesa &) = delete;

private:
    bool m_attivo = false;
};

// Column widths that follow the grid: the rule receives the grid's whole
// width in twips and answers the width in twips of each column from the
// first; it runs at once and at every resize of the grid (its first show and
// the window's maximising included). A width the rule gives below 20 pixels
// (a grid narrower than its fixed columns) is 20 pixels.
using RegolaLarghezzeColonne = std::function<std::vector<double>(double larghezzaTwips)>;
void LarghezzeColonneSeguonoGriglia(QAbstractItemView *griglia, RegolaLarghezzeColonne regola);

// Grid cells, rows and columns numbered from 1 as the grids of the
// calculation window count them. Reading gives the cell's shown text (empty
// for a cell never written; row 0 is the header row and gives the column's
// title); writing stores the value and returns true.
QString CellaGriglia(const QTableWidget *griglia, int riga, int colonna);
bool CellaGriglia(QTableWidget *griglia, int riga, int colonna, const QVariant &valore);
// Columns 1 to 5 all empty (1, 2, 3 and 5 for the grid named "grdAcconti").
bool RigaGrigliaVuota(const QTableWidget *griglia, int riga);
// The same from column 2 on.
bool RigaGrigliaVuotaDaColonna2(const QTableWidget *griglia, int riga);
