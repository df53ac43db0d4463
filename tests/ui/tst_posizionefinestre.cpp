#include "core/Errori.h"
#include "core/Funzioni.h"
#include "ui/PosizioneFinestre.h"
#include "app/Chiusura.h"
#include "app/DatiUtente.h"
#include "support/RisposteMessaggi.h"
#include "ui/ApriFile.h"
#include "ui/Calendario.h"
#include "ui/SalvaFile.h"

#include <QFile>
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <memory>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QtTest>

class TestPosizioneFinestre : public QObject
{
    Q_OBJECT
    QTemporaryDir m_cartella;

    static void scrivi(const QString &sezione, const QMap<QString, QString> &valori)
    {
        QSettings s(PercorsoFinestreIni(), QSettings::IniFormat);
        for (auto it = valori.begin(); it != valori.end(); ++it)
            s.setValue(sezione + "/" + it.key(), it.value());
        s.sync();
    }
    static QString leggi(const QString &sezione, const QString &chiave)
    {
        QSettings s(PercorsoFinestreIni(), QSettings::IniFormat);
        return s.value(sezione + "/" + chiave).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_cartella.isValid());
        qputenv("NERILO_CONFIG_DIR", m_cartella.path().toUtf8());
        QVERIFY(QGuiApplication::primaryScreen());
    }
    void init()
    {
        EliminaPosizioniFinestre();
        Funzioni().bMemorizzaFinestre = true;
    }

    void geometria()
    {
        // The converter's design width on a 1024 x 768 screen: 6510 / 12000 x 1024 px.
        const QRect schermo(0, 0, 1024, 768);
        const QRect a = Geometria::VarianteA(QSize(6510, 4500), schermo, 96);
        QCOMPARE(a.width(), 556); // 555.52 px = 8332.8 twips
        QCOMPARE(a.height(), 384);
        QCOMPARE(a.x(), (1024 - 556) / 2);
        // 815 twips above the centre: 54.33 px at 96 dpi.
        QCOMPARE(a.y(), qRound((768 - 384) / 2.0 - 815 * 96 / 1440.0));
        const QRect b = Geometria::VarianteB(QSize(6510, 4500), schermo, 96);
        QCOMPARE(b.size(), a.size());
        QCOMPARE(b.y(), (768 - 384) / 2);
        QCOMPARE(Geometria::PixelInTwips(1024, 96), 15360.0);
        // The rate viewer: 830 twips above the centre, 55.33 px at 96 dpi.
        const QRect t = Geometria::ScalataSopraIlCentro(QSize(8100, 6000), schermo, 96, 830);
        QCOMPARE(t.size(), QSize(691, 512));
        QCOMPARE(t.y(), qRound((768 - 512) / 2.0 - 830 * 96 / 1440.0));
    }

    // A window's placement is its outer frame: a window not yet shown keeps
    // the rectangle for the frame that will hold it.
    void posizioneEsterna()
    {
        QWidget w;
        w.setObjectName("VisTassi");
        ImpostaPosizioneEsterna(&w, QRect(40, 50, 300, 200));
        QCOMPARE(RiquadroPrevisto(&w), std::optional<QRect>(QRect(40, 50, 300, 200)));
        QCOMPARE(PosizioneEsterna(&w), QRect(40, 50, 300, 200));
        QWidget senza;
        QVERIFY(!RiquadroPrevisto(&senza));
    }

    void limitaAlloSchermo_data()
    {
        QTest::addColumn<QRect>("posizione");
        QTest::addColumn<QRect>("atteso");
        const QRect d(0, 0, 800, 600);
        QTest::newRow("dentro") << QRect(10, 10, 100, 100) << QRect(10, 10, 100, 100);
        QTest::newRow("fuori a destra") << QRect(5000, 10, 100, 100) << QRect(700, 10, 100, 100);
        QTest::newRow("sopra lo schermo") << QRect(10, -300, 100, 100) << QRect(10, 0, 100, 100);
        QTest::newRow("troppo grande") << QRect(-50, -50, 2000, 1000) << QRect(0, 0, 800, 600);
    }
    void limitaAlloSchermo()
    {
        QFETCH(QRect, posizione);
        QFETCH(QRect, atteso);
        QCOMPARE(Geometria::LimitaAlloSchermo(posizione, QRect(0, 0, 800, 600)), atteso);
    }

    void salvaERipristina()
    {
        QWidget w;
        w.setObjectName("Conversione");
        w.setGeometry(40, 50, 300, 200);
        SalvaPosizioneFinestra(&w);
        QCOMPARE(leggi("Conversione", "WindowState"), QString("0"));
        const double dpi = w.screen()->logicalDotsPerInch();
        QCOMPARE(LeggiPosizioneFinestra(&w, "Width"), float(300 * 1440 / dpi));
        QCOMPARE(LeggiPosizioneFinestra(&w, "Manca"), -1.0f);

        QWidget altra;
        altra.setObjectName("Conversione");
        QVERIFY(ApplicaPosizioneFinestra(&altra, VarianteFinestra::A, QSize(6510, 4500)));
        QCOMPARE(altra.geometry(), QRect(40, 50, 300, 200));
    }

    void ripieghi_data()
    {
        QTest::addColumn<bool>("preferenza");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("ricordata");
        QTest::newRow("preferenza spenta") << false << "0" << false;
        QTest::newRow("niente ricordato") << true << "" << false;
        QTest::newRow("chiusa ridotta a icona") << true << "1" << false;
        QTest::newRow("normale") << true << "0" << true;
        QTest::newRow("ingrandita") << true << "2" << true;
    }
    void ripieghi()
    {
        QFETCH(bool, preferenza);
        QFETCH(QString, stato);
        QFETCH(bool, ricordata);
        Funzioni().bMemorizzaFinestre = preferenza;
        if (!stato.isEmpty())
            scrivi("DatiPratica", {{"Width", "3000"}, {"Height", "1500"}, {"Top", "300"}, {"Left", "600"},
                                   {"WindowState", stato}});
        QWidget w;
        w.setObjectName("DatiPratica");
        QCOMPARE(ApplicaPosizioneFinestra(&w, VarianteFinestra::B, QSize(6000, 4500)), ricordata);
        const QScreen *s = w.screen();
        const double dpi = s->logicalDotsPerInch();
        if (ricordata) {
            QCOMPARE(w.geometry(), QRect(qRound(600 * dpi / 1440), qRound(300 * dpi / 1440),
                                         qRound(3000 * dpi / 1440), qRound(1500 * dpi / 1440)));
            QCOMPARE(w.isMaximized() || w.windowState().testFlag(Qt::WindowMaximized), stato == "2");
        } else {
            QCOMPARE(w.geometry(), Geometria::LimitaAlloSchermo(
                                       Geometria::VarianteB(QSize(6000, 4500), s->geometry(), dpi),
                                       s->availableGeometry()));
        }
    }

    // A remembered size too small to see the window (a few pixels), or of
    // no screen (1e39 twips), opens by the fallback; the smallest sensible
    // one is kept.
    void dimensioniInsensate_data()
    {
        QTest::addColumn<QString>("larghezza");
        QTest::addColumn<QString>("altezza");
        QTest::addColumn<QString>("alto");
        QTest::addColumn<bool>("ricordata");
        QTest::newRow("Width=1e39") << "1e39" << "1500" << "300" << false;
        QTest::newRow("Width=1") << "1" << "1500" << "300" << false;
        QTest::newRow("Width=30") << "30" << "1500" << "300" << false;
        QTest::newRow("Height=30") << "3000" << "30" << "300" << false;
        QTest::newRow("Height=1e39") << "3000" << "1e39" << "300" << false;
        QTest::newRow("Top=1e39") << "3000" << "1500" << "1e39" << false;
        QTest::newRow("Width=1439") << "1439" << "1500" << "300" << false;
        QTest::newRow("un pollice per tre quarti") << "1440" << "1080" << "300" << true;
    }
    void dimensioniInsensate()
    {
        QFETCH(QString, larghezza);
        QFETCH(QString, altezza);
        QFETCH(QString, alto);
        QFETCH(bool, ricordata);
        scrivi("DatiPratica", {{"Width", larghezza}, {"Height", altezza}, {"Top", alto}, {"Left", "600"}, {"WindowState", "0"}});
        QWidget w;
        w.setObjectName("DatiPratica");
        QCOMPARE(ApplicaPosizioneFinestra(&w, VarianteFinestra::B, QSize(6000, 4500)), ricordata);
        const QScreen *s = w.screen();
        const double dpi = s->logicalDotsPerInch();
        if (ricordata)
            QCOMPARE(w.size(), QSize(qRound(larghezza.toDouble() * dpi / 1440), qRound(altezza.toDouble() * dpi / 1440)));
        else
            QCOMPARE(w.geometry(), Geometria::LimitaAlloSchermo(Geometria::VarianteB(QSize(6000, 4500), s->geometry(), dpi),
                                                                s->availableGeometry()));
    }

    void ripristinoTenutoSulloSchermo()
    {
        // A placement remembered on a larger screen comes back visible.
        scrivi("TabTribunali", {{"Width", "90000"}, {"Height", "1500"}, {"Top", "-90000"}, {"Left", "600"},
                                {"WindowState", "0"}});
        QWidget w;
        w.setObjectName("TabTribunali");
        QVERIFY(ApplicaPosizioneFinestra(&w, VarianteFinestra::B, QSize(6000, 4500)));
        QVERIFY(w.screen()->availableGeometry().contains(w.geometry()));
    }

    void varianteCeSezioneIncompleta()
    {
        scrivi("CalcoloVizar", {{"Width", "3000"}, {"WindowState", "0"}}); // no Height, Top, Left
        QWidget w;
        w.setObjectName("CalcoloVizar");
        bool chiamata = false;
        QVERIFY(!ApplicaPosizioneFinestra(&w, VarianteFinestra::C, QSize(), true, [&](QWidget *f) {
            chiamata = true;
            f->resize(123, 45);
        }));
        QVERIFY(chiamata);
        QCOMPARE(w.size(), QSize(123, 45));
    }

    void riscala()
    {
        Funzioni().sngLarghezzaSchermo = 1024;
        Funzioni().sngAltezzaSchermo = 768;
        RiscalaPosizioniFinestre(1280, 1024); // no file: nothing happens
        QVERIFY(!QFile::exists(PercorsoFinestreIni()));

        scrivi("Pratiche", {{"Left", "3000"}, {"Top", "2000"}, {"Width", "6000"}, {"Height", "4500"},
                            {"WindowState", "2"}});
        RiscalaPosizioniFinestre(1280, 1024);
        QCOMPARE(leggi("Pratiche", "Left"), QString("3750"));
        QCOMPARE(leggi("Pratiche", "Top"), QString("2667"));
        QCOMPARE(leggi("Pratiche", "Width"), QString("7500"));
        QCOMPARE(leggi("Pratiche", "Height"), QString("6000"));
        QCOMPARE(leggi("Pratiche", "WindowState"), QString("2"));

        // Unchanged screen: values only rounded, halves to even.
        Funzioni().sngLarghezzaSchermo = 1280;
        Funzioni().sngAltezzaSchermo = 1024;
        scrivi("Pratiche", {{"Left", "2000.5"}, {"Top", "2001.5"}});
        RiscalaPosizioniFinestre(1280, 1024);
        QCOMPARE(leggi("Pratiche", "Left"), QString("2000"));
        QCOMPARE(leggi("Pratiche", "Top"), QString("2002"));

        // No previous size: no rescale.
        Funzioni().sngLarghezzaSchermo = 0;
        scrivi("Pratiche", {{"Left", "10.5"}});
        RiscalaPosizioniFinestre(1280, 1024);
        QCOMPARE(leggi("Pratiche", "Left"), QString("10.5"));

        // A value that is not a number is left as it is; the others are rescaled.
        Funzioni().sngLarghezzaSchermo = 1280;
        scrivi("Pratiche", {{"Left", "abc"}, {"Top", "2000"}});
        RiscalaPosizioniFinestre(1280, 2048);
        QCOMPARE(leggi("Pratiche", "Left"), QString("abc"));
        QCOMPARE(leggi("Pratiche", "Top"), QString("4000"));
    }

    // Values of a Finestre.ini written by hand or damaged: no error at the
    // rescale, the window opens at its default placement, and its closing
    // writes the value anew.
    void valoriOstili_data()
    {
        QTest::addColumn<QByteArray>("riga");
        QTest::newRow("text") << QByteArray("Width=abc");
        QTest::newRow("list") << QByteArray("Width=1, 2, 3");
        QTest::newRow("rect") << QByteArray("Width=@Rect(1 2 3 4)");
        QTest::newRow("bytes") << QByteArray("Width=@ByteArray(9000)");
        QTest::newRow("variant") << QByteArray("Width=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5QRect)");
        QTest::newRow("huge") << QByteArray("Width=1e300");
        QTest::newRow("infinite") << QByteArray("Width=inf");
        QTest::newRow("not a number") << QByteArray("Width=nan");
        QTest::newRow("empty") << QByteArray("Width=");
    }
    void valoriOstili()
    {
        QFETCH(QByteArray, riga);
        QFile f(PercorsoFinestreIni());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Ostile]\n" + riga + "\nHeight=4500\nTop=100\nLeft=100\nWindowState=0\n");
        f.close();
        Funzioni().sngLarghezzaSchermo = 1024;
        Funzioni().sngAltezzaSchermo = 768;
        RiscalaPosizioniFinestre(2048, 1536);
        QCOMPARE(leggi("Ostile", "Height"), QString("9000"));
        QWidget w;
        w.setObjectName("Ostile");
        QCOMPARE(LeggiPosizioneFinestra(&w, "Width"), -1.0f);
        QVERIFY(!ApplicaPosizioneFinestra(&w, VarianteFinestra::B, QSize(6000, 4500)));
        SalvaPosizioneFinestra(&w);
        QVERIFY(LeggiPosizioneFinestra(&w, "Width") > 0);
    }

    // A Finestre.ini of many sections or of many megabytes does not hold up
    // the start; one too large to be the program's is not read, and the next
    // placement saved starts it anew.
    void fileOstileGrande()
    {
        QFile f(PercorsoFinestreIni());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray testo;
        for (int i = 0; i < 20000; ++i)
            testo += "[F" + QByteArray::number(i) + "]\nWidth=6000\nHeight=4500\nTop=10\nLeft=10\nWindowState=0\n";
        f.write(testo);
        f.close();
        Funzioni().sngLarghezzaSchermo = 1024;
        Funzioni().sngAltezzaSchermo = 768;
        RiscalaPosizioniFinestre(2048, 1536);
        QWidget w;
        w.setObjectName("F1");
        QCOMPARE(LeggiPosizioneFinestra(&w, "Width"), -1.0f);
        SalvaPosizioneFinestra(&w);
        QVERIFY(QFileInfo(PercorsoFinestreIni()).size() < 1000);
        QVERIFY(LeggiPosizioneFinestra(&w, "Width") > 0);

        // Under the bound of size, the sections past the first thousand (in
        // the file's order of names) are not rescaled.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(testo.left(testo.indexOf("[F2000]")));
        f.close();
        RiscalaPosizioniFinestre(2048, 1536);
        QCOMPARE(leggi("F1898", "Width"), QString("12000"));
        QCOMPARE(leggi("F1899", "Width"), QString("6000"));
    }

    // Every way out of a dialog saves its placement: its buttons end it with
    // accept() or reject() (so does Esc), which a close-event handler never sees.
    void salvataggioAdOgniUscita_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("uscita");
        for (const char *f : {"DatiUtente", "msgNovita", "ChiediCRMID", "Chiusura", "ApriFile", "SalvaFile", "Calendario"})
            for (const char *u : {"accept", "reject", "close"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(f, u))) << QString(f) << QString(u);
        QTest::newRow("DatiUtente Annulla") << "DatiUtente" << "Annulla";
    }
    void salvataggioAdOgniUscita()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, uscita);
        RisposteMessaggi risposte;
        QString azione;
        const std::map<QString, std::function<QDialog *()>> fabbriche = {
            {"DatiUtente", [] { return new DatiUtente; }},
            {"msgNovita", [&] { return new msgNovita(&azione); }},
            {"ChiediCRMID", [&] { return new ChiediCRMID(&azione); }},
            {"Chiusura", [&] { return new Chiusura(&azione); }},
            {"ApriFile", [] { return new ApriFile; }},
            {"SalvaFile", [] { return new SalvaFile; }},
            {"Calendario", [] { return new Calendario; }},
        };
        std::unique_ptr<QDialog> d(fabbriche.at(finestra)());
        QCOMPARE(NomeFinestra(d.get()), finestra);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QVERIFY(leggi(finestra, "WindowState").isEmpty());
        if (uscita == "accept")
            d->accept();
        else if (uscita == "reject")
            d->reject();
        else if (uscita == "close")
            d->close();
        else
            QTest::mouseClick(static_cast<DatiUtente *>(d.get())->cmdAnnulla, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(leggi(finestra, "WindowState"), QString("0"));
    }

    // A window closed maximised opens maximised; the closing window (like the
    // information window) takes the rectangle but not the state.
    void statoRipristinato_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<bool>("ingrandita");
        QTest::newRow("msgNovita") << "msgNovita" << true;
        QTest::newRow("ChiediCRMID") << "ChiediCRMID" << true;
        QTest::newRow("SalvaFile") << "SalvaFile" << true;
        QTest::newRow("Calendario") << "Calendario" << true;
        QTest::newRow("Chiusura") << "Chiusura" << false;
    }
    void statoRipristinato()
    {
        QFETCH(QString, finestra);
        QFETCH(bool, ingrandita);
        RisposteMessaggi risposte;
        QString azione;
        scrivi(finestra, {{"Width", "3000"}, {"Height", "1500"}, {"Top", "300"}, {"Left", "600"}, {"WindowState", "2"}});
        std::unique_ptr<QDialog> d;
        if (finestra == "msgNovita")
            d.reset(new msgNovita(&azione));
        else if (finestra == "ChiediCRMID")
            d.reset(new ChiediCRMID(&azione));
        else if (finestra == "SalvaFile")
            d.reset(new SalvaFile);
        else if (finestra == "Calendario")
            d.reset(new Calendario);
        else
            d.reset(new Chiusura(&azione));
        d->show();
        QCOMPARE(d->windowState().testFlag(Qt::WindowMaximized), ingrandita);
        d->hide();
    }

    void azzeramento()
    {
        QWidget w;
        w.setObjectName("AggTassi");
        SalvaPosizioneFinestra(&w);
        QVERIFY(LeggiPosizioneFinestra(&w, "WindowState") == 0.0f);
        EliminaPosizioniFinestre();
        QVERIFY(!QFile::exists(PercorsoFinestreIni()));
        QCOMPARE(LeggiPosizioneFinestra(&w, "WindowState"), -1.0f);
    }
};

QTEST_MAIN(TestPosizioneFinestre)
#include "tst_posizionefinestre.moc"
