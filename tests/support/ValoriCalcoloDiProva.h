#pragma once
// Test helper: snapshots of the calculation window built by hand (the fields
// by design name, as the window shows them), a case header and ledger
// movements, for the analytic report and the explanatory texts; and the rows
// of a laid-out document, cell by cell.

#include "calc/MovimentoContabile.h"
#include "calc/ValoriCalcoloVizar.h"
#include "core/Funzioni.h"
#include "platform/Impaginatore.h"

#include <QStringList>
#include <QVector>
#include <vector>

namespace ValoriDiProva {

// A field's text.
void testo(ValoriCalcoloVizar &v, const QString &nome, const QString &testo);
// An amount pair: element (i) the euro text "#,##0.00", (i + 1) its lire
// "#,##0" (EuroInLire).
void importo(ValoriCalcoloVizar &v, const QString &base, const QString &euro, int i = 0);
// One euro field and one lire field of two arrays ("txtParzialeITPE(2)" and
// "txtParzialeITPL(2)").
void importoSeparato(ValoriCalcoloVizar &v, const QString &campoEuro, const QString &campoLire, const QString &euro);

// A complete injury case (kind 0): every damage item filled in and
// computed, table "Tribunale di Milano 2009", two expenses, two advances
// (one in lire), revaluation and interest applied, the result panel filled.
ValoriCalcoloVizar Lesioni();
// The same figures without any damage but the biological one: nothing
// else filled in.
ValoriCalcoloVizar LesioniMinima();
// A death case (kind 1) with the death award by a min/max table, the loss
// of the deceased's income over a period, the relative's own biological
// damage, expenses and advances.
ValoriCalcoloVizar Morte();
// An injury passed to the heirs (kind 2): the injury case with kind 2.
ValoriCalcoloVizar Eredi();

IntestazionePratica Pratica(bool bMorte);

// n movements as the ledger leaves them after the starting one: new
// capital, then payments and bookkeeping dates in turn.
std::vector<MovimentoContabile> Movimenti(int n);

} // namespace ValoriDiProva

// A table row of a laid-out document: its page, its top, its cells.
struct CellaStampata
{
    QString testo;
    bool grassetto = false;
    bool barrato = false;
    Allineamento allineamento = Allineamento::Sinistra;
    double larghezza = 0;
};
struct RigaStampata
{
    int pagina = 0;
    double alto = 0;
    QVector<CellaStampata> celle;
    // The cells' texts joined by "|" (for comparing with a row as written).
    QString unita() const;
};
QVector<RigaStampata> RigheStampate(const Impaginatore &vp);
// The text paragraphs (not table cells) of the document, in order.
QStringList ParagrafiStampati(const Impaginatore &vp);
