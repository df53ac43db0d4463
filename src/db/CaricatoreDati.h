#pragma once
// Loads reference-data files into an archive and makes new archives.
//
// File format: UTF-8 CSV (RFC 4180, "," separator). Optional "#" comment
// lines before the header; "#table=<name>" names the table (else the file
// name without ".csv"), "#mode=replace" (the default) makes the table's rows
// exactly those of the file. The header names the columns; empty fields are
// Null; Currency as "1234.56", Single/Double with ".", dates YYYY-MM-DD,
// Booleans 0/1. A point table "DB_<key>" or survival table "DP_<key>" that
// does not exist is created with its family's layout.

#include <QString>
#include <QStringList>

class Database;

// Loads every *.csv of the folders, in folder order and by file name within
// a folder. Throws DatabaseError naming file, line and column of the first
// value that does not parse, and for a table loaded from two files.
void CaricaFileDati(Database &db, const QStringList &cartelle);
// One file; tabelleCaricate collects the upper-cased table names loaded so far.
void CaricaFileCsv(Database &db, const QString &file, QStringList &tabelleCaricate);

// A new archive on an empty encrypted file: the full schema, the Preferenze
// row, the data files, the reference rows of the upgrade's seed routines,
// then the upgrade itself (probes only). One transaction.
void CreaArchivioNuovo(Database &db, const QStringList &cartelleDati);
