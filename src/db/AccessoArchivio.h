#pragma once
// Small helpers through which the program reads single values, counts rows,
// takes new keys, reads and writes the one preferences row, brackets work in
// a transaction, counts the connected users, marks rows being changed and
// the cases open in the program.
// Without a Database argument they work on dbArchivio.

#include "platform/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

// The value of campo in the first row of tabella whose key fields equal the
// key values, as the field's own type (Money, bool, float, QDate, qint64,
// double, QString). Several key fields are joined by ";" and so are their
// values. std::nullopt when no row matches or the names are unknown (what
// the original told with the text "#ERR#"); a null QVariant when the field
// holds no value. Never throws.
std::optional<QVariant> RecuperaValoreCampo(Database &db, const QString &tabella, const QString &campo,
                                            const QString &campiChiave, const QVariant &valoriChiave);
std::optional<QVariant> RecuperaValoreCampo(const QString &tabella, const QString &campo,
                                            const QString &campiChiave, const QVariant &valoriChiave);

// 1 + the highest key of the table's primary key, 1 on an empty table; for
// the tables of ChiaviRegistrate also above the highest key ever given in
// it (kept in ChiaviAssegnate, which it moves): such a key is never given
// twice. Must run inside the writing transaction (Transaction), which makes
// the key safe between users; the per-connection ledger table needs none.
std::int32_t ProssimoID(Database &db, const QString &tabella, const QString &campoChiave);
std::int32_t ProssimoID(const QString &tabella, const QString &campoChiave);
// The tables whose rows windows write back under the key they read (a
// case, its expenses and advances, a social pension period): a deleted
// row's key given again would let a window still holding it write onto
// another row.
struct ChiaveRegistrata
{
    QString tabella;
    QString campo;
};
const std::vector<ChiaveRegistrata> &ChiaviRegistrate();
// Before rows of such a table are deleted, inside the deleting
// transaction: the record of keys given raised to the table's highest key,
// so that keys given by a program that keeps no record (an earlier version,
// a restore) are not given again once their rows are gone.
void RicordaChiaviAssegnate(Database &db, const QString &tabella, const QString &campoChiave);

// Rows of tabella meeting condizione, a SQL condition with "?" placeholders
// bound to valori in order; every row without a condition.
std::int64_t ContaRecord(Database &db, const QString &tabella, const QString &condizione = QString(),
                         const QVariantList &valori = {});
std::int64_t ContaRecord(const QString &tabella, const QString &condizione = QString(), const QVariantList &valori = {});

// ProgressivoPratica of the case (0 when the field holds no value); throws
// DatabaseError when there is no such case, or when the archive cannot be
// read (held by another program: Causa::Bloccato). Its texts name no case:
// the caller names it by number and year.
int RecuperaProgressivoPratica(std::int64_t idPratica);

// Cases in another archive file, opened read-only with the password (the
// open archive's key when none is given); empty when anything fails.
std::optional<std::int64_t> ContaPraticheArchivio(const QString &percorso, const QString &password = QString());

// One field of the first Preferenze row, as the field's type (null when it
// holds no value). Throws on an unknown field or a table without rows.
QVariant LeggiPreferenza(Database &db, const QString &campo);
QVariant LeggiPreferenza(const QString &campo);
void ScriviPreferenza(Database &db, const QString &campo, const QVariant &valore);
void ScriviPreferenza(const QString &campo, const QVariant &valore);

// Begin / commit / roll back on dbArchivio for the callers that cannot hold
// a Transaction object across their steps; they nest as savepoints.
void IniziaTransazione();
void ConfermaTransazione();
void AnnullaTransazione();
// Rolls back what the three above left open (the archive is closing).
void AbbandonaTransazioniAperte();

// ------------------------------------------------------- users and locks

// The user running the program, upper case; the numeric user id when no
// name is found, so it is never empty.
QString NomeUtenteWindows();
// The name of this computer, as the presence files give it.
QString NomeComputer();

// Presence files "*.usr" (ordinary, not hidden) in the data folder, after
// the stale ones are removed.
int ContaUtentiCollegati(const QString &strPercorsoDati);

// Removes the presence files whose program no longer runs (killed, crashed):
// each running program holds a lock on its own file that the system releases
// when the process ends; a file of this host whose process is gone is stale
// too. The file named propria is never touched. Returns how many went.
int RimuoviPresenzeOrfane(const QString &strPercorsoDati, const QString &propria = QString());

// This program's presence file in the data folder, created exclusively when
// the archive is opened (stale ones removed first), locked while it is open
// and removed when it closes. It holds three lines: user, host, process id.
// Its first byte is locked for as long as the program runs; each case open
// in the program locks one more byte of it (PraticaAperta), so that the
// lock, and with it the claim, ends with the process however it ends.
class FilePresenza
{
public:
    explicit FilePresenza(const QString &cartella);
    ~FilePresenza();
    FilePresenza(const FilePresenza &) = delete;
    FilePresenza &operator=(const FilePresenza &) = delete;
    QString percorso() const { return m_percorso; }

private:
    QString m_percorso;
    int m_fd = -1;
};

// A case held open in this program's window: the case's byte of the
// presence file locked while the object lives (a no-op without a presence
// file). Two holders of one case in the program share the lock.
class PraticaAperta
{
public:
    explicit PraticaAperta(std::int32_t idPratica);
    ~PraticaAperta();
    PraticaAperta(const PraticaAperta &) = delete;
    PraticaAperta &operator=(const PraticaAperta &) = delete;

private:
    std::int32_t m_id;
};

// Another running program that holds a case open, as its presence file
// names it.
struct ProgrammaConPratica
{
    QString Utente;
    QString Host;
};

// The other programs of the data folder that hold the case open; this
// program's own file is never counted. Reads the locks only: takes none.
std::vector<ProgrammaConPratica> ProgrammiConPraticaAperta(const QString &cartella, std::int32_t idPratica);
std::vector<ProgrammaConPratica> ProgrammiConPraticaAperta(std::int32_t idPratica);
// "utente ROSSI, computer ufficio-2" (the host left out when unknown).
QString TestoProgrammaConPratica(const ProgrammaConPratica &programma);

// Operation codes of a lock: 0 insertion, 1 change, 2 deletion.
struct BloccoRecord
{
    QString Tabella;
    std::int32_t ID = 0;
    QString Utente; // empty: no lock found
    std::int16_t Operazione = 0;
};

// "inserimento", "modifica", "cancellazione".
QString ParolaOperazioneBlocco(int operazione);
// "L'utente <user> sta bloccando il record" CR "per un'operazione di <word>".
QString TestoBloccoOccupato(const BloccoRecord &blocco);

// The lock file's name: table.key.user.operation, a "." or "%" in the user
// written %2E / %25 so the name splits back into its four parts.
QString NomeFileBlocco(const BloccoRecord &blocco);

// Creates the lock file exclusively in cartella. Returns false, and leaves
// nothing behind, when the row is already locked (by anyone, this user
// included). Throws DatabaseError when the folder cannot be written.
bool CreaBloccoRecord(const QString &cartella, const BloccoRecord &blocco);
bool CreaBloccoRecord(const BloccoRecord &blocco);
// The lock held on a row, or one with an empty Utente.
BloccoRecord LeggiBloccoRecord(const QString &cartella, const QString &tabella, std::int32_t id);
BloccoRecord LeggiBloccoRecord(const QString &tabella, std::int32_t id);
// Removes the lock file; a lock already gone is not an error.
void RimuoviBloccoRecord(const QString &cartella, const BloccoRecord &blocco);
void RimuoviBloccoRecord(const BloccoRecord &blocco);

// A lock held for the length of one change: taken in the constructor,
// removed on every way out. Prendi returns null, with the holder in
// *detentore, when another holds the row.
class BloccoRecordAttivo
{
public:
    static std::unique_ptr<BloccoRecordAttivo> Prendi(const QString &cartella, const QString &tabella, std::int32_t id,
                                                      int operazione, BloccoRecord *detentore = nullptr);
    ~BloccoRecordAttivo();
    BloccoRecordAttivo(const BloccoRecordAttivo &) = delete;
    BloccoRecordAttivo &operator=(const BloccoRecordAttivo &) = delete;
    const BloccoRecord &blocco() const { return m_blocco; }

private:
    BloccoRecordAttivo(QString cartella, BloccoRecord blocco) : m_cartella(std::move(cartella)), m_blocco(std::move(blocco)) {}
    QString m_cartella;
    BloccoRecord m_blocco;
};
