// The synthetic report's document, read back from the page layout's display
// list: every table row of an injury case with every block and of a death
// case, the formats the rows carry, and the rows that change with the case
// (minimal, kind 2, death without aestimatio, no personalisation, lire,
// interest words, the direction words against the table date).
#include "platform/Impaginatore.h"
#include "reports/ProspettoSintetico.h"
#include "support/ValoriDiProva.h"

#include <QTest>

namespace {

const QStringList RigheLesioni = {
        "Pratica n.:|125/2010",
        "Controparte:|Alfa",
        "Causale:|Sinistro stradale",
        "Data del sinistro:|15-06-2010",
        "Concorso di colpa:|30%",
        "Data della liquidazione:|31-12-2020",
        "Tabella scelta:|Tribunale di Prova 2009 (decorrenza: 01-03-2009)",
        "N.B.: Importi tabellari rapportati alla data del sinistro (c.d. aestimatio)",
        "",
        "Danneggiato|N.B.: utilizzata colonna 35 per 34 anni compiuti",
        "Cognome e Nome:|Beta (c.f.: BTEXXX76E10H501Z)|Data di nascita: 10-05-1976|Età: 34 anni e 1 mese",
        "Danno non patrimoniale (biologico - Tabelle di liquidazione)",
        "Punto tabellare di invalidità (35 anni):|1.050,50|Punto scelto liberamente dall'utente:|--",
        "Diaria giornaliera da tabella:|45,00|Diaria giornaliera scelta liberamente dall'utente:|50,00",
        "A1) Invalidità permanente (punti di I.P.: 12%)|€. 8.824,20",
        "Sub totale A1) aumentato dall'utente del 10% (cd. punto variabile)|€. 9.706,62",
        "Sub totale A1) rivalutato alla data della fine della invalidità temporanea|€. 9.850,00",
        "A2) Invalidità temporanea al 100%|Giorni 20|€. 700,00",
        "A3) Invalidità temporanea al 50%|Giorni 30|€. 525,00",
        "A4) Invalidità temporanea al 25%|Giorni 10|€. 87,50",
        "A5) Invalidità temporanea al --%|Giorni --|€. 0,00",
        "A6) Invalidità temporanea al --%|Giorni --|€. 0,00",
        "Sub totale A2)-A6) rivalutato alla data del sinistro|€. 1.330,00",
        "Totale A|€. 11.019,12",
        "Totale A rivalutato alle date indicate|€. 11.180,00",
        "Danno non patrimoniale (personalizzazione - eventuale - ex \"morale\")",
        "B1) Danno morale liquidato in misura di 1/3 della sola invalidità permanente|€. 3.235,54",
        "B2) Danno morale su 1 giorno di degenza ospedaliera|€. 100,00",
        "B3) Danno morale per n. 2 interventi chirurgici|€. 600,00",
        "B4) Danno morale su invalidità temporanea (come sopra)|€. 404,17",
        "Totale B|€. 4.339,71",
        "Totale B rivalutato alla data del sinistro|€. 4.380,12",
        "Danno patrimoniale",
        "Reddito annuo: €. 25.000,00|Scarto tra vita fisica/lavorativa: 10%",
        "Tavola di sopravvivenza: Maschi 2002|Coeff. di sopravvivenza: 18,123",
        "C1) Danno patrimoniale (specifica permanente)|Punti 8%|€. 36.247,00",
        "C2) Danno invalidità temporanea al 100%|Giorni 20|€. 1.369,86",
        "C3) Danno invalidità temporanea al 50%|Giorni 30|€. 1.027,40",
        "C4) Danno invalidità temporanea al --|Giorni --|€. 0,00",
        "C5) Danno invalidità temporanea al --|Giorni --|€. 0,00",
        "C6) Danno invalidità temporanea al --|Giorni --|€. 0,00",
        "Totale C|€. 38.644,26",
        "Danni materiali",
        "D1) Danni a cose|€. 1.000,00",
        "D2) Spese mediche|€. 500,00",
        "D3) Altre spese|€. 0,00",
        "D4) Spese legali|€. 200,00",
        "Totale D|€. 1.190,00",
        "Altri danni",
        "E1) Occhiali|€. 300,00",
        "E2) --|€. 0,00",
        "E3) --|€. 0,00",
        "E4) Taxi|€. 100,00",
        "E5) --|€. 0,00",
        "Totale E|€. 280,00",
        "Acconti versati al danneggiato|€. 1.000,00",
        "",
        "Rivalutazione (dalla data del sinistro alla data della liquidazione)|€. 2.111,11",
        "Interessi legali sul capitale via via rivalutato annualmente|€. 1.234,56",
        "Totale dovuto|€. 12.345,67",
};

const QStringList RigheMorte = {
        "Pratica n.:|125/2010",
        "Defunto:|Gamma (età alla data del sinistro: 0 anni e 5 mesi)",
        "Controparte:|Alfa",
        "Causale:|Sinistro stradale",
        "Data del sinistro:|15-06-2010",
        "Concorso di colpa del defunto:|30%",
        "Data della liquidazione:|31-12-2020",
        "Tabella scelta:|Tribunale di Prova 2009 (decorrenza: 01-03-2009)",
        "N.B.: Importi tabellari rapportati alla data del sinistro (c.d. aestimatio)",
        "",
        "Danneggiato|",
        "Cognome e Nome:|Beta|Data di nascita: 10-05-1976|Età: 34 anni e 1 mese",
        "Categoria danneggiato:|Coniuge",
        "Danno non patrimoniale da morte del congiunto",
        "A1) Somma base liquidata: €. 200.000,00 diminuita del 5,00%|€. 133.000,00",
        "Totale A rivalutato alla data del sinistro|€. 140.000,00",
        "Danno patrimoniale",
        "Reddito annuo del defunto: €. 30.000,00",
        "Quota di reddito annuale attribuibile al congiunto: €. 8.571,43 (pari a 2/7)",
        "Perdita di reddito rapportata ad un arco di tempo determinato capitalizzata per 10 anni al 3% annuo (formula del Valore Attuale)",
        "Totale B|€. 73.115,00",
        "Danno biologico per malattia conseguente alla morte del congiunto",
        "Punto tabellare di invalidità (35 anni):|1.050,50|Punto scelto liberamente dall'utente:|--",
        "Diaria giornaliera da tabella:|45,00|Diaria giornaliera scelta liberamente dall'utente:|50,00",
        "C1) Invalidità permanente (punti di I.P.: 12%)|€. 8.824,20",
        "Sub totale C1) aumentato dall'utente del 10% (cd. punto variabile)|€. 9.706,62",
        "Sub totale C1) rivalutato alla data della fine della invalidità temporanea|€. 9.850,00",
        "C2) Invalidità temporanea al 100%|Giorni 20|€. 700,00",
        "C3) Invalidità temporanea al 50%|Giorni 30|€. 525,00",
        "C4) Invalidità temporanea al 25%|Giorni 10|€. 87,50",
        "C5) Invalidità temporanea al --%|Giorni --|€. 0,00",
        "C6) Invalidità temporanea al --%|Giorni --|€. 0,00",
        "Sub totale C2)-C6) rivalutato alla data del sinistro|€. 1.330,00",
        "Totale C|€. 11.019,12",
        "Totale C rivalutato alle date indicate|€. 11.180,00",
        "Danni materiali",
        "D1) Danni a cose|€. 0,00",
        "D2) Spese mediche|€. 0,00",
        "D3) Altre spese|€. 0,00",
        "D4) Spese legali|€. 0,00",
        "Totale D|€. 0,00",
        "Altri danni",
        "E1) --|€. 0,00",
        "E2) --|€. 0,00",
        "E3) --|€. 0,00",
        "E4) --|€. 0,00",
        "E5) --|€. 0,00",
        "Totale E|€. 0,00",
        "Acconti versati al danneggiato|€. 0,00",
        "",
        "Rivalutazione (dalla data del sinistro alla data della liquidazione)|€. 2.111,11",
        "Interessi legali sul capitale via via rivalutato annualmente|€. 1.234,56",
        "Totale dovuto|€. 12.345,67",
};

QStringList testi(const QList<RigaLetta> &righe)
{
    QStringList t;
    for (const RigaLetta &r : righe)
        t << r.testo();
    return t;
}

ContestoStampa contesto() { return ContestoDiProva(); }

QList<RigaLetta> righe(const ValoriCalcoloVizar &v, const ContestoStampa &c = contesto())
{
    Impaginatore vp;
    CreaProspettoSintetico(vp, v, c);
    return RigheTabelle(vp);
}

} // namespace

class TestProspettoSintetico : public QObject
{
    Q_OBJECT
private slots:
    void righeDiUnaPraticaDiLesioni() { QCOMPARE(testi(righe(ValoriLesioniCompleti())), RigheLesioni); }
    void righeDiUnaPraticaDiMorte() { QCOMPARE(testi(righe(ValoriMorte(true))), RigheMorte); }

    // The total due as computed, and under one of 0 or less what it means.
    void totaleDovuto_data() { CasiTotaleDovuto(); }
    void totaleDovuto()
    {
        QFETCH(QString, totale);
        QFETCH(QString, riga);
        const ValoriCalcoloVizar v = ConAccontiEDannoDelCaso(ValoriLesioniCompleti());
        const QStringList t = testi(righe(v));
        const qsizetype i = t.indexOf(QStringLiteral("Totale dovuto|€. ") + totale);
        QVERIFY2(i >= 0, qPrintable(t.join(QLatin1Char('\n'))));
        QCOMPARE(t.mid(i + 1), riga.isEmpty() ? QStringList() : QStringList{riga});
    }

    void formati_data()
    {
        QTest::addColumn<bool>("morte");
        QTest::addColumn<QString>("riga");
        QTest::addColumn<int>("cella");
        QTest::addColumn<bool>("grassetto");
        QTest::addColumn<bool>("corsivo");
        QTest::addColumn<double>("punti");
        QTest::addColumn<int>("allineamento");
        QTest::addColumn<int>("larghezza");
        QTest::newRow("tabella scelta") << false << "Tabella scelta:" << 1 << true << false << 8.0 << 0 << 135;
        QTest::newRow("nota aestimatio") << false << "N.B.:" << 0 << false << true << 8.0 << 1 << 180;
        QTest::newRow("danneggiato") << false << "Danneggiato" << 0 << true << false << 8.0 << 0 << 35;
        QTest::newRow("nota colonna su tre colonne") << false << "Danneggiato" << 1 << false << false << 8.0 << 0 << 145;
        QTest::newRow("titolo biologico") << false << "Danno non patrimoniale (biologico" << 0 << true << false << 8.0 << 0 << 180;
        QTest::newRow("punto tabellare") << false << "Punto tabellare" << 3 << true << false << 8.0 << 0 << 20;
        QTest::newRow("A1") << false << "A1)" << 0 << false << false << 8.0 << 0 << 140;
        QTest::newRow("A1 importo") << false << "A1)" << 1 << false << false << 8.0 << 2 << 40;
        QTest::newRow("sub totale A1") << false << "Sub totale A1) rivalutato" << 0 << true << false << 9.0 << 2 << 140;
        QTest::newRow("A2 giorni") << false << "A2)" << 1 << false << false << 8.0 << 0 << 80;
        QTest::newRow("totale A") << false << "Totale A|" << 1 << true << false << 10.0 << 2 << 40;
        QTest::newRow("totale B") << false << "Totale B|" << 0 << true << false << 10.0 << 2 << 140;
        QTest::newRow("scarto") << false << "Reddito annuo:" << 1 << false << false << 8.0 << 0 << 90;
        QTest::newRow("totale C") << false << "Totale C" << 0 << true << false << 10.0 << 2 << 140;
        QTest::newRow("acconti") << false << "Acconti versati" << 1 << true << false << 8.0 << 2 << 40;
        QTest::newRow("riga vuota") << false << "|" << 0 << false << false << 8.0 << 0 << 180;
        QTest::newRow("totale dovuto") << false << "Totale dovuto" << 0 << true << false << 10.0 << 2 << 140;
        QTest::newRow("totale dovuto importo") << false << "Totale dovuto" << 1 << true << false << 10.0 << 2 << 40;
        QTest::newRow("somma base") << true << "A1) Somma base" << 1 << true << false << 10.0 << 2 << 40;
        QTest::newRow("somma base descrizione") << true << "A1) Somma base" << 0 << false << false << 8.0 << 0 << 140;
        QTest::newRow("categoria") << true << "Categoria danneggiato:" << 1 << false << false << 8.0 << 0 << 145;
        QTest::newRow("reddito del defunto") << true << "Reddito annuo del defunto" << 0 << false << false << 8.0 << 0 << 180;
    }
    void formati()
    {
        QFETCH(bool, morte);
        QFETCH(QString, riga);
        QFETCH(int, cella);
        QFETCH(bool, grassetto);
        QFETCH(bool, corsivo);
        QFETCH(double, punti);
        QFETCH(int, allineamento);
        QFETCH(int, larghezza);
        const QList<RigaLetta> tutte = righe(morte ? ValoriMorte(true) : ValoriLesioniCompleti());
        RigaLetta r = RigaCheInizia(tutte, riga);
        // "|": the empty row after the advances.
        if (riga == QLatin1String("|"))
            for (qsizetype i = 0; i + 1 < tutte.size(); ++i)
                if (tutte[i].testo().startsWith(QStringLiteral("Acconti versati")))
                    r = tutte[i + 1];
        QVERIFY2(r.celle.size() > cella, qPrintable(riga));
        const CellaLetta &c = r.celle[cella];
        QCOMPARE(c.grassetto, grassetto);
        QCOMPARE(c.corsivo, corsivo);
        QCOMPARE(c.punti, punti);
        QCOMPARE(c.allineamento, allineamento);
        QCOMPARE(c.larghezzaMm, larghezza);
    }

    void titoliEPiePagina()
    {
        for (bool morte : {false, true}) {
            Impaginatore vp;
            CreaProspettoSintetico(vp, morte ? ValoriMorte(true) : ValoriLesioniCompleti(), contesto());
            const QVector<ElementoPagina> &e = vp.pagine()[0].elementi;
            QCOMPARE(e[0].testoSorgente(), QStringLiteral("Nerilo Roved ediv ivarovu v6.1.0"));
            QCOMPARE(MillimetriInteri(e[0].rett.left()), 20);
            QCOMPARE(MillimetriInteri(e[0].rett.top()), 12);
            QCOMPARE(e[0].carattere.punti, 10.0);
            QVERIFY(!e[0].carattere.grassetto);
            QCOMPARE(e[1].testoSorgente(), morte ? QStringLiteral("Liquidazione del danno da morte") : QStringLiteral("Liquidazione del danno"));
            QVERIFY(e[1].carattere.grassetto);
            QCOMPARE(e[1].allineamento, Allineamento::Centro);
            QCOMPARE(MillimetriInteri(e[1].rett.top()), 20);
            // The case table 25 mm from the top, at 15 mm from the left.
            QCOMPARE(e[2].tipo, ElementoPagina::Tipo::Cella);
            QCOMPARE(MillimetriInteri(e[2].rett.top()), 25);
            QCOMPARE(MillimetriInteri(e[2].rett.left()), 15);
            // Each page carries its own number.
            const int pagine = vp.numeroPagine();
            for (int i = 1; i <= pagine; ++i) {
                QStringList piede;
                for (const ElementoPagina &p : vp.piePagina(i))
                    piede << p.testoSorgente();
                QCOMPARE(piede, (QStringList{"Avv. Rossi - Studio Rossi", QStringLiteral("Pagina %1 di %2").arg(i).arg(pagine)}));
            }
            QCOMPARE(vp.caratterePiePagina().punti, 10.0);
            QCOMPARE(MillimetriInteri(vp.distanzaPiePagina()), 12);
        }
    }

    void righeCheCambiano()
    {
        struct Caso
        {
            const char *nome;
            ValoriCalcoloVizar v;
            std::function<void(ValoriCalcoloVizar &)> modifica;
            QString inizio;   // the row looked for
            QString atteso;   // its whole text; empty: no such row
        };
        auto testo = [](const char *nome, const char *t) {
            return [=](ValoriCalcoloVizar &v) { v.testi.insert(QString::fromUtf8(nome), QString::fromUtf8(t)); };
        };
        auto opzione = [](const char *nome, int i) {
            return [=](ValoriCalcoloVizar &v) { v.opzioni.insert(QString::fromUtf8(nome), i); };
        };
        auto nulla = [](ValoriCalcoloVizar &) {};
        const std::vector<Caso> casi = {
            {"età senza mesi, senza codice fiscale", ValoriLesioniMinimi(), nulla, "Cognome e Nome:",
             "Cognome e Nome:|Beta|Data di nascita: 10-05-1976|Età: 34 anni"},
            {"senza aestimatio: nota", ValoriLesioniMinimi(), nulla, "N.B.:",
             "N.B.: Importi tabellari alla data della tabella (senza applicazione della c.d. aestimatio)"},
            {"senza aestimatio: aumento stampato", ValoriLesioniMinimi(), testo("txtAumentoDiminuzione", "-10"), "Sub totale A1) d",
             "Sub totale A1) diminuito dall'utente del 10% (cd. punto variabile)|€. 2.100,00"},
            {"senza aestimatio: il permanente personalizzato", ValoriLesioniMinimi(), testo("txtIPModificata(0)", "1.890,00"),
             "Sub totale A1) alla", "Sub totale A1) alla data della fine della invalidità temporanea|€. 1.890,00"},
            {"senza aestimatio: il temporaneo", ValoriLesioniMinimi(), testo("txtRiepilogoDBTemp(0)", "10,00"), "Sub totale A2)",
             "Sub totale A2)-A6) alla data del sinistro|€. 10,00"},
            {"senza aestimatio: totale alle date", ValoriLesioniMinimi(), testo("txtRiepilogoDBPerm(0)", "2.100,00"), "Totale A alle",
             "Totale A alle date indicate|€. 2.100,00"},
            {"morale non applicato", ValoriLesioniMinimi(), nulla, "B1)", "B1) Danno morale NON APPLICATO|€. 0,00"},
            {"morale non applicato: parola della data del sinistro", ValoriLesioniMinimi(), nulla, "Totale B r",
             "Totale B rivalutato alla data del sinistro|€. 0,00"},
            {"interessi non applicati", ValoriLesioniMinimi(), nulla, "Interessi", "Interessi |€. 1.234,56"},
            {"tipo 2: il defunto nel nome", ValoriTipo2(), nulla, "Cognome e Nome:",
             "Cognome e Nome:|Gamma|Data di nascita: 10-05-1976|Età: 34 anni"},
            {"tipo 2: senza defunto", ValoriTipo2(), nulla, "Defunto:", ""},
            {"tipo 2: senza categoria", ValoriTipo2(), nulla, "Categoria", ""},
            {"euro come E", ValoriLesioniMinimi(), nulla, "Totale dovuto", "Totale dovuto|E. 12.345,67"},
            {"tasso libero su capitale puro", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) {
                 v.opzioni.insert(QStringLiteral("optTasso"), 1);
                 v.opzioni.insert(QStringLiteral("optSuQualeCapitale"), 2);
                 v.testi.insert(QStringLiteral("txtTassoLibero"), QStringLiteral("2,5"));
             },
             "Interessi", "Interessi al tasso libero del 2,50% sul capitale puro|€. 1.234,56"},
            {"via via dopo 365 giorni", ValoriLesioniCompleti(), opzione("optFrequenzaRivalutazione", 2), "Interessi",
             "Interessi legali sul capitale via via rivalutato dopo 365 giorni|€. 1.234,56"},
            {"integralmente rivalutato", ValoriLesioniCompleti(), opzione("optSuQualeCapitale", 1), "Interessi",
             "Interessi legali sul capitale integralmente rivalutato|€. 1.234,56"},
            {"misura frazione", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) {
                 v.opzioni.insert(QStringLiteral("optMisuraPercentuale"), 4);
                 v.opzioni.insert(QStringLiteral("optSuInvalidità"), 1);
                 v.testi.insert(QStringLiteral("txtNumeratore"), QStringLiteral("3"));
                 v.testi.insert(QStringLiteral("txtDenominatore"), QStringLiteral("5"));
             },
             "B1)", "B1) Danno morale liquidato in misura di 3/5 della somma delle invalidità permanente e temporanea|€. 3.235,54"},
            {"misura percentuale", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) {
                 v.opzioni.insert(QStringLiteral("optMisuraPercentuale"), 5);
                 v.testi.insert(QStringLiteral("txtPerc"), QStringLiteral("40"));
             },
             "B1)", "B1) Danno morale liquidato in misura di 40% della sola invalidità permanente|€. 3.235,54"},
            {"a punto", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) {
                 v.opzioni.insert(QStringLiteral("optTipoLiquidazione"), 1);
                 v.testi.insert(QStringLiteral("txtDMPuntiInvalidità"), QStringLiteral("12,5"));
                 v.testi.insert(QStringLiteral("txtValoreLiberoPerPunto(0)"), QStringLiteral("100,00"));
                 v.testi.insert(QStringLiteral("txtForfait(0)"), QStringLiteral("1.250,00"));
             },
             "B1)", "B1) Danno morale determinato a punto (n. 12,5 punti x €. 100,00 a punto)|€. 1.250,00"},
            {"forfait", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) {
                 v.opzioni.insert(QStringLiteral("optTipoLiquidazione"), 2);
                 v.testi.insert(QStringLiteral("txtForfait2(0)"), QStringLiteral("2.000,00"));
             },
             "B1)", "B1) Danno morale liberamente determinato dall'utente|€. 2.000,00"},
            {"nessun giorno di degenza", ValoriLesioniCompleti(), testo("txtGiorniDegenza", ""), "B2)",
             "B2) Danno morale su 0 giorni di degenza ospedaliera|€. 100,00"},
            {"un intervento", ValoriLesioniCompleti(), testo("txtNumeroInterventi", "1"), "B3)",
             "B3) Danno morale per n. 1 intervento chirurgico|€. 600,00"},
            {"senza scarto", ValoriLesioniCompleti(), testo("txtScarto", "0"), "Reddito annuo:",
             "Reddito annuo: €. 25.000,00|Scarto tra vita fisica/lavorativa: --"},
            {"reddito presunto", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) {
                 v.opzioni.insert(QStringLiteral("optTipoRedditoGenerica"), 1);
                 v.testi.insert(QStringLiteral("txtTriploPensione(0)"), QStringLiteral("15.000,00"));
             },
             "Reddito annuo:", "Reddito annuo: €. 15.000,00|Scarto tra vita fisica/lavorativa: 10%"},
            {"tabella dopo la fine dell'invalidità", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.dDecorrenzaTabella = QDate(2011, 1, 1); }, "Sub totale A1) d",
             "Sub totale A1) devalutato alla data della fine della invalidità temporanea|€. 9.850,00"},
            {"tabella tra sinistro e fine: permanente rivalutato", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.dDecorrenzaTabella = QDate(2010, 7, 1); }, "Totale A r",
             "Totale A rivalutato alle date indicate|€. 11.180,00"},
            {"tabella tra sinistro e fine: temporaneo devalutato", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.dDecorrenzaTabella = QDate(2010, 7, 1); }, "Sub totale A2)",
             "Sub totale A2)-A6) devalutato alla data del sinistro|€. 1.330,00"},
            {"tabella il giorno del sinistro", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.dDecorrenzaTabella = QDate(2010, 6, 15); }, "Totale B r",
             "Totale B rivalutato alla data del sinistro|€. 4.380,12"},
            {"morte senza aestimatio: due righe", ValoriMorte(false), nulla, "Totale A", ""},
            {"morte senza aestimatio: permanente", ValoriMorte(false), nulla, "Sub totale C1) alla",
             "Sub totale C1) alla data della fine della invalidità temporanea|€. 9.706,62"},
            {"morte senza aestimatio: totale", ValoriMorte(false), nulla, "Totale C alle", "Totale C alle date indicate|€. 11.019,12"},
            {"morte: aumento", ValoriMorte(true), testo("txtAumentoDiminuzioneMorte", "10"), "A1)",
             "A1) Somma base liquidata: €. 200.000,00 aumentata del 10,00%|€. 133.000,00"},
            {"morte: senza variazione", ValoriMorte(true), testo("txtAumentoDiminuzioneMorte", "0"), "A1)",
             "A1) Somma base liquidata|€. 133.000,00"},
            {"morte: valore dell'utente", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) { v.visibili.insert(QStringLiteral("imgFreccia(18)"), false); }, "A1)",
             "A1) Somma base liquidata: €. 150.000,00 diminuita del 5,00%|€. 133.000,00"},
            {"morte a punti: nessuna somma base", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) { v.visibili.insert(QStringLiteral("frmMorte(2)"), false); }, "A1)",
             "A1) Somma base liquidata diminuita del 5,00%|€. 133.000,00"},
            {"morte: tabella dopo il sinistro", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) { v.dDecorrenzaTabella = QDate(2011, 1, 1); }, "Totale A",
             "Totale A devalutato alla data del sinistro|€. 140.000,00"},
            {"morte: quota un mezzo", ValoriMorte(true), opzione("optQuotaReddito", 2), "Quota",
             "Quota di reddito annuale attribuibile al congiunto: €. 8.571,43 (pari a 1/2)"},
            {"morte: perdita con i mesi", ValoriMorte(true), testo("txtPerditaMesi", "4"), "Perdita",
             "Perdita di reddito rapportata ad un arco di tempo determinato capitalizzata per 10 anni e 4 mesi al 3% annuo "
             "(formula del Valore Attuale)"},
            {"morte: vita intera", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) {
                 v.opzioni.insert(QStringLiteral("optDPTipoPerditaReddito"), 1);
                 v.testi.insert(QStringLiteral("cboTavolaSopravvivenzaReddito"), QStringLiteral("Femmine 2002"));
                 v.testi.insert(QStringLiteral("txtCoefficienteSopravvivenzaReddito"), QStringLiteral("20,5"));
             },
             "Tavola", "Tavola di sopravvivenza: Femmine 2002|Coefficiente di sopravvivenza: 20,5"},
            {"morte: forfait", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) {
                 v.opzioni.insert(QStringLiteral("optDPTipoPerditaReddito"), 2);
                 v.testi.insert(QStringLiteral("txtForfaitReddito(0)"), QStringLiteral("50.000,00"));
             },
             "Liquidazione a forfait", "Liquidazione a forfait|€. 50.000,00"},
            {"morte: categoria libera", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) {
                 v.visibili.insert(QStringLiteral("txtCategoriaDanneggiato"), true);
                 v.testi.insert(QStringLiteral("txtCategoriaDanneggiato"), QStringLiteral("Nipote convivente"));
             },
             "Categoria", "Categoria danneggiato:|Nipote convivente"},
            {"morte: defunto senza età", ValoriMorte(true), testo("txtMesiDefunto", "0"), "Defunto:", "Defunto:|Gamma"},
            {"morte: defunto di 42 anni", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) {
                 v.testi.insert(QStringLiteral("txtAnniDefunto"), QStringLiteral("42"));
                 v.testi.insert(QStringLiteral("txtMesiDefunto"), QStringLiteral("0"));
             },
             "Defunto:", "Defunto:|Gamma (età alla data del sinistro: 42 anni)"},
            {"morte: defunto senza nome", ValoriMorte(true), [](ValoriCalcoloVizar &v) { v.pratica.strDefunto.clear(); }, "Defunto:",
             "Defunto:|"},
            {"colonna dell'età: anni compiuti", ValoriLesioniCompleti(), [](ValoriCalcoloVizar &v) { v.intColonnaScelta = 0; },
             "Punto tabellare", "Punto tabellare di invalidità (34 anni):|1.050,50|Punto scelto liberamente dall'utente:|--"},
            {"colonna dell'età: non oltre 100", ValoriLesioniCompleti(), testo("txtEtà", "100"), "Punto tabellare",
             "Punto tabellare di invalidità (100 anni):|1.050,50|Punto scelto liberamente dall'utente:|--"},
            {"pratica salvata duplicata", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.strEtichettaPratica = QStringLiteral("125/2010-3"); }, "Pratica", "Pratica n.:|125/2010-3"},
        };
        for (const Caso &caso : casi) {
            ValoriCalcoloVizar v = caso.v;
            caso.modifica(v);
            ContestoStampa c = contesto();
            if (QString::fromUtf8(caso.nome) == QLatin1String("euro come E"))
                c.strSimboloEuro = QStringLiteral("E");
            const RigaLetta r = RigaCheInizia(righe(v, c), caso.inizio);
            QVERIFY2(r.testo() == caso.atteso, qPrintable(QStringLiteral("%1: \"%2\"").arg(QString::fromUtf8(caso.nome), r.testo())));
        }
    }

    // Both biological tables are printed also when no damage was entered.
    void sempreUndiciRighe()
    {
        ValoriCalcoloVizar v = ValoriMorte(true);
        for (const char *n : {"txtIP(0)", "txtIPModificata(0)", "txtAumentoDiminuzione", "txtTotaleVizarBiologico(0)"})
            v.testi.remove(QString::fromUtf8(n));
        const QList<RigaLetta> r = righe(v);
        const auto inizio = std::find_if(r.cbegin(), r.cend(), [](const RigaLetta &x) { return x.testo().startsWith("C1)"); });
        QVERIFY(inizio != r.cend());
        QCOMPARE(inizio->testo(), QStringLiteral("C1) Invalidità permanente (punti di I.P.: 12%)|€. 0,00"));
        QCOMPARE((inizio + 1)->testo(), QStringLiteral("|"));
        QCOMPARE((inizio + 10)->testo(), QStringLiteral("Totale C rivalutato alle date indicate|€. 11.180,00"));
    }
};

QTEST_MAIN(TestProspettoSintetico)
#include "tst_prospettosintetico.moc"
