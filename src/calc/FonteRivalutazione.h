#pragma once
// What the ledger needs of the rate and index data: the ISTAT value of a
// month, the correction coefficient between two dates, the legal rate in force
// at a date and the list of legal rates. Each answer either carries a value or
// says what is missing; a missing value never comes back as 0 or -1, so the
// ledger can stop and name it instead of computing with it.

#include "rates/TassiIndici.h"
#include "core/EsitoRicerca.h"

#include <QDate>
#include <QString>
#include <vector>

// One row of the legal interest rates, in ascending date.
struct RigaTassoLegale
{
    QDate dData;
    float sngTasso = 0.0f;
    QString strCausale;
    bool bTassoAuto = true;
};

class FonteRivalutazione
{
public:
    virtual ~FonteRivalutazione() = default;

    // ISTAT value for the month of the date, kind 0 FOI or 1 NIC: the latest
    // monthly value above zero at or before that month. No value above zero
    // (a date before the tables, a gap back to their start) is "missing".
    virtual EsitoRicerca<DatiIndiceISTAT> IndiceISTAT(const QDate &data, int intIndice) = 0;

    // Correction coefficient between index bases (five decimals); 1 when no
    // row applies. A date past the limit of the coefficients is "missing".
    virtual EsitoRicerca<double> CoefficienteCorrezione(const QDate &inizio, const QDate &fine,
                                                      int intIndice) = 0;

    // Legal rate in force at the date (the last rate dated on or before it;
    // the first rate before every row). An empty rate table is "missing".
    virtual EsitoRicerca<float> TassoLegale(const QDate &data) = 0;

    // Every legal-rate row in ascending date.
    virtual EsitoRicerca<std::vector<RigaTassoLegale>> TassiLegali() = 0;
};

// "FOI" or "NIC", for messages.
QString NomeIndiceISTAT(int intIndice);
