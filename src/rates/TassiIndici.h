#pragma once
// The legal interest rate at a date, the ISTAT index of a month, the
// correction coefficient between index bases and the revaluation
// coefficient between two dates, from the tables TassoLegale,
// IndiciCostoVita (FOI), IndiciCollettivitàNazionale (NIC) and
// CoefficientiDiCorrezione.
//
// The tables are read once per archive state and kept in memory: after the
// first call every lookup is answered without a query. Whatever writes these
// tables (the maintenance windows, the start-up extension, a restore) calls
// InvalidaTassiIndici() afterwards; VerificaTassiIndici() picks up the
// changes other users committed meanwhile and is meant to run once at the
// start of a computation, not per lookup.
//
// No lookup answers 0 or -1 in place of a value that does not exist: each
// says so in its result, with a message that names what is missing.

#include "core/EsitoRicerca.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class Database;

// The index kinds, numbered as the field Indice of CoefficientiDiCorrezione.
enum class TipoIndice : int { FOI = 0, NIC = 1 };

// "IndiciCostoVita" or "IndiciCollettivitàNazionale".
QString NomeTabellaIndici(TipoIndice tipo);

struct DatiIndiceISTAT
{
    double dblIndice = 0;         // the value found, rounded to two decimals
    int intAnno = 0;              // its year
    QString strMese;              // its month column, "GEN" to "DIC"
    bool bIndiceCorretto = false; // up to date for the date asked
};

// The day of start-up one year later, without time: the end of validity
// of the open-ended correction coefficients. It is Funzioni().dDataLimite,
// set once at start-up; until then the first reading fixes it from today.
QDate dDataLimite();
void ImpostaDataLimite(const QDate &giornoAvvio);

// Rate in force on the date: that of the last row dated on or before it;
// before the first row, the first row's rate. An empty table has none.
EsitoRicerca<float> RecuperaTassoLegale(Database &db, const QDate &data);

// The latest monthly value above zero at or before the month of the date,
// back to January 1957; a date after the last stored year starts from its
// December. Up to date while the date is earlier than the last day of the
// month found plus 60 days. Missing: before 1957, nothing above zero, a year
// row the walk needs, a Null month on the way, an empty table.
EsitoRicerca<DatiIndiceISTAT> RecuperaIndiceISTAT(Database &db, const QDate &data, TipoIndice tipo);

// The greatest Anno of the index table; missing when the table is empty.
EsitoRicerca<int> RecuperaUltimoAnnoIndici(Database &db, TipoIndice tipo);

// The Coefficiente (five decimals) of the first row of the kind whose ranges
// hold both dates, bounds included; 1 when no row applies. Missing when the
// end date is after dDataLimite().
EsitoRicerca<double> RecuperaCoefficienteCorrezione(Database &db, const QDate &inizio, const QDate &fine,
                                                    TipoIndice tipo);

// index(end) / index(start) x correction coefficient, six decimals (half
// away from zero). Missing when either index or the coefficient is.
EsitoRicerca<double> CoefficienteRivalutazione(Database &db, const QDate &inizio, const QDate &fine, TipoIndice tipo);

// The percentage increase of a coefficient, never below 0, five decimals.
double PercentualeDaCoefficiente(double coefficiente);

// A row of the ledger work table as the rate carry needs it.
struct RigaScal
{
    std::int64_t ID = 0;
    QDate Data;
    std::optional<float> Tasso;
};

// The rows of Scal in the order of the rate carry (Data, then Tasso
// descending).
std::vector<RigaScal> LeggiRigheScal(Database &db);

// Writes into righe[indice] (and into its Scal row, by ID) the rate of the
// row before it and returns it. On the first row there is no earlier rate:
// nothing is written and the result says so (the ledger then applies its own
// first-row rate). A previous row without a rate is missing too.
EsitoRicerca<float> RiportaTassoPrecedente(Database &db, std::vector<RigaScal> &righe, std::size_t indice);

// Moves the open end of the correction coefficients (the rows whose
// DataFineMax, or DataInizioMax, equals the greatest DataFineMax) to the
// limit, in one transaction, and only forward: a limit not later than the
// greatest end date, or an empty table, changes nothing. Returns the rows
// changed; a failure of the archive throws DatabaseError and changes nothing.
int EstendiCoefficientiCorrezione(Database &db, const QDate &limite);

// The date of the installed index data (settings Aggiornamento/Indici under
// strNomeApplicazione), or "??-??-????" when there is none.
QString DataAggiornamentoIndici();

// Drops the tables kept in memory: the next lookup reads them again.
void InvalidaTassiIndici();
// Drops them when another connection has committed changes to the archive
// since they were read (one cheap pragma).
void VerificaTassiIndici(Database &db);
