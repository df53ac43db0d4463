#include "support/TribunaliDiProva.h"

#include "db/SchemaArchivio.h"
#include "platform/Database.h"

void AggiungiTribunale(Database &db, const TribunaleDiProva &t)
{
    const QString usata = t.tabellaUtilizzata.isEmpty() ? t.chiave : t.tabellaUtilizzata;
    db.execute(QStringLiteral("INSERT INTO \"ElencoTribunali\" (\"Tribunale\", \"TabellaUtilizzata\", \"Mostra\", \"MinMax\", "
                              "\"TipoVizarDaMorte\", \"Ufficio\", \"ValorePuntoVizarMorte\", \"Sede\", \"CriterioVizarDaMorte\", "
                              "\"DocumentazioneTabelle\", \"CriteriPerFasce\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               t.chiave, usata, t.bMostra, t.bMinMax, t.strTipoMorte, t.strUfficio, t.curValorePuntoMorte, t.strSede,
               t.strCriterioMorte.isEmpty() ? QVariant() : QVariant(t.strCriterioMorte), t.bDocumentazione,
               t.bCriteriPerFasce);
    if (!t.bDettaglio)
        return;
    db.execute(QStringLiteral("INSERT INTO \"DettaglioTribunali\" (\"Tabella\", \"DataDecorrenza\", \"DataDecorrenzaFine\", "
                              "\"TemporaneaAssoluta\", \"TemporaneaParziale\", \"DegenzaOspedaliera\", \"InterventoChirurgico\", "
                              "\"MetodoCalcoloVizarMorale\", \"TestoTabellaUtilizzata\", \"TemporaneaAssolutaMin\", "
                              "\"TemporaneaAssolutaMax\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               t.chiave, t.dDal, t.dAl ? QVariant(*t.dAl) : QVariant(), t.curTemporaneaAssoluta, t.curTemporaneaAssoluta,
               t.curDegenza, t.curIntervento, t.strMetodoMorale.isEmpty() ? QVariant() : QVariant(t.strMetodoMorale),
               t.strTesto.isEmpty() ? QVariant() : QVariant(t.strTesto), t.curTemporaneaAssolutaMin,
               t.curTemporaneaAssolutaMax);
}

void AggiungiTabellaPunti(Database &db, const QString &chiave, const QString &variante, int righe,
                          const std::function<double(int, int)> &valore, const std::function<double(int)> &puntoRivalutato)
{
    const QString nome = QStringLiteral("DB_") + chiave + variante;
    const DefinizioneTabella lay = LayoutTabellaPunti(nome);
    db.executeScript(lay.ddl());
    for (const QString &i : lay.ddlIndici())
        db.executeScript(i);
    QString campi = QStringLiteral("\"Invalidità\", \"PuntoRivalutato\"");
    QString segni = QStringLiteral("?, ?");
    for (int a = 1; a <= 100; ++a) {
        campi += QStringLiteral(", \"%1\"").arg(a);
        segni += QStringLiteral(", ?");
    }
    Statement s = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuotaIdentificatore(nome), campi, segni));
    for (int p = 1; p <= righe; ++p) {
        s.bind(1, p);
        s.bind(2, puntoRivalutato ? puntoRivalutato(p) : valore(p, 1) / p);
        for (int a = 1; a <= 100; ++a)
            s.bind(2 + a, valore(p, a));
        s.execute();
        s.reset();
    }
}

void ImpostaCellaPunti(Database &db, const QString &chiave, const QString &variante, int riga, const QString &colonna,
                       const std::optional<double> &valore)
{
    db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"Invalidità\" = ?")
                   .arg(QuotaIdentificatore(QStringLiteral("DB_") + chiave + variante), QuotaIdentificatore(colonna)),
               valore ? QVariant(*valore) : QVariant(), riga);
}

void AggiungiAumentiPersonalizzati(Database &db, const QString &chiave, const std::function<double(int)> &limite)
{
    QString campi = QStringLiteral("\"Tribunale\"");
    QString segni = QStringLiteral("?");
    for (int p = 1; p <= 100; ++p) {
        campi += QStringLiteral(", \"%1\"").arg(p);
        segni += QStringLiteral(", ?");
    }
    Statement s = db.prepare(QStringLiteral("INSERT INTO \"AumentoPersonalizzato\" (%1) VALUES (%2)").arg(campi, segni));
    s.bind(1, chiave);
    for (int p = 1; p <= 100; ++p)
        s.bind(p + 1, Money::fromDouble(limite(p)));
    s.execute();
}

void AggiungiTribunaleProva2021(Database &db)
{
    Transaction t(db);
    TribunaleDiProva tr;
    tr.chiave = QStringLiteral("Tribunale_Prova_2021");
    tr.bMinMax = true;
    tr.strTipoMorte = QStringLiteral("minmax");
    tr.curTemporaneaAssolutaMin = Money::fromInteger(90);
    tr.curTemporaneaAssolutaMax = Money::fromInteger(110);
    tr.strTesto = QStringLiteral("Si applica la tabella di prova 2021");
    tr.strMetodoMorale = QStringLiteral("Personalizzazione fino al 50%");
    AggiungiTribunale(db, tr);
    auto valore = [](int p, int a) {
        if (a == 35 && p == 7)
            return 9800.0;
        if (a == 35 && p == 8)
            return 11600.0;
        return p * 1000.0 + a;
    };
    auto punto = [](int p) { return p == 7 ? 1500.0 : p == 8 ? 1520.0 : 1000.0 + p; };
    AggiungiTabellaPunti(db, tr.chiave, QString(), 100, valore, punto);
    const std::pair<const char *, double> varianti[] = {{"_min", 0.9}, {"_max", 1.1}, {"_bis", 0.8}};
    for (const auto &[v, f] : varianti) {
        const double fattore = f;
        AggiungiTabellaPunti(db, tr.chiave, QString::fromLatin1(v), 100,
                             [&](int p, int a) { return valore(p, a) * fattore; }, punto);
    }
    AggiungiAumentiPersonalizzati(db, tr.chiave, [](int p) { return p <= 9 ? 50 : p <= 34 ? 59 - p : 25; });
    t.commit();
}
