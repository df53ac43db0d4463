#pragma once
// Test helper: in place of a file that a reader takes from outside, what a
// hostile or careless folder may hold there instead: a pipe (FIFO), links to
// one (in the folder or outside it), a link to /dev/zero, a huge sparse file,
// a folder. Each kind with the words its refusal must hold.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct NonFile
{
    const char *nome;   // the data row's name
    const char *motivo; // what the refusal says of it
};

// The kinds made by CreaNonFile.
inline QList<NonFile> TipiNonFile()
{
    return {{"pipe", "non è un file: è una pipe (FIFO)"},
            {"collegamento a una pipe nella cartella", "non è un file: è una pipe (FIFO)"},
            {"collegamento a una pipe fuori", "è un collegamento a qualcosa fuori dalla sua cartella"},
            {"collegamento a /dev/zero", "è un collegamento a qualcosa fuori dalla sua cartella"},
            {"file sparso di 3 GiB", "è troppo grande: 3.221.225.472 byte"},
            {"cartella", "non è un file: è una cartella"}};
}

// Makes the kind at percorso (its folder made first); false when it cannot.
inline bool CreaNonFile(const QString &percorso, const QString &tipo)
{
    const QFileInfo fi(percorso);
    QDir().mkpath(fi.absolutePath());
    const QByteArray p = QFile::encodeName(percorso);
    if (tipo == QLatin1String("pipe"))
        return ::mkfifo(p.constData(), 0600) == 0;
    if (tipo == QLatin1String("collegamento a una pipe nella cartella")) {
        const QString pipe = fi.absolutePath() + QStringLiteral("/.pipe-") + fi.fileName();
        return ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0
            && ::symlink(QFile::encodeName(QFileInfo(pipe).fileName()).constData(), p.constData()) == 0;
    }
    if (tipo == QLatin1String("collegamento a una pipe fuori")) {
        const QString fuori = fi.absolutePath() + QStringLiteral("/../.fuori-") + fi.fileName();
        return ::mkfifo(QFile::encodeName(fuori).constData(), 0600) == 0
            && ::symlink(QFile::encodeName(fuori).constData(), p.constData()) == 0;
    }
    if (tipo == QLatin1String("collegamento a /dev/zero"))
        return ::symlink("/dev/zero", p.constData()) == 0;
    if (tipo == QLatin1String("file sparso di 3 GiB")) {
        const int fd = ::open(p.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        const bool ok = fd >= 0 && ::ftruncate(fd, off_t(3) << 30) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
    if (tipo == QLatin1String("cartella"))
        return QDir().mkpath(percorso);
    return false;
}
