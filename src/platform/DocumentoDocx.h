#pragma once
// A Word-format document (.docx) made from a template of our own (.dotx) and
// edited through a cursor, the way the reports typed into Word: go to a
// bookmark, type, break paragraphs and lines, insert the template's AutoText
// entries, move by characters, lines, paragraphs and table cells, select and
// delete, cut and paste inside the document, set character and paragraph
// formats, write the page header and footer, replace text. The cursor works
// on the paragraphs of the XML itself; a "line" is a paragraph or the part of
// it between line breaks (there is no page layout here).
//
// Every text typed is escaped for XML; carriage return and line feed become
// paragraph breaks, character 11 a line break, tab a tab; other control
// characters are dropped.
//
// The pieces: the parts are held in AlberoXml, read by LetturaXml and
// written by ScritturaXml; the template is read stage by stage in
// DocumentoDocxLettura.cpp, the bookmarks kept in DocumentoDocxSegnalibri.cpp
// (the body's index in SegnalibriDocx), the document written in
// DocumentoDocxScrittura.cpp; the cursor and the editing are here, in
// DocumentoDocx.cpp.

#include "platform/AlberoXml.h"
#include "platform/PacchettoZip.h"
#include "platform/SegnalibriDocx.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

// A failure of the document layer: a number and an Italian description, so
// that the reports' failure messages keep their "Errore n. <n> - <text>." form.
class ErroreDocumento : public std::runtime_error
{
public:
    enum Codice {
        ModelloMancante = 5001,
        ModelloNonValido = 5002,
        NessunDocumento = 5003,
        SegnalibroMancante = 5101,
        VoceGlossarioMancante = 5102,
        NonInTabella = 5103,
        SelezioneNonAmmessa = 5104,
        SalvataggioNonRiuscito = 5201,
        DocumentoTroppoGrande = 5202,   // beyond what the reader takes back
    };
    ErroreDocumento(int numero, const QString &descrizione)
        : std::runtime_error(descrizione.toStdString()), m_numero(numero), m_descrizione(descrizione)
    {
    }
    int numero() const { return m_numero; }
    QString descrizione() const { return m_descrizione; }

private:
    int m_numero;
    QString m_descrizione;
};

enum class AllineamentoParagrafo { Sinistra, Centro, Destra, Giustificato };
enum class AllineamentoVerticale { Alto, Centro, Basso };
enum class UnioneVerticale { Nessuna, Inizio, Continua };

// A cell of a table built by InserisciTabella.
struct CellaTabella
{
    QString testo;
    bool grassetto = false;
    AllineamentoParagrafo allineamento = AllineamentoParagrafo::Sinistra;
    AllineamentoVerticale verticale = AllineamentoVerticale::Alto;
    QString sfondo;          // "RRGGBB", empty for none
    int colonneUnite = 1;    // horizontal merge: the cell spans this many grid columns
    UnioneVerticale unione = UnioneVerticale::Nessuna;
};

struct TabellaDocumento
{
    QList<double> larghezzeCm;            // one per grid column
    QList<QList<CellaTabella>> righe;
    bool bordi = true;                    // single 0.5 pt lines around and between the cells
    QString segnalibroPrimaCella;         // bookmark put in the first cell, when not empty
};

class DocumentoDocx
{
public:
    // Loads the template (a .dotx or .docx package). Raises ErroreDocumento
    // (ModelloMancante, ModelloNonValido).
    static DocumentoDocx DaModello(const QString &percorsoModello);
    static DocumentoDocx DaParti(const PartiPacchetto &parti, const QString &nome);

    QString nomeModello() const { return m_nomeModello; }

    // The package of the finished document: a .docx (document content type,
    // no AutoText entries), all parts serialised.
    PartiPacchetto parti() const;
    // Saves atomically over `percorso`; raises SalvataggioNonRiuscito, also
    // for a document that the reader would refuse (LimitiPacchetto, and the
    // nodes it holds in memory).
    void salva(const QString &percorso) const;
    // Saves under `percorsoBase` or the first free "<name> (n)" beside it,
    // never replacing a file; returns the path used.
    QString salvaNuovo(const QString &percorsoBase) const;

    // --- Cursor and selection -------------------------------------------
    void vaiASegnalibro(const QString &nome);
    bool esisteSegnalibro(const QString &nome) const;
    void scrivi(const QString &testo);
    void nuovoParagrafo();
    void nuovaRiga();
    void interruzionePagina();
    void inserisciGlossario(const QString &nome);
    bool esisteVoceGlossario(const QString &nome) const;
    QStringList vociGlossario() const;
    void sostituisci(const QString &cerca, const QString &sostituto);

    void intestazione(bool entra);   // into the page header, or back to the body
    void piePagina(bool entra);      // into the page footer, or back to the body

    void spostaCaratteri(int n);     // forward (n > 0) or back (n < 0), nothing selected
    void cancellaCaratteri(int n);
    void cancellaSelezione();        // a lone paragraph mark stays
    void cellaADestra(int n);        // past the last cell a row is added
    void selezionaTabella();
    void paragrafoGiu(int n, bool estendi);
    void paragrafoSu(int n, bool estendi);
    void rigaGiu(int n);
    void rigaSu(int n);
    void inizioRiga(bool estendi);
    void selezionaRiga(bool conFineRiga);
    void inizioDocumento();
    void fineDocumento();
    void taglia();                   // into the document's own clipboard
    void incolla();
    QString testoSelezione() const;  // paragraph marks as "\r", line breaks as "\v"

    // --- Formats (of the selection, or of what is typed next) -------------
    void carattere(const QString &nome, double punti);
    void grassetto(bool attivo);
    void corsivo(bool attivo);
    void sottolineato(bool attivo);
    void barrato(bool attivo);
    void cancellaTabulazioni();
    // Alignment as Word numbers it: 0 left, 1 centre, 2 right, 3 decimal.
    void aggiungiTabulazione(double posizioneCm, int allineamento);
    void rientroSinistro(double cm);
    void allineamento(AllineamentoParagrafo a);
    void spaziatura(double primaPunti, double dopoPunti);
    void bordoInferioreDoppio();

    // A new table at the cursor (as a block between paragraphs); the cursor
    // goes to the paragraph after it.
    void inserisciTabella(const TabellaDocumento &tabella);

    // --- Reading back (tests, checks) -------------------------------------
    QString testoCorpo() const;          // paragraphs joined by "\n"
    QString testoIntestazione() const;
    QString testoPiePagina() const;
    QByteArray xmlCorpo() const;

    // Centimetres to twentieths of a point, as Word converts them (1 cm = 72 / 2.54 pt).
    static int cmInTwip(double cm);

private:
    class Lettura;   // the reading of a template, stage by stage
    struct Pos
    {
        NodoXml p;   // a w:p of the current story
        int off = 0;     // characters before the position
    };
    enum class Storia { Corpo, Intestazione, PiePagina };

    DocumentoDocx() = default;
    NodoXml &doc();
    const NodoXml &doc() const;
    NodoXml radice() const;
    QList<NodoXml> paragrafi() const;
    NodoXml corpo() const;
    bool prima(const Pos &a, const Pos &b) const;
    Pos inizio() const;
    Pos fine() const;
    void colloca(const Pos &p);
    void estendiA(const Pos &p);
    bool selezioneVuota() const;
    std::pair<Pos, Pos> ordinata() const;
    Pos avanza(Pos p, int n) const;
    Pos arretra(Pos p, int n) const;
    QList<std::pair<int, int>> righeDi(const NodoXml &p) const;
    Pos rigaSuccessiva(const Pos &p, int colonna) const;
    Pos rigaPrecedente(const Pos &p, int colonna) const;
    int colonnaIn(const Pos &p) const;
    NodoXml punto(const NodoXml &p, int off, bool dopoVuoti);
    NodoXml formatoA(const NodoXml &p, int off) const;
    NodoXml formatoPerScrittura();
    void inserisciNodoInRiga(NodoXml nodo, int larghezza);
    void scriviSegmento(const QString &testo);
    void cancellaIntervallo(Pos a, Pos b);
    void rimuoviInRiga(NodoXml p, int da, int a, bool inclusiIniziali);
    void inserisciBlocchi(const QList<NodoXml> &blocchi);
    NodoXml dividiParagrafo();
    void ripulisciSegnalibri();
    void togli(const NodoXml &n);
    void entrato(const NodoXml &n);
    void rendiUniciSegnalibri(const QList<NodoXml> &blocchi);
    void numeraSegnalibri(bool sempre);
    QString nuovoIdSegnalibro();
    PartiPacchetto partiDaScrivere(const QString &percorso) const;
    void cambiaFormatoCarattere(const std::function<void(NodoXml &)> &modifica);
    void cambiaFormatoParagrafo(const std::function<void(NodoXml &)> &modifica);
    void entraInStoria(Storia s, bool entra);
    NodoXml nuovoElemento(const QString &nome) const;

    std::shared_ptr<AlberoXml> m_albero;  // the nodes of every part below
    QMap<QString, NodoXml> m_xml;    // parsed parts that the editing touches
    PartiPacchetto m_parti;               // every other part, as read
    QString m_parteCorpo, m_parteIntestazione, m_partePiePagina;
    QString m_parteRelsCorpo;   // the body's links, by the name the package gives them
    QMap<QString, QList<NodoXml>> m_glossario;  // entry name (lower case) -> blocks
    QStringList m_nomiGlossario;
    NodoXml m_docGlossario;
    QString m_nomeModello;

    Storia m_storia = Storia::Corpo;
    Pos m_ancora, m_attivo;
    Pos m_corpoSalvato;
    NodoXml m_formato;                 // pending w:rPr for what is typed next
    QList<NodoXml> m_appunti;          // our own clipboard: blocks or runs
    bool m_appuntiInRiga = false;
    qint64 m_prossimoIdSegnalibro = 1;
    qint64 m_nodi = 0;                     // nodes read, and added by AutoText entries and replacements
    IndiceSegnalibri m_segnalibri;         // of the body
    QSet<QString> m_idDaVerificare;        // bookmark ids of the body touched since the last clean-up
    bool m_verificaTutti = true;           // the body's first clean-up looks at every bookmark
};
