#pragma once
// The case archive without windows: the rows of the case list, their texts
// and orders, the next-number proposal, the in-use check of number and year,
// the reading of a case header, the copy of a case under a new number and
// the deletion of cases. Every write runs in one transaction and every value
// is bound.

#include "core/Funzioni.h"
#include "platform/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <optional>
#include <stdexcept>

// One case of the list, with the stored fields its orders need.
struct RigaPratica
{
    qint32 IDPratica = 0;
    qint64 NumeroPratica = 0;
    qint64 AnnoPratica = 0;
    qint64 ProgressivoPratica = 1;
    QString UltimaModifica;   // stored text "YYYY-MM-DD HH:MM:SS", empty when none
    int TipoPratica = 0;
    QString Danneggiato;
    QString Defunto;
    QString Controparte;
    QString Causale;
    // Shown texts.
    QString strNumero;        // "15/2009", "15/2009-2"
    QString strAggiornamento;
    QString strTitolo;
};

// "15/2009", with "-" and the progressive when it is above 1.
QString TestoNumeroPratica(qint64 numero, qint64 anno, qint64 progressivo);
// 0 "risarcim. diretto", 1 "jure proprio", 2 "jure hereditatis".
QString TestoTitoloDiritto(int tipo);
// The stored date and time as the list shows it: "dd-MM-yyyy HH:mm:ss".
QString TestoUltimaModifica(const QString &memorizzata);
// "Archivio Pratiche - [n pratiche trovate su N]" (" pratica trovata" for one).
QString DidascaliaArchivioPratiche(qint64 trovate, qint64 totale);

// The condition of the list: a SQL condition with "?" placeholders and the
// values bound to them (empty for none).
struct CriterioPratiche
{
    QString strCondizione;
    QVariantList valori;
    bool vuoto() const { return strCondizione.isEmpty(); }
};
// The condition of a typed number and year.
CriterioPratiche CriterioNumeroAnno(const QString &numero, const QString &anno);

// Every case meeting the condition, in the list's first order (year,
// number, progressive, all descending).
QVector<RigaPratica> LeggiPratiche(Database &db, const CriterioPratiche &criterio = {});

// Kind filter of the list: 0 all, 1 injury cases only, 2 death cases only.
bool PassaFiltroTipo(const RigaPratica &riga, int filtro);

// Orders of the list, by the column clicked.
enum class CampoOrdine { NumeroPratica, UltimaModifica, TipoPratica, Danneggiato, Defunto, Controparte };
struct OrdinePratiche
{
    CampoOrdine campo = CampoOrdine::NumeroPratica;
    bool discendente = true;
};
// Stable sort on the stored fields; texts compared without regard to ASCII
// case, as the archive compares them.
void OrdinaPratiche(QVector<const RigaPratica *> &righe, const OrdinePratiche &ordine);

// The next number and year: the latest case's number + 1 in its year (the
// highest year, then its highest number), "1" and the current year in an
// empty archive.
struct PropostaNumero
{
    QString strNumero;
    QString strAnno;
};
PropostaNumero ProponiNumeroPratica(Database &db, int annoCorrente);

// Some case (whatever its progressive) holds this number and year.
bool PraticaInUso(Database &db, const QString &numero, const QString &anno);

// The header fields of a stored case.
struct IntestazioneMemorizzata
{
    QString strNumero;
    QString strAnno;
    qint64 ProgressivoPratica = 1;
    QString Danneggiato, CFDanneggiato, Defunto, Controparte, Causale;
    QString Attività, DocumentazioneReddito, Lesioni, AttestazioneMedica, AssicurazionePrevidenziale, StatoDiFamiglia;
};
// Throws DatabaseError when the case is not in the archive.
IntestazioneMemorizzata LeggiIntestazionePratica(Database &db, qint32 idPratica);
// The six further texts of the stored header into the case.
void CopiaTestiAggiuntivi(const IntestazioneMemorizzata &r, IntestazionePratica &p);

// Thrown when the number and year were taken before the copy was written.
class PraticaGiaInserita : public std::runtime_error
{
public:
    PraticaGiaInserita() : std::runtime_error("Pratica già inserita") {}
};

// Copies the case idSorgente under the number and year of the header: a new
// row (progressive 1, the header and the six texts from intestazione, kind
// tipo, UltimaModifica adesso, every other field from the source by name,
// notes included), its expenses and its advances under new keys, in one
// transaction. Returns the new case's id. On any failure nothing is written
// and the error is thrown (PraticaGiaInserita when the pair is in use).
qint32 CopiaPraticaConNuovoNumero(Database &db, qint32 idSorgente, const IntestazionePratica &intestazione, int tipo,
                                  const QDateTime &adesso);

// What a save compares: the stored case's save counter, UltimaModifica and
// the digest of its row and grids, with who made that save when this
// program made it; and which case the row holds.
struct VersionePratica
{
    std::int64_t contatore = 0;     // saves recorded beside the case (0: none)
    QString strUltimaModifica;      // Pratiche.UltimaModifica as stored, empty when Null
    QString strImpronta;            // ImprontaPratica
    QString strPratica;             // number, year and progressive: "12/2025-2"
    QString strUtente;              // who made the last save; empty when unknown
    QString strComputer;            // (a save by an earlier version, a restore)
    // Any change by any program changes the digest, also one made within
    // the second of UltimaModifica by a program that keeps no counter.
    bool stessa(const VersionePratica &altra) const
    {
        return contatore == altra.contatore && strUltimaModifica == altra.strUltimaModifica && strImpronta == altra.strImpronta;
    }
    // The row still holds the case read: a row under its key with another
    // number, year or progressive is another case (the read one was deleted).
    bool stessaPratica(const VersionePratica &altra) const { return strPratica == altra.strPratica; }
};
// The digest (hex SHA-256) of the case's Pratiche row and of its expense
// and advance rows, every stored column with its type; empty when the case
// is not in the archive.
QString ImprontaPratica(Database &db, qint32 idPratica);
// The version of a case; empty when the case is not in the archive.
std::optional<VersionePratica> LeggiVersionePratica(Database &db, qint32 idPratica);
// Inside the save's transaction, after the case is written: the counter
// given, this program's user and computer, the time the save wrote into
// UltimaModifica and the digest of what it wrote; the version it leaves.
VersionePratica RegistraVersionePratica(Database &db, qint32 idPratica, std::int64_t contatore, const QDateTime &quando);
// The version as the header read it; PraticaCorrente keeps it.
std::optional<VersionePratica> VersioneLetta(const IntestazionePratica &pratica);
void ImpostaVersioneLetta(IntestazionePratica &pratica, const VersionePratica &versione);
// The stored version of the case idPratica into pratica, unless a window
// opened before (the header's) already took it: a save made since the first
// reading is told at this program's save. False when the case is no longer
// in the archive, or its key now holds another case.
bool FissaVersioneLetta(Database &db, qint32 idPratica, IntestazionePratica &pratica);
// "dall'utente ROSSI (computer ufficio-2) il 28-12-2026 alle 10:15:00"; the
// user left out when unknown, the date when the case holds none.
QString TestoAutoreVersione(const VersionePratica &versione);
// The stored header's fields into the case (a reload).
void RileggiIntestazionePratica(Database &db, IntestazionePratica &pratica);

// The first case of the list that another program holds open.
class PraticaApertaAltrove : public std::runtime_error
{
public:
    PraticaApertaAltrove(qint32 id, QString testo) : std::runtime_error("Pratica aperta in un altro programma"), idPratica(id), strTesto(std::move(testo)) {}
    qint32 idPratica;
    QString strTesto;   // the message, the case named by number and year
};

inline const QString strPraticaMancante = QStringLiteral("La pratica non è più presente nell'archivio.");
// The save of a case deleted since it was read: "La pratica 12/2025 è
// stata cancellata in un altro programma."
QString TestoPraticaCancellataAltrove(const QString &pratica);

// Deletes the cases with their expenses and advances, all in one
// transaction; throws, having deleted nothing, on any failure, and
// PraticaApertaAltrove when another program holds one of them open.
void CancellaPratiche(Database &db, const QList<qint32> &idPratiche);
