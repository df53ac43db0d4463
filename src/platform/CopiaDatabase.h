#pragma once
// A whole-database copy through the engine's backup interface: every page of
// the source's main database, read under one read lock, so the copy holds
// exactly the transactions committed when it began, whatever other
// connections write meanwhile. The two connections may use different keys
// (pages are copied decrypted and encrypted again), but the source
// connection must not be inside a write transaction (the engine refuses it):
// a caller holding the write lock copies through a second, read-only
// connection, which the lock keeps from seeing anything new.

#include <QString>

class Database;

void CopiaDatabase(Database &origine, Database &destinazione);

// The copy of origine written into destinazione, an empty file the caller
// created with the permissions it wants (CreaFileProvvisorio), under chiave
// in its first form; then proved: opened anew with that key and every page
// read. Throws DatabaseError, destinazione then holding nothing to trust.
void CopiaDatabaseSottoChiave(Database &origine, const QString &destinazione, const QString &chiave);
