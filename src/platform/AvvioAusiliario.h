#pragma once
// The helper processes' own start (the Jet reader, the copy check), POSIX
// only so that a helper linking nothing of the program's can take it: they
// end with the program, keep out of core dumps (they hold cases read from
// a file and, the copy check, the archive key), hold none of the program's
// descriptors, and answer through a descriptor of their own while what
// their libraries print on the standard output goes nowhere.

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <string>

// Returns the answer's descriptor, -1 on failure (the helper then ends with
// status 2). secondiProcessore: its processor-time limit.
inline int AvviaAusiliario(rlim_t secondiProcessore)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Not dumpable: a core handler on a pipe ignores RLIMIT_CORE.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit nessunCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &nessunCore);
    const rlimit cpu{secondiProcessore, secondiProcessore + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    ::close_range(3, ~0U, 0);
    const int canale = ::dup(STDOUT_FILENO);
    const int nulla = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (canale < 0 || nulla < 0 || ::dup2(nulla, STDOUT_FILENO) < 0)
        return -1;
    ::close(nulla);
    return canale;
}

// The secret on the standard input, to its end, at most massimo bytes; the
// buffer of each read wiped. False when it is longer or cannot be read.
inline bool LeggiSegretoDaIngresso(std::string &segreto, std::size_t massimo)
{
    // Room for all of it at once: a growing buffer would leave its earlier
    // copies unwiped.
    segreto.reserve(massimo);
    char buf[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (segreto.size() + static_cast<std::size_t>(n) > massimo) {
            ok = false;
            break;
        }
        segreto.append(buf, static_cast<std::size_t>(n));
    }
    ::explicit_bzero(buf, sizeof buf);
    return ok;
}

// Wipes a secret held in a std::string before it is freed.
inline void CancellaSegretoAusiliario(std::string &segreto)
{
    if (!segreto.empty())
        ::explicit_bzero(segreto.data(), segreto.size());
    segreto.clear();
    segreto.shrink_to_fit();
}
