#include "platform/Impostazioni.h"
#include "platform/FileECartelle.h"
#include "platform/Percorsi.h"
#include "support/DiscoPiccolo.h"
#include "support/FileDiProva.h"
#include "support/ProcessoFiglio.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QRect>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The settings on a small disk of their own (a tmpfs) and what is told of
// them collected; both undone at the end.
struct ImpostazioniSuDiscoPiccolo
{
    ImpostazioniSuDiscoPiccolo(const QString &base, const QString &nome)
        : base(base), cartella(base + "/" + nome), disco(cartella, 256 * 1024)
    {
        ImpostaSegnalazioneImpostazioni([this](const QString &t) { detti << t; });
        qputenv("NERILO_CONFIG_DIR", QFile::encodeName(cartella));
    }
    ~ImpostazioniSuDiscoPiccolo()
    {
        qputenv("NERILO_CONFIG_DIR", base.toUtf8());
        ImpostaSegnalazioneImpostazioni({});
    }
    QString base;
    QString cartella;
    DiscoPiccolo disco;
    QStringList detti;
};

class TestImpostazioni : public QObject
{
    Q_OBJECT
    QTemporaryDir m_cartella;

    QByteArray contenutoFile()
    {
        QFile f(PercorsoImpostazioni());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_cartella.isValid());
        qputenv("NERILO_CONFIG_DIR", m_cartella.path().toUtf8());
        QCOMPARE(CartellaConfigurazione(), m_cartella.path());
    }
    void init()
    {
        QFile::remove(PercorsoImpostazioni());
        QFile::remove(PercorsoChiaveArchivio());
    }

    void sezioniEChiavi()
    {
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::ProteggiConPassword, "0"), QString("0"));
        ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::ChiediPassword, "1");
        ScriviImpostazione(Impostazioni::Installazione, Impostazioni::ImportazioneDati, "01-02-2024");
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::ChiediPassword), QString("1"));
        QCOMPARE(LeggiImpostazione(Impostazioni::Installazione, "Importazione dati"), QString("01-02-2024"));
        EliminaImpostazione(Impostazioni::Preferenze, Impostazioni::ChiediPassword);
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::ChiediPassword, "0"), QString("0"));
        // The file is the user's alone.
        QCOMPARE(QFile::permissions(PercorsoImpostazioni()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // A value written again as it stands leaves the file as it is (the start
    // writes back its settings each time), but for its mode: a file that
    // holds the archive key and was copied in readable by all is made the
    // user's alone. A new value rewrites it.
    void valoreInvariatoNonRiscriveIlFile()
    {
        ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Database, "/dati/uno");
        const auto identita = [] {
            struct stat st {};
            ::stat(QFile::encodeName(PercorsoImpostazioni()).constData(), &st);
            return std::pair(st.st_ino, st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000LL);
        };
        const auto prima = identita();
        QVERIFY(QFile::setPermissions(PercorsoImpostazioni(), PermessiFilePersonale | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Database, "/dati/uno");
        QCOMPARE(identita(), prima);
        QCOMPARE(QFile::permissions(PercorsoImpostazioni()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Database, "/dati/due");
        QVERIFY(identita() != prima);
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Database), QString("/dati/due"));
    }

    // What a rewrite left beside the settings goes only under the writers'
    // lock: while a running program holds it nothing is touched; then the
    // rewrite's copies go and every other file stays. A list keeps each text
    // whole, commas and line ends included.
    void residuiEElenchi()
    {
        ScriviElencoImpostazione(Impostazioni::Installazione, "Elenco", {"/a, b", "c\nd", "è|f"});
        QCOMPARE(LeggiElencoImpostazione(Impostazioni::Installazione, "Elenco", 10), (QStringList{"/a, b", "c\nd", "è|f"}));
        ScriviElencoImpostazione(Impostazioni::Installazione, "Elenco", {});
        QVERIFY(!contenutoFile().contains("Elenco"));
        // Read up to its bound; a text too long to be a path, or a value of
        // another type, is none; a single text is a list of one.
        ScriviElencoImpostazione(Impostazioni::Installazione, "Elenco", {"a", QString(5000, 'x'), "b", "c"});
        QCOMPARE(LeggiElencoImpostazione(Impostazioni::Installazione, "Elenco", 2), (QStringList{"a", "b"}));
        {
            QSettings s(PercorsoImpostazioni(), QSettings::IniFormat);
            s.setValue("Installazione/Rettangolo", QRect(1, 2, 3, 4));
            s.setValue("Installazione/Uno", "solo");
        }
        QCOMPARE(LeggiElencoImpostazione(Impostazioni::Installazione, "Rettangolo", 10), QStringList());
        QCOMPARE(LeggiElencoImpostazione(Impostazioni::Installazione, "Uno", 10), QStringList{"solo"});
        // A single value of another type reads as its default.
        QCOMPARE(LeggiImpostazione(Impostazioni::Installazione, "Rettangolo", "predefinito"), QString("predefinito"));
        QCOMPARE(LeggiImpostazione(Impostazioni::Installazione, "Elenco", "predefinito"), QString("predefinito"));

        const QDir cartella(m_cartella.path());
        const QStringList copie{"Impostazioni.ini.Ab12Cd", "Impostazioni.ini.zzzzzz", "ChiaveArchivio.Xy34Zw"};
        const QStringList altri{"Impostazioni.ini.bak", "Impostazioni.ini.copia-1", "Altro.ini.Ab12Cd"};
        for (const QString &n : copie + altri) {
            QFile f(cartella.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        {
            // The lock of a writer at work, on the folder itself.
            const int fd = ::open(QFile::encodeName(cartella.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
            const auto chiudi = qScopeGuard([fd] { ::close(fd); });
            QCOMPARE(RimuoviResiduiImpostazioni(), 0);
            for (const QString &n : copie + altri)
                QVERIFY(QFileInfo::exists(cartella.filePath(n)));
        }
        // An earlier version's lock file, left by a process that is gone.
        {
            QFile vecchio(PercorsoImpostazioni() + ".lock");
            QVERIFY(vecchio.open(QIODevice::WriteOnly));
            vecchio.write("999999999\nnerilo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        // The working copies of a program that was killed, in the temporary folder.
        const QString lasciata = QDir::tempPath() + "/nerilo-impostazioni-999999999-Ab12Cd";
        QVERIFY(ScriviFile(lasciata + "/1-Impostazioni.ini", "[Preferenze]\nDatabase=/srv\n"));
        QCOMPARE(RimuoviResiduiImpostazioni(), 4);
        QVERIFY(!QFileInfo::exists(lasciata));
        for (const QString &n : copie)
            QVERIFY(!QFileInfo::exists(cartella.filePath(n)));
        for (const QString &n : altri)
            QVERIFY(QFileInfo::exists(cartella.filePath(n)));
        QVERIFY(!QFileInfo::exists(PercorsoImpostazioni() + ".lock"));
    }

    void codifica_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::newRow("nome") << "Rossi Mario";
        QTest::newRow("accenti e simboli") << "Studio Légale Società & C. \"Ù\" € 100%";
        QTest::newRow("un carattere") << "x";
        QTest::newRow("vuoto") << "";
        QTest::newRow("fuori BMP") << QString::fromUtf8("avv. \xF0\x9F\x98\x80");
    }
    void codifica()
    {
        QFETCH(QString, testo);
        const QString a = CodificaStringa(testo), b = CodificaStringa(testo);
        QCOMPARE(DecodificaStringa(a), testo);
        QCOMPARE(DecodificaStringa(b), testo);
        if (testo.isEmpty()) {
            QVERIFY(a.isEmpty());
            return;
        }
        QVERIFY(a.size() > testo.size());
        for (QChar c : a)
            QVERIFY(c.unicode() > 32 && c.unicode() < 127);
        if (testo.size() > 3)
            QVERIFY(a != b); // a fresh random factor for every character
    }

    void decodificaDiTestoQualsiasi()
    {
        // Never fails, whatever it is given.
        DecodificaStringa("9zzzzzzzzzzzzzz");
        DecodificaStringa("abc\"\\");
        DecodificaStringa("5");
    }

    void datiUtente()
    {
        InfoUtente vuoto = LeggiInfoUtente();
        QVERIFY(vuoto.strNome.isEmpty() && vuoto.strSocietà.isEmpty());
        QCOMPARE(TestoUtente(vuoto), QString(" - "));

        ScriviInfoUtente("Bianchi Anna", "Via Po 1, Torino");
        const InfoUtente info = LeggiInfoUtente();
        QCOMPARE(info.strNome, QString("Bianchi Anna"));
        QCOMPARE(info.strSocietà, QString("Via Po 1, Torino"));
        QCOMPARE(TestoUtente(info), QString("Bianchi Anna - Via Po 1, Torino"));
        // Stored scrambled, never as typed.
        QVERIFY(!contenutoFile().contains("Bianchi"));
        QVERIFY(LeggiImpostazione(Impostazioni::Utente, Impostazioni::Nome) != "Bianchi Anna");
    }

    void passwordPratiche()
    {
        const QString password = "Segreta!2024";
        QVERIFY(!VerificaPasswordPratiche(password)); // nothing stored
        ScriviPasswordPratiche(password);
        const QString memorizzata = LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Password);
        const QStringList parti = memorizzata.split('$');
        QCOMPARE(parti.size(), 4);
        QCOMPARE(parti.at(0), QString("pbkdf2"));
        QVERIFY(parti.at(1).toInt() >= 100000);
        QCOMPARE(QByteArray::fromBase64(parti.at(2).toLatin1()).size(), 16);

        QVERIFY(VerificaPasswordPratiche(password));
        QVERIFY(!VerificaPasswordPratiche("segreta!2024"));
        QVERIFY(!VerificaPasswordPratiche(""));

        // Neither the password nor any reversible form of it is in the file.
        const QByteArray file = contenutoFile();
        QVERIFY(!file.contains(password.toUtf8()));
        QVERIFY(!file.contains(password.toUtf8().toBase64()));
        QVERIFY(DecodificaStringa(memorizzata) != password);
    }

    void impronte()
    {
        const QString a = CalcolaImprontaPassword("pw"), b = CalcolaImprontaPassword("pw");
        QVERIFY(a != b); // different salts
        QVERIFY(VerificaImprontaPassword("pw", a));
        QVERIFY(VerificaImprontaPassword("pw", b));
        // Anything that is not a digest of ours never matches, the old
        // scrambled form of the same password included.
        QVERIFY(!VerificaImprontaPassword("pw", CodificaStringa("pw")));
        QVERIFY(!VerificaImprontaPassword("pw", "pw"));
        QVERIFY(!VerificaImprontaPassword("pw", ""));
        QStringList parti = a.split('$');
        parti[1] = "999999999";
        QVERIFY(!VerificaImprontaPassword("pw", parti.join('$')));
        parti = a.split('$');
        parti[3] = "AAAA";
        QVERIFY(!VerificaImprontaPassword("pw", parti.join('$')));
    }

    void percorsoDatiEChiaveArchivio()
    {
        QCOMPARE(LeggiPercorsoDati(), QDir::homePath() + "/NeriloDati/NeriloVizarDati");
        ScriviPercorsoDati("/srv/dati");
        QCOMPARE(LeggiPercorsoDati(), QString("/srv/dati"));
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Database), QString("/srv/dati"));

        QCOMPARE(LeggiPasswordArchivio("predefinita"), QString("predefinita"));
        QVERIFY(ScriviPasswordArchivio("altra"));
        QCOMPARE(LeggiPasswordArchivio("predefinita"), QString("altra"));
        // The key is in a file of its own, the user's alone, not among the settings.
        const QString chiave(64, QLatin1Char('a'));
        QVERIFY(ScriviPasswordArchivio(chiave));
        QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), chiave.toLatin1() + "\n");
        QCOMPARE(QFile::permissions(PercorsoChiaveArchivio()) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        QVERIFY(!contenutoFile().contains("PasswordArchivio"));
    }

    // A write the file does not take (a full disk, a read-only disk, a
    // file-size limit) returns false and is told once with what was not kept,
    // the file and the cause; what is read is what the file holds; once the
    // cause is gone the write is kept.
    void scritturaNonRiuscitaDetta_data()
    {
        QTest::addColumn<QString>("condizione");
        QTest::addColumn<QString>("causa");
        QTest::newRow("disco pieno") << "pieno" << "spazio esaurito sul disco";
        QTest::newRow("disco in sola lettura") << "solaLettura" << "non è scrivibile (il disco è in sola lettura)";
        QTest::newRow("limite di dimensione dei file") << "limite" << "superata la dimensione massima dei file";
    }
    void scritturaNonRiuscitaDetta()
    {
        QFETCH(QString, condizione);
        QFETCH(QString, causa);
        QStringList detti;
        ImpostaSegnalazioneImpostazioni([&detti](const QString &t) { detti << t; });
        const QString cartella = m_cartella.path() + "/" + condizione;
        qputenv("NERILO_CONFIG_DIR", QFile::encodeName(cartella));
        const auto ripristina = qScopeGuard([this] {
            qputenv("NERILO_CONFIG_DIR", m_cartella.path().toUtf8());
            ImpostaSegnalazioneImpostazioni({});
        });
        std::unique_ptr<DiscoPiccolo> disco;
        std::unique_ptr<FileLimitati> limite;
        QString prima;
        if (condizione == "solaLettura") {
            disco = std::make_unique<DiscoPiccolo>(cartella, 1 << 20, DiscoPiccolo::Modo::SolaLettura);
        } else {
            if (condizione == "pieno")
                disco = std::make_unique<DiscoPiccolo>(cartella, 256 * 1024);
            prima = "Rossi";
            QVERIFY(ScriviImpostazione(Impostazioni::Utente, Impostazioni::Nome, prima));
        }
        if (disco && !disco->montato())
            QSKIP("no file system can be mounted here (not root)");
        if (condizione == "pieno")
            disco->riempi(0);
        if (condizione == "limite") {
            limite = std::make_unique<FileLimitati>(QFileInfo(PercorsoImpostazioni()).size() + 100);
            QVERIFY(limite->attivo());
        }

        const QString lungo(20000, QLatin1Char('x'));
        QVERIFY(!ScriviImpostazione(Impostazioni::Utente, Impostazioni::Nome, lungo));
        QCOMPARE(detti.size(), 1);
        QVERIFY2(detti.first().startsWith("Non è stato possibile registrare i dati dell'utente nel file delle impostazioni\r"
                                          + PercorsoImpostazioni() + ":\r"),
                 qPrintable(detti.first()));
        QVERIFY2(detti.first().contains(causa), qPrintable(detti.first()));
        QCOMPARE(LeggiImpostazione(Impostazioni::Utente, Impostazioni::Nome), prima);
        // The key too, with its cause; the same cause is not told twice.
        QString perché;
        QVERIFY(!ScriviPasswordArchivio(QString(64, QLatin1Char('b')) + lungo, &perché));
        QVERIFY2(perché.contains(causa), qPrintable(perché));
        QCOMPARE(detti.size(), 1);
        QCOMPARE(LeggiPasswordArchivio("predefinita"), QString("predefinita"));
        // Nothing of the probe is left.
        QCOMPARE(QDir(cartella).entryList({"Impostazioni.ini.*"}, QDir::Files | QDir::Hidden), QStringList());

        limite.reset();
        if (condizione == "pieno")
            disco->svuota();
        disco.reset();
        QVERIFY(ScriviImpostazione(Impostazioni::Utente, Impostazioni::Nome, lungo));
        QCOMPARE(LeggiImpostazione(Impostazioni::Utente, Impostazioni::Nome), lungo);
    }

    // One free block left on the settings' disk (a lock file or any other
    // writer can take it): whatever is written, the key's file is as it
    // was, and the settings file is the new one when it fits or the old one
    // whole, with what was not kept told.
    void unBloccoLibero_data()
    {
        QTest::addColumn<QString>("scrittura");
        QTest::addColumn<bool>("fileGrande"); // larger than the free block: no copy of it fits
        QTest::newRow("valore, file grande") << "valore" << true;
        QTest::newRow("eliminazione, file grande") << "eliminazione" << true;
        QTest::newRow("elenco, file grande") << "elenco" << true;
        QTest::newRow("valore, file piccolo") << "valore" << false;
    }
    void unBloccoLibero()
    {
        QFETCH(QString, scrittura);
        QFETCH(bool, fileGrande);
        ImpostazioniSuDiscoPiccolo prova(m_cartella.path(), "unblocco");
        if (!prova.disco.montato())
            QSKIP("no file system can be mounted here (not root)");
        const QString &cartella = prova.cartella;
        const DiscoPiccolo &disco = prova.disco;
        const QStringList &detti = prova.detti;
        const QString chiave(64, QLatin1Char('k'));
        QVERIFY(RegistraChiaveNuovoArchivio(chiave, nullptr));
        QVERIFY(ScriviPercorsoDati("/srv/dati"));
        QVERIFY(ScriviImpostazione(Impostazioni::Utente, Impostazioni::Nome, QString(fileGrande ? 6000 : 100, QLatin1Char('n'))));
        const QByteArray impostazioni = contenutoFile();
        const QByteArray fileChiave = LeggiFile(PercorsoChiaveArchivio());
        disco.riempi(4096);
        QCOMPARE(SpazioLiberoUnita(cartella).value_or(-1), qint64(4096));

        bool scritto = false;
        if (scrittura == "valore")
            scritto = ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Modelli, "/srv/dati/Modelli");
        else if (scrittura == "eliminazione")
            scritto = EliminaImpostazione(Impostazioni::Preferenze, Impostazioni::Database);
        else
            scritto = ScriviElencoImpostazione(Impostazioni::Installazione, "Elenco", {"/a", "/b"});
        QCOMPARE(scritto, !fileGrande);
        QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), fileChiave);
        QCOMPARE(LeggiPasswordArchivio("predefinita"), chiave);
        QCOMPARE(QDir(cartella).entryList({"Impostazioni.ini.*", "ChiaveArchivio.*"}, QDir::Files | QDir::Hidden), QStringList());
        if (fileGrande) {
            QCOMPARE(contenutoFile(), impostazioni);
            QCOMPARE(LeggiPercorsoDati(), QString("/srv/dati"));
            QCOMPARE(detti.size(), 1);
            QVERIFY2(detti.first().contains(PercorsoImpostazioni() + ":\rspazio esaurito sul disco.\rIl file è rimasto com'era"),
                     qPrintable(detti.first()));
        } else {
            QVERIFY(contenutoFile().size() > impostazioni.size());
            QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Modelli), QString("/srv/dati/Modelli"));
            QCOMPARE(detti, QStringList());
        }
    }

    // What is found under a settings file's name in place of a regular
    // UTF-8 file is read as nothing, with its cause, never waited on, never
    // written (nor what a link leads to); a child process with a time
    // limit, since a FIFO could hold up the reading.
    void fileNonRegolari_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("causa");
        QTest::newRow("FIFO") << "Impostazioni.ini" << "fifo" << "è una FIFO (pipe con nome), non un file regolare";
        QTest::newRow("FIFO, finestre") << "Finestre.ini" << "fifo" << "è una FIFO (pipe con nome), non un file regolare";
        QTest::newRow("link a un file fuori") << "Impostazioni.ini" << "link" << "è un collegamento simbolico, non un file regolare";
        QTest::newRow("link a un file accanto") << "Impostazioni.ini" << "link accanto" << "è un collegamento simbolico, non un file regolare";
        QTest::newRow("link a un dispositivo, finestre") << "Finestre.ini" << "dispositivo" << "è un collegamento simbolico, non un file regolare";
        QTest::newRow("cartella") << "Impostazioni.ini" << "cartella" << "è una cartella, non un file regolare";
        QTest::newRow("UTF-16") << "Impostazioni.ini" << "utf16" << "non è un testo in UTF-8 (sembra salvato in UTF-16";
        QTest::newRow("troppo grande") << "Impostazioni.ini" << "grande" << "è troppo grande";
    }
    void fileNonRegolari()
    {
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(QString, causa);
        if (!NelProcessoFiglio()) {
            const EsitoFiglio esito = EseguiNelFiglio(30);
            QVERIFY2(esito.terminato, "the child was held up");
            if (esito.uscita.contains("SKIP   :"))
                QSKIP("no device node can be made here (not root)");
            QVERIFY2(esito.riuscito(), qPrintable(esito.uscita));
            return;
        }
        const QString file = m_cartella.path() + "/" + nome;
        QTemporaryDir fuori;
        const QString bersaglio = tipo == "link accanto" ? m_cartella.path() + "/Vecchie.ini" : fuori.filePath("bersaglio");
        const QByteArray utf16 = QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"[Preferenze]\nDatabase=/srv\n"), 54);
        if (tipo == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (tipo.startsWith("link") || tipo == "dispositivo") {
            if (tipo != "dispositivo")
                QVERIFY(ScriviFile(bersaglio, "[Preferenze]\nDatabase=/altrove\n"));
            else if (::mknod(QFile::encodeName(bersaglio).constData(), S_IFCHR | 0600, ::makedev(1, 5)) != 0)
                QSKIP("no device node can be made here (not root)");
            // Beside it, by its bare name, as a link within one folder is.
            if (tipo == "link accanto")
                QCOMPARE(::symlink("Vecchie.ini", QFile::encodeName(file).constData()), 0);
            else
                QVERIFY(QFile::link(bersaglio, file));
        } else if (tipo == "cartella") {
            QVERIFY(QDir().mkdir(file));
        } else if (tipo == "utf16") {
            QVERIFY(ScriviFile(file, utf16));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(65 * 1024 * 1024));
        }
        struct stat prima {};
        QCOMPARE(::lstat(QFile::encodeName(file).constData(), &prima), 0);
        QStringList detti;
        ImpostaSegnalazioneImpostazioni([&detti](const QString &t) { detti << t; });

        QVERIFY2(MotivoImpostazioniIlleggibili(file).contains(causa), qPrintable(MotivoImpostazioniIlleggibili(file)));
        QSettings letto(CopiaDiLavoroImpostazioni(file), QSettings::IniFormat);
        QCOMPARE(letto.allKeys(), QStringList());
        QVERIFY(!ScriviSeDiversi(letto, {{"Preferenze/Database", "/nuovo"}}, "la prova"));
        if (nome == "Impostazioni.ini") {
            QCOMPARE(LeggiPercorsoDati(), PercorsoDatiPredefinito());
            QString perché;
            QVERIFY(!ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Database, "/nuovo", &perché));
            QVERIFY2(perché.contains(causa), qPrintable(perché));
        }
        // Told once, with the file and the cause.
        QVERIFY(!detti.isEmpty());
        QVERIFY2(detti.first().contains(file) && detti.first().contains(causa), qPrintable(detti.first()));
        struct stat dopo {};
        QCOMPARE(::lstat(QFile::encodeName(file).constData(), &dopo), 0);
        QCOMPARE(dopo.st_ino, prima.st_ino);
        QCOMPARE(dopo.st_mode, prima.st_mode);
        if (tipo.startsWith("link"))
            QCOMPARE(LeggiFile(bersaglio), QByteArray("[Preferenze]\nDatabase=/altrove\n"));
        if (tipo == "dispositivo")
            QVERIFY(QFileInfo(bersaglio).exists() && !QFileInfo(bersaglio).isFile());
        if (tipo == "utf16")
            QCOMPARE(LeggiFile(file), utf16);
        ImpostaSegnalazioneImpostazioni({});
    }

    // The working copies' disk full (here the temporary folder, a small disk
    // of its own) after the copy of the file was made: Qt's rewrite of the
    // copy does not land, and the file is not written from it; the refusal
    // is told with the cause, never taken as checked. In a child, whose
    // temporary folder is set before its first copy.
    void copiaDiLavoroSuDiscoPieno()
    {
        if (!NelProcessoFiglio()) {
            const QString temporanea = m_cartella.path() + "/temporanea";
            DiscoPiccolo disco(temporanea, 256 * 1024);
            if (!disco.montato())
                QSKIP("no file system can be mounted here (not root)");
            const QByteArray tmpdir = qgetenv("TMPDIR");
            qputenv("TMPDIR", QFile::encodeName(temporanea));
            qputenv("NERILO_PROVA_CONFIG", QFile::encodeName(m_cartella.path() + "/figlio"));
            const EsitoFiglio esito = EseguiNelFiglio(60);
            qputenv("TMPDIR", tmpdir);
            QVERIFY2(esito.riuscito(), qPrintable(esito.uscita));
            return;
        }
        const QString temporanea = QDir::tempPath();
        qputenv("NERILO_CONFIG_DIR", qgetenv("NERILO_PROVA_CONFIG"));
        const QByteArray prima = "[Utente]\nSocieta=" + QByteArray(6000, 's') + "\n[Preferenze]\nDatabase=/srv/dati\n";
        QVERIFY(ScriviFile(PercorsoImpostazioni(), prima));
        QCOMPARE(LeggiPercorsoDati(), QString("/srv/dati"));
        // The small disk filled up to its last byte.
        ScriviFile(temporanea + "/riempimento", QByteArray(SpazioLiberoUnita(temporanea).value_or(0) + 4096, 'x'));
        QCOMPARE(SpazioLiberoUnita(temporanea).value_or(-1), qint64(0));
        QStringList detti;
        ImpostaSegnalazioneImpostazioni([&detti](const QString &t) { detti << t; });
        QString perché;
        QVERIFY(!ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Modelli, "/srv/dati/Modelli", &perché));
        QVERIFY2(perché.contains("spazio esaurito sul disco"), qPrintable(perché));
        QCOMPARE(contenutoFile(), prima);
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Modelli), QString());
        // With no room for a new copy the file itself is still read; once
        // there is room, it is copied again, and kept.
        QCOMPARE(LeggiPercorsoDati(), QString("/srv/dati"));
        QCOMPARE(detti.size(), 1);
        QVERIFY(QFile::remove(temporanea + "/riempimento"));
        QCOMPARE(LeggiPercorsoDati(), QString("/srv/dati"));
        QCOMPARE(contenutoFile(), prima);
        QVERIFY(ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Modelli, "/srv/dati/Modelli"));
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Modelli), QString("/srv/dati/Modelli"));
        ImpostaSegnalazioneImpostazioni({});
    }

    // Keys written by hand with "/", "\" or "%2F" in them read as Qt reads
    // them, and a write beside them is kept with no message.
    void chiaviConBarre()
    {
        QVERIFY(ScriviFile(PercorsoImpostazioni(), "[Preferenze]\nDatabase=/srv/dati\na%2Fb=1\nc\\d=2\ne/f=3\n/lead=1\ntrail/=2\n"
                                                   "a//b=3\n\\\\=4\n%2F=5\nx%2F%2Fy=6\n[T%2FU]\nx=4\n[%2F]\nz=7\n"));
        QStringList detti;
        ImpostaSegnalazioneImpostazioni([&detti](const QString &t) { detti << t; });
        const auto ripristina = qScopeGuard([] { ImpostaSegnalazioneImpostazioni({}); });
        for (int i = 0; i < 3; ++i)
            QVERIFY(ScriviImpostazione(Impostazioni::Preferenze, Impostazioni::Modelli, QStringLiteral("/srv/modelli%1").arg(i)));
        QCOMPARE(detti, QStringList());
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, "a/b"), QString("1"));
        QCOMPARE(LeggiImpostazione(Impostazioni::Preferenze, "c/d"), QString("2"));
        QCOMPARE(LeggiImpostazione("T", "U/x"), QString("4"));
        QCOMPARE(LeggiPercorsoDati(), QString("/srv/dati"));
    }

    // The key of an earlier version's settings moves into its own file, its
    // line removed only once the file holds it; a key that cannot be read,
    // in either place, is told with the file and what is wrong; a new
    // archive's key is kept once, the first one kept staying.
    void chiaveArchivio_data()
    {
        QTest::addColumn<QByteArray>("impostazioni");
        QTest::addColumn<QByteArray>("fileChiave"); // "-" for none
        QTest::addColumn<QString>("chiave");        // the key read
        QTest::addColumn<QString>("causa");         // a piece of the cause told
        const QByteArray k(64, 'c');
        QTest::newRow("riga di una versione precedente") << "[Preferenze]\nPasswordArchivio=" + k + "\n" << QByteArray("-") << QString(k) << QString();
        QTest::newRow("file della chiave") << QByteArray() << k + "\n" << QString(k) << QString();
        QTest::newRow("file e riga: vale il file") << QByteArray("[Preferenze]\nPasswordArchivio=altra\n") << k + "\n" << QString(k) << QString();
        QTest::newRow("file vuoto") << QByteArray() << QByteArray("") << QString() << "ChiaveArchivio è danneggiato: la chiave che contiene è vuota";
        QTest::newRow("file con caratteri di controllo") << QByteArray() << QByteArray("abc\x01" "def\n") << QString()
                                                         << "ChiaveArchivio è danneggiato: la chiave che contiene contiene caratteri di controllo";
        QTest::newRow("riga danneggiata") << QByteArray("[Preferenze]\nPasswordArchivio=@Rect(1 2 3 4)\n") << QByteArray("-") << QString()
                                          << "(PasswordArchivio della sezione Preferenze del file " + PercorsoImpostazioni() + ") è danneggiata: non è un testo";
    }
    void chiaveArchivio()
    {
        QFETCH(QByteArray, impostazioni);
        QFETCH(QByteArray, fileChiave);
        QFETCH(QString, chiave);
        QFETCH(QString, causa);
        QVERIFY(ScriviFile(PercorsoImpostazioni(), impostazioni));
        if (fileChiave != "-")
            QVERIFY(ScriviFile(PercorsoChiaveArchivio(), fileChiave));
        const ChiaveArchivioLetta letta = LeggiChiaveArchivio();
        QCOMPARE(letta.chiave, chiave);
        QVERIFY2(causa.isEmpty() ? letta.causa.isEmpty() : letta.causa.contains(causa), qPrintable(letta.causa));
        QCOMPARE(LeggiPasswordArchivio("predefinita"), chiave.isEmpty() ? QString("predefinita") : chiave);
        if (!chiave.isEmpty()) {
            QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), chiave.toUtf8() + "\n");
            QVERIFY(!contenutoFile().contains("PasswordArchivio=" + chiave.toUtf8()));
            // Kept once: a new archive's key takes the one kept.
            QCOMPARE(RegistraChiaveNuovoArchivio(QString(64, QLatin1Char('z')), nullptr), std::optional<QString>(chiave));
            QCOMPARE(LeggiPasswordArchivio("predefinita"), chiave);
        } else if (fileChiave != "-") {
            // A damaged key file is never replaced by a new archive's key.
            QString perché;
            QVERIFY(!RegistraChiaveNuovoArchivio(QString(64, QLatin1Char('z')), &perché));
            QVERIFY2(perché.contains(causa), qPrintable(perché));
            QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), fileChiave);
        }
    }

    // The move of an earlier version's key on a full disk: the key is still
    // read from the settings, whose line stays, and the user is told; once
    // there is room it moves.
    void chiaveSpostataSoloSeRegistrata()
    {
        ImpostazioniSuDiscoPiccolo prova(m_cartella.path(), "spostamento");
        if (!prova.disco.montato())
            QSKIP("no file system can be mounted here (not root)");
        const DiscoPiccolo &disco = prova.disco;
        const QStringList &detti = prova.detti;
        const QByteArray vecchio = "[Preferenze]\nDatabase=/srv/dati\nPasswordArchivio=" + QByteArray(64, 'v') + "\n";
        QVERIFY(ScriviFile(PercorsoImpostazioni(), vecchio));
        disco.riempi(0);
        QCOMPARE(LeggiPasswordArchivio("predefinita"), QString(64, QLatin1Char('v')));
        QCOMPARE(contenutoFile(), vecchio);
        QVERIFY(!QFileInfo::exists(PercorsoChiaveArchivio()));
        QCOMPARE(detti.size(), 1);
        QVERIFY2(detti.first().contains(PercorsoChiaveArchivio() + ":\rspazio esaurito sul disco.\rLa chiave resta nel file delle impostazioni"),
                 qPrintable(detti.first()));
        disco.svuota();
        QCOMPARE(LeggiPasswordArchivio("predefinita"), QString(64, QLatin1Char('v')));
        QCOMPARE(LeggiFile(PercorsoChiaveArchivio()), QByteArray(64, 'v') + "\n");
        QVERIFY(!contenutoFile().contains("PasswordArchivio"));
        QCOMPARE(LeggiPercorsoDati(), QString("/srv/dati"));
    }

    // Under the test runner, without NERILO_CONFIG_DIR, each process has a
    // folder of its own in the temporary folder: it is gone when the process
    // ends, and one of its number left by an ended process is emptied first.
    void cartellaPrivataDelleProve()
    {
        if (NelProcessoFiglio()) {
            qunsetenv("NERILO_CONFIG_DIR");
            const QString propria = QDir::tempPath() + QStringLiteral("/nerilo-test-%1").arg(QCoreApplication::applicationPid());
            QVERIFY(QDir().mkpath(propria));
            QFile lasciato(propria + "/Impostazioni.ini");
            QVERIFY(lasciato.open(QIODevice::WriteOnly));
            lasciato.write("[Preferenze]\nDatabase=/altrove\n");
            lasciato.close();
            QCOMPARE(CartellaConfigurazione(), propria);
            QCOMPARE(LeggiPercorsoDati(), QDir::homePath() + "/NeriloDati/NeriloVizarDati");
            ScriviPercorsoDati("/srv/dati");
            QCOMPARE(LeggiPercorsoDati(), QString("/srv/dati"));
            QVERIFY(QFileInfo::exists(CartellaDatiUtente()));
            return;
        }
        QTemporaryDir temporanea;
        QVERIFY(temporanea.isValid());
        const QByteArray tmpdir = qgetenv("TMPDIR");
        const bool conTmpdir = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray prova = qgetenv("NERILO_TEST");
        qputenv("TMPDIR", QFile::encodeName(temporanea.path()));
        qputenv("NERILO_TEST", "1");
        const EsitoFiglio esito = EseguiNelFiglio();
        conTmpdir ? qputenv("TMPDIR", tmpdir) : qunsetenv("TMPDIR");
        prova.isEmpty() ? qunsetenv("NERILO_TEST") : qputenv("NERILO_TEST", prova);
        QVERIFY2(esito.riuscito(), qPrintable(esito.uscita));
        QCOMPARE(QDir(temporanea.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestImpostazioni)
#include "tst_impostazioni.moc"
