// The summary, the revaluation and interest, and the movement detail of the
// analytic report.

#include "reports/FormatiReport.h"
#include "reports/ImportoDovuto.h"
#include "reports/ScritturaStampaAnalitica.h"

#include "calc/TestiMovimenti.h"
#include "core/Valori.h"

namespace {

// Fills unused cells, so that the cells after it stay in their own column.
const QString Vuota;
// Breaks the line inside a cell, without starting a new table row.
const QString ACapo = QStringLiteral("\r\n");

// The position in the list is the value of optSuQualeCapitale: 0 progressively revalued, 1 fully
// revalued, 2 pure capital. Changing the order would print the wrong basis.
const QStringList DidascalieSuQualeCapitale = {QStringLiteral("Su capitale via via rivalutato"),
                                               QStringLiteral("Su capitale integralmente rivalutato"),
                                               QStringLiteral("Su capitale puro")};
// Indexed in the same way by optFrequenzaRivalutazione.
const QStringList DidascalieFrequenza = {QStringLiteral("annualmente"), QStringLiteral("mensilmente"),
                                         QStringLiteral("dopo 365 giorni")};

// An index outside the list, such as -1, gives an empty text, where a bare at() would be an
// invalid access.
QString didascalia(const QStringList &didascalie, int indice)
{
    return indice >= 0 && indice < didascalie.size() ? didascalie.at(indice) : QString();
}

} // namespace

// ---------------------------------------------------------------- summary

void ScriviRiepilogo(ScritturaStampaAnalitica &s)
{
    const ValoriCalcoloVizar &v = s.v;
    const bool morte = v.bVizarDaMorte;
    // When this box is ticked the aestimatio columns are still printed, but their amounts are
    // struck through and the column heading is reworded.
    const bool senzaAestimatio = v.testo(QStringLiteral("chkNonCalcolareAestimatio")) == QLatin1String("1");
    s.vp.nuovaPagina();

    s.tabella(QStringLiteral("<60mm|>60mm|>60mm"));
    s.rigaFissa(QStringLiteral("RIEPILOGO||"));
    s.rigaFissa(QStringLiteral("|||"));
    s.span(1, 1, 3);
    s.grassetto(1);
    s.fine();

    // Each 60 mm heading on the right stands over a pair of 30 mm euro and lire columns in the
    // tables below, so the widths of these tables have to change together.
    s.tabella(QStringLiteral("<60mm|^60mm|^60mm"), 0, 7);
    s.riga({Vuota, QStringLiteral("Importi calcolati:") + ACapo + QStringLiteral("liquidazione \"base\" del danno"),
            QStringLiteral("Liquidazione rapportata alla data dell'illecito (c.d. \"aestimatio\")")});
    s.rigaFissa(QStringLiteral("|||"));
    s.span(2, 1, 3);
    // Replaces the heading already written in row 1, column 3.
    if (senzaAestimatio)
        s.testoCella(1, 3, QStringLiteral("Liquidazione rapportata alla data dell'illecito (senza applicare la c.d. \"aestimatio\")"));
    s.fine();

    // The table date is formatted here and leaves "()" when it is not valid, while the accident
    // date is the window's text as it stands.
    const QString dt = QLatin1Char('(') + s.data(v.dDecorrenzaTabella) + QLatin1Char(')');
    const QString ds = QLatin1Char('(') + s.campo(QStringLiteral("txtDataSinistro")) + QLatin1Char(')');
    // Takes four full field names: euro and lire of the base amount, then euro and lire of the
    // aestimatio.
    auto importi = [&](const QString &etichetta, const QString &be, const QString &bl, const QString &ae, const QString &al) {
        s.riga({etichetta, s.euro(be), s.lire(bl), s.euro(ae), s.lire(al)});
    };
    // For fields whose lire element directly follows the euro one. With txtRiepilogoMorte, 0 and
    // 2, the row reads elements 0 and 1 for the base and 2 and 3 for the aestimatio.
    auto coppia = [&](const QString &etichetta, const QString &base, int b, const QString &aest, int a) {
        importi(etichetta, s.elemento(base, b), s.elemento(base, b + 1), s.elemento(aest, a), s.elemento(aest, a + 1));
    };
    // Puts a window label under the aestimatio columns. The text sits in column 4 alone until
    // sottoAestimatio merges it with column 5, so each such row needs its call below.
    auto nota = [&](int lbl) { s.riga({Vuota, Vuota, Vuota, s.campo(s.elemento(QStringLiteral("lblRiep"), lbl)), Vuota}); };
    const QString allaTabella = QStringLiteral("alla data della tabella ") + dt;
    const QString alSinistro = QStringLiteral("alla data del sinistro ") + ds;

    s.tabella(QStringLiteral("<60mm|>30mm|>30mm|>30mm|>30mm"), 0, 7);
    // The two branches write a different number of rows, five for injury and six for death. The
    // row numbers used after the table is filled depend on this, so a row added or removed here
    // means correcting the spans and the struck rows too.
    if (!morte) {
        coppia(QStringLiteral("Danno biologico permanente") + ACapo + allaTabella, QStringLiteral("txtRiepilogoDBPerm"), 0,
               QStringLiteral("txtDevalutazioneFineTemporanea"), 0);
        nota(8);
        importi(QStringLiteral("Danno biologico temporaneo") + ACapo + allaTabella, QStringLiteral("txtRiepilogoDBTemp(0)"),
                QStringLiteral("txtRiepilogoDBTemp(1)"), QStringLiteral("txtDevalutazioneDataSinistroE(0)"),
                QStringLiteral("txtDevalutazioneDataSinistroL(0)"));
        importi(QStringLiteral("Danno morale ") + allaTabella, QStringLiteral("txtRiepilogoDM(0)"), QStringLiteral("txtRiepilogoDM(1)"),
                QStringLiteral("txtDevalutazioneDataSinistroE(1)"), QStringLiteral("txtDevalutazioneDataSinistroL(1)"));
        nota(9);
    } else {
        coppia(QStringLiteral("Danno morale da morte") + ACapo + allaTabella, QStringLiteral("txtRiepilogoMorte"), 0,
               QStringLiteral("txtRiepilogoMorte"), 2);
        nota(11);
        coppia(QStringLiteral("Danno biologico permanente del congiunto") + ACapo + allaTabella, QStringLiteral("txtRiepilogoCongiunto"),
               0, QStringLiteral("txtRiepilogoCongiunto"), 2);
        nota(23);
        coppia(QStringLiteral("Danno biologico temporaneo del congiunto") + ACapo + allaTabella, QStringLiteral("txtRiepilogoCongiunto"),
               4, QStringLiteral("txtRiepilogoCongiunto"), 6);
        nota(28);
    }
    importi(QStringLiteral("Danno patrimoniale") + ACapo + alSinistro, QStringLiteral("txtRIepilogoDP(0)"),
            QStringLiteral("txtRIepilogoDP(1)"), QStringLiteral("txtDevalutazioneDataSinistroE(2)"),
            QStringLiteral("txtDevalutazioneDataSinistroL(2)"));
    importi(QStringLiteral("Altri danni") + ACapo + alSinistro, QStringLiteral("txtRiepilogoAltriDanni(0)"),
            QStringLiteral("txtRiepilogoAltriDanni(1)"), QStringLiteral("txtDevalutazioneDataSinistroE(3)"),
            QStringLiteral("txtDevalutazioneDataSinistroL(3)"));
    nota(16);
    coppia(QStringLiteral("Danni materiali") + ACapo + QStringLiteral("alla data di ciascun esborso"), QStringLiteral("txtRiepilogoDMat"),
           0, QStringLiteral("txtRiepilogoDMat2"), 0);
    // The middle cell explains the material damage amounts just above and is merged over columns 4
    // and 5 like the notes.
    s.rigaFissa(QStringLiteral("|||Importi calcolati alla data di ciascun esborso|"));
    s.rigaFissa(QStringLiteral("||||"));
    // Merges columns 4 and 5 of a row and centres the text under the aestimatio heading.
    auto sottoAestimatio = [&](int riga) {
        s.span(riga, 4, 2);
        s.allinea(riga, 4, Allineamento::Centro);
    };
    if (!morte) {
        sottoAestimatio(5);
    } else {
        sottoAestimatio(4);
        sottoAestimatio(6);
    }
    sottoAestimatio(2);
    // The death branch has one row more, so everything after it moves down by one: the note on
    // other damages is row 8 for injury and 9 for death, the text on disbursement dates 10 or 11,
    // the closing blank row 11 or 12.
    const int scarto = morte ? 1 : 0;
    sottoAestimatio(8 + scarto);
    sottoAestimatio(10 + scarto);
    s.span(11 + scarto, 1, 5);
    if (senzaAestimatio) {
        // These are the rows that carry amounts; the notes between them are not struck. For
        // injury, rows 2, 5 and 8 are notes, for death rows 2, 4, 6 and 9.
        const std::vector<int> righe = morte ? std::vector<int>{1, 3, 5, 7, 8, 10} : std::vector<int>{1, 3, 4, 6, 7, 9};
        for (int riga : righe) {
            s.barrato(riga, 4);
            s.barrato(riga, 5);
        }
    }
    s.fine();

    s.tabella(QStringLiteral("<60mm|>30mm|>30mm|>30mm|>30mm"), 0, 7);
    // The base total is shown with its currency sign, so the text is first read back to an amount
    // and then formatted again. The aestimatio total goes through the ordinary field cells,
    // element 0 for euro and 1 for lire.
    s.riga({QStringLiteral("TOTALE LIQUIDAZIONE DANNI"),
            TestoImporto(s.d.contesto, ImportoDaTestoMostrato(s.campo(QStringLiteral("txtTotaleLiquidazioneDanni(0)")))),
            TestoLireReport(ImportoDaTestoMostrato(s.campo(QStringLiteral("txtTotaleLiquidazioneDanni(1)")))),
            s.E(QStringLiteral("txtTotaleLiquidazioneAestimatio")), s.L(QStringLiteral("txtTotaleLiquidazioneAestimatio"))});
    s.rigaFissa(QStringLiteral("||||"));
    s.span(2, 1, 5);
    if (senzaAestimatio) {
        s.barrato(1, 4);
        s.barrato(1, 5);
    }
    s.fine();

    // The advances have a table of their own below the total and are not subtracted from it here.
    // Row 2 only says at which date the right-hand amounts are taken, so just row 1 is struck.
    s.tabella(QStringLiteral("<60mm|>30mm|>30mm|>30mm|>30mm"), 0, 7);
    s.riga({QStringLiteral("Acconti versati al danneggiato alla data di ciascun pagamento"), s.E(QStringLiteral("txtRiepilogoAcconti")),
            s.L(QStringLiteral("txtRiepilogoAcconti")), s.E(QStringLiteral("txtRiepilogoAcconti2")),
            s.L(QStringLiteral("txtRiepilogoAcconti2"))});
    s.rigaFissa(QStringLiteral("|||Importi calcolati alla data di ciascun acconto|"));
    sottoAestimatio(2);
    if (senzaAestimatio) {
        s.barrato(1, 4);
        s.barrato(1, 5);
    }
    s.fine();
}

// ------------------------------------------------ revaluation and interest

void ScriviRivalutazioneInteressi(ScritturaStampaAnalitica &s)
{
    // Continues 300 twips below the previous section instead of opening a page. The settings of
    // the calculation come first, then the amounts, then two closing lines of text from the
    // window.
    const ValoriCalcoloVizar &v = s.v;
    s.tabella(QStringLiteral("<180mm"), 300);
    s.riga({QStringLiteral("RIVALUTAZIONE ED INTERESSI")});
    s.riga({QStringLiteral(" ")});
    // Without revaluation no index is used, so the line is left out. Option 0 is the FOI index and
    // any other value prints NIC.
    if (v.bApplicaRivalutazione)
        s.riga({QStringLiteral("Indice ISTAT utilizzato: ") + (s.opzione(QStringLiteral("optIndiceISTAT")) == 0
                                                                   ? QStringLiteral("Costo Vita (FOI)")
                                                                   : QStringLiteral("Collettività Nazionale (NIC)"))});
    s.riga({QStringLiteral("Si applicano gli interessi: ") +
            (s.opzione(QStringLiteral("optApplicaInteressi")) == 0 ? QStringLiteral("SI") : QStringLiteral("NO"))});
    // Builds one sentence from three choices, lowering the case of the captions so that they read
    // on. With optTasso 0, basis 2 and frequency 0 it gives "Tasso legale su capitale puro
    // annualmente".
    QString tasso = s.opzione(QStringLiteral("optTasso")) == 0
                        ? QStringLiteral("Tasso legale ")
                        : QStringLiteral("Tasso libero al ") + s.campo(QStringLiteral("txtTassoLibero")) + QStringLiteral("% ");
    tasso += didascalia(DidascalieSuQualeCapitale, s.opzione(QStringLiteral("optSuQualeCapitale"))).toLower() + QLatin1Char(' ');
    tasso += didascalia(DidascalieFrequenza, s.opzione(QStringLiteral("optFrequenzaRivalutazione"))).toLower();
    s.riga({tasso});
    s.grassetto(1);
    s.fine();

    s.tabella(QStringLiteral("<120mm|>30mm|>30mm"), 100, 7);
    s.rigaFissa(QStringLiteral("|EURO|LIRE"));
    // The euro and lire amounts are in two separate field arrays, txtImportoE and txtImporto,
    // which share the same index.
    auto riga = [&](const QString &etichetta, int i) {
        s.riga({etichetta, s.euro(s.elemento(QStringLiteral("txtImportoE"), i)), s.lire(s.elemento(QStringLiteral("txtImporto"), i))});
    };
    auto lbl = [&](int i) { return s.campo(s.elemento(QStringLiteral("lblRivalutazione"), i)); };
    // The leading spaces set this line in under its heading, like the row before it. When the
    // index is not up to date, the caption also gives the month, year and value of the last one
    // used.
    QString b2 = QStringLiteral("   ") + lbl(5);
    if (!v.bIndiceCorretto)
        b2 += ACapo + QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ") + v.strMeseIndiceFine +
              QLatin1Char(' ') + v.strAnnoIndiceFine + QStringLiteral(" = ") + v.strIndIstatFine;
    // Captions and amounts are numbered differently, and the printed order follows neither:
    // caption 2 goes with amount 0, caption 3 with amount 1. Each pair has to be kept together
    // when rows are moved.
    riga(lbl(2), 0);
    riga(QStringLiteral("   ") + lbl(4), 2);
    riga(b2, 3);
    riga(lbl(6), 4);
    riga(lbl(3), 1);
    riga(lbl(7), 5);
    // A total of 0 or less says what it means, under its caption.
    const QString nessunImporto = RigaNessunImportoDovuto(v, s.d.contesto);
    riga(nessunImporto.isEmpty() ? lbl(8) : lbl(8) + ACapo + nessunImporto, 6);
    // Row 1 is the EURO and LIRE heading, so the amounts start at row 2 and row 6 is the one with
    // caption 3 and amount 1.
    s.allinea(1, 2, Allineamento::Centro);
    s.allinea(1, 3, Allineamento::Centro);
    s.allinea(6, 1, Allineamento::Destra);
    s.fine();

    s.tabella(QStringLiteral("<180mm"), 100);
    s.riga({lbl(9)});
    s.riga({lbl(10)});
    s.fine();
}

// ------------------------------------------------------- movement detail

QList<QStringList> RigheBloccoMovimento(const MovimentoContabile &m, bool bPrimo, bool bRivalutazione, int intSuQualeCapitale)
{
    using namespace TestiMovimenti;
    // The figures as the movement detail prints them: each total the sum of its parts shown.
    const CifreMovimento c = Cifre(m);
    // Both cells come from the same euro amount, the lire one being converted from it.
    auto coppia = [](Money euro) { return QStringList{Euro(euro), LireDiEuro(euro)}; };
    auto riga = [](const QString &testo) { return QStringList{testo, Vuota, Vuota, Vuota, Vuota}; };
    // Totals go in the two right-hand columns, leaving columns 2 and 3 empty.
    auto importi = [&](const QString &etichetta, Money euro) { return QStringList{etichetta, Vuota, Vuota} + coppia(euro); };
    // The parts of a total go in columns 2 and 3, so they are not read as further totals. Columns
    // 4 and 5 stay free for a currency mark.
    auto scomposto = [&](const QString &etichetta, Money euro, const QString &quarta = Vuota, const QString &quinta = Vuota) {
        return QStringList{etichetta} + coppia(euro) + QStringList{quarta, quinta};
    };
    const ImportoMovimento importo = Importo(m);
    const QString valuta = QStringLiteral("Valuta originaria");

    // The block always has 22 rows, because texts that may be empty still take a row.
    // ScriviDettaglioMovimenti merges and aligns cells by row number, so adding, dropping or
    // moving a row here means changing the numbers there.
    QList<QStringList> r;
    // The printed number is one less than the stored one: intNumero 2 appears as "Movimento n. 1".
    r << riga(QStringLiteral("Movimento n. ") + QString::number(m.intNumero - 1));
    r << riga(Periodo(m, bPrimo));
    r << riga(Vuota);
    r << QStringList{Vuota, QStringLiteral("EURO"), QStringLiteral("LIRE"), QStringLiteral("EURO"), QStringLiteral("LIRE")};
    r << importi(QStringLiteral("Somma dovuta"), c.sommaDovuta);
    // The currency mark of the capital stands also for a movement of no amount.
    r << scomposto(QStringLiteral("di cui: Capitale residuo"), c.capitale, importo.bInLire ? Vuota : valuta,
                   importo.bInLire ? valuta : Vuota);
    r << scomposto(QStringLiteral("Rivalutazione + Accessori"), c.accessori);
    r << scomposto(QStringLiteral("Interessi"), c.interessi);
    r << riga(Vuota);
    // Without revaluation the row stays, with fixed zeros in place of the computed figure, so the
    // rows after it do not shift.
    if (bRivalutazione)
        r << importi(Rivalutazione(m, true), c.rivalutazione);
    else
        r << QStringList{QStringLiteral("Rivalutazione"), Vuota, Vuota, QStringLiteral("0.00"), QStringLiteral("0")};
    r << riga(Istat(m, bRivalutazione));
    // Any basis but the two revalued ones is the pure capital.
    r << importi(Interessi(m, BaseInteressi(intSuQualeCapitale == 0 || intSuQualeCapitale == 1 ? intSuQualeCapitale : 2)),
                 c.interessiPeriodo);
    r << riga(Nota(m));
    r << importi(EtichettaTotale(bRivalutazione), c.totale);
    // The movement's own amount comes as ready texts from Importo, unlike the other figures, which
    // are converted from euro by coppia.
    r << QStringList{Movimento(m), Vuota, Vuota, importo.euro, importo.lire};
    // Here a movement of zero gets no currency mark, unlike the capital row above. Otherwise the
    // mark goes under the currency of the movement: column 5 for lire, column 4 for euro.
    const bool conImporto = m.dblImporto != 0;
    r << QStringList{Causale(m), Vuota, Vuota, conImporto && !importo.bInLire ? valuta : Vuota,
                     conImporto && importo.bInLire ? valuta : Vuota};
    // Repeats the layout of the sum due at the top of the block, now with what remains after the
    // movement: the total on the right, its three parts on the left.
    r << importi(QStringLiteral("Residuo complessivo"), c.residuo);
    r << scomposto(QStringLiteral("di cui: Capitale residuo"), c.capitaleResiduo);
    r << scomposto(QStringLiteral("Rivalutazione + Accessori"), c.accessoriResidui);
    r << scomposto(QStringLiteral("Interessi"), c.interessiResidui);
    r << riga(IndiceNonAggiornato(m));
    r << riga(CapitaleAzzerato(m));
    return r;
}

void ScriviDettaglioMovimenti(ScritturaStampaAnalitica &s)
{
    s.vp.nuovaPagina();
    s.tabella(QStringLiteral("^180mm"));
    s.riga({QStringLiteral("DETTAGLIO DEI MOVIMENTI")});
    s.riga({QStringLiteral(" ")});
    s.grassetto(1);
    s.fine();

    // Option 0 means that revaluation is applied. The flag and the basis are read once and hold
    // for all the blocks.
    const bool rivalutazione = s.opzione(QStringLiteral("optApplicaRivalutazione")) == 0;
    const int base = s.opzione(QStringLiteral("optSuQualeCapitale"));
    int c = 0;
    // c is the position in the list, counted from 1 and independent of intNumero. It marks the
    // first movement for the period text and sets the page breaks.
    for (const MovimentoContabile &m : s.d.movimenti) {
        ++c;
        // Three blocks to a page, with the break made before the fourth, the seventh and so on.
        // The first block is excluded because it follows the title on the page already opened, so
        // seven movements take pages of 3, 3 and 1.
        if (c % 3 == 1 && c > 1)
            s.vp.nuovaPagina();
        s.tabella(QStringLiteral("<60mm|>30mm|>30mm|>30mm|>30mm"), 0, 7);
        for (const QStringList &riga : RigheBloccoMovimento(m, c == 1, rivalutazione, base))
            s.riga(riga);
        s.spazio(200);
        s.span(1, 1, 5);
        s.allinea(1, 1, Allineamento::Centro);
        // These are the rows of RigheBloccoMovimento with text in the first cell only; merging all
        // five columns gives it the full width.
        for (int riga : {2, 3, 9, 11, 13, 21, 22})
            s.span(riga, 1, 5);
        // In these rows columns 2 and 3 are empty, so the long caption can run over them while the
        // amounts or currency marks stay in columns 4 and 5.
        for (int riga : {10, 12, 14, 15, 16})
            s.span(riga, 1, 3);
        // Row 4 holds the EURO and LIRE headings, and row 6 has the currency marks of the capital
        // in columns 4 and 5; both are centred against the right alignment of the amounts.
        for (int col : {2, 3, 4, 5})
            s.allinea(4, col, Allineamento::Centro);
        s.allinea(6, 4, Allineamento::Centro);
        s.allinea(6, 5, Allineamento::Centro);
        s.fine();
    }
}
