#pragma once
// The point-table and survival-table lookups the age handlers price with:
// the value of an age column at a number of points (halves moving toward the
// next row), and the survival coefficient of an age. A missing table, row or
// column is answered as missing with its message, never as 0.

#include "core/Money.h"
#include "core/EsitoRicerca.h"

#include <QString>

class Database;

// The court table's point table ("DB_" + its table in use + variante:
// "", "_min", "_max", "_bis"), column "1".."100", at the points.
EsitoRicerca<double> ValoreDaTabellaPunti(Database &db, const QString &tabellaMostrata, const QString &variante,
                                          const QString &colonna, Money punti);
// Field Coefficiente of the survival table ("DP_" + the key of its shown
// name) at the completed years; under one year the row of age 1.
EsitoRicerca<double> CoefficienteSopravvivenza(Database &db, const QString &tavolaMostrata, int anni, int mesi);
