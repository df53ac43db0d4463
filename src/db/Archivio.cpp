#include "db/Archivio.h"

#include "db/AccessoArchivio.h"
#include "db/SchemaArchivio.h"
#include "core/Errori.h"
#include "platform/FileECartelle.h"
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
#include <unistd.h>

namespace {

// SQLITE_CORRUPT, without the engine's header here.
constexpr int SQLITE_CORRUPT_CODICE = 11;

std::unique_ptr<Database> g_archivio;
QString g_percorsoDati;
QString g_chiave;
std::unique_ptr<FilePresenza> g_presenza;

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

} // namespace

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
    bool scritto = false;
    for (const QString &chiave : {QStringLiteral("Indici"), QStringLiteral("Tribunali"), QStringLiteral("Programma")}) {
        const QString data = origine.value(chiave).toString().trimmed();
        // Only a real "dd-mm-yyyy" date reaches the settings read by the
        // information window and the update check.
        if (!QDate::fromString(data, QStringLiteral("dd-MM-yyyy")).isValid())
            continue;
        impostazioni.setValue(QStringLiteral("Aggiornamento/") + chiave, data);
        scritto = true;
    }
    impostazioni.sync();
    return scritto;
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

    const QString tmp = QDir(strPercorsoDati).filePath(QStringLiteral(".%1.%2.%3.%4.tmp")
                                                          .arg(NomeFileArchivio, HostPerNomeFile())
                                                          .arg(QCoreApplication::applicationPid())
                                                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    struct Pulizia
    {
        QString file;
        ~Pulizia() { QFile::remove(file); }
    } pulizia{tmp};

    if (!QFile::copy(archivioDistribuito, tmp))
        throw DatabaseError(QStringLiteral("Impossibile copiare l'archivio distribuito in %1.").arg(strPercorsoDati), 0,
                            DatabaseError::Causa::AccessoNegato);
    QFile::setPermissions(tmp, PermessiFileDati);
    {
        // The copy is opened, proved and re-keyed before it takes the
        // archive's name: a broken copy never becomes the archive.
        Database copia(tmp, chiaveDistribuita);
        if (strPasswordArchivio != chiaveDistribuita)
            copia.cambiaChiave(strPasswordArchivio);
    }
    if (!spostaSenzaSovrascrivere(tmp, destinazione))
        return false; // another program installed it first
    cartelleNuove.conserva();
    ScriviDateAggiornamento(QFileInfo(archivioDistribuito).dir().filePath(NomeFileDateAggiornamento), impostazioni);
    return true;
}

void ApriArchivio(const QString &strPercorsoDati, const QString &strPasswordArchivio, int attesaBloccoMs)
{
    Database::Opzioni o;
    o.attesaBloccoMs = attesaBloccoMs;
    auto db = std::make_unique<Database>(PercorsoArchivio(strPercorsoDati), strPasswordArchivio, o);
    // A damaged archive is never written to: it is checked before anything else.
    VerificaArchivio(*db);
    CreaTabellaScal(*db);
    auto presenza = std::make_unique<FilePresenza>(strPercorsoDati);
    // The new connection replaces an open one only once it is proved.
    AbbandonaTransazioniAperte();
    g_presenza.reset();
    g_archivio = std::move(db);
    g_presenza = std::move(presenza);
    g_percorsoDati = strPercorsoDati;
    g_chiave = strPasswordArchivio;
}

void ChiudiArchivio()
{
    AbbandonaTransazioniAperte();
    g_archivio.reset();
    g_presenza.reset();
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
