// The pieces of the Word-format documents, each on its own: the tree the
// parts are held in (moves, copies, attributes), a part read and written
// back (the spaces kept, the escapes, the limits), the body's bookmarks as
// the editing moves, copies and deletes them, and the replacement: its
// matches, a paragraph of 20,000 of them within a bound on time and memory,
// and replacements that would take the document past its nodes refused.

#include "platform/AlberoXml.h"
#include "platform/DocumentoDocx.h"
#include "platform/LetturaXml.h"
#include "platform/ScritturaXml.h"
#include "support/ProcessoFiglio.h"
#include "ui/Word.h"

#include <QtTest>

namespace {

const QByteArray Dichiarazione = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

QByteArray riscritto(const QByteArray &xml, QString *errore = nullptr, qint64 nodi = NodiMassimi)
{
    AlberoXml albero;
    const NodoXml doc = LeggiXml(albero, xml, errore, &nodi);
    return doc.isNull() ? QByteArray() : ScriviXml(doc).mid(Dichiarazione.size());
}

// The test template with its body's paragraphs in place of its own.
DocumentoDocx conCorpo(const QByteArray &paragrafi)
{
    PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
    QByteArray &corpo = parti[QStringLiteral("word/document.xml")];
    const qsizetype inizio = corpo.indexOf("<w:body>") + 8;
    corpo = corpo.left(inizio) + paragrafi + corpo.mid(corpo.indexOf("<w:sectPr"));
    return DocumentoDocx::DaParti(parti, QStringLiteral("Prova"));
}

DocumentoDocx prova() { return DocumentoDocx::DaParti(PartiModelloFornito(QStringLiteral("Prova")), QStringLiteral("Prova")); }

// A paragraph of one bold run: n euro signs, then `coda` letters.
QByteArray euro(int n, int coda = 0)
{
    return "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>" + QString(n, QChar(0x20AC)).toUtf8() + QByteArray(coda, 'x') + "</w:t></w:r></w:p>";
}

} // namespace

class TestDocumentoDocx : public QObject
{
    Q_OBJECT

private slots:
    // Nodes put in, moved, taken out and put back, copied within the store
    // and from another, as QDom did.
    void albero()
    {
        AlberoXml a;
        NodoXml doc = a.nuovoDocumento();
        NodoXml r = doc.appendChild(doc.createElement(QStringLiteral("r")));
        NodoXml x = r.appendChild(r.createElement(QStringLiteral("x")));
        NodoXml y = r.insertBefore(r.createElement(QStringLiteral("y")), NodoXml());   // first
        NodoXml z = r.insertAfter(r.createElement(QStringLiteral("z")), NodoXml());    // last
        x.setAttribute(QStringLiteral("b"), QStringLiteral("1"));
        x.setAttribute(QStringLiteral("a"), QStringLiteral("2"));
        x.setAttribute(QStringLiteral("b"), QStringLiteral("3"));
        x.appendChild(x.createTextNode(QStringLiteral("<&>")));
        QCOMPARE(ScriviXml(doc).mid(Dichiarazione.size()), QByteArray("<r><y/><x b=\"3\" a=\"2\">&lt;&amp;&gt;</x><z/></r>"));
        z.appendChild(y);   // moved from where it stood
        r.removeChild(x);
        x.removeAttribute(QStringLiteral("b"));
        y.insertBefore(x, NodoXml());
        QCOMPARE(ScriviXml(doc).mid(Dichiarazione.size()), QByteArray("<r><z><y><x a=\"2\">&lt;&amp;&gt;</x></y></z></r>"));
        QCOMPARE(z.text(), QStringLiteral("<&>"));
        QVERIFY(x.parentNode() == y && y.parentNode() == z && z.parentNode() == r && r.parentNode() == doc);
        QVERIFY(PrimaNelDocumento(z, x) && !PrimaNelDocumento(x, z));

        const NodoXml copia = z.cloneNode(true);
        copia.firstChild().firstChild().setAttribute(QStringLiteral("a"), QStringLiteral("copia"));
        QCOMPARE(x.attribute(QStringLiteral("a")), QStringLiteral("2"));
        AlberoXml b;
        NodoXml altro = b.nuovoDocumento();
        altro.appendChild(altro.importNode(z));
        QCOMPARE(ScriviXml(altro).mid(Dichiarazione.size()), QByteArray("<z><y><x a=\"2\">&lt;&amp;&gt;</x></y></z>"));
    }

    void letturaEScrittura_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QByteArray>("atteso");   // empty: refused
        QTest::addColumn<QString>("causa");
        QTest::newRow("spazi tenuti nei testi") << QByteArray("<a> <w:t> </w:t><b> </b><w:instrText> </w:instrText></a>")
                                               << QByteArray("<a><w:t> </w:t><b/><w:instrText> </w:instrText></a>") << QString();
        QTest::newRow("segni e a capo") << QByteArray("<a x=\"&quot;&#9;&#10;\">&lt;&amp;&gt;\"&#13;</a>")
                                        << QByteArray("<a x=\"&quot;&#x9;&#xa;\">&lt;&amp;&gt;\"&#xd;</a>") << QString();
        QTest::newRow("CDATA in un testo solo") << QByteArray("<w:t>a<![CDATA[<b>]]>c</w:t>") << QByteArray("<w:t>a&lt;b&gt;c</w:t>") << QString();
        QTest::newRow("commenti e istruzioni tolti") << QByteArray("<?x y?><a><!-- c --><b/></a>") << QByteArray("<a><b/></a>") << QString();
        QTest::newRow("DTD") << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>") << QByteArray() << "dichiara una DTD";
        QTest::newRow("257 livelli") << QByteArray("<a>").repeated(257) + QByteArray("</a>").repeated(257) << QByteArray()
                                     << "annidati oltre 256 livelli";
        QByteArray attributi = "<a";
        for (int i = 0; i < 129; ++i)
            attributi += " x" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("129 attributi") << attributi + "/>" << QByteArray() << "più di 128 attributi";
        QTest::newRow("rotto") << QByteArray("<a><b></a>") << QByteArray() << "riga 1";
    }
    void letturaEScrittura()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, atteso);
        QFETCH(QString, causa);
        QString errore;
        QCOMPARE(riscritto(xml, &errore), atteso);
        QVERIFY2(errore.contains(causa), qPrintable(errore));
    }

    // Every node counts against the bound: elements, attributes, texts.
    void nodiContati()
    {
        const QByteArray xml = "<a x=\"1\"><b>t</b><c/></a>";   // 5 nodes
        QString errore;
        QCOMPARE(riscritto(xml, &errore, 5), xml);
        QVERIFY(riscritto(xml, &errore, 4).isEmpty());
        QVERIFY2(errore.contains(QStringLiteral("le parti superano insieme 2.000.000 elementi")), qPrintable(errore));
        AlberoXml a;
        qint64 restanti = 100;
        QCOMPARE(NodiDi(LeggiXml(a, xml, nullptr, &restanti).documentElement()), qint64(5));
        // A node takes about fifty bytes, each value a new one (QDom's took
        // a kilobyte): the largest document a hundred megabytes or so.
        QByteArray molti = "<w:p>";
        for (int i = 0; i < 50000; ++i)
            molti += "<w:r a=\"" + QByteArray::number(i, 36) + "\"/>";
        AlberoXml b;
        restanti = NodiMassimi;
        QVERIFY(!LeggiXml(b, molti + "</w:p>", nullptr, &restanti).isNull());
        const qint64 nodi = NodiMassimi - restanti;
        QVERIFY2(b.byteOccupati() < 100 * nodi, qPrintable(QStringLiteral("%1 byte per nodo").arg(double(b.byteOccupati()) / nodi)));
    }

    // The body's bookmarks as the editing changes them: an entry inserted
    // again and again leaves its bookmark in the last copy only; a deleted
    // bookmark is gone, its end with it; a name is found in any letter
    // case; a table's bookmark replaces one of the same name.
    void segnalibri()
    {
        DocumentoDocx d = prova();
        for (int i = 1; i <= 3; ++i) {
            d.fineDocumento();
            d.inserisciGlossario(QStringLiteral("blocco"));
            d.vaiASegnalibro(QStringLiteral("voce"));
            d.scrivi(QStringLiteral("copia %1").arg(i));
        }
        QCOMPARE(d.xmlCorpo().count("w:name=\"voce\""), qsizetype(1));
        d.vaiASegnalibro(QStringLiteral("VOCE"));
        d.scrivi(QStringLiteral(" ultima"));
        QVERIFY2(d.testoCorpo().contains(QStringLiteral("Voce inserita:  ultimacopia 3\n")), qPrintable(d.testoCorpo()));
        QVERIFY(d.testoCorpo().contains(QStringLiteral("Voce inserita: copia 1\n")));

        // The paragraph of "danneggiato" deleted: its bookmark goes, both ends.
        d.vaiASegnalibro(QStringLiteral("danneggiato"));
        d.inizioRiga(false);
        d.paragrafoGiu(1, true);
        d.cancellaSelezione();
        QVERIFY(!d.esisteSegnalibro(QStringLiteral("danneggiato")));
        QVERIFY_THROWS_EXCEPTION(ErroreDocumento, d.vaiASegnalibro(QStringLiteral("danneggiato")));
        const QByteArray xml = d.xmlCorpo();
        QCOMPARE(xml.count("<w:bookmarkStart"), xml.count("<w:bookmarkEnd"));

        TabellaDocumento t;
        t.larghezzeCm = {2.0};
        t.righe = {{CellaTabella{QStringLiteral("cella")}}};
        t.segnalibroPrimaCella = QStringLiteral("Sezione");
        d.fineDocumento();
        d.inserisciTabella(t);
        QCOMPARE(d.xmlCorpo().count("w:name=\"sezione\"") + d.xmlCorpo().count("w:name=\"Sezione\""), qsizetype(1));
        d.vaiASegnalibro(QStringLiteral("sezione"));
        d.scrivi(QStringLiteral("nella tabella "));
        QVERIFY(d.testoCorpo().contains(QStringLiteral("nella tabella cella")));
    }

    // A template without page header nor footer gets them, written and
    // read back, also where the package names the body's links in other
    // letter case.
    void intestazioneNuova_data()
    {
        QTest::addColumn<QString>("rels");
        QTest::newRow("collegamenti") << "word/_rels/document.xml.rels";
        QTest::newRow("collegamenti in altre maiuscole") << "word/_rels/Document.xml.rels";
    }
    void intestazioneNuova()
    {
        QFETCH(QString, rels);
        PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
        parti.insert(rels, parti.take(QStringLiteral("word/_rels/document.xml.rels")));
        QByteArray &corpo = parti[QStringLiteral("word/document.xml")];
        corpo.replace("<w:headerReference w:type=\"default\" r:id=\"rId2\"/><w:footerReference w:type=\"default\" r:id=\"rId3\"/>", "");
        DocumentoDocx d = DocumentoDocx::DaParti(parti, QStringLiteral("Prova"));
        QVERIFY(d.testoIntestazione().isEmpty());
        d.intestazione(true);
        d.scrivi(QStringLiteral("Titolo"));
        d.intestazione(false);
        d.piePagina(true);
        d.scrivi(QStringLiteral("Piede"));
        d.piePagina(false);
        QTemporaryDir dir;
        d.salva(dir.filePath(QStringLiteral("d.docx")));
        const DocumentoDocx riletto = DocumentoDocx::DaModello(dir.filePath(QStringLiteral("d.docx")));
        QCOMPARE(riletto.testoIntestazione(), QStringLiteral("Titolo"));
        QCOMPARE(riletto.testoPiePagina(), QStringLiteral("Piede"));
    }

    void sostituzione_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("cerca");
        QTest::addColumn<QString>("sostituto");
        QTest::addColumn<QString>("atteso");
        const QByteArray duePezzi = "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>ab</w:t></w:r><w:r><w:t>cd</w:t></w:r></w:p>";
        QTest::newRow("simbolo") << QByteArray("<w:p><w:r><w:t>a€b€€c</w:t></w:r></w:p>") << "€" << "E" << "aEbEEc";
        QTest::newRow("maiuscole") << QByteArray("<w:p><w:r><w:t>Ab ab AB</w:t></w:r></w:p>") << "ab" << "x" << "x x x";
        QTest::newRow("sostituto che contiene il cercato") << QByteArray("<w:p><w:r><w:t>aa</w:t></w:r></w:p>") << "a" << "aa" << "aaaa";
        QTest::newRow("sostituto vuoto") << QByteArray("<w:p><w:r><w:t>a€€b€</w:t></w:r></w:p>") << "€" << "" << "ab";
        QTest::newRow("a cavallo di due run") << duePezzi << "bc" << "X" << "aXd";
        QTest::newRow("due paragrafi") << QByteArray("<w:p><w:r><w:t>€1</w:t></w:r></w:p><w:p><w:r><w:t>2€</w:t></w:r></w:p>") << "€"
                                       << "EUR" << "EUR1\n2EUR";
        QTest::newRow("con segnalibro in mezzo")
            << QByteArray("<w:p><w:r><w:t>x€</w:t></w:r><w:bookmarkStart w:id=\"9\" w:name=\"s\"/><w:bookmarkEnd w:id=\"9\"/>"
                          "<w:r><w:t>€y</w:t></w:r></w:p>")
            << "€€" << "E" << "xEy";
        QTest::newRow("a capo nel sostituto") << QByteArray("<w:p><w:r><w:t>a-b</w:t></w:r></w:p>") << "-" << "1\r\n2" << "a1\v2b";
    }
    void sostituzione()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, cerca);
        QFETCH(QString, sostituto);
        QFETCH(QString, atteso);
        DocumentoDocx d = conCorpo(corpo);
        d.sostituisci(cerca, sostituto);
        QCOMPARE(d.testoCorpo(), atteso);
        const QByteArray xml = d.xmlCorpo();
        QCOMPARE(xml.count("<w:bookmarkStart"), xml.count("<w:bookmarkEnd"));
        // What replaces takes the format of the first character it replaces.
        if (QTest::currentDataTag() == QLatin1String("a cavallo di due run"))
            QVERIFY2(xml.contains("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">X</w:t></w:r>"), xml.constData());
    }

    // A template paragraph of 20,000 "€" with the euro sign replaced, as the
    // synthetic report does when the preference is not "€": in linear time
    // and within a little memory.
    void sostituzioneLunga()
    {
        if (!NelProcessoFiglio()) {
            const EsitoFiglio e = EseguiNelFiglio(30);
            QVERIFY2(e.riuscito(), qPrintable(e.uscita));
            return;
        }
        DocumentoDocx d = conCorpo(euro(20000));
        QVERIFY(LimitaMemoria(150));
        d.sostituisci(QStringLiteral("€"), QStringLiteral("E"));
        QCOMPARE(d.testoCorpo(), QString(20000, QLatin1Char('E')));
        QCOMPARE(d.xmlCorpo().count("<w:b/>"), qsizetype(20000));
    }

    // Replacements that would take the document past the nodes it may
    // hold are refused, as an AutoText entry inserted too often is, and
    // soon: the run is not copied again at each match (3 million letters
    // follow them).
    void sostituzioneOltreIlLimite()
    {
        if (!NelProcessoFiglio()) {
            const EsitoFiglio e = EseguiNelFiglio(60);
            QVERIFY2(e.riuscito(), qPrintable(e.uscita));
            return;
        }
        DocumentoDocx d = conCorpo(euro(400000, 3000000));
        QVERIFY(LimitaMemoria(400));
        try {
            d.sostituisci(QStringLiteral("€"), QStringLiteral("E"));
            QFAIL("the replacements were all made");
        } catch (const ErroreDocumento &e) {
            QCOMPARE(e.numero(), int(ErroreDocumento::DocumentoTroppoGrande));
            QCOMPARE(e.descrizione(), QStringLiteral("La sostituzione di \"€\" porterebbe il documento oltre 2.000.000 elementi, attributi e testi"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDocumentoDocx)
#include "tst_documentodocx.moc"
