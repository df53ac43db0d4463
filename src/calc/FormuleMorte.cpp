/*
 * Computes amounts for a death case: award midpoints and adjustments, fractional shares, the
 * present value of an income, pension thresholds and lost earnings. Apart from the pension lookup
 * that reads the database, the functions depend on their arguments alone. Money results leave
 * through the checked conversions, while those that return text check the range and then format
 * the double. The database lookup sorts its rows and hands them to the overload that takes a list,
 * where the choice of period is made.
 */
#include "calc/FormuleMorte.h"

#include "calc/ImportiControllati.h"
#include "core/Arrotondamento.h"
#include "core/Date.h"
#include "core/Valori.h"

#include <algorithm>
#include <cmath>

Money ImportoMedioMorte(Money minimo, Money massimo)
{
    // The sum is checked before it is halved, so it must itself fit the money range, not just the
    // midpoint.
    return DaDoubleControllato(SommaControllata({minimo, massimo}).toDouble() / 2.0);
}

Money MisuraFinaleMorte(Money base, Money percentuale)
{
    // The percentage is signed: on a base of 1000, -20 gives a variation of -200 and a result of
    // 800.
    const Money variazione = DaDoubleControllato(ProdottoControllato(base, percentuale).toDouble() / 100.0);
    return SommaControllata({base, variazione});
}

double PuntiDaDatoVoce(int datoVoce)
{
    // The stored figure counts tenths of a point: 235 is 23.5.
    return static_cast<double>(datoVoce) / 10.0;
}

QString TestoPuntiMorte(double punti)
{
    QString t = FormattaNumeroItaliano(punti, 4, false);
    // Requiring a comma protects the zeros of the whole part: "10,0000" shrinks to "10," and then
    // "10", where the loop stops instead of going on to "1".
    while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
        t.chop(1);
    return t;
}

Money PersonalizzazioneRoma(Money base, int opzione, Money numeratore, Money denominatore, Money percentuale)
{
    switch (opzione) {
    case TerzoRoma:
        return DaDoubleControllato(base.toDouble() / 3.0);
    case MetàRoma:
        return DaDoubleControllato(base.toDouble() / 2.0);
    case FrazioneRoma:
        if (!(numeratore > Money()) || !(denominatore > Money()))
            return Money();
        return DaDoubleControllato(ProdottoControllato(base, numeratore).toDouble() / denominatore.toDouble());
    case PercentualeRoma:
        return DaDoubleControllato(ProdottoControllato(base, percentuale).toDouble() / 100.0);
    // An unknown option adds nothing, unlike VizarMoraleInPercentuale, which falls back to the
    // whole basis.
    default:
        return Money();
    }
}

QString QuotaFrazioneTesto(int opzione, Money importo, int numeratore, int denominatore, bool bConDueTerzi)
{
    // The free fraction comes last in the list, so its index moves: option 3 means two thirds when
    // that choice is present and the free fraction when it is not.
    const int libera = bConDueTerzi ? 4 : 3;
    double quoziente = 0.0;
    if (opzione == 0)
        quoziente = importo.toDouble() / 4.0;
    else if (opzione == 1)
        quoziente = importo.toDouble() / 3.0;
    else if (opzione == 2)
        quoziente = importo.toDouble() / 2.0;
    else if (bConDueTerzi && opzione == 3)
        quoziente = SommaControllata({importo, importo}).toDouble() / 3.0;
    else if (opzione == libera) {
        if (numeratore < 1 || denominatore < 1)
            return QStringLiteral("0");
        quoziente = ProdottoControllato(Money::fromInteger(numeratore), importo).toDouble() / denominatore;
    } else
        return QString();
    // Called only for its range check; the text below is formatted from the unrounded quotient.
    DaDoubleControllato(quoziente);
    return FormattaNumeroItaliano(quoziente, 2);
}

int ColonnaDefunto(int anni)
{
    // The column is one above the completed age: 0 uses column 1, while 99 and 100 both use column
    // 100.
    return std::clamp(anni + 1, 1, 100);
}

namespace {

// The leading whole number of a text, as the original's Val reads it
// ("5" -> 5, " 11 mesi" -> 11, "" -> 0).
double numeroIniziale(const QString &testo)
{
    const QString t = testo.trimmed();
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    double n = 0.0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value, hence the ASCII limit. Accumulating in a double keeps a long run of digits from
    // overflowing an integer.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
        n = n * 10.0 + (t[i].unicode() - '0');
    return negativo ? -n : n;
}

} // namespace

QString ValoreAttualeReddito(const QString &anni, const QString &mesi, const QString &tasso, Money quotaAnnua)
{
    const Money r = ValoreCurrency(tasso);
    // A zero rate must leave here, since the formula below divides by it.
    if (r.isZero() || (ValoreInteger(anni) == 0 && ValoreInteger(mesi) == 0))
        return QStringLiteral("0");
    // The months as a fraction of a year, two decimals.
    const double frazione = Arrotondamento::MezzoLontanoDaZero(numeroIniziale(mesi) / 12.0, 2);
    const double n = ValoreDouble(anni) + frazione;
    const double i = r.toDouble() / 100.0;
    // Present value of a yearly amount paid for n years at rate i: 1000 for one year at 5 percent
    // gives about 952.38. Five months count as 0.42 of a year.
    const double valore = quotaAnnua.toDouble() * (1.0 - std::pow(1.0 + i, -n)) / i;
    DaDoubleControllato(valore);
    return FormattaNumeroItaliano(valore, 2);
}

Money PerditaRedditoCongiunto(Money quotaAnnua, double coefficiente)
{
    return DaDoubleControllato(quotaAnnua.toDouble() * coefficiente);
}

EsitoRicerca<PensioneInVigore> TriploPensioneSociale(const std::vector<RigaPensioneSociale> &righe, const QDate &data,
                                                     bool bMaggiorata)
{
    if (righe.empty())
        return EsitoRicerca<PensioneInVigore>::mancante(Mancanza::TabellaVuota,
                                                        QStringLiteral("La tabella della pensione sociale non contiene "
                                                                       "alcun periodo"));
    const RigaPensioneSociale *scelta = nullptr;
    // Both end dates are inclusive and the first match wins, so the order of the rows decides
    // between overlapping periods.
    for (const RigaPensioneSociale &r : righe)
        if (r.DecorrenzaDal <= data && data <= r.DecorrenzaAl) {
            scelta = &r;
            break;
        }
    if (!scelta) {
        QDate prima, ultima;
        for (const RigaPensioneSociale &r : righe) {
            if (!prima.isValid() || r.DecorrenzaDal < prima)
                prima = r.DecorrenzaDal;
            if (!ultima.isValid() || r.DecorrenzaAl > ultima)
                ultima = r.DecorrenzaAl;
        }
        // Outside the covered span the first or last row stands in. The span comes from the dates,
        // but the row is taken by its position in the list.
        if (data < prima)
            scelta = &righe.front();
        else if (data > ultima)
            scelta = &righe.back();
        else
            // A gap between two periods: no pension is known for the date.
            return EsitoRicerca<PensioneInVigore>::mancante(
                Mancanza::RigaMancante,
                QStringLiteral("La tabella della pensione sociale non ha un periodo in vigore al %1: "
                               "inserirlo dalla tabella della pensione sociale")
                    .arg(TestoDaData(data)));
    }
    PensioneInVigore p;
    p.curImporto = ProdottoControllato(Money::fromInteger(3),
                                       bMaggiorata ? scelta->PensioneSocialeMaggiorataAnnua : scelta->PensioneSocialeAnnua);
    // The amount stays in the currency of its row, so the caller must read this flag before using
    // it.
    p.bEuro = scelta->Euro;
    return EsitoRicerca<PensioneInVigore>::trovato(p);
}

EsitoRicerca<PensioneInVigore> TriploPensioneSociale(Database &db, const QDate &data, bool bMaggiorata)
{
    std::vector<RigaPensioneSociale> righe = LeggiPensioneSociale(db);
    // The table's own order: by key.
    std::stable_sort(righe.begin(), righe.end(), [](const RigaPensioneSociale &a, const RigaPensioneSociale &b) {
        return a.IDPensioneSociale < b.IDPensioneSociale;
    });
    return TriploPensioneSociale(righe, data, bMaggiorata);
}

Money PerditaRedditoTemporanea(Money reddito, Money giorni, Money percentuale, Money quota)
{
    // The year is always 365 days, and rounding waits until the end: 36500 a year is 100 a day, 30
    // days make 3000, 50 percent leaves 1500 and a quota of 80 gives 1200.
    double v = reddito.toDouble() / 365.0;
    v = v * giorni.toDouble();
    v = v * percentuale.toDouble();
    v = v / 100.0;
    v = v * quota.toDouble();
    v = v / 100.0;
    return DaDoubleControllato(v);
}

Money PerditaRedditoPermanente(Money reddito, Money punti, Money quota, Money scarto, double coefficiente)
{
    const Money prodotto = ProdottoControllato(reddito, punti);
    // Income 20000, 10 points, coefficient 15 and quota 50 give 2000, then 30000, then 15000
    // gross.
    const Money lordo = DaDoubleControllato(quota.toDouble() * (prodotto.toDouble() / 100.0 * coefficiente) / 100.0);
    // The deduction is taken on the gross already brought back to money: 20 percent of 15000 is
    // 3000, leaving 12000.
    const Money riduzione = DaDoubleControllato(ProdottoControllato(lordo, scarto).toDouble() / 100.0);
    return DifferenzaControllata(lordo, riduzione);
}
