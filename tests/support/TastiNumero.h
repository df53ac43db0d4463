#pragma once
// Test helper: the keys of a number typed as the user types them, one at a
// time, each message answered before the next key, as the user closes the
// box before typing on. In the keys '|' stands for the keypad's decimal key
// where the layout puts "." on it, '#' where it puts ",".

#include <QString>

#include <functional>

class QWidget;
class RisposteMessaggi;

// Types into the widget destinatario() gives at each key (a grid until its
// cell editor opens); stops after the first key that brought a message and
// gives that message, empty when none came.
QString DigitaTasti(const std::function<QWidget *()> &destinatario, const QString &tasti, RisposteMessaggi &risposte);
QString DigitaTasti(QWidget *campo, const QString &tasti, RisposteMessaggi &risposte);
// The user switches to another window and comes back to finestra; inBreve
// runs while the other window is the active one. False when a window did
// not become active.
bool CambiaFinestraETorna(QWidget *finestra, const std::function<void()> &inBreve = {});
