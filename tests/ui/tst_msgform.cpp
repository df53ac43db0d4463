#include <QtTest>
#include <QPushButton>
#include <QLabel>
#include "ui/msgform.h"
#include "core/Twip.h"
#include "ui/Messaggi.h"

// Drives the real box: fields filled as MessaggioConPulsanti fills them.
class TestMsgform : public QObject
{
    Q_OBJECT

    static void riempi(msgform &b, const QStringList &pulsanti, int fuoco = 0, const QString &testo = "Domanda?")
    {
        b.strTitolo = "Titolo";
        b.strMessaggio = testo;
        b.intIcona = 2;
        b.bCentered = true;
        b.intPulsanteConFuoco = fuoco;
        b.arrPulsanti = pulsanti;
        b.sngCoefficienteFont = 1.4f;
    }

private slots:
    void singleButtonCentredAndWide()
    {
        msgform b;
        riempi(b, {"OK"});
        b.Form_Load();
        QCOMPARE(b.cmdPulsante.size(), 1);
        QPushButton *p = b.cmdPulsante[0];
        QVERIFY(p->width() >= 1245 / 15);
        QVERIFY(qAbs((b.width() - p->width()) / 2 - p->x()) <= 1);
    }

    void answers_data()
    {
        QTest::addColumn<int>("azione"); // -1 Esc, -2 window close, else click on that index
        QTest::addColumn<int>("atteso");
        QTest::newRow("Esc gives last") << -1 << 2;
        QTest::newRow("close gives last") << -2 << 2;
        QTest::newRow("click middle") << 1 << 1;
        QTest::newRow("click first") << 0 << 0;
    }
    void answers()
    {
        QFETCH(int, azione);
        QFETCH(int, atteso);
        msgform b;
        riempi(b, {"Sì, ma prima registra", "Sì, senza registrare", "Non uscire"});
        QTimer::singleShot(0, &b, [&]() {
            if (azione == -1)
                QTest::keyClick(b.focusWidget() ? b.focusWidget() : &b, Qt::Key_Escape);
            else if (azione == -2)
                b.close();
            else
                QTest::mouseClick(b.cmdPulsante[azione], Qt::LeftButton);
        });
        b.exec();
        QCOMPARE(b.pressed, atteso);
    }

    void wideCaptionsWidenBox()
    {
        msgform b;
        const QString lungo(60, QChar('W'));
        riempi(b, {lungo, lungo, lungo});
        b.Form_Load();
        QPushButton *ultimo = b.cmdPulsante.last();
        QVERIFY(b.width() >= ultimo->x() + ultimo->width());
        QCOMPARE(b.lblMessaggio->width(), b.width() - b.lblMessaggio->x() - qRound(250 / 15.0));
    }

    void longMessageGrowsHeight()
    {
        msgform corto, lungo;
        riempi(corto, {"OK"});
        riempi(lungo, {"OK"}, 0, QString("parola ").repeated(200));
        corto.Form_Load();
        lungo.Form_Load();
        QVERIFY(lungo.height() > corto.height());
        // Buttons sit 1200 twips above the bottom edge.
        QVERIFY(qAbs(lungo.height() - lungo.cmdPulsante[0]->y() - 80) <= 1);
    }

    void focusAndTabOrder()
    {
        msgform b;
        riempi(b, {"A", "B", "C"}, 1);
        QTimer::singleShot(0, &b, [&]() {
            QCOMPARE(b.focusWidget(), b.cmdPulsante[1]);
            QTest::keyClick(b.cmdPulsante[1], Qt::Key_Tab);
            QCOMPARE(b.focusWidget(), b.cmdPulsante[2]);
            QTest::keyClick(b.cmdPulsante[2], Qt::Key_Tab);
            QCOMPARE(b.focusWidget(), b.cmdPulsante[0]);
            QTest::keyClick(b.cmdPulsante[0], Qt::Key_Space);
        });
        b.exec();
        QCOMPARE(b.pressed, 0);
    }

    void noIconForZero()
    {
        msgform b;
        riempi(b, {"OK"});
        b.intIcona = 0;
        b.Form_Load();
        QVERIFY(b.Image1->pixmap().isNull());
    }

    void functionReturnsIndexThroughBox()
    {
        InstallaMsgform();
        QTimer::singleShot(0, []() {
            auto *b = qobject_cast<msgform *>(QApplication::activeModalWidget());
            QVERIFY(b);
            QCOMPARE(b->sngCoefficienteFont, 1.4f);
            QTest::mouseClick(b->cmdPulsante[1], Qt::LeftButton);
        });
        QCOMPARE(MessaggioConPulsanti("Uscire?", {"Sì", "No"}), 1);
        ImpostaMostraConPulsanti({});
    }

    // The wait notice shows its picture where it was designed, and the
    // metronome's rod swings while the notice is shown, not after.
    void avvisoDiAttesaConIlMetronomo()
    {
        Attendere a;
        a.MostraSubito();
        QVERIFY(a.Picture1->isVisible());
        QCOMPARE(a.Picture1->geometry(), QRect(Twip::px(180), Twip::px(322), Twip::px(480), Twip::px(480)));
        const double prima = a.Picture1->angolo();
        QTRY_VERIFY(a.Picture1->angolo() != prima);
        a.hide();
        const double ferma = a.Picture1->angolo();
        QTest::qWait(300);
        QCOMPARE(a.Picture1->angolo(), ferma);
    }
};

QTEST_MAIN(TestMsgform)
#include "tst_msgform.moc"
