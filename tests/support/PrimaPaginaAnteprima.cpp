#include "support/PrimaPaginaAnteprima.h"
#include "ui/AnteprimaStampa.h"

#include <QApplication>
#include <QEvent>
#include <QPrintPreviewWidget>
#include <QTimer>

PrimaPaginaAnteprima::PrimaPaginaAnteprima() { qApp->installEventFilter(this); }

PrimaPaginaAnteprima::~PrimaPaginaAnteprima() { qApp->removeEventFilter(this); }

void PrimaPaginaAnteprima::azzera()
{
    m_vista.clear();
    m_mostrata = false;
}

bool PrimaPaginaAnteprima::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Show && m_vista.isNull()) {
        if (auto *a = qobject_cast<AnteprimaStampa *>(o)) {
            m_vista = a->vpVista;
            m_mostrata = true;
        }
    } else if (e->type() == QEvent::Paint && !m_vista.isNull() && o->parent() == m_vista) {
        // Closed once this painting of the view is over.
        QTimer::singleShot(0, m_vista->window(), &QWidget::close);
    }
    return false;
}
