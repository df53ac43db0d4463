/*
 * Builds a tree from the bytes of an XML part in one forward pass, after a short separate pass
 * over the prolog. A cursor marks the open element: a start tag appends a child and moves into it,
 * an end tag goes back to the parent. The node budget belongs to the caller and carries over from
 * one call to the next. Comments and processing instructions are dropped.
 */
#include "platform/LetturaXml.h"

#include <QLocale>
#include <QXmlStreamReader>

QString CausaDtd(const QByteArray &dati)
{
    QXmlStreamReader r(dati);
    // A syntax error also ends the loop, with an empty result; LeggiXml meets the same error in
    // its own pass and reports it.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isDTD())
            return QStringLiteral("dichiara una DTD (<!DOCTYPE>), che nessun modello usa");
        if (r.isStartElement())
            break;
    }
    return {};
}

NodoXml LeggiXml(AlberoXml &albero, const QByteArray &dati, QString *errore, qint64 *nodiRestanti)
{
    auto rifiuta = [&](const QString &causa) {
        if (errore)
            *errore = causa;
        return NodoXml();
    };
    const QString dtd = CausaDtd(dati);
    if (!dtd.isEmpty())
        return rifiuta(dtd);
    const NodoXml doc = albero.nuovoDocumento();
    QXmlStreamReader r(dati);
    // With namespace processing off, xmlns declarations arrive as ordinary attributes, so they are
    // kept in the tree and counted.
    r.setNamespaceProcessing(false);
    NodoXml corrente = doc;
    int profondita = 0;
    auto conta = [&](qint64 nodi) {
        *nodiRestanti -= nodi;
        // Exactly zero is still accepted: with 3 left, an element with two attributes passes and
        // the next node is refused.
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
            NodoXml e = albero.nuovoElemento(r.qualifiedName().toString());
            for (const QXmlStreamAttribute &a : attributi)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            corrente.appendChild(e);
            corrente = e;
        } else if (r.isEndElement()) {
            --profondita;
            // After the root closes this is the document again, so the blanks that follow it are
            // skipped.
            corrente = corrente.parentNode();
        } else if (r.isCharacters() && !corrente.isDocument()) {
            if (!r.isWhitespace() || corrente.eNome(QLatin1String("w:t")) || corrente.eNome(QLatin1String("w:instrText"))) {
                // A text the reader hands in pieces (around a CDATA section)
                // is one node, as it is written back.
                NodoXml ultimo = corrente.lastChild().toText();
                // A continued piece costs nothing, since no node is added.
                if (!ultimo.isNull())
                    ultimo.appendData(r.text().toString());
                else if (!conta(1))
                    return rifiuta(troppi());
                else
                    corrente.appendChild(albero.nuovoTesto(r.text().toString()));
            }
        }
    }
    if (r.hasError())
        return rifiuta(QStringLiteral("%1 (riga %2)").arg(r.errorString()).arg(r.lineNumber()));
    if (doc.documentElement().isNull())
        return rifiuta(QStringLiteral("manca l'elemento radice"));
    return doc;
}

qint64 NodiDi(const NodoXml &n)
{
    // An element with one attribute and one text gives 1 + 1 + 1 = 3.
    qint64 k = 1 + n.numeroAttributi();
    for (NodoXml c = n.firstChild(); !c.isNull(); c = c.nextSibling())
        k += NodiDi(c);
    return k;
}
