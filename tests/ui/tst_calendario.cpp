#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/Date.h"
#include "ui/TastiCampoData.h"
#include "ui/Calendario.h"
#include "ui/CampoData.h"
#include "ui/TextBoxData.h"

namespace {
// A calendar opened on a field, without the modal loop: tests drive it and
// read what it wrote.
std::unique_ptr<Calendario> apri(QLineEdit *campo, bool inverso = false)
{
    auto c = std::make_unique<Calendario>();
    c->txt = campo;
    c->bOrdineInverso = inverso;
    c->show();
    return c;
}

// The first modal calendar that shows up gets `azione` run on it.
void quandoAppare(std::function<void(Calendario *)> azione)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, azione] {
        if (auto *c = qobject_cast<Calendario *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            azione(c);
        }
    });
    timer->start();
}
} // namespace

class TestCalendario : public QObject
{
    Q_OBJECT
private slots:
    void init() { ImpostaDataOggi(QDate(2026, 5, 14)); }
    void cleanup() { ImpostaDataOggi(QDate()); }

    void siApreSuOggiSenzaData_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::newRow("empty mask") << "";
        QTest::newRow("not a date") << "31-02-2020";
    }
    void siApreSuOggiSenzaData()
    {
        QFETCH(QString, testo);
        CampoData campo;
        campo.setText(testo);
        auto c = apri(&campo);
        QCOMPARE(c->strData, QString("14-05-2026"));
        QCOMPARE(c->lblOggi->text(), QString("Oggi: 14-05-2026"));
        QCOMPARE(c->cboMese->currentText(), QString("Maggio"));
        QCOMPARE(c->cboAnno->currentText(), QString("2026"));
    }

    void disegnaIlMese()
    {
        QLineEdit campo("15-03-2024");
        auto c = apri(&campo);
        // 1 March 2024 is a Friday.
        QCOMPARE(c->cmdGiorno[4]->text(), QString("1"));
        QCOMPARE(c->cmdGiorno[18]->text(), QString("15"));
        QCOMPARE(c->PulsanteEvidenziato(), 18);
        QVERIFY(c->cmdGiorno[18]->font().bold());
        QCOMPARE(c->cmdGiorno[18]->font().pointSizeF(), c->lblGiorni[0]->font().pointSizeF() + 2);
        QVERIFY(!c->cmdGiorno[17]->font().bold());
        QVERIFY(!c->cmdGiorno[3]->isEnabled());
        QVERIFY(c->cmdGiorno[3]->text().isEmpty());
        QCOMPARE(c->cmdGiorno[34]->text(), QString("31"));
        QVERIFY(!c->cmdGiorno[35]->isEnabled());
    }

    void meseCheIniziaDiDomenica()
    {
        QLineEdit campo("10-12-2024"); // 1 December 2024 is a Sunday
        auto c = apri(&campo);
        QVERIFY(c->cmdGiorno[5]->text().isEmpty());
        QVERIFY(!c->cmdGiorno[5]->isEnabled());
        QCOMPARE(c->cmdGiorno[6]->text(), QString("1"));
        QCOMPARE(c->cmdGiorno[36]->text(), QString("31"));
        QVERIFY(!c->cmdGiorno[37]->isEnabled());
    }

    void altroMeseTieneIlGiorno()
    {
        QLineEdit campo("15-03-2024");
        auto c = apri(&campo);
        c->cboMese->setCurrentIndex(6); // Luglio
        QTest::mouseClick(c->cmdConferma, Qt::LeftButton);
        QCOMPARE(campo.text(), QString("15-07-2024"));
        QVERIFY(!c->isVisible());
    }

    // A day 31 carried into a 30-day month stops at the month's end.
    void giornoOltreLaFineDelMese()
    {
        QLineEdit campo("31-03-2024");
        auto c = apri(&campo);
        c->cboMese->setCurrentIndex(1);                     // Febbraio
        c->cboAnno->setCurrentIndex(c->cboAnno->findText("2023"));
        QTest::mouseClick(c->cmdConferma, Qt::LeftButton);
        QCOMPARE(campo.text(), QString("28-02-2023"));
    }

    void clicSuUnGiornoEConferma()
    {
        QLineEdit campo("15-03-2024");
        auto c = apri(&campo);
        QTest::mouseClick(c->cmdGiorno[10], Qt::LeftButton); // 7 March
        QCOMPARE(c->PulsanteEvidenziato(), 10);
        QCOMPARE(c->GiornoScelto(), 7);
        QVERIFY(c->cmdGiorno[18]->styleSheet().isEmpty());
        QTest::mouseClick(c->cmdConferma, Qt::LeftButton);
        QCOMPARE(campo.text(), QString("07-03-2024"));
    }

    void unTastoSulGiornoConferma()
    {
        QLineEdit campo("15-03-2024");
        auto c = apri(&campo);
        QTest::keyClick(c->cmdGiorno[5], Qt::Key_X);
        QCOMPARE(campo.text(), QString("15-03-2024"));
        QVERIFY(!c->isVisible());
    }

    void invioNellaListaConferma()
    {
        QLineEdit campo("15-03-2024");
        auto c = apri(&campo);
        c->cboAnno->setCurrentIndex(c->cboAnno->findText("2020"));
        QTest::keyClick(c->cboAnno, Qt::Key_Return);
        QCOMPARE(campo.text(), QString("15-03-2020"));
    }

    void oggi()
    {
        QLineEdit campo("15-03-2024");
        auto c = apri(&campo);
        QTest::mouseClick(c->lblOggi, Qt::LeftButton);
        QCOMPARE(c->cboMese->currentIndex(), 4);
        QCOMPARE(c->cboAnno->currentText(), QString("2026"));
        QCOMPARE(c->PulsanteEvidenziato(), 4 + 13); // 1 May 2026 is a Friday
        QTest::mouseClick(c->cmdConferma, Qt::LeftButton);
        QCOMPARE(campo.text(), QString("14-05-2026"));
    }

    void chiusuraNonTocca()
    {
        QLineEdit campo("15-03-2024");
        auto c = apri(&campo);
        QTest::mouseClick(c->cmdGiorno[10], Qt::LeftButton);
        QTest::keyClick(c->cboMese, Qt::Key_Escape); // Esc does not leave
        QVERIFY(c->isVisible());
        c->close();
        QCOMPARE(campo.text(), QString("15-03-2024"));
    }

    void ordineDegliAnni()
    {
        QLineEdit campo;
        auto inverso = apri(&campo, true);
        QCOMPARE(inverso->cboAnno->itemText(0), QString("2026"));
        QCOMPARE(inverso->cboAnno->itemText(inverso->cboAnno->count() - 1), QString("1900"));
        auto diritto = apri(&campo, false);
        QCOMPARE(diritto->cboAnno->itemText(0), QString("1900"));
        QCOMPARE(diritto->cboAnno->count(), 2026 - 1900 + 1);
    }

    void annoFuoriElenco()
    {
        QLineEdit campo("10-10-2030");
        auto c = apri(&campo);
        QCOMPARE(c->cboAnno->currentIndex(), -1);
        QTest::mouseClick(c->cmdConferma, Qt::LeftButton);
        QCOMPARE(campo.text(), QString("10-10-2030"));
    }

    // The masked field: empty reads as the mask, keys move the date.
    void campoDataVuoto()
    {
        CampoData campo;
        QCOMPARE(campo.Testo(), strDataVuota);
        QTest::keyClick(&campo, Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(&campo, Qt::Key_End, Qt::AltModifier);
        QCOMPARE(campo.Testo(), strDataVuota);
        QTest::keyClicks(&campo, "0503");
        QCOMPARE(campo.Testo(), QString("05-03-    "));
        QTest::keyClick(&campo, Qt::Key_Plus, Qt::KeypadModifier); // not a date: nothing moves
        QCOMPARE(campo.Testo(), QString("05-03-    "));
        campo.ImpostaTesto(strDataVuota);
        QCOMPARE(campo.Testo(), strDataVuota);
    }

    void tastiDelCampo_data()
    {
        QTest::addColumn<QString>("prima");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<QString>("dopo");
        const int kp = Qt::KeypadModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        QTest::newRow("Ctrl+D on empty") << "" << int(Qt::Key_D) << ctrl << "14-05-2026";
        QTest::newRow("Ctrl+D on a date") << "01-01-2000" << int(Qt::Key_D) << ctrl << "14-05-2026";
        QTest::newRow("Ctrl+keypad 4 reads as d") << "01-01-2000" << int(Qt::Key_4) << (ctrl | kp) << "14-05-2026";
        QTest::newRow("Alt+D does nothing") << "01-01-2000" << int(Qt::Key_D) << alt << "01-01-2000";
        QTest::newRow("Ctrl+keypad plus") << "31-01-2023" << int(Qt::Key_Plus) << (ctrl | kp) << "28-02-2023";
        QTest::newRow("Ctrl+keypad minus") << "15-01-2023" << int(Qt::Key_Minus) << (ctrl | kp) << "15-12-2022";
        QTest::newRow("Alt+keypad plus") << "28-02-2024" << int(Qt::Key_Plus) << (alt | kp) << "06-03-2024";
        QTest::newRow("Alt+keypad minus") << "06-03-2024" << int(Qt::Key_Minus) << (alt | kp) << "28-02-2024";
        QTest::newRow("keypad plus") << "28-02-2024" << int(Qt::Key_Plus) << kp << "29-02-2024";
        QTest::newRow("Shift+keypad plus") << "28-02-2023" << int(Qt::Key_Plus) << (int(Qt::ShiftModifier) | kp) << "01-03-2023";
        QTest::newRow("keypad minus") << "01-01-2024" << int(Qt::Key_Minus) << kp << "31-12-2023";
        QTest::newRow("Alt+Home") << "31-12-2023" << int(Qt::Key_Home) << alt << "01-12-2023";
        QTest::newRow("Alt+End") << "10-02-2024" << int(Qt::Key_End) << alt << "29-02-2024";
        QTest::newRow("Alt+End 2023") << "10-02-2023" << int(Qt::Key_End) << alt << "28-02-2023";
        QTest::newRow("Alt+End 2100 unchanged") << "10-02-2100" << int(Qt::Key_End) << alt << "10-02-2100";
    }
    void tastiDelCampo()
    {
        QFETCH(QString, prima);
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(QString, dopo);
        CampoData campo;
        campo.ImpostaTesto(prima);
        QTest::keyClick(&campo, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QCOMPARE(campo.Testo(), dopo);
        // The same handler on a plain text box.
        QLineEdit semplice(prima);
        TastiCampoData(&semplice, tasto, Qt::KeyboardModifiers(modificatori));
        QCOMPARE(semplice.text(), dopo == strDataVuota ? QString() : dopo);
    }

    void ctrlF2ApreIlCalendario()
    {
        CampoData campo;
        campo.ImpostaTesto("15-03-2024");
        bool visto = false;
        quandoAppare([&](Calendario *c) {
            visto = true;
            QCOMPARE(c->txt, &campo);
            QVERIFY(!c->bOrdineInverso);
            QTest::mouseClick(c->cmdGiorno[10], Qt::LeftButton);
            QTest::mouseClick(c->cmdConferma, Qt::LeftButton);
        });
        QTest::keyClick(&campo, Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(visto);
        QCOMPARE(campo.Testo(), QString("07-03-2024"));
        QVERIFY(!campo.findChild<Calendario *>()); // discarded after use
    }

    // The plain date box: digits only, completion when it is left.
    void textBoxData()
    {
        QWidget finestra;
        auto *box = new QLineEdit(&finestra);
        auto *altro = new QLineEdit(&finestra);
        TextBoxData servizio(box);
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));

        box->setFocus();
        QTest::keyClicks(box, "05.a/03");
        QCOMPARE(box->text(), QString("0503"));
        altro->setFocus();
        QCOMPARE(box->text(), QString("05-03-2026"));

        box->setFocus();
        box->clear();
        QTest::keyClicks(box, "050390");
        altro->setFocus();
        QCOMPARE(box->text(), QString("05-03-1990"));

        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::AltModifier);
        QCOMPARE(box->text(), QString("31-03-1990"));

        box->clear();
        QTest::keyClicks(box, "05032");
        altro->setFocus();
        QCOMPARE(box->text(), QString());
        QTRY_VERIFY(box->hasFocus()); // refused: the box takes the focus back

        altro->setFocus(); // an empty box is accepted
        QVERIFY(altro->hasFocus());
    }
};

QTEST_MAIN(TestCalendario)
#include "tst_calendario.moc"
