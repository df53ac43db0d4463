// The schema upgrade on an archive of the older layout: the result equals a
// new archive's schema with the seeded rows; a second run changes nothing; a
// failure mid-way leaves the archive as it was; two upgrades at once agree.

#include "db/AccessoArchivio.h"
#include "db/AggiornamentoArchivio.h"
#include "support/ArchivioDiProva.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {

void scrivi(const QString &percorso, const QByteArray &testo)
{
    QFile f(percorso);
    f.open(QIODevice::WriteOnly);
    f.write(testo);
}

// The older archive's rows the steps act on.
QString fixture(QTemporaryDir &dir)
{
    scrivi(dir.filePath(QStringLiteral("ElencoTribunali.csv")),
           "Tribunale,TabellaUtilizzata,Mostra\n"
           "Tribunale_Roma_2007_(ufficiale),Tribunale_Roma_2007_(ufficiale),1\n"
           "Tribunale_Milano_2005,Tribunale_Milano_2005,1\n"
           "Tribunale_Roma_2011,Tribunale_Roma_2011,1\n"
           "Tribunale_Alba_2005_(segue_Torino),Tribunale_Roma_2012,1\n"
           "Tabella_Unica_Nazionale_2006,Tabella_Unica_Nazionale_2006,1\n"
           "Tribunale_Non_Elencato,Tribunale_Non_Elencato,0\n");
    scrivi(dir.filePath(QStringLiteral("DettaglioTribunali.csv")),
           "Tabella,DataDecorrenza,TestoTabellaUtilizzata\n"
           "Tribunale_Milano_2009,2009-01-01,Si applica la tabella di Milano 2009 (proposta Oss.Civ. in corso di approvazione)\n"
           "Tribunale_Altro,2009-01-01,Si applica la tabella di Milano 2009 (proposta Oss.Civ. in corso di approvazione)\n"
           "Tabella_Unica_Nazionale_2006,2006-01-01,\n");
    scrivi(dir.filePath(QStringLiteral("DB_Tabella_Unica_Nazionale_2006.csv")), "Invalidità,PuntoRivalutato\n1,100.5\n");
    return dir.path();
}

// Schema (tables with their columns, indexes) and every row, in a stable text.
QByteArray schemaEDati(Database &db, bool conDati = true)
{
    QByteArray out;
    for (const QString &t : db.Tabelle()) {
        if (t == QLatin1String("Scal"))
            continue;
        out += "T " + t.toUtf8() + '\n';
        QStringList colonne;
        Statement c = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QuotaIdentificatore(t)));
        while (c.step())
            colonne << QStringLiteral("%1 %2 %3 %4 %5").arg(c.text(1), c.text(2), c.text(3), c.text(4), c.text(5));
        colonne.sort();
        out += colonne.join(QLatin1Char('\n')).toUtf8() + '\n';
        QStringList indici;
        Statement i = db.prepare(QStringLiteral("PRAGMA index_list(%1)").arg(QuotaIdentificatore(t)));
        while (i.step())
            indici << i.text(1) + QLatin1Char(' ') + i.text(2);
        indici.sort();
        out += indici.join(QLatin1Char('\n')).toUtf8() + '\n';
        if (!conDati)
            continue;
        Statement r = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuotaIdentificatore(t)));
        while (r.step()) {
            QStringList valori;
            for (int k = 0; k < r.columnCount(); ++k)
                valori << r.columnName(k) + QLatin1Char('=') + (r.isNull(k) ? QStringLiteral("NULL") : r.text(k));
            valori.sort();
            out += valori.join(QLatin1Char('|')).toUtf8() + '\n';
        }
    }
    return out;
}

QByteArray file(const QString &percorso)
{
    QFile f(percorso);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestAggiornamento : public QObject
{
    Q_OBJECT

    // The seeded rows, value by value and in insertion order, as the users
    // see them in the death-point lists and the two provisional tables.
    static void righeSeminate(Database &db)
    {
        const QStringList punti = {
            "RapportoVittimaSopravvissuto|Perdita del figlio|20",
            "RapportoVittimaSopravvissuto|Perdita del genitore|18",
            "RapportoVittimaSopravvissuto|Perdita del coniuge o del convivente 'more uxorio'|18",
            "RapportoVittimaSopravvissuto|Perdita del fratello germano|7",
            "RapportoVittimaSopravvissuto|Perdita del fratello unilaterale|6",
            "RapportoVittimaSopravvissuto|Perdita dell'avo|6",
            "RapportoVittimaSopravvissuto|Perdita del nipote 'ex filio' (figlio del proprio figlio)|5",
            "RapportoVittimaSopravvissuto|Perdita del nipote 'ex fratre' (figlio del fratello)|2",
            "RapportoVittimaSopravvissuto|Perdita del cugino|2",
            "EtaVittima|anni 0-20|4", "EtaVittima|anni 21-40|3", "EtaVittima|anni 41-60|2",
            "EtaVittima|anni 61-80|1", "EtaVittima|oltre 80 anni|0.5",
            "EtaCongiunto|anni 0-20|4", "EtaCongiunto|anni 21-40|3", "EtaCongiunto|anni 41-60|2",
            "EtaCongiunto|anni 61-80|1", "EtaCongiunto|oltre 80 anni|0.5",
            "RapportoConvivenza|Vittima e congiunto convivevano|2",
            "RapportoConvivenza|Vittima e congiunto non convivevano|0",
            "ComposizioneFamiglia|Presenza di altri congiunti conviventi|0",
            "ComposizioneFamiglia|Assenza di altri congiunti conviventi|2",
        };
        QStringList letti;
        Statement r = db.prepare(QStringLiteral("SELECT \"Tabella\", \"ClassiPuntiMorte\", \"CategoriaPuntiMorte\", "
                                                "\"PunteggioPuntiMorte\" FROM \"VizarMoraleDaMorte_a_punti\" ORDER BY rowid"));
        while (r.step()) {
            QCOMPARE(r.text(0), QStringLiteral("Tribunale_Roma_2007_(ufficiale)"));
            letti << r.text(1) + '|' + r.text(2) + '|' + QString::number(*r.single(3));
        }
        QCOMPARE(letti, punti);

        for (const QString &chiave : {TabellaMacroMaschi2011, TabellaMacroFemmine2011}) {
            Statement d = db.prepare(QStringLiteral(
                "SELECT \"DataDecorrenza\", \"DataDecorrenzaFine\", \"TemporaneaAssoluta\", \"Permanente\", "
                "\"TemporaneaParziale\", \"DegenzaOspedaliera\", \"InterventoChirurgico\", \"PuntoRivalutato\", "
                "\"MetodoCalcoloVizarMorale\", \"TestoTabellaUtilizzata\", \"TemporaneaAssolutaMin\", "
                "\"TemporaneaAssolutaMax\" FROM \"DettaglioTribunali\" WHERE \"Tabella\" = ?"));
            d.bind(1, chiave);
            QVERIFY(d.step());
            QCOMPARE(*d.date(0), QDate(2011, 9, 1));
            QVERIFY(d.isNull(1));
            for (int c : {2, 3, 4, 5, 6, 7, 10, 11})
                QCOMPARE(d.money(c), std::optional<Money>(Money()));
            QVERIFY(!d.isNull(8));
            QCOMPARE(d.text(8), QString());
            QCOMPARE(d.text(9), QStringLiteral("Tabella approvata con D.M.??-??-????"));
            QVERIFY(!d.step());

            Statement e = db.prepare(QStringLiteral(
                "SELECT \"TabellaUtilizzata\", \"Mostra\", \"MinMax\", \"InElencoTribunali\", \"TipoVizarDaMorte\", "
                "\"Ufficio\", \"Sede\", \"CriterioVizarDaMorte\", \"ValorePuntoVizarMorte\", \"DocumentazioneTabelle\", "
                "\"CriteriPerFasce\" FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ?"));
            e.bind(1, chiave);
            QVERIFY(e.step());
            QCOMPARE(e.text(0), chiave);
            QCOMPARE(e.boolean(1), true);
            QCOMPARE(e.boolean(2), false);
            QCOMPARE(e.boolean(3), false);
            for (int c : {4, 5, 6, 7}) {
                QVERIFY(!e.isNull(c));
                QCOMPARE(e.text(c), QString());
            }
            QVERIFY(e.isNull(8));
            QCOMPARE(e.boolean(9), false);
            QCOMPARE(e.boolean(10), false);
            QVERIFY(!e.step());
            QVERIFY(db.EsisteTabella(QStringLiteral("DB_") + chiave));
            QCOMPARE(ContaRecord(db, QStringLiteral("DB_") + chiave), 0);
        }
    }

private slots:
    void cleanup() { ImpostaGancioAggiornamento({}); }

    void archivioPrecedenteDiventaAttuale()
    {
        QTemporaryDir dati;
        ArchivioDiProva::Opzioni o;
        o.cartelleCsv = {fixture(dati)};
        o.layoutPrecedente = true;
        ArchivioDiProva vecchio(o);
        Database &db = vecchio.db();
        QVERIFY(!db.EsisteCampo(QStringLiteral("Pratiche"), QStringLiteral("CFDanneggiato")));
        QVERIFY(!db.EsisteTabella(QStringLiteral("AumentoPersonalizzato")));

        AggiornaStrutturaArchivio(db);

        // The same schema as a new archive (field order aside: ADD COLUMN appends).
        ArchivioDiProva nuovo;
        QByteArray atteso = schemaEDati(nuovo.db(), false);
        QCOMPARE(schemaEDati(db, false), atteso);

        // The rows of the steps and seed routines.
        auto valore = [&](const QString &t, const QString &c, const QString &k, const QVariant &v) {
            return RecuperaValoreCampo(db, t, c, k, v);
        };
        const QString e = QStringLiteral("ElencoTribunali");
        QCOMPARE(valore(e, QStringLiteral("TipoVizarDaMorte"), QStringLiteral("Tribunale"), QStringLiteral("Tribunale_Roma_2007_(ufficiale)"))->toString(), QStringLiteral("punti"));
        QCOMPARE(valore(e, QStringLiteral("ValorePuntoVizarMorte"), QStringLiteral("Tribunale"), QStringLiteral("Tribunale_Roma_2007_(ufficiale)"))->value<Money>(), Money::fromInteger(8000));
        QCOMPARE(valore(e, QStringLiteral("TipoVizarDaMorte"), QStringLiteral("Tribunale"), QStringLiteral("Tribunale_Milano_2005"))->toString(), QStringLiteral("minmax"));
        QCOMPARE(valore(e, QStringLiteral("ValorePuntoVizarMorte"), QStringLiteral("Tribunale"), QStringLiteral("Tribunale_Milano_2005"))->value<Money>(), Money());
        QVERIFY(valore(e, QStringLiteral("TipoVizarDaMorte"), QStringLiteral("Tribunale"), QStringLiteral("Tribunale_Non_Elencato"))->isNull());
        QCOMPARE(valore(e, QStringLiteral("TipoVizarDaMorte"), QStringLiteral("Tribunale"), TabellaMacroMaschi2011)->toString(), QString());
        QCOMPARE(ContaRecord(db, e, QStringLiteral("\"CriteriPerFasce\" <> 0")), 2);
        QCOMPARE(ContaRecord(db, e, QStringLiteral("\"CriteriPerFasce\" <> 0 AND \"TabellaUtilizzata\" IN (?, ?)"),
                             {QStringLiteral("Tribunale_Roma_2011"), QStringLiteral("Tribunale_Roma_2012")}), 2);
        QCOMPARE(ContaRecord(db, e, QStringLiteral("\"Tribunale\" LIKE ?"), {QStringLiteral("%Nazionale_2006")}), 0);
        QCOMPARE(ContaRecord(db, QStringLiteral("DettaglioTribunali"), QStringLiteral("\"Tabella\" LIKE ?"), {QStringLiteral("%Nazionale_2006")}), 0);
        QVERIFY(!db.EsisteTabella(QStringLiteral("DB_Tabella_Unica_Nazionale_2006")));
        QVERIFY(!db.EsisteTabella(QStringLiteral("DB_MACROpermanente_-_Tabella_Unica_Nazionale_2006")));
        QCOMPARE(valore(QStringLiteral("DettaglioTribunali"), QStringLiteral("TestoTabellaUtilizzata"), QStringLiteral("Tabella"), QStringLiteral("Tribunale_Milano_2009"))->toString(),
                 QStringLiteral("Si applica la tabella di Milano 2009"));
        QVERIFY(valore(QStringLiteral("DettaglioTribunali"), QStringLiteral("TestoTabellaUtilizzata"), QStringLiteral("Tabella"), QStringLiteral("Tribunale_Altro"))->toString().contains(QStringLiteral("Oss.Civ.")));
        QCOMPARE(LeggiPreferenza(db, QStringLiteral("AvvisoAggiornamentoOnLine")).toBool(), true);
        QCOMPARE(LeggiPreferenza(db, QStringLiteral("MostraNovitaAllAvvio")).toBool(), true);
        QCOMPARE(ContaRecord(db, QStringLiteral("VizarMoraleDaMorte_a_punti"), QStringLiteral("\"Tabella\" = ?"), {QStringLiteral("Tribunale_Roma_2007_(ufficiale)")}), 23);
        QCOMPARE(valore(QStringLiteral("VizarMoraleDaMorte_a_punti"), QStringLiteral("PunteggioPuntiMorte"), QStringLiteral("CategoriaPuntiMorte"), QStringLiteral("oltre 80 anni"))->toFloat(), 0.5f);
        for (const auto &[punti, limite] : {std::pair{9, 50}, {10, 49}, {34, 25}, {35, 25}, {100, 25}})
            QCOMPARE(valore(QStringLiteral("AumentoPersonalizzato"), QString::number(punti), QStringLiteral("Tribunale"), QStringLiteral("Tribunale_Milano_2009"))->value<Money>(), Money::fromInteger(limite));
        QCOMPARE(ContaRecord(db, QStringLiteral("DettaglioTribunali"), QStringLiteral("\"Tabella\" = ? AND \"DataDecorrenza\" = ?"), {TabellaMacroFemmine2011, QDate(2011, 9, 1)}), 1);
        righeSeminate(db);
        if (QTest::currentTestFailed())
            return;
        // The expense categories the older archive lacked, in the list's order.
        QStringList categorie;
        Statement cs = db.prepare(QStringLiteral("SELECT \"CategoriaSpesa\", \"Ordine\" FROM \"CategorieSpese\" ORDER BY rowid"));
        while (cs.step())
            categorie << cs.text(0) + QLatin1Char('|') + cs.text(1);
        QCOMPARE(categorie, (QStringList{"Spese mediche|1", "Danni a cose|2", "Altre spese|3", "Spese legali|4"}));

        // A second run changes nothing, not a byte of the file.
        const QByteArray dopo = schemaEDati(db);
        vecchio.chiudi();
        const QByteArray impronta = file(vecchio.percorso());
        vecchio.riapri();
        AggiornaStrutturaArchivio(vecchio.db());
        QCOMPARE(schemaEDati(vecchio.db()), dopo);
        vecchio.chiudi();
        QCOMPARE(file(vecchio.percorso()), impronta);
    }

    // The keys an older archive holds count as given: its highest case,
    // deleted after the upgrade by a plain statement, does not give its key
    // to the next case.
    void chiaviDellArchivioPrecedente()
    {
        ArchivioDiProva::Opzioni o;
        o.layoutPrecedente = true;
        ArchivioDiProva vecchio(o);
        Database &db = vecchio.db();
        for (qint64 k : {3, 8})
            db.execute(QStringLiteral("INSERT INTO \"Pratiche\" (\"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", "
                                      "\"ProgressivoPratica\") VALUES (?, ?, 2020, 1)"),
                       k, k);
        AggiornaStrutturaArchivio(db);
        db.execute(QStringLiteral("DELETE FROM \"Pratiche\" WHERE \"IDPratica\" = 8"));
        Transaction t(db);
        QCOMPARE(ProssimoID(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica")), 9);
    }

    void unErroreLasciaLArchivioComEra()
    {
        QTemporaryDir dati;
        ArchivioDiProva::Opzioni o;
        o.cartelleCsv = {fixture(dati)};
        o.layoutPrecedente = true;
        ArchivioDiProva vecchio(o);
        const QByteArray prima = schemaEDati(vecchio.db());
        ImpostaGancioAggiornamento([](int passo) {
            if (passo == 15)
                throw DatabaseError(QStringLiteral("guasto simulato"));
        });
        try {
            AggiornaStrutturaArchivio(vecchio.db());
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY(e.messaggio().contains(QStringLiteral("passo 15")));
            QVERIFY(e.messaggio().contains(QStringLiteral("guasto simulato")));
        }
        QVERIFY(!vecchio.db().inTransazione());
        QCOMPARE(schemaEDati(vecchio.db()), prima);

        ImpostaGancioAggiornamento({});
        AggiornaStrutturaArchivio(vecchio.db());
        ArchivioDiProva nuovo;
        QCOMPARE(schemaEDati(vecchio.db(), false), schemaEDati(nuovo.db(), false));
        QCOMPARE(ContaRecord(vecchio.db(), QStringLiteral("ElencoTribunali"), QStringLiteral("\"TipoVizarDaMorte\" = ?"), {QStringLiteral("punti")}), 1);
    }

    void dueAggiornamentiInsieme()
    {
        QTemporaryDir dati;
        ArchivioDiProva::Opzioni o;
        o.cartelleCsv = {fixture(dati)};
        o.layoutPrecedente = true;
        ArchivioDiProva vecchio(o);
        vecchio.chiudi();
        QString errori[2];
        auto lavora = [&](int i) {
            try {
                Database db(vecchio.percorso(), ArchivioDiProva::chiave());
                AggiornaStrutturaArchivio(db);
            } catch (const std::exception &e) {
                errori[i] = QString::fromLocal8Bit(e.what());
            }
        };
        std::thread a(lavora, 0), b(lavora, 1);
        a.join();
        b.join();
        QVERIFY2(errori[0].isEmpty(), qPrintable(errori[0]));
        QVERIFY2(errori[1].isEmpty(), qPrintable(errori[1]));
        vecchio.riapri();
        ArchivioDiProva nuovo;
        QCOMPARE(schemaEDati(vecchio.db(), false), schemaEDati(nuovo.db(), false));
        QCOMPARE(ContaRecord(vecchio.db(), QStringLiteral("VizarMoraleDaMorte_a_punti")), 23);
        QCOMPARE(ContaRecord(vecchio.db(), QStringLiteral("ElencoTribunali"), QStringLiteral("\"Tribunale\" = ?"), {TabellaMacroMaschi2011}), 1);
    }
};

QTEST_GUILESS_MAIN(TestAggiornamento)
#include "tst_aggiornamento.moc"
