#include "ui/Guida.h"
#include "core/Applicazione.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSysInfo>
#include <QTextStream>

static void caricaRisorseGuida()
{
    // Resources of a static library are registered by hand, once.
    static bool fatto = false;
    if (!fatto) {
        Q_INIT_RESOURCE(guida);
        fatto = true;
    }
}

QString COpSysInfo::Platform() const
{
    return QSysInfo::prettyProductName();
}

QString COpSysInfo::Version() const
{
    return Platform() + QStringLiteral(" v") + QSysInfo::kernelVersion();
}

COpSysInfo &objInfoSistema()
{
    static COpSysInfo info;
    return info;
}

namespace {
QHash<int, QString> contesti()
{
    caricaRisorseGuida();
    QHash<int, QString> mappa;
    QFile f(QStringLiteral(":/guida/contesti.txt"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString riga = in.readLine().trimmed();
            if (riga.isEmpty() || riga.startsWith(QLatin1Char('#')))
                continue;
            const QStringList p = riga.split(QLatin1Char('='));
            if (p.size() == 2)
                mappa.insert(p.at(0).trimmed().toInt(), p.at(1).trimmed());
        }
    }
    return mappa;
}
QPointer<FinestraGuida> g_finestra;
} // namespace

QString PaginaDiContesto(int idContesto)
{
    static const QHash<int, QString> mappa = contesti();
    return mappa.value(idContesto, QStringLiteral("indice.html"));
}

FinestraGuida::FinestraGuida(QWidget *parent)
    : QTextBrowser(parent)
{
    caricaRisorseGuida();
    setObjectName(QStringLiteral("FinestraGuida"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Guida - ") + strNomeApplicazione);
    setSearchPaths({QStringLiteral(":/guida")});
    setOpenExternalLinks(true);
    resize(640, 520);
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl &u) { m_pagina = u.fileName(); });
}

FinestraGuida *FinestraGuida::istanza()
{
    if (!g_finestra)
        g_finestra = new FinestraGuida;
    return g_finestra;
}

void FinestraGuida::MostraPagina(const QString &pagina)
{
    setSource(QUrl(QStringLiteral("qrc:/guida/") + pagina));
    m_pagina = pagina;
    // Asked from a window that waits for its answer (a modal dialog), the
    // guide is that window's own: in front of it, and taking the mouse and
    // the keys it would otherwise refuse to every other window. Asked from
    // anywhere else it is a window of its own.
    QWidget *modale = QApplication::activeModalWidget();
    QWidget *padre = modale && modale != this ? modale : nullptr;
    if (parentWidget() != padre) {
        const bool visibile = isVisible();
        const QRect dove = geometry();
        setParent(padre, Qt::Window);
        if (visibile)
            setGeometry(dove);
    }
    show();
    raise();
    activateWindow();
}

void MostraArgomentoGuida(const QString &, int idContesto)
{
    FinestraGuida::istanza()->MostraPagina(PaginaDiContesto(idContesto));
}

void ApriGuida(QWidget *)
{
    FinestraGuida::istanza()->MostraPagina(QStringLiteral("indice.html"));
}
