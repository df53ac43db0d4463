/*
 * Finds bookmark starts by name or id, and ends by id, from three maps filled by one walk of the
 * story at the first question. Later additions come in through registra. A change in the tree does
 * not touch the maps: vivi checks the entries of a key at each lookup and prunes them, though the
 * lookups are const.
 */
#include "platform/SegnalibriDocx.h"

#include <algorithm>

bool ESegnalibro(const NodoXml &n) { return n.eNome(QLatin1String("w:bookmarkStart")) || n.eNome(QLatin1String("w:bookmarkEnd")); }
bool EInizioSegnalibro(const NodoXml &n) { return n.eNome(QLatin1String("w:bookmarkStart")); }

QList<NodoXml> SegnalibriIn(const NodoXml &radice)
{
    QList<NodoXml> r;
    // The walk below starts at the first child, so the root is tested on its own.
    if (ESegnalibro(radice))
        r << radice;
    for (NodoXml n = radice.firstChild(); !n.isNull(); n = ProssimoNelSottoalbero(radice, n))
        if (ESegnalibro(n))
            r << n;
    return r;
}

void IndiceSegnalibri::azzera(const NodoXml &radice)
{
    m_radice = radice;
    m_letto = false;
    m_perNome.clear();
    m_iniziPerId.clear();
    m_finiPerId.clear();
}

// Climbs the parents, so the cost is the node's depth, not the story's size.
bool IndiceSegnalibri::nellaStoria(const NodoXml &n) const
{
    for (NodoXml a = n; !a.isNull(); a = a.parentNode())
        if (a == m_radice)
            return true;
    return false;
}

void IndiceSegnalibri::aggiungi(const NodoXml &e) const
{
    const QString id = e.attribute(QStringLiteral("w:id"));
    if (EInizioSegnalibro(e)) {
        m_perNome[e.attribute(QStringLiteral("w:name")).toLower()] << e;
        m_iniziPerId[id] << e;
    } else {
        m_finiPerId[id] << e;
    }
}

void IndiceSegnalibri::costruisci() const
{
    if (m_letto)
        return;
    m_letto = true;
    for (const NodoXml &e : SegnalibriIn(m_radice))
        aggiungi(e);
}

void IndiceSegnalibri::registra(const QList<NodoXml> &segnalibri) const
{
    if (!m_letto)
        return;   // read whole at the next question
    for (const NodoXml &e : segnalibri)
        aggiungi(e);
}

// The entries of the key still in the story and still under it, in document
// order; the others are dropped.
QList<NodoXml> IndiceSegnalibri::vivi(QHash<QString, QList<NodoXml>> &mappa, const QString &chiave, Chiave tipo) const
{
    costruisci();
    const auto it = mappa.find(chiave);
    if (it == mappa.end())
        return {};
    QList<NodoXml> restano;
    for (const NodoXml &e : std::as_const(it.value())) {
        const QString suo = tipo == Nome ? e.attribute(QStringLiteral("w:name")).toLower() : e.attribute(QStringLiteral("w:id"));
        // Drops an entry whose name or id has changed, one that has left the story, and a repeat,
        // as when a bookmark is registered twice. After a change of id, a bookmark is found under
        // the new one only once it is registered again.
        if (suo == chiave && nellaStoria(e) && !restano.contains(e))
            restano << e;
    }
    if (restano.isEmpty()) {
        mappa.erase(it);
        return {};
    }
    // registra appends, so a bookmark put in ahead of older ones can still be last in the list
    // here.
    if (restano.size() > 1)
        std::sort(restano.begin(), restano.end(), PrimaNelDocumento);
    it.value() = restano;
    return restano;
}

QList<NodoXml> IndiceSegnalibri::inizi(const QString &nome) const { return vivi(m_perNome, nome.toLower(), Nome); }
QList<NodoXml> IndiceSegnalibri::iniziConId(const QString &id) const { return vivi(m_iniziPerId, id, Id); }
QList<NodoXml> IndiceSegnalibri::finiConId(const QString &id) const { return vivi(m_finiPerId, id, Id); }

NodoXml IndiceSegnalibri::primoInizio(const QString &nome) const
{
    const QList<NodoXml> l = inizi(nome);
    return l.isEmpty() ? NodoXml() : l.first();
}

NodoXml IndiceSegnalibri::primaFine(const QString &id) const
{
    const QList<NodoXml> l = finiConId(id);
    return l.isEmpty() ? NodoXml() : l.first();
}
