// The biological damage and the case's dates in the real calculation window,
// on a copy of the shipped archive (the art. 139 table of 2025 and a fixture
// court): points, age, fault and days typed give the amounts and captions;
// the 20% refusal of a user point value once; the date checks with their
// messages; a case saved and reopened keeps its amounts to the cent.
#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"
#include "calc/LookupTabellePunti.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "core/Valori.h"
#include "db/AccessoArchivio.h"
#include "rates/TassiIndici.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/TribunaliDiProva.h"
#include "ui/Calendario.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString strMicro2025 = QStringLiteral("Micropermanente L. 57/2001 (01-04-2025)");

std::unique_ptr<CalcoloVizar> apri(int tipo = 0, bool morte = false)
{
    auto w = std::make_unique<CalcoloVizar>();
    w->intTipoPratica = tipo;
    w->bVizarDaMorte = morte;
    w->Form_Load();
    return w;
}

// The window shown and active, so that leaving a field checks it.
std::unique_ptr<CalcoloVizar> apriAttiva()
{
    auto w = apri();
    [&w] { QVERIFY(MostraAttiva(w.get())); }();
    return w;
}

void nuovaPratica()
{
    AzzeraDatiPratica();
    PraticaCorrente().strNumeroPratica = QStringLiteral("21");
    PraticaCorrente().strAnnoPratica = QStringLiteral("2025");
    PraticaCorrente().strDanneggiato = QStringLiteral("Verdi Anna");
}

void scegli(CalcoloVizar &w, const QString &tabella)
{
    w.cboTabella->setCurrentIndex(CercaInElenco(w.cboTabella, tabella, true));
}

// What a field shows and the value it holds, to the ten-thousandth.
QString mostratoETenuto(CalcoloVizar &w, const QString &nome)
{
    return TestoCampo(w, nome) + QStringLiteral(" = ") + ImportoCampo(w, nome).formatItalian(4);
}
Money m(const char *t) { return Money::fromItalian(QString::fromUtf8(t)).value(); }

// The cell of the shipped table, read on its own.
double cella(Database &db, int punti, int colonna)
{
    return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"DB_Micropermanente_L*_57/2001_(01-04-2025)\" WHERE \"Invalidità\" = ?")
                         .arg(colonna),
                     punti)
        ->toDouble();
}

void eventi()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Enters a field, and leaves it with Tab as the user does; the check of the
// field left runs then.
void entra(QWidget *campo)
{
    campo->setFocus(Qt::OtherFocusReason);
    eventi();
}
void esci(QWidget *campo)
{
    QTest::keyClick(campo, Qt::Key_Tab);
    eventi();
}

} // namespace

class TestBiologico : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ArchivioCalcolo> m_archivio;

private slots:
    void init()
    {
        ImpostaDataOggi(QDate(2026, 1, 15));
        ImpostaDataLimite(QDate(2026, 1, 15));
        Funzioni().strSimboloEuro = QStringLiteral("€");
        CollegamentiCalcolo() = {};
        InvalidaTabellePunti();
        m_archivio = std::make_unique<ArchivioCalcolo>();
        AggiungiTribunaleProva2021(m_archivio->db());
        nuovaPratica();
    }
    void cleanup()
    {
        m_archivio.reset();
        InvalidaTabellePunti();
        ImpostaDataOggi(QDate());
    }

    // Points, age, fault and days typed on the art. 139 table of 2025.
    void importiECaptions()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        QApplication::setActiveWindow(w.get());
        w->txtDataDiNascita->ImpostaTesto(QStringLiteral("15-06-1980"));
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-06-2025"));
        QVERIFY(w->txtDataSinistro_Validate());
        QCOMPARE(w->txtEtà->text(), QStringLiteral("44"));
        QCOMPARE(w->txtMesi->text(), QStringLiteral("11"));
        scegli(*w, strMicro2025);
        w->txtConcorsoDanneggiato->setText(QStringLiteral("20"));
        QTest::keyClicks(w->txtPuntiInvalidità, QStringLiteral("5"));
        w->txtGiorniITA->setText(QStringLiteral("10"));
        w->txtGiorniITP[0]->setText(QStringLiteral("20"));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        const double a = cella(m_archivio->db(), 5, 45);
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtIP(0)")), Money::fromDouble(0.8 * a));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtValorePuntoInterpolato(0)")), QuozienteImporti(Money::fromDouble(a), Money::fromInteger(5)));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtValorePuntoE(0)")), m("1445,10"));
        // 10 days at 56,18 and 20 days at 50 %, share 80.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("449,44"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtParzialeITPE(0)")), QStringLiteral("449,44"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITP(0)")), QStringLiteral("449,44"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIT(0)")), QStringLiteral("898,88"));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtTotaleVizarBiologico(0)")), ImportoCampo(*w, QStringLiteral("txtIP(0)")) + m("898,88"));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtRiepilogoDBPerm(0)")), ImportoCampo(*w, QStringLiteral("txtIPModificata(0)")));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtRiepilogoDBTemp(0)")), QStringLiteral("898,88"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblDBio(2)")), QStringLiteral("Invalidità permanente (I.P.) (80%)"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblMorte(9)")), QStringLiteral("TOTALE DANNO MORALE DA MORTE (80%)"));
        // The end of the temporary disability, 30 days after the accident.
        QVERIFY2(TestoCampo(*w, QStringLiteral("lblRiep(8)"))
                     .startsWith(QStringLiteral("Importo rivalutato alla data della fine della invalidità temporanea (10-07-2025) +")),
                 qPrintable(TestoCampo(*w, QStringLiteral("lblRiep(8)"))));
        QVERIFY(!w->txtDevalutazioneFineTemporanea[0]->text().isEmpty());
        // The share to 100 again: every section follows.
        w->txtConcorsoDanneggiato->clear();
        QCOMPARE(w->txtConcorsoDanneggiato->text(), QStringLiteral("0"));
        QCOMPARE(w->txtResponsabilitaDanneggiante->text(), QStringLiteral("100"));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtIP(0)")), Money::fromDouble(a));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("561,80"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITP(0)")), QStringLiteral("561,80"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblDBio(16)")), QStringLiteral("TOTALE DANNO BIOLOGICO (100%)"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("99"));
        QCOMPARE(w->txtResponsabilitaDanneggiante->text(), QStringLiteral("1"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("5,62"));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtITA(0)")), m("5,618"));
        QVERIFY(risposte.messaggi().isEmpty());
    }

    // A score between two rows of the table: 12,5 points at 40 under the age
    // rule 0, share 80; column "40" holds 20.000 at 12 points and 22.000 at
    // 13, "_bis" 17.000 and 18.600, so the point is worth the halfway value.
    void esempioDodiciEMezzo()
    {
        RisposteMessaggi risposte;
        TribunaleDiProva t;
        t.chiave = QStringLiteral("Tribunale_Esempio_2020");
        AggiungiTribunale(m_archivio->db(), t);
        auto valore = [](int p, int a) { return a == 40 && p == 12 ? 20000.0 : a == 40 && p == 13 ? 22000.0 : p * 1000.0; };
        AggiungiTabellaPunti(m_archivio->db(), t.chiave, QString(), 20, valore);
        AggiungiTabellaPunti(m_archivio->db(), t.chiave, QStringLiteral("_bis"), 20,
                             [](int p, int a) { return a == 40 && p == 12 ? 17000.0 : a == 40 && p == 13 ? 18600.0 : p * 800.0; });
        auto w = apri();
        w->intColonnaScelta = 0;
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("20"));
        scegli(*w, QStringLiteral("Tribunale Esempio 2020"));
        w->txtPuntiInvalidità->setText(QStringLiteral("12,5"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtValorePuntoInterpolato(0)")), QStringLiteral("1.680,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("16.800,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPVizar(0)")), QStringLiteral("14.240,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPSofferenza(0)")), QStringLiteral("2.560,00"));
        // A user point value of 1.700,00: 1.700 x 12,5 x 80 / 100, no split.
        w->txtMod_ValorePuntoInterpolato[0]->setText(QStringLiteral("1.700,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("17.000,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPVizar(0)")), QStringLiteral("0,00"));
        // A point value short of a whole cent shows two decimals; the amounts
        // are computed from the value held (17.000,049), not from the text.
        w->txtMod_ValorePuntoInterpolato[0]->setText(QStringLiteral("1.700,0049"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtMod_ValorePuntoInterpolato(0)")), QStringLiteral("1.700,00"));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtMod_ValorePuntoInterpolato(0)")), m("1.700,0049"));
        for (const char *c : {"txtIP(0)", "txtIPModificata(0)", "txtTotaleVizarBiologico(0)", "txtRiepilogoDBPerm(0)"}) {
            QCOMPARE(TestoCampo(*w, QString::fromLatin1(c)), QStringLiteral("17.000,05"));
            QCOMPARE(ImportoCampo(*w, QString::fromLatin1(c)), m("17.000,049"));
        }
        // The lire are those of the euro figure as shown.
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(1)")), EuroInLire(m("17.000,05")).formatItalian(0));
        // Back to 1.700,00: the shown text stays, the value changes.
        ScriviImporto(w->txtMod_ValorePuntoInterpolato[0], m("1.700,00"));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtIP(0)")), m("17.000,00"));
        // With the user's value in force, the age recomputes the table point
        // value but the amount from the user's.
        w->txtEtà->setText(QStringLiteral("39"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtValorePuntoInterpolato(0)")), QStringLiteral("1.000,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("17.000,00"));
        QVERIFY(risposte.messaggi().isEmpty());
    }

    // A user point value above the micro-permanent limit is refused once,
    // with the focus kept; the same value passes the second time.
    void rifiutoVentiPerCento()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        QVERIFY(MostraAttiva(w.get()));
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtPuntiInvalidità->setText(QStringLiteral("5"));
        scegli(*w, strMicro2025);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtValorePuntoInterpolato(0)")), QStringLiteral("1.221,11"));
        QLineEdit *utente = w->txtMod_ValorePuntoInterpolato[0];
        entra(utente);
        utente->setText(QStringLiteral("1.465,33"));
        esci(utente);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(w->lblSuperato20PerCento->isHidden());
        entra(utente);
        utente->setText(QStringLiteral("1.465,34"));
        esci(utente);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(),
                 QStringLiteral("L'importo liquidabile non può essere superiore\ra €. 1.465,33 (L. 2.837.275) a punto per un "
                                "importo\rcomplessivo massimo di €. 7.326,66 (L. 14.186.392)."));
        QCOMPARE(QApplication::focusWidget(), utente);
        QVERIFY(!w->lblSuperato20PerCento->isHidden());
        QVERIFY(w->lblSuperato20PerCento->text().endsWith(QStringLiteral("(max €. 7.326,66 (L. 14.186.392))")));
        QVERIFY(!w->txtAumentoDiminuzione->isEnabled());
        esci(utente);
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY(QApplication::focusWidget() != utente);
        QVERIFY(!w->lblSuperato20PerCento->isHidden());
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("7.326,70"));
        w->imgAnnulla_Click(1);
        QVERIFY(w->lblSuperato20PerCento->isHidden());
        QCOMPARE(w->arrOrigineValore[0], QStringLiteral("C"));
    }

    // The personalised increase on a micro-permanent table: one warning
    // when it first goes beyond 20%, the label while it stays there.
    void aumentoOltreVentiPerCento()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtPuntiInvalidità->setText(QStringLiteral("5"));
        scegli(*w, strMicro2025);
        w->txtAumentoDiminuzione->setText(QStringLiteral("20,00"));
        QVERIFY(risposte.messaggi().isEmpty());
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPModificata(0)")), QStringLiteral("7.326,66"));
        w->txtAumentoDiminuzione->setText(QStringLiteral("20,01"));
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY(risposte.ultimoTesto().startsWith(QStringLiteral("L'importo liquidabile non può essere superiore\ra €. 1.465,33")));
        QVERIFY(!w->lblSuperato20PerCento->isHidden());
        w->txtAumentoDiminuzione->setText(QStringLiteral("25,00"));
        QCOMPARE(risposte.messaggi().size(), 1);
        w->txtAumentoDiminuzione->setText(QStringLiteral("-99,00"));
        QVERIFY(w->lblSuperato20PerCento->isHidden());
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPModificata(0)")), QStringLiteral("61,06"));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtIPModificata(0)")), m("61,0555"));
        w->txtAumentoDiminuzione->clear();
        QCOMPARE(w->txtAumentoDiminuzione->text(), QStringLiteral("0,00"));
    }

    // Points typed with no age: refused with the message, the focus to the age.
    void puntiSenzaEtaESpin()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        QVERIFY(MostraAttiva(w.get()));
        scegli(*w, strMicro2025);
        entra(w->txtPuntiInvalidità);
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_5);
        eventi();
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Non è stata ancora inserita l'età del danneggiato"));
        QCOMPARE(w->txtPuntiInvalidità->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w->txtEtà);
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtPuntiInvalidità->setText(QStringLiteral("8,5"));
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_Up);
        QCOMPARE(w->txtPuntiInvalidità->text(), QStringLiteral("9,0"));
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_Up);
        QCOMPARE(w->txtPuntiInvalidità->text(), QStringLiteral("9,0"));
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_Down);
        QCOMPARE(w->txtPuntiInvalidità->text(), QStringLiteral("8,5"));
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_Delete);
        QCOMPARE(w->txtPuntiInvalidità->text(), QStringLiteral("0,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), QStringLiteral("0,00"));
        // Leaving 12 points on the micro-permanent table after the law.
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-06-2025"));
        w->txtPuntiInvalidità->setText(QStringLiteral("12"));
        risposte.svuota();
        entra(w->txtPuntiInvalidità);
        esci(w->txtPuntiInvalidità);
        QVERIFY(risposte.ultimoTesto().startsWith(QStringLiteral("ERRORE!\rLa tabella delle micropermanenti")));
        QCOMPARE(w->txtPuntiInvalidità->text(), QString());
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), w->cboTabella);
    }

    void dateMessaggi_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("nascita");
        QTest::addColumn<QString>("sinistro");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<bool>("accettata");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("dopo");   // the field's text afterwards
        QTest::newRow("sinistro vuoto") << "txtDataSinistro" << "" << "" << "" << false
                                        << "La data del sinistro è obbligatoria" << "  -  -    ";
        QTest::newRow("sinistro impossibile") << "txtDataSinistro" << "" << "10-06-2020" << "31-02-2020" << false
                                              << "La data indicata (31-02-2020) non è valida\rLa data va indicata come gg-mm-aaaa (per esempio 15-03-2024)" << "10-06-2020";
        QTest::newRow("nascita impossibile") << "txtDataDiNascita" << "15-06-1980" << "" << "31-02-2020" << false
                                             << "La data indicata (31-02-2020) non è valida\rLa data va indicata come gg-mm-aaaa (per esempio 15-03-2024)" << "15-06-1980";
        QTest::newRow("liquidazione impossibile") << "txtDataLiquidazione" << "" << "" << "30-02-2024" << false
                                                  << "La data indicata (30-02-2024) non è valida\rLa data va indicata come gg-mm-aaaa (per esempio 15-03-2024)" << "15-01-2026";
        QTest::newRow("sinistro futuro") << "txtDataSinistro" << "" << "" << "16-01-2026" << false
                                         << "La data del sinistro non può essere posteriore alla data odierna" << "16-01-2026";
        QTest::newRow("sinistro oggi") << "txtDataSinistro" << "" << "" << "15-01-2026" << true << "" << "15-01-2026";
        QTest::newRow("sinistro prima della nascita") << "txtDataSinistro" << "15-06-1980" << "" << "14-06-1980" << false
                                                      << "La data del sinistro non può essere antecedente alla data di nascita"
                                                      << "14-06-1980";
        QTest::newRow("nascita dopo il sinistro") << "txtDataDiNascita" << "" << "10-06-2010" << "11-06-2010" << false
                                                  << "La data di nascita non può essere successiva alla data del sinistro"
                                                  << "11-06-2010";
        QTest::newRow("sinistro a due cifre") << "txtDataSinistro" << "" << "" << "01-02-10" << true << "" << "01-02-2010";
        QTest::newRow("sinistro 57") << "txtDataSinistro" << "" << "" << "01-02-57" << true << "" << "01-02-1957";
        QTest::newRow("nascita a due cifre") << "txtDataDiNascita" << "" << "" << "01-02-10" << true << "" << "01-02-2010";
        QTest::newRow("nascita futura di cent'anni") << "txtDataDiNascita" << "" << "" << "01-02-30" << true << "" << "01-02-1930";
        QTest::newRow("liquidazione a due cifre") << "txtDataLiquidazione" << "" << "" << "01-02-10" << true << "" << "01-02-2010";
        QTest::newRow("nascita vuota") << "txtDataDiNascita" << "" << "" << "" << true << "" << "  -  -    ";
    }
    void dateMessaggi()
    {
        QFETCH(QString, campo);
        QFETCH(QString, nascita);
        QFETCH(QString, sinistro);
        QFETCH(QString, digitato);
        QFETCH(bool, accettata);
        QFETCH(QString, messaggio);
        QFETCH(QString, dopo);
        RisposteMessaggi risposte;
        auto w = apri();
        QVERIFY(MostraAttiva(w.get()));
        w->txtDataDiNascita->ImpostaTesto(nascita);
        w->txtDataSinistro->ImpostaTesto(sinistro);
        auto *d = qobject_cast<CampoData *>(w->controllo(campo));
        entra(d);
        d->ImpostaTesto(digitato);
        esci(d);
        QCOMPARE(risposte.ultimoTesto(), messaggio);
        QCOMPARE(d->Testo(), dopo);
        QCOMPARE(QApplication::focusWidget() == d, !accettata);
    }

    void etaDalleDate_data()
    {
        QTest::addColumn<QString>("nascita");
        QTest::addColumn<QString>("sinistro");
        QTest::addColumn<QString>("anni");
        QTest::addColumn<QString>("mesi");
        QTest::addColumn<bool>("limitata");
        QTest::newRow("mesi compiuti") << "15-06-1980" << "10-06-2010" << "29" << "11" << false;
        QTest::newRow("un mese dopo") << "15-06-1980" << "01-07-2010" << "30" << "0" << false;
        QTest::newRow("nel mese della nascita") << "10-06-2010" << "20-06-2010" << "0" << "1" << false;
        QTest::newRow("oltre cento anni") << "31-12-1909" << "01-01-2010" << "100" << "0" << true;
        QTest::newRow("cento anni e undici mesi") << "01-01-1910" << "31-12-2010" << "100" << "11" << false;
    }
    void etaDalleDate()
    {
        QFETCH(QString, nascita);
        QFETCH(QString, sinistro);
        QFETCH(QString, anni);
        QFETCH(QString, mesi);
        QFETCH(bool, limitata);
        RisposteMessaggi risposte;
        for (bool dallaNascita : {false, true}) {
            auto w = apri();
            w->show();
            if (dallaNascita) {
                w->txtDataSinistro->ImpostaTesto(sinistro);
                w->txtDataDiNascita->ImpostaTesto(nascita);
                QVERIFY(w->txtDataDiNascita_Validate());
            } else {
                w->txtDataDiNascita->ImpostaTesto(nascita);
                w->txtDataSinistro->ImpostaTesto(sinistro);
                QVERIFY(w->txtDataSinistro_Validate());
            }
            QCOMPARE(w->txtEtà->text(), anni);
            QCOMPARE(w->txtMesi->text(), mesi);
            // The cut never rewrites the birth date.
            QCOMPARE(w->txtDataDiNascita->Testo(), nascita);
            QCOMPARE(w->txtEtà->palette().color(QPalette::Base), limitata ? QColor(255, 192, 192) : QColor(255, 255, 255));
            QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        }
    }

    // A table whose validity cannot be read (a court without its detail
    // row): the failure is reported, and the date's own checks still refuse
    // a future date or one before the birth, and accept a good one.
    void dataSuTabellaSenzaDettaglio_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("messaggio");   // the last one; empty: accepted
        QTest::newRow("futura") << "01-01-2030" << "La data del sinistro non può essere posteriore alla data odierna";
        QTest::newRow("prima della nascita") << "14-06-1980"
                                             << "La data del sinistro non può essere antecedente alla data di nascita";
        QTest::newRow("accettata") << "10-06-2021" << "";
    }
    void dataSuTabellaSenzaDettaglio()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, messaggio);
        TribunaleDiProva t;
        t.chiave = QStringLiteral("Tribunale_Senza_Dettaglio_2021");
        t.bDettaglio = false;
        AggiungiTribunale(m_archivio->db(), t);
        RisposteMessaggi risposte;
        auto w = apriAttiva();
        w->txtDataDiNascita->ImpostaTesto(QStringLiteral("15-06-1980"));
        scegli(*w, QStringLiteral("Tribunale Senza Dettaglio 2021"));
        QVERIFY(w->cboTabella->currentIndex() >= 0);
        risposte.svuota();
        entra(w->txtDataSinistro);
        w->txtDataSinistro->ImpostaTesto(digitato);
        esci(w->txtDataSinistro);
        if (!messaggio.isEmpty()) {
            QCOMPARE(risposte.ultimoTesto(), messaggio);
            QCOMPARE(QApplication::focusWidget(), w->txtDataSinistro);
            QCOMPARE(w->txtEtà->text(), QString());
        } else {
            QCOMPARE(w->txtEtà->text(), QStringLiteral("40"));
            QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(15)")), QStringLiteral("alla data del sinistro (10-06-2021)"));
            QVERIFY(QApplication::focusWidget() != w->txtDataSinistro);
        }
        QVERIFY2(risposte.messaggi().first().testo.contains(QStringLiteral("in Lesvara.CalcoloVizar.txtDataSinistro_Validate at line 5")),
                 qPrintable(risposte.messaggi().first().testo));
        w->bPraticaModificata = false;
    }

    // The micro-permanent table with 12 points and an accident after the
    // law: the date is refused and the table list gets the focus; leaving
    // the list with another table checks the date then.
    void dataRifiutataDallaLegge57_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("anni");   // after the list is left; empty: refused then
        QTest::newRow("data buona") << "10-06-2025" << "44";
        QTest::newRow("data futura") << "16-01-2026" << "";
    }
    void dataRifiutataDallaLegge57()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, anni);
        RisposteMessaggi risposte;
        auto w = apriAttiva();
        w->txtDataDiNascita->ImpostaTesto(QStringLiteral("15-06-1980"));
        scegli(*w, strMicro2025);
        w->txtPuntiInvalidità->setText(QStringLiteral("12"));
        risposte.svuota();
        entra(w->txtDataSinistro);
        w->txtDataSinistro->ImpostaTesto(digitato);
        esci(w->txtDataSinistro);
        QVERIFY2(risposte.ultimoTesto().startsWith(QStringLiteral("ERRORE!\rLa tabella delle micropermanenti")),
                 qPrintable(risposte.ultimoTesto()));
        QCOMPARE(w->txtPuntiInvalidità->text(), QString());
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), w->cboTabella);
        QCOMPARE(w->txtEtà->text(), QString());
        // Another table chosen in the list, and the list left.
        scegli(*w, strTribunaleProva2021);
        risposte.svuota();
        esci(w->cboTabella);
        QCOMPARE(w->txtEtà->text(), anni);
        if (anni.isEmpty()) {
            QCOMPARE(risposte.ultimoTesto(), QStringLiteral("La data del sinistro non può essere posteriore alla data odierna"));
            QCOMPARE(QApplication::focusWidget(), w->txtDataSinistro);
        } else {
            QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(15)")), QStringLiteral("alla data del sinistro (10-06-2025)"));
        }
        w->bPraticaModificata = false;
    }

    // Points above 9 on the micro-permanent table, which no band of the law
    // holds, are refused on leaving the field as any others beyond the
    // table; on a court table 9,5 points are priced.
    void puntiOltreNove_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("sinistro");
        QTest::addColumn<QString>("punti");
        QTest::addColumn<QString>("inizio");   // of the message; empty: none, the points priced
        const QString d = QStringLiteral("ERRORE!\rLa tabella delle micropermanenti");
        QTest::newRow("9,5 dopo la legge") << strMicro2025 << "10-06-2025" << "9,5" << d;
        QTest::newRow("9,1 senza data") << strMicro2025 << "" << "9,1" << d;
        QTest::newRow("9,9 prima della legge") << strMicro2025 << "10-06-2000" << "9,9"
                                               << "ERRORE!\rI criteri della legge n. 57/2001";
        QTest::newRow("9,5 sulla tabella del tribunale") << strTribunaleProva2021 << "10-06-2025" << "9,5" << "";
    }
    void puntiOltreNove()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, sinistro);
        QFETCH(QString, punti);
        QFETCH(QString, inizio);
        RisposteMessaggi risposte;
        auto w = apriAttiva();
        w->txtDataSinistro->ImpostaTesto(sinistro);
        w->txtEtà->setText(QStringLiteral("44"));
        scegli(*w, tabella);
        risposte.svuota();
        Digita(w->txtPuntiInvalidità, punti);
        esci(w->txtPuntiInvalidità);
        if (inizio.isEmpty()) {
            QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
            QVERIFY(ImportoCampo(*w, QStringLiteral("txtIP(0)")) > Money());
            return;
        }
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().startsWith(inizio), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(w->txtPuntiInvalidità->text(), QString());
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), w->cboTabella);
        w->bPraticaModificata = false;
    }

    // The national table gives no daily value of temporary disability: the
    // page says so beside the daily value until the user types one, and
    // "Calcola" warns once before pricing the days at 0.
    void valoreGiornalieroMancante()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-06-2025"));
        w->txtEtà->setText(QStringLiteral("44"));
        QVERIFY(!w->lblValoreGiornalieroMancante->isVisible());
        scegli(*w, QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"));
        w->txtPuntiInvalidità->setText(QStringLiteral("25"));
        w->txtGiorniITA->setText(QStringLiteral("20"));
        w->txtGiorniITP[0]->setText(QStringLiteral("70"));
        QVERIFY(w->lblValoreGiornalieroMancante->isVisible());
        QCOMPARE(w->lblValoreGiornalieroMancante->text(), strValoreGiornalieroMancante);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIT(0)")), QStringLiteral("0,00"));
        auto avvisi = [&risposte] {
            int n = 0;
            for (const auto &m : risposte.messaggi())
                n += m.testo.startsWith(strValoreGiornalieroMancante) ? 1 : 0;
            return n;
        };
        risposte.svuota();
        w->cmdPulsante_Click(9);
        QCOMPARE(avvisi(), 1);
        QVERIFY2(risposte.messaggi().first().testo.contains(QStringLiteral("90 giorni")), qPrintable(risposte.messaggi().first().testo));
        w->cmdPulsante_Click(9);
        QCOMPARE(avvisi(), 1);
        // The user's value: priced, nothing said.
        w->txtMod_ValoreGiornalieroITA[0]->setText(QStringLiteral("50,00"));
        QVERIFY(!w->lblValoreGiornalieroMancante->isVisible());
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("1.000,00"));
        w->cmdPulsante_Click(9);
        QCOMPARE(avvisi(), 1);
        // A table with its daily value says nothing.
        w->txtMod_ValoreGiornalieroITA[0]->setText(QStringLiteral("0,00"));
        QVERIFY(w->lblValoreGiornalieroMancante->isVisible());
        scegli(*w, strMicro2025);
        QVERIFY(!w->lblValoreGiornalieroMancante->isVisible());
        w->bPraticaModificata = false;
    }

    // Each calendar button serves its date field; the others do nothing.
    void calendari()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        QList<QLineEdit *> serviti;
        for (int i : {0, 1, 4}) {
            QTimer::singleShot(0, [&serviti] {
                if (auto *c = qobject_cast<Calendario *>(QApplication::activeModalWidget())) {
                    serviti << c->txt;
                    QCOMPARE(c->bOrdineInverso, true);
                    c->reject();
                }
            });
            w->cmdCalendario_Click(i);
        }
        QCOMPARE(serviti, (QList<QLineEdit *>{w->txtDataDiNascita, w->txtDataSinistro, w->txtDataLiquidazione}));
        w->cmdCalendario_Click(2);
        w->cmdCalendario_Click(3);
        QCOMPARE(serviti.size(), 3);
    }

    void sinistroDopoUnAcconto()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        QVERIFY(MostraAttiva(w.get()));
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-06-2020"));
        CellaGriglia(w->grdAcconti, 1, 1, QStringLiteral("05-08-2021"));
        CellaGriglia(w->grdAcconti, 1, 2, QStringLiteral("Euro"));
        CellaGriglia(w->grdAcconti, 1, 3, QStringLiteral("-100,00"));
        entra(w->txtDataSinistro);
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("06-08-21"));
        esci(w->txtDataSinistro);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Non è possibile cambiare la data del sinistro\r"
                                                         "perché la nuova data sarebbe in conflitto con\r"
                                                         "una o più date di versamento di acconti o spese"));
        QCOMPARE(w->txtDataSinistro->Testo(), QStringLiteral("10-06-2020"));
        QCOMPARE(QApplication::focusWidget(), w->txtDataSinistro);
    }

    // A new accident date: the captions that name it and the revaluation
    // options against "Non calcolare".
    void aggiornamentoDopoLaData()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->show();
        w->txtEtà->setText(QStringLiteral("40"));
        w->txtPuntiInvalidità->setText(QStringLiteral("10"));
        scegli(*w, strTribunaleProva2021);
        w->txtGiorniITA->setText(QStringLiteral("10"));
        w->txtDataLiquidazione->clear();
        w->chkNonCalcolareAestimatio->setChecked(true);
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("01-01-2021"));
        QVERIFY(w->txtDataSinistro_Validate());
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(15)")), QStringLiteral("alla data del sinistro (01-01-2021)"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(16)")), QStringLiteral("Importi valutati alla data del sinistro (01-01-2021)"));
        QCOMPARE(w->lblRivalutazione[2]->text(),
                 QStringLiteral("A) Danno liquidato al 01-01-2021 (senza applicare la c.d. \"aestimatio\"):"));
        QCOMPARE(w->lblRivalutazione[11]->text(), QStringLiteral("maturati al ??-??-????"));
        QVERIFY(!w->optApplicaRivalutazione[0]->isEnabled());
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("02-01-2021"));
        QVERIFY(w->txtDataSinistro_Validate());
        QVERIFY(w->optApplicaRivalutazione[0]->isEnabled() && w->optIndiceISTAT[1]->isEnabled());
        // An accident 10 days before the table, 10 days of disability: the
        // temporary amount devalued, the permanent one revalued.
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("22-12-2020"));
        w->txtGiorniITA->setText(QStringLiteral("20"));
        QVERIFY(w->txtDataSinistro_Validate());
        QVERIFY(TestoCampo(*w, QStringLiteral("lblRiep(9)")).startsWith(QStringLiteral("Importi devalutati alla data del sinistro (22-12-2020) ")));
        QVERIFY(TestoCampo(*w, QStringLiteral("lblRiep(8)"))
                    .startsWith(QStringLiteral("Importo rivalutato alla data della fine della invalidità temporanea (11-01-2021) ")));
        QVERIFY(w->txtDataLiquidazione_Validate());
    }

    // The contributory fault recomputes every amount scaled by the share, in
    // one pass, and writes the share into the sixteen captions.
    void passoDelConcorso()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        w->txtEtà->setText(QStringLiteral("40"));
        scegli(*w, strTribunaleProva2021);
        w->txtPuntiInvalidità->setText(QStringLiteral("5"));
        w->txtGiorniITA->setText(QStringLiteral("10"));
        w->txtGiorniITP[0]->setText(QStringLiteral("20"));
        w->txtGiorniDegenza->setText(QStringLiteral("3"));
        w->txtNumeroInterventi->setText(QStringLiteral("1"));
        w->txtValoreLiberoPerPunto[0]->setText(QStringLiteral("100,00"));
        w->txtDMSpeseMediche[0]->setText(QStringLiteral("100,00"));
        w->txtDMSpeseMediche[1]->setText(QStringLiteral("193.627"));
        w->txtSommaAltriDanni[0]->setText(QStringLiteral("50,00"));
        w->txtSommaAltriDanni[1]->setText(QStringLiteral("96.814"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("25"));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIP(0)")), TestoImporto(Money::fromDouble(0.75 * 5041)));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtIPVizar(0)")), TestoImporto(Money::fromDouble(0.75 * 5041 * 0.8)));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("750,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtParzialeITPE(0)")), QStringLiteral("750,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtParzialeITPE(1)")), QString());
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtTotaleDegenza(0)")), QStringLiteral("180,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtTotaleInterventi(0)")), QStringLiteral("750,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtForfait(0)")), QStringLiteral("375,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtTotaleDanniMateriali(0)")), QStringLiteral("75,00"));
        // The lire totals are the euro totals as shown, converted: 75,00 and
        // 37,50 (never the lire amounts at the share, 145.220,25 and 72.610,5).
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtTotaleDanniMateriali(1)")), m("145220"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtTotaleAltriDanni(0)")), QStringLiteral("37,50"));
        QCOMPARE(ImportoCampo(*w, QStringLiteral("txtTotaleAltriDanni(1)")), m("72610"));
        for (const auto &[etichetta, prefisso] :
             {std::pair{"lblDBio(2)", "Invalidità permanente (I.P.) ("}, std::pair{"lblDBio(5)", "Invalidità temporanea assoluta (I.T.A.) ("},
              std::pair{"lblDBio(15)", "Invalidità temporanea parziale (I.T.P.) ("}, std::pair{"lblDBio(16)", "TOTALE DANNO BIOLOGICO ("},
              std::pair{"lblDM(5)", "Danno morale su biologico ("}, std::pair{"lblDM(6)", "Danno morale a punto ("},
              std::pair{"lblDM(11)", "Totale ("}, std::pair{"lblDM(16)", "Totale ("},
              std::pair{"lblDM(17)", "TOTALE DANNO \"PERSONALIZZATO\" ("}, std::pair{"lblDM(38)", "Totale ("},
              std::pair{"lblDPat(6)", "DANNO PATRIMONIALE ("}, std::pair{"lblDPat(16)", "DANNO PATRIMONIALE ("},
              std::pair{"lblDPat(15)", "TOTALE DANNO PATRIMONIALE ("}, std::pair{"lblDMat(10)", "LIQUIDAZIONE DANNI MATERIALI ("},
              std::pair{"lblAltriDanni(11)", "TOTALE ALTRI DANNI ("}, std::pair{"lblMorte(9)", "TOTALE DANNO MORALE DA MORTE ("}})
            QCOMPARE(TestoCampo(*w, QString::fromLatin1(etichetta)), QString::fromUtf8(prefisso) + QStringLiteral("75%)"));
        // A table without a daily value and the user's value in force: the
        // amount is the user's, never emptied.
        scegli(*w, QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"));
        w->txtMod_ValoreGiornalieroITA[0]->setText(QStringLiteral("55,00"));
        QCOMPARE(w->arrOrigineValore[1], QStringLiteral("U"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("20"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("440,00"));
    }

    // A stored percentage of the absolute period other than 100 applies in
    // every path that writes its amount.
    void percentualeAssolutaInOgniPercorso()
    {
        RisposteMessaggi risposte;
        auto w = apri();
        scegli(*w, strTribunaleProva2021);
        w->txtGiorniITA->setText(QStringLiteral("10"));
        w->txtPercentualeITA->setText(QStringLiteral("50"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("500,00"));
        w->txtMod_ValoreGiornalieroITA[0]->setText(QStringLiteral("60,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("300,00"));
        w->txtMod_ValoreGiornalieroITA[0]->setText(QStringLiteral("0,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("500,00"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("50"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtITA(0)")), QStringLiteral("250,00"));
        QVERIFY(risposte.messaggi().isEmpty());
    }

    void passoDelConcorsoMorte()
    {
        RisposteMessaggi risposte;
        auto w = apri(1, true);
        scegli(*w, strTribunaleProva2021);
        w->txtTotaleConclusivo[0]->setText(QStringLiteral("10.000,00"));
        w->optDPTipoPerditaReddito[2]->setChecked(true);
        w->txtForfaitReddito[0]->setText(QStringLiteral("1.000,00"));
        w->txtConcorsoDanneggiato->setText(QStringLiteral("20"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtTotaleVizarMoraleDaMorte(0)")), QStringLiteral("8.000,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtTotaleVizarPatrimoniale(0)")), QStringLiteral("800,00"));
        // In a death case the temporary amounts and their caption are the
        // relative's.
        const QString primaPermanente = TestoCampo(*w, QStringLiteral("lblRiep(8)"));
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("10-06-2021"));
        w->txtGiorniITA->setText(QStringLiteral("10"));
        w->txtPercentualeITA->setText(QStringLiteral("80"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtRiepilogoCongiunto(4)")), QStringLiteral("640,00"));
        // No permanent damage of the relative moved: no percentage of a move.
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(23)")),
                 QStringLiteral("Importo rivalutato alla data della fine della invalidità temporanea (20-06-2021) "));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(8)")), primaPermanente);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtRiepilogoDBTemp(0)")), QString());
        QVERIFY2(!risposte.ultimoTesto().contains(QStringLiteral("Lesvara")), qPrintable(risposte.ultimoTesto()));
    }

    // A case saved and reopened shows the same amounts to the cent, a user
    // value typed in lire included.
    void ripresaAlCentesimo()
    {
        RisposteMessaggi risposte;
        const QStringList campi{"txtValorePuntoE(0)", "txtValorePuntoInterpolato(0)", "txtValorePuntoInterpolato(1)", "txtIP(0)",
                                "txtIP(1)", "txtIPVizar(0)", "txtIPSofferenza(0)", "txtIPModificata(0)", "txtITA(0)", "txtITP(0)",
                                "txtIT(0)", "txtTotaleVizarBiologico(0)", "txtMod_ValoreGiornalieroITA(0)",
                                "txtMod_ValoreGiornalieroITA(1)", "txtValoreGiornalieroITA(0)", "txtParzialeITPE(2)",
                                "txtRiepilogoDBPerm(0)", "txtRiepilogoDBTemp(0)", "lblDBio(2)", "txtCoefficienteRiduzione"};
        QHash<QString, QString> prima;
        qint32 id = -1;
        {
            auto w = apri();
            w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2021"));
            w->txtEtà->setText(QStringLiteral("40"));
            w->txtMesi->setText(QStringLiteral("4"));
            w->txtConcorsoDanneggiato->setText(QStringLiteral("15"));
            scegli(*w, strTribunaleProva2021);
            w->txtPuntiInvalidità->setText(QStringLiteral("12,5"));
            w->txtAumentoDiminuzione->setText(QStringLiteral("7,25"));
            w->txtGiorniITA->setText(QStringLiteral("33"));
            w->txtGiorniITP[2]->setText(QStringLiteral("17"));
            w->txtPercentualeITP[2]->setText(QStringLiteral("35"));
            w->strValutaValoreGiornaliero = QStringLiteral("Lire");
            w->txtMod_ValoreGiornalieroITA[1]->setText(QStringLiteral("100.000"));
            QCOMPARE(TestoCampo(*w, QStringLiteral("txtMod_ValoreGiornalieroITA(0)")), QStringLiteral("51,65"));
            QCOMPARE(ImportoCampo(*w, QStringLiteral("txtMod_ValoreGiornalieroITA(0)")), m("51,6457"));
            for (const QString &c : campi)
                prima.insert(c, mostratoETenuto(*w, c));
            w->RegistraPratica();
            QVERIFY(!w->bPraticaModificata);
            id = PraticaCorrente().lngIDPratica;
        }
        QVERIFY(id > 0);
        auto r = apri();
        QVERIFY(r->bAperta);
        for (const QString &c : campi)
            QVERIFY2(mostratoETenuto(*r, c) == prima.value(c),
                     qPrintable(c + QStringLiteral(": ") + prima.value(c) + QStringLiteral(" -> ") + mostratoETenuto(*r, c)));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(!r->bPraticaModificata);
    }
};

QTEST_MAIN(TestBiologico)
#include "tst_biologico.moc"
