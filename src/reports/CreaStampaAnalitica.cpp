/*
 * Builds the analytic report in one pass over the layout component: page setup, page head, case
 * header, the flagged sections in their print order, then the footer. CreaStampaAnalitica creates
 * a single ScritturaStampaAnalitica over the layout and the data and hands it to the header and
 * each section writer, so they share the layout's current position and the table format kept in
 * m_formato. A table is written as tabella, then its rows, then alignment, spans and bold by row
 * and column number, then fine. The sections are chosen by flag but ordered by a separate list,
 * and the death case changes both that order and some of the writers.
 */
#include "reports/CreaStampaAnalitica.h"
#include "reports/FormatiReport.h"
#include "reports/ScritturaStampaAnalitica.h"

#include "core/Valori.h"

namespace {

constexpr double PennaTabelle = 10;   // twips

// The footer's user line: name, " - ", company.
QString rigaUtente(const DatiStampaAnalitica &d)
{
    return d.contesto.strNomeUtente + QStringLiteral(" - ") + d.contesto.strSocietàUtente;
}

// A whole number of a field; 0 when empty or not a number.
int intero(const QString &testo)
{
    // ValoreInteger reports unusable text by throwing; catching it here lets the header treat an
    // empty age field as 0 instead of aborting the whole report.
    try {
        return ValoreInteger(testo);
    } catch (...) {
        return 0;
    }
}

} // namespace

// ------------------------------------------------------------------ helpers

QString ScritturaStampaAnalitica::euro(const QString &nome) const
{
    return TestoImporto(d.contesto, v.importo(nome));
}

QString ScritturaStampaAnalitica::lire(const QString &nome) const
{
    return TestoLireReport(v.importo(nome));
}

// Must come before the table's rows, because riga passes the m_formato stored here to each row. A
// spazio of 0 leaves the vertical position alone; any other value moves it down from where the
// flow stands, so tables stack without absolute coordinates.
void ScritturaStampaAnalitica::tabella(const QString &formato, double spazio, int bordo)
{
    m_formato = formato;
    vp.iniziaTabella();
    if (spazio != 0)
        vp.impostaYCorrente(vp.yCorrente() + spazio);
    vp.impostaMargineSinistro("15mm");
    vp.impostaRigatura(bordo);
    vp.impostaSpessoreLinea(PennaTabelle);
}

void ScritturaStampaAnalitica::riga(const QStringList &celle)
{
    vp.aggiungiRiga(m_formato, QStringList(), celle);
}

bool ScritturaStampaAnalitica::sezione(int k) const
{
    // Sections count from 1 and the string from 0, so section 2 reads character 1: with "0100",
    // section 2 prints and section 1 does not. A string shorter than k means not selected, which
    // also keeps at() inside its range.
    return k >= 1 && k <= d.valori.strSezioniDaStampare.size() && d.valori.strSezioniDaStampare.at(k - 1) == QLatin1Char('1');
}

QString TestoNumeroPratica(const QString &strEtichettaPratica, const IntestazionePratica &p)
{
    QString t = strEtichettaPratica;
    // The parties are added only as a pair; with one name missing the label stands alone, without
    // an unfinished "contro".
    if (!p.strDanneggiato.isEmpty() && !p.strControparte.isEmpty())
        t += QStringLiteral(" (") + p.strDanneggiato + QStringLiteral(" contro ") + p.strControparte + QLatin1Char(')');
    return t;
}

QString TestoEtàAnniMesi(const QString &anni, const QString &mesi)
{
    const Money m = ValoreCurrency(mesi);
    // The months are compared as a value but printed as typed: "34" and "1" give "34 anni e 1
    // mese", "34" and "3" give "34 anni e 3 mesi", and "0" leaves just "34 anni".
    if (m > Money())
        return anni + QStringLiteral(" anni e ") + mesi + (m == Money::fromInteger(1) ? QStringLiteral(" mese") : QStringLiteral(" mesi"));
    return anni + QStringLiteral(" anni");
}

std::vector<int> OrdineSezioniStampaAnalitica(bool bVizarDaMorte)
{
    // In the death case the moral and patrimonial sections (2, 3) move ahead of the biological one
    // (1). Otherwise both lists agree: 11 opens, and the notes (10) come before the movement
    // detail (9). Each number from 1 to 11 must appear once, since a section left out of the list
    // is not printed even if its flag is set.
    if (bVizarDaMorte)
        return {11, 2, 3, 1, 4, 5, 6, 7, 8, 10, 9};
    return {11, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9};
}

// -------------------------------------------------------------------- frame

void CreaStampaAnalitica(Impaginatore &vp, const DatiStampaAnalitica &d)
{
    vp.iniziaDocumento();
    // The report sets no top, right or bottom margin: new pages start 15 mm
    // down and the flow stops above the footer.
    vp.impostaMargini("15mm", "15mm", "15mm", "20mm");
    vp.impostaCarattere(QStringLiteral("Arial"), 10);
    vp.impostaGrassetto(false);
    vp.impostaCorsivo(false);
    vp.impostaSottolineato(false);
    vp.impostaSpessoreLinea("0.5mm");
    // Cells as tight as the preview control's, so that a page holds three
    // movement blocks.
    vp.impostaMargineVerticaleCelle(10);

    // Page head.
    vp.impostaYCorrente("1.2cm");
    vp.impostaXCorrente("2cm");
    vp.impostaAllineamento(Allineamento::Sinistra);
    vp.scriviParagrafo(d.contesto.strTitoloApplicazione);

    ScritturaStampaAnalitica s(vp, d);
    ScriviIntestazione(s);

    // The list decides the order and the flag decides the printing, so a new section needs an
    // entry in both lists of OrdineSezioniStampaAnalitica, a flag position and a case below.
    for (int k : OrdineSezioniStampaAnalitica(d.valori.bVizarDaMorte)) {
        if (!s.sezione(k))
            continue;
        switch (k) {
        case SezioneBiologico: ScriviVizarBiologico(s); break;
        // Only the moral and patrimonial sections have a separate writer for the death case; the
        // others use one writer for both.
        case SezioneMorale:
            if (d.valori.bVizarDaMorte)
                ScriviVizarMoraleDaMorte(s);
            else
                ScriviVizarMorale(s);
            break;
        case SezionePatrimoniale:
            if (d.valori.bVizarDaMorte)
                ScriviVizarPatrimonialeDaMorte(s);
            else
                ScriviVizarPatrimoniale(s);
            break;
        case SezioneDanniMateriali: ScriviDanniMateriali(s); break;
        case SezioneAltriDanni: ScriviAltriDanni(s); break;
        case SezioneAcconti: ScriviAcconti(s); break;
        case SezioneRiepilogo: ScriviRiepilogo(s); break;
        case SezioneRivalutazione: ScriviRivalutazioneInteressi(s); break;
        case SezioneDettaglioMovimenti: ScriviDettaglioMovimenti(s); break;
        case SezioneAppunti: ScriviAppuntiPratica(s); break;
        case SezioneInformazioniAggiuntive: ScriviInformazioniAggiuntive(s); break;
        default: break;
        }
    }

    // Page footer.
    vp.impostaCaratterePiePagina(QStringLiteral("Arial"), 10);
    vp.impostaDistanzaPiePagina("1.2cm");
    vp.impostaMargineSinistro("2cm");
    vp.impostaPiePagina(rigaUtente(d), QString(),
                        QStringLiteral("Pagina ") + Impaginatore::SegnapostoPagina + QStringLiteral(" di ") +
                            Impaginatore::SegnapostoPagine);
    vp.fineDocumento();
}

// ---------------------------------------------------- case header and notes

void ScriviIntestazione(ScritturaStampaAnalitica &s)
{
    Impaginatore &vp = s.vp;
    const DatiStampaAnalitica &d = s.d;
    const QString riga = QStringLiteral("Stampa analitica della pratica n. ") +
                         TestoNumeroPratica(d.valori.strEtichettaPratica, d.valori.pratica);
    const bool morte = d.valori.bVizarDaMorte;

    vp.impostaYCorrente("2cm");
    vp.impostaXCorrente("1.5cm");
    vp.impostaAllineamento(Allineamento::Centro);
    vp.impostaGrassetto(true);
    // The death case prints one more centred title above the case line. The tables below start at
    // an absolute 50mm in both cases, so the extra paragraph does not push them down.
    if (morte) {
        vp.scriviParagrafo(QStringLiteral("DANNO MORALE DA MORTE DEL CONGIUNTO"));
        vp.impostaGrassetto(false);
        vp.impostaXCorrente("1.5cm");
        vp.impostaAllineamento(Allineamento::Centro);
        vp.impostaGrassetto(true);
    }
    vp.scriviParagrafo(riga);
    vp.impostaGrassetto(false);
    vp.impostaAllineamento(Allineamento::Sinistra);
    vp.impostaCarattere(QStringLiteral("Arial"), 8);
    vp.impostaGrassetto(false);
    vp.impostaCorsivo(false);
    vp.impostaSottolineato(false);

    const QString decorrenza =
        s.campo(QStringLiteral("cboTabella")) + QStringLiteral(" (decorrenza: ") + s.data(d.valori.dDecorrenzaTabella) + QLatin1Char(')');
    const QString età = TestoEtàAnniMesi(s.campo(QStringLiteral("txtEtà")), s.campo(QStringLiteral("txtMesi")));

    // The ordinary case is one table of six rows and returns early; the death case goes on to two
    // tables, one for the deceased and one for the relative.
    if (!morte) {
        s.tabella(QStringLiteral("<35mm|<55mm|<45mm|<45mm"));
        vp.impostaYCorrente("50mm");
        s.rigaFissa(QStringLiteral("Data del sinistro:|Cognome e Nome:|Data di nascita:|Età alla data del sinistro:"));
        s.riga({s.campo(QStringLiteral("txtDataSinistro")), s.campo(QStringLiteral("txtDanneggiato")),
                s.campo(QStringLiteral("txtDataDiNascita")), età});
        // The label's text counts only while the window shows it. A label missing from the map
        // reads as false, so its cell stays empty.
        const QString nota = d.valori.visibili.value(QStringLiteral("lblDanneggiato(12)"))
                                 ? s.campo(QStringLiteral("lblDanneggiato(12)"))
                                 : QString();
        s.riga({QStringLiteral("Tabella utilizzata:"), QString(), nota, QString()});
        s.riga({decorrenza, QString(), QString(), QString()});
        s.rigaFissa(QStringLiteral("|Concorso di colpa del danneggiato|Responsabilità del danneggiante|Data della liquidazione:"));
        s.riga({QString(), s.campo(QStringLiteral("txtConcorsoDanneggiato")) + QLatin1Char('%'),
                s.R() + QLatin1Char('%'), s.campo(QStringLiteral("txtDataLiquidazione"))});
        // Rows and columns count from 1 and refer to rows already added, so inserting a row above
        // means renumbering the calls that follow.
        for (int c : {1, 3, 4})
            s.allinea(2, c, Allineamento::Centro);
        // The arguments are row, first column and number of columns: the note in row 3 takes
        // columns 3 and 4, and the table name with its start date takes the whole of row 4.
        s.span(3, 3, 2);
        s.allinea(3, 3, Allineamento::Destra);
        s.span(4, 1, 4);
        s.grassetto(4);
        for (int c = 1; c <= 4; ++c)
            s.allinea(6, c, Allineamento::Centro);
        s.fine();
        return;
    }

    s.tabella(QStringLiteral("<45mm|<135mm"));
    vp.impostaYCorrente("50mm");
    QString etàDefunto;
    // The numbers only decide what is shown; the text uses the fields as typed. "62" and "3" give
    // " (età alla data del sinistro: 62 anni e 3 mesi)", "62" with no months stops after "anni",
    // and two zeros or empty fields add nothing.
    const int anniDefunto = intero(s.campo(QStringLiteral("txtAnniDefunto")));
    const int mesiDefunto = intero(s.campo(QStringLiteral("txtMesiDefunto")));
    if (anniDefunto > 0 || mesiDefunto > 0) {
        etàDefunto = QStringLiteral(" (età alla data del sinistro: ") + s.campo(QStringLiteral("txtAnniDefunto")) + QStringLiteral(" anni");
        if (mesiDefunto > 0)
            etàDefunto += QStringLiteral(" e ") + s.campo(QStringLiteral("txtMesiDefunto")) + QStringLiteral(" mesi");
        etàDefunto += QLatin1Char(')');
    }
    s.riga({QStringLiteral("Cognome e Nome del defunto:"), s.campo(QStringLiteral("txtDefunto")) + etàDefunto});
    s.riga({QStringLiteral("Data del sinistro:"), s.campo(QStringLiteral("txtDataSinistro"))});
    s.riga({QStringLiteral("Concorso di colpa del defunto:"), s.campo(QStringLiteral("txtConcorsoDanneggiato")) + QLatin1Char('%')});
    s.riga({QStringLiteral("Data della liquidazione:"), s.campo(QStringLiteral("txtDataLiquidazione"))});
    s.riga({QStringLiteral("Tabella utilizzata:"), decorrenza});
    // Only the value cell of row 5 is bold here, while the ordinary header makes its whole table
    // row bold.
    s.grassetto(5, 2);
    s.fine();

    // This table follows the previous one in the flow, 200 units lower, so it moves down by itself
    // if the deceased's rows wrap.
    s.tabella(QStringLiteral("<60mm|<40mm|<40mm|<40mm"), 200);
    QString congiunto = s.campo(QStringLiteral("txtDanneggiato"));
    if (!d.valori.pratica.strCFDanneggiato.isEmpty())
        congiunto += QStringLiteral(" (c.f.: ") + d.valori.pratica.strCFDanneggiato + QLatin1Char(')');
    s.riga({QStringLiteral("Cognome e Nome del congiunto/convivente:"), congiunto, QString(), QString()});
    // The relationship comes from one of two controls: the text box when it is visible, otherwise
    // the combo box.
    const QString rapporto = d.valori.visibili.value(QStringLiteral("txtCategoriaDanneggiato"))
                                 ? s.campo(QStringLiteral("txtCategoriaDanneggiato"))
                                 : s.campo(QStringLiteral("cboCategoriaDanneggiati"));
    s.riga({QStringLiteral("Rapporto del danneggiato con il defunto:"), rapporto, QString(), QString()});
    s.riga({QStringLiteral("Data di nascita (del congiunto):"), s.campo(QStringLiteral("txtDataDiNascita")),
            QStringLiteral("Età alla data del sinistro:"), età});
    // Rows 1 and 2 hold one long value each, so column 2 extends over the remaining three columns;
    // row 3 keeps its four cells.
    s.span(1, 2, 3);
    s.span(2, 2, 3);
    s.fine();
}

void ScriviInformazioniAggiuntive(ScritturaStampaAnalitica &s)
{
    const IntestazionePratica &p = s.v.pratica;
    s.tabella(QStringLiteral("<180mm"), 200);
    s.riga({QStringLiteral("INFORMAZIONI AGGIUNTIVE SUL DANNEGGIATO")});
    // A row holding a single blank separates the bold title from the entries. Each entry is
    // printed even when its field is empty, leaving the label alone.
    s.riga({QStringLiteral(" ")});
    s.riga({QStringLiteral("Attività svolta: ") + p.strAttività});
    s.riga({QStringLiteral("Reddito: ") + p.strDocumentazioneReddito});
    s.riga({QStringLiteral("Entità delle lesioni subite: ") + p.strLesioni});
    s.riga({QStringLiteral("Attestazione medica: ") + p.strAttestazioneMedica});
    s.riga({QStringLiteral("Dichiarazione circa l'assicurazione previdenziale: ") + p.strAssicurazionePrevidenziale});
    s.riga({QStringLiteral("Stato di famiglia: ") + p.strStatoDiFamiglia});
    s.grassetto(1);
    s.fine();
}

void ScriviAppuntiPratica(ScritturaStampaAnalitica &s)
{
    s.tabella(QStringLiteral("<180mm"), 200);
    s.riga({QStringLiteral("APPUNTI SULLA PRATICA")});
    s.riga({QStringLiteral(" ")});
    s.riga({s.v.pratica.strAppunti});
    s.grassetto(1);
    s.fine();
}
