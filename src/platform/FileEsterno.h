#pragma once
// Files that come from outside (a medium, the previous edition's folder, a
// data folder that others share): opened without blocking and without
// following a link out of their folder, judged a regular file of bounded
// size before a byte is read, then read through that same descriptor. A
// pipe, a device or a folder in the place of a file is never opened for
// reading, so that nothing waits on it or reads it without end.

#include "core/Errori.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <limits>

// Why a file from outside was refused; the text names the file and says
// what it is ("non è un file: è una pipe (FIFO)", "è troppo grande ...").
class ErroreFileEsterno : public ErroreProgramma
{
public:
    enum class Motivo { Mancante, NonFile, CollegamentoEsterno, TroppoGrande, Illeggibile };
    ErroreFileEsterno(Motivo motivo, const QString &descrizione, int codiceSistema = 0, unsigned tipo = 0, qint64 dimensione = 0)
        : ErroreProgramma(75, descrizione), m_motivo(motivo), m_codiceSistema(codiceSistema), m_tipo(tipo), m_dimensione(dimensione)
    {
    }
    Motivo motivo() const { return m_motivo; }
    // What was found, for a reader that words it its own way: the system's
    // error (Mancante, Illeggibile), the entry's st_mode (NonFile,
    // CollegamentoEsterno), the size found (TroppoGrande); 0 when not known.
    int codiceSistema() const { return m_codiceSistema; }
    unsigned tipo() const { return m_tipo; }
    qint64 dimensione() const { return m_dimensione; }

private:
    Motivo m_motivo;
    int m_codiceSistema;
    unsigned m_tipo;
    qint64 m_dimensione;
};

// A file from outside, open for reading. A symbolic link is followed only
// to a name of the same folder (as a medium's own links may be); one that
// leads elsewhere is refused. The descriptor is closed with the object.
class FileEsterno
{
public:
    static constexpr qint64 SenzaLimite = std::numeric_limits<qint64>::max();
    enum class Collegamenti {
        NellaCartella, // followed to a name of the same folder
        Nessuno        // every link refused (CollegamentoEsterno)
    };

    // Opens percorso; throws ErroreFileEsterno when it is missing, not a
    // regular file, a link it may not follow, larger than byteMassimi or
    // unreadable.
    FileEsterno(const QString &percorso, qint64 byteMassimi, Collegamenti collegamenti = Collegamenti::NellaCartella);
    ~FileEsterno();
    FileEsterno(const FileEsterno &) = delete;
    FileEsterno &operator=(const FileEsterno &) = delete;

    int descrittore() const { return m_fd; }
    qint64 dimensione() const { return m_dimensione; }
    const QString &percorso() const { return m_percorso; }

    // The whole file, read through the descriptor; a file that grew past
    // its limit meanwhile is refused as too large.
    QByteArray LeggiTutto();
    // Up to n bytes from the current position.
    QByteArray Leggi(qint64 n);

private:
    QString m_percorso;
    qint64 m_byteMassimi;
    qint64 m_dimensione = 0;
    int m_fd = -1;
};

// The whole of a file from outside (FileEsterno), at most byteMassimi bytes.
QByteArray LeggiFileEsterno(const QString &percorso, qint64 byteMassimi);

// What the entry is, when it is no regular file: "una pipe (FIFO)", "un
// dispositivo", "una cartella", "un socket"; empty for a regular file or
// a missing one. Links are not followed.
QString NaturaNonFile(const QString &percorso);

// A file from outside copied to `a`: written beside it into a new file of
// the given modes, read back whole, then given the name, so that `a` is
// never written through a link nor left half-written; a previous `a` stays
// whole on any failure. Throws ErroreFileEsterno for the source,
// ErroreProgramma for the destination.
void CopiaFileEsterno(const QString &da, const QString &a, qint64 byteMassimi, QFileDevice::Permissions permessi);

// The files of a folder (hidden ones and subfolders left out) copied into
// another, as CopiaFileEsterno does each one; an entry that is not a
// regular file, a link out of the folder or a file above the limit is left
// out and named in the result ("nome: non è un file: ..."), and so is one
// that cannot be read.
QStringList CopiaCartellaEsterna(const QString &da, const QString &a, qint64 byteMassimiFile, QFileDevice::Permissions permessi);
