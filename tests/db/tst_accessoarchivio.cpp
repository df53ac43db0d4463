// Access helpers on a real archive: values by key, counts, keys inside the
// writing transaction, preferences, record locks and presence files.

#include "db/AccessoArchivio.h"
#include "db/CaricatoreDati.h"
#include "db/SchemaArchivio.h"
#include "platform/FileEsterno.h"
#include "support/ArchivioDiProva.h"
#include "support/NonFile.h"
#include "support/ProcessoFiglio.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QTemporaryDir>
#include <QtTest>

// The slots that need an archive build their own ArchivioDiProva, and the folders are temporary,
// so no slot depends on rows or files left by another.
class TestAccessoArchivio : public QObject
{
    Q_OBJECT

private slots:
    void valoriChiaviEConteggi()
    {
        ArchivioDiProva a;
        Database &db = a.db();
        {
            // ProssimoID needs a writing transaction, and the block around it ends that
            // transaction before the checks that expect a refusal.
            Transaction tx(db);
            // An empty table starts at 1.
            QCOMPARE(ProssimoID(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica")), 1);
            // The text holds quotes, a semicolon and an accented letter, and the date is a leap
            // day, so the reads below show that both come back unchanged.
            db.execute(QStringLiteral("INSERT INTO \"Pratiche\" (\"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", \"Danneggiato\", \"DataSinistro\") VALUES (?, ?, ?, ?, ?, ?)"),
                       41, 7, 2024, 1, QStringLiteral("Rossi \"Mario\"; Età"), QDate(2020, 2, 29));
            db.execute(QStringLiteral("INSERT INTO \"Pratiche\" (\"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\") VALUES (?, ?, ?, ?)"),
                       3, 7, 2024, 2);
            // The row with key 3 was inserted after the one with 41, and the answer is still 42:
            // the highest key counts, not the latest row or the number of rows.
            QCOMPARE(ProssimoID(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica")), 42);
            tx.commit();
        }
        // Outside a writing transaction a key is refused.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ProssimoID(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ProssimoID(db, QStringLiteral("ElencoTribunali"), QStringLiteral("Tribunale")));

        QCOMPARE(RecuperaValoreCampo(db, QStringLiteral("Pratiche"), QStringLiteral("Danneggiato"), QStringLiteral("IDPratica"), 41)->toString(),
                 QStringLiteral("Rossi \"Mario\"; Età"));
        QCOMPARE(RecuperaValoreCampo(db, QStringLiteral("Pratiche"), QStringLiteral("DataSinistro"), QStringLiteral("IDPratica"), 41)->toDate(), QDate(2020, 2, 29));
        // Names and values of a composite key are separated by semicolons and paired by position.
        // Both rows share number 7 and year 2024, so the third part decides: 2 selects key 3,
        // where 1 would select 41.
        QCOMPARE(RecuperaValoreCampo(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica"),
                                     QStringLiteral("NumeroPratica;AnnoPratica;ProgressivoPratica"), QStringLiteral("7;2024;2"))->toLongLong(), 3);
        // Found but empty, against not found (and unknown names: never an error).
        const auto vuoto = RecuperaValoreCampo(db, QStringLiteral("Pratiche"), QStringLiteral("Controparte"), QStringLiteral("IDPratica"), 41);
        // The optional is filled and holds a null value: the row exists, its field is empty.
        // Callers must test both levels to tell this from a missing row.
        QVERIFY(vuoto && vuoto->isNull());
        QVERIFY(!RecuperaValoreCampo(db, QStringLiteral("Pratiche"), QStringLiteral("Controparte"), QStringLiteral("IDPratica"), 99));
        QVERIFY(!RecuperaValoreCampo(db, QStringLiteral("Pratiche\"; DROP TABLE x; --"), QStringLiteral("Controparte"), QStringLiteral("IDPratica"), 41));
        QVERIFY(!RecuperaValoreCampo(db, QStringLiteral("Pratiche"), QStringLiteral("Manca"), QStringLiteral("IDPratica"), 41));

        QCOMPARE(ContaRecord(db, QStringLiteral("Pratiche")), 2);
        // The condition is SQL text with placeholders, and the values are bound in the order of
        // the list.
        QCOMPARE(ContaRecord(db, QStringLiteral("Pratiche"), QStringLiteral("\"ProgressivoPratica\" = ?"), {2}), 1);
        // The bound value is compared as plain text. Were it pasted into the statement, its quote
        // would change the condition.
        QCOMPARE(ContaRecord(db, QStringLiteral("Pratiche"), QStringLiteral("\"Danneggiato\" = ?"), {QStringLiteral("x' OR 1=1 --")}), 0);

        ScriviPreferenza(db, QStringLiteral("SimboloEuro"), QStringLiteral("E"));
        ScriviPreferenza(db, QStringLiteral("MemorizzaFinestre"), true);
        QCOMPARE(LeggiPreferenza(db, QStringLiteral("SimboloEuro")).toString(), QStringLiteral("E"));
        // Preference names are matched without regard to case: this one was written as
        // MemorizzaFinestre.
        QCOMPARE(LeggiPreferenza(db, QStringLiteral("memorizzafinestre")).toBool(), true);
        // An unknown preference throws, whereas RecuperaValoreCampo answers an unknown field with
        // an empty optional.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, LeggiPreferenza(db, QStringLiteral("NonEsiste")));
        // With the table emptied, a write has no row to change; it must throw and not pass as
        // done.
        db.execute(QStringLiteral("DELETE FROM \"Preferenze\""));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ScriviPreferenza(db, QStringLiteral("FTP"), true));
    }

    // A key once given is never given again, whoever deleted its row: the
    // highest key given is kept in the archive, rows an earlier version
    // added by its own rule are counted, and an archive whose record was
    // lost (a copy from an earlier version) gets it back.
    void chiaviMaiRiassegnate_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("campo");
        QTest::newRow("pratiche") << "Pratiche" << "IDPratica";
        QTest::newRow("spese") << "SpeseDanniMateriali" << "IDSpesa";
        QTest::newRow("acconti") << "Acconti" << "IDAcconto";
        QTest::newRow("pensione sociale") << "PensioneSociale" << "IDPensioneSociale";
    }
    void chiaviMaiRiassegnate()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, campo);
        ArchivioDiProva a;
        Database &db = a.db();
        // Pratiche is filled with its number, year and progressive as well, while the other tables
        // take a row with the key alone.
        const bool pratiche = tabella == QLatin1String("Pratiche");
        // Inserts a given key without ProssimoID or RicordaChiaviAssegnate, so by itself it leaves
        // no record of that key. For Pratiche, k also serves as the case number, which keeps the
        // rows distinct.
        auto inserisci = [&](qint64 k) {
            if (pratiche)
                db.execute(QStringLiteral("INSERT INTO \"Pratiche\" (\"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", "
                                          "\"ProgressivoPratica\") VALUES (?, ?, 2025, 1)"),
                           k, k);
            else
                db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QuotaIdentificatore(tabella), QuotaIdentificatore(campo)), k);
        };
        // RicordaChiaviAssegnate has to run before the DELETE: afterwards the highest key can no
        // longer be read from the table. Both share one transaction, so the record and the
        // deletion are committed together.
        auto cancella = [&](qint64 k) {
            Transaction t(db);
            RicordaChiaviAssegnate(db, tabella, campo);
            db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QuotaIdentificatore(tabella), QuotaIdentificatore(campo)), k);
            t.commit();
        };
        // Takes the key and inserts its row in the same transaction, so the key is in use by the
        // time the transaction is committed.
        auto nuova = [&]() {
            Transaction t(db);
            const qint64 k = ProssimoID(db, tabella, campo);
            inserisci(k);
            t.commit();
            return k;
        };
        const qint64 primo = nuova();
        const qint64 secondo = nuova();
        QCOMPARE(secondo, primo + 1);
        // The highest row deleted, as a plain statement of another program would.
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QuotaIdentificatore(tabella), QuotaIdentificatore(campo)), secondo);
        // The table now ends at primo, so "highest + 1" would give secondo again. The key kept in
        // the archive moves the answer to secondo + 1.
        QCOMPARE(nuova(), secondo + 1);
        // A row an earlier version added by "highest + 1", then deleted here.
        inserisci(secondo + 5);
        // The row was added without a record, so this deletion is what makes its key known. With
        // secondo = 2, key 7 is inserted and deleted, and the next key is 8, not 4.
        cancella(secondo + 5);
        QCOMPARE(nuova(), secondo + 6);
        // The record lost: the keys stored still count, and it is kept again.
        db.executeScript(QStringLiteral("DROP TABLE \"ChiaviAssegnate\""));
        // With the record gone, the highest stored row is secondo + 6, from the previous call, and
        // the count goes on from there.
        QCOMPARE(nuova(), secondo + 7);
        QVERIFY(db.EsisteTabella(QStringLiteral("ChiaviAssegnate")));
        cancella(secondo + 7);
        // The highest row left is secondo + 6, so without the record created again above, secondo
        // + 7 would be given twice.
        QCOMPARE(nuova(), secondo + 8);
    }

    // Each message must name the file line and, where one is at fault, the column. Lines are
    // counted from 1 with the header included.
    void caricatoreRifiutaValoriNonValidi_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("importo") << QByteArray("Anno,GEN\n2001,1.5\n2002,abc\n") << "IndiciCostoVita.csv:3: colonna GEN";
        QTest::newRow("intero fuori intervallo") << QByteArray("Anno,GEN\n70000,1\n") << ".csv:2: colonna Anno";
        QTest::newRow("colonna sconosciuta") << QByteArray("Anno,Genn\n") << ".csv:1: colonna Genn";
        QTest::newRow("valori mancanti") << QByteArray("# commento\nAnno,GEN\n2001\n") << ".csv:3: 1 valori invece di 2";
    }

    void caricatoreRifiutaValoriNonValidi()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, atteso);
        QTemporaryDir dati;
        // No #table line is given, so the file name has to be that of the target table.
        QFile f(dati.filePath(QStringLiteral("IndiciCostoVita.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        // Closing writes out the buffered bytes before the loader opens the file by its path.
        f.close();
        ArchivioDiProva a;
        try {
            // The load runs in a transaction that is not committed here, since an exception is
            // expected before the end of the block.
            Transaction tx(a.db());
            CaricaFileDati(a.db(), {dati.path()});
            // Reached when the loader accepts the bad file, which would otherwise let the test
            // pass unnoticed.
            QFAIL("loaded");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.messaggio().contains(atteso), qPrintable(e.messaggio()));
        }
    }

    // Loads two files while the archive is being created: first with a decimal comma, which must
    // stop the creation, then with the same file corrected.
    void caricatoreFormato()
    {
        QTemporaryDir dati;
        QFile f(dati.filePath(QStringLiteral("micro.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#table=DB_Micropermanente_L*_57/2001_(01-04-2002)\n#mode=replace\nInvalidità,PuntoRivalutato,\"1\"\n1,\"674,78\",\n");
        f.close();
        QFile p(dati.filePath(QStringLiteral("PensioneSociale.csv")));
        QVERIFY(p.open(QIODevice::WriteOnly));
        // This file has no # lines, so its name selects the table. The quoted amount uses a
        // decimal point and is valid.
        p.write("IDPensioneSociale,DecorrenzaDal,PensioneSocialeAnnua,Euro\n1,2002-01-01,\"4567.1234\",1\n");
        p.close();
        try {
            ArchivioDiProva::Opzioni o;
            o.cartelleCsv = {dati.path()};
            // The constructor does the loading, so the exception comes from this declaration.
            ArchivioDiProva a(o);
            QFAIL("a comma decimal was accepted");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.messaggio().contains(QStringLiteral("micro.csv:4: colonna PuntoRivalutato")), qPrintable(e.messaggio()));
        }
        // Opening for writing empties the file, so nothing of the rejected content is left.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#table=DB_Micropermanente_L*_57/2001_(01-04-2002)\nInvalidità,PuntoRivalutato,\"1\"\n1,674.78,\n");
        f.close();
        ArchivioDiProva::Opzioni o;
        o.cartelleCsv = {dati.path()};
        ArchivioDiProva a(o);
        const QString t = QStringLiteral("DB_Micropermanente_L*_57/2001_(01-04-2002)");
        QCOMPARE(RecuperaValoreCampo(a.db(), t, QStringLiteral("PuntoRivalutato"), QStringLiteral("Invalidità"), 1)->toDouble(), 674.78);
        // The trailing comma leaves the last field empty, and an empty field is stored as null.
        // The column is really named "1".
        QVERIFY(RecuperaValoreCampo(a.db(), t, QStringLiteral("1"), QStringLiteral("Invalidità"), 1)->isNull());
        // The key index must exist under this name on a table filled from a file too.
        QVERIFY(a.db().EsisteIndice(t, QStringLiteral("PrimaryKey")));
        // Raw 45671234 is 4567.1234, so all four decimals came through the load.
        QCOMPARE(RecuperaValoreCampo(a.db(), QStringLiteral("PensioneSociale"), QStringLiteral("PensioneSocialeAnnua"), QStringLiteral("IDPensioneSociale"), 1)->value<Money>(),
                 Money::fromRaw(45671234));
    }

    // Locks and presences are files in a shared folder: an object creates its file and removes it
    // when destroyed, so the block ends below are part of what is tested.
    void blocchiEPresenze()
    {
        QTemporaryDir cartella;
        // Filled by a refused Prendi with the lock that is in the way.
        BloccoRecord detentore;
        {
            // Holds row 12 until the end of the block; the checks in between depend on it still
            // being alive.
            auto primo = BloccoRecordAttivo::Prendi(cartella.path(), QStringLiteral("PensioneSociale"), 12, 1);
            QVERIFY(primo);
            // The name is table, row, user and operation joined by dots. The dot and the tilde are
            // encoded in the user name as well, which percent encoding leaves alone by default, so
            // a dot in a user name cannot be taken for a separator.
            QCOMPARE(QDir(cartella.path()).entryList(QDir::Files).first(),
                     QStringLiteral("PensioneSociale.12.") + QString::fromLatin1(QUrl::toPercentEncoding(NomeUtenteWindows(), {}, ".~")) + QStringLiteral(".1"));
            // Another holder (another user name) cannot take the same row.
            BloccoRecord altro{QStringLiteral("PensioneSociale"), 12, QStringLiteral("BIANCHI.A"), 2};
            QVERIFY(!CreaBloccoRecord(cartella.path(), altro));
            // A second request is refused even from the same user and process, and reports who
            // holds the row and for which operation.
            QVERIFY(!BloccoRecordAttivo::Prendi(cartella.path(), QStringLiteral("PensioneSociale"), 12, 2, &detentore));
            QCOMPARE(detentore.Utente, NomeUtenteWindows());
            QCOMPARE(detentore.Operazione, std::int16_t(1));
            // The refused attempts left no file of their own.
            QCOMPARE(QDir(cartella.path()).entryList(QDir::Files).size(), 1);
            // Another row of the same table is free. The returned lock is a temporary and gives
            // the row back at the end of this statement.
            QVERIFY(BloccoRecordAttivo::Prendi(cartella.path(), QStringLiteral("PensioneSociale"), 13, 1));
        }
        QVERIFY(QDir(cartella.path()).entryList(QDir::Files).isEmpty());
        // With no lock on the row the answer is a record with an empty user, not an error.
        QVERIFY(LeggiBloccoRecord(cartella.path(), QStringLiteral("PensioneSociale"), 12).Utente.isEmpty());

        // A user name with "." reads back whole; the message names it.
        BloccoRecord b{QStringLiteral("PensioneSociale"), 5, QStringLiteral("M.ROSSI"), 2};
        // A lock made directly has no owning object, so it stays until RimuoviBloccoRecord is
        // called.
        QVERIFY(CreaBloccoRecord(cartella.path(), b));
        const BloccoRecord letto = LeggiBloccoRecord(cartella.path(), QStringLiteral("PensioneSociale"), 5);
        QCOMPARE(letto.Utente, QStringLiteral("M.ROSSI"));
        // Operation 2 is worded as a deletion, and the two lines of the message are divided by a
        // carriage return.
        QCOMPARE(TestoBloccoOccupato(letto), QStringLiteral("L'utente M.ROSSI sta bloccando il record\rper un'operazione di cancellazione"));
        RimuoviBloccoRecord(cartella.path(), b);
        RimuoviBloccoRecord(cartella.path(), b); // already gone: no error

        // A failed change leaves no lock behind.
        try {
            // The exception below leaves the block while the lock is held, so its destructor has
            // to give it back during unwinding.
            auto blocco = BloccoRecordAttivo::Prendi(cartella.path(), QStringLiteral("PensioneSociale"), 7, 1);
            QVERIFY(blocco);
            throw DatabaseError(QStringLiteral("modifica non riuscita"));
        } catch (const DatabaseError &) {
        }
        QVERIFY(QDir(cartella.path()).entryList(QDir::Files).isEmpty());

        {
            // Two presences of the same user and process count as two, so each object must get a
            // file name of its own.
            FilePresenza uno(cartella.path());
            FilePresenza due(cartella.path());
            QCOMPARE(ContaUtentiCollegati(cartella.path()), 2);
        }
        QCOMPARE(ContaUtentiCollegati(cartella.path()), 0);
    }

    // Every writer converts through ValorePerCampo, which takes a text as
    // long as the check of the archive reads back, and refuses a longer one
    // with the words of that check.
    void testiAlLimiteDelCampo_data()
    {
        // The three kinds of text field: with a stated size, without one, where 32767 applies, and
        // Memo, limited to 1048576 characters.
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("massimo");
        QTest::newRow("Text(16)") << "Pratiche" << "CFDanneggiato" << 16;
        QTest::newRow("Text senza misura") << "DettaglioTribunali" << "TestoTabellaUtilizzata" << 32767;
        QTest::newRow("Memo") << "Pratiche" << "Appunti" << (1 << 20);
    }
    void testiAlLimiteDelCampo()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, campo);
        QFETCH(int, massimo);
        const std::optional<DefinizioneTabella> t = DefinizioneDi(tabella);
        // Both the table and the field must be found before the pointer is followed on the next
        // line.
        QVERIFY(t && t->campo(campo));
        const DefinizioneCampo &c = *t->campo(campo);
        QCOMPARE(LunghezzaMassimaTesto(&c), massimo);
        // A text exactly at the limit is kept whole, neither cut nor refused.
        QCOMPARE(ValorePerCampo(c, QString(massimo, QLatin1Char('a'))).toString().size(), massimo);
        try {
            // One character more must throw, not be shortened silently.
            ValorePerCampo(c, QString(massimo + 1, QLatin1Char('a')));
            QFAIL("accepted");
        } catch (const DatabaseError &e) {
            // The whole message is compared, including the actual length and the limit, so the two
            // checks cannot drift apart in wording.
            QCOMPARE(e.messaggio(), TestoTroppoLungo(campo, massimo + 1, massimo));
        }
    }

    // What stands in the data folder under a presence file's name but is no
    // file (a pipe, links to one, a link to /dev/zero) is no user: the
    // start, the count and the look for a case's holders pass it by, and
    // nothing waits on it (in a child with a time limit).
    void presenzeCheNonSonoFile_data()
    {
        QTest::addColumn<QString>("tipo");
        // Each string is both the row name and the kind that CreaNonFile is asked to build.
        for (const char *t : {"pipe", "collegamento a una pipe nella cartella", "collegamento a una pipe fuori", "collegamento a /dev/zero"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void presenzeCheNonSonoFile()
    {
        // Comes first so that what follows runs in the child: opening a pipe with no writer can
        // block, and the parent must be able to end the wait.
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, tipo);
        QTemporaryDir d;
        const QString cartella = d.filePath("dati");
        // The .usr name is that of a presence file, so the object is found by the scans and has to
        // be ruled out by its nature.
        QVERIFY(CreaNonFile(cartella + "/ROSSI_ufficio_1.usr", tipo));
        // Reading /dev/zero has no end. The memory limit turns an attempt to read it whole into a
        // quick failure.
        QVERIFY(LimitaMemoria(64));
        // A real presence beside the false one: the count of 1 shows that the real one is seen and
        // the other is not.
        FilePresenza propria(cartella);
        QCOMPARE(ContaUtentiCollegati(cartella), 1);
        QCOMPARE(RimuoviPresenzeOrfane(cartella), 0);
        QVERIFY(ProgrammiConPraticaAperta(cartella, 1).empty());
        // Left where it is: not this program's to remove.
        QVERIFY(!NaturaNonFile(cartella + "/ROSSI_ufficio_1.usr").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAccessoArchivio)
#include "tst_accessoarchivio.moc"
