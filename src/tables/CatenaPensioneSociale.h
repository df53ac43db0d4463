#pragma once
// The amounts of the social pension period editor without its widgets: the
// twelve fields (monthly, annual and triple amounts of the pension and of
// the increased pension, each in euro and in lire), the two currency guards
// and the change rules that run down a group's chain when one field changes.
// The window shows the values and forwards typing and focus here.

#include "core/Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class Database;

class CatenaPensioneSociale
{
public:
    enum Campo {
        PensioneMensileE, PensioneMensileL, PensioneE, PensioneL, TriploPensioneE, TriploPensioneL,
        MaggiorazioneMensileE, MaggiorazioneMensileL, MaggiorazioneE, MaggiorazioneL,
        TriploMaggiorazioneE, TriploMaggiorazioneL,
        NumeroCampi
    };
    static bool InEuro(Campo c) { return c % 2 == 0; }
    static bool GruppoPensione(Campo c) { return c <= TriploPensioneL; }

    Money valore(Campo c) const { return m_valori[c]; }
    // A change of the field (typed or assigned): stored and, when the group's
    // guard allows, its rule run, which changes further fields in turn. A
    // value equal to the one held changes nothing, as the numeric fields do.
    void Cambia(Campo c, Money v);
    // Focus entering a monthly field names the currency the user types in.
    void EntraFocus(Campo c);
    // Leaving an annual lire field (its validation).
    void Convalida(Campo c);

    QString strValutaPensione;
    QString strValutaMaggiorazione;

    // Loads a stored period: both guards to its currency, then the six
    // amounts of that currency in the order of the editor.
    void Carica(Money annua, Money maggiorataAnnua, bool euro);

    // Called after every change of a field, with the field (the window
    // refreshes that field).
    std::function<void(Campo)> cambiato;

private:
    void regola(Campo c, Money v);
    std::array<Money, NumeroCampi> m_valori{};
    int m_profondità = 0;
};

// The checks of "&Registra": the message of the first failed check, or
// nullopt. Both dates must be valid dates and the period not reversed.
std::optional<QString> VerificaPeriodoPensione(const QString &dal, const QString &al);
// Whether the period overlaps another stored period (other than escluso).
bool PeriodoSovrapposto(Database &db, const QDate &dal, const QDate &al, std::int32_t escluso);
// Stores the period: a new row (id -1, key taken inside the transaction) or
// the changed one; lire annual amounts with Euro False before 01-01-2002,
// else euro with Euro True; Modificabile True. Returns the row's key. Throws
// DatabaseError when the archive refuses or the row to change is gone.
std::int32_t SalvaPeriodoPensione(Database &db, std::int32_t id, const QDate &dal, const QDate &al,
                                  const CatenaPensioneSociale &catena);
