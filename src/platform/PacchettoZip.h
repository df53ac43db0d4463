#pragma once
// The zip container of the Word-format documents and templates: read every
// part into memory, write a set of parts into a new file in one step.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// Entry name (as stored in the zip, e.g. "word/document.xml") -> content.
using PartiPacchetto = QMap<QString, QByteArray>;

// Reads every file of the zip; nothing when the file is missing or is not a
// zip. The cause goes to *errore when given.
std::optional<PartiPacchetto> LeggiPacchetto(const QString &percorso, QString *errore = nullptr);

// Writes the parts into a temporary file beside `percorso`, then renames it
// over `percorso`: a reader never sees half a file. "[Content_Types].xml" is
// stored first, as packages conventionally have it.
bool ScriviPacchetto(const PartiPacchetto &parti, const QString &percorso, QString *errore = nullptr);

// As ScriviPacchetto, but never replaces an existing file: the package goes to
// `percorsoBase` or, when that exists, to "<name> (2).<ext>", "(3)"... and the
// name chosen is returned (empty on failure).
QString ScriviPacchettoNuovo(const PartiPacchetto &parti, const QString &percorsoBase, QString *errore = nullptr);

// The files under a folder (a Qt resource folder too) as parts, named by their
// path relative to it; the name "Content_Types.xml" at the top stands for
// "[Content_Types].xml", which resource files cannot be called.
PartiPacchetto PartiDaCartella(const QString &cartella);
