/*
 * Reads and writes whole files that must be regular ones, giving failures back as text instead of
 * exceptions where the cause is a refused file or a failed system call. Reading rests on
 * FileEsterno and turns its Motivo into a cause. Writing goes through a randomly named copy beside
 * the target, which is flushed, read back and only then given the final name, by rename or by
 * link. Both paths word a wrong kind of entry through tipoDi, whose empty result means a regular
 * file.
 */
#include "platform/FileRegolari.h"
#include "platform/ErroriSistema.h"
#include "platform/FileECartelle.h"
#include "platform/FileEsterno.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The phrases also follow "il file " in ScriviFileVerificato, so they start with the verb.
QString tipoDi(mode_t modo)
{
    if (S_ISLNK(modo))
        return QStringLiteral("è un collegamento simbolico, non un file regolare");
    if (S_ISFIFO(modo))
        return QStringLiteral("è una FIFO (pipe con nome), non un file regolare");
    if (S_ISDIR(modo))
        return QStringLiteral("è una cartella, non un file regolare");
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return QStringLiteral("è un dispositivo, non un file regolare");
    if (S_ISSOCK(modo))
        return QStringLiteral("è un socket, non un file regolare");
    return S_ISREG(modo) ? QString() : QStringLiteral("non è un file regolare");
}

// Sets errore only on failure, which lets the caller tell a failed write from a failure of the
// calls around it. A write that returns 0 sets no errno, so EIO stands for it.
bool scriviTutto(int fd, const char *p, qint64 n, int &errore)
{
    while (n > 0) {
        const ssize_t k = ::write(fd, p, static_cast<size_t>(std::min<qint64>(n, 1 << 20)));
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0) {
            errore = k < 0 ? errno : EIO;
            return false;
        }
        p += k;
        n -= k;
    }
    return true;
}

} // namespace

QString MotivoNonFileRegolare(const QString &percorso)
{
    // A missing entry gives the empty text as well, so a new file may be written under that name.
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0)
        return QString();
    return tipoDi(st.st_mode);
}

LetturaFile LeggiFileRegolare(const QString &percorso, qint64 massimo)
{
    // Opened and judged as a file from outside is, but with no link
    // followed at all; the causes in this file's own words.
    LetturaFile r;
    // Assumed until the opening says otherwise: something that is there but cannot be read still
    // counts as existing, with a cause.
    r.esiste = true;
    try {
        FileEsterno file(percorso, massimo, FileEsterno::Collegamenti::Nessuno);
        try {
            r.dati = file.LeggiTutto();
        } catch (const ErroreFileEsterno &e) {
            // Other read errors go on to the outer catch. Growth is worded here, without a size,
            // because LeggiTutto stops one byte past the limit and does not know the real one.
            if (e.motivo() != ErroreFileEsterno::Motivo::TroppoGrande)
                throw;
            r.causa = QStringLiteral("è troppo grande (più dei %1 byte ammessi)").arg(massimo);
        }
    } catch (const ErroreFileEsterno &e) {
        switch (e.motivo()) {
        case ErroreFileEsterno::Motivo::Mancante:
            // A plain absence is no error and returns a default LetturaFile without a cause.
            // ENOTDIR is reported, since something other than a folder stands in the path.
            if (e.codiceSistema() != ENOTDIR)
                return LetturaFile{};
            r.causa = TestoErroreSistema(e.codiceSistema());
            break;
        case ErroreFileEsterno::Motivo::NonFile:
        case ErroreFileEsterno::Motivo::CollegamentoEsterno:
            // For a refused link the type is the link's own, so the text names the link and not
            // its target.
            r.causa = tipoDi(static_cast<mode_t>(e.tipo()));
            break;
        case ErroreFileEsterno::Motivo::TroppoGrande:
            r.causa = QStringLiteral("è troppo grande (%1 byte, più dei %2 ammessi)").arg(e.dimensione()).arg(massimo);
            break;
        case ErroreFileEsterno::Motivo::Illeggibile:
            r.causa = TestoErroreSistema(e.codiceSistema());
            break;
        }
    }
    // A result with a cause never carries data.
    if (!r.causa.isEmpty())
        r.dati.clear();
    return r;
}

bool ScriviFileVerificato(const QString &percorso, const QByteArray &dati, QString *causa, Sostituzione modo, bool *occupato)
{
    if (occupato)
        *occupato = false;
    auto fallito = [&](const QString &perché) {
        if (causa)
            *causa = perché;
        return false;
    };
    // Checked before anything is written, because a rename would silently replace a link or a pipe
    // of that name.
    const QString tipo = MotivoNonFileRegolare(percorso);
    if (!tipo.isEmpty())
        return fallito(QStringLiteral("il file %1").arg(tipo));
    const QByteArray finale = QFile::encodeName(percorso);
    static const char lettere[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray copia;
    int fd = -1;
    // Only a name already taken is worth another draw; any other error ends the attempts at once.
    // "dati.db" gives names such as "dati.db.aB3xYz".
    for (int tentativo = 0; fd < 0 && tentativo < 100; ++tentativo) {
        QByteArray coda(6, '0');
        // The -1 leaves out the array's final null, so an index runs from 0 to 61.
        for (char &c : coda)
            c = lettere[QRandomGenerator::global()->bounded(int(sizeof lettere - 1))];
        copia = finale + '.' + coda;
        // O_EXCL makes sure the copy is a new file and no existing file or link is written
        // through; O_RDWR lets the same descriptor read it back.
        fd = ::open(copia.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return fallito(QStringLiteral("la cartella %1 non è scrivibile (%2)")
                               .arg(QFileInfo(percorso).absolutePath(), TestoErroreSistema(errno)));
    }
    if (fd < 0)
        return fallito(TestoErroreSistema(EEXIST));
    int errore = 0;
    QString perché;
    struct stat st {};
    // The chain stops at the first failure. fchmod comes first because the umask may have narrowed
    // the mode given to open.
    if (::fchmod(fd, 0600) != 0 || !scriviTutto(fd, dati.constData(), dati.size(), errore) || ::fsync(fd) != 0
        || ::fstat(fd, &st) != 0) {
        // Still 0 when fchmod, fsync or fstat failed, whose cause is in errno.
        if (errore == 0)
            errore = errno;
        perché = TestoErroreSistema(errore);
    } else if (st.st_size != dati.size()) {
        perché = QStringLiteral("la copia scritta misura %1 byte invece di %2").arg(st.st_size).arg(dati.size());
    } else {
        // The copy read back, every byte, before it takes the name.
        QByteArray letti(dati.size(), '\0');
        qint64 fatti = 0;
        while (fatti < letti.size()) {
            // pread takes its own offset, so the position left at the end by the writing does not
            // matter. An error or an early end leaves fatti short and counts as a mismatch.
            const ssize_t k = ::pread(fd, letti.data() + fatti, static_cast<size_t>(letti.size() - fatti), static_cast<off_t>(fatti));
            if (k < 0 && errno == EINTR)
                continue;
            if (k <= 0)
                break;
            fatti += k;
        }
        if (fatti != letti.size() || letti != dati)
            perché = QStringLiteral("la copia scritta, riletta, non corrisponde a quanto scritto");
    }
    // A close can report a late write error, so it too stops the copy from taking the name; an
    // earlier cause is kept.
    if (::close(fd) != 0 && perché.isEmpty())
        perché = TestoErroreSistema(errno);
    bool rinominata = false;
    if (perché.isEmpty()) {
        if (modo == Sostituzione::Sempre) {
            rinominata = ::rename(copia.constData(), finale.constData()) == 0;
            // link fails with EEXIST where rename would replace, so a file created since the first
            // check survives. occupato lets the caller tell a taken name from other failures.
            if (!rinominata)
                perché = TestoErroreSistema(errno);
        } else if (::link(copia.constData(), finale.constData()) != 0) {
            if (errno == EEXIST && occupato)
                *occupato = true;
            perché = TestoErroreSistema(errno);
        }
    }
    // After a link, or a failure, the copy goes.
    if (!rinominata)
        ::unlink(copia.constData());
    if (!perché.isEmpty())
        return fallito(perché);
    // Reached only on success, to make the new name durable as well as the contents.
    SincronizzaCartella(QFileInfo(percorso).absolutePath());
    return true;
}
