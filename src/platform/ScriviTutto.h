#pragma once
// The helper processes' (the Jet reader, the copy check) writing of their
// answer on the pipe to the program: every byte, or their end. POSIX only,
// so that a helper linking nothing of the program's can take it.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

inline void ScriviTutto(int canale, const char *p, std::size_t n)
{
    while (n > 0) {
        const ssize_t k = write(canale, p, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            std::_Exit(3);   // the program has gone
        p += k;
        n -= static_cast<std::size_t>(k);
    }
}
