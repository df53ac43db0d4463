#pragma once
// The text form of the reference tables: UTF-8, comma separated, RFC 4180
// quoting, LF line ends, optional "#" comment lines before the header. A
// "#table=<name>" comment names the table when its name cannot be a file name.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace DatiRiferimento {

struct TabellaCsv
{
    QString nome;               // the table's exact name ("#table=", or the file name)
    QStringList commenti;       // comment lines without the leading "#", "table=" and "mode=" excluded
    QStringList colonne;        // header
    QList<QStringList> righe;   // data rows, one field per column; an empty field is Null

    int colonna(const QString &nomeColonna) const { return colonne.indexOf(nomeColonna); }
};

// Reads a table file. Fails (empty optional, reason in errore) on unreadable
// files, unclosed quotes, a missing header or a row whose field count differs
// from the header's.
std::optional<TabellaCsv> LeggiCsv(const QString &percorso, QString *errore = nullptr);

// Parses the text of a table file; nomeDiRiserva names it when no "#table=" line does.
std::optional<TabellaCsv> AnalizzaCsv(const QString &testo, const QString &nomeDiRiserva,
                                      QString *errore = nullptr);

// The file text: comments, "#table=", "#mode=replace", header and rows.
QString TestoCsv(const TabellaCsv &tabella);

// Writes the file text; false with the reason in errore when it cannot.
bool ScriviCsv(const QString &percorso, const TabellaCsv &tabella, QString *errore = nullptr);

// One field as written: quoted when it holds a comma, a quote or a line break.
QString CampoCsv(const QString &valore);

} // namespace DatiRiferimento
