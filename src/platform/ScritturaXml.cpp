/*
 * Writes the children of a node as XML text, going down the tree and appending to one string,
 * which becomes UTF-8 behind the declaration only at the end.
 */
#include "platform/ScritturaXml.h"

#include <QString>

namespace {

// A parser turns a raw CR into a newline, and a raw tab or newline in an attribute into a space.
// These go out as character references so that they are read back unchanged; in a text, tab and
// newline can stay as they are.
void scriviTesto(const QString &t, bool attributo, QString &out)
{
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
}

// Recursion is bounded by the depth the reader takes.
void scriviNodo(const NodoXml &n, QString &out)
{
    if (n.isText()) {
        scriviTesto(n.nodeValue(), false, out);
        return;
    }
    // A node that is neither text nor element leaves no output, nor do its children.
    if (!n.isElement())
        return;
    const QString nome = n.tagName();
    out += QLatin1Char('<') + nome;
    n.perOgniAttributo([&out](const QString &k, const QString &v) {
        out += QLatin1Char(' ') + k + QLatin1String("=\"");
        scriviTesto(v, true, out);
        out += QLatin1Char('"');
    });
    if (!n.hasChildNodes()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    for (NodoXml c = n.firstChild(); !c.isNull(); c = c.nextSibling())
        scriviNodo(c, out);
    out += QLatin1String("</") + nome + QLatin1Char('>');
}

} // namespace

QByteArray ScriviXml(const NodoXml &doc)
{
    QString out;
    for (NodoXml c = doc.firstChild(); !c.isNull(); c = c.nextSibling())
        scriviNodo(c, out);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") + out.toUtf8();
}
