#pragma once
// Court tables for tests: a court's rows in ElencoTribunali and
// DettaglioTribunali and its point tables ("DB_<key>" and the "_min", "_max",
// "_bis" companions), written into any archive (a fresh fixture or a copy of
// the shipped one). The shipped archive holds no court's point table.

#include "core/Money.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Database;

struct TribunaleDiProva
{
    QString chiave;                  // "Tribunale_Prova_2021"
    QString tabellaUtilizzata;       // empty: the court's own key
    bool bMostra = true;
    bool bMinMax = false;
    QString strTipoMorte = QStringLiteral("fisso");
    QString strSede = QStringLiteral("Prova");
    QString strUfficio = QStringLiteral("Tribunale");
    QString strCriterioMorte;
    Money curValorePuntoMorte;
    bool bDocumentazione = false;
    bool bCriteriPerFasce = false;
    // The detail row; no row when bDettaglio is false.
    bool bDettaglio = true;
    QDate dDal = QDate(2021, 1, 1);
    std::optional<QDate> dAl;
    Money curTemporaneaAssoluta = Money::fromInteger(100);
    Money curTemporaneaAssolutaMin;
    Money curTemporaneaAssolutaMax;
    Money curDegenza = Money::fromInteger(80);
    Money curIntervento = Money::fromInteger(1000);
    QString strTesto;
    QString strMetodoMorale;
};

// The two rows (ElencoTribunali, and DettaglioTribunali unless told not to).
void AggiungiTribunale(Database &db, const TribunaleDiProva &t);

// A point table "DB_" + chiave + variante, rows 1..righe: the amount of
// (points, age column) and the revalued point of the points.
void AggiungiTabellaPunti(Database &db, const QString &chiave, const QString &variante, int righe,
                          const std::function<double(int, int)> &valore,
                          const std::function<double(int)> &puntoRivalutato = {});
// One cell of a point table written over ("PuntoRivalutato" or "1".."100").
void ImpostaCellaPunti(Database &db, const QString &chiave, const QString &variante, int riga, const QString &colonna,
                       const std::optional<double> &valore);
// The row of the personalised-increase limits of a table in use.
void AggiungiAumentiPersonalizzati(Database &db, const QString &chiave, const std::function<double(int)> &limite);

// The court of the examples: "Tribunale_Prova_2021" with minimum and maximum
// tables and a "_bis" split; in column "35" row 7 holds 9.800,00 and row 8
// 11.600,00 (PuntoRivalutato 1.500,00 and 1.520,00); the "_min", "_max" and
// "_bis" tables hold 0,9, 1,1 and 0,8 times the main table; every other cell
// follows points × 1.000 + age. Daily value 100 (range 90 to 110), hospital
// day 80, operation 1.000, from 01-01-2021.
void AggiungiTribunaleProva2021(Database &db);
inline const QString strTribunaleProva2021 = QStringLiteral("Tribunale Prova 2021");
