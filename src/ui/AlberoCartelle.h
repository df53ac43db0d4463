#pragma once
// The folder tree of the file dialogs: folders only, from the file-system
// root, reporting the folder the user moves to. Hidden folders and the
// system's pseudo file systems (/proc, /sys, ...) are left out; a hidden
// folder on the way to the folder opened (the exports folder lives under
// ~/.local) is shown, so that the tree can open there. The folder opened is
// shown chosen, in view, also while the tree is still reading the folders
// around it.

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <functional>

class FiltroCartelle : public QSortFilterProxyModel
{
public:
    explicit FiltroCartelle(QObject *parent) : QSortFilterProxyModel(parent)
    {
        static const QSet<QByteArray> pseudo = {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs",
                                                "debugfs", "tracefs", "pstore", "bpf", "configfs", "fusectl", "mqueue",
                                                "hugetlbfs", "autofs", "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs"};
        m_escluse = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"), QStringLiteral("/run")};
        for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
            if (pseudo.contains(v.fileSystemType()))
                m_escluse.insert(v.rootPath());
    }

    // The folder whose hidden ancestors are shown.
    void mostraPercorso(const QString &cartella)
    {
        m_percorso = QDir::cleanPath(cartella);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int riga, const QModelIndex &padre) const override
    {
        const auto *m = static_cast<const QFileSystemModel *>(sourceModel());
        const QModelIndex i = m->index(riga, 0, padre);
        const QString percorso = m->filePath(i);
        if (m_escluse.contains(percorso))
            return false;
        if (m->fileName(i).startsWith(QLatin1Char('.')))
            return !m_percorso.isEmpty() && (m_percorso == percorso || m_percorso.startsWith(percorso + QLatin1Char('/')));
        return true;
    }

private:
    QSet<QString> m_escluse;
    QString m_percorso;
};

class AlberoCartelle : public QTreeView
{
public:
    explicit AlberoCartelle(QWidget *parent)
        : QTreeView(parent), m_modello(new QFileSystemModel(this)), m_filtro(new FiltroCartelle(this))
    {
        m_modello->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden);
        m_modello->setRootPath(QDir::rootPath());
        m_filtro->setSourceModel(m_modello);
        setModel(m_filtro);
        for (int c = 1; c < m_modello->columnCount(); ++c)
            hideColumn(c);
        header()->hide();
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &indice) {
            if (!indice.isValid())
                return;
            const QString cartella = m_modello->filePath(m_filtro->mapToSource(indice));
            if (cartella != m_aperta)
                m_aperta.clear();
            if (m_alCambio)
                m_alCambio(cartella);
        });
        // The folders are read in the background: each one read moves the
        // rows, so the folder opened is brought back into view (and chosen)
        // until the user moves in the tree.
        connect(m_modello, &QFileSystemModel::directoryLoaded, this, [this] { mostraAperta(); });
        for (auto segnale : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m_filtro, segnale, this, [this] { mostraApertaPoi(); });
        connect(m_filtro, &QAbstractItemModel::layoutChanged, this, [this] { mostraApertaPoi(); });
        // The user's own scrolling, by the bar too, ends the following.
        for (QScrollBar *barra : {verticalScrollBar(), horizontalScrollBar()})
            connect(barra, &QAbstractSlider::actionTriggered, this, [this] { m_aperta.clear(); });
    }

    // Opens a folder in the tree, shown and chosen; false when it does not exist.
    bool Apri(const QString &cartella)
    {
        const QFileInfo info(cartella);
        if (cartella.isEmpty() || !info.isDir())
            return false;
        m_filtro->mostraPercorso(info.absoluteFilePath());
        const QModelIndex indice = m_filtro->mapFromSource(m_modello->index(info.absoluteFilePath()));
        if (!indice.isValid())
            return false;
        m_aperta = m_modello->filePath(m_filtro->mapToSource(indice));
        setCurrentIndex(indice);
        expand(indice);
        mostraAperta();
        return true;
    }

    // The folder shown chosen in the tree (for the tests: what the user sees).
    QString CartellaScelta() const
    {
        const QModelIndexList scelte = selectionModel()->selectedRows();
        return scelte.size() == 1 ? m_modello->filePath(m_filtro->mapToSource(scelte.first())) : QString();
    }
    // Whether the folder's row lies within the visible part of the tree.
    bool InVista(const QString &cartella) const
    {
        const QModelIndex indice = m_filtro->mapFromSource(m_modello->index(cartella));
        return indice.isValid() && viewport()->rect().contains(visualRect(indice));
    }

    // The folders the tree shows under a folder (for the tests: what the user sees).
    QStringList CartelleMostrate(const QString &cartella)
    {
        const QModelIndex sorgente = m_modello->index(cartella);
        if (m_modello->canFetchMore(sorgente))
            m_modello->fetchMore(sorgente);
        const QModelIndex padre = m_filtro->mapFromSource(sorgente);
        QStringList nomi;
        for (int r = 0; r < m_filtro->rowCount(padre); ++r)
            nomi << m_filtro->index(r, 0, padre).data().toString();
        return nomi;
    }

    void QuandoCambia(std::function<void(const QString &)> alCambio) { m_alCambio = std::move(alCambio); }

protected:
    void showEvent(QShowEvent *e) override
    {
        QTreeView::showEvent(e);
        mostraAperta();
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QTreeView::resizeEvent(e);
        mostraAperta();
    }
    // The user moves in the tree: the folder opened stays where it is.
    void mousePressEvent(QMouseEvent *e) override
    {
        m_aperta.clear();
        QTreeView::mousePressEvent(e);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        m_aperta.clear();
        QTreeView::wheelEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        m_aperta.clear();
        QTreeView::keyPressEvent(e);
    }

private:
    // Once the rows moved meanwhile are all in.
    void mostraApertaPoi()
    {
        if (m_aperta.isEmpty() || m_inAttesa)
            return;
        m_inAttesa = true;
        QTimer::singleShot(0, this, [this] {
            m_inAttesa = false;
            mostraAperta();
        });
    }
    void mostraAperta()
    {
        if (m_aperta.isEmpty())
            return;
        const QModelIndex indice = m_filtro->mapFromSource(m_modello->index(m_aperta));
        if (!indice.isValid())
            return;
        if (currentIndex() != indice)
            setCurrentIndex(indice);
        if (!selectionModel()->isSelected(indice))
            selectionModel()->select(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(indice, QAbstractItemView::PositionAtCenter);
    }

    QFileSystemModel *m_modello;
    FiltroCartelle *m_filtro;
    std::function<void(const QString &)> m_alCambio;
    QString m_aperta;   // the folder opened, kept in view until the user moves
    bool m_inAttesa = false;
};
