// The formulas of the biological damage with the worked figures of the
// court-table and biological-damage rules.
#include "calc/FormuleBiologico.h"
#include "calc/FormuleCalcoloVizar.h"
#include "calc/ImportiControllati.h"

#include <QTest>

namespace {
// Reads an amount in Italian notation, with a comma before the decimals. The result is unwrapped
// without a check, so a literal must be a number that fromItalian accepts.
Money m(const char *testo) { return Money::fromItalian(QString::fromLatin1(testo)).value(); }
} // namespace

// QtTest runs the private slots as tests. A slot ending in _data runs first and fills the rows for
// the slot of the same name, which then runs once per row. The remaining slots check fixed cases
// directly. Expected figures are written as Italian text, so a row can be checked by hand against
// the rules.
class TestFormuleBiologico : public QObject
{
    Q_OBJECT
private slots:
    // The table amounts are passed in already interpolated: 12,5 points lie halfway between 20.000
    // and 22.000, hence 21.000, and "_bis" gives 17.800 in the same way. From there 21.000 / 12,5
    // = 1.680 is the point value, 21.000 × 80% = 16.800 the amount, 17.800 × 80% = 14.240 the
    // "_bis" amount and 16.800 × 1,2 = 20.160 the ceiling.
    void permanente_data()
    {
        QTest::addColumn<double>("tabella");
        QTest::addColumn<double>("bis");
        QTest::addColumn<QString>("punti");
        QTest::addColumn<QString>("quota");
        QTest::addColumn<QString>("valorePunto");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("ipVizar");
        QTest::addColumn<QString>("tetto");
        // 12,5 points, column "40" 20.000 at 12 and 22.000 at 13, "_bis"
        // 17.000 and 18.600, share 80.
        QTest::newRow("12,5 punti") << 21000.0 << 17800.0 << "12,5" << "80" << "1.680,00" << "16.800,00" << "14.240,00"
                                    << "20.160,00";
        // 7,5 points, column "35" 9.800 and 11.600, share 75.
        QTest::newRow("7,5 punti") << 10700.0 << 8560.0 << "7,5" << "75" << "1.426,67" << "8.025,00" << "6.420,00"
                                   << "9.630,00";
        // Share 80, table 10.000, "_bis" 7.000.
        QTest::newRow("quota 80") << 10000.0 << 7000.0 << "10" << "80" << "1.000,00" << "8.000,00" << "5.600,00"
                                  << "9.600,00";
    }
    void permanente()
    {
        // Names and types must match the columns declared in the _data slot, since QFETCH looks
        // the values up by name at run time.
        QFETCH(double, tabella);
        QFETCH(double, bis);
        QFETCH(QString, punti);
        QFETCH(QString, quota);
        QFETCH(QString, valorePunto);
        QFETCH(QString, ip);
        QFETCH(QString, ipVizar);
        QFETCH(QString, tetto);
        const Money p = Money::fromItalian(punti).value();
        const Money s = Money::fromItalian(quota).value();
        // The point value takes no share: it divides the full table amount by the points. In the
        // second row 10.700 / 7,5 = 1.426,666… is shown as 1.426,67.
        QCOMPARE(ValorePuntoDaTabella(tabella, p).formatItalian(2), valorePunto);
        const Money importo = ImportoIPTabella(tabella, s);
        QCOMPARE(importo.formatItalian(2), ip);
        const Money vizar = ImportoIPVizar(bis, s);
        QCOMPARE(vizar.formatItalian(2), ipVizar);
        // The ceiling starts from the table amount and applies the share itself. Passing an amount
        // already reduced by the share would apply it twice.
        QCOMPARE(TettoVentiPerCento(tabella, s).formatItalian(2), tetto);
    }

    // Checks the warning texts character by character, including the \r breaks and the point added
    // after the currency sign. The lire use the fixed rate of 1936,27 and are shown without
    // decimals: 20.160 gives 39.035.203,2, written 39.035.203. In the longer message the point
    // limit is passed in as 800 × 1,2 = 960, while the overall maximum is 4.000 × 1,2 = 4.800.
    void didascaliaEMessaggio20()
    {
        QCOMPARE(DidascaliaSuperato20(m("20160"), QStringLiteral("€")),
                 QStringLiteral("ATTENZIONE: è stato superato il 20% dell'importo del danno biologico liquidabile "
                                "(max €. 20.160,00 (L. 39.035.203))"));
        QCOMPARE(DidascaliaSuperato20(m("9600"), QStringLiteral("E")),
                 QStringLiteral("ATTENZIONE: è stato superato il 20% dell'importo del danno biologico liquidabile "
                                "(max E. 9.600,00 (L. 18.588.192))"));
        // 5 points, share 100, table 4.000: point 800, at most 960 a point.
        QCOMPARE(MessaggioSuperato20(800.0 * 1.2, TettoVentiPerCento(4000, Money::fromInteger(100)), QStringLiteral("€")),
                 QStringLiteral("L'importo liquidabile non può essere superiore\ra €. 960,00 (L. 1.858.819) a punto per un "
                                "importo\rcomplessivo massimo di €. 4.800,00 (L. 9.294.096)."));
        // The limit itself is still allowed: 800 × 1,2 is exactly 960.
        QVERIFY(!ValoreUtenteOltreVentiPerCento(m("960"), m("800")));
        QVERIFY(ValoreUtenteOltreVentiPerCento(m("960,01"), m("800")));
        // An excess of 0,004 disappears at two decimals, so it must not count as going over, while
        // a full cent does.
        QVERIFY(!ValoreUtenteOltreVentiPerCento(m("960,004"), m("800")));
    }

    // The percentage is added to the amount, and a negative one reduces it: 1000 at -99% leaves
    // 10. The flag tells whether the result passes 120% of the starting amount, so exactly 20% is
    // still within it and 20,01% is not.
    void aumentoPersonalizzato_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("percentuale");
        QTest::addColumn<QString>("modificata");
        QTest::addColumn<bool>("supera");
        QTest::newRow("20%: al tetto") << "1000" << "20" << "1200" << false;
        QTest::newRow("20,01%: oltre") << "1000" << "20,01" << "1200,1" << true;
        QTest::newRow("-99%") << "1000" << "-99" << "10" << false;
        QTest::newRow("50%") << "1000" << "50" << "1500" << true;
        // With a zero amount both the result and its ceiling are 0, and equality is not an excess.
        QTest::newRow("nessun importo") << "0" << "10" << "0" << false;
        // 333,33 × 1,0015 = 333,829995, which becomes 333,83 once brought to cents.
        QTest::newRow("mezzo centesimo") << "333,33" << "0,15" << "333,83" << false;
    }
    void aumentoPersonalizzato()
    {
        QFETCH(QString, ip);
        QFETCH(QString, percentuale);
        QFETCH(QString, modificata);
        QFETCH(bool, supera);
        const Money i = Money::fromItalian(ip).value();
        const Money r = ImportoIPModificata(i, Money::fromItalian(percentuale).value());
        QCOMPARE(r.roundedHalfEven(2), Money::fromItalian(modificata).value());
        // The comparison receives the amount as computed, before rounding to cents. The modified
        // amount goes first and the starting one second; swapping them would reverse the test.
        QCOMPARE(SuperaVentiPerCento(r, i), supera);
    }

    // The coefficient is the second amount over the first, written with three decimals: 1426,6667
    // / 1500 = 0,9511… gives 0,951. A zero first amount yields 0,000 instead of a division by
    // zero.
    void coefficienteRiduzione()
    {
        QCOMPARE(CoefficienteRiduzione(m("100"), m("85")), QStringLiteral("0,850"));
        QCOMPARE(CoefficienteRiduzione(Money(), m("85")), QStringLiteral("0,000"));
        QCOMPARE(CoefficienteRiduzione(m("1500"), m("1426,6667")), QStringLiteral("0,951"));
    }

    // A step goes to the next multiple of 0,5 in the chosen direction, not by a flat 0,5: 12,3
    // goes up to 12,5 and 12,7 comes down to 12,5. The result stays between 0 and the limit, which
    // is 9 in the micro rows. At either end the same value comes back, whereas 12,25, with its two
    // decimals, gives no result at all.
    void spin_data()
    {
        QTest::addColumn<QString>("punti");
        QTest::addColumn<bool>("su");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("atteso");   // empty: nothing written
        QTest::newRow("su da 12,3") << "12,3" << true << 100 << "12,5";
        QTest::newRow("su da 12,5") << "12,5" << true << 100 << "13";
        QTest::newRow("giù da 12") << "12" << false << 100 << "11,5";
        QTest::newRow("giù da 12,5") << "12,5" << false << 100 << "12";
        QTest::newRow("giù da 12,7") << "12,7" << false << 100 << "12,5";
        QTest::newRow("giù da 0") << "0" << false << 100 << "0";
        QTest::newRow("su da 100") << "100" << true << 100 << "100";
        QTest::newRow("micro su da 8,5") << "8,5" << true << 9 << "9";
        QTest::newRow("micro su da 9") << "9" << true << 9 << "9";
        QTest::newRow("centesimi") << "12,25" << true << 100 << "";
    }
    void spin()
    {
        QFETCH(QString, punti);
        QFETCH(bool, su);
        QFETCH(int, limite);
        QFETCH(QString, atteso);
        const auto r = PuntiSpin(Money::fromItalian(punti).value(), su, limite);
        // An empty expected text stands for no result, so presence is compared before the value is
        // read.
        QCOMPARE(r.has_value(), !atteso.isEmpty());
        if (r)
            QCOMPARE(*r, Money::fromItalian(atteso).value());
        QCOMPARE(TestoPuntiMorale(m("12,5")), QStringLiteral("12,5%"));
    }

    // The amount is days × daily value × percentage × share: 7 × 55 = 385, at 25% it is 96,25 and
    // at 75% it is 72,1875. That last row needs all four decimals of the money type, so rounding
    // to cents inside the formula would break it.
    void temporanea_data()
    {
        QTest::addColumn<QString>("giorni");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("percentuale");
        QTest::addColumn<QString>("quota");
        QTest::addColumn<bool>("parziale");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("ITA 30 giorni") << "30" << "50" << "100" << "100" << false << "1500";
        QTest::newRow("ITA quota 80") << "30" << "50" << "100" << "80" << false << "1200";
        QTest::newRow("ITA 10 giorni quota 80") << "10" << "50" << "100" << "80" << false << "400";
        QTest::newRow("ITA al 50%") << "10" << "50" << "50" << "100" << false << "250";
        QTest::newRow("ITP 20 giorni al 50%") << "20" << "50" << "50" << "100" << true << "500";
        QTest::newRow("ITP quota 75") << "7" << "55" << "25" << "75" << true << "72,1875";
    }
    void temporanea()
    {
        QFETCH(QString, giorni);
        QFETCH(QString, valore);
        QFETCH(QString, percentuale);
        QFETCH(QString, quota);
        QFETCH(bool, parziale);
        QFETCH(QString, atteso);
        auto v = [](const QString &t) { return Money::fromItalian(t).value(); };
        // Both functions take their arguments in the same order, and the flag picks which one is
        // tested. ImportoITA applies the percentage too, as the 50% row shows.
        const Money r = parziale ? ImportoITP(v(giorni), v(valore), v(percentuale), v(quota))
                                 : ImportoITA(v(giorni), v(valore), v(percentuale), v(quota));
        QCOMPARE(r, v(atteso));
    }

    // Both formulas must raise this exact exception type; a returned figure or a different
    // exception fails the test.
    void overflowRiferito()
    {
        // Days and daily value at their bounds, times 100: beyond the money range.
        QVERIFY_THROWS_EXCEPTION(ErroreImportoFuoriLimite,
                                 ImportoITP(m("36500"), m("99999999999"), m("100"), m("100")));
        QVERIFY_THROWS_EXCEPTION(ErroreImportoFuoriLimite,
                                 ImportoITA(m("36500"), m("99999999999"), m("100"), m("100")));
    }

    // The minimum decides the wording: when it is zero, the label loses "medio" and the range text
    // is empty, even with a maximum of 60. A zero maximum does not hide the range. The last check
    // converts before formatting: 1.234,5 × 1936,27 = 2.390.325,315, shown as whole lire.
    void didascalieGiornaliere()
    {
        const auto conRange = DidascalieGiornaliero(m("40"), m("60"));
        QCOMPARE(conRange.lblDBio4, QStringLiteral("Valore medio giornaliero (da tabella)"));
        QCOMPARE(conRange.lblDBio27, QStringLiteral("Min 40,00 - Max 60,00"));
        const auto senza = DidascalieGiornaliero(Money(), m("60"));
        QCOMPARE(senza.lblDBio4, QStringLiteral("Valore giornaliero (da tabella)"));
        QCOMPARE(senza.lblDBio27, QString());
        QCOMPARE(DidascalieGiornaliero(m("40"), Money()).lblDBio27, QStringLiteral("Min 40,00 - Max 0,00"));
        QCOMPARE(TestoEuroRange(m("1234,5"), QStringLiteral("€")), QStringLiteral("€. 1.234,50"));
        QCOMPARE(TestoLireRange(EuroInLire(m("1234,5"))), QStringLiteral("(L. 2.390.325)"));
    }
};

// Runs the slots under a QCoreApplication, with no GUI. The .moc include that follows is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFormuleBiologico)
#include "tst_formulebiologico.moc"
