// The removable-medium windows on a fake mount table and sysfs tree: the
// list or the label, a medium plugged in while the window is open, a
// read-only medium refused, the answer given back, the stored preference.

#include "backup/UnitaRemovibili.h"
#include "db/AccessoArchivio.h"
#include "platform/FileECartelle.h"
#include "support/ArchivioDiProva.h"
#include "support/RisposteMessaggi.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Runs both medium windows, UnitaRemovibili and Pref_Backup, on a mount table and a sysfs tree
// kept in m_tmp, so the drives of the machine running the tests play no part. initTestCase builds
// the tree once and points the windows' sources at it; init empties the table of media before each
// test. A test then rewrites the table through monta, either before opening a window or while it
// is open, and reads the result from the list, the caller's string or the stored preference.
class TestUnitaRemovibili : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    // Mount points of the two media, real folders under m_tmp. Neither folder is write-protected:
    // the ro or rw option in the mount line decides, which is why unitaDiSalvataggio can mount
    // m_protetta as rw and select it.
    QString m_chiavetta, m_protetta;

    // Writes the fake mount table: the system disk, plus the given media.
    void monta(const QStringList &righe)
    {
        // The whole table is replaced, so a medium left out of righe counts as unplugged. The file
        // is closed when f goes out of scope, so a window reading after the call finds every line
        // written.
        QFile f(m_tmp.filePath("mounts"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Neither of these may be listed: sda carries the flag 0 in the fake sysfs, and proc is no
        // block device. nessunaUnita relies on it.
        f.write("/dev/sda1 / ext4 rw 0 0\nproc /proc proc rw 0 0\n");
        for (const QString &r : righe)
            f.write((r + "\n").toUtf8());
    }

private slots:
    void initTestCase()
    {
        for (const char *d : {"sys/block/sda", "sys/block/sdb", "sys/block/sdc"})
            QDir().mkpath(m_tmp.filePath(d));
        // The flag belongs to the disk (sdb) while the table mounts its partition (sdb1), so
        // detection has to go from one to the other.
        for (const auto &[d, v] : {std::pair{"sys/block/sda/removable", "0\n"}, std::pair{"sys/block/sdb/removable", "1\n"},
                                   std::pair{"sys/block/sdc/removable", "1\n"}}) {
            QFile f(m_tmp.filePath(d));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(v);
        }
        m_chiavetta = m_tmp.filePath("CHIAVETTA");
        m_protetta = m_tmp.filePath("PROTETTA");
        QDir().mkpath(m_chiavetta);
        QDir().mkpath(m_protetta);
        monta({});
        ImpostaSorgentiUnita({m_tmp.filePath("mounts"), m_tmp.filePath("sys")});
    }

    // Takes back the fake paths, which point into a folder removed together with this object.
    void cleanupTestCase() { ImpostaSorgentiUnita({}); }

    void init() { monta({}); }

    void nessunaUnita()
    {
        // A value already there shows that OK overwrites it: with no medium the answer becomes
        // empty, and the dialog is still accepted.
        QString unita = "vecchia";
        UnitaRemovibili f(&unita);
        QCOMPARE(f.windowTitle(), QString("Selezione unità"));
        // The window has not been shown, so isVisible would be false for both widgets; isVisibleTo
        // asks what would appear if it were.
        QVERIFY(!f.lstUnità->isVisibleTo(&f));
        QVERIFY(f.lblUnità->isVisibleTo(&f));
        QCOMPARE(f.lblUnità->text(), QString("Nessuna unità removibile rilevata"));
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QCOMPARE(unita, QString());
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // Both windows' buttons read their captions whole, inside the window.
    void pulsantiLeggibili_data()
    {
        QTest::addColumn<bool>("preferenza");
        QTest::newRow("UnitaRemovibili") << false;
        QTest::newRow("Pref_Backup") << true;
    }
    void pulsantiLeggibili()
    {
        QFETCH(bool, preferenza);
        ArchivioDiProva::Opzioni o;
        o.comeDbArchivio = true;
        // Opened for both rows, though it is Pref_Backup that works on a preference stored in the
        // archive.
        ArchivioDiProva a(o);
        QString unita;
        std::unique_ptr<FinestraUnita> f;
        if (preferenza)
            f = std::make_unique<Pref_Backup>();
        else
            f = std::make_unique<UnitaRemovibili>(&unita);
        for (QPushButton *b : {f->cmdOK, f->cmdAnnulla}) {
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            QVERIFY(f->rect().contains(b->geometry()));
        }
    }

    // A medium plugged in shows up within the refresh of 5 s; a read-only
    // one is listed but refused.
    void unitaInseritaEProtetta()
    {
        RisposteMessaggi risposte;
        QString unita;
        UnitaRemovibili f(&unita);
        f.show();
        QCOMPARE(f.lstUnità->count(), 0);
        monta({"/dev/sdb1 " + m_chiavetta + " vfat rw,nosuid 0 0", "/dev/sdc1 " + m_protetta + " vfat ro,nosuid 0 0"});
        // The wait exceeds the 5 s refresh by one second, so the window's own timer has to find
        // the media.
        QTRY_COMPARE_WITH_TIMEOUT(f.lstUnità->count(), 2, 6000);
        QVERIFY(f.lstUnità->isVisible());
        QVERIFY(!f.lblUnità->isVisible());
        QCOMPARE(f.lstUnità->item(0)->text(), m_chiavetta + "\tUnità removibile\tScrivibile");
        QCOMPARE(f.lstUnità->item(1)->text(), m_protetta + "\tUnità removibile\tNON scrivibile");

        // The refresh selects nothing by itself, so OK first asks for a choice. The read-only row
        // is then refused with the window still open and the caller's string untouched.
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QString("E' necessario selezionare un'unità"));
        f.lstUnità->setCurrentRow(1);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QString("Non è possibile selezionare un'unità\rsulla quale non è possibile scrivere"));
        QVERIFY(f.isVisible());
        QCOMPARE(unita, QString());
        // A refresh with the same media keeps the selection.
        f.Timer1_Timer();
        QCOMPARE(f.lstUnità->currentRow(), 1);
        f.lstUnità->setCurrentRow(0);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QCOMPARE(unita, m_chiavetta);
        QVERIFY(!f.isVisible());
    }

    // The two ways out differ: closing the window leaves "prima" in place, while Escape empties
    // the string and rejects.
    void annullaEChiusura()
    {
        monta({"/dev/sdb1 " + m_chiavetta + " vfat rw 0 0"});
        QString unita = "prima";
        {
            UnitaRemovibili f(&unita);
            f.show();
            f.lstUnità->setCurrentRow(0);
            f.close();   // the close box writes nothing
        }
        QCOMPARE(unita, QString("prima"));
        UnitaRemovibili f(&unita);
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(unita, QString());
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    // Follows the preference through its cases: the stored medium is preselected, OK stores the
    // new row, Cancel stores nothing. With the medium unplugged no row is selected, and OK is
    // accepted without wiping the stored path.
    void unitaDiSalvataggio()
    {
        ArchivioDiProva::Opzioni o;
        o.comeDbArchivio = true;
        ArchivioDiProva a(o);
        monta({"/dev/sdb1 " + m_chiavetta + " vfat rw 0 0", "/dev/sdc1 " + m_protetta + " vfat rw 0 0"});
        ScriviPreferenza("UnitàBackup", m_protetta);
        {
            Pref_Backup f;
            QCOMPARE(f.windowTitle(), QString("Unità di salvataggio"));
            QCOMPARE(f.lstUnità->currentRow(), 1);
            f.lstUnità->setCurrentRow(0);
            QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        }
        QCOMPARE(LeggiPreferenza("UnitàBackup").toString(), m_chiavetta);
        {
            Pref_Backup f;
            f.lstUnità->setCurrentRow(1);
            QTest::mouseClick(f.cmdAnnulla, Qt::LeftButton);
        }
        QCOMPARE(LeggiPreferenza("UnitàBackup").toString(), m_chiavetta);
        monta({});
        Pref_Backup f;
        QCOMPARE(f.lstUnità->currentRow(), -1);
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(LeggiPreferenza("UnitàBackup").toString(), m_chiavetta);
    }
};

QTEST_MAIN(TestUnitaRemovibili)
#include "tst_unitaremovibili.moc"
