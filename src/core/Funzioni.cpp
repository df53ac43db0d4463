#include "core/Funzioni.h"

StatoFunzioni &Funzioni()
{
    static StatoFunzioni stato;
    return stato;
}

IntestazionePratica &PraticaCorrente() { return Funzioni().PraticaCorrente; }

void AzzeraDatiPratica()
{
    PraticaCorrente() = IntestazionePratica{};
}

void ImpostaPercorsoDati(const QString &percorsoDati)
{
    StatoFunzioni &s = Funzioni();
    QString dati = percorsoDati;
    while (dati.size() > 1 && dati.endsWith(QLatin1Char('/')))
        dati.chop(1);
    s.strPercorsoDati = dati;
    s.strPercorsoModelli = dati + QStringLiteral("/Modelli");
    s.strPercorsoCriteriPerFasce = dati + QStringLiteral("/Criteri_per_fasce");
    s.strPercorsoDocumentazioneTabelle = dati + QStringLiteral("/Documentazione_tabelle");
    s.strPercorsoBlocchi = dati;
}
