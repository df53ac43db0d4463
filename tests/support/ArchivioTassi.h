#pragma once
// A fresh archive of the full schema (ArchivioDiProva) with the ledger work
// table on the test's connection, and helpers that fill the rate, index and
// coefficient tables.

#include "platform/Database.h"
#include "support/ArchivioDiProva.h"

#include <QDate>

#include <array>
#include <memory>
#include <optional>

class ArchivioTassi
{
public:
    ArchivioTassi();
    Database &db() { return m_archivio.db(); }
    QString percorso() const { return m_archivio.percorso(); }
    static QString chiave() { return ArchivioDiProva::chiave(); }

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
    ArchivioDiProva m_archivio;
};
