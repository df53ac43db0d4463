#include "rates/CampoNumerico.h"

#include "ui/ValidatoreIntervallo.h"

#include <QFocusEvent>
#include <QKeyEvent>

CampoNumerico::CampoNumerico(int decimali, Money massimo, bool raggruppa, QWidget *parent)
    : QLineEdit(parent), m_decimali(decimali), m_raggruppa(raggruppa)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // What is typed after a click replaces the value shown ("0,00" included).
    setValidator(new ValidatoreIntervallo(Money(), massimo, decimali, this));
}

Money CampoNumerico::massimo() const
{
    return static_cast<const ValidatoreIntervallo *>(validator())->massimo();
}

Money CampoNumerico::valore() const
{
    return Money::fromItalian(text()).value_or(Money());
}

void CampoNumerico::impostaValore(Money valore)
{
    QString t = valore.formatItalian(m_decimali);
    if (!m_raggruppa)
        t.remove(QLatin1Char('.'));
    setText(t);
}

void CampoNumerico::focusOutEvent(QFocusEvent *e)
{
    // A switch to another window (a message among them) leaves the typing as
    // it stands ("1.2" on the way to "1.200"): the user comes back to it.
    const bool lasciato = e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    if (lasciato && formattaAllUscita && !vuoto() && !isReadOnly()) {
        const QString formattato = [this] {
            QString t = valore().formatItalian(m_decimali);
            if (!m_raggruppa)
                t.remove(QLatin1Char('.'));
            return t;
        }();
        if (formattato != text())
            setText(formattato);
    }
    QLineEdit::focusOutEvent(e);
}

void CampoNumerico::keyPressEvent(QKeyEvent *e)
{
    // Read-only: editing keys and characters go nowhere; the rest (Tab,
    // arrows, Enter for the window) behaves as usual.
    if (isReadOnly() && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || !e->text().isEmpty())
        && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Escape
        && e->key() != Qt::Key_Tab) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
