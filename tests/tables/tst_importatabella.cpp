/*
 * Runs court-table files through the import into an archive and checks what is stored, what is
 * asked and how a refusal is worded. Most tests take the good file of fileBuono(), alter a line,
 * write it with scrivi() and pass it to ImportaTabellaTribunale with a callback that answers the
 * overwrite question. Tests that need an archive open a new one of their own. Where an import must
 * change nothing, the archive's fingerprint is taken after the preparatory writes and just before
 * the import, then compared afterwards. Tests with several cases take their rows from the slot of
 * the same name ending in _data.
 */
#include "platform/Database.h"
#include "support/ArchivioTassi.h"
#include "db/VerificaCopia.h"
#include "support/FileDiProva.h"
#include "support/NonFile.h"
#include "support/ProcessoFiglio.h"
#include "tables/ImportaTabellaTribunale.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QLocale>
#include <QtTest>

#include <cstring>

// Lets the error code travel in a column of test data and be fetched again. The macro has to stand
// outside the namespace.
Q_DECLARE_METATYPE(CodiceErroreImportazione)

namespace {

// The key as stored, with underscores. The user sees it with spaces, and the point table is named
// DB_ followed by it.
const QString K = QStringLiteral("Tribunale_Prova_2020_(ufficiale)");

// A good file: the key, the same table in use, ten detail fields and three
// point rows.
QStringList fileBuono()
{
    QStringList r;
    r << QStringLiteral("Tribunale=") + K << QStringLiteral("Tabella utilizzata=") + K
      << QStringLiteral("DataDecorrenza=01-01-2020") << QStringLiteral("DataDecorrenzaFine=")
      << QStringLiteral("TemporaneaAssoluta=100,50") << QStringLiteral("TemporaneaParziale=50,25")
      << QStringLiteral("DegenzaOspedaliera=1.200,00") << QStringLiteral("InterventoChirurgico=500")
      << QStringLiteral("MetodoCalcoloVizarMorale=primo=secondo") << QStringLiteral("TestoTabellaUtilizzata=Tabella di prova")
      << QStringLiteral("TemporaneaAssolutaMin=90") << QStringLiteral("TemporaneaAssolutaMin=95");
    for (int punti = 1; punti <= 3; ++punti) {
        QStringList v;
        v << QString::number(punti) << QStringLiteral("1.234,5678");
        // Each amount tells where it belongs: 3 points at age 1 give "3001,5", at age 100
        // "3100,5". A value stored in the wrong row or column is then recognisable.
        for (int età = 1; età <= 100; ++età)
            v << QStringLiteral("%1,5").arg(punti * 1000 + età);
        // 102 values to a row: the points, the point value and a hundred ages.
        r << v.join(QLatin1Char(';'));
    }
    return r;
}

QString sostituisciValore(const QString &riga, int posizione, const QString &valore)
{
    // Position 0 is the points, 1 the point value, and age n is at n + 1. Nothing else on the line
    // changes, so a refusal can only come from the value put in.
    QStringList v = riga.split(QLatin1Char(';'));
    v[posizione] = valore;
    return v.join(QLatin1Char(';'));
}

} // namespace

class TestImportaTabella : public QObject
{
    Q_OBJECT

private:
    // Holds the files that the tests write and is removed with the test object.
    QTemporaryDir m_dir;

    QString scrivi(const QStringList &righe, bool terminata = true)
    {
        // The counter is shared by the calls of the whole run, so a second file in the same test
        // does not overwrite the first.
        static int n = 0;
        const QString p = m_dir.filePath(QStringLiteral("tabella%1.txt").arg(++n));
        ScriviFile(p, (righe.join(QStringLiteral("\r\n")) + (terminata ? QStringLiteral("\r\n") : QString())).toUtf8());
        return p;
    }
    // Agrees to overwriting. In the tests of refusals it makes sure that the import stops because
    // of the file, not because the user said no.
    static bool si(const QString &) { return true; }

private slots:
    void importaUnFileBuono()
    {
        ArchivioTassi a;
        auto &db = a.db();
        QString domanda;
        // The callback records the question, so the test can tell that a key not yet in the
        // archive is imported without asking.
        const auto esito = ImportaTabellaTribunale(db, scrivi(fileBuono()), [&](const QString &q) {
            domanda = q;
            return true;
        });
        QVERIFY2(esito.stato == EsitoImportazione::Stato::Importata, qPrintable(esito.messaggio));
        QVERIFY(domanda.isEmpty());
        QCOMPARE(esito.chiave, K);
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"TabellaUtilizzata\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"), K)
                     ->toString(),
                 K);
        // The new row is listed: with the column's default it would be shown nowhere.
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"Mostra\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"), K)->toInt(), 1);

        // Permanente is read as well, though the file does not name it, to see what an omitted
        // field leaves behind.
        Statement s = db.prepare(QStringLiteral(
            "SELECT \"DataDecorrenza\", \"DataDecorrenzaFine\", \"TemporaneaAssoluta\", \"DegenzaOspedaliera\", "
            "\"InterventoChirurgico\", \"MetodoCalcoloVizarMorale\", \"TemporaneaAssolutaMin\", "
            "\"TemporaneaAssolutaMax\", \"Permanente\" FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ?"));
        s.bind(1, K);
        QVERIFY(s.step());
        QCOMPARE(s.text(0), QStringLiteral("2020-01-01"));
        // The file has this field with nothing after the "=": it is stored as null, not as an
        // empty text.
        QVERIFY(s.isNull(1));
        // The raw value counts ten-thousandths: 100,50 is 100.50 * 10000 = 1005000.
        QCOMPARE(*s.money(2), Money::fromRaw(1005000));
        // In "1.200,00" the dot groups thousands; read as a decimal point it would give 1.2.
        QCOMPARE(*s.money(3), Money::fromInteger(1200));
        QCOMPARE(*s.money(4), Money::fromInteger(500));
        QCOMPARE(s.text(5), QStringLiteral("primo")); // the value ends at the second "="
        QCOMPARE(*s.money(6), Money::fromInteger(95)); // named twice: the later value
        QCOMPARE(*s.money(7), Money()); // the default
        QVERIFY(s.isNull(8));

        const QString punti = QStringLiteral("DB_") + K;
        // The point table is created by the import, so its index has to be created with it.
        QVERIFY(db.EsisteIndice(punti, QStringLiteral("PrimaryKey")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QuotaIdentificatore(punti))->toInt(), 3);
        // The age columns have digits for names. Without the quotes SQL would read "1" and "100"
        // as plain numbers and return those.
        Statement p = db.prepare(QStringLiteral("SELECT \"PuntoRivalutato\", \"1\", \"100\" FROM ")
                                 + QuotaIdentificatore(punti) + QStringLiteral(" WHERE \"Invalidità\" = 3"));
        QVERIFY(p.step());
        QCOMPARE(*p.real(0), 1234.5678);
        // 3 * 1000 + 1 and a half for age 1; the next line reads 3100.5 for age 100, so both ends
        // of the row are in place.
        QCOMPARE(*p.real(1), 3001.5);
        QCOMPARE(*p.real(2), 3100.5);
    }

    void chiaveEsistente()
    {
        ArchivioTassi a;
        auto &db = a.db();
        QCOMPARE(ImportaTabellaTribunale(db, scrivi(fileBuono()), si).stato, EsitoImportazione::Stato::Importata);

        // A new version of the file: two point rows and another start date.
        QStringList nuovo = fileBuono();
        // One row fewer and another date: if the second import only added or updated rows, the
        // third point row would remain and the count below would be 3.
        nuovo[2] = QStringLiteral("DataDecorrenza=01-07-2021");
        nuovo.removeLast();
        const QString p = scrivi(nuovo);

        // Taken after the first import, so it covers the table that the refused overwriting must
        // leave alone.
        const QByteArray prima = ImprontaFile(a.percorso());
        QString domanda;
        const auto no = ImportaTabellaTribunale(db, p, [&](const QString &q) {
            domanda = q;
            return false;
        });
        // A "no" from the user is its own outcome, distinct from a refusal because of the file.
        QCOMPARE(no.stato, EsitoImportazione::Stato::Annullata);
        QCOMPARE(domanda, QStringLiteral("La tabella \"Tribunale Prova 2020 (ufficiale)\" già esiste\ne l'importazione "
                                         "sovrascriverà i dati in essa contenuti.\nLa si vuole importare comunque?"));
        // The question must not leave a transaction open behind it, or the next import and other
        // writes would run inside it.
        QVERIFY(!db.inTransazione());
        QCOMPARE(ImprontaFile(a.percorso()), prima);

        QCOMPARE(ImportaTabellaTribunale(db, p, si).stato, EsitoImportazione::Stato::Importata);
        // Still one row for the key: the second import replaces the court's row and its detail
        // instead of adding to them.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"), K)->toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"DataDecorrenza\" FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ?"), K)->toString(),
                 QStringLiteral("2021-07-01"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QuotaIdentificatore(QStringLiteral("DB_") + K))->toInt(),
                 2);
    }

    void tabellaDiUnAltroTribunale()
    {
        ArchivioTassi a;
        auto &db = a.db();
        QCOMPARE(ImportaTabellaTribunale(db, scrivi(fileBuono()), si).stato, EsitoImportazione::Stato::Importata);
        // Only two lines are read when the table in use is another one.
        const QString altro = QStringLiteral("Tribunale Altro 2021");
        // The names before "=" in the first two lines are not checked: "Usa" does as well as the
        // usual one. The third line would be refused as a detail field if it were read.
        const auto e = ImportaTabellaTribunale(
            db, scrivi({QStringLiteral("Tribunale=") + altro, QStringLiteral("Usa=") + K, QStringLiteral("non letta")}), si);
        QCOMPARE(e.stato, EsitoImportazione::Stato::Importata);
        // The key is derived from the name in the file, here by turning the spaces into
        // underscores.
        QCOMPARE(e.chiave, QStringLiteral("Tribunale_Altro_2021"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"TabellaUtilizzata\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"),
                           e.chiave)
                     ->toString(),
                 K);
        // The court only points to the table of another one, so neither a point table nor a detail
        // row may appear under its own key.
        QVERIFY(!db.EsisteTabella(QStringLiteral("DB_Tribunale_Altro_2021")));
        QVERIFY(!db.scalar(QStringLiteral("SELECT 1 FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ?"), e.chiave));
    }

    void fileMalformato_data()
    {
        // Each case starts again from the good file and spoils one thing. The line is counted from
        // 1, and the field is empty when the fault concerns the line as a whole.
        QTest::addColumn<QStringList>("righe");
        QTest::addColumn<CodiceErroreImportazione>("codice");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("campo");
        using C = CodiceErroreImportazione;
        const QStringList buono = fileBuono();
        QStringList r;

        r = buono;
        // Sections 0 to 100 are 101 values: the last age is cut off.
        r[13] = r[13].section(QLatin1Char(';'), 0, 100);
        QTest::newRow("101 values") << r << C::NumeroValori << 14 << "";
        r = buono;
        r[12] += QStringLiteral(";7");
        QTest::newRow("103 values") << r << C::NumeroValori << 13 << "";
        r = buono;
        r << QString();
        QTest::newRow("empty line after the data") << r << C::NumeroValori << 16 << "";
        r = buono;
        // With no "=" the whole line is taken as the field name, and that is what the error
        // repeats.
        r[4] = QStringLiteral("TemporaneaAssoluta 100,50");
        QTest::newRow("detail line without = names the whole line")
            << r << C::CampoSconosciuto << 5 << "TemporaneaAssoluta 100,50";
        r = buono;
        r[5] = QString();
        QTest::newRow("empty detail line") << r << C::RigaIntestazione << 6 << "";
        r = buono;
        // One character past the limit of 100; intestazioniSenzaUguale imports a key of exactly
        // 100.
        r[0] = QStringLiteral("Tribunale=") + QString(101, QLatin1Char('x'));
        QTest::newRow("key of 101 characters") << r << C::ValoreNonValido << 1 << "Tribunale";
        r = buono;
        // A heading line without "=" is its own value, so this too is a key that is too long,
        // however far past the limit.
        r[0] = QString(200000, QLatin1Char('k'));
        QTest::newRow("key of 200,000 characters, no =") << r << C::ValoreNonValido << 1 << "Tribunale";
        r = buono;
        r[1] = QStringLiteral("Tabella utilizzata=") + QString(101, QLatin1Char('x'));
        QTest::newRow("table in use of 101 characters") << r << C::ValoreNonValido << 2 << "Tabella utilizzata";
        r = buono;
        // A line separator would break the name over two lines wherever it is shown.
        r[0] = QStringLiteral("Tribunale=Tribunale") + QChar(0x2028) + QStringLiteral("Prova");
        QTest::newRow("key with a line separator") << r << C::ValoreNonValido << 1 << "Tribunale";
        r = buono;
        // A no-break space looks like a plain one but is another character: two keys could look
        // the same and not match.
        r[0] = QStringLiteral("Tribunale=Tribunale") + QChar(0x00A0) + QStringLiteral("Prova_2020");
        QTest::newRow("key with a no-break space") << r << C::ValoreNonValido << 1 << "Tribunale";
        r = buono;
        r[1] = QStringLiteral("Tabella utilizzata=Tribunale") + QChar(0x202F) + QStringLiteral("Prova");
        QTest::newRow("table in use with a narrow no-break space") << r << C::ValoreNonValido << 2 << "Tabella utilizzata";
        r = buono;
        r[6] = QStringLiteral("Inesistente=3");
        QTest::newRow("unknown field") << r << C::CampoSconosciuto << 7 << "Inesistente";
        r = buono;
        r[2] = QStringLiteral("DataDecorrenza=32-01-2020");
        QTest::newRow("bad date") << r << C::ValoreNonValido << 3 << "DataDecorrenza";
        r = buono;
        r[4] = QStringLiteral("TemporaneaAssoluta=100.50");
        QTest::newRow("dot as decimal separator") << r << C::ValoreNonValido << 5 << "TemporaneaAssoluta";
        r = buono;
        // Position 37 is the column of age 36, and the error gives the name of the column, not the
        // position.
        r[13] = sostituisciValore(r[13], 37, QStringLiteral("12a"));
        QTest::newRow("bad age value") << r << C::ValoreNonValido << 14 << "36";
        r = buono;
        // A dot groups thousands only before three digits, so "1234.5" is not read as a number.
        r[14] = sostituisciValore(r[14], 1, QStringLiteral("1234.5"));
        QTest::newRow("bad point value") << r << C::ValoreNonValido << 15 << "PuntoRivalutato";
        r = buono;
        r[12] = sostituisciValore(r[12], 0, QStringLiteral("1,5"));
        QTest::newRow("fractional points") << r << C::ValoreNonValido << 13 << "Invalidità";
        r = buono;
        r[14] = sostituisciValore(r[14], 0, QStringLiteral("2"));
        QTest::newRow("points repeated") << r << C::InvaliditàRipetuta << 15 << "Invalidità";
        r = buono;
        r[4] = QStringLiteral("TemporaneaAssoluta=-100,50");
        QTest::newRow("negative daily amount") << r << C::ValoreNonValido << 5 << "TemporaneaAssoluta";
        r = buono;
        // U+202E makes the text after it run from right to left, so the name shown would not be
        // the name stored.
        r[0] = QStringLiteral("Tribunale=") + QChar(0x202E) + K;
        QTest::newRow("key reversing the text") << r << C::ValoreNonValido << 1 << "Tribunale";
        r = buono;
        // A zero-width space at the end is invisible: the name would look like K and yet be
        // different.
        r[1] = QStringLiteral("Tabella utilizzata=") + K + QChar(0x200B);
        QTest::newRow("table in use with an invisible mark") << r << C::ValoreNonValido << 2 << "Tabella utilizzata";
        r = buono.mid(0, 8);
        QTest::newRow("detail cut short") << r << C::RigaIntestazione << 9 << "";
        r = buono.mid(0, 12);
        QTest::newRow("header and no value row") << r << C::RigaIntestazione << 13 << "";
        r = buono;
        // Each date is valid alone. The end is compared with the start of 1 January 2020, and the
        // error is put on the end date.
        r[3] = QStringLiteral("DataDecorrenzaFine=31-12-2019");
        QTest::newRow("validity ending before it starts") << r << C::ValoreNonValido << 4 << "DataDecorrenzaFine";
        // A short file that only points to another table, which the archive does not have. Here
        // the field is the archive's column name, unlike the label used for a badly written value
        // on the same line.
        QTest::newRow("table in use missing") << QStringList{QStringLiteral("A=Tribunale_Nuovo"),
                                                             QStringLiteral("B=Tribunale_Inesistente")}
                                              << C::TabellaInesistente << 2 << "TabellaUtilizzata";
    }
    void fileMalformato()
    {
        QFETCH(QStringList, righe);
        QFETCH(CodiceErroreImportazione, codice);
        QFETCH(int, riga);
        QFETCH(QString, campo);
        ArchivioTassi a;
        auto &db = a.db();
        // An earlier import of the same key must survive the refused one.
        QCOMPARE(ImportaTabellaTribunale(db, scrivi(fileBuono()), si).stato, EsitoImportazione::Stato::Importata);
        const QString p = scrivi(righe);
        // Taken after the earlier import, so the comparison at the end proves that its rows are
        // still there unchanged.
        const QByteArray prima = ImprontaFile(a.percorso());
        const auto e = ImportaTabellaTribunale(db, p, si);
        QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
        QCOMPARE(e.errore.codice, codice);
        QCOMPARE(e.errore.riga, riga);
        QCOMPARE(e.errore.campo, campo);
        QVERIFY2(e.messaggio.startsWith(QStringLiteral("Si è verificato il seguente errore durante\nl'importazione della "
                                                       "tabella \"") + (riga == 1 ? QString() : QStringLiteral("DB_"))),
                 qPrintable(e.messaggio));
        // The line number is in the text shown to the user as well as in the error's own field.
        QVERIFY(e.messaggio.contains(QStringLiteral("riga %1").arg(riga)));
        QVERIFY(e.messaggio.endsWith(QStringLiteral("Le eventuali modifiche verranno annullate")));
        QVERIFY(!db.inTransazione());
        QCOMPARE(ImprontaFile(a.percorso()), prima);
    }

    // Every amount of the grid must be one: never negative, never beyond
    // what the calculation prices without overflow (the bound of its amount
    // fields). The refusal names the line and the column.
    void importiDellaGriglia_data()
    {
        QTest::addColumn<int>("riga");        // 0-based line of fileBuono()
        QTest::addColumn<int>("posizione");   // of the value on the line
        QTest::addColumn<QString>("valore");
        QTest::addColumn<bool>("tuttaLaRiga");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("testo");
        const QString negativo = QStringLiteral("è negativo: un importo della tabella non può esserlo");
        const QString oltre = QStringLiteral("supera il massimo che il calcolo ammette per un importo (99.999.999.999,00)");
        // Here the fault is in each of the hundred ages. The check goes from left to right, so the
        // first column, "1", is the one named.
        QTest::newRow("a row of -45.000,00") << 13 << 2 << "-45.000,00" << true << "1" << negativo;
        QTest::newRow("one negative age") << 14 << 40 << "-0,01" << false << "39" << negativo;
        QTest::newRow("negative point value") << 12 << 1 << "-1.234,56" << false << "PuntoRivalutato" << negativo;
        QTest::newRow("1.000.000.000.000.000.000.000") << 14 << 51 << "1.000.000.000.000.000.000.000" << false << "50" << oltre;
        // Money counts ten-thousandths in 64 bits, so it ends at about 922.337.203.685.477,58:
        // this value is beyond the type itself.
        QTest::newRow("just past the largest amount") << 12 << 101 << "922337203685478" << false << "100" << oltre;
        // This one still fits the money type but not the calculation's lower bound, and it must be
        // refused for the same reason.
        QTest::newRow("the largest the money type holds") << 13 << 37 << "922.337.203.685.477" << false << "36" << oltre;
        QTest::newRow("a cent past the calculation's largest") << 14 << 101 << "99.999.999.999,01" << false << "100" << oltre;
        QTest::newRow("point value past it") << 12 << 1 << "100000000000" << false << "PuntoRivalutato" << oltre;
        // The notation with an exponent is not accepted as a number at all, so the reason is a
        // different one.
        QTest::newRow("1e300") << 13 << 5 << "1e300" << false << "4" << "non è un numero";
    }
    void importiDellaGriglia()
    {
        QFETCH(int, riga);
        QFETCH(int, posizione);
        QFETCH(QString, valore);
        QFETCH(bool, tuttaLaRiga);
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        QStringList r = fileBuono();
        // From the given position to the last age, 101, or that single position when the case
        // alters one value.
        for (int p = posizione; p <= (tuttaLaRiga ? 101 : posizione); ++p)
            r[riga] = sostituisciValore(r[riga], p, valore);
        ArchivioTassi a;
        const QByteArray prima = ImprontaFile(a.percorso());
        const auto e = ImportaTabellaTribunale(a.db(), scrivi(r), si);
        QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
        QCOMPARE(e.errore.codice, CodiceErroreImportazione::ValoreNonValido);
        // The case gives the index in the list, the error a line counted from 1.
        QCOMPARE(e.errore.riga, riga + 1);
        QCOMPARE(e.errore.campo, campo);
        QVERIFY2(e.messaggio.contains(QStringLiteral("riga %1, campo \"%2\": ").arg(riga + 1).arg(campo)), qPrintable(e.messaggio));
        QVERIFY2(e.messaggio.contains(testo), qPrintable(e.messaggio));
        QCOMPARE(ImprontaFile(a.percorso()), prima);
        // No point table is left behind, not even an empty one.
        QVERIFY(!a.db().EsisteTabella(QStringLiteral("DB_") + K));

        // The calculation's largest amount still imports.
        r = fileBuono();
        // The same cell with the bound itself, so each case shows both sides of the limit on one
        // archive. This also proves that the refused import does not prevent a later one.
        r[riga] = sostituisciValore(r[riga], posizione, QStringLiteral("99.999.999.999"));
        QCOMPARE(ImportaTabellaTribunale(a.db(), scrivi(r), si).stato, EsitoImportazione::Stato::Importata);
    }

    // Line ends other than CR LF and LF, and a file whose encoding cannot be
    // told, are refused saying so, before any key is read from them.
    void fineRigaECodifica_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("testo");
        // The cases are built on bytes, not on text, because line ends and encoding are what they
        // spoil.
        const QByteArray utf8 = fileBuono().join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
        QByteArray soloCr = utf8;
        soloCr.replace("\r\n", "\r");
        QTest::newRow("CR alone") << soloCr << 1 << "i fine riga del file non sono riconosciuti";
        QByteArray unCr = utf8;
        unCr.replace(QByteArray("TemporaneaAssoluta=100,50\r\n"), QByteArray("TemporaneaAssoluta=100,50\r"));
        QTest::newRow("one CR alone on line 5") << unCr << 5 << "i fine riga del file non sono riconosciuti";
        QByteArray misto = utf8;
        misto.replace(QByteArray("Tribunale_Prova"), QByteArray("Tribunale_di_Citt\xC3\xA0"));
        // In UTF-8 the byte E8 opens a sequence of three, but a space follows. The key has a valid
        // UTF-8 accent, so the file can't be taken as wholly one encoding or the other.
        misto.replace(QByteArray("Tabella di prova"), QByteArray("Tabella di prova \xE8 nuova"));
        QTest::newRow("UTF-8 with one stray Latin-1 byte") << misto << 0 << "vi sono caratteri UTF-8 insieme a byte di un'altra codifica";
        QByteArray nessuna = utf8;
        nessuna.replace(QByteArray("Tabella di prova"), QByteArray("Tabella di prova \x81\x8D"));
        QTest::newRow("bytes neither encoding uses") << nessuna << 0 << "vi sono byte che nessuna delle due usa";
    }
    void fineRigaECodifica()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(int, riga);
        QFETCH(QString, testo);
        ArchivioTassi a;
        const QString p = m_dir.filePath(QStringLiteral("codifica.txt"));
        QVERIFY(ScriviFile(p, contenuto));
        const QByteArray prima = ImprontaFile(a.percorso());
        const auto e = ImportaTabellaTribunale(a.db(), p, si);
        QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
        QCOMPARE(e.errore.codice, CodiceErroreImportazione::FileIllegibile);
        QCOMPARE(e.errore.riga, riga);
        // No key is returned: a name read with the wrong encoding must not reach a message or a
        // table.
        QVERIFY(e.chiave.isEmpty());
        QVERIFY2(e.messaggio.contains(testo), qPrintable(e.messaggio));
        QCOMPARE(ImprontaFile(a.percorso()), prima);
    }

    // A header line without "=" is its own value: a file whose first two
    // lines are bare names imports under that name, here with values of its
    // own and, for the second court, with the first one's table. A key of
    // exactly the field's 100 characters is taken.
    void intestazioniSenzaUguale()
    {
        ArchivioTassi a;
        auto &db = a.db();
        QStringList r = fileBuono();
        r[0] = QStringLiteral("Tribunale Prova 2020 (ufficiale)");
        // The leading spaces are dropped before the two names are compared; otherwise the file
        // would seem to point to another court's table.
        r[1] = QStringLiteral("  Tribunale Prova 2020 (ufficiale)");
        const auto esito = ImportaTabellaTribunale(db, scrivi(r), si);
        QVERIFY2(esito.stato == EsitoImportazione::Stato::Importata, qPrintable(esito.messaggio));
        QCOMPARE(esito.chiave, K);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QuotaIdentificatore(QStringLiteral("DB_") + K))->toInt(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"TestoTabellaUtilizzata\" FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ?"), K)
                     ->toString(),
                 QStringLiteral("Tabella di prova"));

        // "Tribunale_" has 10 characters, and 90 more make exactly 100.
        const QString lunga = QStringLiteral("Tribunale_") + QString(90, QLatin1Char('L'));
        // The table in use is given in its displayed form, with spaces, and must still be found
        // under K.
        const auto altro = ImportaTabellaTribunale(db, scrivi({lunga, QStringLiteral("Tribunale Prova 2020 (ufficiale)")}), si);
        QVERIFY2(altro.stato == EsitoImportazione::Stato::Importata, qPrintable(altro.messaggio));
        QCOMPARE(altro.chiave, lunga);
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"TabellaUtilizzata\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"), lunga)
                     ->toString(),
                 K);
    }

    // A failure of the archive after the first writes is undone whole.
    void erroreDuranteLaScrittura()
    {
        ArchivioTassi a;
        auto &db = a.db();
        db.execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\") VALUES ('x', 'x')"));
        // A stray detail row of the key makes the unique index refuse the new one.
        db.execute(QStringLiteral("INSERT INTO \"DettaglioTribunali\" (\"Tabella\") VALUES (?)"), K);
        // Taken after both inserts, which are part of the state that the failed import has to give
        // back.
        const QByteArray prima = ImprontaFile(a.percorso());
        const auto e = ImportaTabellaTribunale(db, scrivi(fileBuono()), si);
        QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
        // The file is good, so the code must blame the archive and not a line of the file.
        QCOMPARE(e.errore.codice, CodiceErroreImportazione::Archivio);
        QVERIFY(!db.inTransazione());
        QCOMPARE(ImprontaFile(a.percorso()), prima);
        // The court's row and the point table are looked for by name too, so nothing of the import
        // has stayed, whichever step came first.
        QVERIFY(!db.scalar(QStringLiteral("SELECT 1 FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"), K));
        QVERIFY(!db.EsisteTabella(QStringLiteral("DB_") + K));
    }

    // A file that is no text of the expected kind is refused as such, before
    // any key is read from it: no garbled table name.
    void fileNonDiTesto_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        const QString testo = fileBuono().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        // The mark FF FE announces UTF-16 with the low byte first, and the loop writes each
        // character in that order. For plain letters the high byte is zero.
        QByteArray utf16("\xFF\xFE");
        for (const QChar c : testo)
            utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
        QTest::newRow("UTF-16") << utf16;
        QByteArray binario;
        // A fixed formula instead of random bytes, so each run has the same file. The multiplier
        // is odd, so 256 steps in a row go through the 256 byte values, zero included.
        for (int i = 0; i < 4096; ++i)
            binario += char((i * 7919 + 13) & 0xFF);
        QTest::newRow("binary") << binario;
        // The good file with one zero byte after the first 30 bytes, inside the heading: that byte
        // alone must be enough for the refusal.
        QTest::newRow("one NUL byte") << (testo.toUtf8().left(30) + QByteArray(1, '\0') + testo.toUtf8().mid(30));
    }
    void fileNonDiTesto()
    {
        QFETCH(QByteArray, contenuto);
        ArchivioTassi a;
        const QString p = m_dir.filePath(QStringLiteral("non_testo.txt"));
        QVERIFY(ScriviFile(p, contenuto));
        const QByteArray prima = ImprontaFile(a.percorso());
        const auto e = ImportaTabellaTribunale(a.db(), p, si);
        QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
        QCOMPARE(e.errore.codice, CodiceErroreImportazione::FileIllegibile);
        QVERIFY(e.chiave.isEmpty());
        QVERIFY2(e.messaggio.contains(QStringLiteral("non è un file di testo nel formato atteso")), qPrintable(e.messaggio));
        QCOMPARE(ImprontaFile(a.percorso()), prima);
    }

    // A Windows-1252 file (the older files' encoding) reads its accents and
    // its euro sign right.
    void fileWindows1252()
    {
        QStringList r = fileBuono();
        // The two characters test different things: è has the same byte in Latin-1 and
        // Windows-1252, the euro sign exists only in the second.
        r[9] = QStringLiteral("TestoTabellaUtilizzata=Tabella è € 2020");
        QByteArray cp1252;
        for (const QChar c : r.join(QStringLiteral("\r\n")))
            cp1252 += c == QChar(0x20AC) ? '\x80' : char(c.unicode());
        // Only the reading is tested, straight from bytes: no archive and no file are needed.
        const auto letto = LeggiFileTabellaTribunale(cp1252);
        QVERIFY(std::holds_alternative<FileTabellaTribunale>(letto));
        QCOMPARE(std::get<FileTabellaTribunale>(letto).dettaglio.at(QStringLiteral("TestoTabellaUtilizzata")).valore.toString(),
                 QStringLiteral("Tabella è € 2020"));
    }

    // A file larger than any court-table file (3,5 GB, sparse: no room
    // taken on the disk, a good table at its start) is refused on its size,
    // before any of it is read: at once, with no key named.
    void fileEnorme()
    {
        ArchivioTassi a;
        const QString p = scrivi(fileBuono());
        QFile f(p);
        QVERIFY(f.resize(qint64(3584) << 20));
        f.close();
        const QByteArray prima = ImprontaFile(a.percorso());
        QElapsedTimer t;
        t.start();
        const auto e = ImportaTabellaTribunale(a.db(), p, si);
        // The time is the proof that the file was not read: a refusal that first went through
        // gigabytes would take longer than this.
        QVERIFY2(t.elapsed() < 2000, qPrintable(QStringLiteral("refused after %1 ms").arg(t.elapsed())));
        QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
        QCOMPARE(e.errore.codice, CodiceErroreImportazione::FileIllegibile);
        QCOMPARE(e.errore.riga, 0);
        QVERIFY(e.chiave.isEmpty());
        QVERIFY2(e.messaggio.contains(QStringLiteral("il file è troppo grande per una tabella (3.758.096.384 byte, al più 281.018.904)")),
                 qPrintable(e.messaggio));
        QCOMPARE(ImprontaFile(a.percorso()), prima);
        QVERIFY(!a.db().EsisteTabella(QStringLiteral("DB_") + K));
    }

    // A device of no known size (a pipe, a file that keeps growing) that
    // never ends is read only up to the largest file: then refused, its
    // size said as a bound.
    void flussoSenzaFine()
    {
        class SenzaFine : public QIODevice
        {
        public:
            // A sequential device has no size that can be asked beforehand, so the check by size
            // that stops fileEnorme is of no use here.
            bool isSequential() const override { return true; }
            bool atEnd() const override { return false; }
            // There is always more to read, so a reader that waits for data or for the end gets no
            // signal to stop.
            qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + (1 << 16); }

        protected:
            qint64 readData(char *dati, qint64 massimo) override
            {
                // Fills whatever is asked for with the same digit: no line end and no zero byte,
                // nothing but the length to refuse it for.
                std::memset(dati, '1', std::size_t(massimo));
                return massimo;
            }
            // The base class requires this method; the device is opened for reading only and
            // refuses writes.
            qint64 writeData(const char *, qint64) override { return -1; }
        } flusso;
        QVERIFY(flusso.open(QIODevice::ReadOnly));
        const auto letto = LeggiFileTabellaTribunale(flusso);
        QVERIFY(std::holds_alternative<ErroreImportazione>(letto));
        const ErroreImportazione &e = std::get<ErroreImportazione>(letto);
        QCOMPARE(e.codice, CodiceErroreImportazione::FileIllegibile);
        QCOMPARE(e.riga, 0);
        // The true size is unknown, so the message gives the limit twice: more than that was read,
        // and that is the most allowed.
        QVERIFY2(e.descrizione.contains(QStringLiteral("il file è troppo grande per una tabella (più di 281.018.904 byte, al più 281.018.904)")),
                 qPrintable(e.descrizione));
    }

    // The text of the table in use as long as the archive takes it is
    // imported and read back by the check of the archive; a longer one is
    // refused on its line, so that no import locks the archive.
    void testoDellaTabellaRiletto_data()
    {
        QTest::addColumn<int>("caratteri");
        // 32767 characters is the longest text that the field takes; the next case is one more, so
        // the limit is tried from both sides.
        QTest::newRow("al limite") << 32767;
        QTest::newRow("un carattere oltre") << 32768;
        QTest::newRow("quarantamila") << 40000;
    }
    void testoDellaTabellaRiletto()
    {
        QFETCH(int, caratteri);
        ArchivioTassi a;
        QStringList r = fileBuono();
        r[9] = QStringLiteral("TestoTabellaUtilizzata=") + QString(caratteri, QLatin1Char('t'));
        const QByteArray prima = ImprontaFile(a.percorso());
        const auto e = ImportaTabellaTribunale(a.db(), scrivi(r), si);
        if (caratteri <= 32767) {
            QVERIFY2(e.stato == EsitoImportazione::Stato::Importata, qPrintable(e.messaggio));
        } else {
            QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
            QCOMPARE(e.errore.riga, 10);
            QCOMPARE(e.errore.campo, QStringLiteral("TestoTabellaUtilizzata"));
            // The count is written in the Italian way, with a dot: 32768 appears as 32.768.
            QVERIFY2(e.messaggio.contains(QStringLiteral("il testo ha %1 caratteri, il campo ne ammette al massimo 32.767")
                                              .arg(QLocale(QLocale::Italian).toString(caratteri))),
                     qPrintable(e.messaggio));
            QCOMPARE(ImprontaFile(a.percorso()), prima);
        }
        // Run whether the text was taken or refused: in both cases the archive must still pass its
        // own check.
        VerificaFileAperto(a.db(), FileVerificato::Archivio, LimitiVerifica{});
    }

    // A table file that is no file: refused unread, saying what it is, in a
    // child with a time limit (a pipe would be waited on for ever).
    void fileCheNonEUnFile_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("motivo");
        for (const NonFile &n : TipiNonFile())
            if (QByteArray(n.nome) != "file sparso di 3 GiB")
                QTest::newRow(n.nome) << QString::fromUtf8(n.nome) << QString::fromUtf8(n.motivo);
    }
    void fileCheNonEUnFile()
    {
        // Comes before anything else in the test, so the archive and the special file are set up
        // within the child that the time limit applies to.
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, tipo);
        QFETCH(QString, motivo);
        ArchivioTassi a;
        // The name of the case becomes a file name, so a slash in it has to go or it would be
        // taken as a folder.
        const QString p = m_dir.filePath(QStringLiteral("nonfile/") + QString::fromUtf8(QTest::currentDataTag()).replace('/', '_'));
        QVERIFY(CreaNonFile(p, tipo));
        const QByteArray prima = ImprontaFile(a.percorso());
        // Set after the preparation and just before the import: an attempt to load an endless
        // source then meets the limit instead of filling the machine's memory.
        QVERIFY(LimitaMemoria(256));
        const auto e = ImportaTabellaTribunale(a.db(), p, si);
        QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
        QCOMPARE(e.errore.codice, CodiceErroreImportazione::FileIllegibile);
        // The message must name the path as well as the reason, so the user knows which file was
        // meant.
        QVERIFY2(e.messaggio.contains(p) && e.messaggio.contains(motivo), qPrintable(e.messaggio));
        QCOMPARE(ImprontaFile(a.percorso()), prima);
    }

    void fileIllegibile()
    {
        ArchivioTassi a;
        // A file that does not exist ends as a refusal with the same code as one that can't be
        // read, not as an exception or an empty table.
        const auto e = ImportaTabellaTribunale(a.db(), m_dir.filePath(QStringLiteral("manca.txt")), si);
        QCOMPARE(e.stato, EsitoImportazione::Stato::Rifiutata);
        QCOMPARE(e.errore.codice, CodiceErroreImportazione::FileIllegibile);
    }

    void numeriItaliani_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<double>("valore");
        QTest::addColumn<bool>("ok");
        // In the refused cases the value is only a filler: the test does not look at it.
        QTest::newRow("comma") << "1234,56" << 1234.56 << true;
        // More than one group of thousands, each of three digits, followed by a decimal part.
        QTest::newRow("thousands") << "1.234.567,5" << 1234567.5 << true;
        QTest::newRow("negative") << "-0,5" << -0.5 << true;
        QTest::newRow("integer") << "12" << 12.0 << true;
        // Two digits after the dot are no group of thousands. Refusing is the point: dropping the
        // dot would give 123456, a hundred times too much.
        QTest::newRow("dot as decimal") << "1234.56" << 0.0 << false;
        QTest::newRow("two commas") << "1,2,3" << 0.0 << false;
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("sign only") << "-" << 0.0 << false;
    }
    void numeriItaliani()
    {
        QFETCH(QString, testo);
        QFETCH(double, valore);
        QFETCH(bool, ok);
        const auto v = NumeroItaliano(testo);
        // Compared first: if it fails the test ends here, so an empty result is not dereferenced
        // below.
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, valore);
    }
};

// Runs the tests without a graphical application. The .moc included after it is needed because the
// class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestImportaTabella)
#include "tst_importatabella.moc"
