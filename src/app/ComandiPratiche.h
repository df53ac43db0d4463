#pragma once
// The six case-opening commands of the main window, each a chain of modal
// windows (password, kind, number prompt or case list, header) that ends in
// the calculation window; and the password-protection command.

#include <functional>

class MDIMain;

// The calculation window, opened at the end of a chain that nothing
// cancelled (wired by the start-up).
using AperturaCalcoloVizar = std::function<void(int intTipoPratica, bool bVizarDaMorte, bool bMostraHelp)>;
void ImpostaAperturaCalcoloVizar(AperturaCalcoloVizar apertura);
bool AperturaCalcoloVizarImpostata();

enum class ComandoPratica {
    NuovaPratica,             // itmVizarNuovaPratica
    ModificaPratica,          // itmVizarModificaPratica
    SelezionaPratica,         // itmVizarSelezionaPratica
    NuovaPratica_Morte,       // itmVizarNuovaPratica_Morte
    ModificaPratica_Morte,    // itmVizarModificaPratica_Morte
    SelezionaPratica_Morte,   // itmVizarSelezionaPratica_Morte
};

// Runs one command's chain; it stops on "Annulla", on a kind chooser closed
// without a choice and on a refused password. Errors are shown and open nothing.
void EseguiComandoPratica(MDIMain &m, ComandoPratica comando);

// The password gate of the commands that open a saved case: true when the
// command may go on.
bool VerificaAccessoPratiche(MDIMain &m);

// "&Proteggi l'accesso a dati sensibili...": switches the protection on
// (question, then the first password) or off (after the password).
void itmPrefPassword_Click(MDIMain &m);

// Wires the six items and itmPrefPassword, whose tick follows the stored
// ProteggiConPassword.
void CollegaComandiPratiche(MDIMain &m);
