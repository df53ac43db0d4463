#include "db/AccessoArchivio.h"
#include "platform/ErroriSistema.h"

#include "db/Archivio.h"
#include "db/SchemaArchivio.h"
#include "platform/FileECartelle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <QDateTime>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::unique_ptr<Transaction>> g_transazioni;
// The presence file of this program, never taken for a stale one, and the
// descriptor that holds its locks.
QString g_presenzaPropria;
int g_fdPresenzaPropria = -1;
// The cases this program holds open, and how many holders each has.
QHash<std::int32_t, int> g_praticheAperte;

// The column's catalogue definition, or one made from its declared SQLite
// type for a table the catalogue does not know.
DefinizioneCampo definizioneCampo(Database &db, const QString &tabella, const QString &campo)
{
    if (auto t = DefinizioneDi(tabella))
        if (const DefinizioneCampo *c = t->campo(campo))
            return *c;
    DefinizioneCampo c;
    c.nome = campo;
    Statement s = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QuotaIdentificatore(tabella)));
    while (s.step()) {
        if (!NomiUguali(s.text(1), campo))
            continue;
        const QString tipo = s.text(2).toUpper();
        c.tipo = tipo.contains(QLatin1String("INT")) ? TipoCampo::Lungo
            : tipo.contains(QLatin1String("REAL")) ? TipoCampo::Doppio
                                                   : TipoCampo::Testo;
    }
    return c;
}

bool tabellaTemporanea(Database &db, const QString &tabella)
{
    return db.scalar(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?"), tabella).has_value();
}

QString codifica(const QString &parte)
{
    // "." separates the parts of the name, "/" cannot stand in a file name.
    return QString::fromLatin1(QUrl::toPercentEncoding(parte, QByteArray(), QByteArrayLiteral(".~")));
}

QString decodifica(const QString &parte)
{
    return QUrl::fromPercentEncoding(parte.toLatin1());
}

QString prefissoBlocco(const QString &tabella, std::int32_t id)
{
    return codifica(tabella) + QLatin1Char('.') + QString::number(id) + QLatin1Char('.');
}

QStringList fileBlocco(const QString &cartella, const QString &prefisso)
{
    QStringList trovati;
    const QStringList tutti = QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &f : tutti)
        if (f.startsWith(prefisso))
            trovati << f;
    return trovati;
}

} // namespace

// ----------------------------------------------------------- lookups

std::optional<QVariant> RecuperaValoreCampo(Database &db, const QString &tabella, const QString &campo,
                                            const QString &campiChiave, const QVariant &valoriChiave)
{
    try {
        const QString t = db.TabellaVerificata(tabella);
        const QString c = db.CampoVerificato(t, campo);
        const QStringList chiavi = campiChiave.split(QLatin1Char(';'));
        QVariantList valori;
        if (chiavi.size() == 1)
            valori << valoriChiave;
        else
            for (const QString &v : valoriChiave.toString().split(QLatin1Char(';')))
                valori << v;
        if (valori.size() != chiavi.size())
            return std::nullopt;

        QStringList condizioni;
        QVariantList legati;
        for (int i = 0; i < chiavi.size(); ++i) {
            const QString k = db.CampoVerificato(t, chiavi[i].trimmed());
            condizioni << QuotaIdentificatore(k) + QStringLiteral(" = ?");
            legati << ValorePerCampo(definizioneCampo(db, t, k), valori[i]);
        }
        Statement s = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                     .arg(QuotaIdentificatore(c), QuotaIdentificatore(t), condizioni.join(QStringLiteral(" AND "))));
        for (int i = 0; i < legati.size(); ++i)
            s.bind(i + 1, legati[i]);
        if (!s.step())
            return std::nullopt;
        return ValoreDaCampo(definizioneCampo(db, t, c), s.value(0));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QVariant> RecuperaValoreCampo(const QString &tabella, const QString &campo, const QString &campiChiave,
                                            const QVariant &valoriChiave)
{
    if (!ArchivioAperto())
        return std::nullopt;
    return RecuperaValoreCampo(dbArchivio(), tabella, campo, campiChiave, valoriChiave);
}

namespace {

const QString ChiaviAssegnate = QStringLiteral("ChiaviAssegnate");

// The highest key given in the table, from its row of ChiaviAssegnate (0
// for none); the record is made when an archive put back from an older copy
// lacks it until the next start's upgrade.
std::int64_t ultimaChiaveAssegnata(Database &db, const QString &tabella)
{
    if (!db.EsisteTabella(ChiaviAssegnate)) {
        db.executeScript(DefinizioneDi(ChiaviAssegnate)->ddl());
        return 0;
    }
    const auto u = db.scalar(QStringLiteral("SELECT \"UltimaChiave\" FROM \"ChiaviAssegnate\" WHERE \"Tabella\" = ?1"), tabella);
    return u && !u->isNull() ? u->toLongLong() : 0;
}

void scriviUltimaChiave(Database &db, const QString &tabella, std::int64_t chiave)
{
    db.execute(QStringLiteral("INSERT OR REPLACE INTO \"ChiaviAssegnate\" (\"Tabella\", \"UltimaChiave\") VALUES (?1, ?2)"), tabella,
               chiave);
}

bool conRegistroChiavi(const QString &tabella)
{
    for (const ChiaveRegistrata &k : ChiaviRegistrate())
        if (tabella.compare(k.tabella, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::int64_t chiaveMassima(Database &db, const QString &t, const QString &c)
{
    const auto massimo = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QuotaIdentificatore(c), QuotaIdentificatore(t)));
    return massimo && !massimo->isNull() ? massimo->toLongLong() : 0;
}

} // namespace

std::int32_t ProssimoID(Database &db, const QString &tabella, const QString &campoChiave)
{
    const QString t = db.TabellaVerificata(tabella);
    const QString c = db.CampoVerificato(t, campoChiave);
    if (!db.EsisteIndice(t, QStringLiteral("PrimaryKey")))
        throw DatabaseError(QStringLiteral("La tabella %1 non ha una chiave primaria.").arg(t));
    const bool temporanea = tabellaTemporanea(db, t);
    if (!db.inTransazione() && !temporanea)
        throw DatabaseError(QStringLiteral("Nuova chiave della tabella %1 chiesta fuori da una transazione di scrittura.").arg(t));
    std::int64_t ultima = chiaveMassima(db, t, c);
    // Above every key stored and every key ever given: a key whose row was
    // deleted is never given again, so a window still holding a deleted
    // row cannot write onto a new one. Rows added by a program that keeps
    // no record (an earlier version) are above the record, and counted.
    const bool registrata = !temporanea && conRegistroChiavi(t);
    if (registrata)
        ultima = std::max(ultima, ultimaChiaveAssegnata(db, t));
    const qint64 prossimo = ultima + 1;
    if (prossimo > std::numeric_limits<std::int32_t>::max())
        throw DatabaseError(QStringLiteral("Le chiavi della tabella %1 sono esaurite.").arg(t));
    if (registrata)
        scriviUltimaChiave(db, t, prossimo);
    return static_cast<std::int32_t>(prossimo);
}

const std::vector<ChiaveRegistrata> &ChiaviRegistrate()
{
    static const std::vector<ChiaveRegistrata> chiavi{
        {QStringLiteral("Pratiche"), QStringLiteral("IDPratica")},
        {QStringLiteral("SpeseDanniMateriali"), QStringLiteral("IDSpesa")},
        {QStringLiteral("Acconti"), QStringLiteral("IDAcconto")},
        {QStringLiteral("PensioneSociale"), QStringLiteral("IDPensioneSociale")},
    };
    return chiavi;
}

void RicordaChiaviAssegnate(Database &db, const QString &tabella, const QString &campoChiave)
{
    const QString t = db.TabellaVerificata(tabella);
    if (!conRegistroChiavi(t))
        return;
    const QString c = db.CampoVerificato(t, campoChiave);
    const std::int64_t massima = chiaveMassima(db, t, c);
    if (massima > ultimaChiaveAssegnata(db, t))
        scriviUltimaChiave(db, t, massima);
}

std::int32_t ProssimoID(const QString &tabella, const QString &campoChiave)
{
    return ProssimoID(dbArchivio(), tabella, campoChiave);
}

std::int64_t ContaRecord(Database &db, const QString &tabella, const QString &condizione, const QVariantList &valori)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QuotaIdentificatore(db.TabellaVerificata(tabella)));
    if (!condizione.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + condizione;
    Statement s = db.prepare(sql);
    for (int i = 0; i < valori.size(); ++i)
        s.bind(i + 1, valori[i]);
    if (!s.step())
        return 0;
    return s.int64(0).value_or(0);
}

std::int64_t ContaRecord(const QString &tabella, const QString &condizione, const QVariantList &valori)
{
    return ContaRecord(dbArchivio(), tabella, condizione, valori);
}

int RecuperaProgressivoPratica(std::int64_t idPratica)
{
    // Read directly, not through RecuperaValoreCampo, which answers "no value"
    // for every failure: an archive held by another program must not pass
    // for a case that is gone.
    Statement s(dbArchivio(), QStringLiteral("SELECT \"ProgressivoPratica\" FROM \"Pratiche\" WHERE \"IDPratica\" = ?"));
    s.bind(1, QVariant::fromValue<qint64>(idPratica));
    if (!s.step())
        throw DatabaseError(QStringLiteral("La pratica non è più nell'archivio: può averla cancellata un altro utente."));
    return s.isNull(0) ? 0 : s.value(0).toInt();
}

std::optional<std::int64_t> ContaPraticheArchivio(const QString &percorso, const QString &password)
{
    try {
        Database::Opzioni o;
        o.apertura = Database::Apertura::SolaLettura;
        Database altro(percorso, password.isEmpty() ? PasswordArchivio() : password, o);
        const auto n = altro.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Pratiche\""));
        if (!n)
            return std::nullopt;
        return n->toLongLong();
    } catch (...) {
        return std::nullopt;
    }
}

// ----------------------------------------------------------- preferences

QVariant LeggiPreferenza(Database &db, const QString &campo)
{
    const QString c = db.CampoVerificato(QStringLiteral("Preferenze"), campo);
    Statement s = db.prepare(QStringLiteral("SELECT %1 FROM \"Preferenze\" ORDER BY rowid LIMIT 1").arg(QuotaIdentificatore(c)));
    if (!s.step())
        throw DatabaseError(QStringLiteral("La tabella Preferenze non contiene righe."));
    return ValoreDaCampo(definizioneCampo(db, QStringLiteral("Preferenze"), c), s.value(0));
}

QVariant LeggiPreferenza(const QString &campo)
{
    return LeggiPreferenza(dbArchivio(), campo);
}

void ScriviPreferenza(Database &db, const QString &campo, const QVariant &valore)
{
    const QString c = db.CampoVerificato(QStringLiteral("Preferenze"), campo);
    const QVariant v = ValorePerCampo(definizioneCampo(db, QStringLiteral("Preferenze"), c), valore);
    // A value already there is not written again: the start writes back
    // values that seldom change, and each write is a journal and its syncs.
    Statement s = db.prepare(QStringLiteral("UPDATE \"Preferenze\" SET %1 = ?1 WHERE rowid = (SELECT MIN(rowid) FROM \"Preferenze\") "
                                            "AND %1 IS NOT ?1")
                                 .arg(QuotaIdentificatore(c)));
    s.bind(1, v);
    s.execute();
    if (db.modificate() == 0 && !db.scalar(QStringLiteral("SELECT 1 FROM \"Preferenze\" LIMIT 1")))
        throw DatabaseError(QStringLiteral("La tabella Preferenze non contiene righe."));
}

void ScriviPreferenza(const QString &campo, const QVariant &valore)
{
    ScriviPreferenza(dbArchivio(), campo, valore);
}

// ----------------------------------------------------------- transactions

void IniziaTransazione()
{
    g_transazioni.push_back(std::make_unique<Transaction>(dbArchivio()));
}

void ConfermaTransazione()
{
    if (g_transazioni.empty())
        throw DatabaseError(QStringLiteral("Nessuna transazione in corso."));
    std::unique_ptr<Transaction> t = std::move(g_transazioni.back());
    g_transazioni.pop_back();
    t->commit();
}

void AnnullaTransazione()
{
    if (g_transazioni.empty())
        throw DatabaseError(QStringLiteral("Nessuna transazione in corso."));
    std::unique_ptr<Transaction> t = std::move(g_transazioni.back());
    g_transazioni.pop_back();
    t->rollback();
}

void AbbandonaTransazioniAperte()
{
    while (!g_transazioni.empty())
        g_transazioni.pop_back(); // innermost first: each rolls back
}

// ----------------------------------------------------------- users and locks

QString NomeUtenteWindows()
{
    QString nome;
    if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        nome = QString::fromLocal8Bit(pw->pw_name);
    if (nome.isEmpty())
        nome = qEnvironmentVariable("USER");
    if (nome.isEmpty())
        nome = QString::number(::geteuid());
    return nome.toUpper();
}

QString NomeComputer() { return QSysInfo::machineHostName(); }

namespace {

// The range of a lock request (a length of 0: to the end of the file).
struct flock regione(short tipo, off_t inizio, off_t lunghezza)
{
    struct flock l {};
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    l.l_start = inizio;
    l.l_len = lunghezza;
    return l;
}

// A write lock on the whole open file, held by this open file description
// (not by the process), so the system drops it when the program ends in
// any way, a kill included. False when another holds it.
bool bloccaFile(int fd)
{
    struct flock l = regione(F_WRLCK, 0, 0);
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

QString nomeHost() { return QSysInfo::machineHostName(); }

// The bytes of a presence file: the first tells that its program runs, the
// byte of a case's key that the program holds the case open. An earlier
// version locked the whole file, which tells a running program all the same.
// A case's byte lies two apart from the next one's and from the first, so
// that the system never joins two locks of one program into one range.
constexpr off_t ByteVita = 0;
constexpr off_t byteDellaPratica(std::int32_t id) { return 2 * static_cast<off_t>(id); }

bool bloccaByte(int fd, off_t byte, short tipo)
{
    struct flock l = regione(tipo, byte, 1);
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// The presence file's lines: user, host, process id.
QStringList righePresenza(int fd)
{
    QFile f;
    QStringList righe;
    if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        righe = QString::fromUtf8(f.read(4096)).split(QStringLiteral("\r\n"));
    f.close();
    return righe;
}

// Each presence file of the folder but this program's own, through a
// descriptor of its own, opened with modo, closed once fa has seen it: the
// locks of this program are on descriptions of their own, never dropped here.
template <typename Azione>
void perOgniAltraPresenza(const QString &cartella, const QString &propria, int modo, Azione &&fa)
{
    const QDir dir(cartella);
    for (const QString &nome : dir.entryList({QStringLiteral("*.usr")}, QDir::Files)) {
        const QString percorso = dir.filePath(nome);
        if (!propria.isEmpty() && QFileInfo(percorso) == QFileInfo(propria))
            continue;
        // Only a file of a program is one: a link, a pipe or a device of
        // that name is never followed, waited on or read.
        const int fd = ::open(QFile::encodeName(percorso).constData(), modo | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            continue;
        }
        fa(percorso, fd);
        ::close(fd);
    }
}

} // namespace

int RimuoviPresenzeOrfane(const QString &strPercorsoDati, const QString &propria)
{
    int rimossi = 0;
    perOgniAltraPresenza(strPercorsoDati, propria, O_RDWR, [&rimossi](const QString &percorso, int fd) {
        if (bloccaFile(fd)) {
            // Nobody holds it. Its owner wrote user, host and process id:
            // on this host the process decides (a program of an earlier
            // version holds no lock); elsewhere the lock alone does, once the
            // file is old enough that its owner has surely locked it.
            const QStringList righe = righePresenza(fd);
            const QString host = righe.value(1);
            bool orfano;
            if (!host.isEmpty() && host == nomeHost())
                orfano = !ProcessoVivo(righe.value(2).toLongLong());
            else
                orfano = QFileInfo(percorso).lastModified().secsTo(QDateTime::currentDateTime()) > 10;
            if (orfano && ::unlink(QFile::encodeName(percorso).constData()) == 0)
                ++rimossi;
        }
    });
    return rimossi;
}

int ContaUtentiCollegati(const QString &strPercorsoDati)
{
    // A program that ended without closing (a crash, a kill) left its file:
    // it is no user.
    RimuoviPresenzeOrfane(strPercorsoDati, g_presenzaPropria);
    // Each program creates its own as a file: a link of that name is none.
    return static_cast<int>(QDir(strPercorsoDati).entryList({QStringLiteral("*.usr")}, QDir::Files | QDir::NoSymLinks).size());
}

FilePresenza::FilePresenza(const QString &cartella)
{
    RimuoviPresenzeOrfane(cartella);
    const QString base = codifica(NomeUtenteWindows()) + QLatin1Char('_') + codifica(nomeHost())
        + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid());
    for (int tentativo = 0; tentativo < 20; ++tentativo) {
        const QString nome = tentativo == 0 ? base : base + QStringLiteral("_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        const QString percorso = QDir(cartella).filePath(nome + QStringLiteral(".usr"));
        const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
        if (fd >= 0) {
            ::fchmod(fd, 0660);
            bloccaByte(fd, ByteVita, F_WRLCK);
            const QByteArray testo = (NomeUtenteWindows() + QStringLiteral("\r\n") + nomeHost() + QStringLiteral("\r\n")
                                      + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("\r\n"))
                                         .toUtf8();
            if (::write(fd, testo.constData(), static_cast<size_t>(testo.size())) < 0) {
                // The name alone tells the presence; the content only helps tell a stale one.
            }
            m_fd = fd;
            m_percorso = percorso;
            g_presenzaPropria = percorso;
            g_fdPresenzaPropria = fd;
            // Cases opened before the archive was (re)opened keep their claim.
            for (auto it = g_praticheAperte.cbegin(); it != g_praticheAperte.cend(); ++it)
                bloccaByte(fd, byteDellaPratica(it.key()), F_WRLCK);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    throw DatabaseError(QStringLiteral("Impossibile creare il file di presenza nella cartella dei dati %1.").arg(cartella), 0,
                        DatabaseError::Causa::AccessoNegato);
}

FilePresenza::~FilePresenza()
{
    if (!m_percorso.isEmpty()) {
        QFile::remove(m_percorso);
        if (g_presenzaPropria == m_percorso) {
            g_presenzaPropria.clear();
            g_fdPresenzaPropria = -1;
        }
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

PraticaAperta::PraticaAperta(std::int32_t idPratica) : m_id(idPratica)
{
    // The byte is locked by the first holder; a lock that cannot be taken
    // (no presence file) only leaves the others untold.
    if (g_praticheAperte[m_id]++ == 0 && g_fdPresenzaPropria >= 0 && m_id > 0)
        bloccaByte(g_fdPresenzaPropria, byteDellaPratica(m_id), F_WRLCK);
}

PraticaAperta::~PraticaAperta()
{
    if (--g_praticheAperte[m_id] > 0)
        return;
    g_praticheAperte.remove(m_id);
    if (g_fdPresenzaPropria >= 0 && m_id > 0)
        bloccaByte(g_fdPresenzaPropria, byteDellaPratica(m_id), F_UNLCK);
}

std::vector<ProgrammaConPratica> ProgrammiConPraticaAperta(const QString &cartella, std::int32_t idPratica)
{
    std::vector<ProgrammaConPratica> programmi;
    if (idPratica <= 0 || cartella.isEmpty())
        return programmi;
    perOgniAltraPresenza(cartella, g_presenzaPropria, O_RDONLY, [&programmi, idPratica](const QString &, int fd) {
        struct flock l = regione(F_RDLCK, byteDellaPratica(idPratica), 1);
        // An earlier version's lock of the whole file tells a running
        // program, not an open case.
        if (::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK && !(l.l_start == 0 && l.l_len == 0)) {
            const QStringList righe = righePresenza(fd);
            programmi.push_back({righe.value(0).trimmed(), righe.value(1).trimmed()});
        }
    });
    return programmi;
}

std::vector<ProgrammaConPratica> ProgrammiConPraticaAperta(std::int32_t idPratica)
{
    return ProgrammiConPraticaAperta(strPercorsoBlocchi(), idPratica);
}

QString TestoProgrammaConPratica(const ProgrammaConPratica &programma)
{
    const QString utente = programma.Utente.isEmpty() ? QStringLiteral("sconosciuto") : programma.Utente;
    if (programma.Host.isEmpty())
        return QStringLiteral("utente ") + utente;
    return QStringLiteral("utente %1, computer %2").arg(utente, programma.Host);
}

QString ParolaOperazioneBlocco(int operazione)
{
    switch (operazione) {
    case 0: return QStringLiteral("inserimento");
    case 1: return QStringLiteral("modifica");
    case 2: return QStringLiteral("cancellazione");
    default: return QString();
    }
}

QString TestoBloccoOccupato(const BloccoRecord &blocco)
{
    return QStringLiteral("L'utente ") + blocco.Utente + QStringLiteral(" sta bloccando il record") + QLatin1Char('\r')
        + QStringLiteral("per un'operazione di ") + ParolaOperazioneBlocco(blocco.Operazione);
}

QString NomeFileBlocco(const BloccoRecord &blocco)
{
    const QString utente = blocco.Utente.isEmpty() ? NomeUtenteWindows() : blocco.Utente;
    return prefissoBlocco(blocco.Tabella, blocco.ID) + codifica(utente) + QLatin1Char('.') + QString::number(blocco.Operazione);
}

bool CreaBloccoRecord(const QString &cartella, const BloccoRecord &blocco)
{
    const QString nome = NomeFileBlocco(blocco);
    QFile f(QDir(cartella).filePath(nome));
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const int codice = errno;
        if (QFileInfo::exists(f.fileName()))
            return false;
        throw DatabaseError(QStringLiteral("Impossibile creare il blocco del record nella cartella %1: %2.").arg(cartella, TestoErroreFile(f, codice)),
                            0, DatabaseError::Causa::AccessoNegato);
    }
    const bool scritto = f.write("\r\n", 2) == 2;
    f.close();
    // Another user's lock on the same row has another name: any second
    // file of the row means the row was not free, and ours goes.
    const QStringList presenti = fileBlocco(cartella, prefissoBlocco(blocco.Tabella, blocco.ID));
    if (presenti.size() != 1 || !scritto) {
        QFile::remove(f.fileName());
        if (!scritto)
            throw DatabaseError(QStringLiteral("Impossibile scrivere il blocco del record nella cartella %1.").arg(cartella), 0,
                                DatabaseError::Causa::AccessoNegato);
        return false;
    }
    return true;
}

bool CreaBloccoRecord(const BloccoRecord &blocco)
{
    return CreaBloccoRecord(strPercorsoBlocchi(), blocco);
}

BloccoRecord LeggiBloccoRecord(const QString &cartella, const QString &tabella, std::int32_t id)
{
    BloccoRecord b;
    b.Tabella = tabella;
    b.ID = id;
    const QString prefisso = prefissoBlocco(tabella, id);
    const QStringList trovati = fileBlocco(cartella, prefisso);
    if (trovati.isEmpty())
        return b;
    const QStringList parti = trovati.first().mid(prefisso.size()).split(QLatin1Char('.'));
    bool ok = false;
    const int operazione = parti.size() == 2 ? parti[1].toInt(&ok) : 0;
    if (!ok)
        throw DatabaseError(QStringLiteral("Nome del blocco del record non valido: %1").arg(trovati.first()));
    b.Utente = decodifica(parti[0]);
    b.Operazione = static_cast<std::int16_t>(operazione);
    return b;
}

BloccoRecord LeggiBloccoRecord(const QString &tabella, std::int32_t id)
{
    return LeggiBloccoRecord(strPercorsoBlocchi(), tabella, id);
}

void RimuoviBloccoRecord(const QString &cartella, const BloccoRecord &blocco)
{
    QFile::remove(QDir(cartella).filePath(NomeFileBlocco(blocco)));
}

void RimuoviBloccoRecord(const BloccoRecord &blocco)
{
    RimuoviBloccoRecord(strPercorsoBlocchi(), blocco);
}

std::unique_ptr<BloccoRecordAttivo> BloccoRecordAttivo::Prendi(const QString &cartella, const QString &tabella, std::int32_t id,
                                                               int operazione, BloccoRecord *detentore)
{
    BloccoRecord b;
    b.Tabella = tabella;
    b.ID = id;
    b.Utente = NomeUtenteWindows();
    b.Operazione = static_cast<std::int16_t>(operazione);
    if (CreaBloccoRecord(cartella, b))
        return std::unique_ptr<BloccoRecordAttivo>(new BloccoRecordAttivo(cartella, b));
    if (detentore)
        *detentore = LeggiBloccoRecord(cartella, tabella, id);
    return nullptr;
}

BloccoRecordAttivo::~BloccoRecordAttivo()
{
    RimuoviBloccoRecord(m_cartella, m_blocco);
}
