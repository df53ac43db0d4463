#pragma once
// The copies of the archive read through the one reading interface: the
// encrypted copies this program makes, opened read-only with a key, with
// every value typed by the schema catalogue; and the opening of any copy by
// what its first bytes say it is.

#include "platform/Database.h"
#include "platform/SourceArchive.h"

#include <functional>
#include <memory>

class SorgenteCifrata : public SourceArchive
{
public:
    // Opens the file read-only; throws DatabaseError (Causa::ChiaveErrata
    // when the key does not open it).
    SorgenteCifrata(const QString &percorso, const QString &chiave);

    QString percorso() const override { return m_db->percorso(); }
    QStringList Tabelle() override;
    QStringList Campi(const QString &tabella) override;
    TabellaSorgente LeggiTabella(const QString &tabella, const QString &ordinaPer = QString()) override;
    void PercorriTabella(const QString &tabella, const QString &ordinaPer, TabellaSorgente &t,
                         const std::function<bool(QVariantList &&)> &riga) override;
    std::int64_t ContaRighe(const QString &tabella) override;

    Database &db() { return *m_db; }

private:
    std::unique_ptr<Database> m_db;
};

// A whole table of an archive of ours, each value typed by the catalogue,
// rows in ascending order of ordinaPer (or in stored order). A value that
// cannot be typed throws DatabaseError naming its row: the case ("Pratica
// n. 12/2020-1 (Rossi Mario)", with the table for an advance or expense),
// the field and the value.
// With lunghezze (a copy from outside), a text longer than its field's
// LunghezzaMassimaTesto, or a blob longer than a memo, throws the same way,
// before the value is copied.
TabellaSorgente LeggiTabellaTipizzata(Database &db, const QString &tabella, const QString &ordinaPer = QString(),
                                      bool lunghezze = false);
// The same row by row, none kept: t gets the table's name and fields, riga
// each row in turn, until it returns false; with no riga, every row is
// judged and none is made. With lunghezze, a text whose bytes are no UTF-8
// is refused too, as a NUL in it is.
void PercorriTabellaTipizzata(Database &db, TabellaSorgente &t, const QString &tabella, const QString &ordinaPer, bool lunghezze,
                              const std::function<bool(QVariantList &&)> &riga);

// The field by whose order the restores read a table of a copy (its key),
// empty for a table they read in stored order; the check of a copy reads
// each table by the same statement.
QString OrdineDiLettura(const QString &tabella);

// Opens a copy for reading, whatever its kind: an encrypted copy with the
// key, a Jet file of the Windows edition without one. Throws DatabaseError:
// Causa::FileMancante, Causa::ChiaveErrata (the key does not open it, or it
// is no archive), Causa::Danneggiato (a plain SQLite file, which no copy of
// ours is).
std::unique_ptr<SourceArchive> ApriSorgenteArchivio(const QString &percorso, const QString &chiave);
