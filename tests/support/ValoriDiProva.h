#pragma once
// The calculation window's values written by hand, as the window shows them
// after a run, for the tests of the case reports: an injury case with every
// block, a minimal injury case, a case of kind 2 and a death case.
// Counterparty "Alfa", injured party "Beta", accident 15-06-2010, liability
// 70, liquidation 31-12-2020, total due 12.345,67.

#include "calc/ValoriCalcoloVizar.h"
#include "reports/ContestoStampa.h"

ValoriCalcoloVizar ValoriLesioniCompleti();
ValoriCalcoloVizar ValoriLesioniMinimi();
ValoriCalcoloVizar ValoriTipo2();
ValoriCalcoloVizar ValoriMorte(bool bAestimatio);
// The title "Nerilo Roved ediv ivarovu v6.1.0", the user "Avv. Rossi" of
// "Studio Rossi", the sign "€".
ContestoStampa ContestoDiProva();

// Reads a laid-out document back: the table rows in order, each row's cells
// with their text and formats, for golden tests on the display list.
class Impaginatore;
struct CellaLetta
{
    QString testo;
    bool grassetto = false;
    bool corsivo = false;
    bool barrato = false;
    double punti = 0;
    int allineamento = 0;   // 0 left, 1 centre, 2 right
    int larghezzaMm = 0;
};
struct RigaLetta
{
    int pagina = 0;
    QList<CellaLetta> celle;
    double alto = 0;   // twips from the top of the page
    // The cells' texts joined by "|".
    QString testo() const;
};
QList<RigaLetta> RigheTabelle(const Impaginatore &vp);
// The row whose text starts with inizio; an empty row when there is none.
RigaLetta RigaCheInizia(const QList<RigaLetta> &righe, const QString &inizio);
