#include "ui/msgform.h"
#include "core/Twip.h"
#include "ui/Messaggi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <cmath>

using Twip::px;
using Twip::tw;

namespace {


QSize schermoTwip()
{
    QScreen *s = QGuiApplication::primaryScreen();
    const QSize p = s ? s->geometry().size() : QSize(800, 600);
    return QSize(static_cast<int>(tw(p.width())), static_cast<int>(tw(p.height())));
}

QPixmap iconaDi(int numero)
{
    QStyle *st = QApplication::style();
    switch (numero) {
    case 1: return st->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32);
    case 2: return st->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32);
    case 3: return st->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32);
    case 4: return st->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32);
    default: return QPixmap();
    }
}

QString righe(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
} // namespace

msgform::msgform(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("msgform"));
    setModal(true);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    setFont(f);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    lblMessaggio = new QLabel(this);
    lblMessaggio->setObjectName(QStringLiteral("lblMessaggio"));
    lblMessaggio->setWordWrap(true);
    lblMessaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setGeometry(px(2865), px(2460), px(4590), px(1845));
}

void msgform::Form_Load()
{
    if (m_caricato)
        return;
    m_caricato = true;
    if (arrPulsanti.isEmpty())
        arrPulsanti << QStringLiteral("OK");
    if (bOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    const QSize schermo = schermoTwip();
    double larghezza = 4590.0 / 12000.0 * schermo.width();
    double altezza = 1845.0 / 9000.0 * schermo.height();

    QFont fBox = font();
    fBox.setPointSizeF(fBox.pointSizeF() * sngCoefficienteFont);
    setFont(fBox);
    const QFontMetrics misura(fBox);

    Image1->setGeometry(px(210), px(90), px(480), px(480));
    Image1->setPixmap(iconaDi(intIcona));
    setWindowTitle(strTitolo);
    lblMessaggio->setText(righe(strMessaggio));

    const double sinistraEtichetta = 930.0;
    double larghezzaEtichetta = larghezza * 3495.0 / 4590.0;
    QFont fLabel = lblMessaggio->font();
    fLabel.setPointSizeF(8.25 * sngCoefficienteFont);
    lblMessaggio->setFont(fLabel);
    auto adattaEtichetta = [&]() {
        const int w = px(larghezzaEtichetta);
        const int h = lblMessaggio->heightForWidth(w);
        lblMessaggio->setGeometry(px(sinistraEtichetta), px(240), w, qMax(h, px(855)));
    };
    adattaEtichetta();
    altezza = tw(lblMessaggio->y()) + tw(lblMessaggio->height()) + 2000.0;

    QFont fBottone(QStringLiteral("Liberation Sans"));
    fBottone.setPointSizeF(9.0 * sngCoefficienteFont);
    const double sopra = altezza - 1200.0;
    QList<double> sinistre, larghezze;
    for (int i = 0; i < arrPulsanti.size(); ++i) {
        auto *b = new QPushButton(arrPulsanti.at(i), this);
        b->setObjectName(QStringLiteral("cmdPulsante_%1").arg(i));
        b->setFont(fBottone);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i]() { premi(i); });
        cmdPulsante << b;
        const double testo = tw(misura.horizontalAdvance(arrPulsanti.at(i)));
        if (i == 0) {
            larghezze << qMax(1245.0, testo + 1000.0);
            sinistre << 195.0;
        } else {
            sinistre << sinistre.last() + larghezze.last() + 150.0;
            larghezze << testo + 500.0;
        }
    }
    if (arrPulsanti.size() == 1) {
        sinistre[0] = std::floor(std::round(larghezza - larghezze[0]) / 2.0);
    } else {
        larghezza = qMax(larghezza, sinistre.last() + larghezze.last() + 250.0);
        larghezzaEtichetta = larghezza - sinistraEtichetta - 250.0;
        adattaEtichetta();
        double somma = 0;
        for (double w : larghezze)
            somma += w;
        sinistre[0] = std::floor((larghezza - (somma + 150.0 * (larghezze.size() - 1))) / 2.0);
        for (int i = 1; i < sinistre.size(); ++i)
            sinistre[i] = sinistre[i - 1] + larghezze[i - 1] + 150.0;
    }
    for (int i = 0; i < cmdPulsante.size(); ++i)
        cmdPulsante[i]->setGeometry(px(sinistre[i]), px(sopra), px(larghezze[i]), px(405));

    // Tab cycles from the focus button rightwards, then wraps to the first.
    const int n = static_cast<int>(cmdPulsante.size());
    const int fuoco = qBound(0, intPulsanteConFuoco, n - 1);
    for (int k = 0; k < n - 1; ++k)
        setTabOrder(cmdPulsante[(fuoco + k) % n], cmdPulsante[(fuoco + k + 1) % n]);

    resize(px(larghezza), px(altezza));
    if (bCentered) {
        QScreen *s = QGuiApplication::primaryScreen();
        const QRect g = s ? s->geometry() : QRect(0, 0, 800, 600);
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

int msgform::exec()
{
    Form_Load();
    return QDialog::exec();
}

void msgform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!cmdPulsante.isEmpty())
        cmdPulsante[qBound(0, intPulsanteConFuoco, static_cast<int>(cmdPulsante.size()) - 1)]->setFocus();
}

void msgform::premi(int indice)
{
    pressed = indice;
    accept();
}

void msgform::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        premi(static_cast<int>(cmdPulsante.size()) - 1);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget())) {
            b->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void msgform::closeEvent(QCloseEvent *event)
{
    // A close from the window manager answers as Esc does: the last button.
    if (result() != QDialog::Accepted)
        pressed = static_cast<int>(cmdPulsante.size()) - 1;
    QDialog::closeEvent(event);
}

void InstallaMsgform()
{
    ImpostaMostraConPulsanti([](const RichiestaPulsanti &r) {
        msgform box(QApplication::activeWindow());
        box.bOnTop = r.inPrimoPiano;
        box.intIcona = r.icona;
        box.strTitolo = r.titolo;
        box.strMessaggio = r.messaggio;
        box.bCentered = r.centrato;
        box.intPulsanteConFuoco = r.pulsanteConFuoco;
        box.arrPulsanti = r.pulsanti;
        box.sngCoefficienteFont = 1.4f;
        box.exec();
        return box.pressed;
    });
}

Metronomo::Metronomo(QWidget *parent) : QWidget(parent), m_tempo(new QTimer(this))
{
    setObjectName(QStringLiteral("Picture1"));
    // A beat every 120 ms, twelve to a swing and back.
    m_tempo->setInterval(120);
    connect(m_tempo, &QTimer::timeout, this, [this] {
        m_passo = (m_passo + 1) % 12;
        update();
    });
}

double Metronomo::angolo() const
{
    return 25.0 * std::sin(m_passo * 2.0 * M_PI / 12.0);
}

void Metronomo::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    m_tempo->start();
}

void Metronomo::hideEvent(QHideEvent *e)
{
    m_tempo->stop();
    QWidget::hideEvent(e);
}

void Metronomo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double l = width(), h = height();
    // The wooden case, a trapezoid on its base, with the scale's slot.
    const QPointF cassa[4] = {{l * 0.18, h * 0.95}, {l * 0.82, h * 0.95}, {l * 0.62, h * 0.08}, {l * 0.38, h * 0.08}};
    p.setPen(QPen(QColor(0x40, 0x20, 0x00), 1.0));
    p.setBrush(QColor(0x8B, 0x45, 0x13));
    p.drawPolygon(cassa, 4);
    p.setBrush(QColor(0xF0, 0xE0, 0xC0));
    p.drawRect(QRectF(l * 0.45, h * 0.2, l * 0.1, h * 0.55));
    // The rod from its pivot near the base, with its weight.
    const QPointF perno(l * 0.5, h * 0.82);
    const double a = angolo() * M_PI / 180.0;
    const QPointF punta(perno.x() + std::sin(a) * h * 0.72, perno.y() - std::cos(a) * h * 0.72);
    p.setPen(QPen(Qt::black, std::max(1.0, l / 16.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(perno, punta);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    const QPointF peso = perno + (punta - perno) * 0.6;
    p.drawRect(QRectF(peso.x() - l * 0.09, peso.y() - h * 0.05, l * 0.18, h * 0.1));
}

Attendere::Attendere(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Attendere"));
    setFixedSize(px(5610), px(1125));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0xC0, 0xC0));
    setPalette(pal);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    Picture1 = new Metronomo(this);
    Picture1->setGeometry(px(180), px(322), px(480), px(480));
    const QStringList testi{QStringLiteral("Sto caricando i dati relativi alla pratica"), QStringLiteral("Attendere, prego...")};
    const int sinistre[] = {45, -240};
    const int sopra[] = {345, 585};
    const int larghe[] = {5535, 6105};
    for (int i = 0; i < 2; ++i) {
        auto *l = new QLabel(testi.at(i), this);
        l->setObjectName(QStringLiteral("lblMessaggio_%1").arg(i));
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setGeometry(px(sinistre[i]), px(sopra[i]), px(larghe[i]), l->heightForWidth(px(larghe[i])));
        lblMessaggio << l;
    }
}

void Attendere::MostraSubito()
{
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
