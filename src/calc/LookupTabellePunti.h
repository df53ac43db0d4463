#pragma once
// The lookups the calculation window prices a case with: the amount of a
// court's point table for a number of points at an age column (fractional
// points interpolated linearly toward the next row, unrounded), the same from
// the court's "_min", "_max" and "_bis" tables, the revalued point, a survival
// coefficient, one field of a point table's detail row and the sentence of the
// personalised-increase limit.
//
// Courts arrive by their shown name (the text of the court list), points and
// ages as the fields show them ("12,5"). A missing table, row, column or a
// Null cell is answered as missing with its message, never as 0; 0 points
// give 0 without reading anything.
//
// Every table read is kept in memory for the connection, so that a lookup
// after the first read of its table costs no query; whatever another user or
// this program commits to the archive meanwhile (an import of a court table)
// drops what was kept, checked once per lookup with one cheap pragma.

#include "core/Money.h"
#include "core/EsitoRicerca.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// The court table's point table ("DB_" + its table in use + variante:
// "", "_min", "_max", "_bis"), column "1".."100", at the points.
EsitoRicerca<double> ValoreDaTabellaPunti(Database &db, const QString &tabellaMostrata, const QString &variante,
                                          const QString &colonna, Money punti);

// The same with the points as typed: a text that is not a number (the empty
// text included) is answered as missing.
EsitoRicerca<double> ValoreDaTabella(Database &db, const QString &tabella, const QString &colonna, const QString &punti);
EsitoRicerca<double> ValoreDaTabellaMin(Database &db, const QString &tabella, const QString &colonna, const QString &punti);
EsitoRicerca<double> ValoreDaTabellaMax(Database &db, const QString &tabella, const QString &colonna, const QString &punti);
EsitoRicerca<double> ValoreDaTabellaBis(Database &db, const QString &tabella, const QString &colonna, const QString &punti);
// The field PuntoRivalutato of the point table, interpolated the same way.
EsitoRicerca<double> PuntoRivalutatoDaTabella(Database &db, const QString &tabella, const QString &punti);

// Field Coefficiente of the survival table ("DP_" + the key of its shown
// name) at the completed years; under one year the row of age 1.
EsitoRicerca<double> CoefficienteSopravvivenza(Database &db, const QString &tavolaMostrata, int anni, int mesi);
// The same with the years and months as typed (read as amounts: an empty or
// non-numeric text is 0); more than 11 months or years other than 0 read the
// row of the years.
EsitoRicerca<double> CoefficienteSopravvivenza(Database &db, const QString &tavolaMostrata, const QString &anni,
                                               const QString &mesi);

// The detail row of a point table (DettaglioTribunali, by the key of the
// table in use).
struct DettaglioTabella
{
    QString Tabella;
    std::optional<QDate> DataDecorrenza;
    std::optional<QDate> DataDecorrenzaFine;
    QString TestoTabellaUtilizzata;
    QString MetodoCalcoloVizarMorale;
};
EsitoRicerca<DettaglioTabella> RecuperaDettaglioTabella(Database &db, const QString &chiaveInUso);
// One money field of that row ("TemporaneaAssoluta", "TemporaneaAssolutaMin",
// "DegenzaOspedaliera"...); a Null field is missing.
EsitoRicerca<Money> CampoDettaglioTribunali(Database &db, const QString &chiaveInUso, const QString &campo);

// "Eventuale "aumento personalizzato" fino ad un massimo del 50,00%": the
// limit of AumentoPersonalizzato for the whole points (no interpolation).
// Empty when the name or the points are empty, under one point, when the
// table has no row of limits or the limit is Null.
EsitoRicerca<QString> TestoAumentoPersonalizzato(Database &db, const QString &tabella, const QString &punti);

// True when the court's point table holds no row (the provisional test
// tables of the archive): nothing can be priced with it.
EsitoRicerca<bool> TabellaPuntiVuota(Database &db, const QString &tabellaMostrata);

// The key of the table in use of a shown court name, from the same memory.
EsitoRicerca<QString> TabellaInUso(Database &db, const QString &tabellaMostrata);

// Drops every table kept in memory.
void InvalidaTabellePunti();
