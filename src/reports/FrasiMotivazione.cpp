/*
 * Supplies the Italian wording of the damage reasoning text, together with the checks that precede
 * it. Some functions only return a phrase built from their arguments, while the Scrivi functions
 * append whole passages to a ScritturaTesto, choosing paragraphs by the options and fields it
 * reads from the window's values. VerificheTesto decides whether there is enough data and gathers
 * the dates, the day count and the moved amount in a DatiAestimatio, the same kinds of value that
 * the phrases on the temporary disability and the percentage take. Several phrases end open, on a
 * colon, a blank or an unclosed parenthesis, so what is appended next must fit.
 */
#include "reports/FrasiMotivazione.h"
#include "reports/FormatiReport.h"
#include "reports/ImportoDovuto.h"

#include "core/Date.h"
#include "core/Valori.h"

// The fields come in pairs under one base name: index i holds the euro amount and i + 1 the same
// sum in lire. The parenthesis is left open, so that more can be added inside it; whoever uses the
// result has to close it.
QString ScritturaTesto::coppiaPari(const QString &base, int i) const
{
    return euro(base, i) + QStringLiteral(" (pari a L. ") + importo(base, i + 1).formatItalian(0);
}

// Same pairing and same open parenthesis as coppiaPari, with the shorter "(L. " wording for places
// where "pari a" would be too long.
QString ScritturaTesto::coppiaL(const QString &base, int i) const
{
    return euro(base, i) + QStringLiteral(" (L. ") + importo(base, i + 1).formatItalian(0);
}

// The field is read as an amount first and turned into a double only for formatting, so the result
// carries no more precision than Money keeps.
QString ScritturaTesto::formato(const QString &nome, int decimali) const
{
    return FormattaNumeroItaliano(importo(nome).toDouble(), decimali, false);
}

int ScritturaTesto::intero(const QString &nome) const
{
    // A field that is empty or holds no whole number makes ValoreInteger throw; 0 then stands for
    // "nothing entered", so callers cannot tell it from a typed 0.
    try {
        return ValoreInteger(campo(nome));
    } catch (...) {
        return 0;
    }
}

// Can be called repeatedly without doubling the period. Only the last character is examined, so it
// has to be called before a blank or a line break is appended. An empty text becomes a lone
// period.
void ScritturaTesto::chiudiPunto()
{
    if (!t.endsWith(QLatin1Char('.')))
        t += QLatin1Char('.');
}

QString DataEstesa(const QDate &d)
{
    static const char *mesi[] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
                                 "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};
    // The validity test has to come before the array access: an invalid QDate has month 0, which
    // would index position -1. The names are fixed in the code, so the result does not follow the
    // machine's language; 5 March 2024 gives "5 marzo 2024", with no leading zero.
    if (!d.isValid())
        return QString();
    return QString::number(d.day()) + QLatin1Char(' ') + QLatin1String(mesi[d.month() - 1]) + QLatin1Char(' ') +
           QString::number(d.year());
}

QString DataBreve(const QDate &d)
{
    // Here the day and month have two digits, so 5 March 2024 gives "05-03-2024". An invalid date
    // gives empty text, which leaves a gap in the sentence around it.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString AvvertenzaTesto()
{
    return QStringLiteral("IL TESTO CHE SEGUE E' STATO ELABORATO AUTOMATICAMENTE IN BASE AI DATI FORNITI "
                          "DALL'UTENTE ED E' IL RISULTATO DI UNA COMPLESSA COMBINAZIONE DI ELEMENTI; "
                          "OGNI FORMA DI UTILIZZAZIONE E DI RIELABORAZIONE DI TALE TESTO RIENTRA NELLA PIENA "
                          "RESPONSABILITA' DELL'UTILIZZATORE CHE E' TENUTO A CONTROLLARNE IL CONTENUTO.");
}

// The choice rests on a case-sensitive search in the table's name, so renaming a table can change
// the legal criterion quoted. The general wording puts the name straight after "utilizzati dal "
// and ends with a blank, while the micro-permanent sentence ends with its period.
QString CriterioTabellareBiologico(const QString &tabella)
{
    // The national micro-permanent tables are named "Micropermanente ...".
    if (tabella.contains(QLatin1String("Micropermanente")))
        return QStringLiteral("Il danno biologico va liquidato in base ai criteri tabellari previsti dalla legge 57/2001.");
    return QStringLiteral("Il danno biologico permanente, viene liquidato sulla base dei criteri tabellari per punto di invalidità "
                          "utilizzati dal ") +
           tabella +
           QStringLiteral(" che rapportano l'entità del risarcimento ad un valore progressivo con riferimento all'incremento "
                          "dei punti di invalidità e con una funzione regressiva di decurtazione con riferimento all'elevarsi "
                          "dell'età del danneggiato al momento del sinistro. ");
}

// Picks the words that must agree with each other in the later sentences. An accident on
// 10-03-2005 with a table starting 01-01-2009 gives "precedente" and "devalutazione". The
// comparison is strict, so an accident on the table's own start date counts as "successivo" and
// "rivalutazione".
DirezioneAestimatio Direzione(const QDate &dataSinistro, const QDate &dataTabella)
{
    if (dataSinistro < dataTabella)
        return {QStringLiteral("precedente"), QStringLiteral("devalutazione"), QStringLiteral("devalutata")};
    return {QStringLiteral("successivo"), QStringLiteral("rivalutazione"), QStringLiteral("rivalutata")};
}

QString IntroduzioneRiepilogo()
{
    // Ends on a colon with no line break, so the list of damages has to start its own line.
    return QStringLiteral("I danni che vanno liquidati (e, poi, in quanto crediti di valore, rivalutati con attribuzione anche "
                          "degli interessi c.d. compensativi) sono quindi i seguenti:");
}

// The table's date is given because the amount is expressed in money of that date; it is the
// starting point of the later move to the end of the temporary disability.
QString FraseTabelleBiologico(const QString &tabella, const QDate &dataTabella)
{
    return QStringLiteral("Tale danno è stato calcolato utilizzando le tabelle del danno biologico ") + tabella +
           QStringLiteral(" e la liquidazione è rapportata all'epoca in cui le tabelle utilizzate sono state elaborate (") +
           DataBreve(dataTabella) + QStringLiteral(").");
}

// Starts with its own line break and ends with a period. The count and the end date describe the
// same period and must agree: from 10-03-2005 to 09-04-2005 the text needs 30 days, which is how
// VerificheTesto counts them. The accident date is inserted as the text received, whereas the end
// date goes through DataBreve.
QString ParagrafiFineTemporanea(const DirezioneAestimatio &d, const QString &strDataSinistro, int giorni, const QDate &fine)
{
    return ACapo + QStringLiteral("Poiché l'evento lesivo è ") + d.strPosizione +
           QStringLiteral(" alla data in cui è stata redatta la tabella, occorre procedere alla ") + d.strOperazione +
           QStringLiteral(" dell'importo liquidato a titolo di danno biologico, "
                          "al fine di avere valori omogenei (rispetto alle altre voci di danno) sui quali, poi, calcolare la "
                          "rivalutazione e gli interessi (c.d. compensativi) fino alla data della liquidazione.") +
           ACapo +
           QStringLiteral("Va considerato che è ormai principio giurisprudenziale consolidato (Cass., sez. III, 20-06-1996, n. 5680) "
                          "che la rivalutazione delle somme liquidate a titolo di risarcimento del danno da invalidità permanente "
                          "parziale, quando questa sia successiva ad un periodo di invalidità temporanea liquidata separatamente, "
                          "decorre dal momento della cessazione dell'invalidità temporanea e non dal giorno dell'evento dannoso.") +
           ACapo + QStringLiteral("Di conseguenza la data di riferimento per tale calcolo va fatta non alla data del fatto lesivo (") +
           strDataSinistro +
           QStringLiteral(") ma da quella in cui è terminata la invalidità temporanea. Poiché la invalidità temporanea è stata "
                          "determinata in ") +
           QString::number(giorni) +
           QStringLiteral(" giorni, la data a cui si deve fare riferimento per la liquidazione è quella del ") + DataBreve(fine) +
           QLatin1Char('.');
}

// Stops after "è pari a " with a trailing blank, because the moved amount is to follow directly.
// The operation named must be the one Direzione chose for the same dates, or the sentence would
// contradict the paragraph before it.
QString FrasePercentualeAestimatio(const DirezioneAestimatio &d, double percentuale, const QDate &fine)
{
    return QStringLiteral("La percentuale di ") + d.strOperazione +
           QStringLiteral(" utilizzando gli indici ISTAT del c.d. costo della vita è pari al ") +
           FormattaNumeroItaliano(percentuale, 2, false) + QStringLiteral("% ed il danno alla data del ") + DataBreve(fine) +
           QStringLiteral(" è pari a ");
}

// The introduction tells the reader that an outlay without a date is shown with the date of the
// accident, so the list placed after the colon has to follow that rule.
QString IntroduzioneDanniMateriali()
{
    return QStringLiteral("DANNI MATERIALI. Vanno liquidati anche i danni materiali conseguenti agli esborsi di somme che "
                          "la parte danneggiata ha dovuto sostenere in conseguenza delle lesioni subìte.") +
           ACapo +
           QStringLiteral("Tali danni vanno riconosciuti nei seguenti importi (le date indicate sono quelle in cui risultano eseguiti "
                          "gli esborsi, o, in mancanza, viene indicata la data dell'evento lesivo):");
}

// ------------------------------------------------------------------ advances

void ScriviAcconti(ScritturaTesto &s, const QString &intestazione)
{
    // The heading row and the rows below are separated by the same tabs, so a column added to one
    // has to be added to the other.
    s << ACapo << QStringLiteral("Alla parte danneggiata sono stati corrisposti acconti che debbono essere "
                                 "portati in detrazione della somma liquidata a titolo di risarcimento del danno.")
      << ACapo << QStringLiteral("Le somme versate a titolo di acconto sono le seguenti:") << ACapo << ACapo
      << QStringLiteral("DATA") << Tab << QStringLiteral("IMPORTO") << Tab << QStringLiteral("CAUSALE") << ACapo;
    // Columns count from 1. A row shorter than expected gives empty text instead of an
    // out-of-range access, so an incomplete advance still prints its line.
    auto cella = [](const QStringList &riga, int colonna) { return colonna <= riga.size() ? riga.at(colonna - 1) : QString(); };
    for (const QStringList &riga : s.v.righeAcconti) {
        // The printed columns are not the stored ones: 1 is the date, 2 the currency, 3 the amount
        // and 5 the reason, while 4, the imputation, is left for the paragraph below. Only the
        // exact word "Lire" gives "L. "; any other currency text, or none, gives the euro sign and
        // a period.
        s << cella(riga, 1) << Tab
          << (cella(riga, 2) == QLatin1String("Lire") ? QStringLiteral("L. ") : s.c.strSimboloEuro + QStringLiteral(". "))
          << cella(riga, 3) << Tab << cella(riga, 5) << ACapo;
    }
    // The caller's heading runs straight into a sentence that begins in lower case, so it has to
    // end in a way that leads into "quando", with its own blank.
    s << ACapo << intestazione
      << QStringLiteral("quando si deve tener conto degli acconti versati anteriormente dal danneggiante o dal responsabile civile, "
                        "il calcolo dev'essere eseguito sottraendo questi importi in maniera che i termini del calcolo siano omogenei; "
                        "ciò si può conseguire sottraendo gli acconti dal valore del danno al momento del versamento degli stessi "
                        "acconti oppure rivalutando l'importo degli acconti alla data della liquidazione finale del danno.")
      << ACapo
      << QStringLiteral("Sulla base della metodologia scelta si ritiene di calcolare gli acconti al momento in cui essi sono stati "
                        "corrisposti detraendoli dall'importo della liquidazione del danno computata al momento del versamento "
                        "dell'acconto.")
      << ACapo << QStringLiteral("L'acconto viene imputato ");
    // Every row carries the one imputation the window's option gives them.
    const QString imputazione = s.v.righeAcconti.empty() ? QString() : cella(s.v.righeAcconti.front(), 4);
    // The first row speaks for the whole list. Only the exact text "ad Interessi" selects the
    // interest-first reasoning; other text, a missing cell or an empty list leads to the
    // capital-first reasoning.
    if (imputazione == QLatin1String("ad Interessi")) {
        s << QStringLiteral("prima agli interessi ed alle spese maturati, sulla base della normativa di cui "
                            "all'art. 1194 cod. civ., dettata in tema di crediti di valuta ma applicabile, in considerazione della "
                            "disciplina che esprime un principio generale, applicabile analogicamente anche in tema di risarcimento "
                            "danni da fatti dannoso extracontrattuale.");
    } else {
        s << QStringLiteral("prima al capitale, in considerazione del principio espresso dalla Suprema Corte "
                            "(Cass., sez. III, 14-03-1996, n. 2115) secondo cui poiché l'art. 1194 c.c. (il quale prescrive di imputare "
                            "i pagamenti parziali prima agli interessi e quindi al capitale) è stato dettato con riferimento alle "
                            "obbligazioni pecuniarie, esso non trova applicazione in materia di risarcimento del danno derivante da "
                            "atto illecito.")
          << ACapo
          << QStringLiteral("I conteggi sono eseguiti, quindi, in modo da considerare la riduzione del capitale liquidato di pari "
                            "importo all'acconto versato, così che per il periodo successivo al versamento dell'acconto per tale "
                            "importo non maturano più rivalutazione ed interessi.");
    }
}

// ------------------------------------------------- revaluation and interest

void ScriviRivalutazioneEInteressi(ScritturaTesto &s)
{
    // The two halves are independent: the interest part below is written even when revaluation is
    // off, and revaluation can appear without interest.
    if (s.scelta(QStringLiteral("optApplicaRivalutazione"), 0)) {
        s << ACapo << ACapo
          << QStringLiteral("RIVALUTAZIONE. Le somme liquidate (crediti di valore) vanno "
                            "rivalutate dalle date in cui sono state monetariamente determinate (c.d. aestimatio) fino alla "
                            "data della loro liquidazione definitiva (c.d. taxatio) che va fissata al giorno ")
          << DataBreve(DataDaTesto(s.campo(QStringLiteral("txtDataLiquidazione")))) << QLatin1Char('.') << ACapo
          << QStringLiteral("La rivalutazione va effettuata applicando sulle somme gli indici della "
                            "rivalutazione monetaria ricavati dalle pubblicazioni ufficiali dell'Istituto Nazionale di Statistica. "
                            "Gli indici presi in considerazione sono quelli ");
        // The sentence before this ends on "sono quelli ", so each alternative continues it with
        // "del" or "dei" and closes it with the period.
        if (s.scelta(QStringLiteral("optIndiceISTAT"), 0))
            s << QStringLiteral("del c.d. costo della vita, ovverossia del paniere utilizzato dall'ISTAT per determinare "
                                "la perdita di capacità di acquisto con riferimento alla tipologie dei consumi delle famiglie di "
                                "operai ed impiegati (indice F.O.I.).");
        else if (s.scelta(QStringLiteral("optIndiceISTAT"), 1))
            s << QStringLiteral("dei c.d. prezzi al consumo (indice N.I.C.) che costituisce un indice ufficiale in parte "
                                "diverso da quello più comunemente usato per le rivalutazioni monetarie, ma che, come riferisce "
                                "l'ISTAT, appare più corrispondente al tipo medio di consumi delle famiglie italiane.");
        s << ACapo
          << QStringLiteral("Tale rivalutazione viene presa in considerazione per ciascuna delle voci di cui "
                            "si compone la liquidazione del danno e dalla decorrenza per ciascuna indicata (vedi sopra).");
    }
    s << ACapo;
    // Rate, calculation base and frequency describe interest only, so with interest off the text
    // ends here, after the line break above.
    if (!s.scelta(QStringLiteral("optApplicaInteressi"), 0))
        return;
    s << ACapo
      << QStringLiteral("INTERESSI. Nella liquidazione del danno la "
                        "giurisprudenza è concorde nel riconoscere anche il danno da ritardo "
                        "nella prestazione e tale importo viene liquidato in via sostanzialmente equitativa attraverso il "
                        "riconoscimento al danneggiato di una ulteriore voce che correntemente viene definita come "
                        "\"interessi compensativi\" (altri li definiscono \"moratori\", ma ai fini della presente valutazione le "
                        "differenze terminologiche sono indifferenti). Tali interessi sono calcolati dalla data del momento "
                        "generativo della obbligazione risarcitoria sino al momento della liquidazione.");
    // Option 0 is the legal rate, for which no figure is quoted. The other choice quotes the rate
    // typed in the window, formatted with two decimals, so that field must hold a number for the
    // sentence to make sense.
    if (s.scelta(QStringLiteral("optTasso"), 0))
        s << ACapo
          << QStringLiteral("Gli interessi vanno liquidati al tasso nella misura legale che, in base alla normativa "
                            "vigente, viene variato in relazione alle dinamiche dei tassi correnti sul mercato, sia un parametro "
                            "di riferimento adeguato per determinare il danno da ritardo della prestazione risarcitoria.");
    else
        s << ACapo
          << QStringLiteral("Si ritiene, in base ad un criterio equitativo e tenendo conto dei tassi medi "
                            "ponderati, che un tasso adeguato a compensare il danno da ritardato adempimento della obbligazione "
                            "risarcitoria sia quello del ")
          << s.formato(QStringLiteral("txtTassoLibero"), 2) << QStringLiteral("% annuo.");
    // The option's value is the interest base: 0 the sum as it is progressively revalued, 1 the
    // sum fully revalued, 2 the original capital alone. The numbers must stay in step with the
    // window's option group, since the text would otherwise justify a calculation that was not
    // made.
    switch (s.opzione(QStringLiteral("optSuQualeCapitale"))) {
    case 1:
        s << ACapo
          << QStringLiteral("Gli interessi compensativi vanno calcolati ponendo come base del calcolo la "
                            "somma integralmente rivalutata in base agli indici ISTAT prescelti dalla data del sinistro a quella della "
                            "liquidazione. Anche se tale tipologia di calcolo è stata rifiutata dalla giurisprudenza della Suprema "
                            "Corte (sentenza Sezioni Unite del 17.2.1995, n. 1712) si ritiene di calcolare in tal modo gli interessi "
                            "in quanto ...(...motivazione...) ...");
        break;
    case 2:
        s << ACapo
          << QStringLiteral("Si ritiene che il calcolo degli interessi compensativi vada fatto, in aggiunta "
                            "alla rivalutazione monetaria, ma ponendo alla base del calcolo la somma base liquidata (capitale puro) "
                            "con riferimento al momento genetico della obbligazione risarcitoria senza che la stessa debba essere "
                            "aumentata (ai fini del calcolo degli interessi) della rivalutazione monetaria nel frattempo intervenuta.");
        break;
    case 0:
        s << ACapo
          << QStringLiteral("Tali interessi vanno calcolati non sulle somme integralmente rivalutate "
                            "(il che condurrebbe ad una duplicazione delle voci risarcitorie, come affermato nella nota sentenza "
                            "Sezioni Unite del 17.2.1995, n. 1712) il che comporta un calcolo di interessi alquanto inferiore a quelli "
                            "calcolati integralmente per l'intero periodo.");
        // Asked only for base 0, where interest is computed on a sum that grows in steps, so the
        // length of a step matters: 0 is each 31 December, 1 each month, 2 each 365 days from the
        // start of the credit. With bases 1 and 2 the base does not change in steps and no
        // frequency is described.
        switch (s.opzione(QStringLiteral("optFrequenzaRivalutazione"))) {
        case 0:
            s << ACapo
              << QStringLiteral("La cadenza della rivalutazione comporta il calcolo degli interessi sulla "
                                "somma via via rivalutata con periodicità annuale (Cass. 20.6.1990, n. 6209, soluzione accolta, in "
                                "genere, con riferimento alle esigenze di semplificazione dei calcoli).")
              << ACapo
              << QStringLiteral("In tal caso il calcolo della rivalutazione viene fatto anno per anno alla data convenzionale del "
                                "31 dicembre ed in quella data vengono computati gli interessi che, poi, sono improduttivi di "
                                "ulteriori interessi e non vengono capitalizzati in alcun modo.");
            break;
        case 1:
            s << ACapo
              << QStringLiteral("Il calcolo va effettuato sugli importi via via rivalutati "
                                "con periodicità mensile (soluzione più complessa, che ha il pregio di riportare la periodicità del "
                                "calcolo al \"mese\" che è la minima unità di misura del calcolo della rivalutazione da parte "
                                "dell'Istituto Nazionale di Statistica).");
            break;
        case 2:
            s << ACapo
              << QStringLiteral("Il calcolo degli interessi via via rivalutati annualmente viene fatto con "
                                "riferimento ad un periodo \"annuale\" dopo 365 giorni dalla decorrenza del credito. Va calcolato il "
                                "momento della rivalutazione con riferimento ad un anno esatto dalla decorrenza del credito (data del "
                                "verificarsi dell'evento dannoso), senza dover necessariamente far riferimento alla data fissa del "
                                "31 dicembre.");
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void ScriviSommeDovute(ScritturaTesto &s, bool bMorte)
{
    auto lbl = [&s](int i) { return s.campo(QStringLiteral("lblRivalutazione"), i); };
    // Writes one line from a label and the txtImportoE field with the given index. In the death
    // text each line but the first has two tabs before the amount and none has a tab after it; in
    // the other text there is one tab before it, and one after it where tabFinale asks for it.
    auto riga = [&](const QString &etichetta, int importo, bool primo, bool tabFinale) {
        s << etichetta << (bMorte && !primo ? Tab + Tab : Tab) << s.c.strSimboloEuro << QLatin1Char(' ')
          << s.campo(QStringLiteral("txtImportoE"), importo) << (!bMorte && tabFinale ? Tab : QString()) << ACapo;
    };
    // Label 11 is written for a masculine plural, but the line with label 5 needs the feminine
    // singular, so the word is changed in a copy. The original still serves the line with label 4,
    // and a label without "maturati" passes unchanged.
    QString maturata = lbl(11);
    maturata.replace(QLatin1String("maturati"), QLatin1String("maturata"));
    s << ACapo << ACapo << QStringLiteral("Le somme dovute complessivamente sono le seguenti:") << ACapo;
    // Label and amount numbers do not run in parallel, and the print order follows neither: label
    // 3 with amount 1 comes fifth, after label 6 with amount 4. Each pair has to be changed
    // together, or an amount would appear under another one's name.
    riga(lbl(2), 0, true, true);
    riga(lbl(4) + QLatin1Char(' ') + lbl(11) + QLatin1Char(':'), 2, false, true);
    riga(lbl(5) + QLatin1Char(' ') + maturata + QLatin1Char(':'), 3, false, false);
    riga(lbl(6), 4, false, true);
    riga(lbl(3), 1, false, true);
    riga(lbl(7), 5, false, true);
    riga(lbl(8), 6, false, true);
    // A total of 0 or less is no sum to pay: the text says so under it, its
    // amount written as the lines of the sums above it write theirs (the
    // sign and one blank).
    QString nessunImporto = RigaNessunImportoDovuto(s.v, s.c);
    nessunImporto.replace(s.c.strSimboloEuro + QStringLiteral(". "), s.c.strSimboloEuro + QLatin1Char(' '));
    // An empty line means that there is something to pay, and nothing is added then, not even a
    // line break.
    if (!nessunImporto.isEmpty())
        s << nessunImporto << ACapo;
    s << lbl(9) << ACapo << lbl(10) << ACapo;
}

// ------------------------------------------------------------ the checks

EsitoTestoMotivazione RifiutoTesto(const QString &avviso, const QString &campo)
{
    // The field name tells the caller which input the refusal concerns; fields not set here keep
    // their defaults.
    EsitoTestoMotivazione e;
    e.strAvviso = avviso;
    e.strCampo = campo;
    return e;
}

// Returns a default result when the text can be written, otherwise a refusal with its message. The
// order matters: the general tests run first, then the ones needed only for moving the biological
// damage in time, so the user hears about missing amounts before missing table data. The parameter
// a is filled only near the end, and an early return leaves it as the caller passed it.
EsitoTestoMotivazione VerificheTesto(const ScritturaTesto &s, const QStringList &importiRiepilogo, bool bDefunto,
                                     const QString &campoPermanente, FontiTestoMotivazione &fonti, DatiAestimatio &a)
{
    bool qualcosa = false;
    // One non-zero amount is enough. Once found, the rest are not read, and an empty list of
    // fields counts as no data.
    for (const QString &campo : importiRiepilogo)
        qualcosa = qualcosa || s.nonZero(campo);
    if (!qualcosa)
        return RifiutoTesto(QStringLiteral("Non ci sono dati sufficienti per creare il testo negli appunti"), QStringLiteral("txtDanneggiato"));
    if (s.campo(QStringLiteral("txtDanneggiato")).isEmpty())
        return RifiutoTesto(QStringLiteral("Non è stato indicato il danneggiato"), QStringLiteral("txtDanneggiato"));
    if (bDefunto && s.campo(QStringLiteral("txtDefunto")).isEmpty())
        return RifiutoTesto(QStringLiteral("Non è stato indicato il defunto"), QStringLiteral("txtDefunto"));
    // With this box ticked no move in time is wanted, so table, dates and index are not required.
    // The result is a success, yet a has not been filled: a caller must look at the same box
    // before using it.
    if (s.campo(QStringLiteral("chkNonCalcolareAestimatio")) == QLatin1String("1"))
        return {};

    const ValoriCalcoloVizar &v = s.v;
    const QString tabella = v.testo(QStringLiteral("cboTabella"));
    if (tabella.isEmpty())
        return RifiutoTesto(QStringLiteral("Non è stata scelta la tabella da utilizzare"), QStringLiteral("cboTabella"));
    // A table can be chosen and still lack a start date, so this refusal names the table to show
    // which one is concerned.
    if (!v.dDecorrenzaTabella.isValid())
        return RifiutoTesto(QStringLiteral("Manca la data di decorrenza della tabella \"%1\"").arg(tabella), QStringLiteral("cboTabella"));
    a.dataSinistro = DataDaTesto(v.testo(QStringLiteral("txtDataSinistro")));
    // Both dates share one message that points to the accident date. Past this test the
    // subtraction and the index request below work on valid dates.
    if (!a.dataSinistro.isValid() || !v.dDataFineInvaliditàTemporanea.isValid())
        return RifiutoTesto(QStringLiteral("Non è stata indicata la data del sinistro"), QStringLiteral("txtDataSinistro"));
    a.dataTabella = v.dDecorrenzaTabella;
    a.fine = v.dDataFineInvaliditàTemporanea;
    // Counts the days between the dates without the first: 10-03-2005 to 09-04-2005 gives 30, and
    // equal dates give 0.
    a.giorni = int(a.dataSinistro.daysTo(a.fine));
    // The amount moves from the table's start date, not from the accident, because the table
    // expresses it in money of that date; the target is the end of the temporary disability. The
    // direction can be forward or backward.
    const auto esito = fonti.RivalutaFOI(s.importo(campoPermanente), a.dataTabella, a.fine);
    // The result holds a value only on success, so this test must precede the dereference below.
    // On failure the source's own message is passed on without naming a field, and a already
    // contains the dates but no moved amount.
    if (!esito)
        return RifiutoTesto(esito.messaggio());
    a.spostato = *esito;
    return {};
}
