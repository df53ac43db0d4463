/*
 * Stores, reads and prunes the rows of a temporary SQL table on one database connection. Crea must
 * have run on that connection before the other operations, since their statements name temp."Scal"
 * directly. Rows fall into two groups, program-made and user rows, told apart by TassoAuto and by
 * whether TipoMovimento is null, and the bulk deletes rely on that split. Whole rows pass through
 * one shared column list, with legaRiga writing and leggiRiga reading in its order. SavepointScal
 * can enclose several of these writes so that they are kept or undone together.
 */
#include "calc/TabellaScal.h"

namespace {

// The order is a contract: leggiRiga reads these columns by position from 0, and legaRiga binds
// them by position from 1. A column added or moved here must change in both, and in the
// placeholders of sqlInserimento.
const QString colonne = QStringLiteral(
    "\"ID\", \"Data\", \"AnticipoE\", \"AnticipoL\", \"Causale\", \"TassoAuto\", \"Euro\", "
    "\"ImputazioneACapitale\", \"PrimoMovimento\", \"Tasso\", \"TipoMovimento\", \"IDMovimento\"");

// Built from colonne during static initialization, which runs from top to bottom within a source
// file, so colonne must stay above it.
const QString sqlInserimento = QStringLiteral("INSERT INTO temp.\"Scal\" (") + colonne
                               + QStringLiteral(") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");

// The program-made rows: TassoAuto, the legal-rate rows (no movement type)
// and the biological-damage row. User rows always carry a movement type.
const QString condizioneProgramma = QStringLiteral("(\"TassoAuto\" <> 0 OR \"TipoMovimento\" IS NULL)");

// ISO "yyyy-mm-dd" read by hand: the dates of the walk are many and the
// format is fixed by the table.
QDate dataIso(const Statement &st, int colonna)
{
    // A null date comes back as an invalid QDate, while malformed text raises an error.
    if (st.isNull(colonna))
        return QDate();
    const QString t = st.text(colonna);
    // Only the first ten characters are read, so text after the day is ignored.
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        throw DatabaseError(QStringLiteral("Data non valida in Scal: %1").arg(t));
    auto cifre = [&t](int da, int n) {
        int v = 0;
        for (int i = da; i < da + n; ++i) {
            const QChar c = t.at(i);
            if (!c.isDigit())
                throw DatabaseError(QStringLiteral("Data non valida in Scal: %1").arg(t));
            v = v * 10 + c.digitValue();
        }
        return v;
    };
    // For "2024-03-15" the three calls give 2024, 3 and 15. Digits alone are not enough:
    // "2023-02-30" gets this far and is refused by isValid.
    const QDate d(cifre(0, 4), cifre(5, 2), cifre(8, 2));
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("Data non valida in Scal: %1").arg(t));
    return d;
}

RigaTabellaScal leggiRiga(const Statement &st)
{
    RigaTabellaScal r;
    r.lngID = qint32(st.int64(0).value_or(0));
    r.dData = dataIso(st, 1);
    r.curAnticipoE = st.money(2);
    r.curAnticipoL = st.money(3);
    r.strCausale = st.text(4);
    r.bTassoAuto = st.boolean(5);
    r.bEuro = st.boolean(6);
    r.bImputazioneACapitale = st.boolean(7);
    r.bPrimoMovimento = st.boolean(8);
    r.sngTasso = st.single(9);
    // Null must stay empty and not turn into 0, because 0 is a real movement type, while a missing
    // type marks a program-made row.
    if (const auto t = st.int64(10))
        r.intTipoMovimento = int(*t);
    if (const auto id = st.int64(11))
        r.lngIDMovimento = qint32(*id);
    return r;
}

std::vector<RigaTabellaScal> leggiRighe(Statement &st)
{
    std::vector<RigaTabellaScal> righe;
    while (st.step())
        righe.push_back(leggiRiga(st));
    return righe;
}

// The key comes as its own argument because the caller decides it; r.lngID is not looked at here.
// Empty optionals are stored as SQL null.
void legaRiga(Statement &st, qint32 id, const RigaTabellaScal &r)
{
    st.bind(1, std::int64_t(id));
    st.bind(2, r.dData);
    st.bind(3, r.curAnticipoE);
    st.bind(4, r.curAnticipoL);
    st.bind(5, r.strCausale);
    st.bind(6, r.bTassoAuto);
    st.bind(7, r.bEuro);
    st.bind(8, r.bImputazioneACapitale);
    st.bind(9, r.bPrimoMovimento);
    if (r.sngTasso)
        st.bindSingle(10, *r.sngTasso);
    else
        st.bind(10, nullptr);
    st.bind(11, r.intTipoMovimento);
    if (r.lngIDMovimento)
        st.bind(12, std::int64_t(*r.lngIDMovimento));
    else
        st.bind(12, nullptr);
}

// The reset lets the same prepared statement run again for the next row, and clearing the bindings
// keeps a value of this row from reaching it.
void eseguiERiparti(Statement &st)
{
    st.execute();
    st.reset();
    st.clearBindings();
}

} // namespace

// Calling this again leaves an existing table and its rows untouched. NOCASE on Causale also
// governs the sort in RigheCammino, where descriptions differing only in ASCII case compare as
// equal.
void TabellaScal::Crea(Database &db)
{
    db.executeScript(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS \"Scal\" ("
        "\"ID\" INTEGER NOT NULL PRIMARY KEY, \"Data\" TEXT, \"AnticipoE\" INTEGER, "
        "\"AnticipoL\" INTEGER, \"Causale\" TEXT COLLATE NOCASE, \"TassoAuto\" INTEGER DEFAULT 0, "
        "\"Euro\" INTEGER DEFAULT 0, \"ImputazioneACapitale\" INTEGER DEFAULT 0, "
        "\"PrimoMovimento\" INTEGER DEFAULT 0, \"Tasso\" REAL, \"TipoMovimento\" INTEGER, "
        "\"IDMovimento\" INTEGER)"));
}

// Keys are not reserved: with keys 3 and 7 the answer is 8, but once row 7 is deleted it is 4, so
// a freed top key is given out again.
qint32 TabellaScal::ProssimoID()
{
    const auto massimo = m_db.scalar(QStringLiteral("SELECT MAX(\"ID\") FROM temp.\"Scal\""));
    return massimo ? qint32(massimo->toLongLong() + 1) : 1;
}

qint32 TabellaScal::Inserisci(const RigaTabellaScal &riga)
{
    return InserisciRighe({riga}).front();
}

// The highest key is read once and then counted up locally: if it is 5, three rows take 6, 7 and
// 8. An empty list inserts nothing and returns no keys.
std::vector<qint32> TabellaScal::InserisciRighe(const std::vector<RigaTabellaScal> &righe)
{
    Statement st = m_db.prepare(sqlInserimento);
    qint32 id = ProssimoID();
    std::vector<qint32> chiavi;
    chiavi.reserve(righe.size());
    for (const RigaTabellaScal &r : righe) {
        legaRiga(st, id, r);
        eseguiERiparti(st);
        chiavi.push_back(id++);
    }
    return chiavi;
}

void TabellaScal::Svuota()
{
    m_db.execute(QStringLiteral("DELETE FROM temp.\"Scal\""));
}

void TabellaScal::Elimina(qint32 id)
{
    m_db.execute(QStringLiteral("DELETE FROM temp.\"Scal\" WHERE \"ID\" = ?1"), std::int64_t(id));
}

// Tasso, PrimoMovimento, TipoMovimento and IDMovimento are left as stored. The count covers
// matched rows, so rewriting identical values still returns true.
bool TabellaScal::AggiornaMovimento(const RigaTabellaScal &r)
{
    Statement st = m_db.prepare(QStringLiteral(
        "UPDATE temp.\"Scal\" SET \"Data\" = ?1, \"AnticipoE\" = ?2, \"AnticipoL\" = ?3, \"Causale\" = ?4, "
        "\"TassoAuto\" = ?5, \"Euro\" = ?6, \"ImputazioneACapitale\" = ?7 WHERE \"ID\" = ?8"));
    st.bindAll(r.dData, r.curAnticipoE, r.curAnticipoL, r.strCausale, r.bTassoAuto, r.bEuro,
               r.bImputazioneACapitale, std::int64_t(r.lngID));
    st.execute();
    return m_db.modificate() > 0;
}

std::vector<RigaTabellaScal> TabellaScal::Righe()
{
    Statement st = m_db.prepare(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM temp.\"Scal\" ORDER BY \"ID\""));
    return leggiRighe(st);
}

void TabellaScal::EliminaRigheDelProgramma()
{
    m_db.execute(QStringLiteral("DELETE FROM temp.\"Scal\" WHERE ") + condizioneProgramma);
}

// If the remaining program rows end at key 10 and the given keys are 12, 0 and 0, the result is
// 12, 13 and 14. A given key must not repeat or belong to a remaining row, since ID is the primary
// key.
std::vector<qint32> TabellaScal::SostituisciMovimentiUtente(const std::vector<RigaTabellaScal> &righe)
{
    m_db.execute(QStringLiteral("DELETE FROM temp.\"Scal\" WHERE \"TassoAuto\" = 0 AND \"TipoMovimento\" IS NOT NULL"));
    std::vector<qint32> chiavi;
    chiavi.reserve(righe.size());
    Statement st = m_db.prepare(sqlInserimento);
    // Keys already given are kept; new rows take keys above every key in use,
    // the given ones included.
    qint32 prossimo = ProssimoID();
    // This pass must finish before any insert: otherwise a keyless row early in the list could
    // take a key that a later row brings with it.
    for (const RigaTabellaScal &r : righe)
        if (r.lngID >= prossimo)
            prossimo = r.lngID + 1;
    for (RigaTabellaScal r : righe) {
        const qint32 id = r.lngID > 0 ? r.lngID : prossimo++;
        r.bTassoAuto = false;
        r.bPrimoMovimento = false;
        // A row stored without a type would match condizioneProgramma and be deleted with the
        // program-made rows, so an empty type becomes 0.
        if (!r.intTipoMovimento)
            r.intTipoMovimento = 0;
        legaRiga(st, id, r);
        eseguiERiparti(st);
        chiavi.push_back(id);
    }
    return chiavi;
}

// The last column is a computed 0 or 1 that fills bUtente from the movement type alone,
// independently of TassoAuto.
std::vector<TabellaScal::RigaTasso> TabellaScal::RigheTasso()
{
    Statement st = m_db.prepare(QStringLiteral("SELECT \"ID\", \"Data\", \"Tasso\", \"TassoAuto\", "
                                               "\"TipoMovimento\" IS NOT NULL FROM temp.\"Scal\""));
    std::vector<RigaTasso> righe;
    while (st.step())
        righe.push_back({qint32(st.int64(0).value_or(0)), dataIso(st, 1), st.single(2), st.boolean(3), st.boolean(4)});
    return righe;
}

// Only the rate changes, so a list from RigheTasso can be edited and handed back. An empty rate
// clears the stored one.
void TabellaScal::AggiornaTassi(const std::vector<RigaTasso> &righe)
{
    Statement st = m_db.prepare(QStringLiteral("UPDATE temp.\"Scal\" SET \"Tasso\" = ?1 WHERE \"ID\" = ?2"));
    for (const RigaTasso &r : righe) {
        if (r.sngTasso)
            st.bindSingle(1, *r.sngTasso);
        else
            st.bind(1, nullptr);
        st.bind(2, std::int64_t(r.lngID));
        eseguiERiparti(st);
    }
}

// Dates are compared as text, which follows calendar order because the year comes first and the
// parts have fixed width. Rows dated exactly inizio or fine stay.
void TabellaScal::EliminaRigheDelProgrammaFuoriDate(const QDate &inizio, const QDate &fine)
{
    m_db.execute(QStringLiteral("DELETE FROM temp.\"Scal\" WHERE ") + condizioneProgramma
                     + QStringLiteral(" AND (\"Data\" < ?1 OR \"Data\" > ?2)"),
                 inizio, fine);
}

// Within one day larger amounts come first, so 1000 precedes 0 and 0 precedes -200; rows without
// an amount follow them, as SQLite sorts null lowest. Rows without a date are left out.
std::vector<RigaTabellaScal> TabellaScal::RigheCammino(const QDate &inizio, const QDate &fine)
{
    Statement st = m_db.prepare(QStringLiteral("SELECT ") + colonne
                                + QStringLiteral(" FROM temp.\"Scal\" WHERE \"Data\" >= ?1 AND \"Data\" <= ?2 "
                                                 "ORDER BY \"Data\" ASC, \"AnticipoE\" DESC, \"Causale\" ASC, \"ID\" ASC"));
    st.bindAll(inizio, fine);
    return leggiRighe(st);
}

SavepointScal::SavepointScal(Database &db) : m_db(db)
{
    m_db.executeScript(QStringLiteral("SAVEPOINT registro_scal"));
    m_aperto = true;
}

SavepointScal::~SavepointScal()
{
    if (!m_aperto)
        return;
    // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE must follow to
    // remove it. Nothing may escape from here: a throwing destructor would end the program.
    try {
        m_db.executeScript(QStringLiteral("ROLLBACK TO registro_scal; RELEASE registro_scal"));
    } catch (...) {
        // The engine may already have rolled back on its own.
    }
}

// The flag is cleared only after the release succeeds; if that throws, the destructor still
// attempts the rollback.
void SavepointScal::Conferma()
{
    m_db.executeScript(QStringLiteral("RELEASE registro_scal"));
    m_aperto = false;
}
