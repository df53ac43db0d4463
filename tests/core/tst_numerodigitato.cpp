// The one rule every number field reads what is typed by: the decimal
// comma, the "." only between groups of three digits, spaces ignored, and
// any other "." or an exponent no number (never a number ten or a hundred
// times the one meant).
#include "core/NumeroDigitato.h"

#include <QtTest>

// Lets the enum be used as a column type by addColumn and QFETCH. It has to stand outside any
// namespace and before the first use.
Q_DECLARE_METATYPE(NumeroDigitato::Forma)

class TestNumeroDigitato : public QObject
{
    Q_OBJECT
private slots:
    void forme_data()
    {
        using F = NumeroDigitato::Forma;
        QTest::addColumn<QString>("testo");
        QTest::addColumn<NumeroDigitato::Forma>("forma");
        QTest::addColumn<QString>("valore");   // decimal text of a number
        QTest::addColumn<int>("decimali");
        // The last column is -1 when no comma was typed, and otherwise the count of digits after
        // it. So "1.200" gives -1, while "12," gives 0: the comma is there with nothing after it.
        QTest::newRow("migliaia") << "1.200" << F::Numero << "1200.0000" << -1;
        QTest::newRow("milioni e decimali") << "1.200.000,50" << F::Numero << "1200000.5000" << 2;
        QTest::newRow("senza migliaia") << "1200,50" << F::Numero << "1200.5000" << 2;
        QTest::newRow("virgola in fondo") << "12," << F::Numero << "12.0000" << 0;
        QTest::newRow("solo decimali") << ",5" << F::Numero << "0.5000" << 1;
        QTest::newRow("negativo") << "-1.234,5" << F::Numero << "-1234.5000" << 1;
        QTest::newRow("spazi") << "1 200" << F::Numero << "1200.0000" << -1;
        QTest::newRow("spazio non separabile") << QString::fromUtf8("1\u00A0200,5") << F::Numero << "1200.5000" << 1;
        QTest::newRow("euro") << QString::fromUtf8("\u20AC 12,50") << F::Numero << "12.5000" << 2;
        QTest::newRow("tre decimali") << "12,345" << F::Numero << "12.3450" << 3;
        QTest::newRow("vuoto") << "  " << F::Vuoto << "" << -1;
        // A lone sign or comma may still become a number, so it has a form of its own, apart from
        // both the empty text and the wrong ones.
        QTest::newRow("meno") << "-" << F::Iniziato << "" << -1;
        QTest::newRow("virgola") << "," << F::Iniziato << "" << -1;
        // Gruppo is a last group with fewer than three digits, which more typing could still
        // complete: 1.5 may become 1.500. Punto covers points that no further digit can put right,
        // such as one after four digits, a group of four, or a short group already closed by a
        // comma.
        QTest::newRow("gruppo aperto") << "1." << F::Gruppo << "" << -1;
        QTest::newRow("gruppo corto") << "1.5" << F::Gruppo << "" << -1;
        QTest::newRow("gruppo di due") << "104.80" << F::Gruppo << "" << -1;
        QTest::newRow("punto decimale") << "1200.50" << F::Punto << "" << -1;
        QTest::newRow("quattro cifre prima") << "1200." << F::Punto << "" << -1;
        QTest::newRow("gruppo lungo") << "1.2345" << F::Punto << "" << -1;
        QTest::newRow("gruppo corto prima della virgola") << "1.5,2" << F::Punto << "" << -1;
        QTest::newRow("punto dopo la virgola") << "1,5.2" << F::Punto << "" << -1;
        QTest::newRow("punto in testa") << ".5" << F::Punto << "" << -1;
        QTest::newRow("due punti") << "1..200" << F::Punto << "" << -1;
        // The digits do form a proper group of three, but reading them as thousands would turn a
        // probable half into 500. A leading zero before a point is therefore refused, while 0012,5
        // without points is accepted.
        QTest::newRow("zero prima delle migliaia") << "0.500" << F::Punto << "" << -1;
        QTest::newRow("zero in testa alle migliaia") << "-01.500" << F::Punto << "" << -1;
        QTest::newRow("zeri in testa senza migliaia") << "0012,5" << F::Numero << "12.5000" << 1;
        // An exponent is told apart from other letters, so it is refused under its own form
        // instead of falling into Altro.
        QTest::newRow("esponente") << "1,2e3" << F::Esponente << "" << -1;
        QTest::newRow("esponente maiuscolo") << "5E2" << F::Esponente << "" << -1;
        QTest::newRow("lettere") << "mille" << F::Altro << "" << -1;
        QTest::newRow("due virgole") << "1,2,3" << F::Altro << "" << -1;
        QTest::newRow("meno in mezzo") << "1-2" << F::Altro << "" << -1;
    }
    void forme()
    {
        QFETCH(QString, testo);
        QFETCH(NumeroDigitato::Forma, forma);
        QFETCH(QString, valore);
        QFETCH(int, decimali);
        const NumeroDigitato n(testo);
        QCOMPARE(n.forma(), forma);
        // An empty text in the table stands for "no value". The optional is tested before it is
        // read, since the refused forms leave it empty.
        QCOMPARE(n.valore().has_value(), !valore.isEmpty());
        if (n.valore())
            QCOMPARE(n.valore()->toDecimalText(), valore);
        // The count of decimals is compared for numbers alone; in the other rows the column is
        // just a filler.
        if (n.numero())
            QCOMPARE(n.decimali(), decimali);
        // The money reader of the program reads by the same rule.
        QCOMPARE(Money::fromItalian(testo).has_value(), n.numero());
    }

    // Beyond what an amount holds: a number, with no value.
    void oltreUnImporto()
    {
        // Forty nines are well formed but far above what a 64-bit count of ten-thousandths can
        // hold. numero() being true does not promise a value, so callers must test valore() as
        // well.
        const NumeroDigitato n(QString(40, QLatin1Char('9')));
        QVERIFY(n.numero());
        QVERIFY(!n.valore());
    }

    void messaggio()
    {
        // The message quotes the text as typed and shows correct examples. The comparison is
        // literal, so any change of wording must be made here too.
        QCOMPARE(NumeroDigitato::TestoFormaErrata(QStringLiteral("1.5")),
                 QStringLiteral("Il valore indicato (1.5) non è un numero: si scrivono le cifre, la virgola prima dei "
                                "decimali (1,5) e il punto soltanto tra le migliaia (1.200,50)"));
    }
};

QTEST_MAIN(TestNumeroDigitato)

#include "tst_numerodigitato.moc"
