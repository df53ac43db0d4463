#pragma once
// What the application of a court table decides from plain values and the
// archive, without widgets: the layout of the death tab by the court's
// death-damage method, the survivor categories and the death-by-points lists,
// the type-ahead of the court list, and the files (criteria picture, table
// document) that belong to a table.

#include "core/EsitoRicerca.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class Database;

// The death-damage method of a court, compared exactly ("MINMAX" is none).
enum class MetodoMorte { MinMax, Fisso, Abcd, Punti, Altro };
MetodoMorte MetodoVizarDaMorte(const QString &tipo);

// The death tab of a method: the category list, the frames frmMorte(0..10),
// the row of the recorded frame tops (0 "minmax", 1 "fisso" and any other,
// 2 "abcd", 3 "punti"), the step marker, and whether the caption of
// frmMorte(1) and its two notes are cleared ("punti" leaves them).
struct LayoutMorte
{
    bool bElencoCategorie = false;
    std::array<bool, 11> frame{};
    int intRigaPosizioni = 1;
    bool bSpostaFrame5 = false;
    bool bSequenza = false;
    bool bAzzeraDidascalie = true;
    int intRiga = 0;   // the first line of the branch, for error reports
};
LayoutMorte LayoutFrameMorte(MetodoMorte metodo);

// The free-text survivor entry, always last in the list.
inline const QString strCategoriaLibera =
    QStringLiteral("<Scrivere qui sotto (a parole libere) il rapporto di parentela con il defunto>");
// The survivor categories of the court key in Ordine order, or of the table in
// use when the court key has none; the free-text entry is not included.
EsitoRicerca<QStringList> CategorieSuperstiti(Database &db, const QString &chiaveTribunale, const QString &chiaveInUso);

// The death-by-points lists: for each of the five classes, the categories of
// the table in use by points descending, with the points × 10 as item data.
struct VocePuntiMorte
{
    QString strCategoria;
    int intDato = 0;
};
const std::array<QString, 5> &ClassiPuntiMorte();
EsitoRicerca<std::array<std::vector<VocePuntiMorte>, 5>> VociPuntiMorte(Database &db, const QString &chiaveInUso);

// The entry of the court list that a typed character selects: the first whose
// name, without "Tribunale " and "Corte Appello ", begins with it (case
// counts); entries of the national tables ("T.I.N.", "MACROpermanente",
// "Micropermanente") are passed over. -1 when none.
int IndiceTabellaPerIniziale(const QStringList &voci, QChar carattere);

// The file of a table in a data subfolder: <cartella>/<year>/<key><estensione>,
// the year being the first numeric part of the key. "/" and "\" in the key
// become "_", and the path must stay inside the folder. Empty optional when the
// key has no year (nothing is opened, nothing is said); a path that would leave
// the folder is answered as missing.
std::optional<EsitoRicerca<QString>> FileDiTabella(const QString &cartella, const QString &chiave,
                                                   const QString &estensione);
