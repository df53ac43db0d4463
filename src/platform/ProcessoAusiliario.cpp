#include "platform/ProcessoAusiliario.h"
#include "platform/Percorsi.h"
#include "platform/ProtezioneMemoria.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

QString PercorsoProcessoAusiliario(const QString &nome, const QString &cartellaProgramma)
{
    const QString cartella = cartellaProgramma.isEmpty() ? QCoreApplication::applicationDirPath() : cartellaProgramma;
    const QString installato =
        QDir::cleanPath(cartella + QStringLiteral("/../libexec/") + NomeCartellaProgramma + QLatin1Char('/') + nome);
    if (QFileInfo(installato).isExecutable())
        return installato;
    return QDir(cartella).filePath(nome);
}

SegretoInIngresso::SegretoInIngresso(QByteArray &&segreto)
{
    int fd[2];
    // A pipe holds 64 KiB unread on Linux; a key is far shorter.
    if (segreto.size() <= 32 * 1024 && ::pipe2(fd, O_CLOEXEC) == 0) {
        const char *p = segreto.constData();
        qsizetype resta = segreto.size();
        while (resta > 0) {
            const ssize_t k = ::write(fd[1], p, static_cast<size_t>(resta));
            if (k < 0 && errno == EINTR)
                continue;
            if (k <= 0)
                break;
            p += k;
            resta -= k;
        }
        ::close(fd[1]);
        if (resta == 0)
            m_lettura = fd[0];
        else
            ::close(fd[0]);
    }
    CancellaSegreto(segreto);
}

SegretoInIngresso::~SegretoInIngresso()
{
    if (m_lettura >= 0)
        ::close(m_lettura);
}

std::function<void()> SegretoInIngresso::modificatore() const
{
    const int fd = m_lettura;
    // In the child after QProcess's own redirections: dup2 clears close-on-exec.
    return [fd] { ::dup2(fd, STDIN_FILENO); };
}
