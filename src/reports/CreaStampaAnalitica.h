#pragma once
// The analytic case report: the page head, the case header, the sections
// whose flag is set (biological, moral, patrimonial damage, material and
// other damages, advances, summary, revaluation and interest, notes, movement
// detail, additional information) and the footer, laid out in a document of
// the page-layout component. A pure function of the calculation window's
// values, the case header and the ledger movements: it computes no damage and
// reads no widget; every cell goes to the layout as a cell of its own.

#include "calc/MovimentoContabile.h"
#include "calc/ValoriCalcoloVizar.h"
#include "reports/ContestoStampa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class Impaginatore;

struct DatiStampaAnalitica
{
    // The window's values: the case header (pratica), the eleven flags
    // (strSezioniDaStampare: flag k prints section k), bVizarDaMorte,
    // bApplicaRivalutazione and the report inputs (end of the temporary
    // disability, table start, last index) are read from it.
    ValoriCalcoloVizar valori;
    // The movements shown, in ledger order (the elements 1 to the upper
    // bound less one).
    std::vector<MovimentoContabile> movimenti;

    // The euro sign, the page head's title, the footer's user and company.
    ContestoStampa contesto;
};

// Sections by their flag position.
enum SezioneStampaAnalitica {
    SezioneBiologico = 1,
    SezioneMorale = 2,
    SezionePatrimoniale = 3,
    SezioneDanniMateriali = 4,
    SezioneAltriDanni = 5,
    SezioneAcconti = 6,
    SezioneRiepilogo = 7,
    SezioneRivalutazione = 8,
    SezioneDettaglioMovimenti = 9,
    SezioneAppunti = 10,
    SezioneInformazioniAggiuntive = 11
};

// The order in which the sections are printed (those whose flag is set).
std::vector<int> OrdineSezioniStampaAnalitica(bool bVizarDaMorte);

// Builds the whole document into vp (a new document, then ended).
void CreaStampaAnalitica(Impaginatore &vp, const DatiStampaAnalitica &dati);

// The case number text: number/year, "-" and the progressive when above 1,
// then " (injured party contro other party)" when both are given. The
// snapshot's strEtichettaPratica carries number, year and progressive.
QString TestoNumeroPratica(const QString &strEtichettaPratica, const IntestazionePratica &pratica);
// "34 anni e 1 mese", "34 anni e 3 mesi" or "34 anni".
QString TestoEtàAnniMesi(const QString &anni, const QString &mesi);

// The 22 rows of the detail block of one movement, as cell texts (five
// cells a row): bPrimo for the first block shown, whose period starts on the
// previous movement's date; bRivalutazione and intSuQualeCapitale are the
// window's revaluation choice and interest basis (0, 1, 2).
QList<QStringList> RigheBloccoMovimento(const MovimentoContabile &m, bool bPrimo, bool bRivalutazione,
                                        int intSuQualeCapitale);
