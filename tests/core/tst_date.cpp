/*
 * Checks the date helpers declared in core/Date.h: reading typed dates, converting between text
 * and QDate, ages, month lengths, completing partly typed years and dates, and moving a date by
 * keyboard. Qt Test runs a slot whose name ends in _data first, to fill a table, then runs the
 * slot of the same name once per row, fetching the columns by name. Several helpers depend on the
 * current day, so a fixed one is set before a row runs and taken away after it. A failed reading
 * shows up in three ways, depending on the helper: the blank mask, an empty string or an
 * exception.
 */
#include <QtTest>
#include "core/Date.h"

class TestDate : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, not once per table. A test may
    // therefore set another day, as completaAnno does, and the next row still starts from 14 May
    // 2026. Changing this day changes the results expected for the rows that speak of "this year".
    void init() { ImpostaDataOggi(QDate(2026, 5, 14)); }
    void cleanup() { ImpostaDataOggi(QDate()); }

    void normalizzaData_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        // Here the century comes from a fixed cut, not from the current day: 56 becomes 2056,
        // although that is thirty years after the day set in init, and 57 becomes 1957.
        QTest::newRow("two-digit year 57 is 1957") << "05-03-57" << "05-03-1957";
        QTest::newRow("two-digit year 56 is 2056") << "05-03-56" << "05-03-2056";
        QTest::newRow("99 is 1999") << "31-12-99" << "31-12-1999";
        QTest::newRow("00 is 2000") << "01-01-00" << "01-01-2000";
        // The input mask pads a two-digit year with two blanks up to ten characters, so trailing
        // blanks must not make the year count as partly typed.
        QTest::newRow("masked two-digit year") << "05-03-20  " << "05-03-2020";
        QTest::newRow("full date") << "05-03-2020" << "05-03-2020";
        QTest::newRow("short form padded") << "5-3-20" << "05-03-2020";
        // The total length matters as well as the fields. Six characters such as 5-3-20 are
        // accepted and padded, while these nine are refused even though day, month and year could
        // all be read.
        QTest::newRow("nine characters: a year partly typed") << "5-03-2020" << "  -  -    ";
        QTest::newRow("slashes") << "05/03/2020" << "05-03-2020";
        // Two blanks, dash, two blanks, dash, four blanks is the form of an empty date. It is also
        // the answer for any text refused in this table, so a caller gets the same value for
        // "nothing typed" and "not a date".
        QTest::newRow("empty mask") << "  -  -    " << "  -  -    ";
        QTest::newRow("empty text") << "" << "  -  -    ";
        QTest::newRow("three-digit year") << "05-03-202" << "  -  -    ";
        QTest::newRow("masked three-digit year") << "05-03-202 " << "  -  -    ";
        QTest::newRow("one-digit year") << "05-03-2" << "  -  -    ";
        QTest::newRow("31 February") << "31-02-2020" << "  -  -    ";
        QTest::newRow("leap day") << "29-02-2024" << "29-02-2024";
        QTest::newRow("no leap day") << "29-02-2023" << "  -  -    ";
        QTest::newRow("month 13") << "01-13-2020" << "  -  -    ";
        QTest::newRow("letters") << "ab-cd-efgh" << "  -  -    ";
        QTest::newRow("day and month only") << "05-03" << "  -  -    ";
        // Eight characters are always read as dd-mm-yy, as typed into the mask.
        QTest::newRow("eight characters, one-digit day") << "5-3-2020" << "  -  -    ";
    }
    void normalizzaData()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(NormalizzaData(testo), atteso);
        // Both functions must agree on every row: a text is valid exactly when normalizing it
        // gives something other than the blank mask. Changing the rules of one without the other
        // fails here.
        QCOMPARE(DataValida(testo), atteso != strDataVuota);
    }

    void normalizzaDataDiNascita_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        // A birth year cannot lie ahead, so a two-digit year that would fall after the current one
        // goes back a century: 30 would be 2030, later than 2026, and becomes 1930. NormalizzaData
        // has no such step and leaves 56 at 2056.
        QTest::newRow("later than this year: 1930") << "05-03-30" << "05-03-1930";
        QTest::newRow("this year stays") << "05-03-26" << "05-03-2026";
        QTest::newRow("57 is 2057, then 1957") << "05-03-57" << "05-03-1957";
        QTest::newRow("earlier year") << "05-03-10" << "05-03-2010";
        // The step back applies to two-digit years. Four typed digits are taken as meant, even
        // when they lie in the future.
        QTest::newRow("four digits untouched") << "05-03-2030" << "05-03-2030";
        QTest::newRow("partial year") << "05-03-2" << "  -  -    ";
        QTest::newRow("not a date") << "  -  -    " << "  -  -    ";
    }
    void normalizzaDataDiNascita()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(NormalizzaDataDiNascita(testo), atteso);
    }

    void convertitori()
    {
        // The blank mask and the invalid QDate stand for each other in both directions, so an
        // empty field survives a trip through QDate and back.
        QCOMPARE(DataDaTesto("  -  -    "), QDate());
        QCOMPARE(DataDaTesto("07-09-2021"), QDate(2021, 9, 7));
        QCOMPARE(TestoDaData(QDate()), strDataVuota);
        QCOMPARE(TestoDaData(QDate(2021, 9, 7)), QString("07-09-2021"));
        QCOMPARE(DataOggi(), QDate(2026, 5, 14));
    }

    // Completed years and months, counted to the day.
    void etaInAnniEMesi_data()
    {
        QTest::addColumn<QString>("dal");
        QTest::addColumn<QString>("al");
        QTest::addColumn<QString>("atteso");
        // The answer is one text, years and months joined by a semicolon. One day short of forty
        // years gives 39 full years and 11 full months, not 40;0.
        QTest::newRow("day before the birthday") << "15-06-1980" << "14-06-2020" << "39;11";
        QTest::newRow("on the birthday") << "15-06-1980" << "15-06-2020" << "40;0";
        QTest::newRow("day after the birthday") << "15-06-1980" << "16-06-2020" << "40;0";
        // The month number goes from 1 to 2 but a single day has passed, so subtracting month
        // numbers alone would wrongly give 0;1.
        QTest::newRow("across a month boundary only") << "31-01-2000" << "01-02-2000" << "0;0";
        // February has no 31st, so its last day completes the month. The leap-day row below
        // follows the same rule: a year from 29-02-2000 is complete on 28-02-2001.
        QTest::newRow("month end reached in a shorter month") << "31-01-2023" << "28-02-2023" << "0;1";
        QTest::newRow("equal dates") << "10-10-2010" << "10-10-2010" << "0;0";
        QTest::newRow("three months") << "10-01-2010" << "10-04-2010" << "0;3";
        QTest::newRow("born on a leap day") << "29-02-2000" << "28-02-2001" << "1;0";
        // With the dates swapped both parts carry the minus sign, so neither can be read without
        // its own sign.
        QTest::newRow("second date first") << "14-06-2020" << "15-06-1980" << "-39;-11";
    }
    void etaInAnniEMesi()
    {
        QFETCH(QString, dal);
        QFETCH(QString, al);
        QFETCH(QString, atteso);
        QCOMPARE(EtaInAnniEMesi(dal, al), atteso);
    }
    void etaDiUnaNonData()
    {
        QVERIFY_THROWS_EXCEPTION(ErroreConversione, EtaInAnniEMesi("  -  -    ", "01-01-2000"));
    }

    void mesiTotali()
    {
        // 40 years times 12 plus 3 months is 483.
        QCOMPARE(MesiTotali("40", "3"), qint16(483));
        QCOMPARE(MesiTotali("", ""), qint16(0));
        // Years and months are rounded separately before the multiplication: 2 * 12 + 4 = 28.
        // Rounding the total of 33,5 months would give 34 instead.
        QCOMPARE(MesiTotali("2,5", "3,5"), qint16(28)); // halves to even: 2 and 4
        QVERIFY_THROWS_EXCEPTION(ErroreTipoNonCorrispondente, MesiTotali("abc", "1"));
        // 3000 years are 36000 months, above the 32767 a qint16 can hold. The overflow must be
        // reported, not wrapped to a negative count.
        QVERIFY_THROWS_EXCEPTION(ErroreOverflow, MesiTotali("3000", "0"));
    }

    void giorniDelMese_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("giorni");
        QTest::newRow("February 2024") << QDate(2024, 2, 10) << 29;
        QTest::newRow("February 2023") << QDate(2023, 2, 1) << 28;
        // A century year is a leap year when 400 divides it: 2100 has 28 days in February, 2000
        // has 29. A plain test for division by four would fail here.
        QTest::newRow("February 2100") << QDate(2100, 2, 28) << 28;
        QTest::newRow("February 2000") << QDate(2000, 2, 28) << 29;
        QTest::newRow("April") << QDate(2024, 4, 30) << 30;
        QTest::newRow("December") << QDate(2024, 12, 1) << 31;
    }
    void giorniDelMese()
    {
        QFETCH(QDate, data);
        QFETCH(int, giorni);
        QCOMPARE(int(GiorniDelMese(data)), giorni);
    }

    void completaAnno_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        // The typed digits replace the end of the current year, and a result still to come drops
        // back by one step of the digit before them: 7 gives 2027 and so 2017, 27 gives 2027 and
        // so 1927, 999 gives 2999 and so 1999. A leading zero counts as a digit, so 025 is 2025.
        QTest::newRow("7") << "7" << "2017";
        QTest::newRow("6 is this year") << "6" << "2026";
        QTest::newRow("26") << "26" << "2026";
        QTest::newRow("27") << "27" << "1927";
        QTest::newRow("999") << "999" << "1999";
        QTest::newRow("025") << "025" << "2025";
        QTest::newRow("four digits unchanged") << "1990" << "1990";
        QTest::newRow("empty unchanged") << "" << "";
    }
    void completaAnno()
    {
        // Replaces the day set by init with the first of January, so 6 and 26 must count as the
        // current year from its very first day.
        ImpostaDataOggi(QDate(2026, 1, 1));
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(CompletaAnno(testo), atteso);
    }
    void completaAnnoNonNumerico()
    {
        QVERIFY_THROWS_EXCEPTION(ErroreConversione, CompletaAnno("a7"));
    }

    void completaDataDigitata_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        // Bare digits are read by their count: one or two are a day in the current month, four add
        // the month, six a two-digit year, eight a full year. The missing parts come from the
        // fixed day, hence May 2026.
        QTest::newRow("one digit") << "7" << "07-05-2026";
        QTest::newRow("two digits") << "17" << "17-05-2026";
        QTest::newRow("day and month") << "0503" << "05-03-2026";
        QTest::newRow("yy 90") << "050390" << "05-03-1990";
        QTest::newRow("yy 25") << "050325" << "05-03-2025";
        // The century follows the current year here, not the fixed cut of NormalizzaData, which
        // keeps years up to 56 in the 2000s.
        QTest::newRow("yy 27 is later: 1927") << "050327" << "05-03-1927";
        QTest::newRow("eight digits") << "05032020" << "05-03-2020";
        // Five digits could be split in more than one way, so nothing is guessed. The refusal is
        // an empty string, not the blank mask.
        QTest::newRow("five digits") << "05032" << "";
        // The same eight characters are refused by NormalizzaData, which reads that length as
        // dd-mm-yy. The two functions are not interchangeable.
        QTest::newRow("d-m-yyyy") << "5-3-2020" << "05-03-2020";
        QTest::newRow("dashes elsewhere") << "050-3-2020" << "";
        QTest::newRow("no date") << "31022020" << "";
    }
    void completaDataDigitata()
    {
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        QCOMPARE(CompletaDataDigitata(testo), atteso);
    }

    void spostaDataConTasto_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QString>("attesa");
        // The keypad flag is what tells the keypad plus and minus from those of the main keyboard.
        // Keys and flags travel as int so the table needs no Qt enum columns.
        const int kp = Qt::KeypadModifier;
        // A month forward from the 31st stops at the last day of the shorter month instead of
        // running over into March.
        QTest::newRow("Ctrl+plus: month end") << "31-01-2023" << int(Qt::Key_Plus) << int(Qt::ControlModifier | kp) << "28-02-2023";
        QTest::newRow("Ctrl+minus") << "31-03-2024" << int(Qt::Key_Minus) << int(Qt::ControlModifier | kp) << "29-02-2024";
        // Seven days from 28 February 2024 pass through the 29th and end on 6 March; in a common
        // year they would end on the 7th.
        QTest::newRow("Alt+plus: a week") << "28-02-2024" << int(Qt::Key_Plus) << int(Qt::AltModifier | kp) << "06-03-2024";
        QTest::newRow("Alt+minus") << "03-01-2024" << int(Qt::Key_Minus) << int(Qt::AltModifier | kp) << "27-12-2023";
        QTest::newRow("plus") << "31-12-2023" << int(Qt::Key_Plus) << kp << "01-01-2024";
        QTest::newRow("minus") << "01-03-2024" << int(Qt::Key_Minus) << kp << "29-02-2024";
        QTest::newRow("Shift+plus: a day") << "10-02-2024" << int(Qt::Key_Plus) << int(Qt::ShiftModifier | kp) << "11-02-2024";
        // Ctrl and Alt together select neither the month nor the week and fall back to a single
        // day, as Shift does.
        QTest::newRow("Ctrl+Alt+plus: a day") << "10-02-2024" << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::AltModifier | kp) << "11-02-2024";
        QTest::newRow("plus of the main keyboard") << "10-02-2024" << int(Qt::Key_Plus) << 0 << "";
        QTest::newRow("Alt+End, leap year") << "10-02-2024" << int(Qt::Key_End) << int(Qt::AltModifier) << "29-02-2024";
        QTest::newRow("Alt+End") << "10-02-2023" << int(Qt::Key_End) << int(Qt::AltModifier) << "28-02-2023";
        QTest::newRow("Alt+End, 2100 moves nothing") << "10-02-2100" << int(Qt::Key_End) << int(Qt::AltModifier) << "";
        QTest::newRow("Alt+End, April") << "01-04-2023" << int(Qt::Key_End) << int(Qt::AltModifier) << "30-04-2023";
        QTest::newRow("Alt+Home") << "31-12-2023" << int(Qt::Key_Home) << int(Qt::AltModifier) << "01-12-2023";
        QTest::newRow("Home alone") << "31-12-2023" << int(Qt::Key_Home) << 0 << "";
    }
    void spostaDataConTasto()
    {
        QFETCH(QString, data);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QString, attesa);
        const QDate nuova = SpostaDataConTasto(DataDaTesto(data), tasto, Qt::KeyboardModifiers(modificatori));
        // An invalid result means the key moves nothing and is turned into an empty string to
        // match the table. Passing it to TestoDaData would give the blank mask instead.
        QCOMPARE(nuova.isValid() ? TestoDaData(nuova) : QString(), attesa);
    }
};

QTEST_APPLESS_MAIN(TestDate)
#include "tst_date.moc"
