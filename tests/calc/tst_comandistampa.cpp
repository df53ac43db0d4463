// The report commands of the calculation window on a copy of the shipped
// archive: each runs the calculation first and calls its report with the
// window's values and the report inputs; nothing after a failed run; the
// analytic chooser's answer; the missing table date; the print option.
#include "calc/CalcoloVizar.h"
#include "calc/MovimentoContabile.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "support/ArchivioCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Text of the row that apri() picks in cboTabella. The date in brackets comes back in comandi() as
// dDecorrenzaTabella, 1 April 2020, so the two have to change together.
const QString strTabellaMicro = QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)");

// One record for each callback that ran. The window's values are held by value, so they can be
// checked after the click has returned.
struct Chiamata
{
    QString stampa;
    ValoriCalcoloVizar v;
    // -1 marks a callback that receives no ledger; comandi() compares the count only from 0 up.
    int movimenti = -1;
};

} // namespace

// The reports are replaced by callbacks that init() puts into the shared CollegamentiCalcolo();
// they print nothing and append a Chiamata to m_chiamate. A test opens a filled window with
// apri(), calls cmdPulsante_Click() with a button's index, then reads from the list which
// callbacks ran, in what order and with what values.
class TestComandiStampa : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchivioCalcolo> m_archivio;
    QList<Chiamata> m_chiamate;
    QString m_sezioni;   // the chooser's answer

    // The case data are shared, so they are cleared and the header rewritten before the window is
    // built and loaded. The caller owns the window.
    std::unique_ptr<CalcoloVizar> apri()
    {
        AzzeraDatiPratica();
        IntestazionePratica &p = PraticaCorrente();
        p.strNumeroPratica = QStringLiteral("125");
        p.strAnnoPratica = QStringLiteral("2010");
        p.strDanneggiato = QStringLiteral("Beta");
        p.strControparte = QStringLiteral("Alfa");
        auto w = std::make_unique<CalcoloVizar>();
        w->Form_Load();
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w->txtDataLiquidazione->ImpostaTesto(QStringLiteral("31-12-2022"));
        // These 10 days and the 5 below fix the end of the temporary disability: 15 June 2020 plus
        // 15 days is 30 June 2020, the date comandi() expects.
        w->txtGiorniITA->setText(QStringLiteral("10"));
        w->txtGiorniITP[1]->setText(QStringLiteral("5"));
        w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, strTabellaMicro, false));
        return w;
    }

private slots:
    // Today is fixed at 1 February 2024, so no result depends on the day of the run. The archive
    // has to exist before a test builds its window.
    void init()
    {
        ImpostaDataOggi(QDate(2024, 2, 1));
        m_archivio = std::make_unique<ArchivioCalcolo>();
        m_chiamate.clear();
        m_sezioni = QStringLiteral("11111111100");
        CollegamentiCalcoloVizar &c = CollegamentiCalcolo();
        // Starts from empty links, so a callback not set below stays unset.
        c = {};
        // Makes a callback that files its values under the given name. The name is captured by
        // value because the callback outlives this function.
        auto annota = [this](const QString &nome) {
            return [this, nome](const ValoriCalcoloVizar &v) { m_chiamate << Chiamata{nome, v, -1}; };
        };
        // As above for the reports that also take the ledger. The count is read during the call,
        // since the ledger arrives by reference and can change later.
        auto annotaConMovimenti = [this](const QString &nome) {
            return [this, nome](const ValoriCalcoloVizar &v, const ElencoMovimenti &m) {
                m_chiamate << Chiamata{nome, v, m.NumeroMovimenti()};
            };
        };
        c.stampaSinteticaModelloInterno = annota(QStringLiteral("sintetica interna"));
        c.stampaSinteticaWord = annota(QStringLiteral("sintetica word"));
        c.stampaDispositivoModelloInterno = annota(QStringLiteral("dispositivo interno"));
        c.stampaDispositivoWord = annota(QStringLiteral("dispositivo word"));
        c.stampaAnaliticaModelloInterno = annotaConMovimenti(QStringLiteral("analitica interna"));
        c.stampaAnaliticaWord = annotaConMovimenti(QStringLiteral("analitica word"));
        // The call is recorded before the answer is given, so a cancelled choice leaves its trace
        // too.
        c.sceltaSezioniAnalitica = [this](const ValoriCalcoloVizar &v, QString &sezioni) {
            m_chiamate << Chiamata{QStringLiteral("scelta"), v, -1};
            sezioni = m_sezioni;
        };
        // The returned text is the name of a field; comandi() then expects the focus on that
        // field.
        c.creaTestoMotivazione = [this](const ValoriCalcoloVizar &v, const ElencoMovimenti &m) {
            m_chiamate << Chiamata{QStringLiteral("testo"), v, m.NumeroMovimenti()};
            return QStringLiteral("txtDanneggiato");
        };
    }
    void cleanup()
    {
        // The callbacks hold this object's address and sit in shared state, so they are removed
        // after each test.
        CollegamentiCalcolo() = {};
        m_archivio.reset();
        ImpostaDataOggi(QDate());
    }

    // Buttons 15, 16 and 19 appear twice, once for each print option; button 4 has one row. Button
    // 16 expects two calls in this order, the chooser and then the report.
    void comandi_data()
    {
        QTest::addColumn<int>("pulsante");
        QTest::addColumn<bool>("word");
        QTest::addColumn<QStringList>("attese");
        QTest::newRow("sintetica interna") << 15 << false << QStringList{"sintetica interna"};
        QTest::newRow("sintetica word") << 15 << true << QStringList{"sintetica word"};
        QTest::newRow("analitica interna") << 16 << false << QStringList{"scelta", "analitica interna"};
        QTest::newRow("analitica word") << 16 << true << QStringList{"scelta", "analitica word"};
        QTest::newRow("dispositivo interno") << 19 << false << QStringList{"dispositivo interno"};
        QTest::newRow("dispositivo word") << 19 << true << QStringList{"dispositivo word"};
        QTest::newRow("testo") << 4 << false << QStringList{"testo"};
    }
    void comandi()
    {
        QFETCH(int, pulsante);
        QFETCH(bool, word);
        QFETCH(QStringList, attese);
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        // Option 0 sends the report to Word, option 1 to the internal model.
        w->optStampe[word ? 0 : 1]->setChecked(true);
        w->chkNonCalcolareAestimatio->setChecked(true);
        // Drops whatever opening and filling the window raised, so only messages from the click
        // count.
        risposte.svuota();
        w->cmdPulsante_Click(pulsante);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QStringList fatte;
        for (const Chiamata &c : m_chiamate)
            fatte << c.stampa;
        QCOMPARE(fatte, attese);
        // The report is the last call, as the chooser comes before it. The comparison above ends
        // the test if the list is empty.
        const Chiamata &c = m_chiamate.last();
        // The inputs of the reports, taken after the run.
        QCOMPARE(c.v.pratica.strControparte, QStringLiteral("Alfa"));
        // The check box is worded in the negative: ticked, it must arrive as false.
        QVERIFY(!c.v.bApplicaAestimatio);
        QCOMPARE(c.v.dDataFineInvaliditàTemporanea, QDate(2020, 6, 30));
        QCOMPARE(c.v.dDecorrenzaTabella, QDate(2020, 4, 1));
        QCOMPARE(c.v.testo(QStringLiteral("txtImportoE(6)")), w->txtImportoE[6]->text());
        // Without this, two empty texts would satisfy the comparison above.
        QVERIFY(!c.v.testo(QStringLiteral("txtImportoE(6)")).isEmpty());
        if (c.movimenti >= 0)
            QCOMPARE(c.movimenti, arrMovimenti.NumeroMovimenti());
        if (pulsante == 16)
            QCOMPARE(c.v.strSezioniDaStampare, m_sezioni);
        if (pulsante == 4)
            QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->txtDanneggiato));
    }

    // Button 10, which opens the movement detail, is here as well, since it too depends on a
    // successful run.
    void nienteDopoUnCalcoloFallito_data()
    {
        QTest::addColumn<int>("pulsante");
        for (int p : {4, 10, 15, 16, 19})
            QTest::newRow(qPrintable(QString::number(p))) << p;
    }
    void nienteDopoUnCalcoloFallito()
    {
        QFETCH(int, pulsante);
        RisposteMessaggi risposte;
        auto w = apri();
        // With no settlement date the calculation cannot run; the other inputs stay as apri() left
        // them.
        w->txtDataLiquidazione->ImpostaTesto(QString());
        risposte.svuota();
        w->cmdPulsante_Click(pulsante);
        // The ledger's one warning, no report, no movements left behind.
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY(m_chiamate.isEmpty());
        QVERIFY(arrMovimenti.Vuoto());
    }

    // An empty answer from the chooser means cancelled: the chooser is the one call recorded and
    // the window keeps no sections.
    void sceltaAnnullata()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        m_sezioni.clear();
        w->cmdPulsante_Click(16);
        QCOMPARE(m_chiamate.size(), 1);
        QCOMPARE(m_chiamate.first().stampa, QStringLiteral("scelta"));
        QVERIFY(w->strSezioniDaStampare.isEmpty());
    }

    // The synthetic and analytic reports need a table; the dispositivo is printed without one.
    void senzaDecorrenzaDellaTabella_data()
    {
        QTest::addColumn<int>("pulsante");
        QTest::addColumn<bool>("stampata");
        QTest::newRow("sintetica") << 15 << false;
        QTest::newRow("analitica") << 16 << false;
        QTest::newRow("dispositivo") << 19 << true;
    }
    void senzaDecorrenzaDellaTabella()
    {
        QFETCH(int, pulsante);
        QFETCH(bool, stampata);
        RisposteMessaggi risposte;
        auto w = apri();
        // Index -1 leaves no table selected while the dates stay filled in.
        w->cboTabella->setCurrentIndex(-1);
        risposte.svuota();
        w->cmdPulsante_Click(pulsante);
        bool fatta = false;
        // The chooser's record is skipped: being asked for the sections does not count as having
        // printed.
        for (const Chiamata &c : m_chiamate)
            fatta = fatta || c.stampa != QLatin1String("scelta");
        QCOMPARE(fatta, stampata);
        if (!stampata) {
            QCOMPARE(risposte.messaggi().size(), 1);
            QCOMPARE(risposte.ultimoTesto(),
                     QStringLiteral("Si è verificato il seguente errore durante la stampa del prospetto:\r"
                                    "Non è stata scelta la tabella da utilizzare.\r\rLa stampa verrà annullata."));
        }
    }
};

QTEST_MAIN(TestComandiStampa)
#include "tst_comandistampa.moc"
