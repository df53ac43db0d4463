#pragma once
// Opening size and place of the shared dialogs when no remembered placement
// is used: the design size scaled to the screen, or a share of the screen,
// centred a little above the middle. Stands in until the windows read their
// remembered placement.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Collocazione {

inline QRect Schermo(const QWidget *finestra)
{
    QScreen *schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    return schermo ? schermo->geometry() : QRect(0, 0, 1024, 768);
}

// Centred horizontally, 815 twips above the vertical centre (exactly centred
// when `esatto`).
inline void Centra(QWidget *finestra, bool esatto = false)
{
    const QRect s = Schermo(finestra);
    const int alzata = esatto ? 0 : qRound(815.0 * finestra->logicalDpiY() / 1440.0);
    finestra->move(s.x() + (s.width() - finestra->width()) / 2,
                   s.y() + (s.height() - finestra->height()) / 2 - alzata);
}

// The design size in twips scaled to the screen: width / 12000, height / 9000.
inline void DimensionaDaProgetto(QWidget *finestra, int larghezzaTwips, int altezzaTwips)
{
    const QRect s = Schermo(finestra);
    finestra->resize(qRound(larghezzaTwips / 12000.0 * s.width()), qRound(altezzaTwips / 9000.0 * s.height()));
}

// A share of the screen's width and height.
inline void DimensionaInProporzione(QWidget *finestra, double quotaLarghezza, double quotaAltezza)
{
    const QRect s = Schermo(finestra);
    finestra->resize(qRound(quotaLarghezza * s.width()), qRound(quotaAltezza * s.height()));
}

} // namespace Collocazione
