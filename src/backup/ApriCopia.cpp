#include "backup/ApriCopia.h"
#include "db/SorgentiArchivio.h"
#include "backup/FusioneArchivio.h"
#include "platform/Percorsi.h"
#include "ui/Messaggi.h"
#include "ui/PasswordArchivio.h"

#include <QApplication>
#include <QDir>

QString CartellaBackupUtente()
{
    const QString c = QDir(CartellaDatiUtente()).filePath(QStringLiteral("Backup"));
    CreaPercorso(c, PermessiCartellaPersonale);
    return c;
}

bool ChiediRiprovaRipristino(const ErroreFusione &e)
{
    QApplication::beep();
    return MessaggioConPulsanti(QStringLiteral("Si è verificato il seguente errore durante\ril ripristino delle pratiche:\r\"")
                                    + e.descrizione + QLatin1Char('"'),
                                QStringLiteral("Errore #%1").arg(e.numero), IconaNessuna, false, 0, false,
                                {QStringLiteral("&Riprova"), QStringLiteral("&Annulla")})
        == 0;
}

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
