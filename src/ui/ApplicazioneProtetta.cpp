/*
 * Wraps event delivery in a catch: notify lets QApplication deliver the event, and if a handler
 * throws, segnala derives window and handler names from the receiver, records the error and shows
 * it, so the event loop goes on. The constructor also installs one listener for termination
 * requests. Its signal runs TerminaInOrdine, which closes the modal windows, then the other
 * visible ones, and leaves the event loops with 0.
 */
#include "ui/ApplicazioneProtetta.h"

#include "core/Errori.h"
#include "platform/Database.h"
#include "platform/SegnaleTermine.h"
#include "ui/Messaggi.h"
#include "ui/Segnalazioni.h"

#include <QEvent>
#include <QMetaEnum>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace {

// The first object from the receiver up that has a name.
const QObject *conNome(const QObject *o)
{
    // Ends at null when neither the receiver nor an ancestor has a name; both callers test for
    // that.
    while (o && o->objectName().isEmpty())
        o = o->parent();
    return o;
}

QString nomeEvento(QEvent::Type tipo)
{
    // Qt offers a key as ShortcutOverride before the key press itself, so both count as KeyPress.
    // A mouse release counts as Click because buttons emit clicked on release.
    switch (tipo) {
    case QEvent::KeyPress: case QEvent::ShortcutOverride: return QStringLiteral("KeyPress");
    case QEvent::KeyRelease: return QStringLiteral("KeyUp");
    case QEvent::MouseButtonPress: return QStringLiteral("MouseDown");
    case QEvent::MouseButtonRelease: return QStringLiteral("Click");
    case QEvent::MouseButtonDblClick: return QStringLiteral("DblClick");
    case QEvent::MouseMove: return QStringLiteral("MouseMove");
    case QEvent::FocusIn: return QStringLiteral("GotFocus");
    case QEvent::FocusOut: return QStringLiteral("LostFocus");
    case QEvent::Timer: return QStringLiteral("Timer");
    case QEvent::Paint: return QStringLiteral("Paint");
    case QEvent::Resize: return QStringLiteral("Resize");
    case QEvent::Close: return QStringLiteral("Unload");
    case QEvent::Show: return QStringLiteral("Activate");
    default: break;
    }
    const char *nome = QMetaEnum::fromType<QEvent::Type>().valueToKey(tipo);
    // A type without a key in Qt's enum, such as a custom event 1001, is reported by its number.
    return nome ? QString::fromLatin1(nome) : QString::number(int(tipo));
}

} // namespace

ApplicazioneProtetta::ApplicazioneProtetta(int &argc, char **argv) : QApplication(argc, argv)
{
    InstallaTerminazioneOrdinata();
}

void TerminaInOrdine()
{
    // The flag goes up before any window closes, so a second request arriving meanwhile returns at
    // once.
    if (TerminazioneInCorso())
        return;
    ImpostaTerminazioneInCorso(true);
    // Innermost first: a window that refuses (a question's cancel answer)
    // is hidden, which ends its modal loop all the same.
    for (int i = 0; i < 64; ++i) {
        // Asked afresh each round, since closing one modal window makes the one beneath it active.
        // The limit of 64 rounds ends the loop even if windows keep appearing.
        QWidget *modale = QApplication::activeModalWidget();
        if (!modale)
            break;
        if (!modale->close())
            modale->hide();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->close())
            w->hide();
    QCoreApplication::exit(0);
}

void InstallaTerminazioneOrdinata()
{
    static QPointer<SegnaleTermine> segnale;
    // Needs an existing application, so the constructor calls this only after its base is built.
    // The QPointer turns null if the listener is destroyed, which allows a new installation.
    if (segnale || !qApp)
        return;
    segnale = new SegnaleTermine(qApp);
    QObject::connect(segnale, &SegnaleTermine::richiesta, qApp, [] { TerminaInOrdine(); });
}

QString ApplicazioneProtetta::FinestraDi(const QObject *destinatario)
{
    const QObject *o = destinatario;
    // A receiver that is no widget, such as a timer, is credited to the window of its nearest
    // widget ancestor.
    while (o && !o->isWidgetType())
        o = o->parent();
    const QObject *finestra = o ? static_cast<const QWidget *>(o)->window() : conNome(destinatario);
    if (!finestra)
        return QStringLiteral("Funzioni");
    if (!finestra->objectName().isEmpty())
        return finestra->objectName();
    return QString::fromLatin1(finestra->metaObject()->className());
}

QString ApplicazioneProtetta::GestoreDi(const QObject *destinatario, const QEvent *evento)
{
    const QString e = evento ? nomeEvento(evento->type()) : QStringLiteral("Evento");
    const QObject *o = conNome(destinatario);
    if (!o || (o->isWidgetType() && static_cast<const QWidget *>(o)->isWindow()))
        return QStringLiteral("Form_") + e;
    // An element of a control array is named by its array, as its handler is.
    QString nome = o->objectName();
    // "cmdGiorno(12)" becomes "cmdGiorno", so a mouse release there gives "cmdGiorno_Click".
    if (nome.endsWith(QLatin1Char(')')))
        nome = nome.section(QLatin1Char('('), 0, 0);
    return nome + QLatin1Char('_') + e;
}

void ApplicazioneProtetta::segnala(const QString &descrizione, QObject *destinatario, QEvent *evento)
{
    const QString finestra = FinestraDi(destinatario);
    const QString gestore = GestoreDi(destinatario, evento);
    // This runs inside notify's catch clauses, so an exception from the recording or the box must
    // end here or it would reach the event loop.
    try {
        RegistraErrore(descrizione, QStringLiteral("Lesvara.") + finestra + QLatin1Char('.') + gestore, 0);
        // An error raised again while its box is open is only recorded.
        if (m_segnalazioniAperte == 0) {
            ++m_segnalazioniAperte;
            MostraErroreProcedura(descrizione, finestra, gestore, 0);
            --m_segnalazioniAperte;
        }
    } catch (...) {
        m_segnalazioniAperte = 0;
    }
}

bool ApplicazioneProtetta::notify(QObject *destinatario, QEvent *evento)
{
    try {
        return QApplication::notify(destinatario, evento);
    } catch (const DatabaseError &e) {
        segnala(e.messaggio(), destinatario, evento);
    } catch (const std::exception &e) {
        segnala(DescrizioneErrore(e), destinatario, evento);
    } catch (...) {
        segnala(QStringLiteral("Errore sconosciuto"), destinatario, evento);
    }
    // The event counts as handled, although its handler stopped at the throw and whatever it had
    // already changed stays changed.
    return true;
}
