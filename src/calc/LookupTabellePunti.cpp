#include "calc/LookupTabellePunti.h"

#include "platform/Database.h"
#include "tables/ChiaviTabelle.h"
#include "tables/LookupTribunali.h"

#include <cmath>

namespace {

EsitoRicerca<double> valoreRiga(Database &db, const QString &tabella, const QString &campo, const QString &chiave,
                                std::int64_t valoreChiave)
{
    try {
        const QString t = db.TabellaVerificata(tabella);
        const QString c = db.CampoVerificato(t, campo);
        const auto v = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                                     .arg(QuotaIdentificatore(c), QuotaIdentificatore(t), QuotaIdentificatore(chiave)),
                                 valoreChiave);
        if (!v)
            return EsitoRicerca<double>::mancante(
                Mancanza::RigaMancante,
                QStringLiteral("La tabella %1 non ha la riga %2 nella colonna %3").arg(tabella).arg(valoreChiave).arg(campo));
        return EsitoRicerca<double>::trovato(v->toDouble());
    } catch (const DatabaseError &e) {
        return EsitoRicerca<double>::mancante(Mancanza::ErroreArchivio, e.messaggio());
    }
}

} // namespace

EsitoRicerca<double> ValoreDaTabellaPunti(Database &db, const QString &tabellaMostrata, const QString &variante,
                                          const QString &colonna, Money punti)
{
    const auto inUso = RecuperaTabellaUtilizzata(db, tabellaMostrata);
    if (!inUso)
        return EsitoRicerca<double>::mancante(inUso.motivo(), inUso.messaggio());
    const QString tabella = NomeTabellaPunti(*inUso, variante);
    const double p = punti.toDouble();
    const double intero = std::floor(p);
    if (intero == 0)
        return EsitoRicerca<double>::trovato(0.0);
    auto valore = valoreRiga(db, tabella, colonna, QStringLiteral("Invalidità"), std::int64_t(intero));
    const double frazione = p - intero;
    if (!valore || frazione == 0)
        return valore;
    const auto successivo = valoreRiga(db, tabella, colonna, QStringLiteral("Invalidità"), std::int64_t(intero) + 1);
    if (!successivo)
        return successivo;
    return EsitoRicerca<double>::trovato(*valore + (*successivo - *valore) * frazione);
}

EsitoRicerca<double> CoefficienteSopravvivenza(Database &db, const QString &tavolaMostrata, int anni, int mesi)
{
    const int età = (anni == 0 && mesi <= 11) ? 1 : anni;
    return valoreRiga(db, NomeTabellaSopravvivenza(tavolaMostrata), QStringLiteral("Coefficiente"), QStringLiteral("Età"), età);
}
