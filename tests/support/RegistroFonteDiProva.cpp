#include "support/RegistroFonteDiProva.h"

#include "core/Arrotondamento.h"

#include <algorithm>

namespace {
const char *const mesi[12] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};
}

void FonteRivalutazioneDiProva::ImpostaIndice(int intIndice, int anno, int mese, float valore)
{
    auto &tabella = m_indici[intIndice];
    if (!tabella.empty()) {
        for (int y = tabella.begin()->first; y <= anno; ++y)
            tabella.try_emplace(y, std::array<float, 12>{});
    }
    tabella.try_emplace(anno, std::array<float, 12>{});
    tabella[anno][std::size_t(mese - 1)] = valore;
}

void FonteRivalutazioneDiProva::ImpostaIndiciLineari(int intIndice, int annoDa, int annoA, double primo,
                                                     double passo)
{
    double v = primo;
    for (int y = annoDa; y <= annoA; ++y)
        for (int m = 1; m <= 12; ++m) {
            ImpostaIndice(intIndice, y, m, float(v));
            v += passo;
        }
}

void FonteRivalutazioneDiProva::AggiungiTasso(const QDate &data, float tasso, const QString &causale,
                                             bool bTassoAuto)
{
    RigaTassoLegale r{data, tasso,
                      causale.isEmpty() ? QStringLiteral("Tasso legale al %1%").arg(double(tasso)) : causale,
                      bTassoAuto};
    m_tassi.push_back(r);
    std::stable_sort(m_tassi.begin(), m_tassi.end(),
                     [](const RigaTassoLegale &a, const RigaTassoLegale &b) { return a.dData < b.dData; });
}

EsitoRicerca<DatiIndiceISTAT> FonteRivalutazioneDiProva::IndiceISTAT(const QDate &data, int intIndice)
{
    ++intRichiesteIndice;
    const auto &tabella = m_indici[intIndice];
    const auto mancante = [&] {
        return EsitoRicerca<DatiIndiceISTAT>::mancante(Mancanza::NessunIndice, 
            QStringLiteral("manca l'indice ISTAT %1 del mese di %2.")
                .arg(NomeIndiceISTAT(intIndice), data.toString(QStringLiteral("MM-yyyy"))));
    };
    if (tabella.empty())
        return mancante();
    int y = data.year();
    int m = data.month();
    const int ultimo = tabella.rbegin()->first;
    if (y > ultimo) {
        y = ultimo;
        m = 12;
    }
    for (; y >= 1957; --y, m = 12) {
        const auto riga = tabella.find(y);
        if (riga == tabella.end())
            return mancante();
        for (; m >= 1; --m) {
            const float v = riga->second[std::size_t(m - 1)];
            if (v > 0.0f) {
                DatiIndiceISTAT d;
                d.dblIndice = Arrotondamento::MezzoLontanoDaZero(double(v), 2);
                d.intAnno = y;
                d.strMese = QString::fromLatin1(mesi[m - 1]);
                const QDate fineMese(y, m, QDate(y, m, 1).daysInMonth());
                d.bIndiceCorretto = data < fineMese.addDays(60);
                return EsitoRicerca<DatiIndiceISTAT>::trovato(d);
            }
        }
    }
    return mancante();
}

EsitoRicerca<double> FonteRivalutazioneDiProva::CoefficienteCorrezione(const QDate &inizio, const QDate &fine,
                                                                     int intIndice)
{
    if (fine > dDataLimite)
        return EsitoRicerca<double>::mancante(Mancanza::OltreDataLimite, 
            QStringLiteral("manca il coefficiente di correzione per il %1.")
                .arg(fine.toString(QStringLiteral("dd-MM-yyyy"))));
    for (const Coefficiente &c : m_coefficienti)
        if (c.intIndice == intIndice && inizio >= c.dInizioMin && inizio <= c.dInizioMax && fine >= c.dFineMin
            && fine <= c.dFineMax)
            return EsitoRicerca<double>::trovato(Arrotondamento::MezzoLontanoDaZero(c.dblCoefficiente, 5));
    return EsitoRicerca<double>::trovato(1.0);
}

EsitoRicerca<float> FonteRivalutazioneDiProva::TassoLegale(const QDate &data)
{
    if (m_tassi.empty())
        return EsitoRicerca<float>::mancante(Mancanza::TabellaVuota, QStringLiteral("manca il tasso legale."));
    float t = m_tassi.front().sngTasso;
    for (const RigaTassoLegale &r : m_tassi)
        if (r.dData <= data)
            t = r.sngTasso;
    return EsitoRicerca<float>::trovato(t);
}

EsitoRicerca<std::vector<RigaTassoLegale>> FonteRivalutazioneDiProva::TassiLegali()
{
    return EsitoRicerca<std::vector<RigaTassoLegale>>::trovato(m_tassi);
}

void FonteTrentAnni(FonteRivalutazioneDiProva &fonte)
{
    fonte.ImpostaIndiciLineari(0, 1957, 2025, 10.0, 0.05);
    for (int y = 1990; y <= 2020; y += 5)
        fonte.AggiungiTasso(QDate(y, 1, 1), float(2.0 + (y % 10) / 5));
}

DatiRegistro DatiTrentAnni(int utente, int intSuQualeCapitale)
{
    DatiRegistro dati;
    dati.dDataSinistro = QDate(1995, 1, 1);
    dati.dDataLiquidazione = QDate(2024, 12, 31);
    dati.curTotaleDanniSinistroE = Money::fromInteger(100000);
    dati.curTotaleDanniSinistroL = EuroInLire(dati.curTotaleDanniSinistroE);
    dati.dDataFineInvaliditàTemporanea = QDate(1995, 7, 1);
    dati.curBiologicoFineTemporaneaE = Money::fromInteger(50000);
    dati.intSuQualeCapitale = intSuQualeCapitale;
    const qint64 giorni = dati.dDataSinistro.daysTo(dati.dDataLiquidazione);
    std::vector<MovimentoUtente> righe;
    for (int i = 0; i < utente; ++i) {
        MovimentoUtente m;
        m.dData = dati.dDataSinistro.addDays(1 + giorni * (i + 1) / (utente + 1));
        const bool acconto = i % 2 == 1;
        m.intTipoMovimento = acconto ? 1 : 0;
        m.curAnticipoE = acconto ? Money::fromInteger(-300) : Money::fromInteger(200);
        m.curAnticipoL = EuroInLire(m.curAnticipoE);
        m.strCausale = acconto ? QStringLiteral("Acconto") : QStringLiteral("Spese mediche: visita");
        m.bImputazioneACapitale = i % 4 != 1;
        righe.push_back(m);
    }
    dati.movimentiUtente = std::move(righe);
    return dati;
}
