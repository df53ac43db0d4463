#pragma once
// What the rate and index windows read and write, without widgets: the legal
// rate rows with their row identity, the writes of the user's rates (one row
// at a time, user rows only, one rate a date), the years of an index table
// and the store of a year's twelve months, the correction coefficients of a
// kind, and the lire/euro conversions of the converter with its clipboard
// sentence. Every write drops the lookups' in-memory tables afterwards.

#include "core/Money.h"
#include "rates/TassiIndici.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <optional>

class Database;

// --- Legal rate ------------------------------------------------------------

struct RigaTassoLegale
{
    std::int64_t id = 0;       // the row's own identity (the write target)
    QDate Data;
    float Tasso = 0;
    QString Causale;
    bool TassoAuto = false;
    bool Modificabile = false; // false on the shipped rows
};

// Every row of TassoLegale in date order.
QVector<RigaTassoLegale> LeggiTassiLegali(Database &db);

// "###0.000": three decimals, decimal comma, no grouping.
QString TestoTassoTreDecimali(double tasso);
// "##0.00".
QString TestoDueDecimali(double valore);
// The value of a numeric box as text: the shortest decimal form with the
// decimal comma ("2,5", "3"), as the description of a user rate repeats it.
QString TestoValoreNumerico(double valore);
// "Tasso legale al <rate>%".
QString CausaleTassoLegale(const QString &testoTasso);

// The outcome of a write: empty when done, else the message for the user.
struct EsitoScrittura
{
    QString strErrore;
    bool riuscita() const { return strErrore.isEmpty(); }
};

// A user rate (TassoAuto and Modificabile True). A second rate on a date
// already in the table is refused.
EsitoScrittura InserisciTassoLegale(Database &db, const QDate &data, float tasso, const QString &testoTasso);
// Changes the user row read as letta (date, rate, description); a shipped
// row, a row gone meanwhile, a row changed since it was read (another
// program's, even under the same identity) and a date held by another row
// are refused.
EsitoScrittura ModificaTassoLegale(Database &db, const RigaTassoLegale &letta, const QDate &data, float tasso,
                                   const QString &testoTasso);
// Deletes the user row read as letta, refused as above.
EsitoScrittura CancellaTassoLegale(Database &db, const RigaTassoLegale &letta);

// Texts of the refusals.
inline const QString strTassoDataEsistente =
    QStringLiteral("Esiste già un tasso con la data indicata: non è possibile registrarne un secondo");
inline const QString strTassoNonModificabile = QStringLiteral("Non è possibile modificare questo tasso");
inline const QString strTassoNonCancellabile = QStringLiteral("Non è possibile cancellare questo tasso");
inline const QString strTassoNonTrovato = QStringLiteral("Il tasso selezionato non è più presente in archivio");
inline const QString strTassoCambiatoAltrove =
    QStringLiteral("Il tasso selezionato è stato modificato o cancellato in un altro programma dopo che l'elenco è stato letto: "
                   "non è stato registrato nulla");

// --- ISTAT indices ---------------------------------------------------------

struct AnnoIndici
{
    int Anno = 0;
    std::array<std::optional<float>, 12> mesi;   // GEN..DIC; empty: Null
};

// Month columns "GEN" .. "DIC".
const std::array<QString, 12> &ColonneMesi();

// The years of the kind's table, oldest first, with their months.
QVector<AnnoIndici> LeggiIndici(Database &db, TipoIndice tipo);
// The stored years, latest first.
QVector<int> LeggiAnniIndici(Database &db, TipoIndice tipo);
std::optional<AnnoIndici> LeggiAnnoIndici(Database &db, TipoIndice tipo, int anno);

// The first year whose months can be changed.
inline constexpr int PrimoAnnoModificabile = 2001;

// Stores the twelve months of a year of the kind's table: an existing year
// after 2000 is rewritten whole; the year after the last one (or, in an empty
// table, the current year) is added. Anything else is refused.
EsitoScrittura RegistraAnnoIndici(Database &db, TipoIndice tipo, int anno, const std::array<float, 12> &mesi);

struct RigaCoefficiente
{
    QDate DataInizioMin, DataInizioMax, DataFineMin, DataFineMax;
    double Coefficiente = 0;
};
// The correction coefficients of the kind, latest end dates first.
QVector<RigaCoefficiente> LeggiCoefficienti(Database &db, TipoIndice tipo);

// --- Lire and euro ---------------------------------------------------------

// Largest amount of the lire field (twelve nines).
inline const Money MassimoLire = Money::fromInteger(999999999999LL);
// The largest euro amount, in cents, whose lire still fit the lire field.
Money MassimoEuroConvertibile();

// The converter's rules: euro to lire by EuroInLire (whole lire, half to
// even); lire as a double divided by 1936.27, rounded by formatting (half
// away from zero) to the cent.
Money EuroConvertitiInLire(Money euro);
Money LireConvertiteInEuro(Money lire);

// The clipboard sentence: strCampoAttivo "Lire" gives the lire sentence, any
// other text the euro one; with lettere the amounts also in words. The euro
// words take the integer part and the two cent digits of the formatted
// "#,##0.00" text.
QString FraseConversione(const QString &strCampoAttivo, bool lettere, Money lire, Money euro);
