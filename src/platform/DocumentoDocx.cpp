/*
 * Carries out editing commands on a word-processing document held as XML trees, with m_storia
 * telling whether the body, the header or the footer is being edited. A position is a paragraph
 * node plus a character offset; m_ancora and m_attivo hold the two ends of the selection, and
 * m_formato a character format waiting for the next typed text. Text edits turn offsets into nodes
 * through punto, which splits runs so that whole nodes can be moved, removed or formatted. They
 * then settle the cursor with colloca, which drops m_formato, so code that must keep that format
 * saves it and puts it back.
 */
#include "platform/DocumentoDocx.h"

#include "platform/DocumentoDocxInterno.h"
#include "platform/LetturaXml.h"
#include "platform/SegnalibriDocx.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace docxinterno;

// ---------------------------------------------------------------- stories and positions

NodoXml &DocumentoDocx::doc()
{
    // The story in use picks the part, and the stored tree is returned by reference, so edits land
    // in m_xml itself. entraInStoria gives a missing header or footer its part name before it
    // switches m_storia, so the lookup here finds a tree.
    const QString parte = m_storia == Storia::Corpo ? m_parteCorpo
                          : m_storia == Storia::Intestazione ? m_parteIntestazione : m_partePiePagina;
    return m_xml[parte];
}

const NodoXml &DocumentoDocx::doc() const { return const_cast<DocumentoDocx *>(this)->doc(); }

NodoXml DocumentoDocx::radice() const
{
    const NodoXml r = doc().documentElement();
    // The body's blocks sit one level down, in w:body, while a header's or footer's root element
    // holds its blocks directly.
    return m_storia == Storia::Corpo ? figlio(r, QStringLiteral("w:body")) : r;
}

NodoXml DocumentoDocx::nuovoElemento(const QString &nome) const { return m_albero->nuovoElemento(nome); }

QList<NodoXml> DocumentoDocx::paragrafi() const { return paragrafiDi(radice()); }

// In the order of the story's paragraphs; a paragraph outside them (in a
// text box) counts as standing before them all.
bool DocumentoDocx::prima(const Pos &a, const Pos &b) const
{
    if (a.p == b.p)
        return a.off < b.off;
    const NodoXml r = radice();
    const bool sta = tenutoDa(r, a.p), stb = tenutoDa(r, b.p);
    // With both paragraphs outside the list the answer is false whichever way round they are
    // asked, so ordinata then leaves the anchor first.
    if (!sta || !stb)
        return !sta && stb;
    return PrimaNelDocumento(a.p, b.p);
}

DocumentoDocx::Pos DocumentoDocx::inizio() const { return {primoParagrafo(radice()), 0}; }

DocumentoDocx::Pos DocumentoDocx::fine() const
{
    // The end of the story is the end of its last paragraph outside tables.
    NodoXml ultimo;
    // Walks back over the direct children of the story and stops at the first paragraph met. With
    // a paragraph, a table and the section properties in the body, that is the paragraph before
    // the table.
    for (NodoXml c = radice().lastChildElement(); !c.isNull() && ultimo.isNull(); c = c.previousSiblingElement())
        if (eTag(c, "w:p"))
            ultimo = c;
    // With no paragraph directly under the root, the last one listed serves, even inside a table.
    // The list must not be empty here.
    if (ultimo.isNull())
        ultimo = paragrafi().last();
    return {ultimo, lunghezza(ultimo)};
}

void DocumentoDocx::colloca(const Pos &p)
{
    // Both ends on one point means an empty selection. The waiting format belongs to the old place
    // and goes; nuovoParagrafo, which needs it afterwards, restores it.
    m_ancora = m_attivo = p;
    m_formato = NodoXml();
}

void DocumentoDocx::estendiA(const Pos &p)
{
    // The anchor stays where it was, so repeated calls stretch or shrink the same selection.
    m_attivo = p;
    m_formato = NodoXml();
}

bool DocumentoDocx::selezioneVuota() const { return m_ancora.p == m_attivo.p && m_ancora.off == m_attivo.off; }

std::pair<DocumentoDocx::Pos, DocumentoDocx::Pos> DocumentoDocx::ordinata() const
{
    // The first of the pair is the earlier end, whichever way the selection was made.
    // cancellaIntervallo, which expects its start before its end, gets its arguments from here
    // when it deletes a selection.
    return prima(m_attivo, m_ancora) ? std::pair{m_attivo, m_ancora} : std::pair{m_ancora, m_attivo};
}

// The story's paragraphs are listed only for a move past the paragraph:
// a step inside it does not walk the story.
DocumentoDocx::Pos DocumentoDocx::avanza(Pos p, int n) const
{
    QList<NodoXml> lista;
    int i = -1;
    // Crossing a paragraph mark costs one step, like a character. From offset 3 in a paragraph of
    // 5, n = 4 uses two steps to reach the end, one to cross the mark and one to arrive at offset
    // 1 of the next.
    while (n > 0) {
        const int len = lunghezza(p.p);
        if (p.off < len) {
            const int passo = std::min(n, len - p.off);
            p.off += passo;
            n -= passo;
            continue;
        }
        if (lista.isEmpty()) {
            // Listed once, after which i follows p. A paragraph that is not in the list gives -1,
            // so the next step lands on the first listed one, in agreement with prima.
            lista = paragrafi();
            i = int(lista.indexOf(p.p));
        }
        // At the end of the last paragraph the remaining steps are dropped, so the result may lie
        // fewer than n characters away. cancellaCaratteri relies on this at the end of the story.
        if (i + 1 >= lista.size())
            break;
        p = {lista[++i], 0};
        --n;
    }
    return p;
}

DocumentoDocx::Pos DocumentoDocx::arretra(Pos p, int n) const
{
    QList<NodoXml> lista;
    int i = -1;
    // Mirror of avanza: stepping back over a mark costs one and lands at the end of the paragraph
    // before.
    while (n > 0) {
        if (p.off > 0) {
            const int passo = std::min(n, p.off);
            p.off -= passo;
            n -= passo;
            continue;
        }
        if (lista.isEmpty()) {
            lista = paragrafi();
            i = int(lista.indexOf(p.p));
        }
        // Covers both the first paragraph, 0, and one outside the list, -1: there is nothing
        // before either to move to.
        if (i <= 0)
            break;
        p = {lista[--i], 0};
        p.off = lunghezza(p.p);
        --n;
    }
    return p;
}

// Lines of a paragraph as (first offset, offset of the line's end mark): the
// line break, or the paragraph mark for the last line.
QList<std::pair<int, int>> DocumentoDocx::righeDi(const NodoXml &p) const
{
    QList<std::pair<int, int>> r;
    const QString t = testoParagrafo(p);
    int inizioRiga = 0;
    // Characters 11 and 12, which nuovaRiga and interruzionePagina write, end a line. The text
    // "ab", 11, "cd" gives (0, 2) and (3, 5).
    for (int i = 0; i < t.size(); ++i)
        if (t[i].unicode() == 11 || t[i].unicode() == 12) {
            r << std::pair{inizioRiga, i};
            inizioRiga = i + 1;
        }
    // The last line is added even when it is empty, so an empty paragraph yields (0, 0) and
    // callers may take first() and last() without a check.
    r << std::pair{inizioRiga, int(t.size())};
    return r;
}

int DocumentoDocx::colonnaIn(const Pos &p) const
{
    // Both bounds are included because the next line starts one past the end mark: an offset on
    // the mark belongs to the line it closes, and no offset fits two lines.
    for (const auto &[da, a] : righeDi(p.p))
        if (p.off >= da && p.off <= a)
            return p.off - da;
    return 0;
}

DocumentoDocx::Pos DocumentoDocx::rigaSuccessiva(const Pos &p, int colonna) const
{
    const auto righe = righeDi(p.p);
    // Tries within the paragraph first. The loop leaves out the last line, which has no line below
    // it here; a column beyond the target line's length stops at that line's end.
    for (int i = 0; i + 1 < righe.size(); ++i)
        if (p.off >= righe[i].first && p.off <= righe[i].second)
            return {p.p, std::min(righe[i + 1].first + colonna, righe[i + 1].second)};
    // The first line of a paragraph starts at offset 0, so the column is the offset itself, capped
    // at the line's end.
    auto primaRiga = [&](const NodoXml &q) { return Pos{q, std::min(colonna, righeDi(q).first().second)}; };
    const QList<NodoXml> lista = paragrafi();
    const int i = int(lista.indexOf(p.p));
    const NodoXml tc = antenato(p.p, "w:tc");
    if (!tc.isNull()) {
        // Another paragraph of the same cell comes before any move to a different row.
        if (i + 1 < lista.size() && antenato(lista[i + 1], "w:tc") == tc)
            return primaRiga(lista[i + 1]);
        // From a cell's last line down to the cell below, as on the page.
        const NodoXml tr = tc.parentNode().toElement();
        // The position counts w:tc elements, not grid columns: a merged cell counts as one, so
        // under it the cell with the same ordinal is taken, whatever columns it spans.
        const int colonnaCella = int(figli(tr, QStringLiteral("w:tc")).indexOf(tc));
        const NodoXml sotto = tr.nextSiblingElement(QStringLiteral("w:tr"));
        if (!sotto.isNull()) {
            const QList<NodoXml> celle = figli(sotto, QStringLiteral("w:tc"));
            if (colonnaCella < celle.size()) {
                const QList<NodoXml> ps = paragrafiDi(celle[colonnaCella]);
                if (!ps.isEmpty())
                    return primaRiga(ps.first());
            }
        }
        const NodoXml tbl = antenato(tc, "w:tbl");
        const QList<NodoXml> dentro = paragrafiDi(tbl);
        // Reached without a row below, and also when that row has fewer cells than this one's
        // position needs. The cursor then goes to the first paragraph after the table.
        const int dopo = int(lista.indexOf(dentro.last())) + 1;
        if (dopo < lista.size())
            return primaRiga(lista[dopo]);
        // The table closes the story, so the cursor keeps its place.
        return p;
    }
    if (i + 1 < lista.size())
        return primaRiga(lista[i + 1]);
    // On the last line of the story, moving down goes to the end of that line.
    return {p.p, righe.last().second};
}

DocumentoDocx::Pos DocumentoDocx::rigaPrecedente(const Pos &p, int colonna) const
{
    const auto righe = righeDi(p.p);
    // Starts from the second line, since the first has none above it within the paragraph.
    for (int i = 1; i < righe.size(); ++i)
        if (p.off >= righe[i].first && p.off <= righe[i].second)
            return {p.p, std::min(righe[i - 1].first + colonna, righe[i - 1].second)};
    // The paragraph above is entered by its last line, so the column is added to that line's
    // start. For lines (0, 2) and (3, 9), column 4 gives offset 7.
    auto ultimaRiga = [&](const NodoXml &q) {
        const auto r = righeDi(q).last();
        return Pos{q, std::min(r.first + colonna, r.second)};
    };
    const QList<NodoXml> lista = paragrafi();
    const int i = int(lista.indexOf(p.p));
    const NodoXml tc = antenato(p.p, "w:tc");
    if (!tc.isNull()) {
        // Mirrors rigaSuccessiva: first the cell's own earlier paragraph, then the last paragraph
        // of the cell above, then the paragraph before the table.
        if (i > 0 && antenato(lista[i - 1], "w:tc") == tc)
            return ultimaRiga(lista[i - 1]);
        const NodoXml tr = tc.parentNode().toElement();
        const int colonnaCella = int(figli(tr, QStringLiteral("w:tc")).indexOf(tc));
        const NodoXml sopra = tr.previousSiblingElement(QStringLiteral("w:tr"));
        if (!sopra.isNull()) {
            const QList<NodoXml> celle = figli(sopra, QStringLiteral("w:tc"));
            if (colonnaCella < celle.size()) {
                const QList<NodoXml> ps = paragrafiDi(celle[colonnaCella]);
                if (!ps.isEmpty())
                    return ultimaRiga(ps.last());
            }
        }
        const QList<NodoXml> dentro = paragrafiDi(antenato(tc, "w:tbl"));
        // Index of the paragraph just before the table's first one; it is -1 when the table opens
        // the story, and the cursor then stays put.
        const int primaTab = int(lista.indexOf(dentro.first())) - 1;
        if (primaTab >= 0)
            return ultimaRiga(lista[primaTab]);
        return p;
    }
    if (i > 0)
        return ultimaRiga(lista[i - 1]);
    // On the first line of the story, moving up goes to the start of that line.
    return {p.p, righe.first().first};
}

namespace {
// A place among a paragraph's runs: the node there (null past the last) and
// the characters before it.
struct Passo
{
    NodoXml nodo;
    int off = 0;
};

// Passes over the paragraph properties, which hold no text and must stay ahead of the content. A
// null node comes back as it is, which ends the walks.
NodoXml inRigaDopo(NodoXml n)
{
    while (!n.isNull() && eTag(n, "w:pPr"))
        n = n.nextSibling();
    return n;
}

// The offset grows by the width of the node being left, so a walk carries its position along
// instead of measuring again from the start of the paragraph.
Passo avanzaDi(const Passo &a) { return {inRigaDopo(a.nodo.nextSibling()), a.off + larghezza(a.nodo)}; }

// DocumentoDocx::punto from `da` on, for an `off` at or after it.
NodoXml puntoDa(Passo da, int off, bool dopoVuoti)
{
    // Take a run "ab", a bookmark, then a run "cd". Offset 2 gives the bookmark, or the run "cd"
    // when dopoVuoti is set; offset 1 falls inside "ab" and splits it.
    for (; !da.nodo.isNull(); da = avanzaDi(da)) {
        const int w = larghezza(da.nodo);
        if (da.off == off) {
            if (w > 0 || !dopoVuoti)
                return da.nodo;
        } else if (da.off < off && off < da.off + w) {
            return dividiRun(da.nodo.toElement(), off - da.off);
        }
    }
    // Null means the end of the paragraph: insertions then append, and removal loops run to the
    // last node.
    return {};
}

// The format of the run holding the character at `off`, from `da` on.
NodoXml formatoDa(Passo da, int off)
{
    for (; !da.nodo.isNull(); da = avanzaDi(da)) {
        const int w = larghezza(da.nodo);
        // The range takes in its start and not its end, so this finds the character that begins at
        // the offset, while formatoA looks at the one before it. The format is cloned, so it
        // outlives the removal of its run.
        if (w > 0 && off >= da.off && off < da.off + w)
            return figlio(da.nodo.toElement(), QStringLiteral("w:rPr")).cloneNode(true).toElement();
    }
    return {};
}
} // namespace

// The child of the paragraph before which something at `off` goes; a run is
// split when `off` falls inside it. Bookmarks standing at `off` are passed
// over when `dopoVuoti`, so that typed text follows them.
NodoXml DocumentoDocx::punto(const NodoXml &p, int off, bool dopoVuoti)
{
    return puntoDa({inRigaDopo(p.firstChild()), 0}, off, dopoVuoti);
}

// The character format in force at a position: the character before it, else
// the one after it, else the paragraph mark's.
NodoXml DocumentoDocx::formatoA(const NodoXml &p, int off) const
{
    int acc = 0;
    NodoXml dopo;
    for (const NodoXml &c : inRiga(p)) {
        const int w = larghezza(c);
        if (w > 0) {
            // The range leaves out its start and takes in its end. With bold "ab" followed by
            // plain "cd", offset 2 gives bold, since "b" stands before it.
            if (off > acc && off <= acc + w)
                return figlio(c.toElement(), QStringLiteral("w:rPr")).cloneNode(true).toElement();
            // Remembers the first node with text at or after the offset. It serves at the start of
            // the paragraph, where no character stands before.
            if (dopo.isNull() && acc >= off)
                dopo = c.toElement();
        }
        acc += w;
    }
    if (!dopo.isNull())
        return figlio(dopo, QStringLiteral("w:rPr")).cloneNode(true).toElement();
    // Nothing to go by in the text, as in an empty paragraph: the mark's own format decides.
    return figlio(figlio(p, QStringLiteral("w:pPr")), QStringLiteral("w:rPr")).cloneNode(true).toElement();
}

NodoXml DocumentoDocx::formatoPerScrittura()
{
    // A format set with no selection wins over the surrounding text. It is handed out as a copy,
    // so the waiting one can serve again for the next piece.
    if (!m_formato.isNull())
        return m_formato.cloneNode(true).toElement();
    return formatoA(m_attivo.p, m_attivo.off);
}

void DocumentoDocx::inserisciNodoInRiga(NodoXml nodo, int w)
{
    NodoXml p = m_attivo.p;
    // Bookmarks at the cursor are passed over, so what is inserted stands after them.
    const NodoXml dove = punto(p, m_attivo.off, true);
    inserisciPrima(p, nodo, dove);
    // Called once the node is in the tree, as inserisciBlocchi and cellaADestra also do for what
    // they add.
    entrato(nodo);
    // Moving past the new node makes a series of calls keep its order; incolla inserts its nodes
    // one after the other this way.
    m_attivo.off += w;
    m_ancora = m_attivo;
}

// Removes the characters [da, a) of one paragraph; `inclusiIniziali` takes the
// bookmarks standing at `da` along.
void DocumentoDocx::rimuoviInRiga(NodoXml p, int da, int a, bool inclusiIniziali)
{
    if (da >= a && !inclusiIniziali)
        return;
    // The start is looked up first, so that if both offsets fall in one run the second split works
    // on the part beginning at da. For "abcdefg" with 2 and 5 the runs become "ab", "cde" and
    // "fg", and only "cde" goes. Bookmarks at the end offset stay.
    NodoXml primo = punto(p, da, !inclusiIniziali);
    const NodoXml ultimo = punto(p, a, false);
    while (!primo.isNull() && primo != ultimo) {
        // The next node is read before togli, since a removed node no longer leads to its
        // neighbours.
        const NodoXml prossimo = primo.nextSibling();
        togli(primo);
        primo = prossimo;
    }
}

void DocumentoDocx::cancellaIntervallo(Pos a, Pos b)
{
    // Within one paragraph no marks are involved: the characters go and the cursor stays at the
    // start. The caller must pass a at or before b.
    if (a.p == b.p) {
        rimuoviInRiga(a.p, a.off, b.off, false);
        colloca(a);
        ripulisciSegnalibri();
        return;
    }
    // Both ends must have the same parent, either the same cell or the same level of the story.
    // The test comes before the first removal, so a refused deletion leaves the text as it was.
    if (a.p.parentNode() != b.p.parentNode())
        throw ErroreDocumento(ErroreDocumento::SelezioneNonAmmessa,
                              QStringLiteral("La selezione attraversa i confini di una tabella"));
    // A selection that takes a paragraph from its start takes all of it,
    // bookmarks included.
    const bool intero = a.off == 0;
    if (intero) {
        for (const NodoXml &c : inRiga(a.p))
            togli(c);
    } else {
        // The rest of the first paragraph goes, bookmarks at its end included.
        for (NodoXml c = punto(a.p, a.off, true); !c.isNull();) {
            const NodoXml n = c.nextSibling();
            togli(c);
            c = n;
        }
    }
    // The part of the last paragraph inside the selection goes; bookmarks at its very start stay.
    rimuoviInRiga(b.p, 0, b.off, false);
    // The nodes between the two paragraphs go whole, tables among them.
    for (NodoXml n = a.p.nextSibling(); !n.isNull() && n != b.p;) {
        const NodoXml prossimo = n.nextSibling();
        togli(n);
        n = prossimo;
    }
    // The paragraphs join; the surviving mark, and so the format, is b's.
    NodoXml primoDiB;
    // Finds where b's remaining content begins, so that a's remaining text goes ahead of it but
    // behind b's properties.
    for (NodoXml c = b.p.firstChild(); !c.isNull(); c = c.nextSibling())
        if (!eTag(c, "w:pPr")) {
            primoDiB = c;
            break;
        }
    for (const NodoXml &c : inRiga(a.p))
        inserisciPrima(b.p, c, primoDiB);
    togli(a.p);
    // What was kept of a now leads b, so the offset still holds. Deleting from 2 in "abcd" to 3 in
    // "wxyz" leaves "abz" with the cursor at 2.
    colloca({b.p, a.off});
    ripulisciSegnalibri();
}

// Puts blocks (paragraphs, tables) at the cursor: the text before the cursor
// joins the first block when it is a paragraph, the text after it stays in a
// paragraph of its own, where the cursor ends up.
void DocumentoDocx::inserisciBlocchi(const QList<NodoXml> &blocchi)
{
    if (blocchi.isEmpty())
        return;
    // The split also replaces a selection, so callers need not delete it first.
    NodoXml prima = dividiParagrafo();
    const NodoXml p = m_attivo.p;   // the rest of the paragraph, after the split
    NodoXml parent = p.parentNode();
    for (const NodoXml &b : blocchi) {
        // Each block goes directly before p, the fixed point, so they end up in the order given.
        // As p stays behind them even when empty, an inserted table always has a paragraph after
        // it.
        parent.insertBefore(b, p);
        entrato(b);
    }
    const NodoXml primo = blocchi.first();
    if (primo.tagName() == QLatin1String("w:p")) {
        NodoXml testa;
        for (NodoXml c = primo.firstChild(); !c.isNull(); c = c.nextSibling())
            if (!eTag(c, "w:pPr")) {
                testa = c;
                break;
            }
        // The text before the cursor moves into the first block, which keeps its own paragraph
        // properties. The paragraph made by the split is then empty and goes.
        for (const NodoXml &c : inRiga(prima))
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
        // formatoA reads the character before an offset, so a.off + 1 asks for the first replaced
        // one. If the selection starts at a paragraph mark, the mark's format is found.
        const auto [a, b] = ordinata();
        // The typed text takes the format of the text it replaces.
        const NodoXml f = m_formato.isNull() ? formatoA(a.p, a.off + 1) : m_formato;
        cancellaIntervallo(a, b);
        // Set after the deletion, because colloca inside it clears m_formato.
        m_formato = f;
    }
    const QString t = ripulito(testo);
    QString segmento;
    // Runs one step past the last character, so the final segment is written by the same branch as
    // those before a break.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        const bool fineTesto = i == t.size();
        const QChar c = fineTesto ? QChar() : t[i];
        if (fineTesto || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            scriviSegmento(segmento);
            segmento.clear();
            if (fineTesto)
                break;
            // A carriage return with a line feed makes a single paragraph: "a\r\nb" writes "a",
            // splits once and writes "b".
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
            // Read before the split: afterwards the cursor stands at offset 0, where formatoA
            // would look at the text that follows instead of the text just typed.
            const NodoXml f = formatoPerScrittura();
            nuovoParagrafo();
            m_formato = f;
        } else {
            segmento += c;
        }
    }
}

void DocumentoDocx::scriviSegmento(const QString &testo)
{
    // Two breaks in a row leave an empty segment between them, which needs no run.
    if (testo.isEmpty())
        return;
    int w = 0;
    // costruisciRun also reports how many characters the run counts for, and the cursor moves by
    // that figure.
    NodoXml run = costruisciRun(doc(), testo, formatoPerScrittura(), &w);
    const NodoXml f = m_formato;
    inserisciNodoInRiga(run, w);
    m_formato = f;
}

// Replaces the selection, then splits the cursor's paragraph: what stands
// before the cursor goes into a new paragraph, returned, put before it.
NodoXml DocumentoDocx::dividiParagrafo()
{
    if (!selezioneVuota()) {
        const auto [a, b] = ordinata();
        cancellaIntervallo(a, b);
    }
    NodoXml p = m_attivo.p;
    // Fixes the border between the halves, splitting a run if needed. Null means the cursor is at
    // the end, and then the whole content moves to the new paragraph.
    const NodoXml dove = punto(p, m_attivo.off, true);
    NodoXml prima = nuovoElemento(QStringLiteral("w:p"));
    // A w:sectPr among a paragraph's properties ends a section there, so it belongs to the later
    // half alone; the earlier half takes the properties without it.
    const NodoXml pPr = pPrSenzaSezione(p);
    if (!pPr.isNull())
        prima.appendChild(pPr);
    for (const NodoXml &c : inRiga(p)) {
        if (c == dove)
            break;
        prima.appendChild(c);
    }
    // m_attivo still names p, but its offset counts text that has moved away. Both callers
    // therefore place the cursor at offset 0 of p afterwards.
    p.parentNode().insertBefore(prima, p);
    return prima;
}

void DocumentoDocx::nuovoParagrafo()
{
    dividiParagrafo();
    const NodoXml p = m_attivo.p;
    // A format waiting for typed text survives the move to the new paragraph, though colloca would
    // clear it.
    const NodoXml f = m_formato;
    colloca({p, 0});
    m_formato = f;
}

// Goes through scrivi, so a selection is replaced and the format in force carries over, as with
// ordinary text.
void DocumentoDocx::nuovaRiga() { scrivi(QString(QChar(11))); }

void DocumentoDocx::interruzionePagina() { scrivi(QString(QChar(12))); }

// ---------------------------------------------------------------- bookmarks and entries

bool DocumentoDocx::esisteVoceGlossario(const QString &nome) const { return m_glossario.contains(nome.toLower()); }

QStringList DocumentoDocx::vociGlossario() const { return m_nomiGlossario; }

void DocumentoDocx::inserisciGlossario(const QString &nome)
{
    // Entries are kept under lower-case names, so the case of the request does not matter.
    const auto it = m_glossario.constFind(nome.toLower());
    if (it == m_glossario.cend())
        throw ErroreDocumento(ErroreDocumento::VoceGlossarioMancante,
                              QStringLiteral("La voce di glossario \"%1\" non esiste nel modello").arg(nome));
    // An entry may be inserted again and again: what it adds is counted
    // against what the document may hold.
    qint64 nodi = 0;
    for (const NodoXml &b : *it)
        nodi += NodiDi(b);
    // Tested before anything is copied, so a refusal leaves both the document and the count
    // unchanged.
    if (nodi > NodiMassimi - m_nodi)
        throw ErroreDocumento(ErroreDocumento::DocumentoTroppoGrande,
                              QStringLiteral("La voce di glossario \"%1\" porterebbe il documento oltre %2 elementi, attributi e testi")
                                  .arg(nome, QLocale(QLocale::Italian).toString(NodiMassimi)));
    m_nodi += nodi;
    QList<NodoXml> copie;
    // The header and the footer have trees of their own, so the entry is imported into the tree in
    // use. The copy is deep and leaves the stored entry ready for another insertion.
    for (const NodoXml &b : *it)
        copie << doc().importNode(b, true).toElement();
    // Done while the copies are still outside the document, so that a second insertion does not
    // bring in the bookmarks of the first again.
    rendiUniciSegnalibri(copie);
    inserisciBlocchi(copie);
}


// Each paragraph is read once: its matches are those of its text as it
// stands, left to right, none overlapping (what one replacement writes is
// never searched again), and the walk over its runs goes on from the last
// match, so that a paragraph of thousands of matches takes linear time.
// What the replacements add counts against the nodes a document may hold.
void DocumentoDocx::sostituisci(const QString &cerca, const QString &sostituto)
{
    // An empty text is found at every place and has length 0, so the search below would stand
    // still.
    if (cerca.isEmpty())
        return;
    QString nuovo = ripulito(sostituto);
    // The pair is turned first, or it would give two line breaks. A replacement can thus add lines
    // but no paragraphs, and the list being walked stays valid.
    nuovo.replace(QStringLiteral("\r\n"), QString(QChar(11)));
    for (QChar &c : nuovo)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QChar(11);
    const int lungo = int(cerca.size());
    // Nodes created from here on are measured against this mark. m_nodi itself grows once, at the
    // end, so that controlla does not count them twice.
    const qint64 creatiPrima = m_albero->creati();
    auto controlla = [&] {
        if (m_nodi + (m_albero->creati() - creatiPrima) > NodiMassimi)
            throw ErroreDocumento(ErroreDocumento::DocumentoTroppoGrande,
                                  QStringLiteral("La sostituzione di \"%1\" porterebbe il documento oltre %2 elementi, attributi e testi")
                                      .arg(breve(cerca), QLocale(QLocale::Italian).toString(NodiMassimi)));
    };
    for (const NodoXml &p : paragrafi()) {
        const QString t = testoParagrafo(p);
        // Starts and ends alternate: searching "bc" in "abcabc" gives 1, 3, 4, 6. These offsets
        // refer to the text before any replacement.
        QList<int> confini;   // where the matches start and end
        for (qsizetype trovato = t.indexOf(cerca, 0, Qt::CaseInsensitive); trovato >= 0;
             trovato = t.indexOf(cerca, trovato + lungo, Qt::CaseInsensitive))
            confini << int(trovato) << int(trovato) + lungo;
        if (confini.isEmpty())
            continue;
        // The runs split at every start and end first, from the last one
        // back, each split taking only what lies after it: the matches then
        // fall on whole runs, as splitting at each in turn would leave them.
        QList<Passo> nodi;
        for (Passo q{inRigaDopo(p.firstChild()), 0}; !q.nodo.isNull(); q = avanzaDi(q))
            nodi << q;
        qsizetype j = nodi.size() - 1;
        for (qsizetype k = confini.size() - 1; k >= 0; --k) {
            const int b = confini[k];
            // Matches that touch share a border: "a" in "aa" gives 0, 1, 1, 2, and the border at 1
            // is split once.
            if (k + 1 < confini.size() && confini[k + 1] == b)
                continue;
            // Steps back to the last node starting before the border. Going backwards keeps the
            // noted offsets right, since a split leaves the front part where it was.
            while (j >= 0 && nodi[j].off >= b)
                --j;
            // No node starts before this border, and the remaining ones are smaller still.
            if (j < 0)
                break;
            // A border at the node's end already falls between nodes; only one strictly inside
            // needs a split.
            if (b < nodi[j].off + larghezza(nodi[j].nodo)) {
                dividiRun(nodi[j].nodo.toElement(), b - nodi[j].off);
                controlla();
            }
        }
        // Brings the noted offsets up to date. Replacing "ab" with "xyz" in "ab ab", the second
        // match was at 3 and is now at 4.
        int spostamento = 0;   // characters the earlier replacements added
        // The last node wholly before the last match, and where it starts.
        Passo davanti;
        // Resumes just after the last node known to lie before the match, or at the start of the
        // paragraph on the first round.
        auto ripresa = [&] {
            return davanti.nodo.isNull() ? Passo{inRigaDopo(p.firstChild()), 0} : avanzaDi(davanti);
        };
        for (qsizetype k = 0; k < confini.size(); k += 2) {
            const int i = confini[k] + spostamento;
            // The format is read before the removal, which takes the run that carries it.
            const NodoXml f = formatoDa(ripresa(), i);
            // Bookmarks at the start of the match are passed over and those at its end are not
            // reached, so both stay; those inside the match go with it.
            NodoXml primo = puntoDa(ripresa(), i, true);
            const NodoXml ultimo = puntoDa(ripresa(), i + lungo, false);
            while (!primo.isNull() && primo != ultimo) {
                const NodoXml prossimo = primo.nextSibling();
                togli(primo);
                primo = prossimo;
            }
            // With an empty replacement no run is built and w stays 0, so the match is simply
            // deleted.
            int w = 0;
            if (!nuovo.isEmpty()) {
                const NodoXml run = costruisciRun(doc(), nuovo, f, &w);
                // The place is looked up again because the nodes found before the removal are
                // gone.
                inserisciPrima(p, run, puntoDa(ripresa(), i, true));
            }
            spostamento += w - lungo;
            // Advances to the last node starting before the match. The new text stays beyond it,
            // to be passed in the next round, when its width is already part of the shift.
            for (Passo q = ripresa(); !q.nodo.isNull() && q.off < i; q = avanzaDi(q))
                davanti = q;
            controlla();
        }
    }
    m_nodi += m_albero->creati() - creatiPrima;
    // Positions past a shortened paragraph's end fall back to its end.
    m_ancora.off = std::min(m_ancora.off, lunghezza(m_ancora.p));
    m_attivo.off = std::min(m_attivo.off, lunghezza(m_attivo.p));
}

// ---------------------------------------------------------------- header and footer

void DocumentoDocx::intestazione(bool entra) { entraInStoria(Storia::Intestazione, entra); }
void DocumentoDocx::piePagina(bool entra) { entraInStoria(Storia::PiePagina, entra); }

void DocumentoDocx::entraInStoria(Storia s, bool entra)
{
    // Leaving matters only when a header or footer is open. The cursor returns to the saved place
    // in the body, without any selection.
    if (!entra) {
        if (m_storia != Storia::Corpo) {
            m_storia = Storia::Corpo;
            colloca(m_corpoSalvato);
        }
        return;
    }
    // A reference to the member, so the name chosen below is remembered and the next entry finds
    // the part already there.
    QString &parte = s == Storia::Intestazione ? m_parteIntestazione : m_partePiePagina;
    if (parte.isEmpty()) {
        // A template without this part gets one, referenced by the section.
        const bool testa = s == Storia::Intestazione;
        const QString base = dirRel(m_parteCorpo) + (testa ? QStringLiteral("header") : QStringLiteral("footer"));
        // Part names that differ only in case count as the same name, so the comparison ignores
        // case, across both the parsed parts and the others. With header1.xml taken, the new part
        // is header2.xml.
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
        NodoXml x = m_albero->nuovoDocumento();
        NodoXml r = x.createElement(testa ? QStringLiteral("w:hdr") : QStringLiteral("w:ftr"));
        r.setAttribute(QStringLiteral("xmlns:w"), NsW);
        r.setAttribute(QStringLiteral("xmlns:r"), NsR);
        // One empty paragraph, so that inizio has somewhere to put the cursor.
        r.appendChild(x.createElement(QStringLiteral("w:p")));
        x.appendChild(r);
        m_xml.insert(parte, x);
        NodoXml &rels = m_xml[m_parteRelsCorpo];
        QSet<QString> ids;
        for (const NodoXml &e : figli(rels.documentElement(), QStringLiteral("Relationship")))
            ids << e.attribute(QStringLiteral("Id"));
        QString id;
        // The assignment inside the condition leaves id at the first value not in use when the
        // loop stops; the body has nothing to do.
        for (int k = 1; ids.contains(id = QStringLiteral("rIdNerilo%1").arg(k)); ++k) {
        }
        NodoXml rel = rels.createElement(QStringLiteral("Relationship"));
        rel.setAttribute(QStringLiteral("Id"), id);
        rel.setAttribute(QStringLiteral("Type"), testa ? RelIntestazione : RelPiePagina);
        // The target is relative to the folder of the body's part: word/header1.xml is written as
        // header1.xml. The content type entry below uses the full name with a leading slash
        // instead.
        rel.setAttribute(QStringLiteral("Target"), parte.mid(dirRel(m_parteCorpo).size()));
        rels.documentElement().appendChild(rel);
        NodoXml &tipi = m_xml[QStringLiteral("[Content_Types].xml")];
        NodoXml o = tipi.createElement(QStringLiteral("Override"));
        o.setAttribute(QStringLiteral("PartName"), QLatin1Char('/') + parte);
        o.setAttribute(QStringLiteral("ContentType"), testa ? TipoIntestazione : TipoPiePagina);
        tipi.documentElement().appendChild(o);
        NodoXml &corpo = m_xml[m_parteCorpo];
        NodoXml body = figlio(corpo.documentElement(), QStringLiteral("w:body"));
        // The section properties directly under w:body describe the last section, and that is
        // where the reference goes. If missing they are appended, since they must close the body.
        NodoXml sectPr = figlio(body, QStringLiteral("w:sectPr"));
        if (sectPr.isNull()) {
            sectPr = corpo.createElement(QStringLiteral("w:sectPr"));
            body.appendChild(sectPr);
        }
        // The reference uses the r: prefix, which must be declared for the part to be readable.
        if (!corpo.documentElement().hasAttribute(QStringLiteral("xmlns:r")))
            corpo.documentElement().setAttribute(QStringLiteral("xmlns:r"), NsR);
        NodoXml ref = corpo.createElement(testa ? QStringLiteral("w:headerReference") : QStringLiteral("w:footerReference"));
        ref.setAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
        ref.setAttribute(QStringLiteral("r:id"), id);
        // References come first in a section, headers before footers.
        NodoXml dopo = sectPr.firstChildElement();
        // A header reference goes after the existing header ones, a footer reference after those
        // of both kinds.
        while (!dopo.isNull() && (dopo.tagName() == QLatin1String("w:headerReference")
                                  || (!testa && dopo.tagName() == QLatin1String("w:footerReference"))))
            dopo = dopo.nextSiblingElement();
        inserisciPrima(sectPr, ref, dopo);
    }
    // Going straight from header to footer keeps the place saved on leaving the body, which is
    // where the cursor must return.
    if (m_storia == Storia::Corpo)
        m_corpoSalvato = m_attivo;
    // The story changes before inizio is called, because inizio looks in the story in use.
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
        // With characters 2 to 6 selected, moving by 3 starts from 6 and takes two more steps, to
        // 8; moving by -1 just collapses to 2.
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
        // Deleting the selection counts as one character, however long it was.
        --n;
    }
    if (n > 0) {
        const Pos a = m_attivo;
        const Pos b = avanza(a, n);
        // At the end of the story avanza cannot move and there is nothing to delete. Elsewhere a
        // paragraph mark counts as a character, so deleting it joins two paragraphs.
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
    // A selection holding just a paragraph mark is left alone, whereas cancellaCaratteri would
    // delete it and join the paragraphs.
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
    const QList<NodoXml> lista = paragrafi();
    const int ia = int(lista.indexOf(a.p)), ib = int(lista.indexOf(b.p));
    // Each paragraph mark inside the selection reads as a carriage return: from 2 in "abcd" to 2
    // in "efg" gives "cd", the return and "ef".
    QString s = testoParagrafo(a.p).mid(a.off) + QLatin1Char('\r');
    for (int i = ia + 1; i < ib; ++i)
        s += testoParagrafo(lista[i]) + QLatin1Char('\r');
    return s + testoParagrafo(b.p).left(b.off);
}

void DocumentoDocx::cellaADestra(int n)
{
    for (int k = 0; k < n; ++k) {
        // Looked up again at each step, since the previous one moved the cursor to another cell.
        const NodoXml tc = antenato(m_attivo.p, "w:tc");
        if (tc.isNull())
            throw ErroreDocumento(ErroreDocumento::NonInTabella, QStringLiteral("Il cursore non si trova in una tabella"));
        NodoXml tbl = antenato(tc, "w:tbl");
        // The next cell of the row, else the first of the next row: found
        // from the cell itself, so that filling a long table stays linear.
        NodoXml destinazione = tc.nextSiblingElement(QStringLiteral("w:tc"));
        // Runs on while no cell is found, so a row without cells is passed over.
        for (NodoXml tr = tc.parentNode().toElement().nextSiblingElement(QStringLiteral("w:tr"));
             destinazione.isNull() && !tr.isNull(); tr = tr.nextSiblingElement(QStringLiteral("w:tr")))
            destinazione = tr.firstChildElement(QStringLiteral("w:tc"));
        if (destinazione.isNull()) {
            // Past the last cell: a new row like the last one, empty.
            const NodoXml ultima = figli(tbl, QStringLiteral("w:tr")).last();
            NodoXml riga = ultima.cloneNode(true).toElement();
            // Each copied cell keeps its properties and its first direct paragraph, emptied but
            // with its format, so the new row looks like the one above.
            for (NodoXml cella : figli(riga, QStringLiteral("w:tc"))) {
                NodoXml primoP = figlio(cella, QStringLiteral("w:p"));
                // The nodes to drop are gathered first: removing them during the walk would break
                // the chain of siblings.
                QList<NodoXml> via;
                for (NodoXml c = cella.firstChild(); !c.isNull(); c = c.nextSibling())
                    if (!eTag(c, "w:tcPr") && c != primoP)
                        via << c;
                for (const NodoXml &c : via)
                    cella.removeChild(c);
                if (primoP.isNull()) {
                    // A cell must hold at least one paragraph, and the selection below needs one
                    // too.
                    cella.appendChild(cella.ownerDocument().createElement(QStringLiteral("w:p")));
                } else {
                    for (const NodoXml &c : inRiga(primoP))
                        primoP.removeChild(c);
                }
            }
            tbl.insertAfter(riga, ultima);
            // Reported after the copied content has been cleared out, so only what really enters
            // the document is passed on.
            entrato(riga);
            destinazione = figlio(riga, QStringLiteral("w:tc"));
        }
        // Moving by cell selects the cell's content, as Word does.
        const QList<NodoXml> ps = paragrafiDi(destinazione);
        colloca({ps.first(), 0});
        estendiA({ps.last(), lunghezza(ps.last())});
    }
}

void DocumentoDocx::selezionaTabella()
{
    const NodoXml tbl = antenato(m_attivo.p, "w:tbl");
    if (tbl.isNull())
        throw ErroreDocumento(ErroreDocumento::NonInTabella, QStringLiteral("Il cursore non si trova in una tabella"));
    const QList<NodoXml> dentro = paragrafiDi(tbl);
    const QList<NodoXml> lista = paragrafi();
    const int dopo = int(lista.indexOf(dentro.last())) + 1;
    colloca({dentro.first(), 0});
    // Ending at the start of the paragraph after the table puts the last cell's mark inside the
    // selection. If the table closes the story, the selection ends with its last text.
    estendiA(dopo < lista.size() ? Pos{lista[dopo], 0} : Pos{dentro.last(), lunghezza(dentro.last())});
}

void DocumentoDocx::paragrafoGiu(int n, bool estendi)
{
    const QList<NodoXml> lista = paragrafi();
    Pos p = m_attivo;
    for (int k = 0; k < n; ++k) {
        const int i = int(lista.indexOf(p.p));
        if (i + 1 < lista.size()) {
            p = {lista[i + 1], 0};
        } else {
            // With no paragraph below, the move ends at the end of the last one and the remaining
            // steps are dropped.
            p.off = lunghezza(p.p);
            break;
        }
    }
    estendi ? estendiA(p) : colloca(p);
}

void DocumentoDocx::paragrafoSu(int n, bool estendi)
{
    const QList<NodoXml> lista = paragrafi();
    Pos p = m_attivo;
    for (int k = 0; k < n; ++k) {
        // From inside a paragraph the first step goes to its start. At offset 4 of the third
        // paragraph, n = 2 ends at the start of the second.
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
    // The column is taken once, before moving. Passing from column 8 through a line of 3
    // characters, the cursor returns to 8 on the next long line.
    const int colonna = colonnaIn(p);
    for (int k = 0; k < n; ++k)
        p = rigaSuccessiva(p, colonna);
    colloca(p);
}

void DocumentoDocx::rigaSu(int n)
{
    Pos p = m_attivo;
    // As in rigaGiu, the starting column is kept for the whole move.
    const int colonna = colonnaIn(p);
    for (int k = 0; k < n; ++k)
        p = rigaPrecedente(p, colonna);
    colloca(p);
}

void DocumentoDocx::inizioRiga(bool estendi)
{
    Pos p = m_attivo;
    // Lines are those of righeDi, ended by breaks in the text; where the page would wrap them
    // plays no part.
    for (const auto &[da, a] : righeDi(p.p))
        if (p.off >= da && p.off <= a) {
            p.off = da;
            break;
        }
    estendi ? estendiA(p) : colloca(p);
}

void DocumentoDocx::selezionaRiga(bool conFineRiga)
{
    // Collapses any selection to the start of the cursor's line, which becomes the anchor.
    inizioRiga(false);
    const Pos inizioR = m_attivo;
    const auto righe = righeDi(inizioR.p);
    int fineMarca = righe.last().second;
    bool ultima = true;
    for (const auto &[da, a] : righe)
        if (da == inizioR.off) {
            fineMarca = a;
            // The last line of a paragraph ends with the paragraph mark and not with a break, so
            // taking its end means crossing into the next paragraph.
            ultima = a == righe.last().second;
            break;
        }
    if (!ultima) {
        // One past the break, so that it is included: in "ab", 11, "cd" the first line selects
        // from 0 to 3.
        estendiA({inizioR.p, fineMarca + 1});
    } else {
        const QList<NodoXml> lista = paragrafi();
        const int i = int(lista.indexOf(inizioR.p));
        if (i + 1 >= lista.size()) {
            // The last mark of the story cannot be taken: the line ends before it.
            estendiA({inizioR.p, fineMarca});
            return;
        }
        // The start of the next paragraph takes in this one's mark.
        estendiA({lista[i + 1], 0});
    }
    // One step back leaves the end mark out, be it a break or a paragraph mark: the 0 to 3 above
    // becomes 0 to 2.
    if (!conFineRiga)
        estendiA(arretra(m_attivo, 1));
}

void DocumentoDocx::inizioDocumento() { colloca(inizio()); }
void DocumentoDocx::fineDocumento() { colloca(fine()); }

void DocumentoDocx::taglia()
{
    // With nothing selected, what was cut before stays available.
    if (selezioneVuota())
        return;
    const auto [a, b] = ordinata();
    m_appunti.clear();
    if (a.p == b.p) {
        m_appuntiInRiga = true;
        // The runs are split at both ends, so whole nodes can be copied. Bookmarks at the start
        // are passed over and stay in place, as they do in the deletion that follows.
        const NodoXml da = punto(a.p, a.off, true);
        const NodoXml fino = punto(a.p, b.off, false);
        for (NodoXml c = da; !c.isNull() && c != fino; c = c.nextSibling())
            m_appunti << c.cloneNode(true).toElement();
    } else {
        // Across paragraphs both ends must be at offset 0 under the same parent: what is taken is
        // the blocks from a up to, but not including, b.
        if (a.off != 0 || b.off != 0 || a.p.parentNode() != b.p.parentNode())
            throw ErroreDocumento(ErroreDocumento::SelezioneNonAmmessa,
                                  QStringLiteral("Si possono tagliare solo paragrafi interi o parte di un paragrafo"));
        m_appuntiInRiga = false;
        for (NodoXml n = a.p; !n.isNull() && n != b.p; n = n.nextSibling())
            if (n.isElement())
                m_appunti << n.cloneNode(true).toElement();
    }
    cancellaIntervallo(a, b);
}

void DocumentoDocx::incolla()
{
    if (m_appunti.isEmpty())
        return;
    QList<NodoXml> copie;
    // Pastes copies and keeps the originals, so the same content can be pasted again.
    for (const NodoXml &e : m_appunti)
        copie << e.cloneNode(true).toElement();
    rendiUniciSegnalibri(copie);
    // Whole blocks go in through inserisciBlocchi, which replaces the selection by itself; parts
    // of a paragraph need it deleted first.
    if (!m_appuntiInRiga) {
        inserisciBlocchi(copie);
        return;
    }
    if (!selezioneVuota()) {
        const auto [a, b] = ordinata();
        cancellaIntervallo(a, b);
    }
    // Each node goes in at the cursor, which moves on by its width, so the pieces keep their
    // order.
    for (const NodoXml &e : copie)
        inserisciNodoInRiga(e, larghezza(e));
}

// ---------------------------------------------------------------- formats

void DocumentoDocx::cambiaFormatoCarattere(const std::function<void(NodoXml &)> &modifica)
{
    // Without a selection the document does not change: the new format waits in m_formato for the
    // next typed text and is lost if the cursor moves first.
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
    const QList<NodoXml> lista = paragrafi();
    const int ia = int(lista.indexOf(a.p)), ib = int(lista.indexOf(b.p));
    for (int i = ia; i <= ib; ++i) {
        NodoXml p = lista[i];
        // The first paragraph counts from the start of the selection and the last up to its end;
        // those between are taken whole.
        const int s = i == ia ? a.off : 0;
        const int e = i == ib ? b.off : lunghezza(p);
        if (s < e) {
            // Runs are split at both ends, so the change touches whole runs and the text just
            // outside keeps its format.
            NodoXml c = punto(p, s, true);
            const NodoXml fino = punto(p, e, false);
            for (; !c.isNull() && c != fino; c = c.nextSibling())
                if (eTag(c, "w:r")) {
                    NodoXml rPr = assicuraPrimo(c.toElement(), QStringLiteral("w:rPr"));
                    modifica(rPr);
                }
        }
        // In each paragraph but the last the selection includes the mark, whose format is kept in
        // the paragraph's properties. An empty paragraph in the middle takes the format this way
        // too.
        if (i != ib) {
            NodoXml rPr = assicuraInOrdine(assicuraPrimo(p, QStringLiteral("w:pPr")), QStringLiteral("w:rPr"), OrdinePPr);
            modifica(rPr);
        }
    }
}

void DocumentoDocx::cambiaFormatoParagrafo(const std::function<void(NodoXml &)> &modifica)
{
    const auto [a, b] = ordinata();
    const QList<NodoXml> lista = paragrafi();
    const int ia = int(lista.indexOf(a.p));
    int ib = int(lista.indexOf(b.p));
    // A selection ending at the very start of a paragraph holds none of it. From the second
    // paragraph to the start of the fourth, the second and third change.
    if (ib > ia && b.off == 0)
        --ib;
    for (int i = ia; i <= ib; ++i) {
        NodoXml pPr = assicuraPrimo(lista[i], QStringLiteral("w:pPr"));
        modifica(pPr);
    }
}

int DocumentoDocx::cmInTwip(double cm)
{
    // Centimetres become points, then twentieths of a point: 2.54 cm is 72 points and 1440, 1 cm
    // gives 567. The middle step is in single precision, which can decide the rounding of a value
    // close to a half.
    const float punti = float(cm) * 72.0f / 2.54f;
    return int(std::lround(double(punti) * 20.0));
}

void DocumentoDocx::carattere(const QString &nome, double punti)
{
    cambiaFormatoCarattere([&](NodoXml &rPr) {
        NodoXml f = assicuraInOrdine(rPr, QStringLiteral("w:rFonts"), OrdineRPr);
        // The font is named for each class of characters, or some scripts would keep the previous
        // one.
        for (const char *a : {"w:ascii", "w:hAnsi", "w:cs", "w:eastAsia"})
            f.setAttribute(QLatin1String(a), nome);
        // Sizes are stored in half points, so 10.5 is written as 21; finer fractions are rounded.
        const QString mezzi = QString::number(std::lround(punti * 2.0));
        assicuraInOrdine(rPr, QStringLiteral("w:sz"), OrdineRPr).setAttribute(QStringLiteral("w:val"), mezzi);
        assicuraInOrdine(rPr, QStringLiteral("w:szCs"), OrdineRPr).setAttribute(QStringLiteral("w:val"), mezzi);
    });
}

void DocumentoDocx::grassetto(bool attivo)
{
    cambiaFormatoCarattere([&](NodoXml &rPr) { impostaOnOff(rPr, QStringLiteral("w:b"), attivo); });
}

void DocumentoDocx::corsivo(bool attivo)
{
    cambiaFormatoCarattere([&](NodoXml &rPr) { impostaOnOff(rPr, QStringLiteral("w:i"), attivo); });
}

void DocumentoDocx::barrato(bool attivo)
{
    cambiaFormatoCarattere([&](NodoXml &rPr) { impostaOnOff(rPr, QStringLiteral("w:strike"), attivo); });
}

void DocumentoDocx::sottolineato(bool attivo)
{
    cambiaFormatoCarattere([&](NodoXml &rPr) {
        // Turning underline off writes "none" instead of removing the element, so an underline
        // coming from a style is overridden too.
        assicuraInOrdine(rPr, QStringLiteral("w:u"), OrdineRPr)
            .setAttribute(QStringLiteral("w:val"), attivo ? QStringLiteral("single") : QStringLiteral("none"));
    });
}

void DocumentoDocx::cancellaTabulazioni()
{
    // Removes the paragraph's own tab stops; those its style defines remain in force.
    cambiaFormatoParagrafo([](NodoXml &pPr) { rimuoviFiglio(pPr, QStringLiteral("w:tabs")); });
}

void DocumentoDocx::aggiungiTabulazione(double posizioneCm, int allineamento)
{
    static const char *nomi[] = {"left", "center", "right", "decimal", "bar"};
    // A number outside 0 to 4 takes the nearest name: -1 gives "left", 7 gives "bar".
    const QString val = QLatin1String(nomi[std::clamp(allineamento, 0, 4)]);
    const int pos = cmInTwip(posizioneCm);
    cambiaFormatoParagrafo([&](NodoXml &pPr) {
        NodoXml tabs = assicuraInOrdine(pPr, QStringLiteral("w:tabs"), OrdinePPr);
        NodoXml dopo;
        // Stops stay in rising order, one per position. With 500 and 1000 present, 700 goes before
        // 1000, while 500 replaces the old stop there.
        for (NodoXml t : figli(tabs, QStringLiteral("w:tab"))) {
            const int suo = t.attribute(QStringLiteral("w:pos")).toInt();
            if (suo == pos) {
                tabs.removeChild(t);
            } else if (suo > pos && dopo.isNull()) {
                dopo = t;
            }
        }
        NodoXml t = tabs.ownerDocument().createElement(QStringLiteral("w:tab"));
        t.setAttribute(QStringLiteral("w:val"), val);
        t.setAttribute(QStringLiteral("w:leader"), QStringLiteral("none"));
        t.setAttribute(QStringLiteral("w:pos"), QString::number(pos));
        inserisciPrima(tabs, t, dopo);
    });
}

void DocumentoDocx::rientroSinistro(double cm)
{
    const QString twip = QString::number(cmInTwip(cm));
    cambiaFormatoParagrafo([&](NodoXml &pPr) {
        // Sets the left indent alone; a first-line or right indent on the same element is kept.
        assicuraInOrdine(pPr, QStringLiteral("w:ind"), OrdinePPr).setAttribute(QStringLiteral("w:left"), twip);
    });
}

void DocumentoDocx::allineamento(AllineamentoParagrafo a)
{
    static const char *nomi[] = {"left", "center", "right", "both"};
    cambiaFormatoParagrafo([&](NodoXml &pPr) {
        // The enumeration's value is the index, so its order must match the names above; "both" is
        // justified text.
        assicuraInOrdine(pPr, QStringLiteral("w:jc"), OrdinePPr).setAttribute(QStringLiteral("w:val"), QLatin1String(nomi[int(a)]));
    });
}

void DocumentoDocx::spaziatura(double primaPunti, double dopoPunti)
{
    cambiaFormatoParagrafo([&](NodoXml &pPr) {
        NodoXml s = assicuraInOrdine(pPr, QStringLiteral("w:spacing"), OrdinePPr);
        // Spacing is in twentieths of a point: 6 points are written as 120. Line spacing, an
        // attribute of the same element, is not touched.
        s.setAttribute(QStringLiteral("w:before"), QString::number(std::lround(primaPunti * 20)));
        s.setAttribute(QStringLiteral("w:after"), QString::number(std::lround(dopoPunti * 20)));
    });
}

void DocumentoDocx::bordoInferioreDoppio()
{
    cambiaFormatoParagrafo([](NodoXml &pPr) {
        // The old borders go first, because the sides below are appended and would otherwise stand
        // beside them.
        rimuoviFiglio(pPr, QStringLiteral("w:pBdr"));
        NodoXml b = assicuraInOrdine(pPr, QStringLiteral("w:pBdr"), OrdinePPr);
        auto lato = [&](const char *nome, bool doppio, int spazio) {
            NodoXml e = b.ownerDocument().createElement(QLatin1String(nome));
            // The unused sides are written as "nil", which also turns off a border set by the
            // style.
            e.setAttribute(QStringLiteral("w:val"), doppio ? QStringLiteral("double") : QStringLiteral("nil"));
            if (doppio) {
                e.setAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));     // eighths of a point
                e.setAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
                e.setAttribute(QStringLiteral("w:shadow"), QStringLiteral("0"));
            }
            e.setAttribute(QStringLiteral("w:space"), QString::number(spazio));
            b.appendChild(e);
        };
        // Top, left, bottom, right is the order the format requires for these elements.
        lato("w:top", false, 1);
        lato("w:left", false, 4);
        lato("w:bottom", true, 1);
        lato("w:right", false, 4);
    });
}

// ---------------------------------------------------------------- tables

void DocumentoDocx::inserisciTabella(const TabellaDocumento &t)
{
    NodoXml d = doc();
    auto el = [&](const QString &nome, std::initializer_list<std::pair<const char *, QString>> attributi = {}) {
        NodoXml e = d.createElement(nome);
        for (const auto &[k, v] : attributi)
            e.setAttribute(QLatin1String(k), v);
        return e;
    };
    QList<int> colonne;
    int totale = 0;
    for (double cm : t.larghezzeCm) {
        // The total adds up the rounded widths, so the table's width equals the sum of the columns
        // written in the grid.
        colonne << cmInTwip(cm);
        totale += colonne.last();
    }
    NodoXml tbl = el(QStringLiteral("w:tbl"));
    NodoXml tblPr = el(QStringLiteral("w:tblPr"));
    tblPr.appendChild(el(QStringLiteral("w:tblW"), {{"w:w", QString::number(totale)}, {"w:type", QStringLiteral("dxa")}}));
    if (t.bordi) {
        NodoXml bordi = el(QStringLiteral("w:tblBorders"));
        for (const char *lato : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
            bordi.appendChild(el(QLatin1String(lato), {{"w:val", QStringLiteral("single")}, {"w:sz", QStringLiteral("4")},
                                                        {"w:space", QStringLiteral("0")}, {"w:color", QStringLiteral("auto")}}));
        tblPr.appendChild(bordi);
    }
    // With a fixed layout the columns keep the widths given, whatever the cells contain.
    tblPr.appendChild(el(QStringLiteral("w:tblLayout"), {{"w:type", QStringLiteral("fixed")}}));
    tbl.appendChild(tblPr);
    NodoXml grid = el(QStringLiteral("w:tblGrid"));
    for (int w : colonne)
        grid.appendChild(el(QStringLiteral("w:gridCol"), {{"w:w", QString::number(w)}}));
    tbl.appendChild(grid);

    // Indexed by the values of the two alignment enumerations, whose order must match.
    static const char *jc[] = {"left", "center", "right", "both"};
    static const char *va[] = {"top", "center", "bottom"};
    bool primaCella = true;
    for (const QList<CellaTabella> &riga : t.righe) {
        NodoXml tr = el(QStringLiteral("w:tr"));
        int colonna = 0;
        for (const CellaTabella &c : riga) {
            // A count of zero or less is treated as one column.
            const int span = std::max(1, c.colonneUnite);
            int larghezzaCella = 0;
            // A merged cell is as wide as the columns it covers: with 1000, 2000 and 1500, two
            // columns from the second give 3500. Columns beyond the last defined one add nothing.
            for (int k = colonna; k < colonna + span && k < colonne.size(); ++k)
                larghezzaCella += colonne[k];
            colonna += span;
            NodoXml tc = el(QStringLiteral("w:tc"));
            // The cell's properties are added in the order the format prescribes: width, span,
            // vertical merge, shading, alignment.
            NodoXml tcPr = el(QStringLiteral("w:tcPr"));
            tcPr.appendChild(el(QStringLiteral("w:tcW"), {{"w:w", QString::number(larghezzaCella)}, {"w:type", QStringLiteral("dxa")}}));
            if (span > 1)
                tcPr.appendChild(el(QStringLiteral("w:gridSpan"), {{"w:val", QString::number(span)}}));
            // The first cell of a vertical merge says "restart"; an element without a value
            // continues the merge from above.
            if (c.unione == UnioneVerticale::Inizio)
                tcPr.appendChild(el(QStringLiteral("w:vMerge"), {{"w:val", QStringLiteral("restart")}}));
            else if (c.unione == UnioneVerticale::Continua)
                tcPr.appendChild(el(QStringLiteral("w:vMerge")));
            if (!c.sfondo.isEmpty())
                tcPr.appendChild(el(QStringLiteral("w:shd"), {{"w:val", QStringLiteral("clear")}, {"w:color", QStringLiteral("auto")},
                                                               {"w:fill", c.sfondo.toUpper()}}));
            tcPr.appendChild(el(QStringLiteral("w:vAlign"), {{"w:val", QLatin1String(va[int(c.verticale)])}}));
            tc.appendChild(tcPr);
            NodoXml rPr;
            if (c.grassetto) {
                rPr = el(QStringLiteral("w:rPr"));
                rPr.appendChild(el(QStringLiteral("w:b")));
            }
            // A cell's text may hold paragraph breaks: one paragraph each.
            const QStringList pezzi = ripulito(c.testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                          .replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n'));
            for (const QString &pezzo : pezzi) {
                NodoXml p = el(QStringLiteral("w:p"));
                NodoXml pPr = el(QStringLiteral("w:pPr"));
                pPr.appendChild(el(QStringLiteral("w:jc"), {{"w:val", QLatin1String(jc[int(c.allineamento)])}}));
                p.appendChild(pPr);
                // The start and end go in next to each other, marking a point ahead of the cell's
                // text. The flag falls after the first paragraph, so the bookmark is written once
                // in the table.
                if (primaCella && !t.segnalibroPrimaCella.isEmpty()) {
                    const QString id = nuovoIdSegnalibro();
                    p.appendChild(el(QStringLiteral("w:bookmarkStart"), {{"w:id", id}, {"w:name", t.segnalibroPrimaCella}}));
                    p.appendChild(el(QStringLiteral("w:bookmarkEnd"), {{"w:id", id}}));
                }
                primaCella = false;
                // An empty piece still gets its paragraph, without a run. Splitting gives at least
                // one piece, so no cell is left without a paragraph.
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
        QList<NodoXml> via;
        // Done before the table enters the document, so the search cannot find the bookmark just
        // made. The body has an index of bookmarks by name; a header or footer is searched node by
        // node, ignoring case.
        if (m_storia == Storia::Corpo) {
            via = m_segnalibri.inizi(t.segnalibroPrimaCella);
        } else {
            for (const NodoXml &e : SegnalibriIn(radice()))
                if (EInizioSegnalibro(e)
                    && e.attribute(QStringLiteral("w:name")).compare(t.segnalibroPrimaCella, Qt::CaseInsensitive) == 0)
                    via << e;
        }
        for (const NodoXml &n : via)
            togli(n);
        ripulisciSegnalibri();
    }
    // Inserted last, through the common path: the selection is replaced and the cursor ends up in
    // the paragraph after the table.
    inserisciBlocchi({tbl});
}

// ---------------------------------------------------------------- reading back

namespace {
QString testoStoria(const NodoXml &radice)
{
    QStringList righe;
    // Paragraphs inside tables are included wherever paragrafiDi lists them. Line and page breaks
    // stay as characters 11 and 12, so a line feed here always means a new paragraph.
    for (const NodoXml &p : paragrafiDi(radice))
        righe << testoParagrafo(p);
    return righe.join(QLatin1Char('\n'));
}
} // namespace

QString DocumentoDocx::testoCorpo() const
{
    // Reads the body's part directly instead of through radice, so the result is the same while a
    // header or footer is being edited.
    return testoStoria(figlio(m_xml[m_parteCorpo].documentElement(), QStringLiteral("w:body")));
}

QString DocumentoDocx::testoIntestazione() const
{
    // A header that does not exist reads as empty text; asking for it does not create one, as
    // entering it would.
    return m_parteIntestazione.isEmpty() ? QString() : testoStoria(m_xml[m_parteIntestazione].documentElement());
}

QString DocumentoDocx::testoPiePagina() const
{
    return m_partePiePagina.isEmpty() ? QString() : testoStoria(m_xml[m_partePiePagina].documentElement());
}

