#pragma once
// The Word-format reports written in a temporary folder: an empty templates
// folder (so the shipped templates serve, unless a test puts one there), the
// documents folder, and a document application that is there and opens
// whatever it is given. Everything is set back when the object goes.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DocumentiDiProva
{
public:
    DocumentiDiProva();
    ~DocumentiDiProva();
    QString cartella() const { return m_dir.path(); }
    QString modelli() const { return m_dir.filePath(QStringLiteral("Modelli")); }
    QString documenti() const { return m_dir.filePath(QStringLiteral("Documenti")); }
    // The .docx files written, with their paths.
    QStringList scritti() const;

private:
    QTemporaryDir m_dir;
};
