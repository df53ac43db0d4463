#include "app/MDIMain.h"
#include "platform/Percorsi.h"
#include "core/Twip.h"
#include "core/Applicazione.h"
#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "app/VociTabelle.h"
#include "ui/PosizioneFinestre.h"
#include "ui/Segnalazioni.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QVBoxLayout>

using Twip::px;

namespace {
MDIMain *g_istanza = nullptr;

// Items that open windows of their own subsystem; they act once wired.
const QStringList VociDaCollegare = {
    QStringLiteral("itmGesSalvataggioArchivio"), QStringLiteral("itmGesSalvataggioArchivio2"),
    QStringLiteral("itmRipNuovo"), QStringLiteral("itmRipNuovo2"), QStringLiteral("itmRipVecchio"), QStringLiteral("itmRipVecchio2"),
    QStringLiteral("itmPrefPassword"),
    QStringLiteral("itmVizarNuovaPratica"), QStringLiteral("itmVizarModificaPratica"), QStringLiteral("itmVizarSelezionaPratica"),
    QStringLiteral("itmVizarNuovaPratica_Morte"), QStringLiteral("itmVizarModificaPratica_Morte"), QStringLiteral("itmVizarSelezionaPratica_Morte"),
    QStringLiteral("itmTabTribunali"), QStringLiteral("itmTabPensioneSociale"), QStringLiteral("itmImportaTabella"),
    QStringLiteral("itmAggManualeTassoLegale"), QStringLiteral("itmAggIstatCostoVita"), QStringLiteral("itmAggIstatConsumo"),
    QStringLiteral("itmVisTassoLegale"), QStringLiteral("itmVisIstatCostoVita"), QStringLiteral("itmVisIstatConsumo"),
    QStringLiteral("itmPrefTribunale"), QStringLiteral("itmPrefSimbolo"), QStringLiteral("itmPrefFinestre"),
    QStringLiteral("itmPrefInternet"), QStringLiteral("itmPrefStampe"),
    QStringLiteral("itmDocManuale"), QStringLiteral("itmDocSintesi"),
    QStringLiteral("itmUtConversioneValuta"), QStringLiteral("itmUtCalcolatrice"), QStringLiteral("itmUtBloccoNote"),
    QStringLiteral("itmUtRipristinaFinestre"), QStringLiteral("itmModDatiUtente"), QStringLiteral("itmRecovery"),
    QStringLiteral("itmEsportaXML"), QStringLiteral("itmImportaDati"), QStringLiteral("itmPrefBackup"),
    QStringLiteral("itmInternetSitoFalvero"), QStringLiteral("itmInternetPaginaVizar"), QStringLiteral("itmInternetPaginaProdotto1"),
    QStringLiteral("itmInternetPaginaProdotto2"), QStringLiteral("itmInternetAggGlobale"),
    QStringLiteral("itmInternetNovita"), QStringLiteral("itmInternetSAT"),
    QStringLiteral("itmGuidaManuale"), QStringLiteral("itmGuidaElencoAgenzie"), QStringLiteral("itmGuidaInformazioni"),
};
} // namespace

QString FileSfondo(int larghezzaSchermo, const QString &cartella)
{
    for (int w : {800, 1024, 1152, 1280, 1366})
        if (larghezzaSchermo == w) {
            const QString file = QDir(cartella).filePath(QStringLiteral("Sfondo%1Rosso.jpg").arg(w));
            return QFileInfo::exists(file) ? file : QString();
        }
    return QString();
}

MDIMain::MDIMain(QWidget *parent)
    : QMainWindow(parent)
{
    g_istanza = this;
    setObjectName(QStringLiteral("MDIMain"));
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &sessione) {
        if (!FineSessioneDesktop(sessione.allowsInteraction()))
            sessione.cancel();
    }, Qt::DirectConnection);
#endif
    setWindowTitle(strTitoloApplicazione());

    m_centro = new QWidget(this);
    auto *lay = new QVBoxLayout(m_centro);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_area = new QMdiArea(m_centro);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(QColor(0x80, 0x00, 0x00));
    costruisciPulsanti();
    lay->addWidget(m_picture1);
    lay->addWidget(m_area, 1);
    setCentralWidget(m_centro);

    auto *barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StatusBar"));
    QFont fb = barra->font();
    fb.setPointSize(8);
    barra->setFont(fb);
    for (const QString &chiave : {QStringLiteral("Utente"), QStringLiteral("Tasti")}) {
        auto *l = new QLabel(barra);
        l->setObjectName(QStringLiteral("pannello") + chiave);
        if (chiave == QLatin1String("Utente"))
            barra->addWidget(l);
        else
            barra->addWidget(l, 1);
        m_pannelli.insert(chiave, l);
    }
    setStatusBar(barra);

    costruisciMenu();
}

MDIMain::~MDIMain()
{
    if (g_istanza == this)
        g_istanza = nullptr;
}

MDIMain *MDIMain::istanza() { return g_istanza; }

QAction *MDIMain::aggiungiVoce(QMenu *m, const QString &nome, const QString &didascalia, const QKeySequence &tasto)
{
    QAction *a = m->addAction(didascalia);
    a->setObjectName(nome);
    if (!tasto.isEmpty()) {
        // The keys of the main window act when it (or a window in its frame)
        // is the active one: in a viewer of its own they reach the viewer.
        a->setShortcut(tasto);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (VociDaCollegare.contains(nome))
        a->setEnabled(false);
    m_voci.insert(nome, a);
    return a;
}

void MDIMain::costruisciMenu()
{
    QMenuBar *mb = menuBar();
    auto nuovoMenu = [&](const QString &nome, const QString &didascalia, QMenu *padre = nullptr) {
        QMenu *m = padre ? padre->addMenu(didascalia) : mb->addMenu(didascalia);
        m->setObjectName(nome);
        m->menuAction()->setObjectName(nome);
        m_menu.insert(nome, m);
        return m;
    };

    QMenu *file = nuovoMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    aggiungiVoce(file, QStringLiteral("itmGesSalvataggioArchivio"), QStringLiteral("&Salva l'archivio delle pratiche con nome..."));
    QMenu *rip = nuovoMenu(QStringLiteral("itmGesRipristinoArchivio"), QStringLiteral("&Ripristina l'archivio delle pratiche..."), file);
    aggiungiVoce(rip, QStringLiteral("itmRipNuovo"), QStringLiteral("Ripristina da salvataggi dopo luglio 2008"));
    aggiungiVoce(rip, QStringLiteral("itmRipVecchio"), QStringLiteral("Ripristina da vecchi salvataggi ante luglio 2008"));
    file->addSeparator();
    QAction *pwd = aggiungiVoce(file, QStringLiteral("itmPrefPassword"), QStringLiteral("&Proteggi l'accesso a dati sensibili..."), QKeySequence(QStringLiteral("Ctrl+P")));
    pwd->setCheckable(true);
    // The import of the previous edition, which no other command reaches.
    aggiungiVoce(file, QStringLiteral("itmImportaDati"), QStringLiteral("Importa i dati dalla versione precedente..."));
    file->addSeparator();
    connect(aggiungiVoce(file, QStringLiteral("itmUscita"), QStringLiteral("&Uscita")), &QAction::triggered, this, &QWidget::close);
    file->addSeparator();
    aggiungiVoce(file, QStringLiteral("itmEsportaXML"), QStringLiteral("Esporta il database in formato XML"));

    QMenu *gest = nuovoMenu(QStringLiteral("mnuGestionePratiche"), QStringLiteral("G&estione pratiche"));
    // The case menu never shows in the menu bar: its two submenus are the
    // pop-ups of the toolbar buttons of the same captions.
    gest->menuAction()->setVisible(false);
    QMenu *lesioni = nuovoMenu(QStringLiteral("itmVizarDaLesioniPersonali"), QStringLiteral("Danno da lesioni personali"), gest);
    aggiungiVoce(lesioni, QStringLiteral("itmVizarNuovaPratica"), QStringLiteral("&Nuova pratica..."));
    aggiungiVoce(lesioni, QStringLiteral("itmVizarModificaPratica"), QStringLiteral("&Modificare pratica (con numero)..."));
    aggiungiVoce(lesioni, QStringLiteral("itmVizarSelezionaPratica"), QStringLiteral("&Selezionare da archivio pratiche..."));
    QMenu *morte = nuovoMenu(QStringLiteral("itmVizarDaMorte"), QStringLiteral("Danno da morte"), gest);
    aggiungiVoce(morte, QStringLiteral("itmVizarNuovaPratica_Morte"), QStringLiteral("&Nuova pratica..."));
    aggiungiVoce(morte, QStringLiteral("itmVizarModificaPratica_Morte"), QStringLiteral("&Modificare pratica (con numero)..."));
    aggiungiVoce(morte, QStringLiteral("itmVizarSelezionaPratica_Morte"), QStringLiteral("&Selezionare da archivio pratiche..."));

    QMenu *tab = nuovoMenu(QStringLiteral("mnuTabelle"), QStringLiteral("&Tabelle"));
    QMenu *mm = nuovoMenu(QStringLiteral("itmTabMacropermanenteMaschi"), QStringLiteral("MACROpermanente Maschi"), tab);
    QMenu *mf = nuovoMenu(QStringLiteral("itmTabMacropermanenteFemmine"), QStringLiteral("MACROpermanente Femmine"), tab);
    QMenu *mi = nuovoMenu(QStringLiteral("itmTabMicropermanente"), QStringLiteral("&Micropermanente (L. 57/2001)"), tab);
    aggiungiVoce(tab, QStringLiteral("itmTabTribunali"), QStringLiteral("&Tribunali"));
    QMenu *tin = nuovoMenu(QStringLiteral("itmTabTIN"), QStringLiteral("Tabella &Indicativa Nazionale del C.N.R."), tab);
    tab->addSeparator();
    QMenu *sop = nuovoMenu(QStringLiteral("itmTabSopravvivenza"), QStringLiteral("Tabella di s&opravvivenza"), tab);
    aggiungiVoce(tab, QStringLiteral("itmTabPensioneSociale"), QStringLiteral("&Pensione sociale"));
    tab->addSeparator();
    aggiungiVoce(tab, QStringLiteral("itmImportaTabella"), QStringLiteral("Importa tabella da file di testo..."));
    const QList<QPair<QString, QMenu *>> elenchi = {
        {QStringLiteral("itmTabMacroMaschi"), mm}, {QStringLiteral("itmTabMacroFemmine"), mf},
        {QStringLiteral("itmTabMicro"), mi}, {QStringLiteral("itmTIN"), tin}, {QStringLiteral("itmSopravvivenza"), sop}};
    for (const auto &e : elenchi) {
        QAction *a = e.second->addAction(e.first == QLatin1String("itmTIN") ? QStringLiteral("Qui vengono caricate le tabelle TIN") : QString());
        a->setObjectName(e.first + QStringLiteral("_0"));
        a->setEnabled(false);
        m_elenchi[e.first] << a;
    }

    QMenu *agg = nuovoMenu(QStringLiteral("mnuAggiornamentoIndiciTassi"), QStringLiteral("&Aggiornamento Indici e Tassi"));
    aggiungiVoce(agg, QStringLiteral("itmAggManualeTassoLegale"), QStringLiteral("&Aggiornamento manuale tasso legale"));
    QMenu *aggI = nuovoMenu(QStringLiteral("itmAggManualeIndiciISTAT"), QStringLiteral("Aggiornamento manuale &Indici ISTAT"), agg);
    aggiungiVoce(aggI, QStringLiteral("itmAggIstatCostoVita"), QStringLiteral("C&osto della vita (famiglie operai ed impiegati: FOI)"));
    aggiungiVoce(aggI, QStringLiteral("itmAggIstatConsumo"), QStringLiteral("Pre&zzi al consumo (Collettività nazionale: NIC)"));

    QMenu *vis = nuovoMenu(QStringLiteral("mnuVisualizzazioneIndiciTassi"), QStringLiteral("&Visualizzazione Indici e Tassi"));
    aggiungiVoce(vis, QStringLiteral("itmVisTassoLegale"), QStringLiteral("&Visualizzazione tasso legale"), QKeySequence(Qt::Key_F11));
    QMenu *visI = nuovoMenu(QStringLiteral("itmVisIndiciISTAT"), QStringLiteral("Visualizzazione &Indici ISTAT"), vis);
    aggiungiVoce(visI, QStringLiteral("itmVisIstatCostoVita"), QStringLiteral("C&osto della vita (famiglie operai ed impiegati: FOI)"), QKeySequence(Qt::Key_F8));
    aggiungiVoce(visI, QStringLiteral("itmVisIstatConsumo"), QStringLiteral("Pre&zzi al consumo (Collettività nazionale: NIC)"), QKeySequence(Qt::Key_F9));

    QMenu *pref = nuovoMenu(QStringLiteral("mnuPreferenze"), QStringLiteral("&Preferenze"));
    aggiungiVoce(pref, QStringLiteral("itmPrefTribunale"), QStringLiteral("&Tribunale preferito"));
    aggiungiVoce(pref, QStringLiteral("itmPrefSimbolo"), QStringLiteral("Simbolo dell'&Euro"));
    aggiungiVoce(pref, QStringLiteral("itmPrefFinestre"), QStringLiteral("&Finestre"));
    aggiungiVoce(pref, QStringLiteral("itmPrefInternet"), QStringLiteral("&Collegamenti Internet"));
    aggiungiVoce(pref, QStringLiteral("itmPrefStampe"), QStringLiteral("&Stampe"));
    aggiungiVoce(pref, QStringLiteral("itmPrefBackup"), QStringLiteral("Unità di salvataggio..."));
    const QList<QPair<QString, QString>> commutatori = {
        {QStringLiteral("itmPrefAiuto"), QStringLiteral("MostraPulsantiAiuto")},
        {QStringLiteral("itmPrefAggiornamentoOnLine"), QStringLiteral("AvvisoAggiornamentoOnLine")},
        {QStringLiteral("itmPrefMostraNovita"), QStringLiteral("MostraNovitaAllAvvio")}};
    aggiungiVoce(pref, commutatori[0].first, QStringLiteral("P&ulsanti di aiuto"), QKeySequence(QStringLiteral("Ctrl+H")));
    aggiungiVoce(pref, commutatori[1].first, QStringLiteral("Avviso di disponibilità degli aggiornamenti on line"));
    aggiungiVoce(pref, commutatori[2].first, QStringLiteral("Mostra novità all'avvio"));
    for (const auto &c : commutatori) {
        QAction *a = m_voci.value(c.first);
        a->setCheckable(true);
        const QString campo = c.second, nome = c.first;
        connect(a, &QAction::triggered, this, [this, nome, campo]() { commutaPreferenza(nome, campo); });
    }

    QMenu *doc = nuovoMenu(QStringLiteral("mnuDocumentazione"), QStringLiteral("&Documentazione"));
    aggiungiVoce(doc, QStringLiteral("itmDocManuale"), QStringLiteral("&Manuale-Dottrina-Giurisprudenza (completo)"));
    aggiungiVoce(doc, QStringLiteral("itmDocSintesi"), QStringLiteral("Manuale di utilizzo (sintesi - file .PDF)"));

    QMenu *ut = nuovoMenu(QStringLiteral("mnuUtilità"), QStringLiteral("&Utilità"));
    aggiungiVoce(ut, QStringLiteral("itmUtConversioneValuta"), QStringLiteral("Conversione &valuta"), QKeySequence(Qt::Key_F3));
    aggiungiVoce(ut, QStringLiteral("itmUtCalcolatrice"), QStringLiteral("&Calcolatrice"), QKeySequence(Qt::Key_F2));
    aggiungiVoce(ut, QStringLiteral("itmUtBloccoNote"), QStringLiteral("&Blocco note"), QKeySequence(Qt::Key_F4));
    ut->addSeparator();
    aggiungiVoce(ut, QStringLiteral("itmUtRipristinaFinestre"), QStringLiteral("&Ripristina posizione finestre"));
    aggiungiVoce(ut, QStringLiteral("itmModDatiUtente"), QStringLiteral("&Modifica i dati dell'utente"));
    aggiungiVoce(ut, QStringLiteral("itmRecovery"), QStringLiteral("Ripristina pr&ogramma"))->setVisible(false);

    QMenu *inet = nuovoMenu(QStringLiteral("mnuInternet"), QStringLiteral("&Internet"));
    aggiungiVoce(inet, QStringLiteral("itmInternetSitoFalvero"), QStringLiteral("Sito Web"));
    aggiungiVoce(inet, QStringLiteral("itmInternetPaginaVizar"), QStringLiteral("Pagina Web Nerilo-&Roved ediv ivarovu"));
    // The pages of the publisher's two other products (captions and addresses are settings).
    aggiungiVoce(inet, QStringLiteral("itmInternetPaginaProdotto1"), QString());
    aggiungiVoce(inet, QStringLiteral("itmInternetPaginaProdotto2"), QString());
    inet->addSeparator();
    aggiungiVoce(inet, QStringLiteral("itmInternetAggGlobale"), QStringLiteral("Aggiornamento glo&bale dal Web (programma, tabelle, indici e tassi)"));
    inet->addSeparator();
    aggiungiVoce(inet, QStringLiteral("itmInternetNovita"), QStringLiteral("Controllare le ultime novità on line"))->setVisible(false);
    aggiungiVoce(inet, QStringLiteral("itmInternetSAT"), QStringLiteral("Scrivere all'assisten&za tecnica (e-mail)"));

    QMenu *guida = nuovoMenu(QStringLiteral("mnuGuida"), QStringLiteral("&Guida"));
    aggiungiVoce(guida, QStringLiteral("itmGuidaManuale"), QStringLiteral("&Manuale operativo"), QKeySequence(Qt::Key_F1));
    guida->addSeparator();
    aggiungiVoce(guida, QStringLiteral("itmGuidaElencoAgenzie"), QStringLiteral("Elenco delle &Agenzie Falvero"));
    aggiungiVoce(guida, QStringLiteral("itmGuidaInformazioni"), QStringLiteral("Inf&ormazioni su..."));

    // The hidden menu that serves as the pop-up of the backup button.
    auto *salv = new QMenu(QStringLiteral("SalvataggioPratiche"), this);
    salv->setObjectName(QStringLiteral("mnuSalvataggioPratiche"));
    m_menu.insert(salv->objectName(), salv);
    aggiungiVoce(salv, QStringLiteral("itmGesSalvataggioArchivio2"), QStringLiteral("&Salva l'archivio delle pratiche con nome..."));
    QMenu *rip2 = salv->addMenu(QStringLiteral("&Ripristina l'archivio delle pratiche..."));
    rip2->setObjectName(QStringLiteral("itmGesRipristinoArchivio2"));
    aggiungiVoce(rip2, QStringLiteral("itmRipNuovo2"), QStringLiteral("Ripristina da salvataggi dopo luglio 2008"));
    aggiungiVoce(rip2, QStringLiteral("itmRipVecchio2"), QStringLiteral("Ripristina da vecchi salvataggi ante luglio 2008"));
}

void MDIMain::costruisciPulsanti()
{
    m_picture1 = new QWidget(m_centro);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setAutoFillBackground(true);
    auto *griglia = new QGridLayout(m_picture1);
    griglia->setContentsMargins(4, 4, 4, 4);
    const QStringList didascalie = {
        QStringLiteral("Guida (F1)"), QStringLiteral("Tabelle Tribunali"), QStringLiteral("Danno da lesioni personali"), QStringLiteral("Danno da morte"),
        QStringLiteral("Calcolatrice (F2)"), QStringLiteral("Conversione valuta (F3)"), QStringLiteral("Salvataggio pratiche"), QStringLiteral("Aggiornamento via Internet")};
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    for (int i = 0; i < 8; ++i) {
        auto *b = new QPushButton(didascalie.at(i), m_picture1);
        b->setObjectName(QStringLiteral("cmdMenu_Nuovo%1").arg(i));
        b->setFont(f);
        b->setMinimumHeight(px(555));
        b->setStyleSheet(QStringLiteral("QPushButton{background:#E0E0E0;} QPushButton:hover{background:#FFFFC0;}"));
        griglia->addWidget(b, i / 4, i % 4);
        m_pulsanti << b;
        if (i == 2 || i == 3 || i == 6)
            b->installEventFilter(this);
    }
    const QHash<int, QString> equivalenti = {
        {0, QStringLiteral("itmGuidaManuale")}, {1, QStringLiteral("itmTabTribunali")}, {4, QStringLiteral("itmUtCalcolatrice")},
        {5, QStringLiteral("itmUtConversioneValuta")}, {7, QStringLiteral("itmInternetAggGlobale")}};
    for (auto it = equivalenti.cbegin(); it != equivalenti.cend(); ++it) {
        const QString nome = it.value();
        connect(m_pulsanti[it.key()], &QPushButton::clicked, this, [this, nome]() {
            if (QAction *a = voce(nome); a && a->isEnabled())
                a->trigger();
        });
    }
}

bool MDIMain::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(e);
        const int i = m_pulsanti.indexOf(qobject_cast<QPushButton *>(obj));
        QMenu *m = nullptr;
        QAction *predefinita = nullptr;
        if (i == 2 && me->button() == Qt::LeftButton) {
            m = menu(QStringLiteral("itmVizarDaLesioniPersonali"));
            predefinita = voce(QStringLiteral("itmVizarNuovaPratica"));
        } else if (i == 3 && me->button() == Qt::LeftButton) {
            m = menu(QStringLiteral("itmVizarDaMorte"));
            predefinita = voce(QStringLiteral("itmVizarNuovaPratica_Morte"));
        } else if (i == 6) {
            m = menu(QStringLiteral("mnuSalvataggioPratiche"));
        }
        if (i == 2 || i == 3 || i == 6) {
            if (m) {
                m->setDefaultAction(predefinita);
                m->popup(me->globalPosition().toPoint());
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

QAction *MDIMain::voce(const QString &nome) const { return m_voci.value(nome); }
QMenu *MDIMain::menu(const QString &nome) const { return m_menu.value(nome); }
QPushButton *MDIMain::pulsante(int indice) const { return m_pulsanti.value(indice); }
QLabel *MDIMain::pannelloStato(const QString &chiave) const { return m_pannelli.value(chiave); }

void MDIMain::CollegaComando(const QString &nomeVoce, std::function<void()> comando)
{
    QAction *a = voce(nomeVoce);
    if (!a)
        return;
    a->setEnabled(true);
    // Hidden items read as disabled: the wiring is noted apart.
    a->setProperty("collegata", true);
    connect(a, &QAction::triggered, this, [comando]() { comando(); });
}

QStringList MDIMain::VociNonCollegate() const
{
    QStringList mancanti;
    for (const QString &nome : VociDaCollegare) {
        // Hidden items that nothing ever shows have no command to wire.
        if (nome == QLatin1String("itmInternetNovita"))
            continue;
        if (const QAction *a = voce(nome); a && !a->property("collegata").toBool())
            mancanti << nome;
    }
    for (auto it = m_elenchi.cbegin(); it != m_elenchi.cend(); ++it)
        if (!m_comandiElenco.contains(it.key()))
            mancanti << it.key();
    mancanti.sort();
    return mancanti;
}

void MDIMain::CollegaElenco(const QString &nomeElenco, std::function<void(int, const QString &)> comando)
{
    m_comandiElenco.insert(nomeElenco, std::move(comando));
    // Items built before the wiring become usable now.
    const auto voci = m_elenchi.value(nomeElenco);
    for (QAction *a : voci)
        a->setEnabled(a->property("daDati").toBool());
}

void MDIMain::riempiElenco(const QString &nome, const QStringList &didascalie)
{
    QList<QAction *> &voci = m_elenchi[nome];
    QMenu *m = voci.first()->menu() ? nullptr : qobject_cast<QMenu *>(voci.first()->parent());
    for (int i = 0; i < didascalie.size(); ++i) {
        QAction *a = i < voci.size() ? voci[i] : nullptr;
        if (!a) {
            a = m->addAction(QString());
            a->setObjectName(nome + QLatin1Char('_') + QString::number(i));
            voci << a;
        }
        a->setText(didascalie.at(i));
        a->setVisible(true);
        a->setProperty("daDati", true);
        a->setEnabled(m_comandiElenco.contains(nome));
        disconnect(a, &QAction::triggered, this, nullptr);
        connect(a, &QAction::triggered, this, [this, nome, i]() {
            const auto comando = m_comandiElenco.value(nome);
            if (comando)
                comando(i, m_elenchi.value(nome).value(i)->text());
        });
    }
}

void MDIMain::Form_Load()
{
    Funzioni().bPrimaAttivazione = true;
    setWindowTitle(strTitoloApplicazione());
    if (aggiornaStrutturaArchivio)
        aggiornaStrutturaArchivio();
    // The background picture made for this screen width, else the dark red.
    const QScreen *schermo = QGuiApplication::primaryScreen();
    const QString sfondo = FileSfondo(schermo ? schermo->geometry().width() : 0, CartellaProgramma());
    QPixmap immagine;
    if (!sfondo.isEmpty() && immagine.load(sfondo))
        m_area->setBackground(immagine);
    else
        m_area->setBackground(QColor(0x80, 0x00, 0x00));
    AllineaPulsanti();

    DatiMenuTabelle dati;
    if (datiMenuTabelle)
        dati = datiMenuTabelle();
    const QStringList &tabelle = dati.tabelle;
    auto esiste = [&](const QString &t) {
        for (const QString &x : tabelle)
            if (x.compare(t, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    menu(QStringLiteral("itmTabMacropermanenteMaschi"))->menuAction()->setVisible(esiste(QStringLiteral("DB_MACROpermanente_Maschi_2011_-_Test_non_ufficiale")));
    menu(QStringLiteral("itmTabMacropermanenteFemmine"))->menuAction()->setVisible(esiste(QStringLiteral("DB_MACROpermanente_Femmine_2011_-_Test_non_ufficiale")));

    for (const auto &c : {qMakePair(QStringLiteral("itmPrefAiuto"), QStringLiteral("MostraPulsantiAiuto")),
                          qMakePair(QStringLiteral("itmPrefAggiornamentoOnLine"), QStringLiteral("AvvisoAggiornamentoOnLine")),
                          qMakePair(QStringLiteral("itmPrefMostraNovita"), QStringLiteral("MostraNovitaAllAvvio"))})
        voce(c.first)->setChecked(leggiPreferenza ? leggiPreferenza(c.second).toInt() != 0 : false);

    QStringList macroM, macroF, micro;
    for (const QString &t : dati.macroMaschi)
        macroM << VociTabelle::DidascaliaMacro(t);
    for (const QString &t : dati.macroFemmine)
        macroF << VociTabelle::DidascaliaMacro(t);
    for (const QString &t : dati.micro)
        micro << VociTabelle::DidascaliaMicro(t);
    QStringList sopravvivenza;
    for (const QString &t : VociTabelle::TabelleSopravvivenza(tabelle))
        sopravvivenza << VociTabelle::DidascaliaSopravvivenza(t);
    riempiElenco(QStringLiteral("itmTabMacroMaschi"), macroM);
    riempiElenco(QStringLiteral("itmTabMacroFemmine"), macroF);
    riempiElenco(QStringLiteral("itmTabMicro"), micro);
    riempiElenco(QStringLiteral("itmTIN"), VociTabelle::DidascalieTIN(dati.tin));
    riempiElenco(QStringLiteral("itmSopravvivenza"), sopravvivenza);
}

void MDIMain::AllineaPulsanti()
{
    auto *lay = static_cast<QVBoxLayout *>(m_centro->layout());
    lay->removeWidget(m_picture1);
    const bool inAlto = leggiPreferenza && leggiPreferenza(QStringLiteral("AllineaPulsantiInAlto")).toInt() != 0;
    lay->insertWidget(inAlto ? 0 : 1, m_picture1);
}

void MDIMain::commutaPreferenza(const QString &nomeVoce, const QString &campo)
{
    QAction *a = voce(nomeVoce);
    // The action already inverted its mark; store the new state.
    if (scriviPreferenza)
        scriviPreferenza(campo, a->isChecked() ? 1 : 0);
}

QMdiSubWindow *MDIMain::ApriNelRiquadro(const QString &nome, const std::function<QWidget *()> &crea)
{
    if (QMdiSubWindow *s = m_riquadri.value(nome)) {
        s->showNormal();
        m_area->setActiveSubWindow(s);
        return s;
    }
    QWidget *w = crea();
    const bool ingrandita = w->windowState().testFlag(Qt::WindowMaximized);
    QMdiSubWindow *s = m_area->addSubWindow(w);
    s->setAttribute(Qt::WA_DeleteOnClose);
    w->setAttribute(Qt::WA_DeleteOnClose);
    m_riquadri.insert(nome, s);
    // The frame takes the place the window's own placement gave it, in the
    // frame's coordinates as a window of the frame keeps them.
    if (const auto r = RiquadroPrevisto(w))
        ImpostaPosizioneEsterna(w, *r);
    if (ingrandita)
        s->showMaximized();
    else
        s->show();
    return s;
}

bool MDIMain::ConfermaChiusura()
{
    const bool copyright = leggiPreferenza && leggiPreferenza(QStringLiteral("MostraCopyright")).toInt() != 0;
    if (copyright && mostraChiusura) {
        strAzione.clear();
        mostraChiusura();
        // The closing window's close box writes no answer: it cancels.
        return strAzione == QLatin1String("OK");
    }
    return MessaggioSiNo(QStringLiteral("Fine della sessione di lavoro"));
}

bool MDIMain::FineSessioneDesktop(bool bInterazioneConsentita)
{
    if (!bInterazioneConsentita)
        return true;
    return close();
}

void MDIMain::closeEvent(QCloseEvent *event)
{
    // On the system's request (SIGTERM) nobody is there to answer: the close
    // goes on past a window that stays, so that the archive is closed.
    const bool forzata = TerminazioneInCorso();
    if (!m_chiusuraConfermata && !forzata && !ConfermaChiusura()) {
        event->ignore();
        return;
    }
    m_chiusuraConfermata = true;
    // The free windows (viewers, the text window) close through their own
    // steps too, before the archive they read goes; one that stays open keeps
    // the session going.
    QList<QWidget *> libere = findChildren<QWidget *>();
    // The help window and the start's information window belong to no
    // window: they close with the program too.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t != this && (t->objectName() == QLatin1String("FinestraGuida") || t->objectName() == QLatin1String("About")))
            libere << t;
    for (QWidget *f : libere)
        if (f->isWindow() && f->isVisible() && !qobject_cast<QMenu *>(f) && !f->close() && !forzata) {
            m_chiusuraConfermata = false;
            event->ignore();
            return;
        }
    // The frame's windows close through their own steps, saving their
    // placement; one that stays (an editor whose typed values the user
    // keeps) keeps the session going.
    m_area->closeAllSubWindows();
    for (QMdiSubWindow *s : m_area->subWindowList())
        if (s->isVisible() && !forzata) {
            m_chiusuraConfermata = false;
            event->ignore();
            return;
        }
    if (chiudiArchivio)
        chiudiArchivio();
    event->accept();
    emit chiusa();
}

void MDIMain::ImpostaPannelloUtente(const QString &strNome)
{
    QLabel *p = pannelloStato(QStringLiteral("Utente"));
    p->setText(strNome);
    const float schermo = Funzioni().sngLarghezzaSchermo;
    if (schermo > 0)
        p->setFixedWidth(px(schermo * 2880.0 / 800.0));
    p->setToolTip(p->text());
}

void MDIMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Shown without a window manager the window would not be activated
    // before the user clicks it, and its first activation would come late.
    if (Funzioni().bPrimaAttivazione)
        QTimer::singleShot(0, this, [this]() {
            if (isVisible() && !isActiveWindow())
                activateWindow();
        });
}

bool MDIMain::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && Funzioni().bPrimaAttivazione && !m_attivazioneInCorso) {
        // Once the activation is over: the news window is a modal window of its own.
        m_attivazioneInCorso = true;
        QTimer::singleShot(0, this, [this]() {
            primaAttivazione();
            m_attivazioneInCorso = false;
        });
    }
    return QMainWindow::event(e);
}

void MDIMain::primaAttivazione()
{
    // The import window works on the archive: nothing starts meanwhile.
    StatoFunzioni &f = Funzioni();
    if (!f.bPrimaAttivazione || f.bImportazioneAperta)
        return;
    try {
        if (voce(QStringLiteral("itmPrefMostraNovita"))->isChecked() && mostraNovita)
            mostraNovita();
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("MDIMain"), QStringLiteral("MDIForm_Activate"), __LINE__);
    }
    f.bPrimaAttivazione = false;
}
