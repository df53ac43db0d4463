// The backup engine on a real archive: copies under names of their own with
// their register rows, encrypted and reduced to the case tables; a failure at
// any step leaving the earlier copies and the register as they were; the
// property checks, the space check, the register operations; and a copy taken
// while another connection writes.

#include "backup/Backup.h"
#include "db/AccessoArchivio.h"
#include "platform/Database.h"
#include "platform/FileECartelle.h"
#include "platform/Impostazioni.h"
#include "support/ArchivioDiProva.h"
#include "support/BackupDiProva.h"
#include "support/DiscoPiccolo.h"
#include "support/FileDiProva.h"
#include "support/PraticheDiProva.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Adds cases da to a, both included, each with one advance and one expense that take the case's
// number as their own key. Ranges passed for the same archive must not overlap, or the keys would
// repeat.
void casi(Database &db, int da, int a)
{
    Transaction t(db);
    for (int i = da; i <= a; ++i) {
        PraticaDiProva p;
        p.id = i;
        p.numero = i;
        InserisciPratica(db, p);
        InserisciAcconto(db, i, i, 10000 * i, QStringLiteral("Acconto"));
        InserisciSpesa(db, i, i, 20000 * i, QStringLiteral("Spesa"));
    }
    t.commit();
}

// An engine set up as the backup command sets it, towards base.
std::unique_ptr<Backup> motore(ArchivioDiProva &a, const QString &base)
{
    auto b = std::make_unique<Backup>();
    PreparaBackup(*b, a.percorso(), base);
    return b;
}

// Name and content of every file in the folder, hidden ones included.
QMap<QString, QByteArray> contenuto(const QString &cartella)
{
    // Hidden files are listed too, so a working file left behind under a dotted name shows up as a
    // difference. The map is sorted by name, which makes two readings comparable whatever order
    // the disk lists them in.
    QMap<QString, QByteArray> r;
    for (const QFileInfo &f : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(f.filePath());
        file.open(QIODevice::ReadOnly);
        r.insert(f.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return r;
}

// Flattens every column of every register row into text, ordered by key, so that comparing two
// lists reveals an added, missing or altered row.
QStringList registro(Database &db)
{
    QStringList r;
    Statement s = db.prepare(QStringLiteral("SELECT * FROM \"Salvataggi\" ORDER BY \"IDBackup\""));
    while (s.step()) {
        QStringList campi;
        for (int i = 0; i < s.columnCount(); ++i)
            campi << s.value(i).toString();
        r << campi.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

// Archives and folders are created inside the test functions, so no data passes from one test to
// the next. What they do share is static: the hooks of Backup and, in one test, the settings
// folder and its reporter.
class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The hooks are static and some
    // capture local variables by reference; one left in place would be called after those
    // variables are gone.
    void init()
    {
        Backup::ImpostaSpazioLibero({});
        Backup::ImpostaSceltaCartella({});
    }

    void treCopieConNomiERigheProprie()
    {
        ArchivioDiProva a;
        casi(a.db(), 1, 3);
        QTemporaryDir base;
        QStringList file;
        for (int n = 0; n < 3; ++n) {
            // Round 0 copies cases 1 to 3, round 1 adds case 4 and round 2 case 5. The counts 3, 4
            // and 5 then tell which copy and which register row belong together.
            if (n > 0)
                casi(a.db(), 3 + n, 3 + n);
            auto b = motore(a, base.path());
            b->execBackup();
            QVERIFY2(b->ok(), qPrintable(b->errorMessage()));
            QCOMPARE(b->Pratiche(), 3 + n);
            QCOMPARE(b->percorso(), base.path());
            file << b->fileCopia();
        }
        // The runs follow each other at once and must still get different names: a set drops
        // repeats, so a clash would leave fewer than 3.
        QCOMPARE(QSet<QString>(file.begin(), file.end()).size(), 3);
        const QString cartella = QDir(base.path()).filePath(CartellaCopie);
        QCOMPARE(QFileInfo(cartella).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), QFile::Permissions{});
        QCOMPARE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).size(), 3);

        // A second object, which made no copies, reads the register back from the archive. The
        // table name and the key go in before setDB(), which opens the archive with them.
        Backup r;
        r.setTable(QStringLiteral("Salvataggi"));
        r.dbPassword(ArchivioDiProva::chiave());
        r.setDB(a.percorso());
        const std::vector<RigaSalvataggio> righe = r.getBackups(QStringLiteral("ASC"));
        QVERIFY(r.ok() && r.found());
        QCOMPARE(righe.size(), std::size_t(3));
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(righe[n].IDBackup, n + 1);
            QCOMPARE(righe[n].Percorso, file[n]);
            // The count is optional in a register row; -1 stands in for a missing one and can
            // never equal 3 + n.
            QCOMPARE(righe[n].Pratiche.value_or(-1), 3 + n);
            QCOMPARE(righe[n].versione(), QStringLiteral("6.1.0"));
            QVERIFY(QFileInfo(file[n]).fileName().startsWith(QLatin1String("NeriloVizar_")));
            QVERIFY(file[n].endsWith(QLatin1String(".db")));
            // Qt reports the owner's rights under both the Owner and the User flags, so both pairs
            // are masked out. Whatever remains would be access for the group or others, or a right
            // to execute.
            QCOMPARE(QFileInfo(file[n]).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                     QFile::Permissions{});

            // Encrypted with the archive's key, holding the case tables only.
            QFile f(file[n]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A plain SQLite database begins with this text in its first 16 bytes; an encrypted
            // one does not.
            QVERIFY(!f.read(16).startsWith("SQLite format 3"));
            Database copia(file[n], ArchivioDiProva::chiave());
            // "Salvataggi" is absent from the list: the register stays in the archive and is not
            // carried into the copies.
            QCOMPARE(copia.Tabelle(), (QStringList{"Acconti", "Pratiche", "Preferenze", "SpeseDanniMateriali"}));
            QCOMPARE(ContaRecord(copia, QStringLiteral("Pratiche")), 3 + n);
            QCOMPARE(ContaRecord(copia, QStringLiteral("Acconti")), 3 + n);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, Database(file[n], QString()));
            try {
                Database altra(file[n], QStringLiteral("AltraChiave"));
                QFAIL("a copy opened with another key");
            } catch (const DatabaseError &e) {
                // Any failure to open raises DatabaseError, so the cause is checked too: it must
                // say that the key is wrong, not that the file is damaged or unreadable.
                QCOMPARE(e.causa(), DatabaseError::Causa::ChiaveErrata);
            }
        }
        // The newest first for the restore window.
        QCOMPARE(r.getBackups(QStringLiteral("DESC")).front().Percorso, file[2]);
    }

    // A backup with one free block on the settings' disk: its record of the
    // folder under way does not fit, the settings file and the key's file
    // stay whole and what was not kept is told; the copy itself is made.
    void unBloccoLiberoPerLeImpostazioni()
    {
        QTemporaryDir cartella;
        const QString config = cartella.filePath("config");
        DiscoPiccolo disco(config, 256 * 1024);
        if (!disco.montato())
            QSKIP("no file system can be mounted here (not root)");
        // The previous value is kept because the variable belongs to the whole process, and later
        // tests read their settings through it.
        const QByteArray prima = qgetenv("NERILO_CONFIG_DIR");
        qputenv("NERILO_CONFIG_DIR", QFile::encodeName(config));
        QStringList detti;
        ImpostaSegnalazioneImpostazioni([&detti](const QString &t) { detti << t; });
        // A failing check returns from the function at once, so the restoring is left to a guard.
        // It is declared after the list of messages and therefore runs first, removing the
        // reporter before the list it writes to is destroyed.
        const auto ripristina = qScopeGuard([&prima] {
            prima.isEmpty() ? qunsetenv("NERILO_CONFIG_DIR") : qputenv("NERILO_CONFIG_DIR", prima);
            ImpostaSegnalazioneImpostazioni({});
        });
        // The key and the settings are written while there is still room, so that both files exist
        // whole before the disk is filled.
        QVERIFY(RegistraChiaveNuovoArchivio(ArchivioDiProva::chiave(), nullptr));
        // Larger than the free block: no new copy of it fits.
        QVERIFY(ScriviImpostazione(Impostazioni::Utente, Impostazioni::Società, QString(6000, QLatin1Char('s'))));
        const QByteArray impostazioni = LeggiFile(PercorsoImpostazioni());
        const QByteArray chiave = LeggiFile(PercorsoChiaveArchivio());
        disco.riempi(4096);
        QCOMPARE(SpazioLiberoUnita(config).value_or(-1), qint64(4096));

        ArchivioDiProva a;
        casi(a.db(), 1, 2);
        QTemporaryDir base;
        // The copy goes to a temporary folder outside the small disk, so only the writing of the
        // settings runs out of room and the backup itself can succeed.
        auto b = motore(a, base.path());
        b->execBackup();
        QVERIFY2(b->ok(), qPrintable(b->errorMessage()));
        QVERIFY(QFileInfo::exists(b->fileCopia()));
        QCOMPARE(LeggiFile(PercorsoImpostazioni()), impostazioni);
        QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), chiave);
        QVERIFY(!detti.isEmpty());
        QVERIFY2(detti.first().contains("spazio esaurito sul disco") && detti.first().contains("Il file è rimasto com'era"),
                 qPrintable(detti.first()));
    }

    void unGuastoLasciaTuttoComEra_data()
    {
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("versione");
        // These are the step names the engine passes to its guasto hook. Each row makes one of
        // them fail, with a valid version so that nothing else can stop the run.
        for (const char *p : {"cartella", "spazio", "copia", "riduzione", "compattazione", "verifica", "registro", "nome", "conferma"})
            QTest::newRow(p) << QString::fromLatin1(p) << QStringLiteral("6.1.0");
        // The register row refused once the copy is checked.
        QTest::newRow("versione non valida") << QString() << QStringLiteral("6.x.0");
        QTest::newRow("versione mancante") << QString() << QString();
    }

    void unGuastoLasciaTuttoComEra()
    {
        QFETCH(QString, passo);
        QFETCH(QString, versione);
        ArchivioDiProva a;
        casi(a.db(), 1, 2);
        QTemporaryDir base;
        // A first, successful backup leaves one copy and one register row: the state that the
        // failing run below must not touch.
        auto prima = motore(a, base.path());
        prima->execBackup();
        QVERIFY(prima->ok());
        prima.reset();
        const QString cartella = QDir(base.path()).filePath(CartellaCopie);
        const auto copie = contenuto(cartella);
        const QStringList righe = registro(a.db());

        auto b = motore(a, base.path());
        b->versione(versione);
        // The hook throws from inside the engine when the chosen step is reached. execBackup()
        // catches the error and reports it through ok() and errorMessage(), so nothing escapes to
        // the caller here. In the two rows with an empty step the hook lets the named steps pass
        // and the version causes the failure.
        b->guasto = [passo](const QString &p) {
            if (p == passo)
                throw ErroreProgramma(5, QStringLiteral("Guasto simulato: ") + p);
        };
        b->execBackup();
        QVERIFY(!b->ok());
        if (!passo.isEmpty())
            QCOMPARE(b->errorMessage(), QStringLiteral("Guasto simulato: ") + passo);
        else if (versione.isEmpty())
            QCOMPARE(b->errorMessage(), QStringLiteral("Non è stata impostata la proprietà \"versione\""));
        QVERIFY(!b->errorMessage().isEmpty());
        // After a failure no path is offered, so a caller cannot take an undone copy for a
        // finished one.
        QVERIFY(b->fileCopia().isEmpty());
        QCOMPARE(contenuto(cartella), copie);
        QCOMPARE(registro(a.db()), righe);
    }

    void proprietaNonImpostate_data()
    {
        // The property's name serves three times: as row name, as the setter to leave out and as
        // the text expected in the message.
        QTest::addColumn<QString>("manca");
        QTest::addColumn<int>("numero");
        QTest::newRow("backupTables") << "backupTables" << 6302;
        QTest::newRow("setDB") << "setDB" << 6303;
        QTest::newRow("backupFolder") << "backupFolder" << 6304;
        QTest::newRow("backupFile") << "backupFile" << 6305;
        QTest::newRow("sourceFile") << "sourceFile" << 6306;
        QTest::newRow("baseFolder") << "baseFolder" << 6307;
        QTest::newRow("dbPassword") << "dbPassword" << 6308;
    }

    void proprietaNonImpostate()
    {
        QFETCH(QString, manca);
        QFETCH(int, numero);
        ArchivioDiProva a;
        QTemporaryDir base;
        Backup b;
        b.setTable(QStringLiteral("Salvataggi"));
        b.dbPassword(ArchivioDiProva::chiave());
        if (manca != QLatin1String("setDB"))
            b.setDB(a.percorso());
        // setDB() needs the key at the moment it opens the archive, so the key is set first and
        // blanked only afterwards. The row then tests execBackup() without a key, not a failed
        // opening.
        if (manca == QLatin1String("dbPassword"))
            b.dbPassword(QString());
        if (manca != QLatin1String("sourceFile"))
            b.sourceFile(a.percorso());
        if (manca != QLatin1String("baseFolder"))
            b.baseFolder(base.path());
        if (manca != QLatin1String("backupFolder"))
            b.backupFolder(CartellaCopie);
        if (manca != QLatin1String("backupFile"))
            b.backupFile(QStringLiteral("NeriloVizar.db"));
        if (manca != QLatin1String("backupTables"))
            b.backupTables(QStringLiteral("Pratiche"));
        b.versione(QStringLiteral("6.1.0"));
        // A property left unset is thrown to the caller as ErroreBackup, unlike the failures
        // during the copy, which are kept in the object and read through ok().
        try {
            b.execBackup();
            QFAIL("no error");
        } catch (const ErroreBackup &e) {
            QCOMPARE(e.numero(), numero);
            QCOMPARE(e.sorgente(), QStringLiteral("execBackup"));
            QCOMPARE(e.descrizione(), QStringLiteral("Non è stata impostata la proprietà \"%1\"").arg(manca));
        }
        // The properties are checked before anything is written: not even the folder for the
        // copies may exist.
        QVERIFY(!QFileInfo::exists(QDir(base.path()).filePath(CartellaCopie)));

        // The table name is needed even earlier: setDB() itself throws without it, although the
        // key is there.
        Backup senzaTabella;
        senzaTabella.dbPassword(ArchivioDiProva::chiave());
        QVERIFY_THROWS_EXCEPTION(ErroreBackup, senzaTabella.setDB(a.percorso()));
    }

    // The archive's size against the free space, both in KB rounded half to even.
    void spazioLibero_data()
    {
        QTest::addColumn<qint64>("dimensione");
        QTest::addColumn<qint64>("libero");
        QTest::addColumn<bool>("accettato");
        // 10485760 bytes are 10240 KB. The free space must be strictly larger, so 10240 KB is
        // refused and 10241 KB accepted.
        QTest::newRow("10.240 KB su 10.240") << qint64(10485760) << qint64(10240) * 1024 << false;
        QTest::newRow("10.240 KB su 10.241") << qint64(10485760) << qint64(10241) * 1024 << true;
        // 1536 bytes are 1.5 KB, rounded to the even 2, and 2 KB free is not more than 2. The next
        // row's 2560 bytes are 2.5 KB, also rounded to 2, so 3 KB free is enough.
        QTest::newRow("1.536 byte sono 2 KB") << qint64(1536) << qint64(2048) << false;
        QTest::newRow("2.560 byte sono 2 KB") << qint64(2560) << qint64(3072) << true;
        QTest::newRow("2.560 byte su 2 KB") << qint64(2560) << qint64(2048) << false;
        // 5 TB is 5368709120 KB, a count that no longer fits in 32 bits. The first factor is
        // already 64-bit, so the product does not overflow.
        QTest::newRow("oltre i 2 TB") << qint64(10485760) << qint64(5) * 1024 * 1024 * 1024 * 1024 << true;
    }

    void spazioLibero()
    {
        QFETCH(qint64, dimensione);
        QFETCH(qint64, libero);
        QFETCH(bool, accettato);
        QTemporaryDir d;
        QFile sorgente(QDir(d.path()).filePath(QStringLiteral("NeriloVizar.db")));
        QVERIFY(sorgente.open(QIODevice::WriteOnly));
        QVERIFY(sorgente.resize(dimensione));
        sorgente.close();
        // The chooser answers with a trailing slash, and baseFolder() is expected to return the
        // path without it.
        const QString scelta = d.path() + QLatin1Char('/');
        Backup::ImpostaSceltaCartella([&](const QString &titolo) {
            // On failure QCOMPARE leaves with a bare return, which would not compile in a function
            // that returns a string. The inner lambda returns nothing and gives it a place to do
            // so.
            [&] { QCOMPARE(titolo, QStringLiteral("Selezionare una cartella in cui salvare i dati di Nerilo")); }();
            return scelta;
        });
        // The free space is supplied by the row, so the result does not depend on the disk the
        // test runs on.
        Backup::ImpostaSpazioLibero([&](const QString &) { return std::optional<std::int64_t>(libero); });
        Backup b;
        b.sourceFile(sorgente.fileName());
        b.selectBaseFolder();
        // The chosen folder is kept even when the space check refuses it; only ok() and the
        // message tell the two outcomes apart.
        QCOMPARE(b.baseFolder(), d.path());
        QCOMPARE(b.ok(), accettato);
        QCOMPARE(b.errorMessage(), accettato ? QString() : QStringLiteral("Non c'è spazio sufficiente sull'unità selezionata"));
    }

    // A folder removed (or its drive unplugged) after it was chosen is told
    // as gone, never as short of room, at the choice and at the backup.
    void cartellaRimossaDopoLaScelta()
    {
        QTemporaryDir d;
        const QString scelta = d.filePath(QStringLiteral("chiavetta"));
        QVERIFY(QDir().mkpath(scelta));
        QFile sorgente(d.filePath(QStringLiteral("NeriloVizar.db")));
        QVERIFY(sorgente.open(QIODevice::WriteOnly));
        // The source stays at zero bytes, so its size gives no ground for a message about space.
        sorgente.close();
        Backup::ImpostaSceltaCartella([&](const QString &) {
            // The folder disappears inside the chooser: after the user's choice, but before the
            // engine looks at the path it gets back.
            QDir().rmdir(scelta);
            return scelta;
        });
        Backup b;
        b.sourceFile(sorgente.fileName());
        b.selectBaseFolder();
        Backup::ImpostaSceltaCartella({});
        QVERIFY(!b.ok());
        QCOMPARE(b.errorMessage(), QStringLiteral("La cartella %1 non esiste più: è stata rimossa o rinominata, o il suo disco "
                                                  "è stato scollegato, dopo che era stata scelta.").arg(scelta));

        // The same vanished path is now handed straight to a backup, without the chooser, as when
        // the folder goes after an accepted choice.
        ArchivioDiProva a;
        Backup copia;
        PreparaBackup(copia, a.percorso(), scelta);
        copia.execBackup();
        QVERIFY(!copia.ok());
        QVERIFY2(copia.errorMessage().contains(QStringLiteral("il file o la cartella non esistono")), qPrintable(copia.errorMessage()));
        QVERIFY(!copia.errorMessage().contains(QStringLiteral("spazio")));
    }

    void registroDelleCopie()
    {
        ArchivioDiProva a;
        // With the register gone, setDB() has to create it again, which the check after it
        // confirms.
        a.db().executeScript(QStringLiteral("DROP TABLE \"Salvataggi\""));
        Backup b;
        b.setTable(QStringLiteral("Salvataggi"));
        b.dbPassword(ArchivioDiProva::chiave());
        b.setDB(a.percorso());
        QVERIFY(a.db().EsisteTabella(QStringLiteral("Salvataggi")));
        QVERIFY(b.getBackups().empty());
        // An empty register is not an error: ok() stays true and only found() is false.
        QVERIFY(b.ok() && !b.found());

        // The dates are May, June and April, so their order differs from that of the keys 1, 2 and
        // 3. Descending by date gives June, May, April, which sorting by key could not produce.
        const QList<QDateTime> date{QDateTime(QDate(2024, 5, 1), QTime(9, 0)), QDateTime(QDate(2024, 6, 1), QTime(9, 0)),
                                    QDateTime(QDate(2024, 4, 1), QTime(9, 0))};
        // save() writes only the register row, so no copy is made towards this folder.
        b.baseFolder(QStringLiteral("/media/chiavetta"));
        b.backupFolder(CartellaCopie);
        for (const QDateTime &d : date) {
            b.Data(d);
            b.Pratiche(7);
            b.versione(QStringLiteral("10.0.95"));
            b.save();
            QVERIFY2(b.ok(), qPrintable(b.errorMessage()));
        }
        QCOMPARE(b.idbackup(), 3);
        const auto desc = b.getBackups(QStringLiteral("DESC"));
        QCOMPARE(desc.size(), std::size_t(3));
        QCOMPARE(desc[0].Data, date[1]);
        QCOMPARE(desc[2].Data, date[2]);
        QCOMPARE(desc[0].versione(), QStringLiteral("10.0.95"));
        // An empty order means ascending: April, the last row saved, comes first.
        b.collatingOrder(QString());
        QCOMPARE(b.getBackups().front().Data, date[2]);

        // getBackup() loads the row into the object itself, so its values are read through the
        // same names that set them. Key 2 is the June row.
        b.getBackup(2);
        QVERIFY(b.found());
        QCOMPARE(b.Data(), date[1]);
        QCOMPARE(b.Pratiche(), 7);
        QCOMPARE(b.versione(), QStringLiteral("10.0.95"));
        b.getBackup(99);
        QVERIFY(b.ok() && !b.found());

        // The key of a deleted last row is given again.
        b.Delete(3);
        QVERIFY(b.ok());
        b.save();
        QCOMPARE(b.idbackup(), 3);
        QCOMPARE(ContaRecord(a.db(), QStringLiteral("Salvataggi")), 3);
        // A version piece out of range fails the write, nothing is written.
        b.versione(QStringLiteral("1.256.0"));
        b.save();
        QVERIFY(!b.ok());
        QCOMPARE(ContaRecord(a.db(), QStringLiteral("Salvataggi")), 3);
    }

    // Another user's open transaction is not in the copy; commits that
    // arrive while copies are made land whole or not at all.
    void copiaMentreUnAltroScrive()
    {
        ArchivioDiProva a;
        casi(a.db(), 1, 10);
        QTemporaryDir base;
        {
            Database altro(a.percorso(), ArchivioDiProva::chiave());
            // The second connection keeps its transaction open while the copy starts, so cases 11
            // to 15 are written but not yet committed.
            Transaction t(altro);
            for (int i = 11; i <= 15; ++i) {
                PraticaDiProva p;
                p.id = i;
                p.numero = i;
                InserisciPratica(altro, p);
            }
            auto b = motore(a, base.path());
            // The commit comes at the step after the copy, so the copy holds 10 cases and the
            // archive ends with 15. It also has to come before the register row is written: SQLite
            // admits one writer at a time, and this same thread could not release the lock while
            // waiting for it.
            b->guasto = [&](const QString &p) {
                if (p == QLatin1String("riduzione"))
                    t.commit();
            };
            b->execBackup();
            QVERIFY2(b->ok(), qPrintable(b->errorMessage()));
            QCOMPARE(b->Pratiche(), 10);
            Database copia(b->fileCopia(), ArchivioDiProva::chiave());
            QCOMPARE(ContaRecord(copia, QStringLiteral("Pratiche")), 10);
            QCOMPARE(ContaRecord(a.db(), QStringLiteral("Pratiche")), 15);
        }

        std::atomic<bool> fine{false};
        std::atomic<int> scritte{0};
        std::thread scrittore([&] {
            Database altro(a.percorso(), ArchivioDiProva::chiave());
            // Keys start at 100, clear of cases 1 to 15, so a filter on 100 and above finds only
            // this writer's cases. Advances take 2i and 2i + 1: case 100 gets 200 and 201, case
            // 101 gets 202 and 203.
            for (int i = 100; !fine; ++i) {
                Transaction t(altro);
                PraticaDiProva p;
                p.id = i;
                p.numero = i;
                InserisciPratica(altro, p);
                InserisciAcconto(altro, 2 * i, i, 100, QStringLiteral("uno"));
                InserisciAcconto(altro, 2 * i + 1, i, 100, QStringLiteral("due"));
                t.commit();
                ++scritte;
                // A user's saves come apart in time; a writer that never
                // lets go would starve every other user alike.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        // Stops and joins the writer on every way out, including a failed check that returns
        // early: destroying a thread that is still joinable ends the program. Being declared last,
        // it is destroyed before the flag and the thread it refers to.
        struct Attesa
        {
            std::atomic<bool> &fine;
            std::thread &t;
            ~Attesa()
            {
                fine = true;
                t.join();
            }
        } attesa{fine, scrittore};
        QStringList file;
        for (int n = 0; n < 3; ++n) {
            // Waits for more than 5, 10 and then 15 commits, so the writer is known to be at work
            // before each copy is taken.
            QTRY_VERIFY(scritte > 5 * (n + 1));
            auto b = motore(a, base.path());
            b->execBackup();
            QVERIFY2(b->ok(), qPrintable(b->errorMessage()));
            file << b->fileCopia();
            Database copia(b->fileCopia(), ArchivioDiProva::chiave());
            QCOMPARE(copia.scalar(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
            // The count the engine reports must describe the same moment as the copy. A count
            // taken from the live archive at another time could include cases the copy lacks.
            QCOMPARE(ContaRecord(copia, QStringLiteral("Pratiche")), b->Pratiche());
            // Every case written by the other user comes with both its advances.
            QCOMPARE(ContaRecord(copia, QStringLiteral("Acconti"), QStringLiteral("\"IDPratica\" >= 100")),
                     2 * ContaRecord(copia, QStringLiteral("Pratiche"), QStringLiteral("\"IDPratica\" >= 100")));
        }
        // One row from the backup with the open transaction and three from the loop: no register
        // row was lost to the competing writer.
        QCOMPARE(ContaRecord(a.db(), QStringLiteral("Salvataggi")), 4);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
