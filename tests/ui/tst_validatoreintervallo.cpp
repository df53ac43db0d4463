// The range of a number field as the user types into it: what a field of
// numbers takes (digits, the thousands' dots, the comma with at most its
// decimals, the minus only where the range goes below 0), what an amount
// field keeps for the save to judge, and which refusals tell the range;
// keys typed after a click: the zero shown replaced, a refused number
// giving back the value held before, whole, and named as it was typed; a
// "." that separates no thousands and an exponent refused, typed or left
// in the field; the keypad's decimal key the comma; spaces ignored.
#include "ui/ValidatoreIntervallo.h"

#include "core/NumeroDigitato.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoImporto.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A shown window with a field before the one under test, so that the focus
// can leave it; the field holds prima.
QLineEdit *campoConValidatore(QWidget &finestra, QLineEdit *&altro, Money minimo, Money massimo, int decimali, const QString &prima)
{
    altro = new QLineEdit(&finestra);
    auto *campo = new QLineEdit(&finestra);
    auto *strati = new QVBoxLayout(&finestra);
    strati->addWidget(altro);
    strati->addWidget(campo);
    campo->setAlignment(Qt::AlignRight);
    campo->setValidator(new ValidatoreIntervallo(minimo, massimo, decimali, campo));
    campo->setText(prima);
    finestra.show();
    return campo;
}

} // namespace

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
        // An exponent is no number: refused, and told where it is typed.
        QTest::newRow("esponente") << qint64(0) << euro << importo << "1e400" << false << false;
        QTest::newRow("punto decimale") << qint64(0) << euro << importo << "1200.50" << false << false;
        QTest::newRow("gruppo in corso") << qint64(0) << euro << importo << "1.2" << true << false;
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

    void digitato_data()
    {
        QTest::addColumn<qint64>("minimo");
        QTest::addColumn<qint64>("massimo");
        QTest::addColumn<int>("decimali");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("resta");
        QTest::addColumn<QString>("messaggio");
        const QString fuori = QStringLiteral("Il valore indicato (%1) è fuori dall'intervallo ammesso (da %2 a %3)");
        QTest::newRow("46,3 sullo zero") << qint64(0) << qint64(100) << 2 << "0,00" << "46,3" << "46,3" << "";
        QTest::newRow("46 sullo zero intero") << qint64(0) << qint64(100) << 0 << "0" << "46" << "46" << "";
        const auto forma = [](const char *t) { return NumeroDigitato::TestoFormaErrata(QString::fromUtf8(t)); };
        QTest::newRow("il punto non è la virgola") << qint64(0) << qint64(100) << 2 << "0" << "46." << "0" << forma("46.");
        QTest::newRow("1.5 nel tasso") << qint64(0) << qint64(999) << 2 << "2,50" << "1." << "2,50" << forma("1.");
        QTest::newRow("104.8 nell'indice") << qint64(0) << qint64(200) << 2 << "101,00" << "104." << "101,00" << forma("104.");
        QTest::newRow("1200.50 in un importo") << qint64(0) << qint64(99'999'999'999) << 2 << "7,00" << "1200." << "7,00"
                                               << forma("1200.");
        QTest::newRow("1.200 in un importo") << qint64(0) << qint64(99'999'999'999) << 2 << "7,00" << "1.200" << "1.200" << "";
        QTest::newRow("gruppo lungo") << qint64(0) << qint64(99'999'999'999) << 2 << "7,00" << "1.2005" << "7,00"
                                      << forma("1.2005");
        QTest::newRow("esponente") << qint64(0) << qint64(99'999'999'999) << 2 << "7,00" << "1,2e" << "7,00" << forma("1,2e");
        QTest::newRow("spazi ignorati") << qint64(0) << qint64(99'999'999'999) << 2 << "7,00" << "1 200" << "1200" << "";
        // A field of whole numbers answers a wrong form with its range: the
        // decimal comma the general text teaches is refused there too.
        const QString interi = QStringLiteral("Il valore indicato (%1) non è ammesso: il campo accetta numeri interi da %2 a %3");
        QTest::newRow("lettera nei giorni") << qint64(0) << qint64(36500) << 0 << "12" << "1a" << "12" << interi.arg("1a", "0", "36.500");
        QTest::newRow("2.5 sulla colpa") << qint64(0) << qint64(99) << 0 << "30" << "2." << "30" << interi.arg("2.", "0", "99");
        QTest::newRow("1.2005 nei giorni") << qint64(0) << qint64(36500) << 0 << "12" << "1.2005" << "12"
                                           << interi.arg("1.2005", "0", "36.500");
        QTest::newRow("esponente nelle lire") << qint64(0) << qint64(99'999'999'999) << 0 << "12" << "1e" << "12"
                                              << interi.arg("1e", "0", "99.999.999.999");
        QTest::newRow("sul valore") << qint64(0) << qint64(99) << 0 << "30" << "15" << "15" << "";
        QTest::newRow("100 sulla colpa") << qint64(0) << qint64(99) << 0 << "30" << "100" << "30" << fuori.arg("100", "0", "99");
        QTest::newRow("99,5 sulla colpa") << qint64(0) << qint64(99) << 0 << "30" << "99,5" << "30" << fuori.arg("99,5", "0", "99");
        QTest::newRow("50,5 sulla colpa") << qint64(0) << qint64(99) << 0 << "30" << "50,5" << "30"
                                          << "Il valore indicato (50,5) non è ammesso: il campo accetta numeri interi da 0 a 99";
        QTest::newRow("tre decimali") << qint64(0) << qint64(100) << 2 << "10" << "46,333" << "10"
                                      << "Il valore indicato (46,333) non è ammesso: il campo accetta numeri da 0 a 100 con al "
                                         "più 2 decimali";
        QTest::newRow("giorni oltre") << qint64(0) << qint64(36500) << 0 << "12" << "36501" << "12" << fuori.arg("36501", "0", "36.500");
        QTest::newRow("migliaia dei giorni") << qint64(0) << qint64(36500) << 0 << "" << "36.500" << "36.500" << "";
    }
    void digitato()
    {
        QFETCH(qint64, minimo);
        QFETCH(qint64, massimo);
        QFETCH(int, decimali);
        QFETCH(QString, prima);
        QFETCH(QString, tasti);
        QFETCH(QString, resta);
        QFETCH(QString, messaggio);
        RisposteMessaggi risposte;
        QWidget finestra;
        QLineEdit *altro = nullptr;
        QLineEdit *campo = campoConValidatore(finestra, altro, Money::fromInteger(minimo), Money::fromInteger(massimo), decimali, prima);
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        altro->setFocus();
        // Near the left edge: the cursor would stand before a zero on the right.
        QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(3, campo->height() / 2));
        QVERIFY(campo->hasFocus());
        QTest::keyClicks(campo, tasti);
        QCOMPARE(campo->text(), resta);
        QCoreApplication::processEvents();
        QCOMPARE(risposte.ultimoTesto(), messaggio);
        QVERIFY(risposte.messaggi().size() <= 1);
        // A refusal leaves the value selected: the next keys start anew.
        if (!messaggio.isEmpty()) {
            QCOMPARE(campo->selectedText(), resta);
            QTest::keyClicks(campo, QStringLiteral("5"));
            QCOMPARE(campo->text(), QStringLiteral("5"));
        }
    }

    // A group of thousands left short when the field is left is no number:
    // the value held before comes back and the user is told; the keypad's
    // decimal key (whichever sign the layout puts on it) types the comma.
    void lasciato_data()
    {
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<int>("tastierino");   // key of the keypad typed after tasti, or 0
        QTest::addColumn<QString>("resta");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("1.5") << "1.5" << 0 << "7,00" << NumeroDigitato::TestoFormaErrata("1.5");
        QTest::newRow("104.80") << "104.80" << 0 << "7,00" << NumeroDigitato::TestoFormaErrata("104.80");
        QTest::newRow("1.200") << "1.200" << 0 << "1.200" << "";
        QTest::newRow("punto del tastierino") << "46" << int(Qt::Key_Period) << "46," << "";
        QTest::newRow("virgola del tastierino") << "46" << int(Qt::Key_Comma) << "46," << "";
    }
    void lasciato()
    {
        QFETCH(QString, tasti);
        QFETCH(int, tastierino);
        QFETCH(QString, resta);
        QFETCH(QString, messaggio);
        RisposteMessaggi risposte;
        QWidget finestra;
        QLineEdit *altro = nullptr;
        QLineEdit *campo = campoConValidatore(finestra, altro, Money(), Money::fromInteger(99'999'999'999), 2, QStringLiteral("7,00"));
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        QTest::mouseClick(campo, Qt::LeftButton);
        QTest::keyClicks(campo, tasti);
        if (tastierino)
            QTest::keyClick(campo, Qt::Key(tastierino), Qt::KeypadModifier);
        QTest::keyClick(campo, Qt::Key_Tab);
        QVERIFY(altro->hasFocus());
        QCOMPARE(campo->text(), resta);
        QCoreApplication::processEvents();
        QCOMPARE(risposte.ultimoTesto(), messaggio);
        QVERIFY(risposte.messaggi().size() <= 1);
    }

    // A figure beyond the range written from code into a field the user is
    // not in (the lire twin of the euro being typed) brings no message; the
    // same figure put in where the user is (a paste) is told.
    void scrittoDalProgramma()
    {
        RisposteMessaggi risposte;
        QWidget finestra;
        QLineEdit *altro = nullptr;
        QLineEdit *campo = campoConValidatore(finestra, altro, Money(), Money::fromInteger(99), 0, QStringLiteral("30"));
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        altro->setFocus();
        // Of the right form and beyond the range: the range path, not the
        // wrong-form one ("1.000" in a field without thousands).
        campo->setText(QStringLiteral("100"));
        QCoreApplication::processEvents();
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(campo->text(), QStringLiteral("100"));
        campo->setText(QStringLiteral("30"));
        campo->setFocus();
        campo->selectAll();
        campo->insert(QStringLiteral("100"));
        QCoreApplication::processEvents();
        QCOMPARE(campo->text(), QStringLiteral("30"));
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il valore indicato (100) è fuori dall'intervallo ammesso (da 0 a 99)"));
    }

    // A paste the field refuses is told what the field takes, a comma into
    // whole numbers too (typed, the comma waits for the next key).
    void incollatoRifiutato_data()
    {
        QTest::addColumn<int>("decimali");
        QTest::addColumn<QString>("incollato");
        QTest::addColumn<QString>("messaggio");
        const QString interi = QStringLiteral("Il valore indicato (%1) non è ammesso: il campo accetta numeri interi da 0 a 99");
        QTest::newRow("virgola") << 0 << "12," << interi.arg("12,");
        QTest::newRow("decimale") << 0 << "12,5" << interi.arg("12,5");
        QTest::newRow("terzo decimale") << 2 << "1,255"
                                        << "Il valore indicato (1,255) non è ammesso: il campo accetta numeri da 0 a 99 con al più 2 decimali";
    }
    void incollatoRifiutato()
    {
        QFETCH(int, decimali);
        QFETCH(QString, incollato);
        QFETCH(QString, messaggio);
        RisposteMessaggi risposte;
        QWidget finestra;
        QLineEdit *altro = nullptr;
        QLineEdit *campo = campoConValidatore(finestra, altro, Money(), Money::fromInteger(99), decimali, QStringLiteral("30"));
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        campo->setFocus();
        campo->selectAll();
        campo->insert(incollato);
        QCoreApplication::processEvents();
        QCOMPARE(campo->text(), QStringLiteral("30"));
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), messaggio);
    }

    // An amount held to the ten-thousandth comes back whole after a refusal.
    void importoRipristinato()
    {
        RisposteMessaggi risposte;
        QWidget finestra;
        auto *altro = new QLineEdit(&finestra);
        auto *campo = new CampoImporto(2, &finestra);
        auto *strati = new QVBoxLayout(&finestra);
        strati->addWidget(altro);
        strati->addWidget(campo);
        campo->setValidator(new ValidatoreIntervallo(Money(), Money::fromInteger(99'999'999'999), ValidatoreIntervallo::Importo, campo));
        const Money valore = Money::fromItalian(QStringLiteral("1.234,5678")).value();
        campo->impostaValore(valore);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        altro->setFocus();
        QTest::mouseClick(campo, Qt::LeftButton);
        QTest::keyClicks(campo, QStringLiteral("999999999999"));
        QCOMPARE(campo->valore(), valore);
        QCOMPARE(campo->text(), QStringLiteral("1.234,57"));
        QCoreApplication::processEvents();
        QCOMPARE(risposte.ultimoTesto(),
                 QStringLiteral("Il valore indicato (999999999999) è fuori dall'intervallo ammesso (da 0 a 99.999.999.999)"));
    }
};

QTEST_MAIN(TestValidatoreIntervallo)

#include "tst_validatoreintervallo.moc"
