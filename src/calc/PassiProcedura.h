#pragma once
// The guarded steps of a long handler of the calculation window: each step
// runs on its own, a failure is shown as the program's error of that
// procedure at the step's line ("... in Lesvara.CalcoloVizar.<procedure> at
// line N") and the handler goes on with the next step, so one missing table
// or row never stops the rest nor leaves the window unusable.

#include "core/EsitoRicerca.h"
#include "core/Errori.h"
#include "platform/Database.h"
#include "ui/Messaggi.h"
#include "ui/Segnalazioni.h"

#include <QSet>
#include <QString>

#include <exception>
#include <utility>
#include <vector>

// One report per action: while the user's change and everything it sets off
// run (an AzioneCalcolo lives), a failure whose text has been shown already
// is not shown again (a table without its start date fails every step that
// reads it). Outside an action every failure is shown.
inline QSet<QString> &SegnalazioniDetteNellAzione()
{
    static QSet<QString> dette;
    return dette;
}
inline int &ProfonditàAzioneCalcolo()
{
    static int profondità = 0;
    return profondità;
}
inline void InizioAzioneCalcolo() { ++ProfonditàAzioneCalcolo(); }
inline void FineAzioneCalcolo()
{
    if (ProfonditàAzioneCalcolo() > 0 && --ProfonditàAzioneCalcolo() == 0)
        SegnalazioniDetteNellAzione().clear();
}
struct AzioneCalcolo
{
    AzioneCalcolo() { InizioAzioneCalcolo(); }
    ~AzioneCalcolo() { FineAzioneCalcolo(); }
    AzioneCalcolo(const AzioneCalcolo &) = delete;
    AzioneCalcolo &operator=(const AzioneCalcolo &) = delete;
};
// While a list is given (the load of a saved case), the failures are kept in
// it instead of shown, for the opening to tell them when it has heard them all.
struct SegnalazioneCalcolo
{
    QString descrizione, proprietario, procedura;
    int riga = 0;
    bool avviso = false;   // told as a plain message (ImportoNonValutabile)
};
inline std::vector<SegnalazioneCalcolo> *&SegnalazioniRaccolte()
{
    static std::vector<SegnalazioneCalcolo> *raccolte = nullptr;
    return raccolte;
}
struct RaccoltaSegnalazioniCalcolo
{
    explicit RaccoltaSegnalazioniCalcolo(std::vector<SegnalazioneCalcolo> &raccolte)
        : m_prima(std::exchange(SegnalazioniRaccolte(), &raccolte)) {}
    ~RaccoltaSegnalazioniCalcolo() { SegnalazioniRaccolte() = m_prima; }
    RaccoltaSegnalazioniCalcolo(const RaccoltaSegnalazioniCalcolo &) = delete;
    RaccoltaSegnalazioniCalcolo &operator=(const RaccoltaSegnalazioniCalcolo &) = delete;
    std::vector<SegnalazioneCalcolo> *m_prima;
};

// An amount the data cannot price (an index not yet published for the date
// it is moved to): the user is told why as a plain message, never as the
// program's error trap.
class ImportoNonValutabile : public ErroreProgramma
{
public:
    using ErroreProgramma::ErroreProgramma;
};

// The failure shown as the program's error, or as a plain message (avviso).
inline void MostraSegnalazioneCalcolo(const SegnalazioneCalcolo &s)
{
    if (s.avviso)
        MessaggioAvviso(s.descrizione);
    else
        MostraErroreProcedura(s.descrizione, s.proprietario, s.procedura, s.riga);
}

inline void SegnalaErroreCalcolo(const QString &descrizione, const QString &proprietario, const QString &procedura, int riga,
                                 bool avviso = false)
{
    if (ProfonditàAzioneCalcolo() > 0) {
        if (SegnalazioniDetteNellAzione().contains(descrizione))
            return;
        SegnalazioniDetteNellAzione().insert(descrizione);
    }
    if (std::vector<SegnalazioneCalcolo> *raccolte = SegnalazioniRaccolte()) {
        for (const SegnalazioneCalcolo &s : *raccolte)
            if (s.descrizione == descrizione)
                return;
        raccolte->push_back({descrizione, proprietario, procedura, riga, avviso});
        return;
    }
    MostraSegnalazioneCalcolo({descrizione, proprietario, procedura, riga, avviso});
}
inline void SegnalaErroreCalcolo(const std::exception &e, const QString &proprietario, const QString &procedura, int riga)
{
    SegnalaErroreCalcolo(DescrizioneErrore(e), proprietario, procedura, riga,
                         dynamic_cast<const ImportoNonValutabile *>(&e) != nullptr);
}

class PassiProcedura
{
public:
    explicit PassiProcedura(QString procedura, QString proprietario = QStringLiteral("CalcoloVizar"))
        : m_procedura(std::move(procedura)), m_proprietario(std::move(proprietario)) {}

    // Runs one step; false when it failed (the failure has been shown).
    template <class F>
    bool operator()(int riga, F &&passo)
    {
        try {
            passo();
            return true;
        } catch (const DatabaseError &e) {
            SegnalaErroreCalcolo(e.messaggio(), m_proprietario, m_procedura, riga);
        } catch (const std::exception &e) {
            SegnalaErroreCalcolo(e, m_proprietario, m_procedura, riga);
        }
        ++m_falliti;
        return false;
    }

    int falliti() const { return m_falliti; }

private:
    QString m_procedura;
    QString m_proprietario;
    int m_falliti = 0;
};

// The value of a lookup; a missing one raises its message, for the step to
// report.
template <typename T>
T Valore(const EsitoRicerca<T> &esito)
{
    if (!esito.ok())
        throw ErroreProgramma(0, esito.messaggio());
    return *esito;
}
