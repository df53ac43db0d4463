// The check of a copy from outside, as the restores and the import start
// it: each hostile copy refused in the words of its kind, in a child process
// with a time and a memory limit, the file byte for byte as it was; and the
// forms this program writes, a new archive's and an upgraded one's, accepted.

#include "db/AggiornamentoArchivio.h"
#include "db/FormeSchema.h"
#include "db/SchemaArchivio.h"
#include "db/VerificaCopia.h"
#include "platform/Database.h"
#include "support/ArchivioDiProva.h"
#include "support/CopieOstili.h"
#include "support/FileDiProva.h"
#include "support/ProcessoFiglio.h"

#include <QtTest>

class TestCopieOstili : public QObject
{
    Q_OBJECT

private slots:
    void rifiutata_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("motivo");
        for (const CopiaOstile &c : CopieOstili())
            QTest::newRow(qPrintable(c.nome)) << c.nome << RifiutoDellaCopia(c);
    }

    void rifiutata()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, nome);
        QFETCH(QString, motivo);
        const LimitiDiProva limiti(nome);
        QTemporaryDir d;
        const QString file = d.filePath(QStringLiteral("copia.db"));
        QVERIFY(ScriviFile(file, FileOstile(nome)));
        const QByteArray prima = LeggiFile(file);
        // The program's own room while the check runs, whatever the copy holds.
        QVERIFY(LimitaMemoria(256));
        try {
            VerificaInProcessoSeparato(file, ArchivioDiProva::chiave(), FileVerificato::Copia);
            QFAIL("accepted");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Danneggiato);
            QCOMPARE(e.messaggio(), motivo.arg(file));
        }
        QVERIFY(LeggiFile(file) == prima);
    }

    // What the program writes passes: a new archive, and one of the layout
    // before the upgrade brought up to date (columns added by ALTER TABLE,
    // a table renamed), read in full by the check as a copy.
    void formeDelProgramma_data()
    {
        QTest::addColumn<bool>("aggiornato");
        QTest::newRow("nuovo") << false;
        QTest::newRow("aggiornato") << true;
    }

    void formeDelProgramma()
    {
        QFETCH(bool, aggiornato);
        ArchivioDiProva::Opzioni o;
        o.layoutPrecedente = aggiornato;
        ArchivioDiProva a(o);
        if (aggiornato)
            AggiornaStrutturaArchivio(a.db());
        Statement s(a.db(), QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"));
        while (s.step()) {
            const VoceSchema v = LeggiVoceSchema(s.text(1));
            QVERIFY2(v.forma == VoceSchema::Forma::Tabella || v.forma == VoceSchema::Forma::Indice, qPrintable(s.text(1)));
            QCOMPARE(v.nome, s.text(0));
        }
        a.chiudi();
        VerificaInProcessoSeparato(a.percorso(), ArchivioDiProva::chiave(), FileVerificato::Copia);
        VerificaInProcessoSeparato(a.percorso(), ArchivioDiProva::chiave(), FileVerificato::Archivio);
    }

    // The grammar reads what a text is, never more: each of these is one of
    // the forms the catalogue must not hold, or none of the program's.
    void formeEstranee_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("forma");
        const int altro = int(VoceSchema::Forma::Altro);
        QTest::newRow("tabella del programma") << "CREATE TABLE \"T\" (\n  \"a\" INTEGER NOT NULL PRIMARY KEY,\n  \"b\" TEXT DEFAULT ''\n, \"c\" REAL DEFAULT 0)"
                                               << int(VoceSchema::Forma::Tabella);
        QTest::newRow("indice del programma") << "CREATE UNIQUE INDEX \"T__b\" ON \"T\" (\"b\", \"c\")" << int(VoceSchema::Forma::Indice);
        QTest::newRow("vista") << "CREATE VIEW v AS SELECT 1" << int(VoceSchema::Forma::Vista);
        QTest::newRow("vista provvisoria") << "CREATE TEMP VIEW IF NOT EXISTS v AS SELECT 1" << int(VoceSchema::Forma::Vista);
        QTest::newRow("trigger") << "create trigger t after insert on T begin select 1; end" << int(VoceSchema::Forma::Trigger);
        QTest::newRow("tabella virtuale") << "CREATE VIRTUAL TABLE x USING fts4(a)" << int(VoceSchema::Forma::TabellaVirtuale);
        QTest::newRow("indice su un'espressione") << "CREATE INDEX i ON T (lower(b))" << int(VoceSchema::Forma::IndiceSuEspressione);
        QTest::newRow("indice su una somma") << "CREATE INDEX i ON T (b + c)" << int(VoceSchema::Forma::IndiceSuEspressione);
        QTest::newRow("indice parziale") << "CREATE INDEX i ON T (b) WHERE c > 0" << int(VoceSchema::Forma::IndiceParziale);
        QTest::newRow("indice discendente") << "CREATE INDEX i ON T (b DESC)" << altro;
        QTest::newRow("tabella da una select") << "CREATE TABLE x AS SELECT 1" << altro;
        QTest::newRow("senza rowid") << "CREATE TABLE x (\"a\" INTEGER NOT NULL PRIMARY KEY) WITHOUT ROWID" << altro;
        QTest::newRow("campo senza tipo") << "CREATE TABLE x (\"a\")" << altro;
        QTest::newRow("campo di un tipo estraneo") << "CREATE TABLE x (\"a\" BLOB)" << altro;
        QTest::newRow("vincolo di controllo") << "CREATE TABLE x (\"a\" INTEGER CHECK (a > 0))" << altro;
        QTest::newRow("predefinito calcolato") << "CREATE TABLE x (\"a\" INTEGER DEFAULT (random()))" << altro;
        QTest::newRow("campo ripetuto") << "CREATE TABLE x (\"a\" INTEGER, \"A\" TEXT)" << altro;
        QTest::newRow("commento") << "CREATE TABLE x (\"a\" INTEGER /* */)" << altro;
        QTest::newRow("nome non chiuso") << "CREATE TABLE \"x (\"a\" INTEGER)" << altro;
        QTest::newRow("tabella provvisoria") << "CREATE TEMP TABLE x (\"a\" INTEGER)" << altro;
    }

    void formeEstranee()
    {
        QFETCH(QString, sql);
        QFETCH(int, forma);
        QCOMPARE(int(LeggiVoceSchema(sql).forma), forma);
    }
};

QTEST_GUILESS_MAIN(TestCopieOstili)
#include "tst_copieostili.moc"
