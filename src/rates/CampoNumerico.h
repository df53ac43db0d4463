#pragma once
// The numeric box of the rate and index windows and of the converter: a
// value between a minimum and a maximum with a fixed number of decimals,
// typed and shown with the decimal comma (and "." thousands where asked).
// Typing that would leave the range or carry more decimals is refused; an
// empty box reads 0. Getting the focus, by a click too, selects its text, so
// that what is typed replaces it. Read-only, it ignores every key that would
// edit it.

#include "core/Money.h"

#include <QLineEdit>

class CampoNumerico : public QLineEdit
{
    Q_OBJECT
public:
    CampoNumerico(int decimali, Money massimo, bool raggruppa, QWidget *parent = nullptr);

    int decimali() const { return m_decimali; }
    Money massimo() const { return m_massimo; }
    void impostaMassimo(Money massimo) { m_massimo = massimo; }

    // The value as a fixed-point amount (0 when empty or not a number).
    Money valore() const;
    bool vuoto() const { return text().trimmed().isEmpty(); }
    // Writes the value formatted with the box's decimals.
    void impostaValore(Money valore);
    // Formats what was typed when the box is left.
    bool formattaAllUscita = true;

    // Whether the text would be accepted (used by the refusal of typing).
    bool testoAmmesso(const QString &testo) const;

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int m_decimali;
    Money m_massimo;
    bool m_raggruppa;
};
