/*
 * Reads, lists, sorts, copies and deletes the cases of the archive, each a row of Pratiche with
 * child rows in SpeseDanniMateriali and Acconti. Lists are read whole by LeggiPratiche, then
 * filtered and sorted in memory. To notice changes made by another program, a version of the case
 * (counter, time and digest of its rows) is kept in the header when first read and compared with
 * the stored one later. RegistraVersionePratica digests the rows as they stand, so it has to run
 * after a save has written them. Copies and deletions each run in one transaction, so a case and
 * its children change together.
 */
#include "cases/ArchivioPratiche.h"

#include "db/AccessoArchivio.h"
#include "db/AggiornamentoArchivio.h"
#include "db/SchemaArchivio.h"

#include <QCryptographicHash>

#include <QSet>
#include <algorithm>

// The progressive shows only above 1: 12, 2009 and 1 give "12/2009", while a progressive of 2
// gives "12/2009-2".
QString TestoNumeroPratica(qint64 numero, qint64 anno, qint64 progressivo)
{
    QString t = QString::number(numero) + QLatin1Char('/') + QString::number(anno);
    if (progressivo > 1)
        t += QLatin1Char('-') + QString::number(progressivo);
    return t;
}

QString TestoTitoloDiritto(int tipo)
{
    switch (tipo) {
    case 0: return QStringLiteral("risarcim. diretto");
    case 1: return QStringLiteral("jure proprio");
    case 2: return QStringLiteral("jure hereditatis");
    // An unknown type shows no title.
    default: return QString();
    }
}

QString TestoUltimaModifica(const QString &memorizzata)
{
    if (memorizzata.isEmpty())
        return QString();
    // The stored form is fixed ("YYYY-MM-DD HH:MM:SS" or a date alone): the
    // parts are moved, not parsed, since a long list reads thousands.
    auto cifre = [&](int da, int n) {
        for (int i = da; i < da + n; ++i)
            if (!memorizzata.at(i).isDigit())
                return false;
        return true;
    };
    const qsizetype n = memorizzata.size();
    // The length is tested first, so the fixed positions below cannot run past the end.
    // "2009-03-05 10:20:30" becomes "05-03-2009 10:20:30".
    if ((n == 10 || n == 19) && cifre(0, 4) && memorizzata.at(4) == QLatin1Char('-') && cifre(5, 2)
        && memorizzata.at(7) == QLatin1Char('-') && cifre(8, 2)) {
        // Dates read dd-mm-yyyy here as everywhere in the program.
        QString t = memorizzata.mid(8, 2) + QLatin1Char('-') + memorizzata.mid(5, 2) + QLatin1Char('-') + memorizzata.left(4);
        // The blank and the time are carried over unchecked.
        if (n == 19)
            t += memorizzata.mid(10);
        return t;
    }
    // Text of another shape is shown as stored, so nothing in the archive is hidden from the user.
    return memorizzata;
}

QString DidascaliaArchivioPratiche(qint64 trovate, qint64 totale)
{
    // Only exactly one takes the singular; zero reads "0 pratiche trovate".
    return QStringLiteral("Archivio Pratiche - [") + QString::number(trovate)
           + (trovate == 1 ? QStringLiteral(" pratica trovata") : QStringLiteral(" pratiche trovate"))
           + QStringLiteral(" su ") + QString::number(totale) + QLatin1Char(']');
}

CriterioPratiche CriterioNumeroAnno(const QString &numero, const QString &anno)
{
    CriterioPratiche c;
    c.strCondizione = QStringLiteral("\"NumeroPratica\" = ? AND \"AnnoPratica\" = ?");
    // The order follows the two question marks. Text that is not a whole number becomes 0.
    c.valori = {numero.toLongLong(), anno.toLongLong()};
    return c;
}

QVector<RigaPratica> LeggiPratiche(Database &db, const CriterioPratiche &criterio)
{
    QString sql = QStringLiteral(
        "SELECT \"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", \"UltimaModifica\", "
        "\"TipoPratica\", \"Danneggiato\", \"Defunto\", \"Controparte\", \"Causale\" FROM \"Pratiche\"");
    // The condition enters as SQL text while its values are bound below; an empty criterion reads
    // the whole archive.
    if (!criterio.vuoto())
        sql += QStringLiteral(" WHERE ") + criterio.strCondizione;
    sql += QStringLiteral(" ORDER BY \"AnnoPratica\" DESC, \"NumeroPratica\" DESC, \"ProgressivoPratica\" DESC");
    Statement s = db.prepare(sql);
    // Parameters count from 1, the list and the result columns from 0.
    for (int i = 0; i < criterio.valori.size(); ++i)
        s.bind(i + 1, criterio.valori.at(i));
    QVector<RigaPratica> righe;
    while (s.step()) {
        RigaPratica r;
        r.IDPratica = static_cast<qint32>(s.int64(0).value_or(0));
        r.NumeroPratica = s.int64(1).value_or(0);
        r.AnnoPratica = s.int64(2).value_or(0);
        // A null progressive counts as 1, so the number is shown without a suffix.
        r.ProgressivoPratica = s.int64(3).value_or(1);
        r.UltimaModifica = s.text(4);
        r.TipoPratica = static_cast<int>(s.int64(5).value_or(0));
        r.Danneggiato = s.text(6);
        r.Defunto = s.text(7);
        r.Controparte = s.text(8);
        r.Causale = s.text(9);
        // The shown texts are made once per row, beside the raw fields that the filter and the
        // sort go on using.
        r.strNumero = TestoNumeroPratica(r.NumeroPratica, r.AnnoPratica, r.ProgressivoPratica);
        r.strAggiornamento = TestoUltimaModifica(r.UltimaModifica);
        r.strTitolo = TestoTitoloDiritto(r.TipoPratica);
        righe.push_back(std::move(r));
    }
    return righe;
}

bool PassaFiltroTipo(const RigaPratica &riga, int filtro)
{
    // Filter 1 keeps the direct claims, 2 joins both "jure" titles, and another value lets every
    // row pass.
    switch (filtro) {
    case 1: return riga.TipoPratica == 0;
    case 2: return riga.TipoPratica == 1 || riga.TipoPratica == 2;
    default: return true;
    }
}

namespace {
// The archive's NOCASE: ASCII letters folded, everything else as stored.
int ConfrontaNoCase(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        // Lowercase ASCII letters lie 32 above their capitals: 'a' is 97 and 'A' is 65. An
        // accented letter is outside the range and is compared by its code.
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter comes first: "Rossi" before "Rossini".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int ConfrontaRighe(const RigaPratica &a, const RigaPratica &b, CampoOrdine campo)
{
    // Compares instead of subtracting, since a 64-bit difference could overflow or lose its sign
    // when cut to int.
    auto cmp = [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); };
    switch (campo) {
    case CampoOrdine::NumeroPratica:
        // The year weighs more than the number: 12/2009 comes before 3/2010.
        if (int c = cmp(a.AnnoPratica, b.AnnoPratica))
            return c;
        if (int c = cmp(a.NumeroPratica, b.NumeroPratica))
            return c;
        return cmp(a.ProgressivoPratica, b.ProgressivoPratica);
    // The stored form runs from year to second, so plain text order is also time order; an empty
    // time comes first.
    case CampoOrdine::UltimaModifica: return a.UltimaModifica.compare(b.UltimaModifica);
    case CampoOrdine::TipoPratica: return cmp(a.TipoPratica, b.TipoPratica);
    case CampoOrdine::Danneggiato: return ConfrontaNoCase(a.Danneggiato, b.Danneggiato);
    case CampoOrdine::Defunto: return ConfrontaNoCase(a.Defunto, b.Defunto);
    case CampoOrdine::Controparte: return ConfrontaNoCase(a.Controparte, b.Controparte);
    }
    return 0;
}
} // namespace

void OrdinaPratiche(QVector<const RigaPratica *> &righe, const OrdinePratiche &ordine)
{
    // Only the pointers move, so the rows they point to must outlive the list and none may be
    // null. Being stable, the sort keeps the earlier order among equal rows.
    std::stable_sort(righe.begin(), righe.end(), [&](const RigaPratica *a, const RigaPratica *b) {
        const int c = ConfrontaRighe(*a, *b, ordine.campo);
        // Descending turns the test round instead of reversing the result, so equal rows keep
        // their order in both directions.
        return ordine.discendente ? c > 0 : c < 0;
    });
}

PropostaNumero ProponiNumeroPratica(Database &db, int annoCorrente)
{
    Statement s = db.prepare(QStringLiteral(
        "SELECT \"NumeroPratica\", \"AnnoPratica\" FROM \"Pratiche\" "
        "ORDER BY \"AnnoPratica\" DESC, \"NumeroPratica\" DESC LIMIT 1"));
    // An empty archive starts at number 1 of the current year.
    if (!s.step())
        return {QStringLiteral("1"), QString::number(annoCorrente)};
    // The proposal continues the latest year in the archive: after 12/2009 it is 13 and 2009, even
    // if annoCorrente is later. It is only a proposal: the pair is not reserved here.
    return {QString::number(s.int64(0).value_or(0) + 1), QString::number(s.int64(1).value_or(annoCorrente))};
}

bool PraticaInUso(Database &db, const QString &numero, const QString &anno)
{
    // The progressive is left out of the test, so a pair counts as taken whatever progressive its
    // cases have.
    return ContaRecord(db, QStringLiteral("Pratiche"), QStringLiteral("\"NumeroPratica\" = ? AND \"AnnoPratica\" = ?"),
                       {numero.toLongLong(), anno.toLongLong()})
           > 0;
}

IntestazioneMemorizzata LeggiIntestazionePratica(Database &db, qint32 idPratica)
{
    Statement s = db.prepare(QStringLiteral(
        "SELECT \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", \"Danneggiato\", \"CFDanneggiato\", "
        "\"Defunto\", \"Controparte\", \"Causale\", \"Attività\", \"DocumentazioneReddito\", \"Lesioni\", "
        "\"AttestazioneMedica\", \"AssicurazionePrevidenziale\", \"StatoDiFamiglia\" FROM \"Pratiche\" WHERE \"IDPratica\" = ?"));
    s.bind(1, static_cast<qint64>(idPratica));
    // The caller holds an id that should exist, so a missing row is an error and not an empty
    // header.
    if (!s.step())
        throw DatabaseError(QStringLiteral("La pratica %1 non è nell'archivio").arg(idPratica));
    IntestazioneMemorizzata r;
    // A null number stays an empty text, where a default would show a false "0". The null test
    // also guards the dereference.
    r.strNumero = s.isNull(0) ? QString() : QString::number(*s.int64(0));
    r.strAnno = s.isNull(1) ? QString() : QString::number(*s.int64(1));
    r.ProgressivoPratica = s.int64(2).value_or(1);
    r.Danneggiato = s.text(3);
    r.CFDanneggiato = s.text(4);
    r.Defunto = s.text(5);
    r.Controparte = s.text(6);
    r.Causale = s.text(7);
    r.Attività = s.text(8);
    r.DocumentazioneReddito = s.text(9);
    r.Lesioni = s.text(10);
    r.AttestazioneMedica = s.text(11);
    r.AssicurazionePrevidenziale = s.text(12);
    r.StatoDiFamiglia = s.text(13);
    return r;
}

namespace {
// One row detached from its statement: campi and valori run in parallel, the name at i belonging
// to the value at i.
struct RigaLetta
{
    QStringList campi;
    QVariantList valori;
};

// Every row of the table for the case, each field by name, read whole before
// anything is written (an insert into a table being read could be met again).
QVector<RigaLetta> LeggiRighe(Database &db, const QString &tabella, const QString &campoChiave, qint32 idPratica)
{
    // Identifiers cannot be bound as parameters, so they are quoted into the text and only the id
    // is bound. The key order makes the copies follow the order of the originals.
    Statement s = db.prepare(QStringLiteral("SELECT * FROM ") + QuotaIdentificatore(tabella)
                             + QStringLiteral(" WHERE \"IDPratica\" = ? ORDER BY ") + QuotaIdentificatore(campoChiave));
    s.bind(1, static_cast<qint64>(idPratica));
    QVector<RigaLetta> righe;
    while (s.step()) {
        RigaLetta r;
        for (int i = 0; i < s.columnCount(); ++i) {
            // Names come from the result itself, so a column that this code never mentions is
            // still copied.
            r.campi << s.columnName(i);
            r.valori << s.value(i);
        }
        righe.push_back(std::move(r));
    }
    return righe;
}

// The two lists must match in length and order, since the values are bound by position to the
// names.
void Inserisci(Database &db, const QString &tabella, const QStringList &campi, const QVariantList &valori)
{
    QStringList nomi, segnaposti;
    for (const QString &c : campi) {
        nomi << QuotaIdentificatore(c);
        segnaposti << QStringLiteral("?");
    }
    Statement s = db.prepare(QStringLiteral("INSERT INTO ") + QuotaIdentificatore(tabella) + QStringLiteral(" (")
                             + nomi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                             + segnaposti.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (int i = 0; i < valori.size(); ++i)
        s.bind(i + 1, valori.at(i));
    s.execute();
}

// The rows of one child table copied under the new case, each with a new key.
void CopiaRigheFiglie(Database &db, const QString &tabella, const QString &campoChiave, qint32 idSorgente,
                      qint32 idNuovo)
{
    const QVector<RigaLetta> righe = LeggiRighe(db, tabella, campoChiave, idSorgente);
    // The loop takes a copy of each row, because its key and its case id are overwritten before
    // the insert.
    for (RigaLetta r : righe) {
        for (int i = 0; i < r.campi.size(); ++i) {
            // The next key is asked for row by row, after the preceding copy is in the table. The
            // other columns, apart from the case id, keep the source's values.
            if (NomiUguali(r.campi.at(i), campoChiave))
                r.valori[i] = static_cast<qint64>(ProssimoID(db, tabella, campoChiave));
            else if (NomiUguali(r.campi.at(i), QStringLiteral("IDPratica")))
                r.valori[i] = static_cast<qint64>(idNuovo);
        }
        Inserisci(db, tabella, r.campi, r.valori);
    }
}
} // namespace

qint32 CopiaPraticaConNuovoNumero(Database &db, qint32 idSorgente, const IntestazionePratica &p, int tipo,
                                  const QDateTime &adesso)
{
    // Opened before the check and the reads, so the number test, the new keys and the inserts
    // belong to one unit of work.
    Transaction t(db);
    // The pair is checked again under the write lock: another user may have
    // taken it since the header window looked.
    if (PraticaInUso(db, p.strNumeroPratica, p.strAnnoPratica))
        throw PraticaGiaInserita();
    QVector<RigaLetta> sorgente = LeggiRighe(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica"), idSorgente);
    // LeggiRighe selects by IDPratica, which is the key here: one row at most.
    if (sorgente.isEmpty())
        throw DatabaseError(QStringLiteral("La pratica da duplicare non è più nell'archivio"));
    RigaLetta r = sorgente.first();
    const qint32 idNuovo = ProssimoID(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica"));
    // The values that differ from the source: new key, new number, progressive back to 1, the
    // given time and the texts of the header. A column not named here keeps the source's value.
    const QHash<QString, QVariant> impostati = {
        {QStringLiteral("IDPratica"), static_cast<qint64>(idNuovo)},
        {QStringLiteral("NumeroPratica"), p.strNumeroPratica.toLongLong()},
        {QStringLiteral("AnnoPratica"), p.strAnnoPratica.toLongLong()},
        {QStringLiteral("ProgressivoPratica"), qint64(1)},
        {QStringLiteral("UltimaModifica"), adesso},
        {QStringLiteral("Danneggiato"), p.strDanneggiato},
        {QStringLiteral("CFDanneggiato"), p.strCFDanneggiato},
        {QStringLiteral("Defunto"), p.strDefunto},
        {QStringLiteral("Controparte"), p.strControparte},
        {QStringLiteral("Causale"), p.strCausale},
        {QStringLiteral("VizarDaMorte"), p.bVizarDaMorte},
        {QStringLiteral("TipoPratica"), qint64(tipo)},
        {QStringLiteral("Attività"), p.strAttività},
        {QStringLiteral("DocumentazioneReddito"), p.strDocumentazioneReddito},
        {QStringLiteral("Lesioni"), p.strLesioni},
        {QStringLiteral("AttestazioneMedica"), p.strAttestazioneMedica},
        {QStringLiteral("AssicurazionePrevidenziale"), p.strAssicurazionePrevidenziale},
        {QStringLiteral("StatoDiFamiglia"), p.strStatoDiFamiglia},
    };
    // The row's own columns lead the search, so an entry whose column the archive lacks is passed
    // over and does not break the insert.
    for (int i = 0; i < r.campi.size(); ++i) {
        for (auto it = impostati.cbegin(); it != impostati.cend(); ++it)
            if (NomiUguali(r.campi.at(i), it.key())) {
                r.valori[i] = it.value();
                break;
            }
    }
    try {
        Inserisci(db, QStringLiteral("Pratiche"), r.campi, r.valori);
    } catch (const DatabaseError &e) {
        // A duplicate refused by the database is reported like the check above, so the caller
        // handles one exception for a number already taken. Other errors go on unchanged.
        if (e.causa() == DatabaseError::Causa::Duplicato)
            throw PraticaGiaInserita();
        throw;
    }
    // The children follow the case row, since they carry its new key.
    CopiaRigheFiglie(db, QStringLiteral("SpeseDanniMateriali"), QStringLiteral("IDSpesa"), idSorgente, idNuovo);
    CopiaRigheFiglie(db, QStringLiteral("Acconti"), QStringLiteral("IDAcconto"), idSorgente, idNuovo);
    // Until here nothing is final: an exception on the way leaves before the commit.
    t.commit();
    return idNuovo;
}

namespace {

const QString ModifichePratiche = QStringLiteral("ModifichePratiche");

// The upgrade makes the table; an archive put back from a copy after the
// start may lack it until the next start.
bool conModifiche(Database &db) { return db.EsisteTabella(ModifichePratiche); }

} // namespace

namespace {

// Every row of the statement, each column by name in name order, with the
// stored type: the same stored state gives the same bytes whatever the
// archive's column order.
void aggiungiRighe(QCryptographicHash &h, Statement &s)
{
    // Column positions are sorted, not the values, so each value is still fetched by its real
    // index.
    QVector<int> ordine(s.columnCount());
    for (int c = 0; c < ordine.size(); ++c)
        ordine[c] = c;
    std::sort(ordine.begin(), ordine.end(), [&](int a, int b) { return s.columnName(a) < s.columnName(b); });
    while (s.step()) {
        // Marks the start of each row, so the number of rows counts in the digest as well.
        h.addData(QByteArrayView("\x1eR"));
        for (int c : ordine) {
            h.addData(s.columnName(c).toUtf8());
            const QVariant v = s.value(c);
            QByteArray valore;
            // 'N' with no content stays for a null and for types not listed. A null gives "N0:"
            // and an empty text "T0:", so the two differ.
            char tipo = 'N';
            switch (v.metaType().id()) {
            case QMetaType::LongLong: tipo = 'I'; valore = QByteArray::number(v.toLongLong()); break;
            // Seventeen significant digits are enough to tell any two different doubles apart.
            case QMetaType::Double: tipo = 'F'; valore = QByteArray::number(v.toDouble(), 'g', 17); break;
            case QMetaType::QString: tipo = 'T'; valore = v.toString().toUtf8(); break;
            case QMetaType::QByteArray: tipo = 'B'; valore = v.toByteArray(); break;
            default: break;
            }
            // The length goes before the content so that neighbouring values cannot run together:
            // "ab" is fed as "T2:ab", which keeps "ab", "c" apart from "a", "bc".
            const QByteArray lunghezza = QByteArray::number(valore.size());
            h.addData(QByteArrayView(&tipo, 1));
            h.addData(lunghezza);
            h.addData(QByteArrayView(":"));
            h.addData(valore);
        }
    }
}

} // namespace

QString ImprontaPratica(Database &db, qint32 idPratica)
{
    // A case that is gone gives an empty digest, not the digest of three empty tables.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM \"Pratiche\" WHERE \"IDPratica\" = ?"), static_cast<qint64>(idPratica)))
        return QString();
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The order of the tables is part of the digest: changing it, or adding a table, would make
    // digests already stored disagree with new ones.
    for (const auto &[tabella, chiave] : {std::pair{"Pratiche", "IDPratica"}, std::pair{"SpeseDanniMateriali", "IDSpesa"},
                                          std::pair{"Acconti", "IDAcconto"}}) {
        h.addData(QByteArrayView(tabella));
        // Ordered by key, because SQL promises no row order otherwise and the same rows could give
        // another digest.
        Statement s = db.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE \"IDPratica\" = ? ORDER BY \"%2\"")
                                     .arg(QLatin1String(tabella), QLatin1String(chiave)));
        s.bind(1, static_cast<qint64>(idPratica));
        aggiungiRighe(h, s);
    }
    return QString::fromLatin1(h.result().toHex());
}

namespace {

// The version as stored; impronta is the case's digest when the caller has
// just computed it on the same state, computed here otherwise.
std::optional<VersionePratica> leggiVersione(Database &db, qint32 idPratica, const QString &impronta)
{
    const bool conTabella = conModifiche(db);
    // The column is looked for only when the table is there; an older table may lack it.
    const bool conImpronta = conTabella && db.EsisteCampo(ModifichePratiche, QStringLiteral("Impronta"));
    // Columns 0 to 3 mean the same in both queries, and 4 to 8 exist only in the first. NULL takes
    // the place of a missing digest column so that index 8 can still be read, and the LEFT JOIN
    // keeps a case that has no version row yet.
    Statement s = db.prepare(
        conTabella ? QStringLiteral("SELECT p.\"UltimaModifica\", p.\"NumeroPratica\", p.\"AnnoPratica\", p.\"ProgressivoPratica\", "
                                    "m.\"Contatore\", m.\"Utente\", m.\"Computer\", m.\"UltimaModifica\", %1 "
                                    "FROM \"Pratiche\" p LEFT JOIN \"ModifichePratiche\" m ON m.\"IDPratica\" = p.\"IDPratica\" "
                                    "WHERE p.\"IDPratica\" = ?")
                         .arg(conImpronta ? QStringLiteral("m.\"Impronta\"") : QStringLiteral("NULL"))
                   : QStringLiteral("SELECT \"UltimaModifica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\" "
                                    "FROM \"Pratiche\" WHERE \"IDPratica\" = ?"));
    s.bind(1, static_cast<qint64>(idPratica));
    if (!s.step())
        return std::nullopt;
    VersionePratica v;
    v.strUltimaModifica = s.text(0);
    v.strPratica = TestoNumeroPratica(s.int64(1).value_or(0), s.int64(2).value_or(0), s.int64(3).value_or(1));
    v.strImpronta = impronta.isEmpty() ? ImprontaPratica(db, idPratica) : impronta;
    if (conTabella) {
        // A case with no version row counts as 0, which VersioneLetta still accepts as a version
        // that was read.
        v.contatore = s.int64(4).value_or(0);
        // The names are of the save that left this state; a later save by
        // a program that keeps no counter (an earlier version, a restore)
        // leaves them behind, and its author is not known. A digest that
        // the save did not record (a version without it) is judged by the
        // time alone.
        const QString registrata = s.text(8);
        // The time must not be empty, otherwise two missing times would match and lend the names
        // to an unknown save.
        if (!v.strUltimaModifica.isEmpty() && s.text(7) == v.strUltimaModifica
            && (registrata.isEmpty() || registrata == v.strImpronta)) {
            v.strUtente = s.text(5);
            v.strComputer = s.text(6);
        }
    }
    return v;
}

} // namespace

std::optional<VersionePratica> LeggiVersionePratica(Database &db, qint32 idPratica)
{
    return leggiVersione(db, idPratica, QString());
}

// The time passed in quando has to be the one saved in the case's own UltimaModifica:
// leggiVersione compares the two and leaves the author out when they differ.
VersionePratica RegistraVersionePratica(Database &db, qint32 idPratica, std::int64_t contatore, const QDateTime &quando)
{
    // Table and column are made on demand, so a save also works on an archive that has not been
    // upgraded yet. The table comes first, as the column test needs it.
    if (!conModifiche(db))
        db.executeScript(DefinizioneDi(ModifichePratiche)->ddl());
    if (!db.EsisteCampo(ModifichePratiche, QStringLiteral("Impronta")))
        AggiungiCampo(db, ModifichePratiche, *DefinizioneDi(ModifichePratiche)->campo(QStringLiteral("Impronta")));
    // Covers the case and its children but not ModifichePratiche, so writing the version row below
    // does not alter the digest it stores.
    const QString impronta = ImprontaPratica(db, idPratica);
    db.execute(QStringLiteral("INSERT OR REPLACE INTO \"ModifichePratiche\" (\"IDPratica\", \"Contatore\", \"Utente\", "
                              "\"Computer\", \"UltimaModifica\", \"Impronta\") VALUES (?, ?, ?, ?, ?, ?)"),
               static_cast<qint64>(idPratica), static_cast<qint64>(contatore), NomeUtenteWindows(), NomeComputer(), quando,
               impronta);
    // The rows are those just digested: read back, the digest is not made again.
    return leggiVersione(db, idPratica, impronta).value_or(VersionePratica{});
}

std::optional<VersionePratica> VersioneLetta(const IntestazionePratica &pratica)
{
    // A negative counter means that no version has been read yet; 0 is a real one. The result
    // carries no author names, as the header does not keep them.
    if (pratica.lngContatoreLetto < 0)
        return std::nullopt;
    VersionePratica v;
    v.contatore = pratica.lngContatoreLetto;
    v.strUltimaModifica = pratica.strUltimaModificaLetta;
    v.strImpronta = pratica.strImprontaLetta;
    v.strPratica = pratica.strPraticaLetta;
    return v;
}

// The inverse of VersioneLetta: these four fields must be set together, since they are later
// compared as one version.
void ImpostaVersioneLetta(IntestazionePratica &pratica, const VersionePratica &versione)
{
    pratica.lngContatoreLetto = versione.contatore;
    pratica.strUltimaModificaLetta = versione.strUltimaModifica;
    pratica.strImprontaLetta = versione.strImpronta;
    pratica.strPraticaLetta = versione.strPratica;
}

bool FissaVersioneLetta(Database &db, qint32 idPratica, IntestazionePratica &pratica)
{
    const auto v = LeggiVersionePratica(db, idPratica);
    // False here means the case is no longer in the archive.
    if (!v)
        return false;
    const auto letta = VersioneLetta(pratica);
    // The first call takes the stored version as the one read. Later calls only compare and leave
    // it alone, so a difference, once found, is not hidden by the next call.
    if (!letta) {
        ImpostaVersioneLetta(pratica, *v);
        return true;
    }
    return letta->stessaPratica(*v);
}

QString TestoPraticaCancellataAltrove(const QString &pratica)
{
    return QStringLiteral("La pratica %1 è stata cancellata in un altro programma.").arg(pratica);
}

QString TestoAutoreVersione(const VersionePratica &versione)
{
    QString t;
    // The computer is named only beside a user. Without a user the author is unknown and the text
    // falls back to "another program".
    if (!versione.strUtente.isEmpty()) {
        t = QStringLiteral("dall'utente ") + versione.strUtente;
        if (!versione.strComputer.isEmpty())
            t += QStringLiteral(" (computer %1)").arg(versione.strComputer);
    } else {
        t = QStringLiteral("da un altro programma");
    }
    const QString quando = TestoUltimaModifica(versione.strUltimaModifica);
    // Nineteen characters mean date and time: "05-03-2009 10:20:30" is split into its first ten
    // and what follows the blank, giving " il 05-03-2009 alle 10:20:30".
    if (quando.size() == 19)
        t += QStringLiteral(" il %1 alle %2").arg(quando.left(10), quando.mid(11));
    else if (!quando.isEmpty())
        t += QStringLiteral(" il ") + quando;
    return t;
}

void RileggiIntestazionePratica(Database &db, IntestazionePratica &p)
{
    // Throws when the case is gone, before the first field of p is changed. The version read, held
    // in p as well, is not refreshed here.
    const IntestazioneMemorizzata r = LeggiIntestazionePratica(db, p.lngIDPratica);
    p.strNumeroPratica = r.strNumero;
    p.strAnnoPratica = r.strAnno;
    p.strDanneggiato = r.Danneggiato;
    p.strCFDanneggiato = r.CFDanneggiato;
    p.strDefunto = r.Defunto;
    p.strControparte = r.Controparte;
    p.strCausale = r.Causale;
    CopiaTestiAggiuntivi(r, p);
}

// Copies only the six longer texts, leaving number, names and cause in p as they are.
void CopiaTestiAggiuntivi(const IntestazioneMemorizzata &r, IntestazionePratica &p)
{
    p.strAttività = r.Attività;
    p.strDocumentazioneReddito = r.DocumentazioneReddito;
    p.strLesioni = r.Lesioni;
    p.strAttestazioneMedica = r.AttestazioneMedica;
    p.strAssicurazionePrevidenziale = r.AssicurazionePrevidenziale;
    p.strStatoDiFamiglia = r.StatoDiFamiglia;
}

namespace {

// A transaction that no other program reads through: in the archive's
// rollback-journal mode the exclusive lock keeps readers out until its end.
class TransazioneEsclusiva
{
public:
    // Inside a transaction already open it takes no lock and ends nothing: the owner of that
    // transaction decides.
    explicit TransazioneEsclusiva(Database &db) : m_db(db), m_propria(!db.inTransazione())
    {
        if (m_propria)
            m_db.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~TransazioneEsclusiva()
    {
        // Reached without a commit, for example when an exception passes through. The state is
        // asked again because the engine may already have ended the transaction, and no exception
        // may leave a destructor while another is in flight.
        if (m_propria && m_db.inTransazione()) {
            try {
                m_db.executeScript(QStringLiteral("ROLLBACK"));
            } catch (...) {
                // The engine rolled back on its own.
            }
        }
    }
    // A copy would try to end the same transaction a second time.
    TransazioneEsclusiva(const TransazioneEsclusiva &) = delete;
    TransazioneEsclusiva &operator=(const TransazioneEsclusiva &) = delete;
    void commit()
    {
        if (m_propria)
            m_db.executeScript(QStringLiteral("COMMIT"));
        // Cleared only after COMMIT has succeeded: if it throws, the flag is still set and the
        // destructor rolls back.
        m_propria = false;
    }

private:
    Database &m_db;
    // True while this object has a transaction of its own still to end.
    bool m_propria;
};

} // namespace

void CancellaPratiche(Database &db, const QList<qint32> &idPratiche)
{
    // Must come before the Transaction below: with one already open, the constructor would find it
    // and take no exclusive lock.
    TransazioneEsclusiva esclusiva(db);
    Transaction t(db);
    // Called before the deletions, while the keys about to disappear are still in the tables.
    RicordaChiaviAssegnate(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica"));
    RicordaChiaviAssegnate(db, QStringLiteral("SpeseDanniMateriali"), QStringLiteral("IDSpesa"));
    RicordaChiaviAssegnate(db, QStringLiteral("Acconti"), QStringLiteral("IDAcconto"));
    for (qint32 id : idPratiche) {
        // Checked while no program can read the archive: one that claims
        // the case from now on reads it after the deletion, and is told it
        // is gone.
        const std::vector<ProgrammaConPratica> altri = ProgrammiConPraticaAperta(id);
        // One open case stops the whole request. The cases deleted earlier in the loop come back
        // too, since nothing has been committed, and the message can say that none was deleted.
        if (!altri.empty()) {
            const IntestazioneMemorizzata r = LeggiIntestazionePratica(db, id);
            throw PraticaApertaAltrove(
                id, QStringLiteral("La pratica %1 è aperta in un altro programma (%2): non può essere cancellata finché "
                                   "non viene chiusa.\r\rNessuna pratica è stata cancellata.")
                        .arg(TestoNumeroPratica(r.strNumero.toLongLong(), r.strAnno.toLongLong(), r.ProgressivoPratica),
                             TestoProgrammaConPratica(altri.front())));
        }
        // All three tables carry IDPratica, so one statement form removes the case and its
        // children.
        for (const char *tabella : {"Pratiche", "SpeseDanniMateriali", "Acconti"})
            db.execute(QStringLiteral("DELETE FROM ") + QuotaIdentificatore(QString::fromLatin1(tabella))
                           + QStringLiteral(" WHERE \"IDPratica\" = ?"),
                       static_cast<qint64>(id));
        // The table may be missing in an archive put back from a copy, and then there is no
        // version row to remove.
        if (conModifiche(db))
            db.execute(QStringLiteral("DELETE FROM \"ModifichePratiche\" WHERE \"IDPratica\" = ?"), static_cast<qint64>(id));
    }
    // The inner transaction closes first, then the exclusive one, which lets other programs read
    // again.
    t.commit();
    esclusiva.commit();
}
