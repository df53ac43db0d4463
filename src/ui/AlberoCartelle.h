#pragma once
// The folder tree of the file dialogs: folders only, from the file-system
// root, reporting the folder the user moves to.

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <functional>

class AlberoCartelle : public QTreeView
{
public:
    explicit AlberoCartelle(QWidget *parent) : QTreeView(parent), m_modello(new QFileSystemModel(this))
    {
        m_modello->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        m_modello->setRootPath(QDir::rootPath());
        setModel(m_modello);
        for (int c = 1; c < m_modello->columnCount(); ++c)
            hideColumn(c);
        header()->hide();
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &indice) {
            if (indice.isValid() && m_alCambio)
                m_alCambio(m_modello->filePath(indice));
        });
    }

    // Opens a folder in the tree; false when it does not exist.
    bool Apri(const QString &cartella)
    {
        const QFileInfo info(cartella);
        if (cartella.isEmpty() || !info.isDir())
            return false;
        const QModelIndex indice = m_modello->index(info.absoluteFilePath());
        if (!indice.isValid())
            return false;
        setCurrentIndex(indice);
        scrollTo(indice);
        expand(indice);
        return true;
    }

    void QuandoCambia(std::function<void(const QString &)> alCambio) { m_alCambio = std::move(alCambio); }

private:
    QFileSystemModel *m_modello;
    std::function<void(const QString &)> m_alCambio;
};
