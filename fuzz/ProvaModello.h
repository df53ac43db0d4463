#pragma once
// What both template targets do with a template file: read it, edit it (a
// bookmark, the AutoText entries, the header), save it and read the document
// back, stopping on a broken promise of the reader: parts beyond the package
// limits taken, a document of ours that the reader refuses, bookmark ids of
// a written document repeated or beyond the integers, a document written
// from a refused template or by a failed save, an overlong message.
#include "platform/DocumentoDocx.h"
#include "platform/PacchettoZip.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <limits>

#ifndef NERILO_TEMPLATES_DIR
#error "NERILO_TEMPLATES_DIR: the templates folder of the sources"
#endif

namespace provamodello {

struct Contesto
{
    QTemporaryDir cartella;
    PartiPacchetto prova;   // the shipped test template's parts
    QString modello, documento;
};

inline Contesto &contesto()
{
    static Contesto *c = [] {
        auto *n = new Contesto;
        n->prova = PartiDaCartella(QStringLiteral(NERILO_TEMPLATES_DIR "/comune"));
        const PartiPacchetto proprie = PartiDaCartella(QStringLiteral(NERILO_TEMPLATES_DIR "/Prova"));
        for (auto it = proprie.cbegin(); it != proprie.cend(); ++it)
            n->prova.insert(it.key(), it.value());
        n->modello = n->cartella.filePath(QStringLiteral("Modello.dotx"));
        n->documento = n->cartella.filePath(QStringLiteral("Documento.docx"));
        return n;
    }();
    return *c;
}

[[noreturn]] inline void rotto(const char *cosa, const QString &dettaglio)
{
    std::fprintf(stderr, "promessa del lettore dei modelli mancata: %s: %s\n", cosa, qPrintable(dettaglio.left(300)));
    std::abort();
}

// Every bookmark of the written document has an id of its own, a whole
// number within the integers.
inline void verificaSegnalibri(const QString &documento)
{
    const auto parti = LeggiPacchetto(documento);
    if (!parti)
        rotto("documento salvato illeggibile", documento);
    static const QRegularExpression inizio(QStringLiteral("<w:bookmarkStart [^>]*w:id=\"([^\"]*)\""));
    QSet<QString> visti;
    for (const QByteArray &xml : *parti)
        for (auto m = inizio.globalMatch(QString::fromUtf8(xml)); m.hasNext();) {
            const QString id = m.next().captured(1);
            bool ok = false;
            const qint64 n = id.toLongLong(&ok);
            if (!ok || n < 0 || n > std::numeric_limits<int>::max() || visti.contains(id))
                rotto("id di segnalibro ripetuto o fuori dagli interi", id);
            visti << id;
        }
}

// Reads, edits and saves the template at c.modello, then reads the document back.
inline void ProvaModello(Contesto &c)
{
    QFile::remove(c.documento);
    try {
        DocumentoDocx d = DocumentoDocx::DaModello(c.modello);
        qint64 totale = 0;
        const PartiPacchetto letti = d.parti();
        for (const QByteArray &p : letti)
            totale += p.size();
        // Serialised, the parts may grow by the declaration and the escapes.
        if (totale > 4 * LimitiPacchetto::Totale)
            rotto("parti oltre i limiti", QString::number(totale));
        if (d.esisteSegnalibro(QStringLiteral("danneggiato"))) {
            d.vaiASegnalibro(QStringLiteral("danneggiato"));
            d.scrivi(QStringLiteral("Rossi <Mario> & \"figli\"\r\tfine"));
        }
        d.fineDocumento();
        d.nuovoParagrafo();
        d.scrivi(QStringLiteral("ultima riga"));
        for (const QString &voce : d.vociGlossario())
            d.inserisciGlossario(voce);
        d.intestazione(true);
        d.scrivi(QStringLiteral("intestazione"));
        d.intestazione(false);
        d.salva(c.documento);
        try {
            const DocumentoDocx riletto = DocumentoDocx::DaModello(c.documento);
            if (!riletto.testoCorpo().contains(QStringLiteral("ultima riga")))
                rotto("testo perso nel documento salvato", riletto.testoCorpo());
            verificaSegnalibri(c.documento);
        } catch (const ErroreDocumento &e) {
            rotto("documento salvato illeggibile", e.descrizione());
        }
    } catch (const ErroreDocumento &e) {
        if (QFile::exists(c.documento))
            rotto("documento scritto da un modello rifiutato o da un salvataggio non riuscito", e.descrizione());
        if (e.descrizione().size() > 2000)
            rotto("messaggio troppo lungo", e.descrizione());
    }
}

} // namespace provamodello
