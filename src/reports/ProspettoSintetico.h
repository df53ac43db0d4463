#pragma once
// The synthetic report of a case, laid out for the print preview: the title,
// the case table, the injured-party table, the damage blocks lettered in
// print order (injury: A biological, B non-pecuniary, C pecuniary; death:
// A the death of the relative, B pecuniary, C the relative's biological
// damage; then D material and E other damages), the liquidation table
// ending with the total due, and the footer. It reads the calculation
// window's values as they stand after the run and computes nothing but two
// sums of fields.

#include "reports/ContestoStampa.h"

#include <optional>

class Impaginatore;

// The direction of a table amount moved from the court table's start date
// to another date: "rivalutato" on or after it, "devalutato" before.
QString ParolaDirezione(const QDate &data, const QDate &dDecorrenzaTabella);
// The age column of the point table: the age (intColonnaScelta 0) or the age
// + 1, never above 100.
int ColonnaEtàTabella(Money età, int intColonnaScelta);
// The interest words of the liquidation: "legali sul capitale via via
// rivalutato annualmente", "al tasso libero del 2,50% sul capitale puro";
// empty without interest.
QString DescrizioneInteressi(const ValoriCalcoloVizar &v);

// The base figure of the death award: the value of the first visible frame
// of the death page that the window marks as used (the arrow beside it), the
// user's value when the arrow is hidden; none when no such frame is shown
// (the points method). corniceCalcolata is the frame of the share of the
// deceased's biological damage.
std::optional<Money> BaseMorte(const ValoriCalcoloVizar &v, int corniceCalcolata);

// Builds the whole document (started and ended here). The report inputs of
// the values (bVizarDaMorte, bApplicaAestimatio, the two dates) must be set;
// a missing table date is the caller's to report.
void CreaProspettoSintetico(Impaginatore &vp, const ValoriCalcoloVizar &v, const ContestoStampa &c);
