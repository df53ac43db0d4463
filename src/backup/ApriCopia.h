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

// The Retry and Cancel box of a failed restore step, titled "Errore #" and
// the error's number; true for Retry.
bool ChiediRiprovaRipristino(const ErroreFusione &errore);

class QDateTime;
class SourceArchive;

// The merge of an opened copy into the archive, with the safety copy first
// and the Retry and Cancel box on a failed step, and the outcome told to
// the user; riapplicaPreferenze runs after a committed merge.
void UnisciCopiaAllArchivio(SourceArchive &copia, const QDateTime &dataCopia, const std::function<void()> &riapplicaPreferenze);

// The copy open for reading, checked whole (every page, the case table);
// null when the user gave up at the password question. Throws DatabaseError
// when the given password does not open it either (Causa::ChiaveErrata),
// when the file is missing, and, with Causa::Danneggiato, when it is damaged
// or cut short or is no copy of an archive.
std::unique_ptr<SourceArchive> ApriCopia(const QString &file, const QString &chiave, QWidget *padre);
