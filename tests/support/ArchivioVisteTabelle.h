#pragma once
// Fixture of the reference-table windows: a full-schema archive opened as
// dbArchivio, holding a court table with its death rows, a court that uses
// another's table, a national indicative table, a micro-permanent table, a
// filled macro-permanent test table, a survival table and social pension
// periods; and the main window's table lists read from it.

#include "app/MDIMain.h"
#include "support/ArchivioDiProva.h"

#include <functional>

class ArchivioVisteTabelle
{
public:
    ArchivioVisteTabelle();
    Database &db() { return m_archivio.db(); }
    QString cartella() const { return m_archivio.cartella(); }
    ArchivioDiProva &archivio() { return m_archivio; }

    // A point table "DB_<chiave>" with rows 1..righe, value(points, age).
    void tabellaPunti(const QString &chiave, int righe, const std::function<double(int, int)> &valore);

private:
    ArchivioDiProva m_archivio;
};

// The table lists of the main window as the start-up reads them.
DatiMenuTabelle DatiMenuDaArchivio(Database &db);
