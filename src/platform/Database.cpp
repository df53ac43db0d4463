#include "platform/Database.h"
#include "core/Errori.h"
#include "platform/ProtezioneMemoria.h"

#include <sqlite3.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr const char *FormatoData = "yyyy-MM-dd";
constexpr const char *FormatoDataOra = "yyyy-MM-dd HH:mm:ss";

std::function<void(const QString &)> &registroErrori()
{
    static std::function<void(const QString &)> r;
    return r;
}

void registra(const QString &testo)
{
    try {
        if (registroErrori())
            registroErrori()(testo);
    } catch (...) {
        // A log that cannot be written never hides the error itself.
    }
}

DatabaseError::Causa causaDi(int rc)
{
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return DatabaseError::Causa::Duplicato;
    default:
        break;
    }
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return DatabaseError::Causa::DiscoPieno;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseError::Causa::Bloccato;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DatabaseError::Causa::Danneggiato;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return DatabaseError::Causa::AccessoNegato;
    default:
        return DatabaseError::Causa::Generica;
    }
}

QString testoErrore(sqlite3 *db, int rc)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

// The user's words for the conditions a user can act on; empty for the
// others, which keep the engine's text. A full disk names the folder of the
// file written: the data folder for the archive, the target for a copy.
QString testoPerUtente(int rc, const QString &testoMotore, const QString &percorso)
{
    switch (causaDi(rc)) {
    case DatabaseError::Causa::Duplicato:
        return QStringLiteral("Il dato è già presente nell'archivio.");
    case DatabaseError::Causa::Bloccato:
        return QStringLiteral("L'archivio è in uso da parte di un altro utente. Riprovare tra qualche istante.");
    case DatabaseError::Causa::Danneggiato:
        return QStringLiteral("Il file dell'archivio è danneggiato. Ripristinare una copia di salvataggio dell'archivio.");
    case DatabaseError::Causa::DiscoPieno:
        if (percorso.isEmpty() || percorso.startsWith(QLatin1Char(':')))
            return QStringLiteral("Spazio esaurito sul disco della cartella dei dati. Liberare spazio e riprovare.");
        return QStringLiteral("Spazio esaurito sul disco della cartella %1. Liberare spazio e riprovare.")
            .arg(QDir::toNativeSeparators(QFileInfo(percorso).absolutePath()));
    default:
        break;
    }
    if ((rc & 0xff) == SQLITE_IOERR)
        return QStringLiteral("Errore di lettura o di scrittura sul disco della cartella dei dati.");
    if ((rc & 0xff) == SQLITE_READONLY)
        return QStringLiteral("L'archivio non può essere modificato: il file o la cartella dei dati sono in sola lettura.");
    if (testoMotore.startsWith(QLatin1String("no such table")))
        return QStringLiteral("Il file dell'archivio è vuoto o danneggiato: vi manca una tabella. "
                              "Ripristinare una copia di salvataggio dell'archivio.");
    return QString();
}

} // namespace

namespace {

// Never destroyed: a connection held by a static object closes after the
// other statics of this file are gone.
struct Connessi
{
    std::mutex mutex;
    std::map<std::pair<unsigned long, unsigned long>, int> file;
};

Connessi &connessi()
{
    static Connessi *c = new Connessi;
    return *c;
}

} // namespace

QString TestoArchivioInUso(const QString &percorso)
{
    return QStringLiteral("L'archivio %1 è in uso da parte di un altro utente o programma. Riprovare tra qualche istante.").arg(percorso);
}

bool FileConnessoQui(unsigned long dispositivo, unsigned long inode)
{
    const std::lock_guard<std::mutex> l(connessi().mutex);
    return connessi().file.count({dispositivo, inode}) != 0;
}

void ImpostaRegistroErroriArchivio(std::function<void(const QString &)> registro)
{
    registroErrori() = std::move(registro);
}

DatabaseError::DatabaseError(const QString &messaggio, int codiceSqlite, Causa causa, const QString &testoArchivio)
    : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio), m_codice(codiceSqlite), m_causa(causa),
      m_testoArchivio(testoArchivio)
{
}

QString QuotaIdentificatore(const QString &nome)
{
    QString q = nome;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool NomiUguali(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    // Names of plain ASCII letters need neither normalising nor Unicode upper-casing.
    const auto ascii = [](const QString &t) { return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x80; }); };
    if (ascii(a) && ascii(b))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return a.normalized(QString::NormalizationForm_C).toUpper()
        == b.normalized(QString::NormalizationForm_C).toUpper();
}

// ---------------------------------------------------------- prepared statements

// The statements of a connection kept prepared after use, one for each SQL
// text: the windows run the same lookups and insertions over and over, and
// preparing them again cost more than running them. Statements that change
// the catalogue empty it (their tables may have gone); pragmas are never
// kept, since their answer is fixed when they are prepared.
struct IstruzioniPronte
{
    static constexpr qsizetype Massimo = 200;
    bool aperte = true;
    QHash<QString, sqlite3_stmt *> libere;
    // The fields of the tables, by catalogue name, and the schema versions
    // (main, temp) they were read under. A rollback takes a version back to
    // a number that a later change reaches again with other fields: every
    // rollback forgets them.
    QHash<QString, QStringList> campi;
    std::pair<qint64, qint64> versioneCampi{-1, -1};

    void dimenticaCampi()
    {
        campi.clear();
        versioneCampi = {-1, -1};
    }

    void svuota()
    {
        for (sqlite3_stmt *s : std::as_const(libere))
            sqlite3_finalize(s);
        libere.clear();
        dimenticaCampi();
    }
};

namespace {

enum class Conservazione { Conserva, NonConservare, Svuota, DimenticaCampi };

// The statements that change the catalogue.
constexpr const char *ParoleCatalogo[] = {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH", "VACUUM", "REINDEX", "ANALYZE"};

Conservazione conservazioneDi(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('(')))
        ++i;
    const auto inizia = [&](const char *parola) { return QStringView(sql).mid(i).startsWith(QLatin1String(parola), Qt::CaseInsensitive); };
    for (const char *parola : ParoleCatalogo)
        if (inizia(parola))
            return Conservazione::Svuota;
    // The engine prepares its kept statements again after a rollback that
    // undid a change of the catalogue; the field lists are forgotten.
    if (inizia("ROLLBACK"))
        return Conservazione::DimenticaCampi;
    // A pragma's answer is fixed when it is prepared, but for the versions
    // it reads as it runs.
    if (inizia("PRAGMA"))
        return sql.endsWith(QLatin1String("schema_version")) || sql.endsWith(QLatin1String("data_version"))
            ? Conservazione::Conserva : Conservazione::NonConservare;
    return Conservazione::Conserva;
}

} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Database &db, const QString &sql) : m_db(&db)
{
    const Conservazione c = conservazioneDi(sql);
    if (c == Conservazione::Svuota)
        db.m_pronte->svuota();
    if (c == Conservazione::DimenticaCampi)
        db.m_pronte->dimenticaCampi();
    if (c == Conservazione::Conserva) {
        m_pronte = db.m_pronte;
        m_sql = sql;
        if (sqlite3_stmt *pronta = m_pronte->libere.take(sql)) {
            m_stmt = pronta;
            return;
        }
    }
    const QByteArray testo = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db.handle(), testo.constData(), static_cast<int>(testo.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        db.lancia(rc, sql);
    }
    if (!m_stmt)
        throw DatabaseError(QStringLiteral("Istruzione SQL vuota: %1").arg(sql));
}

Statement::~Statement()
{
    if (!m_stmt)
        return;
    if (m_pronte && m_pronte->aperte && m_pronte->libere.size() < IstruzioniPronte::Massimo && !m_pronte->libere.contains(m_sql)) {
        // Its read lock released and its values gone, as a new one's.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_pronte->libere.insert(m_sql, m_stmt);
        return;
    }
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&altro) noexcept
    : m_db(altro.m_db), m_stmt(altro.m_stmt), m_pronte(std::move(altro.m_pronte)), m_sql(std::move(altro.m_sql))
{
    altro.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&altro) noexcept
{
    if (this != &altro) {
        Statement vecchia(std::move(*this));
        m_db = altro.m_db;
        m_stmt = altro.m_stmt;
        m_pronte = std::move(altro.m_pronte);
        m_sql = std::move(altro.m_sql);
        altro.m_stmt = nullptr;
    }
    return *this;
}

void Statement::verifica(int rc, const char *dove) const
{
    if (rc != SQLITE_OK)
        m_db->lancia(rc, QStringLiteral("%1, %2").arg(QLatin1String(dove), sql()));
}

Statement &Statement::bind(int indice, std::int64_t valore)
{
    verifica(sqlite3_bind_int64(m_stmt, indice, valore), "bind");
    return *this;
}

Statement &Statement::bind(int indice, double valore)
{
    verifica(sqlite3_bind_double(m_stmt, indice, valore), "bind");
    return *this;
}

Statement &Statement::bind(int indice, const QString &valore)
{
    const QByteArray testo = valore.toUtf8();
    verifica(sqlite3_bind_text(m_stmt, indice, testo.constData(), static_cast<int>(testo.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

Statement &Statement::bind(int indice, std::nullptr_t)
{
    verifica(sqlite3_bind_null(m_stmt, indice), "bind");
    return *this;
}

Statement &Statement::bind(int indice, const QDate &valore)
{
    if (!valore.isValid())
        return bind(indice, nullptr);
    return bind(indice, valore.toString(QLatin1String(FormatoData)));
}

Statement &Statement::bind(int indice, const QDateTime &valore)
{
    if (!valore.isValid())
        return bind(indice, nullptr);
    return bind(indice, valore.toString(QLatin1String(FormatoDataOra)));
}

Statement &Statement::bind(int indice, const QVariant &valore)
{
    if (!valore.isValid() || valore.isNull())
        return bind(indice, nullptr);
    const int tipo = valore.metaType().id();
    if (tipo == QMetaType::fromType<Money>().id())
        return bind(indice, valore.value<Money>());
    switch (tipo) {
    case QMetaType::Bool:
        return bind(indice, valore.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return bind(indice, static_cast<std::int64_t>(valore.toLongLong()));
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        if (valore.toULongLong() > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
            throw DatabaseError(QStringLiteral("Valore intero fuori intervallo: %1").arg(valore.toULongLong()));
        return bind(indice, static_cast<std::int64_t>(valore.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return bind(indice, valore.toDouble());
    case QMetaType::QDate:
        return bind(indice, valore.toDate());
    case QMetaType::QDateTime:
        return bind(indice, valore.toDateTime());
    case QMetaType::QByteArray: {
        const QByteArray dati = valore.toByteArray();
        verifica(sqlite3_bind_blob(m_stmt, indice, dati.constData(), static_cast<int>(dati.size()), SQLITE_TRANSIENT), "bind");
        return *this;
    }
    default:
        return bind(indice, valore.toString());
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's error is reported by the connection; reset keeps the
    // statement usable and returns the same code (the system's error is
    // taken first: the reset reads it again).
    const int sistema = sqlite3_system_errno(m_db->handle());
    sqlite3_reset(m_stmt);
    m_db->lancia(rc, sql(), sistema);
}

void Statement::execute()
{
    while (step()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int colonna) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, colonna));
}

int Statement::columnIndex(const QString &nome) const
{
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (NomiUguali(columnName(i), nome))
            return i;
    return -1;
}

bool Statement::isNull(int colonna) const
{
    return sqlite3_column_type(m_stmt, colonna) == SQLITE_NULL;
}

std::optional<std::int64_t> Statement::int64(int colonna) const
{
    if (isNull(colonna))
        return std::nullopt;
    return sqlite3_column_int64(m_stmt, colonna);
}

std::optional<double> Statement::real(int colonna) const
{
    if (isNull(colonna))
        return std::nullopt;
    return sqlite3_column_double(m_stmt, colonna);
}

std::optional<float> Statement::single(int colonna) const
{
    if (isNull(colonna))
        return std::nullopt;
    return static_cast<float>(sqlite3_column_double(m_stmt, colonna));
}

QString Statement::text(int colonna) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, colonna));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, colonna));
}

std::optional<Money> Statement::money(int colonna) const
{
    switch (sqlite3_column_type(m_stmt, colonna)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return Money::fromRaw(sqlite3_column_int64(m_stmt, colonna));
    default:
        // Amounts are stored as whole ten-thousandths only; anything else
        // is a damaged value, never guessed at.
        throw DatabaseError(QStringLiteral("Importo non valido nella colonna %1: %2").arg(columnName(colonna), text(colonna)));
    }
}

std::optional<QDate> Statement::date(int colonna) const
{
    if (isNull(colonna))
        return std::nullopt;
    const QString t = text(colonna);
    const QDate d = QDate::fromString(t.left(10), QLatin1String(FormatoData));
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("Data non valida nella colonna %1: %2").arg(columnName(colonna), t));
    return d;
}

std::optional<QDateTime> Statement::dateTime(int colonna) const
{
    if (isNull(colonna))
        return std::nullopt;
    const QString t = text(colonna);
    QDateTime dt = QDateTime::fromString(t, QLatin1String(FormatoDataOra));
    if (!dt.isValid() && t.size() == 10)
        dt = QDateTime(QDate::fromString(t, QLatin1String(FormatoData)), QTime(0, 0));
    if (!dt.isValid())
        throw DatabaseError(QStringLiteral("Data e ora non valide nella colonna %1: %2").arg(columnName(colonna), t));
    return dt;
}

bool Statement::boolean(int colonna) const
{
    if (isNull(colonna))
        return false;
    return sqlite3_column_int64(m_stmt, colonna) != 0;
}

QVariant Statement::value(int colonna) const
{
    switch (sqlite3_column_type(m_stmt, colonna)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, colonna));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, colonna));
    case SQLITE_TEXT:
        return QVariant(text(colonna));
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, colonna));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_stmt, colonna)));
    }
    default:
        return QVariant();
    }
}

std::int64_t Statement::byteValore(int colonna) const
{
    // Asked of a number, the engine would turn it into text in place.
    const int tipo = sqlite3_column_type(m_stmt, colonna);
    return tipo == SQLITE_TEXT || tipo == SQLITE_BLOB ? sqlite3_column_bytes(m_stmt, colonna) : 0;
}

Statement::Memorizzato Statement::memorizzato(int colonna) const
{
    switch (sqlite3_column_type(m_stmt, colonna)) {
    case SQLITE_INTEGER:
        return Memorizzato::Intero;
    case SQLITE_FLOAT:
        return Memorizzato::Reale;
    case SQLITE_TEXT:
        return Memorizzato::Testo;
    case SQLITE_BLOB:
        return Memorizzato::Blob;
    default:
        return Memorizzato::Nullo;
    }
}

QByteArrayView Statement::testoGrezzo(int colonna) const
{
    // Asked of a number, the engine would turn it into text in place.
    if (sqlite3_column_type(m_stmt, colonna) != SQLITE_TEXT)
        return {};
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, colonna));
    return QByteArrayView(p, sqlite3_column_bytes(m_stmt, colonna));
}

bool Statement::testoValido(int colonna) const
{
    // Anything but a text is read as nothing, which is valid.
    return testoGrezzo(colonna).isValidUtf8();
}

QString Statement::sql() const
{
    return QString::fromUtf8(sqlite3_sql(m_stmt));
}

// ----------------------------------------------------------------- Database

bool ChiaveGrezzaPossibile(const QString &chiave)
{
    if (chiave.size() != 64)
        return false;
    return std::all_of(chiave.begin(), chiave.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
}

QByteArray Database::chiaveSqlcipher(const QString &chiave, FormaChiave forma)
{
    // SQLCipher takes "x'<64 hex digits>'" as the key itself, anything else
    // as a passphrase to derive the key from.
    if (forma == FormaChiave::Grezza)
        return "x'" + chiave.toLatin1() + "'";
    return chiave.toUtf8();
}

void Database::verificaIntestazione()
{
    // Read through the descriptor the engine opened: another descriptor of
    // the file, once closed, would drop every lock this process holds on it
    // (another connection's write lock included).
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return;
    sqlite3_int64 dimensione = 0;
    if (file->pMethods->xFileSize(file, &dimensione) != SQLITE_OK)
        return;
    char testa[16] = {};
    const bool letta = dimensione >= 16 && file->pMethods->xRead(file, testa, sizeof testa, 0) == SQLITE_OK;
    QString perché;
    int codice = SQLITE_CORRUPT;
    if (letta && std::memcmp(testa, "SQLite format 3\0", sizeof testa) == 0) {
        perché = QStringLiteral("Il file %1 non è un archivio cifrato.").arg(m_percorso);
        codice = SQLITE_NOTADB;
    } else if (dimensione % 1024 != 0) {
        perché = QStringLiteral("Il file dell'archivio %1 è danneggiato (dimensione non valida).").arg(m_percorso);
    }
    if (perché.isEmpty())
        return;
    sqlite3_close(m_db);
    m_db = nullptr;
    throw DatabaseError(perché, codice, DatabaseError::Causa::Danneggiato);
}

bool Database::collega(const QString &chiave, FormaChiave forma, int flag, int attesaBloccoMs, bool ultimaProva, bool verificaTesta)
{
    const QString &percorso = m_percorso;
    const QByteArray nome = QFile::encodeName(percorso);
    int rc = sqlite3_open_v2(nome.constData(), &m_db, flag, nullptr);
    if (rc != SQLITE_OK) {
        const QString testo = testoErrore(m_db, rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        registra(QStringLiteral("Archivio %1: %2").arg(percorso, testo));
        const QString perUtente = testoPerUtente(rc, testo, percorso);
        throw DatabaseError(QStringLiteral("Impossibile aprire l'archivio %1: %2").arg(percorso, perUtente.isEmpty() ? testo : perUtente),
                            rc, causaDi(rc), testo);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, attesaBloccoMs);
    // An encrypted file is whole pages of random-looking bytes; a plain
    // SQLite header or a torn size is told apart before the key is tried.
    if (verificaTesta)
        verificaIntestazione();

    // The key is handed over through the API, never as SQL text, so it can
    // appear in no statement, trace or error message.
    QByteArray k = chiaveSqlcipher(chiave, forma);
    rc = sqlite3_key(m_db, k.constData(), static_cast<int>(k.size()));
    CancellaSegreto(k);
    if (rc != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(QStringLiteral("Impossibile impostare la password dell'archivio %1.").arg(percorso), rc);
    }

    auto chiudiELancia = [&](int codice, const QString &testo, DatabaseError::Causa causa) {
        const QString motore = testoErrore(m_db, codice);
        registra(QStringLiteral("Archivio %1: %2").arg(percorso, motore));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(testo, codice, causa, motore);
    };

    // Two reads: the header of page 1 alone (a wrong key fails here), then
    // the whole catalogue (a damaged file fails here with the right key).
    auto leggi = [&](const char *sql) {
        sqlite3_stmt *prova = nullptr;
        int esito = sqlite3_prepare_v2(m_db, sql, -1, &prova, nullptr);
        if (esito == SQLITE_OK) {
            esito = sqlite3_step(prova);
            if (esito == SQLITE_ROW || esito == SQLITE_DONE)
                esito = SQLITE_OK;
        }
        sqlite3_finalize(prova);
        return esito;
    };
    bool chiaveProvata = false;
    rc = leggi("PRAGMA schema_version");
    if (rc == SQLITE_OK) {
        chiaveProvata = true;
        rc = leggi("SELECT count(*) FROM sqlite_master");
    }
    if (rc == SQLITE_OK)
        return true;
    if ((rc & 0xff) == SQLITE_NOTADB && !chiaveProvata && !ultimaProva) {
        // This form of the key is not the file's: the next one is tried.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    const QString testo = testoErrore(m_db, rc);
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        if (!chiaveProvata)
            chiudiELancia(rc, QStringLiteral("La password dell'archivio non apre il file %1 (password errata, oppure il file non è un archivio o è danneggiato).").arg(percorso),
                          DatabaseError::Causa::ChiaveErrata);
        [[fallthrough]];
    case SQLITE_CORRUPT:
        chiudiELancia(rc, QStringLiteral("Il file dell'archivio %1 è danneggiato. Ripristinare una copia di salvataggio dell'archivio.").arg(percorso),
                      DatabaseError::Causa::Danneggiato);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        chiudiELancia(rc, TestoArchivioInUso(percorso), DatabaseError::Causa::Bloccato);
        break;
    default:
        chiudiELancia(rc, QStringLiteral("Impossibile aprire l'archivio %1: %2").arg(percorso, testoPerUtente(rc, testo, percorso).isEmpty() ? testo : testoPerUtente(rc, testo, percorso)), causaDi(rc));
    }
    return false;
}

Database::Database(const QString &percorso, const QString &chiave, Opzioni opzioni)
    : m_percorso(percorso), m_pronte(std::make_shared<IstruzioniPronte>())
{
    const QFileInfo info(percorso);
    if (opzioni.apertura != Apertura::Creazione && !info.exists())
        throw DatabaseError(QStringLiteral("Il file dell'archivio %1 non esiste.").arg(percorso), SQLITE_CANTOPEN,
                            DatabaseError::Causa::FileMancante);
    if (info.exists() && (!info.isReadable() || (opzioni.apertura != Apertura::SolaLettura && !info.isWritable())))
        throw DatabaseError(QStringLiteral("Accesso negato al file dell'archivio %1.").arg(percorso), SQLITE_PERM,
                            DatabaseError::Causa::AccessoNegato);

    int flag = 0;
    switch (opzioni.apertura) {
    case Apertura::SolaLettura: flag = SQLITE_OPEN_READONLY; break;
    case Apertura::LetturaScrittura: flag = SQLITE_OPEN_READWRITE; break;
    case Apertura::Creazione: flag = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    // A new file takes the first form only; an existing one may have been
    // keyed by an earlier version in the derived form of the same key.
    std::vector<FormaChiave> forme{FormaChiave::Derivata};
    if (ChiaveGrezzaPossibile(chiave))
        forme = info.exists() ? std::vector<FormaChiave>{FormaChiave::Grezza, FormaChiave::Derivata}
                              : std::vector<FormaChiave>{FormaChiave::Grezza};
    for (std::size_t i = 0; i < forme.size(); ++i)
        if (collega(chiave, forme[i], flag, opzioni.attesaBloccoMs, i + 1 == forme.size(), i == 0 && info.exists())) {
            m_forma = forme[i];
            break;
        }
    // Also the rollbacks the engine makes on its own (a full disk, an I/O error).
    sqlite3_rollback_hook(m_db, [](void *pronte) { static_cast<IstruzioniPronte *>(pronte)->dimenticaCampi(); }, m_pronte.get());

    try {
        // Rollback journal (several users may share the folder), and no
        // plain temporary files beside the encrypted archive.
        if (opzioni.apertura != Apertura::SolaLettura)
            executeScript(QStringLiteral("PRAGMA journal_mode = DELETE;"));
        executeScript(QStringLiteral("PRAGMA temp_store = MEMORY;"));
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) == 0) {
        m_identità = {static_cast<unsigned long>(st.st_dev), static_cast<unsigned long>(st.st_ino)};
        const std::lock_guard<std::mutex> l(connessi().mutex);
        ++connessi().file[m_identità];
    }
}

Database::~Database()
{
    if (m_identità.second != 0) {
        const std::lock_guard<std::mutex> l(connessi().mutex);
        if (--connessi().file[m_identità] <= 0)
            connessi().file.erase(m_identità);
    }
    m_pronte->aperte = false;
    m_pronte->svuota();
    if (m_db) {
        sqlite3_rollback_hook(m_db, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
}

void Database::lancia(int codiceMotore, const QString &contesto, int erroreSistema) const
{
    const QString testo = testoErrore(m_db, codiceMotore);
    QString motore = testo;
    if (!contesto.isEmpty())
        motore += QStringLiteral(" (%1)").arg(contesto);
    // A write refused for a file-size limit or a quota is an I/O error to
    // the engine; to the user it is a full disk, as the program says it.
    int rc = codiceMotore;
    QString perUtente;
    if ((rc & 0xff) == SQLITE_IOERR && m_db) {
        const int sistema = erroreSistema >= 0 ? erroreSistema : sqlite3_system_errno(m_db);
        if (sistema == EFBIG || sistema == ENOSPC || sistema == EDQUOT) {
            rc = SQLITE_FULL;
            motore += QStringLiteral(" [%1]").arg(QString::fromLocal8Bit(std::strerror(sistema)));
        }
        // No room is missing: freeing some would not help.
        if (sistema == EFBIG)
            perUtente = QStringLiteral("Un file della cartella %1 non può crescere oltre la dimensione massima che il sistema "
                                       "concede ai file di questo programma (limite sulla dimensione dei file): liberare spazio "
                                       "non basta. Chiedere all'amministratore del sistema di alzare o togliere il limite e riprovare.")
                            .arg(QDir::toNativeSeparators(QFileInfo(m_percorso).absolutePath()));
        else if (sistema == EDQUOT)
            perUtente = QStringLiteral("Lo spazio su disco concesso all'utente (quota) è esaurito sul disco della cartella %1. "
                                       "Liberare spazio o chiedere all'amministratore del sistema di alzare la quota, e riprovare.")
                            .arg(QDir::toNativeSeparators(QFileInfo(m_percorso).absolutePath()));
    }
    if (perUtente.isEmpty())
        perUtente = testoPerUtente(rc, testo, m_percorso);
    // The engine's words of a known condition go to the log; the user reads the program's.
    if (!perUtente.isEmpty())
        registra(QStringLiteral("Archivio %1: %2").arg(m_percorso, motore));
    DatabaseError::Causa causa = causaDi(rc);
    if (causa == DatabaseError::Causa::Generica && testo.startsWith(QLatin1String("no such table")))
        causa = DatabaseError::Causa::TabellaSconosciuta;
    throw DatabaseError(perUtente.isEmpty() ? QStringLiteral("Errore dell'archivio: %1").arg(motore) : perUtente, rc, causa, motore);
}

void Database::executeScript(const QString &sql)
{
    static const QRegularExpression catalogo = [] {
        QStringList parole;
        for (const char *parola : ParoleCatalogo)
            parole << QLatin1String(parola);
        return QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(parole.join(QLatin1Char('|'))),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    static const QRegularExpression annullamento(QStringLiteral("\\bROLLBACK\\b"), QRegularExpression::CaseInsensitiveOption);
    if (sql.contains(catalogo))
        m_pronte->svuota();
    else if (sql.contains(annullamento))
        m_pronte->dimenticaCampi();
    char *errore = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &errore);
    sqlite3_free(errore);
    if (rc != SQLITE_OK)
        lancia(rc, sql.left(200));
}

void Database::cambiaChiave(const QString &nuovaChiave)
{
    const FormaChiave forma = ChiaveGrezzaPossibile(nuovaChiave) ? FormaChiave::Grezza : FormaChiave::Derivata;
    QByteArray k = chiaveSqlcipher(nuovaChiave, forma);
    // SQLCipher answers SQLITE_OK even when the rewrite failed and was
    // rolled back: a second connection proves that the new key opens the file.
    const int rc = sqlite3_rekey(m_db, k.constData(), static_cast<int>(k.size()));
    CancellaSegreto(k);
    if (rc != SQLITE_OK)
        lancia(rc, QStringLiteral("cambio della password dell'archivio"));
    try {
        Opzioni o;
        o.apertura = Apertura::SolaLettura;
        Database prova(m_percorso, nuovaChiave, o);
        if (prova.formaChiave() != forma)
            throw DatabaseError(QString());
    } catch (const DatabaseError &) {
        throw DatabaseError(QStringLiteral("Impossibile cambiare la password dell'archivio %1.").arg(m_percorso));
    }
    m_forma = forma;
}

int Database::modificate() const
{
    return sqlite3_changes(m_db);
}

bool Database::inTransazione() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void Database::impostaAvanzamento(std::function<void()> avanzamento)
{
    m_avanzamento = std::move(avanzamento);
    if (!m_avanzamento) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        m_db, 100000,
        [](void *db) {
            static_cast<Database *>(db)->m_avanzamento();
            return 0;
        },
        this);
}

std::optional<QString> Database::nomeTabella(const QString &nome)
{
    static const QString sql = QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'table'");
    {
        // Most probes name the table exactly: one bound lookup first.
        Statement s(*this, QStringLiteral("SELECT name FROM (%1) WHERE name = ?").arg(sql));
        s.bind(1, nome);
        if (s.step())
            return s.text(0);
    }
    Statement s(*this, sql);
    while (s.step()) {
        const QString trovato = s.text(0);
        if (NomiUguali(trovato, nome))
            return trovato;
    }
    return std::nullopt;
}

bool Database::esisteSenzaConfronto(const QString &tabella, const QString *campo)
{
    // The engine's own lookup in the loaded catalogue, names compared as it
    // does (ASCII letters in either case): no statement to prepare.
    if (tabella.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    aggiornaCatalogo();
    const QByteArray t = tabella.toUtf8();
    const QByteArray c = campo ? campo->toUtf8() : QByteArray();
    return sqlite3_table_column_metadata(m_db, nullptr, t.constData(), campo ? c.constData() : nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

bool Database::EsisteTabella(const QString &nome)
{
    return esisteSenzaConfronto(nome, nullptr) || nomeTabella(nome).has_value();
}

QString Database::TabellaVerificata(const QString &nome)
{
    if (auto n = nomeTabella(nome))
        return *n;
    throw DatabaseError(QStringLiteral("La tabella %1 non esiste nell'archivio.").arg(nome), 0, DatabaseError::Causa::TabellaSconosciuta);
}

QStringList Database::Campi(const QString &tabella)
{
    return campiDi(TabellaVerificata(tabella));
}

void Database::aggiornaCatalogo()
{
    // A statement on the catalogue finds it changed by another connection,
    // and reads it again, before it runs.
    scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master LIMIT 1"));
}

QStringList Database::campiDi(const QString &tabella)
{
    // Kept while neither catalogue changes (this connection's or another's
    // change of a table shows in its schema version).
    aggiornaCatalogo();
    const auto versione = [this](const QString &sql) { return scalar(sql).value_or(QVariant()).toLongLong(); };
    const std::pair<qint64, qint64> v{versione(QStringLiteral("PRAGMA main.schema_version")),
                                      versione(QStringLiteral("PRAGMA temp.schema_version"))};
    if (v != m_pronte->versioneCampi) {
        m_pronte->campi.clear();
        m_pronte->versioneCampi = v;
    }
    auto it = m_pronte->campi.constFind(tabella);
    if (it != m_pronte->campi.cend())
        return *it;
    QStringList campi;
    Statement s(*this, QStringLiteral("PRAGMA table_info(%1)").arg(QuotaIdentificatore(tabella)));
    while (s.step())
        campi << s.text(1);
    m_pronte->campi.insert(tabella, campi);
    return campi;
}

QString Database::CampoVerificato(const QString &tabella, const QString &campo)
{
    const QStringList campi = Campi(tabella);
    for (const QString &c : campi)
        if (NomiUguali(c, campo))
            return c;
    throw DatabaseError(QStringLiteral("Il campo %1 non esiste nella tabella %2.").arg(campo, tabella), 0,
                        DatabaseError::Causa::TabellaSconosciuta);
}

bool Database::EsisteCampo(const QString &tabella, const QString &campo)
{
    if (esisteSenzaConfronto(tabella, &campo))
        return true;
    const auto t = nomeTabella(tabella);
    if (!t)
        return false;
    const QStringList campi = campiDi(*t);
    return std::any_of(campi.cbegin(), campi.cend(), [&](const QString &nome) { return NomiUguali(nome, campo); });
}

bool Database::EsisteIndice(const QString &tabella, const QString &indice)
{
    const auto t = nomeTabella(tabella);
    if (!t)
        return false;
    if (NomiUguali(indice, QStringLiteral("PrimaryKey"))) {
        Statement s(*this, QStringLiteral("PRAGMA table_info(%1)").arg(QuotaIdentificatore(*t)));
        while (s.step())
            if (s.int64(5).value_or(0) > 0)
                return true;
        return false;
    }
    const QString cercato = *t + QStringLiteral("__") + indice;
    Statement s(*this, QStringLiteral("PRAGMA index_list(%1)").arg(QuotaIdentificatore(*t)));
    while (s.step())
        if (NomiUguali(s.text(1), cercato))
            return true;
    return false;
}

QStringList Database::Tabelle()
{
    QStringList nomi;
    Statement s(*this, QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'table'"));
    while (s.step())
        nomi << s.text(0);
    std::sort(nomi.begin(), nomi.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return nomi;
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Database &db) : m_db(db)
{
    if (db.inTransazione()) {
        m_savepoint = QStringLiteral("sp_%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
        db.executeScript(QStringLiteral("SAVEPOINT %1").arg(QuotaIdentificatore(m_savepoint)));
    } else {
        db.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaction::~Transaction()
{
    if (!m_attiva)
        return;
    try {
        rollback();
    } catch (...) {
        // The engine may already have rolled back on its own (I/O error,
        // full disk): nothing is left to undo.
    }
}

void Transaction::commit()
{
    if (!m_attiva)
        throw DatabaseError(QStringLiteral("La transazione è già conclusa."));
    if (annidata())
        m_db.executeScript(QStringLiteral("RELEASE %1").arg(QuotaIdentificatore(m_savepoint)));
    else
        m_db.executeScript(QStringLiteral("COMMIT"));
    m_attiva = false;
}

void Transaction::rollback()
{
    if (!m_attiva)
        return;
    m_attiva = false;
    if (annidata()) {
        if (!m_db.inTransazione())
            return;
        const QString sp = QuotaIdentificatore(m_savepoint);
        m_db.executeScript(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(sp));
    } else if (m_db.inTransazione()) {
        m_db.executeScript(QStringLiteral("ROLLBACK"));
    }
}

int NumeroErrore(const std::exception &e)
{
    if (const auto *p = dynamic_cast<const ErroreProgramma *>(&e))
        return p->numero();
    if (const auto *d = dynamic_cast<const DatabaseError *>(&e))
        return d->codiceSqlite() != 0 ? d->codiceSqlite() : 3000;
    return 3000;
}
