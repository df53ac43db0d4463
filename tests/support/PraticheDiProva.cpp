#include "support/PraticheDiProva.h"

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
