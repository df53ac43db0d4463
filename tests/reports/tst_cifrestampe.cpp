// One case typed into the real calculation window as a user types it, on a
// copy of the shipped archive, followed into every report the window makes:
// the synthetic and analytic previews (their display lists), the two reports
// as Word-format documents, the explanatory text and the movement detail.
// The expense category is chosen in the grid's own drop-down; every figure
// that stands in more than one place is the same figure, in euro and in
// lire, and a printed total is the sum of its printed lines.

#include "calc/CalcoloVizar.h"
#include "calc/DettaglioMovimenti.h"
#include "calc/LookupTabellePunti.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "db/Archivio.h"
#include "platform/DocumentoDocx.h"
#include "platform/Impaginatore.h"
#include "reports/CreaStampaAnalitica.h"
#include "reports/ProspettoSintetico.h"
#include "reports/StampaAnaliticaVizarBiologico.h"
#include "reports/StampaAnaliticaWord.h"
#include "reports/StampaDispositivo.h"
#include "reports/StampaSinteticaWord.h"
#include "reports/TestoMotivazione.h"
#include "support/DocumentiDiProva.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/ValoriDiProva.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/GrigliaMovimenti.h"
#include "ui/Word.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

void eventi()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void digita(QLineEdit *campo, const QString &testo)
{
    Digita(campo, testo);
    QTest::keyClick(campo, Qt::Key_Tab);
    eventi();
}

void digitaData(CampoData *campo, const QString &data)
{
    DigitaData(campo, data);
    QTest::keyClick(campo, Qt::Key_Tab);
    eventi();
}

// What the window hands to each report, and the reports made from it.
struct Stampe
{
    QList<RigaLetta> sintetica, analitica;
    QStringList documentoSintetico, documentoAnalitico;
    QStringList testo;
    QString causaleDettaglio;   // the movement detail's description of the expense
    QString periodoPrimaPagina;              // the detail's first period
    QString euroDettaglio, lireDettaglio;    // the expense's own amount in the detail
    // Every page of the movement detail: the euro and lire of rows 1-15
    // (empty for a row without amounts).
    QList<std::array<QString, 16>> euroPagine, lirePagine;
    QString saldoDettaglio;
    TestiDispositivo dispositivo;
};

// An injury case of the art. 139 table whose items carry fourth decimals:
// age 30, 4 points, 13 days at 100 % and 31 at 50 %, fault 15 %, the moral
// damage at 1/4, one other damage.
// A new case of 10-06-2021 liquidated on 15-01-2024, age 30, the art. 139 table.
std::unique_ptr<CalcoloVizar> casoMicropermanente()
{
    auto w = ApriNuovaPratica();
    digitaData(w->txtDataSinistro, QStringLiteral("10-06-2021"));
    digitaData(w->txtDataLiquidazione, QStringLiteral("15-01-2024"));
    digita(w->txtEtà, QStringLiteral("30"));
    w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2021)"), false));
    eventi();
    return w;
}

std::unique_ptr<CalcoloVizar> casoConDecimali()
{
    auto w = casoMicropermanente();
    digita(w->txtConcorsoDanneggiato, QStringLiteral("15"));
    digita(w->txtPuntiInvalidità, QStringLiteral("4"));
    digita(w->txtGiorniITA, QStringLiteral("13"));
    digita(w->txtGiorniITP[0], QStringLiteral("31"));
    digita(w->txtPercentualeITP[0], QStringLiteral("50"));
    MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
    w->optApplicaVizarMorale[0]->click();
    eventi();
    MostraPagina(*w, QStringLiteral("Altri danni"));
    digita(w->txtAltriDanniDescrizione[0], QStringLiteral("Danno estetico"));
    digita(w->txtAltriDanniImportoE[0], QStringLiteral("333,33"));
    return w;
}

// The expense row typed from its date on; Tab from the amount opens the
// category list, where the category is clicked.
void spesaConCategoria(CalcoloVizar &w, const QString &categoria, const QString &importo = QStringLiteral("1.200,00"))
{
    GrigliaMovimenti *g = w.grdDanniMateriali;
    MostraPagina(w, QStringLiteral("Danni materiali"));
    ScriviRiga(g, 1, {QStringLiteral("03-07-2021"), QString(), importo});
    eventi();
    QCOMPARE(g->ColonnaAttiva(), 4);
    auto *elenco = qobject_cast<QComboBox *>(EditorAperto(g));
    QVERIFY(elenco);
    QTRY_VERIFY(elenco->view()->isVisible());
    QCOMPARE(elenco->count(), 4);
    const int voce = elenco->findText(categoria);
    QVERIFY2(voce >= 0, qPrintable(QStringLiteral("nell'elenco: ") + QString::number(elenco->count()) + QStringLiteral(" voci")));
    QAbstractItemView *vista = elenco->view();
    const QRect riga = vista->visualRect(vista->model()->index(voce, 0));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, riga.center());
    eventi();
    QTRY_VERIFY(!vista->isVisible());
    QTest::keyClick(EditorAperto(g) ? EditorAperto(g) : g, Qt::Key_Tab);
    eventi();
    ScriviCella(g, 1, 5, QStringLiteral("Visita"));
    eventi();
    QCOMPARE(g->item(0, 3)->text(), categoria);
}

// An option clicked on its round mark, at the start of its row.
void clic(QRadioButton *opzione)
{
    QTest::mouseClick(opzione, Qt::LeftButton, {}, QPoint(8, opzione->height() / 2));
    QVERIFY(opzione->isChecked());
}

// Every report of the case, each command pressed as the user presses it.
Stampe stampe(CalcoloVizar &w)
{
    Stampe s;
    CollegamentiCalcoloVizar &c = CollegamentiCalcolo();
    ValoriCalcoloVizar valori;
    ElencoMovimenti movimenti;
    c.stampaSinteticaModelloInterno = [&](const ValoriCalcoloVizar &v) { valori = v; };
    c.sceltaSezioniAnalitica = [](const ValoriCalcoloVizar &, QString &sezioni) { sezioni = QStringLiteral("11111111111"); };
    c.stampaAnaliticaModelloInterno = [&](const ValoriCalcoloVizar &v, const ElencoMovimenti &m) {
        valori = v;
        movimenti = m;
    };
    c.stampaSinteticaWord = [&](const ValoriCalcoloVizar &v) {
        WordNuovoDocumento(PercorsoModello(QString(), QStringLiteral("Pratica.dot")));
        CompilaProspettoSinteticoWord(v, ContestoDiProva());
        s.documentoSintetico = objWord->documento->testoCorpo().split(QLatin1Char('\n'));
    };
    c.stampaAnaliticaWord = [&](const ValoriCalcoloVizar &v, const ElencoMovimenti &m) {
        WordNuovoDocumento(PercorsoModello(QString(), QStringLiteral("Stampa analitica.dot")));
        CompilaStampaAnaliticaWord(v, m, ContestoDiProva());
        s.documentoAnalitico = objWord->documento->testoCorpo().split(QLatin1Char('\n'));
    };
    c.creaTestoMotivazione = [&](const ValoriCalcoloVizar &v, const ElencoMovimenti &) {
        const auto fonti = FontiTestoArchivio(dbArchivio());
        s.testo = CreaTestoMotivazioneLesioni(v, ContestoDiProva(), *fonti).strTesto.split(QStringLiteral("\r\n"));
        return QString();
    };

    MostraPagina(w, QStringLiteral("Stampe"));
    eventi();
    clic(w.optStampe[1]);
    QTest::mouseClick(w.cmdPulsante[15], Qt::LeftButton);
    Impaginatore sintetica;
    CreaProspettoSintetico(sintetica, valori, ContestoDiProva());
    s.sintetica = RigheTabelle(sintetica);
    QTest::mouseClick(w.cmdPulsante[16], Qt::LeftButton);
    Impaginatore analitica;
    CreaStampaAnalitica(analitica, DatiStampaAnaliticaCorrenti(valori, movimenti));
    s.analitica = RigheTabelle(analitica);
    clic(w.optStampe[0]);
    QTest::mouseClick(w.cmdPulsante[15], Qt::LeftButton);
    QTest::mouseClick(w.cmdPulsante[16], Qt::LeftButton);
    QTest::mouseClick(w.cmdPulsante[4], Qt::LeftButton);

    // The movement detail, paged to the expense.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<DettaglioMovimenti *>(QApplication::activeModalWidget());
        if (!d)
            return;
        s.periodoPrimaPagina = d->lblRiga[0]->text();
        for (int k = 1; k <= d->NumeroPagine(); ++k) {
            std::array<QString, 16> euro, lire;
            for (int i = 1; i <= 15; ++i)
                if (d->txtEuro[std::size_t(i)]) {
                    euro[std::size_t(i)] = d->txtEuro[std::size_t(i)]->text();
                    lire[std::size_t(i)] = d->txtLire[std::size_t(i)]->text();
                }
            s.euroPagine << euro;
            s.lirePagine << lire;
            if (d->lblRiga[11]->text().contains(QStringLiteral("Visita"))) {
                s.causaleDettaglio = d->lblRiga[11]->text();
                s.euroDettaglio = d->txtEuro[10]->text();
                s.lireDettaglio = d->txtLire[10]->text();
            }
            QTest::mouseClick(d->cmdMenu[2], Qt::LeftButton);
        }
        s.saldoDettaglio = d->lblRiepilogo[2]->text();
        QTest::mouseClick(d->cmdMenu[4], Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdPulsante[10], Qt::LeftButton);
    s.dispositivo = PuntiDispositivo(valori);
    c = {};
    return s;
}

// Calcola pressed on its page, then every report; no message on the way.
Stampe calcolaEStampa(CalcoloVizar &w, const RisposteMessaggi &risposte)
{
    MostraPagina(w, QStringLiteral("Rivalutazione ed Interessi"));
    eventi();
    QTest::mouseClick(w.cmdPulsante[9], Qt::LeftButton);
    eventi();
    [&] { QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto())); }();
    return stampe(w);
}

// The cells of the rows that start with the text (the last one when there are several).
QStringList celle(const QList<RigaLetta> &righe, const QString &inizio, bool ultima = false)
{
    QStringList trovata;
    for (const RigaLetta &r : righe)
        if (r.testo().startsWith(inizio)) {
            trovata.clear();
            for (const CellaLetta &c : r.celle)
                trovata << c.testo;
            if (!ultima)
                break;
        }
    return trovata;
}

// The line after the one that reads the text (a Word cell's content follows its label).
QString dopo(const QStringList &righe, const QString &etichetta, int passi = 1, bool ultima = false)
{
    QString trovata;
    for (int i = 0; i + passi < righe.size(); ++i)
        if (righe[i].trimmed() == etichetta) {
            trovata = righe[i + passi].trimmed();
            if (!ultima)
                break;
        }
    return trovata;
}

// A row of a Word table, its cells split at the tabs.
QStringList rigaDocumento(const QStringList &righe, const QString &inizio)
{
    for (const QString &r : righe)
        if (r.startsWith(inizio))
            return r.split(QLatin1Char('\t'));
    return {};
}

Money euro(const QString &testo)
{
    QString t = testo;
    t.remove(QStringLiteral("€.")).remove(QStringLiteral("€")).remove(QStringLiteral("L."));
    if (t.trimmed().startsWith(QLatin1String("L ")))
        t = t.trimmed().mid(2);
    return ValoreCurrency(t.trimmed());
}

// The lire of a euro figure as it is shown, to the cent.
QString lireDi(const QString &euroMostrato)
{
    return EuroInLire(euro(euroMostrato)).formatItalian(0);
}

} // namespace

class TestCifreStampe : public QObject
{
    Q_OBJECT

private slots:
    void init() { InvalidaTabellePunti(); }
    void cleanup() { InvalidaTabellePunti(); }

    // Three medical bills are filed as medical expenses only when the list
    // offers the category: picked in the drop-down, it is printed in every
    // report and summed under its own letter.
    void categoriaSceltaDallElenco()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        DocumentiDiProva documenti;
        auto w = casoConDecimali();
        spesaConCategoria(*w, QStringLiteral("Spese mediche"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtDMSpeseMediche(0)")), Money::fromInteger(1200));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtDMDanniACose(0)")), Money());
        const Stampe s = stampe(*w);

        QCOMPARE(celle(s.sintetica, QStringLiteral("D1) ")), (QStringList{"D1) Danni a cose", "€. 0,00"}));
        QCOMPARE(celle(s.sintetica, QStringLiteral("D2) ")), (QStringList{"D2) Spese mediche", "€. 1.200,00"}));
        QCOMPARE(celle(s.analitica, QStringLiteral("Spese mediche|")), (QStringList{"Spese mediche", "€. 1.200,00", "L. 2.323.524", ""}));
        QCOMPARE(celle(s.analitica, QStringLiteral("1.200,00|03-07-2021|")).value(2), QStringLiteral("Spese mediche"));
        QVERIFY(s.testo.contains(QStringLiteral("1.200,00\t03-07-2021\tSpese mediche\tVisita")));
        QCOMPARE(celle(s.analitica, QStringLiteral("Causale movimento: Spese mediche")).value(0),
                 QStringLiteral("Causale movimento: Spese mediche: Visita"));
        QCOMPARE(s.causaleDettaglio, QStringLiteral("Causale movimento: Spese mediche: Visita"));
        QCOMPARE(rigaDocumento(s.documentoSintetico, QStringLiteral("D2) ")), (QStringList{"D2) Spese mediche", "€.", "1.200,00"}));
        QVERIFY(s.documentoAnalitico.contains(QStringLiteral("Causale movimento: Spese mediche: Visita")));
        w->bPraticaModificata = false;
        w->close();
    }

    // The same figure wherever it stands: the summary's totals and their
    // lire, row A of the result panel and the capital of the ledger, the
    // total due in the panel, the reports, the documents and the last
    // movement. The items of this case carry fourth decimals whose sum
    // rounds otherwise than the sum of the amounts shown.
    void unaCifraOvunque()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        DocumentiDiProva documenti;
        auto w = casoConDecimali();
        spesaConCategoria(*w, QStringLiteral("Spese mediche"));
        if (QTest::currentTestFailed())
            return;
        const Stampe s = calcolaEStampa(*w, risposte);
        if (QTest::currentTestFailed())
            return;

        // The summary: each total is the sum of its lines as shown, its lire
        // the conversion of the euro total as shown.
        const QStringList voci = {"txtRiepilogoDBPerm(0)", "txtRiepilogoDBTemp(0)", "txtRiepilogoDM(0)",
                                  "txtRIepilogoDP(0)", "txtRiepilogoAltriDanni(0)", "txtRiepilogoDMat(0)"};
        const QStringList vociAestimatio = {"txtDevalutazioneFineTemporanea(0)", "txtDevalutazioneDataSinistroE(0)",
                                            "txtDevalutazioneDataSinistroE(1)", "txtDevalutazioneDataSinistroE(2)",
                                            "txtDevalutazioneDataSinistroE(3)", "txtRiepilogoDMat2(0)"};
        Money base, baseEsatta, aestimatio, aestimatioEsatta;
        for (const QString &v : voci) {
            base += euro(TestoCampo(*w, v));
            baseEsatta += ImportoCampo(*w, v);
        }
        for (const QString &v : vociAestimatio) {
            aestimatio += euro(TestoCampo(*w, v));
            aestimatioEsatta += ImportoCampo(*w, v);
        }
        // The case shows what it is meant to: the four-decimal sums are not
        // whole cents and convert to other lire, and the exact aestimatio sum
        // rounds otherwise than its lines add.
        QVERIFY(EuroInLire(baseEsatta) != EuroInLire(base));
        QVERIFY(aestimatioEsatta.roundedHalfAwayFromZero(2) != aestimatio);
        // Each item's lire are its euro figure as shown, converted; the other
        // damages (also as taken at the accident date) keep the lire of their
        // own page, where either currency is typed and the share is taken of
        // each.
        for (const QString &v : voci + vociAestimatio) {
            if (v == QLatin1String("txtRiepilogoAltriDanni(0)") || v == QLatin1String("txtDevalutazioneDataSinistroE(3)"))
                continue;
            QString gemello = v;
            gemello.replace(QStringLiteral("(0)"), QStringLiteral("(1)"));
            if (v.startsWith(QStringLiteral("txtDevalutazioneDataSinistroE")))
                gemello = QString(v).replace(QStringLiteral("SinistroE"), QStringLiteral("SinistroL"));
            QVERIFY2(TestoCampo(*w, gemello) == lireDi(TestoCampo(*w, v)),
                     qPrintable(v + QStringLiteral(" ") + TestoCampo(*w, v) + QStringLiteral(": L ") + TestoCampo(*w, gemello)));
        }
        const QString baseE = TestoCampo(*w, QStringLiteral("txtTotaleLiquidazioneDanni(0)"));
        const QString baseL = TestoCampo(*w, QStringLiteral("txtTotaleLiquidazioneDanni(1)"));
        QCOMPARE(baseE, QStringLiteral("€ ") + base.formatItalian(2));
        QCOMPARE(baseL, QStringLiteral("L ") + lireDi(baseE));
        const QString A = w->txtImportoE[0]->text();
        const QString lireA = w->txtImporto[0]->text();
        QCOMPARE(A, aestimatio.formatItalian(2));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtTotaleLiquidazioneAestimatio(0)")), A);
        QCOMPARE(lireA, lireDi(A));

        // Row A is the ledger's capital: without advances the split of the
        // total due starts with it, and the last movement holds it.
        QVERIFY2(w->lblRivalutazione[10]->text().startsWith(QStringLiteral("Capitale = ") + A + QStringLiteral(" --")),
                 qPrintable(w->lblRivalutazione[10]->text() + QStringLiteral(" / A ") + A));
        QCOMPARE(celle(s.analitica, QStringLiteral("di cui: Capitale residuo|"), true).mid(1, 2), (QStringList{A, lireA}));
        QCOMPARE(dopo(s.documentoAnalitico, QStringLiteral("di cui: Capitale residuo"), 1, true), A);
        QCOMPARE(dopo(s.documentoAnalitico, QStringLiteral("di cui: Capitale residuo"), 2, true), lireA);

        // The totals of the summary in the analytic report and its document.
        QCOMPARE(celle(s.analitica, QStringLiteral("TOTALE LIQUIDAZIONE DANNI|")),
                 (QStringList{"TOTALE LIQUIDAZIONE DANNI", "€. " + base.formatItalian(2), "L. " + lireDi(baseE),
                              "€. " + A, "L. " + lireA}));
        QCOMPARE(celle(s.analitica, QStringLiteral("A) Danno liquidato")).mid(1), (QStringList{"€. " + A, "L. " + lireA}));

        // Interest, revaluation and their sum: the lire of each euro figure
        // as shown, the lire the movement detail gives the same figure.
        for (int i : {1, 2, 3, 4})
            QCOMPARE(w->txtImporto[i]->text(), lireDi(w->txtImportoE[i]->text()));

        // The total due.
        const QString totale = w->txtImportoE[6]->text();
        const QString lireTotale = w->txtImporto[6]->text();
        QCOMPARE(lireTotale, lireDi(totale));
        QCOMPARE(celle(s.sintetica, QStringLiteral("Totale dovuto|")), (QStringList{"Totale dovuto", "€. " + totale}));
        QCOMPARE(celle(s.analitica, QStringLiteral("Importo totale (A + B - C)")).mid(1), (QStringList{"€. " + totale, "L. " + lireTotale}));
        QCOMPARE(celle(s.analitica, QStringLiteral("Residuo complessivo|"), true).mid(3), (QStringList{totale, lireTotale}));
        QCOMPARE(rigaDocumento(s.documentoSintetico, QStringLiteral("Totale dovuto")), (QStringList{"Totale dovuto", "€.", totale}));
        QCOMPARE(dopo(s.documentoAnalitico, QStringLiteral("Residuo complessivo"), 4, true), lireTotale);
        QCOMPARE(dopo(s.documentoAnalitico, QStringLiteral("Residuo complessivo"), 3, true), totale);

        // A total the report forms is the sum of the lines it prints.
        const QStringList sub1 = celle(s.sintetica, QStringLiteral("Sub totale A1) rivalutato"));
        const QStringList sub2 = celle(s.sintetica, QStringLiteral("Sub totale A2)-A6)"));
        const QStringList totaleAlleDate = celle(s.sintetica, QStringLiteral("Totale A rivalutato alle date indicate"));
        QCOMPARE(euro(totaleAlleDate.value(1)), euro(sub1.value(1)) + euro(sub2.value(1)));
        w->bPraticaModificata = false;
        w->close();
    }

    // Cases whose interest and revaluation round apart from their sum and
    // whose movements carry fractions: every total printed, in the window,
    // the movement detail and every report, is the sum of the lines it adds
    // as they are printed, each lire figure its euro as shown, and every
    // report carries the window's figures.
    void ogniTotaleLaSommaDelleSueRighe_data()
    {
        QTest::addColumn<QString>("liquidazione");
        QTest::addColumn<QString>("spesa");
        // B1 496,75 + B2 1.003,30 is 1.500,05, I + R rounds to 1.500,06; a
        // period's total and the last balance a cent above their parts.
        QTest::newRow("gennaio 2024") << "15-01-2024" << "1.200,00";
        // 529,04 + 1.009,88 = 1.538,92, I + R rounds to 1.538,93.
        QTest::newRow("marzo 2024") << "15-03-2024" << "1.200,00";
        // 595,22 + 1.049,36 = 1.644,58, I + R rounds to 1.644,57.
        QTest::newRow("luglio 2024") << "15-07-2024" << "1.200,00";
        // The panel adds up; thirteen totals of the detail do not.
        QTest::newRow("febbraio 2024, spesa frazionaria") << "15-02-2024" << "1.234,57";
    }
    void ogniTotaleLaSommaDelleSueRighe()
    {
        QFETCH(QString, liquidazione);
        QFETCH(QString, spesa);
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        DocumentiDiProva documenti;
        auto w = casoConDecimali();
        digitaData(w->txtDataLiquidazione, liquidazione);
        spesaConCategoria(*w, QStringLiteral("Spese mediche"), spesa);
        if (QTest::currentTestFailed())
            return;
        const Stampe s = calcolaEStampa(*w, risposte);
        if (QTest::currentTestFailed())
            return;

        // The panel.
        auto E = [&](int i) { return euro(w->txtImportoE[i]->text()); };
        QCOMPARE(E(4), E(2) + E(3));
        QCOMPARE(E(1), E(0) + E(4));
        QCOMPARE(E(6), E(1) + E(5));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(w->txtImporto[i]->text(), lireDi(w->txtImportoE[i]->text()));
        Money diCui;
        for (const QString &parte : w->lblRivalutazione[10]->text().split(QStringLiteral(" -- ")))
            diCui += euro(parte.section(QStringLiteral(" = "), 1));
        QCOMPARE(diCui, E(6));

        // The reports carry the panel's figures.
        const QString totale = w->txtImportoE[6]->text();
        QCOMPARE(celle(s.sintetica, QStringLiteral("Rivalutazione (dalla")).value(1), "€. " + w->txtImportoE[3]->text());
        QCOMPARE(celle(s.sintetica, QStringLiteral("Interessi ")).value(1), "€. " + w->txtImportoE[2]->text());
        QCOMPARE(celle(s.sintetica, QStringLiteral("Totale dovuto|")).value(1), "€. " + totale);
        QCOMPARE(rigaDocumento(s.documentoSintetico, QStringLiteral("Totale dovuto")).value(2), totale);
        for (int i : {0, 2, 3, 4, 1, 5, 6})
            QVERIFY2(std::any_of(s.analitica.cbegin(), s.analitica.cend(),
                                 [&](const RigaLetta &r) {
                                     return r.celle.size() == 3 && r.celle[1].testo == "€. " + w->txtImportoE[i]->text()
                                            && r.celle[2].testo == "L. " + w->txtImporto[i]->text();
                                 }),
                     qPrintable(QString::number(i) + QStringLiteral(": ") + w->txtImportoE[i]->text()));
        QVERIFY2(s.testo.join(QLatin1Char('\n')).contains(totale), qPrintable(totale));
        QVERIFY2(s.dispositivo.strPunto1.contains(FraseImportoInLettere(totale)), qPrintable(s.dispositivo.strPunto1));

        // The movement detail: each page's totals, the chain of pages, the
        // balance; the analytic report's blocks print the same figures.
        QVERIFY(s.euroPagine.size() >= 2);
        // The analytic report's blocks, after their title: the euro of the
        // rows that stand for rows 1, 5, 7, 9, 10 and 12 of a detail page.
        QStringList blocchi;
        bool dettaglio = false;
        for (const RigaLetta &r : s.analitica) {
            const QString etichetta = r.celle.value(0).testo;
            dettaglio = dettaglio || etichetta == QLatin1String("DETTAGLIO DEI MOVIMENTI");
            const bool figura = etichetta == QLatin1String("Somma dovuta") || etichetta.startsWith(QLatin1String("Rivalutazione ("))
                                || etichetta == QLatin1String("Rivalutazione") || etichetta.startsWith(QLatin1String("-- "))
                                || etichetta.startsWith(QLatin1String("Totale (")) || etichetta == QLatin1String("Residuo complessivo");
            if (dettaglio && figura && r.celle.size() >= 3)
                blocchi << r.celle[r.celle.size() - 2].testo;
        }
        QStringList pagine;
        for (int k = 0; k < s.euroPagine.size(); ++k) {
            const auto &p = s.euroPagine[k];
            auto P = [&](int i) { return euro(p[std::size_t(i)]); };
            QCOMPARE(P(1), P(2) + P(3) + P(4));
            QCOMPARE(P(9), P(1) + P(5) + P(7));
            QCOMPARE(P(12), P(13) + P(14) + P(15));
            for (int i : {1, 2, 3, 4, 5, 7, 9, 12, 13, 14, 15})
                QCOMPARE(s.lirePagine[k][std::size_t(i)], lireDi(p[std::size_t(i)]));
            if (k > 0)
                for (int i = 1; i <= 4; ++i)
                    QCOMPARE(p[std::size_t(i)], s.euroPagine[k - 1][std::size_t(i + 11)]);
            for (int i : {1, 5, 7, 9, 10, 12})
                pagine << p[std::size_t(i)];
        }
        QCOMPARE(blocchi, pagine);
        // The analytic document: each block's total and balance as the detail's.
        QStringList totaliDocumento, totaliPagine;
        for (int i = 0; i + 3 < s.documentoAnalitico.size(); ++i) {
            const QString riga = s.documentoAnalitico[i].trimmed();
            if (riga.startsWith(QLatin1String("Totale (residuo + ")))
                totaliDocumento << s.documentoAnalitico[i + 1].trimmed();
            else if (riga == QLatin1String("Residuo complessivo"))
                totaliDocumento << s.documentoAnalitico[i + 3].trimmed();
        }
        for (const auto &p : s.euroPagine)
            totaliPagine << p[9] << p[12];
        QCOMPARE(totaliDocumento, totaliPagine);
        QCOMPARE(s.saldoDettaglio, QStringLiteral("Saldo totale: €. ") + s.euroPagine.last()[12]);
        // Without advances the last balance is the total due.
        QCOMPARE(s.euroPagine.last()[12], totale);
        w->bPraticaModificata = false;
        w->close();
    }

    // An expense of 150,00 euro is 290.440,5 lire, a tie: the same lire in
    // the summary, the movement detail, the analytic report and its
    // document. The first movement's period starts on the accident date in
    // the detail as in the report; the advances' line, the synthetic
    // document's increase and the explanatory text's moral base read as the
    // window's figures.
    void unaLiraUnaDataUnTesto()
    {
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        DocumentiDiProva documenti;
        auto w = casoMicropermanente();
        digita(w->txtPuntiInvalidità, QStringLiteral("4"));
        digita(w->txtAumentoDiminuzione, QStringLiteral("15"));
        digita(w->txtGiorniITA, QStringLiteral("13"));
        MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
        w->optApplicaVizarMorale[0]->click();
        eventi();
        spesaConCategoria(*w, QStringLiteral("Spese mediche"), QStringLiteral("150,00"));
        if (QTest::currentTestFailed())
            return;
        const Stampe s = calcolaEStampa(*w, risposte);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(TestoCampo(*w, QStringLiteral("txtRiepilogoDMat(0)")), QStringLiteral("150,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtRiepilogoDMat(1)")), QStringLiteral("290.440"));
        QCOMPARE(s.causaleDettaglio, QStringLiteral("Causale movimento: Spese mediche: Visita"));
        QCOMPARE(s.euroDettaglio, QStringLiteral("150,00"));
        QCOMPARE(s.lireDettaglio, QStringLiteral("290.440"));
        QCOMPARE(celle(s.analitica, QStringLiteral("-- Nuovo capitale maturato il 03-07-2021")).mid(1),
                 (QStringList{"150,00", "290.440"}));
        QVERIFY(s.documentoAnalitico.contains(QStringLiteral("290.440")));
        QVERIFY(!s.documentoAnalitico.join(QLatin1Char('\n')).contains(QStringLiteral("290.441")));

        // The first period, from the accident date, in the detail and in the report.
        QVERIFY2(s.periodoPrimaPagina.startsWith(QStringLiteral("dal 10-06-2021 al ")), qPrintable(s.periodoPrimaPagina));
        QCOMPARE(celle(s.analitica, QStringLiteral("dal ")).value(0), s.periodoPrimaPagina);

        QCOMPARE(celle(s.analitica, QStringLiteral("Acconti versati ")).value(0),
                 QStringLiteral("Acconti versati al danneggiato alla data di ciascun pagamento"));

        // The increase as typed, in the preview and in the document alike.
        const QString aumento = QStringLiteral("Sub totale A1) aumentato dall'utente del 15% (cd. punto variabile)");
        QCOMPARE(celle(s.sintetica, aumento).value(0), aumento);
        QCOMPARE(rigaDocumento(s.documentoSintetico, aumento).value(0), aumento);

        // The moral share is of the personalised permanent damage and the
        // temporary one (the window's base), named with their figure.
        const QString biologico = TestoCampo(*w, QStringLiteral("txtTotaleVizarBiologico(0)"));
        const QString base = QStringLiteral("nella misura di 1/4 della somma del danno biologico da invalidità permanente "
                                            "personalizzato e da invalidità temporanea (€. ")
                             + biologico + QStringLiteral(") per un importo pari a €. ")
                             + TestoCampo(*w, QStringLiteral("txtPercentuale(0)")) + QLatin1Char('.');
        QVERIFY2(s.testo.join(QStringLiteral("\n")).contains(base), qPrintable(base));
        QVERIFY(!s.testo.join(QStringLiteral("\n")).contains(QStringLiteral("del danno tabellare")));
        w->bPraticaModificata = false;
        w->close();
    }
};

QTEST_MAIN(TestCifreStampe)
#include "tst_cifrestampe.moc"
