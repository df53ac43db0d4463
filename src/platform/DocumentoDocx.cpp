#include "platform/DocumentoDocx.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QString TW = QStringLiteral("w:");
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

bool eTag(const QDomNode &n, const char *tag) { return n.isElement() && n.toElement().tagName() == QLatin1String(tag); }

QDomElement figlio(const QDomElement &e, const QString &tag)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.tagName() == tag)
            return c;
    return {};
}

QList<QDomElement> figli(const QDomElement &e, const QString &tag)
{
    QList<QDomElement> r;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.tagName() == tag)
            r << c;
    return r;
}

// insertBefore with a null reference puts the node first: here it goes last.
void inserisciPrima(QDomNode parent, const QDomNode &nuovo, const QDomNode &riferimento)
{
    if (riferimento.isNull())
        parent.appendChild(nuovo);
    else
        parent.insertBefore(nuovo, riferimento);
}

// The properties element (w:pPr, w:rPr, ...) that must be the first child.
QDomElement assicuraPrimo(QDomElement e, const QString &tag)
{
    QDomElement c = figlio(e, tag);
    if (c.isNull()) {
        c = e.ownerDocument().createElement(tag);
        e.insertBefore(c, e.firstChild());
    }
    return c;
}

QDomElement assicuraInOrdine(QDomElement e, const QString &tag, const QStringList &ordine)
{
    QDomElement c = figlio(e, tag);
    if (!c.isNull())
        return c;
    c = e.ownerDocument().createElement(tag);
    const int mio = ordine.indexOf(tag);
    for (QDomElement d = e.firstChildElement(); !d.isNull(); d = d.nextSiblingElement()) {
        const int suo = ordine.indexOf(d.tagName());
        if (suo > mio) {
            e.insertBefore(c, d);
            return c;
        }
    }
    e.appendChild(c);
    return c;
}

void rimuoviFiglio(QDomElement e, const QString &tag)
{
    QDomElement c = figlio(e, tag);
    if (!c.isNull())
        e.removeChild(c);
}

// The deepest nesting of elements a part may have: a Word part nests a
// dozen levels, a few dozen with tables in tables; the tree is walked by
// recursion (serialising it, for one), which a part nested thousands of
// levels deep would carry past the end of the stack.
constexpr int ProfonditaMassimaXml = 256;

// The attributes of one element: Word's own have a dozen, the root of a part
// some forty namespaces; an element's attributes are reached only by
// counting from the first, so that thousands of them take minutes.
constexpr int AttributiMassimi = 128;

// The nodes (elements, attributes, texts) of the parts a document holds in
// memory, all together: each takes a few hundred bytes, so that four parts
// of 16 MB made of empty elements would take gigabytes. A template has a few
// thousand; the longest report a few hundred thousand.
constexpr qint64 NodiMassimi = 2'000'000;

// The cause for refusing a part that declares a DTD, empty when it declares
// none: through a DTD's entities a few kilobytes expand to gigabytes, and no
// part of a template needs one. Read up to the root element only, before any
// entity is expanded.
QString causaDtd(const QByteArray &dati)
{
    QXmlStreamReader r(dati);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isDTD())
            return QStringLiteral("dichiara una DTD (<!DOCTYPE>), che nessun modello usa");
        if (r.isStartElement())
            break;
    }
    return {};
}

// Parses keeping the spaces of texts made of blanks only (" " between two
// runs), which QDomDocument's own parser drops. Each node made is counted
// against *nodiRestanti.
QDomDocument leggiXml(const QByteArray &dati, QString *errore, qint64 *nodiRestanti)
{
    QDomDocument doc;
    auto rifiuta = [&](const QString &causa) {
        if (errore)
            *errore = causa;
        return QDomDocument();
    };
    const QString dtd = causaDtd(dati);
    if (!dtd.isEmpty())
        return rifiuta(dtd);
    QXmlStreamReader r(dati);
    r.setNamespaceProcessing(false);
    QDomNode corrente;   // null until the root element: the document itself
    int profondita = 0;
    auto conta = [&](qint64 nodi) {
        *nodiRestanti -= nodi;
        return *nodiRestanti >= 0;
    };
    const auto troppi = [&] {
        return QStringLiteral("le parti superano insieme %1 elementi, attributi e testi (riga %2)")
            .arg(QLocale(QLocale::Italian).toString(NodiMassimi))
            .arg(r.lineNumber());
    };
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (++profondita > ProfonditaMassimaXml)
                return rifiuta(QStringLiteral("gli elementi sono annidati oltre %1 livelli (riga %2)")
                                   .arg(ProfonditaMassimaXml)
                                   .arg(r.lineNumber()));
            const QXmlStreamAttributes attributi = r.attributes();
            if (attributi.size() > AttributiMassimi)
                return rifiuta(QStringLiteral("un elemento ha più di %1 attributi (riga %2)").arg(AttributiMassimi).arg(r.lineNumber()));
            if (!conta(1 + attributi.size()))
                return rifiuta(troppi());
            QDomElement e = doc.createElement(r.qualifiedName().toString());
            for (const QXmlStreamAttribute &a : attributi)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            if (corrente.isNull() || corrente.isDocument())
                doc.appendChild(e);
            else
                corrente.appendChild(e);
            corrente = e;
        } else if (r.isEndElement()) {
            --profondita;
            corrente = corrente.parentNode();
        } else if (r.isCharacters() && !corrente.isNull() && !corrente.isDocument()) {
            if (!r.isWhitespace() || eTag(corrente, "w:t") || eTag(corrente, "w:instrText")) {
                // A text the reader hands in pieces (around a CDATA section)
                // is one node, as it is written back.
                QDomText ultimo = corrente.lastChild().toText();
                if (!ultimo.isNull())
                    ultimo.appendData(r.text().toString());
                else if (!conta(1))
                    return rifiuta(troppi());
                else
                    corrente.appendChild(doc.createTextNode(r.text().toString()));
            }
        }
    }
    if (r.hasError())
        return rifiuta(QStringLiteral("%1 (riga %2)").arg(r.errorString()).arg(r.lineNumber()));
    return doc;
}

// The nodes under `n`, itself included, counted as leggiXml counts them.
qint64 nodiDi(const QDomNode &n)
{
    qint64 k = 1 + (n.isElement() ? n.attributes().size() : 0);
    for (QDomNode c = n.firstChild(); !c.isNull(); c = c.nextSibling())
        k += nodiDi(c);
    return k;
}

// Serialises the tree, as QDomDocument would with no indentation, in time
// linear in its size: QDomDocument escapes a text by replacing each
// character in place, which takes minutes for a text of a few megabytes
// made of "<" or "&", and reaches each attribute by counting from the first.
void scriviNodo(const QDomNode &n, QString &out)
{
    auto testo = [&out](const QString &t, bool attributo) {
        for (const QChar c : t) {
            switch (c.unicode()) {
            case '&': out += QLatin1String("&amp;"); break;
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            case '\r': out += QLatin1String("&#xd;"); break;
            case '"': out += attributo ? QLatin1String("&quot;") : QLatin1String("\""); break;
            case '\t': out += attributo ? QLatin1String("&#x9;") : QLatin1String("\t"); break;
            case '\n': out += attributo ? QLatin1String("&#xa;") : QLatin1String("\n"); break;
            default: out += c;
            }
        }
    };
    if (n.isText()) {
        testo(n.nodeValue(), false);
        return;
    }
    if (!n.isElement())
        return;   // the parser keeps no comment nor instruction
    const QString nome = n.nodeName();
    out += QLatin1Char('<') + nome;
    const QDomNamedNodeMap attributi = n.attributes();
    for (int i = 0; i < attributi.size(); ++i) {
        const QDomNode a = attributi.item(i);
        out += QLatin1Char(' ') + a.nodeName() + QLatin1String("=\"");
        testo(a.nodeValue(), true);
        out += QLatin1Char('"');
    }
    if (!n.hasChildNodes()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    for (QDomNode c = n.firstChild(); !c.isNull(); c = c.nextSibling())
        scriviNodo(c, out);
    out += QLatin1String("</") + nome + QLatin1Char('>');
}

QByteArray scriviXml(const QDomDocument &doc)
{
    QString out;
    for (QDomNode c = doc.firstChild(); !c.isNull(); c = c.nextSibling())
        scriviNodo(c, out);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") + out.toUtf8();
}

// Characters of one element of a run: its text, 1 for a tab or a break.
int larghezzaFiglio(const QDomElement &c)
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
int larghezza(const QDomNode &n)
{
    if (!eTag(n, "w:r"))
        return 0;
    int w = 0;
    for (QDomElement c = n.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        w += larghezzaFiglio(c);
    return w;
}

QString testoNodo(const QDomNode &n)
{
    QString s;
    if (!eTag(n, "w:r"))
        return s;
    for (QDomElement c = n.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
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

QString testoParagrafo(const QDomElement &p)
{
    QString s;
    for (QDomNode c = p.firstChild(); !c.isNull(); c = c.nextSibling())
        s += testoNodo(c);
    return s;
}

int lunghezza(const QDomElement &p) { return int(testoParagrafo(p).size()); }

QList<QDomNode> inRiga(const QDomElement &p)
{
    QList<QDomNode> r;
    for (QDomNode c = p.firstChild(); !c.isNull(); c = c.nextSibling())
        if (!eTag(c, "w:pPr"))
            r << c;
    return r;
}

QDomElement antenato(QDomNode n, const char *tag)
{
    for (n = n.parentNode(); !n.isNull(); n = n.parentNode())
        if (eTag(n, tag))
            return n.toElement();
    return {};
}

void raccogliParagrafi(const QDomElement &e, QList<QDomElement> &out)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString t = c.tagName();
        if (t == QLatin1String("w:p"))
            out << c;
        else if (t == QLatin1String("w:tbl") || t == QLatin1String("w:tr") || t == QLatin1String("w:tc")
                 || t == QLatin1String("w:sdt") || t == QLatin1String("w:sdtContent"))
            raccogliParagrafi(c, out);
    }
}

QList<QDomElement> paragrafiDi(const QDomElement &radice)
{
    QList<QDomElement> r;
    raccogliParagrafi(radice, r);
    return r;
}

// Splits the run at k characters; the second half follows it and is returned.
QDomNode dividiRun(QDomElement r, int k)
{
    QDomElement r2 = r.cloneNode(false).toElement();
    const QDomElement rPr = figlio(r, QStringLiteral("w:rPr"));
    if (!rPr.isNull())
        r2.appendChild(rPr.cloneNode(true));
    int acc = 0;
    QList<QDomElement> contenuto;
    for (QDomElement c = r.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.tagName() != QLatin1String("w:rPr"))
            contenuto << c;
    for (QDomElement c : contenuto) {
        const int w = larghezzaFiglio(c);
        if (acc >= k) {
            r2.appendChild(c);   // moves it
        } else if (acc + w > k) {
            const QString testo = c.text();
            const int qui = k - acc;
            while (c.hasChildNodes())
                c.removeChild(c.firstChild());
            c.appendChild(c.ownerDocument().createTextNode(testo.left(qui)));
            c.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            QDomElement t2 = c.ownerDocument().createElement(QStringLiteral("w:t"));
            t2.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            t2.appendChild(c.ownerDocument().createTextNode(testo.mid(qui)));
            r2.appendChild(t2);
        }
        acc += w;
    }
    r.parentNode().insertAfter(r2, r);
    return r2;
}

// Text safe for XML: tab kept, character 11 and 12 kept for the caller to turn
// into breaks, every other control character and non-character dropped.
QString ripulito(const QString &testo)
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
QDomElement costruisciRun(QDomDocument doc, const QString &testo, const QDomElement &rPr, int *larghezzaRun)
{
    QDomElement r = doc.createElement(QStringLiteral("w:r"));
    if (!rPr.isNull())
        r.appendChild(rPr.cloneNode(true));
    QString pezzo;
    int w = 0;
    auto chiudiTesto = [&] {
        if (pezzo.isEmpty())
            return;
        QDomElement t = doc.createElement(QStringLiteral("w:t"));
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
            QDomElement br = doc.createElement(QStringLiteral("w:br"));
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

QDomElement pPrSenzaSezione(const QDomElement &p)
{
    QDomElement pPr = figlio(p, QStringLiteral("w:pPr"));
    if (pPr.isNull())
        return {};
    QDomElement copia = pPr.cloneNode(true).toElement();
    rimuoviFiglio(copia, QStringLiteral("w:sectPr"));
    return copia;
}

void impostaOnOff(QDomElement &rPr, const QString &tag, bool b)
{
    QDomElement e = assicuraInOrdine(rPr, tag, OrdineRPr);
    if (b)
        e.removeAttribute(QStringLiteral("w:val"));
    else
        e.setAttribute(QStringLiteral("w:val"), QStringLiteral("0"));
}

QString dirRel(const QString &parte)
{
    const int i = int(parte.lastIndexOf(QLatin1Char('/')));
    return i < 0 ? QString() : parte.left(i + 1);
}
QString relsDi(const QString &parte) { return dirRel(parte) + QStringLiteral("_rels/") + parte.mid(dirRel(parte).size()) + QStringLiteral(".rels"); }
// The part a relationship's target names from the part holding it; empty
// for a target above the package's root, which names no part of it.
QString risolvi(const QString &base, const QString &target)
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
QString nomeNelPacchetto(const PartiPacchetto &parti, const QString &nome)
{
    if (parti.contains(nome))
        return nome;
    for (auto it = parti.cbegin(); it != parti.cend(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.key();
    return nome;
}

// A text of the template as a message quotes it: a name may be megabytes long.
QString breve(const QString &testo) { return testo.size() > 300 ? testo.left(300) + QStringLiteral("…") : testo; }

// Bookmark ids are kept as the template numbers them while they are unique
// and far below the largest id (a new bookmark takes the next one up).
constexpr qint64 IdSegnalibroMassimo = std::numeric_limits<int>::max() / 2;
} // namespace

// ---------------------------------------------------------------- loading

DocumentoDocx DocumentoDocx::DaModello(const QString &percorsoModello)
{
    if (!QFileInfo(percorsoModello).isFile())
        throw ErroreDocumento(ErroreDocumento::ModelloMancante,
                              QStringLiteral("Il modello \"%1\" non esiste").arg(percorsoModello));
    QString causa;
    bool nonValido = false;
    auto parti = LeggiPacchetto(percorsoModello, &causa, &nonValido);
    if (!parti && nonValido)
        throw ErroreDocumento(ErroreDocumento::ModelloNonValido,
                              QStringLiteral("Il modello \"%1\" non è valido: %2").arg(QFileInfo(percorsoModello).completeBaseName(), causa));
    if (!parti)
        throw ErroreDocumento(ErroreDocumento::ModelloNonValido,
                              QStringLiteral("Il modello \"%1\" non è leggibile: %2").arg(percorsoModello, causa));
    return DaParti(*parti, QFileInfo(percorsoModello).completeBaseName());
}

DocumentoDocx DocumentoDocx::DaParti(const PartiPacchetto &parti, const QString &nome)
{
    DocumentoDocx d;
    d.m_parti = parti;
    d.m_nomeModello = nome;
    auto nonValido = [&](const QString &cosa) {
        return ErroreDocumento(ErroreDocumento::ModelloNonValido,
                               QStringLiteral("Il modello \"%1\" non è valido: %2").arg(nome, breve(cosa)));
    };
    // Before any part is parsed: the parts read and the ones copied as they are.
    for (auto it = parti.cbegin(); it != parti.cend(); ++it)
        if (it.key().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) || it.key().endsWith(QLatin1String(".rels"), Qt::CaseInsensitive)) {
            const QString dtd = causaDtd(it.value());
            if (!dtd.isEmpty())
                throw nonValido(QStringLiteral("la parte %1 %2").arg(breve(it.key()), dtd));
        }
    qint64 nodiRestanti = NodiMassimi;
    auto prendi = [&](const QString &parte) {
        if (!d.m_parti.contains(parte))
            throw nonValido(QStringLiteral("manca la parte %1").arg(parte));
        QString causa;
        QDomDocument x = leggiXml(d.m_parti.take(parte), &causa, &nodiRestanti);
        if (x.documentElement().isNull())
            throw nonValido(QStringLiteral("%1: %2").arg(parte, causa));
        d.m_xml.insert(parte, x);
        return x;
    };

    prendi(QStringLiteral("[Content_Types].xml"));
    const QDomDocument relRadice = prendi(QStringLiteral("_rels/.rels"));
    // A target above the root names no part of the package: refused.
    auto collegata = [&](const QString &base, const QDomElement &r) {
        const QString parte = risolvi(base, r.attribute(QStringLiteral("Target")));
        if (parte.isEmpty())
            throw nonValido(QStringLiteral("il collegamento %1 indica \"%2\", fuori dal pacchetto")
                                .arg(r.attribute(QStringLiteral("Id")), r.attribute(QStringLiteral("Target"))));
        return parte;
    };
    d.m_parteCorpo = QStringLiteral("word/document.xml");
    for (const QDomElement &r : figli(relRadice.documentElement(), QStringLiteral("Relationship")))
        if (r.attribute(QStringLiteral("Type")).endsWith(QLatin1String("/officeDocument")))
            d.m_parteCorpo = collegata(QString(), r);
    d.m_parteCorpo = nomeNelPacchetto(d.m_parti, d.m_parteCorpo);
    const QDomDocument corpo = prendi(d.m_parteCorpo);
    const QString relsCorpo = nomeNelPacchetto(d.m_parti, relsDi(d.m_parteCorpo));
    QDomDocument rels = d.m_parti.contains(relsCorpo) ? prendi(relsCorpo) : QDomDocument();
    if (rels.isNull()) {
        rels.appendChild(rels.createElement(QStringLiteral("Relationships")));
        rels.documentElement().setAttribute(QStringLiteral("xmlns"),
                                            QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        d.m_xml.insert(relsCorpo, rels);
    }
    const QDomElement body = figlio(corpo.documentElement(), QStringLiteral("w:body"));
    if (body.isNull() || paragrafiDi(body).isEmpty())
        throw nonValido(QStringLiteral("il documento non ha paragrafi"));

    // The AutoText entries: read, then taken out of the package, since the
    // finished document is a plain document.
    QDomElement relsRadice = rels.documentElement();
    for (QDomElement r : figli(relsRadice, QStringLiteral("Relationship"))) {
        const QString tipo = r.attribute(QStringLiteral("Type"));
        if (!tipo.endsWith(RelGlossario))
            continue;
        const QString parte = nomeNelPacchetto(d.m_parti, collegata(d.m_parteCorpo, r));
        QString causa;
        d.m_docGlossario = leggiXml(d.m_parti.value(parte), &causa, &nodiRestanti);
        if (d.m_docGlossario.documentElement().isNull())
            throw nonValido(QStringLiteral("%1: %2").arg(parte, causa));
        const QDomElement docParts = figlio(d.m_docGlossario.documentElement(), QStringLiteral("w:docParts"));
        for (const QDomElement &dp : figli(docParts, QStringLiteral("w:docPart"))) {
            const QString n = figlio(figlio(dp, QStringLiteral("w:docPartPr")), QStringLiteral("w:name")).attribute(QStringLiteral("w:val"));
            QList<QDomElement> blocchi;
            for (QDomElement b = figlio(dp, QStringLiteral("w:docPartBody")).firstChildElement(); !b.isNull(); b = b.nextSiblingElement())
                if (b.tagName() == QLatin1String("w:p") || b.tagName() == QLatin1String("w:tbl"))
                    blocchi << b;
            if (!n.isEmpty() && !blocchi.isEmpty()) {
                d.m_glossario.insert(n.toLower(), blocchi);
                d.m_nomiGlossario << n;
            }
        }
        relsRadice.removeChild(r);
        // The entries' part, its relationships and, when it has a folder of
        // its own, whatever lies there.
        const QString cartella = dirRel(parte);
        const bool cartellaPropria = !cartella.isEmpty() && cartella != dirRel(d.m_parteCorpo);
        QSet<QString> tolte;   // in lower case, as the content types may name them
        for (const QString &k : d.m_parti.keys())
            if (k.compare(parte, Qt::CaseInsensitive) == 0 || k.compare(relsDi(parte), Qt::CaseInsensitive) == 0
                || (cartellaPropria && k.startsWith(cartella, Qt::CaseInsensitive))) {
                d.m_parti.remove(k);
                tolte << k.toLower();
            }
        tolte << parte.toLower();
        QDomElement tipi = d.m_xml[QStringLiteral("[Content_Types].xml")].documentElement();
        for (QDomElement o : figli(tipi, QStringLiteral("Override")))
            if (tolte.contains(o.attribute(QStringLiteral("PartName")).mid(1).toLower()))
                tipi.removeChild(o);
    }
    QDomElement tipi = d.m_xml[QStringLiteral("[Content_Types].xml")].documentElement();
    bool trovato = false;
    for (QDomElement o : figli(tipi, QStringLiteral("Override")))
        if (o.attribute(QStringLiteral("PartName")).compare(QLatin1Char('/') + d.m_parteCorpo, Qt::CaseInsensitive) == 0) {
            o.setAttribute(QStringLiteral("ContentType"), TipoDocumento);
            trovato = true;
        }
    if (!trovato) {
        QDomElement o = tipi.ownerDocument().createElement(QStringLiteral("Override"));
        o.setAttribute(QStringLiteral("PartName"), QLatin1Char('/') + d.m_parteCorpo);
        o.setAttribute(QStringLiteral("ContentType"), TipoDocumento);
        tipi.appendChild(o);
    }

    // Page header and footer of the (last) section.
    QDomElement sectPr = figlio(body, QStringLiteral("w:sectPr"));
    for (const QDomElement &ref : figli(sectPr, QStringLiteral("w:headerReference")) + figli(sectPr, QStringLiteral("w:footerReference"))) {
        if (ref.attribute(QStringLiteral("w:type"), QStringLiteral("default")) != QLatin1String("default"))
            continue;
        const QString id = ref.attribute(QStringLiteral("r:id"));
        for (const QDomElement &r : figli(relsRadice, QStringLiteral("Relationship"))) {
            if (r.attribute(QStringLiteral("Id")) != id)
                continue;
            const bool testa = ref.tagName() == QLatin1String("w:headerReference");
            const QString parte = nomeNelPacchetto(d.m_parti, collegata(d.m_parteCorpo, r));
            // The cursor goes into the part named: it must be a header or a
            // footer, never the styles or another part the editing would spoil.
            if (!r.attribute(QStringLiteral("Type")).endsWith(testa ? QLatin1String("/header") : QLatin1String("/footer")))
                throw nonValido(QStringLiteral("il riferimento %1 della sezione non indica %2")
                                    .arg(id, testa ? QStringLiteral("un'intestazione") : QStringLiteral("un piè di pagina")));
            prendi(parte);
            QDomElement radiceParte = d.m_xml[parte].documentElement();
            if (radiceParte.tagName() != (testa ? QLatin1String("w:hdr") : QLatin1String("w:ftr")))
                throw nonValido(QStringLiteral("la parte %1 non è %2")
                                    .arg(parte, testa ? QStringLiteral("un'intestazione") : QStringLiteral("un piè di pagina")));
            // Word gives every header and footer a paragraph; one without
            // any gets an empty one, where the cursor can stand.
            if (paragrafiDi(radiceParte).isEmpty())
                radiceParte.appendChild(d.m_xml[parte].createElement(QStringLiteral("w:p")));
            (testa ? d.m_parteIntestazione : d.m_partePiePagina) = parte;
        }
    }

    // The other stories (a first page's header, the notes) are written as
    // they are, but their bookmarks share the document's ids: parsed, so that
    // theirs are numbered with the others.
    for (const QString &k : d.m_parti.keys())
        if (d.m_parti.value(k).contains("<w:bookmarkStart"))
            prendi(k);
    d.m_nodi = NodiMassimi - nodiRestanti;
    d.numeraSegnalibri(false);
    d.m_storia = Storia::Corpo;
    d.colloca(d.inizio());
    return d;
}

// ---------------------------------------------------------------- saving

PartiPacchetto DocumentoDocx::parti() const
{
    PartiPacchetto out = m_parti;
    for (auto it = m_xml.cbegin(); it != m_xml.cend(); ++it)
        out.insert(it.key(), scriviXml(it.value()));
    return out;
}

// What the reader would refuse for the nodes it holds is not written: the
// parts' own limits are ScriviPacchetto's.
PartiPacchetto DocumentoDocx::partiDaScrivere(const QString &percorso) const
{
    qint64 nodi = 0;
    for (const QDomDocument &x : m_xml)
        nodi += nodiDi(x.documentElement());
    if (nodi > NodiMassimi)
        throw ErroreDocumento(ErroreDocumento::SalvataggioNonRiuscito,
                              QStringLiteral("Impossibile salvare il documento \"%1\": il documento non si potrebbe rileggere: "
                                             "ha più di %2 elementi, attributi e testi")
                                  .arg(percorso, QLocale(QLocale::Italian).toString(NodiMassimi)));
    return parti();
}

void DocumentoDocx::salva(const QString &percorso) const
{
    QString causa;
    if (!ScriviPacchetto(partiDaScrivere(percorso), percorso, &causa))
        throw ErroreDocumento(ErroreDocumento::SalvataggioNonRiuscito,
                              QStringLiteral("Impossibile salvare il documento \"%1\": %2").arg(percorso, causa));
}

QString DocumentoDocx::salvaNuovo(const QString &percorsoBase) const
{
    QString causa;
    const QString scritto = ScriviPacchettoNuovo(partiDaScrivere(percorsoBase), percorsoBase, &causa);
    if (scritto.isEmpty())
        throw ErroreDocumento(ErroreDocumento::SalvataggioNonRiuscito,
                              QStringLiteral("Impossibile salvare il documento \"%1\": %2").arg(percorsoBase, causa));
    return scritto;
}

// ---------------------------------------------------------------- stories and positions

QDomDocument &DocumentoDocx::doc()
{
    const QString parte = m_storia == Storia::Corpo ? m_parteCorpo
                          : m_storia == Storia::Intestazione ? m_parteIntestazione : m_partePiePagina;
    return m_xml[parte];
}

const QDomDocument &DocumentoDocx::doc() const { return const_cast<DocumentoDocx *>(this)->doc(); }

QDomElement DocumentoDocx::radice() const
{
    const QDomElement r = doc().documentElement();
    return m_storia == Storia::Corpo ? figlio(r, QStringLiteral("w:body")) : r;
}

QDomElement DocumentoDocx::nuovoElemento(const QString &nome) const { return QDomDocument(doc()).createElement(nome); }

QList<QDomElement> DocumentoDocx::paragrafi() const { return paragrafiDi(radice()); }

int DocumentoDocx::indice(const QDomElement &p) const { return int(paragrafi().indexOf(p)); }

bool DocumentoDocx::prima(const Pos &a, const Pos &b) const
{
    if (a.p == b.p)
        return a.off < b.off;
    return indice(a.p) < indice(b.p);
}

DocumentoDocx::Pos DocumentoDocx::inizio() const { return {paragrafi().first(), 0}; }

DocumentoDocx::Pos DocumentoDocx::fine() const
{
    // The end of the story is the end of its last paragraph outside tables.
    QDomElement ultimo;
    for (QDomElement c = radice().firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.tagName() == QLatin1String("w:p"))
            ultimo = c;
    if (ultimo.isNull())
        ultimo = paragrafi().last();
    return {ultimo, lunghezza(ultimo)};
}

void DocumentoDocx::colloca(const Pos &p)
{
    m_ancora = m_attivo = p;
    m_formato = QDomElement();
}

void DocumentoDocx::estendiA(const Pos &p)
{
    m_attivo = p;
    m_formato = QDomElement();
}

bool DocumentoDocx::selezioneVuota() const { return m_ancora.p == m_attivo.p && m_ancora.off == m_attivo.off; }

std::pair<DocumentoDocx::Pos, DocumentoDocx::Pos> DocumentoDocx::ordinata() const
{
    return prima(m_attivo, m_ancora) ? std::pair{m_attivo, m_ancora} : std::pair{m_ancora, m_attivo};
}

DocumentoDocx::Pos DocumentoDocx::avanza(Pos p, int n) const
{
    const QList<QDomElement> lista = paragrafi();
    int i = int(lista.indexOf(p.p));
    while (n > 0) {
        const int len = lunghezza(p.p);
        if (p.off < len) {
            const int passo = std::min(n, len - p.off);
            p.off += passo;
            n -= passo;
        } else if (i + 1 < lista.size()) {
            p = {lista[++i], 0};
            --n;
        } else {
            break;
        }
    }
    return p;
}

DocumentoDocx::Pos DocumentoDocx::arretra(Pos p, int n) const
{
    const QList<QDomElement> lista = paragrafi();
    int i = int(lista.indexOf(p.p));
    while (n > 0) {
        if (p.off > 0) {
            const int passo = std::min(n, p.off);
            p.off -= passo;
            n -= passo;
        } else if (i > 0) {
            p = {lista[--i], 0};
            p.off = lunghezza(p.p);
            --n;
        } else {
            break;
        }
    }
    return p;
}

// Lines of a paragraph as (first offset, offset of the line's end mark): the
// line break, or the paragraph mark for the last line.
QList<std::pair<int, int>> DocumentoDocx::righeDi(const QDomElement &p) const
{
    QList<std::pair<int, int>> r;
    const QString t = testoParagrafo(p);
    int inizioRiga = 0;
    for (int i = 0; i < t.size(); ++i)
        if (t[i].unicode() == 11 || t[i].unicode() == 12) {
            r << std::pair{inizioRiga, i};
            inizioRiga = i + 1;
        }
    r << std::pair{inizioRiga, int(t.size())};
    return r;
}

int DocumentoDocx::colonnaIn(const Pos &p) const
{
    for (const auto &[da, a] : righeDi(p.p))
        if (p.off >= da && p.off <= a)
            return p.off - da;
    return 0;
}

DocumentoDocx::Pos DocumentoDocx::rigaSuccessiva(const Pos &p, int colonna) const
{
    const auto righe = righeDi(p.p);
    for (int i = 0; i + 1 < righe.size(); ++i)
        if (p.off >= righe[i].first && p.off <= righe[i].second)
            return {p.p, std::min(righe[i + 1].first + colonna, righe[i + 1].second)};
    auto primaRiga = [&](const QDomElement &q) { return Pos{q, std::min(colonna, righeDi(q).first().second)}; };
    const QList<QDomElement> lista = paragrafi();
    const int i = int(lista.indexOf(p.p));
    const QDomElement tc = antenato(p.p, "w:tc");
    if (!tc.isNull()) {
        if (i + 1 < lista.size() && antenato(lista[i + 1], "w:tc") == tc)
            return primaRiga(lista[i + 1]);
        // From a cell's last line down to the cell below, as on the page.
        const QDomElement tr = tc.parentNode().toElement();
        const int colonnaCella = int(figli(tr, QStringLiteral("w:tc")).indexOf(tc));
        const QDomElement sotto = tr.nextSiblingElement(QStringLiteral("w:tr"));
        if (!sotto.isNull()) {
            const QList<QDomElement> celle = figli(sotto, QStringLiteral("w:tc"));
            if (colonnaCella < celle.size()) {
                const QList<QDomElement> ps = paragrafiDi(celle[colonnaCella]);
                if (!ps.isEmpty())
                    return primaRiga(ps.first());
            }
        }
        const QDomElement tbl = antenato(tc, "w:tbl");
        const QList<QDomElement> dentro = paragrafiDi(tbl);
        const int dopo = int(lista.indexOf(dentro.last())) + 1;
        if (dopo < lista.size())
            return primaRiga(lista[dopo]);
        return p;
    }
    if (i + 1 < lista.size())
        return primaRiga(lista[i + 1]);
    return {p.p, righe.last().second};
}

DocumentoDocx::Pos DocumentoDocx::rigaPrecedente(const Pos &p, int colonna) const
{
    const auto righe = righeDi(p.p);
    for (int i = 1; i < righe.size(); ++i)
        if (p.off >= righe[i].first && p.off <= righe[i].second)
            return {p.p, std::min(righe[i - 1].first + colonna, righe[i - 1].second)};
    auto ultimaRiga = [&](const QDomElement &q) {
        const auto r = righeDi(q).last();
        return Pos{q, std::min(r.first + colonna, r.second)};
    };
    const QList<QDomElement> lista = paragrafi();
    const int i = int(lista.indexOf(p.p));
    const QDomElement tc = antenato(p.p, "w:tc");
    if (!tc.isNull()) {
        if (i > 0 && antenato(lista[i - 1], "w:tc") == tc)
            return ultimaRiga(lista[i - 1]);
        const QDomElement tr = tc.parentNode().toElement();
        const int colonnaCella = int(figli(tr, QStringLiteral("w:tc")).indexOf(tc));
        const QDomElement sopra = tr.previousSiblingElement(QStringLiteral("w:tr"));
        if (!sopra.isNull()) {
            const QList<QDomElement> celle = figli(sopra, QStringLiteral("w:tc"));
            if (colonnaCella < celle.size()) {
                const QList<QDomElement> ps = paragrafiDi(celle[colonnaCella]);
                if (!ps.isEmpty())
                    return ultimaRiga(ps.last());
            }
        }
        const QList<QDomElement> dentro = paragrafiDi(antenato(tc, "w:tbl"));
        const int primaTab = int(lista.indexOf(dentro.first())) - 1;
        if (primaTab >= 0)
            return ultimaRiga(lista[primaTab]);
        return p;
    }
    if (i > 0)
        return ultimaRiga(lista[i - 1]);
    return {p.p, righe.first().first};
}

// The child of the paragraph before which something at `off` goes; a run is
// split when `off` falls inside it. Bookmarks standing at `off` are passed
// over when `dopoVuoti`, so that typed text follows them.
QDomNode DocumentoDocx::punto(const QDomElement &p, int off, bool dopoVuoti)
{
    int acc = 0;
    for (const QDomNode &c : inRiga(p)) {
        const int w = larghezza(c);
        if (acc == off) {
            if (w > 0 || !dopoVuoti)
                return c;
        } else if (acc < off && off < acc + w) {
            return dividiRun(c.toElement(), off - acc);
        }
        acc += w;
    }
    return {};
}

// The character format in force at a position: the character before it, else
// the one after it, else the paragraph mark's.
QDomElement DocumentoDocx::formatoA(const QDomElement &p, int off) const
{
    int acc = 0;
    QDomElement dopo;
    for (const QDomNode &c : inRiga(p)) {
        const int w = larghezza(c);
        if (w > 0) {
            if (off > acc && off <= acc + w)
                return figlio(c.toElement(), QStringLiteral("w:rPr")).cloneNode(true).toElement();
            if (dopo.isNull() && acc >= off)
                dopo = c.toElement();
        }
        acc += w;
    }
    if (!dopo.isNull())
        return figlio(dopo, QStringLiteral("w:rPr")).cloneNode(true).toElement();
    return figlio(figlio(p, QStringLiteral("w:pPr")), QStringLiteral("w:rPr")).cloneNode(true).toElement();
}

QDomElement DocumentoDocx::formatoPerScrittura()
{
    if (!m_formato.isNull())
        return m_formato.cloneNode(true).toElement();
    return formatoA(m_attivo.p, m_attivo.off);
}

void DocumentoDocx::inserisciNodoInRiga(QDomElement nodo, int w)
{
    QDomElement p = m_attivo.p;
    const QDomNode dove = punto(p, m_attivo.off, true);
    inserisciPrima(p, nodo, dove);
    m_attivo.off += w;
    m_ancora = m_attivo;
}

// Removes the characters [da, a) of one paragraph; `inclusiIniziali` takes the
// bookmarks standing at `da` along.
void DocumentoDocx::rimuoviInRiga(QDomElement p, int da, int a, bool inclusiIniziali)
{
    if (da >= a && !inclusiIniziali)
        return;
    QDomNode primo = punto(p, da, !inclusiIniziali);
    const QDomNode ultimo = punto(p, a, false);
    while (!primo.isNull() && primo != ultimo) {
        const QDomNode prossimo = primo.nextSibling();
        p.removeChild(primo);
        primo = prossimo;
    }
}

void DocumentoDocx::cancellaIntervallo(Pos a, Pos b)
{
    if (a.p == b.p) {
        rimuoviInRiga(a.p, a.off, b.off, false);
        colloca(a);
        ripulisciSegnalibri();
        return;
    }
    if (a.p.parentNode() != b.p.parentNode())
        throw ErroreDocumento(ErroreDocumento::SelezioneNonAmmessa,
                              QStringLiteral("La selezione attraversa i confini di una tabella"));
    // A selection that takes a paragraph from its start takes all of it,
    // bookmarks included.
    const bool intero = a.off == 0;
    if (intero) {
        for (const QDomNode &c : inRiga(a.p))
            a.p.removeChild(c);
    } else {
        // The rest of the first paragraph goes, bookmarks at its end included.
        for (QDomNode c = punto(a.p, a.off, true); !c.isNull();) {
            const QDomNode n = c.nextSibling();
            a.p.removeChild(c);
            c = n;
        }
    }
    rimuoviInRiga(b.p, 0, b.off, false);
    QDomNode parent = a.p.parentNode();
    for (QDomNode n = a.p.nextSibling(); !n.isNull() && n != b.p;) {
        const QDomNode prossimo = n.nextSibling();
        parent.removeChild(n);
        n = prossimo;
    }
    // The paragraphs join; the surviving mark, and so the format, is b's.
    QDomNode primoDiB;
    for (QDomNode c = b.p.firstChild(); !c.isNull(); c = c.nextSibling())
        if (!eTag(c, "w:pPr")) {
            primoDiB = c;
            break;
        }
    for (const QDomNode &c : inRiga(a.p))
        inserisciPrima(b.p, c, primoDiB);
    parent.removeChild(a.p);
    colloca({b.p, a.off});
    ripulisciSegnalibri();
}

void DocumentoDocx::ripulisciSegnalibri()
{
    const QDomElement r = radice();
    const QDomNodeList inizi = r.elementsByTagName(QStringLiteral("w:bookmarkStart"));
    const QDomNodeList fini = r.elementsByTagName(QStringLiteral("w:bookmarkEnd"));
    QSet<QString> idInizi, idFini;
    for (int i = 0; i < inizi.size(); ++i)
        idInizi << inizi.at(i).toElement().attribute(QStringLiteral("w:id"));
    for (int i = 0; i < fini.size(); ++i)
        idFini << fini.at(i).toElement().attribute(QStringLiteral("w:id"));
    QList<QDomNode> orfani;
    for (int i = 0; i < inizi.size(); ++i)
        if (!idFini.contains(inizi.at(i).toElement().attribute(QStringLiteral("w:id"))))
            orfani << inizi.at(i);
    for (int i = 0; i < fini.size(); ++i)
        if (!idInizi.contains(fini.at(i).toElement().attribute(QStringLiteral("w:id"))))
            orfani << fini.at(i);
    for (QDomNode n : orfani)
        n.parentNode().removeChild(n);
}

namespace {
// The bookmarks' starts and ends under `radice`, in the document's order.
QList<QDomElement> segnalibriIn(const QDomNode &radice)
{
    QList<QDomElement> r;
    QDomNode n = radice.firstChild();
    while (!n.isNull()) {
        if (eTag(n, "w:bookmarkStart") || eTag(n, "w:bookmarkEnd"))
            r << n.toElement();
        if (n.hasChildNodes()) {
            n = n.firstChild();
            continue;
        }
        while (!n.isNull() && n != radice && n.nextSibling().isNull())
            n = n.parentNode();
        if (n.isNull() || n == radice)
            break;
        n = n.nextSibling();
    }
    return r;
}
} // namespace

// Bookmark ids unique over the document's parts, and a next one that cannot
// overflow: the template's own when they are (unique numbers up to
// IdSegnalibroMassimo), otherwise, or `sempre`, every bookmark numbered anew
// from 1, each end with the number of its start; an end without its start
// and a start without its end are taken away, as Word drops them.
void DocumentoDocx::numeraSegnalibri(bool sempre)
{
    bool rinumera = sempre;
    QSet<qint64> visti;
    qint64 massimo = 0;
    for (auto it = m_xml.cbegin(); it != m_xml.cend() && !rinumera; ++it)
        for (const QDomElement &e : segnalibriIn(it.value())) {
            if (e.tagName() != QLatin1String("w:bookmarkStart"))
                continue;
            bool ok = false;
            const qint64 id = e.attribute(QStringLiteral("w:id")).toLongLong(&ok);
            rinumera = rinumera || !ok || id < 0 || id > IdSegnalibroMassimo || visti.contains(id);
            visti << id;
            massimo = std::max(massimo, id);
        }
    if (!rinumera) {
        m_prossimoIdSegnalibro = massimo + 1;
        return;
    }
    m_prossimoIdSegnalibro = 1;
    for (auto it = m_xml.begin(); it != m_xml.end(); ++it) {
        QHash<QString, QList<QDomElement>> aperti;   // the template's id -> starts awaiting their end
        QList<QDomElement> via;
        for (QDomElement e : segnalibriIn(it.value())) {
            const QString suo = e.attribute(QStringLiteral("w:id"));
            if (e.tagName() == QLatin1String("w:bookmarkStart")) {
                e.setAttribute(QStringLiteral("w:id"), QString::number(m_prossimoIdSegnalibro++));
                aperti[suo] << e;
            } else if (!aperti.value(suo).isEmpty()) {
                e.setAttribute(QStringLiteral("w:id"), aperti[suo].takeFirst().attribute(QStringLiteral("w:id")));
            } else {
                via << e;
            }
        }
        for (const QList<QDomElement> &senzaFine : std::as_const(aperti))
            via << senzaFine;
        for (QDomElement e : via)
            e.parentNode().removeChild(e);
    }
}

// The next bookmark id. Past the largest int (a billion bookmarks made) the
// document's bookmarks are numbered anew: ids given to copies not yet placed
// stay far above the new ones.
QString DocumentoDocx::nuovoIdSegnalibro()
{
    if (m_prossimoIdSegnalibro >= std::numeric_limits<int>::max())
        numeraSegnalibri(true);
    return QString::number(m_prossimoIdSegnalibro++);
}

// A bookmark name exists once in a document: the copies of an entry take its
// bookmarks away from the earlier copies.
void DocumentoDocx::rendiUniciSegnalibri(const QList<QDomElement> &blocchi)
{
    QSet<QString> nomi;
    QMap<QString, QString> nuoviId;
    for (const QDomElement &b : blocchi) {
        const QDomNodeList bs = b.elementsByTagName(QStringLiteral("w:bookmarkStart"));
        for (int i = 0; i < bs.size(); ++i) {
            QDomElement e = bs.at(i).toElement();
            nomi << e.attribute(QStringLiteral("w:name")).toLower();
            const QString nuovo = nuovoIdSegnalibro();
            nuoviId.insert(e.attribute(QStringLiteral("w:id")), nuovo);
            e.setAttribute(QStringLiteral("w:id"), nuovo);
        }
        const QDomNodeList be = b.elementsByTagName(QStringLiteral("w:bookmarkEnd"));
        for (int i = 0; i < be.size(); ++i) {
            QDomElement e = be.at(i).toElement();
            e.setAttribute(QStringLiteral("w:id"), nuoviId.value(e.attribute(QStringLiteral("w:id")), QStringLiteral("-1")));
        }
    }
    const QDomNodeList esistenti = radice().elementsByTagName(QStringLiteral("w:bookmarkStart"));
    QList<QDomElement> daTogliere;
    for (int i = 0; i < esistenti.size(); ++i)
        if (nomi.contains(esistenti.at(i).toElement().attribute(QStringLiteral("w:name")).toLower()))
            daTogliere << esistenti.at(i).toElement();
    for (QDomElement e : daTogliere)
        e.parentNode().removeChild(e);
    ripulisciSegnalibri();
}

// Puts blocks (paragraphs, tables) at the cursor: the text before the cursor
// joins the first block when it is a paragraph, the text after it stays in a
// paragraph of its own, where the cursor ends up.
void DocumentoDocx::inserisciBlocchi(const QList<QDomElement> &blocchi)
{
    if (blocchi.isEmpty())
        return;
    QDomElement prima = dividiParagrafo();
    const QDomElement p = m_attivo.p;   // the rest of the paragraph, after the split
    QDomNode parent = p.parentNode();
    for (const QDomElement &b : blocchi)
        parent.insertBefore(b, p);
    const QDomElement primo = blocchi.first();
    if (primo.tagName() == QLatin1String("w:p")) {
        QDomNode testa;
        for (QDomNode c = primo.firstChild(); !c.isNull(); c = c.nextSibling())
            if (!eTag(c, "w:pPr")) {
                testa = c;
                break;
            }
        for (const QDomNode &c : inRiga(prima))
            inserisciPrima(primo, c, testa);
        parent.removeChild(prima);
    } else if (inRiga(prima).isEmpty()) {
        parent.removeChild(prima);
    }
    colloca({p, 0});
}

// ---------------------------------------------------------------- typing

void DocumentoDocx::scrivi(const QString &testo)
{
    if (!selezioneVuota()) {
        const auto [a, b] = ordinata();
        // The typed text takes the format of the text it replaces.
        const QDomElement f = m_formato.isNull() ? formatoA(a.p, a.off + 1) : m_formato;
        cancellaIntervallo(a, b);
        m_formato = f;
    }
    const QString t = ripulito(testo);
    QString segmento;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        const bool fineTesto = i == t.size();
        const QChar c = fineTesto ? QChar() : t[i];
        if (fineTesto || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            scriviSegmento(segmento);
            segmento.clear();
            if (fineTesto)
                break;
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
            const QDomElement f = formatoPerScrittura();
            nuovoParagrafo();
            m_formato = f;
        } else {
            segmento += c;
        }
    }
}

void DocumentoDocx::scriviSegmento(const QString &testo)
{
    if (testo.isEmpty())
        return;
    int w = 0;
    QDomElement run = costruisciRun(doc(), testo, formatoPerScrittura(), &w);
    const QDomElement f = m_formato;
    inserisciNodoInRiga(run, w);
    m_formato = f;
}

// Replaces the selection, then splits the cursor's paragraph: what stands
// before the cursor goes into a new paragraph, returned, put before it.
QDomElement DocumentoDocx::dividiParagrafo()
{
    if (!selezioneVuota()) {
        const auto [a, b] = ordinata();
        cancellaIntervallo(a, b);
    }
    QDomElement p = m_attivo.p;
    const QDomNode dove = punto(p, m_attivo.off, true);
    QDomElement prima = nuovoElemento(QStringLiteral("w:p"));
    const QDomElement pPr = pPrSenzaSezione(p);
    if (!pPr.isNull())
        prima.appendChild(pPr);
    for (const QDomNode &c : inRiga(p)) {
        if (c == dove)
            break;
        prima.appendChild(c);
    }
    p.parentNode().insertBefore(prima, p);
    return prima;
}

void DocumentoDocx::nuovoParagrafo()
{
    dividiParagrafo();
    const QDomElement p = m_attivo.p;
    const QDomElement f = m_formato;
    colloca({p, 0});
    m_formato = f;
}

void DocumentoDocx::nuovaRiga() { scrivi(QString(QChar(11))); }

void DocumentoDocx::interruzionePagina() { scrivi(QString(QChar(12))); }

// ---------------------------------------------------------------- bookmarks and entries

bool DocumentoDocx::esisteSegnalibro(const QString &nome) const
{
    const QDomElement body = figlio(m_xml[m_parteCorpo].documentElement(), QStringLiteral("w:body"));
    const QDomNodeList bs = body.elementsByTagName(QStringLiteral("w:bookmarkStart"));
    for (int i = 0; i < bs.size(); ++i)
        if (bs.at(i).toElement().attribute(QStringLiteral("w:name")).compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void DocumentoDocx::vaiASegnalibro(const QString &nome)
{
    if (m_storia != Storia::Corpo)
        m_storia = Storia::Corpo;
    const QDomNodeList bs = radice().elementsByTagName(QStringLiteral("w:bookmarkStart"));
    for (int i = 0; i < bs.size(); ++i) {
        const QDomElement s = bs.at(i).toElement();
        if (s.attribute(QStringLiteral("w:name")).compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        auto posizioneDi = [&](const QDomElement &segno) -> Pos {
            const QDomNode parent = segno.parentNode();
            if (eTag(parent, "w:p")) {
                int off = 0;
                for (QDomNode c = parent.firstChild(); !c.isNull() && c != segno; c = c.nextSibling())
                    off += larghezza(c);
                return {parent.toElement(), off};
            }
            // A bookmark between blocks: the paragraph that follows it.
            for (QDomNode n = segno.nextSibling(); !n.isNull(); n = n.nextSibling()) {
                QList<QDomElement> ps;
                if (eTag(n, "w:p"))
                    ps << n.toElement();
                else if (n.isElement())
                    ps = paragrafiDi(n.toElement());
                if (!ps.isEmpty())
                    return {ps.first(), 0};
            }
            return fine();
        };
        const Pos inizioSegno = posizioneDi(s);
        colloca(inizioSegno);
        const QString id = s.attribute(QStringLiteral("w:id"));
        const QDomNodeList be = radice().elementsByTagName(QStringLiteral("w:bookmarkEnd"));
        for (int j = 0; j < be.size(); ++j)
            if (be.at(j).toElement().attribute(QStringLiteral("w:id")) == id) {
                const Pos fineSegno = posizioneDi(be.at(j).toElement());
                if (prima(inizioSegno, fineSegno))
                    estendiA(fineSegno);
                break;
            }
        return;
    }
    throw ErroreDocumento(ErroreDocumento::SegnalibroMancante,
                          QStringLiteral("Il segnalibro \"%1\" non esiste nel documento").arg(nome));
}

bool DocumentoDocx::esisteVoceGlossario(const QString &nome) const { return m_glossario.contains(nome.toLower()); }

QStringList DocumentoDocx::vociGlossario() const { return m_nomiGlossario; }

void DocumentoDocx::inserisciGlossario(const QString &nome)
{
    const auto it = m_glossario.constFind(nome.toLower());
    if (it == m_glossario.cend())
        throw ErroreDocumento(ErroreDocumento::VoceGlossarioMancante,
                              QStringLiteral("La voce di glossario \"%1\" non esiste nel modello").arg(nome));
    // An entry may be inserted again and again: what it adds is counted
    // against what the document may hold.
    qint64 nodi = 0;
    for (const QDomElement &b : *it)
        nodi += nodiDi(b);
    if (nodi > NodiMassimi - m_nodi)
        throw ErroreDocumento(ErroreDocumento::DocumentoTroppoGrande,
                              QStringLiteral("La voce di glossario \"%1\" porterebbe il documento oltre %2 elementi, attributi e testi")
                                  .arg(nome, QLocale(QLocale::Italian).toString(NodiMassimi)));
    m_nodi += nodi;
    QList<QDomElement> copie;
    for (const QDomElement &b : *it)
        copie << doc().importNode(b, true).toElement();
    rendiUniciSegnalibri(copie);
    inserisciBlocchi(copie);
}

void DocumentoDocx::sostituisci(const QString &cerca, const QString &sostituto)
{
    if (cerca.isEmpty())
        return;
    QString nuovo = ripulito(sostituto);
    nuovo.replace(QStringLiteral("\r\n"), QString(QChar(11)));
    for (QChar &c : nuovo)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QChar(11);
    for (const QDomElement &p : paragrafi()) {
        qsizetype da = 0;
        for (;;) {
            const QString t = testoParagrafo(p);
            const qsizetype i = t.indexOf(cerca, da, Qt::CaseInsensitive);
            if (i < 0)
                break;
            const QDomElement f = formatoA(p, int(i) + 1);
            rimuoviInRiga(p, int(i), int(i + cerca.size()), false);
            int w = 0;
            if (!nuovo.isEmpty()) {
                const QDomElement run = costruisciRun(doc(), nuovo, f, &w);
                inserisciPrima(p, run, punto(p, int(i), true));
            }
            da = i + w;
        }
    }
    // Positions past a shortened paragraph's end fall back to its end.
    m_ancora.off = std::min(m_ancora.off, lunghezza(m_ancora.p));
    m_attivo.off = std::min(m_attivo.off, lunghezza(m_attivo.p));
}

// ---------------------------------------------------------------- header and footer

void DocumentoDocx::intestazione(bool entra) { entraInStoria(Storia::Intestazione, entra); }
void DocumentoDocx::piePagina(bool entra) { entraInStoria(Storia::PiePagina, entra); }

void DocumentoDocx::entraInStoria(Storia s, bool entra)
{
    if (!entra) {
        if (m_storia != Storia::Corpo) {
            m_storia = Storia::Corpo;
            colloca(m_corpoSalvato);
        }
        return;
    }
    QString &parte = s == Storia::Intestazione ? m_parteIntestazione : m_partePiePagina;
    if (parte.isEmpty()) {
        // A template without this part gets one, referenced by the section.
        const bool testa = s == Storia::Intestazione;
        const QString base = dirRel(m_parteCorpo) + (testa ? QStringLiteral("header") : QStringLiteral("footer"));
        auto occupato = [&](const QString &nome) {
            for (const QString &k : m_xml.keys() + m_parti.keys())
                if (k.compare(nome, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        int n = 1;
        while (occupato(base + QString::number(n) + QStringLiteral(".xml")))
            ++n;
        parte = base + QString::number(n) + QStringLiteral(".xml");
        QDomDocument x;
        QDomElement r = x.createElement(testa ? QStringLiteral("w:hdr") : QStringLiteral("w:ftr"));
        r.setAttribute(QStringLiteral("xmlns:w"), NsW);
        r.setAttribute(QStringLiteral("xmlns:r"), NsR);
        r.appendChild(x.createElement(QStringLiteral("w:p")));
        x.appendChild(r);
        m_xml.insert(parte, x);
        QDomDocument &rels = m_xml[relsDi(m_parteCorpo)];
        QSet<QString> ids;
        for (const QDomElement &e : figli(rels.documentElement(), QStringLiteral("Relationship")))
            ids << e.attribute(QStringLiteral("Id"));
        QString id;
        for (int k = 1; ids.contains(id = QStringLiteral("rIdNerilo%1").arg(k)); ++k) {
        }
        QDomElement rel = rels.createElement(QStringLiteral("Relationship"));
        rel.setAttribute(QStringLiteral("Id"), id);
        rel.setAttribute(QStringLiteral("Type"), testa ? RelIntestazione : RelPiePagina);
        rel.setAttribute(QStringLiteral("Target"), parte.mid(dirRel(m_parteCorpo).size()));
        rels.documentElement().appendChild(rel);
        QDomDocument &tipi = m_xml[QStringLiteral("[Content_Types].xml")];
        QDomElement o = tipi.createElement(QStringLiteral("Override"));
        o.setAttribute(QStringLiteral("PartName"), QLatin1Char('/') + parte);
        o.setAttribute(QStringLiteral("ContentType"), testa ? TipoIntestazione : TipoPiePagina);
        tipi.documentElement().appendChild(o);
        QDomDocument &corpo = m_xml[m_parteCorpo];
        QDomElement body = figlio(corpo.documentElement(), QStringLiteral("w:body"));
        QDomElement sectPr = figlio(body, QStringLiteral("w:sectPr"));
        if (sectPr.isNull()) {
            sectPr = corpo.createElement(QStringLiteral("w:sectPr"));
            body.appendChild(sectPr);
        }
        if (!corpo.documentElement().hasAttribute(QStringLiteral("xmlns:r")))
            corpo.documentElement().setAttribute(QStringLiteral("xmlns:r"), NsR);
        QDomElement ref = corpo.createElement(testa ? QStringLiteral("w:headerReference") : QStringLiteral("w:footerReference"));
        ref.setAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
        ref.setAttribute(QStringLiteral("r:id"), id);
        // References come first in a section, headers before footers.
        QDomElement dopo = sectPr.firstChildElement();
        while (!dopo.isNull() && (dopo.tagName() == QLatin1String("w:headerReference")
                                  || (!testa && dopo.tagName() == QLatin1String("w:footerReference"))))
            dopo = dopo.nextSiblingElement();
        inserisciPrima(sectPr, ref, dopo);
    }
    if (m_storia == Storia::Corpo)
        m_corpoSalvato = m_attivo;
    m_storia = s;
    colloca(inizio());
}

// ---------------------------------------------------------------- moving and deleting

void DocumentoDocx::spostaCaratteri(int n)
{
    if (n == 0)
        return;
    Pos p = m_attivo;
    if (!selezioneVuota()) {
        // Collapsing the selection counts as the first step.
        const auto [a, b] = ordinata();
        p = n > 0 ? b : a;
        n += n > 0 ? -1 : 1;
    }
    colloca(n > 0 ? avanza(p, n) : arretra(p, -n));
}

void DocumentoDocx::cancellaCaratteri(int n)
{
    if (n <= 0)
        return;
    if (!selezioneVuota()) {
        const auto [a, b] = ordinata();
        cancellaIntervallo(a, b);
        --n;
    }
    if (n > 0) {
        const Pos a = m_attivo;
        const Pos b = avanza(a, n);
        if (a.p != b.p || a.off != b.off)
            cancellaIntervallo(a, b);
    }
}

void DocumentoDocx::cancellaSelezione()
{
    if (selezioneVuota()) {
        cancellaCaratteri(1);
        return;
    }
    if (testoSelezione() == QLatin1String("\r"))
        return;
    const auto [a, b] = ordinata();
    cancellaIntervallo(a, b);
}

QString DocumentoDocx::testoSelezione() const
{
    const auto [a, b] = ordinata();
    if (a.p == b.p)
        return testoParagrafo(a.p).mid(a.off, b.off - a.off);
    const QList<QDomElement> lista = paragrafi();
    const int ia = int(lista.indexOf(a.p)), ib = int(lista.indexOf(b.p));
    QString s = testoParagrafo(a.p).mid(a.off) + QLatin1Char('\r');
    for (int i = ia + 1; i < ib; ++i)
        s += testoParagrafo(lista[i]) + QLatin1Char('\r');
    return s + testoParagrafo(b.p).left(b.off);
}

void DocumentoDocx::cellaADestra(int n)
{
    for (int k = 0; k < n; ++k) {
        const QDomElement tc = antenato(m_attivo.p, "w:tc");
        if (tc.isNull())
            throw ErroreDocumento(ErroreDocumento::NonInTabella, QStringLiteral("Il cursore non si trova in una tabella"));
        QDomElement tbl = antenato(tc, "w:tbl");
        // The next cell of the row, else the first of the next row: found
        // from the cell itself, so that filling a long table stays linear.
        QDomElement destinazione = tc.nextSiblingElement(QStringLiteral("w:tc"));
        for (QDomElement tr = tc.parentNode().toElement().nextSiblingElement(QStringLiteral("w:tr"));
             destinazione.isNull() && !tr.isNull(); tr = tr.nextSiblingElement(QStringLiteral("w:tr")))
            destinazione = tr.firstChildElement(QStringLiteral("w:tc"));
        if (destinazione.isNull()) {
            // Past the last cell: a new row like the last one, empty.
            const QDomElement ultima = figli(tbl, QStringLiteral("w:tr")).last();
            QDomElement riga = ultima.cloneNode(true).toElement();
            for (QDomElement cella : figli(riga, QStringLiteral("w:tc"))) {
                QDomElement primoP = figlio(cella, QStringLiteral("w:p"));
                QList<QDomNode> via;
                for (QDomNode c = cella.firstChild(); !c.isNull(); c = c.nextSibling())
                    if (!eTag(c, "w:tcPr") && c != primoP)
                        via << c;
                for (const QDomNode &c : via)
                    cella.removeChild(c);
                if (primoP.isNull()) {
                    cella.appendChild(cella.ownerDocument().createElement(QStringLiteral("w:p")));
                } else {
                    for (const QDomNode &c : inRiga(primoP))
                        primoP.removeChild(c);
                }
            }
            tbl.insertAfter(riga, ultima);
            destinazione = figlio(riga, QStringLiteral("w:tc"));
        }
        // Moving by cell selects the cell's content, as Word does.
        const QList<QDomElement> ps = paragrafiDi(destinazione);
        colloca({ps.first(), 0});
        estendiA({ps.last(), lunghezza(ps.last())});
    }
}

void DocumentoDocx::selezionaTabella()
{
    const QDomElement tbl = antenato(m_attivo.p, "w:tbl");
    if (tbl.isNull())
        throw ErroreDocumento(ErroreDocumento::NonInTabella, QStringLiteral("Il cursore non si trova in una tabella"));
    const QList<QDomElement> dentro = paragrafiDi(tbl);
    const QList<QDomElement> lista = paragrafi();
    const int dopo = int(lista.indexOf(dentro.last())) + 1;
    colloca({dentro.first(), 0});
    estendiA(dopo < lista.size() ? Pos{lista[dopo], 0} : Pos{dentro.last(), lunghezza(dentro.last())});
}

void DocumentoDocx::paragrafoGiu(int n, bool estendi)
{
    const QList<QDomElement> lista = paragrafi();
    Pos p = m_attivo;
    for (int k = 0; k < n; ++k) {
        const int i = int(lista.indexOf(p.p));
        if (i + 1 < lista.size()) {
            p = {lista[i + 1], 0};
        } else {
            p.off = lunghezza(p.p);
            break;
        }
    }
    estendi ? estendiA(p) : colloca(p);
}

void DocumentoDocx::paragrafoSu(int n, bool estendi)
{
    const QList<QDomElement> lista = paragrafi();
    Pos p = m_attivo;
    for (int k = 0; k < n; ++k) {
        if (p.off > 0) {
            p.off = 0;
            continue;
        }
        const int i = int(lista.indexOf(p.p));
        if (i == 0)
            break;
        p = {lista[i - 1], 0};
    }
    estendi ? estendiA(p) : colloca(p);
}

void DocumentoDocx::rigaGiu(int n)
{
    Pos p = m_attivo;
    const int colonna = colonnaIn(p);
    for (int k = 0; k < n; ++k)
        p = rigaSuccessiva(p, colonna);
    colloca(p);
}

void DocumentoDocx::rigaSu(int n)
{
    Pos p = m_attivo;
    const int colonna = colonnaIn(p);
    for (int k = 0; k < n; ++k)
        p = rigaPrecedente(p, colonna);
    colloca(p);
}

void DocumentoDocx::inizioRiga(bool estendi)
{
    Pos p = m_attivo;
    for (const auto &[da, a] : righeDi(p.p))
        if (p.off >= da && p.off <= a) {
            p.off = da;
            break;
        }
    estendi ? estendiA(p) : colloca(p);
}

void DocumentoDocx::selezionaRiga(bool conFineRiga)
{
    inizioRiga(false);
    const Pos inizioR = m_attivo;
    const auto righe = righeDi(inizioR.p);
    int fineMarca = righe.last().second;
    bool ultima = true;
    for (const auto &[da, a] : righe)
        if (da == inizioR.off) {
            fineMarca = a;
            ultima = a == righe.last().second;
            break;
        }
    if (!ultima) {
        estendiA({inizioR.p, fineMarca + 1});
    } else {
        const QList<QDomElement> lista = paragrafi();
        const int i = int(lista.indexOf(inizioR.p));
        if (i + 1 >= lista.size()) {
            // The last mark of the story cannot be taken: the line ends before it.
            estendiA({inizioR.p, fineMarca});
            return;
        }
        estendiA({lista[i + 1], 0});
    }
    if (!conFineRiga)
        estendiA(arretra(m_attivo, 1));
}

void DocumentoDocx::inizioDocumento() { colloca(inizio()); }
void DocumentoDocx::fineDocumento() { colloca(fine()); }

void DocumentoDocx::taglia()
{
    if (selezioneVuota())
        return;
    const auto [a, b] = ordinata();
    m_appunti.clear();
    if (a.p == b.p) {
        m_appuntiInRiga = true;
        const QDomNode da = punto(a.p, a.off, true);
        const QDomNode fino = punto(a.p, b.off, false);
        for (QDomNode c = da; !c.isNull() && c != fino; c = c.nextSibling())
            m_appunti << c.cloneNode(true).toElement();
    } else {
        if (a.off != 0 || b.off != 0 || a.p.parentNode() != b.p.parentNode())
            throw ErroreDocumento(ErroreDocumento::SelezioneNonAmmessa,
                                  QStringLiteral("Si possono tagliare solo paragrafi interi o parte di un paragrafo"));
        m_appuntiInRiga = false;
        for (QDomNode n = a.p; !n.isNull() && n != b.p; n = n.nextSibling())
            if (n.isElement())
                m_appunti << n.cloneNode(true).toElement();
    }
    cancellaIntervallo(a, b);
}

void DocumentoDocx::incolla()
{
    if (m_appunti.isEmpty())
        return;
    QList<QDomElement> copie;
    for (const QDomElement &e : m_appunti)
        copie << e.cloneNode(true).toElement();
    rendiUniciSegnalibri(copie);
    if (!m_appuntiInRiga) {
        inserisciBlocchi(copie);
        return;
    }
    if (!selezioneVuota()) {
        const auto [a, b] = ordinata();
        cancellaIntervallo(a, b);
    }
    for (const QDomElement &e : copie)
        inserisciNodoInRiga(e, larghezza(e));
}

// ---------------------------------------------------------------- formats

void DocumentoDocx::cambiaFormatoCarattere(const std::function<void(QDomElement &)> &modifica)
{
    if (selezioneVuota()) {
        if (m_formato.isNull()) {
            m_formato = formatoA(m_attivo.p, m_attivo.off);
            if (m_formato.isNull())
                m_formato = nuovoElemento(QStringLiteral("w:rPr"));
        }
        modifica(m_formato);
        return;
    }
    const auto [a, b] = ordinata();
    const QList<QDomElement> lista = paragrafi();
    const int ia = int(lista.indexOf(a.p)), ib = int(lista.indexOf(b.p));
    for (int i = ia; i <= ib; ++i) {
        QDomElement p = lista[i];
        const int s = i == ia ? a.off : 0;
        const int e = i == ib ? b.off : lunghezza(p);
        if (s < e) {
            QDomNode c = punto(p, s, true);
            const QDomNode fino = punto(p, e, false);
            for (; !c.isNull() && c != fino; c = c.nextSibling())
                if (eTag(c, "w:r")) {
                    QDomElement rPr = assicuraPrimo(c.toElement(), QStringLiteral("w:rPr"));
                    modifica(rPr);
                }
        }
        if (i != ib) {
            QDomElement rPr = assicuraInOrdine(assicuraPrimo(p, QStringLiteral("w:pPr")), QStringLiteral("w:rPr"), OrdinePPr);
            modifica(rPr);
        }
    }
}

void DocumentoDocx::cambiaFormatoParagrafo(const std::function<void(QDomElement &)> &modifica)
{
    const auto [a, b] = ordinata();
    const QList<QDomElement> lista = paragrafi();
    const int ia = int(lista.indexOf(a.p));
    int ib = int(lista.indexOf(b.p));
    if (ib > ia && b.off == 0)
        --ib;
    for (int i = ia; i <= ib; ++i) {
        QDomElement pPr = assicuraPrimo(lista[i], QStringLiteral("w:pPr"));
        modifica(pPr);
    }
}

int DocumentoDocx::cmInTwip(double cm)
{
    const float punti = float(cm) * 72.0f / 2.54f;
    return int(std::lround(double(punti) * 20.0));
}

void DocumentoDocx::carattere(const QString &nome, double punti)
{
    cambiaFormatoCarattere([&](QDomElement &rPr) {
        QDomElement f = assicuraInOrdine(rPr, QStringLiteral("w:rFonts"), OrdineRPr);
        for (const char *a : {"w:ascii", "w:hAnsi", "w:cs", "w:eastAsia"})
            f.setAttribute(QLatin1String(a), nome);
        const QString mezzi = QString::number(std::lround(punti * 2.0));
        assicuraInOrdine(rPr, QStringLiteral("w:sz"), OrdineRPr).setAttribute(QStringLiteral("w:val"), mezzi);
        assicuraInOrdine(rPr, QStringLiteral("w:szCs"), OrdineRPr).setAttribute(QStringLiteral("w:val"), mezzi);
    });
}

void DocumentoDocx::grassetto(bool attivo)
{
    cambiaFormatoCarattere([&](QDomElement &rPr) { impostaOnOff(rPr, QStringLiteral("w:b"), attivo); });
}

void DocumentoDocx::corsivo(bool attivo)
{
    cambiaFormatoCarattere([&](QDomElement &rPr) { impostaOnOff(rPr, QStringLiteral("w:i"), attivo); });
}

void DocumentoDocx::barrato(bool attivo)
{
    cambiaFormatoCarattere([&](QDomElement &rPr) { impostaOnOff(rPr, QStringLiteral("w:strike"), attivo); });
}

void DocumentoDocx::sottolineato(bool attivo)
{
    cambiaFormatoCarattere([&](QDomElement &rPr) {
        assicuraInOrdine(rPr, QStringLiteral("w:u"), OrdineRPr)
            .setAttribute(QStringLiteral("w:val"), attivo ? QStringLiteral("single") : QStringLiteral("none"));
    });
}

void DocumentoDocx::cancellaTabulazioni()
{
    cambiaFormatoParagrafo([](QDomElement &pPr) { rimuoviFiglio(pPr, QStringLiteral("w:tabs")); });
}

void DocumentoDocx::aggiungiTabulazione(double posizioneCm, int allineamento)
{
    static const char *nomi[] = {"left", "center", "right", "decimal", "bar"};
    const QString val = QLatin1String(nomi[std::clamp(allineamento, 0, 4)]);
    const int pos = cmInTwip(posizioneCm);
    cambiaFormatoParagrafo([&](QDomElement &pPr) {
        QDomElement tabs = assicuraInOrdine(pPr, QStringLiteral("w:tabs"), OrdinePPr);
        QDomElement dopo;
        for (QDomElement t : figli(tabs, QStringLiteral("w:tab"))) {
            const int suo = t.attribute(QStringLiteral("w:pos")).toInt();
            if (suo == pos) {
                tabs.removeChild(t);
            } else if (suo > pos && dopo.isNull()) {
                dopo = t;
            }
        }
        QDomElement t = tabs.ownerDocument().createElement(QStringLiteral("w:tab"));
        t.setAttribute(QStringLiteral("w:val"), val);
        t.setAttribute(QStringLiteral("w:leader"), QStringLiteral("none"));
        t.setAttribute(QStringLiteral("w:pos"), QString::number(pos));
        inserisciPrima(tabs, t, dopo);
    });
}

void DocumentoDocx::rientroSinistro(double cm)
{
    const QString twip = QString::number(cmInTwip(cm));
    cambiaFormatoParagrafo([&](QDomElement &pPr) {
        assicuraInOrdine(pPr, QStringLiteral("w:ind"), OrdinePPr).setAttribute(QStringLiteral("w:left"), twip);
    });
}

void DocumentoDocx::allineamento(AllineamentoParagrafo a)
{
    static const char *nomi[] = {"left", "center", "right", "both"};
    cambiaFormatoParagrafo([&](QDomElement &pPr) {
        assicuraInOrdine(pPr, QStringLiteral("w:jc"), OrdinePPr).setAttribute(QStringLiteral("w:val"), QLatin1String(nomi[int(a)]));
    });
}

void DocumentoDocx::spaziatura(double primaPunti, double dopoPunti)
{
    cambiaFormatoParagrafo([&](QDomElement &pPr) {
        QDomElement s = assicuraInOrdine(pPr, QStringLiteral("w:spacing"), OrdinePPr);
        s.setAttribute(QStringLiteral("w:before"), QString::number(std::lround(primaPunti * 20)));
        s.setAttribute(QStringLiteral("w:after"), QString::number(std::lround(dopoPunti * 20)));
    });
}

void DocumentoDocx::bordoInferioreDoppio()
{
    cambiaFormatoParagrafo([](QDomElement &pPr) {
        rimuoviFiglio(pPr, QStringLiteral("w:pBdr"));
        QDomElement b = assicuraInOrdine(pPr, QStringLiteral("w:pBdr"), OrdinePPr);
        auto lato = [&](const char *nome, bool doppio, int spazio) {
            QDomElement e = b.ownerDocument().createElement(QLatin1String(nome));
            e.setAttribute(QStringLiteral("w:val"), doppio ? QStringLiteral("double") : QStringLiteral("nil"));
            if (doppio) {
                e.setAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));     // eighths of a point
                e.setAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
                e.setAttribute(QStringLiteral("w:shadow"), QStringLiteral("0"));
            }
            e.setAttribute(QStringLiteral("w:space"), QString::number(spazio));
            b.appendChild(e);
        };
        lato("w:top", false, 1);
        lato("w:left", false, 4);
        lato("w:bottom", true, 1);
        lato("w:right", false, 4);
    });
}

// ---------------------------------------------------------------- tables

void DocumentoDocx::inserisciTabella(const TabellaDocumento &t)
{
    QDomDocument d = doc();
    auto el = [&](const QString &nome, std::initializer_list<std::pair<const char *, QString>> attributi = {}) {
        QDomElement e = d.createElement(nome);
        for (const auto &[k, v] : attributi)
            e.setAttribute(QLatin1String(k), v);
        return e;
    };
    QList<int> colonne;
    int totale = 0;
    for (double cm : t.larghezzeCm) {
        colonne << cmInTwip(cm);
        totale += colonne.last();
    }
    QDomElement tbl = el(QStringLiteral("w:tbl"));
    QDomElement tblPr = el(QStringLiteral("w:tblPr"));
    tblPr.appendChild(el(QStringLiteral("w:tblW"), {{"w:w", QString::number(totale)}, {"w:type", QStringLiteral("dxa")}}));
    if (t.bordi) {
        QDomElement bordi = el(QStringLiteral("w:tblBorders"));
        for (const char *lato : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
            bordi.appendChild(el(QLatin1String(lato), {{"w:val", QStringLiteral("single")}, {"w:sz", QStringLiteral("4")},
                                                        {"w:space", QStringLiteral("0")}, {"w:color", QStringLiteral("auto")}}));
        tblPr.appendChild(bordi);
    }
    tblPr.appendChild(el(QStringLiteral("w:tblLayout"), {{"w:type", QStringLiteral("fixed")}}));
    tbl.appendChild(tblPr);
    QDomElement grid = el(QStringLiteral("w:tblGrid"));
    for (int w : colonne)
        grid.appendChild(el(QStringLiteral("w:gridCol"), {{"w:w", QString::number(w)}}));
    tbl.appendChild(grid);

    static const char *jc[] = {"left", "center", "right", "both"};
    static const char *va[] = {"top", "center", "bottom"};
    bool primaCella = true;
    for (const QList<CellaTabella> &riga : t.righe) {
        QDomElement tr = el(QStringLiteral("w:tr"));
        int colonna = 0;
        for (const CellaTabella &c : riga) {
            const int span = std::max(1, c.colonneUnite);
            int larghezzaCella = 0;
            for (int k = colonna; k < colonna + span && k < colonne.size(); ++k)
                larghezzaCella += colonne[k];
            colonna += span;
            QDomElement tc = el(QStringLiteral("w:tc"));
            QDomElement tcPr = el(QStringLiteral("w:tcPr"));
            tcPr.appendChild(el(QStringLiteral("w:tcW"), {{"w:w", QString::number(larghezzaCella)}, {"w:type", QStringLiteral("dxa")}}));
            if (span > 1)
                tcPr.appendChild(el(QStringLiteral("w:gridSpan"), {{"w:val", QString::number(span)}}));
            if (c.unione == UnioneVerticale::Inizio)
                tcPr.appendChild(el(QStringLiteral("w:vMerge"), {{"w:val", QStringLiteral("restart")}}));
            else if (c.unione == UnioneVerticale::Continua)
                tcPr.appendChild(el(QStringLiteral("w:vMerge")));
            if (!c.sfondo.isEmpty())
                tcPr.appendChild(el(QStringLiteral("w:shd"), {{"w:val", QStringLiteral("clear")}, {"w:color", QStringLiteral("auto")},
                                                               {"w:fill", c.sfondo.toUpper()}}));
            tcPr.appendChild(el(QStringLiteral("w:vAlign"), {{"w:val", QLatin1String(va[int(c.verticale)])}}));
            tc.appendChild(tcPr);
            QDomElement rPr;
            if (c.grassetto) {
                rPr = el(QStringLiteral("w:rPr"));
                rPr.appendChild(el(QStringLiteral("w:b")));
            }
            // A cell's text may hold paragraph breaks: one paragraph each.
            const QStringList pezzi = ripulito(c.testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                          .replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n'));
            for (const QString &pezzo : pezzi) {
                QDomElement p = el(QStringLiteral("w:p"));
                QDomElement pPr = el(QStringLiteral("w:pPr"));
                pPr.appendChild(el(QStringLiteral("w:jc"), {{"w:val", QLatin1String(jc[int(c.allineamento)])}}));
                p.appendChild(pPr);
                if (primaCella && !t.segnalibroPrimaCella.isEmpty()) {
                    const QString id = nuovoIdSegnalibro();
                    p.appendChild(el(QStringLiteral("w:bookmarkStart"), {{"w:id", id}, {"w:name", t.segnalibroPrimaCella}}));
                    p.appendChild(el(QStringLiteral("w:bookmarkEnd"), {{"w:id", id}}));
                }
                primaCella = false;
                if (!pezzo.isEmpty())
                    p.appendChild(costruisciRun(d, pezzo, rPr, nullptr));
                tc.appendChild(p);
            }
            tr.appendChild(tc);
        }
        tbl.appendChild(tr);
    }
    if (!t.segnalibroPrimaCella.isEmpty()) {
        // The new bookmark replaces one of the same name elsewhere.
        const QDomNodeList bs = radice().elementsByTagName(QStringLiteral("w:bookmarkStart"));
        QList<QDomNode> via;
        for (int i = 0; i < bs.size(); ++i)
            if (bs.at(i).toElement().attribute(QStringLiteral("w:name")).compare(t.segnalibroPrimaCella, Qt::CaseInsensitive) == 0)
                via << bs.at(i);
        for (QDomNode n : via)
            n.parentNode().removeChild(n);
        ripulisciSegnalibri();
    }
    inserisciBlocchi({tbl});
}

// ---------------------------------------------------------------- reading back

namespace {
QString testoStoria(const QDomElement &radice)
{
    QStringList righe;
    for (const QDomElement &p : paragrafiDi(radice))
        righe << testoParagrafo(p);
    return righe.join(QLatin1Char('\n'));
}
} // namespace

QString DocumentoDocx::testoCorpo() const
{
    return testoStoria(figlio(m_xml[m_parteCorpo].documentElement(), QStringLiteral("w:body")));
}

QString DocumentoDocx::testoIntestazione() const
{
    return m_parteIntestazione.isEmpty() ? QString() : testoStoria(m_xml[m_parteIntestazione].documentElement());
}

QString DocumentoDocx::testoPiePagina() const
{
    return m_partePiePagina.isEmpty() ? QString() : testoStoria(m_xml[m_partePiePagina].documentElement());
}

QByteArray DocumentoDocx::xmlCorpo() const { return scriviXml(m_xml[m_parteCorpo]); }
