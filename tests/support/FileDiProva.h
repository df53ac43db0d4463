#pragma once
// Test helpers: a file's content and its fingerprint.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

// The whole content; empty when the file cannot be read.
inline QByteArray LeggiFile(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// SHA-256 of the content, to tell whether a file changed.
inline QByteArray ImprontaFile(const QString &file)
{
    return QCryptographicHash::hash(LeggiFile(file), QCryptographicHash::Sha256);
}
