#pragma once
// The start of the program: the steps that prepare the folders, the archive,
// the reference data's reach and the cached preferences before the main
// window; and the wiring of the main window to the archive and its commands.

#include "app/MDIMain.h"

class Database;

// The archive's content for the main window's table menus.
DatiMenuTabelle LeggiDatiMenuTabelle(Database &db);

// Whether the recovery program of the settings (Programmi/Ripristino, a
// command line; none by default) is there to be run: the recovery item of
// the main window shows only then.
bool ProgrammaRipristinoDisponibile();

// Prepares everything the main window needs. When the archive cannot be
// installed or opened, the cause is reported and false is returned: the
// program then ends cleanly, having written nothing into the archive.
bool EseguiAvvio();

// The main window's second phase: the schema upgrade, then the window's load.
// A failed upgrade is rolled back and reported; false ends the program.
bool PreparaMDIMain(MDIMain &w);

// Connects the main window's hooks to the archive and its commands to their windows.
void CollegaMDIMain(MDIMain &w);

// The hooks by which the start connects one window to another that are
// still unset after CollegaMDIMain ("CalcoloVizar.scriviAppunti",
// "MDIMain.itmRipNuovo", ...): an unset hook would make its command do
// nothing. Hooks with a default of their window's own are not listed. The
// start writes each one found to Error.log.
QStringList CollegamentiMancanti(const MDIMain &w);

// The program ends when its main window closes, whatever other window was
// opened before (the help, the text window, a viewer): the event loop is
// left once the main window's closing has run.
void CollegaFineProgramma(MDIMain &w);

// The whole start: single instance, "/CUD", the information window, the main
// window. Returns the program's exit code.
int Main(int argc, char *argv[]);
