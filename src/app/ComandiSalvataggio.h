#pragma once
// The backup and restore items of the main window and of the toolbar's
// pop-up menu.

class MDIMain;

void CollegaComandiSalvataggio(MDIMain &w);
// What a merge changes on screen: the preference caches, the toolbar's side
// and the check marks of the preferences menu, read again from the archive.
void RiapplicaPreferenze(MDIMain &w);
