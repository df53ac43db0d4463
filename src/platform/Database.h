#pragma once
// A small RAII layer over the SQLCipher build of the sqlite3 C API: one
// connection, prepared statements with bound values, typed Null-aware column
// readers, transactions with savepoints for nesting, and the catalogue probes
// the schema upgrade relies on. Every value reaches SQL as a bound parameter;
// identifiers go through QuotaIdentificatore.

#include "core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

class DatabaseError : public std::runtime_error
{
public:
    // Why an archive could not be used; the opening classifies the failure
    // so that the user is told the cause, not only the engine's text.
    enum class Causa { Generica, FileMancante, ChiaveErrata, Bloccato, Danneggiato, AccessoNegato, TabellaSconosciuta,
                       Duplicato, DiscoPieno };

    DatabaseError(const QString &messaggio, int codiceSqlite = 0, Causa causa = Causa::Generica,
                  const QString &testoArchivio = QString());

    // What the user reads: for the known conditions (a duplicate value, an
    // archive in use, a damaged or empty file, a full disk) the program's own
    // words, never the engine's.
    QString messaggio() const { return m_messaggio; }
    int codiceSqlite() const { return m_codice; }
    Causa causa() const { return m_causa; }
    // The engine's own text and the statement, for the log; may be empty.
    QString testoArchivio() const { return m_testoArchivio; }

private:
    QString m_messaggio;
    int m_codice;
    Causa m_causa;
    QString m_testoArchivio;
};

// Whether a connection of this process holds the file of that device and
// inode: a descriptor of its own on it, once closed, would drop that
// connection's locks (POSIX locks are the process's, per file).
bool FileConnessoQui(unsigned long dispositivo, unsigned long inode);

// What the user reads when another program holds the archive's lock.
QString TestoArchivioInUso(const QString &percorso);

// The error number shown in "Errore #": the program's, else the engine's
// (3000 when neither gives one).
int NumeroErrore(const std::exception &e);

// Where the engine's own text of every archive error goes (the program's
// error log); set once at start. Never called with a key.
void ImpostaRegistroErroriArchivio(std::function<void(const QString &testo)> registro);

// "name" with embedded double quotes doubled: the one way an identifier
// enters SQL text.
QString QuotaIdentificatore(const QString &nome);

// The comparison of the catalogue probes: both names in NFC, upper-cased by
// the Unicode rules (so "età" matches "ETÀ", which SQLite's ASCII folding
// would miss).
bool NomiUguali(const QString &a, const QString &b);

// A key of 64 hexadecimal digits (32 random bytes, as each installation's
// own key) is given to SQLCipher as its raw key: a random key cannot be
// guessed, so it needs no stretching. Any other text is a password a person
// chose and goes through SQLCipher's key derivation. Files keyed by earlier
// versions hold even a 64-digit key in the derived form, so an existing file
// is tried with the raw form first, then with the derived one.
enum class FormaChiave { Grezza, Derivata };
bool ChiaveGrezzaPossibile(const QString &chiave);

class Database;

class Statement
{
public:
    Statement(Database &db, const QString &sql);
    ~Statement();
    Statement(Statement &&altro) noexcept;
    Statement &operator=(Statement &&altro) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Parameters are numbered from 1, as in sqlite3_bind_*.
    Statement &bind(int indice, std::int64_t valore);
    Statement &bind(int indice, int valore) { return bind(indice, static_cast<std::int64_t>(valore)); }
    Statement &bind(int indice, long long valore) { return bind(indice, static_cast<std::int64_t>(valore)); }
    Statement &bind(int indice, bool valore) { return bind(indice, static_cast<std::int64_t>(valore ? 1 : 0)); }
    Statement &bind(int indice, double valore);
    // Single columns: the value goes through a 32-bit float, as Jet stores it.
    Statement &bindSingle(int indice, float valore) { return bind(indice, static_cast<double>(valore)); }
    Statement &bind(int indice, const QString &valore);
    Statement &bind(int indice, const char *valore) { return bind(indice, QString::fromUtf8(valore)); }
    Statement &bind(int indice, std::nullptr_t);
    Statement &bind(int indice, Money valore) { return bind(indice, valore.raw()); }
    // ISO "YYYY-MM-DD"; an invalid date is Null.
    Statement &bind(int indice, const QDate &valore);
    // ISO "YYYY-MM-DD HH:MM:SS"; an invalid date-time is Null.
    Statement &bind(int indice, const QDateTime &valore);
    // Null for a null QVariant; otherwise by the variant's type (Money,
    // QDate, QDateTime, bool, integers, doubles, text).
    Statement &bind(int indice, const QVariant &valore);
    template <typename T>
    Statement &bind(int indice, const std::optional<T> &valore)
    {
        if (valore)
            return bind(indice, *valore);
        return bind(indice, nullptr);
    }

    // Binds every argument in order from parameter 1.
    template <typename... A>
    Statement &bindAll(const A &...valori)
    {
        int i = 0;
        (bind(++i, valori), ...);
        return *this;
    }

    // Steps once: true when a row is available, false when done.
    bool step();
    // Steps until done (a statement that returns no rows, or whose rows are
    // not wanted).
    void execute();
    // Ready to step again, bindings kept.
    void reset();
    void clearBindings();

    int columnCount() const;
    QString columnName(int colonna) const;
    // Column index by name (ignoring case as the probes do); -1 if absent.
    int columnIndex(const QString &nome) const;

    bool isNull(int colonna) const;
    std::optional<std::int64_t> int64(int colonna) const;
    std::optional<double> real(int colonna) const;
    // A Single column: the stored value back through a 32-bit float.
    std::optional<float> single(int colonna) const;
    // Null reads as the empty text; use isNull to tell them apart.
    QString text(int colonna) const;
    std::optional<Money> money(int colonna) const;
    std::optional<QDate> date(int colonna) const;
    std::optional<QDateTime> dateTime(int colonna) const;
    // Null reads as False; any non-zero value is True.
    bool boolean(int colonna) const;
    // The stored value as it is: null, qint64, double or QString.
    QVariant value(int colonna) const;

    QString sql() const;
    // The stored text's or blob's size in bytes (a text's UTF-8; 0 for a
    // number or Null), read before the value itself so that an oversized one
    // is refused without being copied.
    std::int64_t byteValore(int colonna) const;
    // False for a text whose stored bytes are no UTF-8, which text() and
    // value() would read with U+FFFD in place of what they are.
    bool testoValido(int colonna) const;
    // The value's storage class, and a text's bytes as stored (valid until
    // the next step): what a check reads without converting anything.
    enum class Memorizzato { Nullo, Intero, Reale, Testo, Blob };
    Memorizzato memorizzato(int colonna) const;
    QByteArrayView testoGrezzo(int colonna) const;

private:
    void verifica(int rc, const char *dove) const;
    Database *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    // Where it goes back when done, ready for the next use of the same SQL
    // (null: finalised).
    std::shared_ptr<struct IstruzioniPronte> m_pronte;
    QString m_sql;
};

class Database
{
public:
    enum class Apertura { LetturaScrittura, Creazione, SolaLettura };

    struct Opzioni
    {
        Apertura apertura = Apertura::LetturaScrittura;
        int attesaBloccoMs = 5000; // busy timeout: other users' short writes are waited for
    };

    // Opens path with the key and proves the key by reading the catalogue;
    // a 64-digit key in its raw form and then, on an existing file, in the
    // derived one (FormaChiave). A new file takes the first form. Throws
    // DatabaseError with its Causa on failure; a failed opening writes
    // nothing.
    Database(const QString &percorso, const QString &chiave, Opzioni opzioni);
    Database(const QString &percorso, const QString &chiave)
        : Database(percorso, chiave, Opzioni{}) {}
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return m_db; }
    QString percorso() const { return m_percorso; }

    Statement prepare(const QString &sql) { return Statement(*this, sql); }
    // One or more statements without parameters (DDL of the catalogue).
    void executeScript(const QString &sql);
    // One statement with bound parameters, run to its end; returns the rows
    // changed.
    template <typename... A>
    int execute(const QString &sql, const A &...valori)
    {
        Statement s(*this, sql);
        s.bindAll(valori...);
        s.execute();
        return modificate();
    }
    // The first column of the first row, or an empty optional when there is
    // no row or it is Null.
    template <typename... A>
    std::optional<QVariant> scalar(const QString &sql, const A &...valori)
    {
        Statement s(*this, sql);
        s.bindAll(valori...);
        if (!s.step() || s.isNull(0))
            return std::nullopt;
        return s.value(0);
    }

    // The form of the key that opened the file.
    FormaChiave formaChiave() const { return m_forma; }

    // Re-encrypts the whole file in place with a new key, in its first form
    // (sqlite3_rekey), and proves it. A failure may leave the file's pages
    // rewritten (the engine rolls back with fresh ciphertext) and this
    // connection unusable: kept for copies, never for the archive itself.
    void cambiaChiave(const QString &nuovaChiave);

    int modificate() const;
    bool inTransazione() const;

    // Called every so many steps of the engine while a statement runs (null
    // to stop): a long reading's sign of life.
    void impostaAvanzamento(std::function<void()> avanzamento);

    // Catalogue probes (names compared after Unicode upper-casing). A Jet
    // index I of table T is the SQLite index "T__I"; "PrimaryKey" is the
    // declared primary key.
    bool EsisteTabella(const QString &nome);
    bool EsisteCampo(const QString &tabella, const QString &campo);
    bool EsisteIndice(const QString &tabella, const QString &indice);
    // The exact catalogue spelling of a table name that comes from data;
    // throws (Causa::TabellaSconosciuta) when there is no such table.
    QString TabellaVerificata(const QString &nome);
    // Same for a field of a table already verified.
    QString CampoVerificato(const QString &tabella, const QString &campo);
    // Every table (TEMP ones included, sqlite_* excluded), sorted by name.
    QStringList Tabelle();
    // Field names of a table in their order.
    QStringList Campi(const QString &tabella);

    // Error of the last call on this connection, with the sqlite text;
    // erroreSistema is the system's error number of the failed call when
    // the caller took it before a later call (-1: the connection's last).
    [[noreturn]] void lancia(int rc, const QString &contesto, int erroreSistema = -1) const;

private:
    static QByteArray chiaveSqlcipher(const QString &chiave, FormaChiave forma);
    // Opens and keys the connection and proves the key; false when this form
    // of the key is not the file's and another is left to try.
    bool collega(const QString &chiave, FormaChiave forma, int flag, int attesaBloccoMs, bool ultimaProva, bool verificaTesta);
    // A plain SQLite file or a torn size, told by the file's first bytes and
    // its size; closes the connection and throws (Causa::Danneggiato).
    void verificaIntestazione();
    std::optional<QString> nomeTabella(const QString &nome);
    // The fields of a table named as the catalogue spells it.
    QStringList campiDi(const QString &tabella);
    // This connection's copy of the catalogue brought up to date.
    void aggiornaCatalogo();
    // True when the engine finds the table (and the field) as named; false
    // leaves the Unicode comparison to the caller.
    bool esisteSenzaConfronto(const QString &tabella, const QString *campo);
    sqlite3 *m_db = nullptr;
    QString m_percorso;
    FormaChiave m_forma = FormaChiave::Derivata;
    // The file's device and inode while the connection holds it (FileConnessoQui).
    std::pair<unsigned long, unsigned long> m_identità{0, 0};
    friend class Statement;
    std::shared_ptr<IstruzioniPronte> m_pronte;
    std::function<void()> m_avanzamento;
};

// BEGIN IMMEDIATE (the archive's write lock, taken at once so that keys
// computed inside are safe) or, inside a running transaction, a SAVEPOINT.
// Rolls back on destruction unless committed.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool annidata() const { return !m_savepoint.isEmpty(); }

private:
    Database &m_db;
    QString m_savepoint;
    bool m_attiva = true;
};
