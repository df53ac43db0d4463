#include "support/ProcessoFiglio.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/resource.h>
#include <unistd.h>

namespace {
const char *const variabile = "NERILO_CASO_FIGLIO";
}

bool NelProcessoFiglio() { return qEnvironmentVariableIsSet(variabile); }

EsitoFiglio EseguiNelFiglio(int secondi)
{
    QString caso = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        caso += QLatin1Char(':') + QString::fromUtf8(QTest::currentDataTag());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variabile), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {caso});
    EsitoFiglio e;
    e.terminato = p.waitForFinished(secondi * 1000);
    if (!e.terminato) {
        p.kill();
        p.waitForFinished();
    }
    e.caduto = p.exitStatus() == QProcess::CrashExit;
    e.codice = p.exitCode();
    e.uscita = QString::fromUtf8(p.readAll());
    if (!e.terminato)
        e.uscita += QStringLiteral("\n(fermato dopo %1 s)").arg(secondi);
    return e;
}

bool LimitaMemoria(qint64 megabyte)
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return false;
    const qint64 pagine = statm.readAll().split(' ').value(0).toLongLong();
    if (pagine <= 0)
        return false;
    const rlim_t limite = rlim_t(pagine) * rlim_t(::sysconf(_SC_PAGESIZE)) + rlim_t(megabyte) * 1024 * 1024;
    const rlimit r{limite, limite};
    return ::setrlimit(RLIMIT_AS, &r) == 0;
}
