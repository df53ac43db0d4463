#pragma once
// Qt's own dialogs and buttons (print dialog, standard buttons, file and
// colour dialogs) in Italian: Qt's translations, from the system's
// translations folder.

// Installs the Italian translations of Qt on the running application, with
// the few texts of its file dialogs that Qt's catalogue lacks; false when
// Qt's catalogue is not found (the dialogs then stay in Qt's English).
bool CaricaTraduzioniQt();
