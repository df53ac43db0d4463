// The court table applied in the real calculation window, on a copy of the
// shipped archive with a fixture court: point value, split, range, daily
// values and captions; every table of the shipped list; the 9-point rule; the
// table refused on Law 57/2001, which leaves none; the question on user
// values; the death tab by the court's method; the type-ahead and the
// table's document.
#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"
#include "calc/Aestimatio.h"
#include "calc/LookupTabellePunti.h"
#include "platform/Database.h"
#include "rates/TassiIndici.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/TribunaliDiProva.h"
#include "tables/ImportaTabellaTribunale.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/Segnalazioni.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

// Opens the calculation window on case 7/2024. The shared case record is reset first, so nothing
// typed by an earlier test is carried over, and the type and death flag are set before Form_Load
// runs. The window comes back unshown: tests that do not call show() must check isHidden, as
// isVisible would be false for every control.
std::unique_ptr<CalcoloVizar> apri(int tipo = 0, bool morte = false)
{
    AzzeraDatiPratica();
    PraticaCorrente().strNumeroPratica = QStringLiteral("7");
    PraticaCorrente().strAnnoPratica = QStringLiteral("2024");
    PraticaCorrente().bVizarDaMorte = morte;
    auto w = std::make_unique<CalcoloVizar>();
    w->intTipoPratica = tipo;
    w->bVizarDaMorte = morte;
    w->Form_Load();
    return w;
}

// Picks a table by its displayed name, as a user would. A combo box signals a change only when the
// index differs, so a test that wants the current table applied again sets the index to -1 first.
// A failed QVERIFY2 leaves this helper alone, and the calling test goes on.
void scegli(CalcoloVizar &w, const QString &tabella)
{
    const int i = CercaInElenco(w.cboTabella, tabella, true);
    QVERIFY2(i >= 0, qPrintable(tabella));
    w.cboTabella->setCurrentIndex(i);
}

// Tells a reported failure from an ordinary notice: failures name the routine as "in
// Lesvara.<class>.<routine>". Tests can thus accept a table's own notices and still reject errors.
bool errori(const RisposteMessaggi &r)
{
    for (const auto &m : r.messaggi())
        if (m.testo.contains(QStringLiteral("in Lesvara.")))
            return true;
    return false;
}

// Joins the recorded texts, mainly for failure output. Compared with one whole text, as in
// tabellaDellaPraticaMancante, it also proves that exactly one message was shown.
QString elenco(const RisposteMessaggi &r)
{
    QStringList t;
    for (const auto &m : r.messaggi())
        t << m.testo;
    return t.join(QStringLiteral(" | "));
}

} // namespace

// Each test gets a new archive with the fixture court added, opens the window through apri or the
// new-case helpers, types the case and chooses a table with scegli. The choice runs the window's
// table routine, and the test then reads fields, captions and the messages caught by
// RisposteMessaggi. That recorder is created before the window, so messages raised while loading
// are caught too. Tests needing other table data change the archive before the table is chosen.
class TestApplicazioneTabella : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so that init can build a new archive for each test, and one test's SQL
    // changes never reach the next.
    std::unique_ptr<ArchivioCalcolo> m_archivio;

private slots:
    void init()
    {
        // A fixed today keeps revaluation and validity periods the same whenever the tests run.
        // Tests on later tables move it forward before they open the window.
        ImpostaDataOggi(QDate(2024, 2, 1));
        Funzioni().strSimboloEuro = QStringLiteral("€");
        CollegamentiCalcolo() = {};
        // Point values looked up in the previous test's archive must not answer for the new one,
        // so they are invalidated before it is opened and again after it is closed.
        InvalidaTabellePunti();
        m_archivio = std::make_unique<ArchivioCalcolo>();
        AggiungiTribunaleProva2021(m_archivio->db());
    }
    void cleanup()
    {
        m_archivio.reset();
        InvalidaTabellePunti();
        ImpostaDataOggi(QDate());
        // Needed even after a failed test: documentoDellaTabella installs a function that refers
        // to a local list, gone once the test returns.
        ImpostaApriUrl({});
    }

    // 7,5 points at 34 years (column 35), share 75.
    void puntoESuddivisione()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2021"));
        w->txtEtà->setText(QStringLiteral("34"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("25"));
        w->txtPuntiInvalidità->setText(QStringLiteral("7,5"));
        scegli(*w, strTribunaleProva2021);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(elenco(risposte)));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtValorePuntoE(0)")), Money::fromInteger(1510));
        // The amount at 7,5 points is 10.700,00, and 10.700 / 7,5 gives 1.426,67 a point. With 25
        // of fault on the injured person, 75% of 10.700,00 is the 8.025,00 below.
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtValorePuntoInterpolato(0)")).formatItalian(2), QStringLiteral("1.426,67"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("8.025,00"));
        // Index 1 holds the same amount in lire, shown without decimals.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(1)")), EuroInLire(Money::fromInteger(8025)).formatItalian(0));
        QVERIFY(w->bTabellaBis);
        QVERIFY(!w->txtIPVizar[0]->isHidden());
        // The two parts add up to the reduced amount: 6.420,00 is 80% of 8.025,00 and 1.605,00 the
        // other 20%.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPVizar(0)")), QStringLiteral("6.420,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPSofferenza(0)")), QStringLiteral("1.605,00"));
        // The range runs 10% either side of the mean value: 1.426,67 less 10% is 1.284,00, plus
        // 10% is 1.569,33.
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblMinMax(1)")), QStringLiteral("€. 1.284,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblMinMax(4)")), QStringLiteral("€. 1.569,33"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblMinMax(7)")), QStringLiteral("€. 1.426,67"));
        QVERIFY(!w->lblMinMax[7]->isHidden());
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtCoefficienteRiduzione")), QStringLiteral("0,945"));
        // Daily values and the table's texts.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtValoreGiornalieroITA(0)")), QStringLiteral("100,00"));
        // The caption says "medio" here because this table gives a daily minimum and maximum,
        // 90,00 and 110,00. Tables with a single daily value get the shorter caption checked in
        // ogniTabellaDistribuita.
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblDBio(4)")), QStringLiteral("Valore medio giornaliero (da tabella)"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblDBio(27)")), QStringLiteral("Min 90,00 - Max 110,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblDBio(30)")),
                 QStringLiteral("Eventuale \"aumento personalizzato\" fino ad un massimo del 50,00%"));
        QVERIFY(!w->lblDBio[30]->isHidden());
        QCOMPARE(w->lblDanneggiato[8]->text(), QStringLiteral("Si applica la tabella di prova 2021"));
        // The accident of 15-06-2021 falls after the table's start on 01-01-2021, so the summary
        // keeps amounts at the table's date apart from those revalued to the accident.
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(1)")), QStringLiteral("alla data della tabella (01-01-2021)"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(27)")), QStringLiteral("alla data della tabella (01-01-2021)"));
        QVERIFY(TestoCampo(*w, QStringLiteral("lblRiep(9)")).startsWith(QStringLiteral("Importi rivalutati alla data del sinistro (15-06-2021) ")));
        QCOMPARE(w->strTabellaPrecedente, strTribunaleProva2021);
        QVERIFY(w->txtPuntiInvalidità->isEnabled());

        // The user's point value of 1.500,00 in force.
        w->txtMod_ValorePuntoInterpolato[0]->setText(QStringLiteral("1.500,00"));
        QCOMPARE(w->arrOrigineValore[0], QStringLiteral("U"));
        // 7,5 points at 1.500,00 make 11.250,00, and 75% of that is 8.437,50. The split drops to
        // zero because it belongs to the table's value, not to one typed by the user.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("8.437,50"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPVizar(0)")), QStringLiteral("0,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPSofferenza(0)")), QStringLiteral("0,00"));
        QVERIFY(w->imgFreccia[0]->isHidden() && !w->imgFreccia[1]->isHidden() && !w->imgAnnulla[1]->isHidden());
        // Its undo returns to the table's value.
        w->imgAnnulla_Click(1);
        // "U" marks a value typed by the user, "C" one taken from the table. The undo must put
        // back the mark, the amount and the arrows together, or the next table chosen would ask
        // about a value no longer in force.
        QCOMPARE(w->arrOrigineValore[0], QStringLiteral("C"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("8.025,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtMod_ValorePuntoInterpolato(0)")), QStringLiteral("0,00"));
        QVERIFY(!w->imgFreccia[0]->isHidden() && w->imgFreccia[1]->isHidden() && w->imgAnnulla[1]->isHidden());
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(elenco(risposte)));
    }

    void puntiEstremi()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->txtEtà->setText(QStringLiteral("34"));
        scegli(*w, strTribunaleProva2021);
        w->txtPuntiInvalidità->setText(QStringLiteral("0,5"));
        // Below one point there is no lower row to interpolate from, so half a point is worth half
        // the one-point amount: 1.035 / 2 = 517,50. No fault is entered here, so the share is
        // whole.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), TestoImporto(Money::fromDouble(1035.0 / 2)));
        w->txtPuntiInvalidità->setText(QStringLiteral("0"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("0,00"));
        // With zero points there is no value per point, so the range caption goes too, and none of
        // this counts as an error.
        QVERIFY(w->lblMinMax[1]->isHidden());
        QVERIFY(risposte.messaggi().isEmpty());
        // 100,5 points: the missing row 101 is reported, the window goes on.
        w->txtPuntiInvalidità->setText(QStringLiteral("100,5"));
        QVERIFY(errori(risposte));
        // A fraction needs the row above it as well: 100,5 lies between rows 100 and 101. The
        // first message has to name both the row and the handler it failed in.
        QVERIFY2(risposte.messaggi().first().testo.contains(QStringLiteral("riga 101")), qPrintable(elenco(risposte)));
        QVERIFY(risposte.messaggi().first().testo.contains(QStringLiteral("in Lesvara.CalcoloVizar.txtPuntiInvalidità_Change at line 4")));
    }

    // A failing step names the court-table routine and its line, and the
    // routine goes on with the next step.
    void passoFallitoRiferito()
    {
        RisposteMessaggi risposte;
        // Only the table of minimums is dropped, so a single step fails. The missing table must go
        // before the choice is made, since that is when it is read.
        m_archivio->db().execute(QStringLiteral("DROP TABLE \"DB_Tribunale_Prova_2021_min\""));
        auto w = apri();
        w->txtEtà->setText(QStringLiteral("34"));
        w->txtPuntiInvalidità->setText(QStringLiteral("7,5"));
        scegli(*w, strTribunaleProva2021);
        QCOMPARE(risposte.messaggi().size(), 1);
        // The routine's name and the number after it are part of the text compared, so renumbering
        // the routine's steps changes what this test expects.
        QVERIFY2(risposte.messaggi().first().testo.contains(QStringLiteral("in Lesvara.CalcoloVizar.doTabellaTribunaliClick at line 2060")),
                 qPrintable(elenco(risposte)));
        // Steps other than the failed one still give their values: the full 10.700,00, no fault
        // being entered, and the daily value of 100,00.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("10.700,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtValoreGiornalieroITA(0)")), QStringLiteral("100,00"));
    }

    // A table whose detail row is missing: each failing step is reported, the
    // table's texts stay empty (never "#ERR#"), the window goes on.
    void senzaRigaDiDettaglio()
    {
        RisposteMessaggi risposte;
        // The court stays in the list because its ElencoTribunali row is kept; only the detail row
        // with its texts and daily values is gone.
        m_archivio->db().execute(QStringLiteral("DELETE FROM DettaglioTribunali WHERE Tabella = 'Tribunale_Prova_2021'"));
        auto w = apri();
        w->txtEtà->setText(QStringLiteral("34"));
        w->txtPuntiInvalidità->setText(QStringLiteral("7,5"));
        scegli(*w, strTribunaleProva2021);
        QVERIFY(errori(risposte));
        // Each message has to concern the missing detail row. An error on any other table would
        // mean that the failure had spread to steps that do not need the row.
        for (const auto &m : risposte.messaggi())
            QVERIFY2(m.testo.contains(QStringLiteral("DettaglioTribunali")), qPrintable(m.testo));
        QCOMPARE(w->lblDanneggiato[8]->text(), QString());
        QVERIFY(w->lblDanneggiato[8]->isHidden());
        QCOMPARE(w->txtMetodoCalcoloVizarMorale->toPlainText(), QString());
        // The permanent damage is still priced, since its amounts come from the points grid and
        // not from the detail row. The table also counts as applied, so a later refusal can return
        // to it.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("10.700,00"));
        QCOMPARE(w->strTabellaPrecedente, strTribunaleProva2021);
    }

    // Every table of the shipped list, in the shown window, with an accident
    // inside its validity: values and captions without an error.
    void ogniTabellaDistribuita()
    {
        // Today after the last table's start, so that every table date has
        // its correction coefficient.
        ImpostaDataOggi(QDate(2026, 12, 1));
        // The limit date moves together with today, so that dates up to December 2026 are
        // accepted.
        ImpostaDataLimite(QDate(2026, 12, 1));
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtPuntiInvalidità->setText(QStringLiteral("5"));
        const int n = w->cboTabella->count();
        // Guards against a shortened list, on which the loop would pass after checking too little.
        QVERIFY(n >= 17);
        for (int i = 0; i < n; ++i) {
            const QString nome = w->cboTabella->itemText(i);
            if (nome == strTribunaleProva2021)
                continue;
            // The start date is read from the archive, so a table added to the list is covered
            // without touching this test.
            const auto decorrenza = DecorrenzaTabella(m_archivio->db(), nome);
            QVERIFY2(decorrenza.ok(), qPrintable(nome));
            // Thirty days after the start falls inside the period: a table from 01-04-2025 is
            // tried on 01-05-2025. The cap keeps a very recent table from getting an accident in
            // the future.
            const QDate sinistro = std::min(decorrenza->addDays(30), DataOggi());
            // The table is deselected before the date changes, or the new date would be checked
            // against the period of the previous table. Messages from this preparation are then
            // emptied, so that only the choice itself is judged.
            w->cboTabella->setCurrentIndex(-1);
            w->txtDataSinistro->ImpostaTesto(TestoDaData(sinistro));
            risposte.svuota();
            w->cboTabella->setCurrentIndex(i);
            QVERIFY2(!errori(risposte), qPrintable(nome + QStringLiteral(": ") + elenco(risposte)));
            QCOMPARE(w->strTabellaPrecedente, nome);
            QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(1)")),
                     QStringLiteral("alla data della tabella (") + TestoDaData(*decorrenza) + QLatin1Char(')'));
            // These tables are chosen without an error but price nothing. The notice is checked as
            // the last message because another may come before it, as notaMacropermanente shows.
            if (nome.contains(QStringLiteral("Test non ufficiale"))) {
                // The provisional tables hold no values: said once, nothing priced.
                QCOMPARE(risposte.messaggi().last().testo,
                         QStringLiteral("La tabella \"%1\" non contiene alcun valore: gli importi del danno permanente "
                                        "non possono essere calcolati").arg(nome));
                QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("0,00"));
                continue;
            }
            QVERIFY2(ImportoCampo(*w, QStringLiteral("txtValorePuntoInterpolato(0)")) > Money(), qPrintable(nome));
            QVERIFY2(ImportoCampo(*w, QStringLiteral("txtIP(0)")) > Money(), qPrintable(nome));
            QVERIFY2(ImportoCampo(*w, QStringLiteral("txtValorePuntoE(0)")) > Money(), qPrintable(nome));
            // A daily value is demanded of the micro-permanent tables alone; for the others only
            // the permanent damage must be priced.
            if (nome.startsWith(QStringLiteral("Micropermanente")))
                QVERIFY2(ImportoCampo(*w, QStringLiteral("txtValoreGiornalieroITA(0)")) > Money(), qPrintable(nome));
            QCOMPARE(TestoCampo(*w, QStringLiteral("lblDBio(4)")), QStringLiteral("Valore giornaliero (da tabella)"));
            if (nome.startsWith(QStringLiteral("Micropermanente")))
                QVERIFY(!w->lblDanneggiato[8]->text().isEmpty());
        }
    }

    // The notice that a table is not in force is shown for the provisional 2011 tables, and
    // not for the national table of D.P.R. 12/2025, which is.
    void notaMacropermanente()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        QString provvisoria;
        // Stops at the first match. The provisional table is looked up by the parts of its name,
        // so its exact title and position in the list do not matter.
        for (int i = 0; i < w->cboTabella->count() && provvisoria.isEmpty(); ++i)
            if (w->cboTabella->itemText(i).startsWith(QStringLiteral("MACROpermanente"))
                && w->cboTabella->itemText(i).contains(QStringLiteral("Test non ufficiale")))
                provvisoria = w->cboTabella->itemText(i);
        QVERIFY(!provvisoria.isEmpty());
        scegli(*w, provvisoria);
        // Checked before first() is read, which on an empty list would stop the whole program.
        QVERIFY(!risposte.messaggi().isEmpty());
        QCOMPARE(risposte.messaggi().first().testo,
                 QStringLiteral("Tabella Unica Nazionale approvata dal Consiglio dei\rMinistri il 3 agosto 2011, ma non ancora "
                                "in vigore.\rI valori del punto base sono aggiornati con il\rD.M. 17-06-2011.\rUtilizzabile solo "
                                "per eventuali tests di comparazione"));
        // The table is applied all the same.
        QCOMPARE(w->strTabellaPrecedente, provvisoria);

        // Without this the provisional notice shown above would still be recorded and would fail
        // the check on the 2025 table.
        risposte.svuota();
        scegli(*w, QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"));
        for (const MessaggioRegistrato &m : risposte.messaggi())
            QVERIFY2(!m.testo.contains(QStringLiteral("non ancora in vigore")), qPrintable(m.testo));
        // Compared with the box itself rather than with a name: the box still shows the table, so
        // the choice was neither refused nor put back.
        QCOMPARE(w->strTabellaPrecedente, w->cboTabella->currentText());
    }

    // A table without values says so once while it is in use: not again at
    // each key typed in the points; chosen anew, once more.
    void tabellaSenzaValoriUnaVolta()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        // The points are typed with real key presses here, so the window has to be shown and
        // active.
        QVERIFY(MostraAttiva(w.get()));
        w->txtEtà->setText(QStringLiteral("40"));
        const QString nazionale = QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)");
        const QString vuota = QStringLiteral("MACROpermanente Femmine 2011 - Test non ufficiale");
        scegli(*w, nazionale);
        Digita(w->txtPuntiInvalidità, QStringLiteral("25"));
        // Counts how often the notice was given, whatever else was said meanwhile. The recorder is
        // never emptied in this test, so the count runs on from 0 to 1 and then to 2.
        auto dette = [&risposte] {
            int n = 0;
            for (const auto &m : risposte.messaggi())
                n += m.testo.contains(QStringLiteral("non contiene alcun valore")) ? 1 : 0;
            return n;
        };
        QCOMPARE(dette(), 0);
        scegli(*w, vuota);
        QCOMPARE(dette(), 1);
        // Typing "30" changes the field key by key, and each change prices the case again. The
        // count staying at 1 shows that the notice is tied to the choice of the table and not to
        // the pricing.
        Digita(w->txtPuntiInvalidità, QStringLiteral("30"));
        QCOMPARE(w->txtPuntiInvalidità->text(), QStringLiteral("30"));
        QCOMPARE(dette(), 1);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("0,00"));
        // Going through a table with values ends the first use of the empty one, so returning to
        // it speaks again.
        scegli(*w, nazionale);
        scegli(*w, vuota);
        QCOMPARE(dette(), 2);
        QVERIFY2(!errori(risposte), qPrintable(elenco(risposte)));
        // The flag stands for unsaved changes, as RegistraPratica clears it. It is lowered by hand
        // so that the window closes on a case with nothing left to save.
        w->bPraticaModificata = false;
    }

    // The two rows differ in where the window goes after the refusal: back to the table in use, or
    // to no table at all.
    void novePuntiMicropermanente_data()
    {
        QTest::addColumn<bool>("conPrecedente");
        QTest::newRow("torna alla tabella precedente") << true;
        QTest::newRow("nessuna tabella precedente") << false;
    }
    void novePuntiMicropermanente()
    {
        QFETCH(bool, conPrecedente);
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtPuntiInvalidità->setText(QStringLiteral("12"));
        // Nothing may count as the previous table yet, or the second row would have something to
        // return to.
        QVERIFY(w->strTabellaPrecedente.isEmpty());
        if (conPrecedente)
            scegli(*w, strTribunaleProva2021);
        risposte.svuota();
        scegli(*w, QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"));
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("La tabella della micropermanente può essere utilizzata\r"
                                                         "solo con punti di invalidità inferiori o uguali a 9"));
        // Going back leaves the 12 points in place, 12 being over the limit of 9 only for the
        // refused table. With no table to return to, the index is -1 and the points are locked, as
        // they are whenever no table is chosen.
        QCOMPARE(w->cboTabella->currentIndex(), conPrecedente ? CercaInElenco(w->cboTabella, strTribunaleProva2021, true) : -1);
        QCOMPARE(w->strTabellaPrecedente, conPrecedente ? strTribunaleProva2021 : QString());
        QCOMPARE(w->txtPuntiInvalidità->text(), QStringLiteral("12"));
        QCOMPARE(w->txtPuntiInvalidità->isEnabled(), conPrecedente);
    }

    // With an accident after the law, the micro-permanent table refuses 12
    // points: the points are cleared and no table stays chosen.
    void legge57Bloccante()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        // This date makes the difference from novePuntiMicropermanente, where no accident is
        // entered, the notice is milder and the 12 points stay.
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-06-2025"));
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtPuntiInvalidità->setText(QStringLiteral("12"));
        scegli(*w, QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"));
        QVERIFY(risposte.ultimoTesto().startsWith(QStringLiteral("ERRORE!\rLa tabella delle micropermanenti")));
        QCOMPARE(w->txtPuntiInvalidità->text(), QString());
        // With no table left the points field is locked as well, and no previous table is
        // remembered that a later refusal could bring back.
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QVERIFY(!w->txtPuntiInvalidità->isEnabled());
        QVERIFY(w->strTabellaPrecedente.isEmpty());
    }

    // A death case: a table applied, then the micro-permanent table refused
    // on 12 points. The award of the table left goes with it, and its
    // categories; the user's own award stays, priced.
    void legge57InCasoDiMorte_data()
    {
        QTest::addColumn<QString>("importoUtente");   // empty: none
        QTest::newRow("importo della tabella") << QString();
        QTest::newRow("importo dell'utente") << QStringLiteral("150.000,00");
    }
    // The case starts with a table that prices the death award and ends with none, so whatever
    // came from the table must go while whatever the user typed must stay.
    void legge57InCasoDiMorte()
    {
        QFETCH(QString, importoUtente);
        RisposteMessaggi risposte;
        Database &db = m_archivio->db();
        db.execute(QStringLiteral("UPDATE ElencoTribunali SET TipoVizarDaMorte = 'minmax', CriterioVizarDaMorte = 'Criterio di prova' "
                                  "WHERE Tribunale = 'Tribunale_Prova_2021'"));
        // The amounts are stored in ten-thousandths: 100000000 is 10.000,00 and 300000000 is
        // 30.000,00. Their mean is the 20.000,00 checked once the table is chosen.
        db.execute(QStringLiteral("INSERT INTO VizarMoraleDaMorte (Tabella, Superstite, Ordine, ImportoMinimo, ImportoMassimo, "
                                  "ImportoUnico) VALUES ('Tribunale_Prova_2021', 'Coniuge', 1, 100000000, 300000000, 0)"));
        auto w = apri(1, true);
        w->show();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-06-2025"));
        w->txtEtà->setText(QStringLiteral("40"));
        scegli(*w, strTribunaleProva2021);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtImportoMedio(0)")), QStringLiteral("20.000,00"));
        // Typed after the table is chosen, because applying a table drops the user's award, as
        // criterioMorte shows.
        if (!importoUtente.isEmpty())
            w->txtMod_ImportoUtente[0]->setText(importoUtente);
        // The points come last for the same purpose: the court table takes 12, and only the next
        // choice refuses them.
        w->txtPuntiInvalidità->setText(QStringLiteral("12"));
        risposte.svuota();
        scegli(*w, QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"));
        QVERIFY2(risposte.ultimoTesto().startsWith(QStringLiteral("ERRORE!\rLa tabella delle micropermanenti")), qPrintable(elenco(risposte)));
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QCOMPARE(w->cboCategoriaDanneggiati->count(), 0);
        QVERIFY(w->txtCriterioMorte[0]->isHidden());
        // These must be empty rather than "0,00", since without a table there is no range to show.
        for (const char *campo : {"txtImportoMinimo(0)", "txtImportoMedio(0)", "txtImportoMassimo(0)", "txtRiepilogoMorte(2)"})
            QVERIFY2(TestoCampo(*w, QString::fromLatin1(campo)).isEmpty(), campo);
        // The award, the total and the summary have to agree: 150.000,00 in all three when the
        // user typed it, 0,00 in all three when it came from the table.
        const QString premio = importoUtente.isEmpty() ? QStringLiteral("0,00") : importoUtente;
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtMod_ImportoUtente(0)")), premio);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtTotaleConclusivo(0)")), premio);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtRiepilogoMorte(0)")), premio);
        QVERIFY2(!errori(risposte), qPrintable(elenco(risposte)));
        w->bPraticaModificata = false;
    }

    // An accident outside the period of a table set by law is warned of, the
    // national table of 2025 as the micro-permanent ones, both when the table
    // is chosen after the date and when the date is typed after the table;
    // a court table is taken silently.
    void tabelleDiLeggeFuoriPeriodo_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("sinistro");
        QTest::addColumn<QString>("periodo");   // empty: no warning
        const QString nazionale = QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)");
        // The start day itself is inside the period: 04-03-2025 is warned of and 05-03-2025 is
        // not. A table with no end reads "ad oggi", while one that has been replaced gives its
        // last day.
        QTest::newRow("nazionale, sinistro del 2024") << nazionale << "10-06-2024" << "dal 05-03-2025 ad oggi";
        QTest::newRow("nazionale, il giorno prima") << nazionale << "04-03-2025" << "dal 05-03-2025 ad oggi";
        QTest::newRow("nazionale, il primo giorno") << nazionale << "05-03-2025" << "";
        QTest::newRow("nazionale, sinistro del 2025") << nazionale << "10-06-2025" << "";
        QTest::newRow("micropermanente, un giorno prima")
            << QStringLiteral("Micropermanente L. 57/2001 (01-04-2023)") << "31-03-2023" << "dal 01-04-2023 al 31-03-2024";
        // One day before the fixture court's start on 01-01-2021. Court tables are not bound to a
        // period by law, so no warning is expected.
        QTest::newRow("tribunale, un giorno prima") << strTribunaleProva2021 << "31-12-2020" << "";
    }
    void tabelleDiLeggeFuoriPeriodo()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, sinistro);
        QFETCH(QString, periodo);
        // Later than every accident in the rows, and set before the window opens. With the usual
        // February 2024 the 2025 accidents would lie in the future.
        ImpostaDataOggi(QDate(2025, 12, 1));
        // Either no text or exactly one. Since whole lists are compared, a warning given twice
        // fails as surely as one left out.
        const QStringList attesi = periodo.isEmpty() ? QStringList()
                                                     : QStringList{QStringLiteral("La data del sinistro non è compresa nel\r"
                                                                                  "periodo di validità della tabella selezionata\r(")
                                                                   + periodo + QLatin1Char(')')};
        // The warnings of the period alone: the case's own texts aside.
        auto verifica = [&attesi](CalcoloVizar &w, const RisposteMessaggi &r) {
            QStringList avvisi;
            for (const auto &m : r.messaggi())
                if (m.testo.contains(QStringLiteral("periodo di validità")))
                    avvisi << m.testo;
            QCOMPARE(avvisi, attesi);
            QVERIFY2(!errori(r), qPrintable(elenco(r)));
            w.bPraticaModificata = false;
        };
        {
            // The date comes first here, so the choice of the table has to raise the warning.
            RisposteMessaggi risposte;
            auto w = ApriNuovaPraticaConDate(sinistro, QStringLiteral("01-12-2025"));
            scegli(*w, tabella);
            verifica(*w, risposte);
        }
        {
            // Here the table comes first. The typed date is checked when the field is left, hence
            // the Tab key and the events processed before reading the messages.
            RisposteMessaggi risposte;
            auto w = ApriNuovaPratica();
            scegli(*w, tabella);
            DigitaData(w->txtDataSinistro, sinistro);
            QTest::keyClick(w->txtDataSinistro, Qt::Key_Tab);
            QCoreApplication::processEvents();
            // A date refused or cleared by the field would also leave no warning, and the rows
            // expecting silence would pass for the wrong reason.
            QCOMPARE(w->txtDataSinistro->Testo(), sinistro);
            verifica(*w, risposte);
        }
    }

    // A saved case whose court table this archive lacks (a copy restored on
    // another computer) or does not offer: each opening names the table, a
    // save that chose no other keeps its name, Calcola refuses naming it and
    // prices nothing; another table chosen is the one then saved.
    void tabellaDellaPraticaMancante_data()
    {
        QTest::addColumn<bool>("nascosta");
        QTest::newRow("assente dall'archivio") << false;
        QTest::newRow("non selezionabile") << true;
    }
    void tabellaDellaPraticaMancante()
    {
        QFETCH(bool, nascosta);
        Database &db = m_archivio->db();
        RisposteMessaggi risposte;
        {
            // The case is saved while the table is still available, and the window is closed by
            // the end of the block, so the later openings read it back from the archive.
            auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
            Digita(w->txtEtà, QStringLiteral("35"));
            scegli(*w, strTribunaleProva2021);
            Digita(w->txtPuntiInvalidità, QStringLiteral("7"));
            w->RegistraPratica();
            QVERIFY2(!w->bPraticaModificata, qPrintable(elenco(risposte)));
        }
        // The archive keeps the name with underscores, while the list and the messages show it
        // with spaces.
        const QString chiave = QStringLiteral("Tribunale_Prova_2021");
        // Two ways to lose the table: its row stays but is not offered for choice, or the row is
        // gone. The messages differ only in how they say so.
        if (nascosta)
            db.execute(QStringLiteral("UPDATE \"ElencoTribunali\" SET \"Mostra\" = 0 WHERE \"Tribunale\" = ?1"), chiave);
        else
            db.execute(QStringLiteral("DELETE FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?1"), chiave);
        // Reads the saved case straight from the archive, past the window. One case is stored in
        // this test, so the first row is the right one; an empty string means that there was none.
        auto registrata = [&db] {
            Statement st = db.prepare(QStringLiteral("SELECT \"TabellaDaUtilizzare\", \"GiorniITA\" FROM \"Pratiche\""));
            return st.step() ? st.text(0) + QLatin1Char('|') + st.value(1).toString() : QString();
        };
        const QString tabella = QStringLiteral("la tabella \"Tribunale Prova 2021\", che ")
                                + (nascosta ? QStringLiteral("nell'archivio non è tra le tabelle selezionabili")
                                            : QStringLiteral("non è presente nell'archivio"));
        const QString avviso = QStringLiteral("La pratica utilizza ") + tabella
                               + QStringLiteral(".\r\rFinché la tabella non viene importata (menu \"Tabelle\", \"Importa "
                                                "tabella da file di testo...\") o non se ne sceglie un'altra nella casella "
                                                "\"Tabella da utilizzare\", la pratica non viene calcolata. Registrando la "
                                                "pratica senza scegliere un'altra tabella, il nome della tabella resta nella "
                                                "pratica.");
        const QString rifiuto = QStringLiteral("Il calcolo non è stato eseguito: la pratica utilizza ") + tabella
                                + QStringLiteral(".\rImportare la tabella (menu \"Tabelle\", \"Importa tabella da file di "
                                                 "testo...\") e riaprire la pratica, oppure scegliere un'altra tabella nella "
                                                 "casella \"Tabella da utilizzare\".");
        // Two rounds, with different days each time. The changed days prove that the save really
        // wrote the case, and the second opening proves that the table's name outlived the first
        // save.
        for (const QString giorni : {QStringLiteral("12"), QStringLiteral("15")}) {
            risposte.svuota();
            auto w = RiapriPratica();
            QVERIFY(w->bAperta);
            // Comparing the joined text makes this the only message of the opening, so no error
            // from the missing table may come with it.
            QCOMPARE(elenco(risposte), avviso);
            QCOMPARE(w->cboTabella->currentIndex(), -1);
            Digita(w->txtGiorniITA, giorni);
            QTest::mouseClick(w->cmdPulsante_Nuovo[1], Qt::LeftButton);
            QVERIFY(!w->bPraticaModificata);
            // The box is empty at this point, yet the name must not be saved as empty: the save
            // keeps the one the case already had.
            QCOMPARE(registrata(), chiave + QLatin1Char('|') + giorni);
            risposte.svuota();
            // Opening this page starts the calculation, which is refused; the focus then goes to
            // the box where another table can be chosen.
            MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
            QCoreApplication::processEvents();
            QCOMPARE(elenco(risposte), rifiuto);
            QCOMPARE(QApplication::focusWidget(), w->cboTabella);
            // Every amount has to be blank, so that a refused calculation is not mistaken for one
            // that came to zero.
            for (QLineEdit *e : std::as_const(w->txtImportoE))
                QVERIFY2(e->text().isEmpty(), qPrintable(e->text()));
            w->bPraticaModificata = false;
        }
        risposte.svuota();
        auto w = RiapriPratica();
        scegli(*w, QStringLiteral("Micropermanente L. 57/2001 (01-04-2023)"));
        QTest::mouseClick(w->cmdPulsante_Nuovo[1], Qt::LeftButton);
        // The key is the displayed name with spaces turned into underscores and the dot into an
        // asterisk. The 15 days are those saved in the second round.
        QCOMPARE(registrata(), QStringLiteral("Micropermanente_L*_57/2001_(01-04-2023)|15"));
        risposte.svuota();
        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        QCoreApplication::processEvents();
        QVERIFY2(!elenco(risposte).contains(QStringLiteral("Tribunale Prova 2021")), qPrintable(elenco(risposte)));
        // With a table of the archive chosen the case is calculated again, so the refusal does not
        // stick to the case.
        QVERIFY(!w->txtImportoE[6]->text().isEmpty());
        w->bPraticaModificata = false;
    }

    // The boundary is the table's own date. An accident on 01-01-2021 leaves no time to revalue
    // over, so the options are off; one day later they are on.
    void opzioniRivalutazione_data()
    {
        QTest::addColumn<QString>("sinistro");
        QTest::addColumn<bool>("abilitate");
        QTest::newRow("il giorno della tabella") << "01-01-2021" << false;
        QTest::newRow("un giorno dopo") << "02-01-2021" << true;
    }
    void opzioniRivalutazione()
    {
        QFETCH(QString, sinistro);
        QFETCH(bool, abilitate);
        RisposteMessaggi risposte;
        auto w = apri();
        w->chkNonCalcolareAestimatio->setChecked(true);
        w->txtDataSinistro->ImpostaTesto(sinistro);
        scegli(*w, strTribunaleProva2021);
        // Both pairs are checked, whether to revalue and by which index, since the second has no
        // meaning without the first.
        for (QRadioButton *o : {w->optApplicaRivalutazione[0], w->optApplicaRivalutazione[1], w->optIndiceISTAT[0],
                                w->optIndiceISTAT[1]})
            QCOMPARE(o->isEnabled(), abilitate);
        // Deselecting the table frees the options again, also in the row where they were off, and
        // locks the points.
        w->cboTabella->setCurrentIndex(-1);
        QVERIFY(w->optIndiceISTAT[1]->isEnabled() && !w->txtPuntiInvalidità->isEnabled());
    }

    // The number is the position of the button pressed. Esc has to count like the second button,
    // so that the user's values survive only an explicit confirmation.
    void domandaValoriUtente_data()
    {
        QTest::addColumn<int>("risposta");   // -1: Esc
        QTest::addColumn<QString>("origine");
        QTest::newRow("conferma") << 0 << "U";
        QTest::newRow("valori tabellari") << 1 << "C";
        QTest::newRow("Esc") << -1 << "C";
    }
    void domandaValoriUtente()
    {
        QFETCH(int, risposta);
        QFETCH(QString, origine);
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtPuntiInvalidità->setText(QStringLiteral("5"));
        scegli(*w, strTribunaleProva2021);
        w->txtMod_ValorePuntoInterpolato[0]->setText(QStringLiteral("1.500,00"));
        w->txtMod_ValoreGiornalieroITA[0]->setText(QStringLiteral("80,00"));
        // Days are needed for the daily value to show in an amount: with zero days both answers
        // would give the same total.
        w->txtGiorniITA->setText(QStringLiteral("10"));
        QCOMPARE(w->arrOrigineValore[0], QStringLiteral("U"));
        risposte.svuota();
        // For -1 no answer is queued, which stands for closing the question with Esc.
        if (risposta >= 0)
            risposte.accoda(risposta);
        scegli(*w, QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"));
        // Two values are in force, the point and the daily one, but a single question covers both.
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().pulsanti,
                 QStringList({QStringLiteral("Conferma i valori personalizzati"), QStringLiteral("Utilizza i valori tabellari")}));
        QVERIFY(risposte.messaggi().first().testo.startsWith(
            QStringLiteral("L'utente ha immesso dei valori personalizzati che modificano i valori automatici")));
        QCOMPARE(w->arrOrigineValore[0], origine);
        QCOMPARE(w->arrOrigineValore[1], origine);
        const Money ip = ImportoCampo(*w, QStringLiteral("txtIP(0)"));
        if (origine == QLatin1String("U")) {
            // The typed values outlast the change of table: 5 points at 1.500,00 make 7.500,00,
            // and 10 days at 80,00 make 800,00.
            QCOMPARE(ip, Money::fromInteger(7500));
            QCOMPARE(ImportoCampo(*w, QStringLiteral("txtITA(0)")), Money::fromInteger(800));
        } else {
            QCOMPARE(TestoCampo(*w, QStringLiteral("txtMod_ValorePuntoInterpolato(0)")), QStringLiteral("0,00"));
            // The companion field in lire is reset too, without decimals like the other lire
            // amounts.
            QCOMPARE(TestoCampo(*w, QStringLiteral("txtMod_ValorePuntoInterpolato(1)")), QStringLiteral("0"));
            // Compared with the field on screen instead of a fixed number, so an updated daily
            // value in the shipped table does not break the test.
            QCOMPARE(ImportoCampo(*w, QStringLiteral("txtITA(0)")), ImportoCampo(*w, QStringLiteral("txtValoreGiornalieroITA(0)")) * 10);
            QVERIFY(w->imgAnnulla[1]->isHidden() && w->imgAnnulla[3]->isHidden());
        }
        // A table applied with no user value in force asks nothing.
        risposte.svuota();
        // Skipped for the confirmed values, which are still in force and would bring the question
        // up again.
        if (origine == QLatin1String("C")) {
            scegli(*w, strTribunaleProva2021);
            QVERIFY(risposte.messaggi().isEmpty());
        }
    }

    // Each method shows its own set of frames. The last row writes the method in capitals: the
    // match is case-sensitive, so "MINMAX" is not taken as "minmax" and falls back to the frames
    // of "fisso".
    void criterioMorte_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QList<int>>("frame");
        QTest::addColumn<bool>("conElenco");
        QTest::newRow("minmax") << "minmax" << QList<int>{0, 1, 2} << true;
        QTest::newRow("fisso") << "fisso" << QList<int>{0, 1, 3} << true;
        QTest::newRow("abcd") << "abcd" << QList<int>{1, 4, 5, 6, 7} << false;
        QTest::newRow("punti") << "punti" << QList<int>{8, 9, 10} << false;
        QTest::newRow("altro") << "MINMAX" << QList<int>{0, 1, 3} << true;
    }
    void criterioMorte()
    {
        QFETCH(QString, metodo);
        QFETCH(QList<int>, frame);
        QFETCH(bool, conElenco);
        RisposteMessaggi risposte;
        Database &db = m_archivio->db();
        db.execute(QStringLiteral("UPDATE ElencoTribunali SET TipoVizarDaMorte = ?, CriterioVizarDaMorte = 'Criterio di prova' "
                                  "WHERE Tribunale = 'Tribunale_Prova_2021'"),
                   metodo);
        int ordine = 0;
        // The order goes up by one for each relative, Coniuge 1 and Figlio 2, and decides their
        // places in the box.
        for (const char *s : {"Coniuge", "Figlio"})
            db.execute(QStringLiteral("INSERT INTO VizarMoraleDaMorte (Tabella, Superstite, Ordine, ImportoMinimo, ImportoMassimo, "
                                      "ImportoUnico) VALUES ('Tribunale_Prova_2021', ?, ?, 100000000, 300000000, 0)"),
                       QString::fromLatin1(s), ++ordine);
        auto w = apri(1, true);
        // Typed before any table is chosen, so that the check at the end can show the choice
        // dropping it.
        w->txtMod_ImportoUtente[0]->setText(QStringLiteral("150.000,00"));
        scegli(*w, strTribunaleProva2021);
        QVERIFY2(!errori(risposte), qPrintable(elenco(risposte)));
        // Checked in both directions, so a frame left over from another method fails as much as a
        // missing one.
        for (int i = 0; i < 11; ++i)
            QVERIFY2(w->frmMorte[i]->isHidden() == !frame.contains(i), qPrintable(QString::number(i)));
        QCOMPARE(w->cboCategoriaDanneggiati->isHidden(), !conElenco);
        // The box is filled even for the methods that hide it: two relatives from the archive,
        // then the entry for writing the relationship freely.
        QCOMPARE(w->cboCategoriaDanneggiati->count(), 3);
        QCOMPARE(w->cboCategoriaDanneggiati->itemText(0), QStringLiteral("Coniuge"));
        QCOMPARE(w->cboCategoriaDanneggiati->itemText(2),
                 QStringLiteral("<Scrivere qui sotto (a parole libere) il rapporto di parentela con il defunto>"));
        QCOMPARE(w->cboCategoriaDanneggiati->currentIndex(), 0);
        QCOMPARE(w->txtCriterioMorte[0]->toPlainText(), QStringLiteral("CRITERIO GENERALE DANNO DA MORTE - Criterio di prova"));
        QVERIFY(!w->txtCriterioMorte[0]->isHidden());
        // The user's own award is dropped with every table.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtMod_ImportoUtente(0)")), QStringLiteral("0,00"));
        QCOMPARE(w->arrOrigineValore[4], QStringLiteral("C"));
    }

    void listeMorteAPunti()
    {
        RisposteMessaggi risposte;
        TribunaleDiProva roma;
        // The lists of this method depend on the table: the Rome 2007 one fills them, while the
        // fixture court leaves them empty. It is added before the window opens, so that it is in
        // the list.
        roma.chiave = QStringLiteral("Tribunale_Roma_2007_(ufficiale)");
        roma.strTipoMorte = QStringLiteral("punti");
        AggiungiTribunale(m_archivio->db(), roma);
        auto w = apri(1, true);
        // Left over from before the choice; it must be cleared, because these points would not
        // match any item of the new lists.
        w->txtVizarMorte_a_punti[0]->setText(QStringLiteral("3"));
        scegli(*w, QStringLiteral("Tribunale Roma 2007 (ufficiale)"));
        QVERIFY2(!errori(risposte), qPrintable(elenco(risposte)));
        QCOMPARE(w->cboVizarMorte_a_punti[0]->count(), 9);
        QCOMPARE(w->cboVizarMorte_a_punti[0]->itemText(0), QStringLiteral("Perdita del figlio"));
        // Each item carries its points as data, so picking the loss of a child stands for 200
        // points.
        QCOMPARE(w->cboVizarMorte_a_punti[0]->itemData(0).toInt(), 200);
        QCOMPARE(w->cboVizarMorte_a_punti[2]->itemData(4).toInt(), 5);
        QCOMPARE(w->cboVizarMorte_a_punti[4]->count(), 2);
        // The lists are filled with nothing selected, or points would be counted that the user
        // never chose.
        for (QComboBox *c : std::as_const(w->cboVizarMorte_a_punti))
            QCOMPARE(c->currentIndex(), -1);
        QCOMPARE(w->txtVizarMorte_a_punti[0]->text(), QString());
        // Another table empties the lists.
        scegli(*w, strTribunaleProva2021);
        QCOMPARE(w->cboVizarMorte_a_punti[0]->count(), 0);
    }

    void inizialeDellElenco()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        // Key presses need an active window and the focus on the box.
        QApplication::setActiveWindow(w.get());
        w->cboTabella->setFocus();
        // The letter is matched with the court's name, not with the start of the entry: P finds
        // "Tribunale Prova 2021".
        QTest::keyClick(w->cboTabella, Qt::Key_P);
        QCOMPARE(w->cboTabella->currentText(), strTribunaleProva2021);
        w->cboTabella->setCurrentIndex(-1);
        // M selects nothing although entries beginning with "Micropermanente" are in the list.
        // Starting from -1 shows that the key itself made no choice.
        QTest::keyClick(w->cboTabella, Qt::Key_M);
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QTest::keyClick(w->cboTabella, Qt::Key_P, Qt::ShiftModifier);
        QCOMPARE(w->cboTabella->currentText(), strTribunaleProva2021);
    }

    void immagineDeiCriteri()
    {
        RisposteMessaggi risposte;
        // The flag is set before the window opens, while the picture is still missing, so the
        // first choice goes through the failing load.
        m_archivio->db().execute(QStringLiteral("UPDATE ElencoTribunali SET CriteriPerFasce = 1 WHERE Tribunale = 'Tribunale_Prova_2021'"));
        Funzioni().strPercorsoCriteriPerFasce = m_archivio->cartella() + QStringLiteral("/Criteri_per_fasce");
        auto w = apri();
        QVERIFY(w->cmdCriteri->isHidden());
        // A missing picture is reported and the routine goes on.
        scegli(*w, strTribunaleProva2021);
        QVERIFY(!w->cmdCriteri->isHidden());
        // One message alone: the button is shown all the same and the rest of the table is applied
        // without errors.
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().contains(QStringLiteral("Tribunale_Prova_2021.jpg")), qPrintable(elenco(risposte)));
        QVERIFY(risposte.ultimoTesto().contains(QStringLiteral("doTabellaTribunaliClick at line 5340")));
        // Pictures are kept in a folder named after the table's year and bear the table's key,
        // with underscores.
        const QString cartella = Funzioni().strPercorsoCriteriPerFasce + QStringLiteral("/2021");
        QVERIFY(QDir().mkpath(cartella));
        QImage immagine(8, 6, QImage::Format_RGB32);
        immagine.fill(Qt::darkGreen);
        QVERIFY(immagine.save(cartella + QStringLiteral("/Tribunale_Prova_2021.jpg")));
        // Choosing the table again without this would change nothing, and the picture just saved
        // would not be loaded.
        w->cboTabella->setCurrentIndex(-1);
        risposte.svuota();
        scegli(*w, strTribunaleProva2021);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(elenco(risposte)));
        // The unusual size of 8 by 6 identifies the picture as the one saved above.
        QCOMPARE(w->Picture3->pixmap().size(), QSize(8, 6));
        // A table without criteria hides the button and leaves the picture.
        scegli(*w, QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"));
        QVERIFY(w->cmdCriteri->isHidden());
        // Only the button decides whether the picture can be reached, so the old one may stay
        // loaded behind it.
        QCOMPARE(w->Picture3->pixmap().size(), QSize(8, 6));
    }

    void documentoDellaTabella()
    {
        RisposteMessaggi risposte;
        m_archivio->db().execute(QStringLiteral("UPDATE ElencoTribunali SET DocumentazioneTabelle = 1 WHERE Tribunale = 'Tribunale_Prova_2021'"));
        Funzioni().strPercorsoDocumentazioneTabelle = m_archivio->cartella() + QStringLiteral("/Documentazione_tabelle");
        QList<QUrl> aperti;
        // Records the address instead of starting a viewer, and answers true as a successful
        // opening would.
        ImpostaApriUrl([&aperti](const QUrl &u) { aperti << u; return true; });
        auto w = apri();
        QVERIFY(w->lblVediPDF->isHidden());
        scegli(*w, strTribunaleProva2021);
        QVERIFY(!w->lblVediPDF->isHidden());
        // A missing document is reported.
        w->lblVediPDF_Click();
        // A missing file is reported without calling the opener at all.
        QVERIFY(aperti.isEmpty());
        QVERIFY2(risposte.ultimoTesto().contains(QStringLiteral("Tribunale_Prova_2021.pdf")), qPrintable(elenco(risposte)));
        const QString cartella = Funzioni().strPercorsoDocumentazioneTabelle + QStringLiteral("/2021");
        QVERIFY(QDir().mkpath(cartella));
        // An empty file is enough, since the window passes its path on and does not read it.
        QFile f(cartella + QStringLiteral("/Tribunale_Prova_2021.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        w->lblVediPDF_Click();
        QCOMPARE(aperti.size(), 1);
        // The absolute path is compared, because the opener receives an address that cannot depend
        // on the current folder.
        QCOMPARE(aperti.first().toLocalFile(), QFileInfo(f).absoluteFilePath());
    }

    // A court table imported with every amount of its grid at the largest
    // the import takes (the window's own bound for an amount): 2 points
    // priced on it, with the largest personalisation, and the case
    // calculated, give every figure, with no overflow.
    void grigliaAlMassimo()
    {
        const QString massimo = QStringLiteral("99.999.999.999");
        // The head of the import file, one name and value for each line. The optional values are
        // left empty on purpose, so the import has to accept them.
        QStringList righe{QStringLiteral("Tribunale=Tribunale_Limite_2021"), QStringLiteral("Tabella utilizzata=Tribunale_Limite_2021"),
                          QStringLiteral("DataDecorrenza=01-01-2021"), QStringLiteral("DataDecorrenzaFine="),
                          QStringLiteral("TemporaneaAssoluta=100"), QStringLiteral("TemporaneaParziale=100"),
                          QStringLiteral("DegenzaOspedaliera=80"), QStringLiteral("InterventoChirurgico=1000"),
                          QStringLiteral("MetodoCalcoloVizarMorale="), QStringLiteral("TestoTabellaUtilizzata="),
                          QStringLiteral("TemporaneaAssolutaMin="), QStringLiteral("TemporaneaAssolutaMax=")};
        // Each row holds the points followed by 101 amounts, one for each age from 0 to 100, as
        // age 34 is column 35. Every cell is the maximum, so the age entered does not matter.
        for (int punti = 1; punti <= 9; ++punti)
            righe << QString::number(punti) + QString(QStringLiteral(";") + massimo).repeated(101);
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("limite.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        f.close();
        // The function given answers yes to whatever the import asks, so it runs through without a
        // window.
        const auto esito = ImportaTabellaTribunale(m_archivio->db(), file, [](const QString &) { return true; });
        QVERIFY2(esito.stato == EsitoImportazione::Stato::Importata, qPrintable(esito.messaggio));
        // The import has changed the tables behind any lookup already made, so those have to be
        // read again.
        InvalidaTabellePunti();

        RisposteMessaggi risposte;
        auto w = apri();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2021"));
        w->txtEtà->setText(QStringLiteral("34"));
        w->txtPuntiInvalidità->setText(QStringLiteral("2"));
        scegli(*w, QStringLiteral("Tribunale Limite 2021"));
        // The increase is entered after the table, so it multiplies an amount already at the
        // limit.
        w->txtAumentoDiminuzione->setText(QStringLiteral("99"));
        QVERIFY2(!errori(risposte) && !elenco(risposte).contains(QStringLiteral("Overflow")), qPrintable(elenco(risposte)));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), massimo + QStringLiteral(",00"));
        // At 1936,27 lire for a euro this is about 193,6 million million, far larger than the euro
        // figure beside it.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(1)")), EuroInLire(Money::fromInteger(99'999'999'999)).formatItalian(0));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtValorePuntoInterpolato(0)")), QStringLiteral("49.999.999.999,50"));
        // The bound applies to the amounts imported or typed, not to the results: the increase has
        // to go past it and not be cut down to it.
        QVERIFY(ImportoCampo(*w, QStringLiteral("txtIPModificata(0)")) > Money::fromInteger(99'999'999'999));

        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        // Runs the calculation itself, where the enlarged amount is also revalued and given
        // interest.
        QTest::mouseClick(w->cmdPulsante[9], Qt::LeftButton);
        QVERIFY2(!errori(risposte) && !elenco(risposte).contains(QStringLiteral("Overflow")), qPrintable(elenco(risposte)));
        // The total must be above the bound as well. An amount that overflowed would come out
        // smaller or negative, or leave the field blank.
        QVERIFY(ValoreCurrency(w->txtImportoE[6]->text()) > Money::fromInteger(99'999'999'999));
    }
};

QTEST_MAIN(TestApplicazioneTabella)
#include "tst_applicazionetabella.moc"
