/*
 * Answers single questions about court tables by reading one row at a time from the archive.
 * Lookups on ElencoTribunali go through rigaElenco, which turns a missing row or a database
 * exception into an EsitoRicerca carrying a reason and an Italian message, so callers test the
 * result instead of catching. Some values belong to the row asked for; others belong to the table
 * that row says it uses, and rigaTabellaInUso makes that second step. RecuperaDatiVizarDaMorte
 * stands apart: it reads VizarMoraleDaMorte and reports failures in a message box.
 */
#include "tables/LookupTribunali.h"

#include "ui/Messaggi.h"
#include "platform/Database.h"
#include "tables/ChiaviTabelle.h"

namespace {

// Messages show the name obtained from the key, in quotes, rather than the key itself.
QString mostrata(const QString &chiave)
{
    return QStringLiteral("\"") + NomeDaChiave(chiave) + QStringLiteral("\"");
}

template <typename T>
EsitoRicerca<T> erroreArchivio(const DatabaseError &e)
{
    return EsitoRicerca<T>::mancante(Mancanza::ErroreArchivio,
                                     QStringLiteral("Errore nella lettura dell'archivio: ") + e.messaggio());
}

template <typename T>
EsitoRicerca<T> senzaRiga(const QString &chiave)
{
    return EsitoRicerca<T>::mancante(Mancanza::RigaMancante,
                                     QStringLiteral("La tabella ") + mostrata(chiave)
                                         + QStringLiteral(" non è presente nell'elenco delle tabelle."));
}

// Runs "SELECT <campi> FROM ElencoTribunali WHERE Tribunale = ?" and hands
// the first row to leggi; a key without a row is answered as missing.
template <typename T, typename Lettore>
EsitoRicerca<T> rigaElenco(Database &db, const QString &chiave, const QString &campi, Lettore leggi)
{
    try {
        // campi becomes part of the SQL text, so callers must pass column names already quoted;
        // only the key is bound as a parameter.
        Statement s = db.prepare(QStringLiteral("SELECT ") + campi
                                 + QStringLiteral(" FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ? LIMIT 1"));
        s.bind(1, chiave);
        if (!s.step())
            return senzaRiga<T>(chiave);
        // leggi runs while the statement is still on its row and inside the try, so a
        // DatabaseError raised while reading a column is also turned into a result.
        return leggi(s);
    } catch (const DatabaseError &e) {
        return erroreArchivio<T>(e);
    }
}

EsitoRicerca<bool> booleano(Database &db, const QString &chiave, const QString &campo)
{
    return rigaElenco<bool>(db, chiave, QuotaIdentificatore(campo),
                            [](Statement &s) { return EsitoRicerca<bool>::trovato(s.boolean(0)); });
}

} // namespace

// Takes a name or a key, since ChiaveDaNome is applied first. An empty field is answered as
// CampoVuoto, distinct from a missing row.
EsitoRicerca<QString> RecuperaTabellaUtilizzata(Database &db, const QString &nomeOChiave)
{
    const QString chiave = ChiaveDaNome(nomeOChiave);
    return rigaElenco<QString>(db, chiave, QStringLiteral("\"TabellaUtilizzata\""), [&](Statement &s) {
        const QString t = s.text(0);
        if (t.isEmpty())
            return EsitoRicerca<QString>::mancante(Mancanza::CampoVuoto,
                                                   QStringLiteral("Per la tabella ") + mostrata(chiave)
                                                       + QStringLiteral(" non è indicata la tabella utilizzata."));
        return EsitoRicerca<QString>::trovato(ChiaveCanonica(t));
    });
}

EsitoRicerca<bool> RecuperaDocumentazioneTabelle(Database &db, const QString &nomeOChiave)
{
    return booleano(db, ChiaveDaNome(nomeOChiave), QStringLiteral("DocumentazioneTabelle"));
}

EsitoRicerca<bool> RecuperaCriteriPerFasce(Database &db, const QString &nomeOChiave)
{
    return booleano(db, ChiaveDaNome(nomeOChiave), QStringLiteral("CriteriPerFasce"));
}

namespace {

// The row of the table in use of a name must exist on its own.
template <typename T, typename Lettore>
EsitoRicerca<T> rigaTabellaInUso(Database &db, const QString &nomeOChiave, const QString &campo, Lettore leggi)
{
    // Exactly one step is followed: if A uses B, the field is read from B's row, even if B in turn
    // names another table.
    const auto inUso = RecuperaTabellaUtilizzata(db, nomeOChiave);
    if (!inUso)
        return EsitoRicerca<T>::da(inUso);
    const auto esito = rigaElenco<T>(db, *inUso, QuotaIdentificatore(campo), leggi);
    // The generic message would name only the table in use, which the caller never asked for, so
    // this one names both. Other failures pass through unchanged.
    if (esito.motivo() == Mancanza::RigaMancante)
        return EsitoRicerca<T>::mancante(Mancanza::RigaMancante,
                                         QStringLiteral("La tabella utilizzata ") + mostrata(*inUso)
                                             + QStringLiteral(" dalla tabella ") + mostrata(ChiaveDaNome(nomeOChiave))
                                             + QStringLiteral(" non è presente nell'elenco delle tabelle."));
    return esito;
}

} // namespace

EsitoRicerca<QString> RecuperaTipoVizarDaMorte(Database &db, const QString &nomeOChiave)
{
    return rigaTabellaInUso<QString>(db, nomeOChiave, QStringLiteral("TipoVizarDaMorte"),
                                     [](Statement &s) { return EsitoRicerca<QString>::trovato(s.text(0)); });
}

EsitoRicerca<bool> RecuperaMinMax(Database &db, const QString &nomeOChiave)
{
    return rigaTabellaInUso<bool>(db, nomeOChiave, QStringLiteral("MinMax"),
                                  [](Statement &s) { return EsitoRicerca<bool>::trovato(s.boolean(0)); });
}

EsitoRicerca<Money> RecuperaValorePuntoVizarMorte(Database &db, const QString &chiave)
{
    // An amount that is absent in the row counts as found and comes back as a default Money; only
    // a missing row or a database error gives a failed result.
    return rigaElenco<Money>(db, ChiaveCanonica(chiave), QStringLiteral("\"ValorePuntoVizarMorte\""),
                             [](Statement &s) { return EsitoRicerca<Money>::trovato(s.money(0).value_or(Money())); });
}

EsitoRicerca<QString> RecuperaSedeTribunale(Database &db, const QString &chiave)
{
    return rigaElenco<QString>(db, ChiaveCanonica(chiave), QStringLiteral("\"Sede\""),
                               [](Statement &s) { return EsitoRicerca<QString>::trovato(s.text(0)); });
}

EsitoRicerca<DatiTribunale> RecuperaDatiTribunale(Database &db, const QString &chiave)
{
    // The column order here must match the indexes 0 to 3 read below. MinMax is the row's own
    // value, whereas RecuperaMinMax takes it from the table in use.
    return rigaElenco<DatiTribunale>(
        db, ChiaveCanonica(chiave), QStringLiteral("\"Ufficio\", \"Sede\", \"MinMax\", \"CriterioVizarDaMorte\""),
        [](Statement &s) {
            DatiTribunale d;
            d.Ufficio = s.text(0);
            d.Sede = s.text(1);
            d.MinMax = s.boolean(2);
            d.CriterioVizarDaMorte = s.text(3);
            return EsitoRicerca<DatiTribunale>::trovato(d);
        });
}

// With a superstite, looks for that exact entry of the table; without one, takes the first entry
// by Ordine. No matching row returns the default structure without a message.
DatiVizarDaMorte RecuperaDatiVizarDaMorte(Database &db, const QString &chiaveTabella,
                                          const std::optional<QString> &superstite)
{
    // The step numbers are those the guarded procedure reports.
    int riga = 120;
    try {
        const QString campi = QStringLiteral(
            "SELECT \"Superstite\", \"ImportoMinimo\", \"ImportoMassimo\", \"ImportoUnico\", "
            "\"CriterioVizarDaMorte\" FROM \"VizarMoraleDaMorte\" WHERE \"Tabella\" = ?");
        // riga is declared outside the try so that the handler can still read it. Each value is
        // set before the step it covers: a failing prepare reports 140 or 180, a failing step()
        // reports 220.
        riga = superstite ? 140 : 180;
        Statement s = superstite
            ? db.prepare(campi + QStringLiteral(" AND \"Superstite\" = ? LIMIT 1"))
            : db.prepare(campi + QStringLiteral(" ORDER BY \"Ordine\" LIMIT 1"));
        s.bind(1, ChiaveCanonica(chiaveTabella));
        // The second placeholder exists only in the query with a superstite, so this bind must
        // follow the same condition.
        if (superstite)
            s.bind(2, *superstite);
        riga = 220;
        DatiVizarDaMorte d;
        if (!s.step())
            return d;
        riga = 400;
        d.Superstite = s.text(0);
        riga = 420;
        d.ImportoMinimo = s.money(1).value_or(Money());
        riga = 440;
        d.ImportoMassimo = s.money(2).value_or(Money());
        riga = 460;
        d.ImportoUnico = s.money(3).value_or(Money());
        riga = 480;
        d.CriterioVizarDaMorte = s.text(4);
        // Set only after every column has been read, so a result marked as found is complete.
        d.bTrovato = true;
        return d;
    } catch (const DatabaseError &e) {
        MessaggioSemplice(e.messaggio() + QStringLiteral("\r\nin Lesvara.Funzioni.RecuperaDatiVizarDaMorte at line ")
                          + QString::number(riga));
        // A fresh structure is returned, so values read before the failure are dropped.
        return DatiVizarDaMorte();
    }
}
