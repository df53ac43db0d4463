/*
 * Checks the court lookups against a small archive filled once at the start and read by the test
 * slots that share it. The tests cover how a display name becomes a key and back, how a lookup
 * goes from a court's row to the row of the table it uses, and which reason comes back when a row,
 * a field or the archive itself fails. The test that drops tables builds its own archive, so the
 * shared rows stay intact whatever order the slots run in.
 */
#include "platform/Database.h"
#include "support/ArchivioTassi.h"
#include "support/RisposteMessaggi.h"
#include "tables/ChiaviTabelle.h"
#include "tables/LookupTribunali.h"

#include <QtTest>

class TestLookupTribunali : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and then shared, so a slot that changes its rows or tables would
    // alter what later slots read.
    std::unique_ptr<ArchivioTassi> m_a;

    // The arguments bind to the placeholders by position, so their order must follow the column
    // list. The table in use and the point value are QVariant so that a row can hold NULL there.
    // The criterion is NULL in each row written here, which is why datiVizarDaMorte takes its
    // criteria from the other table.
    void riga(const QString &tribunale, const QVariant &utilizzata, bool minMax, const QString &tipo,
              const QString &ufficio, const QString &sede, const QVariant &valorePunto, bool documentazione)
    {
        m_a->db().execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", "
                                         "\"MinMax\", \"TipoVizarDaMorte\", \"Ufficio\", \"Sede\", "
                                         "\"ValorePuntoVizarMorte\", \"DocumentazioneTabelle\", \"CriterioVizarDaMorte\") "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
                          tribunale, utilizzata, minMax, tipo, ufficio, sede, valorePunto, documentazione);
    }

private slots:
    // QtTest runs this slot once before the test slots. Each row sets up a distinct case that
    // later assertions depend on, so changing a value here means updating them too.
    void initTestCase()
    {
        m_a = std::make_unique<ArchivioTassi>();
        riga(QStringLiteral("T*I*N*_2002"), QStringLiteral("T*I*N*_2002"), true, QStringLiteral("fisso"),
             QStringLiteral("Nazionale"), QStringLiteral("Italia"), QVariant(), true);
        riga(QStringLiteral("Tribunale_Milano_2009"), QStringLiteral("Tribunale_Milano_2009"), true,
             QStringLiteral("minmax"), QStringLiteral("Milano"), QStringLiteral("Lombardia"),
             QVariant::fromValue(Money::fromInteger(8000)), false);
        // Bari borrows the Milano table. Its own type "abcd" and false MinMax differ from Milano's
        // "minmax" and true, so a lookup that stopped at the wrong row would be noticed.
        riga(QStringLiteral("Tribunale_Bari_2010"), QStringLiteral("Tribunale_Milano_2009"), false,
             QStringLiteral("abcd"), QStringLiteral("Bari"), QStringLiteral("Puglia"), QVariant(), false);
        // Names a table in use that has no row here, so following the reference fails at the
        // second step.
        riga(QStringLiteral("Tribunale_Orfano"), QStringLiteral("Tribunale_Manca"), false, QString(), QString(),
             QString(), QVariant(), false);
        // The row exists but its table in use is NULL, a different outcome from a missing row.
        riga(QStringLiteral("Tribunale_Senza"), QVariant(), false, QString(), QString(), QString(), QVariant(), false);
        riga(QStringLiteral("Tribunale_Roma_2007_(ufficiale)"), QStringLiteral("Tribunale_Roma_2007_(ufficiale)"),
             false, QStringLiteral("punti"), QStringLiteral("Roma"), QStringLiteral("Lazio"),
             QVariant::fromValue(Money::fromInteger(8000)), false);
        auto &db = m_a->db();
        // Amounts are written as raw integers with four implied decimals: 1000000 reads back as
        // 100 and 3000000 as 300. Coniuge is inserted first but has Ordine 2, so insertion order
        // and Ordine disagree about which row comes first.
        db.execute(QStringLiteral("INSERT INTO \"VizarMoraleDaMorte\" (\"Tabella\", \"Superstite\", \"Ordine\", "
                                  "\"ImportoMinimo\", \"ImportoMassimo\", \"ImportoUnico\", \"CriterioVizarDaMorte\") "
                                  "VALUES ('Tribunale_Milano_2009', 'Coniuge', 2, 1000000, 2000000, NULL, 'Convivenza'), "
                                  "('Tribunale_Milano_2009', 'Figlio', 1, NULL, 3000000, 0, NULL)"));
    }

    // QtTest pairs this slot with regolaDelleChiavi through the _data suffix. Column names and
    // types must match the QFETCH calls there.
    void regolaDelleChiavi_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<QString>("mostrata");
        QTest::addColumn<int>("anno");
        QTest::newRow("national") << "T.I.N. 2002" << "T*I*N*_2002" << "T.I.N. 2002" << 2002;
        QTest::newRow("key unchanged") << "T*I*N*_2002" << "T*I*N*_2002" << "T.I.N. 2002" << 2002;
        QTest::newRow("Rome") << "Tribunale Roma 2007 (ufficiale)" << "Tribunale_Roma_2007_(ufficiale)"
                              << "Tribunale Roma 2007 (ufficiale)" << 2007;
        // Spaces just inside the parentheses, or the underscores standing for them, are dropped,
        // so both spellings give one key.
        QTest::newRow("Rome, other spelling") << "Tribunale_Roma_2007_(_ufficiale_)" << "Tribunale_Roma_2007_(ufficiale)"
                                              << "Tribunale Roma 2007 (ufficiale)" << 2007;
        QTest::newRow("Rome, other spelling shown") << "Tribunale Roma 2007 ( ufficiale )"
                                                    << "Tribunale_Roma_2007_(ufficiale)"
                                                    << "Tribunale Roma 2007 (ufficiale)" << 2007;
        // Spaces become underscores and dots become asterisks, while slashes, hyphens and
        // parentheses stay. The year must be a whole part between underscores: "57/2001" and
        // "(01-04-2002)" contain other characters, so no year is found and -1 stands for that.
        QTest::newRow("no all-digit part") << "Micropermanente L. 57/2001 (01-04-2002)"
                                           << "Micropermanente_L*_57/2001_(01-04-2002)"
                                           << "Micropermanente L. 57/2001 (01-04-2002)" << -1;
    }
    void regolaDelleChiavi()
    {
        QFETCH(QString, nome);
        QFETCH(QString, chiave);
        QFETCH(QString, mostrata);
        QFETCH(int, anno);
        QCOMPARE(ChiaveDaNome(nome), chiave);
        // Converting a key again must leave it unchanged, which lets callers pass either form.
        QCOMPARE(ChiaveDaNome(chiave), chiave);
        QCOMPARE(NomeDaChiave(chiave), mostrata);
        QCOMPARE(AnnoDaChiave(chiave).value_or(-1), anno);
        // The points table name is the key with "DB_" in front and the suffix behind, such as
        // DB_T*I*N*_2002_min.
        QCOMPARE(NomeTabellaPunti(chiave, QStringLiteral("_min")), QStringLiteral("DB_") + chiave + QStringLiteral("_min"));
    }

    // Only the provisional macro-permanent tables carry the "not in force" notice.
    void tabelleMacroProvvisorie_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("provvisoria");
        QTest::newRow("prova 2011, nome") << "MACROpermanente Maschi 2011 - Test non ufficiale" << true;
        QTest::newRow("prova 2011, chiave") << "MACROpermanente_Femmine_2011_-_Test_non_ufficiale" << true;
        // Starts with MACROpermanente as well, so that word alone must not trigger the notice. The
        // next row repeats the case in key form with the "DB_" prefix.
        QTest::newRow("D.P.R. 12/2025, nome") << "MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)" << false;
        QTest::newRow("D.P.R. 12/2025, chiave")
            << "DB_MACROpermanente_-_Tabella_Unica_Nazionale_2025_(D*P*R*_12/2025)" << false;
        QTest::newRow("micropermanente") << "Micropermanente L. 57/2001 (01-04-2025)" << false;
        QTest::newRow("tribunale") << "Tribunale di Roma 2007" << false;
    }
    void tabelleMacroProvvisorie()
    {
        QFETCH(QString, nome);
        QFETCH(bool, provvisoria);
        QCOMPARE(TabellaMacroProvvisoria(nome), provvisoria);
    }

    void nomeEChiaveDannoLeStesseRisposte()
    {
        auto &db = m_a->db();
        // Both forms must reach the same row, so each assertion runs once with the display name
        // and once with the key.
        for (const QString &n : {QStringLiteral("T.I.N. 2002"), QStringLiteral("T*I*N*_2002")}) {
            QCOMPARE(*RecuperaTabellaUtilizzata(db, n), QStringLiteral("T*I*N*_2002"));
            QCOMPARE(*RecuperaDocumentazioneTabelle(db, n), true);
            QCOMPARE(*RecuperaCriteriPerFasce(db, n), false);
            QCOMPARE(*RecuperaTipoVizarDaMorte(db, n), QStringLiteral("fisso"));
            QCOMPARE(*RecuperaMinMax(db, n), true);
        }
        // The other spelling of the official Rome key reaches the same row.
        QCOMPARE(*RecuperaTipoVizarDaMorte(db, QStringLiteral("Tribunale_Roma_2007_(_ufficiale_)")), QStringLiteral("punti"));
        QCOMPARE(RecuperaValorePuntoVizarMorte(db, QStringLiteral("Tribunale_Roma_2007_(_ufficiale_)"))->raw(),
                 Money::fromInteger(8000).raw());
    }

    void tabellaDiUnAltroTribunale()
    {
        auto &db = m_a->db();
        const QString bari = QStringLiteral("Tribunale Bari 2010");
        // The stored reference is returned as a key, even though the query used the display name.
        QCOMPARE(*RecuperaTabellaUtilizzata(db, bari), QStringLiteral("Tribunale_Milano_2009"));
        // Type and MinMax come from the row of the table in use, here Milano, and not from Bari's
        // own "abcd" and false.
        QCOMPARE(*RecuperaTipoVizarDaMorte(db, bari), QStringLiteral("minmax"));
        QCOMPARE(*RecuperaMinMax(db, bari), true);
        // This lookup reads the court's own row without following the reference, so MinMax is
        // false here although RecuperaMinMax has just given true for the same court.
        const auto dati = RecuperaDatiTribunale(db, ChiaveDaNome(bari));
        QCOMPARE(dati->Ufficio, QStringLiteral("Bari"));
        QCOMPARE(dati->Sede, QStringLiteral("Puglia"));
        QCOMPARE(dati->MinMax, false);
        // A NULL criterion reads as an empty string.
        QCOMPARE(dati->CriterioVizarDaMorte, QString());
        QCOMPARE(*RecuperaSedeTribunale(db, QStringLiteral("Tribunale_Bari_2010")), QStringLiteral("Puglia"));
    }

    void righeMancanti()
    {
        auto &db = m_a->db();
        const QString ignoto = QStringLiteral("Tribunale_Ignoto");
        QCOMPARE(RecuperaTabellaUtilizzata(db, ignoto).motivo(), Mancanza::RigaMancante);
        // The message shows the display form of the name, with a space, although the key was
        // passed in.
        QVERIFY(RecuperaTabellaUtilizzata(db, ignoto).messaggio().contains(QStringLiteral("Tribunale Ignoto")));
        QCOMPARE(RecuperaSedeTribunale(db, ignoto).motivo(), Mancanza::RigaMancante);
        QCOMPARE(RecuperaDatiTribunale(db, ignoto).motivo(), Mancanza::RigaMancante);
        QCOMPARE(RecuperaValorePuntoVizarMorte(db, ignoto).motivo(), Mancanza::RigaMancante);
        QCOMPARE(RecuperaMinMax(db, ignoto).motivo(), Mancanza::RigaMancante);
        // The table in use has no row of its own.
        const auto tipo = RecuperaTipoVizarDaMorte(db, QStringLiteral("Tribunale_Orfano"));
        QCOMPARE(tipo.motivo(), Mancanza::RigaMancante);
        // The message names the table that could not be found, not the court that refers to it.
        QVERIFY(tipo.messaggio().contains(QStringLiteral("Tribunale Manca")));
        QCOMPARE(RecuperaMinMax(db, QStringLiteral("Tribunale_Orfano")).motivo(), Mancanza::RigaMancante);
        QCOMPARE(RecuperaTabellaUtilizzata(db, QStringLiteral("Tribunale_Senza")).motivo(), Mancanza::CampoVuoto);
    }

    void valorePuntoNulloEZero()
    {
        // The row exists with a NULL point value, which counts as 0 and not as an empty field,
        // unlike the NULL table in use of Tribunale_Senza.
        QCOMPARE(RecuperaValorePuntoVizarMorte(m_a->db(), QStringLiteral("T*I*N*_2002"))->raw(), 0);
        QCOMPARE(RecuperaValorePuntoVizarMorte(m_a->db(), QStringLiteral("Tribunale_Milano_2009"))->raw(),
                 Money::fromInteger(8000).raw());
    }

    void datiVizarDaMorte()
    {
        // Must exist before the lookups so that it can pick up any message they raise; the last
        // assertion relies on it.
        RisposteMessaggi risposte;
        auto &db = m_a->db();
        // With no survivor given, the row with the lowest Ordine is taken: Figlio with 1 comes
        // before Coniuge with 2.
        const auto primo = RecuperaDatiVizarDaMorte(db, QStringLiteral("Tribunale_Milano_2009"));
        QVERIFY(primo.bTrovato);
        QCOMPARE(primo.Superstite, QStringLiteral("Figlio"));
        QCOMPARE(primo.ImportoMinimo.raw(), 0); // Null reads 0
        QCOMPARE(primo.ImportoMassimo, Money::fromInteger(300));
        QCOMPARE(primo.CriterioVizarDaMorte, QString());
        // The survivor is matched without regard to case: "coniuge" finds the stored "Coniuge".
        const auto coniuge = RecuperaDatiVizarDaMorte(db, QStringLiteral("Tribunale_Milano_2009"), QStringLiteral("coniuge"));
        QVERIFY(coniuge.bTrovato);
        QCOMPARE(coniuge.ImportoMinimo, Money::fromInteger(100));
        QCOMPARE(coniuge.ImportoUnico.raw(), 0);
        QCOMPARE(coniuge.CriterioVizarDaMorte, QStringLiteral("Convivenza"));
        // An unknown survivor is an ordinary result: not found, empty fields and no message
        // raised.
        const auto nonno = RecuperaDatiVizarDaMorte(db, QStringLiteral("Tribunale_Milano_2009"), QStringLiteral("Nonno"));
        QVERIFY(!nonno.bTrovato);
        QCOMPARE(nonno.Superstite, QString());
        QVERIFY(risposte.messaggi().isEmpty());
    }

    void datiVizarDaMorteErroreArchivio()
    {
        // A separate archive, because the tables dropped below would otherwise be gone for the
        // other slots.
        ArchivioTassi a;
        a.db().executeScript(QStringLiteral("DROP TABLE \"VizarMoraleDaMorte\""));
        RisposteMessaggi risposte;
        // A failed query gives the same not-found result with zero amounts as an absent row; the
        // message is what tells the two apart.
        const auto d = RecuperaDatiVizarDaMorte(a.db(), QStringLiteral("Tribunale_Milano_2009"), QStringLiteral("Coniuge"));
        QVERIFY(!d.bTrovato);
        QCOMPARE(d.ImportoMassimo.raw(), 0);
        // Reported once, as a whole.
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY(risposte.ultimoTesto().contains(
            QStringLiteral("\r\nin Lesvara.Funzioni.RecuperaDatiVizarDaMorte at line 140")));
        // The court table still exists at this point, so the unknown court is a missing row. Once
        // the table is dropped, the same call must report an archive error, so the order of these
        // steps matters.
        QCOMPARE(RecuperaSedeTribunale(a.db(), QStringLiteral("x")).motivo(), Mancanza::RigaMancante);
        a.db().executeScript(QStringLiteral("DROP TABLE \"ElencoTribunali\""));
        QCOMPARE(RecuperaSedeTribunale(a.db(), QStringLiteral("x")).motivo(), Mancanza::ErroreArchivio);
    }
};

// Runs on a core application without a GUI. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLookupTribunali)
#include "tst_lookuptribunali.moc"
