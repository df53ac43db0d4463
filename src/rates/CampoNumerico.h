#pragma once
// The numeric box of the rate and index windows and of the converter: a
// number field of the program (ui/CampoNumero) of the kind it is built with,
// which decides what its keys, a paste, the keypad and leaving it do and
// shows its value in the field's own form; an empty box reads 0. Read-only,
// it ignores every key that would edit it.

#include "core/Money.h"
#include "ui/CampoNumero.h"

#include <QLineEdit>

class CampoNumerico : public QLineEdit
{
    Q_OBJECT
public:
    CampoNumerico(const CampoNumero::Regole &regole, QWidget *parent = nullptr);

    int decimali() const { return numero()->regole().decimali; }
    Money massimo() const { return numero()->regole().massimo; }

    // The value as a fixed-point amount (0 when empty or not a number).
    Money valore() const { return numero()->valore(); }
    bool vuoto() const { return text().trimmed().isEmpty(); }
    // Writes the value in the box's form.
    void impostaValore(Money valore) { numero()->impostaValore(valore); }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    CampoNumero *numero() const { return CampoNumero::Di(this); }
};
