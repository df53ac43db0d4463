#include "db/VerificaCopia.h"
#include "db/Archivio.h"
#include "db/FormeSchema.h"
#include "db/SchemaArchivio.h"
#include "db/SorgentiArchivio.h"
#include "platform/Database.h"
#include "platform/ProcessoAusiliario.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSet>

#include <algorithm>

#include <cerrno>

namespace {

// Processor time of the check, whatever the file: the engine reads a
// hundred megabytes a second and more, so a file at the size limit is read
// through twice in a fraction of it.
constexpr int SecondiDiProcessore = 120;
// The checking process says it is alive about every second while the engine
// reads: this long without a word, it is stuck (a medium that no longer
// answers), and is ended.
constexpr int SilenzioMassimoMs = 30000;
// Its answer: a few messages of a few hundred characters.
constexpr qsizetype RispostaMassima = 64 * 1024;
// The engine's code of a damaged file, as VerificaArchivio gives it.
constexpr int SQLITE_CORRUPT_CODICE = 11;

QString numero(std::int64_t n)
{
    return QLocale(QLocale::Italian).toString(qlonglong(n));
}

// The refusal of a file for what it holds, in the words of its kind.
DatabaseError rifiuto(FileVerificato tipo, const QString &file, const QString &perché)
{
    if (tipo == FileVerificato::Copia)
        return DatabaseError(QStringLiteral("La copia %1 non può essere letta: %2.").arg(file, perché), 0,
                             DatabaseError::Causa::Danneggiato);
    return DatabaseError(QStringLiteral("Il file dell'archivio %1 non può essere aperto: %2. "
                                        "Ripristinare una copia di salvataggio dell'archivio.")
                             .arg(file, perché),
                         SQLITE_CORRUPT_CODICE, DatabaseError::Causa::Danneggiato);
}

// A file larger than any archive, by the bytes counted.
DatabaseError troppoGrande(FileVerificato tipo, const QString &file, std::int64_t byte, std::int64_t limite)
{
    return rifiuto(tipo, file, QStringLiteral("è di %1 MB, oltre il limite di %2 MB di un archivio delle pratiche")
                                   .arg(QLocale(QLocale::Italian).toString(double(byte) / (1 << 20), 'f', 1), numero(limite >> 20)));
}

DatabaseError nonUnaCopia(const QString &file)
{
    return DatabaseError(QStringLiteral("Il file %1 non è una copia dell'archivio delle pratiche.").arg(file), 0,
                         DatabaseError::Causa::Danneggiato);
}

DatabaseError danneggiato(FileVerificato tipo, const QString &file, const QString &perché)
{
    const QString testo = tipo == FileVerificato::Copia
        ? QStringLiteral("La copia %1 è danneggiata o incompleta: non può essere letta.").arg(file)
        : QStringLiteral("Il file dell'archivio %1 è danneggiato. Ripristinare una copia di salvataggio dell'archivio.").arg(file);
    return DatabaseError(testo, SQLITE_CORRUPT_CODICE, DatabaseError::Causa::Danneggiato,
                         QStringLiteral("Verifica di %1: %2").arg(file, perché));
}

QString quotato(const QString &nome)
{
    return QLatin1Char('"') + nome.left(80) + QLatin1Char('"');
}

// An entry of the catalogue as it is stored, every part read as bytes so
// that a text of no UTF-8 is told, never read with U+FFFD in its place.
struct VoceLetta
{
    QString tipo, nome, tabella, sql;
    bool sqlNullo = false;
    bool utf8 = true;
};

// What the entry holds, in words, when it is a form this program never
// writes, or its label does not say what its text is; empty when it is one
// of the program's forms. The first of a priority before any of the next.
struct Difetto
{
    int priorita = 0;   // 1 an object no archive holds; 2 a form or a label; 3 a name the catalogue does not know
    QString testo;
};

QString etichettaFalsa(const VoceLetta &e)
{
    return QStringLiteral("la voce %1 del catalogo, che vi è descritta come ciò che il suo testo non è").arg(quotato(e.nome));
}

Difetto difettoDellaForma(const VoceLetta &e, const VoceSchema &v, const QSet<QString> &tabelle)
{
    const QString nome = quotato(v.nome.isEmpty() ? e.nome : v.nome);
    switch (v.forma) {
    case VoceSchema::Forma::Vista:
        return {1, QStringLiteral("la vista ") + nome};
    case VoceSchema::Forma::Trigger:
        return {1, QStringLiteral("il trigger ") + nome};
    case VoceSchema::Forma::TabellaVirtuale:
        return {1, QStringLiteral("la tabella virtuale ") + nome};
    case VoceSchema::Forma::IndiceSuEspressione:
        return {1, QStringLiteral("l'indice %1 su un'espressione").arg(nome)};
    case VoceSchema::Forma::IndiceParziale:
        return {1, QStringLiteral("l'indice %1 su una parte della tabella").arg(nome)};
    case VoceSchema::Forma::Altro:
        return {2, QStringLiteral("la voce %1 del catalogo, in una forma che questo programma non scrive").arg(quotato(e.nome))};
    case VoceSchema::Forma::Tabella:
        if (e.tipo != QLatin1String("table") || e.nome != v.nome || e.tabella != v.nome
            || v.nome.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            return {2, etichettaFalsa(e)};
        return {};
    case VoceSchema::Forma::Indice:
        if (e.tipo != QLatin1String("index") || e.nome != v.nome || !NomiUguali(e.tabella, v.tabella) || !tabelle.contains(v.tabella.toLower()))
            return {2, etichettaFalsa(e)};
        return {};
    }
    return {};
}

// A copy holds the catalogue's tables only, each field in the words the
// program writes it, and only the catalogue's indexes.
Difetto difettoDelNome(const VoceSchema &v)
{
    const QString tabella = v.forma == VoceSchema::Forma::Tabella ? v.nome : v.tabella;
    const std::optional<DefinizioneTabella> d = DefinizioneDi(tabella);
    if (!d || d->temporanea)
        return {3, QStringLiteral("la tabella ") + quotato(tabella)};
    if (v.forma == VoceSchema::Forma::Tabella) {
        for (const VoceSchema::Colonna &c : v.colonne) {
            const DefinizioneCampo *campo = d->campo(c.nome);
            if (!campo)
                return {3, QStringLiteral("il campo %1 della tabella %2").arg(quotato(c.nome), quotato(tabella))};
            if (ClausolaColonna(campo->ddl()) != c.clausola)
                return {3, QStringLiteral("il campo %1 della tabella %2 dichiarato %3").arg(quotato(c.nome), quotato(tabella), c.clausola.left(80))};
        }
        return {};
    }
    for (const QString &sql : d->ddlIndici()) {
        const VoceSchema i = LeggiVoceSchema(sql);
        bool uguali = NomiUguali(i.nome, v.nome) && i.unico == v.unico && i.campi.size() == v.campi.size();
        for (qsizetype k = 0; uguali && k < i.campi.size(); ++k)
            uguali = NomiUguali(i.campi.at(k), v.campi.at(k));
        if (uguali)
            return {};
    }
    return {3, QStringLiteral("l'indice %1 della tabella %2").arg(quotato(v.nome), quotato(tabella))};
}

struct Catalogo
{
    std::int64_t voci = 0;
    std::int64_t byte = 0;
    std::vector<VoceLetta> righe;   // read only within its bounds
};

// The catalogue as stored: counted and measured first, read only within its
// bounds.
Catalogo leggiCatalogo(Database &db)
{
    Catalogo c;
    {
        Statement s(db, QStringLiteral("SELECT count(*), coalesce(sum(length(CAST(sql AS BLOB))), 0) FROM sqlite_master"));
        s.step();
        c.voci = s.int64(0).value_or(0);
        c.byte = s.int64(1).value_or(0);
    }
    if (c.voci > VociCatalogoMassime || c.byte > ByteCatalogoMassimi)
        return c;
    Statement s(db, QStringLiteral("SELECT CAST(type AS BLOB), CAST(name AS BLOB), CAST(tbl_name AS BLOB), CAST(sql AS BLOB) "
                                   "FROM sqlite_master ORDER BY rowid LIMIT %1")
                        .arg(VociCatalogoMassime));
    auto testo = [&s](int k, bool &utf8) {
        const QByteArray b = s.value(k).toByteArray();
        utf8 = utf8 && QByteArrayView(b).isValidUtf8() && !b.contains('\0');
        return QString::fromUtf8(b);
    };
    while (s.step()) {
        VoceLetta e;
        e.tipo = testo(0, e.utf8);
        e.nome = testo(1, e.utf8);
        e.tabella = testo(2, e.utf8);
        e.sqlNullo = s.isNull(3);
        e.sql = testo(3, e.utf8);
        c.righe.push_back(std::move(e));
    }
    return c;
}

// The catalogue judged entry by entry by its text. Returns the tables. In a
// copy, only the catalogue's names.
QStringList giudicaCatalogo(const Catalogo &c, const QString &file, FileVerificato tipo)
{
    if (c.voci > VociCatalogoMassime)
        throw rifiuto(tipo, file, QStringLiteral("il suo catalogo contiene %1 voci, più delle %2 ammesse in un archivio delle pratiche")
                                      .arg(numero(c.voci), numero(VociCatalogoMassime)));
    if (c.byte > ByteCatalogoMassimi)
        throw rifiuto(tipo, file, QStringLiteral("il suo catalogo è di %1 byte, più dei %2 ammessi in un archivio delle pratiche")
                                      .arg(numero(c.byte), numero(ByteCatalogoMassimi)));
    const std::vector<VoceLetta> &voci = c.righe;
    QSet<QString> nomiTabelle;
    std::vector<VoceSchema> lette(voci.size());
    for (std::size_t i = 0; i < voci.size(); ++i) {
        lette[i] = LeggiVoceSchema(voci[i].sql);
        if (lette[i].forma == VoceSchema::Forma::Tabella)
            nomiTabelle.insert(lette[i].nome.toLower());
    }
    Difetto primo;
    auto nota = [&primo](Difetto d) {
        if (d.priorita != 0 && (primo.priorita == 0 || d.priorita < primo.priorita))
            primo = std::move(d);
    };
    QStringList tabelle;
    bool pratiche = false;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const VoceLetta &e = voci[i];
        const VoceSchema &v = lette[i];
        if (!e.utf8) {
            nota({2, QStringLiteral("la voce %1 del catalogo, il cui testo non è valido").arg(quotato(e.nome))});
            continue;
        }
        // The engine's own index of a primary key on a text has no text.
        if (e.sqlNullo) {
            const QString prefisso = QStringLiteral("sqlite_autoindex_") + e.tabella + QLatin1Char('_');
            bool numerato = false;
            if (e.nome.startsWith(prefisso))
                e.nome.mid(prefisso.size()).toUInt(&numerato);
            if (e.tipo != QLatin1String("index") || !numerato || !nomiTabelle.contains(e.tabella.toLower()))
                nota({2, etichettaFalsa(e)});
            continue;
        }
        const Difetto d = difettoDellaForma(e, v, nomiTabelle);
        if (d.priorita != 0) {
            nota(d);
            continue;
        }
        if (tipo == FileVerificato::Copia)
            nota(difettoDelNome(v));
        if (v.forma == VoceSchema::Forma::Tabella) {
            tabelle << v.nome;
            pratiche = pratiche || NomiUguali(v.nome, QStringLiteral("Pratiche"));
        }
    }
    auto rifiutaSe = [&](bool nomi) {
        if (primo.priorita != 0 && (nomi || primo.priorita < 3))
            throw rifiuto(tipo, file, QStringLiteral("contiene %1, che nessun archivio delle pratiche contiene").arg(primo.testo));
    };
    rifiutaSe(false);
    // A file of the key without the case table is no copy of an archive,
    // whatever other tables it has.
    if (tipo == FileVerificato::Copia && !pratiche)
        throw nonUnaCopia(file);
    rifiutaSe(true);
    return tabelle;
}

} // namespace

LimitiVerifica &LimitiVerificaFile()
{
    static LimitiVerifica limiti;
    return limiti;
}

void VerificaFileAperto(Database &db, FileVerificato tipo, const LimitiVerifica &limiti)
{
    VerificaRighe(db, tipo, limiti, giudicaCatalogo(leggiCatalogo(db), db.percorso(), tipo));
}

void VerificaRighe(Database &db, FileVerificato tipo, const LimitiVerifica &limiti, const QStringList &tabelle)
{
    const QString file = db.percorso();
    // Counted first: a table of too many rows is refused before it is read.
    std::int64_t totale = 0;
    for (const QString &t : std::as_const(tabelle)) {
        const std::int64_t righe =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QuotaIdentificatore(t))).value_or(0).toLongLong();
        const std::int64_t massimo = NomiUguali(t, QStringLiteral("Pratiche")) ? limiti.righePratiche : limiti.righeTabella;
        if (righe > massimo)
            throw rifiuto(tipo, file, QStringLiteral("la tabella %1 contiene %2 righe, più delle %3 ammesse in un archivio delle pratiche")
                                          .arg(t.left(80), numero(righe), numero(massimo)));
        totale += righe;
    }
    if (totale > limiti.righeTotali)
        throw rifiuto(tipo, file, QStringLiteral("le sue tabelle contengono in tutto %1 righe, più delle %2 ammesse in un archivio delle pratiche")
                                      .arg(numero(totale), numero(limiti.righeTotali)));
    // Every value read by the statement the restores read it with, of its
    // field's type and size.
    for (const QString &t : std::as_const(tabelle)) {
        TabellaSorgente letta;
        try {
            PercorriTabellaTipizzata(db, letta, t, OrdineDiLettura(t), true, {});
        } catch (const DatabaseError &e) {
            if (e.causa() != DatabaseError::Causa::Generica)
                throw;
            throw rifiuto(tipo, file, e.messaggio());
        }
    }
}

void VerificaFile(const QString &file, const QString &chiave, FileVerificato tipo, int attesaBloccoMs, const LimitiVerifica &limiti,
                  const std::function<void()> &avanzamento)
{
    Database::Opzioni o;
    // The archive as the program opens it (a journal left by a program
    // killed half-way is rolled back here); a copy read-only.
    o.apertura = tipo == FileVerificato::Archivio ? Database::Apertura::LetturaScrittura : Database::Apertura::SolaLettura;
    o.attesaBloccoMs = attesaBloccoMs;
    std::unique_ptr<Database> db;
    // A copy's damage in the engine's words is said as a copy's; a read
    // error (a medium taken out) keeps its own words: retrying may mend it.
    auto comeCopia = [&](const DatabaseError &e) {
        if (tipo == FileVerificato::Copia
            && (e.causa() == DatabaseError::Causa::Danneggiato || e.causa() == DatabaseError::Causa::TabellaSconosciuta))
            throw danneggiato(tipo, file, e.testoArchivio().isEmpty() ? e.messaggio() : e.testoArchivio());
        throw e;
    };
    Catalogo catalogo;
    try {
        db = std::make_unique<Database>(file, chiave, o);
        db->impostaAvanzamento(avanzamento);
        // What the engine has decrypted once stays for the reading through:
        // the whole file, up to a part of the process's room.
        const std::int64_t kib = std::min<std::int64_t>(QFileInfo(file).size() / 1024 + 1024, CacheVerificaMassimaKiB);
        db->scalar(QStringLiteral("PRAGMA cache_size = -%1").arg(kib));
        if (tipo == FileVerificato::Archivio) {
            VerificaArchivio(*db);
            VerificaFileAperto(*db, tipo, limiti);
            return;
        }
        catalogo = leggiCatalogo(*db);
    } catch (const DatabaseError &e) {
        comeCopia(e);
    }
    // The catalogue first, bounded: an object no copy holds is refused
    // before the engine reads the file through it.
    const QStringList tabelle = giudicaCatalogo(catalogo, file, tipo);
    try {
        // Every page, and every index entry against its row: the restores
        // read what the indexes say the tables hold.
        Statement s(*db, QStringLiteral("PRAGMA integrity_check(1)"));
        if (!s.step() || s.text(0) != QLatin1String("ok"))
            throw danneggiato(tipo, file, QStringLiteral("il controllo del motore trova pagine danneggiate: ") + s.text(0).left(200));
    } catch (const DatabaseError &e) {
        comeCopia(e);
    }
    VerificaRighe(*db, tipo, limiti, tabelle);
}

QString PercorsoVerificaCopia(const QString &cartellaProgramma)
{
    return PercorsoProcessoAusiliario(QStringLiteral("nerilo-verifica-copia"), cartellaProgramma);
}

QByteArray RispostaVerifica(const DatabaseError *rifiuto)
{
    QByteArray r("R");
    QDataStream out(&r, QIODevice::Append);
    if (!rifiuto)
        out << true << qint32(0) << qint32(0) << QString() << QString();
    else
        out << false << qint32(rifiuto->causa()) << qint32(rifiuto->codiceSqlite()) << rifiuto->messaggio().left(4000)
            << rifiuto->testoArchivio().left(4000);
    return r;
}

bool LeggiRispostaVerifica(const QByteArray &risposta, std::optional<DatabaseError> &rifiuto)
{
    rifiuto.reset();
    if (!risposta.startsWith('R'))
        return false;
    QDataStream in(risposta.mid(1));
    bool accettato = false;
    qint32 causa = 0;
    qint32 codice = 0;
    QString messaggio;
    QString testoArchivio;
    in >> accettato >> causa >> codice >> messaggio >> testoArchivio;
    if (in.status() != QDataStream::Ok || !in.atEnd() || causa < 0 || causa > int(DatabaseError::Causa::DiscoPieno))
        return false;
    if (!accettato)
        rifiuto.emplace(messaggio, codice, static_cast<DatabaseError::Causa>(causa), testoArchivio);
    return true;
}

void VerificaInProcessoSeparato(const QString &file, const QString &chiave, FileVerificato tipo, int attesaBloccoMs,
                                const QString &nomeMostrato)
{
    const QString nome = nomeMostrato.isEmpty() ? file : nomeMostrato;
    const LimitiVerifica &limiti = LimitiVerificaFile();
    // Judged by its size before anything reads it.
    const QFileInfo info(file);
    if (info.isFile() && info.size() > limiti.byteFile)
        throw troppoGrande(tipo, nome, info.size(), limiti.byteFile);

    const QString programma = PercorsoVerificaCopia();
    if (!QFileInfo(programma).isExecutable())
        throw DatabaseError(QStringLiteral("Manca il programma che verifica le copie dell'archivio (%1): reinstallare il programma.")
                                .arg(programma));
    // The key goes through a pipe of its own, never on the command line
    // nor through QProcess's buffers.
    const SegretoInIngresso ingresso(chiave.toUtf8());
    if (!ingresso.valido())
        throw DatabaseError(QStringLiteral("Impossibile passare la password al programma che verifica le copie dell'archivio."));
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.setChildProcessModifier(ingresso.modificatore());
    p.start(programma,
            {tipo == FileVerificato::Copia ? QStringLiteral("copia") : QStringLiteral("archivio"), QString::number(SecondiDiProcessore),
             QString::number(attesaBloccoMs), QString::number(limiti.righePratiche), QString::number(limiti.righeTabella),
             QString::number(limiti.righeTotali), file},
            QIODevice::ReadOnly);
    if (!p.waitForStarted(SilenzioMassimoMs))
        throw DatabaseError(QStringLiteral("Impossibile avviare il programma che verifica le copie dell'archivio (%1): %2")
                                .arg(programma, p.errorString()));

    QByteArray risposta;
    bool silenzio = false;
    bool troppo = false;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        if (p.bytesAvailable() == 0 && !p.waitForReadyRead(SilenzioMassimoMs)) {
            if (p.state() == QProcess::NotRunning)
                continue;
            silenzio = true;
            break;
        }
        risposta += p.readAllStandardOutput();
        // Its signs of life are dropped as they come.
        qsizetype i = 0;
        while (i < risposta.size() && risposta.at(i) == '.')
            ++i;
        risposta.remove(0, i);
        if (risposta.size() > RispostaMassima) {
            troppo = true;
            break;
        }
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(SilenzioMassimoMs);
        throw danneggiato(tipo, nome, silenzio ? QStringLiteral("nessuna risposta per %1 s").arg(SilenzioMassimoMs / 1000)
                                               : troppo ? QStringLiteral("risposta troppo lunga")
                                                        : QStringLiteral("risposta non valida"));
    }
    if (p.exitStatus() == QProcess::CrashExit)
        throw danneggiato(tipo, nome, QStringLiteral("la verifica si è interrotta (%1)").arg(p.errorString()));
    if (p.exitCode() != 0 || !risposta.startsWith('R'))
        throw danneggiato(tipo, nome, QStringLiteral("la verifica è terminata con il codice %1").arg(p.exitCode()));
    std::optional<DatabaseError> r;
    if (!LeggiRispostaVerifica(risposta, r))
        throw danneggiato(tipo, nome, QStringLiteral("risposta non valida"));
    if (r) {
        // The private copy's name is the original's to the user.
        QString messaggio = r->messaggio();
        QString testo = r->testoArchivio();
        if (nome != file) {
            messaggio.replace(file, nome);
            testo.replace(file, nome);
        }
        throw DatabaseError(messaggio, r->codiceSqlite(), r->causa(), testo);
    }
}

std::function<void(const QString &file)> &DopoVerificaPrivata()
{
    static std::function<void(const QString &)> f;
    return f;
}

std::unique_ptr<CopiaPrivata> VerificaCopiaPrivata(const QString &file, const QString &chiave, FileVerificato tipo,
                                                   int attesaBloccoMs)
{
    const LimitiVerifica &limiti = LimitiVerificaFile();
    CopiaPrivata::Opzioni o;
    o.byteMassimi = limiti.byteFile;
    o.bloccoArchivio = tipo == FileVerificato::Archivio;
    o.attesaBloccoMs = attesaBloccoMs;
    auto copia = std::make_unique<CopiaPrivata>(file, o);
    const bool archivio = tipo == FileVerificato::Archivio;
    switch (copia->esito()) {
    case CopiaPrivata::Esito::Fatta:
        break;
    case CopiaPrivata::Esito::Mancante:
        if (copia->codiceErrore() == EACCES || copia->codiceErrore() == EPERM)
            throw DatabaseError(QStringLiteral("Accesso negato al file %1.").arg(file), 0, DatabaseError::Causa::AccessoNegato,
                                copia->errore());
        throw DatabaseError(archivio ? QStringLiteral("Il file dell'archivio %1 non esiste.").arg(file)
                                     : QStringLiteral("Il file %1 non esiste o non si può leggere.").arg(file),
                            0, DatabaseError::Causa::FileMancante, copia->errore());
    case CopiaPrivata::Esito::NonRegolare:
        throw rifiuto(tipo, file, QStringLiteral("non è un file ordinario ma un dispositivo, una coda o una cartella"));
    case CopiaPrivata::Esito::TroppoGrande:
        throw troppoGrande(tipo, file, copia->byte(), limiti.byteFile);
    case CopiaPrivata::Esito::Bloccato:
        throw DatabaseError(TestoArchivioInUso(file), 5, DatabaseError::Causa::Bloccato);
    case CopiaPrivata::Esito::ConnessoQui:
        if (archivio) {
            VerificaInProcessoSeparato(file, chiave, tipo, attesaBloccoMs);
            return nullptr;
        }
        throw nonUnaCopia(file);
    case CopiaPrivata::Esito::NonScrivibile:
        // The start is not stopped by a full temporary folder: the archive
        // is then checked where it is, as the engine will open it anyway.
        if (archivio) {
            VerificaInProcessoSeparato(file, chiave, tipo, attesaBloccoMs);
            return nullptr;
        }
        throw DatabaseError(QStringLiteral("Impossibile copiare il file %1 nella cartella temporanea per verificarlo: %2")
                                .arg(file, copia->errore()));
    }
    VerificaInProcessoSeparato(copia->percorso(), chiave, tipo, attesaBloccoMs, file);
    if (DopoVerificaPrivata())
        DopoVerificaPrivata()(file);
    return copia;
}
