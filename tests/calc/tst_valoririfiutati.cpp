// A value the field refuses when it is left is refused on every way that
// stores or computes it, in the real calculation window: Esc and the window's
// close event answered "Sì, ma prima registra", the "Registra" and "Chiudi"
// buttons, Calcola by its key, a report command. Each stops with the field's
// own message and focus, saves nothing and prices nothing; a saved case
// holding such a value (an older save, a restored or imported copy) says so
// when it opens, and is neither computed nor priced 0. Points that refuse the
// table leave the window as with no table.
#include "calc/CalcoloVizar.h"
#include "core/Date.h"
#include "core/Valori.h"
#include "db/AccessoArchivio.h"
#include "platform/Database.h"
#include "support/FinestraCalcolo.h"
#include "support/RisposteMessaggi.h"
#include "support/TastiNumero.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const QString strMicro2023 = QStringLiteral("Micropermanente L. 57/2001 (01-04-2023)");
const QString strErroreMicro = QStringLiteral("ERRORE!\rLa tabella delle micropermanenti");
const QString strSinistroFuturo = QStringLiteral("La data del sinistro non può essere posteriore alla data odierna");
const QString strLiquidazionePrimaDelSinistro =
    QStringLiteral("La data della liquidazione non può essere antecedente alla data del sinistro");

// A new case on the micro-permanent table of 2023, the age and 5 points
// typed: a case that saves and computes.
std::unique_ptr<CalcoloVizar> apriPratica()
{
    auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
    Digita(w->txtEtà, QStringLiteral("35"));
    w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, strMicro2023, true));
    Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
    Digita(w->txtGiorniITA, QStringLiteral("10"));
    return w;
}

// The daily value of the case above holding 40,00, the focus elsewhere.
const QString strGiornaliero = QStringLiteral("txtMod_ValoreGiornalieroITA(0)");
QLineEdit *giornalieroA40(CalcoloVizar &w)
{
    QLineEdit *campo = w.campo(strGiornaliero);
    if (!campo || !campo->isEnabled())
        return nullptr;
    Digita(campo, QStringLiteral("40"));
    w.txtGiorniITA->setFocus();
    return campo;
}

QString tutti(const RisposteMessaggi &r)
{
    QStringList t;
    for (const MessaggioRegistrato &m : r.messaggi())
        t << m.testo;
    return t.join(QStringLiteral("\n---\n"));
}

// The end of the refusal that clears the points and the table.
QString tolti(const QString &punti)
{
    return QStringLiteral("\r\rI punti di invalidità (%1) sono stati cancellati e la tabella \"%2\" non è più "
                          "selezionata: scegliere la tabella da utilizzare e indicare di nuovo i punti.")
        .arg(punti, strMicro2023);
}

void eventi()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The value typed into its field, the focus left in it.
struct Valore
{
    std::function<void(CalcoloVizar &)> digita;
    QString messaggio;                                   // the start of the field's message
    std::function<QWidget *(CalcoloVizar &)> fuoco;      // where the field's check sends the user
    bool nellIntestazione = true;                        // typed in the header, seen from every page
};

Valore valore(const QString &nome)
{
    if (nome == QLatin1String("punti"))
        return {[](CalcoloVizar &w) { Digita(w.txtPuntiInvalidità, QStringLiteral("9,5")); }, strErroreMicro,
                [](CalcoloVizar &w) -> QWidget * { return w.cboTabella; }, false};
    if (nome == QLatin1String("sinistro"))
        return {[](CalcoloVizar &w) { DigitaData(w.txtDataSinistro, QStringLiteral("01-01-2030")); }, strSinistroFuturo,
                [](CalcoloVizar &w) -> QWidget * { return w.txtDataSinistro; }};
    return {[](CalcoloVizar &w) { DigitaData(w.txtDataLiquidazione, QStringLiteral("01-01-2023")); }, strLiquidazionePrimaDelSinistro,
            [](CalcoloVizar &w) -> QWidget * { return w.txtDataLiquidazione; }};
}

// Leaves the case the way named, with the focus in campo: Esc or the
// window's closing answered "Sì, ma prima registra", or Registra clicked.
void esciRegistrando(CalcoloVizar &w, QLineEdit *campo, const QString &via, RisposteMessaggi &risposte)
{
    risposte.accoda(0);
    if (via == QLatin1String("Esc")) {
        QTest::keyClick(campo, Qt::Key_Escape);
    } else if (via == QLatin1String("chiusura della finestra")) {
        QCloseEvent chiusura;
        QApplication::sendEvent(&w, &chiusura);
    } else {
        QTest::mouseClick(w.cmdPulsante_Nuovo[1], Qt::LeftButton);
    }
    eventi();
}

} // namespace

class TestValoriRifiutati : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProvaFinestraCalcolo> m_prova;
    int m_stampe = 0;

private slots:
    void init()
    {
        m_prova = std::make_unique<ProvaFinestraCalcolo>();
        m_stampe = 0;
        CollegamentiCalcolo().stampaSinteticaModelloInterno = [this](const ValoriCalcoloVizar &) { ++m_stampe; };
    }
    void cleanup() { m_prova.reset(); }

    // Each way out that stores, each value refused by its field: the field's
    // message, its focus, nothing saved, the window open and the case still
    // modified; the same case saves once the value is put right.
    void viaCheRegistra_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("valore");
        for (const char *via : {"Esc", "chiusura della finestra", "Registra", "Chiudi"})
            for (const char *v : {"punti", "sinistro", "liquidazione"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(via), QLatin1String(v))))
                    << QString::fromLatin1(via) << QString::fromLatin1(v);
    }
    void viaCheRegistra()
    {
        QFETCH(QString, via);
        QFETCH(QString, valore);
        const Valore v = ::valore(valore);
        RisposteMessaggi risposte;
        auto w = apriPratica();
        v.digita(*w);
        risposte.svuota();
        risposte.accoda(0);   // "Sì, ma prima registra"
        if (via == QLatin1String("Esc")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (via == QLatin1String("chiusura della finestra")) {
            QCloseEvent chiusura;
            QApplication::sendEvent(w.get(), &chiusura);
        } else if (via == QLatin1String("Registra")) {
            QTest::mouseClick(w->cmdPulsante_Nuovo[1], Qt::LeftButton);
        } else {
            QTest::mouseClick(w->cmdPulsante_Nuovo[2], Qt::LeftButton);
        }
        eventi();
        QStringList testi;
        for (const MessaggioRegistrato &m : risposte.messaggi())
            testi << m.testo;
        QVERIFY2(!testi.isEmpty() && testi.last().startsWith(v.messaggio), qPrintable(testi.join(QStringLiteral("\n---\n"))));
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 0);
        QVERIFY(w->isVisible());
        QVERIFY(w->bPraticaModificata);
        QCOMPARE(QApplication::focusWidget(), v.fuoco(*w));
        // Its message once: the check that refused is not run again later.
        QCOMPARE(testi.count(testi.last()), 1);
        w->bPraticaModificata = false;
    }

    // "1.5" left in an amount field (a group of thousands left short) and
    // each way out that stores: refused with a message naming it, never
    // stored or priced as 15; what is stored is the amount shown.
    void importoConPuntoViaCheRegistra_data()
    {
        QTest::addColumn<QString>("via");
        for (const char *via : {"Esc", "chiusura della finestra", "Registra"})
            QTest::newRow(via) << QString::fromLatin1(via);
    }
    void importoConPuntoViaCheRegistra()
    {
        QFETCH(QString, via);
        RisposteMessaggi risposte;
        auto w = apriPratica();
        const QString &nome = strGiornaliero;
        QLineEdit *campo = giornalieroA40(*w);
        QVERIFY(campo);
        Digita(campo, QStringLiteral("1.5"));
        risposte.svuota();
        esciRegistrando(*w, campo, via, risposte);
        const QString testi = tutti(risposte);
        QVERIFY2(testi.contains(QStringLiteral("(1.5)")) || testi.contains(QStringLiteral("\"1.5\" non è un numero")), qPrintable(testi));
        QVERIFY(ImportoCampo(*w, nome) != Money::fromInteger(15));
        if (ContaRecord(QStringLiteral("Pratiche")) > 0) {
            QCOMPARE(campo->text(), QStringLiteral("40,00"));
            w->bPraticaModificata = false;
            w.reset();
            auto r = RiapriPratica();
            QCOMPARE(ImportoCampo(*r, nome), Money::fromInteger(40));
            r->bPraticaModificata = false;
        } else {
            w->bPraticaModificata = false;
        }
    }

    // The keypad's decimal key and a space typed into an amount field after
    // a click on the value it holds, then each way out that stores: taken
    // as the comma and as nothing, with no word, and stored as shown.
    void importoDalTastierinoViaCheRegistra_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("mostrato");
        for (const char *via : {"Esc", "chiusura della finestra", "Registra"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 40|5").arg(QString::fromLatin1(via))))
                << QString::fromLatin1(via) << "40|5" << "40,50";
            QTest::newRow(qPrintable(QStringLiteral("%1 1 200").arg(QString::fromLatin1(via))))
                << QString::fromLatin1(via) << "1 200" << "1.200,00";
        }
    }
    void importoDalTastierinoViaCheRegistra()
    {
        QFETCH(QString, via);
        QFETCH(QString, tasti);
        QFETCH(QString, mostrato);
        RisposteMessaggi risposte;
        auto w = apriPratica();
        const QString &nome = strGiornaliero;
        QLineEdit *campo = giornalieroA40(*w);
        QVERIFY(campo);
        QTest::mouseClick(campo, Qt::LeftButton);
        QVERIFY(campo->hasFocus());
        risposte.svuota();
        QCOMPARE(DigitaTasti(campo, tasti, risposte), QString());
        esciRegistrando(*w, campo, via, risposte);
        const QString testi = tutti(risposte);
        QVERIFY2(!testi.contains(QStringLiteral("non è")), qPrintable(testi));
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 1);
        w->bPraticaModificata = false;
        w.reset();
        auto r = RiapriPratica();
        QCOMPARE(ImportoCampo(*r, nome), Money::fromItalian(mostrato).value());
        QCOMPARE(r->campo(nome)->text(), mostrato);
        r->bPraticaModificata = false;
    }

    // A liquidation date typed on the result page, accepted or refused: the
    // captions name it, and no figure of the run made on the earlier date
    // stays under them.
    void risultatoDopoUnaNuovaData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("accettata") << QStringLiteral("01-03-2024") << QString();
        QTest::newRow("rifiutata") << QStringLiteral("01-01-2023") << strLiquidazionePrimaDelSinistro;
    }
    void risultatoDopoUnaNuovaData()
    {
        QFETCH(QString, data);
        QFETCH(QString, messaggio);
        RisposteMessaggi risposte;
        auto w = apriPratica();
        MostraPagina(*w, QStringLiteral("Rivalutazione ed Interessi"));
        eventi();
        QVERIFY2(ValoreCurrency(w->txtImportoE[6]->text()) > Money(), qPrintable(tutti(risposte)));
        risposte.svuota();
        QTest::mouseClick(w->txtDataLiquidazione, Qt::LeftButton);
        DigitaData(w->txtDataLiquidazione, data);
        QTest::keyClick(w->txtDataLiquidazione, Qt::Key_Tab);
        eventi();
        QCOMPARE(tutti(risposte), messaggio);
        QCOMPARE(w->lblRivalutazione[11]->text(), QStringLiteral("maturati al ") + data);
        for (int i = 0; i < 7; ++i) {
            QVERIFY2(w->txtImportoE[i]->text().isEmpty(), qPrintable(w->txtImportoE[i]->text()));
            QVERIFY2(w->txtImporto[i]->text().isEmpty(), qPrintable(w->txtImporto[i]->text()));
        }
        w->bPraticaModificata = false;
    }

    // Calcola by its key (Alt+A, the focus staying in the field) and a
    // report command: the field's message, no figure, no report.
    void viaCheCalcola_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("valore");
        for (const char *v : {"sinistro", "liquidazione"})
            QTest::newRow(qPrintable(QStringLiteral("Calcola con Alt+A, %1").arg(QLatin1String(v))))
                << QStringLiteral("tasto") << QString::fromLatin1(v);
        for (const char *v : {"punti", "sinistro", "liquidazione"})
            QTest::newRow(qPrintable(QStringLiteral("prospetto sintetico, %1").arg(QLatin1String(v))))
                << QStringLiteral("prospetto") << QString::fromLatin1(v);
    }
    void viaCheCalcola()
    {
        QFETCH(QString, via);
        QFETCH(QString, valore);
        const Valore v = ::valore(valore);
        RisposteMessaggi risposte;
        auto w = apriPratica();
        const bool tasto = via == QLatin1String("tasto");
        MostraPagina(*w, tasto ? QStringLiteral("Rivalutazione ed Interessi") : QStringLiteral("Danno biologico"));
        QVERIFY2(!w->txtImportoE[6]->text().isEmpty() || !tasto, qPrintable(risposte.ultimoTesto()));
        v.digita(*w);
        risposte.svuota();
        if (tasto) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            // The button's key clicks it a moment later.
            QTest::qWait(300);
        } else {
            MostraPagina(*w, QStringLiteral("Stampe"));
            QTest::mouseClick(w->cmdPulsante[15], Qt::LeftButton);
        }
        eventi();
        QVERIFY2(!risposte.messaggi().isEmpty() && risposte.ultimoTesto().startsWith(v.messaggio), qPrintable(tutti(risposte)));
        QCOMPARE(QApplication::focusWidget(), v.fuoco(*w));
        for (int i = 0; i < 7; ++i)
            QVERIFY2(w->txtImportoE[i]->text().isEmpty(), qPrintable(w->txtImportoE[i]->text()));
        QCOMPARE(m_stampe, 0);
        w->bPraticaModificata = false;
    }

    // A saved case whose stored value its field refuses: said when the case
    // opens, the focus on the field; no table lookup fails on it; Calcola
    // and the report refuse it as the field does, nothing priced 0.
    void praticaRegistrataConValoreRifiutato_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("fuoco");
        QTest::newRow("9,5 punti sulla tabella delle micropermanenti")
            << QStringLiteral("PuntiInvalidità") << strErroreMicro << QStringLiteral("txtPuntiInvalidità");
        QTest::newRow("sinistro del 2030") << QStringLiteral("DataSinistro") << strSinistroFuturo << QStringLiteral("txtDataSinistro");
        QTest::newRow("liquidazione prima del sinistro")
            << QStringLiteral("DataLiquidazione") << strLiquidazionePrimaDelSinistro << QStringLiteral("txtDataLiquidazione");
    }
    void praticaRegistrataConValoreRifiutato()
    {
        QFETCH(QString, campo);
        QFETCH(QString, messaggio);
        QFETCH(QString, fuoco);
        RisposteMessaggi risposte;
        {
            auto w = apriPratica();
            w->RegistraPratica();
            QVERIFY2(!w->bPraticaModificata, qPrintable(risposte.ultimoTesto()));
        }
        const qint32 id = PraticaCorrente().lngIDPratica;
        QVERIFY(id > 0);
        const QString sql = QStringLiteral("UPDATE \"Pratiche\" SET \"%1\" = ?1 WHERE \"IDPratica\" = ?2").arg(campo);
        if (campo == QStringLiteral("PuntiInvalidità"))
            m_prova->db().execute(sql, Money::fromItalian(QStringLiteral("9,5")).value(), std::int64_t(id));
        else
            m_prova->db().execute(sql, campo == QStringLiteral("DataSinistro") ? QDate(2030, 1, 1) : QDate(2023, 1, 1), std::int64_t(id));
        risposte.svuota();

        auto w = RiapriPratica();
        QVERIFY2(w->bAperta, qPrintable(tutti(risposte)));
        QStringList testi;
        for (const MessaggioRegistrato &m : risposte.messaggi())
            testi << m.testo;
        QVERIFY2(testi.size() == 1, qPrintable(tutti(risposte)));
        QVERIFY2(testi.first().startsWith(QStringLiteral("La pratica contiene un valore che il campo")) && testi.first().contains(messaggio),
                 qPrintable(testi.first()));
        QCOMPARE(QApplication::focusWidget(), w->controllo(fuoco));
        risposte.svuota();

        w->cmdPulsante_Click(15);
        QVERIFY2(!risposte.messaggi().isEmpty() && risposte.ultimoTesto().startsWith(messaggio), qPrintable(tutti(risposte)));
        QVERIFY(w->txtImportoE[6]->text().isEmpty());
        QCOMPARE(m_stampe, 0);
        w->bPraticaModificata = false;
    }
    // An older case holding 9,50 points on the micro-permanent table: the
    // opening puts the focus on the points; one Tab out of them clears the
    // points and the table, and the message says so; the save then stores
    // the case as the user was told it now is.
    void puntiRegistratiCheTolgonoLaTabella()
    {
        RisposteMessaggi risposte;
        {
            auto w = apriPratica();
            w->RegistraPratica();
            QVERIFY2(!w->bPraticaModificata, qPrintable(risposte.ultimoTesto()));
        }
        m_prova->db().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"PuntiInvalidità\" = ?1"),
                              Money::fromItalian(QStringLiteral("9,5")).value());
        // Opened anew, as a case command opens it: read as it is now.
        PreparaRiaperturaPratica();
        auto w = RiapriPratica();
        QCOMPARE(QApplication::focusWidget(), w->txtPuntiInvalidità);
        QCOMPARE(w->txtPuntiInvalidità->text(), QStringLiteral("9,50"));
        risposte.svuota();
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_Tab);
        eventi();
        QVERIFY2(risposte.messaggi().size() == 1, qPrintable(tutti(risposte)));
        QVERIFY2(risposte.ultimoTesto().startsWith(strErroreMicro) && risposte.ultimoTesto().endsWith(tolti(QStringLiteral("9,50"))),
                 qPrintable(risposte.ultimoTesto()));
        QVERIFY(w->txtPuntiInvalidità->text().isEmpty());
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QTest::mouseClick(w->cmdPulsante_Nuovo[1], Qt::LeftButton);
        eventi();
        QVERIFY2(!w->bPraticaModificata, qPrintable(tutti(risposte)));
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche"), QStringLiteral("IFNULL(\"TabellaDaUtilizzare\", '') = '' "
                                                                        "AND IFNULL(\"PuntiInvalidità\", 0) = 0")), 1);
    }

    // 9,5 points on the micro-permanent table, clicked into, typed and left
    // with Tab: the table is refused and no table stays chosen. The window is
    // then as with no table: nothing read from the table left stays, nor what
    // was priced on it; the user's own daily value stays, in force (also one
    // equal to the table's, which was not); Calcola says and shows what the
    // same case gives without a table, and Registra saves it without one.
    void puntiCheTolgonoLaTabella_data()
    {
        QTest::addColumn<QString>("valoreUtente");   // the user's daily value; empty: none
        QTest::newRow("valore giornaliero della tabella") << QString();
        QTest::newRow("valore giornaliero dell'utente") << QStringLiteral("60,00");
        QTest::newRow("valore dell'utente uguale a quello della tabella") << QStringLiteral("54,80");
    }
    void puntiCheTolgonoLaTabella()
    {
        QFETCH(QString, valoreUtente);
        RisposteMessaggi risposte;
        auto digitaValoreUtente = [&valoreUtente](CalcoloVizar &w) {
            if (!valoreUtente.isEmpty())
                Digita(w.txtMod_ValoreGiornalieroITA[0], valoreUtente);
        };
        // What Calcola says and shows.
        auto calcola = [&risposte](CalcoloVizar &w) {
            risposte.svuota();
            MostraPagina(w, QStringLiteral("Rivalutazione ed Interessi"));
            eventi();
            QStringList esito = {tutti(risposte)};
            for (int i = 0; i < 7; ++i)
                esito << w.txtImportoE[i]->text();
            return esito;
        };
        QStringList senzaTabella;
        {
            auto w = ApriNuovaPraticaConDate(QStringLiteral("10-06-2023"), QStringLiteral("01-02-2024"));
            Digita(w->txtEtà, QStringLiteral("35"));
            Digita(w->txtGiorniITA, QStringLiteral("10"));
            digitaValoreUtente(*w);
            senzaTabella = calcola(*w);
            w->bPraticaModificata = false;
        }
        auto w = apriPratica();
        digitaValoreUtente(*w);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtValoreGiornalieroITA(0)")), QStringLiteral("54,80"));
        QTest::mouseClick(w->txtPuntiInvalidità, Qt::LeftButton);
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_End);
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_Backspace);
        QTest::keyClicks(w->txtPuntiInvalidità, QStringLiteral("9,5"));
        risposte.svuota();
        QTest::keyClick(w->txtPuntiInvalidità, Qt::Key_Tab);
        eventi();
        QVERIFY2(risposte.messaggi().size() == 1 && risposte.ultimoTesto().startsWith(strErroreMicro), qPrintable(tutti(risposte)));
        QVERIFY2(risposte.ultimoTesto().endsWith(tolti(QStringLiteral("9,5"))), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(w->cboTabella->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), w->cboTabella);

        for (const char *campo : {"txtValoreGiornalieroITA(0)", "txtValoreGiornalieroITA(1)", "txtValoreGiornalieroDegenza(0)",
                                  "txtValoreIntervento(0)", "txtDevalutazioneDataSinistroE(0)", "txtDevalutazioneFineTemporanea(0)"})
            QVERIFY2(TestoCampo(*w, QString::fromLatin1(campo)).isEmpty(), campo);
        QCOMPARE(TestoCampo(*w, QStringLiteral("txtMod_ValoreGiornalieroITA(0)")), valoreUtente);
        const Money valore = valoreUtente.isEmpty() ? Money() : Money::fromItalian(valoreUtente).value();
        const QString temporanea = (valore * 10).formatItalian(2);
        for (const char *campo : {"txtITA(0)", "txtRiepilogoDBTemp(0)"})
            QCOMPARE(TestoCampo(*w, QString::fromLatin1(campo)), temporanea);
        for (const char *campo : {"txtValorePuntoE(0)", "txtIP(0)", "txtRiepilogoDBPerm(0)"})
            QCOMPARE(TestoCampo(*w, QString::fromLatin1(campo)), QStringLiteral("0,00"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(1)")), QStringLiteral("alla data della tabella"));
        QCOMPARE(TestoCampo(*w, QStringLiteral("lblRiep(9)")), QStringLiteral("Importi alla data del sinistro"));
        QVERIFY(w->lblDanneggiato[8]->isHidden());

        QCOMPARE(calcola(*w), senzaTabella);
        risposte.svuota();
        QTest::mouseClick(w->cmdPulsante_Nuovo[1], Qt::LeftButton);
        eventi();
        QVERIFY2(!w->bPraticaModificata, qPrintable(tutti(risposte)));
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche"), QStringLiteral("IFNULL(\"TabellaDaUtilizzare\", '') = '' "
                                                                        "AND IFNULL(\"PuntiInvalidità\", 0) = 0")), 1);
        Statement st = m_prova->db().prepare(QStringLiteral("SELECT \"User_TemporaneaAssoluta\" FROM \"Pratiche\""));
        QVERIFY(st.step());
        QCOMPARE(st.money(0).value_or(Money()), valore);
    }
};

QTEST_MAIN(TestValoriRifiutati)

#include "tst_valoririfiutati.moc"
