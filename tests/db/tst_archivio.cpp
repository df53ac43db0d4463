// The archive file: a new archive is encrypted and complete; a missing one
// is installed from the shipped one; a wrong key, a locked or a damaged file
// is refused with its cause and nothing is written.

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "db/CaricatoreDati.h"
#include "db/SchemaArchivio.h"
#include "platform/Percorsi.h"
#include "support/ArchivioDiProva.h"
#include "support/CopieOstili.h"
#include "support/ProcessoFiglio.h"
#include "support/FileDiProva.h"
#include "support/RigheDiProva.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray impronta(const QString &cartella)
{
    // Names and bytes of every file in the folder.
    QCryptographicHash h(QCryptographicHash::Sha256);
    const QDir d(cartella);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        h.addData(f.toUtf8());
        QFile file(d.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            h.addData(file.readAll());
    }
    return h.result();
}

QString sqlcipher(const QString &archivio, const QString &script)
{
    QProcess p;
    p.start(QStringLiteral("sqlcipher"), {archivio});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

class TestArchivio : public QObject
{
    Q_OBJECT

private slots:
    void nuovoArchivioCifratoECompleto()
    {
        ArchivioDiProva a;
        a.chiudi();
        QFile f(a.percorso());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.read(16).startsWith("SQLite format 3"));
        f.close();

        if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
            QSKIP("sqlcipher shell not installed");
        const QString senza = sqlcipher(a.percorso(), QStringLiteral("SELECT count(*) FROM sqlite_master;\n"));
        QVERIFY2(senza.contains(QStringLiteral("encrypted or is not a database")), qPrintable(senza));
        // The key is the 32 bytes themselves (a raw key), as any SQLCipher tool takes it.
        const QString con = sqlcipher(a.percorso(), QStringLiteral("PRAGMA key=\"x'%1'\";\nSELECT count(*) FROM \"Pratiche\";\n"
                                                                   "SELECT count(*) FROM sqlite_master WHERE type = 'table';\n")
                                                        .arg(ArchivioDiProva::chiave()));
        QCOMPARE(con.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({QStringLiteral("0"), QStringLiteral("22")}));

        a.riapri();
        int campi = 0;
        for (const DefinizioneTabella &t : TabelleSchema()) {
            if (t.temporanea)
                continue;
            QVERIFY2(a.db().EsisteTabella(t.nome), qPrintable(t.nome));
            const QStringList presenti = a.db().Campi(t.nome);
            QStringList attesi;
            for (const DefinizioneCampo &c : t.campi)
                attesi << c.nome;
            QCOMPARE(presenti, attesi); // the documented order, too
            campi += presenti.size();
            for (const DefinizioneIndice &i : t.indici)
                QVERIFY2(a.db().EsisteIndice(t.nome, i.nome), qPrintable(t.nome + QLatin1Char('.') + i.nome));
        }
        // Every fixed table but the per-connection ledger, with the six
        // fields of the case save counter and the two of the keys given.
        QCOMPARE(campi, 483 - 12 + 6 + 2);
        QVERIFY(a.db().EsisteTabella(QStringLiteral("DB_") + TabellaMacroMaschi2011));
        QCOMPARE(LeggiPreferenza(a.db(), QStringLiteral("SimboloEuro")).toString(), QStringLiteral("€"));
        QCOMPARE(LeggiPreferenza(a.db(), QStringLiteral("MostraNovitaAllAvvio")).toBool(), true);
        QVERIFY(LeggiPreferenza(a.db(), QStringLiteral("TribunalePreferito")).isNull());
    }

    void installazioneDaArchivioDistribuito()
    {
        // A shipped archive of our own and its dates file.
        QTemporaryDir programma;
        {
            Database::Opzioni o;
            o.apertura = Database::Apertura::Creazione;
            Database db(programma.filePath(NomeFileArchivio), strPasswordArchivioPredefinita, o);
            CreaArchivioNuovo(db, {});
        }
        QFile date(programma.filePath(NomeFileDateAggiornamento));
        QVERIFY(date.open(QIODevice::WriteOnly));
        date.write("[Aggiornamento]\nIndici=31-01-2024\nTribunali=15-12-2023\nProgramma=non-una-data\n");
        date.close();

        QTemporaryDir casa;
        const QString dati = casa.filePath(QStringLiteral("NeriloDati/NeriloVizarDati"));
        QSettings impostazioni(casa.filePath(QStringLiteral("impostazioni.ini")), QSettings::IniFormat);
        const QString chiave = QStringLiteral("AltraChiaveX");
        QVERIFY(InstallaArchivioDistribuito(dati, chiave, impostazioni, programma.filePath(NomeFileArchivio)));
        QCOMPARE(QDir(dati).entryList(QDir::Files | QDir::Hidden), QStringList{NomeFileArchivio}); // no temporary left
        QCOMPARE(impostazioni.value(QStringLiteral("Aggiornamento/Indici")).toString(), QStringLiteral("31-01-2024"));
        QCOMPARE(impostazioni.value(QStringLiteral("Aggiornamento/Tribunali")).toString(), QStringLiteral("15-12-2023"));
        QVERIFY(!impostazioni.contains(QStringLiteral("Aggiornamento/Programma")));

        // Re-keyed to the setting's key; the shipped key no longer opens it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database(PercorsoArchivio(dati), strPasswordArchivioPredefinita));
        ApriArchivio(dati, chiave);
        QCOMPARE(ContaUtentiCollegati(dati), 1);
        QCOMPARE(ContaRecord(QStringLiteral("Preferenze")), 1);
        QVERIFY(dbArchivio().EsisteTabella(QStringLiteral("Scal")));
        {
            ArchivioChiusoPerOperazione operazione;
            QVERIFY(!ArchivioAperto());
            QCOMPARE(ContaUtentiCollegati(dati), 0);
        }
        QVERIFY(ArchivioAperto());
        ChiudiArchivio();
        QCOMPARE(ContaUtentiCollegati(dati), 0);

        // An archive already there is never replaced.
        const QByteArray prima = impronta(dati);
        QVERIFY(!InstallaArchivioDistribuito(dati, chiave, impostazioni, programma.filePath(NomeFileArchivio)));
        QCOMPARE(impronta(dati), prima);

        // No shipped archive: a clear error, nothing made.
        const QString vuota = casa.filePath(QStringLiteral("altra"));
        try {
            InstallaArchivioDistribuito(vuota, chiave, impostazioni, programma.filePath(QStringLiteral("manca.db")));
            QFAIL("installed from nothing");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::FileMancante);
        }
        QVERIFY(!QFileInfo::exists(PercorsoArchivio(vuota)));
    }

    void aperturaRifiutata_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("causa");
        QTest::newRow("mancante") << "mancante" << int(DatabaseError::Causa::FileMancante);
        QTest::newRow("password errata") << "password" << int(DatabaseError::Causa::ChiaveErrata);
        QTest::newRow("bloccato") << "bloccato" << int(DatabaseError::Causa::Bloccato);
        QTest::newRow("danneggiato") << "danneggiato" << int(DatabaseError::Causa::Danneggiato);
        QTest::newRow("troncato") << "troncato" << int(DatabaseError::Causa::Danneggiato);
        QTest::newRow("non cifrato") << "nonCifrato" << int(DatabaseError::Causa::Danneggiato);
        QTest::newRow("pagine casuali a metà") << "casuale" << int(DatabaseError::Causa::Danneggiato);
        QTest::newRow("vuoto") << "vuoto" << int(DatabaseError::Causa::Danneggiato);
        QTest::newRow("troncato a una pagina") << "troncatoPagina" << int(DatabaseError::Causa::Danneggiato);
        // A file put in its place that the checking process refuses, or dies on.
        for (const CopiaOstile &c : CopieOstili())
            if (c.anArchivio)
                QTest::newRow(qPrintable(c.nome)) << QStringLiteral("ostile:") + c.nome << int(DatabaseError::Causa::Danneggiato);
    }

    void aperturaRifiutata()
    {
        QFETCH(QString, caso);
        QFETCH(int, causa);
        const LimitiDiProva limiti(caso.mid(7));
        ArchivioDiProva a;
        a.chiudi();
        std::unique_ptr<Database> bloccante;
        if (caso.startsWith(QLatin1String("ostile:"))) {
            QVERIFY(ScriviFile(a.percorso(), FileOstile(caso.mid(7))));
        } else if (caso == QLatin1String("mancante")) {
            QFile::remove(a.percorso());
        } else if (caso == QLatin1String("bloccato")) {
            a.riapri();
            a.db().executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
        } else if (caso != QLatin1String("password")) {
            QFile f(a.percorso());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray dati = f.readAll();
            if (caso == QLatin1String("danneggiato"))
                for (int i = 1024; i < dati.size(); ++i)
                    dati[i] = static_cast<char>(dati[i] * 7 + 3);
            else if (caso == QLatin1String("troncato"))
                dati.chop(100);
            else if (caso == QLatin1String("troncatoPagina"))
                dati.truncate(dati.size() / 2 / 1024 * 1024);
            else if (caso == QLatin1String("vuoto"))
                dati.clear();
            else if (caso == QLatin1String("casuale"))
                for (int i = 0; i < 4096; ++i)
                    dati[dati.size() / 2 + i] = static_cast<char>(QRandomGenerator::global()->generate());
            else
                dati.replace(0, 16, QByteArray("SQLite format 3\0", 16));
            f.resize(0);
            f.write(dati);
            f.close();
        }
        const QByteArray prima = impronta(a.cartella());
        const QString chiave = caso == QLatin1String("password") ? QStringLiteral("Sbagliata") : ArchivioDiProva::chiave();
        try {
            ApriArchivio(a.cartella(), chiave, 50);
            QFAIL("opened");
        } catch (const DatabaseError &e) {
            QCOMPARE(int(e.causa()), causa);
            QVERIFY(e.messaggio().contains(a.percorso()));
            if (caso.startsWith(QLatin1String("ostile:")))
                QVERIFY2(e.messaggio().startsWith(QStringLiteral("Il file dell'archivio ") + a.percorso())
                             && e.messaggio().endsWith(QStringLiteral(" Ripristinare una copia di salvataggio dell'archivio.")),
                         qPrintable(e.messaggio()));
            if (caso == QLatin1String("casuale") || caso == QLatin1String("vuoto") || caso == QLatin1String("troncatoPagina"))
                QVERIFY2(e.messaggio().contains(QStringLiteral("Ripristinare una copia di salvataggio")), qPrintable(e.messaggio()));
        }
        QVERIFY(!ArchivioAperto());
        QCOMPARE(impronta(a.cartella()), prima);
    }

    // The archive rewritten in place, right after the start read it for its
    // check, by anybody with write access to the data folder, with a schema
    // the engine crashes on: the rewrite is seen, the file read and checked
    // again and refused; nothing is written to it. In a child under a time
    // and a memory limit, since a miss ends the process.
    void archivioRiscrittoDopoLaVerifica()
    {
        NEL_PROCESSO_FIGLIO();
        QVERIFY(LimitaMemoria(512));
        ArchivioDiProva a;
        a.chiudi();
        const QByteArray ostile = FileOstile(QStringLiteral("tabella creata da una select"));
        int riscritture = 0;
        DopoVerificaPrivata() = [&](const QString &file) {
            if (riscritture++ > 0)
                return;
            QFile f(file);
            if (!f.open(QIODevice::ReadWrite) || f.write(ostile) != ostile.size() || !f.resize(ostile.size()))
                qFatal("cannot rewrite %s", qPrintable(file));
        };
        try {
            ApriArchivio(a.cartella(), ArchivioDiProva::chiave(), 50);
            QFAIL("opened");
        } catch (const DatabaseError &e) {
            QCOMPARE(int(e.causa()), int(DatabaseError::Causa::Danneggiato));
            QVERIFY2(e.messaggio().startsWith(QStringLiteral("Il file dell'archivio ") + a.percorso()), qPrintable(e.messaggio()));
        }
        DopoVerificaPrivata() = {};
        QCOMPARE(riscritture, 1);
        QVERIFY(!ArchivioAperto());
        QCOMPARE(LeggiFile(a.percorso()), ostile);
    }

    // An archive of an earlier version, under the key derived from its
    // 64-digit key, is given the raw form of that key through a copy that
    // takes its name; a failed or put-off re-key leaves the data folder
    // byte for byte as it was, the archive open as before.
    // An archive this program alone had open is not read through again at
    // its next opening while nobody changes the file; a write by another
    // program, another user at the closing, or damage with the times set
    // back makes the next opening check it.
    void verificaSoloDopoUnCambiamento()
    {
        ArchivioDiProva a;
        a.chiudi();
        const QString chiave = ArchivioDiProva::chiave();
        auto apri = [&]() {
            ApriArchivio(a.cartella(), chiave, 200);
            return ArchivioVerificatoAllApertura();
        };
        QVERIFY(apri());
        ChiudiArchivio();
        QVERIFY(!apri());
        // This program's own writes keep the file as it left it.
        dbArchivio().execute(QStringLiteral("UPDATE \"Preferenze\" SET \"MostraCopyright\" = 0"));
        ChiudiArchivio();
        QVERIFY(!apri());
        ChiudiArchivio();

        {
            Database altro(a.percorso(), chiave);
            altro.execute(QStringLiteral("UPDATE \"Preferenze\" SET \"MostraCopyright\" = 1"));
        }
        QVERIFY(apri());
        {
            FilePresenza altroUtente(a.cartella());
            ChiudiArchivio();
        }
        QVERIFY(apri());
        ChiudiArchivio();
        QVERIFY(!apri());
        ChiudiArchivio();

        // Pages overwritten in the middle, size and modification time as they were.
        struct stat prima {};
        QVERIFY(::stat(QFile::encodeName(a.percorso()).constData(), &prima) == 0);
        {
            QFile f(a.percorso());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(f.size() / 2 / 4096 * 4096));
            QVERIFY(f.write(QByteArray(8192, '\x5a')) == 8192);
        }
        const struct timespec tempi[2] = {prima.st_atim, prima.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(a.percorso()).constData(), tempi, 0) == 0);
        try {
            apri();
            QFAIL("opened");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Danneggiato);
        }
        QVERIFY(!ArchivioAperto());
    }

    void richiaveAllaFormaGrezza_data()
    {
        RigheDiTesto("caso", {{"riuscito", "riuscito"},
                              {"disco pieno durante la copia", "discoPieno"},
                              {"un altro programma collegato", "altroProgramma"},
                              {"un altro utente sta scrivendo", "scrittura"}});
    }

    void richiaveAllaFormaGrezza()
    {
        QFETCH(QString, caso);
        ArchivioDiProva a;
        a.chiudi();
        const QString chiave = GeneraChiaveArchivio();
        ArchivioDiProva::CifraConChiaveDerivata(a.percorso(), ArchivioDiProva::chiave(), chiave);
        QFile::setPermissions(a.percorso(), PermessiFileDati);
        const QFileDevice::Permissions permessi = QFileInfo(a.percorso()).permissions();
        ApriArchivio(a.cartella(), chiave, 200);
        QCOMPARE(dbArchivio().formaChiave(), FormaChiave::Derivata);
        std::unique_ptr<FilePresenza> altro;
        std::unique_ptr<Database> scrittore;
        if (caso == QLatin1String("altroProgramma"))
            altro = std::make_unique<FilePresenza>(a.cartella());
        const QByteArray prima = impronta(a.cartella());
        if (caso == QLatin1String("scrittura")) {
            scrittore = std::make_unique<Database>(a.percorso(), chiave);
            scrittore->executeScript(QStringLiteral("BEGIN IMMEDIATE"));
        }

        if (caso == QLatin1String("discoPieno")) {
            bool fallito = false;
            {
                // Files may not grow past half the archive: the copy fails on its way.
                FileLimitati limite(QFileInfo(a.percorso()).size() / 2);
                QVERIFY(limite.attivo());
                try {
                    RichiaveArchivio(chiave);
                } catch (const DatabaseError &) {
                    fallito = true;
                }
            }
            QVERIFY(fallito);
        } else {
            QCOMPARE(RichiaveArchivio(chiave), caso == QLatin1String("riuscito"));
        }
        scrittore.reset();

        QVERIFY(ArchivioAperto());
        QCOMPARE(ContaRecord(QStringLiteral("Preferenze")), 1);
        if (caso == QLatin1String("riuscito")) {
            QCOMPARE(dbArchivio().formaChiave(), FormaChiave::Grezza);
            QCOMPARE(QFileInfo(a.percorso()).permissions(), permessi);
            QVERIFY(!RichiaveArchivio(chiave)); // once
            ChiudiArchivio();
            QCOMPARE(QDir(a.cartella()).entryList(QDir::Files | QDir::Hidden), QStringList{NomeFileArchivio});
            QCOMPARE(Database(a.percorso(), chiave).formaChiave(), FormaChiave::Grezza);
        } else {
            QCOMPARE(impronta(a.cartella()), prima);
            QCOMPARE(dbArchivio().formaChiave(), FormaChiave::Derivata);
            ChiudiArchivio();
        }
    }

    // What a first start killed half-way leaves is removed at the next one;
    // a copy another program may still be making is left alone.
    void residuiDellInstallazione()
    {
        QTemporaryDir dir;
        const int morto = processoInesistente();
        const QString host = QHostInfo::localHostName().replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("-"));
        const QStringList orfani{QStringLiteral(".NeriloVizar.db.%1.%2.0badc0de.tmp").arg(host).arg(morto),
                                 QStringLiteral(".NeriloVizar.db.%1.1234abcd.tmp").arg(morto)};
        const QStringList vivi{QStringLiteral(".NeriloVizar.db.%1.%2.1.tmp").arg(host).arg(QCoreApplication::applicationPid()),
                               QStringLiteral(".NeriloVizar.db.altro-computer.%1.2.tmp").arg(morto),
                               QStringLiteral("NeriloVizar.db")};
        for (const QString &n : orfani + vivi) {
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(RimuoviResiduiInstallazione(dir.path()), 2);
        for (const QString &n : orfani)
            QVERIFY(!QFileInfo::exists(dir.filePath(n)));
        for (const QString &n : vivi)
            QVERIFY(QFileInfo::exists(dir.filePath(n)));
    }

    // A journal a killed program left with a header of zeros (never
    // replayed) goes at the opening when nobody else uses the archive; with
    // another program connected it is left for later, and the archive is
    // whole either way.
    void giornaleAbbandonatoAllApertura()
    {
        ArchivioDiProva a;
        a.chiudi();
        const QString giornale = a.percorso() + QStringLiteral("-journal");
        for (const bool altroProgramma : {true, false}) {
            QVERIFY(ScriviFile(giornale, QByteArray(4096, '\0')));
            std::unique_ptr<FilePresenza> altro;
            if (altroProgramma)
                altro = std::make_unique<FilePresenza>(a.cartella());
            ApriArchivio(a.cartella(), ArchivioDiProva::chiave());
            QCOMPARE(QFileInfo::exists(giornale), altroProgramma);
            QCOMPARE(dbArchivio().scalar(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
            QCOMPARE(ContaRecord(QStringLiteral("Preferenze")), 1);
            ChiudiArchivio();
        }
        QCOMPARE(QDir(a.cartella()).entryList(QDir::Files | QDir::Hidden), QStringList{NomeFileArchivio});
    }

    // A presence file whose program is gone is removed; one whose program
    // holds it stays, and this program's own too.
    void filePresenzaOrfani()
    {
        QTemporaryDir dir;
        FilePresenza propria(dir.path());
        auto scrivi = [&](const QString &nome, const QString &contenuto, int etàSecondi) {
            QFile f(dir.filePath(nome));
            f.open(QIODevice::WriteOnly);
            f.write(contenuto.toUtf8());
            f.close();
            f.open(QIODevice::ReadWrite);
            f.setFileTime(QDateTime::currentDateTime().addSecs(-etàSecondi), QFileDevice::FileModificationTime);
            return dir.filePath(nome);
        };
        const QString host = QHostInfo::localHostName();
        scrivi(QStringLiteral("MORTO_qui_1.usr"), QStringLiteral("MORTO\r\n%1\r\n%2\r\n").arg(host).arg(processoInesistente()), 0);
        scrivi(QStringLiteral("ALTRO_altrove_7.usr"), QStringLiteral("ALTRO\r\naltro-computer\r\n7\r\n"), 60);
        scrivi(QStringLiteral("VECCHIO_senza_righe.usr"), QStringLiteral("VECCHIO\r\n"), 60);
        // Held by a running program on another computer: its lock is on.
        const QString tenuto = scrivi(QStringLiteral("VIVO_altrove_9.usr"), QStringLiteral("VIVO\r\naltro-computer\r\n9\r\n"), 60);
        const int fd = ::open(QFile::encodeName(tenuto).constData(), O_RDWR);
        struct flock l {};
        l.l_type = F_WRLCK;
        QCOMPARE(::fcntl(fd, F_OFD_SETLK, &l), 0);
        // A program of this computer that runs, even one that holds no lock.
        scrivi(QStringLiteral("QUI_vivo.usr"), QStringLiteral("QUI\r\n%1\r\n%2\r\n").arg(host).arg(QCoreApplication::applicationPid()), 60);

        QCOMPARE(ContaUtentiCollegati(dir.path()), 3);
        QStringList rimasti = QDir(dir.path()).entryList({QStringLiteral("*.usr")}, QDir::Files);
        QVERIFY(rimasti.contains(QFileInfo(propria.percorso()).fileName()));
        QVERIFY(rimasti.contains(QStringLiteral("VIVO_altrove_9.usr")));
        QVERIFY(rimasti.contains(QStringLiteral("QUI_vivo.usr")));
        ::close(fd);
        // Its lock released (the program ended), the file is stale.
        QCOMPARE(ContaUtentiCollegati(dir.path()), 2);
    }

    // A case held open here stays claimed however this program opens and
    // closes descriptors of its own presence file (a walk over the folder
    // that does not know the file as its own, a plain reading of it), and
    // the claim ends with the last holder, the program's presence kept.
    void praticaApertaSopravviveAiDescrittori()
    {
        QTemporaryDir dir;
        FilePresenza propria(dir.path());
        // Any lock beyond the presence byte, seen through a description of
        // its own, as another program sees it.
        auto praticaTenuta = [&] {
            const int fd = ::open(QFile::encodeName(propria.percorso()).constData(), O_RDONLY | O_CLOEXEC);
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            l.l_start = 1;
            l.l_len = 0;
            const bool tenuta = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
            ::close(fd);
            return tenuta;
        };
        QVERIFY(!praticaTenuta());
        {
            PraticaAperta prima(5);
            QVERIFY(praticaTenuta());
            {
                PraticaAperta seconda(5);
                QCOMPARE(RimuoviPresenzeOrfane(dir.path()), 0);
                QFile f(propria.percorso());
                QVERIFY(f.open(QIODevice::ReadOnly));
                QVERIFY(f.readAll().contains(NomeUtenteWindows().toUtf8()));
                f.close();
            }
            QVERIFY(praticaTenuta());
        }
        QVERIFY(!praticaTenuta());
        QCOMPARE(ContaUtentiCollegati(dir.path()), 1);
    }

private:
    // A process id that no process can have.
    static int processoInesistente()
    {
        QFile f(QStringLiteral("/proc/sys/kernel/pid_max"));
        f.open(QIODevice::ReadOnly);
        const int massimo = f.readAll().trimmed().toInt();
        return (massimo > 0 ? massimo : 4194304) + 1;
    }
};

QTEST_GUILESS_MAIN(TestArchivio)
#include "tst_archivio.moc"
