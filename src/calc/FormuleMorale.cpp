/*
 * Works out the non-pecuniary amounts from values passed in, keeping no state between calls. Money
 * products and sums go through the checked helpers, while divisions and percentages are done in
 * double and brought back by DaDoubleControllato. The tab total takes results already computed, so
 * the shares and temporary rows must be worked out first.
 */
#include "calc/FormuleMorale.h"

#include "calc/ImportiControllati.h"

bool FrazioneCompleta(Money numeratore, Money denominatore)
{
    return numeratore > Money() && denominatore > Money();
}

Money VizarMoraleInPercentuale(const DatiProporzione &d)
{
    const Money base = d.intBase == SuInvaliditàPermanente ? d.curIPModificata : d.curTotaleBiologico;
    switch (d.intMisura) {
    case UnQuarto:
        return DaDoubleControllato(base.toDouble() / 4.0);
    case UnTerzo:
        return DaDoubleControllato(base.toDouble() / 3.0);
    case UnMezzo:
        return DaDoubleControllato(base.toDouble() / 2.0);
    case DueTerzi:
        // The basis is doubled in the money type before the single division: 900 gives 1800 / 3 =
        // 600.
        return DaDoubleControllato(SommaControllata({base, base}).toDouble() / 3.0);
    case AFrazione:
        // An incomplete fraction is no share at all, as choosing the measure shows.
        if (!FrazioneCompleta(d.curNumeratore, d.curDenominatore))
            return Money();
        // The guard above keeps the divisor from being zero; multiplying first turns 2/3 of 900
        // into 1800 / 3.
        return DaDoubleControllato(ProdottoControllato(base, d.curNumeratore).toDouble() / d.curDenominatore.toDouble());
    case APercentuale:
        return DaDoubleControllato(base.toDouble() * d.dblPercentuale / 100.0);
    default:
        return base;
    }
}

RigheVizarMoraleTemporaneo VizarMoraleInvaliditàTemporanea(const std::array<Money, 5> &giorni,
                                                           const std::array<Money, 5> &percentuali,
                                                           Money valoreGiornaliero, Money quota)
{
    RigheVizarMoraleTemporaneo r;
    for (std::size_t i = 0; i < giorni.size(); ++i) {
        const Money base = ProdottoControllato(giorni[i], valoreGiornaliero);
        // With 10 days at 50, 75 percent and a quota of 80: 500, then 375, then 300.
        r.righe[i] = DaDoubleControllato(quota.toDouble() / 100.0 * (percentuali[i].toDouble() / 100.0 * base.toDouble()));
        r.totale = SommaControllata({r.totale, r.righe[i]});
    }
    return r;
}

Money TotaleVizarMorale(Money forfait2, Money forfait, Money percentuale, Money degenza, Money interventi,
                        Money temporanea)
{
    return SommaControllata({forfait2, forfait, percentuale, degenza, interventi, temporanea});
}
