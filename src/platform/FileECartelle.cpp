/*
 * Folder and file services for Linux: searching folder trees, describing mounted drives, making
 * and clearing temporary files, moving without overwriting, cleaning names and reading a backup's
 * description file. Drive questions start from the mount table named by a SorgentiUnita, which
 * ElencoUnitaMontate turns into entries that montaggioDi and the classification tests then
 * consult. Temporary files carry their host and process in their name: CreaFileProvvisorio writes
 * that name and provvisorioDi reads it back, so the two must agree. The changeable state kept
 * between calls is the SorgentiUnita set through ImpostaSorgentiUnita.
 */
#include "platform/FileECartelle.h"
#include "platform/ErroriSistema.h"
#include "platform/FileEsterno.h"
#include "core/Errori.h"
#include "core/Valori.h"
#include "platform/Percorsi.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void cedi()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The folder opened for reading: false, with what the user reads of the
// cause, when it cannot be (no rights, gone meanwhile...). QDir lists such a
// folder as empty, which would hide it from the search.
bool leggibile(const QString &cartella, QString &causa)
{
    DIR *d = ::opendir(QFile::encodeName(cartella).constData());
    if (d) {
        ::closedir(d);
        return true;
    }
    switch (errno) {
    case EACCES:
    case EPERM:
        causa = QStringLiteral("Permesso negato");
        break;
    case ENOENT:
    case ENOTDIR:
        causa = QStringLiteral("Impossibile trovare il percorso");
        break;
    default:
        causa = QStringLiteral("Errore di accesso al percorso/file");
        break;
    }
    return false;
}

void segnalaIllegibile(QList<CartellaIllegibile> *illeggibili, const QString &cartella, const QString &causa)
{
    if (illeggibili)
        illeggibili->append(CartellaIllegibile{cartella, causa});
}

// Returns whether the folder has subfolders; appends the finds to lista.
bool cercaIn(const QString &cartella, const QString &relativo, QString &lista, QList<CartellaIllegibile> *illeggibili)
{
    // Looks for relativo under this folder, then goes down into the subfolders. The return value
    // tells about this folder's own subfolders, not about finds, and the recursive calls ignore
    // it.
    QString c = cartella;
    if (!c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    // Bounds the depth: above 250 characters for folder plus relative path the branch ends,
    // without an entry in illeggibili. With a relativo of 20 characters, folders up to 230, slash
    // included, are still searched.
    if ((c + relativo).size() > 250)
        return false;
    QString causa;
    if (!leggibile(c, causa)) {
        segnalaIllegibile(illeggibili, c.left(c.size() - 1), causa);
        return false;
    }
    const QFileInfo bersaglio(c + relativo);
    const QDir dove(bersaglio.path());
    const QStringList trovati = dove.entryList({bersaglio.fileName()}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i < trovati.size(); ++i) {
        // One entry for each matching file, naming the folder the relative path starts from and
        // not the file: two matches for /x append "/x|/x|".
        lista += c.left(c.size() - 1) + QLatin1Char('|');
        cedi();
    }
    // Links are left out, so a link to a parent folder cannot make the recursion endless; hidden
    // folders are left out too, as QDir::Hidden is not asked for.
    const QStringList sotto = QDir(c).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &s : sotto)
        cercaIn(c + s, relativo, lista, illeggibili);
    return !sotto.isEmpty();
}

QString senzaBarraFinale(QString p)
{
    // The size test keeps the root: "/media/usb//" becomes "/media/usb", while "/" stays as it is.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// Mount-table fields escape blanks and a few other characters as \ooo.
QString decodificaMontaggio(const QByteArray &campo)
{
    QByteArray r;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        // Three characters must follow the backslash: "\040" is octal for 32, so USB\040KEY reads
        // as "USB KEY". A sequence that is not octal is copied as it stands. The bytes are
        // collected first and decoded as UTF-8 at the end, since one character may take several
        // escapes.
        if (campo.at(i) == '\\' && i + 3 < campo.size()) {
            bool ok = false;
            const int v = campo.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                r.append(static_cast<char>(v));
                i += 3;
                continue;
            }
        }
        r.append(campo.at(i));
    }
    return QString::fromUtf8(r);
}

bool pseudo(const QString &tipo, const QString &radice)
{
    static const QSet<QString> tipi = {
        QStringLiteral("proc"), QStringLiteral("sysfs"), QStringLiteral("devtmpfs"), QStringLiteral("devpts"),
        QStringLiteral("cgroup"), QStringLiteral("cgroup2"), QStringLiteral("securityfs"), QStringLiteral("debugfs"),
        QStringLiteral("tracefs"), QStringLiteral("pstore"), QStringLiteral("bpf"), QStringLiteral("mqueue"),
        QStringLiteral("hugetlbfs"), QStringLiteral("configfs"), QStringLiteral("fusectl"), QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"), QStringLiteral("rpc_pipefs"), QStringLiteral("nsfs"),
        QStringLiteral("selinuxfs"), QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("fuse.portal")};
    if (tipi.contains(tipo))
        return true;
    // The added slash limits the match to whole names: /dev/shm matches, /devel does not.
    for (const char *p : {"/proc", "/sys", "/dev"})
        if (radice == QLatin1String(p) || radice.startsWith(QLatin1String(p) + QLatin1Char('/')))
            return true;
    if (radice.startsWith(QLatin1String("/run/")) && !radice.startsWith(QLatin1String("/run/media/")))
        return true;
    return false;
}

QString leggiRiga(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

// "sdb1" -> "sdb", "mmcblk0p1" -> "mmcblk0", "nvme0n1p2" -> "nvme0n1".
QString discoDi(const QString &nome)
{
    QString d = nome;
    // The names of these disks can themselves end in a digit, so what is cut is the last p and the
    // number after it. Trimming digits alone would turn mmcblk0p1 into mmcblk0p.
    if ((d.startsWith(QLatin1String("mmcblk")) || d.startsWith(QLatin1String("nvme"))) && d.contains(QLatin1Char('p'))) {
        const qsizetype p = d.lastIndexOf(QLatin1Char('p'));
        bool ok = false;
        d.mid(p + 1).toInt(&ok);
        return ok ? d.left(p) : d;
    }
    while (!d.isEmpty() && d.back().isDigit())
        d.chop(1);
    return d;
}

// Asks sysfs in three ways, and one "1" is enough: the name as a whole disk, the parent folder of
// a partition's entry, then the disk name worked out by discoDi. A device outside /dev/, such as a
// network share, is not removable.
bool dispositivoRimovibile(const QString &dispositivo, const SorgentiUnita &s)
{
    if (!dispositivo.startsWith(QLatin1String("/dev/")))
        return false;
    QString reale = dispositivo;
    const QFileInfo fi(dispositivo);
    // A name such as /dev/disk/by-label/X is a link, and sysfs knows the device by its real name.
    // With another radiceSys the name is taken as written, so this machine's devices do not mix
    // with that tree.
    if (fi.exists() && s.radiceSys == QLatin1String("/sys"))
        reale = fi.canonicalFilePath();
    const QString nome = QFileInfo(reale).fileName();
    if (nome.isEmpty())
        return false;
    const QString sys = s.radiceSys;
    if (leggiRiga(sys + QStringLiteral("/block/") + nome + QStringLiteral("/removable")) == QLatin1String("1"))
        return true;
    // A partition: its disk is the parent folder of its sysfs entry.
    const QFileInfo voce(sys + QStringLiteral("/class/block/") + nome);
    if (voce.exists()) {
        const QString disco = QFileInfo(voce.canonicalFilePath()).path();
        if (leggiRiga(disco + QStringLiteral("/removable")) == QLatin1String("1"))
            return true;
    }
    return leggiRiga(sys + QStringLiteral("/block/") + discoDi(nome) + QStringLiteral("/removable")) == QLatin1String("1");
}

bool sottoMedia(const QString &radice)
{
    return radice.startsWith(QLatin1String("/media/")) || radice.startsWith(QLatin1String("/run/media/"));
}

const UnitaMontata *montaggioDi(const QList<UnitaMontata> &unita, const QString &percorso)
{
    // The longest mount point that contains the path wins: /media/usb/a belongs to /media/usb
    // before /. The result points into unita, so that list must outlive it unchanged; it is null
    // when nothing matches.
    const UnitaMontata *migliore = nullptr;
    for (const UnitaMontata &u : unita) {
        // The added slash keeps /media/usb2 out of /media/usb. The root is tested apart, because
        // "/" plus another slash would match no ordinary path.
        const bool contiene = percorso == u.radice || u.radice == QLatin1String("/")
            || percorso.startsWith(u.radice + QLatin1Char('/'));
        if (contiene && (!migliore || u.radice.size() > migliore->radice.size()))
            migliore = &u;
    }
    return migliore;
}

// Mount points of pseudo file systems, which a search never enters.
QSet<QString> radiciVirtuali(const SorgentiUnita &sorgenti)
{
    QSet<QString> r;
    QFile f(sorgenti.tabellaMontaggi);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    while (!f.atEnd()) {
        const QList<QByteArray> campi = f.readLine().simplified().split(' ');
        if (campi.size() < 3)
            continue;
        const QString radice = senzaBarraFinale(decodificaMontaggio(campi.at(1)));
        // The root is kept out of the set: the walk returns at once on a folder found in it, so a
        // search from / would find nothing.
        if (pseudo(QString::fromLatin1(campi.at(2)), radice) && radice != QLatin1String("/"))
            r.insert(radice);
    }
    return r;
}

// State of one recursive search, filled in by CercaFileInCartelle and then run through cartella.
// annulla and illeggibili are not owned and may be null.
struct Ricerca
{
    QStringList relativi;
    const std::atomic<bool> *annulla = nullptr;
    QList<CartellaIllegibile> *illeggibili = nullptr;
    QSet<QString> virtuali;
    std::set<std::pair<dev_t, ino_t>> viste;
    QStringList trovati;

    bool interrotta() const { return annulla && annulla->load(); }

    void cartella(const QString &c)
    {
        if (interrotta() || virtuali.contains(c))
            return;
        for (const char *p : {"/proc", "/sys", "/dev"})
            if (c == QLatin1String(p))
                return;
        struct stat st;
        // lstat refuses a link given as a folder, which is why CercaFileInCartelle resolves the
        // starting one beforehand.
        if (::lstat(QFile::encodeName(c).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return;
        // Device and inode identify a folder whatever path leads to it, as with a bind mount.
        // insert reports false for a pair already present, so such a folder is searched once and
        // loops end.
        if (!viste.insert({st.st_dev, st.st_ino}).second)
            return;
        QString causa;
        if (!leggibile(c, causa)) {
            segnalaIllegibile(illeggibili, c, causa);
            return;
        }
        const QString base = c.endsWith(QLatin1Char('/')) ? c : c + QLatin1Char('/');
        for (const QString &relativo : relativi) {
            const QFileInfo modello(base + relativo);
            const QDir dove(modello.path());
            // Only the folder itself is looked into: a link among the parts
            // of the relative path is not followed either.
            if (!QFileInfo(modello.path()).isDir() || QFileInfo(modello.path()).isSymLink())
                continue;
            for (const QString &f : dove.entryList({modello.fileName()}, QDir::Files | QDir::NoSymLinks, QDir::Name))
                trovati << dove.filePath(f);
        }
        const QStringList sotto = QDir(c).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QString &s : sotto) {
            if (interrotta())
                return;
            cartella(base + s);
        }
    }
};

} // namespace

static SorgentiUnita &sorgentiImpostate()
{
    static SorgentiUnita s;
    return s;
}

void ImpostaSorgentiUnita(const SorgentiUnita &sorgenti)
{
    sorgentiImpostate() = sorgenti;
}

SorgentiUnita SorgentiUnitaCorrenti()
{
    return sorgentiImpostate();
}

QString CartellaIllegibile::testo() const
{
    // The step of the search that lists a folder's entries.
    constexpr int RigaElenco = 4;
    return TestoErroreProcedura(descrizione, QStringLiteral("Funzioni"), QStringLiteral("CercaFile"), RigaElenco)
           + QStringLiteral("\r\n(file: ") + percorso + QLatin1Char(')');
}

QStringList CercaFileInCartelle(const QString &cartella, const QStringList &percorsiRelativi, const std::atomic<bool> *annulla,
                                const SorgentiUnita &sorgenti, QList<CartellaIllegibile> *illeggibili)
{
    Ricerca r;
    r.illeggibili = illeggibili;
    for (QString p : percorsiRelativi) {
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        r.relativi << p;
    }
    r.annulla = annulla;
    r.virtuali = radiciVirtuali(sorgenti);
    // The chosen folder itself may be a link (a folder chosen through a
    // link to it): it is walked where it leads; links below it are not followed.
    QString inizio = senzaBarraFinale(QDir::cleanPath(cartella));
    const QFileInfo radice(inizio);
    // A broken link has an empty canonical path; it is then kept as it is, and cartella refuses
    // it, giving an empty result.
    if (radice.isSymLink() && !radice.canonicalFilePath().isEmpty())
        inizio = radice.canonicalFilePath();
    r.cartella(inizio);
    return r.trovati;
}

QString HostPerNomeFile()
{
    char nome[256] = {};
    QString h;
    if (::gethostname(nome, sizeof nome - 1) == 0)
        h = QString::fromLocal8Bit(nome);
    // Dots must go, as provvisorioDi splits the file name at them: "pc.lan" becomes "pc-lan". The
    // writer and the reader of those names both call this function, so the two forms match.
    for (QChar &c : h)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('-');
    return h.isEmpty() ? QStringLiteral("host") : h;
}

bool ProcessoVivo(qint64 pid)
{
    // Signal 0 delivers nothing and tests existence; EPERM means the process exists under another
    // user. The test for a positive pid comes first because kill takes zero and negative values as
    // groups of processes.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

void RimuoviCartelleTemporaneeOrfane(const QString &prefisso)
{
    const QDir temporanea(QDir::tempPath());
    for (const QString &nome : temporanea.entryList({prefisso + QStringLiteral("*")}, QDir::Dirs | QDir::Hidden | QDir::System)) {
        bool numero = false;
        // With the prefix "abc", the name "abc4321-x" gives 4321: the digits up to the first
        // hyphen.
        const qint64 pid = nome.mid(prefisso.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&numero);
        struct stat st {};
        // A folder is removed only if its name holds the number of another, dead process and it is
        // a real folder, not a link, owned by this user. A failed lstat leaves it in place.
        if (!numero || pid <= 0 || pid == QCoreApplication::applicationPid() || ProcessoVivo(pid)
            || ::lstat(QFile::encodeName(temporanea.filePath(nome)).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
            || st.st_uid != ::getuid())
            continue;
        QDir(temporanea.filePath(nome)).removeRecursively();
    }
}

namespace {

// The process of this computer that made a temporary file of ours, by its
// name: ".<radice>.<host>.<pid>.<hex>.tmp" (or its journal); with a radice
// also the names of earlier versions, ".<radice>.<pid>.<n>.tmp" and
// ".<radice>-<hex>.tmp". False for any other name.
bool provvisorioDi(const QString &nome, const QString &radice, bool &diQuestoHost, qint64 &pid)
{
    QString resto = nome;
    // 12 and 4 are the lengths of ".tmp-journal" and ".tmp"; the caller's filters guarantee one of
    // these endings.
    resto.chop(resto.endsWith(QLatin1String("-journal")) ? 12 : 4);
    diQuestoHost = false;
    pid = 0;
    bool nostro = false;
    if (radice.isEmpty()) {
        // Any radice: the last three parts are host, process and 16 hex digits.
        const QStringList parti = resto.mid(1).split(QLatin1Char('.'));
        // Counting from the end lets radice contain dots: ".a.b.pc.4321." plus 16 hex digits
        // splits into five parts, and host and process are still the third and second from the
        // end.
        if (parti.size() < 4 || parti.constLast().size() != 16)
            return false;
        parti.constLast().toULongLong(&nostro, 16);
        if (!nostro)
            return false;
        pid = parti.at(parti.size() - 2).toLongLong(&nostro);
        diQuestoHost = parti.at(parti.size() - 3) == HostPerNomeFile();
        return nostro;
    }
    resto = resto.mid(radice.size() + 1);
    if (resto.startsWith(QLatin1Char('.'))) {
        const QStringList parti = resto.mid(1).split(QLatin1Char('.'));
        if (parti.size() == 3) {
            pid = parti.at(1).toLongLong(&nostro);
            diQuestoHost = parti.at(0) == HostPerNomeFile();
        } else if (parti.size() == 2) {
            pid = parti.at(0).toLongLong(&nostro);
            diQuestoHost = true;
        }
    } else if (resto.startsWith(QLatin1Char('-')) && resto.size() == 17) {
        // This form carries no process, so pid stays 0 and diQuestoHost false: the caller can
        // remove such a file only by its age. 17 is the hyphen plus 16 digits.
        resto.mid(1).toULongLong(&nostro, 16);
    }
    return nostro;
}

int rimuoviProvvisori(const QString &cartella, const QString &radice)
{
    const QDir d(cartella);
    const QString prefisso = QLatin1Char('.') + radice;
    int rimossi = 0;
    // The wildcard reaches too far: for radice "dati" it also lists names starting with ".dati2",
    // which provvisorioDi turns down because what follows radice is neither a dot nor a hyphen.
    for (const QString &nome : d.entryList({prefisso + QStringLiteral("*.tmp"), prefisso + QStringLiteral("*.tmp-journal")},
                                           QDir::Files | QDir::Hidden | QDir::System)) {
        bool diQuestoHost = false;
        qint64 pid = 0;
        if (!provvisorioDi(nome, radice, diQuestoHost, pid))
            continue;
        const QString percorso = d.filePath(nome);
        // Another computer's files are left to it, unless a day old.
        const bool vecchio = QFileInfo(percorso).lastModified().secsTo(QDateTime::currentDateTime()) > 24 * 3600;
        const bool orfano = diQuestoHost && pid > 0 && pid != QCoreApplication::applicationPid() && !ProcessoVivo(pid);
        if ((orfano || vecchio) && QFile::remove(percorso))
            ++rimossi;
    }
    return rimossi;
}

} // namespace

int RimuoviProvvisoriAbbandonati(const QString &cartella, const QString &radice)
{
    // An empty radice would mean any radice to rimuoviProvvisori, a far wider removal that has to
    // be asked for through the other overload.
    if (radice.isEmpty())
        return 0;
    return rimuoviProvvisori(cartella, radice);
}

int RimuoviProvvisoriAbbandonati(const QString &cartella)
{
    return rimuoviProvvisori(cartella, QString());
}

void SincronizzaCartella(const QString &cartella)
{
    // fsync on a folder flushes its entries, such as a name just created or changed in it, which
    // flushing the file alone does not promise. A failure is not reported to the caller.
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void AccodaFile(const QString &da, QFile &uscita, qint64 byteMassimi)
{
    FileEsterno sorgente(da, byteMassimi);
    // Checked against the limit before each block of up to 1 MiB is written, so at most
    // byteMassimi bytes are added to uscita. Blocks already written stay there when an exception
    // is thrown.
    qint64 totale = 0;
    for (;;) {
        const QByteArray blocco = sorgente.Leggi(1 << 20);
        const qint64 letti = blocco.size();
        if (letti == 0)
            return;
        // Grown past its limit since it was judged.
        if ((totale += letti) > byteMassimi)
            throw ErroreFileEsterno(ErroreFileEsterno::Motivo::TroppoGrande,
                                    QStringLiteral("Il file %1 è cresciuto oltre i %2 byte mentre veniva letto.")
                                        .arg(da, QLocale(QLocale::Italian).toString(byteMassimi)));
        errno = 0;
        if (uscita.write(blocco.constData(), letti) != letti) {
            const int e = errno;
            if (e == ENOSPC)
                throw ErroreProgramma(61, QStringLiteral("Spazio esaurito sul disco della cartella %1. Liberare spazio e riprovare.")
                                              .arg(QFileInfo(uscita.fileName()).absolutePath()));
            throw ErroreProgramma(e == EDQUOT || e == EFBIG ? 61 : 75, QStringLiteral("Impossibile scrivere il file %1: %2.")
                                                                          .arg(uscita.fileName(), TestoErroreFile(uscita, e)));
        }
    }
}

QString CreaFileProvvisorio(const QString &cartella, const QString &radice)
{
    // What a program killed half-way left here under this name goes first.
    RimuoviProvvisoriAbbandonati(cartella, radice);
    const QString host = HostPerNomeFile();
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        // provvisorioDi depends on this layout. The random number is padded to 16 digits, 0xab
        // giving 00000000000000ab, because a shorter last part would be refused when the search is
        // for any radice.
        const QString nome = QDir(cartella).filePath(QStringLiteral(".%1.%2.%3.%4.tmp")
                                                         .arg(radice, host)
                                                         .arg(QCoreApplication::applicationPid())
                                                         .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        // O_EXCL makes the creation and the test for an existing name one step, and refuses a link
        // too; 0600 keeps the content to the owner. The empty file stays and holds the name for
        // the caller.
        const int fd = ::open(QFile::encodeName(nome).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return nome;
        }
        // Only a name already taken is worth another random number; any other error throws at
        // once.
        if (errno != EEXIST)
            throw ErroreProgramma(75, QStringLiteral("Impossibile creare un file nella cartella %1: %2")
                                          .arg(cartella, TestoErroreSistema(errno)));
    }
    throw ErroreProgramma(75, QStringLiteral("Impossibile creare un file nella cartella %1.").arg(cartella));
}

// True when the file has moved, false when the name a is already taken, an exception for other
// failures.
bool SpostaSenzaSovrascrivere(const QString &da, const QString &a)
{
    const QByteArray origine = QFile::encodeName(da);
    const QByteArray destinazione = QFile::encodeName(a);
    auto errore = [&]() -> bool {
        throw ErroreProgramma(75, QStringLiteral("Impossibile dare al file %1 il nome %2: %3")
                                      .arg(da, a, TestoErroreSistema(errno)));
    };
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, origine.constData(), AT_FDCWD, destinazione.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // These two codes can mean that the file system or the kernel lacks the no-replace flag, so
    // the next method is tried; other codes are reported as failures.
    if (errno != EINVAL && errno != ENOSYS)
        return errore();
#endif
    // File systems without the no-replace rename: a hard link fails on an
    // existing name just the same.
    if (::link(origine.constData(), destinazione.constData()) == 0) {
        ::unlink(origine.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // No hard links either (FAT media): Qt's rename also refuses an
    // existing name.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
        // exists follows links and says no for a broken one, so isSymLink is asked too, to count
        // that name as taken.
        if (QFileInfo::exists(a) || QFileInfo(a).isSymLink())
            return false;
        if (QFile::rename(da, a))
            return true;
    }
    return errore();
}

QString CercaFile(const QString &cartella, const QString &percorsoRelativo, QList<CartellaIllegibile> *illeggibili)
{
    QString relativo = percorsoRelativo;
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString lista;
    const bool sottocartelle = cercaIn(cartella, relativo, lista, illeggibili);
    // The finds are handed back only when the starting folder has subfolders; otherwise the result
    // is empty even after a match.
    return sottocartelle ? lista : QString();
}

QList<UnitaMontata> ElencoUnitaMontate(const SorgentiUnita &sorgenti)
{
    QList<UnitaMontata> r;
    QFile f(sorgenti.tabellaMontaggi);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // The first line for a mount point is kept, and later ones for the same place are skipped.
    QSet<QString> viste;
    while (!f.atEnd()) {
        const QList<QByteArray> campi = f.readLine().simplified().split(' ');
        if (campi.size() < 3)
            continue;
        // The table's order is device, mount point, type, options; the first two may be escaped,
        // so they are decoded. A line without options gives an empty list.
        UnitaMontata u{senzaBarraFinale(decodificaMontaggio(campi.at(1))), decodificaMontaggio(campi.at(0)),
                       QString::fromLatin1(campi.at(2)),
                       campi.size() > 3 ? QString::fromLatin1(campi.at(3)).split(QLatin1Char(',')) : QStringList()};
        if (pseudo(u.tipo, u.radice) || viste.contains(u.radice))
            continue;
        viste.insert(u.radice);
        r << u;
    }
    return r;
}

QStringList ElencoUnitaLogiche(const SorgentiUnita &sorgenti)
{
    QStringList r;
    for (const UnitaMontata &u : ElencoUnitaMontate(sorgenti))
        r << u.radice;
    return r;
}

QStringList ElencoUnitaRemovibili(const SorgentiUnita &sorgenti)
{
    QStringList r;
    for (const UnitaMontata &u : ElencoUnitaMontate(sorgenti))
        if (sottoMedia(u.radice) || dispositivoRimovibile(u.dispositivo, sorgenti))
            r << u.radice;
    return r;
}

QString NomeTipoUnita(const QString &radice, const SorgentiUnita &sorgenti)
{
    const QString r = senzaBarraFinale(radice);
    if (r.isEmpty() || !QFileInfo(r).isDir())
        return QStringLiteral("La directory principale non esiste");
    const QList<UnitaMontata> unita = ElencoUnitaMontate(sorgenti);
    const UnitaMontata *u = montaggioDi(unita, r);
    if (!u)
        return QStringLiteral("Il tipo di unità non può essere determinato");
    static const QSet<QString> rete = {QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"),
                                       QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"),
                                       QStringLiteral("sshfs"), QStringLiteral("9p"), QStringLiteral("afs")};
    // Tested before the file system type, so a network share mounted on /media/nas is named
    // removable and not network.
    if (sottoMedia(u->radice) || dispositivoRimovibile(u->dispositivo, sorgenti))
        return QStringLiteral("Unità removibile");
    if (rete.contains(u->tipo))
        return QStringLiteral("Unità di rete");
    if (u->tipo == QLatin1String("iso9660") || u->tipo == QLatin1String("udf"))
        return QStringLiteral("Unità CD-ROM");
    if (u->tipo == QLatin1String("tmpfs") || u->tipo == QLatin1String("ramfs"))
        return QStringLiteral("Disco RAM");
    if (u->dispositivo.startsWith(QLatin1String("/dev/")) || u->tipo == QLatin1String("overlay"))
        return QStringLiteral("Disco fisso");
    return QStringLiteral("Il tipo di unità non può essere determinato");
}

bool UnitaScrivibile(const QString &radice, const SorgentiUnita &sorgenti)
{
    try {
        // The kernel's word first: a medium mounted read-only (a locked SD
        // card, a CD) refuses writes even where a test file would pass, as
        // for the administrator.
        const QList<UnitaMontata> unita = ElencoUnitaMontate(sorgenti);
        // The options are compared whole: "ro" matches, "errors=remount-ro" does not.
        if (const UnitaMontata *u = montaggioDi(unita, senzaBarraFinale(radice)); u && u->opzioni.contains(QStringLiteral("ro")))
            return false;
        const QStorageInfo info(radice);
        if (info.isValid() && info.isReadOnly())
            return false;
        // A real write is the last test, since mount flags say nothing about this user's rights.
        // The temporary file removes itself when a step fails, and the answer is yes only if
        // removing it works too.
        QTemporaryFile prova(senzaBarraFinale(radice) + QStringLiteral("/neriloXXXXXX.tmp"));
        if (!prova.open())
            return false;
        if (prova.write("0", 1) != 1)
            return false;
        prova.close();
        return prova.remove();
    } catch (...) {
        return false;
    }
}

std::optional<qint64> SpazioLiberoUnita(const QString &cartella)
{
    const QStorageInfo info(cartella);
    // No value means unknown, which differs from 0 for a full disk. bytesAvailable counts what
    // this user may use, which can be less than all the free space.
    if (!info.isValid() || !info.isReady())
        return std::nullopt;
    return info.bytesAvailable();
}

QString RigaUnitaRemovibile(const QString &radice, bool scrivibile)
{
    return radice + QLatin1Char('\t') + QStringLiteral("Unità removibile") + QLatin1Char('\t')
        + (scrivibile ? QStringLiteral("Scrivibile") : QStringLiteral("NON scrivibile"));
}

QString CartellaTemporanea()
{
    QString t = QDir::tempPath();
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

QString NomeFileTemporaneo(const QString &cartella)
{
    const QString dove = senzaBarraFinale(cartella.isEmpty() ? CartellaTemporanea() : cartella);
    QString prefisso = QStringLiteral("ner");
    if (QCoreApplication::instance()) {
        const QString eseguibile = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
        if (!eseguibile.isEmpty())
            prefisso = eseguibile.left(3);
    }
    QTemporaryFile f(dove + QLatin1Char('/') + prefisso + QStringLiteral("XXXXXX.tmp"));
    // The empty file must outlive f to keep the name reserved; deleting it is left to the caller.
    f.setAutoRemove(false);
    if (!f.open())
        return QString();
    return f.fileName();
}

bool CreaCartellaSeManca(const QString &cartella)
{
    if (QFileInfo::exists(cartella))
        return true;
    // mkdir makes one level, so a missing parent throws. The permissions are set afterwards
    // because the process umask can narrow those of a new folder.
    if (!QDir().mkdir(cartella))
        throw ErroreProgramma(75, QStringLiteral("Errore di accesso al percorso/file"));
    // The data folder's subfolders are shared with the group, never with everybody.
    QFile::setPermissions(cartella, PermessiCartellaDati);
    return true;
}

QString NomeFilePulito(const QString &nome)
{
    QString r;
    r.reserve(nome.size());
    for (QChar c : nome) {
        const char16_t u = c.unicode();
        // Control characters, and the invisible ones that turn the text's
        // direction (a name read backwards).
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || c.category() == QChar::Other_Format)
            continue;
        r += QStringLiteral("/\\:*?\"<>|").contains(c) ? QChar(u'-') : c;
    }
    // No hidden file, no "." or ".."; the end after the cut, which may leave a dot there.
    auto bordo = [](QChar c) { return c == QLatin1Char('.'); };
    while (!r.isEmpty() && bordo(r.front()))
        r.remove(0, 1);
    if (r.size() > 200) {
        r.truncate(200);
        // Not half of a character outside the basic plane.
        if (r.back().isHighSurrogate())
            r.chop(1);
    }
    while (!r.isEmpty() && bordo(r.back()))
        r.chop(1);
    // A name made of dots alone, such as "..", ends up empty and takes this replacement.
    return r.isEmpty() ? QStringLiteral("senza nome") : r;
}

QString NomeFileDaPercorso(const QString &percorso)
{
    // Either separator counts and the rightmost wins: "C:\dati/a.txt" gives "a.txt". With neither,
    // both searches give -1 and the whole text is returned; a path ending in a separator gives an
    // empty name.
    const qsizetype barra = std::max(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return barra < 0 ? percorso : percorso.mid(barra + 1);
}

QString CercaFileIgnorandoMaiuscole(const QString &cartella, const QString &nome)
{
    const QDir dir(cartella);
    // An empty cartella would make QDir mean the current folder, so it is tested apart.
    if (cartella.isEmpty() || !dir.exists())
        return QString();
    // A pipe or a device of that name is found too, so that its reader
    // refuses it saying what it is, rather than calling it missing.
    for (const QString &f : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return QString();
}

InfoBackup LeggiBackupInfo(const QString &cartella)
{
    // The lines of Backup.info are read by position, in a fixed order. A missing file returns info
    // as constructed, while one that cannot be read also carries the cause in Errore.
    InfoBackup info;
    bool errore = false;
    const QString nome = CercaFileIgnorandoMaiuscole(cartella, QStringLiteral("Backup.info"));
    if (nome.isEmpty())
        return info;
    QByteArray contenuto;
    try {
        contenuto = LeggiFileEsterno(nome, ByteMassimiBackupInfo);
    } catch (const ErroreFileEsterno &e) {
        info.Errore = e.descrizione();
        return info;
    }
    // The buffer reads contenuto in place, so contenuto must stay alive and unchanged while file
    // is used.
    QBuffer file(&contenuto);
    file.open(QIODevice::ReadOnly);
    auto valore = [&](bool &letta) {
        if (file.atEnd()) {
            letta = false;
            return QString();
        }
        letta = true;
        QString riga = QString::fromLatin1(file.readLine());
        while (riga.endsWith(QLatin1Char('\n')) || riga.endsWith(QLatin1Char('\r')))
            riga.chop(1);
        return EstraiElemento(riga, QLatin1Char(':'), 2).trimmed();
    };
    auto conteggio = [&](qint16 &campo) {
        bool letta = false;
        const QString v = valore(letta);
        bool ok = false;
        const int n = v.toInt(&ok);
        // The range test comes before the cast, where 40000 would turn into -25536. A bad line
        // leaves campo as it was and sets errore, but the reading goes on, so the later lines keep
        // their places.
        if (!letta || !ok || n < -32768 || n > 32767) {
            errore = true;
            return;
        }
        campo = static_cast<qint16>(n);
    };
    bool letta = false;
    info.PrimaRiga = valore(letta);
    if (!letta)
        errore = true;
    conteggio(info.NumeroSupporti);
    conteggio(info.NumeroSupporto);
    const QString versione = valore(letta);
    // Trouble in an earlier line clears the version as well, while the fields already read keep
    // their values.
    info.Versione = (errore || !letta) ? QString() : versione;
    return info;
}
