#pragma once
// Test helper: programs of the desktop (the opener xdg-open or gio, the
// association query xdg-mime, a word processor) stood in for by shell
// scripts in a folder of their own, which comes first on PATH while the
// object lives. The scripts name the system's commands by their full path,
// so that they also run with soli().
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class ProgrammiFinti
{
public:
    ProgrammiFinti() : m_path(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path); }
    ~ProgrammiFinti() { qputenv("PATH", m_path); }
    ProgrammiFinti(const ProgrammiFinti &) = delete;
    ProgrammiFinti &operator=(const ProgrammiFinti &) = delete;

    // Only these programs on PATH, none of the system's.
    void soli() { qputenv("PATH", QFile::encodeName(m_dir.path())); }
    // An executable script: "#!/bin/sh" and the body.
    bool aggiungi(const QString &nome, const QByteArray &corpo)
    {
        QFile f(percorso(nome));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("#!/bin/sh\n" + corpo + '\n') < 0)
            return false;
        f.close();
        return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A file of the folder, where a script leaves what it was given.
    QString percorso(const QString &nome) const { return m_dir.filePath(nome); }
    QByteArray letto(const QString &nome) const
    {
        QFile f(percorso(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
