// The movement detail: the contents of a page and of the summary from a
// ledger written by hand; the window's paging, keys and marks; the window
// opened by the calculation window's button after a run.
#include "calc/CalcoloVizar.h"
#include "calc/DettaglioMovimenti.h"
#include "calc/TestiMovimenti.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "support/ArchivioCalcolo.h"
#include "support/ModaliArchivio.h"
#include "support/MovimentiDiProva.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Most tests need no window: they pass the hand-written ledger to ContenutoRiepilogoMovimenti() or
// ContenutoPaginaDettaglio() and compare the finished texts. finestra() then drives
// DettaglioMovimenti on the same ledger, and the last test reaches it through button 10 of the
// calculation window, with the ledger that the run itself produced. Pages count from 1 and match
// the ledger's index, so e[4] is the movement on page 4; the starting row is not a page.
class TestDettaglioMovimenti : public QObject
{
    Q_OBJECT

    static OpzioniDettaglio conRivalutazione()
    {
        // Common starting options; a test that needs others changes single fields on its own copy.
        OpzioniDettaglio o;
        o.bRivalutazioneSuCapitale = true;
        o.strNumeroPratica = QStringLiteral("125/2010-2");
        return o;
    }

private slots:
    void init() { Funzioni().strSimboloEuro = QStringLiteral("€"); }

    void riepilogo()
    {
        // The ledger has four movements besides its starting row. Two of them carry no amount and
        // still count in the total.
        const RiepilogoDettaglio r = ContenutoRiepilogoMovimenti(MovimentiDiProva(), QStringLiteral("€"));
        QCOMPARE(r.strMovimenti, QStringLiteral("Totale movimenti: n. 4"));
        QCOMPARE(r.strFigurativi, QStringLiteral("Movimenti contabili \"figurativi\" senza importo: n. 2"));
        QCOMPARE(r.strSaldo, QStringLiteral("Saldo totale: €. 13.793,59"));
    }

    void paginaDelPagamento()
    {
        // Page 3 is a payment of 1,500.00 euro made on the same day as the row before it.
        const PaginaDettaglio p = ContenutoPaginaDettaglio(MovimentiDiProva(), 3, conRivalutazione());
        QCOMPARE(p.strTitolo, QStringLiteral("Pratica n. 125/2010-2") + QString(40, ' ') + QStringLiteral("Movimento n. 3"));
        // Same day as the year-end row: the period starts and ends on it.
        QCOMPARE(p.strPeriodo, QStringLiteral("dal 31-12-2010 al 31-12-2010 (gg. 0)"));
        // Opens with the closing total of page 2, 12,248.58, because the movement there carries no
        // amount.
        QCOMPARE(p.righe[1].euro, QStringLiteral("12.248,58"));
        QCOMPARE(p.righe[1].lire, QStringLiteral("23.716.558"));
        QCOMPARE(p.righe[3].euro, QStringLiteral("0,00"));   // revaluation + accessories less interest
        QCOMPARE(p.righe[4].euro, QStringLiteral("162,19"));
        QCOMPARE(p.righe[10].etichetta, QStringLiteral("-- Pagamento eseguito il 31-12-2010 (imputato ex art. 1194 c.c.)"));
        QCOMPARE(p.righe[10].euro, QStringLiteral("-1.500,00"));
        // Lire come from the fixed rate of 1,936.27 for one euro: 1,500.00 x 1,936.27 = 2,904,405,
        // with the sign kept.
        QCOMPARE(p.righe[10].lire, QStringLiteral("-2.904.405"));
        QVERIFY(p.bValutaOriginariaEuro);
        QVERIFY(!p.bValutaOriginariaLire);
        QCOMPARE(p.righe[11].etichetta, QStringLiteral("Causale movimento: Primo acconto"));
        // What is left after the payment: 12,248.58 - 1,500.00 = 10,748.58.
        QCOMPARE(p.righe[12].euro, QStringLiteral("10.748,58"));
        // Row 16 is kept for the notice of a zeroed capital, which segniEAvvisi() checks; here it
        // has to stay empty.
        QCOMPARE(p.righe[16].etichetta, QString());
    }

    // A row number of 0 stands for the period line, which is not among the page's rows; its text
    // goes in the label column and the two amounts stay empty. The base from 0 to 2 selects the
    // wording of the interest row.
    void righeDellaPagina_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("rivalutazione");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("euro");
        QTest::addColumn<QString>("lire");
        QTest::newRow("lire: importo") << 1 << true << 0 << 10 << "-- Nuovo capitale maturato il 01-07-2010" << "2.000,00"
                                       << "3.872.540";
        // The first movement's period starts on the day of the starting capital,
        // as in the analytic report; a later one on the day after the previous.
        QTest::newRow("periodo: dal giorno del capitale") << 1 << true << 0 << 0 << "dal 15-06-2010 al 01-07-2010 (gg. 16)" << "" << "";
        // The previous movement is on 1 July, so the printed period opens on the 2nd; from there
        // to 31 December, both included, are 183 days.
        QTest::newRow("periodo: dal giorno dopo") << 2 << true << 0 << 0 << "dal 02-07-2010 al 31-12-2010 (gg. 183)" << "" << "";
        // When the percentage is zero the label drops its bracket altogether.
        QTest::newRow("percentuale 0") << 1 << true << 0 << 5 << "Rivalutazione" << "0,00" << "0";
        // The percentage follows from the indices in the next row: 139.9 / 138.9 = 1.007199, that
        // is 0.7199%.
        QTest::newRow("percentuale") << 2 << true << 0 << 5 << "Rivalutazione (0,7199% per il periodo sotto indicato)"
                                     << "86,39" << "167.274";
        QTest::newRow("istat") << 2 << true << 0 << 6 << "ISTAT: giu.2010 = 138,9 -- dic.2010 = 139,9 -- Coeff. = 1" << ""
                               << "";
        QTest::newRow("senza rivalutazione") << 2 << false << 0 << 5 << "Rivalutazione" << "0.00" << "0";
        QTest::newRow("senza rivalutazione: istat") << 2 << false << 0 << 6 << "ISTAT: --" << "" << "";
        // Turning revaluation off changes the label of the total but not its amount, which is the
        // same 12,248.58 as in the next row: the page shows the ledger's figures and does not
        // calculate them again.
        QTest::newRow("senza rivalutazione: totale") << 2 << false << 0 << 9 << "Totale (residuo + interessi)" << "12.248,58"
                                                     << "23.716.558";
        QTest::newRow("totale") << 2 << true << 0 << 9 << "Totale (residuo + rivalutazione + interessi)" << "12.248,58"
                                << "23.716.558";
        // Three rows for the three interest bases. Only the label differs; the 151.23 euro are
        // already in the ledger.
        QTest::newRow("interessi via via") << 2 << true << 0 << 7 << "-- Interessi al 2,5% (su capitale via via rivalutato)"
                                           << "151,23" << "292.822";
        QTest::newRow("interessi integralmente") << 2 << true << 1 << 7
                                                 << "-- Interessi al 2,5% (su capitale integralmente rivalutato)" << "151,23"
                                                 << "292.822";
        QTest::newRow("interessi residuo") << 2 << true << 2 << 7 << "-- Interessi al 2,5% annuo (su capitale residuo)"
                                           << "151,23" << "292.822";
        QTest::newRow("senza importo") << 2 << true << 0 << 10 << "-- Movimento contabile (senza importo) del 31-12-2010"
                                       << "0,00" << "0";
        QTest::newRow("dopo: accessori") << 4 << true << 0 << 14 << "Rivalutazione + Access." << "0,00" << "0";
    }
    void righeDellaPagina()
    {
        QFETCH(int, pagina);
        QFETCH(bool, rivalutazione);
        QFETCH(int, base);
        QFETCH(int, riga);
        QFETCH(QString, etichetta);
        QFETCH(QString, euro);
        QFETCH(QString, lire);
        OpzioniDettaglio o = conRivalutazione();
        o.bRivalutazioneSuCapitale = rivalutazione;
        o.intSuQualeCapitale = base;
        const PaginaDettaglio p = ContenutoPaginaDettaglio(MovimentiDiProva(), pagina, o);
        // The period has a field of its own, so the test ends here before row 0 is looked up.
        if (riga == 0) {
            QCOMPARE(p.strPeriodo, etichetta);
            return;
        }
        QCOMPARE(p.righe[std::size_t(riga)].etichetta, etichetta);
        QCOMPARE(p.righe[std::size_t(riga)].euro, euro);
        QCOMPARE(p.righe[std::size_t(riga)].lire, lire);
    }

    // Parts whose fractions add up past a cent: each printed total is the sum
    // of the printed parts above it, never the four-decimal sum rounded apart;
    // the lire are the euro as shown.
    void totaliSommaDelleRigheMostrate_data()
    {
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("euro");
        QTest::addColumn<QString>("lire");
        // The lire start from the euro already rounded to the cent: 3,529.66 x 1,936.27 =
        // 6,834,374.77, shown as 6,834,375.
        QTest::newRow("somma dovuta") << 1 << "3.529,66" << "6.834.375";
        QTest::newRow("totale") << 9 << "3.546,87" << "6.867.698";
        QTest::newRow("residuo") << 12 << "3.546,87" << "6.867.698";
        // The same rule rounding down: 34.83 x 1,936.27 = 67,440.28, shown as 67,440.
        QTest::newRow("residuo: accessori") << 14 << "34,83" << "67.440";
    }
    void totaliSommaDelleRigheMostrate()
    {
        QFETCH(int, riga);
        QFETCH(QString, euro);
        QFETCH(QString, lire);
        ElencoMovimenti e = MovimentiDiProva();
        // Changes the movement shown on page 1, in this test's own copy of the ledger.
        ConFrazioniOltreIlCentesimo(e[1]);
        const PaginaDettaglio p = ContenutoPaginaDettaglio(e, 1, conRivalutazione());
        QCOMPARE(p.righe[std::size_t(riga)].euro, euro);
        QCOMPARE(p.righe[std::size_t(riga)].lire, lire);
    }

    void segniEAvvisi()
    {
        // A separate copy, because the last part of the test alters movement 4.
        ElencoMovimenti e = MovimentiDiProva();
        // Lire movement: the mark over the lire column.
        PaginaDettaglio p = ContenutoPaginaDettaglio(e, 1, conRivalutazione());
        QVERIFY(p.bValutaOriginariaLire && !p.bValutaOriginariaEuro);
        // Without amount: no mark.
        p = ContenutoPaginaDettaglio(e, 2, conRivalutazione());
        QVERIFY(!p.bValutaOriginariaLire && !p.bValutaOriginariaEuro);
        // The stale index shows only in a run with revaluation.
        p = ContenutoPaginaDettaglio(e, 4, conRivalutazione());
        QCOMPARE(p.strAvvisoIndici, QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ott 2020 = 102,3"));
        OpzioniDettaglio senza = conRivalutazione();
        senza.bRivalutazioneSuCapitale = false;
        // The same movement as above with one option changed, so the missing warning can only come
        // from that option.
        QVERIFY(ContenutoPaginaDettaglio(e, 4, senza).strAvvisoIndici.isEmpty());
        // Setting the flag is enough to bring out the notice; the amounts of the movement are left
        // alone.
        e[4].bCapitaleAzzerato = true;
        e[4].strNota = QStringLiteral("nota");
        p = ContenutoPaginaDettaglio(e, 4, conRivalutazione());
        QCOMPARE(p.righe[16].etichetta, QStringLiteral("ATTENZIONE! Il capitale si è azzerato. Si sospendono i conteggi."));
        QCOMPARE(p.righe[8].etichetta, QStringLiteral("N.B.: nota"));
        QVERIFY(p.bCapitaleAzzerato);
    }

    // Checks the text helpers directly. With 1 for both arguments the wording is the fractioned
    // one, which no row of righeDellaPagina_data() reaches.
    void interessiBaseFrazionata()
    {
        QCOMPARE(TestiMovimenti::BaseInteressi(1, 1), QStringLiteral("(su capitale rivalutato frazionato)"));
        QCOMPARE(TestiMovimenti::NumeroGenerale(1.0373), QStringLiteral("1,0373"));
        // In binary floating point 0.1 + 0.2 is slightly more than 0.3; the extra digits must not
        // reach the text.
        QCOMPARE(TestiMovimenti::NumeroGenerale(0.1 + 0.2), QStringLiteral("0,3"));
        QCOMPARE(TestiMovimenti::LireDiEuro(1000), QStringLiteral("1.936.270"));
    }

    // The menu buttons are 0 first, 1 previous, 2 next and 3 last. The walk goes 1, 1, 4, 4, 3, 1,
    // so both ends are tried as well as the moves between them.
    void finestra()
    {
        const ElencoMovimenti e = MovimentiDiProva();
        DettaglioMovimenti w(e);
        // The options are set after construction and before show(), since the first page is
        // checked as soon as the window is up.
        w.bRivalutazioneSuCapitale = true;
        w.strNumeroPratica = QStringLiteral("125/2010");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lblRiepilogo[0]->text(), QStringLiteral("Totale movimenti: n. 4"));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("Movimento n. 1")));
        // Mark 1 stands over the lire column and mark 0 over the euro column; movement 1 was
        // entered in lire.
        QVERIFY(w.lblValutaOriginaria[1]->isVisible());
        // Previous on page 1 keeps page 1; next on the last page keeps it.
        QTest::mouseClick(w.cmdMenu[1], Qt::LeftButton);
        QCOMPARE(w.intMovimentoCorrente, 1);
        QTest::mouseClick(w.cmdMenu[3], Qt::LeftButton);
        QCOMPARE(w.intMovimentoCorrente, 4);
        QTest::mouseClick(w.cmdMenu[2], Qt::LeftButton);
        QCOMPARE(w.intMovimentoCorrente, 4);
        QVERIFY(w.lblAvviso->isVisible());
        // Movement 4 carries no amount, so it has no original currency and both marks are hidden.
        QVERIFY(!w.lblValutaOriginaria[0]->isVisible() && !w.lblValutaOriginaria[1]->isVisible());
        QTest::mouseClick(w.cmdMenu[1], Qt::LeftButton);
        QCOMPARE(w.intMovimentoCorrente, 3);
        QCOMPARE(w.txtEuro[10]->text(), QStringLiteral("-1.500,00"));
        // Back on the payment, which was made in euro, the other mark appears.
        QVERIFY(w.lblValutaOriginaria[0]->isVisible());
        QTest::mouseClick(w.cmdMenu[0], Qt::LeftButton);
        QCOMPARE(w.intMovimentoCorrente, 1);
        // Arrows move the focus on release; Esc closes.
        w.cmdMenu[0]->setFocus();
        // keyClick() sends both press and release, so the focus has moved by the next line. Right
        // goes to the following button, Up to the preceding one.
        QTest::keyClick(w.cmdMenu[0], Qt::Key_Right);
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.cmdMenu[1]));
        QTest::keyClick(w.cmdMenu[1], Qt::Key_Up);
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.cmdMenu[0]));
        QTest::keyClick(w.cmdMenu[0], Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void dalPulsanteDellaFinestraDiCalcolo()
    {
        ImpostaDataOggi(QDate(2024, 2, 1));
        // Declared before the calculation window, so the archive is still there when the window is
        // destroyed.
        ArchivioCalcolo archivio;
        RisposteMessaggi risposte;
        AzzeraDatiPratica();
        PraticaCorrente().strNumeroPratica = QStringLiteral("7");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2021");
        CalcoloVizar w;
        w.Form_Load();
        w.txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w.txtDataLiquidazione->ImpostaTesto(QStringLiteral("31-12-2022"));
        ModaliArchivio modali;
        QString titolo, riepilogo;
        // Queued before the click, because the click does not return while the dialog is open. The
        // texts are copied out here for the checks made after it has closed.
        modali.accoda([&](QDialog *d) {
            auto *f = static_cast<DettaglioMovimenti *>(d);
            titolo = f->windowTitle();
            riepilogo = f->lblRiepilogo[0]->text();
            // Button 4 closes the dialog and lets the click below return.
            f->cmdMenu_Click(4);
        });
        w.cmdPulsante_Click(10);
        QCOMPARE(modali.aperte(), QStringList{QStringLiteral("DettaglioMovimenti")});
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        // The space after the year matters: with no suffix given, nothing may follow 7/2021
        // directly, unlike the 125/2010-2 of the hand-written case.
        QVERIFY(titolo.startsWith(QStringLiteral("Pratica n. 7/2021 ")));
        // The starting row is in the ledger but is not a movement, hence one less.
        QCOMPARE(riepilogo, QStringLiteral("Totale movimenti: n. %1").arg(arrMovimenti.NumeroMovimenti() - 1));
        // This class has no cleanup slot, so the fixed date is given back here.
        ImpostaDataOggi(QDate());
    }
};

QTEST_MAIN(TestDettaglioMovimenti)
#include "tst_dettagliomovimenti.moc"
