/*
 * Looks up point values, survival coefficients, court details and increase limits, and keeps what
 * it reads in one process-wide cache. A lookup that needs the archive first calls cachePer, which
 * empties the cache if the connection or the archive changed. It then resolves the shown name to
 * the table in use where needed, reads the table or row on first use, and answers from memory
 * after that. Failures are cached like values. References returned by the helpers point into the
 * cache and last only until it is next emptied.
 */
#include "calc/LookupTabellePunti.h"

#include "platform/Database.h"
#include "tables/ChiaviTabelle.h"
#include "tables/LookupTribunali.h"

#include <sqlite3.h>

#include <QHash>

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// A reference table read whole: its columns by upper-case name and its rows
// by the key column.
struct TabellaInMemoria
{
    QString nome;                 // as the catalogue spells it
    QString errore;               // why it could not be read; empty when read
    QHash<QString, int> colonne;
    std::unordered_map<std::int64_t, std::vector<std::optional<double>>> righe;
};

// One row of DettaglioTribunali. With trovata false, an empty errore means the row does not exist
// and a filled one that the reading failed. A null field stays in importi as an empty optional, to
// be told from a field the table lacks.
struct RigaDettaglio
{
    bool trovata = false;
    QString errore;
    DettaglioTabella dettaglio;
    QHash<QString, std::optional<Money>> importi;   // by upper-case field name
};

struct RigaAumenti
{
    bool trovata = false;
    QString errore;
    QHash<int, std::optional<Money>> limiti;        // by points
};

// The contents, with the marks of the connection and archive state they hold for. The starting
// marks match no real state, so the first lookup begins afresh.
struct CachePunti
{
    sqlite3 *handle = nullptr;
    QString percorso;
    std::int64_t versione = -1;
    int modifiche = -1;
    QHash<QString, EsitoRicerca<QString>> inUso;    // shown name -> table in use
    QHash<QString, std::shared_ptr<TabellaInMemoria>> tabelle;
    QHash<QString, std::shared_ptr<RigaDettaglio>> dettagli;
    QHash<QString, std::shared_ptr<RigaAumenti>> aumenti;

    // Frees the entries: a reference obtained from tabella or dettaglio before this call dangles
    // after it.
    void svuota()
    {
        inUso.clear();
        tabelle.clear();
        dettagli.clear();
        aumenti.clear();
    }
};

CachePunti &cache()
{
    static CachePunti c;
    return c;
}

// The memory of this connection, emptied when the archive changed since it
// was filled: a commit of another connection moves data_version, one of this
// connection the count of its changes.
CachePunti &cachePer(Database &db)
{
    CachePunti &c = cache();
    // The path is compared beside the handle because a new connection may get the address of a
    // closed one.
    if (c.handle != db.handle() || c.percorso != db.percorso()) {
        c.svuota();
        c.handle = db.handle();
        c.percorso = db.percorso();
        // data_version is comparable only within one connection, so the mark of the previous one
        // is dropped.
        c.versione = -1;
    }
    std::int64_t versione = -2;
    try {
        if (const auto v = db.scalar(QStringLiteral("PRAGMA data_version")))
            versione = v->toLongLong();
    } catch (const DatabaseError &) {
        // Unknown: read afresh.
    }
    const int modifiche = sqlite3_total_changes(db.handle());
    if (versione != c.versione || versione == -2 || modifiche != c.modifiche) {
        c.svuota();
        c.versione = versione;
        c.modifiche = modifiche;
    }
    return c;
}

template <typename T>
EsitoRicerca<T> mancante(Mancanza motivo, const QString &messaggio)
{
    return EsitoRicerca<T>::mancante(motivo, messaggio);
}

// Returns the table from memory or reads it whole on first request. An unreadable table is stored
// too, with errore set, and is not tried again until the cache is emptied. The reference survives
// later inserts because the map holds shared pointers: it may move these, but not the table they
// own.
const TabellaInMemoria &tabella(CachePunti &c, Database &db, const QString &nome, const QString &chiave)
{
    const QString k = nome.toUpper();
    if (auto it = c.tabelle.constFind(k); it != c.tabelle.cend())
        return **it;
    auto t = std::make_shared<TabellaInMemoria>();
    try {
        t->nome = db.TabellaVerificata(nome);
        // A table name cannot be a bound parameter, so the name returned by TabellaVerificata is
        // quoted into the text.
        Statement s = db.prepare(QStringLiteral("SELECT * FROM %1").arg(QuotaIdentificatore(t->nome)));
        const int n = s.columnCount();
        int colonnaChiave = -1;
        for (int i = 0; i < n; ++i) {
            t->colonne.insert(s.columnName(i).toUpper(), i);
            if (NomiUguali(s.columnName(i), chiave))
                colonnaChiave = i;
        }
        // Thrown to the catch below, so that a missing key column ends up in errore like a failed
        // query.
        if (colonnaChiave < 0)
            throw DatabaseError(QStringLiteral("Il campo %1 non esiste nella tabella %2.").arg(chiave, nome));
        while (s.step()) {
            const auto valoreChiave = s.real(colonnaChiave);
            if (!valoreChiave)
                continue;
            std::vector<std::optional<double>> riga(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                riga[std::size_t(i)] = s.real(i);
            // The first row of a key is the one a query would find.
            t->righe.emplace(std::llround(*valoreChiave), std::move(riga));
        }
    } catch (const DatabaseError &e) {
        // Rows read before the failure are dropped, so a table is held complete or not at all.
        t->righe.clear();
        t->errore = e.messaggio();
    }
    c.tabelle.insert(k, t);
    return *t;
}

// One cell, or the reason it is lacking, which depends on the order of the tests: unreadable
// table, unknown column, empty table, missing row, null cell. The error must come first, since an
// unreadable table has no rows and may have no columns either.
EsitoRicerca<double> cella(const TabellaInMemoria &t, const QString &campo, std::int64_t riga)
{
    if (!t.errore.isEmpty())
        return mancante<double>(Mancanza::ErroreArchivio, t.errore);
    const auto colonna = t.colonne.constFind(campo.toUpper());
    if (colonna == t.colonne.cend())
        return mancante<double>(Mancanza::ErroreArchivio,
                                QStringLiteral("Il campo %1 non esiste nella tabella %2.").arg(campo, t.nome));
    if (t.righe.empty())
        return mancante<double>(Mancanza::TabellaVuota,
                                QStringLiteral("La tabella \"%1\" non contiene alcun valore").arg(NomeDaChiave(t.nome)));
    const auto r = t.righe.find(riga);
    if (r == t.righe.end())
        return mancante<double>(Mancanza::RigaMancante,
                                QStringLiteral("La tabella %1 non ha la riga %2 nella colonna %3").arg(t.nome).arg(riga).arg(campo));
    const auto &v = r->second[std::size_t(*colonna)];
    if (!v)
        return mancante<double>(Mancanza::CampoVuoto,
                                QStringLiteral("La tabella %1 ha un valore vuoto alla riga %2 nella colonna %3")
                                    .arg(t.nome).arg(riga).arg(campo));
    return EsitoRicerca<double>::trovato(*v);
}

EsitoRicerca<QString> inUso(CachePunti &c, Database &db, const QString &tabellaMostrata)
{
    if (auto it = c.inUso.constFind(tabellaMostrata); it != c.inUso.cend())
        return *it;
    auto esito = RecuperaTabellaUtilizzata(db, tabellaMostrata);
    c.inUso.insert(tabellaMostrata, esito);
    return esito;
}

// The point lookup with interpolation toward the next row.
EsitoRicerca<double> valorePunti(Database &db, const QString &tabellaMostrata, const QString &variante,
                                 const QString &campo, Money punti)
{
    const double p = punti.toDouble();
    const double intero = std::trunc(p);
    // Zero points are worth 0 before the archive is touched, so even an unknown table name gives a
    // found 0.
    if (p == 0)
        return EsitoRicerca<double>::trovato(0.0);
    CachePunti &c = cachePer(db);
    const auto chiave = inUso(c, db, tabellaMostrata);
    if (!chiave)
        return EsitoRicerca<double>::da(chiave);
    const TabellaInMemoria &t = tabella(c, db, NomeTabellaPunti(*chiave, variante), QStringLiteral("Invalidità"));
    const auto w = std::int64_t(intero);
    double a = 0;
    // Row 0 is not read: below one point the value climbs from 0, so 0,5 points give half of row
    // 1.
    if (w != 0) {
        const auto v = cella(t, campo, w);
        if (!v)
            return v;
        a = *v;
    }
    // The next row is read only for a fraction, so whole points can use the last row. If row 10
    // holds 200 and row 11 holds 220, then 10,5 points give 200 + 20 × 0,5 = 210.
    if (intero < p) {
        const auto b = cella(t, campo, w + 1);
        if (!b)
            return b;
        a = a + (*b - a) * (p - intero);
    }
    return EsitoRicerca<double>::trovato(a);
}

// The text forms share this path: text that is not an Italian number is reported under
// DataNonValida before the archive is touched.
EsitoRicerca<double> valoreTesto(Database &db, const QString &tabella, const QString &variante, const QString &campo,
                                 const QString &punti)
{
    const auto p = Money::fromItalian(punti.trimmed());
    if (!p)
        return mancante<double>(Mancanza::DataNonValida,
                                QStringLiteral("I punti di invalidità \"%1\" non sono un numero").arg(punti));
    return valorePunti(db, tabella, variante, campo, *p);
}

// Reads the row once and keeps the outcome, a missing row or an error included.
// RecuperaDettaglioTabella and CampoDettaglioTribunali both answer from this entry.
const RigaDettaglio &dettaglio(CachePunti &c, Database &db, const QString &chiaveInUso)
{
    const QString k = ChiaveCanonica(chiaveInUso).toUpper();
    if (auto it = c.dettagli.constFind(k); it != c.dettagli.cend())
        return **it;
    auto r = std::make_shared<RigaDettaglio>();
    try {
        Statement s = db.prepare(QStringLiteral("SELECT * FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ? LIMIT 1"));
        s.bind(1, ChiaveCanonica(chiaveInUso));
        if (s.step()) {
            r->trovata = true;
            DettaglioTabella &d = r->dettaglio;
            // Columns are told apart by name, not by position. Those not named here go to importi,
            // so a new amount column can be asked for without a change in this loop.
            for (int i = 0; i < s.columnCount(); ++i) {
                const QString nome = s.columnName(i);
                if (NomiUguali(nome, QStringLiteral("Tabella")))
                    d.Tabella = s.text(i);
                else if (NomiUguali(nome, QStringLiteral("DataDecorrenza")))
                    d.DataDecorrenza = s.date(i);
                else if (NomiUguali(nome, QStringLiteral("DataDecorrenzaFine")))
                    d.DataDecorrenzaFine = s.date(i);
                else if (NomiUguali(nome, QStringLiteral("TestoTabellaUtilizzata")))
                    d.TestoTabellaUtilizzata = s.text(i);
                else if (NomiUguali(nome, QStringLiteral("MetodoCalcoloVizarMorale")))
                    d.MetodoCalcoloVizarMorale = s.text(i);
                else if (s.isNull(i))
                    r->importi.insert(nome.toUpper(), std::nullopt);
                else if (s.value(i).typeId() == QMetaType::LongLong)
                    r->importi.insert(nome.toUpper(), s.money(i));
            }
        }
    } catch (const DatabaseError &e) {
        r->trovata = false;
        r->errore = e.messaggio();
    }
    c.dettagli.insert(k, r);
    return *r;
}

QString senzaDettaglio(const QString &chiave)
{
    return QStringLiteral("La tabella \"%1\" non ha la riga dei dati di dettaglio (DettaglioTribunali).")
        .arg(NomeDaChiave(chiave));
}

} // namespace

EsitoRicerca<double> ValoreDaTabellaPunti(Database &db, const QString &tabellaMostrata, const QString &variante,
                                          const QString &colonna, Money punti)
{
    return valorePunti(db, tabellaMostrata, variante, colonna, punti);
}

EsitoRicerca<double> ValoreDaTabella(Database &db, const QString &tabella, const QString &colonna, const QString &punti)
{
    return valoreTesto(db, tabella, QString(), colonna, punti);
}

EsitoRicerca<double> ValoreDaTabellaMin(Database &db, const QString &tabella, const QString &colonna, const QString &punti)
{
    return valoreTesto(db, tabella, QStringLiteral("_min"), colonna, punti);
}

EsitoRicerca<double> ValoreDaTabellaMax(Database &db, const QString &tabella, const QString &colonna, const QString &punti)
{
    return valoreTesto(db, tabella, QStringLiteral("_max"), colonna, punti);
}

EsitoRicerca<double> ValoreDaTabellaBis(Database &db, const QString &tabella, const QString &colonna, const QString &punti)
{
    return valoreTesto(db, tabella, QStringLiteral("_bis"), colonna, punti);
}

EsitoRicerca<double> PuntoRivalutatoDaTabella(Database &db, const QString &tabella, const QString &punti)
{
    return valoreTesto(db, tabella, QString(), QStringLiteral("PuntoRivalutato"), punti);
}

// Under one year of age the row of age 1 is used. Months are not interpolated: 35 years and 7
// months read row 35. The shown name goes straight into the table name, without the table-in-use
// step of the point lookups.
EsitoRicerca<double> CoefficienteSopravvivenza(Database &db, const QString &tavolaMostrata, int anni, int mesi)
{
    const int età = (anni == 0 && mesi <= 11) ? 1 : anni;
    CachePunti &c = cachePer(db);
    const TabellaInMemoria &t = tabella(c, db, NomeTabellaSopravvivenza(tavolaMostrata), QStringLiteral("Età"));
    return cella(t, QStringLiteral("Coefficiente"), età);
}

// Reduces the texts to what the integer form expects: "0" and "7" become 0 and 0, which reads row
// 1; "35" and "4" become 35 and 12, which reads row 35. Text that is not a number is replaced by a
// default Money and raises no error.
EsitoRicerca<double> CoefficienteSopravvivenza(Database &db, const QString &tavolaMostrata, const QString &anni,
                                               const QString &mesi)
{
    const Money a = Money::fromItalian(anni.trimmed()).value_or(Money());
    const Money m = Money::fromItalian(mesi.trimmed()).value_or(Money());
    const bool riga = m > Money::fromInteger(11) || !a.isZero();
    return CoefficienteSopravvivenza(db, tavolaMostrata, riga ? int(std::trunc(a.toDouble())) : 0,
                                     riga ? 12 : 0);
}

EsitoRicerca<DettaglioTabella> RecuperaDettaglioTabella(Database &db, const QString &chiaveInUso)
{
    const RigaDettaglio &r = dettaglio(cachePer(db), db, chiaveInUso);
    if (!r.errore.isEmpty())
        return mancante<DettaglioTabella>(Mancanza::ErroreArchivio, r.errore);
    if (!r.trovata)
        return mancante<DettaglioTabella>(Mancanza::RigaMancante, senzaDettaglio(chiaveInUso));
    return EsitoRicerca<DettaglioTabella>::trovato(r.dettaglio);
}

// Fields that dettaglio puts in the struct, such as DataDecorrenza, are not among the amounts and
// are answered as not existing.
EsitoRicerca<Money> CampoDettaglioTribunali(Database &db, const QString &chiaveInUso, const QString &campo)
{
    const RigaDettaglio &r = dettaglio(cachePer(db), db, chiaveInUso);
    if (!r.errore.isEmpty())
        return mancante<Money>(Mancanza::ErroreArchivio, r.errore);
    if (!r.trovata)
        return mancante<Money>(Mancanza::RigaMancante, senzaDettaglio(chiaveInUso));
    const auto it = r.importi.constFind(campo.toUpper());
    if (it == r.importi.cend())
        return mancante<Money>(Mancanza::ErroreArchivio,
                               QStringLiteral("Il campo %1 non esiste nella tabella DettaglioTribunali.").arg(campo));
    if (!*it)
        return mancante<Money>(Mancanza::CampoVuoto, QStringLiteral("Per la tabella \"%1\" manca il valore di %2.")
                                                         .arg(NomeDaChiave(chiaveInUso), campo));
    return EsitoRicerca<Money>::trovato(**it);
}

// A found but empty text means there is nothing to show: no table or points given, less than one
// point, no row for the court, or a null limit. A missing result is kept for points that are not a
// number, an unresolved table in use, a failed reading and a column the table lacks.
EsitoRicerca<QString> TestoAumentoPersonalizzato(Database &db, const QString &tabella, const QString &punti)
{
    if (tabella.isEmpty() || punti.trimmed().isEmpty())
        return EsitoRicerca<QString>::trovato(QString());
    const auto p = Money::fromItalian(punti.trimmed());
    if (!p)
        return mancante<QString>(Mancanza::DataNonValida,
                                 QStringLiteral("I punti di invalidità \"%1\" non sono un numero").arg(punti));
    // Points are cut, not rounded or interpolated: 17,8 uses column 17.
    const int w = int(std::trunc(p->toDouble()));
    // Under one point there is no limit to name.
    if (w < 1)
        return EsitoRicerca<QString>::trovato(QString());
    CachePunti &c = cachePer(db);
    const auto chiave = inUso(c, db, tabella);
    if (!chiave)
        return EsitoRicerca<QString>::da(chiave);
    const QString k = chiave->toUpper();
    auto it = c.aumenti.constFind(k);
    if (it == c.aumenti.cend()) {
        auto r = std::make_shared<RigaAumenti>();
        try {
            Statement s = db.prepare(QStringLiteral("SELECT * FROM \"AumentoPersonalizzato\" WHERE \"Tribunale\" = ? LIMIT 1"));
            s.bind(1, *chiave);
            if (s.step()) {
                r->trovata = true;
                for (int i = 0; i < s.columnCount(); ++i) {
                    // Only columns whose name is a whole number hold limits; toInt fails on the
                    // others, such as Tribunale.
                    bool numero = false;
                    const int n = s.columnName(i).toInt(&numero);
                    if (numero)
                        r->limiti.insert(n, s.money(i));
                }
            }
        } catch (const DatabaseError &e) {
            r->errore = e.messaggio();
        }
        it = c.aumenti.insert(k, r);
    }
    const RigaAumenti &r = **it;
    if (!r.errore.isEmpty())
        return mancante<QString>(Mancanza::ErroreArchivio, r.errore);
    if (!r.trovata)
        return EsitoRicerca<QString>::trovato(QString());
    const auto limite = r.limiti.constFind(w);
    if (limite == r.limiti.cend())
        return mancante<QString>(Mancanza::RigaMancante,
                                 QStringLiteral("La tabella degli aumenti personalizzati non ha la colonna %1").arg(w));
    if (!*limite)
        return EsitoRicerca<QString>::trovato(QString());
    return EsitoRicerca<QString>::trovato(QStringLiteral("Eventuale \"aumento personalizzato\" fino ad un massimo del ")
                                          + (*limite)->formatItalian(2) + QStringLiteral("%"));
}

EsitoRicerca<bool> TabellaPuntiVuota(Database &db, const QString &tabellaMostrata)
{
    CachePunti &c = cachePer(db);
    const auto chiave = inUso(c, db, tabellaMostrata);
    if (!chiave)
        return EsitoRicerca<bool>::da(chiave);
    const TabellaInMemoria &t = tabella(c, db, NomeTabellaPunti(*chiave), QStringLiteral("Invalidità"));
    // The error is tested first: a table that could not be read has its rows cleared and would
    // pass for an empty one.
    if (!t.errore.isEmpty())
        return EsitoRicerca<bool>::mancante(Mancanza::ErroreArchivio, t.errore);
    return EsitoRicerca<bool>::trovato(t.righe.empty());
}

EsitoRicerca<QString> TabellaInUso(Database &db, const QString &tabellaMostrata)
{
    return inUso(cachePer(db), db, tabellaMostrata);
}

// Drops the memory at once, remembered failures included. With the handle null, the next lookup
// takes its connection for a new one and sets the marks again.
void InvalidaTabellePunti()
{
    cache().svuota();
    cache().handle = nullptr;
}
