#pragma once
// A compact XML tree for the Word-format documents: the nodes of every part
// of one document kept in one store, about forty bytes each, names and
// attribute values held once however often they stand (QDom gave each node
// about a kilobyte, its attribute map included). A node is reached through
// NodoXml, a handle with the part of QDomNode's interface the documents use;
// handles share the store as QDom's share their tree, and a node taken out
// of the tree stays valid, to be put back elsewhere.

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class AlberoXml;

class NodoXml
{
public:
    NodoXml() = default;

    bool isNull() const { return m_albero == nullptr || m_indice < 0; }
    bool isElement() const;
    bool isText() const;
    bool isDocument() const;
    NodoXml toElement() const { return isElement() ? *this : NodoXml(); }
    NodoXml toText() const { return isText() ? *this : NodoXml(); }
    bool operator==(const NodoXml &o) const { return (isNull() && o.isNull()) || (m_albero == o.m_albero && m_indice == o.m_indice); }
    bool operator!=(const NodoXml &o) const { return !(*this == o); }

    // An element's name; "#text" and "#document" for the others.
    QString tagName() const;
    // True when the element's name is `nome` (no string made).
    bool eNome(QLatin1String nome) const;
    QString nodeValue() const;   // a text's characters
    void appendData(const QString &testo);
    void truncate(qsizetype n);   // a text's first n characters kept, in place
    // The texts under the node, in order.
    QString text() const;

    QString attribute(const QString &nome, const QString &predefinito = QString()) const;
    bool hasAttribute(const QString &nome) const;
    void setAttribute(const QString &nome, const QString &valore);
    void removeAttribute(const QString &nome);
    int numeroAttributi() const;
    // Each attribute's name and value, in the order they were set.
    template <class F> void perOgniAttributo(F &&f) const;

    NodoXml parentNode() const;
    NodoXml firstChild() const;
    NodoXml lastChild() const;
    NodoXml nextSibling() const;
    NodoXml previousSibling() const;
    bool hasChildNodes() const { return !firstChild().isNull(); }
    // The first (last, next, previous) element, of that name when one is given.
    NodoXml firstChildElement(const QString &nome = QString()) const;
    NodoXml lastChildElement(const QString &nome = QString()) const;
    NodoXml nextSiblingElement(const QString &nome = QString()) const;
    NodoXml previousSiblingElement(const QString &nome = QString()) const;
    NodoXml documentElement() const { return firstChildElement(); }

    // A node put in is first taken from where it stands. As in QDom,
    // insertBefore with a null reference puts it first, insertAfter last.
    NodoXml appendChild(const NodoXml &nuovo) { return insertAfter(nuovo, lastChild()); }
    NodoXml insertBefore(const NodoXml &nuovo, const NodoXml &riferimento);
    NodoXml insertAfter(const NodoXml &nuovo, const NodoXml &riferimento);
    NodoXml removeChild(const NodoXml &figlio);

    // New nodes of the same store, outside the tree.
    NodoXml createElement(const QString &nome) const;
    NodoXml createTextNode(const QString &testo) const;
    NodoXml cloneNode(bool profondo = true) const;
    // A copy of a node of any store, made in this one.
    NodoXml importNode(const NodoXml &n, bool profondo = true) const;
    // Every node can make new ones: the store is the document.
    NodoXml ownerDocument() const { return *this; }

    AlberoXml *albero() const { return m_albero; }
    qint32 indice() const { return m_indice; }

private:
    friend class AlberoXml;
    NodoXml(AlberoXml *a, qint32 i) : m_albero(a), m_indice(i) {}
    bool accoglie(const NodoXml &nuovo, const NodoXml &riferimento) const;
    void collegaDopo(const NodoXml &nuovo, qint32 dopo);
    AlberoXml *m_albero = nullptr;
    qint32 m_indice = -1;
};

class AlberoXml
{
public:
    enum Tipo : quint8 { Documento, Elemento, Testo };

    // A new empty document (the node above a part's root element).
    NodoXml nuovoDocumento();
    NodoXml nuovoElemento(const QString &nome);
    NodoXml nuovoTesto(const QString &testo);

    // Nodes and attributes made so far, taken out or not: what the store
    // has grown by.
    qint64 creati() const { return qint64(m_nodi.size() + m_attributi.size()); }
    // Bytes the store holds, for the tests of its size.
    qint64 byteOccupati() const;

private:
    friend class NodoXml;
    struct Nodo
    {
        qint32 genitore = -1, primo = -1, ultimo = -1, prossimo = -1, precedente = -1;
        quint32 nome = 0;   // element: the name's string
        qint32 dati = -1;   // element: its first attribute; text: its characters
        Tipo tipo = Elemento;
    };
    struct Attributo
    {
        quint32 nome;
        quint32 valore;
        qint32 prossimo;
    };
    quint32 stringa(const QString &s);
    qint32 nuovoNodo(Tipo tipo);
    void stacca(qint32 i);
    qint32 copia(const AlberoXml &da, qint32 i, bool profondo);

    std::vector<Nodo> m_nodi;
    std::vector<Attributo> m_attributi;
    std::vector<QString> m_testi;
    std::vector<QString> m_stringhe;
    QHash<QString, quint32> m_indiceStringhe;
};

template <class F> void NodoXml::perOgniAttributo(F &&f) const
{
    if (!isElement())
        return;
    for (qint32 a = m_albero->m_nodi[std::size_t(m_indice)].dati; a >= 0; a = m_albero->m_attributi[std::size_t(a)].prossimo) {
        const AlberoXml::Attributo &x = m_albero->m_attributi[std::size_t(a)];
        f(m_albero->m_stringhe[x.nome], m_albero->m_stringhe[x.valore]);
    }
}

// Whether `a` comes before `b` in the document: an ancestor before its
// descendants. In time of the depth and of the siblings between the two.
bool PrimaNelDocumento(const NodoXml &a, const NodoXml &b);
// The nodes under `radice` (itself excluded) in document order, one by one,
// with no recursion: the next after `n`, null past the last.
NodoXml ProssimoNelSottoalbero(const NodoXml &radice, const NodoXml &n);
