#pragma once
// Qt's own dialogs and buttons (print dialog, standard buttons, file and
// colour dialogs) in Italian: Qt's translations, from the system's
// translations folder.

// Installs the Italian translations of Qt on the running application; false
// when none is found (the dialogs then stay in Qt's English).
bool CaricaTraduzioniQt();
