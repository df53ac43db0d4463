#include "reports/StampaSinteticaWord.h"

#include "core/Date.h"
#include "core/Valori.h"
#include "reports/CollegamentiStampe.h"
#include "reports/ImportoDovuto.h"
#include "reports/ProspettoSintetico.h"
#include "platform/Impaginatore.h"
#include "ui/Word.h"

namespace {

const QString strIntestazioneErrore = QStringLiteral("Si è verificato il seguente errore durante la stampa del prospetto:");
const QStringList Frazioni = {QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("2/3")};

// The value forms of the report.
struct Forme
{
    const ValoriCalcoloVizar &v;
    const ContestoStampa &c;

    QString testo(const QString &nome) const { return v.testo(nome); }
    bool vuoto(const QString &nome) const { return v.testo(nome).trimmed().isEmpty(); }
    bool zero(const QString &nome) const { return v.importo(nome).isZero(); }
    QString percento(const QString &nome) const { return testo(nome) + QLatin1Char('%'); }
    QString euro(const QString &nome) const { return Cifra(v.importo(nome)); }
    QString euroSegno(const QString &nome) const { return TestoImporto(c, v.importo(nome)); }
    // "--" for an empty field, else the form.
    QString vuotoTratto(const QString &nome, const QString &forma) const { return vuoto(nome) ? QStringLiteral("--") : forma; }
    // "--" for a field that reads 0, else the form.
    QString zeroTratto(const QString &nome, const QString &forma) const { return zero(nome) ? QStringLiteral("--") : forma; }
};

// Where the template's amount rows put the euro sign, in twips from the margin.
constexpr double ColonnaSimboloEuro = 7938;

QString n(const char *nome, int i) { return QString::fromUtf8(nome) + QStringLiteral("(%1)").arg(i); }
QString n(const char *nome) { return QString::fromUtf8(nome); }

void scriviA(const char *segnalibro, const QString &testo)
{
    WordVaiASegnalibro(QString::fromUtf8(segnalibro));
    WordScrivi(testo);
}

// The direction word of a total ("rivalutato", "devalutato") stands between
// two blanks of the template; without a word one of them goes, so that the
// line reads as the preview's ("Totale B alla data del sinistro").
void scriviParola(const char *segnalibro, bool presente, const QString &parola)
{
    WordVaiASegnalibro(QString::fromUtf8(segnalibro));
    if (presente)
        WordScrivi(parola);
    else
        WordCancellaCaratteri(1);
}

// The death case's order: the biological section after the moral and the
// income sections (moved inside the document, the clipboard untouched),
// and the letters of the first three sections relabelled.
void RiordinaPerMorte()
{
    WordVaiASegnalibro(QStringLiteral("sezionedannobiologico"));
    WordInizioRiga(false);
    WordParagrafoGiu(14, true);
    WordTaglia();
    WordParagrafoGiu(20, false);
    WordIncolla();
    WordInizioDocumento();
    struct Lettera
    {
        QStringList segnalibri;
        int caratteri;
        QString testo;
    };
    // The sixth temporary row is relabelled too, and the temporary subtotal
    // names the rows it adds, C2) to C6).
    const Lettera lettere[] = {
        {{"puntob1dannomorale", "puntob2", "puntob3", "puntob4", "puntototaleb_1", "puntototaleb_2"}, 1, QStringLiteral("A")},
        {{"puntoc1", "puntoc2", "puntoc3", "puntoc4", "puntoc5", "puntototalec"}, 1, QStringLiteral("B")},
        {{"puntoa1", "puntosuba1_1", "puntosuba1_2", "puntoa2", "puntoa3", "puntoa4", "puntoa5", "puntoa6"}, 1, QStringLiteral("C")},
        {{"puntosuba2a6"}, 7, QStringLiteral("C2)-C6)")},
        {{"puntototalea_1", "puntototalea_2"}, 1, QStringLiteral("C")},
    };
    for (const Lettera &l : lettere)
        for (const QString &s : l.segnalibri) {
            WordVaiASegnalibro(s);
            WordCancellaCaratteri(l.caratteri);
            WordScrivi(l.testo);
        }
}

void Intestazione(const Forme &f)
{
    const ValoriCalcoloVizar &v = f.v;
    const IntestazionePratica &p = v.pratica;
    const bool morte = v.bVizarDaMorte;
    if (morte)
        scriviA("tipodanno", QStringLiteral(" da morte"));
    scriviA("numeropratica", v.strEtichettaPratica);
    if (!p.strDanneggiato.isEmpty() && !p.strControparte.isEmpty())
        WordScrivi(QStringLiteral(" (") + (v.intTipoPratica == 2 ? p.strDefunto : p.strDanneggiato) + QStringLiteral(" contro ")
                   + p.strControparte + QLatin1Char(')'));
    if (morte && !p.strDefunto.isEmpty()) {
        WordNuovoParagrafo();
        WordScrivi(QStringLiteral("Defunto: ") + p.strDefunto + EtàDefunto(f.testo(n("txtAnniDefunto")), f.testo(n("txtMesiDefunto"))));
    }
    if (!p.strCausale.isEmpty()) {
        WordNuovoParagrafo();
        WordScrivi(QStringLiteral("Causale: ") + p.strCausale);
    }
    scriviA("datasinistro", f.testo(n("txtDataSinistro")));
    if (morte)
        scriviA("concorsodicolpa_testo", QStringLiteral(" del defunto"));
    scriviA("concorsodicolpa", f.percento(n("txtConcorsoDanneggiato")));
    scriviA("dataliquidazione", f.testo(n("txtDataLiquidazione")));
    WordVaiASegnalibro(QStringLiteral("tabella"));
    WordGrassetto(true);
    WordScrivi(f.testo(n("cboTabella")) + QStringLiteral(" (decorrenza: ") + TestoDaData(v.dDecorrenzaTabella) + QLatin1Char(')'));
    WordGrassetto(false);
    scriviA("applicazioneaestimatio", v.bApplicaAestimatio ? QStringLiteral("rapportati alla data del sinistro (c.d. aestimatio)")
                                                          : QStringLiteral("alla data della tabella (senza applicazione della c.d. aestimatio)"));
    scriviA("colonna_età", v.visibili.value(n("lblDanneggiato", 12)) ? f.testo(n("lblDanneggiato", 12)) : QString());
    QString danneggiato = f.testo(n("txtDanneggiato"));
    if (!p.strCFDanneggiato.isEmpty())
        danneggiato += QStringLiteral(" (c.f.: ") + p.strCFDanneggiato + QStringLiteral(") ");
    scriviA("danneggiato", danneggiato);
    const QString nascita = f.testo(n("txtDataDiNascita"));
    scriviA("datadinascita", DataDaTesto(nascita).isValid() ? nascita : QStringLiteral("--"));
    const int mesi = ValoreInteger(f.testo(n("txtMesi")));
    scriviA("età", f.testo(n("txtEtà")) + (mesi <= 0 ? QStringLiteral(" anni")
                                                      : QStringLiteral(" anni e ") + f.testo(n("txtMesi"))
                                                            + (mesi == 1 ? QStringLiteral(" mese") : QStringLiteral(" mesi"))));
    if (morte) {
        WordNuovoParagrafo();
        WordScrivi(QStringLiteral("Categoria danneggiato: ")
                   + (v.visibili.value(n("txtCategoriaDanneggiato")) ? f.testo(n("txtCategoriaDanneggiato"))
                                                                      : f.testo(n("cboCategoriaDanneggiati"))));
    }
}

void Biologico(const Forme &f, const QString &parolaFine, const QString &parolaSinistro)
{
    const ValoriCalcoloVizar &v = f.v;
    const bool morte = v.bVizarDaMorte, aest = v.bApplicaAestimatio;
    if (morte) {
        WordVaiASegnalibro(QStringLiteral("sezionedannobiologico"));
        WordInizioRiga(false);
        WordSelezionaRiga(false);
        WordScrivi(QStringLiteral("Danno biologico per malattia conseguente alla morte del congiunto"));
    }
    scriviA("anni", QString::number(ColonnaEtàTabella(v.importo(n("txtEtà")), v.intColonnaScelta)));
    scriviA("puntotabellare", f.vuotoTratto(n("txtValorePuntoInterpolato", 0), f.euro(n("txtValorePuntoInterpolato", 0))));
    scriviA("puntotabellaremodificato", f.zeroTratto(n("txtMod_ValorePuntoInterpolato", 0), f.euro(n("txtMod_ValorePuntoInterpolato", 0))));
    scriviA("diariagiornaliera", f.vuotoTratto(n("txtValoreGiornalieroITA", 0), f.euro(n("txtValoreGiornalieroITA", 0))));
    scriviA("diariagiornalieramodificata", f.zeroTratto(n("txtMod_ValoreGiornalieroITA", 0), f.euro(n("txtMod_ValoreGiornalieroITA", 0))));
    scriviA("puntiinvalidità", f.vuotoTratto(n("txtPuntiInvalidità"), f.percento(n("txtPuntiInvalidità"))));
    scriviA("totalea1", f.euro(n("txtIP", 0)));
    // The personalised increase is printed whenever there is one, so that
    // the lines add up to the totals also without the aestimatio.
    const Money variazione = v.importo(n("txtAumentoDiminuzione"));
    if (!variazione.isZero()) {
        scriviA("aumentatodiminuito", variazione > Money() ? QStringLiteral("aumentato") : QStringLiteral("diminuito"));
        // As typed and as the preview prints it ("15", "12,5"), not to one decimal.
        scriviA("puntiaumentodiminuzione", NumeroSemplice(variazione > Money() ? variazione : -variazione));
        scriviA("totaleaumentatodiminuito", f.euro(n("txtIPModificata", 0)));
    } else {
        WordVaiASegnalibro(QStringLiteral("aumentatodiminuito"));
        WordInizioRiga(false);
        WordParagrafoGiu(1, true);
        WordCancellaSelezione();
    }
    scriviParola("derivalutatoa1", aest, parolaFine);
    if (aest) {
        scriviA("subtotalea1", morte ? f.euro(n("txtRiepilogoCongiunto", 2)) : f.euro(n("txtDevalutazioneFineTemporanea", 0)));
    } else {
        scriviA("subtotalea1", morte ? f.euro(n("txtRiepilogoCongiunto", 0)) : f.euro(n("txtIPModificata", 0)));
    }
    scriviA("giornia2", f.vuotoTratto(n("txtGiorniITA"), f.testo(n("txtGiorniITA"))));
    scriviA("totalea2", f.euro(n("txtITA", 0)));
    for (int i = 0; i < 4; ++i) {
        const QByteArray k = QByteArray::number(i + 3);
        WordVaiASegnalibro(QStringLiteral("inabilitàa") + QString::fromLatin1(k));
        WordScrivi(f.vuotoTratto(n("txtPercentualeITP", i), f.percento(n("txtPercentualeITP", i))));
        scriviA(("giornia" + k).constData(), f.vuotoTratto(n("txtGiorniITP", i), f.testo(n("txtGiorniITP", i))));
        scriviA(("totalea" + k).constData(), f.euro(n("txtParzialeITPE", i)));
    }
    // The temporary damage is carried to the accident date: its word is that date's.
    scriviParola("derivalutatoa2a6", aest, parolaSinistro);
    if (aest) {
        scriviA("subtotalea2a6", morte ? f.euro(n("txtRiepilogoCongiunto", 6)) : f.euro(n("txtDevalutazioneDataSinistroE", 0)));
    } else {
        scriviA("subtotalea2a6", morte ? f.euro(n("txtRiepilogoCongiunto", 4)) : f.euro(n("txtRiepilogoDBTemp", 0)));
    }
    scriviA("totalea", f.euro(n("txtTotaleVizarBiologico", 0)));
    // The two subtotals as they are printed, so that the total is their sum.
    auto riga = [&](const QString &nome) { return v.importo(nome).roundedHalfAwayFromZero(2); };
    Money somma;
    scriviParola("derivalutatoa", aest, parolaFine);
    if (aest) {
        somma = morte ? riga(n("txtRiepilogoCongiunto", 2)) + riga(n("txtRiepilogoCongiunto", 6))
                      : riga(n("txtDevalutazioneFineTemporanea", 0)) + riga(n("txtDevalutazioneDataSinistroE", 0));
    } else {
        somma = morte ? riga(n("txtRiepilogoCongiunto", 0)) + riga(n("txtRiepilogoCongiunto", 4))
                      : riga(n("txtRiepilogoDBPerm", 0)) + riga(n("txtRiepilogoDBTemp", 0));
    }
    scriviA("totaleaderivalutato", Cifra(somma));
}

// The moral damage's description in row B1. One that runs past the column of
// the euro sign (14 cm, Arial 10 as the template's rows) ends its line, so that
// the sign and the amount stand together in their columns on the next one.
void scriviDescrizioneB1(const QString &descrizione)
{
    scriviA("dannomorale", descrizione);
    Impaginatore misura;
    misura.impostaCarattere(QStringLiteral("Arial"), 10);
    if (misura.larghezzaTesto(QStringLiteral("B1) Danno morale ") + descrizione) > ColonnaSimboloEuro - 120)
        WordNuovaRiga();
}

void MoraleLesioni(const Forme &f, const QString &parolaSinistro)
{
    const ValoriCalcoloVizar &v = f.v;
    WordVaiASegnalibro(QStringLiteral("sezionedannomorale"));
    WordVaiASegnalibro(QStringLiteral("puntob1dannomoraledamorte"));
    WordParagrafoGiu(2, true);
    WordCancellaSelezione();
    if (v.opzione(n("optApplicaVizarMorale")) == 1) {
        scriviA("dannomorale", QStringLiteral("NON APPLICATO"));
        const std::pair<const char *, const char *> zeri[] = {
            {"totaleb1", "0,00"}, {"giornidegenza", "0 giorni"}, {"totaleb2", "0,00"}, {"numerointerventi", "0 interventi chirurgici"},
            {"totaleb3", "0,00"}, {"totaleb4", "0,00"},          {"totaleb", "0,00"},  {"totalebderivalutato", "0,00"}};
        // The preview's line: "Totale B <accident-date word> alla data del sinistro".
        scriviParola("derivalutatob", true, parolaSinistro);
        for (const auto &[s, t] : zeri)
            scriviA(s, QString::fromUtf8(t));
        return;
    }
    switch (v.opzione(n("optTipoLiquidazione"))) {
    case 0: {
        const int m = v.opzione(n("optMisuraPercentuale"));
        QString misura;
        if (m >= 0 && m < 4)
            misura = Frazioni[m];
        else if (m == 4)
            misura = f.testo(n("txtNumeratore")) + QLatin1Char('/') + f.testo(n("txtDenominatore"));
        else
            misura = f.percento(n("txtPerc"));
        scriviDescrizioneB1(QStringLiteral("liquidato in misura di ") + misura
                            + (v.opzione(n("optSuInvalidità")) == 0 ? QStringLiteral(" della sola invalidità permanente")
                                                                    : QStringLiteral(" della somma delle invalidità permanente e temporanea")));
        scriviA("totaleb1", f.euro(n("txtPercentuale", 0)));
        break;
    }
    case 1:
        scriviDescrizioneB1(QStringLiteral("determinato a punto (n. ") + f.testo(n("txtDMPuntiInvalidità")) + QStringLiteral(" punti x ")
                            + f.euroSegno(n("txtValoreLiberoPerPunto", 0)) + QStringLiteral(" a punto)"));
        scriviA("totaleb1", f.euro(n("txtForfait", 0)));
        break;
    case 2:
        scriviDescrizioneB1(QStringLiteral("liberamente determinato dall'utente"));
        scriviA("totaleb1", f.euro(n("txtForfait2", 0)));
        break;
    default:
        break;
    }
    // The window shows no days and no operations as an empty field: the
    // document says "0", as without moral damage.
    const auto conteggio = [&](const char *campo) {
        const QString t = f.testo(n(campo));
        return t.trimmed().isEmpty() ? QStringLiteral("0") : t;
    };
    scriviA("giornidegenza", conteggio("txtGiorniDegenza")
                                 + (v.importo(n("txtGiorniDegenza")) == Money::fromInteger(1) ? QStringLiteral(" giorno")
                                                                                             : QStringLiteral(" giorni")));
    scriviA("totaleb2", f.euro(n("txtTotaleDegenza", 0)));
    scriviA("numerointerventi", conteggio("txtNumeroInterventi")
                                    + (v.importo(n("txtNumeroInterventi")) == Money::fromInteger(1) ? QStringLiteral(" intervento chirurgico")
                                                                                                   : QStringLiteral(" interventi chirurgici")));
    scriviA("totaleb3", f.euro(n("txtTotaleInterventi", 0)));
    scriviA("totaleb4", f.euro(n("txtDMTotaleIT", 0)));
    scriviA("totaleb", f.euro(n("txtTotaleVizarMorale", 0)));
    scriviParola("derivalutatob", v.bApplicaAestimatio, parolaSinistro);
    if (v.bApplicaAestimatio) {
        scriviA("totalebderivalutato", f.euro(n("txtDevalutazioneDataSinistroE", 1)));
    } else {
        scriviA("totalebderivalutato", f.euro(n("txtTotaleVizarMorale", 0)));
    }
}

void MoraleMorte(const Forme &f, const QString &parolaSinistro)
{
    const ValoriCalcoloVizar &v = f.v;
    WordVaiASegnalibro(QStringLiteral("sezionedannomorale"));
    WordSelezionaRiga(false);
    WordScrivi(QStringLiteral("Danno non patrimoniale da morte del congiunto"));
    WordVaiASegnalibro(QStringLiteral("puntob1dannomorale"));
    WordParagrafoGiu(7, true);
    WordCancellaSelezione();
    QString riga = QStringLiteral("A1) Somma base liquidata");
    const Money variazione = v.importo(n("txtAumentoDiminuzioneMorte"));
    if (!variazione.isZero()) {
        // Without a base frame (the points method) the phrase names no base figure.
        if (const auto base = BaseMorte(v, 5))
            riga += QStringLiteral(": ") + TestoImporto(f.c, *base);
        riga += (variazione > Money() ? QStringLiteral(" aumentata del ") : QStringLiteral(" diminuita del "))
                + FormattaNumeroItaliano(std::abs(variazione.toDouble()), 2, false) + QLatin1Char('%');
    }
    WordScrivi(riga);
    scriviA("totalepuntob1dannomorale", f.euro(n("txtTotaleVizarMoraleDaMorte", 0)));
    const bool aest = v.bApplicaAestimatio;
    WordNuovoParagrafo();
    WordRientroSinistro(aest ? 7 : 12);
    WordCarattere(QStringLiteral("Arial"), 10);
    WordGrassetto(true);
    WordScrivi((aest ? QStringLiteral("Totale A ") + parolaSinistro + QStringLiteral(" alla data del sinistro") : QStringLiteral("Totale A"))
               + QLatin1Char('\t') + f.c.strSimboloEuro + QLatin1Char('.') + QLatin1Char('\t')
               + f.euro(n("txtRiepilogoMorte", aest ? 2 : 0)));
    WordBordoInferioreDoppio();
}

void PatrimonialeLesioni(const Forme &f)
{
    const ValoriCalcoloVizar &v = f.v;
    scriviA("redditoannuo", v.opzione(n("optTipoRedditoGenerica")) == 0 ? f.euro(n("txtRedditoEffettivo", 0)) : f.euro(n("txtTriploPensione", 0)));
    scriviA("scarto", f.zeroTratto(n("txtScarto"), f.percento(n("txtScarto"))));
    scriviA("tavola", f.testo(n("cboTavolaSopravvivenza")));
    scriviA("coeffsopravvivenza", FormattaNumeroItaliano(v.importo(n("txtCoefficienteSopravvivenza")).toDouble(), 3, false));
    scriviA("puntic1", f.percento(n("txtInvaliditàSpecifica")));
    scriviA("totalec1", f.euro(n("txtDPSpecifica", 0)));
    scriviA("giornic2", f.vuotoTratto(n("txtDPGiorniIT", 0), f.testo(n("txtDPGiorniIT", 0))));
    scriviA("totalec2", f.euro(n("txtDPParzialeITE", 0)));
    for (int r = 1; r <= 3; ++r) {
        const QByteArray k = QByteArray::number(r + 2);
        WordVaiASegnalibro(QStringLiteral("inabilitàc") + QString::fromLatin1(k));
        WordScrivi(f.vuotoTratto(n("txtDPPercentualeIT", r), f.percento(n("txtDPPercentualeIT", r))));
        scriviA(("giornic" + k).constData(), f.vuotoTratto(n("txtDPGiorniIT", r), f.testo(n("txtDPGiorniIT", r))));
        scriviA(("totalec" + k).constData(), f.euro(n("txtDPParzialeITE", r)));
    }
    scriviA("inabilitàc6", f.vuotoTratto(n("txtDPPercentualeIT", 4), f.percento(n("txtDPPercentualeIT", 4))));
    scriviA("giornic6", f.vuotoTratto(n("txtDPGiorniIT", 4), f.testo(n("txtDPGiorniIT", 4))));
    scriviA("totalec6", f.euro(n("txtDPParzialeITE", 4)));
    scriviA("totalec", f.euro(n("txtDevalutazioneDataSinistroE", 2)));
}

void PatrimonialeMorte(const Forme &f)
{
    const ValoriCalcoloVizar &v = f.v;
    WordVaiASegnalibro(QStringLiteral("redditoannuo"));
    WordInizioRiga(false);
    WordNuovoParagrafo();
    WordParagrafoGiu(8, true);
    WordCancellaSelezione();
    WordRigaSu(1);
    WordScrivi(QStringLiteral("Reddito annuo del defunto: ")
               + (v.opzione(n("optTipoRedditoGenerica")) == 0 ? f.euroSegno(n("txtRedditoEffettivo", 0)) : f.euroSegno(n("txtTriploPensione", 0))));
    WordNuovoParagrafo();
    const int q = v.opzione(n("optQuotaReddito"));
    const QString quota = q >= 0 && q < 4 ? Frazioni[q] : f.testo(n("txtNumReddito")) + QLatin1Char('/') + f.testo(n("txtDenReddito"));
    WordScrivi(QStringLiteral("Quota di reddito annuale attribuibile al congiunto: ") + f.euroSegno(n("txtDPRedditoCongiunto", 0))
               + QStringLiteral(" (pari a ") + quota + QLatin1Char(')'));
    switch (v.opzione(n("optDPTipoPerditaReddito"))) {
    case 0: {
        WordNuovoParagrafo();
        QString t = QStringLiteral("Perdita di reddito rapportata ad un arco di tempo determinato capitalizzata per ") + f.testo(n("txtPerditaAnni"))
                    + QStringLiteral(" anni ");
        if (ValoreInteger(f.testo(n("txtPerditaMesi"))) > 0)
            t += QStringLiteral("e ") + f.testo(n("txtPerditaMesi")) + QStringLiteral(" mesi ");
        t += QStringLiteral("al ") + f.testo(n("txtTassoAnnuo")) + QStringLiteral("% annuo (formula del Valore Attuale)");
        WordScrivi(t);
        break;
    }
    case 1:
        WordNuovoParagrafo();
        WordScrivi(QStringLiteral("Calcolo della capitalizzazione del reddito perso per l'intera vita presunta del congiunto danneggiato"));
        WordNuovoParagrafo();
        WordScrivi(QStringLiteral("Tavola di sopravvivenza: ") + f.testo(n("cboTavolaSopravvivenzaReddito")) + QLatin1Char('\t')
                   + QStringLiteral("Coefficiente di sopravvivenza: ") + f.testo(n("txtCoefficienteSopravvivenzaReddito")));
        break;
    default:
        WordNuovoParagrafo();
        WordCancellaTabulazioni();
        WordAggiungiTabulazione(14, 0);
        WordAggiungiTabulazione(17, 2);
        WordScrivi(QStringLiteral("Liquidazione a forfait\t") + f.c.strSimboloEuro + QStringLiteral(".\t") + f.euro(n("txtForfaitReddito", 0)));
        break;
    }
    scriviA("totalec", f.euro(n("txtTotaleVizarPatrimoniale", 0)));
}

void SezioniFinali(const Forme &f)
{
    const ValoriCalcoloVizar &v = f.v;
    scriviA("totaled1", f.euro(n("txtDMDanniACose", 0)));
    scriviA("totaled2", f.euro(n("txtDMSpeseMediche", 0)));
    scriviA("totaled3", f.euro(n("txtDMAltreSpese", 0)));
    scriviA("totaled4", f.euro(n("txtDMSpeseLegali", 0)));
    scriviA("totaled", f.euro(n("txtRiepilogoDMat2", 0)));
    for (int i = 0; i < 5; ++i) {
        const QByteArray k = QByteArray::number(i + 1);
        scriviA(("dannoe" + k).constData(), f.vuotoTratto(n("txtAltriDanniDescrizione", i), f.testo(n("txtAltriDanniDescrizione", i))));
        scriviA(("totalee" + k).constData(), f.euro(n("txtAltriDanniImportoE", i)));
    }
    scriviA("totalee", f.euro(n("txtDevalutazioneDataSinistroE", 3)));
    scriviA("totaleacconti", f.euro(n("txtTotaleAcconti", 0)));
    scriviA("totalerivalutazione", f.euro(n("txtImportoE", 3)));
    scriviA("interessi", DescrizioneInteressi(v));
    scriviA("totaleinteressi", f.euro(n("txtImportoE", 2)));
    scriviA("totaledovuto", f.euro(n("txtImportoE", 6)));
    // A total of 0 or less says what it means, on a line of its own.
    const QString nessunImporto = RigaNessunImportoDovuto(v, f.c);
    if (!nessunImporto.isEmpty()) {
        WordNuovaRiga();
        WordGrassetto(false);
        WordScrivi(nessunImporto);
    }
}

} // namespace

void CompilaProspettoSinteticoWord(const ValoriCalcoloVizar &v, const ContestoStampa &c)
{
    const Forme f{v, c};
    const QString parolaFine = ParolaDirezione(v.dDataFineInvaliditàTemporanea, v.dDecorrenzaTabella);
    const QString parolaSinistro = ParolaDirezione(DataDaTesto(v.testo(n("txtDataSinistro"))), v.dDecorrenzaTabella);
    if (v.bVizarDaMorte)
        RiordinaPerMorte();
    Intestazione(f);
    Biologico(f, parolaFine, parolaSinistro);
    if (v.bVizarDaMorte) {
        MoraleMorte(f, parolaSinistro);
        PatrimonialeMorte(f);
    } else {
        MoraleLesioni(f, parolaSinistro);
        PatrimonialeLesioni(f);
    }
    SezioniFinali(f);
    if (c.strSimboloEuro != QStringLiteral("€"))
        WordSostituisci(QStringLiteral("€"), QStringLiteral("E"));
    WordInizioDocumento();
}

void StampaSinteticaWord(const ValoriCalcoloVizar &v)
{
    CaricaModelliStampe();
    const ContestoStampa c = ContestoCorrente();
    ScriviDocumentoDaModello(QStringLiteral("Pratica.dot"), false, [&] { CompilaProspettoSinteticoWord(v, c); }, strIntestazioneErrore);
}
