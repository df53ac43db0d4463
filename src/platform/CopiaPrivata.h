#pragma once
// A file from outside read once, through one descriptor, into a file of this
// user's in a folder of its own (mode 0700) that no other program of another
// user can reach: what is checked and what is then opened are the same bytes,
// whatever happens to the original meanwhile. Removed with the object.
// A file that a connection of this process holds is never read here: its
// descriptor, once closed, would drop that connection's locks.

#include <QString>

#include <sys/types.h>

#include <cstdint>

class CopiaPrivata
{
public:
    // The private folders' names: "<prefix><pid>-XXXXXX", so that one left
    // by a program killed meanwhile is known and removed at a later start
    // (RimuoviCartelleTemporaneeOrfane).
    static const QString Prefisso;

    enum class Esito {
        Fatta,
        Mancante,        // no such file, or not readable
        NonRegolare,     // a device, a pipe, a folder, a socket
        TroppoGrande,    // more bytes than allowed, counted while read
        Bloccato,        // the engine's write lock held for longer than the wait
        ConnessoQui,     // a connection of this process holds the file (FileConnessoQui): not read
        NonScrivibile    // the private copy could not be written
    };

    struct Opzioni
    {
        std::int64_t byteMassimi = 0;
        // Read under the engine's shared lock (SQLite's own byte-range locks,
        // as a reader of it takes them), so that no commit lands half-way; a
        // journal that only a program killed mid-write left (no write lock
        // held) is copied beside it, for the engine to roll back in the copy.
        // Only where this program has no connection to the file: closing the
        // descriptor drops every lock of this process on it.
        bool bloccoArchivio = false;
        int attesaBloccoMs = 0;
        // Where the private folder is made; the temporary folder by default.
        QString cartella;
    };

    CopiaPrivata(const QString &origine, const Opzioni &o);
    ~CopiaPrivata();
    CopiaPrivata(const CopiaPrivata &) = delete;
    CopiaPrivata &operator=(const CopiaPrivata &) = delete;

    Esito esito() const { return m_esito; }
    // The size read (the original's, for TroppoGrande at least the limit).
    std::int64_t byte() const { return m_byte; }
    // The system's words of a failure, for the log.
    QString errore() const { return m_errore; }
    // errno of a failed opening (Mancante).
    int codiceErrore() const { return m_codice; }
    // The copy; empty unless esito() is Fatta.
    QString percorso() const { return m_esito == Esito::Fatta ? m_copia : QString(); }
    QString origine() const { return m_origine; }

private:
    QString m_origine;
    QString m_cartella;
    QString m_copia;
    Esito m_esito = Esito::NonScrivibile;
    std::int64_t m_byte = 0;
    QString m_errore;
    int m_codice = 0;
};
