#include "platform/Impostazioni.h"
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
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
        const QStringList copie{"Impostazioni.ini.Ab12Cd", "Impostazioni.ini.zzzzzz"};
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
        QCOMPARE(RimuoviResiduiImpostazioni(), 3);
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
