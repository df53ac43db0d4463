#pragma once
// The key and focus behaviour shared by the fields of the case windows:
// Enter moves to the next field and is not typed, the whole text is selected
// on focus, and per field a set of accepted characters, capitals for typed
// letters, a refused space with a beep.

#include <QString>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

struct ComportamentoCampo
{
    QString strAmmessi;          // non-empty: only these characters (and Backspace) are typed
    bool bMaiuscole = false;     // typed letters become capitals
    bool bRifiutaSpazio = false; // a typed space is refused with a beep
};

// Installs the behaviour on the field (the filter lives with the field).
void ImpostaCampo(QLineEdit *campo, const ComportamentoCampo &comportamento = {});

// A row of command buttons "cmdMenu<i>" of a window, each running clic(i);
// the buttons go into pulsanti[i] and the row into riga.
void AggiungiPulsantiComando(QWidget *finestra, QBoxLayout *riga, std::initializer_list<const char *> testi,
                             QPushButton **pulsanti, const std::function<void(int)> &clic);
