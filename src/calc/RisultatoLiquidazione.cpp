#include "calc/RisultatoLiquidazione.h"

#include <algorithm>

namespace {

// The amount a box shows, read back as the panel reads it (a "€ " or "L "
// prefix skipped).
Money rileggi(const QString &testo)
{
    QString t = testo;
    if (t.startsWith(QStringLiteral("€ ")) || t.startsWith(QStringLiteral("L ")))
        t = t.mid(2);
    return Money::fromItalian(t).value_or(Money());
}

QString euro(double v)
{
    return FormattaNumeroItaliano(v, 2);
}

QString lire(double v)
{
    return FormattaNumeroItaliano(v, 0);
}

QString percentualeSuA(Money parte, Money A)
{
    if (parte.raw() <= 0 || A.raw() <= 0)
        return {};
    return QStringLiteral("(+") + FormattaNumeroItaliano(parte.toDouble() / A.toDouble() * 100.0, 2, false)
           + QStringLiteral(")");
}

} // namespace

std::array<Money, 3> RipartizioneAlCentesimo(const std::array<Money, 3> &parti, Money totale)
{
    std::array<Money, 3> r;
    std::array<std::int64_t, 3> scarto{};
    Money somma;
    for (std::size_t i = 0; i < 3; ++i) {
        r[i] = parti[i].roundedHalfAwayFromZero(2);
        scarto[i] = (parti[i] - r[i]).raw();
        somma += r[i];
    }
    const Money centesimo = Money::fromRaw(100);
    std::int64_t mancano = (totale.roundedHalfAwayFromZero(2) - somma).raw() / centesimo.raw();
    // More than a cent per part is no rounding: the parts are left as they are.
    if (mancano == 0 || mancano > 3 || mancano < -3)
        return r;
    // A missing cent goes to the part rounded down the most, a cent too many
    // leaves the part rounded up the most; on a tie the capital, last, keeps
    // its figure.
    std::array<std::size_t, 3> ordine{1, 2, 0};
    std::stable_sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
        return mancano > 0 ? scarto[a] > scarto[b] : scarto[a] < scarto[b];
    });
    for (std::size_t k = 0; mancano != 0; k = (k + 1) % 3) {
        r[ordine[k]] += mancano > 0 ? centesimo : -centesimo;
        mancano += mancano > 0 ? -1 : 1;
    }
    return r;
}

FigureRisultatoLiquidazione MostraRisultatoLiquidazione(const EsitoRegistro &esito,
                                                        const DatiRisultatoLiquidazione &dati)
{
    FigureRisultatoLiquidazione f;
    const double I = esito.dblTotaleInteressi;
    const double R = esito.dblTotaleRivalutazione;
    const double PE = esito.dblTotaleAccontiE;
    const double PL = esito.dblTotaleAccontiL;

    if (dati.bNonCalcolareAestimatio) {
        f.txtImportoE[0] = QStringLiteral("€ ") + dati.curTotaleLiquidazioneDanniE.formatItalian(2);
        f.txtImporto[0] = QStringLiteral("L ") + dati.curTotaleLiquidazioneDanniL.formatItalian(0);
    } else {
        f.txtImportoE[0] = dati.curTotaleLiquidazioneAestimatioE.formatItalian(2);
        f.txtImporto[0] = dati.curTotaleLiquidazioneAestimatioL.formatItalian(0);
    }

    // The lire beside a euro figure are that figure as shown converted, as
    // in the movement detail and the reports: one amount, one lire figure.
    auto lireDi = [](const QString &euroMostrato) { return EuroInLire(rileggi(euroMostrato)).formatItalian(0); };
    f.txtImportoE[2] = euro(I);
    f.txtImporto[2] = lireDi(f.txtImportoE[2]);
    f.txtImportoE[3] = euro(R);
    f.txtImporto[3] = lireDi(f.txtImportoE[3]);
    f.lblRivalutazione11 = QStringLiteral("maturati al ") + dati.strDataLiquidazione;
    // B is B1 + B2 as they are shown, never I + R rounded apart: the reader
    // adds the two printed lines and finds B.
    f.txtImportoE[4] = (rileggi(f.txtImportoE[2]) + rileggi(f.txtImportoE[3])).formatItalian(2);
    f.txtImporto[4] = lireDi(f.txtImportoE[4]);

    const Money A = rileggi(f.txtImportoE[0]);
    const Money B = rileggi(f.txtImportoE[4]);
    f.txtImportoE[1] = (A + B).formatItalian(2);
    f.txtImporto[1] = lireDi(f.txtImportoE[1]);

    const int N = esito.intNumeroAnticipi;
    f.lblRivalutazione7 = QStringLiteral("C) Anticipi versati (da dedurre) (n. ") + QString::number(N)
                          + (N == 1 ? QStringLiteral(" movimento") : QStringLiteral(" movimenti"))
                          + QStringLiteral("):");

    // Each currency part rounded to the shown precision before the two are added.
    const Money cE = EuroMostrato(PE) + EuroMostrato(PL / Money::LirePerEuro);
    const Money cL = rileggi(lire(PL)) + EuroInLireDelMostrato(PE);
    f.txtImportoE[5] = cE.formatItalian(2);
    f.txtImporto[5] = cL.formatItalian(0);

    const Money C = rileggi(f.txtImportoE[5]);
    const Money totale = A + B + C;
    f.txtImportoE[6] = totale.formatItalian(2);
    f.txtImporto[6] = lireDi(f.txtImportoE[6]);

    const std::array<Money, 3> diCui =
        RipartizioneAlCentesimo({Money::fromDouble(esito.dblCapitaleFine),
                                 Money::fromDouble(esito.dblAccessoriFine - esito.dblInteressiFine),
                                 Money::fromDouble(esito.dblInteressiFine)},
                                totale);
    f.lblRivalutazione10 = QStringLiteral("Capitale = ") + diCui[0].formatItalian(2)
                           + QStringLiteral(" -- Rivalutazione = ") + diCui[1].formatItalian(2)
                           + QStringLiteral(" -- Interessi = ") + diCui[2].formatItalian(2);

    for (int i = 0; i < 7; ++i)
        f.curImportoE[i] = rileggi(f.txtImportoE[i]);

    // The percentages of B1 and B2 on A; none when A is not above 0.
    f.lblRivalutazione13 = percentualeSuA(f.curImportoE[2], A);
    f.lblRivalutazione14 = percentualeSuA(f.curImportoE[3], A);
    return f;
}

QString MotivoNessunImportoDovuto(Money danno, Money acconti, Money totale)
{
    if (totale > Money())
        return QString();
    if (acconti < Money())
        acconti = -acconti;
    const QString nessunImporto = QStringLiteral("non risulta alcun importo dovuto.");
    auto euro = [](Money m) { return QStringLiteral("€ ") + m.formatItalian(2); };
    if (acconti.isZero())
        return QStringLiteral("Il danno rivalutato con gli interessi è di ") + euro(danno) + QStringLiteral(": ") + nessunImporto;
    return QStringLiteral("Gli acconti versati (") + euro(acconti)
           + (totale.isZero() ? QStringLiteral(") eguagliano") : QStringLiteral(") superano"))
           + QStringLiteral(" il danno rivalutato con gli interessi (") + euro(danno) + QStringLiteral("): ") + nessunImporto;
}
