#pragma once
// Files, folders and drives: the search for earlier backup copies, removable
// media for the backup's drive chooser, the write test, temporary files,
// working folders and the reader of Backup.info of old backup media.
// Drives are mount points on Linux: a "root" is a mount-point path.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// A folder that a search could not read; the search went on without it.
struct CartellaIllegibile
{
    QString percorso;
    QString descrizione;   // why, as the user reads it ("Permesso negato")
    // The report of the search's error: the description, then
    // "in Lesvara.Funzioni.CercaFile at line 4" and "(file: <folder>)", each
    // on a line of its own.
    QString testo() const;
};

// Searches the folder and every folder below it for the relative path (its
// last part may hold wildcards) and returns the folders where it was found,
// each without its final "/" and followed by "|". Each search returns only
// its own finds. A folder whose path plus the relative path is longer than
// 250 characters is neither searched nor descended into; a starting folder
// with no subfolder gives the empty text. Hidden entries and symbolic links
// to folders are passed over; a folder that cannot be read is added to
// *illeggibili (when given) and the search goes on.
QString CercaFile(const QString &cartella, const QString &percorsoRelativo,
                  QList<CartellaIllegibile> *illeggibili = nullptr);

// Where the mounted file systems and the block devices are read from; tests
// point these at a fake mount table and a fake sysfs tree.
struct SorgentiUnita
{
    QString tabellaMontaggi = QStringLiteral("/proc/self/mounts");
    QString radiceSys = QStringLiteral("/sys");
};
// The sources every listing uses when none is given: the system's, or those
// a test set (an empty SorgentiUnita{} brings the system's back).
void ImpostaSorgentiUnita(const SorgentiUnita &sorgenti);
SorgentiUnita SorgentiUnitaCorrenti();

// The files that match one of the relative paths (their last part may hold
// wildcards: "Backup/NeriloVizar*.db") in the folder and in every folder
// below it, depth first, a folder before its subfolders, names in order.
// A starting folder that is a symbolic link is walked where it leads;
// below it symbolic links are never followed, pseudo file systems (/proc, /sys, ...)
// are not entered and a folder met twice (a bind mount) is walked once, so
// the walk always ends; hidden entries are passed over. A folder that
// cannot be read is added to *illeggibili (when given) and the walk goes on.
// When *annulla becomes true the walk stops at the next entry.
QStringList CercaFileInCartelle(const QString &cartella, const QStringList &percorsiRelativi,
                                const std::atomic<bool> *annulla = nullptr,
                                const SorgentiUnita &sorgenti = SorgentiUnitaCorrenti(),
                                QList<CartellaIllegibile> *illeggibili = nullptr);

// Gives the file `da` the name `a` only when nothing of that name exists,
// atomically: an existing file is never replaced. Returns false when `a`
// exists; raises ErroreProgramma for any other failure.
bool SpostaSenzaSovrascrivere(const QString &da, const QString &a);

// Creates a new empty file in the folder, readable and writable by its owner
// only, named ".<radice>.<host>.<pid>.<random hex>.tmp", and returns its
// path; first removes what RimuoviProvvisoriAbbandonati finds for the radice.
// Raises ErroreProgramma when the folder cannot be written.
QString CreaFileProvvisorio(const QString &cartella, const QString &radice);

// Writes the whole of the file `da`, a file from outside (FileEsterno) of at
// most byteMassimi, at the end of `uscita` (open for writing, unbuffered).
// Raises ErroreFileEsterno for `da`, ErroreProgramma for `uscita`: a full
// disk names the folder of `uscita` (as a file-size limit or a quota does),
// as the archive's own full-disk message does.
void AccodaFile(const QString &da, QFile &uscita, qint64 byteMassimi);

// Removes the temporary files of the radice (and their journals) that a
// program of this computer left when it ended half-way (its process is
// gone), and any such file a day old; returns how many it removed.
int RimuoviProvvisoriAbbandonati(const QString &cartella, const QString &radice);
// The same for the temporary files of every radice in the folder (the
// per-user folder, where the safety copies, the import's and the old
// restore's copies are made).
int RimuoviProvvisoriAbbandonati(const QString &cartella);
// The folder's entries (a file just created or renamed there) made durable.
void SincronizzaCartella(const QString &cartella);

// The host name as temporary and presence files carry it: letters, digits
// and "-" only, so that the name splits back at its dots.
QString HostPerNomeFile();
// True while the process of this computer exists.
bool ProcessoVivo(qint64 pid);
// The private folders "<prefisso><pid>-…" of this user's programs in the
// temporary folder whose process is gone (killed before it could remove
// them), removed with what they hold; a folder of a running program, another
// user's, or a link is left.
void RimuoviCartelleTemporaneeOrfane(const QString &prefisso);

struct UnitaMontata
{
    QString radice;      // mount point
    QString dispositivo; // "/dev/sdb1", or the source of a non-device file system
    QString tipo;        // file-system type
    QStringList opzioni; // mount options ("ro" for a read-only mount)
};

// The mounted file systems, in the mount table's order (pseudo file systems left out).
QList<UnitaMontata> ElencoUnitaMontate(const SorgentiUnita &sorgenti = SorgentiUnitaCorrenti());
// The roots of all mounted file systems.
QStringList ElencoUnitaLogiche(const SorgentiUnita &sorgenti = SorgentiUnitaCorrenti());
// Removable media: mounted under /media or /run/media, or whose block device
// (or its disk) is flagged removable in sysfs.
QStringList ElencoUnitaRemovibili(const SorgentiUnita &sorgenti = SorgentiUnitaCorrenti());
// "Unità removibile", "Disco fisso", "Unità di rete", "Unità CD-ROM",
// "Disco RAM", "La directory principale non esiste", or
// "Il tipo di unità non può essere determinato".
QString NomeTipoUnita(const QString &radice, const SorgentiUnita &sorgenti = SorgentiUnitaCorrenti());
// True when the root is not mounted read-only and a temporary file can be
// created, written, closed and removed in it.
bool UnitaScrivibile(const QString &radice, const SorgentiUnita &sorgenti = SorgentiUnitaCorrenti());
// Free bytes for this user in the folder's file system; empty when unknown.
std::optional<qint64> SpazioLiberoUnita(const QString &cartella);
// The line of a removable medium in the drive chooser:
// root, Tab, "Unità removibile", Tab, "Scrivibile" or "NON scrivibile".
QString RigaUnitaRemovibile(const QString &radice, bool scrivibile);
// Creates a new, empty, uniquely named file in the folder (by default the
// temporary folder) and returns its full path; empty when it cannot.
QString NomeFileTemporaneo(const QString &cartella = QString());
// The system's temporary folder, ending in "/".
QString CartellaTemporanea();
// Creates the folder (one level) when nothing of that path exists, with the
// data folder's mode (PermessiCartellaDati); returns true. A creation that
// fails raises ErroreProgramma.
bool CreaCartellaSeManca(const QString &cartella);
// The part of the path after its last "/" (or "\"); the whole path without one.
QString NomeFileDaPercorso(const QString &percorso);
// A file name proposed from data (a case's number "123/2024", a title) made
// one name of one folder: each separator ("/", "\") and each character no
// system takes in a name (":*?\"<>|") becomes "-", control characters and
// the invisible ones that turn the text's direction go, dots at either end
// go (no hidden file), and it is cut to 200 characters. A name
// left empty, or "." and "..", becomes "senza nome".
QString NomeFilePulito(const QString &nome);

struct InfoBackup
{
    QString PrimaRiga;
    QString Versione;       // empty when anything failed up to line 4
    qint16 NumeroSupporti = 0;
    qint16 NumeroSupporto = 0;
    // Why the file was not read (it is no file, or too large); empty when
    // it was read or is missing.
    QString Errore;
};
// The four short lines of a Backup.info take a few dozen bytes; a file
// larger than this is none.
inline constexpr qint64 ByteMassimiBackupInfo = 64 * 1024;
// The entry of the folder named nome, compared without regard to case (the
// media of the Windows edition spell names as they like); empty when none.
QString CercaFileIgnorandoMaiuscole(const QString &cartella, const QString &nome);

// Reads "Backup.info" (name compared without regard to case) in the folder,
// as a file from outside (FileEsterno) of at most ByteMassimiBackupInfo.
// Never fails: missing or unreadable values stay empty or 0, and a file
// refused unread says why in Errore.
InfoBackup LeggiBackupInfo(const QString &cartella);
