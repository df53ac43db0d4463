#pragma once
// The figures of the result panel of "Rivalutazione ed Interessi": the damage
// at the accident date (A), interest (B1), revaluation (B2), their sum (B),
// A + B, the advances (C) and the total owed (A + B + C, C being negative),
// each in euro and in lire, and the captions that carry figures. A pure
// function of the run's totals and the summary's amounts.

#include "core/Money.h"
#include "calc/RegistroMovimenti.h"

#include <QString>

#include <array>

struct DatiRisultatoLiquidazione
{
    bool bNonCalcolareAestimatio = false;
    // Summary totals: damages at the accident date (euro, lire) and at the
    // table dates (euro, lire).
    Money curTotaleLiquidazioneAestimatioE;
    Money curTotaleLiquidazioneAestimatioL;
    Money curTotaleLiquidazioneDanniE;
    Money curTotaleLiquidazioneDanniL;
    QString strDataLiquidazione;  // "dd-mm-yyyy" as the field shows it
};

struct FigureRisultatoLiquidazione
{
    // Index 0 A, 1 A + B, 2 B1, 3 B2, 4 B, 5 C, 6 total: the texts of the
    // euro boxes txtImportoE(i) and of the lire boxes txtImporto(i).
    QString txtImportoE[7];
    QString txtImporto[7];
    // The euro amounts the boxes show, as read back from them.
    Money curImportoE[7];

    QString lblRivalutazione7;   // "C) Anticipi versati (da dedurre) (n. 1 movimento):"
    QString lblRivalutazione10;  // "Capitale = ... -- Rivalutazione = ... -- Interessi = ..."
    QString lblRivalutazione11;  // "maturati al " + liquidation date
    QString lblRivalutazione13;  // "(+p)" of the interest on A, or empty
    QString lblRivalutazione14;  // "(+p)" of the revaluation on A, or empty
};

FigureRisultatoLiquidazione MostraRisultatoLiquidazione(const EsitoRegistro &esito,
                                                        const DatiRisultatoLiquidazione &dati);

// The split of a total into three parts (capital, revaluation, interest of
// the ledger's end state), each to the cent, adding up to the total to the
// cent: each part rounded, the cents still missing or in excess (a few at
// most, from the rounding of the lines the total adds) taken by the parts
// rounded farthest the other way. Parts further from the total than that are
// only rounded.
std::array<Money, 3> RipartizioneAlCentesimo(const std::array<Money, 3> &parti, Money totale);

// Why no payment can be ordered on the total due at the liquidation date (A +
// B - C): the damage revalued with the interest (A + B), the advances (C, of
// either sign) and the total; empty when the total is above 0. The judgment
// and the heirs' sheet are refused with it.
QString MotivoNessunImportoDovuto(Money danno, Money acconti, Money totale);
