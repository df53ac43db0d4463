#pragma once
// RTF export of a laid-out document: one RTF page per page of the preview
// (a page break between pages), paragraphs in the flow with their spacing,
// tables as RTF rows, positioned texts (page texts, overlays, boxes) as
// frames at their place, the running footer with PAGE and NUMPAGES fields.

#include <QByteArray>
#include <QString>

class Impaginatore;

// A text as RTF: "\", "{" and "}" escaped, non-ASCII as \uN?, CR, LF and
// CR LF as paragraph breaks, character 11 as a line break, a tab as \tab,
// every other control character dropped.
QByteArray TestoRtf(const QString &testo);

QByteArray DocumentoRtf(const Impaginatore &documento);

// Writes the document to the file atomically (the file is replaced only when
// complete); false with the cause in errore.
bool EsportaRtf(const Impaginatore &documento, const QString &percorso, QString *errore = nullptr);
