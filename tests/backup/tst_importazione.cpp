// The import of the previous edition's archive, on archives of our own read
// through the reading interface: the progress and the counters, the field
// layout of the previous edition, the overwritten cases' advances replaced,
// one transaction over everything; the import window and its question; and
// Jet files that the reader must refuse as damaged.

#include "backup/ApriCopia.h"
#include "backup/ImportaDati.h"
#include "backup/ImportaPrecedente.h"
#include "core/Errori.h"
#include "core/Funzioni.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "db/SorgentiArchivio.h"
#include "platform/Impostazioni.h"
#include "support/ArchivioDiProva.h"
#include "support/CopieOstili.h"
#include "support/FileDiProva.h"
#include "support/JetDiProva.h"
#include "support/NonFile.h"
#include "support/ProcessoFiglio.h"
#include "support/PraticheDiProva.h"
#include "support/ProcessoFiglio.h"
#include "support/RisposteMessaggi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The previous edition: cases numbered from `primo`, one advance each.
void precedenti(Database &db, int primo, int quante, int idDa = 1)
{
    // The rows and the final UPDATE go in one transaction, so an exception halfway leaves the
    // archive without a partial set.
    Transaction t(db);
    for (int i = 0; i < quante; ++i) {
        PraticaDiProva p;
        // The key and the case number run separately: idDa gives the first key, primo the first
        // number. The advance and the expense take the key of their case, so with idDa 1 and three
        // cases the keys are 1 to 3 in the three tables.
        p.id = idDa + i;
        p.numero = primo + i;
        p.danneggiato = QStringLiteral("Precedente %1").arg(primo + i);
        // Only the first case has type 1, so that a test can tell a type carried over from one
        // left at its default.
        p.tipo = i == 0 ? 1 : 0;
        InserisciPratica(db, p);
        InserisciAcconto(db, idDa + i, idDa + i, 7000, QStringLiteral("Acconto precedente"));
        InserisciSpesa(db, idDa + i, idDa + i, 3000, QStringLiteral("Spesa precedente"));
    }
    // These two fields lie outside what the import takes from the previous edition. They are
    // filled here with values that must not turn up in the receiving archive: 5 and DAL_PRECEDENTE
    // are what a test would find if the import copied too much.
    db.execute(QStringLiteral("UPDATE \"Pratiche\" SET \"QuotaReddito3\" = 5, \"CFDanneggiato\" = 'DAL_PRECEDENTE'"));
    t.commit();
}

// The previous edition's archive of `quante` cases as NeriloVizar.mdb of the folder.
bool archivioPrecedente(const QString &cartella, int quante)
{
    ArchivioDiProva p;
    precedenti(p.db(), 1, quante);
    // The archive is closed before its file is copied, so that no open connection still has
    // something to write. QFile::copy does not overwrite, so the folder must not hold a file of
    // that name yet, or the result is false.
    p.chiudi();
    return QFile::copy(p.percorso(), QDir(cartella).filePath("NeriloVizar.mdb"));
}

} // namespace

// The tests build their own archives, but the settings, the folder of the kept previous edition
// and the user's backup folder outlive a single test. A test that checks one of these for absence
// clears it first, so that what an earlier import left there is not taken for its own.
class TestImportazione : public QObject
{
    Q_OBJECT

private slots:
    // One progress step is expected for each record read, in table order. With eight cases, eight
    // advances and eight expenses the positions in the list can be worked out by hand, and the
    // texts and percentages checked at the points where one table ends and the next begins.
    void avanzamentoDiOttoPratiche()
    {
        // Here and in the tests below, a is the archive that receives the import and p plays the
        // previous edition.
        ArchivioDiProva a, p;
        precedenti(p.db(), 1, 8);
        SorgenteCifrata s(p.percorso(), ArchivioDiProva::chiave());
        QList<AvanzamentoImportazione> passi;
        OpzioniImportazione o;
        // The steps are kept in the order they arrive, so that the checks below also hold the
        // import to its order of tables.
        o.avanzamento = [&](const AvanzamentoImportazione &x) { passi << x; };
        const EsitoImportazione e = ImportaDatiPrecedenti(a.db(), s, o);
        QVERIFY2(e.completata, qPrintable(e.descrizione));
        QCOMPARE(passi.first().tabella, int(RigaPratiche));
        QCOMPARE(passi.first().percentuale, 12);   // 12.5 to the even 12
        QCOMPARE(passi.first().stato, QString("Importazione dalla tabella \"Pratiche\" del record 1 di 8"));
        // The cases take positions 0 to 7, so position 7 is record 8 of 8, with the bar at its
        // full 4200. Position 8 is already the first advance, and its count starts again from 1.
        QCOMPARE(passi[7].percentuale, 100);
        QCOMPARE(passi[7].barra, 4200);
        QCOMPARE(passi[8].stato, QString("Importazione dalla tabella \"Acconti\" del record 1 di 8"));
        QCOMPARE(passi.last().stato, QString("Importazione dalla tabella \"Spese Danni Materiali\" del record 8 di 8"));
        QCOMPARE(e.importata, (std::array<bool, 4>{true, true, true, true}));
    }

    // 12 added and 3 written over; the written-over cases end with the
    // previous edition's advances and expenses, not with both sets.
    void aggiunteEModificate()
    {
        // The receiving archive has cases 1 to 3 under the keys 40 to 42, the previous edition
        // cases 1 to 15 under the keys 1 to 15. No key is shared, so a match can only come from
        // the number of the case and not from its key.
        ArchivioDiProva a, p;
        {
            Transaction t(a.db());
            for (int i = 0; i < 3; ++i) {
                PraticaDiProva x;
                x.id = 40 + i;
                x.numero = 1 + i;
                InserisciPratica(a.db(), x);
                // Two old advances for each case, with keys 1 and 2, then 3 and 4, then 5 and 6:
                // six rows that must all be gone after the import.
                InserisciAcconto(a.db(), 2 * i + 1, 40 + i, 100, QStringLiteral("vecchio"));
                InserisciAcconto(a.db(), 2 * i + 2, 40 + i, 100, QStringLiteral("vecchio"));
                InserisciSpesa(a.db(), i + 1, 40 + i, 100, QStringLiteral("vecchia"));
            }
            a.db().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"CFDanneggiato\" = 'DELL_ARCHIVIO'"));
            t.commit();
        }
        precedenti(p.db(), 1, 15);
        ScriviPreferenza(p.db(), QStringLiteral("SimboloEuro"), QStringLiteral("E"));
        SorgenteCifrata s(p.percorso(), ArchivioDiProva::chiave());
        // Taken one second early, so that a time of last change stored without fractions of a
        // second does not seem to come before the import.
        const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
        const EsitoImportazione e = ImportaDatiPrecedenti(a.db(), s, {});
        QVERIFY2(e.completata, qPrintable(e.descrizione));
        QCOMPARE(e.praticheInserite, 12);
        QCOMPARE(e.praticheModificate, 3);
        QCOMPARE(Conta(a.db(), "Pratiche"), 15);
        // One advance for each of the 15 imported cases. If the six old ones had stayed there
        // would be 21, and the expenses below would be 18 with the three old ones.
        QCOMPARE(Conta(a.db(), "Acconti"), 15);
        QCOMPARE(Conta(a.db(), "Acconti", "\"Causale\" = 'vecchio'"), 0);
        QCOMPARE(Conta(a.db(), "Acconti", "\"IDPratica\" = 40"), 1);
        QCOMPARE(Conta(a.db(), "SpeseDanniMateriali"), 15);
        // New keys follow the highest; the written-over cases keep theirs and
        // the fields outside the previous layout.
        QCOMPARE(a.db().scalar("SELECT MAX(\"IDPratica\") FROM \"Pratiche\"")->toLongLong(), 54);
        QCOMPARE(a.db().scalar("SELECT \"CFDanneggiato\" FROM \"Pratiche\" WHERE \"IDPratica\" = 40")->toString(), QString("DELL_ARCHIVIO"));
        // Case 10 is a new one: its field stays null, and scalar gives no value, although the
        // previous edition held DAL_PRECEDENTE there.
        QVERIFY(!a.db().scalar("SELECT \"CFDanneggiato\" FROM \"Pratiche\" WHERE \"NumeroPratica\" = 10"));
        // Key 41 belongs to case 2 of the archive, so the name of the previous edition's case 2
        // must have reached it although that case had key 2 over there.
        QCOMPARE(a.db().scalar("SELECT \"Danneggiato\" FROM \"Pratiche\" WHERE \"IDPratica\" = 41")->toString(), QString("Precedente 2"));
        // The order by number matters: the first row read is case 1, the only one of type 1, and
        // the second is case 2.
        Statement st = a.db().prepare("SELECT \"TipoPratica\", \"ColonnaScelta\", \"QuotaReddito3\", \"UltimaModifica\" FROM \"Pratiche\" "
                                      "WHERE \"NumeroPratica\" IN (1, 2) ORDER BY \"NumeroPratica\"");
        QVERIFY(st.step());
        QCOMPARE(st.int64(0).value_or(-1), 1);   // a death case
        QCOMPARE(st.int64(1).value_or(-1), 1);
        // The previous edition held 5 here, so a 0 shows that the field was not read from it.
        QCOMPARE(st.int64(2).value_or(-1), 0);
        QVERIFY(st.dateTime(3).value_or(QDateTime()) >= prima);
        QVERIFY(st.step());
        QCOMPARE(st.int64(0).value_or(-1), 0);
        // The preferences row is the previous edition's.
        QCOMPARE(ContaRecord(a.db(), "Preferenze"), 1);
        QCOMPARE(LeggiPreferenza(a.db(), "SimboloEuro").toString(), QString("E"));
        QCOMPARE(LeggiPreferenza(a.db(), "AvvisoAggiornamentoOnLine").toInt(), 0);
    }

    // A failure anywhere leaves the archive as it was, byte for byte.
    void unGuastoLasciaLArchivioComEra_data()
    {
        // A tabella of zero or more names the table, with riga the row, at which the hook throws.
        // The negative values stand for faults put into the previous edition's data before the
        // import: -1 an advance without its case, -2 missing fields, -3 a value that is refused.
        QTest::addColumn<int>("tabella");
        QTest::addColumn<int>("riga");
        QTest::newRow("quinta pratica") << int(RigaPratiche) << 5;
        QTest::newRow("secondo acconto") << int(RigaAcconti) << 2;
        QTest::newRow("preferenze") << int(RigaPreferenze) << 1;
        // The expenses are the last table and this is their last row, so the import fails when
        // everything before it has already been written. It is the largest amount of work to undo.
        QTest::newRow("ultima spesa") << int(RigaSpese) << 8;
        QTest::newRow("acconto di una pratica che non c'è") << -1 << 0;
        QTest::newRow("campo mancante") << -2 << 0;
        QTest::newRow("valore che l'archivio non accetta") << -3 << 0;
    }

    // The archive's file is hashed before and after a failed import, and the error reported is
    // checked for the table, the number and the text that belong to the kind of fault.
    void unGuastoLasciaLArchivioComEra()
    {
        QFETCH(int, tabella);
        QFETCH(int, riga);
        ArchivioDiProva a, p;
        precedenti(p.db(), 1, 8);
        // The archive already holds case 3, one of the eight to be imported, so the undo has to
        // cover a case written over as well as cases added.
        PraticaDiProva x;
        x.id = 1;
        x.numero = 3;
        InserisciPratica(a.db(), x);
        // The previous edition has the keys 1 to 8 only, so no case 77 exists. The orphan comes
        // after eight regular advances, which is why the error speaks of row 9.
        if (tabella == -1)
            InserisciAcconto(p.db(), 99, 77, 100, QStringLiteral("orfano"));
        if (tabella == -3)
            p.db().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"Età\" = 70000 WHERE \"IDPratica\" = 2"));
        // The table is renamed first because its replacement is filled from it. The new one has
        // just five columns, so the import looks for fields such as Danneggiato and does not find
        // them.
        if (tabella == -2)
            p.db().executeScript("ALTER TABLE \"Pratiche\" RENAME TO \"Vecchie\"; CREATE TABLE \"Pratiche\" AS SELECT \"IDPratica\", "
                                 "\"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", \"VizarDaMorte\" FROM \"Vecchie\";");
        // The hash is taken with the archive closed, and so is the one at the end, so that both
        // describe the file at rest and not halfway through the work of a connection.
        a.chiudi();
        const QByteArray prima = ImprontaFile(a.percorso());
        a.riapri();
        SorgenteCifrata s(p.percorso(), ArchivioDiProva::chiave());
        OpzioniImportazione o;
        // The hook is called with the table and the row being imported, and throws from inside the
        // import, as a real error would.
        o.guasto = [&](int t, int r) {
            if (t == tabella && r == riga)
                throw ErroreProgramma(5, QStringLiteral("Guasto simulato"));
        };
        const EsitoImportazione e = ImportaDatiPrecedenti(a.db(), s, o);
        QVERIFY(!e.completata);
        // The counter must go back to zero too. In the row that fails at the last expense, seven
        // cases had been added before the failure, and none of them is left.
        QCOMPARE(e.praticheInserite, 0);
        if (tabella >= 0) {
            QCOMPARE(e.tabellaFallita, tabella);
            QCOMPARE(e.descrizione, QString("Guasto simulato"));
        } else if (tabella == -1) {
            QCOMPARE(e.tabellaFallita, int(RigaAcconti));
            QCOMPARE(e.numeroErrore, 13);
            QVERIFY2(e.descrizione.contains("la riga 9 della tabella Acconti appartiene alla pratica 77"), qPrintable(e.descrizione));
        } else if (tabella == -2) {
            QCOMPARE(e.tabellaFallita, int(RigaPratiche));
            QCOMPARE(e.numeroErrore, 3265);
        } else {
            // The case that cannot be written is named.
            QCOMPARE(e.tabellaFallita, int(RigaPratiche));
            QVERIFY2(e.descrizione.startsWith("Pratica n. 2/2024-1 (Precedente 2): "), qPrintable(e.descrizione));
        }
        // A transaction left open would make the next one fail and keep the changes pending, so
        // this is checked before closing.
        QVERIFY(!a.db().inTransazione());
        a.chiudi();
        QCOMPARE(ImprontaFile(a.percorso()), prima);
    }

    // The window is taken through its whole life: an empty path, a folder without an archive, then
    // a good import with the labels, the bars, the settings and the kept copy, and last the
    // closing with Esc.
    void finestraDiImportazione()
    {
        ArchivioDiProva::Opzioni opz;
        // This makes the test archive the one that dbArchivio() returns, which is where the window
        // imports to. The archive of the previous edition is built without it and does not take
        // its place.
        opz.comeDbArchivio = true;
        ArchivioDiProva a(opz);
        QTemporaryDir precedente;
        QVERIFY(archivioPrecedente(precedente.path(), 12));
        QDir().mkpath(precedente.filePath("Prospetti/Esportati"));
        QFile rapporto(precedente.filePath("Prospetti/Esportati/Rossi.rtf"));
        QVERIFY(rapporto.open(QIODevice::WriteOnly));
        rapporto.write("{\\rtf1}");
        rapporto.close();
        // The date of the last import is emptied, so that the date found at the end can only have
        // been written by this import.
        ScriviImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati, QString());

        RisposteMessaggi risposte;
        int riapplicate = 0;
        ImportaDati f;
        f.riapplicaPreferenze = [&] { ++riapplicate; };
        f.show();
        QTest::mouseClick(f.cmdImporta, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QString("E' necessario specificare il percorso\rdella versione precedente"));
        // Spaces around the path and the slash at its end are removed before the folder is looked
        // at, and the cleaned path is put back in the box.
        f.txtPercorsoPrecedente->setText("  " + precedente.filePath("vuota") + "/  ");
        QTest::mouseClick(f.cmdImporta, Qt::LeftButton);
        QCOMPARE(f.txtPercorsoPrecedente->text(), precedente.filePath("vuota"));
        QCOMPARE(risposte.ultimoTesto(), "Il percorso \"" + precedente.filePath("vuota") + "\" non fa\rriferimento ad una versione precedente");

        // While the import runs nothing of the window answers.
        bool bloccata = false;
        // The import runs inside the click below, so the test cannot act between its start and its
        // end. A timer at zero fires whenever the import lets events through, and from there tries
        // to close the window with Esc.
        QTimer controllo;
        connect(&controllo, &QTimer::timeout, &f, [&] {
            if (!f.cmdImporta->isEnabled() && !f.cmdChiudi->isEnabled()) {
                bloccata = true;
                QTest::keyClick(&f, Qt::Key_Escape);
            }
        });
        controllo.start(0);
        // The two refusals above are dropped, so that an empty list afterwards means the import
        // itself had nothing to say.
        risposte.svuota();
        f.txtPercorsoPrecedente->setText(precedente.path());
        QTest::mouseClick(f.cmdImporta, Qt::LeftButton);
        controllo.stop();
        // Without this check the test would pass even if the timer had never fired during the
        // import, and the Esc would have proved nothing.
        QVERIFY(bloccata);
        QVERIFY(f.isVisible());
        QVERIFY(risposte.messaggi().isEmpty());
        QCOMPARE(f.StatusBar->currentMessage(), QString("Procedura terminata"));
        QCOMPARE(f.lblPraticheInserite->text(), QString("Pratiche importate: 12"));
        QCOMPARE(f.lblPraticheModificate->text(), QString("Pratiche modificate: 0"));
        QVERIFY(f.frmPratiche->isVisible());
        for (int i = 0; i < 4; ++i) {
            QVERIFY(f.imgSpunta[i]->isVisible());
            QCOMPARE(f.ProgressBar[i]->value(), 4200);
            QCOMPARE(f.lblPercentuale[i]->text(), QString("100%"));
        }
        // After an import that went well the button stays disabled, so the same window cannot
        // import twice. After an error it is enabled again, as the test of the failed import
        // checks.
        QVERIFY(!f.cmdImporta->isEnabled());
        QVERIFY(f.cmdChiudi->isEnabled());
        QCOMPARE(riapplicate, 1);
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 12);
        QCOMPARE(LeggiImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati), QDate::currentDate().toString("dd-MM-yyyy"));
        QVERIFY(QFileInfo::exists(QDir(ImportaDati::CartellaCopiaPrecedente()).filePath("NeriloVizar.mdb")));
        QVERIFY(QFileInfo::exists(QDir(ImportaDati::CartellaCopiaPrecedente()).filePath("Prospetti/Esportati/Rossi.rtf")));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // The previous edition holding two cases with one number, year and
    // progressive: the first is written over the archive's case, the
    // second imported under the next free progressive with its own
    // advances and expenses; the window lists it.
    void finestraConTerneRipetute()
    {
        ArchivioDiProva::Opzioni opz;
        opz.comeDbArchivio = true;
        ArchivioDiProva a(opz);
        PraticaDiProva x;
        x.id = 1;
        x.numero = 5;
        x.danneggiato = QStringLiteral("Archivio");
        InserisciPratica(dbArchivio(), x);
        // This advance of 50 must disappear with the writing over. If it stayed, the sum for the
        // first case would be 150 and not 100.
        InserisciAcconto(dbArchivio(), 1, 1, 50, QStringLiteral("vecchio"));
        QTemporaryDir precedente;
        {
            ArchivioDiProva p;
            InserisciTernaRipetuta(p.db());
            p.chiudi();
            QVERIFY(QFile::copy(p.percorso(), precedente.filePath("NeriloVizar.mdb")));
        }
        RisposteMessaggi risposte;
        ImportaDati f;
        f.txtPercorsoPrecedente->setText(precedente.path());
        QTest::mouseClick(f.cmdImporta, Qt::LeftButton);
        QCOMPARE(f.StatusBar->currentMessage(), QString("Procedura terminata"));
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), QString("La versione precedente conteneva più pratiche con lo stesso numero, anno e progressivo: "
                                                 "le seguenti sono state importate con il primo progressivo libero del loro numero e anno:\r"
                                                 "pratica n. 5/2024 (Secondo): dal progressivo 1 al progressivo 2"));
        // The added ones are the second case of the repeated number and the unrelated third case.
        // Only the first counts as modified.
        QCOMPARE(f.lblPraticheInserite->text(), QString("Pratiche importate: 2"));
        QCOMPARE(f.lblPraticheModificate->text(), QString("Pratiche modificate: 1"));
        // The sums are taken in two subqueries because a join with both tables would repeat the
        // advances once for each expense. A case without expenses gives a null sum, read as empty
        // text, hence the space at the end of two of the expected rows.
        Statement s = dbArchivio().prepare("SELECT p.\"IDPratica\", p.\"ProgressivoPratica\", p.\"Danneggiato\", "
                                           "(SELECT SUM(\"AnticipoE\") FROM \"Acconti\" a WHERE a.\"IDPratica\" = p.\"IDPratica\"), "
                                           "(SELECT SUM(\"ImportoSpesaE\") FROM \"SpeseDanniMateriali\" s WHERE s.\"IDPratica\" = p.\"IDPratica\") "
                                           "FROM \"Pratiche\" p ORDER BY p.\"NumeroPratica\", p.\"ProgressivoPratica\"");
        QStringList righe;
        while (s.step())
            righe << QStringLiteral("%1 %2 %3 %4 %5").arg(s.text(0), s.text(1), s.text(2), s.text(3), s.text(4));
        QCOMPARE(righe, (QStringList{"1 1 Primo 100 ", "2 2 Secondo 200 300", "3 1 Altra 400 "}));
    }

    void finestraDopoUnErrore()
    {
        ArchivioDiProva::Opzioni opz;
        opz.comeDbArchivio = true;
        ArchivioDiProva a(opz);
        QTemporaryDir precedente;
        {
            ArchivioDiProva p;
            precedenti(p.db(), 1, 4);
            // The previous edition has the keys 1 to 4, so case 9 does not exist. The import gets
            // through the cases and fails on the advances, when there is already something to
            // undo.
            InserisciAcconto(p.db(), 50, 9, 100, QStringLiteral("orfano"));
            p.chiudi();
            QVERIFY(QFile::copy(p.percorso(), precedente.filePath("NeriloVizar.mdb")));
        }
        ScriviImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati, QString());
        RisposteMessaggi risposte;
        ImportaDati f;
        f.txtPercorsoPrecedente->setText(precedente.path());
        QTest::mouseClick(f.cmdImporta, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi()[0].titolo, QString("Errore #13"));
        QVERIFY2(risposte.ultimoTesto().startsWith("Si è verificato il seguente errore durante\r"
                                                    "l'importazione dei dati dalla tabella \"Acconti\":\r\""),
                 qPrintable(risposte.ultimoTesto()));
        QVERIFY(risposte.ultimoTesto().endsWith("\"\r\rLe eventuali modifiche verranno annullate"));
        QCOMPARE(f.StatusBar->currentMessage(), QString("* * * E R R O R E * * *"));
        // The bars stand at 4200 here just as after a good import, and only the labels go back to
        // 0%. The value of a bar therefore does not tell success from failure.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f.ProgressBar[i]->value(), 4200);
            QCOMPARE(f.lblPercentuale[i]->text(), QString("0%"));
        }
        QVERIFY(f.cmdImporta->isEnabled());
        // The four cases were written before the error in the advances, so finding none shows that
        // the import was rolled back.
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 0);
        QCOMPARE(LeggiImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati), QString());
    }

    // A previous edition's archive holding a value no archive of ours holds
    // (a 1000-byte blob as the injured party): refused when the file is
    // checked, before the import, the case and the field named, nothing
    // imported, the archive byte for byte as it was.
    void valoreCheLArchivioPrecedenteNonPuoAvere()
    {
        ArchivioDiProva::Opzioni opz;
        opz.comeDbArchivio = true;
        ArchivioDiProva a(opz);
        QTemporaryDir precedente;
        {
            ArchivioDiProva p;
            precedenti(p.db(), 1, 3);
            // SQLite does not hold a text column to its type, so the blob can be stored in the
            // name of case 2 without an error.
            p.db().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"Danneggiato\" = zeroblob(1000) WHERE \"NumeroPratica\" = 2"));
            p.chiudi();
            QVERIFY(QFile::copy(p.percorso(), precedente.filePath("NeriloVizar.mdb")));
        }
        ScriviImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati, QString());
        // The archive is closed for the hash and opened again for the window, which needs it open.
        // The same closing comes before the second hash.
        ChiudiArchivio();
        const QByteArray prima = ImprontaFile(a.percorso());
        ApriArchivio(a.cartella(), ArchivioDiProva::chiave());
        RisposteMessaggi risposte;
        ImportaDati f;
        f.txtPercorsoPrecedente->setText(precedente.path());
        QTest::mouseClick(f.cmdImporta, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), "Impossibile leggere l'archivio della versione precedente:\rLa copia "
                                             + precedente.filePath("NeriloVizar.mdb")
                                             + " non può essere letta: Pratica n. 2/2024-1: Testo non valido nel campo Danneggiato: "
                                               "dato binario di 1000 byte.");
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 0);
        QCOMPARE(LeggiImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati), QString());
        ChiudiArchivio();
        QCOMPARE(ImprontaFile(a.percorso()), prima);
        ApriArchivio(a.cartella(), ArchivioDiProva::chiave());
    }

    // A previous edition's Jet file that makes libmdb crash or loop, an
    // archive of our own kind that the checking process refuses or dies on,
    // or something that is no file at all (in a child with its limits):
    // the window says why, stays usable, and nothing is written (no safety
    // copy, no date of the import, the archive as it was).
    void archivioPrecedenteDanneggiato_data()
    {
        // The reason is a pattern in which %1 stands for the path of the file, since the temporary
        // folder is known only when the test runs.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("nonFile");   // what stands there instead of a file (CreaNonFile)
        for (const QString &n : JetDanneggiati())
            QTest::newRow(qPrintable(n)) << n << JetDiProva(n) << "Il file %1 è danneggiato o non è un archivio della versione precedente."
                                         << QString();
        for (const CopiaOstile &c : CopieOstili())
            QTest::newRow(qPrintable(c.nome)) << c.nome << FileOstile(c.nome) << RifiutoDellaCopia(c) << QString();
        // No file at all: said as it is, and never waited on or read without end.
        const QString pipe = QStringLiteral("%1 non è un file: è una pipe (FIFO).");
        const QString fuori = QStringLiteral("%1 è un collegamento a qualcosa fuori dalla sua cartella: non viene letto.");
        // These rows have no name and no content, because nothing is written. A link to a pipe in
        // the same folder is followed and reported as a pipe, while a link that leads out of the
        // folder is refused for that alone, whatever it leads to.
        QTest::newRow("pipe") << QString() << QByteArray() << pipe << "pipe";
        QTest::newRow("collegamento a una pipe") << QString() << QByteArray() << pipe << "collegamento a una pipe nella cartella";
        QTest::newRow("collegamento a una pipe fuori") << QString() << QByteArray() << fuori << "collegamento a una pipe fuori";
        QTest::newRow("collegamento a /dev/zero") << QString() << QByteArray() << fuori << "collegamento a /dev/zero";
    }

    void archivioPrecedenteDanneggiato()
    {
        // This column is read first because the passage to the child process has to come before
        // any archive is built. Only the rows without a real file go there, as the memory limit
        // set below would otherwise weigh on the tests that follow.
        QFETCH(QString, nonFile);
        if (!nonFile.isEmpty())
            NEL_PROCESSO_FIGLIO();
        QFETCH(QString, nome);
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, motivo);
        ArchivioDiProva::Opzioni opz;
        opz.comeDbArchivio = true;
        ArchivioDiProva a(opz);
        precedenti(dbArchivio(), 1, 2);
        QTemporaryDir precedente;
        const QString file = precedente.filePath("Vizar/NeriloVizar.mdb");
        QVERIFY(nonFile.isEmpty() ? ScriviFile(file, contenuto) : CreaNonFile(file, nonFile));
        if (!nonFile.isEmpty())
            QVERIFY(LimitaMemoria(512));
        const QString copiaDiSicurezza = QDir(CartellaBackupUtente()).filePath("NeriloVizar.mdk");
        // An earlier import may have left a copy here, and the check at the end would take it for
        // one made by this import.
        QFile::remove(copiaDiSicurezza);
        ScriviImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati, QString());
        const QByteArray prima = ImprontaFile(a.percorso());

        // The limits need a name: as an unnamed temporary they would end on this line, before the
        // import begins.
        const LimitiDiProva limiti(nome);
        RisposteMessaggi risposte;
        ImportaDati w;
        w.show();
        // The window wants the folder, while the message is expected to name the file inside it.
        w.txtPercorsoPrecedente->setText(QFileInfo(file).path());
        QTest::mouseClick(w.cmdImporta, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), "Impossibile leggere l'archivio della versione precedente:\r" + motivo.arg(file));
        QVERIFY(w.isVisible());
        QVERIFY(w.cmdImporta->isEnabled());
        QVERIFY(w.cmdChiudi->isEnabled());
        QVERIFY(!QFileInfo::exists(copiaDiSicurezza));
        QCOMPARE(LeggiImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati), QString());
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 2);
        QCOMPARE(ImprontaFile(a.percorso()), prima);
    }

    // Exported reports of the previous edition that are no files: the
    // import ends, the reports that are files are kept with this program's
    // own modes, the others are named and left out, and nothing waits.
    void prospettiCheNonSonoFile()
    {
        // The child process keeps the memory limit away from the other tests, and with it a wait
        // on the pipe, should the import fall into one.
        NEL_PROCESSO_FIGLIO();
        ArchivioDiProva::Opzioni opz;
        opz.comeDbArchivio = true;
        ArchivioDiProva a(opz);
        QTemporaryDir precedente;
        QVERIFY(archivioPrecedente(precedente.path(), 3));
        const QString prospetti = precedente.filePath("Prospetti/Esportati");
        QVERIFY(ScriviFile(prospetti + "/Rossi.rtf", "{\\rtf1}"));
        // In Qt's permission bits this is read, write and execute for owner, user, group and
        // others. The report starts as open as it can be, so that the narrow modes found on its
        // copy cannot have been inherited.
        QVERIFY(QFile::setPermissions(prospetti + "/Rossi.rtf", QFileDevice::Permissions(0x7777)));
        QVERIFY(CreaNonFile(prospetti + "/Bianchi.rtf", "collegamento a una pipe nella cartella"));
        QVERIFY(CreaNonFile(prospetti + "/Verdi.rtf", "collegamento a /dev/zero"));
        // The test of the import window leaves a Rossi.rtf in this folder, which would make the
        // list below right even if nothing had been copied now.
        QDir(QDir(ImportaDati::CartellaCopiaPrecedente()).filePath("Prospetti/Esportati")).removeRecursively();
        // Reading /dev/zero to its end never finishes. With the limit, an import that tried to
        // collect it would run out of memory and fail.
        QVERIFY(LimitaMemoria(512));

        RisposteMessaggi risposte;
        ImportaDati f;
        f.show();
        f.txtPercorsoPrecedente->setText(precedente.path());
        QTest::mouseClick(f.cmdImporta, Qt::LeftButton);
        QCOMPARE(f.lblPraticheInserite->text(), QString("Pratiche importate: 3"));
        QCOMPARE(risposte.messaggi().size(), 1);
        const QString avviso = risposte.ultimoTesto();
        QVERIFY2(avviso.startsWith("Le pratiche sono state importate, ma questi prospetti della versione precedente non sono stati copiati:\r"),
                 qPrintable(avviso));
        QVERIFY2(avviso.contains(prospetti + "/Bianchi.rtf non è un file: è una pipe (FIFO)."), qPrintable(avviso));
        QVERIFY2(avviso.contains(prospetti + "/Verdi.rtf è un collegamento a qualcosa fuori dalla sua cartella"), qPrintable(avviso));
        const QDir copia(QDir(ImportaDati::CartellaCopiaPrecedente()).filePath("Prospetti/Esportati"));
        // QDir::System is needed because Qt leaves pipes and devices out of a listing without it,
        // and one copied by mistake would go unseen.
        QCOMPARE(copia.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{"Rossi.rtf"});
        // The mask drops the owner bits, which Qt reports beside those of the current user. What
        // remains must be read and write for the user, with nothing for group and others.
        QCOMPARE(QFile::permissions(copia.filePath("Rossi.rtf")) & QFileDevice::Permissions(0x0FFF),
                 QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(QFile::permissions(QDir(ImportaDati::CartellaCopiaPrecedente()).filePath("NeriloVizar.mdb")) & QFileDevice::Permissions(0x0FFF),
                 QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    void domandaDiImportazione_data()
    {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("risposta");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << 0;
        QTest::newRow("Alt+N") << int(Qt::Key_N) << 1;
        QTest::newRow("Alt+P") << int(Qt::Key_P) << 2;
        // Esc gives the same answer as the third button, so dismissing the question counts as
        // putting it off and not as a no.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 2;
    }

    void domandaDiImportazione()
    {
        QFETCH(int, tasto);
        QFETCH(int, risposta);
        // The answers are 0, 1 and 2, so -1 shows that none has been given yet. The dialog writes
        // through this pointer, so the variable is declared before it and outlives it.
        int azione = -1;
        msgImportaDati d(&azione);
        QCOMPARE(d.cmdMenu[0]->text(), QString("&Si"));
        QCOMPARE(d.cmdMenu[2]->text(), QString("&Più tardi"));
        d.show();
        d.activateWindow();
        // Access keys work only in the active window, so a key sent earlier could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Access keys click their button after its press animation.
        QTest::keyClick(&d, Qt::Key(tasto), tasto == Qt::Key_Escape ? Qt::NoModifier : Qt::AltModifier);
        QTRY_COMPARE(azione, risposta);
        QTRY_VERIFY(!d.isVisible());
    }

    // Each table is written as it is read, one row held at a time: a
    // previous edition's table far larger than its cases costs no more room.
    void righeSenzaMisura()
    {
        NEL_PROCESSO_FIGLIO();
        ArchivioDiProva a, p;
        precedenti(p.db(), 1, 2);
        {
            Transaction t(p.db());
            // The recursive query counts from 1 to 300000 and makes a row of each number, with no
            // loop in the test. The names alone come to nearly 13 million characters, which would
            // be costly to hold together.
            p.db().executeScript(QStringLiteral(
                "INSERT INTO \"Preferenze\" (\"TribunalePreferito\", \"SimboloEuro\") "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                "SELECT 'Tribunale di prova con un nome lungo ' || i, '€' FROM n;"));
            t.commit();
        }
        // The count is taken from the source and not written as 300000, since the table may
        // already have had rows of its own.
        const qint64 preferenze = Conta(p.db(), "Preferenze");
        SorgenteCifrata s(p.percorso(), ArchivioDiProva::chiave());
        // The limit is set only after the big table has been built, so that it bears on the import
        // and not on the preparation.
        QVERIFY(LimitaMemoria(96));
        const EsitoImportazione e = ImportaDatiPrecedenti(a.db(), s, {});
        QVERIFY2(e.completata, qPrintable(e.descrizione));
        QCOMPARE(Conta(a.db(), "Preferenze"), preferenze);
    }
};

// This provides main with a QApplication, which the windows above need. The moc file is included
// below because the class is declared in a source file and not in a header.
QTEST_MAIN(TestImportazione)
#include "tst_importazione.moc"
