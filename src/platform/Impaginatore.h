#pragma once
// The page-layout component of every print preview: a document of A4 pages
// built with immediate layout (after a paragraph or a table the current
// position is exact), kept as a display list per page in twips and painted on
// any QPainter (preview, printer, PDF) or written as RTF.
//
// Lengths are twips (1/1440 inch) from the top-left corner of the sheet;
// wherever a length is taken, a text with a unit ("20mm", "0.75cm", "10pt",
// "1in") or a bare number of twips may be given (see Misura).

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QFont;
class QFontMetricsF;
class QPainter;
class QPagedPaintDevice;

// A length: twips, or a text with its unit, converted at once.
struct Misura
{
    double twips = 0;
    Misura(double t) : twips(t) {}
    Misura(int t) : twips(t) {}
    Misura(const QString &testo);
    Misura(const char *testo) : Misura(QString::fromUtf8(testo)) {}
};

// Twips of a length text: "mm", "cm", "in", "pt", "tw" or none (twips);
// "." or "," as decimal separator. An unreadable text is 0.
double Twips(const QString &misura);
// Millimetres of a width in twips, rounded to a whole number, halves to even:
// how the printouts place a text against a right edge or centre it.
int MillimetriInteri(double twips);

enum class Allineamento { Sinistra, Centro, Destra };

struct Carattere
{
    QString nome = QStringLiteral("Arial");
    double punti = 10;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool barrato = false;
    bool operator==(const Carattere &) const = default;
};

// The Qt font of a document font: Arial is drawn and measured with Liberation
// Sans (metric-compatible) registered from the installed files, sized in
// twips, unhinted, so that every machine breaks pages alike.
QFont FontDiStampa(const Carattere &c);

// One item of a page's display list.
struct ElementoPagina
{
    enum class Tipo {
        Testo,       // lines of text in a rectangle
        Cella,       // a table cell (lines of text), grouped by idRiga
        Linea,       // a line from rett.topLeft() to rett.bottomRight()
        Riquadro,    // an outlined rectangle
    };
    enum class Origine { Flusso, Posizionato };
    Tipo tipo = Tipo::Testo;
    Origine origine = Origine::Flusso;
    QRectF rett;              // twips, page coordinates
    QStringList righe;        // laid-out lines
    QList<bool> aCapo;        // per line: a hard break follows it
    Carattere carattere;
    Allineamento allineamento = Allineamento::Sinistra;
    bool centroVerticale = false;
    double interlinea = 0;    // twips between line tops
    double margineTesto = 0;  // horizontal inner padding of cells and boxes
    double margineVerticale = 0;
    QColor sfondo;            // invalid: none
    double spessore = 1;      // pen width, twips
    bool bordo = false;       // outlined: a text box with its flag, a cell of a fully ruled table
    bool rigata = false;      // a cell of a table with any ruling
    int idRiga = -1;          // table row (cells of one row share it)
    double altezzaRiga = 0;   // table row height, for RTF
    double sinistraTabella = 0;

    // The text as written, hard breaks as "\n" and soft wraps as blanks.
    QString testoSorgente() const;
};

struct PaginaStampa
{
    QVector<ElementoPagina> elementi;
};

class Impaginatore
{
public:
    // Tokens of the running footer, replaced when a page is drawn or read.
    static inline const QString SegnapostoPagina = QStringLiteral("{pagina}");
    static inline const QString SegnapostoPagine = QStringLiteral("{pagine}");
    static constexpr int TutteLeRighe = -1;
    static constexpr int TutteLeColonne = -1;
    static constexpr double LarghezzaA4 = 11906;  // 210 mm
    static constexpr double AltezzaA4 = 16838;    // 297 mm

    Impaginatore();

    // Document -------------------------------------------------------------
    // Landscape or portrait A4, for the next document.
    void impostaOrizzontale(bool orizzontale) { m_orizzontale = orizzontale; }
    bool orizzontale() const { return m_orizzontaleDoc; }
    // Discards the previous document and starts a new one with one page; the
    // margins, fonts and settings stay as they were set.
    void iniziaDocumento();
    // Ends the document: the page count is final and overlays may be added.
    void fineDocumento();
    bool documentoAperto() const { return m_aperto; }
    bool documentoFinito() const { return m_finito; }
    // Throws away the document (an empty document of no pages).
    void svuota();
    void nuovaPagina();
    int numeroPagine() const { return static_cast<int>(m_pagine.size()); }
    double larghezzaPagina() const;
    double altezzaPagina() const;

    // Page setup (twips) ---------------------------------------------------
    void impostaMargineSinistro(Misura m) { m_margine[0] = m.twips; }
    void impostaMargineDestro(Misura m) { m_margine[1] = m.twips; }
    void impostaMargineSuperiore(Misura m) { m_margine[2] = m.twips; }
    void impostaMargineInferiore(Misura m) { m_margine[3] = m.twips; }
    void impostaMargini(Misura sinistro, Misura destro, Misura superiore, Misura inferiore);
    // Distance of the header from the top and of the running footer from the
    // bottom edge.
    void impostaDistanzaIntestazione(Misura m) { m_distanzaIntestazione = m.twips; }
    void impostaDistanzaPiePagina(Misura m) { m_distanzaPiede = m.twips; }
    double margineSinistro() const { return m_margine[0]; }
    double margineDestro() const { return m_margine[1]; }
    double margineSuperiore() const { return m_margine[2]; }
    double margineInferiore() const { return m_margine[3]; }

    // Font and paragraph ---------------------------------------------------
    void impostaCarattere(const QString &nome, double punti);
    void impostaNomeCarattere(const QString &nome) { m_carattere.nome = nome; }
    void impostaDimensione(double punti) { m_carattere.punti = punti; }
    void impostaGrassetto(bool b) { m_carattere.grassetto = b; }
    void impostaCorsivo(bool b) { m_carattere.corsivo = b; }
    void impostaSottolineato(bool b) { m_carattere.sottolineato = b; }
    void impostaBarrato(bool b) { m_carattere.barrato = b; }
    const Carattere &carattere() const { return m_carattere; }
    void impostaAllineamento(Allineamento a) { m_allineamento = a; }
    Allineamento allineamento() const { return m_allineamento; }
    void impostaSpazioPrima(Misura m) { m_spazioPrima = m.twips; }
    void impostaSpazioDopo(Misura m) { m_spazioDopo = m.twips; }
    // Width of the paragraphs that follow; 0 runs them to the right margin.
    void impostaLarghezzaParagrafo(Misura m) { m_larghezzaParagrafo = m.twips; }
    // Pen width of rectangles and table rules.
    void impostaSpessoreLinea(Misura m) { m_spessore = m.twips; }

    double xCorrente() const { return m_x; }
    double yCorrente() const { return m_y; }
    void impostaXCorrente(Misura m) { m_x = m.twips; }
    void impostaYCorrente(Misura m) { m_y = m.twips; }

    // Writes a paragraph at the current position, wrapped within the
    // paragraph width and aligned; lines that do not fit go on a new page.
    // CR, LF, CR LF and character 11 break the line. The position moves to
    // the left margin below the paragraph.
    void scriviParagrafo(const QString &testo);
    // Writes a text at the current position without ending the line; the
    // current X moves past it.
    void scriviTesto(const QString &testo);
    // Width in twips of a text in the current font.
    double larghezzaTesto(const QString &testo) const;
    double altezzaRigaTesto() const;

    // Tables ---------------------------------------------------------------
    // Ruling code of the table: 0 none, 7 every cell line, 10 frame and
    // column lines, any other frame and rule under the header.
    void impostaRigatura(int codice) { m_rigatura = codice; }
    // Space above and below the text of the cells of the tables laid out
    // next (20 twips unless set).
    void impostaMargineVerticaleCelle(Misura m) { m_margineCelleY = m.twips; }
    void iniziaTabella();
    // Adds rows. The column format is, per column, "<" left, "^" centre or
    // ">" right and a width ("^30mm|>20mm"); the first non-empty format and
    // header of the table hold. A non-empty header gives the table its one
    // header row (row 0); body rows count from 1. The alignment in force at
    // the first call places the whole table between the margins.
    void aggiungiRighe(const QString &formatoColonne, const QStringList &intestazione,
                       const QList<QStringList> &righe);
    void aggiungiRiga(const QString &formatoColonne, const QStringList &intestazione, const QStringList &celle)
    {
        aggiungiRighe(formatoColonne, intestazione, {celle});
    }
    // Cell settings on the rows added so far: riga TutteLeRighe means every
    // row (header included), colonna TutteLeColonne every column; both from
    // row 0 (the header, when there is one) and column 1.
    void impostaCellaAltezzaRiga(int riga, Misura altezza);
    void impostaCellaAllineamento(int riga, int colonna, Allineamento a);
    void impostaCellaSpan(int riga, int colonna, int colonne);
    void impostaCellaSfondo(int riga, int colonna, const QColor &colore);
    void impostaCellaDimensione(int riga, int colonna, double punti);
    void impostaCellaGrassetto(int riga, int colonna, bool b);
    void impostaCellaCorsivo(int riga, int colonna, bool b);
    void impostaCellaBarrato(int riga, int colonna, bool b);
    void impostaCellaTesto(int riga, int colonna, const QString &testo);
    int righeTabella() const;
    // Lays the table out at the current Y, breaking it between rows over as
    // many pages as it needs (the header row repeats on each); the current Y
    // is then below its last row.
    void fineTabella();

    // Boxes ----------------------------------------------------------------
    // A text in a box, placed by the current alignment and centred
    // vertically; with bordo the box is outlined. The position does not move.
    void casellaTesto(const QString &testo, Misura sinistra, Misura alto, Misura larghezza, Misura altezza,
                      bool bordo = false);
    // Outline of the rectangle between two corners (no fill).
    void rettangolo(Misura x1, Misura y1, Misura x2, Misura y2);

    // Running footer: three parts, at the left margin, centred, ending at the
    // right margin, the given distance above the bottom edge. The tokens
    // SegnapostoPagina and SegnapostoPagine become the page's number and the
    // page count. The settings in force when the document ends hold.
    void impostaPiePagina(const QString &sinistra, const QString &centro, const QString &destra);
    void impostaCaratterePiePagina(const QString &nome, double punti);

    // Overlays: between these calls output lies over page i (from 1) of the
    // ended document; no page is added.
    void iniziaSovrapposizione(int pagina);
    void fineSovrapposizione();

    // Output ---------------------------------------------------------------
    const QVector<PaginaStampa> &pagine() const { return m_pagine; }
    // The footer of page i (from 1) as its elements, tokens resolved.
    QVector<ElementoPagina> piePagina(int pagina) const;
    // The footer parts as set, tokens unresolved.
    QStringList partiPiePagina() const { return m_piedeDoc.parti; }
    const Carattere &caratterePiePagina() const { return m_piedeDoc.carattere; }
    double distanzaPiePagina() const { return m_piedeDoc.distanza; }
    // Plain text of page i (from 1): lines in CR LF, cells of a row by TAB.
    QString testoPagina(int pagina) const;
    QString testoDocumento() const;

    // Draws page i (from 1) with the painter's origin at the sheet's top-left
    // corner, scaled from twips to the device's resolution.
    void disegnaPagina(QPainter &p, int pagina) const;
    // Every page (or the range fromPage..toPage the device was given) onto
    // a paged device already begun by the painter.
    void disegnaDocumento(QPainter &p, QPagedPaintDevice &dispositivo, int daPagina = 0, int aPagina = 0) const;
    // Writes the document as PDF (atomically); false with the cause.
    bool esportaPdf(const QString &percorso, QString *errore = nullptr) const;

private:
    struct CellaTab
    {
        QString testo;
        std::optional<Allineamento> allineamento;
        int span = 1;
        QColor sfondo;
        std::optional<double> punti;
        std::optional<bool> grassetto, corsivo, barrato;
    };
    struct RigaTab
    {
        QVector<CellaTab> celle;
        double altezza = 0;
        bool intestazione = false;
    };
    struct Colonna
    {
        double larghezza = 0;
        Allineamento allineamento = Allineamento::Sinistra;
    };
    struct Tabella
    {
        bool attiva = false;
        QVector<Colonna> colonne;
        bool formatoLetto = false;
        bool intestazioneLetta = false;
        std::optional<Allineamento> posizione;
        QVector<RigaTab> righe;
    };
    struct PiePagina
    {
        QStringList parti;   // empty: no footer
        Carattere carattere;
        double distanza = 720;
        double sinistra = 1440;
        double destra = 1440;
    };

    // The metrics of a font, and the widths of the texts measured with it:
    // a table repeats its texts (headers, units, amounts), and each
    // measurement shapes the text anew.
    struct Metriche;
    Metriche &metricheDi(const Carattere &c) const;
    QFontMetricsF &metriche(const Carattere &c) const;
    QStringList spezza(const QString &testo, const Carattere &c, double larghezza, QList<bool> *aCapo) const;
    PaginaStampa &paginaDestinazione();
    bool inSovrapposizione() const { return m_sovrapposizione > 0; }
    double fondoUtile() const { return altezzaPagina() - m_margine[3]; }
    void applicaCella(int riga, int colonna, const std::function<void(CellaTab &)> &f);
    void applicaRiga(int riga, const std::function<void(RigaTab &)> &f);
    void assicuraDocumento();

    QVector<PaginaStampa> m_pagine;
    int m_paginaCorrente = 0;   // index of the page being written
    bool m_aperto = false;
    bool m_finito = false;
    bool m_orizzontale = false;
    bool m_orizzontaleDoc = false;
    double m_margine[4] = {1440, 1440, 1440, 1440};
    double m_distanzaIntestazione = 720;
    double m_distanzaPiede = 720;
    Carattere m_carattere;
    Allineamento m_allineamento = Allineamento::Sinistra;
    double m_spazioPrima = 0;
    double m_spazioDopo = 0;
    double m_larghezzaParagrafo = 0;
    double m_spessore = 1;
    double m_x = 1440;
    double m_y = 1440;
    int m_rigatura = 0;
    double m_margineCelleY = 20;
    Tabella m_tabella;
    int m_prossimoIdRiga = 0;
    PiePagina m_piede;      // as being set
    PiePagina m_piedeDoc;   // as the document ended
    int m_sovrapposizione = 0;
    double m_xSalvato = 0, m_ySalvato = 0;
    mutable QHash<QString, std::shared_ptr<Metriche>> m_metriche;
    // The last font asked for, most often the next one too.
    mutable Carattere m_carattereUltimo;
    mutable std::shared_ptr<Metriche> m_metricheUltime;
};
