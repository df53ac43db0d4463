#pragma once
// The ledger work table Scal: one row per dated event of the case open in the
// calculation window. It is a TEMP table of each connection, so two users (or
// two connections) never see each other's rows. All access goes through this
// class with bound values; failures raise DatabaseError.

#include "core/Money.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

struct RigaTabellaScal
{
    qint32 lngID = 0;
    QDate dData;
    std::optional<Money> curAnticipoE;   // empty: a row without amount
    std::optional<Money> curAnticipoL;
    QString strCausale;
    bool bTassoAuto = false;
    bool bEuro = false;
    bool bImputazioneACapitale = false;
    bool bPrimoMovimento = false;
    std::optional<float> sngTasso;
    std::optional<int> intTipoMovimento; // user rows only: 0 expense, 1 advance
    std::optional<qint32> lngIDMovimento;

    bool operator==(const RigaTabellaScal &) const = default;
};

class TabellaScal
{
public:
    explicit TabellaScal(Database &db) : m_db(db) {}

    // Creates the TEMP table on the connection when it is not there yet.
    static void Crea(Database &db);

    // 1 + the highest key, 1 for an empty table.
    qint32 ProssimoID();
    // Inserts the row with a new key (the row's own key is ignored) and
    // returns the key.
    qint32 Inserisci(const RigaTabellaScal &riga);
    // Inserts the rows with consecutive new keys; returns the keys.
    std::vector<qint32> InserisciRighe(const std::vector<RigaTabellaScal> &righe);
    // Empties the table (a case is loaded).
    void Svuota();
    // Removes one row (a dropped grid row).
    void Elimina(qint32 id);
    // Rewrites the grid-owned fields of the row with the key lngID (date,
    // amounts, description, TassoAuto, currency, imputation); false when no
    // row has that key.
    bool AggiornaMovimento(const RigaTabellaScal &riga);
    // Every row, by key.
    std::vector<RigaTabellaScal> Righe();

    // Ledger run operations.
    // Deletes the program-made rows: those marked TassoAuto, the legal-rate
    // rows (no movement type, so not a user row) and the biological-damage row.
    void EliminaRigheDelProgramma();
    // Replaces every user row (expense or advance) with the given ones; a row
    // with a key keeps it, a row without one takes a new key. Returns the keys.
    std::vector<qint32> SostituisciMovimentiUtente(const std::vector<RigaTabellaScal> &righe);
    // What the rate carry needs of every row, in no order.
    struct RigaTasso
    {
        qint32 lngID = 0;
        QDate dData;
        std::optional<float> sngTasso;
        bool bTassoAuto = false;
        bool bUtente = false;   // an expense or an advance
    };
    std::vector<RigaTasso> RigheTasso();
    // Writes sngTasso of each given row.
    void AggiornaTassi(const std::vector<RigaTasso> &righe);
    // Removes the program-made rows dated outside [inizio, fine]; user rows stay.
    void EliminaRigheDelProgrammaFuoriDate(const QDate &inizio, const QDate &fine);
    // Rows dated inside [inizio, fine] in walk order: Data ascending,
    // AnticipoE descending, Causale ascending (key last, for a fixed order).
    std::vector<RigaTabellaScal> RigheCammino(const QDate &inizio, const QDate &fine);

private:
    Database &m_db;
};

// A savepoint on the connection: released by Conferma, rolled back otherwise.
// Unlike Transaction it takes no write lock on the archive: the run writes
// only the connection's own TEMP table.
class SavepointScal
{
public:
    explicit SavepointScal(Database &db);
    ~SavepointScal();
    void Conferma();
    SavepointScal(const SavepointScal &) = delete;
    SavepointScal &operator=(const SavepointScal &) = delete;

private:
    Database &m_db;
    bool m_aperto = false;
};
