#include "app/About.h"
#include "ui/Segnalazioni.h"
#include "platform/Percorsi.h"
#include "core/Twip.h"
#include "core/Applicazione.h"
#include "app/EtichettaIndici.h"
#include "platform/Impostazioni.h"
#include "app/Intestazione.h"
#include "ui/PosizioneFinestre.h"
#include "ui/ReSize.h"
#include "rates/TassiIndici.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using Twip::px;

namespace {
QPointer<About> g_about;
} // namespace

About::About(bool avvio, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint), m_avvio(avvio)
{
    setObjectName(QStringLiteral("About"));
    g_about = this;
    setWindowTitle(strTitoloApplicazione());
    resize(px(11460), px(8220));

    pctIntestazione = new BandaIntestazione(this);
    QFont etichette(QStringLiteral("Liberation Sans"));
    etichette.setPointSizeF(9.75);
    etichette.setBold(true);
    auto etichetta = [&](const QString &nome, const QString &testo, int x, int y, int w, int h) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(nome);
        l->setFont(etichette);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setGeometry(px(x), px(y), px(w), px(h));
        return l;
    };
    Label7 = etichetta(QStringLiteral("Label7"), QStringLiteral("CALCOLO DELLA LIQUIDAZIONE DEL ROVED EDIV IVAROVU (BIOLOGICO, MORALE, PATRIMONIALE)"),
                       630, 3090, 10200, 600);
    lblAggiornamento = etichetta(QStringLiteral("lblAggiornamento"), QStringLiteral("Gli indici e i tassi sono aggiornati alla data del ??-??-????"),
                                 630, 5280, 10200, 255 * 2);
    auto *cornice = new QFrame(this);
    cornice->setObjectName(QStringLiteral("Shape2"));
    cornice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cornice->setGeometry(px(2445), px(6030), px(6525), px(450));
    lblUtente = etichetta(QStringLiteral("lblUtente"), QStringLiteral("UTENTE"), 2565, 6135, 6285, 255);
    cmdMenu_Nuovo = new QPushButton(QStringLiteral("&Accetto e proseguo"), this);
    cmdMenu_Nuovo->setObjectName(QStringLiteral("cmdMenu_Nuovo_0"));
    cmdMenu_Nuovo->setGeometry(px(4770), px(7215), px(1920), px(840));
    cmdMenu_Nuovo->setStyleSheet(QStringLiteral("QPushButton{background:#E0E0E0;} QPushButton:hover{background:#FFFFC0;}"));
    connect(cmdMenu_Nuovo, &QPushButton::clicked, this, &About::cmdMenu_Nuovo_Click);
    lampeggio = new LampeggioIndici(lblAggiornamento, this);
    // The controls follow the window; the header keeps its design size.
    auto *resize1 = new ReSize(this);
    resize1->Escludi(pctIntestazione);

    Form_Load();
}

void About::Form_Load()
{
    // The start-up work itself runs before this window (EseguiAvvio): opened
    // again from the Help menu the window only informs.
    lampeggio->Applica(CalcolaEtichettaIndici(DataAggiornamentoIndici(), QDate::currentDate()));
    QScreen *schermo = QGuiApplication::primaryScreen();
    const int larghezza = schermo ? schermo->geometry().width() : 1024;
    // A picture there but unreadable is reported; the window opens all the same.
    const QString erroreImmagine = pctIntestazione->Prepara(larghezza, CartellaProgramma());
    if (!erroreImmagine.isEmpty())
        SegnalaErrore(erroreImmagine, QStringLiteral("About.Load"), 0);
    pctIntestazione->move(px(90), px(90));
    aggiornaUtente();
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(11460, 8220), false);
}

void About::aggiornaUtente()
{
    const InfoUtente info = LeggiInfoUtente();
    if (!info.strNome.isEmpty())
        lblUtente->setText(info.strNome);
}

void About::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    aggiornaUtente();
    if (cmdMenu_Nuovo->isVisible())
        cmdMenu_Nuovo->setFocus();
}

void About::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The header keeps its size and stays centred.
    pctIntestazione->move((width() - pctIntestazione->width()) / 2, px(90));
}

void About::cmdMenu_Nuovo_Click()
{
    SalvaPosizioneFinestra(this);
    hide();
    if (cmdMenu_Nuovo->text() == QLatin1String("&Accetto e proseguo")) {
        cmdMenu_Nuovo->setText(QStringLiteral("&OK"));
        if (m_avvio)
            emit prosegui();
    }
    accept();
}

void About::done(int r)
{
    // The button saved the placement before it hid the window; a hidden
    // window's placement is only an estimate of its frame.
    if (isVisible())
        SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

About::~About() = default;

About *About::istanza() { return g_about; }

void MostraInformazioni(QWidget *padre)
{
    About *a = About::istanza();
    if (!a)
        a = new About(false, padre);
    // Confirmed once, the button only hides the window.
    a->cmdMenu_Nuovo->setText(QStringLiteral("&OK"));
    a->show();
    a->raise();
    a->activateWindow();
}
