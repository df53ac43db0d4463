#pragma once
// What the restores share: the opening of a copy, with the archive's key or,
// when that key does not open it (a copy made on another computer, or before
// a change of key), with the password the user gives once; and the box that
// offers to retry a failed step.

#include "platform/SourceArchive.h"

#include <functional>
#include <memory>

class QWidget;

struct ErroreFusione;

// The per-user folder of the restores' own files (safety copies, local
// copies of old backups), created readable by its owner only.
QString CartellaBackupUtente();

// Where the safety copy made before each merge of a restore is written.
QString PercorsoCopiaDiSicurezzaRipristino();

// At the start: the temporary files that programs of this computer, killed
// half-way, left in the per-user folder (a safety copy, the import's copy,
// an old backup's local copy), whole copies of the archive. Returns how
// many went.
int RimuoviResiduiCartellaBackupUtente();

// The refusal of the backup, the restores and the import while another user
// is connected to the archive (ContaUtentiCollegati 2 or more): the warning
// "Questa operazione può essere effettuata quando nessun utente è collegato
// al database (tranne, ovviamente, l'utente che effettua <operazione>)" is
// shown and true returned. operazione: "il ripristino", "l'importazione"...
bool AltriUtentiCollegati(const QString &operazione);

// The Retry and Cancel box of a failed restore step, titled "Errore #" and
// the error's number; true for Retry.
bool ChiediRiprovaRipristino(const ErroreFusione &errore);

class QDateTime;
class SourceArchive;

// The merge of an opened copy into the archive, with the safety copy first
// and the Retry and Cancel box on a failed step, and the outcome told to
// the user; riapplicaPreferenze runs after a committed merge. Refused, as
// AltriUtentiCollegati says, while another user is connected.
void UnisciCopiaAllArchivio(SourceArchive &copia, const QDateTime &dataCopia, const std::function<void()> &riapplicaPreferenze);

// The copy open for reading, checked whole (every page, the case table);
// null when the user gave up at the password question. Throws DatabaseError
// when the given password does not open it either (Causa::ChiaveErrata),
// when the file is missing, and, with Causa::Danneggiato, when it is damaged
// or cut short or is no copy of an archive, or is the open archive itself
// (never read through a descriptor of its own beside the connection).
std::unique_ptr<SourceArchive> ApriCopia(const QString &file, const QString &chiave, QWidget *padre);
