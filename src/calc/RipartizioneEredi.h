#pragma once
// The heirs' distribution sheet without its window: the template sheet (the
// amount to share in A3, the categories of heirs, their ticks, counts and
// shares, each category's and each heir's amount, the total and the alarm on
// an excess or a shortfall, the nine explanatory notes) and the file names
// the window proposes.

#include "platform/FoglioElettronico.h"

#include <QString>
#include <optional>

// The template, with the amount to share in A3 (the result panel's text,
// "#,##0.00"), bold, 10 points.
FoglioElettronico ModelloRipartizioneEredi(const QString &strSommaDaRipartire);

// Worksheet name of the export (a workbook allows 31 characters).
inline const QString strFoglioRipartizione = QStringLiteral("Ripartizione somma tra eredi");
inline const QString strEstensioneFoglio = QStringLiteral(".ss7");
inline const QString strTitoloFoglio = QStringLiteral("Foglio di calcolo");

// The name offered for a save (and an export) from the window's caption:
// after a reopen, the reopened file's name without extension; otherwise
// "RipartizioneEredi_<year>-<number, 6 digits>-<progressive, 3 digits>",
// "000" for a case never saved (progressivo < 1); without the progressive's
// field when it could not be read (nullopt).
QString NomeFileRipartizione(const QString &strTitolo, const QString &strAnno, const QString &strNumero,
                             std::optional<int> progressivo);
// The caption after reopening a file: "Foglio di calcolo - <name.ss7>".
QString TitoloFoglioRiaperto(const QString &strFile);
