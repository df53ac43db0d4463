#include "ui/PosizioneFinestre.h"
#include "core/Arrotondamento.h"
#include "core/Errori.h"
#include "core/Funzioni.h"
#include "platform/Percorsi.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <cmath>

namespace Geometria {

QSize DimensioneScalata(QSize progetto, QSize schermo)
{
    const double w = progetto.width() / 12000.0 * schermo.width();
    const double h = progetto.height() / 9000.0 * schermo.height();
    return QSize(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

QRect Centrata(QSize d, QRect schermo, double dpi)
{
    const double sopra = TwipsInPixel(815.0, dpi);
    const double x = schermo.x() + (schermo.width() - d.width()) / 2.0;
    const double y = schermo.y() + (schermo.height() - d.height()) / 2.0 - sopra;
    return QRect(QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))), d);
}

QRect VarianteA(QSize progetto, QRect schermo, double dpi)
{
    return Centrata(DimensioneScalata(progetto, schermo.size()), schermo, dpi);
}

QRect VarianteB(QSize progetto, QRect schermo, double dpi)
{
    const QSize d = DimensioneScalata(progetto, schermo.size());
    const double x = schermo.x() + (schermo.width() - d.width()) / 2.0;
    const double y = schermo.y() + (schermo.height() - d.height()) / 2.0;
    return QRect(QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))), d);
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

void Ini::GetItemValue(const QString &strSection, const QString &strItem, const QString &strDefault)
{
    QSettings s(IniFile, QSettings::IniFormat);
    ItemValue = s.value(strSection + QLatin1Char('/') + strItem, strDefault).toString();
}

void Ini::WriteItemValue(const QString &strSection, const QString &strItem, const QString &strValue)
{
    QSettings s(IniFile, QSettings::IniFormat);
    s.setValue(strSection + QLatin1Char('/') + strItem, strValue);
    s.sync();
    QFile::setPermissions(IniFile, PermessiFilePersonale);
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

float LeggiPosizioneFinestra(const QWidget *finestra, const QString &chiave)
{
    Ini ini;
    ini.IniFile = PercorsoFinestreIni();
    ini.GetItemValue(NomeFinestra(finestra), chiave, QString());
    if (ini.ItemValue.isEmpty())
        return -1;
    const auto v = numero(ini.ItemValue);
    return v ? static_cast<float>(*v) : -1.0f;
}

void SalvaPosizioneFinestra(const QWidget *finestra)
{
    if (!finestra)
        return;
    const double dpi = dpiDi(schermoDi(finestra));
    const QRect g = finestra->geometry();
    const QString sezione = NomeFinestra(finestra);
    const int stato = finestra->isMinimized() ? 1 : (finestra->isMaximized() ? 2 : 0);
    QSettings s(PercorsoFinestreIni(), QSettings::IniFormat);
    s.beginGroup(sezione);
    s.setValue(QStringLiteral("Width"), testoNumero(Geometria::PixelInTwips(g.width(), dpi)));
    s.setValue(QStringLiteral("Height"), testoNumero(Geometria::PixelInTwips(g.height(), dpi)));
    s.setValue(QStringLiteral("Top"), testoNumero(Geometria::PixelInTwips(g.y(), dpi)));
    s.setValue(QStringLiteral("Left"), testoNumero(Geometria::PixelInTwips(g.x(), dpi)));
    s.setValue(QStringLiteral("WindowState"), QString::number(stato));
    s.endGroup();
    s.sync();
    // The user's own file, whatever the umask.
    QFile::setPermissions(PercorsoFinestreIni(), PermessiFilePersonale);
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

bool ApplicaPosizioneFinestra(QWidget *finestra, VarianteFinestra variante, QSize progettoTwips,
                              bool ripristinaStato, const std::function<void(QWidget *)> &propria)
{
    if (!finestra)
        return false;
    QScreen *s = schermoDi(finestra);
    const double dpi = dpiDi(s);
    const QRect schermo = s ? s->geometry() : QRect();
    const QRect disponibile = s ? s->availableGeometry() : QRect();

    const float stato = LeggiPosizioneFinestra(finestra, QStringLiteral("WindowState"));
    if (Funzioni().bMemorizzaFinestre && stato != -1.0f && stato != 1.0f) {
        const float w = LeggiPosizioneFinestra(finestra, QStringLiteral("Width"));
        const float h = LeggiPosizioneFinestra(finestra, QStringLiteral("Height"));
        const float t = LeggiPosizioneFinestra(finestra, QStringLiteral("Top"));
        const float l = LeggiPosizioneFinestra(finestra, QStringLiteral("Left"));
        // A section without one of its four values opens by the fallback.
        if (w > 0 && h > 0 && t != -1.0f && l != -1.0f) {
            auto px = [dpi](float twips) { return static_cast<int>(std::lround(Geometria::TwipsInPixel(twips, dpi))); };
            const QRect r(px(l), px(t), px(w), px(h));
            finestra->setGeometry(Geometria::LimitaAlloSchermo(r, disponibile));
            if (ripristinaStato && static_cast<int>(stato) == 2)
                finestra->setWindowState(finestra->windowState() | Qt::WindowMaximized);
            return true;
        }
    }
    QRect r;
    switch (variante) {
    case VarianteFinestra::A:
        r = Geometria::VarianteA(progettoTwips, schermo, dpi);
        break;
    case VarianteFinestra::B:
        r = Geometria::VarianteB(progettoTwips, schermo, dpi);
        break;
    case VarianteFinestra::C:
        if (propria)
            propria(finestra);
        return false;
    }
    finestra->setGeometry(Geometria::LimitaAlloSchermo(r, disponibile));
    return false;
}

void RiscalaPosizioniFinestre(float nuovaLarghezza, float nuovaAltezza)
{
    const QString percorso = PercorsoFinestreIni();
    const float w0 = Funzioni().sngLarghezzaSchermo;
    const float h0 = Funzioni().sngAltezzaSchermo;
    if (!QFile::exists(percorso) || w0 == 0 || h0 == 0)
        return;
    QSettings s(percorso, QSettings::IniFormat);
    const QStringList sezioni = s.childGroups();
    for (const QString &sezione : sezioni) {
        for (const char *nome : {"Width", "Height", "Top", "Left"}) {
            const QString chiave = sezione + QLatin1Char('/') + QLatin1String(nome);
            if (!s.contains(chiave))
                continue;
            const auto v = numero(s.value(chiave).toString());
            if (!v) {
                s.sync();
                throw ErroreTipoNonCorrispondente();
            }
            const bool orizzontale = qstrcmp(nome, "Width") == 0 || qstrcmp(nome, "Left") == 0;
            const double nuovo = orizzontale ? *v * nuovaLarghezza / w0 : *v * nuovaAltezza / h0;
            s.setValue(chiave, QString::number(Arrotondamento::InteroMezzoPari(nuovo)));
        }
    }
    s.sync();
}

void EliminaPosizioniFinestre()
{
    const QString percorso = PercorsoFinestreIni();
    if (QFile::exists(percorso))
        QFile::remove(percorso);
}
