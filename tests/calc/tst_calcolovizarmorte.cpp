// The death and loss-of-income pages of the calculation window in the real
// window, on a copy of the shipped archive with the courts each method needs:
// the award by the court's tables (range and single amount), by points
// (the shipped Rome 2007 points), by the deceased's theoretical damage, the
// relative's loss of income with the shipped survival tables, the presumed
// income from the social pension, the injured party's loss of earnings; the
// totals in the summary, and cases saved and reopened.
#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"
#include "calc/FormuleTabella.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/TribunaliDiProva.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

Money m(const QString &t) { return ValoreCurrency(t); }
Money m(const char *t) { return ValoreCurrency(QString::fromUtf8(t)); }

const QString strTavolaMaschi = QStringLiteral("ISTAT 2002 (maschi) tasso 5% (calcolata)");

} // namespace

class TestCalcoloVizarMorte : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchivioCalcolo> m_archivio;
    std::unique_ptr<RisposteMessaggi> m_risposte;

    static Money importo(CalcoloVizar &w, const QString &nome)
    {
        QLineEdit *t = w.campo(nome);
        return t ? ValoreCampo(t) : Money();
    }

    // A new case of the kind, the accident date, the fault before anything
    // is priced, then the court.
    std::unique_ptr<CalcoloVizar> apri(int tipo, const QString &tribunale, const QString &colpa = QStringLiteral("0"))
    {
        AzzeraDatiPratica();
        IntestazionePratica &p = PraticaCorrente();
        p.strNumeroPratica = QStringLiteral("9");
        p.strAnnoPratica = QStringLiteral("2024");
        p.bVizarDaMorte = tipo == 1;
        p.strDanneggiato = QStringLiteral("Neri Carla");
        p.strDefunto = QStringLiteral("Neri Paolo");
        auto w = std::make_unique<CalcoloVizar>();
        w->intTipoPratica = tipo;
        w->bVizarDaMorte = tipo == 1;
        w->Form_Load();
        [&] { QVERIFY(w->bAperta); }();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2021"));
        w->txtConcorsoDanneggiato->setText(colpa);
        if (!tribunale.isEmpty())
            w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, tribunale, false));
        return w;
    }

    // Reopens the current case.
    std::unique_ptr<CalcoloVizar> riapri(int tipo)
    {
        auto r = std::make_unique<CalcoloVizar>();
        r->intTipoPratica = tipo;
        r->bVizarDaMorte = tipo == 1;
        r->Form_Load();
        return r;
    }

private slots:
    void init()
    {
        ImpostaDataOggi(QDate(2024, 2, 1));
        Funzioni().strSimboloEuro = QStringLiteral("€");
        m_archivio = std::make_unique<ArchivioCalcolo>();
        m_risposte = std::make_unique<RisposteMessaggi>();
        CollegamentiCalcolo() = {};
        Database &db = m_archivio->db();
        // A court with a range and a single amount by survivor.
        TribunaleDiProva minmax;
        minmax.chiave = QStringLiteral("Tribunale_Prova_Minmax");
        minmax.strTipoMorte = QStringLiteral("minmax");
        minmax.strCriterioMorte = QStringLiteral("Tabelle del tribunale di prova");
        AggiungiTribunale(db, minmax);
        AggiungiTabellaPunti(db, minmax.chiave, QString(), 100, [](int p, int a) { return p * 1000.0 + a; });
        const auto superstite = [&db](const char *nome, int ordine, qint64 minimo, qint64 massimo, qint64 unico, const char *criterio) {
            db.execute(QStringLiteral("INSERT INTO VizarMoraleDaMorte (Tabella, Superstite, Ordine, ImportoMinimo, ImportoMassimo, "
                                      "ImportoUnico, CriterioVizarDaMorte) VALUES ('Tribunale_Prova_Minmax', ?, ?, ?, ?, ?, ?)"),
                       QString::fromUtf8(nome), ordine, Money::fromInteger(minimo), Money::fromInteger(massimo),
                       Money::fromInteger(unico), criterio ? QVariant(QString::fromUtf8(criterio)) : QVariant());
        };
        superstite("Coniuge", 1, 30000, 60000, 0, "Convivenza stabile");
        superstite("Fratello", 2, 30000, 0, 15000, nullptr);
        // The deceased's theoretical damage: points × 1.000 + age column.
        TribunaleDiProva abcd;
        abcd.chiave = QStringLiteral("Tribunale_Prova_Abcd");
        abcd.strTipoMorte = QStringLiteral("abcd");
        AggiungiTribunale(db, abcd);
        AggiungiTabellaPunti(db, abcd.chiave, QString(), 100, [](int p, int a) { return p * 1000.0 + a; });
        // The shipped points of the official Rome 2007 table.
        TribunaleDiProva punti;
        punti.chiave = QStringLiteral("Tribunale_Roma_2007_(ufficiale)");
        punti.strTipoMorte = QStringLiteral("punti");
        punti.curValorePuntoMorte = Money::fromInteger(8000);
        AggiungiTribunale(db, punti);
        AggiungiTabellaPunti(db, punti.chiave, QString(), 100, [](int p, int a) { return p * 1000.0 + a; });
    }
    void cleanup()
    {
        m_risposte.reset();
        m_archivio.reset();
        ImpostaDataOggi(QDate());
    }

    // The court's range, its average and the final measure with the
    // percentage and the share; the single amount; the user's own award; the
    // free-text entry.
    void premioDalleTabelle()
    {
        auto w = apri(1, QStringLiteral("Tribunale Prova Minmax"), QStringLiteral("20"));
        QCOMPARE(w->cboCategoriaDanneggiati->currentText(), QStringLiteral("Coniuge"));
        QCOMPARE(importo(*w, "txtImportoMinimo(0)"), m("30.000,00"));
        QCOMPARE(importo(*w, "txtImportoMedio(0)"), m("45.000,00"));
        QCOMPARE(importo(*w, "txtImportoMassimo(0)"), m("60.000,00"));
        QVERIFY(!w->frmMorte[2]->isHidden() && w->frmMorte[3]->isHidden());
        QVERIFY(!w->imgFreccia[18]->isHidden() && w->imgFreccia[20]->isHidden());
        QCOMPARE(w->txtCriterioMorte[1]->toPlainText(), QStringLiteral("CRITERIO SPECIFICO DANNO DA MORTE\nConvivenza stabile"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("45.000,00"));
        w->txtAumentoDiminuzioneMorte->setText(QStringLiteral("-10"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("40.500,00"));
        QCOMPARE(importo(*w, "txtTotaleVizarMoraleDaMorte(0)"), m("32.400,00"));
        QCOMPARE(importo(*w, "txtRiepilogoMorte(0)"), m("32.400,00"));
        // An emptied percentage reads "0,00".
        w->txtAumentoDiminuzioneMorte->clear();
        QCOMPARE(w->txtAumentoDiminuzioneMorte->text(), QStringLiteral("0,00"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("45.000,00"));

        // The user's award: typed in lire, converted once; it marks the case modified.
        w->bPraticaModificata = false;
        QVERIFY(MostraAttiva(w.get()));
        w->cmdTab_Click(2);
        w->txtMod_ImportoUtente[1]->setFocus();
        w->txtMod_ImportoUtente[1]->selectAll();
        QTest::keyClicks(w->txtMod_ImportoUtente[1], QStringLiteral("96813500"));   // 50.000,00 euro
        QCOMPARE(w->txtMod_ImportoUtente[1]->text(), QStringLiteral("96813500"));
        QCOMPARE(importo(*w, "txtMod_ImportoUtente(0)"), m("50.000,00"));
        QVERIFY(w->bPraticaModificata);
        QCOMPARE(w->arrOrigineValore[4], QStringLiteral("U"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("50.000,00"));
        QVERIFY(w->imgFreccia[18]->isHidden() && !w->imgFreccia[20]->isHidden() && !w->imgAnnulla[20]->isHidden());
        // Equal to the average, the user's award is the table's.
        w->txtMod_ImportoUtente[0]->setFocus();
        w->txtMod_ImportoUtente[0]->selectAll();
        QTest::keyClicks(w->txtMod_ImportoUtente[0], QStringLiteral("45000"));
        QCOMPARE(w->arrOrigineValore[4], QStringLiteral("C"));
        QVERIFY(!w->imgFreccia[18]->isHidden() && w->imgAnnulla[20]->isHidden());

        // A single-amount row: its amount, frame 3; the old range stays unused.
        w->cboCategoriaDanneggiati->setCurrentIndex(1);
        QVERIFY(w->frmMorte[2]->isHidden() && !w->frmMorte[3]->isHidden());
        QCOMPARE(importo(*w, "txtImportoUnico(0)"), m("15.000,00"));
        QCOMPARE(importo(*w, "txtImportoMedio(0)"), m("45.000,00"));
        QVERIFY(w->txtCriterioMorte[1]->isHidden());
        QCOMPARE(w->arrOrigineValore[4], QStringLiteral("U"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("45.000,00"));

        // The free-text entry: no table amount, the user's award alone.
        w->cboCategoriaDanneggiati->setCurrentIndex(w->cboCategoriaDanneggiati->count() - 1);
        QCOMPARE(w->cboCategoriaDanneggiati->currentText(), strCategoriaLibera);
        QVERIFY(!w->txtCategoriaDanneggiato->isHidden());
        QCOMPARE(importo(*w, "txtImportoUnico(0)"), Money());
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("45.000,00"));
        w->imgAnnulla_Click(20);
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), Money());
        QCOMPARE(importo(*w, "txtRiepilogoMorte(0)"), Money());
    }

    // Saved and reopened: the category, the percentage and the user's award
    // give the same final measure and total.
    void premioDalleTabelleRiaperto()
    {
        {
            auto w = apri(1, QStringLiteral("Tribunale Prova Minmax"), QStringLiteral("20"));
            w->txtAumentoDiminuzioneMorte->setText(QStringLiteral("-10"));
            w->txtMod_ImportoUtente[0]->setText(QStringLiteral("50.000,00"));
            QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("45.000,00"));
            w->RegistraPratica();
            QVERIFY(PraticaCorrente().lngIDPratica != -1);
        }
        auto r = riapri(1);
        QVERIFY(r->bAperta);
        QCOMPARE(r->cboCategoriaDanneggiati->currentText(), QStringLiteral("Coniuge"));
        QCOMPARE(r->arrOrigineValore[4], QStringLiteral("U"));
        QCOMPARE(importo(*r, "txtTotaleConclusivo(0)"), m("45.000,00"));
        QCOMPARE(importo(*r, "txtTotaleVizarMoraleDaMorte(0)"), m("36.000,00"));
        QCOMPARE(importo(*r, "txtRiepilogoMorte(0)"), m("36.000,00"));
        QVERIFY(!r->bPraticaModificata);
    }

    // A shipped national table ("fisso", no survivor rows): only the
    // free-text entry, nothing chosen; the user's award is the measure.
    void premioFissoSuTabellaDistribuita()
    {
        auto w = apri(1, QStringLiteral("Micropermanente L. 57/2001 (01-04-2021)"));
        QVERIFY(w->cboTabella->currentIndex() >= 0);
        QCOMPARE(w->cboCategoriaDanneggiati->count(), 1);
        QCOMPARE(w->cboCategoriaDanneggiati->currentIndex(), -1);
        QVERIFY(w->frmMorte[2]->isHidden() && !w->frmMorte[3]->isHidden());
        w->txtMod_ImportoUtente[0]->setText(QStringLiteral("100.000,00"));
        w->txtAumentoDiminuzioneMorte->setText(QStringLiteral("5"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("105.000,00"));
        QCOMPARE(importo(*w, "txtRiepilogoMorte(0)"), m("105.000,00"));
    }

    // The national table has no death categories: the page says so while no
    // award is entered, and the free description follows its entry whenever
    // the page is shown, in a new case and in the case reopened.
    void tabellaSenzaCategorie()
    {
        const QString nazionale = QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)");
        auto w = apri(1, nazionale);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->cmdTab_Click(2);
        QVERIFY(w->lblMorteSenzaImporti->isVisible());
        QCOMPARE(w->lblMorteSenzaImporti->text(), strMorteSenzaImporti);
        QVERIFY(!w->txtCategoriaDanneggiato->isVisible());
        // The free-text entry chosen while another page is shown.
        w->cmdTab_Click(3);
        w->cboCategoriaDanneggiati->setCurrentIndex(0);
        w->cmdTab_Click(2);
        QVERIFY(w->txtCategoriaDanneggiato->isVisible());
        w->txtCategoriaDanneggiato->setText(QStringLiteral("Nipote convivente"));
        QVERIFY(w->lblMorteSenzaImporti->isVisible());
        w->txtMod_ImportoUtente[0]->setText(QStringLiteral("50.000,00"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("50.000,00"));
        QVERIFY(!w->lblMorteSenzaImporti->isVisible());
        w->RegistraPratica();
        QVERIFY(!w->bPraticaModificata);
        w.reset();
        auto r = riapri(1);
        r->show();
        QVERIFY(QTest::qWaitForWindowExposed(r.get()));
        r->cmdTab_Click(2);
        QCOMPARE(r->cboCategoriaDanneggiati->currentIndex(), r->cboCategoriaDanneggiati->count() - 1);
        QVERIFY(r->txtCategoriaDanneggiato->isVisible());
        QCOMPARE(r->txtCategoriaDanneggiato->text(), QStringLiteral("Nipote convivente"));
        QVERIFY(!r->lblMorteSenzaImporti->isVisible());
        r->txtMod_ImportoUtente[0]->setText(QStringLiteral("0,00"));
        QVERIFY(r->lblMorteSenzaImporti->isVisible());
        r->bPraticaModificata = false;
    }

    // The points: the five lists, the measure, the Rome increase and
    // decrease, the user's value of a point and the user's award.
    void premioAPunti()
    {
        auto w = apri(1, QStringLiteral("Tribunale Roma 2007 (ufficiale)"));
        QVERIFY(!w->frmMorte[8]->isHidden() && w->frmMorte[0]->isHidden());
        QVERIFY(w->cboCategoriaDanneggiati->isHidden() && w->lblMorte[0]->isHidden());
        QCOMPARE(importo(*w, "txtEuroPerPunto(0)"), m("8.000,00"));
        const char *scelte[5] = {"Perdita del genitore", "anni 0-20", "anni 0-20", "Vittima e congiunto convivevano",
                                 "Assenza di altri congiunti conviventi"};
        for (int i = 0; i < 5; ++i) {
            w->cboVizarMorte_a_punti[i]->setCurrentIndex(CercaInElenco(w->cboVizarMorte_a_punti[i], QString::fromUtf8(scelte[i]), true));
            QVERIFY2(w->cboVizarMorte_a_punti[i]->currentIndex() >= 0, scelte[i]);
        }
        QCOMPARE(w->txtVizarMorte_a_punti[0]->text(), QStringLiteral("18"));
        QCOMPARE(w->txtVizarMorte_a_punti[5]->text(), QStringLiteral("30"));
        QCOMPARE(importo(*w, "txtMisuraRisarcimento(0)"), m("240.000,00"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("240.000,00"));
        // Half a point shows as "0,5".
        w->cboVizarMorte_a_punti[1]->setCurrentIndex(CercaInElenco(w->cboVizarMorte_a_punti[1], QStringLiteral("oltre 80 anni"), true));
        QCOMPARE(w->txtVizarMorte_a_punti[1]->text(), QStringLiteral("0,5"));
        QCOMPARE(w->txtVizarMorte_a_punti[5]->text(), QStringLiteral("26,5"));
        w->cboVizarMorte_a_punti[1]->setCurrentIndex(CercaInElenco(w->cboVizarMorte_a_punti[1], QStringLiteral("anni 0-20"), true));

        w->optAumentoRoma[1]->click();
        w->optDiminuzioneRoma[2]->click();
        QCOMPARE(importo(*w, "txtAumentoRoma(0)"), m("80.000,00"));
        QCOMPARE(importo(*w, "txtDiminuzioneRoma(0)"), m("160.000,00"));
        QCOMPARE(importo(*w, "txtRisarcimentoRoma(0)"), m("160.000,00"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("160.000,00"));
        // The fraction 2/5 and the percentage 40 give the same increase; the
        // fraction with one term keeps it at 0.
        w->optDiminuzioneRoma[0]->click();
        w->optAumentoRoma[3]->click();
        QCOMPARE(importo(*w, "txtAumentoRoma(0)"), Money());
        w->txtNumeratoreAumentoRoma->setText(QStringLiteral("2"));
        QCOMPARE(importo(*w, "txtAumentoRoma(0)"), Money());
        w->txtDenominatoreAumentoRoma->setText(QStringLiteral("5"));
        QCOMPARE(importo(*w, "txtAumentoRoma(0)"), m("96.000,00"));
        w->optAumentoRoma[4]->click();
        QVERIFY(w->txtNumeratoreAumentoRoma->text().isEmpty());
        w->txtPercAumentoRoma->setText(QStringLiteral("40"));
        QCOMPARE(importo(*w, "txtAumentoRoma(0)"), m("96.000,00"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("336.000,00"));

        // The user's value of a point.
        w->txtMod_EuroPerPunto[0]->setText(QStringLiteral("10.000,00"));
        QCOMPARE(w->arrOrigineValore[6], QStringLiteral("U"));
        QCOMPARE(importo(*w, "txtMisuraRisarcimento(0)"), m("300.000,00"));
        QVERIFY(w->imgFreccia[26]->isHidden() && !w->imgFreccia[27]->isHidden() && !w->imgAnnulla[0]->isHidden());
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("420.000,00"));
        // The user's award becomes the final measure; another category discards it.
        w->txtMod_MisuraRisarcimento[0]->setText(QStringLiteral("200.000,00"));
        QCOMPARE(w->arrOrigineValore[7], QStringLiteral("U"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("200.000,00"));
        QCOMPARE(importo(*w, "txtRiepilogoMorte(0)"), m("200.000,00"));
        w->cboVizarMorte_a_punti[0]->setCurrentIndex(CercaInElenco(w->cboVizarMorte_a_punti[0], QStringLiteral("Perdita del figlio"), true));
        QCOMPARE(importo(*w, "txtMod_MisuraRisarcimento(0)"), Money());
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("448.000,00"));
    }

    // A "punti" case saved with the user's award reopens with that award as
    // its final measure, though the replayed options discard it on the way.
    void premioAPuntiRiaperto()
    {
        qint32 id = -1;
        {
            auto w = apri(1, QStringLiteral("Tribunale Roma 2007 (ufficiale)"));
            for (int i = 0; i < 5; ++i)
                w->cboVizarMorte_a_punti[i]->setCurrentIndex(0);
            w->optAumentoRoma[2]->click();
            w->txtMod_MisuraRisarcimento[0]->setText(QStringLiteral("123.456,78"));
            QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("123.456,78"));
            w->RegistraPratica();
            id = PraticaCorrente().lngIDPratica;
            QVERIFY(id != -1);
        }
        auto r = riapri(1);
        QVERIFY(r->bAperta);
        QVERIFY(r->optAumentoRoma[2]->isChecked());
        QCOMPARE(importo(*r, "txtMod_MisuraRisarcimento(0)"), m("123.456,78"));
        QCOMPARE(r->arrOrigineValore[7], QStringLiteral("U"));
        QCOMPARE(importo(*r, "txtTotaleConclusivo(0)"), m("123.456,78"));
        QCOMPARE(importo(*r, "txtRiepilogoMorte(0)"), m("123.456,78"));
    }

    // The sequence: the deceased's damage at 100 points in the year being
    // lived, the base fraction or the user's base, the relative's share, the
    // percentage; then saved and reopened.
    void sequenzaAbcd()
    {
        auto w = apri(1, QStringLiteral("Tribunale Prova Abcd"));
        QVERIFY(!w->frmMorte[5]->isHidden() && w->frmMorte[0]->isHidden());
        w->txtAnniDefunto->setText(QStringLiteral("45"));
        QCOMPARE(importo(*w, "txtVizarMorale100(0)"), m("100.046,00"));
        // Only the months: no new lookup.
        w->txtMesiDefunto->setText(QStringLiteral("3"));
        QCOMPARE(importo(*w, "txtVizarMorale100(0)"), m("100.046,00"));
        QCOMPARE(importo(*w, "txtVizarMoraleSuBiologico(0)"), m("25.011,50"));
        w->optQuotaReddito2[3]->click();
        QCOMPARE(importo(*w, "txtVizarMoraleSuBiologico(0)"), m("66.697,33"));
        w->optQuotaReddito2[4]->click();
        QCOMPARE(w->txtVizarMoraleSuBiologico[0]->text(), QStringLiteral("0,00"));
        w->txtNumReddito2->setText(QStringLiteral("3"));
        QCOMPARE(w->txtVizarMoraleSuBiologico[0]->text(), QStringLiteral("0,00"));
        w->txtDenReddito2->setText(QStringLiteral("4"));
        QCOMPARE(importo(*w, "txtVizarMoraleSuBiologico(0)"), m("75.034,50"));
        // The relative's share: a quarter, then the free fraction (index 3).
        QCOMPARE(importo(*w, "txtVizarMoraleAlSopravvissuto(0)"), m("18.758,63"));
        w->optQuotaReddito3[3]->click();
        w->txtNumReddito3->setText(QStringLiteral("1"));
        w->txtDenReddito3->setText(QStringLiteral("2"));
        QCOMPARE(importo(*w, "txtVizarMoraleAlSopravvissuto(0)"), m("37.517,25"));
        w->txtAumentoDiminuzioneMorte->setText(QStringLiteral("-20"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("30.013,80"));
        // The user's base takes the place of the computed one.
        w->txtMod_VizarMoraleSuBiologico[0]->setText(QStringLiteral("50.000,00"));
        QCOMPARE(w->arrOrigineValore[5], QStringLiteral("U"));
        QVERIFY(w->imgFreccia[24]->isHidden() && !w->imgFreccia[25]->isHidden() && !w->imgAnnulla[25]->isHidden());
        QCOMPARE(importo(*w, "txtVizarMoraleAlSopravvissuto(0)"), m("25.000,00"));
        QCOMPARE(importo(*w, "txtTotaleConclusivo(0)"), m("20.000,00"));
        // A new age updates the computed base; the share follows the user's.
        w->txtAnniDefunto->setText(QStringLiteral("99"));
        QCOMPARE(importo(*w, "txtVizarMorale100(0)"), m("100.100,00"));
        QCOMPARE(importo(*w, "txtVizarMoraleAlSopravvissuto(0)"), m("25.000,00"));
        QCOMPARE(importo(*w, "txtRiepilogoMorte(0)"), m("20.000,00"));
        w->RegistraPratica();
        QVERIFY(PraticaCorrente().lngIDPratica != -1);

        auto r = riapri(1);
        QVERIFY(r->bAperta);
        QCOMPARE(importo(*r, "txtVizarMorale100(0)"), m("100.100,00"));
        QCOMPARE(importo(*r, "txtVizarMoraleAlSopravvissuto(0)"), m("25.000,00"));
        QCOMPARE(importo(*r, "txtTotaleConclusivo(0)"), m("20.000,00"));
        QCOMPARE(importo(*r, "txtRiepilogoMorte(0)"), m("20.000,00"));
    }

    // The relative's loss of income by the three methods, with the shipped
    // survival table; the lump sum at the exact share.
    void perditaRedditoDelCongiunto()
    {
        auto w = apri(1, QStringLiteral("Tribunale Prova Minmax"));
        // A share with a fraction (a case of the previous edition): used as it is.
        w->txtResponsabilitaDanneggiante->setText(QStringLiteral("66,5"));
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtRedditoEffettivo[0]->setText(QStringLiteral("36.500,00"));
        QCOMPARE(importo(*w, "txtDPRedditoCongiunto(0)"), m("9.125,00"));
        // Method 0 proposes today's legal rate.
        QVERIFY(w->optDPTipoPerditaReddito[0]->isChecked());
        QCOMPARE(w->txtTassoAnnuo->text(), QStringLiteral("2,50"));
        w->txtTassoAnnuo->setText(QStringLiteral("5"));
        w->txtPerditaAnni->setText(QStringLiteral("2"));
        QCOMPARE(importo(*w, "txtDPRedditoCongiunto(2)"), m("16.967,12"));
        QCOMPARE(importo(*w, "txtTotaleVizarPatrimoniale(0)"), m("11.283,1348"));
        // Method 1: the shipped calculated table at the relative's age.
        w->optDPTipoPerditaReddito[1]->click();
        QCOMPARE(importo(*w, "txtDPRedditoCongiunto(2)"), Money());
        w->cboTavolaSopravvivenzaReddito->setCurrentIndex(CercaInElenco(w->cboTavolaSopravvivenzaReddito, strTavolaMaschi, false));
        QCOMPARE(w->txtCoefficienteSopravvivenzaReddito->text(), QStringLiteral("17,3119"));
        QCOMPARE(importo(*w, "txtDPRedditoCongiunto(4)"), m("157.971,0875"));
        QCOMPARE(importo(*w, "txtTotaleVizarPatrimoniale(0)"), m("105.050,7732"));
        // The share changed while method 1 is in force follows into the total.
        w->optQuotaReddito[3]->click();
        QCOMPARE(importo(*w, "txtDPRedditoCongiunto(0)"), m("24.333,33"));
        QCOMPARE(importo(*w, "txtDPRedditoCongiunto(4)"), m("421.256,1756"));
        // Method 2: the lump sum at the exact share (66,5, not 66).
        w->optDPTipoPerditaReddito[2]->click();
        QCOMPARE(importo(*w, "txtTotaleVizarPatrimoniale(0)"), Money());
        w->txtForfaitReddito[0]->setText(QStringLiteral("500,00"));
        QCOMPARE(importo(*w, "txtTotaleVizarPatrimoniale(0)"), m("332,50"));
        QCOMPARE(importo(*w, "txtRIepilogoDP(0)"), m("332,50"));
    }

    // The presumed income: three times the social pension at the accident
    // date; a date in a gap of the shipped table is reported, not priced.
    void redditoPresunto()
    {
        auto w = apri(0, QString());
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w->optTipoRedditoGenerica[1]->click();
        QVERIFY(!w->txtRedditoEffettivo[0]->isEnabled());
        QVERIFY(!w->optTriploPensione[1]->isEnabled());   // no increased pension in the shipped table
        QCOMPARE(importo(*w, "txtTriploPensione(0)"), m("17.950,92"));
        QCOMPARE(w->txtTriploPensione[1]->text(), EuroInLire(m("17.950,92")).formatItalian(0));
        // A lire period: the lire shown exactly.
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-03-1969"));
        w->optTriploPensione_Click(0);
        QCOMPARE(w->txtTriploPensione[1]->text(), QStringLiteral("468.000"));
        QCOMPARE(importo(*w, "txtTriploPensione(0)"), LireInEuro(Money::fromInteger(468000)));
        // A year the table lacks: reported, the income left as it was.
        m_risposte->svuota();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-05-2010"));
        w->optTriploPensione_Click(0);
        QVERIFY(m_risposte->ultimoTesto().contains(QStringLiteral("10-05-2010")));
        QCOMPARE(w->txtTriploPensione[1]->text(), QStringLiteral("468.000"));
        // Back to the actual income.
        w->optTipoRedditoGenerica[0]->click();
        QVERIFY(w->txtRedditoEffettivo[0]->isEnabled());
        QCOMPARE(importo(*w, "txtTriploPensione(0)"), Money());
    }

    // The injured party's loss of earnings, permanent and temporary, in an
    // injury case and in one passed to the heirs; the total in the summary.
    void perditaCapacitaLavorativa_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("lesioni") << 0;
        QTest::newRow("jure hereditatis") << 2;
    }
    void perditaCapacitaLavorativa()
    {
        QFETCH(int, tipo);
        auto w = apri(tipo, QString());
        w->txtEtà->setText(QStringLiteral("40"));
        w->optApplicaDPIP[0]->click();
        w->cboTavolaSopravvivenza->setCurrentIndex(CercaInElenco(w->cboTavolaSopravvivenza, strTavolaMaschi, false));
        QCOMPARE(w->txtCoefficienteSopravvivenza->text(), QStringLiteral("17,3119"));
        w->txtRedditoEffettivo[0]->setText(QStringLiteral("20.000,00"));
        w->txtInvaliditàSpecifica->setText(QStringLiteral("10"));
        w->txtScarto->setText(QStringLiteral("10"));
        // 20.000 × 10 / 100 × 17,3119 = 34.623,80; less 10%.
        QCOMPARE(importo(*w, "txtDPSpecifica(0)"), m("31.161,42"));
        w->optApplicaDPIT[0]->click();
        w->txtRedditoEffettivo[0]->setText(QStringLiteral("36.500,00"));
        w->txtDPGiorniIT[1]->setText(QStringLiteral("10"));
        QCOMPARE(importo(*w, "txtDPParzialeITE(1)"), m("500,00"));
        QCOMPARE(w->txtDPParzialeITL[1]->text(), QStringLiteral("968.135"));
        QCOMPARE(importo(*w, "txtDPSpecifica(0)"), m("56.869,5915"));
        QCOMPARE(importo(*w, "txtTotaleVizarPatrimoniale(0)"), m("57.369,5915"));
        QCOMPARE(importo(*w, "txtRIepilogoDP(0)"), m("57.369,5915"));
        // "No" empties the periods' amounts, keeps their days.
        w->optApplicaDPIT[1]->click();
        QVERIFY(w->txtDPParzialeITE[1]->text().isEmpty());
        QCOMPARE(w->txtDPGiorniIT[1]->text(), QStringLiteral("10"));
        QCOMPARE(importo(*w, "txtTotaleVizarPatrimoniale(0)"), m("56.869,5915"));
        // "No" to the permanent loss: points, gap and coefficient emptied.
        w->optApplicaDPIP[1]->click();
        QVERIFY(w->txtCoefficienteSopravvivenza->text().isEmpty());
        QCOMPARE(importo(*w, "txtTotaleVizarPatrimoniale(0)"), Money());
        w->optApplicaDPIP[0]->click();
        QCOMPARE(w->txtCoefficienteSopravvivenza->text(), QStringLiteral("17,3119"));
    }

    // The four shipped calculated survival tables at 40 years, and under one
    // year of age the row of age 1.
    void tavoleCalcolate_data()
    {
        QTest::addColumn<QString>("tavola");
        QTest::addColumn<QString>("anni");
        QTest::addColumn<QString>("mesi");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("1981 femmine") << "ISTAT 1981 (femmine) tasso 5% (calcolata)" << "40" << "" << "17,5258";
        QTest::newRow("1981 maschi") << "ISTAT 1981 (maschi) tasso 5% (calcolata)" << "40" << "" << "16,3370";
        QTest::newRow("2002 femmine") << "ISTAT 2002 (femmine) tasso 5% (calcolata)" << "40" << "" << "18,1487";
        QTest::newRow("2002 maschi") << "ISTAT 2002 (maschi) tasso 5% (calcolata)" << "40" << "" << "17,3119";
        QTest::newRow("5 mesi") << "ISTAT 2002 (maschi) tasso 5% (calcolata)" << "0" << "5" << "20,3089";
    }
    void tavoleCalcolate()
    {
        QFETCH(QString, tavola);
        QFETCH(QString, anni);
        QFETCH(QString, mesi);
        QFETCH(QString, atteso);
        auto w = apri(0, QString());
        w->txtMesi->setText(mesi);
        w->txtEtà->setText(anni);
        w->optApplicaDPIP[0]->click();
        w->cboTavolaSopravvivenza->setCurrentIndex(CercaInElenco(w->cboTavolaSopravvivenza, tavola, false));
        QVERIFY(w->cboTavolaSopravvivenza->currentIndex() >= 0);
        QCOMPARE(w->txtCoefficienteSopravvivenza->text(), atteso);
    }

    // A point table without the row of 100 points: reported, the
    // theoretical damage kept, the window usable.
    void tabellaSenzaRigaCento()
    {
        TribunaleDiProva corto;
        corto.chiave = QStringLiteral("Tribunale_Prova_Corto");
        corto.strTipoMorte = QStringLiteral("abcd");
        AggiungiTribunale(m_archivio->db(), corto);
        AggiungiTabellaPunti(m_archivio->db(), corto.chiave, QString(), 60, [](int p, int a) { return p * 1000.0 + a; });
        auto w = apri(1, QStringLiteral("Tribunale Prova Corto"));
        m_risposte->svuota();
        w->txtAnniDefunto->setText(QStringLiteral("30"));
        QVERIFY(!m_risposte->messaggi().isEmpty());
        QVERIFY(m_risposte->ultimoTesto().contains(QStringLiteral("txtAnniDefunto_Change")));
        QVERIFY(w->txtVizarMorale100[0]->text().isEmpty() || importo(*w, "txtVizarMorale100(0)").isZero());
        w->txtMod_VizarMoraleSuBiologico[0]->setText(QStringLiteral("8.000,00"));
        QCOMPARE(importo(*w, "txtVizarMoraleAlSopravvissuto(0)"), m("2.000,00"));
    }

    // An injury case saved and reopened gives the same loss of earnings.
    void perditaCapacitaRiaperta()
    {
        {
            auto w = apri(0, QString());
            w->txtEtà->setText(QStringLiteral("40"));
            w->optApplicaDPIP[0]->click();
            w->cboTavolaSopravvivenza->setCurrentIndex(CercaInElenco(w->cboTavolaSopravvivenza, strTavolaMaschi, false));
            w->txtRedditoEffettivo[0]->setText(QStringLiteral("21.345,67"));
            w->txtInvaliditàSpecifica->setText(QStringLiteral("12"));
            w->optApplicaDPIT[0]->click();
            w->txtDPGiorniIT[0]->setText(QStringLiteral("25"));
            w->RegistraPratica();
            QVERIFY(PraticaCorrente().lngIDPratica != -1);
        }
        auto r = riapri(0);
        QVERIFY(r->bAperta);
        QCOMPARE(importo(*r, "txtRedditoEffettivo(0)"), m("21.345,67"));
        QCOMPARE(importo(*r, "txtDPSpecifica(0)"), m("44.344,0925"));
        QCOMPARE(importo(*r, "txtDPParzialeITE(0)"), m("1.462,0322"));
        QCOMPARE(importo(*r, "txtRIepilogoDP(0)"), m("45.806,1247"));
    }

};

QTEST_MAIN(TestCalcoloVizarMorte)
#include "tst_calcolovizarmorte.moc"
