/*
 * Fills an archive's tables from CSV files and builds a whole new archive around that load.
 * CreaArchivioNuovo makes the schema and passes its folders to CaricaFileDati, which gives
 * CaricaFileCsv one file at a time and a shared list of the tables loaded so far, so that a second
 * file for a table is refused. CaricaFileCsv splits the text with leggiRecord, checks table and
 * header against the schema, then inserts the values converti has typed. Bad data ends in errore,
 * whose exception stops the load; CaricaFileCsv opens no transaction, so undoing its DELETE is up
 * to the caller.
 */
#include "db/CaricatoreDati.h"

#include "db/AggiornamentoArchivio.h"
#include "db/SchemaArchivio.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

struct Record
{
    // Kept for messages: a quoted field may span lines, so a record's number in the list does not
    // give its line.
    int riga = 0; // line of the file where the record starts
    QStringList campi;
};

[[noreturn]] void errore(const QString &file, int riga, const QString &testo)
{
    throw DatabaseError(QStringLiteral("%1:%2: %3").arg(file).arg(riga).arg(testo));
}

// RFC 4180 records of the text from offset; comment lines are handled by
// the caller before the header.
std::vector<Record> leggiRecord(const QString &file, const QString &testo, int inizio, int rigaIniziale)
{
    std::vector<Record> record;
    Record corrente;
    QString campo;
    // vuoto stays true until the line holds a quote, a comma or a character, so blank lines yield
    // no record. campoIniziato tells a quote that opens a field from one in its middle.
    bool traVirgolette = false, campoIniziato = false, vuoto = true;
    int riga = rigaIniziale;
    corrente.riga = riga;
    const int n = testo.size();
    for (int i = inizio; i < n; ++i) {
        const QChar c = testo[i];
        if (traVirgolette) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes is one quote of the text: "a""b" gives a"b.
                if (i + 1 < n && testo[i + 1] == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    traVirgolette = false;
                }
            } else {
                // The break belongs to the field, but riga still advances so that later records
                // report their true line.
                if (c == QLatin1Char('\n'))
                    ++riga;
                campo += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (campoIniziato)
                errore(file, riga, QStringLiteral("virgolette dentro un campo non racchiuso tra virgolette"));
            traVirgolette = true;
            campoIniziato = true;
            vuoto = false;
        } else if (c == QLatin1Char(',')) {
            corrente.campi << campo;
            campo.clear();
            campoIniziato = false;
            // A line with just a comma is thus a record of two empty fields, not a blank line.
            vuoto = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one line end; a lone CR or a lone LF ends the record too.
            if (c == QLatin1Char('\r') && i + 1 < n && testo[i + 1] == QLatin1Char('\n'))
                ++i;
            if (!vuoto) {
                corrente.campi << campo;
                record.push_back(corrente);
            }
            corrente = Record();
            campo.clear();
            campoIniziato = false;
            vuoto = true;
            ++riga;
            corrente.riga = riga;
        } else {
            campo += c;
            campoIniziato = true;
            vuoto = false;
        }
    }
    // Reports the line where the record began, since the scan has by now run to the end of the
    // text.
    if (traVirgolette)
        errore(file, corrente.riga, QStringLiteral("virgolette non chiuse"));
    // The last record may lack a line end.
    if (!vuoto) {
        corrente.campi << campo;
        record.push_back(corrente);
    }
    return record;
}

// The text of a data file as the column's typed value; empty optional when
// it does not parse.
std::optional<QVariant> converti(const DefinizioneCampo &campo, const QString &testo)
{
    static const QRegularExpression intero(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression importo(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,4})?$"));
    // A filled optional holding a Null, which differs from the nullopt of a bad value. Text fields
    // become Null too, not an empty string.
    if (testo.isEmpty())
        return QVariant();
    auto interoIn = [&](qint64 minimo, qint64 massimo) -> std::optional<QVariant> {
        if (!intero.match(testo).hasMatch())
            return std::nullopt;
        // The pattern accepts any number of digits; ok turns false when they overflow 64 bits.
        bool ok = false;
        const qint64 v = testo.toLongLong(&ok);
        if (!ok || v < minimo || v > massimo)
            return std::nullopt;
        return QVariant::fromValue<qint64>(v);
    };
    switch (campo.tipo) {
    case TipoCampo::Booleano:
        if (testo == QLatin1String("0") || testo == QLatin1String("1"))
            return QVariant::fromValue<qint64>(testo.toLongLong());
        return std::nullopt;
    case TipoCampo::Byte:
        return interoIn(0, 255);
    case TipoCampo::Intero:
        return interoIn(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case TipoCampo::Lungo:
        return interoIn(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case TipoCampo::Valuta: {
        if (!importo.match(testo).hasMatch())
            return std::nullopt;
        const auto m = Money::fromDecimalText(testo);
        if (!m)
            return std::nullopt;
        return QVariant::fromValue(*m);
    }
    case TipoCampo::Singolo:
    case TipoCampo::Doppio:
    case TipoCampo::Float: {
        bool ok = false;
        const double d = testo.toDouble(&ok);
        if (!ok || !std::isfinite(d) || testo.contains(QLatin1Char(',')))
            return std::nullopt;
        // Stores what a float can hold: 0.1 becomes 0.10000000149011612.
        if (campo.tipo == TipoCampo::Singolo)
            return QVariant(static_cast<double>(static_cast<float>(d)));
        return QVariant(d);
    }
    case TipoCampo::Data: {
        // The time may be missing: 2024-03-01 becomes midnight of that day. In a field without
        // conOra a text with a time fails the length test below.
        if (campo.conOra) {
            const QDateTime dt = QDateTime::fromString(testo, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                return QVariant(dt);
        }
        if (testo.size() != 10)
            return std::nullopt;
        const QDate d = QDate::fromString(testo, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            return std::nullopt;
        return campo.conOra ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(d);
    }
    case TipoCampo::Testo:
    case TipoCampo::Memo:
        return QVariant(testo);
    }
    return std::nullopt;
}

} // namespace

// Table and header are checked in full before the DELETE, so a wrong header leaves the old rows
// alone; a wrong value is found only after it.
void CaricaFileCsv(Database &db, const QString &file, QStringList &tabelleCaricate)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        errore(file, 0, QStringLiteral("file non leggibile"));
    QString testo = QString::fromUtf8(f.readAll());
    // Left in place, the byte order mark would hide a leading # or become part of the first column
    // name.
    if (testo.startsWith(QChar(0xFEFF)))
        testo.remove(0, 1);

    // Comment lines before the header.
    QString tabella = QFileInfo(file).completeBaseName();
    int pos = 0, riga = 1;
    // Stops at the first line without #, so a # further down is ordinary data.
    while (pos < testo.size() && testo[pos] == QLatin1Char('#')) {
        int fine = testo.indexOf(QLatin1Char('\n'), pos);
        if (fine < 0)
            fine = testo.size();
        const QString commento = testo.mid(pos + 1, fine - pos - 1).trimmed();
        if (commento.startsWith(QLatin1String("table=")))
            tabella = commento.mid(6);
        else if (commento.startsWith(QLatin1String("mode=")) && commento.mid(5) != QLatin1String("replace"))
            errore(file, riga, QStringLiteral("modo di caricamento sconosciuto: %1").arg(commento.mid(5)));
        // May point one past the end when the last comment has no line end; leggiRecord then
        // returns nothing and the header is reported missing.
        pos = fine + 1;
        ++riga;
    }
    const std::vector<Record> record = leggiRecord(file, testo, pos, riga);
    if (record.empty())
        errore(file, riga, QStringLiteral("intestazione delle colonne mancante"));

    std::optional<DefinizioneTabella> definizione = DefinizioneDi(tabella);
    if (!definizione)
        errore(file, record.front().riga, QStringLiteral("la tabella %1 non fa parte dello schema dell'archivio").arg(tabella));
    if (!db.EsisteTabella(tabella)) {
        // Only the two families may be created from a file; a missing fixed table is an error.
        if (!tabella.startsWith(QLatin1String("DB_")) && !tabella.startsWith(QLatin1String("DP_")))
            errore(file, record.front().riga, QStringLiteral("la tabella %1 non esiste nell'archivio").arg(tabella));
        db.executeScript(definizione->ddl());
    }
    tabella = db.TabellaVerificata(tabella);
    // Upper case makes the duplicate check ignore the case in which two files write the name.
    const QString chiaveTabella = tabella.toUpper();
    if (tabelleCaricate.contains(chiaveTabella))
        errore(file, 1, QStringLiteral("la tabella %1 è già stata caricata da un altro file").arg(tabella));
    tabelleCaricate << chiaveTabella;

    const Record &intestazione = record.front();
    std::vector<DefinizioneCampo> colonne;
    QStringList nomi, segnaposto;
    for (const QString &nome : intestazione.campi) {
        const DefinizioneCampo *c = definizione->campo(nome);
        if (!c || !db.EsisteCampo(tabella, nome))
            errore(file, intestazione.riga, QStringLiteral("colonna %1 sconosciuta nella tabella %2").arg(nome, tabella));
        // Compares the schema's own spelling, so two spellings that lead to the same field count
        // as repeated.
        if (nomi.contains(QuotaIdentificatore(c->nome)))
            errore(file, intestazione.riga, QStringLiteral("colonna %1 ripetuta").arg(nome));
        colonne.push_back(*c);
        nomi << QuotaIdentificatore(c->nome);
        segnaposto << QStringLiteral("?");
    }

    // The file replaces the table's content, so a file with just a header empties it.
    db.execute(QStringLiteral("DELETE FROM %1").arg(QuotaIdentificatore(tabella)));
    Statement inserisci = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(QuotaIdentificatore(tabella), nomi.join(QStringLiteral(", ")),
                                              segnaposto.join(QStringLiteral(", "))));
    for (size_t r = 1; r < record.size(); ++r) {
        const Record &dati = record[r];
        if (dati.campi.size() != static_cast<int>(colonne.size()))
            errore(file, dati.riga, QStringLiteral("%1 valori invece di %2").arg(dati.campi.size()).arg(colonne.size()));
        inserisci.reset();
        for (size_t c = 0; c < colonne.size(); ++c) {
            const auto valore = converti(colonne[c], dati.campi[static_cast<int>(c)]);
            if (!valore)
                errore(file, dati.riga, QStringLiteral("colonna %1: valore non valido \"%2\"").arg(colonne[c].nome, dati.campi[static_cast<int>(c)]));
            inserisci.bind(static_cast<int>(c) + 1, *valore);
        }
        // Adds file and line to an error of the engine, such as a duplicate key.
        try {
            inserisci.execute();
        } catch (const DatabaseError &e) {
            errore(file, dati.riga, e.messaggio());
        }
    }
}

void CaricaFileDati(Database &db, const QStringList &cartelle)
{
    // Lives for one call, so the duplicate check spans all the folders but not a later load.
    QStringList caricate;
    for (const QString &cartella : cartelle) {
        const QDir dir(cartella);
        if (!dir.exists())
            continue;
        for (const QString &nome : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
            CaricaFileCsv(db, dir.filePath(nome), caricate);
    }
}

void CreaArchivioNuovo(Database &db, const QStringList &cartelleDati)
{
    {
        // The block ends the transaction object before the upgrade below, which therefore runs
        // after the commit and outside this transaction.
        Transaction tx(db);
        CreaSchemaArchivio(db);
        CaricaFileDati(db, cartelleDati);
        // The reference rows the upgrade seeds, where the data files gave none.
        CreaTabellaVizarMoraleDaMorte_a_punti(db);
        ImpostaTipoVizarDaMorte(db, true);
        CreaTabellaAumentoPersonalizzato(db);
        CreaTabellaMacropermanenteMaschi2011(db);
        CreaTabellaMacropermanenteFemmine2011(db);
        ImpostaCriteriPerFasce(db);
        tx.commit();
    }
    AggiornaStrutturaArchivio(db);
}
