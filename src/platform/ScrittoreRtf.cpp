/*
 * Turns a laid-out document into RTF held in memory, and on request writes it to a file. A first
 * pass over the pages gathers the fonts, the backgrounds and the highest start of the flow,
 * because the head of the RTF comes before the text that refers to its tables by number. The
 * footer and the pages follow, each page with its positioned elements as frames first and then its
 * flow as paragraphs and table rows. Element positions count from the page's edge, indents and
 * cell edges from the left margin.
 */
#include "platform/ScrittoreRtf.h"
#include "platform/ErroriSistema.h"
#include "platform/Impaginatore.h"

#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cerrno>

namespace {

QByteArray n(double twips) { return QByteArray::number(qRound(twips)); }

class Scrittore
{
public:
    explicit Scrittore(const Impaginatore &d) : m_d(d) {}

    QByteArray scrivi()
    {
        raccogli();
        QByteArray out;
        out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
        for (qsizetype i = 0; i < m_font.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 " + TestoRtf(m_font.at(i)) + ";}";
        // The lone semicolon makes entry 0 the reader's automatic colour, so the gathered colours
        // are numbered from 1.
        out += "}\r\n{\\colortbl;";
        for (const QColor &c : m_colori)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ";";
        out += "}\r\n";
        const double w = m_d.larghezzaPagina(), h = m_d.altezzaPagina();
        out += "\\paperw" + n(w) + "\\paperh" + n(h) + "\\margl" + n(margL()) + "\\margr" + n(margR()) + "\\margt" +
               n(m_alto) + "\\margb" + n(m_d.margineInferiore());
        if (m_d.orizzontale())
            out += "\\landscape";
        out += "\r\n\\sectd\\pgwsxn" + n(w) + "\\pghsxn" + n(h) + "\\footery" + n(m_d.distanzaPiePagina());
        if (m_d.orizzontale())
            out += "\\lndscpsxn";
        out += "\r\n";
        // The footer belongs to the section and has to stand before its first paragraph.
        out += piede();
        for (int p = 1; p <= m_d.numeroPagine(); ++p) {
            // A page of the preview starts a page of the document: an empty
            // paragraph that breaks before itself, never a bare \page that the
            // first table row of the page would swallow.
            if (p > 1)
                out += "\\pard\\plain\\pagebb\\fs2\\sl-1\\slmult0\\par\r\n";
            out += pagina(p);
        }
        // The closing mark a document needs after a table, as low as it goes:
        // a full last page must not give it a page of its own.
        out += "\\pard\\plain\\fs2\\sl-1\\slmult0\\par}\r\n";
        return out;
    }

private:
    double margL() const { return m_d.margineSinistro(); }
    double margR() const { return m_d.margineDestro(); }

    void raccogli()
    {
        auto font = [&](const QString &nome) {
            // The same replacement as in carattere, or an element with no font name would not be
            // found there.
            const QString f = nome.isEmpty() ? QStringLiteral("Arial") : nome;
            if (!m_font.contains(f))
                m_font << f;
        };
        // Arial goes in first to be font 0, the one \deff0 names and carattere falls back to.
        font(QStringLiteral("Arial"));
        font(m_d.caratterePiePagina().nome);
        // A report may start its flow above the top margin (a title at a set
        // height): the document's margin is the highest start, or every page
        // would come out lower than in the preview and run over.
        m_alto = m_d.margineSuperiore();
        for (const PaginaStampa &p : m_d.pagine())
            for (const ElementoPagina &e : p.elementi) {
                if (e.origine == ElementoPagina::Origine::Flusso)
                    m_alto = std::min(m_alto, e.rett.top());
                font(e.carattere.nome);
                if (e.sfondo.isValid() && !m_colori.contains(e.sfondo))
                    m_colori << e.sfondo;
            }
    }

    // Sizes go out in half points: 10.5 points give \fs21. The closing space ends the last control
    // word, which would otherwise swallow a digit or letter at the start of the text. Callers open
    // a group before it, so the style ends with that group.
    QByteArray carattere(const Carattere &c) const
    {
        QByteArray s = "\\f" + QByteArray::number(std::max<qsizetype>(0, m_font.indexOf(c.nome.isEmpty() ? QStringLiteral("Arial") : c.nome))) +
                       "\\fs" + QByteArray::number(qRound(c.punti * 2));
        if (c.grassetto)
            s += "\\b";
        if (c.corsivo)
            s += "\\i";
        if (c.sottolineato)
            s += "\\ul";
        if (c.barrato)
            s += "\\strike";
        return s + ' ';
    }

    static QByteArray allineamento(Allineamento a)
    {
        switch (a) {
        case Allineamento::Centro: return "\\qc";
        case Allineamento::Destra: return "\\qr";
        default: return "\\ql";
        }
    }

    // Hard breaks inside one element are line breaks of its paragraph.
    static QByteArray testo(const ElementoPagina &e)
    {
        QString t = e.testoSorgente();
        // TestoRtf makes character 11 a \line, where a newline would become \par and end the
        // paragraph.
        t.replace(QLatin1Char('\n'), QChar(11));
        return TestoRtf(t);
    }

    // Two tab stops share out one line: the first part starts at the left margin, the second is
    // centred on the text width, the third ends at the right margin. A width of 9000 twips puts
    // the stops at 4500 and 9000.
    QByteArray piede() const
    {
        const QStringList parti = m_d.partiPiePagina();
        if (parti.isEmpty())
            return {};
        const double larghezza = m_d.larghezzaPagina() - margL() - margR();
        QByteArray s = "{\\footer\\pard\\plain\\tqc\\tx" + n(larghezza / 2) + "\\tqr\\tx" + n(larghezza) + "{" +
                       carattere(m_d.caratterePiePagina());
        for (qsizetype i = 0; i < parti.size(); ++i) {
            if (i > 0)
                s += "\\tab ";
            s += conCampi(parti.at(i));
        }
        return s + "}\\par}\r\n";
    }

    // Each turn takes the nearer of the two placeholders, writes the text before it, then its
    // field, and goes on after it. With the page number at 5 and the total at 12, a is taken first
    // and b on the next turn. The 1 is the result shown until the reader updates the field.
    static QByteArray conCampi(const QString &testo)
    {
        QByteArray s;
        qsizetype i = 0;
        while (i < testo.size()) {
            const qsizetype a = testo.indexOf(Impaginatore::SegnapostoPagina, i);
            const qsizetype b = testo.indexOf(Impaginatore::SegnapostoPagine, i);
            qsizetype prossimo = -1;
            bool totale = false;
            if (a >= 0 && (b < 0 || a < b))
                prossimo = a;
            else if (b >= 0) {
                prossimo = b;
                totale = true;
            }
            if (prossimo < 0) {
                s += TestoRtf(testo.mid(i));
                break;
            }
            s += TestoRtf(testo.mid(i, prossimo - i));
            s += totale ? "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}" : "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}";
            i = prossimo + (totale ? Impaginatore::SegnapostoPagine.size() : Impaginatore::SegnapostoPagina.size());
        }
        return s;
    }

    // A paragraph placed by its distance from the page's top left corner. The negative \absh makes
    // the height exact rather than a minimum; both sizes are at least 1 because 0 means automatic
    // in RTF.
    QByteArray cornice(const ElementoPagina &e) const
    {
        QByteArray s = "\\pard\\plain\\pvpg\\phpg\\posx" + n(e.rett.left()) + "\\posy" + n(e.rett.top()) + "\\absw" +
                       n(std::max(1.0, e.rett.width())) + "\\absh-" + n(std::max(1.0, e.rett.height())) + "\\nowrap";
        if (e.bordo)
            s += "\\box\\brdrs\\brdrw10";
        return s + allineamento(e.allineamento) + "{" + carattere(e.carattere) + testo(e) + "}\\par\r\n";
    }

    // In the flow, y is the bottom of the last element written, and the distance to the next top
    // becomes spacing: 2000 and 2120 give \sb120. Positioned lines and boxes are not written. A
    // flow element that is neither text nor cell leaves y alone, so its height goes into the next
    // gap.
    QByteArray pagina(int numero) const
    {
        const PaginaStampa &p = m_d.pagine().at(numero - 1);
        QByteArray out;
        // Frames first: they anchor on this page whatever the flow does.
        for (const ElementoPagina &e : p.elementi)
            if (e.origine == ElementoPagina::Origine::Posizionato && e.tipo != ElementoPagina::Tipo::Linea &&
                e.tipo != ElementoPagina::Tipo::Riquadro)
                out += cornice(e);
        double y = m_alto;
        for (qsizetype i = 0; i < p.elementi.size(); ++i) {
            const ElementoPagina &e = p.elementi.at(i);
            if (e.origine != ElementoPagina::Origine::Flusso)
                continue;
            const double spazio = std::max(0.0, e.rett.top() - y);
            if (e.tipo == ElementoPagina::Tipo::Testo) {
                out += "\\pard\\plain\\li" + n(e.rett.left() - margL()) + "\\ri" +
                       n(std::max(0.0, m_d.larghezzaPagina() - margR() - e.rett.right())) + "\\sb" + n(spazio) + "\\sa0" +
                       // Lines as far apart as in the preview, so that the page holds what it holds there.
                       (e.interlinea > 0 ? "\\sl-" + n(e.interlinea) + "\\slmult0" : QByteArray()) +
                       allineamento(e.allineamento) + "{" + carattere(e.carattere) + testo(e) + "}\\par\r\n";
                y = e.rett.bottom();
            } else if (e.tipo == ElementoPagina::Tipo::Cella) {
                // Neighbouring cells with the same idRiga make one row; i then jumps to its last
                // cell, so none is written twice.
                qsizetype fine = i;
                while (fine + 1 < p.elementi.size() && p.elementi.at(fine + 1).tipo == ElementoPagina::Tipo::Cella &&
                       p.elementi.at(fine + 1).idRiga == e.idRiga)
                    ++fine;
                // A table row has no spacing before it, so an empty paragraph of exactly that
                // height stands in. Gaps under 20 twips, one point, are left out.
                if (spazio >= 20)
                    out += "\\pard\\plain\\fs2\\sl-" + n(spazio) + "\\slmult0\\par\r\n";
                out += riga(p, i, fine);
                y = e.rett.bottom();
                i = fine;
            }
        }
        return out;
    }

    // All the cell definitions come first, then the contents in the same order: the reader pairs
    // them by position.
    QByteArray riga(const PaginaStampa &p, qsizetype da, qsizetype a) const
    {
        const ElementoPagina &prima = p.elementi.at(da);
        // The row is as high as in the preview, exactly: a reader's taller
        // default rows would push the page's last rows onto a page of their own.
        QByteArray s = "\\trowd\\trgaph60\\trleft" + n(prima.rett.left() - margL()) + "\\trrh-" + n(prima.altezzaRiga);
        for (qsizetype i = da; i <= a; ++i) {
            const ElementoPagina &e = p.elementi.at(i);
            // One more than the list index, to step over the automatic colour: the first gathered
            // colour is \clcbpat1.
            if (e.sfondo.isValid())
                s += "\\clcbpat" + QByteArray::number(m_colori.indexOf(e.sfondo) + 1);
            if (e.rigata)
                s += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            // \cellx is the cell's right edge, not its width; the left edge is the previous cell's
            // right, or \trleft for the first.
            s += "\\clvertalc\\cellx" + n(e.rett.right() - margL());
        }
        s += "\r\n";
        for (qsizetype i = da; i <= a; ++i) {
            const ElementoPagina &e = p.elementi.at(i);
            s += "\\pard\\plain\\intbl" + allineamento(e.allineamento) + "{" + carattere(e.carattere) + testo(e) +
                 "}\\cell\r\n";
        }
        return s + "\\row\r\n";
    }

    const Impaginatore &m_d;
    double m_alto = 0;
    QStringList m_font;
    QList<QColor> m_colori;
};

} // namespace

QByteArray TestoRtf(const QString &testo)
{
    QByteArray out;
    out.reserve(testo.size() + 16);
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo.at(i).unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\r') {
            out += "\\par ";
            if (i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == u'\n') {
            out += "\\par ";
        } else if (c == 11) {
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x20 || c == 0x7f) {
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(c)) + '?';
        }
    }
    return out;
}

QByteArray DocumentoRtf(const Impaginatore &documento) { return Scrittore(documento).scrivi(); }

bool EsportaRtf(const Impaginatore &documento, const QString &percorso, QString *errore)
{
    return ScriviFileIntero(percorso, DocumentoRtf(documento), errore);
}
