#include "app/Chiusura.h"
#include "platform/Percorsi.h"
#include "core/Twip.h"
#include "core/Applicazione.h"
#include "app/EtichettaIndici.h"
#include "core/Funzioni.h"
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
#include <QPushButton>
#include <QScreen>

using Twip::px;

Chiusura::Chiusura(QString *strAzione, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_strAzione(strAzione)
{
    setObjectName(QStringLiteral("Chiusura"));
    setWindowTitle(strTitoloApplicazione());
    resize(px(11460), px(8340));
    // The close box means "&Riprendi": the answer is set before the window shows.
    if (m_strAzione)
        *m_strAzione = QStringLiteral("Annulla");

    pctIntestazione = new BandaIntestazione(this);
    auto etichetta = [&](const QString &nome, const QString &testo, int x, int y, int w, int h, double punti) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(nome);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(punti);
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(px(x), px(y), px(w), px(h));
        return l;
    };
    Label10 = etichetta(QStringLiteral("Label10"), QStringLiteral("Uscita dal programma"), 2400, 6690, 6600, 405, 12);
    Label10->setStyleSheet(QStringLiteral("color:#0000FF"));
    auto *cornice = new QFrame(this);
    cornice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cornice->setGeometry(px(2730), px(6015), px(5925), px(450));
    lblUtente = etichetta(QStringLiteral("lblUtente"), QStringLiteral("UTENTE"), 2865, 6135, 5700, 240, 8.25);
    lblAggiornamento = etichetta(QStringLiteral("lblAggiornamento"), QString(), 1125, 5460, 9150, 240, 8.25);
    cmdConferma = new QPushButton(QStringLiteral("&Conferma chiusura"), this);
    cmdConferma->setObjectName(QStringLiteral("cmdMenu_Nuovo_0"));
    cmdConferma->setGeometry(px(3510), px(7080), px(1920), px(840));
    cmdRiprendi = new QPushButton(QStringLiteral("&Riprendi"), this);
    cmdRiprendi->setObjectName(QStringLiteral("cmdMenu_Nuovo_1"));
    cmdRiprendi->setGeometry(px(6030), px(7080), px(1920), px(840));
    for (QPushButton *b : {cmdConferma, cmdRiprendi})
        b->setStyleSheet(QStringLiteral("QPushButton{background:#E0E0E0;} QPushButton:hover{background:#FFFFC0;}"));
    connect(cmdConferma, &QPushButton::clicked, this, [this]() {
        if (m_strAzione)
            *m_strAzione = QStringLiteral("OK");
        close();
    });
    connect(cmdRiprendi, &QPushButton::clicked, this, [this]() {
        if (m_strAzione)
            *m_strAzione = QStringLiteral("Annulla");
        close();
    });
    lampeggio = new LampeggioIndici(lblAggiornamento, this);
    // The controls follow the window; the header keeps its design size.
    auto *resize1 = new ReSize(this);
    resize1->Escludi(pctIntestazione);
    Form_Load();
}

void Chiusura::Form_Load()
{
    lampeggio->Applica(CalcolaEtichettaIndici(DataAggiornamentoIndici(), QDate::currentDate()));
    const InfoUtente info = LeggiInfoUtente();
    if (!info.strNome.isEmpty())
        lblUtente->setText(info.strNome);
    QScreen *schermo = QGuiApplication::primaryScreen();
    const QRect g = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    pctIntestazione->Prepara(schermo ? schermo->geometry().width() : 1024, CartellaProgramma());
    pctIntestazione->move(px(90), px(90));
    // Without a remembered placement: 80% of the screen, centred exactly.
    ApplicaPosizioneFinestra(this, VarianteFinestra::C, QSize(11460, 8340), false, [g](QWidget *w) {
        const QSize d(g.width() * 8 / 10, g.height() * 8 / 10);
        w->resize(d);
        w->move(g.x() + (g.width() - d.width()) / 2, g.y() + (g.height() - d.height()) / 2);
    });
}

void Chiusura::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    pctIntestazione->move((width() - pctIntestazione->width()) / 2, pctIntestazione->y());
}

void Chiusura::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
