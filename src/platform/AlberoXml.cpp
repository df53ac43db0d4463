/*
 * Keeps an XML tree as plain vectors in which nodes and attributes point at each other by index,
 * -1 standing for none. An index outlives the growth of its vector, while a reference into one may
 * not, so code that adds to the store indexes it again afterwards. Entries are appended and never
 * erased: taking a node or attribute out only relinks its neighbours. The handle's methods check
 * for null or for the node's kind before they reach the store. Insertions pass through accoglie,
 * which admits a node, then collegaDopo, which detaches it with stacca and links it in its new
 * place.
 */
#include "platform/AlberoXml.h"

namespace {
const QString NomeTesto = QStringLiteral("#text");
const QString NomeDocumento = QStringLiteral("#document");
} // namespace

// ---------------------------------------------------------------- the store

quint32 AlberoXml::stringa(const QString &s)
{
    // Equal strings of one store share one index. The vector gives index to string and the hash
    // string to index, so both must gain each new string together.
    const auto it = m_indiceStringhe.constFind(s);
    if (it != m_indiceStringhe.cend())
        return it.value();
    // Read before the push, the size is the new string's position: with three strings held, k is
    // 3.
    const quint32 k = quint32(m_stringhe.size());
    m_stringhe.push_back(s);
    m_indiceStringhe.insert(s, k);
    return k;
}

qint32 AlberoXml::nuovoNodo(Tipo tipo)
{
    // The new node has all its links at -1, so it is the root of a tree of its own until it is put
    // somewhere.
    Nodo n;
    n.tipo = tipo;
    m_nodi.push_back(n);
    return qint32(m_nodi.size() - 1);
}

NodoXml AlberoXml::nuovoDocumento() { return NodoXml(this, nuovoNodo(Documento)); }

NodoXml AlberoXml::nuovoElemento(const QString &nome)
{
    const quint32 s = stringa(nome);
    const qint32 i = nuovoNodo(Elemento);
    m_nodi[std::size_t(i)].nome = s;
    return NodoXml(this, i);
}

NodoXml AlberoXml::nuovoTesto(const QString &testo)
{
    const qint32 i = nuovoNodo(Testo);
    // Each text node has its own entry, not shared as names are: appendData and truncate change it
    // in place, and a shared one would change under other nodes.
    m_testi.push_back(testo);
    m_nodi[std::size_t(i)].dati = qint32(m_testi.size() - 1);
    return NodoXml(this, i);
}

qint64 AlberoXml::byteOccupati() const
{
    // Capacity is counted rather than size, so room reserved by the vectors and not yet used is
    // included.
    qint64 b = qint64(m_nodi.capacity() * sizeof(Nodo) + m_attributi.capacity() * sizeof(Attributo)
                      + (m_testi.capacity() + m_stringhe.capacity()) * sizeof(QString));
    for (const QString &t : m_testi)
        b += t.capacity() * 2;
    for (const QString &t : m_stringhe)
        b += t.capacity() * 2 + 32;   // and its entry in the index
    return b;
}

void AlberoXml::stacca(qint32 i)
{
    Nodo &n = m_nodi[std::size_t(i)];
    // Without a parent a node has no siblings either, so there is nothing to unlink.
    if (n.genitore < 0)
        return;
    Nodo &g = m_nodi[std::size_t(n.genitore)];
    // With children A, B, C, taking out B makes C follow A and A precede C. Taking out A has no
    // previous node to mend, so the parent's first child becomes B.
    if (n.precedente >= 0)
        m_nodi[std::size_t(n.precedente)].prossimo = n.prossimo;
    else
        g.primo = n.prossimo;
    if (n.prossimo >= 0)
        m_nodi[std::size_t(n.prossimo)].precedente = n.precedente;
    else
        g.ultimo = n.precedente;
    // The links to its own children are left alone: the whole subtree goes with the node.
    n.genitore = n.prossimo = n.precedente = -1;
}

// A copy of node `i` of `da` in this store, outside the tree.
qint32 AlberoXml::copia(const AlberoXml &da, qint32 i, bool profondo)
{
    // Taken by value: when `da` is this same store, adding nodes below may move m_nodi and leave a
    // reference dangling.
    const Nodo origine = da.m_nodi[std::size_t(i)];
    qint32 nuovo = -1;
    switch (origine.tipo) {
    case Testo:
        nuovo = nuovoTesto(da.m_testi[std::size_t(origine.dati)]).indice();
        break;
    case Documento:
        nuovo = nuovoNodo(Documento);
        break;
    case Elemento: {
        nuovo = nuovoElemento(da.m_stringhe[origine.nome]).indice();
        qint32 ultimo = -1;
        for (qint32 a = origine.dati; a >= 0; a = da.m_attributi[std::size_t(a)].prossimo) {
            const Attributo &x = da.m_attributi[std::size_t(a)];
            // String indices mean something only in their own store: they are reused for a copy
            // within it, while strings from another store are entered here first. `x` is not read
            // after the push, which may move the attributes it refers to.
            m_attributi.push_back({&da == this ? x.nome : stringa(da.m_stringhe[x.nome]),
                                   &da == this ? x.valore : stringa(da.m_stringhe[x.valore]), -1});
            const qint32 k = qint32(m_attributi.size() - 1);
            // The first attribute hangs from the node, each later one from the one before it,
            // which keeps the source's order.
            if (ultimo < 0)
                m_nodi[std::size_t(nuovo)].dati = k;
            else
                m_attributi[std::size_t(ultimo)].prossimo = k;
            ultimo = k;
        }
        break;
    }
    }
    if (profondo) {
        // Children copied in order, each appended: the copy never recurses
        // deeper than the source (the reader bounds its depth).
        for (qint32 c = origine.primo; c >= 0; c = da.m_nodi[std::size_t(c)].prossimo) {
            // The child's whole subtree is complete before it is attached. The copy stands outside
            // the source's tree, so the list walked here does not change.
            const qint32 k = copia(da, c, true);
            NodoXml(this, nuovo).appendChild(NodoXml(this, k));
        }
    }
    return nuovo;
}

// ---------------------------------------------------------------- the handle

bool NodoXml::isElement() const { return !isNull() && m_albero->m_nodi[std::size_t(m_indice)].tipo == AlberoXml::Elemento; }
bool NodoXml::isText() const { return !isNull() && m_albero->m_nodi[std::size_t(m_indice)].tipo == AlberoXml::Testo; }
bool NodoXml::isDocument() const { return !isNull() && m_albero->m_nodi[std::size_t(m_indice)].tipo == AlberoXml::Documento; }

QString NodoXml::tagName() const
{
    if (isNull())
        return QString();
    const AlberoXml::Nodo &n = m_albero->m_nodi[std::size_t(m_indice)];
    switch (n.tipo) {
    case AlberoXml::Elemento: return m_albero->m_stringhe[n.nome];
    case AlberoXml::Testo: return NomeTesto;
    case AlberoXml::Documento: return NomeDocumento;
    }
    return QString();
}

bool NodoXml::eNome(QLatin1String nome) const { return isElement() && m_albero->m_stringhe[m_albero->m_nodi[std::size_t(m_indice)].nome] == nome; }

// The kind is checked first because `dati` is an index into m_testi for a text but into
// m_attributi for an element.
QString NodoXml::nodeValue() const { return isText() ? m_albero->m_testi[std::size_t(m_albero->m_nodi[std::size_t(m_indice)].dati)] : QString(); }

void NodoXml::appendData(const QString &testo)
{
    if (isText())
        m_albero->m_testi[std::size_t(m_albero->m_nodi[std::size_t(m_indice)].dati)] += testo;
}

void NodoXml::truncate(qsizetype n)
{
    if (!isText())
        return;
    QString &t = m_albero->m_testi[std::size_t(m_albero->m_nodi[std::size_t(m_indice)].dati)];
    // An n past the end changes nothing.
    t.truncate(n);
    // Room given back once it is mostly unused: cut again and again from
    // the end, a text is copied a few times in all, not at every cut.
    if (t.capacity() > 2 * t.size() + 64)
        t.squeeze();
}

QString NodoXml::text() const
{
    if (isText())
        return nodeValue();
    QString s;
    // Walked without recursion, in document order.
    NodoXml n = firstChild();
    while (!n.isNull() && n != *this) {
        if (n.isText())
            s += n.nodeValue();
        if (n.hasChildNodes()) {
            n = n.firstChild();
            continue;
        }
        // Climbs from a finished branch to the nearest node with a sibling still to visit,
        // stopping at this node so that its own siblings are not read. In <p>ab<b>c</b>d</p>,
        // after "c" the walk climbs to b and moves on to "d", giving "abcd".
        while (n != *this && n.nextSibling().isNull())
            n = n.parentNode();
        if (n == *this)
            break;
        n = n.nextSibling();
    }
    return s;
}

QString NodoXml::attribute(const QString &nome, const QString &predefinito) const
{
    if (!isElement())
        return predefinito;
    const AlberoXml &a = *m_albero;
    // An attribute set to an empty value is found and returned empty; the default is for one that
    // is absent.
    for (qint32 k = a.m_nodi[std::size_t(m_indice)].dati; k >= 0; k = a.m_attributi[std::size_t(k)].prossimo)
        if (a.m_stringhe[a.m_attributi[std::size_t(k)].nome] == nome)
            return a.m_stringhe[a.m_attributi[std::size_t(k)].valore];
    return predefinito;
}

bool NodoXml::hasAttribute(const QString &nome) const
{
    if (!isElement())
        return false;
    const AlberoXml &a = *m_albero;
    for (qint32 k = a.m_nodi[std::size_t(m_indice)].dati; k >= 0; k = a.m_attributi[std::size_t(k)].prossimo)
        if (a.m_stringhe[a.m_attributi[std::size_t(k)].nome] == nome)
            return true;
    return false;
}

void NodoXml::setAttribute(const QString &nome, const QString &valore)
{
    if (!isElement())
        return;
    AlberoXml &a = *m_albero;
    const quint32 v = a.stringa(valore);
    qint32 ultimo = -1;
    for (qint32 k = a.m_nodi[std::size_t(m_indice)].dati; k >= 0; k = a.m_attributi[std::size_t(k)].prossimo) {
        if (a.m_stringhe[a.m_attributi[std::size_t(k)].nome] == nome) {
            // Only the index changes, so the attribute keeps its place in the order. The old
            // string stays in the store, where other attributes may use it.
            a.m_attributi[std::size_t(k)].valore = v;
            return;
        }
        ultimo = k;
    }
    // `ultimo` is the end of the list here, so a new attribute goes last.
    a.m_attributi.push_back({a.stringa(nome), v, -1});
    const qint32 nuovo = qint32(a.m_attributi.size() - 1);
    if (ultimo < 0)
        a.m_nodi[std::size_t(m_indice)].dati = nuovo;
    else
        a.m_attributi[std::size_t(ultimo)].prossimo = nuovo;
}

void NodoXml::removeAttribute(const QString &nome)
{
    if (!isElement())
        return;
    AlberoXml &a = *m_albero;
    qint32 prima = -1;
    // `prima` trails one step behind `k`, since the list has no backward links: removing the
    // second of three needs the first, to point it at the third.
    for (qint32 k = a.m_nodi[std::size_t(m_indice)].dati; k >= 0; prima = k, k = a.m_attributi[std::size_t(k)].prossimo)
        if (a.m_stringhe[a.m_attributi[std::size_t(k)].nome] == nome) {
            const qint32 dopo = a.m_attributi[std::size_t(k)].prossimo;
            if (prima < 0)
                a.m_nodi[std::size_t(m_indice)].dati = dopo;
            else
                a.m_attributi[std::size_t(prima)].prossimo = dopo;
            return;
        }
}

int NodoXml::numeroAttributi() const
{
    int n = 0;
    // Counted by walking the list at each call; a node that is not an element gives 0.
    perOgniAttributo([&n](const QString &, const QString &) { ++n; });
    return n;
}

// One body for the five single-step moves. A missing link and a null handle both give a null
// handle, so moves can be chained without a check between them.
#define NERILO_LEGAME(funzione, campo)                                                                                 \
    NodoXml NodoXml::funzione() const                                                                                  \
    {                                                                                                                  \
        if (isNull())                                                                                                  \
            return NodoXml();                                                                                          \
        const qint32 k = m_albero->m_nodi[std::size_t(m_indice)].campo;                                                \
        return k < 0 ? NodoXml() : NodoXml(m_albero, k);                                                               \
    }
NERILO_LEGAME(parentNode, genitore)
NERILO_LEGAME(firstChild, primo)
NERILO_LEGAME(lastChild, ultimo)
NERILO_LEGAME(nextSibling, prossimo)
NERILO_LEGAME(previousSibling, precedente)
#undef NERILO_LEGAME

namespace {
// The starting node is tested too, and texts are passed over. An empty name accepts the first
// element met.
template <class Passo> NodoXml elemento(NodoXml n, const QString &nome, Passo passo)
{
    for (; !n.isNull(); n = passo(n))
        if (n.isElement() && (nome.isEmpty() || n.tagName() == nome))
            return n;
    return NodoXml();
}
} // namespace

NodoXml NodoXml::firstChildElement(const QString &nome) const
{
    return elemento(firstChild(), nome, [](const NodoXml &n) { return n.nextSibling(); });
}
NodoXml NodoXml::lastChildElement(const QString &nome) const
{
    return elemento(lastChild(), nome, [](const NodoXml &n) { return n.previousSibling(); });
}
NodoXml NodoXml::nextSiblingElement(const QString &nome) const
{
    // Starts one step on, or this node itself could be the answer.
    return elemento(nextSibling(), nome, [](const NodoXml &n) { return n.nextSibling(); });
}
NodoXml NodoXml::previousSiblingElement(const QString &nome) const
{
    return elemento(previousSibling(), nome, [](const NodoXml &n) { return n.previousSibling(); });
}

// Whether `nuovo` can be put among this node's children beside `riferimento`.
bool NodoXml::accoglie(const NodoXml &nuovo, const NodoXml &riferimento) const
{
    // A node of another store is refused, as its index would point at an unrelated node here:
    // importNode makes a copy that can be put in.
    return !isNull() && !nuovo.isNull() && nuovo.m_albero == m_albero && nuovo != *this
           && (riferimento.isNull() || riferimento.parentNode() == *this);
}

// Puts `nuovo` among this node's children right after child `dopo` (first
// when -1), taken first from where it stands.
void NodoXml::collegaDopo(const NodoXml &nuovo, qint32 dopo)
{
    AlberoXml &a = *m_albero;
    // Detached before any link is read, so a move within the same parent sees the list without the
    // node. Moving C after A in A, B, C first leaves A, B, then gives A, C, B. `dopo` must not be
    // the node itself, which would end up linked to itself; both callers exclude that.
    a.stacca(nuovo.m_indice);
    // These references hold to the end because nothing below adds a node.
    AlberoXml::Nodo &g = a.m_nodi[std::size_t(m_indice)];
    AlberoXml::Nodo &n = a.m_nodi[std::size_t(nuovo.m_indice)];
    n.genitore = m_indice;
    n.precedente = dopo;
    n.prossimo = dopo < 0 ? g.primo : a.m_nodi[std::size_t(dopo)].prossimo;
    // Under a childless parent there is neither a next nor a previous node, so the new one becomes
    // both last and first.
    if (n.prossimo >= 0)
        a.m_nodi[std::size_t(n.prossimo)].precedente = nuovo.m_indice;
    else
        g.ultimo = nuovo.m_indice;
    if (dopo >= 0)
        a.m_nodi[std::size_t(dopo)].prossimo = nuovo.m_indice;
    else
        g.primo = nuovo.m_indice;
}

NodoXml NodoXml::insertAfter(const NodoXml &nuovo, const NodoXml &riferimento)
{
    if (!accoglie(nuovo, riferimento))
        return NodoXml();
    const NodoXml dopo = riferimento.isNull() ? lastChild() : riferimento;
    // Already in place when it is its own reference, or the last child being appended again.
    if (dopo != nuovo)
        collegaDopo(nuovo, dopo.isNull() ? -1 : dopo.m_indice);
    return nuovo;
}

NodoXml NodoXml::insertBefore(const NodoXml &nuovo, const NodoXml &riferimento)
{
    if (!accoglie(nuovo, riferimento))
        return NodoXml();
    // Before the reference is after its previous sibling (first, with none).
    if (riferimento == nuovo || (riferimento.isNull() ? firstChild() : riferimento.previousSibling()) == nuovo)
        return nuovo;
    // In A, B, C, putting C before B finds A here and links C after it. With no previous sibling
    // the handle is null and becomes -1, the first place.
    const NodoXml dopo = riferimento.isNull() ? NodoXml() : riferimento.previousSibling();
    collegaDopo(nuovo, dopo.isNull() ? -1 : dopo.m_indice);
    return nuovo;
}

NodoXml NodoXml::removeChild(const NodoXml &figlio)
{
    // Only a direct child is taken out; a deeper descendant gives null and stays where it is.
    if (isNull() || figlio.isNull() || figlio.parentNode() != *this)
        return NodoXml();
    m_albero->stacca(figlio.m_indice);
    return figlio;
}

// Const because the handle itself does not change, though the store behind it grows.
NodoXml NodoXml::createElement(const QString &nome) const { return isNull() ? NodoXml() : m_albero->nuovoElemento(nome); }
NodoXml NodoXml::createTextNode(const QString &testo) const { return isNull() ? NodoXml() : m_albero->nuovoTesto(testo); }

NodoXml NodoXml::cloneNode(bool profondo) const
{
    return isNull() ? NodoXml() : NodoXml(m_albero, m_albero->copia(*m_albero, m_indice, profondo));
}

NodoXml NodoXml::importNode(const NodoXml &n, bool profondo) const
{
    // The copy goes to this handle's store, whichever one `n` belongs to; within the same store it
    // amounts to cloneNode.
    return isNull() || n.isNull() ? NodoXml() : NodoXml(m_albero, m_albero->copia(*n.m_albero, n.m_indice, profondo));
}

bool PrimaNelDocumento(const NodoXml &a, const NodoXml &b)
{
    if (a == b || a.isNull() || b.isNull())
        return false;
    // The two paths, each from the root down to its node, so that they can be compared from the
    // top.
    QList<NodoXml> ca, cb;
    for (NodoXml n = a; !n.isNull(); n = n.parentNode())
        ca.prepend(n);
    for (NodoXml n = b; !n.isNull(); n = n.parentNode())
        cb.prepend(n);
    if (ca.first() != cb.first())
        return false;   // two trees
    // k stops at the first difference: for document, body, p1 and document, body, p2 it is 2, and
    // the order of p1 and p2 decides.
    qsizetype k = 0;
    while (k < ca.size() && k < cb.size() && ca[k] == cb[k])
        ++k;
    // The path of `a` ran out first, so `a` is an ancestor of `b` and comes before it; the
    // opposite case follows.
    if (k == ca.size())
        return true;
    if (k == cb.size())
        return false;
    // Siblings: looked for both ways at once, so that the walk is as long
    // as the nearer side.
    const NodoXml y = cb[k];
    // Both walks leave from the ancestor of `a` at that level. If the other lies two places back
    // among a thousand siblings, the second round finds it.
    NodoXml avanti = ca[k], indietro = ca[k];
    while (!avanti.isNull() || !indietro.isNull()) {
        if (!avanti.isNull()) {
            avanti = avanti.nextSibling();
            if (!avanti.isNull() && avanti == y)
                return true;
        }
        if (!indietro.isNull()) {
            indietro = indietro.previousSibling();
            if (!indietro.isNull() && indietro == y)
                return false;
        }
    }
    return false;
}

NodoXml ProssimoNelSottoalbero(const NodoXml &radice, const NodoXml &n)
{
    // Called with `radice` itself as `n`, this gives the first node of the walk.
    if (n.hasChildNodes())
        return n.firstChild();
    NodoXml m = n;
    // Stopping at `radice` keeps the walk inside the subtree. The answer depends on the links of
    // `n` as they stand, so a loop that takes `n` out must ask for the next node beforehand.
    while (!m.isNull() && m != radice && m.nextSibling().isNull())
        m = m.parentNode();
    if (m.isNull() || m == radice)
        return NodoXml();
    return m.nextSibling();
}
