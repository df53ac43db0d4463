#include "platform/ApplicazioniDesktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Exit codes of the intermediate process: the opener's own, or these.
constexpr int CodiceNonAvviato = 127;
constexpr int CodiceInterrotto = 126;

// Runs the program in a new session through an intermediate process, which
// waits for it up to attesaMs: the intermediate ends with the program's exit
// code, or 0 when the program still runs (it then belongs to the system, not
// to this program). Only async-signal-safe calls after fork: every buffer is
// ready before it.
int eseguiInSessionePropria(const QString &eseguibile, const QStringList &argomenti, int attesaMs)
{
    std::vector<QByteArray> testi;
    testi.push_back(QFile::encodeName(eseguibile));
    for (const QString &a : argomenti)
        testi.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &t : testi)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    const long passiMax = attesaMs / 20 + 1;

    const pid_t intermedio = ::fork();
    if (intermedio < 0)
        return CodiceNonAvviato;
    if (intermedio == 0) {
        // This program's files (the archive, the presence and instance locks)
        // stay with it: neither this process nor the opener keeps them.
        if (::close_range(3, ~0U, 0) != 0)
            for (int fd = 3; fd < 4096; ++fd)
                ::close(fd);
        ::setsid();
        struct sigaction predefinita = {};
        predefinita.sa_handler = SIG_DFL;
        sigemptyset(&predefinita.sa_mask);
        ::sigaction(SIGCHLD, &predefinita, nullptr);
        sigset_t nessuno;
        sigemptyset(&nessuno);
        ::sigprocmask(SIG_SETMASK, &nessuno, nullptr);
        const pid_t apritore = ::fork();
        if (apritore < 0)
            ::_exit(CodiceNonAvviato);
        if (apritore == 0) {
            ::sigaction(SIGPIPE, &predefinita, nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(CodiceNonAvviato);
        }
        const timespec passo{0, 20 * 1000 * 1000};
        for (long i = 0; i < passiMax; ++i) {
            int stato = 0;
            const pid_t r = ::waitpid(apritore, &stato, WNOHANG);
            if (r == apritore)
                ::_exit(WIFEXITED(stato) ? WEXITSTATUS(stato) : CodiceInterrotto);
            if (r < 0 && errno != EINTR)
                ::_exit(CodiceInterrotto);
            ::nanosleep(&passo, nullptr);
        }
        ::_exit(0);
    }

    // The windows are painted meanwhile; clicks and keys wait for the answer.
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        int stato = 0;
        const pid_t r = ::waitpid(intermedio, &stato, WNOHANG);
        if (r == intermedio)
            return WIFEXITED(stato) ? WEXITSTATUS(stato) : CodiceInterrotto;
        if (r < 0 && errno != EINTR)
            return CodiceInterrotto;
        if (tempo.elapsed() > attesaMs + 10000) {
            // The intermediate ends by itself within the wait: past it, it is
            // stopped rather than awaited for ever.
            ::kill(intermedio, SIGKILL);
            ::waitpid(intermedio, &stato, 0);
            return CodiceInterrotto;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(10);
    }
}

// The standard output of a short query, empty when it cannot be run.
QString risposta(const QString &programma, const QStringList &argomenti)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(ambiente);
    p.start(programma, argomenti);
    if (!p.waitForStarted(3000))
        return QString();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return QString();
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

bool ApriConApplicazioneDesktop(const QString &percorso, int attesaMs)
{
    if (percorso.isEmpty())
        return false;
    const QString assoluto = QFileInfo(percorso).absoluteFilePath();
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty())
        return eseguiInSessionePropria(xdgOpen, {assoluto}, attesaMs) == 0;
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (!gio.isEmpty())
        return eseguiInSessionePropria(gio, {QStringLiteral("open"), assoluto}, attesaMs) == 0;
    return false;
}

QString ApplicazionePredefinita(const QString &tipoMime)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty())
        return risposta(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), tipoMime}).trimmed();
    // "Default application for 'type': app.desktop", or "No default applications for 'type'".
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return QString();
    const QString prima = risposta(gio, {QStringLiteral("mime"), tipoMime}).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!prima.endsWith(QLatin1String(".desktop")))
        return QString();
    return prima.section(QStringLiteral(": "), -1).trimmed();
}
