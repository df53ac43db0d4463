#pragma once
// The schema catalogue of the archive: every table of fixed name, the layout
// of the two table families (point tables "DB_<key>", survival tables
// "DP_<key>"), each field with its Jet type, size, decimals, default and
// display format. It creates a new archive, drives the upgrade, and gives the
// type of every column to the readers, the data loader and the copies.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class Database;

// The Jet type numbers, as the field definitions carry them.
enum class TipoCampo {
    Booleano = 1,
    Byte = 2,
    Intero = 3,
    Lungo = 4,
    Valuta = 5,
    Singolo = 6,
    Doppio = 7,
    Data = 8,
    Testo = 10,
    Memo = 12,
    Float = 21,
};

struct DefinizioneCampo
{
    QString nome;
    TipoCampo tipo = TipoCampo::Testo;
    int dimensione = 0;        // Text(n); 0 when no size is given
    int decimali = -1;         // display decimal places, -1 none
    QString formato;           // display Format ("Currency", "Percent", "True/False")
    QString predefinito;       // SQL literal of the DEFAULT clause, empty for none
    bool nocase = false;       // COLLATE NOCASE
    bool chiavePrimaria = false;
    bool conOra = false;       // a Date column holding date and time
    int passo = 0;             // the upgrade step that adds it to an older archive, 0 for none
    int posizioneOrdinale = -1; // the upgrade's ordinal position (kept, never applied)

    // The column clause of CREATE TABLE / ADD COLUMN.
    QString ddl() const;
};

struct DefinizioneIndice
{
    QString nome;       // the Jet name; the SQLite index is "<table>__<name>"
    QStringList campi;
    bool unico = false;
    int passo = 0;      // the upgrade step that creates it, 0 for none
};

struct DefinizioneTabella
{
    QString nome;
    std::vector<DefinizioneCampo> campi;
    std::vector<DefinizioneIndice> indici;
    int passo = 0;          // the upgrade step that creates the table, 0 for none
    bool temporanea = false; // created on each connection (the ledger work table)

    const DefinizioneCampo *campo(const QString &nome) const;
    // CREATE TABLE with every field (or, for the older layout, without the
    // fields that the upgrade adds).
    QString ddl(bool senzaCampiAggiunti = false) const;
    QStringList ddlIndici(bool senzaIndiciAggiunti = false) const;
};

// The tables of fixed name, in the documented order (Scal included).
const std::vector<DefinizioneTabella> &TabelleSchema();
// A table of fixed name, or one of a family by its prefix; empty when the
// name belongs to neither. Names are compared as the catalogue probes do.
std::optional<DefinizioneTabella> DefinizioneDi(const QString &nomeTabella);
// The layout of a point table "DB_<key>" (Invalidità, PuntoRivalutato,
// "1".."100"), of its template TabellaTribunaleVuota (no key), of the
// survival table "DP_<key>" and of AumentoPersonalizzato.
DefinizioneTabella LayoutTabellaPunti(const QString &nome, bool conChiave = true);
DefinizioneTabella LayoutTabellaSopravvivenza(const QString &nome);
DefinizioneTabella LayoutAumentoPersonalizzato();

// Names of the two empty provisional macro-permanent tables of the upgrade.
inline const QString TabellaMacroMaschi2011 = QStringLiteral("MACROpermanente_Maschi_2011_-_Test_non_ufficiale");
inline const QString TabellaMacroFemmine2011 = QStringLiteral("MACROpermanente_Femmine_2011_-_Test_non_ufficiale");

struct OpzioniSchema
{
    // An archive of the layout before the upgrade: without the fields,
    // indexes and tables the upgrade adds (test fixtures of the upgrade).
    bool layoutPrecedente = false;
};

// Creates every table and index of the catalogue on an empty archive, inside
// the caller's transaction, and the one Preferenze row. The reference rows
// and the provisional point tables come from the upgrade's seed routines.
void CreaSchemaArchivio(Database &db, OpzioniSchema opzioni = {});
// The ledger work table, private to the connection.
void CreaTabellaScal(Database &db);
// The Preferenze row of a new archive (design starting values).
void InserisciRigaPreferenze(Database &db);

// Converts a value to the column's type for binding: Boolean to 0/1, Byte,
// Integer and Long range-checked, Currency to Money, Single through float,
// Date to ISO text. Throws DatabaseError when the value does not fit.
QVariant ValorePerCampo(const DefinizioneCampo &campo, const QVariant &valore);
// The stored value read back as the column's type (Money, bool, float, QDate,
// QDateTime, qint64, double, QString); a null QVariant for Null. Throws
// DatabaseError, naming the field, for a value this program never stores
// there: text in a number, yes/no or amount, a date that is no day of the
// calendar, a fraction in an integer, a blob anywhere, a NUL in a text.
QVariant ValoreDaCampo(const DefinizioneCampo &campo, const QVariant &memorizzato);
// A stored date, "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", a day of the
// calendar and a time of the day; nothing for any other text.
std::optional<std::pair<QDate, QTime>> LeggiDataMemorizzata(QByteArrayView testo);

// The most characters a text of the field holds: its size for a Text(n);
// for a Text of no size the most a line field of the windows takes (32,767);
// for a Memo (or a field no table declares) a mebicharacter, far beyond any
// note a person types. Copies are refused past it (SorgenteCifrata).
inline constexpr int CaratteriMassimiMemo = 1 << 20;
// Every writer of a text goes through ValorePerCampo, which refuses one
// longer than this, so that the check of the archive never refuses what
// the program wrote.
int LunghezzaMassimaTesto(const DefinizioneCampo *campo);
// "Testo di 40.000 caratteri nel campo X, che ne ammette al massimo 32.767".
QString TestoTroppoLungo(const QString &campo, qint64 caratteri, int massimo);
