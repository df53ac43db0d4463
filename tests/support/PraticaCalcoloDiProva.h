#pragma once
// Test helper of the calculation window's tests: a new case of each kind
// and the inputs of every page filled as a user would, so that a saved and
// reloaded case, the layout and the amounts can be checked on real values.

#include <QString>
#include <QStringList>

class CalcoloVizar;
class QTableWidget;

class Database;

// The court table "a punti" the tests add to the archive.
extern const QString strTribunalePunti;
// Adds it to the list of court tables, shown, with its death-by-points method.
void AggiungiTribunalePunti(Database &db);

// Resets PraticaCorrente to case 12 of 2020 (death case when morte).
void nuovaPratica(bool morte);
// Writes the cells of grid row r (1-based), columns 1 onwards.
void riga(QTableWidget *g, int r, const QStringList &celle);
// Fills every page: injury inputs, the death page when the window is a
// death case, the points method when punti; kind 0 also gets a court table
// and points.
void compila(CalcoloVizar &w, int tipo, bool punti);
