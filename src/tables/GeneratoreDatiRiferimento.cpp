/*
 * Computes the program's reference tables from source CSV files and writes each one as a CSV.
 * GeneraDatiRiferimento gets the whole list from TabelleGenerate, then clears the CSV files of the
 * output folder and writes one file per table. Sources are checked as they are read; the first
 * failure leaves its text in errore and travels up as an empty optional, so no partial set gets
 * written. Amounts are exact integer products rounded once in ProdottoArrotondato, while the
 * annuities and the moral percentages use floating point. Rows are matched to their column lists
 * by position.
 */
#include "tables/GeneratoreDatiRiferimento.h"

#include "core/Arrotondamento.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace DatiRiferimento {

namespace {

using Intero = __int128;

// errore may be null when a caller wants only success or failure; the text is dropped then.
void imposta(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
}

// A count of zero or less gives 1, so equal scales need no special case. The largest power an
// Intero can hold is 10^38.
Intero potenzaDieci(int n)
{
    Intero p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Half away from zero of n / d, d > 0.
Intero dividiArrotondando(Intero n, Intero d)
{
    const bool negativo = n < 0;
    const Intero a = negativo ? -n : n;
    Intero q = a / d;
    // Doubling the remainder compares it with half of d without fractions. For n = -25 and d = 10
    // the magnitude gives quotient 2 and remainder 5; 5 x 2 reaches 10, so q becomes 3 and the
    // result is -3. Working on the magnitude is what sends halves away from zero on both sides.
    if ((a % d) * 2 >= d)
        ++q;
    return negativo ? -q : q;
}

// Builds the digits by hand because QString::number takes no 128-bit integer. The sign is set
// aside first, since % on a negative number gives negative digits. Zero has its own answer, as the
// loop would leave the text empty.
QString testoIntero(Intero v)
{
    if (v == 0)
        return QStringLiteral("0");
    const bool negativo = v < 0;
    if (negativo)
        v = -v;
    QString t;
    while (v > 0) {
        t.prepend(QChar(u'0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return negativo ? u'-' + t : t;
}

// valore × 10^-decimali as plain text, trailing zeros dropped.
QString testoDecimale(Intero valore, int decimali)
{
    const bool negativo = valore < 0;
    QString cifre = testoIntero(negativo ? -valore : valore);
    if (decimali > 0) {
        // Pads until at least one digit stands before the point: 5 with three decimals becomes
        // 0005, then 0.005.
        while (cifre.size() <= decimali)
            cifre.prepend(u'0');
        cifre.insert(cifre.size() - decimali, u'.');
        // Runs only on a text that has a point, so the zeros of a whole number such as 100 stay. A
        // fraction made of zeros alone goes entirely, point included.
        while (cifre.endsWith(u'0'))
            cifre.chop(1);
        if (cifre.endsWith(u'.'))
            cifre.chop(1);
    }
    return negativo ? u'-' + cifre : cifre;
}

// An amount to the cent as "1234.56".
QString testoImporto(Money importo)
{
    // raw counts ten-thousandths, so dividing by 100 leaves cents and cuts any further decimals
    // toward zero: raw 12345699 gives 123456 cents and the text 1234.56. Amounts that need
    // rounding must be rounded before they get here.
    const std::int64_t centesimi = importo.raw() / 100;
    const bool negativo = centesimi < 0;
    const std::int64_t a = negativo ? -centesimi : centesimi;
    return (negativo ? QStringLiteral("-") : QString())
           + QString::number(a / 100) + u'.'
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString testoData(const QDate &d)
{
    // An invalid date becomes an empty cell, which is how DettaglioTribunali marks a table with no
    // end.
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// A source table, its columns checked.
struct Fonte
{
    TabellaCsv tabella;
    QString percorso;

    // Pass only column names that leggiFonte was asked to check: an unknown name gives a negative
    // index, which at does not accept.
    QString valore(int riga, const QString &colonna) const
    {
        return tabella.righe.at(riga).at(tabella.colonna(colonna));
    }
    int righe() const { return tabella.righe.size(); }
};

// Checks the needed columns once, at opening, so that the row loops can read cells by name without
// testing each lookup. The error names the file and the first column not found.
std::optional<Fonte> leggiFonte(const QString &cartella, const QString &relativo,
                                const QStringList &colonne, QString *errore)
{
    Fonte f;
    f.percorso = QDir(cartella).filePath(relativo);
    auto t = LeggiCsv(f.percorso, errore);
    if (!t)
        return std::nullopt;
    for (const QString &c : colonne) {
        if (t->colonna(c) < 0) {
            imposta(errore, f.percorso + QStringLiteral(": manca la colonna ") + c);
            return std::nullopt;
        }
    }
    f.tabella = *t;
    return f;
}

// Leaves the enclosing function, not just the loop, so it fits only functions that return an
// optional and have errore in scope. The do-while makes it a single statement, which lets it stand
// as the body of a for without braces.
#define RICHIEDI(condizione, messaggio)                                                        \
    do {                                                                                       \
        if (!(condizione)) {                                                                   \
            imposta(errore, messaggio);                                                        \
            return std::nullopt;                                                               \
        }                                                                                      \
    } while (false)

std::optional<Decimale> decimaleDi(const Fonte &f, int riga, const QString &colonna,
                                   QString *errore)
{
    auto d = Decimale::daTesto(f.valore(riga, colonna));
    // Rows are counted from 1 in the message, while riga counts from 0.
    if (!d)
        imposta(errore, QStringLiteral("%1, riga %2, colonna %3: numero non valido \"%4\"")
                            .arg(f.percorso).arg(riga + 1).arg(colonna, f.valore(riga, colonna)));
    return d;
}

std::optional<Money> importoDi(const Fonte &f, int riga, const QString &colonna, QString *errore)
{
    auto m = Money::fromDecimalText(f.valore(riga, colonna));
    if (!m)
        imposta(errore, QStringLiteral("%1, riga %2, colonna %3: importo non valido \"%4\"")
                            .arg(f.percorso).arg(riga + 1).arg(colonna, f.valore(riga, colonna)));
    return m;
}

// A two-column source as a map: whole key (points or age) -> exact factor.
std::optional<QMap<int, Decimale>> mappaDecimali(const Fonte &f, const QString &chiave,
                                                 const QString &valore, QString *errore)
{
    QMap<int, Decimale> m;
    for (int r = 0; r < f.righe(); ++r) {
        auto d = decimaleDi(f, r, valore, errore);
        if (!d)
            return std::nullopt;
        // A repeated key keeps its last row. A key that is not a whole number is stored under 0,
        // which no caller looks up; the callers check separately that the keys they need are
        // present.
        m.insert(f.valore(r, chiave).toInt(), *d);
    }
    return m;
}

QStringList colonneTabellaPunti()
{
    // Gives 102 columns: the points, the value of one point, then ages 1 to 100. righeArt139 and
    // the loop for 10 to 100 points add their cells in this order, so a change here must be made
    // there too.
    QStringList c{QStringLiteral("Invalidità"), QStringLiteral("PuntoRivalutato")};
    for (int eta = 1; eta <= 100; ++eta)
        c << QString::number(eta);
    return c;
}

const QStringList &colonneElenco()
{
    static const QStringList c{
        QStringLiteral("Tribunale"), QStringLiteral("TabellaUtilizzata"), QStringLiteral("Mostra"),
        QStringLiteral("MinMax"), QStringLiteral("InElencoTribunali"),
        QStringLiteral("TipoVizarDaMorte"), QStringLiteral("DocumentazioneTabelle"),
        QStringLiteral("CriteriPerFasce")};
    return c;
}

QStringList rigaElenco(const QString &chiave)
{
    // Shown in the lists, one table of its own, death damages by the fixed
    // method as for every national table.
    return {chiave, chiave, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("fisso"), QStringLiteral("0"), QStringLiteral("0")};
}

const QStringList &colonneDettaglio()
{
    // Two places build rows for these thirteen columns by position, both in TabelleGenerate: the
    // yearly art. 139 tables and the national table. A column added here needs a cell in both.
    static const QStringList c{
        QStringLiteral("Tabella"), QStringLiteral("DataDecorrenza"),
        QStringLiteral("DataDecorrenzaFine"), QStringLiteral("TemporaneaAssoluta"),
        QStringLiteral("Permanente"), QStringLiteral("TemporaneaParziale"),
        QStringLiteral("DegenzaOspedaliera"), QStringLiteral("InterventoChirurgico"),
        QStringLiteral("PuntoRivalutato"), QStringLiteral("MetodoCalcoloVizarMorale"),
        QStringLiteral("TestoTabellaUtilizzata"), QStringLiteral("TemporaneaAssolutaMin"),
        QStringLiteral("TemporaneaAssolutaMax")};
    return c;
}

// ---- Correction coefficients between FOI bases ---------------------------

struct PeriodoBase
{
    int base = 0;
    QDate primoMese;   // first day of its first month
    QDate ultimoMese;  // first day of its last month
};

// Splits the monthly series into runs of months that share a base, finds the linking coefficient
// between each run and the next, then writes one row for every earlier and later pair of runs. The
// series must have no gap and must change base in the very month the coefficient states.
std::optional<TabellaCsv> coefficientiCorrezione(const QString &fonti, QString *errore)
{
    const QStringList colonneIndici{QStringLiteral("year"), QStringLiteral("month"),
                                    QStringLiteral("index"), QStringLiteral("base_year")};
    auto derivati = leggiFonte(fonti, QStringLiteral("istat-foi-pre1996/foi_1990_1995_original_bases_derived.csv"),
                               colonneIndici, errore);
    if (!derivati)
        return std::nullopt;
    auto verificati = leggiFonte(fonti, QStringLiteral("istat-foi/foi_senza_tabacchi_monthly.csv"),
                                 colonneIndici, errore);
    if (!verificati)
        return std::nullopt;

    QList<PeriodoBase> periodi;
    // The order of the two files matters: the month check below runs across the join, so the first
    // month of the second file must follow the last month of the first.
    for (const Fonte *f : {&*derivati, &*verificati}) {
        for (int r = 0; r < f->righe(); ++r) {
            // Text that is not a number reads as 0, and both month 0 and base 0 are refused by the
            // check below.
            const QDate mese(f->valore(r, QStringLiteral("year")).toInt(),
                             f->valore(r, QStringLiteral("month")).toInt(), 1);
            const int base = f->valore(r, QStringLiteral("base_year")).toInt();
            RICHIEDI(mese.isValid() && base > 0,
                     QStringLiteral("%1, riga %2: mese o base non validi").arg(f->percorso).arg(r + 1));
            if (!periodi.isEmpty()) {
                RICHIEDI(mese == periodi.last().ultimoMese.addMonths(1),
                         QStringLiteral("%1, riga %2: il mese %3 non segue il precedente")
                             .arg(f->percorso).arg(r + 1).arg(mese.toString(QStringLiteral("yyyy-MM"))));
            }
            // Only the latest run is compared, so each change of base opens a new run and any
            // other month just moves the end of the current one.
            if (periodi.isEmpty() || periodi.last().base != base)
                periodi.append({base, mese, mese});
            else
                periodi.last().ultimoMese = mese;
        }
    }
    RICHIEDI(periodi.size() >= 2, QStringLiteral("serie FOI con meno di due basi"));

    // The verified file first; the linking coefficients of the pre-1996 file
    // take precedence (its 1989->1992 value is the national one).
    QMap<QPair<int, int>, QPair<Decimale, QString>> raccordi;
    const QStringList colonneRaccordo{QStringLiteral("from_base"), QStringLiteral("to_base"),
                                      QStringLiteral("coefficient"),
                                      QStringLiteral("first_month_in_new_base"),
                                      QStringLiteral("status")};
    for (const QString &file : {QStringLiteral("istat-foi/foi_linking_coefficients.csv"),
                                QStringLiteral("istat-foi-pre1996/foi_linking_coefficients_pre1996.csv")}) {
        auto f = leggiFonte(fonti, file, colonneRaccordo, errore);
        if (!f)
            return std::nullopt;
        for (int r = 0; r < f->righe(); ++r) {
            auto c = decimaleDi(*f, r, QStringLiteral("coefficient"), errore);
            if (!c)
                return std::nullopt;
            const QPair<int, int> chiave(f->valore(r, QStringLiteral("from_base")).toInt(),
                                         f->valore(r, QStringLiteral("to_base")).toInt());
            // insert replaces the value of a key already present, and that is what gives the
            // second file its precedence.
            raccordi.insert(chiave, {*c, f->valore(r, QStringLiteral("first_month_in_new_base"))});
        }
    }

    QList<Decimale> coefficienti; // coefficienti[k] links periodi[k-1] to periodi[k]
    // A filler for index 0, which has no earlier run to link from. The products below start at i +
    // 1 and so never use it.
    coefficienti.append(Decimale{1, 0});
    for (int k = 1; k < periodi.size(); ++k) {
        const auto chiave = qMakePair(periodi.at(k - 1).base, periodi.at(k).base);
        RICHIEDI(raccordi.contains(chiave), QStringLiteral("manca il coefficiente di raccordo %1->%2")
                                                .arg(chiave.first).arg(chiave.second));
        const auto &raccordo = raccordi.value(chiave);
        // Compared as text, so the source must write the month as yyyy-MM.
        RICHIEDI(raccordo.second == periodi.at(k).primoMese.toString(QStringLiteral("yyyy-MM")),
                 QStringLiteral("il coefficiente %1->%2 vale dal %3, la serie cambia base dal %4")
                     .arg(chiave.first).arg(chiave.second).arg(raccordo.second,
                          periodi.at(k).primoMese.toString(QStringLiteral("yyyy-MM"))));
        coefficienti.append(raccordo.first);
    }

    TabellaCsv t;
    t.nome = QStringLiteral("CoefficientiDiCorrezione");
    t.commenti = QStringList{
        QStringLiteral(" Correction coefficients of the FOI index (Indice 0) between its bases, generated"),
        QStringLiteral(" from data/sources/istat-foi/ and data/sources/istat-foi-pre1996/: one row for every"),
        QStringLiteral(" pair of bases, the product of the linking coefficients in between (exact)."),
        QStringLiteral(" 1989->1992 = 1.1890 is DERIVED (data/sources/istat-foi-pre1996/); 1992->1995 = 1.1410,"),
        QStringLiteral(" 1995->2010 = 1.373, 2010->2015 = 1.071, 2015->2025 = 1.214 are confirmed."),
        QStringLiteral(" The rows ending in the current base end on the last day of the last year of the"),
        QStringLiteral(" series; the program moves that end forward at every start.")};
    t.colonne = QStringList{QStringLiteral("DataInizioMin"), QStringLiteral("DataInizioMax"),
                            QStringLiteral("DataFineMin"), QStringLiteral("DataFineMax"),
                            QStringLiteral("Indice"), QStringLiteral("Coefficiente")};
    // With a series that stops in March, the open end is still 31 December of that year.
    const QDate fineAperta(periodi.last().ultimoMese.year(), 12, 31);
    for (int i = 0; i < periodi.size(); ++i) {
        // Pairs run only from an older base to a newer one, so three bases give three rows: first
        // to second, first to third and second to third.
        for (int j = i + 1; j < periodi.size(); ++j) {
            QList<Decimale> fattori;
            // The factors from i + 1 to j are the links crossed on the way. Two links of 1.1890
            // and 1.1410 multiply to 135664900 with eight decimals, written as 1.356649.
            for (int k = i + 1; k <= j; ++k)
                fattori << coefficienti.at(k);
            // Months are stored by their first day; going one month on and one day back gives the
            // last day, whatever the month's length. The newest base takes the open end instead.
            const QDate fineMax = j == periodi.size() - 1
                                      ? fineAperta
                                      : periodi.at(j).ultimoMese.addMonths(1).addDays(-1);
            t.righe << QStringList{testoData(periodi.at(i).primoMese),
                                   testoData(periodi.at(i).ultimoMese.addMonths(1).addDays(-1)),
                                   testoData(periodi.at(j).primoMese), testoData(fineMax),
                                   QStringLiteral("0"), ProdottoEsatto(fattori)};
        }
    }
    return t;
}

// ---- Micro-permanent tables (art. 139) -----------------------------------

struct ValoriArt139
{
    QDate decorrenza;
    Money primoPunto;
    Money giornoITT;
    QString decreto;
    QString stato;
};

// Reads one entry for each start month and returns them by ascending date. TabelleGenerate relies
// on that order twice: to end each table before the next begins, and to find the value in force on
// a given day.
std::optional<QList<ValoriArt139>> valoriArt139(const QString &fonti, QString *errore)
{
    auto f = leggiFonte(fonti, QStringLiteral("art139-micropermanenti/art139_values.csv"),
                        {QStringLiteral("in_force_from"), QStringLiteral("first_point_eur"),
                         QStringLiteral("itt_day_eur"), QStringLiteral("decree"), QStringLiteral("status")},
                        errore);
    if (!f)
        return std::nullopt;
    QList<ValoriArt139> valori;
    for (int r = 0; r < f->righe(); ++r) {
        ValoriArt139 v;
        // The source gives year and month only; the appended day makes the first of the month the
        // start date.
        v.decorrenza = QDate::fromString(f->valore(r, QStringLiteral("in_force_from")) + QStringLiteral("-01"),
                                         QStringLiteral("yyyy-MM-dd"));
        RICHIEDI(v.decorrenza.isValid(), QStringLiteral("%1, riga %2: mese di decorrenza non valido")
                                             .arg(f->percorso).arg(r + 1));
        auto primo = importoDi(*f, r, QStringLiteral("first_point_eur"), errore);
        auto itt = importoDi(*f, r, QStringLiteral("itt_day_eur"), errore);
        if (!primo || !itt)
            return std::nullopt;
        v.primoPunto = *primo;
        v.giornoITT = *itt;
        v.decreto = f->valore(r, QStringLiteral("decree"));
        v.stato = f->valore(r, QStringLiteral("status"));
        valori << v;
    }
    std::sort(valori.begin(), valori.end(),
              [](const ValoriArt139 &a, const ValoriArt139 &b) { return a.decorrenza < b.decorrenza; });
    // After sorting, equal dates are neighbours, so comparing each entry with the one before finds
    // every duplicate. Two equal dates would also give two tables the same key.
    for (int i = 1; i < valori.size(); ++i)
        RICHIEDI(valori.at(i).decorrenza != valori.at(i - 1).decorrenza,
                 QStringLiteral("art. 139: due righe con la stessa decorrenza"));
    return valori;
}

std::optional<QMap<int, Decimale>> moltiplicatoriArt139(const QString &fonti, QString *errore)
{
    auto f = leggiFonte(fonti, QStringLiteral("art139-micropermanenti/art139_point_coefficients.csv"),
                        {QStringLiteral("points"), QStringLiteral("coefficient")}, errore);
    if (!f)
        return std::nullopt;
    auto m = mappaDecimali(*f, QStringLiteral("points"), QStringLiteral("coefficient"), errore);
    if (!m)
        return std::nullopt;
    // QMap::value returns a default factor for a missing key without complaint, so the nine
    // multipliers are checked here, before righeArt139 looks them up.
    for (int p = 1; p <= 9; ++p)
        RICHIEDI(m->contains(p), QStringLiteral("art. 139: manca il moltiplicatore di %1 punti").arg(p));
    return m;
}

// Rows 1-9 of a point table under art. 139.
void righeArt139(TabellaCsv &t, Money primoPunto, const QMap<int, Decimale> &moltiplicatori)
{
    // The second cell is the first point times the multiplier, not times the points; the age cells
    // include the points as well. With a first point of 800.00 and a multiplier of 1.5 for 5
    // points, the second cell is 1200.00 and the cell of age 30 is 5400.00.
    for (int p = 1; p <= 9; ++p) {
        QStringList riga{QString::number(p),
                         testoImporto(ProdottoArrotondato(primoPunto, {moltiplicatori.value(p)}))};
        for (int eta = 1; eta <= 100; ++eta)
            riga << testoImporto(ImportoArt139(primoPunto, moltiplicatori.value(p), p, eta));
        t.righe << riga;
    }
}

QString decretoInItaliano(QString decreto)
{
    // Replaces just these words; the rest of the decree text goes through as the source has it.
    decreto.replace(QLatin1String(" of "), QLatin1String(" del "));
    decreto.replace(QLatin1String("July"), QLatin1String("luglio"));
    return decreto;
}

QString testoArt139(const ValoriArt139 &v)
{
    QString t = QStringLiteral("Art. 139 Cod. ass. (L. 57/2001): valore del primo punto %1 euro, "
                               "inabilità temporanea assoluta %2 euro al giorno")
                    .arg(v.primoPunto.formatItalian(2), v.giornoITT.formatItalian(2));
    if (!v.decreto.isEmpty())
        t += QStringLiteral("; ") + decretoInItaliano(v.decreto);
    // The first match decides, so a status that begins with DERIVED and also mentions verify gets
    // only the note on computed amounts. A status that matches none of these adds nothing.
    if (v.stato.startsWith(QLatin1String("DERIVED"), Qt::CaseInsensitive))
        t += QStringLiteral("; importi calcolati dalla variazione dell'indice FOI, da verificare sulla G.U.");
    else if (v.stato.contains(QLatin1String("verify"), Qt::CaseInsensitive)
             || v.stato.contains(QLatin1String("one code source"), Qt::CaseInsensitive))
        t += QStringLiteral("; importi da fonte unica, da verificare sulla G.U.");
    return t;
}

// ---- Capitalisation tables ----------------------------------------------

struct TavolaVita
{
    QString colonna;
    QString anno;
    QString sesso;
};

// Reads the four survivor columns from one source and turns each into its own table of annuity
// coefficients for ages 0 to 100.
std::optional<QList<TabellaCsv>> tavoleSopravvivenza(const QString &fonti, QString *errore)
{
    const QList<TavolaVita> tavole{{QStringLiteral("SIM81"), QStringLiteral("1981"), QStringLiteral("maschi")},
                                   {QStringLiteral("SIF81"), QStringLiteral("1981"), QStringLiteral("femmine")},
                                   {QStringLiteral("SIM02"), QStringLiteral("2002"), QStringLiteral("maschi")},
                                   {QStringLiteral("SIF02"), QStringLiteral("2002"), QStringLiteral("femmine")}};
    QStringList colonne{QStringLiteral("X")};
    for (const auto &tv : tavole)
        colonne << tv.colonna;
    auto f = leggiFonte(fonti, QStringLiteral("istat-life-tables/demoIta_lx_1931_2002.csv"), colonne, errore);
    if (!f)
        return std::nullopt;
    // The rate is also written out in the table name, as 5%, and in the comment text, as 1.05; the
    // three must change together.
    constexpr double tasso = 0.05;
    QList<TabellaCsv> risultato;
    for (const auto &tv : tavole) {
        QList<double> lx;
        for (int r = 0; r < f->righe(); ++r) {
            // Row number and age must agree, because RenditaVitaliziaAnticipata uses the age as an
            // index into lx.
            RICHIEDI(f->valore(r, QStringLiteral("X")).toInt() == r,
                     QStringLiteral("%1, riga %2: età fuori sequenza").arg(f->percorso).arg(r + 1));
            bool ok = false;
            const double v = f->valore(r, tv.colonna).toDouble(&ok);
            RICHIEDI(ok && v >= 0, QStringLiteral("%1, riga %2, colonna %3: valore non valido")
                                       .arg(f->percorso).arg(r + 1).arg(tv.colonna));
            lx << v;
        }
        // The annuity at an age is divided by the survivors at that age, and age 100 is the last
        // one written, so its survivors must be above zero.
        RICHIEDI(lx.size() > 100 && lx.at(100) > 0,
                 QStringLiteral("tavola %1: nessun sopravvivente a 100 anni").arg(tv.colonna));
        TabellaCsv t;
        // For 1981 and maschi the name becomes DP_ISTAT_1981_(maschi)_tasso_5%_(calcolata).
        t.nome = QStringLiteral("DP_")
                 + ChiaveDaNome(QStringLiteral("ISTAT %1 (%2) tasso 5% (calcolata)").arg(tv.anno, tv.sesso));
        t.commenti = QStringList{
            QStringLiteral(" COMPUTED, not a published table: present value at each age of 1 a year paid at the"),
            QStringLiteral(" start of every year while alive (annuity due), sum over k >= 0 of"),
            QStringLiteral(" 1.05^-k x l(x+k) / l(x), with the survivors l(x) of the ISTAT %1 life table, %2")
                .arg(tv.anno, tv.sesso),
            QStringLiteral(" (column %1 of data/sources/istat-life-tables/demoIta_lx_1931_2002.csv), rounded to")
                .arg(tv.colonna),
            QStringLiteral(" four decimals half away from zero.")};
        t.colonne = QStringList{QStringLiteral("Età"), QStringLiteral("Coefficiente")};
        for (int eta = 0; eta <= 100; ++eta)
            t.righe << QStringList{QString::number(eta),
                                   Arrotondamento::TestoDecimali(RenditaVitaliziaAnticipata(lx, eta, tasso), 4)};
        risultato << t;
    }
    return risultato;
}

} // namespace

// ---- Public helpers -------------------------------------------------------

std::optional<Decimale> Decimale::daTesto(const QString &testo)
{
    // Accepts an optional minus, digits and an optional fraction after a point. A comma, a plus
    // sign, an exponent or a point without digits on both sides is refused.
    static const QRegularExpression forma(QStringLiteral("^(-?)([0-9]+)(?:\\.([0-9]+))?$"));
    const auto m = forma.match(testo.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString intera = m.captured(2);
    const QString frazione = m.captured(3);
    // Seventeen digits fit in a 64-bit integer with room to spare, so toLongLong below cannot
    // overflow. Leading and trailing zeros count toward the limit.
    if (intera.size() + frazione.size() > 17)
        return std::nullopt;
    Decimale d;
    // The point is dropped and its place kept in decimali: 1.50 becomes 150 with two decimals. The
    // sign is applied afterwards.
    d.valore = (intera + frazione).toLongLong();
    d.decimali = frazione.size();
    if (!m.captured(1).isEmpty())
        d.valore = -d.valore;
    return d;
}

// Multiplies whole numbers and adds up their decimals, so nothing is lost until the single
// rounding at the end. For 100.01 x 1.5 to the cent, raw 1000100 x 15 is 15001500 with five
// decimals, reduced to 150015 with three; the division by 10 rounds up to 15002 and the result is
// 150.02.
Money ProdottoArrotondato(Money base, const QList<Decimale> &fattori, int decimali)
{
    // Money holds four decimals, so a finer rounding could not be stored.
    decimali = std::clamp(decimali, 0, 4);
    Intero n = base.raw();
    int scala = 4;
    for (const Decimale &f : fattori) {
        n *= f.valore;
        scala += f.decimali;
        // Keep the intermediate product well inside 128 bits: drop exact
        // trailing zeros, which changes nothing.
        while (scala > decimali && n % 10 == 0 && n != 0) {
            n /= 10;
            --scala;
        }
    }
    // The zeros are dropped no further than decimali, so with factors of zero or more decimals the
    // first branch is the one taken. The second covers a scale that has fallen below it.
    Intero arrotondato = scala >= decimali ? dividiArrotondando(n, potenzaDieci(scala - decimali))
                                           : n * potenzaDieci(decimali - scala);
    // Brings the rounded value back to ten-thousandths: 15002 cents become raw 1500200.
    return Money::fromRaw(static_cast<std::int64_t>(arrotondato * potenzaDieci(4 - decimali)));
}

// Keeps every digit and drops only the trailing zeros, so the text is the exact product. An empty
// list gives 1. The digits of all factors together must stay within what an Intero holds.
QString ProdottoEsatto(const QList<Decimale> &fattori)
{
    Intero n = 1;
    int scala = 0;
    for (const Decimale &f : fattori) {
        n *= f.valore;
        scala += f.decimali;
    }
    return testoDecimale(n, scala);
}

// Turns a displayed name into the key used in the tables: spaces become underscores and points
// become asterisks, so D.P.R. 12/2025 gives D*P*R*_12/2025. The slash stays here and is replaced
// only in file names.
QString ChiaveDaNome(const QString &nomeMostrato)
{
    QString k = nomeMostrato;
    k.replace(u' ', u'_');
    k.replace(u'.', u'*');
    return k;
}

// Takes 0.005 off for each year above 10, held as whole thousandths to stay exact. Age 30 gives
// 1000 - 5 x 20 = 900, or 0.900; age 100 gives 0.550; ages up to 10 give 1.000.
Decimale FattoreEtaArt139(int eta)
{
    const int anniOltreDieci = std::max(0, eta - 10);
    return Decimale{1000 - 5 * anniOltreDieci, 3};
}

// All the factors go into one product so that rounding happens once; rounding the value of a point
// first and then multiplying by the points would multiply the rounding error too.
Money ImportoArt139(Money primoPunto, const Decimale &moltiplicatore, int punti, int eta)
{
    return ProdottoArrotondato(primoPunto, {moltiplicatore, Decimale{punti, 0}, FattoreEtaArt139(eta)});
}

// The key is written directly in the form ChiaveDaNome produces. The same text names the point
// table, after DB_, and identifies its rows in ElencoTribunali and DettaglioTribunali, so the
// three must stay equal.
QString ChiaveMicropermanente(const QDate &decorrenza)
{
    return QStringLiteral("Micropermanente_L*_57/2001_(") + decorrenza.toString(QStringLiteral("dd-MM-yyyy"))
           + u')';
}

QString ChiaveTabellaUnicaNazionale2025()
{
    return ChiaveDaNome(QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"));
}

// Adds the survivors of each later age, discounted by one more year each time, and divides by the
// survivors at the starting age. The first payment is not discounted. With survivors 100 and 50 at
// a rate of 0.05, age 0 gives (100 + 50 / 1.05) / 100, about 1.476, and age 1 gives 1.
double RenditaVitaliziaAnticipata(const QList<double> &sopravviventi, int eta, double tasso)
{
    // An age outside the list, or one with no survivors, gives 0 and avoids a division by zero.
    if (eta < 0 || eta >= sopravviventi.size() || sopravviventi.at(eta) <= 0)
        return 0.0;
    const double v = 1.0 / (1.0 + tasso);
    double somma = 0.0;
    double sconto = 1.0;
    // The sum ends with the list, so ages beyond its last entry add nothing.
    for (int k = eta; k < sopravviventi.size(); ++k) {
        somma += sconto * sopravviventi.at(k);
        sconto *= v;
    }
    return somma / sopravviventi.at(eta);
}

// Makes a table name usable as a file name: asterisks vanish, a slash becomes a hyphen, a percent
// sign becomes pc, and other characters outside plain ASCII letters, digits and the few signs kept
// become underscores. DB_Micropermanente_L*_57/2001_(01-04-2024) gives
// DB_Micropermanente_L_57-2001_(01-04-2024).csv. Different names can end up alike, which
// GeneraDatiRiferimento checks for.
QString NomeFileTabella(const QString &nomeTabella)
{
    QString n;
    for (const QChar c : nomeTabella) {
        if (c == u'*')
            continue;
        if (c == u'/')
            n += u'-';
        else if (c == u'%')
            n += QStringLiteral("pc");
        else if (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'(' || c == u')')
            n += c.unicode() < 128 ? c : QChar(u'_');
        else
            n += u'_';
    }
    return n + QStringLiteral(".csv");
}

// Builds all the tables in memory and returns them only if every source was read and checked. The
// art. 139 values come before the national table because that table takes its first point and its
// rows for 1 to 9 points from them.
std::optional<QList<TabellaCsv>> TabelleGenerate(const QString &fonti, QString *errore)
{
    QList<TabellaCsv> tabelle;

    auto coefficienti = coefficientiCorrezione(fonti, errore);
    if (!coefficienti)
        return std::nullopt;
    tabelle << *coefficienti;

    auto valori = valoriArt139(fonti, errore);
    // The multipliers are not read once the values have failed, so errore keeps the text of the
    // first failure.
    auto moltiplicatori = valori ? moltiplicatoriArt139(fonti, errore) : std::nullopt;
    if (!valori || !moltiplicatori)
        return std::nullopt;

    TabellaCsv elenco;
    elenco.nome = QStringLiteral("ElencoTribunali");
    elenco.commenti = QStringList{
        QStringLiteral(" The national tables shipped: the micro-permanent tables of art. 139 Cod. ass."),
        QStringLiteral(" (one for every year of data/sources/art139-micropermanenti/) and the macro-permanent"),
        QStringLiteral(" Tabella Unica Nazionale of D.P.R. 12/2025. No court table is shipped: no full public"),
        QStringLiteral(" grid was found; a user brings one in through the court-table import.")};
    elenco.colonne = colonneElenco();
    TabellaCsv dettaglio;
    dettaglio.nome = QStringLiteral("DettaglioTribunali");
    dettaglio.commenti = QStringList{
        QStringLiteral(" Validity and unit values of the shipped national tables (see ElencoTribunali)."),
        QStringLiteral(" Art. 139: ITT and ITP daily value = the published daily amount (ITP is that amount"),
        QStringLiteral(" times the percentage); Permanente and PuntoRivalutato = the first-point value."),
        QStringLiteral(" A micro-permanent table is valid until the day before the next one, and at most one"),
        QStringLiteral(" year (the law updates the amounts yearly); the last one is open-ended.")};
    dettaglio.colonne = colonneDettaglio();

    const QString zero = QStringLiteral("0.00");
    for (int i = 0; i < valori->size(); ++i) {
        const ValoriArt139 &v = valori->at(i);
        const QString chiave = ChiaveMicropermanente(v.decorrenza);
        TabellaCsv punti;
        punti.nome = QStringLiteral("DB_") + chiave;
        punti.commenti = QStringList{
            QStringLiteral(" COMPUTED: art. 139 Cod. ass., first point %1 euro from %2 (%3).")
                .arg(testoImporto(v.primoPunto), v.decorrenza.toString(QStringLiteral("dd-MM-yyyy")), v.stato),
            QStringLiteral(" Amount = first point x multiplier of the points x points x (1 - 0.005 x (age - 10))"),
            QStringLiteral(" for ages from 11 (factor 1 up to 10), exact, rounded once to the cent half away from"),
            QStringLiteral(" zero. PuntoRivalutato = first point x multiplier, to the cent. Column n = age n;"),
            QStringLiteral(" ages below 1 use column 1.")};
        punti.colonne = colonneTabellaPunti();
        righeArt139(punti, v.primoPunto, *moltiplicatori);
        tabelle << punti;

        // A table lasts one year less a day, or until the day before the next one if that comes
        // sooner. A start on 1 April ends on 31 March; if the next table starts on 1 February, it
        // ends on 31 January. The last table gets an invalid date, written as an empty cell.
        QDate fine = v.decorrenza.addYears(1).addDays(-1);
        if (i + 1 < valori->size())
            fine = std::min(fine, valori->at(i + 1).decorrenza.addDays(-1));
        else
            fine = QDate();
        elenco.righe << rigaElenco(chiave);
        // The daily amount fills both TemporaneaAssoluta and TemporaneaParziale, and the first
        // point fills both Permanente and PuntoRivalutato. The zeros and the empty text hold the
        // places of columns that have no value for these tables.
        dettaglio.righe << QStringList{chiave, testoData(v.decorrenza), testoData(fine),
                                       testoImporto(v.giornoITT), testoImporto(v.primoPunto),
                                       testoImporto(v.giornoITT), zero, zero,
                                       testoImporto(v.primoPunto), QString(), testoArt139(v), zero, zero};
    }

    // Tabella Unica Nazionale, D.P.R. 13/1/2025 n. 12, in force from 5/3/2025;
    // its first point is the art. 139 value in force on that day.
    const QDate inizioTun(2025, 3, 5);
    const ValoriArt139 *base = nullptr;
    // The values are in ascending order, so the last one that does not start after the day is the
    // one in force. base points into valori, which must stay unchanged while it is used.
    for (const ValoriArt139 &v : *valori)
        if (v.decorrenza <= inizioTun)
            base = &v;
    RICHIEDI(base, QStringLiteral("nessun valore dell'art. 139 in vigore al 05-03-2025"));
    auto tavola1A = leggiFonte(fonti, QStringLiteral("tun-dpr-12-2025/tavola_1A_point_multiplier.csv"),
                               {QStringLiteral("points"), QStringLiteral("multiplier")}, errore);
    // Each source is opened only if the one before succeeded, so the first error text is kept and
    // testing tavola2 alone covers all three.
    auto tavola1B = tavola1A ? leggiFonte(fonti, QStringLiteral("tun-dpr-12-2025/tavola_1B_age_coefficient.csv"),
                                          {QStringLiteral("age"), QStringLiteral("coefficient")}, errore)
                             : std::nullopt;
    auto tavola2 = tavola1B ? leggiFonte(fonti, QStringLiteral("tun-dpr-12-2025/tavola_2_moral_multiplier.csv"),
                                         {QStringLiteral("points"), QStringLiteral("min"), QStringLiteral("mid"),
                                          QStringLiteral("max")}, errore)
                            : std::nullopt;
    if (!tavola2)
        return std::nullopt;
    auto punti1A = mappaDecimali(*tavola1A, QStringLiteral("points"), QStringLiteral("multiplier"), errore);
    // Chained in the same way: an empty eta1B also stands for a failure in punti1A.
    auto eta1B = punti1A ? mappaDecimali(*tavola1B, QStringLiteral("age"), QStringLiteral("coefficient"), errore)
                         : std::nullopt;
    if (!eta1B)
        return std::nullopt;
    const QMap<int, Decimale> &perPunti = *punti1A;
    const QMap<int, Decimale> &perEta = *eta1B;
    // A missing key would give a default factor in the products below, so every row and age used
    // there is checked first.
    for (int p = 10; p <= 100; ++p)
        RICHIEDI(perPunti.contains(p), QStringLiteral("Tavola 1.A: mancano %1 punti").arg(p));
    for (int eta = 1; eta <= 100; ++eta)
        RICHIEDI(perEta.contains(eta), QStringLiteral("Tavola 1.B: manca l'età %1").arg(eta));
    // From 10 to 100 points makes 91 rows. Only the number is checked here; the points themselves
    // are copied from the source into the text.
    RICHIEDI(tavola2->righe() == 91, QStringLiteral("Tavola 2: attese 91 righe (10-100 punti)"));

    const QString chiaveTun = ChiaveTabellaUnicaNazionale2025();
    TabellaCsv tun;
    tun.nome = QStringLiteral("DB_") + chiaveTun;
    tun.commenti = QStringList{
        QStringLiteral(" COMPUTED: Tabella Unica Nazionale, D.P.R. 13/1/2025 n. 12 (art. 138 Cod. ass.), in force"),
        QStringLiteral(" from 05-03-2025. 10-100 points: first point %1 euro (the art. 139 value in force on that")
            .arg(testoImporto(base->primoPunto)),
        QStringLiteral(" day) x Tavola 1.A(points) x points x Tavola 1.B(age); PuntoRivalutato = first point x"),
        QStringLiteral(" Tavola 1.A. 1-9 points (outside the decree): the art. 139 amounts at the same first point."),
        QStringLiteral(" Exact products rounded once to the cent half away from zero. CAVEAT: Tavole 1.A and 1.B"),
        QStringLiteral(" were read from two public program files, not from the G.U.; four published worked figures"),
        QStringLiteral(" agree to the euro (data/sources/tun-dpr-12-2025-check/). Check against the G.U. text.")};
    tun.colonne = colonneTabellaPunti();
    // The rows for 1 to 9 points go in first, so the finished table runs from 1 to 100 in order.
    righeArt139(tun, base->primoPunto, *moltiplicatori);
    for (int p = 10; p <= 100; ++p) {
        QStringList riga{QString::number(p),
                         testoImporto(ProdottoArrotondato(base->primoPunto, {perPunti.value(p)}))};
        // The points enter as a factor with no decimals. With a first point of 900.00, a
        // multiplier of 2 at 20 points and an age coefficient of 0.9, the cell is 900 x 2 x 20 x
        // 0.9 = 32400.00.
        for (int eta = 1; eta <= 100; ++eta)
            riga << testoImporto(ProdottoArrotondato(base->primoPunto,
                                                     {perPunti.value(p), Decimale{p, 0}, perEta.value(eta)}));
        tun.righe << riga;
    }
    tabelle << tun;

    // The moral multipliers of Tavola 2 have no table of their own in the
    // archive: they go into the table's moral-damage criterion text.
    QStringList morale{QStringLiteral(
        "Danno morale (D.P.R. 12/2025, Allegato II, Tavola 2): percentuale del danno biologico "
        "secondo i punti di invalidità, minima / media / massima.")};
    for (int r = 0; r < tavola2->righe(); ++r) {
        QStringList valoriPercento;
        for (const QString &c : {QStringLiteral("min"), QStringLiteral("mid"), QStringLiteral("max")}) {
            auto d = decimaleDi(*tavola2, r, c, errore);
            if (!d)
                return std::nullopt;
            // The source holds a share of one: 0.263 is 263 with three decimals, and 263 x 100 /
            // 1000 gives 26.3 percent. Floating point is enough because the result is only shown,
            // to one decimal.
            const double percento = static_cast<double>(d->valore) * 100.0 / std::pow(10.0, d->decimali);
            valoriPercento << FormattaNumeroItaliano(percento, 1, false) + u'%';
        }
        morale << QStringLiteral("%1 punti: %2").arg(tavola2->valore(r, QStringLiteral("points")),
                                                    valoriPercento.join(QStringLiteral(" / ")));
    }
    elenco.righe << rigaElenco(chiaveTun);
    // The end date is empty because the table is open-ended, and the daily amounts are zero. The
    // moral multipliers, one line per row of points, fill the MetodoCalcoloVizarMorale column.
    dettaglio.righe << QStringList{
        chiaveTun, testoData(inizioTun), QString(), zero, zero, zero, zero, zero,
        testoImporto(base->primoPunto), morale.join(u'\n'),
        QStringLiteral("Tabella Unica Nazionale (D.P.R. 13 gennaio 2025 n. 12), in vigore dal 05-03-2025, "
                       "valore del primo punto %1 euro; da 1 a 9 punti importi dell'art. 139 Cod. ass.")
            .arg(base->primoPunto.formatItalian(2)),
        zero, zero};

    tabelle << elenco << dettaglio;

    auto sopravvivenza = tavoleSopravvivenza(fonti, errore);
    if (!sopravvivenza)
        return std::nullopt;
    tabelle << *sopravvivenza;
    return tabelle;
}

// Everything is computed before the output folder is touched, so a bad source leaves the earlier
// files in place. A failure while writing comes after they are gone and leaves only the files
// written up to then.
bool GeneraDatiRiferimento(const QString &cartellaFonti, const QString &cartellaUscita, QString *errore)
{
    auto tabelle = TabelleGenerate(cartellaFonti, errore);
    if (!tabelle)
        return false;
    QDir uscita(cartellaUscita);
    if (!uscita.mkpath(QStringLiteral("."))) {
        imposta(errore, cartellaUscita + QStringLiteral(": cartella non creata"));
        return false;
    }
    // Removes all the CSV files directly in the folder, not just those generated before, so that a
    // table no longer produced does not linger. The output folder must therefore hold no other CSV
    // files, the sources included.
    for (const QString &vecchio : uscita.entryList({QStringLiteral("*.csv")}, QDir::Files))
        uscita.remove(vecchio);
    QStringList nomiFile;
    for (const TabellaCsv &t : *tabelle) {
        const QString nome = NomeFileTabella(t.nome);
        // The comparison ignores case because some file systems do; there, two names differing
        // only in case would overwrite each other.
        if (nomiFile.contains(nome, Qt::CaseInsensitive)) {
            imposta(errore, QStringLiteral("due tabelle con lo stesso nome di file ") + nome);
            return false;
        }
        nomiFile << nome;
        if (!ScriviCsv(uscita.filePath(nome), t, errore))
            return false;
    }
    return true;
}

} // namespace DatiRiferimento
