#pragma once
// Test helper of the case-archive tests: cases, expenses and advances
// written straight into a test archive.

#include "platform/Database.h"

#include <QString>

struct PraticaDiProva
{
    qint32 id = 1;
    qint64 numero = 1;
    qint64 anno = 2024;
    qint64 progressivo = 1;
    int tipo = 0;
    QString danneggiato = QStringLiteral("Rossi Mario");
    QString defunto;
    QString controparte = QStringLiteral("Assicurazioni Alfa");
    QString causale = QStringLiteral("Sinistro stradale");
    QString ultimaModifica = QStringLiteral("2024-05-01 10:00:00");
};

void InserisciPratica(Database &db, const PraticaDiProva &p);
void InserisciSpesa(Database &db, qint32 idSpesa, qint32 idPratica, qint64 importoRaw, const QString &descrizione);
void InserisciAcconto(Database &db, qint32 idAcconto, qint32 idPratica, qint64 anticipoERaw, const QString &causale);
qint64 Conta(Database &db, const QString &tabella, const QString &condizione = QString());

// A copy (or an old archive) holding two cases with one number, year and
// progressive, as those of the Windows edition can: 5/2024-1 "Primo" (key
// 10, an advance of 100) and "Secondo" (key 11, an advance of 200 and an
// expense of 300), and 6/2024-1 "Altra" (key 12, an advance of 400). The
// unique index on the triple is dropped to make room for them.
void InserisciTernaRipetuta(Database &db);
