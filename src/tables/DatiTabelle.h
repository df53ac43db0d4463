#pragma once
// What the reference-table windows and their printouts read from the
// archive, as plain values: point tables, survival tables, the court detail
// and death-damage rows, the social pension periods. Table names that come
// from menus or lists are checked against the catalogue before they reach
// SQL; a missing table or row is answered as a missing value with its
// message, never as an exception.

#include "core/Money.h"
#include "core/EsitoRicerca.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class Database;

struct RigaTabellaPunti
{
    int Invalidità = 0;
    std::optional<double> PuntoRivalutato;
    std::array<std::optional<double>, 100> età; // index 0 = age 1
};

// Every row of a point table ("DB_..."), by ascending Invalidità.
EsitoRicerca<std::vector<RigaTabellaPunti>> LeggiTabellaPunti(Database &db, const QString &nomeTabella);

struct RigaSopravvivenza
{
    int Età = 0;
    double Coefficiente = 0;
};
// A survival table: the name must be a "DP_" table of the catalogue.
EsitoRicerca<std::vector<RigaSopravvivenza>> LeggiTabellaSopravvivenza(Database &db, const QString &nomeTabella);

struct DettaglioTribunale
{
    QString Tabella;
    std::optional<QDate> DataDecorrenza;
    std::optional<QDate> DataDecorrenzaFine;
    Money TemporaneaAssoluta, TemporaneaParziale, DegenzaOspedaliera, InterventoChirurgico;
    QString TestoTabellaUtilizzata;
    std::optional<QString> MetodoCalcoloVizarMorale; // nullopt: Null in the row
};
EsitoRicerca<DettaglioTribunale> LeggiDettaglioTribunale(Database &db, const QString &tabella);
// The texts of a court's general data, as the browser and its document show
// them: "dal <start>" and " al <end>" when there is one; the daily amounts
// ITA, ITP, hospital stay and operation, each with its ending, in euro
// ("<symbol>. #,##0.00") or in lire ("L. #,##0" of the stored amount).
QString TestoPeriodoTribunale(const DettaglioTribunale &d);
std::array<QString, 4> TestiImportiTribunale(const DettaglioTribunale &d, const QString &simboloEuro, bool lire);

struct RigaVizarMorte
{
    QString Superstite;
    Money ImportoMinimo, ImportoMassimo, ImportoUnico;
    QString CriterioVizarDaMorte;
};
std::vector<RigaVizarMorte> LeggiVizarMorte(Database &db, const QString &chiave);
// The death-damage key of a court: its own key when VizarMoraleDaMorte has
// rows for it, else its table in use.
QString ChiaveVizarMorte(Database &db, const QString &chiaveTribunale, const QString &tabellaUtilizzata);

// Courts shown in the browser: Mostra = True ORDER BY Sede, Tribunale.
QStringList TribunaliMostrati(Database &db);

// Formats of the grids and printouts.
QString TestoEuro(double euro);                // "#,##0.00"
QString TestoLire(double lire);                // "#,##0", half away from zero
// Lire of a euro amount rounded to the cent first ("#,##0.00" read back),
// converted by EuroInLire (the program's one conversion).
qint64 LireDaEuroAlCentesimo(double euro);
QString TestoLireDaEuroAlCentesimo(double euro);
// Lire of the stored euro amount itself, all four decimals, converted by
// EuroInLire ("#,##0").
qint64 LireDaEuro(Money euro);
QString TestoLireDaEuro(Money euro);
QString TestoData(const std::optional<QDate> &data);  // "dd-mm-yyyy", "" when none

// ------------------------------------------------------- social pension

struct RigaPensioneSociale
{
    std::int32_t IDPensioneSociale = 0;
    QDate DecorrenzaDal, DecorrenzaAl;
    Money PensioneSocialeAnnua, PensioneSocialeMaggiorataAnnua;
    bool Euro = false;
    bool Modificabile = false;
};
std::vector<RigaPensioneSociale> LeggiPensioneSociale(Database &db);
std::optional<RigaPensioneSociale> LeggiPeriodoPensione(Database &db, std::int32_t id);
// Annual / 13 as money (four decimals, half to even).
Money Tredicesimo(Money annuo);
// The eleven cells of the pension grid: key, dates, six amounts with the
// row's currency mark, "S"/"N" for Euro and Modificabile.
QStringList CelleGrigliaPensione(const RigaPensioneSociale &riga, const QString &simboloEuro);
void CancellaPeriodoPensione(Database &db, std::int32_t id);
