#include <QtTest>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QProcess>
#include <QPushButton>
#include "app/About.h"
#include "backup/Backup.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "app/Avvio.h"
#include "app/Chiusura.h"
#include "app/DatiUtente.h"
#include "app/EtichettaIndici.h"
#include "ui/FinestrePreferenze.h"
#include "ui/Guida.h"
#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "platform/IstanzaUnica.h"
#include "app/MDIMain.h"
#include "support/RisposteMessaggi.h"
#include "ui/PasswordArchivio.h"
#include "ui/PosizioneFinestre.h"
#include "ui/Segnalazioni.h"
#include "ui/Traduzioni.h"
#include "ui/Word.h"
#include "platform/Database.h"
#include "platform/FileECartelle.h"
#include "platform/Percorsi.h"
#include "calc/CalcoloVizar.h"
#include <QElapsedTimer>
#include <QThread>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include "backup/ApriCopia.h"
#include "support/ArchivioDiProva.h"
#include "support/CopieOstili.h"
#include "support/DiscoPiccolo.h"
#include "support/FileDiProva.h"
#include "support/ProcessoFiglio.h"
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// The start on a fresh data folder with the shipped archive, as a new user
// gets it; and the windows of the start and of the closing.
class TestAvvio : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_dati;

    // The real program on this test's settings, headless, its messages on the standard error.
    void avviaProgramma(QProcess &p, const QStringList &argomenti = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NERILO_CONFIG_DIR", m_config.path());
        env.insert("NERILO_MESSAGGI_SU_STDERR", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NERILO_BUILD_DIR) + "/nerilo", argomenti);
    }

private slots:
    void init()
    {
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
        ScriviPercorsoDati(m_dati.path() + "/NeriloVizarDati");
    }
    void cleanup()
    {
        if (ArchivioAperto())
            ChiudiArchivio();
        QDir(m_dati.path() + "/NeriloVizarDati").removeRecursively();
        QFile::remove(PercorsoImpostazioni());
        QFile::remove(PercorsoChiaveArchivio());
    }

    void firstStartInstallsTheShippedArchive()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        QVERIFY(ArchivioAperto());
        QVERIFY(QFileInfo::exists(m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio));
        // The shipped data's dates reach the settings, so the information window shows them.
        QVERIFY(!LeggiImpostazione(Impostazioni::Aggiornamento, Impostazioni::Indici).isEmpty());
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Database), m_dati.path() + "/NeriloVizarDati");
        QCOMPARE(Funzioni().dDataLimite, QDate::currentDate().addYears(1));
        // The screen size is recorded for the next start's rescale.
        QVERIFY(LeggiPreferenza("Risoluzione").toString().contains('x'));
        QVERIFY(risposte.messaggi().isEmpty());

        MDIMain w;
        CollegaMDIMain(w);
        QVERIFY(PreparaMDIMain(w));
        // Menus come from the shipped court list.
        QVERIFY(w.vociElenco("itmTabMicro").size() > 1);
        QVERIFY(w.vociElenco("itmTabMicro").last()->text().startsWith("Decorrenza "));
        // The micro-permanent tables by the date they take effect.
        QDate precedente;
        for (QAction *a : w.vociElenco("itmTabMicro")) {
            const QDate d = QDate::fromString(a->text().mid(11), "dd-MM-yyyy");
            QVERIFY2(d.isValid() && (!precedente.isValid() || precedente < d), qPrintable(a->text()));
            precedente = d;
        }
        QVERIFY(!w.vociElenco("itmSopravvivenza").isEmpty());
        QVERIFY(w.vociElenco("itmSopravvivenza").first()->text().contains("(calcolata)"));
        QVERIFY(QDir(Funzioni().strPercorsoCriteriPerFasce).exists());
    }

    void wrongKeyEndsCleanlyWithTheCause()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QString archivio = m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio;
        QFile f(archivio);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray prima = f.readAll();
        f.close();
        ScriviPasswordArchivio("ChiaveSbagliata");
        risposte.svuota();
        QVERIFY(!EseguiAvvio());
        QVERIFY(!ArchivioAperto());
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
        QVERIFY(risposte.ultimoTesto().contains("Il programma verrà chiuso"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), prima);
    }

    // An archive damaged on disk is refused at the start, with the file named
    // and the advice to restore a copy; not one byte of it is written.
    void damagedArchiveIsNeverWritten_data()
    {
        QTest::addColumn<QString>("danno");
        QTest::newRow("4096 random bytes in the middle") << "casuale";
        QTest::newRow("empty file") << "vuoto";
        QTest::newRow("cut at half") << "troncato";
    }
    void damagedArchiveIsNeverWritten()
    {
        QFETCH(QString, danno);
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QString archivio = m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio;
        QFile f(archivio);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray dati = f.readAll();
        if (danno == "casuale")
            for (int i = 0; i < 4096; ++i)
                dati[dati.size() / 2 + i] = char(QRandomGenerator::global()->generate());
        else if (danno == "vuoto")
            dati.clear();
        else
            dati.truncate(dati.size() / 2 / 1024 * 1024);
        f.resize(0);
        f.write(dati);
        f.close();
        risposte.svuota();
        QVERIFY(!EseguiAvvio());
        QVERIFY(!ArchivioAperto());
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
        QVERIFY(risposte.ultimoTesto().contains(archivio));
        QVERIFY2(risposte.ultimoTesto().contains("Ripristinare una copia di salvataggio"), qPrintable(risposte.ultimoTesto()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), dati);
        QVERIFY(QDir(m_dati.path() + "/NeriloVizarDati").entryList({"*.usr"}, QDir::Files).isEmpty());
    }

    // A file that anybody sharing the data folder put in the archive's place,
    // which the system's engine crashes on or which holds what no archive
    // holds: every start reports it, in the program and in the program run
    // for real, which ends with its message and no crash; not one byte of it
    // is written.
    void plantedArchiveIsReportedAtEveryStart_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("crash of the engine") << "tabella creata da una select" << "è danneggiato.";
        QTest::newRow("view") << "vista"
                              << "non può essere aperto: contiene la vista \"Riepilogo\", che nessun archivio delle pratiche contiene.";
    }
    void plantedArchiveIsReportedAtEveryStart()
    {
        QFETCH(QString, nome);
        QFETCH(QString, motivo);
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QString archivio = m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio;
        const QByteArray ostile = FileOstile(nome);
        QVERIFY(ScriviFile(archivio, ostile));
        ScriviPasswordArchivio(ArchivioDiProva::chiave());
        const QString atteso = "Il file dell'archivio " + archivio + " " + motivo + " Ripristinare una copia di salvataggio dell'archivio.";
        for (int avvio = 1; avvio <= 2; ++avvio) {
            risposte.svuota();
            QVERIFY(!EseguiAvvio());
            QVERIFY(!ArchivioAperto());
            QCOMPARE(risposte.messaggi().size(), 1);
            QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
            QVERIFY2(risposte.ultimoTesto().contains(atteso), qPrintable(risposte.ultimoTesto()));
        }
        QProcess p;
        avviaProgramma(p);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains(atteso), "the real program's message");
        QCOMPARE(LeggiFile(archivio), ostile);
    }

    // The archive that was installed in the data folder is gone: the user is
    // asked, No by default; only a yes installs a new one.
    void missingArchiveIsAskedFor()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QString cartella = m_dati.path() + "/NeriloVizarDati";
        QVERIFY(QFile::remove(cartella + "/" + NomeFileArchivio));
        risposte.svuota();
        risposte.accoda(1);
        QVERIFY(!EseguiAvvio());
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY(risposte.ultimoTesto().contains(cartella));
        QCOMPARE(risposte.messaggi().first().pulsanti, QStringList({"Sì", "No"}));
        QCOMPARE(risposte.messaggi().first().predefinito, 1);
        QVERIFY(!QFileInfo::exists(cartella + "/" + NomeFileArchivio));
        risposte.accoda(0);
        QVERIFY(EseguiAvvio());
        QVERIFY(QFileInfo::exists(cartella + "/" + NomeFileArchivio));
    }

    // A data folder that cannot be meant stops the start with a message that
    // names it, whichever folder the program is started from: nothing is made
    // (neither a folder on the way nor an archive) and the setting stays as
    // the user wrote it, to be corrected. %1 is a temporary folder.
    void unusableDataFolderIsRefused_data()
    {
        QTest::addColumn<QString>("cartella");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("relative") << "relativa/dati" << "non è un percorso completo";
        QTest::newRow("relative to the current folder") << "./dati" << "non è un percorso completo";
        QTest::newRow("home shorthand, not expanded") << "~/NeriloDati" << "non è un percorso completo";
        QTest::newRow("through .. after a missing folder") << "%1/manca/../dati" << "passa per «..»";
        QTest::newRow("through .. after a folder that exists") << "%1/avvio1/../dati" << "passa per «..»";
        QTest::newRow("root") << "/" << "è una cartella del sistema (/)";
        QTest::newRow("/usr") << "/usr" << "è una cartella del sistema (/usr)";
        QTest::newRow("inside /etc") << "/etc/nerilo/dati" << "è una cartella del sistema (/etc/nerilo/dati)";
        QTest::newRow("/var with a slash") << "/var/" << "è una cartella del sistema (/var)";
        QTest::newRow("link to the root") << "%1/radice" << "è una cartella del sistema (/)";
        QTest::newRow("inside a link to /usr") << "%1/programmi/share/dati" << "è una cartella del sistema (/usr/share/dati)";
    }
    void unusableDataFolderIsRefused()
    {
        QFETCH(QString, cartella);
        QFETCH(QString, motivo);
        QTemporaryDir base;
        QVERIFY(QFile::link("/", base.filePath("radice")));
        QVERIFY(QFile::link("/usr", base.filePath("programmi")));
        const QString valore = cartella.contains("%1") ? cartella.arg(base.path()) : cartella;
        const QString prima = QDir::currentPath();
        for (const char *avvio : {"avvio1", "avvio2"}) {
            QVERIFY(QDir(base.path()).mkdir(avvio));
            QVERIFY(QDir::setCurrent(base.filePath(avvio)));
            ScriviPercorsoDati(valore);
            RisposteMessaggi risposte;
            const bool avviato = EseguiAvvio();
            QDir::setCurrent(prima);
            QVERIFY(!avviato);
            QVERIFY(!ArchivioAperto());
            QCOMPARE(risposte.messaggi().size(), 1);
            QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Errore);
            const QString testo = risposte.ultimoTesto();
            QVERIFY2(testo.contains("«" + valore + "»") && testo.contains(motivo) && testo.contains(PercorsoImpostazioni()),
                     qPrintable(testo));
            QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Database), valore);
            QVERIFY(QDir(base.filePath(avvio)).isEmpty());
        }
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList({"avvio1", "avvio2", "programmi", "radice"}));
        QVERIFY(!QFileInfo::exists("/" + NomeFileArchivio));
    }

    // A complete path names one archive from every folder the program starts
    // in, also written with "." or a closing "/".
    void dataFolderIsTheSameFromAnyFolder()
    {
        QTemporaryDir base;
        const QString dati = base.filePath("dati/NeriloVizarDati");
        const QString prima = QDir::currentPath();
        QString chiave;
        for (const char *avvio : {"avvio1", "avvio2"}) {
            QVERIFY(QDir(base.path()).mkdir(avvio));
            QVERIFY(QDir::setCurrent(base.filePath(avvio)));
            ScriviPercorsoDati(base.filePath("dati/./NeriloVizarDati/"));
            RisposteMessaggi risposte;
            const bool avviato = EseguiAvvio();
            QDir::setCurrent(prima);
            QVERIFY2(avviato, qPrintable(risposte.ultimoTesto()));
            QCOMPARE(PercorsoDatiArchivio(), dati);
            QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Database), dati);
            // Installed by the first start, opened by the second.
            if (chiave.isEmpty())
                chiave = LeggiPasswordArchivio(QString());
            QCOMPARE(LeggiPasswordArchivio(QString()), chiave);
            QVERIFY(risposte.messaggi().isEmpty());
            ChiudiArchivio();
            QVERIFY(QDir(base.filePath(avvio)).isEmpty());
        }
    }

    // The data folder where the archive was installed is gone (a share not
    // mounted): answering No to the question leaves no folder behind either.
    void refusedReinstallMakesNoFolder()
    {
        QTemporaryDir base;
        const QString dati = base.filePath("condivisa/NeriloVizarDati");
        ScriviPercorsoDati(dati);
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        QVERIFY(QDir(base.filePath("condivisa")).removeRecursively());
        risposte.accoda(1);
        QVERIFY(!EseguiAvvio());
        QVERIFY(risposte.ultimoTesto().contains(dati));
        QVERIFY(QDir(base.path()).isEmpty());
    }

    // Each installation's archive has a key of its own: the key every copy of
    // the program carries does not open it; another configuration (the data
    // folder shared from another computer) asks for its password once.
    void ownKeyAndPasswordPrompt()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        const QString chiave = LeggiPasswordArchivio(QString());
        QCOMPARE(chiave.size(), 64);
        QCOMPARE(Funzioni().strPasswordArchivio, chiave);
        // The 32 random bytes are the archive's raw key, as the shipped key is the shipped archive's.
        QCOMPARE(dbArchivio().formaChiave(), FormaChiave::Grezza);
        ChiudiArchivio();
        const QString archivio = m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio;
        {
            Database::Opzioni solaLettura;
            solaLettura.apertura = Database::Apertura::SolaLettura;
            QCOMPARE(Database(PercorsoArchivioDistribuito(), strPasswordArchivioPredefinita, solaLettura).formaChiave(),
                     FormaChiave::Grezza);
        }
        try {
            Database d(archivio, strPasswordArchivioPredefinita);
            QFAIL("the shipped key opens the installed archive");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::ChiaveErrata);
        }
        const QFileDevice::Permissions altri = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(QFileInfo(PercorsoImpostazioni()).permissions() & altri, QFileDevice::Permissions());

        QTemporaryDir altraConfigurazione;
        qputenv("NERILO_CONFIG_DIR", altraConfigurazione.path().toUtf8());
        ScriviPercorsoDati(m_dati.path() + "/NeriloVizarDati");
        QStringList chiesti;
        QString risposta = "SbagliataUnaVolta";
        ImpostaRisponditorePasswordArchivio([&](const QString &percorso) -> std::optional<QString> {
            chiesti << percorso;
            return risposta;
        });
        risposte.svuota();
        QVERIFY(!EseguiAvvio());
        QCOMPARE(chiesti, QStringList{archivio});
        risposta = chiave;
        QVERIFY(EseguiAvvio());
        QCOMPARE(chiesti.size(), 2);
        QCOMPARE(LeggiPasswordArchivio(QString()), chiave);
        ChiudiArchivio();
        QVERIFY(EseguiAvvio());
        QCOMPARE(chiesti.size(), 2);
        ImpostaRisponditorePasswordArchivio({});
        ChiudiArchivio();
        QFile::remove(PercorsoImpostazioni());
        QFile::remove(PercorsoChiaveArchivio());
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
    }

    // An archive and a copy that an earlier version keyed with the key
    // derived from the text of their key still open; the archive is given
    // the raw form at the next start, once. A re-key that fails (here the
    // disk is full for it) is reported, and the start goes on with the
    // archive as it was.
    void archiveOfAnEarlierVersionReKeyedOnce_data()
    {
        QTest::addColumn<bool>("chiavePropria");
        QTest::newRow("its own 64-digit key") << true;
        QTest::newRow("the earlier shipped key") << false;
    }

    void archiveOfAnEarlierVersionReKeyedOnce()
    {
        QFETCH(bool, chiavePropria);
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QString archivio = m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio;
        const QString installata = LeggiPasswordArchivio(QString());
        QString chiave = installata, chiaveDopo = installata;
        if (!chiavePropria) {
            QFile::remove(PercorsoChiaveArchivio());
            chiave = strPasswordArchivioPrecedente;
            chiaveDopo = strPasswordArchivioPredefinita;
        }
        ArchivioDiProva::CifraConChiaveDerivata(archivio, installata, chiave);
        const QString copia = m_dati.path() + "/NeriloVizarDati/copia.db";
        QVERIFY(QFile::copy(archivio, copia));
        QVERIFY(ApriCopia(copia, chiaveDopo, nullptr));

        auto forma = [&](const QString &k) {
            Database::Opzioni solaLettura;
            solaLettura.apertura = Database::Apertura::SolaLettura;
            return Database(archivio, k, solaLettura).formaChiave();
        };
        {
            // Files may not grow past half the archive: the re-key's copy fails.
            FileLimitati limite(QFileInfo(archivio).size() / 2);
            QVERIFY(limite.attivo());
            risposte.svuota();
            QVERIFY(EseguiAvvio());
        }
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().contains("La cifratura dell'archivio non è stata aggiornata"), qPrintable(risposte.ultimoTesto()));
        QVERIFY(risposte.ultimoTesto().contains("L'archivio è rimasto com'era."));
        // The cause is the limit, which freeing disk space would not lift.
        QVERIFY2(risposte.ultimoTesto().contains("(limite sulla dimensione dei file)"), qPrintable(risposte.ultimoTesto()));
        QVERIFY(!risposte.ultimoTesto().contains("Spazio esaurito"));
        QCOMPARE(dbArchivio().formaChiave(), FormaChiave::Derivata);
        ChiudiArchivio();
        QCOMPARE(forma(chiave), FormaChiave::Derivata);

        risposte.svuota();
        QVERIFY(EseguiAvvio());
        QVERIFY(risposte.messaggi().isEmpty());
        QCOMPARE(Funzioni().strPasswordArchivio, chiaveDopo);
        QCOMPARE(dbArchivio().formaChiave(), FormaChiave::Grezza);
        ChiudiArchivio();
        QCOMPARE(forma(chiaveDopo), FormaChiave::Grezza);
        QCOMPARE(QDir(m_dati.path() + "/NeriloVizarDati").entryList({".NeriloVizar*"}, QDir::Files | QDir::Hidden), QStringList());
        // The key the settings keep is the same text; the next start rewrites nothing.
        QCOMPARE(LeggiPasswordArchivio(QString()), chiavePropria ? installata : QString());
        auto inode = [&]() {
            struct stat st {};
            ::stat(QFile::encodeName(archivio).constData(), &st);
            return st.st_ino;
        };
        const ino_t richiavato = inode();
        QVERIFY(EseguiAvvio());
        QCOMPARE(inode(), richiavato);
        QCOMPARE(dbArchivio().formaChiave(), FormaChiave::Grezza);
        ChiudiArchivio();
        // The copy made before the re-key opens still.
        QVERIFY(ApriCopia(copia, chiaveDopo, nullptr));
    }

    // A program killed while it runs leaves its presence file; the next count
    // of the connected users removes it, while a running one's stays.
    void presenceOfAKilledProgramIsRemoved()
    {
        const QString cartella = m_dati.path() + "/NeriloVizarDati";
        QProcess p;
        avviaProgramma(p);
        QVERIFY(p.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(QDir(cartella).entryList({"*.usr"}, QDir::Files).size(), 1, 20000);
        // The file is made first and its lines written just after: the kill
        // waits for them, as a program killed in between leaves nothing that
        // tells its process.
        const QString presenza = QDir(cartella).filePath(QDir(cartella).entryList({"*.usr"}, QDir::Files).value(0));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(presenza).size() > 0, 20000);
        QCOMPARE(ContaUtentiCollegati(cartella), 1);
        p.kill();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(QDir(cartella).entryList({"*.usr"}, QDir::Files).size(), 1);
        QCOMPARE(ContaUtentiCollegati(cartella), 0);
    }

    // A backup cut short by a killed program: at the next start its row,
    // written once the copy was checked, gets the copy's name, and the
    // other temporary copies of gone programs leave the folder of the
    // preferred backup drive; the restore window has what it found.
    void aBackupCutShortIsFinishedAtTheStart()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        const QString base = m_dati.path() + "/chiavetta";
        const QString cartella = QDir(base).filePath(NomeCartellaCopie);
        QVERIFY(QDir().mkpath(cartella));
        QProcess finito;
        finito.start("sleep", {"0.1"});
        QVERIFY(finito.waitForStarted());
        const qint64 pid = finito.processId();
        QVERIFY(finito.waitForFinished());
        auto provvisorio = [&](const QString &hex) {
            return QDir(cartella).filePath(QStringLiteral(".NeriloVizar.%1.%2.%3.tmp").arg(HostPerNomeFile()).arg(pid).arg(hex));
        };
        QVERIFY(QFile::copy(PercorsoArchivio(Funzioni().strPercorsoDati), provvisorio("00000000000000aa")));
        QFile mezza(provvisorio("00000000000000bb"));
        QVERIFY(mezza.open(QIODevice::WriteOnly));
        mezza.close();
        ScriviPreferenza("UnitàBackup", base);
        dbArchivio().execute("INSERT INTO \"Salvataggi\" VALUES (1, '2024-05-01 10:00:00', ?, 0, 6, 1, 0)", provvisorio("00000000000000aa"));

        MDIMain w;
        CollegaMDIMain(w);
        QVERIFY(PreparaMDIMain(w));
        const QString copia = QDir(cartella).filePath("NeriloVizar_2024-05-01_10-00-00.db");
        QCOMPARE(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList{"NeriloVizar_2024-05-01_10-00-00.db"});
        QCOMPARE(dbArchivio().scalar("SELECT \"Percorso\" FROM \"Salvataggi\"")->toString(), copia);
        QCOMPARE(UltimoRiordinoSalvataggi().completate, QStringList{copia});
        QCOMPARE(UltimoRiordinoSalvataggi().rimossi.value(cartella), 1);
        QDir(base).removeRecursively();
    }

    // Under umask 000 nothing is created writable by everybody: the user's
    // files are the user's alone, the data folder is shared with the group.
    void modesUnderUmask000()
    {
        const mode_t prima = ::umask(0);
        QTemporaryDir config;
        qputenv("NERILO_CONFIG_DIR", (config.path() + "/nuova").toUtf8());
        ScriviPercorsoDati(m_dati.path() + "/NeriloVizarDati");
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        {
            MDIMain w;
            CollegaMDIMain(w);
            QVERIFY(PreparaMDIMain(w));
            SalvaPosizioneFinestra(&w);
        }
        RegistraErrore("prova", "modesUnderUmask000");
        ::umask(prima);
        auto modo = [](const QString &p) { return QFileInfo(p).permissions() & 0x0777; };
        const auto u = QFileDevice::ReadUser | QFileDevice::WriteUser;
        const auto ux = u | QFileDevice::ExeUser;
        const auto g = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
        const QString dati = m_dati.path() + "/NeriloVizarDati";
        QCOMPARE(modo(config.path() + "/nuova"), ux);
        QCOMPARE(modo(PercorsoImpostazioni()), u);
        QCOMPARE(modo(config.path() + "/nuova/Finestre.ini"), u);
        QCOMPARE(modo(PercorsoErrorLog()), u);
        QCOMPARE(modo(dati), ux | g | QFileDevice::ExeGroup);
        QCOMPARE(modo(dati + "/" + NomeFileArchivio), u | g);
        QCOMPARE(modo(Funzioni().strPercorsoModelli), ux | g | QFileDevice::ExeGroup);
        const QStringList modelli = QDir(Funzioni().strPercorsoModelli).entryList(QDir::Files);
        QVERIFY(!modelli.isEmpty());
        for (const QString &m : modelli)
            QCOMPARE(modo(Funzioni().strPercorsoModelli + "/" + m), u | g);
        QCOMPARE(modo(Funzioni().strPercorsoCriteriPerFasce), ux | g | QFileDevice::ExeGroup);
        // The program's working folders, the user's own.
        for (const char *c : {"Backup", "Prospetti", "Prospetti/Esportati"})
            QCOMPARE(modo(CartellaDatiUtente() + "/" + c), ux);
        ChiudiArchivio();
        qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8());
    }

    // The program ends when its main window closes, whatever was opened and
    // closed before: the help, the text window, the information window, a viewer.
    void exitEndsTheProgramWhateverWasOpened()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ScriviPreferenza("MostraCopyright", false);
        ScriviPreferenza("MostraNovitaAllAvvio", false);
        MDIMain w;
        CollegaMDIMain(w);
        QVERIFY(PreparaMDIMain(w));
        CollegaFineProgramma(w);
        w.show();
        QTimer::singleShot(0, &w, [&]() {
            for (const char *c : {"itmGuidaManuale", "itmUtBloccoNote", "itmGuidaInformazioni", "itmUtConversioneValuta",
                                  "itmVisTassoLegale", "itmVisIstatCostoVita"}) {
                w.voce(c)->trigger();
                QCoreApplication::processEvents();
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (t != &w && t->isVisible() && !qobject_cast<QMenu *>(t))
                        t->close();
                QCoreApplication::processEvents();
            }
            risposte.accoda(0); // "Fine della sessione di lavoro": Sì
            w.voce("itmUscita")->trigger();
        });
        QTimer::singleShot(20000, &w, []() { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!ArchivioAperto());
        QGuiApplication::setQuitOnLastWindowClosed(true);
    }

    // At the first start, with no application for .docx documents the
    // printouts use the internal model; with one, the shipped preference stays.
    void firstStartWithoutADocumentApplication()
    {
        RisposteMessaggi risposte;
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{false, QString()}; });
        QVERIFY(EseguiAvvio());
        QCOMPARE(LeggiPreferenza("UtilizzaWord").toBool(), false);
        QVERIFY(!UtilizzaWord());
        ScriviPreferenza("UtilizzaWord", true);
        QVERIFY(UtilizzaWord());
        ScriviPreferenza("UtilizzaWord", QVariant());
        QVERIFY(!UtilizzaWord());
        ChiudiArchivio();
        QVERIFY(QFile::remove(m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio));
        QFile::remove(PercorsoImpostazioni());
        QFile::remove(PercorsoChiaveArchivio());
        ScriviPercorsoDati(m_dati.path() + "/NeriloVizarDati");
        ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{true, QStringLiteral("writer.desktop")}; });
        QVERIFY2(EseguiAvvio(), qPrintable(risposte.ultimoTesto()));
        Database::Opzioni solaLettura;
        solaLettura.apertura = Database::Apertura::SolaLettura;
        Database distribuito(PercorsoArchivioDistribuito(), strPasswordArchivioPredefinita, solaLettura);
        QCOMPARE(LeggiPreferenza("UtilizzaWord").toBool(), LeggiPreferenza(distribuito, "UtilizzaWord").toBool());
        ImpostaVerificaApplicazioneDocumenti({});
    }

    // Qt's own dialogs speak Italian.
    void qtTranslationsLoaded()
    {
        QVERIFY(CaricaTraduzioniQt());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annulla"));
    }

    // Under a file-size limit (ulimit -f) smaller than the archive the first
    // start's installation fails, told as the limit it is (no room is
    // missing): the folder is named and the program ends by itself, never
    // killed by the signal without a word; nothing of the archive is left.
    void aFileSizeLimitIsToldAsSuch()
    {
        QProcess p;
        p.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limite{128 * 1024, 128 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limite);
        });
        avviaProgramma(p);
        QVERIFY(p.waitForFinished(60000));
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString cartella = m_dati.path() + "/NeriloVizarDati";
        QVERIFY2(errori.contains("Un file della cartella " + cartella + " non può crescere oltre la dimensione massima che il sistema "
                                 "concede ai file di questo programma (limite sulla dimensione dei file)"),
                 qPrintable(errori));
        QVERIFY2(!errori.contains("Spazio esaurito") && !errori.contains("Liberare spazio"), qPrintable(errori));
        QVERIFY(!QFileInfo::exists(cartella + "/" + NomeFileArchivio));
        QCOMPARE(QDir(cartella).entryList({".NeriloVizar*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A first start whose settings disk is full: the new archive's key cannot
    // be kept, so no archive is written under it; the user reads why. Once
    // there is room the next start installs it, and every later one opens it.
    void firstStartWithTheSettingsDiskFull()
    {
        const QString cartella = m_config.path() + "/piccolo";
        DiscoPiccolo disco(cartella, 256 * 1024);
        if (!disco.montato())
            QSKIP("no file system can be mounted here (not root)");
        qputenv("NERILO_CONFIG_DIR", QFile::encodeName(cartella));
        const auto ripristina = qScopeGuard([this] { qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8()); });
        ScriviPercorsoDati(m_dati.path() + "/NeriloVizarDati");
        disco.riempi(0);
        const QString archivio = m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio;

        RisposteMessaggi risposte;
        QVERIFY(!EseguiAvvio());
        QVERIFY(!ArchivioAperto());
        QVERIFY(!QFileInfo::exists(archivio));
        QCOMPARE(QDir(m_dati.path() + "/NeriloVizarDati").entryList({".NeriloVizar*"}, QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(LeggiPasswordArchivio(QString()).isEmpty());
        QVERIFY(risposte.messaggi().size() >= 1);
        QCOMPARE(risposte.messaggi().last().tipo, TipoMessaggio::Errore);
        QVERIFY2(risposte.ultimoTesto().startsWith("La chiave del nuovo archivio delle pratiche non può essere registrata nel file\r"
                                                   + PercorsoChiaveArchivio() + ":\rspazio esaurito sul disco."),
                 qPrintable(risposte.ultimoTesto()));
        QVERIFY(risposte.ultimoTesto().contains("non è stato installato"));
        // The settings written before it were told too, once for the cause.
        QCOMPARE(risposte.messaggi().size(), 2);
        QVERIFY2(risposte.messaggi().first().testo.startsWith("Non è stato possibile registrare la cartella dei modelli"),
                 qPrintable(risposte.messaggi().first().testo));

        disco.svuota();
        risposte.svuota();
        QVERIFY(EseguiAvvio());
        const QString chiave = LeggiPasswordArchivio(QString());
        QCOMPARE(chiave.size(), 64);
        QCOMPARE(Funzioni().strPasswordArchivio, chiave);
        ChiudiArchivio();
        QVERIFY(EseguiAvvio());
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        ChiudiArchivio();
    }

    // A plain start and close with one free block on the settings' disk:
    // the key's file and the settings stay whole (what could not be written
    // is told), and the next start, with room again, opens the same archive
    // under the same key without a question.
    void aStartAndCloseWithOneFreeBlock()
    {
        const QString cartella = m_config.path() + "/unblocco";
        DiscoPiccolo disco(cartella, 512 * 1024);
        if (!disco.montato())
            QSKIP("no file system can be mounted here (not root)");
        qputenv("NERILO_CONFIG_DIR", QFile::encodeName(cartella));
        const auto ripristina = qScopeGuard([this] { qputenv("NERILO_CONFIG_DIR", m_config.path().toUtf8()); });
        ScriviPercorsoDati(m_dati.path() + "/NeriloVizarDati");
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QString chiave = LeggiPasswordArchivio(QString());
        QCOMPARE(chiave.size(), 64);
        // Larger than the free block: no new copy of it fits.
        QVERIFY(ScriviImpostazione(Impostazioni::Utente, Impostazioni::Società, QString(6000, QLatin1Char('s'))));
        const QByteArray fileChiave = LeggiFile(PercorsoChiaveArchivio());
        disco.riempi(4096);
        QCOMPARE(SpazioLiberoUnita(cartella).value_or(-1), qint64(4096));
        risposte.svuota();
        QVERIFY2(EseguiAvvio(), qPrintable(risposte.ultimoTesto()));
        ScriviPreferenza("Risoluzione", "1x1");
        ChiudiArchivio();
        QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), fileChiave);
        QSettings impostazioni(PercorsoImpostazioni(), QSettings::IniFormat);
        QCOMPARE(impostazioni.value("Preferenze/Database").toString(), m_dati.path() + "/NeriloVizarDati");
        QCOMPARE(impostazioni.value("Utente/Società").toString(), QString(6000, QLatin1Char('s')));
        // The close's record of the archive's print did not fit: told.
        QVERIFY(!risposte.messaggi().isEmpty());
        for (const MessaggioRegistrato &m : risposte.messaggi())
            QVERIFY2(m.testo.contains("Il file è rimasto com'era") && m.testo.contains("spazio esaurito sul disco"), qPrintable(m.testo));

        disco.svuota();
        risposte.svuota();
        QVERIFY2(EseguiAvvio(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(Funzioni().strPasswordArchivio, chiave);
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        ChiudiArchivio();
    }

    // The archive is there and its key is not kept on this computer (its
    // file removed): the start says so and asks for the key; refused, it
    // ends with the archive untouched and nothing installed; given, the key
    // is kept in its file.
    void archiveWithoutItsKeyAsksForIt()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QString chiave = LeggiPasswordArchivio(QString());
        const QString cartella = m_dati.path() + "/NeriloVizarDati";
        const QString archivio = cartella + "/" + NomeFileArchivio;
        const QByteArray prima = LeggiFile(archivio);
        const QStringList contenuto = QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY(QFile::remove(PercorsoChiaveArchivio()));
        std::optional<QString> risposta;
        QStringList chiesti;
        ImpostaRisponditorePasswordArchivio([&](const QString &percorso) {
            chiesti << percorso;
            return risposta;
        });
        const auto togli = qScopeGuard([] { ImpostaRisponditorePasswordArchivio({}); });
        risposte.svuota();
        QVERIFY(!EseguiAvvio());
        QCOMPARE(chiesti, QStringList{archivio});
        QVERIFY(risposte.messaggi().size() >= 2);
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Avviso);
        QVERIFY2(risposte.messaggi().first().testo.contains("non è registrata la chiave di questo archivio")
                     && risposte.messaggi().first().testo.contains(PercorsoChiaveArchivio()),
                 qPrintable(risposte.messaggi().first().testo));
        QCOMPARE(risposte.messaggi().last().tipo, TipoMessaggio::Errore);
        QVERIFY2(risposte.ultimoTesto().contains("non è registrata la chiave"), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(LeggiFile(archivio), prima);
        QCOMPARE(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), contenuto);
        QVERIFY(!QFileInfo::exists(PercorsoChiaveArchivio()));

        risposta = chiave;
        QVERIFY2(EseguiAvvio(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), chiave.toUtf8() + "\n");
        ChiudiArchivio();
    }

    // An installation of an earlier version, its key in the settings: the
    // archive opens with no question, and the key moves into its own file,
    // its line gone from the settings.
    void keyOfAnEarlierVersionMovesToItsFile()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QByteArray fileChiave = LeggiFile(PercorsoChiaveArchivio());
        QVERIFY(QFile::remove(PercorsoChiaveArchivio()));
        QVERIFY(ScriviFile(PercorsoImpostazioni(), LeggiFile(PercorsoImpostazioni())
                                                        .replace("[Preferenze]\n", "[Preferenze]\nPasswordArchivio=" + fileChiave)));
        risposte.svuota();
        QVERIFY2(EseguiAvvio(), qPrintable(risposte.ultimoTesto()));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), fileChiave);
        QVERIFY(!LeggiFile(PercorsoImpostazioni()).contains("PasswordArchivio"));
        ChiudiArchivio();
    }

    // A key is kept but the configured data folder holds no archive (the
    // settings that named the office's folder lost or replaced): the user is
    // asked before a new archive is installed there, No by default.
    void keyKeptButNoArchiveAsksFirst()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        const QByteArray fileChiave = LeggiFile(PercorsoChiaveArchivio());
        const QString altra = m_dati.path() + "/AltraCartella";
        QVERIFY(ScriviFile(PercorsoImpostazioni(), "[Preferenze]\nDatabase=" + altra.toUtf8() + "\n"));
        risposte.svuota();
        risposte.accoda(1);
        QVERIFY(!EseguiAvvio());
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().first().pulsanti, QStringList({"Sì", "No"}));
        QCOMPARE(risposte.messaggi().first().predefinito, 1);
        QVERIFY2(risposte.ultimoTesto().contains(PercorsoChiaveArchivio()) && risposte.ultimoTesto().contains(altra),
                 qPrintable(risposte.ultimoTesto()));
        QVERIFY(!QFileInfo::exists(altra + "/" + NomeFileArchivio));
        // A yes installs it under the key kept: the backups stay readable.
        risposte.accoda(0);
        QVERIFY(EseguiAvvio());
        QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), fileChiave);
        QCOMPARE(Funzioni().strPasswordArchivio, QString::fromUtf8(fileChiave.chopped(1)));
        ChiudiArchivio();
        QDir(altra).removeRecursively();
    }

    // A key that does not open the archive, or cannot be read, is named
    // where it is kept in the message that ends the start.
    void keyThatDoesNotOpenIsNamed_data()
    {
        QTest::addColumn<QByteArray>("fileChiave"); // "-": none
        QTest::addColumn<QByteArray>("riga");       // the settings' line of an earlier version
        QTest::addColumn<QString>("atteso");
        QTest::newRow("chiave sbagliata") << QByteArray("ChiaveSbagliata\n") << QByteArray()
                                          << "La chiave provata è quella registrata nel file\r" + PercorsoChiaveArchivio();
        QTest::newRow("file della chiave danneggiato") << QByteArray("\x01\x02\n") << QByteArray()
                                                       << "il file della chiave dell'archivio " + PercorsoChiaveArchivio() + " è danneggiato";
        QTest::newRow("riga danneggiata") << QByteArray("-") << QByteArray("PasswordArchivio=@Rect(1 2 3 4)\n")
                                          << "(PasswordArchivio della sezione Preferenze del file " + PercorsoImpostazioni() + ") è danneggiata";
    }
    void keyThatDoesNotOpenIsNamed()
    {
        QFETCH(QByteArray, fileChiave);
        QFETCH(QByteArray, riga);
        QFETCH(QString, atteso);
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        QVERIFY(QFile::remove(PercorsoChiaveArchivio()));
        if (fileChiave != "-")
            QVERIFY(ScriviFile(PercorsoChiaveArchivio(), fileChiave));
        QVERIFY(ScriviFile(PercorsoImpostazioni(), LeggiFile(PercorsoImpostazioni()).replace("[Preferenze]\n", "[Preferenze]\n" + riga)));
        risposte.svuota();
        QVERIFY(!EseguiAvvio());
        QCOMPARE(risposte.messaggi().last().tipo, TipoMessaggio::Errore);
        QVERIFY2(risposte.ultimoTesto().contains(atteso), qPrintable(risposte.ultimoTesto()));
    }

    // A settings file that is no regular UTF-8 file stops the real program
    // with its cause, never holding it up (a FIFO) and never installing an
    // archive in the default folder; a Finestre.ini that is no regular file
    // is told and the program goes on.
    void unreadableSettingsAreToldAsSuch_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("causa");
        QTest::newRow("FIFO") << "Impostazioni.ini" << "fifo" << "è una FIFO (pipe con nome), non un file regolare";
        QTest::newRow("collegamento") << "Impostazioni.ini" << "link" << "è un collegamento simbolico, non un file regolare";
        QTest::newRow("UTF-16") << "Impostazioni.ini" << "utf16" << "non è un testo in UTF-8 (sembra salvato in UTF-16";
        QTest::newRow("Finestre.ini FIFO") << "Finestre.ini" << "fifo" << "è una FIFO (pipe con nome), non un file regolare";
        QTest::newRow("Finestre.ini collegamento") << "Finestre.ini" << "link" << "è un collegamento simbolico, non un file regolare";
    }
    void unreadableSettingsAreToldAsSuch()
    {
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(QString, causa);
        QTemporaryDir config, casa, fuori;
        const QString file = config.filePath(nome);
        const QString bersaglio = fuori.filePath("bersaglio.ini");
        const QString dati = m_dati.path() + "/NeriloVizarDati";
        QVERIFY(ScriviFile(config.filePath("Impostazioni.ini"), "[Preferenze]\nDatabase=" + dati.toUtf8() + "\n"));
        if (tipo == "fifo") {
            QFile::remove(file);
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (tipo == "link") {
            QVERIFY(QFile::rename(file, bersaglio) || ScriviFile(bersaglio, "[About]\nWidth=1\n"));
            QVERIFY(QFile::link(bersaglio, file));
        } else {
            const QString testo = "[Preferenze]\nDatabase=" + dati + "\n";
            QVERIFY(ScriviFile(file, QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(testo.utf16()), testo.size() * 2)));
        }
        const QByteArray bersaglioPrima = LeggiFile(bersaglio);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NERILO_CONFIG_DIR", config.path());
        env.insert("HOME", casa.path());
        env.insert("NERILO_MESSAGGI_SU_STDERR", "1");
        env.insert("NERILO_MISURA_AVVIO", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NERILO_BUILD_DIR) + "/nerilo");
        const bool finito = p.waitForFinished(60000);
        if (!finito)
            p.kill();
        QVERIFY2(finito, "the program was held up");
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(errori.contains("Il file delle impostazioni\r" + file + "\rnon può essere letto: il file " + causa), qPrintable(errori));
        QVERIFY(!QFileInfo::exists(casa.path() + "/NeriloDati"));
        if (nome == "Impostazioni.ini") {
            QCOMPARE(p.exitCode(), 1);
            QVERIFY(!QFileInfo::exists(dati + "/" + NomeFileArchivio));
        }
        if (tipo == "link") {
            QVERIFY(QFileInfo(file).isSymLink());
            QCOMPARE(LeggiFile(bersaglio), bersaglioPrima);
        }
        QDir(dati).removeRecursively();
    }

    // A settings folder the program cannot write: the start says so, not
    // that another copy is running.
    void readOnlySettingsFolderIsToldAsSuch()
    {
        const QString cartella = m_config.path() + "/solalettura";
        DiscoPiccolo disco(cartella, 64 * 1024, DiscoPiccolo::Modo::SolaLettura);
        if (!disco.montato())
            QSKIP("no file system can be mounted here (not root)");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NERILO_CONFIG_DIR", cartella);
        env.insert("NERILO_MESSAGGI_SU_STDERR", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NERILO_BUILD_DIR) + "/nerilo");
        QVERIFY(p.waitForFinished(20000));
        const QString errori = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(errori.contains("messaggio: Il programma non può essere avviato: il file " + cartella + "/"), qPrintable(errori));
        QVERIFY2(errori.contains(".lock non può essere creato: il disco è in sola lettura."), qPrintable(errori));
        QVERIFY(!errori.contains("già in esecuzione"));
    }

    // Lists and values of the settings written by hand or by another
    // program: 20,000 folders of backups under way, a Finestre.ini of
    // values of every type. The start looks into a bounded number of
    // folders, keeps the list bounded, and shows no error.
    void hostileSettingsDoNotHoldUpTheStart()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ChiudiArchivio();
        QStringList cartelle;
        for (int i = 0; i < 20000; ++i)
            cartelle << m_dati.path() + QStringLiteral("/mancante%1").arg(i);
        {
            QSettings s(PercorsoImpostazioni(), QSettings::IniFormat);
            s.setValue("Installazione/CartelleSalvataggiInCorso", cartelle);
        }
        QFile finestre(PercorsoFinestreIni());
        QVERIFY(finestre.open(QIODevice::WriteOnly));
        finestre.write("[About]\nWidth=@Rect(1 2 3 4)\nHeight=abc\nTop=1, 2\nLeft=1e300\nWindowState=@Variant(\\0)\n"
                       "[MDIMain]\nWidth=nan\nHeight=inf\nTop=@ByteArray(x)\nLeft=\nWindowState=0\n");
        finestre.close();
        Funzioni().bMemorizzaFinestre = true;

        QElapsedTimer tempo;
        tempo.start();
        QVERIFY(EseguiAvvio());
        MDIMain w;
        CollegaMDIMain(w);
        QVERIFY(PreparaMDIMain(w));
        About informazioni(true);
        qInfo("start with 20,000 folders listed: %lld ms", static_cast<long long>(tempo.elapsed()));
        QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(LeggiElencoImpostazione(Impostazioni::Installazione, "CartelleSalvataggiInCorso", 100000).size() <= 64);
    }

    // A crash of the program, with core files allowed, leaves no core holding
    // the archive key, in its text (as the settings and the engine keep it,
    // one or two bytes a digit) or as the key's bytes. The same crash of a
    // process that does not keep itself out of dumps, here, writes a core
    // with the key: the check would see it.
    void aCrashLeavesNoKeyInACore()
    {
        const QString dati = m_dati.path() + "/NeriloVizarDati";
        if (NelProcessoFiglio()) {
            // The control: the parent's archive opened as the program opens it, no protection.
            Funzioni().strPasswordArchivio = qEnvironmentVariable("NERILO_CHIAVE_CORE");
            ApriArchivio(qEnvironmentVariable("NERILO_DATI_CORE"), Funzioni().strPasswordArchivio);
            const rlimit senzaLimite{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_CORE, &senzaLimite);
            QVERIFY(QDir::setCurrent(qEnvironmentVariable("NERILO_CARTELLA_CORE")));
            // Its own folders go first: the abort leaves nothing behind.
            m_config.remove();
            m_dati.remove();
            std::abort();
        }
        QFile modello("/proc/sys/kernel/core_pattern");
        QVERIFY(modello.open(QIODevice::ReadOnly));
        if (modello.readAll().trimmed() != "core")
            QSKIP("the system does not write cores in the crashing program's folder (core_pattern): not controllable here");
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        const QString chiave = Funzioni().strPasswordArchivio;
        QCOMPARE(chiave.size(), 64);
        ChiudiArchivio();
        auto conChiave = [&](const QString &cartella) -> std::optional<bool> {
            const QStringList core = QDir(cartella).entryList({"core*"}, QDir::Files);
            if (core.isEmpty())
                return std::nullopt;
            QFile f(QDir(cartella).filePath(core.first()));
            if (!f.open(QIODevice::ReadOnly))
                return std::nullopt;
            const QByteArray testo = f.readAll();
            const QByteArray esadecimale = chiave.toLatin1();
            const QByteArray utf16(reinterpret_cast<const char *>(chiave.utf16()), chiave.size() * 2);
            return testo.contains(esadecimale) || testo.contains(esadecimale.toUpper()) || testo.contains(utf16)
                || testo.contains(QByteArray::fromHex(esadecimale));
        };

        QTemporaryDir controllo;
        qputenv("NERILO_CARTELLA_CORE", QFile::encodeName(controllo.path()));
        qputenv("NERILO_DATI_CORE", QFile::encodeName(dati));
        qputenv("NERILO_CHIAVE_CORE", chiave.toLatin1());
        const EsitoFiglio figlio = EseguiNelFiglio();
        for (const char *v : {"NERILO_CARTELLA_CORE", "NERILO_DATI_CORE", "NERILO_CHIAVE_CORE"})
            qunsetenv(v);
        QVERIFY2(figlio.caduto, qPrintable(figlio.uscita));
        const std::optional<bool> nelControllo = conChiave(controllo.path());
        if (!nelControllo)
            QSKIP("no core is written here even where it is allowed: the check cannot be proved");
        QVERIFY2(*nelControllo, "the control's core holds no key: the check would see nothing");

        QTemporaryDir cartella;
        QProcess p;
        p.setWorkingDirectory(cartella.path());
        p.setChildProcessModifier([] {
            const rlimit senzaLimite{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_CORE, &senzaLimite);
        });
        avviaProgramma(p);
        QVERIFY(p.waitForStarted());
        // The archive open: the program's presence file is there.
        QElapsedTimer attesa;
        attesa.start();
        while (ContaUtentiCollegati(dati) == 0 && attesa.elapsed() < 30000)
            QThread::msleep(50);
        QVERIFY(ContaUtentiCollegati(dati) > 0);
        ::kill(static_cast<pid_t>(p.processId()), SIGABRT);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        const std::optional<bool> nelProgramma = conChiave(cartella.path());
        QVERIFY2(!nelProgramma.value_or(false), "the program's core holds the archive key");
    }

    void secondCopyIsRefused()
    {
        // This test holds the user's lock; the real program started as a second
        // copy says so and ends without touching the data folder.
        IstanzaUnica prima;
        QVERIFY(prima.acquisisci());
        QProcess p;
        avviaProgramma(p);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(p.readAllStandardError().contains("L'applicazione è già in esecuzione"), "no refusal message");
        QVERIFY(!QFileInfo::exists(m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio));
    }

    void cudShowsUserDataThenEnds()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NERILO_CONFIG_DIR", m_config.path());
        env.insert("NERILO_MESSAGGI_SU_STDERR", "1");
        env.insert("NERILO_CHIUDI_FINESTRE", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NERILO_BUILD_DIR) + "/nerilo", {"/cud"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(p.readAllStandardError().contains("finestra: DatiUtente"), "the user-data window was not shown");
        QVERIFY(!QFileInfo::exists(m_dati.path() + "/NeriloVizarDati/" + NomeFileArchivio));
    }

    void preferenceTogglesPersistAcrossARestart()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        {
            MDIMain w;
            CollegaMDIMain(w);
            QVERIFY(PreparaMDIMain(w));
            const bool prima = w.voce("itmPrefAiuto")->isChecked();
            w.voce("itmPrefAiuto")->trigger();
            QCOMPARE(LeggiPreferenza("MostraPulsantiAiuto").toInt() != 0, !prima);
            ChiudiArchivio();
        }
        QVERIFY(EseguiAvvio());
        MDIMain w2;
        CollegaMDIMain(w2);
        QVERIFY(PreparaMDIMain(w2));
        QCOMPARE(w2.voce("itmPrefAiuto")->isChecked(), LeggiPreferenza("MostraPulsantiAiuto").toInt() != 0);
    }

    void preferenceWindows()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ScriviPreferenza("MostraCopyright", true);
        ScriviPreferenza("AllineaPulsantiInAlto", true);
        {
            // "Chiudi" writes nothing, whatever was changed.
            Pref_Finestre f;
            QVERIFY(f.optAllinea[0]->isChecked());
            QVERIFY(!f.chkCopyright->isChecked());
            f.optAllinea[1]->setChecked(true);
            QTimer::singleShot(0, &f, [&]() { QTest::mouseClick(f.cmdChiudi, Qt::LeftButton); });
            f.exec();
            QVERIFY(LeggiPreferenza("AllineaPulsantiInAlto").toInt() != 0);
        }
        {
            Pref_Finestre f;
            f.optAllinea[1]->setChecked(true);
            f.chkCopyright->setChecked(true);
            f.chkSalvaPosizione->setChecked(true);
            QTimer::singleShot(0, &f, [&]() { QTest::mouseClick(f.cmdConferma, Qt::LeftButton); });
            f.exec();
        }
        QCOMPARE(LeggiPreferenza("AllineaPulsantiInAlto").toInt(), 0);
        QCOMPARE(LeggiPreferenza("MostraCopyright").toInt(), 0);
        QCOMPARE(LeggiPreferenza("MemorizzaFinestre").toInt(), 1);

        ScriviPreferenza("SimboloEuro", "EUR");
        {
            // A sign written by an older version shows "E" and is rewritten so.
            Pref_SimboloEuro f;
            QVERIFY(f.optEuro[1]->isChecked());
            QTimer::singleShot(0, &f, [&]() { QTest::mouseClick(f.cmdConferma, Qt::LeftButton); });
            f.exec();
        }
        QCOMPARE(LeggiPreferenza("SimboloEuro").toString(), QString("E"));
    }

    void preferredCourtOneMark()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        ScriviPreferenza("TribunalePreferito", QVariant());
        Pref_Tribunale f;
        QListWidget *l = f.lstTribunali;
        QVERIFY(l->count() > 2);
        QCOMPARE(l->item(0)->text(), QString("< nessun Tribunale selezionato >"));
        l->item(1)->setCheckState(Qt::Checked);
        l->item(2)->setCheckState(Qt::Checked);
        int segnati = 0;
        for (int i = 0; i < l->count(); ++i)
            segnati += l->item(i)->checkState() == Qt::Checked;
        QCOMPARE(segnati, 1);
        QCOMPARE(l->item(2)->checkState(), Qt::Checked);
        const QString scelto = l->item(2)->text();
        QTimer::singleShot(0, &f, [&]() { QTest::mouseClick(f.cmdConferma, Qt::LeftButton); });
        f.exec();
        QCOMPARE(LeggiPreferenza("TribunalePreferito").toString(), scelto);
        QVERIFY(!scelto.contains('_'));
    }

    void helpCommands()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        MDIMain w;
        CollegaMDIMain(w);
        QVERIFY(PreparaMDIMain(w));
        // The summary manual is not installed beside the program: the user is told which file is missing.
        w.voce("itmDocSintesi")->trigger();
        QVERIFY2(risposte.ultimoTesto().startsWith("Non trovo il file \""), qPrintable(risposte.ultimoTesto()));
        QVERIFY(risposte.ultimoTesto().contains("Guida/Manuale_Nerilo.pdf"));
        // F1's command opens the guide's contents.
        w.voce("itmGuidaManuale")->trigger();
        QVERIFY(QApplication::topLevelWidgets().contains(qobject_cast<QWidget *>(FinestraGuida::istanza())));
        QCOMPARE(FinestraGuida::istanza()->paginaCorrente(), QString("indice.html"));
    }

    void informationWindowButton()
    {
        RisposteMessaggi risposte;
        About a(true);
        QCOMPARE(a.cmdMenu_Nuovo->text(), QString("&Accetto e proseguo"));
        QVERIFY(a.lblAggiornamento->text().startsWith("Gli indici e i tassi sono aggiornati alla data del "));
        bool avanti = false;
        connect(&a, &About::prosegui, [&]() { avanti = true; });
        QTimer::singleShot(0, &a, [&]() { QTest::mouseClick(a.cmdMenu_Nuovo, Qt::LeftButton); });
        a.exec();
        QVERIFY(avanti);
        QCOMPARE(a.cmdMenu_Nuovo->text(), QString("&OK"));
        QVERIFY(!a.isVisible());
    }

    // The Help menu shows the start's information window again, hidden by
    // its button but alive, modeless, its button "&OK"; closed by its close
    // box it comes back the same. Without a start window one of its own.
    void informationWindowFromTheHelpMenu()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        MDIMain w;
        CollegaMDIMain(w);
        auto a = std::make_unique<About>(true);
        QTimer::singleShot(0, a.get(), [&]() { QTest::mouseClick(a->cmdMenu_Nuovo, Qt::LeftButton); });
        a->exec();
        QVERIFY(!a->isVisible());
        for (int volta = 0; volta < 2; ++volta) {
            w.voce("itmGuidaInformazioni")->trigger();
            QCOMPARE(About::istanza(), a.get());
            QVERIFY(a->isVisible());
            QVERIFY(!a->isModal() && QApplication::activeModalWidget() != a.get());
            QCOMPARE(a->cmdMenu_Nuovo->text(), QString("&OK"));
            if (volta == 0)
                QTest::mouseClick(a->cmdMenu_Nuovo, Qt::LeftButton);
            else
                a->close();
            QVERIFY(!a->isVisible());
        }
        a.reset();
        QVERIFY(!About::istanza());
        w.voce("itmGuidaInformazioni")->trigger();
        QVERIFY(About::istanza());
        QCOMPARE(About::istanza()->parentWidget(), &w);
        QCOMPARE(About::istanza()->cmdMenu_Nuovo->text(), QString("&OK"));
        About::istanza()->close();
    }

    // Every hook by which the start connects one window to another is set
    // once the main window is wired, but for those of windows still being
    // built elsewhere (named here with their owners); the survival-table
    // help of the calculation window opens its window.
    void everyWindowHookIsSet()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        MDIMain w;
        CollegaMDIMain(w);
        QVERIFY(PreparaMDIMain(w));
        const QStringList inCostruzione = {};
        for (const QString &mancante : CollegamentiMancanti(w))
            QVERIFY2(inCostruzione.contains(mancante), qPrintable(mancante));

        QString aperta;
        QTimer::singleShot(0, &w, [&]() {
            if (QWidget *m = QApplication::activeModalWidget()) {
                aperta = m->objectName();
                m->close();
            }
        });
        CollegamentiCalcolo().helpTabelleSopravvivenza();
        QCOMPARE(aperta, QString("HelpTabelleSopravvivenza"));
    }

    // The recovery item shows only where its program is configured and found;
    // it runs the program after the user's "Prosegui".
    void recoveryItemOnlyWithItsProgram()
    {
        RisposteMessaggi risposte;
        QVERIFY(EseguiAvvio());
        {
            MDIMain w;
            CollegaMDIMain(w);
            QVERIFY(PreparaMDIMain(w));
            QVERIFY(!w.voce("itmRecovery")->isVisible());
        }
        ScriviImpostazione("Programmi", "Ripristino", "programma-che-non-esiste --ripara");
        QVERIFY(!ProgrammaRipristinoDisponibile());
        QTemporaryDir cartella;
        const QString segno = cartella.filePath("eseguito");
        ScriviImpostazione("Programmi", "Ripristino", "touch \"" + segno + "\"");
        QVERIFY(ProgrammaRipristinoDisponibile());
        MDIMain w;
        CollegaMDIMain(w);
        QVERIFY(PreparaMDIMain(w));
        QVERIFY(w.voce("itmRecovery")->isVisible());
        risposte.accoda(1);
        w.voce("itmRecovery")->trigger();
        QVERIFY(risposte.ultimoTesto().startsWith("Questa procedura riallinea i parametri di funzionamento"));
        QCOMPARE(risposte.messaggi().last().pulsanti, QStringList({"Prosegui", "Annulla"}));
        QVERIFY(!QFileInfo::exists(segno));
        risposte.accoda(0);
        w.voce("itmRecovery")->trigger();
        QVERIFY(QFileInfo::exists(segno));
        ScriviImpostazione("Programmi", "Ripristino", QString());
    }

    void informationWindowShowsUser()
    {
        ScriviInfoUtente("Rossi Mario", "Via Roma 1, Milano");
        About a(false);
        a.show();
        QCOMPARE(a.lblUtente->text(), QString("Rossi Mario"));
    }

    void closingWindowAnswers_data()
    {
        QTest::addColumn<int>("azione"); // 0 confirm, 1 resume, 2 close box
        QTest::addColumn<QString>("atteso");
        QTest::newRow("confirm") << 0 << "OK";
        QTest::newRow("resume") << 1 << "Annulla";
        QTest::newRow("close box resumes") << 2 << "Annulla";
    }
    void closingWindowAnswers()
    {
        QFETCH(int, azione);
        QFETCH(QString, atteso);
        QString strAzione = "OK";
        Chiusura c(&strAzione);
        QCOMPARE(c.Label10->text(), QString("Uscita dal programma"));
        QTimer::singleShot(0, &c, [&]() {
            if (azione == 0)
                QTest::mouseClick(c.cmdConferma, Qt::LeftButton);
            else if (azione == 1)
                QTest::mouseClick(c.cmdRiprendi, Qt::LeftButton);
            else
                c.close();
        });
        c.exec();
        QCOMPARE(strAzione, atteso);
    }

    void userDataWindow()
    {
        RisposteMessaggi risposte;
        DatiUtente w;
        w.strUserName = "Bianchi";
        w.Form_Load();
        QTimer::singleShot(0, &w, [&]() {
            // Address empty: both fields are required.
            QTest::mouseClick(w.cmdConferma, Qt::LeftButton);
            QCOMPARE(risposte.ultimoTesto(), QString("Entrambi i campi sono obbligatori"));
            QVERIFY(w.isVisible());
            w.txtSocietà->setFocus();
            QTest::keyClicks(w.txtSocietà, "Via \"Po\" 3");
            QCOMPARE(w.txtSocietà->text(), QString("Via Po 3"));
            QTest::mouseClick(w.cmdConferma, Qt::LeftButton);
        });
        w.exec();
        const InfoUtente info = LeggiInfoUtente();
        QCOMPARE(info.strNome, QString("Bianchi"));
        QCOMPARE(info.strSocietà, QString("Via Po 3"));
        // Stored scrambled, never in the clear.
        QFile f(PercorsoImpostazioni());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("Bianchi"));
    }

    void newsWindowStoresItsChoice()
    {
        QString strAzione;
        bool mostra = true;
        msgNovita n(&strAzione);
        n.impostaMostraNovita = [&](bool m) { mostra = m; };
        QTimer::singleShot(0, &n, [&]() {
            n.chkNonMostrare->setFocus();
            QTest::keyClick(n.chkNonMostrare, Qt::Key_Space);
            QTest::mouseClick(n.cmdOK, Qt::LeftButton);
        });
        n.exec();
        QVERIFY(!mostra);
        QCOMPARE(strAzione, QString("OK"));
    }

    void customerCodePrompt_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("trimmed") << "  AB-12.x_ " << "AB-12.x_";
        QTest::newRow("blanks refused") << "   " << "";
        QTest::newRow("accent refused") << "caffè" << "";
    }
    void customerCodePrompt()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, atteso);
        RisposteMessaggi risposte;
        QString codice;
        ChiediCRMID c(&codice);
        QTimer::singleShot(0, &c, [&]() {
            c.txtCRMID->setText(digitato);
            QTest::mouseClick(c.cmdConferma, Qt::LeftButton);
            if (c.isVisible()) {
                QCOMPARE(risposte.ultimoTesto(), QString("E' necessario inserire il codice CRMID"));
                QTest::mouseClick(c.cmdAnnulla, Qt::LeftButton);
            }
        });
        c.exec();
        QCOMPARE(codice, atteso);
    }
};

QTEST_MAIN(TestAvvio)
#include "tst_avvio.moc"
