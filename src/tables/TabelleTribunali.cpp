#include "tables/TabelleTribunali.h"

#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "core/Valori.h"
#include "tables/StampeTabelle.h"
#include "tables/StampeWordTabelle.h"
#include "tables/ChiaviTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/FoglioEuroLire.h"
#include "tables/LookupTribunali.h"
#include "tables/TabMacropermanente.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString NotaRoma = QStringLiteral(
    "La presente tabella è stata diffusa e pubblicata nel febbraio 2007 ma successivamente, con provvedimento del "
    "Tribunale di Roma, è stata disconosciuta e sostituita da altra tabella \"ufficiale\". In Nerilo viene mantenuta per "
    "documentazione \"storica\"");

struct Cursore
{
    Cursore() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursore() { QGuiApplication::restoreOverrideCursor(); }
};

bool macro(const QString &t)
{
    return t.startsWith(QStringLiteral("MACROpermanente"), Qt::CaseSensitive) && TabellaMacroProvvisoria(t);
}
} // namespace

TabelleTribunali::TabelleTribunali(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TabelleTribunali"));
    setWindowTitle(QStringLiteral("Tabelle dei Tribunali"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *h = new QHBoxLayout(this);
    auto *sinistra = new QVBoxLayout;
    lstTabelle = new QListWidget(this);
    lstTabelle->setObjectName(QStringLiteral("lstTabelle"));
    lstTabelle->installEventFilter(this);
    sinistra->addWidget(lstTabelle, 1);
    Label1 = new QLabel(QStringLiteral("Per posizionarsi velocemente su un Tribunale premere la lettera iniziale della città"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    sinistra->addWidget(Label1);
    AggiungiPulsanti(this, sinistra, cmdMenu, {QStringLiteral("Visualizza/&Stampa"), QStringLiteral("C&hiudi")}, [this](int i) { cmdMenu_Click(i); });
    h->addLayout(sinistra, 1);

    SftTabs1 = new QTabWidget(this);
    SftTabs1->setObjectName(QStringLiteral("SftTabs1"));
    auto *t1 = new QWidget;
    auto *v1 = new QVBoxLayout(t1);
    grdDatiGenerali = new FoglioEuroLire(QStringLiteral("grdDatiGenerali"), {QString(), QString()}, t1);
    lblDicituraRoma = new QLabel(NotaRoma, t1);
    lblDicituraRoma->setObjectName(QStringLiteral("lblDicituraRoma"));
    lblDicituraRoma->setWordWrap(true);
    lblDicituraRoma->setStyleSheet(QStringLiteral("background: white;"));
    lblDicituraRoma->hide();
    v1->addWidget(grdDatiGenerali, 1);
    v1->addWidget(lblDicituraRoma);
    SftTabs1->addTab(t1, QStringLiteral("Criteri di liquidazione"));
    grdTabellaDB = new FoglioEuroLire(QStringLiteral("grdTabellaDB"), ColonneFoglioPunti());
    SftTabs1->addTab(grdTabellaDB, QStringLiteral("Danno biologico: tabella punti/anni"));
    auto *t3 = new QWidget;
    auto *v3 = new QVBoxLayout(t3);
    grdTabellaDM = new FoglioEuroLire(QStringLiteral("grdTabellaDM"),
                                      {QStringLiteral("Danneggiato"), QStringLiteral("Importo minimo"),
                                       QStringLiteral("Importo massimo"), QStringLiteral("Importo unico"),
                                       QStringLiteral("Annotazioni")},
                                      t3);
    lblCriterioGeneraleVizarDaMorte = new QLabel(t3);
    lblCriterioGeneraleVizarDaMorte->setObjectName(QStringLiteral("lblCriterioGeneraleVizarDaMorte"));
    lblCriterioGeneraleVizarDaMorte->setWordWrap(true);
    lblCriterioGeneraleVizarDaMorte->setEnabled(false);
    lblCriterioGeneraleVizarDaMorte->setStyleSheet(QStringLiteral("background: white;"));
    v3->addWidget(grdTabellaDM, 1);
    v3->addWidget(lblCriterioGeneraleVizarDaMorte);
    SftTabs1->addTab(t3, QStringLiteral("Danno da morte"));
    h->addWidget(SftTabs1, 3);

    // The three spreadsheets always show the same sheet.
    for (FoglioEuroLire *f : {grdDatiGenerali, grdTabellaDB, grdTabellaDM})
        connect(f, &QTabWidget::currentChanged, this, [this](int foglio) {
            for (FoglioEuroLire *g : {grdDatiGenerali, grdTabellaDB, grdTabellaDM})
                if (g->currentIndex() != foglio)
                    g->setCurrentIndex(foglio);
        });
    for (int i = 0; i < 2; ++i) {
        grdDatiGenerali->vista(i)->horizontalHeader()->hide();
        grdDatiGenerali->vista(i)->setColumnWidth(0, 200);
        grdDatiGenerali->vista(i)->horizontalHeader()->setStretchLastSection(true);
        grdDatiGenerali->vista(i)->setWordWrap(true);
        // The wrapped rows take their height at the width the columns have
        // once shown, not at the width they had while the sheet was filled.
        QTableView *vista = grdDatiGenerali->vista(i);
        connect(vista->horizontalHeader(), &QHeaderView::sectionResized, vista, [vista] { vista->resizeRowsToContents(); });
        // A heading reads whole whatever its column's design width; the notes
        // of the death-damage rows take the room left.
        QTableView *morte = grdTabellaDM->vista(i);
        morte->setColumnWidth(0, 267);
        for (int c = 1; c <= 3; ++c) {
            grdTabellaDM->foglio(i)->impostaAllineamento(c, Qt::AlignRight);
            LarghezzaColonnaLeggibile(morte, c, morte->columnWidth(c));
        }
        morte->horizontalHeader()->setStretchLastSection(true);
        LarghezzaColonnaLeggibile(grdTabellaDB->vista(i), 1, 87);
        for (int c = 1; c < 102; ++c)
            grdTabellaDB->foglio(i)->impostaAllineamento(c, Qt::AlignRight);
    }
    for (int c = 2; c < 102; ++c)
        grdTabellaDB->vista(1)->setColumnWidth(c, 88);
    connect(lstTabelle, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            lstTabelle_Click();
    });
    ColoreBottoniAlPassaggio(this);
}

bool TabelleTribunali::Form_Load()
{
    try {
        const QStringList tribunali = TribunaliMostrati(dbArchivio());
        if (tribunali.isEmpty()) {
            MessaggioAvviso(QStringLiteral("Nell'archivio non risulta alcuna tabella da visualizzare."));
            return false;
        }
        for (const QString &t : tribunali)
            lstTabelle->addItem(NomeDaChiave(t));
        // Every entry reads whole: the list is as wide as its longest one
        // (with the scroll bar of a long list), up to half of the screen.
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const int voci = lstTabelle->sizeHintForColumn(0) + 2 * lstTabelle->frameWidth()
                         + lstTabelle->verticalScrollBar()->sizeHint().width();
        lstTabelle->setMinimumWidth(s ? qMin(voci, s->availableGeometry().width() / 2) : voci);
        lstTabelle->setCurrentRow(0);
        PosizionaFinestraAQuota(this);
        return true;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabelleTribunali"), QStringLiteral("Form_Load"), __LINE__);
        return false;
    }
}

void TabelleTribunali::svuota()
{
    for (FoglioEuroLire *f : {grdDatiGenerali, grdTabellaDB, grdTabellaDM})
        for (int i = 0; i < 2; ++i)
            f->foglio(i)->impostaRighe({});
}

void TabelleTribunali::lstTabelle_Click()
{
    const QString nome = lstTabelle->currentItem() ? lstTabelle->currentItem()->text() : QString();
    if (nome.isEmpty())
        return;
    try {
        lblDicituraRoma->setVisible(nome == QStringLiteral("Tribunale Roma 2007 (NON ufficiale)"));
        const auto tabella = RecuperaTabellaUtilizzata(dbArchivio(), nome);
        if (!tabella) {
            svuota();
            MessaggioAvviso(tabella.messaggio());
            return;
        }
        CaricaDatiGenerali(nome);
        CaricaTabellaDB(nome);
        CaricaTabellaDM(ChiaveVizarMorte(dbArchivio(), ChiaveDaNome(nome), ChiaveDaNome(*tabella)));
        criterio(nome, *tabella);
        SftTabs1->setCurrentIndex(0);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabelleTribunali"), QStringLiteral("lstTabelle_Click"), __LINE__);
    }
}

void TabelleTribunali::CaricaDatiGenerali(const QString &nome)
{
    Cursore c;
    const QString t = ChiaveDaNome(RecuperaTabellaUtilizzata(dbArchivio(), nome).valore());
    const auto d = LeggiDettaglioTribunale(dbArchivio(), t);
    QVector<QStringList> righe(12, QStringList{QString(), QString()});
    const QStringList didascalie{QStringLiteral("Tabella utilizzata:"), QStringLiteral("Periodo di validità:"), QString(),
                                 QStringLiteral("Invalidità Temporanea Assoluta (ITA):"),
                                 QStringLiteral("Invalidità Temporanea Parziale (ITP):"),
                                 QStringLiteral("Degenza ospedaliera:"), QStringLiteral("Intervento chirurgico:"), QString(),
                                 QString(), QStringLiteral("Criterio di calcolo del danno morale:")};
    for (int r = 0; r < didascalie.size(); ++r)
        righe[r][0] = didascalie.at(r);
    QVector<QStringList> lire = righe;
    if (!d) {
        for (auto *f : {&righe, &lire})
            (*f)[0][1] = d.messaggio();
    } else {
        const bool tabMacro = macro(t);
        QString periodo = TestoPeriodoTribunale(*d);
        if (tabMacro)
            periodo += QStringLiteral(" (N.B.: La data di decorrenza della tabella è puramente ipotetica)");
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const int larghezza = s && s->geometry().width() >= 1024 ? 60 : 50;
        const QString metodo = d->MetodoCalcoloVizarMorale ? SpezzaTesto(*d->MetodoCalcoloVizarMorale, larghezza) : QStringLiteral("--");
        const QString nota = tabMacro ? QStringLiteral("Tabella Unica Nazionale approvata dal Consiglio dei "
                                                       "Ministri il 3 agosto 2011, ma non ancora in vigore.\n"
                                                       "I valori del punto base sono aggiornati con il D.M. 17-06-2011.\n"
                                                       "Utilizzabile solo per eventuali tests di comparazione")
                                      : QString();
        for (auto *f : {&righe, &lire}) {
            (*f)[0][1] = d->TestoTabellaUtilizzata;
            (*f)[1][1] = periodo;
            (*f)[9][1] = metodo;
            (*f)[11][1] = nota;
        }
        const auto euro = TestiImportiTribunale(*d, Funzioni().strSimboloEuro, false);
        const auto inLire = TestiImportiTribunale(*d, Funzioni().strSimboloEuro, true);
        for (int i = 0; i < 4; ++i) {
            righe[3 + i][1] = euro[i];
            lire[3 + i][1] = inLire[i];
        }
    }
    grdDatiGenerali->foglio(0)->impostaRighe(righe);
    grdDatiGenerali->foglio(1)->impostaRighe(lire);
    for (int i = 0; i < 2; ++i)
        grdDatiGenerali->vista(i)->resizeRowsToContents();
}

void TabelleTribunali::CaricaTabellaDB(const QString &nome)
{
    Cursore c;
    const QString t = ChiaveDaNome(RecuperaTabellaUtilizzata(dbArchivio(), nome).valore());
    const auto righe = LeggiTabellaPunti(dbArchivio(), NomeTabellaPunti(t));
    grdTabellaDB->riempiPunti(righe ? *righe : std::vector<RigaTabellaPunti>{});
    if (!righe)
        MessaggioAvviso(righe.messaggio());
}

void TabelleTribunali::CaricaTabellaDM(const QString &chiave)
{
    Cursore c;
    const std::vector<RigaVizarMorte> righe = LeggiVizarMorte(dbArchivio(), chiave);
    if (!righe.empty()) {
        const RigaVizarMorte &p = righe.front();
        for (int i = 0; i < 2; ++i) {
            grdTabellaDM->vista(i)->setColumnHidden(1, p.ImportoMinimo == Money());
            grdTabellaDM->vista(i)->setColumnHidden(2, p.ImportoMassimo == Money());
            grdTabellaDM->vista(i)->setColumnHidden(3, p.ImportoUnico == Money());
        }
    }
    QVector<QStringList> euro, lire;
    for (const RigaVizarMorte &r : righe) {
        euro << QStringList{r.Superstite, r.ImportoMinimo.formatItalian(2), r.ImportoMassimo.formatItalian(2),
                            r.ImportoUnico.formatItalian(2), r.CriterioVizarDaMorte};
        lire << QStringList{r.Superstite, TestoLireDaEuroAlCentesimo(r.ImportoMinimo.toDouble()),
                            TestoLireDaEuroAlCentesimo(r.ImportoMassimo.toDouble()),
                            TestoLireDaEuroAlCentesimo(r.ImportoUnico.toDouble()), r.CriterioVizarDaMorte};
    }
    grdTabellaDM->foglio(0)->impostaRighe(euro);
    grdTabellaDM->foglio(1)->impostaRighe(lire);
}

void TabelleTribunali::criterio(const QString &nome, const QString &tabella)
{
    auto d = RecuperaDatiTribunale(dbArchivio(), ChiaveDaNome(nome));
    if (!d || d->CriterioVizarDaMorte.isEmpty())
        d = RecuperaDatiTribunale(dbArchivio(), ChiaveDaNome(tabella));
    QLabel *l = lblCriterioGeneraleVizarDaMorte;
    if (d && !d->CriterioVizarDaMorte.isEmpty()) {
        // A label breaks lines on "\n" only.
        QString criterio = d->CriterioVizarDaMorte;
        criterio.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        l->setText(QStringLiteral("CRITERIO GENERALE DANNO DA MORTE:\n") + criterio);
        l->show();
    } else if (!LeggiVizarMorte(dbArchivio(), ChiaveDaNome(tabella)).empty()) {
        l->hide();
    } else {
        const QString ufficio = d ? d->Ufficio : QString();
        const QString sede = d ? d->Sede : QString();
        const QString fine = QStringLiteral(" non adotta alcuna tabella o criterio specifico per il danno liquidabile ai congiunti sopravvissuti.");
        if (ufficio == QStringLiteral("Tribunale"))
            l->setText(QStringLiteral("Il Tribunale di ") + sede + fine);
        else if (ufficio == QStringLiteral("Corte d'Appello"))
            l->setText(QStringLiteral("La Corte d'Appello di ") + sede + fine);
        else
            l->setText(QStringLiteral("Per questa tabella non è prevista la liquidazione del danno da morte."));
        l->show();
    }
}

bool TabelleTribunali::lstTabelle_KeyPress(QChar carattere)
{
    const QChar lettera = carattere.toUpper();
    for (int i = 0; i < lstTabelle->count(); ++i) {
        QString t = lstTabelle->item(i)->text();
        if (t.startsWith(QStringLiteral("T.I.N.")) || t.startsWith(QStringLiteral("MACROpermanente")) ||
            t.startsWith(QStringLiteral("Micropermanente")))
            continue;
        t.remove(QStringLiteral("Tribunale "));
        t.remove(QStringLiteral("Corte Appello "));
        if (!t.isEmpty() && t.at(0) == lettera) {
            lstTabelle->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

bool TabelleTribunali::eventFilter(QObject *o, QEvent *e)
{
    if (o == lstTabelle && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QString testo = k->text();
        if (!testo.isEmpty() && testo.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The character is always consumed: the list's own search never runs.
            lstTabelle_KeyPress(testo.at(0));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TabelleTribunali::cmdMenu_Click(int indice)
{
    if (indice == 1) {
        close();
        return;
    }
    if (!lstTabelle->currentItem())
        return;
    const QString nome = lstTabelle->currentItem()->text();
    const bool euro = grdTabellaDB->euro();
    // The printout needs the court's detail row and point table: a missing
    // one is told here, and the browser stays as it is. What is read is laid
    // out once, by the preview.
    auto dati = std::make_shared<DatiProspettoTribunale>();
    try {
        *dati = LeggiDatiProspettoTribunale(dbArchivio(), nome);
    } catch (const DatabaseError &e) {
        MessaggioAvviso(e.messaggio());
        return;
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabelleTribunali"), QStringLiteral("cmdMenu_Click"), __LINE__);
        return;
    }
    AnteprimaStampa anteprima(OpzioniStampaTabelleTribunali(nome, euro), [dati, euro](Impaginatore &vp) {
        CreaProspettoTabelleTribunali(vp, *dati, euro);
    }, this);
    MostraAnteprima(anteprima);
}

void TabelleTribunali::StampaProspettoTribunale()
{
    if (lstTabelle->currentItem())
        StampaProspettoTribunaleWord(dbArchivio(), lstTabelle->currentItem()->text());
}

void TabelleTribunali::done(int r)
{
    // Esc, "C&hiudi" and the close box alike save the placement.
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
