#include "db/VerificaCopia.h"
#include "db/Archivio.h"
#include "db/SchemaArchivio.h"
#include "db/SorgentiArchivio.h"
#include "platform/Database.h"
#include "platform/Percorsi.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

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
    const QString cartella = cartellaProgramma.isEmpty() ? QCoreApplication::applicationDirPath() : cartellaProgramma;
    const QString nome = QStringLiteral("nerilo-verifica-copia");
    const QString installato =
        QDir::cleanPath(cartella + QStringLiteral("/../libexec/") + NomeCartellaProgramma + QLatin1Char('/') + nome);
    if (QFileInfo(installato).isExecutable())
        return installato;
    return QDir(cartella).filePath(nome);
}

void VerificaInProcessoSeparato(const QString &file, const QString &chiave, FileVerificato tipo, int attesaBloccoMs)
{
    const LimitiVerifica &limiti = LimitiVerificaFile();
    // Judged by its size before anything reads it.
    const QFileInfo info(file);
    if (info.isFile() && info.size() > limiti.byteFile)
        throw rifiuto(tipo, file, QStringLiteral("è di %1 MB, oltre il limite di %2 MB di un archivio delle pratiche")
                                      .arg(QLocale(QLocale::Italian).toString(double(info.size()) / (1 << 20), 'f', 1),
                                           numero(limiti.byteFile >> 20)));

    const QString programma = PercorsoVerificaCopia();
    if (!QFileInfo(programma).isExecutable())
        throw DatabaseError(QStringLiteral("Manca il programma che verifica le copie dell'archivio (%1): reinstallare il programma.")
                                .arg(programma));
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programma,
            {tipo == FileVerificato::Copia ? QStringLiteral("copia") : QStringLiteral("archivio"), QString::number(SecondiDiProcessore),
             QString::number(attesaBloccoMs), QString::number(limiti.righePratiche), QString::number(limiti.righeTabella),
             QString::number(limiti.righeTotali), file});
    if (!p.waitForStarted(SilenzioMassimoMs))
        throw DatabaseError(QStringLiteral("Impossibile avviare il programma che verifica le copie dell'archivio (%1): %2")
                                .arg(programma, p.errorString()));
    // The key goes through the pipe, never on the command line.
    p.write(chiave.toUtf8());
    p.closeWriteChannel();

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
        throw danneggiato(tipo, file, silenzio ? QStringLiteral("nessuna risposta per %1 s").arg(SilenzioMassimoMs / 1000)
                                               : troppo ? QStringLiteral("risposta troppo lunga")
                                                        : QStringLiteral("risposta non valida"));
    }
    if (p.exitStatus() == QProcess::CrashExit)
        throw danneggiato(tipo, file, QStringLiteral("la verifica si è interrotta (%1)").arg(p.errorString()));
    if (p.exitCode() != 0 || !risposta.startsWith('R'))
        throw danneggiato(tipo, file, QStringLiteral("la verifica è terminata con il codice %1").arg(p.exitCode()));
    QDataStream in(risposta.mid(1));
    bool accettato = false;
    qint32 causa = 0;
    qint32 codice = 0;
    QString messaggio;
    QString testoArchivio;
    in >> accettato >> causa >> codice >> messaggio >> testoArchivio;
    if (in.status() != QDataStream::Ok || !in.atEnd() || causa < 0 || causa > int(DatabaseError::Causa::DiscoPieno))
        throw danneggiato(tipo, file, QStringLiteral("risposta non valida"));
    if (!accettato)
        throw DatabaseError(messaggio, codice, static_cast<DatabaseError::Causa>(causa), testoArchivio);
}
