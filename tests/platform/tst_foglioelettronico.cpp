// The sheet engine: formulas as a table of cases (operators, references,
// ranges, functions, errors), locks, and the file round trip.
#include "platform/FoglioElettronico.h"

#include <QTemporaryDir>
#include <QTest>

class TestFoglioElettronico : public QObject
{
    Q_OBJECT
private slots:
    void formule_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("mostrato");
        // A1 = 10, A2 = "2,5", A3 = "Si", A4 empty, B1 = text "abc".
        QTest::newRow("precedenza") << "=1+2*3-4/2" << "5";
        QTest::newRow("parentesi e meno") << "=-(1+2)*2" << "-6";
        QTest::newRow("riferimenti") << "=A1*A2" << "25";
        QTest::newRow("vuota vale zero") << "=A1+A4" << "10";
        QTest::newRow("somma intervallo") << "=SUM(A1:A4)" << "12,5";
        QTest::newRow("somma argomenti") << "=SUM(A1,3,A2)" << "15,5";
        QTest::newRow("se vero") << "=IF(A3=\"Si\",A1,0)" << "10";
        QTest::newRow("se maiuscole") << "=IF(A3=\"SI\",1,2)" << "1";
        QTest::newRow("se falso") << "=IF(A1>20,1,\"no\")" << "no";
        QTest::newRow("confronti") << "=IF(A1<>10,1,IF(A2<=2.5,2,3))" << "2";
        QTest::newRow("arrotonda") << "=ROUND(2/3,2)" << "0,67";
        QTest::newRow("arrotonda mezzo") << "=ROUND(0.125,2)" << "0,13";
        QTest::newRow("assoluto") << "=ABS(-4)" << "4";
        QTest::newRow("unione") << "=\"x\"&\"y\"" << "xy";
        QTest::newRow("divisione per zero") << "=A1/A4" << "#DIV/0!";
        QTest::newRow("testo in un conto") << "=B1*2" << "#VALORE!";
        QTest::newRow("nome ignoto") << "=PIPPO(1)" << "#NOME?";
        QTest::newRow("cella fuori") << "=Z99" << "#RIF!";
        QTest::newRow("riferimento a se") << "=C1+1" << "#CICLO!";
        QTest::newRow("errore propagato") << "=SUM(A1,1/0)" << "#DIV/0!";
    }
    void formule()
    {
        QFETCH(QString, formula);
        QFETCH(QString, mostrato);
        FoglioElettronico f(10, 4);
        f.ImpostaTesto(1, 1, QStringLiteral("10"));
        f.ImpostaTesto(2, 1, QStringLiteral("2,5"));
        f.ImpostaTesto(3, 1, QStringLiteral("Si"));
        f.ImpostaTesto(1, 2, QStringLiteral("abc"));
        f.ImpostaTesto(1, 3, formula);
        QCOMPARE(f.TestoMostrato(1, 3), mostrato);
    }

    void aggiornamentoEBlocchi()
    {
        FoglioElettronico f(5, 3);
        f.ImpostaTesto(1, 1, QStringLiteral("1.000,00"));
        FoglioElettronico::Cella c;
        c.testo = QStringLiteral("=A1/3");
        c.decimali = 2;
        c.bloccata = true;
        f.ImpostaCella(1, 2, c);
        QCOMPARE(f.TestoMostrato(1, 2), QStringLiteral("333,33"));
        f.ImpostaTesto(1, 1, QStringLiteral("30"));
        QCOMPARE(f.TestoMostrato(1, 2), QStringLiteral("10,00"));
        QVERIFY(!f.ImpostaTesto(1, 2, QStringLiteral("5")));
        QCOMPARE(f.CellaA(1, 2).testo, QStringLiteral("=A1/3"));
        QVERIFY(!f.ImpostaTesto(6, 1, QStringLiteral("5")));
    }

    void fileAndataERitorno()
    {
        FoglioElettronico f(12, 8);
        f.ImpostaPunti(9);
        f.ImpostaLarghezzaColonna(2, 32);
        FoglioElettronico::Cella c;
        c.testo = QStringLiteral("=IF(C3=\"Si\",A3*E3/F3,0)");
        c.decimali = 2;
        c.grassetto = true;
        c.punti = 10;
        c.allineamento = FoglioElettronico::Allineamento::Centro;
        c.bloccata = true;
        c.nota = QStringLiteral("Nota \"citata\"\r\nsu due righe, con l’apostrofo");
        f.ImpostaCella(3, 7, c);
        FoglioElettronico::Cella s;
        s.tipo = FoglioElettronico::Tipo::Spunta;
        s.testo = QStringLiteral("Si");
        f.ImpostaCella(3, 3, s);
        f.ImpostaTesto(3, 1, QStringLiteral("90.000,00"));
        f.ImpostaTesto(3, 5, QStringLiteral("1"));
        f.ImpostaTesto(3, 6, QStringLiteral("4"));
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("foglio.ss7"));
        QString errore;
        QVERIFY2(f.Salva(file, &errore), qPrintable(errore));
        const auto letto = FoglioElettronico::Carica(file, &errore);
        QVERIFY2(letto, qPrintable(errore));
        QVERIFY(*letto == f);
        QCOMPARE(letto->TestoMostrato(3, 7), QStringLiteral("22.500,00"));

        // What is not a sheet of ours is refused with its cause.
        QVERIFY(!FoglioElettronico::DaJson("{\"formato\":\"altro\"}", &errore));
        QCOMPARE(errore, QStringLiteral("il file non è un foglio di calcolo del programma"));
        QVERIFY(!FoglioElettronico::DaJson("non json", &errore));
        QVERIFY(errore.startsWith(QStringLiteral("il file non è un foglio di calcolo leggibile")));
        QVERIFY(!FoglioElettronico::Carica(d.filePath(QStringLiteral("manca.ss7")), &errore));
        QVERIFY(!errore.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFoglioElettronico)
#include "tst_foglioelettronico.moc"
