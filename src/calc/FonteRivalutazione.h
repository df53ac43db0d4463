#pragma once
// What the ledger needs of the rate and index data: the ISTAT value of a
// month, the correction coefficient between two dates, the legal rate in force
// at a date and the list of legal rates. Each answer either carries a value or
// says what is missing; a missing value never comes back as 0 or -1, so the
// ledger can stop and name it instead of computing with it.

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// One ISTAT value as the index lookup returns it.
struct DatiIndiceISTAT
{
    double dblIndice = 0.0;   // rounded to two decimals
    int intAnno = 0;
    QString strMese;          // "GEN" .. "DIC"
    bool bIndiceCorretto = false;
};

// One row of the legal interest rates, in ascending date.
struct RigaTassoLegale
{
    QDate dData;
    float sngTasso = 0.0f;
    QString strCausale;
    bool bTassoAuto = true;
};

// A value, or the text that says what is missing and when.
template<class T>
class EsitoFonte
{
public:
    static EsitoFonte Valore(T v) { EsitoFonte e; e.m_valore = std::move(v); return e; }
    static EsitoFonte Mancante(QString messaggio) { EsitoFonte e; e.m_messaggio = std::move(messaggio); return e; }

    bool ok() const { return m_valore.has_value(); }
    const T &valore() const { return *m_valore; }
    const QString &messaggio() const { return m_messaggio; }

private:
    std::optional<T> m_valore;
    QString m_messaggio;
};

class FonteRivalutazione
{
public:
    virtual ~FonteRivalutazione() = default;

    // ISTAT value for the month of the date, kind 0 FOI or 1 NIC: the latest
    // monthly value above zero at or before that month. No value above zero
    // (a date before the tables, a gap back to their start) is "missing".
    virtual EsitoFonte<DatiIndiceISTAT> IndiceISTAT(const QDate &data, int intIndice) = 0;

    // Correction coefficient between index bases (five decimals); 1 when no
    // row applies. A date past the limit of the coefficients is "missing".
    virtual EsitoFonte<double> CoefficienteCorrezione(const QDate &inizio, const QDate &fine,
                                                      int intIndice) = 0;

    // Legal rate in force at the date (the last rate dated on or before it;
    // the first rate before every row). An empty rate table is "missing".
    virtual EsitoFonte<float> TassoLegale(const QDate &data) = 0;

    // Every legal-rate row in ascending date.
    virtual EsitoFonte<std::vector<RigaTassoLegale>> TassiLegali() = 0;
};

// Index kinds and their names in messages.
QString NomeIndiceISTAT(int intIndice);
