/*
 * Lists the visible court tables of one territory and answers with the point table behind the line
 * the user confirms. The caller sets strTribunale before Form_Load, which fills the grid and, in
 * the same order, the list of keys in m_chiavi. Confirming goes from the selected row to its key
 * and from there to the table in use. The caller then reads bRisposta and strTabellaSelezionata.
 */
#include "tables/SelezionaAnnoTabella.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "tables/ChiaviTabelle.h"
#include "tables/LookupTribunali.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SelezionaAnnoTabella::SelezionaAnnoTabella(QWidget *parent) : FinestraTabella(parent)
{
    setObjectName(QStringLiteral("SelezionaAnnoTabella"));
    setWindowTitle(QStringLiteral("Selezionare l'anno della tabella"));
    auto *v = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    modello = new ModelloTesti({QStringLiteral("Ufficio"), QStringLiteral("Anno"), QStringLiteral("Decorrenza")}, this);
    grdTabelle = NuovaGriglia(this, QStringLiteral("grdTabelle"), modello);
    v->addWidget(grdTabelle, 1);
    Label2 = new QLabel(QStringLiteral("Selezionarne una con il pulsante sinistro del mouse e fare click su Conferma"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    v->addWidget(Label2);
    auto *h = new QHBoxLayout;
    AggiungiPulsanti(this, h, cmdMenu, {QStringLiteral("&Conferma"), QStringLiteral("C&hiudi")}, [this](int i) { cmdMenu_Click(i); });
    v->addLayout(h);
    connect(grdTabelle, &QTableView::doubleClicked, this, [this] { cmdMenu_Click(0); });
    ColoreBottoniAlPassaggio(this);
}

void SelezionaAnnoTabella::Form_Load()
{
    Label1->setText(QStringLiteral("Per il territorio di ") + strTribunale + QStringLiteral(" esistono le seguenti tabelle:"));
    try {
        Database &db = dbArchivio();
        Statement s = db.prepare(QStringLiteral("SELECT \"Tribunale\" FROM \"ElencoTribunali\" WHERE \"Sede\" = ? "
                                                "AND \"Mostra\" <> 0 ORDER BY \"Ufficio\";"));
        s.bindAll(strTribunale);
        QVector<QStringList> righe;
        // Row n of the grid and entry n of this list must describe the same table, so the list
        // restarts together with the rows and both grow at the end of each pass.
        m_chiavi.clear();
        while (s.step()) {
            const QString t = s.text(0);
            const auto dati = RecuperaDatiTribunale(db, t);
            const bool variante = t.endsWith(QStringLiteral("_min")) || t.endsWith(QStringLiteral("_max"));
            QString anno;
            if (variante) {
                // The last eight characters hold the year and the variant: a key ending in
                // "2018_min" shows "2018 min".
                anno = t.right(8);
                anno.replace(QLatin1Char('_'), QLatin1Char(' '));
            } else {
                // A main table shows its last four characters as the year, followed by "media"
                // when it is marked as having minimum and maximum tables. A failed lookup simply
                // leaves the word out.
                anno = t.right(4);
                const auto minMax = RecuperaMinMax(db, t);
                if (minMax && *minMax)
                    anno += QStringLiteral(" media");
            }
            // A variant's start date is its main table's.
            const QString principale = variante ? t.left(t.size() - 4) : t;
            const auto tabella = RecuperaTabellaUtilizzata(db, principale);
            // This text stays when the table in use is not found, when its detail row gives no
            // value, or when the value is not a valid date; the line is listed all the same.
            QString decorrenza = QStringLiteral("non disponibile");
            if (tabella) {
                const auto d = RecuperaValoreCampo(db, QStringLiteral("DettaglioTribunali"), QStringLiteral("DataDecorrenza"),
                                                   QStringLiteral("Tabella"), *tabella);
                if (d && d->toDate().isValid())
                    decorrenza = d->toDate().toString(QStringLiteral("dd-MM-yyyy"));
            }
            // A missing court row leaves the office blank but keeps the line, so rows and keys
            // stay aligned.
            righe << QStringList{dati ? dati->Ufficio : QString(), anno, decorrenza};
            m_chiavi << t;
        }
        modello->impostaRighe(righe);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("SelezionaAnnoTabella"), QStringLiteral("Form_Load"), __LINE__);
    }
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(6000, 4500));
}

void SelezionaAnnoTabella::resizeEvent(QResizeEvent *e)
{
    FinestraTabella::resizeEvent(e);
    const int w = grdTabelle->width();
    grdTabelle->setColumnWidth(0, static_cast<int>(w * 0.4593308));
    grdTabelle->setColumnWidth(1, static_cast<int>(w * 0.2094094));
    // The last column takes what the other two leave, less 39 pixels (585 / 15). At a width of 400
    // the columns get 183, 83 and 95.
    grdTabelle->setColumnWidth(2, std::max(0, w - grdTabelle->columnWidth(0) - grdTabelle->columnWidth(1) - 585 / 15));
}

void SelezionaAnnoTabella::cmdMenu_Click(int indice)
{
    // Chiudi counts as an answer, an empty one, so bRisposta tells it apart from the close box,
    // which passes through closeEvent alone and writes nothing.
    if (indice == 1) {
        strTabellaSelezionata.clear();
        bRisposta = true;
        close();
        return;
    }
    const QModelIndexList scelte = grdTabelle->selectionModel()->selectedRows();
    if (scelte.isEmpty()) {
        MessaggioAvviso(QStringLiteral("E' necessario selezionare una tabella"));
        grdTabelle->setFocus();
        return;
    }
    // The line keeps its own key, so every line (a "_min"/"_max" row or a
    // key that does not end with its year) finds its table.
    const QString chiave = m_chiavi.value(scelte.first().row());
    // The table in use is looked up again at the click instead of being remembered from the load.
    // Without one, the message is shown and the window stays open with no answer written.
    const auto tabella = RecuperaTabellaUtilizzata(dbArchivio(), chiave);
    if (!tabella) {
        MessaggioAvviso(tabella.messaggio());
        return;
    }
    // The answer is written before close, so it is ready when the caller regains control.
    strTabellaSelezionata = NomeTabellaPunti(*tabella);
    bRisposta = true;
    close();
}

void SelezionaAnnoTabella::closeEvent(QCloseEvent *e)
{
    SalvaPosizioneFinestra(this);
    FinestraTabella::closeEvent(e);
}
