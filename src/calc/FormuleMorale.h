#pragma once
// The amounts of the non-pecuniary ("morale") personalisation of an injury
// case as plain functions: the share of the biological damage, the rows of
// the temporary periods, the unit items (hospital days, operations, value per
// point) and the tab total. The window reads its fields, calls these and
// writes the results; the tests run them headless. Every intermediate is
// checked: an amount beyond the money range raises ErroreImportoFuoriLimite.

#include "core/Money.h"

#include <array>
#include <initializer_list>

// Options of the proportional share.
enum BaseProporzione { SuInvaliditàPermanente = 0, SuPermanenteETemporanea = 1 };
enum MisuraProporzione { UnQuarto = 0, UnTerzo = 1, UnMezzo = 2, DueTerzi = 3, AFrazione = 4, APercentuale = 5 };

struct DatiProporzione
{
    Money curIPModificata;        // the permanent damage after the personalised increase
    Money curTotaleBiologico;     // permanent + temporary
    int intBase = SuPermanenteETemporanea;   // any value but 0 takes the total
    int intMisura = UnQuarto;     // none chosen (another value): the basis itself
    Money curNumeratore;
    Money curDenominatore;
    double dblPercentuale = 0.0;
};

// The share of the basis for the chosen measure; a free fraction whose
// numerator or denominator is not above 0 gives 0 (never the whole basis).
Money VizarMoraleInPercentuale(const DatiProporzione &d);
// True when the free fraction has both terms above 0.
bool FrazioneCompleta(Money numeratore, Money denominatore);

// The five temporary periods (row 0 the absolute one): each row is
// share / 100 × (percentage / 100 × days × daily value), the days × value
// product in the money type, the rest in double precision; the total adds
// the rows as they are written.
struct RigheVizarMoraleTemporaneo
{
    std::array<Money, 5> righe{};
    Money totale;
};
RigheVizarMoraleTemporaneo VizarMoraleInvaliditàTemporanea(const std::array<Money, 5> &giorni,
                                                           const std::array<Money, 5> &percentuali,
                                                           Money valoreGiornaliero, Money quota);

// The tab total: the six items added up.
Money TotaleVizarMorale(Money forfait2, Money forfait, Money percentuale, Money degenza, Money interventi,
                        Money temporanea);
