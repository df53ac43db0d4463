// The damage sections of the analytic report: biological, moral (injury and
// death case), patrimonial (injury and death case), material damages, other
// damages and advances.

#include "reports/FormatiReport.h"
#include "reports/ScritturaStampaAnalitica.h"

#include "core/Valori.h"

namespace {

// A shared blank cell, used where a row needs fewer values than its table has columns. Keeping the
// blanks in place holds each amount under its own column.
const QString Vuota;

// Turns the field text into an integer and maps an exception from ValoreInteger to 0. The one
// caller asks whether the month count is greater than 0, so text that fails to convert counts as
// no months and does not interrupt the section.
int intero(const QString &testo)
{
    try {
        return ValoreInteger(testo);
    } catch (...) {
        return 0;
    }
}

// "##0.00" of a percentage field.
QString percentuale2(const QString &testo)
{
    // Nothing is caught here, unlike in intero, so an exception from ValoreCurrency passes on to
    // the section that asked for the text. The value goes through double only to be formatted, and
    // no amount is calculated from it.
    return FormattaNumeroItaliano(ValoreCurrency(testo).toDouble(), 2, false);
}

// The captions of the share options "1/4", "1/3", "1/2", "2/3".
const QStringList Frazioni = {QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("2/3")};

} // namespace

// -------------------------------------------------------- biological damage

void ScriviVizarBiologico(ScritturaStampaAnalitica &s)
{
    // Read once and reused in the captions of the permanent, absolute temporary and partial
    // temporary items and of the total, so these four captions show the same percentage.
    const QString r = s.R();

    // A format string has one entry per column, with its width in millimetres. The widths add up
    // to 180 mm in every table of these sections, here 30+20+35+30+35+30. Widening one column
    // therefore means narrowing another, or the table no longer lines up with its neighbours.
    s.tabella(QStringLiteral("<30mm|>20mm|>35mm|>30mm|>35mm|>30mm"), 200);
    s.rigaFissa(QStringLiteral("DANNO BIOLOGICO|||||"));
    s.rigaFissa(QStringLiteral("|||||"));
    s.rigaFissa(QStringLiteral("Invalidità permanente|||||"));
    // Three caption and value pairs share the six columns, so each value has a single cell. That
    // is why impilato is used for a field here, where other tables give E and L a cell each.
    s.riga({QStringLiteral("Punti di invalidità permanente"), s.campo(QStringLiteral("txtPuntiInvalidità")) + QLatin1Char('%'),
            QStringLiteral("Valore punto con correzione età"), s.impilato(QStringLiteral("txtValorePuntoInterpolato")),
            QStringLiteral("Invalidità permanente (I.P.)(") + r + QStringLiteral("%)"), s.impilato(QStringLiteral("txtIP"))});
    s.riga({QStringLiteral("Valore per punto base"), s.E(QStringLiteral("txtValorePuntoE")),
            QStringLiteral("Valore punto modificabile dall'utente"), s.impilato(QStringLiteral("txtMod_ValorePuntoInterpolato")),
            QStringLiteral("Aumento o diminuzione a scelta dell'utente: ") + s.campo(QStringLiteral("txtAumentoDiminuzione")) +
                QLatin1Char('%'),
            s.impilato(QStringLiteral("txtIPModificata"))});
    s.riga({QStringLiteral("Coefficiente di riduzione per età"), s.campo(QStringLiteral("txtCoefficienteRiduzione")), Vuota, Vuota,
            Vuota, Vuota});
    // The row numbers used by span, grassetto and allinea start at 1, count rows in the order they
    // were added and start again with each tabella. Rows 1 to 3 are the title, the blank line and
    // the heading, with text at most in the first cell, so merging six columns hides nothing. A
    // row inserted above would shift these numbers.
    for (int riga : {1, 2, 3})
        s.span(riga, 1, 6);
    s.grassetto(1);
    s.grassetto(3);
    s.allinea(3, 1, Allineamento::Sinistra);
    // Rows 4 and 5 hold values in the even columns and captions in the odd ones. Row 6 has just
    // one value, in column 2, and is handled separately below.
    for (int riga : {4, 5})
        for (int c : {2, 4, 6})
            s.allinea(riga, c, Allineamento::Destra);
    s.allinea(6, 2, Allineamento::Destra);
    s.fine();

    // A new table is opened because the column layout changes from six to seven columns. The three
    // blank cells at the start of the daily value rows push the captions into the wide 54 mm
    // column.
    s.tabella(QStringLiteral("^15mm|^15mm|^10mm|>54mm|>30mm|>30mm|>26mm"), 200);
    s.rigaFissa(QStringLiteral("Invalidità temporanea||||||"));
    s.riga({Vuota, Vuota, Vuota, QStringLiteral("Valore giornaliero (da tabella)"), s.E(QStringLiteral("txtValoreGiornalieroITA")),
            s.L(QStringLiteral("txtValoreGiornalieroITA")), Vuota});
    s.riga({Vuota, Vuota, Vuota, QStringLiteral("Valore modificabile dall'utente"), s.E(QStringLiteral("txtMod_ValoreGiornalieroITA")),
            s.L(QStringLiteral("txtMod_ValoreGiornalieroITA")), Vuota});
    s.span(1, 1, 7);
    s.allinea(1, 1, Allineamento::Sinistra);
    s.grassetto(1);
    s.fine();

    // Days, percentage, caption and the two amounts take eight columns, and the amounts end at the
    // right edge: 15+15+10+15+9+64 = 128 mm, then 26 mm each for euro and lire.
    s.tabella(QStringLiteral("^15mm|^15mm|^10mm|^15mm|^9mm|>64mm|>26mm|>26mm"));
    s.riga({QStringLiteral("Giorni"), s.campo(QStringLiteral("txtGiorniITA")), QStringLiteral("al"),
            s.campo(QStringLiteral("txtPercentualeITA")), QStringLiteral("%"),
            QStringLiteral("Invalidità temporanea assoluta (I.T.A.) (") + r + QStringLiteral("%)"), s.E(QStringLiteral("txtITA")),
            s.L(QStringLiteral("txtITA"))});
    // The absolute period above comes from plain fields, while the partial ones are elements 0 to
    // 3 of field arrays. The caption adds 1, so element 0 prints as "Parziale 1" and element 3 as
    // "Parziale 4". Euro and lire come from two separate arrays read with the same index.
    for (int i = 0; i < 4; ++i)
        s.riga({QStringLiteral("Giorni"), s.campo(s.elemento(QStringLiteral("txtGiorniITP"), i)), QStringLiteral("al"),
                s.campo(s.elemento(QStringLiteral("txtPercentualeITP"), i)), QStringLiteral("%"),
                QStringLiteral("Parziale ") + QString::number(i + 1), s.euro(s.elemento(QStringLiteral("txtParzialeITPE"), i)),
                s.lire(s.elemento(QStringLiteral("txtParzialeITPL"), i))});
    // Five blanks put the caption in column 6 and the sums in columns 7 and 8, directly below the
    // partial amounts.
    s.riga({Vuota, Vuota, Vuota, Vuota, Vuota, QStringLiteral("Invalidità temporanea parziale (I.T.P.) (") + r + QStringLiteral("%)"),
            s.E(QStringLiteral("txtITP")), s.L(QStringLiteral("txtITP"))});
    s.fine();

    s.tabella(QStringLiteral("^30mm|>60mm|>30mm|>30mm|>30mm"));
    s.riga({Vuota, QStringLiteral("TOTALE DANNO BIOLOGICO (") + r + QStringLiteral("%)"), s.E(QStringLiteral("txtTotaleVizarBiologico")),
            s.L(QStringLiteral("txtTotaleVizarBiologico")), Vuota});
    s.fine();
}

// ------------------------------------------------- moral damage, injury case

void ScriviVizarMorale(ScritturaStampaAnalitica &s)
{
    const QString r = s.R();

    s.tabella(QStringLiteral("<45mm|<45mm|<45mm|<45mm"), 200);
    s.rigaFissa(QStringLiteral("DANNO MORALE|||"));
    s.rigaFissa(QStringLiteral("||||"));
    s.rigaFissa(QStringLiteral("Danno morale \"base\"|||"));
    // Each kind of settlement adds its own rows from row 4 on: two for kinds 0 and 2, four for
    // kind 1. The alignment calls that depend on those rows stay inside the case, and only
    // formatting that fits all kinds comes after the switch.
    switch (s.opzione(QStringLiteral("optTipoLiquidazione"))) {
    case 0: {
        // Values 0 to 3 index Frazioni, so the order of that list must match the order of the
        // options: 1 gives "1/3". Value 4 joins the two typed numbers, so 3 and 5 give "3/5", and
        // value 5 prints a typed percentage such as "40%". With any other value the measure stays
        // empty and the sentence is printed without it.
        const int m = s.opzione(QStringLiteral("optMisuraPercentuale"));
        QString misura;
        if (m >= 0 && m < 4)
            misura = Frazioni.at(m);
        else if (m == 4)
            misura = s.campo(QStringLiteral("txtNumeratore")) + QLatin1Char('/') + s.campo(QStringLiteral("txtDenominatore"));
        else if (m == 5)
            misura = s.campo(QStringLiteral("txtPerc")) + QLatin1Char('%');
        // Only option 0 limits the base to permanent invalidity. Any other value gives the wording
        // for the sum of permanent and temporary invalidity.
        const QString base = s.opzione(QStringLiteral("optSuInvalidità")) == 0
                                 ? QStringLiteral(" della sola invalidità permanente")
                                 : QStringLiteral(" della somma delle invalidità permanente e temporanea");
        // The whole sentence goes in the first cell with three blanks after it, because row 4 is
        // merged across the table after the switch.
        s.riga({QStringLiteral("Liquidazione a percentuale sul danno biologico nella misura di ") + misura + base, Vuota, Vuota, Vuota});
        s.riga({QStringLiteral("Danno morale su biologico (") + r + QStringLiteral("%)"), s.E(QStringLiteral("txtPercentuale")),
                s.L(QStringLiteral("txtPercentuale")), Vuota});
        s.allinea(5, 2, Allineamento::Destra);
        s.allinea(5, 3, Allineamento::Destra);
        break;
    }
    case 1:
        // Row 4 is the heading, followed by the value per point in row 5, the points in row 6 and
        // the result in row 7. Row 6 holds a count and not money, so it fills column 2 only and
        // needs one alignment call where rows 5 and 7 need two.
        s.rigaFissa(QStringLiteral("Liquidazione a punto inserita dall'utente|||"));
        s.riga({QStringLiteral("Valore libero per punto"), s.E(QStringLiteral("txtValoreLiberoPerPunto")),
                s.L(QStringLiteral("txtValoreLiberoPerPunto")), Vuota});
        s.riga({QStringLiteral("Punti di invalidità permanente"), s.campo(QStringLiteral("txtDMPuntiInvalidità")), Vuota, Vuota});
        s.riga({QStringLiteral("Danno morale a punto (") + r + QStringLiteral("%)"), s.E(QStringLiteral("txtForfait")),
                s.L(QStringLiteral("txtForfait")), Vuota});
        s.allinea(5, 2, Allineamento::Destra);
        s.allinea(5, 3, Allineamento::Destra);
        s.allinea(6, 2, Allineamento::Destra);
        s.allinea(7, 2, Allineamento::Destra);
        s.allinea(7, 3, Allineamento::Destra);
        break;
    case 2:
        s.rigaFissa(QStringLiteral("Liquidazione a forfait|||"));
        s.riga({QStringLiteral("Danno morale a forfait (senza concorso di colpa)"), s.E(QStringLiteral("txtForfait2")),
                s.L(QStringLiteral("txtForfait2")), Vuota});
        s.allinea(5, 2, Allineamento::Destra);
        s.allinea(5, 3, Allineamento::Destra);
        break;
    default:
        // No kind chosen: three rows; the span below on row 4 finds no row.
        break;
    }
    s.allinea(3, 1, Allineamento::Centro);
    s.grassetto(1);
    s.grassetto(3);
    // Runs up to row 4 because each settlement kind puts a text there that is too long for one 45
    // mm column. A new case must keep amounts out of row 4, since they would fall inside the
    // merged cell.
    for (int riga = 1; riga <= 4; ++riga)
        s.span(riga, 1, 4);
    s.fine();

    // Hospital stay and operations follow the same pattern of three rows: the count with the table
    // value, the user's value, then the total. Stay takes rows 3 to 5, row 6 is blank and
    // operations take rows 7 to 9.
    s.tabella(QStringLiteral("<30mm|<30mm|>30mm|>30mm|>30mm|>30mm"), 200);
    s.rigaFissa(QStringLiteral("Danno morale su altri parametri (opzionali)|||||"));
    s.rigaFissa(QStringLiteral("Degenza ospedaliera e interventi chirurgici|||||"));
    s.riga({QStringLiteral("Giorni di degenza"), s.campo(QStringLiteral("txtGiorniDegenza")), QStringLiteral("Valore di tabella"),
            s.E(QStringLiteral("txtValoreGiornalieroDegenza")), s.L(QStringLiteral("txtValoreGiornalieroDegenza")), Vuota});
    s.riga({Vuota, Vuota, QStringLiteral("Valore dell'utente"), s.E(QStringLiteral("txtMod_Degenza")), s.L(QStringLiteral("txtMod_Degenza")),
            Vuota});
    s.riga({Vuota, Vuota, QStringLiteral("Totale (") + r + QStringLiteral("%)"), s.E(QStringLiteral("txtTotaleDegenza")),
            s.L(QStringLiteral("txtTotaleDegenza")), Vuota});
    s.rigaFissa(QStringLiteral("|||||"));
    s.riga({QStringLiteral("Numero di interventi chirurgici subiti"), s.campo(QStringLiteral("txtNumeroInterventi")),
            QStringLiteral("Valore di tabella"), s.E(QStringLiteral("txtValoreIntervento")), s.L(QStringLiteral("txtValoreIntervento")),
            Vuota});
    s.riga({Vuota, Vuota, QStringLiteral("Valore dell'utente"), s.E(QStringLiteral("txtMod_Interventi")),
            s.L(QStringLiteral("txtMod_Interventi")), Vuota});
    s.riga({Vuota, Vuota, QStringLiteral("Totale (") + r + QStringLiteral("%)"), s.E(QStringLiteral("txtTotaleInterventi")),
            s.L(QStringLiteral("txtTotaleInterventi")), Vuota});
    s.span(1, 1, 6);
    s.span(2, 1, 6);
    s.grassetto(1);
    s.allinea(1, 1, Allineamento::Centro);
    s.grassetto(2);
    s.fine();

    s.tabella(QStringLiteral("<30mm|<30mm|>30mm|>30mm|>30mm|>30mm"), 200);
    s.rigaFissa(QStringLiteral("Invalidità temporanea assoluta e parziale|||||"));
    s.riga({Vuota, Vuota, QStringLiteral("Valore giornaliero per danno morale"), s.E(QStringLiteral("txtValoreGiornalieroDM")),
            s.L(QStringLiteral("txtValoreGiornalieroDM")), Vuota});
    s.span(1, 1, 6);
    s.grassetto(1);
    s.fine();

    // Nine columns are needed for the periods, so they get their own table below the heading. The
    // first six widths add up to 15+15+10+15+10+25 = 90 mm, so the euro column starts at 90 mm and
    // the lire column at 120 mm, as in the tables before and after it. Column 6 is an empty spacer
    // that makes this work.
    s.tabella(QStringLiteral("^15mm|^15mm|^10mm|^15mm|^10mm|>25mm|>30mm|>30mm|>30mm"));
    // Five periods are printed here, against one absolute and four partial ones in the biological
    // section. They are elements 0 to 4 of fields of their own, and all five rows are printed
    // whatever the fields contain.
    for (int i = 0; i < 5; ++i)
        s.riga({QStringLiteral("Giorni"), s.campo(s.elemento(QStringLiteral("txtDMGiorniIT"), i)), QStringLiteral("al"),
                s.campo(s.elemento(QStringLiteral("txtDMPercentualeIT"), i)), QStringLiteral("%"), Vuota,
                s.euro(s.elemento(QStringLiteral("txtDMValoreGiornalieroITE"), i)),
                s.lire(s.elemento(QStringLiteral("txtDMValoreGiornalieroITL"), i)), Vuota});
    s.rigaFissa(QStringLiteral("||||||||"));
    s.fine();

    s.tabella(QStringLiteral("^15mm|^15mm|>60mm|>30mm|>30mm|>30mm"));
    s.riga({Vuota, Vuota, QStringLiteral("TOTALE DANNO MORALE (") + r + QStringLiteral("%)"), s.E(QStringLiteral("txtTotaleVizarMorale")),
            s.L(QStringLiteral("txtTotaleVizarMorale")), Vuota});
    s.fine();
}

// --------------------------------------- moral damage for the death of a relative

void ScriviVizarMoraleDaMorte(ScritturaStampaAnalitica &s)
{
    s.tabella(QStringLiteral(">40mm|>30mm|>30mm|>30mm|>30mm|<20mm"), 200);
    s.rigaFissa(QStringLiteral("Misura del risarcimento secondo le tabelle|||||"));
    s.rigaFissa(QStringLiteral("|||||"));
    s.rigaFissa(QStringLiteral("|EURO|LIRE|||"));
    // Each pair holds a caption and the field name that supplies both the euro and the lire cell.
    // Field names pass through QLatin1String, so they must stay plain ASCII here, while captions
    // are read as UTF-8. The four entries become rows 4 to 7, so adding or removing one shifts the
    // fixed row numbers 9 and 10 used below.
    const std::pair<const char *, const char *> importi[] = {{"Importo minimo", "txtImportoMinimo"},
                                                            {"Importo medio", "txtImportoMedio"},
                                                            {"Importo massimo", "txtImportoMassimo"},
                                                            {"Valore inserito dall'utente", "txtMod_ImportoUtente"}};
    for (const auto &[etichetta, campo] : importi)
        s.riga({QString::fromUtf8(etichetta), s.E(QLatin1String(campo)), s.L(QLatin1String(campo)), Vuota, Vuota, Vuota});
    // The chosen increase or decrease is part of the caption, with two decimals, and the amounts
    // beside it are read from the concluding total field. Nothing is computed here.
    s.riga({QStringLiteral("Aumento o diminuzione a scelta dell'utente: ") +
                percentuale2(s.campo(QStringLiteral("txtAumentoDiminuzioneMorte"))) + QLatin1Char('%'),
            s.E(QStringLiteral("txtTotaleConclusivo")), s.L(QStringLiteral("txtTotaleConclusivo")), Vuota, Vuota, Vuota});
    s.rigaFissa(QStringLiteral("|||||"));
    // The caption is long, so it gets columns 1 to 3 merged and its amounts move to columns 4 and
    // 5, one step to the right of the amounts above, which are in columns 2 and 3.
    s.riga({QStringLiteral("TOTALE DANNO MORALE DA MORTE (") + s.R() + QLatin1Char(')'), Vuota, Vuota,
            s.E(QStringLiteral("txtTotaleVizarMoraleDaMorte")), s.L(QStringLiteral("txtTotaleVizarMoraleDaMorte")), Vuota});
    // Rows 1, 2 and 9 are the title and the two blank lines. Row 10 is the total, and its span
    // stops at column 3 to leave the amounts visible.
    for (int riga : {1, 2, 9})
        s.span(riga, 1, 6);
    s.span(10, 1, 3);
    s.allinea(1, 1, Allineamento::Centro);
    s.allinea(3, 2, Allineamento::Centro);
    s.allinea(3, 3, Allineamento::Centro);
    s.allinea(10, 1, Allineamento::Destra);
    s.grassetto(1);
    s.grassetto(3, 2);
    s.grassetto(3, 3);
    s.fine();
}

// ------------------------------------------ patrimonial damage, injury case

void ScriviVizarPatrimoniale(ScritturaStampaAnalitica &s)
{
    const QString r = s.R();

    s.tabella(QStringLiteral("<80mm|>35mm|>35mm|>15mm|>15mm"), 200);
    s.rigaFissa(QStringLiteral("DANNO PATRIMONIALE||||"));
    s.rigaFissa(QStringLiteral("||||"));
    s.rigaFissa(QStringLiteral("Reddito del danneggiato||||"));
    // Option 0 prints the actual income, and any other value prints three times the social
    // pension, with or without the supplement. Both branches add exactly one row, so the table has
    // four rows either way.
    if (s.opzione(QStringLiteral("optTipoRedditoGenerica")) == 0) {
        s.riga({QStringLiteral("Reddito effettivo annuo netto"), s.E(QStringLiteral("txtRedditoEffettivo")),
                s.L(QStringLiteral("txtRedditoEffettivo")), Vuota, Vuota});
    } else {
        const QString etichetta = s.opzione(QStringLiteral("optTriploPensione")) == 0
                                      ? QStringLiteral("Triplo della pensione sociale")
                                      : QStringLiteral("Triplo della pensione sociale + maggiorazione sociale");
        s.riga({etichetta, s.E(QStringLiteral("txtTriploPensione")), s.L(QStringLiteral("txtTriploPensione")), Vuota, Vuota});
    }
    for (int riga : {1, 2, 3})
        s.span(riga, 1, 5);
    s.grassetto(1);
    s.grassetto(3);
    s.fine();

    s.tabella(QStringLiteral("<100mm|<40mm|<40mm"), 200);
    s.rigaFissa(QStringLiteral("Incapacità lavorativa specifica permanente||"));
    // The two adjacent literals join into one string with three cells. The first ends with the
    // separator, so the coefficient caption starts the third column. The values for these captions
    // are in the next row.
    s.rigaFissa(QStringLiteral("Tavola attuariale di sopravvivenza da utilizzare|Scarto tra vita lavorativa e vita fisica|"
                               "Coefficiente di sopravvivenza"));
    s.riga({s.campo(QStringLiteral("cboTavolaSopravvivenza")), s.campo(QStringLiteral("txtScarto")) + QLatin1Char('%'),
            s.campo(QStringLiteral("txtCoefficienteSopravvivenza"))});
    s.span(1, 1, 3);
    s.grassetto(1);
    s.allinea(3, 2, Allineamento::Centro);
    s.allinea(3, 3, Allineamento::Centro);
    s.fine();

    s.tabella(QStringLiteral("<40mm|>20mm|<120mm"));
    s.riga({QStringLiteral("Invalidità specifica (punti)"), s.campo(QStringLiteral("txtInvaliditàSpecifica")) + QLatin1Char('%'), Vuota});
    s.rigaFissa(QStringLiteral("||"));
    s.fine();

    // The line break inside the caption puts the kind of damage on a second line of the same cell,
    // which keeps it within the 60 mm column.
    s.tabella(QStringLiteral("<15mm|<15mm|>60mm|>30mm|>30mm|>30mm"));
    s.riga({Vuota, Vuota, QStringLiteral("DANNO PATRIMONIALE (") + r + QStringLiteral("%)\r\n(lavorativo specifico permanente)"),
            s.E(QStringLiteral("txtDPSpecifica")), s.L(QStringLiteral("txtDPSpecifica")), Vuota});
    s.fine();

    s.tabella(QStringLiteral("^15mm|^15mm|^10mm|^15mm|^10mm|>45mm|>30mm|>30mm|<10mm"), 200);
    s.rigaFissa(QStringLiteral("Inabilità lavorativa specifica temporanea||||||||"));
    // Captions run from "Temporanea 1" to "Temporanea 5" for elements 0 to 4. The last cell is
    // blank to fill the 10 mm column at the right, which brings the nine widths to 180 mm.
    for (int i = 0; i < 5; ++i)
        s.riga({QStringLiteral("Giorni"), s.campo(s.elemento(QStringLiteral("txtDPGiorniIT"), i)), QStringLiteral("al"),
                s.campo(s.elemento(QStringLiteral("txtDPPercentualeIT"), i)), QStringLiteral("%"),
                QStringLiteral("Temporanea ") + QString::number(i + 1), s.euro(s.elemento(QStringLiteral("txtDPParzialeITE"), i)),
                s.lire(s.elemento(QStringLiteral("txtDPParzialeITL"), i)), Vuota});
    s.rigaFissa(QStringLiteral("||||||||"));
    s.span(1, 1, 9);
    s.allinea(1, 1, Allineamento::Sinistra);
    s.grassetto(1);
    s.fine();

    // The temporary damage and the section total share one table, separated by a blank row, so
    // their amounts stand in the same two columns.
    s.tabella(QStringLiteral("^15mm|^15mm|>60mm|>30mm|>30mm|>30mm"));
    s.riga({Vuota, Vuota, QStringLiteral("DANNO PATRIMONIALE (") + r + QStringLiteral("%)\r\n(lavorativo specifico temporaneo)"),
            s.E(QStringLiteral("txtDPTemporanea")), s.L(QStringLiteral("txtDPTemporanea")), Vuota});
    s.rigaFissa(QStringLiteral("|||||"));
    s.riga({Vuota, Vuota, QStringLiteral("TOTALE DANNO PATRIMONIALE (") + r + QStringLiteral("%)"),
            s.E(QStringLiteral("txtTotaleVizarPatrimoniale")), s.L(QStringLiteral("txtTotaleVizarPatrimoniale")), Vuota});
    s.fine();
}

// ---------------------------------- patrimonial damage for the loss of income

void ScriviVizarPatrimonialeDaMorte(ScritturaStampaAnalitica &s)
{
    const QString r = s.R();
    s.tabella(QStringLiteral("<100mm|>30mm|>30mm|>20mm"), 200);
    s.rigaFissa(QStringLiteral("DANNO PATRIMONIALE (per perdita del reddito del defunto)|||"));
    s.rigaFissa(QStringLiteral("|||"));
    s.rigaFissa(QStringLiteral("Reddito del defunto|||"));
    // Reads the same income options and fields as ScriviVizarPatrimoniale, so renaming one of
    // those fields affects both sections. Each branch adds one row, row 4, and the bold heading in
    // row 7 depends on that.
    if (s.opzione(QStringLiteral("optTipoRedditoGenerica")) == 0) {
        s.riga({QStringLiteral("Reddito effettivo annuo netto"), s.E(QStringLiteral("txtRedditoEffettivo")),
                s.L(QStringLiteral("txtRedditoEffettivo")), Vuota});
    } else {
        const QString p = s.opzione(QStringLiteral("optTriploPensione")) == 0
                              ? QStringLiteral(" (triplo della pensione sociale)")
                              : QStringLiteral(" (triplo della pensione sociale + maggiorazione sociale)");
        s.riga({QStringLiteral("Reddito presunto") + p, s.E(QStringLiteral("txtTriploPensione")), s.L(QStringLiteral("txtTriploPensione")),
                Vuota});
    }
    // Values 0 to 3 pick the caption from Frazioni, so 3 gives "2/3". Any other value falls back
    // to the typed numerator and denominator, for example 2 and 5 for "2/5". The range test also
    // keeps a negative value from being used as a list index.
    const int quota = s.opzione(QStringLiteral("optQuotaReddito"));
    const QString frazione = quota >= 0 && quota < 4
                                 ? QLatin1Char('(') + Frazioni.at(quota) + QLatin1Char(')')
                                 : QLatin1Char('(') + s.campo(QStringLiteral("txtNumReddito")) + QLatin1Char('/') +
                                       s.campo(QStringLiteral("txtDenReddito")) + QLatin1Char(')');
    // One field array serves this row and the first two kinds of loss below, in pairs of euro and
    // lire: elements 0 and 1 for the annual share, 2 and 3 for a fixed period, 4 and 5 for the
    // whole life. The even index goes to E and the odd one to L.
    s.riga({QStringLiteral("Quota di reddito annuale del defunto persa dal congiunto (") + frazione + QLatin1Char(')'),
            s.E(QStringLiteral("txtDPRedditoCongiunto"), 0), s.L(QStringLiteral("txtDPRedditoCongiunto"), 1), Vuota});
    s.rigaFissa(QStringLiteral("|||"));
    s.rigaFissa(QStringLiteral("Danno patrimoniale subito dal congiunto|||"));
    // Each branch, the default included, adds exactly one row. That keeps the loss in row 8 and
    // the total in row 9.
    switch (s.opzione(QStringLiteral("optDPTipoPerditaReddito"))) {
    case 0: {
        // Months are mentioned only when greater than 0. With 10 years and 6 months the text reads
        // "10 anni e 6 mesi", and with 0 months just "10 anni". The number is parsed for the test
        // only, and the field text itself is printed.
        const QString mesi = intero(s.campo(QStringLiteral("txtPerditaMesi"))) > 0
                                 ? QStringLiteral(" e ") + s.campo(QStringLiteral("txtPerditaMesi")) + QStringLiteral(" mesi")
                                 : QString();
        s.riga({QStringLiteral("Perdita rapportata a ") + s.campo(QStringLiteral("txtPerditaAnni")) + QStringLiteral(" anni") + mesi +
                    QStringLiteral(" della quota di reddito annuo capitalizzata a Valore Attuale (VA) al tasso annuo del ") +
                    s.campo(QStringLiteral("txtTassoAnnuo")) + QLatin1Char('%'),
                s.E(QStringLiteral("txtDPRedditoCongiunto"), 2), s.L(QStringLiteral("txtDPRedditoCongiunto"), 3), Vuota});
        break;
    }
    case 1:
        s.riga({QStringLiteral("Perdita rapportata all'intera vita del congiunto danneggiato (presunta su tabelle capitalizzazione ") +
                    s.campo(QStringLiteral("cboTavolaSopravvivenzaReddito")) + QLatin1Char(')'),
                s.E(QStringLiteral("txtDPRedditoCongiunto"), 4), s.L(QStringLiteral("txtDPRedditoCongiunto"), 5), Vuota});
        break;
    // Covers every value other than 0 and 1, so the flat-rate wording is also the fallback. Its
    // amounts come from a field of its own and not from the shared array.
    default:
        s.riga({QStringLiteral("Perdita rapportata al reddito perso determinata a forfait"), s.E(QStringLiteral("txtForfaitReddito")),
                s.L(QStringLiteral("txtForfaitReddito")), Vuota});
        break;
    }
    s.riga({QStringLiteral("TOTALE DANNO PATRIMONIALE (") + r + QLatin1Char(')'), s.E(QStringLiteral("txtTotaleVizarPatrimoniale")),
            s.L(QStringLiteral("txtTotaleVizarPatrimoniale")), Vuota});
    for (int riga : {1, 2, 3})
        s.span(riga, 1, 4);
    // Row 7 is the heading of the loss: title, blank, heading, income, share and blank come before
    // it.
    for (int riga : {1, 3, 7})
        s.grassetto(riga);
    s.fine();
}

// ------------------------------------- material damages, other damages, advances

namespace {

// Adds a caption, a euro amount, a lire amount and a blank cell, so the open table must have four
// columns. The two field names are passed separately because some amounts are stored as two
// arrays, one per currency.
void rigaSomma(ScritturaStampaAnalitica &s, const QString &etichetta, const QString &campoEuro, const QString &campoLire)
{
    s.riga({etichetta, s.euro(campoEuro), s.lire(campoLire), Vuota});
}

// For amounts stored as one array of two elements, with euro at index 0 and lire at index 1. The
// caller gives just the base name, and rigaSomma builds the row.
void rigaSommaCoppia(ScritturaStampaAnalitica &s, const QString &etichetta, const QString &base)
{
    rigaSomma(s, etichetta, s.elemento(base, 0), s.elemento(base, 1));
}

// Reads a grid row by column number starting at 1 and returns an empty string outside the row. For
// a row with three cells, column 3 is element 2 and column 4 is empty. The check is needed because
// QStringList::at requires a valid index, and it lets short rows print with blanks.
QString cellaGriglia(const QStringList &riga, int colonna)
{
    return colonna >= 1 && colonna <= riga.size() ? riga.at(colonna - 1) : QString();
}

} // namespace

// The title and the list are two tables built from one format string, so their columns line up.
// The list comes from the grid rows held in s.v, whereas the category sums and the total are read
// from fields and not added up from those rows. A change to the grid data alone therefore leaves
// the sums as they were.
void ScriviDanniMateriali(ScritturaStampaAnalitica &s)
{
    const QString formato = QStringLiteral(">35mm|^20mm|<45mm|<80mm");
    s.tabella(formato, 200);
    s.rigaFissa(QStringLiteral("DANNI MATERIALI|||"));
    s.rigaFissa(QStringLiteral("|||"));
    s.span(1, 1, 4);
    s.grassetto(1);
    s.allinea(1, 1, Allineamento::Sinistra);
    s.fine();

    s.tabella(formato, 0, 7);
    s.rigaFissa(QStringLiteral("Importo|Data|Categoria di spesa|Descrizione"));
    // The printed order differs from the grid order: amount is grid column 3, date is 1, category
    // is 4 and description is 5. Grid column 2 is not printed. With no grid rows the table
    // consists of its header row alone.
    for (const QStringList &riga : s.v.righeDanniMateriali)
        s.riga({cellaGriglia(riga, 3), cellaGriglia(riga, 1), cellaGriglia(riga, 4), cellaGriglia(riga, 5)});
    // Row 1 is now the header of the list, since numbering started again with this table.
    s.grassetto(1);
    for (int c = 1; c <= 4; ++c)
        s.allinea(1, c, Allineamento::Centro);
    s.fine();

    s.tabella(QStringLiteral(">40mm|>30mm|>30mm|<80mm"), 100);
    rigaSommaCoppia(s, QStringLiteral("Spese mediche"), QStringLiteral("txtDMSpeseMediche"));
    rigaSommaCoppia(s, QStringLiteral("Danni a cose"), QStringLiteral("txtDMDanniACose"));
    rigaSommaCoppia(s, QStringLiteral("Altre spese"), QStringLiteral("txtDMAltreSpese"));
    rigaSommaCoppia(s, QStringLiteral("Spese legali"), QStringLiteral("txtDMSpeseLegali"));
    rigaSommaCoppia(s, QStringLiteral("Somma dei danni materiali"), QStringLiteral("txtSommaDM"));
    s.rigaFissa(QStringLiteral("|||"));
    s.fine();

    s.tabella(QStringLiteral(">90mm|>30mm|>30mm|>30mm"));
    rigaSommaCoppia(s, QStringLiteral("TOTALE DANNI MATERIALI"), QStringLiteral("txtTotaleDanniMateriali"));
    s.fine();
}

// Prints five lettered entries, their sum and the section total. Entry i combines the description
// with amounts from two arrays, one per currency, so rigaSomma is called directly, while the sum
// and the total use the pair form.
void ScriviAltriDanni(ScritturaStampaAnalitica &s)
{
    s.tabella(QStringLiteral("<70mm|>30mm|>30mm|<50mm"), 200);
    s.rigaFissa(QStringLiteral("ALTRI DANNI|||"));
    s.rigaFissa(QStringLiteral("|||"));
    // One letter for each pass of the loop below, so the list and the limit of 5 must change
    // together. Entry 0 prints as "A) " plus its description, and an empty description leaves the
    // letter alone.
    const char *lettere[] = {"A) ", "B) ", "C) ", "D) ", "E) "};
    for (int i = 0; i < 5; ++i)
        rigaSomma(s, QLatin1String(lettere[i]) + s.campo(s.elemento(QStringLiteral("txtAltriDanniDescrizione"), i)),
                  s.elemento(QStringLiteral("txtAltriDanniImportoE"), i), s.elemento(QStringLiteral("txtAltriDanniImportoL"), i));
    rigaSommaCoppia(s, QString(), QStringLiteral("txtSommaAltriDanni"));
    s.rigaFissa(QStringLiteral("|||"));
    s.span(1, 1, 4);
    s.grassetto(1);
    s.fine();

    s.tabella(QStringLiteral(">90mm|>30mm|>30mm|>30mm"));
    rigaSommaCoppia(s, QStringLiteral("TOTALE ALTRI DANNI"), QStringLiteral("txtTotaleAltriDanni"));
    s.fine();
}

// Built like ScriviDanniMateriali: a title table, a list with the same format string, then a total
// read from its own field. The title is closed first because the list is opened with different
// settings.
void ScriviAcconti(ScritturaStampaAnalitica &s)
{
    const QString formato = QStringLiteral("^20mm|>35mm|<35mm|<90mm");
    s.tabella(formato, 200);
    s.rigaFissa(QStringLiteral("ACCONTI|||"));
    s.rigaFissa(QStringLiteral("|||"));
    s.span(1, 1, 4);
    s.grassetto(1);
    s.fine();

    s.tabella(formato, 0, 7);
    s.rigaFissa(QStringLiteral("Data|Importo|Imputazione|Causale"));
    for (const QStringList &riga : s.v.righeAcconti)
        s.riga({cellaGriglia(riga, 1), cellaGriglia(riga, 3), cellaGriglia(riga, 4), cellaGriglia(riga, 5)});
    s.grassetto(1);
    for (int c = 1; c <= 4; ++c)
        s.allinea(1, c, Allineamento::Centro);
    s.fine();

    s.tabella(QStringLiteral(">90mm|>30mm|>30mm|>30mm"));
    s.rigaFissa(QStringLiteral("|||"));
    rigaSommaCoppia(s, QStringLiteral("ACCONTI VERSATI"), QStringLiteral("txtTotaleAcconti"));
    s.fine();
}
