#include "app/ComandiTabelle.h"

#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "app/MDIMain.h"
#include "ui/Messaggi.h"
#include "app/VociTabelle.h"
#include "rates/SceltaTassiDaVisualizzare.h"
#include "tables/ImportaTabellaTribunale.h"
#include "tables/PensioneSociale.h"
#include "tables/TabMacropermanente.h"
#include "tables/TabMicropermanente.h"
#include "tables/TabSopravvivenza.h"
#include "tables/TabTribunali.h"
#include "tables/TabelleTribunali.h"
#include "ui/ApriFile.h"
#include "ui/Controlli.h"

#include <QDialog>
#include <QPointer>

namespace {

std::function<void(QWidget &)> &mostraModale()
{
    static std::function<void(QWidget &)> m;
    return m;
}
std::function<QString(QWidget *)> &sceltaFile()
{
    static std::function<QString(QWidget *)> s;
    return s;
}

void modale(QDialog &d)
{
    if (mostraModale())
        mostraModale()(d);
    else
        d.exec();
}

// A modeless viewer: one window; a second request brings it forward.
template <typename W, typename Prepara>
void nonModale(QPointer<W> &istanza, QWidget *parent, Prepara prepara)
{
    if (istanza) {
        istanza->showNormal();
        istanza->raise();
        istanza->activateWindow();
        return;
    }
    auto *w = new W(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(false);
    prepara(*w);
    if (!w->Form_Load()) {
        delete w;
        return;
    }
    istanza = w;
    w->show();
}

QPointer<PensioneSociale> g_pensione;
QPointer<TabTribunali> g_tin;
QPointer<TabSopravvivenza> g_sopravvivenza;

template <typename F>
void protetto(const QString &procedura, F f)
{
    try {
        f();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("MDIMain"), procedura, __LINE__);
    }
}

} // namespace

void ImpostaMostraModale(std::function<void(QWidget &)> mostra) { mostraModale() = std::move(mostra); }
void ImpostaSceltaFileImportazione(std::function<QString(QWidget *)> scegli) { sceltaFile() = std::move(scegli); }

void ApriTabelleTribunali(QWidget *parent)
{
    TabelleTribunali w(parent);
    if (w.Form_Load())
        modale(w);
}

void ApriPensioneSociale(QWidget *parent)
{
    nonModale(g_pensione, parent, [](PensioneSociale &) {});
}

void ApriTabMacropermanente(QWidget *parent, bool maschi, const QString &didascalia)
{
    TabMacropermanente w(parent);
    w.strTabella = VociTabelle::TabellaMacro(maschi, didascalia);
    if (w.Form_Load())
        modale(w);
}

QString ChiaveMicropermanente(int indice, const QString &didascalia)
{
    QString data = didascalia;
    data.remove(QStringLiteral("Decorrenza "));
    const QString datata = QStringLiteral("Micropermanente_L*_57/2001_(") + data + QLatin1Char(')');
    // The shipped tables are all dated: the caption's date names the table,
    // whatever its place in the menu.
    if (ArchivioAperto() && dbArchivio().EsisteTabella(QStringLiteral("DB_") + datata))
        return datata;
    return VociTabelle::TabellaMicro(indice, didascalia);
}

void ApriTabMicropermanente(QWidget *parent, int indice, const QString &didascalia)
{
    TabMicropermanente w(parent);
    w.strTabella = ChiaveMicropermanente(indice, didascalia);
    if (w.Form_Load())
        modale(w);
}

void ApriTabTIN(QWidget *parent, const QString &didascalia)
{
    nonModale(g_tin, parent, [&](TabTribunali &w) {
        w.strNomeTribunale = VociTabelle::NomeTribunaleTIN(didascalia);
        w.strTabella = VociTabelle::TabellaTIN(didascalia);
    });
}

void ApriTabSopravvivenza(QWidget *parent, const QString &didascalia)
{
    nonModale(g_sopravvivenza, parent, [&](TabSopravvivenza &w) { w.strTabella = VociTabelle::TabellaSopravvivenza(didascalia); });
}

void ImportaTabellaDaFile(QWidget *parent)
{
    const QString file = sceltaFile() ? sceltaFile()(parent) : ApriFile::Chiedi(parent, QStringLiteral("*.txt"));
    if (file.isEmpty())
        return;
    EsitoImportazione esito;
    {
        // The hourglass while the file is read and written; the normal
        // pointer for the overwrite question and for the error box.
        PuntatoreAttesa clessidra;
        esito = ImportaTabellaTribunale(dbArchivio(), file, [](const QString &domanda) {
            PuntatoreNormale();
            const bool si = MessaggioSiNo(domanda, PredefinitoSiNo::No);
            PuntatoreClessidra();
            return si;
        });
    }
    if (esito.stato == EsitoImportazione::Stato::Rifiutata)
        MessaggioErrore(esito.messaggio);
}

void CollegaVisualizzatoriTabelle(QWidget *parent)
{
    QPointer<QWidget> genitore(parent);
    VisualizzatoriScelta &v = Visualizzatori();
    v.micropermanente = [genitore](const QString &strTabella) {
        protetto(QStringLiteral("Micropermanente"), [&] {
            TabMicropermanente w(genitore);
            w.strTabella = strTabella;
            if (w.Form_Load())
                modale(w);
        });
    };
    v.tribunali = [genitore](const QString &strNomeTribunale, const QString &strTabella) {
        protetto(QStringLiteral("Tribunali"), [&] {
            TabTribunali w(genitore);
            w.strNomeTribunale = strNomeTribunale;
            w.strTabella = strTabella;
            if (w.Form_Load())
                modale(w);
        });
    };
    v.sopravvivenza = [genitore](const QString &strTabella) {
        protetto(QStringLiteral("Sopravvivenza"), [&] {
            TabSopravvivenza w(genitore);
            w.strTabella = strTabella;
            if (w.Form_Load())
                modale(w);
        });
    };
    v.pensioneSociale = [genitore] {
        protetto(QStringLiteral("PensioneSociale"), [&] {
            PensioneSociale w(genitore);
            if (w.Form_Load())
                modale(w);
        });
    };
}

void CollegaComandiTabelle(MDIMain &main)
{
    QWidget *w = &main;
    CollegaVisualizzatoriTabelle(w);
    main.CollegaComando(QStringLiteral("itmTabTribunali"),
                        [w] { protetto(QStringLiteral("itmTabTribunali_Click"), [w] { ApriTabelleTribunali(w); }); });
    main.CollegaComando(QStringLiteral("itmTabPensioneSociale"),
                        [w] { protetto(QStringLiteral("itmTabPensioneSociale_Click"), [w] { ApriPensioneSociale(w); }); });
    main.CollegaComando(QStringLiteral("itmImportaTabella"),
                        [w] { protetto(QStringLiteral("itmImportaTabella_Click"), [w] { ImportaTabellaDaFile(w); }); });
    main.CollegaElenco(QStringLiteral("itmTabMacroMaschi"), [w](int, const QString &d) {
        protetto(QStringLiteral("itmTabMacroMaschi_Click"), [&] { ApriTabMacropermanente(w, true, d); });
    });
    main.CollegaElenco(QStringLiteral("itmTabMacroFemmine"), [w](int, const QString &d) {
        protetto(QStringLiteral("itmTabMacroFemmine_Click"), [&] { ApriTabMacropermanente(w, false, d); });
    });
    main.CollegaElenco(QStringLiteral("itmTabMicro"), [w](int i, const QString &d) {
        protetto(QStringLiteral("itmTabMicro_Click"), [&] { ApriTabMicropermanente(w, i, d); });
    });
    main.CollegaElenco(QStringLiteral("itmTIN"), [w](int, const QString &d) {
        protetto(QStringLiteral("itmTIN_Click"), [&] { ApriTabTIN(w, d); });
    });
    main.CollegaElenco(QStringLiteral("itmSopravvivenza"), [w](int, const QString &d) {
        protetto(QStringLiteral("itmSopravvivenza_Click"), [&] { ApriTabSopravvivenza(w, d); });
    });
}
