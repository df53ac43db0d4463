/*
 * Checks the Money type, the lira and euro conversions, the rounding helpers and the Italian
 * number format. Money keeps an amount as a whole number of ten-thousandths, so 1.25 has the raw
 * value 12500. Two rounding rules live side by side and must not be mixed up: conversions send an
 * exact half to the even digit, while formatting for display sends it away from zero. The last
 * rounding test compares a fast method with a slower one based on text over thousands of values.
 */
#include <QtTest>
#include <QRandomGenerator>
#include <cmath>
#include "core/Money.h"
#include "core/Arrotondamento.h"

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void euroInLire_data()
    {
        QTest::addColumn<QString>("euro");
        QTest::addColumn<qint64>("lire");
        // At 1936,27 lire to the euro the result is rounded to whole lire: 1936,27 gives 1936, and
        // five cents, 96,8135 lire, give 97.
        QTest::newRow("1 euro") << "1" << qint64(1936);
        QTest::newRow("0,50 euro: 968,135 down") << "0.5" << qint64(968);
        QTest::newRow("negative") << "-1" << qint64(-1936);
        QTest::newRow("1000 euro") << "1000" << qint64(1936270);
        // 2,5 lire exactly: 0.0013 euro is not exact; use 5 euro cents.
        QTest::newRow("0,05") << "0.05" << qint64(97);
        // Exact ties go to the even lira, whichever the sign.
        QTest::newRow("150 euro: 290.440,5 to even, down") << "150" << qint64(290440);
        QTest::newRow("50 euro: 96.813,5 to even, up") << "50" << qint64(96814);
        QTest::newRow("-150 euro") << "-150" << qint64(-290440);
        QTest::newRow("-50 euro") << "-50" << qint64(-96814);
        QTest::newRow("four decimals: 0,0001 euro") << "0.0001" << qint64(0);
        QTest::newRow("largest amounts") << "516456899.0900" << qint64(1000000000001);
        // Near-ties, where the double product lands on the half and goes to
        // the even lira: 12.234.621.333.880,5001 is up, 8.590.117.687,4999 down.
        QTest::newRow("6.318.654.595,63: just above the half") << "6318654595.63" << qint64(12234621333881);
        QTest::newRow("4.436.425,5437: just below the half") << "4436425.5437" << qint64(8590117687);
    }
    void euroInLire()
    {
        QFETCH(QString, euro);
        QFETCH(qint64, lire);
        // Comparing raw values shows that no fraction of a lira is left over, which a rounded text
        // could hide.
        QCOMPARE(EuroInLire(*Money::fromDecimalText(euro)).raw(), lire * Money::Scala);
    }

    void lireInEuro_data()
    {
        QTest::addColumn<qint64>("lire");
        QTest::addColumn<QString>("euro");
        QTest::newRow("1000 lire") << qint64(1000) << "0.5165";
        // The column holds whole lire and cannot carry 1936,27, so 0 is used as a marker that
        // lireInEuro replaces with that amount. A real row for zero lire would need another
        // marker.
        QTest::newRow("1936,27 lire") << qint64(0) << "1.0000";
        QTest::newRow("1 lira") << qint64(1) << "0.0005";
    }
    void lireInEuro()
    {
        QFETCH(qint64, lire);
        QFETCH(QString, euro);
        Money l = lire == 0 ? *Money::fromDecimalText("1936.27") : Money::fromInteger(lire);
        QCOMPARE(LireInEuro(l).toDecimalText(), euro);
    }

    void fromDoubleHalfEven_data()
    {
        QTest::addColumn<double>("valore");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("exact") << 1.25 << qint64(12500);
        QTest::newRow("half down to even") << 0.00005 * 1 << qint64(0); // 0.5 ten-thousandth
        // 0.00025 is two and a half ten-thousandths and goes to the even 2; the negative case
        // mirrors it at -2.
        QTest::newRow("2.5 ten-thousandths") << 0.00025 << qint64(2);
        QTest::newRow("negative half") << -0.00025 << qint64(-2);
    }
    void fromDoubleHalfEven()
    {
        QFETCH(double, valore);
        QFETCH(qint64, raw);
        QCOMPARE(Money::fromDouble(valore).raw(), raw);
    }

    void italianText_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("decimale");
        QTest::newRow("thousands") << "1.234,56" << true << "1234.5600";
        QTest::newRow("no thousands") << "1234,5" << true << "1234.5000";
        QTest::newRow("negative") << "-0,5" << true << "-0.5000";
        QTest::newRow("five decimals half even down") << "0,00005" << true << "0.0000";
        // One and a half ten-thousandths go to the even 2, while the half in the row above goes to
        // 0. Extra decimals are rounded, not refused.
        QTest::newRow("five decimals half even up") << "0,00015" << true << "0.0002";
        QTest::newRow("euro sign") << "12,00 \u20AC" << true << "12.0000";
        QTest::newRow("letters") << "abc" << false << "";
        // An empty text has no value at all and is not read as zero, so callers can tell a blank
        // field from a typed 0.
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("two commas") << "1,2,3" << false << "";
    }
    void italianText()
    {
        QFETCH(QString, testo);
        QFETCH(bool, valido);
        QFETCH(QString, decimale);
        auto m = Money::fromItalian(testo);
        QCOMPARE(m.has_value(), valido);
        if (valido)
            QCOMPARE(m->toDecimalText(), decimale);
    }

    void format_data()
    {
        QTest::addColumn<QString>("valore");
        QTest::addColumn<int>("decimali");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("euro") << "1234567.891" << 2 << "1.234.567,89";
        // The display rule moves the half away from zero, giving 0,13 where the conversions' rule
        // would give 0,12.
        QTest::newRow("half away up") << "0.125" << 2 << "0,13";
        QTest::newRow("half away negative") << "-0.125" << 2 << "-0,13";
        QTest::newRow("lire") << "1936270" << 0 << "1.936.270";
        QTest::newRow("lire half") << "2.5" << 0 << "3";
        QTest::newRow("zero") << "0" << 2 << "0,00";
        // The sign is decided after rounding, so an amount that shows as zero has no minus.
        QTest::newRow("tiny negative is zero") << "-0.001" << 2 << "0,00";
        // The carry runs through all the digits and creates a new thousands group, so the
        // separators must be placed after rounding.
        QTest::newRow("999.995") << "999.995" << 2 << "1.000,00";
    }
    void format()
    {
        QFETCH(QString, valore);
        QFETCH(int, decimali);
        QFETCH(QString, atteso);
        QCOMPARE(Money::fromDecimalText(valore)->formatItalian(decimali), atteso);
    }

    void rounding()
    {
        // 2.125 is an exact half at two decimals, and the two rules part: 2.12 is even, 2.13 is
        // away from zero. With 2.135 the even digit is the upper one, 2.14.
        const Money m = *Money::fromDecimalText("2.125");
        QCOMPARE(m.roundedHalfEven(2).toDecimalText(), QString("2.1200"));
        QCOMPARE(m.roundedHalfAwayFromZero(2).toDecimalText(), QString("2.1300"));
        QCOMPARE((-m).roundedHalfAwayFromZero(2).toDecimalText(), QString("-2.1300"));
        QCOMPARE(Money::fromDecimalText("2.135")->roundedHalfEven(2).toDecimalText(), QString("2.1400"));
    }

    void doubleRounding_data()
    {
        QTest::addColumn<double>("valore");
        QTest::addColumn<int>("decimali");
        QTest::addColumn<double>("pari");
        QTest::addColumn<double>("lontano");
        QTest::newRow("2.5") << 2.5 << 0 << 2.0 << 3.0;
        QTest::newRow("3.5") << 3.5 << 0 << 4.0 << 4.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0 << -3.0;
        // The double nearest to 1.005 lies slightly below it, so rounding its binary value would
        // give 1.00 under both rules. Expecting 1.01 in the last column means the half is judged
        // on the decimal digits as written.
        QTest::newRow("1.005 as written") << 1.005 << 2 << 1.0 << 1.01;
        QTest::newRow("coefficient") << 1.2345675 << 6 << 1.234568 << 1.234568;
    }
    void doubleRounding()
    {
        QFETCH(double, valore);
        QFETCH(int, decimali);
        QFETCH(double, pari);
        QFETCH(double, lontano);
        QCOMPARE(Arrotondamento::MezzoPari(valore, decimali), pari);
        QCOMPARE(Arrotondamento::MezzoLontanoDaZero(valore, decimali), lontano);
    }

    // The quick decision of MezzoLontanoDaZero gives exactly the double of
    // "format to n decimals and read back", on values near halves and on
    // values of every size.
    void mezzoLontanoDaZeroComeIlTesto()
    {
        // The fixed seed gives the same values on each run, so a failure can be repeated.
        QRandomGenerator casuale(20240601);
        QList<double> valori = {1.005, 2.675, 0.125, -0.125, 1.0000005, 12345.675, 0.5, -0.5, 1e-20, 99999999.995,
                                1.2345675, 103.1 / 139.0 * 1.373 * 100.0 - 100.0, 4.9999999999999991};
        for (int i = 0; i < 20000; ++i) {
            // The upper bound is excluded, so the exponents run from -3 to 11. Subtracting 0.3
            // from a number between 0 and 1 makes about three values in ten negative.
            const double grandezza = std::pow(10.0, casuale.bounded(-3, 12));
            double v = (casuale.generateDouble() - 0.3) * grandezza;
            // One value in three is moved onto a half at the third decimal: 2.3456 becomes 2345.5
            // / 1000 = 2.3455. Purely random values would almost never test that case.
            if (i % 3 == 0) // a half at some decimal, as written
                v = (std::floor(v * 1000.0) + 0.5) / 1000.0;
            valori << v;
        }
        for (double v : valori)
            for (int n = 0; n <= 6; ++n) {
                const double atteso = Arrotondamento::TestoDecimali(v, n).toDouble();
                const double ottenuto = Arrotondamento::MezzoLontanoDaZero(v, n);
                // QCOMPARE accepts doubles that differ by a tiny relative amount, so the exact
                // test is written out. Seventeen digits in the message are enough to tell any two
                // doubles apart.
                if (atteso != ottenuto)
                    QFAIL(qPrintable(QStringLiteral("%1 to %2 decimals: %3 instead of %4")
                                         .arg(v, 0, 'g', 17).arg(n).arg(ottenuto, 0, 'g', 17).arg(atteso, 0, 'g', 17)));
            }
    }

    void numberFormat()
    {
        QCOMPARE(FormattaNumeroItaliano(1234.5, 2), QString("1.234,50"));
        QCOMPARE(FormattaNumeroItaliano(1.2345675, 6, false), QString("1,234568"));
        // This number is larger than a 64-bit integer can hold, so the formatter must not pass
        // through one.
        QCOMPARE(FormattaNumeroItaliano(1e20, 0), QString("100.000.000.000.000.000.000"));
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
