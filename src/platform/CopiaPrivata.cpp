#include "platform/CopiaPrivata.h"
#include "platform/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

const QString CopiaPrivata::Prefisso = QStringLiteral("nerilo-copia-");
#include <cstring>
#include <vector>

namespace {

// SQLite's locks on a database file (os_unix.c): a reader takes the pending
// byte, then its share of the shared range, then lets the pending byte go;
// a writer holds the reserved byte from its first write to its end.
constexpr off_t BytePendente = 0x40000000;
constexpr off_t ByteRiservato = BytePendente + 1;
constexpr off_t InizioCondiviso = BytePendente + 2;
constexpr off_t AmpiezzaCondivisa = 510;

bool blocca(int fd, short tipo, off_t inizio, off_t ampiezza)
{
    struct flock f {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = inizio;
    f.l_len = ampiezza;
    return ::fcntl(fd, F_SETLK, &f) == 0;
}

bool lettoreCondiviso(int fd, int attesaMs)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (blocca(fd, F_RDLCK, BytePendente, 1)) {
            const bool preso = blocca(fd, F_RDLCK, InizioCondiviso, AmpiezzaCondivisa);
            blocca(fd, F_UNLCK, BytePendente, 1);
            if (preso)
                return true;
        }
        if (t.elapsed() >= attesaMs)
            return false;
        QThread::msleep(10);
    }
}

bool scrittoreAlLavoro(int fd)
{
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    f.l_start = ByteRiservato;
    f.l_len = 1;
    return ::fcntl(fd, F_GETLK, &f) == 0 && f.l_type != F_UNLCK;
}

QString errno_()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Every byte of da into a new file a, at most massimi of them; the count read.
// -1 when a cannot be written, massimi + 1 when da holds more.
std::int64_t copia(int da, const QString &a, std::int64_t massimi, QString &errore)
{
    const int fd = ::open(QFile::encodeName(a).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        errore = errno_();
        return -1;
    }
    std::vector<char> buf(1 << 20);
    std::int64_t totale = 0;
    for (;;) {
        const ssize_t n = ::read(da, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            errore = errno_();
            ::close(fd);
            return -1;
        }
        if (n == 0)
            break;
        totale += n;
        if (totale > massimi) {
            ::close(fd);
            return massimi + 1;
        }
        for (ssize_t scritti = 0; scritti < n;) {
            const ssize_t k = ::write(fd, buf.data() + scritti, static_cast<size_t>(n - scritti));
            if (k < 0 && errno == EINTR)
                continue;
            if (k <= 0) {
                errore = errno_();
                ::close(fd);
                return -1;
            }
            scritti += k;
        }
    }
    if (::close(fd) != 0) {
        errore = errno_();
        return -1;
    }
    return totale;
}

} // namespace

CopiaPrivata::CopiaPrivata(const QString &origine, const Opzioni &o) : m_origine(origine)
{
    struct stat prima {};
    if (::stat(QFile::encodeName(origine).constData(), &prima) == 0 && FileConnessoQui(prima.st_dev, prima.st_ino)) {
        m_esito = Esito::ConnessoQui;
        return;
    }
    const int fd = ::open(QFile::encodeName(origine).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_codice = errno;
        m_errore = errno_();
        m_esito = Esito::Mancante;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        m_errore = errno_();
        m_esito = Esito::Mancante;
        ::close(fd);
        return;
    }
    if (FileConnessoQui(st.st_dev, st.st_ino)) {
        // The name now leads to it: the descriptor is left open on purpose,
        // closing it would drop the connection's locks.
        m_esito = Esito::ConnessoQui;
        return;
    }
    struct Chiudi
    {
        int fd;
        ~Chiudi() { ::close(fd); }
    } chiudi{fd};
    if (!S_ISREG(st.st_mode)) {
        m_esito = Esito::NonRegolare;
        return;
    }
    if (st.st_size > o.byteMassimi) {
        m_byte = st.st_size;
        m_esito = Esito::TroppoGrande;
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (o.bloccoArchivio && !lettoreCondiviso(fd, o.attesaBloccoMs)) {
        m_esito = Esito::Bloccato;
        return;
    }

    const QString base = (o.cartella.isEmpty() ? QDir::tempPath() : o.cartella) + QLatin1Char('/') + Prefisso
        + QString::number(::getpid()) + QStringLiteral("-XXXXXX");
    QByteArray modello = QFile::encodeName(base);
    if (!::mkdtemp(modello.data())) {
        m_errore = errno_();
        m_esito = Esito::NonScrivibile;
        return;
    }
    m_cartella = QFile::decodeName(modello);
    // The engine finds a copy's journal by its name.
    m_copia = m_cartella + QStringLiteral("/") + QStringLiteral("copia.db");
    const std::int64_t letti = copia(fd, m_copia, o.byteMassimi, m_errore);
    if (letti < 0) {
        m_esito = Esito::NonScrivibile;
        return;
    }
    m_byte = letti;
    if (letti > o.byteMassimi) {
        m_esito = Esito::TroppoGrande;
        return;
    }
    if (o.bloccoArchivio && !scrittoreAlLavoro(fd)) {
        const int giornale = ::open(QFile::encodeName(origine + QStringLiteral("-journal")).constData(),
                                    O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (giornale >= 0) {
            struct stat sg {};
            const bool regolare = ::fstat(giornale, &sg) == 0 && S_ISREG(sg.st_mode);
            ::fcntl(giornale, F_SETFL, ::fcntl(giornale, F_GETFL) & ~O_NONBLOCK);
            const std::int64_t g = regolare ? copia(giornale, m_copia + QStringLiteral("-journal"), o.byteMassimi, m_errore) : 0;
            ::close(giornale);
            if (!regolare) {
                m_esito = Esito::NonRegolare;
                return;
            }
            if (g < 0 || g > o.byteMassimi) {
                m_esito = g < 0 ? Esito::NonScrivibile : Esito::TroppoGrande;
                return;
            }
        }
    }
    m_esito = Esito::Fatta;
}

CopiaPrivata::~CopiaPrivata()
{
    if (m_cartella.isEmpty())
        return;
    // What the engine left beside the copy (its journal) goes with it.
    QDir d(m_cartella);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        d.remove(f);
    ::rmdir(QFile::encodeName(m_cartella).constData());
}
