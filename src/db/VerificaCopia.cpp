#include "db/VerificaCopia.h"
#include "db/Archivio.h"
#include "db/SchemaArchivio.h"
#include "db/SorgentiArchivio.h"
#include "platform/Database.h"
#include "platform/ProcessoAusiliario.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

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

DatabaseError danneggiato(FileVerificato tipo, const QString &file, const QString &perché)
{
    const QString testo = tipo == FileVerificato::Copia
        ? QStringLiteral("La copia %1 è danneggiata o incompleta: non può essere letta.").arg(file)
        : QStringLiteral("Il file dell'archivio %1 è danneggiato. Ripristinare una copia di salvataggio dell'archivio.").arg(file);
    return DatabaseError(testo, SQLITE_CORRUPT_CODICE, DatabaseError::Causa::Danneggiato,
                         QStringLiteral("Verifica di %1: %2").arg(file, perché));
}

// What the catalogue holds beside ordinary tables and plain indexes, in words.
QString oggettoNonAmmesso(Database &db, const QString &tipo, const QString &nome, const QString &tabella, const QString &sql)
{
    const QString quotato = QLatin1Char('"') + nome.left(80) + QLatin1Char('"');
    if (tipo == QLatin1String("table")) {
        if (sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
            return QStringLiteral("la tabella virtuale ") + quotato;
        return QString();
    }
    if (tipo == QLatin1String("view"))
        return QStringLiteral("la vista ") + quotato;
    if (tipo == QLatin1String("trigger"))
        return QStringLiteral("il trigger ") + quotato;
    if (tipo != QLatin1String("index"))
        return QStringLiteral("l'oggetto ") + quotato;
    // The engine's own index of a primary key or a unique clause has no text.
    if (sql.isEmpty())
        return QString();
    {
        Statement s(db, QStringLiteral("PRAGMA index_xinfo(%1)").arg(QuotaIdentificatore(nome)));
        // Columns: seqno, cid, name, desc, coll, key; cid -2 is an expression.
        while (s.step())
            if (s.int64(5).value_or(0) != 0 && s.int64(1).value_or(0) < 0)
                return QStringLiteral("l'indice %1 su un'espressione").arg(quotato);
    }
    Statement s(db, QStringLiteral("PRAGMA index_list(%1)").arg(QuotaIdentificatore(tabella)));
    // Columns: seq, name, unique, origin, partial.
    while (s.step())
        if (s.text(1) == nome && s.int64(4).value_or(0) != 0)
            return QStringLiteral("l'indice %1 su una parte della tabella").arg(quotato);
    return QString();
}

} // namespace

LimitiVerifica &LimitiVerificaFile()
{
    static LimitiVerifica limiti;
    return limiti;
}

void VerificaFileAperto(Database &db, FileVerificato tipo, const LimitiVerifica &limiti)
{
    const QString file = db.percorso();
    QStringList tabelle;
    {
        Statement s(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
        std::vector<std::array<QString, 4>> voci;
        while (s.step())
            voci.push_back({s.text(0), s.text(1), s.text(2), s.text(3)});
        for (const auto &[t, nome, tabella, sql] : voci) {
            const QString oggetto = oggettoNonAmmesso(db, t, nome, tabella, sql);
            if (!oggetto.isEmpty())
                throw rifiuto(tipo, file, QStringLiteral("contiene %1, che nessun archivio delle pratiche contiene").arg(oggetto));
            if (t == QLatin1String("table") && !nome.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                tabelle << nome;
        }
    }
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
    // Every value read as the merge reads it, of its field's type and size.
    for (const QString &t : std::as_const(tabelle)) {
        TabellaSorgente letta;
        try {
            PercorriTabellaTipizzata(db, letta, t, QString(), true, [](QVariantList &&) {});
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
    try {
        db = std::make_unique<Database>(file, chiave, o);
        db->impostaAvanzamento(avanzamento);
        if (tipo == FileVerificato::Archivio) {
            VerificaArchivio(*db);
        } else if (db->scalar(QStringLiteral("PRAGMA quick_check")).value_or(QVariant()).toString() != QLatin1String("ok")) {
            throw danneggiato(tipo, file, QStringLiteral("il controllo del motore trova pagine danneggiate"));
        }
    } catch (const DatabaseError &e) {
        // A copy's damage in the opening's words is said as a copy's; a read
        // error (a medium taken out) keeps its own words: retrying may mend it.
        if (tipo == FileVerificato::Copia
            && (e.causa() == DatabaseError::Causa::Danneggiato || e.causa() == DatabaseError::Causa::TabellaSconosciuta))
            throw danneggiato(tipo, file, e.testoArchivio().isEmpty() ? e.messaggio() : e.testoArchivio());
        throw;
    }
    VerificaFileAperto(*db, tipo, limiti);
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
        throw rifiuto(tipo, nome, QStringLiteral("è di %1 MB, oltre il limite di %2 MB di un archivio delle pratiche")
                                      .arg(QLocale(QLocale::Italian).toString(double(info.size()) / (1 << 20), 'f', 1),
                                           numero(limiti.byteFile >> 20)));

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
        throw rifiuto(tipo, file, QStringLiteral("è di %1 MB, oltre il limite di %2 MB di un archivio delle pratiche")
                                      .arg(QLocale(QLocale::Italian).toString(double(copia->byte()) / (1 << 20), 'f', 1),
                                           numero(limiti.byteFile >> 20)));
    case CopiaPrivata::Esito::Bloccato:
        throw DatabaseError(QStringLiteral("L'archivio %1 è in uso da parte di un altro utente o programma. Riprovare tra qualche istante.")
                                .arg(file),
                            5, DatabaseError::Causa::Bloccato);
    case CopiaPrivata::Esito::ConnessoQui:
        if (archivio) {
            VerificaInProcessoSeparato(file, chiave, tipo, attesaBloccoMs);
            return nullptr;
        }
        throw DatabaseError(QStringLiteral("Il file %1 non è una copia dell'archivio delle pratiche.").arg(file), 0,
                            DatabaseError::Causa::Danneggiato);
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
