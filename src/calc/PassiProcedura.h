#pragma once
// The guarded steps of a long handler of the calculation window: each step
// runs on its own, a failure is shown as the program's error of that
// procedure at the step's line ("... in Lesvara.CalcoloVizar.<procedure> at
// line N") and the handler goes on with the next step, so one missing table
// or row never stops the rest nor leaves the window unusable.

#include "core/EsitoRicerca.h"
#include "core/Errori.h"
#include "platform/Database.h"
#include "ui/Segnalazioni.h"

#include <QString>

#include <exception>
#include <utility>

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
            MostraErroreProcedura(e.messaggio(), m_proprietario, m_procedura, riga);
        } catch (const std::exception &e) {
            MostraErroreProcedura(e, m_proprietario, m_procedura, riga);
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
