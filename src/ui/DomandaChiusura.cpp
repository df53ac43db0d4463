/*
 * Lets an unmodified window close at once; otherwise turns the index of the pressed button into
 * the answer.
 */
#include "ui/DomandaChiusura.h"

#include "core/Applicazione.h"
#include "ui/Messaggi.h"

bool ChiusuraConsentita(bool modifiche, const QString &domanda, const std::function<bool()> &registra)
{
    if (!modifiche)
        return true;
    switch (MessaggioConPulsanti(domanda, strTitoloApplicazione(), IconaDomanda, true, 0, true,
                                 {QStringLiteral("Sì, ma prima registra"), QStringLiteral("Sì, senza registrare"),
                                  QStringLiteral("Non uscire")})) {
    case 0:
        return registra();
    case 1:
        return true;
    // An index other than 0 and 1 counts as a refusal, so work stays.
    default:
        return false;
    }
}
