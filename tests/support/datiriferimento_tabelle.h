#pragma once
// The reference tables as the archive build loads them: the committed files
// of data/tables/ and the generated ones of <build>/data/tables/.

#include "tables/CsvDatiRiferimento.h"

#include <QMap>
#include <QString>
#include <QStringList>

struct TabelleRiferimento
{
    QMap<QString, DatiRiferimento::TabellaCsv> perNome;
    QMap<QString, QString> fileDi;   // table name -> file it came from
    QStringList errori;              // unreadable files, tables in two files

    const DatiRiferimento::TabellaCsv *tabella(const QString &nome) const
    {
        auto it = perNome.constFind(nome);
        return it == perNome.constEnd() ? nullptr : &*it;
    }
};

QString CartellaTabelleCommesse();
QString CartellaTabelleGenerate();
QString CartellaFontiDati();

// Loaded once per process.
const TabelleRiferimento &TabelleCaricate();

// The value of a column in a row, by column name.
QString ValoreCampo(const DatiRiferimento::TabellaCsv &t, int riga, const QString &colonna);

// The first row whose column equals the value, or -1.
int RigaDove(const DatiRiferimento::TabellaCsv &t, const QString &colonna, const QString &valore);
