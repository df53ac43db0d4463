/*
 * Compares the media wanted with the roots already listed, rebuilds the rows only when they
 * differ, then shows either the list or the label.
 */
#include "ui/ElencoUnita.h"
#include "core/Valori.h"

#include <QCoreApplication>
#include <QListWidget>

namespace {
// Keeps the windows painted while the media are probed one by one.
void cedi()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
} // namespace

void ElencaUnitaRemovibili(QListWidget *lstUnità, QWidget *lblUnità, const SorgentiUnita &sorgenti)
{
    if (!lstUnità)
        return;
    const QStringList volute = ElencoUnitaRemovibili(sorgenti);
    QStringList mostrate;
    // The root is read back from the row's own text, so this must agree with the layout
    // RigaUnitaRemovibile writes.
    for (int i = 0; i < lstUnità->count(); ++i)
        mostrate << EstraiElemento(lstUnità->item(i)->text(), QLatin1Char('\t'), 1);
    if (volute != mostrate) {
        lstUnità->clear();
        for (const QString &radice : volute) {
            cedi();
            lstUnità->addItem(RigaUnitaRemovibile(radice, UnitaScrivibile(radice)));
        }
    }
    const bool qualcuna = lstUnità->count() > 0;
    lstUnità->setVisible(qualcuna);
    if (lblUnità)
        lblUnità->setVisible(!qualcuna);
}

void ElencaUnitaRemovibili(QWidget *finestra, const SorgentiUnita &sorgenti)
{
    if (!finestra)
        return;
    // A control the window lacks comes back null: without the list nothing happens, without the
    // label only the list is updated.
    ElencaUnitaRemovibili(finestra->findChild<QListWidget *>(QStringLiteral("lstUnità")),
                          finestra->findChild<QWidget *>(QStringLiteral("lblUnità")), sorgenti);
}
