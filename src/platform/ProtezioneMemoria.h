#pragma once
// The archive key and the cases read from the archive are in the program's
// memory; a crash must not write them into a core file that anybody may
// read or send on. The database engine keeps its own copies of the key (in
// Debian 12's SQLCipher 3.4 no pragma keeps them out of a dump), so the
// process as a whole is kept out of core dumps, as the Jet reader keeps
// itself.

#include <QByteArray>

// Marks this process as not to be dumped (PR_SET_DUMPABLE 0: no core file,
// and no other program of the user may read its memory), with no core file
// size allowed either. Called first thing at the start; false when the
// system refused it.
bool EscludiDaiCoreDump();

// Overwrites a secret's bytes held in a temporary buffer before it is freed.
void CancellaSegreto(QByteArray &segreto);
