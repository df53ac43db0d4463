#pragma once
// The backup engine: one encrypted copy of the archive, reduced to the tables
// the caller lists, written into "<base folder>/<backup folder>" under a name
// of its own (never over an existing file), checked before it gets that name,
// and recorded in the register of copies. It also lists, reads and deletes
// register rows, asks for the base folder and checks its free space.
//
// Outcomes of the operations are reported in ok() and errorMessage(); a
// property left unset raises ErroreBackup (6301-6309) before anything is done.

#include "core/Errori.h"
#include "platform/Database.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// An error of the engine: its number, the operation that raised it and the
// description the user is shown.
class ErroreBackup : public ErroreProgramma
{
public:
    ErroreBackup(int numero, const QString &sorgente, const QString &descrizione)
        : ErroreProgramma(numero, descrizione), m_sorgente(sorgente) {}
    const QString &sorgente() const { return m_sorgente; }

private:
    QString m_sorgente;
};

// One row of the register.
struct RigaSalvataggio
{
    std::int32_t IDBackup = 0;
    QDateTime Data;
    QString Percorso;                  // the copy's file (the folder, in rows of the Windows edition)
    std::optional<std::int64_t> Pratiche;
    int Versione_Major = 0;
    int Versione_Minor = 0;
    int Versione_Revision = 0;

    // major.minor.revision
    QString versione() const;
};

class Backup
{
public:
    Backup();
    ~Backup();
    Backup(const Backup &) = delete;
    Backup &operator=(const Backup &) = delete;

    // Moment of the backup (or of the register row last read).
    QDateTime Data() const { return m_data; }
    void Data(const QDateTime &valore) { m_data = valore; }
    // The base folder, without a trailing "/"; the same value as baseFolder.
    QString percorso() const { return m_baseFolder; }
    void percorso(const QString &valore) { m_baseFolder = valore; }
    std::int64_t Pratiche() const { return m_pratiche; }
    void Pratiche(std::int64_t valore) { m_pratiche = valore; }
    QString versione() const { return m_versione; }
    void versione(const QString &valore) { m_versione = valore; }
    // Opens the engine's own connection on the archive file and creates the
    // register table when it is missing. Raises 6301 without setTable.
    void setDB(const QString &percorsoArchivio);
    void setTable(const QString &valore);
    // The register, by Data in the order given (or collatingOrder when
    // empty): "DESC" newest first, anything else oldest first.
    std::vector<RigaSalvataggio> getBackups(const QString &ordine = QString());
    QString collatingOrder() const { return m_ordine; }
    void collatingOrder(const QString &valore) { m_ordine = valore; }
    // Reads one register row into the properties (found() tells whether it exists).
    void getBackup(std::int32_t lngID);
    bool found() const { return m_found; }
    // Makes, checks, names and registers one copy.
    void execBackup();
    QString backupFolder() const { return m_backupFolder; }
    void backupFolder(const QString &valore) { m_backupFolder = valore; }
    // Names of the tables the copy keeps, joined by "|" (compared with case).
    void backupTables(const QString &elenco);
    // Writes the register row of fileCopia().
    void save();
    bool ok() const { return m_ok; }
    QString errorMessage() const { return m_errorMessage; }
    std::int32_t idbackup() const { return m_idbackup; }
    // Deletes one register row; the copy stays on disk.
    void Delete(std::int32_t lngID);
    // The name copies are made from: "NeriloVizar.db" gives
    // "NeriloVizar_2024-05-01_10-00-00.db".
    QString backupFile() const { return m_backupFile; }
    void backupFile(const QString &valore) { m_backupFile = valore; }
    bool backupFolderExists();
    // Creates the backup folder, readable by its owner only (one level: the
    // base folder must exist).
    void createBackupFolder();
    QString sourceFile() const { return m_sourceFile; }
    void sourceFile(const QString &valore) { m_sourceFile = valore; }
    QString baseFolder() const { return m_baseFolder; }
    void baseFolder(const QString &valore) { m_baseFolder = valore; }
    void dbPassword(const QString &valore) { m_password = valore; }
    // Cases in the archive, on the engine's connection.
    std::int64_t getPratiche();
    // Asks for the base folder and, when sourceFile is set, checks that the
    // drive has room for it (6310).
    void selectBaseFolder();

    // The file the last backup wrote, named by its register row.
    QString fileCopia() const { return m_fileCopia; }
    // The backup folder: baseFolder + "/" + backupFolder.
    QString cartellaBackup() const;

    // The folder chooser (default: the system's, through clsDIALOGS) and the
    // free bytes of a folder (default: the file system's); tests set their own.
    using SceltaCartella = std::function<QString(const QString &titolo)>;
    using SpazioLibero = std::function<std::optional<std::int64_t>(const QString &cartella)>;
    static void ImpostaSceltaCartella(SceltaCartella scelta);
    static void ImpostaSpazioLibero(SpazioLibero spazio);

    // Called with the name of each step of execBackup before it runs
    // ("cartella", "spazio", "copia", "riduzione", "compattazione",
    // "verifica", "registro", "nome", "conferma"); a test throws from it to
    // fail there, or stops the program there.
    std::function<void(const QString &passo)> guasto;

    // The room a copy of an archive of that many pages needs in its folder,
    // at most: the copy, and the journal of its compaction, which keeps the
    // copy's pages (all but the free ones) until the compaction ends.
    static std::int64_t SpazioNecessario(std::int64_t pagine, std::int64_t dimensionePagina);

private:
    void verificaTabella(const QString &sorgente) const;
    void verificaConnessione(const QString &sorgente) const;
    void createTable();
    std::int32_t getNextID(const QString &campo);
    // The insert of the register row of that file, inside the caller's transaction.
    void inserisciRiga(const QString &file);
    void verificaSpazio(const QString &cartella, std::int64_t byteNecessari) const;
    void passo(const QString &nome) const;
    void fallito(const std::exception &e);

    QDateTime m_data;
    std::int64_t m_pratiche = 0;
    QString m_versione;
    std::unique_ptr<Database> m_db;
    QString m_tabella;
    QString m_ordine;
    bool m_found = false;
    QStringList m_tabelle{QString()};
    QString m_backupFolder;
    QString m_backupFile;
    QString m_sourceFile;
    QString m_baseFolder;
    bool m_ok = false;
    QString m_errorMessage;
    QString m_password;
    std::int32_t m_idbackup = 0;
    QString m_fileCopia;
};

// The application's version as major.minor.revision ("6.1.0").
QString VersioneProgramma();

// The folder, inside the chosen one, that holds the copies.
inline const QString NomeCartellaCopie = QStringLiteral("Backup Nerilo Roved ediv ivarovu");

// What the start found of backups that a program ended half-way through.
struct RiordinoSalvataggi
{
    // Copies whose register row the killed program had written and which
    // are now named and registered.
    QStringList completate;
    // Folder -> temporary files (unfinished copies and their journals) removed.
    QMap<QString, int> rimossi;
    // Register rows of copies that were never finished, removed.
    int righeTolte = 0;

    bool vuoto() const { return completate.isEmpty() && rimossi.isEmpty() && righeTolte == 0; }
    // What the restore window tells; empty when nothing was found.
    QString testo() const;
};

// At the start: a register row that still names the temporary copy of a
// program of this computer that is gone (or a day old) is completed, the
// copy getting its name when it has none yet, or removed when its copy is
// gone; then the temporary copies of such programs are removed from every
// folder the register names and from the backup folder of the preferred
// backup drive (UnitàBackup). A folder that is not there (a drive not
// plugged in) is left for a later start. The result is also kept for
// UltimoRiordinoSalvataggi.
RiordinoSalvataggi RiordinaSalvataggiInterrotti(Database &db);
const RiordinoSalvataggi &UltimoRiordinoSalvataggi();
