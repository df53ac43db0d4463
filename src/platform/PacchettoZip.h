#pragma once
// The zip container of the Word-format documents and templates: read every
// part into memory, write a set of parts into a new file in one step.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// Entry name (as stored in the zip, e.g. "word/document.xml") -> content.
using PartiPacchetto = QMap<QString, QByteArray>;

// What a package read from outside may hold, checked while it is read: far
// above any template (a few hundred kilobytes, a few megabytes with its
// pictures), far below what would take the memory or the minutes of the
// machine (a small file inflating to gigabytes). The writer holds what it
// writes to the same limits, so that a document of ours is read back.
struct LimitiPacchetto
{
    static constexpr qint64 File = qint64(128) << 20;    // the zip file itself
    static constexpr qint64 Indice = qint64(4) << 20;    // its central directory (the entries' names and fields)
    static constexpr qint64 Parte = qint64(16) << 20;    // inflated size of one part
    static constexpr qint64 Totale = qint64(64) << 20;   // of all the parts together
    static constexpr qint64 Voci = 4096;                 // entries of the zip
    // Inflated size over stored size, for a part past the threshold (small
    // parts of repeated text pack far tighter than large ones can).
    static constexpr qint64 Rapporto = 100;
    static constexpr qint64 SogliaRapporto = qint64(1) << 20;
};

// Reads every file of the zip; nothing when the file is missing or is not a
// zip, or is refused (then *nonValido is set): beyond LimitiPacchetto, which
// is refused before it is read whole, or with an entry name no package may
// have (absolute, with a "." or ".." element, a backslash, an empty element,
// or the name of another entry, letter case aside). The cause goes to *errore.
std::optional<PartiPacchetto> LeggiPacchetto(const QString &percorso, QString *errore = nullptr,
                                             bool *nonValido = nullptr);

// Writes the parts into a temporary file beside `percorso`, then renames it
// over `percorso`: a reader never sees half a file. "[Content_Types].xml" is
// stored first, as packages conventionally have it. Parts that LeggiPacchetto
// would refuse (too large, too many) are not written: the cause goes to
// *errore; a large part that packs tighter than it accepts is stored as it is.
bool ScriviPacchetto(const PartiPacchetto &parti, const QString &percorso, QString *errore = nullptr);

// As ScriviPacchetto, but never replaces an existing file: the package goes to
// `percorsoBase` or, when that exists, to "<name> (2).<ext>", "(3)"... and the
// name chosen is returned (empty on failure).
QString ScriviPacchettoNuovo(const PartiPacchetto &parti, const QString &percorsoBase, QString *errore = nullptr);

// The files under a folder (a Qt resource folder too) as parts, named by their
// path relative to it; the name "Content_Types.xml" at the top stands for
// "[Content_Types].xml", which resource files cannot be called.
PartiPacchetto PartiDaCartella(const QString &cartella);
