#pragma once
// The reference tables that are computed from published figures rather than
// transcribed: the correction coefficients between index bases, the national
// micro-permanent tables (art. 139 Cod. ass.), the national macro-permanent
// table (D.P.R. 12/2025) with their list and detail rows, and the
// capitalisation tables computed from ISTAT life tables. The build writes them
// beside the transcribed tables; nothing here needs the archive.

#include "core/Money.h"
#include "tables/CsvDatiRiferimento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace DatiRiferimento {

// An exact decimal factor: valore × 10^-decimali ("2.75773" is {275773, 5}).
struct Decimale
{
    std::int64_t valore = 0;
    int decimali = 0;
    static std::optional<Decimale> daTesto(const QString &testo);
};

// base × the factors, computed exactly and rounded once, half away from zero,
// to decimali (0..4) decimals.
Money ProdottoArrotondato(Money base, const QList<Decimale> &fattori, int decimali = 2);

// The exact product of the factors as plain decimal text without trailing zeros.
QString ProdottoEsatto(const QList<Decimale> &fattori);

// A shown name as a key: " " becomes "_" and "." becomes "*".
QString ChiaveDaNome(const QString &nomeMostrato);

// Age factor of art. 139: 1 up to 10 years, less 0.5 % for every year from the 11th.
Decimale FattoreEtaArt139(int eta);

// Whole amount for that many points (1-9) at that age under art. 139: first
// point × multiplier of the points × points × age factor, to the cent.
Money ImportoArt139(Money primoPunto, const Decimale &moltiplicatore, int punti, int eta);

// Key of the micro-permanent table that starts on that day.
QString ChiaveMicropermanente(const QDate &decorrenza);

// Key of the national macro-permanent table of D.P.R. 12/2025.
QString ChiaveTabellaUnicaNazionale2025();

// Present value at age x of 1 a year paid at the start of every year while alive
// (annuity due): sum over k >= 0 of v^k × l(x+k) / l(x), v = 1 / (1 + tasso).
double RenditaVitaliziaAnticipata(const QList<double> &sopravviventi, int eta, double tasso);

// Every generated table, computed from the source files under cartellaFonti
// (the layout of data/sources/). Empty optional with the reason on any fault.
std::optional<QList<TabellaCsv>> TabelleGenerate(const QString &cartellaFonti,
                                                 QString *errore = nullptr);

// File name (no folder) under which a table is written: its name with the
// characters a file name should not hold replaced.
QString NomeFileTabella(const QString &nomeTabella);

// Writes every generated table into cartellaUscita, removing the .csv files
// left there by an earlier run. False with the reason on any fault.
bool GeneraDatiRiferimento(const QString &cartellaFonti, const QString &cartellaUscita,
                           QString *errore = nullptr);

} // namespace DatiRiferimento
