// Reading a template into a DocumentoDocx, stage by stage: the package's
// parts checked for DTDs, the body found through the package's links, the
// AutoText entries read and taken out, the body declared a document, the
// page header and footer, the other stories holding bookmarks, and the
// bookmarks numbered.
#include "platform/DocumentoDocx.h"

#include "platform/DocumentoDocxInterno.h"
#include "platform/LetturaXml.h"

#include <QFileInfo>
#include <QSet>

using namespace docxinterno;

// The state of one reading: the document being made, the template's name
// for the messages, the nodes the parts may still take.
class DocumentoDocx::Lettura
{
public:
    Lettura(DocumentoDocx &d, const QString &nome) : d(d), nome(nome) {}

    ErroreDocumento nonValido(const QString &cosa) const
    {
        return ErroreDocumento(ErroreDocumento::ModelloNonValido,
                               QStringLiteral("Il modello \"%1\" non è valido: %2").arg(nome, breve(cosa)));
    }
    void rifiutaDtd() const;
    NodoXml prendi(const QString &parte);
    QString collegata(const QString &base, const NodoXml &r) const;
    NodoXml trovaCorpo();
    void leggiGlossario(NodoXml relsCorpo);
    void dichiaraDocumento();
    void leggiIntestazioni(const NodoXml &body, const NodoXml &relsCorpo);
    void leggiAltreStorie();
    qint64 nodiLetti() const { return NodiMassimi - nodiRestanti; }

private:
    DocumentoDocx &d;
    const QString nome;
    qint64 nodiRestanti = NodiMassimi;
};

// Before any part is parsed: the parts read and the ones copied as they are.
void DocumentoDocx::Lettura::rifiutaDtd() const
{
    for (auto it = d.m_parti.cbegin(); it != d.m_parti.cend(); ++it)
        if (it.key().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) || it.key().endsWith(QLatin1String(".rels"), Qt::CaseInsensitive)) {
            const QString dtd = CausaDtd(it.value());
            if (!dtd.isEmpty())
                throw nonValido(QStringLiteral("la parte %1 %2").arg(breve(it.key()), dtd));
        }
}

// The part parsed, to be edited and written back from its tree.
NodoXml DocumentoDocx::Lettura::prendi(const QString &parte)
{
    if (!d.m_parti.contains(parte))
        throw nonValido(QStringLiteral("manca la parte %1").arg(parte));
    QString causa;
    const NodoXml x = LeggiXml(*d.m_albero, d.m_parti.take(parte), &causa, &nodiRestanti);
    if (x.isNull())
        throw nonValido(QStringLiteral("%1: %2").arg(parte, causa));
    d.m_xml.insert(parte, x);
    return x;
}

// The part a relationship names; a target above the root names no part of
// the package: refused.
QString DocumentoDocx::Lettura::collegata(const QString &base, const NodoXml &r) const
{
    const QString parte = risolvi(base, r.attribute(QStringLiteral("Target")));
    if (parte.isEmpty())
        throw nonValido(QStringLiteral("il collegamento %1 indica \"%2\", fuori dal pacchetto")
                            .arg(r.attribute(QStringLiteral("Id")), r.attribute(QStringLiteral("Target"))));
    return parte;
}

// The content types, the package's links, the body they name and the body's
// own links (an empty set when it has none). Returns the body's links.
NodoXml DocumentoDocx::Lettura::trovaCorpo()
{
    prendi(QStringLiteral("[Content_Types].xml"));
    const NodoXml relRadice = prendi(QStringLiteral("_rels/.rels"));
    d.m_parteCorpo = QStringLiteral("word/document.xml");
    for (const NodoXml &r : figli(relRadice.documentElement(), QStringLiteral("Relationship")))
        if (r.attribute(QStringLiteral("Type")).endsWith(QLatin1String("/officeDocument")))
            d.m_parteCorpo = collegata(QString(), r);
    d.m_parteCorpo = nomeNelPacchetto(d.m_parti, d.m_parteCorpo);
    const NodoXml corpo = prendi(d.m_parteCorpo);
    const QString relsCorpo = nomeNelPacchetto(d.m_parti, relsDi(d.m_parteCorpo));
    d.m_parteRelsCorpo = relsCorpo;
    NodoXml rels;
    if (d.m_parti.contains(relsCorpo)) {
        rels = prendi(relsCorpo);
    } else {
        rels = d.m_albero->nuovoDocumento();
        NodoXml radice = rels.createElement(QStringLiteral("Relationships"));
        radice.setAttribute(QStringLiteral("xmlns"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        rels.appendChild(radice);
        d.m_xml.insert(relsCorpo, rels);
    }
    const NodoXml body = figlio(corpo.documentElement(), QStringLiteral("w:body"));
    if (body.isNull() || primoParagrafo(body).isNull())
        throw nonValido(QStringLiteral("il documento non ha paragrafi"));
    return rels;
}

// The AutoText entries: read, then taken out of the package, since the
// finished document is a plain document.
void DocumentoDocx::Lettura::leggiGlossario(NodoXml relsCorpo)
{
    NodoXml relsRadice = relsCorpo.documentElement();
    for (NodoXml r : figli(relsRadice, QStringLiteral("Relationship"))) {
        const QString tipo = r.attribute(QStringLiteral("Type"));
        if (!tipo.endsWith(RelGlossario))
            continue;
        const QString parte = nomeNelPacchetto(d.m_parti, collegata(d.m_parteCorpo, r));
        QString causa;
        d.m_docGlossario = LeggiXml(*d.m_albero, d.m_parti.value(parte), &causa, &nodiRestanti);
        if (d.m_docGlossario.isNull())
            throw nonValido(QStringLiteral("%1: %2").arg(parte, causa));
        const NodoXml docParts = figlio(d.m_docGlossario.documentElement(), QStringLiteral("w:docParts"));
        for (const NodoXml &dp : figli(docParts, QStringLiteral("w:docPart"))) {
            const QString n = figlio(figlio(dp, QStringLiteral("w:docPartPr")), QStringLiteral("w:name")).attribute(QStringLiteral("w:val"));
            QList<NodoXml> blocchi;
            for (NodoXml b = figlio(dp, QStringLiteral("w:docPartBody")).firstChildElement(); !b.isNull(); b = b.nextSiblingElement())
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
        NodoXml tipi = d.m_xml[QStringLiteral("[Content_Types].xml")].documentElement();
        for (NodoXml o : figli(tipi, QStringLiteral("Override")))
            if (tolte.contains(o.attribute(QStringLiteral("PartName")).mid(1).toLower()))
                tipi.removeChild(o);
    }
}

// The body's content type: a document, where the template's says template.
void DocumentoDocx::Lettura::dichiaraDocumento()
{
    NodoXml tipi = d.m_xml[QStringLiteral("[Content_Types].xml")].documentElement();
    bool trovato = false;
    for (NodoXml o : figli(tipi, QStringLiteral("Override")))
        if (o.attribute(QStringLiteral("PartName")).compare(QLatin1Char('/') + d.m_parteCorpo, Qt::CaseInsensitive) == 0) {
            o.setAttribute(QStringLiteral("ContentType"), TipoDocumento);
            trovato = true;
        }
    if (!trovato) {
        NodoXml o = tipi.createElement(QStringLiteral("Override"));
        o.setAttribute(QStringLiteral("PartName"), QLatin1Char('/') + d.m_parteCorpo);
        o.setAttribute(QStringLiteral("ContentType"), TipoDocumento);
        tipi.appendChild(o);
    }
}

// Page header and footer of the (last) section.
void DocumentoDocx::Lettura::leggiIntestazioni(const NodoXml &body, const NodoXml &relsCorpo)
{
    const NodoXml relsRadice = relsCorpo.documentElement();
    const NodoXml sectPr = figlio(body, QStringLiteral("w:sectPr"));
    for (const NodoXml &ref : figli(sectPr, QStringLiteral("w:headerReference")) + figli(sectPr, QStringLiteral("w:footerReference"))) {
        if (ref.attribute(QStringLiteral("w:type"), QStringLiteral("default")) != QLatin1String("default"))
            continue;
        const QString id = ref.attribute(QStringLiteral("r:id"));
        for (const NodoXml &r : figli(relsRadice, QStringLiteral("Relationship"))) {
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
            NodoXml radiceParte = d.m_xml[parte].documentElement();
            if (radiceParte.tagName() != (testa ? QLatin1String("w:hdr") : QLatin1String("w:ftr")))
                throw nonValido(QStringLiteral("la parte %1 non è %2")
                                    .arg(parte, testa ? QStringLiteral("un'intestazione") : QStringLiteral("un piè di pagina")));
            // Word gives every header and footer a paragraph; one without
            // any gets an empty one, where the cursor can stand.
            if (primoParagrafo(radiceParte).isNull())
                radiceParte.appendChild(radiceParte.createElement(QStringLiteral("w:p")));
            (testa ? d.m_parteIntestazione : d.m_partePiePagina) = parte;
        }
    }
}

// The other stories (a first page's header, the notes) are written as they
// are, but their bookmarks share the document's ids: parsed, so that theirs
// are numbered with the others.
void DocumentoDocx::Lettura::leggiAltreStorie()
{
    for (const QString &k : d.m_parti.keys())
        if (d.m_parti.value(k).contains("<w:bookmarkStart"))
            prendi(k);
}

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
    d.m_albero = std::make_shared<AlberoXml>();
    d.m_parti = parti;
    d.m_nomeModello = nome;
    Lettura l(d, nome);
    l.rifiutaDtd();
    const NodoXml relsCorpo = l.trovaCorpo();
    l.leggiGlossario(relsCorpo);
    l.dichiaraDocumento();
    l.leggiIntestazioni(d.corpo(), relsCorpo);
    l.leggiAltreStorie();
    d.m_nodi = l.nodiLetti();
    d.m_segnalibri.azzera(d.corpo());
    d.numeraSegnalibri(false);
    d.m_storia = Storia::Corpo;
    d.colloca(d.inizio());
    return d;
}
