#include "support/ArchivioVisteTabelle.h"
#include "app/Avvio.h"

#include "core/Funzioni.h"
#include "db/SchemaArchivio.h"

namespace {
ArchivioDiProva::Opzioni globale()
{
    ArchivioDiProva::Opzioni o;
    o.comeDbArchivio = true;
    return o;
}
} // namespace

ArchivioVisteTabelle::ArchivioVisteTabelle() : m_archivio(globale())
{
    ImpostaPercorsoDati(m_archivio.cartella());
    Funzioni().strSimboloEuro = QStringLiteral("€");
    Database &d = db();
    Transaction t(d);
    auto tribunale = [&](const QString &k, const QString &usata, const QString &ufficio, const QString &sede,
                         const QString &criterio) {
        d.execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", \"Mostra\", \"MinMax\", "
                                 "\"Ufficio\", \"Sede\", \"CriterioVizarDaMorte\") VALUES (?, ?, 1, 0, ?, ?, ?)"),
                  k, usata, ufficio, sede, criterio);
    };
    auto dettaglio = [&](const QString &k, const QDate &dal, const QVariant &al, const QVariant &metodo) {
        d.execute(QStringLiteral("INSERT INTO \"DettaglioTribunali\" (\"Tabella\", \"DataDecorrenza\", \"DataDecorrenzaFine\", "
                                 "\"TemporaneaAssoluta\", \"TemporaneaParziale\", \"DegenzaOspedaliera\", \"InterventoChirurgico\", "
                                 "\"MetodoCalcoloVizarMorale\", \"TestoTabellaUtilizzata\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  k, dal, al, Money::fromRaw(1005000), Money::fromRaw(502500), Money::fromRaw(800000), Money::fromRaw(15000000),
                  metodo, QStringLiteral("Tabella di prova ") + k);
    };
    tribunale(QStringLiteral("Tribunale_Milano_2009"), QStringLiteral("Tribunale_Milano_2009"), QStringLiteral("Tribunale"),
              QStringLiteral("Milano"), QString());
    dettaglio(QStringLiteral("Tribunale_Milano_2009"), QDate(2009, 6, 1), QDate(2011, 5, 31), QStringLiteral("Percentuale del danno biologico"));
    tabellaPunti(QStringLiteral("Tribunale_Milano_2009"), 100, [](int p, int a) { return p * 1000.0 + a + 0.125; });
    int ordine = 0;
    for (const char *s : {"Genitore", "Figlio", "Coniuge"})
        d.execute(QStringLiteral("INSERT INTO \"VizarMoraleDaMorte\" (\"Tabella\", \"Superstite\", \"Ordine\", \"ImportoMinimo\", "
                                 "\"ImportoMassimo\", \"ImportoUnico\", \"CriterioVizarDaMorte\") VALUES (?, ?, ?, ?, ?, 0, ?)"),
                  QStringLiteral("Tribunale_Milano_2009"), QString::fromUtf8(s), ++ordine, Money::fromInteger(100000),
                  Money::fromInteger(300000), QStringLiteral("criterio ") + QString::fromUtf8(s));
    // A court that applies Milan's table and has no death rows of its own.
    tribunale(QStringLiteral("Tribunale_Roma_2007_(NON_ufficiale)"), QStringLiteral("Tribunale_Milano_2009"),
              QStringLiteral("Tribunale"), QStringLiteral("Roma"), QString());
    tribunale(QStringLiteral("T*I*N*_2002"), QStringLiteral("T*I*N*_2002"), QString(), QString(), QString());
    dettaglio(QStringLiteral("T*I*N*_2002"), QDate(2002, 1, 1), QVariant(), QVariant());
    tabellaPunti(QStringLiteral("T*I*N*_2002"), 40, [](int p, int a) { return p * 100.0 + a / 1000.0; });
    const QString micro = QStringLiteral("Micropermanente_L*_57/2001_(01-04-2014)");
    tribunale(micro, micro, QString(), QString(), QString());
    dettaglio(micro, QDate(2014, 4, 1), QDate(2015, 3, 31), QVariant());
    tabellaPunti(micro, 9, [](int p, int a) { return 795.91 * p * (a <= 10 ? 1 : 1 - 0.005 * (a - 10)); });
    // The seeded test table filled with a few rows.
    Statement ins = d.prepare(QStringLiteral("INSERT INTO %1 (\"Invalidità\", \"PuntoRivalutato\", \"1\", \"50\", \"100\") VALUES (?, ?, ?, ?, ?)")
                                  .arg(QuotaIdentificatore(QStringLiteral("DB_") + TabellaMacroMaschi2011)));
    for (int p = 10; p <= 12; ++p) {
        ins.bindAll(p, 1.25 * p, 12.5, 1000.0 * p, 1.0);
        ins.execute();
        ins.reset();
    }
    const QString dp = QStringLiteral("DP_ISTAT_prova_(maschi)_tasso_5%");
    const DefinizioneTabella lay = LayoutTabellaSopravvivenza(dp);
    d.executeScript(lay.ddl());
    for (int e = 0; e <= 100; ++e)
        d.execute(QStringLiteral("INSERT INTO %1 (\"Età\", \"Coefficiente\") VALUES (?, ?)").arg(QuotaIdentificatore(dp)), e,
                  20.0 - e * 0.19 + 0.00049);
    d.execute(QStringLiteral("DELETE FROM \"PensioneSociale\""));
    auto pensione = [&](int id, const QDate &dal, const QDate &al, Money annua, Money magg, bool euro, bool mod) {
        d.execute(QStringLiteral("INSERT INTO \"PensioneSociale\" (\"IDPensioneSociale\", \"DecorrenzaDal\", \"DecorrenzaAl\", "
                                 "\"PensioneSocialeAnnua\", \"PensioneSocialeMaggiorataAnnua\", \"Euro\", \"Modificabile\") "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  id, dal, al, annua, magg, euro, mod);
    };
    pensione(1, QDate(1969, 1, 1), QDate(1969, 12, 31), Money::fromInteger(156000), Money::fromInteger(0), false, false);
    pensione(2, QDate(2014, 1, 1), QDate(2014, 12, 31), Money::fromRaw(58370500), Money::fromRaw(0), true, false);
    pensione(3, QDate(2030, 1, 1), QDate(2030, 12, 31), Money::fromRaw(45005000), Money::fromRaw(60000000), true, true);
    t.commit();
}

void ArchivioVisteTabelle::tabellaPunti(const QString &chiave, int righe, const std::function<double(int, int)> &valore)
{
    Database &d = db();
    const QString nome = QStringLiteral("DB_") + chiave;
    const DefinizioneTabella lay = LayoutTabellaPunti(nome);
    d.executeScript(lay.ddl());
    for (const QString &i : lay.ddlIndici())
        d.executeScript(i);
    QString campi = QStringLiteral("\"Invalidità\", \"PuntoRivalutato\"");
    QString segni = QStringLiteral("?, ?");
    for (int a = 1; a <= 100; ++a) {
        campi += QStringLiteral(", \"%1\"").arg(a);
        segni += QStringLiteral(", ?");
    }
    Statement s = d.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuotaIdentificatore(nome), campi, segni));
    for (int p = 1; p <= righe; ++p) {
        s.bind(1, p);
        s.bind(2, valore(p, 1) / p);
        for (int a = 1; a <= 100; ++a)
            s.bind(2 + a, valore(p, a));
        s.execute();
        s.reset();
    }
}

DatiMenuTabelle DatiMenuDaArchivio(Database &db)
{
    return LeggiDatiMenuTabelle(db);
}
