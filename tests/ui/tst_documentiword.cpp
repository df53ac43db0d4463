#include <QtTest>

#include "support/ProgrammiEsterni.h"
#include "support/ProgrammiFinti.h"
#include "platform/ApplicazioniDesktop.h"
#include "support/FileDiProva.h"
#include "support/RisposteMessaggi.h"
#include "ui/Segnalazioni.h"
#include "core/Applicazione.h"
#include "platform/PacchettoZip.h"
#include "ui/Word.h"
#include "core/Errori.h"
#include "platform/Database.h"

#include <QDomDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Elements are matched by this namespace and their local name, so the prefix written in the XML
// plays no part in the checks.
const QString NsW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// A part that the package lacks comes back as empty bytes and so as an empty document, in which
// the helpers below find nothing.
QDomDocument parteXml(const PartiPacchetto &parti, const QString &nome)
{
    // The second argument turns on namespace processing; without it namespaceURI() and localName()
    // would be empty and no lookup here would match.
    QDomDocument d;
    d.setContent(parti.value(nome), true);
    return d;
}

// Collects matches at any depth in document order, so first() and last() on the result mean first
// and last in the document. A null node gives an empty list, which lets callers pass the result of
// w() unchecked.
QList<QDomElement> tutti(const QDomNode &radice, const QString &nomeLocale)
{
    QList<QDomElement> r;
    const QDomNodeList l = radice.toElement().isNull() ? radice.toDocument().elementsByTagNameNS(NsW, nomeLocale)
                                                      : radice.toElement().elementsByTagNameNS(NsW, nomeLocale);
    for (int i = 0; i < l.size(); ++i)
        r << l.at(i).toElement();
    return r;
}

// Looks at direct children only, unlike tutti(). A missing child, or a null parent, gives a null
// element, so calls can be nested: one absent level makes the final val() empty rather than
// crashing.
QDomElement w(const QDomElement &e, const QString &nomeLocale)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.namespaceURI() == NsW && c.localName() == nomeLocale)
            return c;
    return {};
}
// An absent attribute and an absent element both read as an empty string. Where an empty value is
// the expected one, the element must therefore also be tested with isNull().
QString val(const QDomElement &e, const QString &attributo = QStringLiteral("val"))
{
    return e.attributeNS(NsW, attributo);
}

// The run holding exactly this text.
QDomElement runDi(const QDomDocument &d, const QString &testo)
{
    // text() joins text nodes only, so tabs and line breaks, which are elements of their own, do
    // not count in the comparison. The first match in document order wins.
    for (const QDomElement &r : tutti(d, QStringLiteral("r")))
        if (r.text() == testo)
            return r;
    return {};
}

// Built straight from the template's parts, with no file written and no current document of the
// Word functions involved, so each caller gets a document of its own.
DocumentoDocx documentoDiProva() { return DocumentoDocx::DaParti(PartiModelloFornito(QStringLiteral("Prova")), QStringLiteral("Prova")); }
} // namespace

// Qt Test runs the slots in the order they are declared, and they share the temporary folder, the
// hooks and the saved path. Moving a slot can therefore change what another one finds.
class TestDocumentiWord : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QStringList m_aperti;

private slots:
    void initTestCase()
    {
        // Keeps the standard locations away from the user's real settings and data; it has to come
        // before code that asks for those paths.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        ImpostaCartellaDocumenti(m_dir.filePath(QStringLiteral("Documenti")));
        // Records the path and reports success, so a saved document counts as opened although no
        // program starts.
        ImpostaApriDocumento([this](const QString &p) {
            m_aperti << p;
            return true;
        });
        // Makes the availability check succeed whatever is installed on the machine running the
        // tests.
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{true, QStringLiteral("prova.desktop")}; });
    }

    // The whole report sequence on the test template: a package that unzips,
    // parses, and holds every text where it was typed.
    void documentoDalModello()
    {
        RisposteMessaggi risposte;
        const QString titolo = strTitoloApplicazione();
        // The three texts carry ampersands, quotes, angle brackets and accented letters, which
        // would break the XML or come back altered if they were not escaped and encoded properly.
        const QString nome = QStringLiteral("Studio Rossi & Figli");
        const QString indirizzo = QStringLiteral("Via \"Roma\" <1>, Città");
        QVERIFY(WordInstallato().bInstallato);
        QVERIFY(AvviaWord());
        WordNuovoDocumento(PercorsoModello(m_dir.filePath(QStringLiteral("Modelli")), QStringLiteral("Prova.dot")));
        WordVistaLayout();
        WordIntestazioneEPiePagina(titolo, nome, indirizzo);
        WordVaiASegnalibro(QStringLiteral("numeropratica"));
        WordScrivi(QStringLiteral("123/2009"));
        // Typed with no move in between: the cursor stays after the text just written, so the two
        // pieces join as 123/2009-2.
        WordScrivi(QStringLiteral("-2"));
        WordVaiASegnalibro(QStringLiteral("danneggiato"));
        WordScrivi(QStringLiteral("D'Annunzio & <Co> \"Niccolò\" àèéìòù"));
        WordFineDocumento();
        // The entry brings the bookmark "voce" with it, so the jump on the next line can succeed
        // only after this insertion.
        WordInserisciGlossario(QStringLiteral("blocco"));
        WordVaiASegnalibro(QStringLiteral("voce"));
        WordScrivi(QStringLiteral("sì"));
        const EsitoDocumento esito = WordMostraDocumento();
        QVERIFY(esito.aperto);
        QCOMPARE(m_aperti.last(), esito.percorso);
        // No message may appear when the document has been both saved and opened.
        QVERIFY(risposte.messaggi().isEmpty());

        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), esito.percorso});
        // Also false when the unzip program cannot be started, so this test needs it on the
        // machine. The -t option checks the archive's entries without extracting them.
        QVERIFY(unzip.waitForFinished(20000));
        QCOMPARE(unzip.exitCode(), 0);

        const auto parti = LeggiPacchetto(esito.percorso);
        QVERIFY(parti);
        for (auto it = parti->cbegin(); it != parti->cend(); ++it) {
            // Only the XML parts and the relationship files are parsed; other kinds of content,
            // such as images, are passed over.
            if (!it.key().endsWith(QLatin1String(".xml")) && !it.key().endsWith(QLatin1String(".rels")))
                continue;
            QDomDocument d;
            QVERIFY2(d.setContent(it.value(), true), qPrintable(it.key()));
        }
        // A document, not a template, and without the entries.
        QVERIFY(!parti->contains(QStringLiteral("word/glossary/document.xml")));
        // The glossary has to vanish in three places together: the part itself, the relationship
        // pointing to it and its content type. A leftover reference to a part that is gone would
        // make the package inconsistent.
        QVERIFY(!parti->value(QStringLiteral("word/_rels/document.xml.rels")).contains("glossaryDocument"));
        const QByteArray tipi = parti->value(QStringLiteral("[Content_Types].xml"));
        QVERIFY(tipi.contains("wordprocessingml.document.main+xml"));
        QVERIFY(!tipi.contains("template.main") && !tipi.contains("glossary"));

        const QDomDocument corpo = parteXml(*parti, QStringLiteral("word/document.xml"));
        QStringList paragrafi;
        for (const QDomElement &p : tutti(corpo, QStringLiteral("p")))
            paragrafi << p.text();
        QVERIFY(paragrafi.contains(QStringLiteral("Pratica n. 123/2009-2")));
        QVERIFY(paragrafi.contains(QStringLiteral("Danneggiato: D'Annunzio & <Co> \"Niccolò\" àèéìòù")));
        // The inserted entry fills the end of the document: its two paragraphs, with the typed
        // text at the bookmark, and then the empty closing paragraph.
        QCOMPARE(paragrafi.mid(paragrafi.size() - 3),
                 QStringList({QStringLiteral("Voce inserita: sì"), QStringLiteral("Fine della voce."), QString()}));
        // Comparing the text of the whole part, not just searching in it, also proves that no
        // placeholder or older text remains in the header, and likewise in the footer below.
        QCOMPARE(parteXml(*parti, QStringLiteral("word/header1.xml")).documentElement().text(), titolo);
        QCOMPARE(parteXml(*parti, QStringLiteral("word/footer1.xml")).documentElement().text(), nome + QStringLiteral(" - ") + indirizzo);

        // A second save is a new file beside the first.
        const EsitoDocumento altro = WordMostraDocumento();
        // Saving leaves the document current, so it can be saved again without being reopened; the
        // earlier file must not be overwritten, since the user may have it open.
        QVERIFY(altro.percorso != esito.percorso);
        QVERIFY(QFileInfo::exists(esito.percorso) && QFileInfo::exists(altro.percorso));
        // Set only once every check above has passed, because a failing check returns from the
        // slot at once.
        m_ultimo = esito.percorso;
    }

    void siApreInLibreOffice()
    {
        // m_ultimo is empty when the printout test failed or was not run, for example when this
        // slot is selected alone; there is then nothing to convert.
        if (!LibreOfficePresente() || m_ultimo.isEmpty())
            QSKIP("LibreOffice is not installed");
        QTemporaryDir uscita;
        QString errore;
        bool crash = false;
        const QString pdf = ConvertiConLibreOffice(m_ultimo, QStringLiteral("pdf"), uscita.path(), &errore, &crash);
        // Tested before the result, so that a crash of the converter itself skips the test; only a
        // conversion that ends without a crash and gives no PDF counts as a failure.
        if (crash)
            QSKIP(MotivoCrashLibreOffice(errore).constData());
        QVERIFY2(!pdf.isEmpty(), qPrintable(errore));
    }

    // Line ends of each kind become one paragraph break, character 11 becomes a line break within
    // the paragraph, and control characters that XML 1.0 forbids are dropped.
    void caratteriDiControllo()
    {
        DocumentoDocx d = documentoDiProva();
        d.vaiASegnalibro(QStringLiteral("numeropratica"));
        d.scrivi(QStringLiteral("a\rb\nc\r\nd") + QChar(11) + QStringLiteral("e") + QChar(1) + QChar(0x1B) + QStringLiteral("f\tg"));
        // Traced: \r, \n and the pair \r\n each give a single \n, character 11 stays as \v,
        // characters 1 and 0x1B disappear so that e and f become neighbours, and the tab is kept.
        QVERIFY(d.testoCorpo().contains(QStringLiteral("Pratica n. a\nb\nc\nd\vef\tg\n")));
        const QByteArray xml = d.xmlCorpo();
        QDomDocument x;
        QVERIFY(x.setContent(xml, true));
        // Character 11 is forbidden in XML as well, so it may survive only as a br element, as the
        // next check confirms.
        QVERIFY(!xml.contains('\x01') && !xml.contains('\x1b') && !xml.contains('\x0b'));
        QVERIFY(!tutti(x, QStringLiteral("br")).isEmpty());
        QVERIFY(!tutti(x, QStringLiteral("tab")).isEmpty());
    }

    // Character formats apply to what is typed afterwards and stay in force until changed, while
    // paragraph formats act on the paragraph holding the cursor. Both are checked in the XML they
    // produce.
    void formatiNelXml()
    {
        DocumentoDocx d = documentoDiProva();
        d.vaiASegnalibro(QStringLiteral("danneggiato"));
        d.carattere(QStringLiteral("Arial"), 10);
        d.grassetto(true);
        d.sottolineato(true);
        d.scrivi(QStringLiteral("Grassetto"));
        // Only bold is turned off; font, size and underline are left alone and must carry over to
        // the next run.
        d.grassetto(false);
        d.corsivo(true);
        d.scrivi(QStringLiteral("Corsivo"));
        d.nuovoParagrafo();
        d.cancellaTabulazioni();
        // Position in centimetres, then the alignment code: the checks below show 0 written as
        // left and 2 as right.
        d.aggiungiTabulazione(14, 0);
        d.aggiungiTabulazione(17, 2);
        d.rientroSinistro(7);
        d.allineamento(AllineamentoParagrafo::Destra);
        d.spaziatura(6, 12);
        d.bordoInferioreDoppio();
        d.scrivi(QStringLiteral("Totale\t€.\t1.000,00"));

        QDomDocument x;
        QVERIFY(x.setContent(d.xmlCorpo(), true));
        const QDomElement g = w(runDi(x, QStringLiteral("Grassetto")), QStringLiteral("rPr"));
        QCOMPARE(val(w(g, QStringLiteral("rFonts")), QStringLiteral("ascii")), QStringLiteral("Arial"));
        // Sizes are stored in half points, so 10 points become 20.
        QCOMPARE(val(w(g, QStringLiteral("sz"))), QStringLiteral("20"));
        // A b element without a val attribute means bold on. Since val() is empty for a missing
        // element too, its presence is checked first.
        QVERIFY(!w(g, QStringLiteral("b")).isNull() && val(w(g, QStringLiteral("b"))).isEmpty());
        QCOMPARE(val(w(g, QStringLiteral("u"))), QStringLiteral("single"));
        const QDomElement c = w(runDi(x, QStringLiteral("Corsivo")), QStringLiteral("rPr"));
        // Bold off is written as an explicit 0 rather than by omitting the element, so it also
        // overrides bold coming from a style.
        QCOMPARE(val(w(c, QStringLiteral("b"))), QStringLiteral("0"));
        QVERIFY(!w(c, QStringLiteral("i")).isNull());
        QCOMPARE(val(w(c, QStringLiteral("u"))), QStringLiteral("single"));
        QCOMPARE(val(w(c, QStringLiteral("sz"))), QStringLiteral("20"));

        // The new paragraph: tabs at 14 cm left and 17 cm right (396.9 and
        // 481.9 points), indent, alignment, spacing, a double line below,
        // its properties in the schema's order.
        QDomElement p;
        for (const QDomElement &q : tutti(x, QStringLiteral("p")))
            if (q.text() == QStringLiteral("Totale€.1.000,00"))
                p = q;
        const QDomElement pPr = w(p, QStringLiteral("pPr"));
        const QList<QDomElement> tabs = tutti(w(pPr, QStringLiteral("tabs")), QStringLiteral("tab"));
        // Also guards the indexing below: when the paragraph is not found, the null elements give
        // an empty list and the slot ends here.
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(val(tabs[0]), QStringLiteral("left"));
        // Positions are in twentieths of a point: 14 / 2.54 * 1440 is about 7937, and 17 cm gives
        // 9637.8, rounded to 9638.
        QCOMPARE(val(tabs[0], QStringLiteral("pos")), QStringLiteral("7937"));
        QCOMPARE(val(tabs[1]), QStringLiteral("right"));
        QCOMPARE(val(tabs[1], QStringLiteral("pos")), QStringLiteral("9638"));
        QCOMPARE(val(w(pPr, QStringLiteral("ind")), QStringLiteral("left")), QString::number(DocumentoDocx::cmInTwip(7)));
        QCOMPARE(val(w(pPr, QStringLiteral("jc"))), QStringLiteral("right"));
        // The second argument of spaziatura() is the space after, 12 points, which is 240
        // twentieths.
        QCOMPARE(val(w(pPr, QStringLiteral("spacing")), QStringLiteral("after")), QStringLiteral("240"));
        const QDomElement bordo = w(w(pPr, QStringLiteral("pBdr")), QStringLiteral("bottom"));
        QCOMPARE(val(bordo), QStringLiteral("double"));
        // Border widths are in eighths of a point, so 4 is half a point.
        QCOMPARE(val(bordo, QStringLiteral("sz")), QStringLiteral("4"));
        QCOMPARE(val(w(w(pPr, QStringLiteral("pBdr")), QStringLiteral("top"))), QStringLiteral("nil"));
        QStringList ordine;
        for (QDomElement e = pPr.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            ordine << e.localName();
        // indexOf() would give -1 for a missing element and could pass by accident, but the values
        // checked above have already proved that these elements exist. The order matters because
        // the schema defines them as a sequence.
        QCOMPARE(ordine.indexOf(QStringLiteral("pBdr")) < ordine.indexOf(QStringLiteral("tabs")), true);
        QCOMPARE(ordine.indexOf(QStringLiteral("spacing")) < ordine.indexOf(QStringLiteral("ind")), true);
        QCOMPARE(ordine.indexOf(QStringLiteral("ind")) < ordine.indexOf(QStringLiteral("jc")), true);
        // The typed text continues in the format in force.
        QVERIFY(d.testoCorpo().contains(QStringLiteral("Danneggiato: GrassettoCorsivo\nTotale\t€.\t1.000,00")));
    }

    // Builds a table of two columns and three rows with a heading across both columns, a vertical
    // merge in the first column and aligned cells, then reads each property back.
    void tabelle()
    {
        DocumentoDocx d = documentoDiProva();
        d.fineDocumento();
        TabellaDocumento t;
        t.larghezzeCm = {2, 3};
        t.segnalibroPrimaCella = QStringLiteral("t1");
        CellaTabella titolo;
        titolo.testo = QStringLiteral("Intestazione");
        titolo.grassetto = true;
        titolo.allineamento = AllineamentoParagrafo::Centro;
        titolo.sfondo = QStringLiteral("d9d9d9");
        titolo.colonneUnite = 2;
        CellaTabella a;
        a.testo = QStringLiteral("a");
        a.unione = UnioneVerticale::Inizio;
        // The lower half of a vertical merge is still a cell of its own and must be listed in its
        // row, or the cells after it would shift left.
        CellaTabella sotto;
        sotto.unione = UnioneVerticale::Continua;
        CellaTabella b;
        b.testo = QStringLiteral("b");
        CellaTabella destra;
        destra.testo = QStringLiteral("c");
        destra.allineamento = AllineamentoParagrafo::Destra;
        destra.verticale = AllineamentoVerticale::Basso;
        // The rows have 1, 2 and 2 cells, so the cells in document order are 0 heading, 1 a, 2 b,
        // 3 the merged continuation and 4 c. The indexes below rely on this.
        t.righe = {{titolo}, {a, b}, {sotto, destra}};
        d.inserisciTabella(t);
        d.scrivi(QStringLiteral("dopo"));

        QDomDocument x;
        QVERIFY(x.setContent(d.xmlCorpo(), true));
        // The template has a table of its own; the new one was put at the end of the document, so
        // it is the last.
        const QDomElement tbl = tutti(x, QStringLiteral("tbl")).last();
        const QList<QDomElement> griglia = tutti(tbl, QStringLiteral("gridCol"));
        QCOMPARE(griglia.size(), 2);
        QCOMPARE(val(griglia[0], QStringLiteral("w")), QString::number(DocumentoDocx::cmInTwip(2)));
        QCOMPARE(val(w(w(tbl, QStringLiteral("tblPr")), QStringLiteral("tblBorders")).lastChildElement()), QStringLiteral("single"));
        const QList<QDomElement> celle = tutti(tbl, QStringLiteral("tc"));
        QCOMPARE(celle.size(), 5);
        const QDomElement tcPr0 = w(celle[0], QStringLiteral("tcPr"));
        QCOMPARE(val(w(tcPr0, QStringLiteral("gridSpan"))), QStringLiteral("2"));
        // The colour was given in lower case and is written in upper case.
        QCOMPARE(val(w(tcPr0, QStringLiteral("shd")), QStringLiteral("fill")), QStringLiteral("D9D9D9"));
        // The spanning cell is as wide as its columns together, computed as the sum of the two
        // converted widths so that it agrees with the grid after rounding.
        QCOMPARE(val(w(tcPr0, QStringLiteral("tcW")), QStringLiteral("w")), QString::number(DocumentoDocx::cmInTwip(2) + DocumentoDocx::cmInTwip(3)));
        QCOMPARE(val(w(w(w(celle[0], QStringLiteral("p")), QStringLiteral("pPr")), QStringLiteral("jc"))), QStringLiteral("center"));
        QVERIFY(!w(w(runDi(x, QStringLiteral("Intestazione")), QStringLiteral("rPr")), QStringLiteral("b")).isNull());
        QCOMPARE(val(w(w(celle[1], QStringLiteral("tcPr")), QStringLiteral("vMerge"))), QStringLiteral("restart"));
        const QDomElement continua = w(w(celle[3], QStringLiteral("tcPr")), QStringLiteral("vMerge"));
        // A continuation is a vMerge element with no value, so its presence has to be checked
        // apart from the empty value.
        QVERIFY(!continua.isNull() && val(continua).isEmpty());
        QCOMPARE(val(w(w(celle[4], QStringLiteral("tcPr")), QStringLiteral("vAlign"))), QStringLiteral("bottom"));
        QCOMPARE(val(w(w(w(celle[4], QStringLiteral("p")), QStringLiteral("pPr")), QStringLiteral("jc"))), QStringLiteral("right"));
        // The cursor went on after the table.
        QVERIFY(d.testoCorpo().endsWith(QStringLiteral("Intestazione\na\nb\n\nc\ndopo")));
        QVERIFY(d.esisteSegnalibro(QStringLiteral("t1")));
    }

    // Cell by cell as the list printouts write; past the last cell a row is
    // added; a whole table takes a font.
    void celleDelModello()
    {
        DocumentoDocx d = documentoDiProva();
        d.vaiASegnalibro(QStringLiteral("inizio"));
        // The font is applied to the whole table before any cell is filled, so both the existing
        // headings and the text typed later should get it.
        d.selezionaTabella();
        d.carattere(QStringLiteral("Arial"), 8);
        d.inizioDocumento();
        d.vaiASegnalibro(QStringLiteral("inizio"));
        const QStringList righe[] = {{"15/2009", "Rossi", "Tamponamento"}, {"15/2009-2", "Bianchi", "Caduta"}};
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                d.scrivi(righe[r][c]);
                // Moves only between the cells of a row, twice for three cells; the step to the
                // next row is made separately below, so no extra row is added after the last
                // record.
                if (c < 2)
                    d.cellaADestra(1);
            }
            if (r == 0)
                d.cellaADestra(1);
        }
        QDomDocument x;
        QVERIFY(x.setContent(d.xmlCorpo(), true));
        const QDomElement tbl = tutti(x, QStringLiteral("tbl")).first();
        const QList<QDomElement> tr = tutti(tbl, QStringLiteral("tr"));
        // The heading row, the template's row for records and the one added while writing.
        QCOMPARE(tr.size(), 3);
        QCOMPARE(tr[2].text(), QStringLiteral("15/2009-2BianchiCaduta"));
        // Size 8 is 16 in half points. This run sits in the added row, so a new row has to take
        // over the format of the one before it; the next check covers a heading that was there
        // already.
        QCOMPARE(val(w(w(runDi(x, QStringLiteral("Bianchi")), QStringLiteral("rPr")), QStringLiteral("sz"))), QStringLiteral("16"));
        QCOMPARE(val(w(w(runDi(x, QStringLiteral("Numero")), QStringLiteral("rPr")), QStringLiteral("sz"))), QStringLiteral("16"));

        // Moving by cell selects the cell's text, which typing replaces; a
        // line up from a cell's last line is the cell above.
        d.vaiASegnalibro(QStringLiteral("inizio"));
        // From the first record's cell up to the heading "Numero"; going to the start of the line
        // and typing there inserts text, giving "N. Numero".
        d.rigaSu(1);
        d.inizioRiga(false);
        d.scrivi(QStringLiteral("N. "));
        d.rigaGiu(1);
        // Selects "Rossi", so the text typed next replaces it instead of being put in front of it.
        d.cellaADestra(1);
        d.scrivi(QStringLiteral("Verdi"));
        QVERIFY(d.testoCorpo().contains(QStringLiteral("N. Numero\nDanneggiato\nCausale\n15/2009\nVerdi\nTamponamento\n")));
        // At the end of the document the cursor is outside any table, and moving by cell must then
        // raise an error rather than do nothing.
        QVERIFY_THROWS_EXCEPTION(ErroreDocumento, [&] {
            d.fineDocumento();
            d.cellaADestra(1);
        }());
    }

    // The death-case rearrangement: whole paragraphs cut and pasted lower
    // down, their bookmark with them; a line replaced keeps its mark.
    void spostamentoDiParagrafi()
    {
        DocumentoDocx d = documentoDiProva();
        d.vaiASegnalibro(QStringLiteral("sezione"));
        d.inizioRiga(false);
        // The second argument extends the selection while moving. Starting from the beginning of
        // the line, two paragraphs down takes in both whole paragraphs with their marks.
        d.paragrafoGiu(2, true);
        // Selected text shows paragraph marks as \r, while testoCorpo() shows them as \n.
        QCOMPARE(d.testoSelezione(), QStringLiteral("A) Sezione da spostare\rRiga della sezione\r"));
        d.taglia();
        // After the cut the cursor stands before section B; one paragraph down puts it before
        // section C, where the cut paragraphs are then pasted.
        d.paragrafoGiu(1, false);
        d.incolla();
        QVERIFY(d.testoCorpo().contains(QStringLiteral("B) Sezione seguente\nA) Sezione da spostare\nRiga della sezione\nC) Ultima sezione")));

        // The jump works only if the bookmark was cut and pasted along with its paragraph.
        d.vaiASegnalibro(QStringLiteral("sezione"));
        d.inizioRiga(false);
        // False leaves the paragraph mark out of the selection, so the text typed next replaces
        // the line but does not join it to the paragraph below.
        d.selezionaRiga(false);
        QCOMPARE(d.testoSelezione(), QStringLiteral("A) Sezione da spostare"));
        d.scrivi(QStringLiteral("C) Danno biologico"));
        QVERIFY(d.testoCorpo().contains(QStringLiteral("B) Sezione seguente\nC) Danno biologico\nRiga della sezione\n")));
        // As in Word, a bookmark inside the replaced text goes with it.
        QVERIFY(!d.esisteSegnalibro(QStringLiteral("sezione")));

        // A lone paragraph mark selected is not deleted; a line with its mark is.
        d.fineDocumento();
        d.nuovoParagrafo();
        // Goes back to the start of the paragraph just closed, which is empty, so that selecting
        // its line takes nothing but the mark.
        d.paragrafoSu(1, false);
        d.selezionaRiga(true);
        QCOMPARE(d.testoSelezione(), QStringLiteral("\r"));
        const QString prima = d.testoCorpo();
        d.cancellaSelezione();
        QCOMPARE(d.testoCorpo(), prima);
        d.inizioDocumento();
        // Three paragraphs come before section B, so five down from the start passes B and the
        // renamed line and lands on "Riga della sezione".
        d.paragrafoGiu(5, false);
        d.selezionaRiga(true);
        QCOMPARE(d.testoSelezione(), QStringLiteral("Riga della sezione\r"));
        d.cancellaSelezione();
        QVERIFY(d.testoCorpo().contains(QStringLiteral("C) Danno biologico\nC) Ultima sezione")));
    }

    // A title entry put above a line, then the extra mark deleted; an entry
    // inserted twice takes its bookmark to the newer copy.
    void vociDiGlossario()
    {
        DocumentoDocx d = documentoDiProva();
        // The template offers exactly one entry; the list does not depend on the entry having been
        // used.
        QCOMPARE(d.vociGlossario(), QStringList{QStringLiteral("blocco")});
        d.vaiASegnalibro(QStringLiteral("numeropratica"));
        d.inizioRiga(false);
        // Breaking at the start of the line pushes the line down and leaves an empty paragraph
        // above it, where the entry is then inserted.
        d.nuovoParagrafo();
        d.paragrafoSu(1, false);
        // Entry names are found regardless of upper and lower case: the template calls it
        // "blocco".
        d.inserisciGlossario(QStringLiteral("BLOCCO"));
        // The entry ends with a paragraph mark of its own, so the empty paragraph made for it is
        // left over; without this deletion a blank line would stand before "Pratica n.".
        d.cancellaCaratteri(1);
        d.vaiASegnalibro(QStringLiteral("numeropratica"));
        d.scrivi(QStringLiteral("7/2024"));
        QVERIFY(d.testoCorpo().startsWith(QStringLiteral("Documento di prova\nVoce inserita: \nFine della voce.\nPratica n. 7/2024\n")));

        d.fineDocumento();
        d.inserisciGlossario(QStringLiteral("blocco"));
        d.vaiASegnalibro(QStringLiteral("voce"));
        d.scrivi(QStringLiteral("seconda"));
        QVERIFY(d.testoCorpo().endsWith(QStringLiteral("Voce inserita: seconda\nFine della voce.\n")));
        // The first copy remains as it was, with nothing typed in it, because the bookmark now
        // belongs to the second.
        QVERIFY(d.testoCorpo().startsWith(QStringLiteral("Documento di prova\nVoce inserita: \n")));
        QDomDocument x;
        QVERIFY(x.setContent(d.xmlCorpo(), true));
        int voci = 0;
        QSet<QString> id;
        for (const QDomElement &b : tutti(x, QStringLiteral("bookmarkStart"))) {
            // The comparison adds 1 for each start mark named "voce", so two copies of the
            // bookmark would show as 2.
            voci += val(b, QStringLiteral("name")) == QLatin1String("voce");
            id << val(b, QStringLiteral("id"));
        }
        QCOMPARE(voci, 1);
        // A set drops duplicates, so equal sizes mean that no two bookmarks share an id, even
        // after the entry was inserted twice.
        QCOMPARE(id.size(), tutti(x, QStringLiteral("bookmarkStart")).size());
    }

    void sostituzioneEMovimenti()
    {
        DocumentoDocx d = documentoDiProva();
        d.vaiASegnalibro(QStringLiteral("danneggiato"));
        d.scrivi(QStringLiteral("€. 1.000,00 e €. 2,00"));
        // Replaces every occurrence in the body, not just the one nearest the cursor; the typed
        // text holds two to prove it.
        d.sostituisci(QStringLiteral("€"), QStringLiteral("E"));
        QVERIFY(d.testoCorpo().contains(QStringLiteral("Danneggiato: E. 1.000,00 e E. 2,00\n")));
        QVERIFY(!d.testoCorpo().contains(QStringLiteral("€")));

        d.vaiASegnalibro(QStringLiteral("numeropratica"));
        // The bookmark stands after "Pratica n. ". Three characters back is before the n, deleting
        // two removes "n.", typing puts "N." there, one character forward steps over the space,
        // and the 1 lands after it.
        d.spostaCaratteri(-3);
        d.cancellaCaratteri(2);
        d.scrivi(QStringLiteral("N."));
        d.spostaCaratteri(1);
        d.scrivi(QStringLiteral("1"));
        QVERIFY(d.testoCorpo().contains(QStringLiteral("\nPratica N. 1\n")));
    }

    // The first column picks the branch taken in errori(), the second is the error number that
    // branch must raise.
    void errori_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("numero");
        QTest::newRow("segnalibro mancante") << 0 << int(ErroreDocumento::SegnalibroMancante);
        QTest::newRow("voce mancante") << 1 << int(ErroreDocumento::VoceGlossarioMancante);
        QTest::newRow("modello mancante") << 2 << int(ErroreDocumento::ModelloMancante);
        QTest::newRow("modello non valido") << 3 << int(ErroreDocumento::ModelloNonValido);
        QTest::newRow("nessun documento") << 4 << int(ErroreDocumento::NessunDocumento);
    }
    void errori()
    {
        QFETCH(int, caso);
        QFETCH(int, numero);
        const QString finto = m_dir.filePath(QStringLiteral("finto.dotx"));
        // A file that exists but is no zip package, to tell an invalid template from a missing
        // one.
        QVERIFY(ScriviFile(finto, "non un pacchetto"));
        try {
            AvviaWord();
            if (caso == 2)
                WordNuovoDocumento(PercorsoModello(m_dir.path(), QStringLiteral("Inesistente.dot")));
            else if (caso == 3)
                WordNuovoDocumento(finto);
            else if (caso != 4)
                WordNuovoDocumento(PercorsoModello(m_dir.path(), QStringLiteral("Prova.dot")));
            if (caso == 0)
                WordVaiASegnalibro(QStringLiteral("manca"));
            else if (caso == 1)
                WordInserisciGlossario(QStringLiteral("manca"));
            else if (caso == 4)
                WordScrivi(QStringLiteral("x"));
            // Reached only when the chosen step raised nothing.
            QFAIL("no error");
        } catch (const ErroreDocumento &e) {
            QCOMPARE(e.numero(), numero);
            const QString testo = TestoErroreProspetto(QStringLiteral("Intestazione:"), e);
            // Lines within the messages are separated by \r, not \n, and the number and
            // description come from the error itself.
            QCOMPARE(testo, QStringLiteral("Intestazione:\rErrore n. %1 - %2.\r\rLa stampa verrà annullata.").arg(numero).arg(e.descrizione()));
            QVERIFY(TestoErroreStampa(e).endsWith(QStringLiteral("\rErrore #%1 - %2").arg(numero).arg(e.descrizione())));
        }
        // The rows share the one current document of the Word functions, so each row closes it and
        // the row that needs no document starts without one left over.
        WordChiudiDocumento(false);   // never fails, document or not
        ChiudiWord();
    }

    // A printout that fails on anything but the document (the archive, a
    // value) says so in the printouts' wording, with the error's number and
    // description on their own line, and leaves no document.
    void erroreNonDelDocumento_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("riga");
        QTest::newRow("program") << 0 << "Errore #13 - Tipo non corrispondente";
        QTest::newRow("archive") << 1 << "Errore #5 - L'archivio è in uso da un altro utente.";
        QTest::newRow("other") << 2 << "Errore #3000 - guasto";
    }
    void erroreNonDelDocumento()
    {
        QFETCH(int, caso);
        QFETCH(QString, riga);
        RisposteMessaggi risposte;
        // Earlier slots have already saved documents in this folder, so the count is compared with
        // its value before the call, not with zero.
        const int scritti = QDir(CartellaDocumenti()).entryList({QStringLiteral("*.docx")}).size();
        ScriviDocumentoDaModello(QStringLiteral("Prova.dot"), false, [caso] {
            // Something is typed before the failure, so the check that no file remains covers a
            // document already begun.
            WordScrivi(QStringLiteral("prima"));
            if (caso == 0)
                throw ErroreTipoNonCorrispondente();
            if (caso == 1)
                throw DatabaseError(QStringLiteral("L'archivio è in uso da un altro utente."), 5, DatabaseError::Causa::Bloccato);
            // No exception may leave ScriviDocumentoDaModello(): it turns this one into the
            // message checked below, with the text of what() as its description.
            throw std::runtime_error("guasto");
        });
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("La stampa sarà annullata a causa del seguente errore:\r") + riga);
        QCOMPARE(QDir(CartellaDocumenti()).entryList({QStringLiteral("*.docx")}).size(), scritti);
    }

    void applicazioneNonDisponibile()
    {
        RisposteMessaggi risposte;
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{false, QStringLiteral("ignorato")}; });
        const InfoWord info = WordInstallato();
        // Put back before the checks, because a failing check returns at once and would leave the
        // later slots with no application.
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{true, QStringLiteral("prova.desktop")}; });
        QVERIFY(!info.bInstallato);
        QVERIFY(info.strVersione.isEmpty());
        AvvisaWordNonDisponibile();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Avviso);
        const QStringList righe = risposte.ultimoTesto().split(QLatin1Char('\r'));
        QCOMPARE(righe.size(), 4);
        QCOMPARE(righe[0], QStringLiteral("In questo computer non risulta installato o non è disponibile"));
        QVERIFY(!righe[1].contains(QStringLiteral("Microsoft")));
        QCOMPARE(righe[3], QStringLiteral("\"Utilizza modello interno\"."));

        // Saved but opened by nothing: the user learns where it is.
        ImpostaApriDocumento([](const QString &) { return false; });
        AvviaWord();
        WordNuovoDocumento(PercorsoModello(m_dir.path(), QStringLiteral("Prova")));
        const EsitoDocumento esito = WordMostraDocumento();
        // Restored before the checks for the same reason as the hook above.
        ImpostaApriDocumento([this](const QString &p) {
            m_aperti << p;
            return true;
        });
        // A failed opening does not undo the save: the file stays and its path is still returned.
        QVERIFY(!esito.aperto && QFileInfo::exists(esito.percorso));
        QVERIFY(risposte.ultimoTesto().contains(esito.percorso));
    }

    // The desktop decides: a word processor on PATH that the desktop does
    // not associate with .docx is no application for documents; a document
    // that the desktop's opener fails to open is reported with its path.
    void applicazioneDelDesktop()
    {
        RisposteMessaggi risposte;
        ProgrammiFinti finti;
        // A scope guard rather than lines at the end, since any failing check leaves the slot
        // early and the hooks must be restored in that case too.
        const auto ripristina = qScopeGuard([this] {
            ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{true, QStringLiteral("prova.desktop")}; });
            ImpostaApriDocumento([this](const QString &p) {
                m_aperti << p;
                return true;
            });
        });
        ImpostaVerificaApplicazioneDocumenti({});
        QVERIFY(finti.aggiungi("soffice", "exit 0"));
        QVERIFY(finti.aggiungi("lowriter", "exit 0"));
        QVERIFY(finti.aggiungi("xdg-mime", "exit 0"));   // no association for the type
        QVERIFY(!WordInstallato().bInstallato);
        // Replaces the silent xdg-mime added above. The type is its third argument, after "query
        // default", and the script answers only for the .docx type. The result changes from one
        // call to the next, so the answer must not be remembered.
        QVERIFY(finti.aggiungi("xdg-mime", "[ \"$3\" = application/vnd.openxmlformats-officedocument.wordprocessingml.document ]"
                                           " && echo libreoffice-writer.desktop"));
        const InfoWord info = WordInstallato();
        QVERIFY(info.bInstallato);
        QCOMPARE(info.strVersione, QStringLiteral("libreoffice-writer.desktop"));

        // xdg-open finds no program for it (its code 3).
        QVERIFY(finti.aggiungi("xdg-open", "printf '%s' \"$1\" > \"$0.dato\"; exit 3"));
        ImpostaApriDocumento([](const QString &p) { return ApriConApplicazioneDesktop(p); });
        QVERIFY(AvviaWord());
        WordNuovoDocumento(PercorsoModello(m_dir.path(), QStringLiteral("Prova")));
        const EsitoDocumento esito = WordMostraDocumento();
        QVERIFY(!esito.aperto && QFileInfo::exists(esito.percorso));
        QCOMPARE(QString::fromLocal8Bit(finti.letto("xdg-open.dato")), esito.percorso);
        // Just one message: asking whether an application exists stays silent, and only the failed
        // opening is reported.
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Avviso);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il documento è stato salvato in\r") + esito.percorso
                                             + QStringLiteral("\rma nessun programma ha potuto aprirlo."));
    }

    // The user's copy in the templates folder comes first; the shipped one
    // stands in for it; installing never replaces a template.
    void percorsoDeiModelli()
    {
        const QString cartella = m_dir.filePath(QStringLiteral("ModelliUtente"));
        // The folder has not been filled yet, so the answer must lie outside it and still be a
        // template that can be opened, as the following checks show.
        const QString fornito = PercorsoModello(cartella, QStringLiteral("Prova.dot"));
        QVERIFY(!fornito.startsWith(cartella));
        QCOMPARE(DocumentoDocx::DaModello(fornito).vociGlossario(), QStringList{QStringLiteral("blocco")});
        QVERIFY(ModelliForniti().contains(QStringLiteral("Prova")));
        // The result is the number of templates copied: all of them into the empty folder, then
        // none on the second call, because each is already there.
        QCOMPARE(InstallaModelliMancanti(cartella), int(ModelliForniti().size()));
        QCOMPARE(InstallaModelliMancanti(cartella), 0);
        // The old .dot name asked for is matched to the installed .dotx file, and once the user's
        // folder holds a copy that one is preferred.
        QCOMPARE(PercorsoModello(cartella, QStringLiteral("Prova.dot")), cartella + QStringLiteral("/Prova.dotx"));
        QCOMPARE(PercorsoModello(cartella, QStringLiteral("Pratica.dot")), cartella + QStringLiteral("/Pratica.dotx"));
    }

private:
    // Path of the first document saved by documentoDalModello(), empty until that test has passed.
    QString m_ultimo;
};

// The class is declared in this source file and not in a header, so its moc output has to be
// included after it for the signal and slot data to be linked.
QTEST_MAIN(TestDocumentiWord)
#include "tst_documentiword.moc"
