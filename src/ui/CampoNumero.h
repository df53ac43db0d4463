#pragma once
// The one number field: every box of the program one types a number into
// is made one where it is built (CampoNumero::Applica), with its kind, its
// range, its decimals and whether it shows the "." of thousands. What a key,
// the keypad, a paste, a focus change and a save do is decided here, once:
//  - a text is read by the rule of every number (core/NumeroDigitato): the
//    decimal comma, a "." only between thousands, spaces ignored; the
//    keypad's decimal key types the comma;
//  - a key or a paste the box cannot take (a "." out of the thousands, an
//    exponent, a letter, a decimal too many, a value beyond the range) is
//    refused with a message naming what was typed, and the value held
//    before is put back whole (ValidatoreIntervallo);
//  - leaving the box (Tab, a click elsewhere, a button's key) with a group of
//    thousands still short ("1.5") refuses it the same way, and the command
//    that left it stops on it (rifiutatoAllUscita);
//  - a switch to another window, a message among them, leaves the typing as
//    it stands: the user comes back to it;
//  - the value is shown in the box's own form (Testo), the one formatter of
//    every number box, when the box is left and when it is written.
// The kinds name what the box holds; their bounds come from one place
// (RegoleDi): an amount in euro up to ImportoMassimo, in lire up to its lire,
// so that a twin the program writes is one its own box takes.

#include "core/Money.h"

#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;
class ValidatoreIntervallo;

class CampoNumero : public QObject
{
public:
    enum class Genere {
        Intero,        // a count: days, years, months, people
        Percentuale,   // a share, with or without decimals
        Euro,          // an amount in euro, to the cent
        Lire,          // an amount in whole lire
        Indice,        // an ISTAT index
        Tasso,         // an interest rate
        Punti,         // points of disability
    };
    struct Regole
    {
        Genere genere = Genere::Intero;
        Money minimo;
        Money massimo;
        int decimali = 0;
        // Shown with the "." of thousands.
        bool raggruppa = true;
        // Shown in the box's form when it is left (a box that holds a
        // figure the program reads back as typed does not).
        bool formattaAllUscita = false;
        // Whether a focus that comes in selects the whole text (a grid's cell
        // editor leaves the selection to the grid).
        bool selezionaAlFuoco = true;
        // Empty (or a lone "-" below 0) is a number still being typed, not
        // one taken (a cell's editor, a strict box).
        bool vuotoInCorso = false;
        // A box never left beyond its range, whoever writes it: a text from
        // code beyond the range puts back the last one taken.
        bool stretto = false;
    };
    // The kind's rules, its bounds from one place: Intero and Percentuale
    // 0 to 100 (a count's bound is the box's own), Euro 0 to ImportoMassimo
    // with cents, Lire 0 to its lire, Indice 0 to 200 and Tasso 0 to 999
    // with two decimals and no thousands shown, Punti 0 to 100 with one.
    static Regole RegoleDi(Genere genere);
    // Rules of a kind within a range of its own.
    static Regole RegoleDi(Genere genere, Money minimo, Money massimo, int decimali);

    // Makes the box a number field (once; a second call is the first).
    static CampoNumero *Applica(QLineEdit *box, const Regole &regole);
    // The number field of a box; null for a box that is none.
    static CampoNumero *Di(const QLineEdit *box);

    const Regole &regole() const { return m_regole; }
    ValidatoreIntervallo *validatore() const { return m_validatore; }
    // The box's text read by the rule of every number: empty for an empty
    // box, a number begun or a text that is no number.
    std::optional<Money> letto() const;
    // The value read, 0 when there is none.
    Money valore() const { return letto().value_or(Money()); }
    // Writes a value in the box's form.
    void impostaValore(Money valore);
    // The value in the box's form: its decimals, the "." of thousands when
    // it shows them.
    QString testo(Money valore) const { return Testo(valore, m_regole.decimali, m_regole.raggruppa); }
    static QString Testo(Money valore, int decimali, bool raggruppa = true);
    // Whether the box was refused when it was last left.
    bool rifiutatoAllUscita() const;
    // The box judged as when it is left, for a command run by its key (the
    // focus staying in it): a group of thousands left short is refused, the
    // value held before put back and the user told; false then. True for a
    // box that is no number field.
    static bool ConvalidaAllUscita(QLineEdit *box);

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    CampoNumero(QLineEdit *box, const Regole &regole);

    QLineEdit *m_box;
    Regole m_regole;
    ValidatoreIntervallo *m_validatore = nullptr;
    QString m_ultimoValido;   // a strict box's last text taken
};
