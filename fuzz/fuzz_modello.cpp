// Fuzzing target of the template reader (a .dotx of the data folder, which
// any user of a shared folder can replace): an input starting with "PK" is
// the template file itself; any other is the body part (word/document.xml)
// of the shipped test template, packed as a template. A template read is
// then edited, saved and read back. Besides crashes, hangs and memory errors
// it stops on a broken promise: a template taken beyond the package limits,
// a document of ours that the reader refuses.
#include "platform/DocumentoDocx.h"
#include "platform/PacchettoZip.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#ifndef NERILO_TEMPLATES_DIR
#error "NERILO_TEMPLATES_DIR: the templates folder of the sources"
#endif

namespace {

struct Contesto
{
    QTemporaryDir cartella;
    PartiPacchetto prova;
    QString modello, documento;
};

Contesto &contesto()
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

[[noreturn]] void rotto(const char *cosa, const QString &dettaglio)
{
    std::fprintf(stderr, "promessa del lettore dei modelli mancata: %s: %s\n", cosa, qPrintable(dettaglio.left(300)));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    Contesto &c = contesto();
    const QByteArray ingresso(reinterpret_cast<const char *>(dati), qsizetype(n));
    if (ingresso.startsWith("PK")) {
        QFile f(c.modello);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(ingresso) != ingresso.size())
            return 0;
    } else {
        PartiPacchetto parti = c.prova;
        parti.insert(QStringLiteral("word/document.xml"), ingresso);
        if (!ScriviPacchetto(parti, c.modello))
            return 0;
    }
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
        } catch (const ErroreDocumento &e) {
            rotto("documento salvato illeggibile", e.descrizione());
        }
    } catch (const ErroreDocumento &e) {
        if (QFile::exists(c.documento))
            rotto("documento scritto da un modello rifiutato", e.descrizione());
        if (e.descrizione().size() > 2000)
            rotto("messaggio troppo lungo", e.descrizione());
    }
    return 0;
}
