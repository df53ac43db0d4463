/*
 * Merges a backup copy into the live archive inside one outer transaction, so the cases, their
 * child rows and the preferences are confirmed together or not at all. The copy is read into
 * memory, with rows of doubtful ownership left out. Each remaining case is then matched by number,
 * year and progressive, and is added, used to overwrite an older one, or passed over. Every stage
 * runs as a nested step that can be undone and retried alone, and the reading must come before the
 * decisions, which fill the two work lists the writing follows. The rest builds the texts that
 * report the outcome and makes the safety copy taken before the merge.
 */
#include "backup/FusioneArchivio.h"
#include "core/Errori.h"
#include "db/AccessoArchivio.h"
#include "db/SchemaArchivio.h"
#include "db/SorgentiArchivio.h"
#include "platform/CopiaDatabase.h"
#include "platform/FileECartelle.h"
#include "platform/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace {

// The user gave up in the Retry/Cancel box.
struct Annullata
{
};


// A time stamp of the copy: a date-time, a date, or a text in the stored or
// the day-first form. Anything else is no date.
QDateTime comeDataOra(const QVariant &v)
{
    // A typed date-time is returned as it is. A typed date takes midnight, so a copy dated 5 March
    // is older than an archive row stamped 00:00:01 on that day.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    // The trimmed text must fit a whole format, so the order of the list settles no ambiguity:
    // "05-03-2024" fails the year-first forms and is read as 5 March at midnight. For formats
    // without hours, the date alone is tried when the date-time parse fails.
    for (const char *formato : {"yyyy-MM-dd HH:mm:ss", "dd-MM-yyyy HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd", "dd-MM-yyyy", "dd/MM/yyyy"}) {
        const QString f = QString::fromLatin1(formato);
        QDateTime d = QDateTime::fromString(t, f);
        if (!d.isValid() && !f.contains(QLatin1Char('H')))
            d = QDateTime(QDate::fromString(t, f), QTime(0, 0));
        if (d.isValid())
            return d;
    }
    // Thrown while decidi runs, this reaches the retry handler of passo instead of letting an
    // unreadable stamp pass for an old or a new one.
    throw ErroreTipoNonCorrispondente();
}

// The table a copy routine writes.
QString tabellaDellaRoutine(const QString &routine)
{
    // Matches the end of the routine's name: "AggiornaSpeseDanniMateriali" gives
    // "SpeseDanniMateriali". The comparison is case-sensitive, so step names such as "pratica" or
    // "conferma" match nothing and give an empty table name.
    for (const char *t : {"Acconti", "SpeseDanniMateriali", "Pratiche"})
        if (routine.endsWith(QLatin1String(t)))
            return QString::fromLatin1(t);
    return QString();
}

// Pairs the archive's definition of a field, which decides how a value is converted, with the
// column it has in the copy. campiDa resolves the pair once per table, so the loops over rows need
// no search by name.
struct CampoCopiato
{
    DefinizioneCampo definizione;
    int colonnaCopia = -1;   // -1: the copy lacks it
};

// What one child table needs: the fields written, the copy's rows by case.
struct TabellaFiglia
{
    QString nome;
    QString chiave;
    // Holds just the rows whose case is certain. The rejected ones are reported and dropped while
    // the table is being read.
    TabellaSorgente righe;
    std::vector<CampoCopiato> campi;
    // From the copy's IDPratica to positions in righe.righe. Positions stay good while that vector
    // grows, where pointers to its rows would not.
    QHash<qint64, std::vector<std::size_t>> perPratica;
    QString sqlInserisci;
    QString sqlCancella;
};

// Carries one merge from start to end. It keeps references to the archive, the copy and the
// options, so the three must outlive it. Steps pass their results on through the members, and a
// step that can be retried must therefore reset what it fills before filling it again.
class Fusione
{
public:
    Fusione(Database &archivio, SourceArchive &copia, const OpzioniFusione &opzioni)
        : m_db(archivio), m_copia(copia), m_o(opzioni) {}

    EsitoFusione esegui();

private:
    template <typename F>
    void passo(const QString &nome, F &&lavoro);
    // Calls the caller's hook, if there is one, with the name of the point reached. It runs inside
    // the try blocks, so an exception thrown by the hook follows the same path as a real failure
    // at that point.
    void guasto(const QString &nome) const
    {
        if (m_o.guasto)
            m_o.guasto(nome);
    }

    void copiaPreferenze();
    void leggi();
    void decidi();
    std::vector<CampoCopiato> campiDa(const QString &tabella, const QStringList &elenco, const TabellaSorgente &sorgente);
    QVariant CopiaCampo(const CampoCopiato &campo, const TabellaSorgente &sorgente, std::size_t riga,
                        const std::optional<QVariant> &ricaduta) const;
    // An empty optional means that the field has no special default, which differs from a default
    // that is itself null.
    std::optional<QVariant> ricaduta(const QString &campo, std::size_t riga) const;
    // Each takes the case's row in the copy's case table.
    std::int32_t AggiungiPratiche(std::size_t riga);
    std::int32_t AggiornaPratiche(std::size_t riga);
    void copiaFigli(TabellaFiglia &t, const QString &routine, std::size_t riga, std::int32_t idArchivio, bool cancellaPrima);
    void preparaIstruzioni();
    void scriviPratica(Statement &s, std::size_t riga, int primo);
    // The child rows of the cases restored; the rows no case can be told to
    // own, and the cases that may own them, left out.
    void leggiFigli();
    // The flag tells whether the entry is a whole case or a child row, and so which of the two
    // listing limits it uses up.
    void scarta(RigaScartata &&riga, bool pratica);

    // 1 + the highest key of the table, inside the merge's transaction (the
    // rule of ProssimoID, with its checks made once for the whole merge).
    std::int32_t chiaveSuccessiva(const QString &tabella, const QString &campo);
    Statement &istruzione(const QString &sql);

    Database &m_db;
    SourceArchive &m_copia;
    const OpzioniFusione &m_o;
    QString m_routine;
    // Prepared statements by their SQL text. The unique_ptr keeps a statement at one address, so a
    // reference from istruzione stays valid when others are added.
    std::map<QString, std::unique_ptr<Statement>> m_istruzioni;

    TabellaSorgente m_pratiche;
    std::vector<CampoCopiato> m_campiPratiche;
    TabellaFiglia m_acconti;
    TabellaFiglia m_spese;
    int m_colonnaVizarDaMorte = -1;
    QHash<QString, std::int32_t> m_archivio;   // terna -> IDPratica
    // Rows of the copy's case table.
    std::vector<std::size_t> m_daAggiornare;
    std::vector<std::size_t> m_daAggiungere;
    // Rows of the copy's case table that must not be restored. leggiFigli fills the set and decidi
    // skips its members.
    QSet<std::size_t> m_escluse;
    // From a row of the copy's case table to the progressive that replaces its own. A row missing
    // here keeps the number it has.
    QHash<std::size_t, qint64> m_progressivoNuovo;
    int m_campoProgressivo = -1;   // in m_campiPratiche
    std::vector<PraticaRinumerata> m_rinumerate;
    std::vector<RigaScartata> m_scartate;
    // Counts every rejected row and case, including those beyond the listing limits, so the report
    // can say how many are not shown.
    std::int64_t m_scartateInTutto = 0;
    int m_righeScartateElencate = 0;
    int m_praticheScartateElencate = 0;
    // The copy's case being written, named only when a step fails.
    std::optional<std::size_t> m_rigaCorrente;
    int m_colonnaId = -1;
    QDateTime m_adesso;
    QString m_sqlAggiungi;
    QString m_sqlAggiorna;
    // Columns of number, year and progressive, in the order TernaPratica takes them. decidi stops
    // the merge if one is absent, before AggiornaPratiche uses them as indexes.
    std::array<int, 3> m_colonneTerna{-1, -1, -1};
};

// Runs one piece of work in a nested transaction and repeats it for as long as it fails and the
// caller asks to retry. Undoing the inner transaction drops what this attempt wrote and keeps the
// earlier steps. The work starts again from its beginning, so it must not rely on anything a
// failed attempt left in memory.
template <typename F>
void Fusione::passo(const QString &nome, F &&lavoro)
{
    for (;;) {
        // Set again at each attempt. The writing methods replace it with their own names, so an
        // error reports the routine that was running and not just the step.
        m_routine = nome;
        // Optional because opening the nested transaction can fail too. The handler then finds
        // nothing to roll back and still reports the error.
        std::optional<Transaction> punto;
        try {
            punto.emplace(m_db);
            guasto(nome);
            lavoro();
            punto->commit();
            return;
        } catch (const Annullata &) {
            // Annullata does not derive from std::exception, so giving up cannot be taken for an
            // error to retry. It goes straight up to esegui.
            throw;
        } catch (const std::exception &e) {
            // A failure of the rollback itself is swallowed because the first error is the one
            // worth reporting. The test of the outer transaction that follows decides whether
            // going on is possible.
            try {
                if (punto)
                    punto->rollback();
            } catch (...) {
            }
            // An engine that gave the whole transaction up (a full disk, an
            // I/O error) leaves nothing to retry: the archive is as it was.
            if (!m_db.inTransazione())
                throw ErroreProgramma(NumeroErrore(e), QStringLiteral("L'archivio ha annullato le modifiche del ripristino: %1")
                                                           .arg(DescrizioneErrore(e)));
            // The case label and the table are filled only while a case is being written. During
            // reading and deciding there is no current row and both stay empty.
            const ErroreFusione errore{NumeroErrore(e), DescrizioneErrore(e), m_routine,
                                       m_rigaCorrente ? EtichettaPratica(m_pratiche, *m_rigaCorrente) : QString(),
                                       m_rigaCorrente ? tabellaDellaRoutine(m_routine) : QString()};
            // Without a callback there is nobody to ask, and the first failure gives the merge up.
            if (!m_o.riprova || !m_o.riprova(errore))
                throw Annullata{};
        }
    }
}

// Returns the cached statement for this text, preparing it at first use, ready to be bound from
// the start. Two calls with the same text return the same object, so the second call ends any use
// of the first.
Statement &Fusione::istruzione(const QString &sql)
{
    std::unique_ptr<Statement> &s = m_istruzioni[sql];
    if (!s)
        s = std::make_unique<Statement>(m_db, sql);
    // The reset lets a statement run again after a failed attempt or after a single step. Bindings
    // survive a reset, so they are cleared apart, otherwise a parameter left unbound would carry
    // the value of the previous row.
    s->reset();
    s->clearBindings();
    return *s;
}

// The maximum is read again for each new row and sees the rows inserted so far in this
// transaction, so consecutive calls give consecutive keys only if the row is inserted between
// them. With keys 3 and 7 the result is 8. A highest key that has just been deleted is given out
// again.
std::int32_t Fusione::chiaveSuccessiva(const QString &tabella, const QString &campo)
{
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(QuotaIdentificatore(campo), QuotaIdentificatore(tabella));
    if (!m_istruzioni.count(sql)) {
        // The first key of a table with every check; then the query alone.
        const std::int32_t k = ProssimoID(m_db, tabella, campo);
        // Being in the cache is the sign that the full checks were passed. The statement is
        // prepared after ProssimoID returns, so if that call throws, the next attempt makes the
        // checks again.
        istruzione(sql);
        return k;
    }
    Statement &s = istruzione(sql);
    // On an empty table MAX yields one null row, and the first key is 1. The sum is made in 64
    // bits, so a highest key of 2147483647 gives 2147483648 and is refused below instead of
    // wrapping to a negative number.
    const std::int64_t prossimo = s.step() && !s.isNull(0) ? s.int64(0).value_or(0) + 1 : 1;
    if (prossimo > std::numeric_limits<std::int32_t>::max())
        throw DatabaseError(QStringLiteral("Le chiavi della tabella %1 sono esaurite.").arg(tabella));
    return static_cast<std::int32_t>(prossimo);
}

// Keeps the order of elenco, on which both the placeholders and the bindings rely. A field needs a
// definition in the schema and a column in the archive to be kept. If the table has no definition
// the result is empty.
std::vector<CampoCopiato> Fusione::campiDa(const QString &tabella, const QStringList &elenco, const TabellaSorgente &sorgente)
{
    const std::optional<DefinizioneTabella> def = DefinizioneDi(tabella);
    const QStringList presenti = m_db.Campi(tabella);
    std::vector<CampoCopiato> r;
    for (const QString &nome : elenco) {
        const DefinizioneCampo *d = def ? def->campo(nome) : nullptr;
        bool nellArchivio = false;
        for (const QString &p : presenti)
            nellArchivio = nellArchivio || NomiUguali(p, nome);
        // A field the archive lacks is left out, as the copy rule skips it.
        if (!d || !nellArchivio)
            continue;
        // A field the copy lacks is still kept, with column -1, so that an added row receives a
        // default for it.
        r.push_back(CampoCopiato{*d, sorgente.colonna(nome)});
    }
    return r;
}

// Defaults for case fields the copy may lack. UltimaModifica takes the time of the merge,
// TipoPratica becomes 1 when VizarDaMorte is true in the same row and 0 otherwise, and
// ColonnaScelta becomes 1. scriviPratica asks for a default for each field, but CopiaCampo uses it
// only when the column is absent.
std::optional<QVariant> Fusione::ricaduta(const QString &campo, std::size_t riga) const
{
    if (campo == QLatin1String("UltimaModifica"))
        return QVariant(m_adesso);
    if (campo == QLatin1String("TipoPratica")) {
        const bool morte = m_colonnaVizarDaMorte >= 0 && m_pratiche.righe[riga].at(m_colonnaVizarDaMorte).toBool();
        return QVariant::fromValue<qint64>(morte ? 1 : 0);
    }
    if (campo == QLatin1String("ColonnaScelta"))
        return QVariant::fromValue<qint64>(1);
    return std::nullopt;
}

// Chooses the value in three stages: the copy's column, then the special default, then a neutral
// value for the type. The choice depends on the column and not on its content: a null in an
// existing column goes through ValorePerCampo and does not call up the default.
QVariant Fusione::CopiaCampo(const CampoCopiato &campo, const TabellaSorgente &sorgente, std::size_t riga,
                             const std::optional<QVariant> &valoreDiRicaduta) const
{
    if (campo.colonnaCopia >= 0)
        return ValorePerCampo(campo.definizione, sorgente.righe[riga].at(campo.colonnaCopia));
    if (valoreDiRicaduta)
        return ValorePerCampo(campo.definizione, *valoreDiRicaduta);
    // Numbers and yes/no fields start from zero, while dates and texts stay null, which keeps "not
    // given" distinct from a date or an empty text.
    switch (campo.definizione.tipo) {
    case TipoCampo::Booleano:
        return QVariant::fromValue<qint64>(0);
    case TipoCampo::Byte:
    case TipoCampo::Intero:
    case TipoCampo::Lungo:
    case TipoCampo::Valuta:
        return QVariant::fromValue<qint64>(0);
    case TipoCampo::Singolo:
    case TipoCampo::Doppio:
    case TipoCampo::Float:
        return QVariant(0.0);
    case TipoCampo::Data:
    case TipoCampo::Testo:
    case TipoCampo::Memo:
        return QVariant();
    }
    return QVariant();
}

void Fusione::copiaPreferenze()
{
    // The known fields are copied by name into the one row of the archive;
    // with no row in the copy the archive keeps its own.
    if (!m_copia.EsisteTabella(QStringLiteral("Preferenze")))
        return;
    // Only its first row is read: the archive has one.
    TabellaSorgente p;
    // Stays empty when the table has no rows, which is told apart from a first row made of nulls.
    std::optional<QVariantList> prima;
    // Returning false ends the walk after the first row. The table object p keeps no rows here and
    // serves to find the columns by name.
    m_copia.PercorriTabella(QStringLiteral("Preferenze"), QString(), p, [&prima](QVariantList &&r) {
        prima = std::move(r);
        return false;
    });
    if (!prima)
        return;
    // The list of names is the archive's own, so a field known only to the copy is not considered.
    const std::vector<CampoCopiato> campi = campiDa(QStringLiteral("Preferenze"), m_db.Campi(QStringLiteral("Preferenze")), p);
    QStringList assegnazioni, colonne, segnaposto;
    QVariantList valori;
    for (const CampoCopiato &c : campi) {
        // Unlike the cases, a field missing from the copy gets no default here. Writing one would
        // overwrite a setting of the archive with a value the copy does not contain.
        if (c.colonnaCopia < 0)
            continue;
        assegnazioni << QuotaIdentificatore(c.definizione.nome) + QStringLiteral(" = ?");
        colonne << QuotaIdentificatore(c.definizione.nome);
        segnaposto << QStringLiteral("?");
        valori << ValorePerCampo(c.definizione, prima->at(c.colonnaCopia));
    }
    // With no field in common the SET list would be empty, which is not valid SQL.
    if (valori.isEmpty())
        return;
    // Both statements take their parameters in the same order, so one binding loop serves the two.
    // The subquery confines the update to the row with the lowest rowid even if the table holds
    // more.
    const bool riga = ContaRecord(m_db, QStringLiteral("Preferenze")) > 0;
    Statement s = m_db.prepare(riga ? QStringLiteral("UPDATE \"Preferenze\" SET %1 WHERE rowid = (SELECT MIN(rowid) FROM \"Preferenze\")")
                                          .arg(assegnazioni.join(QStringLiteral(", ")))
                                    : QStringLiteral("INSERT INTO \"Preferenze\" (%1) VALUES (%2)")
                                          .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))));
    for (int i = 0; i < valori.size(); ++i)
        s.bind(i + 1, valori.at(i));
    s.execute();
}

// The order matters. leggiFigli needs the cases and the position of IDPratica to judge the child
// rows, and preparaIstruzioni needs the field lists of all three tables. A retry reads everything
// again and replaces the earlier content.
void Fusione::leggi()
{
    m_pratiche = m_copia.LeggiTabella(QStringLiteral("Pratiche"), OrdineDiLettura(QStringLiteral("Pratiche")));
    m_campiPratiche = campiDa(QStringLiteral("Pratiche"), CampiCopiaPratiche(), m_pratiche);
    // May be -1 in a copy without this field, and ricaduta then takes it as false.
    m_colonnaVizarDaMorte = m_pratiche.colonna(QStringLiteral("VizarDaMorte"));
    const int id = m_pratiche.colonna(QStringLiteral("IDPratica"));
    if (id < 0)
        throw ErroreProgramma(3265, QStringLiteral("La tabella Pratiche della copia non ha il campo IDPratica."));
    m_colonnaId = id;
    m_colonneTerna = {m_pratiche.colonna(QStringLiteral("NumeroPratica")), m_pratiche.colonna(QStringLiteral("AnnoPratica")),
                      m_pratiche.colonna(QStringLiteral("ProgressivoPratica"))};
    leggiFigli();
    preparaIstruzioni();
}

// Counts first and lists afterwards, so an entry over the limit still appears in the total. Cases
// and child rows have separate limits, because thousands of rejected payments would otherwise push
// the excluded cases out of the list. With a limit of L, L + 5 rows and 2 cases leave L + 2
// entries listed and a total of L + 7.
void Fusione::scarta(RigaScartata &&riga, bool pratica)
{
    ++m_scartateInTutto;
    int &elencate = pratica ? m_praticheScartateElencate : m_righeScartateElencate;
    if (elencate >= RigheScartateElencate)
        return;
    ++elencate;
    m_scartate.push_back(std::move(riga));
}

// A child row tells its case by the copy's IDPratica alone. A row without
// one, or naming no case of the copy, or a key two cases share, cannot be
// placed: it is left out, and so is every case it may belong to, so that
// no case is restored without payments or expenses it had. Only the rows
// of the cases restored are kept; of the others, the first are named and
// the rest counted.
void Fusione::leggiFigli()
{
    // Cleared here because a retry of the reading step comes through again and would count the
    // same rows twice.
    m_escluse.clear();
    m_scartate.clear();
    m_scartateInTutto = 0;
    m_righeScartateElencate = 0;
    m_praticheScartateElencate = 0;
    // How many cases of the copy carry each IDPratica. Null keys are not counted, so a lookup
    // gives absent, one, or a shared key.
    QHash<qint64, int> volte;
    for (const QVariantList &r : m_pratiche.righe)
        if (!r.at(m_colonnaId).isNull())
            ++volte[r.at(m_colonnaId).toLongLong()];
    bool senzaPratica = false;
    for (TabellaFiglia *t : {&m_acconti, &m_spese}) {
        t->righe = TabellaSorgente();
        t->perPratica.clear();
        int pratica = -1;
        int chiave = -1;
        std::size_t posizione = 0;
        // Finds the two columns when they become known, which is once the walk has begun. It is
        // called at the first row, or after the walk when the table is empty, so a missing
        // IDPratica is reported in either case. The child's own key may be absent, since it serves
        // only to name rejected rows.
        auto colonne = [&] {
            pratica = t->righe.colonna(QStringLiteral("IDPratica"));
            chiave = t->righe.colonna(t->chiave);
            if (pratica < 0)
                throw ErroreProgramma(3265, QStringLiteral("La tabella %1 della copia non ha il campo IDPratica.").arg(t->nome));
        };
        m_copia.PercorriTabella(t->nome, OrdineDiLettura(t->nome), t->righe, [&](QVariantList &&r) {
            if (pratica < 0)
                colonne();
            // Counted from 1 over accepted and rejected rows alike, so a rejected row without a
            // key can be named by its place in the reading order.
            ++posizione;
            const QVariant &v = r.at(pratica);
            QString motivo;
            if (v.isNull()) {
                // Raised for both child tables together: one ownerless expense is enough to cast
                // doubt on the cases without a key.
                senzaPratica = true;
                motivo = QStringLiteral("la riga non indica la sua pratica (IDPratica vuoto)");
            } else if (!volte.contains(v.toLongLong())) {
                motivo = QStringLiteral("la pratica con IDPratica %1 non è nella copia").arg(v.toLongLong());
            } else if (volte.value(v.toLongLong()) > 1) {
                motivo = QStringLiteral("più pratiche della copia hanno l'IDPratica %1").arg(v.toLongLong());
            }
            if (motivo.isEmpty()) {
                // The size before the insertion is the position the row is about to take, 0 for
                // the first one. The two lines cannot be exchanged.
                t->perPratica[v.toLongLong()].push_back(t->righe.righe.size());
                t->righe.righe.push_back(std::move(r));
            } else {
                const QVariant k = chiave < 0 ? QVariant() : r.at(chiave);
                scarta({t->nome, k.isNull() ? QStringLiteral("n. %1").arg(posizione) : QStringLiteral("%1 %2").arg(t->chiave, k.toString()),
                        motivo},
                       false);
            }
            return true;
        });
        if (pratica < 0)
            colonne();
        t->campi = campiDa(t->nome, t == &m_acconti ? CampiCopiaAcconti() : CampiCopiaSpese(), t->righe);
    }
    // This pass waits for both child tables, since a row without a case may turn up in the last
    // one. If two cases share the key 7 and one payment names 7, the payment is rejected above and
    // both cases are excluded here. A case without a key is still restored when no child row lacks
    // its own.
    for (std::size_t r = 0; r < m_pratiche.righe.size(); ++r) {
        const QVariant v = m_pratiche.righe[r].at(m_colonnaId);
        QString motivo;
        if (v.isNull() && senzaPratica)
            motivo = QStringLiteral("la pratica non ha IDPratica e la copia ha righe senza pratica che potrebbero essere sue");
        else if (!v.isNull() && volte.value(v.toLongLong()) > 1)
            motivo = QStringLiteral("un'altra pratica della copia ha lo stesso IDPratica %1").arg(v.toLongLong());
        if (motivo.isEmpty())
            continue;
        m_escluse.insert(r);
        scarta({QStringLiteral("Pratiche"), QStringLiteral("pratica n. ") + EtichettaPratica(m_pratiche, r), motivo}, true);
    }
}

// Sorts the copy's cases into those to add and those to update. A case in neither list is already
// in the archive in a version at least as recent, or cannot be compared by date, and is left
// alone.
void Fusione::decidi()
{
    m_archivio.clear();
    // The archive's time stamps by triple, kept beside the keys in m_archivio. An empty optional
    // records a case that has no stamp.
    QHash<QString, std::optional<QDateTime>> modifiche;
    Statement s = m_db.prepare(QStringLiteral("SELECT \"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", "
                                              "\"UltimaModifica\" FROM \"Pratiche\" ORDER BY \"IDPratica\""));
    // The second case of the copy with one triple is kept under the next
    // free progressive of its number and year: the highest among the
    // archive's cases and the copy's, so that no later case collides.
    ProgressiviLiberi progressivi;
    while (s.step()) {
        // Comes before the test for repeated triples and takes in each row of the archive, because
        // the highest progressive must be known for the whole table before any new one is given
        // out.
        progressivi.usa(s.value(1), s.value(2), s.value(3));
        const QString k = TernaPratica(s.value(1), s.value(2), s.value(3));
        if (m_archivio.contains(k))
            continue;   // the first row in key order, as the index seek finds it
        m_archivio.insert(k, static_cast<std::int32_t>(s.int64(0).value_or(0)));
        modifiche.insert(k, s.isNull(4) ? std::nullopt : s.dateTime(4));
    }

    const int numero = m_pratiche.colonna(QStringLiteral("NumeroPratica"));
    const int anno = m_pratiche.colonna(QStringLiteral("AnnoPratica"));
    const int progressivo = m_pratiche.colonna(QStringLiteral("ProgressivoPratica"));
    const int ultima = m_pratiche.colonna(QStringLiteral("UltimaModifica"));
    if (numero < 0 || anno < 0 || progressivo < 0)
        throw ErroreProgramma(3265, QStringLiteral("La tabella Pratiche della copia non ha i campi del numero della pratica."));
    m_daAggiornare.clear();
    m_daAggiungere.clear();
    m_progressivoNuovo.clear();
    m_rinumerate.clear();
    // A separate pass over the entire copy, excluded cases included, before the first renumbering.
    // If numbers were given out while reading, a new one could match a case further down.
    for (const QVariantList &r : m_pratiche.righe)
        progressivi.usa(r.at(numero), r.at(anno), r.at(progressivo));
    for (std::size_t n = 0; n < m_pratiche.righe.size(); ++n) {
        if (m_escluse.contains(n))
            continue;
        const QVariantList &riga = m_pratiche.righe[n];
        // Suppose the archive has 12/2020-1 and 12/2020-2, and the copy has 12/2020-1 twice and
        // 12/2020-3. The highest is 3, so the second 12/2020-1 becomes 12/2020-4. A renumbered
        // case is added without looking at the archive, since its new triple is free there.
        if (std::optional<PraticaRinumerata> r = progressivi.rinumera(riga.at(numero), riga.at(anno), riga.at(progressivo))) {
            r->danneggiato = m_pratiche.valore(n, QStringLiteral("Danneggiato")).toString();
            m_progressivoNuovo.insert(n, r->nuovo);
            m_rinumerate.push_back(*r);
            m_daAggiungere.push_back(n);
            continue;
        }
        const QString k = TernaPratica(riga.at(numero), riga.at(anno), riga.at(progressivo));
        if (!m_archivio.contains(k)) {
            m_daAggiungere.push_back(n);
            continue;
        }
        // A missing column, a null or an empty text falls back on the date of the copy as a whole.
        // Only a strictly later moment leads to an update: with the archive at 10:00:00, a copy at
        // 10:00:00 changes nothing and one at 10:00:01 replaces the case.
        const QVariant v = ultima >= 0 ? riga.at(ultima) : QVariant();
        const QDateTime quando = (!v.isNull() && !v.toString().isEmpty()) ? comeDataOra(v) : m_o.dataCopia;
        const std::optional<QDateTime> &archivio = modifiche.value(k);
        // A case of the archive without a time stamp is never older.
        if (archivio && archivio->isValid() && quando.isValid() && quando > *archivio)
            m_daAggiornare.push_back(n);
    }
}

// Builds the SQL once, since the columns are the same for each row. The positions are a contract
// with the writing methods: adding a case takes the key as parameter 1 and the fields from 2,
// updating takes the fields from 1 and the key last, and a child row takes its key, its case and
// then the fields from 3.
void Fusione::preparaIstruzioni()
{
    QStringList colonne{QStringLiteral("\"IDPratica\"")};
    QStringList segnaposto{QStringLiteral("?")};
    QStringList assegnazioni;
    m_campoProgressivo = -1;
    for (const CampoCopiato &c : m_campiPratiche) {
        // The loop variable is a reference into a contiguous vector, so the difference of
        // addresses is the field's index. It stays -1 if the archive has no such field.
        if (c.definizione.nome == QLatin1String("ProgressivoPratica"))
            m_campoProgressivo = static_cast<int>(&c - m_campiPratiche.data());
        colonne << QuotaIdentificatore(c.definizione.nome);
        segnaposto << QStringLiteral("?");
        assegnazioni << QuotaIdentificatore(c.definizione.nome) + QStringLiteral(" = ?");
    }
    m_sqlAggiungi = QStringLiteral("INSERT INTO \"Pratiche\" (%1) VALUES (%2)")
                        .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")));
    m_sqlAggiorna = QStringLiteral("UPDATE \"Pratiche\" SET %1 WHERE \"IDPratica\" = ?").arg(assegnazioni.join(QStringLiteral(", ")));
    for (TabellaFiglia *t : {&m_acconti, &m_spese}) {
        QStringList c{QuotaIdentificatore(t->chiave), QStringLiteral("\"IDPratica\"")};
        QStringList p{QStringLiteral("?"), QStringLiteral("?")};
        for (const CampoCopiato &f : t->campi) {
            c << QuotaIdentificatore(f.definizione.nome);
            p << QStringLiteral("?");
        }
        t->sqlInserisci = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(QuotaIdentificatore(t->nome), c.join(QStringLiteral(", ")), p.join(QStringLiteral(", ")));
        t->sqlCancella = QStringLiteral("DELETE FROM %1 WHERE \"IDPratica\" = ?").arg(QuotaIdentificatore(t->nome));
    }
}

// Binds the case fields in the order of m_campiPratiche, starting at parameter primo, which is 2
// when adding and 1 when updating. The key is left to the caller.
void Fusione::scriviPratica(Statement &s, std::size_t riga, int primo)
{
    int i = primo;
    for (const CampoCopiato &c : m_campiPratiche)
        s.bind(i++, CopiaCampo(c, m_pratiche, riga, ricaduta(c.definizione.nome, riga)));
    // A second binding to the same parameter replaces the progressive just bound from the copy.
    // With the number, year and progressive as the first three fields, the index is 2, and an
    // insertion starting at 2 rebinds parameter 4.
    const auto nuovo = m_progressivoNuovo.constFind(riga);
    if (nuovo != m_progressivoNuovo.constEnd() && m_campoProgressivo >= 0)
        s.bind(primo + m_campoProgressivo,
               ValorePerCampo(m_campiPratiche[static_cast<std::size_t>(m_campoProgressivo)].definizione, QVariant::fromValue<qint64>(*nuovo)));
}

// Inserts the case under a new key of the archive and returns it, so that the child rows can be
// tied to it. The key the case had in the copy is not carried over, as the archive may already use
// it for another case.
std::int32_t Fusione::AggiungiPratiche(std::size_t riga)
{
    m_routine = QStringLiteral("AggiungiPratiche");
    guasto(m_routine);
    const std::int32_t nuova = chiaveSuccessiva(QStringLiteral("Pratiche"), QStringLiteral("IDPratica"));
    Statement &s = istruzione(m_sqlAggiungi);
    s.bind(1, static_cast<qint64>(nuova));
    scriviPratica(s, riga, 2);
    s.execute();
    return nuova;
}

// Overwrites the case that has the same triple and keeps the archive's own key, which is returned
// for the child rows. The lookup finds it because decidi puts a row in the update list only after
// finding its triple in m_archivio.
std::int32_t Fusione::AggiornaPratiche(std::size_t riga)
{
    m_routine = QStringLiteral("AggiornaPratiche");
    guasto(m_routine);
    const QVariantList &r = m_pratiche.righe[riga];
    const std::int32_t chiave = m_archivio.value(TernaPratica(r.at(m_colonneTerna[0]), r.at(m_colonneTerna[1]), r.at(m_colonneTerna[2])));
    Statement &s = istruzione(m_sqlAggiorna);
    scriviPratica(s, riga, 1);
    // The key is the last parameter, just after the fields: with 120 fields it would be number
    // 121.
    s.bind(static_cast<int>(m_campiPratiche.size()) + 1, static_cast<qint64>(chiave));
    s.execute();
    return chiave;
}

// Writes the copy's child rows of one case under the archive's key for that case. Two keys are in
// play and must not be confused: the copy's IDPratica finds the rows, while idArchivio is what
// gets written and deleted.
void Fusione::copiaFigli(TabellaFiglia &t, const QString &routine, std::size_t riga, std::int32_t idArchivio, bool cancellaPrima)
{
    m_routine = routine;
    guasto(routine);
    // On an update the child rows are replaced as a whole, not matched one by one. The deletion
    // comes before the early return below, so a case with no payments in the copy ends up with
    // none in the archive.
    if (cancellaPrima) {
        Statement &c = istruzione(t.sqlCancella);
        c.bind(1, static_cast<qint64>(idArchivio));
        c.execute();
    }
    // A case without a key of its own owns no row of the copy.
    const QVariant &idCopia = m_pratiche.righe[riga].at(m_colonnaId);
    const auto righe = idCopia.isNull() ? t.perPratica.constEnd() : t.perPratica.constFind(idCopia.toLongLong());
    if (righe == t.perPratica.constEnd())
        return;
    for (const std::size_t r : *righe) {
        // Taken inside the loop, after the previous row has been inserted. Taken twice in a row
        // without an insertion, it would give the same key.
        const std::int32_t chiave = chiaveSuccessiva(t.nome, t.chiave);
        Statement &s = istruzione(t.sqlInserisci);
        s.bind(1, static_cast<qint64>(chiave));
        s.bind(2, static_cast<qint64>(idArchivio));
        int i = 3;
        // Child fields have no special defaults, so one that the copy lacks takes the neutral
        // value of its type.
        for (const CampoCopiato &c : t.campi)
            s.bind(i++, CopiaCampo(c, t.righe, r, std::nullopt));
        s.execute();
    }
}

// Drives the whole merge and reports it. Giving up comes back as a result with completata false
// and no counts, whereas an incomplete copy or a transaction cancelled by the engine is thrown to
// the caller.
EsitoFusione Fusione::esegui()
{
    m_adesso = QDateTime::currentDateTime();
    // Drops the milliseconds: 14:03:27.518 becomes 14:03:27, the precision of the stored text
    // form.
    m_adesso.setTime(QTime(m_adesso.time().hour(), m_adesso.time().minute(), m_adesso.time().second()));
    m_acconti.nome = QStringLiteral("Acconti");
    m_acconti.chiave = QStringLiteral("IDAcconto");
    m_spese.nome = QStringLiteral("SpeseDanniMateriali");
    m_spese.chiave = QStringLiteral("IDSpesa");

    // A copy without its child tables would restore cases without their
    // payments and expenses: it is refused before anything changes.
    for (const QString &t : {QStringLiteral("Pratiche"), m_acconti.nome, m_spese.nome})
        if (!m_copia.EsisteTabella(t))
            throw ErroreProgramma(3078, QStringLiteral("La copia %1 non contiene la tabella %2: non è una copia completa dell'archivio.")
                                            .arg(m_copia.percorso(), t));

    EsitoFusione esito;
    try {
        // The write lock is taken first and held to the end: nobody changes
        // the archive between its safety copy and the merge.
        Transaction tutto(m_db);
        // Runs while nothing has been written yet, so the safety copy shows the archive as it was.
        // An empty path means that no safety copy is wanted.
        if (!m_o.copiaDiSicurezza.isEmpty())
            passo(QStringLiteral("sicurezza"), [&] { CopiaDiSicurezza(m_db, m_o.copiaDiSicurezza, m_o.chiaveCopiaDiSicurezza); });
        passo(QStringLiteral("lettura"), [&] { leggi(); });
        passo(QStringLiteral("preferenze"), [&] { copiaPreferenze(); });
        passo(QStringLiteral("decisioni"), [&] { decidi(); });
        // The case and its child rows form a single step. If an expense fails, the retry starts
        // again from the case itself, and what has been written for the cases before it stays in
        // place.
        for (const std::size_t r : m_daAggiornare) {
            m_rigaCorrente = r;
            passo(QStringLiteral("pratica"), [&] {
                const std::int32_t k = AggiornaPratiche(r);
                copiaFigli(m_acconti, QStringLiteral("AggiornaAcconti"), r, k, true);
                copiaFigli(m_spese, QStringLiteral("AggiornaSpeseDanniMateriali"), r, k, true);
            });
        }
        // Here there is nothing to delete first, because the key has just been created and no
        // child row refers to it.
        for (const std::size_t r : m_daAggiungere) {
            m_rigaCorrente = r;
            passo(QStringLiteral("pratica"), [&] {
                const std::int32_t k = AggiungiPratiche(r);
                copiaFigli(m_acconti, QStringLiteral("AggiungiAcconti"), r, k, false);
                copiaFigli(m_spese, QStringLiteral("AggiungiSpeseDanniMateriali"), r, k, false);
            });
        }
        // From here on an error concerns the merge as a whole and must not name the last case
        // written.
        m_rigaCorrente.reset();
        // The final commit has its own loop because passo would open a nested transaction, while
        // this one closes the outer. A commit that fails but leaves the transaction open can be
        // tried again without repeating any writing.
        for (;;) {
            try {
                guasto(QStringLiteral("conferma"));
                tutto.commit();
                break;
            } catch (const std::exception &e) {
                if (!m_db.inTransazione())
                    throw ErroreProgramma(NumeroErrore(e), QStringLiteral("L'archivio ha annullato le modifiche del ripristino: %1")
                                                               .arg(DescrizioneErrore(e)));
                const ErroreFusione errore{NumeroErrore(e), DescrizioneErrore(e), QStringLiteral("conferma"), {}, {}};
                if (!m_o.riprova || !m_o.riprova(errore))
                    throw Annullata{};
            }
        }
        // Reached only after the commit has succeeded, so the counts describe changes that are
        // really in the archive.
        esito.completata = true;
        esito.aggiornate = static_cast<int>(m_daAggiornare.size());
        esito.aggiunte = static_cast<int>(m_daAggiungere.size());
        esito.rinumerate = m_rinumerate;
        esito.scartate = m_scartate;
        esito.scartateInTutto = m_scartateInTutto;
    } catch (const Annullata &) {
        esito.completata = false;
    }
    return esito;
}

} // namespace

// Neither IDPratica nor any key appears in the list, since the archive assigns its own. A name
// added here is read from the copy, or given a default if absent there, and written by both the
// insertion and the update with no other change, provided the schema and the archive have it.
const QStringList &CampiCopiaPratiche()
{
    static const QStringList campi = {
    QStringLiteral("NumeroPratica"), QStringLiteral("AnnoPratica"), QStringLiteral("ProgressivoPratica"),
    QStringLiteral("UltimaModifica"), QStringLiteral("Danneggiato"), QStringLiteral("CFDanneggiato"),
    QStringLiteral("Defunto"), QStringLiteral("Controparte"), QStringLiteral("Causale"),
    QStringLiteral("VizarDaMorte"), QStringLiteral("DataDiNascita"), QStringLiteral("Età"), QStringLiteral("Mesi"),
    QStringLiteral("DataSinistro"), QStringLiteral("TabellaDaUtilizzare"), QStringLiteral("Sesso"),
    QStringLiteral("ConcorsoDiColpa"), QStringLiteral("DataLiquidazione"), QStringLiteral("PuntiInvalidità"),
    QStringLiteral("GiorniITA"), QStringLiteral("PercentualeITA"), QStringLiteral("GiorniITP1"),
    QStringLiteral("PercentualeITP1"), QStringLiteral("GiorniITP2"), QStringLiteral("PercentualeITP2"),
    QStringLiteral("GiorniITP3"), QStringLiteral("PercentualeITP3"), QStringLiteral("ApplicaVizarMorale"),
    QStringLiteral("TipoLiquidazione"), QStringLiteral("ValoreLiberoPerPuntoE"),
    QStringLiteral("ValoreLiberoPerPuntoL"), QStringLiteral("Forfait2E"), QStringLiteral("ValoreGiornalieroDME"),
    QStringLiteral("PercentualeSuQualeInvalidità"), QStringLiteral("MisuraPercentuale"),
    QStringLiteral("Numeratore"), QStringLiteral("Denominatore"), QStringLiteral("ProporzionalePercentuale"),
    QStringLiteral("GiorniDegenza"), QStringLiteral("InterventiChirurgici"),
    QStringLiteral("BaseCalcoloVizarPatrimoniale"), QStringLiteral("TriploPensione"), QStringLiteral("RedditoE"),
    QStringLiteral("RedditoL"), QStringLiteral("TavolaDaUtilizzare"), QStringLiteral("Scarto"),
    QStringLiteral("InvaliditàSpecifica"), QStringLiteral("ApplicaInabilitàPermanente"),
    QStringLiteral("ApplicaInabilitàTemporanea"), QStringLiteral("DescrizioneUtente1"),
    QStringLiteral("ImportoUtenteE1"), QStringLiteral("ImportoUtenteL1"), QStringLiteral("DescrizioneUtente2"),
    QStringLiteral("ImportoUtenteE2"), QStringLiteral("ImportoUtenteL2"), QStringLiteral("ApplicaRivalutazione"),
    QStringLiteral("IndiceISTAT"), QStringLiteral("ApplicaInteressi"), QStringLiteral("TassoDaApplicare"),
    QStringLiteral("TassoLibero"), QStringLiteral("SuQualeCapitale"), QStringLiteral("FrequenzaRivalutazione"),
    QStringLiteral("User_TemporaneaAssoluta"), QStringLiteral("User_TemporaneaParziale"),
    QStringLiteral("User_DegenzaOspedaliera"), QStringLiteral("User_InterventoChirurgico"),
    QStringLiteral("Appunti"), QStringLiteral("User_GiorniIT0"), QStringLiteral("User_PercentualeIT0"),
    QStringLiteral("User_GiorniIT1"), QStringLiteral("User_PercentualeIT1"), QStringLiteral("User_GiorniIT2"),
    QStringLiteral("User_PercentualeIT2"), QStringLiteral("User_GiorniIT3"), QStringLiteral("User_PercentualeIT3"),
    QStringLiteral("User_Permanente"), QStringLiteral("PercentualeAumentoDiminuzione"),
    QStringLiteral("NonCalcolareAestimatio"), QStringLiteral("CategoriaDanneggiato"),
    QStringLiteral("User_VizarDaMorte"), QStringLiteral("PercentualeAumentoDiminuzioneMorte"),
    QStringLiteral("QuotaReddito"), QStringLiteral("NumReddito"), QStringLiteral("DenReddito"),
    QStringLiteral("TipoPerditaReddito"), QStringLiteral("PerditaAnni"), QStringLiteral("PerditaMesi"),
    QStringLiteral("TassoAnnuo"), QStringLiteral("TavolaSopravvivenzaReddito"), QStringLiteral("ForfaitReddito"),
    QStringLiteral("User_CategoriaDanneggiato"), QStringLiteral("AnniDefunto"), QStringLiteral("MesiDefunto"),
    QStringLiteral("QuotaReddito2"), QStringLiteral("NumReddito2"), QStringLiteral("DenReddito2"),
    QStringLiteral("User_VizarMoraleSuBiologico"), QStringLiteral("QuotaReddito3"), QStringLiteral("NumReddito3"),
    QStringLiteral("DenReddito3"), QStringLiteral("TipoPratica"), QStringLiteral("ColonnaScelta"),
    QStringLiteral("Attività"), QStringLiteral("DocumentazioneReddito"), QStringLiteral("Lesioni"),
    QStringLiteral("AttestazioneMedica"), QStringLiteral("AssicurazionePrevidenziale"),
    QStringLiteral("StatoDiFamiglia"), QStringLiteral("RapportoVittimaSopravvissuto"), QStringLiteral("EtaVittima"),
    QStringLiteral("EtaCongiunto"), QStringLiteral("RapportoConvivenza"), QStringLiteral("ComposizioneFamiglia"),
    QStringLiteral("User_EuroPerPunto"), QStringLiteral("User_MisuraRisarcimento"),
    QStringLiteral("PercentualeAumentoDiminuzioneMortePunti"), QStringLiteral("GiorniITP4"),
    QStringLiteral("PercentualeITP4"), QStringLiteral("User_GiorniIT4"), QStringLiteral("User_PercentualeIT4"),
    QStringLiteral("DescrizioneUtente3"), QStringLiteral("ImportoUtenteE3"), QStringLiteral("ImportoUtenteL3"),
    QStringLiteral("DescrizioneUtente4"), QStringLiteral("ImportoUtenteE4"), QStringLiteral("ImportoUtenteL4"),
    QStringLiteral("DescrizioneUtente5"), QStringLiteral("ImportoUtenteE5"), QStringLiteral("ImportoUtenteL5"),
        // The personalised increase and decrease of the Rome tables, which an
        // added case would otherwise lose.
        QStringLiteral("MisuraAumentoRoma"), QStringLiteral("NumeratoreAumentoRoma"), QStringLiteral("DenominatoreAumentoRoma"),
        QStringLiteral("PercAumentoRoma"), QStringLiteral("MisuraDiminuzioneRoma"), QStringLiteral("NumeratoreDiminuzioneRoma"),
        QStringLiteral("DenominatoreDiminuzioneRoma"), QStringLiteral("PercDiminuzioneRoma"),
    };
    return campi;
}

// The row's key and IDPratica are left out because preparaIstruzioni puts them in front by itself.
// Listing them here would name the same column twice in the insertion.
const QStringList &CampiCopiaAcconti()
{
    static const QStringList campi = {QStringLiteral("Data"), QStringLiteral("Tasso"), QStringLiteral("AnticipoL"),
                                      QStringLiteral("AnticipoE"), QStringLiteral("Causale"), QStringLiteral("Euro"),
                                      QStringLiteral("ImputazioneACapitale")};
    return campi;
}

// The same rule holds as for the payments: just the fields carried over, without the row's key or
// its case.
const QStringList &CampiCopiaSpese()
{
    static const QStringList campi = {QStringLiteral("ImportoSpesaE"), QStringLiteral("DataSpesa"), QStringLiteral("CategoriaSpesa"),
                                      QStringLiteral("DescrizioneSpesa"), QStringLiteral("Euro")};
    return campi;
}

// Makes one text key of the three numbers: 12, 2020 and 3 give "12|2020|3". The separator keeps 1
// and 23 apart from 12 and 3, and a null becomes "-", so it is not confused with zero. Values are
// read as integers, so the text "12" and the number 12 give the same key on the two sides.
QString TernaPratica(const QVariant &numero, const QVariant &anno, const QVariant &progressivo)
{
    auto parte = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toLongLong()); };
    return parte(numero) + QLatin1Char('|') + parte(anno) + QLatin1Char('|') + parte(progressivo);
}

// Gives a form such as "12/2020-3 (name)" for messages. A null or missing number shows as "?", the
// name is cut to 80 characters, and the brackets are left out when it is blank.
QString EtichettaPratica(const TabellaSorgente &pratiche, std::size_t riga)
{
    auto parte = [&](const char *campo) {
        const QVariant v = pratiche.valore(riga, QString::fromLatin1(campo));
        return v.isNull() ? QStringLiteral("?") : v.toString();
    };
    QString e = QStringLiteral("%1/%2-%3").arg(parte("NumeroPratica"), parte("AnnoPratica"), parte("ProgressivoPratica"));
    const QString nome = pratiche.valore(riga, QStringLiteral("Danneggiato")).toString().trimmed().left(80);
    if (!nome.isEmpty())
        e += QStringLiteral(" (%1)").arg(nome);
    return e;
}

namespace {

// A triple with a null part identifies no case for certain, so it neither counts towards the
// highest progressive nor causes a renumbering.
bool completa(const QVariant &numero, const QVariant &anno, const QVariant &progressivo)
{
    return !numero.isNull() && !anno.isNull() && !progressivo.isNull();
}

} // namespace

// Records a progressive already taken. It must be called for each known case before the first call
// to rinumera, which trusts the maximum found here.
void ProgressiviLiberi::usa(const QVariant &numero, const QVariant &anno, const QVariant &progressivo)
{
    if (!completa(numero, anno, progressivo))
        return;
    // The null in third place gives a key such as "12|2020|-", shared by the whole number and
    // year. A new entry starts from 0.
    qint64 &massimo = m_massimo[TernaPratica(numero, anno, QVariant())];
    massimo = std::max(massimo, progressivo.toLongLong());
}

// The first case with a given triple keeps it and gets an empty result, and each later one gets a
// new progressive. The outcome depends on the order of the calls, so the case read first is the
// one that keeps its number.
std::optional<PraticaRinumerata> ProgressiviLiberi::rinumera(const QVariant &numero, const QVariant &anno, const QVariant &progressivo)
{
    if (!completa(numero, anno, progressivo))
        return std::nullopt;
    const QString terna = TernaPratica(numero, anno, progressivo);
    if (!m_viste.contains(terna)) {
        m_viste.insert(terna);
        return std::nullopt;
    }
    // Raising the stored maximum reserves the number as well: with a highest of 5, two repeated
    // cases get 6 and 7.
    const qint64 nuovo = ++m_massimo[TernaPratica(numero, anno, QVariant())];
    // The name is left empty because this class sees just the numbers. decidi fills it in for the
    // report.
    return PraticaRinumerata{numero.toLongLong(), anno.toLongLong(), progressivo.toLongLong(), nuovo, QString()};
}

namespace {

// The last line of a list shown in part: how many more it has.
QString eAltre(std::int64_t altre, const char *cosa)
{
    // The count is written with Italian grouping, so 12345 appears as "12.345".
    return QStringLiteral("e altre %1 %2").arg(QLocale(QLocale::Italian).toString(qlonglong(altre)), QLatin1String(cosa));
}

} // namespace

// One line for each renumbered case, up to the limit. With three cases more than the limit, the
// last line reads "e altre 3 pratiche". The text is empty when nothing was renumbered.
QString TestoPraticheRinumerate(const std::vector<PraticaRinumerata> &rinumerate)
{
    QStringList righe;
    for (const PraticaRinumerata &p : rinumerate) {
        if (righe.size() == RigheScartateElencate) {
            righe << eAltre(static_cast<std::int64_t>(rinumerate.size()) - RigheScartateElencate, "pratiche");
            break;
        }
        QString r = QStringLiteral("pratica n. %1/%2").arg(p.numero).arg(p.anno);
        if (!p.danneggiato.trimmed().isEmpty())
            r += QStringLiteral(" (%1)").arg(p.danneggiato.trimmed().left(80));
        righe << r + QStringLiteral(": dal progressivo %1 al progressivo %2").arg(p.vecchio).arg(p.nuovo);
    }
    return righe.join(QLatin1Char('\r'));
}

// Needs no limit of its own, because scarta has already limited the list. The closing line comes
// from the difference between the total and the entries received, and is missing when the two are
// equal.
QString TestoRigheScartate(const std::vector<RigaScartata> &scartate, std::int64_t inTutto)
{
    QStringList righe;
    for (const RigaScartata &r : scartate)
        righe << QStringLiteral("tabella %1, %2: %3").arg(r.tabella, r.riga, r.motivo);
    if (inTutto > static_cast<std::int64_t>(scartate.size()))
        righe << eAltre(inTutto - static_cast<std::int64_t>(scartate.size()), "righe");
    return righe.join(QLatin1Char('\r'));
}

EsitoFusione FondiArchivio(Database &archivio, SourceArchive &copia, const OpzioniFusione &opzioni)
{
    Fusione f(archivio, copia, opzioni);
    return f.esegui();
}

// Builds the copy under a provisional name in the same folder and renames it after it has passed
// the check, so a failure halfway leaves the previous safety copy in place. The key given opens
// the archive and also protects the copy.
void CopiaDiSicurezza(Database &archivio, const QString &file, const QString &chiave)
{
    const QFileInfo info(file);
    const QString cartella = info.absolutePath();
    if (!QFileInfo(cartella).isDir() && !CreaPercorso(cartella, PermessiCartellaPersonale))
        throw ErroreProgramma(75, QStringLiteral("Impossibile creare la cartella %1.").arg(cartella));
    QString provvisorio = CreaFileProvvisorio(cartella, info.completeBaseName());
    // Deletes the provisional file on whichever way out is taken. It holds a reference to the
    // name, so clearing that name at the end is what disarms it.
    struct Pulizia
    {
        QString &file;
        ~Pulizia()
        {
            if (!file.isEmpty())
                QFile::remove(file);
        }
    } pulizia{provvisorio};
    {
        // The inner block closes both databases before the file is renamed or, on an error,
        // deleted. The archive is opened a second time, read-only and by its path, apart from the
        // connection the caller is using.
        Database::Opzioni o;
        o.apertura = Database::Apertura::Creazione;
        Database destinazione(provvisorio, chiave, o);
        Database::Opzioni lettura;
        lettura.apertura = Database::Apertura::SolaLettura;
        Database origine(archivio.percorso(), chiave, lettura);
        CopiaDatabase(origine, destinazione);
        // A sound database answers with the single word "ok". A missing answer becomes an empty
        // text and is refused like any other.
        const QString integrita = destinazione.scalar(QStringLiteral("PRAGMA integrity_check")).value_or(QVariant()).toString();
        if (integrita != QLatin1String("ok"))
            throw ErroreProgramma(3049, QStringLiteral("La copia di sicurezza non ha superato la verifica di integrità: %1").arg(integrita));
    }
    // Each restore replaces the safety copy of the one before.
    if (std::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(file).constData()) != 0)
        throw ErroreProgramma(75, QStringLiteral("Impossibile scrivere la copia di sicurezza %1.").arg(file));
    // The file now bears its final name. Without this line the destructor would still try to
    // delete the provisional one.
    provvisorio.clear();
}

