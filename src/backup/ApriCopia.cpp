#include "backup/ApriCopia.h"
#include "db/SorgentiArchivio.h"
#include "ui/PasswordArchivio.h"

std::unique_ptr<SourceArchive> ApriCopia(const QString &file, const QString &chiave, QWidget *padre)
{
    try {
        return ApriSorgenteArchivio(file, chiave);
    } catch (const DatabaseError &e) {
        if (e.causa() != DatabaseError::Causa::ChiaveErrata)
            throw;
    }
    const std::optional<QString> password = ChiediPasswordArchivio(file, padre);
    if (!password || password->isEmpty())
        return nullptr;
    try {
        return ApriSorgenteArchivio(file, *password);
    } catch (const DatabaseError &e) {
        if (e.causa() != DatabaseError::Causa::ChiaveErrata)
            throw;
        throw DatabaseError(QStringLiteral("La password indicata non apre la copia %1.").arg(file), e.codiceSqlite(),
                            DatabaseError::Causa::ChiaveErrata);
    }
}
