#pragma once
// The keys of a number field, made by the number field itself (CampoNumero)
// and by no window: what is typed or pasted is refused when it
// reads as a number beyond the range (a number too large for any reader
// included, "1e400" or a long run of digits), and, in a field of numbers,
// when it carries more decimals than the field takes. A refused key puts
// back the value the field held before the user began typing into it, whole
// and selected (never the digits typed so far), and once the key has been
// handled the user is told what was typed and what the field takes:
// "Il valore indicato (…) è fuori dall'intervallo ammesso (da … a …)". A
// refused paste leaves the field as it was before the paste, and is told
// the same way.
// Every number field reads what is typed by the rule of NumeroDigitato: a
// field of numbers takes only the number's characters (digits, the "." of
// thousands where the range reaches a thousand, the decimal comma with at
// most its decimals, the minus sign where the range goes below 0); an
// amount field takes at most the decimals it shows (cents for euro, none
// for lire), and keeps a text that is no number as typed, for the save to
// judge. A "." that separates no thousands, an exponent, a letter in a field
// of numbers or a decimal too many is refused with a message naming what
// was typed; a group of thousands still short when the field is left
// ("1.5") is refused then. The keypad's decimal key types the comma; a space
// is ignored. Texts written from code are not validated.
//
// The field served is the line edit the validator is made for (its parent):
// it selects its whole text whenever it gets the focus, by a click too, so
// that what is typed replaces what it shows ("46,3" over "0,00", not
// "46,30,00"); a zero it shows (the program's "0" or "0,00") is replaced by
// the first key of a number wherever the cursor stands, until the user has
// typed into it. An editor of a grid cell leaves the selection to the grid
// (selezionaAlFuoco false).

#include "core/Money.h"

#include <QString>
#include <QValidator>

class QKeyEvent;
class QLineEdit;

class ValidatoreIntervallo : public QValidator
{
public:
    // decimali: the most decimals of a field of numbers; Importo for an
    // amount field.
    static constexpr int Importo = -1;
    ValidatoreIntervallo(Money minimo, Money massimo, int decimali, QObject *padre, bool selezionaAlFuoco = true);

    State validate(QString &testo, int &posizione) const override;

    Money minimo() const { return m_minimo; }
    Money massimo() const { return m_massimo; }
    int decimali() const { return m_decimali; }
    // Whether the text, read as a number, lies beyond the range (false for a
    // text that is not a number).
    bool oltre(const QString &testo) const;
    QString TestoFuoriIntervallo(const QString &testo) const;
    // Why a text a field is left with, or a cell is committed with, is
    // refused; empty when it is taken.
    QString MotivoRifiuto(const QString &testo) const;
    // The field judged as when it is left (for a command run by its key,
    // the focus staying in it): a group of thousands left short is refused,
    // the value held before put back and the user told; false then.
    static bool ConvalidaAllUscita(QLineEdit *campo);
    // Whether the field was refused when it was last left (a click on a
    // button among the ways out: that button's command stops on it).
    bool rifiutatoAllUscita() const { return m_rifiutatoAllUscita; }
    // The refusal of a number with more decimals than the field takes.
    QString TestoTroppiDecimali(const QString &testo) const;
    // The refusal of a text of the wrong form: for a field of whole numbers
    // its range, since the decimal comma the general text teaches is no
    // way out there.
    QString TestoFormaErrata(const QString &testo) const;

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    // The field served, while it uses this validator.
    QLineEdit *campo() const;
    // The most decimals the field takes.
    int decimaliAmmessi() const;
    bool formaErrata(const QString &testo) const;
    bool troppiDecimali(const QString &testo) const;
    // A zero as the program writes it ("0", "0,00").
    static bool segnaposto(const QString &testo);
    // A range that holds no thousands.
    bool senzaMigliaia() const;
    bool tasto(QLineEdit *c, QKeyEvent *k);
    void ricordaValore(const QLineEdit *c);
    void rifiuta(QLineEdit *c, const QString &messaggio);
    void annuncia(const QString &messaggio) const;

    Money m_minimo;
    Money m_massimo;
    int m_decimali;
    mutable bool m_annuncioInAttesa = false;
    mutable bool m_silenzioso = false;   // a key judged before the field sees it
    bool m_rifiutatoAllUscita = false;

    // What the field held before the user typed into it.
    struct Valore
    {
        QString testo;
        bool vuoto = true;
        bool numerico = true;
        Money importo;
    } m_precedente;

    // A comma typed into a field of whole numbers: not shown, kept until the
    // next key tells what was meant ("99" then "," then "5" is 99,5).
    QString m_sospeso;
    QString m_testoSospeso;
    int m_cursoreSospeso = -1;
};
