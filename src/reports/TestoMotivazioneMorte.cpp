// The explanatory text of a death case (kind 1).

#include "reports/FrasiMotivazione.h"
#include "reports/TestoMotivazione.h"

#include "core/Date.h"
#include "tables/ChiaviTabelle.h"

namespace {

// The opening sentence: the deceased, the relative, the age.
void apertura(ScritturaTesto &s)
{
    // Names and age come from the form fields, while the tax code comes from the case data in
    // s.v.pratica. The sentence ends in a colon because the award sections written afterwards
    // complete it.
    s << QStringLiteral("In seguito alla morte di ") << s.campo(QStringLiteral("txtDefunto")) << QStringLiteral(", ")
      << s.campo(QStringLiteral("txtDanneggiato"));
    // The brackets and their label are written together with the tax code, so an empty code leaves
    // no empty brackets in the sentence.
    if (!s.v.pratica.strCFDanneggiato.isEmpty())
        s << QStringLiteral(" (c.f.: ") << s.v.pratica.strCFDanneggiato << QStringLiteral(") ");
    s << QStringLiteral(", di anni ") << s.campo(QStringLiteral("txtEtà"))
      << QStringLiteral(", ha subito un danno che va liquidato come segue:");
}

// The death award: what the court table foresees, the criteria, the 100%
// criterion, the amount awarded and its reduction for the deceased's fault.
void sezioneNonPatrimoniale(ScritturaTesto &s, FontiTestoMotivazione &fonti)
{
    s << ACapo << ACapo << QStringLiteral("DANNO NON PATRIMONIALE (\"morale\"): ");
    // The relative's category can sit in a text box or in a combo box. Visibility decides which
    // one counts, so a value still held by the hidden text box is ignored.
    const QString categoria = s.v.visibili.value(QStringLiteral("txtCategoriaDanneggiato"))
                                  ? s.campo(QStringLiteral("txtCategoriaDanneggiato"))
                                  : s.campo(QStringLiteral("cboCategoriaDanneggiati"));
    if (!categoria.isEmpty())
        s << QLatin1Char(' ') << categoria;
    const QString tabella = s.campo(QStringLiteral("cboTabella"));
    // The sentence is left open on purpose: its verb, "prevedono" or "non prevedono", comes from
    // the table branch or from the 100% criterion further down. Changing the wording here means
    // checking those continuations too.
    s << ACapo << QStringLiteral("Le tabelle utilizzate sono quelle in uso presso l'ufficio giudiziario di ") << tabella << QLatin1Char(' ');

    // Two table names are kept from here on. The amounts are read under inUso, the name returned
    // by TabellaUtilizzata, while the text shows the name chosen in the combo box.
    const QString inUso = fonti.TabellaUtilizzata(tabella);
    // An empty category is passed as nullopt, not as an empty string, so the lookup can tell "no
    // category" from a category name.
    const DatiVizarDaMorte dati =
        fonti.DatiVizarMorte(inUso, categoria.isEmpty() ? std::nullopt : std::optional<QString>(categoria));
    if (dati.bTrovato) {
        QString generale;
        // Three zero amounts mean that the table row exists but gives no figures. The row still
        // matters, because its specific criterion is written below.
        if (dati.ImportoMinimo.isZero() && dati.ImportoMassimo.isZero() && dati.ImportoUnico.isZero()) {
            s << QStringLiteral("non prevedono criteri tabellari circa gli importi da attribuire.");
            // The general criterion is looked up under the chosen table first. Only if that gives
            // nothing is the table actually used for the amounts tried.
            generale = fonti.CriterioGeneraleMorte(ChiaveDaNome(tabella));
            if (generale.isEmpty())
                generale = fonti.CriterioGeneraleMorte(ChiaveDaNome(inUso));
        } else {
            s << QStringLiteral("prevedono, sulla base dei criteri tabellari, la liquidazione di ");
            // With no single amount the row is treated as a range, and one zero end is enough:
            // minimum 0 and maximum 100 still give a mean of 50. The range is refused only when
            // the minimum is negative and the maximum is not positive.
            if (dati.ImportoUnico.isZero() && !(dati.ImportoMinimo < Money() && !(dati.ImportoMassimo > Money()))) {
                // The mean is worked out on the raw values and wrapped again with fromRaw, so both
                // ends must be in the same raw scale. A minimum of 100 and a maximum of 200 give
                // 150.
                const Money medio = Money::fromRaw((dati.ImportoMinimo.raw() + dati.ImportoMassimo.raw()) / 2);
                s << QStringLiteral("un importo medio di ") << s.euro(medio) << QStringLiteral(" (minimo: ") << s.euro(dati.ImportoMinimo)
                  << QStringLiteral("; massimo: ") << s.euro(dati.ImportoMassimo) << QStringLiteral(").");
            } else if (dati.ImportoMinimo.isZero() && dati.ImportoMassimo.isZero() && dati.ImportoUnico > Money()) {
                // A single amount is announced as a "base" figure only when minimum and maximum
                // are both zero and the amount is positive.
                s << QStringLiteral("un importo \"base\" di ") << s.euro(dati.ImportoUnico) << QLatin1Char('.');
            }
            // When the table has amounts, only the chosen table's name is tried; the second lookup
            // under inUso belongs to the case without figures.
            generale = fonti.CriterioGeneraleMorte(ChiaveDaNome(tabella));
        }
        // The joining word carries its own spaces on both sides, because the text around it has
        // none. It becomes " anche " when a general criterion was written, giving "Va tenuto anche
        // conto" instead of "Va tenuto conto".
        QString congiunzione = QStringLiteral(" ");
        if (!generale.isEmpty()) {
            s << ACapo << QStringLiteral("Il criterio generale è il seguente: ") << generale << QLatin1Char('.');
            congiunzione = QStringLiteral(" anche ");
        }
        if (!dati.CriterioVizarDaMorte.isEmpty())
            s << ACapo << QStringLiteral("Va tenuto") << congiunzione << QStringLiteral("conto del seguente criterio specifico: ")
              << dati.CriterioVizarDaMorte << QLatin1Char('.');
    }

    // The criterion of the moral damage the deceased would have had at 100%.
    if (s.v.visibili.value(QStringLiteral("frmMorte(5)"))) {
        // Turns an option group into a fraction. Indexes below scelte pick a fixed label, the
        // index equal to scelte reads numerator and denominator from the two fields, and anything
        // else gives an empty string. With scelte 3, index 2 is "1/2" and index 3 is the typed
        // fraction, so "2/3" is reachable only with scelte 4.
        auto etichetta = [&s](const QString &opzioni, int scelte, const QString &num, const QString &den) {
            static const char *frazioni[] = {"1/4", "1/3", "1/2", "2/3"};
            const int i = s.opzione(opzioni);
            if (i >= 0 && i < scelte)
                return QString::fromLatin1(frazioni[i]);
            if (i == scelte)
                return s.campo(num) + QLatin1Char('/') + s.campo(den);
            return QString();
        };
        // The two groups differ in size: the first has four fixed fractions before the typed one,
        // the second has three. The number passed must match the position of the typed option in
        // its group.
        const QString frazione = etichetta(QStringLiteral("optQuotaReddito2"), 4, QStringLiteral("txtNumReddito2"), QStringLiteral("txtDenReddito2"));
        const QString quota = etichetta(QStringLiteral("optQuotaReddito3"), 3, QStringLiteral("txtNumReddito3"), QStringLiteral("txtDenReddito3"));
        // Text that follows coppiaPari or coppiaL begins with a closing bracket, here and in the
        // rest of the document. Keep that bracket when rewording, or the bracketed part of the
        // pair stays open.
        s << QStringLiteral("prevedono che il danno morale vada liquidato sulla base del danno morale che sarebbe spettato al "
                            "defunto se, anziché morire, fosse sopravvissuto e avesse riportato un'invalidità del 100%.")
          << ACapo << QStringLiteral("Il danno biologico sarebbe pari a ") << s.coppiaPari(QStringLiteral("txtVizarMorale100"))
          << QStringLiteral("). Il danno morale andrebbe teoricamente calcolato in ") << frazione
          << QStringLiteral(" del danno biologico e sarebbe pari a ") << s.coppiaPari(QStringLiteral("txtVizarMoraleSuBiologico"))
          << QStringLiteral(").");
        // The equitable correction is mentioned only when a positive override was entered. It is
        // added after the figure from the table criterion, which stays in the text so that the
        // reader sees both.
        if (s.positivo(QStringLiteral("txtMod_VizarMoraleSuBiologico(0)")))
            s << QStringLiteral(" In correzione del criterio tabellare il danno morale va riconosciuto, con criterio equitativo, "
                                "nella misura di ")
              << s.coppiaPari(QStringLiteral("txtMod_VizarMoraleSuBiologico")) << QStringLiteral(").");
        // The phrase opens with "Questo importo", so it refers to the last figure written: the
        // corrected one if the override sentence is present, otherwise the one from the criterion.
        s << QStringLiteral(" Questo importo va ridotto di ") << quota
          << QStringLiteral(" e si ottiene in concreto il danno morale spettante al sopravvissuto che è pari a ")
          << s.coppiaPari(QStringLiteral("txtVizarMoraleAlSopravvissuto")) << QStringLiteral(").");
        // A signed percentage: the sign chooses the verb and the absolute value is printed. For
        // example, -10 becomes "ridotto del" followed by 10 without a minus sign, and zero writes
        // no sentence at all.
        const Money aumento = s.importo(QStringLiteral("txtAumentoDiminuzioneMorte"));
        if (!aumento.isZero())
            s << ACapo << QStringLiteral("Tale importo va ") << (aumento > Money() ? QStringLiteral("aumentato") : QStringLiteral("ridotto"))
              << QStringLiteral(" del ") << FormattaNumeroItaliano(std::abs(aumento.toDouble()), 2, false)
              << QStringLiteral("% ed è pari a ") << s.coppiaPari(QStringLiteral("txtTotaleConclusivo")) << QStringLiteral(").");
    }

    // The award is written in every case, even when no table row was found and the 100% frame is
    // hidden. It shows the total before any reduction for the deceased's fault.
    s << ACapo << ACapo << QStringLiteral("IMPORTO LIQUIDATO") << ACapo
      << QStringLiteral("L'importo che gli viene concretamente attribuito a titolo di danno non patrimoniale è il seguente: ")
      << s.coppiaPari(QStringLiteral("txtTotaleConclusivo")) << QStringLiteral(").");
    // The share of fault prints a second, reduced figure from another field instead of replacing
    // the first. The calculation is not done here; both totals are read from the form.
    if (s.positivo(QStringLiteral("txtConcorsoDanneggiato")))
        s << ACapo << QStringLiteral("Tale importo va ridotto a ") << s.coppiaPari(QStringLiteral("txtTotaleVizarMoraleDaMorte"))
          << QStringLiteral(") tenendo conto della decurtazione per il concorso di colpa del defunto che è pari al ")
          << s.formato(QStringLiteral("txtConcorsoDanneggiato"), 0) << QStringLiteral("%.");
}

// The relative's loss of the deceased's income.
void sezionePatrimoniale(ScritturaTesto &s)
{
    // A total that is not positive drops the whole section, heading included, so nothing below
    // needs to deal with a case without lost income.
    if (!s.positivo(QStringLiteral("txtTotaleVizarPatrimoniale(0)")))
        return;
    s << ACapo << ACapo << QStringLiteral("DANNO PATRIMONIALE DEL CONGIUNTO") << ACapo
      << QStringLiteral("Il reddito del defunto nell'ultimo anno va considerato pari a ") << s.coppiaPari(QStringLiteral("txtTriploPensione"))
      << QStringLiteral(") ");
    // The amount printed above comes from txtTriploPensione whichever option is chosen; these
    // branches only name its origin. The last one also covers the case where neither option tested
    // is selected.
    if (s.scelta(QStringLiteral("optTipoRedditoGenerica"), 0))
        s << QStringLiteral("(reddito effettivo).");
    else if (s.scelta(QStringLiteral("optTriploPensione"), 0))
        s << QStringLiteral("(triplo della pensione sociale).");
    else
        s << QStringLiteral("(triplo della pensione sociale + maggiorazione sociale).");

    // Indexes 0 to 3 give the fixed fractions, so 2 prints "1/2". Every other value, including a
    // negative one, prints the typed numerator and denominator, so 3 and 5 give "3/5". This
    // differs from the death section, where an unknown index leaves the fraction empty.
    static const char *frazioni[] = {"1/4", "1/3", "1/2", "2/3"};
    const int quota = s.opzione(QStringLiteral("optQuotaReddito"));
    s << ACapo << QStringLiteral("La quota di reddito attribuibile al congiunto è pari a ")
      << (quota >= 0 && quota < 4 ? QString::fromLatin1(frazioni[quota])
                                  : s.campo(QStringLiteral("txtNumReddito")) + QLatin1Char('/') + s.campo(QStringLiteral("txtDenReddito")))
      << QStringLiteral(" per un importo pari ad ") << s.coppiaPari(QStringLiteral("txtDPRedditoCongiunto"), 0) << QStringLiteral(").");

    s << ACapo << ACapo << QStringLiteral("Il criterio prescelto è quello di calcolare ");
    // Each branch of the switch sets misura while it writes its own explanation, and the shared
    // sentence after the switch prints it. A new method must set it too, or that sentence has no
    // amount.
    QString misura;
    switch (s.opzione(QStringLiteral("optDPTipoPerditaReddito"))) {
    case 0:
        s << QStringLiteral("il reddito perso per un periodo di ") << s.campo(QStringLiteral("txtPerditaAnni")) << QStringLiteral(" anni");
        // Both branches supply the comma before "capitalizzato": 5 years and 3 months read "5 anni
        // e 3 mesi, ", while 5 years alone read "5 anni, ".
        if (s.intero(QStringLiteral("txtPerditaMesi")) > 0)
            s << QStringLiteral(" e ") << s.campo(QStringLiteral("txtPerditaMesi")) << QStringLiteral(" mesi, ");
        else
            s << QStringLiteral(", ");
        s << QStringLiteral("capitalizzato ad oggi (formula finanziaria del Valore Attuale) al tasso del ")
          << s.formato(QStringLiteral("txtTassoAnnuo"), 2) << QStringLiteral("%.");
        // Index 2 selects the result of this method. The same field name is read at index 0 for
        // the yearly share above and at index 4 for the lifetime method, so the indexes must not
        // be swapped.
        misura = s.coppiaPari(QStringLiteral("txtDPRedditoCongiunto"), 2);
        break;
    case 1:
        // The bracket opened before "coefficiente" is closed by one of the two month branches that
        // follow, so both must keep their closing bracket.
        s << QStringLiteral("il reddito perso per un periodo corrispondente alla durata della vita (presunta) del danneggiato "
                            "calcolata sulla base delle tabelle attuariali e della età del danneggiato (coefficiente di sopravvivenza di ")
          << s.formato(QStringLiteral("txtCoefficienteSopravvivenzaReddito"), 3) << QStringLiteral(" per ")
          << s.campo(QStringLiteral("txtEtà")) << QStringLiteral(" anni");
        if (s.intero(QStringLiteral("txtMesi")) > 0)
            s << QStringLiteral(" e ") << s.campo(QStringLiteral("txtMesi")) << QStringLiteral(" mesi).");
        else
            s << QStringLiteral(").");
        misura = s.coppiaPari(QStringLiteral("txtDPRedditoCongiunto"), 4);
        break;
    default:
        // The lump sum, also when no method is chosen.
        s << QStringLiteral("il reddito perso in misura equitativa.");
        misura = s.coppiaPari(QStringLiteral("txtForfaitReddito"));
        break;
    }
    // The closing bracket belongs to the pair stored in misura, which all three branches build
    // with coppiaPari.
    s << ACapo << ACapo << QStringLiteral("La misura del reddito perso è pari ad ") << misura << QStringLiteral(").");
    if (s.positivo(QStringLiteral("txtConcorsoDanneggiato")))
        s << ACapo << QStringLiteral("Tale importo va ridotto a ") << s.coppiaPari(QStringLiteral("txtTotaleVizarPatrimoniale"))
          << QStringLiteral(") tenendo conto della decurtazione per il concorso di colpa del defunto che è pari al ")
          << s.formato(QStringLiteral("txtConcorsoDanneggiato"), 0) << QStringLiteral("%.");
}

// The relative's own biological damage.
void sezioneBiologico(ScritturaTesto &s)
{
    // The section depends on the final total of biological damage, not on its parts; permanent and
    // temporary disability are then tested separately below.
    if (!s.positivo(QStringLiteral("txtTotaleVizarBiologico(0)")))
        return;
    s << ACapo << ACapo << QStringLiteral("DANNO BIOLOGICO");
    const QString tabella = s.campo(QStringLiteral("cboTabella"));
    // Without a chosen table the permanent disability part is skipped, and so is the grand total
    // at the end. Temporary disability does not depend on this test.
    if (!tabella.isEmpty()) {
        s << ACapo << CriterioTabellareBiologico(tabella);
        // A zero override means that the table's point value applies, reduced by the age
        // coefficient. Any other value switches to the equitable wording. The dots there go into
        // the text as they are, as a gap for a reason that no field provides.
        if (s.importo(QStringLiteral("txtMod_ValorePuntoInterpolato(0)")).isZero())
            s << ACapo << QStringLiteral("Per ciascun punto viene riconosciuto l'importo tabellare di ")
              << s.coppiaL(QStringLiteral("txtValorePuntoInterpolato"))
              << QStringLiteral(") debitamente abbattuto col coefficiente di riferimento per l'età del danneggiato (pari a ")
              << s.formato(QStringLiteral("txtCoefficienteRiduzione"), 3) << QStringLiteral(").");
        else
            s << ACapo
              << QStringLiteral("In relazione a ... si ritiene di modificare il valore-punto previsto dalle tabelle determinandolo, in "
                                "via equitativa in ")
              << s.coppiaL(QStringLiteral("txtMod_ValorePuntoInterpolato")) << QStringLiteral(") per ciascun punto.");
        s << QStringLiteral("Tale danno va liquidato nell'importo complessivo di ") << s.coppiaL(QStringLiteral("txtIP")) << QStringLiteral(").");
        // The sign is used as in the death section: positive gives "aumentandolo", negative
        // "diminuendolo", and the printed percentage has no sign. The changed total comes from
        // txtIPModificata, so the figure before the change stays in the text.
        const Money aumento = s.importo(QStringLiteral("txtAumentoDiminuzione"));
        if (!aumento.isZero())
            s << ACapo
              << QStringLiteral("In relazione a . . . . . . . . . . si ritiene di modificare l'importo complessivo del danno biologico "
                                "da invalidità permanente ")
              << (aumento > Money() ? QStringLiteral("aumentandolo") : QStringLiteral("diminuendolo")) << QStringLiteral(" del ")
              << FormattaNumeroItaliano(std::abs(aumento.toDouble()), 2, false)
              << QStringLiteral("%; l'importo complessivo risultante da tale conteggio è pari a ")
              << s.coppiaL(QStringLiteral("txtIPModificata")) << QStringLiteral(").");
    }
    if (s.nonZero(QStringLiteral("txtITA(0)"))) {
        // The daily rate follows the same rule as the point value: zero in the override field
        // keeps the table rate, anything else is presented as equitable.
        if (s.importo(QStringLiteral("txtMod_ValoreGiornalieroITA(0)")).isZero())
            s << ACapo
              << QStringLiteral("Per ciascun giorno di invalidità temporanea assoluta va liquidato (sulla base dei criteri stabiliti "
                                "uniformemente dalla tabella prescelta) un importo di ")
              << s.coppiaL(QStringLiteral("txtValoreGiornalieroITA")) << QStringLiteral("). ");
        else
            s << ACapo
              << QStringLiteral("Per ciascun giorno di invalidità assoluta va liquidato (sulla base di un criterio equitativo) un "
                                "importo di ")
              << s.coppiaL(QStringLiteral("txtMod_ValoreGiornalieroITA")) << QStringLiteral("). ");
        s << ACapo << QStringLiteral("Il danneggiato ha subito una invalidità temporanea assoluta di giorni ")
          << s.campo(QStringLiteral("txtGiorniITA")) << QStringLiteral(" che va liquidata in ") << s.coppiaL(QStringLiteral("txtITA"))
          << QStringLiteral(").");
    }
    // Joining text for the partial disability periods, indexed by the period's slot. Slot 0 is
    // empty because the loop writes a longer introduction for the first period.
    const QString aperture[] = {QString(), QStringLiteral(", quella di giorni "), QStringLiteral(" , quella di giorni "),
                                QStringLiteral(" e, infine, quella di giorni ")};
    for (int i = 0; i < 4; ++i) {
        // Slots without an amount are passed over, so the days and percentage of an unused period
        // never reach the text.
        if (!s.nonZero(QStringLiteral("txtParzialeITPE"), i))
            continue;
        if (i == 0)
            s << ACapo
              << QStringLiteral("Per la invalidità temporanea parziale la liquidazione della diaria avviene in misura proporzionale "
                                "alla percentuale di invalidità riconosciuta per ciascun giorno.")
              << ACapo << QStringLiteral("La invalidità temporanea parziale di giorni ");
        else
            s << aperture[i];
        // Each period ends with a bracket and no full stop, because another may follow. The stop
        // is left to chiudiPunto after the loop.
        s << s.campo(QStringLiteral("txtGiorniITP"), i) << QStringLiteral(" al ") << s.campo(QStringLiteral("txtPercentualeITP"), i)
          << QStringLiteral("% va liquidata in ") << s.euro(QStringLiteral("txtParzialeITPE"), i) << QStringLiteral(" (L. ")
          << s.importo(QStringLiteral("txtParzialeITPL"), i).formatItalian(0) << QLatin1Char(')');
    }
    s.chiudiPunto();
    // The lire fields, at index 1, decide whether the subtotal appears, while the euro figure is
    // added up from index 0. Each currency is summed from its own fields, not converted from the
    // other.
    const Money lire = s.importo(QStringLiteral("txtITA(1)")) + s.importo(QStringLiteral("txtITP(1)"));
    if (lire > Money())
        s << ACapo
          << QStringLiteral("A titolo di danno biologico per invalidità temporanea (I.T.A. e I.T.P.) spetta al danneggiato l'importo "
                            "complessivo di ")
          << s.euro(s.importo(QStringLiteral("txtITA(0)")) + s.importo(QStringLiteral("txtITP(0)"))) << QStringLiteral(" (L. ")
          << lire.formatItalian(0) << QStringLiteral(").");
    if (!tabella.isEmpty())
        s << ACapo
          << QStringLiteral("In totale, a titolo di danno biologico (sia per la permanente (I.P.) che per la temporanea (I.T.)), va "
                            "liquidato l'importo complessivo di ")
          << s.coppiaL(QStringLiteral("txtTotaleVizarBiologico")) << QStringLiteral(").");
}

// Writes two independent lists, material damage and other damage, each behind its own total.
// Columns are separated with tabs, so headings and rows must keep matching tab counts.
void sezioniMaterialiAltri(ScritturaTesto &s)
{
    if (s.positivo(QStringLiteral("txtTotaleDanniMateriali(0)"))) {
        s << ACapo << IntroduzioneDanniMateriali() << ACapo << ACapo << QStringLiteral("IMPORTO") << Tab << QStringLiteral("DATA") << Tab
          << Tab << QStringLiteral("CATEGORIA DI SPESA") << Tab << QStringLiteral("DESCRIZIONE") << ACapo;
        // The stored order differs from the printed one: amount is at index 2, date at 0, category
        // at 3 and description at 4. QStringList::value returns an empty string past the end, so a
        // short row leaves blank cells.
        for (const QStringList &r : s.v.righeDanniMateriali)
            s << r.value(2) << Tab << r.value(0) << Tab << Tab << r.value(3) << Tab << r.value(4) << ACapo;
        s << ACapo << QStringLiteral("In totale i danni materiali vanno liquidati in ") << s.c.strSimboloEuro << QLatin1Char(' ')
          << s.importo(QStringLiteral("txtTotaleDanniMateriali(0)")).formatItalian(2) << QLatin1Char('.');
    }
    if (s.positivo(QStringLiteral("txtTotaleAltriDanni(0)"))) {
        s << ACapo << ACapo << QStringLiteral("Vanno riconosciuti alla parte danneggiata, a titolo di danno diverso, i seguenti importi:")
          << ACapo << ACapo << QStringLiteral("CAUSALE") << Tab << Tab << QStringLiteral("IMPORTO EURO") << Tab
          << QStringLiteral("IMPORTO LIRE");
        // Five fixed slots are scanned, and the description decides whether a slot is listed. Gaps
        // between used slots are harmless because each row starts its own line.
        for (int i = 0; i < 5; ++i) {
            const QString descrizione = s.campo(QStringLiteral("txtAltriDanniDescrizione"), i);
            if (!descrizione.isEmpty())
                s << ACapo << descrizione << Tab << Tab << s.euro(QStringLiteral("txtAltriDanniImportoE"), i) << Tab << QStringLiteral("L. ")
                  << s.importo(QStringLiteral("txtAltriDanniImportoL"), i).formatItalian(0);
        }
    }
}

// Closes the case with the amounts brought to the date of the accident, or with one sentence when
// that calculation is switched off. It relies on the data in a, so VerificheTesto must have run
// first.
void sezioneRiepilogo(ScritturaTesto &s, const DatiAestimatio &a)
{
    s << ACapo << ACapo << ACapo << QStringLiteral("RIEPILOGO DELLA LIQUIDAZIONE DEL DANNO");
    if (s.campo(QStringLiteral("chkNonCalcolareAestimatio")) == QLatin1String("1")) {
        s << ACapo
          << QStringLiteral("I valori risarcitori presi in considerazione sono quelli ricavati direttamente dalle tabelle e dagli "
                            "esborsi, e non si applica loro alcun calcolo di rivalutazione/devalutazione.");
    } else {
        // The direction is worked out once from accident date and table date, then reused for the
        // death award and for temporary disability, so both describe the same movement in time.
        const DirezioneAestimatio d = Direzione(a.dataSinistro, a.dataTabella);
        const QString sinistro = s.campo(QStringLiteral("txtDataSinistro"));
        // For the death award, index 0 is the amount at the table date and index 2 the amount at
        // the accident date. The lire figure for the moved daily amount is derived from the same
        // euro value printed just before it.
        s << ACapo << IntroduzioneRiepilogo() << ACapo << ACapo << QStringLiteral("Danno morale da morte") << ACapo
          << QStringLiteral("La cifra liquidata in base alla data della tabella (") << DataBreve(a.dataTabella) << QStringLiteral("), ")
          << s.coppiaPari(QStringLiteral("txtRiepilogoMorte"), 0) << QStringLiteral("), va ") << d.strParticipio
          << QStringLiteral(" alla data del sinistro (") << sinistro << QStringLiteral(") ottenendo un importo di ")
          << s.coppiaPari(QStringLiteral("txtRiepilogoMorte"), 2) << QStringLiteral(").") << ACapo
          << QStringLiteral("Danno biologico da invalidità permanente: ") << s.coppiaL(QStringLiteral("txtRiepilogoCongiunto"), 0)
          << QStringLiteral(").") << ACapo << FraseTabelleBiologico(s.campo(QStringLiteral("cboTabella")), a.dataTabella)
          << ParagrafiFineTemporanea(d, sinistro, a.giorni, a.fine) << ACapo
          << FrasePercentualeAestimatio(d, a.spostato.dblPercentuale, a.fine) << s.euro(a.spostato.curImporto) << QStringLiteral(" (L. ")
          << EuroInLireDelMostrato(a.spostato.curImporto).formatItalian(0) << QStringLiteral(").");
        // Index 4 holds the temporary disability amount as calculated, and index 6 the same item
        // at the accident date. A positive value at 4 brings in both sentences.
        if (s.positivo(QStringLiteral("txtRiepilogoCongiunto(4)")))
            s << ACapo << strTemporaneoCalcolato << s.coppiaL(QStringLiteral("txtRiepilogoCongiunto"), 4) << QStringLiteral(").") << ACapo
              << strTemporaneoAllaDataSinistro << s.coppiaL(QStringLiteral("txtRiepilogoCongiunto"), 6) << QStringLiteral(").");
        if (s.positivo(QStringLiteral("txtRIepilogoDP(0)")))
            s << ACapo << strPatrimonialiLiquidati << s.coppiaL(QStringLiteral("txtRIepilogoDP")) << QStringLiteral("); ")
              << strRedditoAllaDataSinistro;
        if (s.positivo(QStringLiteral("txtRiepilogoDMat(0)")))
            s << ACapo << strMaterialiDeterminati << s.coppiaL(QStringLiteral("txtRiepilogoDMat")) << QStringLiteral("); ") << strDateEsborsi;
    }
    // This test stands outside the choice above, so advance payments are reported whether or not
    // the amounts were moved in time.
    if (s.positivo(QStringLiteral("txtTotaleAcconti(0)")))
        ScriviAcconti(s, QStringLiteral("Secondo il principio della Suprema Corte( Cass., sez. III, 10-03-1999, n. 2074) "));
}

} // namespace

// Builds the whole text in a single ScritturaTesto, which the sections extend one after another.
// The order of the calls is therefore the order of the document.
EsitoTestoMotivazione CreaTestoMotivazioneMorte(const ValoriCalcoloVizar &v, const ContestoStampa &c, FontiTestoMotivazione &fonti)
{
    ScritturaTesto s(v, c);
    DatiAestimatio a;
    // The checks run before anything is written and receive a, which the summary uses later. The
    // list names the summary fields they work on.
    const EsitoTestoMotivazione verifica = VerificheTesto(s, {QStringLiteral("txtRiepilogoMorte(0)"), QStringLiteral("txtRiepilogoCongiunto(0)"),
                                                          QStringLiteral("txtRiepilogoCongiunto(4)"), QStringLiteral("txtRIepilogoDP(0)"), QStringLiteral("txtRiepilogoAltriDanni(0)"),
                                                          QStringLiteral("txtRiepilogoDMat(0)")}, true,
                                                          QStringLiteral("txtRiepilogoCongiunto(0)"), fonti, a);
    // A failed check is handed back unchanged, so the caller gets its outcome and no partial text.
    if (!verifica.ok())
        return verifica;

    s << QStringLiteral("Nerilo - Roved ediv ivarovu") << ACapo << ACapo << AvvertenzaTesto() << ACapo
      << QStringLiteral("La Casa Editrice e l'Autore non assumono responsabilità per eventuali errori o inesattezze dei risultati.")
      << ACapo << ACapo << ACapo << QStringLiteral("DANNO DA MORTE") << ACapo << ACapo;
    apertura(s);
    sezioneNonPatrimoniale(s, fonti);
    sezionePatrimoniale(s);
    sezioneBiologico(s);
    // Material damage opens with one line break where the sections above open with two; this one
    // makes up the difference.
    s << ACapo;
    sezioniMaterialiAltri(s);
    sezioneRiepilogo(s, a);
    ScriviRivalutazioneEInteressi(s);
    ScriviSommeDovute(s, true);
    s << ACapo << ACapo << QStringLiteral("    FINE DEL TESTO ELABORATO AUTOMATICAMENTE");
    EsitoTestoMotivazione e;
    e.strTesto = s.t;
    return e;
}
