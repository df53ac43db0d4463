/*
 * Turns the text of a reference table into a TabellaCsv and back. LeggiCsv reads the file and
 * hands its text to AnalizzaCsv, which has dividiRecord split it and then checks the header and
 * the field counts; TestoCsv builds the text that ScriviCsv writes. A failure comes back as an
 * empty optional or false, with the reason put in errore when the caller passed one.
 */
#include "tables/CsvDatiRiferimento.h"
#include "platform/ErroriSistema.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace DatiRiferimento {

namespace {

void imposta(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
}

// Splits the records of the text, honouring quotes; each record is its fields.
// Comment lines are only recognised before the first record.
bool dividiRecord(const QString &testo, QStringList &commenti, QList<QStringList> &record,
                  QString *errore)
{
    // i is the next character to read; riga counts physical lines, including those inside quoted
    // fields, and is used only in error messages.
    int i = 0;
    const int n = testo.size();
    int riga = 1;
    bool primoRecord = true;
    while (i < n) {
        // Once a record has been read, a line starting with "#" is data, so a first field may
        // begin with that character.
        if (primoRecord && testo.at(i) == u'#') {
            int fine = testo.indexOf(u'\n', i);
            if (fine < 0)
                fine = n;
            QString linea = testo.mid(i + 1, fine - i - 1);
            if (linea.endsWith(u'\r'))
                linea.chop(1);
            commenti << linea;
            i = fine + 1;
            ++riga;
            continue;
        }
        QStringList campi;
        QString campo;
        bool fineRecord = false;
        const int rigaInizio = riga;
        // Runs until the record ends rather than until the text does, so that "a," at the very end
        // still gives two fields, the second one empty.
        while (!fineRecord) {
            // A quote opens a quoted field only as the field's first character; further on, in
            // ab"c, it is kept as plain text.
            if (i < n && testo.at(i) == u'"') {
                ++i;
                bool chiuso = false;
                while (i < n) {
                    const QChar c = testo.at(i);
                    if (c == u'"') {
                        // A doubled quote stands for one: "a""b" gives a"b, and the single quote
                        // after b closes the field.
                        if (i + 1 < n && testo.at(i + 1) == u'"') {
                            campo += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        chiuso = true;
                        break;
                    }
                    if (c == u'\n')
                        ++riga;
                    campo += c;
                    ++i;
                }
                if (!chiuso) {
                    // Reports the line where the record began, since an unclosed quote swallows
                    // the rest of the text and riga has by then run on to the end.
                    imposta(errore, QStringLiteral("riga %1: virgolette non chiuse").arg(rigaInizio));
                    return false;
                }
            }
            // Takes the whole of an unquoted field, or whatever follows a closing quote, up to the
            // separator.
            while (i < n && testo.at(i) != u',' && testo.at(i) != u'\n') {
                // A carriage return is dropped before a line feed or at the end of the text, so
                // CRLF files read like LF ones; anywhere else it stays in the field.
                if (testo.at(i) != u'\r' || (i + 1 < n && testo.at(i + 1) != u'\n'))
                    campo += testo.at(i);
                ++i;
            }
            campi << campo;
            campo.clear();
            if (i >= n || testo.at(i) == u'\n') {
                fineRecord = true;
                ++riga;
            }
            // Steps over the comma or line feed that ended the field.
            ++i;
        }
        primoRecord = false;
        // A trailing empty line is not a record.
        if (!(campi.size() == 1 && campi.first().isEmpty()))
            record << campi;
    }
    return true;
}

} // namespace

std::optional<TabellaCsv> AnalizzaCsv(const QString &testo, const QString &nomeDiRiserva,
                                      QString *errore)
{
    QStringList commenti;
    QList<QStringList> record;
    if (!dividiRecord(testo, commenti, record, errore))
        return std::nullopt;
    TabellaCsv tabella;
    tabella.nome = nomeDiRiserva;
    // "table=" has six characters, hence mid(6); if it appears more than once the last one wins.
    // The "mode=" line is dropped because TestoCsv writes its own.
    for (const QString &c : commenti) {
        if (c.startsWith(QLatin1String("table=")))
            tabella.nome = c.mid(6);
        else if (!c.startsWith(QLatin1String("mode=")))
            tabella.commenti << c;
    }
    if (record.isEmpty()) {
        imposta(errore, QStringLiteral("intestazione mancante"));
        return std::nullopt;
    }
    // The first record becomes the header and leaves the list, so the numbers in the message below
    // count data rows from 1: with three columns, a second row of two fields gives "record 2: 2
    // campi invece di 3".
    tabella.colonne = record.takeFirst();
    for (int r = 0; r < record.size(); ++r) {
        if (record.at(r).size() != tabella.colonne.size()) {
            imposta(errore, QStringLiteral("record %1: %2 campi invece di %3")
                                .arg(r + 1).arg(record.at(r).size()).arg(tabella.colonne.size()));
            return std::nullopt;
        }
    }
    tabella.righe = record;
    return tabella;
}

std::optional<TabellaCsv> LeggiCsv(const QString &percorso, QString *errore)
{
    QFile file(percorso);
    // Cleared first so that a value left by an earlier call is not reported as the cause of this
    // failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        imposta(errore, percorso + QStringLiteral(": ") + TestoErroreFile(file, errno));
        return std::nullopt;
    }
    const QString testo = QString::fromUtf8(file.readAll());
    QString motivo;
    // The fallback name loses only the last suffix: "a.b.csv" gives "a.b".
    auto tabella = AnalizzaCsv(testo, QFileInfo(percorso).completeBaseName(), &motivo);
    if (!tabella)
        imposta(errore, percorso + QStringLiteral(": ") + motivo);
    return tabella;
}

QString CampoCsv(const QString &valore)
{
    // A carriage return needs quotes too, as dividiRecord would drop an unquoted one at the end of
    // a line.
    if (!valore.contains(u',') && !valore.contains(u'"') && !valore.contains(u'\n')
        && !valore.contains(u'\r'))
        return valore;
    QString t = valore;
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + t + u'"';
}

QString TestoCsv(const TabellaCsv &tabella)
{
    QString testo;
    // The "#" lines must precede the header, the only place where the parser recognises them.
    // Since commenti holds no "table=" or "mode=" line after parsing, reading and writing again
    // does not duplicate them.
    for (const QString &c : tabella.commenti)
        testo += u'#' + c + u'\n';
    testo += QStringLiteral("#table=") + tabella.nome + u'\n';
    testo += QStringLiteral("#mode=replace\n");
    auto scriviRecord = [&testo](const QStringList &campi) {
        QStringList quotati;
        quotati.reserve(campi.size());
        for (const QString &c : campi)
            quotati << CampoCsv(c);
        testo += quotati.join(u',') + u'\n';
    };
    scriviRecord(tabella.colonne);
    for (const QStringList &r : tabella.righe)
        scriviRecord(r);
    return testo;
}

bool ScriviCsv(const QString &percorso, const TabellaCsv &tabella, QString *errore)
{
    QString causa;
    if (!ScriviFileIntero(percorso, TestoCsv(tabella).toUtf8(), &causa)) {
        imposta(errore, percorso + QStringLiteral(": ") + causa);
        return false;
    }
    return true;
}

} // namespace DatiRiferimento
