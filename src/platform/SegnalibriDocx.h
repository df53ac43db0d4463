#pragma once
// The bookmarks of a story (the body of a document), found by name and by id
// without walking the story: each report goes to a bookmark hundreds of
// times in a document that grows with every block, which walking made
// quadratic. The index learns each bookmark as it enters the story
// (registra) and checks each one it gives back: a bookmark taken out of the
// story, or given another id, is dropped as it is met.

#include "platform/AlberoXml.h"

#include <QHash>
#include <QList>
#include <QString>

bool ESegnalibro(const NodoXml &n);   // a w:bookmarkStart or w:bookmarkEnd
bool EInizioSegnalibro(const NodoXml &n);

// The bookmarks' starts and ends under `radice` (itself included), in the
// document's order.
QList<NodoXml> SegnalibriIn(const NodoXml &radice);

class IndiceSegnalibri
{
public:
    // The story indexed; everything known is forgotten, the story read again
    // at the next question.
    void azzera(const NodoXml &radice);
    bool nellaStoria(const NodoXml &n) const;
    // Bookmarks just put in the story (SegnalibriIn of what was put) made known.
    void registra(const QList<NodoXml> &segnalibri) const;

    // In the story, in document order: the starts of that name (in any
    // letter case), the starts and the ends of that id.
    QList<NodoXml> inizi(const QString &nome) const;
    QList<NodoXml> iniziConId(const QString &id) const;
    QList<NodoXml> finiConId(const QString &id) const;
    NodoXml primoInizio(const QString &nome) const;
    NodoXml primaFine(const QString &id) const;

private:
    enum Chiave { Nome, Id };
    void costruisci() const;
    void aggiungi(const NodoXml &e) const;
    QList<NodoXml> vivi(QHash<QString, QList<NodoXml>> &mappa, const QString &chiave, Chiave tipo) const;

    NodoXml m_radice;
    mutable bool m_letto = false;
    mutable QHash<QString, QList<NodoXml>> m_perNome;   // lower case
    mutable QHash<QString, QList<NodoXml>> m_iniziPerId;
    mutable QHash<QString, QList<NodoXml>> m_finiPerId;
};
