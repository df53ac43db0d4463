#include "support/ProgrammiEsterni.h"

#include <QProcess>

QString UscitaProgramma(const QString &programma, const QStringList &argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {
QString programmaLibreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    return soffice.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("libreoffice")) : soffice;
}
} // namespace

bool LibreOfficePresente(ModuloLibreOffice modulo)
{
    const QString programma = programmaLibreOffice();
    if (programma.isEmpty())
        return false;
    // soffice is a link into the installation's program folder, where each
    // module puts its library (Debian: libreoffice-calc, libreoffice-writer).
    const QString cartella = QFileInfo(QFileInfo(programma).canonicalFilePath()).path();
    return QFileInfo::exists(cartella + (modulo == ModuloLibreOffice::Calc ? "/libsclo.so" : "/libswlo.so"));
}

QString ConvertiConLibreOffice(const QString &file, const QString &formato, const QString &cartella, QString *errore, bool *crash)
{
    if (crash)
        *crash = false;
    const QString programma = programmaLibreOffice();
    if (programma.isEmpty())
        return QString();
    QTemporaryDir profilo;
    QProcess p;
    p.start(programma, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profilo.path()).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), formato,
                        QStringLiteral("--outdir"), cartella, file});
    const bool finito = p.waitForFinished(180000);
    const QString parole = QString::fromLocal8Bit(p.readAllStandardError()) + QString::fromLocal8Bit(p.readAllStandardOutput());
    if (errore)
        *errore = parole;
    const QString estensione = formato.section(QLatin1Char(':'), 0, 0);
    const QString uscita = QDir(cartella).filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + estensione);
    if (!finito || p.exitCode() != 0 || QFileInfo(uscita).size() <= 0) {
        // soffice is a launcher: a crash of the office process shows as its
        // signal's exit code (128 + n) or its "Fatal exception" report.
        if (crash)
            *crash = finito && (p.exitStatus() == QProcess::CrashExit || p.exitCode() >= 128
                                || parole.contains(QLatin1String("Fatal exception")));
        return QString();
    }
    return uscita;
}

QByteArray MotivoCrashLibreOffice(const QString &errore)
{
    return QByteArrayLiteral("LibreOffice crashed while converting, the document was not judged: ") + errore.trimmed().toUtf8();
}
