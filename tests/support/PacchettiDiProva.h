#pragma once
// Test helper: zip packages written byte by byte, for the ones no writer of
// ours would make: a part that inflates to gigabytes from a few megabytes
// (its content a block repeated many times), sizes the zip declares wrong.

#include <QByteArray>
#include <QList>
#include <QString>

// A part: `inizio`, then `blocco` repeated `ripetizioni` times, then `fine`.
struct VoceZipDiProva
{
    QString nome;
    QByteArray inizio;
    QByteArray blocco;
    qint64 ripetizioni = 0;
    QByteArray fine;
};

// The zip file's bytes: each part deflated (a repeated block deflated once
// and its compressed form repeated), with the right CRC and sizes.
QByteArray ZipDiProva(const QList<VoceZipDiProva> &voci);
