#include "support/RisposteMessaggi.h"

RisposteMessaggi::RisposteMessaggi()
{
    ImpostaRisponditore([this](TipoMessaggio tipo, const QString &testo, const QString &titolo, const QStringList &pulsanti) {
        m_messaggi.append({tipo, testo, titolo, pulsanti, PulsantePredefinitoDomanda()});
        if (!m_risposte.isEmpty())
            return m_risposte.takeFirst();
        return pulsanti.isEmpty() ? 0 : static_cast<int>(pulsanti.size()) - 1;
    });
}

RisposteMessaggi::~RisposteMessaggi()
{
    ImpostaRisponditore({});
}
