#pragma once
// The formulas of the biological damage as plain functions: the point value
// and the permanent amounts from the court's point table, their split, the
// range of point values, the personalised increase and its 20% check on the
// micro-permanent tables, the age-reduction coefficient, the half-point spin,
// the temporary amounts and the captions the window writes from them. The
// window reads its fields, calls these and writes the results; the reports and
// the tests call the same code.
//
// Products of amounts are taken in the money type (four decimals, half to
// even); the divisions by 100 and by the points in double precision, brought
// back to the money type. An amount beyond the money range raises
// ErroreImportoFuoriLimite instead of wrapping (calc/ImportiControllati.h).

#include "core/Money.h"

#include <QString>

#include <array>
#include <optional>

// The point value at the age: the table amount (fixed to four decimals)
// divided by the points.
Money ValorePuntoDaTabella(double importoTabella, Money punti);
// The permanent amount from the table: share × amount / 100.
Money ImportoIPTabella(double importoTabella, Money quota);
// The same for the "_bis" companion (the biological part of the split).
inline Money ImportoIPVizar(double importoBis, Money quota) { return ImportoIPTabella(importoBis, quota); }
// A range value of a point: the "_min" or "_max" amount / the points.
Money ValorePuntoRange(double importoTabella, Money punti);
// The largest permanent amount on a micro-permanent table: share × table
// amount / 100 × 1,2 (always the table amount, whatever the user's value).
Money TettoVentiPerCento(double importoTabella, Money quota);

// The personalised permanent amount: IP + (IP × p, in the money type) / 100.
Money ImportoIPModificata(Money ip, Money percentuale);
// The increase beyond the cap: IPModificata above IP × 1,2, both at two
// decimals half to even.
bool SuperaVentiPerCento(Money ipModificata, Money ip);
// A user point value above the table point value × 1,2, both at two decimals.
bool ValoreUtenteOltreVentiPerCento(Money valoreUtente, Money valorePuntoTabella);

// "ATTENZIONE: è stato superato il 20% dell'importo del danno biologico
// liquidabile (max € 4.800,00 (L. 9.294.096))".
QString DidascaliaSuperato20(Money tetto, const QString &strSimboloEuro);
// The warning of the cap: the largest point value and the largest amount.
QString MessaggioSuperato20(double valorePuntoMassimo, Money tetto, const QString &strSimboloEuro);

// The age-reduction coefficient: I / E formatted "0,000"; "0,000" when
// either is 0 or less.
QString CoefficienteRiduzione(Money valorePuntoE, Money valorePuntoInterpolato);

// The half-point spin of the points: up from 12,3 gives 12,5, from 12,5
// 13,0; down from 12,0 11,5, from 12,7 12,5; never below 0 or above the
// limit (9 on a micro-permanent table, else 100). Empty optional when the
// tenths are not a whole digit: nothing is written.
std::optional<Money> PuntiSpin(Money punti, bool bSu, int limite);
// "12,5%": the points beside the moral damage's per-point field.
QString TestoPuntiMorale(Money punti);

// Temporary disability. The absolute period: share / 100 × (percentage / 100
// × (days × daily value, in the money type)).
Money ImportoITA(Money giorni, Money valoreGiornaliero, Money percentuale, Money quota);
// A partial row: share × ((days × daily value × percentage, in the money
// type) / 100) / 100.
Money ImportoITP(Money giorni, Money valoreGiornaliero, Money percentuale, Money quota);
// The daily-value captions of a court table: the range when its minimum is
// above 0.
struct DidascalieValoreGiornaliero
{
    QString lblDBio4;
    QString lblDBio27;
};
DidascalieValoreGiornaliero DidascalieGiornaliero(Money minimo, Money massimo);

// The range labels "€. 1.234,56" and "(L. 2.390.456)".
QString TestoEuroRange(Money valore, const QString &strSimboloEuro);
QString TestoLireRange(Money lire);
