/*
 * Checks conversions from loosely typed QVariant input to numbers, minimum and maximum, and text
 * helpers, at the values where rounding, range or parsing changes the result. The larger groups
 * are data driven: Qt Test calls a slot named with _data first, then runs the slot of the same
 * name once per row, and QFETCH reads the columns by name. The conversions report failure by
 * exception, so a small wrapper turns each call into an outcome that a table row can hold. The
 * slots share no state and can run in any order.
 */
#include "core/Errori.h"
#include "core/Valori.h"

#include <QDate>
#include <QtTest>


namespace {
enum class Esito { Valore, TipoErrato, Overflow };

// Runs f and drops its result, so a caller that wants the value must store it from inside the
// lambda. An exception of another type is not caught here and ends up as a failure in Qt Test.
template <class F> Esito esito(F f)
{
    try {
        f();
        return Esito::Valore;
    } catch (const ErroreTipoNonCorrispondente &) {
        return Esito::TipoErrato;
    } catch (const ErroreOverflow &) {
        return Esito::Overflow;
    }
}
} // namespace
// Lets the enum travel as a QVariant, which the test tables need for a column of this type. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Esito)

class TestValori : public QObject
{
    Q_OBJECT
private slots:
    // ValoreCurrency: anything that is not a number gives 0, exact Italian
    // text, halves of the fifth decimal to even.
    void valoreCurrency_data()
    {
        QTest::addColumn<QVariant>("ingresso");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("abc") << QVariant("abc") << "0.0000";
        // A variant holding a null string, which is not the same input as the variant without a
        // type in the next row.
        QTest::newRow("vuoto") << QVariant(QString()) << "0.0000";
        QTest::newRow("invalido") << QVariant() << "0.0000";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "0.0000";
        // A boolean is not read as 1 or -1.
        QTest::newRow("vero") << QVariant(true) << "0.0000";
        QTest::newRow("data") << QVariant(QDate(2020, 1, 1)) << "0.0000";
        QTest::newRow("italiano") << QVariant("1.234,56") << "1234.5600";
        QTest::newRow("euro") << QVariant("€ 1.234,5") << "1234.5000";
        QTest::newRow("negativo") << QVariant(" -0,75 ") << "-0.7500";
        // The rule of every number field: a "." only between thousands,
        // spaces ignored; "1.2" and "0.500" are no numbers, never 12 or 500.
        QTest::newRow("punto fuori dalle migliaia") << QVariant("1.2") << "0.0000";
        QTest::newRow("0.500") << QVariant("0.500") << "0.0000";
        QTest::newRow("1.5") << QVariant("1.5") << "0.0000";
        QTest::newRow("1 200") << QVariant("1 200") << "1200.0000";
        QTest::newRow("1.200") << QVariant("1.200") << "1200.0000";
        // The amount keeps four decimals. 0,00005 is half a unit of the fourth, between 0 and 1,
        // and goes to the even 0; 0,00015 is 1.5 units and goes to 2. Plain half-up rounding would
        // give 0.0001 here.
        QTest::newRow("mezzo pari giu") << QVariant("0,00005") << "0.0000";
        QTest::newRow("mezzo pari su") << QVariant("0,00015") << "0.0002";
        // 0.51 units is past the half, so the even rule does not apply and the result is one unit.
        QTest::newRow("oltre meta") << QVariant("0,000051") << "0.0001";
        QTest::newRow("virgola sola") << QVariant(",5") << "0.5000";
        QTest::newRow("due virgole") << QVariant("1,2,3") << "0.0000";
        QTest::newRow("intero") << QVariant(42) << "42.0000";
        QTest::newRow("double mezzo") << QVariant(2.00005) << "2.0000";
        // The raw number counts ten-thousandths: 12345 is 1.2345.
        QTest::newRow("money") << QVariant::fromValue(Money::fromRaw(12345)) << "1.2345";
        QTest::newRow("esponente") << QVariant("1e3") << "1000.0000";
    }
    void valoreCurrency()
    {
        QFETCH(QVariant, ingresso);
        QFETCH(QString, atteso);
        QCOMPARE(ValoreCurrency(ingresso).toDecimalText(), atteso);
    }

    // Unlike ValoreCurrency, text that is no number is an error here instead of 0. An empty text,
    // an invalid variant and a date still give 0.
    void valoreDouble_data()
    {
        QTest::addColumn<QVariant>("ingresso");
        QTest::addColumn<Esito>("previsto");
        QTest::addColumn<double>("atteso");
        QTest::newRow("abc") << QVariant("abc") << Esito::TipoErrato << 0.0;
        // Blanks alone are not the same as the empty text of the next row: they are a type error.
        QTest::newRow("spazi") << QVariant("  ") << Esito::TipoErrato << 0.0;
        QTest::newRow("vuoto") << QVariant("") << Esito::Valore << 0.0;
        QTest::newRow("invalido") << QVariant() << Esito::Valore << 0.0;
        QTest::newRow("data") << QVariant(QDate(2020, 1, 1)) << Esito::Valore << 0.0;
        QTest::newRow("italiano") << QVariant("1.234,5") << Esito::Valore << 1234.5;
        QTest::newRow("decimale col punto") << QVariant("0.5") << Esito::TipoErrato << 0.0;
        QTest::newRow("0.500") << QVariant("0.500") << Esito::TipoErrato << 0.0;
        QTest::newRow("1 200") << QVariant("1 200") << Esito::Valore << 1200.0;
        // The thousands point, the decimal comma and the exponent combine: 1200.5 times 10 is
        // 12005.
        QTest::newRow("1.200,5e1") << QVariant("1.200,5e1") << Esito::Valore << 12005.0;
        // The point is followed by one digit, not a group of three, so the exponent does not
        // rescue the text.
        QTest::newRow("1.5e1") << QVariant("1.5e1") << Esito::TipoErrato << 0.0;
        QTest::newRow("double") << QVariant(0.1) << Esito::Valore << 0.1;
        // Beyond the largest double, about 1.8e308, the call fails. A value too small for a
        // double, as in the next row, quietly becomes 0.
        QTest::newRow("enorme") << QVariant("1e400") << Esito::Overflow << 0.0;
        QTest::newRow("minuscolo") << QVariant("1e-400") << Esito::Valore << 0.0;
        QTest::newRow("troppe cifre") << QVariant(QString(400, '9')) << Esito::Overflow << 0.0;
    }
    void valoreDouble()
    {
        QFETCH(QVariant, ingresso);
        QFETCH(Esito, previsto);
        QFETCH(double, atteso);
        // No row expects -1, so a conversion that returned without setting v would show in the
        // comparison below.
        double v = -1;
        QCOMPARE(esito([&] { v = ValoreDouble(ingresso); }), previsto);
        if (previsto == Esito::Valore)
            QCOMPARE(v, atteso);
    }

    // The result must fit 16 bits, from -32768 to 32767, and halves go to the even neighbour: 2,5
    // gives 2 and 3,5 gives 4.
    void valoreInteger_data()
    {
        QTest::addColumn<QVariant>("ingresso");
        QTest::addColumn<Esito>("previsto");
        QTest::addColumn<int>("atteso");
        QTest::newRow("2,5") << QVariant("2,5") << Esito::Valore << 2;
        QTest::newRow("3,5") << QVariant("3,5") << Esito::Valore << 4;
        QTest::newRow("-2,5") << QVariant("-2,5") << Esito::Valore << -2;
        QTest::newRow("double 4.5") << QVariant(4.5) << Esito::Valore << 4;
        // Raw 55000 is 5.5, and its even neighbour is 6.
        QTest::newRow("money 5.5") << QVariant::fromValue(Money::fromRaw(55000)) << Esito::Valore << 6;
        QTest::newRow("massimo") << QVariant("32767") << Esito::Valore << 32767;
        // The range is checked after rounding: 32767,5 lies between 32767 and 32768, goes to the
        // even 32768 and no longer fits.
        QTest::newRow("32767,5 trabocca") << QVariant("32767,5") << Esito::Overflow << 0;
        QTest::newRow("-32768") << QVariant(-32768) << Esito::Valore << -32768;
        QTest::newRow("40000") << QVariant(40000) << Esito::Overflow << 0;
        QTest::newRow("abc") << QVariant("abc") << Esito::TipoErrato << 0;
        QTest::newRow("vuoto") << QVariant("") << Esito::Valore << 0;
    }
    void valoreInteger()
    {
        QFETCH(QVariant, ingresso);
        QFETCH(Esito, previsto);
        QFETCH(int, atteso);
        int v = -1;
        QCOMPARE(esito([&] { v = ValoreInteger(ingresso); }), previsto);
        if (previsto == Esito::Valore)
            QCOMPARE(v, atteso);
    }

    void valoreSingleEOverflow()
    {
        QCOMPARE(ValoreSingle(QVariant("1,5")), 1.5f);
        QCOMPARE(esito([] { ValoreSingle(QVariant("x1")); }), Esito::TipoErrato);
        // The largest float is about 3.4e38, so this double is valid but too big for the result.
        QCOMPARE(esito([] { ValoreSingle(QVariant(1e39)); }), Esito::Overflow);
        // Stored as ten-thousandths, 10^15 becomes 10^19, above the 64-bit limit of about 9.22e18.
        QCOMPARE(esito([] { ValoreCurrency(QVariant("1.000.000.000.000.000")); }), Esito::Overflow);
        QCOMPARE(esito([] { ValoreCurrency(QVariant(1e300)); }), Esito::Overflow);
        // The largest amount the type holds still reads.
        QCOMPARE(ValoreCurrency(QVariant("922.337.203.685.477,5807")).raw(), std::numeric_limits<qint64>::max());
        // The largest whole amount: times 10000 it is 9223372036854770000, still below the limit
        // of 9223372036854775807. One more, in the next check, is over it.
        QCOMPARE(ValoreCurrency(QVariant(Q_INT64_C(922337203685477))), Money::fromInteger(922337203685477));
        QCOMPARE(esito([] { ValoreCurrency(QVariant(Q_INT64_C(922337203685478))); }), Esito::Overflow);
        QCOMPARE(esito([] { ValoreCurrency(QVariant("922.337.203.685.477,5808")); }), Esito::Overflow);
    }

    void minimoMassimo()
    {
        // 3 and 3.0 compare equal, so the type of the result is what shows which argument came
        // back.
        QCOMPARE(Minimo(QVariant(3), QVariant(3.0)).typeId(), QMetaType::Double); // equal gives b
        QCOMPARE(Massimo(QVariant(), QVariant(0)), QVariant(0));                  // null gives b
        QCOMPARE(Minimo(QVariant(0), QVariant()), QVariant());
        QCOMPARE(Massimo(QVariant(5), QVariant(2)), QVariant(5));
        QCOMPARE(Minimo(QVariant("b"), QVariant("a")), QVariant("a"));
        // Amounts inside a variant must compare by value: 0 is greater than -3.
        const QVariant meno = QVariant::fromValue(Money::fromInteger(-3));
        QCOMPARE(Massimo(meno, QVariant::fromValue(Money())).value<Money>(), Money());
        QCOMPARE(Massimo(Money::fromInteger(-3), Money()), Money());
    }

    // Fields are counted from 1. Past the last field the last one is returned, while 0 gives an
    // empty text.
    void estraiElemento_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("separatore");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("secondo") << "a;b;c" << ";" << 2 << "b";
        QTest::newRow("primo") << "a;b;c" << ";" << 1 << "a";
        QTest::newRow("oltre: ultimo") << "a;b;c" << ";" << 5 << "c";
        QTest::newRow("zero") << "a;b;c" << ";" << 0 << "";
        QTest::newRow("senza separatore") << "abc" << ";" << 3 << "abc";
        // With no separator in the text the whole text comes back, even for n 0, which gives
        // nothing when a separator is present.
        QTest::newRow("senza separatore, n 0") << "abc" << ";" << 0 << "abc";
        QTest::newRow("spazio iniziale") << "Versione: 6.1.2" << ":" << 2 << " 6.1.2";
        QTest::newRow("campo vuoto") << "a;;c" << ";" << 2 << "";
        QTest::newRow("ultimo vuoto") << "a;" << ";" << 2 << "";
        // The capital X does not split, so the fields are "aXb" and "c".
        QTest::newRow("maiuscole distinte") << "aXbxc" << "x" << 2 << "c";
    }
    void estraiElemento()
    {
        QFETCH(QString, testo);
        QFETCH(QString, separatore);
        QFETCH(int, n);
        QFETCH(QString, atteso);
        // The function takes a single character; at(0) needs a separator column that is not empty.
        QCOMPARE(EstraiElemento(testo, separatore.at(0), n), atteso);
    }

    // The text is trimmed first, then padded on the left up to n, or cut to its first n characters
    // when longer.
    void riempiASinistra_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("riempimento");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("zeri") << "3" << 2 << "0" << "03";
        QTest::newRow("spazi tolti") << " 12 " << 5 << " " << "   12";
        QTest::newRow("tagliato") << "12345" << 3 << "0" << "123";
        QTest::newRow("esatto") << "123" << 3 << "0" << "123";
        // A longer fill text is not repeated as a pattern: its first character alone is used.
        QTest::newRow("primo carattere") << "7" << 3 << "*-" << "**7";
    }
    void riempiASinistra()
    {
        QFETCH(QString, testo);
        QFETCH(int, n);
        QFETCH(QString, riempimento);
        QFETCH(QString, atteso);
        QCOMPARE(RiempiASinistra(testo, n, riempimento), atteso);
    }

    void spezzaTesto_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("tre righe") << "uno due tre" << 5 << "uno\ndue\ntre";
        QTest::newRow("corto, non rifilato") << " ab " << 5 << " ab ";
        // The blank is the sixth character, so the first line can use all five places and the
        // blank itself is dropped.
        QTest::newRow("spazio a n+1") << "abcde fgh" << 5 << "abcde\nfgh";
        QTest::newRow("spazio a n") << "abcd efgh" << 5 << "abcd\nefgh";
        // A word longer than n is cut every n characters. Its rest "ij" would fill five places
        // together with "kl", so the break falls on the blank.
        QTest::newRow("parola lunga tagliata") << "abcdefghij kl" << 4 << "abcd\nefgh\nij\nkl";
        // "Tabella del Tribunale" is 21 characters, one too many, so the first line ends at "del";
        // "Tribunale di Milano" is 19 and fits.
        QTest::newRow("descrizione") << "Tabella del Tribunale di Milano edizione 2021"
                                     << 20 << "Tabella del\nTribunale di Milano\nedizione 2021";
    }
    void spezzaTesto()
    {
        QFETCH(QString, testo);
        QFETCH(int, n);
        QFETCH(QString, atteso);
        const QString r = SpezzaTesto(testo, n);
        QCOMPARE(r, atteso);
        for (const QString &riga : r.split('\n'))
            QVERIFY(riga.size() <= n || testo.size() <= n);
        // No text is lost but the blanks at the cuts.
        QCOMPARE(QString(r).remove('\n').remove(' '), QString(testo).remove(' '));
    }

    void testiECaratteri()
    {
        QCOMPARE(ContaCarattere("1.234.567", "."), 2);
        // The count is case sensitive: the middle "A" is left out.
        QCOMPARE(ContaCarattere("aAa", "a"), 2);
        // Without a third argument the character is removed.
        QCOMPARE(SostituisciCarattere("1.234.567", "."), QString("1234567"));
        QCOMPARE(SostituisciCarattere("a b", " ", "_"), QString("a_b"));
        // The prefix is seven characters long, so the result starts at the eighth; a text shorter
        // than that gives an empty one.
        QCOMPARE(TestoDalCarattere8("T*I*N*_Tabella"), QString("Tabella"));
        QCOMPARE(TestoDalCarattere8("corto"), QString());
        // Code 8 is backspace, accepted although it is not in the list.
        QVERIFY(CarattereAmmesso(8, "0123456789"));
        // Case is ignored here: "a" passes because the list holds "A".
        QVERIFY(CarattereAmmesso('a', "0123456789ABC"));
        QVERIFY(!CarattereAmmesso('x', "0123456789"));
        QVERIFY(CarattereAmmesso('/', "0123456789 .-/"));
        QCOMPARE(CarattereMaiuscolo('a'), int('A'));
        QCOMPARE(CarattereMaiuscolo(0xE0), 0xC0); // à -> À
        QCOMPARE(CarattereMaiuscolo('1'), int('1'));
    }
};

// Starts the tests without a GUI, so no display is needed. The .moc include below is required
// because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestValori)
#include "tst_valori.moc"
