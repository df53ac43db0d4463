#pragma once
// The lire and the display-text amounts of the reports, beside the euro
// forms of ContestoStampa.h. Italian rules, never the machine's locale.

#include "core/Money.h"

#include <QString>

// "L. " and the amount "#,##0" ("L. 2.390.345").
QString TestoLireReport(Money lire);
// The amount of a text the window shows with a currency mark in front
// ("€ 1.234,56", "L 2.390.345"); 0 when there is no number.
Money ImportoDaTestoMostrato(const QString &testo);
