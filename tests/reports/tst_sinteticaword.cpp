// The synthetic report as a Word-format document from our own template
// "Pratica": the template holds every bookmark and the layout the filling
// relies on; the text of the filled document of an injury case and of a
// death case (the biological section moved after the moral and income
// sections, the letters relabelled); the euro-sign preference "E"; the
// package written, unzipped and parsed; a template missing a bookmark.
#include "core/Funzioni.h"
#include "platform/DocumentoDocx.h"
#include "platform/PacchettoZip.h"
#include "reports/CollegamentiStampe.h"
#include "reports/StampaSinteticaWord.h"
#include "support/ProgrammiEsterni.h"
#include "support/DocumentiDiProva.h"
#include "support/RisposteMessaggi.h"
#include "support/ValoriDiProva.h"
#include "ui/Word.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QDomDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each element is one paragraph of the body, tabs included, and the whole list is compared at
// once, so an extra or missing line fails too. Empty strings are blank paragraphs inside the text.
// The figures agree with each other: 1.050,50 x 12 points less 30% fault is 8.824,20, plus 10% is
// 9.706,62; with the temporary rows 700,00, 525,00 and 87,50 that makes Totale A, 11.019,12.
// Totale D is likewise 1.700,00 less 30%, or 1.190,00. Change an amount here only together with
// those that depend on it.
const QStringList TestoLesioni = {
    "Liquidazione del danno",
    "Pratica n. 125/2010 (Beta contro Alfa)",
    "Causale: Sinistro stradale",
    "Data del sinistro: 15-06-2010",
    "Concorso di colpa: 30%",
    "Data della liquidazione: 31-12-2020",
    "Tabella scelta: Tribunale di Prova 2009 (decorrenza: 01-03-2009)",
    "N.B.: Importi tabellari rapportati alla data del sinistro (c.d. aestimatio)",
    "N.B.: utilizzata colonna 35 per 34 anni compiuti",
    "Danneggiato: Beta (c.f.: BTEXXX76E10H501Z) ",
    "Data di nascita: 10-05-1976\tEtà: 34 anni e 1 mese",
    "Danno non patrimoniale (biologico - Tabelle di liquidazione)",
    "Punto tabellare di invalidità (35 anni): 1.050,50\tPunto scelto liberamente dall'utente: --",
    "Diaria giornaliera da tabella: 45,00\tDiaria giornaliera scelta liberamente dall'utente: 50,00",
    "A1) Invalidità permanente (punti di I.P.: 12%)\t€.\t8.824,20",
    "Sub totale A1) aumentato dall'utente del 10% (cd. punto variabile)\t€.\t9.706,62",
    "Sub totale A1) rivalutato alla data della fine della invalidità temporanea\t€.\t9.850,00",
    "A2) Invalidità temporanea al 100%\tGiorni 20\t€.\t700,00",
    "A3) Invalidità temporanea al 50%\tGiorni 30\t€.\t525,00",
    "A4) Invalidità temporanea al 25%\tGiorni 10\t€.\t87,50",
    "A5) Invalidità temporanea al --\tGiorni --\t€.\t0,00",
    "A6) Invalidità temporanea al --\tGiorni --\t€.\t0,00",
    "Sub totale A2)-A6) rivalutato alla data del sinistro\t€.\t1.330,00",
    "Totale A\t€.\t11.019,12",
    "Totale A rivalutato alle date indicate\t€.\t11.180,00",
    "Danno non patrimoniale (personalizzazione - eventuale - ex \"morale\")",
    "B1) Danno morale liquidato in misura di 1/3 della sola invalidità permanente\t€.\t3.235,54",
    "B2) Danno morale su 1 giorno di degenza ospedaliera\t€.\t100,00",
    "B3) Danno morale per n. 2 interventi chirurgici\t€.\t600,00",
    "B4) Danno morale su invalidità temporanea (come sopra)\t€.\t404,17",
    "Totale B\t€.\t4.339,71",
    "Totale B rivalutato alla data del sinistro\t€.\t4.380,12",
    "",
    "Danno patrimoniale",
    "Reddito annuo: €. 25.000,00\tScarto tra vita fisica/lavorativa: 10%",
    "Tavola di sopravvivenza: Maschi 2002\tCoeff. di sopravvivenza: 18,123",
    "C1) Danno patrimoniale (specifica permanente)\tPunti 8%\t€.\t36.247,00",
    "C2) Danno invalidità temporanea al 100%\tGiorni 20\t€.\t1.369,86",
    "C3) Danno invalidità temporanea al 50%\tGiorni 30\t€.\t1.027,40",
    "C4) Danno invalidità temporanea al 0%\tGiorni 0\t€.\t0,00",
    "C5) Danno invalidità temporanea al --\tGiorni --\t€.\t0,00",
    "C6) Danno invalidità temporanea al --\tGiorni --\t€.\t0,00",
    "Totale C\t€.\t38.644,26",
    "Danni materiali",
    "D1) Danni a cose\t€.\t1.000,00",
    "D2) Spese mediche\t€.\t500,00",
    "D3) Altre spese\t€.\t0,00",
    "D4) Spese legali\t€.\t200,00",
    "Totale D\t€.\t1.190,00",
    "Altri danni",
    "E1) Occhiali\t€.\t300,00",
    "E2) --\t€.\t0,00",
    "E3) --\t€.\t0,00",
    "E4) Taxi\t€.\t100,00",
    "E5) --\t€.\t0,00",
    "Totale E\t€.\t280,00",
    "",
    "Acconti versati al danneggiato\t€.\t1.000,00",
    "",
    "Rivalutazione (dalla data del sinistro alla data della liquidazione)\t€.\t2.111,11",
    "Interessi legali sul capitale via via rivalutato annualmente\t€.\t1.234,56",
    "Totale dovuto\t€.\t12.345,67",
};

// The biological block carries the same amounts as in TestoLesioni, but stands after the income
// section with C in place of A, in the rows as well as in the subtotal and total lines. Section A
// is the base sum: 200.000,00 less 5% is 190.000,00, and less 30% fault is 133.000,00. The
// relative's share is 2/7 of 30.000,00, or 8.571,43. The injury text's line about the age column
// has no counterpart here.
const QStringList TestoMorte = {
    "Liquidazione del danno da morte",
    "Pratica n. 125/2010 (Beta contro Alfa)",
    "Defunto: Gamma (età alla data del sinistro: 0 anni e 5 mesi)",
    "Causale: Sinistro stradale",
    "Data del sinistro: 15-06-2010",
    "Concorso di colpa del defunto: 30%",
    "Data della liquidazione: 31-12-2020",
    "Tabella scelta: Tribunale di Prova 2009 (decorrenza: 01-03-2009)",
    "N.B.: Importi tabellari rapportati alla data del sinistro (c.d. aestimatio)",
    "",
    "Danneggiato: Beta",
    "Data di nascita: 10-05-1976\tEtà: 34 anni e 1 mese",
    "Categoria danneggiato: Coniuge",
    "Danno non patrimoniale da morte del congiunto",
    "A1) Somma base liquidata: €. 200.000,00 diminuita del 5,00%\t€.\t133.000,00",
    "Totale A rivalutato alla data del sinistro\t€.\t140.000,00",
    "",
    "Danno patrimoniale",
    "Reddito annuo del defunto: €. 30.000,00",
    "Quota di reddito annuale attribuibile al congiunto: €. 8.571,43 (pari a 2/7)",
    "Perdita di reddito rapportata ad un arco di tempo determinato capitalizzata per 10 anni al 3% annuo (formula del Valore Attuale)",
    "Totale B\t€.\t73.115,00",
    "Danno biologico per malattia conseguente alla morte del congiunto",
    "Punto tabellare di invalidità (35 anni): 1.050,50\tPunto scelto liberamente dall'utente: --",
    "Diaria giornaliera da tabella: 45,00\tDiaria giornaliera scelta liberamente dall'utente: 50,00",
    "C1) Invalidità permanente (punti di I.P.: 12%)\t€.\t8.824,20",
    "Sub totale C1) aumentato dall'utente del 10% (cd. punto variabile)\t€.\t9.706,62",
    "Sub totale C1) rivalutato alla data della fine della invalidità temporanea\t€.\t9.850,00",
    "C2) Invalidità temporanea al 100%\tGiorni 20\t€.\t700,00",
    "C3) Invalidità temporanea al 50%\tGiorni 30\t€.\t525,00",
    "C4) Invalidità temporanea al 25%\tGiorni 10\t€.\t87,50",
    "C5) Invalidità temporanea al --\tGiorni --\t€.\t0,00",
    "C6) Invalidità temporanea al --\tGiorni --\t€.\t0,00",
    "Sub totale C2)-C6) rivalutato alla data del sinistro\t€.\t1.330,00",
    "Totale C\t€.\t11.019,12",
    "Totale C rivalutato alle date indicate\t€.\t11.180,00",
    "Danni materiali",
    "D1) Danni a cose\t€.\t0,00",
    "D2) Spese mediche\t€.\t0,00",
    "D3) Altre spese\t€.\t0,00",
    "D4) Spese legali\t€.\t0,00",
    "Totale D\t€.\t0,00",
    "Altri danni",
    "E1) --\t€.\t0,00",
    "E2) --\t€.\t0,00",
    "E3) --\t€.\t0,00",
    "E4) --\t€.\t0,00",
    "E5) --\t€.\t0,00",
    "Totale E\t€.\t0,00",
    "",
    "Acconti versati al danneggiato\t€.\t0,00",
    "",
    "Rivalutazione (dalla data del sinistro alla data della liquidazione)\t€.\t2.111,11",
    "Interessi legali sul capitale via via rivalutato annualmente\t€.\t1.234,56",
    "Totale dovuto\t€.\t12.345,67",
};

// The 120 bookmarks the report fills, the sixth temporary row's letter and
// the percentage of the income's fourth partial row.
const QStringList Segnalibri = {
    "puntob1dannomorale", "puntob2", "puntob3", "puntob4", "puntototaleb_1", "puntototaleb_2", "puntoc1", "puntoc2", "puntoc3",
    "puntoc4", "puntoc5", "puntototalec", "puntoa1", "puntosuba1_1", "puntosuba1_2", "puntoa2", "puntoa3", "puntoa4", "puntoa5",
    "puntosuba2a6", "puntototalea_1", "puntototalea_2", "tipodanno", "numeropratica", "datasinistro", "concorsodicolpa_testo",
    "concorsodicolpa", "dataliquidazione", "tabella", "applicazioneaestimatio", "colonna_età", "danneggiato", "datadinascita", "età",
    "sezionedannobiologico", "anni", "puntotabellare", "puntotabellaremodificato", "diariagiornaliera", "diariagiornalieramodificata",
    "puntiinvalidità", "totalea1", "aumentatodiminuito", "puntiaumentodiminuzione", "totaleaumentatodiminuito", "derivalutatoa1",
    "subtotalea1", "giornia2", "totalea2", "inabilitàa3", "giornia3", "totalea3", "inabilitàa4", "giornia4", "totalea4", "inabilitàa5",
    "giornia5", "totalea5", "inabilitàa6", "giornia6", "totalea6", "derivalutatoa2a6", "subtotalea2a6", "totalea", "derivalutatoa",
    "totaleaderivalutato", "sezionedannomorale", "puntob1dannomoraledamorte", "dannomorale", "totaleb1", "giornidegenza", "totaleb2",
    "numerointerventi", "totaleb3", "totaleb4", "totaleb", "derivalutatob", "totalebderivalutato", "totalepuntob1dannomorale",
    "redditoannuo", "scarto", "tavola", "coeffsopravvivenza", "puntic1", "totalec1", "giornic2", "totalec2", "inabilitàc3", "giornic3",
    "totalec3", "inabilitàc4", "giornic4", "totalec4", "inabilitàc5", "giornic5", "totalec5", "giornic6", "totalec6", "totalec",
    "totaled1", "totaled2", "totaled3", "totaled4", "totaled", "dannoe1", "totalee1", "dannoe2", "totalee2", "dannoe3", "totalee3",
    "dannoe4", "totalee4", "dannoe5", "totalee5", "totalee", "totaleacconti", "totalerivalutazione", "interessi", "totaleinteressi",
    "totaledovuto", "puntoa6", "inabilitàc6"};

// Turns a document's body into one string per paragraph. A line break inside a paragraph comes
// through as character 11, not as a newline, so a description and an amount that wraps below it
// stay in one element.
QStringList righe(const DocumentoDocx &d)
{
    // An empty element in the middle is kept: blank paragraphs between sections are part of what
    // the expected lists check.
    QStringList r = d.testoCorpo().split(QLatin1Char('\n'));
    // Only the empty paragraphs at the end are dropped, which lets totaleDovuto take last() as the
    // line of the total. The isEmpty test must come first, because last() is not allowed on an
    // empty list; a body with no text gives an empty list.
    while (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// The filled document of the values, as the report leaves it.
QStringList compila(const ValoriCalcoloVizar &v, const ContestoStampa &c = ContestoStampa())
{
    // The three steps share the global objWord and depend on their order: the first opens a new
    // document from the template, the second fills it, and the last reads it back. Filling uses up
    // or changes the template's lines, so every call starts from a new document. Nothing is saved
    // here; documentoScritto covers the written file.
    WordNuovoDocumento(PercorsoModello(QString(), QStringLiteral("Pratica.dot")));
    CompilaProspettoSinteticoWord(v, c);
    return righe(*objWord->documento);
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each one and each
// data row. The tests up to righeCheCambiano look at text in memory, while the last two run the
// whole report and look at the documents folder and the messages shown.
class TestSinteticaWord : public QObject
{
    Q_OBJECT
    std::unique_ptr<DocumentiDiProva> m_doc;

private slots:
    // A new helper for every run keeps the folders of one test apart from the next, which matters
    // where a test counts the files written or puts its own template in place.
    void init() { m_doc = std::make_unique<DocumentiDiProva>(); }
    // Runs also when a check has failed and returned early from the test, so the helper is
    // released in that case too.
    void cleanup() { m_doc.reset(); }

    // The template: every bookmark once, and the paragraph counts the death
    // case's rearrangement and the removals rely on.
    void modello()
    {
        // The template is read straight from its supplied parts and left unfilled, so the lines
        // below contain only fixed text, with nothing where the bookmarks stand.
        const DocumentoDocx d = DocumentoDocx::DaParti(PartiModelloFornito(QStringLiteral("Pratica")), QStringLiteral("Pratica"));
        for (const QString &s : Segnalibri)
            QVERIFY2(d.esisteSegnalibro(s), qPrintable(s));
        // The loop above proves that each listed name is present, but not that it is alone.
        // Counting the opening tags closes that gap: an unlisted or repeated bookmark makes the
        // count larger than the list, so a bookmark added to the template must be added to
        // Segnalibri too.
        const QByteArray xml = d.xmlCorpo();
        QCOMPARE(xml.count("<w:bookmarkStart"), qsizetype(Segnalibri.size()));
        const QStringList r = righe(d);
        // Gives the index of the first line with this beginning, or -1 if there is none. As the
        // first match wins, the beginning has to be long enough to tell similar lines apart, such
        // as the two headings that start with "Danno non patrimoniale".
        const auto riga = [&](const QString &inizio) {
            for (int i = 0; i < r.size(); ++i)
                if (r[i].startsWith(inizio))
                    return i;
            return -1;
        };
        // Positions are measured from this heading and not from the top, so lines added or removed
        // in the opening part of the template do not disturb the checks.
        const int bio = riga(QStringLiteral("Danno non patrimoniale (biologico"));
        // Each heading is one line: no "Danno" left alone above the rest of its heading.
        QCOMPARE(r[bio + 14], QStringLiteral("Danno non patrimoniale (personalizzazione - eventuale - ex \"morale\")"));
        // The unfilled template has 20 lines from the moral heading to this one. The filled injury
        // text has 18, at indexes 25 and 43 of TestoLesioni, so the filling takes two paragraphs
        // out of this stretch; a different count here would make removals by position hit the
        // wrong lines.
        QCOMPARE(r[bio + 14 + 20], QStringLiteral("Danni materiali"));
        // The two blanks before "dall'utente" are intended: the word for increased or decreased
        // goes between them and is still missing in the unfilled template.
        QCOMPARE(riga(QStringLiteral("Sub totale A1)  dall'utente")) - riga(QStringLiteral("A1)")), 1);
        // A difference of -1 means that the heading is directly above the income line, with no
        // blank paragraph between them.
        QCOMPARE(riga(QStringLiteral("Danno patrimoniale")) - riga(QStringLiteral("Reddito annuo")), -1);
        // Eight lines lead from the income line to the total: the life table, the six rows C1 to
        // C6, then the total itself.
        QCOMPARE(riga(QStringLiteral("Totale C")) - riga(QStringLiteral("Reddito annuo")), 8);
        // A line beginning with a tab has no description, only the sign and the place for an
        // amount. The first such line must be seven paragraphs below B1).
        QCOMPARE(riga(QStringLiteral("\t€.\t")) - riga(QStringLiteral("B1)")), 7);
    }

    void praticaDiLesioni() { QCOMPARE(compila(ValoriLesioniCompleti()), TestoLesioni); }

    // The total due as computed, and under one of 0 or less what it means.
    void totaleDovuto_data() { CasiTotaleDovuto(); }
    // Each row supplies the expected amount and an optional explanation; ConAccontiEDannoDelCaso
    // applies the row's case to the full injury values before the filling.
    void totaleDovuto()
    {
        QFETCH(QString, totale);
        QFETCH(QString, riga);
        const ValoriCalcoloVizar v = ConAccontiEDannoDelCaso(ValoriLesioniCompleti());
        const QStringList t = compila(v);
        // Character 11 is a line break inside the paragraph, so the explanation is still part of
        // the last element. Where the row has no explanation, the line must end right after the
        // amount, without a trailing break.
        QCOMPARE(t.last(), QStringLiteral("Totale dovuto\t€.\t") + totale + (riga.isEmpty() ? QString() : QChar(11) + riga));
    }
    // The biological section moves inside the document: the user's clipboard stays as it was.
    void praticaDiMorte()
    {
        // A known text is put on the clipboard before the filling and read again after it. Moving
        // the section by cut and paste would replace it and fail the last check, even if the
        // document came out right.
        QGuiApplication::clipboard()->setText(QStringLiteral("testo dell'utente"));
        QCOMPARE(compila(ValoriMorte(true)), TestoMorte);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("testo dell'utente"));
    }

    // Each case changes little in a complete set of values and checks a single line. All cases run
    // inside one test function, so the first mismatch ends it and the later cases are not tried.
    void righeCheCambiano()
    {
        // The values are held by value, so every case owns its set. The beginning selects the line
        // and the expected text is then compared in full, not just at its start.
        struct Caso
        {
            const char *nome;
            ValoriCalcoloVizar v;
            std::function<void(ValoriCalcoloVizar &)> modifica;
            QString inizio;
            QString atteso;   // empty: no such line
        };
        // Builds a change that overwrites one text field. The closure keeps the two pointers and
        // not the characters, so both arguments must outlive the table, as string literals do.
        auto testo = [](const char *nome, const char *t) {
            return [=](ValoriCalcoloVizar &v) { v.testi.insert(QString::fromUtf8(nome), QString::fromUtf8(t)); };
        };
        auto nulla = [](ValoriCalcoloVizar &) {};
        // Amounts are printed as given, not recalculated: with 15 in place of 10 the line still
        // shows 9.706,62. A sign becomes a word, so -12,5 gives "diminuito" and 12,5%. For the
        // total at the dates, a table starting on the day the invalidity ends still counts as
        // "rivalutato" and one starting a day later gives "devalutato"; the temporary subtotal
        // compares with the accident date instead, so 1 July 2010 against 15 June gives
        // "devalutato". Beginnings such as "Sub totale A1) a" and "Sub totale A1) r" keep two
        // neighbouring lines apart.
        const std::vector<Caso> casi = {
            {"senza aumento: la riga tolta", ValoriLesioniCompleti(), testo("txtAumentoDiminuzione", "0"), "Sub totale A1) a", ""},
            {"senza aestimatio: aumento stampato", ValoriLesioniMinimi(), testo("txtAumentoDiminuzione", "-12,5"), "Sub totale A1) d",
             "Sub totale A1) diminuito dall'utente del 12,5% (cd. punto variabile)\t€.\t2.100,00"},
            // Without a direction word the line reads as the preview's: one blank, no gap.
            {"senza aestimatio: il permanente personalizzato", ValoriLesioniMinimi(), testo("txtIPModificata(0)", "1.890,00"),
             "Sub totale A1) alla", "Sub totale A1) alla data della fine della invalidità temporanea\t€.\t1.890,00"},
            {"senza aestimatio: il temporaneo", ValoriLesioniMinimi(), testo("txtRiepilogoDBTemp(0)", "700,00"), "Sub totale A2)",
             "Sub totale A2)-A6) alla data del sinistro\t€.\t700,00"},
            {"senza aestimatio: il totale alle date", ValoriLesioniMinimi(), nulla, "Totale A a", "Totale A alle date indicate\t€.\t0,00"},
            {"senza aestimatio: il totale del morale", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.bApplicaAestimatio = false; }, "Totale B a",
             "Totale B alla data del sinistro\t€.\t4.339,71"},
            {"morale non applicato: la parola della data del sinistro", ValoriLesioniMinimi(), nulla, "Totale B r",
             "Totale B rivalutato alla data del sinistro\t€.\t0,00"},
            // The increase as typed, as the preview prints it.
            {"aumento di 15 punti", ValoriLesioniCompleti(), testo("txtAumentoDiminuzione", "15"), "Sub totale A1) a",
             "Sub totale A1) aumentato dall'utente del 15% (cd. punto variabile)\t€.\t9.706,62"},
            {"senza aestimatio: nota", ValoriLesioniMinimi(), nulla, "N.B.:",
             "N.B.: Importi tabellari alla data della tabella (senza applicazione della c.d. aestimatio)"},
            {"nascita vuota", ValoriLesioniMinimi(), testo("txtDataDiNascita", "  -  -    "), "Data di nascita:",
             "Data di nascita: --\tEtà: 34 anni"},
            {"morale non applicato", ValoriLesioniMinimi(), nulla, "B1)", "B1) Danno morale NON APPLICATO\t€.\t0,00"},
            // A description past the euro sign's column ends its line: sign and amount on the next one.
            {"morale sulla somma: l'importo a capo", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.opzioni.insert(QStringLiteral("optSuInvalidità"), 1); }, "B1)",
             "B1) Danno morale liquidato in misura di 1/3 della somma delle invalidità permanente e temporanea\v\t€.\t3.235,54"},
            {"morale non applicato: giorni", ValoriLesioniMinimi(), nulla, "B2)",
             "B2) Danno morale su 0 giorni di degenza ospedaliera\t€.\t0,00"},
            {"interessi non applicati", ValoriLesioniMinimi(), nulla, "Interessi", "Interessi \t€.\t1.234,56"},
            {"tipo 2", ValoriTipo2(), nulla, "Pratica n.", "Pratica n. 125/2010 (Gamma contro Alfa)"},
            {"tipo 2: nessun defunto", ValoriTipo2(), nulla, "Defunto:", ""},
            {"senza controparte", ValoriLesioniMinimi(), [](ValoriCalcoloVizar &v) { v.pratica.strControparte.clear(); }, "Pratica n.",
             "Pratica n. 125/2010"},
            {"età 99 con la colonna dopo", ValoriLesioniCompleti(), testo("txtEtà", "99"), "Punto tabellare",
             "Punto tabellare di invalidità (100 anni): 1.050,50\tPunto scelto liberamente dall'utente: --"},
            {"fine dell'invalidità il giorno della tabella", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.dDecorrenzaTabella = v.dDataFineInvaliditàTemporanea; }, "Sub totale A1) r",
             "Sub totale A1) rivalutato alla data della fine della invalidità temporanea\t€.\t9.850,00"},
            {"fine dell'invalidità il giorno prima", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.dDecorrenzaTabella = v.dDataFineInvaliditàTemporanea.addDays(1); }, "Totale A d",
             "Totale A devalutato alle date indicate\t€.\t11.180,00"},
            {"temporaneo: la parola della data del sinistro", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) { v.dDecorrenzaTabella = QDate(2010, 7, 1); }, "Sub totale A2)",
             "Sub totale A2)-A6) devalutato alla data del sinistro\t€.\t1.330,00"},
            {"un giorno di degenza e un intervento", ValoriLesioniCompleti(), testo("txtNumeroInterventi", "1"), "B3)",
             "B3) Danno morale per n. 1 intervento chirurgico\t€.\t600,00"},
            // The window shows no days and no operations as empty fields.
            {"nessun giorno di degenza", ValoriLesioniCompleti(), testo("txtGiorniDegenza", ""), "B2)",
             "B2) Danno morale su 0 giorni di degenza ospedaliera\t€.\t100,00"},
            {"nessun intervento", ValoriLesioniCompleti(), testo("txtNumeroInterventi", ""), "B3)",
             "B3) Danno morale per n. 0 interventi chirurgici\t€.\t600,00"},
            {"reddito: quarto periodo parziale", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) {
                 // Index 4 of the percentage and days fields lands on row C6. The amount field is
                 // not touched, so the row shows the new 10% and 12 days beside 0,00.
                 v.testi.insert(QStringLiteral("txtDPPercentualeIT(4)"), QStringLiteral("10"));
                 v.testi.insert(QStringLiteral("txtDPGiorniIT(4)"), QStringLiteral("12"));
             },
             "C6)", "C6) Danno invalidità temporanea al 10%\tGiorni 12\t€.\t0,00"},
            {"tasso libero", ValoriLesioniCompleti(),
             [](ValoriCalcoloVizar &v) {
                 // The two options change separate parts of the sentence: this one replaces the
                 // legal rate by the free one, the next chooses the words for the capital.
                 v.opzioni.insert(QStringLiteral("optTasso"), 1);
                 v.opzioni.insert(QStringLiteral("optSuQualeCapitale"), 2);
                 // The rate is formatted with two decimals, so 3,5 is printed as 3,50%, unlike the
                 // increase percentage, which keeps the digits typed.
                 v.testi.insert(QStringLiteral("txtTassoLibero"), QStringLiteral("3,5"));
             },
             "Interessi", "Interessi al tasso libero del 3,50% sul capitale puro\t€.\t1.234,56"},
            {"morte: nessuna variazione", ValoriMorte(true), testo("txtAumentoDiminuzioneMorte", "0"), "A1)",
             "A1) Somma base liquidata\t€.\t133.000,00"},
            {"morte a punti: nessuna somma base", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) { v.visibili.insert(QStringLiteral("frmMorte(2)"), false); }, "A1)",
             "A1) Somma base liquidata diminuita del 5,00%\t€.\t133.000,00"},
            {"morte senza aestimatio", ValoriMorte(false), nulla, "Totale A", "Totale A\t€.\t133.000,00"},
            {"morte: defunto senza età", ValoriMorte(true), testo("txtMesiDefunto", "0"), "Defunto:", "Defunto: Gamma"},
            {"morte: vita intera", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) {
                 // Option 1 replaces the sentence on a fixed number of years, seen in TestoMorte,
                 // by the line with the life table and its coefficient. Both fields below are
                 // needed to fill that line, and the coefficient is printed as typed.
                 v.opzioni.insert(QStringLiteral("optDPTipoPerditaReddito"), 1);
                 v.testi.insert(QStringLiteral("cboTavolaSopravvivenzaReddito"), QStringLiteral("Femmine 2002"));
                 v.testi.insert(QStringLiteral("txtCoefficienteSopravvivenzaReddito"), QStringLiteral("20,5"));
             },
             "Tavola", "Tavola di sopravvivenza: Femmine 2002\tCoefficiente di sopravvivenza: 20,5"},
            {"morte: forfait", ValoriMorte(true),
             [](ValoriCalcoloVizar &v) {
                 // Option 2 stands for a lump sum, and its amount comes from field 0 of the group
                 // set below.
                 v.opzioni.insert(QStringLiteral("optDPTipoPerditaReddito"), 2);
                 v.testi.insert(QStringLiteral("txtForfaitReddito(0)"), QStringLiteral("50.000,00"));
             },
             "Liquidazione a forfait", "Liquidazione a forfait\t€.\t50.000,00"},
        };
        for (const Caso &caso : casi) {
            // The table is constant, so the change is made on a copy that lasts for this round
            // only.
            ValoriCalcoloVizar v = caso.v;
            caso.modifica(v);
            const QStringList r = compila(v);
            QString trovata;
            for (const QString &l : r)
                if (l.startsWith(caso.inizio)) {
                    // The search stops at the first match, in document order. If nothing matches,
                    // the string stays empty and equals an expected text of "", which is how a
                    // removed line is checked; a real match can never look like that, since no
                    // beginning in the table is empty.
                    trovata = l;
                    break;
                }
            // The message gives the case's name and the line found, because the loop alone would
            // not show which entry failed.
            QVERIFY2(trovata == caso.atteso, qPrintable(QStringLiteral("%1: \"%2\"").arg(QString::fromUtf8(caso.nome), trovata)));
        }
    }

    // The whole report: the package written once, unzipped, every XML part
    // parsed; LibreOffice converts it where it is installed. With the sign
    // "E" no "€" is left anywhere in the document.
    void documentoScritto()
    {
        // Must exist before the report starts, as it collects the messages that would otherwise be
        // shown to the user and wait for an answer.
        RisposteMessaggi risposte;
        // The preference is shared state that the report reads, so it has to be set before the
        // call below.
        Funzioni().strSimboloEuro = QStringLiteral("E");
        StampaSinteticaWord(ValoriMorte(true));
        // Checked before the files: if the report has failed, its own error text appears in the
        // result instead of just a wrong file count.
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        const QDir documenti(m_doc->documenti());
        // The file's name is not assumed. Exactly one document must be found in the folder, which
        // also makes first() valid on the next lines.
        const QStringList scritti = documenti.entryList({QStringLiteral("*.docx")});
        QCOMPARE(scritti.size(), 1);
        const QString percorso = documenti.filePath(scritti.first());
        const auto parti = LeggiPacchetto(percorso);
        QVERIFY(parti.has_value());
        QVERIFY(parti->contains(QStringLiteral("word/document.xml")));
        // Only parts ending in .xml or .rels are parsed; other parts of the package need not be
        // XML and are passed over.
        for (auto it = parti->cbegin(); it != parti->cend(); ++it) {
            if (!it.key().endsWith(QLatin1String(".xml")) && !it.key().endsWith(QLatin1String(".rels")))
                continue;
            QDomDocument d;
            QVERIFY2(d.setContent(it.value()), qPrintable(it.key()));
            // The bytes are decoded before the search, and every XML part is covered, so a euro
            // sign left in a header or a style is found as well as one in the body.
            QVERIFY2(!QString::fromUtf8(it.value()).contains(QStringLiteral("€")), qPrintable(it.key()));
        }
        // Opened again from the disk, so the text checked is what was saved and not what was in
        // memory. The full stop after the sign stays: "€." becomes "E.".
        const DocumentoDocx d = DocumentoDocx::DaModello(percorso);
        QVERIFY(d.testoCorpo().contains(QStringLiteral("Totale dovuto\tE.\t12.345,67")));
        QVERIFY(d.testoIntestazione().startsWith(QStringLiteral("Nerilo Roved ediv ivarovu v")));
        // Skipping ends the test here, after the checks on the package have already passed.
        if (!LibreOfficePresente())
            QSKIP("LibreOffice is not installed: the conversion is not tried");
        QString errore;
        // Keeps a crash of the converter apart from a refused document: a crash skips the test,
        // while an empty text without a crash fails it with the converter's error.
        bool crash = false;
        const QString testo = ConvertiConLibreOffice(percorso, QStringLiteral("txt:Text"), m_doc->cartella(), &errore, &crash);
        if (crash)
            QSKIP(MotivoCrashLibreOffice(errore).constData());
        QVERIFY2(!testo.isEmpty(), qPrintable(errore));
    }

    void modelloSenzaSegnalibro()
    {
        RisposteMessaggi risposte;
        PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Pratica"));
        // Renaming the bookmark leaves the XML well formed, so the template still opens and the
        // trouble arises only when the filling looks for this name.
        parti[QStringLiteral("word/document.xml")].replace("w:name=\"totaledovuto\"", "w:name=\"altro\"");
        // The altered template must be in the models folder before the report runs, since the
        // report looks for its template by itself.
        QVERIFY(ScriviPacchetto(parti, m_doc->modelli() + QStringLiteral("/Pratica.dotx")));
        StampaSinteticaWord(ValoriLesioniCompleti());
        // Exactly one message: the failure is reported once and no further message follows it.
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
        // Only the beginning and the end of the text are compared; the description after the error
        // number is left free.
        QVERIFY2(risposte.ultimoTesto().startsWith(
                     QStringLiteral("Si è verificato il seguente errore durante la stampa del prospetto:\rErrore n. 5101 - ")),
                 qPrintable(risposte.ultimoTesto()));
        QVERIFY(risposte.ultimoTesto().endsWith(QStringLiteral(".\r\rLa stampa verrà annullata.")));
        // A filling that stops halfway must leave no document behind in the user's folder.
        QVERIFY(QDir(m_doc->documenti()).entryList({QStringLiteral("*.docx")}).isEmpty());
    }
};

// Supplies main with the application object that the clipboard needs. The generated file is
// included after it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TestSinteticaWord)
#include "tst_sinteticaword.moc"
