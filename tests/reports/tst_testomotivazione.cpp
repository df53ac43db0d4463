// The explanatory texts byte for byte: reference texts of six cases, the
// worked examples, the refusals, and the sentences of every option.
#include <QtTest>

#include "reports/TestoMotivazione.h"
#include "support/ValoriCalcoloDiProva.h"
#include "support/ValoriDiProva.h"
#include "tables/ChiaviTabelle.h"

using namespace CasiDiProva;

namespace {

// Lookups held in memory: the non-pecuniary criterion by table, the death
// rows by "key|category", the general criteria by key; the aestimatio moves
// by a fixed percentage, or is missing.
class FontiDiProva : public FontiTestoMotivazione
{
public:
    // Keyed by the table name as written, blanks included, while the death rows and the general
    // criteria use the underscore key. A table that is not inserted gives a null string.
    QHash<QString, QString> metodi;
    // In percent, not as a factor: 2.4 makes RivalutaFOI multiply or divide by 1.024. The
    // reference cases that need a visibly larger move set 18.5.
    double percentuale = 2.4;
    // Makes every RivalutaFOI call fail, whatever the dates. It concerns the index only; the other
    // lookups still answer.
    bool bIndiceMancante = false;
    // The key is "Tribunale_di_Milano_2009|Coniuge": the underscore key, a bar, the category. An
    // absent key gives a default-constructed record, which is how the tests stand for a table
    // without that category.
    QHash<QString, DatiVizarDaMorte> morte;
    QHash<QString, QString> criteri;

    QString MetodoCalcoloVizarMorale(const QString &tabella) override { return metodi.value(tabella); }
    // The direction depends only on the order of the dates: a target before the table date takes
    // the amount back, the same day or a later one moves it forward. With 2.4 percent, 1,000.00
    // becomes 1,024.00 forward, and 1,024.00 becomes 1,000.00 back. The length of the interval
    // does not count.
    EsitoRicerca<EsitoAestimatio> RivalutaFOI(Money importo, const QDate &tabella, const QDate &target) override
    {
        // Fails before computing anything. The rifiuti test expects this message word for word as
        // the warning, so the two strings must change together.
        if (bIndiceMancante)
            return EsitoRicerca<EsitoAestimatio>::mancante(Mancanza::NessunIndice,
                                                           QStringLiteral("Manca l'indice FOI del mese di luglio 2001"));
        EsitoAestimatio e;
        e.dblPercentuale = percentuale;
        // Going back divides by the factor instead of subtracting the percentage, so that it
        // undoes the forward move up to rounding. Subtracting 2.4 percent from 1,024.00 would give
        // 999.42, not 1,000.00.
        e.curImporto = target < tabella ? Money::fromDouble(importo.toDouble() / (1 + percentuale / 100))
                                        : importo.timesDouble(1 + percentuale / 100);
        return EsitoRicerca<EsitoAestimatio>::trovato(e);
    }
    // Every table counts as its own table in use, so a lookup by the table in use lands on the
    // same key as the lookup by name. The case of the category Nipote in rami depends on this.
    QString TabellaUtilizzata(const QString &nome) override { return ChiaveDaNome(nome); }
    DatiVizarDaMorte DatiVizarMorte(const QString &chiave, const std::optional<QString> &categoria) override
    {
        // Without a category the key ends in the bare bar, which matches no row inserted in these
        // tests, since they all carry a category.
        return morte.value(chiave + QLatin1Char('|') + categoria.value_or(QString()));
    }
    QString CriterioGeneraleMorte(const QString &chiave) override { return criteri.value(chiave); }
};

// Builds a row that counts as found, in whole euros. Zeros are meaningful: (100000, 200000, 0)
// leads to the average wording, (0, 0, 50000) to the base amount, (0, 0, 0) to the statement that
// the table sets no amounts. A category without any row is tested by inserting nothing, not by
// passing zeros here.
DatiVizarDaMorte riga(int minimo, int massimo, int unico, const QString &criterio = QString())
{
    DatiVizarDaMorte d;
    d.bTrovato = true;
    d.ImportoMinimo = Money::fromInteger(minimo);
    d.ImportoMassimo = Money::fromInteger(massimo);
    d.ImportoUnico = Money::fromInteger(unico);
    d.CriterioVizarDaMorte = criterio;
    return d;
}

// Works on its own copy and replaces the whole case file, choosing the kind from bVizarDaMorte.
// Call it before touching v.pratica: a tax code set earlier would be lost.
ValoriCalcoloVizar conPratica(ValoriCalcoloVizar v)
{
    v.pratica = Pratica(v.bVizarDaMorte);
    return v;
}

// Chooses the generator from the values themselves, so a test cannot pair death values with the
// injury text. A refusal comes back as a text starting with "RIFIUTO: ", so a failed search shows
// the reason in its message. A check that something is absent would also pass on a refusal, so
// pair it with a check that something is present.
QString crea(const ValoriCalcoloVizar &v, FontiDiProva &f, const ContestoStampa &c = ContestoStampa())
{
    const EsitoTestoMotivazione e = v.bVizarDaMorte ? CreaTestoMotivazioneMorte(v, c, f) : CreaTestoMotivazioneLesioni(v, c, f);
    return e.ok() ? e.strTesto : QStringLiteral("RIFIUTO: ") + e.strAvviso;
}

// The modifications of a table row: "opt:<array>=<index>", "txt:<field>=<text>",
// "vis:<control>=0|1", "cf:<tax code>".
void modifica(ValoriCalcoloVizar &v, const QStringList &modifiche)
{
    // The changes are applied in list order, so of two changes to the same option the last one
    // counts. Values are only stored: no total or lire amount is recalculated, and a row that
    // needs consistent figures must set each of them.
    for (const QString &m : modifiche) {
        // The part before the first colon picks the kind. A prefix that is not among the four
        // below changes nothing and raises no error.
        const QString tipo = m.section(QLatin1Char(':'), 0, 0);
        // Takes everything from the first colon on, so later colons stay in the value.
        const QString resto = m.section(QLatin1Char(':'), 1);
        const QString nome = resto.section(QLatin1Char('='), 0, 0);
        // Likewise keeps any further equals sign. "txt:txtForfait2(0)=9.000,00" gives the name
        // "txtForfait2(0)" and the value "9.000,00"; "txt:txtDefunto=" gives an empty value, which
        // is how a row blanks a field.
        const QString valore = resto.section(QLatin1Char('='), 1);
        if (tipo == QLatin1String("opt"))
            v.opzioni.insert(nome, valore.toInt());
        else if (tipo == QLatin1String("txt"))
            testo(v, nome, valore);
        else if (tipo == QLatin1String("vis"))
            v.visibili.insert(nome, valore == QLatin1String("1"));
        else if (tipo == QLatin1String("cf"))
            v.pratica.strCFDanneggiato = resto;
    }
}

QByteArray riferimento(const QString &nome)
{
    // The macro must expand to a string literal, because it is joined to the neighbouring literal
    // at compile time. The reference texts are read from the source tree, so the test does not
    // depend on the working directory.
    QFile f(QStringLiteral(NERILO_SOURCE_DIR "/tests/reports/testi/") + nome + QStringLiteral(".txt"));
    // Opened without the text flag, so that CR LF reaches the comparison untouched on every
    // platform. A file that cannot be opened gives an empty array, which the caller must check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data". Each test slot
// builds its own lookups and values, so rows can be added, reordered or run singly without
// affecting one another.
class TestTestoMotivazione : public QObject
{
    Q_OBJECT

private slots:
    // Under a total due of 0 or less the text says that nothing is due.
    void totaleDovuto_data() { CasiTotaleDovuto(); }
    // Finds the line of the total by its amount and then checks what follows it, because the
    // wording about the sum due belongs right under the sums.
    void totaleDovuto()
    {
        QFETCH(QString, totale);
        // From here on this local string hides the helper function riga, which cannot be called by
        // its plain name inside this slot.
        QFETCH(QString, riga);
        FontiDiProva f;
        const QString t = crea(conPratica(ConAccontiEDannoDelCaso(ValoriLesioniCompleti())), f, ContestoDiProva());
        // The ending is part of the search: the total's line closes with a TAB and CR LF after the
        // amount, so the same amount inside a sentence is not taken for it.
        const QString totaleRiga = QStringLiteral("€ ") + totale + QStringLiteral("\t\r\n");
        // The total is the last amount of the list of sums.
        const qsizetype i = t.lastIndexOf(totaleRiga);
        // On failure prints the tail of the text, where the sums stand, instead of the whole
        // document.
        QVERIFY2(i >= 0, qPrintable(t.right(1500)));
        // Starts exactly after the line break, so the startsWith below also proves that nothing
        // stands between the total and the sentence.
        const QString dopo = t.mid(i + totaleRiga.size());
        // Under the sums the amount is written as they write theirs: "€ 390,13".
        const QString attesa = QString(riga).replace(QStringLiteral("€. "), QStringLiteral("€ "));
        // An empty expectation means that no such sentence may appear anywhere after the total;
        // otherwise it must be the very next line, complete with its CR LF.
        if (riga.isEmpty())
            QVERIFY2(!dopo.contains(QLatin1String("importo dovuto")), qPrintable(dopo));
        else
            QVERIFY2(dopo.startsWith(attesa + QStringLiteral("\r\n")), qPrintable(dopo));
    }

    // Six cases against their reference texts, byte for byte (CR LF, TABs,
    // blanks); every line break is CR LF.
    void testiDiRiferimento_data()
    {
        // One name serves twice: it selects the setup in the test and names the reference file, so
        // "lesioni_minima" is compared with lesioni_minima.txt. A new case needs both a branch and
        // a file, since an unknown name falls into the last branch.
        QTest::addColumn<QString>("nome");
        for (const char *n : {"lesioni_completa", "lesioni_minima", "lesioni_acconti", "morte_cento_per_cento", "morte_minmax",
                              "morte_non_calcolare"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void testiDiRiferimento()
    {
        QFETCH(QString, nome);
        FontiDiProva f;
        ContestoStampa c;
        ValoriCalcoloVizar v;
        if (nome == QLatin1String("lesioni_completa")) {
            // Inserted before the values are built, but what matters is that it is there when crea
            // runs, since the generator asks the lookups while writing.
            f.metodi.insert(QStringLiteral("Tribunale di Milano 2009"),
                            QStringLiteral("il danno morale va liquidato da 1/4 a 1/2 del danno biologico"));
            f.percentuale = 18.5;
            v = conPratica(Lesioni());
        } else if (nome == QLatin1String("lesioni_minima")) {
            // The tax code is set after conPratica, which would otherwise overwrite it together
            // with the rest of the case file.
            v = conPratica(LesioniMinima());
            v.pratica.strCFDanneggiato = QStringLiteral("VRDCRL80A41F205Z");
            // A table date is required while the aestimatio is calculated: rifiuti shows that a
            // null date is refused.
            v.dDecorrenzaTabella = QDate(2009, 1, 1);
        } else if (nome == QLatin1String("lesioni_acconti")) {
            f.percentuale = 18.5;
            v = conPratica(Lesioni());
            // Column 3 of a payment row holds what the payment is set against. Every row is
            // changed, so that the whole text follows the rule of payments set against interest
            // first.
            for (QStringList &r : v.righeAcconti)
                r[3] = QStringLiteral("ad Interessi");
            // Combines the less usual choices in one text: the NIC index, a free rate of 4.50
            // percent, interest on the plain capital, and moral damage as a lump sum of 9,000.00.
            modifica(v, {"opt:optIndiceISTAT=1", "opt:optTasso=1", "txt:txtTassoLibero=4,5", "opt:optSuQualeCapitale=2",
                         "opt:optTipoLiquidazione=2", "txt:txtForfait2(0)=9.000,00"});
            // Replaces the euro sign with a plain letter, so this reference text also fixes where
            // the symbol comes from the print context.
            c.strSimboloEuro = QStringLiteral("E");
        } else if (nome == QLatin1String("morte_cento_per_cento")) {
            // No death row is inserted: this way of calculating starts from the damage the
            // deceased would have had, so its text does not need the minimum and maximum of a
            // table.
            v = conPratica(MorteCentoPerCento());
        } else if (nome == QLatin1String("morte_minmax")) {
            // Key and category must match what Morte() holds, or the lookup finds no row and the
            // range is missing from the text.
            f.morte.insert(QStringLiteral("Tribunale_di_Milano_2009|Coniuge"), riga(100000, 200000, 0, QStringLiteral("convivenza stabile")));
            f.criteri.insert(QStringLiteral("Tribunale_di_Milano_2009"), QStringLiteral("liquidazione equitativa entro la forbice"));
            v = conPratica(Morte());
        } else {
            // The last name of the list: no aestimatio, no revaluation, no interest and no tax
            // code, to fix how the text closes up around the parts left out.
            v = conPratica(Morte());
            v.pratica.strCFDanneggiato.clear();
            modifica(v, {"txt:chkNonCalcolareAestimatio=1", "opt:optApplicaRivalutazione=1", "opt:optApplicaInteressi=1"});
        }
        const QByteArray atteso = riferimento(nome);
        // Tells a reference file that is missing or unreadable apart from a text that differs.
        QVERIFY(!atteso.isEmpty());
        // Compared as UTF-8 bytes, since the reference files hold accents and the euro sign in
        // that encoding. The local name hides the helper testo within this slot.
        const QByteArray testo = crea(v, f, c).toUtf8();
        QCOMPARE(testo, atteso);
        // A blank line written as CR LF CR LF passes, because a CR stands between the two LFs. A
        // single LF without its CR makes the two counts differ.
        QVERIFY(!testo.contains("\n\n") && testo.count('\n') == testo.count("\r\n"));
    }

    // The worked examples of the death text.
    void esempioCentoPerCento()
    {
        // The figures chain: half of 600,000.00 is 300,000.00, a third of that is 100,000.00, plus
        // 20 percent is 120,000.00, less 25 percent for the deceased's share of fault is
        // 90,000.00. The lire follow the fixed rate of 1,936.27 per euro, so 600,000.00 is L.
        // 1.161.762.000.
        FontiDiProva f;
        const QString t = crea(conPratica(MorteCentoPerCento()), f);
        const QString atteso =
            QStringLiteral("\r\n\r\nDANNO NON PATRIMONIALE (\"morale\"): \r\n"
                           "Le tabelle utilizzate sono quelle in uso presso l'ufficio giudiziario di Tribunale Ancona 2004 prevedono che il "
                           "danno morale vada liquidato sulla base del danno morale che sarebbe spettato al defunto se, anziché morire, fosse "
                           "sopravvissuto e avesse riportato un'invalidità del 100%.\r\n"
                           "Il danno biologico sarebbe pari a €. 600.000,00 (pari a L. 1.161.762.000). Il danno morale andrebbe teoricamente "
                           "calcolato in 1/2 del danno biologico e sarebbe pari a €. 300.000,00 (pari a L. 580.881.000). Questo importo va "
                           "ridotto di 1/3 e si ottiene in concreto il danno morale spettante al sopravvissuto che è pari a €. 100.000,00 "
                           "(pari a L. 193.627.000).\r\n"
                           "Tale importo va aumentato del 20,00% ed è pari a €. 120.000,00 (pari a L. 232.352.400).\r\n\r\n"
                           "IMPORTO LIQUIDATO\r\n"
                           "L'importo che gli viene concretamente attribuito a titolo di danno non patrimoniale è il seguente: €. 120.000,00 "
                           "(pari a L. 232.352.400).\r\n"
                           "Tale importo va ridotto a €. 90.000,00 (pari a L. 174.264.300) tenendo conto della decurtazione per il concorso "
                           "di colpa del defunto che è pari al 25%.\r\n\r\nDANNO PATRIMONIALE DEL CONGIUNTO");
        // The passage stands early in the document, so the first 2,000 characters are enough to
        // see what differs.
        QVERIFY2(t.contains(atteso), qPrintable(t.left(2000)));
    }
    void esempioMinimoMassimo()
    {
        // The row has no single amount, so the text gives the middle of the range: (100,000 +
        // 200,000) / 2 = 150,000.00.
        FontiDiProva f;
        f.morte.insert(QStringLiteral("Tribunale_Milano_2007|Coniuge"), riga(100000, 200000, 0));
        ValoriCalcoloVizar v = conPratica(Morte());
        // The name with blanks must lead to the key with underscores inserted above; the category
        // stays the one Morte() sets.
        testo(v, QStringLiteral("cboTabella"), QStringLiteral("Tribunale Milano 2007"));
        QVERIFY(crea(v, f).contains(
            QStringLiteral("\r\nLe tabelle utilizzate sono quelle in uso presso l'ufficio giudiziario di Tribunale Milano 2007 prevedono, "
                           "sulla base dei criteri tabellari, la liquidazione di un importo medio di €. 150.000,00 (minimo: €. 100.000,00; "
                           "massimo: €. 200.000,00).\r\n\r\nIMPORTO LIQUIDATO")));
    }
    void esempioPerditaDiReddito()
    {
        FontiDiProva f;
        ValoriCalcoloVizar v = conPratica(Morte());
        // The two percentages are separate fields and must be kept adding up to 100 by hand.
        modifica(v, {"txt:txtConcorsoDanneggiato=20", "txt:txtResponsabilitaDanneggiante=80"});
        // Set by hand to agree with the 20 percent above: 36,542.88 x 0.80 = 29,234.304, rounded
        // to 29,234.30. Changing the percentages alone would leave the old total in the text.
        importo(v, QStringLiteral("txtTotaleVizarPatrimoniale"), QStringLiteral("29.234,30"));
        QVERIFY(crea(v, f).contains(
            QStringLiteral("DANNO PATRIMONIALE DEL CONGIUNTO\r\n"
                           "Il reddito del defunto nell'ultimo anno va considerato pari a €. 12.000,00 (pari a L. 23.235.240) (reddito "
                           "effettivo).\r\n"
                           "La quota di reddito attribuibile al congiunto è pari a 1/3 per un importo pari ad €. 4.000,00 (pari a L. "
                           "7.745.080).\r\n\r\n"
                           "Il criterio prescelto è quello di calcolare il reddito perso per un periodo di 10 anni e 6 mesi, capitalizzato ad "
                           "oggi (formula finanziaria del Valore Attuale) al tasso del 2,50%.\r\n\r\n"
                           "La misura del reddito perso è pari ad €. 36.542,88 (pari a L. 70.756.882).\r\n"
                           "Tale importo va ridotto a €. 29.234,30 (pari a L. 56.605.498) tenendo conto della decurtazione per il concorso di "
                           "colpa del defunto che è pari al 20%.\r\n\r\nDANNO BIOLOGICO")));
    }
    void esempioTemporaneaDelCongiunto()
    {
        FontiDiProva f;
        ValoriCalcoloVizar v = conPratica(Morte());
        // The daily value is the base for all the amounts that follow: 10 full days x 50.00 =
        // 500.00.
        importo(v, QStringLiteral("txtValoreGiornalieroITA"), QStringLiteral("50,00"));
        testo(v, QStringLiteral("txtGiorniITA"), QStringLiteral("10"));
        importo(v, QStringLiteral("txtITA"), QStringLiteral("500,00"));
        // Parallel lists for the two partial periods, index by index: 20 days x 50.00 x 50% =
        // 500.00 and 30 days x 50.00 x 25% = 375.00.
        const QStringList giorni = {QStringLiteral("20"), QStringLiteral("30")}, perc = {QStringLiteral("50"), QStringLiteral("25")},
                          importi = {QStringLiteral("500,00"), QStringLiteral("375,00")};
        for (int i = 0; i < 2; ++i) {
            testo(v, QStringLiteral("txtGiorniITP(%1)").arg(i), giorni[i]);
            testo(v, QStringLiteral("txtPercentualeITP(%1)").arg(i), perc[i]);
            // The partial amounts keep euro and lire under two different field names, so both must
            // be given, where importo needs only one.
            importoSeparato(v, QStringLiteral("txtParzialeITPE(%1)").arg(i), QStringLiteral("txtParzialeITPL(%1)").arg(i), importi[i]);
        }
        // The sum of the two partial periods, 500.00 + 375.00. With the 500.00 of full disability
        // it gives the 1,375.00 that closes the expected passage.
        importo(v, QStringLiteral("txtITP"), QStringLiteral("875,00"));
        QVERIFY(crea(v, f).contains(
            QStringLiteral("(L. 7.261.012).\r\n"
                           "Per ciascun giorno di invalidità temporanea assoluta va liquidato (sulla base dei criteri stabiliti uniformemente "
                           "dalla tabella prescelta) un importo di €. 50,00 (L. 96.814). \r\n"
                           "Il danneggiato ha subito una invalidità temporanea assoluta di giorni 10 che va liquidata in €. 500,00 (L. "
                           "968.135).\r\n"
                           "Per la invalidità temporanea parziale la liquidazione della diaria avviene in misura proporzionale alla percentuale "
                           "di invalidità riconosciuta per ciascun giorno.\r\n"
                           "La invalidità temporanea parziale di giorni 20 al 50% va liquidata in €. 500,00 (L. 968.135), quella di giorni 30 "
                           "al 25% va liquidata in €. 375,00 (L. 726.101).\r\n"
                           "A titolo di danno biologico per invalidità temporanea (I.T.A. e I.T.P.) spetta al danneggiato l'importo "
                           "complessivo di €. 1.375,00 (L. 2.662.371).\r\n")));
    }

    // The injured party's paragraph by birth date, age, months and tax code.
    void paragrafoDanneggiato_data()
    {
        // Each row lists only its differences from Lesioni(), so what a row does not mention comes
        // from there: the name Rossi Mario, 12 points, the accident of 15 March 2001.
        QTest::addColumn<QStringList>("modifiche");
        QTest::addColumn<QString>("atteso");
        // The complete form: birth date, age and months all present, joined by commas and "e".
        QTest::newRow("nascita, età e mesi")
            << QStringList{"txt:txtDataDiNascita=02-02-1969", "txt:txtEtà=40", "txt:txtMesi=3", "txt:txtDataSinistro=05-05-2009"}
            << "Rossi Mario, nato il 2 febbraio 1969 e di anni 40 e mesi 3, in seguito al sinistro avvenuto in data 5 maggio 2009, "
               "ha riportato un danno biologico permanente valutato nella misura del 12%";
        // An empty date is the input mask with its blanks, not an empty string. Age 0 counts as no
        // age, and the 7 months are then dropped too; with nothing after the name, its comma goes
        // as well.
        QTest::newRow("senza nascita né età")
            << QStringList{"txt:txtDataDiNascita=  -  -    ", "txt:txtEtà=0", "txt:txtMesi=7"}
            << "Rossi Mario in seguito al sinistro avvenuto in data 15 marzo 2001, ha riportato";
        // The blank between the closing bracket and the comma is part of the expected text.
        QTest::newRow("nascita senza età, codice fiscale")
            << QStringList{"txt:txtEtà=0", "cf:RSSMRA62E10F205Y"}
            << "Rossi Mario (c.f.: RSSMRA62E10F205Y) , nato il 10 maggio 1962, in seguito al sinistro";
        // Months are written only when they are above zero, so the age stands alone.
        QTest::newRow("età senza nascita, mesi zero")
            << QStringList{"txt:txtDataDiNascita=  -  -    ", "txt:txtMesi=0"}
            << "Rossi Mario, di anni 38, in seguito al sinistro";
        // The clause about the accident disappears together with its date. The aestimatio is
        // switched off along with it, because it works from that date.
        QTest::newRow("senza sinistro") << QStringList{"txt:txtDataSinistro=  -  -    ", "txt:chkNonCalcolareAestimatio=1"}
                                        << "e di anni 38 e mesi 10, ha riportato un danno biologico permanente";
        // Points lose their trailing zero, 12,50 becoming 12,5, unlike the percentages elsewhere
        // in the text, which keep two decimals.
        QTest::newRow("punti con decimali")
            << QStringList{"txt:txtPuntiInvalidità=12,50"} << "nella misura del 12,5%; l'invalidità temporanea assoluta (al 100%) "
                                                              "ha avuto una durata di giorni 30; l'invalidità temporanea parziale "
                                                              "è stata al 50% per giorni 60, al 25% per giorni 30.\r\n";
        // A period is left out when its amount is zero, even if its days are filled in. The
        // introductory words belong to the first partial period, so the second then follows the
        // points directly.
        QTest::newRow("solo la seconda parziale")
            << QStringList{"txt:txtParzialeITPE(0)=0,00", "txt:txtITA(0)=0,00"} << "nella misura del 12%, al 25% per giorni 30.\r\n";
        // No changes: the 20 percent is already in Lesioni(), and the share actually paid is the
        // remaining 80 percent.
        QTest::newRow("concorso di colpa")
            << QStringList{}
            << ".\r\nIl concorso di colpa del danneggiato è pari al 20% per cui i calcoli che seguono tengono conto delle cifre che "
               "sarebbero attribuite se non vi fosse concorso di colpa, mentre la cifra definitiva liquidata viene direttamente "
               "calcolata al 80% senza ulteriori specificazioni.\r\n";
    }
    void paragrafoDanneggiato()
    {
        QFETCH(QStringList, modifiche);
        QFETCH(QString, atteso);
        FontiDiProva f;
        ValoriCalcoloVizar v = conPratica(Lesioni());
        modifica(v, modifiche);
        const QString t = crea(v, f);
        // The message starts at the name. If the name is missing too, as in a refusal, the search
        // gives -1 and the excerpt begins at the start of the text.
        QVERIFY2(t.contains(atteso), qPrintable(t.mid(t.indexOf(QStringLiteral("Rossi Mario")), 600)));
    }

    // Refusals: a warning, the field to focus, no text.
    void rifiuti_data()
    {
        // The missing index has its own column because it is a property of the lookups, not of the
        // values that modifica can change.
        QTest::addColumn<bool>("morte");
        QTest::addColumn<QStringList>("modifiche");
        QTest::addColumn<bool>("indiceMancante");
        QTest::addColumn<QString>("avviso");
        QTest::addColumn<QString>("campo");
        // The same list serves injury and death, so it covers the summary fields of both. It
        // deliberately mixes "0", "0,00" and an empty string, which must all count as no amount.
        const QStringList zeri = {"txt:txtRiepilogoDBPerm(0)=0", "txt:txtRiepilogoDBTemp(0)=0", "txt:txtRiepilogoDM(0)=",
                                  "txt:txtRIepilogoDP(0)=0,00", "txt:txtRiepilogoAltriDanni(0)=0", "txt:txtRiepilogoDMat(0)=0",
                                  "txt:txtRiepilogoMorte(0)=0", "txt:txtRiepilogoCongiunto(0)=0", "txt:txtRiepilogoCongiunto(4)=0"};
        const QString dati = QStringLiteral("Non ci sono dati sufficienti per creare il testo negli appunti");
        QTest::newRow("lesioni senza importi") << false << zeri << false << dati << "txtDanneggiato";
        QTest::newRow("morte senza importi") << true << zeri << false << dati << "txtDanneggiato";
        QTest::newRow("lesioni senza danneggiato") << false << QStringList{"txt:txtDanneggiato="} << false
                                                   << "Non è stato indicato il danneggiato" << "txtDanneggiato";
        // With both names blank, only the injured party is reported: that check comes before the
        // one on the deceased, and only one warning is given at a time.
        QTest::newRow("morte senza danneggiato né defunto") << true << QStringList{"txt:txtDanneggiato=", "txt:txtDefunto="} << false
                                                            << "Non è stato indicato il danneggiato" << "txtDanneggiato";
        QTest::newRow("morte senza defunto") << true << QStringList{"txt:txtDefunto="} << false << "Non è stato indicato il defunto"
                                             << "txtDefunto";
        QTest::newRow("senza tabella") << false << QStringList{"txt:cboTabella="} << false
                                       << "Non è stata scelta la tabella da utilizzare" << "cboTabella";
        QTest::newRow("morte senza data del sinistro") << true << QStringList{"txt:txtDataSinistro=  -  -    "} << false
                                                       << "Non è stata indicata la data del sinistro" << "txtDataSinistro";
        // The warning is the text of the lookup, passed on unchanged. The field is empty, since no
        // input of the form would supply the index.
        QTest::newRow("indice mancante") << false << QStringList{} << true << "Manca l'indice FOI del mese di luglio 2001" << "";
        // A name of blanks is a name; without the aestimatio no date is needed.
        QTest::newRow("nome di spazi, senza aestimatio")
            << false << QStringList{"txt:txtDanneggiato=   ", "txt:cboTabella=", "txt:chkNonCalcolareAestimatio=1"} << true << "" << "";
    }
    void rifiuti()
    {
        QFETCH(bool, morte);
        QFETCH(QStringList, modifiche);
        QFETCH(bool, indiceMancante);
        QFETCH(QString, avviso);
        QFETCH(QString, campo);
        FontiDiProva f;
        // Also set for the last row, which expects no warning: with the aestimatio switched off, a
        // missing index must not stop the text.
        f.bIndiceMancante = indiceMancante;
        ValoriCalcoloVizar v = conPratica(morte ? Morte() : Lesioni());
        modifica(v, modifiche);
        // Calls the generators directly instead of through crea, which would lose the field to
        // focus.
        const EsitoTestoMotivazione e = morte ? CreaTestoMotivazioneMorte(v, ContestoStampa(), f)
                                              : CreaTestoMotivazioneLesioni(v, ContestoStampa(), f);
        QCOMPARE(e.strAvviso, avviso);
        QCOMPARE(e.strCampo, campo);
        // Text and warning exclude each other: exactly one of them is filled in.
        QCOMPARE(e.strTesto.isEmpty(), !avviso.isEmpty());
        // No date: the table date is not asked.
        ValoriCalcoloVizar senzaData = conPratica(morte ? Morte() : Lesioni());
        // Starts again from fresh values, without the changes of the row, so the expected message
        // can name the standard table in every row.
        senzaData.dDecorrenzaTabella = QDate();
        const EsitoTestoMotivazione d = morte ? CreaTestoMotivazioneMorte(senzaData, ContestoStampa(), f)
                                              : CreaTestoMotivazioneLesioni(senzaData, ContestoStampa(), f);
        // Skipped when the index is missing as well, since two refusals would then compete and
        // this test does not fix which one wins.
        if (!indiceMancante)
            QCOMPARE(d.strAvviso, QStringLiteral("Manca la data di decorrenza della tabella \"Tribunale di Milano 2009\""));
    }

    // The sentence of each option, and what it leaves out.
    void rami_data()
    {
        QTest::addColumn<bool>("morte");
        QTest::addColumn<QStringList>("modifiche");
        QTest::addColumn<QString>("presente");
        QTest::addColumn<QString>("assente");
        // The endings of the two index sentences; each serves as the text that must be absent when
        // the other index is chosen.
        const QString foi = QStringLiteral("(indice F.O.I.).");
        const QString nic = QStringLiteral("appare più corrispondente al tipo medio di consumi delle famiglie italiane.");
        // The options in this block are tried on both kinds of text, so a sentence changed for one
        // kind only makes the rows of the other fail.
        for (bool m : {false, true}) {
            // Keeps the row names distinct between the two rounds, and lets a single case be
            // picked on the command line.
            const QString k = m ? QStringLiteral("morte, ") : QStringLiteral("lesioni, ");
            QTest::newRow(qPrintable(k + "FOI")) << m << QStringList{"opt:optIndiceISTAT=0"} << foi << nic;
            QTest::newRow(qPrintable(k + "NIC")) << m << QStringList{"opt:optIndiceISTAT=1"} << nic << foi;
            // With neither index chosen, the sentence stops after "quelli " and the next paragraph
            // begins; the blank before the line break is expected.
            QTest::newRow(qPrintable(k + "nessun indice"))
                << m << QStringList{"opt:optIndiceISTAT=2"}
                << "Gli indici presi in considerazione sono quelli \r\nTale rivalutazione viene presa" << foi;
            // In these two switches 0 means apply and 1 means do not apply.
            QTest::newRow(qPrintable(k + "senza rivalutazione"))
                << m << QStringList{"opt:optApplicaRivalutazione=1"}
                << "\r\n\r\nINTERESSI. Nella liquidazione" << "RIVALUTAZIONE. Le somme";
            QTest::newRow(qPrintable(k + "senza interessi né rivalutazione"))
                << m << QStringList{"opt:optApplicaRivalutazione=1", "opt:optApplicaInteressi=1"}
                << ".\r\n\r\n\r\nLe somme dovute complessivamente sono le seguenti:\r\n"
                << "INTERESSI.";
            QTest::newRow(qPrintable(k + "tasso legale")) << m << QStringList{"opt:optTasso=0"}
                                                          << "Gli interessi vanno liquidati al tasso nella misura legale" << "% annuo.";
            QTest::newRow(qPrintable(k + "tasso libero")) << m << QStringList{"opt:optTasso=1", "txt:txtTassoLibero=4,5"}
                                                          << "sia quello del 4,50% annuo." << "nella misura legale";
            // A frequency is chosen here but must not appear: it is written only when the capital
            // is revalued step by step, option 0. The next row checks the same with another
            // frequency.
            QTest::newRow(qPrintable(k + "capitale integralmente rivalutato"))
                << m << QStringList{"opt:optSuQualeCapitale=1", "opt:optFrequenzaRivalutazione=2"}
                << "in quanto ...(...motivazione...) ...\r\n" << "dopo 365 giorni";
            QTest::newRow(qPrintable(k + "capitale puro"))
                << m << QStringList{"opt:optSuQualeCapitale=2", "opt:optFrequenzaRivalutazione=0"}
                << "(capitale puro)" << "31 dicembre";
            // From here on, the four frequencies with the base that uses them. Each row also
            // excludes the wording of another frequency; the value 3 adds none and the paragraph
            // ends at "periodo."
            QTest::newRow(qPrintable(k + "via via, annualmente")) << m << QStringList{"opt:optSuQualeCapitale=0", "opt:optFrequenzaRivalutazione=0"}
                                                                  << "alla data convenzionale del 31 dicembre" << "mensile";
            QTest::newRow(qPrintable(k + "via via, mensilmente")) << m << QStringList{"opt:optSuQualeCapitale=0", "opt:optFrequenzaRivalutazione=1"}
                                                                  << "con periodicità mensile" << "31 dicembre";
            QTest::newRow(qPrintable(k + "via via, dopo 365 giorni"))
                << m << QStringList{"opt:optSuQualeCapitale=0", "opt:optFrequenzaRivalutazione=2"}
                << "dopo 365 giorni dalla decorrenza del credito" << "mensile";
            QTest::newRow(qPrintable(k + "via via, nessuna cadenza"))
                << m << QStringList{"opt:optSuQualeCapitale=0", "opt:optFrequenzaRivalutazione=3"}
                << "per l'intero periodo.\r\n\r\nLe somme dovute" << "31 dicembre";
            QTest::newRow(qPrintable(k + "nessuna base")) << m << QStringList{"opt:optSuQualeCapitale=3"}
                                                          << "della prestazione risarcitoria.\r\n\r\nLe somme dovute" << "1712";
            // A value of -1,00 must still bring in the wording for a point value set by the user,
            // so a test for amounts above zero would not be enough.
            QTest::newRow(qPrintable(k + "valore punto dell'utente"))
                << m << QStringList{"txt:txtMod_ValorePuntoInterpolato(0)=-1,00", "txt:txtMod_ValorePuntoInterpolato(1)=-1.936"}
                << "si ritiene di modificare il valore-punto previsto dalle tabelle determinandolo, in" << "debitamente abbattuto";
            QTest::newRow(qPrintable(k + "aumento")) << m << QStringList{"txt:txtAumentoDiminuzione=10,00"}
                                                     << "permanente aumentandolo del 10,00%; l'importo" << "diminuendolo";
            // The sign only chooses the verb; the figure is printed without it and with two
            // decimals, so -12,5 becomes "diminuendolo del 12,50%".
            QTest::newRow(qPrintable(k + "diminuzione")) << m << QStringList{"txt:txtAumentoDiminuzione=-12,5"}
                                                         << "permanente diminuendolo del 12,50%; l'importo" << "-12,50";
            QTest::newRow(qPrintable(k + "nessun aumento")) << m << QStringList{"txt:txtAumentoDiminuzione=0,00"}
                                                            << "Tale danno va liquidato nell'importo complessivo" << "aumentandolo";
            QTest::newRow(qPrintable(k + "micropermanente"))
                << m << QStringList{"txt:cboTabella=Micropermanente L. 57/2001 (01-04-2020)"}
                << "Il danno biologico va liquidato in base ai criteri tabellari previsti dalla legge 57/2001." << "funzione regressiva";
            // The special wording depends on the capital letter: the same name in lower case is
            // treated as an ordinary table.
            QTest::newRow(qPrintable(k + "micropermanente minuscola"))
                << m << QStringList{"txt:cboTabella=micropermanente L. 57/2001"}
                << "utilizzati dal micropermanente L. 57/2001 che rapportano" << "legge 57/2001.";
            // This row and the next fix the boundary. An accident on the table's own day, 1
            // January 2009, counts as later and is revalued; one day earlier is devalued.
            // RivalutaFOI above splits the dates in the same way.
            QTest::newRow(qPrintable(k + "accidente il giorno della tabella"))
                << m << QStringList{"txt:txtDataSinistro=01-01-2009"}
                << "Poiché l'evento lesivo è successivo alla data in cui è stata redatta la tabella, occorre procedere alla rivalutazione"
                << "devalutazione";
            QTest::newRow(qPrintable(k + "accidente il giorno prima"))
                << m << QStringList{"txt:txtDataSinistro=31-12-2008"}
                << "Poiché l'evento lesivo è precedente alla data in cui è stata redatta la tabella, occorre procedere alla devalutazione"
                << "è successivo alla data";
            QTest::newRow(qPrintable(k + "senza aestimatio"))
                << m << QStringList{"txt:chkNonCalcolareAestimatio=1"} << "RIEPILOGO DELLA LIQUIDAZIONE DEL DANNO\r\nI valori risarcitori"
                << "Poiché l'evento lesivo";
        }
        // "imputazione" is not a field of the form: rami intercepts it and writes it into every
        // payment row.
        QTest::newRow("acconti ad interessi") << false << QStringList{"txt:imputazione=ad Interessi"}
                                              << "L'acconto viene imputato prima agli interessi" << "I conteggi sono eseguiti";
        QTest::newRow("acconti al capitale") << false << QStringList{}
                                             << "(Cass., sez. III, 14-03-1996, n. 2115)" << "prima agli interessi ed alle spese";
        // The amounts agree with the 20 percent of fault: 12 points x 300.00 = 3,600.00, of which
        // 80 percent is 2,880.00. The row supplies the result itself.
        QTest::newRow("morale a punto")
            << false << QStringList{"opt:optTipoLiquidazione=1", "txt:txtValoreLiberoPerPunto(0)=300,00", "txt:txtForfait(0)=2.880,00"}
            << "viene liquidato in €. 300,00 per ogni punto di invalidità permanente (n. 12,00 punti) e quindi nella misura di €. "
               "2.880,00 tenuto conto della gravità"
            << "La tabella del";
        // The two blanks before "nella" are expected: the clause on the single points would stand
        // between them.
        QTest::newRow("morale a forfait") << false << QStringList{"opt:optTipoLiquidazione=2", "txt:txtForfait2(0)=9.000,00"}
                                          << "viene liquidato  nella misura di €. 9.000,00 tenuto conto" << "per ogni punto";
        QTest::newRow("morale senza tipo") << false << QStringList{"opt:optTipoLiquidazione=3"}
                                           << "a favore del danneggiato.\r\nIl danneggiato ha trascorso 10 giorni" << "tenuto conto della gravità";
        QTest::newRow("morale 2/3 su permanente e temporanea")
            << false << QStringList{"opt:optMisuraPercentuale=3", "opt:optSuInvalidità=1"}
            << "è sia quello da invalidità \"permanente\", sia quello da invalidità temporanea." << "è solo quello";
        // Only the wording follows the 3/5. The amount stays at 8,800.00, a third of 26,400.00,
        // because the text prints the stored amount and does not work it out again.
        QTest::newRow("morale a frazione") << false << QStringList{"opt:optMisuraPercentuale=4", "txt:txtNumeratore=3", "txt:txtDenominatore=5"}
                                           << "nella misura di 3/5 del danno biologico da invalidità permanente personalizzato "
                                              "(€. 26.400,00) per un importo pari a €. 8.800,00."
                                           << "del danno tabellare";
        QTest::newRow("morale a percentuale") << false << QStringList{"opt:optMisuraPercentuale=5", "txt:txtPerc=35"}
                                              << "nella misura di 35% del danno biologico da invalidità permanente personalizzato" << "1/3";
        // The share is named by the base it is taken of, and its figure.
        QTest::newRow("morale sulla somma delle invalidità")
            << false << QStringList{"opt:optSuInvalidità=1"}
            << "nella misura di 1/3 della somma del danno biologico da invalidità permanente personalizzato e da invalidità "
               "temporanea (€. 31.800,00) per un importo"
            << "del danno tabellare";
        // With no increase the word "personalizzato" disappears. The base is lowered to 24,000.00
        // by hand so that it matches the unadjusted damage.
        QTest::newRow("morale senza personalizzazione")
            << false << QStringList{"txt:txtAumentoDiminuzione=0", "txt:txtIPModificata(0)=24.000,00"}
            << "nella misura di 1/3 del danno biologico da invalidità permanente (€. 24.000,00) per un importo" << "personalizzato (";
        QTest::newRow("morale senza criterio della tabella")
            << false << QStringList{}
            << "\r\nNel caso di specie viene tenuto conto della gravità" << "#ERR#";
        QTest::newRow("morale non concesso") << false << QStringList{"opt:optApplicaVizarMorale=1"}
                                             << "liquidato il danno non patrimoniale.\r\n\r\nDANNO PATRIMONIALE." << "personalizzaizone";
        QTest::newRow("reddito triplo della pensione")
            << false << QStringList{"opt:optTipoRedditoGenerica=1"}
            << "la misura pari al triplo della pensione sociale, che con riferimento alla data dell'evento lesivo era pari a €. 30.000,00."
            << "Il reddito effettivo annuo";
        QTest::newRow("reddito effettivo a zero")
            << false << QStringList{"txt:txtRedditoEffettivo(0)=0,00"} << "nella misura percentuale del 10%.\r\nVa preso in considerazione il"
            << "Il reddito effettivo annuo";
        // The singular is a case of its own; the excluded text catches a plain number followed by
        // the plural.
        QTest::newRow("un mese") << false << QStringList{"txt:txtMesi=1"} << "(38 anni e 1 mese) un coefficiente" << "1 mesi";
        QTest::newRow("senza lucro cessante temporaneo")
            << false << QStringList{"opt:optApplicaDPIT=1"} << "nella misura di €. 40.053,31.\r\n\r\nDANNI MATERIALI."
            << "In totale a titolo di danno patrimoniale";
        // The coefficient is cut to three decimals, 15,7321 becoming 15,732. The row supplies no
        // amount for this way of calculating, so the loss is printed as zero in both currencies.
        QTest::newRow("morte: intera vita")
            << true << QStringList{"opt:optDPTipoPerditaReddito=1", "txt:txtCoefficienteSopravvivenzaReddito=15,7321", "txt:txtMesi=0"}
            << "(coefficiente di sopravvivenza di 15,732 per 65 anni).\r\n\r\nLa misura del reddito perso è pari ad €. 0,00 (pari a L. 0)."
            << "Valore Attuale";
        // Euro and lire are two fields and both are set: 50,000.00 x 1,936.27 = 96,813,500.
        QTest::newRow("morte: forfait") << true << QStringList{"opt:optDPTipoPerditaReddito=2", "txt:txtForfaitReddito(0)=50.000,00",
                                                               "txt:txtForfaitReddito(1)=96.813.500"}
                                        << "calcolare il reddito perso in misura equitativa.\r\n\r\nLa misura del reddito perso è pari ad "
                                           "€. 50.000,00 (pari a L. 96.813.500)."
                                        << "Valore Attuale";
        QTest::newRow("morte: periodo senza mesi") << true << QStringList{"txt:txtPerditaMesi=0"}
                                                   << "per un periodo di 10 anni, capitalizzato ad oggi" << "e 0 mesi";
        QTest::newRow("morte: quota a scelta") << true << QStringList{"opt:optQuotaReddito=4", "txt:txtNumReddito=2", "txt:txtDenReddito=5"}
                                               << "è pari a 2/5 per un importo pari ad" << "1/3";
        QTest::newRow("morte: pensione maggiorata")
            << true << QStringList{"opt:optTipoRedditoGenerica=1", "opt:optTriploPensione=1"}
            << "(pari a L. 23.235.240) (triplo della pensione sociale + maggiorazione sociale)." << "(reddito effettivo)";
        // With no share of fault the sentence on the reduction is gone, and the section ends on
        // the full amount.
        QTest::newRow("morte: senza concorso") << true << QStringList{"txt:txtConcorsoDanneggiato=0"}
                                               << "(pari a L. 319.484.550).\r\n\r\nDANNO PATRIMONIALE DEL CONGIUNTO" << "Tale importo va ridotto a";
        QTest::newRow("morte: senza patrimoniale") << true << QStringList{"txt:txtTotaleVizarPatrimoniale(0)=0"}
                                                   << "pari al 25%.\r\n\r\nDANNO BIOLOGICO" << "DANNO PATRIMONIALE DEL CONGIUNTO";
        // Zero totals remove whole sections, heading included, while the other damages remain with
        // one line of 10.00 euro, or 19,363 lire (19,362.70 rounded).
        QTest::newRow("morte: senza biologico né materiali")
            << true << QStringList{"txt:txtTotaleVizarBiologico(0)=0", "txt:txtTotaleDanniMateriali(0)=0", "txt:txtTotaleAltriDanni(0)=10,00",
                                   "txt:txtAltriDanniDescrizione(1)=Assistenza", "txt:txtAltriDanniImportoE(1)=10,00",
                                   "txt:txtAltriDanniImportoL(1)=19.363"}
            << "pari al 25%.\r\n\r\n\r\nVanno riconosciuti alla parte danneggiata, a titolo di danno diverso, i seguenti importi:\r\n\r\n"
               "CAUSALE\t\tIMPORTO EURO\tIMPORTO LIRE\r\nAssistenza\t\t€. 10,00\tL. 19.363\r\n\r\n\r\nRIEPILOGO"
            << "DANNI MATERIALI.";
        // This category has a row with a criterion of its own, while the general one is empty in
        // rami, so only the specific sentence may appear.
        QTest::newRow("morte: criterio specifico senza generale")
            << true << QStringList{"txt:cboCategoriaDanneggiati=Figlio"}
            << "\r\nVa tenuto conto del seguente criterio specifico: figli conviventi." << "Il criterio generale";
        QTest::newRow("morte: solo importo base")
            << true << QStringList{"txt:cboCategoriaDanneggiati=Fratello"}
            << "la liquidazione di un importo \"base\" di €. 50.000,00.\r\n\r\nIMPORTO LIQUIDATO" << "importo medio";
        QTest::newRow("morte: nessun importo, criterio della tabella in uso")
            << true << QStringList{"txt:cboCategoriaDanneggiati=Nipote"}
            << "non prevedono criteri tabellari circa gli importi da attribuire.\r\nIl criterio generale è il seguente: dalla "
               "tabella in uso."
            << "la liquidazione di";
        // With minimum, maximum and single amount all filled in, neither wording applies and the
        // sentence stays open before the line break.
        QTest::newRow("morte: tre importi") << true << QStringList{"txt:cboCategoriaDanneggiati=Nonno"}
                                            << "sulla base dei criteri tabellari, la liquidazione di \r\n\r\nIMPORTO LIQUIDATO" << "importo medio";
        // Making the free field visible is what puts its text in place of the listed category. No
        // row exists for Convivente, so the sentence on the tables has no amounts.
        QTest::newRow("morte: categoria libera senza riga")
            << true << QStringList{"vis:txtCategoriaDanneggiato=1", "txt:txtCategoriaDanneggiato=Convivente"}
            << "(\"morale\"):  Convivente\r\nLe tabelle utilizzate sono quelle in uso presso l'ufficio giudiziario di Tribunale di Milano "
               "2009 \r\n\r\nIMPORTO LIQUIDATO"
            << "prevedono";
        // The visible frame selects the calculation at 100 percent. Option 5 of the second share
        // has no wording, hence the two blanks in "ridotto di  e". The correction appears because
        // an amount set by the user is present.
        QTest::newRow("morte: cento per cento, diminuzione, a scelta")
            << true << QStringList{"vis:frmMorte(5)=1", "opt:optQuotaReddito2=4", "txt:txtNumReddito2=3", "txt:txtDenReddito2=5",
                                   "opt:optQuotaReddito3=5", "txt:txtAumentoDiminuzioneMorte=-12,5",
                                   "txt:txtMod_VizarMoraleSuBiologico(0)=1,00", "txt:txtMod_VizarMoraleSuBiologico(1)=1.936"}
            << "calcolato in 3/5 del danno biologico e sarebbe pari a €. 0,00 (pari a L. 0). In correzione del criterio tabellare "
               "il danno morale va riconosciuto, con criterio equitativo, nella misura di €. 1,00 (pari a L. 1.936). Questo importo va "
               "ridotto di  e si ottiene"
            << "aumentato";
        // "acconto" is another name handled by rami, for the currency of the first payment. The
        // figure is not converted; only the symbol in front of it changes.
        QTest::newRow("morte: acconto in lire, euro come E")
            << true << QStringList{"txt:acconto=Lire"} << "10-01-2012\tL. 10.000,00\tAcconto\r\n" << "€. 10.000,00\tAcconto";
    }
    void rami()
    {
        QFETCH(bool, morte);
        QFETCH(QStringList, modifiche);
        QFETCH(QString, presente);
        QFETCH(QString, assente);
        FontiDiProva f;
        // An empty criterion on purpose: the text must leave the sentence out rather than print a
        // gap or an error mark.
        f.metodi.insert(QStringLiteral("Tribunale di Milano 2009"), QString());
        // One category for each combination of amounts the text distinguishes. All rows are
        // present in each case, and the row under test picks one through cboCategoriaDanneggiati.
        f.morte.insert(QStringLiteral("Tribunale_di_Milano_2009|Coniuge"), riga(100000, 200000, 0));
        f.morte.insert(QStringLiteral("Tribunale_di_Milano_2009|Figlio"), riga(100000, 200000, 0, QStringLiteral("figli conviventi")));
        f.morte.insert(QStringLiteral("Tribunale_di_Milano_2009|Fratello"), riga(0, 0, 50000));
        f.morte.insert(QStringLiteral("Tribunale_di_Milano_2009|Nipote"), riga(0, 0, 0));
        f.morte.insert(QStringLiteral("Tribunale_di_Milano_2009|Nonno"), riga(10, 20, 30));
        f.criteri.insert(QStringLiteral("Tribunale_di_Milano_2009"), QString());
        ValoriCalcoloVizar v = conPratica(morte ? Morte() : Lesioni());
        // Collects the ordinary changes, so that the two special names below never reach modifica,
        // which would store them as form fields.
        QStringList altre;
        for (const QString &m : modifiche) {
            if (m.startsWith(QLatin1String("txt:imputazione="))) {
                for (QStringList &r : v.righeAcconti)
                    r[3] = m.section(QLatin1Char('='), 1);
            } else if (m.startsWith(QLatin1String("txt:acconto="))) {
                // Column 1 is the currency. Only the first payment is changed, so the values must
                // hold at least one.
                v.righeAcconti.front()[1] = m.section(QLatin1Char('='), 1);
            } else {
                altre << m;
            }
        }
        // The table in use of a court is its own key here: the second
        // lookup of a general criterion falls on the same key.
        if (morte && modifiche.contains(QStringLiteral("txt:cboCategoriaDanneggiati=Nipote")))
            f.criteri.insert(QStringLiteral("Tribunale_di_Milano_2009"), QStringLiteral("dalla tabella in uso"));
        // Runs last, on values already complete, so that a row overrides what the standard case
        // sets.
        modifica(v, altre);
        const QString t = crea(v, f);
        // The presence check comes first: it fails on a refusal, which would let the absence check
        // below pass for the wrong reason. The whole text is printed, since the sentence may stand
        // anywhere.
        QVERIFY2(t.contains(presente), qPrintable(t));
        QVERIFY2(!t.contains(assente), qPrintable(assente));
        // Holds for every option: no combination may leave this mark in the text.
        QVERIFY(!t.contains(QStringLiteral("#ERR#")));
    }
};

// Supplies main() for this test program. The include after it is needed because the Q_OBJECT class
// is defined in this source file, so its generated code must be compiled here too.
QTEST_MAIN(TestTestoMotivazione)
#include "tst_testomotivazione.moc"
