// Fuzzing target of the court-table text import: each input is written as
// the import file and imported into one archive, inside a transaction that
// is rolled back afterwards, so every input meets the same archive. Besides
// crashes, hangs and memory errors it stops on a broken promise of the
// import: a table imported under a key the archive cannot hold, an amount
// of its grid beyond what the calculation prices, a refusal that changed the
// archive, a message that quotes a whole line.
#include "core/ImportoMassimo.h"
#include "db/SchemaArchivio.h"
#include "platform/Database.h"
#include "tables/ChiaviTabelle.h"
#include "tables/ImportaTabellaTribunale.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Contesto
{
    QTemporaryDir cartella;
    std::unique_ptr<Database> db;
    QString file;
};

Contesto &contesto()
{
    static Contesto *c = [] {
        auto *n = new Contesto;
        Database::Opzioni o;
        o.apertura = Database::Apertura::Creazione;
        n->db = std::make_unique<Database>(n->cartella.filePath(QStringLiteral("Archivio.db")), QStringLiteral("prova"), o);
        // The two tables the import writes, as the archive's schema has them,
        // and one court whose table another may use.
        for (const char *tabella : {"ElencoTribunali", "DettaglioTribunali"}) {
            const auto d = DefinizioneDi(QString::fromLatin1(tabella));
            n->db->executeScript(d->ddl());
            for (const QString &indice : d->ddlIndici())
                n->db->executeScript(indice);
        }
        n->db->execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", \"Mostra\") "
                                      "VALUES ('Tribunale_Base', 'Tribunale_Base', 1)"));
        n->file = n->cartella.filePath(QStringLiteral("tabella.txt"));
        return n;
    }();
    return *c;
}

[[noreturn]] void rotto(const char *cosa, const QString &dettaglio)
{
    std::fprintf(stderr, "promessa dell'importazione mancata: %s: %s\n", cosa, qPrintable(dettaglio.left(300)));
    std::abort();
}

// The rows and tables a refusal must leave as they were.
qint64 stato(Database &db)
{
    return db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM \"ElencoTribunali\") * 1000000 + "
                                    "(SELECT COUNT(*) FROM \"DettaglioTribunali\") * 1000 + "
                                    "(SELECT COUNT(*) FROM sqlite_master)"))
        ->toLongLong();
}

bool chiaveAmmessa(const QString &k)
{
    if (k.isEmpty() || k.size() > 100)
        return false;
    for (const QChar c : k) {
        const auto g = c.category();
        if (g == QChar::Other_Control || g == QChar::Other_Format || g == QChar::Separator_Line
            || g == QChar::Separator_Paragraph || (g == QChar::Separator_Space && c != QLatin1Char(' ')))
            return false;
    }
    return true;
}

// The largest amount of a point table's grid, its point value included.
double importoMassimo(Database &db, const QString &tabella)
{
    QString colonne = QStringLiteral("\"PuntoRivalutato\"");
    for (int età = 1; età <= 100; ++età)
        colonne += QStringLiteral(", \"%1\"").arg(età);
    return db.scalar(QStringLiteral("SELECT MAX(MAX(") + colonne + QStringLiteral(")) FROM ") + QuotaIdentificatore(tabella))
        ->toDouble();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    contesto();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    Contesto &c = contesto();
    {
        QFile f(c.file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            rotto("file di prova", c.file);
        f.write(reinterpret_cast<const char *>(dati), static_cast<qint64>(n));
    }
    Database &db = *c.db;
    Transaction prova(db);
    const qint64 prima = stato(db);
    const EsitoImportazione e = ImportaTabellaTribunale(db, c.file, [](const QString &) { return true; });
    switch (e.stato) {
    case EsitoImportazione::Stato::Importata:
        if (!chiaveAmmessa(e.chiave))
            rotto("chiave importata non ammessa", e.chiave);
        if (!db.scalar(QStringLiteral("SELECT 1 FROM \"ElencoTribunali\" WHERE \"Tribunale\" = ? AND \"Mostra\" <> 0"), e.chiave))
            rotto("riga dell'elenco mancante", e.chiave);
        if (db.EsisteTabella(NomeTabellaPunti(e.chiave))
            && !(importoMassimo(db, NomeTabellaPunti(e.chiave)) <= double(ImportoMassimoEuro)))
            rotto("importo della griglia oltre il massimo del calcolo", e.chiave);
        break;
    case EsitoImportazione::Stato::Rifiutata:
        if (stato(db) != prima)
            rotto("rifiuto che ha cambiato l'archivio", e.messaggio);
        if (e.messaggio.size() > 2000)
            rotto("messaggio troppo lungo", e.messaggio);
        break;
    case EsitoImportazione::Stato::Annullata:
        rotto("annullata senza che la domanda dicesse no", e.chiave);
    }
    if (db.inTransazione() != true)
        rotto("transazione di prova perduta", QString());
    prova.rollback();
    return 0;
}
