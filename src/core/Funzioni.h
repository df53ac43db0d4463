#pragma once
// The values that live for the whole run of the program and that every window
// reads: the folders, the cached preferences, the screen size of the start,
// the start-up flags and the current case. They are gathered in one object so
// that every part of the program reads the same instance (Funzioni()).
// The archive connection, the ledger movements, the backup object and the
// record lock live with the code that owns their types.

#include <QDate>
#include <QString>
#include <array>

// The header of the case being worked on; each text mirrors the Pratiche
// column named after it.
struct IntestazionePratica
{
    qint32 lngIDPratica = -1;            // -1 while the case is not yet saved
    QString strNumeroPratica;
    QString strAnnoPratica;
    bool bVizarDaMorte = false;          // true only for case kind 1
    QString strDanneggiato;
    QString strCFDanneggiato;
    QString strDefunto;
    QString strControparte;
    QString strCausale;
    bool bDuplica = false;               // the case is being made as a copy
    qint32 lngIDPraticaDaDuplicare = -1; // source of a copy with a new number
    QString strAppunti;
    QString strAttività;
    QString strDocumentazioneReddito;
    QString strLesioni;
    QString strAttestazioneMedica;
    QString strAssicurazionePrevidenziale;
    QString strStatoDiFamiglia;
    // The stored case as it was when its header was read: its save counter
    // (-1: not read yet), its UltimaModifica as stored, the digest of its row
    // with its expenses and advances, and its number, year and progressive
    // ("12/2025-2"). A save compares them with the archive's before it writes.
    qint64 lngContatoreLetto = -1;
    QString strUltimaModificaLetta;
    QString strImprontaLetta;
    QString strPraticaLetta;
};

struct StatoFunzioni
{
    // Folders: the data folder and its subfolders.
    QString strPercorsoDati;
    QString strPercorsoModelli;
    QString strPercorsoCriteriPerFasce;
    QString strPercorsoDocumentazioneTabelle;
    QString strPercorsoBlocchi;   // record-lock and presence files: the data folder

    // The archive key, read from the settings at start.
    QString strPasswordArchivio;

    // Cached preferences, reloaded by whatever rewrites them.
    bool bMemorizzaFinestre = false;
    QString strSimboloEuro;

    IntestazionePratica PraticaCorrente;

    // Table of each ISTAT index kind, indexed by the kind itself (0 FOI, 1 NIC).
    std::array<QString, 2> arrTabelleIndici;
    // Word of each lock operation: 0 "inserimento", 1 "modifica", 2 "cancellazione".
    std::array<QString, 3> arrOperazioniBlocco;

    // Screen size in pixels: the remembered one during start-up, then the current one.
    float sngLarghezzaSchermo = 0;
    float sngAltezzaSchermo = 0;

    // Update server and its two folders (settings).
    QString strServerAggiornamenti;
    QString strCartellaTestConnessione;
    QString strCartellaDateAggiornamento;

    QDate dDataLimite;                 // today one year on: the reach of the reference data
    bool bPrimaAttivazione = false;    // the main window's first activation is still to come
    bool bImportazioneAperta = false;  // the import window is open
    bool bPasswordVerificata = false;  // the case password was given in this run
    bool bGestionePassword = false;    // password protection of the cases is offered
};

// The one instance.
StatoFunzioni &Funzioni();
// Shorthand for Funzioni().PraticaCorrente.
IntestazionePratica &PraticaCorrente();

// Clears the current case before a case is opened: both ids -1, both flags
// false, every text empty.
void AzzeraDatiPratica();

// Sets the data folder and the folders derived from it: "Modelli",
// "Criteri_per_fasce", "Documentazione_tabelle", and the lock-file folder.
void ImpostaPercorsoDati(const QString &percorsoDati);
