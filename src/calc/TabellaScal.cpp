#include "calc/TabellaScal.h"

#include <sqlite3.h>

namespace {

// One prepared statement; every value is bound, never pasted.
class Istruzione
{
public:
    Istruzione(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            fallisci();
    }
    ~Istruzione() { sqlite3_finalize(m_st); }
    Istruzione(const Istruzione &) = delete;
    Istruzione &operator=(const Istruzione &) = delete;

    void lega(int i, std::int64_t v) { verifica(sqlite3_bind_int64(m_st, i, v)); }
    void lega(int i, double v) { verifica(sqlite3_bind_double(m_st, i, v)); }
    void lega(int i, const QString &v)
    {
        const QByteArray u = v.toUtf8();
        verifica(sqlite3_bind_text(m_st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT));
    }
    void lega(int i, const QDate &d) { lega(i, d.toString(Qt::ISODate)); }
    void legaNullo(int i) { verifica(sqlite3_bind_null(m_st, i)); }
    template<class T>
    void legaOpz(int i, const std::optional<T> &v)
    {
        if (v)
            lega(i, *v);
        else
            legaNullo(i);
    }
    void lega(int i, Money m) { lega(i, std::int64_t(m.raw())); }
    void lega(int i, bool b) { lega(i, std::int64_t(b ? 1 : 0)); }
    void lega(int i, int v) { lega(i, std::int64_t(v)); }
    void lega(int i, float v) { lega(i, double(v)); }

    // true while a row is available.
    bool passo()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fallisci();
        return false;
    }
    void esegui()
    {
        while (passo()) {
        }
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }
    void azzera()
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
    }

    bool nullo(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }
    std::int64_t intero(int c) const { return sqlite3_column_int64(m_st, c); }
    double reale(int c) const { return sqlite3_column_double(m_st, c); }
    QString testo(int c) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, c));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_st, c)) : QString();
    }
    QDate data(int c) const { return QDate::fromString(testo(c).left(10), Qt::ISODate); }

private:
    void verifica(int rc)
    {
        if (rc != SQLITE_OK)
            fallisci();
    }
    [[noreturn]] void fallisci()
    {
        throw ErroreScal(std::string("Scal: ") + sqlite3_errmsg(m_db));
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_st = nullptr;
};

void eseguiSql(sqlite3 *db, const char *sql)
{
    char *errore = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
        const std::string testo = errore ? errore : sqlite3_errmsg(db);
        sqlite3_free(errore);
        throw ErroreScal("Scal: " + testo);
    }
}

const char *const colonne =
    "\"ID\", \"Data\", \"AnticipoE\", \"AnticipoL\", \"Causale\", \"TassoAuto\", \"Euro\", "
    "\"ImputazioneACapitale\", \"PrimoMovimento\", \"Tasso\", \"TipoMovimento\", \"IDMovimento\"";

RigaScal leggiRiga(const Istruzione &st)
{
    RigaScal r;
    r.lngID = qint32(st.intero(0));
    r.dData = st.data(1);
    if (!st.nullo(2))
        r.curAnticipoE = Money::fromRaw(st.intero(2));
    if (!st.nullo(3))
        r.curAnticipoL = Money::fromRaw(st.intero(3));
    r.strCausale = st.testo(4);
    r.bTassoAuto = st.intero(5) != 0;
    r.bEuro = st.intero(6) != 0;
    r.bImputazioneACapitale = st.intero(7) != 0;
    r.bPrimoMovimento = st.intero(8) != 0;
    if (!st.nullo(9))
        r.sngTasso = float(st.reale(9));
    if (!st.nullo(10))
        r.intTipoMovimento = int(st.intero(10));
    if (!st.nullo(11))
        r.lngIDMovimento = qint32(st.intero(11));
    return r;
}

std::vector<RigaScal> leggiRighe(sqlite3 *db, const std::string &sql, const QDate *inizio = nullptr,
                                 const QDate *fine = nullptr)
{
    Istruzione st(db, sql.c_str());
    if (inizio) {
        st.lega(1, *inizio);
        st.lega(2, *fine);
    }
    std::vector<RigaScal> righe;
    while (st.passo())
        righe.push_back(leggiRiga(st));
    return righe;
}

std::string sqlInserimento()
{
    return std::string("INSERT INTO temp.\"Scal\" (") + colonne
           + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";
}

void legaRiga(Istruzione &st, qint32 id, const RigaScal &r)
{
    st.lega(1, std::int64_t(id));
    st.lega(2, r.dData);
    st.legaOpz(3, r.curAnticipoE);
    st.legaOpz(4, r.curAnticipoL);
    st.lega(5, r.strCausale);
    st.lega(6, r.bTassoAuto);
    st.lega(7, r.bEuro);
    st.lega(8, r.bImputazioneACapitale);
    st.lega(9, r.bPrimoMovimento);
    st.legaOpz(10, r.sngTasso);
    st.legaOpz(11, r.intTipoMovimento);
    if (r.lngIDMovimento)
        st.lega(12, std::int64_t(*r.lngIDMovimento));
    else
        st.legaNullo(12);
}

// The program-made rows: TassoAuto, the legal-rate rows (no movement type)
// and the biological-damage row. User rows always carry a movement type.
const char *const condizioneProgramma = "(\"TassoAuto\" <> 0 OR \"TipoMovimento\" IS NULL)";

} // namespace

void TabellaScal::Crea(sqlite3 *db)
{
    eseguiSql(db,
              "CREATE TEMP TABLE IF NOT EXISTS \"Scal\" ("
              "\"ID\" INTEGER NOT NULL PRIMARY KEY, \"Data\" TEXT, \"AnticipoE\" INTEGER, "
              "\"AnticipoL\" INTEGER, \"Causale\" TEXT COLLATE NOCASE, \"TassoAuto\" INTEGER DEFAULT 0, "
              "\"Euro\" INTEGER DEFAULT 0, \"ImputazioneACapitale\" INTEGER DEFAULT 0, "
              "\"PrimoMovimento\" INTEGER DEFAULT 0, \"Tasso\" REAL, \"TipoMovimento\" INTEGER, "
              "\"IDMovimento\" INTEGER)");
}

qint32 TabellaScal::ProssimoID()
{
    Istruzione st(m_db, "SELECT MAX(\"ID\") FROM temp.\"Scal\"");
    st.passo();
    return st.nullo(0) ? 1 : qint32(st.intero(0) + 1);
}

qint32 TabellaScal::Inserisci(const RigaScal &riga)
{
    return InserisciRighe({riga}).front();
}

std::vector<qint32> TabellaScal::InserisciRighe(const std::vector<RigaScal> &righe)
{
    Istruzione st(m_db, sqlInserimento().c_str());
    qint32 id = ProssimoID();
    std::vector<qint32> chiavi;
    chiavi.reserve(righe.size());
    for (const RigaScal &r : righe) {
        legaRiga(st, id, r);
        st.esegui();
        chiavi.push_back(id++);
    }
    return chiavi;
}

void TabellaScal::Svuota()
{
    eseguiSql(m_db, "DELETE FROM temp.\"Scal\"");
}

std::vector<RigaScal> TabellaScal::Righe()
{
    return leggiRighe(m_db, std::string("SELECT ") + colonne + " FROM temp.\"Scal\" ORDER BY \"ID\"");
}

void TabellaScal::EliminaRigheDelProgramma()
{
    eseguiSql(m_db, (std::string("DELETE FROM temp.\"Scal\" WHERE ") + condizioneProgramma).c_str());
}

std::vector<qint32> TabellaScal::SostituisciMovimentiUtente(const std::vector<RigaScal> &righe)
{
    eseguiSql(m_db, "DELETE FROM temp.\"Scal\" WHERE \"TassoAuto\" = 0 AND \"TipoMovimento\" IS NOT NULL");
    std::vector<qint32> chiavi;
    chiavi.reserve(righe.size());
    Istruzione st(m_db, sqlInserimento().c_str());
    // Keys already given are kept; new rows take keys above every key in use,
    // the given ones included.
    qint32 prossimo = ProssimoID();
    for (const RigaScal &r : righe)
        if (r.lngID >= prossimo)
            prossimo = r.lngID + 1;
    for (RigaScal r : righe) {
        const qint32 id = r.lngID > 0 ? r.lngID : prossimo++;
        r.bTassoAuto = false;
        r.bPrimoMovimento = false;
        if (!r.intTipoMovimento)
            r.intTipoMovimento = 0;
        legaRiga(st, id, r);
        st.esegui();
        chiavi.push_back(id);
    }
    return chiavi;
}

void TabellaScal::AzzeraTassiRigheUtente()
{
    eseguiSql(m_db, "UPDATE temp.\"Scal\" SET \"Tasso\" = NULL WHERE \"TassoAuto\" = 0 "
                    "AND \"TipoMovimento\" IS NOT NULL");
}

std::vector<TabellaScal::RigaTasso> TabellaScal::RigheOrdineTasso()
{
    Istruzione st(m_db, "SELECT \"ID\", \"Tasso\", \"TassoAuto\" FROM temp.\"Scal\" "
                        "ORDER BY \"Data\" ASC, \"Tasso\" DESC, \"ID\" ASC");
    std::vector<RigaTasso> righe;
    while (st.passo()) {
        RigaTasso r{qint32(st.intero(0)), std::nullopt, st.intero(2) != 0};
        if (!st.nullo(1))
            r.sngTasso = float(st.reale(1));
        righe.push_back(r);
    }
    return righe;
}

void TabellaScal::AggiornaTassi(const std::vector<RigaTasso> &righe)
{
    Istruzione st(m_db, "UPDATE temp.\"Scal\" SET \"Tasso\" = ?1 WHERE \"ID\" = ?2");
    for (const RigaTasso &r : righe) {
        st.legaOpz(1, r.sngTasso);
        st.lega(2, std::int64_t(r.lngID));
        st.esegui();
    }
}

void TabellaScal::ImpostaTassoSuTutte(float sngTasso)
{
    Istruzione st(m_db, "UPDATE temp.\"Scal\" SET \"Tasso\" = ?1");
    st.lega(1, sngTasso);
    st.esegui();
}

void TabellaScal::EliminaRigheDelProgrammaFuoriDate(const QDate &inizio, const QDate &fine)
{
    const std::string sql = std::string("DELETE FROM temp.\"Scal\" WHERE ") + condizioneProgramma
                            + " AND (\"Data\" < ?1 OR \"Data\" > ?2)";
    Istruzione st(m_db, sql.c_str());
    st.lega(1, inizio);
    st.lega(2, fine);
    st.esegui();
}

std::vector<RigaScal> TabellaScal::RigheCammino(const QDate &inizio, const QDate &fine)
{
    return leggiRighe(m_db,
                      std::string("SELECT ") + colonne
                          + " FROM temp.\"Scal\" WHERE \"Data\" >= ?1 AND \"Data\" <= ?2 "
                            "ORDER BY \"Data\" ASC, \"AnticipoE\" DESC, \"Causale\" ASC, \"ID\" ASC",
                      &inizio, &fine);
}

std::vector<CapitaleScal> TabellaScal::Capitali(const QDate &inizio, const QDate &fine)
{
    Istruzione st(m_db, "SELECT \"AnticipoE\", \"Data\" FROM temp.\"Scal\" "
                        "WHERE \"AnticipoE\" > 0 AND \"TassoAuto\" = 0 "
                        "AND \"Data\" >= ?1 AND \"Data\" <= ?2 "
                        "ORDER BY \"Data\" ASC, \"AnticipoE\" DESC, \"Causale\" ASC, \"ID\" ASC");
    st.lega(1, inizio);
    st.lega(2, fine);
    std::vector<CapitaleScal> capitali;
    while (st.passo())
        capitali.push_back({Money::fromRaw(st.intero(0)).toDouble(), st.data(1)});
    return capitali;
}

int TabellaScal::ContaAnticipiUtente(const QDate &inizio, const QDate &fine)
{
    Istruzione st(m_db, "SELECT COUNT(*) FROM temp.\"Scal\" WHERE \"AnticipoE\" < 0 AND \"TassoAuto\" = 0 "
                        "AND \"Data\" >= ?1 AND \"Data\" <= ?2");
    st.lega(1, inizio);
    st.lega(2, fine);
    st.passo();
    return int(st.intero(0));
}

SavepointScal::SavepointScal(sqlite3 *db) : m_db(db)
{
    eseguiSql(m_db, "SAVEPOINT registro_scal");
    m_aperto = true;
}

SavepointScal::~SavepointScal()
{
    if (m_aperto) {
        sqlite3_exec(m_db, "ROLLBACK TO registro_scal", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "RELEASE registro_scal", nullptr, nullptr, nullptr);
    }
}

void SavepointScal::Conferma()
{
    eseguiSql(m_db, "RELEASE registro_scal");
    m_aperto = false;
}
