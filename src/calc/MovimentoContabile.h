#pragma once
// One movement of the revaluation-and-interest ledger and the array of the
// movements of the last run. Amounts are 64-bit reals in euro, as the ledger
// computes them; the readers format them.

#include <QDate>
#include <QString>
#include <span>
#include <vector>

struct MovimentoContabile
{
    int intNumero = 0;
    QDate dData;
    int intGiorni = 0;
    QDate dDataPrecedente;
    double dblSommaDovuta = 0.0;
    double dblCapitale = 0.0;
    double dblAccessori = 0.0;
    double dblInteressi = 0.0;
    double dblRiporto = 0.0;
    double dblPercentualeRivalutazione = 0.0;
    double dblRivalutazione = 0.0;
    QString strMeseIndiceInizio;
    QString strAnnoIndiceInizio;
    double dblIndiceInizio = 0.0;
    QString strMeseIndiceFine;
    QString strAnnoIndiceFine;
    double dblIndiceFine = 0.0;
    bool bIndiceCorretto = false;
    double dblCoefficiente = 0.0;
    double dblTasso = 0.0;
    double dblBaseInteressi = 0.0;
    double dblInteressiPeriodo = 0.0;
    QString strNota;
    double dblImporto = 0.0;
    bool bImputazioneACapitale = false;
    QString strCausale;
    double dblResiduoComplessivo = 0.0;
    double dblCapitaleResiduo = 0.0;
    double dblAccessoriResidui = 0.0;
    double dblInteressiResidui = 0.0;
    bool bCapitaleAzzerato = false;
    QString strValuta;

    bool operator==(const MovimentoContabile &) const = default;
};

// The movements of a run. Movement k sits at index k - 1; after n movements
// the upper bound is n and index n is a spare element of no movement, so the
// upper bound is the number of movements. Movement 1 is the starting capital:
// the detail window and the reports show movements 2 to n only, through
// MovimentiDaMostrare.
class ElencoMovimenti
{
public:
    // Number of movements (the upper bound); 0 when empty.
    int LimiteSuperiore() const { return m_elementi.empty() ? 0 : int(m_elementi.size()) - 1; }
    int NumeroMovimenti() const { return LimiteSuperiore(); }
    bool Vuoto() const { return NumeroMovimenti() == 0; }

    // Index 0 .. upper bound (the spare element included).
    const MovimentoContabile &operator[](int indice) const { return m_elementi.at(std::size_t(indice)); }
    MovimentoContabile &operator[](int indice) { return m_elementi.at(std::size_t(indice)); }

    // Indices 1 to upper bound - 1: the movements the readers show and count
    // ("Totale movimenti: n. " is their number). Empty with fewer than two.
    std::span<const MovimentoContabile> MovimentiDaMostrare() const;

    // The final balance is that of the last movement (index n - 1).
    const MovimentoContabile *UltimoMovimento() const;

    // Appends movement k = upper bound + 1, resizing to the bounds 0 .. k.
    MovimentoContabile &Aggiungi(const MovimentoContabile &movimento);
    void Svuota() { m_elementi.clear(); }

    bool operator==(const ElencoMovimenti &) const = default;

private:
    std::vector<MovimentoContabile> m_elementi;
};

// The movements of the last "Calcola", read by the result panel, the movement
// detail and the reports. The calculation window stores each run's result
// here and empties it when a case opens.
extern ElencoMovimenti arrMovimenti;
