// The summary of the calculation window and the fields around it, on a copy
// of the shipped archive: the cascades of the two columns and the totals
// (the worked figures), the revaluation step and its captions, the death
// layout, the options of revaluation and interest as a table of rules, the
// other damages and their load, the computed fields' keys, and what
// "Calcola" hands the ledger.
#include "calc/CalcoloVizar.h"
#include "calc/LookupTabellePunti.h"
#include "calc/MovimentoContabile.h"
#include "calc/RegistroMovimenti.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "db/AccessoArchivio.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

const QString strMicro = QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)");

Money m(const QString &t) { return ValoreCurrency(t); }
Money m(const QLineEdit *t) { return ValoreCurrency(t->text()); }


} // namespace

class TestRiepilogo : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProvaFinestraCalcolo> m_prova;

    std::unique_ptr<CalcoloVizar> apri(int tipo = 0, bool morte = false)
    {
        return ApriNuovaPraticaConDate(QStringLiteral("15-06-2020"), QStringLiteral("01-02-2024"), tipo, morte);
    }

private slots:
    void init() { m_prova = std::make_unique<ProvaFinestraCalcolo>(); }
    void cleanup() { m_prova.reset(); }

    // The worked figures of an injury case without a court table: each item
    // in both currencies, the base total and its lire, and the advance in
    // neither total nor in A.
    void totaliDelRiepilogo()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        QCOMPARE(w->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 0,00"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[1]->text(), QStringLiteral("L 0"));
        // The first column as the other pages write it.
        w->txtRiepilogoDBPerm[0]->setText(QStringLiteral("10.000,00"));
        w->txtRiepilogoDBTemp[0]->setText(QStringLiteral("1.500,00"));
        w->txtRiepilogoDM[0]->setText(QStringLiteral("2.000,00"));
        QCOMPARE(w->txtRiepilogoDBPerm[1]->text(), QStringLiteral("19.362.700"));
        // No table: nothing in the second column of the table items.
        QCOMPARE(w->txtDevalutazioneFineTemporanea[0]->text(), QString());
        QCOMPARE(w->lblRiep[8]->text(), QStringLiteral("Importo alla data della fine della invalidità temporanea"));
        // Other damages typed in euro, material damages and an advance typed in their grids.
        MostraPagina(*w, QStringLiteral("Altri danni"));
        Digita(w->txtAltriDanniDescrizione[0], QStringLiteral("Danno esistenziale"));
        Digita(w->txtAltriDanniImportoE[0], QStringLiteral("700"));
        QCOMPARE(w->txtAltriDanniImportoL[0]->text(), QStringLiteral("1.355.389"));
        MostraPagina(*w, QStringLiteral("Danni materiali"));
        ScriviRiga(w->grdDanniMateriali, 1, {"01-03-2021", "", "1050", "", "Cure"});
        MostraPagina(*w, QStringLiteral("Acconti"));
        ScriviRiga(w->grdAcconti, 1, {"01-04-2021", "", "500", "", "Acconto"});
        MostraPagina(*w, QStringLiteral("Riepilogo"));
        QCOMPARE(w->txtRiepilogoAltriDanni[0]->text(), QStringLiteral("700,00"));
        QCOMPARE(w->txtRiepilogoDMat[0]->text(), QStringLiteral("1.050,00"));
        QCOMPARE(w->txtRiepilogoAcconti[0]->text(), QStringLiteral("500,00"));
        QCOMPARE(w->txtRiepilogoAcconti2[1]->text(), QStringLiteral("968.135"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 15.250,00"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[1]->text(), QStringLiteral("L 29.528.118"));
        QCOMPARE(w->curTotaleLiquidazioneDanniE, Money::fromInteger(15250));
        // The pecuniary, other and material damages are at the accident date
        // already: the same euro amount in both columns.
        QCOMPARE(w->txtDevalutazioneDataSinistroE[3]->text(), QStringLiteral("700,00"));
        QCOMPARE(w->txtRiepilogoDMat2[0]->text(), QStringLiteral("1.050,00"));
        QCOMPARE(m(w->txtTotaleLiquidazioneAestimatio[0]), Money::fromInteger(1750));
        // Ticked, A is the base total, shown as its text.
        w->chkNonCalcolareAestimatio->setChecked(true);
        w->cmdPulsante_Click(9);
        QCOMPARE(w->txtImportoE[0]->text(), QStringLiteral("€ 15.250,00"));
        QCOMPARE(w->txtImporto[0]->text(), QStringLiteral("L 29.528.118"));
        const Money a = w->curTotaleDanniSinistroE;
        QCOMPARE(a, Money::fromInteger(1500 + 2000 + 700));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));

        // Without the advance neither total nor A moves.
        MostraPagina(*w, QStringLiteral("Acconti"));
        risposte.accoda(0);
        emit w->grdAcconti->ButtonClick(6, 1);
        QCOMPARE(w->txtRiepilogoAcconti[0]->text(), QStringLiteral("0,00"));
        w->cmdPulsante_Click(9);
        QCOMPARE(w->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 15.250,00"));
        QCOMPARE(w->curTotaleDanniSinistroE, a);
        QCOMPARE(w->txtImportoE[0]->text(), QStringLiteral("€ 15.250,00"));
        // A base total of 150,00 reads L 290.440 (290.440,5 to the even lira).
        w->txtRiepilogoDBPerm[0]->setText(QStringLiteral("0,00"));
        w->txtRiepilogoDBTemp[0]->setText(QStringLiteral("0,00"));
        w->txtRiepilogoDM[0]->setText(QStringLiteral("0,00"));
        w->txtAltriDanniDescrizione[0]->setText(QString());
        w->grdDanniMateriali->ImpostaCellaAttiva(1, 3);
        QTest::keyClick(w->grdDanniMateriali, Qt::Key_Delete);
        w->txtRiepilogoDBTemp[0]->setText(QStringLiteral("150,00"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 150,00"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[1]->text(), QStringLiteral("L 290.440"));
        w->bPraticaModificata = false;
    }

    // With a court table and an accident date the table items move to the
    // accident date (or the end of the temporary disability) and the
    // captions name the move.
    void rivalutazioneDelleVoci()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, strMicro, false));
        w->txtGiorniITA->setText(QStringLiteral("10"));
        risposte.svuota();
        w->txtRiepilogoDBTemp[0]->setText(QStringLiteral("1.500,00"));
        const Money rivalutato = m(w->txtDevalutazioneDataSinistroE[0]);
        QVERIFY2(rivalutato >= Money::fromInteger(1500), qPrintable(w->txtDevalutazioneDataSinistroE[0]->text()));
        QCOMPARE(w->txtDevalutazioneDataSinistroL[0]->text(), EuroInLire(rivalutato).formatItalian(0));
        QVERIFY2(w->lblRiep[9]->text().startsWith(QStringLiteral("Importi rivalutati alla data del sinistro (15-06-2020) ")),
                 qPrintable(w->lblRiep[9]->text()));
        const QString didascalia = w->lblRiep[9]->text();
        QCOMPARE(m(w->txtTotaleLiquidazioneAestimatio[0]), rivalutato);
        // Back to 0: the second column 0, the total without it, the caption kept.
        w->txtRiepilogoDBTemp[0]->setText(QStringLiteral("0,00"));
        QCOMPARE(m(w->txtDevalutazioneDataSinistroE[0]), Money());
        QCOMPARE(m(w->txtTotaleLiquidazioneAestimatio[0]), Money());
        QCOMPARE(w->lblRiep[9]->text(), didascalia);
        // The permanent damage to the end of the temporary disability.
        w->txtRiepilogoDBPerm[0]->setText(QStringLiteral("10.000,00"));
        QVERIFY(w->lblRiep[8]->text().startsWith(
            QStringLiteral("Importo rivalutato alla data della fine della invalidità temporanea (25-06-2020) ")));
        QVERIFY(m(w->txtDevalutazioneFineTemporanea[0]) >= Money::fromInteger(10000));
        // An accident before the table's date devalues, with the sign "-".
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2010"));
        w->txtRiepilogoDM[0]->setText(QStringLiteral("2.000,00"));
        QVERIFY2(w->lblRiep[9]->text().startsWith(QStringLiteral("Importi devalutati alla data del sinistro (15-06-2010) -")),
                 qPrintable(w->lblRiep[9]->text()));
        QVERIFY(m(w->txtDevalutazioneDataSinistroE[1]) < Money::fromInteger(2000));
        QVERIFY2(risposte.messaggi().isEmpty() || risposte.messaggi().last().tipo != TipoMessaggio::Semplice,
                 qPrintable(risposte.ultimoTesto()));
        w->bPraticaModificata = false;
    }

    // A falling index between an accident and a later table date: the
    // devalued permanent damage rises, and its caption says so with one
    // sign; the word names the move back to the earlier date.
    void indiceCheScende()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("15-01-2020"), QStringLiteral("01-02-2024"));
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, strMicro, false));
        risposte.svuota();
        w->txtRiepilogoDBPerm[0]->setText(QStringLiteral("4.124,24"));
        w->txtGiorniITA->setText(QStringLiteral("15"));
        QCOMPARE(w->txtDevalutazioneFineTemporanea[0]->text(), QStringLiteral("4.132,29"));
        QCOMPARE(w->lblRiep[8]->text(),
                 QStringLiteral("Importo devalutato alla data della fine della invalidità temporanea (30-01-2020) +0,20%"));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        w->bPraticaModificata = false;
    }

    // A table whose start date is missing: the move that needs it empties
    // its amount and the caption names no move nor an earlier percentage;
    // "Non calcolare" reports it instead of leaving the options in silence.
    void tabellaSenzaDecorrenza()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("15-03-2021"), QStringLiteral("01-02-2024"));
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, strMicro, false));
        w->txtRiepilogoDBTemp[0]->setText(QStringLiteral("1.500,00"));
        QVERIFY2(w->lblRiep[9]->text().endsWith(QLatin1Char('%')), qPrintable(w->lblRiep[9]->text()));
        m_prova->db().execute(QStringLiteral("UPDATE DettaglioTribunali SET DataDecorrenza = NULL WHERE Tabella = ?"),
                              QStringLiteral("Micropermanente_L*_57/2001_(01-04-2020)"));
        InvalidaTabellePunti();
        risposte.svuota();
        w->txtRiepilogoDBTemp[0]->setText(QStringLiteral("1.600,00"));
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().contains(QStringLiteral("manca la data di decorrenza")), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(w->txtDevalutazioneDataSinistroE[0]->text(), QString());
        QCOMPARE(w->lblRiep[9]->text(), QStringLiteral("Importi alla data del sinistro"));
        risposte.svuota();
        w->chkNonCalcolareAestimatio->setChecked(true);
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().contains(QStringLiteral("in Lesvara.CalcoloVizar.chkNonCalcolareAestimatio_Click at line 3")),
                 qPrintable(risposte.ultimoTesto()));
        QVERIFY(risposte.ultimoTesto().contains(QStringLiteral("manca la data di decorrenza")));
        w->bPraticaModificata = false;
    }

    // Dates written from code, past their validation: no caption keeps the
    // dates it named before (the accident, the end of the temporary
    // disability counted from it, the settlement), and each names the new.
    void didascalieSeguonoLeDate_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("morte");
        QTest::newRow("lesioni") << 0 << false;
        QTest::newRow("morte") << 1 << true;
        QTest::newRow("tipo 2") << 2 << false;
    }
    void didascalieSeguonoLeDate()
    {
        QFETCH(int, tipo);
        QFETCH(bool, morte);
        RisposteMessaggi risposte;
        auto w = apri(tipo, morte);
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, strMicro, false));
        w->txtGiorniITA->setText(QStringLiteral("10"));
        for (QLineEdit *t : {w->txtRiepilogoDBPerm[0], w->txtRiepilogoDBTemp[0], w->txtRiepilogoDM[0],
                             w->txtRiepilogoMorte[0], w->txtRiepilogoCongiunto[0], w->txtRiepilogoCongiunto[4]})
            t->setText(QStringLiteral("1.000,00"));
        auto didascalie = [&w](const QString &data) {
            QStringList l;
            for (QLabel *e : w->findChildren<QLabel *>())
                if (e->text().contains(data))
                    l << e->objectName() + QStringLiteral(": ") + e->text();
            return l;
        };
        const QStringList sinistro = didascalie(QStringLiteral("15-06-2020"));
        const QStringList fine = didascalie(QStringLiteral("25-06-2020"));
        const QStringList liquidazione = didascalie(QStringLiteral("01-02-2024"));
        QVERIFY2(sinistro.size() >= 3, qPrintable(sinistro.join(QLatin1Char('\n'))));
        QVERIFY2(!fine.isEmpty(), qPrintable(fine.join(QLatin1Char('\n'))));
        QVERIFY2(!liquidazione.isEmpty(), qPrintable(liquidazione.join(QLatin1Char('\n'))));
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("11-03-2021"));
        w->txtDataLiquidazione->ImpostaTesto(QStringLiteral("05-09-2025"));
        for (const char *vecchia : {"15-06-2020", "25-06-2020", "01-02-2024"})
            QVERIFY2(didascalie(QString::fromLatin1(vecchia)).isEmpty(),
                     qPrintable(didascalie(QString::fromLatin1(vecchia)).join(QLatin1Char('\n'))));
        QCOMPARE(didascalie(QStringLiteral("11-03-2021")).size(), sinistro.size());
        QCOMPARE(didascalie(QStringLiteral("21-03-2021")).size(), fine.size());
        QCOMPARE(didascalie(QStringLiteral("05-09-2025")).size(), liquidazione.size());
        w->bPraticaModificata = false;
    }

    // The death layout: the relative's and the death items, the injury
    // handlers silent; a case of kind 2 sums as an injury case.
    void casoDiMorte()
    {
        RisposteMessaggi risposte;
        auto w = apri(1, true);
        w->txtRiepilogoDBPerm[0]->setText(QStringLiteral("5.000,00"));
        QCOMPARE(w->txtRiepilogoDBPerm[1]->text(), QString());
        QCOMPARE(w->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 0,00"));
        w->txtRiepilogoMorte[0]->setText(QStringLiteral("100.000,00"));
        w->txtRiepilogoCongiunto[4]->setText(QStringLiteral("300,00"));
        QCOMPARE(w->txtRiepilogoMorte[1]->text(), QStringLiteral("193.627.000"));
        QCOMPARE(w->txtRiepilogoCongiunto[5]->text(), QStringLiteral("580.881"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 100.300,00"));
        // A lire element alone changes nothing else.
        w->txtRiepilogoMorte[3]->setText(QStringLiteral("1"));
        QCOMPARE(m(w->txtTotaleLiquidazioneAestimatio[0]), Money());
        w->bPraticaModificata = false;

        auto k2 = apri(2, false);
        k2->txtRiepilogoDBPerm[0]->setText(QStringLiteral("5.000,00"));
        QCOMPARE(k2->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 5.000,00"));
        QVERIFY(!k2->frmRiep[0]->isHidden());
        QVERIFY(k2->frmRiep[5]->isHidden());
        k2->bPraticaModificata = false;
    }

    // The lire of the other damages written after the euro stands as typed.
    void altriDanni()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->txtConcorsoDanneggiato->setText(QStringLiteral("50"));
        MostraPagina(*w, QStringLiteral("Altri danni"));
        Digita(w->txtAltriDanniDescrizione[1], QStringLiteral("Danno psichico"));
        Digita(w->txtAltriDanniImportoE[1], QStringLiteral("100"));
        QCOMPARE(w->txtAltriDanniImportoL[1]->text(), QStringLiteral("193.627"));
        Digita(w->txtAltriDanniDescrizione[2], QStringLiteral("Altro"));
        Digita(w->txtAltriDanniImportoL[2], QStringLiteral("193627"));
        QCOMPARE(w->txtAltriDanniImportoE[2]->text(), QStringLiteral("100,00"));
        QCOMPARE(w->txtSommaAltriDanni[0]->text(), QStringLiteral("200,00"));
        QCOMPARE(w->txtSommaAltriDanni[1]->text(), QStringLiteral("387.254"));
        QCOMPARE(w->txtTotaleAltriDanni[0]->text(), QStringLiteral("100,00"));
        QCOMPARE(w->txtTotaleAltriDanni[1]->text(), QStringLiteral("193.627"));
        QCOMPARE(w->txtDevalutazioneDataSinistroL[3]->text(), QStringLiteral("193.627"));
        QCOMPARE(w->txtRiepilogoAltriDanni[1]->text(), QStringLiteral("193.627"));
        // An emptied description clears its row from the sums and totals.
        Digita(w->txtAltriDanniDescrizione[1], QString());
        QCOMPARE(w->txtAltriDanniImportoE[1]->text(), QStringLiteral("0,00"));
        QCOMPARE(w->txtSommaAltriDanni[0]->text(), QStringLiteral("100,00"));
        QCOMPARE(w->txtTotaleAltriDanni[0]->text(), QStringLiteral("50,00"));
        // Tab from the last field goes back to the first.
        w->txtAltriDanniImportoL[4]->setFocus();
        QTest::keyClick(w->txtAltriDanniImportoL[4], Qt::Key_Tab);
        QVERIFY(w->txtAltriDanniDescrizione[0]->hasFocus());

        // Saved and reopened, the fifteen stored fields come back as they
        // were: 233.321 lire read back as euro would be 120,5003.
        Digita(w->txtAltriDanniDescrizione[3], QStringLiteral("Occhiali"));
        Digita(w->txtAltriDanniImportoE[3], QStringLiteral("120,50"));
        QCOMPARE(w->txtAltriDanniImportoL[3]->text(), QStringLiteral("233.321"));
        w->RegistraPratica();
        QVERIFY(!w->bPraticaModificata);
        auto leggi = [this] {
            Statement st = m_prova->db().prepare(QStringLiteral(
                "SELECT DescrizioneUtente1, ImportoUtenteE1, ImportoUtenteL1, DescrizioneUtente2, ImportoUtenteE2, ImportoUtenteL2,"
                " DescrizioneUtente3, ImportoUtenteE3, ImportoUtenteL3, DescrizioneUtente4, ImportoUtenteE4, ImportoUtenteL4,"
                " DescrizioneUtente5, ImportoUtenteE5, ImportoUtenteL5 FROM Pratiche"));
            QStringList out;
            if (st.step())
                for (int c = 0; c < 15; ++c)
                    out << st.value(c).toString();
            return out;
        };
        const QStringList prima = leggi();
        w.reset();
        auto r = RiapriPratica();
        QCOMPARE(m(r->txtAltriDanniImportoE[3]), Money::fromItalian(QStringLiteral("120,50")).value());
        QCOMPARE(m(r->txtAltriDanniImportoL[3]), Money::fromInteger(233321));
        QVERIFY(!r->bPraticaModificata);
        r->bPraticaModificata = true;
        r->RegistraPratica();
        QCOMPARE(leggi(), prima);
    }

    // The lire base total is the conversion of the euro total, however the
    // items came (each lire amount rounded on its own sums a lira less),
    // after typing in either currency and after the case is reopened.
    void lireDelTotaleBase()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        MostraPagina(*w, QStringLiteral("Altri danni"));
        for (int i : {0, 1}) {
            Digita(w->txtAltriDanniDescrizione[i], QStringLiteral("Danno %1").arg(i));
            Digita(w->txtAltriDanniImportoE[i], QStringLiteral("0,26"));
            QCOMPARE(w->txtAltriDanniImportoL[i]->text(), QStringLiteral("503"));
        }
        QCOMPARE(w->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 0,52"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[1]->text(), QStringLiteral("L 1.007"));
        Digita(w->txtAltriDanniDescrizione[2], QStringLiteral("Danno 2"));
        Digita(w->txtAltriDanniImportoL[2], QStringLiteral("503"));
        // The page's total too: the lire of its euro figure, never the lire items summed (1.509).
        QCOMPARE(w->txtSommaAltriDanni[1]->text(), QStringLiteral("1.510"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 0,78"));
        QCOMPARE(w->txtTotaleLiquidazioneDanni[1]->text(), QStringLiteral("L 1.510"));
        QCOMPARE(w->curTotaleLiquidazioneDanniL, Money::fromInteger(1510));
        w->RegistraPratica();
        QVERIFY(!w->bPraticaModificata);
        w.reset();
        auto r = RiapriPratica();
        QCOMPARE(r->txtTotaleLiquidazioneDanni[0]->text(), QStringLiteral("€ 0,78"));
        QCOMPARE(r->txtTotaleLiquidazioneDanni[1]->text(), QStringLiteral("L 1.510"));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
    }

    // The computed fields: nothing typed, no Backspace, no Delete; Ctrl+C
    // copies the value, Ctrl+Shift+C nothing.
    void campiCalcolati_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char *n : {"txtRiepilogoDBPerm(0)", "txtTotaleLiquidazioneDanni(0)", "txtTotaleLiquidazioneAestimatio(1)",
                              "txtDMSpeseMediche(0)", "txtTotaleDanniMateriali(1)", "txtSommaAltriDanni(0)",
                              "txtTotaleAltriDanni(0)", "txtTotaleAcconti(0)", "txtRiepilogoCongiunto(6)"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void campiCalcolati()
    {
        QFETCH(QString, nome);
        RisposteMessaggi risposte;
        auto w = apri();
        QLineEdit *t = w->campo(nome);
        QVERIFY(t);
        t->setText(QStringLiteral("1.234,56"));
        // As the field shows it: a lire field in whole lire.
        const QString scritto = t->text();
        t->setFocus();
        t->setCursorPosition(3);
        QTest::keyClicks(t, QStringLiteral("78"));
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClick(t, Qt::Key_Delete);
        QCOMPARE(t->text(), scritto);
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("prima"));
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), scritto);
        w->bPraticaModificata = false;
    }

    // The options of revaluation and interest as a table: the choice made,
    // then which items are enabled and chosen.
    void regoleDelleOpzioni_data()
    {
        QTest::addColumn<QString>("scelte");      // "opzione:indice" in order
        QTest::addColumn<QString>("abilitati");   // 1/0: ISTAT(0,1), base(0,1,2), tasso(0,1), libero, frequenze(0,1,2)
        QTest::addColumn<int>("base");
        QTest::newRow("iniziale") << "" << "11 111 11 0 111" << 0;
        QTest::newRow("rivalutazione no") << "optApplicaRivalutazione:1" << "00 001 11 0 000" << 2;
        QTest::newRow("rivalutazione di nuovo sì") << "optApplicaRivalutazione:1 optApplicaRivalutazione:0" << "11 111 11 0 000" << 2;
        QTest::newRow("interessi no") << "optApplicaInteressi:1" << "11 000 00 0 000" << 0;
        QTest::newRow("interessi no, tasso libero prima") << "optTasso:1 optApplicaInteressi:1" << "11 000 00 0 000" << 0;
        QTest::newRow("tasso libero") << "optTasso:1" << "11 111 11 1 111" << 0;
        QTest::newRow("base puro") << "optSuQualeCapitale:2" << "11 111 11 0 000" << 2;
        QTest::newRow("interessi no poi rivalutazione sì")
            << "optApplicaInteressi:1 optApplicaRivalutazione:1 optApplicaRivalutazione:0" << "11 000 00 0 000" << 2;
    }
    void regoleDelleOpzioni()
    {
        QFETCH(QString, scelte);
        QFETCH(QString, abilitati);
        QFETCH(int, base);
        RisposteMessaggi risposte;
        auto w = apri();
        for (const QString &s : scelte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto *o = qobject_cast<QRadioButton *>(w->controllo(s.section(QLatin1Char(':'), 0, 0) + QLatin1Char('(')
                                                                + s.section(QLatin1Char(':'), 1) + QLatin1Char(')')));
            QVERIFY(o);
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(4, o->height() / 2));
            QVERIFY(o->isChecked());
        }
        const QList<QWidget *> controlli{w->optIndiceISTAT[0], w->optIndiceISTAT[1], w->optSuQualeCapitale[0],
                                         w->optSuQualeCapitale[1], w->optSuQualeCapitale[2], w->optTasso[0], w->optTasso[1],
                                         w->txtTassoLibero, w->optFrequenzaRivalutazione[0], w->optFrequenzaRivalutazione[1],
                                         w->optFrequenzaRivalutazione[2]};
        QString stato;
        for (int i = 0; i < controlli.size(); ++i) {
            if (i == 2 || i == 5 || i == 7 || i == 8)
                stato += QLatin1Char(' ');
            stato += controlli[i]->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(stato, abilitati);
        QVERIFY(w->optSuQualeCapitale[base]->isChecked());
        QCOMPARE(w->lblRivalutazione[12]->isEnabled(), w->optIndiceISTAT[0]->isEnabled());
        // The flag follows the revaluation's click (the pages that run the
        // ledger set it when shown).
        if (scelte.contains(QLatin1String("optApplicaRivalutazione")))
            QCOMPARE(w->bApplicaRivalutazione, w->optApplicaRivalutazione[0]->isChecked());
        if (!w->optTasso[1]->isChecked())
            QCOMPARE(w->txtTassoLibero->text(), QStringLiteral("0,00"));
        // The choices are saved as they stand and come back.
        w->RegistraPratica();
        const auto prima = std::make_tuple(w->optApplicaRivalutazione[0]->isChecked(), w->optApplicaInteressi[0]->isChecked(),
                                           base, w->optTasso[1]->isChecked());
        w.reset();
        auto r = RiapriPratica();
        QCOMPARE(std::make_tuple(r->optApplicaRivalutazione[0]->isChecked(), r->optApplicaInteressi[0]->isChecked(),
                                 int(std::find_if(r->optSuQualeCapitale.begin(), r->optSuQualeCapitale.end(),
                                                  [](QRadioButton *o) { return o->isChecked(); })
                                     - r->optSuQualeCapitale.begin()),
                                 r->optTasso[1]->isChecked()),
                 prima);
        // The load selects the rate after the interest: the free rate's field follows the rate alone.
        QCOMPARE(r->txtTassoLibero->isEnabled(), r->optTasso[1]->isChecked());
    }

    // "Calcola" hands the ledger the permanent damage of the column in use as
    // its own movement at the end of the temporary disability, and row A.
    void movimentoDelBiologico()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, strMicro, false));
        w->txtGiorniITA->setText(QStringLiteral("10"));
        w->txtRiepilogoDBPerm[0]->setText(QStringLiteral("10.000,00"));
        w->txtRiepilogoDBTemp[0]->setText(QStringLiteral("1.500,00"));
        risposte.svuota();
        w->cmdPulsante_Click(9);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        const ElencoMovimenti &mov = arrMovimenti;
        bool trovato = false;
        for (int i = 0; i < mov.LimiteSuperiore(); ++i) {
            const MovimentoContabile &mc = mov[i];
            if (mc.strCausale == RegistroMovimenti::strCausaleBiologico) {
                trovato = true;
                QCOMPARE(mc.dData, QDate(2020, 6, 25));
                QCOMPARE(Money::fromDouble(mc.dblImporto), m(w->txtDevalutazioneFineTemporanea[0]));
            }
        }
        QVERIFY(trovato);
        // Row A is the total of the revalued column.
        QCOMPARE(m(w->txtImportoE[0]->text()), m(w->txtTotaleLiquidazioneAestimatio[0]));
        QCOMPARE(m(w->txtImportoE[6]->text()),
                 m(w->txtImportoE[0]->text()) + m(w->txtImportoE[4]->text()) + m(w->txtImportoE[5]->text()));
        // Ticked: the first column's permanent damage.
        w->chkNonCalcolareAestimatio->setChecked(true);
        w->cmdPulsante_Click(9);
        for (int i = 0; i < arrMovimenti.LimiteSuperiore(); ++i)
            if (arrMovimenti[i].strCausale == RegistroMovimenti::strCausaleBiologico)
                QCOMPARE(arrMovimenti[i].dblImporto, 10000.0);
        w->bPraticaModificata = false;
    }
};

QTEST_MAIN(TestRiepilogo)
#include "tst_riepilogo.moc"
