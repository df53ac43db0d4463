/*
 * Prints the analytic report of a damages case from fixture values and checks what was laid out.
 * Most tests adjust the values, wrap them with dati(), print them through righe() and cut the
 * resulting table rows with sezione(); rows are then addressed by position, so a row added to the
 * report shifts the expectations below it. The tests on a single movement skip the layout and read
 * the block of text rows directly from RigheBloccoMovimento(). The last test exports a PDF and
 * reads it back with external programs. Each test builds its own data, so their order does not
 * matter.
 */
#include <QtTest>
#include <QProcess>
#include <QTemporaryDir>

#include "reports/CreaStampaAnalitica.h"
#include "reports/FormatiReport.h"
#include "calc/TestiMovimenti.h"
#include "platform/Impaginatore.h"
#include "support/MovimentiDiProva.h"
#include "support/ProgrammiEsterni.h"
#include "support/ValoriCalcoloDiProva.h"
#include "support/ValoriDiProva.h"

using namespace CasiDiProva;

namespace {

// Builds the input of one print. The defaults switch on eleven section flags and add four
// movements, so a test passes only what it varies. A test that needs other case or user data
// changes the returned object, as intestazione() and piePagina() do.
DatiStampaAnalitica dati(const ValoriCalcoloVizar &v, const QString &sezioni = QStringLiteral("11111111111"), int movimenti = 4)
{
    DatiStampaAnalitica d;
    d.valori = v;
    // The case record is made anew from the death flag, so anything already stored in v.pratica is
    // lost here. Case fields such as the counterparty or the tax code therefore have to be set on
    // the result of dati(), after the call.
    d.valori.pratica = Pratica(v.bVizarDaMorte);
    d.valori.strSezioniDaStampare = sezioni;
    d.movimenti = Movimenti(movimenti);
    d.contesto.strTitoloApplicazione = QStringLiteral("Nerilo Roved ediv ivarovu v6.1.0");
    d.contesto.strNomeUtente = QStringLiteral("Avv. Neri");
    d.contesto.strSocietàUtente = QStringLiteral("Studio Neri");
    return d;
}

// Prints into a new page layout at every call, so rows of an earlier print cannot mix in. The
// layout itself is copied out only when the caller passes `fuori`, which the tests that also read
// paragraphs or the page count need.
QList<RigaLetta> righe(const DatiStampaAnalitica &d, Impaginatore *fuori = nullptr)
{
    Impaginatore vp;
    CreaStampaAnalitica(vp, d);
    if (fuori)
        *fuori = vp;
    return RigheTabelle(vp);
}

// The rows from the one whose first cell is `titolo` to the next title
// of a section (or the end).
QList<RigaLetta> sezione(const QList<RigaLetta> &tutte, const QString &titolo, int quante)
{
    // The match is on the whole text of the first cell, so "DANNO PATRIMONIALE" does not stop at
    // the longer title of a death case. The slice is `quante` rows long whatever they hold: it
    // runs on into the following rows if the number is larger than the section, and is shorter
    // only at the end of the report. That is why several tests compare the size before using fixed
    // positions.
    for (int i = 0; i < tutte.size(); ++i)
        if (!tutte.at(i).celle.isEmpty() && tutte.at(i).celle.first().testo == titolo)
            return tutte.mid(i, quante);
    return {};
}

// The tests refer to these titles by index. The index is neither the print order, which changes
// with the case kind, nor the position of the flag: "INFORMAZIONI AGGIUNTIVE SUL DANNEGGIATO" is
// index 0 here but is switched on by the eleventh flag.
const QStringList TitoliSezioni = {QStringLiteral("INFORMAZIONI AGGIUNTIVE SUL DANNEGGIATO"),
                                   QStringLiteral("DANNO BIOLOGICO"),
                                   QStringLiteral("DANNO MORALE"),
                                   QStringLiteral("Misura del risarcimento secondo le tabelle"),
                                   QStringLiteral("DANNO PATRIMONIALE"),
                                   QStringLiteral("DANNO PATRIMONIALE (per perdita del reddito del defunto)"),
                                   QStringLiteral("DANNI MATERIALI"),
                                   QStringLiteral("ALTRI DANNI"),
                                   QStringLiteral("ACCONTI"),
                                   QStringLiteral("RIEPILOGO"),
                                   QStringLiteral("RIVALUTAZIONE ED INTERESSI"),
                                   QStringLiteral("APPUNTI SULLA PRATICA"),
                                   QStringLiteral("DETTAGLIO DEI MOVIMENTI")};

// Lists the section titles in the order they were printed, repeats included, so comparing the list
// catches a missing, misplaced or doubled section in one step. Rows without cells are skipped
// before first() is called, which needs a list that is not empty.
QStringList titoli(const QList<RigaLetta> &r)
{
    QStringList t;
    for (const RigaLetta &riga : r)
        if (!riga.celle.isEmpty() && TitoliSezioni.contains(riga.celle.first().testo))
            t << riga.celle.first().testo;
    return t;
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table for
// the slot of the same name; QFETCH then reads one column of the current row, and its type and
// name must match addColumn. A failed QCOMPARE or QVERIFY returns from the slot at once, so the
// checks after it do not run for that row.
class TestStampaAnalitica : public QObject
{
    Q_OBJECT

private slots:
    // With every flag set the sections come in the order of the case kind;
    // a kind-2 case is reported as an injury case; a flag left out (or a
    // short string) drops its section.
    void ordineDelleSezioni_data()
    {
        // Flags are read by position: 1 biological, 2 moral, 3 loss of earnings, 4 material, 5
        // other damages, 6 advances, 7 summary, 8 revaluation, 9 movements, 10 notes, 11 further
        // information. In a death case flags 2 and 3 switch on the death versions of those two
        // sections.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("sezioni");
        QTest::addColumn<QStringList>("attesi");
        const QStringList lesioni = {TitoliSezioni[0], TitoliSezioni[1], TitoliSezioni[2], TitoliSezioni[4], TitoliSezioni[6],
                                     TitoliSezioni[7], TitoliSezioni[8], TitoliSezioni[9], TitoliSezioni[10], TitoliSezioni[11],
                                     TitoliSezioni[12]};
        // A death case puts its own moral damage and loss of income before the biological damage,
        // so flags 2 and 3 print ahead of flag 1. From the material damages on, the order is the
        // same as for injuries.
        const QStringList morte = {TitoliSezioni[0], TitoliSezioni[3], TitoliSezioni[5], TitoliSezioni[1], TitoliSezioni[6],
                                   TitoliSezioni[7], TitoliSezioni[8], TitoliSezioni[9], TitoliSezioni[10], TitoliSezioni[11],
                                   TitoliSezioni[12]};
        QTest::newRow("lesioni") << 0 << QStringLiteral("11111111111") << lesioni;
        QTest::newRow("morte") << 1 << QStringLiteral("11111111111") << morte;
        QTest::newRow("eredi") << 2 << QStringLiteral("11111111111") << lesioni;
        QTest::newRow("solo informazioni") << 0 << QStringLiteral("00000000001") << QStringList{TitoliSezioni[0]};
        QTest::newRow("nessuna") << 0 << QStringLiteral("00000000000") << QStringList();
        // One character is enough to print the first section; the ten missing positions count as
        // zero. Many tests below rely on this and pass only as many flags as they need, such as
        // "01" for the moral damage alone.
        QTest::newRow("stringa corta") << 0 << QStringLiteral("1") << QStringList{TitoliSezioni[1]};
        // Worked case: "11011110000" sets flags 1, 2, 4, 5, 6 and 7. The third is zero, so the
        // loss of income is left out between the moral and the biological damage, and printing
        // ends with the summary.
        QTest::newRow("morte senza patrimoniale") << 1 << QStringLiteral("11011110000")
                                                  << QStringList{TitoliSezioni[3], TitoliSezioni[1], TitoliSezioni[6],
                                                                 TitoliSezioni[7], TitoliSezioni[8], TitoliSezioni[9]};
    }
    void ordineDelleSezioni()
    {
        QFETCH(int, tipo);
        QFETCH(QString, sezioni);
        QFETCH(QStringList, attesi);
        const ValoriCalcoloVizar v = tipo == 1 ? Morte() : tipo == 2 ? Eredi() : Lesioni();
        Impaginatore vp;
        const auto r = righe(dati(v, sezioni), &vp);
        // An empty expected list, as in the row with only zeros, still passes through a real
        // print: the header rows exist, but none of them begins with a section title.
        QCOMPARE(titoli(r), attesi);
        // The header tables are always there.
        QVERIFY(!r.isEmpty());
        // The first header row shows which layout was chosen. Kind 2 must start with the date of
        // the accident like an injury case, not with the name of the deceased.
        QCOMPARE(r.first().celle.first().testo,
                 tipo == 1 ? QStringLiteral("Cognome e Nome del defunto:") : QStringLiteral("Data del sinistro:"));
    }

    // The summary and the movement detail each open a page, whatever room is
    // left; every other section starts on a new page only when the page
    // before has no room for its first row.
    void saltiDiPagina_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("lesioni") << 0;
        QTest::newRow("morte") << 1;
        QTest::newRow("eredi") << 2;
    }
    void saltiDiPagina()
    {
        QFETCH(int, tipo);
        const ValoriCalcoloVizar v = tipo == 1 ? Morte() : tipo == 2 ? Eredi() : Lesioni();
        // Three mixes of sections change how much stands before a forced break: a full report,
        // then summary, revaluation and movements, then the summary followed directly by the
        // movements. In the last one the movement detail must still leave a page that is only
        // partly used.
        for (const QString &sezioni : {QStringLiteral("11111111111"), QStringLiteral("00000011100"), QStringLiteral("00000010100")}) {
            Impaginatore vp;
            const auto r = righe(dati(v, sezioni), &vp);
            // The lower limit of the printable area: the A4 height less a bottom margin of 20 mm,
            // in the unit Twips() returns, which is also the unit of the row positions.
            const double fondo = Impaginatore::AltezzaA4 - Twips(QStringLiteral("20mm"));
            // Starts at 1 because every check compares a row with the one before it. The row at 0
            // belongs to the header tables, so no section title is missed.
            for (int i = 1; i < r.size(); ++i) {
                const QString primo = r.at(i).celle.first().testo;
                const bool forzato = primo == QLatin1String("RIEPILOGO") || primo == QLatin1String("DETTAGLIO DEI MOVIMENTI");
                if (forzato) {
                    // Exactly one page further: the same page means the break was lost, and two
                    // pages further means an empty page was left in between.
                    QVERIFY2(r.at(i).pagina == r.at(i - 1).pagina + 1, qPrintable(sezioni + QLatin1Char(' ') + primo));
                } else if (TitoliSezioni.contains(primo) && r.at(i).pagina != r.at(i - 1).pagina) {
                    // The row would not have fitted on the page before.
                    const double altezza = r.at(i + 1).alto - r.at(i).alto;
                    // The height of the title row is the distance to the next row's top, and the
                    // row before it is taken to be as tall. Its top plus two such heights, with a
                    // tolerance of 200, must pass the lower limit; if not, the title would have
                    // fitted and the break came too early.
                    QVERIFY2(r.at(i - 1).alto + 2 * altezza + 200 > fondo, qPrintable(primo));
                }
            }
        }
    }

    // A text holding "|" stays one cell: the notes, a description, a name.
    void barraNeiDatiResta()
    {
        ValoriCalcoloVizar v = Lesioni();
        // One bar goes into a name that the header prints; the notes and the second expense of the
        // injury fixture already hold one each.
        testo(v, QStringLiteral("txtDanneggiato"), QStringLiteral("Rossi | Mario"));
        const auto r = righe(dati(v));
        const auto appunti = sezione(r, QStringLiteral("APPUNTI SULLA PRATICA"), 3);
        QCOMPARE(appunti.size(), 3);
        // The number of cells is what proves the point. The joined text of a row also puts "|"
        // between cells, so testo() would look the same whether the note stayed whole or was split
        // in two.
        QCOMPARE(appunti.at(2).celle.size(), 1);
        QCOMPARE(appunti.at(2).celle.first().testo, QStringLiteral("Perizia di parte | in attesa della CTU"));
        // "Importo" is the first cell of the head row of the expense grid in the material damages,
        // so index 1 is the first expense and index 2 the second, the one whose description holds
        // the bar.
        const auto spese = sezione(r, QStringLiteral("Importo"), 3);
        QCOMPARE(spese.at(2).celle.size(), 4);
        QCOMPARE(spese.at(2).celle.at(3).testo, QStringLiteral("Visita | ecografia"));
        QCOMPARE(r.at(1).celle.size(), 4);
        QCOMPARE(r.at(1).celle.at(1).testo, QStringLiteral("Rossi | Mario"));
    }

    // The case line, the ages and the tax code of the header.
    void intestazione_data()
    {
        QTest::addColumn<bool>("morte");
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("controparte");
        QTest::addColumn<QString>("mesi");
        QTest::addColumn<QString>("mesiDefunto");
        QTest::addColumn<QString>("rigaPratica");
        QTest::addColumn<QString>("età");
        // Without a counterparty the case line ends after the number; with one it goes on with
        // "(name contro counterparty)". The months follow the same idea: "1" gives "38 anni e 1
        // mese", "2" gives "e 2 mesi", and "0" leaves the years alone.
        QTest::newRow("non registrata") << false << "12/2008" << "" << "1" << ""
                                        << "Stampa analitica della pratica n. 12/2008" << "38 anni e 1 mese";
        QTest::newRow("copia con parti") << false << "12/2008-2" << "Alfa S.p.A." << "0" << ""
                                         << "Stampa analitica della pratica n. 12/2008-2 (Rossi Mario contro Alfa S.p.A.)"
                                         << "38 anni";
        QTest::newRow("morte") << true << "7/2011" << "Beta" << "2" << "1"
                               << "Stampa analitica della pratica n. 7/2011 (Bianchi Anna contro Beta)" << "65 anni e 2 mesi";
        // An empty months field behaves like "0" for the survivor's age, so the text is just "65
        // anni". The "0" for the deceased also makes the test clear the years, which removes the
        // bracket with the age at the accident.
        QTest::newRow("morte senza età") << true << "7/2011" << "" << "" << "0"
                                         << "Stampa analitica della pratica n. 7/2011" << "65 anni";
    }
    void intestazione()
    {
        QFETCH(bool, morte);
        QFETCH(QString, etichetta);
        QFETCH(QString, controparte);
        QFETCH(QString, mesi);
        QFETCH(QString, mesiDefunto);
        QFETCH(QString, rigaPratica);
        QFETCH(QString, età);
        ValoriCalcoloVizar v = morte ? Morte() : Lesioni();
        v.strEtichettaPratica = etichetta;
        testo(v, QStringLiteral("txtMesi"), mesi);
        testo(v, QStringLiteral("txtMesiDefunto"), mesiDefunto);
        // The fixture has an age in years for the deceased. Zero months alone would still leave
        // those years to print, so both fields are set to zero to reach the case with no age.
        if (mesiDefunto == QLatin1String("0"))
            testo(v, QStringLiteral("txtAnniDefunto"), QStringLiteral("0"));
        // All flags are zero: the header and the paragraphs above it print whatever sections are
        // chosen, and here nothing follows them.
        DatiStampaAnalitica d = dati(v, QStringLiteral("00000000000"));
        d.valori.pratica.strControparte = controparte;
        Impaginatore vp;
        const auto r = righe(d, &vp);
        const QStringList paragrafi = ParagrafiStampati(vp);
        QCOMPARE(paragrafi.first(), d.contesto.strTitoloApplicazione);
        QCOMPARE(paragrafi.last(), rigaPratica);
        if (!morte) {
            // An injury case prints only the application title and the case line. A death case
            // puts its own heading between the two, which is why the case line is looked up as the
            // last paragraph and not by index.
            QCOMPARE(paragrafi.size(), 2);
            QCOMPARE(r.at(1).testo(), QStringLiteral("15-03-2001|Rossi Mario|10-05-1962|") + età);
            QCOMPARE(r.at(2).testo(), QStringLiteral("Tabella utilizzata:||N.B.: utilizzata colonna 39 per 38 anni compiuti"));
            QCOMPARE(r.at(3).testo(), QStringLiteral("Tribunale di Milano 2009 (decorrenza: 01-01-2009)"));
            QCOMPARE(r.at(5).testo(), QStringLiteral("|20%|80%|20-12-2025"));
            QVERIFY(r.at(3).celle.first().grassetto);
            // The two layouts share no row positions: the table name stands in row 3 here and in
            // row 4 for a death case. The checks below would read the wrong rows for an injury
            // case.
            return;
        }
        QCOMPARE(paragrafi.at(1), QStringLiteral("DANNO MORALE DA MORTE DEL CONGIUNTO"));
        // The bracket with the age is part of the name cell, so the row keeps two cells with or
        // without it.
        QCOMPARE(r.at(0).testo(), mesiDefunto == QLatin1String("1")
                                      ? QStringLiteral("Cognome e Nome del defunto:|Bianchi Luigi (età alla data del sinistro: 70 anni e 1 mesi)")
                                      : QStringLiteral("Cognome e Nome del defunto:|Bianchi Luigi"));
        QCOMPARE(r.at(4).testo(), QStringLiteral("Tabella utilizzata:|Tribunale di Milano 2009 (decorrenza: 01-01-2009)"));
        QCOMPARE(r.at(5).testo(), QStringLiteral("Cognome e Nome del congiunto/convivente:|Bianchi Anna (c.f.: BNCNNA45B42F205X)"));
        QCOMPARE(r.at(6).testo(), QStringLiteral("Rapporto del danneggiato con il defunto:|Coniuge"));
        QCOMPARE(r.at(7).testo(), QStringLiteral("Data di nascita (del congiunto):|02-02-1945|Età alla data del sinistro:|") + età);
    }

    // The age-column note only while its label is visible; the free-text
    // relation only while its field is visible; no tax code, no part.
    void intestazioneCampiNascosti()
    {
        ValoriCalcoloVizar v = Lesioni();
        // Hiding the label empties its cell but does not remove it: the row still has three cells,
        // shown by the two bars in the expected text.
        v.visibili.insert(QStringLiteral("lblDanneggiato(12)"), false);
        QCOMPARE(righe(dati(v, QStringLiteral("0"))).at(2).testo(), QStringLiteral("Tabella utilizzata:||"));
        ValoriCalcoloVizar m = Morte();
        testo(m, QStringLiteral("txtCategoriaDanneggiato"), QStringLiteral("Convivente da 20 anni"));
        DatiStampaAnalitica d = dati(m, QStringLiteral("0"));
        // The tax code is part of the case record and the relation is part of the values, so they
        // are cleared and set in different objects. Without a code the whole "(c.f.: ...)" goes,
        // brackets included.
        d.valori.pratica.strCFDanneggiato.clear();
        QCOMPARE(righe(d).at(5).testo(), QStringLiteral("Cognome e Nome del congiunto/convivente:|Bianchi Anna"));
        QCOMPARE(righe(d).at(6).testo(), QStringLiteral("Rapporto del danneggiato con il defunto:|Convivente da 20 anni"));
    }

    // The biological section of a full case, row by row.
    void sezioneBiologico()
    {
        const auto r = sezione(righe(dati(Lesioni(), QStringLiteral("1"))), QStringLiteral("DANNO BIOLOGICO"), 16);
        // The fixture figures agree with one another, which helps when one has to change. 12
        // points at 2.500,00 make 30.000,00, and 80% of that is 24.000,00; the 10% increase gives
        // 26.400,00. Thirty days at 100,00 come to 2.400,00 after the 80%, the partial rows
        // 2.400,00 + 600,00 make 3.000,00, and the total is 26.400,00 + 2.400,00 + 3.000,00 =
        // 31.800,00. Lire are euro times 1936,27.
        const QStringList attese = {
            QStringLiteral("DANNO BIOLOGICO"),
            QString(),
            QStringLiteral("Invalidità permanente"),
            QStringLiteral("Punti di invalidità permanente|12%|Valore punto con correzione età|€. 2.500,00\nL. 4.840.675|"
                           "Invalidità permanente (I.P.)(80%)|€. 24.000,00\nL. 46.470.480"),
            QStringLiteral("Valore per punto base|€. 2.800,00|Valore punto modificabile dall'utente|€. 0,00\nL. 0|"
                           "Aumento o diminuzione a scelta dell'utente: 10,00%|€. 26.400,00\nL. 51.117.528"),
            QStringLiteral("Coefficiente di riduzione per età|0,893||||"),
            QStringLiteral("Invalidità temporanea"),
            QStringLiteral("|||Valore giornaliero (da tabella)|€. 100,00|L. 193.627|"),
            QStringLiteral("|||Valore modificabile dall'utente|€. 0,00|L. 0|"),
            QStringLiteral("Giorni|30|al|100|%|Invalidità temporanea assoluta (I.T.A.) (80%)|€. 2.400,00|L. 4.647.048"),
            QStringLiteral("Giorni|60|al|50|%|Parziale 1|€. 2.400,00|L. 4.647.048"),
            QStringLiteral("Giorni|30|al|25|%|Parziale 2|€. 600,00|L. 1.161.762"),
            QStringLiteral("Giorni||al||%|Parziale 3|€. 0,00|L. 0"),
            QStringLiteral("Giorni||al||%|Parziale 4|€. 0,00|L. 0"),
            QStringLiteral("|||||Invalidità temporanea parziale (I.T.P.) (80%)|€. 3.000,00|L. 5.808.810"),
            QStringLiteral("|TOTALE DANNO BIOLOGICO (80%)|€. 31.800,00|L. 61.573.386|")};
        // Checked before the loop because at() needs a valid index: a shorter slice has to fail
        // here instead of stopping the test program.
        QCOMPARE(r.size(), 16);
        for (int i = 0; i < attese.size(); ++i)
            QCOMPARE(r.at(i).testo(), attese.at(i));
        // Style is checked on single cells: the title and the subtitle are bold, while the caption
        // of the total is not. The joined text compared above says nothing about bold or
        // alignment.
        QVERIFY(r.at(0).celle.first().grassetto && r.at(2).celle.first().grassetto && !r.at(15).celle.at(1).grassetto);
        QCOMPARE(r.at(2).celle.first().allineamento, int(Allineamento::Sinistra));
        QCOMPARE(r.at(3).celle.at(3).allineamento, int(Allineamento::Destra));
    }

    // Table A of the moral damage by the liquidation kind and its measure.
    void sezioneMorale_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("misura");
        QTest::addColumn<int>("base");
        QTest::addColumn<QStringList>("attese");
        // The measure is appended to this text, which already ends in a space. When no measure
        // option matches, the expected row therefore has two spaces before "della sola".
        const QString perc = QStringLiteral("Liquidazione a percentuale sul danno biologico nella misura di ");
        const QString quota = QStringLiteral("Danno morale su biologico (80%)|€. 8.800,00|L. 17.039.176|");
        QTest::newRow("1/4 sola permanente") << 0 << 0 << 0 << QStringList{perc + "1/4 della sola invalidità permanente", quota};
        // Measure 4 prints the fraction typed by the user, and the test types 3 and 0. The
        // denominator is only shown, not divided by, so "3/0" appears as entered. Base 1 changes
        // the end of the row to the sum of permanent and temporary invalidity.
        QTest::newRow("frazione permanente e temporanea")
            << 0 << 4 << 1 << QStringList{perc + "3/0 della somma delle invalidità permanente e temporanea", quota};
        // Measure 5 prints the typed percentage, 35, followed by "%". The amount below stays
        // 8.800,00 in each percentage row because the options change the wording and not the
        // figures of the fixture.
        QTest::newRow("percentuale") << 0 << 5 << 0 << QStringList{perc + "35% della sola invalidità permanente", quota};
        QTest::newRow("nessuna misura") << 0 << 6 << 0 << QStringList{perc + " della sola invalidità permanente", quota};
        // Per point, 12 points at 300,00 are 3.600,00 and 80% of them 2.880,00. In lire that is
        // 5.576.457,6, printed as 5.576.458.
        QTest::newRow("a punto") << 1 << 1 << 0
                                 << QStringList{QStringLiteral("Liquidazione a punto inserita dall'utente"),
                                                QStringLiteral("Valore libero per punto|€. 300,00|L. 580.881|"),
                                                QStringLiteral("Punti di invalidità permanente|12||"),
                                                QStringLiteral("Danno morale a punto (80%)|€. 2.880,00|L. 5.576.458|")};
        QTest::newRow("forfait") << 2 << 1 << 0
                                 << QStringList{QStringLiteral("Liquidazione a forfait"),
                                                QStringLiteral("Danno morale a forfait (senza concorso di colpa)|€. 5.000,00|L. 9.681.350|")};
        // A kind that matches no option leaves table A with its heading only, so the heading of
        // table B comes right after it.
        QTest::newRow("nessun tipo") << 3 << 1 << 0 << QStringList();
    }
    void sezioneMorale()
    {
        QFETCH(int, tipo);
        QFETCH(int, misura);
        QFETCH(int, base);
        QFETCH(QStringList, attese);
        ValoriCalcoloVizar v = Lesioni();
        v.opzioni.insert(QStringLiteral("optTipoLiquidazione"), tipo);
        v.opzioni.insert(QStringLiteral("optMisuraPercentuale"), misura);
        v.opzioni.insert(QStringLiteral("optSuInvalidità"), base);
        testo(v, QStringLiteral("txtNumeratore"), QStringLiteral("3"));
        testo(v, QStringLiteral("txtDenominatore"), QStringLiteral("0"));
        testo(v, QStringLiteral("txtPerc"), QStringLiteral("35"));
        importo(v, QStringLiteral("txtValoreLiberoPerPunto"), QStringLiteral("300,00"));
        // The two fields are not interchangeable: the amount of txtForfait is the one printed for
        // the per-point kind, while the lump-sum kind prints txtForfait2. Different values in the
        // two make a swap visible.
        importo(v, QStringLiteral("txtForfait"), QStringLiteral("2.880,00"));
        importo(v, QStringLiteral("txtForfait2"), QStringLiteral("5.000,00"));
        // Three opening rows, the expected rows, and one more that must already be the heading of
        // table B. With an empty expected list the slice has four rows and that heading is at
        // index 3.
        const auto r = sezione(righe(dati(v, QStringLiteral("01"))), QStringLiteral("DANNO MORALE"), 3 + attese.size() + 1);
        QCOMPARE(r.at(2).testo(), QStringLiteral("Danno morale \"base\""));
        QCOMPARE(r.at(2).celle.first().allineamento, int(Allineamento::Centro));
        for (int i = 0; i < attese.size(); ++i)
            QCOMPARE(r.at(3 + i).testo(), attese.at(i));
        // Table B follows: the amounts of the other kinds are not printed.
        QCOMPARE(r.last().testo(), QStringLiteral("Danno morale su altri parametri (opzionali)"));
        // With no expected rows the slice ends at index 3 and index 4 would be out of range.
        // Otherwise index 4 is the second expected row, which carries an amount in its second cell
        // for each of the three kinds.
        if (attese.size() > 1)
            QCOMPARE(r.at(4).celle.at(1).allineamento, int(Allineamento::Destra));
    }

    // The rest of the moral damage: other items, daily value, five rows, total.
    void sezioneMoraleAltriParametri()
    {
        // The slice starts from the heading of table B, not from the section title, so the indexes
        // do not depend on how many rows table A prints.
        const auto r = sezione(righe(dati(Lesioni(), QStringLiteral("01"))), QStringLiteral("Danno morale su altri parametri (opzionali)"), 18);
        QCOMPARE(r.size(), 18);
        // 50,00 euro are 96.813,5 lire, printed as 96.814. In the daily rows further down, 30 days
        // at 20,00 make 600,00, and 80% of that is the 480,00 expected.
        QCOMPARE(r.at(2).testo(), QStringLiteral("Giorni di degenza|10|Valore di tabella|€. 50,00|L. 96.814|"));
        QCOMPARE(r.at(3).testo(), QStringLiteral("||Valore dell'utente|€. 0,00|L. 0|"));
        QCOMPARE(r.at(8).testo(), QStringLiteral("||Totale (80%)|€. 800,00|L. 1.549.016|"));
        QCOMPARE(r.at(10).testo(), QStringLiteral("||Valore giornaliero per danno morale|€. 20,00|L. 38.725|"));
        QCOMPARE(r.at(11).testo(), QStringLiteral("Giorni|30|al|100|%||€. 480,00|L. 929.410|"));
        QCOMPARE(r.at(15).testo(), QStringLiteral("Giorni||al||%||€. 0,00|L. 0|"));
        // A spacer row keeps all nine cells of the daily grid, hence eight bars. The fifth daily
        // row, just before it, is printed with its labels and zero amounts although nothing was
        // entered.
        QCOMPARE(r.at(16).testo(), QStringLiteral("||||||||"));
        QCOMPARE(r.at(17).testo(), QStringLiteral("||TOTALE DANNO MORALE (80%)|€. 11.080,00|L. 21.453.872|"));
    }

    // The two sections of a death case, over the income, share and loss options.
    void sezioniMorte_data()
    {
        QTest::addColumn<int>("reddito");
        QTest::addColumn<int>("pensione");
        QTest::addColumn<int>("quota");
        QTest::addColumn<int>("perdita");
        QTest::addColumn<QString>("mesi");
        QTest::addColumn<QString>("rigaReddito");
        QTest::addColumn<QString>("rigaQuota");
        QTest::addColumn<QString>("rigaPerdita");
        // Only the captions and the chosen method vary between the rows. The share stays at
        // 4.000,00 whether the caption says 1/3, 2/3 or 2/5, because the report prints the amount
        // it is given and does not work it out again from the fraction.
        const QString effettivo = QStringLiteral("Reddito effettivo annuo netto|€. 12.000,00|L. 23.235.240|");
        const QString terzo = QStringLiteral("Quota di reddito annuale del defunto persa dal congiunto ((1/3))|€. 4.000,00|L. 7.745.080|");
        QTest::newRow("periodo con mesi")
            << 0 << 0 << 1 << 0 << "6" << effettivo << terzo
            << "Perdita rapportata a 10 anni e 6 mesi della quota di reddito annuo capitalizzata a Valore Attuale (VA) al tasso "
               "annuo del 2,50%|€. 36.542,88|L. 70.756.882|";
        // Months of "0" drop " e 6 mesi" from the sentence and leave the amount as it is, since
        // the amount comes from the fixture and not from the period.
        QTest::newRow("periodo senza mesi")
            << 0 << 0 << 1 << 0 << "0" << effettivo << terzo
            << "Perdita rapportata a 10 anni della quota di reddito annuo capitalizzata a Valore Attuale (VA) al tasso annuo del "
               "2,50%|€. 36.542,88|L. 70.756.882|";
        QTest::newRow("intera vita, a scelta")
            << 1 << 0 << 4 << 1 << "6" << "Reddito presunto (triplo della pensione sociale)|€. 12.000,00|L. 23.235.240|"
            << "Quota di reddito annuale del defunto persa dal congiunto ((2/5))|€. 4.000,00|L. 7.745.080|"
            << "Perdita rapportata all'intera vita del congiunto danneggiato (presunta su tabelle capitalizzazione Femmine 2007)|"
               "€. 0,00|L. 0|";
        // Share option 5 is not one of the fixed fractions and prints the user's 2/5, just as
        // option 4 does. The pension option matters only with presumed income, where 1 adds the
        // social increase to the caption.
        QTest::newRow("forfait, nessuna quota")
            << 1 << 1 << 5 << 2 << "6"
            << "Reddito presunto (triplo della pensione sociale + maggiorazione sociale)|€. 12.000,00|L. 23.235.240|"
            << "Quota di reddito annuale del defunto persa dal congiunto ((2/5))|€. 4.000,00|L. 7.745.080|"
            << "Perdita rapportata al reddito perso determinata a forfait|€. 0,00|L. 0|";
        // Loss option 3 prints the same caption as 2, so a value outside the known methods reads
        // as a lump sum. Share option 3 is the fixed fraction 2/3 and ignores the 2 and 5 typed by
        // the test.
        QTest::newRow("nessun metodo") << 0 << 0 << 3 << 3 << "6" << effettivo
                                       << "Quota di reddito annuale del defunto persa dal congiunto ((2/3))|€. 4.000,00|L. 7.745.080|"
                                       << "Perdita rapportata al reddito perso determinata a forfait|€. 0,00|L. 0|";
    }
    void sezioniMorte()
    {
        QFETCH(int, reddito);
        QFETCH(int, pensione);
        QFETCH(int, quota);
        QFETCH(int, perdita);
        QFETCH(QString, mesi);
        QFETCH(QString, rigaReddito);
        QFETCH(QString, rigaQuota);
        QFETCH(QString, rigaPerdita);
        ValoriCalcoloVizar v = Morte();
        v.opzioni.insert(QStringLiteral("optTipoRedditoGenerica"), reddito);
        v.opzioni.insert(QStringLiteral("optTriploPensione"), pensione);
        v.opzioni.insert(QStringLiteral("optQuotaReddito"), quota);
        v.opzioni.insert(QStringLiteral("optDPTipoPerditaReddito"), perdita);
        testo(v, QStringLiteral("txtPerditaMesi"), mesi);
        testo(v, QStringLiteral("txtNumReddito"), QStringLiteral("2"));
        testo(v, QStringLiteral("txtDenReddito"), QStringLiteral("5"));
        // "011" leaves out the biological damage and prints the two death sections, so one print
        // serves both slices below.
        const auto tutte = righe(dati(v, QStringLiteral("011")));
        const auto morale = sezione(tutte, QStringLiteral("Misura del risarcimento secondo le tabelle"), 10);
        // The medium amount is the base here: 150.000,00 plus 10% is 165.000,00, and 75% of that
        // 123.750,00. Times 1936,27 this gives 239.613.412,5 lire, and the expected text is
        // 239.613.412, so the half does not go up in this row.
        const QStringList attese = {QStringLiteral("Misura del risarcimento secondo le tabelle"),
                                    QString(),
                                    QStringLiteral("|EURO|LIRE|||"),
                                    QStringLiteral("Importo minimo|€. 100.000,00|L. 193.627.000|||"),
                                    QStringLiteral("Importo medio|€. 150.000,00|L. 290.440.500|||"),
                                    QStringLiteral("Importo massimo|€. 200.000,00|L. 387.254.000|||"),
                                    QStringLiteral("Valore inserito dall'utente|€. 0,00|L. 0|||"),
                                    QStringLiteral("Aumento o diminuzione a scelta dell'utente: 10,00%|€. 165.000,00|L. 319.484.550|||"),
                                    QString(),
                                    QStringLiteral("TOTALE DANNO MORALE DA MORTE (75)|€. 123.750,00|L. 239.613.412|")};
        for (int i = 0; i < attese.size(); ++i)
            QCOMPARE(morale.at(i).testo(), attese.at(i));
        QCOMPARE(morale.at(9).celle.first().allineamento, int(Allineamento::Destra));
        QVERIFY(morale.at(2).celle.at(1).grassetto);

        // The title has to be the full one of the death case, because sezione() compares whole
        // cells. The total in the last row is 75% of the loss above it: 36.542,88 becomes
        // 27.407,16, also in the rows whose own method prints zero.
        const auto patrimoniale = sezione(tutte, QStringLiteral("DANNO PATRIMONIALE (per perdita del reddito del defunto)"), 9);
        QCOMPARE(patrimoniale.at(3).testo(), rigaReddito);
        QCOMPARE(patrimoniale.at(4).testo(), rigaQuota);
        QCOMPARE(patrimoniale.at(6).testo(), QStringLiteral("Danno patrimoniale subito dal congiunto|||"));
        QVERIFY(patrimoniale.at(6).celle.first().grassetto);
        QCOMPARE(patrimoniale.at(7).testo(), rigaPerdita);
        QCOMPARE(patrimoniale.at(8).testo(), QStringLiteral("TOTALE DANNO PATRIMONIALE (75)|€. 27.407,16|L. 53.067.662|"));
    }

    // A negative increase keeps its sign and two decimals.
    void aumentoMorteNegativo()
    {
        ValoriCalcoloVizar v = Morte();
        // Typed with one decimal and printed with two. Only the start of the row is compared, so
        // this test says nothing about the amounts after the bar.
        testo(v, QStringLiteral("txtAumentoDiminuzioneMorte"), QStringLiteral("-12,5"));
        const auto r = sezione(righe(dati(v, QStringLiteral("01"))), QStringLiteral("Misura del risarcimento secondo le tabelle"), 8);
        QVERIFY(r.at(7).testo().startsWith(QStringLiteral("Aumento o diminuzione a scelta dell'utente: -12,50%|")));
    }

    // The loss of earnings of an injury case: the income row by option,
    // every table printed.
    void sezionePatrimoniale_data()
    {
        QTest::addColumn<int>("reddito");
        QTest::addColumn<int>("pensione");
        QTest::addColumn<QString>("riga");
        QTest::newRow("effettivo") << 0 << 0 << "Reddito effettivo annuo netto|€. 30.000,00|L. 58.088.100||";
        QTest::newRow("triplo") << 1 << 0 << "Triplo della pensione sociale|€. 30.000,00|L. 58.088.100||";
        QTest::newRow("maggiorato") << 1 << 1 << "Triplo della pensione sociale + maggiorazione sociale|€. 30.000,00|L. 58.088.100||";
        // Neither option has a known value. Any income option other than 0 is read as presumed
        // income, and any pension option other than 0 as the one with the increase, so 2 and 2
        // print the same caption as 1 and 1.
        QTest::newRow("nessuna opzione") << 2 << 2 << "Triplo della pensione sociale + maggiorazione sociale|€. 30.000,00|L. 58.088.100||";
    }
    void sezionePatrimoniale()
    {
        QFETCH(int, reddito);
        QFETCH(int, pensione);
        QFETCH(QString, riga);
        ValoriCalcoloVizar v = Lesioni();
        // The income options share their keys with the death case but lead to different captions:
        // here the text begins with "Triplo", without the "Reddito presunto" of sezioniMorte().
        v.opzioni.insert(QStringLiteral("optTipoRedditoGenerica"), reddito);
        v.opzioni.insert(QStringLiteral("optTriploPensione"), pensione);
        v.opzioni.insert(QStringLiteral("optApplicaDPIP"), 1);
        const auto r = sezione(righe(dati(v, QStringLiteral("001"))), QStringLiteral("DANNO PATRIMONIALE"), 20);
        QCOMPARE(r.size(), 20);
        QCOMPARE(r.at(3).testo(), riga);
        QCOMPARE(r.at(6).testo(), QStringLiteral("Maschi 2007|10%|18,5432"));
        QCOMPARE(r.at(6).celle.at(1).allineamento, int(Allineamento::Centro));
        QCOMPARE(r.at(7).testo(), QStringLiteral("Invalidità specifica (punti)|10%|"));
        // The line break is inside one cell: the row still has five, counting the two empty ones
        // on the left and the one at the end.
        QCOMPARE(r.at(9).testo(), QStringLiteral("||DANNO PATRIMONIALE (80%)\n(lavorativo specifico permanente)|€. 40.053,31|L. 77.554.023|"));
        QCOMPARE(r.at(15).testo(), QStringLiteral("Giorni||al||%|Temporanea 5|€. 0,00|L. 0|"));
        QCOMPARE(r.at(19).testo(), QStringLiteral("||TOTALE DANNO PATRIMONIALE (80%)|€. 43.998,51|L. 85.192.995|"));
    }

    // Material damages, other damages and advances; empty grids keep their
    // head rows and the totals.
    void sezioniMaterialiAltriAcconti()
    {
        ValoriCalcoloVizar v = Lesioni();
        const auto r = righe(dati(v, QStringLiteral("000111")));
        const auto materiali = sezione(r, QStringLiteral("DANNI MATERIALI"), 12);
        QCOMPARE(materiali.at(0).celle.first().allineamento, int(Allineamento::Sinistra));
        // Grid rows show the amount as it was entered, here in lire and without a currency mark:
        // 968.135 lire are 500,00 euro. The summary rows below the grid print both currencies with
        // their marks.
        QCOMPARE(materiali.at(3).testo(), QStringLiteral("968.135|10-06-2001|Danni a cose|Riparazione auto"));
        QCOMPARE(materiali.at(5).testo(), QStringLiteral("Spese mediche|€. 1.500,00|L. 2.904.405|"));
        QCOMPARE(materiali.at(11).testo(), QStringLiteral("TOTALE DANNI MATERIALI|€. 1.600,00|L. 3.098.032|"));
        const auto altri = sezione(r, QStringLiteral("ALTRI DANNI"), 10);
        // An item without a description keeps its letter and its zero amounts, so the lettering of
        // the items after it does not move.
        QCOMPARE(altri.at(3).testo(), QStringLiteral("B) |€. 0,00|L. 0|"));
        QCOMPARE(altri.at(4).testo(), QStringLiteral("C) Lucro cessante familiare|€. 0,00|L. 0|"));
        QCOMPARE(altri.at(7).testo(), QStringLiteral("|€. 1.000,00|L. 1.936.270|"));
        // The row at index 7 is before the reduction: 80% of 1.000,00 is the 800,00 of this total.
        QCOMPARE(altri.at(9).testo(), QStringLiteral("TOTALE ALTRI DANNI|€. 800,00|L. 1.549.016|"));
        const auto acconti = sezione(r, QStringLiteral("ACCONTI"), 7);
        QCOMPARE(acconti.at(2).testo(), QStringLiteral("Data|Importo|Imputazione|Causale"));
        QCOMPARE(acconti.at(3).testo(), QStringLiteral("01-09-2001|9.681.350|al Capitale|Acconto assicurazione"));
        QCOMPARE(acconti.at(5).testo(), QStringLiteral("|||"));
        QCOMPARE(acconti.at(6).testo(), QStringLiteral("ACCONTI VERSATI|€. 7.000,00|L. 13.553.890|"));

        v.righeDanniMateriali.clear();
        // The two kinds of empty grid differ. With no rows at all, the head row is followed at
        // once by the medical expenses. One row of blank fields is still a row and prints as four
        // empty cells, although the stored row has five fields.
        v.righeAcconti = {{QString(), QString(), QString(), QString(), QString()}};
        const auto vuote = righe(dati(v, QStringLiteral("000101")));
        QCOMPARE(sezione(vuote, QStringLiteral("Importo"), 2).at(1).testo(), QStringLiteral("Spese mediche|€. 1.500,00|L. 2.904.405|"));
        QCOMPARE(sezione(vuote, QStringLiteral("Data"), 2).at(1).testo(), QStringLiteral("|||"));
    }

    // The summary by layout and aestimatio: row counts, notes, strike-through.
    void riepilogo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("senzaAestimatio");
        QTest::newRow("lesioni") << 0 << false;
        QTest::newRow("lesioni senza aestimatio") << 0 << true;
        QTest::newRow("morte") << 1 << false;
        QTest::newRow("morte senza aestimatio") << 1 << true;
        QTest::newRow("eredi") << 2 << false;
    }
    void riepilogo()
    {
        QFETCH(int, tipo);
        QFETCH(bool, senzaAestimatio);
        ValoriCalcoloVizar v = tipo == 1 ? Morte() : tipo == 2 ? Eredi() : Lesioni();
        testo(v, QStringLiteral("chkNonCalcolareAestimatio"), senzaAestimatio ? QStringLiteral("1") : QStringLiteral("0"));
        const bool morte = tipo == 1;
        // A death case has one damage row more than the others. Every position after the damage
        // block is computed from this number, so it must change together with the list of amount
        // rows.
        const int righeDanni = morte ? 12 : 11;
        // Four heading rows, the damage rows, and four more: the total, one row that is not
        // checked, the advances and their note.
        const auto r = sezione(righe(dati(v, QStringLiteral("0000001"))), QStringLiteral("RIEPILOGO"), 4 + righeDanni + 4);
        QCOMPARE(r.at(2).celle.at(2).testo, senzaAestimatio
                                              ? QStringLiteral("Liquidazione rapportata alla data dell'illecito (senza applicare la c.d. \"aestimatio\")")
                                              : QStringLiteral("Liquidazione rapportata alla data dell'illecito (c.d. \"aestimatio\")"));
        const auto danni = r.mid(4, righeDanni);
        // Row numbers from 1 that carry amounts; the rest are notes, and the last row of the block
        // has a single cell. For injuries the notes are 2, 5, 8 and 10 of 11, for a death case 2,
        // 4, 6, 9 and 11 of 12.
        const QList<int> importi = morte ? QList<int>{1, 3, 5, 7, 8, 10} : QList<int>{1, 3, 4, 6, 7, 9};
        for (int i = 1; i <= righeDanni; ++i) {
            const RigaLetta &riga = danni.at(i - 1);
            if (importi.contains(i)) {
                QCOMPARE(riga.celle.size(), 5);
                // Cells 3 and 4 hold the aestimatio pair and cells 1 and 2 the ordinary amounts.
                // Leaving the aestimatio out does not remove its figures: they stay on paper
                // struck through, and the ordinary pair must not be touched.
                QCOMPARE(riga.celle.at(3).barrato, senzaAestimatio);
                QVERIFY(!riga.celle.at(1).barrato);
            } else if (i < righeDanni) {
                // Notes under the aestimatio pair, never struck through.
                QCOMPARE(riga.celle.size(), 4);
                // A note row has four cells instead of five because one cell covers both
                // aestimatio columns, and the text is centred over the pair.
                QCOMPARE(riga.celle.at(3).allineamento, int(Allineamento::Centro));
                QVERIFY(!riga.celle.at(3).barrato);
            } else {
                QCOMPARE(riga.celle.size(), 1);
            }
        }
        if (morte) {
            QCOMPARE(danni.at(0).testo(), QStringLiteral("Danno morale da morte\nalla data della tabella (01-01-2009)|€. 123.750,00|"
                                                          "L. 239.613.412|€. 126.720,00|L. 245.364.134"));
            QCOMPARE(danni.at(5).testo(), QStringLiteral("|||Importo valutato alla data del sinistro"));
        } else {
            QCOMPARE(danni.at(3).testo(), QStringLiteral("Danno morale alla data della tabella (01-01-2009)|€. 11.080,00|"
                                                          "L. 21.453.872|€. 9.007,00|L. 17.439.984"));
            QCOMPARE(danni.at(4).testo(), QStringLiteral("|||Importi devalutati alla data del sinistro (15-03-2001) -18,70%"));
        }
        // The second row from the end of the block is the last note in both layouts: row 10 of 11
        // or row 11 of 12.
        QCOMPARE(danni.at(righeDanni - 2).testo(), QStringLiteral("|||Importi calcolati alla data di ciascun esborso"));
        const RigaLetta &totale = r.at(4 + righeDanni);
        QCOMPARE(totale.celle.first().testo, QStringLiteral("TOTALE LIQUIDAZIONE DANNI"));
        // The expected total is taken from the text of the window field and written again with two
        // decimals, so the report is tied to what the user sees and not to a figure copied into
        // the test.
        QCOMPARE(totale.celle.at(1).testo,
                 QStringLiteral("€. ") + ImportoDaTestoMostrato(v.testo(QStringLiteral("txtTotaleLiquidazioneDanni(0)"))).formatItalian(2));
        QCOMPARE(totale.celle.at(4).barrato, senzaAestimatio);
        const RigaLetta &acconti = r.at(4 + righeDanni + 2);
        QCOMPARE(acconti.celle.at(3).barrato, senzaAestimatio);
        QCOMPARE(r.at(4 + righeDanni + 3).testo(), QStringLiteral("|||Importi calcolati alla data di ciascun acconto"));
    }

    // Revaluation and interest: the index line only with revaluation, the
    // rate line always, the stale-index note on the B2 row alone.
    void rivalutazione_data()
    {
        QTest::addColumn<bool>("rivaluta");
        QTest::addColumn<int>("interessi");
        QTest::addColumn<int>("tasso");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("capitale");
        QTest::addColumn<int>("frequenza");
        QTest::addColumn<bool>("aggiornato");
        QTest::addColumn<QStringList>("impostazioni");
        // For interest, option 0 means that it applies and 1 that it does not. The other options
        // select by position: rate 0 legal or 1 free, index 0 FOI or 1 NIC, capital 0
        // progressively revalued, 1 fully revalued or 2 plain.
        QTest::newRow("FOI legale") << true << 0 << 0 << 0 << 0 << 0 << true
                                    << QStringList{"Indice ISTAT utilizzato: Costo Vita (FOI)", "Si applicano gli interessi: SI",
                                                   "Tasso legale su capitale via via rivalutato annualmente"};
        QTest::newRow("NIC libero") << true << 0 << 1 << 1 << 1 << 1 << false
                                    << QStringList{"Indice ISTAT utilizzato: Collettività Nazionale (NIC)",
                                                   "Si applicano gli interessi: SI",
                                                   "Tasso libero al 4,50% su capitale integralmente rivalutato mensilmente"};
        // Without revaluation the index line is gone, so this row expects two setting lines where
        // the others have three. The amounts for revaluation and interest are still expected
        // further down: the report prints the values it receives whatever the options say.
        QTest::newRow("senza rivalutazione e interessi")
            << false << 1 << 0 << 0 << 2 << 2 << true
            << QStringList{"Si applicano gli interessi: NO", "Tasso legale su capitale puro dopo 365 giorni"};
    }
    void rivalutazione()
    {
        QFETCH(bool, rivaluta);
        QFETCH(int, interessi);
        QFETCH(int, tasso);
        QFETCH(int, indice);
        QFETCH(int, capitale);
        QFETCH(int, frequenza);
        QFETCH(bool, aggiornato);
        QFETCH(QStringList, impostazioni);
        ValoriCalcoloVizar v = Lesioni();
        // Revaluation is a field of its own while the remaining choices go into the option map, so
        // both places have to be filled to describe one case.
        v.bApplicaRivalutazione = rivaluta;
        v.opzioni.insert(QStringLiteral("optApplicaInteressi"), interessi);
        v.opzioni.insert(QStringLiteral("optTasso"), tasso);
        v.opzioni.insert(QStringLiteral("optIndiceISTAT"), indice);
        v.opzioni.insert(QStringLiteral("optSuQualeCapitale"), capitale);
        v.opzioni.insert(QStringLiteral("optFrequenzaRivalutazione"), frequenza);
        testo(v, QStringLiteral("txtTassoLibero"), QStringLiteral("4,50"));
        v.bIndiceCorretto = aggiornato;
        // Month, year and value are joined in the note as "ott 2025 = 121,7". They are set in
        // every row, so that when the index is up to date the missing note is due to the flag and
        // not to empty texts.
        v.strMeseIndiceFine = QStringLiteral("ott");
        v.strAnnoIndiceFine = QStringLiteral("2025");
        v.strIndIstatFine = QStringLiteral("121,7");
        const auto r = sezione(righe(dati(v, QStringLiteral("00000001"))), QStringLiteral("RIVALUTAZIONE ED INTERESSI"),
                               2 + impostazioni.size() + 10);
        for (int i = 0; i < impostazioni.size(); ++i)
            QCOMPARE(r.at(2 + i).testo(), impostazioni.at(i));
        // The results are cut out after the setting lines, which makes their indexes the same with
        // two or three of those.
        const auto risultati = r.mid(2 + impostazioni.size());
        QCOMPARE(risultati.at(0).testo(), QStringLiteral("|EURO|LIRE"));
        QCOMPARE(risultati.at(1).testo(), QStringLiteral("A) Danno liquidato al 15-03-2001 (c.d. \"aestimatio\"):|€. 81.311,71|L. 157.441.425"));
        QCOMPARE(risultati.at(2).testo(), QStringLiteral("   B1) Interessi|€. 35.000,00|L. 67.769.450"));
        QCOMPARE(risultati.at(3).testo(), aggiornato ? QStringLiteral("   B2) Rivalutazione|€. 30.000,00|L. 58.088.100")
                                                     : QStringLiteral("   B2) Rivalutazione\nINDICI ISTAT NON AGGIORNATI. Ultimo indice "
                                                                      "disponibile utilizzato: ott 2025 = 121,7|€. 30.000,00|L. 58.088.100"));
        QCOMPARE(risultati.at(5).celle.first().allineamento, int(Allineamento::Destra));
        // Worked from the rows above: 81.311,71 + 35.000,00 + 30.000,00 is 146.311,71, and less
        // advances of 7.000,00 this leaves 139.311,71.
        QCOMPARE(risultati.at(7).testo(), QStringLiteral("Importo totale (A + B - C) dovuto al 20-12-2025 (c.d. \"taxatio\"):|"
                                                         "€. 139.311,71|L. 269.745.085"));
        QCOMPARE(risultati.at(9).testo(), v.testo(QStringLiteral("lblRivalutazione(10)")));
    }

    // The total due as computed, and under the caption of one of 0 or less
    // what it means.
    void totaleDovuto_data() { CasiTotaleDovuto(); }
    void totaleDovuto()
    {
        QFETCH(QString, totale);
        QFETCH(QString, riga);
        const ValoriCalcoloVizar v = ConAccontiEDannoDelCaso(Lesioni());
        // The row is found by the start of its text, since the caption goes on with a date and may
        // have a second line. sezione() would need the whole cell.
        const RigaLetta r = RigaCheInizia(righe(dati(v, QStringLiteral("00000001"))), QStringLiteral("Importo totale (A + B - C)"));
        QCOMPARE(r.celle.size(), 3);
        const QString didascalia = v.testo(QStringLiteral("lblRivalutazione(8)"));
        // The explanation, when there is one, sits in the same cell under the caption, so the row
        // has three cells either way. With an empty `riga` the caption must stand alone, without a
        // trailing line break.
        QCOMPARE(r.celle.at(0).testo, riga.isEmpty() ? didascalia : didascalia + QLatin1Char('\n') + riga);
        QCOMPARE(r.celle.at(1).testo, QStringLiteral("€. ") + totale);
    }

    // The movement detail: three blocks a page, 22 rows each, the period,
    // the options, the kinds of movement and the warning lines.
    void dettaglioMovimenti()
    {
        ValoriCalcoloVizar v = Lesioni();
        const auto r = righe(dati(v, QStringLiteral("000000001"), 7));
        // The starting value means "not found" and makes the check after the loop fail before it
        // is used as an index.
        int inizio = -1;
        for (int i = 0; i < r.size(); ++i)
            if (r.at(i).celle.first().testo == QLatin1String("DETTAGLIO DEI MOVIMENTI"))
                inizio = i;
        QVERIFY(inizio > 0);
        const int pagina = r.at(inizio).pagina;
        // Two rows are skipped: the title and the one-space row after it. From there the blocks
        // follow one another in reading order, although three share a page, so block b begins at b
        // * 22 and row k of it is at b * 22 + k.
        const auto blocchi = r.mid(inizio + 2);
        QCOMPARE(blocchi.size(), 7 * 22);
        for (int b = 0; b < 7; ++b) {
            QCOMPARE(blocchi.at(b * 22).testo(), QStringLiteral("Movimento n. %1").arg(b + 1));
            QCOMPARE(blocchi.at(b * 22).celle.first().allineamento, int(Allineamento::Centro));
            // Whole-number division gives the page: blocks 0 to 2 are on the first page, 3 to 5 on
            // the next, and block 6 alone on the third. Each row is checked, so a block broken
            // across two pages fails.
            for (int riga = 0; riga < 22; ++riga)
                QCOMPARE(blocchi.at(b * 22 + riga).pagina, pagina + b / 3);
        }
        const auto movimenti = Movimenti(7);
        // The first block starts on the previous date, the later ones the day after.
        QCOMPARE(blocchi.at(1).testo(), QStringLiteral("dal 15-03-2001 al 15-03-2001 (gg. 0)"));
        // Both ends count: from 16 to 31 March are 16 days and up to 15 April another 15, which
        // makes 31.
        QCOMPARE(blocchi.at(22 + 1).testo(), QStringLiteral("dal 16-03-2001 al 15-04-2001 (gg. 31)"));
        // The fifth cell marks the currency the amount was entered in by standing in its column:
        // under LIRE for this movement, and under EURO, one cell earlier, for the third.
        const RigaLetta &capitale = blocchi.at(22 + 5);
        QCOMPARE(capitale.celle.size(), 5);
        QCOMPARE(capitale.celle.at(1).testo, TestiMovimenti::Euro(movimenti.at(1).dblCapitale));
        // Movement 2 is a payment in lire: euro divided, lire as entered.
        QCOMPARE(blocchi.at(22 + 5).celle.at(4).testo, QStringLiteral("Valuta originaria"));
        // The sign belongs to the printed amount: a payment lowers the debt, and 1.000,00 euro are
        // 1.936.270 lire.
        QCOMPARE(blocchi.at(22 + 14).testo(), QStringLiteral("-- Pagamento eseguito il 15-04-2001 (imputato al capitale)|-1.000,00|-1.936.270"));
        QCOMPARE(blocchi.at(22 + 15).testo(), QStringLiteral("Causale movimento: Acconto||Valuta originaria"));
        // Movement 3 is a bookkeeping date: no imputation, no currency mark.
        QCOMPARE(blocchi.at(44 + 14).testo(), QStringLiteral("-- Movimento contabile (senza importo) del 15-05-2001|0,00|0"));
        QCOMPARE(blocchi.at(44 + 15).testo(), QStringLiteral("Causale movimento: Rivalutazione annuale||"));
        QCOMPARE(blocchi.at(44 + 5).celle.at(3).testo, QStringLiteral("Valuta originaria"));
        // Movement 6 is a payment in euro imputed to interest first.
        QVERIFY(blocchi.at(5 * 22 + 14).testo().startsWith(QStringLiteral("-- Pagamento eseguito il 15-08-2001 (imputato ex art. 1194 c.c.)|-1.000,00|")));
        // The percentage is added only when the movement has one; the first block prints the bare
        // word. The row has three cells here, as its caption covers several columns.
        QCOMPARE(blocchi.at(22 + 9).testo(), QStringLiteral("Rivalutazione (0,2345% per il periodo sotto indicato)|") +
                                                 TestiMovimenti::Euro(movimenti.at(1).dblRivalutazione) + QLatin1Char('|') +
                                                 TestiMovimenti::LireDiEuro(movimenti.at(1).dblRivalutazione));
        QCOMPARE(blocchi.at(22 + 9).celle.size(), 3);
        QVERIFY(blocchi.at(9).testo().startsWith(QStringLiteral("Rivalutazione|")));
        QCOMPARE(blocchi.at(10).testo(), QStringLiteral("ISTAT: mar.2001 = 114,5 -- apr.2001 = 114,8 -- Coeff. = 1"));
        QVERIFY(blocchi.at(11).testo().startsWith(QStringLiteral("-- Interessi al 3,5% (su capitale via via rivalutato)|")));
        // Row 12 is kept for the note of the movement and stays blank without one, so the total
        // remains at row 13. Rows 20 and 21 work the same way for the stale index and the
        // exhausted capital.
        QCOMPARE(blocchi.at(12).testo(), QString());
        QVERIFY(blocchi.at(13).testo().startsWith(QStringLiteral("Totale (residuo + rivalutazione + interessi)|")));
        QCOMPARE(blocchi.at(3).testo(), QStringLiteral("|EURO|LIRE|EURO|LIRE"));
        QCOMPARE(blocchi.at(3).celle.at(2).allineamento, int(Allineamento::Centro));
        // Only the last movement's index is stale.
        QCOMPARE(blocchi.at(20).testo(), QString());
        QCOMPARE(blocchi.at(6 * 22 + 20).testo(),
                 QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: apr 2001 = 114,8"));
        QCOMPARE(blocchi.at(21).testo(), QString());
    }

    // Revaluation off, the other two bases, a note, a capital that reached zero.
    void dettaglioOpzioni_data()
    {
        QTest::addColumn<int>("rivaluta");
        QTest::addColumn<int>("capitale");
        QTest::addColumn<QString>("base");
        // For this option 0 means that revaluation applies. Base 3 is not a known choice and gives
        // the same wording as 2, the remaining capital, where the rate is also called yearly.
        QTest::newRow("via via rivalutato") << 0 << 0 << "(su capitale via via rivalutato)";
        QTest::newRow("integralmente, senza rivalutazione") << 1 << 1 << "(su capitale integralmente rivalutato)";
        QTest::newRow("puro") << 0 << 2 << "annuo (su capitale residuo)";
        QTest::newRow("nessuna base") << 1 << 3 << "annuo (su capitale residuo)";
    }
    void dettaglioOpzioni()
    {
        QFETCH(int, rivaluta);
        QFETCH(int, capitale);
        QFETCH(QString, base);
        MovimentoContabile m = Movimenti(2).at(1);
        m.strNota = QStringLiteral("controllare | la data");
        m.bCapitaleAzzerato = true;
        // With no percentage the caption is the bare word even when revaluation applies, which is
        // what the comparison of row 9 below expects.
        m.dblPercentualeRivalutazione = 0;
        // Asks for the text of one block without printing it. The third argument says whether
        // revaluation applies and the fourth is the base of the interest.
        const auto r = RigheBloccoMovimento(m, false, rivaluta == 0, capitale);
        QCOMPARE(r.size(), 22);
        QVERIFY(r.at(11).first().endsWith(base));
        QCOMPARE(r.at(12).first(), QStringLiteral("N.B.: controllare | la data"));
        QCOMPARE(r.at(21).first(), QStringLiteral("ATTENZIONE! Il capitale si è azzerato. Si sospendono i conteggi."));
        if (rivaluta == 0) {
            QCOMPARE(r.at(9).first(), QStringLiteral("Rivalutazione"));
            QCOMPARE(r.at(13).first(), QStringLiteral("Totale (residuo + rivalutazione + interessi)"));
        } else {
            QCOMPARE(r.at(9).join(QLatin1Char('|')), QStringLiteral("Rivalutazione|||0.00|0"));
            QCOMPARE(r.at(10).join(QLatin1Char('|')), QStringLiteral("ISTAT: --||||"));
            QCOMPARE(r.at(13).first(), QStringLiteral("Totale (residuo + interessi)"));
        }
        // Both labels add the revaluation of the movement, each figure as shown.
        QCOMPARE(*Money::fromItalian(r.at(13).at(3)),
                 *Money::fromItalian(r.at(4).at(3)) + EuroMostrato(m.dblRivalutazione) + *Money::fromItalian(r.at(11).at(3)));
        // Before layout every row has five fields. The printed table has fewer cells in some rows,
        // for instance three in the revaluation row, so an index used here cannot be used on the
        // printed rows without checking.
        for (const QStringList &riga : r)
            QCOMPARE(riga.size(), 5);
    }

    // The rate of the interest line is the single-precision figure of the
    // rate tables (the legal rate of 2026 is 1,6): written as the table
    // holds it, never with the binary tail of the single widened to a double.
    void tassoDegliInteressi_data()
    {
        QTest::addColumn<float>("tasso");
        QTest::addColumn<QString>("testo");
        // Widened to a double, 1.6f is about 1.600000024. The text must stop at the digits that
        // identify the single, and a whole rate such as 5 must print without decimals.
        QTest::newRow("legale 2026") << 1.6f << "-- Interessi al 1,6% (su capitale via via rivalutato)";
        QTest::newRow("legale 2021") << 0.01f << "-- Interessi al 0,01% (su capitale via via rivalutato)";
        QTest::newRow("legale 2022") << 1.25f << "-- Interessi al 1,25% (su capitale via via rivalutato)";
        QTest::newRow("legale 2019") << 0.8f << "-- Interessi al 0,8% (su capitale via via rivalutato)";
        QTest::newRow("libero") << 12.35f << "-- Interessi al 12,35% (su capitale via via rivalutato)";
        QTest::newRow("intero") << 5.0f << "-- Interessi al 5% (su capitale via via rivalutato)";
    }
    void tassoDegliInteressi()
    {
        QFETCH(float, tasso);
        // Inside this slot the fetched column hides the helper testo() used elsewhere to set a
        // field.
        QFETCH(QString, testo);
        MovimentoContabile m = Movimenti(2).at(1);
        m.dblTasso = tasso;
        QCOMPARE(RigheBloccoMovimento(m, false, true, 0).at(11).first(), testo);
    }

    // The block prints what the movement detail prints: each total the sum of
    // the printed parts above it, its lire the euro as shown.
    void totaliDelBloccoSommaDelleRighe_data()
    {
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("euro");
        QTest::addColumn<QString>("lire");
        // The lire come from the euro as printed: 3.529,66 times 1936,27 is 6.834.374,77, so
        // 6.834.375. Converting the unrounded amount could give a lira figure that does not match
        // the euro beside it.
        QTest::newRow("somma dovuta") << 4 << "3.529,66" << "6.834.375";
        QTest::newRow("totale") << 13 << "3.546,87" << "6.867.698";
        QTest::newRow("residuo") << 16 << "3.546,87" << "6.867.698";
    }
    void totaliDelBloccoSommaDelleRighe()
    {
        QFETCH(int, riga);
        QFETCH(QString, euro);
        QFETCH(QString, lire);
        MovimentoContabile m = Movimenti(2).at(1);
        // Gives the movement amounts with fractions beyond the cent. With whole cents the sum of
        // the rounded parts and the rounded sum would agree, and the test could not tell them
        // apart.
        ConFrazioniOltreIlCentesimo(m);
        const auto r = RigheBloccoMovimento(m, false, true, 0);
        QCOMPARE(r.at(riga).at(3), euro);
        QCOMPARE(r.at(riga).at(4), lire);
    }

    // The lire of a ledger amount: exact, halves away from zero.
    void lireDeiMovimenti()
    {
        MovimentoContabile m = Movimenti(2).at(1);
        // The amount due is printed as the sum of its parts.
        m.dblSommaDovuta = m.dblCapitale = 50.0;          // 96.813,5 lire
        // The other parts are zero so that the amount due is exactly 50,00 and its conversion
        // falls on a half lira.
        m.dblAccessori = m.dblInteressi = 0.0;
        m.dblCapitaleResiduo = -50.0;
        const auto r = RigheBloccoMovimento(m, false, true, 0);
        QCOMPARE(r.at(4).at(4), QStringLiteral("96.814"));
        // The remaining capital has its lire in column 2, the left-hand pair, while the amount due
        // has them in column 4. A half below zero goes down to -96.814, the mirror of the positive
        // case.
        QCOMPARE(r.at(17).at(2), QStringLiteral("-96.814"));
    }

    // Only the title when there are no movements.
    void dettaglioSenzaMovimenti()
    {
        DatiStampaAnalitica d = dati(Lesioni(), QStringLiteral("000000001"), 0);
        const auto r = righe(d);
        // The one-space row after the title is printed even without movements. It is also one of
        // the two rows that dettaglioMovimenti() skips to reach the first block.
        QCOMPARE(r.last().testo(), QStringLiteral(" "));
        QCOMPARE(r.at(r.size() - 2).testo(), QStringLiteral("DETTAGLIO DEI MOVIMENTI"));
    }

    // "Pagina i di n" on every page, the user's name and company on the left;
    // " - " alone without them.
    void piePagina()
    {
        DatiStampaAnalitica d = dati(Lesioni(), QStringLiteral("11111111111"), 10);
        Impaginatore vp;
        CreaStampaAnalitica(vp, d);
        // Ten movements at three a page take four pages, and the detail opens a page of its own
        // after the rest, so five is the least possible.
        QVERIFY(vp.numeroPagine() >= 5);
        for (int p = 1; p <= vp.numeroPagine(); ++p) {
            const auto piede = vp.piePagina(p);
            QCOMPARE(piede.size(), 2);
            QCOMPARE(piede.at(0).righe.first(), QStringLiteral("Avv. Neri - Studio Neri"));
            // The total of pages is known only when the whole report is laid out, yet it must be
            // right on page 1 too, so each footer is read after printing has finished.
            QCOMPARE(piede.at(1).righe.first(), QStringLiteral("Pagina %1 di %2").arg(p).arg(vp.numeroPagine()));
        }
        d.contesto.strNomeUtente.clear();
        d.contesto.strSocietàUtente.clear();
        // Prints again into the layout already used. The footer of page 1 must be that of the
        // second print, so this also checks that a new report replaces the old one.
        CreaStampaAnalitica(vp, d);
        QCOMPARE(vp.piePagina(1).at(0).righe.first(), QStringLiteral(" - "));
    }

    // The PDF of a full case: every page numbered, the summary total as the
    // window shows it.
    void pdfDiUnaPraticaCompleta()
    {
        const DatiStampaAnalitica d = dati(Lesioni(), QStringLiteral("11111111111"), 8);
        Impaginatore vp;
        CreaStampaAnalitica(vp, d);
        // The directory and the PDF in it are removed when this object goes out of scope, also
        // when a check fails and returns early.
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("analitica.pdf"));
        QString errore;
        QVERIFY2(vp.esportaPdf(percorso, &errore), qPrintable(errore));
        const QString info = UscitaProgramma(QStringLiteral("pdfinfo"), {percorso});
        // No output from the program means there is nothing to check, so the test fails here and
        // not later on a page count of zero.
        QVERIFY(!info.isEmpty());
        const QRegularExpression pagine(QStringLiteral("Pages:\\s+(\\d+)"));
        // Without a match the captured text is empty and toInt() gives 0, which the comparison
        // with the layout's own count then rejects. The loop over the pages is thus not skipped
        // unnoticed.
        const int n = pagine.match(info).captured(1).toInt();
        QCOMPARE(n, vp.numeroPagine());
        for (int p = 1; p <= n; ++p) {
            // The same number after -f and -l extracts a single page, and the final "-" sends the
            // text to standard output. Page by page, a footer printed on the wrong sheet is
            // caught; a search in the whole text would miss it.
            const QString testo = UscitaProgramma(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                                                         QString::number(p), QStringLiteral("-layout"), percorso,
                                                                         QStringLiteral("-")});
            QVERIFY2(testo.contains(QStringLiteral("Pagina %1 di %2").arg(p).arg(n)), qPrintable(QString::number(p)));
        }
        const QString tutto = UscitaProgramma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), percorso, QStringLiteral("-")});
        const QString totale = d.valori.testo(QStringLiteral("txtTotaleLiquidazioneDanni(0)"));   // "€ 89.278,51"
        // The window writes "€ " and the report "€. ", so the first two characters are dropped and
        // the report's own mark is put in the pattern. The number is escaped because its dot would
        // otherwise match any character, and \s+ allows for the spaces that -layout puts between
        // columns.
        QVERIFY(tutto.contains(QRegularExpression(QStringLiteral("TOTALE LIQUIDAZIONE DANNI\\s+€\\. ") +
                                                  QRegularExpression::escape(totale.mid(2)))));
    }
};

// Supplies main() and runs the slots. The class with Q_OBJECT is defined in this source and not in
// a header, so the generated moc code has to be included after it; without that its meta-object
// would be undefined at link time.
QTEST_MAIN(TestStampaAnalitica)
#include "tst_stampaanalitica.moc"
