#pragma once
// Test helper: the old split-backup restore as the user runs it from the
// menu, the first removable drive chosen in the drive window.
#include "backup/RipristinoVecchio.h"
#include "backup/UnitaRemovibili.h"
#include "support/ModaliArchivio.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// Returns the object names of the windows that opened.
inline QStringList RipristinoVecchioDallaPrimaUnita()
{
    ModaliArchivio modali;
    modali.accoda([](QDialog *d) {
        auto *u = static_cast<UnitaRemovibili *>(d);
        u->lstUnità->setCurrentRow(0);
        QTest::mouseClick(u->cmdOK, Qt::LeftButton);
    });
    itmRipVecchio_Click(nullptr, {});
    return modali.aperte();
}
