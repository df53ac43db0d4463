#include "support/CopieOstili.h"
#include "platform/Database.h"
#include "support/ArchivioDiProva.h"
#include "support/FileDiProva.h"
#include "support/PraticheDiProva.h"

#include <QHash>
#include <QtTest>

namespace {

// A table whose text alone is longer than the whole catalogue may be.
QString tabellaDiTestoLungo()
{
    return QStringLiteral("CREATE TABLE \"Clienti\" (\"a\" TEXT DEFAULT '%1')").arg(QString(ByteCatalogoMassimi, QLatin1Char('x')));
}

struct Misure
{
    qint64 righe = 0;
    qint64 voci = 0;
    qint64 byteCatalogo = 0;
};

// The rows of every table of a sound file of the kind, its catalogue's
// entries and their text's bytes.
Misure righeEVoci()
{
    QTemporaryDir d;
    const QString file = d.filePath(QStringLiteral("x.db"));
    ScriviFile(file, FileOstile(QStringLiteral("righe oltre il limite in tutto")));
    Database db(file, ArchivioDiProva::chiave());
    qint64 n = 0;
    for (const QString &t : db.Tabelle())
        n += db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QuotaIdentificatore(t)).value_or(0).toLongLong();
    return {n, db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).value_or(0).toLongLong(),
            db.scalar(QStringLiteral("SELECT SUM(length(CAST(sql AS BLOB))) FROM sqlite_master")).value_or(0).toLongLong()};
}

QString numero(qint64 n)
{
    return QLocale(QLocale::Italian).toString(n);
}

// Indexes enough to pass the catalogue's bound, each of the program's form.
QString indiciOltreIlLimite()
{
    QString sql = QStringLiteral("BEGIN;");
    for (std::int64_t i = 0; i <= VociCatalogoMassime; ++i)
        sql += QStringLiteral("CREATE INDEX \"Pratiche__Nome%1\" ON \"Pratiche\" (\"Danneggiato\");").arg(i);
    return sql + QStringLiteral("COMMIT;");
}

} // namespace

QList<CopiaOstile> CopieOstili()
{
    const QString estraneo = QStringLiteral("contiene %1, che nessun archivio delle pratiche contiene");
    const QString caso = QStringLiteral("Pratica n. 1/2024-1 (Rossi Mario)");
    const auto [righe, voci, byteCatalogo] = righeEVoci();
    return {
        // A statement the system's engine crashes on at its first reading.
        {QStringLiteral("tabella creata da una select"), QString()},
        {QStringLiteral("tabella FTS4 Pratiche"), estraneo.arg(QStringLiteral("la tabella virtuale \"Pratiche\""))},
        {QStringLiteral("vista"), estraneo.arg(QStringLiteral("la vista \"Riepilogo\""))},
        {QStringLiteral("trigger"), estraneo.arg(QStringLiteral("il trigger \"Svuota\""))},
        {QStringLiteral("indice su un'espressione"), estraneo.arg(QStringLiteral("l'indice \"PerNome\" su un'espressione"))},
        {QStringLiteral("indice parziale"), estraneo.arg(QStringLiteral("l'indice \"Parziale\" su una parte della tabella"))},
        {QStringLiteral("codice fiscale di mille caratteri"),
         caso + QStringLiteral(": Testo di 1.000 caratteri nel campo CFDanneggiato, che ne ammette al massimo 16")},
        {QStringLiteral("nome di centomila caratteri"),
         QStringLiteral("Pratica n. 1/2024-1 (%1): Testo di 100.000 caratteri nel campo Danneggiato, che ne ammette al massimo 32.767")
             .arg(QString(80, QLatin1Char('N')))},
        {QStringLiteral("appunti di quattro milioni di caratteri"),
         caso + QStringLiteral(": Valore di 4.000.000 byte nel campo Appunti, che ammette al massimo 1.048.576 caratteri")},
        {QStringLiteral("importo come testo"),
         caso + QStringLiteral(", tabella Acconti: Importo non valido nel campo AnticipoE: mille")},
        {QStringLiteral("pratiche oltre il limite"),
         QStringLiteral("la tabella Pratiche contiene 3 righe, più delle 2 ammesse in un archivio delle pratiche")},
        {QStringLiteral("righe oltre il limite in tutto"),
         QStringLiteral("le sue tabelle contengono in tutto %1 righe, più delle 10 ammesse in un archivio delle pratiche").arg(numero(righe))},
        // Judged by the text, whatever the catalogue's label says of it.
        {QStringLiteral("vista descritta come tabella"), estraneo.arg(QStringLiteral("la vista \"Riepilogo\""))},
        {QStringLiteral("trigger descritto come indice"), estraneo.arg(QStringLiteral("il trigger \"Svuota\""))},
        {QStringLiteral("indici oltre il limite del catalogo"),
         QStringLiteral("il suo catalogo contiene %1 voci, più delle %2 ammesse in un archivio delle pratiche")
             .arg(numero(voci + VociCatalogoMassime + 1), numero(VociCatalogoMassime))},
        {QStringLiteral("catalogo oltre il limite dei byte"),
         QStringLiteral("il suo catalogo è di %1 byte, più dei %2 ammessi in un archivio delle pratiche")
             .arg(numero(byteCatalogo + tabellaDiTestoLungo().toUtf8().size()), numero(ByteCatalogoMassimi))},
        {QStringLiteral("tabella estranea"), estraneo.arg(QStringLiteral("la tabella \"Clienti\"")), false},
        {QStringLiteral("campo di un altro tipo"),
         estraneo.arg(QStringLiteral("il campo \"Età\" della tabella \"Pratiche\" dichiarato TEXT")), false},
        // Two indexes of one shape, each holding the other's entries: every
        // page sound, what a reading through either finds wrong.
        {QStringLiteral("indici scambiati"), QString(), false},
        {QStringLiteral("nome non in UTF-8"),
         QStringLiteral("Pratica n. 1/2024-1 (Rossi\uFFFDMario): Testo non valido nel campo Danneggiato: \"Rossi\uFFFDMario\"")},
        {QStringLiteral("file oltre il limite"),
         QStringLiteral("è di %1 MB, oltre il limite di 1 MB di un archivio delle pratiche")
             .arg(QLocale(QLocale::Italian).toString(double(FileOstile(QStringLiteral("file oltre il limite")).size()) / (1 << 20), 'f', 1))},
    };
}

QString RifiutoDellaCopia(const CopiaOstile &c)
{
    return c.motivo.isEmpty() ? QStringLiteral("La copia %1 è danneggiata o incompleta: non può essere letta.")
                              : QStringLiteral("La copia %1 non può essere letta: ") + c.motivo + QLatin1Char('.');
}

QByteArray FileOstile(const QString &nome)
{
    ArchivioDiProva a;
    InserisciPratica(a.db(), PraticaDiProva());
    InserisciAcconto(a.db(), 1, 1, 5000, QStringLiteral("Acconto"));
    // The statement that makes each kind from the sound file.
    static const QHash<QString, QString> modifiche{
        {QStringLiteral("tabella creata da una select"),
         QStringLiteral("PRAGMA writable_schema = ON; "
                        "UPDATE sqlite_master SET sql = 'CREATE TABLE Acconti AS SELECT 1' WHERE name = 'Acconti';")},
        {QStringLiteral("tabella FTS4 Pratiche"),
         QStringLiteral("DROP TABLE Pratiche; CREATE VIRTUAL TABLE Pratiche USING fts4(IDPratica, NumeroPratica, Danneggiato); "
                        "INSERT INTO Pratiche VALUES (1, 1, 'Rossi Mario');")},
        {QStringLiteral("vista"),
         QStringLiteral("CREATE VIEW Riepilogo AS SELECT * FROM Pratiche;")},
        {QStringLiteral("trigger"),
         QStringLiteral("CREATE TRIGGER Svuota AFTER INSERT ON Acconti BEGIN DELETE FROM Pratiche; END;")},
        {QStringLiteral("indice su un'espressione"),
         QStringLiteral("CREATE INDEX PerNome ON Pratiche (lower(Danneggiato));")},
        {QStringLiteral("indice parziale"),
         QStringLiteral("CREATE INDEX Parziale ON Pratiche (Danneggiato) WHERE NumeroPratica > 0;")},
        {QStringLiteral("codice fiscale di mille caratteri"),
         QStringLiteral("UPDATE Pratiche SET CFDanneggiato = replace(hex(zeroblob(500)), '0', 'X');")},
        {QStringLiteral("nome di centomila caratteri"),
         QStringLiteral("UPDATE Pratiche SET Danneggiato = replace(hex(zeroblob(50000)), '0', 'N');")},
        {QStringLiteral("appunti di quattro milioni di caratteri"),
         QStringLiteral("UPDATE Pratiche SET Appunti = replace(hex(zeroblob(2000000)), '0', 'a');")},
        {QStringLiteral("importo come testo"),
         QStringLiteral("UPDATE Acconti SET AnticipoE = 'mille';")},
        {QStringLiteral("file oltre il limite"),
         QStringLiteral("UPDATE Pratiche SET Appunti = replace(hex(zeroblob(600000)), '0', 'a');")},
        {QStringLiteral("vista descritta come tabella"),
         QStringLiteral("CREATE VIEW Riepilogo AS SELECT * FROM Pratiche, Acconti; PRAGMA writable_schema = ON; "
                        "UPDATE sqlite_master SET type = 'table' WHERE name = 'Riepilogo';")},
        {QStringLiteral("trigger descritto come indice"),
         QStringLiteral("CREATE TRIGGER Svuota AFTER INSERT ON Acconti BEGIN DELETE FROM Pratiche; END; PRAGMA writable_schema = ON; "
                        "UPDATE sqlite_master SET type = 'index' WHERE name = 'Svuota';")},
        {QStringLiteral("indici oltre il limite del catalogo"), indiciOltreIlLimite()},
        {QStringLiteral("catalogo oltre il limite dei byte"), tabellaDiTestoLungo()},
        {QStringLiteral("tabella estranea"), QStringLiteral("CREATE TABLE \"Clienti\" (\n  \"ID\" INTEGER NOT NULL PRIMARY KEY\n);")},
        {QStringLiteral("campo di un altro tipo"),
         QStringLiteral("PRAGMA writable_schema = ON; "
                        "UPDATE sqlite_master SET sql = replace(sql, '\"Età\" INTEGER', '\"Età\" TEXT') WHERE name = 'Pratiche';")},
        {QStringLiteral("indici scambiati"),
         QStringLiteral("PRAGMA writable_schema = ON; "
                        "CREATE TEMP TABLE radici AS SELECT name, rootpage FROM sqlite_master "
                        "WHERE name IN ('Acconti__IDPratica', 'SpeseDanniMateriali__IDPratica'); "
                        "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM temp.radici WHERE name <> sqlite_master.name) "
                        "WHERE name IN ('Acconti__IDPratica', 'SpeseDanniMateriali__IDPratica');")},
        {QStringLiteral("nome non in UTF-8"),
         QStringLiteral("UPDATE Pratiche SET Danneggiato = CAST(X'526F737369FF4D6172696F' AS TEXT);")},
    };
    const QString sql = modifiche.value(nome);
    if (nome == QStringLiteral("pratiche oltre il limite"))
        for (int i = 2; i <= 3; ++i) {
            PraticaDiProva p;
            p.id = i;
            p.numero = i;
            InserisciPratica(a.db(), p);
        }
    if (!sql.isEmpty())
        a.db().executeScript(sql);
    a.chiudi();
    return LeggiFile(a.percorso());
}

LimitiDiProva::LimitiDiProva(const QString &nome) : m_prima(LimitiVerificaFile())
{
    if (nome == QStringLiteral("pratiche oltre il limite"))
        LimitiVerificaFile().righePratiche = 2;
    else if (nome == QStringLiteral("righe oltre il limite in tutto"))
        LimitiVerificaFile().righeTotali = 10;
    else if (nome == QStringLiteral("file oltre il limite"))
        LimitiVerificaFile().byteFile = 1 << 20;
}
