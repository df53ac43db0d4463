#include "support/ArchivioTassi.h"

#include "db/SchemaArchivio.h"
#include "rates/TassiIndici.h"

ArchivioTassi::ArchivioTassi()
{
    // The ledger work table lives on each connection.
    CreaTabellaScal(db());
    // A new archive starts with empty reference tables of its own.
    db().executeScript(QStringLiteral("DELETE FROM \"TassoLegale\"; DELETE FROM \"IndiciCostoVita\"; "
                                      "DELETE FROM \"IndiciCollettivitàNazionale\"; "
                                      "DELETE FROM \"CoefficientiDiCorrezione\";"));
    InvalidaTassiIndici();
}

void ArchivioTassi::aggiungiTasso(const QDate &data, float tasso)
{
    Statement s = db().prepare(
        QStringLiteral("INSERT INTO \"TassoLegale\" (\"Data\", \"Tasso\", \"Causale\") VALUES (?, ?, ?)"));
    s.bind(1, data);
    s.bindSingle(2, tasso);
    s.bind(3, QStringLiteral("Tasso legale"));
    s.execute();
}

void ArchivioTassi::aggiungiAnnoIndici(int tipo, int anno, const std::array<std::optional<double>, 12> &mesi)
{
    const QString tabella = NomeTabellaIndici(static_cast<TipoIndice>(tipo));
    Statement s = db().prepare(QStringLiteral("INSERT INTO \"%1\" (\"Anno\", \"GEN\", \"FEB\", \"MAR\", \"APR\", "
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
    db().execute(QStringLiteral("INSERT INTO \"CoefficientiDiCorrezione\" (\"DataInizioMin\", \"DataInizioMax\", "
                                "\"DataFineMin\", \"DataFineMax\", \"Indice\", \"Coefficiente\") VALUES (?, ?, ?, ?, ?, ?)"),
                 inizioMin, inizioMax, fineMin, fineMax, tipo, coefficiente);
}
