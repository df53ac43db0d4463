#include "rates/CampoNumerico.h"

#include <QKeyEvent>

CampoNumerico::CampoNumerico(const CampoNumero::Regole &regole, QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CampoNumero::Applica(this, regole);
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
