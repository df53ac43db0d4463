#pragma once
// The main window's backup and restore commands.

#include <functional>

class QWidget;

// "&Salva l'archivio delle pratiche con nome...": refused while other users
// are connected; asks for the folder, makes and registers the copy and tells
// the outcome.
void itmGesSalvataggioArchivio_Click(QWidget *padre);

// "Ripristina da salvataggi dopo luglio 2008": refused while other users are
// connected; otherwise the restore window, modal. riapplicaPreferenze re-reads
// the preference caches and the main window's settings after a merge.
void itmRipNuovo_Click(QWidget *padre, const std::function<void()> &riapplicaPreferenze);
