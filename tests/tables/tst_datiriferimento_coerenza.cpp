// Consistency of the reference data files as the archive build loads them:
// layouts, series without gaps, rates in date order, complete point tables,
// coefficients that chain, and every transcribed figure equal to its source.

#include <QtTest>

#include "calc/FormuleCalcoloVizar.h"
#include "core/Arrotondamento.h"
#include "core/Money.h"
#include "support/datiriferimento_tabelle.h"
#include "tables/GeneratoreDatiRiferimento.h"

#include <QSettings>

using DatiRiferimento::TabellaCsv;

namespace {

// Position carries the month: month m is at index m - 1, so month 3 is mesi.at(2), MAR. The index
// tables are read both by these names and by column number, so the order must stay that of the
// calendar.
const QStringList mesi{QStringLiteral("GEN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                       QStringLiteral("APR"), QStringLiteral("MAG"), QStringLiteral("GIU"),
                       QStringLiteral("LUG"), QStringLiteral("AGO"), QStringLiteral("SET"),
                       QStringLiteral("OTT"), QStringLiteral("NOV"), QStringLiteral("DIC")};

// "Anno" takes index 0, which puts month m at column m: the loops below run m from 1 to 12
// straight over a row.
QStringList colonneIndici() { return QStringList{QStringLiteral("Anno")} + mesi; }

QStringList colonnePunti()
{
    // Two leading columns, then one for each age: age n is at index n + 1, so age 36 is column 37,
    // and a full row has 102 cells. The tests below index by this layout.
    QStringList c{QStringLiteral("Invalidità"), QStringLiteral("PuntoRivalutato")};
    for (int i = 1; i <= 100; ++i)
        c << QString::number(i);
    return c;
}

// Columns of the tables this data set ships, in the archive's spelling.
const QMap<QString, QStringList> &colonneAmmesse()
{
    // Built once and returned by reference. It serves twice: its keys are the tables that must be
    // present, its values the columns each of them may have. The DB_ and DP_ tables are not here,
    // since their names vary and the prefix alone settles their columns.
    static const QMap<QString, QStringList> m{
        {QStringLiteral("TassoLegale"), {"Data", "Tasso", "Causale", "TassoAuto", "Modificabile"}},
        {QStringLiteral("CategorieSpese"), {"CategoriaSpesa", "Ordine"}},
        {QStringLiteral("IndiciCostoVita"), colonneIndici()},
        {QStringLiteral("IndiciCollettivitàNazionale"), colonneIndici()},
        {QStringLiteral("CoefficientiDiCorrezione"),
         {"DataInizioMin", "DataInizioMax", "DataFineMin", "DataFineMax", "Indice", "Coefficiente"}},
        {QStringLiteral("PensioneSociale"),
         {"IDPensioneSociale", "DecorrenzaDal", "DecorrenzaAl", "PensioneSocialeAnnua",
          "PensioneSocialeMaggiorataAnnua", "Euro", "Modificabile"}},
        {QStringLiteral("ElencoTribunali"),
         {"Tribunale", "TabellaUtilizzata", "Mostra", "MinMax", "InElencoTribunali", "TipoVizarDaMorte",
          "Ufficio", "ValorePuntoVizarMorte", "Sede", "CriterioVizarDaMorte", "DocumentazioneTabelle",
          "CriteriPerFasce"}},
        {QStringLiteral("DettaglioTribunali"),
         {"Tabella", "DataDecorrenza", "DataDecorrenzaFine", "TemporaneaAssoluta", "Permanente",
          "TemporaneaParziale", "DegenzaOspedaliera", "InterventoChirurgico", "PuntoRivalutato",
          "MetodoCalcoloVizarMorale", "TestoTabellaUtilizzata", "TemporaneaAssolutaMin",
          "TemporaneaAssolutaMax"}},
    };
    return m;
}

const TabellaCsv &richiedi(const QString &nome)
{
    // A missing table stops the whole program instead of failing one test: QVERIFY returns from a
    // void function and cannot be used in one that must give back a reference. The reference
    // points into the loaded set.
    const TabellaCsv *t = TabelleCaricate().tabella(nome);
    if (!t)
        qFatal("tabella mancante: %s", qPrintable(nome));
    return *t;
}

// Empty or malformed text gives an invalid date, not an error, so the callers test isValid() where
// the date must exist.
QDate dataIso(const QString &t) { return QDate::fromString(t, Qt::ISODate); }

std::optional<TabellaCsv> fonte(const QString &relativo)
{
    // Paths are relative to the folder of the sources. The result is empty when the file can't be
    // read, so each caller checks it before looking at the rows.
    return DatiRiferimento::LeggiCsv(CartellaFontiDati() + u'/' + relativo);
}

} // namespace

class TestDatiRiferimentoCoerenza : public QObject
{
    Q_OBJECT
private slots:
    // Load errors are joined one to a line, so a single run reports them together. The second
    // check is by name: a table that is absent without having caused an error still fails here.
    void fileLeggibiliEUnici()
    {
        const TabelleRiferimento &t = TabelleCaricate();
        QVERIFY2(t.errori.isEmpty(), qPrintable(t.errori.join(u'\n')));
        for (const QString &nome : colonneAmmesse().keys())
            QVERIFY2(t.perNome.contains(nome), qPrintable(nome));
    }

    void colonneDelloSchema()
    {
        // The check goes one way: a table may leave out a column of its list, but may not bring
        // one that is not on it.
        for (const TabellaCsv &t : TabelleCaricate().perNome) {
            QStringList ammesse;
            if (t.nome.startsWith(QLatin1String("DB_")))
                ammesse = colonnePunti();
            else if (t.nome.startsWith(QLatin1String("DP_")))
                ammesse = {QStringLiteral("Età"), QStringLiteral("Coefficiente")};
            else
                ammesse = colonneAmmesse().value(t.nome);
            QVERIFY2(!ammesse.isEmpty(), qPrintable(QStringLiteral("tabella sconosciuta ") + t.nome));
            for (const QString &c : t.colonne)
                QVERIFY2(ammesse.contains(c), qPrintable(t.nome + QStringLiteral(": colonna ") + c));
            // removeDuplicates() returns how many it took out, and it works on a copy because the
            // table is const. A repeated header would leave a lookup by name unable to tell the
            // two columns apart.
            QCOMPARE(QStringList(t.colonne).removeDuplicates(), qsizetype(0));
        }
    }

    // The grid's list offers exactly the categories the material-damage
    // totals sum by, in their order: a name spelt otherwise would be summed
    // under none of them.
    void categorieDiSpesa()
    {
        const TabellaCsv &t = richiedi(QStringLiteral("CategorieSpese"));
        const auto &attese = CategorieTotaliSpese();
        // Compared first because QCOMPARE leaves the test on failure: the loop can then index the
        // rows by the expected count without running past the end.
        QCOMPARE(t.righe.size(), qsizetype(attese.size()));
        for (int i = 0; i < int(attese.size()); ++i) {
            QCOMPARE(t.righe[i][t.colonna(QStringLiteral("CategoriaSpesa"))], attese[std::size_t(i)]);
            // "Ordine" counts from 1 while rows count from 0: the first category must hold "1". It
            // is compared as text, so "01" would fail.
            QCOMPARE(t.righe[i][t.colonna(QStringLiteral("Ordine"))], QString::number(i + 1));
        }
    }

    void indiciSenzaBuchi()
    {
        const TabellaCsv &foi = richiedi(QStringLiteral("IndiciCostoVita"));
        const TabellaCsv &nic = richiedi(QStringLiteral("IndiciCollettivitàNazionale"));
        // The whole list in its order, stricter than the membership check of colonneDelloSchema,
        // because the months are read by position from here on.
        QCOMPARE(foi.colonne, colonneIndici());
        // One row a year, no gaps, from 1957 (the first year the lookup reads).
        for (const TabellaCsv *t : {&foi, &nic}) {
            QVERIFY(!t->righe.isEmpty());
            // The row number fixes the year: row 33 must be 1990. A skipped, repeated or misplaced
            // year shifts the count and fails at the first wrong row.
            for (int r = 0; r < t->righe.size(); ++r)
                QCOMPARE(ValoreCampo(*t, r, QStringLiteral("Anno")).toInt(), 1957 + r);
        }
        QCOMPARE(nic.righe.size(), foi.righe.size());
        // Values from 1990-01 to the last published month, every one above 0; zeros outside.
        QList<double> serie;
        // The rows are laid end to end into one monthly series: index i is (year - 1957) * 12 +
        // month - 1. Gaps across a year's end then show like any other.
        for (const QStringList &riga : foi.righe)
            for (int m = 1; m <= 12; ++m) {
                bool ok = false;
                serie << riga.at(m).toDouble(&ok);
                QVERIFY(ok);
            }
        // With no positive value the search stops at the end, primo equals the size of the series,
        // and the comparison with January 1990 fails.
        const qsizetype primo = std::find_if(serie.cbegin(), serie.cend(), [](double v) { return v > 0; }) - serie.cbegin();
        qsizetype ultimo = serie.size() - 1;
        // Walks back over the trailing zeros, the months not yet published. On a series of zeros
        // it stops at -1, without reading before the start.
        while (ultimo >= 0 && serie.at(ultimo) == 0)
            --ultimo;
        // 33 years of 12 months: January 1990 is at index 396.
        QCOMPARE(primo, qsizetype((1990 - 1957) * 12));
        // Equality of two conditions catches both faults: a zero or negative value inside the
        // span, and a positive one outside it. The message turns the index back into a month: 396
        // gives 396 / 12 = 33, so 1990, and 396 % 12 + 1 = 1.
        for (qsizetype i = 0; i < serie.size(); ++i)
            QVERIFY2((serie.at(i) > 0) == (i >= primo && i <= ultimo),
                     qPrintable(QStringLiteral("mese %1-%2").arg(1957 + i / 12).arg(i % 12 + 1)));
        // The last twelve entries are the last row, so its year must hold at least one value: no
        // row of zeros is shipped for a year that has not begun to be published.
        QVERIFY(ultimo >= serie.size() - 12);
        for (const QStringList &riga : nic.righe)
            for (int m = 1; m <= 12; ++m)
                QCOMPARE(riga.at(m), QStringLiteral("0"));
    }

    void indiciUgualiAlleFonti()
    {
        const TabellaCsv &foi = richiedi(QStringLiteral("IndiciCostoVita"));
        // Counts the months checked against a source, for the comparison with the filled months at
        // the end.
        int confrontati = 0;
        for (const QString &file : {QStringLiteral("istat-foi/foi_senza_tabacchi_monthly.csv"),
                                    QStringLiteral("istat-foi-pre1996/foi_1990_1995_original_bases_derived.csv")}) {
            auto f = fonte(file);
            QVERIFY2(f, qPrintable(file));
            for (const QStringList &r : f->righe) {
                const int anno = r.at(f->colonna(QStringLiteral("year"))).toInt();
                const int mese = r.at(f->colonna(QStringLiteral("month"))).toInt();
                // The year is looked up by its text, then the month by column name: a source row
                // for 1990 and 3 is compared with the cell at "1990" and MAR.
                const int riga = RigaDove(foi, QStringLiteral("Anno"), QString::number(anno));
                // The texts are compared, not the numbers, so a figure rounded or written with
                // other digits fails even if it is nearly equal.
                QCOMPARE(ValoreCampo(foi, riga, mesi.at(mese - 1)), r.at(f->colonna(QStringLiteral("index"))));
                ++confrontati;
            }
        }
        // Every month with a value comes from a source.
        int conValore = 0;
        // A month without a value is written "0". The comparison yields 0 or 1, so the sum counts
        // the filled cells.
        for (const QStringList &riga : foi.righe)
            for (int m = 1; m <= 12; ++m)
                conValore += riga.at(m) != QLatin1String("0");
        QCOMPARE(conValore, confrontati);
    }

    void tassiInOrdine()
    {
        const TabellaCsv &t = richiedi(QStringLiteral("TassoLegale"));
        auto f = fonte(QStringLiteral("tasso-legale/tasso_interesse_legale.csv"));
        QVERIFY(f);
        // Rows are paired by position below, so both sides must have the same number before any is
        // read.
        QCOMPARE(t.righe.size(), f->righe.size());
        // Stays invalid until the first row is done, which is how that row skips the checks
        // against a predecessor.
        QDate precedente;
        for (int r = 0; r < t.righe.size(); ++r) {
            const QDate d = dataIso(ValoreCampo(t, r, QStringLiteral("Data")));
            QVERIFY2(d.isValid(), qPrintable(ValoreCampo(t, r, QStringLiteral("Data"))));
            // Strictly later: two rates with the same start date fail too.
            QVERIFY2(!precedente.isValid() || d > precedente, qPrintable(d.toString(Qt::ISODate)));
            // The periods of the source follow each other without gap or overlap.
            if (precedente.isValid())
                QCOMPARE(dataIso(f->righe.at(r - 1).at(f->colonna(QStringLiteral("to")))), d.addDays(-1));
            // Date and rate both come from the source row of the same position. The rate is
            // compared as text, then read as a number only to make sure that it is positive.
            QCOMPARE(d, dataIso(f->righe.at(r).at(f->colonna(QStringLiteral("from")))));
            QCOMPARE(ValoreCampo(t, r, QStringLiteral("Tasso")), f->righe.at(r).at(f->colonna(QStringLiteral("rate_percent"))));
            QVERIFY(ValoreCampo(t, r, QStringLiteral("Tasso")).toDouble() > 0);
            QCOMPARE(ValoreCampo(t, r, QStringLiteral("Modificabile")), QStringLiteral("0"));
            precedente = d;
        }
    }

    void tabellePuntiComplete()
    {
        const TabellaCsv &elenco = richiedi(QStringLiteral("ElencoTribunali"));
        const TabellaCsv &dettaglio = richiedi(QStringLiteral("DettaglioTribunali"));
        // The keys are collected in a pass of their own because "TabellaUtilizzata" may name a row
        // further down the list.
        QSet<QString> chiavi;
        for (int r = 0; r < elenco.righe.size(); ++r) {
            const QString k = ValoreCampo(elenco, r, QStringLiteral("Tribunale"));
            // Kept in upper case, so two keys that differ only in case count as the same one.
            QVERIFY2(!chiavi.contains(k.toUpper()), qPrintable(QStringLiteral("chiave doppia ") + k));
            // Keys are stored with the spaces and dots of the displayed name already replaced.
            // tavoleSopravvivenza shows the pairs: an underscore for a space, an asterisk for a
            // dot.
            QVERIFY2(!k.contains(u' ') && !k.contains(u'.'), qPrintable(k));
            chiavi.insert(k.toUpper());
        }
        QVERIFY(!elenco.righe.isEmpty());
        for (int r = 0; r < elenco.righe.size(); ++r) {
            const QString usata = ValoreCampo(elenco, r, QStringLiteral("TabellaUtilizzata"));
            QVERIFY2(chiavi.contains(usata.toUpper()), qPrintable(usata));
            // The point table is found by its prefix and the key as spelt in the list, whereas the
            // check above ignores case.
            const TabellaCsv *punti = TabelleCaricate().tabella(QStringLiteral("DB_") + usata);
            QVERIFY2(punti, qPrintable(QStringLiteral("manca DB_") + usata));
            const bool micro = usata.startsWith(QLatin1String("Micropermanente"));
            // Micropermanente tables cover 1 to 9 points, the others 1 to 100. The count is
            // checked before the loop, which reaches row p at index p - 1.
            const int righe = micro ? 9 : 100;
            QCOMPARE(punti->righe.size(), righe);
            for (int p = 1; p <= righe; ++p) {
                const QStringList &riga = punti->righe.at(p - 1);
                QCOMPARE(riga.at(0), QString::number(p));
                QCOMPARE(riga.size(), 102);
                // Column 0 was compared above as the points. The point value and the hundred ages
                // must all be numbers above zero.
                for (int c = 1; c < 102; ++c) {
                    bool ok = false;
                    const double v = riga.at(c).toDouble(&ok);
                    QVERIFY2(ok && v > 0, qPrintable(QStringLiteral("%1 riga %2 colonna %3").arg(punti->nome).arg(p).arg(c)));
                    // More points never give less; more years never give more.
                    if (c > 2)
                        QVERIFY(v <= riga.at(c - 1).toDouble());
                    // Down a column the amount must strictly grow. Column 1 is left out: it holds
                    // the point value, not an amount for an age.
                    if (p > 1 && c > 1)
                        QVERIFY(v > punti->righe.at(p - 2).at(c).toDouble());
                }
            }
            // One detail row, its dates in order.
            int trovate = 0;
            for (int d = 0; d < dettaglio.righe.size(); ++d) {
                if (ValoreCampo(dettaglio, d, QStringLiteral("Tabella")).compare(usata, Qt::CaseInsensitive) != 0)
                    continue;
                ++trovate;
                const QDate dal = dataIso(ValoreCampo(dettaglio, d, QStringLiteral("DataDecorrenza")));
                const QString al = ValoreCampo(dettaglio, d, QStringLiteral("DataDecorrenzaFine"));
                QVERIFY(dal.isValid());
                // An empty end date means that the table is still in force.
                QVERIFY(al.isEmpty() || dataIso(al) >= dal);
                // The parentheses are part of the format: 1 April 2002 gives "(01-04-2002)", which
                // must close the key.
                if (micro) // the key carries the start date
                    QVERIFY(usata.endsWith(dal.toString(QStringLiteral("(dd-MM-yyyy)"))));
            }
            QCOMPARE(trovate, 1);
        }
        // Where each court uses a table of its own, this leaves no detail row for a table that the
        // list does not name.
        QCOMPARE(dettaglio.righe.size(), elenco.righe.size());
    }

    void importiCalcolatiComeIPrimitivi()
    {
        // Every art. 139 amount, computed exactly in the generator, equals the
        // double product rounded by the program's half-away-from-zero primitive.
        auto coeff = fonte(QStringLiteral("art139-micropermanenti/art139_point_coefficients.csv"));
        QVERIFY(coeff);
        const TabellaCsv &dettaglio = richiedi(QStringLiteral("DettaglioTribunali"));
        int tabelle = 0;
        for (int d = 0; d < dettaglio.righe.size(); ++d) {
            const QString k = ValoreCampo(dettaglio, d, QStringLiteral("Tabella"));
            if (!k.startsWith(QLatin1String("Micropermanente")))
                continue;
            const double primo = ValoreCampo(dettaglio, d, QStringLiteral("PuntoRivalutato")).toDouble();
            const TabellaCsv &t = richiedi(QStringLiteral("DB_") + k);
            for (int p = 1; p <= 9; ++p) {
                // Row p - 1 of the coefficients belongs to p points, and its second cell is the
                // multiplier.
                const double m = coeff->righe.at(p - 1).at(1).toDouble();
                for (int eta = 1; eta <= 100; ++eta) {
                    // Half a percent less for each year past 10: 1 up to age 10, 0.995 at 11, and
                    // 1 - 0.005 * 90 = 0.55 at 100.
                    const double fattore = 1.0 - 0.005 * std::max(0, eta - 10);
                    // Rounded once, after the whole product. Rounding a factor or a partial
                    // product first could move the result by a cent.
                    const double atteso = Arrotondamento::MezzoLontanoDaZero(primo * m * p * fattore, 2);
                    QCOMPARE(t.righe.at(p - 1).at(eta + 1).toDouble(), atteso);
                }
            }
            ++tabelle;
        }
        auto valori = fonte(QStringLiteral("art139-micropermanenti/art139_values.csv"));
        QVERIFY(valori);
        // One table for each row of the source values. Without this count, a data set with no such
        // table would pass with nothing compared.
        QCOMPARE(tabelle, valori->righe.size());
    }

    void coefficientiCheSiConcatenano()
    {
        const TabellaCsv &t = richiedi(QStringLiteral("CoefficientiDiCorrezione"));
        QVERIFY(!t.righe.isEmpty());
        // A coefficient applies when the start date lies between im and iM and the end date
        // between fm and fM, bounds included.
        struct Riga { QDate im, iM, fm, fM; double c; };
        QList<Riga> righe;
        for (int r = 0; r < t.righe.size(); ++r) {
            Riga x{dataIso(ValoreCampo(t, r, "DataInizioMin")), dataIso(ValoreCampo(t, r, "DataInizioMax")),
                   dataIso(ValoreCampo(t, r, "DataFineMin")), dataIso(ValoreCampo(t, r, "DataFineMax")),
                   ValoreCampo(t, r, "Coefficiente").toDouble()};
            // Each window is in order and the end window opens after the start window has closed,
            // so no date can be in both windows of one row.
            QVERIFY(x.im.isValid() && x.iM >= x.im && x.fm > x.iM && x.fM >= x.fm);
            QCOMPARE(ValoreCampo(t, r, "Indice"), QStringLiteral("0"));
            QVERIFY(x.c > 1.0);
            righe << x;
        }
        // No two rows apply to the same pair of dates.
        for (int a = 0; a < righe.size(); ++a)
            for (int b = a + 1; b < righe.size(); ++b)
                QVERIFY(righe[a].iM < righe[b].im || righe[b].iM < righe[a].im
                        || righe[a].fM < righe[b].fm || righe[b].fM < righe[a].fm);
        // Base A -> C is base A -> B times base B -> C, and the start periods of
        // the rows follow the index series' bases.
        int catene = 0;
        // Looks for pairs where the end window of one row is the start window of the next, then
        // for the row that spans both. The tolerance only absorbs the rounding of the double
        // product.
        for (const Riga &ab : righe)
            for (const Riga &bc : righe)
                if (bc.im == ab.fm && bc.iM == ab.fM)
                    for (const Riga &ac : righe)
                        if (ac.im == ab.im && ac.fm == bc.fm) {
                            QVERIFY(qAbs(ac.c - ab.c * bc.c) < 1e-12);
                            ++catene;
                        }
        // Guards against chains that are never found. With a row for each pair of bases, each pair
        // belongs to four chains, so losing one row would bring the count down to 16.
        QCOMPARE(catene, 20); // six bases: one chain for every three of them
        // The series changes base exactly where the rows say: the index drops.
        const TabellaCsv &foi = richiedi(QStringLiteral("IndiciCostoVita"));
        for (const Riga &x : righe) {
            // The day before the new window opens falls in the last month of the old base. The
            // year is taken from each date separately, because a window opening on 1 January has
            // its previous month in the year before.
            const QDate prima = x.fm.addDays(-1);
            const double primo = ValoreCampo(foi, RigaDove(foi, "Anno", QString::number(x.fm.year())), mesi.at(x.fm.month() - 1)).toDouble();
            const double ultimo = ValoreCampo(foi, RigaDove(foi, "Anno", QString::number(prima.year())), mesi.at(prima.month() - 1)).toDouble();
            QVERIFY2(primo < ultimo, qPrintable(x.fm.toString(Qt::ISODate)));
        }
    }

    void tavoleSopravvivenza()
    {
        int tavole = 0;
        for (const TabellaCsv &t : TabelleCaricate().perNome) {
            if (!t.nome.startsWith(QLatin1String("DP_")))
                continue;
            ++tavole;
            // Shown as computed, and its name survives the key rule both ways.
            QVERIFY(t.nome.endsWith(QLatin1String("_(calcolata)")));
            // Undoes the key rule by hand: the prefix goes, underscores become spaces and
            // asterisks dots. ChiaveDaNome must then lead back to the same key, or a name picked
            // from a list would find no table.
            QString mostrato = t.nome.mid(3);
            mostrato.replace(u'_', u' ').replace(u'*', u'.');
            QCOMPARE(QStringLiteral("DP_") + DatiRiferimento::ChiaveDaNome(mostrato), t.nome);
            // One row for each age from 0 to 100, with the age equal to the row number.
            QCOMPARE(t.righe.size(), 101);
            for (int r = 0; r < t.righe.size(); ++r) {
                QCOMPARE(t.righe.at(r).at(0), QString::number(r));
                const double c = t.righe.at(r).at(1).toDouble();
                // The first payment is certain and made at once, hence at least 1. Payments for
                // ever at 5% would be worth 1.05 / 0.05 = 21, which a life that ends can't reach.
                QVERIFY(c >= 1.0 && c < 21.0); // 1 <= annuity due < 1 / (1 - 1/1.05)
                // The value must fall with age from row 6 on. The first ages are left out, since
                // surviving them can raise the expected number of payments.
                if (r > 5)
                    QVERIFY(c < t.righe.at(r - 1).at(1).toDouble());
            }
        }
        // The loop skips what lacks the prefix, so a set without these tables would otherwise pass
        // unchecked.
        QCOMPARE(tavole, 4);
    }

    void pensioneSocialeNellaSuaValuta()
    {
        const TabellaCsv &t = richiedi(QStringLiteral("PensioneSociale"));
        QDate fine;
        for (int r = 0; r < t.righe.size(); ++r) {
            QCOMPARE(ValoreCampo(t, r, "IDPensioneSociale").toInt(), r + 1);
            const QDate dal = dataIso(ValoreCampo(t, r, "DecorrenzaDal"));
            const QDate al = dataIso(ValoreCampo(t, r, "DecorrenzaAl"));
            // Periods may leave a gap but not overlap: each must start after the end of the one
            // before. The first has no predecessor, fine being still invalid.
            QVERIFY(dal.isValid() && al >= dal && (!fine.isValid() || dal > fine));
            // The start date alone decides the currency: a period from 31 December 2001 is "0",
            // one from 1 January 2002 is "1".
            QCOMPARE(ValoreCampo(t, r, "Euro"), dal < QDate(2002, 1, 1) ? QStringLiteral("0") : QStringLiteral("1"));
            QVERIFY(Money::fromDecimalText(ValoreCampo(t, r, "PensioneSocialeAnnua")));
            QCOMPARE(ValoreCampo(t, r, "Modificabile"), QStringLiteral("0"));
            fine = al;
        }
    }

    void dateDiAggiornamento()
    {
        // QSettings gives empty values for a file that is not there, and an empty text is no valid
        // date, so a missing file fails at the first key.
        QSettings ini(QStringLiteral(NERILO_SOURCE_DIR "/data/Aggiornamento.ini"), QSettings::IniFormat);
        for (const char *chiave : {"Indici", "Tribunali", "Programma"}) {
            const QString v = ini.value(QStringLiteral("Aggiornamento/") + QLatin1String(chiave)).toString();
            QVERIFY2(QDate::fromString(v, QStringLiteral("dd-MM-yyyy")).isValid(), chiave);
        }
    }

    void generazioneRipetibile()
    {
        // The files in the build folder are what the sources give now.
        QString errore;
        auto tabelle = DatiRiferimento::TabelleGenerate(CartellaFontiDati(), &errore);
        QVERIFY2(tabelle, qPrintable(errore));
        for (const TabellaCsv &t : *tabelle) {
            // The table name can hold characters that a file name can't, such as the slash in
            // "57/2001", so the path goes through NomeFileTabella.
            QFile f(CartellaTabelleGenerate() + u'/' + DatiRiferimento::NomeFileTabella(t.nome));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            // The whole text is compared, and the file is opened without text translation, so a
            // difference in line ends or quoting counts too.
            QCOMPARE(QString::fromUtf8(f.readAll()), DatiRiferimento::TestoCsv(t));
        }
    }

    void csvConVirgoletteERighe()
    {
        TabellaCsv t;
        // A name with a slash and an asterisk, which must come back although the parser is told
        // "file": the text itself has to carry the name.
        t.nome = QStringLiteral("DB_Micropermanente_L*_57/2001_(01-04-2002)");
        t.colonne = {QStringLiteral("a"), QStringLiteral("b")};
        // Comma, quotes and a line break inside a cell are what forces quoting. The empty first
        // cell must come back as a cell, not shorten the row.
        t.righe = {{QStringLiteral("x, \"y\""), QStringLiteral("riga 1\nriga 2")}, {QString(), QStringLiteral("2")}};
        auto letto = DatiRiferimento::AnalizzaCsv(DatiRiferimento::TestoCsv(t), QStringLiteral("file"));
        QVERIFY(letto);
        QCOMPARE(letto->nome, t.nome);
        QCOMPARE(letto->righe, t.righe);
        // A quote left open, then a row with fewer cells than the header: both give no table at
        // all, not a partial one.
        QVERIFY(!DatiRiferimento::AnalizzaCsv(QStringLiteral("a,b\n\"x,1\n"), QStringLiteral("f")));
        QVERIFY(!DatiRiferimento::AnalizzaCsv(QStringLiteral("a,b\n1\n"), QStringLiteral("f")));
        auto crlf = DatiRiferimento::AnalizzaCsv(QStringLiteral("a,b\r\n1,2\r\n"), QStringLiteral("f"));
        QVERIFY(crlf);
        // The last cell of a CR LF line must not keep the CR.
        QCOMPARE(crlf->righe.first().last(), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(TestDatiRiferimentoCoerenza)
#include "tst_datiriferimento_coerenza.moc"
