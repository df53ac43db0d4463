#pragma once
// The joiner of an archive copy cut into pieces over several media: the
// pieces of a folder, named by the medium's number after their last "."
// ("BkpNeriloVizar.mdb.2"), laid end to end in the order of that number.

#include <QString>

#include <QtGlobal>

// The largest archive file an old backup or the previous edition can hold
// (2 GiB, the Jet engine's own bound): a copy from outside is never read
// past it. The check of the copy then judges it by its own, lower, limit.
inline constexpr qint64 ByteMassimiCopiaArchivio = qint64(2) << 30;

// Joins exactly the pieces 1 to numeroPezzi found in cartella (no gap, no
// other file) into destinazione, streaming their bytes into a file beside it
// that takes its name only at the end. Returns the pieces joined, 0 when it
// refused or failed; *errore then holds the reason and destinazione is as it
// was. An existing destinazione is replaced only when sovrascrivi is true.
int UnisciFile(const QString &destinazione, const QString &cartella, bool sovrascrivi, int numeroPezzi, QString *errore = nullptr);
