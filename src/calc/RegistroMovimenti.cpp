/*
 * Builds the revaluation-and-interest ledger of a case from the accident to the liquidation date.
 * Program rows and user movements are gathered in the Scal table, each row gets a rate, and the
 * rows are read back in walk order. CalcoloRegistro then walks them, turning the balances left by
 * one row into the opening balances of the next and recording a movement at each step. A missing
 * rate, index or coefficient leaves the walk as an exception, which the public functions turn into
 * a message. Both work under a savepoint confirmed last, so changes to the table belong before
 * Conferma.
 */
#include "calc/RegistroMovimenti.h"

#include "core/Arrotondamento.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdlib>

const QString RegistroMovimenti::strCausaleTotaleDanni =
    QStringLiteral("Totale dei danni calcolati alla data del sinistro");
const QString RegistroMovimenti::strCausaleLiquidazione = QStringLiteral("Data della liquidazione");
const QString RegistroMovimenti::strCausaleBiologico =
    QStringLiteral("Danno biologico alla data della fine della invalidità temporanea");

// Any number other than 1 reads as FOI, so an unexpected value gives a name and no error.
QString NomeIndiceISTAT(int intIndice)
{
    return intIndice == 1 ? QStringLiteral("NIC") : QStringLiteral("FOI");
}

namespace {

// A positive user capital of the ledger: euro amount and date.
struct CapitaleScal
{
    double dblImporto = 0.0;
    QDate dData;
};

const QString strTestaMessaggio =
    QStringLiteral("Non è possibile calcolare la rivalutazione e gli interessi:\n");

QString testoData(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// A missing rate, index or coefficient: the run stops with the message.
struct DatoMancante
{
    // The type does not derive from std::exception, so a handler for that would not stop it; the
    // two public functions catch it by name.
    QString strMessaggio;
};

// Gives the value of a lookup or throws its message, so the formulas below can use each figure
// without testing it.
template<class T>
T valoreOFerma(const EsitoRicerca<T> &esito)
{
    if (!esito.ok())
        throw DatoMancante{esito.messaggio()};
    return esito.valore();
}

double Massimo(double a, double b)
{
    return a > b ? a : b;
}

// The rate of a Scal row as the ledger reads it: a single-precision number,
// empty as 0.
double tassoRiga(const std::optional<float> &t)
{
    return t ? double(*t) : 0.0;
}

// A rate read as a four-decimal amount, as the carry reads it.
Money tassoComeImporto(const std::optional<float> &t)
{
    return t ? Money::fromDouble(double(*t)) : Money();
}

// Periodic revaluation rows, only with interest on the capital revalued step
// by step.
std::vector<RigaTabellaScal> scadenzeRivalutazione(const QDate &sinistro, const QDate &liquidazione,
                                            int intFrequenza)
{
    std::vector<RigaTabellaScal> righe;
    // Anniversaries start the year after the accident, since the one of the same year would be the
    // accident itself.
    const int y0 = sinistro.year() + (intFrequenza == 2 ? 1 : 0);
    const int y1 = liquidazione.year();
    auto aggiungi = [&righe](const QDate &d, const QString &causale) {
        RigaTabellaScal r;
        r.dData = d;
        r.strCausale = causale;
        r.bTassoAuto = true;
        righe.push_back(r);
    };
    // Whole calendar years are produced, so rows outside the dates can arise: an accident in June
    // with monthly steps still gives January to May. The caller drops them once the rates are
    // carried.
    for (int y = y0; y <= y1; ++y) {
        switch (intFrequenza) {
        case 0:
            aggiungi(QDate(y, 12, 31), QStringLiteral("calcolo int. a fine anno (via via rivalut.)"));
            break;
        case 1:
            for (int m = 1; m <= 12; ++m)
                aggiungi(QDate(y, m, QDate(y, m, 1).daysInMonth()),
                         QStringLiteral("calcolo int. a fine mese (via via rivalut.)"));
            break;
        case 2: {
            // An accident on 29 February falls on 28 February in the other years.
            QDate d(y, sinistro.month(), sinistro.day());
            if (!d.isValid())
                d = QDate(y, sinistro.month(), QDate(y, sinistro.month(), 1).daysInMonth());
            aggiungi(d, QStringLiteral("calcolo int. dopo un anno (via via rivalut.)"));
            break;
        }
        default:
            break;
        }
    }
    return righe;
}

std::vector<RigaTabellaScal> righeTassiLegali(FonteRivalutazione &fonte)
{
    const std::vector<RigaTassoLegale> tassi = valoreOFerma(fonte.TassiLegali());
    std::vector<RigaTabellaScal> righe;
    righe.reserve(tassi.size());
    for (const RigaTassoLegale &t : tassi) {
        RigaTabellaScal r;
        r.sngTasso = t.sngTasso;
        // A row's rate counts the days after its date, so the row is put one day before the rate
        // starts. A rate from 01-01 sits on 31-12, and a period closing on 10-01 counts 10 days at
        // the new rate.
        r.dData = t.dData.addDays(-1);
        r.strCausale = t.strCausale + QStringLiteral(" dal ") + testoData(t.dData);
        r.bTassoAuto = t.bTassoAuto;
        righe.push_back(r);
    }
    return righe;
}

// The rate-carry order: Data ascending, Tasso descending (rows without a
// rate after those with one on the same date), key last for a fixed order.
void ordinaPerTasso(std::vector<TabellaScal::RigaTasso> &righe)
{
    std::sort(righe.begin(), righe.end(), [](const TabellaScal::RigaTasso &a, const TabellaScal::RigaTasso &b) {
        if (a.dData != b.dData)
            return a.dData < b.dData;
        if (a.sngTasso != b.sngTasso)
            return a.sngTasso > b.sngTasso; // an empty optional is below every value
        return a.lngID < b.lngID;
    });
}

// Every row that is not a program-made row with a rate of its own takes the
// rate of the row before it. A first row has no earlier rate and stays
// without one (never -1): the run's own carry gives it the rate in force at
// the accident date.
void riportaTassoPrecedente(std::vector<TabellaScal::RigaTasso> &ordine)
{
    // The list must already be in carry order. Rates change in place, so one can pass through
    // several rows: 5, none, none becomes 5, 5, 5 when the first is a program row.
    for (std::size_t i = 0; i < ordine.size(); ++i) {
        TabellaScal::RigaTasso &r = ordine[i];
        if (r.bTassoAuto && !tassoComeImporto(r.sngTasso).isZero())
            continue;
        r.sngTasso = i == 0 ? std::nullopt : ordine[i - 1].sngTasso;
    }
}

// Writes the rates that differ from the stored ones.
void scriviTassi(TabellaScal &scal, const std::vector<TabellaScal::RigaTasso> &righe,
                 const std::map<qint32, std::optional<float>> &memorizzati)
{
    std::vector<TabellaScal::RigaTasso> cambiati;
    // at() throws on a key absent from the snapshot, so the snapshot must come from this same set
    // of rows.
    for (const TabellaScal::RigaTasso &r : righe)
        if (memorizzati.at(r.lngID) != r.sngTasso)
            cambiati.push_back(r);
    scal.AggiornaTassi(cambiati);
}

// Snapshot of the rates by row key, to be taken before a carry alters them; otherwise scriviTassi
// would find no difference and store nothing.
std::map<qint32, std::optional<float>> tassiMemorizzati(const std::vector<TabellaScal::RigaTasso> &righe)
{
    std::map<qint32, std::optional<float>> m;
    for (const TabellaScal::RigaTasso &r : righe)
        m.emplace(r.lngID, r.sngTasso);
    return m;
}

void caricaTassiLegali(TabellaScal &scal, FonteRivalutazione &fonte)
{
    // The rows go in before RigheTasso reads the table, so the new ones take part in the carry
    // with those already there.
    scal.InserisciRighe(righeTassiLegali(fonte));
    std::vector<TabellaScal::RigaTasso> righe = scal.RigheTasso();
    const auto memorizzati = tassiMemorizzati(righe);
    ordinaPerTasso(righe);
    riportaTassoPrecedente(righe);
    scriviTassi(scal, righe, memorizzati);
}

// One object serves one run, because balances, totals and the capitals list change as the rows go
// by. Members ending in 0 are balances at the start of a period, those ending in 1 at its end.
class CalcoloRegistro
{
public:
    CalcoloRegistro(FonteRivalutazione &fonte, const DatiRegistro &dati, std::vector<CapitaleScal> capitali,
                    EsitoRegistro &esito)
        : m_fonte(fonte), m_dati(dati), m_capitali(std::move(capitali)), m_esito(esito)
    {
        m_bRivalutazione = dati.bApplicaRivalutazione;
        m_bInteressi = dati.bApplicaInteressi;
        m_intIndice = dati.intIndiceISTAT;
        m_intSuQualeCapitale = dati.intSuQualeCapitale;
        m_A = dati.curTotaleDanniSinistroE.toDouble();
    }

    // Expects the rows in date order with the starting capital first. Each row is computed on the
    // balances before it and then carried, so the two calls cannot be swapped.
    void Cammina(const std::vector<RigaTabellaScal> &righe)
    {
        for (const RigaTabellaScal &riga : righe) {
            CalcolaMovimento(riga);
            RiportaSaldiMovimento(riga);
        }
        m_esito.dblTotaleRivalutazione = m_dblTotaleRivalutazione;
        m_esito.dblTotaleInteressi = m_dblTotaleInteressi;
        m_esito.dblTotaleAccontiE = m_dblTotaleAccontiE;
        m_esito.dblTotaleAccontiL = m_dblTotaleAccontiL;
        m_esito.intAccontiE = m_intAccontiE;
        m_esito.intAccontiL = m_intAccontiL;
        // These are closing balances before the reset to zero, so a capital paid beyond its amount
        // can come out negative here.
        m_esito.dblCapitaleFine = m_C1;
        m_esito.dblAccessoriFine = m_K1;
        m_esito.dblInteressiFine = m_I1;
    }

private:
    DatiIndiceISTAT indice(const QDate &d)
    {
        const DatiIndiceISTAT idx = valoreOFerma(m_fonte.IndiceISTAT(d, m_intIndice));
        // The negated comparison refuses NaN along with zero and negative numbers; a zero would
        // end up as a divisor in the revaluation.
        if (!(idx.dblIndice > 0.0))
            throw DatoMancante{QStringLiteral("manca l'indice ISTAT %1 del mese di %2.")
                                   .arg(NomeIndiceISTAT(m_intIndice), d.toString(QStringLiteral("MM-yyyy")))};
        return idx;
    }

    double coefficienteCorrezione(const QDate &inizio, const QDate &fine)
    {
        const double c = valoreOFerma(m_fonte.CoefficienteCorrezione(inizio, fine, m_intIndice));
        // Zero or less counts as missing, because multiplying by it would wipe out the revaluation
        // without notice.
        if (!(c > 0.0))
            throw DatoMancante{QStringLiteral("manca il coefficiente di correzione dell'indice %1 dal %2 al %3.")
                                   .arg(NomeIndiceISTAT(m_intIndice), testoData(inizio), testoData(fine))};
        return c;
    }

    // C(x -> y): index(y) / index(x) x correction coefficient, six decimals.
    double coefficienteRivalutazione(const QDate &x, const QDate &y)
    {
        const double fine = indice(y).dblIndice;
        const double inizio = indice(x).dblIndice;
        const double c = coefficienteCorrezione(x, y);
        // An index of 120 at x and 126 at y with a correction of 1 gives 1.05.
        return Arrotondamento::MezzoLontanoDaZero(fine / inizio * c, 6);
    }

    // Coefficients to the liquidation date of total A and of each listed
    // capital; their dates never change during a run.
    void preparaCoefficientiLiquidazione()
    {
        // Done on first use, so a run with another interest base does not ask for these
        // coefficients. A failure partway ends the run, so a half-filled list is not reused.
        if (m_bCoefficientiPronti)
            return;
        const QDate &L = m_dati.dDataLiquidazione;
        m_coeffSinistro = coefficienteRivalutazione(m_dati.dDataSinistro, L);
        m_coeffCapitali.reserve(m_capitali.size());
        for (const CapitaleScal &c : m_capitali)
            m_coeffCapitali.push_back(coefficienteRivalutazione(c.dData, L));
        m_bCoefficientiPronti = true;
    }

    // Interest base on the capitals revalued to the liquidation date.
    double baseIntegralmenteRivalutata()
    {
        preparaCoefficientiLiquidazione();
        // n counts the positive rows walked after movement 1; the list holds
        // the user capitals only, so n never reads past it.
        const std::size_t n = std::min<std::size_t>(std::size_t(m_intNumeroCapitali), m_capitali.size());
        // T is the starting total plus the capitals met so far, as cut by earlier calls. m_C0
        // below it means that payments have reduced the capital.
        double T = m_A;
        for (std::size_t i = 0; i < n; ++i)
            T = T + m_capitali[i].dblImporto;
        double somma = 0.0;
        if (m_C0 >= T) {
            double B = m_coeffSinistro * m_A;
            for (std::size_t i = 0; i < n; ++i)
                B = B + m_coeffCapitali[i] * m_capitali[i].dblImporto;
            return B;
        }
        if (n == 0)
            return m_coeffSinistro * m_C0;
        // Payments are taken as having extinguished the oldest capitals
        // first: the residual capital goes to the newest capitals.
        double Q = m_C0;
        // Goes from the newest capital back. With capitals of 3000 and then 2000 and m_C0 at 4000,
        // the 2000 is kept whole, the 3000 is cut to 2000 and Q ends at 0, so nothing of the
        // starting total is left.
        for (std::size_t k = n; k-- > 0;) {
            // A reference into m_capitali: the cuts last for the rest of the run, so an
            // extinguished capital does not come back at the next movement.
            double &importo = m_capitali[k].dblImporto;
            if (Q > importo) {
                Q = Q - importo;
            } else {
                if (Q < importo)
                    importo = Q;
                Q = 0.0;
                for (std::size_t j = 0; j < k; ++j)
                    m_capitali[j].dblImporto = 0.0;
                break;
            }
        }
        // What the later capitals do not absorb belongs to the starting total and takes its
        // coefficient.
        somma = m_coeffSinistro * Q;
        for (std::size_t i = 0; i < n; ++i)
            somma = somma + m_coeffCapitali[i] * m_capitali[i].dblImporto;
        return somma;
    }

    // Computes one movement from the opening balances and records it, leaving the closing balances
    // in the members for RiportaSaldiMovimento. The period ends at this row, so from the second
    // movement on the rate used is that of the row before.
    void CalcolaMovimento(const RigaTabellaScal &riga)
    {
        ++m_intContaMovimenti;
        // The sums run on the euro amount, even for a lira row; a row without one counts as 0 and
        // just closes a period.
        const double a = riga.curAnticipoE ? riga.curAnticipoE->toDouble() : 0.0;
        // Movement 1 opens the balances with its own amount and date, so its period has zero days
        // and bears no interest.
        if (m_intContaMovimenti == 1) {
            m_D0 = m_C0 = m_R0 = Arrotondamento::MezzoLontanoDaZero(a, 2);
            m_K0 = 0.0;
            m_I0 = 0.0;
            m_t0 = riga.dData;
            m_r = tassoRiga(riga.sngTasso);
        }

        const int g = int(m_t0.daysTo(riga.dData));

        double p = 0.0;
        double V = 0.0;
        double coefficiente = 0.0;
        if (m_bRivalutazione) {
            m_idxInizio = indice(m_t0);
            m_idxFine = indice(riga.dData);
            coefficiente = coefficienteCorrezione(m_t0, riga.dData);
            // The rise is a percentage that cannot go below 0: 120 to 126 with a correction of 1
            // gives 5, while a fall in the index gives 0 and leaves the capital as it was.
            p = Arrotondamento::MezzoLontanoDaZero(
                Massimo(0.0, m_idxFine.dblIndice / m_idxInizio.dblIndice * coefficiente * 100.0 - 100.0), 4);
            // m_K0 holds revaluation and interest together and m_I0 the interest within it; taking
            // the difference keeps interest from being revalued.
            V = (m_C0 + (m_K0 - m_I0)) / 100.0 * p;
        }

        // Simple interest on a fixed year of 365 days: 5 per cent for 73 days gives 0.01, so a
        // base of 10000 yields 100.
        const double f = m_r / 100.0 / 365.0 * g;

        // With interest off every rate is 0: no base is looked up.
        double B = 0.0;
        if (m_bInteressi) {
            // With m_C0 10000, m_K0 700, m_I0 200 and V 100, case 0 takes 10600, the capital with
            // its revaluation but no interest on interest; the default takes the bare 10000.
            switch (m_intSuQualeCapitale) {
            case 0:
                B = m_C0 + (m_K0 - m_I0) + V;
                break;
            case 1:
                B = baseIntegralmenteRivalutata();
                break;
            default:
                B = m_C0;
                break;
            }
        }
        const double N = f * B;

        const double D1 = N + m_D0 + V + a;
        double C1, K1, I1, R1;
        // An added amount, or none: it all goes to capital, while the period's interest and
        // revaluation pile up beside it.
        if (a >= 0.0) {
            C1 = m_C0 + a;
            K1 = m_K0 + N + V;
            I1 = m_I0 + N;
            R1 = m_R0 + V + a;
        } else if (riga.bImputazioneACapitale) {
            // The payment reduces the capital at once and leaves interest and revaluation due. The
            // capital may fall below zero here; the carry resets it.
            C1 = m_C0 + a;
            K1 = m_K0 + N + V;
            I1 = m_I0 + N;
            R1 = m_C0 + (m_K0 - m_I0) + V;
        } else {
            // Art. 1194 c.c.: the payment goes first to interest and
            // revaluation; only what exceeds them reduces the capital.
            const double X = N + m_K0 + V;
            const double pagato = std::abs(a);
            // With m_D0 1050, m_C0 1000, m_K0 50, N 10 and V 5, X is 65. A payment of 200 covers
            // it and takes the other 135 from capital, giving 865; a payment of 40 leaves the
            // capital whole and 25 of accessories.
            if (!(X > pagato)) {
                C1 = D1;
                K1 = 0.0;
                I1 = 0.0;
                R1 = D1;
            } else {
                C1 = m_C0;
                K1 = X + a;
                // Within the accessories interest is paid before revaluation: once the payment
                // reaches the interest due, none of it is left.
                I1 = (m_I0 + N > pagato) ? m_I0 + N + a : 0.0;
                R1 = m_R0 + V - ((N + m_K0 + m_I0 < pagato) ? pagato - N - m_I0 : 0.0);
            }
        }
        m_D1 = D1;
        m_C1 = C1;
        m_K1 = K1;
        m_I1 = I1;
        m_R1 = R1;
        m_V = V;
        m_N = N;

        MovimentoContabile m;
        m.intNumero = m_intContaMovimenti;
        m.dData = riga.dData;
        m.intGiorni = g;
        m.dDataPrecedente = m_t0;
        m.dblSommaDovuta = m_D0;
        m.dblCapitale = m_C0;
        m.dblAccessori = m_K0;
        m.dblInteressi = m_I0;
        m.dblRiporto = m_R0;
        m.dblPercentualeRivalutazione = p;
        // Rounded for the record alone; the balances go on with the unrounded V.
        m.dblRivalutazione = Arrotondamento::MezzoLontanoDaZero(V, 5);
        m.strMeseIndiceInizio = m_idxInizio.strMese;
        m.strAnnoIndiceInizio = QString::number(m_idxInizio.intAnno);
        m.dblIndiceInizio = m_idxInizio.dblIndice;
        m.strMeseIndiceFine = m_idxFine.strMese;
        m.strAnnoIndiceFine = QString::number(m_idxFine.intAnno);
        m.dblIndiceFine = m_idxFine.dblIndice;
        m.bIndiceCorretto = m_idxFine.bIndiceCorretto;
        m.dblCoefficiente = coefficiente;
        m.dblTasso = m_r;
        m.dblBaseInteressi = B;
        m.dblInteressiPeriodo = N;
        // The amount recorded for the readers is in the row's own currency, unlike the euro amount
        // used in the sums.
        const std::optional<Money> &importo = riga.bEuro ? riga.curAnticipoE : riga.curAnticipoL;
        m.dblImporto = importo ? importo->toDouble() : 0.0;
        m.bImputazioneACapitale = riga.bImputazioneACapitale;
        m.strCausale = riga.strCausale;
        m.dblResiduoComplessivo = D1;
        m.dblCapitaleResiduo = C1;
        m.dblAccessoriResidui = K1;
        m.dblInteressiResidui = I1;
        m.strValuta = riga.bEuro ? QStringLiteral("€") : QStringLiteral("L");
        m_esito.arrMovimenti.Aggiungi(m);

        // The notice names the first out-of-date value met; it has a meaning
        // only when the run revalues.
        if (m_bRivalutazione && m_esito.bUltimoIndiceCorretto) {
            m_esito.bUltimoIndiceCorretto = m_idxFine.bIndiceCorretto;
            m_esito.strUltimoIndiceMese = m_idxFine.strMese;
            m_esito.strUltimoIndiceAnno = QString::number(m_idxFine.intAnno);
            m_esito.strUltimoIndiceValore =
                QString::number(m_idxFine.dblIndice, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        }
    }

    void RiportaSaldiMovimento(const RigaTabellaScal &riga)
    {
        // Movement 1 already put its amount in the opening balances; carrying its closing ones
        // would count it twice.
        if (m_intContaMovimenti == 1)
            return;
        m_D0 = m_D1;
        m_C0 = m_C1;
        m_K0 = m_K1;
        m_t0 = riga.dData;
        // This row's rate takes effect now, for the period up to the next row.
        m_r = tassoRiga(riga.sngTasso);
        m_R0 = m_R1;
        m_I0 = m_I1;

        m_dblTotaleRivalutazione += m_V;
        m_dblTotaleInteressi += m_N;

        // Advances are negative amounts, totalled apart by the row's currency, so lire and euro do
        // not mix.
        if (!riga.bEuro && riga.curAnticipoL && riga.curAnticipoL->raw() < 0) {
            m_dblTotaleAccontiL += riga.curAnticipoL->toDouble();
            ++m_intAccontiL;
        }
        if (riga.bEuro && riga.curAnticipoE && riga.curAnticipoE->raw() < 0) {
            m_dblTotaleAccontiE += riga.curAnticipoE->toDouble();
            ++m_intAccontiE;
        }
        // Counted after the movement is computed: an amount must not enter the fully revalued base
        // of the period that ends on its own date.
        if (riga.curAnticipoE && riga.curAnticipoE->raw() > 0)
            ++m_intNumeroCapitali;

        // With the capital gone nothing is left to bear interest or be revalued, so accessories
        // still open are dropped from the carry too. The recorded movement keeps its figures and
        // gets the flag.
        const bool bCapitaleZero = m_C0 <= 0.0;
        if (bCapitaleZero) {
            m_C0 = 0.0;
            m_K0 = 0.0;
            m_R0 = 0.0;
            m_I0 = 0.0;
        }
        m_esito.arrMovimenti[m_intContaMovimenti - 1].bCapitaleAzzerato = bCapitaleZero;
    }

    FonteRivalutazione &m_fonte;
    const DatiRegistro &m_dati;
    // An own copy, since the fully revalued base cuts the amounts down.
    std::vector<CapitaleScal> m_capitali;
    EsitoRegistro &m_esito;

    bool m_bRivalutazione = false;
    bool m_bInteressi = false;
    int m_intIndice = 0;
    int m_intSuQualeCapitale = 0;
    double m_A = 0.0;

    int m_intContaMovimenti = 0;
    double m_D0 = 0, m_C0 = 0, m_K0 = 0, m_I0 = 0, m_R0 = 0, m_r = 0;
    QDate m_t0;
    // The same balances at the end of the period, with its revaluation V and interest N. They are
    // valid between the computing of a movement and its carry.
    double m_D1 = 0, m_C1 = 0, m_K1 = 0, m_I1 = 0, m_R1 = 0, m_V = 0, m_N = 0;
    DatiIndiceISTAT m_idxInizio, m_idxFine;
    double m_dblTotaleRivalutazione = 0, m_dblTotaleInteressi = 0;
    double m_dblTotaleAccontiE = 0, m_dblTotaleAccontiL = 0;
    int m_intAccontiE = 0, m_intAccontiL = 0;
    // How many capitals, from the front of m_capitali, the walk has met; the list must therefore
    // follow the order of the rows.
    int m_intNumeroCapitali = 0;

    bool m_bCoefficientiPronti = false;
    double m_coeffSinistro = 0.0;
    std::vector<double> m_coeffCapitali;
};

// Copies no rate, because user rows get theirs from the carry.
RigaTabellaScal rigaUtente(const MovimentoUtente &m)
{
    RigaTabellaScal r;
    r.lngID = m.lngID;
    r.intTipoMovimento = m.intTipoMovimento;
    r.dData = m.dData;
    r.curAnticipoE = m.curAnticipoE;
    r.curAnticipoL = m.curAnticipoL;
    r.strCausale = m.strCausale;
    r.bEuro = m.bEuro;
    r.bImputazioneACapitale = m.bImputazioneACapitale;
    r.lngIDMovimento = m.lngIDMovimento;
    return r;
}

} // namespace

// Returns an empty text on success and the message to show on failure. Exceptions of other types
// pass through to the caller.
QString RegistroMovimenti::CaricaTassiLegaliInScal(Database &db, FonteRivalutazione &fonte)
{
    try {
        SavepointScal savepoint(db);
        TabellaScal::Crea(db);
        TabellaScal scal(db);
        caricaTassiLegali(scal, fonte);
        savepoint.Conferma();
        return {};
    } catch (const DatoMancante &m) {
        return strTestaMessaggio + m.strMessaggio;
    } catch (const DatabaseError &e) {
        return strTestaMessaggio + e.messaggio();
    }
}

EsitoRegistro RegistroMovimenti::CalcolaRivalutazioneEInteressi(Database &db, FonteRivalutazione &fonte,
                                                                const DatiRegistro &dati)
{
    EsitoRegistro esito;
    const QString testa = QStringLiteral("Per effettuare il calcolo della Rivalutazione e degli Interessi\n");
    // Dates are checked before the table is touched, and the result names the field to correct.
    if (!dati.dDataSinistro.isValid()) {
        esito.strMessaggio = testa + QStringLiteral("deve essere indicata la data del sinistro");
        esito.campoDaCorreggere = CampoRegistro::DataSinistro;
        return esito;
    }
    if (!dati.dDataLiquidazione.isValid()) {
        esito.strMessaggio = testa + QStringLiteral("deve essere indicata la data di liquidazione");
        esito.campoDaCorreggere = CampoRegistro::DataLiquidazione;
        return esito;
    }

    esito.bRivalutazioneCalcolo = dati.bApplicaRivalutazione;
    esito.intIndiceCalcolo = dati.intIndiceISTAT;
    esito.bInteressiCalcolo = dati.bApplicaInteressi;
    esito.intSuQualeCapitaleCalcolo = dati.intSuQualeCapitale;
    esito.bTassoLegaleCalcolo = dati.bTassoLegale;
    esito.intMetodoCalcolo = 0;

    const QDate &S0 = dati.dDataSinistro;
    const QDate &L = dati.dDataLiquidazione;
    try {
        SavepointScal savepoint(db);
        TabellaScal::Crea(db);
        TabellaScal scal(db);

        // Rows made by an earlier run go first, or they would stand beside the new ones and be
        // counted twice.
        scal.EliminaRigheDelProgramma();
        // Without a given list the user rows already in Scal are used as they stand.
        if (dati.movimentiUtente) {
            std::vector<RigaTabellaScal> righe;
            righe.reserve(dati.movimentiUtente->size());
            for (const MovimentoUtente &m : *dati.movimentiUtente)
                righe.push_back(rigaUtente(m));
            esito.chiaviMovimentiUtente = scal.SostituisciMovimentiUtente(righe);
        }

        std::vector<RigaTabellaScal> programma;
        RigaTabellaScal sinistro;
        sinistro.dData = S0;
        sinistro.curAnticipoE = dati.curTotaleDanniSinistroE;
        sinistro.curAnticipoL = dati.curTotaleDanniSinistroL;
        sinistro.strCausale = strCausaleTotaleDanni;
        sinistro.bTassoAuto = sinistro.bEuro = sinistro.bImputazioneACapitale = true;
        programma.push_back(sinistro);
        RigaTabellaScal liquidazione;
        liquidazione.dData = L;
        liquidazione.strCausale = strCausaleLiquidazione;
        liquidazione.bTassoAuto = true;
        programma.push_back(liquidazione);
        RigaTabellaScal biologico;
        biologico.dData = dati.dDataFineInvaliditàTemporanea.isValid() ? dati.dDataFineInvaliditàTemporanea : S0;
        biologico.curAnticipoE = dati.curBiologicoFineTemporaneaE;
        biologico.curAnticipoL = dati.curBiologicoFineTemporaneaL;
        biologico.strCausale = strCausaleBiologico;
        // bTassoAuto is not set here, unlike on the two rows above, so this row takes a carried
        // rate and a positive amount can join the capitals list below.
        biologico.bEuro = biologico.bImputazioneACapitale = biologico.bPrimoMovimento = true;
        programma.push_back(biologico);
        // Periodic rows serve the base that includes past revaluation: each closes a period, and
        // the next earns interest on the raised amount.
        if (dati.bApplicaInteressi && dati.intSuQualeCapitale == 0) {
            const std::vector<RigaTabellaScal> scadenze = scadenzeRivalutazione(S0, L, dati.intFrequenzaRivalutazione);
            programma.insert(programma.end(), scadenze.begin(), scadenze.end());
        }
        if (dati.bApplicaInteressi && dati.bTassoLegale) {
            const std::vector<RigaTabellaScal> tassiLegali = righeTassiLegali(fonte);
            programma.insert(programma.end(), tassiLegali.begin(), tassiLegali.end());
        }
        scal.InserisciRighe(programma);

        std::vector<TabellaScal::RigaTasso> tassi = scal.RigheTasso();
        const auto memorizzati = tassiMemorizzati(tassi);
        if (dati.bApplicaInteressi) {
            if (dati.bTassoLegale) {
                // The rates carried onto user rows by an earlier run are
                // carried afresh, so every run works as the first one after
                // the case was loaded.
                for (TabellaScal::RigaTasso &r : tassi)
                    if (r.bUtente)
                        r.sngTasso.reset();
                ordinaPerTasso(tassi);
                riportaTassoPrecedente(tassi);
            } else {
                for (TabellaScal::RigaTasso &r : tassi)
                    r.sngTasso = float(dati.curTassoLibero.toDouble());
                ordinaPerTasso(tassi);
            }
            // Every row without a rate takes the last rate met before it; the
            // first row, without one, the rate in force at the accident date.
            // After the first carry the rows without a rate come first, so
            // the order needs no new sort.
            Money R;
            // With 10 in force at the accident, the rates none, none, 5, 3.5 become 10, 10, 5,
            // 3.5. The rate at the accident date is looked up just when the first row has none, so
            // its absence stops the run in that case alone.
            for (std::size_t i = 0; i < tassi.size(); ++i) {
                TabellaScal::RigaTasso &r = tassi[i];
                const Money proprio = tassoComeImporto(r.sngTasso);
                if (!proprio.isZero())
                    R = proprio;
                else if (i == 0)
                    R = dati.bTassoLegale ? Money::fromDouble(double(valoreOFerma(fonte.TassoLegale(S0))))
                                          : dati.curTassoLibero;
                r.sngTasso = float(R.toDouble());
            }
        } else {
            // Zero rates make the interest of each period 0, while revaluation goes on as chosen.
            for (TabellaScal::RigaTasso &r : tassi)
                r.sngTasso = 0.0f;
        }
        // Rates are stored before program rows outside the dates are deleted: a legal rate begun
        // before the accident reaches later rows through the carry, and the walk reads its rates
        // back from the table.
        scriviTassi(scal, tassi, memorizzati);

        // User rows outside the dates stay in Scal for the next run; the walk,
        // the capitals and the advance count leave them out.
        scal.EliminaRigheDelProgrammaFuoriDate(S0, L);

        // The capitals list and the advance count are the user rows of the
        // walk: positive amounts in walk order, negative amounts.
        const std::vector<RigaTabellaScal> cammino = scal.RigheCammino(S0, L);
        std::vector<CapitaleScal> capitali;
        for (const RigaTabellaScal &r : cammino) {
            // Rows marked bTassoAuto are left out; the starting total already enters the fully
            // revalued base as m_A.
            if (r.bTassoAuto || !r.curAnticipoE)
                continue;
            if (r.curAnticipoE->raw() > 0)
                capitali.push_back({r.curAnticipoE->toDouble(), r.dData});
            else if (r.curAnticipoE->raw() < 0)
                ++esito.intNumeroAnticipi;
        }
        // The list is moved into the object, so it must not be read after this.
        CalcoloRegistro calcolo(fonte, dati, std::move(capitali), esito);
        calcolo.Cammina(cammino);

        if (esito.bRivalutazioneCalcolo && !esito.bUltimoIndiceCorretto) {
            esito.bMostraAvvisoIndici = true;
            esito.strAvvisoIndici = QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ")
                                    + esito.strUltimoIndiceMese + QLatin1Char(' ') + esito.strUltimoIndiceAnno
                                    + QStringLiteral(" = ") + esito.strUltimoIndiceValore;
        }
        // Confirmed after the walk, so a run stopped halfway by a missing figure does not get
        // here.
        savepoint.Conferma();
        esito.bEseguito = true;
        return esito;
    } catch (const DatoMancante &m) {
        // A fresh result, so that no movement or total of the interrupted walk reaches the caller.
        EsitoRegistro fallito;
        fallito.strMessaggio = strTestaMessaggio + m.strMessaggio;
        return fallito;
    } catch (const DatabaseError &e) {
        EsitoRegistro fallito;
        fallito.strMessaggio = strTestaMessaggio + e.messaggio();
        return fallito;
    }
}
