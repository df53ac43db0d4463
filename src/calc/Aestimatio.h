#pragma once
// The so-called aestimatio: a court table states its amounts in money of its
// table date; before they enter the summary they are moved with the FOI index
// to the date at which each damage is valued (the accident date, or the end of
// the temporary disability). Also the dates it needs and the captions that
// name the move.

#include "core/EsitoRicerca.h"
#include "core/Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

class Database;
class FonteRivalutazione;

// The table date of a shown court table: DataDecorrenza of the detail row of
// its table in use. Missing without a row or without a date.
EsitoRicerca<QDate> DecorrenzaTabella(Database &db, const QString &strTabella);

// Days of temporary disability: the four partial rows, then the absolute
// days, summed as amounts and brought to a whole number half to even. Wider
// than the 16 bits of the original: five fields of 36,500 days fit.
std::int32_t GiorniInvaliditàTemporanea(Money giorniITA, const std::array<Money, 4> &giorniITP);
// The accident date plus those days.
QDate DataFineInvaliditàTemporanea(const QDate &dataSinistro, std::int32_t giorni);

struct EsitoAestimatio
{
    Money curImporto;         // the moved amount
    double dblPercentuale = 0; // the rise (revaluation) or the fall (devaluation)
};

// Moves an amount from the table date to the target date. An amount of 0 or
// less gives 0 and 0 % without reading anything. A target on or after the
// table date revalues (never lowering the amount), an earlier one devalues by
// the coefficient from the target to the table date. bSenzaCoefficiente
// takes the coefficient as 1. A missing index or coefficient is answered as
// missing, never as 0 %.
EsitoRicerca<EsitoAestimatio> Aestimatio(FonteRivalutazione &fonte, Money curImporto, const QDate &dataTabella,
                                         const QDate &dataTarget, bool bSenzaCoefficiente);

// index(end) / index(start) x correction coefficient, six decimals, FOI or
// NIC by intIndice.
EsitoRicerca<double> CoefficienteRivalutazione(FonteRivalutazione &fonte, const QDate &inizio, const QDate &fine,
                                               int intIndice);

// Captions of the moved amounts. The sign and the percentage ("##0.00%")
// follow ") " whenever the move changed the amount, by one rule for every
// caption: the sign the amount's change has, and nothing for an amount the
// move left as it was (never "-0,00%").
QString DidascaliaFineTemporanea(const QDate &fine, const QDate &dataTabella, double percentuale);
// bPlurale: "Importi rivalutati alla data del sinistro (" (the injury
// summary's column) against "Importo rivalutato alla data del sinistro (".
QString DidascaliaDataSinistro(const QString &strDataSinistro, const QDate &dataTabella, double percentuale,
                               bool bPlurale);
// A caption with the first date it names ("dd-mm-yyyy", or "??-??-????" for
// a missing one) replaced by the date given; a caption naming none (an empty
// one) comes back as it is.
QString DidascaliaConData(const QString &didascalia, const QString &data);
// "+3,45%" or "-3,45%", the sign the amount's change has, or empty for a
// percentage that shows as 0,00.
QString SuffissoPercentuale(double percentuale, bool bRivalutato);
