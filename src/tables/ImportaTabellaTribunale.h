#pragma once
// Import of one court table from a text file: its row of ElencoTribunali
// and, when the table carries its own values, its DettaglioTribunali row and
// its point table "DB_" + key. The file is read line by line and checked
// before the archive is touched; the writes run in one transaction. A malformed file is
// refused with the line and the field, and the archive stays as it was.
//
// File (UTF-8, or Windows-1252 as the older files are; lines end with CR LF
// or LF, a CR alone is refused):
//   1       label "=" key of the table
//   2       label "=" key of the table in use
//   3-12    field name "=" value: ten fields of the DettaglioTribunali row
//           (an empty value leaves the field at its default; an end of
//           validity before its start is refused); read only
//           when the two keys are equal
//   13-...  at least one line of exactly 102 values separated by ";":
//           Invalidità, PuntoRivalutato and the amounts for the ages 1 to
//           100 (amounts: never negative, at most the calculation's
//           largest amount, core/ImportoMassimo.h); read only when the two
//           keys are equal
// The value of a header line is the text between the first "=" and the next
// "=" (or the end of the line); a line without "=" counts whole as both the
// field name and the value. A key is at most as long as its field (100
// characters) and holds no control character, line separator or blank other
// than the plain space. Numbers and dates follow the Italian rules (decimal
// comma, "." between groups of thousands, day-month-year). A line is at most
// 1 MB, and a file at most what its lines can fill (268 MB): a larger one is
// refused on its size, before it is read.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

class Database;
class QIODevice;

// The kinds of failure, which are also the numbers of the error message.
enum class CodiceErroreImportazione : int {
    FileIllegibile = 1,
    RigaIntestazione = 2,  // an empty key, a header line naming no field, a file ending early
    NumeroValori = 3,      // a data line without exactly 102 values
    ValoreNonValido = 4,   // a number or a date that does not parse, a key not allowed
    CampoSconosciuto = 5,  // a header field that DettaglioTribunali lacks
    TabellaInesistente = 6, // the table in use is neither the key nor an existing table
    InvaliditàRipetuta = 7, // two data lines with the same Invalidità
    Archivio = 8           // the archive refused a write
};

struct ErroreImportazione
{
    CodiceErroreImportazione codice = CodiceErroreImportazione::FileIllegibile;
    int riga = 0;     // 1-based line of the file, 0 when not about a line
    QString campo;    // the field concerned, empty when none
    QString descrizione;
};

// A file read and checked.
struct FileTabellaTribunale
{
    QString Tribunale;         // K, by the key rule
    QString TabellaUtilizzata; // T, by the key rule
    bool bValoriPropri = false; // T equals K: detail row and point table follow

    // DettaglioTribunali fields by their archive spelling; a field named twice
    // keeps the later value. Values are typed: QDate, Money or QString.
    struct CampoDettaglio
    {
        int riga;
        QVariant valore;
    };
    std::map<QString, CampoDettaglio> dettaglio;

    struct RigaPunti
    {
        int riga;
        int Invalidità;
        double PuntoRivalutato;
        std::array<double, 100> età;
    };
    std::vector<RigaPunti> punti;
};

// Reads the file's content; a malformed file gives its first error. The
// device is read line by line (twice: once for its encoding), never whole;
// chiaveLetta receives the key once line 1 has been read.
std::variant<FileTabellaTribunale, ErroreImportazione> LeggiFileTabellaTribunale(QIODevice &file, QString *chiaveLetta = nullptr);
std::variant<FileTabellaTribunale, ErroreImportazione> LeggiFileTabellaTribunale(const QByteArray &contenuto);

struct EsitoImportazione
{
    enum class Stato { Importata, Annullata, Rifiutata };
    Stato stato = Stato::Rifiutata;
    QString chiave;             // the key read from the file (empty if none)
    ErroreImportazione errore;  // when Rifiutata
    QString messaggio;          // when Rifiutata: the text of the error box
};

// Imports the file at percorso. When the key already exists, conferma is
// asked the overwrite question (its text) and answers true to go on; false
// leaves the archive unchanged (Annullata).
EsitoImportazione ImportaTabellaTribunale(Database &db, const QString &percorso,
                                          const std::function<bool(const QString &domanda)> &conferma);

// Italian number text ("1.234,56", "-0,5", "12") under the fixed rules;
// empty when it is not one.
std::optional<double> NumeroItaliano(const QString &testo);
