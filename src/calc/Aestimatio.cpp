#include "calc/Aestimatio.h"

#include "calc/FonteRivalutazione.h"
#include "calc/LookupTabellePunti.h"
#include "core/Arrotondamento.h"
#include "rates/TassiIndici.h"
#include "tables/ChiaviTabelle.h"

#include <QRegularExpression>

#include <cmath>

namespace {

QString testoData(const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

} // namespace

EsitoRicerca<QDate> DecorrenzaTabella(Database &db, const QString &strTabella)
{
    const auto chiave = TabellaInUso(db, strTabella);
    if (!chiave)
        return EsitoRicerca<QDate>::da(chiave);
    const auto d = RecuperaDettaglioTabella(db, *chiave);
    if (!d)
        return EsitoRicerca<QDate>::da(d);
    if (!d->DataDecorrenza)
        return EsitoRicerca<QDate>::mancante(
            Mancanza::CampoVuoto, QStringLiteral("Per la tabella \"%1\" manca la data di decorrenza.").arg(NomeDaChiave(*chiave)));
    return EsitoRicerca<QDate>::trovato(*d->DataDecorrenza);
}

std::int32_t GiorniInvaliditàTemporanea(Money giorniITA, const std::array<Money, 4> &giorniITP)
{
    Money somma;
    for (Money g : giorniITP)
        somma += g;
    somma += giorniITA;
    return std::int32_t(somma.roundedHalfEven(0).raw() / Money::Scala);
}

QDate DataFineInvaliditàTemporanea(const QDate &dataSinistro, std::int32_t giorni)
{
    return dataSinistro.addDays(giorni);
}

EsitoRicerca<double> CoefficienteRivalutazione(FonteRivalutazione &fonte, const QDate &inizio, const QDate &fine,
                                               int intIndice)
{
    using E = EsitoRicerca<double>;
    const auto finale = fonte.IndiceISTAT(fine, intIndice);
    if (!finale)
        return E::da(finale);
    const auto iniziale = fonte.IndiceISTAT(inizio, intIndice);
    if (!iniziale)
        return E::mancante(Mancanza::IndiceIniziale, iniziale.messaggio());
    if (!(iniziale->dblIndice > 0))
        return E::mancante(Mancanza::IndiceIniziale, QStringLiteral("L'indice ISTAT %1 della data %2 è nullo.")
                                                          .arg(NomeIndiceISTAT(intIndice), testoData(inizio)));
    const auto correzione = fonte.CoefficienteCorrezione(inizio, fine, intIndice);
    if (!correzione)
        return E::da(correzione);
    return E::trovato(Arrotondamento::MezzoLontanoDaZero(finale->dblIndice / iniziale->dblIndice * *correzione, 6));
}

EsitoRicerca<EsitoAestimatio> Aestimatio(FonteRivalutazione &fonte, Money curImporto, const QDate &dataTabella,
                                         const QDate &dataTarget, bool bSenzaCoefficiente)
{
    using E = EsitoRicerca<EsitoAestimatio>;
    if (curImporto <= Money())
        return E::trovato({});
    const bool rivalutazione = dataTarget >= dataTabella;
    double c = 1;
    if (!bSenzaCoefficiente) {
        const auto coefficiente = rivalutazione ? CoefficienteRivalutazione(fonte, dataTabella, dataTarget, 0)
                                                : CoefficienteRivalutazione(fonte, dataTarget, dataTabella, 0);
        if (!coefficiente)
            return E::mancante(coefficiente.motivo(),
                               QStringLiteral("Impossibile calcolare la rivalutazione dal %1 al %2: %3")
                                   .arg(testoData(rivalutazione ? dataTabella : dataTarget),
                                        testoData(rivalutazione ? dataTarget : dataTabella), coefficiente.messaggio()));
        c = *coefficiente;
    }
    EsitoAestimatio e;
    if (rivalutazione) {
        const double p = PercentualeDaCoefficiente(c);
        e.curImporto = curImporto + Money::fromDouble(curImporto.toDouble() / 100 * p);
        e.dblPercentuale = p;
    } else {
        e.curImporto = c > 0 ? Money::fromDouble(curImporto.toDouble() / c) : Money();
        e.dblPercentuale = 100 - e.curImporto.toDouble() * 100 / curImporto.toDouble();
    }
    return E::trovato(e);
}

QString SuffissoPercentuale(double percentuale, bool bRivalutato)
{
    const QString cifra = FormattaNumeroItaliano(std::abs(percentuale), 2, false);
    if (!(std::abs(percentuale) > 0) || cifra == QLatin1String("0,00"))
        return QString();
    // One sign, the amount's own: a devaluation by a coefficient below 1
    // (prices that fell) raises the amount, and its percentage comes back
    // negative.
    const bool sale = bRivalutato || percentuale < 0;
    return QString(sale ? QLatin1Char('+') : QLatin1Char('-')) + cifra + QLatin1Char('%');
}

QString DidascaliaConData(const QString &didascalia, const QString &data)
{
    // A date as the captions write it, or the mark of a missing one.
    static const QRegularExpression reData(QStringLiteral("\\d\\d-\\d\\d-\\d{4}|\\?\\?-\\?\\?-\\?\\?\\?\\?"));
    const QRegularExpressionMatch m = reData.match(didascalia);
    if (!m.hasMatch())
        return didascalia;
    return didascalia.left(m.capturedStart()) + data + didascalia.mid(m.capturedEnd());
}

QString DidascaliaFineTemporanea(const QDate &fine, const QDate &dataTabella, double percentuale)
{
    const bool rivalutato = fine >= dataTabella;
    return (rivalutato ? QStringLiteral("Importo rivalutato alla data della fine della invalidità temporanea (")
                       : QStringLiteral("Importo devalutato alla data della fine della invalidità temporanea ("))
           + testoData(fine) + QStringLiteral(") ") + SuffissoPercentuale(percentuale, rivalutato);
}

QString DidascaliaDataSinistro(const QString &strDataSinistro, const QDate &dataTabella, double percentuale,
                               bool bPlurale)
{
    const QDate d = QDate::fromString(strDataSinistro, QStringLiteral("dd-MM-yyyy"));
    const bool rivalutato = d >= dataTabella;
    QString testa;
    if (bPlurale)
        testa = rivalutato ? QStringLiteral("Importi rivalutati alla data del sinistro (")
                           : QStringLiteral("Importi devalutati alla data del sinistro (");
    else
        testa = rivalutato ? QStringLiteral("Importo rivalutato alla data del sinistro (")
                           : QStringLiteral("Importo devalutato alla data del sinistro (");
    return testa + strDataSinistro + QStringLiteral(") ") + SuffissoPercentuale(percentuale, rivalutato);
}
