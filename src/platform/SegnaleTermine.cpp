#include "platform/SegnaleTermine.h"

#include <QSocketNotifier>

#include <csignal>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The requests to end that a session sends: a shutdown or kill (SIGTERM),
// the terminal closed (SIGHUP), Ctrl+C in it (SIGINT). Each ends the program
// as SIGTERM does, never by the default action that leaves the presence
// file and closes nothing.
constexpr int SegnaliDiTermine[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, for the handler (async-signal-safe: write only).
volatile sig_atomic_t g_scrittura = -1;

void gestore(int)
{
    const int salvato = errno;
    const int fd = g_scrittura;
    if (fd >= 0) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
    }
    errno = salvato;
}

} // namespace

SegnaleTermine::SegnaleTermine(QObject *parent) : QObject(parent)
{
    if (::pipe2(m_fd, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_fd[0] = m_fd[1] = -1;
        return;
    }
    g_scrittura = m_fd[1];
    m_notifica = new QSocketNotifier(m_fd[0], QSocketNotifier::Read, this);
    connect(m_notifica, &QSocketNotifier::activated, this, &SegnaleTermine::leggi);
    struct sigaction sa = {};
    sa.sa_handler = gestore;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int s : SegnaliDiTermine)
        ::sigaction(s, &sa, nullptr);
}

SegnaleTermine::~SegnaleTermine()
{
    if (m_fd[0] < 0)
        return;
    for (const int s : SegnaliDiTermine)
        ::signal(s, SIG_DFL);
    g_scrittura = -1;
    delete m_notifica;
    ::close(m_fd[0]);
    ::close(m_fd[1]);
}

void SegnaleTermine::leggi()
{
    char buffer[16];
    bool ricevuto = false;
    while (::read(m_fd[0], buffer, sizeof buffer) > 0)
        ricevuto = true;
    if (ricevuto)
        emit richiesta();
}
