#include "app/ComandiPratiche.h"

#include "db/AccessoArchivio.h"
#include "ui/Segnalazioni.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "app/MDIMain.h"
#include "cases/ArchivioPratiche.h"
#include "cases/DatiPratica.h"
#include "cases/Pratiche.h"
#include "cases/SceltaVizar.h"
#include "cases/SelezionaPratica.h"
#include "cases/frmLogin.h"
#include "cases/msgChiediPassword.h"

#include <QAction>

namespace {
AperturaCalcoloVizar &apertura()
{
    static AperturaCalcoloVizar a;
    return a;
}

bool aiutoSpuntato(MDIMain &m)
{
    QAction *a = m.voce(QStringLiteral("itmPrefAiuto"));
    return a && a->isChecked();
}

QVariant preferenza(MDIMain &m, const QString &campo)
{
    return m.leggiPreferenza ? m.leggiPreferenza(campo) : LeggiPreferenza(campo);
}

// The kind of a death case; false when the chooser was closed.
bool chiediTipo(MDIMain &m)
{
    SceltaVizar scelta(&m.intSceltaVizar, aiutoSpuntato(m), &m);
    scelta.exec();
    return m.intSceltaVizar != -1;
}

bool annullato(const MDIMain &m) { return m.strAzione == QLatin1String("Annulla"); }

void catena(MDIMain &m, ComandoPratica c)
{
    const bool morte = c == ComandoPratica::NuovaPratica_Morte || c == ComandoPratica::ModificaPratica_Morte
                       || c == ComandoPratica::SelezionaPratica_Morte;
    const bool conNumero = c == ComandoPratica::ModificaPratica || c == ComandoPratica::ModificaPratica_Morte;
    const bool conElenco = conNumero || c == ComandoPratica::SelezionaPratica || c == ComandoPratica::SelezionaPratica_Morte;

    if (conElenco && !VerificaAccessoPratiche(m))
        return;
    if (c == ComandoPratica::NuovaPratica_Morte && !chiediTipo(m))
        return;
    m.strAzione.clear();
    AzzeraDatiPratica();
    IntestazionePratica &p = PraticaCorrente();

    if (conNumero) {
        SelezionaPratica prompt(&m.strAzione, &m);
        prompt.exec();
        if (annullato(m))
            return;
    }
    if (conElenco) {
        Pratiche elenco(&m.strAzione, &m.intSceltaVizar, &m);
        if (!p.strNumeroPratica.isEmpty() && !p.strAnnoPratica.isEmpty())
            elenco.strCriterio = CriterioNumeroAnno(p.strNumeroPratica, p.strAnnoPratica);
        elenco.bPermettiFiltro = !conNumero;
        elenco.strPraticheDaVisualizzare = morte ? QStringLiteral("1;2") : QStringLiteral("0");
        elenco.bMostraAiuto = aiutoSpuntato(m);
        elenco.exec();
        if (annullato(m))
            return;
        if (morte && p.lngIDPratica == -1 && !chiediTipo(m))
            return;
    }
    m.strAzione.clear();
    const int tipo = morte ? m.intSceltaVizar : 0;
    {
        DatiPratica intestazione(&m.strAzione, &m);
        intestazione.intTipoPratica = tipo;
        intestazione.lngIDPratica = p.lngIDPratica;
        if (conElenco) {
            intestazione.lngIDPraticaDaDuplicare = p.lngIDPraticaDaDuplicare;
            intestazione.bDuplica = p.bDuplica;
        }
        intestazione.exec();
        if (annullato(m))
            return;
    }
    const bool mostraHelp = preferenza(m, QStringLiteral("MostraPulsantiAiuto")).toInt() != 0;
    if (apertura())
        apertura()(tipo, p.bVizarDaMorte, mostraHelp);
}
} // namespace

void ImpostaAperturaCalcoloVizar(AperturaCalcoloVizar a) { apertura() = std::move(a); }
bool AperturaCalcoloVizarImpostata() { return static_cast<bool>(apertura()); }

bool VerificaAccessoPratiche(MDIMain &m)
{
    if (!Funzioni().bGestionePassword || Funzioni().bPasswordVerificata
        || LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::ProteggiConPassword, QStringLiteral("0")) != QLatin1String("1"))
        return true;
    m.bLoginOK = false;
    frmLogin login(&m.bLoginOK, &m);
    login.exec();
    return m.bLoginOK;
}

void EseguiComandoPratica(MDIMain &m, ComandoPratica comando)
{
    try {
        catena(m, comando);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("MDIMain"), QStringLiteral("itmVizar_Click"), 0);
    }
}

void itmPrefPassword_Click(MDIMain &m)
{
    QAction *voce = m.voce(QStringLiteral("itmPrefPassword"));
    using namespace Impostazioni;
    if (LeggiImpostazione(Preferenze, ChiediPassword, QStringLiteral("0")) != QLatin1String("0")) {
        m.bLoginOK = false;
        frmLogin login(&m.bLoginOK, &m);
        login.strCaption = QStringLiteral("Richiesta password");
        login.exec();
        if (!m.bLoginOK)
            return;
        voce->setChecked(!voce->isChecked());
        if (!voce->isChecked()) {
            // A removal the file did not take (told) leaves the protection on, as the file has it.
            if (EliminaImpostazione(Preferenze, ProteggiConPassword) && EliminaImpostazione(Preferenze, Password)
                && EliminaImpostazione(Preferenze, ChiediPassword))
                Funzioni().bPasswordVerificata = false;
            voce->setChecked(LeggiImpostazione(Preferenze, ProteggiConPassword, QStringLiteral("0")) == QLatin1String("1"));
        }
        return;
    }
    m.intAzione = 1;
    msgChiediPassword domanda(&m.intAzione, &m);
    domanda.exec();
    // Protection goes on only with a password actually set: a password
    // dialog cancelled after "SI" leaves it off.
    const bool protetto = m.intAzione == 0 && domanda.bLoginOK;
    voce->setChecked(protetto);
    const QString valore = protetto ? QStringLiteral("1") : QStringLiteral("0");
    // The menu shows what the file holds: a write it did not take is told and left undone.
    if (ScriviImpostazione(Preferenze, ProteggiConPassword, valore))
        ScriviImpostazione(Preferenze, ChiediPassword, valore);
    voce->setChecked(LeggiImpostazione(Preferenze, ProteggiConPassword, QStringLiteral("0")) == QLatin1String("1"));
}

void CollegaComandiPratiche(MDIMain &m)
{
    Funzioni().bGestionePassword = true;
    const std::pair<const char *, ComandoPratica> voci[] = {
        {"itmVizarNuovaPratica", ComandoPratica::NuovaPratica},
        {"itmVizarModificaPratica", ComandoPratica::ModificaPratica},
        {"itmVizarSelezionaPratica", ComandoPratica::SelezionaPratica},
        {"itmVizarNuovaPratica_Morte", ComandoPratica::NuovaPratica_Morte},
        {"itmVizarModificaPratica_Morte", ComandoPratica::ModificaPratica_Morte},
        {"itmVizarSelezionaPratica_Morte", ComandoPratica::SelezionaPratica_Morte},
    };
    MDIMain *finestra = &m;
    for (const auto &[nome, comando] : voci) {
        const ComandoPratica c = comando;
        m.CollegaComando(QString::fromLatin1(nome), [finestra, c]() { EseguiComandoPratica(*finestra, c); });
    }
    if (QAction *voce = m.voce(QStringLiteral("itmPrefPassword"))) {
        voce->setVisible(Funzioni().bGestionePassword);
        voce->setChecked(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::ProteggiConPassword, QStringLiteral("0"))
                         == QLatin1String("1"));
        m.CollegaComando(QStringLiteral("itmPrefPassword"), [finestra, voce]() {
            // The item is checkable: undo the tick the click gave it, the
            // command sets it by what happens.
            voce->setChecked(!voce->isChecked());
            itmPrefPassword_Click(*finestra);
        });
    }
}
