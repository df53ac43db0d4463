#pragma once
// The files of the settings folder, read and written so that nothing put
// there by hand or by another program can hold up the program, be written
// through, or be lost by a write that came short: only a regular file of a
// bounded size is read (never through a link, never waiting on a FIFO or a
// device), and a new content takes a file's name only once it has been read
// back whole from its own copy.

#include <QByteArray>
#include <QString>

struct LetturaFile
{
    bool esiste = false; // false with an empty causa: there is no file by that name
    QByteArray dati;
    QString causa;       // why the file was refused, in the user's words; empty when read
};

// Reads the whole file, at most massimo bytes; a link, a FIFO, a device, a
// folder or a larger file are refused with the cause.
LetturaFile LeggiFileRegolare(const QString &percorso, qint64 massimo);

enum class Sostituzione {
    Sempre,     // the new content replaces the file there
    SoloSeManca // the name is taken only when no file has it (the first writer's content stays)
};

// Writes dati as the file percorso, mode 0600: a new copy beside it (its name
// percorso + "." + six letters or digits), every byte written and synced,
// its size and content read back from that copy and compared, and only then
// given the final name, the folder synced after. A name held by anything but
// a regular file (a link, a FIFO, a device) is refused. On any failure the
// old file stays as it was and false is returned with the cause; with
// SoloSeManca, *occupato tells that another file had the name.
bool ScriviFileVerificato(const QString &percorso, const QByteArray &dati, QString *causa,
                          Sostituzione modo = Sostituzione::Sempre, bool *occupato = nullptr);

// Why the name holds something other than a regular file ("è un
// collegamento simbolico", ...), or empty (a regular file or nothing).
QString MotivoNonFileRegolare(const QString &percorso);
