/*
 * Turns rows of the rate, index and coefficient tables into plain structs and carries changes back
 * to the archive. Each public write hands its checks and its SQL statement, as one lambda, to
 * inTransazione, which turns a refusal text or a DatabaseError into an EsitoScrittura and then
 * calls InvalidaTassiIndici. A change or deletion of a legal rate also needs the row as it was
 * read earlier, so that it can be compared with the stored one first. The month columns share one
 * order, set by ColonneMesi, on which the SELECT lists, the bind positions and the mesi arrays
 * depend. The lire and euro functions at the end touch no database.
 */
#include "rates/GestioneTassi.h"

#include "core/Arrotondamento.h"
#include "core/Date.h"
#include "core/NumeroInLettere.h"
#include "core/Valori.h"
#include "platform/Database.h"

#include <cmath>
#include <functional>

namespace {

// The name is quoted here because the callers paste it into the SQL text; a bound parameter cannot
// stand for a table name.
QString tabellaIndici(TipoIndice tipo)
{
    return QuotaIdentificatore(NomeTabellaIndici(tipo));
}

// A write failure of the archive as the user reads it.
QString testoErroreArchivio(const DatabaseError &e)
{
    return QStringLiteral("Impossibile aggiornare l'archivio:\n") + e.messaggio();
}

// True when a row other than escluso holds the date. An edit passes its own rowid, so keeping the
// same date is no clash; an insert has no row yet and passes -1.
bool dataOccupata(Database &db, const QDate &data, std::int64_t escluso)
{
    return db.scalar(QStringLiteral("SELECT rowid FROM TassoLegale WHERE Data = ? AND rowid <> ?"), data, escluso)
        .has_value();
}

// The row's editable flag; empty when the row does not exist.
std::optional<bool> modificabile(Database &db, std::int64_t id)
{
    const auto v = db.scalar(QStringLiteral("SELECT Modificabile FROM TassoLegale WHERE rowid = ?"), id);
    if (!v) {
        // A Null flag reads as False; a missing row is told apart.
        if (db.scalar(QStringLiteral("SELECT 1 FROM TassoLegale WHERE rowid = ?"), id))
            return false;
        return std::nullopt;
    }
    return v->toLongLong() != 0;
}

// The row under the identity is still the one the window read: a row deleted
// in another program frees its identity, which the next rate added there takes.
bool comeLetta(Database &db, const RigaTassoLegale &letta)
{
    Statement s = db.prepare(QStringLiteral("SELECT Data, Tasso, Causale FROM TassoLegale WHERE rowid = ?"));
    s.bind(1, letta.id);
    // Null falls back to the same defaults as in LeggiTassiLegali; with different ones, a row with
    // a Null date or rate would seem changed at every attempt. The rate is compared exactly, with
    // no tolerance, so letta must carry the float as it was read, not one parsed back from rounded
    // text.
    return s.step() && s.date(0).value_or(QDate()) == letta.Data && s.single(1).value_or(0.0f) == letta.Tasso
        && s.text(2) == letta.Causale;
}

// Runs a write in one transaction: the step answers a refusal (rolled back)
// or nothing (committed). The lookups' tables are dropped whatever happened.
EsitoScrittura inTransazione(Database &db, const std::function<QString()> &passo)
{
    EsitoScrittura esito;
    try {
        // The transaction ends with the try block, so the commit or rollback is over before the
        // in-memory tables are dropped below. A DatabaseError raised by the commit itself is
        // reported like one from the step.
        Transaction t(db);
        esito.strErrore = passo();
        if (esito.riuscita())
            t.commit();
    } catch (const DatabaseError &e) {
        esito.strErrore = testoErroreArchivio(e);
    }
    InvalidaTassiIndici();
    return esito;
}

} // namespace

QVector<RigaTassoLegale> LeggiTassiLegali(Database &db)
{
    QVector<RigaTassoLegale> righe;
    Statement s = db.prepare(QStringLiteral(
        "SELECT rowid, Data, Tasso, Causale, TassoAuto, Modificabile FROM TassoLegale ORDER BY Data"));
    while (s.step()) {
        RigaTassoLegale r;
        // The positions follow the SELECT list above. A Null date becomes an invalid QDate and a
        // Null rate 0, which comeLetta relies on.
        r.id = s.int64(0).value_or(0);
        r.Data = s.date(1).value_or(QDate());
        r.Tasso = s.single(2).value_or(0.0f);
        r.Causale = s.text(3);
        r.TassoAuto = s.boolean(4);
        r.Modificabile = s.boolean(5);
        righe << r;
    }
    return righe;
}

QString TestoTassoTreDecimali(double tasso) { return FormattaNumeroItaliano(tasso, 3, false); }

QString TestoDueDecimali(double valore) { return FormattaNumeroItaliano(valore, 2, false); }

QString TestoValoreNumerico(double valore)
{
    // Seven significant digits, as a single-precision value reads back.
    QString t = QString::number(valore, 'g', 7);
    // The 'g' format turns to an exponent for very small or large values: 0.00001 gives "1e-05",
    // is redone as "0.000010" and ends as "0,00001".
    if (t.contains(QLatin1Char('e')))
        t = QString::number(valore, 'f', 6);
    // Zeros are trimmed only after a decimal point; without this test "100" would shrink to "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString CausaleTassoLegale(const QString &testoTasso)
{
    return QStringLiteral("Tasso legale al ") + testoTasso + QStringLiteral("%");
}

// The number goes to Tasso and testoTasso only into the description. Nothing here compares the
// two, so the caller must pass the same rate in both.
EsitoScrittura InserisciTassoLegale(Database &db, const QDate &data, float tasso, const QString &testoTasso)
{
    return inTransazione(db, [&]() -> QString {
        if (dataOccupata(db, data, -1))
            return strTassoDataEsistente;
        Statement s = db.prepare(QStringLiteral(
            "INSERT INTO TassoLegale (Data, Tasso, Causale, TassoAuto, Modificabile) VALUES (?, ?, ?, 1, 1)"));
        s.bind(1, data).bindSingle(2, tasso).bind(3, CausaleTassoLegale(testoTasso));
        s.execute();
        return {};
    });
}

EsitoScrittura ModificaTassoLegale(Database &db, const RigaTassoLegale &letta, const QDate &data, float tasso,
                                   const QString &testoTasso)
{
    const std::int64_t id = letta.id;
    return inTransazione(db, [&]() -> QString {
        // The order of the checks decides which message the user gets: row gone, row not editable,
        // row changed since it was read, date taken. The flag is tested again in the WHERE clause
        // of the UPDATE.
        const auto m = modificabile(db, id);
        if (!m)
            return strTassoNonTrovato;
        if (!*m)
            return strTassoNonModificabile;
        if (!comeLetta(db, letta))
            return strTassoCambiatoAltrove;
        if (dataOccupata(db, data, id))
            return strTassoDataEsistente;
        Statement s = db.prepare(QStringLiteral(
            "UPDATE TassoLegale SET Data = ?, Tasso = ?, Causale = ? WHERE rowid = ? AND Modificabile <> 0"));
        s.bind(1, data).bindSingle(2, tasso).bind(3, CausaleTassoLegale(testoTasso)).bind(4, id);
        s.execute();
        return {};
    });
}

EsitoScrittura CancellaTassoLegale(Database &db, const RigaTassoLegale &letta)
{
    const std::int64_t id = letta.id;
    return inTransazione(db, [&]() -> QString {
        // Same order of checks as in ModificaTassoLegale, without the date test, since a deletion
        // cannot create a duplicate date.
        const auto m = modificabile(db, id);
        if (!m)
            return strTassoNonTrovato;
        if (!*m)
            return strTassoNonCancellabile;
        if (!comeLetta(db, letta))
            return strTassoCambiatoAltrove;
        db.execute(QStringLiteral("DELETE FROM TassoLegale WHERE rowid = ? AND Modificabile <> 0"), id);
        return {};
    });
}

// Index 0 is January. The order must stay that of the calendar, because reads and writes match
// columns to months by position alone.
const std::array<QString, 12> &ColonneMesi()
{
    static const std::array<QString, 12> colonne = {
        QStringLiteral("GEN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAG"), QStringLiteral("GIU"), QStringLiteral("LUG"), QStringLiteral("AGO"),
        QStringLiteral("SET"), QStringLiteral("OTT"), QStringLiteral("NOV"), QStringLiteral("DIC")};
    return colonne;
}

namespace {

// The names have to be quoted: the September column is called SET, which is an SQL keyword.
QString elencoMesi()
{
    QStringList c;
    for (const QString &m : ColonneMesi())
        c << QuotaIdentificatore(m);
    return c.join(QStringLiteral(", "));
}

// Expects a statement already stepped onto a row, with Anno in column 0 and the months in columns
// 1 to 12. A Null month stays an empty optional, distinct from an index of 0.
AnnoIndici leggiRiga(const Statement &s)
{
    AnnoIndici a;
    a.Anno = static_cast<int>(s.int64(0).value_or(0));
    for (int m = 0; m < 12; ++m)
        a.mesi[m] = s.single(m + 1);
    return a;
}

} // namespace

QVector<AnnoIndici> LeggiIndici(Database &db, TipoIndice tipo)
{
    QVector<AnnoIndici> anni;
    Statement s = db.prepare(QStringLiteral("SELECT Anno, %1 FROM %2 ORDER BY Anno").arg(elencoMesi(), tabellaIndici(tipo)));
    while (s.step())
        anni << leggiRiga(s);
    return anni;
}

QVector<int> LeggiAnniIndici(Database &db, TipoIndice tipo)
{
    QVector<int> anni;
    Statement s = db.prepare(QStringLiteral("SELECT Anno FROM %1 ORDER BY Anno DESC").arg(tabellaIndici(tipo)));
    while (s.step())
        anni << static_cast<int>(s.int64(0).value_or(0));
    return anni;
}

// An empty result means the year has no row; a stored year whose months are all Null still comes
// back, with empty months.
std::optional<AnnoIndici> LeggiAnnoIndici(Database &db, TipoIndice tipo, int anno)
{
    Statement s = db.prepare(
        QStringLiteral("SELECT Anno, %1 FROM %2 WHERE Anno = ?").arg(elencoMesi(), tabellaIndici(tipo)));
    s.bind(1, anno);
    if (!s.step())
        return std::nullopt;
    return leggiRiga(s);
}

EsitoScrittura RegistraAnnoIndici(Database &db, TipoIndice tipo, int anno, const std::array<float, 12> &mesi)
{
    if (anno < PrimoAnnoModificabile)
        return {QStringLiteral("Gli indici degli anni fino al 2000 non possono essere modificati")};
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    for (float v : mesi)
        if (!(v >= 0.0f && v <= 200.0f))
            return {QStringLiteral("Gli indici devono essere compresi tra 0 e 200")};
    const QString tabella = tabellaIndici(tipo);
    return inTransazione(db, [&]() -> QString {
        const bool esiste = db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Anno = ?").arg(tabella), anno).has_value();
        if (esiste) {
            QStringList assegna;
            for (const QString &m : ColonneMesi())
                assegna << QuotaIdentificatore(m) + QStringLiteral(" = ?");
            Statement s = db.prepare(
                QStringLiteral("UPDATE %1 SET %2 WHERE Anno = ?").arg(tabella, assegna.join(QStringLiteral(", "))));
            // Here the months take parameters 1 to 12 and the year 13; in the INSERT below the
            // year comes first and the months take 2 to 13.
            for (int m = 0; m < 12; ++m)
                s.bindSingle(m + 1, mesi[m]);
            s.bind(13, anno);
            s.execute();
            return {};
        }
        // MAX over an empty table is Null, which leaves ultimo empty and makes the current year
        // the expected one. Otherwise years are added without gaps: after 2023 only 2024 is
        // accepted.
        const auto ultimo = db.scalar(QStringLiteral("SELECT MAX(Anno) FROM %1").arg(tabella));
        const int atteso = ultimo ? static_cast<int>(ultimo->toLongLong()) + 1 : DataOggi().year();
        if (anno != atteso)
            return QStringLiteral("Si può aggiungere soltanto l'anno %1").arg(atteso);
        Statement s = db.prepare(QStringLiteral("INSERT INTO %1 (Anno, %2) VALUES (?%3)")
                                     .arg(tabella, elencoMesi(), QStringLiteral(", ?").repeated(12)));
        s.bind(1, anno);
        for (int m = 0; m < 12; ++m)
            s.bindSingle(m + 2, mesi[m]);
        s.execute();
        return {};
    });
}

QVector<RigaCoefficiente> LeggiCoefficienti(Database &db, TipoIndice tipo)
{
    QVector<RigaCoefficiente> righe;
    Statement s = db.prepare(QStringLiteral(
        "SELECT DataInizioMin, DataInizioMax, DataFineMin, DataFineMax, Coefficiente FROM CoefficientiDiCorrezione "
        "WHERE Indice = ? ORDER BY DataFineMax DESC, DataFineMin DESC, DataInizioMax DESC, DataInizioMin DESC"));
    // The number of the enum value is what the Indice column is matched against, so renumbering
    // TipoIndice would select other rows.
    s.bind(1, static_cast<int>(tipo));
    while (s.step()) {
        RigaCoefficiente r;
        r.DataInizioMin = s.date(0).value_or(QDate());
        r.DataInizioMax = s.date(1).value_or(QDate());
        r.DataFineMin = s.date(2).value_or(QDate());
        r.DataFineMax = s.date(3).value_or(QDate());
        r.Coefficiente = s.real(4).value_or(0);
        righe << r;
    }
    return righe;
}

Money EuroConvertitiInLire(Money euro)
{
    // The program's one conversion, so that the converter gives the lire the
    // case's figures show for the same euro amount.
    return EuroInLire(euro);
}

// For example 1000 lire / 1936.27 = 0.51646, which gives 0.52 euro.
Money LireConvertiteInEuro(Money lire)
{
    return Money::fromDouble(Arrotondamento::MezzoLontanoDaZero(lire.toDouble() / Money::LirePerEuro, 2));
}

// Computed once, on the first call. The quotient is 516456899.08897, so the search starts at
// 516456899.10; that and .09 (1000000000001 lire) exceed the limit, and .08 (999999999982 lire) is
// the result. Raw units are hundredths of a cent, hence the factor 100.
Money MassimoEuroConvertibile()
{
    static const Money massimo = [] {
        // From the cent just above the exact quotient down to the first one
        // whose lire fit.
        std::int64_t centesimi = static_cast<std::int64_t>(std::ceil(MassimoLire.toDouble() / Money::LirePerEuro * 100)) + 1;
        while (EuroConvertitiInLire(Money::fromRaw(centesimi * 100)) > MassimoLire)
            --centesimi;
        return Money::fromRaw(centesimi * 100);
    }();
    return massimo;
}

// The match on "Lire" is exact, case included. It only picks which amount leads the sentence: both
// are passed in already converted, and nothing here checks that they correspond.
QString FraseConversione(const QString &strCampoAttivo, bool lettere, Money lire, Money euro)
{
    const QString L = lire.formatItalian(0);
    const QString E = euro.formatItalian(2);
    QString parolaLire, paroleEuro;
    if (lettere) {
        // The words of the figures as written (whole lire, euro to the
        // cent), a negative one included.
        parolaLire = InteroInLettere(lire.roundedHalfAwayFromZero(0).raw() / Money::Scala);
        paroleEuro = ImportoInLettere(euro);
    }
    if (strCampoAttivo == QLatin1String("Lire")) {
        if (!lettere)
            return QStringLiteral("Lire ") + L + QStringLiteral(" pari ad Euro ") + E;
        return QStringLiteral("Lire ") + L + QStringLiteral(" (") + parolaLire + QStringLiteral(") pari ad Euro ") + E
            + QStringLiteral(" (") + paroleEuro + QStringLiteral(")");
    }
    if (!lettere)
        return QStringLiteral("Euro ") + E + QStringLiteral(" pari a Lire ") + L;
    return QStringLiteral("Euro ") + E + QStringLiteral(" (") + paroleEuro + QStringLiteral(") pari a Lire ") + L
        + QStringLiteral(" (") + parolaLire + QStringLiteral(")");
}
