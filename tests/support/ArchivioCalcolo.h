#pragma once
// The shipped archive (real reference data) copied into a temporary data
// folder and opened as dbArchivio, for the calculation window's tests.

#include "platform/Database.h"

#include <QTemporaryDir>

class ArchivioCalcolo
{
public:
    ArchivioCalcolo();
    ~ArchivioCalcolo();
    Database &db();
    QString cartella() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
