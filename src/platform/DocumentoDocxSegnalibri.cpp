// The bookmarks of a DocumentoDocx: going to one, the ids kept unique as
// entries and pastes copy theirs, the starts and ends left alone taken
// away. The body's are found through its index (SegnalibriDocx), so that a
// report of hundreds of blocks goes to each bookmark in constant time.
#include "platform/DocumentoDocx.h"

#include "platform/DocumentoDocxInterno.h"

#include <QHash>
#include <QSet>

#include <utility>

using namespace docxinterno;

// Takes away the starts left without their end and the ends left without
// their start, as Word drops them. In the body only the ids touched since
// the last time are looked at (after a first look at all of it); the other
// stories are small and read whole.
void DocumentoDocx::ripulisciSegnalibri()
{
    if (m_storia == Storia::Corpo && !m_verificaTutti) {
        const QSet<QString> ids = std::exchange(m_idDaVerificare, {});
        for (const QString &id : ids) {
            const QList<NodoXml> inizi = m_segnalibri.iniziConId(id);
            const QList<NodoXml> fini = m_segnalibri.finiConId(id);
            if (inizi.isEmpty() || fini.isEmpty())
                for (NodoXml e : inizi + fini)
                    e.parentNode().removeChild(e);
        }
        return;
    }
    const QList<NodoXml> tutti = SegnalibriIn(radice());
    QSet<QString> idInizi, idFini;
    for (const NodoXml &e : tutti)
        (EInizioSegnalibro(e) ? idInizi : idFini) << e.attribute(QStringLiteral("w:id"));
    QList<NodoXml> orfani;
    for (const NodoXml &e : tutti)
        if (!(EInizioSegnalibro(e) ? idFini : idInizi).contains(e.attribute(QStringLiteral("w:id"))))
            orfani << e;
    for (NodoXml n : orfani)
        n.parentNode().removeChild(n);
    if (m_storia == Storia::Corpo) {
        m_verificaTutti = false;
        m_idDaVerificare.clear();
    }
}

// A node taken out of the story: in the body, its bookmarks' partners are
// looked at by the next ripulisciSegnalibri.
void DocumentoDocx::togli(const NodoXml &n)
{
    if (m_storia == Storia::Corpo)
        for (const NodoXml &e : SegnalibriIn(n))
            m_idDaVerificare << e.attribute(QStringLiteral("w:id"));
    n.parentNode().removeChild(n);
}

// A node just put in the story: in the body, its bookmarks are indexed and
// looked at by the next ripulisciSegnalibri.
void DocumentoDocx::entrato(const NodoXml &n)
{
    if (m_storia != Storia::Corpo)
        return;
    const QList<NodoXml> segnalibri = SegnalibriIn(n);
    if (segnalibri.isEmpty())
        return;
    m_segnalibri.registra(segnalibri);
    for (const NodoXml &e : segnalibri)
        m_idDaVerificare << e.attribute(QStringLiteral("w:id"));
}

NodoXml DocumentoDocx::corpo() const { return figlio(m_xml[m_parteCorpo].documentElement(), QStringLiteral("w:body")); }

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
        for (const NodoXml &e : SegnalibriIn(it.value())) {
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
        QHash<QString, QList<NodoXml>> aperti;   // the template's id -> starts awaiting their end
        QList<NodoXml> via;
        for (NodoXml e : SegnalibriIn(it.value())) {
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
        for (const QList<NodoXml> &senzaFine : std::as_const(aperti))
            via << senzaFine;
        for (NodoXml e : via)
            e.parentNode().removeChild(e);
    }
    // Every id changed, and no bookmark is left alone.
    m_segnalibri.azzera(corpo());
    m_idDaVerificare.clear();
    m_verificaTutti = false;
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
void DocumentoDocx::rendiUniciSegnalibri(const QList<NodoXml> &blocchi)
{
    QSet<QString> nomi;
    QMap<QString, QString> nuoviId;
    for (const NodoXml &b : blocchi) {
        const QList<NodoXml> segnalibri = SegnalibriIn(b);
        for (NodoXml e : segnalibri)
            if (EInizioSegnalibro(e)) {
                nomi << e.attribute(QStringLiteral("w:name")).toLower();
                const QString nuovo = nuovoIdSegnalibro();
                nuoviId.insert(e.attribute(QStringLiteral("w:id")), nuovo);
                e.setAttribute(QStringLiteral("w:id"), nuovo);
            }
        for (NodoXml e : segnalibri)
            if (!EInizioSegnalibro(e))
                e.setAttribute(QStringLiteral("w:id"), nuoviId.value(e.attribute(QStringLiteral("w:id")), QStringLiteral("-1")));
    }
    QList<NodoXml> daTogliere;
    if (m_storia == Storia::Corpo) {
        for (const QString &nome : std::as_const(nomi))
            daTogliere += m_segnalibri.inizi(nome);
    } else {
        for (const NodoXml &e : SegnalibriIn(radice()))
            if (EInizioSegnalibro(e) && nomi.contains(e.attribute(QStringLiteral("w:name")).toLower()))
                daTogliere << e;
    }
    for (const NodoXml &e : daTogliere)
        togli(e);
    ripulisciSegnalibri();
}

bool DocumentoDocx::esisteSegnalibro(const QString &nome) const { return !m_segnalibri.primoInizio(nome).isNull(); }

void DocumentoDocx::vaiASegnalibro(const QString &nome)
{
    m_storia = Storia::Corpo;
    const NodoXml s = m_segnalibri.primoInizio(nome);
    if (s.isNull())
        throw ErroreDocumento(ErroreDocumento::SegnalibroMancante,
                              QStringLiteral("Il segnalibro \"%1\" non esiste nel documento").arg(nome));
    auto posizioneDi = [&](const NodoXml &segno) -> Pos {
        const NodoXml parent = segno.parentNode();
        if (eTag(parent, "w:p")) {
            int off = 0;
            for (NodoXml c = parent.firstChild(); !c.isNull() && c != segno; c = c.nextSibling())
                off += larghezza(c);
            return {parent.toElement(), off};
        }
        // A bookmark between blocks: the paragraph that follows it.
        for (NodoXml n = segno.nextSibling(); !n.isNull(); n = n.nextSibling()) {
            if (eTag(n, "w:p"))
                return {n, 0};
            if (n.isElement()) {
                const NodoXml p = primoParagrafo(n);
                if (!p.isNull())
                    return {p, 0};
            }
        }
        return fine();
    };
    const Pos inizioSegno = posizioneDi(s);
    colloca(inizioSegno);
    const NodoXml e = m_segnalibri.primaFine(s.attribute(QStringLiteral("w:id")));
    if (!e.isNull()) {
        const Pos fineSegno = posizioneDi(e);
        if (prima(inizioSegno, fineSegno))
            estendiA(fineSegno);
    }
}

