// The sheet engine: formulas as a table of cases (operators, references,
// ranges, functions, errors, the limits), locks, the file round trip, and
// hostile sheet files opened within a memory limit, each refused with its
// cause or shown with its error value.
#include "platform/FoglioElettronico.h"
#include "support/FileDiProva.h"
#include "support/NonFile.h"
#include "support/ProcessoFiglio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A sheet file of the size given (30 rows and 8 columns unless told) with
// the cells given (name, text).
QByteArray foglio(const QList<std::pair<QString, QString>> &celle, int righe = 30, int colonne = 8)
{
    // Cells go in exactly as given, names and texts unchecked, so a case can pass formulas far
    // over the limits and leave the refusal to the loader.
    QJsonArray a;
    for (const auto &[nome, testo] : celle)
        a.append(QJsonObject{{QStringLiteral("cella"), nome}, {QStringLiteral("testo"), testo}});
    return QJsonDocument(QJsonObject{{QStringLiteral("formato"), QStringLiteral("Nerilo foglio di calcolo")},
                                     {QStringLiteral("versione"), 1},
                                     {QStringLiteral("righe"), righe},
                                     {QStringLiteral("colonne"), colonne},
                                     {QStringLiteral("celle"), a}})
        .toJson(QJsonDocument::Compact);
}

// Reads a ready-made sheet from the source tree, through the path compiled in as
// NERILO_SOURCE_DIR, so the test does not depend on the folder it is started from.
QByteArray fissato(const char *nome)
{
    return LeggiFile(QStringLiteral(NERILO_SOURCE_DIR "/tests/platform/fogli/") + QString::fromLatin1(nome));
}

// Builds a formula nested n deep: "(", "1", ")" and 2 give "=((1))". Opening and closing parts are
// repeated equally, so the nesting depth is what a case puts to the test, not unbalanced brackets.
QString annidati(const QString &apri, const QString &centro, const QString &chiudi, int n)
{
    return QLatin1Char('=') + apri.repeated(n) + centro + chiudi.repeated(n);
}

} // namespace

// Tests build their own sheet and share no state. Those that load non-files, hostile files or very
// long chains enter a child process first, so a crash, a hang or a memory limit stays out of the
// other tests.
class TestFoglioElettronico : public QObject
{
    Q_OBJECT
private slots:
    // The formula under test goes into C1 of a sheet of 10 rows and 4 columns; the rows about
    // references outside the sheet and about a cycle depend on that place and size.
    void formule_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("mostrato");
        // A1 = 10, A2 = "2,5", A3 = "Si", A4 empty, B1 = text "abc".
        QTest::newRow("precedenza") << "=1+2*3-4/2" << "5";
        QTest::newRow("parentesi e meno") << "=-(1+2)*2" << "-6";
        // A2 is typed with a decimal comma and still counts as the number 2.5: 10 * 2.5 = 25.
        QTest::newRow("riferimenti") << "=A1*A2" << "25";
        QTest::newRow("vuota vale zero") << "=A1+A4" << "10";
        // The text in A3 and the empty A4 are passed over inside a range: 10 + 2.5 = 12.5, shown
        // with a comma.
        QTest::newRow("somma intervallo") << "=SUM(A1:A4)" << "12,5";
        QTest::newRow("somma argomenti") << "=SUM(A1,3,A2)" << "15,5";
        QTest::newRow("se vero") << "=IF(A3=\"Si\",A1,0)" << "10";
        // Text comparison ignores case, so "Si" equals "SI".
        QTest::newRow("se maiuscole") << "=IF(A3=\"SI\",1,2)" << "1";
        QTest::newRow("se falso") << "=IF(A1>20,1,\"no\")" << "no";
        // A1<>10 is false, so the inner IF decides: 2.5<=2.5 gives 2. Inside a formula decimals
        // take a point, because the comma separates arguments.
        QTest::newRow("confronti") << "=IF(A1<>10,1,IF(A2<=2.5,2,3))" << "2";
        QTest::newRow("arrotonda") << "=ROUND(2/3,2)" << "0,67";
        // 0.125 is exact in binary, a true half: it must round away from zero to 0,13, where
        // rounding to even would give 0,12.
        QTest::newRow("arrotonda mezzo") << "=ROUND(0.125,2)" << "0,13";
        QTest::newRow("assoluto") << "=ABS(-4)" << "4";
        QTest::newRow("unione") << "=\"x\"&\"y\"" << "xy";
        QTest::newRow("divisione per zero") << "=A1/A4" << "#DIV/0!";
        // Unlike SUM over a range, which skips text, an operator applied to text is an error.
        QTest::newRow("testo in un conto") << "=B1*2" << "#VALORE!";
        QTest::newRow("nome ignoto") << "=PIPPO(1)" << "#NOME?";
        QTest::newRow("cella fuori") << "=Z99" << "#RIF!";
        QTest::newRow("riferimento a se") << "=C1+1" << "#CICLO!";
        QTest::newRow("errore propagato") << "=SUM(A1,1/0)" << "#DIV/0!";
        // The limits: nesting, signs, ranges, numbers, arguments.
        QTest::newRow("annidamento al limite") << annidati("(", "1", ")", 63) << "1";
        // With the row above this pins the limit from both sides: 63 pairs of brackets are
        // computed, 64 are not.
        QTest::newRow("annidamento oltre") << annidati("(", "1", ")", 64) << "#LIMITE!";
        QTest::newRow("se annidati oltre") << annidati("IF(1;", "1", ";0)", 64) << "#LIMITE!";
        // An even number of minus signs leaves 10. The text has 30,003 characters, under the
        // 32,767 allowed in a cell, and a run of signs must not count as nesting.
        QTest::newRow("trentamila segni") << QLatin1Char('=') + QString(30000, QLatin1Char('-')) + QStringLiteral("A1") << "10";
        QTest::newRow("segni dispari") << QStringLiteral("=-+-+-A1") << "-10";
        QTest::newRow("intervallo oltre il foglio") << "=SUM(A1:ZZZ99999999)" << "#RIF!";
        // One row past the ten of the sheet: the range is an error, not cut down to the rows that
        // exist.
        QTest::newRow("intervallo oltre le righe") << "=SUM(A1:A11)" << "#RIF!";
        // Sixteen factors of 10^20 make 10^320, beyond the largest double (about 1.8 * 10^308);
        // the infinity must show as an error.
        QTest::newRow("prodotto oltre i numeri") << QLatin1Char('=') + QStringList(16, QStringLiteral("100000000000000000000")).join(QLatin1Char('*')) << "#NUM!";
        // 10^400 does not fit a double, so scaling by it would spoil the result; the value has to
        // come back unchanged.
        QTest::newRow("arrotonda a 400 decimali") << "=ROUND(1.5;400)" << "1,5";
        QTest::newRow("arrotonda a -400") << "=ROUND(1234.5;-400)" << "0";
        // Comma and semicolon both separate arguments, so this is ROUND with 1, 5 and 400, not 1.5
        // to 400 decimals.
        QTest::newRow("arrotonda con tre argomenti") << "=ROUND(1,5;400)" << "#VALORE!";
        QTest::newRow("assoluto con due argomenti") << "=ABS(1;2)" << "#VALORE!";
        // Twenty-six letters read as a column number would overflow an integer; the word is taken
        // as an unknown name, while ZZZ99999999 above is still a reference, outside the sheet.
        QTest::newRow("nome di molte lettere") << "=ABCDEFGHIJKLMNOPQRSTUVWXYZ1+1" << "#NOME?";
    }
    void formule()
    {
        QFETCH(QString, formula);
        QFETCH(QString, mostrato);
        FoglioElettronico f(10, 4);
        // Arguments are row, then column, both from 1: (2, 1) is A2 and (1, 2) is B1.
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
        // The point groups thousands here: the cell is worth 1000, and a third of it shows as
        // 333,33 with two decimals.
        f.ImpostaTesto(1, 1, QStringLiteral("1.000,00"));
        FoglioElettronico::Cella c;
        c.testo = QStringLiteral("=A1/3");
        c.decimali = 2;
        c.bloccata = true;
        f.ImpostaCella(1, 2, c);
        QCOMPARE(f.TestoMostrato(1, 2), QStringLiteral("333,33"));
        // Changing A1 is enough for B1 to show the new result, 30 / 3; no call to recalculate is
        // needed.
        f.ImpostaTesto(1, 1, QStringLiteral("30"));
        QCOMPARE(f.TestoMostrato(1, 2), QStringLiteral("10,00"));
        // A locked cell refuses new text by returning false, and the next line checks that its
        // formula survived. ImpostaCella could place it because the lock arrives with the cell
        // itself.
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
        // Needs the tick in C3 to hold "Si", then computes 90000 * 1 / 4 = 22500 from A3, E3 and
        // F3, which are filled in after the formula.
        c.testo = QStringLiteral("=IF(C3=\"Si\",A3*E3/F3,0)");
        c.decimali = 2;
        c.grassetto = true;
        c.punti = 10;
        c.allineamento = FoglioElettronico::Allineamento::Centro;
        c.bloccata = true;
        // Quotes, a CRLF and a non-ASCII apostrophe must come through JSON escaping and UTF-8
        // unchanged.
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
        // Equality compares the sheets; this also checks that the loaded one can still compute its
        // formula.
        QCOMPARE(letto->TestoMostrato(3, 7), QStringLiteral("22.500,00"));

        // What is not a sheet of ours is refused with its cause.
        QVERIFY(!FoglioElettronico::DaJson("{\"formato\":\"altro\"}", &errore));
        QCOMPARE(errore, QStringLiteral("il file non è un foglio di calcolo del programma"));
        QVERIFY(!FoglioElettronico::DaJson("non json", &errore));
        // Only the start of the message is compared, unlike the case above, where valid JSON of
        // another format has one fixed sentence.
        QVERIFY(errore.startsWith(QStringLiteral("il file non è un foglio di calcolo leggibile")));
        QVERIFY(!FoglioElettronico::Carica(d.filePath(QStringLiteral("manca.ss7")), &errore));
        QVERIFY(!errore.isEmpty());
    }

    // Hostile sheet files, opened with the address space limited: each is
    // refused with the cause the window shows, or opened with its error
    // values, never eating the memory or the stack.
    // A sheet file that is no file: refused unread, saying what it is, in a
    // child with a time and a memory limit.
    void foglioCheNonEUnFile_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("motivo");
        // The sparse file is a regular file, so it is refused for its size, in the sheet's own
        // words; the other kinds keep the reason listed with them.
        for (const NonFile &n : TipiNonFile())
            QTest::newRow(n.nome) << QString::fromUtf8(n.nome)
                                  << (QByteArray(n.nome) == "file sparso di 3 GiB" ? QStringLiteral("il file supera i 16 MB di un foglio di calcolo")
                                                                                   : QString::fromUtf8(n.motivo));
    }
    void foglioCheNonEUnFile()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, tipo);
        QFETCH(QString, motivo);
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("fogli/foglio.ss7"));
        QVERIFY(CreaNonFile(file, tipo));
        // The limit comes after the file is made, so it weighs on the loading and not on the
        // preparation.
        QVERIFY(LimitaMemoria(64));
        QString errore;
        QVERIFY(!FoglioElettronico::Carica(file, &errore));
        QVERIFY2(errore.contains(motivo), qPrintable(errore));
    }

    // A case fills either rifiuto or mostrati: a sheet is refused whole with one cause, or opens
    // and shows the listed values in its cells.
    void fileOltreILimiti_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("rifiuto");        // empty: the file opens
        QTest::addColumn<QStringList>("mostrati");   // cell=shown text
        QTest::newRow("diecimila parentesi") << fissato("parentesi.ss7")
                                             << "la formula supera i 64 livelli di annidamento (cella A1)" << QStringList();
        // The same shape typed into a cell shows #LIMITE!; in a file it makes the whole sheet
        // refused, naming the cell.
        QTest::newRow("quattromila se") << foglio({{"A1", annidati("IF(1;", "1", ";0)", 4000)}})
                                      << "la formula supera i 64 livelli di annidamento (cella A1)" << QStringList();
        // The expected cause is the length of the text, 1,000,002 characters, not its signs.
        QTest::newRow("un milione di segni") << foglio({{"A1", QLatin1Char('=') + QString(1'000'000, QLatin1Char('-')) + QLatin1Char('1')}})
                                             << "il testo della cella A1 supera i 32.767 caratteri" << QStringList();
        QTest::newRow("somma oltre il foglio") << fissato("somma_fuori.ss7") << QString() << QStringList{"B1=#RIF!"};
        QTest::newRow("un miliardo di decimali") << fissato("decimali.ss7") << "decimali della cella A1 non validi (da 0 a 15)"
                                                 << QStringList();
        QTest::newRow("testi raddoppiati") << fissato("unioni.ss7") << "un testo supera i 32.767 caratteri (cella A13)"
                                           << QStringList();
        QTest::newRow("numeri infiniti") << fissato("numeri.ss7") << QString() << QStringList{"B1=#NUM!", "C1=#NUM!"};
        QTest::newRow("arrotonda") << fissato("arrotonda.ss7") << QString()
                                   << QStringList{"A1=#VALORE!", "A2=1,5", "A3=0", "A5=2,5"};
        // A column each of whose cells adds up the whole sheet.
        QList<std::pair<QString, QString>> somme;
        for (int r = 1; r <= 30; ++r)
            somme.append({QStringLiteral("B%1").arg(r), QStringLiteral("1")});
        // Each sum covers columns B to ZZ, 701 * 999 = 700,299 cells, empty ones counted too.
        // Seven sums make 4,902,093 reads, the eighth passes 5,000,000: hence A8 in the message.
        for (int r = 1; r <= 999; ++r)
            somme.append({QStringLiteral("A%1").arg(r), QStringLiteral("=SUM(B1:ZZ999)")});
        // 702 columns reach exactly to ZZ (26 * 26 + 26); on a smaller sheet the range would be
        // #RIF! and no reads would pile up.
        const QByteArray tante = foglio(somme, 999, 702);
        QTest::newRow("lavoro senza fine") << tante << "il calcolo del foglio supera le 5.000.000 letture di celle (cella A8)"
                                           << QStringList();
        // One byte over the maximum. Spaces alone are not valid JSON either, so the expected
        // message shows that size is judged before content.
        QTest::newRow("file troppo grande") << QByteArray(FoglioElettronico::ByteMassimiFile + 1, ' ')
                                            << "il file supera i 16 MB di un foglio di calcolo" << QStringList();
    }
    void fileOltreILimiti()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, rifiuto);
        QFETCH(QStringList, mostrati);
        // Stops a case whose ready-made sheet gave no bytes, before an empty file could be
        // mistaken for the one meant.
        QVERIFY(!contenuto.isEmpty());
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("foglio.ss7"));
        QVERIFY(ScriviFile(file, contenuto));
        contenuto.clear();
        QVERIFY(LimitaMemoria(256));
        QString errore;
        const auto letto = FoglioElettronico::Carica(file, &errore);
        if (!rifiuto.isEmpty()) {
            QVERIFY(!letto);
            QCOMPARE(errore, rifiuto);
            // A refused sheet leaves letto empty, so the checks below, which dereference it, must
            // not be reached.
            return;
        }
        QVERIFY2(letto, qPrintable(errore));
        for (const QString &m : mostrati) {
            int r = 0, c = 0;
            // The split is at the first equals sign: "B1=#RIF!" gives the name B1, turned into row
            // 1 and column 2, and the text #RIF! to compare.
            QVERIFY(FoglioElettronico::DaNomeCella(m.section(QLatin1Char('='), 0, 0), r, c));
            QCOMPARE(letto->TestoMostrato(r, c), m.section(QLatin1Char('='), 1));
        }
    }

    // A chain of references through 99.900 cells, and a cycle as long:
    // computed from the far end, never by a recursion as deep as the chain
    // (which would take a hundred times the stack).
    void catenaProfonda_data()
    {
        QTest::addColumn<bool>("ciclo");
        QTest::newRow("catena") << false;
        QTest::newRow("ciclo") << true;
    }
    void catenaProfonda()
    {
        // Running out of stack would kill the process, not fail a check; in a child it costs this
        // case alone.
        NEL_PROCESSO_FIGLIO();
        QFETCH(bool, ciclo);
        const int righe = 999, colonne = 100;
        QList<std::pair<QString, QString>> celle;
        for (int r = 1; r <= righe; ++r)
            for (int c = 1; c <= colonne; ++c) {
                const bool ultima = r == righe && c == colonne;
                // Cells are linked row by row: A1 points to B1, and CV1, the hundredth column,
                // wraps to A2. The last cell, CV999, points back to A1, which is used only for the
                // cycle.
                const QString dopo = ultima ? QStringLiteral("A1") : FoglioElettronico::NomeCella(c == colonne ? r + 1 : r, c == colonne ? 1 : c + 1);
                // The plain chain ends in the constant 1 and each cell before it adds 1, so a
                // cell's value is its distance from the end, itself included.
                celle.append({FoglioElettronico::NomeCella(r, c), ultima && !ciclo ? QStringLiteral("1") : QLatin1Char('=') + dopo + QStringLiteral("+1")});
            }
        const QByteArray json = foglio(celle, righe, colonne);
        celle.clear();
        QString errore;
        const auto letto = FoglioElettronico::DaJson(json, &errore);
        QVERIFY2(letto, qPrintable(errore));
        // A1 counts the whole chain, 999 * 100 = 99.900, shown with the point for thousands.
        QCOMPARE(letto->TestoMostrato(1, 1), ciclo ? QStringLiteral("#CICLO!") : QStringLiteral("99.900"));
        // From A999 the last row remains, 100 cells, so the value is 100; in the cycle a cell far
        // from A1 must show the error too.
        QCOMPARE(letto->TestoMostrato(999, 1), ciclo ? QStringLiteral("#CICLO!") : QStringLiteral("100"));
    }
};

// Runs on QCoreApplication, so the sheet engine is tested without a display.
QTEST_GUILESS_MAIN(TestFoglioElettronico)
#include "tst_foglioelettronico.moc"
