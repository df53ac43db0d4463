#pragma once
// Test helpers: a file's content, written and read, and its fingerprint;
// files that may not grow, as on a full disk.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// The whole content; empty when the file cannot be read.
inline QByteArray LeggiFile(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Writes the content whole in place of what the file held; false when it
// cannot.
inline bool ScriviFile(const QString &file, const QByteArray &contenuto)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenuto) == contenuto.size();
}

// SHA-256 of the content, to tell whether a file changed.
inline QByteArray ImprontaFile(const QString &file)
{
    return QCryptographicHash::hash(LeggiFile(file), QCryptographicHash::Sha256);
}

// While it lives, no file of this process grows past `byte` (the writes
// beyond fail as on a full disk, with no signal), without a file system
// of its own to mount.
class FileLimitati
{
public:
    explicit FileLimitati(qint64 byte)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_normale);
        rlimit limite = m_normale;
        limite.rlim_cur = static_cast<rlim_t>(byte);
        ::signal(SIGXFSZ, SIG_IGN);
        m_attivo = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~FileLimitati() { ::setrlimit(RLIMIT_FSIZE, &m_normale); }
    FileLimitati(const FileLimitati &) = delete;
    FileLimitati &operator=(const FileLimitati &) = delete;
    bool attivo() const { return m_attivo; }

private:
    rlimit m_normale {};
    bool m_attivo = false;
};
