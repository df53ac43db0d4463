#include <QtTest>
#include <QAction>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include "app/MDIMain.h"
#include "core/Errori.h"
#include "core/Funzioni.h"
#include "core/Twip.h"
#include "ui/PosizioneFinestre.h"
#include "support/RisposteMessaggi.h"
#include <QLabel>
#include <QTemporaryDir>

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

    QTemporaryDir m_config;

private slots:
    void initTestCase() { qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8()); }
    void init()
    {
        preferenze.clear();
        Funzioni().bImportazioneAperta = false;
        Funzioni().bMemorizzaFinestre = false;
    }

    // The news window at the main window's first activation, once, when the
    // preference asks for it and the import window is not open; an error
    // there is shown and the program goes on.
    void firstActivation_data()
    {
        QTest::addColumn<bool>("novita");
        QTest::addColumn<bool>("importazione");
        QTest::addColumn<bool>("errore");
        QTest::addColumn<int>("mostrata");
        QTest::addColumn<bool>("ancoraDaFare");
        QTest::newRow("news asked") << true << false << false << 1 << false;
        QTest::newRow("news not asked") << false << false << false << 0 << false;
        QTest::newRow("import window open") << true << true << false << 0 << true;
        QTest::newRow("error shown") << true << false << true << 1 << false;
    }
    void firstActivation()
    {
        QFETCH(bool, novita);
        QFETCH(bool, importazione);
        QFETCH(bool, errore);
        QFETCH(int, mostrata);
        QFETCH(bool, ancoraDaFare);
        RisposteMessaggi risposte;
        preferenze["MostraNovitaAllAvvio"] = novita ? 1 : 0;
        Funzioni().bImportazioneAperta = importazione;
        MDIMain w;
        prepara(w);
        int volte = 0;
        w.mostraNovita = [&]() {
            ++volte;
            if (errore)
                throw ErroreProgramma(5, QStringLiteral("Guasto"));
        };
        w.Form_Load();
        QVERIFY(Funzioni().bPrimaAttivazione);
        w.show();
        // Activated at its showing, without a click.
        QTRY_VERIFY(w.isActiveWindow());
        QTRY_COMPARE(volte, mostrata);
        QTRY_COMPARE(Funzioni().bPrimaAttivazione, ancoraDaFare);
        if (errore) {
            QCOMPARE(risposte.messaggi().size(), 1);
            QVERIFY(risposte.ultimoTesto().startsWith("Guasto"));
            QVERIFY(risposte.ultimoTesto().contains("in Lesvara.MDIMain.MDIForm_Activate "));
        }
        // A later activation shows nothing more.
        Funzioni().bImportazioneAperta = false;
        QWidget altra;
        altra.show();
        altra.activateWindow();
        QTRY_VERIFY(altra.isActiveWindow());
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
        QCoreApplication::processEvents();
        QCOMPARE(volte, mostrata + (ancoraDaFare && novita ? 1 : 0));
    }

    // The background picture by the screen width, for its five widths only.
    void backgroundPicture_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("immagine");
        QTest::newRow("1366 with its picture") << 1366 << true << true;
        QTest::newRow("1366 without it") << 1366 << false << false;
        QTest::newRow("1440: none made for it") << 1440 << true << false;
        QTest::newRow("800") << 800 << true << true;
    }
    void backgroundPicture()
    {
        QFETCH(int, larghezza);
        QFETCH(bool, file);
        QFETCH(bool, immagine);
        QTemporaryDir cartella;
        if (file)
            for (int w : {800, 1366, 1440}) {
                QFile f(cartella.filePath(QString("Sfondo%1Rosso.jpg").arg(w)));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        const QString atteso = immagine ? cartella.filePath(QString("Sfondo%1Rosso.jpg").arg(larghezza)) : QString();
        QCOMPARE(FileSfondo(larghezza, cartella.path()), atteso);
    }

    // The status bar's user panel: 2880 twips on an 800-pixel screen,
    // in proportion on others; the name also its tooltip.
    void userPanel()
    {
        MDIMain w;
        Funzioni().sngLarghezzaSchermo = 1024;
        w.ImpostaPannelloUtente("Rossi Mario");
        QLabel *p = w.pannelloStato("Utente");
        QCOMPARE(p->text(), QString("Rossi Mario"));
        QCOMPARE(p->toolTip(), QString("Rossi Mario"));
        QCOMPARE(p->width(), Twip::px(3686.4));
        w.ImpostaPannelloUtente(QString());
        QVERIFY(p->toolTip().isEmpty());
    }

    // The case menu never shows in the menu bar (its submenus are the
    // toolbar's pop-ups); the Internet menu holds the two product pages
    // after the program's page.
    void menuLayout()
    {
        MDIMain w;
        QVERIFY(!w.menu("mnuGestionePratiche")->menuAction()->isVisible());
        QVERIFY(w.menu("itmVizarDaLesioniPersonali")->menuAction()->isVisible());
        QVERIFY(w.menu("itmVizarDaMorte")->menuAction()->isVisible());
        QStringList voci;
        for (QAction *a : w.menu("mnuInternet")->actions())
            voci << (a->isSeparator() ? QString("-") : a->objectName());
        QCOMPARE(voci, QStringList({"itmInternetSitoFalvero", "itmInternetPaginaVizar", "itmInternetPaginaProdotto1",
                                    "itmInternetPaginaProdotto2", "-", "itmInternetAggGlobale", "-", "itmInternetNovita",
                                    "itmInternetSAT"}));
        // Items and lists without their command are reported as such.
        QVERIFY(w.VociNonCollegate().contains("itmInternetPaginaProdotto1"));
        QVERIFY(w.VociNonCollegate().contains("itmTabMicro"));
        QVERIFY(!w.VociNonCollegate().contains("itmInternetNovita"));
        w.CollegaComando("itmInternetPaginaProdotto1", [] {});
        w.CollegaElenco("itmTabMicro", [](int, const QString &) {});
        QVERIFY(!w.VociNonCollegate().contains("itmInternetPaginaProdotto1"));
        QVERIFY(!w.VociNonCollegate().contains("itmTabMicro"));
    }

    // A window of the frame comes back where it was, and what is kept is its
    // outer frame (title bar and border), in the frame's coordinates.
    void frameWindowPlacementIsTheOuterFrame()
    {
        Funzioni().bMemorizzaFinestre = true;
        MDIMain w;
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto crea = [] {
            auto *f = new QWidget;
            f->setObjectName("AggTassi");
            ApplicaPosizioneFinestra(f, VarianteFinestra::A, QSize(6000, 4000));
            return f;
        };
        QMdiSubWindow *s = w.ApriNelRiquadro("AggTassi", crea);
        const QRect posto(30, 20, 400, 300);
        s->setGeometry(posto);
        QVERIFY(s->widget()->width() < posto.width());
        SalvaPosizioneFinestra(s->widget());
        const double dpi = s->widget()->screen()->logicalDotsPerInch();
        QCOMPARE(qRound(LeggiPosizioneFinestra(s->widget(), "Width") * dpi / 1440), posto.width());
        QCOMPARE(qRound(LeggiPosizioneFinestra(s->widget(), "Left") * dpi / 1440), posto.x());
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.areaFinestre()->subWindowList().size(), 0);
        QMdiSubWindow *di_nuovo = w.ApriNelRiquadro("AggTassi", crea);
        QCOMPARE(di_nuovo->geometry(), posto);
        EliminaPosizioniFinestre();
    }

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
