#pragma once
// The texts of one ledger movement as the movement detail and the reports
// print them: the period, the revaluation with its ISTAT values, the interest
// with its basis, the movement itself and the warnings. Amounts are the
// ledger's euro doubles; lire are computed from them here.

#include "calc/MovimentoContabile.h"
#include "core/Money.h"

#include <QDate>
#include <QString>

namespace TestiMovimenti {

// "#,##0.00" of a euro amount.
QString Euro(double euro);
QString Euro(Money euro);
// The lire of a euro amount: the amount as Euro shows it (to the cent)
// converted by EuroInLire, "#,##0".
QString LireDiEuro(double euro);
QString LireDiEuro(Money euro);
// "#,##0" of an amount already in lire.
QString Lire(double lire);
// "dd-mm-yyyy".
QString Data(const QDate &data);
// A number in its general form: at most 15 significant digits, no
// thousands separator, no trailing zeros, decimal comma (rates, index
// values, coefficients).
QString NumeroGenerale(double valore);

// The start of the movement's period: the day after the previous movement,
// or that movement's own day when the two fall on one day. With
// bDataPrecedente the previous movement's date as it is (the first movement
// after the starting capital, in the detail and in the reports alike).
QDate InizioPeriodo(const MovimentoContabile &m, bool bDataPrecedente = false);
// "dal <start> al <date> (gg. <days>)".
QString Periodo(const MovimentoContabile &m, bool bDataPrecedente = false);

// "Rivalutazione", with "(<pct>% per il periodo sotto indicato)" when the
// revaluation applies and its percentage is above 0.
QString Rivalutazione(const MovimentoContabile &m, bool bRivalutazione);
// "ISTAT: <start month>.<year> = <value> -- <end ...> -- Coeff. = <coeff>",
// or "ISTAT: --" without revaluation.
QString Istat(const MovimentoContabile &m, bool bRivalutazione);
// The interest basis: 2 "annuo (su capitale residuo)"; 1 "(su capitale
// integralmente rivalutato)" (intMetodo 0) or "(su capitale rivalutato
// frazionato)"; any other "(su capitale via via rivalutato)".
QString BaseInteressi(int intSuQualeCapitale, int intMetodo = 0);
// "-- Interessi al <rate>% <basis>".
QString Interessi(const MovimentoContabile &m, const QString &base);
// "N.B.: <note>", empty without a note.
QString Nota(const MovimentoContabile &m);
// "Totale (residuo + rivalutazione + interessi)" or "Totale (residuo + interessi)".
QString EtichettaTotale(bool bRivalutazione);
// The euro figures of a movement as they are printed, each to the cent: the
// debt before it and its three parts, the period's revaluation and interest,
// the period's total (under both labels: without revaluation the ledger's is
// zero), the debt after it and its three parts. Each printed total is the sum
// of the printed parts it names: the debt before and after of their parts,
// the period's total of the debt before, the revaluation and the interest.
// The parts are the ledger's own figures rounded, so the parts after one
// movement are the parts before the next and so are their sums; the ledger's
// four-decimal state is not touched.
struct CifreMovimento
{
    Money sommaDovuta, capitale, accessori, interessi;
    Money rivalutazione, interessiPeriodo, totale;
    Money residuo, capitaleResiduo, accessoriResidui, interessiResidui;
};
CifreMovimento Cifre(const MovimentoContabile &m);
// The movement: "-- Nuovo capitale maturato il <date>", "-- Movimento
// contabile (senza importo) del <date>", "-- Pagamento eseguito il <date>"
// with " (imputato al capitale)" or " (imputato ex art. 1194 c.c.)".
QString Movimento(const MovimentoContabile &m);
// "Causale movimento: <description>".
QString Causale(const MovimentoContabile &m);
// The stale-index line, empty when the end index was up to date.
QString IndiceNonAggiornato(const MovimentoContabile &m);
// The capital-zero warning, empty unless the capital reached zero.
QString CapitaleAzzerato(const MovimentoContabile &m);

// The movement's own amount in both currencies, and which of the two is
// the currency it was entered in ("Valuta originaria"); no mark when the
// amount shown in that currency is zero.
struct ImportoMovimento
{
    QString euro;
    QString lire;
    bool bInLire = false;
    bool bSegnaValuta = false;
};
ImportoMovimento Importo(const MovimentoContabile &m);

} // namespace TestiMovimenti
