#pragma once
// Test helper: the standard output of a program of the system (pdfinfo,
// pdftotext, unrtf), or an empty text when it is missing, fails or takes
// longer than 30 seconds.
#include <QString>
#include <QStringList>

QString UscitaProgramma(const QString &programma, const QStringList &argomenti);

// Converts a document with LibreOffice headless ("pdf", "csv", "txt:Text")
// into the folder, each call with a profile of its own, so that conversions
// running at once never share LibreOffice's profile (a second instance on a
// shared profile exits without converting). Returns the converted file's
// path, empty when the conversion failed; errore gets LibreOffice's words,
// and crash whether LibreOffice itself ended on a signal (its own fault, not
// the document's: the caller skips rather than fails).
// Empty also when LibreOffice is not installed: check with LibreOfficePresente(),
// for the module the conversion needs (Debian ships Writer and Calc as packages
// of their own; without Calc a workbook "could not be loaded").
enum class ModuloLibreOffice { Writer, Calc };
bool LibreOfficePresente(ModuloLibreOffice modulo = ModuloLibreOffice::Writer);
QString ConvertiConLibreOffice(const QString &file, const QString &formato, const QString &cartella,
                               QString *errore = nullptr, bool *crash = nullptr);
// The reason a test skips after a conversion that LibreOffice did not finish.
QByteArray MotivoCrashLibreOffice(const QString &errore);
