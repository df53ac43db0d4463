#pragma once
// The values of the calculation window as plain data, taken at one moment:
// what the reports, the analytic report and the explanatory texts read, so
// that none of them reaches into the window's controls.

#include "core/Money.h"
#include "calc/ArchivioPratica.h"
#include "core/Funzioni.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct ValoriCalcoloVizar
{
    int intTipoPratica = 0;
    bool bVizarDaMorte = false;
    int intColonnaScelta = 1;
    bool bApplicaRivalutazione = false;
    Money curTotaleDanniSinistroE;
    Money curTotaleDanniSinistroL;
    // The summary's base total (its boxes show "€ " and "L " before them).
    Money curTotaleLiquidazioneDanniE;
    Money curTotaleLiquidazioneDanniL;
    std::array<QString, 8> arrOrigineValore;
    QString strEtichettaPratica;   // "12/2009-2"

    // Every field and label by design name ("txtIP(0)", "lblRivalutazione(8)"):
    // its shown text; check boxes "1"/"0".
    QHash<QString, QString> testi;
    // The amount fields by design name: the value each holds, whole (its
    // text shows it rounded to the cent or to the lira); an empty field has
    // none.
    QHash<QString, Money> importi;
    // Every option array by name ("optTasso"): the chosen index, one past
    // the last when none is chosen.
    QHash<QString, int> opzioni;
    // Shown or hidden, for the controls whose visibility carries meaning.
    QHash<QString, bool> visibili;
    // The grids' complete rows, in grid order.
    std::vector<SpesaPratica> spese;
    std::vector<AccontoPratica> acconti;
    // Every row of the grids as shown (rows 1 to the row count, whatever they
    // hold): the texts of columns 1 to 5.
    std::vector<QStringList> righeDanniMateriali;
    std::vector<QStringList> righeAcconti;

    // The report inputs, filled by the report commands after their run
    // (CalcoloVizar::ValoriStampa); Valori() leaves them as they are here.
    IntestazionePratica pratica;               // PraticaCorrente
    bool bApplicaAestimatio = true;            // "Non calcolare" clear
    QDate dDataFineInvaliditàTemporanea;       // invalid: no accident date
    QDate dDecorrenzaTabella;                  // invalid: no table, or no start date
    QString strSezioniDaStampare;              // the chooser's eleven flags
    // The ISTAT index recorded by the last ledger run: the last one used
    // when all were up to date, else the first out-of-date one.
    bool bIndiceCorretto = true;
    QString strMeseIndiceFine;
    QString strAnnoIndiceFine;
    QString strIndIstatFine;

    QString testo(const QString &nome) const { return testi.value(nome); }
    // The field read as an amount: the value an amount field holds, else its
    // text read as a number (0 when empty or not a number).
    Money importo(const QString &nome) const;
    int opzione(const QString &nome) const { return opzioni.value(nome, -1); }
};
