#include "support/PraticheDiProva.h"

#include <tuple>

void InserisciPratica(Database &db, const PraticaDiProva &p)
{
    db.execute(QStringLiteral("INSERT INTO \"Pratiche\" (\"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", "
                              "\"ProgressivoPratica\", \"UltimaModifica\", \"Danneggiato\", \"CFDanneggiato\", \"Defunto\", "
                              "\"Controparte\", \"Causale\", \"VizarDaMorte\", \"TipoPratica\", \"DataDiNascita\", \"Età\", "
                              "\"Appunti\", \"Attività\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               static_cast<qint64>(p.id), p.numero, p.anno, p.progressivo, p.ultimaModifica, p.danneggiato,
               QStringLiteral("RSSMRA80A01H501U"), p.defunto, p.controparte, p.causale, p.tipo == 1,
               static_cast<qint64>(p.tipo), QStringLiteral("1980-01-01"), qint64(44), QStringLiteral("Nota\n\nseconda riga"),
               QStringLiteral("Impiegato"));
}

void InserisciSpesa(Database &db, qint32 idSpesa, qint32 idPratica, qint64 importoRaw, const QString &descrizione)
{
    db.execute(QStringLiteral("INSERT INTO \"SpeseDanniMateriali\" (\"IDSpesa\", \"IDPratica\", \"ImportoSpesaE\", "
                              "\"DataSpesa\", \"CategoriaSpesa\", \"DescrizioneSpesa\", \"Euro\") VALUES (?, ?, ?, ?, ?, ?, 1)"),
               static_cast<qint64>(idSpesa), static_cast<qint64>(idPratica), importoRaw, QStringLiteral("2024-02-01"),
               QStringLiteral("Spese mediche"), descrizione);
}

void InserisciAcconto(Database &db, qint32 idAcconto, qint32 idPratica, qint64 anticipoERaw, const QString &causale)
{
    db.execute(QStringLiteral("INSERT INTO \"Acconti\" (\"IDAcconto\", \"IDPratica\", \"Data\", \"AnticipoL\", \"AnticipoE\", "
                              "\"Causale\", \"Euro\", \"ImputazioneACapitale\") VALUES (?, ?, ?, ?, ?, ?, 1, 1)"),
               static_cast<qint64>(idAcconto), static_cast<qint64>(idPratica), QStringLiteral("2024-03-01"),
               anticipoERaw * 2, anticipoERaw, causale);
}

qint64 Conta(Database &db, const QString &tabella, const QString &condizione)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QuotaIdentificatore(tabella);
    if (!condizione.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizione;
    return db.scalar(sql).value_or(0).toLongLong();
}

void InserisciTernaRipetuta(Database &db)
{
    db.executeScript(QStringLiteral("DROP INDEX IF EXISTS \"Pratiche__Pratica\""));
    Transaction t(db);
    for (const auto &[id, numero, nome] : {std::tuple{10, 5, "Primo"}, std::tuple{11, 5, "Secondo"}, std::tuple{12, 6, "Altra"}}) {
        PraticaDiProva p;
        p.id = id;
        p.numero = numero;
        p.danneggiato = QString::fromLatin1(nome);
        p.ultimaModifica = QStringLiteral("2030-01-01 10:00:00");
        InserisciPratica(db, p);
    }
    InserisciAcconto(db, 1, 10, 100, QStringLiteral("Acconto di Primo"));
    InserisciAcconto(db, 2, 11, 200, QStringLiteral("Acconto di Secondo"));
    InserisciSpesa(db, 1, 11, 300, QStringLiteral("Spesa di Secondo"));
    InserisciAcconto(db, 3, 12, 400, QStringLiteral("Acconto di Altra"));
    t.commit();
}
