#pragma once
// The system's error codes (errno) in the user's words, in Italian whatever
// the system's language: the cause a message names, never the C library's
// or Qt's English text.

#include <QString>

class QFileDevice;

// The cause of a failed system call, as a phrase that follows a colon
// ("spazio esaurito sul disco"); a code without words of its own is named
// by its number.
QString TestoErroreSistema(int codice);

// The cause of a failed operation on a file: the system's code left by it
// when there is one (the caller clears errno before the operation), else
// the kind of failure Qt records.
QString TestoErroreFile(const QFileDevice &file, int codice);

// Writes dati whole as the file percorso: a new file, renamed over the old
// one only once every byte is written (the old one stays whole on any
// failure). Qt's QSaveFile alone takes a write cut short (a file-size limit,
// a nearly full disk) for a whole one and renames the cut file into place.
// A link of that name is replaced, never written through; a pipe or a
// device of that name is refused ("... non è un file: è una pipe (FIFO).").
// False with the cause in errore (TestoErroreFile) when it is not written.
bool ScriviFileIntero(const QString &percorso, const QByteArray &dati, QString *errore);
