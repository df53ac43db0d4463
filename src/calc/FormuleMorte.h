#pragma once
// The amounts of the death damages and of the loss of income as plain
// functions: the award by the court's tables and its final measure, the award
// by points with the Rome increase and decrease, the deceased's theoretical
// damage and the relative's share, the relative's loss of income (present
// value, lifetime, lump sum), the income basis from the social pension, the
// temporary and permanent loss of earnings. The window reads its fields,
// calls these and writes the results; the tests run them headless. Amounts
// beyond the money range raise ErroreImportoFuoriLimite.

#include "core/EsitoRicerca.h"
#include "core/Money.h"
#include "tables/DatiTabelle.h"

#include <QDate>
#include <QString>

#include <vector>

class Database;

// ------------------------------------------------------ award by tables

// (minimum + maximum) / 2.
Money ImportoMedioMorte(Money minimo, Money massimo);
// The final measure from a base B and a signed percentage p:
// B + (B × p in the money type) / 100.
Money MisuraFinaleMorte(Money base, Money percentuale);

// ------------------------------------------------------ award by points

// The points of a list entry: its item data (points × 10) / 10.
double PuntiDaDatoVoce(int datoVoce);
// Points as the window shows them ("20", "0,5").
QString TestoPuntiMorte(double punti);

// Options of the Rome increase and decrease.
enum MisuraRoma { NessunaMisura = 0, TerzoRoma = 1, MetàRoma = 2, FrazioneRoma = 3, PercentualeRoma = 4 };
// The increase (or the decrease, on the measure already increased) of a
// base M: 0, M / 3, M / 2, M × n / d (0 unless both terms are above 0),
// M × q / 100; each rounded to four decimals half to even.
Money PersonalizzazioneRoma(Money base, int opzione, Money numeratore, Money denominatore, Money percentuale);

// ------------------------------------------- fractions of a base amount

// The share of an amount by a fraction option, as the text the window
// writes ("#,##0.00" of the quotient): 0 a quarter, 1 a third, 2 a half,
// then with bConDueTerzi 3 two thirds and 4 the free fraction, without it 3
// the free fraction; the free fraction is "0" unless both terms are at least
// 1; any other option (none chosen) gives the empty text.
QString QuotaFrazioneTesto(int opzione, Money importo, int numeratore, int denominatore, bool bConDueTerzi);
// The age column of the deceased: the year being lived (years + 1), at most 100.
int ColonnaDefunto(int anni);

// --------------------------------------------------- relative's income

// Present value of a yearly share over years and months at an annual rate,
// as the window writes it: "0" when the rate is 0 or the period is 0 years
// and 0 months, else "#,##0.00". The months count as a fraction of a year
// with two decimals (5 months are 0,42 years). A period text that is not a
// number raises ErroreTipoNonCorrispondente.
QString ValoreAttualeReddito(const QString &anni, const QString &mesi, const QString &tasso, Money quotaAnnua);
// The lifetime value: share × survival coefficient.
Money PerditaRedditoCongiunto(Money quotaAnnua, double coefficiente);

// ------------------------------------------------ income basis, earnings

struct PensioneInVigore
{
    Money curImporto;   // three times the yearly pension, in the row's currency
    bool bEuro = true;
};
// The row of the social pension in force at the date: the first row (in key
// order) whose period holds the date; before every period the first row,
// after every period the last one. A date that falls between two periods
// has no pension in force: it is answered as missing, with its message, as
// is an empty table.
EsitoRicerca<PensioneInVigore> TriploPensioneSociale(const std::vector<RigaPensioneSociale> &righe, const QDate &data,
                                                     bool bMaggiorata);
EsitoRicerca<PensioneInVigore> TriploPensioneSociale(Database &db, const QDate &data, bool bMaggiorata);

// One temporary period: income / 365 × days × percentage / 100 × share / 100,
// in double precision in that order.
Money PerditaRedditoTemporanea(Money reddito, Money giorni, Money percentuale, Money quota);
// The permanent loss of earning capacity: gross = share × (income × points
// / 100 × coefficient) / 100, less gross × gap / 100.
Money PerditaRedditoPermanente(Money reddito, Money punti, Money quota, Money scarto, double coefficiente);
