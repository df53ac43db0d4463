#pragma once
// The Jet files of the Windows edition (its archive and its backup copies,
// Jet 3 or Jet 4), read through libmdb, never written. Numbers, amounts and
// dates are read from their stored bytes, so no locale and no text form
// stands between the file and the value: a currency is the stored count of
// ten-thousandths, a date the stored day count. Texts come as libmdb decodes
// them (the file's code page), memos whole.
//
// libmdb runs in a process of its own (platform/ProtocolloJet.h), since a
// damaged file makes it crash or loop: the death of that process, a limit
// it reaches, an answer cut short or beyond the protocol's bounds
// (platform/MessaggiJet.h) or five seconds without a byte is a DatabaseError with
// Causa::Danneggiato, "Il file … è danneggiato o non è un archivio della
// versione precedente.", and the program goes on. A table is read once,
// whole, and kept: counting its rows or asking for its fields reads it.
//
// libmdb does not check a Jet database password (a Jet password is no
// encryption), so none is asked for.

#include "platform/MessaggiJet.h"
#include "platform/SourceArchive.h"

#include <QDateTime>
#include <QHash>

#include <vector>

class SorgenteJet : public SourceArchive
{
public:
    // Reads the catalogue. Throws DatabaseError when the file is no Jet file
    // or is damaged, or when the reading process cannot be started.
    // lettore: the reading process, by default PercorsoLettoreJet().
    explicit SorgenteJet(const QString &percorso, const QString &lettore = QString());
    ~SorgenteJet() override;

    QString percorso() const override { return m_percorso; }
    QStringList Tabelle() override;
    QStringList Campi(const QString &tabella) override;
    TabellaSorgente LeggiTabella(const QString &tabella, const QString &ordinaPer = QString()) override;
    std::int64_t ContaRighe(const QString &tabella) override;

    // Reads these tables now, in one run of the reading process, for the
    // calls above to use; the names the file lacks are passed over. Throws
    // as LeggiTabella does.
    void CaricaTabelle(const QStringList &tabelle);

    // 3 for Jet 3, 4 for Jet 4 and later.
    int versioneJet() const { return m_versione; }

private:
    // The catalogue's position of a table, -1 when the file lacks it.
    int indice(const QString &tabella) const;
    const TabellaSorgente &tabella(const QString &nome);
    void leggi(const std::vector<int> &indici);

    QString m_percorso;
    QString m_lettore;
    int m_versione = 0;
    QStringList m_tabelle;   // sorted by name
    std::vector<int> m_indici;   // each one's position in the reading process's catalogue
    QHash<int, TabellaSorgente> m_lette;
};

// The reading process, an internal helper rather than a command of the
// user's: installed in <prefix>/libexec/nerilo beside the program's <prefix>/bin,
// else (the build folder) beside the program. cartellaProgramma: the folder
// of the program, by default the running one's.
QString PercorsoLettoreJet(const QString &cartellaProgramma = QString());

