// The range of a number field as the user types into it: what a field of
// numbers takes (digits, the thousands' dots, the comma with at most its
// decimals, the minus only where the range goes below 0), what an amount
// field keeps for the save to judge, and which refusals tell the range.
#include "ui/ValidatoreIntervallo.h"

#include "support/RisposteMessaggi.h"

#include <QtTest>

class TestValidatoreIntervallo : public QObject
{
    Q_OBJECT

private slots:
    void validate_data()
    {
        QTest::addColumn<qint64>("minimo");
        QTest::addColumn<qint64>("massimo");
        QTest::addColumn<int>("decimali");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("accettato");
        QTest::addColumn<bool>("detto");   // the range message once the key is handled
        const int importo = ValidatoreIntervallo::Importo;
        const qint64 euro = 99'999'999'999;
        // Days: whole numbers from 0 to 36.500.
        QTest::newRow("giorni") << qint64(0) << qint64(36500) << 0 << "365" << true << false;
        QTest::newRow("giorni vuoti") << qint64(0) << qint64(36500) << 0 << "" << true << false;
        QTest::newRow("giorni al limite") << qint64(0) << qint64(36500) << 0 << "36.500" << true << false;
        QTest::newRow("giorni oltre") << qint64(0) << qint64(36500) << 0 << "36501" << false << true;
        QTest::newRow("giorni con decimali") << qint64(0) << qint64(36500) << 0 << "12,5" << false << false;
        QTest::newRow("meno sui giorni") << qint64(0) << qint64(36500) << 0 << "-" << false << false;
        QTest::newRow("giorni negativi") << qint64(0) << qint64(36500) << 0 << "-1" << false << true;
        QTest::newRow("giorni in lettere") << qint64(0) << qint64(36500) << 0 << "dieci" << false << false;
        // The personal increase: from -99 to 99, two decimals.
        QTest::newRow("solo il meno") << qint64(-99) << qint64(99) << 2 << "-" << true << false;
        QTest::newRow("diminuzione") << qint64(-99) << qint64(99) << 2 << "-12,25" << true << false;
        QTest::newRow("tre decimali") << qint64(-99) << qint64(99) << 2 << "12,255" << false << false;
        QTest::newRow("diminuzione oltre") << qint64(-99) << qint64(99) << 2 << "-99,5" << false << true;
        // An amount: any text that is no number is kept, a number beyond is refused.
        QTest::newRow("importo") << qint64(0) << euro << importo << "1.234,56" << true << false;
        QTest::newRow("importo in lettere") << qint64(0) << euro << importo << "mille" << true << false;
        QTest::newRow("importo negativo") << qint64(0) << euro << importo << "-5" << false << true;
        QTest::newRow("sedici cifre") << qint64(0) << euro << importo << "1000000000000000" << false << true;
        QTest::newRow("esponente") << qint64(0) << euro << importo << "1e400" << false << true;
        QTest::newRow("quattrocento cifre") << qint64(0) << euro << importo << QString(400, QLatin1Char('9')) << false << true;
    }
    void validate()
    {
        QFETCH(qint64, minimo);
        QFETCH(qint64, massimo);
        QFETCH(int, decimali);
        QFETCH(QString, testo);
        QFETCH(bool, accettato);
        QFETCH(bool, detto);
        RisposteMessaggi risposte;
        ValidatoreIntervallo v(Money::fromInteger(minimo), Money::fromInteger(massimo), decimali, nullptr);
        QString t = testo;
        int posizione = int(t.size());
        QCOMPARE(v.validate(t, posizione) != QValidator::Invalid, accettato);
        QCOMPARE(t, testo);
        // Two keys refused before the message: one message.
        if (!accettato)
            v.validate(t, posizione);
        QCoreApplication::processEvents();
        QCOMPARE(risposte.messaggi().size(), detto ? 1 : 0);
        if (detto)
            QVERIFY2(risposte.ultimoTesto().startsWith(QStringLiteral("Il valore indicato (")), qPrintable(risposte.ultimoTesto()));
    }
};

QTEST_MAIN(TestValidatoreIntervallo)

#include "tst_validatoreintervallo.moc"
