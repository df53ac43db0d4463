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
// While the responder answers a question: the 0-based index of the button
// that Enter would press (the default button); -1 for one-button messages.
int PulsantePredefinitoDomanda();

// While the program ends on the system's request (SIGTERM, SIGHUP, SIGINT)
// nobody is there to answer: no message is shown, every question takes its
// cancel answer (No, or the last button) and every one-button message is only
// recorded; every dialog's loop returns at once. So a loop that asks again
// until it has an answer (a folder, a medium) must end on
// TerminazioneInCorso() itself: there, "No" may mean "go on asking".
void ImpostaTerminazioneInCorso(bool inCorso);
bool TerminazioneInCorso();

void MessaggioAvviso(const QString &testo, bool beep = true);
void MessaggioErrore(const QString &testo, bool beep = true);
void MessaggioInformativo(const QString &testo, bool beep = true);
// The standard question box with Yes and No; true for Yes. A responder sees
// the buttons "Sì" and "No". The default button (Enter) is the given one; Esc
// and the close box answer No.
enum class PredefinitoSiNo { Si, No };
bool MessaggioSiNo(const QString &testo, PredefinitoSiNo predefinito = PredefinitoSiNo::Si);
// A plain box: no icon, OK, the application's title (the guarded procedures' error wording).
void MessaggioSemplice(const QString &testo);

// Icons of the question box.
enum IconaMessaggio { IconaNessuna = 0, IconaErrore = 1, IconaDomanda = 2, IconaAvviso = 3, IconaInformazione = 4 };

// Shows the question with the caller's buttons and returns the 0-based index of
// the one pressed; Esc and the window manager's close answer as the last button.
int MessaggioConPulsanti(const QString &messaggio, const QString &titolo, int icona, bool centrato,
                         int pulsanteConFuoco, bool inPrimoPiano, const QStringList &pulsanti);
// The usual call: the application's title, the question icon, centred, focus on the first button.
int MessaggioConPulsanti(const QString &testo, const QStringList &pulsanti, const QString &titolo = QString());

// Hook by which the custom message box takes over MessaggioConPulsanti once the
// interface layer is loaded; without it a standard box is used.
struct RichiestaPulsanti
{
    QString messaggio;
    QString titolo;
    int icona = IconaDomanda;
    bool centrato = true;
    int pulsanteConFuoco = 0;
    bool inPrimoPiano = false;
    QStringList pulsanti;
};
using MostraConPulsanti = std::function<int(const RichiestaPulsanti &richiesta)>;
void ImpostaMostraConPulsanti(MostraConPulsanti mostra);
