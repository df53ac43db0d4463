#pragma once
// Where each window opens: its remembered placement from Finestre.ini when
// the preference asks for it, else its design size scaled to the screen.
// Finestre.ini keeps the window's section and its Width, Height, Top, Left
// in twips and WindowState (0 normal, 1 minimised, 2 maximised); it lives in
// the per-user configuration folder (Percorsi.h).

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Pure geometry, so that the rules are tested without a screen.
namespace Geometria {
// Twips per inch.
inline constexpr double TwipsPerPollice = 1440.0;
inline double TwipsInPixel(double twips, double dpi) { return twips * dpi / TwipsPerPollice; }
inline double PixelInTwips(double pixel, double dpi) { return pixel * TwipsPerPollice / dpi; }
// Design size (twips, made for 12000 x 9000) scaled to the screen, in pixels.
QSize DimensioneScalata(QSize progettoTwips, QSize schermoPixel);
// Variant A: scaled, centred horizontally, 815 twips above the vertical centre.
QRect VarianteA(QSize progettoTwips, QRect schermo, double dpi);
// Variant B: scaled and centred.
QRect VarianteB(QSize progettoTwips, QRect schermo, double dpi);
// Scaled and centred horizontally, sopraTwips above the vertical centre
// (the viewers that stand their own distance above it).
QRect ScalataSopraIlCentro(QSize progettoTwips, QRect schermo, double dpi, double sopraTwips);
// Centred horizontally, sopraTwips (815 unless told) above the vertical centre.
QRect Centrata(QSize dimensione, QRect schermo, double dpi, double sopraTwips = 815.0);
// A placement kept on the visible screen: no larger than it, moved inside it.
QRect LimitaAlloSchermo(QRect posizione, QRect disponibile);
} // namespace Geometria

// Full path of Finestre.ini.
QString PercorsoFinestreIni();

// The small INI class of the original, on one file: only the operations the
// program uses.
class Ini
{
public:
    QString IniFile;
    QString ItemValue;
    // Reads one value (the default when the section or key is absent) into ItemValue.
    void GetItemValue(const QString &strSection, const QString &strItem, const QString &strDefault);
    // Writes one value, creating the section and key when needed.
    void WriteItemValue(const QString &strSection, const QString &strItem, const QString &strValue);
};

// Name of the window's section: its object name, else its class name.
QString NomeFinestra(const QWidget *finestra);

// The window's outer frame (title bar and border included): in screen
// coordinates for a window of its own, in the main window's frame for a
// window inside it.
QRect PosizioneEsterna(const QWidget *finestra);
// Places the window's outer frame on r, in the same coordinates. A window
// not yet inside the main window's frame keeps r for the frame that will
// take it (RiquadroPrevisto).
void ImpostaPosizioneEsterna(QWidget *finestra, QRect r);
// The outer frame meant for a window by its placement, when one was set.
std::optional<QRect> RiquadroPrevisto(const QWidget *finestra);

// The remembered value of a key of the window's section, -1 when absent,
// empty or not a number.
float LeggiPosizioneFinestra(const QWidget *finestra, const QString &chiave);
// Writes Width, Height, Top, Left (of the outer frame) and WindowState of the
// window, whatever the preference.
void SalvaPosizioneFinestra(const QWidget *finestra);
// Centres the window horizontally, 815 twips above the vertical centre.
void CentraForm(QWidget *finestra);

enum class VarianteFinestra { A, B, C };
// The placement at load. With bMemorizzaFinestre on and a remembered state
// other than minimised, the remembered rectangle (kept on the screen; at
// least an inch by three quarters, else the fallback) and,
// when ripristinaStato, the state; otherwise the fallback: A or B from the
// design size, C through the window's own sizing (propria). Returns true when
// the remembered placement was used.
bool ApplicaPosizioneFinestra(QWidget *finestra, VarianteFinestra variante, QSize progettoTwips,
                              bool ripristinaStato = true, const std::function<void(QWidget *)> &propria = {});
// The same with the fallback of a window that stands sopraTwips above the
// screen's centre (0: exactly centred), its design size scaled.
bool ApplicaPosizioneScalata(QWidget *finestra, QSize progettoTwips, double sopraTwips, bool ripristinaStato = true);

// Rescales the remembered Top, Left, Width and Height from the screen size
// recorded at the previous start (sngLarghezzaSchermo, sngAltezzaSchermo) to
// the new one, each rounded half to even to a whole number. Nothing happens
// without Finestre.ini or a previous size. A value that is not a number of a
// screen (text, a list, out of every screen's reach) is left as it is, and
// its window opens by its default placement; a file over a megabyte is not
// read, and only its first thousand sections are rescaled.
void RiscalaPosizioniFinestre(float nuovaLarghezza, float nuovaAltezza);

// Forgets every placement (deletes Finestre.ini when it exists). False, with
// the cause in causa, when the file is there and could not be deleted.
bool EliminaPosizioniFinestre(QString *causa = nullptr);
