#pragma once
// The one rule that turns the names of the reference tables shown to the
// user into keys and table names, applied by every subsystem.

#include <QString>

#include <optional>

// The provisional macro-permanent tables (the 2011 tests), by shown name or
// key: their notice says they are not in force, which is untrue of a table
// enacted by decree (D.P.R. 12/2025), so such a table is not one of them.
bool TabellaMacroProvvisoria(const QString &nomeOChiave);

// A shown name (or a key: the rule leaves a key unchanged) as a key: every
// blank becomes "_" and every "." becomes "*". The spelling
// "Tribunale_Roma_2007_(_ufficiale_)" of the official Rome 2007 table is the
// same key as "Tribunale_Roma_2007_(ufficiale)" and comes back in that form.
QString ChiaveDaNome(const QString &nome);

// The official spelling of a key that is already a key (no blanks or dots
// to replace): only the Rome 2007 variant changes.
QString ChiaveCanonica(const QString &chiave);

// A key as shown: every "*" becomes "." and every "_" a blank.
QString NomeDaChiave(const QString &chiave);

// The year of a table: the first "_"-separated part of its key made of
// digits only (2007 for "Tribunale_Roma_2007_(ufficiale)", 2002 for
// "T*I*N*_2002"); empty when the key has none.
std::optional<int> AnnoDaChiave(const QString &chiave);

// "DB_" + the key of the table in use, with an optional variant suffix
// ("_min", "_max", "_bis").
QString NomeTabellaPunti(const QString &tabellaUtilizzata, const QString &variante = QString());

// "DP_" + the key of the shown name of a survival table.
QString NomeTabellaSopravvivenza(const QString &nomeMostrato);
