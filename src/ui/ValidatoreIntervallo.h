#pragma once
// The range of a number field: what is typed or pasted is refused when it
// reads as a number beyond the range (a number too large for any reader
// included, "1e400" or a long run of digits). The field keeps its previous
// text, and once the key has been handled the user is told the range:
// "Il valore indicato (…) è fuori dall'intervallo ammesso (da … a …)".
// A field of numbers takes only the number's characters (digits, the "."
// of thousands, the decimal comma with at most its decimals, the minus sign
// where the range goes below 0); an amount field keeps any other text as
// typed, for the save to judge. Texts written from code are not validated.

#include "core/Money.h"

#include <QString>
#include <QValidator>

class ValidatoreIntervallo : public QValidator
{
public:
    // decimali: the most decimals of a field of numbers; Importo for an
    // amount field.
    static constexpr int Importo = -1;
    ValidatoreIntervallo(Money minimo, Money massimo, int decimali, QObject *padre);

    State validate(QString &testo, int &posizione) const override;

    Money minimo() const { return m_minimo; }
    Money massimo() const { return m_massimo; }
    // Whether the text, read as a number, lies beyond the range (false for a
    // text that is not a number).
    bool oltre(const QString &testo) const;
    QString TestoFuoriIntervallo(const QString &testo) const;

private:
    void annuncia(const QString &testo) const;

    Money m_minimo;
    Money m_massimo;
    int m_decimali;
    mutable bool m_annuncioInAttesa = false;
};
