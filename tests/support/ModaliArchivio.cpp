#include "support/ModaliArchivio.h"

#include <QApplication>

ModaliArchivio::ModaliArchivio()
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModaliArchivio::controlla);
    m_timer.start();
}

void ModaliArchivio::controlla()
{
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!d || !d->isVisible())
        return;
    for (const QPointer<QDialog> &g : m_gestite)
        if (g == d)
            return;
    m_gestite << QPointer<QDialog>(d);
    m_aperte << d->objectName();
    if (m_azioni.isEmpty()) {
        ++m_inattese;
        QTimer::singleShot(0, d, [d]() { d->QDialog::done(QDialog::Rejected); });
        return;
    }
    auto azione = m_azioni.takeFirst();
    // Run from the window's own loop, so that a window it opens is met in turn.
    QPointer<QDialog> p(d);
    QTimer::singleShot(0, d, [p, azione]() {
        if (p)
            azione(p);
    });
}
