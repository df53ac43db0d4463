#include "ui/PosizioneFinestre.h"
#include "core/Arrotondamento.h"
#include "core/Errori.h"
#include "core/Funzioni.h"
#include "platform/ErroriSistema.h"
#include "platform/Impostazioni.h"
#include "platform/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace Geometria {

QSize DimensioneScalata(QSize progetto, QSize schermo)
{
    const double w = progetto.width() / 12000.0 * schermo.width();
    const double h = progetto.height() / 9000.0 * schermo.height();
    return QSize(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

QRect Centrata(QSize d, QRect schermo, double dpi, double sopraTwips)
{
    const double sopra = TwipsInPixel(sopraTwips, dpi);
    const double x = schermo.x() + (schermo.width() - d.width()) / 2.0;
    const double y = schermo.y() + (schermo.height() - d.height()) / 2.0 - sopra;
    return QRect(QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))), d);
}

QRect ScalataSopraIlCentro(QSize progetto, QRect schermo, double dpi, double sopraTwips)
{
    return Centrata(DimensioneScalata(progetto, schermo.size()), schermo, dpi, sopraTwips);
}

QRect VarianteA(QSize progetto, QRect schermo, double dpi)
{
    return ScalataSopraIlCentro(progetto, schermo, dpi, 815.0);
}

QRect VarianteB(QSize progetto, QRect schermo, double dpi)
{
    return ScalataSopraIlCentro(progetto, schermo, dpi, 0.0);
}

QRect LimitaAlloSchermo(QRect r, QRect disp)
{
    if (disp.isEmpty())
        return r;
    const int w = std::clamp(r.width(), 1, disp.width());
    const int h = std::clamp(r.height(), 1, disp.height());
    const int x = std::clamp(r.x(), disp.left(), disp.left() + disp.width() - w);
    const int y = std::clamp(r.y(), disp.top(), disp.top() + disp.height() - h);
    return QRect(x, y, w, h);
}

} // namespace Geometria

QString PercorsoFinestreIni()
{
    return CartellaConfigurazione() + QStringLiteral("/Finestre.ini");
}

namespace {

// The placements of the program's windows take a few kilobytes: a larger
// file (edited by hand, damaged) is not read, and the next placement saved
// starts a new one.
constexpr qint64 MassimoByteFinestreIni = 1 << 20;

bool troppoGrande(const QString &file)
{
    return QFileInfo(file).size() > MassimoByteFinestreIni;
}

void nuovoSeTroppoGrande(const QString &file)
{
    if (troppoGrande(file))
        QFile::remove(file);
}

const QString CosaFinestre = QStringLiteral("la posizione delle finestre");

} // namespace

void Ini::GetItemValue(const QString &strSection, const QString &strItem, const QString &strDefault)
{
    if (troppoGrande(IniFile)) {
        ItemValue = strDefault;
        return;
    }
    QSettings s(CopiaDiLavoroImpostazioni(IniFile), QSettings::IniFormat);
    // A value of another type than text (a list, one of the file's "@" forms) reads as the default.
    const QVariant v = s.value(strSection + QLatin1Char('/') + strItem, strDefault);
    ItemValue = v.typeId() == QMetaType::QString ? v.toString() : strDefault;
}

void Ini::WriteItemValue(const QString &strSection, const QString &strItem, const QString &strValue)
{
    nuovoSeTroppoGrande(IniFile);
    QSettings s(CopiaDiLavoroImpostazioni(IniFile), QSettings::IniFormat);
    // Written as the user's alone (ScriviFileVerificato).
    ScriviSeDiversi(s, {{strSection + QLatin1Char('/') + strItem, strValue}}, CosaFinestre);
}

namespace {

QScreen *schermoDi(const QWidget *w)
{
    QScreen *s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

double dpiDi(const QScreen *s) { return s ? s->logicalDotsPerInch() : 96.0; }

// Numbers in the file are written and read in the C locale.
std::optional<double> numero(const QString &t)
{
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString testoNumero(double v) { return QString::number(static_cast<float>(v), 'g', 9); }

} // namespace

QString NomeFinestra(const QWidget *finestra)
{
    if (!finestra)
        return QString();
    return finestra->objectName().isEmpty() ? QString::fromLatin1(finestra->metaObject()->className())
                                            : finestra->objectName();
}

namespace {

const char *const ProprietàRiquadro = "neriloRiquadroPrevisto";

QMdiSubWindow *riquadroDi(const QWidget *finestra)
{
    return finestra ? qobject_cast<QMdiSubWindow *>(finestra->parentWidget()) : nullptr;
}

// Title bar and border of a window of its own: its own once it is on the
// screen, else those of a window already there (one window manager draws
// them all alike), else none.
QSize cornice(const QWidget *finestra)
{
    auto di = [](const QWidget *w) {
        return w->frameGeometry().size() - w->size();
    };
    if (finestra->isVisible())
        return di(finestra);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != finestra && w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup
            && w->windowType() != Qt::ToolTip && w->windowType() != Qt::SplashScreen) {
            const QSize c = di(w);
            if (c.width() > 0 || c.height() > 0)
                return c;
        }
    return QSize(0, 0);
}

// A rectangle of the frame kept inside the main window's frame.
void piazzaNelRiquadro(QMdiSubWindow *riquadro, QRect r)
{
    const QWidget *area = riquadro->mdiArea() ? riquadro->mdiArea()->viewport() : riquadro->parentWidget();
    if (area && !area->rect().isEmpty())
        r = Geometria::LimitaAlloSchermo(r, area->rect());
    riquadro->setGeometry(r);
}

} // namespace

QRect PosizioneEsterna(const QWidget *finestra)
{
    if (!finestra)
        return QRect();
    if (const QMdiSubWindow *riquadro = riquadroDi(finestra))
        return riquadro->geometry();
    if (finestra->isWindow())
        return finestra->isVisible() ? finestra->frameGeometry() : QRect(finestra->pos(), finestra->size() + cornice(finestra));
    return QRect(finestra->mapToGlobal(QPoint(0, 0)), finestra->size());
}

void ImpostaPosizioneEsterna(QWidget *finestra, QRect r)
{
    if (!finestra)
        return;
    if (QMdiSubWindow *riquadro = riquadroDi(finestra)) {
        piazzaNelRiquadro(riquadro, r);
        return;
    }
    finestra->setProperty(ProprietàRiquadro, r);
    // move() places a window's frame, resize() its inside.
    finestra->move(r.topLeft());
    const QSize c = cornice(finestra);
    finestra->resize(std::max(1, r.width() - c.width()), std::max(1, r.height() - c.height()));
}

std::optional<QRect> RiquadroPrevisto(const QWidget *finestra)
{
    const QVariant v = finestra ? finestra->property(ProprietàRiquadro) : QVariant();
    if (!v.isValid())
        return std::nullopt;
    return v.toRect();
}

float LeggiPosizioneFinestra(const QWidget *finestra, const QString &chiave)
{
    Ini ini;
    ini.IniFile = PercorsoFinestreIni();
    ini.GetItemValue(NomeFinestra(finestra), chiave, QString());
    if (ini.ItemValue.isEmpty())
        return -1;
    const auto v = numero(ini.ItemValue);
    // One past a float's reach is none.
    return v && std::isfinite(static_cast<float>(*v)) ? static_cast<float>(*v) : -1.0f;
}

void SalvaPosizioneFinestra(const QWidget *finestra)
{
    if (!finestra)
        return;
    const double dpi = dpiDi(schermoDi(finestra));
    const QRect g = PosizioneEsterna(finestra);
    const QString sezione = NomeFinestra(finestra);
    const QWidget *cornice = riquadroDi(finestra) ? static_cast<const QWidget *>(riquadroDi(finestra)) : finestra;
    const int stato = cornice->isMinimized() ? 1 : (cornice->isMaximized() ? 2 : 0);
    nuovoSeTroppoGrande(PercorsoFinestreIni());
    QSettings s(CopiaDiLavoroImpostazioni(PercorsoFinestreIni()), QSettings::IniFormat);
    s.beginGroup(sezione);
    // A placement written again as it stands would rewrite the file at every
    // start (the rescale, the information window): only a change is written.
    ScriviSeDiversi(s,
                    {{QStringLiteral("Width"), testoNumero(Geometria::PixelInTwips(g.width(), dpi))},
                     {QStringLiteral("Height"), testoNumero(Geometria::PixelInTwips(g.height(), dpi))},
                     {QStringLiteral("Top"), testoNumero(Geometria::PixelInTwips(g.y(), dpi))},
                     {QStringLiteral("Left"), testoNumero(Geometria::PixelInTwips(g.x(), dpi))},
                     {QStringLiteral("WindowState"), QString::number(stato)}},
                    CosaFinestre);
    s.endGroup();
}

void CentraForm(QWidget *finestra)
{
    if (!finestra)
        return;
    QScreen *s = schermoDi(finestra);
    if (!s)
        return;
    const QRect r = Geometria::Centrata(finestra->size(), s->geometry(), dpiDi(s));
    finestra->move(Geometria::LimitaAlloSchermo(r, s->availableGeometry()).topLeft());
}

namespace {

// The smallest remembered window that opens as remembered (an inch by three
// quarters), and the largest value of any (some seven hundred inches).
constexpr float LarghezzaMinimaTwips = 1440.0f;
constexpr float AltezzaMinimaTwips = 1080.0f;
constexpr float MassimoTwips = 1.0e6f;
constexpr qsizetype MassimoSezioniFinestre = 1000;

// The remembered placement when the preference asks for it and one is kept
// (not minimised), else the fallback. True when the remembered one was used.
bool applica(QWidget *finestra, bool ripristinaStato, const std::function<void(QScreen *, double)> &ripiego)
{
    if (!finestra)
        return false;
    QScreen *s = schermoDi(finestra);
    const double dpi = dpiDi(s);
    const float stato = LeggiPosizioneFinestra(finestra, QStringLiteral("WindowState"));
    if (Funzioni().bMemorizzaFinestre && stato != -1.0f && stato != 1.0f) {
        const float w = LeggiPosizioneFinestra(finestra, QStringLiteral("Width"));
        const float h = LeggiPosizioneFinestra(finestra, QStringLiteral("Height"));
        const float t = LeggiPosizioneFinestra(finestra, QStringLiteral("Top"));
        const float l = LeggiPosizioneFinestra(finestra, QStringLiteral("Left"));
        // A section without one of its four values opens by the fallback;
        // so does one whose window would be too small to be seen or found
        // (a few pixels), or whose values no screen has (written by hand,
        // damaged), as a window off the screen is brought back onto it.
        auto dimensione = [](float v, float minimo) { return std::isfinite(v) && v >= minimo && v <= MassimoTwips; };
        auto posizione = [](float v) { return std::isfinite(v) && std::fabs(v) <= MassimoTwips; };
        if (dimensione(w, LarghezzaMinimaTwips) && dimensione(h, AltezzaMinimaTwips) && t != -1.0f && l != -1.0f
            && posizione(t) && posizione(l)) {
            auto px = [dpi](float twips) { return static_cast<int>(std::lround(Geometria::TwipsInPixel(twips, dpi))); };
            const QRect r(px(l), px(t), px(w), px(h));
            // A window of the main window's frame is kept inside the frame, not the screen.
            const bool nelRiquadro = riquadroDi(finestra) != nullptr;
            ImpostaPosizioneEsterna(finestra, nelRiquadro || !s ? r : Geometria::LimitaAlloSchermo(r, s->availableGeometry()));
            if (ripristinaStato && static_cast<int>(stato) == 2)
                finestra->setWindowState(finestra->windowState() | Qt::WindowMaximized);
            return true;
        }
    }
    ripiego(s, dpi);
    return false;
}

void piazzaScalata(QWidget *finestra, QScreen *s, QRect r)
{
    ImpostaPosizioneEsterna(finestra, s && !riquadroDi(finestra) ? Geometria::LimitaAlloSchermo(r, s->availableGeometry()) : r);
}

} // namespace

bool ApplicaPosizioneFinestra(QWidget *finestra, VarianteFinestra variante, QSize progettoTwips,
                              bool ripristinaStato, const std::function<void(QWidget *)> &propria)
{
    return applica(finestra, ripristinaStato, [&](QScreen *s, double dpi) {
        const QRect schermo = s ? s->geometry() : QRect();
        switch (variante) {
        case VarianteFinestra::A:
            piazzaScalata(finestra, s, Geometria::VarianteA(progettoTwips, schermo, dpi));
            break;
        case VarianteFinestra::B:
            piazzaScalata(finestra, s, Geometria::VarianteB(progettoTwips, schermo, dpi));
            break;
        case VarianteFinestra::C:
            if (propria)
                propria(finestra);
            break;
        }
    });
}

bool ApplicaPosizioneScalata(QWidget *finestra, QSize progettoTwips, double sopraTwips, bool ripristinaStato)
{
    return applica(finestra, ripristinaStato, [&](QScreen *s, double dpi) {
        piazzaScalata(finestra, s, Geometria::ScalataSopraIlCentro(progettoTwips, s ? s->geometry() : QRect(), dpi, sopraTwips));
    });
}

void RiscalaPosizioniFinestre(float nuovaLarghezza, float nuovaAltezza)
{
    const QString percorso = PercorsoFinestreIni();
    const float w0 = Funzioni().sngLarghezzaSchermo;
    const float h0 = Funzioni().sngAltezzaSchermo;
    if (!QFile::exists(percorso) || troppoGrande(percorso) || w0 == 0 || h0 == 0 || !std::isfinite(w0) || !std::isfinite(h0))
        return;
    QSettings s(CopiaDiLavoroImpostazioni(percorso), QSettings::IniFormat);
    const QStringList sezioni = s.childGroups();
    QList<std::pair<QString, QString>> nuovi;
    // The program has some hundred windows: the sections past that many are
    // not rescaled.
    for (const QString &sezione : sezioni.mid(0, MassimoSezioniFinestre)) {
        for (const char *nome : {"Width", "Height", "Top", "Left"}) {
            const QString chiave = sezione + QLatin1Char('/') + QLatin1String(nome);
            if (!s.contains(chiave))
                continue;
            // A value that is no number of a screen (text, a list, one of
            // the file's "@" forms, written by hand or damaged) is left as it
            // is: its window opens by its default placement, whose closing
            // writes it anew.
            const QVariant valore = s.value(chiave);
            const auto v = valore.typeId() == QMetaType::QString ? numero(valore.toString()) : std::nullopt;
            if (!v || std::fabs(*v) > MassimoTwips)
                continue;
            const bool orizzontale = qstrcmp(nome, "Width") == 0 || qstrcmp(nome, "Left") == 0;
            const double nuovo = orizzontale ? *v * nuovaLarghezza / w0 : *v * nuovaAltezza / h0;
            if (!std::isfinite(nuovo) || std::fabs(nuovo) > 1.0e15)
                continue;
            nuovi.append({chiave, QString::number(Arrotondamento::InteroMezzoPari(nuovo))});
        }
    }
    ScriviSeDiversi(s, nuovi, CosaFinestre);
}

bool EliminaPosizioniFinestre(QString *causa)
{
    const QByteArray percorso = QFile::encodeName(PercorsoFinestreIni());
    if (::unlink(percorso.constData()) == 0 || errno == ENOENT)
        return true;
    if (causa)
        *causa = TestoErroreSistema(errno);
    return false;
}
