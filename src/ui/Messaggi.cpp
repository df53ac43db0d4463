/*
 * Sends each message down one fixed order of choices: the ending flag first, then the responder,
 * then, for caller-given buttons, the installed hook, and last a modal QMessageBox. The one-button
 * helpers share box() and drop the answer; the two questions walk the same order themselves
 * because they must return one. Responder, hook, ending flag and default index are shared by the
 * whole program and change what later calls do, so a setter must run before the message it is
 * meant to affect.
 */
#include "ui/Messaggi.h"
#include "core/Applicazione.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Built on first use, so a setter works even during another file's static initialisation. It is
// returned by reference for the setter to replace in place, and tests false while empty.
RisponditoreMessaggi &risponditore()
{
    static RisponditoreMessaggi r;
    return r;
}
int g_predefinito = -1;
bool g_terminazione = false;

// Calls the responder with the question's default button known to it.
int rispondi(TipoMessaggio tipo, const QString &testo, const QString &titolo, const QStringList &pulsanti, int predefinito)
{
    // The index is held only for the length of the call, so PulsantePredefinitoDomanda() gives -1
    // again once the answer is back.
    g_predefinito = predefinito;
    const int r = risponditore()(tipo, testo, titolo, pulsanti);
    g_predefinito = -1;
    return r;
}

MostraConPulsanti &mostraPulsanti()
{
    static MostraConPulsanti m;
    return m;
}

// Callers break lines with a carriage return alone; the box shows line feeds.
QString righe(const QString &testo)
{
    QString t = testo;
    // The pair goes first: "a\r\nb" becomes "a\nb", while replacing the lone return first would
    // leave two line feeds.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void box(TipoMessaggio tipo, QMessageBox::Icon icona, const QString &testo, bool beep)
{
    if (g_terminazione) {
        // The text is passed as an argument, not as the format, so a percent sign in it is printed
        // as it stands.
        qWarning("%s", qPrintable(testo));
        return;
    }
    if (risponditore()) {
        // The responder gets the text as the caller wrote it, carriage returns included; righe()
        // serves only the standard boxes.
        risponditore()(tipo, testo, strTitoloApplicazione(), {});
        return;
    }
    if (beep)
        QApplication::beep();
    QMessageBox mb(icona, strTitoloApplicazione(), righe(testo), QMessageBox::Ok, QApplication::activeWindow());
    mb.exec();
}
} // namespace

void ImpostaTerminazioneInCorso(bool inCorso) { g_terminazione = inCorso; }
bool TerminazioneInCorso() { return g_terminazione; }
void ImpostaRisponditore(RisponditoreMessaggi r) { risponditore() = std::move(r); }
bool RisponditoreAttivo() { return static_cast<bool>(risponditore()); }
int PulsantePredefinitoDomanda() { return g_predefinito; }
void ImpostaMostraConPulsanti(MostraConPulsanti m) { mostraPulsanti() = std::move(m); }

void MessaggioAvviso(const QString &testo, bool beep) { box(TipoMessaggio::Avviso, QMessageBox::Warning, testo, beep); }
void MessaggioErrore(const QString &testo, bool beep) { box(TipoMessaggio::Errore, QMessageBox::Critical, testo, beep); }
void MessaggioInformativo(const QString &testo, bool beep) { box(TipoMessaggio::Informativo, QMessageBox::Information, testo, beep); }
bool MessaggioSiNo(const QString &testo, PredefinitoSiNo predefinito)
{
    const bool no = predefinito == PredefinitoSiNo::No;
    if (g_terminazione)
        return false;
    // "Sì" is index 0, so an answer of 0 becomes true and any other number counts as No.
    if (risponditore())
        return rispondi(TipoMessaggio::ConPulsanti, testo, strTitoloApplicazione(), {QStringLiteral("Sì"), QStringLiteral("No")},
                        no ? 1 : 0) == 0;
    QMessageBox mb(QMessageBox::Question, strTitoloApplicazione(), righe(testo), QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // The captions are the program's own, whatever translation is loaded.
    mb.button(QMessageBox::Yes)->setText(QStringLiteral("&Sì"));
    mb.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    mb.setDefaultButton(no ? QMessageBox::No : QMessageBox::Yes);
    mb.setEscapeButton(QMessageBox::No);
    return mb.exec() == QMessageBox::Yes;
}

void MessaggioSemplice(const QString &testo) { box(TipoMessaggio::Semplice, QMessageBox::NoIcon, testo, false); }

int MessaggioConPulsanti(const QString &messaggio, const QString &titolo, int icona, bool centrato,
                         int pulsanteConFuoco, bool inPrimoPiano, const QStringList &pulsanti)
{
    const QString caption = titolo.isEmpty() ? strTitoloApplicazione() : titolo;
    // Three buttons give 2; an empty list gives -1.
    if (g_terminazione)
        return static_cast<int>(pulsanti.size()) - 1;
    if (risponditore())
        return rispondi(TipoMessaggio::ConPulsanti, messaggio, caption, pulsanti, pulsanteConFuoco);
    // The braces fill RichiestaPulsanti by position, so its fields must keep this order. Icon,
    // centring and foreground reach only the hook.
    if (mostraPulsanti())
        return mostraPulsanti()({messaggio, caption, icona, centrato, pulsanteConFuoco, inPrimoPiano, pulsanti});
    QMessageBox mb(QMessageBox::Question, caption, righe(messaggio), QMessageBox::NoButton, QApplication::activeWindow());
    QList<QPushButton *> bottoni;
    // Buttons are added in the caller's order, so a position in bottoni is also the index to
    // return.
    for (const QString &p : pulsanti)
        bottoni << mb.addButton(p, QMessageBox::ActionRole);
    if (!bottoni.isEmpty())
        mb.setEscapeButton(bottoni.last());
    // A focus index outside the list is skipped, and Qt picks the default button.
    if (pulsanteConFuoco >= 0 && pulsanteConFuoco < bottoni.size())
        mb.setDefaultButton(bottoni.at(pulsanteConFuoco));
    mb.exec();
    // The answer comes from the clicked button's place in the list, not from exec(); a button not
    // found there gives -1 and so the last index.
    const int i = bottoni.indexOf(static_cast<QPushButton *>(mb.clickedButton()));
    return i < 0 ? static_cast<int>(pulsanti.size()) - 1 : i;
}

int MessaggioConPulsanti(const QString &testo, const QStringList &pulsanti, const QString &titolo)
{
    return MessaggioConPulsanti(testo, titolo, IconaDomanda, true, 0, false, pulsanti);
}
