#include "support/ArchivioTassi.h"

namespace {

const char *const Chiave = "ChiaveDiProvaTassi";

QString tabellaIndici(const QString &nome)
{
    QString sql = QStringLiteral("CREATE TABLE \"%1\" (\"Anno\" INTEGER NOT NULL PRIMARY KEY").arg(nome);
    for (const char *m : {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"})
        sql += QStringLiteral(", \"%1\" REAL DEFAULT 0").arg(QLatin1String(m));
    return sql + QStringLiteral(");\n");
}

QString schema()
{
    QString s = QStringLiteral(R"(
CREATE TABLE "ElencoTribunali" (
  "Tribunale" TEXT COLLATE NOCASE, "TabellaUtilizzata" TEXT COLLATE NOCASE,
  "Mostra" INTEGER DEFAULT 0, "MinMax" INTEGER DEFAULT 0, "InElencoTribunali" INTEGER DEFAULT 0,
  "TipoVizarDaMorte" TEXT, "Ufficio" TEXT COLLATE NOCASE, "ValorePuntoVizarMorte" INTEGER DEFAULT 0,
  "Sede" TEXT COLLATE NOCASE, "CriterioVizarDaMorte" TEXT,
  "DocumentazioneTabelle" INTEGER DEFAULT 0, "CriteriPerFasce" INTEGER DEFAULT 0);
CREATE INDEX "ElencoTribunali__Tribunale" ON "ElencoTribunali" ("Tribunale");
CREATE TABLE "DettaglioTribunali" (
  "Tabella" TEXT COLLATE NOCASE, "DataDecorrenza" TEXT, "DataDecorrenzaFine" TEXT,
  "TemporaneaAssoluta" INTEGER, "Permanente" INTEGER, "TemporaneaParziale" INTEGER,
  "DegenzaOspedaliera" INTEGER, "InterventoChirurgico" INTEGER, "PuntoRivalutato" INTEGER,
  "MetodoCalcoloVizarMorale" TEXT, "TestoTabellaUtilizzata" TEXT,
  "TemporaneaAssolutaMin" INTEGER DEFAULT 0, "TemporaneaAssolutaMax" INTEGER DEFAULT 0);
CREATE UNIQUE INDEX "DettaglioTribunali__Tabella" ON "DettaglioTribunali" ("Tabella");
CREATE TABLE "VizarMoraleDaMorte" (
  "Tabella" TEXT COLLATE NOCASE, "Superstite" TEXT COLLATE NOCASE, "Ordine" INTEGER,
  "ImportoMinimo" INTEGER DEFAULT 0, "ImportoMassimo" INTEGER DEFAULT 0, "ImportoUnico" INTEGER DEFAULT 0,
  "CriterioVizarDaMorte" TEXT);
CREATE INDEX "VizarMoraleDaMorte__Superstite" ON "VizarMoraleDaMorte" ("Tabella", "Superstite");
CREATE TABLE "TassoLegale" (
  "Data" TEXT, "Tasso" REAL, "Causale" TEXT, "TassoAuto" INTEGER DEFAULT 0, "Modificabile" INTEGER DEFAULT 0);
CREATE UNIQUE INDEX "TassoLegale__Data" ON "TassoLegale" ("Data");
CREATE TABLE "CoefficientiDiCorrezione" (
  "DataInizioMin" TEXT, "DataInizioMax" TEXT, "DataFineMin" TEXT, "DataFineMax" TEXT,
  "Indice" INTEGER, "Coefficiente" REAL);
)");
    s += tabellaIndici(QStringLiteral("IndiciCostoVita"));
    s += tabellaIndici(QStringLiteral("IndiciCollettivitàNazionale"));
    return s;
}

} // namespace

ArchivioTassi::ArchivioTassi()
{
    Database::Opzioni o;
    o.apertura = Database::Apertura::Creazione;
    m_db = std::make_unique<Database>(percorso(), QString::fromLatin1(Chiave), o);
    m_db->executeScript(schema());
    riapri();
}

void ArchivioTassi::riapri()
{
    m_db.reset();
    m_db = std::make_unique<Database>(percorso(), QString::fromLatin1(Chiave));
    // The ledger work table lives on each connection.
    m_db->executeScript(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS \"Scal\" (\"ID\" INTEGER NOT NULL PRIMARY KEY, \"Data\" TEXT, "
        "\"AnticipoE\" INTEGER, \"AnticipoL\" INTEGER, \"Causale\" TEXT COLLATE NOCASE, \"TassoAuto\" INTEGER "
        "DEFAULT 0, \"Euro\" INTEGER DEFAULT 0, \"ImputazioneACapitale\" INTEGER DEFAULT 0, \"PrimoMovimento\" "
        "INTEGER DEFAULT 0, \"Tasso\" REAL, \"TipoMovimento\" INTEGER, \"IDMovimento\" INTEGER)"));
}

void ArchivioTassi::aggiungiTasso(const QDate &data, float tasso)
{
    Statement s = m_db->prepare(
        QStringLiteral("INSERT INTO \"TassoLegale\" (\"Data\", \"Tasso\", \"Causale\") VALUES (?, ?, ?)"));
    s.bind(1, data);
    s.bindSingle(2, tasso);
    s.bind(3, QStringLiteral("Tasso legale"));
    s.execute();
}

void ArchivioTassi::aggiungiAnnoIndici(int tipo, int anno, const std::array<std::optional<double>, 12> &mesi)
{
    const QString tabella = tipo == 0 ? QStringLiteral("IndiciCostoVita") : QStringLiteral("IndiciCollettivitàNazionale");
    Statement s = m_db->prepare(QStringLiteral("INSERT INTO \"%1\" (\"Anno\", \"GEN\", \"FEB\", \"MAR\", \"APR\", "
                                               "\"MAG\", \"GIU\", \"LUG\", \"AGO\", \"SET\", \"OTT\", \"NOV\", \"DIC\") "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(tabella));
    s.bind(1, anno);
    for (int m = 0; m < 12; ++m) {
        if (mesi[m])
            s.bindSingle(m + 2, static_cast<float>(*mesi[m]));
        else
            s.bind(m + 2, nullptr);
    }
    s.execute();
}

void ArchivioTassi::aggiungiCoefficiente(const QDate &inizioMin, const QDate &inizioMax, const QDate &fineMin,
                                         const QDate &fineMax, int tipo, double coefficiente)
{
    m_db->execute(QStringLiteral("INSERT INTO \"CoefficientiDiCorrezione\" (\"DataInizioMin\", \"DataInizioMax\", "
                                 "\"DataFineMin\", \"DataFineMax\", \"Indice\", \"Coefficiente\") VALUES (?, ?, ?, ?, ?, ?)"),
                  inizioMin, inizioMax, fineMin, fineMax, tipo, coefficiente);
}
