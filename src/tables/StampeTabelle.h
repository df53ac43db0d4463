#pragma once
// The printouts of the reference tables: what each preview lays out. The
// builders take the cell texts the viewer shows (or read the archive where
// the printout does so itself) and need no widget, so they run headless;
// the Opzioni functions give the preview window's caption, save prefix and
// page texts.

#include "tables/DatiTabelle.h"
#include "ui/AnteprimaStampa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Database;

// The user's name and company for the footers (decoded from the settings).
TestiPaginaTabelle TestiPaginaConUtente(double fineNumeroMm);

// Social pension: one row per grid row, the cells of columns 1 to 8.
void CreaProspettoPensione(Impaginatore &vp, const QList<QStringList> &righe);
OpzioniAnteprima OpzioniStampaPensione();

// Survival table: title = the viewer's caption; rows of (age text, coefficient
// text with four decimals as shown).
void CreaProspettoSopravvivenza(Impaginatore &vp, const QString &titolo, const QList<QStringList> &righe);
OpzioniAnteprima OpzioniStampaSopravvivenza(const QString &titolo);

// Point table: ten band grids, each row the eleven cell texts as shown.
using GriglieFasce = std::array<QList<QStringList>, 10>;
void CreaProspettoTabellaPunti(Impaginatore &vp, const QString &titolo, bool bValoriInEuro, const GriglieFasce &griglie);
OpzioniAnteprima OpzioniStampaTabellaPunti(const QString &titolo);

// Macro-permanent table: read from the archive by its full name ("DB_...").
// Throws DatabaseError when the table is not a point table of the catalogue.
void CreaProspettoMacropermanente(Impaginatore &vp, Database &db, const QString &strTabella, bool bValoriInEuro);
OpzioniAnteprima OpzioniStampaMacropermanente(const QString &strTabella);

// What the printout of one court of the browser shows, read once.
struct DatiProspettoTribunale
{
    QString nomeMostrato;
    DettaglioTribunale dettaglio;
    std::vector<RigaVizarMorte> morte;
    std::vector<RigaTabellaPunti> punti;
};
// By its shown name. Throws DatabaseError (with the message to show) when
// its detail row or point table is missing.
DatiProspettoTribunale LeggiDatiProspettoTribunale(Database &db, const QString &nomeMostrato);
void CreaProspettoTabelleTribunali(Impaginatore &vp, const DatiProspettoTribunale &dati, bool bValoriInEuro);
// Both steps at once.
void CreaProspettoTabelleTribunali(Impaginatore &vp, Database &db, const QString &nomeMostrato, bool bValoriInEuro);
OpzioniAnteprima OpzioniStampaTabelleTribunali(const QString &nomeMostrato, bool bValoriInEuro);

// How a table window shows its preview: modally by default; tests replace
// it to look at the document without a running dialog.
using MostraAnteprimaTabelle = std::function<void(AnteprimaStampa &anteprima)>;
void ImpostaMostraAnteprimaTabelle(MostraAnteprimaTabelle mostra);   // empty: exec()
void MostraAnteprima(AnteprimaStampa &anteprima);
