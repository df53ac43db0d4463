// Templates that any user of a shared data folder can replace, made to harm:
// parts nested thousands of levels deep, parts inflating to gigabytes from a
// small file, links and entry names that climb out of the package, entities,
// bookmark ids at the edge of the integers, parts at the limits whose
// document would grow past them. Each is refused as it is read, as a
// template that is not valid, within a little memory and time (each runs in
// a child process with a bound on its address space), and nothing is
// written; a template at the scale of real ones, pictures included, still
// serves, and what is written from one is read back.

#include "platform/DocumentoDocx.h"
#include "support/FileDiProva.h"
#include "support/PacchettiDiProva.h"
#include "support/ProcessoFiglio.h"
#include "ui/Word.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

enum Caso { Annidati20000, Annidati200000, ParteInutile3GB, Corpo300MB, Rapporto1000, ImmagineDa12MB };

const QByteArray InizioCorpo = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                               "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
const QByteArray FineCorpo = "<w:sectPr/></w:body></w:document>";

// The shipped test template, with the parts of the case in place of its own.
QByteArray modello(Caso caso)
{
    QList<VoceZipDiProva> voci;
    const PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
    for (auto it = parti.cbegin(); it != parti.cend(); ++it)
        if (it.key() != QLatin1String("word/document.xml"))
            voci << VoceZipDiProva{it.key(), it.value(), {}, 0, {}};
    VoceZipDiProva corpo{QStringLiteral("word/document.xml"), parti.value(QStringLiteral("word/document.xml")), {}, 0, {}};
    const qint64 mega = qint64(1) << 20;
    switch (caso) {
    case Annidati20000:
    case Annidati200000: {
        const int n = caso == Annidati20000 ? 20000 : 200000;
        corpo = {corpo.nome, InizioCorpo, "<w:p>", n, QByteArray("</w:p>").repeated(n) + FineCorpo};
        break;
    }
    case ParteInutile3GB:
        voci << VoceZipDiProva{QStringLiteral("word/media/inutile.bin"), {}, QByteArray(mega, '\0'), 3072, {}};
        break;
    case Corpo300MB:
        corpo = {corpo.nome, InizioCorpo, QByteArray("<w:p><w:r><w:t>x</w:t></w:r></w:p>").repeated(32768), 300, FineCorpo};
        break;
    case Rapporto1000:
        // 5 MB from about 5 KB: no part of a real template packs a thousand to one.
        voci << VoceZipDiProva{QStringLiteral("word/media/vuota.bin"), {}, QByteArray(mega, ' '), 5, {}};
        break;
    case ImmagineDa12MB: {
        // A picture as large as a template may carry: it does not pack at all.
        QByteArray immagine(12 * mega, '\0');
        QRandomGenerator(48).fillRange(reinterpret_cast<quint32 *>(immagine.data()), immagine.size() / 4);
        voci << VoceZipDiProva{QStringLiteral("word/media/image1.png"), immagine, {}, 0, {}};
        break;
    }
    }
    voci << corpo;
    return ZipDiProva(voci);
}

// The parts as zip entries, in their order.
QList<VoceZipDiProva> vociDi(const PartiPacchetto &parti)
{
    QList<VoceZipDiProva> voci;
    for (auto it = parti.cbegin(); it != parti.cend(); ++it)
        voci << VoceZipDiProva{it.key(), it.value(), {}, 0, {}};
    return voci;
}

// The document made from the template as the reports make theirs: a
// bookmark written, every AutoText entry inserted, two tables with a
// bookmark each, the header written; saved to `uscita`.
void compila(const QString &modello, const QString &uscita, int volteGlossario = 1)
{
    DocumentoDocx d = DocumentoDocx::DaModello(modello);
    if (d.esisteSegnalibro(QStringLiteral("danneggiato"))) {
        d.vaiASegnalibro(QStringLiteral("danneggiato"));
        d.scrivi(QStringLiteral("Rossi Mario"));
    }
    d.fineDocumento();
    for (int i = 0; i < volteGlossario; ++i)
        for (const QString &voce : d.vociGlossario())
            d.inserisciGlossario(voce);
    TabellaDocumento t;
    t.larghezzeCm = {3.0};
    t.righe = {{CellaTabella{QStringLiteral("cella")}}};
    for (const char *nome : {"tabella1", "tabella2"}) {
        t.segnalibroPrimaCella = QLatin1String(nome);
        d.inserisciTabella(t);
    }
    d.intestazione(true);
    d.scrivi(QStringLiteral("Intestazione scritta"));
    d.intestazione(false);
    d.salva(uscita);
}

// The bookmarks of a written document: ids are whole numbers from 0 to the
// largest int, one per bookmark over all its parts, each end closing a start.
void verificaSegnalibri(const QString &documento)
{
    const auto parti = LeggiPacchetto(documento);
    QVERIFY(parti);
    const QRegularExpression inizio(QStringLiteral("<w:bookmarkStart [^>]*w:id=\"([^\"]*)\""));
    const QRegularExpression fine(QStringLiteral("<w:bookmarkEnd [^>]*w:id=\"([^\"]*)\""));
    QSet<QString> inizi;
    QStringList fini;
    for (auto it = parti->cbegin(); it != parti->cend(); ++it) {
        const QString xml = QString::fromUtf8(it.value());
        for (auto m = inizio.globalMatch(xml); m.hasNext();) {
            const QString id = m.next().captured(1);
            bool ok = false;
            const qint64 n = id.toLongLong(&ok);
            QVERIFY2(ok && n >= 0 && n <= std::numeric_limits<int>::max(), qPrintable(id));
            QVERIFY2(!inizi.contains(id), qPrintable(QStringLiteral("id %1 ripetuto").arg(id)));
            inizi << id;
        }
        for (auto m = fine.globalMatch(xml); m.hasNext();)
            fini << m.next().captured(1);
    }
    QCOMPARE(fini.size(), inizi.size());
    for (const QString &id : fini)
        QVERIFY2(inizi.contains(id), qPrintable(id));
}

// A part of `blocchi` times 64 KB of `elemento` each followed by one to three
// blanks chosen at random (dropped as they are read, yet the part packs no
// tighter than a real one), between `inizio` and `fine`.
VoceZipDiProva parteDiElementi(const QString &nome, const QByteArray &inizio, const QByteArray &elemento, int blocchi,
                               const QByteArray &fine)
{
    QRandomGenerator caso(55);
    QByteArray blocco;
    while (blocco.size() < 65536 - 8) {
        blocco += elemento;
        for (int k = int(caso.bounded(1, 4)); k > 0; --k)
            blocco += " \t\r\n"[caso.bounded(4)];
    }
    return {nome, inizio, blocco, blocchi, fine};
}

const QByteArray SezioneProva = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/>"
                                "<w:footerReference w:type=\"default\" r:id=\"rId3\"/></w:sectPr></w:body></w:document>";
const QByteArray ParagrafoDanneggiato = "<w:p><w:r><w:t xml:space=\"preserve\">Danneggiato: </w:t></w:r>"
                                        "<w:bookmarkStart w:id=\"2\" w:name=\"danneggiato\"/><w:bookmarkEnd w:id=\"2\"/></w:p>";

// The body part: the paragraph of the bookmark "danneggiato", then one of
// `blocchi` times 64 KB made of `a` and `b` chosen at random, between
// `prima` and `dopo`.
VoceZipDiProva corpoCasuale(const QByteArray &prima, const QByteArray &a, const QByteArray &b, int blocchi, const QByteArray &dopo)
{
    QRandomGenerator caso(56);
    QByteArray blocco;
    while (blocco.size() < 65536)
        blocco += caso.bounded(2) ? a : b;
    return {QStringLiteral("word/document.xml"), InizioCorpo + ParagrafoDanneggiato + prima, blocco, blocchi, dopo + SezioneProva};
}

const QByteArray InizioIntestazione = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                      "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p>";
const QByteArray InizioGlossario = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                   "<w:glossaryDocument xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                   "<w:docParts><w:docPart><w:docPartPr><w:name w:val=\"blocco\"/></w:docPartPr><w:docPartBody><w:p>";
const QByteArray FineGlossario = "</w:p></w:docPartBody></w:docPart></w:docParts></w:glossaryDocument>";


enum CasoAlLimite { QuattroPartiDiElementiVuoti, AttributoCheCresce, TestoCheSiComprime, TestoDiMinori, GlossarioRipetuto };

// The shipped test template with the parts of a case at the limits.
QByteArray modelloAlLimite(CasoAlLimite caso)
{
    PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
    QList<VoceZipDiProva> voci;
    switch (caso) {
    case QuattroPartiDiElementiVuoti: {
        // Four parts of nearly 16 MB of empty elements: 64 MB together, at
        // the package's limit, and 8 million elements.
        const QByteArray paragrafo = "<w:p><w:r><w:t>fine</w:t></w:r></w:p>";
        voci << parteDiElementi(QStringLiteral("word/document.xml"), InizioCorpo + paragrafo, "<w:p/>", 250, SezioneProva);
        voci << parteDiElementi(QStringLiteral("word/header1.xml"), InizioIntestazione, "<w:r/>", 250, "</w:p></w:hdr>");
        voci << parteDiElementi(QStringLiteral("word/footer1.xml"), QByteArray(InizioIntestazione).replace("w:hdr", "w:ftr"),
                                "<w:r/>", 250, "</w:p></w:ftr>");
        voci << parteDiElementi(QStringLiteral("word/glossary/document.xml"), InizioGlossario, "<w:r/>", 250, FineGlossario);
        break;
    }
    case AttributoCheCresce:
        // 5 MB of an attribute half made of quotes, each written back as
        // "&quot;": some 18 MB once written.
        voci << corpoCasuale("<w:p><w:pPr><w:pStyle w:val='", "\"", "x", 80, "'/></w:pPr></w:p>");
        break;
    case TestoCheSiComprime:
        // 7 MB of "x" written as itself or as "&#120;" at random: 2 million
        // "x" once written, which deflate a thousand to one.
        voci << corpoCasuale("<w:p><w:r><w:t>", "x", "&#120;", 110, "</w:t></w:r></w:p>");
        break;
    case TestoDiMinori:
        // 3.4 million "<", written as "&lt;" or "&#60;" at random: escaped
        // again one by one in place, they took minutes to write.
        voci << corpoCasuale("<w:p><w:r><w:t>", "&lt;", "&#60;", 230, "</w:t></w:r></w:p>");
        break;
    case GlossarioRipetuto:
        // An entry of 1.2 million empty runs: the template holds it, the
        // document cannot hold it twice.
        voci << parteDiElementi(QStringLiteral("word/glossary/document.xml"), InizioGlossario, "<w:r/>", 140, FineGlossario);
        break;
    }
    for (const VoceZipDiProva &v : voci)
        parti.remove(v.nome);
    return ZipDiProva(vociDi(parti) + voci);
}

// A template just under the bound on nodes: its body a million empty runs
// of one attribute each, every value a new one, or (`attributi`) the body
// and the header 15,000 runs of 128 attributes each (1.97 million nodes).
QByteArray modelloSottoIlLimite(bool attributi)
{
    PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
    QList<VoceZipDiProva> voci;
    if (!attributi) {
        QByteArray runs;
        const QByteArray cifre = "0123456789abcdef";
        for (int i = 0; i < 990000; ++i) {
            QByteArray v(5, '0');
            for (int k = 0, n = i; k < 5; ++k, n /= 16)
                v[k] = cifre[n % 16];
            runs += "<w:r a=\"" + v + "\"/>";
        }
        voci << VoceZipDiProva{QStringLiteral("word/document.xml"),
                               InizioCorpo + ParagrafoDanneggiato + "<w:p>" + runs + "</w:p>" + SezioneProva, {}, 0, {}};
    } else {
        QByteArray run = "<w:r";
        for (int a = 0; a < 128; ++a)
            run += " a" + QByteArray::number(a) + "=\"" + QByteArray::number(a) + '"';
        run += "/>";
        voci << parteDiElementi(QStringLiteral("word/document.xml"), InizioCorpo + ParagrafoDanneggiato + "<w:p>", run, 139,
                                "</w:p>" + SezioneProva);
        voci << parteDiElementi(QStringLiteral("word/header1.xml"), InizioIntestazione, run, 139, "</w:p></w:hdr>");
    }
    for (const VoceZipDiProva &v : voci)
        parti.remove(v.nome);
    return ZipDiProva(vociDi(parti) + voci);
}

// In the child: the template `zip` saved as "Prova.dotx" and made into a
// document (compila) within `megabyte` more address space. With a `causa`
// it must be refused with that number and a description holding it, and
// nothing written beside the template; without, the document is read back
// and handed to `verifica`.
void provaModello(const QByteArray &zip, qint64 megabyte, int numero, const QString &causa,
                  const std::function<void(const DocumentoDocx &, const QString &)> &verifica)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Prova.dotx"));
    QVERIFY(ScriviFile(file, zip));
    const QString uscita = dir.filePath(QStringLiteral("Documento.docx"));
    QVERIFY(LimitaMemoria(megabyte));
    try {
        compila(file, uscita);
        QVERIFY2(causa.isEmpty(), "a hostile template was taken");
        const DocumentoDocx riletto = DocumentoDocx::DaModello(uscita);
        QVERIFY(riletto.testoCorpo().contains(QStringLiteral("Danneggiato: Rossi Mario")));
        verificaSegnalibri(uscita);
        verifica(riletto, uscita);
    } catch (const ErroreDocumento &e) {
        QVERIFY2(!causa.isEmpty(), qPrintable(e.descrizione()));
        QCOMPARE(e.numero(), numero);
        QVERIFY2(e.descrizione().contains(causa), qPrintable(e.descrizione()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Prova.dotx")});
    }
}

} // namespace

class TestModelliOstili : public QObject
{
    Q_OBJECT

private slots:
    void modelliOstili_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("causa");   // in the refusal; empty: the template serves
        QTest::newRow("20.000 paragrafi annidati") << int(Annidati20000) << "annidati oltre 256 livelli";
        QTest::newRow("200.000 paragrafi annidati") << int(Annidati200000) << "annidati oltre 256 livelli";
        QTest::newRow("parte inutile di 3 GB") << int(ParteInutile3GB) << "la parte word/media/inutile.bin supera 16 MB";
        QTest::newRow("document.xml di 300 MB") << int(Corpo300MB) << "la parte word/document.xml supera 16 MB";
        QTest::newRow("5 MB da 5 KB") << int(Rapporto1000) << "si espande più di 100 volte";
        QTest::newRow("immagine di 12 MB") << int(ImmagineDa12MB) << "";
    }

    void modelliOstili()
    {
        if (!NelProcessoFiglio()) {
            // A generous bound: the figures themselves are the benchmark's.
            const EsitoFiglio e = EseguiNelFiglio(30);
            QVERIFY2(e.riuscito(), qPrintable(e.uscita));
            return;
        }
        QFETCH(int, caso);
        QFETCH(QString, causa);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Prova.dotx"));
        QVERIFY(ScriviFile(file, modello(Caso(caso))));
        const QString uscita = dir.filePath(QStringLiteral("Documento.docx"));
        QVERIFY(LimitaMemoria(100));
        try {
            DocumentoDocx d = DocumentoDocx::DaModello(file);
            d.vaiASegnalibro(QStringLiteral("danneggiato"));
            d.scrivi(QStringLiteral("Rossi Mario"));
            d.salva(uscita);
            QVERIFY2(causa.isEmpty(), "a hostile template was taken");
            QVERIFY(DocumentoDocx::DaModello(uscita).testoCorpo().contains(QStringLiteral("Danneggiato: Rossi Mario")));
        } catch (const ErroreDocumento &e) {
            QVERIFY2(!causa.isEmpty(), qPrintable(e.descrizione()));
            QCOMPARE(e.numero(), int(ErroreDocumento::ModelloNonValido));
            QVERIFY2(e.descrizione().startsWith(QStringLiteral("Il modello \"Prova\" non è valido: ")), qPrintable(e.descrizione()));
            QVERIFY2(e.descrizione().contains(causa), qPrintable(e.descrizione()));
            QVERIFY(!QFileInfo::exists(uscita));
        }
    }

    // Found by fuzzing: a section whose header points at a part that is no
    // header (here the styles) made the cursor stand in a story without
    // paragraphs; such a template is refused, and a header without any
    // paragraph gets an empty one to write in.
    void intestazioniFuoriPosto_data()
    {
        QTest::addColumn<QByteArray>("parte");
        QTest::addColumn<QByteArray>("da");
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QString>("causa");   // empty: the header is written
        QTest::newRow("intestazione che indica gli stili")
            << QByteArray("word/document.xml") << QByteArray("<w:headerReference w:type=\"default\" r:id=\"rId2\"/>")
            << QByteArray("<w:headerReference w:type=\"default\" r:id=\"rId1\"/>")
            << "il riferimento rId1 della sezione non indica un'intestazione";
        QTest::newRow("piè di pagina che è gli stili")
            << QByteArray("word/_rels/document.xml.rels") << QByteArray("Target=\"footer1.xml\"")
            << QByteArray("Target=\"settings.xml\"") << "la parte word/settings.xml non è un piè di pagina";
        QTest::newRow("intestazione senza paragrafi")
            << QByteArray("word/header1.xml") << QByteArray("<w:p><w:pPr><w:pStyle w:val=\"Intestazione\"/></w:pPr></w:p>")
            << QByteArray() << "";
    }

    void intestazioniFuoriPosto()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QByteArray, parte);
        QFETCH(QByteArray, da);
        QFETCH(QByteArray, a);
        QFETCH(QString, causa);
        PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
        QByteArray &xml = parti[QString::fromLatin1(parte)];
        QVERIFY(xml.contains(da));
        xml.replace(da, a);
        QTemporaryDir dir;
        const QString uscita = dir.filePath(QStringLiteral("Documento.docx"));
        try {
            DocumentoDocx d = DocumentoDocx::DaParti(parti, QStringLiteral("Prova"));
            d.intestazione(true);
            d.scrivi(QStringLiteral("Intestazione scritta"));
            d.intestazione(false);
            d.salva(uscita);
            QVERIFY2(causa.isEmpty(), "a template with a misplaced header was taken");
            QCOMPARE(DocumentoDocx::DaModello(uscita).testoIntestazione(), QStringLiteral("Intestazione scritta"));
        } catch (const ErroreDocumento &e) {
            QVERIFY2(!causa.isEmpty(), qPrintable(e.descrizione()));
            QCOMPARE(e.descrizione(), QStringLiteral("Il modello \"Prova\" non è valido: ") + causa);
        }
    }

    // Links of the relationships (the package's, the document's to its
    // header, footer and AutoText part) that climb above the package's root
    // ended the program: refused, naming the link; one that climbs and stays
    // inside, or starts from the root, still serves. Entities declared in a
    // DTD expand a few kilobytes to gigabytes once read: a template declaring
    // a DTD in any part is refused before a part is parsed. Bookmark ids at
    // the edge of the integers, repeated or not numbers at all: the written
    // document's ids stay unique and within the integers.
    void partiModificate_data()
    {
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QByteArrayList>("sostituzioni");   // text, replacement...; from "": the whole part
        QTest::addColumn<QString>("causa");                 // empty: the template serves
        const QString radice = QStringLiteral("_rels/.rels"), relazioni = QStringLiteral("word/_rels/document.xml.rels");
        const QString corpo = QStringLiteral("word/document.xml");
        QTest::newRow("documento sopra la radice")
            << radice << QByteArrayList{"Target=\"word/document.xml\"", "Target=\"../word/document.xml\""}
            << "il collegamento rId1 indica \"../word/document.xml\", fuori dal pacchetto";
        QTest::newRow("documento sopra la radice, da /")
            << radice << QByteArrayList{"Target=\"word/document.xml\"", "Target=\"/../word/document.xml\""}
            << "il collegamento rId1 indica \"/../word/document.xml\", fuori dal pacchetto";
        QTest::newRow("intestazione sopra la radice")
            << relazioni << QByteArrayList{"Target=\"header1.xml\"", "Target=\"../../header1.xml\""}
            << "il collegamento rId2 indica \"../../header1.xml\", fuori dal pacchetto";
        QTest::newRow("piè di pagina sopra la radice")
            << relazioni << QByteArrayList{"Target=\"footer1.xml\"", "Target=\"./../../word/footer1.xml\""}
            << "il collegamento rId3 indica \"./../../word/footer1.xml\", fuori dal pacchetto";
        QTest::newRow("glossario sopra la radice")
            << relazioni << QByteArrayList{"Target=\"glossary/document.xml\"", "Target=\"../../glossary/document.xml\""}
            << "il collegamento rId5 indica \"../../glossary/document.xml\", fuori dal pacchetto";
        QTest::newRow("documento dalla radice")
            << radice << QByteArrayList{"Target=\"word/document.xml\"", "Target=\"/word/document.xml\""} << "";
        QTest::newRow("intestazione che risale restando nel pacchetto")
            << relazioni << QByteArrayList{"Target=\"header1.xml\"", "Target=\"../word/./header1.xml\""} << "";

        QByteArray entita = "<!DOCTYPE w:document [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>\r\n<w:document ";
        QTest::newRow("entità nel documento")
            << corpo << QByteArrayList{"<w:document ", entita, "Documento di prova", QByteArray("&e;").repeated(1000)}
            << "la parte word/document.xml dichiara una DTD (<!DOCTYPE>), che nessun modello usa";
        QTest::newRow("entità negli stili, che non si leggono")
            << QStringLiteral("word/styles.xml") << QByteArrayList{"<w:styles ", "<!DOCTYPE w:styles [<!ENTITY e \"x\">]><w:styles "}
            << "la parte word/styles.xml dichiara una DTD (<!DOCTYPE>), che nessun modello usa";
        QTest::newRow("DTD esterna nelle relazioni")
            << relazioni << QByteArrayList{"<Relationships ", "<!DOCTYPE Relationships SYSTEM \"file:///etc/passwd\"><Relationships "}
            << "la parte word/_rels/document.xml.rels dichiara una DTD (<!DOCTYPE>), che nessun modello usa";

        QTest::newRow("segnalibro 2147483647") << corpo << QByteArrayList{"w:id=\"2\"", "w:id=\"2147483647\""} << "";
        QTest::newRow("segnalibro 2147483646") << corpo << QByteArrayList{"w:id=\"2\"", "w:id=\"2147483646\""} << "";
        QTest::newRow("segnalibro oltre gli interi") << corpo << QByteArrayList{"w:id=\"2\"", "w:id=\"99999999999\""} << "";
        QTest::newRow("segnalibro negativo") << corpo << QByteArrayList{"w:id=\"2\"", "w:id=\"-2\""} << "";
        QTest::newRow("segnalibro senza numero") << corpo << QByteArrayList{"w:id=\"2\"", "w:id=\"due\""} << "";
        QTest::newRow("segnalibri di un id") << corpo << QByteArrayList{"w:id=\"3\"", "w:id=\"1\"", "w:id=\"4\"", "w:id=\"1\""} << "";
        // Found by fuzzing: a story the editing does not touch held an id that
        // the next bookmark made took again.
        QTest::newRow("segnalibro in un'altra intestazione")
            << QStringLiteral("word/header2.xml")
            << QByteArrayList{"", "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p>"
                                  "<w:bookmarkStart w:id=\"5\" w:name=\"primapagina\"/><w:bookmarkEnd w:id=\"5\"/></w:p></w:hdr>"}
            << "";
    }

    void partiModificate()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, parte);
        QFETCH(QByteArrayList, sostituzioni);
        QFETCH(QString, causa);
        PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
        QByteArray &xml = parti[parte];
        for (qsizetype i = 0; i + 1 < sostituzioni.size(); i += 2) {
            QVERIFY2(xml.contains(sostituzioni[i]), sostituzioni[i].constData());
            if (sostituzioni[i].isEmpty())
                xml = sostituzioni[i + 1];   // a part of its own
            else
                xml.replace(sostituzioni[i], sostituzioni[i + 1]);
        }
        provaModello(ZipDiProva(vociDi(parti)), 100, ErroreDocumento::ModelloNonValido,
                     causa.isEmpty() ? causa : QStringLiteral("Il modello \"Prova\" non è valido: ") + causa,
                     [](const DocumentoDocx &riletto, const QString &) {
                         QVERIFY(riletto.testoCorpo().contains(QStringLiteral("Voce inserita: ")));
                         QCOMPARE(riletto.testoIntestazione(), QStringLiteral("Intestazione scritta"));
                     });
    }

    // Entry names no package may have: they were copied into every document
    // written, and of two entries of one name the last was taken. A zip that
    // declares more entries than a package may hold is refused before the
    // library reads its directory (seconds for a few hundred thousand).
    void vociDelPacchetto_data()
    {
        QTest::addColumn<QStringList>("nomi");   // entries added to the test template, each a body
        QTest::addColumn<int>("vuote");          // empty entries added
        QTest::addColumn<QString>("causa");      // empty: the template serves
        QTest::newRow("voce ../word/document.xml") << QStringList{"../word/document.xml"} << 0
                                                   << "la voce \"../word/document.xml\" ha un nome che nessun pacchetto può avere";
        QTest::newRow("voce assoluta") << QStringList{"/word/document.xml"} << 0
                                       << "la voce \"/word/document.xml\" ha un nome che nessun pacchetto può avere";
        QTest::newRow("voce word/./document.xml") << QStringList{"word/./document.xml"} << 0
                                                  << "la voce \"word/./document.xml\" ha un nome che nessun pacchetto può avere";
        QTest::newRow("voce con barra rovescia") << QStringList{"word\\..\\..\\document.xml"} << 0
                                                 << "la voce \"word\\..\\..\\document.xml\" ha un nome che nessun pacchetto può avere";
        QTest::newRow("voce C:") << QStringList{"C:/document.xml"} << 0
                                 << "la voce \"C:/document.xml\" ha un nome che nessun pacchetto può avere";
        QTest::newRow("due word/document.xml") << QStringList{"word/document.xml"} << 0
                                               << "la voce \"word/document.xml\" compare due volte";
        QTest::newRow("Word/Document.xml oltre word/document.xml") << QStringList{"Word/Document.xml"} << 0
                                                                   << "la voce \"Word/Document.xml\" compare due volte";
        QTest::newRow("60.000 voci") << QStringList{} << 60000 << "il pacchetto ha 60009 voci, più delle 4096 ammesse";
        QStringList lunghi;
        for (int i = 0; i < 100; ++i)
            lunghi << QStringLiteral("word/%1%2.xml").arg(i).arg(QString(60000, QLatin1Char('n')));
        QTest::newRow("indice di 6 MB") << lunghi << 0 << "l'indice del pacchetto supera 4 MB";
        QTest::newRow("una voce in più") << QStringList{"word/altro.xml"} << 10 << "";
    }

    void vociDelPacchetto()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QStringList, nomi);
        QFETCH(int, vuote);
        QFETCH(QString, causa);
        QList<VoceZipDiProva> voci = vociDi(PartiModelloFornito(QStringLiteral("Prova")));
        const QByteArray altroCorpo = InizioCorpo + "<w:p><w:r><w:t>Corpo estraneo</w:t></w:r></w:p>" + FineCorpo;
        for (const QString &nome : nomi)
            voci << VoceZipDiProva{nome, altroCorpo, {}, 0, {}};
        for (int i = 0; i < vuote; ++i)
            voci << VoceZipDiProva{QStringLiteral("word/media/v%1").arg(i), {}, {}, 0, {}};
        provaModello(ZipDiProva(voci), 100, ErroreDocumento::ModelloNonValido,
                     causa.isEmpty() ? causa : QStringLiteral("Il modello \"Prova\" non è valido: ") + causa,
                     [](const DocumentoDocx &riletto, const QString &) {
                         QVERIFY(!riletto.testoCorpo().contains(QStringLiteral("Corpo estraneo")));
                     });
    }

    // Found by fuzzing: a part named by its links in another letter case than
    // its entry's (part names are the same whatever their case) was taken
    // for missing, and one made in its place: the document held two entries
    // of one name, which the reader refuses. The entry is the part.
    void nomiInAltreMaiuscole_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("nome");   // the entry's name in the package
        QTest::newRow("relazioni del documento") << "word/_rels/document.xml.rels" << "word/_Rels/document.xml.rels";
        QTest::newRow("intestazione") << "word/header1.xml" << "word/Header1.xml";
        QTest::newRow("glossario") << "word/glossary/document.xml" << "Word/Glossary/Document.xml";
    }

    void nomiInAltreMaiuscole()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, voce);
        QFETCH(QString, nome);
        PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
        QVERIFY(parti.contains(voce));
        parti.insert(nome, parti.take(voce));
        provaModello(ZipDiProva(vociDi(parti)), 100, 0, QString(), [](const DocumentoDocx &riletto, const QString &uscita) {
            QVERIFY(riletto.testoCorpo().contains(QStringLiteral("Voce inserita: ")));
            QCOMPARE(riletto.testoIntestazione(), QStringLiteral("Intestazione scritta"));
            const auto scritte = LeggiPacchetto(uscita);
            QVERIFY(scritte);
            QVERIFY(!scritte->contains(QStringLiteral("word/header2.xml")));
        });
    }

    // A template file larger than the parts within the limits could make is
    // refused before it is opened.
    void fileOltreIlLimite()
    {
        NEL_PROCESSO_FIGLIO();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Prova.dotx"));
        QVERIFY(ScriviFile(file, ZipDiProva(vociDi(PartiModelloFornito(QStringLiteral("Prova"))))));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(LimitiPacchetto::File + 1));   // a hole: no disk taken
        f.close();
        QVERIFY(LimitaMemoria(100));
        try {
            DocumentoDocx::DaModello(file);
            QFAIL("a template past the file's limit was taken");
        } catch (const ErroreDocumento &e) {
            QCOMPARE(e.descrizione(), QStringLiteral("Il modello \"Prova\" non è valido: il file supera 128 MB"));
        }
    }

    // Parts at the limits: four of nearly 16 MB of empty elements took
    // gigabytes as they were read; a template within the limits made a
    // document with a part the reader refuses (grown past 16 MB by its
    // escapes, or packing tighter than a hundred to one), or one holding an
    // AutoText entry as often as asked. What the program writes it reads
    // back: the elements it holds are bounded as it reads; a document that
    // would grow past the limits is not written, one that packs too tight is
    // stored as it is.
    // The largest templates taken, just under the bound on nodes: read,
    // edited, saved and read back within a few hundred megabytes (they took
    // 2.5 GB and 1 GB).
    void sottoIlLimite_data()
    {
        QTest::addColumn<bool>("attributi");
        QTest::newRow("un milione di elementi") << false;
        QTest::newRow("due milioni di attributi") << true;
    }
    void sottoIlLimite()
    {
        if (!NelProcessoFiglio()) {
            const EsitoFiglio e = EseguiNelFiglio(60);
            QVERIFY2(e.riuscito(), qPrintable(e.uscita));
            return;
        }
        QFETCH(bool, attributi);
        provaModello(modelloSottoIlLimite(attributi), 400, 0, QString(), [](const DocumentoDocx &riletto, const QString &) {
            QVERIFY(riletto.testoCorpo().contains(QStringLiteral("Voce inserita: ")));
        });
    }

    void partiAlLimite_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("numero");    // of the refusal; 0: the document is written and read back
        QTest::addColumn<QString>("causa");   // in the refusal; else a text of the document read back
        QTest::newRow("quattro parti di elementi vuoti")
            << int(QuattroPartiDiElementiVuoti) << int(ErroreDocumento::ModelloNonValido)
            << "Il modello \"Prova\" non è valido: word/document.xml: le parti superano insieme 2.000.000 elementi, attributi e testi";
        QTest::newRow("attributo che cresce oltre 16 MB")
            << int(AttributoCheCresce) << int(ErroreDocumento::SalvataggioNonRiuscito)
            << "il documento non si potrebbe rileggere: la parte word/document.xml supera 16 MB una volta estratta";
        QTest::newRow("testo che si comprime mille a uno") << int(TestoCheSiComprime) << 0 << QString(2000000, QLatin1Char('x'));
        QTest::newRow("testo di 3 milioni di <") << int(TestoDiMinori) << 0 << QString(3000000, QLatin1Char('<'));
        QTest::newRow("voce di glossario ripetuta")
            << int(GlossarioRipetuto) << int(ErroreDocumento::DocumentoTroppoGrande)
            << "La voce di glossario \"blocco\" porterebbe il documento oltre 2.000.000 elementi, attributi e testi";
    }

    void partiAlLimite()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(int, caso);
        QFETCH(int, numero);
        QFETCH(QString, causa);
        // Each case once took gigabytes, or minutes.
        provaModello(modelloAlLimite(CasoAlLimite(caso)), 1000, numero, numero ? causa : QString(),
                     [&](const DocumentoDocx &riletto, const QString &) { QVERIFY(riletto.testoCorpo().contains(causa)); });
    }
};

QTEST_GUILESS_MAIN(TestModelliOstili)
#include "tst_modelliostili.moc"
