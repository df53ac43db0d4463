#include "platform/IstanzaUnica.h"
#include "core/Applicazione.h"
#include "platform/ErroriSistema.h"
#include "platform/Percorsi.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

IstanzaUnica::IstanzaUnica(const QString &percorsoBlocco) : m_percorso(percorsoBlocco) {}

IstanzaUnica::~IstanzaUnica() { rilascia(); }

bool IstanzaUnica::acquisisci()
{
    if (m_fd >= 0)
        return true;
    // A lock of the open file itself (open file description): it conflicts
    // with any other opening, in this process too, and with the lock of
    // QLockFile that earlier versions took on the same file. Nothing is
    // synced to disk: the lock, not the file, tells a running copy.
    const int fd = ::open(QFile::encodeName(m_percorso).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_errore = errno;
        return false;
    }
    m_errore = 0;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
        ::close(fd);
        return false;
    }
    // In the form of QLockFile, so that an earlier version sees a running copy.
    const QByteArray testo = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, testo.constData(), static_cast<size_t>(testo.size()), 0) < 0) {
        // The lock alone is what counts.
    }
    m_fd = fd;
    return true;
}

bool IstanzaUnica::acquisita() const { return m_fd >= 0; }

void IstanzaUnica::rilascia()
{
    if (m_fd < 0)
        return;
    // The file stays: removing it could let a copy that opened it meanwhile
    // lock a name another copy then creates anew.
    ::close(m_fd);
    m_fd = -1;
}

QString IstanzaUnica::PercorsoPredefinito()
{
    return CartellaRuntime() + QLatin1Char('/') + strNomeApplicazione + QStringLiteral(".lock");
}

namespace {
IstanzaUnica &istanzaDelProgramma()
{
    static IstanzaUnica istanza;
    return istanza;
}
} // namespace

bool AcquisisciIstanzaUnica()
{
    return istanzaDelProgramma().acquisisci();
}

QString CausaIstanzaNonAcquisita()
{
    const IstanzaUnica &i = istanzaDelProgramma();
    if (i.acquisita() || i.errore() == 0)
        return QString();
    return QStringLiteral("il file %1 non può essere creato: %2").arg(i.percorso(), TestoErroreSistema(i.errore()));
}
