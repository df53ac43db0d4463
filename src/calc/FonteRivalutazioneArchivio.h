#pragma once
// The ledger's source of rates, indices and coefficients over the archive's
// lookups (tables kept in memory by the rate services).

#include "calc/FonteRivalutazione.h"

class Database;

class FonteRivalutazioneArchivio : public FonteRivalutazione
{
public:
    // Picks up the rates and indices other users changed since they were
    // read: one check per computation.
    explicit FonteRivalutazioneArchivio(Database &db);

    EsitoRicerca<DatiIndiceISTAT> IndiceISTAT(const QDate &data, int intIndice) override;
    EsitoRicerca<double> CoefficienteCorrezione(const QDate &inizio, const QDate &fine, int intIndice) override;
    EsitoRicerca<float> TassoLegale(const QDate &data) override;
    EsitoRicerca<std::vector<RigaTassoLegale>> TassiLegali() override;

private:
    Database &m_db;
};
