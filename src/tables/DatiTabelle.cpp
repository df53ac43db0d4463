/*
 * Reads the reference tables and social pension periods from the archive into plain structs, and
 * formats their amounts and dates for display. The point, survival and court detail readers catch
 * DatabaseError and answer with an EsitoRicerca carrying the reason; the other archive functions
 * have no catch, so the error reaches their caller. Table names given by the caller pass through
 * tabellaDelCatalogo before they enter SQL text, while other values are bound as parameters. The
 * pension readers share one column list and one row converter, which have to agree on column
 * order.
 */
#include "tables/DatiTabelle.h"

#include "db/AccessoArchivio.h"
#include "platform/Database.h"
#include "tables/ChiaviTabelle.h"

#include <cmath>

namespace {

QString mancaTabella(const QString &nome)
{
    return QStringLiteral("La tabella \"%1\" non è presente nell'archivio.").arg(NomeDaChiave(nome));
}

// Turns the DatabaseError of a refused name into nullopt, so the callers can report a missing
// table instead of an archive error.
std::optional<QString> tabellaDelCatalogo(Database &db, const QString &nome)
{
    try {
        return db.TabellaVerificata(nome);
    } catch (const DatabaseError &) {
        return std::nullopt;
    }
}

} // namespace

EsitoRicerca<std::vector<RigaTabellaPunti>> LeggiTabellaPunti(Database &db, const QString &nomeTabella)
{
    using Esito = EsitoRicerca<std::vector<RigaTabellaPunti>>;
    try {
        const auto nome = tabellaDelCatalogo(db, nomeTabella);
        // The prefix keeps other catalogue tables from being read as point tables. From here on
        // the catalogue's spelling in nome is used, not the caller's.
        if (!nome || !nome->startsWith(QStringLiteral("DB_"), Qt::CaseInsensitive))
            return Esito::mancante(Mancanza::RigaMancante, mancaTabella(nomeTabella));
        // A table name cannot be a bound parameter, so the verified name is quoted into the text.
        // All columns are selected because PuntoRivalutato and the age columns may be absent from
        // a given table.
        Statement s = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY \"Invalidità\";").arg(QuotaIdentificatore(*nome)));
        const int cInv = s.columnIndex(QStringLiteral("Invalidità"));
        const int cPunto = s.columnIndex(QStringLiteral("PuntoRivalutato"));
        // The age columns are named "1" to "100" and age a sits at index a - 1, so age 30 is
        // cEtà[29]. They are looked up once, before the rows; a negative index marks a column the
        // table lacks.
        std::array<int, 100> cEtà;
        for (int a = 1; a <= 100; ++a)
            cEtà[a - 1] = s.columnIndex(QString::number(a));
        if (cInv < 0)
            return Esito::mancante(Mancanza::CampoVuoto,
                                   QStringLiteral("La tabella \"%1\" non ha il campo Invalidità.").arg(NomeDaChiave(*nome)));
        std::vector<RigaTabellaPunti> righe;
        while (s.step()) {
            // A missing column and a Null cell both leave the optional empty, so callers can tell
            // no value from zero. Only a Null Invalidità becomes 0.
            RigaTabellaPunti r;
            r.Invalidità = static_cast<int>(s.int64(cInv).value_or(0));
            if (cPunto >= 0)
                r.PuntoRivalutato = s.real(cPunto);
            for (int i = 0; i < 100; ++i)
                if (cEtà[i] >= 0)
                    r.età[i] = s.real(cEtà[i]);
            righe.push_back(r);
        }
        return Esito::trovato(std::move(righe));
    } catch (const DatabaseError &e) {
        return Esito::mancante(Mancanza::ErroreArchivio, e.messaggio());
    }
}

// Works like LeggiTabellaPunti but with fixed columns, so a table without them ends in the archive
// error branch. The message for a missing table leaves out the first three characters, the "DP_"
// prefix, and shows the rest as a name.
EsitoRicerca<std::vector<RigaSopravvivenza>> LeggiTabellaSopravvivenza(Database &db, const QString &nomeTabella)
{
    using Esito = EsitoRicerca<std::vector<RigaSopravvivenza>>;
    try {
        const auto nome = tabellaDelCatalogo(db, nomeTabella);
        // Survival tables are the catalogue's "DP_" tables, exact case.
        if (!nome || !nome->startsWith(QStringLiteral("DP_"), Qt::CaseSensitive))
            return Esito::mancante(Mancanza::RigaMancante, mancaTabella(nomeTabella.mid(3)));
        Statement s = db.prepare(QStringLiteral("SELECT \"Età\", \"Coefficiente\" FROM %1 ORDER BY \"Età\";")
                                     .arg(QuotaIdentificatore(*nome)));
        std::vector<RigaSopravvivenza> righe;
        while (s.step())
            righe.push_back({static_cast<int>(s.int64(0).value_or(0)), s.real(1).value_or(0)});
        return Esito::trovato(std::move(righe));
    } catch (const DatabaseError &e) {
        return Esito::mancante(Mancanza::ErroreArchivio, e.messaggio());
    }
}

EsitoRicerca<DettaglioTribunale> LeggiDettaglioTribunale(Database &db, const QString &tabella)
{
    using Esito = EsitoRicerca<DettaglioTribunale>;
    try {
        Statement s = db.prepare(QStringLiteral(
            "SELECT \"Tabella\", \"DataDecorrenza\", \"DataDecorrenzaFine\", \"TemporaneaAssoluta\", \"TemporaneaParziale\", "
            "\"DegenzaOspedaliera\", \"InterventoChirurgico\", \"TestoTabellaUtilizzata\", \"MetodoCalcoloVizarMorale\" "
            "FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ?;"));
        s.bindAll(tabella);
        if (!s.step())
            return Esito::mancante(Mancanza::RigaMancante,
                                   QStringLiteral("Mancano i dati generali della tabella \"%1\".").arg(NomeDaChiave(tabella)));
        // The indexes follow the order of the SELECT list; change both together. A Null amount is
        // read as zero.
        DettaglioTribunale d;
        d.Tabella = s.text(0);
        d.DataDecorrenza = s.date(1);
        d.DataDecorrenzaFine = s.date(2);
        d.TemporaneaAssoluta = s.money(3).value_or(Money());
        d.TemporaneaParziale = s.money(4).value_or(Money());
        d.DegenzaOspedaliera = s.money(5).value_or(Money());
        d.InterventoChirurgico = s.money(6).value_or(Money());
        d.TestoTabellaUtilizzata = s.text(7);
        // Null is kept apart from an empty text here, unlike the other text fields.
        if (!s.isNull(8))
            d.MetodoCalcoloVizarMorale = s.text(8);
        return Esito::trovato(d);
    } catch (const DatabaseError &e) {
        return Esito::mancante(Mancanza::ErroreArchivio, e.messaggio());
    }
}

std::vector<RigaVizarMorte> LeggiVizarMorte(Database &db, const QString &chiave)
{
    std::vector<RigaVizarMorte> righe;
    // Rows come in the order of the Ordine column, which is not itself returned. A key without
    // rows gives an empty vector.
    Statement s = db.prepare(QStringLiteral(
        "SELECT \"Superstite\", \"ImportoMinimo\", \"ImportoMassimo\", \"ImportoUnico\", \"CriterioVizarDaMorte\" "
        "FROM \"VizarMoraleDaMorte\" WHERE \"Tabella\" = ? ORDER BY \"Ordine\";"));
    s.bindAll(chiave);
    while (s.step())
        righe.push_back({s.text(0), s.money(1).value_or(Money()), s.money(2).value_or(Money()),
                         s.money(3).value_or(Money()), s.text(4)});
    return righe;
}

QString ChiaveVizarMorte(Database &db, const QString &chiaveTribunale, const QString &tabellaUtilizzata)
{
    // Counts rows only for the court's own key; the fallback key is returned without checking that
    // it has any.
    const auto n = db.scalar(QStringLiteral("SELECT Count(*) FROM \"VizarMoraleDaMorte\" WHERE \"Tabella\" = ?;"),
                             chiaveTribunale);
    return n && n->toLongLong() > 0 ? chiaveTribunale : tabellaUtilizzata;
}

QStringList TribunaliMostrati(Database &db)
{
    QStringList r;
    Statement s = db.prepare(QStringLiteral(
        "SELECT \"Tribunale\" FROM \"ElencoTribunali\" WHERE \"Mostra\" <> 0 ORDER BY \"Sede\", \"Tribunale\";"));
    while (s.step())
        r << s.text(0);
    return r;
}

QString TestoEuro(double euro)
{
    return FormattaNumeroItaliano(euro, 2);
}

QString TestoLire(double lire)
{
    return FormattaNumeroItaliano(lire, 0);
}

qint64 LireDaEuroAlCentesimo(double euro)
{
    // raw() counts Money::Scala units to the lira, so the integer division gives whole lire and
    // drops any fraction.
    return EuroInLireDelMostrato(euro).raw() / Money::Scala;
}

QString TestoLireDaEuroAlCentesimo(double euro)
{
    return FormattaNumeroItaliano(static_cast<double>(LireDaEuroAlCentesimo(euro)), 0);
}

qint64 LireDaEuro(Money euro)
{
    // Takes the Money as stored, without rounding to the cent first, so it can differ from
    // LireDaEuroAlCentesimo for an amount with more than two decimals.
    return EuroInLire(euro).raw() / Money::Scala;
}

QString TestoLireDaEuro(Money euro)
{
    return FormattaNumeroItaliano(static_cast<double>(LireDaEuro(euro)), 0);
}

QString TestoPeriodoTribunale(const DettaglioTribunale &d)
{
    QString periodo = QStringLiteral("dal ") + TestoData(d.DataDecorrenza);
    // A period without an end date is still open and shows only its start.
    if (d.DataDecorrenzaFine)
        periodo += QStringLiteral(" al ") + TestoData(d.DataDecorrenzaFine);
    return periodo;
}

std::array<QString, 4> TestiImportiTribunale(const DettaglioTribunale &d, const QString &simboloEuro, bool lire)
{
    // importi and fine are matched by index, and callers receive the texts in this same order, so
    // a reordering has to be made in both arrays and at the callers.
    const Money importi[4] = {d.TemporaneaAssoluta, d.TemporaneaParziale, d.DegenzaOspedaliera, d.InterventoChirurgico};
    const QString fine[4] = {QStringLiteral(" al giorno"), QStringLiteral(" al giorno"), QStringLiteral(" per ogni giorno di"),
                             QStringLiteral(" per ciascun intervento")};
    std::array<QString, 4> testi;
    for (int i = 0; i < 4; ++i)
        // The stored amount itself in lire, unlike the point sheets' cent-rounded one.
        testi[i] = (lire ? QStringLiteral("L. ") + TestoLireDaEuro(importi[i])
                         : simboloEuro + QStringLiteral(". ") + importi[i].formatItalian(2))
                   + fine[i];
    return testi;
}

QString TestoData(const std::optional<QDate> &data)
{
    // Null and invalid dates both give an empty text. In Qt formats "MM" is the month, while "mm"
    // would be minutes.
    return data && data->isValid() ? data->toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// ------------------------------------------------------- social pension

namespace {
// Reads the current row by position, in the column order of CampiPensione; the caller must already
// have stepped onto a row. Null dates become invalid QDate values and Null amounts zero.
RigaPensioneSociale rigaPensione(Statement &s)
{
    RigaPensioneSociale r;
    r.IDPensioneSociale = static_cast<std::int32_t>(s.int64(0).value_or(0));
    r.DecorrenzaDal = s.date(1).value_or(QDate());
    r.DecorrenzaAl = s.date(2).value_or(QDate());
    r.PensioneSocialeAnnua = s.money(3).value_or(Money());
    r.PensioneSocialeMaggiorataAnnua = s.money(4).value_or(Money());
    r.Euro = s.boolean(5);
    r.Modificabile = s.boolean(6);
    return r;
}
// The trailing blank lets each reader append its own ORDER BY or WHERE clause.
const QString CampiPensione = QStringLiteral(
    "SELECT \"IDPensioneSociale\", \"DecorrenzaDal\", \"DecorrenzaAl\", \"PensioneSocialeAnnua\", "
    "\"PensioneSocialeMaggiorataAnnua\", \"Euro\", \"Modificabile\" FROM \"PensioneSociale\" ");
} // namespace

std::vector<RigaPensioneSociale> LeggiPensioneSociale(Database &db)
{
    std::vector<RigaPensioneSociale> righe;
    // The key breaks ties between periods with the same start, so the order is stable from one
    // reading to the next.
    Statement s = db.prepare(CampiPensione + QStringLiteral("ORDER BY \"DecorrenzaDal\", \"IDPensioneSociale\";"));
    while (s.step())
        righe.push_back(rigaPensione(s));
    return righe;
}

std::optional<RigaPensioneSociale> LeggiPeriodoPensione(Database &db, std::int32_t id)
{
    Statement s = db.prepare(CampiPensione + QStringLiteral("WHERE \"IDPensioneSociale\" = ?;"));
    s.bindAll(static_cast<qint64>(id));
    // No row with this key is an ordinary answer, not an error.
    if (!s.step())
        return std::nullopt;
    return rigaPensione(s);
}

Money Tredicesimo(Money annuo)
{
    const std::int64_t r = annuo.raw();
    // Integer division truncates toward zero and the remainder takes the sign of annuo, so the
    // correction moves away from zero. Raw 100 gives 7 remainder 9, and 18 > 13 makes it 8; raw 97
    // gives 7 remainder 6, and 12 leaves it at 7; raw -100 gives -8.
    std::int64_t q = r / 13;
    const std::int64_t resto = r % 13;
    // half to even on the remainder (13 is odd: no exact halves)
    if (2 * std::abs(resto) > 13)
        q += (r < 0 ? -1 : 1);
    return Money::fromRaw(q);
}

QStringList CelleGrigliaPensione(const RigaPensioneSociale &r, const QString &simboloEuro)
{
    // The row's own Euro flag picks the mark and the decimals, two for euro and none for lire;
    // nothing is converted.
    auto importo = [&](Money m) {
        return r.Euro ? simboloEuro + QStringLiteral(". ") + m.formatItalian(2) : QStringLiteral("L. ") + m.formatItalian(0);
    };
    // Only the annual amounts are stored; the monthly and triple ones are worked out here. An
    // annual 1300 shows 100 a month, thirteen months to the year, and 3900 as the triple. The
    // cells must stay in the order of the grid's columns.
    return {QString::number(r.IDPensioneSociale),
            r.DecorrenzaDal.toString(QStringLiteral("dd-MM-yyyy")),
            r.DecorrenzaAl.toString(QStringLiteral("dd-MM-yyyy")),
            importo(Tredicesimo(r.PensioneSocialeAnnua)),
            importo(Tredicesimo(r.PensioneSocialeMaggiorataAnnua)),
            importo(r.PensioneSocialeAnnua),
            importo(r.PensioneSocialeMaggiorataAnnua),
            importo(r.PensioneSocialeAnnua * 3),
            importo(r.PensioneSocialeMaggiorataAnnua * 3),
            r.Euro ? QStringLiteral("S") : QStringLiteral("N"),
            r.Modificabile ? QStringLiteral("S") : QStringLiteral("N")};
}

void CancellaPeriodoPensione(Database &db, std::int32_t id)
{
    // The call on the table's keys runs before the DELETE, while the row is still there, and both
    // are committed together. Modificabile is not consulted here, so the caller decides whether
    // the period may go; an id without a row deletes nothing.
    Transaction t(db);
    RicordaChiaviAssegnate(db, QStringLiteral("PensioneSociale"), QStringLiteral("IDPensioneSociale"));
    db.execute(QStringLiteral("DELETE FROM \"PensioneSociale\" WHERE \"IDPensioneSociale\" = ?;"), static_cast<qint64>(id));
    t.commit();
}
