#pragma once
// Test helper: a folder on a file system of its own with little room (a
// tmpfs), or mounted read-only, removed on every way out; unavailable where
// file systems cannot be mounted (not root): the caller skips.
#include "platform/FileECartelle.h"
#include "support/FileDiProva.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

class DiscoPiccolo
{
public:
    enum class Modo { Scrivibile, SolaLettura };
    DiscoPiccolo(const QString &cartella, qint64 byte, Modo modo = Modo::Scrivibile) : m_cartella(cartella)
    {
        QDir().mkpath(cartella);
        const QByteArray opzioni = "size=" + QByteArray::number(byte) + ",mode=0700";
        m_montato = ::mount("tmpfs", QFile::encodeName(cartella).constData(), "tmpfs",
                            modo == Modo::SolaLettura ? MS_RDONLY : 0, opzioni.constData()) == 0;
    }
    ~DiscoPiccolo()
    {
        if (m_montato && ::umount2(QFile::encodeName(m_cartella).constData(), 0) != 0)
            ::umount2(QFile::encodeName(m_cartella).constData(), MNT_DETACH);
    }
    DiscoPiccolo(const DiscoPiccolo &) = delete;
    DiscoPiccolo &operator=(const DiscoPiccolo &) = delete;
    bool montato() const { return m_montato; }
    // Fills the disk until only `restano` bytes are free.
    void riempi(qint64 restano) const
    {
        const qint64 libero = SpazioLiberoUnita(m_cartella).value_or(0);
        if (libero > restano && !ScriviFile(QDir(m_cartella).filePath(QStringLiteral("riempimento")), QByteArray(libero - restano, 'x')))
            qWarning("the small disk was not filled");
    }
    void svuota() const { QFile::remove(QDir(m_cartella).filePath(QStringLiteral("riempimento"))); }

private:
    QString m_cartella;
    bool m_montato = false;
};
