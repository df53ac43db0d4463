#pragma once
// Test helper: records every message the program shows and answers questions
// from a queue, so that no box ever blocks a headless test.
#include "ui/Messaggi.h"
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct MessaggioRegistrato
{
    TipoMessaggio tipo;
    QString testo;
    QString titolo;
    QStringList pulsanti;
    int predefinito = -1; // the button Enter presses; -1 for one-button messages
};

class RisposteMessaggi
{
public:
    RisposteMessaggi();   // installs itself as the responder
    ~RisposteMessaggi();  // removes itself
    // Answers (button indexes) for the next questions, in order; with none
    // queued a question answers with its last button.
    void accoda(int indice) { m_risposte << indice; }
    const QList<MessaggioRegistrato> &messaggi() const { return m_messaggi; }
    QString ultimoTesto() const { return m_messaggi.isEmpty() ? QString() : m_messaggi.last().testo; }
    void svuota() { m_messaggi.clear(); }

private:
    QList<MessaggioRegistrato> m_messaggi;
    QList<int> m_risposte;
};

// The texts alone, each question answered from `coda`, else with its first
// button (OK, Retry); `primaDi` sees each text before it is answered and may
// queue the answer.
struct RisposteInOrdine
{
    QStringList testi;
    QList<int> coda;
    std::function<void(const QString &)> primaDi;
    RisposteInOrdine()
    {
        ImpostaRisponditore([this](TipoMessaggio, const QString &testo, const QString &, const QStringList &) {
            testi << testo;
            if (primaDi)
                primaDi(testo);
            return coda.isEmpty() ? 0 : coda.takeFirst();
        });
    }
    ~RisposteInOrdine() { ImpostaRisponditore({}); }
    RisposteInOrdine(const RisposteInOrdine &) = delete;
    RisposteInOrdine &operator=(const RisposteInOrdine &) = delete;
};
