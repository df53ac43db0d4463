#pragma once
// The answer of a reference-data lookup: the value, or the reason why there
// is none, with a message in Italian that names what is missing and when.
// Lookups never answer 0, -1 or "#ERR#" in place of a missing value: the
// caller must look at ok() before it uses the value.

#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

enum class Mancanza {
    Nessuna,           // the value exists
    RigaMancante,      // no row of a table has the key asked
    CampoVuoto,        // the row exists but the field is Null
    TabellaVuota,      // the table holds no row at all
    AnnoMancante,      // an index table lacks the row of a year the lookup needs
    MeseVuoto,         // an index month that the lookup needs is Null
    NessunIndice,      // no index above zero at or before the month (or before 1957)
    IndiceIniziale,    // revaluation: no start index to divide by
    OltreDataLimite,   // end date after the limit of the correction coefficients
    PrimaRiga,         // rate carry on the first row: no earlier rate
    DataNonValida,     // a date asked is not a date
    ErroreArchivio     // the archive could not be read
};

template <typename T>
class EsitoRicerca
{
public:
    static EsitoRicerca trovato(T valore)
    {
        EsitoRicerca e;
        e.m_valore = std::move(valore);
        return e;
    }
    static EsitoRicerca mancante(Mancanza motivo, QString messaggio)
    {
        EsitoRicerca e;
        e.m_motivo = motivo;
        e.m_messaggio = std::move(messaggio);
        return e;
    }
    // Carries the reason of another lookup's failure.
    template <typename U>
    static EsitoRicerca da(const EsitoRicerca<U> &altro)
    {
        return mancante(altro.motivo(), altro.messaggio());
    }

    bool ok() const { return m_valore.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; asking it of a missing result is a programming error.
    const T &valore() const
    {
        if (!m_valore)
            throw std::logic_error("EsitoRicerca::valore() senza valore");
        return *m_valore;
    }
    const T &operator*() const { return valore(); }
    const T *operator->() const { return &valore(); }
    Mancanza motivo() const { return m_motivo; }
    // Empty when the value exists.
    const QString &messaggio() const { return m_messaggio; }

private:
    EsitoRicerca() = default;
    std::optional<T> m_valore;
    Mancanza m_motivo = Mancanza::Nessuna;
    QString m_messaggio;
};
