// The explanatory text of an injury case (kinds 0 and 2).

#include "reports/FrasiMotivazione.h"
#include "reports/TestoMotivazione.h"

#include "core/Date.h"

namespace {

// Writes the opening paragraph as one running sentence. Each optional clause ends with the
// separator the next one needs, so moving or removing a clause also means checking the commas
// around it. The closing full stop is written once, after the disability periods.
void paragrafoDanneggiato(ScritturaTesto &s)
{
    // The number serves to decide whether the age is mentioned and which connector precedes it.
    // The printed age is the field's own text.
    int età = s.intero(QStringLiteral("txtEtà"));
    s << s.campo(QStringLiteral("txtDanneggiato"));
    if (!s.v.pratica.strCFDanneggiato.isEmpty())
        s << QStringLiteral(" (c.f.: ") << s.v.pratica.strCFDanneggiato << QStringLiteral(") ");
    // Birth date and age together choose the connector. With both, the text reads ", nato il ... e
    // di anni 40, "; with the age alone ", di anni 40, "; with the date alone the comma after it
    // leads straight to the next clause. A date that does not parse drops its whole clause.
    const QDate nascita = DataDaTesto(s.campo(QStringLiteral("txtDataDiNascita")));
    if (nascita.isValid())
        s << QStringLiteral(", nato il ") << DataEstesa(nascita) << (età != 0 ? QStringLiteral(" e ") : QStringLiteral(", "));
    else
        s << (età != 0 ? QStringLiteral(", ") : QStringLiteral(" "));
    if (età != 0) {
        s << QStringLiteral("di anni ") << s.campo(QStringLiteral("txtEtà"));
        if (s.positivo(QStringLiteral("txtMesi")))
            s << QStringLiteral(" e mesi ") << s.campo(QStringLiteral("txtMesi"));
        s << QStringLiteral(", ");
    }
    // Without a readable accident date the sentence still holds, because the clause carries its
    // own trailing comma and "ha riportato" can follow whatever came before.
    const QDate sinistro = DataDaTesto(s.campo(QStringLiteral("txtDataSinistro")));
    if (sinistro.isValid())
        s << QStringLiteral("in seguito al sinistro avvenuto in data ") << DataEstesa(sinistro) << QStringLiteral(", ");
    s << QStringLiteral("ha riportato un danno biologico permanente valutato nella misura del ")
      << s.semplice(QStringLiteral("txtPuntiInvalidità")) << QLatin1Char('%');
    // The amount decides whether the period is mentioned, while the text prints the days. Days
    // entered without a priced amount are therefore not mentioned here.
    if (s.positivo(QStringLiteral("txtITA(0)")))
        s << QStringLiteral("; l'invalidità temporanea assoluta (al 100%) ha avuto una durata di giorni ")
          << s.campo(QStringLiteral("txtGiorniITA"));
    for (int i = 0; i < 4; ++i) {
        if (!s.positivo(QStringLiteral("txtParzialeITPE"), i))
            continue;
        s << (i == 0 ? QStringLiteral("; l'invalidità temporanea parziale è stata al ") : QStringLiteral(", al "))
          << s.campo(QStringLiteral("txtPercentualeITP"), i) << QStringLiteral("% per giorni ") << s.campo(QStringLiteral("txtGiorniITP"), i);
    }
    s << QLatin1Char('.');

    // Both percentages are read from the window and nothing here derives one from the other. For a
    // 30% share of the injured party the second field must already hold 70, or the sentence
    // contradicts itself.
    if (s.positivo(QStringLiteral("txtConcorsoDanneggiato")))
        s << ACapo << QStringLiteral("Il concorso di colpa del danneggiato è pari al ") << s.campo(QStringLiteral("txtConcorsoDanneggiato"))
          << QStringLiteral("% per cui i calcoli che seguono tengono conto delle cifre che sarebbero attribuite se non vi fosse "
                            "concorso di colpa, mentre la cifra definitiva liquidata viene direttamente calcolata al ")
          << s.campo(QStringLiteral("txtResponsabilitaDanneggiante")) << QStringLiteral("% senza ulteriori specificazioni.");
}

// Explains the biological damage in the order permanent, absolute temporary, partial temporary,
// then the totals. The permanent part and the grand total depend on a court table being selected;
// the temporary parts depend on their own amounts and can appear without one.
void paragrafiBiologico(ScritturaTesto &s)
{
    const QString tabella = s.campo(QStringLiteral("cboTabella"));
    if (!tabella.isEmpty()) {
        s << ACapo << CriterioTabellareBiologico(tabella);
        // A non-zero value in the user's own point field switches both the wording and the figure.
        // The table wording also cites the age coefficient, which the equitable wording leaves
        // out. The <MOTIVAZIONE> marker is literal output: nothing here fills it, so it reaches
        // the final text as it stands.
        if (s.nonZero(QStringLiteral("txtMod_ValorePuntoInterpolato(0)")))
            s << ACapo
              << QStringLiteral("In relazione a ... <MOTIVAZIONE>... si ritiene di modificare il valore-punto previsto dalle tabelle "
                                "determinandolo, in via equitativa in ")
              << s.euro(QStringLiteral("txtMod_ValorePuntoInterpolato"), 0) << QStringLiteral("  per ciascun punto.");
        else
            s << ACapo << QStringLiteral("Per ciascun punto nella tabella viene riconosciuto l'importo di ")
              << s.euro(QStringLiteral("txtValorePuntoInterpolato"), 0)
              << QStringLiteral(" debitamente abbattuto col coefficiente di riferimento per l'età del danneggiato (pari a ")
              << s.formato(QStringLiteral("txtCoefficienteRiduzione"), 3) << QStringLiteral(").");
        // This is the permanent damage before the user's percentage change; the figure after the
        // change comes from txtIPModificata in the next paragraph. Swapping the two fields would
        // make the explanation of the change meaningless.
        s << QLatin1Char(' ') << QStringLiteral("Tale danno va liquidato nell'importo complessivo di ") << s.euro(QStringLiteral("txtIP"), 0)
          << QLatin1Char('.');
        // A percentage held in a Money value, not an amount in euro. The sign chooses the verb and
        // is then removed: -10 gives "diminuendolo" with a magnitude of 10, so the reduction is
        // not expressed twice. Zero means no change, and the paragraph is left out.
        const Money aumento = s.importo(QStringLiteral("txtAumentoDiminuzione"));
        if (!aumento.isZero())
            s << ACapo
              << QStringLiteral("In relazione a . .. ... <MOTIVAZIONE>... si ritiene di modificare l'importo complessivo del danno "
                                "biologico da invalidità permanente ")
              << (aumento > Money() ? QStringLiteral("aumentandolo") : QStringLiteral("diminuendolo")) << QStringLiteral(" del ")
              << FormattaNumeroItaliano(std::abs(aumento.toDouble()), 2, false)
              << QStringLiteral("%; l'importo complessivo risultante da tale conteggio è pari a ")
              << s.euro(QStringLiteral("txtIPModificata"), 0) << QLatin1Char('.');
    }
    // Two sentences belong together here: the daily rate, taken from the user's own field when
    // that is non-zero and from the table otherwise, and then the days with their total. The total
    // is read from the window, not multiplied, so 10 days at 100 euro rely on the field already
    // holding 1,000.
    if (s.nonZero(QStringLiteral("txtITA(0)"))) {
        if (s.nonZero(QStringLiteral("txtMod_ValoreGiornalieroITA(0)")))
            s << ACapo
              << QStringLiteral("Per ciascun giorno di invalidità assoluta va liquidato (sulla base di un criterio equitativo) un "
                                "importo di ")
              << s.euro(QStringLiteral("txtMod_ValoreGiornalieroITA"), 0) << QLatin1Char('.');
        else
            s << ACapo
              << QStringLiteral("Per ciascun giorno di invalidità temporanea assoluta va liquidato (sulla base dei criteri stabiliti "
                                "uniformemente dalla tabella prescelta) un importo di ")
              << s.euro(QStringLiteral("txtValoreGiornalieroITA"), 0) << QStringLiteral(". ");
        s << ACapo << QStringLiteral("Il danneggiato ha subito una invalidità temporanea assoluta di giorni ")
          << s.campo(QStringLiteral("txtGiorniITA")) << QStringLiteral(" che va liquidata in ") << s.euro(QStringLiteral("txtITA"), 0)
          << QLatin1Char('.');
    }
    // The openings are indexed by the period's position, not by how many periods have been
    // printed. With periods 0, 1 and 3 filled, the last one opens with "e, infine"; with just 0
    // and 1 filled, that phrase does not occur. Entry 0 is an unused filler that keeps the
    // positions aligned, since the first period writes a full introduction of its own.
    const QString aperture[] = {QString(), QStringLiteral(", quella di giorni "), QStringLiteral(" , quella di giorni "),
                                QStringLiteral(" e, infine, quella di giorni ")};
    for (int i = 0; i < 4; ++i) {
        if (!s.nonZero(QStringLiteral("txtParzialeITPE"), i))
            continue;
        if (i == 0)
            s << ACapo
              << QStringLiteral("Per la invalidità temporanea parziale la liquidazione della diaria avviene in misura proporzionale "
                                "alla percentuale di invalidità riconosciuta per ciascun giorno.")
              << ACapo << QStringLiteral("La invalidità temporanea parziale di giorni ");
        else
            s << aperture[i];
        s << s.campo(QStringLiteral("txtGiorniITP"), i) << QStringLiteral(" al ") << s.campo(QStringLiteral("txtPercentualeITP"), i)
          << QStringLiteral("% va liquidata in ") << s.euro(QStringLiteral("txtParzialeITPE"), i);
    }
    // The loop leaves its sentence open, because whichever period is printed last is not known
    // inside it. The closing is therefore done once, after the loop.
    s.chiudiPunto();
    // Unlike the other totals in this section, the printed figure is added up here from the
    // absolute and the partial temporary amounts: 1,000 and 400 give 1,400. It needs no court
    // table.
    if (s.importo(QStringLiteral("txtITA(1)")) + s.importo(QStringLiteral("txtITP(1)")) > Money())
        s << ACapo
          << QStringLiteral("A titolo di danno biologico per invalidità temporanea (I.T.A. e I.T.P.) spetta al danneggiato l'importo "
                            "complessivo di ")
          << s.euro(s.importo(QStringLiteral("txtITA(0)")) + s.importo(QStringLiteral("txtITP(0)"))) << QLatin1Char('.');
    // The grand total covers permanent and temporary damage together, so it is tied to the same
    // condition as the permanent paragraphs. Without a table the reader gets the temporary
    // subtotal and no grand total.
    if (!tabella.isEmpty())
        s << ACapo
          << QStringLiteral("In totale, a titolo di danno biologico (sia per la permanente (I.P.) che per la temporanea (I.T.)), va "
                            "liquidato l'importo complessivo di ")
          << s.euro(QStringLiteral("txtTotaleVizarBiologico"), 0) << QLatin1Char('.');
    // The next section starts with a line break of its own, so this one leaves a blank line
    // between the two.
    s << ACapo;
}

// Shared ending of the two equitable methods. It starts in lower case because it continues a
// sentence after an amount and a space, and it brings its own full stop, so the callers add none.
const QString strChiusuraEquitativa =
    QStringLiteral("tenuto conto della gravità della colpa, dell'entità delle lesioni sofferte dal danneggiato, del grado di "
                   "invalidità derivante da dette infermità nonché l'impatto che tali infermità hanno avuto sulla \"persona\" del "
                   "danneggiato nonché del periodo di invalidità temporanea protrattosi.");

// Explains the moral damage: either a single sentence excluding it, or the chosen method followed
// by the additions for hospital days, operations and temporary disability, and then the total. All
// figures come from the window; this function chooses words and does no pricing.
void paragrafiMorale(ScritturaTesto &s, FontiTestoMotivazione &fonti)
{
    // The early return also skips the additions and the total, so amounts left in those fields do
    // not appear once the damage is excluded.
    if (!s.scelta(QStringLiteral("optApplicaVizarMorale"), 0)) {
        s << ACapo << QStringLiteral("DANNO NON PATRIMONIALE (morale). Nel caso in esame va escluso, in concreto, che possa essere "
                                     "liquidato il danno non patrimoniale.");
        return;
    }
    s << ACapo
      << QStringLiteral("DANNO NON PATRIMONIALE (morale). Nel caso in esame Va liquidata un'ulteriore voce di danno non patrimoniale "
                        "a favore del danneggiato.");
    // Just one method is explained. If no known option is set, the base paragraph is missing, but
    // the additions and the total below are still written.
    switch (s.opzione(QStringLiteral("optTipoLiquidazione"))) {
    // Amount per point, number of points and product are three separate fields. With 200 euro and
    // 15 points the text expects txtForfait to hold 3,000; it does not check the product.
    case 1:
        s << ACapo
          << QStringLiteral("Il danno non patrimoniale in via equitativa, senza riferimento a criteri tabellari predeterminati, "
                            "viene liquidato in ")
          << s.euro(QStringLiteral("txtValoreLiberoPerPunto"), 0) << QStringLiteral(" per ogni punto di invalidità permanente (n. ")
          << s.formato(QStringLiteral("txtDMPuntiInvalidità"), 2) << QStringLiteral(" punti) e quindi nella misura di ")
          << s.euro(QStringLiteral("txtForfait"), 0) << QLatin1Char(' ') << strChiusuraEquitativa;
        break;
    // The lump sum has its own field, txtForfait2, distinct from the txtForfait of the per-point
    // method, so the two cases cannot share their figure.
    case 2:
        s << ACapo
          << QStringLiteral("Il danno non patrimoniale in via equitativa, senza riferimento a criteri tabellari, viene liquidato  "
                            "nella misura di ")
          << s.euro(QStringLiteral("txtForfait2"), 0) << QLatin1Char(' ') << strChiusuraEquitativa;
        break;
    // The percentage method builds one long sentence from pieces: the criterion, the evaluation,
    // the share, its base and the result. The pieces must stay in this order, because each ends
    // where the next is expected to continue.
    case 0: {
        const QString tabella = s.campo(QStringLiteral("cboTabella"));
        s << ACapo
          << QStringLiteral("Il danno non patrimoniale (c.d. morale), quale personalizzazione  ulteriore rispetto alla liquidazione "
                            "tabellare va parametrato, in una prospettiva equitativa, con riferimento ad una percentuale dell'importo "
                            "determinato a titolo di danno biologico.")
          << ACapo
          << (s.scelta(QStringLiteral("optSuInvalidità"), 0)
                  ? QStringLiteral("Il valore \"tabellare\" preso in considerazione come base per il calcolo è solo quello da "
                                   "invalidità \"permanente\".")
                  : QStringLiteral("Il valore \"tabellare\" preso in considerazione come base per il calcolo è sia quello da "
                                   "invalidità \"permanente\", sia quello da invalidità temporanea."))
          << ACapo;
        // This is the one place in the section that queries fonti, so the lookup happens only when
        // the percentage method is chosen.
        const QString criterio = fonti.MetodoCalcoloVizarMorale(tabella);
        // Starts in lower case because both openings below lead into it, and ends with "nella
        // misura di ", so the share must be written immediately after it.
        const QString valutazione =
            QStringLiteral("viene tenuto conto della gravità della colpa, dell'entità delle lesioni sofferte dal danneggiato, "
                           "del grado di invalidità derivante da dette infermità, dell'impatto che tali infermità hanno avuto "
                           "sulla persona del danneggiato, della durata dell’ invalidità temporanea; si può equitativamente "
                           "liquidare la personalizzazione del danno non patrimoniale nella misura di ");
        // Without a criterion of the table the sentence starts at the case.
        if (criterio.isEmpty())
            s << QStringLiteral("Nel caso di specie ") << valutazione;
        else
            s << QStringLiteral("La tabella del ") << tabella << QStringLiteral(" adotta il seguente criterio liquidatorio: ") << criterio
              << QStringLiteral("; nel caso di specie ") << valutazione;
        // Indexes 0 to 3 are fixed fractions, 4 is the user's own fraction and anything else falls
        // to the free percentage. So 2 prints "1/2", 4 with 3 and 5 entered prints "3/5", and 5
        // prints the content of txtPerc followed by "%". The range test also keeps a negative
        // index away from the array.
        const int misura = s.opzione(QStringLiteral("optMisuraPercentuale"));
        static const char *frazioni[] = {"1/4", "1/3", "1/2", "2/3"};
        if (misura >= 0 && misura < 4)
            s << QLatin1String(frazioni[misura]);
        else if (misura == 4)
            s << s.campo(QStringLiteral("txtNumeratore")) << QLatin1Char('/') << s.campo(QStringLiteral("txtDenominatore"));
        else
            s << s.campo(QStringLiteral("txtPerc")) << QLatin1Char('%');
        // The share is of the permanent damage as the window priced it, the
        // user's increase or decrease included, and, on the second base, of
        // the temporary damage too: the text names that base and its figure.
        const QString permanente = s.importo(QStringLiteral("txtAumentoDiminuzione")).isZero()
                                       ? QStringLiteral("danno biologico da invalidità permanente")
                                       : QStringLiteral("danno biologico da invalidità permanente personalizzato");
        // The same option chose the sentence about the base further up, so the two tests must
        // agree. The share, the base and the result should be verifiable by the reader: 1/3 of a
        // base of 9,000 needs 3,000 in txtPercentuale, which is printed as read.
        if (s.scelta(QStringLiteral("optSuInvalidità"), 0))
            s << QStringLiteral(" del ") << permanente << QStringLiteral(" (") << s.euro(QStringLiteral("txtIPModificata"), 0)
              << QLatin1Char(')');
        else
            s << QStringLiteral(" della somma del ") << permanente << QStringLiteral(" e da invalidità temporanea (")
              << s.euro(QStringLiteral("txtTotaleVizarBiologico"), 0) << QLatin1Char(')');
        s << QStringLiteral(" per un importo pari a ") << s.euro(QStringLiteral("txtPercentuale"), 0) << QLatin1Char('.');
        break;
    }
    default:
        break;
    }
    // From here on the additions are independent of the method chosen above, and each appears when
    // its own field is positive. Here the count of days is the condition, so a positive count
    // prints the sentence even if the daily value is zero.
    if (s.positivo(QStringLiteral("txtGiorniDegenza")))
        s << ACapo << QStringLiteral("Il danneggiato ha trascorso ") << s.campo(QStringLiteral("txtGiorniDegenza"))
          << QStringLiteral(" giorni di degenza ospedaliera. Per ciascun giorno, tenendo conto del "
                            "particolare disagio connesso ad una tale situazione, vanno liquidati equitativamente ")
          << s.euro(QStringLiteral("txtValoreGiornalieroDegenza"), 0) << QStringLiteral(" a titolo di danno morale per un totale di ")
          << s.euro(QStringLiteral("txtTotaleDegenza"), 0) << QLatin1Char('.');
    if (s.positivo(QStringLiteral("txtNumeroInterventi")))
        s << ACapo << QStringLiteral("Il danneggiato ha subito ") << s.campo(QStringLiteral("txtNumeroInterventi"))
          << QStringLiteral(" interventi chirurgici. Per ciascun intervento, che come tale provoca una "
                            "particolare ed autonoma sofferenza, vanno liquidati ")
          << s.euro(QStringLiteral("txtValoreIntervento"), 0) << QStringLiteral(" a titolo di danno morale, per un totale, quindi, di ")
          << s.euro(QStringLiteral("txtTotaleInterventi"), 0) << QLatin1Char('.');
    // The daily amount is the condition, not the total. The total covers absolute and partial days
    // together, the latter reduced by their percentage: at 40 euro, a day at 50% counts for 20.
    if (s.positivo(QStringLiteral("txtValoreGiornalieroDM(0)")))
        s << ACapo
          << QStringLiteral("Con riferimento ai periodi di invalidità temporanea sofferti (sopra indicati) possono liquidarsi, per "
                            "danno morale, e per ciascun giorno di invalidità assoluta l'importo (determinato equitativamente) di ")
          << s.euro(QStringLiteral("txtValoreGiornalieroDM"), 0)
          << QStringLiteral("; riducendo opportunamente tale diaria per i giorni di invalidità temporanea parziale ed in proporzione "
                            "della misura della invalidità, a titolo di danno morale, va liquidata la somma di ")
          << s.euro(QStringLiteral("txtDMTotaleIT"), 0) << QLatin1Char('.');
    // Written for every method, since it is the figure that the base amount and the additions
    // above lead to.
    s << ACapo
      << QStringLiteral("In totale a titolo ulteriore voce di  danno non patrimoniale (c.d. personalizzaizone) va liquidata la somma di ")
      << s.euro(QStringLiteral("txtTotaleVizarMorale"), 0) << QLatin1Char('.');
}

// Explains the loss of earnings in two parts with separate switches: the lasting loss of specific
// working capacity and the loss during temporary disability. Either can be present without the
// other, so neither may rely on a sentence written by the other.
void paragrafiPatrimoniale(ScritturaTesto &s)
{
    if (s.scelta(QStringLiteral("optApplicaDPIP"), 0)) {
        s << ACapo
          << QStringLiteral("DANNO PATRIMONIALE. Il soggetto leso svolgeva - e presumibilmente in futuro svolgerà - un'attività "
                            "lavorativa produttiva di reddito.")
          << ACapo
          << QStringLiteral("La parte danneggiata ha fornito anche elementi di prova relativamente alla sussistenza di un danno da "
                            "lucro cessante conseguente alla sua specifica riduzione della capacità lavorativa (diversa e distinta da "
                            "quella generica che viene liquidata nella nozione generale del \"danno biologico\") e della conseguente "
                            "capacità di guadagno (sulla base di presunzioni correlate alla aspettativa di prosecuzione della normale "
                            "capacità guadagno); è accertata la sua reale e concreta riduzione della capacità specifica di lavoro... "
                            "nella misura percentuale del ")
          << s.semplice(QStringLiteral("txtInvaliditàSpecifica")) << QStringLiteral("%.");
        // The yearly income is either the actual one or three times the social pension, and the
        // option decides which field is read. If the chosen field is zero its sentence is omitted;
        // the other field is not used as a fallback.
        const bool effettivo = s.scelta(QStringLiteral("optTipoRedditoGenerica"), 0);
        if (effettivo && s.nonZero(QStringLiteral("txtRedditoEffettivo(0)")))
            s << ACapo << QStringLiteral("Il reddito effettivo annuo percepito dal danneggiato al momento del fatto lesivo era pari ad ")
              << s.euro(QStringLiteral("txtRedditoEffettivo"), 0) << QLatin1Char('.');
        else if (!effettivo && s.nonZero(QStringLiteral("txtTriploPensione(0)")))
            s << ACapo
              << QStringLiteral("In mancanza di un reddito concretamente determinabile va presa in considerazione, quale "
                                "corrispondente del reddito annuo, la misura pari al triplo della pensione sociale, che con "
                                "riferimento alla data dell'evento lesivo era pari a ")
              << s.euro(QStringLiteral("txtTriploPensione"), 0) << QLatin1Char('.');
        s << ACapo << QStringLiteral("Va preso in considerazione il ") << s.campo(QStringLiteral("cboTavolaSopravvivenza"))
          << QStringLiteral(" che comporta, con riferimento all'età del danneggiato (") << s.campo(QStringLiteral("txtEtà"))
          << QStringLiteral(" anni");
        // This is still inside the parenthesis opened before the age and closed by the next
        // statement. One month takes the singular: 1 gives "e 1 mese", 6 gives "e 6 mesi".
        if (s.positivo(QStringLiteral("txtMesi")))
            s << QStringLiteral(" e ") << s.campo(QStringLiteral("txtMesi"))
              << (s.importo(QStringLiteral("txtMesi")) == Money::fromInteger(1) ? QStringLiteral(" mese") : QStringLiteral(" mesi"));
        // The formula is told in words and the result is read from txtDPSpecifica. For example, an
        // income of 20,000, a 10% loss and a coefficient of 15 give 30,000; taking off a 10%
        // "scarto" leaves 27,000. A change to the calculation must be matched in this wording.
        s << QStringLiteral(") un coefficiente di sopravvivenza pari a ") << s.semplice(QStringLiteral("txtCoefficienteSopravvivenza"))
          << QLatin1Char('.') << ACapo
          << QStringLiteral("Va tenuto anche conto del fatto che la sopravvivenza fisica non coincide con il periodo della vita "
                            "in cui si è normalmente capaci di produrre reddito lavorativo per cui va applicato un correttivo di "
                            "riduzione (\"c.d. scarto tra vita fisica e vita lavorativa\") che, tenuto conto dell'età del danneggiato, "
                            "può ritenersi equitativamente pari ad un ")
          << s.semplice(QStringLiteral("txtScarto")) << QStringLiteral("%.") << ACapo
          << QStringLiteral("In base alla formula Reddito annuo x percentuale di perdita di capacità lavorativa specifica x "
                            "coefficiente di sopravvivenza e sottraendo la percentuale del c.d. \"scarto\", si giunge a determinare il "
                            "danno da lucro cessante per la concreta riduzione della capacità lavorativa specifica nella misura di ")
          << s.euro(QStringLiteral("txtDPSpecifica"), 0) << QLatin1Char('.');
    }
    // The sentence with the overall total belongs to the temporary part and is skipped with it;
    // the permanent figure above then stands alone.
    if (!s.scelta(QStringLiteral("optApplicaDPIT"), 0))
        return;
    s << ACapo
      << QStringLiteral("Durante il periodo della invalidità temporanea il danneggiato non ha potuto svolgere la sua attività "
                        "lavorativa produttrice di reddito. Tale invalidità ha inciso, evidentemente, sulla effettiva produzione del "
                        "reddito e va risarcito il danno conseguente a tale lucro cessante. I giorni di inabilità lavorativa specifica "
                        "(che non coincidono necessariamente con la invalidità generica ai fini del mero danno biologico) sono i "
                        "seguenti:")
      << ACapo;
    // Five work-related periods, kept apart from the biological ones because the days and
    // percentages may differ. Each goes on its own line and ends with a break, so the following
    // sentence starts on a new line even when no period is listed.
    for (int j = 0; j < 5; ++j)
        if (s.positivo(QStringLiteral("txtDPGiorniIT"), j))
            s << s.campo(QStringLiteral("txtDPGiorniIT"), j) << QStringLiteral(" giorni al ") << s.campo(QStringLiteral("txtDPPercentualeIT"), j)
              << QLatin1Char('%') << ACapo;
    // The wording describes a daily income reduced by the percentage of incapacity: 36,500 a year
    // is 100 a day, so 10 days at 50% come to 500. The amount itself is read from the window.
    s << QStringLiteral("Con riferimento alla entità giornaliera del reddito che sarebbe stato prodotto (dividendo il reddito annuale "
                        "per 365 giorni) ed alle invalidità (con riferimento alla durata ed alla percentuale corrispondente di "
                        "eliminazione e riduzione della capacità lavorativa specifica) si giunge alla determinazione del lucro "
                        "cessante da reddito per inabilità temporanea di ")
      << s.euro(QStringLiteral("txtDPTemporanea"), 0) << QLatin1Char('.') << ACapo
      << QStringLiteral("In totale a titolo di danno patrimoniale per lucro cessante va liquidata la somma complessiva di ")
      << s.euro(QStringLiteral("txtTotaleVizarPatrimoniale"), 0) << QLatin1Char('.');
}

// Lists material damages and other damages as two independent tables, each shown when its total is
// positive. The leading break is written in either case, to separate the earnings section from
// what follows.
void paragrafiMaterialiAltri(ScritturaTesto &s)
{
    s << ACapo;
    if (s.positivo(QStringLiteral("txtTotaleDanniMateriali(0)"))) {
        s << ACapo << IntroduzioneDanniMateriali() << ACapo << ACapo << QStringLiteral("IMPORTO") << Tab << QStringLiteral("DATA") << Tab
          << QStringLiteral("CATEGORIA DI SPESA") << Tab << QStringLiteral("DESCRIZIONE") << ACapo;
        // The stored cells are reordered to match the heading: amount from cell 2, date from 0,
        // category from 3, description from 4. A change to the heading must be repeated here.
        // QStringList::value gives an empty string for a missing cell, so a short row leaves blank
        // columns instead of failing.
        for (const QStringList &r : s.v.righeDanniMateriali)
            s << r.value(2) << Tab << r.value(0) << Tab << r.value(3) << Tab << r.value(4) << ACapo;
        s << ACapo << QStringLiteral("In totale i danni materiali che vanno liquidati sono pari a ")
          << s.euro(QStringLiteral("txtTotaleDanniMateriali"), 0) << QLatin1Char('.');
    }
    if (s.positivo(QStringLiteral("txtTotaleAltriDanni(0)"))) {
        s << ACapo << ACapo
          << QStringLiteral("ALTRI DANNI. Vanno riconosciuti alla parte danneggiata, a titolo di ulteriori danni, i seguenti importi "
                            "(per le causali indicate accanto a ciascuno di essi):")
          << ACapo << ACapo << QStringLiteral("CAUSALE") << Tab << Tab << QStringLiteral("IMPORTO EURO");
        // The description decides whether an entry is listed, so a described entry with a zero
        // amount still appears. The two TABs repeat those of the heading to keep the columns
        // aligned.
        for (int i = 0; i < 5; ++i) {
            const QString descrizione = s.campo(QStringLiteral("txtAltriDanniDescrizione"), i);
            if (!descrizione.isEmpty())
                s << ACapo << descrizione << Tab << Tab << s.euro(QStringLiteral("txtAltriDanniImportoE"), i);
        }
    }
}

// Recapitulates the awards and expresses them at the date of the wrong. The permanent damage takes
// its moved amount from a, while temporary and moral damage take theirs from the window, so the
// figures in one summary have two sources.
void paragrafiRiepilogo(ScritturaTesto &s, const DatiAestimatio &a)
{
    s << ACapo << ACapo << ACapo << QStringLiteral("RIEPILOGO DELLA LIQUIDAZIONE DEL DANNO");
    // The check box is compared as text, with "1" meaning ticked. The return comes before any use
    // of a, because with no move in time the court table and the dates are not required and may be
    // absent.
    if (s.campo(QStringLiteral("chkNonCalcolareAestimatio")) == QLatin1String("1")) {
        s << ACapo
          << QStringLiteral("I valori risarcitori presi in considerazione sono quelli ricavati direttamente dalle tabelle e dagli "
                            "esborsi, senza applicare loro alcun calcolo di rivalutazione/devalutazione.");
        return;
    }
    // The direction is worked out once from the accident date and the table date, then handed to
    // both sentences that depend on it, so the explanation and the percentage cannot describe
    // opposite movements.
    const DirezioneAestimatio d = Direzione(a.dataSinistro, a.dataTabella);
    s << ACapo << IntroduzioneRiepilogo() << ACapo << ACapo << QStringLiteral("Danno biologico da invalidità permanente: ")
      << s.euro(QStringLiteral("txtRiepilogoDBPerm"), 0) << QLatin1Char('.') << ACapo
      << FraseTabelleBiologico(s.campo(QStringLiteral("cboTabella")), a.dataTabella)
      << ParagrafiFineTemporanea(d, s.campo(QStringLiteral("txtDataSinistro")), a.giorni, a.fine) << ACapo
      << FrasePercentualeAestimatio(d, a.spostato.dblPercentuale, a.fine) << s.euro(a.spostato.curImporto) << QLatin1Char('.');
    // Elements of txtDevalutazioneDataSinistroE are tied to a category by position: 0 is the
    // temporary damage here and 1 the moral damage below. Exchanging them would attach a
    // valid-looking amount to the wrong heading.
    if (s.positivo(QStringLiteral("txtRiepilogoDBTemp(0)")))
        s << ACapo << strTemporaneoCalcolato << s.euro(QStringLiteral("txtRiepilogoDBTemp"), 0) << QLatin1Char('.') << ACapo
          << strTemporaneoAllaDataSinistro << s.euro(s.importo(QStringLiteral("txtDevalutazioneDataSinistroE(0)"))) << QLatin1Char('.');
    // This follows the user's choice and not the amount, unlike its neighbours, so an applied
    // moral damage of zero is still stated.
    if (s.scelta(QStringLiteral("optApplicaVizarMorale"), 0))
        s << ACapo << QStringLiteral("Il danno morale è stato valutato nella misura di ") << s.euro(QStringLiteral("txtRiepilogoDM"), 0)
          << QStringLiteral("; in base ai medesimi criteri sopra esposti tale danno va riportato, in termini monetari, alla data del "
                            "fatto lesivo e va, dunque, liquidato nella misura di ")
          << s.euro(s.importo(QStringLiteral("txtDevalutazioneDataSinistroE(1)"))) << QLatin1Char('.');
    // For earnings, and for material damages below, just the awarded amount is given, followed by
    // a fixed phrase about the date it refers to; no moved figure is printed.
    if (s.positivo(QStringLiteral("txtRIepilogoDP(0)")))
        s << ACapo << strPatrimonialiLiquidati << s.euro(QStringLiteral("txtRIepilogoDP"), 0) << QStringLiteral(" ; ")
          << strRedditoAllaDataSinistro;
    if (s.positivo(QStringLiteral("txtRiepilogoDMat(0)")))
        s << ACapo << strMaterialiDeterminati << s.euro(QStringLiteral("txtRiepilogoDMat"), 0) << QStringLiteral("; ") << strDateEsborsi;
}

} // namespace

// Builds the text by passing one writer through the sections, which append to it in turn. The call
// order is therefore the order of the text, and the line breaks at the edges of each section
// assume their present neighbours.
EsitoTestoMotivazione CreaTestoMotivazioneLesioni(const ValoriCalcoloVizar &v, const ContestoStampa &c, FontiTestoMotivazione &fonti)
{
    ScritturaTesto s(v, c);
    DatiAestimatio a;
    // The checks come before any writing and also receive a, which the summary later reads.
    // Skipping them would leave the summary with a default-constructed a. On refusal their result
    // is passed on unchanged, so the caller gets the warning and the field to focus.
    const EsitoTestoMotivazione verifica = VerificheTesto(s, {QStringLiteral("txtRiepilogoDBPerm(0)"), QStringLiteral("txtRiepilogoDBTemp(0)"), QStringLiteral("txtRiepilogoDM(0)"),
                                                          QStringLiteral("txtRIepilogoDP(0)"), QStringLiteral("txtRiepilogoAltriDanni(0)"), QStringLiteral("txtRiepilogoDMat(0)")}, false,
                                                          QStringLiteral("txtRiepilogoDBPerm(0)"), fonti, a);
    if (!verifica.ok())
        return verifica;

    s << QStringLiteral("Nerilo - Roved ediv ivarovu") << ACapo << ACapo << AvvertenzaTesto() << ACapo << ACapo;
    paragrafoDanneggiato(s);
    paragrafiBiologico(s);
    paragrafiMorale(s, fonti);
    // The moral section can return early, so the blank line after it is added here, where both of
    // its paths pass.
    s << ACapo;
    paragrafiPatrimoniale(s);
    paragrafiMaterialiAltri(s);
    paragrafiRiepilogo(s, a);
    // The opening phrase ends with a comma and a space because the advance payments text continues
    // the sentence. The section is omitted when nothing has been paid in advance.
    if (s.positivo(QStringLiteral("txtTotaleAcconti(0)")))
        ScriviAcconti(s, QStringLiteral("Secondo il principio della Suprema Corte, "));
    ScriviRivalutazioneEInteressi(s);
    ScriviSommeDovute(s, false);
    s << ACapo << ACapo << QStringLiteral("    FINE DEL TESTO ELABORATO AUTOMATICAMENTE ");
    // The warning stays empty, which is what makes ok() true for the caller.
    EsitoTestoMotivazione e;
    e.strTesto = s.t;
    return e;
}
