/*
 * Builds filled-in cases of a damages calculation for tests: each case maps field names to the
 * text, visibility and option values a window would hold, next to plain members such as dates and
 * table rows. A case starts from the common defaults, then overwrites them field by field, so the
 * defaults must come first and the last write to a name wins. Nothing here calculates the damages;
 * the amounts are typed in and agree with each other by hand, so changing one means following it
 * through subtotals, summary and result. Lira texts and two summary totals are the exception,
 * being derived from the euro texts. Separate helpers supply a case header, a running list of
 * account movements and the texts found on printed pages.
 */
#include "support/ValoriCalcoloDiProva.h"

#include "core/Date.h"
#include "core/Valori.h"

namespace CasiDiProva {

namespace {

// Indexed fields are keyed as name plus index in brackets, so el("txtIP", 1) gives "txtIP(1)".
// Literal keys such as "lblRiep(8)" follow the same form and reach the same entries.
QString el(const QString &base, int i) { return base + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }

// Takes and returns Italian number text: "500,00" euro becomes "968.135" lire, without decimals.
// Every lira field written through the helpers comes from here, so the cases type in the euro
// amount alone.
QString lireDi(const QString &euro) { return EuroInLire(ValoreCurrency(euro)).formatItalian(0); }

// The parts common to the injury and the death case.
void comune(ValoriCalcoloVizar &v)
{
    // Has to run before a case sets its own values, because the zeros and empty texts below would
    // otherwise wipe them out.
    testo(v, QStringLiteral("cboTabella"), QStringLiteral("Tribunale di Milano 2009"));
    v.dDecorrenzaTabella = QDate(2009, 1, 1);
    testo(v, QStringLiteral("txtDataLiquidazione"), QStringLiteral("20-12-2025"));
    for (const char *o : {"optApplicaRivalutazione", "optIndiceISTAT", "optApplicaInteressi", "optTasso", "optSuQualeCapitale",
                          "optFrequenzaRivalutazione", "optApplicaVizarMorale", "optApplicaDPIP", "optApplicaDPIT",
                          "optTipoRedditoGenerica", "optTriploPensione", "optStampe"})
        v.opzioni.insert(QLatin1String(o), 0);
    // Replaces the 0 the loop above has just stored for this option.
    v.opzioni.insert(QStringLiteral("optStampe"), 1);
    v.bApplicaRivalutazione = true;
    testo(v, QStringLiteral("txtTassoLibero"), QStringLiteral("0,00"));
    testo(v, QStringLiteral("chkNonCalcolareAestimatio"), QStringLiteral("0"));
    // Five rows of other damages, empty and at zero. A case that fills only some of them still has
    // an entry for each row, and a description without an amount shows 0,00.
    for (int i = 0; i < 5; ++i) {
        testo(v, el(QStringLiteral("txtAltriDanniDescrizione"), i), QString());
        importoSeparato(v, el(QStringLiteral("txtAltriDanniImportoE"), i), el(QStringLiteral("txtAltriDanniImportoL"), i),
                        QStringLiteral("0,00"));
    }
    // These totals start at zero so that a case without expenses, advances or other damages need
    // not mention them. The injury and death cases overwrite the ones they use.
    for (const char *c : {"txtDMSpeseMediche", "txtDMDanniACose", "txtDMAltreSpese", "txtDMSpeseLegali", "txtSommaDM",
                          "txtTotaleDanniMateriali", "txtSommaAltriDanni", "txtTotaleAltriDanni", "txtTotaleAcconti",
                          "txtRiepilogoAcconti", "txtRiepilogoAcconti2", "txtRiepilogoAltriDanni", "txtRiepilogoDMat",
                          "txtRiepilogoDMat2"})
        importo(v, QLatin1String(c), QStringLiteral("0,00"));
    // Four amounts brought to the accident date. The death case later writes index 2 alone and
    // relies on these zeros for the other three.
    for (int i = 0; i < 4; ++i)
        importoSeparato(v, el(QStringLiteral("txtDevalutazioneDataSinistroE"), i), el(QStringLiteral("txtDevalutazioneDataSinistroL"), i),
                        QStringLiteral("0,00"));
}

// The biological damage page: points, table point value, liability share.
void biologico(ValoriCalcoloVizar &v, const QString &punti, const QString &valorePunto, const QString &ip,
               const QString &aumento, const QString &ipModificata)
{
    // The same points go to the biological and the moral damage page; both must change together.
    testo(v, QStringLiteral("txtPuntiInvalidità"), punti);
    testo(v, QStringLiteral("txtDMPuntiInvalidità"), punti);
    importo(v, QStringLiteral("txtValorePuntoInterpolato"), valorePunto);
    importo(v, QStringLiteral("txtValorePuntoE"), QStringLiteral("2.800,00"));
    importo(v, QStringLiteral("txtMod_ValorePuntoInterpolato"), QStringLiteral("0,00"));
    // This coefficient is fixed for every case and is not a factor in the amounts passed in: 12
    // points × 2.500,00 × 80% is already the 24.000,00 given as ip.
    testo(v, QStringLiteral("txtCoefficienteRiduzione"), QStringLiteral("0,893"));
    // The caller passes ip with the liability share already applied, and ipModificata as ip after
    // the percentage in aumento: 24.000,00 plus 10,00% is 26.400,00. Neither relation is checked
    // here.
    importo(v, QStringLiteral("txtIP"), ip);
    testo(v, QStringLiteral("txtAumentoDiminuzione"), aumento);
    importo(v, QStringLiteral("txtIPModificata"), ipModificata);
    importo(v, QStringLiteral("txtValoreGiornalieroITA"), QStringLiteral("100,00"));
    importo(v, QStringLiteral("txtMod_ValoreGiornalieroITA"), QStringLiteral("0,00"));
}

// The list euro must hold seven amounts in this order: damages (A), total A + B, interest (B1),
// revaluation (B2), B1 + B2, advances (C), and final amount A + B - C. For the injury case that is
// 81.311,71 + 65.000,00 = 146.311,71, less 7.000,00 = 139.311,71. The parameter acconti is the
// number of advances, used only in the wording of label 7.
void risultato(ValoriCalcoloVizar &v, const QString &dataSinistro, const QStringList &euro, int acconti)
{
    for (int i = 0; i < 7; ++i) {
        // The euro and lira amounts have different field names here, so the index is the position
        // in the list for both.
        testo(v, el(QStringLiteral("txtImportoE"), i), euro.at(i));
        testo(v, el(QStringLiteral("txtImporto"), i), lireDi(euro.at(i)));
    }
    // The position in this list is the label's index, so the two empty entries at the front keep
    // the numbering right. Labels 2 to 8 name the amounts 0 to 6 of euro, two places apart. The
    // date 20-12-2025 in the texts repeats the settlement date set in comune and must change with
    // it. The capital in label 10 is the final amount less B, not amount A: 139.311,71 - 65.000,00
    // = 74.311,71, with 0,00 as its floor. Its three arguments follow the label's order, so
    // revaluation (3) comes before interest (2).
    const QStringList lbl = {QString(), QString(),
                             QStringLiteral("A) Danno liquidato al ") + dataSinistro + QStringLiteral(" (c.d. \"aestimatio\"):"),
                             QStringLiteral("Totale A + B:"), QStringLiteral("B1) Interessi"), QStringLiteral("B2) Rivalutazione"),
                             QStringLiteral("B) Interessi e rivalutazione totali (B1 + B2):"),
                             QStringLiteral("C) Anticipi versati (da dedurre) (n. %1 %2):")
                                 .arg(acconti)
                                 .arg(acconti == 1 ? QStringLiteral("movimento") : QStringLiteral("movimenti")),
                             QStringLiteral("Importo totale (A + B - C) dovuto al 20-12-2025 (c.d. \"taxatio\"):"),
                             QStringLiteral("di cui:"),
                             QStringLiteral("Capitale = %1 -- Rivalutazione = %2 -- Interessi = %3")
                                 .arg(ValoreCurrency(euro.at(6)) - ValoreCurrency(euro.at(4)) > Money()
                                          ? (ValoreCurrency(euro.at(6)) - ValoreCurrency(euro.at(4))).formatItalian(2)
                                          : QStringLiteral("0,00"),
                                      euro.at(3), euro.at(2)),
                             QStringLiteral("maturati al 20-12-2025")};
    // Starts at 2, so labels 0 and 1 get neither a text nor a visibility entry from this function.
    for (int i = 2; i < lbl.size(); ++i)
        testo(v, el(QStringLiteral("lblRivalutazione"), i), lbl.at(i));
}

// The base and aestimatio totals of the summary, as the window shows them.
void totaliRiepilogo(ValoriCalcoloVizar &v, const QStringList &base, const QStringList &aestimatio)
{
    // The lira total adds the converted items instead of converting the euro total, so any
    // rounding in the conversion falls on the single items.
    Money e, l;
    for (const QString &b : base) {
        e += ValoreCurrency(b);
        l += EuroInLire(ValoreCurrency(b));
    }
    // The two base totals carry their currency sign inside the text, which is why they are written
    // directly and not through importo.
    testo(v, QStringLiteral("txtTotaleLiquidazioneDanni(0)"), QStringLiteral("€ ") + e.formatItalian(2));
    testo(v, QStringLiteral("txtTotaleLiquidazioneDanni(1)"), QStringLiteral("L ") + l.formatItalian(0));
    Money a;
    // This sum has to equal the first amount given to risultato. In the injury case the six items
    // add up to 81.311,71, in the death case the four items to 159.467,16.
    for (const QString &x : aestimatio)
        a += ValoreCurrency(x);
    importo(v, QStringLiteral("txtTotaleLiquidazioneAestimatio"), a.formatItalian(2));
}

} // namespace

// Setting a text also makes the field visible, even when the text is empty. A field that must stay
// hidden therefore needs its visibility set to false after this call, not before.
void testo(ValoriCalcoloVizar &v, const QString &nome, const QString &t)
{
    v.testi.insert(nome, t);
    v.visibili.insert(nome, true);
}

// For fields where euro and lire share one name: euro at index i, lire at i + 1. A second amount
// under the same name must start two places on, as the calls with 0, 2 and 4 do; an odd step would
// overwrite a lira text.
void importo(ValoriCalcoloVizar &v, const QString &base, const QString &euro, int i)
{
    testo(v, el(base, i), euro);
    testo(v, el(base, i + 1), lireDi(euro));
}

// For tables whose index already counts rows, where euro and lire have names of their own. The
// caller passes complete names, brackets included.
void importoSeparato(ValoriCalcoloVizar &v, const QString &campoEuro, const QString &campoLire, const QString &euro)
{
    testo(v, campoEuro, euro);
    testo(v, campoLire, lireDi(euro));
}

// The full injury case, with a liability share of 80%. The other amounts of the case depend on
// that share, except for the advances and the incomes and daily or unit values.
ValoriCalcoloVizar Lesioni()
{
    ValoriCalcoloVizar v;
    comune(v);
    v.intTipoPratica = 0;
    v.strEtichettaPratica = QStringLiteral("12/2008");
    testo(v, QStringLiteral("txtDanneggiato"), QStringLiteral("Rossi Mario"));
    testo(v, QStringLiteral("txtDataSinistro"), QStringLiteral("15-03-2001"));
    testo(v, QStringLiteral("txtDataDiNascita"), QStringLiteral("10-05-1962"));
    // From 10-05-1962 to 15-03-2001 is 38 years and 10 completed months; both fields and the
    // column note below have to follow a change of either date.
    testo(v, QStringLiteral("txtEtà"), QStringLiteral("38"));
    testo(v, QStringLiteral("txtMesi"), QStringLiteral("10"));
    testo(v, QStringLiteral("txtConcorsoDanneggiato"), QStringLiteral("20"));
    testo(v, QStringLiteral("txtResponsabilitaDanneggiante"), QStringLiteral("80"));
    testo(v, QStringLiteral("lblDanneggiato(12)"), QStringLiteral("N.B.: utilizzata colonna 39 per 38 anni compiuti"));
    // The accident date plus 120 days, the sum of the temporary periods below (30 + 60 + 30).
    v.dDataFineInvaliditàTemporanea = QDate(2001, 7, 13);

    // 12 points × 2.500,00 × 80% = 24.000,00, and 10% more gives 26.400,00.
    biologico(v, QStringLiteral("12"), QStringLiteral("2.500,00"), QStringLiteral("24.000,00"), QStringLiteral("10,00"),
              QStringLiteral("26.400,00"));
    testo(v, QStringLiteral("txtGiorniITA"), QStringLiteral("30"));
    testo(v, QStringLiteral("txtPercentualeITA"), QStringLiteral("100"));
    // 30 days × 100,00 a day × 100% × 80% = 2.400,00.
    importo(v, QStringLiteral("txtITA"), QStringLiteral("2.400,00"));
    // Partial periods, with two of the four rows left empty: 60 days × 100,00 × 50% × 80% =
    // 2.400,00 and 30 days × 100,00 × 25% × 80% = 600,00. The three lists are read by the same
    // index and need four entries each.
    const QStringList giorniITP = {QStringLiteral("60"), QStringLiteral("30"), QString(), QString()};
    const QStringList percITP = {QStringLiteral("50"), QStringLiteral("25"), QString(), QString()};
    const QStringList importiITP = {QStringLiteral("2.400,00"), QStringLiteral("600,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
    for (int i = 0; i < 4; ++i) {
        testo(v, el(QStringLiteral("txtGiorniITP"), i), giorniITP.at(i));
        testo(v, el(QStringLiteral("txtPercentualeITP"), i), percITP.at(i));
        importoSeparato(v, el(QStringLiteral("txtParzialeITPE"), i), el(QStringLiteral("txtParzialeITPL"), i), importiITP.at(i));
    }
    importo(v, QStringLiteral("txtITP"), QStringLiteral("3.000,00"));
    // 26.400,00 permanent + 2.400,00 total + 3.000,00 partial temporary damage.
    importo(v, QStringLiteral("txtTotaleVizarBiologico"), QStringLiteral("31.800,00"));

    // Moral damage: a third of the permanent damage, hospital days,
    // one operation, the temporary periods.
    v.opzioni.insert(QStringLiteral("optTipoLiquidazione"), 0);
    v.opzioni.insert(QStringLiteral("optMisuraPercentuale"), 1);
    v.opzioni.insert(QStringLiteral("optSuInvalidità"), 0);
    testo(v, QStringLiteral("txtNumeratore"), QString());
    testo(v, QStringLiteral("txtDenominatore"), QString());
    testo(v, QStringLiteral("txtPerc"), QString());
    // A third of 26.400,00. The liability share is already inside that figure and is not taken off
    // again.
    importo(v, QStringLiteral("txtPercentuale"), QStringLiteral("8.800,00"));
    importo(v, QStringLiteral("txtValoreLiberoPerPunto"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtForfait"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtForfait2"), QStringLiteral("0,00"));
    testo(v, QStringLiteral("txtGiorniDegenza"), QStringLiteral("10"));
    importo(v, QStringLiteral("txtValoreGiornalieroDegenza"), QStringLiteral("50,00"));
    importo(v, QStringLiteral("txtMod_Degenza"), QStringLiteral("0,00"));
    // 10 days × 50,00 × 80%. The single operation further down works the same way: 1 × 1.000,00 ×
    // 80% = 800,00.
    importo(v, QStringLiteral("txtTotaleDegenza"), QStringLiteral("400,00"));
    testo(v, QStringLiteral("txtNumeroInterventi"), QStringLiteral("1"));
    importo(v, QStringLiteral("txtValoreIntervento"), QStringLiteral("1.000,00"));
    importo(v, QStringLiteral("txtMod_Interventi"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtTotaleInterventi"), QStringLiteral("800,00"));
    importo(v, QStringLiteral("txtValoreGiornalieroDM"), QStringLiteral("20,00"));
    // The same 120 days as on the biological page, but in one list of five rows whose first row is
    // the total period. At 20,00 a day and 80%: 30 days at 100% give 480,00, 60 at 50% give 480,00
    // and 30 at 25% give 120,00.
    const QStringList giorniDM = {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("30"), QString(), QString()};
    const QStringList percDM = {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("25"), QString(), QString()};
    const QStringList importiDM = {QStringLiteral("480,00"), QStringLiteral("480,00"), QStringLiteral("120,00"), QStringLiteral("0,00"),
                                   QStringLiteral("0,00")};
    for (int i = 0; i < 5; ++i) {
        testo(v, el(QStringLiteral("txtDMGiorniIT"), i), giorniDM.at(i));
        testo(v, el(QStringLiteral("txtDMPercentualeIT"), i), percDM.at(i));
        importoSeparato(v, el(QStringLiteral("txtDMValoreGiornalieroITE"), i), el(QStringLiteral("txtDMValoreGiornalieroITL"), i),
                        importiDM.at(i));
    }
    importo(v, QStringLiteral("txtDMTotaleIT"), QStringLiteral("1.080,00"));
    // 8.800,00 + 400,00 + 800,00 + 1.080,00.
    importo(v, QStringLiteral("txtTotaleVizarMorale"), QStringLiteral("11.080,00"));

    // Loss of earnings: effective income, permanent and temporary.
    importo(v, QStringLiteral("txtRedditoEffettivo"), QStringLiteral("30.000,00"));
    importo(v, QStringLiteral("txtTriploPensione"), QStringLiteral("30.000,00"));
    testo(v, QStringLiteral("cboTavolaSopravvivenza"), QStringLiteral("Maschi 2007"));
    testo(v, QStringLiteral("txtCoefficienteSopravvivenza"), QStringLiteral("18,5432"));
    testo(v, QStringLiteral("txtScarto"), QStringLiteral("10"));
    testo(v, QStringLiteral("txtInvaliditàSpecifica"), QStringLiteral("10"));
    // 30.000,00 × 18,5432 × 10% disability, less the 10% of txtScarto, × 80% = 40.053,31.
    importo(v, QStringLiteral("txtDPSpecifica"), QStringLiteral("40.053,31"));
    const QStringList giorniDP = {QStringLiteral("30"), QStringLiteral("60"), QString(), QString(), QString()};
    const QStringList percDP = {QStringLiteral("100"), QStringLiteral("50"), QString(), QString(), QString()};
    // A day is worth 30.000,00 / 365. Thirty full days at 80% come to 1.972,60, and so do sixty
    // days at 50%.
    const QStringList importiDP = {QStringLiteral("1.972,60"), QStringLiteral("1.972,60"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                   QStringLiteral("0,00")};
    for (int i = 0; i < 5; ++i) {
        testo(v, el(QStringLiteral("txtDPGiorniIT"), i), giorniDP.at(i));
        testo(v, el(QStringLiteral("txtDPPercentualeIT"), i), percDP.at(i));
        importoSeparato(v, el(QStringLiteral("txtDPParzialeITE"), i), el(QStringLiteral("txtDPParzialeITL"), i), importiDP.at(i));
    }
    // The sum of the two rounded rows. Rounding only at the end would give 3.945,21, so the order
    // of rounding matters to the last cent, here and in the totals built on it.
    importo(v, QStringLiteral("txtDPTemporanea"), QStringLiteral("3.945,20"));
    importo(v, QStringLiteral("txtTotaleVizarPatrimoniale"), QStringLiteral("43.998,51"));

    // Two expenses (one in lire), two advances (one in lire), one other damage.
    v.righeDanniMateriali = {
        {QStringLiteral("10-06-2001"), QStringLiteral("Lire"), QStringLiteral("968.135"), QStringLiteral("Danni a cose"),
         QStringLiteral("Riparazione auto")},
        {QStringLiteral("20-03-2002"), QStringLiteral("Euro"), QStringLiteral("1.500,00"), QStringLiteral("Spese mediche"),
         QStringLiteral("Visita | ecografia")}};
    importo(v, QStringLiteral("txtDMSpeseMediche"), QStringLiteral("1.500,00"));
    importo(v, QStringLiteral("txtDMDanniACose"), QStringLiteral("500,00"));
    importo(v, QStringLiteral("txtSommaDM"), QStringLiteral("2.000,00"));
    // 2.000,00 × 80%; the sum above it is before the liability share. The other damages below
    // follow the same pattern, from 1.000,00 to 800,00.
    importo(v, QStringLiteral("txtTotaleDanniMateriali"), QStringLiteral("1.600,00"));
    testo(v, QStringLiteral("txtAltriDanniDescrizione(0)"), QStringLiteral("Spese di assistenza"));
    importoSeparato(v, QStringLiteral("txtAltriDanniImportoE(0)"), QStringLiteral("txtAltriDanniImportoL(0)"),
                    QStringLiteral("1.000,00"));
    // A description with no amount, and with row 1 before it left empty: the used rows are not
    // consecutive, and this one keeps the zero from comune.
    testo(v, QStringLiteral("txtAltriDanniDescrizione(2)"), QStringLiteral("Lucro cessante familiare"));
    importo(v, QStringLiteral("txtSommaAltriDanni"), QStringLiteral("1.000,00"));
    importo(v, QStringLiteral("txtTotaleAltriDanni"), QStringLiteral("800,00"));
    // 9.681.350 lire are 5.000,00 euro, which with 2.000,00 makes the 7.000,00 below. Advances are
    // counted in full, without the liability share. The number of rows must match the count passed
    // to risultato.
    v.righeAcconti = {{QStringLiteral("01-09-2001"), QStringLiteral("Lire"), QStringLiteral("9.681.350"), QStringLiteral("al Capitale"),
                       QStringLiteral("Acconto assicurazione")},
                      {QStringLiteral("15-01-2003"), QStringLiteral("Euro"), QStringLiteral("2.000,00"), QStringLiteral("al Capitale"),
                       QStringLiteral("Secondo acconto")}};
    importo(v, QStringLiteral("txtTotaleAcconti"), QStringLiteral("7.000,00"));

    // Summary: the table of 2009 applied to an accident of 2001.
    importo(v, QStringLiteral("txtRiepilogoDBPerm"), QStringLiteral("26.400,00"));
    // 26.400,00 less the 18,50% quoted in label 8. The table is later than the accident, so the
    // amount is brought back in time.
    importo(v, QStringLiteral("txtDevalutazioneFineTemporanea"), QStringLiteral("21.516,00"));
    importo(v, QStringLiteral("txtRiepilogoDBTemp"), QStringLiteral("5.400,00"));
    importo(v, QStringLiteral("txtRiepilogoDM"), QStringLiteral("11.080,00"));
    importo(v, QStringLiteral("txtRIepilogoDP"), QStringLiteral("43.998,51"));
    importo(v, QStringLiteral("txtRiepilogoAltriDanni"), QStringLiteral("800,00"));
    importo(v, QStringLiteral("txtRiepilogoDMat"), QStringLiteral("1.600,00"));
    importo(v, QStringLiteral("txtRiepilogoDMat2"), QStringLiteral("1.600,00"));
    importo(v, QStringLiteral("txtRiepilogoAcconti"), QStringLiteral("7.000,00"));
    importo(v, QStringLiteral("txtRiepilogoAcconti2"), QStringLiteral("7.000,00"));
    // In order: temporary damage, moral damage, loss of earnings, other damages. The first is
    // 5.400,00 less 18,70% = 4.390,20; the last two are the same as their summary amounts.
    const QStringList aestimatio = {QStringLiteral("4.390,20"), QStringLiteral("9.007,00"), QStringLiteral("43.998,51"),
                                    QStringLiteral("800,00")};
    for (int i = 0; i < 4; ++i)
        importoSeparato(v, el(QStringLiteral("txtDevalutazioneDataSinistroE"), i), el(QStringLiteral("txtDevalutazioneDataSinistroL"), i),
                        aestimatio.at(i));
    testo(v, QStringLiteral("lblRiep(8)"), QStringLiteral("Importo devalutato alla data della fine della invalidità temporanea (13-07-2001) -18,50%"));
    testo(v, QStringLiteral("lblRiep(9)"), QStringLiteral("Importi devalutati alla data del sinistro (15-03-2001) -18,70%"));
    testo(v, QStringLiteral("lblRiep(16)"), QStringLiteral("Importi valutati alla data del sinistro (15-03-2001)"));
    // The amounts are repeated here as text, not read back from the fields above, so a changed
    // field has to be changed in these lists as well.
    totaliRiepilogo(v,
                    {QStringLiteral("26.400,00"), QStringLiteral("5.400,00"), QStringLiteral("11.080,00"), QStringLiteral("43.998,51"),
                     QStringLiteral("800,00"), QStringLiteral("1.600,00")},
                    {QStringLiteral("21.516,00"), QStringLiteral("4.390,20"), QStringLiteral("9.007,00"), QStringLiteral("43.998,51"),
                     QStringLiteral("800,00"), QStringLiteral("1.600,00")});
    risultato(v, QStringLiteral("15-03-2001"),
              {QStringLiteral("81.311,71"), QStringLiteral("146.311,71"), QStringLiteral("35.000,00"), QStringLiteral("30.000,00"),
               QStringLiteral("65.000,00"), QStringLiteral("7.000,00"), QStringLiteral("139.311,71")},
              2);
    return v;
}

// The sparse injury case: full liability, no temporary periods, no expenses and no advances, so
// one amount of 3.200,00 runs through to the final result. It leaves intTipoPratica at the default
// of the type.
ValoriCalcoloVizar LesioniMinima()
{
    ValoriCalcoloVizar v;
    comune(v);
    v.strEtichettaPratica = QStringLiteral("3/2010");
    testo(v, QStringLiteral("txtDanneggiato"), QStringLiteral("Verdi Carla"));
    testo(v, QStringLiteral("txtDataSinistro"), QStringLiteral("10-02-2010"));
    // No birth date, hence an age of zero years and months.
    testo(v, QStringLiteral("txtDataDiNascita"), strDataVuota);
    testo(v, QStringLiteral("txtEtà"), QStringLiteral("0"));
    testo(v, QStringLiteral("txtMesi"), QStringLiteral("0"));
    testo(v, QStringLiteral("txtConcorsoDanneggiato"), QStringLiteral("0"));
    testo(v, QStringLiteral("txtResponsabilitaDanneggiante"), QStringLiteral("100"));
    // Only the visibility is stored; the label has no text entry at all, so code reading this case
    // meets a name that is hidden and absent.
    v.visibili.insert(QStringLiteral("lblDanneggiato(12)"), false);
    // With no temporary days the end of the temporary disability is the accident date itself.
    v.dDataFineInvaliditàTemporanea = QDate(2010, 2, 10);
    biologico(v, QStringLiteral("4"), QStringLiteral("800,00"), QStringLiteral("3.200,00"), QStringLiteral("0,00"),
              QStringLiteral("3.200,00"));
    testo(v, QStringLiteral("txtGiorniITA"), QString());
    testo(v, QStringLiteral("txtPercentualeITA"), QStringLiteral("100"));
    importo(v, QStringLiteral("txtITA"), QStringLiteral("0,00"));
    // Only the amounts of the partial periods are written. The days and percentages of these rows
    // have no entry, unlike in the full injury case, where empty rows hold empty texts.
    for (int i = 0; i < 4; ++i)
        importoSeparato(v, el(QStringLiteral("txtParzialeITPE"), i), el(QStringLiteral("txtParzialeITPL"), i), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtITP"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtTotaleVizarBiologico"), QStringLiteral("3.200,00"));
    // These options replace the zeros from comune. Here 1 goes with moral damage, loss of
    // earnings, interest and revaluation amounts of 0,00.
    v.opzioni.insert(QStringLiteral("optApplicaVizarMorale"), 1);
    v.opzioni.insert(QStringLiteral("optApplicaDPIP"), 1);
    v.opzioni.insert(QStringLiteral("optApplicaDPIT"), 1);
    v.opzioni.insert(QStringLiteral("optApplicaInteressi"), 1);
    v.opzioni.insert(QStringLiteral("optApplicaRivalutazione"), 1);
    // The flag and the option above describe one choice and move together: comune pairs option 0
    // with true, this case pairs 1 with false.
    v.bApplicaRivalutazione = false;
    importo(v, QStringLiteral("txtTotaleVizarMorale"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtTotaleVizarPatrimoniale"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtRiepilogoDBPerm"), QStringLiteral("3.200,00"));
    importo(v, QStringLiteral("txtDevalutazioneFineTemporanea"), QStringLiteral("3.200,00"));
    importo(v, QStringLiteral("txtRiepilogoDBTemp"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtRiepilogoDM"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtRIepilogoDP"), QStringLiteral("0,00"));
    totaliRiepilogo(v, {QStringLiteral("3.200,00")}, {QStringLiteral("3.200,00")});
    // Without interest, revaluation or advances the first, second and last amounts are equal. A
    // count of 0 takes the plural wording.
    risultato(v, QStringLiteral("10-02-2010"),
              {QStringLiteral("3.200,00"), QStringLiteral("3.200,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
               QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("3.200,00")},
              0);
    return v;
}

// The death case, with a liability share of 75%. It also carries a small biological damage of the
// survivor, so both kinds of page are filled.
ValoriCalcoloVizar Morte()
{
    ValoriCalcoloVizar v;
    comune(v);
    v.intTipoPratica = 1;
    v.bVizarDaMorte = true;
    v.strEtichettaPratica = QStringLiteral("7/2011-2");
    testo(v, QStringLiteral("txtDefunto"), QStringLiteral("Bianchi Luigi"));
    testo(v, QStringLiteral("txtAnniDefunto"), QStringLiteral("70"));
    testo(v, QStringLiteral("txtMesiDefunto"), QStringLiteral("1"));
    testo(v, QStringLiteral("txtDanneggiato"), QStringLiteral("Bianchi Anna"));
    testo(v, QStringLiteral("cboCategoriaDanneggiati"), QStringLiteral("Coniuge"));
    testo(v, QStringLiteral("txtCategoriaDanneggiato"), QString());
    // Must come after the text, since testo has just marked the field as visible. The frame below
    // is hidden too; the variant based on a percentage shows it again.
    v.visibili.insert(QStringLiteral("txtCategoriaDanneggiato"), false);
    v.visibili.insert(QStringLiteral("frmMorte(5)"), false);
    testo(v, QStringLiteral("txtDataSinistro"), QStringLiteral("15-06-2010"));
    testo(v, QStringLiteral("txtDataDiNascita"), QStringLiteral("02-02-1945"));
    // From 02-02-1945 to 15-06-2010: 65 years and 4 completed months.
    testo(v, QStringLiteral("txtEtà"), QStringLiteral("65"));
    testo(v, QStringLiteral("txtMesi"), QStringLiteral("4"));
    testo(v, QStringLiteral("txtConcorsoDanneggiato"), QStringLiteral("25"));
    testo(v, QStringLiteral("txtResponsabilitaDanneggiante"), QStringLiteral("75"));
    v.dDataFineInvaliditàTemporanea = QDate(2010, 6, 15);

    importo(v, QStringLiteral("txtImportoMinimo"), QStringLiteral("100.000,00"));
    importo(v, QStringLiteral("txtImportoMedio"), QStringLiteral("150.000,00"));
    importo(v, QStringLiteral("txtImportoMassimo"), QStringLiteral("200.000,00"));
    importo(v, QStringLiteral("txtMod_ImportoUtente"), QStringLiteral("0,00"));
    testo(v, QStringLiteral("txtAumentoDiminuzioneMorte"), QStringLiteral("10,00"));
    // The middle amount raised by the 10,00% above: 150.000,00 becomes 165.000,00. The 75% share
    // then gives the 123.750,00 below.
    importo(v, QStringLiteral("txtTotaleConclusivo"), QStringLiteral("165.000,00"));
    importo(v, QStringLiteral("txtTotaleVizarMoraleDaMorte"), QStringLiteral("123.750,00"));

    importo(v, QStringLiteral("txtRedditoEffettivo"), QStringLiteral("12.000,00"));
    importo(v, QStringLiteral("txtTriploPensione"), QStringLiteral("12.000,00"));
    v.opzioni.insert(QStringLiteral("optQuotaReddito"), 1);
    testo(v, QStringLiteral("txtNumReddito"), QString());
    testo(v, QStringLiteral("txtDenReddito"), QString());
    v.opzioni.insert(QStringLiteral("optDPTipoPerditaReddito"), 0);
    testo(v, QStringLiteral("txtPerditaAnni"), QStringLiteral("10"));
    testo(v, QStringLiteral("txtPerditaMesi"), QStringLiteral("6"));
    testo(v, QStringLiteral("txtTassoAnnuo"), QStringLiteral("2,50"));
    testo(v, QStringLiteral("cboTavolaSopravvivenzaReddito"), QStringLiteral("Femmine 2007"));
    testo(v, QStringLiteral("txtCoefficienteSopravvivenzaReddito"), QString());
    // Three euro and lira pairs under one name, at indexes 0-1, 2-3 and 4-5.
    importo(v, QStringLiteral("txtDPRedditoCongiunto"), QStringLiteral("4.000,00"), 0);
    importo(v, QStringLiteral("txtDPRedditoCongiunto"), QStringLiteral("36.542,88"), 2);
    importo(v, QStringLiteral("txtDPRedditoCongiunto"), QStringLiteral("0,00"), 4);
    importo(v, QStringLiteral("txtForfaitReddito"), QStringLiteral("0,00"));
    // The second of the three amounts above after the liability share: 36.542,88 × 75%.
    importo(v, QStringLiteral("txtTotaleVizarPatrimoniale"), QStringLiteral("27.407,16"));

    // 5 points × 1.000,00 × 75% = 3.750,00, with no increase.
    biologico(v, QStringLiteral("5"), QStringLiteral("1.000,00"), QStringLiteral("3.750,00"), QStringLiteral("0,00"),
              QStringLiteral("3.750,00"));
    testo(v, QStringLiteral("txtGiorniITA"), QString());
    testo(v, QStringLiteral("txtPercentualeITA"), QStringLiteral("100"));
    importo(v, QStringLiteral("txtITA"), QStringLiteral("0,00"));
    for (int i = 0; i < 4; ++i)
        importoSeparato(v, el(QStringLiteral("txtParzialeITPE"), i), el(QStringLiteral("txtParzialeITPL"), i), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtITP"), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtTotaleVizarBiologico"), QStringLiteral("3.750,00"));

    v.righeDanniMateriali = {{QStringLiteral("20-06-2010"), QStringLiteral("Euro"), QStringLiteral("2.000,00"),
                              QStringLiteral("Altre spese"), QStringLiteral("Funerale")}};
    importo(v, QStringLiteral("txtDMAltreSpese"), QStringLiteral("2.000,00"));
    importo(v, QStringLiteral("txtSommaDM"), QStringLiteral("2.000,00"));
    importo(v, QStringLiteral("txtTotaleDanniMateriali"), QStringLiteral("1.500,00"));
    // One advance, which is what makes risultato use the singular wording. It is deducted in full,
    // while the expense above drops from 2.000,00 to 1.500,00 for the share.
    v.righeAcconti = {{QStringLiteral("10-01-2012"), QStringLiteral("Euro"), QStringLiteral("10.000,00"), QStringLiteral("ad Interessi"),
                       QStringLiteral("Acconto")}};
    importo(v, QStringLiteral("txtTotaleAcconti"), QStringLiteral("10.000,00"));

    // Here the accident is later than the table, so amounts go up by the 2,40% of the labels:
    // 123.750,00 becomes 126.720,00, and 3.750,00 becomes 3.840,00. Each pair holds the amount
    // before the change, then after it.
    importo(v, QStringLiteral("txtRiepilogoMorte"), QStringLiteral("123.750,00"), 0);
    importo(v, QStringLiteral("txtRiepilogoMorte"), QStringLiteral("126.720,00"), 2);
    importo(v, QStringLiteral("txtRiepilogoCongiunto"), QStringLiteral("3.750,00"), 0);
    importo(v, QStringLiteral("txtRiepilogoCongiunto"), QStringLiteral("3.840,00"), 2);
    importo(v, QStringLiteral("txtRiepilogoCongiunto"), QStringLiteral("0,00"), 4);
    importo(v, QStringLiteral("txtRiepilogoCongiunto"), QStringLiteral("0,00"), 6);
    importo(v, QStringLiteral("txtRIepilogoDP"), QStringLiteral("27.407,16"));
    // The same entry comune set to zero for row 2. The loss of earnings is not revalued and
    // repeats its summary amount.
    importoSeparato(v, QStringLiteral("txtDevalutazioneDataSinistroE(2)"), QStringLiteral("txtDevalutazioneDataSinistroL(2)"),
                    QStringLiteral("27.407,16"));
    importo(v, QStringLiteral("txtRiepilogoDMat"), QStringLiteral("1.500,00"));
    importo(v, QStringLiteral("txtRiepilogoDMat2"), QStringLiteral("1.500,00"));
    importo(v, QStringLiteral("txtRiepilogoAcconti"), QStringLiteral("10.000,00"));
    importo(v, QStringLiteral("txtRiepilogoAcconti2"), QStringLiteral("10.000,00"));
    testo(v, QStringLiteral("lblRiep(11)"), QStringLiteral("Importo rivalutato alla data del sinistro (15-06-2010) +2,40%"));
    testo(v, QStringLiteral("lblRiep(23)"),
          QStringLiteral("Importo rivalutato alla data della fine della invalidità temporanea (15-06-2010) +2,40%"));
    testo(v, QStringLiteral("lblRiep(28)"), QStringLiteral("Importo valutato alla data del sinistro"));
    testo(v, QStringLiteral("lblRiep(16)"), QStringLiteral("Importi valutati alla data del sinistro (15-06-2010)"));
    totaliRiepilogo(v,
                    {QStringLiteral("123.750,00"), QStringLiteral("3.750,00"), QStringLiteral("27.407,16"), QStringLiteral("1.500,00")},
                    {QStringLiteral("126.720,00"), QStringLiteral("3.840,00"), QStringLiteral("27.407,16"), QStringLiteral("1.500,00")});
    risultato(v, QStringLiteral("15-06-2010"),
              {QStringLiteral("159.467,16"), QStringLiteral("214.467,16"), QStringLiteral("30.000,00"), QStringLiteral("25.000,00"),
               QStringLiteral("55.000,00"), QStringLiteral("10.000,00"), QStringLiteral("204.467,16")},
              1);
    return v;
}

// An independent copy of the full injury case that differs only in the kind of case, so any change
// to Lesioni reaches it as well.
ValoriCalcoloVizar Eredi()
{
    ValoriCalcoloVizar v = Lesioni();
    v.intTipoPratica = 2;
    return v;
}

// The death case with the moral damage worked out from a full amount. It edits the finished copy
// in place, so whatever is not overwritten below still has the values of Morte.
ValoriCalcoloVizar MorteCentoPerCento()
{
    ValoriCalcoloVizar v = Morte();
    testo(v, QStringLiteral("cboTabella"), QStringLiteral("Tribunale Ancona 2004"));
    testo(v, QStringLiteral("cboCategoriaDanneggiati"), QString());
    // Again after the text, which would otherwise make the category visible. The frame takes its
    // place.
    v.visibili.insert(QStringLiteral("cboCategoriaDanneggiati"), false);
    v.visibili.insert(QStringLiteral("frmMorte(5)"), true);
    importo(v, QStringLiteral("txtVizarMorale100"), QStringLiteral("600.000,00"));
    v.opzioni.insert(QStringLiteral("optQuotaReddito2"), 2);
    // Half of the 600.000,00 above; the survivor's 100.000,00 further down is a third of this
    // amount.
    importo(v, QStringLiteral("txtVizarMoraleSuBiologico"), QStringLiteral("300.000,00"));
    importo(v, QStringLiteral("txtMod_VizarMoraleSuBiologico"), QStringLiteral("0,00"));
    v.opzioni.insert(QStringLiteral("optQuotaReddito3"), 1);
    importo(v, QStringLiteral("txtVizarMoraleAlSopravvissuto"), QStringLiteral("100.000,00"));
    testo(v, QStringLiteral("txtAumentoDiminuzioneMorte"), QStringLiteral("20,00"));
    // 100.000,00 raised by 20,00% is 120.000,00, and 75% of that is 90.000,00.
    importo(v, QStringLiteral("txtTotaleConclusivo"), QStringLiteral("120.000,00"));
    importo(v, QStringLiteral("txtTotaleVizarMoraleDaMorte"), QStringLiteral("90.000,00"));
    // Clears the minimum, middle and maximum amounts inherited from Morte, which this way of
    // calculating does not use.
    for (const char *c : {"txtImportoMinimo", "txtImportoMedio", "txtImportoMassimo", "txtMod_ImportoUtente"})
        importo(v, QLatin1String(c), QStringLiteral("0,00"));
    importo(v, QStringLiteral("txtRiepilogoMorte"), QStringLiteral("90.000,00"), 0);
    // 90.000,00 raised by the 2,40% of the labels inherited from Morte.
    importo(v, QStringLiteral("txtRiepilogoMorte"), QStringLiteral("92.160,00"), 2);
    return v;
}

// The case header that goes with Lesioni when bMorte is false and with Morte when it is true.
// Number and year repeat the labels of those cases, "12/2008" and "7/2011-2", and have to follow
// them.
IntestazionePratica Pratica(bool bMorte)
{
    IntestazionePratica p;
    p.lngIDPratica = 5;
    p.strNumeroPratica = bMorte ? QStringLiteral("7") : QStringLiteral("12");
    p.strAnnoPratica = bMorte ? QStringLiteral("2011") : QStringLiteral("2008");
    p.bVizarDaMorte = bMorte;
    p.strDanneggiato = bMorte ? QStringLiteral("Bianchi Anna") : QStringLiteral("Rossi Mario");
    p.strDefunto = bMorte ? QStringLiteral("Bianchi Luigi") : QString();
    p.strControparte = QStringLiteral("Assicurazioni Generali S.p.A.");
    p.strCFDanneggiato = bMorte ? QStringLiteral("BNCNNA45B42F205X") : QString();
    // Free text with a vertical bar in it, as in one of the expense rows of Lesioni.
    p.strAppunti = QStringLiteral("Perizia di parte | in attesa della CTU");
    p.strAttività = QStringLiteral("Impiegato");
    p.strLesioni = QStringLiteral("Frattura del femore");
    return p;
}

// Builds n movements whose opening balance is the closing balance of the one before. The content
// depends only on n, so repeated calls give equal lists; zero or a negative n gives an empty one.
std::vector<MovimentoContabile> Movimenti(int n)
{
    std::vector<MovimentoContabile> movimenti;
    QDate precedente(2001, 3, 15);
    // The opening capital is the first result amount of the injury case. The variable accessori
    // gathers revaluation and interest, interessi the interest alone, so interessi is a part of
    // accessori and must not be added to it.
    double capitale = 81311.71, accessori = 0, interessi = 0;
    for (int c = 1; c <= n; ++c) {
        MovimentoContabile m;
        // Numbering starts at 2 for the first movement.
        m.intNumero = c + 1;
        m.dDataPrecedente = precedente;
        // The first movement falls on the starting date and has 0 days, hence no interest. The
        // next is a month later, 15-04-2001, with 31 days.
        m.dData = c == 1 ? precedente : precedente.addMonths(1);
        m.intGiorni = int(precedente.daysTo(m.dData));
        // These fields record the balance before this movement, so they have to be filled before
        // the updates further down.
        m.dblCapitale = capitale;
        m.dblAccessori = accessori;
        m.dblInteressi = interessi;
        m.dblSommaDovuta = capitale + accessori;
        m.dblPercentualeRivalutazione = c == 1 ? 0.0 : 0.2345;
        m.dblRivalutazione = capitale * m.dblPercentualeRivalutazione / 100;
        // The index months and values are the same in every row and take no part in the arithmetic
        // below.
        m.strMeseIndiceInizio = QStringLiteral("mar");
        m.strAnnoIndiceInizio = QStringLiteral("2001");
        m.dblIndiceInizio = 114.5;
        m.strMeseIndiceFine = QStringLiteral("apr");
        m.strAnnoIndiceFine = QStringLiteral("2001");
        m.dblIndiceFine = 114.8;
        // False for the last movement alone; with n = 1 that is also the first.
        m.bIndiceCorretto = c != n;
        m.dblCoefficiente = 1;
        m.dblTasso = 3.5;
        // Simple interest on the capital over a year of 365 days; accessories earn nothing. The
        // 0.035 repeats the 3.5 of dblTasso, so the two change together. For the second movement:
        // 81311.71 × 0.035 × 31 / 365 is about 241.71.
        m.dblInteressiPeriodo = capitale * 0.035 * m.intGiorni / 365;
        m.strValuta = c % 5 == 2 ? QStringLiteral("L") : QStringLiteral("E");
        // A cycle of four: new capital, advance, yearly revaluation without an amount, medical
        // expenses. Advances are negative, and one in lire is the same 1.000 euro written as
        // -1936270. The currency has a cycle of five, so a lira advance comes at movements 2, 22,
        // 42 and so on.
        switch (c % 4) {
        case 1: m.dblImporto = c == 1 ? 81311.71 : 500.0; m.strCausale = QStringLiteral("Nuovo capitale"); break;
        case 2: m.dblImporto = m.strValuta == QLatin1String("L") ? -1936270.0 : -1000.0; m.strCausale = QStringLiteral("Acconto"); break;
        case 3: m.dblImporto = 0; m.strCausale = QStringLiteral("Rivalutazione annuale"); break;
        default: m.dblImporto = 250.0; m.strCausale = QStringLiteral("Spese mediche"); break;
        }
        // True for every other advance: movements 2, 10 and 18, but not 6 and 14.
        m.bImputazioneACapitale = c % 8 == 2;
        accessori += m.dblRivalutazione + m.dblInteressiPeriodo;
        interessi += m.dblInteressiPeriodo;
        // The first amount is left out because capitale already starts with it; adding it would
        // double the opening capital.
        if (m.dblImporto > 0 && c > 1)
            capitale += m.dblImporto;
        // A lira advance is converted before it reduces the capital. After the second movement the
        // capital is 81311.71 - 1000 = 80311.71, and with about 432.38 of accessories the overall
        // residue is about 80744.09.
        if (m.dblImporto < 0)
            capitale += m.strValuta == QLatin1String("L") ? m.dblImporto / Money::LirePerEuro : m.dblImporto;
        m.dblResiduoComplessivo = capitale + accessori;
        m.dblCapitaleResiduo = capitale;
        m.dblAccessoriResidui = accessori;
        m.dblInteressiResidui = interessi;
        movimenti.push_back(m);
        // Moves the starting point on; without it every later movement would fall on the same
        // date.
        precedente = m.dData;
    }
    return movimenti;
}

} // namespace CasiDiProva

// Returns the source text of the text elements, page by page in the order they were laid out.
// Other kinds of element are skipped and page breaks leave no mark, so a test can compare content
// without depending on where pages end.
QStringList ParagrafiStampati(const Impaginatore &vp)
{
    QStringList t;
    for (const PaginaStampa &p : vp.pagine())
        for (const ElementoPagina &e : p.elementi)
            if (e.tipo == ElementoPagina::Tipo::Testo)
                t << e.testoSorgente();
    return t;
}
