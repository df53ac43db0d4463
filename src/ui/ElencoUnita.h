#pragma once
// The removable media shown in a drive chooser's list.

#include "platform/FileECartelle.h"

class QListWidget;
class QWidget;

// Fills lstUnità with the removable media and shows it, or shows lblUnità
// when there is none. The list is left as it is when the same media are
// already listed (a change of writability alone does not refresh it).
void ElencaUnitaRemovibili(QListWidget *lstUnità, QWidget *lblUnità, const SorgentiUnita &sorgenti = SorgentiUnitaCorrenti());
// The same on a window holding the two controls by name.
void ElencaUnitaRemovibili(QWidget *finestra, const SorgentiUnita &sorgenti = SorgentiUnitaCorrenti());
