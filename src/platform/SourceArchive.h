#pragma once
// One way to read an archive that is not the open one: the copies made by the
// backup (encrypted SQLite files) and the Jet files of the Windows edition
// (its backups and its archive). The restores and the import read every
// source through this interface, so one merge serves all of them.
//
// Values come typed: bool (yes/no), qint64 (byte, integer, long), Money
// (currency), double (single, double), QDate or QDateTime (dates), QString
// (text, memo); a null QVariant for a field that holds no value.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <vector>

struct TabellaSorgente
{
    QString nome;
    QStringList campi;               // as the source spells them, in the table's order
    std::vector<QVariantList> righe; // each row one value per field

    // Position of a field, names compared ignoring case; -1 when absent.
    int colonna(const QString &campo) const;
    // The value of a field of a row; a null QVariant when the table lacks the field.
    QVariant valore(std::size_t riga, const QString &campo) const;
};

class SourceArchive
{
public:
    virtual ~SourceArchive() = default;

    virtual QString percorso() const = 0;
    // Tables of the source (system tables left out), sorted by name.
    virtual QStringList Tabelle() = 0;
    // Fields of a table in their order; empty when the table is missing.
    virtual QStringList Campi(const QString &tabella) = 0;
    // The whole table, rows in ascending order of ordinaPer (a field name,
    // compared ignoring case) or in stored order when it is empty or absent.
    // Throws when the table is missing or cannot be read.
    virtual TabellaSorgente LeggiTabella(const QString &tabella, const QString &ordinaPer = QString()) = 0;
    // Rows of a table; throws when it is missing.
    virtual std::int64_t ContaRighe(const QString &tabella) = 0;

    // Names compared ignoring case.
    bool EsisteTabella(const QString &tabella);
    bool EsisteCampo(const QString &tabella, const QString &campo);
};

// What a file holds, told from its first bytes; NonRegolare for a device, a
// pipe or a folder (a link to one included), which is never read.
enum class FormatoFile { Mancante, Jet, SQLiteInChiaro, Cifrato, NonRegolare };
FormatoFile RiconosciFormato(const QString &percorso);
