#pragma once
// A source of rates, indices and correction coefficients held in memory, with
// the lookup rules of the archive's services, for the ledger's tests and
// benchmark.

#include "calc/FonteRivalutazione.h"
#include "calc/RegistroMovimenti.h"

#include <array>
#include <map>
#include <vector>

class FonteRivalutazioneDiProva : public FonteRivalutazione
{
public:
    struct Coefficiente
    {
        QDate dInizioMin, dInizioMax, dFineMin, dFineMax;
        int intIndice = 0;
        double dblCoefficiente = 1.0;
    };

    // Value of one month (0 = not yet known); years in between are zeros.
    void ImpostaIndice(int intIndice, int anno, int mese, float valore);
    // Monthly values from January of annoDa to December of annoA: the first
    // value, then + passo each month.
    void ImpostaIndiciLineari(int intIndice, int annoDa, int annoA, double primo, double passo);
    void AggiungiCoefficiente(const Coefficiente &c) { m_coefficienti.push_back(c); }
    void AggiungiTasso(const QDate &data, float tasso, const QString &causale = {}, bool bTassoAuto = true);
    // Dates after it have no correction coefficient.
    QDate dDataLimite = QDate(2100, 12, 31);

    // Counts the lookups, so tests can see what the ledger asked.
    int intRichiesteIndice = 0;

    EsitoRicerca<DatiIndiceISTAT> IndiceISTAT(const QDate &data, int intIndice) override;
    EsitoRicerca<double> CoefficienteCorrezione(const QDate &inizio, const QDate &fine, int intIndice) override;
    EsitoRicerca<float> TassoLegale(const QDate &data) override;
    EsitoRicerca<std::vector<RigaTassoLegale>> TassiLegali() override;

private:
    std::map<int, std::array<float, 12>> m_indici[2];
    std::vector<Coefficiente> m_coefficienti;
    std::vector<RigaTassoLegale> m_tassi;
};

// A case over thirty years (accident 01-01-1995, liquidation 31-12-2024),
// for the ledger's benchmark and the long reports: the source holds
// synthetic monthly FOI values from 1957 and a legal rate that changes every
// five years; the data hold 100,000 euro of damages, 50,000 of biological
// damage at 01-07-1995 and `utente` user rows spread over the period,
// expenses of 200 and advances of 300 in turn.
void FonteTrentAnni(FonteRivalutazioneDiProva &fonte);
DatiRegistro DatiTrentAnni(int utente, int intSuQualeCapitale);
