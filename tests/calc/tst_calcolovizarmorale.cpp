// The moral-damage page of the calculation window, driven as a user drives
// it, on a copy of the shipped archive: the switch and the liquidation kinds
// with what each transition enables and writes, the proportional share, the
// forfait typed in lire, the temporary rows, hospital days and operations,
// the sub-tabs, the criteria picture and the save refusal of an incomplete
// fraction. The biological amounts are typed into their own fields.
#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"
#include "calc/FormuleCalcoloVizar.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

Money m(const QString &t) { return ValoreCurrency(t); }

// The groups of the page, by design name, that the switch and the kind
// enable and disable together.
const QStringList gruppoTipi{"optTipoLiquidazione(0)", "optTipoLiquidazione(1)", "optTipoLiquidazione(2)"};
const QStringList gruppoProporzione{"optSuInvalidità(0)", "optSuInvalidità(1)", "lblDM(23)", "lblDM(43)", "lblDM(44)",
                                    "lblDM(32)", "lblDM(33)", "optMisuraPercentuale(0)", "optMisuraPercentuale(3)",
                                    "optMisuraPercentuale(5)", "lblDM(28)", "lblDM(29)", "lblDM(5)", "txtPercentuale(0)",
                                    "txtPercentuale(1)"};
const QStringList gruppoPunto{"lblDM(4)", "txtValoreLiberoPerPunto(0)", "txtValoreLiberoPerPunto(1)", "lblDM(19)",
                              "lblDM(6)", "txtForfait(0)", "txtForfait(1)"};
const QStringList gruppoForfait{"lblDM(3)", "lblDM(45)", "txtForfait2(0)", "txtForfait2(1)"};
const QStringList gruppiOpzionali{"lblDM(7)", "txtGiorniDegenza", "txtMod_Degenza(0)", "txtTotaleDegenza(1)", "lblDM(12)",
                                  "txtNumeroInterventi", "txtMod_Interventi(1)", "txtValoreIntervento(0)", "lblDM(25)",
                                  "txtValoreGiornalieroDM(0)", "txtValoreGiornalieroDM(1)", "txtDMGiorniIT(0)",
                                  "txtDMPercentualeIT(4)", "txtDMValoreGiornalieroITE(2)", "txtDMValoreGiornalieroITL(3)",
                                  "lblDM(38)", "txtDMTotaleIT(0)"};

} // namespace

class TestCalcoloVizarMorale : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchivioCalcolo> m_archivio;
    std::unique_ptr<RisposteMessaggi> m_risposte;

    std::unique_ptr<CalcoloVizar> apri(bool mostra = false)
    {
        AzzeraDatiPratica();
        PraticaCorrente().strNumeroPratica = QStringLiteral("7");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2024");
        PraticaCorrente().strDanneggiato = QStringLiteral("Verdi Anna");
        auto w = std::make_unique<CalcoloVizar>();
        w->intTipoPratica = 0;
        w->bVizarDaMorte = false;
        w->Form_Load();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        // The biological amounts, as the biological page leaves them.
        w->txtIPModificata[0]->setText(QStringLiteral("10.000,00"));
        if (QLineEdit *totale = w->campo(QStringLiteral("txtTotaleVizarBiologico(0)")))
            totale->setText(QStringLiteral("11.167,50"));
        if (mostra) {
            if (!MostraAttiva(w.get()))
                qWarning("finestra non attiva");
            w->cmdTab_Click(1);
        }
        return w;
    }

    static Money importo(CalcoloVizar &w, const QString &nome) { return ValoreCampo(w.campo(nome)); }

    static void verificaGruppo(CalcoloVizar &w, const QStringList &gruppo, bool atteso, const char *passo)
    {
        for (const QString &nome : gruppo) {
            QWidget *c = w.controllo(nome);
            QVERIFY2(c, qPrintable(nome));
            QVERIFY2(c->isEnabled() == atteso, qPrintable(QStringLiteral("%1: %2 %3").arg(QString::fromLatin1(passo), nome,
                                                                                              atteso ? "spento" : "acceso")));
        }
    }

private slots:
    void init()
    {
        ImpostaDataOggi(QDate(2024, 2, 1));
        Funzioni().strSimboloEuro = QStringLiteral("€");
        m_archivio = std::make_unique<ArchivioCalcolo>();
        m_risposte = std::make_unique<RisposteMessaggi>();
        CollegamentiCalcolo() = {};
    }
    void cleanup()
    {
        m_risposte.reset();
        m_archivio.reset();
        ImpostaDataOggi(QDate());
    }

    // Switch and kind, transition by transition: which groups can be
    // reached, and what each transition writes.
    void tabellaDelleTransizioni()
    {
        auto w = apri();
        // A new case starts switched off.
        QVERIFY(w->optApplicaVizarMorale[1]->isChecked());
        struct Stato { const char *passo; bool tipi, proporzione, punto, forfait, opzionali; };
        auto verifica = [&](const Stato &s) {
            verificaGruppo(*w, gruppoTipi, s.tipi, s.passo);
            verificaGruppo(*w, gruppoProporzione, s.proporzione, s.passo);
            verificaGruppo(*w, gruppoPunto, s.punto, s.passo);
            verificaGruppo(*w, gruppoForfait, s.forfait, s.passo);
            verificaGruppo(*w, gruppiOpzionali, s.opzionali, s.passo);
            // The points of the per-point kind are never typed.
            QVERIFY(!w->txtDMPuntiInvalidità->isEnabled());
            // Under the measure 1/4 no fraction or percentage can be reached.
            QVERIFY(!w->txtNumeratore->isEnabled() && !w->txtDenominatore->isEnabled() && !w->txtPerc->isEnabled());
        };
        verifica({"nuova pratica", false, false, false, false, false});
        QCOMPARE(w->optSuInvalidità[0]->text(), QStringLiteral("Su invalidità permanente (solo)"));

        w->optApplicaVizarMorale[0]->click();
        verifica({"Sì", true, true, false, false, true});
        QVERIFY(w->optTipoLiquidazione[0]->isChecked() && w->optSuInvalidità[1]->isChecked()
                && w->optMisuraPercentuale[0]->isChecked());

        w->txtForfait2[0]->setText(QStringLiteral("900,00"));   // not reachable: zeroed by the next kinds anyway
        w->optTipoLiquidazione[1]->click();
        verifica({"tipo 1", true, false, true, false, true});
        QVERIFY(w->txtPercentuale[0]->text().isEmpty());
        QCOMPARE(w->txtForfait2[0]->text(), QStringLiteral("0,00"));
        w->txtValoreLiberoPerPunto[0]->setText(QStringLiteral("1.000,00"));

        w->optTipoLiquidazione[2]->click();
        verifica({"tipo 2", true, false, false, true, true});
        QCOMPARE(w->txtValoreLiberoPerPunto[0]->text(), QStringLiteral("0,00"));
        w->txtForfait2[0]->setText(QStringLiteral("2.000,00"));

        w->optTipoLiquidazione[1]->click();
        verifica({"tipo 2 a 1", true, false, true, false, true});
        QCOMPARE(w->txtForfait2[0]->text(), QStringLiteral("0,00"));

        w->optTipoLiquidazione[0]->click();
        verifica({"tipo 1 a 0", true, true, false, false, true});
        QCOMPARE(w->txtValoreLiberoPerPunto[0]->text(), QStringLiteral("0,00"));
        QCOMPARE(w->txtForfait2[0]->text(), QStringLiteral("0,00"));

        w->optApplicaVizarMorale[1]->click();
        verifica({"No", false, false, false, false, false});
        QCOMPARE(w->txtPercentuale[0]->text(), QStringLiteral("0,00"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")), Money());

        // The kind handler run from code while "No" is chosen changes nothing.
        w->bPraticaModificata = false;
        w->optTipoLiquidazione_Click(2);
        QVERIFY(!w->bPraticaModificata);
        verifica({"tipo 2 con No", false, false, false, false, false});
    }

    // "No" then "Sì": the proportional kind, basis 1, measure 1/4, the share
    // a quarter of the biological total, every other item at zero.
    void interruttoreRiportaAllaProporzione()
    {
        auto w = apri();
        w->optApplicaVizarMorale[0]->click();
        w->txtGiorniDegenza->setText(QStringLiteral("4"));
        w->txtNumeroInterventi->setText(QStringLiteral("2"));
        w->txtValoreGiornalieroDM[0]->setText(QStringLiteral("40,00"));
        w->optMisuraPercentuale[2]->click();
        w->optSuInvalidità[0]->click();
        w->optTipoLiquidazione[2]->click();
        w->txtForfait2[0]->setText(QStringLiteral("3.000,00"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")), m(QStringLiteral("3.000,00")));

        w->optApplicaVizarMorale[1]->click();
        w->optApplicaVizarMorale[0]->click();
        QVERIFY(w->optTipoLiquidazione[0]->isChecked());
        QVERIFY(w->optSuInvalidità[1]->isChecked());
        QVERIFY(w->optMisuraPercentuale[0]->isChecked());
        const Money totale = Importo(*w, QStringLiteral("txtTotaleVizarBiologico(0)"));
        QCOMPARE(importo(*w, QStringLiteral("txtPercentuale(0)")), Money::fromDouble(totale.toDouble() / 4));
        QCOMPARE(w->lblDM[44]->text(), QStringLiteral("(€. %1)").arg(totale.formatItalian(2)));
        QCOMPARE(w->lblDM[43]->text(), QStringLiteral("(€. 10.000,00)"));
        for (const char *nome : {"txtForfait2(0)", "txtValoreLiberoPerPunto(0)", "txtValoreGiornalieroDM(0)", "txtForfait(0)",
                                 "txtTotaleDegenza(0)", "txtTotaleInterventi(0)", "txtDMTotaleIT(0)"})
            QVERIFY2(importo(*w, QString::fromLatin1(nome)).isZero(), nome);
        QVERIFY(w->txtGiorniDegenza->text().isEmpty());
        QVERIFY(w->txtNumeroInterventi->text().isEmpty());
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")), importo(*w, QStringLiteral("txtPercentuale(0)")));
        QCOMPARE(importo(*w, QStringLiteral("txtRiepilogoDM(0)")), importo(*w, QStringLiteral("txtPercentuale(0)")));
    }

    // The measures on the window's bases; the free fraction, incomplete, is 0
    // and stays 0 when the biological amounts change.
    void misureEFrazioneIncompleta()
    {
        auto w = apri(true);
        w->optApplicaVizarMorale[0]->click();
        w->optSuInvalidità[0]->click();
        const struct { int misura; const char *atteso; } casi[] = {{0, "2.500,00"}, {1, "3.333,3333"}, {2, "5.000,00"},
                                                                   {3, "6.666,6667"}};
        for (const auto &c : casi) {
            w->optMisuraPercentuale[c.misura]->click();
            QCOMPARE(importo(*w, QStringLiteral("txtPercentuale(0)")), m(QString::fromLatin1(c.atteso)));
        }
        w->optMisuraPercentuale[4]->click();
        QCOMPARE(w->txtPercentuale[0]->text(), QStringLiteral("0,00"));
        QCOMPARE(QApplication::focusWidget(), w->txtNumeratore);
        QTest::keyClicks(w->txtNumeratore, QStringLiteral("1"));
        QCOMPARE(importo(*w, QStringLiteral("txtPercentuale(0)")), Money());
        // A change of the biological amounts refreshes the share: still no share.
        w->txtIPModificata[0]->setText(QStringLiteral("12.000,00"));
        w->EseguiGestore(QStringLiteral("AggiornaMoraleProporzionale"));
        QCOMPARE(importo(*w, QStringLiteral("txtPercentuale(0)")), Money());
        QTest::keyClicks(w->txtDenominatore, QStringLiteral("5"));
        QCOMPARE(importo(*w, QStringLiteral("txtPercentuale(0)")), m(QStringLiteral("2.400,00")));
        // A denominator typed as 0 shows empty and leaves the share.
        w->txtDenominatore->setText(QStringLiteral("0"));
        QVERIFY(w->txtDenominatore->text().isEmpty());
        QCOMPARE(importo(*w, QStringLiteral("txtPercentuale(0)")), m(QStringLiteral("2.400,00")));
        w->optMisuraPercentuale[5]->click();
        QCOMPARE(w->txtPerc->text(), QStringLiteral("0,00"));
        QCOMPARE(QApplication::focusWidget(), w->txtPerc);
        w->txtPerc->setText(QStringLiteral("20"));
        QCOMPARE(importo(*w, QStringLiteral("txtPercentuale(0)")), m(QStringLiteral("2.400,00")));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")), m(QStringLiteral("2.400,00")));
        // With the switch off a basis or measure clicked from code changes nothing.
        w->optApplicaVizarMorale[1]->click();
        w->bPraticaModificata = false;
        w->optMisuraPercentuale_Click(4);
        w->optSuInvalidità_Click(0);
        QVERIFY(!w->bPraticaModificata);
        QCOMPARE(w->txtPercentuale[0]->text(), QStringLiteral("0,00"));
    }

    // A forfait typed in lire gives its euro amount and keeps the lire text;
    // typed in euro the lire follow; the total follows either way.
    void forfaitInLireEInEuro()
    {
        auto w = apri(true);
        w->optApplicaVizarMorale[0]->click();
        w->optTipoLiquidazione[2]->click();
        w->txtForfait2[1]->setFocus();
        w->txtForfait2[1]->selectAll();
        QTest::keyClicks(w->txtForfait2[1], QStringLiteral("1000000"));
        QCOMPARE(w->txtForfait2[1]->text(), QStringLiteral("1000000"));
        QCOMPARE(importo(*w, QStringLiteral("txtForfait2(0)")), m(QStringLiteral("516,4569")));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")), m(QStringLiteral("516,4569")));
        w->txtForfait2[0]->setFocus();
        w->txtForfait2[0]->selectAll();
        QTest::keyClicks(w->txtForfait2[0], QStringLiteral("516,46"));
        QCOMPARE(w->txtForfait2[0]->text(), QStringLiteral("516,46"));
        QCOMPARE(w->txtForfait2[1]->text(), QStringLiteral("1.000.006"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")), m(QStringLiteral("516,46")));
        // Typed in lire last, then zeroed by another kind: both currencies read 0.
        w->txtForfait2[1]->setFocus();
        w->txtForfait2[1]->selectAll();
        QTest::keyClicks(w->txtForfait2[1], QStringLiteral("2000000"));
        w->optTipoLiquidazione[0]->click();
        QCOMPARE(w->txtForfait2[0]->text(), QStringLiteral("0,00"));
        QCOMPARE(w->txtForfait2[1]->text(), QStringLiteral("0"));
    }

    // The rows of the temporary periods with their lire, and the value per
    // point on the points of the biological page.
    void righeTemporaneeEValorePerPunto()
    {
        auto w = apri(true);
        w->optApplicaVizarMorale[0]->click();
        // The days and percentages the biological page copies here.
        const char *giorni[5] = {"30", "20", "15", "", ""};
        const char *percentuali[5] = {"100", "75", "50", "25", ""};
        for (int r = 0; r < 5; ++r) {
            w->txtDMGiorniIT[r]->setText(QString::fromLatin1(giorni[r]));
            w->txtDMPercentualeIT[r]->setText(QString::fromLatin1(percentuali[r]));
        }
        w->txtValoreGiornalieroDM[0]->setFocus();
        w->txtValoreGiornalieroDM[0]->selectAll();
        QTest::keyClicks(w->txtValoreGiornalieroDM[0], QStringLiteral("50"));
        const char *righe[5] = {"1.500,00", "750,00", "375,00", "0", "0"};
        for (int r = 0; r < 5; ++r) {
            QCOMPARE(importo(*w, w->txtDMValoreGiornalieroITE[r]->objectName()), m(QString::fromLatin1(righe[r])));
            QCOMPARE(w->txtDMValoreGiornalieroITL[r]->text(), EuroInLire(m(QString::fromLatin1(righe[r]))).formatItalian(0));
        }
        QCOMPARE(importo(*w, QStringLiteral("txtDMTotaleIT(0)")), m(QStringLiteral("2.625,00")));
        QCOMPARE(w->txtDMTotaleIT[1]->text(), QStringLiteral("5.082.709"));
        // A computed field: typing is refused, Ctrl+C copies its whole value.
        QTest::keyClicks(w->txtDMTotaleIT[0], QStringLiteral("9"));
        QTest::keyClick(w->txtDMTotaleIT[0], Qt::Key_Backspace);
        QCOMPARE(importo(*w, QStringLiteral("txtDMTotaleIT(0)")), m(QStringLiteral("2.625,00")));
        QTest::keyClick(w->txtDMTotaleIT[0], Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), w->txtDMTotaleIT[0]->text());
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")),
                 importo(*w, QStringLiteral("txtPercentuale(0)")) + m(QStringLiteral("2.625,00")));

        w->optTipoLiquidazione[1]->click();
        w->txtDMPuntiInvalidità->setText(QStringLiteral("12,5"));
        w->txtValoreLiberoPerPunto[0]->setFocus();
        w->txtValoreLiberoPerPunto[0]->selectAll();
        QTest::keyClicks(w->txtValoreLiberoPerPunto[0], QStringLiteral("1000"));
        QCOMPARE(importo(*w, QStringLiteral("txtForfait(0)")), m(QStringLiteral("12.500,00")));
        QCOMPARE(w->txtValoreLiberoPerPunto[1]->text(), QStringLiteral("1.936.270"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")), m(QStringLiteral("15.125,00")));
    }

    // Hospital days and operations: the table value or the user's, with the
    // marker, the arrows and the undo image.
    void degenzaEInterventi()
    {
        auto w = apri(true);
        w->optApplicaVizarMorale[0]->click();
        w->txtConcorsoDanneggiato->setText(QStringLiteral("30"));
        QCOMPARE(w->txtResponsabilitaDanneggiante->text(), QStringLiteral("70"));
        // The court table's values.
        w->txtValoreGiornalieroDegenza[0]->setText(QStringLiteral("100,00"));
        w->txtValoreIntervento[0]->setText(QStringLiteral("1.500,00"));
        QTest::keyClicks(w->txtGiorniDegenza, QStringLiteral("10"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleDegenza(0)")), m(QStringLiteral("700,00")));
        QVERIFY(!w->imgFreccia[4]->isHidden() && w->imgFreccia[5]->isHidden() && w->imgAnnulla[5]->isHidden());
        w->txtMod_Degenza[0]->setFocus();
        QTest::keyClicks(w->txtMod_Degenza[0], QStringLiteral("120"));
        QCOMPARE(w->arrOrigineValore[2], QStringLiteral("U"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleDegenza(0)")), m(QStringLiteral("840,00")));
        QVERIFY(w->imgFreccia[4]->isHidden() && !w->imgFreccia[5]->isHidden() && !w->imgAnnulla[5]->isHidden());
        // The user value equal to the table's is the table's.
        w->txtMod_Degenza[0]->selectAll();
        QTest::keyClicks(w->txtMod_Degenza[0], QStringLiteral("100"));
        QCOMPARE(w->arrOrigineValore[2], QStringLiteral("C"));
        QVERIFY(!w->imgFreccia[4]->isHidden() && w->imgAnnulla[5]->isHidden());
        // Zero days show as an empty field and no amount.
        w->txtGiorniDegenza->setText(QStringLiteral("0"));
        QVERIFY(w->txtGiorniDegenza->text().isEmpty());
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleDegenza(0)")), Money());

        w->txtNumeroInterventi->setText(QStringLiteral("2"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleInterventi(0)")), m(QStringLiteral("2.100,00")));
        w->txtMod_Interventi[1]->setFocus();
        QTest::keyClicks(w->txtMod_Interventi[1], QStringLiteral("3872540"));   // 2.000,00 euro in lire
        QCOMPARE(importo(*w, QStringLiteral("txtMod_Interventi(0)")), m(QStringLiteral("2.000,00")));
        QCOMPARE(w->txtMod_Interventi[1]->text(), QStringLiteral("3872540"));
        QCOMPARE(w->arrOrigineValore[3], QStringLiteral("U"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleInterventi(0)")), m(QStringLiteral("2.800,00")));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleVizarMorale(0)")),
                 importo(*w, QStringLiteral("txtPercentuale(0)")) + m(QStringLiteral("2.800,00")));
        // Tab out of the number of operations goes back to the switch.
        w->txtNumeroInterventi->setFocus();
        QTest::keyClick(w->txtNumeroInterventi, Qt::Key_Tab);
        QTest::qWait(0);
        QCOMPARE(QApplication::focusWidget(), w->optApplicaVizarMorale[0]);
    }

    // The sub-tabs: with the switch off the temporary rows stay off and no
    // focus moves; with it on the focus goes to the first input.
    void sottoSchede()
    {
        auto w = apri(true);
        w->optApplicaVizarMorale[1]->setFocus();
        w->SftTabs2->setCurrentIndex(1);
        QVERIFY(!w->txtValoreGiornalieroDM[0]->isEnabled());
        QCOMPARE(w->txtValoreGiornalieroDM[0]->text(), QStringLiteral("0,00"));
        QCOMPARE(QApplication::focusWidget(), w->optApplicaVizarMorale[1]);
        w->SftTabs2->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), w->optApplicaVizarMorale[1]);
        w->optApplicaVizarMorale[0]->click();
        w->SftTabs2->setCurrentIndex(1);
        QCOMPARE(QApplication::focusWidget(), w->txtValoreGiornalieroDM[0]);
        w->SftTabs2->setCurrentIndex(0);
        QCOMPARE(QApplication::focusWidget(), w->txtGiorniDegenza);
    }

    // The criteria picture: opened by the switch on a court using one of the
    // three Rome tables and by "Criteri", closed by "Chiudi"; switching off
    // leaves it as it is.
    void immagineDeiCriteri()
    {
        Database &db = m_archivio->db();
        db.execute(QStringLiteral("INSERT INTO ElencoTribunali (Tribunale, TabellaUtilizzata, Mostra, TipoVizarDaMorte, Sede, Ufficio) "
                                  "VALUES ('Tribunale_Prova_Roma', 'Tribunale_Roma_2012', 1, 'fisso', 'Prova', 'Prova')"));
        auto w = apri(true);
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Tribunale Prova Roma"), false));
        QVERIFY(w->cboTabella->currentIndex() >= 0);
        QVERIFY(w->Picture3->isHidden());
        w->optApplicaVizarMorale[0]->click();
        QVERIFY(!w->Picture3->isHidden());
        w->optApplicaVizarMorale[1]->click();
        QVERIFY(!w->Picture3->isHidden());
        QTest::mouseClick(w->cmdChiudiCriteri, Qt::LeftButton);
        QVERIFY(w->Picture3->isHidden());
        w->cmdCriteri_Click();
        QVERIFY(!w->Picture3->isHidden());
        w->cmdChiudiCriteri_Click(4);
        // Another court leaves the picture closed at the switch.
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente"), false));
        w->optApplicaVizarMorale[0]->click();
        QVERIFY(w->Picture3->isHidden());
    }

    // The save refuses the free fraction without its numerator (and the
    // percentage measure at 0): nothing written, the page shown, the focus
    // on the field to fill in.
    void registrazioneRifiutata_data()
    {
        QTest::addColumn<int>("misura");
        QTest::addColumn<QString>("campo");
        QTest::newRow("frazione") << 4 << "txtNumeratore";
        QTest::newRow("percentuale") << 5 << "txtPerc";
    }
    void registrazioneRifiutata()
    {
        QFETCH(int, misura);
        QFETCH(QString, campo);
        auto w = apri(true);
        w->optApplicaVizarMorale[0]->click();
        w->optMisuraPercentuale[misura]->click();
        if (misura == 4)
            w->txtDenominatore->setText(QStringLiteral("3"));
        w->cmdTab_Click(0);
        m_risposte->svuota();
        w->cmdPulsante_Nuovo[1]->click();
        QCOMPARE(m_risposte->ultimoTesto(), TestoRifiutoRegistrazione());
        QCOMPARE(PraticaCorrente().lngIDPratica, -1);
        const auto n = m_archivio->db().scalar(QStringLiteral("SELECT Count(*) FROM Pratiche"));
        QCOMPARE(n->toLongLong(), 0LL);
        QCOMPARE(w->stkSchede->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w->campo(campo));
        // Completed, the case is saved.
        if (misura == 4)
            w->txtNumeratore->setText(QStringLiteral("1"));
        else
            w->txtPerc->setText(QStringLiteral("25"));
        w->cmdPulsante_Nuovo[1]->click();
        QVERIFY(PraticaCorrente().lngIDPratica != -1);
    }

    // A case saved and reopened shows the same moral amounts.
    void ripresaDellaPratica()
    {
        qint32 id = -1;
        QHash<QString, QString> prima;
        const QStringList campi{"txtPercentuale(0)", "txtForfait(0)", "txtForfait2(0)", "txtTotaleDegenza(0)",
                                "txtDMTotaleIT(0)", "txtTotaleVizarMorale(0)", "txtValoreLiberoPerPunto(1)"};
        {
            auto w = apri();
            w->optApplicaVizarMorale[0]->click();
            w->optMisuraPercentuale[4]->click();
            w->txtNumeratore->setText(QStringLiteral("2"));
            w->txtDenominatore->setText(QStringLiteral("7"));
            w->txtValoreGiornalieroDegenza[0]->setText(QStringLiteral("90,00"));
            w->txtGiorniDegenza->setText(QStringLiteral("6"));
            w->txtDMGiorniIT[0]->setText(QStringLiteral("10"));
            w->txtValoreGiornalieroDM[0]->setText(QStringLiteral("33,33"));
            w->RegistraPratica();
            id = PraticaCorrente().lngIDPratica;
            QVERIFY(id != -1);
            for (const QString &c : campi)
                prima.insert(c, w->campo(c)->text());
        }
        auto r = std::make_unique<CalcoloVizar>();
        r->Form_Load();
        QVERIFY(r->bAperta);
        r->txtIPModificata[0]->setText(QStringLiteral("10.000,00"));
        if (QLineEdit *totale = r->campo(QStringLiteral("txtTotaleVizarBiologico(0)")))
            totale->setText(QStringLiteral("11.167,50"));
        r->txtValoreGiornalieroDegenza[0]->setText(QStringLiteral("90,00"));
        r->txtDMGiorniIT[0]->setText(QStringLiteral("10"));
        r->EseguiGestore(QStringLiteral("AggiornaMoraleProporzionale"));
        QVERIFY(r->optApplicaVizarMorale[0]->isChecked());
        QVERIFY(r->optMisuraPercentuale[4]->isChecked());
        for (const QString &c : campi)
            QVERIFY2(m(r->campo(c)->text()) == m(prima.value(c)), qPrintable(c + QStringLiteral(": ") + prima.value(c)
                                                                            + QStringLiteral(" -> ") + r->campo(c)->text()));
    }

    // An amount beyond the money range is reported, and the window stays usable.
    void importoFuoriLimite()
    {
        auto w = apri();
        w->optApplicaVizarMorale[0]->click();
        w->txtValoreGiornalieroDegenza[0]->setText(QStringLiteral("99.999.999.999"));
        m_risposte->svuota();
        w->txtGiorniDegenza->setText(QStringLiteral("36500"));
        QVERIFY(!m_risposte->messaggi().isEmpty());
        QVERIFY(m_risposte->ultimoTesto().contains(QStringLiteral("txtGiorniDegenza_Change")));
        QVERIFY(m_risposte->ultimoTesto().contains(QStringLiteral("Overflow")));
        w->txtGiorniDegenza->setText(QStringLiteral("2"));
        QCOMPARE(importo(*w, QStringLiteral("txtTotaleDegenza(0)")), m(QStringLiteral("199.999.999.998,00")));
    }

private:
    static Money Importo(CalcoloVizar &w, const QString &nome)
    {
        QLineEdit *t = w.campo(nome);
        return t ? m(t->text()) : Money();
    }
};

QTEST_MAIN(TestCalcoloVizarMorale)
#include "tst_calcolovizarmorale.moc"
