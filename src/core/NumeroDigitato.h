#pragma once
// A number as the user types it, under the Italian rules of every number
// field: the decimal comma, a "." only between thousands (a first group of
// one to three digits, then groups of exactly three: "1.200",
// "1.200.000,50"), a leading minus, a euro sign before or after. Spaces are
// ignored wherever they stand ("1 200" is 1.200). Anything else is no number:
// "1.5", "104.8", "1200.50", "0.500" and "1,2e3" are refused, never read as
// 15, 1.048, 120.050, 500 or 1.200. While it is typed a text may be a
// number begun ("-", ",") or a thousands group not yet complete ("1.2", on
// the way to "1.200"); leaving the field with it is refusing it.

#include "core/Money.h"

#include <QString>

class NumeroDigitato
{
public:
    enum class Forma {
        Vuoto,       // nothing but spaces
        Numero,      // a whole number in the Italian form
        Iniziato,    // "-", "," or "-,": no digit yet
        Gruppo,      // the last group of thousands still short ("1.2")
        Punto,       // a "." that separates no group of three digits
        Esponente,   // a power of ten ("1,2e3")
        Altro,       // a character no number has
    };

    explicit NumeroDigitato(const QString &testo);

    Forma forma() const { return m_forma; }
    bool numero() const { return m_forma == Forma::Numero; }
    // Whether more keys may still make it a number.
    bool inCorso() const { return m_forma == Forma::Iniziato || m_forma == Forma::Gruppo; }
    // A number begun whose form is wrong ("." or exponent): refused even
    // where a field keeps texts that are no number.
    bool formaSbagliata() const { return m_forma == Forma::Punto || m_forma == Forma::Esponente; }
    // The value of a number (beyond four decimals half to even; empty
    // beyond what an amount holds, and for a text that is no number).
    std::optional<Money> valore() const { return m_valore; }
    bool negativo() const { return m_negativo; }
    bool conMigliaia() const { return m_migliaia; }
    // Decimals written after the comma; -1 without a comma.
    int decimali() const { return m_decimali; }

    // The refusal of a text of the wrong form, naming it as it was typed.
    static QString TestoFormaErrata(const QString &testo);

private:
    Forma m_forma = Forma::Vuoto;
    std::optional<Money> m_valore;
    bool m_negativo = false;
    bool m_migliaia = false;
    int m_decimali = -1;
};
