/*
 * Checks the spelling of numbers in words, in Italian, English, French and German, chosen by the
 * codes 1 to 4. NumeroInLettere takes a QVariant, so both integers and typed texts are tried, and
 * a flag makes it speak the leading zeros of a cents field. A value it cannot spell comes back as
 * an error text in the chosen language, while an unknown language code throws. ImportoInLettere
 * and InteroInLettere are checked after it for whole amounts and signed integers, in Italian.
 */
#include "core/Errori.h"
#include "core/NumeroInLettere.h"

#include <QtTest>

class TestNumeroInLettere : public QObject
{
    Q_OBJECT
private slots:
    void parole_data()
    {
        QTest::addColumn<QVariant>("valore");
        QTest::addColumn<int>("lingua");
        QTest::addColumn<bool>("decimale");
        QTest::addColumn<QString>("atteso");
        // Italian
        QTest::newRow("it 0") << QVariant(0) << 1 << false << "zero";
        // Without the cents flag, leading zeros of a text are dropped, and a text made of zeros
        // alone is a single zero.
        QTest::newRow("it '000'") << QVariant("000") << 1 << false << "zero";
        QTest::newRow("it 1") << QVariant(1) << 1 << false << "uno";
        QTest::newRow("it 21") << QVariant(21) << 1 << false << "ventuno";
        // The tens lose their last vowel before uno and otto, as in ventuno and ventotto. Cento
        // keeps its own, so 108 is centootto and 180 centoottanta.
        QTest::newRow("it 28") << QVariant(28) << 1 << false << "ventotto";
        QTest::newRow("it 101") << QVariant(101) << 1 << false << "centouno";
        QTest::newRow("it 108") << QVariant(108) << 1 << false << "centootto";
        QTest::newRow("it 180") << QVariant(180) << 1 << false << "centoottanta";
        QTest::newRow("it 1000") << QVariant(1000) << 1 << false << "mille";
        QTest::newRow("it 1001") << QVariant(1001) << 1 << false << "milleuno";
        // From two thousand up, the thousands, millions and milliards end with a space that
        // separates them from what follows, and it stays when nothing does. One thousand is the
        // exception: mille has no space, so 1001 is milleuno.
        QTest::newRow("it 2000") << QVariant(2000) << 1 << false << "duemila ";
        QTest::newRow("it 2021") << QVariant(2021) << 1 << false << "duemila ventuno";
        QTest::newRow("it 21000") << QVariant(21000) << 1 << false << "ventunomila ";
        QTest::newRow("it 101000") << QVariant(101000) << 1 << false << "centounomila ";
        QTest::newRow("it 1e6") << QVariant(1000000) << 1 << false << "unmilione ";
        QTest::newRow("it 1001000") << QVariant(1001000) << 1 << false << "unmilione mille";
        QTest::newRow("it 2500000") << QVariant(2500000) << 1 << false << "duemilioni cinquecentomila ";
        QTest::newRow("it 1e9") << QVariant(Q_INT64_C(1000000000)) << 1 << false << "unmiliardo ";
        // The points between thousands in a typed text are ignored, so it reads like the plain
        // number.
        QTest::newRow("it con punti") << QVariant("1.234.567") << 1 << false
                                      << "unmilione duecentotrentaquattromila cinquecentosessantasette";
        QTest::newRow("it dodici nove") << QVariant("999999999999") << 1 << false
                                        << "novecentonovantanovemiliardi novecentonovantanovemilioni "
                                           "novecentonovantanovemila novecentonovantanove";
        // Twelve digits are the limit, as the row above shows. One digit more gives the error
        // text, not an exception, so a caller who prints the result prints that message.
        QTest::newRow("it 13 cifre") << QVariant(Q_INT64_C(1000000000000)) << 1 << false
                                     << "** Valore non calcolabile **";
        QTest::newRow("it abc") << QVariant("abc") << 1 << false << "** Valore non calcolabile **";
        // Cents
        QTest::newRow("cent 05") << QVariant("05") << 1 << true << "zero cinque";
        QTest::newRow("cent 50") << QVariant("50") << 1 << true << "cinquanta";
        // A field of zeros alone is spoken as one zero, not one per digit.
        QTest::newRow("cent 00") << QVariant("00") << 1 << true << "zero";
        // Otherwise each leading zero is spoken before the number: two zeros, then sette.
        QTest::newRow("cent 007") << QVariant("007") << 1 << true << "zero zero sette";
        QTest::newRow("cent 05 senza flag") << QVariant("05") << 1 << false << "cinque";
        QTest::newRow("cent in inglese: zeri italiani") << QVariant("05") << 2 << true << "zero cinque";
        // English
        QTest::newRow("en 0") << QVariant(0) << 2 << false << "zero";
        // English words are joined without spaces or hyphens, and no "and" is put after the
        // hundreds, as 101 shows.
        QTest::newRow("en 21") << QVariant(21) << 2 << false << "twentyone";
        QTest::newRow("en 101") << QVariant(101) << 2 << false << "onehundredone";
        QTest::newRow("en 2000") << QVariant(2000) << 2 << false << "twothousand";
        QTest::newRow("en 2500000") << QVariant(2500000) << 2 << false << "twomillionsfivehundredthousand";
        QTest::newRow("en errore") << QVariant("x") << 2 << false << "** Value not calculable **";
        // French
        QTest::newRow("fr 0") << QVariant(0) << 3 << false << "zero";
        QTest::newRow("fr 21") << QVariant(21) << 3 << false << "vingtun";
        QTest::newRow("fr 71") << QVariant(71) << 3 << false << "soixantedixun";
        // Eighty keeps its final s when it ends the number.
        QTest::newRow("fr 80") << QVariant(80) << 3 << false << "quatrevingts";
        QTest::newRow("fr 2000") << QVariant(2000) << 3 << false << "deuxmille";
        QTest::newRow("fr 2e6") << QVariant(2000000) << 3 << false << "deuxmillion";
        QTest::newRow("fr errore") << QVariant("x") << 3 << false << "** Valeur pas calculable **";
        // German
        QTest::newRow("de 0") << QVariant(0) << 4 << false << "null";
        // One is eins at the end of a number, also after hundert, but ein before und, and eine
        // before million. A single thousand is plain tausend.
        QTest::newRow("de 1") << QVariant(1) << 4 << false << "eins";
        QTest::newRow("de 21") << QVariant(21) << 4 << false << "einundzwanzig";
        QTest::newRow("de 101") << QVariant(101) << 4 << false << "hunderteins";
        QTest::newRow("de 1000") << QVariant(1000) << 4 << false << "tausend";
        QTest::newRow("de 1001000") << QVariant(1001000) << 4 << false << "einemilliontausend";
        // Empty groups are skipped, so the one follows the milliards directly, with nothing said
        // for the millions and thousands.
        QTest::newRow("de 2e9+1") << QVariant(Q_INT64_C(2000000001)) << 4 << false << "zweimilliardeneins";
        QTest::newRow("de errore") << QVariant("x") << 4 << false << "** Unberechenbarer Wert **";
    }
    void parole()
    {
        QFETCH(QVariant, valore);
        QFETCH(int, lingua);
        QFETCH(bool, decimale);
        QFETCH(QString, atteso);
        // The comparison is exact, so the spaces at the end of the expected texts count.
        QCOMPARE(NumeroInLettere(valore, lingua, decimale), atteso);
    }

    void linguaSconosciuta()
    {
        // The codes just outside both ends of the range are tried, 5 here and 0 below. A wrong
        // code throws, whereas a wrong value gives the error text.
        QVERIFY_THROWS_EXCEPTION(ErroreProgramma, NumeroInLettere(QVariant(1), 5));
        QVERIFY_THROWS_EXCEPTION(ErroreProgramma, NumeroInLettere(QVariant(1), 0));
    }

    // Amounts as the documents speak them: whole part, " virgola ", cents;
    // "meno " before a negative amount, none before one that rounds to 0.
    void importi_data()
    {
        // Amounts are given as raw ten-thousandths: 10000500 is 1000,05, and -3901300 is -390,13.
        QTest::addColumn<qint64>("decimillesimi");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("centesimi con lo zero") << qint64(10000500) << "mille virgola zero cinque";
        QTest::newRow("negativo") << qint64(-3901300) << "meno trecentonovanta virgola tredici";
        // 50 is 0,005, half a cent, and rounds up to 0,01. The cents are spoken with their leading
        // zero.
        QTest::newRow("mezzo centesimo in su") << qint64(50) << "zero virgola zero uno";
        QTest::newRow("negativo che arrotonda a zero") << qint64(-40) << "zero virgola zero";
        // The words for round thousands already end with a space and " virgola " begins with one.
        // One of the two must go, or the document would show a double space.
        QTest::newRow("migliaia tonde, uno spazio") << qint64(1000000000) << "centomila virgola zero";
        QTest::newRow("milioni tondi, uno spazio") << qint64(20000000000) << "duemilioni virgola zero";
    }
    void importi()
    {
        QFETCH(qint64, decimillesimi);
        QFETCH(QString, atteso);
        QCOMPARE(ImportoInLettere(Money::fromRaw(decimillesimi)), atteso);
    }

    void interiConSegno()
    {
        // Unlike the amounts above, a whole number keeps the space after round thousands, so a
        // caller who adds text must allow for it.
        QCOMPARE(InteroInLettere(-2000), QStringLiteral("meno duemila "));
        QCOMPARE(InteroInLettere(1936), QStringLiteral("millenovecentotrentasei"));
    }
};

// Uses a core application without a graphical one, so the test can run where no display is
// available.
QTEST_GUILESS_MAIN(TestNumeroInLettere)
#include "tst_numeroinlettere.moc"
