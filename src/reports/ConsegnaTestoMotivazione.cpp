// The explanatory text handed over: its sources over the archive, the
// clipboard, the question and the program's text window.

#include "reports/TestoMotivazione.h"

#include "calc/FonteRivalutazioneArchivio.h"
#include "calc/LookupTabellePunti.h"
#include "db/Archivio.h"
#include "platform/Database.h"
#include "ui/BloccoNote.h"
#include "ui/Messaggi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

class FontiArchivio : public FontiTestoMotivazione
{
public:
    explicit FontiArchivio(Database &db) : m_db(db), m_fonte(db) {}

    QString MetodoCalcoloVizarMorale(const QString &tabellaMostrata) override
    {
        const QString inUso = TabellaUtilizzata(tabellaMostrata);
        if (inUso.isEmpty())
            return QString();
        const auto dettaglio = RecuperaDettaglioTabella(m_db, inUso);
        return dettaglio ? dettaglio->MetodoCalcoloVizarMorale : QString();
    }
    EsitoRicerca<EsitoAestimatio> RivalutaFOI(Money importo, const QDate &dataTabella, const QDate &dataTarget) override
    {
        return Aestimatio(m_fonte, importo, dataTabella, dataTarget, false);
    }
    QString TabellaUtilizzata(const QString &nomeOChiave) override
    {
        if (nomeOChiave.isEmpty())
            return QString();
        const auto inUso = RecuperaTabellaUtilizzata(m_db, nomeOChiave);
        return inUso ? *inUso : QString();
    }
    DatiVizarDaMorte DatiVizarMorte(const QString &chiave, const std::optional<QString> &superstite) override
    {
        return chiave.isEmpty() ? DatiVizarDaMorte() : RecuperaDatiVizarDaMorte(m_db, chiave, superstite);
    }
    QString CriterioGeneraleMorte(const QString &chiave) override
    {
        if (chiave.isEmpty())
            return QString();
        const auto dati = RecuperaDatiTribunale(m_db, chiave);
        return dati ? dati->CriterioVizarDaMorte : QString();
    }

private:
    Database &m_db;
    FonteRivalutazioneArchivio m_fonte;
};

} // namespace

std::unique_ptr<FontiTestoMotivazione> FontiTestoArchivio(Database &db)
{
    return std::make_unique<FontiArchivio>(db);
}

QString ConsegnaTestoMotivazione(const ValoriCalcoloVizar &v, QWidget *finestra)
{
    EsitoTestoMotivazione esito;
    try {
        const auto fonti = FontiTestoArchivio(dbArchivio());
        const ContestoStampa contesto = ContestoCorrente();
        esito = v.bVizarDaMorte ? CreaTestoMotivazioneMorte(v, contesto, *fonti) : CreaTestoMotivazioneLesioni(v, contesto, *fonti);
    } catch (const DatabaseError &e) {
        MessaggioErrore(QStringLiteral("Impossibile creare il testo:\r") + e.messaggio());
        return QString();
    }
    if (!esito.ok()) {
        MessaggioAvviso(esito.strAvviso);
        return esito.strCampo;
    }
    QClipboard *appunti = QGuiApplication::clipboard();
    appunti->clear();
    appunti->setText(esito.strTesto);
    if (!MessaggioSiNo(QStringLiteral("Il testo è stato creato in memoria.\rOra è possibile \"incollarlo\" in qualsiasi "
                                      "documento del computer.\r\rLo si vuole visualizzare ora?")))
        return QString();
    // The program's own text window in place of the system's editor; it
    // belongs to the calculation window, so that it can be used while that
    // window is open.
    auto *testo = new BloccoNote(finestra);
    testo->ImpostaTesto(QString(esito.strTesto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    testo->txtTesto->moveCursor(QTextCursor::Start);
    testo->show();
    testo->activateWindow();
    return QString();
}
