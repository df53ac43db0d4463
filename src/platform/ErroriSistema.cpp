/*
 * Puts the cause of a failed file operation into an Italian phrase, and writes a byte array to
 * disk through a temporary file that replaces the old one. TestoErroreFile sits on top of
 * TestoErroreSistema: it uses the system's code when there is one and falls back on the kind of
 * error Qt recorded. ScriviFileIntero relies on both, so it clears errno before each Qt step whose
 * failure it reports and reads it straight after, before another call can change it.
 */
#include "platform/ErroriSistema.h"
#include "platform/FileEsterno.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString TestoErroreSistema(int codice)
{
    switch (codice) {
    case ENOSPC:
        return QStringLiteral("spazio esaurito sul disco");
    case EDQUOT:
        return QStringLiteral("superato lo spazio su disco concesso all'utente (quota)");
    case EFBIG:
        return QStringLiteral("superata la dimensione massima dei file concessa al programma dal sistema (limite sulla dimensione dei file)");
    case EROFS:
        return QStringLiteral("il disco è in sola lettura");
    case EACCES:
    case EPERM:
        return QStringLiteral("permesso negato: l'utente non ha il diritto di scrivere o di leggere in quella posizione");
    case ENOENT:
        return QStringLiteral("il file o la cartella non esistono (rimossi, rinominati, o il disco non è collegato)");
    case ENOTDIR:
        return QStringLiteral("una parte del percorso non è una cartella");
    case EISDIR:
        return QStringLiteral("il percorso indica una cartella, non un file");
    case EEXIST:
        return QStringLiteral("esiste già un file con quel nome");
    case ENAMETOOLONG:
        return QStringLiteral("il nome del file o del percorso è troppo lungo");
    case ELOOP:
        return QStringLiteral("il percorso contiene troppi collegamenti simbolici");
    case EIO:
        return QStringLiteral("errore di lettura o di scrittura del disco");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("troppi file aperti");
    case ENOMEM:
        return QStringLiteral("memoria insufficiente");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("il file o il disco sono in uso");
    case EXDEV:
        return QStringLiteral("l'operazione non è possibile tra dischi diversi");
    case ENOTEMPTY:
        return QStringLiteral("la cartella non è vuota");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("il dispositivo non è collegato");
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        return QStringLiteral("il disco di rete non risponde o non è più collegato");
    case EINVAL:
        return QStringLiteral("nome o operazione non validi per quel disco");
    case EAGAIN:
    case EINTR:
        return QStringLiteral("l'operazione è stata interrotta; riprovare");
    default:
        // A code outside the table keeps its number: 71 gives "errore di sistema n. 71". Zero
        // would land here too, but TestoErroreFile tests for it first.
        return QStringLiteral("errore di sistema n. %1").arg(codice);
    }
}

QString TestoErroreFile(const QFileDevice &file, int codice)
{
    if (codice != 0)
        return TestoErroreSistema(codice);
    switch (file.error()) {
    case QFileDevice::OpenError:
        return QStringLiteral("il file non può essere aperto");
    case QFileDevice::ReadError:
        return QStringLiteral("errore di lettura del file");
    case QFileDevice::WriteError:
        return QStringLiteral("errore di scrittura del file");
    case QFileDevice::ResourceError:
        return QStringLiteral("risorse del sistema esaurite (spazio su disco o file aperti)");
    case QFileDevice::PermissionsError:
        return QStringLiteral("permesso negato");
    case QFileDevice::RenameError:
        return QStringLiteral("il file non può essere rinominato");
    case QFileDevice::RemoveError:
        return QStringLiteral("il file non può essere eliminato");
    case QFileDevice::CopyError:
        return QStringLiteral("il file non può essere copiato");
    // Also reached when Qt recorded no error at all.
    default:
        return QStringLiteral("errore sconosciuto");
    }
}

bool ScriviFileIntero(const QString &percorso, const QByteArray &dati, QString *errore)
{
    // Nothing is written through a link (QSaveFile would write where it
    // leads): the link of that name is what the new file replaces. A pipe
    // or a device of that name is never opened.
    struct stat st {};
    // lstat describes the name itself, where stat would follow a link and report its target. When
    // it fails, typically because nothing has that name yet, the checks are skipped and opening
    // the QSaveFile reports the cause, if any.
    if (::lstat(QFile::encodeName(percorso).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            if (::unlink(QFile::encodeName(percorso).constData()) != 0) {
                if (errore)
                    *errore = TestoErroreSistema(errno);
                return false;
            }
        } else if (!S_ISREG(st.st_mode)) {
            if (errore)
                *errore = QStringLiteral("%1 non è un file: è %2.").arg(percorso, NaturaNonFile(percorso));
            return false;
        }
    }
    QSaveFile file(percorso);
    // codice is passed by value, so errno is captured before building the text can disturb it. The
    // text comes before cancelWriting, which records an error of its own in file and would hide
    // the first one.
    auto fallito = [&](int codice) {
        if (errore)
            *errore = TestoErroreFile(file, codice);
        file.cancelWriting();
        return false;
    };
    errno = 0;
    // Unbuffered: each write reaches the system, and a short one is seen.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fallito(errno);
    // A write may take fewer bytes than asked: if 6 of 10 are taken, the next turn starts at
    // offset 6 with 4 left. Empty dati skips the loop and still commits an empty file.
    for (qint64 scritti = 0; scritti < dati.size();) {
        errno = 0;
        const qint64 n = file.write(dati.constData() + scritti, dati.size() - scritti);
        // Counting zero as a failure keeps the loop from turning without progress; with no system
        // code to show, EIO stands in.
        if (n <= 0)
            return fallito(errno != 0 ? errno : EIO);
        scritti += n;
    }
    errno = 0;
    // The new file takes the name percorso here. A failed commit discards the temporary file by
    // itself, so fallito is not needed.
    if (!file.commit()) {
        if (errore)
            *errore = TestoErroreFile(file, errno);
        return false;
    }
    return true;
}
