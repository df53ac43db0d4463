#pragma once
// The printouts of the legal rates and of an ISTAT index, laid out in the
// print-preview window from the grids of the viewer that opened them (read
// by name: "grdTassi", and "grdCoeff" for the index), and their Word
// documents written by the viewers themselves.

#include "ui/AnteprimaStampa.h"

#include <QString>
#include <functional>

class QTableWidget;
class QWidget;

// The legal rates: a table of date, rate, an empty gap and description.
void CreaProspettoTassi(Impaginatore &vp, const QTableWidget *grdTassi);
// The index table, then from a new page the correction coefficients as boxes.
void CreaProspettoIndiciISTAT(Impaginatore &vp, const QString &strIndiceDaStampare, const QTableWidget *grdTassi,
                              const QTableWidget *grdCoeff);

OpzioniAnteprima OpzioniStampaTassi();
OpzioniAnteprima OpzioniStampaIndiciISTAT(const QString &strIndiceDaStampare);

// The preview windows, shown modally over the calling viewer (frmChiamante).
void StampaTassi(QWidget *frmChiamante);
void StampaIndiciISTAT(QWidget *frmChiamante, const QString &strIndiceDaStampare);

// How a preview is shown: modally by default; tests look at it instead.
using EsecuzioneAnteprima = std::function<void(AnteprimaStampa &anteprima)>;
void ImpostaEsecuzioneAnteprimaTassi(EsecuzioneAnteprima esegui);   // empty: the default

// The Word documents: the rate table in "Tassi.dot", the index and its
// coefficients in "Indici ISTAT.dot" (templates folder, else the shipped copy).
void StampaTassiWord(const QTableWidget *grdTassi);
void StampaIndiciWord(const QString &strNomeIndice, const QTableWidget *grdTassi, const QTableWidget *grdCoeff);

