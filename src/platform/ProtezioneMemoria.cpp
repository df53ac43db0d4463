#include "platform/ProtezioneMemoria.h"

#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

bool EscludiDaiCoreDump()
{
    const bool nonScaricabile = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    // Where the system dumps even such a process (fs.suid_dumpable = 2), no
    // core file may be written; only the soft limit: the programs started
    // from here keep their own choice.
    rlimit limite {};
    if (::getrlimit(RLIMIT_CORE, &limite) == 0) {
        limite.rlim_cur = 0;
        ::setrlimit(RLIMIT_CORE, &limite);
    }
    return nonScaricabile;
}

void CancellaSegreto(QByteArray &segreto)
{
    if (segreto.isEmpty())
        return;
    // Not optimised away, as a memset before the free could be.
    ::explicit_bzero(segreto.data(), static_cast<size_t>(segreto.size()));
    segreto.clear();
}
