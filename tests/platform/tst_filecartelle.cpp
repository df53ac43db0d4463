/*
 * Runs the helpers for files, folders, drives and file names on real folders built under one
 * temporary directory, and compares what they return or leave on disk. The drive helpers read
 * their mount table and sysfs tree from paths passed in, so the tests hand them small fakes
 * instead of the machine's own. The window test feeds the same fakes to the widget list, and the
 * last test works in the system's temporary folder, with a real finished process to supply a dead
 * number.
 */
#include "core/Errori.h"
#include "platform/CopiaPrivata.h"
#include "platform/FileECartelle.h"
#include "support/CartellaChiusa.h"
#include "ui/ElencoUnita.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {
// Makes the parent folders too, so a test can name a deep path at once. An existing file is
// truncated, and the content is on disk on return because f closes there. A failed QVERIFY leaves
// only this helper: the test is marked failed, but its body goes on.
void creaFile(const QString &percorso, const QByteArray &contenuto = {})
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
}
} // namespace

// m_tmp lives as long as the test object, so files left by one test are still there for the next.
// A new test needs a subfolder name of its own.
class TestFileECartelle : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

    // A fake mount table and sysfs tree: sdb removable, sda fixed.
    SorgentiUnita finte(const QString &radiceMedia, const QString &radiceFissa, const QString &chiavetta)
    {
        // The folder is the same at every call: a second call rewrites the mount table, and a
        // SorgentiUnita returned earlier then reads the new one.
        const QString base = m_tmp.filePath("finto");
        QDir().mkpath(base + "/sys/block/sda");
        QDir().mkpath(base + "/sys/block/sdb");
        // The removable flag sits on the whole disk, sda or sdb, while the table names partitions,
        // sda1 and sdb1: the reader has to get from one to the other. sdc gets no entry here, so
        // nothing in sysfs calls it removable.
        creaFile(base + "/sys/block/sda/removable", "0\n");
        creaFile(base + "/sys/block/sdb/removable", "1\n");
        QString tabella;
        tabella += "proc /proc proc rw 0 0\n";
        tabella += "/dev/sda1 " + radiceFissa + " ext4 rw 0 0\n";
        // Fields of a mount table are separated by spaces, so a space within a path is written as
        // octal \040: "chiave usb" becomes "chiave\040usb", and the reader must turn it back. The
        // replacement works on a copy, as QString::replace changes the string it is called on.
        tabella += "/dev/sdb1 " + QString(chiavetta).replace(" ", "\\040") + " vfat rw 0 0\n";
        tabella += "/dev/sdc1 " + radiceMedia + " vfat rw 0 0\n";
        tabella += "tmpfs /dev/shm tmpfs rw 0 0\n";
        tabella += "server:/x " + m_tmp.filePath("rete") + " nfs4 rw 0 0\n";
        creaFile(base + "/mounts", tabella.toUtf8());
        return SorgentiUnita{base + "/mounts", base + "/sys"};
    }

private slots:
    // Runs before the other tests; if it fails, Qt Test runs none of them, so they can rely on
    // m_tmp.
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    // The result is one text: the folders under which the relative path was found, not the files,
    // each followed by "|". Folders whose name starts with a dot are passed over, and W, which
    // holds nothing, adds nothing.
    void cercaFile()
    {
        const QString radice = m_tmp.filePath("ricerca");
        const QString rel = "Backup Nerilo/NeriloVizar.mdb";
        creaFile(radice + "/X/" + rel);
        creaFile(radice + "/Y/Z/" + rel);
        creaFile(radice + "/Y/.nascosta/" + rel);
        QDir().mkpath(radice + "/W");
        QCOMPARE(CercaFile(radice, rel), radice + "/X|" + radice + "/Y/Z|");
        // A slash at the end of the start folder must not show up doubled in the results.
        QCOMPARE(CercaFile(radice + "/", rel), radice + "/X|" + radice + "/Y/Z|");
        // Each search returns only its own finds.
        QCOMPARE(CercaFile(radice + "/Y", rel), radice + "/Y/Z|");
        // A starting folder without subfolders gives the empty text, even
        // when the file is in it.
        creaFile(m_tmp.filePath("piatta/f.mdb"));
        QCOMPARE(CercaFile(m_tmp.filePath("piatta"), "f.mdb"), QString());
        // The file name may hold wildcards, and the text returned still names the folders only.
        QCOMPARE(CercaFile(radice, "Backup Nerilo/*.mdb"), radice + "/X|" + radice + "/Y/Z|");
    }

    // The search of the restore window: no symbolic link followed (a loop
    // ends), pseudo file systems left alone, several patterns, a stop.
    void cercaFileInCartelle()
    {
        const QString radice = m_tmp.filePath("copie");
        creaFile(radice + "/X/Backup/NeriloVizar_1.db");
        creaFile(radice + "/X/Backup/altro.db");
        creaFile(radice + "/Y/Z/Backup/NeriloVizar.mdb");
        creaFile(radice + "/Y/Z/Backup/NeriloVizar_2.db");
        // This file matches the patterns, but the table below mounts P as proc, so it must be
        // missing from the results.
        creaFile(radice + "/P/Backup/NeriloVizar_3.db");
        creaFile(radice + "/.nascosta/Backup/NeriloVizar_4.db");
        // Leads from inside Y back to the top: followed, it would send the search round again.
        QVERIFY(QFile::link(radice, radice + "/Y/giro"));
        QDir().mkpath(radice + "/W");
        // Followed, this link would give NeriloVizar_1.db a second time, under W.
        QVERIFY(QFile::link(radice + "/X/Backup", radice + "/W/Backup"));
        creaFile(m_tmp.filePath("finto-copie/mounts"), ("/dev/sda1 / ext4 rw 0 0\nproc " + radice + "/P proc rw 0 0\n").toUtf8());
        const SorgentiUnita s{m_tmp.filePath("finto-copie/mounts"), m_tmp.filePath("finto-copie/sys")};
        const QStringList modelli{"Backup/NeriloVizar*.db", "Backup/NeriloVizar*.mdb"};
        // Within a folder the finds come in the order of the patterns, not of the names: in Y/Z
        // the .db file precedes the .mdb one, though "NeriloVizar.mdb" would sort before
        // "NeriloVizar_2.db".
        QCOMPARE(CercaFileInCartelle(radice, modelli, nullptr, s),
                 QStringList({radice + "/X/Backup/NeriloVizar_1.db", radice + "/Y/Z/Backup/NeriloVizar_2.db", radice + "/Y/Z/Backup/NeriloVizar.mdb"}));
        QCOMPARE(CercaFileInCartelle(radice + "/Y/", modelli, nullptr, s).size(), 2);
        // The stop is set before the search starts, so the list has to come back empty.
        std::atomic<bool> fermo{true};
        QVERIFY(CercaFileInCartelle(radice, modelli, &fermo, s).isEmpty());
    }

    // A folder the search cannot read is reported in the search's words,
    // and the search goes on past it.
    void cartellaIllegibile()
    {
        const QString radice = m_tmp.filePath("chiusa");
        creaFile(radice + "/A/Backup/NeriloVizar_1.db");
        creaFile(radice + "/Z/Backup/NeriloVizar_2.db");
        // M falls between A and Z by name, so finding the file in Z shows that the search went on
        // past the closed folder.
        CartellaChiusa chiusa(radice + "/M");
        if (!chiusa.chiusa())
            QSKIP("the folder stays readable here: nothing to show");
        QList<CartellaIllegibile> illeggibili;
        QCOMPARE(CercaFileInCartelle(radice, {"Backup/NeriloVizar*.db"}, nullptr, SorgentiUnita{}, &illeggibili),
                 QStringList({radice + "/A/Backup/NeriloVizar_1.db", radice + "/Z/Backup/NeriloVizar_2.db"}));
        QCOMPARE(illeggibili.size(), 1);
        QCOMPARE(illeggibili.first().testo(), "Permesso negato\r\nin Lesvara.Funzioni.CercaFile at line 4\r\n(file: " + radice + "/M)");
        // Emptied so that the count of 1 below belongs to the second search alone.
        illeggibili.clear();
        QCOMPARE(CercaFile(radice, "Backup/NeriloVizar_2.db", &illeggibili), radice + "/Z|");
        QCOMPARE(illeggibili.size(), 1);
        QCOMPARE(illeggibili.first().percorso, radice + "/M");
    }

    // The two ways of not moving are kept apart: a target already there gives false and keeps its
    // content, while a missing source throws.
    void spostaSenzaSovrascrivere()
    {
        creaFile(m_tmp.filePath("sposta/a"), "A");
        creaFile(m_tmp.filePath("sposta/b"), "B");
        QVERIFY(!SpostaSenzaSovrascrivere(m_tmp.filePath("sposta/a"), m_tmp.filePath("sposta/b")));
        QFile b(m_tmp.filePath("sposta/b"));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), QByteArray("B"));
        QVERIFY(SpostaSenzaSovrascrivere(m_tmp.filePath("sposta/a"), m_tmp.filePath("sposta/c")));
        QVERIFY(!QFileInfo::exists(m_tmp.filePath("sposta/a")));
        QVERIFY(QFileInfo::exists(m_tmp.filePath("sposta/c")));
        QVERIFY_THROWS_EXCEPTION(ErroreProgramma, SpostaSenzaSovrascrivere(m_tmp.filePath("sposta/manca"), m_tmp.filePath("sposta/d")));
        const QString provvisorio = CreaFileProvvisorio(m_tmp.filePath("sposta"), "NeriloVizar");
        // The name starts with a dot, then carries the given word, the host and the process
        // number, so files of different machines or programs in a shared folder can be told apart.
        QVERIFY(QFileInfo(provvisorio).fileName().startsWith(
            QStringLiteral(".NeriloVizar.%1.%2.").arg(HostPerNomeFile()).arg(QCoreApplication::applicationPid())));
        // The mask keeps only the group's and the others' rights to read and write: none may be
        // set, whatever the owner has.
        QCOMPARE(QFileInfo(provvisorio).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions{});
    }

    void cercaFileLimiteDiLunghezza()
    {
        const QString radice = m_tmp.filePath("lunga");
        const QString rel = "f.mdb";
        // Sub folder names chosen so that one path reaches 250 characters
        // with the relative path and the other 251.
        const int base = (radice + "/").size() + 1 + rel.size();
        // base counts all but the subfolder's name: the root, two slashes and the 5 letters of
        // f.mdb. With a root of 30 characters it is 37, so a gets 213 letters and b 214, for paths
        // of 250 and 251. Only the first is found.
        const QString a(250 - base, 'a'), b(251 - base, 'b');
        creaFile(radice + "/" + a + "/" + rel);
        creaFile(radice + "/" + b + "/" + rel);
        QCOMPARE((radice + "/" + a + "/" + rel).size(), 250);
        QCOMPARE(CercaFile(radice, rel), radice + "/" + a + "|");
    }

    void unita()
    {
        const QString media = m_tmp.filePath("media/utente/CHIAVE");
        const QString fissa = m_tmp.filePath("fissa");
        const QString chiavetta = m_tmp.filePath("chiave usb");
        QDir().mkpath(media);
        QDir().mkpath(fissa);
        QDir().mkpath(chiavetta);
        QDir().mkpath(m_tmp.filePath("rete"));
        const SorgentiUnita s = finte("/media/utente/CHIAVE", fissa, chiavetta);

        // The drives come in the order of the table, with the network one included and the proc
        // and tmpfs lines left out. The space in the stick's path is back.
        QCOMPARE(ElencoUnitaLogiche(s), QStringList({fissa, chiavetta, "/media/utente/CHIAVE", m_tmp.filePath("rete")}));
        // The stick counts through its sysfs flag. The sdc mount has no such flag and is still
        // listed, which rests on its place under /media.
        QCOMPARE(ElencoUnitaRemovibili(s), QStringList({chiavetta, "/media/utente/CHIAVE"}));
        QCOMPARE(NomeTipoUnita(chiavetta, s), QString("Unità removibile"));
        QCOMPARE(NomeTipoUnita(fissa, s), QString("Disco fisso"));
        // This folder lies below a mount point but is not one itself, and was never made.
        QCOMPARE(NomeTipoUnita(fissa + "/sotto", s), QString("La directory principale non esiste"));
        QCOMPARE(NomeTipoUnita(m_tmp.filePath("rete"), s), QString("Unità di rete"));
    }

    void elencoNellaFinestra()
    {
        const QString fissa = m_tmp.filePath("fissa2");
        const QString chiavetta = m_tmp.filePath("chiave2");
        QDir().mkpath(fissa);
        QDir().mkpath(chiavetta);
        // The sdc line now points outside /media, and so adds no row: the one expected below is
        // the stick's.
        SorgentiUnita s = finte(m_tmp.filePath("nessuna"), fissa, chiavetta);
        QWidget finestra;
        auto *lst = new QListWidget(&finestra);
        lst->setObjectName("lstUnità");
        auto *lbl = new QLabel(&finestra);
        lbl->setObjectName("lblUnità");
        // A child widget is not visible until its window is shown; without this the isVisible
        // checks on the list would fail whatever the function did.
        finestra.show();
        ElencaUnitaRemovibili(&finestra, s);
        QCOMPARE(lst->count(), 1);
        QCOMPARE(lst->item(0)->text(), chiavetta + "\tUnità removibile\tScrivibile");
        QVERIFY(lst->isVisible() && !lbl->isVisible());

        // The same media: the list is not rebuilt.
        lst->item(0)->setText(chiavetta + "\tmarcata");
        ElencaUnitaRemovibili(&finestra, s);
        QCOMPARE(lst->item(0)->text(), chiavetta + "\tmarcata");

        // No removable medium: the label shows instead.
        s.radiceSys = m_tmp.filePath("vuoto");
        ElencaUnitaRemovibili(&finestra, s);
        QCOMPARE(lst->count(), 0);
        QVERIFY(!lst->isVisible() && lbl->isVisible());

        QCOMPARE(RigaUnitaRemovibile("/media/E", false), QString("/media/E\tUnità removibile\tNON scrivibile"));
    }

    void scrivibileETemporanei()
    {
        QVERIFY(UnitaScrivibile(m_tmp.path()));
        // The check for writing may leave no trial file behind.
        QVERIFY(QDir(m_tmp.path()).entryList({"nerilo*.tmp"}, QDir::Files).isEmpty());
        QVERIFY(!UnitaScrivibile(m_tmp.filePath("non-esiste")));
        const QString sola = m_tmp.filePath("sola-lettura");
        QDir().mkpath(sola);
        // Leaves the owner reading and entering but not writing. Root gets past these bits, hence
        // the test on isWritable before the result is checked.
        QFile::setPermissions(sola, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (QFileInfo(sola).isWritable())
            qInfo("running as root: the read-only folder is writable, not checked");
        else
            QVERIFY(!UnitaScrivibile(sola));

        // The call creates the empty file as well as naming it, so the name is taken and the next
        // call has to give another.
        const QString t = NomeFileTemporaneo(m_tmp.path());
        QVERIFY(QFileInfo(t).isFile());
        QCOMPARE(QFileInfo(t).size(), 0);
        QCOMPARE(QFileInfo(t).path(), m_tmp.path());
        QVERIFY(NomeFileTemporaneo(m_tmp.path()) != t);
        QVERIFY(CartellaTemporanea().endsWith('/'));
    }

    void cartelleENomi()
    {
        const QString c = m_tmp.filePath("nuova");
        QVERIFY(CreaCartellaSeManca(c));
        QVERIFY(QFileInfo(c).isDir());
        QVERIFY(CreaCartellaSeManca(c)); // already there
        // Only the last folder of the path is made: with "manca" absent the call throws instead of
        // building both levels.
        QVERIFY_THROWS_EXCEPTION(ErroreProgramma, CreaCartellaSeManca(m_tmp.filePath("manca/due")));

        QCOMPARE(NomeFileDaPercorso("/a/b.txt"), QString("b.txt"));
        QCOMPARE(NomeFileDaPercorso("b.txt"), QString("b.txt"));
        QCOMPARE(NomeFileDaPercorso("/a/"), QString());
        // The backslash parts names too, so Windows paths give their last piece even on this
        // system.
        QCOMPARE(NomeFileDaPercorso("C:\\a\\b.txt"), QString("b.txt"));
    }

    // A name proposed from data is one name of one folder.
    void nomeFilePulito_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("case number") << "RipartizioneEredi_2024-123/2024" << "RipartizioneEredi_2024-123-2024";
        // The slashes become hyphens, giving "..-..-etc-passwd", then the dots at the start go.
        // Those in the middle stay, harmless once no separator is left.
        QTest::newRow("climbing") << "../../etc/passwd" << "-..-etc-passwd";
        // Control characters are dropped, not replaced, up to those in the range of U+0085. The
        // literal is split after \x01 because the d that follows would otherwise be read as one
        // more hex digit.
        QTest::newRow("control characters") << QString("a\nb\tc\x01" "d\x7f\u0085e") << "abcde";
        // U+202E turns the direction of the text after it, so the name would show with its ending
        // reversed; it is dropped.
        QTest::newRow("direction turned") << QString("fattura\u202Efdp.exe") << "fatturafdp.exe";
        QTest::newRow("Windows") << "a:b*c?d\"e<f>g|h\\i" << "a-b-c-d-e-f-g-h-i";
        QTest::newRow("hidden") << ".nome." << "nome";
        QTest::newRow("only dots") << ".." << "senza nome";
        QTest::newRow("accents kept") << "Perizia Bianchi-Òrsola" << "Perizia Bianchi-Òrsola";
        QTest::newRow("long") << QString(300, 'x') << QString(200, 'x');
        // The cut leaves no dot at the end.
        QTest::newRow("long, cut at a dot") << QString(199, 'x') + ".rtf" << QString(199, 'x');
        // The dots at the start must go before the cut: cutting first would leave 200 dots and
        // lose "nome".
        QTest::newRow("long, after dots") << QString(250, '.') + "nome" << "nome";
    }
    void nomeFilePulito()
    {
        QFETCH(QString, nome);
        QFETCH(QString, atteso);
        QCOMPARE(NomeFilePulito(nome), atteso);
        // Cleaning a clean name changes nothing, so it may be applied twice.
        QCOMPARE(NomeFilePulito(atteso), atteso);
    }

    // Lines count by their position, not their label: "S: 1" on the second and third lines is read
    // like "Supporti" and "Supporto". Both \r\n and \n end a line.
    void backupInfo_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<int>("supporti");
        QTest::addColumn<int>("supporto");
        QTest::addColumn<QString>("versione");
        QTest::addColumn<QString>("prima");
        QTest::newRow("completo") << QByteArray("Backup: Nerilo\r\nSupporti: 3\r\nSupporto: 1\r\nVersione: 6.0.12\r\n")
                                  << 3 << 1 << "6.0.12" << "Nerilo";
        QTest::newRow("senza quarta riga") << QByteArray("Backup: x\nSupporti: 2\nSupporto: 2\n") << 2 << 2 << "" << "x";
        // A count that is not a number gives 0, and the version stays empty although the fourth
        // line has one; the third line is still read.
        QTest::newRow("conteggio non numerico") << QByteArray("B: x\nSupporti: tre\nSupporto: 1\nVersione: 6.0\n")
                                               << 0 << 1 << "" << "x";
        // The value ends at a second colon: "Ora: 12:30" gives "12".
        QTest::newRow("due punti nel valore") << QByteArray("Ora: 12:30\nS: 1\nS: 1\nV: 6.1\n") << 1 << 1 << "6.1" << "12";
    }
    void backupInfo()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(int, supporti);
        QFETCH(int, supporto);
        QFETCH(QString, versione);
        QFETCH(QString, prima);
        QTemporaryDir d;
        creaFile(d.filePath("BACKUP.INFO"), contenuto); // the name is matched without regard to case
        const InfoBackup info = LeggiBackupInfo(d.path() + "/");
        QCOMPARE(int(info.NumeroSupporti), supporti);
        QCOMPARE(int(info.NumeroSupporto), supporto);
        QCOMPARE(info.Versione, versione);
        QCOMPARE(info.PrimaRiga, prima);
    }
    // A missing folder is no error: the numbers are 0 and the texts empty.
    void backupInfoMancante()
    {
        const InfoBackup info = LeggiBackupInfo(m_tmp.filePath("nessuna-cartella"));
        QCOMPARE(int(info.NumeroSupporti), 0);
        QCOMPARE(int(info.NumeroSupporto), 0);
        QVERIFY(info.Versione.isEmpty() && info.PrimaRiga.isEmpty());
    }

    // The private copies of checked files carry their program's number, and
    // the folders of a program that is gone are removed with what they hold;
    // this program's, a running one's, a name without a number and a link
    // (with what it leads to) stay.
    void cartelleTemporaneeOrfane()
    {
        QFile sorgente(m_tmp.filePath("sorgente.db"));
        QVERIFY(sorgente.open(QIODevice::WriteOnly) && sorgente.write("copia") == 5);
        sorgente.close();
        {
            CopiaPrivata::Opzioni o;
            o.byteMassimi = 1024;
            CopiaPrivata copia(sorgente.fileName(), o);
            QCOMPARE(int(copia.esito()), int(CopiaPrivata::Esito::Fatta));
            // The cleaning tested below finds the owner by this shape of name: prefix, process
            // number, hyphen.
            QVERIFY2(QFileInfo(copia.percorso()).path().startsWith(QDir::tempPath() + "/" + CopiaPrivata::Prefisso
                                                                   + QString::number(QCoreApplication::applicationPid()) + "-"),
                     qPrintable(copia.percorso()));
        }
        // A child that ends at once gives a number that did belong to a process. It leaves by
        // _exit so as not to run the exit handlers and flush the buffers it shares with the test
        // program.
        const pid_t finito = ::fork();
        if (finito == 0)
            ::_exit(0);
        // Until it is waited for, an ended child still holds its number and could pass for
        // running.
        QVERIFY(finito > 0 && ::waitpid(finito, nullptr, 0) == finito);
        // A prefix of the test's own keeps the cleaning away from the real copies in the same
        // temporary folder.
        const QString prefisso = QStringLiteral("nerilo-prova-orfane-");
        const QDir t(QDir::tempPath());
        const QString morto = t.filePath(prefisso + QString::number(finito) + "-Ab12Cd");
        const QString mio = t.filePath(prefisso + QString::number(QCoreApplication::applicationPid()) + "-Ab12Cd");
        // Process 1 runs as long as the system does, so this folder's owner is never gone.
        const QString vivo = t.filePath(prefisso + "1-Ab12Cd");
        const QString senzaNumero = t.filePath(prefisso + "abc-Ab12Cd");
        // It bears the dead process's number, so nothing but its being a link can save it.
        const QString collegamento = t.filePath(prefisso + QString::number(finito) + "-Link00");
        for (const QString &c : {morto, mio, vivo, senzaNumero}) {
            QVERIFY(QDir().mkpath(c));
            QFile f(c + "/copia.db");
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir().mkpath(m_tmp.filePath("bersaglio")));
        QFile dentro(m_tmp.filePath("bersaglio/copia.db"));
        QVERIFY(dentro.open(QIODevice::WriteOnly));
        dentro.close();
        QVERIFY(QFile::link(m_tmp.filePath("bersaglio"), collegamento));
        // Runs also when a QVERIFY below returns early, so nothing stays in the system's temporary
        // folder. QFile::remove takes away the link itself, not what it leads to.
        const auto pulisci = qScopeGuard([&] {
            for (const QString &c : {morto, mio, vivo, senzaNumero})
                QDir(c).removeRecursively();
            QFile::remove(collegamento);
        });

        RimuoviCartelleTemporaneeOrfane(prefisso);
        QVERIFY(!QFileInfo::exists(morto));
        for (const QString &c : {mio, vivo, senzaNumero})
            QVERIFY2(QFileInfo::exists(c + "/copia.db"), qPrintable(c));
        // isSymLink looks at the link itself, where exists would answer for its target.
        QVERIFY(QFileInfo(collegamento).isSymLink());
        QVERIFY(QFileInfo::exists(m_tmp.filePath("bersaglio/copia.db")));
    }
};

// The window test needs widgets, so this main makes a full QApplication.
QTEST_MAIN(TestFileECartelle)
#include "tst_filecartelle.moc"
