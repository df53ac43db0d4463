// The reference-table viewers on a fixture archive: captions, number
// formats, band and currency changes, and the printouts they open.

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "core/Funzioni.h"
#include "db/SchemaArchivio.h"
#include "tables/StampeTabelle.h"
#include "support/ArchivioVisteTabelle.h"
#include "support/RisposteMessaggi.h"
#include "support/DocumentiDiProva.h"
#include "platform/DocumentoDocx.h"
#include "core/Applicazione.h"
#include "app/ComandiTabelle.h"
#include "tables/FasceTabellaPunti.h"
#include "tables/FinestreTabelle.h"
#include "ui/PosizioneFinestre.h"
#include "tables/FoglioEuroLire.h"
#include "tables/SelezionaAnnoTabella.h"
#include "tables/TabMacropermanente.h"
#include "tables/TabMicropermanente.h"
#include "tables/TabSopravvivenza.h"
#include "tables/TabTribunali.h"
#include "tables/TabelleTribunali.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What the preview of the last print showed.
struct Stampa
{
    QString titolo;
    int pagine = 0;
    // Indexed from 0 while the printed pages count from 1, so testi.at(18) is the text of page 19.
    QStringList testi;   // plain text of each page
    bool orizzontale = false;
};
// Holds the latest preview and nothing older: each print overwrites it, so a test reads it after
// its own click on the print button and before printing again.
Stampa g_stampa;
// Runs on over the whole test program and is not reset between tests. A test that expects no
// preview compares it with a value taken beforehand, not with zero.
int g_stampe = 0;

// Installs a callback in place of the preview's display. It loads the form without showing it and
// copies out what the tests need, so a print ends at once and its result outlives the preview
// object.
void catturaAnteprime()
{
    ImpostaMostraAnteprimaTabelle([](AnteprimaStampa &a) {
        // Must come first: the title, the page count and the page texts are read from the form
        // after it has loaded.
        a.Form_Load();
        // Without this reset the pages of the new print would be appended to those of the previous
        // one, and testi would no longer match pagine.
        g_stampa = {};
        g_stampa.titolo = a.windowTitle();
        g_stampa.pagine = a.vp.numeroPagine();
        g_stampa.orizzontale = a.vp.orizzontale();
        for (int i = 1; i <= a.vp.numeroPagine(); ++i)
            g_stampa.testi << a.vp.testoPagina(i);
        // Counted last, so a higher count means that g_stampa has been filled.
        ++g_stampe;
    });
}
// Every heading and every cell of a grid's shown columns reads whole, each
// measured with the grid's own fonts.
void verificaLeggibile(QTableView *g, const QString &dove)
{
    // The room a cell loses to its frame: the style's focus margin plus one pixel, taken on both
    // sides. Asking the grid's own style keeps the check valid under whichever style the tests run
    // with.
    const int margineCella = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    const int margineTitolo = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g);
    const QFontMetrics fm = g->fontMetrics();
    // The heading has its own font metrics, as a header can be styled differently from the cells;
    // measuring titles with the cell font could pass a heading that is cut.
    const QFontMetrics fmTitolo = g->horizontalHeader()->fontMetrics();
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        // A hidden column reports no width of its own, so measuring it would fail without reason.
        // The death-damage grid, for example, hides column 3 when an entry has a minimum and a
        // maximum.
        if (g->isColumnHidden(c))
            continue;
        const QString titolo = g->model()->headerData(c, Qt::Horizontal).toString();
        // A failure here marks the running test as failed but returns from this helper alone; the
        // calling test goes on to its next grid.
        QVERIFY2(g->columnWidth(c) >= fmTitolo.horizontalAdvance(titolo) + margineTitolo,
                 qPrintable(dove + QStringLiteral(": titolo ") + titolo));
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const QString t = g->model()->index(r, c).data().toString();
            QVERIFY2(g->columnWidth(c) >= fm.horizontalAdvance(t) + margineCella,
                     qPrintable(QStringLiteral("%1: %2 in colonna %3").arg(dove, t).arg(c)));
        }
    }
}
} // namespace

class TestVisteTabelle : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;   // the settings, gone with the test

private slots:
    // Runs once before the test methods and sets up what they share: where settings are kept, the
    // captured preview and the answer about Word.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Has to be set before the first window loads, so that the settings go to the temporary
        // directory. That directory is a member of the test object and therefore lasts through the
        // last test.
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
        catturaAnteprime();
        // The answer stays false for the whole run; the printing tests then find their output in
        // g_stampa.
        ServiziTabelle().utilizzaWord = [] { return false; };
    }

    void tabellaNazionaleInEuroELire()
    {
        // Declared before the window, so it is destroyed after it: the window never outlives the
        // archive it was loaded from. The other tests keep the same order.
        ArchivioVisteTabelle a;
        RisposteMessaggi m;
        TabTribunali w;
        w.strNomeTribunale = QStringLiteral("T.I.N. 2002");
        // In the key an asterisk stands where the readable name has a dot, and an underscore where
        // it has a space: T*I*N*_2002 is listed as T.I.N. 2002.
        w.strTabella = QStringLiteral("DB_T*I*N*_2002");
        // The two names must be set before loading, because the caption and the grids are built
        // from them.
        QVERIFY(w.Form_Load());
        QCOMPARE(w.windowTitle(), QStringLiteral("Tabella Indicativa Nazionale del C.N.R. - decorrenza: 01-01-2002"));
        // Looked up by object name to reach the grid widget itself; the later checks read the
        // models through the band object.
        auto *euro0 = w.findChild<QTableView *>(QStringLiteral("grdTribunale(0)"));
        QVERIFY(euro0);
        QCOMPARE(euro0->model()->rowCount(), 40);
        // 12 points at 7 years: 1200,007 euro; the points column unformatted.
        QCOMPARE(w.grdTribunale->modello(0)->testo(11, 0), QStringLiteral("12"));
        // Rows count from 0, so row 11 is 12 points. Column 0 holds the points, which makes column
        // 7 of the first band age 7.
        QCOMPARE(w.grdTribunale->modello(0)->testo(11, 7), QStringLiteral("1.200,01"));
        // Lire from the unrounded euro: 1200,007 × 1936,27 = 2.323.537,55 → 2.323.538.
        QCOMPARE(w.grdTribunaleLire->modello(0)->testo(11, 7), QStringLiteral("2.323.538"));
        // Each band covers ten ages after its points column: band 9 starts at 91, so its column 10
        // is 9 × 10 + 10 = 100.
        QCOMPARE(w.grdTribunale->modello(9)->colonne().at(10), QStringLiteral("100"));

        w.HScroll->setValue(5);
        QCOMPARE(w.grdTribunale->fascia(), 5);
        // The scroll bar was moved while the lire grid was hidden. The checks that follow make
        // sure it still comes up at band 5 and did not stay at the first one.
        w.optValuta[1]->click();
        // The window is not shown in this test, so isVisible would be false for both grids.
        // isVisibleTo asks whether the grid would appear if the window did.
        QVERIFY(w.grdTribunaleLire->isVisibleTo(&w));
        QVERIFY(!w.grdTribunale->isVisibleTo(&w));
        QCOMPARE(w.grdTribunaleLire->fascia(), 5);
        w.HScroll->setValue(6);
        QCOMPARE(w.grdTribunaleLire->fascia(), 6);

        // Printed in lire: ten landscape tables, the lire grid's texts; the
        // 40 rows of a band take two pages, and each band starts a page.
        w.cmdMenu[0]->click();
        QCOMPARE(g_stampa.titolo, w.windowTitle());
        QVERIFY(g_stampa.orizzontale);
        // Ten bands of two pages each give 20. Band n, counted from 0, therefore starts at index
        // 2n of the texts: ages 11 to 20 at index 2, ages 91 to 100 at index 18.
        QCOMPARE(g_stampa.pagine, 20);
        QVERIFY(g_stampa.testi.at(0).contains(w.windowTitle() + QStringLiteral(" - Valori in Lire")));
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("Invalidità\t1\t2\t3")));
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("2.323.538")));
        QVERIFY(g_stampa.testi.at(2).contains(QStringLiteral("Invalidità\t11\t12")));
        QVERIFY(g_stampa.testi.at(18).contains(QStringLiteral("Invalidità\t91\t92")));
        QVERIFY(g_stampa.testi.at(19).contains(QStringLiteral("Pagina 20 di 20")));
        QVERIFY(m.messaggi().isEmpty());
    }

    // Loading a table that is not in the archive must return false with exactly one message. The
    // message gives the table's readable name, without the DB_ prefix and underscores, and no
    // error marker may end up in the caption.
    void tabellaMancanteDaUnMessaggio()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi m;
        TabTribunali w;
        w.strNomeTribunale = QStringLiteral("Milano");
        w.strTabella = QStringLiteral("DB_Tribunale_Milano_2099");
        QVERIFY(!w.Form_Load());
        QCOMPARE(m.messaggi().size(), 1);
        QVERIFY(m.ultimoTesto().contains(QStringLiteral("Tribunale Milano 2099")));
        QVERIFY(!w.windowTitle().contains(QStringLiteral("#ERR#")));
    }

    void tabellaDiTribunaleMinimaPrendeLaDidascaliaPrincipale()
    {
        ArchivioVisteTabelle a;
        // Adds a table of three point rows to the fixture; the function receives points and age
        // and returns the euro amount. It is added without the DB_ prefix that the viewer's key
        // carries.
        a.tabellaPunti(QStringLiteral("Tribunale_Milano_2009_min"), 3, [](int p, int e) { return p + e; });
        TabTribunali w;
        w.strNomeTribunale = QStringLiteral("Milano");
        w.strTabella = QStringLiteral("DB_Tribunale_Milano_2009_min");
        QVERIFY(w.Form_Load());
        // The _min suffix leaves no trace in the caption: seat and start date are those of the
        // main 2009 table.
        QCOMPARE(w.windowTitle(), QStringLiteral("Tabella del Tribunale di Milano - decorrenza: 01-06-2009"));
        QCOMPARE(w.grdTribunale->modello(0)->rowCount(), 3);
    }

    void micropermanente()
    {
        ArchivioVisteTabelle a;
        TabMicropermanente w;
        w.strTabella = QStringLiteral("Micropermanente_L*_57/2001_(01-04-2014)");
        QVERIFY(w.Form_Load());
        QCOMPARE(w.windowTitle(), QStringLiteral("Tabella della Micropermanente (Legge n. 57/2001) - decorrenza 01-04-2014"));
        QCOMPARE(w.grdMicro->modello(0)->rowCount(), 9);
        // Row 1, column 1 is 2 points at age 1.
        QCOMPARE(w.grdMicro->modello(0)->testo(1, 1), QStringLiteral("1.591,82"));
        w.HScroll->setValue(9);
        QCOMPARE(w.grdMicro->fascia(), 9);
        w.cmdMenu[0]->click();
        // Nine rows fit on one page, so the ten bands give ten pages, where the 40 rows of the
        // national table need twenty.
        QCOMPARE(g_stampa.pagine, 10);
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("decorrenza 01-04-2014 - Valori in Euro")));
    }

    void macropermanenteInLireDalCentesimo()
    {
        ArchivioVisteTabelle a;
        TabMacropermanente w;
        w.strTabella = TabellaMacroMaschi2011;
        QVERIFY(w.Form_Load());
        QCOMPARE(w.windowTitle(), QStringLiteral("MACROpermanente Maschi 2011 - Test non ufficiale"));
        // The key was set without its prefix and loading rewrote the member with DB_ in front.
        // Code that reads strTabella after loading sees the longer form, and the print title below
        // uses it too.
        QCOMPARE(w.strTabella, QStringLiteral("DB_") + TabellaMacroMaschi2011);
        // Sheet 0 holds the euro amounts and sheet 1 the lire, in matching rows and columns.
        QCOMPARE(w.grdTabellaDB->foglio(0)->testo(0, 2), QStringLiteral("12,50"));
        // 12,50 × 1936,27 = 24.203,375 → 24.203.
        QCOMPARE(w.grdTabellaDB->foglio(1)->testo(0, 2), QStringLiteral("24.203"));
        QCOMPARE(w.grdTabellaDB->foglio(0)->colonne().at(1), QStringLiteral("Punto rivalutato"));
        // The selected sheet decides the currency of the print, so this has to happen before the
        // click.
        w.grdTabellaDB->setCurrentIndex(1);
        w.cmdMenu[0]->click();
        QCOMPARE(g_stampa.titolo, QStringLiteral("Stampa DB_") + TabellaMacroMaschi2011);
        QCOMPARE(g_stampa.pagine, 10);
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral(" - Valori in Lire")));
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("24.203")));
    }

    // Every heading and every figure of a viewer's grid reads whole at the
    // window's own size: five-digit euro amounts and ten-digit lire included.
    void nessunImportoTagliato()
    {
        ArchivioVisteTabelle a;
        // Amounts chosen to be wide: 9 points at age 1 give 20000 + 9 × 1111,11 + 1 = 30.000,99,
        // which is checked below before the widths are measured.
        a.tabellaPunti(QStringLiteral("Micropermanente_L*_57/2001_(01-04-2030)"), 9,
                       [](int p, int e) { return 20000.0 + 1111.11 * p + e; });
        a.tabellaPunti(QStringLiteral("MACROpermanente_Maschi_2030_-_Test_non_ufficiale"), 100,
                       [](int p, int e) { return 849836.12 + p + e; });
        const auto leggibile = [](QTableView *g, const QString &dove) { verificaLeggibile(g, dove); };

        TabMicropermanente micro;
        micro.strTabella = QStringLiteral("Micropermanente_L*_57/2001_(01-04-2030)");
        QVERIFY(micro.Form_Load());
        micro.show();
        // Column widths are settled once the window is really on screen; measured earlier, they
        // could still be the defaults.
        QVERIFY(QTest::qWaitForWindowExposed(&micro));
        micro.resize(750, 380); // the design size, 11280 x 4290 twips
        // Lets the pending resize and layout events run, so the widths read below belong to the
        // new size.
        QCoreApplication::processEvents();
        QCOMPARE(micro.grdMicro->modello(0)->testo(8, 1), QStringLiteral("30.000,99"));
        // The first and the last band: the last one has the widest heading, 100.
        for (int fascia : {0, 9}) {
            micro.HScroll->setValue(fascia);
            leggibile(micro.grdMicro->griglia(fascia), QStringLiteral("micro"));
        }

        TabMacropermanente macro;
        macro.strTabella = QStringLiteral("MACROpermanente_Maschi_2030_-_Test_non_ufficiale");
        QVERIFY(macro.Form_Load());
        macro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&macro));
        for (int foglio : {0, 1}) {
            // The sheet is brought to the front before it is measured, so its view has been laid
            // out at its real size.
            macro.grdTabellaDB->setCurrentIndex(foglio);
            leggibile(macro.grdTabellaDB->vista(foglio), QStringLiteral("macro %1").arg(foglio));
        }
    }

    // A table that exists but has no rows is not an error: it loads, and its print still has one
    // numbered page for each band of ages.
    void macropermanenteVuotaStampaDieciPagine()
    {
        ArchivioVisteTabelle a;
        TabMacropermanente w;
        w.strTabella = TabellaMacroFemmine2011;
        QVERIFY(w.Form_Load());
        QCOMPARE(w.grdTabellaDB->foglio(0)->rowCount(), 0);
        w.cmdMenu[0]->click();
        QCOMPARE(g_stampa.pagine, 10);
        QVERIFY(g_stampa.testi.at(3).contains(QStringLiteral("Pagina 4 di 10")));
    }

    void sopravvivenza()
    {
        ArchivioVisteTabelle a;
        TabSopravvivenza w;
        w.strTabella = QStringLiteral("DP_ISTAT_prova_(maschi)_tasso_5%");
        QVERIFY(w.Form_Load());
        QCOMPARE(w.windowTitle(), QStringLiteral("Tavola di sopravvivenza"));
        QCOMPARE(w.lblTabella->text(), QStringLiteral("ISTAT prova (maschi) tasso 5%"));
        // One row for each age from 0 to 100, so the row index is the age itself.
        QCOMPARE(w.modello->rowCount(), 101);
        // 20 - 0,19 × 3 + 0,00049 = 19,43049: four decimals shown, three printed.
        QCOMPARE(w.modello->testo(3, 1), QStringLiteral("19,4305"));
        w.cmdMenu[0]->click();
        QVERIFY(!g_stampa.orizzontale);
        // The exact count depends on the page layout, so the test asks only for more than one page
        // and then checks that the last footer agrees with the count.
        QVERIFY(g_stampa.pagine >= 2);
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("ETA'\tCOEFFICIENTE")));
        // The print rounds the four-decimal figure once more: 19,43049 becomes 19,4305 and then
        // 19,431. Rounding the full value straight to three decimals would give 19,430, and this
        // check would fail.
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("3\t19,431")));
        QVERIFY(g_stampa.testi.last().contains(QStringLiteral("Pagina %1 di %1").arg(g_stampa.pagine)));
    }

    void ctrlSApreLePreferenzeDiStampa()
    {
        ArchivioVisteTabelle a;
        int aperte = 0;
        // Replaces the service with a counter, so that the shortcut can be observed without
        // opening a dialog.
        ServiziTabelle().preferenzeStampa = [&](QWidget *) { ++aperte; };
        TabSopravvivenza w;
        w.strTabella = QStringLiteral("DP_ISTAT_prova_(maschi)_tasso_5%");
        QVERIFY(w.Form_Load());
        w.show();
        QApplication::setActiveWindow(&w);
        // Shortcuts are delivered to the active window; keys sent before activation could go
        // unnoticed.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The shortcut is tried from two different child controls, the grid and a button, because
        // it belongs to the window and not to one focused control.
        QTest::keyClick(w.grdSopravvivenza, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(w.cmdMenu[1], Qt::Key_S, Qt::ControlModifier);
        // Adding Shift or Alt makes a different key combination, which must not open the
        // preferences: of the four key presses only the first two count.
        QTest::keyClick(w.grdSopravvivenza, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(w.grdSopravvivenza, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        // Cleared before the comparison, since a failing QCOMPARE returns at once and the lambda
        // holds a reference to the local counter.
        ServiziTabelle().preferenzeStampa = {};
        QCOMPARE(aperte, 2);
        // Esc does not close a viewer.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }

    void sopravvivenzaFuoriCatalogoRifiutata()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi m;
        TabSopravvivenza w;
        // Lacks the DP_ prefix of the survival-table keys used above; loading must refuse it with
        // one message.
        w.strTabella = QStringLiteral("PensioneSociale");
        QVERIFY(!w.Form_Load());
        QCOMPARE(m.messaggi().size(), 1);
    }

    void sfogliaTabelleTribunali()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi m;
        TabelleTribunali w;
        QVERIFY(w.Form_Load());
        QStringList voci;
        for (int i = 0; i < w.lstTabelle->count(); ++i)
            voci << w.lstTabelle->item(i)->text();
        // Sede, then Tribunale: the tables without a seat first.
        QVERIFY(voci.indexOf(QStringLiteral("Tribunale Milano 2009")) < voci.indexOf(QStringLiteral("Tribunale Roma 2007 (NON ufficiale)")));
        QVERIFY(voci.contains(QStringLiteral("T.I.N. 2002")));
        // Changing the current row is what fills the general data, the point sheets and the death
        // rows; the checks below read the result directly.
        w.lstTabelle->setCurrentRow(voci.indexOf(QStringLiteral("Tribunale Milano 2009")));
        ModelloTesti *dati = w.grdDatiGenerali->foglio(0);
        QCOMPARE(dati->testo(0, 0), QStringLiteral("Tabella utilizzata:"));
        QCOMPARE(dati->testo(1, 1), QStringLiteral("dal 01-06-2009 al 31-05-2011"));
        QCOMPARE(dati->testo(3, 1), QStringLiteral("€. 100,50 al giorno"));
        // 100,50 × 1936,27 = 194.595,135, shown as 194.595 without decimals.
        QCOMPARE(w.grdDatiGenerali->foglio(1)->testo(3, 1), QStringLiteral("L. 194.595 al giorno"));
        QCOMPARE(dati->testo(9, 1), QStringLiteral("Percentuale del danno biologico"));
        QCOMPARE(w.grdTabellaDB->foglio(0)->rowCount(), 100);
        QCOMPARE(w.grdTabellaDM->foglio(0)->rowCount(), 3);
        // This entry has a minimum and a maximum for each relative, so those columns are shown and
        // the single-amount column is hidden. The check on column 1 proves that not everything was
        // hidden.
        QVERIFY(w.grdTabellaDM->vista(0)->isColumnHidden(3));   // no single amount
        QVERIFY(!w.grdTabellaDM->vista(0)->isColumnHidden(1));
        // isHidden reads the label's own flag, which is meaningful although the window has not
        // been shown.
        QVERIFY(w.lblCriterioGeneraleVizarDaMorte->isHidden());
        QVERIFY(w.lblDicituraRoma->isHidden());

        // Rome uses Milan's table and, without rows of its own, its death rows.
        w.lstTabelle->setFocus();
        // The entry begins with "Tribunale", so a plain search by first letter would not find it
        // under R. The key is matched against the seat, here Roma.
        QTest::keyClick(w.lstTabelle, 'r');
        QCOMPARE(w.lstTabelle->currentItem()->text(), QStringLiteral("Tribunale Roma 2007 (NON ufficiale)"));
        QVERIFY(!w.lblDicituraRoma->isHidden());
        QCOMPARE(w.grdTabellaDM->foglio(0)->rowCount(), 3);
        // "t" reaches no national table; the selection stays.
        QTest::keyClick(w.lstTabelle, 't');
        QCOMPARE(w.lstTabelle->currentItem()->text(), QStringLiteral("Tribunale Roma 2007 (NON ufficiale)"));

        // The national table: no death rows, no office.
        w.lstTabelle->setCurrentRow(voci.indexOf(QStringLiteral("T.I.N. 2002")));
        // A table without an end date reads "dal" alone, with no "al" part.
        QCOMPARE(w.grdDatiGenerali->foglio(0)->testo(1, 1), QStringLiteral("dal 01-01-2002"));
        QCOMPARE(w.grdDatiGenerali->foglio(0)->testo(9, 1), QStringLiteral("--"));
        QCOMPARE(w.lblCriterioGeneraleVizarDaMorte->text(),
                 QStringLiteral("Per questa tabella non è prevista la liquidazione del danno da morte."));

        // Sheets move together; the print follows the point sheet.
        w.grdTabellaDM->setCurrentIndex(1);
        // Moving one of the three sheet sets must move the other two, or euro and lire would stand
        // side by side in the same window.
        QCOMPARE(w.grdTabellaDB->currentIndex(), 1);
        QCOMPARE(w.grdDatiGenerali->currentIndex(), 1);
        w.lstTabelle->setCurrentRow(voci.indexOf(QStringLiteral("Tribunale Milano 2009")));
        w.cmdMenu[0]->click();
        QCOMPARE(g_stampa.titolo, QStringLiteral("Stampa Tribunale Milano 2009"));
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("Stampa Tribunale Milano 2009 - Valori in Lire")));
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("CRITERI DI LIQUIDAZIONE")));
        QVERIFY(g_stampa.testi.at(0).contains(QStringLiteral("€. 100,50 al giorno")));   // criteria always in euro
        QVERIFY(g_stampa.testi.at(1).contains(QStringLiteral("DANNO DA MORTE")));
        QVERIFY(g_stampa.testi.at(1).contains(QStringLiteral("Danneggiato\tImporto minimo\tImporto massimo\tAnnotazioni")));
        QVERIFY(g_stampa.testi.at(1).contains(QStringLiteral("Valori in LIRE")));
        // The point table starts on the third page, after the criteria and the death damage.
        QVERIFY(g_stampa.testi.at(2).contains(QStringLiteral("Invalidità\t1\t2")));
        // 1 point at 1 year: 1001,125 → 1001,13 euro → 100113 cents × 1936,27 = 1.938.457,99 → 1.938.458 lire.
        QVERIFY(g_stampa.testi.at(2).contains(QStringLiteral("1.938.458")));
        // Two opening pages plus at least one for each of the ten bands; the bands may take more,
        // depending on the layout.
        QVERIFY(g_stampa.pagine >= 12);
        QVERIFY(m.messaggi().isEmpty());
    }

    // At 1366 x 768 (the browser takes 90% of it) every list entry and every
    // general-data text reads whole, each measured with its control's font;
    // the wrapped texts keep the height of their lines.
    void tabelleTribunaliSenzaTestiTagliati()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi m;
        // Done before the window is created, so that the list and its details load the changed
        // row. The long method text forces wrapping, and the zero amount checks that the hospital
        // line is still written out.
        a.db().execute(QStringLiteral("UPDATE \"DettaglioTribunali\" SET \"DegenzaOspedaliera\" = 0, \"MetodoCalcoloVizarMorale\" = ? "
                                      "WHERE \"Tabella\" = 'Tribunale_Milano_2009'"),
                       QStringLiteral("Percentuale del danno biologico, da un quarto alla metà secondo la gravità delle "
                                      "lesioni e la sofferenza patita, personalizzabile nel caso concreto"));
        TabelleTribunali w;
        QVERIFY(w.Form_Load());
        // 90% of 1366 is 1229,4 and 90% of 768 is 691,2, both cut to whole pixels.
        w.resize(1229, 691);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QListWidget *l = w.lstTabelle;
        const int margineVoce = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
        for (int i = 0; i < l->count(); ++i)
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->item(i)->text()) + margineVoce <= l->viewport()->width(),
                     qPrintable(l->item(i)->text()));
        QVERIFY(!l->horizontalScrollBar()->isVisible());
        // Shows that the hospital line with the zero amount really was among the texts measured.
        // Without it the loop could pass simply because the line was never displayed.
        bool degenza = false;
        for (int i = 0; i < l->count(); ++i) {
            l->setCurrentRow(i);
            for (int foglio : {0, 1}) {
                w.grdDatiGenerali->setCurrentIndex(foglio);
                // Selecting an entry or a sheet queues layout work; widths and row heights are
                // read after it has been done.
                QCoreApplication::processEvents();
                QTableView *g = w.grdDatiGenerali->vista(foglio);
                const QFontMetrics fm = g->fontMetrics();
                const int margine = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
                for (int r = 0; r < g->model()->rowCount(); ++r)
                    for (int c = 0; c < 2; ++c) {
                        const QString t = g->model()->index(r, c).data().toString();
                        // Wrapped texts carry their line breaks inside the cell text. The width is
                        // therefore checked line by line, since the text as a whole may be wider
                        // than the column.
                        const QStringList righe = t.split(QLatin1Char('\n'));
                        for (const QString &riga : righe)
                            QVERIFY2(fm.horizontalAdvance(riga) + margine <= g->columnWidth(c),
                                     qPrintable(l->item(i)->text() + QStringLiteral(": ") + riga));
                        // A text of three lines needs a row at least three font heights tall; a
                        // row left at one line would hide the rest.
                        QVERIFY2(g->rowHeight(r) >= int(righe.size()) * fm.height(), qPrintable(t));
                        degenza = degenza || t == QStringLiteral("€. 0,00 per ogni giorno di");
                    }
                // The point table and the death-damage rows, headings included.
                verificaLeggibile(w.grdTabellaDB->vista(foglio), l->item(i)->text() + QStringLiteral(" punti"));
                verificaLeggibile(w.grdTabellaDM->vista(foglio), l->item(i)->text() + QStringLiteral(" morte"));
            }
        }
        QVERIFY(degenza);
    }

    // The lire of the general data are the stored amount itself times
    // 1936,27: 100,5050 euro a day is 194.604,82 lire, not the 194.614,50 of
    // the cent-rounded 100,51 that the point sheets use.
    void lireDeiCriteriDallImportoMemorizzato()
    {
        ArchivioVisteTabelle a;
        RisposteMessaggi m;
        // Money::fromRaw counts in ten-thousandths: 1005050 is 100,5050 euro and 25 is 0,0025
        // euro. Both have digits beyond the cent, which is where the two ways of converting
        // differ.
        a.db().execute(QStringLiteral("UPDATE \"DettaglioTribunali\" SET \"TemporaneaAssoluta\" = ?, \"InterventoChirurgico\" = ? "
                                      "WHERE \"Tabella\" = 'Tribunale_Milano_2009'"),
                       Money::fromRaw(1005050), Money::fromRaw(25));
        TabelleTribunali w;
        QVERIFY(w.Form_Load());
        for (int i = 0; i < w.lstTabelle->count(); ++i)
            if (w.lstTabelle->item(i)->text() == QStringLiteral("Tribunale Milano 2009"))
                w.lstTabelle->setCurrentRow(i);
        QCOMPARE(w.grdDatiGenerali->foglio(0)->testo(3, 1), QStringLiteral("€. 100,51 al giorno"));
        // 100,5050 × 1936,27 = 194.604,82, so 194.605. Starting from the rounded 100,51 would give
        // 194.614,50, some ten lire more.
        QCOMPARE(w.grdDatiGenerali->foglio(1)->testo(3, 1), QStringLiteral("L. 194.605 al giorno"));
        // 0,0025 euro: 4,84 lire, where the cent-rounded amount would give none.
        QCOMPARE(w.grdDatiGenerali->foglio(0)->testo(6, 1), QStringLiteral("€. 0,00 per ciascun intervento"));
        QCOMPARE(w.grdDatiGenerali->foglio(1)->testo(6, 1), QStringLiteral("L. 5 per ciascun intervento"));
    }

    // The browser's document of a court that applies Milan's table: the
    // general data in euro at their bookmarks, Milan's death rows under the
    // minimum-maximum entry, the point table in ten blocks of ten ages; the
    // national table has no death rows and no method. A court without its
    // detail row fails in the printouts' wording and leaves no document.
    void documentoProspettoTribunale()
    {
        ArchivioVisteTabelle a;
        DocumentiDiProva documenti;
        RisposteMessaggi m;
        // Lists a court whose table does not exist, for the failure case at the end. It is
        // inserted before the browser loads, so that it appears in the list.
        a.db().execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", \"Mostra\", \"Sede\") "
                                      "VALUES ('Tribunale_Zara_2020', 'Tribunale_Zara_2020', 1, 'Zara')"));
        TabelleTribunali w;
        QVERIFY(w.Form_Load());
        // Also empties the messages, because selecting a court without its table already reports
        // an error; the counts below then concern the print alone.
        const auto seleziona = [&](const QString &nome) {
            for (int i = 0; i < w.lstTabelle->count(); ++i)
                if (w.lstTabelle->item(i)->text() == nome)
                    w.lstTabelle->setCurrentRow(i);
            m.svuota();
        };
        QStringList visti;
        // The document the last print wrote.
        const auto ultimo = [&]() {
            // Takes the names written since the previous call and marks them as seen. It must be
            // called once after each print: a second call would find nothing new and pass an empty
            // name on.
            QStringList nuovi = documenti.scritti();
            for (const QString &v : visti)
                nuovi.removeAll(v);
            visti += nuovi;
            return DocumentoDocx::DaModello(nuovi.value(0));
        };
        // The lines of `attese` one after another somewhere in the document.
        const auto contiene = [](const QStringList &righe, const QStringList &attese) {
            // Compares every run of consecutive lines of the expected length. When more lines are
            // expected than the document has, the loop does not run and the answer is false.
            for (qsizetype i = 0; i + attese.size() <= righe.size(); ++i)
                if (righe.mid(i, attese.size()) == attese)
                    return true;
            return false;
        };

        seleziona(QStringLiteral("Tribunale Roma 2007 (NON ufficiale)"));
        w.StampaProspettoTribunale();
        QVERIFY2(m.messaggi().isEmpty(), qPrintable(m.ultimoTesto()));
        QCOMPARE(documenti.scritti().size(), 1);
        const DocumentoDocx d = ultimo();
        const QStringList righe = d.testoCorpo().split(QLatin1Char('\n'));
        QCOMPARE(righe.first(), QStringLiteral("Tribunale Roma 2007 (NON ufficiale)"));
        // Each table cell becomes a line of its own, so a label and its value follow each other;
        // finding them in sequence proves the value sits beside the right label.
        QVERIFY(contiene(righe, {"Tabella utilizzata:", "Tabella di prova Tribunale_Milano_2009",
                                 "Periodo di validità:", "dal 01-06-2009 al 31-05-2011",
                                 "Invalidità Temporanea Assoluta (ITA):", "€. 100,50 al giorno",
                                 "Invalidità Temporanea Parziale (ITP):", "€. 50,25 al giorno",
                                 "Degenza ospedaliera:", "€. 80,00 per ogni giorno di",
                                 "Intervento chirurgico:", "€. 1.500,00 per ciascun intervento",
                                 "Criterio di calcolo del danno morale:", "Percentuale del danno biologico"}));
        QVERIFY(contiene(righe, {"Danneggiato", "Importo minimo", "Importo massimo", "Annotazioni",
                                 "Genitore", "100.000,00", "300.000,00", "criterio Genitore",
                                 "Figlio", "100.000,00", "300.000,00", "criterio Figlio",
                                 "Coniuge", "100.000,00", "300.000,00", "criterio Coniuge"}));
        // Counts whole lines equal to the word, so labels such as the temporary-disability ones
        // are left out and one heading remains for each block of ages.
        QCOMPARE(righe.count(QStringLiteral("Invalidità")), 10);
        QVERIFY(contiene(righe, {"Invalidità", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                 "1", "1.001,13", "1.002,13", "1.003,13", "1.004,13", "1.005,13", "1.006,13", "1.007,13",
                                 "1.008,13", "1.009,13", "1.010,13"}));
        QVERIFY(contiene(righe, {"Invalidità", "91", "92", "93", "94", "95", "96", "97", "98", "99", "100"}));
        // The fixture's amounts follow 1000 × points + age + 0,125: 100 points at 91 years is
        // 100.091,125, shown as 100.091,13.
        QVERIFY(contiene(righe, {"100", "100.091,13", "100.092,13", "100.093,13", "100.094,13", "100.095,13", "100.096,13",
                                 "100.097,13", "100.098,13", "100.099,13", "100.100,13"}));
        QVERIFY(d.testoIntestazione().contains(strTitoloApplicazione()));
        QVERIFY(d.testoPiePagina().contains(QStringLiteral(" - ")));

        seleziona(QStringLiteral("T.I.N. 2002"));
        w.StampaProspettoTribunale();
        QVERIFY2(m.messaggi().isEmpty(), qPrintable(m.ultimoTesto()));
        const QStringList nazionale = ultimo().testoCorpo().split(QLatin1Char('\n'));
        QVERIFY(contiene(nazionale, {"Criterio di calcolo del danno morale:", "--"}));
        QVERIFY(!nazionale.contains(QStringLiteral("Danneggiato")));

        seleziona(QStringLiteral("Tribunale Zara 2020"));
        // Taken just before the failing print, so the comparison at the end shows that this print
        // left nothing behind, whatever the earlier ones wrote.
        const int prima = int(documenti.scritti().size());
        w.StampaProspettoTribunale();
        QCOMPARE(m.messaggi().size(), 1);
        QCOMPARE(m.messaggi().first().tipo, TipoMessaggio::Errore);
        QVERIFY2(m.ultimoTesto().startsWith(QStringLiteral("La stampa sarà annullata a causa del seguente errore:\rErrore #")),
                 qPrintable(m.ultimoTesto()));
        QCOMPARE(int(documenti.scritti().size()), prima);
    }

    // Esc closes the browser and the survival-table help, each saving its
    // placement; the micro- and macro-permanent viewers read a placement but
    // never save one.
    void posizioneAllaChiusura_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<bool>("salvata");
        QTest::newRow("TabelleTribunali, Esc") << "TabelleTribunali" << true;
        QTest::newRow("HelpTabelleSopravvivenza, Esc") << "HelpTabelleSopravvivenza" << true;
        QTest::newRow("TabMicropermanente") << "TabMicropermanente" << false;
        QTest::newRow("TabMacropermanente") << "TabMacropermanente" << false;
    }
    void posizioneAllaChiusura()
    {
        QFETCH(QString, finestra);
        QFETCH(bool, salvata);
        ArchivioVisteTabelle a;
        RisposteMessaggi m;
        // The settings last for the whole run, so a placement saved by an earlier row or test
        // would otherwise be read back here as if this window had saved it.
        EliminaPosizioniFinestre();
        // Owns the window as a plain dialog; the typed pointers in the branches serve to set the
        // key and load, and do not own anything.
        std::unique_ptr<QDialog> w;
        if (finestra == "TabelleTribunali") {
            auto *t = new TabelleTribunali;
            w.reset(t);
            QVERIFY(t->Form_Load());
        } else if (finestra == "HelpTabelleSopravvivenza") {
            w.reset(new HelpTabelleSopravvivenza);
        } else if (finestra == "TabMicropermanente") {
            auto *t = new TabMicropermanente;
            w.reset(t);
            t->strTabella = QStringLiteral("Micropermanente_L*_57/2001_(01-04-2014)");
            QVERIFY(t->Form_Load());
        } else {
            auto *t = new TabMacropermanente;
            w.reset(t);
            t->strTabella = TabellaMacroMaschi2011;
            QVERIFY(t->Form_Load());
        }
        // The name under which the placement is stored must be the one in the data row.
        QCOMPARE(NomeFinestra(w.get()), finestra);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Windows that save are closed with Esc; the permanent-damage viewers are closed directly,
        // as Esc is not relied on for viewers.
        if (salvata)
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            w->close();
        QVERIFY(!w->isVisible());
        // Works in both directions: a saved window must read back state 0, and one that does not
        // save must read back something else.
        QCOMPARE(LeggiPosizioneFinestra(w.get(), "WindowState") == 0.0f, salvata);
    }

    void tribunaleSenzaTabellaNonFermaIlProgramma()
    {
        ArchivioVisteTabelle a;
        a.db().execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", \"Mostra\", \"Sede\") "
                                      "VALUES ('Tribunale_Zara_2020', 'Tribunale_Zara_2020', 1, 'Zara')"));
        RisposteMessaggi m;
        TabelleTribunali w;
        QVERIFY(w.Form_Load());
        const int n = g_stampe;
        // The list is ordered by seat, which puts Zara in the last row.
        w.lstTabelle->setCurrentRow(w.lstTabelle->count() - 1);
        QVERIFY(!m.messaggi().isEmpty());
        // Drops what the selection reported, so that the single message expected below comes from
        // the print attempt.
        m.svuota();
        w.cmdMenu[0]->click();
        QCOMPARE(g_stampe, n);   // no preview
        QCOMPARE(m.messaggi().size(), 1);
    }

    void sceltaAnnoTabella()
    {
        ArchivioVisteTabelle a;
        // The 2011 entry applies the 2009 table and has MinMax 0 itself. The update that follows
        // sets MinMax on the 2009 entry, so "2011 media" can come only from the table in use, not
        // from the entry's own flag.
        a.db().execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", \"Mostra\", \"MinMax\", "
                                      "\"Ufficio\", \"Sede\") VALUES ('Tribunale_Milano_2011', 'Tribunale_Milano_2009', 1, 0, 'Tribunale', 'Milano')"));
        // The table in use has minimum and maximum variants: its lines show "media".
        a.db().execute(QStringLiteral("UPDATE \"ElencoTribunali\" SET \"MinMax\" = 1 WHERE \"Tribunale\" = 'Tribunale_Milano_2009'"));
        RisposteMessaggi m;
        SelezionaAnnoTabella w;
        w.strTribunale = QStringLiteral("Milano");
        w.Form_Load();
        QCOMPARE(w.Label1->text(), QStringLiteral("Per il territorio di Milano esistono le seguenti tabelle:"));
        QCOMPARE(w.modello->rowCount(), 2);
        QStringList anni{w.modello->testo(0, 1), w.modello->testo(1, 1)};
        QVERIFY(anni.contains(QStringLiteral("2011 media")));
        QCOMPARE(w.modello->testo(0, 2), QStringLiteral("01-06-2009"));
        // Confirming without a selected row must give the message and leave bRisposta false, so a
        // caller does not take it for a choice.
        w.cmdMenu[0]->click();
        QCOMPARE(m.ultimoTesto(), QStringLiteral("E' necessario selezionare una tabella"));
        QVERIFY(!w.bRisposta);
        // The row is found by its text, so the test does not depend on the order of the two years.
        w.grdTabelle->selectRow(static_cast<int>(anni.indexOf(QStringLiteral("2011 media"))));
        w.cmdMenu[0]->click();
        // The result is the key of the table in use and not the name of the chosen entry: picking
        // 2011 returns the 2009 table, with DB_ in front.
        QCOMPARE(w.strTabellaSelezionata, QStringLiteral("DB_Tribunale_Milano_2009"));
    }

    void chiaveMicroDallaDidascalia()
    {
        ArchivioVisteTabelle a;
        QCOMPARE(ChiaveMicropermanente(0, QStringLiteral("Decorrenza 01-04-2014")),
                 QStringLiteral("Micropermanente_L*_57/2001_(01-04-2014)"));
        // The table starting on 04-04-2001 has no date in its key, while later ones such as
        // 01-04-2014 carry theirs in brackets; adding the date here would name a different key.
        QCOMPARE(ChiaveMicropermanente(0, QStringLiteral("Decorrenza 04-04-2001")), QStringLiteral("Micropermanente_L*_57/2001"));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestVisteTabelle)
#include "tst_vistetabelle.moc"
