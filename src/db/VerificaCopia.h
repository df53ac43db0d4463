#pragma once
// The check of an encrypted archive file that comes from outside (a backup
// copy, an old backup, the previous edition's file, the data folder's archive
// that anybody sharing the folder may have replaced) before this program's
// engine parses it. The engine of the system's SQLCipher is an old SQLite:
// some schemas crash it at their first reading, wherever that is. So a
// process of its own (nerilo-verifica-copia) opens the file first, under a
// memory and a processor-time limit, and reads it through: its death, a limit
// reached or a silence is a damaged file, and the program goes on. The file
// is accepted only when that process finds in it
//   - a catalogue of no more than VociCatalogoMassime entries and
//     ByteCatalogoMassimi bytes of text, counted before it is read;
//   - in the catalogue, each entry judged by its SQL text (FormeSchema),
//     never by its label: ordinary tables and plain indexes in the words
//     this program writes them, so no view, no trigger, no virtual table, no
//     index on an expression or on part of a table; in a copy, moreover,
//     only the archive's tables, fields and indexes (SchemaArchivio);
//   - a copy whole by the engine's full check, its indexes against their
//     rows (the data folder's archive by VerificaArchivio);
//   - in each table no more rows than LimitiVerifica allows;
//   - in each field the archive's schema declares, values of its type
//     (ValoreDaCampo), in UTF-8, and no longer than its size
//     (LunghezzaMassimaTesto); in a field it does not declare, no text or
//     blob longer than a memo's; each table read by the statement the
//     restores read it with (OrdineDiLettura).
//
// The process is started as
//     nerilo-verifica-copia <mode> <processor seconds> <lock wait ms>
//                           <rows of Pratiche> <rows of a table> <rows in all>
//                           <file>
// (mode "copia" or "archivio"); it reads the key on its standard input, to
// its end, and writes on its standard output a '.' about every second while
// it reads, then 'R' and the outcome (RispostaVerifica), then ends with
// status 0.
//
// The file it reads is a private copy (platform/CopiaPrivata.h), and a copy
// from outside is opened by the program only as that copy: a file rewritten
// after the check cannot reach the engine. The data folder's archive is
// opened where it is, so that only its copy's check is sure (README.md).

#include "platform/CopiaPrivata.h"
#include "platform/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>


struct LimitiVerifica
{
    // The file: the shipped archive takes a third of a megabyte, a large
    // office's archive, its notes included, a few tens.
    std::int64_t byteFile = std::int64_t(1) << 30;
    // Cases: an office keeping ten thousand is a large one; ten times that
    // still restores in well under a gigabyte of memory.
    std::int64_t righePratiche = 100000;
    // Any one table: the advances and expenses of those cases (a few
    // each), a court's table of points (a few thousand rows).
    std::int64_t righeTabella = 1000000;
    // Every table together.
    std::int64_t righeTotali = 3000000;
};

// The catalogue: an archive holds some forty tables with their indexes and a
// table for each court table and survival table loaded, a few hundred
// entries; the longest text, the case table's, is some eight kilobytes.
inline constexpr std::int64_t VociCatalogoMassime = 5000;
inline constexpr std::int64_t ByteCatalogoMassimi = std::int64_t(16) << 20;
// The engine's page cache while it reads a copy through: the whole of a
// large office's file, a part of the checking process's room.
inline constexpr std::int64_t CacheVerificaMassimaKiB = 256 * 1024;

// The limits checked; tests lower them to reach them with small files.
LimitiVerifica &LimitiVerificaFile();

enum class FileVerificato {
    Copia,     // its refusals name "La copia …"
    Archivio   // the data folder's archive: those of VerificaArchivio too, "Il file dell'archivio …"
};

// Opens the file with the key in the checking process and reads it through
// as said above. Throws DatabaseError: the opening's own (Causa::FileMancante,
// ChiaveErrata, Bloccato, AccessoNegato, with its words); Causa::Danneggiato
// for a file refused, a limit exceeded, or a check that died or said nothing,
// naming the file and what it holds; Causa::Generica when the checking
// process cannot be started.
// nome: the file's name in the refusals (the original's, when file is a
// private copy of it); file itself by default.
void VerificaInProcessoSeparato(const QString &file, const QString &chiave, FileVerificato tipo, int attesaBloccoMs = 0,
                                const QString &nome = QString());

// The file read into a private copy (refused unless a regular file within
// LimitiVerifica's size, counted while read; the archive under the engine's
// shared lock), that copy checked as VerificaInProcessoSeparato does, and
// handed to the caller to open: the bytes it opens are those checked.
// Throws as VerificaInProcessoSeparato, the refusals naming file. A file
// that a connection of this process holds is never read here: as a copy it
// is refused ("non è una copia", the archive reached as one); the archive is
// then checked where it is and nullptr returned, as it is when its private
// copy cannot be written (a full temporary folder). A test may set
// DopoVerificaPrivata, called between the check and the return (where
// another program could rewrite the original).
std::unique_ptr<CopiaPrivata> VerificaCopiaPrivata(const QString &file, const QString &chiave, FileVerificato tipo,
                                                   int attesaBloccoMs = 0);
std::function<void(const QString &file)> &DopoVerificaPrivata();

// The checking process's answer after its 'R': accepted (no rifiuto), or the
// refusal with its cause, code and texts. Read back by LeggiRispostaVerifica,
// which is false for anything else.
QByteArray RispostaVerifica(const DatabaseError *rifiuto);
bool LeggiRispostaVerifica(const QByteArray &risposta, std::optional<DatabaseError> &rifiuto);

// What the checking process does: opens the file (the archive as the program
// opens it, a copy read-only), runs the engine's check (VerificaArchivio for
// the archive), then VerificaFileAperto. avanzamento is called about every
// hundred thousand steps of the engine. Throws as VerificaInProcessoSeparato.
void VerificaFile(const QString &file, const QString &chiave, FileVerificato tipo, int attesaBloccoMs, const LimitiVerifica &limiti,
                  const std::function<void()> &avanzamento);
// The reading through itself, on a file already open. Throws DatabaseError
// (Causa::Danneggiato) as said above.
void VerificaFileAperto(Database &db, FileVerificato tipo, const LimitiVerifica &limiti);
// The rows alone, of the tables given: counted, then read through.
void VerificaRighe(Database &db, FileVerificato tipo, const LimitiVerifica &limiti, const QStringList &tabelle);

// The checking process, an internal helper as the Jet reader is: in
// <prefix>/libexec/nerilo beside the program's <prefix>/bin, else (the build
// folder) beside the program. cartellaProgramma: the program's folder, by
// default the running one's.
QString PercorsoVerificaCopia(const QString &cartellaProgramma = QString());
