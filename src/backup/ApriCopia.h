#pragma once
// Opening a copy for a restore: with the archive's key, or, when that key
// does not open it (a copy made on another computer, or before a change of
// key), with the password the user gives once.

#include "platform/SourceArchive.h"

#include <memory>

class QWidget;

// The copy open for reading; null when the user gave up at the password
// question. Throws DatabaseError when the given password does not open it
// either, or when the file is missing or is no copy of an archive.
std::unique_ptr<SourceArchive> ApriCopia(const QString &file, const QString &chiave, QWidget *padre);
