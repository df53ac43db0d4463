#pragma once
// The import of the previous edition's archive: its cases (added, or written
// over the archive case with the same number, year and progressive), then
// their advances, the preferences and the expenses, by the previous
// edition's field layout. The whole import is one transaction holding the
// archive's write lock: a failure anywhere, an advance whose case cannot be
// found included, leaves the archive as it was. An overwritten case's
// advances and expenses are replaced by the previous edition's, never added
// to. No widget is used here.

#include "backup/FusioneArchivio.h"
#include "platform/Database.h"
#include "platform/SourceArchive.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

// The four tables in the order of the import window's rows.
enum RigaImportazione { RigaPratiche = 0, RigaAcconti = 1, RigaPreferenze = 2, RigaSpese = 3 };

// The name each table has in the window and in its messages.
QString NomeTabellaImportazione(int riga);

struct AvanzamentoImportazione
{
    int tabella = 0;      // RigaImportazione
    int riga = 0;         // from 1
    int righe = 0;
    int barra = 0;        // 0 to 4200
    int percentuale = 0;  // halves to the even number
    QString stato;        // "Importazione dalla tabella "Acconti" del record 3 di 8"
};

struct OpzioniImportazione
{
    // An encrypted copy of the archive, made under the import's lock before
    // anything changes; empty for none.
    QString copiaDiSicurezza;
    QString chiaveCopiaDiSicurezza;
    // After every row written.
    std::function<void(const AvanzamentoImportazione &)> avanzamento;
    // Called with the table and the row about to be written; a test throws.
    std::function<void(int tabella, int riga)> guasto;
};

struct EsitoImportazione
{
    bool completata = false;
    int praticheInserite = 0;     // committed
    int praticheModificate = 0;
    // Cases that repeated the triple of one imported before them.
    std::vector<PraticaRinumerata> rinumerate;
    std::array<bool, 4> importata{};   // tables with rows, imported
    // The failure: the table being imported, the error's number and text.
    int tabellaFallita = -1;
    int numeroErrore = 0;
    QString descrizione;
};

EsitoImportazione ImportaDatiPrecedenti(Database &archivio, SourceArchive &precedente, const OpzioniImportazione &opzioni);
