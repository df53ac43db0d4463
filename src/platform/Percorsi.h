#pragma once
// Where the program writes what belongs to the user rather than to the
// archive: the settings store, Finestre.ini, Error.log, the instance lock.
// The program's own folder is read-only on Linux, so nothing goes beside it.
//
// NERILO_CONFIG_DIR, when set, names one folder that takes all of these files
// (tests point it at a temporary folder). Under the test runner (NERILO_TEST
// set) and without it, a private folder under the temporary folder is used, so
// no test can ever read or write the real user's settings.

#include <QFileDevice>
#include <QString>
#include <QStringList>

// Folder of the settings store and of Finestre.ini (created on demand).
QString CartellaConfigurazione();
// Folder of Error.log (created on demand).
QString CartellaDatiUtente();
// Folder of the single-instance lock (created on demand).
QString CartellaRuntime();

// The modes of what the program creates, whatever the umask: what belongs to
// one user is that user's alone; the data folder and what it holds (archive,
// templates, presence and lock files) are shared with the group, since
// several users may work on one folder; nothing is ever world-writable.
inline constexpr QFileDevice::Permissions PermessiCartellaPersonale =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions PermessiFilePersonale = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions PermessiCartellaDati =
    PermessiCartellaPersonale | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
inline constexpr QFileDevice::Permissions PermessiFileDati = PermessiFilePersonale | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

// Creates the folder and each missing folder above it with the mode (folders
// that exist keep theirs); true when the folder exists afterwards. The folders
// it made are added to create, from the top one down.
bool CreaPercorso(const QString &cartella, QFileDevice::Permissions permessi, QStringList *create = nullptr);

// Folders made for a step that may fail: when it ends without conserva(),
// those of them still empty are removed, so a failed step leaves no folder.
class CartelleNuove
{
public:
    CartelleNuove() = default;
    CartelleNuove(const CartelleNuove &) = delete;
    CartelleNuove &operator=(const CartelleNuove &) = delete;
    ~CartelleNuove();
    bool crea(const QString &cartella, QFileDevice::Permissions permessi) { return CreaPercorso(cartella, permessi, &m_create); }
    void conserva() { m_create.clear(); }

private:
    QStringList m_create;
};

// The folder of the program's own read-only files (the shipped archive and
// the dates of its data, the pictures and the manual looked for beside the
// program): <prefix>/share/nerilo when the program runs from <prefix>/bin,
// else the folder of the executable (a build folder). Found from where the
// program is, never from a path built into it.
inline const QString NomeCartellaProgramma = QStringLiteral("nerilo");
QString CartellaProgramma();

// Why a data folder cannot be used, or an empty text: a path that is not
// complete (it would name another folder from each folder the program is
// started in), one through "..", or a folder of the system (the root, /usr,
// /etc, ...), also when a symbolic link leads there.
QString MotivoCartellaDatiNonValida(const QString &cartella);
