/*
 * Answers questions on legal interest rates, ISTAT indices and revaluation coefficients from
 * tables read once and kept in memory. Each lookup goes through a loader that returns the cached
 * part or reads it, and reports what is missing as a reason with a message.
 * CoefficienteRivalutazione combines two index lookups and a correction coefficient. Code that
 * changes these tables must call InvalidaTassiIndici, and VerificaTassiIndici detects changes made
 * through other connections. The rows of Scal are read and written directly, without the cache.
 */
#include "rates/TassiIndici.h"

#include "core/Applicazione.h"
#include "core/Arrotondamento.h"
#include "core/Funzioni.h"
#include "platform/Database.h"

#include <QDir>
#include "platform/Impostazioni.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// Month 0 of the arrays is January of this year. Older rows take no part in the lookups.
constexpr int PrimoAnnoIndici = 1957;
// Bounds the years accepted from the table, so that they fit an int and the month arrays stay of
// reasonable size.
constexpr int UltimoAnnoAmmesso = 9999;

// The first array holds column names used in the SQL, the second the words for messages. Both run
// from January at index 0.
const std::array<const char *, 12> Colonne = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                              "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};
const std::array<const char *, 12> NomiMesi = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                               "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// The month columns as static texts: a copy costs no allocation.
const QString &colonnaMese(int indice)
{
    static const std::array<QString, 12> c = {
        QStringLiteral("GEN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAG"), QStringLiteral("GIU"), QStringLiteral("LUG"), QStringLiteral("AGO"),
        QStringLiteral("SET"), QStringLiteral("OTT"), QStringLiteral("NOV"), QStringLiteral("DIC")};
    return c[indice];
}

QString testoData(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// mese runs from 1 to 12; the array counts from 0.
QString meseAnno(int anno, int mese)
{
    return QString::fromLatin1(NomiMesi[mese - 1]) + QLatin1Char(' ') + QString::number(anno);
}

QString sigla(TipoIndice tipo)
{
    return tipo == TipoIndice::FOI ? QStringLiteral("FOI") : QStringLiteral("NIC");
}

// One index table in memory. Months are numbered from January 1957 (0); for
// each month the walk back is solved once, at load.
struct Indici
{
    // Set only after a load without errors. After a failure it stays false, so the next lookup
    // reads the table again.
    bool caricata = false;
    QString errore;               // the table could not be read
    std::optional<int> ultimoAnno; // empty: no row
    // One entry per year from 1957; it tells a missing year from a month left empty.
    std::vector<char> annoPresente;
    std::vector<std::int32_t> risolto; // >= 0 month found; -1 none; <= -2 stops at month -(r + 2)
    std::vector<double> valore;        // rounded value of each month above zero
    std::vector<std::int64_t> limiteAggiornato; // Julian day from which a month's value is out of date
};

struct Coefficiente
{
    // Julian days, with both ends of each range included.
    std::int64_t inizioMin, inizioMax, fineMin, fineMax;
    int indice;
    double valore; // already rounded to five decimals
};

struct Tasso
{
    std::int64_t giorno;
    float tasso;
};

template <typename T>
struct Parte
{
    bool caricata = false;
    QString errore;
    T righe;
};

// db, handle and percorso identify the connection the data came from. versioneDati is empty until
// it has been read.
struct Cache
{
    const Database *db = nullptr;
    sqlite3 *handle = nullptr;
    QString percorso;
    std::optional<std::int64_t> versioneDati;
    Parte<std::vector<Tasso>> tassi;
    Parte<std::vector<Coefficiente>> coefficienti;
    std::array<Indici, 2> indici;
};

// A single cache for the program: using two connections in turn reloads the tables at each switch.
Cache &cache()
{
    static Cache c;
    return c;
}

// SQLite changes this number when another connection modifies the database, but not for writes
// made through this one. Own writes therefore need an explicit InvalidaTassiIndici.
std::int64_t leggiVersioneDati(Database &db)
{
    const auto v = db.scalar(QStringLiteral("PRAGMA data_version"));
    return v ? v->toLongLong() : 0;
}

// The cache of this connection: a different connection (or the same one
// reopened on another file) starts afresh.
Cache &cachePer(Database &db)
{
    Cache &c = cache();
    // The address alone is not enough: a new Database can occupy the place of a destroyed one, and
    // the same object can be reopened on another file.
    if (c.db != &db || c.handle != db.handle() || c.percorso != db.percorso()) {
        c = Cache();
        c.db = &db;
        c.handle = db.handle();
        c.percorso = db.percorso();
    }
    if (!c.versioneDati) {
        try {
            c.versioneDati = leggiVersioneDati(db);
        } catch (const DatabaseError &) {
            // Only the check of other users' changes is lost.
        }
    }
    return c;
}

QString messaggioErrore(const QString &tabella, const DatabaseError &e)
{
    return QStringLiteral("Impossibile leggere la tabella ") + tabella + QStringLiteral(": ") + e.messaggio();
}

// The reference points into the cache, so it must not be kept across an invalidation or a change
// of connection.
const Parte<std::vector<Tasso>> &tassi(Database &db)
{
    auto &p = cachePer(db).tassi;
    if (p.caricata)
        return p;
    p = {};
    try {
        Statement s = db.prepare(QStringLiteral(
            "SELECT \"Data\", \"Tasso\" FROM \"TassoLegale\" WHERE \"Data\" IS NOT NULL ORDER BY \"Data\" ASC"));
        while (s.step()) {
            const auto data = s.date(0);
            const auto tasso = s.single(1);
            // One empty rate rejects the whole table; skipping the row would silently extend the
            // previous rate over its period.
            if (!tasso)
                throw DatabaseError(QStringLiteral("il tasso del %1 è vuoto").arg(testoData(*data)));
            p.righe.push_back({data->toJulianDay(), *tasso});
        }
    } catch (const DatabaseError &e) {
        // Rows read before the error are dropped, so a partial table is never searched.
        p.righe.clear();
        p.errore = messaggioErrore(QStringLiteral("TassoLegale"), e);
        return p;
    }
    p.caricata = true;
    return p;
}

// Rows keep their rowid order because RecuperaCoefficienteCorrezione takes the first match, which
// decides between overlapping periods.
const Parte<std::vector<Coefficiente>> &coefficienti(Database &db)
{
    auto &p = cachePer(db).coefficienti;
    if (p.caricata)
        return p;
    p = {};
    try {
        Statement s = db.prepare(QStringLiteral(
            "SELECT \"DataInizioMin\", \"DataInizioMax\", \"DataFineMin\", \"DataFineMax\", \"Indice\", "
            "\"Coefficiente\" FROM \"CoefficientiDiCorrezione\" ORDER BY rowid"));
        while (s.step()) {
            const auto a = s.date(0), b = s.date(1), c = s.date(2), d = s.date(3);
            const auto indice = s.int64(4);
            const auto valore = s.real(5);
            // A row with an empty bound or kind never applies, as a comparison
            // with Null never holds.
            if (!a || !b || !c || !d || !indice)
                continue;
            if (!valore)
                throw DatabaseError(QStringLiteral("un coefficiente è vuoto"));
            // Rounded once here, so each lookup returns the same five-decimal value.
            p.righe.push_back({a->toJulianDay(), b->toJulianDay(), c->toJulianDay(), d->toJulianDay(),
                               static_cast<int>(*indice), Arrotondamento::MezzoLontanoDaZero(*valore, 5)});
        }
    } catch (const DatabaseError &e) {
        p.righe.clear();
        p.errore = messaggioErrore(QStringLiteral("CoefficientiDiCorrezione"), e);
        return p;
    }
    p.caricata = true;
    return p;
}

// Reads the table, then works out for each month which month answers for it. Errors leave as
// DatabaseError for indici to catch; an empty table is no error and just leaves ultimoAnno empty.
void caricaIndici(Database &db, TipoIndice tipo, Indici &t)
{
    QString sql = QStringLiteral("SELECT \"Anno\"");
    for (const char *c : Colonne)
        sql += QStringLiteral(", \"") + QLatin1String(c) + QLatin1Char('"');
    // The sort is needed: the last row read is taken as the last year.
    sql += QStringLiteral(" FROM ") + QuotaIdentificatore(NomeTabellaIndici(tipo)) + QStringLiteral(" ORDER BY \"Anno\"");

    struct Anno
    {
        int anno;
        std::array<std::optional<float>, 12> mesi;
    };
    std::vector<Anno> anni;
    Statement s = db.prepare(sql);
    while (s.step()) {
        const auto anno = s.int64(0);
        if (!anno || *anno > UltimoAnnoAmmesso || *anno < -UltimoAnnoAmmesso)
            throw DatabaseError(QStringLiteral("anno non valido"));
        Anno a{static_cast<int>(*anno), {}};
        for (int m = 0; m < 12; ++m)
            a.mesi[m] = s.single(m + 1);
        anni.push_back(a);
    }
    if (anni.empty())
        return;
    t.ultimoAnno = anni.back().anno;
    // With 1960 as the last year there are 4 years and 48 months. A last year before 1957 gives
    // zero and empty arrays.
    const int nAnni = std::max(0, *t.ultimoAnno - PrimoAnnoIndici + 1);
    const int nMesi = nAnni * 12;
    t.annoPresente.assign(nAnni, 0);
    t.risolto.assign(nMesi, -1);
    t.valore.assign(nMesi, 0.0);
    t.limiteAggiornato.assign(nMesi, 0);
    std::vector<std::optional<float>> celle(nMesi);
    std::vector<char> nulla(nMesi, 0);
    // Years absent from the table keep annoPresente at 0. If a year appears twice, the later row
    // replaces the earlier one.
    for (const Anno &a : anni) {
        if (a.anno < PrimoAnnoIndici)
            continue;
        const int y = a.anno - PrimoAnnoIndici;
        t.annoPresente[y] = 1;
        for (int m = 0; m < 12; ++m)
            celle[y * 12 + m] = a.mesi[m];
    }
    // The walk back from month i meets month i first: its year row missing
    // or its value Null stops it; a value above zero answers; a zero passes
    // on to the answer of month i - 1.
    std::int32_t precedente = -1;
    // Example: January 1957 is 100, February 0, March Null and April 0. The results are 0, 0, -4
    // and -4: February takes January's value, while March stops the search at month 2 for itself
    // and for April.
    for (int i = 0; i < nMesi; ++i) {
        const int y = i / 12;
        std::int32_t r;
        if (!t.annoPresente[y] || !celle[i]) {
            r = -(i + 2);
        } else if (*celle[i] > 0) {
            r = i;
            t.valore[i] = Arrotondamento::MezzoLontanoDaZero(static_cast<double>(*celle[i]), 2);
            const QDate primo(PrimoAnnoIndici + y, i % 12 + 1, 1);
            // The last day of the month plus 60 days. For January 1957 that is 1 April 1957, the
            // first day on which the value counts as out of date.
            t.limiteAggiornato[i] = primo.addMonths(1).addDays(-1 + 60).toJulianDay();
        } else {
            // If the very first month is zero this is still -1, meaning that no earlier month
            // exists.
            r = precedente;
        }
        t.risolto[i] = r;
        precedente = r;
    }
}

// The type is used as an array index, so callers must have checked it with tipoValido first.
const Indici &indici(Database &db, TipoIndice tipo)
{
    Indici &t = cachePer(db).indici[static_cast<int>(tipo)];
    if (t.caricata)
        return t;
    t = Indici();
    try {
        caricaIndici(db, tipo, t);
    } catch (const DatabaseError &e) {
        // The load may have filled some arrays before failing; they are cleared before the error
        // is stored.
        t = Indici();
        t.errore = messaggioErrore(NomeTabellaIndici(tipo), e);
        return t;
    }
    t.caricata = true;
    return t;
}

template <typename T>
EsitoRicerca<T> dataNonValida()
{
    return EsitoRicerca<T>::mancante(Mancanza::DataNonValida, QStringLiteral("La data indicata non è valida."));
}

template <typename T>
EsitoRicerca<T> erroreArchivio(const QString &messaggio)
{
    return EsitoRicerca<T>::mancante(Mancanza::ErroreArchivio, messaggio);
}

bool tipoValido(TipoIndice tipo)
{
    return tipo == TipoIndice::FOI || tipo == TipoIndice::NIC;
}

} // namespace

// Anything other than NIC gets the FOI table name, so an invalid type is not noticed here.
QString NomeTabellaIndici(TipoIndice tipo)
{
    return tipo == TipoIndice::NIC ? QStringLiteral("IndiciCollettivitàNazionale") : QStringLiteral("IndiciCostoVita");
}

// If no limit was set, the first call fixes it at one year from today, and the shared value then
// stays the same for later calls.
QDate dDataLimite()
{
    // The program-wide value (Funzioni), set by the start.
    QDate &limite = Funzioni().dDataLimite;
    if (!limite.isValid())
        limite = QDate::currentDate().addYears(1);
    return limite;
}

void ImpostaDataLimite(const QDate &giornoAvvio)
{
    Funzioni().dDataLimite = giornoAvvio.addYears(1);
}

// A rate applies from its date until the next row's date; the last one has no end.
EsitoRicerca<float> RecuperaTassoLegale(Database &db, const QDate &data)
{
    if (!data.isValid())
        return dataNonValida<float>();
    const auto &p = tassi(db);
    if (!p.errore.isEmpty())
        return erroreArchivio<float>(p.errore);
    if (p.righe.empty())
        return EsitoRicerca<float>::mancante(Mancanza::TabellaVuota,
                                             QStringLiteral("La tabella dei tassi di interesse legale è vuota."));
    const std::int64_t giorno = data.toJulianDay();
    // Finds the first row later than the date, so the one before it is in force. With rows on 1
    // January 2000 and 1 January 2002, 31 December 2001 takes the first and 1 January 2002 the
    // second.
    const auto dopo = std::upper_bound(p.righe.begin(), p.righe.end(), giorno,
                                       [](std::int64_t g, const Tasso &t) { return g < t.giorno; });
    // Before the first row the first row's rate applies.
    if (dopo == p.righe.begin())
        return EsitoRicerca<float>::trovato(p.righe.front().tasso);
    return EsitoRicerca<float>::trovato(std::prev(dopo)->tasso);
}

EsitoRicerca<int> RecuperaUltimoAnnoIndici(Database &db, TipoIndice tipo)
{
    if (!tipoValido(tipo))
        return erroreArchivio<int>(QStringLiteral("Tipo di indice ISTAT sconosciuto."));
    const Indici &t = indici(db, tipo);
    if (!t.errore.isEmpty())
        return erroreArchivio<int>(t.errore);
    if (!t.ultimoAnno)
        return EsitoRicerca<int>::mancante(Mancanza::TabellaVuota,
                                           QStringLiteral("La tabella degli indici ISTAT ") + sigla(tipo)
                                               + QStringLiteral(" è vuota."));
    return EsitoRicerca<int>::trovato(*t.ultimoAnno);
}

// Finds the index in force for a date, going back over months whose value is zero. The outcome was
// already computed at load, so this only reads risolto and turns its negative codes into messages.
EsitoRicerca<DatiIndiceISTAT> RecuperaIndiceISTAT(Database &db, const QDate &data, TipoIndice tipo)
{
    using E = EsitoRicerca<DatiIndiceISTAT>;
    if (!data.isValid())
        return dataNonValida<DatiIndiceISTAT>();
    // This call also checks the type and loads the table, which the direct access through indici
    // below relies on.
    const auto ultimo = RecuperaUltimoAnnoIndici(db, tipo);
    if (!ultimo)
        return E::da(ultimo);
    int anno = data.year();
    int mese = data.month();
    // Past the last year, the search starts from its December: with 2020 as the last year, 5 March
    // 2022 is treated as December 2020.
    if (anno > *ultimo) {
        anno = *ultimo;
        mese = 12;
    }
    const Indici &t = indici(db, tipo);
    // Tested after the adjustment above, because the table's last year may itself precede 1957;
    // the array index below would then be negative.
    if (anno < PrimoAnnoIndici) {
        // The first month the archive holds a value of, not the first the
        // table could hold.
        int primo = 0;
        while (primo < int(t.risolto.size()) && t.risolto[std::size_t(primo)] < 0)
            ++primo;
        return E::mancante(Mancanza::NessunIndice,
                           QStringLiteral("Nessun indice ISTAT %1 per %2: gli indici partono dal %3.")
                               .arg(sigla(tipo), meseAnno(anno, mese),
                                    meseAnno(PrimoAnnoIndici + primo / 12, primo % 12 + 1)));
    }
    // March 1958 gives 1 * 12 + 3 - 1 = 14.
    const std::int32_t r = t.risolto[(anno - PrimoAnnoIndici) * 12 + mese - 1];
    if (r == -1)
        return E::mancante(Mancanza::NessunIndice,
                           QStringLiteral("Nessun indice ISTAT %1 disponibile fino a %2.")
                               .arg(sigla(tipo), meseAnno(anno, mese)));
    if (r < -1) {
        // Undoes the encoding of caricaIndici: -4 gives month 2, March 1957. The year flag then
        // tells whether the whole row or just that value is missing.
        const int i = -(r + 2);
        const int annoFermo = PrimoAnnoIndici + i / 12;
        const int meseFermo = i % 12 + 1;
        if (!t.annoPresente[i / 12])
            return E::mancante(Mancanza::AnnoMancante,
                               QStringLiteral("Nella tabella degli indici ISTAT %1 manca l'anno %2.")
                                   .arg(sigla(tipo))
                                   .arg(annoFermo));
        return E::mancante(Mancanza::MeseVuoto,
                           QStringLiteral("Nella tabella degli indici ISTAT %1 il valore di %2 è vuoto.")
                               .arg(sigla(tipo), meseAnno(annoFermo, meseFermo)));
    }
    DatiIndiceISTAT d;
    d.dblIndice = t.valore[r];
    // Year and month are those of the value actually used, which may be earlier than the date
    // asked for.
    d.intAnno = PrimoAnnoIndici + r / 12;
    d.strMese = colonnaMese(r % 12);
    // Compares the requested date, not today's, with the month's limit; the limit day itself
    // already counts as out of date.
    d.bIndiceCorretto = data.toJulianDay() < t.limiteAggiornato[r];
    return E::trovato(d);
}

// No matching period is a normal result and gives 1.0, which leaves the revaluation unchanged.
// Only invalid dates, a final date past the limit or an unreadable table count as missing.
EsitoRicerca<double> RecuperaCoefficienteCorrezione(Database &db, const QDate &inizio, const QDate &fine,
                                                    TipoIndice tipo)
{
    using E = EsitoRicerca<double>;
    if (!inizio.isValid() || !fine.isValid())
        return dataNonValida<double>();
    const QDate limite = dDataLimite();
    if (fine > limite)
        return E::mancante(Mancanza::OltreDataLimite,
                           QStringLiteral("La data finale %1 è successiva al %2, limite di validità dei coefficienti "
                                          "di correzione: la rivalutazione non è calcolabile.")
                               .arg(testoData(fine), testoData(limite)));
    const auto &p = coefficienti(db);
    if (!p.errore.isEmpty())
        return erroreArchivio<double>(p.errore);
    const std::int64_t a = inizio.toJulianDay();
    const std::int64_t b = fine.toJulianDay();
    // The Indice column must hold the numeric values of TipoIndice.
    const int k = static_cast<int>(tipo);
    for (const Coefficiente &c : p.righe)
        if (c.indice == k && a >= c.inizioMin && a <= c.inizioMax && b >= c.fineMin && b <= c.fineMax)
            return E::trovato(c.valore);
    return E::trovato(1.0);
}

// Divides the final index by the initial one and applies the correction. The final date is looked
// up first, so its problem is the one reported when both fail.
EsitoRicerca<double> CoefficienteRivalutazione(Database &db, const QDate &inizio, const QDate &fine, TipoIndice tipo)
{
    using E = EsitoRicerca<double>;
    const auto finale = RecuperaIndiceISTAT(db, fine, tipo);
    if (!finale)
        return E::da(finale);
    const auto iniziale = RecuperaIndiceISTAT(db, inizio, tipo);
    // Renames the reason so the caller can tell that the initial date has no index; other reasons
    // pass unchanged.
    if (!iniziale)
        return E::mancante(iniziale.motivo() == Mancanza::NessunIndice ? Mancanza::IndiceIniziale : iniziale.motivo(),
                           iniziale.messaggio());
    // Needed before the division: a stored value of 0.004 is above zero, yet becomes 0 when
    // rounded to two decimals at load.
    if (!(iniziale->dblIndice > 0))
        return E::mancante(Mancanza::IndiceIniziale,
                           QStringLiteral("L'indice ISTAT %1 della data iniziale %2 è nullo.")
                               .arg(sigla(tipo), testoData(inizio)));
    const auto correzione = RecuperaCoefficienteCorrezione(db, inizio, fine, tipo);
    if (!correzione)
        return E::da(correzione);
    // Rounded only at the end: indices 110 and 100 with a correction of 1.05 give 1.155.
    return E::trovato(Arrotondamento::MezzoLontanoDaZero(finale->dblIndice / iniziale->dblIndice * *correzione, 6));
}

// 1.155 gives 15.5 per cent, while 0.98 would give -2 and becomes 0. The rounding also removes the
// binary residue of the subtraction.
double PercentualeDaCoefficiente(double coefficiente)
{
    double p = coefficiente * 100 - 100;
    if (p < 0)
        p = 0;
    return Arrotondamento::MezzoLontanoDaZero(p, 5);
}

// SQLite sorts Null below any number, so within one date a row without a rate comes after those
// with one. An empty rate stays empty, an empty ID becomes 0 and an empty date an invalid one.
std::vector<RigaScal> LeggiRigheScal(Database &db)
{
    std::vector<RigaScal> righe;
    Statement s = db.prepare(
        QStringLiteral("SELECT \"ID\", \"Data\", \"Tasso\" FROM \"Scal\" ORDER BY \"Data\" ASC, \"Tasso\" DESC"));
    while (s.step()) {
        RigaScal r;
        r.ID = s.int64(0).value_or(0);
        r.Data = s.date(1).value_or(QDate());
        r.Tasso = s.single(2);
        righe.push_back(r);
    }
    return righe;
}

// righe must be in the order LeggiRigheScal gives, because the previous rate is simply that of the
// row above. An empty row above is not skipped, so a run of gaps has to be filled from the top
// down.
EsitoRicerca<float> RiportaTassoPrecedente(Database &db, std::vector<RigaScal> &righe, std::size_t indice)
{
    using E = EsitoRicerca<float>;
    if (indice >= righe.size())
        return E::mancante(Mancanza::RigaMancante, QStringLiteral("Riga del prospetto inesistente."));
    RigaScal &riga = righe[indice];
    if (indice == 0)
        return E::mancante(Mancanza::PrimaRiga,
                           QStringLiteral("Nessun tasso precedente da riportare sulla prima riga del %1.")
                               .arg(testoData(riga.Data)));
    const RigaScal &prima = righe[indice - 1];
    if (!prima.Tasso)
        return E::mancante(Mancanza::CampoVuoto,
                           QStringLiteral("La riga del %1 non ha un tasso da riportare sulla riga del %2.")
                               .arg(testoData(prima.Data), testoData(riga.Data)));
    const float tasso = *prima.Tasso;
    try {
        Statement s = db.prepare(QStringLiteral("UPDATE \"Scal\" SET \"Tasso\" = ? WHERE \"ID\" = ?"));
        s.bindSingle(1, tasso);
        s.bind(2, riga.ID);
        s.execute();
    } catch (const DatabaseError &e) {
        return erroreArchivio<float>(QStringLiteral("Impossibile scrivere il tasso nel prospetto: ") + e.messaggio());
    }
    // Changed only after the database accepted the update, so on failure the list still matches
    // the table.
    riga.Tasso = tasso;
    return E::trovato(tasso);
}

// Moves the latest end date of the correction periods forward to limite; periods that ended
// earlier stay closed. The result adds up both updates, so a row changed in both columns counts
// twice.
int EstendiCoefficientiCorrezione(Database &db, const QDate &limite)
{
    if (!limite.isValid())
        return 0;
    Transaction t(db);
    const auto massimo = db.scalar(QStringLiteral("SELECT MAX(\"DataFineMax\") FROM \"CoefficientiDiCorrezione\""));
    if (!massimo)
        return 0;
    // The stored text is kept whole because the updates compare against it exactly; only its first
    // ten characters are parsed as a date.
    const QString g = massimo->toString();
    const QDate fineMassima = QDate::fromString(g.left(10), Qt::ISODate);
    // Only forward: a clock set early must never pull the periods back.
    if (fineMassima.isValid() && limite <= fineMassima)
        return 0;
    int modificate = db.execute(
        QStringLiteral("UPDATE \"CoefficientiDiCorrezione\" SET \"DataFineMax\" = ? WHERE \"DataFineMax\" = ?"), limite, g);
    modificate += db.execute(
        QStringLiteral("UPDATE \"CoefficientiDiCorrezione\" SET \"DataInizioMax\" = ? WHERE \"DataInizioMax\" = ?"),
        limite, g);
    t.commit();
    // After the commit, so the next lookup loads the new periods; the data version does not reveal
    // changes made by this connection.
    InvalidaTassiIndici();
    return modificate;
}

QString DataAggiornamentoIndici()
{
    const QString valore = LeggiImpostazione(Impostazioni::Aggiornamento, Impostazioni::Indici);
    return valore.isEmpty() ? QStringLiteral("?\?-?\?-?\?\?\?") : valore;
}

// Forgets data, errors and version but keeps the connection's identity. References obtained
// earlier from the loaders then see empty tables.
void InvalidaTassiIndici()
{
    Cache &c = cache();
    c.tassi = {};
    c.coefficienti = {};
    c.indici = {};
    c.versioneDati.reset();
}

// To be called before a series of lookups that should see changes by other users; the lookups
// themselves do not compare versions.
void VerificaTassiIndici(Database &db)
{
    Cache &c = cachePer(db);
    try {
        const std::int64_t v = leggiVersioneDati(db);
        // Without a remembered version there is nothing to compare, so the current one is only
        // recorded. Invalidating clears it, hence the assignment afterwards.
        if (c.versioneDati && *c.versioneDati != v)
            InvalidaTassiIndici();
        c.versioneDati = v;
    } catch (const DatabaseError &) {
        // If the version cannot be read, the cached data may be old, so it is dropped and read
        // again at the next lookup.
        InvalidaTassiIndici();
    }
}
