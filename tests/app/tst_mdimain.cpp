#include <QtTest>
#include <QAction>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include "app/MDIMain.h"
#include "support/RisposteMessaggi.h"

// The main window built on plain data: menus from the court list, the
// preference toggles, the toolbar pop-ups and the closing question.
class TestMDIMain : public QObject
{
    Q_OBJECT

    QMap<QString, QVariant> preferenze;

    void prepara(MDIMain &w)
    {
        w.leggiPreferenza = [this](const QString &c) { return preferenze.value(c, 0); };
        w.scriviPreferenza = [this](const QString &c, const QVariant &v) { preferenze[c] = v; };
        w.datiMenuTabelle = []() {
            DatiMenuTabelle d;
            d.macroMaschi = {"MACROpermanente_Maschi_2011_-_Test_non_ufficiale"};
            d.micro = {"Micropermanente_L*_57/2001", "Micropermanente_L*_57/2001_(01-04-2002)"};
            d.tin = {"T*I*N*_2002", "t*i*n*_2002"};
            d.tabelle = {"DB_MACROpermanente_Maschi_2011_-_Test_non_ufficiale", "DP_R*D*_9_ottobre_1922", "dp_x"};
            return d;
        };
    }

private slots:
    void init() { preferenze.clear(); }

    void menusFromArchive()
    {
        MDIMain w;
        prepara(w);
        w.Form_Load();
        QVERIFY(w.menu("itmTabMacropermanenteMaschi")->menuAction()->isVisible());
        QVERIFY(!w.menu("itmTabMacropermanenteFemmine")->menuAction()->isVisible());
        QCOMPARE(w.vociElenco("itmTabMacroMaschi").first()->text(), QString("Anno 2011"));
        QCOMPARE(w.vociElenco("itmTabMicro").size(), 2);
        QCOMPARE(w.vociElenco("itmTabMicro").at(1)->text(), QString("Decorrenza 01-04-2002"));
        QCOMPARE(w.vociElenco("itmTIN").size(), 1);
        QCOMPARE(w.vociElenco("itmSopravvivenza").size(), 1);
        QCOMPARE(w.vociElenco("itmSopravvivenza").first()->text(), QString("R.D. 9 ottobre 1922"));

        // A wired list gives its item's index and caption back.
        int indice = -1;
        QString didascalia;
        w.CollegaElenco("itmTabMicro", [&](int i, const QString &d) { indice = i; didascalia = d; });
        QVERIFY(w.vociElenco("itmTabMicro").at(1)->isEnabled());
        w.vociElenco("itmTabMicro").at(1)->trigger();
        QCOMPARE(indice, 1);
        QCOMPARE(didascalia, QString("Decorrenza 01-04-2002"));
    }

    void noTinRowsKeepsDesignItem()
    {
        MDIMain w;
        w.Form_Load();
        QCOMPARE(w.vociElenco("itmTIN").first()->text(), QString("Qui vengono caricate le tabelle TIN"));
    }

    void unwiredItemsAreDisabledWiredOnesRun()
    {
        MDIMain w;
        QVERIFY(!w.voce("itmVisTassoLegale")->isEnabled());
        bool eseguito = false;
        w.CollegaComando("itmVisTassoLegale", [&]() { eseguito = true; });
        QVERIFY(w.voce("itmVisTassoLegale")->isEnabled());
        w.voce("itmVisTassoLegale")->trigger();
        QVERIFY(eseguito);
    }

    void preferenceTogglesPersist()
    {
        preferenze["MostraPulsantiAiuto"] = 1;
        {
            MDIMain w;
            prepara(w);
            w.Form_Load();
            QVERIFY(w.voce("itmPrefAiuto")->isChecked());
            w.voce("itmPrefAiuto")->trigger();
            w.voce("itmPrefMostraNovita")->trigger();
        }
        QCOMPARE(preferenze["MostraPulsantiAiuto"].toInt(), 0);
        QCOMPARE(preferenze["MostraNovitaAllAvvio"].toInt(), 1);
        MDIMain w2;
        prepara(w2);
        w2.Form_Load();
        QVERIFY(!w2.voce("itmPrefAiuto")->isChecked());
        QVERIFY(w2.voce("itmPrefMostraNovita")->isChecked());
    }

    void closingQuestion()
    {
        RisposteMessaggi risposte;
        MDIMain w;
        prepara(w);
        w.show();
        risposte.accoda(1); // No: keeps running
        QVERIFY(!w.close());
        QCOMPARE(risposte.ultimoTesto(), QString("Fine della sessione di lavoro"));
        QVERIFY(w.isVisible());
        risposte.accoda(0);
        QVERIFY(w.close());
    }

    void closingWindowWhenCopyright()
    {
        preferenze["MostraCopyright"] = 1;
        MDIMain w;
        prepara(w);
        w.show();
        QString risposta = "Annulla";
        w.mostraChiusura = [&]() { w.strAzione = risposta; };
        QVERIFY(!w.close());
        risposta = ""; // close box: no answer, the program stays
        QVERIFY(!w.close());
        risposta = "OK";
        QVERIFY(w.close());
    }

    void toolbarPopupsOnlyLeftButton()
    {
        MDIMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QMenu *lesioni = w.menu("itmVizarDaLesioniPersonali");
        QTest::mousePress(w.pulsante(2), Qt::RightButton);
        QVERIFY(!lesioni->isVisible());
        QTest::mousePress(w.pulsante(2), Qt::LeftButton);
        QTRY_VERIFY(lesioni->isVisible());
        QCOMPARE(lesioni->defaultAction(), w.voce("itmVizarNuovaPratica"));
        lesioni->close();
        QMenu *salv = w.menu("mnuSalvataggioPratiche");
        QTest::mousePress(w.pulsante(6), Qt::RightButton);
        QTRY_VERIFY(salv->isVisible());
        salv->close();
    }

    void frameWindowsKeepOneInstance()
    {
        MDIMain w;
        int create = 0;
        auto crea = [&]() { ++create; return new QWidget; };
        QMdiSubWindow *a = w.ApriNelRiquadro("VisTassi", crea);
        QMdiSubWindow *b = w.ApriNelRiquadro("VisTassi", crea);
        QCOMPARE(a, b);
        QCOMPARE(create, 1);
        a->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.ApriNelRiquadro("VisTassi", crea);
        QCOMPARE(create, 2);
    }

    void toolbarSideFollowsPreference()
    {
        preferenze["AllineaPulsantiInAlto"] = 1;
        MDIMain w;
        prepara(w);
        w.resize(800, 600);
        w.show();
        w.Form_Load();
        QWidget *barra = w.findChild<QWidget *>("Picture1");
        QTRY_VERIFY(barra->y() < w.areaFinestre()->y());
        preferenze["AllineaPulsantiInAlto"] = 0;
        w.AllineaPulsanti();
        QTRY_VERIFY(barra->y() > w.areaFinestre()->y());
    }
};

QTEST_MAIN(TestMDIMain)
#include "tst_mdimain.moc"
