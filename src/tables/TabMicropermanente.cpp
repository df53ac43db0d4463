#include "tables/TabMicropermanente.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "tables/StampeTabelle.h"
#include "tables/FasceTabellaPunti.h"
#include "tables/StampeWordTabelle.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

TabMicropermanente::TabMicropermanente(QWidget *parent) : FinestraTabella(parent)
{
    setObjectName(QStringLiteral("TabMicropermanente"));
    setWindowTitle(QStringLiteral("Tabella della Micropermanente (Legge n. 57/2001) - decorrenza 99-99-9999"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    grdMicro = new FasceTabellaPunti(QStringLiteral("grdMicro"), this);
    grdMicro->impostaQuote(0.0821052, 0.0916703, 0);
    v->addWidget(grdMicro, 1);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    HScroll->setRange(0, 9);
    HScroll->setPageStep(3);
    v->addWidget(HScroll);
    auto *h = new QHBoxLayout;
    h->addStretch();
    AggiungiPulsanti(this, h, cmdMenu, {QStringLiteral("Visualizza/&Stampa"), QStringLiteral("C&hiudi")}, [this](int i) { cmdMenu_Click(i); });
    h->addStretch();
    v->addLayout(h);
    connect(HScroll, &QScrollBar::valueChanged, this, &TabMicropermanente::HScroll_Change);
    for (int i = 0; i < 10; ++i)
        connect(grdMicro->griglia(i), &QTableView::clicked, this, [this, i](const QModelIndex &ix) {
            // The active cell's text selected whole: here the cell itself.
            grdMicro->griglia(i)->setCurrentIndex(ix);
        });
    ColoreBottoniAlPassaggio(this);
    GestisciCtrlS(this);
}

bool TabMicropermanente::Form_Load()
{
    try {
        const auto d = RecuperaValoreCampo(QStringLiteral("DettaglioTribunali"), QStringLiteral("DataDecorrenza"),
                                           QStringLiteral("Tabella"), strTabella);
        const QString data = d && d->toDate().isValid() ? d->toDate().toString(QStringLiteral("dd-MM-yyyy"))
                                                        : QStringLiteral("non disponibile");
        setWindowTitle(QStringLiteral("Tabella della Micropermanente (Legge n. 57/2001) - decorrenza ") + data);
        const auto righe = LeggiTabellaPunti(dbArchivio(), QStringLiteral("DB_") + strTabella);
        if (!righe) {
            MessaggioAvviso(righe.messaggio());
            return false;
        }
        grdMicro->riempi(*righe, [](double v) { return TestoEuro(v); });
        grdMicro->mostraFascia(0);
        PosizionaFinestraTabella(this, QSize(11280, 4290));
        return true;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabMicropermanente"), QStringLiteral("Form_Load"), __LINE__);
        return false;
    }
}

void TabMicropermanente::HScroll_Change(int valore)
{
    grdMicro->mostraFascia(valore);
}

void TabMicropermanente::cmdMenu_Click(int indice)
{
    if (indice == 1) {
        close();
        return;
    }
    try {
        if (UtilizzaWordTabelle()) {
            StampaMicropermanenteWord();
            return;
        }
        const GriglieFasce griglie = grdMicro->testi();
        const QString titolo = windowTitle();
        AnteprimaStampa anteprima(OpzioniStampaTabellaPunti(titolo),
                                  [=](Impaginatore &vp) { CreaProspettoTabellaPunti(vp, titolo, true, griglie); }, this);
        MostraAnteprima(anteprima);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabMicropermanente"), QStringLiteral("cmdMenu_Click"), __LINE__);
    }
}

void TabMicropermanente::StampaMicropermanenteWord()
{
    StampaTabellaPuntiWord(windowTitle(), grdMicro->testi(), StileValoriWord::SoloTitolo);
}
