#pragma once
// The revaluation-and-interest ledger of a case ("Calcola"): it rebuilds the
// program-made rows of the work table Scal on the given connection, gives
// every row the rate in force, walks the rows between the accident and the
// liquidation date and computes one movement each, with ISTAT revaluation and
// legal (or free) interest. It takes plain values and a source of rates and
// indices, shows nothing and returns the movements, the run totals and the
// message to show, so the calculation window, the reports and the tests run
// the same code.

#include "core/Money.h"
#include "calc/FonteRivalutazione.h"
#include "calc/MovimentoContabile.h"
#include "calc/TabellaScal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// An expense (intTipoMovimento 0, positive amounts already scaled by the
// liability share) or an advance (1, negative amounts), as the grids write it.
struct MovimentoUtente
{
    qint32 lngID = 0;             // key in Scal; 0 = a new row
    int intTipoMovimento = 0;
    QDate dData;
    Money curAnticipoE;
    Money curAnticipoL;
    QString strCausale;
    bool bEuro = true;
    bool bImputazioneACapitale = true;
    std::optional<qint32> lngIDMovimento;
};

// Inputs of a run, as the calculation window holds them.
struct DatiRegistro
{
    QDate dDataSinistro;          // invalid: no date entered
    QDate dDataLiquidazione;      // invalid: no date entered
    // Total A: damages at the accident date.
    Money curTotaleDanniSinistroE;
    Money curTotaleDanniSinistroL;
    // Biological damage at the end of temporary disability.
    QDate dDataFineInvaliditàTemporanea;
    Money curBiologicoFineTemporaneaE;
    Money curBiologicoFineTemporaneaL;

    bool bApplicaRivalutazione = true;
    int intIndiceISTAT = 0;           // 0 FOI, 1 NIC
    bool bApplicaInteressi = true;
    int intSuQualeCapitale = 0;       // 0 via via rivalutato, 1 integralmente rivalutato, 2 puro
    int intFrequenzaRivalutazione = 0; // 0 annualmente, 1 mensilmente, 2 dopo 365 giorni
    bool bTassoLegale = true;
    Money curTassoLibero;             // yearly per cent, with the free rate

    // When given, the user rows of Scal are replaced by these before the run;
    // otherwise the run uses the user rows already in Scal (the grids').
    std::optional<std::vector<MovimentoUtente>> movimentiUtente;
};

enum class CampoRegistro { Nessuno, DataSinistro, DataLiquidazione };

struct EsitoRegistro
{
    bool bEseguito = false;
    // Text for the warning box when the run did not complete; the field to
    // give the focus to when a date is missing.
    QString strMessaggio;
    CampoRegistro campoDaCorreggere = CampoRegistro::Nessuno;

    ElencoMovimenti arrMovimenti;
    // Keys of the user rows written from DatiRegistro::movimentiUtente.
    std::vector<qint32> chiaviMovimentiUtente;

    // Options captured by the run (handed to the movement detail).
    bool bRivalutazioneCalcolo = false;
    int intIndiceCalcolo = 0;
    bool bInteressiCalcolo = false;
    int intSuQualeCapitaleCalcolo = 0;
    bool bTassoLegaleCalcolo = true;
    int intMetodoCalcolo = 0;

    // Run totals and the state after the last movement, for the result panel.
    double dblTotaleRivalutazione = 0.0;
    double dblTotaleInteressi = 0.0;
    double dblTotaleAccontiE = 0.0;
    double dblTotaleAccontiL = 0.0;
    int intAccontiE = 0;
    int intAccontiL = 0;
    double dblCapitaleFine = 0.0;
    double dblAccessoriFine = 0.0;
    double dblInteressiFine = 0.0;
    // User advances between the two dates (the count of row C).
    int intNumeroAnticipi = 0;

    // Stale-index notice: shown when bMostraAvvisoIndici.
    bool bUltimoIndiceCorretto = true;
    QString strUltimoIndiceMese;
    QString strUltimoIndiceAnno;
    QString strUltimoIndiceValore;
    bool bMostraAvvisoIndici = false;
    QString strAvvisoIndici;
};

class RegistroMovimenti
{
public:
    // The whole run on the connection's Scal. On a missing date, a missing
    // rate, index or coefficient, or a database error it returns bEseguito
    // false with the message, and Scal is as it was before the run.
    static EsitoRegistro CalcolaRivalutazioneEInteressi(Database &db, FonteRivalutazione &fonte,
                                                        const DatiRegistro &dati);

    // The legal-rate rows of Scal, one per rate (dated the day before it),
    // and the carry of the rate onto the rows without one; used by the load
    // of a case too. Returns the missing-data message, empty when done.
    static QString CaricaTassiLegaliInScal(Database &db, FonteRivalutazione &fonte);

    static const QString strCausaleTotaleDanni;
    static const QString strCausaleLiquidazione;
    static const QString strCausaleBiologico;
};
