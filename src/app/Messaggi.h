#pragma once
// The program's one-button message helpers and the question with caller-given
// buttons. Every message goes through here, so that tests can answer them
// without a box ever blocking (see ImpostaRisponditore).

#include <QString>
#include <QStringList>
#include <functional>

enum class TipoMessaggio { Avviso, Errore, Informativo, Semplice, ConPulsanti };

// In tests a responder takes every message instead of a box: it gets the kind,
// the text, the caption and the buttons (empty for one-button boxes) and
// returns the 0-based index of the button "pressed".
using RisponditoreMessaggi =
    std::function<int(TipoMessaggio tipo, const QString &testo, const QString &titolo, const QStringList &pulsanti)>;
void ImpostaRisponditore(RisponditoreMessaggi risponditore);
bool RisponditoreAttivo();

void MessaggioAvviso(const QString &testo, bool beep = true);
void MessaggioErrore(const QString &testo, bool beep = true);
void MessaggioInformativo(const QString &testo, bool beep = true);
// A plain box: no icon, OK, the application's title (the guarded procedures' error wording).
void MessaggioSemplice(const QString &testo);

// Shows the question with the caller's buttons and returns the 0-based index of
// the one pressed; closing the box answers as the last button.
int MessaggioConPulsanti(const QString &testo, const QStringList &pulsanti, const QString &titolo = QString());

// Hook by which the custom message box takes over MessaggioConPulsanti once the
// interface layer is loaded; without it a standard box is used.
using MostraConPulsanti = std::function<int(const QString &testo, const QStringList &pulsanti, const QString &titolo)>;
void ImpostaMostraConPulsanti(MostraConPulsanti mostra);
