#pragma once
// Test helpers of the calculation window: a new case opened in the real
// window, and the grids typed into as the user types (the first key opens
// the cell's editor, the rest goes to the editor, a last key ends it).

#include "calc/CalcoloVizar.h"
#include "support/ArchivioCalcolo.h"

#include <memory>

class CampoData;
class QLineEdit;
class QWidget;

// The setting of the window's tests: a copy of the shipped archive, today
// fixed at 01-02-2024, the euro sign "€", no hooks; undone when it goes.
class ProvaFinestraCalcolo
{
public:
    ProvaFinestraCalcolo();
    ~ProvaFinestraCalcolo();
    Database &db() { return m_archivio.db(); }

private:
    ArchivioCalcolo m_archivio;
};

// The window shown and made the active one, as leaving a field needs for its
// check to run; false when it did not become active.
bool MostraAttiva(QWidget *finestra);
// A new case (number, year) in PraticaCorrente, opened in a shown window.
std::unique_ptr<CalcoloVizar> ApriNuovaPratica(int tipo = 0, bool morte = false, const QString &numero = QStringLiteral("7"),
                                               const QString &anno = QStringLiteral("2010"));
// The same with its accident and liquidation dates typed.
std::unique_ptr<CalcoloVizar> ApriNuovaPraticaConDate(const QString &sinistro, const QString &liquidazione, int tipo = 0,
                                                      bool morte = false);
// The case PraticaCorrente names (saved), opened in a shown window.
std::unique_ptr<CalcoloVizar> RiapriPratica(int tipo = 0, bool morte = false);
// Replaces a field's text as the user types it (focus, select, Backspace, keys).
void Digita(QLineEdit *campo, const QString &testo);
// Types a date ("12-05-2015") into a masked date field, digit by digit from its start.
void DigitaData(CampoData *campo, const QString &data);
// A field's text, or a label's; "#assente" when the window has neither.
QString TestoCampo(CalcoloVizar &w, const QString &nome);
// The value a field holds (its text shows it rounded); a label read as a number.
Money ImportoCampo(CalcoloVizar &w, const QString &nome);
// Clicks the page's tab button.
void MostraPagina(CalcoloVizar &w, const QString &didascalia);
// The editor open in the grid, or nullptr.
QWidget *EditorAperto(GrigliaMovimenti *g);
// Types into the cell and ends with the key (none: the editor stays open).
void ScriviCella(GrigliaMovimenti *g, int riga, int colonna, const QString &testo, int fine = Qt::Key_Tab);
// Types one row from column 1 on, each cell ended with Tab; an empty text
// only moves on (the cell keeps what it holds).
void ScriviRiga(GrigliaMovimenti *g, int riga, const QStringList &celle);
