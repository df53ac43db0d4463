#pragma once
// A whole-database copy through the engine's backup interface: every page of
// the source's main database, read under one read lock, so the copy holds
// exactly the transactions committed when it began, whatever other
// connections write meanwhile. Both connections must use the same key, and
// the source connection must not be inside a write transaction (the engine
// refuses it): a caller holding the write lock copies through a second,
// read-only connection, which the lock keeps from seeing anything new.

class Database;

void CopiaDatabase(Database &origine, Database &destinazione);
