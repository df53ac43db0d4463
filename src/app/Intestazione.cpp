#include "app/Intestazione.h"
#include "core/Twip.h"
#include "core/Applicazione.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

using Twip::px;

int LarghezzaIntestazione(int larghezzaSchermo)
{
    for (int w : {800, 1024, 1152, 1280, 1366})
        if (larghezzaSchermo == w)
            return w;
    return 1024;
}

QSize DimensioneIntestazione(int larghezza)
{
    switch (larghezza) {
    case 800: return {8805, 1440};
    case 1152: return {12675, 2055};
    case 1280: return {14085, 2265};
    case 1366: return {15015, 2415};
    default: return {11280, 1815};
    }
}

BandaIntestazione::BandaIntestazione(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("pct1024"));
    setScaledContents(true);
}

QString BandaIntestazione::Prepara(int larghezzaSchermo, const QString &cartellaImmagini)
{
    m_larghezza = LarghezzaIntestazione(larghezzaSchermo);
    setObjectName(QStringLiteral("pct%1").arg(m_larghezza));
    const QSize d = DimensioneIntestazione(m_larghezza);
    setFixedSize(px(d.width()), px(d.height()));
    const QString file = QDir(cartellaImmagini).filePath(QStringLiteral("Intestazione%1Rossa.jpg").arg(m_larghezza));
    m_fileMancante = !QFileInfo::exists(file);
    QImageReader lettore(file);
    const QImage immagine = m_fileMancante ? QImage() : lettore.read();
    m_immagine = !immagine.isNull();
    if (m_immagine) {
        setPixmap(QPixmap::fromImage(immagine));
        return QString();
    }
    clear();
    if (m_fileMancante)
        return QString();
    // Qt's words are English: what the reader met, in ours.
    const QString causa = lettore.error() == QImageReader::FileNotFoundError ? QStringLiteral("il file non può essere aperto")
        : lettore.error() == QImageReader::UnsupportedFormatError               ? QStringLiteral("il formato dell'immagine non è riconosciuto")
                                                                                  : QStringLiteral("l'immagine è danneggiata o incompleta");
    return QStringLiteral("Impossibile leggere l'immagine %1: %2.").arg(QDir::toNativeSeparators(file), causa);
}

void BandaIntestazione::paintEvent(QPaintEvent *e)
{
    if (m_immagine) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    if (!m_fileMancante) {
        // A picture that cannot be read: the box bare, on the window's colour.
        p.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    // Without the picture: the dark red band, with the program's name on it.
    p.fillRect(rect(), QColor(0x80, 0x00, 0x00));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(qMax(12, height() / 4));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, strNomeApplicazione.toUpper());
}
