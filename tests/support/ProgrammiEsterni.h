#pragma once
// Test helper: the standard output of a program of the system (pdfinfo,
// pdftotext, unrtf), or an empty text when it is missing, fails or takes
// longer than 30 seconds.
#include <QString>
#include <QStringList>

QString UscitaProgramma(const QString &programma, const QStringList &argomenti);
