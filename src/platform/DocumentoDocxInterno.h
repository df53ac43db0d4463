#pragma once
// The pieces the files of DocumentoDocx share (reading the template, the
// bookmarks, the editing, writing): the names of Word's parts and
// relationships, the walks over paragraphs and runs, the paths inside a
// package. Not for use outside DocumentoDocx.

#include "platform/AlberoXml.h"
#include "platform/PacchettoZip.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>

namespace docxinterno {
const QString RelGlossario = QStringLiteral("/glossaryDocument");
const QString RelIntestazione = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/header");
const QString RelPiePagina = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer");
const QString TipoDocumento = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString TipoIntestazione = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
const QString TipoPiePagina = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");
const QString NsW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString NsR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Schema order of the children of w:pPr and w:rPr: Word refuses a file whose
// properties stand out of order.
const QStringList OrdinePPr = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
    "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
    "w:sectPr", "w:pPrChange"};
const QStringList OrdineRPr = {
    "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike", "w:dstrike",
    "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden",
    "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect",
    "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang", "w:eastAsianLayout",
    "w:specVanish", "w:oMath"};

inline bool eTag(const NodoXml &n, const char *tag) { return n.eNome(QLatin1String(tag)); }

inline NodoXml figlio(const NodoXml &e, const QString &tag) { return e.firstChildElement(tag); }

inline QList<NodoXml> figli(const NodoXml &e, const QString &tag)
{
    QList<NodoXml> r;
    for (NodoXml c = e.firstChildElement(tag); !c.isNull(); c = c.nextSiblingElement(tag))
        r << c;
    return r;
}

// insertBefore with a null reference puts the node first: here it goes last.
inline void inserisciPrima(NodoXml parent, const NodoXml &nuovo, const NodoXml &riferimento)
{
    if (riferimento.isNull())
        parent.appendChild(nuovo);
    else
        parent.insertBefore(nuovo, riferimento);
}

// The properties element (w:pPr, w:rPr, ...) that must be the first child.
inline NodoXml assicuraPrimo(NodoXml e, const QString &tag)
{
    NodoXml c = figlio(e, tag);
    if (c.isNull()) {
        c = e.ownerDocument().createElement(tag);
        e.insertBefore(c, e.firstChild());
    }
    return c;
}

inline NodoXml assicuraInOrdine(NodoXml e, const QString &tag, const QStringList &ordine)
{
    NodoXml c = figlio(e, tag);
    if (!c.isNull())
        return c;
    c = e.ownerDocument().createElement(tag);
    const int mio = ordine.indexOf(tag);
    for (NodoXml d = e.firstChildElement(); !d.isNull(); d = d.nextSiblingElement()) {
        const int suo = ordine.indexOf(d.tagName());
        if (suo > mio) {
            e.insertBefore(c, d);
            return c;
        }
    }
    e.appendChild(c);
    return c;
}

inline void rimuoviFiglio(NodoXml e, const QString &tag)
{
    NodoXml c = figlio(e, tag);
    if (!c.isNull())
        e.removeChild(c);
}

// Characters of one element of a run: its text, 1 for a tab or a break.
inline int larghezzaFiglio(const NodoXml &c)
{
    const QString t = c.tagName();
    if (t == QLatin1String("w:t"))
        return int(c.text().size());
    if (t == QLatin1String("w:tab") || t == QLatin1String("w:br") || t == QLatin1String("w:cr")
        || t == QLatin1String("w:sym") || t == QLatin1String("w:noBreakHyphen"))
        return 1;
    return 0;
}

// Characters of one element inside a paragraph: the text of runs; bookmarks
// and everything else take no room.
inline int larghezza(const NodoXml &n)
{
    if (!eTag(n, "w:r"))
        return 0;
    int w = 0;
    for (NodoXml c = n.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        w += larghezzaFiglio(c);
    return w;
}

inline QString testoNodo(const NodoXml &n)
{
    QString s;
    if (!eTag(n, "w:r"))
        return s;
    for (NodoXml c = n.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString t = c.tagName();
        if (t == QLatin1String("w:t"))
            s += c.text();
        else if (t == QLatin1String("w:tab"))
            s += QLatin1Char('\t');
        else if (t == QLatin1String("w:br"))
            s += c.attribute(QStringLiteral("w:type")) == QLatin1String("page") ? QChar(12) : QChar(11);
        else if (t == QLatin1String("w:cr"))
            s += QChar(11);
        else if (t == QLatin1String("w:sym") || t == QLatin1String("w:noBreakHyphen"))
            s += QLatin1Char('-');
    }
    return s;
}

inline QString testoParagrafo(const NodoXml &p)
{
    QString s;
    for (NodoXml c = p.firstChild(); !c.isNull(); c = c.nextSibling())
        s += testoNodo(c);
    return s;
}

// The characters of testoParagrafo(p), counted without making the text.
inline int lunghezza(const NodoXml &p)
{
    int w = 0;
    for (NodoXml c = p.firstChild(); !c.isNull(); c = c.nextSibling())
        w += larghezza(c);
    return w;
}

inline QList<NodoXml> inRiga(const NodoXml &p)
{
    QList<NodoXml> r;
    for (NodoXml c = p.firstChild(); !c.isNull(); c = c.nextSibling())
        if (!eTag(c, "w:pPr"))
            r << c;
    return r;
}

inline NodoXml antenato(NodoXml n, const char *tag)
{
    for (n = n.parentNode(); !n.isNull(); n = n.parentNode())
        if (eTag(n, tag))
            return n.toElement();
    return {};
}

inline void raccogliParagrafi(const NodoXml &e, QList<NodoXml> &out)
{
    for (NodoXml c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString t = c.tagName();
        if (t == QLatin1String("w:p"))
            out << c;
        else if (t == QLatin1String("w:tbl") || t == QLatin1String("w:tr") || t == QLatin1String("w:tc")
                 || t == QLatin1String("w:sdt") || t == QLatin1String("w:sdtContent"))
            raccogliParagrafi(c, out);
    }
}

inline QList<NodoXml> paragrafiDi(const NodoXml &radice)
{
    QList<NodoXml> r;
    raccogliParagrafi(radice, r);
    return r;
}

inline bool contenitoreDiParagrafi(const NodoXml &c)
{
    return eTag(c, "w:tbl") || eTag(c, "w:tr") || eTag(c, "w:tc") || eTag(c, "w:sdt") || eTag(c, "w:sdtContent");
}

// The first of paragrafiDi(radice), without making the list.
inline NodoXml primoParagrafo(const NodoXml &radice)
{
    for (NodoXml c = radice.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (eTag(c, "w:p"))
            return c;
        if (contenitoreDiParagrafi(c)) {
            const NodoXml p = primoParagrafo(c);
            if (!p.isNull())
                return p;
        }
    }
    return {};
}

// Whether paragrafiDi(radice) holds p: a paragraph reached from radice
// through tables and content controls only.
inline bool tenutoDa(const NodoXml &radice, const NodoXml &p)
{
    if (!eTag(p, "w:p"))
        return false;
    for (NodoXml n = p.parentNode(); !n.isNull(); n = n.parentNode()) {
        if (n == radice)
            return true;
        if (!contenitoreDiParagrafi(n))
            return false;
    }
    return false;
}

// Splits the run at k characters; the second half follows it and is returned.
inline NodoXml dividiRun(NodoXml r, int k)
{
    NodoXml r2 = r.cloneNode(false).toElement();
    const NodoXml rPr = figlio(r, QStringLiteral("w:rPr"));
    if (!rPr.isNull())
        r2.appendChild(rPr.cloneNode(true));
    int acc = 0;
    QList<NodoXml> contenuto;
    for (NodoXml c = r.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.tagName() != QLatin1String("w:rPr"))
            contenuto << c;
    for (NodoXml c : contenuto) {
        const int w = larghezzaFiglio(c);
        if (acc >= k) {
            r2.appendChild(c);   // moves it
        } else if (acc + w > k) {
            const int qui = k - acc;
            NodoXml t2 = c.createElement(QStringLiteral("w:t"));
            t2.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            const NodoXml unico = c.firstChild();
            if (unico.isText() && unico.nextSibling().isNull()) {
                // The text cut in place: a run split again and again from
                // its end costs the characters split off, not the whole.
                t2.appendChild(c.createTextNode(unico.nodeValue().mid(qui)));
                NodoXml(unico).truncate(qui);
            } else {
                const QString testo = c.text();
                while (c.hasChildNodes())
                    c.removeChild(c.firstChild());
                c.appendChild(c.createTextNode(testo.left(qui)));
                t2.appendChild(c.createTextNode(testo.mid(qui)));
            }
            c.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            r2.appendChild(t2);
        }
        acc += w;
    }
    r.parentNode().insertAfter(r2, r);
    return r2;
}

// Text safe for XML: tab kept, character 11 and 12 kept for the caller to turn
// into breaks, every other control character and non-character dropped.
inline QString ripulito(const QString &testo)
{
    QString s;
    s.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        const ushort u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) {
            s += c;
            s += testo[++i];
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || u == 0x7F)
            continue;
        if (u < 0x20 && u != '\t' && u != 11 && u != 12 && u != '\r' && u != '\n')
            continue;
        s += c;
    }
    return s;
}

// A run holding the text (no paragraph breaks in it) with the given format.
inline NodoXml costruisciRun(NodoXml doc, const QString &testo, const NodoXml &rPr, int *larghezzaRun)
{
    NodoXml r = doc.createElement(QStringLiteral("w:r"));
    if (!rPr.isNull())
        r.appendChild(rPr.cloneNode(true));
    QString pezzo;
    int w = 0;
    auto chiudiTesto = [&] {
        if (pezzo.isEmpty())
            return;
        NodoXml t = doc.createElement(QStringLiteral("w:t"));
        t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        t.appendChild(doc.createTextNode(pezzo));
        r.appendChild(t);
        w += int(pezzo.size());
        pezzo.clear();
    };
    for (const QChar c : testo) {
        if (c == QLatin1Char('\t')) {
            chiudiTesto();
            r.appendChild(doc.createElement(QStringLiteral("w:tab")));
            ++w;
        } else if (c.unicode() == 11 || c.unicode() == 12 || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            chiudiTesto();
            NodoXml br = doc.createElement(QStringLiteral("w:br"));
            if (c.unicode() == 12)
                br.setAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
            r.appendChild(br);
            ++w;
        } else {
            pezzo += c;
        }
    }
    chiudiTesto();
    if (larghezzaRun)
        *larghezzaRun = w;
    return r;
}

inline NodoXml pPrSenzaSezione(const NodoXml &p)
{
    NodoXml pPr = figlio(p, QStringLiteral("w:pPr"));
    if (pPr.isNull())
        return {};
    NodoXml copia = pPr.cloneNode(true).toElement();
    rimuoviFiglio(copia, QStringLiteral("w:sectPr"));
    return copia;
}

inline void impostaOnOff(NodoXml &rPr, const QString &tag, bool b)
{
    NodoXml e = assicuraInOrdine(rPr, tag, OrdineRPr);
    if (b)
        e.removeAttribute(QStringLiteral("w:val"));
    else
        e.setAttribute(QStringLiteral("w:val"), QStringLiteral("0"));
}

inline QString dirRel(const QString &parte)
{
    const int i = int(parte.lastIndexOf(QLatin1Char('/')));
    return i < 0 ? QString() : parte.left(i + 1);
}
inline QString relsDi(const QString &parte) { return dirRel(parte) + QStringLiteral("_rels/") + parte.mid(dirRel(parte).size()) + QStringLiteral(".rels"); }
// The part a relationship's target names from the part holding it; empty
// for a target above the package's root, which names no part of it.
inline QString risolvi(const QString &base, const QString &target)
{
    const QString percorso = target.startsWith(QLatin1Char('/')) ? target.mid(1) : dirRel(base) + target;
    QStringList out;
    for (const QString &p : percorso.split(QLatin1Char('/'))) {
        if (p == QLatin1String("..")) {
            if (out.isEmpty())
                return {};
            out.removeLast();
        } else if (p != QLatin1String(".")) {
            out << p;
        }
    }
    return out.join(QLatin1Char('/'));
}

// The name under which the package holds `nome`: part names are the same
// whatever their letter case, and a link may give another case than the
// entry's (two entries differing by case alone are refused as they are read).
inline QString nomeNelPacchetto(const PartiPacchetto &parti, const QString &nome)
{
    if (parti.contains(nome))
        return nome;
    for (auto it = parti.cbegin(); it != parti.cend(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.key();
    return nome;
}

// A text of the template as a message quotes it: a name may be megabytes long.
inline QString breve(const QString &testo) { return testo.size() > 300 ? testo.left(300) + QStringLiteral("…") : testo; }

// Bookmark ids are kept as the template numbers them while they are unique
// and far below the largest id (a new bookmark takes the next one up).
constexpr qint64 IdSegnalibroMassimo = std::numeric_limits<int>::max() / 2;
} // namespace docxinterno
