#include "calc/FonteRivalutazioneArchivio.h"

#include "platform/Database.h"

FonteRivalutazioneArchivio::FonteRivalutazioneArchivio(Database &db) : m_db(db)
{
    VerificaTassiIndici(m_db);
}

EsitoRicerca<DatiIndiceISTAT> FonteRivalutazioneArchivio::IndiceISTAT(const QDate &data, int intIndice)
{
    return RecuperaIndiceISTAT(m_db, data, TipoIndice(intIndice));
}

EsitoRicerca<double> FonteRivalutazioneArchivio::CoefficienteCorrezione(const QDate &inizio, const QDate &fine,
                                                                      int intIndice)
{
    return RecuperaCoefficienteCorrezione(m_db, inizio, fine, TipoIndice(intIndice));
}

EsitoRicerca<float> FonteRivalutazioneArchivio::TassoLegale(const QDate &data)
{
    return RecuperaTassoLegale(m_db, data);
}

EsitoRicerca<std::vector<RigaTassoLegale>> FonteRivalutazioneArchivio::TassiLegali()
{
    try {
        Statement st = m_db.prepare(QStringLiteral(
            "SELECT \"Data\", \"Tasso\", \"Causale\", \"TassoAuto\" FROM \"TassoLegale\" ORDER BY \"Data\" ASC"));
        std::vector<RigaTassoLegale> righe;
        while (st.step()) {
            const auto data = st.date(0);
            const auto tasso = st.single(1);
            if (!data || !tasso)
                return EsitoRicerca<std::vector<RigaTassoLegale>>::mancante(
                    Mancanza::CampoVuoto, QStringLiteral("manca la data o il valore di un tasso legale."));
            righe.push_back({*data, *tasso, st.text(2), st.boolean(3)});
        }
        return EsitoRicerca<std::vector<RigaTassoLegale>>::trovato(std::move(righe));
    } catch (const DatabaseError &e) {
        return EsitoRicerca<std::vector<RigaTassoLegale>>::mancante(Mancanza::ErroreArchivio, e.messaggio());
    }
}
