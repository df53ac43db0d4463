#include "reports/StampaDispositivo.h"

#include "reports/CollegamentiStampe.h"
#include "reports/ImportoDovuto.h"
#include "reports/StampaVizarBiologico.h"
#include "core/NumeroInLettere.h"
#include "core/Valori.h"
#include "ui/Messaggi.h"
#include "ui/Word.h"

namespace {

const QString strIntestazioneErrore =
    QStringLiteral("Si è verificato il seguente errore durante la stampa del dispositivo della sentenza:");

// A judgment orders a payment: with a total due of 0 or less none is made,
// and the user is told why (false).
bool DispositivoAmmesso(const ValoriCalcoloVizar &v)
{
    const QString motivo = MotivoNessunImportoDovuto(v);
    if (motivo.isEmpty())
        return true;
    MessaggioAvviso(motivo);
    return false;
}

} // namespace

QString FraseImportoInLettere(const QString &testoTotale)
{
    // A figure is spoken from the amount, its sign included; only a text that
    // is no figure gets the words' own error text.
    if (const auto totale = Money::fromItalian(testoTotale))
        return testoTotale + QStringLiteral(" (") + ImportoInLettere(*totale) + QLatin1Char(')');
    return testoTotale + QStringLiteral(" (") + NumeroInLettere(EstraiElemento(testoTotale, QLatin1Char(','), 1), 1)
           + QStringLiteral(" virgola ") + NumeroInLettere(EstraiElemento(testoTotale, QLatin1Char(','), 2), 1, true) + QLatin1Char(')');
}

TestiDispositivo PuntiDispositivo(const ValoriCalcoloVizar &v)
{
    const QString &controparte = v.pratica.strControparte;
    const QString &danneggiato = v.pratica.strDanneggiato;
    const QString responsabilità = v.testo(QStringLiteral("txtResponsabilitaDanneggiante"));
    TestiDispositivo t;
    t.strPunto1 = QStringLiteral("1) dichiara ") + controparte + QStringLiteral(" responsabile del sinistro verificatosi in data ")
                  + v.testo(QStringLiteral("txtDataSinistro")) + QLatin1Char(' ') + QStringLiteral("nella misura del ") + responsabilità
                  + QStringLiteral("% e lo condanna, in solido con la sua Compagnia ")
                  + QStringLiteral("Assicuratrice ____________________ a risarcire a ") + danneggiato
                  + QStringLiteral(" i danni da questo subiti liquidandoli ") + QStringLiteral("nell'importo complessivo di Euro ")
                  + FraseImportoInLettere(v.testo(QStringLiteral("txtImportoE(6)")))
                  + QStringLiteral(" comprensivo della rivalutazione monetaria ")
                  + QStringLiteral("secondo gli indici ISTAT e degli interessi compensativi sulle somme via via rivalutate fino alla data del ")
                  + v.testo(QStringLiteral("txtDataLiquidazione"))
                  + QStringLiteral(", oltre gli interessi nella misura legale sulla somma complessiva da tale data fino al saldo;");
    t.strPunto2 = QStringLiteral("2) condanna ") + controparte + QStringLiteral(" in solido con la sua Compagnia Assicuratrice a pagare a ")
                  + danneggiato + QLatin1Char(' ') + QStringLiteral("le spese del giudizio nella misura del ") + responsabilità
                  + QStringLiteral("% che liquida complessivamente ")
                  + QStringLiteral("in Euro __________ di cui __________ per spese, Euro __________ per diritti ed Euro __________ per onorari oltre I.V.A., ")
                  + QStringLiteral("se dovuta, e C.P.A.;");
    t.strPunto3 = QStringLiteral("3) pone definitivamente a carico di ") + controparte + QStringLiteral(" le spese del consulente tecnico ")
                  + QStringLiteral("d'ufficio nella misura liquidata e lo condanna a rimborsare alla parte ") + danneggiato
                  + QStringLiteral(" gli importi da ") + QStringLiteral("questa anticipati;");
    return t;
}

void CreaProspettoDispositivo(Impaginatore &vp, const ValoriCalcoloVizar &v, const ContestoStampa &c)
{
    InizioDocumentoPratica(vp, c, QStringLiteral("3cm"), QStringLiteral("2.5cm"), QStringLiteral("3cm"));
    // Some air between the lines of the body.
    vp.impostaSpazioDopo(200);
    vp.impostaXCorrente("3cm");
    vp.impostaYCorrente("3.5cm");
    auto centrata = [&](const QString &testo) {
        vp.impostaAllineamento(Allineamento::Centro);
        vp.impostaGrassetto(true);
        vp.scriviParagrafo(testo);
        vp.impostaGrassetto(false);
        vp.impostaAllineamento(Allineamento::Sinistra);
    };
    centrata(QStringLiteral("Tribunale/Giudice di pace"));
    centrata(QStringLiteral("di _________________________"));
    centrata(QString());
    centrata(QStringLiteral("Repubblica Italiana"));
    centrata(QStringLiteral("In nome del popolo italiano"));
    centrata(QStringLiteral("Il Giudice"));
    vp.impostaCarattere(QStringLiteral("Arial"), 8);
    const TestiDispositivo punti = PuntiDispositivo(v);
    vp.scriviParagrafo(QStringLiteral("applicato l'art. __________"));
    vp.scriviParagrafo(QStringLiteral("ha emesso la presente"));
    centrata(QStringLiteral("SENTENZA"));
    vp.scriviParagrafo(QStringLiteral("leggendone in udienza il seguente"));
    centrata(QStringLiteral("DISPOSITIVO:"));
    vp.scriviParagrafo(punti.strPunto1);
    vp.scriviParagrafo(punti.strPunto2);
    vp.scriviParagrafo(punti.strPunto3);
    vp.scriviParagrafo(QStringLiteral("4) dichiara la presente sentenza provvisoriamente esecutiva per legge."));
    vp.scriviParagrafo(QString());
    vp.scriviParagrafo(QStringLiteral("_______________, __________"));
    vp.scriviParagrafo(QString());
    vp.impostaAllineamento(Allineamento::Destra);
    vp.scriviParagrafo(QStringLiteral("Il Giudice"));
    vp.impostaAllineamento(Allineamento::Sinistra);
    vp.impostaSpazioDopo(0);

    PiePaginaEFinePratica(vp, c);
}

OpzioniAnteprima StampaDispositivo::Opzioni()
{
    return OpzioniAnteprimaPratica(QStringLiteral("Stampa del dispositivo della sentenza"), QStringLiteral("Dispositivo "),
                                   QStringLiteral("StampaDispositivo"));
}

StampaDispositivo::StampaDispositivo(const ValoriCalcoloVizar &v, QWidget *parent)
    : AnteprimaStampa(Opzioni(), [this](Impaginatore &vp) { CreaProspettoDispositivo(vp, m_valori, m_contesto); }, parent),
      m_valori(v), m_contesto(ContestoCorrente())
{
}

void StampaDispositivoModelloInterno(const ValoriCalcoloVizar &v, QWidget *parent)
{
    if (!DispositivoAmmesso(v))
        return;
    StampaDispositivo finestra(v, parent);
    finestra.exec();
}

void StampaDispositivoWord(const ValoriCalcoloVizar &v)
{
    if (!DispositivoAmmesso(v))
        return;
    CaricaModelliStampe();
    ScriviDocumentoDaModello(
        QStringLiteral("Dispositivo sentenza.dot"), false,
        [&v] {
            const QString controparte = v.pratica.strControparte;
            const QString danneggiato = v.pratica.strDanneggiato;
            const QString responsabilità = v.testo(QStringLiteral("txtResponsabilitaDanneggiante")) + QLatin1Char('%');
            const std::pair<const char *, QString> segnalibri[] = {
                {"numeropratica", v.strEtichettaPratica},
                {"controparte", controparte},
                {"datasinistro", v.testo(QStringLiteral("txtDataSinistro"))},
                {"responsabilitàdanneggiante", responsabilità},
                {"danneggiato", danneggiato},
                {"importototale", FraseImportoInLettere(v.testo(QStringLiteral("txtImportoE(6)")))},
                {"dataliquidazione", v.testo(QStringLiteral("txtDataLiquidazione"))},
                {"controparte2", controparte},
                {"danneggiato2", danneggiato},
                {"responsabilitàdanneggiante2", responsabilità},
                {"controparte3", controparte},
                {"danneggiato3", danneggiato},
            };
            for (const auto &[nome, testo] : segnalibri) {
                WordVaiASegnalibro(QString::fromUtf8(nome));
                WordScrivi(testo);
            }
            WordInizioDocumento();
        },
        strIntestazioneErrore);
}
