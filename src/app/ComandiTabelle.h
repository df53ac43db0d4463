#pragma once
// The main window's commands of the reference tables: the court browser,
// the social pension, the macro- and micro-permanent tables, the national
// indicative tables, the survival tables and the court-table text import.

#include <QString>
#include <functional>

class MDIMain;
class QWidget;

// Also wires the viewers of the calculation window's table chooser
// (CollegaVisualizzatoriTabelle).
void CollegaComandiTabelle(MDIMain &main);
// The chooser's viewers: modal windows of their own, loaded afresh and
// discarded at closing (a modeless viewer of the menu may stay open).
void CollegaVisualizzatoriTabelle(QWidget *parent);

// The openings, callable from other windows too. The modeless viewers are
// one window each: asked again while open, they only come to the front.
void ApriTabelleTribunali(QWidget *parent);
void ApriPensioneSociale(QWidget *parent);
void ApriTabMacropermanente(QWidget *parent, bool maschi, const QString &didascalia);
void ApriTabMicropermanente(QWidget *parent, int indice, const QString &didascalia);
void ApriTabTIN(QWidget *parent, const QString &didascalia);
void ApriTabSopravvivenza(QWidget *parent, const QString &didascalia);
void ImportaTabellaDaFile(QWidget *parent);

// The micro-permanent table of a menu caption: "Decorrenza dd-mm-yyyy"
// names the dated table; the undated first table only when it exists.
QString ChiaveMicropermanente(int indice, const QString &didascalia);

// How a modal table window is shown (exec by default; tests replace it).
void ImpostaMostraModale(std::function<void(QWidget &finestra)> mostra);
// The file chosen for the import (the program's open dialog by default).
void ImpostaSceltaFileImportazione(std::function<QString(QWidget *parent)> scegli);
