/*
 * Shows a self-drawn pop-up beside the cursor once it has rested on an owner widget. The caller
 * sets the options and then calls ShowToolTip, which measures the texts and normally starts
 * watching the owner's events. The first mouse move starts the timer; Scatto counts its ticks, has
 * CreaFinestra place, shape and show the window, and later removes it. FinestraExToolTip paints by
 * calling back into Disegna, so the window must not outlive the tip. Size and outline are fixed
 * before the window shows, while colours and fonts are read at each paint.
 */
#include "ui/ExToolTip.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <cmath>
#include <stdexcept>

namespace {
// Tested as a bit and not as a sign, so it works whether long has 32 or 64 bits.
constexpr long coloreSistema = 0x80000000L;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int mezzoPari(double valore) { return int(std::nearbyint(valore)); }

QString righe(const QString &testo)
{
    QString t = testo;
    // The pair must go first: replacing the single CR first would turn one CR LF into two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// No word wrap is asked for, so lines break only at line feeds. Disegna draws into a rectangle of
// the same size, also without wrapping, so the painted text keeps the measured layout.
QRect misura(const QFont &font, const QString &testo)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs,
                                           righe(testo));
}
} // namespace

// A system colour's number is in the low byte: 0x80000018 is number 24 and gives ToolTipBase. A
// plain value has red lowest: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
QColor ColoreOLE(long colore)
{
    if (colore & coloreSistema) {
        const QPalette p = QApplication::palette();
        switch (colore & 0xFF) {
        case 1: return p.color(QPalette::Dark);            // desktop
        case 5: return p.color(QPalette::Base);            // window
        case 8: return p.color(QPalette::Text);            // window text
        case 13: return p.color(QPalette::Highlight);
        case 14: return p.color(QPalette::HighlightedText);
        case 15: return p.color(QPalette::Button);         // button face
        case 18: return p.color(QPalette::ButtonText);
        case 23: return p.color(QPalette::ToolTipText);
        case 24: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Window);
        }
    }
    return QColor(int(colore & 0xFF), int((colore >> 8) & 0xFF), int((colore >> 16) & 0xFF));
}

// The pop-up itself: it only paints what the tip has prepared.
class FinestraExToolTip : public QWidget
{
public:
    // Without a parent the window belongs to m_finestra alone. It ignores the mouse so that it
    // does not take the cursor from the owner, whose Leave event would close the tip.
    explicit FinestraExToolTip(ExToolTip *tip)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_tip(tip)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("ExToolTip"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_tip->Disegna(p, rect());
    }

private:
    ExToolTip *m_tip;
};

ExToolTip::ExToolTip(QObject *parent) : QObject(parent)
{
    RipristinaProprietà();
    m_timer.setTimerType(Qt::PreciseTimer);
    // Delays are counted in ticks, so late ticks lengthen them in real time.
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &ExToolTip::Scatto);
}

ExToolTip::~ExToolTip()
{
    Sgancia();
    // Done here because members declared after m_finestra, the outline among them, would otherwise
    // be destroyed before the window that paints with them.
    m_finestra.reset();
}

// Texts, icon number, opacity and picture are not touched. Since expiry, a click and leaving the
// owner all end here, a caller must set its options again before the next ShowToolTip.
void ExToolTip::RipristinaProprietà()
{
    m_font = QFont();
    m_delayTime = 100;
    m_killTime = 500;
    m_backStyle = 1;
    m_toolTipStyle = 0;
    m_shadow = false;
    m_iconSize = 16;
    m_textColor = coloreSistema | 18;
    m_gradientColorStart = coloreSistema | 24;
    m_gradientColorEnd = coloreSistema | 1;
    m_backColor = coloreSistema | 24;
}

void ExToolTip::Sgancia()
{
    m_timer.stop();
    // The QPointer turns null when the owner is deleted, so a vanished owner is simply skipped.
    if (m_proprietario)
        m_proprietario->removeEventFilter(this);
}

QWidget *ExToolTip::FinestraSuggerimento() const { return m_finestra.get(); }

void ExToolTip::ShowToolTip(QWidget *aWnd, const QString &Title, const QString &Text, long cIcon, long TransparentAlpha)
{
    Sgancia();
    m_proprietario = aWnd;
    m_titolo = Title;
    m_testo = Text;
    m_icona = cIcon;
    // When this throws, the previous owner is already unwatched and the new one is not watched
    // yet.
    if (TransparentAlpha < 0 || TransparentAlpha > 255)
        throw std::overflow_error("see-through value outside 0-255");
    m_alfa = int(TransparentAlpha);
    m_altezzaMisurata = 0;
    m_larghezzaMisurata = 0;
    // Title first: the icon's room is added to the title's width alone. Title 80, text 150 and
    // icon 16 give max(80 + 16 + 25, 150) = 150, so m_w is 170; in the other order it would be
    // 211.
    MisuraTesto(true);
    MisuraTesto(false);
    m_h0 = m_altezzaMisurata + (m_titolo.trimmed().isEmpty() ? 0 : 13);
    m_w = m_larghezzaMisurata + 20;

    // The flag outlives the window after expiry or a click, so this branch also runs with no
    // window left. The owner stays unwatched, because Sgancia has removed the filter.
    if (m_maniglia) {
        // A tip still held from the last stay: it is cleared, and the next
        // call arms the tracking.
        m_timer.stop();
        DistruggiFinestra();
        m_maniglia = false;
        return;
    }
    m_tracciamento = false;
    m_mostrato = false;
    if (m_proprietario) {
        // Without tracking a widget receives moves only while a button is held down.
        m_proprietario->setMouseTracking(true);
        m_proprietario->installEventFilter(this);
    }
    m_alive = true;
}

void ExToolTip::MisuraTesto(bool titolo)
{
    QFont font = m_font;
    font.setBold(titolo);
    // The space gives an empty title the height of one line; the trimmed() tests still treat it as
    // blank.
    if (titolo && m_titolo.isEmpty())
        m_titolo = QStringLiteral(" ");
    const QRect r = misura(font, titolo ? m_titolo : m_testo);
    m_altezzaMisurata += r.height();
    m_larghezzaMisurata = qMax(m_larghezzaMisurata, r.width());
    if (titolo && m_icona != 0) {
        m_larghezzaMisurata += int(m_iconSize) + 25;
        m_altezzaMisurata += int(m_iconSize);
    }
}

bool ExToolTip::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto != m_proprietario)
        return false;
    switch (evento->type()) {
    case QEvent::MouseMove:
        m_posMouse = static_cast<QMouseEvent *>(evento)->globalPosition().toPoint();
        // Only the first move of a stay starts the timer. Later moves just record the position,
        // which Scatto compares from tick to tick.
        if (!m_tracciamento) {
            m_tracciamento = true;
            m_timer.start();
        }
        break;
    case QEvent::Leave:
        // The cursor is on another window.
        m_timer.stop();
        DistruggiFinestra();
        m_maniglia = false;
        m_tracciamento = false;
        // Ends the stay: with this flag cleared a later visit can show the tip again, provided
        // m_alive is still true.
        m_mostrato = false;
        RipristinaProprietà();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // m_mostrato is left as it is, so a tip already shown does not return during this stay,
        // while a click during the wait only pauses it until the next move.
        m_timer.stop();
        DistruggiFinestra();
        m_tracciamento = false;
        RipristinaProprietà();
        m_alive = true;
        break;
    default:
        break;
    }
    // The owner still receives the events observed here.
    return false;
}

// One counter serves both phases. While waiting it counts ticks without movement and restarts at
// each movement; with DelayTime 100 the tip appears at the 101st still tick. It is then zeroed to
// measure how long the tip stays.
void ExToolTip::Scatto()
{
    if (m_tracciamento && !m_mostrato) {
        m_posPrecedente = m_posCorrente;
        m_posCorrente = m_posMouse;
        if (m_posCorrente == m_posPrecedente) {
            ++m_contatore;
            if (m_contatore > m_delayTime) {
                m_contatore = 0;
                if (m_alive) {
                    CreaFinestra();
                    m_mostrato = true;
                }
                return;
            }
        } else {
            m_contatore = 0;
        }
    }
    // With KillTime 500 the counter reaches 500 after 500 ticks and the next tick removes the
    // window.
    if (m_contatore >= m_killTime) {
        DistruggiFinestra();
        RipristinaProprietà();
    } else if (m_tracciamento && m_maniglia) {
        ++m_contatore;
    }
}

// Clears m_alive only if there was a window, and leaves m_maniglia to the callers, since
// ShowToolTip relies on finding it still set.
void ExToolTip::DistruggiFinestra()
{
    if (m_finestra) {
        m_finestra.reset();
        m_alive = false;
    }
}

void ExToolTip::CreaFinestra()
{
    m_finestra = std::make_unique<FinestraExToolTip>(this);
    m_maniglia = true;
    const int x = m_posCorrente.x(), y = m_posCorrente.y();
    QScreen *schermo = QGuiApplication::screenAt(m_posCorrente);
    if (!schermo && m_proprietario)
        schermo = m_proprietario->screen();
    if (!schermo)
        schermo = QGuiApplication::primaryScreen();
    const QRect s = schermo ? schermo->geometry() : QRect(0, 0, 1024, 768);
    const bool fumetto = m_toolTipStyle != 0;
    int X, Y;
    // Right of the cursor if it fits, else left. On a screen 1920 wide starting at 0, with m_w 200
    // and the cursor at 1800, 2000 does not fit: X is 1600 and a balloon's left edge is 1600 + 17
    // = 1617.
    if (x + m_w <= s.x() + s.width()) {
        X = x + 1;
        m_offX = fumetto ? 17 : 0;
    } else {
        X = x - m_w;
        m_offX = fumetto ? -17 : 0;
    }
    // Above the cursor is preferred; below is used only when there is room there and not above.
    // With the screen top at 0 and m_h0 60, a cursor at 70 gives 70 - 60 - 20 = -10, so the tip
    // goes below.
    if (y + m_h0 > s.y() + s.height()) {
        Y = y - m_h0;
        m_offY = fumetto ? -17 : 0;
    } else if (y - m_h0 - 20 < s.y()) {
        Y = y + 1;
        m_offY = fumetto ? 17 : 0;
    } else {
        Y = y - m_h0;
        m_offY = fumetto ? -17 : 0;
    }
    m_finestra->setGeometry(X - m_offX, Y + m_offY, m_w, m_h0 + std::abs(m_offY));
    QRegion forma;
    // Must precede show(), because Disegna draws the outline from m_contorno.
    CostruisciForma(forma, m_contorno);
    if (fumetto)
        m_finestra->setMask(forma);
    // Values from 100 to 255 are all fully opaque; 60 gives 0.6.
    m_finestra->setWindowOpacity(qMin(m_alfa, 100) / 100.0);
    m_finestra->show();
}

void ExToolTip::CostruisciForma(QRegion &forma, QRegion &contorno) const
{
    const int W = m_w, H = m_h0 + std::abs(m_offY);
    forma = QRegion(0, 0, W, H);
    if (m_toolTipStyle == 0) {
        contorno = forma;
        return;
    }
    // Columns from the first up to, not including, the second.
    auto taglia = [&forma](int x1, int x2, int y1, int y2) {
        if (x2 > x1 && y2 > y1)
            forma -= QRegion(x1, y1, x2 - x1, y2 - y1);
    };
    const bool stemSopra = m_offY > 0;
    const bool stemSinistra = m_offX > 0;
    const int banda0 = stemSopra ? 0 : H - 17;
    const int yb = stemSopra ? 17 : 0;
    const int Hb = stemSopra ? H : H - 17;
    if (stemSinistra) {
        taglia(0, 18, banda0, banda0 + 17);
        taglia(35, W, banda0, banda0 + 17);
        // The stem is one pixel wide at its tip and gains one per row, reaching 17 in the row that
        // joins the body. The other branch mirrors it on the right.
        for (int v = 0; v <= 15; ++v) {
            const int riga = stemSopra ? v : H - 1 - v;
            taglia(v + 19, 35, riga, riga + 1);
        }
    } else {
        taglia(W - 17, W, banda0, banda0 + 17);
        taglia(0, W - 35, banda0, banda0 + 17);
        for (int v = 0; v <= 17; ++v) {
            const int riga = stemSopra ? v : H - 1 - v;
            taglia(W - 35, W - v - 18, riga, riga + 1);
        }
    }
    // Rounded corners of the body: row k from its top or bottom row.
    static const int sinistraAlto[5] = {5, 4, 2, 1, 1};
    static const int sinistraBasso[5] = {5, 3, 2, 1, 1};
    static const int destra[5] = {5, 3, 2, 1, 1};
    // Each table gives the pixels cut from a row, starting at the body's edge: the top left corner
    // loses 5, 4, 2, 1 and 1.
    for (int k = 0; k < 5; ++k)
        taglia(0, sinistraAlto[k], yb + k, yb + k + 1);
    for (int k = 0; k < 5; ++k)
        taglia(0, sinistraBasso[k], Hb - 1 - k, Hb - k);
    for (int k = 0; k < 5; ++k)
        taglia(W - destra[k], W, yb + k, yb + k + 1);
    // Starts at 1 because the last row on the right is cut in two steps below, 3 pixels and then
    // 2, with the outline taken in between.
    for (int k = 1; k < 5; ++k)
        taglia(W - destra[k], W, Hb - 1 - k, Hb - k);
    taglia(W - 3, W, Hb - 1, Hb);
    // The outline is the shape before the very last cut.
    contorno = forma;
    taglia(W - 5, W - 3, Hb - 1, Hb);
}

void ExToolTip::Disegna(QPainter &p, const QRect &area)
{
    // Background.
    if (m_backStyle == 1) {
        p.fillRect(area, ColoreOLE(m_backColor));
    } else if (m_backStyle == 4) {
        if (!m_picture.isNull())
            p.drawTiledPixmap(area, m_picture);
    } else {
        const QColor inizio = ColoreOLE(m_gradientColorStart), fine = ColoreOLE(m_gradientColorEnd);
        // System colours are stored back as plain values, so later paints keep this gradient even
        // if the palette changes, until the options are reset.
        m_gradientColorStart = long(inizio.red()) | long(inizio.green()) << 8 | long(inizio.blue()) << 16;
        m_gradientColorEnd = long(fine.red()) | long(fine.green()) << 8 | long(fine.blue()) << 16;
        const bool orizzontale = m_backStyle == 2;
        const int N = orizzontale ? area.right() + 1 : area.bottom() + 1;
        for (int i = 0; i <= N; ++i) {
            // Linear blend: from 0 to 200 with N 100, step 25 gives 50. The test on N avoids
            // dividing by zero.
            auto canale = [&](int a, int b) { return N == 0 ? a : mezzoPari(a + double(i) * (b - a) / N); };
            p.setPen(QColor(canale(inizio.red(), fine.red()), canale(inizio.green(), fine.green()),
                            canale(inizio.blue(), fine.blue())));
            if (orizzontale)
                p.drawLine(area.left() + i, area.top(), area.left() + i, area.bottom());
            else
                p.drawLine(area.left(), area.top() + i, area.right(), area.top() + i);
        }
    }
    // One-pixel outline of the shape.
    const QRegion interno = m_contorno & m_contorno.translated(1, 0) & m_contorno.translated(-1, 0)
        & m_contorno.translated(0, 1) & m_contorno.translated(0, -1);
    const QColor coloreTesto = ColoreOLE(m_textColor);
    // A pixel is interior when its four direct neighbours also belong to the shape; those left
    // over form the border.
    for (const QRect &r : m_contorno - interno)
        p.fillRect(r, coloreTesto);

    // Only a stem on top pushes the contents down; one at the bottom lies under them.
    const int top = m_offY > 0 ? m_offY : 0;
    const int lato = int(m_iconSize);
    // Another non-zero number draws no icon but still takes up its room in the layout.
    if (m_icona >= 1 && m_icona <= 3) {
        static const QStyle::StandardPixmap icone[3] = {QStyle::SP_MessageBoxInformation,
                                                        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
        QApplication::style()->standardIcon(icone[m_icona - 1]).paint(&p, QRect(12, 8 + top, lato, lato));
    }

    p.setPen(coloreTesto);
    QFont grassetto = m_font;
    grassetto.setBold(true);
    QFont normale = m_font;
    normale.setBold(false);
    const int flag = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextDontClip;
    // Title.
    QPoint posTitolo = m_icona != 0 ? QPoint(lato + 20 + top, top + mezzoPari(lato / 2.0) + 1) : QPoint(10, top + 6);
    p.setFont(grassetto);
    p.drawText(QRect(posTitolo, QSize(100000, 100000)), flag, righe(m_titolo));
    // Text, under the title measured in the text's font.
    const int hT = misura(normale, m_titolo).height();
    int alto;
    // With no icon, top 0 and hT 16, the text starts at 3 + 16 + 5 = 24 under a title and at 3 + 5
    // = 8 when the title is blank.
    if (!m_titolo.trimmed().isEmpty())
        alto = top + (m_icona != 0 ? lato : 3) + hT + 5;
    else
        alto = top + mezzoPari(hT / 2.0 - 5) + (m_icona != 0 ? lato : 0) + 5;
    p.setFont(normale);
    p.drawText(QRect(QPoint(10, alto), QSize(100000, 100000)), flag, righe(m_testo));
}
