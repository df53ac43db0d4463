// The calculation window's rules as plain functions.
#include "calc/FormuleCalcoloVizar.h"

#include <QTest>

class TestFormuleCalcolo : public QObject
{
    Q_OBJECT
private slots:
    void dataNascita_data()
    {
        QTest::addColumn<QString>("sinistro");
        QTest::addColumn<QString>("anni");
        QTest::addColumn<QString>("mesi");
        QTest::addColumn<QString>("nascita");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("senza nascita") << "15-06-2020" << "40" << "3" << "  -  -    " << "15-03-1980";
        QTest::newRow("giorno tenuto") << "15-06-2020" << "40" << "3" << "10-01-1979" << "10-03-1980";
        QTest::newRow("fine febbraio") << "31-05-2020" << "0" << "3" << "  -  -    " << "29-02-2020";
        // The kept day 31 meets a 30-day month: clamped, never an impossible date.
        QTest::newRow("31 in giugno") << "15-09-2020" << "40" << "3" << "31-01-1979" << "30-06-1980";
        QTest::newRow("senza sinistro") << "  -  -    " << "40" << "3" << "10-01-1979" << "10-01-1979";
    }
    void dataNascita()
    {
        QFETCH(QString, sinistro);
        QFETCH(QString, anni);
        QFETCH(QString, mesi);
        QFETCH(QString, nascita);
        QFETCH(QString, atteso);
        QCOMPARE(DataNascitaDaEtà(sinistro, anni, mesi, nascita), atteso);
    }

    void notaColonna()
    {
        QCOMPARE(*NotaColonnaEtà(45, 0, 1), QStringLiteral("N.B.: utilizzata colonna 46 per 45 anni compiuti"));
        QCOMPARE(*NotaColonnaEtà(45, 0, 0), QStringLiteral("N.B.: utilizzata colonna 45 per 45 anni compiuti"));
        QCOMPARE(*NotaColonnaEtà(99, 0, 1), QStringLiteral("N.B.: utilizzata colonna 100 per 99 anni compiuti"));
        QCOMPARE(*NotaColonnaEtà(100, 0, 1), QStringLiteral("N.B.: utilizzata colonna 100"));
        QCOMPARE(*NotaColonnaEtà(0, 5, 1), QStringLiteral("N.B.: utilizzata colonna 1 per 1 anno NON compiuto"));
        QVERIFY(!NotaColonnaEtà(0, 0, 1));
        QCOMPARE(ColonnaEtà(0, 1), 1);
        QCOMPARE(ColonnaEtà(0, 0), 1);
        QCOMPARE(ColonnaEtà(100, 1), 100);
    }

    void origineValore()
    {
        const Money tabella = Money::fromItalian(QStringLiteral("100,00")).value();
        QCOMPARE(OrigineValore(tabella, Money()), QStringLiteral("C"));
        QCOMPARE(OrigineValore(tabella, tabella), QStringLiteral("C"));
        QCOMPARE(OrigineValore(tabella, tabella + Money::fromRaw(1)), QStringLiteral("U"));
    }

    void importi()
    {
        const Money cento = Money::fromInteger(100);
        const Money settanta = Money::fromInteger(70);
        // Loaded expense: the share on the ledger row, the converted side as shown.
        auto a = ImportiScalSpesaCaricata(cento, true, settanta);
        QCOMPARE(a.curE, Money::fromInteger(70));
        QCOMPARE(a.curL, Money::fromInteger(135539));
        a = ImportiScalSpesaCaricata(Money::fromInteger(1000000), false, cento);
        QCOMPARE(a.curE, Money::fromItalian(QStringLiteral("516,46")).value());
        QCOMPARE(a.curL, Money::fromInteger(1000000));
        // The own-currency side is the exact product brought to four decimals
        // half to even: 0.0003 × 50% is 0.00015, which becomes 0.0002.
        a = ImportiScalSpesaCaricata(Money::fromRaw(3), true, Money::fromInteger(50));
        QCOMPARE(a.curE, Money::fromRaw(2));
        a = ImportiScalSpesaCaricata(Money::fromRaw(3), false, Money::fromInteger(50));
        QCOMPARE(a.curL, Money::fromRaw(2));
        // The lire of a loaded euro expense are those of the typed row: 150,00
        // is L 290.440,5, the even lira, not 290.441.
        a = ImportiScalSpesaCaricata(Money::fromInteger(150), true, cento);
        QCOMPARE(a.curL, Money::fromInteger(290440));
        QCOMPARE(a.curL, ImportiScalSpesaGriglia(Money::fromInteger(150), true, cento).curL);
        // The converted side: 19.3627 lire at 50% is exactly half a cent.
        a = ImportiScalSpesaCaricata(Money::fromRaw(193627), false, Money::fromInteger(50));
        QCOMPARE(a.curE, Money::fromItalian(QStringLiteral("0,01")).value());
        // The user's point value: 1000 × 10 points × 80% gives 8000; the
        // products stay in the money type (0.0003 × 0.5 = 0.00015 -> 0.0002).
        QCOMPARE(ImportoIPUtente(Money::fromInteger(1000), Money::fromInteger(10), Money::fromInteger(80)),
                 Money::fromInteger(8000));
        QCOMPARE(ImportoIPUtente(Money::fromRaw(3), Money::fromItalian(QStringLiteral("0,5")).value(), Money::fromInteger(100)),
                 Money::fromRaw(2));
        // Stored advances keep four decimals on the converted side.
        auto b = ImportiAccontoArchivio(Money::fromInteger(1000000), false);
        QCOMPARE(b.curE, Money::fromItalian(QStringLiteral("516,4569")).value());
        b = ImportiAccontoArchivio(Money::fromItalian(QStringLiteral("250,50")).value(), true);
        QCOMPARE(b.curL, Money::fromItalian(QStringLiteral("485035,635")).value());
        // A half at the fifth decimal goes to the even fourth, with its sign:
        // 19.865 euro is 38464.00355 lire.
        b = ImportiAccontoArchivio(Money::fromItalian(QStringLiteral("19,865")).value(), true);
        QCOMPARE(b.curL, Money::fromItalian(QStringLiteral("38464,0036")).value());
        b = ImportiAccontoArchivio(Money::fromItalian(QStringLiteral("-19,865")).value(), true);
        QCOMPARE(b.curL, Money::fromItalian(QStringLiteral("-38464,0036")).value());
        // The point value: the table amount over the points, half to even at
        // the fourth decimal (0.0505 / 10 = 0.00505 -> 0.0050; 0.0715 / 10 -> 0.0072).
        const Money dieci = Money::fromInteger(10);
        QCOMPARE(QuozienteImporti(Money::fromRaw(505), dieci), Money::fromRaw(50));
        QCOMPARE(QuozienteImporti(Money::fromRaw(715), dieci), Money::fromRaw(72));
        QCOMPARE(QuozienteImporti(Money::fromRaw(-715), dieci), Money::fromRaw(-72));
        QCOMPARE(QuozienteImporti(Money::fromInteger(12345), Money::fromItalian(QStringLiteral("2,5")).value()),
                 Money::fromInteger(4938));
        QCOMPARE(QuozienteImporti(Money::fromInteger(5), Money()), Money());
        // The category totals join both currencies.
        const auto t = TotaleCategoria(cento, Money::fromInteger(1936270));
        QCOMPARE(t.curE, Money::fromInteger(1100));
        QCOMPARE(t.curL, Money::fromInteger(1936270 + 193627));
    }

    void didascalie()
    {
        QCOMPARE(DidascaliaPercentuale(Money::fromItalian(QStringLiteral("1234,56")).value(), Money::fromInteger(10000)),
                 QStringLiteral("(+12,35)"));
        QCOMPARE(DidascaliaPercentuale(Money(), Money::fromInteger(10000)), QString());
        QCOMPARE(DidascaliaPercentuale(Money::fromInteger(5), Money()), QString());
        const auto d = DidascalieRisultato(QStringLiteral("  -  -    "), QStringLiteral("01-02-2024"), false);
        QCOMPARE(d.lblRivalutazione2, QStringLiteral("A) Danno liquidato al ??-??-???? (c.d. \"aestimatio\"):"));
        QCOMPARE(d.lblRivalutazione8, QStringLiteral("Importo totale (A + B - C) dovuto al 01-02-2024 (c.d. \"taxatio\"):"));
        QCOMPARE(DidascalieRisultato(QStringLiteral("03-04-2020"), QStringLiteral("01-02-2024"), true).lblRivalutazione2,
                 QStringLiteral("A) Danno liquidato al 03-04-2020 (senza applicare la c.d. \"aestimatio\"):"));
        QCOMPARE(TitoloCalcoloVizar(QStringLiteral("T"), QStringLiteral("12"), QStringLiteral("2005"), 3),
                 QStringLiteral("T -- Pratica n. 12/2005-3"));
        QCOMPARE(EtichettaPratica(QStringLiteral("12"), QStringLiteral("2009"), 1), QStringLiteral("12/2009"));
    }

    void rifiuto()
    {
        QCOMPARE(CampoRifiutoRegistrazione(true, true, 4, false, true, 0), QStringLiteral("txtNumeratore"));
        QCOMPARE(CampoRifiutoRegistrazione(true, true, 5, true, true, 0), QStringLiteral("txtPerc"));
        QCOMPARE(CampoRifiutoRegistrazione(true, true, 1, true, true, 0), QString());
        QCOMPARE(CampoRifiutoRegistrazione(false, true, 4, true, true, 0), QString());
    }

    void tastiEGuida()
    {
        QCOMPARE(int(AzioneTasto(Qt::Key_F5, Qt::NoModifier).azione), int(AzioneTastoCalcolo::TabelleMicro));
        QVERIFY(!AzioneTasto(Qt::Key_F5, Qt::NoModifier).bPassa);
        QCOMPARE(int(AzioneTasto(Qt::Key_F5, Qt::ShiftModifier).azione), int(AzioneTastoCalcolo::Nessuna));
        QCOMPARE(int(AzioneTasto(Qt::Key_F2, Qt::ShiftModifier).azione), int(AzioneTastoCalcolo::Calcolatrice));
        QCOMPARE(int(AzioneTasto(Qt::Key_S, Qt::ControlModifier).azione), int(AzioneTastoCalcolo::PreferenzeStampa));
        QCOMPARE(int(AzioneTasto(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier).azione), int(AzioneTastoCalcolo::Nessuna));
        QCOMPARE(ArgomentiGuidaImmagine(34, false, true, true), (QList<int>{6605, 6606}));
        QCOMPARE(ArgomentiGuidaImmagine(0, true, false, false), QList<int>{6602});
        QCOMPARE(ArgomentiGuidaImmagine(46, false, false, false), QList<int>{});
        QCOMPARE(ArgomentoGuidaScheda(2, true), 6616);
    }

    void posizione()
    {
        const QRect schermo(0, 0, 1024, 768);
        QRect r = PosizioneCalcoloVizar(schermo, QRect(0, 0, 1024, 738), 96);
        QCOMPARE(r.width(), 1013);
        QCOMPARE(r.top(), 0);
        r = PosizioneCalcoloVizar(schermo, QRect(0, 30, 1024, 738), 96);
        QCOMPARE(r.top(), 30);   // 450 twips at 96 dpi
        r = PosizioneCalcoloVizar(schermo, schermo, 96);
        QCOMPARE(r.top(), (768 - r.height()) / 2);
        const auto l = LarghezzeColonneGriglia(false, 10000);
        double somma = 0;
        for (double x : l)
            somma += x;
        QCOMPARE(qRound(somma), 10000 - 855);
    }

    void riportoTassi()
    {
        using R = TabellaScal::RigaTasso;
        std::vector<R> righe{{3, QDate(2020, 1, 1), std::nullopt, false, true},
                             {1, QDate(2019, 12, 31), 5.0f, true, false},
                             {2, QDate(2019, 1, 1), 0.0f, true, false}};
        RiportaTassi(righe);
        QCOMPARE(righe[0].lngID, 2);
        QCOMPARE(*righe[0].sngTasso, -1.0f);   // the first row: no earlier rate
        QCOMPARE(*righe[1].sngTasso, 5.0f);    // a program rate is kept
        QCOMPARE(*righe[2].sngTasso, 5.0f);    // the expense takes the rate before it
    }
};

QTEST_GUILESS_MAIN(TestFormuleCalcolo)
#include "tst_formulecalcolo.moc"
