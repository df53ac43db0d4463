// What Calcola cannot compute is said, in the real calculation window, and
// no total is shown as if complete: an item whose move to the date it is
// valued at fails (the indices' limit, a table without its start date, no
// table chosen), the hospital days and operations of a table without those
// values, a liquidation date before a payment, a run that fails after one
// that did not. One report per action; the notices keep the rows in their
// places and Tab follows the page as it is read.
#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"
#include "core/Date.h"
#include "core/Valori.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/TribunaliDiProva.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString strNazionale = QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)");
const QString strMicro2023 = QStringLiteral("Micropermanente L. 57/2001 (01-04-2023)");

void scegli(CalcoloVizar &w, const QString &tabella)
{
    w.cboTabella->setCurrentIndex(CercaInElenco(w.cboTabella, tabella, true));
}

QStringList testi(const RisposteMessaggi &r)
{
    QStringList t;
    for (const MessaggioRegistrato &m : r.messaggi())
        t << m.testo;
    return t;
}

void eventi()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The result panel holds no figure.
bool risultatoVuoto(const CalcoloVizar &w)
{
    for (int i = 0; i < 7; ++i)
        if (!w.txtImportoE[i]->text().isEmpty() || !w.txtImporto[i]->text().isEmpty())
            return false;
    return w.lblRivalutazione[10]->text().startsWith(QStringLiteral("Capitale = ???"));
}

// A court table of the fixtures with 10 points priced, its detail row holding no start date.
void tribunaleSenzaDecorrenza(Database &db)
{
    TribunaleDiProva t;
    t.chiave = QStringLiteral("Tribunale_Senza_Data_2021");
    t.dDal = QDate();
    AggiungiTribunale(db, t);
    AggiungiTabellaPunti(db, t.chiave, QString(), 100, [](int punti, int età) { return punti * 1000.0 + età; });
}

} // namespace

class TestCalcoloIncompleto : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProvaFinestraCalcolo> m_prova;

private slots:
    void init() { m_prova = std::make_unique<ProvaFinestraCalcolo>(); }
    void cleanup() { m_prova.reset(); }

    // 400 + 1000 days end the temporary disability past the limit of the
    // correction coefficients: the permanent damage cannot be moved there.
    // Calcola names the item and why, and shows no total.
    void voceNonRivalutabile()
    {
        ImpostaDataOggi(QDate(2026, 1, 15));
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"));
        Digita(w->txtEtà, QStringLiteral("35"));
        scegli(*w, strNazionale);
        Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
        Digita(w->txtMod_ValoreGiornalieroITA[0], QStringLiteral("100"));
        Digita(w->txtGiorniITA, QStringLiteral("400"));
        Digita(w->txtGiorniITP[0], QStringLiteral("1000"));
        QVERIFY(ValoreCampo(w->txtRiepilogoDBPerm[0]) > Money());
        risposte.svuota();
        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        QTest::mouseClick(w->cmdPulsante[9], Qt::LeftButton);
        eventi();
        const QString ultimo = risposte.ultimoTesto();
        QVERIFY2(ultimo.startsWith(QStringLiteral("Il calcolo non è stato eseguito")) && ultimo.contains(QStringLiteral("Danno biologico permanente"))
                     && ultimo.contains(QStringLiteral("limite di validità dei coefficienti di correzione")),
                 qPrintable(testi(risposte).join(QStringLiteral("\n---\n"))));
        QVERIFY(risultatoVuoto(*w));
        w->bPraticaModificata = false;
    }

    // A court table without its start date: its base total stands, but no
    // item can be moved; Calcola says so instead of A 0,00. Typing the days
    // gives one report for each key, not one for each step that fails.
    void tabellaSenzaDecorrenza()
    {
        tribunaleSenzaDecorrenza(m_prova->db());
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2021"), QStringLiteral("01-02-2024"));
        Digita(w->txtEtà, QStringLiteral("35"));
        risposte.svuota();
        scegli(*w, QStringLiteral("Tribunale Senza Data 2021"));
        QCOMPARE(risposte.messaggi().size(), 1);
        Digita(w->txtPuntiInvalidità, QStringLiteral("10"));
        w->txtGiorniITA->setFocus();
        w->txtGiorniITA->selectAll();
        for (const QChar c : QStringLiteral("20")) {
            risposte.svuota();
            QTest::keyClicks(w->txtGiorniITA, QString(c));
            QVERIFY2(risposte.messaggi().size() <= 1, qPrintable(testi(risposte).join(QStringLiteral("\n---\n"))));
        }
        QVERIFY(ValoreCampo(w->txtRiepilogoDBPerm[0]) > Money());
        risposte.svuota();
        w->cmdPulsante_Click(9);
        QVERIFY2(risposte.ultimoTesto().contains(QStringLiteral("manca la data di decorrenza"))
                     && risposte.ultimoTesto().startsWith(QStringLiteral("Il calcolo non è stato eseguito")),
                 qPrintable(testi(risposte).join(QStringLiteral("\n---\n"))));
        QVERIFY(risultatoVuoto(*w));
        w->bPraticaModificata = false;
    }

    // No table chosen, the temporary damage priced on the user's own daily
    // value: there is no table date to move it from, and Calcola says so
    // instead of A 0,00; with "Non calcolare" it is priced as it stands.
    void senzaTabella()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        Digita(w->txtMod_ValoreGiornalieroITA[0], QStringLiteral("100"));
        Digita(w->txtGiorniITA, QStringLiteral("10"));
        QCOMPARE(ValoreCampo(w->txtRiepilogoDBTemp[0]), Money::fromInteger(1000));
        risposte.svuota();
        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        eventi();
        QVERIFY2(risposte.ultimoTesto().startsWith(QStringLiteral("Il calcolo non è stato eseguito"))
                     && risposte.ultimoTesto().endsWith(
                         QStringLiteral("- Danno biologico temporaneo: non è stata scelta la tabella da utilizzare")),
                 qPrintable(testi(risposte).join(QStringLiteral("\n---\n"))));
        QVERIFY(risultatoVuoto(*w));
        MostraPagina(*w, QStringLiteral("Riepilogo"));
        // On its box: the field is wider than its caption.
        QTest::mouseClick(w->chkNonCalcolareAestimatio, Qt::LeftButton, {}, QPoint(8, w->chkNonCalcolareAestimatio->height() / 2));
        QVERIFY(w->chkNonCalcolareAestimatio->isChecked());
        risposte.svuota();
        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        eventi();
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(testi(risposte).join(QStringLiteral("\n---\n"))));
        QCOMPARE(ValoreCampo(w->txtImportoE[0]), Money::fromInteger(1000));
        w->bPraticaModificata = false;
    }

    // Days without a table and without a value of the user's: the run says
    // they are valued 0,00, once, and does not pass them over in silence.
    void giorniSenzaTabellaNeValore()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        Digita(w->txtGiorniITA, QStringLiteral("10"));
        risposte.svuota();
        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        eventi();
        QCOMPARE(testi(risposte).size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Non è stata scelta la tabella da utilizzare e non è indicato un valore "
                                                        "dell'utente: i 10 giorni di invalidità temporanea sono valutati 0,00."));
        // Said once for the same values.
        risposte.svuota();
        QTest::mouseClick(w->cmdPulsante[9], Qt::LeftButton);
        eventi();
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(testi(risposte).join(QStringLiteral("\n---\n"))));
        w->bPraticaModificata = false;
    }

    // A court table without its detail row, chosen: one report, not one for
    // each step of the choice that reads the row.
    void tabellaSenzaDettaglio()
    {
        TribunaleDiProva t;
        t.chiave = QStringLiteral("Tribunale_Senza_Dettaglio_2021");
        t.bDettaglio = false;
        AggiungiTribunale(m_prova->db(), t);
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2021"), QStringLiteral("01-02-2024"));
        risposte.svuota();
        scegli(*w, QStringLiteral("Tribunale Senza Dettaglio 2021"));
        QCOMPARE(testi(risposte).size(), 1);
        QVERIFY(risposte.ultimoTesto().contains(QStringLiteral("non ha la riga dei dati di dettaglio")));
        w->bPraticaModificata = false;
    }

    // A run that fails after one that completed leaves no figure of the
    // earlier one under the new caption.
    void calcoloFallitoDopoUnoRiuscito()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
        Digita(w->txtEtà, QStringLiteral("35"));
        scegli(*w, strMicro2023);
        Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        QVERIFY2(ValoreCurrency(w->txtImportoE[6]->text()) > Money(), qPrintable(risposte.ultimoTesto()));
        // Past the limit of the correction coefficients the run fails.
        DigitaData(w->txtDataLiquidazione, QStringLiteral("01-06-2030"));
        risposte.svuota();
        QTest::mouseClick(w->cmdPulsante[9], Qt::LeftButton);
        eventi();
        QVERIFY(!risposte.messaggi().isEmpty());
        QVERIFY(w->lblRivalutazione[8]->text().contains(QStringLiteral("01-06-2030")));
        QVERIFY(risultatoVuoto(*w));
        w->bPraticaModificata = false;
    }

    // A liquidation date before an advance or an expense is refused where it
    // is typed, the date it replaced put back; held by a case (written by
    // code, as a copy holds it) it stops Calcola: one rule for both.
    void liquidazionePrimaDiUnMovimento_data()
    {
        QTest::addColumn<bool>("acconto");
        QTest::newRow("acconto") << true;
        QTest::newRow("spesa") << false;
    }
    void liquidazionePrimaDiUnMovimento()
    {
        QFETCH(bool, acconto);
        const QString strRifiuto = QStringLiteral("Non è possibile cambiare la data della liquidazione");
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
        Digita(w->txtEtà, QStringLiteral("35"));
        scegli(*w, strMicro2023);
        Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
        const QStringList riga = acconto ? QStringList{"01-12-2023", "Euro", "-500,00", "al Capitale", "Acconto"}
                                         : QStringList{"01-12-2023", "Euro", "500,00", "Spese mediche", "Visita"};
        for (int c = 0; c < riga.size(); ++c)
            CellaGriglia(acconto ? w->grdAcconti : w->grdDanniMateriali, 1, c + 1, riga[c]);
        risposte.svuota();
        DigitaData(w->txtDataLiquidazione, QStringLiteral("30-11-2023"));
        QTest::keyClick(w->txtDataLiquidazione, Qt::Key_Tab);
        eventi();
        QVERIFY2(risposte.ultimoTesto().startsWith(strRifiuto), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(w->txtDataLiquidazione->Testo(), QStringLiteral("01-02-2024"));
        QCOMPARE(QApplication::focusWidget(), w->txtDataLiquidazione);

        w->txtDataLiquidazione->ImpostaTesto(QStringLiteral("30-11-2023"));
        risposte.svuota();
        w->cmdPulsante_Click(9);
        QVERIFY2(risposte.ultimoTesto().startsWith(strRifiuto), qPrintable(risposte.ultimoTesto()));
        QVERIFY(risultatoVuoto(*w));
        w->bPraticaModificata = false;
    }

    // The national table gives no hospital-day nor operation value: each says
    // so where its value is while the user has typed none; Calcola warns once,
    // in one box with the daily value's notice.
    void degenzaEInterventiSenzaValore()
    {
        ImpostaDataOggi(QDate(2026, 1, 15));
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"));
        Digita(w->txtEtà, QStringLiteral("35"));
        scegli(*w, strNazionale);
        Digita(w->txtPuntiInvalidità, QStringLiteral("12"));
        Digita(w->txtGiorniITA, QStringLiteral("10"));
        MostraPagina(*w, QStringLiteral("Danno non patrimoniale"));
        QTest::mouseClick(w->optApplicaVizarMorale[0], Qt::LeftButton);
        QVERIFY(w->txtGiorniDegenza->isEnabled());
        Digita(w->txtGiorniDegenza, QStringLiteral("10"));
        Digita(w->txtNumeroInterventi, QStringLiteral("1"));
        auto *degenza = qobject_cast<QLabel *>(w->controllo(QStringLiteral("lblDegenzaSenzaValore")));
        auto *intervento = qobject_cast<QLabel *>(w->controllo(QStringLiteral("lblInterventoSenzaValore")));
        QVERIFY(degenza && intervento);
        QVERIFY(!degenza->isHidden() && !intervento->isHidden());
        risposte.svuota();
        w->cmdPulsante_Click(9);
        QCOMPARE(risposte.messaggi().size(), 1);
        const QString avviso = risposte.ultimoTesto();
        QVERIFY2(avviso.contains(strValoreGiornalieroMancante) && avviso.contains(QStringLiteral("La tabella non indica il valore giornaliero della degenza ospedaliera"))
                     && avviso.contains(QStringLiteral("I 10 giorni di degenza ospedaliera sono valutati 0,00"))
                     && avviso.contains(QStringLiteral("La tabella non indica il valore dell'intervento chirurgico"))
                     && avviso.contains(QStringLiteral("L'intervento chirurgico è valutato 0,00")),
                 qPrintable(avviso));
        // Said once for the same table and counts.
        risposte.svuota();
        w->cmdPulsante_Click(9);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        // A value typed by the user takes each notice away.
        Digita(w->txtMod_Degenza[0], QStringLiteral("80"));
        QVERIFY(degenza->isHidden() && !intervento->isHidden());
        Digita(w->txtMod_Interventi[0], QStringLiteral("1000"));
        QVERIFY(intervento->isHidden());
        w->bPraticaModificata = false;
    }

    // The test tables of 2011 hold no values: the page says so under the
    // points while one is chosen, and Calcola warns that the points are
    // priced 0,00.
    void tabellaDiProvaSenzaValori()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2012"), QStringLiteral("01-02-2024"));
        Digita(w->txtEtà, QStringLiteral("35"));
        auto *avviso = qobject_cast<QLabel *>(w->controllo(QStringLiteral("lblTabellaSenzaValori")));
        QVERIFY(avviso);
        scegli(*w, QStringLiteral("MACROpermanente Maschi 2011 - Test non ufficiale"));
        QVERIFY(!avviso->isHidden());
        QVERIFY2(avviso->text().startsWith(QStringLiteral("La tabella scelta non contiene alcun valore")), qPrintable(avviso->text()));
        Digita(w->txtPuntiInvalidità, QStringLiteral("35"));
        risposte.svuota();
        w->cmdPulsante_Click(9);
        QVERIFY2(testi(risposte).join(QLatin1Char('\n')).contains(QStringLiteral("I 35 punti di invalidità permanente sono valutati 0,00")),
                 qPrintable(testi(risposte).join(QStringLiteral("\n---\n"))));
        scegli(*w, strMicro2023);
        QVERIFY(avviso->isHidden());
        w->bPraticaModificata = false;
    }

    // The daily value's notice goes when a value is typed: the rows under it
    // stay where they were, under the user's pointer.
    void avvisoSenzaSpostamenti()
    {
        ImpostaDataOggi(QDate(2026, 1, 15));
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"));
        w->resize(1366, 768);
        Digita(w->txtEtà, QStringLiteral("35"));
        scegli(*w, strNazionale);
        eventi();
        QVERIFY(!w->lblValoreGiornalieroMancante->isHidden());
        const int prima = w->txtGiorniITA->mapTo(w.get(), QPoint()).y();
        Digita(w->txtMod_ValoreGiornalieroITA[0], QStringLiteral("50"));
        eventi();
        QVERIFY(w->lblValoreGiornalieroMancante->isHidden());
        QCOMPARE(w->txtGiorniITA->mapTo(w.get(), QPoint()).y(), prima);
        w->bPraticaModificata = false;
    }

    // An age typed (its column note) and a table chosen (its text under the
    // list): the pages stay where they were, under the user's pointer.
    void intestazioneSenzaSpostamenti()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
        w->resize(1366, 768);
        eventi();
        QVERIFY(w->lblDanneggiato[12]->isHidden());
        QVERIFY(w->lblDanneggiato[8]->isHidden());
        const int prima = w->txtPuntiInvalidità->mapTo(w.get(), QPoint()).y();
        Digita(w->txtEtà, QStringLiteral("35"));
        scegli(*w, strMicro2023);
        eventi();
        QVERIFY(!w->lblDanneggiato[12]->isHidden());
        QVERIFY(!w->lblDanneggiato[8]->isHidden());
        QCOMPARE(w->txtPuntiInvalidità->mapTo(w.get(), QPoint()).y(), prima);
        w->bPraticaModificata = false;
    }

    // Tab over the biological page from the points: each field it reaches
    // lies below the one it left, or on its row to the right.
    void tabulazioneDallAltoInBasso()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
        Digita(w->txtEtà, QStringLiteral("35"));
        scegli(*w, strMicro2023);
        Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
        eventi();
        QWidget *campo = w->txtPuntiInvalidità;
        campo->setFocus(Qt::TabFocusReason);
        QStringList percorso{campo->objectName()};
        for (int passo = 0; passo < 60; ++passo) {
            QTest::keyClick(campo, Qt::Key_Tab);
            eventi();
            QWidget *dopo = QApplication::focusWidget();
            QVERIFY(dopo);
            if (!w->pctTab[0]->isAncestorOf(dopo) || dopo == w->txtPuntiInvalidità)
                break;
            percorso << dopo->objectName();
            const QPoint a = campo->mapTo(w.get(), QPoint(0, campo->height() / 2));
            const QPoint b = dopo->mapTo(w.get(), QPoint(0, dopo->height() / 2));
            const bool stessaRiga = std::abs(a.y() - b.y()) <= 4;
            QVERIFY2(stessaRiga ? b.x() > a.x() : b.y() > a.y(), qPrintable(percorso.join(QStringLiteral(" > "))));
            campo = dopo;
        }
        QVERIFY2(percorso.contains(QStringLiteral("txtPercentualeITA")) && percorso.contains(QStringLiteral("txtGiorniITP(3)")),
                 qPrintable(percorso.join(QStringLiteral(" > "))));
        QCOMPARE(percorso.indexOf(QStringLiteral("txtITA(0)")), percorso.indexOf(QStringLiteral("txtPercentualeITA")) + 1);
        w->bPraticaModificata = false;
    }
};

QTEST_MAIN(TestCalcoloIncompleto)

#include "tst_calcoloincompleto.moc"
