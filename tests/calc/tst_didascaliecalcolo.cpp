// Small things of the calculation window, as a user meets them: the captions
// of the moved amounts give the move of their own amounts by one rule, the
// fault share refuses what it refuses naming what was typed and keeps the
// value it held, a table deselected by its check leaves no text of it.
#include "calc/CalcoloVizar.h"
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
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QTest>

namespace {

void eventi()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Leaves the field with Tab, as the user does; its check runs then.
void esci(QWidget *campo)
{
    QTest::keyClick(campo, Qt::Key_Tab);
    eventi();
}

void scegli(CalcoloVizar &w, const QString &tabella)
{
    w.cboTabella->setCurrentIndex(CercaInElenco(w.cboTabella, tabella, true));
}

} // namespace

class TestDidascalieCalcolo : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProvaFinestraCalcolo> m_prova;

private slots:
    void init()
    {
        m_prova = std::make_unique<ProvaFinestraCalcolo>();
        AggiungiTribunaleProva2021(m_prova->db());
    }
    void cleanup() { m_prova.reset(); }

    // An accident before the table date moves each amount back: the caption
    // under the injury's temporary and moral damage gives the move when the
    // accident date changes, also when only the moral damage is there.
    void didascalieDegliImportiSpostati()
    {
        const QString didascalia = QStringLiteral("lblRiep(9)");
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("15-06-2021"), QStringLiteral("01-02-2024"));
        scegli(*w, strTribunaleProva2021);
        w->txtRiepilogoDM[0]->setText(QStringLiteral("1.000,00"));
        // The accident typed before the table date: each amount is moved back.
        DigitaData(w->txtDataSinistro, QStringLiteral("15-01-2020"));
        esci(w->txtDataSinistro);
        const QString testo = TestoCampo(*w, didascalia);
        QVERIFY2(testo.startsWith(QStringLiteral("Importo devalutato alla data del sinistro (15-01-2020) ")) ||
                     testo.startsWith(QStringLiteral("Importi devalutati alla data del sinistro (15-01-2020) ")),
                 qPrintable(testo));
        QVERIFY2(testo.endsWith(QLatin1Char('%')) && !testo.endsWith(QStringLiteral("0,00%")), qPrintable(testo));
        w->bPraticaModificata = false;
    }

    // Days of temporary disability with no permanent damage to move: the
    // caption of the permanent damage names no percentage.
    void nessunMenoZero()
    {
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("15-01-2020"), QStringLiteral("01-02-2024"));
        scegli(*w, strTribunaleProva2021);
        Digita(w->txtGiorniITA, QStringLiteral("10"));
        const QString testo = TestoCampo(*w, QStringLiteral("lblRiep(8)"));
        QVERIFY2(testo.startsWith(QStringLiteral("Importo devalutato alla data della fine della invalidità temporanea (25-01-2020)")),
                 qPrintable(testo));
        QVERIFY2(!testo.endsWith(QLatin1Char('%')), qPrintable(testo));
        w->bPraticaModificata = false;
    }

    // The fault share takes whole numbers from 0 to 99: "99,5" is refused
    // naming what was typed, "100" naming 100; either way the field keeps
    // the value it held before, and the share follows it.
    void concorsoDiColpaRifiutato_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("decimale") << "99,5" << "Il valore indicato (99,5) è fuori dall'intervallo ammesso (da 0 a 99)";
        QTest::newRow("oltre") << "100" << "Il valore indicato (100) è fuori dall'intervallo ammesso (da 0 a 99)";
    }
    void concorsoDiColpaRifiutato()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, messaggio);
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("15-06-2021"), QStringLiteral("01-02-2024"));
        Digita(w->txtConcorsoDanneggiato, QStringLiteral("20"));
        esci(w->txtConcorsoDanneggiato);
        QCOMPARE(w->txtResponsabilitaDanneggiante->text(), QStringLiteral("80"));
        risposte.svuota();
        QTest::mouseClick(w->txtConcorsoDanneggiato, Qt::LeftButton);
        w->txtConcorsoDanneggiato->selectAll();
        QTest::keyClicks(w->txtConcorsoDanneggiato, digitato);
        eventi();
        QCOMPARE(risposte.ultimoTesto(), messaggio);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(w->txtConcorsoDanneggiato->text(), QStringLiteral("20"));
        QCOMPARE(w->txtResponsabilitaDanneggiante->text(), QStringLiteral("80"));
        w->bPraticaModificata = false;
    }

    // Points beyond the micro-permanent table: the check deselects the table,
    // and the table's text goes with it.
    void testoDellaTabellaTolta()
    {
        ImpostaDataOggi(QDate(2026, 1, 15));
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"));
        Digita(w->txtEtà, QStringLiteral("44"));
        scegli(*w, QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)"));
        QVERIFY2(w->lblDanneggiato[8]->text().contains(QStringLiteral("Art. 139")), qPrintable(w->lblDanneggiato[8]->text()));
        Digita(w->txtPuntiInvalidità, QStringLiteral("12"));
        esci(w->txtPuntiInvalidità);
        QVERIFY(risposte.ultimoTesto().startsWith(QStringLiteral("ERRORE!")));
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QCOMPARE(w->lblDanneggiato[8]->text(), QString());
        w->bPraticaModificata = false;
    }

    // At 1366x768: a deceased's name longer than its field shows from its
    // start, whole in the tip; the national table's moral-damage text shows
    // ten lines as wide as the frame under it.
    void testiInteriA1366()
    {
        ImpostaDataOggi(QDate(2026, 1, 15));
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"), 1, true);
        w->resize(1366, 768);
        // As the case's header writes it, or the load.
        w->txtDefunto->setText(QStringLiteral("Bianchi Giuseppe (nato il 12-03-1950 a Civitavecchia)"));
        eventi();
        QCOMPARE(w->txtDefunto->text(), QStringLiteral("Bianchi Giuseppe (nato il 12-03-1950 a Civitavecchia)"));
        QCOMPARE(w->txtDefunto->cursorPosition(), 0);
        QCOMPARE(w->txtDefunto->toolTip(), w->txtDefunto->text());
        w->bPraticaModificata = false;

        auto l = ApriNuovaPraticaConDate(QStringLiteral("10-06-2025"), QStringLiteral("15-01-2026"));
        l->resize(1366, 768);
        Digita(l->txtEtà, QStringLiteral("35"));
        scegli(*l, QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"));
        MostraPagina(*l, QStringLiteral("Danno non patrimoniale"));
        QTest::mouseClick(l->optApplicaVizarMorale[0], Qt::LeftButton);
        eventi();
        QPlainTextEdit *metodo = l->txtMetodoCalcoloVizarMorale;
        QVERIFY(metodo->isVisible());
        QVERIFY(metodo->toPlainText().count(QLatin1Char('\n')) > 50);
        QVERIFY2(metodo->viewport()->height() >= metodo->fontMetrics().lineSpacing() * 10,
                 qPrintable(QString::number(metodo->viewport()->height())));
        QVERIFY2(metodo->width() >= l->Frame26->width(), qPrintable(QStringLiteral("%1 < %2").arg(metodo->width()).arg(l->Frame26->width())));
        l->bPraticaModificata = false;
    }
};

QTEST_MAIN(TestDidascalieCalcolo)

#include "tst_didascaliecalcolo.moc"
