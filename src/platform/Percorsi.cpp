#include "platform/Percorsi.h"
#include "core/Applicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The private folder of a process under the test runner: one per process,
// removed with all it holds when the process ends, so that a run of the tests
// leaves nothing in the temporary folder. A folder of this process's number
// found at the first use was left by an ended process (one killed, or one that
// crashed) and is emptied, so that no test starts on another's settings.
class CartellaDiProva
{
public:
    CartellaDiProva()
        : m_percorso(QDir::tempPath() + QStringLiteral("/nerilo-test-%1").arg(QCoreApplication::applicationPid()))
    {
        QDir(m_percorso).removeRecursively();
    }
    CartellaDiProva(const CartellaDiProva &) = delete;
    CartellaDiProva &operator=(const CartellaDiProva &) = delete;
    ~CartellaDiProva() { QDir(m_percorso).removeRecursively(); }
    const QString &percorso() const { return m_percorso; }

private:
    QString m_percorso;
};

QString cartellaForzata()
{
    const QString d = qEnvironmentVariable("NERILO_CONFIG_DIR");
    if (!d.isEmpty())
        return d;
    if (!qEnvironmentVariableIsEmpty("NERILO_TEST")) {
        static const CartellaDiProva cartella;
        return cartella.percorso();
    }
    return QString();
}

QString pronta(const QString &cartella)
{
    CreaPercorso(cartella, PermessiCartellaPersonale);
    return cartella;
}

QString sotto(QStandardPaths::StandardLocation dove)
{
    const QString forzata = cartellaForzata();
    if (!forzata.isEmpty())
        return pronta(forzata);
    QString base = QStandardPaths::writableLocation(dove);
    if (base.isEmpty())
        base = QDir::homePath();
    return pronta(base + QLatin1Char('/') + strNomeApplicazione);
}

} // namespace

bool CreaPercorso(const QString &cartella, QFileDevice::Permissions permessi, QStringList *create)
{
    if (cartella.isEmpty())
        return false;
    const QString assoluta = QDir::cleanPath(QDir(cartella).absolutePath());
    if (QFileInfo(assoluta).isDir())
        return true;
    // The missing folders, from the top one down.
    QStringList mancanti;
    for (QString c = assoluta; !c.isEmpty() && !QFileInfo::exists(c); c = QFileInfo(c).path()) {
        mancanti.prepend(c);
        if (QFileInfo(c).path() == c)
            break;
    }
    for (const QString &c : mancanti) {
        if (!QDir().mkdir(c)) {
            if (!QFileInfo(c).isDir())
                return false;
            continue; // made meanwhile by another program: its mode stays
        }
        // mkdir applies the umask; the mode is set as such.
        QFile::setPermissions(c, permessi);
        if (create)
            create->append(c);
    }
    return QFileInfo(assoluta).isDir();
}

CartelleNuove::~CartelleNuove()
{
    // rmdir removes only an empty folder: what another program put there stays.
    for (auto c = m_create.crbegin(); c != m_create.crend(); ++c)
        QDir().rmdir(*c);
}

QString CartellaProgramma()
{
    const QString eseguibile = QCoreApplication::applicationDirPath();
    const QString installata = QDir::cleanPath(eseguibile + QStringLiteral("/../share/") + NomeCartellaProgramma);
    return QFileInfo(installata).isDir() ? installata : eseguibile;
}

namespace {

// The path as the system resolves it: the longest part that exists with its
// links followed, then the rest as written.
QString percorsoReale(const QString &assoluto)
{
    QString esistente = assoluto;
    QStringList resto;
    while (!QFileInfo::exists(esistente) && QFileInfo(esistente).path() != esistente) {
        resto.prepend(QFileInfo(esistente).fileName());
        esistente = QFileInfo(esistente).path();
    }
    const QString reale = QFileInfo(esistente).canonicalFilePath();
    resto.prepend(reale.isEmpty() ? esistente : reale);
    return QDir::cleanPath(resto.join(QLatin1Char('/')));
}

bool cartellaDiSistema(const QString &reale)
{
    // The folders of the system itself and all they hold.
    static const QStringList alberi = {"/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64",
                                       "/libx32", "/proc", "/sbin", "/sys", "/usr"};
    // Folders shared by the whole system whose subfolders may hold data.
    static const QStringList cartelle = {"/", "/home", "/media", "/mnt", "/opt", "/run", "/srv", "/tmp", "/var"};
    if (cartelle.contains(reale))
        return true;
    for (const QString &a : alberi)
        if (reale == a || reale.startsWith(a + QLatin1Char('/')))
            return true;
    return false;
}

} // namespace

QString MotivoCartellaDatiNonValida(const QString &cartella)
{
    if (cartella.isEmpty() || QDir::isRelativePath(cartella))
        return QStringLiteral("non è un percorso completo: va indicata a partire dalla radice, con «/» in testa, "
                              "altrimenti indicherebbe una cartella diversa secondo la cartella da cui si avvia il programma");
    if (cartella.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QStringLiteral("passa per «..»: va indicata senza risalire di cartella");
    const QString reale = percorsoReale(QDir::cleanPath(cartella));
    if (cartellaDiSistema(reale))
        return QStringLiteral("è una cartella del sistema (%1), che non può contenere l'archivio").arg(reale);
    return QString();
}

QString CartellaConfigurazione() { return sotto(QStandardPaths::GenericConfigLocation); }
QString CartellaDatiUtente() { return sotto(QStandardPaths::GenericDataLocation); }

QString CartellaRuntime()
{
    const QString forzata = cartellaForzata();
    if (!forzata.isEmpty())
        return pronta(forzata);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return base.isEmpty() ? CartellaDatiUtente() : pronta(base);
}
