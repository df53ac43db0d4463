#pragma once
// The question of a window closed with typed work not stored: asked only
// when there is some (modifiche), with the three answers every editor
// gives: "Sì, ma prima registra" runs registra and closes when it stored,
// "Sì, senza registrare" closes, "Non uscire" (and the message's close box)
// keeps the window open. True when the window may close.

#include <QString>

#include <functional>

bool ChiusuraConsentita(bool modifiche, const QString &domanda, const std::function<bool()> &registra);
