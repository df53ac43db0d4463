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
// The result panel of a run whose advances come to `acconti` against the
// damage revalued with the interest `danno` ("#,##0.00" texts): B, C and the
// total due (A + B - C, which may be 0 or less) as the window shows them.
void ImpostaAccontiEDanno(ValoriCalcoloVizar &v, const QString &danno, const QString &acconti);
// The cases of a data table for the reports' total due: the columns "danno"
// and "acconti" (for ImpostaAccontiEDanno), "totale" (the figure printed)
// and "riga" (the line printed under it with the sign "€", empty when none):
// advances above the damage, equal to it, no damage at all, and a total above 0.
void CasiTotaleDovuto();
// In a test on that table: v with the current row's damage and advances.
ValoriCalcoloVizar ConAccontiEDannoDelCaso(ValoriCalcoloVizar v);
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
