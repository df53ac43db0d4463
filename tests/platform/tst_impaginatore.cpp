/*
 * Lays out small documents with Impaginatore and compares the resulting pages with figures worked
 * out separately from paper size, margins and row heights. The same pages are then read back from
 * an exported PDF or RTF through outside programs, or painted on an image and counted in pixels.
 * The test methods share no state: each that needs a layout builds its own Impaginatore, many
 * through documentoDiProva. The calls follow a fixed order: document opened, font and margins set,
 * text and tables written, footer set, document closed, and then the pages read. Where an outside
 * program gives no output, its checks are left out.
 */
#include <QtTest>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "platform/Impaginatore.h"
#include "support/ProgrammiEsterni.h"
#include "platform/ScrittoreRtf.h"

namespace {

// The first cell text of every table row of a page, in order.
QStringList primeCelle(const Impaginatore &vp, int pagina)
{
    // Cells of a row must lie next to each other in the page's elements, since a new row is
    // recognised by a change of idRiga alone. The repeated header counts as a row, so it comes
    // first in the result.
    QStringList celle;
    // -1 stands for no row seen yet. It starts afresh at each call, so a row continued from the
    // previous page is listed again on this one.
    int ultimoId = -1;
    // Pages are numbered from 1 by the callers, while the list counts from 0; at() asserts on a
    // page out of range in debug builds.
    for (const ElementoPagina &e : vp.pagine().at(pagina - 1).elementi)
        if (e.tipo == ElementoPagina::Tipo::Cella && e.idRiga != ultimoId) {
            ultimoId = e.idRiga;
            // A cell wrapped over several lines becomes one string, so callers can compare it
            // without knowing where it was broken.
            celle << e.righe.join(QLatin1Char(' '));
        }
    return celle;
}

// Enough for three pages: with A4 paper, 20mm margins and 5mm rows, a full page has room for 51
// rows, or 50 below its header.
constexpr int RigheTabella = 130;

// The document of the tests: a title, a table of fixed-height rows that runs
// over several pages, a running footer and a page text on every page.
void documentoDiProva(Impaginatore &vp, double *yTabella = nullptr)
{
    // The state set here stays in force until changed, so bold, size, alignment and space after
    // are put back before the table; otherwise the title's settings would carry over.
    vp.iniziaDocumento();
    vp.impostaCarattere(QStringLiteral("Arial"), 12);
    vp.impostaMargini("20mm", "20mm", "20mm", "20mm");
    vp.impostaYCorrente("25mm");
    vp.impostaAllineamento(Allineamento::Centro);
    vp.impostaSpazioDopo("10mm");
    vp.impostaGrassetto(true);
    vp.scriviParagrafo(QStringLiteral("TASSO DI INTERESSE LEGALE"));
    vp.impostaGrassetto(false);
    vp.impostaSpazioDopo("0mm");
    vp.impostaDimensione(10);
    vp.impostaAllineamento(Allineamento::Sinistra);
    // Read after the title and its 10mm of space and before the table: tabellaSuPiuPagine works
    // out from this position how many rows the first page holds.
    if (yTabella)
        *yTabella = vp.yCorrente();
    vp.impostaRigatura(3);
    vp.iniziaTabella();
    // Row 7 carries what the exports must escape or drop: a backslash, braces, an accent, the euro
    // sign and control character 1. Its literal is split before "fine" because f is a hexadecimal
    // digit and would be read as part of the escape.
    for (int r = 1; r <= RigheTabella; ++r)
        vp.aggiungiRiga(QStringLiteral("^30mm|^20mm|^10mm|^100mm"), {"Data", "Tasso", "", "Causale"},
                        {QStringLiteral("R%1").arg(r), QStringLiteral("2,500"), QString(),
                         r == 7 ? QStringLiteral("a\\b {c} perché 5 € \x01" "fine") : QStringLiteral("Causale %1").arg(r)});
    // A fixed height for header and body alike makes the rows per page a plain division,
    // independent of font metrics.
    vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "5mm");
    vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 4, Allineamento::Sinistra);
    vp.fineTabella();
    vp.impostaCaratterePiePagina(QStringLiteral("Arial"), 10);
    vp.impostaDistanzaPiePagina("1.2cm");
    // The total is not known while the pages are being made, so placeholders go in here and the
    // tests expect numbers in their place, such as "Pagina 1 di 3". The empty middle part still
    // counts: the RTF has two tabs between left and right.
    vp.impostaPiePagina(QStringLiteral("Mario Rossi - Studio"), QString(),
                        QStringLiteral("Pagina %1 di %2").arg(Impaginatore::SegnapostoPagina, Impaginatore::SegnapostoPagine));
    vp.fineDocumento();
    // Must follow fineDocumento, as the loop needs the final number of pages. At 0.75cm the text
    // stands above the 20mm top margin, clear of the table.
    for (int i = 1; i <= vp.numeroPagine(); ++i) {
        vp.iniziaSovrapposizione(i);
        vp.impostaGrassetto(true);
        vp.impostaXCorrente(vp.margineSinistro());
        vp.impostaYCorrente("0.75cm");
        vp.scriviTesto(QStringLiteral("Intestazione %1").arg(i));
        vp.impostaGrassetto(false);
        vp.fineSovrapposizione();
    }
}

} // namespace

// Qt Test runs the private slots in order of declaration, and one with a matching _data slot once
// for each of its rows. QSKIP ends the current run where it stands, so checks that need no outside
// program come before it.
class TestImpaginatore : public QObject
{
    Q_OBJECT
private slots:
    void misure_data()
    {
        // Column names must match those in QFETCH, and the types too: a row given 200 in place of
        // 200.0 would not fit the double column.
        QTest::addColumn<QString>("testo");
        QTest::addColumn<double>("twips");
        // An inch is 25.4 mm or 1440 twips, so 20mm is about 1133.86 twips.
        QTest::newRow("mm") << "20mm" << 20 * 1440 / 25.4;
        QTest::newRow("cm with point") << "0.75cm" << 7.5 * 1440 / 25.4;
        QTest::newRow("cm with comma") << "1,2cm" << 12 * 1440 / 25.4;
        QTest::newRow("points") << "10pt" << 200.0;
        QTest::newRow("bare twips") << "200" << 200.0;
        QTest::newRow("inch, upper case") << "1IN" << 1440.0;
        // A text with no number in it gives zero instead of an error, so a mistyped measure passes
        // silently as no distance.
        QTest::newRow("unreadable") << "venti" << 0.0;
    }
    void misure()
    {
        QFETCH(QString, testo);
        QFETCH(double, twips);
        // The expected values are computed in another order of operations than the parsed ones may
        // be, so they are compared with a tolerance.
        QVERIFY(std::abs(Twips(testo) - twips) < 1e-6);
    }

    void arialDiventaLiberationSans()
    {
        // QFontInfo reports the font actually found, not the one asked for, so this fails on a
        // machine without Liberation Sans. The page counts and widths of the other tests rest on
        // its metrics, which match Arial's.
        QCOMPARE(QFontInfo(FontDiStampa(Carattere())).family(), QStringLiteral("Liberation Sans"));
        // Widths are device-independent twips: 10 points of "Pagina 1 di 1"
        // is about 17 mm in Arial's metrics.
        Impaginatore vp;
        vp.iniziaDocumento();
        vp.impostaCarattere(QStringLiteral("Arial"), 10);
        QCOMPARE(MillimetriInteri(vp.larghezzaTesto(QStringLiteral("Pagina 1 di 1"))), 21);
    }

    void tabellaSuPiuPagine()
    {
        Impaginatore vp;
        double y0 = 0;
        documentoDiProva(vp, &y0);

        // From here the expected layout is computed from the measures alone; the single value
        // taken from the layout is y0, the top of the table.
        const double riga = Twips("5mm");
        const double fondo = Impaginatore::AltezzaA4 - Twips("20mm");
        const double alto = Twips("20mm");
        // Header plus body rows per page: the first page from the table's top,
        // the others from the top margin, the header repeated on each.
        const int primaPagina = static_cast<int>(std::floor((fondo - y0) / riga)) - 1;
        // One is taken off for the header: (277 - 20) / 5 gives 51 whole rows, hence 50 of the
        // body.
        const int altrePagine = static_cast<int>(std::floor((fondo - alto) / riga)) - 1;
        // A division rounded up: with 46 rows on the first page and 50 on the others, 84 remain,
        // and (84 + 49) / 50 gives 2 further pages, 3 in all.
        const int pagine = 1 + (RigheTabella - primaPagina + altrePagine - 1) / altrePagine;
        QCOMPARE(vp.numeroPagine(), pagine);
        // Guarantees a first, a full middle and a last page, which are three different cases
        // below.
        QVERIFY(pagine >= 3);

        // The number of the first body row due on the page. It grows by the rows of each page, so
        // a row lost or repeated at a page break shows up at the next one.
        int attesa = 1;
        for (int p = 1; p <= pagine; ++p) {
            const QStringList celle = primeCelle(vp, p);
            QCOMPARE(celle.first(), QStringLiteral("Data"));
            // The last page holds what remains: starting at row 97, min(50, 130 - 97 + 1) is 34.
            const int quante = p == 1 ? primaPagina : std::min(altrePagine, RigheTabella - attesa + 1);
            QCOMPARE(celle.size(), quante + 1);
            QCOMPARE(celle.at(1), QStringLiteral("R%1").arg(attesa));
            attesa += quante;
        }
        QCOMPARE(attesa, RigheTabella + 1);
        // The current position is right below the last row.
        const int ultime = RigheTabella - primaPagina - (pagine - 2) * altrePagine;
        // The one added to ultime is the header. Since the page texts were written after the
        // table, this also shows that an overlay gives back the position it found.
        QVERIFY(std::abs(vp.yCorrente() - (alto + (ultime + 1) * riga)) < 0.01);

        for (int p = 1; p <= pagine; ++p) {
            const QString testo = vp.testoPagina(p);
            QVERIFY2(testo.contains(QStringLiteral("Pagina %1 di %2").arg(p).arg(pagine)), qPrintable(testo.right(200)));
            QVERIFY(testo.contains(QStringLiteral("Intestazione %1").arg(p)));
            QVERIFY(testo.contains(QStringLiteral("Mario Rossi - Studio")));
        }
        // Cells are parted by tabs and rows end in CR LF; the empty third cell leaves two tabs in
        // a row.
        QVERIFY(vp.testoPagina(1).contains(QStringLiteral("R1\t2,500\t\tCausale 1\r\n")));
        // The control character of row 7 is gone, with nothing put in its place.
        QVERIFY(vp.testoDocumento().contains(QStringLiteral("a\\b {c} perché 5 € fine")));
    }

    // A row taller than a page (a 150-line criterion) goes on over the
    // pages it needs, under the repeated header, above the footer: every line
    // is there once, in order, also in the PDF.
    void rigaPiuAltaDiUnaPagina()
    {
        Impaginatore vp;
        vp.iniziaDocumento();
        vp.impostaCarattere(QStringLiteral("Arial"), 10);
        vp.impostaMargini("20mm", "20mm", "20mm", "20mm");
        vp.impostaRigatura(7);
        QStringList righe;
        // Even at a bare 10 points a line, 150 lines take about 529 mm, against 257 mm between the
        // margins: hence the three pages or more expected below.
        for (int i = 1; i <= 150; ++i)
            righe << QStringLiteral("Criterio riga %1").arg(i);
        vp.iniziaTabella();
        // The header is given with the first row alone; the later rows pass an empty list, and it
        // must still head the pages that follow.
        vp.aggiungiRiga(QStringLiteral("<40mm|<120mm"), {QStringLiteral("Voce"), QStringLiteral("Testo")},
                        {QStringLiteral("Prima"), QStringLiteral("breve")});
        // The line feeds force the breaks, and the lines are short enough not to wrap in 120mm, so
        // each comes back as one entry of e.righe.
        vp.aggiungiRiga(QStringLiteral("<40mm|<120mm"), {}, {QStringLiteral("Criterio"), righe.join(QLatin1Char('\n'))});
        vp.aggiungiRiga(QStringLiteral("<40mm|<120mm"), {}, {QStringLiteral("Ultima"), QStringLiteral("fine")});
        vp.fineTabella();
        vp.impostaPiePagina(QStringLiteral("Piede"), QString(),
                            QStringLiteral("Pagina %1 di %2").arg(Impaginatore::SegnapostoPagina, Impaginatore::SegnapostoPagine));
        vp.fineDocumento();
        QVERIFY(vp.numeroPagine() >= 3);
        const double fondo = Impaginatore::AltezzaA4 - Twips("20mm");
        QStringList trovate;
        for (int p = 1; p <= vp.numeroPagine(); ++p) {
            QCOMPARE(primeCelle(vp, p).first(), QStringLiteral("Voce"));
            for (const ElementoPagina &e : vp.pagine().at(p - 1).elementi)
                if (e.tipo == ElementoPagina::Tipo::Cella) {
                    // Checked on every cell, header included. Half a twip, a fortieth of a point,
                    // is allowed for rounding.
                    QVERIFY2(e.rett.bottom() <= fondo + 0.5, qPrintable(QStringLiteral("pagina %1").arg(p)));
                    for (const QString &r : e.righe)
                        if (r.startsWith(QLatin1String("Criterio riga")))
                            trovate << r;
                }
        }
        // Comparing the whole lists finds a line lost, doubled or out of place at a page break.
        QCOMPARE(trovate, righe);
        QVERIFY(primeCelle(vp, vp.numeroPagine()).contains(QStringLiteral("Ultima")));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lunga.pdf"));
        QString errore;
        QVERIFY2(vp.esportaPdf(pdf, &errore), qPrintable(errore));
        // The final "-" sends the text to standard output. An empty result is taken as the program
        // missing.
        const QString testo = UscitaProgramma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (testo.isEmpty())
            QSKIP("pdftotext not available");
        // The search goes on from the end of the previous match, so the lines must appear in the
        // PDF in their order.
        int da = 0;
        for (const QString &r : righe) {
            // The word boundary keeps "Criterio riga 1" from matching inside "Criterio riga 10".
            const QRegularExpression esatta(QRegularExpression::escape(r) + QStringLiteral("\\b"));
            const auto m = esatta.match(testo, da);
            QVERIFY2(m.hasMatch(), qPrintable(r));
            da = int(m.capturedEnd());
        }
    }

    void pdfHaLePagine()
    {
        Impaginatore vp;
        documentoDiProva(vp);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("prova.pdf"));
        QString errore;
        QVERIFY2(vp.esportaPdf(percorso, &errore), qPrintable(errore));
        const QString info = UscitaProgramma(QStringLiteral("pdfinfo"), {percorso});
        if (info.isEmpty())
            QSKIP("pdfinfo not available");
        const QRegularExpression pagine(QStringLiteral("Pages:\\s+(\\d+)"));
        // Without a match the captured text is empty and converts to 0, which fails the
        // comparison.
        QCOMPARE(pagine.match(info).captured(1).toInt(), vp.numeroPagine());
        const QString testo = UscitaProgramma(QStringLiteral("pdftotext"), {percorso, QStringLiteral("-")});
        if (!testo.isEmpty()) {
            QVERIFY(testo.contains(QStringLiteral("Pagina 3 di %1").arg(vp.numeroPagine())));
            QVERIFY(testo.contains(QStringLiteral("perché 5 €")));
        }
    }

    void rtfHaPagineETesti()
    {
        Impaginatore vp;
        documentoDiProva(vp);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("prova.rtf"));
        QString errore;
        QVERIFY2(EsportaRtf(vp, percorso, &errore), qPrintable(errore));
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        // One paragraph with a break before it opens each page after the first, so three pages
        // have two.
        QCOMPARE(rtf.count("\\pagebb"), vp.numeroPagine() - 1);
        // RTF writes a non-ASCII character as its decimal code, 233 for é, followed by a "?" for
        // readers that don't know the code.
        QVERIFY(rtf.contains("a\\\\b \\{c\\} perch\\u233?"));
        QVERIFY(rtf.contains("\\u8364?"));
        QVERIFY(!rtf.contains('\x01'));
        QVERIFY(rtf.contains("{\\field{\\*\\fldinst PAGE}"));

        const QString testo = UscitaProgramma(QStringLiteral("unrtf"), {QStringLiteral("--text"), percorso});
        if (testo.isEmpty())
            QSKIP("unrtf not available");
        // Takes rows 1, 14, 27 and so on up to 118, ten in all. The step passes over row 7, whose
        // text is different.
        for (int r = 1; r <= RigheTabella; r += 13)
            QVERIFY2(testo.contains(QStringLiteral("Causale %1").arg(r)), qPrintable(QString::number(r)));
        for (int p = 1; p <= vp.numeroPagine(); ++p)
            QVERIFY(testo.contains(QStringLiteral("Intestazione %1").arg(p)));
        QVERIFY(testo.contains(QStringLiteral("TASSO DI INTERESSE LEGALE")));
        QVERIFY(testo.contains(QStringLiteral("a\\b {c} perch")));
        // unrtf leaves the running footer out of its text; its group is there.
        QVERIFY(rtf.contains("{\\footer"));
        // The fields let a word processor number the pages itself; the 1 in the first is the
        // result stored until it does.
        QVERIFY(rtf.contains("Mario Rossi - Studio\\tab \\tab Pagina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} di "
                             "{\\field{\\*\\fldinst NUMPAGES}"));
        const QString html = UscitaProgramma(QStringLiteral("unrtf"), {QStringLiteral("--html"), percorso});
        QVERIFY(html.contains(QStringLiteral("perch&eacute; 5 ")));
    }

    // A word processor lays the RTF out page for page as the preview: a
    // report whose flow starts above the top margin, whose tables of small
    // rows fill their pages, and whose second and third parts start pages of
    // their own. Checked by LibreOffice's layout where it is installed.
    void rtfTieneLePagineDellAnteprima()
    {
        // Builds the same report each time but for the rows of its last part, so that a length
        // found by trial can be built again with the same outcome.
        const auto crea = [](Impaginatore &vp, int righeTerza) {
            vp.iniziaDocumento();
            vp.impostaCarattere(QStringLiteral("Arial"), 10);
            vp.impostaMargini("15mm", "15mm", "20mm", "20mm");
            vp.impostaYCorrente("1cm");
            vp.scriviParagrafo(QStringLiteral("Titolo della stampa"));
            vp.impostaDimensione(8);
            const auto tabella = [&vp](const QString &nome, int righe) {
                vp.impostaGrassetto(true);
                vp.scriviParagrafo(nome);
                vp.impostaGrassetto(false);
                vp.impostaRigatura(3);
                vp.iniziaTabella();
                for (int r = 1; r <= righe; ++r)
                    vp.aggiungiRiga(QStringLiteral("<60mm|>40mm|>40mm"), {},
                                    {nome + QStringLiteral(" riga %1").arg(r), QStringLiteral("1.234,56"), QStringLiteral("2.390.345")});
                vp.fineTabella();
            };
            tabella(QStringLiteral("PRIMA"), 20);
            vp.nuovaPagina();
            tabella(QStringLiteral("SECONDA"), 5);
            vp.nuovaPagina();
            tabella(QStringLiteral("TERZA"), righeTerza);
            vp.impostaCaratterePiePagina(QStringLiteral("Arial"), 10);
            vp.impostaDistanzaPiePagina("1.2cm");
            vp.impostaPiePagina(QStringLiteral("Studio"), QString(),
                                QStringLiteral("Pagina %1 di %2").arg(Impaginatore::SegnapostoPagina, Impaginatore::SegnapostoPagine));
            vp.fineDocumento();
        };
        // The third part as long as its page holds in the preview.
        int righe = 40;
        // Stops at the last length that fits: if 55 rows fill the page, the trial with 56 makes a
        // fourth and righe stays at 55. Each trial needs a new Impaginatore.
        for (;; ++righe) {
            Impaginatore prova;
            crea(prova, righe + 1);
            if (prova.numeroPagine() > 3)
                break;
        }
        Impaginatore vp;
        crea(vp, righe);
        // Also catches a starting length that is already too long, which the loop would accept
        // without having tried it.
        QCOMPARE(vp.numeroPagine(), 3);

        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("pagine.rtf"));
        QString errore;
        QVERIFY2(EsportaRtf(vp, percorso, &errore), qPrintable(errore));
        if (!LibreOfficePresente())
            QSKIP("LibreOffice is not installed: the layout is not tried");
        // Kept apart from an ordinary failure: a crash of LibreOffice skips the test, while a
        // missing PDF without one fails it.
        bool crash = false;
        const QString pdf = ConvertiConLibreOffice(percorso, QStringLiteral("pdf"), dir.path(), &errore, &crash);
        if (crash)
            QSKIP(MotivoCrashLibreOffice(errore).constData());
        QVERIFY2(!pdf.isEmpty(), qPrintable(errore));
        const QString info = UscitaProgramma(QStringLiteral("pdfinfo"), {pdf});
        if (info.isEmpty())
            QSKIP("pdfinfo not available");
        // With the third page full, rows even slightly taller than in the preview would push the
        // last one onto a fourth page.
        QCOMPARE(QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt(), 3);
        // Extracts page n by itself, by giving it as both first and last page.
        const auto pagina = [&](int n) {
            return UscitaProgramma(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n), pdf, QStringLiteral("-")});
        };
        QVERIFY(pagina(1).trimmed().startsWith(QStringLiteral("Titolo della stampa")));
        QVERIFY(pagina(1).contains(QStringLiteral("PRIMA riga 20")));
        QVERIFY(pagina(2).trimmed().startsWith(QStringLiteral("SECONDA")));
        QVERIFY(pagina(3).trimmed().startsWith(QStringLiteral("TERZA")));
        QVERIFY2(pagina(3).contains(QStringLiteral("TERZA riga %1").arg(righe)), qPrintable(pagina(3).right(300)));
    }

    void testoRtf_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("control words") << "\\{x}" << QByteArray("\\\\\\{x\\}");
        // CR LF counts as one break; taken singly, its two characters would give an empty
        // paragraph between a and b.
        QTest::newRow("CR LF, CR, LF") << "a\r\nb\rc\nd" << QByteArray("a\\par b\\par c\\par d");
        QTest::newRow("char 11") << QString("a\x0b" "b") << QByteArray("a\\line b");
        QTest::newRow("other control chars dropped") << QString("a\x01\x1f\x7f" "b") << QByteArray("ab");
        QTest::newRow("non-ASCII") << QStringLiteral("è€") << QByteArray("\\u232?\\u8364?");
        // The RTF code is a signed 16-bit number: 0xFB01 is 64257, and 64257 - 65536 is -1279.
        QTest::newRow("above 32767 as negative") << QString(QChar(0xFB01)) << QByteArray("\\u-1279?");
    }
    void testoRtf()
    {
        QFETCH(QString, testo);
        QFETCH(QByteArray, rtf);
        QCOMPARE(TestoRtf(testo), rtf);
    }

    void paragrafoSpezzato()
    {
        Impaginatore vp;
        vp.iniziaDocumento();
        vp.impostaMargini("20mm", "20mm", "20mm", "20mm");
        vp.impostaCarattere(QStringLiteral("Arial"), 10);
        QString lungo;
        for (int i = 0; i < 2000; ++i)
            lungo += QStringLiteral("parola%1 ").arg(i);
        // Starts 20mm above the bottom margin, so the long paragraph has to break soon after its
        // start and again at the foot of a full page.
        vp.impostaYCorrente(Impaginatore::AltezzaA4 - Twips("40mm"));
        vp.scriviParagrafo(QStringLiteral("primo\r\nsecondo"));
        vp.scriviParagrafo(lungo);
        vp.fineDocumento();
        QVERIFY(vp.numeroPagine() >= 3);
        // Every line lies within the margins, and no word is lost.
        const double fondo = Impaginatore::AltezzaA4 - Twips("20mm");
        QString tutto;
        for (const PaginaStampa &p : vp.pagine())
            for (const ElementoPagina &e : p.elementi) {
                QVERIFY(e.rett.bottom() <= fondo + 0.01);
                QVERIFY(e.rett.right() <= Impaginatore::LarghezzaA4 - Twips("20mm") + 0.01);
                // The added space keeps the last word of one piece from joining the first of the
                // next.
                tutto += e.testoSorgente() + QLatin1Char(' ');
            }
        QVERIFY(tutto.startsWith(QStringLiteral("primo\nsecondo ")));
        QVERIFY(tutto.contains(QStringLiteral("parola0 parola1 ")));
        QVERIFY(tutto.contains(QStringLiteral("parola1999")));
        // The count finds words doubled at a page break as well as lost ones.
        QCOMPARE(tutto.count(QStringLiteral("parola")), 2000);
    }

    // A word wider than the line, as a pasted code or address can be, is
    // cut where it overflows: every piece within the margins, nothing lost,
    // in any font size.
    void parolaPiuLargaDellaRiga_data()
    {
        QTest::addColumn<double>("punti");
        QTest::newRow("10 punti") << 10.0;
        QTest::newRow("6 punti") << 6.0;
    }
    void parolaPiuLargaDellaRiga()
    {
        QFETCH(double, punti);
        Impaginatore vp;
        vp.iniziaDocumento();
        vp.impostaMargini("20mm", "20mm", "20mm", "20mm");
        vp.impostaCarattere(QStringLiteral("Arial"), punti);
        QString parola;
        // Without a space there is nowhere to break. The wide W every third letter makes a cut by
        // average character width go wrong, so the pieces have to be measured.
        for (int i = 0; i < 3000; ++i)
            parola += QChar(i % 3 == 0 ? 'W' : 'a' + i % 26);
        vp.scriviParagrafo(parola);
        vp.fineDocumento();
        // Only the size is set, so the default font must be the one that "Arial" gives above;
        // otherwise the widths measured here would not be those of the layout.
        Carattere c;
        c.punti = punti;
        const QFontMetricsF fm(FontDiStampa(c));
        QString ricomposta;
        int pezzi = 0;
        for (const PaginaStampa &p : vp.pagine())
            for (const ElementoPagina &e : p.elementi) {
                QVERIFY(e.rett.right() <= Impaginatore::LarghezzaA4 - Twips("20mm") + 0.01);
                for (const QString &pezzo : e.righe) {
                    QVERIFY2(fm.horizontalAdvance(pezzo) <= e.rett.width() + 0.01, qPrintable(pezzo));
                    // Joined with nothing between, so a hyphen or space added at a cut would fail
                    // the final comparison.
                    ricomposta += pezzo;
                    ++pezzi;
                }
            }
        QVERIFY(pezzi > 3);
        QCOMPARE(ricomposta, parola);
    }

    void celleEPosizioneTabella()
    {
        Impaginatore vp;
        vp.iniziaDocumento();
        // The first two margins are left and right, as the table position expected below shows.
        vp.impostaMargini("15mm", "15mm", "20mm", "20mm");
        vp.impostaCarattere(QStringLiteral("Arial"), 8);
        const double y0 = vp.yCorrente();
        // A table without rows lays out nothing.
        vp.iniziaTabella();
        vp.fineTabella();
        QCOMPARE(vp.yCorrente(), y0);
        QVERIFY(vp.pagine().first().elementi.isEmpty());

        vp.impostaAllineamento(Allineamento::Centro);
        vp.iniziaTabella();
        vp.aggiungiRiga(QStringLiteral("<30mm|>30mm"), {}, {QStringLiteral("TITOLO"), QString()});
        vp.aggiungiRiga(QStringLiteral("<30mm|>30mm"), {}, {QStringLiteral("a"), QStringLiteral("b")});
        // Rows and columns count from 1. The title now covers both columns, so the first row gives
        // one element of 60mm and the table three in all.
        vp.impostaCellaSpan(1, 1, 2);
        vp.impostaCellaGrassetto(1, Impaginatore::TutteLeColonne, true);
        vp.impostaCellaSfondo(1, 1, QColor(0xF0, 0xF0, 0xF0));
        // Overrides the "<" of the column format for this cell; the right alignment of its
        // neighbour comes from ">".
        vp.impostaCellaAllineamento(2, 1, Allineamento::Destra);
        vp.impostaCellaBarrato(2, 2, true);
        vp.fineTabella();
        vp.fineDocumento();

        const auto &el = vp.pagine().first().elementi;
        QCOMPARE(el.size(), 3);
        // The 60mm table is centred between the margins: 15 + (210 - 30 - 60) / 2 is 75mm from the
        // edge of the paper.
        const double sinistra = Twips("15mm") + (Impaginatore::LarghezzaA4 - Twips("30mm") - Twips("60mm")) / 2;
        QVERIFY(std::abs(el[0].rett.left() - sinistra) < 0.01);
        QVERIFY(std::abs(el[0].rett.width() - Twips("60mm")) < 0.01);
        QVERIFY(el[0].carattere.grassetto);
        QVERIFY(el[0].sfondo.isValid());
        QCOMPARE(el[1].allineamento, Allineamento::Destra);
        QCOMPARE(el[2].allineamento, Allineamento::Destra);
        QVERIFY(el[2].carattere.barrato && !el[1].carattere.barrato);
        QVERIFY(std::abs(vp.yCorrente() - el[2].rett.bottom()) < 0.01);
    }

    void disegnaSuImmagine()
    {
        Impaginatore vp;
        documentoDiProva(vp);
        QImage img(210 * 4, 297 * 4, QImage::Format_RGB32);
        // 4000 dots per metre are 4 pixels per millimetre, the scale of the image's size, so an A4
        // page covers it exactly.
        img.setDotsPerMeterX(4000);
        img.setDotsPerMeterY(4000);
        img.fill(Qt::white);
        QPainter p(&img);
        vp.disegnaPagina(p, 2);
        // Painting must be finished before the pixels are read.
        p.end();
        // Something dark in the table's area and nothing in the right margin.
        int scuri = 0, margine = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const bool scuro = qGray(img.pixel(x, y)) < 128;
                scuri += scuro;
                // Looks at the last 15mm of the 20mm margin, leaving 5mm of tolerance beside the
                // text area.
                margine += scuro && x > img.width() - 15 * 4;
            }
        QVERIFY(scuri > 1000);
        QCOMPARE(margine, 0);
    }
};

// Fonts and painting need a GUI application object, which this macro creates. The moc output is
// included because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestImpaginatore)
#include "tst_impaginatore.moc"
