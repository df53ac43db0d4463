// Numbers beyond every range typed or pasted into the calculation window: a
// 16-digit amount, "1e400", a long run of digits. Each field refuses what is
// beyond its range with the range message (an exponent with the message of a
// text that is no number) and keeps what it held; nothing
// ends the program, and the window calculates after it. Each case runs in a
// child process, so that an error reaching the event loop ends that process
// only.
#include "calc/CalcoloVizar.h"
#include "core/NumeroDigitato.h"
#include "core/Valori.h"
#include "support/FinestraCalcolo.h"
#include "support/ProcessoFiglio.h"
#include "support/MainProtetto.h"
#include "support/RisposteMessaggi.h"
#include "ui/ApplicazioneProtetta.h"
#include "ui/CampoData.h"
#include "ui/CampoImporto.h"
#include "ui/Controlli.h"
#include "ui/ValidatoreIntervallo.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString strSedici = QStringLiteral("1000000000000000");
const QString strEsponente = QStringLiteral("1e400");
const QString strCifre = QString(400, QLatin1Char('9'));

// A case with its points and temporary days priced, as the user types it.
std::unique_ptr<CalcoloVizar> apriPratica()
{
    auto w = ApriNuovaPraticaConDate(QStringLiteral("15-06-2015"), QStringLiteral("31-12-2020"));
    Digita(w->txtEtà, QStringLiteral("35"));
    w->cboTabella->setCurrentIndex(CercaInElenco(w->cboTabella, QStringLiteral("Micropermanente L. 57/2001 (01-04-2015)"), false));
    Digita(w->txtPuntiInvalidità, QStringLiteral("5"));
    Digita(w->txtGiorniITA, QStringLiteral("10"));
    Digita(w->txtGiorniITP[0], QStringLiteral("20"));
    return w;
}

// Over what the field shows: the text selected, then typed or pasted (by
// the field's menu, which no key filter stops).
void sovrascrivi(QLineEdit *campo, const QString &testo)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
}
void incolla(QLineEdit *campo, const QString &testo)
{
    QGuiApplication::clipboard()->setText(testo);
    campo->setFocus();
    campo->selectAll();
    campo->paste();
}

// The errors that reached the event loop's guard, or any guard when tutti.
QStringList errori(const RisposteMessaggi &r, bool tutti = false)
{
    static const QRegularExpression guardia(QStringLiteral("in Lesvara\\.CalcoloVizar\\.\\w+_KeyPress at line 0$"));
    QStringList out;
    for (const MessaggioRegistrato &m : r.messaggi())
        if (tutti ? m.testo.contains(QStringLiteral("in Lesvara.")) : guardia.match(m.testo).hasMatch())
            out << m.testo;
    return out;
}

// The total due of "Calcola", run the user's way.
QString totaleDovuto(CalcoloVizar &w)
{
    MostraPagina(w, QStringLiteral("Rivalutazione ed Interessi"));
    QTest::mouseClick(w.cmdPulsante[9], Qt::LeftButton);
    return w.txtImportoE[6]->text();
}

} // namespace

class TestValoriFuoriLimite : public QObject
{
    Q_OBJECT

private slots:
    // Each named field: the value pasted whole is refused with the range
    // message and the field keeps its value; typed key by key it never
    // holds a number beyond the range; the window calculates after it.
    void rifiutoNelCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valido");     // what the field holds before
        QTest::addColumn<QString>("importo");    // an amount that follows the field
        QTest::addColumn<QString>("intervallo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<bool>("interi");      // a field of whole numbers
        struct Campo { const char *campo, *valido, *importo, *intervallo; bool interi; };
        const Campo campi[] = {
            {"txtMod_ValorePuntoInterpolato(0)", "900,00", "txtIP(0)", "da 0 a 99.999.999.999", false},
            {"txtAumentoDiminuzione", "10", "txtIPModificata(0)", "da -99 a 99", false},
            {"txtMod_ValoreGiornalieroITA(0)", "40,00", "txtITA(0)", "da 0 a 99.999.999.999", false},
            {"txtGiorniITA", "12", "txtITA(0)", "da 0 a 36.500", true},
            {"txtGiorniITP(0)", "30", "txtParzialeITPE(0)", "da 0 a 36.500", true},
            {"txtPercentualeITP(0)", "25", "txtParzialeITPE(0)", "da 0 a 100", true},
        };
        for (const Campo &c : campi)
            for (const QString &v : {strSedici, strEsponente, strCifre})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.campo), v.left(16))))
                    << QString::fromUtf8(c.campo) << QString::fromUtf8(c.valido) << QString::fromUtf8(c.importo)
                    << QString::fromUtf8(c.intervallo) << v << c.interi;
    }
    void rifiutoNelCampo()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, campo);
        QFETCH(QString, valido);
        QFETCH(QString, importo);
        QFETCH(QString, intervallo);
        QFETCH(QString, valore);
        QFETCH(bool, interi);
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        auto w = apriPratica();
        QLineEdit *t = w->campo(campo);
        QVERIFY(t && t->isEnabled());
        sovrascrivi(t, valido);
        const QString prima = t->text();
        const Money importoPrima = ImportoCampo(*w, importo);
        QVERIFY2(!importoPrima.isZero(), qPrintable(importo));
        risposte.svuota();

        incolla(t, valore);
        QCoreApplication::processEvents();
        QCOMPARE(t->text(), prima);
        QCOMPARE(ImportoCampo(*w, importo), importoPrima);
        const QString mostrato = valore.size() > 24 ? valore.left(24) + QStringLiteral("…") : valore;
        QCOMPARE(risposte.ultimoTesto(),
                 valore == strEsponente && interi
                     ? QStringLiteral("Il valore indicato (%1) non è ammesso: il campo accetta numeri interi %2").arg(mostrato, intervallo)
                 : valore == strEsponente
                     ? NumeroDigitato::TestoFormaErrata(valore)
                     : QStringLiteral("Il valore indicato (%1) è fuori dall'intervallo ammesso (%2)").arg(mostrato, intervallo));
        QCOMPARE(risposte.messaggi().size(), 1);

        // Key by key: the key that leaves the range is refused.
        sovrascrivi(t, valore);
        QCoreApplication::processEvents();
        QVERIFY2(errori(risposte).isEmpty(), qPrintable(errori(risposte).join('\n')));
        const auto *v = static_cast<const ValidatoreIntervallo *>(t->validator());
        QVERIFY(!v->oltre(t->text()));

        // The window goes on: the field takes a value and the case is calculated.
        sovrascrivi(t, valido);
        QCOMPARE(ImportoCampo(*w, importo), importoPrima);
        risposte.svuota();
        QVERIFY(ValoreCurrency(totaleDovuto(*w)) > Money());
        QVERIFY2(errori(risposte, true).isEmpty(), qPrintable(errori(risposte, true).join('\n')));
    }

    // Every field one types a number into, each value pasted and typed: the
    // field never holds a number beyond its range, the program goes on, and
    // what a product of two large values cannot hold is reported by the
    // guard, never computed wrapped around; the case is calculated after it.
    void ogniCampoNumerico_data()
    {
        QTest::addColumn<QString>("valore");
        QTest::newRow("sedici cifre") << strSedici;
        QTest::newRow("esponente") << strEsponente;
        QTest::newRow("quattrocento cifre") << strCifre;
    }
    void ogniCampoNumerico()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, valore);
        ProvaFinestraCalcolo prova;
        RisposteMessaggi risposte;
        auto w = apriPratica();
        int provati = 0;
        QStringList difetti;
        for (QLineEdit *t : w->findChildren<QLineEdit *>()) {
            if (t->objectName().isEmpty() || t->isReadOnly() || !t->isEnabled() || qobject_cast<CampoData *>(t))
                continue;
            // Names and descriptions take any text; the points have a form of their own.
            const auto *v = dynamic_cast<const ValidatoreIntervallo *>(t->validator());
            provati += v ? 1 : 0;
            const QString prima = t->text();
            incolla(t, valore);
            if (v && t->text() != prima)
                difetti << t->objectName() + QStringLiteral(": incollato ") + t->text();
            sovrascrivi(t, valore);
            QCoreApplication::processEvents();
            if (v && v->oltre(t->text()))
                difetti << t->objectName() + QStringLiteral(": ") + t->text();
            // Back to what it held, for the next field.
            t->setText(prima);
        }
        QVERIFY2(provati > 40, qPrintable(QString::number(provati)));
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join('\n')));
        for (const QString &e : errori(risposte))
            QVERIFY2(e.startsWith(QStringLiteral("Overflow: l'importo calcolato supera il limite ammesso")), qPrintable(e));
        // Large values stay in fields the sweep did not go back over (their
        // twins, the amounts they fed): the case is calculated all the same.
        risposte.svuota();
        QVERIFY(!ValoreCurrency(totaleDovuto(*w)).isZero());
        QVERIFY2(errori(risposte).isEmpty(), qPrintable(errori(risposte).join('\n')));
    }
};

QTEST_MAIN_PROTETTO(TestValoriFuoriLimite)

#include "tst_valorifuorilimite.moc"
