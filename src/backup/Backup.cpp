#include "backup/Backup.h"
#include "core/Arrotondamento.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "db/SchemaArchivio.h"
#include "platform/CopiaDatabase.h"
#include "platform/ErroriSistema.h"
#include "platform/FileECartelle.h"
#include "platform/Impostazioni.h"
#include "ui/clsDIALOGS.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Backup::SceltaCartella g_scelta;
Backup::SpazioLibero g_spazio;

QString proprietaMancante(const char *nome)
{
    return QStringLiteral("Non è stata impostata la proprietà \"%1\"").arg(QLatin1String(nome));
}

QString testoSpazio()
{
    return QStringLiteral("Non c'è spazio sufficiente sull'unità selezionata");
}

QString senzaBarraFinale(QString p)
{
    if (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return p;
}

// KB of a byte count, halves to the even number, as the space check counts them.
std::int64_t inKB(std::int64_t byte)
{
    return Arrotondamento::InteroMezzoPari(static_cast<double>(byte) / 1024.0);
}

// Removes the temporary file on every way out but the one that renamed it.
struct FileProvvisorio
{
    QString percorso;
    ~FileProvvisorio()
    {
        if (!percorso.isEmpty())
            QFile::remove(percorso);
    }
};

// A copy's name: the root of the backup file, the moment of the backup,
// "_2", "_3"... when a copy of the same second is there, the extension.
const QString FormatoNomeCopia = QStringLiteral("_yyyy-MM-dd_HH-mm-ss");
constexpr int NomiPerSecondo = 1000;

QString nomeCopia(const QString &base, int n, const QString &estensione)
{
    return base + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + estensione;
}

QString nominaCopia(const QString &provvisorio, const QString &base, const QString &estensione)
{
    for (int n = 1; n <= NomiPerSecondo; ++n) {
        const QString candidato = nomeCopia(base, n, estensione);
        if (SpostaSenzaSovrascrivere(provvisorio, candidato))
            return candidato;
    }
    throw ErroreProgramma(58, QStringLiteral("Nella cartella %1 non c'è un nome libero per la copia.").arg(QFileInfo(base).absolutePath()));
}

// The process of this computer named by a temporary copy
// ".<radice>.<host>.<pid>.<hex>.tmp"; none for any other name.
std::optional<qint64> processoDelProvvisorio(const QString &nome, const QString &radice, bool &diQuestoHost)
{
    const QString prefisso = QLatin1Char('.') + radice + QLatin1Char('.');
    if (!nome.startsWith(prefisso) || !nome.endsWith(QLatin1String(".tmp")))
        return std::nullopt;
    const QStringList parti = nome.mid(prefisso.size(), nome.size() - prefisso.size() - 4).split(QLatin1Char('.'));
    bool numero = false;
    const qint64 pid = parti.size() == 3 ? parti.at(1).toLongLong(&numero) : 0;
    if (!numero)
        return std::nullopt;
    diQuestoHost = parti.at(0) == HostPerNomeFile();
    return pid;
}

RiordinoSalvataggi g_ultimoRiordino;

// The folders where a backup of this user is under way (or was, when its
// program was killed): the next start looks into them for its leftovers.
const QString ChiaveSalvataggiInCorso = QStringLiteral("CartelleSalvataggiInCorso");
// One program has one backup under way; a few more are those of programs
// killed. A longer list (a file edited by hand) is read up to here, and the
// start looks into no more folders than these.
constexpr qsizetype MassimoCartelleInCorso = 64;

QStringList cartelleInCorso()
{
    return LeggiElencoImpostazione(Impostazioni::Installazione, ChiaveSalvataggiInCorso, MassimoCartelleInCorso);
}

void dimenticaCartelleInCorso(const QStringList &cartelle)
{
    QStringList elenco = cartelleInCorso();
    qsizetype tolte = 0;
    for (const QString &c : cartelle)
        tolte += elenco.removeAll(c);
    if (tolte > 0)
        ScriviElencoImpostazione(Impostazioni::Installazione, ChiaveSalvataggiInCorso, elenco);
}

// True while a temporary copy of a backup is in the folder.
bool conProvvisori(const QString &cartella, const QString &radice)
{
    return !QDir(cartella).entryList({QLatin1Char('.') + radice + QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

// A backup's target folder while the backup runs: recorded before anything
// is written there, forgotten at the end (after its temporary file went); a
// folder the backup made goes again when the backup failed and left it empty.
struct CartellaInCorso
{
    QString cartella;
    bool creata = false;
    bool riuscito = false;

    void ricorda(const QString &percorso)
    {
        cartella = QDir::cleanPath(percorso);
        QStringList elenco = cartelleInCorso();
        if (!elenco.contains(cartella)) {
            // A full list gives up its oldest folder (the register still names
            // the folders of its copies).
            while (elenco.size() >= MassimoCartelleInCorso)
                elenco.removeFirst();
            elenco << cartella;
            ScriviElencoImpostazione(Impostazioni::Installazione, ChiaveSalvataggiInCorso, elenco);
        }
    }
    ~CartellaInCorso()
    {
        if (cartella.isEmpty())
            return;
        // Only an empty folder is removed: never a copy someone else put there.
        if (creata && !riuscito)
            ::rmdir(QFile::encodeName(cartella).constData());
        try {
            dimenticaCartelleInCorso({cartella});
        } catch (...) {
            // Left on the list, the folder is only looked into again at the next start.
        }
    }
};

} // namespace

QString RigaSalvataggio::versione() const
{
    return QStringLiteral("%1.%2.%3").arg(Versione_Major).arg(Versione_Minor).arg(Versione_Revision);
}

QString VersioneProgramma()
{
    const QStringList parti = QStringLiteral(NERILO_VERSION).split(QLatin1Char('.'));
    QStringList r;
    for (int i = 0; i < 3; ++i)
        r << QString::number(i < parti.size() ? parti.at(i).toInt() : 0);
    return r.join(QLatin1Char('.'));
}

Backup::Backup() = default;
Backup::~Backup() = default;

void Backup::ImpostaSceltaCartella(SceltaCartella scelta)
{
    g_scelta = std::move(scelta);
}

void Backup::ImpostaSpazioLibero(SpazioLibero spazio)
{
    g_spazio = std::move(spazio);
}

QString Backup::cartellaBackup() const
{
    if (m_baseFolder.endsWith(QLatin1Char('/')))
        return m_baseFolder + m_backupFolder;
    return m_baseFolder + QLatin1Char('/') + m_backupFolder;
}

void Backup::verificaTabella(const QString &sorgente) const
{
    if (m_tabella.isEmpty())
        throw ErroreBackup(6301, sorgente, proprietaMancante("setTable"));
}

void Backup::verificaConnessione(const QString &sorgente) const
{
    if (!m_db)
        throw ErroreBackup(6303, sorgente, proprietaMancante("setDB"));
}

void Backup::passo(const QString &nome) const
{
    if (guasto)
        guasto(nome);
}

void Backup::fallito(const std::exception &e)
{
    m_ok = false;
    m_errorMessage = DescrizioneErrore(e);
}

void Backup::setTable(const QString &valore)
{
    m_tabella = valore;
}

void Backup::setDB(const QString &percorsoArchivio)
{
    verificaTabella(QStringLiteral("setDB"));
    m_db = std::make_unique<Database>(percorsoArchivio, m_password);
    if (!m_db->EsisteTabella(m_tabella))
        createTable();
}

void Backup::backupTables(const QString &elenco)
{
    m_tabelle = elenco.split(QLatin1Char('|'));
}

void Backup::createTable()
{
    try {
        std::optional<DefinizioneTabella> d = DefinizioneDi(QStringLiteral("Salvataggi"));
        d->nome = m_tabella;
        Transaction t(*m_db);
        m_db->executeScript(d->ddl());
        t.commit();
        m_ok = true;
        m_errorMessage.clear();
    } catch (const std::exception &e) {
        fallito(e);
    }
}

std::int32_t Backup::getNextID(const QString &campo)
{
    return ProssimoID(*m_db, m_db->TabellaVerificata(m_tabella), campo);
}

bool Backup::backupFolderExists()
{
    if (m_backupFolder.isEmpty())
        throw ErroreBackup(6304, QStringLiteral("backupFolderExists"), proprietaMancante("backupFolder"));
    if (m_baseFolder.isEmpty())
        throw ErroreBackup(6307, QStringLiteral("backupFolderExists"), proprietaMancante("baseFolder"));
    const QFileInfo info(cartellaBackup());
    return info.exists() || info.isSymLink();
}

void Backup::createBackupFolder()
{
    if (m_backupFolder.isEmpty())
        throw ErroreBackup(6304, QStringLiteral("createBackupFolder"), proprietaMancante("backupFolder"));
    if (m_baseFolder.isEmpty())
        throw ErroreBackup(6307, QStringLiteral("createBackupFolder"), proprietaMancante("baseFolder"));
    // The copies hold health data: the folder is its owner's alone.
    if (::mkdir(QFile::encodeName(cartellaBackup()).constData(), 0700) != 0)
        throw ErroreProgramma(75, QStringLiteral("Impossibile creare la cartella %1: %2.")
                                      .arg(cartellaBackup(), TestoErroreSistema(errno)));
}

std::int64_t Backup::getPratiche()
{
    verificaConnessione(QStringLiteral("getPratiche"));
    return ContaRecord(*m_db, QStringLiteral("Pratiche"));
}

std::int64_t Backup::SpazioNecessario(std::int64_t pagine, std::int64_t dimensionePagina)
{
    // The journal keeps each page with its number and checksum, after a
    // header of one sector (taken as one page, the largest it can be).
    return pagine * dimensionePagina + pagine * (dimensionePagina + 8) + 2 * dimensionePagina;
}

void Backup::verificaSpazio(const QString &cartella, std::int64_t byteNecessari) const
{
    std::optional<std::int64_t> libero;
    if (g_spazio) {
        libero = g_spazio(cartella);
    } else {
        libero = SpazioLiberoUnita(cartella);
    }
    // A folder whose room cannot be read is not a full one: its cause is told.
    if (!libero) {
        errno = 0;
        struct stat st {};
        if (::stat(QFile::encodeName(cartella).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
            throw ErroreProgramma(76, QStringLiteral("La cartella %1 non esiste più: è stata rimossa o rinominata, o il suo disco "
                                                     "è stato scollegato, dopo che era stata scelta.")
                                          .arg(QDir::toNativeSeparators(cartella)));
        if (errno != 0)
            throw ErroreProgramma(75, QStringLiteral("Impossibile leggere lo spazio libero della cartella %1: %2.")
                                          .arg(QDir::toNativeSeparators(cartella), TestoErroreSistema(errno)));
    }
    if (!libero || inKB(byteNecessari) >= inKB(*libero))
        throw ErroreBackup(6310, QStringLiteral("selectBaseFolder"), testoSpazio());
}

namespace {

// The base folder of the latest copy in the register: the one the success
// message says is kept, where the next folder question opens. A row names
// its copy's file, in the copies' folder under the base folder (a row of the
// previous edition names the base folder itself).
QString cartellaUltimaCopia(Database *db, const QString &tabella)
{
    if (!db || tabella.isEmpty())
        return {};
    QString percorso;
    try {
        Statement s = db->prepare(QStringLiteral("SELECT \"Percorso\" FROM %1 ORDER BY \"Data\" DESC, \"IDBackup\" DESC LIMIT 1")
                                      .arg(QuotaIdentificatore(db->TabellaVerificata(tabella))));
        if (s.step())
            percorso = s.text(0);
    } catch (const std::exception &) {
        return {};
    }
    QFileInfo info(percorso);
    if (percorso.isEmpty() || !info.isAbsolute())
        return {};
    if (!info.isDir()) {
        info = QFileInfo(info.absolutePath());
        if (info.fileName() == NomeCartellaCopie)
            info = QFileInfo(info.absolutePath());
    }
    return info.isDir() ? info.absoluteFilePath() : QString();
}

} // namespace

void Backup::selectBaseFolder()
{
    try {
        const QString titolo = QStringLiteral("Selezionare una cartella in cui salvare i dati di Nerilo");
        QString scelta;
        if (g_scelta) {
            scelta = g_scelta(titolo);
        } else {
            clsDIALOGS dialogo;
            dialogo.strTitle(titolo);
            dialogo.strInitialDir(cartellaUltimaCopia(m_db.get(), m_tabella));
            scelta = dialogo.fstrBrowseForFolder(nullptr);
        }
        m_baseFolder = senzaBarraFinale(scelta);
        if (!m_sourceFile.isEmpty() && !m_baseFolder.isEmpty()) {
            const QFileInfo sorgente(m_sourceFile);
            if (!sorgente.isFile())
                throw ErroreProgramma(53, QStringLiteral("Impossibile trovare il file %1").arg(m_sourceFile));
            verificaSpazio(m_baseFolder, sorgente.size());
        }
        m_ok = true;
        m_errorMessage.clear();
    } catch (const std::exception &e) {
        fallito(e);
    }
}

void Backup::execBackup()
{
    const QString fonte = QStringLiteral("execBackup");
    if (m_tabelle.size() == 1 && m_tabelle.first().isEmpty())
        throw ErroreBackup(6302, fonte, proprietaMancante("backupTables"));
    verificaConnessione(fonte);
    if (m_backupFolder.isEmpty())
        throw ErroreBackup(6304, fonte, proprietaMancante("backupFolder"));
    if (m_backupFile.isEmpty())
        throw ErroreBackup(6305, fonte, proprietaMancante("backupFile"));
    if (m_sourceFile.isEmpty())
        throw ErroreBackup(6306, fonte, proprietaMancante("sourceFile"));
    if (m_baseFolder.isEmpty())
        throw ErroreBackup(6307, fonte, proprietaMancante("baseFolder"));
    if (m_password.isEmpty())
        throw ErroreBackup(6308, fonte, proprietaMancante("dbPassword"));

    m_fileCopia.clear();
    // Destroyed after the temporary file.
    CartellaInCorso inCorso;
    FileProvvisorio provvisorio;
    std::int32_t rigaInCorso = 0;
    try {
        const QString cartella = cartellaBackup();
        passo(QStringLiteral("cartella"));
        const bool esisteva = backupFolderExists();
        if (esisteva && !QFileInfo(cartella).isDir())
            throw ErroreProgramma(75, QStringLiteral("%1 non è una cartella.").arg(cartella));
        // A base folder that is not there: the creation says why, and makes nothing.
        if (!esisteva && !QFileInfo(m_baseFolder).isDir())
            createBackupFolder();

        // The room is counted before anything is made on the target: a
        // backup refused leaves no empty folder behind.
        passo(QStringLiteral("spazio"));
        verificaSpazio(esisteva ? cartella : m_baseFolder,
                       SpazioNecessario(m_db->scalar(QStringLiteral("PRAGMA page_count")).value_or(0).toLongLong(),
                                        m_db->scalar(QStringLiteral("PRAGMA page_size")).value_or(0).toLongLong()));

        // The folder is known to the next start before the temporary copy
        // exists there: a program killed before the copy's register row
        // leaves nothing that the start would not find.
        inCorso.ricorda(cartella);
        if (!esisteva) {
            createBackupFolder();
            inCorso.creata = true;
        }

        const QFileInfo nome(m_backupFile);
        const QString radice = nome.completeBaseName();
        const QString estensione = nome.suffix().isEmpty() ? QString() : QLatin1Char('.') + nome.suffix();
        provvisorio.percorso = CreaFileProvvisorio(cartella, radice);

        std::int64_t praticheArchivio = 0;
        {
            passo(QStringLiteral("copia"));
            Database::Opzioni o;
            o.apertura = Database::Apertura::Creazione;
            Database copia(provvisorio.percorso, m_password, o);
            // The count and the pages are read under one read lock: the
            // copy must hold exactly the cases counted.
            m_db->executeScript(QStringLiteral("BEGIN"));
            try {
                praticheArchivio = getPratiche();
                CopiaDatabase(*m_db, copia);
                m_db->executeScript(QStringLiteral("COMMIT"));
            } catch (...) {
                if (m_db->inTransazione())
                    m_db->executeScript(QStringLiteral("ROLLBACK"));
                throw;
            }

            passo(QStringLiteral("riduzione"));
            QStringList tenute;
            for (const QString &t : copia.Tabelle()) {
                if (m_tabelle.contains(t))
                    tenute << t;
                else
                    copia.executeScript(QStringLiteral("DROP TABLE %1").arg(QuotaIdentificatore(t)));
            }

            passo(QStringLiteral("compattazione"));
            copia.executeScript(QStringLiteral("VACUUM"));

            passo(QStringLiteral("verifica"));
            const QString integrita = copia.scalar(QStringLiteral("PRAGMA integrity_check")).value_or(QVariant()).toString();
            if (integrita != QLatin1String("ok"))
                throw ErroreProgramma(3049, QStringLiteral("La copia non ha superato la verifica di integrità: %1").arg(integrita));
            if (copia.Tabelle() != tenute)
                throw ErroreProgramma(3049, QStringLiteral("La copia non contiene le tabelle attese."));
            const std::int64_t praticheCopia = ContaRecord(copia, QStringLiteral("Pratiche"));
            if (praticheCopia != praticheArchivio)
                throw ErroreProgramma(3049, QStringLiteral("La copia contiene %1 pratiche invece di %2.")
                                                .arg(praticheCopia)
                                                .arg(praticheArchivio));
        }

        m_data = QDateTime::currentDateTime();
        m_data.setTime(QTime(m_data.time().hour(), m_data.time().minute(), m_data.time().second()));
        m_pratiche = praticheArchivio;
        verificaTabella(QStringLiteral("save"));
        if (m_versione.isEmpty())
            throw ErroreBackup(6309, QStringLiteral("save"), proprietaMancante("versione"));

        // The register row comes first and names the checked copy under its
        // temporary name; the copy then takes its own name, and the row
        // follows it. A program killed in between leaves a row naming a
        // temporary file of a process that is gone, which the next start
        // completes (RiordinaSalvataggiInterrotti): no named copy is ever
        // without its row.
        passo(QStringLiteral("registro"));
        {
            Transaction t(*m_db);
            inserisciRiga(provvisorio.percorso);
            t.commit();
            rigaInCorso = m_idbackup;
        }
        passo(QStringLiteral("nome"));
        m_fileCopia = nominaCopia(provvisorio.percorso, QDir(cartella).filePath(radice + m_data.toString(FormatoNomeCopia)), estensione);
        provvisorio.percorso.clear();
        // The new name is on disk before the row that names it: a power
        // loss cannot leave the row without its file.
        SincronizzaCartella(cartella);
        passo(QStringLiteral("conferma"));
        m_db->execute(QStringLiteral("UPDATE %1 SET \"Percorso\" = ? WHERE \"IDBackup\" = ?").arg(QuotaIdentificatore(m_db->TabellaVerificata(m_tabella))),
                      m_fileCopia, static_cast<qint64>(rigaInCorso));
        m_ok = true;
        m_errorMessage.clear();
        inCorso.riuscito = true;
    } catch (const std::exception &e) {
        // Neither the copy nor its row stays; what cannot be undone here
        // (an archive that refuses the deletion) the next start undoes.
        if (!m_fileCopia.isEmpty())
            QFile::remove(m_fileCopia);
        if (rigaInCorso != 0) {
            try {
                m_db->execute(QStringLiteral("DELETE FROM %1 WHERE \"IDBackup\" = ?").arg(QuotaIdentificatore(m_db->TabellaVerificata(m_tabella))),
                              static_cast<qint64>(rigaInCorso));
            } catch (const std::exception &) {
            }
        }
        m_fileCopia.clear();
        fallito(e);
    }
}

void Backup::inserisciRiga(const QString &file)
{
    const QStringList parti = m_versione.split(QLatin1Char('.'));
    if (parti.size() < 3)
        throw ErroreProgramma(9, QStringLiteral("Versione non valida: %1").arg(m_versione));
    int numeri[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numeri[i] = parti.at(i).toInt(&ok);
        if (!ok || numeri[i] < 0 || numeri[i] > 255)
            throw ErroreProgramma(13, QStringLiteral("Versione non valida: %1").arg(m_versione));
    }
    const QString tabella = m_db->TabellaVerificata(m_tabella);
    m_idbackup = getNextID(QStringLiteral("IDBackup"));
    m_db->execute(QStringLiteral("INSERT INTO %1 (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\", \"Versione_Major\", "
                                 "\"Versione_Minor\", \"Versione_Revision\") VALUES (?, ?, ?, ?, ?, ?, ?)")
                      .arg(QuotaIdentificatore(tabella)),
                  m_idbackup, m_data, file, static_cast<qint64>(m_pratiche), numeri[0], numeri[1], numeri[2]);
}

void Backup::save()
{
    verificaTabella(QStringLiteral("save"));
    verificaConnessione(QStringLiteral("save"));
    if (m_versione.isEmpty())
        throw ErroreBackup(6309, QStringLiteral("save"), proprietaMancante("versione"));
    try {
        Transaction t(*m_db);
        inserisciRiga(m_fileCopia);
        t.commit();
        m_ok = true;
        m_errorMessage.clear();
    } catch (const std::exception &e) {
        fallito(e);
    }
}

std::vector<RigaSalvataggio> Backup::getBackups(const QString &ordine)
{
    verificaTabella(QStringLiteral("getBackups"));
    verificaConnessione(QStringLiteral("getBackups"));
    std::vector<RigaSalvataggio> righe;
    try {
        const QString direzione = (ordine.isEmpty() ? m_ordine : ordine).trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("DESC")
            : QStringLiteral("ASC");
        Statement s = m_db->prepare(QStringLiteral("SELECT \"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\", \"Versione_Major\", "
                                                   "\"Versione_Minor\", \"Versione_Revision\" FROM %1 ORDER BY \"Data\" %2, \"IDBackup\" %2")
                                        .arg(QuotaIdentificatore(m_db->TabellaVerificata(m_tabella)), direzione));
        m_found = false;
        while (s.step()) {
            m_found = true;
            RigaSalvataggio r;
            r.IDBackup = static_cast<std::int32_t>(s.int64(0).value_or(0));
            r.Data = s.dateTime(1).value_or(QDateTime());
            r.Percorso = s.text(2);
            r.Pratiche = s.int64(3);
            r.Versione_Major = static_cast<int>(s.int64(4).value_or(0));
            r.Versione_Minor = static_cast<int>(s.int64(5).value_or(0));
            r.Versione_Revision = static_cast<int>(s.int64(6).value_or(0));
            righe.push_back(r);
        }
        m_ok = true;
        m_errorMessage.clear();
    } catch (const std::exception &e) {
        righe.clear();
        fallito(e);
    }
    return righe;
}

void Backup::getBackup(std::int32_t lngID)
{
    verificaTabella(QStringLiteral("getBackup"));
    verificaConnessione(QStringLiteral("getBackup"));
    try {
        Statement s = m_db->prepare(QStringLiteral("SELECT \"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\", \"Versione_Major\", "
                                                   "\"Versione_Minor\", \"Versione_Revision\" FROM %1 WHERE \"IDBackup\" = ?")
                                        .arg(QuotaIdentificatore(m_db->TabellaVerificata(m_tabella))));
        s.bind(1, static_cast<qint64>(lngID));
        m_found = false;
        if (s.step()) {
            m_found = true;
            m_idbackup = static_cast<std::int32_t>(s.int64(0).value_or(0));
            m_data = s.dateTime(1).value_or(QDateTime());
            m_baseFolder = s.text(2);
            m_pratiche = s.int64(3).value_or(0);
            m_versione = QStringLiteral("%1.%2.%3").arg(s.int64(4).value_or(0)).arg(s.int64(5).value_or(0)).arg(s.int64(6).value_or(0));
        }
        m_ok = true;
        m_errorMessage.clear();
    } catch (const std::exception &e) {
        fallito(e);
    }
}

void Backup::Delete(std::int32_t lngID)
{
    verificaTabella(QStringLiteral("delete"));
    verificaConnessione(QStringLiteral("delete"));
    try {
        m_db->execute(QStringLiteral("DELETE FROM %1 WHERE \"IDBackup\" = ?").arg(QuotaIdentificatore(m_db->TabellaVerificata(m_tabella))),
                      static_cast<qint64>(lngID));
        m_ok = true;
        m_errorMessage.clear();
    } catch (const std::exception &e) {
        fallito(e);
    }
}

QString RiordinoSalvataggi::testo() const
{
    QStringList righe;
    for (const QString &c : completate)
        righe << QStringLiteral("la copia %1, che un salvataggio interrotto aveva lasciato senza il suo nome definitivo, "
                                "è stata completata e compare nell'elenco;")
                     .arg(c);
    for (auto it = rimossi.cbegin(); it != rimossi.cend(); ++it)
        righe << (it.value() == 1 ? QStringLiteral("è stato rimosso un file provvisorio lasciato da un salvataggio interrotto nella cartella %1;")
                                        .arg(it.key())
                                  : QStringLiteral("sono stati rimossi %1 file provvisori lasciati da salvataggi interrotti nella cartella %2;")
                                        .arg(it.value())
                                        .arg(it.key()));
    if (righeTolte > 0)
        righe << (righeTolte == 1 ? QStringLiteral("è stata tolta dal registro la riga di un salvataggio interrotto prima della fine;")
                                  : QStringLiteral("sono state tolte dal registro %1 righe di salvataggi interrotti prima della fine;").arg(righeTolte));
    if (righe.isEmpty())
        return QString();
    righe.last().chop(1);
    return QStringLiteral("All'avvio del programma ") + righe.join(QLatin1Char(' ')) + QLatin1Char('.');
}

RiordinoSalvataggi RiordinaSalvataggiInterrotti(Database &db)
{
    RiordinoSalvataggi r;
    const QFileInfo nomeFile(NomeFileArchivio);
    const QString radice = nomeFile.completeBaseName();
    const QString estensione = nomeFile.suffix().isEmpty() ? QString() : QLatin1Char('.') + nomeFile.suffix();
    const QDateTime ieri = QDateTime::currentDateTime().addDays(-1);

    struct Riga
    {
        qint64 id;
        QDateTime data;
        QString percorso;
    };
    std::vector<Riga> righe;
    {
        Statement s = db.prepare(QStringLiteral("SELECT \"IDBackup\", \"Data\", \"Percorso\" FROM \"Salvataggi\""));
        while (s.step())
            righe.push_back({s.int64(0).value_or(0), s.dateTime(1).value_or(QDateTime()), s.text(2)});
    }
    auto registrato = [&](const QString &file) {
        return ContaRecord(db, QStringLiteral("Salvataggi"), QStringLiteral("\"Percorso\" = ?"), {file}) > 0;
    };
    QStringList cartelle;
    try {
        const QString unita = LeggiPreferenza(db, QStringLiteral("UnitàBackup")).toString();
        if (!unita.isEmpty())
            cartelle << QDir(unita).filePath(NomeCartellaCopie);
    } catch (const std::exception &) {
        // No preference row: the register's folders alone.
    }
    for (const Riga &riga : righe) {
        const QFileInfo file(riga.percorso);
        // Rows of the Windows edition name folders of another system.
        if (!file.isAbsolute())
            continue;
        cartelle << (file.isDir() ? riga.percorso : file.absolutePath());
        bool diQuestoHost = false;
        const std::optional<qint64> pid = processoDelProvvisorio(file.fileName(), radice, diQuestoHost);
        if (!pid || !QFileInfo(file.absolutePath()).isDir())
            continue;
        const bool finito = (diQuestoHost && *pid != QCoreApplication::applicationPid() && !ProcessoVivo(*pid))
            || (riga.data.isValid() && riga.data < ieri);
        if (!finito)
            continue;
        // The row was written once the copy had passed its checks.
        const QString base = QDir(file.absolutePath()).filePath(radice + riga.data.toString(FormatoNomeCopia));
        QString nome;
        if (file.isFile() && !QFileInfo::exists(riga.percorso + QStringLiteral("-journal"))) {
            try {
                nome = nominaCopia(riga.percorso, base, estensione);
            } catch (const std::exception &) {
                continue;
            }
        } else if (!file.exists()) {
            // Killed once the copy had its name: the first of the names of
            // that moment that no other row holds.
            for (int n = 1; n <= NomiPerSecondo && nome.isEmpty(); ++n) {
                const QString candidato = nomeCopia(base, n, estensione);
                if (!QFileInfo::exists(candidato))
                    break;
                if (!registrato(candidato))
                    nome = candidato;
            }
        }
        Transaction t(db);
        if (nome.isEmpty()) {
            db.execute(QStringLiteral("DELETE FROM \"Salvataggi\" WHERE \"IDBackup\" = ?"), riga.id);
            ++r.righeTolte;
        } else {
            db.execute(QStringLiteral("UPDATE \"Salvataggi\" SET \"Percorso\" = ? WHERE \"IDBackup\" = ?"), nome, riga.id);
            r.completate << nome;
        }
        t.commit();
    }
    // The folders of backups under way when their program ended, also the
    // first backup into a folder that no row names yet.
    const QStringList inCorso = cartelleInCorso();
    cartelle << inCorso;
    cartelle.removeDuplicates();
    for (const QString &c : std::as_const(cartelle)) {
        if (c.isEmpty() || !QFileInfo(c).isDir())
            continue;
        const int n = RimuoviProvvisoriAbbandonati(c, radice);
        if (n > 0)
            r.rimossi[QDir::cleanPath(c)] += n;
    }
    // A folder leaves the list once nothing of an unfinished backup is left
    // there; one on a drive not plugged in (its parent missing too) stays.
    QStringList finite;
    for (const QString &c : inCorso) {
        const bool cartella = QFileInfo(c).isDir();
        if ((cartella && !conProvvisori(c, radice)) || (!cartella && QFileInfo(QFileInfo(c).path()).isDir()))
            finite << c;
    }
    // One write for them all.
    dimenticaCartelleInCorso(finite);
    g_ultimoRiordino = r;
    return r;
}

const RiordinoSalvataggi &UltimoRiordinoSalvataggi()
{
    return g_ultimoRiordino;
}
