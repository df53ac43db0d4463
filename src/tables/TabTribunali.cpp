#include "tables/TabTribunali.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "tables/StampeTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/FasceTabellaPunti.h"
#include "tables/LookupTribunali.h"
#include "tables/StampeWordTabelle.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QString dataDecorrenza(const QString &chiave)
{
    const auto d = RecuperaValoreCampo(QStringLiteral("DettaglioTribunali"), QStringLiteral("DataDecorrenza"),
                                       QStringLiteral("Tabella"), chiave);
    if (!d || !d->toDate().isValid())
        return QStringLiteral("non disponibile");
    return d->toDate().toString(QStringLiteral("dd-MM-yyyy"));
}
} // namespace

QString DidascaliaTabTribunali(const QString &strTabella, const QString &strNomeTribunale)
{
    QString chiave = strTabella.mid(3);
    if (strNomeTribunale.contains(QStringLiteral("T.I.N."), Qt::CaseSensitive))
        return QStringLiteral("Tabella Indicativa Nazionale del C.N.R. - decorrenza: ") + dataDecorrenza(chiave);
    if (chiave.endsWith(QStringLiteral("_min")) || chiave.endsWith(QStringLiteral("_max")))
        chiave.chop(4);
    QString ufficio;
    const auto dati = RecuperaDatiTribunale(dbArchivio(), chiave);
    if (dati) {
        if (dati->Ufficio == QStringLiteral("Tribunale"))
            ufficio = QStringLiteral("del Tribunale");
        else if (dati->Ufficio == QStringLiteral("Corte d'Appello"))
            ufficio = QStringLiteral("della Corte d'Appello");
    }
    return QStringLiteral("Tabella ") + ufficio + QStringLiteral(" di ") + strNomeTribunale + QStringLiteral(" - decorrenza: ") +
           dataDecorrenza(chiave);
}

TabTribunali::TabTribunali(QWidget *parent) : FinestraTabella(parent)
{
    setObjectName(QStringLiteral("TabTribunali"));
    setWindowTitle(QStringLiteral("Tabella del Tribunale di ?????"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    auto *pila = new QWidget(this);
    auto *g = new QGridLayout(pila);
    g->setContentsMargins(0, 0, 0, 0);
    grdTribunale = new FasceTabellaPunti(QStringLiteral("grdTribunale"), pila);
    grdTribunaleLire = new FasceTabellaPunti(QStringLiteral("grdTribunaleLire"), pila);
    g->addWidget(grdTribunale, 0, 0);
    g->addWidget(grdTribunaleLire, 0, 0);
    v->addWidget(pila, 1);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    HScroll->setRange(0, 9);
    HScroll->setSingleStep(1);
    HScroll->setPageStep(3);
    v->addWidget(HScroll);
    auto *h = new QHBoxLayout;
    auto *gruppo = new QButtonGroup(this);
    const char *valute[2] = {"Euro", "Lire"};
    for (int i = 0; i < 2; ++i) {
        optValuta[i] = new QRadioButton(QString::fromLatin1(valute[i]), this);
        optValuta[i]->setObjectName(QStringLiteral("optValuta(%1)").arg(i));
        gruppo->addButton(optValuta[i], i);
        h->addWidget(optValuta[i]);
    }
    optValuta[0]->setChecked(true);
    h->addStretch();
    AggiungiPulsanti(this, h, cmdMenu, {QStringLiteral("Visualizza/&Stampa"), QStringLiteral("C&hiudi")}, [this](int i) { cmdMenu_Click(i); });
    h->addStretch();
    v->addLayout(h);
    connect(HScroll, &QScrollBar::valueChanged, this, &TabTribunali::HScroll_Change);
    connect(gruppo, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            optValuta_Click(id);
    });
    ColoreBottoniAlPassaggio(this);
    GestisciCtrlS(this);
}

bool TabTribunali::Form_Load()
{
    try {
        m_fascia = 0;
        grdTribunaleLire->hide();
        setWindowTitle(DidascaliaTabTribunali(strTabella, strNomeTribunale));
        const auto righe = LeggiTabellaPunti(dbArchivio(), strTabella);
        if (!righe) {
            MessaggioAvviso(righe.messaggio());
            return false;
        }
        grdTribunale->riempi(*righe, [](double v) { return TestoEuro(v); });
        grdTribunaleLire->riempi(*righe, [](double v) { return TestoLireDaEuro(Money::fromDouble(v)); });
        grdTribunale->mostraFascia(0);
        grdTribunale->show();
        PosizionaFinestraTabella(this, QSize(11580, 7290));
        return true;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabTribunali"), QStringLiteral("Form_Load"), __LINE__);
        return false;
    }
}

void TabTribunali::HScroll_Change(int valore)
{
    (optValuta[0]->isChecked() ? grdTribunale : grdTribunaleLire)->mostraFascia(valore);
    m_fascia = valore;
}

void TabTribunali::optValuta_Click(int indice)
{
    FasceTabellaPunti *da = indice == 1 ? grdTribunale : grdTribunaleLire;
    FasceTabellaPunti *a = indice == 1 ? grdTribunaleLire : grdTribunale;
    const int riga = PrimaRigaVisibile(da->griglia(m_fascia));
    da->hide();
    a->mostraFascia(m_fascia);
    a->show();
    MostraDallaRiga(a->griglia(m_fascia), riga);
}

void TabTribunali::cmdMenu_Click(int indice)
{
    if (indice == 1) {
        close();
        return;
    }
    try {
        if (UtilizzaWordTabelle()) {
            StampaTabellaTribunaleWord();
            return;
        }
        const bool euro = optValuta[0]->isChecked();
        const GriglieFasce griglie = (euro ? grdTribunale : grdTribunaleLire)->testi();
        const QString titolo = windowTitle();
        AnteprimaStampa anteprima(OpzioniStampaTabellaPunti(titolo), [=](Impaginatore &vp) {
            CreaProspettoTabellaPunti(vp, titolo, euro, griglie);
        }, this);
        MostraAnteprima(anteprima);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabTribunali"), QStringLiteral("cmdMenu_Click"), __LINE__);
    }
}

void TabTribunali::StampaTabellaTribunaleWord()
{
    const bool euro = optValuta[0]->isChecked();
    StampaTabellaPuntiWord(windowTitle(), (euro ? grdTribunale : grdTribunaleLire)->testi(),
                           euro ? StileValoriWord::Euro : StileValoriWord::Lire);
}

void TabTribunali::closeEvent(QCloseEvent *e)
{
    SalvaPosizioneFinestra(this);
    QDialog::closeEvent(e);
}
