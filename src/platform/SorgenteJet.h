#pragma once
// The Jet files of the Windows edition (its archive and its backup copies,
// Jet 3 or Jet 4), read through libmdb, never written. Numbers, amounts and
// dates are read from their stored bytes, so no locale and no text form
// stands between the file and the value: a currency is the stored count of
// ten-thousandths, a date the stored day count. Texts come as libmdb decodes
// them (the file's code page), memos whole.
//
// libmdb does not check a Jet database password (a Jet password is no
// encryption), so none is asked for.

#include "platform/SourceArchive.h"

#include <QDateTime>

#include <memory>

class SorgenteJet : public SourceArchive
{
public:
    // Throws DatabaseError when the file cannot be opened as a Jet file.
    explicit SorgenteJet(const QString &percorso);
    ~SorgenteJet() override;

    QString percorso() const override { return m_percorso; }
    QStringList Tabelle() override;
    QStringList Campi(const QString &tabella) override;
    TabellaSorgente LeggiTabella(const QString &tabella, const QString &ordinaPer = QString()) override;
    std::int64_t ContaRighe(const QString &tabella) override;

    // 3 for Jet 3, 4 for Jet 4 and later.
    int versioneJet() const;

private:
    struct Stato;
    QString m_percorso;
    std::unique_ptr<Stato> m_stato;
};

// A Jet date (days from 30-12-1899, the fraction the time of day even for
// days before it) as a date and time, to the second.
QDateTime DataJet(double giorni);
