#pragma once
// A self-drawn tooltip: a borderless pop-up with a bold title, a text of one
// or more lines, an optional icon, a solid, gradient or tiled background, a
// one-pixel outline and an optional balloon shape with a stem. The caller
// names the owner widget and the texts; the tip then watches the owner: when
// the cursor has rested on it for DelayTime ticks of a 1 ms timer the tip
// shows by the cursor, and it goes after KillTime further ticks, when the
// cursor leaves the owner or when the user clicks into it.

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <memory>

class QWidget;

// Colours are OLE colour values: the high bit set means system colour n
// (taken from the application's palette), else 0x00BBGGRR.
QColor ColoreOLE(long colore);

class ExToolTip : public QObject
{
    Q_OBJECT
public:
    explicit ExToolTip(QObject *parent = nullptr);
    ~ExToolTip() override;

    // True once ShowToolTip has armed the tracking, and again after a click
    // into the owner; false when the tip window goes.
    bool Alive() const { return m_alive; }
    void Alive(bool valore) { m_alive = valore; }
    // Kept for the caller; the platform draws no shadow of its own here.
    bool Shadow() const { return m_shadow; }
    void Shadow(bool valore) { m_shadow = valore; }
    QFont &Font() { return m_font; }
    void Font(const QFont &valore) { m_font = valore; }
    long IconSize() const { return m_iconSize; }
    void IconSize(long valore) { m_iconSize = valore; }
    // 0 = rectangle; any other value = balloon with a stem.
    long ToolTipStyle() const { return m_toolTipStyle; }
    void ToolTipStyle(long valore) { m_toolTipStyle = valore; }
    long TextColor() const { return m_textColor; }
    void TextColor(long valore) { m_textColor = valore; }
    long GradientColorStart() const { return m_gradientColorStart; }
    void GradientColorStart(long valore) { m_gradientColorStart = valore; }
    long GradientColorEnd() const { return m_gradientColorEnd; }
    void GradientColorEnd(long valore) { m_gradientColorEnd = valore; }
    long BackColor() const { return m_backColor; }
    void BackColor(long valore) { m_backColor = valore; }
    // 1 solid BackColor; 2 gradient left to right; 4 Picture tiled; other: top to bottom.
    long BackStyle() const { return m_backStyle; }
    void BackStyle(long valore) { m_backStyle = valore; }
    long DelayTime() const { return m_delayTime; }
    void DelayTime(long valore) { m_delayTime = valore; }
    long KillTime() const { return m_killTime; }
    void KillTime(long valore) { m_killTime = valore; }
    QPixmap Picture() const { return m_picture; }
    void Picture(const QPixmap &valore) { m_picture = valore; }

    // Prepares the tip for the owner and arms the tracking. cIcon: 0 none,
    // 1-3 information, warning, error. TransparentAlpha: opacity in per cent;
    // a value outside 0-255 raises std::overflow_error.
    void ShowToolTip(QWidget *aWnd, const QString &Title, const QString &Text, long cIcon, long TransparentAlpha);

    // The tip window while it is shown, else null.
    QWidget *FinestraSuggerimento() const;
    // Width W and content height H0 of the last ShowToolTip.
    QSize DimensioneContenuto() const { return {m_w, m_h0}; }
    // One tick of the tracking timer (the timer calls it every millisecond).
    void Scatto();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    friend class FinestraExToolTip;
    void RipristinaProprietà();
    void Sgancia();
    void MisuraTesto(bool titolo);
    void CreaFinestra();
    void CostruisciForma(QRegion &forma, QRegion &contorno) const;
    void Disegna(QPainter &p, const QRect &area);
    void DistruggiFinestra();

    bool m_alive = false;
    bool m_shadow = false;
    QFont m_font;
    long m_iconSize = 16;
    long m_toolTipStyle = 0;
    long m_textColor = 0;
    long m_gradientColorStart = 0;
    long m_gradientColorEnd = 0;
    long m_backColor = 0;
    long m_backStyle = 1;
    long m_delayTime = 100;
    long m_killTime = 500;
    QPixmap m_picture;

    QPointer<QWidget> m_proprietario;
    std::unique_ptr<QWidget> m_finestra;
    bool m_maniglia = false; // the tip window's handle is held (it may be gone already)
    QString m_titolo, m_testo;
    long m_icona = 0;
    int m_alfa = 100;
    bool m_tracciamento = false;
    bool m_mostrato = false;
    long m_contatore = 0;
    QPoint m_posMouse, m_posCorrente, m_posPrecedente;
    int m_altezzaMisurata = 0, m_larghezzaMisurata = 0, m_w = 0, m_h0 = 0;
    int m_offX = 0, m_offY = 0;
    QRegion m_contorno;
    QTimer m_timer;
};
