// The court-table lookups, the validity and Law 57/2001 checks and the
// aestimatio, headless on a small fixture archive and an in-memory index
// source.
#include "calc/Aestimatio.h"
#include "calc/FormuleBiologico.h"
#include "calc/FormuleCalcoloVizar.h"
#include "calc/FormuleTabella.h"
#include "calc/LookupTabellePunti.h"
#include "calc/VerificheTabella.h"
#include "core/Funzioni.h"
#include "db/SchemaArchivio.h"
#include "platform/Database.h"
#include "support/ArchivioDiProva.h"
#include "support/RegistroFonteDiProva.h"
#include "support/TribunaliDiProva.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Checks the calculation functions for court point tables, date validity, Law 57/2001, revaluation
// and file names against expected figures and Italian texts. Qt Test runs init before and cleanup
// after each test function and each data row, so a test may rewrite the archive without affecting
// the next one. The functions ending in _data fill the rows that the function of the same name
// fetches. Table lookups go through db() to a freshly built archive, while the aestimatio tests
// take their indices from a source set up in the test itself.
class TestTabellaTribunale : public QObject
{
    Q_OBJECT
private:
    // Owned here and rebuilt by init for each run, so db() may be used only between init and
    // cleanup; outside that span the pointer is null.
    std::unique_ptr<ArchivioDiProva> m_archivio;
    Database &db() { return m_archivio->db(); }

    // Picks the plain, minimum, maximum or bis lookup from the suffix and flattens its result to a
    // plain double. A failed lookup becomes -1, which no row expects, so it shows up as a mismatch
    // and not as a plausible amount.
    double valore(const QString &colonna, const QString &punti, const QString &variante = QString())
    {
        // An empty suffix means the plain table. Whatever is neither "_min" nor "_max" falls
        // through to the bis lookup, so a mistyped suffix would quietly test bis.
        const auto v = variante.isEmpty()           ? ValoreDaTabella(db(), strTribunaleProva2021, colonna, punti)
                       : variante == QLatin1String("_min") ? ValoreDaTabellaMin(db(), strTribunaleProva2021, colonna, punti)
                       : variante == QLatin1String("_max") ? ValoreDaTabellaMax(db(), strTribunaleProva2021, colonna, punti)
                                                           : ValoreDaTabellaBis(db(), strTribunaleProva2021, colonna, punti);
        // The reason is logged here because the caller only gets -1 and could not tell a missing
        // row from a missing table.
        if (!v)
            qWarning() << v.messaggio();
        return v.ok() ? *v : -1;
    }

private slots:
    void init()
    {
        // The remembered point tables outlive a single archive, so they are dropped before a new
        // one is filled; otherwise a row could be answered from the data of the previous run.
        InvalidaTabellePunti();
        m_archivio = std::make_unique<ArchivioDiProva>();
        AggiungiTribunaleProva2021(db());
        // A court that applies the Prova table under a key of its own.
        TribunaleDiProva altro;
        altro.chiave = QStringLiteral("Corte_Appello_Altra_2022");
        altro.tabellaUtilizzata = QStringLiteral("Tribunale_Prova_2021");
        // With no detail of its own, this court can only answer through the table named above,
        // which is what altreLetture and categorieEPuntiMorte rely on.
        altro.bDettaglio = false;
        AggiungiTribunale(db(), altro);
        // A court without any point table.
        TribunaleDiProva vuoto;
        // The key is written with underscores, while most lookups are given the name with spaces,
        // "Tribunale Senza Tabelle". The tests therefore also cover the step from displayed name
        // to key.
        vuoto.chiave = QStringLiteral("Tribunale_Senza_Tabelle");
        vuoto.bDettaglio = false;
        AggiungiTribunale(db(), vuoto);
    }
    void cleanup()
    {
        // The archive goes first and the remembered tables after it, so nothing read from it is
        // left for the next run.
        m_archivio.reset();
        InvalidaTabellePunti();
    }

    // The example of the court table: 7,5 points at age 34 (column 35),
    // share 75, and with a user point value of 1.500,00.
    void esempioSetteEMezzo()
    {
        // The whole example hangs on this reading: the point value and the share below are both
        // derived from 10700.
        const double a = valore(QStringLiteral("35"), QStringLiteral("7,5"));
        QCOMPARE(a, 10700.0);
        const Money p = Money::fromItalian(QStringLiteral("7,5")).value();
        // 10700 divided by 7,5 is 1426,666..., which shows as 1.426,67 with two decimals.
        const Money punto = ValorePuntoDaTabella(a, p);
        QCOMPARE(punto.formatItalian(2), QStringLiteral("1.426,67"));
        // The share is a percentage: 10700 x 75 / 100 = 8025.
        QCOMPARE(ImportoIPTabella(a, Money::fromInteger(75)), Money::fromInteger(8025));
        // With a user point value the table amount is not used: 1500 x 7,5 x 75 / 100 = 8437,5.
        // Raw units are ten-thousandths, hence 84375000.
        QCOMPARE(ImportoIPUtente(Money::fromInteger(1500), p, Money::fromInteger(75)), Money::fromRaw(84375000));
        // The revalued point is looked up on its own and is not the 1426,67 computed above, so the
        // two must not be merged.
        QCOMPARE(*PuntoRivalutatoDaTabella(db(), strTribunaleProva2021, QStringLiteral("7,5")), 1510.0);
    }

    void interpolazione_data()
    {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<QString>("punti");
        QTest::addColumn<double>("atteso");
        QTest::newRow("zero") << QString() << "35" << "0" << 0.0;
        // Below one point the interpolation runs from 0 up to row 1, so there is no need for a row
        // 0 in the table.
        QTest::newRow("mezzo punto: metà della riga 1") << QString() << "40" << "0,5" << 520.0;
        // A quarter point past 12 takes three quarters of row 12 and one quarter of row 13.
        QTest::newRow("12,25") << QString() << "40" << "12,25" << 12290.0;
        // A whole number reads its own row only. At 100 this matters, because row 101 does not
        // exist, as the "riga 101" case of mancanzeRiferite shows.
        QTest::newRow("intero") << QString() << "1" << "100" << 100001.0;
        // The minimum and maximum tables are separate lookups; in the fixture they hold 90% and
        // 110% of the plain amount: 10700 gives 9630 and 11770.
        QTest::newRow("minimo") << "_min" << "35" << "7,5" << 9630.0;
        QTest::newRow("massimo") << "_max" << "35" << "7,5" << 11770.0;
        QTest::newRow("bis") << "_bis" << "35" << "8" << 9280.0;
    }
    void interpolazione()
    {
        QFETCH(QString, variante);
        QFETCH(QString, colonna);
        QFETCH(QString, punti);
        QFETCH(double, atteso);
        // QCOMPARE on doubles allows a tiny relative difference, which absorbs interpolation
        // rounding. For an expected 0 that tolerance is nil, so the "zero" row must match exactly.
        QCOMPARE(valore(colonna, punti, variante), atteso);
    }

    void mancanzeRiferite_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<QString>("punti");
        QTest::addColumn<QString>("nelMessaggio");
        // 100,5 lies between rows 100 and 101, so the missing upper row makes the lookup fail; it
        // does not fall back on row 100.
        QTest::newRow("riga 101") << strTribunaleProva2021 << "35" << "100,5" << "riga 101";
        QTest::newRow("colonna assente") << strTribunaleProva2021 << "101" << "5" << "101";
        QTest::newRow("punti non numerici") << strTribunaleProva2021 << "35" << "abc" << "abc";
        QTest::newRow("punti vuoti") << strTribunaleProva2021 << "35" << "" << "non sono un numero";
        // Here the court is known but its point table is not, so the message names the table. In
        // the next row the court itself is unknown, and the message names the court as it was
        // typed.
        QTest::newRow("tabella assente") << "Tribunale Senza Tabelle" << "35" << "5" << "DB_Tribunale_Senza_Tabelle";
        QTest::newRow("tribunale sconosciuto") << "Tribunale Nessuno" << "35" << "5" << "Tribunale Nessuno";
    }
    void mancanzeRiferite()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, colonna);
        QFETCH(QString, punti);
        QFETCH(QString, nelMessaggio);
        const auto v = ValoreDaTabella(db(), tabella, colonna, punti);
        QVERIFY(!v.ok());
        // Only a fragment is compared, so the wording may change as long as the message still
        // names what is missing. On a mismatch the full message is printed.
        QVERIFY2(v.messaggio().contains(nelMessaggio), qPrintable(v.messaggio()));
    }

    void altreLetture()
    {
        // Zero points read nothing, so a court without tables gives 0.
        QCOMPARE(*ValoreDaTabella(db(), QStringLiteral("Tribunale Senza Tabelle"), QStringLiteral("35"), QStringLiteral("0")), 0.0);
        // A court that uses another court's table reads that table.
        QCOMPARE(*ValoreDaTabella(db(), QStringLiteral("Corte Appello Altra 2022"), QStringLiteral("35"), QStringLiteral("7,5")),
                 10700.0);
        // A Null cell is missing, not 0.
        ImpostaCellaPunti(db(), QStringLiteral("Tribunale_Prova_2021"), QString(), 3, QStringLiteral("20"), std::nullopt);
        const auto nullo = ValoreDaTabella(db(), strTribunaleProva2021, QStringLiteral("20"), QStringLiteral("3"));
        QVERIFY(!nullo.ok());
        // The reason has to be the empty field and not a missing row or table, since the row for 3
        // points is there and only its cell is Null.
        QCOMPARE(nullo.motivo(), Mancanza::CampoVuoto);
        // What the archive gains afterwards is read (the memory follows it).
        ImpostaCellaPunti(db(), QStringLiteral("Tribunale_Prova_2021"), QString(), 3, QStringLiteral("20"), 4321.0);
        // The same cell was read as Null a moment ago, so getting 4321 shows that the earlier
        // reading is not served again.
        QCOMPARE(*ValoreDaTabella(db(), strTribunaleProva2021, QStringLiteral("20"), QStringLiteral("3")), 4321.0);
    }

    void dettaglioEAumenti()
    {
        const QString k = QStringLiteral("Tribunale_Prova_2021");
        QCOMPARE(*CampoDettaglioTribunali(db(), k, QStringLiteral("TemporaneaAssoluta")), Money::fromInteger(100));
        QCOMPARE(*CampoDettaglioTribunali(db(), k, QStringLiteral("TemporaneaAssolutaMax")), Money::fromInteger(110));
        // There is no WHERE, so each detail row is changed; init builds a new archive, so this
        // does not reach other tests.
        db().execute(QStringLiteral("UPDATE DettaglioTribunali SET DegenzaOspedaliera = 0"));
        // A stored 0 is a valid amount and comes back as a success, unlike the next line, where
        // the court has no detail row and the lookup fails.
        QCOMPARE(*CampoDettaglioTribunali(db(), k, QStringLiteral("DegenzaOspedaliera")), Money());
        QVERIFY(!CampoDettaglioTribunali(db(), QStringLiteral("Tribunale_Senza_Tabelle"), QStringLiteral("TemporaneaAssoluta")).ok());

        // A failure is turned into a marker text, so that the empty strings expected below can
        // only come from a successful lookup that has nothing to say.
        auto testo = [&](const QString &tabella, const QString &punti) {
            const auto t = TestoAumentoPersonalizzato(db(), tabella, punti);
            return t.ok() ? *t : QStringLiteral("#mancante");
        };
        QCOMPARE(testo(strTribunaleProva2021, QStringLiteral("12,7")),
                 QStringLiteral("Eventuale \"aumento personalizzato\" fino ad un massimo del 47,00%"));
        QCOMPARE(testo(strTribunaleProva2021, QStringLiteral("5")),
                 QStringLiteral("Eventuale \"aumento personalizzato\" fino ad un massimo del 50,00%"));
        // No points, less than one point, a court without tables and no court at all are ordinary
        // states of the input: each gives an empty text, not an error.
        QCOMPARE(testo(strTribunaleProva2021, QString()), QString());
        QCOMPARE(testo(strTribunaleProva2021, QStringLiteral("0,5")), QString());
        QCOMPARE(testo(QStringLiteral("Tribunale Senza Tabelle"), QStringLiteral("12")), QString());
        QCOMPARE(testo(QString(), QStringLiteral("12")), QString());
    }

    void coefficienteSopravvivenza_data()
    {
        QTest::addColumn<QString>("anni");
        QTest::addColumn<QString>("mesi");
        QTest::addColumn<int>("età");
        QTest::newRow("0 anni 0 mesi") << "0" << "0" << 1;
        QTest::newRow("0 anni 11 mesi") << "0" << "11" << 1;
        QTest::newRow("0 anni 12 mesi") << "0" << "12" << 0;
        QTest::newRow("vuoto") << "" << "" << 1;
        QTest::newRow("45 anni") << "45" << "3" << 45;
    }
    void coefficienteSopravvivenza()
    {
        QFETCH(QString, anni);
        QFETCH(QString, mesi);
        QFETCH(int, età);
        const QString dp = QStringLiteral("DP_Prova_tasso_5%");
        db().executeScript(LayoutTabellaSopravvivenza(dp).ddl());
        // Each age gets a coefficient of its own, 100 plus the age, so the value returned tells
        // which row was read: 145 for "45 anni" means row 45, and its 3 months do not move it.
        for (int e = 0; e <= 100; ++e)
            db().execute(QStringLiteral("INSERT INTO \"DP_Prova_tasso_5%\" (\"Età\", \"Coefficiente\") VALUES (?, ?)"), e,
                         100.0 + e);
        // The displayed name is passed without the DP_ prefix and with spaces; the lookup must
        // arrive at the table DP_Prova_tasso_5% created above.
        QCOMPARE(*CoefficienteSopravvivenza(db(), QStringLiteral("Prova tasso 5%"), anni, mesi), 100.0 + età);
    }

    void validitaTabella_data()
    {
        QTest::addColumn<QDate>("al");
        QTest::addColumn<QDate>("sinistro");
        QTest::addColumn<bool>("valida");
        // The period includes both its ends: the rows take the first and last day as valid, and
        // the days just outside as not valid.
        QTest::newRow("primo giorno") << QDate(2021, 12, 31) << QDate(2021, 1, 1) << true;
        QTest::newRow("ultimo giorno") << QDate(2021, 12, 31) << QDate(2021, 12, 31) << true;
        QTest::newRow("giorno prima") << QDate(2021, 12, 31) << QDate(2020, 12, 31) << false;
        QTest::newRow("giorno dopo") << QDate(2021, 12, 31) << QDate(2022, 1, 1) << false;
        // An invalid QDate as end stands for a table still in force, so there is no upper limit,
        // but the start date still applies, as the next row shows.
        QTest::newRow("in vigore") << QDate() << QDate(2030, 5, 5) << true;
        QTest::newRow("in vigore, prima") << QDate() << QDate(2020, 12, 31) << false;
    }
    void validitaTabella()
    {
        QFETCH(QDate, al);
        QFETCH(QDate, sinistro);
        QFETCH(bool, valida);
        db().execute(QStringLiteral("UPDATE DettaglioTribunali SET DataDecorrenzaFine = ?"), al);
        const auto v = VerificaValiditàTabella(db(), sinistro, strTribunaleProva2021);
        // A date outside the period is a normal answer with bValida false; failure is kept for a
        // court whose period cannot be read, as in validitaSenzaDettaglio.
        QVERIFY(v.ok());
        QCOMPARE(v->bValida, valida);
        QCOMPARE(v->strDal, QStringLiteral("01-01-2021"));
        // The text is built from the period alone, so it can be compared for valid rows too. Its
        // lines are separated by \r, and an open end reads "ad oggi".
        QCOMPARE(TestoFuoriValidità(*v), al.isValid() ? QStringLiteral("La data del sinistro non è compresa nel\r"
                                                                       "periodo di validità della tabella selezionata\r"
                                                                       "(dal 01-01-2021 al 31-12-2021)")
                                                      : QStringLiteral("La data del sinistro non è compresa nel\r"
                                                                       "periodo di validità della tabella selezionata\r"
                                                                       "(dal 01-01-2021 ad oggi)"));
    }

    void validitaSenzaDettaglio()
    {
        const auto v = VerificaValiditàTabella(db(), QDate(2021, 5, 5), QStringLiteral("Tribunale Senza Tabelle"));
        QVERIFY(!v.ok());
        QVERIFY(v.messaggio().contains(QStringLiteral("Tribunale Senza Tabelle")));
    }

    void legge57_data()
    {
        QTest::addColumn<QDate>("sinistro");
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("punti");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("inizio");   // the first line of the text, empty for none
        // These are the two sides of the boundary: 4 April 2001 already belongs to the later
        // group, so codes 1 to 6 use the first date and 7 to 12 the second.
        const QDate prima(2001, 4, 3), dopo(2001, 4, 4);
        const QString tribunale = QStringLiteral("Tribunale Milano 2009");
        const QString micro = QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)");
        // Codes go in groups of three by date and kind of table. The first of each group is for
        // points that are zero, blank or not a number; the other two separate the range up to 9
        // from 10 and above.
        QTest::newRow("1") << prima << tribunale << "0" << 1 << "";
        QTest::newRow("2") << prima << tribunale << "10" << 2 << "";
        QTest::newRow("3") << prima << tribunale << "5" << 3 << "ATTENZIONE!\rQuando l'invalidità";
        QTest::newRow("4") << prima << micro << "" << 4 << "ATTENZIONE!\rLa data del fatto lesivo";
        QTest::newRow("5") << prima << micro << "10" << 5 << "ERRORE!\rI criteri della legge";
        QTest::newRow("6") << prima << micro << "9" << 6 << "";
        QTest::newRow("7") << dopo << tribunale << "abc" << 7 << "";
        QTest::newRow("8") << dopo << tribunale << "10" << 8 << "";
        QTest::newRow("9") << dopo << tribunale << "5" << 9 << "ATTENZIONE!\rPossibilità di errore giuridico";
        QTest::newRow("10") << dopo << micro << "0" << 10 << "";
        QTest::newRow("11") << dopo << micro << "100" << 11 << "ERRORE!\rLa tabella delle micropermanenti";
        QTest::newRow("12") << dopo << micro << "1" << 12 << "";
        // Code 0 means that no case applies: 9,5 falls between the bands ending at 9 and starting
        // at 10, 0,5 lies between 0 and 1, and 100,5 is over 100. No text goes with it.
        QTest::newRow("9,5 punti") << dopo << tribunale << "9,5" << 0 << "";
        QTest::newRow("100,5 punti") << dopo << micro << "100,5" << 0 << "";
        QTest::newRow("0,5 punti") << dopo << tribunale << "0,5" << 0 << "";
        // The table kind is recognised by its exact capital letter, so this name is treated as a
        // court table and 12 points give code 8, not 11.
        QTest::newRow("minuscolo non è micro") << dopo << "micropermanente prova" << "12" << 8 << "";
    }
    void legge57()
    {
        QFETCH(QDate, sinistro);
        QFETCH(QString, tabella);
        QFETCH(QString, punti);
        QFETCH(int, codice);
        QFETCH(QString, inizio);
        // A new flag for each row, because a flag already set would suppress the text that the row
        // for code 3 expects.
        bool avviso = false;
        const EsitoLegge57 e = VerificaLegge57_2001(sinistro, tabella, punti, avviso);
        QCOMPARE(e.intCodice, codice);
        QVERIFY2(inizio.isEmpty() ? e.strTesto.isEmpty() : e.strTesto.startsWith(inizio), qPrintable(e.strTesto));
        // Only codes 5 and 11 block, the two whose text starts with "ERRORE!"; the "ATTENZIONE!"
        // cases let the user go on.
        QCOMPARE(CodiceLegge57Bloccante(e.intCodice), codice == 5 || codice == 11);
    }

    void legge57TestiInteri()
    {
        bool avviso = false;
        const QDate dopo(2001, 4, 4);
        QCOMPARE(VerificaLegge57_2001(dopo, QStringLiteral("Tribunale Roma"), QStringLiteral("5"), avviso).strTesto,
                 QStringLiteral("ATTENZIONE!\rPossibilità di errore giuridico. L'utente ha selezionato\r"
                                "la tabella Tribunale Roma.\rPer invalidità fino al 9%, se si tratta di danni derivanti\r"
                                "da sinistri stradali o nautici avvenuti \"dopo\" il 04-04-2001,\r"
                                "è obbligatorio l'utilizzo delle tabelle della L. 5 marzo 2001.\r"
                                "E' legale mantenere le tabelle del Tribunale solo se si tratta\rdi un danno avente origine diversa"));
        QCOMPARE(VerificaLegge57_2001(dopo, QStringLiteral("Micropermanente"), QStringLiteral("12"), avviso).strTesto,
                 QStringLiteral("ERRORE!\rLa tabella delle micropermanenti della L. 5 marzo 2001 n. 57\r"
                                "è applicabile solo per invalidità fino ad un massimo del 9%.\r"
                                "Cambiare la tabella o ridurre i punti di invalidità"));
        // The texts of codes 9 and 11 leave the flag alone, so they can appear again; only the
        // code 3 text below sets it.
        QVERIFY(!avviso);
        // Text H once per opening: the flag the window resets at each load.
        const QDate prima(2001, 4, 3);
        const EsitoLegge57 h = VerificaLegge57_2001(prima, QStringLiteral("Tribunale Roma"), QStringLiteral("5"), avviso);
        QVERIFY(h.strTesto.endsWith(QStringLiteral("criteri richiamare la corrispondente tabella nella casella\r"
                                                   "\"Tabella da utilizzare\"")));
        QVERIFY(avviso);
        const EsitoLegge57 ancora = VerificaLegge57_2001(prima, QStringLiteral("Tribunale Roma"), QStringLiteral("5"), avviso);
        // The second call still reports code 3 and drops only the text, so a caller may rely on
        // the code whether or not the warning was already shown.
        QCOMPARE(ancora.intCodice, 3);
        QVERIFY(ancora.strTesto.isEmpty());
    }

    void giorniEFine()
    {
        QCOMPARE(GiorniInvaliditàTemporanea(Money::fromInteger(10), {}), 10);
        // The first amount is added to those in the list, and an empty field counts as 0: 20 + 30
        // + 15 + 0 + 5 = 70.
        QCOMPARE(GiorniInvaliditàTemporanea(Money::fromInteger(20),
                                           {Money::fromInteger(30), Money::fromInteger(15), Money(), Money::fromInteger(5)}),
                 70);
        // Five fields at their bound exceed 16 bits.
        const Money max = Money::fromInteger(36500);
        QCOMPARE(GiorniInvaliditàTemporanea(max, {max, max, max, max}), 182500);
        // The days are added to the start date: from 31 January 2010, 28 days reach 28 February
        // and 2 more reach 2 March. With 0 days the end is the start date itself.
        QCOMPARE(DataFineInvaliditàTemporanea(QDate(2010, 1, 31), 30), QDate(2010, 3, 2));
        QCOMPARE(DataFineInvaliditàTemporanea(QDate(2010, 1, 31), 0), QDate(2010, 1, 31));
        QCOMPARE(*DecorrenzaTabella(db(), strTribunaleProva2021), QDate(2021, 1, 1));
        QVERIFY(!DecorrenzaTabella(db(), QStringLiteral("Tribunale Senza Tabelle")).ok());
    }

    void aestimatio_data()
    {
        QTest::addColumn<QDate>("tabella");
        QTest::addColumn<QDate>("target");
        QTest::addColumn<bool>("senza");
        QTest::addColumn<QString>("importo");
        QTest::addColumn<QString>("atteso");
        // The percentage is the size of the change in the direction of the move, so a devaluation
        // gives a positive figure: 11200 down to 10000 is about 10,71.
        QTest::addColumn<double>("percentuale");
        // FOI 100 in January 2020, + 1 a month.
        QTest::newRow("rivalutazione") << QDate(2020, 1, 1) << QDate(2021, 1, 15) << false << "10000" << "11200" << 12.0;
        QTest::newRow("stessa data: rivalutazione") << QDate(2020, 3, 1) << QDate(2020, 3, 1) << false << "10000" << "10000" << 0.0;
        QTest::newRow("devalutazione") << QDate(2021, 1, 1) << QDate(2020, 1, 1) << false << "11200" << "10000"
                                       << 100 - 10000.0 * 100 / 11200;
        // With the flag set the amount passes through unchanged, even though the dates alone would
        // devalue 11200 to 10000 as in the row above.
        QTest::newRow("senza coefficiente") << QDate(2021, 1, 1) << QDate(2020, 1, 1) << true << "11200" << "11200" << 0.0;
        QTest::newRow("importo zero") << QDate(2020, 1, 1) << QDate(2021, 1, 1) << false << "0" << "0" << 0.0;
        QTest::newRow("importo negativo") << QDate(2020, 1, 1) << QDate(2021, 1, 1) << false << "-5" << "0" << 0.0;
        // Prices fell between the table date and a later target.
        QTest::newRow("prezzi in calo") << QDate(2022, 6, 1) << QDate(2022, 8, 1) << false << "1000" << "1000" << 0.0;
    }
    void aestimatio()
    {
        QFETCH(QDate, tabella);
        QFETCH(QDate, target);
        QFETCH(bool, senza);
        QFETCH(QString, importo);
        QFETCH(QString, atteso);
        QFETCH(double, percentuale);
        FonteRivalutazioneDiProva fonte;
        // This fills January 2020 to December 2021, so January 2021 stands at 112 and 10000
        // becomes 11200. The day within the month plays no part: the first row uses the 15th.
        fonte.ImpostaIndiciLineari(0, 2020, 2021, 100, 1);
        // 2022 is set by hand with falling indices. From June to August 128/130 would cut 1000 to
        // about 984,62, but a later target never lowers the amount, so 1000 and 0% are expected.
        fonte.ImpostaIndice(0, 2022, 6, 130);
        fonte.ImpostaIndice(0, 2022, 7, 129);
        fonte.ImpostaIndice(0, 2022, 8, 128);
        const auto e = Aestimatio(fonte, Money::fromItalian(importo).value(), tabella, target, senza);
        QVERIFY(e.ok());
        QCOMPARE(e->curImporto, Money::fromItalian(atteso).value());
        QCOMPARE(e->dblPercentuale, percentuale);
    }

    void aestimatioSenzaIndice()
    {
        FonteRivalutazioneDiProva fonte;
        // Only 2020 is filled, so the table date in 2010 has no index and the message must name
        // that date.
        fonte.ImpostaIndiciLineari(0, 2020, 2020, 100, 1);
        const auto e = Aestimatio(fonte, Money::fromInteger(1000), QDate(2010, 1, 1), QDate(2020, 5, 1), false);
        QVERIFY(!e.ok());
        QVERIFY2(e.messaggio().contains(QStringLiteral("01-01-2010")), qPrintable(e.messaggio()));
        // Past the limit of the correction coefficients: reported too.
        fonte.dDataLimite = QDate(2020, 3, 1);
        // Both months have an index here, so the failure can only come from the limit date, which
        // lies before the target of 1 May.
        QVERIFY(!Aestimatio(fonte, Money::fromInteger(1000), QDate(2020, 1, 1), QDate(2020, 5, 1), false).ok());
        // An amount of 0 reads nothing.
        QVERIFY(Aestimatio(fonte, Money(), QDate(2010, 1, 1), QDate(2020, 5, 1), false).ok());
    }

    // One rule for every caption: the sign and the percentage whenever the
    // move changed the amount, the sign its change has; nothing for an
    // amount left as it was (never "-0,00%").
    void didascalie()
    {
        // The table date decides the wording: an earlier target reads "devalutato", while the same
        // day or a later one reads "rivalutato".
        const QDate t(2021, 1, 1);
        QCOMPARE(DidascaliaFineTemporanea(QDate(2010, 6, 15), QDate(2009, 1, 1), 3.4512),
                 QStringLiteral("Importo rivalutato alla data della fine della invalidità temporanea (15-06-2010) +3,45%"));
        QCOMPARE(DidascaliaFineTemporanea(QDate(2020, 6, 15), t, 0),
                 QStringLiteral("Importo devalutato alla data della fine della invalidità temporanea (15-06-2020) "));
        // 0,004 would print as 0,00%, so it is treated like 0. The space after the bracket stays
        // when the percentage is left out.
        QCOMPARE(DidascaliaFineTemporanea(QDate(2020, 6, 15), t, 0.004),
                 QStringLiteral("Importo devalutato alla data della fine della invalidità temporanea (15-06-2020) "));
        QCOMPARE(DidascaliaFineTemporanea(QDate(2021, 6, 15), t, 0),
                 QStringLiteral("Importo rivalutato alla data della fine della invalidità temporanea (15-06-2021) "));
        // The last argument chooses between the plural "Importi" and the singular "Importo"; it
        // has no effect on the sign.
        QCOMPARE(DidascaliaDataSinistro(QStringLiteral("01-01-2021"), t, 2.5, true),
                 QStringLiteral("Importi rivalutati alla data del sinistro (01-01-2021) +2,50%"));
        // The percentage of a devaluation is a loss, so a positive 2,5 is printed as -2,50%.
        QCOMPARE(DidascaliaDataSinistro(QStringLiteral("31-12-2020"), t, 2.5, false),
                 QStringLiteral("Importo devalutato alla data del sinistro (31-12-2020) -2,50%"));
        // Prices that fell before the table date: the devalued amount rose,
        // one sign, its own, in either caption.
        QCOMPARE(DidascaliaDataSinistro(QStringLiteral("31-12-2020"), t, -1, true),
                 QStringLiteral("Importi devalutati alla data del sinistro (31-12-2020) +1,00%"));
        QCOMPARE(DidascaliaFineTemporanea(QDate(2020, 1, 30), QDate(2020, 4, 1), -0.2),
                 QStringLiteral("Importo devalutato alla data della fine della invalidità temporanea (30-01-2020) +0,20%"));
    }

    void categorieEPuntiMorte()
    {
        // The seeded rows of the official Rome 2007 table.
        const auto voci = VociPuntiMorte(db(), QStringLiteral("Tribunale_Roma_2007_(ufficiale)"));
        QVERIFY(voci.ok());
        // The result is a fixed set of lists reached by position, each in table order, so a change
        // in the order of the lists breaks the callers as well as these checks.
        QCOMPARE(int((*voci)[0].size()), 9);
        QCOMPARE((*voci)[0].front().strCategoria, QStringLiteral("Perdita del figlio"));
        QCOMPARE((*voci)[0].front().intDato, 200);
        QCOMPARE((*voci)[0].back().intDato, 20);
        QCOMPARE((*voci)[1].back().strCategoria, QStringLiteral("oltre 80 anni"));
        QCOMPARE((*voci)[1].back().intDato, 5);
        QCOMPARE(int((*voci)[3].size()), 2);
        QCOMPARE((*voci)[4].back().intDato, 0);
        const auto nessuna = VociPuntiMorte(db(), QStringLiteral("Tribunale_Prova_2021"));
        // A court without rows still gives a successful result, with each list empty.
        for (const auto &l : *nessuna)
            QVERIFY(l.empty());

        // Survivor categories: the court's own rows, else those of its table.
        int ordine = 0;
        // The rows go in against their order on purpose: Figlio gets Ordine 2 and Coniuge 1, so
        // the expected list shows that sorting follows Ordine and not insertion.
        for (const char *s : {"Figlio", "Coniuge"})
            db().execute(QStringLiteral("INSERT INTO VizarMoraleDaMorte (Tabella, Superstite, Ordine) VALUES (?, ?, ?)"),
                         QStringLiteral("Tribunale_Prova_2021"), QString::fromLatin1(s), 2 - ordine++);
        QCOMPARE(*CategorieSuperstiti(db(), QStringLiteral("Corte_Appello_Altra_2022"), QStringLiteral("Tribunale_Prova_2021")),
                 QStringList({QStringLiteral("Coniuge"), QStringLiteral("Figlio")}));
    }

    void layoutMorte()
    {
        // The method name is matched by its exact spelling; capitals are not recognised and lead
        // to Altro, which shows the same frames as Fisso.
        QCOMPARE(MetodoVizarDaMorte(QStringLiteral("MINMAX")), MetodoMorte::Altro);
        const LayoutMorte minmax = LayoutFrameMorte(MetodoMorte::MinMax);
        QVERIFY(minmax.bElencoCategorie && minmax.frame[0] && minmax.frame[1] && minmax.frame[2] && !minmax.frame[3]);
        const LayoutMorte punti = LayoutFrameMorte(MetodoMorte::Punti);
        QVERIFY(!punti.bElencoCategorie && punti.frame[8] && !punti.frame[0] && !punti.bAzzeraDidascalie);
        const LayoutMorte altro = LayoutFrameMorte(MetodoMorte::Altro);
        QCOMPARE(altro.frame, LayoutFrameMorte(MetodoMorte::Fisso).frame);
        const LayoutMorte abcd = LayoutFrameMorte(MetodoMorte::Abcd);
        QVERIFY(abcd.bSequenza && abcd.bSpostaFrame5 && abcd.frame[4] && abcd.frame[7] && !abcd.frame[0]);
    }

    void inizialeEFile()
    {
        // The order of the list matters: Roma appears at 4 and 5, and the three entries before
        // Milano do not name a court.
        const QStringList voci{QStringLiteral("T.I.N. 2002"), QStringLiteral("MACROpermanente prova"),
                               QStringLiteral("Micropermanente L. 57/2001 (01-04-2020)"),
                               QStringLiteral("Tribunale Milano 2009"), QStringLiteral("Corte Appello Roma 2010"),
                               QStringLiteral("Tribunale Roma 2007 (NON ufficiale)")};
        // The letter is compared with the city, not with the first word: R stops at the first
        // Roma, index 4, M skips the two "permanente" entries, and T finds nothing although
        // several entries begin with it. Lower case does not match.
        QCOMPARE(IndiceTabellaPerIniziale(voci, QLatin1Char('R')), 4);
        QCOMPARE(IndiceTabellaPerIniziale(voci, QLatin1Char('M')), 3);
        QCOMPARE(IndiceTabellaPerIniziale(voci, QLatin1Char('T')), -1);
        QCOMPARE(IndiceTabellaPerIniziale(voci, QLatin1Char('r')), -1);

        QTemporaryDir cartella;
        // The result has two layers: an empty optional means the key gives no file to look for,
        // while the inner result holds the path or an error. The folder is empty here, so a path
        // is returned without the file having to exist.
        const auto pdf = FileDiTabella(cartella.path(), QStringLiteral("Tribunale_Milano_2009"), QStringLiteral(".pdf"));
        QVERIFY(pdf && pdf->ok());
        // The year inside the key names the subfolder, so a key without one, such as
        // Tribunale_Senza_Anno, has no path at all.
        QCOMPARE(**pdf, cartella.path() + QStringLiteral("/2009/Tribunale_Milano_2009.pdf"));
        // The micro-permanent keys have no numeric part: nothing to open.
        QVERIFY(!FileDiTabella(cartella.path(), QStringLiteral("Micropermanente_L*_57/2001_(01-04-2020)"), QStringLiteral(".jpg")));
        QVERIFY(!FileDiTabella(cartella.path(), QStringLiteral("Tribunale_Senza_Anno"), QStringLiteral(".pdf")));
        // Separators in a key never leave the folder.
        const auto separatori = FileDiTabella(cartella.path(), QStringLiteral("Tribunale_2011_../../x\\y"), QStringLiteral(".jpg"));
        // Each slash and backslash becomes an underscore while the dots stay, so "../" is only
        // part of the file name, and the year is found even though it is not the last part of the
        // key.
        QCOMPARE(**separatori, cartella.path() + QStringLiteral("/2011/Tribunale_2011_.._.._x_y.jpg"));
    }
};

// Starts the tests with a core application only, so they run without a display; code that needs
// widgets cannot be tested in this program.
QTEST_GUILESS_MAIN(TestTabellaTribunale)
#include "tst_tabellatribunale.moc"
