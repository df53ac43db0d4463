/*
 * Drives the legal rate, ISTAT index and lira-euro windows with mouse and keys, then checks what
 * the widgets show and what the archive tables hold. Before a test, init() builds a new archive
 * with two shipped rates and a message recorder, which answers message boxes from a queue;
 * cleanup() drops both. Opening a modal dialog blocks the caller, so a test first hands its steps
 * to sulDialogo and queues the answers, and then clicks the button that opens the dialog. The
 * print, document and viewer hooks are shared by the whole program, so they are put back after
 * use, in the test itself or in the next init(). A slot ending in _data supplies the rows for the
 * slot of the same name.
 */
#include <QtTest>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>

#include "db/AccessoArchivio.h"
#include "ui/Segnalazioni.h"
#include "db/Archivio.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "app/MDIMain.h"
#include "ui/PosizioneFinestre.h"
#include "platform/PacchettoZip.h"
#include "ui/Word.h"
#include "rates/CampoNumerico.h"
#include "app/ComandiTassi.h"
#include "rates/Conversione.h"
#include "rates/FinestreIndici.h"
#include "rates/FinestreTassoLegale.h"
#include "rates/GestioneTassi.h"
#include "rates/SceltaTassiDaVisualizzare.h"
#include "rates/StampeTassi.h"
#include "ui/CampoData.h"
#include "support/ArchivioDiProva.h"
#include "support/RisposteMessaggi.h"
#include "support/TastiNumero.h"
#include "core/NumeroDigitato.h"

namespace {

// Runs f on the modal dialog as soon as it is up (the caller then opens it).
void sulDialogo(std::function<void(QWidget *)> f)
{
    // On the heap, because this function returns before the dialog exists and the timer must go on
    // polling until it does.
    auto *t = new QTimer;
    t->setInterval(10);
    // The lambda holds its own copy of f: the one passed in is gone by the time the timer fires.
    QObject::connect(t, &QTimer::timeout, [t, f] {
        // Only once the dialog is active: focus moves, and so the fields'
        // leave work, need it.
        QWidget *d = QApplication::activeModalWidget();
        if (d && d->isActiveWindow()) {
            // Stopped before f runs. The steps in f may start event loops of their own, through
            // message boxes, waits or further dialogs, and a timer still running would call f a
            // second time from inside them.
            t->stop();
            // Deletion waits for the event loop, since the lambda being executed belongs to this
            // timer's connection.
            t->deleteLater();
            f(d);
        }
    });
    t->start();
}

// Replaces the field's content through real key events, so the field's own key checks and
// conversions run as they would for the user; setText would skip the key handling. Giving this
// field the focus also makes the field before it do its leave work, and several tests count on
// that.
void scrivi(QLineEdit *campo, const QString &testo)
{
    // The focus comes first: the field left here completes its value or asks its question before
    // any key reaches this one.
    campo->setFocus();
    campo->selectAll();
    // The selection is deleted explicitly, so an empty testo still clears the field.
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, testo);
}

// The main window with the rate and index commands wired, shown.
bool MostraPrincipaleConTassi(MDIMain &m)
{
    // Both callbacks are set before Form_Load, so whatever it asks of them gets 0 for a preference
    // and a default-built menu table, independent of any real settings.
    m.leggiPreferenza = [](const QString &) { return QVariant(0); };
    m.datiMenuTabelle = [] { return DatiMenuTabelle(); };
    m.Form_Load();
    CollegaComandiTassi(m);
    m.show();
    // False when the window is not exposed within the default wait; callers wrap the call in
    // QVERIFY to stop there.
    return QTest::qWaitForWindowExposed(&m);
}

// The index entry opened (or brought to the front) by its menu item.
AggIndiciISTAT *ApriIndiciDalMenu(MDIMain &m, const char *voce)
{
    // The frame of the window closed before is gone, as between two clicks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The command runs inside trigger(), so the sub-window is in the list by the next line.
    m.voce(QString::fromLatin1(voce))->trigger();
    // The editor is looked for by type among the sub-windows. The main window owns it, so the
    // pointer returned is good until that sub-window is closed; after a close the tests call this
    // again instead of keeping the old pointer.
    for (QMdiSubWindow *r : m.areaFinestre()->subWindowList())
        if (auto *w = qobject_cast<AggIndiciISTAT *>(r->widget()))
            return w;
    // Null when no index editor is open after the command; the tests check for it before going on.
    return nullptr;
}

// The drop-down opened and the entry picked, with the arrow keys and Enter
// from the focus on the drop-down, or with the mouse.
void ScegliDaElenco(QComboBox *elenco, const QString &voce, bool tastiera)
{
    // The entry is found by its text, so callers need not know its position. A QVERIFY that fails
    // in this helper leaves the helper and not the test that called it, though the test is still
    // marked as failed.
    const int scelta = elenco->findText(voce);
    QVERIFY(scelta >= 0);
    QAbstractItemView *vista = elenco->view();
    if (tastiera) {
        // Key events sent by the test library would reach the drop-down even without focus; this
        // check proves that the user's own keys would get there.
        QVERIFY(elenco->hasFocus());
        // Alt+Down opens the list without changing the entry, while a plain Down on the closed
        // drop-down would already move to the next year.
        QTest::keyClick(elenco, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(vista->isVisible());
        // Signed distance from the current entry: with the current one at index 1 and the wanted
        // one at 0, passi is -1 and a single Up is sent.
        const int passi = scelta - elenco->currentIndex();
        for (int i = 0; i < qAbs(passi); ++i)
            QTest::keyClick(vista, passi > 0 ? Qt::Key_Down : Qt::Key_Up);
        // Until Enter the arrows just move the highlight in the open list; Enter makes the choice.
        QTest::keyClick(vista, Qt::Key_Return);
    } else {
        QTest::mouseClick(elenco, Qt::LeftButton);
        QTRY_VERIFY(vista->isVisible());
        // The list takes no click for a double click's time after opening.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        // visualRect gives viewport coordinates, which is why the click below goes to the viewport
        // and not to the view itself.
        const QRect riga = vista->visualRect(vista->model()->index(scelta, 0));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, riga.center());
    }
    // The list closes through the event loop, so its disappearance is waited for.
    QTRY_VERIFY(!vista->isVisible());
    // Lets events still pending from the choice be handled before the caller looks at the result.
    QCoreApplication::processEvents();
}

// condizione is pasted into the statement as it stands, so it has to be fixed SQL text from the
// tests. The default "1" is true for any row and counts the whole table. COUNT(*) yields a row
// even on an empty table, so the result can be read without a check.
int righeTasso(Database &db, const QString &condizione = QStringLiteral("1"))
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TassoLegale WHERE ") + condizione)->toInt();
}

// Finds the first row whose column 0 shows the date exactly as the grid writes it, for example
// "01-01-2030"; -1 if there is none. The rows passed over must have an item in column 0.
int rigaConData(QTableWidget *g, const QString &data)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text() == data)
            return r;
    return -1;
}

} // namespace

// QtTest runs the private slots as tests: initTestCase once at the start, init and cleanup around
// each test and around each data row. A data row can therefore change the archive freely without
// the next row seeing it.
class TestFinestreTassi : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Exists from init() to cleanup(); the windows under test must be gone, or at least idle,
    // before it is reset.
    std::unique_ptr<ArchivioDiProva> m_archivio;
    // Records the messages shown and answers them. accoda(n) queues the button at position n for
    // the next question, so for a box with "Sì, ma prima registra", "Sì, senza registrare" and
    // "Non uscire" 0 stores, 1 drops and 2 stays; on a Yes/No question 0 is Yes and 1 is No.
    std::unique_ptr<RisposteMessaggi> m_risposte;

    // Valid inside a test only, since it dereferences the archive made by init().
    Database &db() { return m_archivio->db(); }

private slots:
    // Runs before the first init(), so the folders are redirected before any test opens an archive
    // or a window.
    void initTestCase()
    {
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
        // Qt's standard paths now point to test locations, apart from the user's own settings and
        // data.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        ArchivioDiProva::Opzioni o;
        // The windows are built without a database argument and yet must work on this archive, the
        // one the tests fill and query through db().
        o.comeDbArchivio = true;
        m_archivio = std::make_unique<ArchivioDiProva>(o);
        m_risposte = std::make_unique<RisposteMessaggi>();
        // Two shipped rates.
        db().execute(QStringLiteral("DELETE FROM TassoLegale"));
        // Modificabile is 0 in both rows, which makes them shipped rates that can be neither
        // changed nor deleted. The tests count from these two: one added rate makes three rows and
        // sits at grid row 2.
        db().execute(QStringLiteral("INSERT INTO TassoLegale (Data, Tasso, Causale, TassoAuto, Modificabile) VALUES "
                                    "('2020-01-01', 0.05, 'Tasso legale al 0,05%', 1, 0), "
                                    "('2021-01-01', 0.01, 'Tasso legale al 0,01%', 1, 0)"));
        // The rows above were written by plain SQL and not by the rate functions, so values held
        // from an earlier test are discarded here.
        InvalidaTassiIndici();
        // Removes the preview handler that stampaTassi installs. That handler refers to local
        // variables of the test, which no longer exist once it has returned.
        ImpostaEsecuzioneAnteprimaTassi({});
    }

    void cleanup()
    {
        // The recorder goes first, the reverse of the order in which init() made the two.
        m_risposte.reset();
        m_archivio.reset();
    }

    // The writes act on one row, user rows only, one rate a date.
    void scrittureTassi()
    {
        // The rate is passed both as a number, for the Tasso column, and as text, which goes into
        // the description; that is why Causale below reads "2,5" and not "2,500".
        QVERIFY(InserisciTassoLegale(db(), QDate(2030, 1, 1), 2.5f, "2,5").riuscita());
        // The date alone decides: a different rate on the same day is refused too.
        QCOMPARE(InserisciTassoLegale(db(), QDate(2030, 1, 1), 3.0f, "3").strErrore, strTassoDataEsistente);
        const auto righe = LeggiTassiLegali(db());
        QCOMPARE(righe.size(), 3);
        // The 2030 row is the last one by date as well as by insertion.
        const RigaTassoLegale utente = righe.last();
        QVERIFY(utente.Modificabile && utente.TassoAuto);
        QCOMPARE(utente.Causale, QString("Tasso legale al 2,5%"));
        // The rate lookup sees the new row at once.
        QCOMPARE(*RecuperaTassoLegale(db(), QDate(2030, 6, 1)), 2.5f);

        const RigaTassoLegale installato = righe.first();
        // A free date and a valid rate are given here, so the refusal can come from nothing but
        // the row being a shipped one.
        QCOMPARE(ModificaTassoLegale(db(), installato, QDate(2019, 1, 1), 1.0f, "1").strErrore, strTassoNonModificabile);
        QCOMPARE(CancellaTassoLegale(db(), installato).strErrore, strTassoNonCancellabile);
        // Moving a user rate onto a shipped date is refused, onto a free date done.
        QCOMPARE(ModificaTassoLegale(db(), utente, QDate(2021, 1, 1), 3.0f, "3").strErrore, strTassoDataEsistente);
        // The date was free, so the same row moves to 2031 and takes the new rate; the total stays
        // at three.
        QVERIFY(ModificaTassoLegale(db(), utente, QDate(2031, 1, 1), 3.0f, "3").riuscita());
        QCOMPARE(*RecuperaTassoLegale(db(), QDate(2031, 6, 1)), 3.0f);
        // Read again, because a write compares the row it is given with the stored one. The old
        // copy still says 2030 and 2,5, and a deletion through it would be refused as changed
        // elsewhere.
        const RigaTassoLegale spostato = LeggiTassiLegali(db()).last();
        QVERIFY(CancellaTassoLegale(db(), spostato).riuscita());
        QCOMPARE(righeTasso(db()), 2);
        // The identity is no longer in the table, so the answer is "not found". The "changed
        // elsewhere" answer is for an identity that exists with other content.
        QCOMPARE(CancellaTassoLegale(db(), spostato).strErrore, strTassoNonTrovato);
    }

    // A row the list read, then changed or deleted in another program (its
    // identity then given to the next rate added, as the engine does for the
    // last row): a change or a deletion from the list lands on nothing and
    // says so; the other program's row stays as it is.
    void scrittureDopoUnAltroProgramma_data()
    {
        QTest::addColumn<QString>("altrove");
        QTest::addColumn<bool>("cancella");
        // Three kinds of outside change, each followed by a change and by a deletion: six rows.
        for (const char *a : {"cancellato e un altro aggiunto", "data cambiata", "tasso cambiato"})
            for (const bool c : {false, true})
                QTest::addRow("%s, %s", a, c ? "cancellazione" : "modifica") << QString::fromLatin1(a) << c;
    }
    // Takes a copy of a row, alters the table as another program would, then writes through the
    // stale copy. The row found before the write and the one found after it must be the same.
    void scrittureDopoUnAltroProgramma()
    {
        QFETCH(QString, altrove);
        QFETCH(bool, cancella);
        QVERIFY(InserisciTassoLegale(db(), QDate(2030, 1, 1), 2.5f, "2,5").riuscita());
        // The copy the list would be holding: its id is the rowid, and its date and rate are those
        // the write later compares.
        const RigaTassoLegale letta = LeggiTassiLegali(db()).last();
        if (altrove == "cancellato e un altro aggiunto") {
            // The highest rowid is freed, and the engine gives the next insert the highest one in
            // use plus one. With rowids 1, 2 and 3, deleting 3 makes the new rate 3 again.
            db().execute(QStringLiteral("DELETE FROM TassoLegale WHERE rowid = ?"), letta.id);
            QVERIFY(InserisciTassoLegale(db(), QDate(2032, 1, 1), 4.0f, "4").riuscita());
            // Confirms the precondition of this case. Had the id not been reused, the write would
            // fail as not found and the comparison of contents would go untested.
            QCOMPARE(LeggiTassiLegali(db()).last().id, letta.id);
        } else if (altrove == "data cambiata") {
            // The id and the rate stay the same here and the date differs; in the next branch it
            // is the rate that differs. Together they show that both columns take part in the
            // comparison.
            db().execute(QStringLiteral("UPDATE TassoLegale SET Data = '2032-01-01' WHERE rowid = ?"), letta.id);
        } else {
            db().execute(QStringLiteral("UPDATE TassoLegale SET Tasso = 4 WHERE rowid = ?"), letta.id);
        }
        // The state the other program left, taken just before the stale write.
        const RigaTassoLegale prima = LeggiTassiLegali(db()).last();
        const EsitoScrittura esito = cancella ? CancellaTassoLegale(db(), letta)
                                              : ModificaTassoLegale(db(), letta, QDate(2031, 1, 1), 3.0f, "3");
        // One answer for the three cases, a reused identity included: matching on the id alone
        // would have changed or deleted somebody else's rate.
        QCOMPARE(esito.strErrore, strTassoCambiatoAltrove);
        const RigaTassoLegale dopo = LeggiTassiLegali(db()).last();
        QCOMPARE(dopo.id, prima.id);
        QCOMPARE(dopo.Data, prima.Data);
        QCOMPARE(dopo.Tasso, prima.Tasso);
        QCOMPARE(dopo.Causale, prima.Causale);
        db().execute(QStringLiteral("DELETE FROM TassoLegale WHERE rowid = ?"), dopo.id);
    }

    // The list and its editor, driven as the user does.
    void listaTassiAggiuntaModificaCancellazione()
    {
        AggTassi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The two shipped rates from init().
        QCOMPARE(w.grdTassi->rowCount(), 2);
        // With no row selected there is nothing to change; the button comes on with the selection,
        // as checked further down.
        QVERIFY(!w.cmdMenu[1]->isEnabled());
        QVERIFY(w.grdTassi->isColumnHidden(3));

        // New rate.
        sulDialogo([](QWidget *d) {
            auto *e = qobject_cast<AggTasso *>(d);
            QCOMPARE(e->windowTitle(), QString("Inserimento tasso legale"));
            // The year is typed with two digits. Moving to the rate field on the next line makes
            // the date field complete it to 2030.
            scrivi(e->txtData, "01-01-30");
            scrivi(e->txtTasso, "2,5");
            QCOMPARE(e->txtData->Testo(), QString("01-01-2030"));
            // Stores the rate and ends the dialog, which lets the click on the list's button
            // return.
            QTest::mouseClick(e->cmdMenu[0], Qt::LeftButton);
        });
        // Does not return until the dialog has been closed by the steps queued above, so the
        // checks after it see the final state.
        QTest::mouseClick(w.cmdMenu[0], Qt::LeftButton);
        QCOMPARE(w.grdTassi->rowCount(), 3);
        const int nuova = rigaConData(w.grdTassi, "01-01-2030");
        QCOMPARE(nuova, 2);
        // The list shows three decimals, while the description beside it keeps the figure as
        // typed.
        QCOMPARE(w.grdTassi->item(nuova, 1)->text(), QString("2,500"));
        QCOMPARE(w.grdTassi->item(nuova, 2)->text(), QString("Tasso legale al 2,5%"));
        // User rates stand out by their background; the shipped row checked next has no brush at
        // all.
        QCOMPARE(w.grdTassi->item(nuova, 2)->background().color(), ColoreUtente());
        QVERIFY(w.grdTassi->item(0, 2)->background().style() == Qt::NoBrush);

        // A shipped rate cannot be changed.
        w.grdTassi->selectRow(0);
        // The button is enabled for a shipped rate as well. The refusal comes at the click, with a
        // message.
        QVERIFY(w.cmdMenu[1]->isEnabled());
        QTest::mouseClick(w.cmdMenu[1], Qt::LeftButton);
        QCOMPARE(m_risposte->ultimoTesto(), QString("Non è possibile modificare questo tasso"));
        // The refusal appears without a confirmation first, so no answer is queued for it.
        QTest::mouseClick(w.cmdMenu[2], Qt::LeftButton);
        QCOMPARE(m_risposte->ultimoTesto(), QString("Non è possibile cancellare questo tasso"));

        // Change the user rate.
        w.grdTassi->selectRow(nuova);
        sulDialogo([](QWidget *d) {
            auto *e = qobject_cast<AggTasso *>(d);
            QCOMPARE(e->windowTitle(), QString("Modifica tasso legale"));
            QCOMPARE(e->txtData->Testo(), QString("01-01-2030"));
            // The editor has two decimals where the list has three: the same rate reads "2,50"
            // here and "2,500" there.
            QCOMPARE(e->txtTasso->text(), QString("2,50"));
            scrivi(e->txtTasso, "3,25");
            QTest::mouseClick(e->cmdMenu[0], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdMenu[1], Qt::LeftButton);
        QCOMPARE(w.grdTassi->item(2, 1)->text(), QString("3,250"));
        QCOMPARE(w.grdTassi->item(2, 2)->text(), QString("Tasso legale al 3,25%"));
        // Exactly one row for the date, still a user one: the change updated the row and did not
        // add a second.
        QCOMPARE(righeTasso(db(), "Data = '2030-01-01' AND Modificabile <> 0"), 1);

        // Delete it: No keeps it, Yes removes it from the archive and the list.
        w.grdTassi->selectRow(2);
        // Queued before the click, because the question is asked and answered inside it.
        m_risposte->accoda(1);
        QTest::mouseClick(w.cmdMenu[2], Qt::LeftButton);
        QCOMPARE(m_risposte->ultimoTesto(), QString("Si conferma la cancellazione del tasso selezionato?"));
        QCOMPARE(righeTasso(db()), 3);
        m_risposte->accoda(0);
        QTest::mouseClick(w.cmdMenu[2], Qt::LeftButton);
        QCOMPARE(righeTasso(db()), 2);
        QCOMPARE(w.grdTassi->rowCount(), 2);
    }

    // The editor opens on the rate the archive holds, rounded once to its
    // two decimals, and not on the list's three read back ("1,125" would
    // give 1,13).
    void listaTassiModificaDalValoreLetto()
    {
        // 1.1249 is picked because the two ways of rounding part on it: straight to two decimals
        // it is 1,12, but through the list's 1,125 it would become 1,13.
        QVERIFY(InserisciTassoLegale(db(), QDate(2030, 1, 1), 1.1249f, "1,1249").riuscita());
        AggTassi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int riga = rigaConData(w.grdTassi, "01-01-2030");
        QCOMPARE(w.grdTassi->item(riga, 1)->text(), QString("1,125"));
        w.grdTassi->selectRow(riga);
        // Captured by reference, which is sound because the click that opens the dialog returns
        // only after the lambda has run.
        QString mostrato;
        sulDialogo([&mostrato](QWidget *d) {
            auto *e = qobject_cast<AggTasso *>(d);
            mostrato = e->txtTasso->text();
            e->reject();
        });
        QTest::mouseClick(w.cmdMenu[1], Qt::LeftButton);
        QCOMPARE(mostrato, QString("1,12"));
    }

    // A second rate on a listed date: the question first, then the refusal.
    void listaTassiDataDoppia()
    {
        AggTassi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Set inside the dialog and checked after it. A false value at the end also reveals that
        // the dialog steps did not get that far.
        bool aperto = false;
        sulDialogo([this, &aperto](QWidget *d) {
            auto *e = qobject_cast<AggTasso *>(d);
            // The answer has to be waiting before the date field is left, as the question comes up
            // during the focus change.
            m_risposte->accoda(0);   // "Continuo?" Yes
            scrivi(e->txtData, "01-01-2021");
            scrivi(e->txtTasso, "1");   // leaving the date asks the question
            QCOMPARE(m_risposte->ultimoTesto(),
                     QString("La data indicata è anteriore a quella\ndell'ultimo tasso inserito. Continuo?"));
            // The Yes just given accepts an earlier date, not a duplicate one: the store still
            // refuses, and the editor remains open.
            QTest::mouseClick(e->cmdMenu[0], Qt::LeftButton);
            QCOMPARE(m_risposte->ultimoTesto(), strTassoDataEsistente);
            aperto = e->isVisible();
            // Zero rate, then Esc: nothing saved.
            scrivi(e->txtData, "01-01-2040");
            // Leaving the date raises no question this time, 2040 being later than the last rate.
            // A rate of 0 counts as not given.
            scrivi(e->txtTasso, "0");
            QTest::mouseClick(e->cmdMenu[0], Qt::LeftButton);
            QCOMPARE(m_risposte->ultimoTesto(), QString("E' necessario indicare il tasso"));
            QTest::keyClick(e, Qt::Key_Escape);
        });
        QTest::mouseClick(w.cmdMenu[0], Qt::LeftButton);
        QVERIFY(aperto);
        // Neither the refused duplicate nor the zero rate has reached the table.
        QCOMPARE(righeTasso(db()), 2);
        QCOMPARE(w.grdTassi->rowCount(), 2);
    }

    // Months typed and the window closed (its close box, Chiudi, Esc, the
    // main window's frame): the question first; "Non uscire" keeps the window
    // and the months, "Sì, senza registrare" drops them, "Sì, ma prima
    // registra" stores them. Nothing typed, nothing asked.
    void indiciChiusiDopoAverDigitato_data()
    {
        // The row's value names the way of closing that the chiudi lambda in the test carries out.
        QTest::addColumn<QString>("come");
        QTest::newRow("close box") << "crocetta";
        QTest::newRow("Chiudi") << "chiudi";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("main window's frame") << "riquadro";
    }
    // Goes through the possible answers on a single main window, in an order that matters: staying
    // comes first, so the same editor, still holding its months, can then be used for the main
    // window's close and for the closing without storing.
    void indiciChiusiDopoAverDigitato()
    {
        QFETCH(QString, come);
        db().execute(QStringLiteral("DELETE FROM IndiciCostoVita"));
        db().execute(QStringLiteral("INSERT INTO IndiciCostoVita (Anno, GEN, FEB) VALUES (2024, 120, 121)"));
        InvalidaTassiIndici();
        // With today in March 2026 the year after the last one stored, 2025, is offered in the
        // drop-down.
        ImpostaDataOggi(QDate(2026, 3, 10));
        const QString domanda = QStringLiteral("Gli indici digitati per l'anno 2025 non sono stati registrati.\n"
                                               "Si conferma la chiusura della finestra?");
        MDIMain m;
        QVERIFY(MostraPrincipaleConTassi(m));
        auto apri = [&] { return ApriIndiciDalMenu(m, "itmAggIstatCostoVita"); };
        // "riquadro" closes the sub-window around the editor, and the last branch the editor
        // widget itself; both have to lead to the same question.
        auto chiudi = [&](AggIndiciISTAT *w) {
            if (come == QLatin1String("chiudi"))
                QTest::mouseClick(w->cmdMenu[1], Qt::LeftButton);
            else if (come == QLatin1String("esc"))
                QTest::keyClick(w->txtMese[0], Qt::Key_Escape);
            else if (come == QLatin1String("riquadro"))
                qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
            else
                w->close();
            // Closing leaves deferred work behind; it is handled here so that the checks see its
            // result.
            QCoreApplication::processEvents();
        };
        // The year is chosen before typing, since changing it with months typed would raise a
        // question of its own. The final Tab leaves the second month, so its value is taken too.
        auto digitaMesi = [&](AggIndiciISTAT *w) {
            w->cboAnno->setCurrentIndex(w->cboAnno->findText("2025"));
            scrivi(w->txtMese[0], "122,5");
            scrivi(w->txtMese[1], "123");
            QTest::keyClick(w->txtMese[1], Qt::Key_Tab);
        };

        // Nothing typed: no question.
        AggIndiciISTAT *w = apri();
        QVERIFY(w);
        // Messages recorded while the windows opened are dropped, so the later check for an empty
        // list concerns the closing alone.
        m_risposte->svuota();
        chiudi(w);
        // The sub-window leaves the list through the event loop, hence the wait.
        QTRY_VERIFY(m.areaFinestre()->subWindowList().isEmpty());
        QVERIFY(m_risposte->messaggi().isEmpty());

        // Non uscire: the window and the months stay.
        w = apri();
        digitaMesi(w);
        m_risposte->accoda(2);
        chiudi(w);
        QCOMPARE(m_risposte->ultimoTesto(), domanda);
        QCOMPARE(m_risposte->messaggi().last().pulsanti,
                 (QStringList{"Sì, ma prima registra", "Sì, senza registrare", "Non uscire"}));
        QVERIFY(w->isVisible());
        QCOMPARE(m.areaFinestre()->subWindowList().size(), 1);
        // The month was left after typing, so "122,5" is now shown with two decimals.
        QCOMPARE(w->txtMese[0]->text(), QString("122,50"));
        QCOMPARE(w->cboAnno->currentText(), QString("2025"));

        // The main window's close keeps the session going as well.
        m_risposte->accoda(0);   // "Fine della sessione di lavoro": Sì
        // Two answers in the order of the questions: the main window first asks about ending the
        // session, then the editor about its months.
        m_risposte->accoda(2);   // the editor: Non uscire
        // close() returns false when the close event is refused; the editor's answer has overruled
        // the Yes given to the session.
        QVERIFY(!m.close());
        QVERIFY(m.isVisible() && w->isVisible());
        // The archive must not have been closed ahead of the editor's answer, or the months kept
        // could no longer be stored.
        QVERIFY(ArchivioAperto());

        // Sì, senza registrare: closed, nothing stored.
        m_risposte->accoda(1);
        chiudi(w);
        QTRY_VERIFY(m.areaFinestre()->subWindowList().isEmpty());
        // scalar() gives an empty result when no row matches, so the negation means that the year
        // does not exist.
        QVERIFY(!db().scalar(QStringLiteral("SELECT 1 FROM IndiciCostoVita WHERE Anno = 2025")));

        // Sì, ma prima registra: stored, then closed.
        w = apri();
        // A new editor, so the months dropped before have to be typed again.
        digitaMesi(w);
        m_risposte->accoda(0);
        chiudi(w);
        QTRY_VERIFY(m.areaFinestre()->subWindowList().isEmpty());
        // 2025 had no row before: the store adds the year and does not merely update an existing
        // one.
        QCOMPARE(db().scalar(QStringLiteral("SELECT GEN FROM IndiciCostoVita WHERE Anno = 2025"))->toDouble(), 122.5);
        QCOMPARE(db().scalar(QStringLiteral("SELECT FEB FROM IndiciCostoVita WHERE Anno = 2025"))->toDouble(), 123.0);
    }

    // Months typed, then another year picked in the drop-down or the other
    // index chosen from the main window's menu: the closing question, ending
    // on the change. "Non uscire", or a store the archive refuses, keeps the
    // year (the drop-down put back on it), the kind and the months;
    // "Sì, senza registrare" goes on; "Sì, ma prima registra" stores, then
    // goes on. Nothing typed, nothing asked.
    void indiciAltroAnnoOIndiceDopoAverDigitato_data()
    {
        QTest::addColumn<QString>("via");   // "tastiera", "mouse" (the year) or "indice"
        QTest::addColumn<bool>("digita");
        // The button position to queue, or -1 when no question is expected and so no answer is
        // needed.
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("rifiutata");
        QTest::newRow("year by keyboard, nothing typed") << "tastiera" << false << -1 << false;
        QTest::newRow("year by keyboard, Non uscire") << "tastiera" << true << 2 << false;
        QTest::newRow("year by mouse, Non uscire") << "mouse" << true << 2 << false;
        QTest::newRow("year by keyboard, Sì, senza registrare") << "tastiera" << true << 1 << false;
        QTest::newRow("year by mouse, Sì, ma prima registra") << "mouse" << true << 0 << false;
        QTest::newRow("year, the store refused") << "tastiera" << true << 0 << true;
        QTest::newRow("other index, nothing typed") << "indice" << false << -1 << false;
        QTest::newRow("other index, Non uscire") << "indice" << true << 2 << false;
        QTest::newRow("other index, Sì, senza registrare") << "indice" << true << 1 << false;
        QTest::newRow("other index, Sì, ma prima registra") << "indice" << true << 0 << false;
        QTest::newRow("other index, the store refused") << "indice" << true << 0 << true;
    }
    // One change attempted per row. The expected state is worked out from the row's values in
    // resta, nic and registrata, and the window and both tables are compared with it.
    void indiciAltroAnnoOIndiceDopoAverDigitato()
    {
        QFETCH(QString, via);
        QFETCH(bool, digita);
        QFETCH(int, risposta);
        QFETCH(bool, rifiutata);
        // Separates the change of index from the two ways of changing the year, which differ just
        // in how the drop-down is used.
        const bool indice = via == QLatin1String("indice");
        db().execute(QStringLiteral("DELETE FROM IndiciCostoVita"));
        db().execute(QStringLiteral("DELETE FROM \"IndiciCollettivitàNazionale\""));
        db().execute(QStringLiteral("INSERT INTO IndiciCostoVita (Anno, GEN, FEB) VALUES (2024, 120, 121)"));
        // The other index gets a January value of its own, 118, so that the months shown later
        // tell which table they came from.
        db().execute(QStringLiteral("INSERT INTO \"IndiciCollettivitàNazionale\" (Anno, GEN) VALUES (2024, 118)"));
        InvalidaTassiIndici();
        ImpostaDataOggi(QDate(2026, 3, 10));
        MDIMain m;
        QVERIFY(MostraPrincipaleConTassi(m));
        AggIndiciISTAT *w = ApriIndiciDalMenu(m, "itmAggIstatCostoVita");
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QCOMPARE(w->cboAnno->currentText(), QString("2024"));
        // Puts the focus on the second month in the rows without typing too, so the Tab below
        // starts from the same place.
        QTest::mouseClick(w->txtMese[1], Qt::LeftButton);
        if (digita) {
            scrivi(w->txtMese[0], "122,5");
            scrivi(w->txtMese[1], "123");
        }
        // Leaves February, whose value is then taken, and moves on to the third month, where the
        // walk back to the drop-down begins.
        QTest::keyClick(w->txtMese[1], Qt::Key_Tab);
        // Makes a store fail inside the database. The trigger is on UPDATE because 2024 already
        // has a row, and RAISE(ABORT) undoes the statement, so 120 and 121 remain.
        if (rifiutata)
            db().execute(QStringLiteral("CREATE TRIGGER guasto BEFORE UPDATE ON IndiciCostoVita "
                                        "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;"));
        m_risposte->svuota();
        if (risposta >= 0)
            m_risposte->accoda(risposta);
        if (indice) {
            // The editor is already open for the first index, so this command switches it instead
            // of opening a second one.
            m.voce("itmAggIstatConsumo")->trigger();
        } else {
            // Back from the third month to the drop-down.
            for (int i = 2; i >= 0; --i) {
                // Three Shift+Tab steps, from month index 2 to 0 and then the drop-down. Checking
                // the focus at each step also fixes the tab order of the months.
                QCOMPARE(QApplication::focusWidget(), w->txtMese[i]);
                QTest::keyClick(w->txtMese[i], Qt::Key_Backtab);
            }
            ScegliDaElenco(w->cboAnno, "2025", via == QLatin1String("tastiera"));
        }
        QCoreApplication::processEvents();

        // The change does not happen when the user says so or when the store fails. Answer 0 with
        // a refused store gives true, just like answer 2; with nothing typed it is false.
        const bool resta = digita && (risposta == 2 || rifiutata);
        if (!digita) {
            QVERIFY(m_risposte->messaggi().isEmpty());
        } else {
            // The question, plus the archive's error when the store is refused.
            QCOMPARE(m_risposte->messaggi().size(), rifiutata ? 2 : 1);
            // The first message is the question in both cases; when the store fails the error
            // comes after it.
            const MessaggioRegistrato &domanda = m_risposte->messaggi().first();
            QCOMPARE(domanda.testo, QStringLiteral("Gli indici digitati per l'anno 2024 non sono stati registrati.\n")
                                        + (indice ? QStringLiteral("Si conferma il passaggio all'indice Prezzi al consumo?")
                                                  : QStringLiteral("Si conferma il passaggio all'anno 2025?")));
            QCOMPARE(domanda.pulsanti, (QStringList{"Sì, ma prima registra", "Sì, senza registrare", "Non uscire"}));
            if (rifiutata)
                QVERIFY2(m_risposte->ultimoTesto().contains("disco pieno"), qPrintable(m_risposte->ultimoTesto()));
        }
        // The window ends on the other index only if that was asked for and nothing held it back.
        const bool nic = indice && !resta;
        QCOMPARE(w->intIndice(), nic ? 1 : 0);
        QCOMPARE(w->windowTitle(), nic ? QString("Aggiornamento indice ISTAT - Prezzi al consumo")
                                       : QString("Aggiornamento indice ISTAT - Costo della vita"));
        // A change of index keeps the year too, so 2025 is expected only when a change of year
        // went through.
        QCOMPARE(w->cboAnno->currentText(), resta || indice ? QString("2024") : QString("2025"));
        // Three outcomes: the months typed, the other index's January, or 0,00 for 2025, which has
        // no row yet.
        QCOMPARE(w->txtMese[0]->text(), resta ? QString("122,50") : nic ? QString("118,00") : QString("0,00"));
        // The other index has no February value stored, and a missing month is shown as 0,00.
        QCOMPARE(w->txtMese[1]->text(), resta ? QString("123,00") : QString("0,00"));
        // True for the single combination that writes: months typed, answer 0, and an archive that
        // takes them.
        const bool registrata = digita && risposta == 0 && !rifiutata;
        QCOMPARE(db().scalar(QStringLiteral("SELECT GEN FROM IndiciCostoVita WHERE Anno = 2024"))->toDouble(),
                 registrata ? 122.5 : 120.0);
        QCOMPARE(db().scalar(QStringLiteral("SELECT FEB FROM IndiciCostoVita WHERE Anno = 2024"))->toDouble(),
                 registrata ? 123.0 : 121.0);
        // The months stored belong to the index they were typed for; this table must not change
        // even when the window has just moved on to it.
        QCOMPARE(db().scalar(QStringLiteral("SELECT GEN FROM \"IndiciCollettivitàNazionale\" WHERE Anno = 2024"))->toDouble(), 118.0);
        // Showing a year that can be added does not create its row.
        QVERIFY(!db().scalar(QStringLiteral("SELECT 1 FROM IndiciCostoVita WHERE Anno = 2025")));

        // The months kept are still told at closing; what was dropped or
        // stored is not.
        m_risposte->svuota();
        // Queued in every case, although the question comes only if months were kept. Answer 1
        // closes without storing, so the refusing trigger plays no part here.
        m_risposte->accoda(1);
        w->close();
        QTRY_VERIFY(m.areaFinestre()->subWindowList().isEmpty());
        if (resta)
            QCOMPARE(m_risposte->ultimoTesto(), QString("Gli indici digitati per l'anno 2024 non sono stati registrati.\n"
                                                        "Si conferma la chiusura della finestra?"));
        else
            QVERIFY(m_risposte->messaggi().isEmpty());
    }

    // The rate editor: its close box and Chiudi ask before dropping what was
    // typed; Esc stays its cancel, saving nothing and asking nothing.
    void tassoChiusoDopoAverDigitato()
    {
        AggTassi lista;
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        const QString domanda = QStringLiteral("Il tasso digitato non è stato registrato.\nSi conferma la chiusura della finestra?");
        // Tells after the dialog that the first closing attempt left both the editor and the typed
        // rate in place.
        bool rimasto = false;
        sulDialogo([&](QWidget *d) {
            auto *e = qobject_cast<AggTasso *>(d);
            scrivi(e->txtData, "01-01-2030");
            scrivi(e->txtTasso, "2,5");
            // The first attempt, by the close box, is answered with "stay".
            m_risposte->accoda(2);
            e->close();
            QCOMPARE(m_risposte->ultimoTesto(), domanda);
            rimasto = e->isVisible() && e->txtTasso->text() == QLatin1String("2,5");
            // The second attempt, by Chiudi, is answered with "store first"; the rate then reaches
            // the table although the store button was not pressed.
            m_risposte->accoda(0);
            QTest::mouseClick(e->cmdMenu[1], Qt::LeftButton);
        });
        QTest::mouseClick(lista.cmdMenu[0], Qt::LeftButton);
        QVERIFY(rimasto);
        QCOMPARE(righeTasso(db(), "Data = '2030-01-01'"), 1);
        // The list behind the dialog has been reloaded with the rate stored on closing.
        QCOMPARE(lista.grdTassi->rowCount(), 3);

        m_risposte->svuota();
        sulDialogo([&](QWidget *d) {
            auto *e = qobject_cast<AggTasso *>(d);
            scrivi(e->txtData, "01-01-2031");
            scrivi(e->txtTasso, "3");
            // "Without storing": the editor closes and 2031 stays out of the table.
            m_risposte->accoda(1);
            e->close();
        });
        QTest::mouseClick(lista.cmdMenu[0], Qt::LeftButton);
        QCOMPARE(m_risposte->ultimoTesto(), domanda);
        QCOMPARE(righeTasso(db(), "Data = '2031-01-01'"), 0);

        m_risposte->svuota();
        sulDialogo([&](QWidget *d) {
            auto *e = qobject_cast<AggTasso *>(d);
            scrivi(e->txtData, "01-01-2032");
            scrivi(e->txtTasso, "3");
            QTest::keyClick(e, Qt::Key_Escape);
        });
        QTest::mouseClick(lista.cmdMenu[0], Qt::LeftButton);
        // The list was emptied before the dialog opened, so this covers the typing as well as the
        // Esc.
        QVERIFY(m_risposte->messaggi().isEmpty());
        QCOMPARE(righeTasso(db(), "Data = '2032-01-01'"), 0);
    }

    // The rate editor and the ISTAT months read what is typed by the rule
    // of every number field. Neither box reaches a thousand, so a "." is
    // refused as soon as it is typed (never 15 % for "1.5", nor 104,00 for
    // "104.8"), as is an exponent; the keypad's decimal key is the comma.
    // What is stored is what the box showed.
    void numeriDigitati_data()
    {
        QTest::addColumn<bool>("indice");
        QTest::addColumn<QString>("tasti");
        QTest::addColumn<QString>("messaggio");   // empty when taken
        QTest::addColumn<double>("registrato");
        // The expected text quotes what the field held at the refused key, not the whole input:
        // "1." for "1.5".
        const auto forma = [](const char *t) { return NumeroDigitato::TestoFormaErrata(QString::fromUtf8(t)); };
        // Expected text of the range refusal, with the upper limit that differs between the two
        // windows.
        const auto fuori = [](const char *t, int massimo) {
            return QStringLiteral("Il valore indicato (%1) è fuori dall'intervallo ammesso (da 0 a %2)").arg(QString::fromUtf8(t)).arg(massimo);
        };
        for (const bool indice : {false, true}) {
            // The value already stored. A refused input must leave it there even after the store
            // button is pressed.
            const double prima = indice ? 120.0 : 2.5;
            const int massimo = indice ? 200 : 999;
            auto riga = [indice](const char *nome) -> QTestData & {
                return QTest::newRow(qPrintable(QString::fromUtf8(indice ? "indice " : "tasso ") + QString::fromUtf8(nome)));
            };
            riga("1.5") << indice << "1.5" << forma("1.") << prima;
            riga("104.8") << indice << "104.8" << forma("104.") << prima;
            // Refused at the fourth digit, before the "." is reached: 1200 is beyond both 200 and
            // 999, so the range message comes and not the one about the form.
            riga("1200.50") << indice << "1200.50" << fuori("1200", massimo) << prima;
            riga("1.200") << indice << "1.200" << forma("1.") << prima;
            // The comma is accepted here and the "e" is what gets refused, so the text quoted ends
            // with it.
            riga("1,2e3") << indice << "1,2e3" << forma("1,2e") << prima;
            // In the key strings "|" stands for the keypad's point and "#" for the keypad's comma;
            // either one enters a decimal comma.
            riga("tastierino punto") << indice << "1|5" << "" << 1.5;
            riga("tastierino virgola") << indice << "104#8" << "" << 104.8;
        }
    }
    void numeriDigitati()
    {
        QFETCH(bool, indice);
        QFETCH(QString, tasti);
        QFETCH(QString, messaggio);
        QFETCH(double, registrato);
        CampoNumerico *campo = nullptr;
        QPushButton *registra = nullptr;
        // Owns the window of either kind; campo and registra point to widgets inside it and go
        // with it.
        std::unique_ptr<QWidget> finestra;
        // Reads the stored value back from the table of the window being tested, so the steps
        // below are the same for both.
        std::function<double()> letto;
        if (indice) {
            db().execute(QStringLiteral("DELETE FROM IndiciCostoVita"));
            db().execute(QStringLiteral("INSERT INTO IndiciCostoVita (Anno, GEN) VALUES (2024, 120)"));
            // Puts today within the year stored, so the editor opens on 2024 and its January can
            // be edited.
            ImpostaDataOggi(QDate(2024, 6, 1));
            auto *w = new AggIndiciISTAT(0);
            finestra.reset(w);
            QCOMPARE(w->cboAnno->currentText(), QString("2024"));
            campo = w->txtMese[0];
            registra = w->cmdMenu[0];
            letto = [this] { return db().scalar(QStringLiteral("SELECT GEN FROM IndiciCostoVita WHERE Anno = 2024"))->toDouble(); };
        } else {
            QVERIFY(InserisciTassoLegale(db(), QDate(2030, 1, 1), 2.5f, "2,5").riuscita());
            auto *e = new AggTasso;
            finestra.reset(e);
            // Prepared by hand as for a change made from the list. The fields are filled before
            // Form_Load, which shows them, and rigaLetta has to be the row as just read, because
            // the store compares it with the archive.
            e->strStato = QStringLiteral("Modifica");
            e->strData = QStringLiteral("01-01-2030");
            e->sngTasso = 2.5f;
            e->rigaLetta = LeggiTassiLegali(db()).last();
            e->Form_Load();
            campo = e->txtTasso;
            registra = e->cmdMenu[0];
            letto = [this] { return db().scalar(QStringLiteral("SELECT Tasso FROM TassoLegale WHERE Data = '2030-01-01'"))->toDouble(); };
        }
        finestra->show();
        QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
        // The text held before typing; a refused key brings the field back to it.
        const QString prima = campo->text();
        QTest::mouseClick(campo, Qt::LeftButton);
        QVERIFY(campo->hasFocus());
        // Sends the keys and gives back the message they raised, or an empty string if they were
        // accepted.
        const QString detto = DigitaTasti(campo, tasti, *m_risposte);
        QCOMPARE(detto, messaggio);
        if (!messaggio.isEmpty())
            QCOMPARE(campo->text(), prima);   // the value held before, selected for the next key
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // The field must not complain again when it is left: one message for a refused input and
        // none for an accepted one.
        QCOMPARE(m_risposte->messaggi().size(), messaggio.isEmpty() ? 0 : 1);
        // The store succeeds after a refusal too, because the field then holds the earlier value.
        QTest::mouseClick(registra, Qt::LeftButton);
        QVERIFY(!finestra->isVisible());
        // Compared as float because the rate passes through a float: 104.8f widened to double is
        // not equal to the double 104.8.
        QCOMPARE(float(letto()), float(registrato));
    }

    // Twelve months of the year after the last one, stored and then shown.
    void indiciNuovoAnnoInseritoEVisualizzato()
    {
        db().execute(QStringLiteral("DELETE FROM IndiciCostoVita"));
        db().execute(QStringLiteral("DELETE FROM \"IndiciCollettivitàNazionale\""));
        // The months left out are NULL, which the windows have to show as 0,00.
        db().execute(QStringLiteral("INSERT INTO IndiciCostoVita (Anno, GEN, DIC) VALUES (2000, 100, 101), (2024, 120, 121)"));
        db().execute(QStringLiteral("INSERT INTO \"IndiciCollettivitàNazionale\" (Anno, GEN) VALUES (2024, 118)"));
        db().execute(QStringLiteral("DELETE FROM CoefficientiDiCorrezione"));
        // The same periods for both kinds, told apart by the fifth column, 0 or 1, and by the
        // coefficient, so that a mix-up would show.
        db().execute(QStringLiteral("INSERT INTO CoefficientiDiCorrezione VALUES ('1990-01-01', '1991-12-31', '1992-01-01', "
                                    "'2030-12-31', 0, 1.0082), ('1990-01-01', '1991-12-31', '1992-01-01', '2030-12-31', 1, 1.5)"));
        ImpostaDataOggi(QDate(2026, 3, 10));
        {
            AggIndiciISTAT w(0);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.windowTitle(), QString("Aggiornamento indice ISTAT - Costo della vita"));
            // No 2026 stored: the latest year is shown; 2025 can be added.
            QCOMPARE(w.cboAnno->itemText(0), QString("2025"));
            // The drop-down offers 2025 first but opens on the last year with stored values.
            QCOMPARE(w.cboAnno->currentText(), QString("2024"));
            QCOMPARE(w.txtMese[0]->text(), QString("120,00"));
            // An old year can be looked at but not changed: the store button is off and the key
            // typed below has no effect.
            w.cboAnno->setCurrentIndex(w.cboAnno->findText("2000"));
            QVERIFY(!w.cmdMenu[0]->isEnabled());
            QTest::keyClicks(w.txtMese[1], "5");
            QCOMPARE(w.txtMese[1]->text(), QString("0,00"));

            // Entry 0 is the year to be added, and it turns editing back on.
            w.cboAnno->setCurrentIndex(0);
            QVERIFY(w.cmdMenu[0]->isEnabled());
            // A different value for each month, from 120,5 in January to 131,5 in December, so
            // that a shifted column would be noticed.
            for (int m = 0; m < 12; ++m)
                scrivi(w.txtMese[m], QStringLiteral("%1,5").arg(120 + m));
            scrivi(w.txtMese[11], "250");   // beyond 200: refused, the value the month held kept
            QCOMPARE(w.txtMese[11]->text(), QString("0,00"));
            // The range message is shown through the event loop, after the key has been handled.
            QCoreApplication::processEvents();
            QCOMPARE(m_risposte->ultimoTesto(), QString("Il valore indicato (250) è fuori dall'intervallo ammesso (da 0 a 200)"));
            // Emptied directly, to try the leaving of a blank month separately from the refusal
            // above.
            w.txtMese[11]->clear();
            w.txtMese[0]->setFocus();       // leaving the empty month shows 0
            QCOMPARE(w.txtMese[11]->text(), QString("0,00"));
            // The other kind's menu reloads the window for it, the months
            // typed dropped when so answered.
            m_risposte->accoda(1);
            // The window still holds eleven typed months, so it asks; the answer queued above
            // drops them.
            w.ImpostaIndice(1);
            QCOMPARE(w.windowTitle(), QString("Aggiornamento indice ISTAT - Prezzi al consumo"));
            QCOMPARE(w.txtMese[0]->text(), QString("118,00"));
            // Going back raises no question, since nothing was typed for the other index. The
            // months dropped before are gone and are typed again below.
            w.ImpostaIndice(0);
            w.cboAnno->setCurrentIndex(0);
            for (int m = 0; m < 12; ++m)
                scrivi(w.txtMese[m], QStringLiteral("%1,5").arg(120 + m));
            QTest::mouseClick(w.cmdMenu[0], Qt::LeftButton);
            QVERIFY(!w.isVisible());
        }
        // December is 120 + 11 and a half. The lookup further down expects June, 120 + 5 and a
        // half, which is 125.5.
        QCOMPARE(db().scalar(QStringLiteral("SELECT DIC FROM IndiciCostoVita WHERE Anno = 2025"))->toDouble(), 131.5);
        QVERIFY(!db().scalar(QStringLiteral("SELECT 1 FROM \"IndiciCollettivitàNazionale\" WHERE Anno = 2025")));
        // The lookups see the new year.
        QCOMPARE(RecuperaIndiceISTAT(db(), QDate(2025, 6, 15), TipoIndice::FOI)->dblIndice, 125.5);

        // Not shown at any point: the title and the grids are filled by the construction alone.
        VisualizzaIndici v(NomeTabellaIndici(TipoIndice::FOI), false);
        QCOMPARE(v.windowTitle(), QString("Visualizzazione indice ISTAT - Costo della vita"));
        // The years 2000, 2024 and 2025, oldest first, so the new one is at row 2.
        QCOMPARE(v.grdTassi->rowCount(), 3);
        QCOMPARE(v.grdTassi->item(2, 0)->text(), QString("2025"));
        QCOMPARE(v.grdTassi->item(2, 1)->text(), QString("120,50"));
        // Column 0 holds the year, which puts the months in columns 1 to 12.
        QCOMPARE(v.grdTassi->item(2, 12)->text(), QString("131,50"));
        // February 2000 was left NULL.
        QCOMPARE(v.grdTassi->item(0, 2)->text(), QString("0,00"));
        // Coefficients of the kind only.
        QCOMPARE(v.grdCoeff->rowCount(), 1);
        QCOMPARE(v.grdCoeff->item(0, 0)->text(), QString("01-01-1990"));
        // The coefficient is shown with the decimals it has, not padded as the indices are:
        // "1,0082" here and "1,5" for the other kind.
        QCOMPARE(v.grdCoeff->item(0, 4)->text(), QString("1,0082"));
        // The second argument asks for the modal form, which goes by another object name.
        VisualizzaIndici n(NomeTabellaIndici(TipoIndice::NIC), true);
        QCOMPARE(n.objectName(), QString("VisualizzaIndiciModale"));
        QCOMPARE(n.grdCoeff->item(0, 4)->text(), QString("1,5"));
    }

    void conversione_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("altro");
        // One euro is 1936,27 lire, and lire are shown without decimals: 1.936.
        QTest::newRow("1 euro") << "txtEuro" << "1" << "1.936";
        QTest::newRow("0,01 euro") << "txtEuro" << "0,01" << "19";
        // 150 euro are exactly 290.440,5 lire, 350 euro 677.694,5: a tie goes
        // to the even lira, as in the case's summary, detail and reports.
        QTest::newRow("tie to even, down") << "txtEuro" << "150" << "290.440";
        QTest::newRow("tie to even, 350 euro") << "txtEuro" << "350" << "677.694";
        // 50 euro are 96.813,5 lire; the even neighbour is above this time, while for 150 and 350
        // euro it is below.
        QTest::newRow("tie to even, up") << "txtEuro" << "50" << "96.814";
        // 1000 / 1936,27 is 0,5164, shown as 0,52. A single lira is 0,0005 and shows as 0,00.
        QTest::newRow("1000 lire") << "txtLire" << "1000" << "0,52";
        QTest::newRow("1 lira") << "txtLire" << "1" << "0,00";
        // Twelve nines are the largest lira amount; its counterpart of 516.456.899,09 sets the
        // limit on the euro side.
        QTest::newRow("largest lire") << "txtLire" << "999999999999" << "516.456.899,09";
        // The "." between thousands, as the converter shows them.
        QTest::newRow("1.200 euro") << "txtEuro" << "1.200" << "2.323.524";
        // 1.000.000 / 1936,27 is 516,457, rounded to 516,46.
        QTest::newRow("1.000.000 lire") << "txtLire" << "1.000.000" << "516,46";
    }

    void conversione()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitato);
        QFETCH(QString, altro);
        Conversione w(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *da = w.findChild<CampoNumerico *>(campo);
        // The box not typed into, which has to follow at each key: nothing leaves the field before
        // the check.
        auto *a = da == w.txtLire ? w.txtEuro : w.txtLire;
        scrivi(da, digitato);
        QCOMPARE(a->text(), altro);
        // Clicked from the other box, before the zero it shows: the keys replace it.
        da->setText(QStringLiteral("0"));
        a->setFocus();
        // Three pixels from the left edge, so that the caret would land before the "0". If the
        // click did not select the content, typing "1" would give "10".
        QTest::mouseClick(da, Qt::LeftButton, {}, QPoint(3, da->height() / 2));
        QTest::keyClicks(da, digitato);
        // The box being typed into keeps the text exactly as typed; no separators are added under
        // the user's hands.
        QCOMPARE(da->text(), digitato);
        QCOMPARE(a->text(), altro);
    }

    // A switch to another window while "1.2" is being typed leaves it as
    // typed, in either box; back in the converter the typing goes on to
    // 1.200 and is converted.
    void conversioneCambioFinestra_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("altro");
        // 1200 euro are 2.323.524 lire, and 1200 lire are 0,62 euro.
        QTest::newRow("euro") << "txtEuro" << "2.323.524";
        QTest::newRow("lire") << "txtLire" << "0,62";
    }
    void conversioneCambioFinestra()
    {
        QFETCH(QString, campo);
        QFETCH(QString, altro);
        Conversione w(false);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *da = w.findChild<CampoNumerico *>(campo);
        auto *a = da == w.txtLire ? w.txtEuro : w.txtLire;
        QTest::mouseClick(da, Qt::LeftButton);
        QVERIFY(da->hasFocus());
        // "1.2" is not a complete grouping of thousands, yet it is accepted as the start of one:
        // no message while typing.
        QCOMPARE(DigitaTasti(da, QStringLiteral("1.2"), *m_risposte), QString());
        QString altrove;
        // The text is read while the other window is active, which is when a leave treatment would
        // have altered it.
        QVERIFY(CambiaFinestraETorna(&w, [&] { altrove = da->text(); }));
        QCOMPARE(altrove, QStringLiteral("1.2"));
        QVERIFY(da->hasFocus());
        // The two zeros go after "1.2", so neither the caret nor the text may have been reset by
        // coming back.
        QCOMPARE(DigitaTasti(da, QStringLiteral("00"), *m_risposte), QString());
        QCOMPARE(da->text(), QStringLiteral("1.200"));
        QCOMPARE(a->text(), altro);
        QVERIFY2(m_risposte->messaggi().isEmpty(), qPrintable(m_risposte->ultimoTesto()));
    }

    // The converter: its light blue, no minimise or maximise box (also in the
    // main window's frame), the amounts starting at 0 and 0,00, texts of the desktop.
    void conversioneFinestra()
    {
        Conversione modale(true);
        modale.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modale));
        QVERIFY(!modale.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!modale.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(modale.txtLire->text(), QString("0"));
        QCOMPARE(modale.txtEuro->text(), QString("0,00"));
        // A point close to the corner, where just the background is painted.
        QCOMPARE(modale.grab().toImage().pixelColor(2, 2), QColor(0x7E, 0xC4, 0xEC));
        // The right end of the check box, away from its mark and text: the control must share the
        // window's colour and not paint its own.
        QCOMPARE(modale.chkLettere->grab().toImage().pixelColor(modale.chkLettere->width() - 2, 2), QColor(0x7E, 0xC4, 0xEC));
        // property() gives an empty text for widgets that have none, so the children can be gone
        // through without sorting them by type.
        for (QWidget *w : modale.findChildren<QWidget *>()) {
            const QString testo = w->property("text").toString();
            QVERIFY2(!testo.contains("Windows"), qPrintable(testo));
        }
        QCOMPARE(modale.cmdCopia->text(), QString("Copia negli &Appunti del desktop (clipboard)"));

        MDIMain m;
        m.show();
        // Finds the open main window by itself and puts the converter in it as a sub-window.
        MostraConversioneValuta(QStringLiteral("Modeless"));
        QCOMPARE(m.areaFinestre()->subWindowList().size(), 1);
        QMdiSubWindow *riquadro = m.areaFinestre()->subWindowList().first();
        QVERIFY(riquadro->isVisible());
        // In the main window it is the frame around the converter that draws the buttons, so the
        // flags have to be right on the frame too.
        QVERIFY(!riquadro->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!riquadro->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(riquadro->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    // The rate and index viewers open at their design size scaled to the
    // screen (in the main window's frame, kept inside it), and their columns
    // follow the grid at every resize.
    void visualizzatori_data()
    {
        QTest::addColumn<QString>("voce");     // menu item, "" for the modal window
        QTest::addColumn<QString>("finestra");
        // In twips, 1440 to the inch: before the scaling to the screen, 8100 by 6000 is 540 by 400
        // pixels at 96 dpi.
        QTest::addColumn<QSize>("progetto");
        QTest::addColumn<double>("sopra");      // twips above the screen's centre
        QTest::newRow("VisTassi") << "itmVisTassoLegale" << "VisTassi" << QSize(8100, 6000) << 830.0;
        QTest::newRow("VisTassiModale") << "" << "VisTassiModale" << QSize(8100, 6000) << 0.0;
        QTest::newRow("VisualizzaIndici") << "itmVisIstatCostoVita" << "VisualizzaIndici" << QSize(9300, 7200) << 1000.0;
        QTest::newRow("VisualizzaIndiciModale") << "" << "VisualizzaIndiciModale" << QSize(9300, 7200) << 0.0;
    }
    void visualizzatori()
    {
        QFETCH(QString, voce);
        QFETCH(QString, finestra);
        QFETCH(QSize, progetto);
        QFETCH(double, sopra);
        // A remembered placement would take the place of the design size that is checked here.
        Funzioni().bMemorizzaFinestre = false;
        MDIMain m;
        m.leggiPreferenza = [](const QString &) { return QVariant(0); };
        m.datiMenuTabelle = [] { return DatiMenuTabelle(); };
        m.Form_Load();
        CollegaComandiTassi(m);
        QScreen *schermo = QGuiApplication::primaryScreen();
        // The main window is given the whole available screen before it is shown; for that reason
        // the shared helper, which shows it at once, is not used.
        m.setGeometry(schermo->availableGeometry());
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        const double dpi = schermo->logicalDotsPerInch();
        // Computed on the full screen; the limit to the usable area is applied afterwards and
        // differs between the modal and the framed form.
        const QRect atteso = Geometria::ScalataSopraIlCentro(progetto, schermo->geometry(), dpi, sopra);

        std::unique_ptr<QWidget> modale;
        QWidget *w = nullptr;
        QWidget *cornice = nullptr;
        if (voce.isEmpty()) {
            if (finestra == "VisTassiModale")
                modale = std::make_unique<VisTassi>(true);
            else
                modale = std::make_unique<VisualizzaIndici>(NomeTabellaIndici(TipoIndice::FOI), true);
            // A modal window is its own frame, so both pointers refer to it; in the other branch
            // the frame is the sub-window around the widget.
            w = cornice = modale.get();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCOMPARE(w->frameGeometry(), Geometria::LimitaAlloSchermo(atteso, schermo->availableGeometry()));
        } else {
            m.voce(voce)->trigger();
            // The command has just opened the window, which makes it the active one.
            QMdiSubWindow *s = m.areaFinestre()->activeSubWindow();
            QVERIFY(s);
            w = s->widget();
            cornice = s;
            QTRY_VERIFY(s->isVisible());
            // The frame's coordinates stand for the screen's, as a window of the frame keeps them.
            QCOMPARE(s->geometry(), Geometria::LimitaAlloSchermo(atteso, m.areaFinestre()->viewport()->rect()));
        }
        QCOMPARE(NomeFinestra(w), finestra);

        // Called before and after a resize. The widths are worked out again from the grid's
        // current width, so nothing is tied to one size.
        auto verificaColonne = [&]() {
            for (QTableWidget *g : w->findChildren<QTableWidget *>()) {
                const double l = g->width();
                QList<double> quote;
                // The shares of the grid's width for the columns before the last one shown:
                // coefficients, the thirteen-column month grid, and the rates.
                if (g->objectName() == "grdCoeff")
                    quote = {0.18393701, 0.18393701, 0.18393701, 0.18159111};
                else if (g->columnCount() == 13)
                    quote = QList<double>(12, 0.07202496);
                else
                    quote = {0.20864228, 0.16265285};
                // Twips kept free at the right of the last column; 270 make 18 pixels at 96 dpi
                // and 555 make 37.
                const double scarto = g->columnCount() == 4 ? 270 : 555;
                double somma = 0;
                for (int c = 0; c < quote.size(); ++c) {
                    // One pixel of tolerance, because a share of the width is seldom a whole
                    // number.
                    QVERIFY2(qAbs(g->columnWidth(c) - l * quote[c]) <= 1.0, qPrintable(g->objectName()));
                    somma += l * quote[c];
                }
                // The last column takes what is left. For a rate grid 1000 pixels wide at 96 dpi,
                // 208,6 and 162,7 go to the first two columns and 18 to the margin, leaving about
                // 610,7.
                const double ultima = l - somma - scarto * g->logicalDpiX() / 1440.0;
                QVERIFY2(qAbs(g->columnWidth(quote.size()) - ultima) <= 2.0, qPrintable(g->objectName()));
            }
        };
        verificaColonne();
        // The frame is resized and not the inner widget, so the new size has to travel down to the
        // grids as it does for the user.
        cornice->resize(cornice->width() + 150, cornice->height() + 40);
        QTRY_COMPARE(w->findChildren<QTableWidget *>().first()->columnWidth(0) > 0, true);
        // The grids get their resize through events; those still pending are handled before the
        // second measurement.
        QCoreApplication::processEvents();
        verificaColonne();
        // Null for the framed windows, which the main window owns.
        if (modale)
            modale->close();
    }

    void conversioneFrasiEImportoTroppoGrande()
    {
        Conversione w(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.chkLettere->isChecked());
        // A text that could not come from the converter, to show that the clipboard was left
        // alone.
        QGuiApplication::clipboard()->setText("prima");
        // 1 lira gives 0,00 euro: nothing is copied.
        scrivi(w.txtLire, "1");
        QTest::mouseClick(w.cmdCopia, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("prima"));

        scrivi(w.txtLire, "1000");
        // Unchecked, the sentence carries figures only; checked, each amount is followed by its
        // wording.
        w.chkLettere->setChecked(false);
        QTest::mouseClick(w.cmdCopia, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Lire 1.000 pari ad Euro 0,52"));
        w.chkLettere->setChecked(true);
        QTest::mouseClick(w.cmdCopia, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Lire 1.000 (mille) pari ad Euro 0,52 (zero virgola cinquantadue)"));

        // A whole euro amount: the cents are spoken from the formatted text.
        scrivi(w.txtEuro, "2");
        // 2 euro are 3.872,54 lire, rounded to the nearest lira.
        QCOMPARE(w.txtLire->text(), QString("3.873"));
        QTest::mouseClick(w.cmdCopia, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Euro 2,00 (due virgola zero) pari a Lire 3.873 (tremila ottocentosettantatre)"));
        // Clicking into the lire field without typing: the lire sentence.
        w.txtLire->setFocus();
        // The amounts have not changed, but the focus is now in the lire box, and that is enough
        // to turn the sentence round.
        w.chkLettere->setChecked(false);
        QTest::mouseClick(w.cmdCopia, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Lire 3.873 pari ad Euro 2,00"));

        // The largest euro amount whose lire fit is taken, one cent more is not.
        const Money massimo = MassimoEuroConvertibile();
        QVERIFY(EuroConvertitiInLire(massimo) <= MassimoLire);
        // A raw value of 100 is one cent, so this is the next amount the box could show. The two
        // checks together prove that the limit is exact and not just low enough.
        QVERIFY(EuroConvertitiInLire(massimo + Money::fromRaw(100)) > MassimoLire);
        // The separators are taken out, so the limit is typed as plain digits with the decimal
        // comma.
        scrivi(w.txtEuro, massimo.formatItalian(2).remove('.'));
        QCOMPARE(w.txtEuro->valore(), massimo);
        QVERIFY(w.txtLire->valore() <= MassimoLire);
        // Beyond it: refused with the range, the amount held before kept.
        w.txtLire->setFocus();
        // 516.456.900 euro would make 1.000.000.001.763 lire, more than twelve digits can hold.
        scrivi(w.txtEuro, "516456900");
        QCOMPARE(w.txtEuro->valore(), massimo);
        QCoreApplication::processEvents();
        // Only the beginning is compared, the rest of the message being the range itself.
        QVERIFY2(m_risposte->ultimoTesto().startsWith(QString("Il valore indicato (516456900) è fuori dall'intervallo ammesso")),
                 qPrintable(m_risposte->ultimoTesto()));
    }

    void stampaTassi()
    {
        // Enough consecutive days to need more than one printed page; with the shipped two the
        // list has 82 rows.
        for (int i = 0; i < 80; ++i)
            QVERIFY(InserisciTassoLegale(db(), QDate(2030, 1, 1).addDays(i), 2.5f, "2,5").riuscita());
        VisTassi v(false);
        QCOMPARE(v.grdTassi->rowCount(), 82);
        // Stays at 0 as long as no preview is run, and is used below to show that one was not.
        int pagine = 0;
        QString prima, ultima;
        // Takes the place of showing the preview: it receives the prepared window, loads it so
        // that the pages are laid out, and copies out what the checks need.
        ImpostaEsecuzioneAnteprimaTassi([&](AnteprimaStampa &a) {
            a.Form_Load();
            pagine = a.vp.numeroPagine();
            prima = a.vp.testoPagina(1);
            ultima = a.vp.testoPagina(pagine);
            QCOMPARE(a.windowTitle(), QString("Stampa Tasso di Interesse Legale"));
        });
        // The preference is read at each press: on, the document path.
        ScriviPreferenza(QStringLiteral("UtilizzaWord"), 1);
        // A default InfoWord reports the application as not installed, whatever the machine
        // running the test has.
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord(); });
        QTest::mouseClick(v.cmdMenu[0], Qt::LeftButton);
        // Put back right after the click, before any check can end the test.
        ImpostaVerificaApplicazioneDocumenti({});
        QCOMPARE(m_risposte->ultimoTesto(), TestoWordNonDisponibile());
        // The missing application is reported, and the print is not used as a silent substitute.
        QCOMPARE(pagine, 0);
        ScriviPreferenza(QStringLiteral("UtilizzaWord"), 0);
        QTest::mouseClick(v.cmdMenu[0], Qt::LeftButton);
        QVERIFY(pagine >= 2);
        QVERIFY(prima.contains("TASSO DI INTERESSE LEGALE"));
        QVERIFY(prima.contains("Data\tTasso\t\tCausale"));
        // The columns are separated by tabs, with two of them between the rate and the
        // description, as in the heading.
        QVERIFY(prima.contains("01-01-2020\t0,050\t\tTasso legale al 0,05%"));
        QVERIFY(prima.contains(QStringLiteral("Pagina 1 di %1").arg(pagine)));
        // One arg() fills both places of %1, which gives "Pagina n di n" for the last page.
        QVERIFY(ultima.contains(QStringLiteral("Pagina %1 di %1").arg(pagine)));

        // An empty list: one page with the title and no table.
        QTableWidget vuota;
        Impaginatore vp;
        CreaProspettoTassi(vp, &vuota);
        // Completes the pages; their number and text are read after it.
        vp.fineDocumento();
        QCOMPARE(vp.numeroPagine(), 1);
        QVERIFY(!vp.testoPagina(1).contains("Causale"));
    }


    // With the preference on, the viewers write their documents from the
    // shipped templates: every row in the template's table.
    void documentiWord()
    {
        QTemporaryDir cartella;
        QStringList aperti;
        // The documents are written to the temporary folder, which is removed together with the
        // object.
        ImpostaCartellaDocumenti(cartella.path());
        // The application is declared present, so the document is produced even where it is not
        // installed.
        ImpostaVerificaApplicazioneDocumenti([] {
            InfoWord i;
            i.bInstallato = true;
            return i;
        });
        // Notes the path in place of opening the file; returning true reports the opening as
        // successful.
        ImpostaApriDocumento([&aperti](const QString &percorso) {
            aperti << percorso;
            return true;
        });
        ScriviPreferenza(QStringLiteral("UtilizzaWord"), 1);
        // Reads the main part out of the document's package. A file that cannot be read gives an
        // empty text, and the checks that look for content then fail.
        auto testo = [](const QString &percorso) {
            const auto parti = LeggiPacchetto(percorso);
            return parti ? QString::fromUtf8(parti->value(QStringLiteral("word/document.xml"))) : QString();
        };
        VisTassi v(false);
        QTest::mouseClick(v.cmdMenu[0], Qt::LeftButton);
        QCOMPARE(aperti.size(), 1);
        QString t = testo(aperti.first());
        QVERIFY(t.contains("TASSO LEGALE"));
        QVERIFY(t.contains("01-01-2021"));
        QVERIFY(t.contains("0,010"));
        QVERIFY(t.contains("Tasso legale al 0,01%"));
        QVERIFY(!t.contains(">N<"));

        // The archive may already have the year, so its row is replaced rather than added twice.
        db().execute(QStringLiteral("INSERT OR REPLACE INTO IndiciCostoVita (Anno, GEN) VALUES (2024, 120)"));
        VisualizzaIndici i(NomeTabellaIndici(TipoIndice::FOI), true);
        QTest::mouseClick(i.cmdMenu[0], Qt::LeftButton);
        QCOMPARE(aperti.size(), 2);
        t = testo(aperti.last());
        QCOMPARE(t.count("Costo della vita"), 2);
        QVERIFY(t.contains("120,00"));
        // Both documents were made without a warning or an error.
        QVERIFY(m_risposte->messaggi().isEmpty());

        // The hooks outlive this test while aperti and cartella do not, so they are emptied before
        // returning.
        ImpostaApriDocumento({});
        ImpostaVerificaApplicazioneDocumenti({});
        ImpostaCartellaDocumenti({});
    }

    void stampaIndici_data()
    {
        QTest::addColumn<int>("coefficienti");
        QTest::addColumn<int>("pagineCoefficienti");
        // The coefficients get a page with their heading even when there are none.
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("46") << 46 << 1;
        // 47 rows fill a page; the heading then opens one more.
        QTest::newRow("47") << 47 << 2;
        QTest::newRow("48") << 48 << 2;
    }

    // Calls the page builder on bare grids filled here, with no window or archive between, so that
    // the number of rows can be set exactly at the page limit.
    void stampaIndici()
    {
        QFETCH(int, coefficienti);
        QFETCH(int, pagineCoefficienti);
        QTableWidget indici, coeff;
        indici.setColumnCount(13);
        indici.setRowCount(2);
        for (int c = 0; c < 13; ++c) {
            // One decimal in the grid: the print has to bring it to two, "105,40".
            indici.setItem(0, c, new QTableWidgetItem(c == 0 ? "2024" : "105,4"));
            // The last month of 2025 is left empty, as for a year still running. It must be
            // printed blank and not as 0,00.
            indici.setItem(1, c, new QTableWidgetItem(c == 0 ? "2025" : c == 12 ? "" : "107"));
        }
        coeff.setColumnCount(5);
        coeff.setRowCount(coefficienti);
        for (int r = 0; r < coefficienti; ++r)
            for (int c = 0; c < 5; ++c)
                coeff.setItem(r, c, new QTableWidgetItem(c == 4 ? "1,0082" : "01-01-1990"));
        Impaginatore vp;
        CreaProspettoIndiciISTAT(vp, "Costo della vita", &indici, &coeff);
        vp.fineDocumento();
        // The index table takes one page here, and the coefficients start on a new one.
        QCOMPARE(vp.numeroPagine(), 1 + pagineCoefficienti);
        const QString p1 = vp.testoPagina(1);
        QVERIFY(p1.contains("INDICI MENSILI ISTAT (\"Costo della vita\")"));
        QVERIFY(p1.contains("Anno\tGEN\tFEB"));
        QVERIFY(p1.contains("2024\t105,40\t105,40"));
        // The line ends right after the tab of the empty month; both kinds of line end are
        // accepted.
        QVERIFY(p1.contains("107,00\t\n") || p1.contains("107,00\t\r\n"));
        QVERIFY(vp.testoPagina(2).contains("Coefficienti correttivi di raccordo (\"Costo della vita\")"));
        // The column heading is looked for on the last page: with 47 rows that page exists for the
        // heading alone.
        QVERIFY(vp.testoPagina(1 + pagineCoefficienti).contains("Data iniziale compresa tra"));
    }

    void sceltaTabelle()
    {
        db().execute(QStringLiteral("DELETE FROM ElencoTribunali"));
        // Each row tries one rule: Roma has minimum and maximum tables, Ostia uses Roma's table,
        // the third has no seat, the fourth is hidden by Mostra = 0, and the last two share a
        // prefix and differ by a date.
        db().execute(QStringLiteral(
            "INSERT INTO ElencoTribunali (Tribunale, TabellaUtilizzata, Mostra, MinMax, Sede) VALUES "
            "('Tribunale_di_Roma', 'Tribunale_di_Roma', 1, 1, 'Roma'), "
            "('Tribunale_di_Ostia', 'Tribunale_di_Roma', 1, 0, 'Ostia'), "
            "('T*I*N*_2002', 'T*I*N*_2002', 1, 0, ''), "
            "('Tribunale_nascosto', 'Tribunale_nascosto', 0, 0, ''), "
            "('Micropermanente_L*_57/2001', 'Micropermanente_L*_57/2001', 1, 0, ''), "
            "('Micropermanente_L*_57/2001_(01-04-2002)', 'Micropermanente_L*_57/2001_(01-04-2002)', 1, 0, '')"));
        const VociScelta voci = LeggiVociScelta(db());
        // Stored names become readable, with "_" as a space and "*" as a full stop. MinMax = 1
        // turns the single Roma row into three entries, and the hidden court is missing.
        QCOMPARE(voci.tribunali, QStringList({"T.I.N. 2002", "Tribunale di Ostia", "Tribunale di Roma media",
                                              "Tribunale di Roma min", "Tribunale di Roma max"}));
        // The table without a date in its name is listed as the one in force from 04-04-2001; the
        // other takes the date from its name.
        QCOMPARE(voci.micropermanente, QStringList({"decorrenza 04-04-2001", "decorrenza 01-04-2002"}));

        auto t = DestinazioneTribunale(db(), "Tribunale di Roma max");
        // The way back from the entry to the table: " max" becomes a suffix of the table name,
        // while "media" is the plain table.
        QCOMPARE(t.strTabella, QString("DB_Tribunale_di_Roma_max"));
        QCOMPARE(t.strNomeTribunale, QString("Roma"));
        QCOMPARE(DestinazioneTribunale(db(), "Tribunale di Roma media").strTabella, QString("DB_Tribunale_di_Roma"));
        t = DestinazioneTribunale(db(), "Tribunale di Ostia");
        // The table is Roma's, but the name to show remains that of the court chosen.
        QCOMPARE(t.strTabella, QString("DB_Tribunale_di_Roma"));
        QCOMPARE(t.strNomeTribunale, QString("Ostia"));
        t = DestinazioneTribunale(db(), "T.I.N. 2002");
        QCOMPARE(t.strTabella, QString("DB_T*I*N*_2002"));
        // With an empty seat the entry's own text serves as the name.
        QCOMPARE(t.strNomeTribunale, QString("T.I.N. 2002"));
        QCOMPARE(DestinazioneMicropermanente(1, "decorrenza 01-04-2002").strTabella,
                 QString("Micropermanente_L*_57/2001_(01-04-2002)"));
        // Entry 0 with the first date leads to the table whose name has no date. The check after
        // the next comment shows that position 0 alone does not decide it.
        QCOMPARE(DestinazioneMicropermanente(0, "decorrenza 04-04-2001").strTabella, QString("Micropermanente_L*_57/2001"));
        // The shipped tables are all dated: the first entry names its own table.
        QCOMPARE(DestinazioneMicropermanente(0, "decorrenza 01-04-2014").strTabella, QString("Micropermanente_L*_57/2001_(01-04-2014)"));
        QCOMPARE(DestinazioneAccessoria(VociTabelleAccessorie()[0]).strTabella,
                 QString("DP_R*D*_9_ottobre_1922,_n*_1403_(maschi_femm*)_tasso_4,5%"));
        QCOMPARE(DestinazioneAccessoria(VociTabelleAccessorie()[2]).strTabella,
                 QString("DP_ISTAT_1981_CSM_quad*_41/1990_(femmine)_tasso_5%"));
        // This entry is told apart by the kind of viewer it needs and not by a table name.
        QVERIFY(DestinazioneAccessoria("Pensione sociale").visualizzatore
                == DestinazioneScelta::Visualizzatore::PensioneSociale);

        // A fixed accessory entry whose table the archive lacks is listed disabled.
        db().execute(QStringLiteral("CREATE TABLE \"DP_R*D*_9_ottobre_1922,_n*_1403_(maschi_femm*)_tasso_4,5%\" (\"Età\" INTEGER, \"Coefficiente\" REAL)"));
        // The first entry is available thanks to the table just created; the fourth is available
        // without any table having been added for it.
        QCOMPARE(LeggiVociScelta(db()).accessorieDisponibili, QList<bool>({true, false, false, true}));
        {
            SceltaTassiDaVisualizzare accessorie(4);
            QCOMPARE(accessorie.lstTabelleAccessorie->count(), 4);
            // The list shows the same four answers: unavailable entries remain visible but cannot
            // be picked.
            for (int i = 0; i < 4; ++i)
                QCOMPARE(accessorie.lstTabelleAccessorie->item(i)->flags().testFlag(Qt::ItemIsEnabled), i == 0 || i == 3);
        }

        // The chooser on the court frame: OK without a choice warns and stays;
        // a choice opens the viewer and the chooser comes back with it.
        QStringList aperti;
        // Replaces the court viewer, so a choice is written down as "name|table" and no window
        // opens.
        Visualizzatori().tribunali = [&](const QString &nome, const QString &tabella) { aperti << nome + "|" + tabella; };
        sulDialogo([&](QWidget *d) {
            auto *s = qobject_cast<SceltaTassiDaVisualizzare *>(d);
            QCOMPARE(s->windowTitle(), QString("Visualizzazione tabelle dei Tribunali"));
            QTest::mouseClick(s->cmdOK, Qt::LeftButton);
            QCOMPARE(m_risposte->ultimoTesto(), QString("Non è stato selezionato alcun Tribunale"));
            QVERIFY(s->isVisible());
            // Row 1 is Ostia, in the order checked above.
            s->lstTribunali->setCurrentRow(1);
            QTest::mouseClick(s->cmdOK, Qt::LeftButton);
            // Scheduled from inside the first dialog's steps. Its timer cannot fire until they
            // return, and by then the chooser has closed and come up again.
            sulDialogo([&](QWidget *d2) {
                auto *s2 = qobject_cast<SceltaTassiDaVisualizzare *>(d2);
                // The chooser reopens on the entry used last.
                QCOMPARE(s2->lstTribunali->currentRow(), 1);
                // Cancelling ends the loop of choosing and viewing, so Esegui returns.
                QTest::mouseClick(s2->cmdAnnulla, Qt::LeftButton);
            });
        });
        SceltaTassiDaVisualizzare::Esegui(3);
        QCOMPARE(aperti, QStringList({"Ostia|DB_Tribunale_di_Roma"}));
        // The viewer set above refers to the local list, so the defaults are restored before it
        // goes.
        Visualizzatori() = {};
    }

    // The menu items open one window each inside the main window; closing
    // one removes it and records its placement.
    void comandiDelMenu()
    {
        MDIMain m;
        QVERIFY(MostraPrincipaleConTassi(m));
        // The converter is asked for twice, by the button and by the menu item, and must still be
        // a single window.
        QTest::mouseClick(m.pulsante(5), Qt::LeftButton);
        m.voce("itmUtConversioneValuta")->trigger();
        QCOMPARE(m.areaFinestre()->subWindowList().size(), 1);
        QVERIFY(qobject_cast<Conversione *>(m.areaFinestre()->subWindowList().first()->widget()));

        // Six commands for four kinds of window: the two index kinds share one viewer and one
        // editor. With the converter this makes five.
        m.voce("itmVisIstatCostoVita")->trigger();
        m.voce("itmVisIstatConsumo")->trigger();
        m.voce("itmVisTassoLegale")->trigger();
        m.voce("itmAggManualeTassoLegale")->trigger();
        m.voce("itmAggIstatCostoVita")->trigger();
        m.voce("itmAggIstatConsumo")->trigger();
        const auto finestre = m.areaFinestre()->subWindowList();
        QCOMPARE(finestre.size(), 5);
        VisualizzaIndici *vi = nullptr;
        AggIndiciISTAT *ai = nullptr;
        AggTassi *at = nullptr;
        for (QMdiSubWindow *s : finestre) {
            // Keeps the first window found of each type; a null left over at the end means that a
            // command opened nothing.
            vi = vi ? vi : qobject_cast<VisualizzaIndici *>(s->widget());
            ai = ai ? ai : qobject_cast<AggIndiciISTAT *>(s->widget());
            at = at ? at : qobject_cast<AggTassi *>(s->widget());
        }
        QVERIFY(vi && ai && at);
        // The shared viewer and editor must show the index asked for last.
        QCOMPARE(vi->strTabella, NomeTabellaIndici(TipoIndice::NIC));
        QCOMPARE(ai->intIndice(), 1);

        QTest::mouseClick(at->cmdMenu[4], Qt::LeftButton);
        // The closed window leaves the area through the event loop, so the count is waited for.
        QTRY_COMPARE(m.areaFinestre()->subWindowList().size(), 4);
        QCOMPARE(m.pannelloStato("Tasti")->text(), QString("F4 = Blocco note"));
        Ini ini;
        ini.IniFile = PercorsoFinestreIni();
        // GetItemValue leaves its result in ItemValue. With an empty default, a non-empty value
        // proves that the placement was written at closing.
        ini.GetItemValue("AggTassi", "Width", "");
        QVERIFY(!ini.ItemValue.isEmpty());
        // After the closing, the same command opens a new window instead of looking for the old
        // one.
        m.voce("itmAggManualeTassoLegale")->trigger();
        QCOMPARE(m.areaFinestre()->subWindowList().size(), 5);
    }
};

// Supplies main() with a GUI application. The class is declared in this source file, so the moc
// output has to be included after it for the signals and slots to be built.
QTEST_MAIN(TestFinestreTassi)
#include "tst_finestretassi.moc"
