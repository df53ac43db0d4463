#pragma once
// The export of the case tables and the register of copies as a tagged XML
// file named by a customer code, for the publisher's support. The file is
// only written: no program is started to send it.

#include <QString>
#include <QVariant>

class Database;

// Writes "nerilovizarvb-" + codice + ".xml" into cartella (replacing a file
// of that name) and returns its path. UTF-8, declared; names and values
// escaped as XML requires, line breaks and tabs as character references.
// Throws when a table cannot be read or the file cannot be written.
QString EsportaDatabaseXML(Database &db, const QString &codice, const QString &cartella);

// A value as the export writes it, by the Italian conventions: numbers with
// the decimal comma and no grouping, dates day first with the time when it
// is not midnight, yes/no as "Vero" and "Falso", nothing for Null.
QString TestoValoreXML(const QVariant &valore);
