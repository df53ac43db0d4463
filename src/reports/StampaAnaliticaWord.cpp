/*
 * Builds the analytic report as a Word document in two passes. The first appends a glossary entry
 * for the header and for each section whose flag is on; the second jumps to the bookmarks those
 * entries brought in and types the values there. Both passes test the same flags and the same
 * death-case switch, so a section is filled only if its bookmarks were inserted. Writing goes
 * through one shared Word caret, so the order of moves and writes matters wherever text continues
 * from the previous write. The movement detail comes last because it keeps adding blocks at the
 * end of the document.
 */
#include "reports/StampaAnaliticaWord.h"

#include "calc/TestiMovimenti.h"
#include "core/Valori.h"
#include "reports/CollegamentiStampe.h"
#include "reports/ImportoDovuto.h"
#include "reports/CreaStampaAnalitica.h"
#include "reports/FormatiReport.h"
#include "ui/Word.h"

namespace {

const QString strIntestazioneErrore = QStringLiteral("Si è verificato il seguente errore durante la stampa del prospetto:");
// Indexed directly by the option number of optMisuraPercentuale and optQuotaReddito, where options
// 0 to 3 are these presets. The order must therefore follow the option buttons: option 2 prints
// 1/2. Both users check the range before indexing.
const QStringList Frazioni = {QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("2/3")};
// Character 11 is Word's manual line break. It starts a new line without ending the paragraph, so
// a euro and lire pair keeps one paragraph's formatting.
const QChar RigaNuova(11);

// Decodes the name as UTF-8, which matters because some keys contain accented letters, such as
// txtEtà. The result must match the key under which the value was stored.
QString n(const char *nome) { return QString::fromUtf8(nome); }
// Builds the key for one element of a control array: n("txtIP", 1) gives "txtIP(1)".
QString n(const char *nome, int i) { return QString::fromUtf8(nome) + QStringLiteral("(%1)").arg(i); }

// The value forms of the analytic report.
struct Forme
{
    // Both members are references, so a Forme must not outlive the values and the context it was
    // built from. CompilaStampaAnaliticaWord creates one on its stack and hands it to each section
    // writer.
    const ValoriCalcoloVizar &v;
    const ContestoStampa &c;

    QString testo(const QString &nome) const { return v.testo(nome); }
    QString percento(const QString &nome) const { return testo(nome) + QLatin1Char('%'); }
    QString euro(const QString &nome) const { return Cifra(v.importo(nome)); }
    QString lire(const QString &nome) const { return v.importo(nome).formatItalian(0); }
    // The one form here that needs the print context. The plain euro and lire forms above take
    // nothing but the amount, and Biologico uses those for the table cells it fills with separate
    // _e and _l bookmarks.
    QString euroSegno(const QString &nome) const { return TestoImporto(c, v.importo(nome)); }
    QString lireSegno(const QString &nome) const { return TestoLireReport(v.importo(nome)); }
    // The euro amount of element 0 over the lire of element 1, in one paragraph.
    QString coppia(const char *base) const { return euroSegno(n(base, 0)) + RigaNuova + lireSegno(n(base, 1)); }
    // Sections count from 1 while string positions count from 0, hence k - 1. With "0100",
    // sezione(2) reads position 1 and is true, and sezione(1) is false. A position past the end
    // gives an empty string, so a short flag string leaves the later sections out.
    bool sezione(int k) const { return v.strSezioniDaStampare.mid(k - 1, 1) == QLatin1String("1"); }
};

// Each write starts with its own jump, so consecutive calls don't depend on each other's order.
// The caret stays after the text just typed, and some callers rely on that to add a second line
// under it.
void scriviA(const QString &segnalibro, const QString &testo)
{
    WordVaiASegnalibro(segnalibro);
    WordScrivi(testo);
}
// Lets callers pass plain literals, decoding them as UTF-8 so that bookmark names with accents,
// such as "età", are found under their real spelling.
void scriviA(const char *segnalibro, const QString &testo) { scriviA(QString::fromUtf8(segnalibro), testo); }

// The euro amount of element 0 of a field at <segnalibro>_e and the lire of element 1 at <segnalibro>_l.
void scriviImporti(const Forme &f, const char *segnalibro, const char *campo)
{
    // With "reddito" and "txtTriploPensione", the text of txtTriploPensione(0) goes to reddito_e
    // and that of txtTriploPensione(1) to reddito_l. It fits only fields whose pair sits at
    // elements 0 and 1; fields laid out differently are written by hand in their section.
    scriviA(QString::fromUtf8(segnalibro) + QStringLiteral("_e"), f.euroSegno(n(campo, 0)));
    scriviA(QString::fromUtf8(segnalibro) + QStringLiteral("_l"), f.lireSegno(n(campo, 1)));
}

// Bold is turned on after the jump, so that it applies at the bookmark, and off again after the
// text, so that whatever is typed next from the same caret is not bold.
void scriviGrassetto(const char *segnalibro, const QString &testo)
{
    WordVaiASegnalibro(QString::fromUtf8(segnalibro));
    WordGrassetto(true);
    WordScrivi(testo);
    WordGrassetto(false);
}

// --------------------------------------------------------------- header

void Intestazione(const Forme &f)
{
    const ValoriCalcoloVizar &v = f.v;
    // Built once because both header layouts print it. 45 years and 6 months give "45 anni e 6
    // mesi"; with months at zero the text stops at "45 anni".
    const QString età = [&] {
        QString t = f.testo(n("txtEtà")) + QStringLiteral(" anni");
        if (v.importo(n("txtMesi")) > Money())
            t += QStringLiteral(" e ") + f.testo(n("txtMesi")) + QStringLiteral(" mesi");
        return t;
    }();
    // The caption in lblDanneggiato(12) is printed only while it is marked visible; otherwise an
    // empty text is written at the bookmark.
    const QString colonna = v.visibili.value(n("lblDanneggiato", 12)) ? f.testo(n("lblDanneggiato", 12)) : QString();
    // The two header entries carry different bookmark names, the death-case ones ending in _dm or
    // having a name of their own. CompilaStampaAnaliticaWord picks the entry by this same flag, so
    // the two tests must stay in step or the writes would look for bookmarks the document doesn't
    // have. The early return keeps the sets apart.
    if (!v.bVizarDaMorte) {
        scriviA("datasinistro", f.testo(n("txtDataSinistro")));
        scriviA("danneggiato", f.testo(n("txtDanneggiato")));
        scriviA("datanascita", f.testo(n("txtDataDiNascita")));
        scriviA("età", età);
        scriviA("età_colonna", colonna);
        scriviGrassetto("tabelladautilizzare", f.testo(n("cboTabella")));
        scriviA("concorsocolpa", f.percento(n("txtConcorsoDanneggiato")));
        scriviA("responsabilitàdanneggiante", f.percento(n("txtResponsabilitaDanneggiante")));
        scriviA("dataliquidazione", f.testo(n("txtDataLiquidazione")));
        return;
    }
    scriviA("defunto", f.testo(n("txtDefunto")) + EtàDefunto(f.testo(n("txtAnniDefunto")), f.testo(n("txtMesiDefunto"))));
    scriviA("datasinistro_dm", f.testo(n("txtDataSinistro")));
    scriviA("concorsocolpa_dm", f.percento(n("txtConcorsoDanneggiato")));
    scriviA("dataliquidazione_dm", f.testo(n("txtDataLiquidazione")));
    scriviGrassetto("tabelladautilizzare_dm", f.testo(n("cboTabella")));
    QString danneggiato = f.testo(n("txtDanneggiato"));
    // The tax code and its brackets are added together, so an empty code leaves just the name and
    // no empty pair of brackets.
    if (!v.pratica.strCFDanneggiato.isEmpty())
        danneggiato += QStringLiteral(" (c.f.: ") + v.pratica.strCFDanneggiato + QStringLiteral(") ");
    scriviA("danneggiato_dm", danneggiato);
    // Two controls can hold the category. The text box wins while it is visible; otherwise the
    // choice in the combo box is printed.
    scriviA("categoriadanneggiato_dm", v.visibili.value(n("txtCategoriaDanneggiato")) ? f.testo(n("txtCategoriaDanneggiato"))
                                                                                       : f.testo(n("cboCategoriaDanneggiati")));
    scriviA("datanascita_dm", f.testo(n("txtDataDiNascita")));
    scriviA("età_dm", età);
    scriviA("età_colonna_dm", colonna);
}

// --------------------------------------------------------------- damage sections

void InformazioniAggiuntive(const Forme &f)
{
    const IntestazionePratica &p = f.v.pratica;
    const std::pair<const char *, QString> righe[] = {
        {"Attività svolta: ", p.strAttività},
        {"Reddito: ", p.strDocumentazioneReddito},
        {"Entità delle lesioni subite: ", p.strLesioni},
        {"Attestazione medica: ", p.strAttestazioneMedica},
        {"Dichiarazione circa l'assicurazione previdenziale: ", p.strAssicurazionePrevidenziale},
        {"Stato di famiglia: ", p.strStatoDiFamiglia},
    };
    // One bookmark serves the whole list: the caret moves on with each row, so the rows follow one
    // another in the order of the array. A row with no value still prints its label.
    WordVaiASegnalibro(QStringLiteral("informazioniaggiuntive"));
    for (std::size_t i = 0; i < std::size(righe); ++i) {
        WordScrivi(QString::fromUtf8(righe[i].first) + righe[i].second);
        // Breaks go between rows only. Six rows get five new paragraphs, and no blank one is left
        // after the last.
        if (i + 1 < std::size(righe))
            WordNuovoParagrafo();
    }
}

void Biologico(const Forme &f)
{
    scriviA("puntiinvalidità", f.percento(n("txtPuntiInvalidità")));
    // The pairs written with coppia share a single bookmark, euro above lire. The daily values and
    // totals further down have one bookmark for each currency instead, so the two styles can't be
    // swapped without changing the template.
    scriviA("puntocorretto", f.coppia("txtValorePuntoInterpolato"));
    scriviA("ip", f.coppia("txtIP"));
    scriviA("puntobase", f.euroSegno(n("txtValorePuntoE", 0)));
    scriviA("puntocorrettomodificato", f.coppia("txtMod_ValorePuntoInterpolato"));
    // Read as a number and formatted again, rather than copied as the text of the box like the
    // plain percentages, so the printed form doesn't depend on how the figure was typed.
    scriviA("aumentodiminuzione", FormattaNumeroItaliano(f.v.importo(n("txtAumentoDiminuzione")).toDouble(), 2, false) + QLatin1Char('%'));
    scriviA("riduzioneetà", FormattaNumeroItaliano(f.v.importo(n("txtCoefficienteRiduzione")).toDouble(), 3, false));
    scriviA("totaleaumentodiminuzione", f.coppia("txtIPModificata"));
    scriviA("valoregiornalieroit_e", f.euro(n("txtValoreGiornalieroITA", 0)));
    scriviA("valoregiornalieroit_l", f.lire(n("txtValoreGiornalieroITA", 1)));
    scriviA("valoregiornalieroitmodificato_e", f.euro(n("txtMod_ValoreGiornalieroITA", 0)));
    scriviA("valoregiornalieroitmodificato_l", f.lire(n("txtMod_ValoreGiornalieroITA", 1)));
    // Days and percentages of the five rows, then their amounts.
    scriviA("giorniit0", f.testo(n("txtGiorniITA")));
    scriviA("percentualeit0", f.testo(n("txtPercentualeITA")));
    // Row 0 comes from the unindexed ITA fields above, and rows 1 to 4 from an array that starts
    // at 0, hence r - 1: giorniit3 takes txtGiorniITP(2). The partial amounts below use the same
    // shift.
    for (int r = 1; r <= 4; ++r) {
        scriviA(QStringLiteral("giorniit%1").arg(r), f.testo(n("txtGiorniITP", r - 1)));
        scriviA(QStringLiteral("percentualeit%1").arg(r), f.testo(n("txtPercentualeITP", r - 1)));
    }
    scriviA("ita_e", f.euro(n("txtITA", 0)));
    scriviA("ita_l", f.lire(n("txtITA", 1)));
    for (int r = 1; r <= 4; ++r) {
        scriviA(QStringLiteral("parziale%1_e").arg(r), f.euro(n("txtParzialeITPE", r - 1)));
        scriviA(QStringLiteral("parziale%1_l").arg(r), f.lire(n("txtParzialeITPL", r - 1)));
    }
    scriviA("totaledannobiologico_e", f.euro(n("txtTotaleVizarBiologico", 0)));
    scriviA("totaledannobiologico_l", f.lire(n("txtTotaleVizarBiologico", 1)));
    // The same percentage appears in four places of the section. Each has a numbered bookmark of
    // its own, responsabilitàdb1 to responsabilitàdb4, and needs its own write.
    for (int k = 1; k <= 4; ++k)
        scriviA(QStringLiteral("responsabilitàdb%1").arg(k), f.testo(n("txtResponsabilitaDanneggiante")));
}

void MoraleDaMorte(const Forme &f)
{
    const std::pair<const char *, const char *> coppie[] = {{"importominimo", "txtImportoMinimo"},
                                                            {"importomedio", "txtImportoMedio"},
                                                            {"importomassimo", "txtImportoMassimo"},
                                                            {"valoreutente", "txtMod_ImportoUtente"}};
    // These bookmarks end in a bare e or l, as in importominimoe and importominimol. scriviImporti
    // would add an underscore and miss them, so the pair is written out here.
    for (const auto &[segnalibro, campo] : coppie) {
        scriviA(QString::fromUtf8(segnalibro) + QLatin1Char('e'), f.euroSegno(n(campo, 0)));
        scriviA(QString::fromUtf8(segnalibro) + QLatin1Char('l'), f.lireSegno(n(campo, 1)));
    }
    scriviGrassetto("aumentodiminuzionemorte_percentuale",
                    FormattaNumeroItaliano(f.v.importo(n("txtAumentoDiminuzioneMorte")).toDouble(), 2, false) + QLatin1Char('%'));
    scriviImporti(f, "aumentodiminuzionemorte", "txtTotaleConclusivo");
    // Printed inside a sentence of the template, so the text brings its own leading space and
    // brackets: 70 becomes " (70%)".
    scriviA("totaledannomoraledamorte_testo",
            QStringLiteral(" (") + FormattaNumeroItaliano(f.v.importo(n("txtResponsabilitaDanneggiante")).toDouble(), 0, false)
                + QStringLiteral("%)"));
    scriviImporti(f, "totaledannomoraledamorte", "txtTotaleVizarMoraleDaMorte");
}

void TogliBlocco(const char *inizio, int paragrafi)
{
    // Selects the given number of paragraphs downwards from the bookmark and deletes them. The
    // counts passed in are tied to the template's layout: adding or removing a paragraph there
    // means changing them. Bookmarks wholly inside the deleted range go with it, so nothing may be
    // written to them afterwards.
    WordVaiASegnalibro(QString::fromUtf8(inizio));
    WordParagrafoGiu(paragrafi, true);
    WordCancellaSelezione();
}

void Morale(const Forme &f)
{
    const QString responsabilità = f.testo(n("txtResponsabilitaDanneggiante"));
    // The template holds the text for all three ways of settling, and each case removes those that
    // don't apply. The counts fit blocks of 2, 4 and 2 paragraphs: type 0 removes 4 + 2 = 6 from
    // tipo1, type 1 removes the 2 before and the 2 after, and type 2 removes 2 + 4 = 6 from tipo0.
    // Any other value removes nothing and writes none of the three results.
    switch (f.v.opzione(n("optTipoLiquidazione"))) {
    case 0: {
        // Options 0 to 3 are the preset fractions, 4 is a fraction typed by the user, such as 3
        // and 5 giving "3/5", and 5 is a typed percentage. Any other value leaves the text empty,
        // and the bookmark is then not touched.
        const int m = f.v.opzione(n("optMisuraPercentuale"));
        QString misura;
        if (m >= 0 && m < 4)
            misura = Frazioni[m];
        else if (m == 4)
            misura = f.testo(n("txtNumeratore")) + QLatin1Char('/') + f.testo(n("txtDenominatore"));
        else if (m == 5)
            misura = f.percento(n("txtPerc"));
        if (!misura.isEmpty())
            scriviA("misurapercentuale", misura);
        // Only option 0 means permanent disability alone; every other value prints the wording for
        // the sum of the two.
        scriviA("suqualeinvalidità", f.v.opzione(n("optSuInvalidità")) == 0 ? QStringLiteral("sola invalidità permanente")
                                                                             : QStringLiteral("somma delle invalidità permanente e temporanea"));
        scriviImporti(f, "liquidazionepercentuale", "txtPercentuale");
        TogliBlocco("tipo1", 6);
        // responsabilitàdm1 is written only for type 0 and responsabilitàdm2 only for type 1,
        // since each belongs to a text the other types remove. Numbers 3 to 5 are common to all
        // types and are filled at the end of the function.
        scriviA("responsabilitàdm1", responsabilità);
        break;
    }
    case 1:
        TogliBlocco("tipo0", 2);
        scriviImporti(f, "valoreliberoperpunto", "txtValoreLiberoPerPunto");
        scriviA("puntiinvaliditàdm", f.percento(n("txtDMPuntiInvalidità")));
        scriviImporti(f, "liquidazioneapunto", "txtForfait");
        TogliBlocco("tipo2", 2);
        scriviA("responsabilitàdm2", responsabilità);
        break;
    case 2:
        TogliBlocco("tipo0", 6);
        scriviImporti(f, "liquidazioneaforfait", "txtForfait2");
        break;
    default:
        break;
    }
    // Each row pairs a bookmark with its amount field. A null field marks a plain count, which has
    // one bookmark and no euro and lire pair.
    const std::pair<const char *, const char *> coppie[] = {
        {"valoregiornalierodegenza", "txtValoreGiornalieroDegenza"}, {"giornidegenza", nullptr},
        {"valoregiornalierodegenzamodificato", "txtMod_Degenza"},  {"totaledegenza", "txtTotaleDegenza"},
        {"valoregiornalierointerventi", "txtValoreIntervento"},    {"interventichirurgici", nullptr},
        {"valoregiornalierointerventimodificato", "txtMod_Interventi"}, {"totaleinterventi", "txtTotaleInterventi"},
        {"valoregiornalieroitap", "txtValoreGiornalieroDM"}};
    for (const auto &[segnalibro, campo] : coppie) {
        if (!campo) {
            // With only two count rows, anything that isn't giornidegenza is taken to be the
            // number of operations. A third row with a null field would need its own branch here,
            // or it would print that number.
            scriviA(segnalibro, f.testo(QString::fromUtf8(segnalibro) == QLatin1String("giornidegenza") ? n("txtGiorniDegenza")
                                                                                                         : n("txtNumeroInterventi")));
            continue;
        }
        scriviImporti(f, segnalibro, campo);
    }
    // All five rows come from arrays indexed from 0, so bookmark and element numbers agree here,
    // unlike the rows in Biologico.
    for (int r = 0; r <= 4; ++r) {
        scriviA(QStringLiteral("giorniitap%1").arg(r), f.testo(n("txtDMGiorniIT", r)));
        scriviA(QStringLiteral("percentualeitap%1").arg(r), f.testo(n("txtDMPercentualeIT", r)));
        scriviA(QStringLiteral("parzialeitap%1_e").arg(r), f.euroSegno(n("txtDMValoreGiornalieroITE", r)));
        scriviA(QStringLiteral("parzialeitap%1_l").arg(r), f.lireSegno(n("txtDMValoreGiornalieroITL", r)));
    }
    scriviImporti(f, "totaledannomorale", "txtTotaleVizarMorale");
    for (int k = 3; k <= 5; ++k)
        scriviA(QStringLiteral("responsabilitàdm%1").arg(k), responsabilità);
}

void PatrimonialeDaMorte(const Forme &f)
{
    const ValoriCalcoloVizar &v = f.v;
    // Decides both the description and the field the amounts come from, so the income named and
    // the figures beside it always belong together.
    const bool effettivo = v.opzione(n("optTipoRedditoGenerica")) == 0;
    if (effettivo) {
        scriviA("tiporeddito_dm", QStringLiteral("Reddito effettivo annuo netto"));
        scriviImporti(f, "reddito_dm", "txtRedditoEffettivo");
    } else {
        scriviA("tiporeddito_dm", QStringLiteral("Reddito presunto")
                                      + (v.opzione(n("optTriploPensione")) == 0
                                             ? QStringLiteral(" (triplo della pensione sociale)")
                                             : QStringLiteral(" (triplo della pensione sociale + maggiorazione sociale)")));
        scriviImporti(f, "reddito_dm", "txtTriploPensione");
    }
    // Options 0 to 3 print a preset, so 2 gives "(1/2)". Any other value prints the typed
    // numerator and denominator, so 2 and 5 give "(2/5)".
    const int q = v.opzione(n("optQuotaReddito"));
    scriviA("quotapersa_testo", QLatin1Char('(')
                                    + (q >= 0 && q < 4 ? Frazioni[q] : f.testo(n("txtNumReddito")) + QLatin1Char('/') + f.testo(n("txtDenReddito")))
                                    + QLatin1Char(')'));
    scriviImporti(f, "quotapersa", "txtDPRedditoCongiunto");
    // txtDPRedditoCongiunto holds three euro and lire pairs: 0 and 1 for the share lost, 2 and 3
    // for the loss over a number of years, 4 and 5 for the loss over a lifetime. scriviImporti
    // reads only elements 0 and 1, so the last two pairs are written by hand. Every option other
    // than 0 and 1 is treated as the flat sum.
    switch (v.opzione(n("optDPTipoPerditaReddito"))) {
    case 0: {
        QString t = QStringLiteral("Perdita rapportata a ") + f.testo(n("txtPerditaAnni")) + QStringLiteral(" anni");
        // The months are mentioned only when above zero, so 10 years and 0 months read "10 anni"
        // and go straight on to the rate.
        if (ValoreInteger(f.testo(n("txtPerditaMesi"))) > 0)
            t += QStringLiteral(" e ") + f.testo(n("txtPerditaMesi")) + QStringLiteral(" mesi");
        t += QStringLiteral(" della quota di reddito annuo capitalizzata a Valore Attuale (VA) al tasso annuo del ") + f.testo(n("txtTassoAnnuo"))
             + QLatin1Char('%');
        scriviA("dannosubito_testo", t);
        scriviA("dannosubito_e", f.euroSegno(n("txtDPRedditoCongiunto", 2)));
        scriviA("dannosubito_l", f.lireSegno(n("txtDPRedditoCongiunto", 3)));
        break;
    }
    case 1:
        scriviA("dannosubito_testo", QStringLiteral("Perdita rapportata all'intera vita del congiunto danneggiato (presunta su tabelle capitalizzazione ")
                                         + f.testo(n("cboTavolaSopravvivenzaReddito")) + QLatin1Char(')'));
        scriviA("dannosubito_e", f.euroSegno(n("txtDPRedditoCongiunto", 4)));
        scriviA("dannosubito_l", f.lireSegno(n("txtDPRedditoCongiunto", 5)));
        break;
    default:
        scriviA("dannosubito_testo", QStringLiteral("Perdita rapportata al reddito perso determinata a forfait"));
        scriviImporti(f, "dannosubito", "txtForfaitReddito");
        break;
    }
    scriviA("responsabilitàdpmorte", f.testo(n("txtResponsabilitaDanneggiante")));
    scriviImporti(f, "dannopatrimonialedamorte", "txtTotaleVizarPatrimoniale");
}

void Patrimoniale(const Forme &f)
{
    const bool effettivo = f.v.opzione(n("optTipoRedditoGenerica")) == 0;
    scriviA("tiporeddito", effettivo ? QStringLiteral("Reddito effettivo annuo netto") : QStringLiteral("Reddito presunto (triplo della pensione sociale)"));
    // Follows the same test as the description above, so the label and the amounts can't come from
    // different kinds of income.
    scriviImporti(f, "reddito", effettivo ? "txtRedditoEffettivo" : "txtTriploPensione");
    scriviA("tavolasopravvivenza", f.testo(n("cboTavolaSopravvivenza")));
    scriviA("scarto", f.percento(n("txtScarto")));
    scriviA("coefficientesopravvivenza", f.testo(n("txtCoefficienteSopravvivenza")));
    scriviA("invaliditàspecifica", f.percento(n("txtInvaliditàSpecifica")));
    scriviImporti(f, "dannopatrimonialepermanente", "txtDPSpecifica");
    // Rows 0 to 4 use the same number in the bookmark and in the control array. Euro and lire sit
    // in two separate arrays rather than in elements 0 and 1 of one, so scriviImporti doesn't
    // apply.
    for (int r = 0; r <= 4; ++r) {
        scriviA(QStringLiteral("giornidp%1").arg(r), f.testo(n("txtDPGiorniIT", r)));
        scriviA(QStringLiteral("percentualedp%1").arg(r), f.testo(n("txtDPPercentualeIT", r)));
        scriviA(QStringLiteral("temporanea%1_e").arg(r), f.euroSegno(n("txtDPParzialeITE", r)));
        scriviA(QStringLiteral("temporanea%1_l").arg(r), f.lireSegno(n("txtDPParzialeITL", r)));
    }
    scriviImporti(f, "dannopatrimonialetemporaneo", "txtDPTemporanea");
    scriviImporti(f, "totaledannopatrimoniale", "txtTotaleVizarPatrimoniale");
    for (int k = 1; k <= 3; ++k)
        scriviA(QStringLiteral("responsabilitàdp%1").arg(k), f.testo(n("txtResponsabilitaDanneggiante")));
}

// --------------------------------------------------------------- material damages to revaluation

// A grid typed into the table of its section, cell by cell; a move right
// from the last cell opens the next row.
void Griglia(const char *segnalibro, const std::vector<QStringList> &righe, std::initializer_list<int> colonne)
{
    WordVaiASegnalibro(QString::fromUtf8(segnalibro));
    // Only the first cell is found by bookmark; the rest are reached by moving right from it. The
    // number of columns passed in must therefore equal the number of cells in a template row, or
    // the values would drift into the wrong columns. With no rows, nothing is typed.
    for (std::size_t r = 0; r < righe.size(); ++r) {
        bool prima = true;
        for (int c : colonne) {
            if (!prima)
                WordCellaADestra(1);
            prima = false;
            // Column numbers count from 1. A row shorter than the column asked for gives an empty
            // text, so the cell stays blank while the moves still keep the later cells aligned.
            WordScrivi(righe[r].value(c - 1));
        }
        // Skipped after the last row, since a further move would open an empty row at the foot of
        // the table.
        if (r + 1 < righe.size())
            WordCellaADestra(1);
    }
}

void DanniMateriali(const Forme &f)
{
    // The list sets the printed order as well as the choice: the third column of the grid comes
    // first, then the first, fourth and fifth, and the second is left out.
    Griglia("dannimateriali", f.v.righeDanniMateriali, {3, 1, 4, 5});
    const std::pair<const char *, const char *> coppie[] = {{"spesemediche", "txtDMSpeseMediche"},     {"danniacose", "txtDMDanniACose"},
                                                            {"altrespese", "txtDMAltreSpese"},         {"speselegali", "txtDMSpeseLegali"},
                                                            {"sommadeidannimateriali", "txtSommaDM"}, {"totaledannimateriali", "txtTotaleDanniMateriali"}};
    for (const auto &[segnalibro, campo] : coppie) {
        scriviImporti(f, segnalibro, campo);
    }
}

void AltriDanni(const Forme &f)
{
    for (int i = 0; i < 5; ++i) {
        // Turns the row number into a letter: row 0 uses altridanni_a, altridanni_a_e and
        // altridanni_a_l, and row 4 uses altridanni_e, altridanni_e_e and altridanni_e_l. So
        // altridanni_e is a description and not a euro amount, and passing "altridanni" to
        // scriviImporti would overwrite it.
        const QString b = QStringLiteral("altridanni_") + QChar(u'a' + i);
        scriviA(b, f.testo(n("txtAltriDanniDescrizione", i)));
        scriviA(b + QStringLiteral("_e"), f.euroSegno(n("txtAltriDanniImportoE", i)));
        scriviA(b + QStringLiteral("_l"), f.lireSegno(n("txtAltriDanniImportoL", i)));
    }
    scriviImporti(f, "sommaaltridanni", "txtSommaAltriDanni");
    scriviImporti(f, "totalealtridanni", "txtTotaleAltriDanni");
    scriviA("responsabilitàad1", f.testo(n("txtResponsabilitaDanneggiante")));
}

void Acconti(const Forme &f)
{
    // Prints columns 1, 3, 4 and 5 of the grid in that order; column 2 is not printed.
    Griglia("acconti", f.v.righeAcconti, {1, 3, 4, 5});
    scriviImporti(f, "totaleacconti", "txtTotaleAcconti");
}

void Riepilogo(const Forme &f)
{
    const ValoriCalcoloVizar &v = f.v;
    // When this box is ticked, the words written at aestimatio say the reduction was not applied,
    // and the figures marked barrato in the table below are struck through instead of being left
    // out.
    const bool barrato = v.testo(n("chkNonCalcolareAestimatio")) == QLatin1String("1");
    const bool morte = v.bVizarDaMorte;
    if (barrato)
        scriviA("aestimatio", QStringLiteral("senza applicare la "));
    struct Voce
    {
        // Points at a string literal, which lives as long as the program, so the entries can hold
        // the bare pointer.
        const char *segnalibro;
        QString testo;
        bool barrato;
        const char *prima;   // words put one character before the bookmark, death case
    };
    auto etichetta = [&](int i) { return v.testo(n("lblRiep", i)); };
    // Ties each summary bookmark to its text. Both layouts share the bookmarks, and the death case
    // only swaps the source: riepilogo4 takes txtRiepilogoCongiunto(2) there and
    // txtDevalutazioneFineTemporanea(0) otherwise. The texts are all worked out while the list is
    // built, before the first write. A row with barrato set holds a figure to strike out when the
    // reduction is not applied, so a new row needs that flag chosen with care.
    const std::vector<Voce> voci = {
        {"riepilogo1", etichetta(morte ? 24 : 1), false, " del congiunto"},
        {"riepilogo2", f.euroSegno(morte ? n("txtRiepilogoCongiunto", 0) : n("txtRiepilogoDBPerm", 0)), false, nullptr},
        {"riepilogo3", f.lireSegno(morte ? n("txtRiepilogoCongiunto", 1) : n("txtRiepilogoDBPerm", 1)), false, nullptr},
        {"riepilogo4", f.euroSegno(morte ? n("txtRiepilogoCongiunto", 2) : n("txtDevalutazioneFineTemporanea", 0)), true, nullptr},
        {"riepilogo5", f.lireSegno(morte ? n("txtRiepilogoCongiunto", 3) : n("txtDevalutazioneFineTemporanea", 1)), true, nullptr},
        {"riepilogo6", etichetta(morte ? 23 : 8), false, nullptr},
        {"riepilogo7", etichetta(morte ? 27 : 6), false, " del congiunto"},
        {"riepilogo8", f.euroSegno(morte ? n("txtRiepilogoCongiunto", 4) : n("txtRiepilogoDBTemp", 0)), false, nullptr},
        {"riepilogo9", f.lireSegno(morte ? n("txtRiepilogoCongiunto", 5) : n("txtRiepilogoDBTemp", 1)), false, nullptr},
        {"riepilogo10", f.euroSegno(morte ? n("txtRiepilogoCongiunto", 6) : n("txtDevalutazioneDataSinistroE", 0)), true, nullptr},
        {"riepilogo11", f.lireSegno(morte ? n("txtRiepilogoCongiunto", 7) : n("txtDevalutazioneDataSinistroL", 0)), true, nullptr},
        {"riepilogo12", etichetta(morte ? 21 : 14), false, " da morte"},
        {"riepilogo13", f.euroSegno(morte ? n("txtRiepilogoMorte", 0) : n("txtRiepilogoDM", 0)), false, nullptr},
        {"riepilogo14", f.lireSegno(morte ? n("txtRiepilogoMorte", 1) : n("txtRiepilogoDM", 1)), false, nullptr},
        {"riepilogo15", f.euroSegno(morte ? n("txtRiepilogoMorte", 2) : n("txtDevalutazioneDataSinistroE", 1)), true, nullptr},
        {"riepilogo16", f.lireSegno(morte ? n("txtRiepilogoMorte", 3) : n("txtDevalutazioneDataSinistroL", 1)), true, nullptr},
        {"riepilogo17", etichetta(9), false, nullptr},
        {"riepilogo18", etichetta(15), false, nullptr},
        {"riepilogo19", f.euroSegno(n("txtRIepilogoDP", 0)), false, nullptr},
        {"riepilogo20", f.lireSegno(n("txtRIepilogoDP", 1)), false, nullptr},
        {"riepilogo21", f.euroSegno(n("txtDevalutazioneDataSinistroE", 2)), true, nullptr},
        {"riepilogo22", f.lireSegno(n("txtDevalutazioneDataSinistroL", 2)), true, nullptr},
        {"riepilogo23", etichetta(10), false, nullptr},
        {"riepilogo24", f.euroSegno(n("txtRiepilogoAltriDanni", 0)), false, nullptr},
        {"riepilogo25", f.lireSegno(n("txtRiepilogoAltriDanni", 1)), false, nullptr},
        {"riepilogo26", f.euroSegno(n("txtDevalutazioneDataSinistroE", 3)), true, nullptr},
        {"riepilogo27", f.lireSegno(n("txtDevalutazioneDataSinistroL", 3)), true, nullptr},
        {"riepilogo28", etichetta(16), false, nullptr},
        {"riepilogo29", f.euroSegno(n("txtRiepilogoDMat", 0)), false, nullptr},
        {"riepilogo30", f.lireSegno(n("txtRiepilogoDMat", 1)), false, nullptr},
        {"riepilogo31", f.euroSegno(n("txtRiepilogoDMat2", 0)), true, nullptr},
        {"riepilogo32", f.lireSegno(n("txtRiepilogoDMat2", 1)), true, nullptr},
        // The base totals are the summary boxes' texts, their own mark included ("€ 1.234,56").
        {"totaledannibase_e", f.testo(n("txtTotaleLiquidazioneDanni", 0)), false, nullptr},
        {"totaledannibase_l", f.testo(n("txtTotaleLiquidazioneDanni", 1)), false, nullptr},
        {"totaledanni_e", f.euroSegno(n("txtTotaleLiquidazioneAestimatio", 0)), true, nullptr},
        {"totaledanni_l", f.lireSegno(n("txtTotaleLiquidazioneAestimatio", 1)), true, nullptr},
        {"riepilogo33", f.euroSegno(n("txtRiepilogoAcconti", 0)), false, nullptr},
        {"riepilogo34", f.lireSegno(n("txtRiepilogoAcconti", 1)), false, nullptr},
        {"riepilogo35", f.euroSegno(n("txtRiepilogoAcconti2", 0)), true, nullptr},
        {"riepilogo36", f.lireSegno(n("txtRiepilogoAcconti2", 1)), true, nullptr},
    };
    for (const Voce &voce : voci) {
        WordVaiASegnalibro(QString::fromUtf8(voce.segnalibro));
        if (morte && voce.prima) {
            // The extra words go in front of the character that precedes the bookmark. Moving
            // forward again by one brings the caret back past that character, so the main text
            // still lands where the bookmark was.
            WordSpostaIndietro(1);
            WordScrivi(QString::fromUtf8(voce.prima));
            WordSpostaAvanti(1);
        }
        // Comes after the optional words, so that these are never struck through, and needs both
        // the ticked box and the row's own flag.
        if (barrato && voce.barrato)
            WordBarrato(true);
        WordScrivi(voce.testo);
    }
}

QString Minuscolo(const QStringList &didascalie, int indice)
{
    // An index outside the list, such as -1, gives an empty text instead of reading past the end.
    // The caller uses that emptiness to leave out the separating space too.
    return indice >= 0 && indice < didascalie.size() ? didascalie[indice].toLower() : QString();
}

void RivalutazioneEInteressi(const Forme &f)
{
    const ValoriCalcoloVizar &v = f.v;
    // Without revaluation the line naming the index has no meaning, so it is removed whole: the
    // caret goes to the start of the line, the selection runs to its end, and it is deleted.
    if (v.bApplicaRivalutazione) {
        scriviA("indiceistat", v.opzione(n("optIndiceISTAT")) == 0 ? QStringLiteral("Costo Vita (FOI)") : QStringLiteral("Collettività Nazionale (NIC)"));
    } else {
        WordVaiASegnalibro(QStringLiteral("indiceistat"));
        WordInizioRiga(false);
        WordSelezionaRiga(true);
        WordCancellaSelezione();
    }
    scriviA("applicainteressi", v.opzione(n("optApplicaInteressi")) == 0 ? QStringLiteral("SI") : QStringLiteral("NO"));
    const QString tasso = v.opzione(n("optTasso")) == 0 ? QStringLiteral("Tasso legale ")
                                                        : QStringLiteral("Tasso libero al ") + f.testo(n("txtTassoLibero")) + QStringLiteral("% ");
    static const QStringList capitale = {QStringLiteral("Su capitale via via rivalutato"), QStringLiteral("Su capitale integralmente rivalutato"),
                                         QStringLiteral("Su capitale puro")};
    static const QStringList frequenza = {QStringLiteral("annualmente"), QStringLiteral("mensilmente"), QStringLiteral("dopo 365 giorni")};
    // A group with no option chosen adds nothing.
    const QString base = Minuscolo(capitale, v.opzione(n("optSuQualeCapitale")));
    // Joins rate, capital and frequency into one phrase. Options 0, 2 and 0 give "Tasso legale su
    // capitale puro annualmente". The rate text already ends in a space, so the second space is
    // added only when a capital was chosen.
    scriviA("interesseapplicato", tasso + (base.isEmpty() ? QString() : base + QLatin1Char(' '))
                                      + Minuscolo(frequenza, v.opzione(n("optFrequenzaRivalutazione"))));
    auto didascalia = [&](int i) { return v.testo(n("lblRivalutazione", i)); };
    // Caption 11 is shared by two headings: it follows caption 4 as it stands, and caption 5 with
    // its ending changed.
    const QString maturati = didascalia(11);
    scriviA("rivalutazione1", didascalia(2));
    scriviA("rivalutazione2", f.euroSegno(n("txtImportoE", 0)));
    scriviA("rivalutazione3", f.lireSegno(n("txtImporto", 0)));
    scriviA("rivalutazione4", didascalia(4) + QLatin1Char(' ') + maturati + QLatin1Char(':'));
    scriviA("rivalutazione5", f.euroSegno(n("txtImportoE", 2)));
    scriviA("rivalutazione6", f.lireSegno(n("txtImporto", 2)));
    // Swaps "maturati" for "maturata" so the word agrees with the feminine heading. replace
    // changes the string it is called on, hence the temporary copy. This write must come directly
    // before the warning below, which carries on from the caret it leaves.
    scriviA("rivalutazione7", didascalia(5) + QLatin1Char(' ') + QString(maturati).replace(QStringLiteral("maturati"), QStringLiteral("maturata"))
                                  + QLatin1Char(':'));
    // Has no bookmark of its own: it opens a new line under the rivalutazione7 heading just
    // written. Underlining is switched off again so it covers only the warning.
    if (!v.bIndiceCorretto) {
        WordNuovaRiga();
        WordSottolineato(true);
        WordScrivi(QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ") + v.strMeseIndiceFine + QLatin1Char(' ')
                   + v.strAnnoIndiceFine + QStringLiteral(" = ") + v.strIndIstatFine);
        WordSottolineato(false);
    }
    scriviA("rivalutazione8", f.euroSegno(n("txtImportoE", 3)));
    scriviA("rivalutazione9", f.lireSegno(n("txtImporto", 3)));
    // Each entry holds the first bookmark number, the caption index and the amount index, and
    // fills three bookmarks in a row. {13, 3, 1} puts caption 3 at rivalutazione13 and amount 1 in
    // euro and lire at rivalutazione14 and rivalutazione15. Together the four entries cover
    // numbers 10 to 21.
    const std::tuple<int, int, int> righe[] = {{10, 6, 4}, {13, 3, 1}, {16, 7, 5}, {19, 8, 6}};
    const QString nessunImporto = RigaNessunImportoDovuto(v, f.c);
    for (const auto &[b, etichetta, importo] : righe) {
        scriviA(QStringLiteral("rivalutazione%1").arg(b), didascalia(etichetta));
        // A total of 0 or less says what it means, under its caption.
        if (importo == 6 && !nessunImporto.isEmpty()) {
            // Amount 6 belongs only to the last entry, so this line appears under the caption at
            // rivalutazione19. It relies on the caret still being there, and must stay ahead of
            // the two amount writes, which move it away.
            WordNuovaRiga();
            WordScrivi(nessunImporto);
        }
        scriviA(QStringLiteral("rivalutazione%1").arg(b + 1), f.euroSegno(n("txtImportoE", importo)));
        scriviA(QStringLiteral("rivalutazione%1").arg(b + 2), f.lireSegno(n("txtImporto", importo)));
    }
    scriviA("rivalutazione22", didascalia(9));
    scriviA("rivalutazione23", didascalia(10));
}

// --------------------------------------------------------------- notes and movements

void BloccoMovimento(const MovimentoContabile &m, bool primo, bool rivalutazione, int suQualeCapitale)
{
    using namespace TestiMovimenti;
    // The printed number is one less than the stored one, so the movement with intNumero 2 is
    // shown as 1.
    scriviA("numeromovimento", QString::number(m.intNumero - 1));
    scriviA("movimentodal", Data(InizioPeriodo(m, primo)));
    scriviA("movimentoal", Data(m.dData) + QStringLiteral(" (gg. ") + FormattaNumeroItaliano(m.intGiorni, 0) + QLatin1Char(')'));
    const ImportoMovimento importo = Importo(m);
    // The figures as the movement detail prints them: each total the sum of its parts shown.
    const CifreMovimento c = Cifre(m);
    // The currency a movement was entered in is marked on a second line of its amount.
    auto segna = [](bool segno) {
        if (segno) {
            WordNuovaRiga();
            WordScrivi(QStringLiteral("Valuta originaria"));
        }
    };
    // The last bookmark used in the block. From here on every cell is reached by counting moves
    // from this one.
    WordVaiASegnalibro(QStringLiteral("sommadovutamovimento"));
    // Each entry says how many cells to move right from the previous one and then what to write,
    // so the steps add up: the capital in euro lands 0 + 1 + 2 = 3 cells after the bookmark. Order
    // is essential, and a cell added to or removed from the template shifts everything after it
    // unless the next step is adjusted. That is also why the revaluation cells get zeros when
    // revaluation is off instead of being dropped. The lambdas hold references to locals and run
    // before the function returns.
    const std::vector<std::pair<int, std::function<void()>>> celle = {
        {0, [&] { WordScrivi(Euro(c.sommaDovuta)); segna(primo && !importo.bInLire); }},
        {1, [&] { WordScrivi(LireDiEuro(c.sommaDovuta)); segna(primo && importo.bInLire); }},
        {2, [&] { WordScrivi(Euro(c.capitale)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.capitale)); }},
        {4, [&] { WordScrivi(Euro(c.accessori)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.accessori)); }},
        {3, [&] { WordScrivi(Euro(c.interessi)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.interessi)); }},
        {3, [&] { WordScrivi(Rivalutazione(m, rivalutazione)); }},
        {1, [&] { WordScrivi(rivalutazione ? Euro(c.rivalutazione) : QStringLiteral("0.00")); }},
        {1, [&] { WordScrivi(rivalutazione ? LireDiEuro(c.rivalutazione) : QStringLiteral("0")); }},
        {1, [&] { WordScrivi(Istat(m, rivalutazione)); }},
        {1, [&] { WordScrivi(Interessi(m, BaseInteressi(suQualeCapitale == 0 || suQualeCapitale == 1 ? suQualeCapitale : 2))); }},
        {1, [&] { WordScrivi(Euro(c.interessiPeriodo)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.interessiPeriodo)); }},
        {1, [&] { WordScrivi(Nota(m)); }},
        {1, [&] { WordScrivi(EtichettaTotale(rivalutazione)); }},
        {1, [&] { WordScrivi(Euro(c.totale)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.totale)); }},
        {1, [&] { WordScrivi(Movimento(m)); }},
        {1, [&] { WordScrivi(importo.euro); segna(importo.bSegnaValuta && !importo.bInLire); }},
        {1, [&] { WordScrivi(importo.lire); segna(importo.bSegnaValuta && importo.bInLire); }},
        {1, [&] { WordScrivi(Causale(m)); }},
        {6, [&] { WordScrivi(Euro(c.residuo)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.residuo)); }},
        {2, [&] { WordScrivi(Euro(c.capitaleResiduo)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.capitaleResiduo)); }},
        {4, [&] { WordScrivi(Euro(c.accessoriResidui)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.accessoriResidui)); }},
        {4, [&] { WordScrivi(Euro(c.interessiResidui)); }},
        {1, [&] { WordScrivi(LireDiEuro(c.interessiResidui)); }},
        {3, [&] { WordScrivi(IndiceNonAggiornato(m)); }},
        {1, [&] { WordScrivi(CapitaleAzzerato(m)); }},
    };
    for (const auto &[spostamento, scrivi] : celle) {
        // The first entry has a step of 0 because the bookmark already stands in its cell.
        if (spostamento > 0)
            WordCellaADestra(spostamento);
        scrivi();
    }
}

void DettaglioMovimenti(const Forme &f, const ElencoMovimenti &movimenti)
{
    const auto blocchi = movimenti.MovimentiDaMostrare();
    // Option 0 means revaluation is applied. It is read once, so every block uses the same wording
    // and fills the same cells.
    const bool rivalutazione = f.v.opzione(n("optApplicaRivalutazione")) == 0;
    // BloccoMovimento passes on 0 and 1 unchanged and treats any other value as 2, so an option
    // that was never chosen still selects a base.
    const int base = f.v.opzione(n("optSuQualeCapitale"));
    for (std::size_t i = 0; i < blocchi.size(); ++i) {
        // Must finish before the next block is inserted, because all blocks use the same bookmark
        // names. The first movement is flagged since its period start is worked out differently
        // and its amount due may carry the original currency mark.
        BloccoMovimento(blocchi[i], i == 0, rivalutazione, base);
        // The first block was already inserted with the section title, so only the later ones are
        // added here: three movements need two insertions.
        if (i + 1 < blocchi.size()) {
            WordFineDocumento();
            WordInserisciGlossario(QStringLiteral("dettagliomovimento"));
        }
    }
}

} // namespace

// Expects the Word document to be open already, as StampaAnaliticaWord arranges. It first puts the
// whole skeleton together, then goes back to the start and fills it.
void CompilaStampaAnaliticaWord(const ValoriCalcoloVizar &v, const ElencoMovimenti &movimenti, const ContestoStampa &c)
{
    const Forme f{v, c};
    const bool morte = v.bVizarDaMorte;
    WordFineDocumento();
    WordInserisciGlossario(morte ? QStringLiteral("intestazionedannodamorte") : QStringLiteral("intestazionenormale"));
    WordFineDocumento();
    // Links a position in the flag string to the glossary entry inserted for it.
    struct Voce
    {
        int sezione;
        QString voce;
    };
    // List order is page order, not flag order. In the death case the moral and patrimonial
    // damages come before the biological one and use their own entries. Section 9 must stay last
    // in both lists, because DettaglioMovimenti appends its further blocks at the end of the
    // document and they would otherwise land after some other section.
    const QList<Voce> inOrdine = morte ? QList<Voce>{{11, "informazioniaggiuntive"}, {2, "dannomoraledamorte"}, {3, "dannopatrimonialedamorte"},
                                                    {1, "dannobiologico"}, {4, "dannimateriali"}, {5, "altridanni"}, {6, "acconti"},
                                                    {7, "riepilogo"}, {8, "rivalutazioneedinteressi"}, {10, "appuntisullapratica"},
                                                    {9, "titolodettaglio"}}
                                       : QList<Voce>{{11, "informazioniaggiuntive"}, {1, "dannobiologico"}, {2, "dannomorale"},
                                                     {3, "dannopatrimoniale"}, {4, "dannimateriali"}, {5, "altridanni"}, {6, "acconti"},
                                                     {7, "riepilogo"}, {8, "rivalutazioneedinteressi"}, {10, "appuntisullapratica"},
                                                     {9, "titolodettaglio"}};
    for (const Voce &voce : inOrdine) {
        // A section left out here has no bookmarks in the document, which is why the filling pass
        // below repeats the same test for each section.
        if (!f.sezione(voce.sezione))
            continue;
        WordInserisciGlossario(voce.voce);
        // The title entry doesn't contain a movement block, so the first one is inserted with it.
        // DettaglioMovimenti counts on finding it there.
        if (voce.sezione == 9)
            WordInserisciGlossario(QStringLiteral("dettagliomovimento"));
        // Puts the caret back after everything inserted so far, so the next entry is added below
        // this one.
        WordFineDocumento();
    }
    WordInizioDocumento();
    WordVaiASegnalibro(QStringLiteral("numeropratica"));
    // The death layout has a title above the line with the case number. A new paragraph is opened
    // at the start of that line, the caret goes up into it, and the title entry is inserted. These
    // moves leave the bookmark, so it has to be looked up again before the case label is typed.
    if (morte) {
        WordInizioRiga(false);
        WordNuovoParagrafo();
        WordParagrafoSu(1, false);
        WordInserisciGlossario(QStringLiteral("titolopratica"));
        WordCancellaCaratteri(1);
        WordVaiASegnalibro(QStringLiteral("numeropratica"));
    }
    WordScrivi(v.strEtichettaPratica);
    Intestazione(f);
    // Sections find their places by bookmark, so this order needn't match the page order. The
    // exception is the movement detail, which works at the end of the document and is filled last.
    if (f.sezione(11))
        InformazioniAggiuntive(f);
    if (f.sezione(1))
        Biologico(f);
    // The choice of function follows the same flag as the choice of glossary entry, so each
    // function meets the bookmarks it expects. The patrimonial section below works the same way.
    if (f.sezione(2))
        morte ? MoraleDaMorte(f) : Morale(f);
    if (f.sezione(3))
        morte ? PatrimonialeDaMorte(f) : Patrimoniale(f);
    if (f.sezione(4))
        DanniMateriali(f);
    if (f.sezione(5))
        AltriDanni(f);
    if (f.sezione(6))
        Acconti(f);
    if (f.sezione(7))
        Riepilogo(f);
    if (f.sezione(8))
        RivalutazioneEInteressi(f);
    if (f.sezione(10))
        scriviA("appuntipratica", v.pratica.strAppunti);
    if (f.sezione(9))
        DettaglioMovimenti(f, movimenti);
    // Leaves the caret at the top, so the finished document isn't left positioned at the last cell
    // filled.
    WordInizioDocumento();
}

void StampaAnaliticaWord(const ValoriCalcoloVizar &v, const ElencoMovimenti &movimenti)
{
    CaricaModelliStampe();
    // Read once before the document is started, so all amounts in one report are printed with the
    // same context.
    const ContestoStampa c = ContestoCorrente();
    // The callback holds v, movimenti and c by reference, so it must run before this function
    // returns. The heading passed last introduces the message if the printing fails.
    ScriviDocumentoDaModello(QStringLiteral("Stampa analitica.dot"), true, [&] { CompilaStampaAnaliticaWord(v, movimenti, c); },
                             strIntestazioneErrore);
}
