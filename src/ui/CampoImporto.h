#pragma once
// An amount field: it holds a Money value, to the ten-thousandth, and shows
// it in the Italian format with its own decimals ("1.234,56" for euro,
// "1.234" for lire). The held value is the field's truth: the computations
// read it, the save stores it, the load gives it back; the text is only how
// it is shown. An empty field holds nothing (and reads 0).
//
// What the user types stays as typed while the field has the focus, and is
// the held value as soon as it is typed; leaving the field shows it
// formatted. A text written from code (setText) is read as the amount it
// states and shown formatted at once, so a writer that still writes texts
// loses nothing of a figure with four decimals.
// QLineEdit::setText of the very text shown does nothing (Qt sends no
// signal), so a value that rounds to the shown text is written through
// impostaValore or impostaTesto.
//
// textChanged stays the change signal the window's handlers listen to: a
// write from code emits it whenever the held value changes, also when the
// shown text stays the same (1.005,4667 and 1.005,4712 both show "1.005,47"),
// and never when only the way it is shown changes.

#include "core/Money.h"

#include <QLineEdit>

class CampoImporto : public QLineEdit
{
    Q_OBJECT
public:
    // decimali: how many decimals the field shows (2 for euro, 0 for lire).
    explicit CampoImporto(int decimali, QWidget *parent = nullptr);

    int decimali() const { return m_decimali; }
    // The held value: 0 when the field is empty or its text is not a number
    // (nor one beyond what an amount holds).
    Money valore() const;
    bool vuoto() const;
    // False while the field holds a typed text that is not a number (kept
    // as typed, so that the save can refuse it).
    bool numerico() const;

    // Writes a value: shown formatted, textChanged when it changes.
    void impostaValore(Money valore);
    // Empties the field.
    void svuota();
    // A text from code: empty empties the field, a number is written as its
    // value (so "0" over a held 0 changes nothing), anything else is shown
    // as it stands and holds 0.
    void impostaTesto(const QString &testo);

    // The value as the field shows it, in its own format.
    QString testoFormattato(Money valore) const;

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    void testoCambiato(const QString &testo);
    // Reads a text written while the field's signals were blocked.
    void sincronizza() const;
    // The value read from testo held, with the text it came from.
    void tieni(const QString &testo) const;
    // Writes testo with the value already held for it.
    void scriviTesto(const QString &testo);
    // Shows the text without emitting anything.
    void mostra(const QString &testo);

    int m_decimali;
    mutable Money m_valore;
    mutable bool m_vuoto = true;
    mutable bool m_numerico = true;
    mutable QString m_testo;   // the text the held value was read from
    bool m_inScrittura = false;
    bool m_digitato = false;
};
