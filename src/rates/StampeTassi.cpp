/*
 * Lays out the legal rates and an ISTAT index for print preview, and writes the same grids into
 * Word templates. The Stampa functions for the preview pass a callback to AnteprimaStampa; when it
 * runs, it finds the grids by name and calls the matching CreaProspetto function. Cells are read
 * through cella and numbers through riformatta, so missing grids and odd texts are dealt with in
 * one place. The page layout is a sequence of settings that stay in force until changed, which
 * makes the order of the calls significant.
 */
#include "rates/StampeTassi.h"

#include "db/AccessoArchivio.h"
#include "core/Applicazione.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "core/Valori.h"
#include "ui/Word.h"
#include "rates/GestioneTassi.h"

#include <QTableWidget>

namespace {

// Holds the function that shows a preview; empty until ImpostaEsecuzioneAnteprimaTassi sets one.
EsecuzioneAnteprima &esecuzione()
{
    static EsecuzioneAnteprima e;
    return e;
}

// A null grid and a cell that was never given an item both read as empty text, so the callers need
// no checks of their own.
QString cella(const QTableWidget *g, int r, int c)
{
    const QTableWidgetItem *i = g ? g->item(r, c) : nullptr;
    return i ? i->text() : QString();
}

// A cell as a number shown with n decimals; an empty or unreadable cell stays
// as it is.
QString riformatta(const QString &testo, int decimali)
{
    const auto v = LeggiDoubleItaliano(testo);
    if (testo.trimmed().isEmpty() || !v)
        return testo;
    return FormattaNumeroItaliano(*v, decimali, false);
}

// The preview is a local object of the caller. A replacement function must finish with it before
// returning and not keep the reference.
void esegui(AnteprimaStampa &a)
{
    if (esecuzione())
        esecuzione()(a);
    else
        a.exec();
}

// prima must end with the opening parenthesis, as only the closing one is added: "INDICI MENSILI
// ISTAT (" and FOI give INDICI MENSILI ISTAT ("FOI").
QString titoloIndice(const QString &prima, const QString &nome)
{
    return prima + QStringLiteral("\"") + nome + QStringLiteral("\")");
}

// Portrait A4, Arial 12, side margins as given, 20 mm top and bottom, the
// title centred and bold at its height with 10 mm after it.
void iniziaProspetto(Impaginatore &vp, const char *margineLaterale, const char *altezzaTitolo, const QString &titolo)
{
    vp.iniziaDocumento();
    vp.impostaCarattere(QStringLiteral("Arial"), 12);
    vp.impostaMargini(margineLaterale, margineLaterale, "20mm", "20mm");
    vp.impostaDistanzaIntestazione("12.5mm");
    vp.impostaDistanzaPiePagina("12.5mm");
    vp.impostaYCorrente(altezzaTitolo);
    vp.impostaAllineamento(Allineamento::Centro);
    vp.impostaSpazioDopo("10mm");
    vp.impostaGrassetto(true);
    vp.scriviParagrafo(titolo);
    // Bold and the space after the title are undone here, but the centring is not: both callers
    // set their own alignment and size next.
    vp.impostaGrassetto(false);
    vp.impostaSpazioDopo("0mm");
}

} // namespace

void ImpostaEsecuzioneAnteprimaTassi(EsecuzioneAnteprima e) { esecuzione() = std::move(e); }

// With a null or empty grid the document holds the title alone.
void CreaProspettoTassi(Impaginatore &vp, const QTableWidget *grdTassi)
{
    iniziaProspetto(vp, "20mm", "25mm", QStringLiteral("TASSO DI INTERESSE LEGALE"));

    vp.impostaDimensione(10);
    vp.impostaAllineamento(Allineamento::Sinistra);
    const int righe = grdTassi ? grdTassi->rowCount() : 0;
    if (righe == 0)
        return;
    vp.impostaRigatura(3);
    vp.iniziaTabella();
    // The empty third column only separates rate and description. The widths add up to 160 mm,
    // which fits the 170 mm between the side margins of an A4 page.
    const QString formato = QStringLiteral("^30mm|^20mm|^10mm|^100mm");
    const QStringList intestazione = {QStringLiteral("Data"), QStringLiteral("Tasso"), QString(), QStringLiteral("Causale")};
    QList<QStringList> corpo;
    for (int r = 0; r < righe; ++r) {
        // A readable date is written as dd-MM-yyyy; any other text is printed as the grid shows
        // it.
        const QDate d = DataDaTesto(cella(grdTassi, r, 0));
        corpo << QStringList{d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : cella(grdTassi, r, 0),
                             riformatta(cella(grdTassi, r, 1), 3), QString(), cella(grdTassi, r, 2)};
    }
    vp.aggiungiRighe(formato, intestazione, corpo);
    vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "5mm");
    // Columns count from 1 in these calls but from 0 in the grid. Because of the gap, the
    // description is column 4 here and column 2 there.
    vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 1, Allineamento::Centro);
    vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 2, Allineamento::Destra);
    vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 3, Allineamento::Centro);
    vp.impostaCellaAllineamento(Impaginatore::TutteLeRighe, 4, Allineamento::Sinistra);
    // Centres the rate's heading again. It must follow the setting for all rows, which had moved
    // it to the right.
    vp.impostaCellaAllineamento(0, 2, Allineamento::Centro);
    vp.fineTabella();
}

// The two parts are independent: either grid may be missing and the other is still printed.
void CreaProspettoIndiciISTAT(Impaginatore &vp, const QString &strIndiceDaStampare, const QTableWidget *grdTassi,
                              const QTableWidget *grdCoeff)
{
    iniziaProspetto(vp, "10mm", "20mm", titoloIndice(QStringLiteral("INDICI MENSILI ISTAT ("), strIndiceDaStampare));

    vp.impostaDimensione(8);
    vp.impostaAllineamento(Allineamento::Sinistra);
    const int anni = grdTassi ? grdTassi->rowCount() : 0;
    if (anni > 0) {
        vp.impostaRigatura(10);
        vp.iniziaTabella();
        QStringList formato;
        // Thirteen columns of 14 mm make 182 mm, within the 190 mm left by the 10 mm margins.
        for (int i = 0; i < 13; ++i)
            formato << QStringLiteral(">14mm");
        const QStringList intestazione = QStringList{QStringLiteral("Anno")} + QStringList(ColonneMesi().begin(), ColonneMesi().end());
        QList<QStringList> corpo;
        for (int r = 0; r < anni; ++r) {
            // The year is copied as text, since two decimals would spoil it; grid columns 1 to 12
            // must follow the order of ColonneMesi.
            QStringList riga{cella(grdTassi, r, 0)};
            for (int c = 1; c < 13; ++c)
                riga << riformatta(cella(grdTassi, r, c), 2);
            corpo << riga;
        }
        vp.aggiungiRighe(formato.join(QLatin1Char('|')), intestazione, corpo);
        vp.impostaCellaAltezzaRiga(Impaginatore::TutteLeRighe, "4mm");
        vp.fineTabella();
    }

    // Not tied to the table above, so the coefficients get a new page even when the index has no
    // rows.
    vp.nuovaPagina();
    vp.impostaDimensione(12);
    vp.impostaSpazioDopo("20mm");
    vp.impostaAllineamento(Allineamento::Centro);
    vp.impostaGrassetto(true);
    vp.scriviParagrafo(titoloIndice(QStringLiteral("Coefficienti correttivi di raccordo ("), strIndiceDaStampare));
    vp.impostaGrassetto(false);
    vp.impostaSpazioDopo("0mm");

    vp.impostaSpessoreLinea(1);
    // Drawn at fixed positions, so it can be repeated at the top of each page. The two rectangles
    // frame the pairs of start and end dates.
    auto intestazioneCoefficienti = [&vp] {
        vp.casellaTesto(QStringLiteral("Data iniziale compresa tra"), "10mm", "30mm", "80mm", "5mm");
        vp.casellaTesto(QStringLiteral("Data finale compresa tra"), "90mm", "30mm", "80mm", "5mm");
        vp.casellaTesto(QStringLiteral("il"), "10mm", "35mm", "40mm", "5mm");
        vp.casellaTesto(QStringLiteral("e il"), "50mm", "35mm", "40mm", "5mm");
        vp.casellaTesto(QStringLiteral("il"), "90mm", "35mm", "40mm", "5mm");
        vp.casellaTesto(QStringLiteral("e il"), "130mm", "35mm", "40mm", "5mm");
        vp.casellaTesto(QStringLiteral("Coefficiente"), "170mm", "35mm", "30mm", "5mm", true);
        vp.rettangolo("10mm", "30mm", "90mm", "40mm");
        vp.rettangolo("90mm", "30mm", "170mm", "40mm");
    };
    // Left edges and widths go together: each column begins where the one before it ends, the last
    // running from 170 to 200 mm. They match the five grid columns by index.
    static const char *sinistre[] = {"10mm", "50mm", "90mm", "130mm", "170mm"};
    static const char *larghezze[] = {"40mm", "40mm", "40mm", "40mm", "30mm"};
    intestazioneCoefficienti();
    // The heading ends at 40 mm, and the first row begins there.
    int yMm = 40;
    const int righe = grdCoeff ? grdCoeff->rowCount() : 0;
    for (int r = 0; r < righe; ++r) {
        for (int c = 0; c < 5; ++c)
            vp.casellaTesto(cella(grdCoeff, r, c), sinistre[c], QStringLiteral("%1mm").arg(yMm), larghezze[c], "5mm",
                            true);
        yMm += 5;
        // Rows advance by 5 mm and the last one on a page starts at 270 mm, which makes 47 rows
        // from 40 mm down. After it yMm is 275 and a new page begins.
        if (yMm > 270) {
            // The heading goes on before it is known whether a row follows.
            vp.nuovaPagina();
            intestazioneCoefficienti();
            yMm = 40;
        }
    }
    vp.impostaAllineamento(Allineamento::Sinistra);
}

OpzioniAnteprima OpzioniStampaTassi()
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa Tasso di Interesse Legale");
    o.strPrefissoFile = QStringLiteral("Tassi_");
    o.strNomeFinestra = QStringLiteral("StampaTassi");
    TestiPaginaTabelle t;
    t.fineNumeroMm = 190;
    o.testiPagina = t;
    return o;
}

OpzioniAnteprima OpzioniStampaIndiciISTAT(const QString &strIndiceDaStampare)
{
    OpzioniAnteprima o;
    o.strTitolo = QStringLiteral("Stampa indice ISTAT - ") + strIndiceDaStampare;
    o.strPrefissoFile = QStringLiteral("Indici_ISTAT_");
    o.strNomeFinestra = QStringLiteral("StampaIndiciISTAT");
    TestiPaginaTabelle t;
    t.fineNumeroMm = 190;
    o.testiPagina = t;
    return o;
}

// The grid is looked up when the callback runs, not when it is created, so the layout reflects the
// grid at that moment. The calling window must outlive the preview.
void StampaTassi(QWidget *frmChiamante)
{
    AnteprimaStampa a(OpzioniStampaTassi(), [frmChiamante](Impaginatore &vp) {
        CreaProspettoTassi(vp, frmChiamante ? frmChiamante->findChild<QTableWidget *>(QStringLiteral("grdTassi")) : nullptr);
    }, frmChiamante);
    esegui(a);
}

// The index name is copied into the callback, while the window is held by pointer. A grid not
// found by name becomes null and its part is left out.
void StampaIndiciISTAT(QWidget *frmChiamante, const QString &strIndiceDaStampare)
{
    AnteprimaStampa a(OpzioniStampaIndiciISTAT(strIndiceDaStampare), [frmChiamante, strIndiceDaStampare](Impaginatore &vp) {
        const auto *t = frmChiamante ? frmChiamante->findChild<QTableWidget *>(QStringLiteral("grdTassi")) : nullptr;
        const auto *c = frmChiamante ? frmChiamante->findChild<QTableWidget *>(QStringLiteral("grdCoeff")) : nullptr;
        CreaProspettoIndiciISTAT(vp, strIndiceDaStampare, t, c);
    }, frmChiamante);
    esegui(a);
}

namespace {

// Writes the grid's rows into the template's table from the cursor, one cell
// after the other; the word processor appends a row when the cursor leaves
// the table's last cell.
void scriviTabella(const QTableWidget *g, int colonne, const std::function<QString(int r, int c)> &testo)
{
    const int righe = g ? g->rowCount() : 0;
    for (int r = 0; r < righe; ++r) {
        for (int c = 0; c < colonne; ++c) {
            WordScrivi(testo(r, c));
            if (c < colonne - 1)
                WordCellaADestra(1);
        }
        // One more step after the last cell of a row leads to the next row. After the final row it
        // is left out, because it would append an empty one.
        if (r < righe - 1)
            WordCellaADestra(1);
    }
}


} // namespace

// The template must have the bookmarks "tasso" and "inizio", the latter in the first cell to fill.
// Three columns are written, without the gap of the printed version.
void StampaTassiWord(const QTableWidget *grdTassi)
{
    ScriviDocumentoDaModello(QStringLiteral("Tassi.dot"), false, [grdTassi] {
        WordVaiASegnalibro(QStringLiteral("tasso"));
        WordScrivi(QStringLiteral("TASSO LEGALE"));
        WordVaiASegnalibro(QStringLiteral("inizio"));
        scriviTabella(grdTassi, 3, [grdTassi](int r, int c) {
            const QString t = cella(grdTassi, r, c);
            if (c == 0) {
                const QDate d = DataDaTesto(t);
                return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : t;
            }
            return c == 1 ? riformatta(t, 3) : t;
        });
    });
}

// The callback captures by reference, so it has to run before this function returns.
void StampaIndiciWord(const QString &strNomeIndice, const QTableWidget *grdTassi, const QTableWidget *grdCoeff)
{
    ScriviDocumentoDaModello(QStringLiteral("Indici ISTAT.dot"), false, [&] {
        WordPiePagina(true);
        WordPiePagina(false);
        WordVaiASegnalibro(QStringLiteral("indice"));
        WordScrivi(strNomeIndice);
        WordVaiASegnalibro(QStringLiteral("inizio"));
        scriviTabella(grdTassi, 13, [grdTassi](int r, int c) {
            const QString t = cella(grdTassi, r, c);
            return c == 0 ? t : riformatta(t, 2);
        });
        // Jumping to the bookmark takes the cursor out of the first table. The coefficients are
        // written exactly as the grid shows them, with no reformatting.
        WordVaiASegnalibro(QStringLiteral("indice2"));
        WordScrivi(strNomeIndice);
        WordVaiASegnalibro(QStringLiteral("inizio2"));
        scriviTabella(grdCoeff, 5, [grdCoeff](int r, int c) { return cella(grdCoeff, r, c); });
    });
}
