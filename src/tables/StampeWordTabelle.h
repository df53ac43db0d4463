#pragma once
// The documents of the table viewers (when the preference UtilizzaWord is
// on): a Word-format document from a template of our own, with the
// application title in the page header and the user in the footer, left
// open in the desktop's application. Failures are shown, never thrown.

#include "tables/StampeTabelle.h"

#include <QList>
#include <QStringList>
#include <optional>

enum class StileValoriWord { Euro, Lire, SoloTitolo };

// Ten point-table bands ("Tabella punti"): Euro and Lire add "Valori in
// ..." under the title (the court viewer), SoloTitolo writes the caption
// alone (the micro-permanent viewer); Lire sets the tables to Arial 8.
void StampaTabellaPuntiWord(const QString &titolo, const GriglieFasce &griglie, StileValoriWord stile);
// Survival table ("Tabella sopravvivenza"): rows of (age, coefficient).
void StampaSopravvivenzaWord(const QString &titolo, const QList<QStringList> &righe);
// Social pension ("Pensione sociale"): rows of the grid's columns 1 to 8.
void StampaPensioneWord(const QList<QStringList> &righe);
// A court of the tables browser ("Prospetto Tribunale"), by its shown name:
// its general data in euro, its death-damage rows under the entry that the
// first row's amounts choose, its point table in ten blocks of ten ages. A
// court whose detail row or point table is missing ends the print with the
// printouts' failure message.
void StampaProspettoTribunaleWord(Database &db, const QString &nomeMostrato);
