/*
 * Drives the windows and database functions of the case archive in process, then checks the
 * message texts, the tables and PraticaCorrente(), the one shared record in which the windows
 * leave the case they worked on. QtTest calls init before each test function and each data row, so
 * a test begins with a new archive and a reset record. Tests set a window's public fields first,
 * then load it with Form_Load, show or exec, and press buttons by calling the click handlers with
 * the button's index. The main windows write their outcome into a string given at construction,
 * and an empty string means that nothing was confirmed. RisposteMessaggi collects the messages and
 * supplies queued answers, so both answers and dialog handlers have to be queued before the click
 * that needs them.
 */
#include <QtTest>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>
#include <QRadioButton>
#include <QTableView>

#include "db/AccessoArchivio.h"
#include "ui/Segnalazioni.h"
#include "db/Archivio.h"
#include "core/Funzioni.h"
#include "cases/ArchivioPratiche.h"
#include "cases/DatiPratica.h"
#include "cases/InformazioniAggiuntive.h"
#include "cases/ModelloPratiche.h"
#include "cases/Pratiche.h"
#include "cases/ScriviAppunti.h"
#include "cases/SelezionaPratica.h"
#include "cases/SceltaVizar.h"
#include "platform/DocumentoDocx.h"
#include "ui/Word.h"
#include "ui/Guida.h"
#include "cases/StampaElencoPratiche.h"
#include "support/ArchivioDiProva.h"
#include "support/ModaliArchivio.h"
#include "support/PraticheDiProva.h"
#include "support/RisposteMessaggi.h"

// The case archive on a temporary archive: numbering, the header window in
// its modes, the copy of a duplicate, the case list with its deletion, the
// number prompt, notes, additional information and the list printout.
class TestArchivioPratiche : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchivioDiProva> archivio;
    // Belongs to the test object, so the folder lasts for the whole run and is removed when the
    // object is destroyed.
    QTemporaryDir config;

    // Valid only between init and cleanup: outside them the pointer is null.
    Database &db() { return archivio->db(); }

    // Case 7/2023 with three expenses and two advances.
    void casoConMovimenti()
    {
        // The tests rely on these ids. Case 3 gets expenses 10, 11 and 12 with amounts 1000000,
        // 2000000 and 3000000.
        InserisciPratica(db(), {.id = 3, .numero = 7, .anno = 2023});
        for (int i = 0; i < 3; ++i)
            InserisciSpesa(db(), 10 + i, 3, 1000000 * (i + 1), QStringLiteral("Spesa %1").arg(i));
        // Advances are stored as negative amounts; the duplication test checks that the copies
        // keep the sign.
        InserisciAcconto(db(), 20, 3, -5000000, QStringLiteral("Primo"));
        InserisciAcconto(db(), 21, 3, -2500000, QStringLiteral("Secondo"));
        // Rows of another case, so that the new keys are not the count.
        InserisciPratica(db(), {.id = 9, .numero = 2, .anno = 2022});
        // 40 and 50 are now the highest keys of their tables, and 9 that of the cases. The next
        // keys are therefore 41, 51 and 10, while the row counts are only 4, 3 and 2.
        InserisciSpesa(db(), 40, 9, 1, QStringLiteral("Altra"));
        InserisciAcconto(db(), 50, 9, -1, QStringLiteral("Altro"));
    }

private slots:
    // Runs once, before the first init, so both settings are in place when the first archive is
    // built.
    void initTestCase()
    {
        // In test mode QStandardPaths answers with separate test folders, which keeps the run away
        // from the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        qputenv("NERILO_CONFIG_DIR", config.path().toUtf8());
    }

    // Builds the archive anew for each test function and each data row, so a test may use fixed
    // ids and count rows without regard to the others.
    void init()
    {
        // The windows are built without a database argument. With this option the archive is also
        // the one behind dbArchivio(), on which the failure tests place their triggers.
        ArchivioDiProva::Opzioni o;
        o.comeDbArchivio = true;
        archivio = std::make_unique<ArchivioDiProva>(o);
        // The record is global and outlives the archive: without the reset, a case confirmed in
        // one test would still be current in the next.
        PraticaCorrente() = IntestazionePratica{};
    }

    // Runs after failed tests too. Releasing the archive here means the old one is gone before
    // init builds the next; the assignment in init alone would create the new one first.
    void cleanup() { archivio.reset(); }

    // MAX + 1 of the latest year, never a count: a deleted middle case
    // leaves no repeated number.
    void propostaNumero()
    {
        // With no case in the archive the number is 1 and the year is the one passed in.
        QCOMPARE(ProponiNumeroPratica(db(), 2026).strNumero, QString("1"));
        QCOMPARE(ProponiNumeroPratica(db(), 2026).strAnno, QString("2026"));
        InserisciPratica(db(), {.id = 1, .numero = 1, .anno = 2023});
        InserisciPratica(db(), {.id = 2, .numero = 2, .anno = 2023});
        InserisciPratica(db(), {.id = 3, .numero = 3, .anno = 2023});
        // Number 40 is the highest of all but belongs to an earlier year, so it must not lead to a
        // proposal of 41.
        InserisciPratica(db(), {.id = 4, .numero = 40, .anno = 2022});
        // Leaves 1 and 3 in 2023. Counting would propose 2 + 1 = 3, which is taken; the highest
        // plus one gives 4.
        CancellaPratiche(db(), {2});
        const PropostaNumero p = ProponiNumeroPratica(db(), 2026);
        QCOMPARE(p.strNumero, QString("4"));
        // The proposal stays in the latest year found in the archive; the 2026 passed in matters
        // only when there are no cases.
        QCOMPARE(p.strAnno, QString("2023"));
        QVERIFY(PraticaInUso(db(), "3", "2023"));
        QVERIFY(!PraticaInUso(db(), "2", "2023"));
    }

    // The header opened on a case deleted since the list showed it: told,
    // and the chain stops there.
    void intestazioneDiUnaPraticaCancellata()
    {
        RisposteMessaggi risposte;
        QString azione;
        DatiPratica w(&azione);
        // The archive is empty, so no row has this id. The window has to close by itself: the test
        // sends it no input, and exec would otherwise not return.
        w.lngIDPratica = 4;
        QCOMPARE(w.exec(), int(QDialog::Rejected));
        // The caller learns of the stop from this string, the same way it learns of a
        // confirmation.
        QCOMPARE(azione, QString("Annulla"));
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), strPraticaMancante);
    }

    // A new case with the number and year of an existing one; an empty
    // number at "Conferma" takes the proposal.
    void nuovaPraticaGiaInserita()
    {
        RisposteMessaggi risposte;
        // The existing case has progressive 2, yet 5/2024 still counts as taken: the check looks
        // at number and year alone.
        InserisciPratica(db(), {.id = 1, .numero = 5, .anno = 2024, .progressivo = 2});
        QString azione;
        DatiPratica w(&azione);
        QVERIFY(w.Form_Load());
        QCOMPARE(w.windowTitle(), QString("Nuova pratica"));
        w.txtNumeroPratica->setText("5");
        w.txtAnnoPratica->setText("2024");
        QVERIFY(!w.txtNumeroPratica_Validate());
        QCOMPARE(risposte.ultimoTesto(), QString("Pratica già inserita"));
        // The confirm button repeats the check by itself, so a duplicate is stopped even when the
        // field's own validation did not run. The action stays empty because the window is not
        // finished.
        w.cmdMenu_Nuovo_Click(0);
        QVERIFY(azione.isEmpty());
        w.txtNumeroPratica->clear();
        // An empty number discards the typed year as well: number and year are taken together from
        // the proposal, here 5 + 1 = 6 in 2024, not 6/1999.
        w.txtAnnoPratica->setText("1999");
        w.txtDanneggiato->setText("Bianchi");
        w.cmdMenu_Nuovo_Click(0);
        QCOMPARE(azione, QString("OK"));
        QCOMPARE(PraticaCorrente().strNumeroPratica, QString("6"));
        QCOMPARE(PraticaCorrente().strAnnoPratica, QString("2024"));
        QCOMPARE(PraticaCorrente().strDanneggiato, QString("Bianchi"));
        // Confirming a new case only fills PraticaCorrente(); this window adds no row to the
        // archive.
        QCOMPARE(Conta(db(), "Pratiche"), qint64(1));
    }

    // Leaving a taken number by Tab warns once and keeps the focus on the
    // number: the year is never entered, so its own check does not run too.
    void numeroGiaInseritoLasciatoConTab()
    {
        RisposteMessaggi risposte;
        InserisciPratica(db(), {.id = 1, .numero = 5, .anno = 2024});
        QString azione;
        DatiPratica w(&azione);
        QVERIFY(w.Form_Load());
        w.show();
        // Focus changes and the Tab key work only in an active window, so the test must wait for
        // activation and not just for the window to appear.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The year is filled in before the number is left, so that on Tab the pair 5/2024 is
        // complete and can be recognised as taken.
        w.txtAnnoPratica->setText("2024");
        w.txtNumeroPratica->setFocus();
        QTest::keyClicks(w.txtNumeroPratica, "5");
        QTest::keyClick(w.txtNumeroPratica, Qt::Key_Tab);
        // Lets queued focus changes and anything they trigger run, so that a second warning would
        // have appeared before the messages are counted.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QString("Pratica già inserita"));
        QCOMPARE(QApplication::focusWidget(), w.txtNumeroPratica);
        // The refused number is left selected, so the next key typed replaces it.
        QCOMPARE(w.txtNumeroPratica->selectedText(), QString("5"));
        w.cmdMenu_Nuovo_Click(1);
    }

    // Kind 2: "Gli eredi" as the injured party, the typed name as the deceased.
    void tipoHereditatis()
    {
        RisposteMessaggi risposte;
        QString azione;
        DatiPratica w(&azione);
        // Has to be set before Form_Load, which chooses the labels and the visible frames by kind.
        w.intTipoPratica = 2;
        QVERIFY(w.Form_Load());
        QCOMPARE(w.lblDanneggiato->text(), QString("Defunto"));
        QVERIFY(!w.Frame2->isVisibleTo(&w));
        w.txtNumeroPratica->setText("1");
        w.txtAnnoPratica->setText("2024");
        w.txtDanneggiato->setText("Verdi Anna");
        // Real key strokes are needed here to go through the field's input handling: "vrd a"
        // becomes "VRDA", raised to capitals and with the space dropped.
        QTest::keyClicks(w.txtCFDanneggiato, "vrd a");
        QCOMPARE(w.txtCFDanneggiato->text(), QString("VRDA"));
        // A pasted code (paste goes through insert) in capitals and without spaces too.
        w.txtCFDanneggiato_Morte->insert("vrd b");
        QCOMPARE(w.txtCFDanneggiato_Morte->text(), QString("VRDB"));
        w.cmdMenu_Nuovo_Click(0);
        QCOMPARE(azione, QString("OK"));
        QCOMPARE(PraticaCorrente().strDanneggiato, QString("Gli eredi"));
        QCOMPARE(PraticaCorrente().strDefunto, QString("Verdi Anna"));
        QCOMPARE(PraticaCorrente().strCFDanneggiato, QString("VRDA"));
        QVERIFY(!PraticaCorrente().bVizarDaMorte);
    }

    // Duplicate under a new number: row, three expenses, two advances, notes
    // and calculation data under new keys; the window answers with the new id.
    void duplicaConNuovoNumero()
    {
        RisposteMessaggi risposte;
        casoConMovimenti();
        QString azione;
        DatiPratica w(&azione);
        // The window's own id and the source's id are separate fields: -1 means the copy has no
        // row yet, and 3 names the case to copy. Setting the own id to 3 selects the other mode,
        // shown in duplicaStessoNumero.
        w.lngIDPratica = -1;
        w.bDuplica = true;
        w.lngIDPraticaDaDuplicare = 3;
        QVERIFY(w.Form_Load());
        // The highest number of 2023 is 7, so 8 is proposed; case 2/2022 plays no part.
        QCOMPARE(w.txtNumeroPratica->text(), QString("8"));
        QCOMPARE(w.txtAnnoPratica->text(), QString("2023"));
        w.txtDanneggiato->setText("Neri Luca");
        w.cmdMenu_Nuovo_Click(0);
        QCOMPARE(azione, QString("OK"));
        const qint32 nuovo = PraticaCorrente().lngIDPratica;
        // One more than the highest case id, 9, which belongs to a case unrelated to the copy.
        QCOMPARE(nuovo, 10);
        // The flag is already down when the window answers, since the copy has been written by
        // then.
        QVERIFY(!PraticaCorrente().bDuplica);
        // Only the name was typed in the window. Birth date, age and notes must come from row 3,
        // which has the default values of InserisciPratica; the progressive is 1.
        Statement s = db().prepare("SELECT NumeroPratica, AnnoPratica, ProgressivoPratica, Danneggiato, DataDiNascita, "
                                   "\"Età\", Appunti, TipoPratica FROM Pratiche WHERE IDPratica = 10");
        QVERIFY(s.step());
        QCOMPARE(*s.int64(0), qint64(8));
        QCOMPARE(*s.int64(1), qint64(2023));
        QCOMPARE(*s.int64(2), qint64(1));
        QCOMPARE(s.text(3), QString("Neri Luca"));
        QCOMPARE(s.text(4), QString("1980-01-01"));
        QCOMPARE(*s.int64(5), qint64(44));
        QCOMPARE(s.text(6), QString("Nota\n\nseconda riga"));
        QCOMPARE(Conta(db(), "SpeseDanniMateriali", "IDPratica = 10"), qint64(3));
        QCOMPARE(Conta(db(), "Acconti", "IDPratica = 10"), qint64(2));
        // The keys follow the highest of the whole table, 40, and not the source's own last key,
        // 12: three copies take 41 to 43. The advances below follow 50 in the same way.
        QCOMPARE(Conta(db(), "SpeseDanniMateriali", "IDPratica = 10 AND IDSpesa IN (41, 42, 43)"), qint64(3));
        QCOMPARE(Conta(db(), "Acconti", "IDPratica = 10 AND IDAcconto IN (51, 52) AND AnticipoE < 0"), qint64(2));
        // The source keeps its own expenses: the rows are copied, not moved to the new case.
        QCOMPARE(Conta(db(), "SpeseDanniMateriali", "IDPratica = 3"), qint64(3));
    }

    // A failure while copying an advance: nothing written, the window open without "OK".
    void duplicaFallitaNonScriveNulla()
    {
        RisposteMessaggi risposte;
        casoConMovimenti();
        // The trigger breaks the copy at its first advance, for the new id 10. In SQLite,
        // RAISE(ABORT) undoes only the failing statement, so whatever the copy wrote before it
        // must be undone by the transaction around it. Being TEMP, the trigger belongs to this
        // connection and disappears with it.
        dbArchivio().executeScript("CREATE TEMP TRIGGER guasto BEFORE INSERT ON Acconti WHEN NEW.IDPratica = 10 "
                           "BEGIN SELECT RAISE(ABORT, 'guasto di prova'); END;");
        QString azione;
        DatiPratica w(&azione);
        w.bDuplica = true;
        w.lngIDPraticaDaDuplicare = 3;
        QVERIFY(w.Form_Load());
        w.cmdMenu_Nuovo_Click(0);
        QVERIFY(azione.isEmpty());
        QVERIFY(risposte.ultimoTesto().contains("guasto di prova"));
        // 2 cases, 4 expenses and 3 advances are exactly the rows made by casoConMovimenti.
        QCOMPARE(Conta(db(), "Pratiche"), qint64(2));
        QCOMPARE(Conta(db(), "SpeseDanniMateriali"), qint64(4));
        QCOMPARE(Conta(db(), "Acconti"), qint64(3));
        // The id meant for the copy must not remain in the current case after the failure: no row
        // 10 exists to go with it.
        QCOMPARE(PraticaCorrente().lngIDPratica, -1);
    }

    // Duplicate under its own number: locked number, empty name, nothing written.
    void duplicaStessoNumero()
    {
        RisposteMessaggi risposte;
        casoConMovimenti();
        QString azione;
        DatiPratica w(&azione);
        // Own id and duplicate flag set together select the mode that keeps the number; no
        // separate source id is given.
        w.lngIDPratica = 3;
        w.bDuplica = true;
        QVERIFY(w.Form_Load());
        QCOMPARE(w.windowTitle(), QString("Modifica pratica"));
        QVERIFY(w.txtNumeroPratica->isReadOnly());
        QVERIFY(!w.Label1->isEnabled());
        // Only the injured party's name is blanked; the other party is still filled from row 3.
        QVERIFY(w.txtDanneggiato->text().isEmpty());
        QCOMPARE(w.txtControparte->text(), QString("Assicurazioni Alfa"));
        // Read before the confirm button is pressed: Form_Load already copies the data that have
        // no field in this window into PraticaCorrente().
        QCOMPARE(PraticaCorrente().strAttività, QString("Impiegato"));
        w.cmdMenu_Nuovo_Click(0);
        QCOMPARE(azione, QString("OK"));
        QCOMPARE(PraticaCorrente().strNumeroPratica, QString("7"));
        QCOMPARE(Conta(db(), "Pratiche"), qint64(2));
    }

    // The list: caption, kind filter, header sort, search, and a duplicate's label.
    void elencoFiltroOrdineRicerca()
    {
        RisposteMessaggi risposte;
        ModaliArchivio modali;
        // Written in lower case on purpose, for the sort check further down.
        InserisciPratica(db(), {.id = 1, .numero = 15, .anno = 2009, .danneggiato = "beta"});
        InserisciPratica(db(), {.id = 2, .numero = 15, .anno = 2009, .progressivo = 2, .danneggiato = "Alfa"});
        InserisciPratica(db(), {.id = 3, .numero = 3, .anno = 2010, .tipo = 1, .danneggiato = "Gamma"});
        QString azione;
        int scelta = 0;
        Pratiche w(&azione, &scelta);
        // The kinds to list, separated by semicolons, read by Form_Load. "0" leaves out case 3,
        // which is of kind 1, hence 2 found out of 3.
        w.strPraticheDaVisualizzare = "0";
        QVERIFY(w.Form_Load());
        QCOMPARE(w.windowTitle(), QString("Archivio Pratiche - [2 pratiche trovate su 3]"));
        QVERIFY(w.grdPratiche->isColumnHidden(ModelloPratiche::colDefunto));
        // The list opens with the newest first, and of two cases with the same number and year the
        // higher progressive comes first. Progressive 2 shows as the suffix "-2".
        QCOMPARE(w.modello().CellText(0, "Numero pratica"), QString("15/2009-2"));
        QCOMPARE(w.modello().CellText(0, "Titolo del diritto"), QString("risarcim. diretto"));
        QCOMPARE(w.modello().CellText(0, "Ultimo aggiornamento"), QString("01-05-2024 10:00:00"));
        // The first option shows all kinds. Checking it reloads the list at once, with no further
        // call.
        w.optVisualizza[0]->setChecked(true);
        QCOMPARE(w.windowTitle(), QString("Archivio Pratiche - [3 pratiche trovate su 3]"));
        // The year weighs more than the number: 3/2010 stands above 15/2009.
        QCOMPARE(w.modello().CellText(0, "Numero pratica"), QString("3/2010"));
        // First click ascending, case ignored; "Causale" only flips the direction.
        w.grdPratiche_HeadClick(ModelloPratiche::colDanneggiato);
        QCOMPARE(w.modello().CellText(0, "Danneggiato"), QString("Alfa"));
        // This row shows that case is ignored: by character codes "Gamma" would come second, since
        // capitals sort before small letters.
        QCOMPARE(w.modello().CellText(1, "Danneggiato"), QString("beta"));
        w.grdPratiche_HeadClick(ModelloPratiche::colCausale);
        QCOMPARE(w.modello().CellText(0, "Danneggiato"), QString("Alfa"));
        w.grdPratiche_HeadClick(ModelloPratiche::colNumero);
        // Ascending by year, number and progressive puts 15/2009 ahead of 15/2009-2 and 3/2010.
        // The second click on the same header reverses the order.
        QCOMPARE(w.modello().CellText(0, "Numero pratica"), QString("15/2009"));
        w.grdPratiche_HeadClick(ModelloPratiche::colNumero);
        QCOMPARE(w.modello().CellText(0, "Numero pratica"), QString("3/2010"));
        // "C&erca" finds 15/2009, never 15/2009-2.
        modali.accoda([](QDialog *d) {
            // Runs inside the modal dialog that command 5 opens, while that click is still
            // waiting. The cast holds only because the next dialog to appear is this one.
            auto *p = static_cast<SelezionaPratica *>(d);
            p->txtNumeroPratica->setText("15");
            p->txtAnnoPratica->setText("2009");
            p->cmdConferma_Click();
        });
        w.cmdMenu_Nuovo_Click(5);
        QCOMPARE(w.righeSelezionate().size(), 1);
        QCOMPARE(w.modello().riga(w.righeSelezionate().first()).IDPratica, 1);
        // An injury list refuses a death case.
        const int morte = 0;   // 3/2010 is first in this order
        // The list now shows every kind, but only the kinds asked for at opening may be chosen:
        // 3/2010 is of kind 1 and the window was opened for "0".
        w.selezionaRiga(morte);
        w.cmdMenu_Nuovo_Click(1);
        QCOMPARE(risposte.ultimoTesto(), Pratiche::TestoNonSelezionabile(true));
        QVERIFY(azione.isEmpty());
        // No dialog appeared beyond the one queued above.
        QCOMPARE(modali.inattese(), 0);
    }

    // At its first showing and at every resize each shown column has its
    // share of the list's width ("Danneggiato" twice in an injury list,
    // where "Defunto" is hidden), so the headers read whole.
    void larghezzeColonne_data()
    {
        QTest::addColumn<QString>("tipi");
        QTest::newRow("injury list") << "0";
        QTest::newRow("death list") << "1;2";
    }
    void larghezzeColonne()
    {
        QFETCH(QString, tipi);
        RisposteMessaggi risposte;
        InserisciPratica(db(), {.id = 1, .numero = 15, .anno = 2009});
        QString azione;
        int scelta = 0;
        Pratiche w(&azione, &scelta);
        w.strPraticheDaVisualizzare = tipi;
        QVERIFY(w.Form_Load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const bool lesioni = tipi == "0";
        // The check macros return from the lambda only: a failure is recorded, but the test still
        // goes on to the resize and the second check.
        auto verifica = [&]() {
            const double l = w.grdPratiche->width();
            // The shares add up to about 1.24 of the list's width, so the columns reach past its
            // edge. The total is the same for both lists, because the doubled "Danneggiato" takes
            // up exactly the share of the hidden "Defunto".
            const QList<QPair<int, double>> quote = {
                {ModelloPratiche::colNumero, 0.13885554}, {ModelloPratiche::colAggiornamento, 0.15406989},
                {ModelloPratiche::colTitolo, 0.11082803}, {ModelloPratiche::colDanneggiato, lesioni ? 2 * 0.16942879 : 0.16942879},
                {ModelloPratiche::colDefunto, 0.16942879}, {ModelloPratiche::colControparte, 0.16942879},
                {ModelloPratiche::colCausale, 0.33250217}};
            // Column widths are whole pixels, so up to one pixel of rounding is allowed: a share
            // of 138.86 may end up as 138 or 139.
            for (const auto &q : quote)
                if (!w.grdPratiche->isColumnHidden(q.first))
                    QVERIFY2(qAbs(w.grdPratiche->columnWidth(q.first) - l * q.second) <= 1.0, qPrintable(QString::number(q.first)));
            QCOMPARE(w.grdPratiche->isColumnHidden(ModelloPratiche::colDefunto), lesioni);
            const QString testata = w.grdPratiche->model()->headerData(ModelloPratiche::colNumero, Qt::Horizontal).toString();
            QVERIFY(w.grdPratiche->horizontalHeader()->fontMetrics().horizontalAdvance(testata)
                    < w.grdPratiche->columnWidth(ModelloPratiche::colNumero));
        };
        verifica();
        // The second check needs a width different from the first, to show that the shares are
        // applied again and not just once.
        w.resize(w.width() + 200, w.height());
        QTRY_VERIFY(w.grdPratiche->width() > 0);
        QCoreApplication::processEvents();
        verifica();
        w.close();
    }

    // With the help pictures shown, Enter on a control that is no button
    // opens no help: the case list (on its display options) and the
    // death-case kind chooser (on its first kind).
    void invioNonApreLaGuida_data()
    {
        QTest::addColumn<bool>("elenco");
        QTest::newRow("case list") << true;
        QTest::newRow("death-case kind") << false;
    }
    void invioNonApreLaGuida()
    {
        QFETCH(bool, elenco);
        RisposteMessaggi risposte;
        InserisciPratica(db(), {.id = 1, .numero = 15, .anno = 2009});
        QString azione;
        int scelta = 0;
        // Held by the common base class so that both windows share the steps below; the typed
        // pointers are needed only to reach their own members.
        std::unique_ptr<QDialog> w;
        QWidget *fuoco = nullptr;
        if (elenco) {
            auto *p = new Pratiche(&azione, &scelta);
            w.reset(p);
            // Set before Form_Load, so that the help pictures are there when the window is shown.
            p->bMostraAiuto = true;
            QVERIFY(p->Form_Load());
            fuoco = p->optVisualizza[0];
        } else {
            auto *k = new SceltaVizar(&scelta, true);
            w.reset(k);
            fuoco = k->cmdVizarDaMorte;
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The guide is a single shared window and may still be open from an earlier use. Hidden
        // first, it can be visible at the end only if the key opened it.
        FinestraGuida::istanza()->hide();
        QApplication::setActiveWindow(w.get());
        fuoco->setFocus();
        // In a QDialog, Return on a control that does not use the key clicks the default button. A
        // help picture that could become that button would open the guide here.
        QTest::keyClick(fuoco, Qt::Key_Return);
        QVERIFY(!FinestraGuida::istanza()->isVisible());
        w->close();
    }

    // The "?" of "Nuova pratica", clicked while the dialog waits for its
    // answer: the guide stands over the dialog (its transient parent) and
    // takes the mouse (its scroll bar moves).
    void guidaSopraLaNuovaPratica()
    {
        RisposteMessaggi risposte;
        // Written before Form_Load so that the window shows its "?" buttons.
        ScriviPreferenza(db(), QStringLiteral("MostraPulsantiAiuto"), 1);
        QString azione;
        DatiPratica w(&azione);
        QVERIFY(w.Form_Load());
        bool provato = false;
        // The timer fires once exec has started its event loop, so the checks run while the dialog
        // is truly modal. Called before exec they would not meet the blocking; called after it
        // they would come too late.
        QTimer::singleShot(0, &w, [&] {
            // Closes the dialog however the lambda ends. A failed check returns early, and without
            // this guard exec would wait forever.
            const auto fine = qScopeGuard([&] { static_cast<QDialog &>(w).done(QDialog::Rejected); });
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.pctHelp[0]->isVisible());
            QTest::mouseClick(w.pctHelp[0], Qt::LeftButton);
            FinestraGuida *g = FinestraGuida::istanza();
            QVERIFY(QTest::qWaitForWindowExposed(g));
            QCOMPARE(g->windowHandle()->transientParent(), w.windowHandle());
            // Small enough for any page to scroll.
            g->resize(260, 120);
            QCoreApplication::processEvents();
            QScrollBar *barra = g->verticalScrollBar();
            QVERIFY(barra->maximum() > 0);
            // The guide opens at the top of its page, so a click 20 pixels above the bar's lower
            // end falls beyond the handle and must raise this value.
            const int prima = barra->value();
            // Through the window, as the system delivers a click: a window
            // a modal dialog blocks takes none.
            QTest::mouseClick(g->windowHandle(), Qt::LeftButton, {},
                              barra->mapTo(g, QPoint(barra->width() / 2, barra->height() - 20)));
            QVERIFY2(barra->value() > prima, "the guide takes no click");
            provato = true;
        });
        w.exec();
        // Stays false when the timer never fired or a check inside the lambda returned early.
        QVERIFY(provato);
    }

    // Kind filter and criterion apply together. Kinds "1;2" leave cases 2 and 3, the criterion
    // 15/2009 leaves 1 and 2, so only case 2 is listed.
    void elencoConCriterio()
    {
        InserisciPratica(db(), {.id = 1, .numero = 15, .anno = 2009});
        InserisciPratica(db(), {.id = 2, .numero = 15, .anno = 2009, .progressivo = 2, .tipo = 2});
        InserisciPratica(db(), {.id = 3, .numero = 16, .anno = 2009, .tipo = 1});
        QString azione;
        int scelta = 0;
        Pratiche w(&azione, &scelta);
        w.strPraticheDaVisualizzare = "1;2";
        // Locks the display options, so the user cannot widen the list beyond the kinds requested.
        w.bPermettiFiltro = false;
        // A criterion text with a quote is bound as a value: it matches nothing and breaks nothing.
        w.strCriterio = CriterioNumeroAnno("15", "2009");
        QVERIFY(w.Form_Load());
        QVERIFY(!w.optVisualizza[0]->isEnabled());
        QCOMPARE(w.modello().Rows(), 1);
        // The caption uses the singular for one case; the total counts the whole archive, whatever
        // the filters.
        QCOMPARE(w.windowTitle(), QString("Archivio Pratiche - [1 pratica trovata su 3]"));
        w.selezionaRiga(0);
        w.cmdMenu_Nuovo_Click(1);
        // "Modifica" opens no editor itself: it reports the action and leaves the chosen case in
        // PraticaCorrente() for the caller.
        QCOMPARE(azione, QString("Modifica"));
        QCOMPARE(scelta, 2);
        QCOMPARE(PraticaCorrente().lngIDPratica, 2);
    }

    // Two cases deleted in one transaction after the question; an injected
    // failure on the second deletes nothing and leaves the list as it was.
    void cancellazione_data()
    {
        QTest::addColumn<bool>("guasto");
        QTest::newRow("riuscita") << false;
        QTest::newRow("guasto") << true;
    }
    void cancellazione()
    {
        QFETCH(bool, guasto);
        RisposteMessaggi risposte;
        casoConMovimenti();
        InserisciPratica(db(), {.id = 4, .numero = 8, .anno = 2023});
        // The trigger reacts to the advance of case 9 only. Case 3 is deleted in the same
        // operation and has to come back with its expenses and advances.
        if (guasto)
            dbArchivio().executeScript("CREATE TEMP TRIGGER guasto BEFORE DELETE ON Acconti WHEN OLD.IDPratica = 9 "
                               "BEGIN SELECT RAISE(ABORT, 'guasto di prova'); END;");
        QString azione;
        int scelta = 0;
        Pratiche w(&azione, &scelta);
        w.strPraticheDaVisualizzare = "0";
        QVERIFY(w.Form_Load());
        QCOMPARE(w.modello().Rows(), 3);   // 8/2023, 7/2023, 2/2022
        // Rows 1 and 2 are cases 3 and 9. The first call replaces any selection already there, the
        // second adds to it, and the Rows flag extends each index to its whole row.
        auto *sel = w.grdPratiche->selectionModel();
        sel->select(w.modello().index(1, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        sel->select(w.modello().index(2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Answer 0 confirms and 1 refuses; it is queued first because the question blocks inside
        // the click.
        risposte.accoda(0);
        w.cmdMenu_Nuovo_Click(2);
        // The first message is read, not the last, since in the failing row an error message
        // follows the question.
        QCOMPARE(risposte.messaggi().first().testo, QString("Si conferma la cancellazione delle 2 pratiche selezionate?"));
        if (guasto) {
            QVERIFY(risposte.ultimoTesto().contains("guasto di prova"));
            QCOMPARE(Conta(db(), "Pratiche"), qint64(3));
            QCOMPARE(Conta(db(), "SpeseDanniMateriali"), qint64(4));
            QCOMPARE(Conta(db(), "Acconti"), qint64(3));
            QCOMPARE(w.modello().Rows(), 3);
        } else {
            // Case 4 is left. It has no expenses or advances, so both tables must be empty.
            QCOMPARE(Conta(db(), "Pratiche"), qint64(1));
            QCOMPARE(Conta(db(), "SpeseDanniMateriali"), qint64(0));
            QCOMPARE(Conta(db(), "Acconti"), qint64(0));
            QCOMPARE(w.modello().Rows(), 1);
            // The total after "su" falls too: it is read again after the deletion.
            QCOMPARE(w.windowTitle(), QString("Archivio Pratiche - [1 pratica trovata su 1]"));
        }
        // "No" deletes nothing.
        risposte.svuota();
        // Both data rows reach this point, with three cases or one still listed, so row 0 exists
        // either way. A single selection changes the wording of the question.
        w.selezionaRiga(0);
        risposte.accoda(1);
        w.cmdMenu_Nuovo_Click(2);
        QCOMPARE(risposte.ultimoTesto(), QString("Si conferma la cancellazione della pratica selezionata?"));
        QCOMPARE(Conta(db(), "Pratiche"), guasto ? qint64(3) : qint64(1));
    }

    // The highest case with its expenses and advances, stored as a restore
    // or an earlier version stores them (no record of the keys given), then
    // deleted: none of their keys is given again.
    void cancellazioneNonRidaLeChiavi()
    {
        casoConMovimenti();   // case 9 holds the highest keys of the three tables
        CancellaPratiche(db(), {9});
        Transaction t(db());
        // After the deletion the highest keys left are 3, 12 and 21, so the maximum plus one would
        // give 4, 13 and 22. The expected 10, 41 and 51 require the deletion itself to remember
        // the keys it removes.
        QCOMPARE(ProssimoID(db(), "Pratiche", "IDPratica"), 10);
        QCOMPARE(ProssimoID(db(), "SpeseDanniMateriali", "IDSpesa"), 41);
        QCOMPARE(ProssimoID(db(), "Acconti", "IDAcconto"), 51);
    }

    // An empty list: "Modifica", "Duplica", "Cancella" do nothing.
    void elencoVuoto()
    {
        RisposteMessaggi risposte;
        QString azione;
        int scelta = 0;
        Pratiche w(&azione, &scelta);
        w.strPraticheDaVisualizzare = "0";
        QVERIFY(w.Form_Load());
        QCOMPARE(w.windowTitle(), QString("Archivio Pratiche - [0 pratiche trovate su 0]"));
        // With no row selected, 1 (edit), 2 (delete) and 6 (duplicate) must return before asking
        // or reporting anything.
        for (int i : {1, 2, 6})
            w.cmdMenu_Nuovo_Click(i);
        QVERIFY(risposte.messaggi().isEmpty());
        QVERIFY(azione.isEmpty());
    }

    // The number prompt on its own: digits only, both fields required, and a two-digit year
    // completed to four.
    void selezionaPratica()
    {
        RisposteMessaggi risposte;
        QString azione;
        SelezionaPratica w(&azione);
        // Typed characters are judged one at a time: the letter and the comma are dropped and the
        // digits around them stay.
        QTest::keyClicks(w.txtNumeroPratica, "1a2,3");
        QCOMPARE(w.txtNumeroPratica->text(), QString("123"));
        // A pasted text (paste goes through insert) is refused when it holds anything but digits.
        w.txtNumeroPratica->insert("4a");
        QCOMPARE(w.txtNumeroPratica->text(), QString("123"));
        // The second character is a letter, so the whole text is refused: the field stays empty
        // and does not keep "224".
        w.txtAnnoPratica->insert("2o24");
        QVERIFY(w.txtAnnoPratica->text().isEmpty());
        // The number alone is not enough: the missing year brings up the message and the prompt is
        // not confirmed.
        w.cmdConferma_Click();
        QCOMPARE(risposte.ultimoTesto(), QString("E' necessario indicare il numero e l'anno della pratica"));
        QVERIFY(azione.isEmpty());
        const int anno = QDate::currentDate().year();
        // Two digits later than the current year belong to the previous century. In 2025 the value
        // is 26 and the expected year is 2025 - 25 - 100 + 26 = 1926.
        const int due = (anno % 100 + 1) % 100;   // next year's two digits: the previous century
        // Padded to two characters, so that 5 is entered as "05".
        w.txtAnnoPratica->setText(QString("%1").arg(due, 2, 10, QChar('0')));
        w.cmdConferma_Click();
        QCOMPARE(azione, QString("OK"));
        QCOMPARE(PraticaCorrente().strAnnoPratica, QString::number(anno - anno % 100 - 100 + due));
        QCOMPARE(PraticaCorrente().strNumeroPratica, QString("123"));
    }

    // Notes longer than the archive keeps are refused where they are typed
    // (a paste), the window left open and the notes as they were.
    void appuntiOltreIlLimite_data()
    {
        // 1 << 20 is 1048576. The two rows stand on either side of the limit: that length is still
        // accepted, one character more is not.
        QTest::addColumn<int>("caratteri");
        QTest::addColumn<bool>("accettati");
        QTest::newRow("al limite") << (1 << 20) << true;
        QTest::newRow("un carattere oltre") << (1 << 20) + 1 << false;
    }
    void appuntiOltreIlLimite()
    {
        QFETCH(int, caratteri);
        QFETCH(bool, accettati);
        // A known earlier value, so that a refused text can be told apart from one stored in part.
        PraticaCorrente().strAppunti = "prima";
        RisposteMessaggi risposte;
        ScriviAppunti w;
        w.strAppunti = "prima";
        w.show();
        // Lines of 64 characters, as notes are typed.
        QString testo = (QString(63, QLatin1Char('a')) + QLatin1Char('\n')).repeated(caratteri / 64);
        // Fills up to the exact length. 1048576 / 64 gives 16384 full lines and no remainder; with
        // one character more, a single letter is added here.
        testo += QString(caratteri - testo.size(), QLatin1Char('a'));
        w.txtAppunti->setPlainText(testo);
        w.cmdMenu_Click(0);
        if (accettati) {
            QVERIFY(risposte.messaggi().isEmpty());
            // The full length must arrive: each line break counts as one character and nothing is
            // cut off.
            QCOMPARE(PraticaCorrente().strAppunti.size(), caratteri);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(risposte.ultimoTesto(), QString("Gli appunti hanno 1.048.577 caratteri: ne sono ammessi al massimo 1.048.576"));
            QCOMPARE(PraticaCorrente().strAppunti, QString("prima"));
            QVERIFY(w.isVisible());
        }
    }

    // Notes and additional information both go into PraticaCorrente() on confirmation only;
    // leaving either window another way keeps the earlier text.
    void appuntiEInformazioni()
    {
        PraticaCorrente().strAppunti = "prima";
        {
            // Each window has its own block and is destroyed before the next one opens.
            ScriviAppunti w;
            w.strAppunti = "prima";
            w.Form_Load();
            // The blank line in the middle must survive the trip through the text box.
            w.txtAppunti->setPlainText("riga 1\n\nriga 3");
            w.cmdMenu_Click(0);
            QCOMPARE(PraticaCorrente().strAppunti, QString("riga 1\n\nriga 3"));
        }
        {
            ScriviAppunti w;
            w.strAppunti = "prima";
            w.Form_Load();
            w.txtAppunti->setPlainText("cambiato");
            // Escape rejects a QDialog, so the changed text must not reach the current case.
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(PraticaCorrente().strAppunti, QString("prima"));
        }
        QString azione;
        // The additional information window takes the name from this open header window, which
        // must therefore outlive it.
        DatiPratica dati(&azione);
        dati.intTipoPratica = 1;
        QVERIFY(dati.Form_Load());
        PraticaCorrente().strLesioni = "vecchie";
        {
            InformazioniAggiuntive w(&dati);
            // Shown in place of a name while the header's name field is still empty.
            QCOMPARE(w.lblNominativo->text(), QString("--"));
            w.txtLesioni->setPlainText("nuove");
            // Button 1 discards the edit, button 0 stores it.
            w.cmdMenu_Click(1);
            QCOMPARE(PraticaCorrente().strLesioni, QString("vecchie"));
        }
        dati.txtDanneggiato2->setText("Congiunto");
        {
            InformazioniAggiuntive w(&dati);
            QCOMPARE(w.lblNominativo->text(), QString("Congiunto"));
            w.txtLesioni->setPlainText("a\nb");
            w.txtAttività->clear();
            w.cmdMenu_Click(0);
            QCOMPARE(PraticaCorrente().strLesioni, QString("a\nb"));
        }
    }

    // The printout follows the list; an empty list prints no table at all.
    void stampaElenco()
    {
        InserisciPratica(db(), {.id = 1, .numero = 12, .anno = 2009, .causale = "Causa | con barra"});
        InserisciPratica(db(), {.id = 2, .numero = 12, .anno = 2009, .progressivo = 2});
        // Still empty here; it is loaded only after the first printout has been checked.
        ModelloPratiche m;
        Impaginatore vuoto;
        CreaProspettoElencoPratiche(vuoto, m);
        // An empty list still makes one page, only without the column headers.
        QCOMPARE(vuoto.numeroPagine(), 1);
        QVERIFY(!vuoto.testoDocumento().contains("Numero pratica"));
        m.carica(LeggiPratiche(db()));
        Impaginatore vp;
        CreaProspettoElencoPratiche(vp, m);
        const QString testo = vp.testoDocumento();
        QVERIFY(testo.contains("ELENCO DELLE PRATICHE"));
        QVERIFY(testo.contains("12/2009-2"));
        // A bar inside the text must be printed as typed and not break up the row.
        QVERIFY(testo.contains("Causa | con barra"));
        // The tab after the number tells 12/2009 from 12/2009-2, which begins the same way. If the
        // plain number were missing, indexOf would give -1 and the check would fail.
        QVERIFY(testo.indexOf("12/2009-2") < testo.indexOf("12/2009\t"));
        QCOMPARE(StampaElencoPratiche::Opzioni().strTitolo, QString("Stampa dell'elenco delle pratiche"));
        QCOMPARE(StampaElencoPratiche::Opzioni().testiPagina->fineNumeroMm, 180.0);
    }

    // Writes the list to a real document in a temporary folder and reads it back, with the steps
    // that depend on an installed word processor replaced by functions of the test.
    void stampaElencoWord()
    {
        RisposteMessaggi risposte;
        QTemporaryDir cartella;
        QStringList aperti;
        ImpostaCartellaDocumenti(cartella.filePath("Documenti"));
        // Notes the path and reports success, so the document is created but no program is started
        // for it.
        ImpostaApriDocumento([&](const QString &p) { aperti << p; return true; });
        // Claims that a word processor is present, so the result does not depend on the machine
        // running the test.
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{true, "prova"}; });
        Funzioni().strPercorsoModelli = cartella.filePath("Modelli");
        InserisciPratica(db(), {.id = 1, .numero = 12, .anno = 2009});
        InserisciPratica(db(), {.id = 2, .numero = 13, .anno = 2009, .danneggiato = "Seconda"});
        ModelloPratiche m;
        m.carica(LeggiPratiche(db()));
        StampaElencoWord(m);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(aperti.size(), 1);
        // Reads back the file whose path was passed for opening, so the checks concern what was
        // written to disk.
        const QString corpo = DocumentoDocx::DaModello(aperti.first()).testoCorpo();
        QVERIFY(corpo.contains("13/2009"));
        QVERIFY(corpo.contains("Seconda"));
        // The document keeps the order of the list, newest first.
        QVERIFY(corpo.indexOf("13/2009") < corpo.indexOf("12/2009"));
        // With no word processor reported, the same call has to end in the explanatory message.
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{false, ""}; });
        StampaElencoWord(m);
        QCOMPARE(risposte.ultimoTesto(), TestoWordNonDisponibile());
        // These functions are global and neither init nor cleanup touches them, so they are
        // cleared here for whatever runs next.
        ImpostaVerificaApplicazioneDocumenti({});
        ImpostaApriDocumento({});
        ImpostaCartellaDocumenti({});
    }
};

QTEST_MAIN(TestArchivioPratiche)
#include "tst_archiviopratiche.moc"
