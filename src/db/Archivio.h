#pragma once
// The archive file in the data folder and the program's one connection to it.
// The data folder and the key are settings (strPercorsoDati,
// strPasswordArchivio) that the shell passes in.

#include "platform/Database.h"

#include <QString>

class QSettings;

// The archive file's name in the data folder: a SQLCipher file.
inline const QString NomeFileArchivio = QStringLiteral("NeriloVizar.db");
// The dates of the shipped reference data, written beside the shipped archive.
inline const QString NomeFileDateAggiornamento = QStringLiteral("NeriloVizar.aggiornamento.ini");
// Default of the setting strPasswordArchivio: the key of the shipped archive,
// 32 bytes used as a raw key. It guards only the public reference data.
inline const QString strPasswordArchivioPredefinita = QStringLiteral("b9b348cbd9e302aabc06d0f1ad7286d32f85cf734468058b157e02928bab4b5f");
// The shipped archive's key of the versions before it: an archive they
// installed without a key of its own, and its copies, still open.
inline const QString strPasswordArchivioPrecedente = QStringLiteral("GirasoleNero");

// The keys tried in turn on the archive or a copy made under chiave: chiave,
// and after the shipped key the earlier shipped key.
QStringList ChiaviArchivio(const QString &chiave);

QString PercorsoArchivio(const QString &strPercorsoDati);

// The shipped archive, in the program's folder (CartellaProgramma).
QString PercorsoArchivioDistribuito();

// Copies the shipped archive into the data folder when no archive is there:
// into a temporary name under strPasswordArchivio, proved, then linked into
// place (never over an existing file, so two programs starting at once
// install one archive). When it
// installs, the shipped data's dates (the file beside the shipped archive)
// are written into the settings' Aggiornamento section. Returns true when it
// installed. Throws DatabaseError when the shipped archive is missing or the
// copy fails; the data folder is then left as it was.
bool InstallaArchivioDistribuito(const QString &strPercorsoDati, const QString &strPasswordArchivio,
                                 QSettings &impostazioni, const QString &archivioDistribuito = PercorsoArchivioDistribuito(),
                                 const QString &chiaveDistribuita = strPasswordArchivioPredefinita);

// The keys Indici, Tribunali, Programma of section Aggiornamento, from a
// "[Aggiornamento] key=dd-mm-yyyy" file. Returns false when it has none.
bool ScriviDateAggiornamento(const QString &fileDate, QSettings &impostazioni);
// The settings store of the program (organisation and application name).
QString NomeImpostazioni();

// Removes what an installation killed half-way left in the data folder (the
// hidden ".NeriloVizar.db.<host>.<pid>.<n>.tmp" copies): those of this host
// whose process no longer runs, and any a day old. Returns how many went.
int RimuoviResiduiInstallazione(const QString &strPercorsoDati);

// A key of the archive's own, from the system's random source: 32 bytes as
// 64 hexadecimal digits, the raw key of a new installation's archive.
QString GeneraChiaveArchivio();

// Checks an open archive before anything is written to it: the program's
// tables are there and the engine's quick check finds no damaged page.
// Throws DatabaseError (Causa::Danneggiato) naming the file and saying to
// restore a backup copy; reads only.
void VerificaArchivio(Database &db);

// Opens dbArchivio on the data folder's archive: the key is proved, the
// archive checked (VerificaArchivio) unless its file is as this program last
// left it whole (ChiudiArchivio), the ledger work table made, the
// presence file of this program created. A failure leaves dbArchivio empty
// (or as it was) and writes nothing; the DatabaseError names the cause
// (missing, wrong key, locked, damaged).
void ApriArchivio(const QString &strPercorsoDati, const QString &strPasswordArchivio, int attesaBloccoMs = 5000);
// Gives the open archive the key nuovaChiave in its first form (the raw one
// for 64 hexadecimal digits), when it is open under another key or form (an
// archive keyed by an earlier version): through a copy written beside it
// under a hidden temporary name and proved, which then takes the archive's
// name in one rename; dbArchivio is then open on it. Nothing is done while
// another program has the archive open or writes to it: the next start
// tries again. Returns true when it re-keyed. Throws DatabaseError when the
// copy or the rename fails: the archive is then byte for byte as it was and
// still open as before.
bool RichiaveArchivio(const QString &nuovaChiave);
// Closes and releases the connection and removes the presence file. When
// this program was the archive's only user since its opening, the file's print (path, size, times) is kept in the
// settings, and the next opening of the unchanged file skips the check.
void ChiudiArchivio();
// Whether the last opening read the archive through (VerificaArchivio).
bool ArchivioVerificatoAllApertura();
bool ArchivioAperto();
// The open connection; throws DatabaseError when the archive is not open.
Database &dbArchivio();

// The data folder, the lock folder (the same) and the key of the open
// archive, for the helpers that open copies of it.
QString PercorsoDatiArchivio();
QString strPercorsoBlocchi();
QString PasswordArchivio();

// Closes dbArchivio for a file operation on the archive (backup, old-backup
// restore) and opens it again on every way out, an error included.
class ArchivioChiusoPerOperazione
{
public:
    ArchivioChiusoPerOperazione();
    ~ArchivioChiusoPerOperazione();
    ArchivioChiusoPerOperazione(const ArchivioChiusoPerOperazione &) = delete;
    ArchivioChiusoPerOperazione &operator=(const ArchivioChiusoPerOperazione &) = delete;

    QString percorsoArchivio() const;
    // Opens it again now; an error is reported to the caller (the
    // destructor can only swallow it).
    void riapri();

private:
    QString m_percorsoDati;
    QString m_chiave;
    bool m_riaperto = false;
};
