#pragma once
// Test helper: a backup engine set up as the backup command sets it.
#include "backup/Backup.h"
#include "db/Archivio.h"
#include "support/ArchivioDiProva.h"

// The folder the copies go to under the base folder, as the program names it.
inline const QString CartellaCopie = QStringLiteral("Backup Nerilo Roved ediv ivarovu");

inline void PreparaBackup(Backup &b, const QString &archivio, const QString &base)
{
    b.setTable(QStringLiteral("Salvataggi"));
    b.dbPassword(ArchivioDiProva::chiave());
    b.setDB(archivio);
    b.sourceFile(archivio);
    b.baseFolder(base);
    b.backupFolder(CartellaCopie);
    b.backupFile(NomeFileArchivio);
    b.versione(QStringLiteral("6.1.0"));
    b.backupTables(QStringLiteral("Acconti|Pratiche|Preferenze|SpeseDanniMateriali"));
}
