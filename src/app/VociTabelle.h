#pragma once
// The data-driven items of the main window's table menus: captions built from
// the court-list keys and the survival tables, and the table names the items
// give back when chosen. Pure text rules, kept apart from the window.

#include <QString>
#include <QStringList>

namespace VociTabelle {

// "Anno " + third "_"-part of a MACROpermanente_Maschi/Femmine key.
QString DidascaliaMacro(const QString &tribunale);
// "Decorrenza 04-04-2001" for the Law 57/2001 key itself, else "Decorrenza " +
// the fourth "_"-part without parentheses.
QString DidascaliaMicro(const QString &tribunale);
// The key without its first seven characters ("T*I*N*_"), "_" written " ".
QString DidascaliaTIN(const QString &tribunale);
// The survival table's name without "DP_", "_" written " " and "*" written ".".
QString DidascaliaSopravvivenza(const QString &nomeTabella);

// The T.I.N. captions for the rows in order, one per distinct caption.
QStringList DidascalieTIN(const QStringList &tribunali);
// The survival tables among the archive's tables ("DP_" exact case), sorted by name.
QStringList TabelleSopravvivenza(const QStringList &tabelle);

QString TabellaMacro(bool maschi, const QString &didascalia);
QString TabellaMicro(int indice, const QString &didascalia);
QString NomeTribunaleTIN(const QString &didascalia);
QString TabellaTIN(const QString &didascalia);
QString TabellaSopravvivenza(const QString &didascalia);

} // namespace VociTabelle
