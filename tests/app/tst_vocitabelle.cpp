/*
 * Checks that table keys turn into menu captions and back. The data rows give a family, a key and
 * its caption, and captions() uses the family to choose which pair of functions to run in both
 * directions. The two other tests check how lists of table names are filtered, sorted and stripped
 * of repeats.
 */
#include <QtTest>
#include "app/VociTabelle.h"

using namespace VociTabelle;

// Captions built by the menus must lead back to the same tables.
class TestVociTabelle : public QObject
{
    Q_OBJECT
private slots:
    void captions_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<QString>("didascalia");
        QTest::newRow("macro") << "macro" << "MACROpermanente_Maschi_2011_-_Test_non_ufficiale" << "Anno 2011";
        QTest::newRow("micro law") << "micro" << "Micropermanente_L*_57/2001" << "Decorrenza 04-04-2001";
        QTest::newRow("micro dated") << "micro" << "Micropermanente_L*_57/2001_(01-04-2002)" << "Decorrenza 01-04-2002";
        QTest::newRow("tin") << "tin" << "T*I*N*_2002" << "2002";
        QTest::newRow("survival") << "dp" << "DP_R*D*_9_ottobre_1922" << "R.D. 9 ottobre 1922";
    }
    void captions()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, chiave);
        QFETCH(QString, didascalia);
        if (tipo == "macro") {
            QCOMPARE(DidascaliaMacro(chiave), didascalia);
            QCOMPARE(TabellaMacro(true, didascalia), chiave);
        } else if (tipo == "micro") {
            QCOMPARE(DidascaliaMicro(chiave), didascalia);
            // The undated key ends in "2001" and takes index 0; the one ending in "(01-04-2002)"
            // takes index 1.
            const int indice = chiave.endsWith("2001") ? 0 : 1;
            QCOMPARE(TabellaMicro(indice, didascalia), chiave);
        } else if (tipo == "tin") {
            QCOMPARE(DidascaliaTIN(chiave), didascalia);
            // The way back adds "DB_": caption "2002" gives "DB_T*I*N*_2002".
            QCOMPARE(TabellaTIN(didascalia), "DB_" + chiave);
            QCOMPARE(NomeTribunaleTIN(didascalia), QString("T.I.N. 2002"));
        } else {
            QCOMPARE(DidascaliaSopravvivenza(chiave), didascalia);
            QCOMPARE(TabellaSopravvivenza(didascalia), chiave);
        }
    }

    void tinDuplicatesGiveOneItem()
    {
        // The second name differs from the first only in case, so it adds no item.
        QCOMPARE(DidascalieTIN({"T*I*N*_2002", "t*i*n*_2002", "T*I*N*_2003"}), QStringList({"2002", "2003"}));
    }

    void survivalTablesExactPrefixSorted()
    {
        // The prefix is case-sensitive, so "dp_Something" is left out.
        QCOMPARE(TabelleSopravvivenza({"DP_b", "dp_Something", "Pratiche", "DP_a"}), QStringList({"DP_a", "DP_b"}));
    }
};

QTEST_APPLESS_MAIN(TestVociTabelle)
#include "tst_vocitabelle.moc"
