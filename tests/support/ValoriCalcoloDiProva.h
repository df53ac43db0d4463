#pragma once
// Test helper: snapshots of the calculation window built by hand (the fields
// by design name, as the window shows them), a case header and ledger
// movements, for the analytic report and the explanatory texts (the rows of a
// laid-out document are read with RigheTabelle of ValoriDiProva.h).

#include "calc/MovimentoContabile.h"
#include "calc/ValoriCalcoloVizar.h"
#include "core/Funzioni.h"
#include "platform/Impaginatore.h"

#include <QStringList>
#include <vector>

namespace CasiDiProva {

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
// The death case on a table of the 100% criterion ("Tribunale Ancona 2004"):
// the deceased's biological damage at 100% of 600.000,00, a half of it, a
// third to the survivor, an increase of 20%, no category; the other items
// as in Morte().
ValoriCalcoloVizar MorteCentoPerCento();

IntestazionePratica Pratica(bool bMorte);

// n movements as the ledger leaves them after the starting one: new
// capital, then payments and bookkeeping dates in turn.
std::vector<MovimentoContabile> Movimenti(int n);

} // namespace CasiDiProva

// The text paragraphs (not table cells) of a laid-out document, in order.
QStringList ParagrafiStampati(const Impaginatore &vp);
