/*
 * Reads files whose entry may change under the reader, and copies them so that a destination name
 * only ever appears on a verified copy. The FileEsterno constructor judges the entry through a
 * descriptor of its folder and keeps an open descriptor, on which Leggi and LeggiTutto share one
 * file position. CopiaFileEsterno pulls blocks through Leggi into a temporary file, compares
 * hashes and renames; CopiaCartellaEsterna repeats that for each entry. Source refusals leave as
 * ErroreFileEsterno, destination failures as plain ErroreProgramma, and the folder copy relies on
 * that difference to skip the first and stop on the second.
 */
#include "platform/FileEsterno.h"
#include "platform/ErroriSistema.h"
#include "platform/FileECartelle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hops from a link to a name of its own folder (a medium's "Backup.info"
// linked to "BACKUP.INF"); a chain longer than this is no file's.
constexpr int SaltiMassimi = 8;

// The phrases complete "%1 non è un file: è %2.", hence the articles. The last one would also
// answer for a regular file, so callers rule out S_ISREG first.
QString natura(mode_t m)
{
    if (S_ISFIFO(m))
        return QStringLiteral("una pipe (FIFO)");
    if (S_ISCHR(m) || S_ISBLK(m))
        return QStringLiteral("un dispositivo");
    if (S_ISDIR(m))
        return QStringLiteral("una cartella");
    if (S_ISSOCK(m))
        return QStringLiteral("un socket");
    if (S_ISLNK(m))
        return QStringLiteral("un collegamento");
    return QStringLiteral("qualcosa che non è un file");
}

// Grouped the Italian way whatever the system's locale: 1048576 reads "1.048.576".
QString byte(qint64 n) { return QLocale(QLocale::Italian).toString(n); }

[[noreturn]] void nonFile(const QString &percorso, mode_t m)
{
    throw ErroreFileEsterno(ErroreFileEsterno::Motivo::NonFile, QStringLiteral("%1 non è un file: è %2.").arg(percorso, natura(m)), 0, m);
}

[[noreturn]] void troppoGrande(const QString &percorso, qint64 dimensione, qint64 massimo)
{
    throw ErroreFileEsterno(ErroreFileEsterno::Motivo::TroppoGrande,
                            QStringLiteral("Il file %1 è troppo grande: %2 byte, mentre ne può avere al massimo %3.")
                                .arg(percorso, byte(dimensione), byte(massimo)),
                            0, 0, dimensione);
}

// ENOTDIR counts as missing too, since a path below something that is no folder cannot exist. The
// code travels with the error, so a caller can still tell the two apart.
[[noreturn]] void illeggibile(const QString &percorso, int e)
{
    if (e == ENOENT || e == ENOTDIR)
        throw ErroreFileEsterno(ErroreFileEsterno::Motivo::Mancante, QStringLiteral("Impossibile trovare il file %1").arg(percorso), e);
    throw ErroreFileEsterno(ErroreFileEsterno::Motivo::Illeggibile,
                            QStringLiteral("Impossibile leggere il file %1: %2").arg(percorso, TestoErroreSistema(e)), e);
}

// Closes on every way out, which matters because the error helpers leave by exception.
struct Descrittore
{
    int fd = -1;
    ~Descrittore()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

mode_t modo(QFileDevice::Permissions p)
{
    mode_t m = 0;
    // Owner, group and others only; any other Qt flag is ignored. ReadOwner, WriteOwner and
    // ReadGroup together give 0640.
    const std::pair<QFileDevice::Permission, mode_t> bit[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto &[q, s] : bit)
        if (p.testFlag(q))
            m |= s;
    return m;
}

// A write may take fewer bytes than asked, so the pointer and the remainder advance by what was
// taken; an interrupted call is repeated. After false the caller reads errno, so nothing may run
// in between.
bool scriviTutto(int fd, const char *dati, qint64 n)
{
    while (n > 0) {
        const ssize_t s = ::write(fd, dati, static_cast<size_t>(n));
        if (s < 0 && errno == EINTR)
            continue;
        if (s <= 0)
            return false;
        dati += s;
        n -= s;
    }
    return true;
}

} // namespace

FileEsterno::FileEsterno(const QString &percorso, qint64 byteMassimi, Collegamenti collegamenti)
    : m_percorso(percorso), m_byteMassimi(byteMassimi)
{
    const QFileInfo fi(percorso);
    // A path ending in "/" has no file name and is refused as missing.
    if (percorso.isEmpty() || fi.fileName().isEmpty())
        illeggibile(percorso, ENOENT);
    Descrittore cartella;
    // The look, the link reading and the opening all go through this descriptor, so a folder
    // renamed or replaced meanwhile cannot make them see different folders.
    cartella.fd = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella.fd < 0)
        illeggibile(percorso, errno);
    // Judged by what the entry is before it is opened: a device is never
    // opened at all, a pipe never waited on.
    QByteArray nome = QFile::encodeName(fi.fileName());
    struct stat st {};
    for (int salti = 0;; ++salti) {
        if (::fstatat(cartella.fd, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            illeggibile(percorso, errno);
        if (!S_ISLNK(st.st_mode))
            break;
        char destinazione[PATH_MAX];
        const ssize_t n = ::readlinkat(cartella.fd, nome.constData(), destinazione, sizeof destinazione);
        // readlinkat adds no terminator and cuts a long target silently. A full buffer may hold a
        // cut name, so it becomes empty and is refused below.
        const QByteArray d = n > 0 && n < ssize_t(sizeof destinazione) ? QByteArray(destinazione, int(n)) : QByteArray();
        // With NellaCartella eight links are followed and the ninth, met at salti 8, is refused,
        // which also ends a loop such as a to b to a. With Nessuno the first link is refused. A
        // target with any "/" is refused, even one that leads back into the folder.
        if (salti >= (collegamenti == Collegamenti::Nessuno ? 0 : SaltiMassimi) || d.isEmpty() || d.contains('/') || d == "." || d == "..")
            throw ErroreFileEsterno(ErroreFileEsterno::Motivo::CollegamentoEsterno,
                                    QStringLiteral("%1 è un collegamento a qualcosa fuori dalla sua cartella: non viene letto.").arg(percorso),
                                    0, st.st_mode);
        nome = d;
    }
    if (!S_ISREG(st.st_mode))
        nonFile(percorso, st.st_mode);
    if (st.st_size > byteMassimi)
        troppoGrande(percorso, st.st_size, byteMassimi);
    // O_NONBLOCK keeps the opening from waiting if a pipe took the name since the look, O_NOFOLLOW
    // refuses a link put there, and O_NOCTTY keeps a terminal from becoming the process's own.
    const int fd = ::openat(cartella.fd, nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ELOOP means that a link replaced the judged file, so that file is reported as missing.
    if (fd < 0)
        illeggibile(percorso, errno == ELOOP ? ENOENT : errno);
    // What was opened is judged again: the entry may have been replaced
    // between the look and the opening.
    struct stat aperto {};
    if (::fstat(fd, &aperto) != 0) {
        // Saved first because close may change errno. The destructor does not run for a
        // constructor that throws, so each refusal from here on closes fd by hand.
        const int e = errno;
        ::close(fd);
        illeggibile(percorso, e);
    }
    if (!S_ISREG(aperto.st_mode)) {
        ::close(fd);
        nonFile(percorso, aperto.st_mode);
    }
    if (aperto.st_size > byteMassimi) {
        ::close(fd);
        troppoGrande(percorso, aperto.st_size, byteMassimi);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    // The size at opening; it is not updated if the file grows.
    m_dimensione = aperto.st_size;
}

FileEsterno::~FileEsterno()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Short reads are joined until n bytes or the end, so an empty result for a positive n means the
// end of the file. For a file of 10 bytes the buffer starts at 11: the first read takes 10 and the
// next returns 0, with no need to grow.
QByteArray FileEsterno::Leggi(qint64 n)
{
    QByteArray r;
    // Room for what the file held when judged (and its end), grown should it grow.
    r.resize(static_cast<qsizetype>(std::min<qint64>({n, 1 << 20, m_dimensione + 1})));
    qint64 letti = 0;
    while (letti < n) {
        // Doubling keeps the copies few for large files, and the cap at n keeps a read from
        // passing what was asked.
        if (letti == r.size())
            r.resize(static_cast<qsizetype>(std::min<qint64>(n, 2 * r.size())));
        const ssize_t s = ::read(m_fd, r.data() + letti, static_cast<size_t>(r.size() - letti));
        if (s < 0 && errno == EINTR)
            continue;
        if (s < 0)
            illeggibile(m_percorso, errno);
        if (s == 0)
            break;
        letti += s;
    }
    r.resize(static_cast<qsizetype>(letti));
    return r;
}

QByteArray FileEsterno::LeggiTutto()
{
    // One byte past the limit tells a file that grew since it was judged.
    ::lseek(m_fd, 0, SEEK_SET);
    // SenzaLimite is the largest qint64, so adding 1 would overflow. With a limit of 100, 101
    // bytes are asked for; getting them all proves the excess, and the size then reported is 101,
    // not the file's real one.
    const QByteArray r = Leggi(m_byteMassimi == SenzaLimite ? SenzaLimite : m_byteMassimi + 1);
    if (qint64(r.size()) > m_byteMassimi)
        troppoGrande(m_percorso, r.size(), m_byteMassimi);
    return r;
}

QByteArray LeggiFileEsterno(const QString &percorso, qint64 byteMassimi)
{
    FileEsterno f(percorso, byteMassimi);
    return f.LeggiTutto();
}

QString NaturaNonFile(const QString &percorso)
{
    // A failed lstat gives the empty text whatever its cause.
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    return natura(st.st_mode);
}

void CopiaFileEsterno(const QString &da, const QString &a, qint64 byteMassimi, QFileDevice::Permissions permessi)
{
    // Opened before the temporary file is made, so a refused source leaves nothing behind in the
    // destination folder.
    FileEsterno sorgente(da, byteMassimi);
    const QFileInfo d(a);
    // In the destination's own folder, because a rename is atomic only within one file system.
    const QString provvisorio = CreaFileProvvisorio(d.absolutePath(), d.fileName());
    // Never returns: it removes the temporary file and throws. Callers pass errno by value, so the
    // removal cannot alter the reported cause.
    auto fallita = [&](int e) {
        QFile::remove(provvisorio);
        if (e == ENOSPC || e == EDQUOT || e == EFBIG)
            throw ErroreProgramma(61, QStringLiteral("Spazio esaurito sul disco della cartella %1. Liberare spazio e riprovare.").arg(d.absolutePath()));
        throw ErroreProgramma(75, QStringLiteral("Impossibile scrivere il file %1: %2").arg(a, TestoErroreSistema(e)));
    };
    QCryptographicHash scritto(QCryptographicHash::Sha256);
    qint64 totale = 0;
    {
        Descrittore uscita;
        uscita.fd = ::open(QFile::encodeName(provvisorio).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (uscita.fd < 0)
            fallita(errno);
        for (;;) {
            QByteArray blocco;
            try {
                blocco = sorgente.Leggi(1 << 20);
            } catch (...) {
                // This error belongs to the source and does not pass through fallita, so the
                // temporary file is removed here.
                QFile::remove(provvisorio);
                throw;
            }
            if (blocco.isEmpty())
                break;
            totale += blocco.size();
            // Leggi knows nothing of the limit, so a file that grows during the copy is caught by
            // the running total.
            if (totale > byteMassimi) {
                QFile::remove(provvisorio);
                troppoGrande(da, totale, byteMassimi);
            }
            scritto.addData(blocco);
            if (!scriviTutto(uscita.fd, blocco.constData(), blocco.size()))
                fallita(errno);
        }
        // fchmod is not subject to the umask, so the modes come out exactly as asked; done before
        // fsync, they are flushed with the data.
        if (::fchmod(uscita.fd, modo(permessi)) != 0 || ::fsync(uscita.fd) != 0)
            fallita(errno);
    }
    // The new file read back before it takes the name.
    {
        QCryptographicHash riletto(QCryptographicHash::Sha256);
        QFile f(provvisorio);
        if (!f.open(QIODevice::ReadOnly))
            fallita(EIO);
        qint64 n = 0;
        while (!f.atEnd()) {
            const QByteArray b = f.read(1 << 20);
            if (b.isEmpty())
                break;
            n += b.size();
            riletto.addData(b);
        }
        // A read that fails or ends early leaves n short and is refused here. An empty source
        // passes with 0 bytes and two equal hashes.
        if (n != totale || riletto.result() != scritto.result())
            fallita(EIO);
    }
    // A rename replaces a link of that name, never writes through it.
    if (std::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(a).constData()) != 0)
        fallita(errno);
    // Makes the rename itself durable; the fsync above covered only the file's contents.
    SincronizzaCartella(d.absolutePath());
}

QStringList CopiaCartellaEsterna(const QString &da, const QString &a, qint64 byteMassimiFile, QFileDevice::Permissions permessi)
{
    QStringList tralasciati;
    const QDir cartella(da);
    // QDir::System lists pipes, sockets, devices and broken links too, so they reach the copy, are
    // refused there and get named in the result instead of vanishing silently.
    for (const QString &nome : cartella.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString percorso = cartella.filePath(nome);
        // Subfolders stay out, as a link to one does.
        if (QFileInfo(percorso).isDir())
            continue;
        // Only a refused source is caught. A destination failure, such as a full disk, ends the
        // whole copy, and the files already copied stay.
        try {
            CopiaFileEsterno(percorso, QDir(a).filePath(nome), byteMassimiFile, permessi);
        } catch (const ErroreFileEsterno &e) {
            tralasciati << e.descrizione();
        }
    }
    return tralasciati;
}
