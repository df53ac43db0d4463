#pragma once
// Keyboard shortcuts shared by the date fields, handled on key release.

#include <QString>
#include <Qt>

class QLineEdit;

// The field's date text: a masked field reads "  -  -    " when empty.
QString TestoCampoData(const QLineEdit *campo);

// Ctrl+D writes today; Ctrl+F2 opens the calendar on the field; on a field
// holding a date, Ctrl/Alt/plain keypad plus and minus move it a month, a
// week or a day, Alt+Home and Alt+End to the first and last day of its month.
// Nothing else changes the field, and no error leaves it.
void TastiCampoData(QLineEdit *campo, int tasto, Qt::KeyboardModifiers modificatori);
