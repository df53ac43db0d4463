#pragma once
// The amount and number texts the case reports and the explanatory texts
// write: the euro amount after the currency sign and ". ", the lire after
// "L. ", the plain number with only the decimals it needs. Italian rules,
// never the machine's locale.

#include "core/Money.h"

#include <QString>

// The euro sign, ". " and the amount "#,##0.00" ("€. 1.234,56").
QString TestoEuroReport(const QString &strSimboloEuro, Money euro);
// "L. " and the amount "#,##0" ("L. 2.390.345").
QString TestoLireReport(Money lire);
// The number with the decimal comma, no grouping and only the decimals it
// needs ("10", "12,5", "-0,25").
QString NumeroSemplice(Money valore);
// The amount of a text the window shows with a currency mark in front
// ("€ 1.234,56", "L 2.390.345"); 0 when there is no number.
Money ImportoDaTestoMostrato(const QString &testo);
