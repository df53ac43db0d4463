#include "ui/ReSize.h"

#include <QEvent>
#include <QWidget>

ReSize::ReSize(QWidget *finestra)
    : QObject(finestra), m_finestra(finestra), m_progetto(finestra->size())
{
    for (QObject *o : finestra->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            Registra(w);
    finestra->installEventFilter(this);
}

void ReSize::Registra(QWidget *controllo)
{
    m_geometrie.insert(controllo, controllo->geometry());
}

bool ReSize::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_finestra && e->type() == QEvent::Resize)
        adatta();
    return QObject::eventFilter(obj, e);
}

void ReSize::adatta()
{
    if (m_progetto.isEmpty())
        return;
    const double fx = double(m_finestra->width()) / m_progetto.width();
    const double fy = double(m_finestra->height()) / m_progetto.height();
    for (auto it = m_geometrie.cbegin(); it != m_geometrie.cend(); ++it) {
        if (m_esclusi.contains(it.key()))
            continue;
        const QRect r = it.value();
        it.key()->setGeometry(qRound(r.x() * fx), qRound(r.y() * fy), qRound(r.width() * fx), qRound(r.height() * fy));
    }
}
