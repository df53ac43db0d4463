#pragma once
// The merge of a copy into the archive, case by case: the copy's preferences
// replace the archive's, a case only in the copy is added under a new key, a
// case in both is written over only when the copy's time stamp is strictly
// later, a case only in the archive is never touched. Cases are matched by
// number, year and progressive, never by key; every added row takes a new key
// of its own table.
//
// The whole merge is one transaction, which holds the archive's write lock
// from the safety copy to the commit. Each case (its row, advances and
// expenses) is one savepoint: a failing step is rolled back to its start and
// the caller is asked whether to run it again or to give up, which rolls
// back the whole merge. No widget is used here.

#include "platform/Database.h"
#include "platform/SourceArchive.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A step that failed, as the caller's Retry/Cancel box shows it.
struct ErroreFusione
{
    int numero = 0;
    QString descrizione;
    QString sorgente;   // the routine: "AggiungiPratiche", "AggiornaAcconti", ...
    // The copy's case being written ("12/2020-1") and the table of the row
    // that failed; empty outside the cases.
    QString pratica;
    QString tabella;
};

// A case of a copy (or of an old archive) whose number, year and progressive
// another case of it came with first: it is kept under the next free
// progressive of its number and year.
struct PraticaRinumerata
{
    qint64 numero = 0;
    qint64 anno = 0;
    qint64 vecchio = 0;
    qint64 nuovo = 0;
    QString danneggiato;
};

// A row of the copy that cannot be told to belong to one of its cases: it
// is not restored, nor is anything of a case whose rows it may be.
struct RigaScartata
{
    QString tabella;
    QString riga;     // "IDAcconto 17", "n. 3" (its place), "pratica n. 5/2020"
    QString motivo;
};

struct OpzioniFusione
{
    // The time stamp of a matched copy case without UltimaModifica: the
    // copy file's modification time (or that of its medium).
    QDateTime dataCopia;
    // An encrypted copy of the archive made, under the merge's lock, before
    // anything changes; empty for none.
    QString copiaDiSicurezza;
    QString chiaveCopiaDiSicurezza;
    // Asked after a failed step: true runs it again, false gives up (the
    // merge is rolled back). Unset: give up at once.
    std::function<bool(const ErroreFusione &errore)> riprova;
    // Called with each step's name before it runs ("sicurezza", "lettura",
    // "preferenze", "decisioni", then for each case "pratica" and the names
    // of its routines, "AggiornaPratiche", "AggiornaAcconti", ..., and at the
    // end "conferma"); a test throws from it.
    std::function<void(const QString &passo)> guasto;
};

struct EsitoFusione
{
    bool completata = false;   // committed; false: rolled back after a cancel
    int aggiornate = 0;
    int aggiunte = 0;
    std::vector<PraticaRinumerata> rinumerate;
    // The first rows left out of each kind (child rows, cases), and how
    // many there were in all.
    std::vector<RigaScartata> scartate;
    std::int64_t scartateInTutto = 0;
};

// The most lines a list of the final message names; the rest are counted.
inline constexpr int RigheScartateElencate = 20;

// Throws ErroreProgramma, before anything changes, for a copy without one
// of the case tables.
EsitoFusione FondiArchivio(Database &archivio, SourceArchive &copia, const OpzioniFusione &opzioni);

// The lines of the final message: each renumbered case with its number,
// year and both progressives; each row left out with its table and why;
// past RigheScartateElencate (or the rows given, of inTutto), a last line
// with how many more.
QString TestoPraticheRinumerate(const std::vector<PraticaRinumerata> &rinumerate);
QString TestoRigheScartate(const std::vector<RigaScartata> &scartate, std::int64_t inTutto = 0);

// A case as the messages name it: "5/2024-1 (Rossi Mario)", "?" for a
// part without a value, the injured party when there is one.
QString EtichettaPratica(const TabellaSorgente &pratiche, std::size_t riga);

// The highest progressive in use for each number and year, and the next
// free one for a case that repeats another's triple. Null parts never
// repeat (the archive's index lets any number of them stand).
class ProgressiviLiberi
{
public:
    // A triple in use (of the archive or of the copy): its progressive is taken.
    void usa(const QVariant &numero, const QVariant &anno, const QVariant &progressivo);
    // The cases of the copy, one by one in their order: none for a triple
    // met for the first time; for one an earlier case came with, the case
    // under one above the highest progressive of its number and year, which
    // it becomes (the injured party left to the caller).
    std::optional<PraticaRinumerata> rinumera(const QVariant &numero, const QVariant &anno, const QVariant &progressivo);

private:
    QHash<QString, qint64> m_massimo;
    QSet<QString> m_viste;
};

// The fields of a case that the restores carry over, in order: the list of
// the case copy, then the eight increase and decrease fields of the Rome
// tables. IDPratica is not among them.
const QStringList &CampiCopiaPratiche();

// The fields of an advance and of an expense that the restores and the
// import carry over, in order.
const QStringList &CampiCopiaAcconti();
const QStringList &CampiCopiaSpese();
// Number, year and progressive of a case as one key, by which archives
// match their cases; a Null part matches Null only.
QString TernaPratica(const QVariant &numero, const QVariant &anno, const QVariant &progressivo);

// The safety copy of the archive: an encrypted copy (the archive's own key)
// written beside `file` and then put in its place, readable by its owner
// only. It is read through a connection of its own, so the caller may hold
// the archive's write lock meanwhile.
void CopiaDiSicurezza(Database &archivio, const QString &file, const QString &chiave);

