#include "backup/ApriCopia.h"
#include "db/Archivio.h"
#include "db/SorgentiArchivio.h"
#include "backup/FusioneArchivio.h"
#include "core/Errori.h"
#include "platform/Percorsi.h"
#include "ui/Messaggi.h"
#include "ui/PasswordArchivio.h"

#include <QApplication>
#include <QDateTime>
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

void UnisciCopiaAllArchivio(SourceArchive &copia, const QDateTime &dataCopia, const std::function<void()> &riapplicaPreferenze)
{
    const QString nonEseguito = QStringLiteral("Il ripristino non è stato eseguito");
    OpzioniFusione o;
    o.dataCopia = dataCopia;
    o.copiaDiSicurezza = QDir(CartellaBackupUtente()).filePath(QStringLiteral("NeriloVizar prima del ripristino.db"));
    o.chiaveCopiaDiSicurezza = PasswordArchivio();
    o.riprova = &ChiediRiprovaRipristino;
    EsitoFusione esito;
    try {
        esito = FondiArchivio(dbArchivio(), copia, o);
    } catch (const std::exception &e) {
        MessaggioAvviso(nonEseguito + QStringLiteral(":\r") + DescrizioneErrore(e));
        return;
    }
    if (!esito.completata) {
        MessaggioAvviso(nonEseguito);
        return;
    }
    if (riapplicaPreferenze)
        riapplicaPreferenze();
    MessaggioInformativo(QStringLiteral("Il ripristino è stato eseguito con successo"));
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
