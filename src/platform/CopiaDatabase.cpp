#include "platform/CopiaDatabase.h"
#include "platform/Database.h"

#include <QElapsedTimer>

#include <sqlite3.h>

void CopiaDatabase(Database &origine, Database &destinazione)
{
    sqlite3_backup *copia = sqlite3_backup_init(destinazione.handle(), "main", origine.handle(), "main");
    if (!copia)
        destinazione.lancia(sqlite3_errcode(destinazione.handle()), QStringLiteral("copia dell'archivio"));
    // One step for all pages: the source's read lock is held from the first
    // page to the last, so no commit of another user can fall in between.
    // A lock that another user's commit holds beyond the busy wait is waited
    // for a while longer; the copy then starts again from the first page.
    QElapsedTimer attesa;
    attesa.start();
    int rc = sqlite3_backup_step(copia, -1);
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attesa.elapsed() < 10000) {
        sqlite3_sleep(50);
        rc = sqlite3_backup_step(copia, -1);
    }
    const int fine = sqlite3_backup_finish(copia);
    if (rc != SQLITE_DONE)
        destinazione.lancia(rc, QStringLiteral("copia dell'archivio"));
    if (fine != SQLITE_OK)
        destinazione.lancia(fine, QStringLiteral("copia dell'archivio"));
}

void CopiaDatabaseSottoChiave(Database &origine, const QString &destinazione, const QString &chiave)
{
    {
        Database copia(destinazione, chiave);
        CopiaDatabase(origine, copia);
    }
    Database::Opzioni o;
    o.apertura = Database::Apertura::SolaLettura;
    Database prova(destinazione, chiave, o);
    const std::optional<QVariant> esito = prova.scalar(QStringLiteral("PRAGMA quick_check"));
    if (!esito || esito->toString() != QLatin1String("ok"))
        throw DatabaseError(QStringLiteral("La copia %1 non è stata scritta per intero.").arg(destinazione), SQLITE_CORRUPT,
                            DatabaseError::Causa::Danneggiato);
}
