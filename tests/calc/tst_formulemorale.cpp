// The amounts of the non-pecuniary personalisation as plain functions.
#include "calc/FormuleMorale.h"
#include "calc/ImportiControllati.h"

#include <QTest>

namespace {
// Turns Italian text into an amount. Points group the thousands, as in "11.167,50", and text that
// cannot be read as a number must not be passed, since the result is unwrapped unchecked.
Money m(const char *testo) { return Money::fromItalian(QString::fromUtf8(testo)).value(); }
}

// Tests each part of the personalisation separately and then the sum of six parts. The slots
// ending in _data supply rows to the slots of the same name, while the others hold fixed cases.
// Results are compared as exact money values, so a difference at the fourth decimal is enough to
// fail.
class TestFormuleMorale : public QObject
{
    Q_OBJECT
private slots:
    // The share of the basis for each measure, both bases, the free fraction
    // and the percentage; an incomplete fraction is 0, never the basis.
    void proporzione_data()
    {
        // Base 0 takes the permanent amount and base 1 the biological total. Measures 0 to 3 are
        // the fixed fractions, 4 reads numerator and denominator, and 5 reads the percentage. A
        // row leaves the inputs its measure does not use empty or zero.
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("misura");
        QTest::addColumn<QString>("numeratore");
        QTest::addColumn<QString>("denominatore");
        QTest::addColumn<double>("percentuale");
        QTest::addColumn<QString>("atteso");
        // The total 11.167,50 (permanent 10.000,00 + temporary).
        QTest::newRow("1/4") << 1 << 0 << "" << "" << 0.0 << "2791,875";
        QTest::newRow("1/3") << 1 << 1 << "" << "" << 0.0 << "3722,5";
        QTest::newRow("1/2") << 1 << 2 << "" << "" << 0.0 << "5583,75";
        QTest::newRow("2/3") << 1 << 3 << "" << "" << 0.0 << "7445";
        // 11.167,50 × 3 / 7 = 4.786,07142…, kept to four decimals. Rounding 3/7 to four decimals
        // before multiplying would give a different figure.
        QTest::newRow("frazione 3/7") << 1 << 4 << "3" << "7" << 0.0 << "4786,0714";
        QTest::newRow("percentuale 12,5") << 1 << 5 << "" << "" << 12.5 << "1395,9375";
        QTest::newRow("solo permanente 1/4") << 0 << 0 << "" << "" << 0.0 << "2500";
        // 6.666,666… rounds up at the fourth decimal instead of being cut off.
        QTest::newRow("solo permanente 2/3") << 0 << 3 << "" << "" << 0.0 << "6666,6667";
        // A missing denominator arrives as zero, so the formula has to return 0 before it divides.
        QTest::newRow("frazione senza denominatore") << 1 << 4 << "1" << "" << 0.0 << "0";
        QTest::newRow("frazione senza numeratore") << 1 << 4 << "" << "5" << 0.0 << "0";
        QTest::newRow("frazione vuota") << 1 << 4 << "" << "" << 0.0 << "0";
        QTest::newRow("percentuale vuota") << 1 << 5 << "" << "" << 0.0 << "0";
    }
    void proporzione()
    {
        QFETCH(int, base);
        QFETCH(int, misura);
        QFETCH(QString, numeratore);
        QFETCH(QString, denominatore);
        QFETCH(double, percentuale);
        QFETCH(QString, atteso);
        DatiProporzione d;
        // Both amounts are filled for every row and differ from each other, so a formula that
        // picks the wrong base gives a wrong figure.
        d.curIPModificata = m("10.000,00");
        d.curTotaleBiologico = m("11.167,50");
        d.intBase = base;
        d.intMisura = misura;
        // Unlike the m helper, this accepts text that cannot be read and turns it into zero, which
        // is how the incomplete fractions reach the formula.
        d.curNumeratore = Money::fromItalian(numeratore).value_or(Money());
        d.curDenominatore = Money::fromItalian(denominatore).value_or(Money());
        d.dblPercentuale = percentuale;
        QCOMPARE(VizarMoraleInPercentuale(d), Money::fromItalian(atteso).value());
    }

    // The base is not set here, so the test also relies on a default DatiProporzione using the
    // biological total. The same object is reused with another measure, and the result must follow
    // the current measure alone. One third and two thirds of 100 round to 33,3333 and 66,6667,
    // which still add up to 100.
    void proporzioneSuCento()
    {
        DatiProporzione d;
        d.curTotaleBiologico = m("100,00");
        d.intMisura = UnTerzo;
        QCOMPARE(VizarMoraleInPercentuale(d), m("33,3333"));
        d.intMisura = DueTerzi;
        QCOMPARE(VizarMoraleInPercentuale(d), m("66,6667"));
        d.curTotaleBiologico = m("1.000,00");
        d.intMisura = APercentuale;
        d.dblPercentuale = 20;
        QCOMPARE(VizarMoraleInPercentuale(d), m("200,00"));
    }

    // Rows of the temporary periods at a daily value of 50,00, and at 80%.
    void righeTemporanee_data()
    {
        // Each row is days × 50 × its percentage × the share: 30 days at 100% give 1500, 20 at 75%
        // give 750 and 15 at 50% give 375, in total 2625. With share 80 each figure falls to four
        // fifths, and the total to 2100.
        QTest::addColumn<QString>("quota");
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<QString>("totale");
        QTest::newRow("quota 100") << "100" << QStringList{"1500", "750", "375", "0", "0"} << "2625";
        QTest::newRow("quota 80") << "80" << QStringList{"1200", "600", "300", "0", "0"} << "2100";
    }
    void righeTemporanee()
    {
        QFETCH(QString, quota);
        QFETCH(QStringList, righe);
        QFETCH(QString, totale);
        // Rows 3 and 4 without days contribute nothing.
        const std::array<Money, 5> giorni{m("30"), m("20"), m("15"), Money(), Money()};
        // The fourth period has a percentage but no days, so its zero comes from the days; the
        // fifth has neither.
        const std::array<Money, 5> percentuali{m("100"), m("75"), m("50"), m("50"), Money()};
        const RigheVizarMoraleTemporaneo r = VizarMoraleInvaliditàTemporanea(giorni, percentuali, m("50,00"),
                                                                             Money::fromItalian(quota).value());
        // The expected list must hold five entries, one for each period, including those that come
        // to zero.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(r.righe[std::size_t(i)], Money::fromItalian(righe[i]).value());
        QCOMPARE(r.totale, Money::fromItalian(totale).value());
    }

    // Hospital days, operations and the value per point.
    void importiUnitari_data()
    {
        // One formula serves all these cases: number × value × share. Ten days at 120 with share
        // 70 give 840. The number may have decimals, as in 12,5 points × 1.000 = 12.500, and a
        // zero number gives zero.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("quota");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("degenza tabella") << "10" << "100,00" << "70" << "700,00";
        QTest::newRow("degenza utente") << "10" << "120,00" << "70" << "840,00";
        QTest::newRow("tre giorni") << "3" << "100,00" << "100" << "300,00";
        QTest::newRow("punti 12,5") << "12,5" << "1.000,00" << "100" << "12.500,00";
        QTest::newRow("vuoto") << "0" << "100,00" << "100" << "0";
    }
    void importiUnitari()
    {
        QFETCH(QString, numero);
        QFETCH(QString, valore);
        QFETCH(QString, quota);
        QFETCH(QString, atteso);
        QCOMPARE(ImportoUnitarioAQuota(Money::fromItalian(numero).value(), Money::fromItalian(valore).value(),
                                       Money::fromItalian(quota).value()),
                 Money::fromItalian(atteso).value());
    }

    // The six amounts are all different, so leaving one out or counting one twice would change the
    // sum of 21,75.
    void totale()
    {
        QCOMPARE(TotaleVizarMorale(m("1"), m("2"), m("3,5"), m("4"), m("5"), m("6,25")), m("21,75"));
    }

    // The largest inputs do not fit the money type: the computation raises
    // instead of giving a wrapped-around figure.
    void fuoriLimite()
    {
        // These amounts fit the money type on their own; it is their product, about 3,65 million
        // billion, that does not.
        const Money giorni = m("36.500");
        const Money valore = m("99.999.999.999");
        QVERIFY_THROWS_EXCEPTION(ErroreImportoFuoriLimite, ImportoUnitarioAQuota(giorni, valore, m("100")));
        const std::array<Money, 5> g{giorni, giorni, giorni, giorni, giorni};
        const std::array<Money, 5> p{m("100"), m("100"), m("100"), m("100"), m("100")};
        QVERIFY_THROWS_EXCEPTION(ErroreImportoFuoriLimite, VizarMoraleInvaliditàTemporanea(g, p, valore, m("100")));
        // Each addend is valid by itself, so the exception must come from the addition. This
        // covers the running sum, where the checks above cover the products.
        const Money grande = Money::fromInteger(400000000000000);
        QVERIFY_THROWS_EXCEPTION(ErroreImportoFuoriLimite,
                                 TotaleVizarMorale(grande, grande, grande, Money(), Money(), Money()));
        // The largest amount the fields hold still adds up.
        const Money massimo = m("999.999.999.999");
        QCOMPARE(TotaleVizarMorale(massimo, massimo, massimo, massimo, massimo, massimo), m("5.999.999.999.994"));
    }
};

// Runs the slots without creating any application object, so a test added here cannot count on an
// event loop or on QCoreApplication.
QTEST_APPLESS_MAIN(TestFormuleMorale)
#include "tst_formulemorale.moc"
