// The merge of a copy into the archive, on two archives of our own read
// through the reading interface: which cases are added, written over or left
// alone; the child rows replaced and re-keyed; the copy rule for copies of an
// older layout; the preferences; Retry and Cancel after a failed step.

#include "backup/FusioneArchivio.h"
#include "core/Errori.h"
#include "db/AccessoArchivio.h"
#include "db/SorgentiArchivio.h"
#include "support/ArchivioDiProva.h"
#include "support/FileDiProva.h"
#include "support/PraticheDiProva.h"
#include "support/ProcessoFiglio.h"
#include "support/RigheDiProva.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A case with its time stamp ("" for Null).
void pratica(Database &db, qint32 id, qint64 numero, const QString &nome, const QString &ultimaModifica)
{
    PraticaDiProva p;
    p.id = id;
    p.numero = numero;
    p.danneggiato = nome;
    p.ultimaModifica = ultimaModifica;
    InserisciPratica(db, p);
    if (ultimaModifica.isEmpty())
        db.execute(QStringLiteral("UPDATE \"Pratiche\" SET \"UltimaModifica\" = NULL WHERE \"IDPratica\" = ?"), static_cast<qint64>(id));
}

// Looks up by number alone, so it suits only numbers that a single case holds. A missing case
// gives an empty string, which makes the caller's comparison fail instead of stopping the test on
// an empty optional.
QString danneggiato(Database &db, qint64 numero)
{
    return db.scalar(QStringLiteral("SELECT \"Danneggiato\" FROM \"Pratiche\" WHERE \"NumeroPratica\" = ?"), numero)
        .value_or(QVariant())
        .toString();
}

// Opens the copy by its path with the test key, for the length of one merge. The copy's test
// connection may still be open, so whatever a test wrote there must be committed before this call.
EsitoFusione fondi(Database &archivio, const QString &copia, OpzioniFusione o = {})
{
    SorgenteCifrata sorgente(copia, ArchivioDiProva::chiave());
    return FondiArchivio(archivio, sorgente, o);
}

} // namespace

// Each test fills an archive a and a copy c, merges c into a through fondi(), then checks both the
// returned outcome and the rows now in a. The hooks in OpzioniFusione steer the failures: guasto
// raises an error at a named step, and riprova records what is reported and answers Retry (true)
// or Cancel (false). Where a merge must change nothing, the hash of the archive file before and
// after is compared.
class TestFusione : public QObject
{
    Q_OBJECT

private slots:
    // Matched by number, year and progressive: the copy wins only when
    // strictly later; a case without a time stamp in the archive stays; the
    // copy file's time decides for a copy case without one.
    void decisioni_data()
    {
        QTest::addColumn<QString>("archivio");   // "-" the archive lacks the case
        QTest::addColumn<QString>("copia");      // "-" the copy lacks it
        QTest::addColumn<QDateTime>("dataCopia");
        QTest::addColumn<QString>("esito");      // the injured party afterwards
        // Lies between the January and the March stamps, so it settles the two rows whose copy has
        // no stamp: January is older and gives way, March is newer and stays. The row one second
        // apart would fail if this time were used for a stamped copy as well.
        const QDateTime file(QDate(2010, 2, 1), QTime(8, 0));
        QTest::newRow("copia più recente") << "2010-01-01 10:00:00" << "2010-03-01 09:00:00" << file << "Copia";
        QTest::newRow("copia più vecchia") << "2010-03-01 09:00:00" << "2010-01-01 10:00:00" << file << "Archivio";
        QTest::newRow("stessa data") << "2010-03-01 09:00:00" << "2010-03-01 09:00:00" << file << "Archivio";
        QTest::newRow("un secondo dopo") << "2010-03-01 09:00:00" << "2010-03-01 09:00:01" << file << "Copia";
        // An empty string means the case exists with a Null stamp, unlike "-", which means no such
        // case. Null in the archive does not count as oldest: the copy loses even with a valid
        // stamp.
        QTest::newRow("archivio senza data") << "" << "2010-03-01 09:00:00" << file << "Archivio";
        QTest::newRow("copia senza data, file più recente") << "2010-01-01 10:00:00" << "" << file << "Copia";
        QTest::newRow("copia senza data, file più vecchio") << "2010-03-01 10:00:00" << "" << file << "Archivio";
        QTest::newRow("solo nella copia") << "-" << "2010-03-01 09:00:00" << file << "Copia";
        QTest::newRow("solo nell'archivio") << "2010-01-01 10:00:00" << "-" << file << "Archivio";
    }

    void decisioni()
    {
        QFETCH(QString, archivio);
        QFETCH(QString, copia);
        QFETCH(QDateTime, dataCopia);
        QFETCH(QString, esito);
        ArchivioDiProva a;
        ArchivioDiProva c;
        // Key 40 is the archive's highest, so an added case must get 41, while a matched one keeps
        // 7; the copy's key 3 fits neither. The copy does not hold this case, so it must also come
        // through unchanged.
        pratica(a.db(), 40, 1, QStringLiteral("Altra"), QStringLiteral("2009-01-01 00:00:00"));
        if (archivio != QLatin1String("-"))
            pratica(a.db(), 7, 5, QStringLiteral("Archivio"), archivio);
        if (copia != QLatin1String("-"))
            pratica(c.db(), 3, 5, QStringLiteral("Copia"), copia);
        OpzioniFusione o;
        o.dataCopia = dataCopia;
        const EsitoFusione e = fondi(a.db(), c.percorso(), o);
        QVERIFY(e.completata);
        QCOMPARE(danneggiato(a.db(), 5), esito);
        QCOMPARE(danneggiato(a.db(), 1), QStringLiteral("Altra"));
        // In each row a case number 5 is in the archive after the merge, and the comparison above
        // has already returned if it is not, so the result can be dereferenced.
        const qint64 id = a.db().scalar(QStringLiteral("SELECT \"IDPratica\" FROM \"Pratiche\" WHERE \"NumeroPratica\" = 5"))->toLongLong();
        // An added case takes the highest key + 1, never the copy's key.
        QCOMPARE(id, archivio == QLatin1String("-") ? 41 : 7);
        QCOMPARE(e.aggiunte, archivio == QLatin1String("-") ? 1 : 0);
        // A case is counted once: as added when the archive lacked it, as updated only when it was
        // there and the copy won. An archive case that stays counts in neither.
        QCOMPARE(e.aggiornate, (archivio != QLatin1String("-") && esito == QLatin1String("Copia")) ? 1 : 0);
    }

    // The overwritten case ends with exactly the copy's advances and
    // expenses, under new keys, in the copy's order, amounts as stored.
    void figliSostituitiERinumerati()
    {
        ArchivioDiProva a;
        ArchivioDiProva c;
        {
            // The block ends the transaction before the merge starts on the same connection.
            Transaction t(a.db());
            pratica(a.db(), 1, 1, QStringLiteral("Vecchia"), QStringLiteral("2010-01-01 10:00:00"));
            pratica(a.db(), 2, 2, QStringLiteral("Altra"), QStringLiteral("2010-01-01 10:00:00"));
            for (int k : {5, 6, 7})
                InserisciAcconto(a.db(), k, 1, 1000 * k, QStringLiteral("vecchio"));
            // The highest advance key of the archive, so the copied rows must start at 42. It
            // belongs to a case the copy lacks, and has to survive with its key and its amounts.
            InserisciAcconto(a.db(), 41, 2, 123456, QStringLiteral("di un'altra pratica"));
            InserisciSpesa(a.db(), 9, 1, 5000, QStringLiteral("vecchia spesa"));
            t.commit();
        }
        pratica(c.db(), 10, 1, QStringLiteral("Nuova"), QStringLiteral("2010-03-01 09:00:00"));
        pratica(c.db(), 11, 3, QStringLiteral("Aggiunta"), QStringLiteral("2010-03-01 09:00:00"));
        // By key alone the copy's order would be 80, 85, 90. The expected result goes case by case
        // instead: 80 and 90 become 42 and 43 under the overwritten case, then 85 becomes 44 under
        // the added one.
        InserisciAcconto(c.db(), 80, 10, 123455, QStringLiteral("primo"));
        InserisciAcconto(c.db(), 90, 10, 7, QStringLiteral("secondo"));
        InserisciAcconto(c.db(), 85, 11, 99, QStringLiteral("dell'aggiunta"));

        const EsitoFusione e = fondi(a.db(), c.percorso());
        QVERIFY(e.completata);
        QCOMPARE(e.aggiornate, 1);
        QCOMPARE(e.aggiunte, 1);
        // Both amount columns are read at their full four decimals, so that an amount rounded to
        // cents on the way would show: raw 7 has to come out as 0.0007.
        Statement s = a.db().prepare(QStringLiteral("SELECT \"IDAcconto\", \"IDPratica\", \"AnticipoE\", \"AnticipoL\", \"Causale\" "
                                                    "FROM \"Acconti\" ORDER BY \"IDAcconto\""));
        QStringList righe;
        while (s.step())
            righe << QStringLiteral("%1 %2 %3 %4 %5").arg(s.int64(0).value_or(0)).arg(s.int64(1).value_or(0))
                         .arg(s.money(2)->toDecimalText(), s.money(3)->toDecimalText(), s.text(4));
        // The old advances 5, 6 and 7 are gone. The parent keys are the archive's own: the copy's
        // case 10 matches case 1 and keeps that key, while its case 11 is added as 3, the highest
        // key 2 plus 1.
        QCOMPARE(righe, (QStringList{"41 2 12.3456 24.6912 di un'altra pratica", "42 1 12.3455 24.6910 primo",
                                     "43 1 0.0007 0.0014 secondo", "44 3 0.0099 0.0198 dell'aggiunta"}));
        // The copy had no expense for the case: the archive's goes.
        QCOMPARE(Conta(a.db(), QStringLiteral("SpeseDanniMateriali")), 0);
        QCOMPARE(danneggiato(a.db(), 3), QStringLiteral("Aggiunta"));
    }

    // A copy of an older layout: the fields it lacks take their type's
    // default or their fallback; the ones it has are copied, Null included.
    void copiaDiUnaVersionePrecedente()
    {
        ArchivioDiProva a;
        ArchivioDiProva c;
        // The new table lacks, among others, TipoPratica, ColonnaScelta, UltimaModifica and
        // RedditoE. The INSERTs go by position, so a change to the column list needs the same
        // change in both rows of values.
        c.db().executeScript(QStringLiteral(
            "DROP TABLE \"Pratiche\";"
            "CREATE TABLE \"Pratiche\" (\"IDPratica\" INTEGER PRIMARY KEY, \"NumeroPratica\" INTEGER, \"AnnoPratica\" INTEGER, "
            "\"ProgressivoPratica\" INTEGER, \"Danneggiato\" TEXT, \"VizarDaMorte\" INTEGER, \"Età\" INTEGER, "
            "\"ProporzionalePercentuale\" INTEGER, \"MisuraAumentoRoma\" INTEGER, \"PercAumentoRoma\" REAL, \"DataSinistro\" TEXT);"
            "INSERT INTO \"Pratiche\" VALUES (1, 8, 2024, 1, 'Morte', 1, 61, 1, 3, 12.5, NULL);"
            "INSERT INTO \"Pratiche\" VALUES (2, 9, 2024, 1, 'Lesioni', 0, NULL, 0, 0, 0, '2020-02-29');"));
        // The stamps used here are written in whole seconds. A merge at 10:00:00.700 may store
        // 10:00:00, which would look earlier than a start time with milliseconds; one second of
        // slack absorbs that.
        const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(fondi(a.db(), c.percorso()).completata);
        Statement s = a.db().prepare(QStringLiteral(
            "SELECT \"TipoPratica\", \"ColonnaScelta\", \"UltimaModifica\", \"Età\", \"ProporzionalePercentuale\", \"MisuraAumentoRoma\", "
            "\"PercAumentoRoma\", \"ApplicaVizarMorale\", \"RedditoE\", \"Controparte\", \"DataLiquidazione\", \"DataSinistro\" "
            "FROM \"Pratiche\" ORDER BY \"NumeroPratica\""));
        QVERIFY(s.step());
        // TipoPratica is not in the copy: it comes out 1 here, where VizarDaMorte is 1, and 0 for
        // the second case, where that is 0. The fallback of -1 keeps a Null from passing for
        // either value.
        QCOMPARE(s.int64(0).value_or(-1), 1);   // a death case
        QCOMPARE(s.int64(1).value_or(-1), 1);
        QVERIFY(s.dateTime(2).value_or(QDateTime()) >= prima);
        QCOMPARE(s.int64(3).value_or(-1), 61);
        QCOMPARE(s.int64(4).value_or(-1), 1);
        QCOMPARE(s.int64(5).value_or(-1), 3);
        QCOMPARE(s.real(6).value_or(-1), 12.5);
        QCOMPARE(s.int64(7).value_or(-1), 0);
        // A missing amount must become zero and not Null. The fallback of one unit makes a Null
        // fail, where a fallback of zero would hide it.
        QCOMPARE(s.money(8).value_or(Money::fromInteger(1)), Money());
        // Controparte and DataLiquidazione are missing from the copy and end as Null, while
        // DataSinistro two lines down is present there and is Null in this row. The second case,
        // with a real date, shows that the column is copied.
        QVERIFY(s.isNull(9));
        QVERIFY(s.isNull(10));
        QVERIFY(s.isNull(11));
        QVERIFY(s.step());
        QCOMPARE(s.int64(0).value_or(-1), 0);
        QVERIFY(s.isNull(3));                    // the copy's Null is copied as Null
        QCOMPARE(s.date(11).value_or(QDate()), QDate(2020, 2, 29));
    }

    void preferenze()
    {
        ArchivioDiProva a;
        ArchivioDiProva c;
        ScriviPreferenza(c.db(), QStringLiteral("SimboloEuro"), QStringLiteral("E"));
        // A Null preference in the copy is a value like the others: the merge has to carry it
        // over, not skip it and keep the archive's.
        ScriviPreferenza(c.db(), QStringLiteral("AllineaPulsantiInAlto"), QVariant());
        QVERIFY(fondi(a.db(), c.percorso()).completata);
        QCOMPARE(LeggiPreferenza(a.db(), QStringLiteral("SimboloEuro")).toString(), QStringLiteral("E"));
        QVERIFY(LeggiPreferenza(a.db(), QStringLiteral("AllineaPulsantiInAlto")).isNull());
        // The row is replaced, not added beside the old one, so the single row stays single.
        QCOMPARE(ContaRecord(a.db(), QStringLiteral("Preferenze")), 1);
        // A copy without a preferences row leaves the archive's.
        c.db().execute(QStringLiteral("DELETE FROM \"Preferenze\""));
        // By now "E" is the archive's own value, left by the first merge. It must outlive a copy
        // whose table is there but empty.
        QVERIFY(fondi(a.db(), c.percorso()).completata);
        QCOMPARE(LeggiPreferenza(a.db(), QStringLiteral("SimboloEuro")).toString(), QStringLiteral("E"));
        QCOMPARE(ContaRecord(a.db(), QStringLiteral("Preferenze")), 1);
    }

    // Retry redoes the whole case, so no child row is written twice;
    // Cancel leaves the archive as it was, byte for byte, and the safety
    // copy made first holds the archive before the merge.
    void riprovaEAnnulla_data()
    {
        // passo is the name the merge passes to the guasto hook, and the one expected back as the
        // error's source. volta says at which arrival at that step the fault is raised.
        QTest::addColumn<QString>("passo");
        QTest::addColumn<int>("volta");
        for (const char *p : {"sicurezza", "lettura", "preferenze", "decisioni", "AggiornaPratiche", "AggiornaAcconti",
                              "AggiornaSpeseDanniMateriali", "AggiungiPratiche", "AggiungiAcconti", "AggiungiSpeseDanniMateriali", "conferma"})
            QTest::newRow(p) << QString::fromLatin1(p) << 1;
        // Cases 2 and 3 are the added ones, so the second arrival belongs to case 3, when case 2
        // has already been written. A retry must not write case 2 again.
        QTest::newRow("spese della seconda aggiunta") << "AggiungiSpeseDanniMateriali" << 2;
    }

    void riprovaEAnnulla()
    {
        QFETCH(QString, passo);
        QFETCH(int, volta);
        // Both answers are tried on the same fault, each on a new archive, copy and folder, so
        // that the first pass leaves nothing behind for the second.
        for (const bool riprova : {true, false}) {
            ArchivioDiProva a;
            ArchivioDiProva c;
            QTemporaryDir sicurezza;
            pratica(a.db(), 1, 1, QStringLiteral("Archivio"), QStringLiteral("2010-01-01 10:00:00"));
            InserisciAcconto(a.db(), 1, 1, 100, QStringLiteral("vecchio"));
            // Case 1 matches the archive's older one and goes through the Aggiorna steps, while 2
            // and 3 go through the Aggiungi steps. Each has an advance and an expense, so the
            // steps for the child rows have something to write.
            for (int i = 1; i <= 3; ++i) {
                pratica(c.db(), i, i, QStringLiteral("Copia %1").arg(i), QStringLiteral("2011-01-01 10:00:00"));
                InserisciAcconto(c.db(), i, i, 100 * i, QStringLiteral("acconto"));
                InserisciSpesa(c.db(), i, i, 200 * i, QStringLiteral("spesa"));
            }
            ScriviPreferenza(c.db(), QStringLiteral("SimboloEuro"), QStringLiteral("E"));
            const QByteArray prima = ImprontaFile(a.percorso());

            OpzioniFusione o;
            o.copiaDiSicurezza = sicurezza.filePath(QStringLiteral("NeriloVizar prima del ripristino.db"));
            o.chiaveCopiaDiSicurezza = ArchivioDiProva::chiave();
            int chiamate = 0;
            bool guastato = false;
            o.guasto = [&](const QString &p) {
                // The first test short-circuits, so only arrivals at the chosen step are counted:
                // with volta 2 the first passes and the second throws. guastato keeps the fault to
                // a single time, or a retried step could fail again and never finish.
                if (p == passo && ++chiamate == volta && !guastato) {
                    guastato = true;
                    // The number and the text are compared below with what riprova receives, to
                    // show that the original error reaches the caller unchanged.
                    throw DatabaseError(QStringLiteral("Guasto simulato"), 19);
                }
            };
            QList<ErroreFusione> errori;
            o.riprova = [&](const ErroreFusione &e) {
                errori << e;
                return riprova;
            };
            const EsitoFusione e = fondi(a.db(), c.percorso(), o);
            // One fault must give one question: a second entry would mean that the retry failed
            // too, or that the same error was reported twice.
            QCOMPARE(errori.size(), 1);
            QCOMPARE(errori.first().numero, 19);
            QCOMPARE(errori.first().descrizione, QStringLiteral("Guasto simulato"));
            QCOMPARE(errori.first().sorgente, passo);
            QCOMPARE(e.completata, riprova);
            if (riprova) {
                // Three of each is one per case. The archive's old advance must have been
                // replaced, and rows written by the failed attempt must not have stayed, or the
                // counts would be higher.
                QCOMPARE(Conta(a.db(), QStringLiteral("Pratiche")), 3);
                QCOMPARE(Conta(a.db(), QStringLiteral("Acconti")), 3);
                QCOMPARE(Conta(a.db(), QStringLiteral("SpeseDanniMateriali")), 3);
                QCOMPARE(danneggiato(a.db(), 1), QStringLiteral("Copia 1"));
                QCOMPARE(LeggiPreferenza(a.db(), QStringLiteral("SimboloEuro")).toString(), QStringLiteral("E"));
            } else {
                QVERIFY(!a.db().inTransazione());
                // The archive is closed before its file is hashed, so that no open connection
                // still holds part of its state.
                a.chiudi();
                QCOMPARE(ImprontaFile(a.percorso()), prima);
            }
            // When the fault hits the safety copy itself and the answer is Cancel, there may be no
            // file to open. After a fault at a later step it must exist and hold the single
            // original case, whether the merge was finished or cancelled.
            if (passo != QLatin1String("sicurezza")) {
                Database copia(o.copiaDiSicurezza, ArchivioDiProva::chiave());
                QCOMPARE(Conta(copia, QStringLiteral("Pratiche")), 1);
                QCOMPARE(danneggiato(copia, 1), QStringLiteral("Archivio"));
                // The safety copy contains the same case data as the archive, so neither the group
                // nor other users may read it.
                QCOMPARE(QFileInfo(o.copiaDiSicurezza).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});
            }
        }
    }

    // Two cases of the copy with one number, year and progressive, and an
    // unrelated one: the merge restores them all; the first of the pair is
    // matched as usual, the second kept under the next free progressive of
    // its number and year (above the archive's and the copy's), with its
    // own advances and expenses, and listed.
    void praticheConLaStessaTerna_data()
    {
        QTest::addColumn<QString>("archivio");   // the archive's case of number 5: "" none, else "progressive time-stamp"
        QTest::addColumn<QString>("primo");      // the injured party of 5/2024-1 afterwards
        QTest::addColumn<int>("nuovo");          // the second one's progressive
        // The copy uses progressive 1 twice, so the highest in use is 1 and the second case moves
        // to 2. That does not depend on who wins 5/2024-1: two rows down the archive's newer case
        // stays there and the second one is still added as 2.
        QTest::newRow("archivio senza la pratica") << "" << "Primo" << 2;
        QTest::newRow("archivio con la pratica più vecchia") << "1 2010-01-01 10:00:00" << "Primo" << 2;
        QTest::newRow("archivio con la pratica più recente") << "1 2040-01-01 10:00:00" << "Archivio" << 2;
        // Progressive 2 is free, but the search starts above the highest in use, which is the
        // archive's 3, so the second case gets 4 and the gap is not filled.
        QTest::newRow("progressivo 3 già nell'archivio") << "3 2010-01-01 10:00:00" << "Primo" << 4;
    }

    void praticheConLaStessaTerna()
    {
        QFETCH(QString, archivio);
        QFETCH(QString, primo);
        QFETCH(int, nuovo);
        ArchivioDiProva a;
        ArchivioDiProva c;
        InserisciTernaRipetuta(c.db());
        if (!archivio.isEmpty()) {
            // The year is left at the helper's default. It has to be 2024 for this case to be
            // matched with the copy's pair.
            PraticaDiProva p;
            p.id = 1;
            p.numero = 5;
            // Only the first space separates the two parts: "3 2010-01-01 10:00:00" gives 3 here,
            // and the section from field 1 to the end, two lines down, keeps the space between
            // date and time.
            p.progressivo = archivio.section(QLatin1Char(' '), 0, 0).toInt();
            p.danneggiato = QStringLiteral("Archivio");
            p.ultimaModifica = archivio.section(QLatin1Char(' '), 1);
            InserisciPratica(a.db(), p);
        }
        OpzioniFusione o;
        QStringList errori;
        o.riprova = [&](const ErroreFusione &e) {
            errori << e.descrizione;
            return false;
        };
        const EsitoFusione e = fondi(a.db(), c.percorso(), o);
        // Compared before completata, so that a failed merge shows its error text and not just a
        // false.
        QCOMPARE(errori, QStringList());
        QVERIFY(e.completata);
        QCOMPARE(e.rinumerate.size(), std::size_t(1));
        QCOMPARE(e.rinumerate[0].numero, 5);
        QCOMPARE(e.rinumerate[0].anno, 2024);
        QCOMPARE(e.rinumerate[0].vecchio, 1);
        QCOMPARE(e.rinumerate[0].nuovo, nuovo);
        QCOMPARE(e.rinumerate[0].danneggiato, QStringLiteral("Secondo"));
        QCOMPARE(TestoPraticheRinumerate(e.rinumerate),
                 QStringLiteral("pratica n. 5/2024 (Secondo): dal progressivo 1 al progressivo %1").arg(nuovo));
        // Number 5 now has two or three cases, so the lookup needs the progressive as well;
        // danneggiato() would return whichever row came first.
        auto danneggiatoDi = [&](int progressivo) {
            return a.db().scalar(QStringLiteral("SELECT \"Danneggiato\" FROM \"Pratiche\" WHERE \"NumeroPratica\" = 5 "
                                                "AND \"AnnoPratica\" = 2024 AND \"ProgressivoPratica\" = ?"),
                                 qint64(progressivo))
                .value_or(QVariant())
                .toString();
        };
        QCOMPARE(danneggiatoDi(1), primo);
        QCOMPARE(danneggiatoDi(nuovo), QStringLiteral("Secondo"));
        QCOMPARE(danneggiato(a.db(), 6), QStringLiteral("Altra"));
        // Each case with its own rows.
        auto somma = [&](const QString &tabella, const QString &campo, const QString &nome) {
            // Finds the owner by name, because the keys are given anew by the merge. Table and
            // field names cannot be bound as parameters and are quoted into the text, while the
            // name is bound. A case without rows sums to Null, which reads as 0.
            return a.db().scalar(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE \"IDPratica\" = (SELECT \"IDPratica\" FROM \"Pratiche\" "
                                                "WHERE \"Danneggiato\" = ?)")
                                     .arg(QuotaIdentificatore(campo), QuotaIdentificatore(tabella)),
                                 nome)
                .value_or(QVariant())
                .toLongLong();
        };
        QCOMPARE(somma("Acconti", "AnticipoE", "Secondo"), 200);
        QCOMPARE(somma("SpeseDanniMateriali", "ImportoSpesaE", "Secondo"), 300);
        QCOMPARE(somma("Acconti", "AnticipoE", "Altra"), 400);
        // Where the archive's case is the newer one, the copy's first case is not merged and no
        // case bears this name.
        if (primo == QLatin1String("Primo"))
            QCOMPARE(somma("Acconti", "AnticipoE", "Primo"), 100);
        // The archive's case with progressive 3 matches neither of the pair and stays beside the
        // three from the copy, giving 4. In the other rows it is either absent or shares
        // progressive 1 with the first of the pair, giving 3.
        QCOMPARE(Conta(a.db(), "Pratiche"), archivio.startsWith(QLatin1Char('3')) ? 4 : 3);
    }

    // Rows of the copy that no case of it can be told to own are not
    // merged in silence: each is listed by table and key, and nothing is
    // merged of a case they may belong to; the other cases are merged.
    void righeSenzaPratica_data()
    {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QStringList>("scartate");   // "table, row"
        QTest::addColumn<QStringList>("ripristinate");
        // Advance 9 points to key 99, which no case of the copy has. No case is in doubt, so all
        // three are merged and only the advance is listed.
        QTest::newRow("acconto di una pratica che non c'è") << "orfano" << QStringList{"Acconti, IDAcconto 9"}
                                                            << QStringList{"Uno", "Due", "Tre"};
        // Two advances and one case all lack the key. The advances might belong to Due but nothing
        // proves it, so all three are listed and Due is left out rather than merged with rows
        // missing.
        QTest::newRow("acconto senza IDPratica, pratica senza IDPratica")
            << "acconto senza pratica" << QStringList{"Acconti, IDAcconto 2", "Acconti, IDAcconto 9", "Pratiche, pratica n. 2/2024-1 (Due)"}
            << QStringList{"Uno", "Tre"};
        // The case has no key here either, but no advance is left without an owner. Nothing is in
        // doubt, so the case is merged and nothing is listed.
        QTest::newRow("pratica senza IDPratica, senza righe") << "pratica senza chiave" << QStringList{} << QStringList{"Uno", "Due", "Tre"};
        // Uno and Tre both have key 1 and so do their advances, so neither row can be assigned.
        // Both cases and both advances are listed, while Due, with a key of its own, is merged as
        // usual.
        QTest::newRow("due pratiche con un IDPratica")
            << "chiave doppia"
            << QStringList{"Acconti, IDAcconto 1", "Acconti, IDAcconto 3", "Pratiche, pratica n. 1/2024-1 (Uno)", "Pratiche, pratica n. 3/2024-1 (Tre)"}
            << QStringList{"Due"};
    }

    void righeSenzaPratica()
    {
        QFETCH(QString, guasto);
        QFETCH(QStringList, scartate);
        QFETCH(QStringList, ripristinate);
        ArchivioDiProva a;
        ArchivioDiProva c;
        // A copy whose keys the engine does not guard: its tables rebuilt
        // without their keys and constraints.
        c.db().executeScript(QStringLiteral(
            "ALTER TABLE \"Pratiche\" RENAME TO \"P\"; CREATE TABLE \"Pratiche\" AS SELECT * FROM \"P\"; DROP TABLE \"P\";"
            "ALTER TABLE \"Acconti\" RENAME TO \"A\"; CREATE TABLE \"Acconti\" AS SELECT * FROM \"A\"; DROP TABLE \"A\";"));
        const QStringList nomi{"Uno", "Due", "Tre"};
        // The rows go in after the tables are rebuilt, and the faults below are made on them
        // afterwards. Case i has key i and one advance, also with key i, which the expected lists
        // rely on.
        for (int i = 1; i <= 3; ++i) {
            pratica(c.db(), i, i, nomi[i - 1], QStringLiteral("2011-01-01 10:00:00"));
            InserisciAcconto(c.db(), i, i, 100 * i, QStringLiteral("acconto"));
        }
        if (guasto == QLatin1String("orfano"))
            InserisciAcconto(c.db(), 9, 99, 900, QStringLiteral("orfano"));
        if (guasto == QLatin1String("acconto senza pratica")) {
            InserisciAcconto(c.db(), 9, 2, 900, QStringLiteral("senza pratica"));
            // Advance 2 is the one Due already had and 9 the one just added. Both lose their
            // owner, and the next statement takes the key from Due itself.
            c.db().execute(QStringLiteral("UPDATE \"Acconti\" SET \"IDPratica\" = NULL WHERE \"IDAcconto\" IN (2, 9)"));
            c.db().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"IDPratica\" = NULL WHERE \"IDPratica\" = 2"));
        }
        if (guasto == QLatin1String("pratica senza chiave")) {
            // Due's advance is removed, so that the case loses its key without leaving a row that
            // might be its own.
            c.db().execute(QStringLiteral("DELETE FROM \"Acconti\" WHERE \"IDPratica\" = 2"));
            c.db().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"IDPratica\" = NULL WHERE \"IDPratica\" = 2"));
        }
        if (guasto == QLatin1String("chiave doppia"))
            c.db().executeScript(QStringLiteral("UPDATE \"Pratiche\" SET \"IDPratica\" = 1 WHERE \"IDPratica\" = 3; "
                                                "UPDATE \"Acconti\" SET \"IDPratica\" = 1 WHERE \"IDPratica\" = 3;"));
        const EsitoFusione e = fondi(a.db(), c.percorso());
        QVERIFY(e.completata);
        QStringList trovate;
        for (const RigaScartata &r : e.scartate) {
            trovate << r.tabella + QStringLiteral(", ") + r.riga;
            QVERIFY(!r.motivo.isEmpty());
        }
        // Both lists are sorted because the test fixes which rows are reported, not in what order.
        trovate.sort();
        scartate.sort();
        QCOMPARE(trovate, scartate);
        QStringList presenti;
        Statement s = a.db().prepare(QStringLiteral("SELECT \"Danneggiato\" FROM \"Pratiche\" ORDER BY \"NumeroPratica\""));
        while (s.step())
            presenti << s.text(0);
        QCOMPARE(presenti, ripristinate);
        // Each merged case with its own advance, and nothing else.
        for (const QString &n : ripristinate)
            QCOMPARE(a.db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"Acconti\" WHERE \"IDPratica\" = "
                                                  "(SELECT \"IDPratica\" FROM \"Pratiche\" WHERE \"Danneggiato\" = ?)"),
                                   n)
                         ->toLongLong(),
                     guasto == QLatin1String("pratica senza chiave") && n == QLatin1String("Due") ? 0 : 1);
        // The total completes the check made case by case above: an advance stored under a key
        // that no merged case has would escape that one, but would raise this count.
        QCOMPARE(Conta(a.db(), "Acconti"), qint64(ripristinate.size() - (guasto == QLatin1String("pratica senza chiave") ? 1 : 0)));
    }

    // A copy without the table of the advances or of the expenses is
    // refused before anything changes, naming the copy.
    void copiaSenzaUnaTabella_data() { RigheDiNomi("tabella", {"Acconti", "SpeseDanniMateriali"}); }

    // The copy holds a case that would otherwise be added, so an unchanged archive shows that the
    // merge was refused and not that it had nothing to do.
    void copiaSenzaUnaTabella()
    {
        QFETCH(QString, tabella);
        ArchivioDiProva a;
        ArchivioDiProva c;
        pratica(c.db(), 1, 1, QStringLiteral("Copia"), QStringLiteral("2011-01-01 10:00:00"));
        c.db().executeScript(QStringLiteral("DROP TABLE %1").arg(QuotaIdentificatore(tabella)));
        // The hash is taken with the archive closed, and the archive is then reopened for the
        // merge. The same closing comes before the second hash, so both describe the file in the
        // same state.
        a.chiudi();
        const QByteArray prima = ImprontaFile(a.percorso());
        a.riapri();
        QTemporaryDir sicurezza;
        OpzioniFusione o;
        o.copiaDiSicurezza = sicurezza.filePath(QStringLiteral("sicurezza.db"));
        o.chiaveCopiaDiSicurezza = ArchivioDiProva::chiave();
        try {
            fondi(a.db(), c.percorso(), o);
            // Reached only if the merge returns normally; the refusal is expected as an
            // ErroreProgramma thrown out of the call, not as an outcome with completata false.
            QFAIL("merged");
        } catch (const ErroreProgramma &e) {
            QCOMPARE(e.descrizione(), QStringLiteral("La copia %1 non contiene la tabella %2: non è una copia completa dell'archivio.")
                                          .arg(c.percorso(), tabella));
        }
        // A path for the safety copy was given, so its absence shows that the check on the tables
        // comes even before that step.
        QVERIFY(!QFileInfo::exists(o.copiaDiSicurezza));
        a.chiudi();
        QCOMPARE(ImprontaFile(a.percorso()), prima);
    }

    // A value the archive field cannot hold stops its case with the
    // routine's error; Cancel rolls the whole merge back.
    void valoreNonAmmesso()
    {
        ArchivioDiProva a;
        ArchivioDiProva c;
        pratica(c.db(), 1, 1, QStringLiteral("Buona"), QStringLiteral("2011-01-01 10:00:00"));
        pratica(c.db(), 2, 2, QStringLiteral("Cattiva"), QStringLiteral("2011-01-01 10:00:00"));
        // SQLite stores 70000 in the copy without complaint; it is the merge that applies the
        // limit of the archive's field.
        c.db().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"Età\" = 70000 WHERE \"IDPratica\" = 2"));
        OpzioniFusione o;
        QString sorgente;
        QString dove;
        // Answers Cancel at the first error, so the values kept are those of that error. The
        // expected text identifies the case as number/year-progressive, with the injured party in
        // brackets.
        o.riprova = [&](const ErroreFusione &e) {
            sorgente = e.sorgente;
            dove = e.pratica + QStringLiteral(", ") + e.tabella;
            return false;
        };
        QVERIFY(!fondi(a.db(), c.percorso(), o).completata);
        QCOMPARE(sorgente, QStringLiteral("AggiungiPratiche"));
        QCOMPARE(dove, QStringLiteral("2/2024-1 (Cattiva), Pratiche"));
        // Case 1 is valid and would be added on its own. It must be missing as well, because
        // Cancel undoes the whole merge and not just the case that failed.
        QCOMPARE(Conta(a.db(), QStringLiteral("Pratiche")), 0);
    }

    // A value that no copy of ours holds (a copy changed at the SQLite
    // level): the merge stops before anything is written, the message names
    // the case and the field, and the archive stays byte for byte as it was.
    void valoriCheUnaCopiaNonHa_data()
    {
        QTest::addColumn<QString>("modifica");
        QTest::addColumn<QString>("errore");
        const QString caso = QStringLiteral("Pratica n. 2/2024-1 (Cattiva): ");
        // Builds the UPDATE and the expected message from the same field and value, so the two
        // cannot drift apart. The value goes between single quotes as it is, so it must not
        // contain one.
        auto data = [&](const char *campo, const char *valore) {
            QTest::addRow("%s = '%s'", campo, valore)
                << QStringLiteral("UPDATE \"Pratiche\" SET \"%1\" = '%2' WHERE \"IDPratica\" = 2").arg(campo, valore)
                << caso + QStringLiteral("Data non valida nel campo %1: \"%2\"").arg(campo, valore);
        };
        // SQLite keeps dates as plain text and accepts all of these. Some have the right shape but
        // name no real day: 2023 is not a leap year, so its 29 February must be refused and not
        // moved to 1 March.
        for (const char *v : {"9999-99-99", "0000-00-00", "2023-02-29", "2020-13-45", "ieri"})
            data("DataSinistro", v);
        data("DataDiNascita", "ieri");
        data("UltimaModifica", "2011-01-01 25:00:00");
        // The year is part of the case's own title, so the message shows the bad text there too
        // and the common prefix caso does not fit. The row for the progressive is alike.
        QTest::newRow("AnnoPratica = 'duemila'")
            << "UPDATE \"Pratiche\" SET \"AnnoPratica\" = 'duemila' WHERE \"IDPratica\" = 2"
            << "Pratica n. 2/duemila-1 (Cattiva): Numero non valido nel campo AnnoPratica: \"duemila\"";
        QTest::newRow("ProgressivoPratica = 'uno'")
            << "UPDATE \"Pratiche\" SET \"ProgressivoPratica\" = 'uno' WHERE \"IDPratica\" = 2"
            << "Pratica n. 2/2024-uno (Cattiva): Numero non valido nel campo ProgressivoPratica: \"uno\"";
        // An INTEGER column in SQLite keeps 61.5 as a real, since converting it would lose the
        // fraction. The merge has to refuse it, not cut it down to 61.
        QTest::newRow("Età = 61,5")
            << "UPDATE \"Pratiche\" SET \"Età\" = 61.5 WHERE \"IDPratica\" = 2"
            << caso + "Numero non valido nel campo Età: \"61.5\"";
        QTest::newRow("VizarDaMorte = 'sì'")
            << "UPDATE \"Pratiche\" SET \"VizarDaMorte\" = 'sì' WHERE \"IDPratica\" = 2"
            << caso + "Valore sì/no non valido nel campo VizarDaMorte: \"sì\"";
        QTest::newRow("PercAumentoRoma = 'molto'")
            << "UPDATE \"Pratiche\" SET \"PercAumentoRoma\" = 'molto' WHERE \"IDPratica\" = 2"
            << caso + "Numero non valido nel campo PercAumentoRoma: \"molto\"";
        // The unreadable field is the name itself, so the title goes without the brackets, and the
        // message gives the size of the data instead of its content.
        QTest::newRow("Danneggiato, 1000 bytes of blob")
            << "UPDATE \"Pratiche\" SET \"Danneggiato\" = zeroblob(1000) WHERE \"IDPratica\" = 2"
            << "Pratica n. 2/2024-1: Testo non valido nel campo Danneggiato: dato binario di 1000 byte";
        // Read only up to the NUL, the name would be a valid "Rossi". The whole text must be
        // examined, and the message shows the NUL as a backslash and a zero, in the title and in
        // the value alike.
        QTest::newRow("Danneggiato = 'Rossi\\0Mario'")
            << "UPDATE \"Pratiche\" SET \"Danneggiato\" = 'Rossi' || char(0) || 'Mario' WHERE \"IDPratica\" = 2"
            << "Pratica n. 2/2024-1 (Rossi\\0Mario): Testo non valido nel campo Danneggiato: \"Rossi\\0Mario\"";
        // For a child row the title is still that of the owning case, followed by the name of the
        // table.
        QTest::newRow("an advance's Causale with a NUL")
            << "INSERT INTO \"Acconti\" (\"IDAcconto\", \"IDPratica\", \"AnticipoE\", \"Causale\") VALUES (9, 2, 10000, 'a' || char(0) || 'b')"
            << "Pratica n. 2/2024-1 (Cattiva), tabella Acconti: Testo non valido nel campo Causale: \"a\\0b\"";
        QTest::newRow("an expense's date")
            << "INSERT INTO \"SpeseDanniMateriali\" (\"IDSpesa\", \"IDPratica\", \"DataSpesa\") VALUES (9, 2, '2021-02-30')"
            << "Pratica n. 2/2024-1 (Cattiva), tabella SpeseDanniMateriali: Data non valida nel campo DataSpesa: \"2021-02-30\"";
        // Amounts have a message of their own form, with the value at the end and without
        // quotation marks.
        QTest::newRow("text in an amount, as before")
            << "UPDATE \"Pratiche\" SET \"RedditoE\" = 'abc' WHERE \"IDPratica\" = 2"
            << caso + "Importo non valido nel campo RedditoE: abc";
    }

    void valoriCheUnaCopiaNonHa()
    {
        QFETCH(QString, modifica);
        QFETCH(QString, errore);
        ArchivioDiProva a;
        ArchivioDiProva c;
        pratica(a.db(), 1, 1, QStringLiteral("Archivio"), QStringLiteral("2010-01-01 10:00:00"));
        pratica(c.db(), 1, 1, QStringLiteral("Buona"), QStringLiteral("2011-01-01 10:00:00"));
        pratica(c.db(), 2, 2, QStringLiteral("Cattiva"), QStringLiteral("2011-01-01 10:00:00"));
        c.db().executeScript(modifica);
        a.chiudi();
        const QByteArray prima = ImprontaFile(a.percorso());
        a.riapri();
        OpzioniFusione o;
        QStringList errori;
        o.riprova = [&](const ErroreFusione &e) {
            errori << e.descrizione;
            // After the first error the list has one entry and the answer is Retry; after the
            // second it has two and the answer is Cancel. The same text twice shows that a retry
            // checks the copy again and does not let the value through.
            return errori.size() < 2;   // Retry once: the same refusal, then Cancel
        };
        QVERIFY(!fondi(a.db(), c.percorso(), o).completata);
        QCOMPARE(errori, (QStringList{errore, errore}));
        // The copy's case 1 is valid and newer, so it would overwrite this one. The old name still
        // here shows that the bad value in case 2 also stopped the cases before it.
        QCOMPARE(danneggiato(a.db(), 1), QStringLiteral("Archivio"));
        QCOMPARE(Conta(a.db(), QStringLiteral("Pratiche")), 1);
        a.chiudi();
        QCOMPARE(ImprontaFile(a.percorso()), prima);
    }

    // What the merge holds and what it says stays bounded, whatever the copy
    // holds beside its cases: of its preferences it reads the first row; of
    // the rows of cases it does not have, it keeps none and names the first.
    void righeSenzaMisura_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("sql");
        // The existing row is marked 'Primo' before 400000 longer ones are added after it, so the
        // result tells whether the first row was the one used.
        QTest::newRow("preferenze") << "Preferenze"
                                    << "UPDATE \"Preferenze\" SET \"TribunalePreferito\" = 'Primo'; "
                                       "INSERT INTO \"Preferenze\" (\"TribunalePreferito\", \"SimboloEuro\") "
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000) "
                                       "SELECT 'Tribunale di prova con un nome lungo ' || i, '€' FROM n";
        // The rows run from 10 to 400009, which makes 400000, and their owners from 1000 to 1006,
        // none of which the copy has. The first has 10 % 7 = 3, hence owner 1003, the key the
        // message below must name.
        QTest::newRow("acconti di pratiche che la copia non ha")
            << "Acconti"
            << "INSERT INTO \"Acconti\" (\"IDAcconto\", \"IDPratica\", \"Data\", \"AnticipoE\", \"Causale\") "
               "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 400009) "
               "SELECT i, 1000 + i % 7, '2020-01-01', 10000, 'Acconto di una pratica che non c''è' FROM n";
    }

    void righeSenzaMisura()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, tabella);
        QFETCH(QString, sql);
        ArchivioDiProva a;
        ArchivioDiProva c;
        pratica(c.db(), 1, 1, QStringLiteral("Uno"), QStringLiteral("2011-01-01 10:00:00"));
        InserisciAcconto(c.db(), 1, 1, 100, QStringLiteral("acconto"));
        {
            // A single transaction holds the whole insertion, and it is committed here because the
            // merge reads the copy through a source of its own.
            Transaction t(c.db());
            c.db().executeScript(sql);
            t.commit();
        }
        // Far less than what the copy's rows take, read whole.
        QVERIFY(LimitaMemoria(96));
        // The memory limit is set just before this call, after the rows have been written, so that
        // it weighs on the merge and not on the preparation of the copy.
        const EsitoFusione e = fondi(a.db(), c.percorso());
        QVERIFY(e.completata);
        QCOMPARE(Conta(a.db(), "Pratiche"), qint64(1));
        QCOMPARE(Conta(a.db(), "Acconti"), qint64(1));
        QCOMPARE(Conta(a.db(), "Preferenze"), qint64(1));
        if (tabella == QLatin1String("Preferenze")) {
            QCOMPARE(a.db().scalar(QStringLiteral("SELECT \"TribunalePreferito\" FROM \"Preferenze\"")).value_or(QVariant()).toString(),
                     QStringLiteral("Primo"));
            // The surplus preference rows are simply not read, so they are not listed as
            // discarded. The checks after this block concern the advances only.
            QVERIFY(e.scartate.empty());
            return;
        }
        // The total counts each discarded row, while the list stops at RigheScartateElencate
        // entries. This keeps the memory small and still lets the message say how many there were.
        QCOMPARE(e.scartateInTutto, std::int64_t(400000));
        QCOMPARE(e.scartate.size(), std::size_t(RigheScartateElencate));
        // The entries kept are the first ones met, starting from the lowest key inserted.
        QCOMPARE(e.scartate.front().riga, QStringLiteral("IDAcconto 10"));
        const QStringList righe = TestoRigheScartate(e.scartate, e.scartateInTutto).split(QLatin1Char('\r'));
        // One line for each row listed, separated by a carriage return, plus a closing line for
        // the rest.
        QCOMPARE(righe.size(), RigheScartateElencate + 1);
        QCOMPARE(righe.first(), QStringLiteral("tabella Acconti, IDAcconto 10: la pratica con IDPratica 1003 non è nella copia"));
        // 400000 rows less the 20 listed leaves 399980, written with the Italian thousands point.
        QCOMPARE(righe.last(), QStringLiteral("e altre 399.980 righe"));
    }
};

QTEST_GUILESS_MAIN(TestFusione)
#include "tst_fusione.moc"
