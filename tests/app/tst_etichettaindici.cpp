#include <QtTest>
#include "app/EtichettaIndici.h"

class TestEtichettaIndici : public QObject
{
    Q_OBJECT
private slots:
    void staleness_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QDate>("oggi");
        QTest::addColumn<bool>("stale");
        // Any day of March 2026: threshold 31-03-2026 minus 60 days = 30-01-2026.
        QTest::newRow("day before threshold") << "29-01-2026" << QDate(2026, 3, 10) << true;
        QTest::newRow("threshold day") << "30-01-2026" << QDate(2026, 3, 31) << false;
        // 15 March of a leap year: 31 March minus 60 days = 31 January.
        QTest::newRow("leap year") << "30-01-2028" << QDate(2028, 3, 15) << true;
        QTest::newRow("leap year threshold") << "31-01-2028" << QDate(2028, 3, 15) << false;
        QTest::newRow("no date stored") << "??-??-????" << QDate(2026, 3, 10) << false;
    }
    void staleness()
    {
        QFETCH(QString, data);
        QFETCH(QDate, oggi);
        QFETCH(bool, stale);
        const auto s = CalcolaEtichettaIndici(data, oggi);
        QCOMPARE(s.daAggiornare, stale);
        QCOMPARE(s.testo.endsWith(" -- AGGIORNARE GLI INDICI --"), stale);
        QVERIFY(s.testo.startsWith("Gli indici e i tassi sono aggiornati alla data del " + data));
    }

    void blinksOnlyWhenStale()
    {
        QLabel l;
        LampeggioIndici b(&l);
        b.Applica(CalcolaEtichettaIndici("01-01-2000", QDate(2026, 3, 1)));
        QVERIFY(b.Timer1()->isActive());
        QCOMPARE(b.Timer1()->interval(), 1000);
        QCOMPARE(l.palette().color(QPalette::WindowText), ColoreRossoIndici);
        QTRY_VERIFY_WITH_TIMEOUT(b.fase(), 2500);
        QVERIFY(l.palette().color(QPalette::WindowText) != ColoreRossoIndici);
        b.Applica(CalcolaEtichettaIndici("??-??-????", QDate(2026, 3, 1)));
        QVERIFY(!b.Timer1()->isActive());
        QCOMPARE(l.palette().color(QPalette::WindowText), ColoreVerdeIndici);
    }
};

QTEST_MAIN(TestEtichettaIndici)
#include "tst_etichettaindici.moc"
