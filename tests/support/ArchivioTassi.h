#pragma once
// A fresh encrypted archive in a temporary folder holding the reference
// tables the rate, index and court-table lookups read (their layout as in
// the archive schema), with helpers to fill them.

#include "platform/Database.h"

#include <QDate>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <optional>

class ArchivioTassi
{
public:
    ArchivioTassi();
    Database &db() { return *m_db; }
    QString percorso() const { return m_dir.filePath(QStringLiteral("archivio.db")); }
    QString cartella() const { return m_dir.path(); }
    // Closes and reopens the file (to compare its bytes, or start afresh).
    void chiudi() { m_db.reset(); }
    void riapri();

    void aggiungiTasso(const QDate &data, float tasso);
    // A year of an index table (kind 0 FOI, 1 NIC); an empty month is Null.
    void aggiungiAnnoIndici(int tipo, int anno, const std::array<std::optional<double>, 12> &mesi);
    // Every month of the years from..to filled with value(year, month).
    template <typename F>
    void serieIndici(int tipo, int da, int a, F valore)
    {
        for (int y = da; y <= a; ++y) {
            std::array<std::optional<double>, 12> mesi;
            for (int m = 0; m < 12; ++m)
                mesi[m] = valore(y, m + 1);
            aggiungiAnnoIndici(tipo, y, mesi);
        }
    }
    void aggiungiCoefficiente(const QDate &inizioMin, const QDate &inizioMax, const QDate &fineMin,
                              const QDate &fineMax, int tipo, double coefficiente);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};
