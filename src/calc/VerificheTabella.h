#pragma once
// Whether the chosen court table fits the accident: its period of validity,
// and the rules of Law 5 March 2001 n. 57 on micro-permanent damage. Both only
// compute; the callers show the text and decide what to reset.

#include "core/EsitoRicerca.h"
#include "core/Money.h"

#include <QDate>
#include <QString>

class Database;

// The day from which accidents fall under Law 57/2001.
inline const QDate dDataLegge57 = QDate(2001, 4, 4);

// The micro-permanent table of the law: its shown name holds
// "Micropermanente", with exactly that case.
bool TabellaMicropermanente(const QString &strTabella);
// A table set by law (the micro-permanent tables, the national table enacted
// by decree), whose period of validity is the law's: an accident outside it
// is warned of. Court tables, and the provisional national tests, are not.
bool TabellaDiLegge(const QString &strTabella);

struct ValiditàTabella
{
    bool bValida = false;
    QString strDal;   // first day of validity, "dd-mm-yyyy"
    QString strAl;    // last day, empty while the table is in force
};

// The accident date inside the period of validity of the table (both ends
// included; no last day: from the first day on). Missing when the table has
// no detail row or no first day of validity.
EsitoRicerca<ValiditàTabella> VerificaValiditàTabella(Database &db, const QDate &dataSinistro, const QString &strTabella);
// The notice of an accident outside that period: three lines joined by CR.
QString TestoFuoriValidità(const ValiditàTabella &v);

struct EsitoLegge57
{
    QString strTesto;   // empty when there is nothing to show
    int intCodice = 0;  // 1 to 12, 0 for points between the bands
};

// The case of the table of codes, by the accident date (before the law or
// not), the kind of table and the points (an unreadable text counts 0).
// Code 3 gives its hint only while bAvvisoLegge57 is false and then raises
// it: once per opening of the window.
EsitoLegge57 VerificaLegge57_2001(const QDate &dataSinistro, const QString &strTabella, const QString &strPunti,
                                  bool &bAvvisoLegge57);
// The check as the window runs it when the points are left: points above 9
// on the micro-permanent table, which no band holds (9,1 to 9,9), are refused
// as beyond the table like 10 to 100, never priced 0. Without an accident
// date (an invalid one) only that refusal is made, with the text of the law
// in force (code 11).
EsitoLegge57 VerificaPuntiLegge57(const QDate &dataSinistro, const QString &strTabella, const QString &strPunti,
                                  bool &bAvvisoLegge57);
// Codes 5 and 11 refuse the combination: points cleared, table deselected.
inline bool CodiceLegge57Bloccante(int intCodice) { return intCodice == 5 || intCodice == 11; }
// The text of a refusal as shown when it clears the points and the table:
// it says what was cleared (the points as the field showed them).
QString TestoPuntiETabellaTolti(const QString &strTesto, const QString &strPunti, const QString &strTabella);
