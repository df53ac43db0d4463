/*
 * Exercises the database layer on real files in one temporary directory: opening, binding and
 * reading values, transactions, locks, size limits and the catalogue probes. Tests that need a
 * working file get it from crea, which makes it with a small table t, and then drive it through
 * execute, prepare and scalar. Where a second connection matters it is opened on the same path, to
 * meet the first one's lock or to change the catalogue under it. Failures arrive as DatabaseError
 * and are judged by their cause, the text for the user and the engine's own text. The tests share
 * the directory, so each keeps to file names of its own.
 */
#include "platform/Database.h"
#include "support/FileDiProva.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

class TestDatabase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString percorso(const QString &nome) const { return m_dir.filePath(nome); }

    // The column v has no declared type, so SQLite stores what is bound without converting it. The
    // id column is the row's own key, which lets a repeated id raise a UNIQUE error. The CREATE
    // TABLE has no IF NOT EXISTS: a path is meant to be created once. The connection closes when
    // the returned pointer goes.
    static std::unique_ptr<Database> crea(const QString &p, const QString &chiave = QStringLiteral("ChiaveDiProva"))
    {
        Database::Opzioni o;
        o.apertura = Database::Apertura::Creazione;
        auto db = std::make_unique<Database>(p, chiave, o);
        db->executeScript(QStringLiteral("CREATE TABLE t (id INTEGER NOT NULL PRIMARY KEY, v)"));
        return db;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fileCifratoEChiaveErrata()
    {
        const QString p = percorso(QStringLiteral("cifrato.db"));
        {
            // The key holds both kinds of quote, so it would be cut short or refused if it reached
            // the engine inside a quoted text without escaping. The block closes the connection
            // before the raw bytes are read below.
            auto db = crea(p, QStringLiteral("chiave'con\"apici"));
            db->execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), 1, QStringLiteral("segreto"));
        }
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenuto = f.readAll();
        // The length is given because the header of a plain SQLite file is 15 characters and a
        // NUL, 16 bytes in all; without it the NUL would end the array early.
        QVERIFY(!contenuto.startsWith(QByteArray("SQLite format 3\0", 16)));
        QVERIFY(!contenuto.contains("segreto"));
        f.close();

        // The constructor itself must refuse the key, not the first query after it. QFAIL returns
        // from the test by default, so the catch below does not swallow it.
        try {
            Database db(p, QStringLiteral("altra"));
            QFAIL("opened with a wrong key");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::ChiaveErrata);
            QVERIFY(e.messaggio().contains(QStringLiteral("password")));
        }
        // The same file still opens with the right key, so the refused attempt left it usable.
        Database db(p, QStringLiteral("chiave'con\"apici"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT v FROM t WHERE id = ?"), 1)->toString(), QStringLiteral("segreto"));
    }

    void fileMancanteEDanneggiato()
    {
        try {
            Database db(percorso(QStringLiteral("manca.db")), QStringLiteral("x"));
            QFAIL("opened a missing file");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::FileMancante);
        }
        // SQLite by default creates a file that is not there; a mistyped path must not leave an
        // empty archive behind.
        QVERIFY(!QFile::exists(percorso(QStringLiteral("manca.db"))));

        const QString p = percorso(QStringLiteral("rotto.db"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 1500 is not a multiple of 512, SQLite's smallest page, so this cannot be a whole
        // database. The cause expected is damage, not the wrong key reported for the intact file
        // of the test above.
        f.write(QByteArray(1500, 'x'));
        f.close();
        try {
            Database db(p, QStringLiteral("x"));
            QFAIL("opened a damaged file");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Danneggiato);
        }
    }

    void bindELettura()
    {
        auto db = crea(percorso(QStringLiteral("tipi.db")));
        db->executeScript(QStringLiteral(
            "CREATE TABLE tipi (i INTEGER, r REAL, s TEXT, m INTEGER, d TEXT, dt TEXT, b INTEGER, n INTEGER)"));
        const QDate giorno(2009, 3, 31);
        const QDateTime momento(QDate(2010, 1, 2), QTime(13, 4, 5));
        // 9007199254740993 is 2^53 + 1, which a double cannot hold: passed through one it would
        // come back as 9007199254740992. The other values take one bind type each, with nullptr
        // for NULL.
        db->execute(QStringLiteral("INSERT INTO tipi VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    std::int64_t(9007199254740993LL), 0.1, QStringLiteral("Età «così»"),
                    Money::fromRaw(12345600), giorno, momento, true, nullptr);
        Statement s = db->prepare(QStringLiteral("SELECT i, r, s, m, d, dt, b, n, typeof(m), typeof(d) FROM tipi"));
        QVERIFY(s.step());
        QCOMPARE(*s.int64(0), std::int64_t(9007199254740993LL));
        QCOMPARE(*s.real(1), 0.1);
        QCOMPARE(s.text(2), QStringLiteral("Età «così»"));
        QCOMPARE(*s.money(3), Money::fromRaw(12345600));
        QCOMPARE(*s.date(4), giorno);
        QCOMPARE(*s.dateTime(5), momento);
        // Date and time are kept as text with zero-padded parts, 13:04:05 and not 13:4:5, so that
        // comparing the texts also compares the moments.
        QCOMPARE(s.text(5), QStringLiteral("2010-01-02 13:04:05"));
        QVERIFY(s.boolean(6));
        QVERIFY(s.isNull(7));
        // On a NULL column the typed readers give a result that tests false, and text gives an
        // empty string; a caller that must tell NULL from an empty text has to ask isNull.
        QVERIFY(!s.int64(7));
        QVERIFY(!s.money(7));
        QVERIFY(!s.date(7));
        QVERIFY(!s.boolean(7));
        QCOMPARE(s.text(7), QString());
        // Columns 8 and 9 are the typeof results: an amount is stored as an integer, with no
        // rounding from a REAL, and a date as text.
        QCOMPARE(s.text(8), QStringLiteral("integer"));
        QCOMPARE(s.text(9), QStringLiteral("text"));
        QVERIFY(!s.step());

        // Single columns carry the 32-bit value back.
        db->execute(QStringLiteral("UPDATE tipi SET r = ?"), static_cast<double>(0.3f));
        Statement r = db->prepare(QStringLiteral("SELECT r FROM tipi"));
        QVERIFY(r.step());
        QCOMPARE(*r.single(0), 0.3f);
        // 0.3f widened to a double is about 0.3000000119, and that is what the column holds. Read
        // as a double it differs from 0.3; only narrowing it back to 32 bits gives 0.3f again.
        QVERIFY(*r.real(0) != 0.3);

        // Variants bind by their type; an invalid date is Null.
        db->execute(QStringLiteral("UPDATE tipi SET m = ?, d = ?, s = ?"), QVariant::fromValue(Money::fromInteger(-2)),
                    QDate(), QVariant());
        Statement v = db->prepare(QStringLiteral("SELECT m, d, s FROM tipi"));
        QVERIFY(v.step());
        QCOMPARE(*v.money(0), Money::fromInteger(-2));
        // The invalid QDate and the empty QVariant are both stored as NULL, not as an empty text,
        // which isNull would not recognise.
        QVERIFY(v.isNull(1));
        QVERIFY(v.isNull(2));

        // A value meant as data never becomes SQL.
        db->execute(QStringLiteral("UPDATE tipi SET s = ?"), QStringLiteral("x'); DROP TABLE tipi; --"));
        // The table is still there, so the quote and the DROP in the bound text were stored as
        // characters.
        QVERIFY(db->EsisteTabella(QStringLiteral("tipi")));
    }

    void erroriConTestoSqlite()
    {
        auto db = crea(percorso(QStringLiteral("errori.db")));
        // The engine's words stay with the error, for the log; the user reads the program's.
        QStringList registro;
        // The callback collects what the layer logs, to be counted at the end; it holds a
        // reference to the local list.
        ImpostaRegistroErroriArchivio([&](const QString &t) { registro << t; });
        try {
            db->execute(QStringLiteral("INSERT INTO manca VALUES (1)"));
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY(e.testoArchivio().contains(QStringLiteral("no such table")));
            // A missing table is told to the user as an empty or damaged archive, since it says
            // nothing they could act on otherwise; the table's absence stays in testoArchivio.
            QVERIFY2(e.messaggio().startsWith(QStringLiteral("Il file dell'archivio è vuoto o danneggiato")), qPrintable(e.messaggio()));
        }
        db->execute(QStringLiteral("INSERT INTO t (id) VALUES (?)"), 1);
        try {
            db->execute(QStringLiteral("INSERT INTO t (id) VALUES (?)"), 1);
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY(e.testoArchivio().contains(QStringLiteral("UNIQUE")));
            QCOMPARE(e.causa(), DatabaseError::Causa::Duplicato);
            QCOMPARE(e.messaggio(), QStringLiteral("Il dato è già presente nell'archivio."));
        }
        // Taken off before the list goes out of scope: later tests raise errors too and would call
        // into a list that no longer exists.
        ImpostaRegistroErroriArchivio({});
        // Two failures, two entries: the insert that succeeded between them adds none.
        QCOMPARE(registro.size(), 2);
        QVERIFY(registro.last().contains(QStringLiteral("UNIQUE constraint failed")));
    }

    // The conditions a user can act on, as the user reads them: never the engine's English.
    void messaggiPerLUtente()
    {
        // Connection a holds the write lock while b, opened beforehand with a wait of only 50 ms,
        // tries to write; the short wait keeps the test quick.
        const QString p = percorso(QStringLiteral("messaggi.db"));
        auto a = crea(p);
        Database::Opzioni breve;
        breve.attesaBloccoMs = 50;
        Database b(p, QStringLiteral("ChiaveDiProva"), breve);
        a->executeScript(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            b.execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
            QFAIL("two writers at once");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.messaggio(), QStringLiteral("L'archivio è in uso da parte di un altro utente. Riprovare tra qualche istante."));
            QVERIFY(e.testoArchivio().contains(QStringLiteral("database is locked")));
        }
        // Ends the transaction, so that the inserts below are each committed on their own.
        a->executeScript(QStringLiteral("ROLLBACK"));

        // A full disk, as the engine sees it when the file may not grow.
        a->executeScript(QStringLiteral("PRAGMA max_page_count = 3"));
        try {
            // 1990 rows of 500 characters are at least 995000 bytes, while three pages hold 196608
            // even at SQLite's largest page of 65536, so the limit is met whatever the page size.
            for (int i = 10; i < 2000; ++i)
                a->execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), i, QString(500, QLatin1Char('x')));
            QFAIL("the file grew past its limit");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::DiscoPieno);
            // The folder is named: the data folder for the archive, the target for a copy.
            QCOMPARE(e.messaggio(), QStringLiteral("Spazio esaurito sul disco della cartella %1. Liberare spazio e riprovare.").arg(m_dir.path()));
            QVERIFY(e.testoArchivio().contains(QStringLiteral("full")));
        }
    }

    void transazioni()
    {
        auto db = crea(percorso(QStringLiteral("tx.db")));
        auto conta = [&] { return db->scalar(QStringLiteral("SELECT count(*) FROM t"))->toLongLong(); };
        try {
            // Nothing calls commit: the exception unwinds the block, and the destructor of tx
            // undoes the insert.
            Transaction tx(*db);
            db->execute(QStringLiteral("INSERT INTO t (id) VALUES (?)"), 1);
            throw std::runtime_error("interrotto");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!db->inTransazione());
        QCOMPARE(conta(), 0);

        {
            // From here an outer transaction holds two inner ones, the first failing and the
            // second committed. Rows 1 and 3 must remain and row 2 must go, hence the count of 2
            // below.
            Transaction esterna(*db);
            QVERIFY(!esterna.annidata());
            db->execute(QStringLiteral("INSERT INTO t (id) VALUES (?)"), 1);
            try {
                Transaction interna(*db);
                QVERIFY(interna.annidata());
                db->execute(QStringLiteral("INSERT INTO t (id) VALUES (?)"), 2);
                // Row 1 was already inserted by the outer transaction, so this throws before
                // commit is reached and the inner destructor takes back row 2, but not row 1.
                db->execute(QStringLiteral("INSERT INTO t (id) VALUES (?)"), 1); // fails
                interna.commit();
            } catch (const DatabaseError &) {
            }
            // Undoing the inner transaction must leave the outer one open; otherwise row 3 and the
            // final commit would have nothing to belong to.
            QVERIFY(db->inTransazione());
            {
                Transaction interna(*db);
                db->execute(QStringLiteral("INSERT INTO t (id) VALUES (?)"), 3);
                interna.commit();
            }
            esterna.commit();
        }
        QCOMPARE(conta(), 2);
        // With no matching row, scalar gives an empty result, which differs from a row holding
        // NULL.
        QVERIFY(!db->scalar(QStringLiteral("SELECT id FROM t WHERE id = 2")));
    }

    void bloccoDiUnAltraConnessione()
    {
        const QString p = percorso(QStringLiteral("blocco.db"));
        auto a = crea(p);
        Database::Opzioni breve;
        breve.attesaBloccoMs = 50;
        Database b(p, QStringLiteral("ChiaveDiProva"), breve);
        a->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            // The constructor must throw. A plain BEGIN takes no lock and would succeed here,
            // putting the failure off to the first statement.
            Transaction tx(b);
            QFAIL("two writers at once");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Bloccato);
        }
        try {
            // Opening reads the file, so it meets the lock too. It must be reported as a lock:
            // taken for a wrong key or a damaged file, it would mislead the user.
            Database c(p, QStringLiteral("ChiaveDiProva"), breve);
            QFAIL("opened a file locked exclusively");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Bloccato);
        }
        a->executeScript(QStringLiteral("ROLLBACK"));
        // Once the lock is gone, the connection that was refused works without being reopened.
        Transaction tx(b);
        tx.commit();
    }

    // Other connections of this process opened on the file and closed again
    // while one holds the write lock (a copy's source, the backup engine's
    // register): the lock is still held, for every other process to see.
    void altreConnessioniLascianoIlBlocco()
    {
        const QString p = percorso(QStringLiteral("blocco-tenuto.db"));
        auto a = crea(p);
        a->executeScript(QStringLiteral("BEGIN IMMEDIATE"));
        {
            // On POSIX systems, closing any descriptor of a file drops all the record locks the
            // process holds on it, even those taken through another descriptor. The end of this
            // block, where b and c close, is therefore the moment under test.
            Database b(p, QStringLiteral("ChiaveDiProva"));
            Database::Opzioni lettura;
            lettura.apertura = Database::Apertura::SolaLettura;
            Database c(p, QStringLiteral("ChiaveDiProva"), lettura);
            // BEGIN IMMEDIATE keeps out other writers but not readers, so the count succeeds while
            // the lock is held.
            QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t"))->toLongLong(), 0);
        }
        // The engine's write lock is a record lock on its reserved byte;
        // a lock of an open file description sees it (and conflicts with it)
        // even from this process.
        const int fd = ::open(QFile::encodeName(p).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        // Zeroed because the calls for open file description locks require l_pid to be 0 and fail
        // otherwise.
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        // A record lock may cover bytes past the end of the file, so this works on a small file
        // although the offset is just over 1 GiB.
        l.l_start = 0x40000001;
        l.l_len = 1;
        // The call takes no lock: it overwrites l with the lock that stands in the way, or sets
        // l_type to F_UNLCK if there is none. A descriptor on the file must not be closed before
        // this, or the close itself would drop the lock being looked for.
        QCOMPARE(::fcntl(fd, F_OFD_GETLK, &l), 0);
        ::close(fd);
        QCOMPARE(l.l_type, short(F_WRLCK));
        // The process id shows that it is this process's ordinary record lock; one owned by an
        // open file description would be reported as -1.
        QCOMPARE(l.l_pid, ::getpid());
    }

    // A file-size limit (ulimit -f, the signal ignored as the program does)
    // refuses the engine's write as a full disk does; the user reads that
    // it is the limit, not the disk.
    void limiteDiDimensioneDetto()
    {
        const QString p = percorso(QStringLiteral("limitato.db"));
        auto db = crea(p);
        bool rifiutata = false;
        {
            // Room for 8192 bytes beyond the present size, against about a megabyte of rows, so
            // the refusal comes while the data is being written. The limit object lives only for
            // this block.
            FileLimitati limite(QFileInfo(p).size() + 8192);
            QVERIFY(limite.attivo());
            try {
                Transaction tx(*db);
                for (int i = 1; i < 2000; ++i)
                    db->execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), i, QString(500, QLatin1Char('x')));
                // Inside the try because the engine may keep changed pages in memory and meet the
                // limit only when commit writes them out.
                tx.commit();
            } catch (const DatabaseError &e) {
                rifiutata = true;
                QCOMPARE(e.causa(), DatabaseError::Causa::DiscoPieno);
                // Told as the limit it is: freeing disk space would not lift it.
                QCOMPARE(e.messaggio(), QStringLiteral("Un file della cartella %1 non può crescere oltre la dimensione massima che il "
                                                       "sistema concede ai file di questo programma (limite sulla dimensione dei file): "
                                                       "liberare spazio non basta. Chiedere all'amministratore del sistema di alzare o "
                                                       "togliere il limite e riprovare.")
                                            .arg(m_dir.path()));
            }
        }
        // Without this flag the test would pass even if all the rows had been written and nothing
        // refused.
        QVERIFY(rifiutata);
        // The inserts that succeeded before the refusal are gone with the transaction, and the
        // connection still answers.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM t"))->toLongLong(), 0);
    }

    // The statements kept prepared, the fields read once and the probes
    // follow every change of the catalogue, this connection's or another's.
    void catalogoCambiato_data()
    {
        QTest::addColumn<bool>("altraConnessione");
        QTest::newRow("questa connessione") << false;
        QTest::newRow("un'altra connessione") << true;
    }

    void catalogoCambiato()
    {
        QFETCH(bool, altraConnessione);
        const QString p = percorso(QStringLiteral("catalogo-%1.db").arg(altraConnessione));
        auto db = crea(p);
        db->execute(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 'a')"));
        // These three calls ask for the fields, the probe and the query before the change, so that
        // there are remembered answers that could go stale.
        QCOMPARE(db->Campi(QStringLiteral("t")), QStringList({QStringLiteral("id"), QStringLiteral("v")}));
        QVERIFY(db->EsisteCampo(QStringLiteral("t"), QStringLiteral("v")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT v FROM t WHERE id = ?"), 1)->toString(), QStringLiteral("a"));

        // Stays null in the row for this connection, and the change then goes through db itself.
        std::unique_ptr<Database> altra;
        if (altraConnessione)
            altra = std::make_unique<Database>(p, QStringLiteral("ChiaveDiProva"));
        (altra ? *altra : *db).executeScript(QStringLiteral(
            "DROP TABLE t; CREATE TABLE t (id INTEGER NOT NULL PRIMARY KEY, w); INSERT INTO t (id, w) VALUES (1, 'b')"));

        QVERIFY(!db->EsisteCampo(QStringLiteral("t"), QStringLiteral("v")));
        QVERIFY(db->EsisteCampo(QStringLiteral("t"), QStringLiteral("w")));
        QCOMPARE(db->Campi(QStringLiteral("t")), QStringList({QStringLiteral("id"), QStringLiteral("w")}));
        // The same text as the query that worked above: a statement kept from then must not go on
        // answering for the column that was dropped.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->scalar(QStringLiteral("SELECT v FROM t WHERE id = ?"), 1));
        QCOMPARE(db->scalar(QStringLiteral("SELECT w FROM t WHERE id = ?"), 1)->toString(), QStringLiteral("b"));
    }

    // A field added in a transaction that is rolled back is gone, also when
    // a later change brings the catalogue back to the same version number
    // with another field (an upgrade step undone, then another one).
    void catalogoDopoAnnullamento_data()
    {
        QTest::addColumn<bool>("altraConnessione");
        QTest::addColumn<bool>("annidata");
        QTest::newRow("questa connessione") << false << false;
        QTest::newRow("un'altra connessione") << true << false;
        QTest::newRow("un'altra connessione, transazione annidata") << true << true;
    }

    void catalogoDopoAnnullamento()
    {
        QFETCH(bool, altraConnessione);
        QFETCH(bool, annidata);
        const QString p = percorso(QStringLiteral("annullamento-%1-%2.db").arg(altraConnessione).arg(annidata));
        auto db = crea(p);
        QCOMPARE(db->Campi(QStringLiteral("t")), QStringList({QStringLiteral("id"), QStringLiteral("v")}));
        {
            // In the nested row the outer transaction is begun first and later committed, so the
            // undone step is only a part of a transaction that succeeds.
            std::optional<Transaction> esterna;
            if (annidata)
                esterna.emplace(*db);
            {
                // Left without a commit on purpose: the end of the block undoes the added column.
                Transaction tx(*db);
                db->executeScript(QStringLiteral("ALTER TABLE t ADD COLUMN x"));
                // Inside the transaction the new field is seen at once, and names match whatever
                // their case.
                QVERIFY(db->EsisteCampo(QStringLiteral("T"), QStringLiteral("X")));
                QCOMPARE(db->Campi(QStringLiteral("t")), QStringList({QStringLiteral("id"), QStringLiteral("v"), QStringLiteral("x")}));
            }
            if (esterna)
                esterna->commit();
        }
        std::unique_ptr<Database> altra;
        if (altraConnessione)
            altra = std::make_unique<Database>(p, QStringLiteral("ChiaveDiProva"));
        (altra ? *altra : *db).executeScript(QStringLiteral("ALTER TABLE t ADD COLUMN y"));

        // Say the catalogue's version was 5: adding x made it 6, the undo brought it back to 5,
        // and adding y makes it 6 again. Fields remembered under the number 6 alone would still
        // list x here.
        QCOMPARE(db->Campi(QStringLiteral("t")), QStringList({QStringLiteral("id"), QStringLiteral("v"), QStringLiteral("y")}));
        QVERIFY(!db->EsisteCampo(QStringLiteral("T"), QStringLiteral("X")));
        QVERIFY(db->EsisteCampo(QStringLiteral("T"), QStringLiteral("Y")));
        // The name comes back as the catalogue spells it, y for Y; an unknown field throws instead
        // of returning something.
        QCOMPARE(db->CampoVerificato(QStringLiteral("t"), QStringLiteral("Y")), QStringLiteral("y"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->CampoVerificato(QStringLiteral("t"), QStringLiteral("x")));
    }

    void sondeCatalogo_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("indice");
        QTest::addColumn<bool>("atteso");
        QTest::newRow("esatto") << "IndiciCollettivitàNazionale" << "Età" << "Anno" << true;
        // SQLite itself ignores case only for the ASCII letters, so À and à match only if the
        // program folds them.
        QTest::newRow("maiuscole accentate") << "INDICICOLLETTIVITÀNAZIONALE" << "ETÀ" << "ANNO" << true;
        QTest::newRow("minuscole") << "indicicollettivitànazionale" << "età" << "anno" << true;
        // Only case is ignored, not accents: à and a are different letters, and all the probes
        // must say no.
        QTest::newRow("senza accento") << "IndiciCollettivitaNazionale" << "Eta" << "Anno" << false;
    }

    void sondeCatalogo()
    {
        // This function runs once for each data row, and the static connection lets them share one
        // file, created at the first row.
        static std::unique_ptr<Database> db;
        if (!db) {
            db = crea(percorso(QStringLiteral("sonde.db")));
            db->executeScript(QStringLiteral(
                "CREATE TABLE \"IndiciCollettivitàNazionale\" (\"Anno\" INTEGER NOT NULL PRIMARY KEY, \"Età\" REAL);"
                "CREATE INDEX \"IndiciCollettivitàNazionale__Anno\" ON \"IndiciCollettivitàNazionale\" (\"Anno\");"
                "CREATE TABLE \"DB_Micropermanente_L*_57/2001_(01-04-2002)\" (\"Invalidità\" INTEGER, \"1\" INTEGER)"));
        }
        QFETCH(QString, tabella);
        QFETCH(QString, campo);
        QFETCH(QString, indice);
        QFETCH(bool, atteso);
        QCOMPARE(db->EsisteTabella(tabella), atteso);
        QCOMPARE(db->EsisteCampo(tabella, campo), atteso);
        // The index is asked for by its short name: Anno stands for
        // IndiciCollettivitàNazionale__Anno, the table's name and two underscores put before it.
        QCOMPARE(db->EsisteIndice(tabella, indice), atteso);
        // SQLite makes no index for an INTEGER PRIMARY KEY, so this name has to be answered from
        // the table's key. The second table has no key, and the same question gets a no below.
        QCOMPARE(db->EsisteIndice(tabella, QStringLiteral("PrimaryKey")), atteso);
        if (atteso)
            QCOMPARE(db->TabellaVerificata(tabella), QStringLiteral("IndiciCollettivitàNazionale"));
        else
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db->TabellaVerificata(tabella));

        // A name with a slash, an asterisk, brackets and hyphens, and a field called 1, work only
        // if names are quoted wherever they enter SQL.
        const QString strano = QStringLiteral("DB_Micropermanente_L*_57/2001_(01-04-2002)");
        QVERIFY(db->EsisteCampo(strano, QStringLiteral("1")));
        QVERIFY(!db->EsisteIndice(strano, QStringLiteral("PrimaryKey")));
        QVERIFY(!db->EsisteTabella(QStringLiteral("x\"; DROP TABLE t; --")));
        // A quote within a name is doubled and the whole is put in quotes, so the name cannot end
        // early.
        QCOMPARE(QuotaIdentificatore(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
        // This table was created last but comes first, ahead of IndiciCollettivitàNazionale and t:
        // the list is not in order of creation.
        QCOMPARE(db->Tabelle().first(), strano);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
