// The analytic report as a Word-format document from our own template
// "Stampa analitica": the template's entries and bookmarks; the entries
// assembled by the flags in each kind of case's order; the header only with
// no flag; the moral section's blocks by method; the summary struck through
// without the aestimatio; the revaluation lines; one movement block per
// movement; the package written; a template missing a bookmark.
#include "calc/RegistroMovimenti.h"
#include "calc/RisultatoLiquidazione.h"
#include "calc/TabellaScal.h"
#include "core/Funzioni.h"
#include "platform/Database.h"
#include "platform/DocumentoDocx.h"
#include "platform/PacchettoZip.h"
#include "reports/CollegamentiStampe.h"
#include "reports/StampaAnaliticaWord.h"
#include "support/MovimentiDiProva.h"
#include "support/ProcessoFiglio.h"
#include "support/RegistroFonteDiProva.h"
#include "support/DocumentiDiProva.h"
#include "support/RisposteMessaggi.h"
#include "support/ValoriCalcoloDiProva.h"
#include "support/ValoriDiProva.h"
#include "ui/Word.h"

#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Three entries have a twin ending in "damorte" for the death case (the heading, the moral and the
// patrimonial damage); the others serve both kinds. modello() looks up each name, so an entry
// renamed in the template shows there first.
const QStringList Voci = {"intestazionenormale", "intestazionedannodamorte", "titolopratica", "informazioniaggiuntive",
                          "dannobiologico", "dannomorale", "dannomoraledamorte", "dannopatrimoniale", "dannopatrimonialedamorte",
                          "dannimateriali", "altridanni", "acconti", "riepilogo", "rivalutazioneedinteressi", "titolodettaglio",
                          "dettagliomovimento", "appuntisullapratica"};

// The flags are read by position: 1 biological, 2 moral, 3 patrimonial, 4 to 6 the grids of
// material damages, other damages and advances, 7 summary, 8 revaluation and interest, 9 movement
// detail, 10 notes, 11 additional information. A test turns on just the sections it looks at, as
// "00000000100" for the movement blocks.
ValoriCalcoloVizar valori(bool morte, const QString &sezioni)
{
    // The values and the case data are both chosen by the same flag, so a death calculation is
    // never paired with an injury case.
    ValoriCalcoloVizar v = morte ? CasiDiProva::Morte() : CasiDiProva::Lesioni();
    v.pratica = CasiDiProva::Pratica(morte);
    v.strSezioniDaStampare = sezioni;
    return v;
}

// The filled document, as the report leaves it.
const DocumentoDocx &compila(const ValoriCalcoloVizar &v, const ElencoMovimenti &movimenti = MovimentiDiProva())
{
    // The new document must be open before the filling, which works on the one held by objWord.
    // What is returned is a reference to that document and not a copy, so a test reads all it
    // needs from one result before it calls this again.
    WordNuovoDocumento(PercorsoModello(QString(), QStringLiteral("Stampa analitica.dot")));
    CompilaStampaAnaliticaWord(v, movimenti, ContestoStampa());
    return *objWord->documento;
}

// Only paragraph ends split the text. A manual line break stays inside its line as \v and a tab as
// \t, which is why the tests look for a caption and the words under it as one string,
// "caption\vwords".
QStringList righe(const DocumentoDocx &d) { return d.testoCorpo().split(QLatin1Char('\n')); }

// The headings of the sections, in the order they stand.
QStringList titoli(const DocumentoDocx &d)
{
    // The prefixes are matched with their case, so a summary row such as "Danno biologico
    // permanente..." is not taken for the heading "DANNO BIOLOGICO". A new section needs its own
    // prefix here, or the order tests will not see it.
    QStringList t;
    for (const QString &r : righe(d))
        if (r.startsWith(QStringLiteral("RELAZIONE")) || r.startsWith(QStringLiteral("DANNO")) || r.startsWith(QStringLiteral("DANNI"))
            || r == QLatin1String("ALTRI DANNI") || r.startsWith(QStringLiteral("ACCONTI")) || r.startsWith(QStringLiteral("RIEPILOGO"))
            || r.startsWith(QStringLiteral("RIVALUTAZIONE")) || r.startsWith(QStringLiteral("APPUNTI")) || r.startsWith(QStringLiteral("DETTAGLIO"))
            || r.startsWith(QStringLiteral("INFORMAZIONI")) || r.startsWith(QStringLiteral("Pratica n.")) || r.startsWith(QStringLiteral("Movimento n.")))
            t << r;
    return t;
}

// Counts the lines that begin with the text, without trimming them. A text that stands only after
// a \v is therefore not counted.
int conta(const QStringList &r, const QString &inizio)
{
    return int(std::count_if(r.cbegin(), r.cend(), [&](const QString &x) { return x.startsWith(inizio); }));
}

// The ledger of a case of 400 movements over thirty years, pure capital, as
// "Calcola" runs it, and the result panel's figures of the run.
struct Registro400
{
    // The folder is a member while the database is local to the constructor: the database is
    // closed before the folder is removed, and the tests work on the results alone.
    QTemporaryDir cartella;
    EsitoRegistro esito;
    FigureRisultatoLiquidazione pannello;

    Registro400()
    {
        Database db(cartella.filePath(QStringLiteral("archivio.db")), QStringLiteral("prova"),
                    Database::Opzioni{Database::Apertura::Creazione, 1000});
        // The table is created first, because the calculation further down receives this database.
        TabellaScal::Crea(db);
        FonteRivalutazioneDiProva fonte;
        FonteTrentAnni(fonte);
        // The program's eight rows (accident, biological, liquidation, five
        // rates) and the user's.
        const DatiRegistro d = DatiTrentAnni(400 - 8, 2);
        // Only the user's movements of type 0 are expenses; the other types are left out of row A,
        // since they are not part of the damage.
        Money spese;
        for (const MovimentoUtente &m : *d.movimentiUtente)
            if (m.intTipoMovimento == 0)
                spese += m.curAnticipoE;
        // The calculation runs on the same data the expenses were summed from, so the ledger and
        // row A describe one case.
        esito = RegistroMovimenti::CalcolaRivalutazioneEInteressi(db, fonte, d);
        // Row A is the summary's total: the damages at the accident, the
        // biological damage and the expenses.
        DatiRisultatoLiquidazione r;
        // One euro sum feeds all four totals: the lire come from converting it once, and the
        // second pair copies the first, so the two columns cannot differ by a rounding.
        r.curTotaleLiquidazioneAestimatioE = d.curTotaleDanniSinistroE + d.curBiologicoFineTemporaneaE + spese;
        r.curTotaleLiquidazioneAestimatioL = EuroInLire(r.curTotaleLiquidazioneAestimatioE);
        r.curTotaleLiquidazioneDanniE = r.curTotaleLiquidazioneAestimatioE;
        r.curTotaleLiquidazioneDanniL = r.curTotaleLiquidazioneAestimatioL;
        r.strDataLiquidazione = QStringLiteral("31-12-2024");
        pannello = MostraRisultatoLiquidazione(esito, r);
    }
};

// The line `passi` after the last one that reads `etichetta` (a Word cell's
// content follows its label).
QString dopoUltima(const QStringList &righe, const QString &etichetta, int passi)
{
    // Each match overwrites the one before, so the last label in the document wins. The loop stops
    // `passi` lines before the end, which keeps the second index in range; a label found nowhere
    // gives an empty string.
    QString trovata;
    for (int i = 0; i + passi < righe.size(); ++i)
        if (righe[i].trimmed() == etichetta)
            trovata = righe[i + passi].trimmed();
    return trovata;
}

} // namespace

// Most tests fill the document in memory through compila() and read its text or XML. Those that
// check the saved file, or the error message, call StampaAnaliticaWord(), which goes through the
// whole path from template to package.
class TestAnaliticaWord : public QObject
{
    Q_OBJECT
    std::unique_ptr<DocumentiDiProva> m_doc;

private slots:
    // Qt Test runs this before every test function and every data row, so no row finds the
    // documents or the altered template left by another.
    void init() { m_doc = std::make_unique<DocumentiDiProva>(); }
    void cleanup() { m_doc.reset(); }

    void modello()
    {
        // The document is made straight from the supplied template's parts, without filling
        // anything, so a failure here points to the template and not to the report.
        const DocumentoDocx d =
            DocumentoDocx::DaParti(PartiModelloFornito(QStringLiteral("Stampa analitica")), QStringLiteral("Stampa analitica"));
        for (const QString &v : Voci)
            QVERIFY2(d.esisteVoceGlossario(v), qPrintable(v));
    }

    void ordineDelleSezioni_data()
    {
        QTest::addColumn<bool>("morte");
        QTest::addColumn<QString>("sezioni");
        QTest::addColumn<QStringList>("attesi");
        // With the same two flags as the next row, the death case puts the moral damage before the
        // biological one and the injury case does the reverse: the order comes from the kind of
        // case, not from the flags.
        QTest::newRow("morte: biologico e morale") << true << "11000000000"
                                                   << QStringList{"RELAZIONE ANALITICA DI CALCOLO DEL DANNO DA MORTE DEL CONGIUNTO",
                                                                  "Pratica n. 7/2011-2", "DANNO MORALE DA MORTE DEL CONGIUNTO", "DANNO BIOLOGICO"};
        QTest::newRow("lesioni: gli stessi") << false << "11000000000"
                                             << QStringList{"RELAZIONE ANALITICA DI CALCOLO DEL DANNO", "Pratica n. 12/2008",
                                                            "DANNO BIOLOGICO", "DANNO MORALE (PERSONALIZZAZIONE DEL DANNO NON PATRIMONIALE)"};
        // The title and the case heading are not governed by a flag, so they stand even when every
        // section is off.
        QTest::newRow("nessuna sezione") << false << "00000000000"
                                         << QStringList{"RELAZIONE ANALITICA DI CALCOLO DEL DANNO", "Pratica n. 12/2008"};
        // A string shorter than eleven characters is accepted and the missing flags count as off:
        // "001" prints the patrimonial damage alone.
        QTest::newRow("flag corti") << false << "001" << QStringList{"RELAZIONE ANALITICA DI CALCOLO DEL DANNO", "Pratica n. 12/2008", "DANNO PATRIMONIALE"};
        // The additional information has the last flag but is the first section printed, so the
        // order of the flags is not that of the document.
        QTest::newRow("morte: patrimoniale e informazioni") << true << "00100000001"
                                                            << QStringList{"RELAZIONE ANALITICA DI CALCOLO DEL DANNO DA MORTE DEL CONGIUNTO",
                                                                           "Pratica n. 7/2011-2", "INFORMAZIONI AGGIUNTIVE SUL DANNEGGIATO",
                                                                           "DANNO PATRIMONIALE DA MORTE DEL CONGIUNTO"};
        // The days fit a count from the previous movement's date: from 01-07-2010 to 31-12-2010
        // they are 183, although the heading opens on 02-07. Two movements on the same day give 0.
        // The opening movement has no block, so number 1 is the second element of the list.
        QTest::newRow("tutte") << false << "11111111111"
                               << QStringList{"RELAZIONE ANALITICA DI CALCOLO DEL DANNO", "Pratica n. 12/2008",
                                              "INFORMAZIONI AGGIUNTIVE SUL DANNEGGIATO", "DANNO BIOLOGICO",
                                              "DANNO MORALE (PERSONALIZZAZIONE DEL DANNO NON PATRIMONIALE)", "DANNO PATRIMONIALE",
                                              "DANNI MATERIALI", "ALTRI DANNI", "ACCONTI VERSATI AL DANNEGGIATO",
                                              "RIEPILOGO DELLA LIQUIDAZIONE", "RIVALUTAZIONE ED INTERESSI", "APPUNTI SULLA PRATICA",
                                              "DETTAGLIO DEI MOVIMENTI", "Movimento n. 1 - dal 15-06-2010 al 01-07-2010 (gg. 16)",
                                              "Movimento n. 2 - dal 02-07-2010 al 31-12-2010 (gg. 183)",
                                              "Movimento n. 3 - dal 31-12-2010 al 31-12-2010 (gg. 0)",
                                              "Movimento n. 4 - dal 01-01-2011 al 31-12-2020 (gg. 3.653)"};
    }
    // The whole list is compared, so a heading that is missing, repeated, unexpected or out of
    // place fails the row.
    void ordineDelleSezioni()
    {
        QFETCH(bool, morte);
        QFETCH(QString, sezioni);
        QFETCH(QStringList, attesi);
        QCOMPARE(titoli(compila(valori(morte, sezioni))), attesi);
    }

    void intestazione()
    {
        // All flags are off, so what is found can come only from the heading. contains() wants an
        // entire line: the space that closes the line with the tax code is part of the expected
        // text.
        const QStringList r = righe(compila(valori(true, QStringLiteral("00000000000"))));
        QVERIFY(r.contains(QStringLiteral("Bianchi Luigi (età alla data del sinistro: 70 anni e 1 mesi)")));
        QVERIFY(r.contains(QStringLiteral("Bianchi Anna (c.f.: BNCNNA45B42F205X) ")));
        QVERIFY(r.contains(QStringLiteral("65 anni e 4 mesi")));
        const QStringList s = righe(compila(valori(false, QStringLiteral("00000000000"))));
        QVERIFY(s.contains(QStringLiteral("38 anni e 10 mesi")));
        QVERIFY(s.contains(QStringLiteral("20%")) && s.contains(QStringLiteral("80%")));
    }

    // Every amount reads "€. 1.234,56" or "L. 2.390.345": the daily values
    // and the biological total too; the summary's base total alone is the
    // summary boxes' own text.
    void simboloEuroColPunto()
    {
        for (const bool morte : {false, true}) {
            const ValoriCalcoloVizar v = valori(morte, QStringLiteral("11111111111"));
            QString testo = compila(v).testoCorpo();
            // These two boxes are printed with their own text, whose symbol may lack the point, so
            // they are taken out before the search; otherwise they would be reported as errors.
            for (const char *casella : {"txtTotaleLiquidazioneDanni(0)", "txtTotaleLiquidazioneDanni(1)"})
                testo.remove(v.testo(QString::fromLatin1(casella)));
            // Matches a symbol that reaches the digit without a point: "€ 15.250,00" and "L
            // 29.528.118" are caught, "€. 15.250,00" and "L. 29.528.118" are not. The \b keeps out
            // an L that merely ends a word.
            const QRegularExpression senzaPunto(QStringLiteral("(?:€\\s*|\\bL )\\d"));
            const QRegularExpressionMatch m = senzaPunto.match(testo);
            // The message shows the text around the match. A match at position 20 would start the
            // excerpt at -40, so the start is held at 0.
            QVERIFY2(!m.hasMatch(), qPrintable(testo.mid(std::max<qsizetype>(0, m.capturedStart() - 60), 80)));
            QVERIFY(testo.contains(QStringLiteral("€. ")));
        }
        // One character is enough to turn on the biological section. Its total is checked apart
        // because the caption carries the liability share and the amount on the same line.
        const QStringList r = righe(compila(valori(false, QStringLiteral("1"))));
        QCOMPARE(conta(r, QStringLiteral("Totale danno biologico (al 80% di responsabilità): €. ")), 1);
    }

    // The summary's base total: the boxes' texts as they stand, not retyped.
    void totaliDiBase()
    {
        // The two texts are written with no point after the symbol, unlike the amounts the report
        // formats itself. Had the report rebuilt them from the number, the point would appear and
        // the last check would fail.
        ValoriCalcoloVizar v = valori(false, QStringLiteral("00000010000"));
        v.testi.insert(QStringLiteral("txtTotaleLiquidazioneDanni(0)"), QStringLiteral("€ 15.250,00"));
        v.testi.insert(QStringLiteral("txtTotaleLiquidazioneDanni(1)"), QStringLiteral("L 29.528.118"));
        const QString testo = compila(v).testoCorpo();
        QVERIFY2(testo.contains(QStringLiteral("€ 15.250,00")) && testo.contains(QStringLiteral("L 29.528.118")), qPrintable(testo));
        QVERIFY(!testo.contains(QStringLiteral("€. 15.250,00")) && !testo.contains(QStringLiteral("L. 29.528.118")));
    }

    // Three movements after the opening one: three blocks numbered 1 to 3,
    // the document ending with the third.
    void treBlocchi()
    {
        const ElencoMovimenti tutti = MovimentiDiProva();
        ElencoMovimenti quattro;
        // The first element is the opening movement, so four elements give three blocks.
        for (int i = 0; i < 4; ++i)
            quattro.Aggiungi(tutti[i]);
        const DocumentoDocx &d = compila(valori(false, QStringLiteral("00000000100")), quattro);
        const QStringList r = righe(d);
        QCOMPARE(conta(r, QStringLiteral("Movimento n. ")), 3);
        QVERIFY(r.contains(QStringLiteral("Movimento n. 3 - dal 31-12-2010 al 31-12-2010 (gg. 0)")));
        QVERIFY(r.contains(QStringLiteral("-- Pagamento eseguito il 31-12-2010 (imputato ex art. 1194 c.c.)")));
        QVERIFY(r.contains(QStringLiteral("-- Movimento contabile (senza importo) del 31-12-2010")));
        // The lire movement marks its lire in the first block's total due and its own amount.
        QCOMPARE(conta(r, QStringLiteral("19.362.700\vValuta originaria")), 1);
        // At the fixed rate of 1.936,27 lire to the euro, 19.362.700 lire are 10.000 euro and
        // 3.872.540 are 2.000.
        QCOMPARE(conta(r, QStringLiteral("3.872.540\vValuta originaria")), 1);
        QCOMPARE(conta(r, QStringLiteral("-1.500,00\vValuta originaria")), 1);
        // No line begins with these words: the remark stays in the amount's own paragraph, after a
        // line break, and does not add one to the cell.
        QCOMPARE(conta(r, QStringLiteral("Valuta originaria")), 0);
        // A bookmark name is unique in a Word document. The three blocks come from the same entry,
        // so only one of them may still carry the name in the finished XML.
        QCOMPARE(d.xmlCorpo().count("w:name=\"sommadovutamovimento\""), 1);
    }

    void bloccoDelMovimento()
    {
        // The list is a copy that this test alters. Element 4 is the fourth and last block,
        // because element 0 is the opening movement.
        ElencoMovimenti m = MovimentiDiProva();
        m[4].bCapitaleAzzerato = true;
        m[4].strNota = QStringLiteral("nota del periodo");
        QStringList r = righe(compila(valori(false, QStringLiteral("00000000100")), m));
        QVERIFY(r.contains(QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ott 2020 = 102,3")));
        QVERIFY(r.contains(QStringLiteral("ATTENZIONE! Il capitale si è azzerato. Si sospendono i conteggi.")));
        QVERIFY(r.contains(QStringLiteral("N.B.: nota del periodo")));
        QVERIFY(r.contains(QStringLiteral("Rivalutazione (12,3456% per il periodo sotto indicato)")));
        QVERIFY(r.contains(QStringLiteral("ISTAT: giu.2010 = 138,9 -- ott.2020 = 102,3 -- Coeff. = 1,0373")));
        QVERIFY(r.contains(QStringLiteral("Totale (residuo + rivalutazione + interessi)")));
        // Without revaluation.
        ValoriCalcoloVizar senza = valori(false, QStringLiteral("00000000100"));
        // Option 1 turns the revaluation off and option 2 puts the interest on the residual
        // capital; the captions checked below change with them.
        senza.opzioni.insert(QStringLiteral("optApplicaRivalutazione"), 1);
        senza.opzioni.insert(QStringLiteral("optSuQualeCapitale"), 2);
        r = righe(compila(senza, m));
        // The expected 4 is one line for each block: the index line stays even without
        // revaluation, with no indices in it, and the total's caption loses the word
        // "rivalutazione".
        QCOMPARE(conta(r, QStringLiteral("ISTAT: --")), 4);
        QCOMPARE(conta(r, QStringLiteral("Totale (residuo + interessi)")), 4);
        QVERIFY(r.contains(QStringLiteral("0.00")) && r.contains(QStringLiteral("0")));
        QCOMPARE(conta(r, QStringLiteral("-- Interessi al 2,5% annuo (su capitale residuo)")), 4);
    }

    void bloccoDelMorale_data()
    {
        QTest::addColumn<int>("metodo");
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<QStringList>("assenti");
        const QString a = QStringLiteral("Liquidazione in misura di"), b = QStringLiteral("Liquidazione a punto"),
                      c = QStringLiteral("Liquidazione a forfait");
        QTest::newRow("proporzione") << 0 << QStringList{a} << QStringList{b, c};
        QTest::newRow("a punto") << 1 << QStringList{b} << QStringList{a, c};
        QTest::newRow("forfait") << 2 << QStringList{c} << QStringList{a, b};
        // A value that is none of the three methods leaves all three blocks in place, whereas a
        // known method keeps its own and drops the other two.
        QTest::newRow("nessuno") << 3 << QStringList{a, b, c} << QStringList{};
    }
    void bloccoDelMorale()
    {
        QFETCH(int, metodo);
        QFETCH(QStringList, presenti);
        QFETCH(QStringList, assenti);
        ValoriCalcoloVizar v = valori(false, QStringLiteral("01000000000"));
        v.opzioni.insert(QStringLiteral("optTipoLiquidazione"), metodo);
        const QStringList r = righe(compila(v));
        // Exactly one is required, so a block inserted twice fails as much as a missing one.
        for (const QString &t : presenti)
            QVERIFY2(conta(r, t) == 1, qPrintable(t));
        for (const QString &t : assenti)
            QVERIFY2(conta(r, t) == 0, qPrintable(t));
        // The common rows are filled in every case.
        QVERIFY(r.contains(QStringLiteral("10")));
        QVERIFY(conta(r, QStringLiteral("Totale danno morale (al 80% di responsabilità): €. ")) == 1);
        // The forfait carries no liability share.
        if (metodo == 2) {
            // Caption and amount are in one paragraph, parted by a tab. The other wording,
            // "Importo (al ...", would announce a share that this method does not apply.
            QCOMPARE(conta(r, QStringLiteral("Importo:\t€. ")), 1);
            QCOMPARE(conta(r, QStringLiteral("Importo (al ")), 0);
        }
    }

    void riepilogoSenzaAestimatio()
    {
        ValoriCalcoloVizar v = valori(true, QStringLiteral("00000010000"));
        // The check box reaches the report as text, "1" meaning ticked. The label given next is
        // expected under the caption of the permanent biological damage, after a line break.
        v.testi.insert(QStringLiteral("chkNonCalcolareAestimatio"), QStringLiteral("1"));
        v.testi.insert(QStringLiteral("lblRiep(24)"), QStringLiteral("alla data della tabella (01-01-2009)"));
        const DocumentoDocx &d = compila(v);
        const QStringList r = righe(d);
        QVERIFY(r.contains(QStringLiteral("Liquidazione rapportata alla data dell'illecito (senza applicare la c.d. \"aestimatio\")")));
        QVERIFY(r.contains(QStringLiteral("Danno biologico permanente del congiunto\valla data della tabella (01-01-2009)")));
        QVERIFY(conta(r, QStringLiteral("Danno biologico temporaneo del congiunto\v")) == 1);
        QVERIFY(conta(r, QStringLiteral("Danno non patrimoniale da morte\v")) == 1);
        // The sixteen values of the second column, and them alone, struck through.
        QCOMPARE(d.xmlCorpo().count("<w:strike/>"), qsizetype(16));
        // The counter-check: with the box not ticked there must be no strike at all, which also
        // shows that the sixteen above are not part of the template.
        ValoriCalcoloVizar con = valori(false, QStringLiteral("00000010000"));
        const DocumentoDocx &e = compila(con);
        QCOMPARE(e.xmlCorpo().count("<w:strike/>"), qsizetype(0));
        QVERIFY(righe(e).contains(QStringLiteral("Liquidazione rapportata alla data dell'illecito (c.d. \"aestimatio\")")));
    }

    void rivalutazioneEdInteressi()
    {
        ValoriCalcoloVizar v = valori(false, QStringLiteral("00000001000"));
        // With the index marked as not up to date, the warning is added under the caption of row
        // B2, composed from the three fields set here: month, year and value give "ott 2025 =
        // 121,2".
        v.bIndiceCorretto = false;
        v.strMeseIndiceFine = QStringLiteral("ott");
        v.strAnnoIndiceFine = QStringLiteral("2025");
        v.strIndIstatFine = QStringLiteral("121,2");
        const DocumentoDocx &d = compila(v);
        const QStringList r = righe(d);
        QVERIFY(r.contains(QStringLiteral("Indice ISTAT utilizzato per la rivalutazione: Costo Vita (FOI)")));
        QVERIFY(r.contains(QStringLiteral("Interessi applicati: Tasso legale su capitale via via rivalutato annualmente")));
        QVERIFY(conta(r, QStringLiteral("B2) Rivalutazione maturata al 20-12-2025:\vINDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile "
                                        "utilizzato: ott 2025 = 121,2")) == 1);
        QVERIFY(d.xmlCorpo().contains("<w:u w:val=\"single\"/>"));
        // Without revaluation the index line goes; the interest words stay.
        v.bApplicaRivalutazione = false;
        v.bIndiceCorretto = true;
        // Option 1 means no interest. The line is not removed like the index line but says so in
        // words.
        v.opzioni.insert(QStringLiteral("optApplicaInteressi"), 1);
        const QStringList s = righe(compila(v));
        QCOMPARE(conta(s, QStringLiteral("Indice ISTAT utilizzato")), 0);
        QVERIFY(s.contains(QStringLiteral("Applicazione degli interessi: NO")));
        QCOMPARE(conta(s, QStringLiteral("INDICI ISTAT NON AGGIORNATI")), 0);
    }

    // The total due as computed, and under the caption of one of 0 or less
    // what it means.
    void totaleDovuto_data() { CasiTotaleDovuto(); }
    void totaleDovuto()
    {
        QFETCH(QString, totale);
        QFETCH(QString, riga);
        const ValoriCalcoloVizar v = ConAccontiEDannoDelCaso(valori(false, QStringLiteral("00000001000")));
        const QStringList r = righe(compila(v));
        const QString didascalia = v.testo(QStringLiteral("lblRivalutazione(8)"));
        // Without an explanatory line the caption must be alone in its paragraph; with one, the
        // two are joined by character 11, Word's manual line break. indexOf() compares entire
        // lines, so an unexpected explanation makes the search fail.
        const qsizetype i = r.indexOf(riga.isEmpty() ? didascalia : didascalia + QChar(11) + riga);
        QVERIFY2(i >= 0, qPrintable(r.join(QLatin1Char('\n'))));
        // value() gives an empty string past the end of the list, so a caption with nothing after
        // it fails the comparison and does not stop the program.
        QCOMPARE(r.value(i + 1), QStringLiteral("€. ") + totale);
    }

    // Every grid row is a table row, the last one without a further move.
    void righeDelleGriglie()
    {
        ValoriCalcoloVizar v = valori(false, QStringLiteral("00011100000"));
        // The new row goes last, with "Taxi" in its last column: the line after it is then already
        // outside the table.
        v.righeDanniMateriali.push_back({"05-05-2005", "Euro", "10,00", "Altre spese", "Taxi"});
        const QStringList r = righe(compila(v));
        QVERIFY(r.contains(QStringLiteral("Taxi")));
        QVERIFY(r.contains(QStringLiteral("Secondo acconto")));
        const int dopo = int(r.indexOf(QStringLiteral("Taxi")));
        QCOMPARE(r[dopo + 1], QString());   // the paragraph after the table
        QVERIFY(r.contains(QStringLiteral("Lucro cessante familiare")));
    }

    // A value typed into a 9-point cell is set in 9 points, as the labels
    // beside it, in both kinds of case and every section.
    void valoriAllaMisuraDellaCella_data()
    {
        QTest::addColumn<bool>("morte");
        QTest::newRow("lesioni") << false;
        QTest::newRow("morte") << true;
    }
    void valoriAllaMisuraDellaCella()
    {
        QFETCH(bool, morte);
        ValoriCalcoloVizar v = valori(morte, QStringLiteral("11111111111"));
        v.righeDanniMateriali.push_back({"05-05-2005", "Euro", "10,00", "Altre spese", "Taxi"});
        QDomDocument d;
        QVERIFY(d.setContent(compila(v).xmlCorpo()));
        // On a missing child this returns a null element, whose own children and attributes are
        // null or empty in turn, so the chains below need no check at each step.
        auto figlio = [](const QDomElement &e, const QString &nome) { return e.firstChildElement(nome); };
        QStringList senzaMisura;
        int controllati = 0;
        const QDomNodeList paragrafi = d.elementsByTagName(QStringLiteral("w:p"));
        for (int i = 0; i < paragrafi.size(); ++i) {
            const QDomElement p = paragrafi.at(i).toElement();
            // w:sz counts half points, so 18 is 9 points. This is the size of the paragraph mark,
            // which Word does not pass on to the runs: a value inserted without its own size would
            // take that of the style.
            const QString misura = figlio(figlio(figlio(p, "w:pPr"), "w:rPr"), "w:sz").attribute(QStringLiteral("w:val"));
            if (misura != QLatin1String("18"))
                continue;
            for (QDomElement r = figlio(p, "w:r"); !r.isNull(); r = r.nextSiblingElement(QStringLiteral("w:r"))) {
                // Runs with no visible text are passed over, as their size changes nothing on the
                // page.
                const QString testo = figlio(r, "w:t").text();
                if (testo.trimmed().isEmpty())
                    continue;
                ++controllati;
                if (figlio(figlio(r, "w:rPr"), "w:sz").attribute(QStringLiteral("w:val")).isEmpty())
                    senzaMisura << testo;
            }
        }
        // Without this minimum the test would also pass if no 9-point paragraph were found and
        // nothing had been checked.
        QVERIFY(controllati > 100);
        QVERIFY2(senzaMisura.isEmpty(), qPrintable(QString::number(senzaMisura.size()) + QStringLiteral(": ") + senzaMisura.join(QStringLiteral(" | "))));
    }

    void documentoScritto()
    {
        // It must exist before the report runs, to collect the messages the report would show; an
        // empty list afterwards means that no error was announced.
        RisposteMessaggi risposte;
        StampaAnaliticaWord(valori(true, QStringLiteral("11111111111")), MovimentiDiProva());
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        const QDir documenti(m_doc->documenti());
        const QStringList scritti = documenti.entryList({QStringLiteral("*.docx")});
        QCOMPARE(scritti.size(), 1);
        const auto parti = LeggiPacchetto(documenti.filePath(scritti.first()));
        QVERIFY(parti.has_value());
        // The glossary holds the template's entries, needed only while the report is assembled;
        // the saved document must not carry it.
        QVERIFY(!parti->contains(QStringLiteral("word/glossary/document.xml")));
        // Each XML part is parsed, because a value written without escaping, such as a bare "&",
        // would make the part malformed.
        for (auto it = parti->cbegin(); it != parti->cend(); ++it)
            if (it.key().endsWith(QLatin1String(".xml"))) {
                QDomDocument d;
                QVERIFY2(d.setContent(it.value()), qPrintable(it.key()));
            }
        const DocumentoDocx d = DocumentoDocx::DaModello(documenti.filePath(scritti.first()));
        QVERIFY(d.testoPiePagina().contains(QStringLiteral(" - ")));
        QVERIFY(d.testoIntestazione().startsWith(QStringLiteral("Nerilo Roved ediv ivarovu v")));
    }

    // A case of 400 movements made into the document and saved, as the
    // user asks for it, within 20 seconds and 200 MB (it took minutes and
    // gigabytes): one block per movement, and the last one's residue the
    // total due of the result panel, in euro and in lire, as the
    // revaluation section prints it too.
    void quattrocentoMovimenti()
    {
        // The test runs twice: the parent starts the child, judges its outcome within the 20
        // seconds and returns, while the child goes on to the real work below. The memory limit
        // thus concerns the child and not the process that runs the other tests.
        if (!NelProcessoFiglio()) {
            const EsitoFiglio e = EseguiNelFiglio(20);
            QVERIFY2(e.riuscito(), qPrintable(e.uscita));
            return;
        }
        const Registro400 registro;
        QVERIFY(registro.esito.bEseguito);
        QCOMPARE(registro.esito.arrMovimenti.NumeroMovimenti(), 400);
        ValoriCalcoloVizar v = valori(false, QStringLiteral("11111111111"));
        const FigureRisultatoLiquidazione &f = registro.pannello;
        // The panel's seven rows replace the sample figures under the names the report reads them
        // by. Without this the revaluation section would print the totals of another case, and the
        // comparison with the last residue would mean nothing.
        for (int i = 0; i < 7; ++i) {
            v.testi.insert(QStringLiteral("txtImportoE(%1)").arg(i), f.txtImportoE[i]);
            v.importi.insert(QStringLiteral("txtImportoE(%1)").arg(i), f.curImportoE[i]);
            v.testi.insert(QStringLiteral("txtImporto(%1)").arg(i), f.txtImporto[i]);
        }
        RisposteMessaggi risposte;
        // The limit is set once the ledger is built, just before the report, which is the part
        // being measured.
        QVERIFY(LimitaMemoria(200));
        StampaAnaliticaWord(v, registro.esito.arrMovimenti);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        const QStringList scritti = m_doc->scritti();
        QCOMPARE(scritti.size(), 1);
        const QStringList r = righe(DocumentoDocx::DaModello(scritti.first()));
        // 400 movements less the opening one. The next check adds " - " after 399, so that the
        // numbering is known to reach exactly that block.
        QCOMPARE(conta(r, QStringLiteral("Movimento n. ")), 399);
        QCOMPARE(conta(r, QStringLiteral("Movimento n. 399 - ")), 1);
        // dopoUltima() returns an empty string when it finds no label, and two empty strings would
        // compare equal; a figure must therefore be there first.
        QVERIFY(!f.txtImportoE[6].isEmpty());
        // The euro amount is three lines after the label and the lire amount four, following the
        // order of the cells; a column added to the block's table would change these steps.
        QCOMPARE(dopoUltima(r, QStringLiteral("Residuo complessivo"), 3), f.txtImportoE[6]);
        QCOMPARE(dopoUltima(r, QStringLiteral("Residuo complessivo"), 4), f.txtImporto[6]);
        QVERIFY(r.contains(QStringLiteral("€. ") + f.txtImportoE[6]));
        QVERIFY(r.contains(QStringLiteral("L. ") + f.txtImporto[6]));
    }

    void modelloSenzaVoce()
    {
        RisposteMessaggi risposte;
        PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Stampa analitica"));
        // One bookmark of the template is renamed, and the altered package goes into the test's
        // own templates folder, where the report will find it. The ninth flag alone is enough to
        // reach it.
        parti[QStringLiteral("word/glossary/document.xml")].replace("w:name=\"numeromovimento\"", "w:name=\"altro\"");
        QVERIFY(ScriviPacchetto(parti, m_doc->modelli() + QStringLiteral("/Stampa analitica.dotx")));
        StampaAnaliticaWord(valori(false, QStringLiteral("00000000100")), MovimentiDiProva());
        // One message only: the error stops the report at once and is not repeated for each of the
        // remaining movements.
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().startsWith(
                     QStringLiteral("Si è verificato il seguente errore durante la stampa del prospetto:\rErrore n. 5101 - ")),
                 qPrintable(risposte.ultimoTesto()));
        // A failed report leaves no half-filled document behind.
        QVERIFY(QDir(m_doc->documenti()).entryList({QStringLiteral("*.docx")}).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so the code generated for
// it has to be included here, after the class.
QTEST_MAIN(TestAnaliticaWord)
#include "tst_analiticaword.moc"
