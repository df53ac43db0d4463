#include "platform/Percorsi.h"
#include "core/Applicazione.h"

#include <QCoreApplication>
#include <QDir>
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
    QDir().mkpath(cartella);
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
