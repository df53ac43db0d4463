// The table commands of the main window on a copy of the shipped archive:
// every viewer opens from its menu, modeless viewers are one window each,
// and the Word command writes its document.

#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "core/Funzioni.h"
#include "app/MDIMain.h"
#include "app/VociTabelle.h"
#include "rates/SceltaTassiDaVisualizzare.h"
#include "platform/PacchettoZip.h"
#include "ui/Word.h"
#include "support/ArchivioVisteTabelle.h"
#include "support/FileDiProva.h"
#include "support/RigheDiProva.h"
#include "support/RisposteMessaggi.h"
#include "app/ComandiTabelle.h"
#include "tables/FinestreTabelle.h"
#include "tables/PensioneSociale.h"
#include "tables/FasceTabellaPunti.h"
#include "tables/TabMicropermanente.h"
#include "tables/TabSopravvivenza.h"
#include "tables/TabelleTribunali.h"
#include "tables/TabTribunali.h"
#include "ui/BloccoNote.h"
#include "ui/Guida.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Drives the table commands that CollegaComandiTabelle attaches to MDIMain, over an archive copy
// opened once for the whole class and closed at the end. Modal windows are observed through a hook
// that notes their name and title in a shared list, modeless ones by searching the visible
// top-level widgets with aperte(). The Word switch, the import file chooser and the document
// functions are global hooks shared by the tests, so a test that turns Word on or sets the chooser
// puts it back.
template <typename W>
QList<W *> aperte()
{
    QList<W *> r;
    // The visibility test leaves out windows that are closed but not yet destroyed, so a count of
    // 1 means one window on screen.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<W *>(w); x && x->isVisible())
            r << x;
    return r;
}
} // namespace

// Qt Test runs the slots in the order they are declared, and all of them work on the same archive:
// the table imported by the hourglass test is still there for the tests after it. The temporary
// folder is a member so that it outlives the open archive.
class TestComandiTabelle : public QObject
{
    Q_OBJECT

    QTemporaryDir dati;
    // One "objectName|windowTitle" string for each window handed to the modal hook, in order of
    // opening. It is not emptied between tests, so a check on its size needs a clear() first or a
    // known start.
    QStringList modali;

private slots:
    // The order matters: the settings folder is redirected before the archive is touched, and the
    // copy must be in place before ApriArchivio() opens it. Word is off by default here, and the
    // one test that writes documents turns it on for itself.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("NERILO_CONFIG_DIR", dati.path().toUtf8() + "/cfg");
        // QFile::copy() does not overwrite and returns false if the target exists; the fresh
        // temporary folder keeps that from happening.
        QVERIFY(QFile::copy(PercorsoArchivioDistribuito(), PercorsoArchivio(dati.path())));
        ApriArchivio(dati.path(), strPasswordArchivioPredefinita);
        ImpostaPercorsoDati(dati.path());
        Funzioni().strSimboloEuro = QStringLiteral("€");
        ServiziTabelle().utilizzaWord = [] { return false; };
        // The hook only records the window, so no test has to close a modal viewer to go on.
        ImpostaMostraModale([this](QWidget &w) { modali << w.objectName() + QLatin1Char('|') + w.windowTitle(); });
    }
    // Closes the archive while its folder still exists; the folder is removed later, when the test
    // object is destroyed.
    void cleanupTestCase() { ChiudiArchivio(); }

    void ogniVoceApreLaSuaFinestra()
    {
        RisposteMessaggi m;
        MDIMain w;
        // The preference and menu hooks are set before Form_Load(): each preference reads as 0,
        // writes are dropped, and the table submenus are filled from the open archive.
        w.leggiPreferenza = [](const QString &) { return QVariant(0); };
        w.scriviPreferenza = [](const QString &, const QVariant &) {};
        w.datiMenuTabelle = [] { return DatiMenuDaArchivio(dbArchivio()); };
        w.Form_Load();
        CollegaComandiTabelle(w);
        for (const char *v : {"itmTabTribunali", "itmTabPensioneSociale", "itmImportaTabella"})
            QVERIFY2(w.voce(QString::fromLatin1(v))->isEnabled(), v);

        w.voce(QStringLiteral("itmTabTribunali"))->trigger();
        // Holds because this is the first test to open a modal window; another one placed before
        // it would raise the count.
        QCOMPARE(modali.size(), 1);
        QVERIFY(modali.last().startsWith(QStringLiteral("TabelleTribunali|Tabelle dei Tribunali")));

        // Every shipped micro-permanent table opens, the first one included.
        const QList<QAction *> micro = w.vociElenco(QStringLiteral("itmTabMicro"));
        // A lower bound, so an archive shipped with further tables still passes.
        QVERIFY(micro.size() >= 14);
        for (QAction *a : micro) {
            a->trigger();
            QVERIFY2(modali.last().startsWith(QStringLiteral("TabMicropermanente|Tabella della Micropermanente")), qPrintable(a->text()));
            // A viewer can open under the right name and still say in its title that the table is
            // unavailable, so the title is checked as well.
            QVERIFY(!modali.last().contains(QStringLiteral("non disponibile")));
        }

        const QList<QAction *> sopr = w.vociElenco(QStringLiteral("itmSopravvivenza"));
        QCOMPARE(sopr.size(), 4);
        sopr.first()->trigger();
        QCOMPARE(aperte<TabSopravvivenza>().size(), 1);
        TabSopravvivenza *s = aperte<TabSopravvivenza>().first();
        QCOMPARE(s->lblTabella->text(), sopr.first()->text());
        QCOMPARE(s->modello->rowCount(), 101);
        sopr.last()->trigger();   // only brought forward
        QCOMPARE(aperte<TabSopravvivenza>().size(), 1);
        // The label still shows the first entry's text: triggering the last entry did not load its
        // table into the window already open.
        QCOMPARE(s->lblTabella->text(), sopr.first()->text());

        w.voce(QStringLiteral("itmTabPensioneSociale"))->trigger();
        QCOMPARE(aperte<PensioneSociale>().size(), 1);
        QVERIFY(aperte<PensioneSociale>().first()->modello->rowCount() > 5);
        w.voce(QStringLiteral("itmTabPensioneSociale"))->trigger();
        QCOMPARE(aperte<PensioneSociale>().size(), 1);
        // Both modeless viewers are closed here because aperte() searches the whole application,
        // and a leftover window would be found by the later tests.
        aperte<PensioneSociale>().first()->close();
        s->close();

        // The chooser's viewers are modal windows of their own.
        modali.clear();
        // Unlike the menu entries, these calls reach the modal hook, so the windows are counted in
        // modali and not with aperte(). The menu text is first turned into the table's name.
        Visualizzatori().sopravvivenza(VociTabelle::TabellaSopravvivenza(sopr.last()->text()));
        Visualizzatori().pensioneSociale();
        Visualizzatori().micropermanente(QStringLiteral("Micropermanente_L*_57/2001_(01-04-2020)"));
        QCOMPARE(modali.size(), 3);
        QVERIFY(modali.at(0).startsWith(QStringLiteral("TabSopravvivenza|")));
        QVERIFY(modali.at(1).startsWith(QStringLiteral("PensioneSociale|")));
        // The date comes from the table name: "(01-04-2020)" at its end becomes "decorrenza
        // 01-04-2020" in the title.
        QVERIFY(modali.at(2).endsWith(QStringLiteral("decorrenza 01-04-2020")));
        // A table the archive lacks: a message, no window.
        Visualizzatori().tribunali(QStringLiteral("Milano"), QStringLiteral("DB_Tribunale_Milano_2009"));
        QCOMPARE(modali.size(), 3);
        QCOMPARE(m.messaggi().size(), 1);
        m.svuota();
        QVERIFY(m.messaggi().isEmpty());
    }

    void importazioneRifiutataDaUnMessaggio()
    {
        RisposteMessaggi m;
        const QString file = dati.filePath(QStringLiteral("rotta.txt"));
        // Two heading lines and a data row of only three values: the import has to refuse it.
        QVERIFY(ScriviFile(file, "Tabella=Tribunale_Prova_2020\nUtilizzata=Tribunale_Prova_2020\n1;2;3\n"));
        ImpostaSceltaFileImportazione([file](QWidget *) { return file; });
        ImportaTabellaDaFile(nullptr);
        // Reset before the checks, because a failing QCOMPARE leaves the function at once and the
        // chooser would stay set for later tests.
        ImpostaSceltaFileImportazione({});
        QCOMPARE(m.messaggi().size(), 1);
        QCOMPARE(m.messaggi().first().tipo, TipoMessaggio::Errore);
    }

    // The main window's keys act in the main window only: pressed in a
    // modeless viewer they reach the viewer, run no command of the main
    // window and store no preference.
    void tastiDelleFinestreNonModali_data()
    {
        // The first text of each pair names the row, the second is the value fetched as finestra.
        // A value without a branch of its own falls into the last else, which opens the guide.
        RigheDiTesto("finestra", {{"TabSopravvivenza", "TabSopravvivenza"},
                                  {"TabTribunali", "TabTribunali"},
                                  {"PensioneSociale", "PensioneSociale"},
                                  {"text window", "BloccoNote"},
                                  {"help window", "FinestraGuida"}});
    }
    void tastiDelleFinestreNonModali()
    {
        QFETCH(QString, finestra);
        RisposteMessaggi m;
        MDIMain w;
        w.leggiPreferenza = [](const QString &) { return QVariant(0); };
        QStringList scritte;
        // Notes the field of each preference written, so a key that stores something shows up even
        // if it runs no command.
        w.scriviPreferenza = [&](const QString &campo, const QVariant &) { scritte << campo; };
        w.datiMenuTabelle = [] { return DatiMenuDaArchivio(dbArchivio()); };
        w.Form_Load();
        CollegaComandiTabelle(w);
        QStringList eseguiti;
        // Attached after CollegaComandiTabelle(), these recorders note the command's name and open
        // nothing, so a key that reaches the main window leaves a trace in eseguiti.
        for (const char *v : {"itmGuidaManuale", "itmUtCalcolatrice", "itmUtConversioneValuta", "itmUtBloccoNote",
                              "itmVisIstatCostoVita", "itmVisIstatConsumo", "itmVisTassoLegale", "itmPrefPassword"})
            w.CollegaComando(QString::fromLatin1(v), [&eseguiti, v] { eseguiti << QString::fromLatin1(v); });
        const QList<QKeyCombination> tasti = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F8, Qt::Key_F9,
                                              Qt::Key_F11, Qt::ControlModifier | Qt::Key_P, Qt::ControlModifier | Qt::Key_H};
        w.show();
        QApplication::setActiveWindow(&w);
        // Keyboard shortcuts depend on the active window, so no key is sent before the activation
        // has arrived.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // In the main window, and in a window of its frame, the keys are its own.
        QTest::keyClick(&w, Qt::Key_F11);
        QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier);
        auto *campo = new QLineEdit;
        // The subwindow belongs to the main window's own area, so the field shares its top-level
        // window although it has the focus itself.
        w.areaFinestre()->addSubWindow(campo)->show();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F8);
        // Three keys give two commands and one stored preference. This shows that the keys do work
        // here; without it, the empty lists expected later would prove nothing.
        QCOMPARE(eseguiti, (QStringList{"itmVisTassoLegale", "itmVisIstatCostoVita"}));
        QCOMPARE(scritte, QStringList{"MostraPulsantiAiuto"});
        eseguiti.clear();
        scritte.clear();

        QWidget *v = nullptr;
        if (finestra == QLatin1String("TabSopravvivenza")) {
            w.vociElenco(QStringLiteral("itmSopravvivenza")).first()->trigger();
            v = aperte<TabSopravvivenza>().value(0);
        } else if (finestra == QLatin1String("TabTribunali")) {
            // The shipped archive has no national table: the viewer as its
            // command opens it, on a table the archive has.
            auto *t = new TabTribunali(&w);
            // With this attribute the close() at the end of the test also deletes the viewer.
            t->setAttribute(Qt::WA_DeleteOnClose);
            t->setModal(false);
            // The names are set before Form_Load(), which needs them to load the table; its result
            // is checked before the window is shown.
            t->strNomeTribunale = QStringLiteral("Prova");
            t->strTabella = QStringLiteral("DB_Micropermanente_L*_57/2001_(01-04-2020)");
            QVERIFY(t->Form_Load());
            t->show();
            v = aperte<TabTribunali>().value(0);
        } else if (finestra == QLatin1String("PensioneSociale")) {
            w.voce(QStringLiteral("itmTabPensioneSociale"))->trigger();
            v = aperte<PensioneSociale>().value(0);
        } else if (finestra == QLatin1String("BloccoNote")) {
            v = new BloccoNote(&w);
            v->setAttribute(Qt::WA_DeleteOnClose);
            v->show();
        } else {
            ApriGuida(&w);
            v = FinestraGuida::istanza();
        }
        // value(0) gives a null pointer when no window was found, so a viewer that failed to open
        // stops the test here and is not dereferenced.
        QVERIFY(v);
        QApplication::setActiveWindow(v);
        QVERIFY(QTest::qWaitForWindowActive(v));
        // Installed on the application, this filter sees the events of every object, and keeps
        // only key presses delivered to a widget whose top-level window is the viewer.
        // isWidgetType() is tested first because key events also pass through objects that are not
        // widgets, for which the cast would be invalid. An ignored key travels from the focused
        // widget to its parents and can be noted several times, so the list is searched and never
        // counted.
        struct Ricevuti : QObject
        {
            QWidget *finestra;
            QList<QKeyCombination> tasti;
            explicit Ricevuti(QWidget *f) : finestra(f) {}
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget *>(o)->window() == finestra)
                    tasti << static_cast<QKeyEvent *>(e)->keyCombination();
                // Returning false lets the event go on, so the filter watches without changing
                // what the key does.
                return false;
            }
        } ricevuti(v);
        qApp->installEventFilter(&ricevuti);
        for (const QKeyCombination t : tasti) {
            // Asked again for each key, since the previous one may have moved the focus; without a
            // focused widget the key goes to the viewer itself.
            QWidget *dove = QApplication::focusWidget() ? QApplication::focusWidget() : v;
            // The text window prints with its own Ctrl+P: no dialog here.
            if (finestra == QLatin1String("BloccoNote") && t == (Qt::ControlModifier | Qt::Key_P))
                continue;
            // The combination is split again for keyClick(): Ctrl+P becomes Key_P with
            // ControlModifier.
            QTest::keyClick(dove, t.key(), t.keyboardModifiers());
        }
        qApp->removeEventFilter(&ricevuti);
        QVERIFY2(eseguiti.isEmpty(), qPrintable(eseguiti.join(", ")));
        QVERIFY(scritte.isEmpty());
        // The expected list has to match what was sent: nine keys, or eight for the text window,
        // where Ctrl+P was skipped.
        QList<QKeyCombination> attesi = tasti;
        if (finestra == QLatin1String("BloccoNote"))
            attesi.removeAll(Qt::ControlModifier | Qt::Key_P);
        // Empty lists could also mean that the keys were lost, so each one must have arrived in
        // the viewer.
        for (const QKeyCombination t : attesi)
            QVERIFY2(ricevuti.tasti.contains(t), qPrintable(QKeySequence(t).toString()));
        v->close();
    }

    // The hourglass of the import never stays on: not under the overwrite
    // question, not under the error box, not after the end.
    void clessidraDellImportazione()
    {
        const QString file = dati.filePath(QStringLiteral("buona.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Tribunale Clessidra 2020\nTribunale Clessidra 2020\n");
        // With the two title lines above, these ten make twelve lines before the data.
        for (int i = 0; i < 10; ++i)
            f.write("TestoTabellaUtilizzata=Prova\n");
        // The row starts with "1" and "1,5" and goes on with 1001 to 1100 for the ages 1 to 100,
        // so it has 102 fields separated by semicolons.
        QByteArray riga = "1;1,5";
        for (int e = 1; e <= 100; ++e)
            riga += ";" + QByteArray::number(1000 + e);
        f.write(riga + "\n");
        // Closing flushes the text to disk before the import reads the file by its path.
        f.close();
        ImpostaSceltaFileImportazione([file](QWidget *) { return file; });
        QList<bool> clessidra;
        RisposteInOrdine risposte;
        // Called before each answer, it notes whether an override cursor is set at the moment a
        // box is asking.
        risposte.primaDi = [&](const QString &) { clessidra << (QGuiApplication::overrideCursor() != nullptr); };
        ImportaTabellaDaFile(nullptr);
        // The table is new on the first import, so nothing is asked.
        QVERIFY(risposte.testi.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
        risposte.coda << 0;   // Yes: the table is imported again
        ImportaTabellaDaFile(nullptr);
        QCOMPARE(risposte.testi.size(), 1);
        QVERIFY(risposte.testi.first().contains(QStringLiteral("La tabella \"Tribunale Clessidra 2020\" già esiste")));
        // The same file gets one bad line at its end, so everything before it is still valid.
        QVERIFY(f.open(QIODevice::Append));
        f.write("x\n");
        f.close();
        ImportaTabellaDaFile(nullptr);   // a bad data line: refused with the error box
        ImpostaSceltaFileImportazione({});
        // The overwrite question and the error box make two. The table exists by now, yet the
        // third import adds only the error, so the bad line is found before the question is asked.
        QCOMPARE(risposte.testi.size(), 2);
        QVERIFY(risposte.testi.last().startsWith(QStringLiteral("Si è verificato il seguente errore")));
        // One entry for each box, both false: the hourglass was off under the question and under
        // the error.
        QCOMPARE(clessidra, (QList<bool>{false, false}));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void documentoDellaTavolaDiSopravvivenza()
    {
        RisposteMessaggi m;
        QTemporaryDir documenti;
        QString aperto;
        ImpostaCartellaDocumenti(documenti.path());
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{true, QStringLiteral("prova")}; });
        // Stands in for opening the document: it only keeps the path, which the checks use to read
        // the written file back.
        ImpostaApriDocumento([&](const QString &p) { aperto = p; return true; });
        ServiziTabelle().utilizzaWord = [] { return true; };
        TabSopravvivenza w;
        w.strTabella = QStringLiteral("DP_ISTAT_2002_(femmine)_tasso_5%_(calcolata)");
        QVERIFY(w.Form_Load());
        w.cmdMenu[0]->click();
        // Switched off before the checks, since a failing one returns at once and would leave Word
        // on for other tests.
        ServiziTabelle().utilizzaWord = [] { return false; };
        QVERIFY2(m.messaggi().isEmpty(), qPrintable(m.ultimoTesto()));
        QVERIFY(aperto.endsWith(QStringLiteral(".docx")));
        // A .docx is a zip package whose text is in word/document.xml, so the content can be
        // checked without a word processor.
        const auto parti = LeggiPacchetto(aperto);
        QVERIFY(parti);
        const QString corpo = QString::fromUtf8(parti->value(QStringLiteral("word/document.xml")));
        QVERIFY(corpo.contains(QStringLiteral("Tavola di sopravvivenza")));
        // A cell from the middle of the grid must appear in the document, so the heading alone is
        // not enough to pass.
        QVERIFY(corpo.contains(w.modello->testo(50, 1)));

        // The point-table and pension documents fill their templates too:
        // ten tables of ten ages, the pension rows under the heading.
        TabMicropermanente micro;
        micro.strTabella = QStringLiteral("Micropermanente_L*_57/2001_(01-04-2026)");
        QVERIFY(micro.Form_Load());
        ServiziTabelle().utilizzaWord = [] { return true; };
        // Emptied before each new document, or the path of the previous one could pass for the new
        // one.
        aperto.clear();
        micro.cmdMenu[0]->click();
        QVERIFY2(m.messaggi().isEmpty(), qPrintable(m.ultimoTesto()));
        const QString puntiXml = QString::fromUtf8(LeggiPacchetto(aperto)->value(QStringLiteral("word/document.xml")));
        QCOMPARE(puntiXml.count(QStringLiteral("<w:tbl>")), 10);
        QVERIFY(puntiXml.contains(micro.windowTitle()));
        // The tenth table, index 9, is looked at so that a document filled only in its first
        // tables fails.
        QVERIFY(puntiXml.contains(micro.grdMicro->modello(9)->testo(8, 10)));
        PensioneSociale pensione;
        QVERIFY(pensione.Form_Load());
        aperto.clear();
        pensione.cmdMenu[3]->click();
        ServiziTabelle().utilizzaWord = [] { return false; };
        QVERIFY2(m.messaggi().isEmpty(), qPrintable(m.ultimoTesto()));
        const QString pensioneXml = QString::fromUtf8(LeggiPacchetto(aperto)->value(QStringLiteral("word/document.xml")));
        QVERIFY(pensioneXml.contains(QStringLiteral("TABELLA DELLA PENSIONE SOCIALE")));
        QVERIFY(pensioneXml.contains(pensione.modello->testo(0, 1)));
        // Together with the first row above, the last row shows that the document was not cut
        // short.
        QVERIFY(pensioneXml.contains(pensione.modello->testo(pensione.modello->rowCount() - 1, 8)));

        // Without an application for documents: the warning, nothing written.
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{}; });
        ServiziTabelle().utilizzaWord = [] { return true; };
        aperto.clear();
        // The survival viewer from the start of the test is used again: it wrote a document
        // before, so only the changed hook can make the difference.
        w.cmdMenu[0]->click();
        ServiziTabelle().utilizzaWord = [] { return false; };
        // Empty functions take the test's hooks away before the last checks can return early.
        ImpostaVerificaApplicazioneDocumenti({});
        ImpostaApriDocumento({});
        QCOMPARE(m.ultimoTesto(), TestoWordNonDisponibile());
        // Still empty means that the opening function was not called.
        QVERIFY(aperto.isEmpty());
    }
};

QTEST_MAIN(TestComandiTabelle)
#include "tst_comanditabelle.moc"
