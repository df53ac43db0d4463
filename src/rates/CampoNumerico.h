#pragma once
// The numeric box of the rate and index windows and of the converter: a
// value between 0 and a maximum with a fixed number of decimals, typed and
// shown with the decimal comma (and "." thousands where asked). What is
// typed is read by the rule of every number field (ValidatoreIntervallo):
// a "." only between thousands, the keypad's decimal key the comma, a value
// beyond the range or a decimal too many refused with a message; an empty
// box reads 0. Getting the focus, by a click too, selects its text, so that
// what is typed replaces it. Read-only, it ignores every key that would edit
// it.

#include "core/Money.h"

#include <QLineEdit>

class CampoNumerico : public QLineEdit
{
    Q_OBJECT
public:
    CampoNumerico(int decimali, Money massimo, bool raggruppa, QWidget *parent = nullptr);

    int decimali() const { return m_decimali; }
    Money massimo() const;

    // The value as a fixed-point amount (0 when empty or not a number).
    Money valore() const;
    bool vuoto() const { return text().trimmed().isEmpty(); }
    // Writes the value formatted with the box's decimals.
    void impostaValore(Money valore);
    // Formats what was typed when the box is left.
    bool formattaAllUscita = true;

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int m_decimali;
    bool m_raggruppa;
};
