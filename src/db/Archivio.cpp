#include "db/Archivio.h"
#include "db/VerificaCopia.h"

#include "db/AccessoArchivio.h"
#include "db/SchemaArchivio.h"
#include "core/Errori.h"
#include "platform/CopiaDatabase.h"
#include "platform/ErroriSistema.h"
#include "platform/FileECartelle.h"
#include "platform/Impostazioni.h"
#include "platform/Percorsi.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// SQLITE_CORRUPT, without the engine's header here.
constexpr int SQLITE_CORRUPT_CODICE = 11;

std::unique_ptr<Database> g_archivio;
QString g_percorsoDati;
QString g_chiave;
std::unique_ptr<FilePresenza> g_presenza;
// Whether the open archive was read through at its opening, and whether this
// program was then its only user.
bool g_verificato = false;
bool g_soloAllApertura = false;

// The settings key of the archive as this program last left it whole.
const QString ChiaveArchivioIntegro = QStringLiteral("ArchivioIntegro");

// Moves tmp to destinazione only if destinazione does not exist, atomically.
// Returns false when destinazione already exists.
bool spostaSenzaSovrascrivere(const QString &tmp, const QString &destinazione)
{
    try {
        return SpostaSenzaSovrascrivere(tmp, destinazione);
    } catch (const ErroreProgramma &e) {
        throw DatabaseError(QStringLiteral("Impossibile installare l'archivio in %1: %2").arg(destinazione, e.descrizione()));
    }
}

// A hidden temporary file beside the archive (the name that
// RimuoviResiduiInstallazione knows), removed unless it took another name.
struct Provvisorio
{
    explicit Provvisorio(const QString &strPercorsoDati)
    {
        try {
            file = CreaFileProvvisorio(strPercorsoDati, NomeFileArchivio);
        } catch (const ErroreProgramma &e) {
            throw DatabaseError(e.descrizione(), 0, DatabaseError::Causa::AccessoNegato);
        }
    }
    ~Provvisorio()
    {
        if (!file.isEmpty()) {
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-journal"));
        }
    }
    QString file;
};

// Which file a path names: a program that re-keys the archive replaces it.
std::pair<dev_t, ino_t> identitaFile(const QString &percorso)
{
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return {0, 0};
    return {st.st_dev, st.st_ino};
}

// The path, file, size and times of an archive: any write to the file, by
// whatever program, gives another print (the change time cannot be set back).
QString improntaFile(const QString &percorso)
{
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1|%2|%3|%4|%5.%6|%7.%8")
        .arg(percorso)
        .arg(qulonglong(st.st_dev))
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec))
        .arg(qlonglong(st.st_ctim.tv_sec))
        .arg(qlonglong(st.st_ctim.tv_nsec));
}

// Under this connection's write lock the engine has already rolled back a
// journal that needed it: what is left beside the archive belongs to no
// transaction. Removed by its name alone; it is never opened.
void RimuoviGiornaleAbbandonato(const QString &archivio)
{
    const QByteArray giornale = QFile::encodeName(archivio + QStringLiteral("-journal"));
    struct stat st {};
    if (::lstat(giornale.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(giornale.constData());
}

} // namespace

QStringList ChiaviArchivio(const QString &chiave)
{
    if (chiave == strPasswordArchivioPredefinita)
        return {chiave, strPasswordArchivioPrecedente};
    return {chiave};
}

int RimuoviResiduiInstallazione(const QString &strPercorsoDati)
{
    return RimuoviProvvisoriAbbandonati(strPercorsoDati, NomeFileArchivio);
}

QString GeneraChiaveArchivio()
{
    // 32 bytes from the system's source, written as 64 hexadecimal digits.
    QByteArray byte(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(byte.data()),
                                         reinterpret_cast<quint32 *>(byte.data() + byte.size()));
    return QString::fromLatin1(byte.toHex());
}

void VerificaArchivio(Database &db)
{
    QString perché;
    QString testoArchivio;
    try {
        // An empty or cut file opens with any key and holds no tables.
        for (const QString &t : {QStringLiteral("Preferenze"), QStringLiteral("Pratiche")})
            if (perché.isEmpty() && !db.EsisteTabella(t))
                perché = QStringLiteral("è vuoto o danneggiato (vi manca la tabella %1).").arg(t);
        if (perché.isEmpty()) {
            QStringList problemi;
            Statement controllo(db, QStringLiteral("PRAGMA quick_check"));
            while (controllo.step())
                if (controllo.text(0) != QLatin1String("ok"))
                    problemi << controllo.text(0);
            if (!problemi.isEmpty()) {
                perché = QStringLiteral("è danneggiato.");
                testoArchivio = problemi.mid(0, 5).join(QStringLiteral("; "));
            }
        }
    } catch (const DatabaseError &e) {
        // Another user's write lock is no damage: the caller reports it as such.
        if (e.causa() == DatabaseError::Causa::Bloccato)
            throw;
        perché = QStringLiteral("è danneggiato.");
        testoArchivio = e.testoArchivio();
    }
    if (!perché.isEmpty())
        throw DatabaseError(QStringLiteral("Il file dell'archivio %1 %2 Ripristinare una copia di salvataggio dell'archivio.")
                                .arg(db.percorso(), perché),
                            SQLITE_CORRUPT_CODICE, DatabaseError::Causa::Danneggiato, testoArchivio);
}

QString PercorsoArchivio(const QString &strPercorsoDati)
{
    return QDir(strPercorsoDati).filePath(NomeFileArchivio);
}

QString PercorsoArchivioDistribuito()
{
    return QDir(CartellaProgramma()).filePath(NomeFileArchivio);
}

QString NomeImpostazioni()
{
    return QStringLiteral("Nerilo Roved ediv ivarovu");
}

bool ScriviDateAggiornamento(const QString &fileDate, QSettings &impostazioni)
{
    if (!QFileInfo::exists(fileDate))
        return false;
    QSettings origine(fileDate, QSettings::IniFormat);
    origine.beginGroup(QStringLiteral("Aggiornamento"));
    QList<std::pair<QString, QString>> date;
    for (const QString &chiave : {QStringLiteral("Indici"), QStringLiteral("Tribunali"), QStringLiteral("Programma")}) {
        const QString data = origine.value(chiave).toString().trimmed();
        // Only a real "dd-mm-yyyy" date reaches the settings read by the
        // information window and the update check.
        if (!QDate::fromString(data, QStringLiteral("dd-MM-yyyy")).isValid())
            continue;
        date.append({QStringLiteral("Aggiornamento/") + chiave, data});
    }
    ScriviSeDiversi(impostazioni, date, QStringLiteral("le date di aggiornamento dei dati"));
    return !date.isEmpty();
}

bool InstallaArchivioDistribuito(const QString &strPercorsoDati, const QString &strPasswordArchivio, QSettings &impostazioni,
                                 const QString &archivioDistribuito, const QString &chiaveDistribuita)
{
    const QString destinazione = PercorsoArchivio(strPercorsoDati);
    if (QFileInfo::exists(destinazione) || QFileInfo(destinazione).isSymLink())
        return false;
    if (!QFileInfo::exists(archivioDistribuito))
        throw DatabaseError(QStringLiteral("Il file dell'archivio %1 non esiste e l'archivio distribuito con il programma (%2) non è stato trovato.")
                                .arg(destinazione, archivioDistribuito),
                            0, DatabaseError::Causa::FileMancante);
    CartelleNuove cartelleNuove;
    if (!cartelleNuove.crea(strPercorsoDati, PermessiCartellaDati))
        throw DatabaseError(QStringLiteral("Impossibile creare la cartella dei dati %1.").arg(strPercorsoDati), 0,
                            DatabaseError::Causa::AccessoNegato);

    Provvisorio tmp(strPercorsoDati);
    QFile::setPermissions(tmp.file, PermessiFileDati);
    {
        // The copy is written under this installation's key and proved
        // before it takes the archive's name: a broken copy never becomes
        // the archive.
        Database::Opzioni o;
        o.apertura = Database::Apertura::SolaLettura;
        Database distribuito(archivioDistribuito, chiaveDistribuita, o);
        CopiaDatabaseSottoChiave(distribuito, tmp.file, strPasswordArchivio);
    }
    if (!spostaSenzaSovrascrivere(tmp.file, destinazione))
        return false; // another program installed it first
    cartelleNuove.conserva();
    ScriviDateAggiornamento(QFileInfo(archivioDistribuito).dir().filePath(NomeFileDateAggiornamento), impostazioni);
    return true;
}

void ApriArchivio(const QString &strPercorsoDati, const QString &strPasswordArchivio, int attesaBloccoMs)
{
    Database::Opzioni o;
    o.attesaBloccoMs = attesaBloccoMs;
    const QString percorso = PercorsoArchivio(strPercorsoDati);
    std::unique_ptr<Database> db;
    std::unique_ptr<FilePresenza> presenza;
    const QString lasciatoIntegro = LeggiImpostazione(Impostazioni::Installazione, ChiaveArchivioIntegro);
    bool verificato = true;
    for (int tentativo = 1;; ++tentativo) {
        const auto identita = identitaFile(percorso);
        const QString impronta = improntaFile(percorso);
        // A damaged archive is never written to: it is checked before
        // anything else, unless nobody changed it since this program last
        // left it whole (reading a large archive through takes a while).
        // Anybody sharing the folder may have put another file there: it is
        // read through in a process of its own before this engine parses
        // it, unless it is the file the open connection already holds
        // (never opened by a second process beside it).
        verificato = impronta.isEmpty() || impronta != lasciatoIntegro;
        const bool giàAperto = g_archivio && identita.second != 0 && identitaFile(g_archivio->percorso()) == identita;
        if (verificato && !giàAperto) {
            // Read once, under the engine's shared lock, into a private copy
            // that the process checks; the archive itself is then opened
            // where it is. A file changed since that reading (another
            // program's commit, or anybody with write access to the folder
            // rewriting it) is read and checked again; what such a user
            // writes after this point is beyond any check (README.md).
            VerificaCopiaPrivata(percorso, strPasswordArchivio, FileVerificato::Archivio, attesaBloccoMs);
            if (improntaFile(percorso) != impronta) {
                if (tentativo < 3)
                    continue;
                throw DatabaseError(TestoArchivioInUso(percorso), 5, DatabaseError::Causa::Bloccato);
            }
        }
        db = std::make_unique<Database>(percorso, strPasswordArchivio, o);
        if (verificato && giàAperto)
            VerificaArchivio(*db);
        CreaTabellaScal(*db);
        presenza = std::make_unique<FilePresenza>(strPercorsoDati);
        // Another program re-keying the archive renames its new file over
        // this one under the write lock, once it has found no presence
        // file: with ours there, taking that lock tells whether the file
        // opened is still the archive.
        bool stesso;
        {
            Transaction tx(*db);
            stesso = identitaFile(percorso) == identita;
            // A journal that a program killed before its first sync left
            // (a header of zeros, never replayed) stays until the next write;
            // with the write lock held and nobody else connected, it is
            // nobody's: it goes now.
            if (stesso && ContaUtentiCollegati(strPercorsoDati) == 1)
                RimuoviGiornaleAbbandonato(percorso);
        }
        if (stesso || tentativo == 3)
            break;
        presenza.reset();
        db.reset();
    }
    // The new connection replaces an open one only once it is proved.
    AbbandonaTransazioniAperte();
    g_presenza.reset();
    g_archivio = std::move(db);
    g_presenza = std::move(presenza);
    g_percorsoDati = strPercorsoDati;
    g_chiave = strPasswordArchivio;
    g_verificato = verificato;
    g_soloAllApertura = ContaUtentiCollegati(strPercorsoDati) == 1;
}

bool RichiaveArchivio(const QString &nuovaChiave)
{
    Database &db = dbArchivio();
    const FormaChiave forma = ChiaveGrezzaPossibile(nuovaChiave) ? FormaChiave::Grezza : FormaChiave::Derivata;
    if (nuovaChiave == g_chiave && db.formaChiave() == forma)
        return false;
    const QString archivio = db.percorso();
    const QString dati = g_percorsoDati;
    // Not over the rename of a file that another program has open: with its
    // presence file there, or its write under way, the next start re-keys.
    if (ContaUtentiCollegati(dati) > 1 || db.inTransazione())
        return false;
    // The new file is this user's: an archive of another user's is left to
    // its owner's start, so that nobody loses the access the file gave.
    struct stat originale {};
    if (::stat(QFile::encodeName(archivio).constData(), &originale) != 0 || originale.st_uid != ::geteuid())
        return false;
    const auto versione = [&db]() { return db.scalar(QStringLiteral("PRAGMA data_version")).value_or(QVariant()).toLongLong(); };
    const qint64 primaDellaCopia = versione();
    Provvisorio tmp(dati);
    CopiaDatabaseSottoChiave(db, tmp.file, nuovaChiave);
    // Its group and mode those of the archive (a data folder shared by a group).
    if (::chown(QFile::encodeName(tmp.file).constData(), static_cast<uid_t>(-1), originale.st_gid) != 0
        || ::chmod(QFile::encodeName(tmp.file).constData(), originale.st_mode & 07777) != 0)
        return false;
    {
        // The write lock from here to the rename: no other program commits
        // or finishes opening the file in between (ApriArchivio).
        std::unique_ptr<Transaction> blocco;
        try {
            blocco = std::make_unique<Transaction>(db);
        } catch (const DatabaseError &e) {
            if (e.causa() == DatabaseError::Causa::Bloccato)
                return false;
            throw;
        }
        if (versione() != primaDellaCopia || ContaUtentiCollegati(dati) > 1)
            return false;
        if (::rename(QFile::encodeName(tmp.file).constData(), QFile::encodeName(archivio).constData()) != 0)
            throw DatabaseError(QStringLiteral("Impossibile sostituire l'archivio %1 con la sua copia sotto la nuova chiave: %2.")
                                    .arg(archivio, TestoErroreSistema(errno)),
                                0, DatabaseError::Causa::AccessoNegato);
        tmp.file.clear();
        // The new name is on disk before the old file goes from memory.
        SincronizzaCartella(dati);
    }
    ChiudiArchivio();
    ApriArchivio(dati, nuovaChiave);
    return true;
}

void ChiudiArchivio()
{
    AbbandonaTransazioniAperte();
    // An archive that this program alone had open from its opening to now
    // is as its own writes left it: its print is kept for the next opening.
    // Any other closing forgets it, and the next opening checks.
    const QString percorso = g_archivio ? g_archivio->percorso() : QString();
    const bool integro = g_archivio && g_soloAllApertura && g_presenza
                         && ContaUtentiCollegati(g_percorsoDati) == 1;
    g_archivio.reset();
    if (!percorso.isEmpty()) {
        try {
            const QString impronta = integro ? improntaFile(percorso) : QString();
            if (!impronta.isEmpty())
                ScriviImpostazione(Impostazioni::Installazione, ChiaveArchivioIntegro, impronta);
            else if (!LeggiImpostazione(Impostazioni::Installazione, ChiaveArchivioIntegro).isEmpty())
                EliminaImpostazione(Impostazioni::Installazione, ChiaveArchivioIntegro);
        } catch (const std::exception &) {
            // Without the print the next opening checks the archive: nothing is lost.
        }
    }
    g_presenza.reset();
}

bool ArchivioVerificatoAllApertura()
{
    return g_verificato;
}

bool ArchivioAperto()
{
    return g_archivio != nullptr;
}

Database &dbArchivio()
{
    if (!g_archivio)
        throw DatabaseError(QStringLiteral("L'archivio non è aperto."));
    return *g_archivio;
}

QString PercorsoDatiArchivio()
{
    return g_percorsoDati;
}

QString strPercorsoBlocchi()
{
    return g_percorsoDati;
}

QString PasswordArchivio()
{
    return g_chiave;
}

ArchivioChiusoPerOperazione::ArchivioChiusoPerOperazione() : m_percorsoDati(g_percorsoDati), m_chiave(g_chiave)
{
    ChiudiArchivio();
}

ArchivioChiusoPerOperazione::~ArchivioChiusoPerOperazione()
{
    if (m_riaperto)
        return;
    try {
        riapri();
    } catch (...) {
        // Reported by the operation's own handler when it calls riapri().
    }
}

QString ArchivioChiusoPerOperazione::percorsoArchivio() const
{
    return PercorsoArchivio(m_percorsoDati);
}

void ArchivioChiusoPerOperazione::riapri()
{
    m_riaperto = true;
    ApriArchivio(m_percorsoDati, m_chiave);
}
