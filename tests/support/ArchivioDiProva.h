#pragma once
// A fresh encrypted archive in a temporary folder for the tests of every
// area: the full schema (or the layout before the upgrade), the reference
// rows, and optional CSV fixtures in the data-file format.

#include "platform/Database.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ArchivioDiProva
{
public:
    struct Opzioni
    {
        QStringList cartelleCsv;        // data folders loaded into the archive
        bool layoutPrecedente = false;  // without what the upgrade adds (no seed rows either)
        bool comeDbArchivio = false;    // also opened as dbArchivio (closed again at the end)
    };

    ArchivioDiProva();
    explicit ArchivioDiProva(Opzioni opzioni);
    ~ArchivioDiProva();

    static QString chiave();
    // Re-encrypts the file at percorso, now under chiaveAttuale, with the key
    // derived from the text of chiave, as versions before raw keys wrote
    // even a key of 64 hexadecimal digits.
    static void CifraConChiaveDerivata(const QString &percorso, const QString &chiaveAttuale, const QString &chiave);
    Database &db() { return *m_db; }
    QString cartella() const { return m_dir.path(); }   // the data folder
    QString percorso() const;                            // the archive file
    // Closes the test's own connection (for tests that reopen the file).
    void chiudi() { m_db.reset(); }
    void riapri();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    bool m_globale = false;
};
