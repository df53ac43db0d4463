// The explanatory text handed over as the user meets it, on a copy of the
// shipped archive: the warning leaves the clipboard alone, "No" leaves the
// text on it, "Sì" opens the program's text window at the start of the text;
// and the calculation window's command that builds it.
#include "calc/CalcoloVizar.h"
#include "core/Date.h"
#include "reports/TestoMotivazione.h"
#include "support/ArchivioCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/ValoriCalcoloDiProva.h"
#include "ui/BloccoNote.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QString strTabellaMicro = QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)");
const QString strDomanda = QStringLiteral("Il testo è stato creato in memoria.\rOra è possibile \"incollarlo\" in qualsiasi "
                                          "documento del computer.\r\rLo si vuole visualizzare ora?");

// An injury case on the shipped micro-permanent table, the aestimatio
// computed with the shipped indices.
ValoriCalcoloVizar caso()
{
    ValoriCalcoloVizar v = CasiDiProva::Lesioni();
    v.pratica = CasiDiProva::Pratica(false);
    CasiDiProva::testo(v, QStringLiteral("cboTabella"), strTabellaMicro);
    CasiDiProva::testo(v, QStringLiteral("txtDataSinistro"), QStringLiteral("15-06-2020"));
    v.dDecorrenzaTabella = QDate(2020, 4, 1);
    v.dDataFineInvaliditàTemporanea = QDate(2020, 10, 13);
    return v;
}

QList<BloccoNote *> finestreTesto()
{
    QList<BloccoNote *> f;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<BloccoNote *>(w); b && b->isVisible())
            f << b;
    return f;
}

void chiudiFinestreTesto()
{
    for (BloccoNote *b : finestreTesto())
        b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestConsegnaTestoMotivazione : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchivioCalcolo> m_archivio;

private slots:
    void init()
    {
        ImpostaDataOggi(QDate(2024, 2, 1));
        m_archivio = std::make_unique<ArchivioCalcolo>();
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    }
    void cleanup()
    {
        chiudiFinestreTesto();
        CollegamentiCalcolo() = {};
        m_archivio.reset();
        ImpostaDataOggi(QDate());
    }

    // A refusal: its warning, the field named, the clipboard as it was.
    void avvisoLasciaGliAppunti()
    {
        RisposteMessaggi risposte;
        ValoriCalcoloVizar v = caso();
        CasiDiProva::testo(v, QStringLiteral("txtDanneggiato"), QString());
        QCOMPARE(ConsegnaTestoMotivazione(v), QStringLiteral("txtDanneggiato"));
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Avviso);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Non è stato indicato il danneggiato"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("prima"));
        QVERIFY(finestreTesto().isEmpty());
    }

    // "No": the text on the clipboard, CR LF kept, no window.
    void noLasciaIlTestoNegliAppunti()
    {
        RisposteMessaggi risposte;
        risposte.accoda(1);
        QCOMPARE(ConsegnaTestoMotivazione(caso()), QString());
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), strDomanda);
        QCOMPARE(risposte.messaggi().first().pulsanti, (QStringList{QStringLiteral("Sì"), QStringLiteral("No")}));
        const QString appunti = QGuiApplication::clipboard()->text();
        QVERIFY(appunti.startsWith(QStringLiteral("Nerilo - Roved ediv ivarovu\r\n\r\nIL TESTO CHE SEGUE")));
        QVERIFY(appunti.endsWith(QStringLiteral("\r\n\r\n\r\n    FINE DEL TESTO ELABORATO AUTOMATICAMENTE ")));
        // The micro-permanent table and the shipped FOI indices.
        QVERIFY(appunti.contains(QStringLiteral("Il danno biologico va liquidato in base ai criteri tabellari previsti dalla legge 57/2001.")));
        QVERIFY(appunti.contains(QStringLiteral("La percentuale di rivalutazione utilizzando gli indici ISTAT del c.d. costo della vita è pari al ")));
        QVERIFY(finestreTesto().isEmpty());
    }

    // "Sì": the program's text window shows the text from its start.
    void siApreLaFinestraDiTesto()
    {
        RisposteMessaggi risposte;
        risposte.accoda(0);
        QCOMPARE(ConsegnaTestoMotivazione(caso()), QString());
        const auto finestre = finestreTesto();
        QCOMPARE(finestre.size(), 1);
        QPlainTextEdit *testo = finestre.first()->txtTesto;
        QCOMPARE(testo->textCursor().position(), 0);
        QVERIFY(testo->toPlainText().startsWith(QStringLiteral("Nerilo - Roved ediv ivarovu\n\nIL TESTO CHE SEGUE")));
        QCOMPARE(testo->toPlainText(), QString(QGuiApplication::clipboard()->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    // The calculation window's command: the run, then the text of the
    // window's values; a refusal focuses its field.
    void dallaFinestraDiCalcolo()
    {
        RisposteMessaggi risposte;
        CalcoloVizar *finestra = nullptr;
        CollegamentiCalcolo().creaTestoMotivazione = [&finestra](const ValoriCalcoloVizar &v, const ElencoMovimenti &) {
            return ConsegnaTestoMotivazione(v, finestra);
        };
        AzzeraDatiPratica();
        PraticaCorrente().strNumeroPratica = QStringLiteral("125");
        PraticaCorrente().strAnnoPratica = QStringLiteral("2010");
        CalcoloVizar w;
        finestra = &w;
        w.Form_Load();
        w.txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w.txtDataLiquidazione->ImpostaTesto(QStringLiteral("31-12-2022"));
        w.cboTabella->setCurrentIndex(CercaInElenco(w.cboTabella, strTabellaMicro, false));
        w.show();
        // Nothing computed: the data warning, the focus on the party's name.
        risposte.svuota();
        w.cmdPulsante_Click(4);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Non ci sono dati sufficienti per creare il testo negli appunti"));
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.txtDanneggiato));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("prima"));

        w.txtDanneggiato->setText(QStringLiteral("Beta"));
        w.campo(QStringLiteral("txtRiepilogoDBPerm(0)"))->setText(QStringLiteral("1.000,00"));
        risposte.svuota();
        risposte.accoda(1);
        w.cmdPulsante_Click(4);
        QVERIFY2(risposte.ultimoTesto() == strDomanda, qPrintable(risposte.ultimoTesto()));
        const QString appunti = QGuiApplication::clipboard()->text();
        QVERIFY(appunti.contains(QStringLiteral("\r\n\r\nBeta in seguito al sinistro avvenuto in data 15 giugno 2020, ha riportato")));
        QVERIFY(appunti.contains(QStringLiteral("\t€ ") + w.txtImportoE[6]->text() + QStringLiteral("\t\r\n")));
        w.bPraticaModificata = false;
        w.close();
    }
};

QTEST_MAIN(TestConsegnaTestoMotivazione)
#include "tst_consegnatestomotivazione.moc"
