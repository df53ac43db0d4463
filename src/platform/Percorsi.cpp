#include "platform/Percorsi.h"
#include "core/Applicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString cartellaForzata()
{
    const QString d = qEnvironmentVariable("NERILO_CONFIG_DIR");
    if (!d.isEmpty())
        return d;
    if (!qEnvironmentVariableIsEmpty("NERILO_TEST"))
        return QDir::tempPath() + QStringLiteral("/nerilo-test-%1").arg(QCoreApplication::applicationPid());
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

bool CreaPercorso(const QString &cartella, QFileDevice::Permissions permessi)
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
    }
    return QFileInfo(assoluta).isDir();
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
