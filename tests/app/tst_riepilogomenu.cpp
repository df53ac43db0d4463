// A case from the menus to its total due, on a fresh data folder with the
// shipped archive: a court table, points, temporary days, the moral share,
// an expense and an advance typed in their pages; "Calcola" starts the ledger
// from the summary, so the total due is the summary's amounts at the
// accident date plus the interest and revaluation of the run, less the
// advance; saved and reopened, the same figures to the cent.
#include <QtTest>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Avvio.h"
#include "app/ComandiTabelle.h"
#include "app/MDIMain.h"
#include "calc/CalcoloVizar.h"
#include "calc/MovimentoContabile.h"
#include "cases/DatiPratica.h"
#include "cases/ModelloPratiche.h"
#include "cases/Pratiche.h"
#include "core/Valori.h"
#include "db/Archivio.h"
#include "platform/Impostazioni.h"
#include "support/FinestraCalcolo.h"
#include "support/ModaliArchivio.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/Segnalazioni.h"
#include "ui/Word.h"

namespace {


void digitaData(CampoData *campo, const QString &data)
{
    DigitaData(campo, data);
    QTest::keyClick(campo, Qt::Key_Tab);
}

Money v(const QLineEdit *t) { return ValoreCurrency(t->text()); }

// The result panel, the summary's totals and the ledger's capitals after a
// run started from the revaluation page.
struct Figure
{
    QStringList pannello;
    Money aestimatio;
    Money base;
    double capitali = 0;
    bool operator==(const Figure &) const = default;
};

Figure calcola(CalcoloVizar &c)
{
    MostraPagina(c, QStringLiteral("Rivalutazione ed Interessi"));   // runs "Calcola"
    Figure f;
    for (QLineEdit *e : std::as_const(c.txtImportoE))
        f.pannello << e->text();
    f.aestimatio = v(c.txtTotaleLiquidazioneAestimatio[0]);
    f.base = c.curTotaleLiquidazioneDanniE;
    for (int i = 0; i < arrMovimenti.LimiteSuperiore(); ++i)
        if (arrMovimenti[i].dblImporto > 0)
            f.capitali += arrMovimenti[i].dblImporto;
    return f;
}

} // namespace

class TestRiepilogoMenu : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_dati;
    QTemporaryDir m_documenti;
    std::unique_ptr<MDIMain> m_w;

private slots:
    void initTestCase()
    {
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
        qputenv("NERILO_TEST", "1");
        ScriviPercorsoDati(m_dati.path() + "/NeriloVizarDati");
        ImpostaApriUrl([](const QUrl &) { return true; });
        ImpostaApriDocumento([](const QString &) { return true; });
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{false, QString()}; });
        ImpostaCartellaDocumenti(m_documenti.path());
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        m_w = std::make_unique<MDIMain>();
        CollegaMDIMain(*m_w);
        QVERIFY(PreparaMDIMain(*m_w));
        // The news window greets the first activation: closed as it opens.
        bool novità = false;
        QTimer chiudi;
        chiudi.setInterval(5);
        connect(&chiudi, &QTimer::timeout, this, [&novità] {
            if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible()) {
                novità = true;
                w->close();
            }
        });
        chiudi.start();
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        QTRY_VERIFY(novità);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        chiudi.stop();
    }

    void cleanupTestCase()
    {
        m_w.reset();
        if (ArchivioAperto())
            ChiudiArchivio();
        ImpostaApriUrl({});
        ImpostaApriDocumento({});
        ImpostaVerificaApplicazioneDocumenti({});
        ImpostaCartellaDocumenti(QString());
    }

    void dalMenuAlTotaleDovuto()
    {
        RisposteMessaggi risposte;
        ModaliArchivio modali;
        modali.accoda([](QDialog *d) {
            auto *h = static_cast<DatiPratica *>(d);
            Digita(h->txtDanneggiato, QStringLiteral("Rossi Mario"));
            QTest::mouseClick(h->cmdMenu_Nuovo[0], Qt::LeftButton);
        });
        Figure prima;
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            digitaData(c->txtDataSinistro, QStringLiteral("15-06-2022"));
            digitaData(c->txtDataLiquidazione, QStringLiteral("01-02-2025"));
            Digita(c->txtEtà, QStringLiteral("40"));
            c->cboTabella->setCurrentIndex(
                CercaInElenco(c->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"), false));
            Digita(c->txtPuntiInvalidità, QStringLiteral("5"));
            Digita(c->txtGiorniITA, QStringLiteral("10"));
            MostraPagina(*c, QStringLiteral("Danno non patrimoniale"));
            c->optApplicaVizarMorale[0]->click();
            c->optTipoLiquidazione[0]->click();
            MostraPagina(*c, QStringLiteral("Danni materiali"));
            ScriviRiga(c->grdDanniMateriali, 1, {"01-09-2022", "", "1000", "", "Visita"});
            MostraPagina(*c, QStringLiteral("Acconti"));
            ScriviRiga(c->grdAcconti, 1, {"01-03-2024", "", "500", "", "Primo acconto"});
            prima = calcola(*c);
            // The items of the case reached the summary.
            QVERIFY(v(c->txtRiepilogoDBPerm[0]) > Money());
            QVERIFY(v(c->txtRiepilogoDBTemp[0]) > Money());
            QVERIFY(v(c->txtRiepilogoDM[0]) > Money());
            QCOMPARE(c->txtRiepilogoDMat[0]->text(), QStringLiteral("1.000,00"));
            QTest::mouseClick(c->cmdPulsante_Nuovo[1], Qt::LeftButton);   // Registra
            QVERIFY(!c->bPraticaModificata);
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarNuovaPratica")->trigger();
        QCOMPARE(modali.rimaste(), 0);
        QCOMPARE(modali.inattese(), 0);

        // Row A is the summary's total at the accident date, the ledger's
        // capitals add up to it, and the total due is A + B + C.
        QCOMPARE(prima.pannello.size(), 7);
        const auto p = [&](int i) { return ValoreCurrency(prima.pannello[i]); };
        QVERIFY2(prima.aestimatio > prima.base, qPrintable(prima.aestimatio.toDecimalText() + QLatin1Char(' ') + prima.base.toDecimalText()));   // revalued from the table's date
        QCOMPARE(p(0), Money::fromDouble(qRound64(prima.aestimatio.toDouble() * 100) / 100.0));
        QVERIFY2(std::abs(prima.capitali - prima.aestimatio.toDouble()) < 0.015,
                 qPrintable(QString::number(prima.capitali, 'f', 4) + QLatin1Char(' ') + prima.aestimatio.toDecimalText()));
        QVERIFY(p(2) > Money() && p(3) > Money());
        QCOMPARE(prima.pannello[5], QStringLiteral("-500,00"));
        QCOMPARE(p(6), p(0) + p(4) + p(5));

        // Reopened from the list: the same figures to the cent.
        Figure dopo;
        modali.accoda([](QDialog *d) {
            auto *l = static_cast<Pratiche *>(d);
            l->selezionaRiga(0);
            l->cmdMenu_Nuovo_Click(1);
        });
        modali.accoda([](QDialog *d) { static_cast<DatiPratica *>(d)->cmdMenu_Nuovo_Click(0); });
        modali.accoda([&](QDialog *d) {
            auto *c = static_cast<CalcoloVizar *>(d);
            dopo = calcola(*c);
            c->bPraticaModificata = false;
            QTest::mouseClick(c->cmdPulsante_Nuovo[2], Qt::LeftButton);
        });
        m_w->voce("itmVizarSelezionaPratica")->trigger();
        QCOMPARE(modali.rimaste(), 0);
        QCOMPARE(dopo.pannello, prima.pannello);
        QCOMPARE(dopo.aestimatio, prima.aestimatio);
        QCOMPARE(dopo.base, prima.base);
        for (const MessaggioRegistrato &m : risposte.messaggi())
            QVERIFY2(m.tipo != TipoMessaggio::Errore && m.tipo != TipoMessaggio::Semplice, qPrintable(m.testo));
    }
};

QTEST_MAIN(TestRiepilogoMenu)
#include "tst_riepilogomenu.moc"
