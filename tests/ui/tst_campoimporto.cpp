#include "ui/CampoImporto.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

Money m(const char *testo) { return Money::fromItalian(QString::fromUtf8(testo)).value(); }

} // namespace

class TestCampoImporto : public QObject
{
    Q_OBJECT
private slots:
    void scrittureDalCodice_data()
    {
        // The field starts holding `prima`; `valore` is written from code.
        QTest::addColumn<int>("decimali");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("mostrato");
        QTest::addColumn<int>("segnali");
        QTest::newRow("quattro decimali, due mostrati") << 2 << "" << "4.351,0732" << "4.351,07" << 1;
        QTest::newRow("mezzo centesimo in su") << 2 << "" << "3.736,835" << "3.736,84" << 1;
        QTest::newRow("stesso testo, altro valore") << 2 << "1.005,4667" << "1.005,4712" << "1.005,47" << 1;
        QTest::newRow("stesso valore") << 2 << "1.005,4667" << "1.005,4667" << "1.005,47" << 0;
        QTest::newRow("zero su vuoto") << 2 << "" << "0" << "0,00" << 1;
        QTest::newRow("zero su zero") << 2 << "0" << "0" << "0,00" << 0;
        QTest::newRow("negativo") << 2 << "" << "-250,5" << "-250,50" << 1;
        QTest::newRow("lire intere") << 0 << "" << "1.936.270" << "1.936.270" << 1;
        QTest::newRow("lire con frazione") << 0 << "" << "1.234,5" << "1.235" << 1;
    }
    void scrittureDalCodice()
    {
        QFETCH(int, decimali);
        QFETCH(QString, prima);
        QFETCH(QString, valore);
        QFETCH(QString, mostrato);
        QFETCH(int, segnali);
        CampoImporto c(decimali);
        if (!prima.isEmpty())
            c.impostaValore(Money::fromItalian(prima).value());
        QSignalSpy spia(&c, &QLineEdit::textChanged);
        const Money v = Money::fromItalian(valore).value();
        c.impostaValore(v);
        QCOMPARE(c.text(), mostrato);
        QCOMPARE(c.valore(), v);
        QVERIFY(!c.vuoto());
        QCOMPARE(spia.count(), segnali);
    }

    void testoDalCodice()
    {
        // A writer that still writes texts: the amount it states is held whole.
        CampoImporto c(2);
        QSignalSpy spia(&c, &QLineEdit::textChanged);
        c.setText(QStringLiteral("1.005,4667"));
        QCOMPARE(c.text(), QStringLiteral("1.005,47"));
        QCOMPARE(c.valore(), m("1.005,4667"));
        QCOMPARE(spia.count(), 1);
        // The handlers run again by the same signal: the value stays whole.
        emit c.textChanged(c.text());
        QCOMPARE(c.valore(), m("1.005,4667"));
        // Written while its signals were blocked: read when asked.
        c.blockSignals(true);
        c.setText(QStringLiteral("12,3456"));
        c.blockSignals(false);
        QCOMPARE(c.valore(), m("12,3456"));
        c.impostaTesto(QString());
        QVERIFY(c.vuoto());
        QCOMPARE(c.valore(), Money());
        QCOMPARE(c.text(), QString());
        c.impostaTesto(QStringLiteral("0"));
        QCOMPARE(c.text(), QStringLiteral("0,00"));
        QVERIFY(!c.vuoto());
    }

    // A number beyond what an amount holds, written from code or typed
    // where no range stops it: kept as typed, a text that is no amount (the
    // save refuses it), read as 0 and never raised as an error.
    void oltreOgniImporto_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("digitato");
        for (const bool digitato : {false, true}) {
            const char *modo = digitato ? "digitato" : "dal codice";
            QTest::newRow(qPrintable(QStringLiteral("sedici cifre, %1").arg(QLatin1String(modo))))
                << QStringLiteral("1000000000000000") << digitato;
            QTest::newRow(qPrintable(QStringLiteral("quattrocento cifre, %1").arg(QLatin1String(modo))))
                << QString(400, QLatin1Char('9')) << digitato;
        }
    }
    void oltreOgniImporto()
    {
        QFETCH(QString, testo);
        QFETCH(bool, digitato);
        CampoImporto c(2);
        if (digitato)
            QTest::keyClicks(&c, testo);
        else
            c.setText(testo);
        QCOMPARE(c.text(), testo);
        QVERIFY(!c.numerico());
        QVERIFY(!c.vuoto());
        QCOMPARE(c.valore(), Money());
    }

    void digitatoFinoAllUscita()
    {
        QWidget finestra;
        auto *c = new CampoImporto(2, &finestra);
        auto *altro = new QLineEdit(&finestra);
        altro->move(0, 40);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QList<Money> visti;
        connect(c, &QLineEdit::textChanged, this, [&] { visti << c->valore(); });
        c->setFocus();
        QTest::keyClicks(c, QStringLiteral("1234,5"));
        // As typed while the field has the focus; held at once.
        QCOMPARE(c->text(), QStringLiteral("1234,5"));
        QCOMPARE(c->valore(), m("1234,5"));
        QCOMPARE(visti.last(), m("1234,5"));
        const int prima = visti.size();
        altro->setFocus();
        QCOMPARE(c->text(), QStringLiteral("1.234,50"));
        QCOMPARE(visti.size(), prima);
        // Not a number: kept as typed after leaving, so that it can be refused.
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, QStringLiteral("abc"));
        altro->setFocus();
        QCOMPARE(c->text(), QStringLiteral("abc"));
        QVERIFY(!c->numerico());
        QCOMPARE(c->valore(), Money());
        // Emptied by the user.
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
        altro->setFocus();
        QVERIFY(c->vuoto());
        QVERIFY(c->numerico());
    }
};

QTEST_MAIN(TestCampoImporto)
#include "tst_campoimporto.moc"
