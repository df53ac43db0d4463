// The main window's entries of the backup domain: where they stand in the
// menus and what each opens, with its question or its window answered as a
// user answers it.

#include "app/ComandiSalvataggio.h"
#include "app/DatiUtente.h"
#include "app/MDIMain.h"
#include "backup/ImportaDati.h"
#include "backup/UnitaRemovibili.h"
#include "db/Archivio.h"
#include "platform/Percorsi.h"
#include "support/ArchivioDiProva.h"
#include "support/ModaliArchivio.h"
#include "support/RisposteMessaggi.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

// Attaches the backup entries to a fresh MDIMain and checks their place in the menus, then
// triggers them against a test archive. Each dialog is answered by a callback queued in
// ModaliArchivio, so the answers must be queued before trigger(), in the order the dialogs will
// open. Message texts are collected by RisposteMessaggi, and the names of the opened dialogs pile
// up in one list that the final checks read.
class TestComandiSalvataggio : public QObject
{
    Q_OBJECT

private slots:
    void vociDeiMenu()
    {
        MDIMain w;
        CollegaComandiSalvataggio(w);
        const QList<QAction *> file = w.menu("mnuFile")->actions();
        // The export must stay the last entry of the File menu: one added after it fails this
        // check.
        QCOMPARE(file.last()->objectName(), QString("itmEsportaXML"));
        QCOMPARE(file.last()->text(), QString("Esporta il database in formato XML"));
        QVERIFY(file.last()->isVisible() && file.last()->isEnabled());
        QVERIFY(file.contains(w.voce("itmImportaDati")));
        QCOMPARE(w.voce("itmImportaDati")->text(), QString("Importa i dati dalla versione precedente..."));
        QVERIFY(w.menu("mnuPreferenze")->actions().contains(w.voce("itmPrefBackup")));
        QCOMPARE(w.voce("itmPrefBackup")->text(), QString("Unità di salvataggio..."));
        for (const char *v : {"itmGesSalvataggioArchivio", "itmGesSalvataggioArchivio2", "itmRipNuovo", "itmRipNuovo2", "itmRipVecchio",
                              "itmRipVecchio2", "itmImportaDati", "itmPrefBackup", "itmEsportaXML"})
            QVERIFY2(w.voce(QString::fromLatin1(v))->isEnabled(), v);
    }

    void finestreAperte()
    {
        ArchivioDiProva::Opzioni o;
        o.comeDbArchivio = true;
        ArchivioDiProva a(o);
        RisposteMessaggi risposte;
        ModaliArchivio modali;
        MDIMain w;
        CollegaComandiSalvataggio(w);

        // "&No" and "&Più tardi" close the question; "&Si" opens the import.
        for (int risposta : {1, 2, 0}) {
            // The number is both the index of the button clicked and the value intAzione must hold
            // afterwards: 1 clicks cmdMenu[1] and leaves 1. The cast is unchecked, so a dialog
            // opening out of turn would be treated as the wrong type.
            modali.accoda([risposta](QDialog *d) { QTest::mouseClick(static_cast<msgImportaDati *>(d)->cmdMenu[risposta], Qt::LeftButton); });
            // Only answer 0 goes on to a second window, whose answer has to be queued before the
            // trigger too.
            if (risposta == 0)
                modali.accoda([](QDialog *d) { QTest::mouseClick(static_cast<ImportaDati *>(d)->cmdChiudi, Qt::LeftButton); });
            w.voce("itmImportaDati")->trigger();
            QCOMPARE(w.intAzione, risposta);
        }
        // Three questions and one import window make four names, which is why the last comparison
        // starts at mid(4).
        QCOMPARE(modali.aperte(), (QStringList{"msgImportaDati", "msgImportaDati", "msgImportaDati", "ImportaDati"}));

        modali.accoda([](QDialog *d) { QTest::mouseClick(static_cast<Pref_Backup *>(d)->cmdAnnulla, Qt::LeftButton); });
        w.voce("itmPrefBackup")->trigger();
        // The old restore starts from the drive chooser, from either menu.
        modali.accoda([](QDialog *d) { QTest::mouseClick(static_cast<UnitaRemovibili *>(d)->cmdAnnulla, Qt::LeftButton); });
        w.voce("itmRipVecchio2")->trigger();
        QCOMPARE(risposte.ultimoTesto(), QString("E' necessario indicare l'unità contenente\ril salvataggio da ripristinare"));

        modali.accoda([](QDialog *d) {
            auto *c = static_cast<ChiediCRMID *>(d);
            QTest::keyClicks(c->txtCRMID, "CRM-42");
            QTest::mouseClick(c->cmdConferma, Qt::LeftButton);
        });
        // Drops the restore's message, so the text read next can only come from the export.
        risposte.svuota();
        w.voce("itmEsportaXML")->trigger();
        const QString file = QDir(CartellaDatiUtente()).filePath("nerilovizarvb-CRM-42.xml");
        QCOMPARE(risposte.ultimoTesto(), "Il database è stato esportato nel file " + file);
        // The message alone would not prove that the file was written.
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(modali.aperte().mid(4), (QStringList{"Pref_Backup", "UnitaRemovibili", "ChiediCRMID"}));
        QCOMPARE(modali.inattese(), 0);
    }
};

QTEST_MAIN(TestComandiSalvataggio)
#include "tst_comandisalvataggio.moc"
