#pragma once
// The case as the archive keeps it: its Pratiche row, its expenses and its
// advances, read for the load of the calculation window and written by its
// save in one transaction. Values come in as the window holds them (a shown
// text, an amount, an index, a flag, a date or Null) and are converted to
// each column's type from the schema catalogue before they are bound.

#include "cases/ArchivioPratiche.h"
#include "core/Money.h"
#include "platform/Database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

struct CampoPratica
{
    QString strNome;
    QVariant valore;   // a null QVariant writes Null
};

struct SpesaPratica
{
    qint32 lngIDSpesa = 0;   // as read; the save gives new keys
    QDate dData;
    bool bEuro = true;
    Money curImporto;        // in the row's own currency, not shared
    QString strCategoria;
    QString strDescrizione;
};

struct AccontoPratica
{
    qint32 lngIDAcconto = 0;
    QDate dData;
    std::optional<float> sngTasso;
    Money curAnticipoL;      // negative: a payment
    Money curAnticipoE;
    QString strCausale;
    bool bEuro = true;
    bool bImputazioneACapitale = false;
};

enum class ModoRegistrazione { Nuova, Duplicato, Esistente };

struct RichiestaRegistrazione
{
    ModoRegistrazione modo = ModoRegistrazione::Nuova;
    qint32 lngIDPratica = -1;      // the row edited (Esistente)
    QString strNumeroPratica;      // number and year, for the duplicate's progressive
    QString strAnnoPratica;
    std::vector<CampoPratica> campi;   // fields 2-136 as the save writes them (IDPratica, progressive, UltimaModifica added here)
    std::vector<SpesaPratica> spese;
    std::vector<AccontoPratica> acconti;
    QDateTime dtUltimaModifica;    // invalid: now
    // The stored case as this window read it (Esistente): a case saved
    // since by another is not written. Empty: written whatever the archive holds.
    std::optional<VersionePratica> versioneLetta;
};

struct EsitoRegistrazione
{
    bool bRiuscita = false;
    qint32 lngIDPratica = -1;
    int intProgressivo = 0;
    QString strErrore;             // what to tell the user when it failed
    // A new case whose number and year another user saved first.
    bool bPraticaGiàInserita = false;
    // Another program saved the case since this window read it: nothing
    // was written; versione is the stored one (who saved it and when).
    bool bModificataAltrove = false;
    // The case read is no longer in the archive (its key may hold another
    // case): nothing was written.
    bool bCancellataAltrove = false;
    // After a save, the version written; after bModificataAltrove, the stored one.
    VersionePratica versione;
};

// One transaction: the row (added with a new key, or edited), then the
// case's expenses and advances deleted and inserted anew with fresh keys,
// and the case's save counter one up. Any failure rolls everything back. A
// saved case no longer in the archive is refused with its message; so is
// the first save of a new case whose number and year are in use by then
// ("Pratica già inserita"), and the save of a case whose stored version is
// no longer the one read (bModificataAltrove): the comparison and the write
// hold the archive's write lock together.
EsitoRegistrazione RegistraPraticaInArchivio(Database &db, const RichiestaRegistrazione &richiesta);

// The Pratiche row of a case, by column name; empty when it is not there.
std::optional<QHash<QString, QVariant>> LeggiRigaPratica(Database &db, qint32 idPratica);
// Expenses by DataSpesa, advances by Data.
std::vector<SpesaPratica> LeggiSpesePratica(Database &db, qint32 idPratica);
std::vector<AccontoPratica> LeggiAccontiPratica(Database &db, qint32 idPratica);

inline const QString strPraticaGiàInserita = QStringLiteral("Pratica già inserita");
