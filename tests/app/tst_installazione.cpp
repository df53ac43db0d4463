#include <QtTest>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include "core/Applicazione.h"
#include "db/Archivio.h"
#include "db/VerificaCopia.h"
#include "platform/Database.h"
#include "platform/SorgenteJet.h"
#include "support/FileDiProva.h"

#include <sys/stat.h>

// The program as a user installs it: cmake --install into a folder of its own
// (DESTDIR, prefix /usr), started from there by a new user; the menu entry,
// the icon and the AppStream file as the desktop's validators read them; the
// Debian package's contents and dependencies, and lintian's verdict on it.
class TestInstallazione : public QObject
{
    Q_OBJECT

    QTemporaryDir m_radice; // DESTDIR of the installation

    struct Esito
    {
        int codice = -1;
        QString uscita;
        QString errori;
    };

    static Esito esegui(const QString &programma, const QStringList &argomenti,
                        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                        int attesaMs = 120000)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(programma, argomenti);
        Esito e;
        if (!p.waitForStarted(10000) || !p.waitForFinished(attesaMs)) {
            p.kill();
            p.waitForFinished();
            e.errori = programma + QStringLiteral(" did not start or end: ") + p.errorString();
            return e;
        }
        e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        e.uscita = QString::fromUtf8(p.readAllStandardOutput());
        e.errori = QString::fromUtf8(p.readAllStandardError());
        return e;
    }

    static QString strumento(const QString &nome, const QString &pacchetto)
    {
        const QString p = QStandardPaths::findExecutable(nome);
        if (p.isEmpty())
            qWarning("%s not found: the Debian package %s is installed by scripts/setup.sh", qPrintable(nome),
                     qPrintable(pacchetto));
        return p;
    }

    // Every file installed, under the prefix.
    static QStringList fileAttesi()
    {
        const QString id = QStringLiteral(NERILO_ID);
        QStringList f = {"share/nerilo/" + NomeFileArchivio,
                         "share/nerilo/" + NomeFileDateAggiornamento,
                         "share/applications/" + id + ".desktop",
                         "share/metainfo/" + id + ".metainfo.xml",
                         "share/icons/hicolor/scalable/apps/" + id + ".svg",
                         "share/man/man1/nerilo.1.gz",
                         "share/doc/nerilo/copyright",
                         "share/doc/nerilo/changelog.gz"};
        for (int lato : latiIcona())
            f << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(lato).arg(id);
        f << programmi();
        f.sort();
        return f;
    }
    // The program and the helpers it starts, as installed under the prefix.
    static QStringList programmi() { return QStringLiteral(NERILO_PROGRAMMI).split(' '); }
    static QList<int> latiIcona() { return {16, 22, 24, 32, 48, 64, 128, 256}; }

    static QStringList fileSotto(const QString &cartella)
    {
        QStringList f;
        QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            f << QDir(cartella).relativeFilePath(it.next());
        f.sort();
        return f;
    }

    QString installato(const QString &percorso) const { return m_radice.path() + "/usr/" + percorso; }

    // A new user, with none of the test runner's settings folders.
    static QProcessEnvironment utenteNuovo(const QString &casa)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"NERILO_CONFIG_DIR", "NERILO_TEST", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.remove(v);
        QDir().mkpath(casa + "/run");
        ::chmod(QFile::encodeName(casa + "/run").constData(), 0700);
        env.insert("HOME", casa);
        env.insert("XDG_RUNTIME_DIR", casa + "/run");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("NERILO_MISURA_AVVIO", "1");
        env.insert("NERILO_MESSAGGI_SU_STDERR", "1");
        return env;
    }

    static bool copiaAlbero(const QString &da, const QString &a)
    {
        return esegui("cp", {"-a", da, a}).codice == 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_radice.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", m_radice.path());
        const Esito e = esegui(NERILO_CMAKE, {"--install", NERILO_BUILD_DIR, "--prefix", "/usr"}, env);
        QVERIFY2(e.codice == 0, qPrintable(e.uscita + e.errori));
    }

    // The program, its own files in its share folder, the menu entry, the
    // icon in every size of the theme and the AppStream file; nothing else
    // (no library of the tests, no tool of the build).
    void installsTheProgramAndItsFilesOnly()
    {
        QCOMPARE(fileSotto(m_radice.path() + "/usr"), fileAttesi());
        QVERIFY(programmi().contains("bin/nerilo"));
        for (const QString &programma : programmi())
            QVERIFY(QFileInfo(installato(programma)).isExecutable());
        for (int lato : latiIcona()) {
            const QImage icona(installato(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(lato).arg(NERILO_ID)));
            QCOMPARE(icona.size(), QSize(lato, lato));
            // Drawn, not empty: the tile's colour at its centre.
            QVERIFY(icona.pixelColor(lato / 2, lato - lato / 4).alpha() > 0);
        }
        // The programs carry their code: they need no library of this build.
        for (const QString &programma : programmi()) {
            const Esito ldd = esegui("ldd", {installato(programma)});
            QCOMPARE(ldd.codice, 0);
            QVERIFY2(!ldd.uscita.contains("nerilo") && !ldd.uscita.contains("not found"), qPrintable(ldd.uscita));
        }
    }

    // On the user's PATH only the program: the reader of the Windows
    // edition's files and the check of the copies are internal helpers, in
    // libexec/nerilo, where the program looks for them from its own place
    // (the build folder's beside itself).
    void helperWhereTheProgramLooksForIt()
    {
        QCOMPARE(QDir(installato("bin")).entryList(QDir::Files), QStringList{"nerilo"});
        QCOMPARE(PercorsoLettoreJet(installato("bin")), installato("libexec/nerilo/nerilo-lettore-jet"));
        QCOMPARE(PercorsoLettoreJet(NERILO_BUILD_DIR), QString(NERILO_BUILD_DIR "/nerilo-lettore-jet"));
        QCOMPARE(PercorsoLettoreJet(), QCoreApplication::applicationDirPath() + "/nerilo-lettore-jet");
        QCOMPARE(PercorsoVerificaCopia(installato("bin")), installato("libexec/nerilo/nerilo-verifica-copia"));
        QCOMPARE(PercorsoVerificaCopia(NERILO_BUILD_DIR), QString(NERILO_BUILD_DIR "/nerilo-verifica-copia"));
    }

    void menuEntryAndAppStreamFileValidate()
    {
        const QString voce = installato("share/applications/" NERILO_ID ".desktop");
        const QString validaVoce = strumento("desktop-file-validate", "desktop-file-utils");
        QVERIFY(!validaVoce.isEmpty());
        Esito e = esegui(validaVoce, {voce});
        QVERIFY2(e.codice == 0 && e.uscita.isEmpty(), qPrintable(e.uscita + e.errori));
        const QString appstream = strumento("appstreamcli", "appstream");
        QVERIFY(!appstream.isEmpty());
        // The tree as installed: the metainfo file, its launchable entry and the icon together.
        e = esegui(appstream, {"validate-tree", "--no-net", m_radice.path()});
        QVERIFY2(e.codice == 0, qPrintable(e.uscita + e.errori));

        QSettings s(voce, QSettings::IniFormat);
        s.beginGroup("Desktop Entry");
        // The installed program by its full path under the prefix.
        QCOMPARE(s.value("Exec").toString(), QString("/usr/bin/nerilo"));
        QCOMPARE(s.value("Icon").toString(), QString(NERILO_ID));
        // The class Qt gives the program's windows on X11 is the application name.
        QCOMPARE(s.value("StartupWMClass").toString(), strNomeApplicazione);
        QCOMPARE(s.value("Name").toString(), strNomeApplicazione);
    }

    // The installed program, moved to another folder, started by a new user:
    // the archive it installs is the one of its share folder (marked here so
    // that no other copy could pass for it); without that archive it refuses
    // to start and makes no data folder.
    void installedProgramStartsFromItsOwnFiles_data()
    {
        QTest::addColumn<bool>("conArchivio");
        QTest::newRow("share folder complete") << true;
        QTest::newRow("shipped archive removed") << false;
    }
    void installedProgramStartsFromItsOwnFiles()
    {
        QFETCH(bool, conArchivio);
        QTemporaryDir altrove;
        QVERIFY(copiaAlbero(m_radice.path() + "/usr", altrove.path() + "/usr"));
        const QString cartella = altrove.path() + "/usr/share/nerilo/";
        const QString data = "03-02-2001";
        if (conArchivio) {
            QFile::setPermissions(cartella + NomeFileArchivio, QFile::ReadOwner | QFile::WriteOwner);
            Database distribuito(cartella + NomeFileArchivio, strPasswordArchivioPredefinita);
            distribuito.executeScript("CREATE TABLE ProvenienzaInstallazione (Cartella TEXT)");
            QSettings date(cartella + NomeFileDateAggiornamento, QSettings::IniFormat);
            date.setValue("Aggiornamento/Indici", data);
        } else {
            QVERIFY(QFile::remove(cartella + NomeFileArchivio));
        }
        const QString casa = altrove.path() + "/casa";
        const Esito e = esegui(altrove.path() + "/usr/bin/nerilo", {}, utenteNuovo(casa), 60000);
        const QString datiUtente = casa + "/NeriloDati";
        if (!conArchivio) {
            QCOMPARE(e.codice, 1);
            QVERIFY2(e.errori.contains(cartella + NomeFileArchivio) && e.errori.contains("non è stato trovato"), qPrintable(e.errori));
            QVERIFY(!QFileInfo::exists(datiUtente));
            return;
        }
        QVERIFY2(e.codice == 0 && e.uscita.contains("finestra principale mostrata"), qPrintable(e.uscita + e.errori));
        QSettings impostazioni(casa + "/.config/" + strNomeApplicazione + "/Impostazioni.ini", QSettings::IniFormat);
        QCOMPARE(impostazioni.value("Aggiornamento/Indici").toString(), data);
        // The key in its own file beside the settings.
        const QByteArray chiave = LeggiFile(casa + "/.config/" + strNomeApplicazione + "/ChiaveArchivio");
        QVERIFY(chiave.endsWith('\n'));
        QVERIFY(!impostazioni.contains("Preferenze/PasswordArchivio"));
        Database archivio(datiUtente + "/NeriloVizarDati/" + NomeFileArchivio, QString::fromUtf8(chiave.chopped(1)));
        QVERIFY(archivio.EsisteTabella("ProvenienzaInstallazione"));
    }

    // The Debian package holds what the installation holds, and depends on
    // the libraries' packages, the fonts and Qt's translations.
    void debianPackage()
    {
        QTemporaryDir pacchetti;
        const Esito cpack = esegui(NERILO_CPACK, {"--config", NERILO_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB",
                                                  "-B", pacchetti.path()});
        QVERIFY2(cpack.codice == 0, qPrintable(cpack.uscita + cpack.errori));
        const QStringList deb = QDir(pacchetti.path()).entryList({"*.deb"}, QDir::Files);
        QCOMPARE(deb.size(), 1);
        const QString pacchetto = pacchetti.filePath(deb.first());

        const Esito contenuto = esegui("dpkg-deb", {"--contents", pacchetto});
        QCOMPARE(contenuto.codice, 0);
        QStringList file;
        for (const QString &riga : contenuto.uscita.split('\n', Qt::SkipEmptyParts))
            if (!riga.startsWith('d')) // the folders
                file << riga.section(" ./usr/", 1);
        file.sort();
        QCOMPARE(file, fileAttesi());
        QVERIFY2(contenuto.uscita.contains("root/root"), qPrintable(contenuto.uscita));

        const Esito info = esegui("dpkg", {"-I", pacchetto});
        QCOMPARE(info.codice, 0);
        QString dipendenze;
        for (const QString &riga : info.uscita.split('\n'))
            if (riga.trimmed().startsWith("Depends:"))
                dipendenze = riga.trimmed();
        for (const char *p : {"libqt6widgets6", "libqt6printsupport6", "libqt6network6", "libsqlcipher0", "libzip4",
                              "libmdb3", "fonts-liberation2", "fonts-dejavu-core", "hicolor-icon-theme",
                              "qt6-translations-l10n"})
            QVERIFY2(dipendenze.contains(QLatin1String(p)), qPrintable(p + QStringLiteral(" missing from ") + dipendenze));
        QVERIFY2(info.uscita.contains(" Package: nerilo\n"), qPrintable(info.uscita));

        // Debian's package checker finds no error and no warning (a copyright
        // file, a changelog, a manual page, no helper on the user's PATH).
        const QString lintian = strumento("lintian", "lintian");
        QVERIFY(!lintian.isEmpty());
        // It leaves a cache file in its temporary folder: one of the test's own.
        QTemporaryDir temporanea;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("TMPDIR", temporanea.path());
        const Esito controllo = esegui(lintian, {"--fail-on", "error,warning", pacchetto}, ambiente);
        QVERIFY2(controllo.codice == 0, qPrintable(controllo.uscita + controllo.errori));
        qInfo("%s, %lld bytes; %s", qPrintable(deb.first()), QFileInfo(pacchetto).size(), qPrintable(dipendenze));
    }
};

QTEST_GUILESS_MAIN(TestInstallazione)
#include "tst_installazione.moc"
