// The archive, its copies, the restores and the import on a bad day: the
// program killed in the middle of each, a full disk, copies damaged, cut
// short or of another program, two programs on one data folder, folders
// named with blanks, accents and quotes, a search through a symbolic-link
// loop and an unreadable folder, and what is left for other users to read.
// After each the archive opens, passes its check and holds exactly what it
// held before or after, never a mix.
//
// The killed program is this test program itself, started again with
// NERILO_FIGLIO naming its part: it opens the archive as the program does,
// runs the operation and stops at the step it is told, where it is killed.

#include "backup/ApriCopia.h"
#include "backup/Backup.h"
#include "backup/ComandiBackup.h"
#include "backup/EsportaXML.h"
#include "backup/FusioneArchivio.h"
#include "app/Avvio.h"
#include "backup/ImportaDati.h"
#include "backup/ImportaPrecedente.h"
#include "backup/RipristinoVecchio.h"
#include "backup/UnitaRemovibili.h"
#include "backup/frmRestore.h"
#include "core/Errori.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "db/SorgentiArchivio.h"
#include "db/VerificaCopia.h"
#include "platform/FileECartelle.h"
#include "platform/Impostazioni.h"
#include "platform/Percorsi.h"
#include "support/ArchivioDiProva.h"
#include "support/BackupDiProva.h"
#include "support/CopieOstili.h"
#include "support/DiscoPiccolo.h"
#include "support/FileDiProva.h"
#include "support/ModaliArchivio.h"
#include "support/PraticheDiProva.h"
#include "support/ProcessoFiglio.h"
#include "support/RigheDiProva.h"
#include "support/RipristinoVecchioDiProva.h"
#include "support/RisposteMessaggi.h"
#include "ui/Messaggi.h"
#include "ui/PasswordArchivio.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <dlfcn.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The killed program's "chosen system call": a rename whose source path
// holds NERILO_UCCIDI_A_RINOMINA ends this program with SIGKILL before it
// happens (the rename that gives a finished temporary file its name). The
// calls of the libraries come here too, this program's symbol taking their
// place.
extern "C" int rename(const char *da, const char *a) noexcept
{
    using Rinomina = int (*)(const char *, const char *) noexcept;
    static const auto reale = reinterpret_cast<Rinomina>(::dlsym(RTLD_NEXT, "rename"));
    const char *fermata = std::getenv("NERILO_UCCIDI_A_RINOMINA");
    if (fermata && *fermata && da && std::strstr(da, fermata))
        ::kill(::getpid(), SIGKILL);
    return reale(da, a);
}

namespace {
// The folders whose entries were made durable (fsync of a folder), while
// a test asks for them.
std::mutex g_guardiaSincronie;
bool g_registraSincronie = false;
std::vector<std::string> g_cartelleSincronizzate;
} // namespace

extern "C" int fsync(int fd)
{
    using Sincronia = int (*)(int);
    static const auto reale = reinterpret_cast<Sincronia>(::dlsym(RTLD_NEXT, "fsync"));
    {
        std::lock_guard<std::mutex> blocco(g_guardiaSincronie);
        struct stat st {};
        if (g_registraSincronie && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            char dove[4096] = {};
            const std::string collegamento = "/proc/self/fd/" + std::to_string(fd);
            const ssize_t n = ::readlink(collegamento.c_str(), dove, sizeof dove - 1);
            if (n > 0)
                g_cartelleSincronizzate.emplace_back(dove, static_cast<std::size_t>(n));
        }
    }
    return reale(fd);
}

namespace {

const int Casi = 300;

void scrivi(const QString &file, const QByteArray &dati)
{
    if (!ScriviFile(file, dati))
        qFatal("cannot write %s", qPrintable(file));
}

// What the cases are: every row of the case tables and the preferences,
// every field but the moment of the last change (an import writes its own).
QByteArray impronta(Database &db)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const auto &[tabella, ordine] : {std::pair{"Pratiche", "IDPratica"}, std::pair{"Acconti", "IDAcconto"},
                                          std::pair{"SpeseDanniMateriali", "IDSpesa"}, std::pair{"Preferenze", "rowid"}}) {
        Statement s = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"%2\"").arg(QLatin1String(tabella), QLatin1String(ordine)));
        while (s.step()) {
            for (int c = 0; c < s.columnCount(); ++c)
                if (s.columnName(c) != QLatin1String("UltimaModifica"))
                    h.addData((s.value(c).toString() + QLatin1Char('|')).toUtf8());
            h.addData("\n");
        }
        h.addData(tabella);
    }
    return h.result();
}

QByteArray improntaDi(const QString &archivio)
{
    Database db(archivio, ArchivioDiProva::chiave());
    return impronta(db);
}

// Child rows whose case is gone: none may be left by any operation.
qint64 figliOrfani(Database &db)
{
    return Conta(db, "Acconti", "\"IDPratica\" NOT IN (SELECT \"IDPratica\" FROM \"Pratiche\")")
        + Conta(db, "SpeseDanniMateriali", "\"IDPratica\" NOT IN (SELECT \"IDPratica\" FROM \"Pratiche\")");
}

QStringList nascosti(const QString &cartella)
{
    return QDir(cartella).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

QStringList copieIn(const QString &base)
{
    return QDir(QDir(base).filePath(CartellaCopie)).entryList({QStringLiteral("NeriloVizar*.db")}, QDir::Files);
}

mode_t modo(const QString &percorso)
{
    struct stat st {};
    ::stat(QFile::encodeName(percorso).constData(), &st);
    return st.st_mode & 07777;
}

// The medium of an old split backup in a folder that a fake mount table
// shows as a removable drive; the pieces of the copy, one a medium.
struct SupportoVecchio
{
    QString unita;
    QByteArray copia;
    int pezzi = 3;

    void prepara(const QString &cartella, const QByteArray &contenuto)
    {
        unita = QDir(cartella).filePath(QStringLiteral("CHIAVETTA"));
        copia = contenuto;
        QDir().mkpath(unita);
        scrivi(QDir(cartella).filePath("sys/block/sdb/removable"), "1\n");
        scrivi(QDir(cartella).filePath("mounts"), ("/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + unita + " vfat rw 0 0\n").toUtf8());
        ImpostaSorgentiUnita({QDir(cartella).filePath("mounts"), QDir(cartella).filePath("sys")});
    }
    void inserisci(int k) const
    {
        QDir(unita).removeRecursively();
        QDir().mkpath(unita);
        scrivi(QDir(unita).filePath("Backup.info"),
               QStringLiteral("Salvataggio: Nerilo 01-05-2006\r\nNumero supporti: %1\r\nSupporto n.: %2\r\nVersione: 7.2.1\r\n")
                   .arg(pezzi)
                   .arg(k)
                   .toLatin1());
        const qsizetype dim = (copia.size() + pezzi - 1) / pezzi;
        scrivi(QDir(unita).filePath(QStringLiteral("BkpNeriloVizar.mdb.%1").arg(k)), copia.mid((k - 1) * dim, dim));
    }
    // The whole old restore as the user runs it; fermaAl, when set, is
    // called at the question for that medium instead of changing it. An
    // error box is answered Cancel. Returns every text shown.
    QStringList ripristina(const std::function<void(int)> &fermaAl = {}) const
    {
        inserisci(1);
        RisposteInOrdine risposte;
        risposte.primaDi = [&](const QString &testo) {
            if (testo.startsWith(QStringLiteral("Si è verificato il seguente errore")))
                risposte.coda.prepend(1);
            for (int k = 2; k <= pezzi; ++k)
                if (testo.contains(QStringLiteral("il supporto n. %1 contenente").arg(k))) {
                    if (fermaAl)
                        fermaAl(k);
                    inserisci(k);
                }
        };
        RipristinoVecchioDallaPrimaUnita();
        return risposte.testi;
    }
};

// ------------------------------------------------------------- the child

void segnala(const char *variabile)
{
    QFile f(qEnvironmentVariable(variabile));
    f.open(QIODevice::WriteOnly);
}

[[noreturn]] void attendiLaFine()
{
    segnala("NERILO_SEGNALE");
    for (;;)
        ::pause();
}

// "pratica:40" stops at the 40th call of step "pratica"; "conferma" at the first.
std::function<void(const QString &)> fermataA(const QString &passo)
{
    const QString nome = passo.section(QLatin1Char(':'), 0, 0);
    const int volta = passo.contains(QLatin1Char(':')) ? passo.section(QLatin1Char(':'), 1).toInt() : 1;
    auto conta = std::make_shared<int>(0);
    return [=](const QString &p) {
        if (p == nome && ++*conta == volta)
            attendiLaFine();
    };
}

int figlio(const QString &parte)
{
    const QString dati = qEnvironmentVariable("NERILO_DATI");
    const QString passo = qEnvironmentVariable("NERILO_PASSO");
    const QString chiave = ArchivioDiProva::chiave();
    try {
        if (parte == QLatin1String("ricerca")) {
            // The walk as a user without rights on what it meets.
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 3;
            const QStringList trovati = CercaFileInCartelle(dati, {CartellaCopie + QStringLiteral("/NeriloVizar*.db")});
            std::fputs(qPrintable(trovati.join(QLatin1Char('\n'))), stdout);
            return 0;
        }
        if (parte == QLatin1String("impostazioni")) {
            // One value written: the settings file rewritten whole.
            ScriviImpostazione(QStringLiteral("Prova"), QStringLiteral("Valore"), QString::number(QRandomGenerator::global()->generate()));
            return 0;
        }
        if (parte == QLatin1String("salvatore")) {
            // Another user who starts while this program's work is under way
            // (once a file of it shows in NERILO_ATTENDI) and then saves a case
            // every 100 ms until told to stop; it prints each case it was told
            // saved, and what it was told of each one that was not.
            const QString attesa = qEnvironmentVariable("NERILO_ATTENDI");
            const QStringList modelli = qEnvironmentVariable("NERILO_MODELLI").split(QLatin1Char('|'));
            const QString ferma = qEnvironmentVariable("NERILO_FERMA");
            segnala("NERILO_SEGNALE");
            QElapsedTimer t;
            t.start();
            while (QDir(attesa).entryList(modelli, QDir::Files | QDir::Hidden).isEmpty()) {
                if (t.elapsed() > 60000)
                    return 5;
                QThread::usleep(200);
            }
            for (;;) {
                try {
                    ApriArchivio(dati, chiave);
                    break;
                } catch (const DatabaseError &e) {
                    if (e.causa() != DatabaseError::Causa::Bloccato)
                        throw;
                }
            }
            std::printf("collegato\n");
            for (int i = 0; !QFileInfo::exists(ferma); ++i) {
                try {
                    Database &db = dbArchivio();
                    Transaction tx(db);
                    PraticaDiProva p;
                    p.id = ProssimoID(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica"));
                    p.numero = 9000 + i;
                    p.danneggiato = QStringLiteral("Dal secondo programma");
                    InserisciPratica(db, p);
                    tx.commit();
                    std::printf("%d\n", 9000 + i);
                } catch (const DatabaseError &e) {
                    std::printf("errore %d: %s\n", 9000 + i, e.messaggio().toUtf8().constData());
                }
                std::fflush(stdout);
                QThread::msleep(100);
            }
            return 0;
        }
        ApriArchivio(dati, chiave);
        if (parte == QLatin1String("scrittore")) {
            // Another program writing one case after the other, each in its
            // own transaction; it prints the number of each committed one.
            segnala("NERILO_SEGNALE");
            for (int i = 0; i < 25; ++i) {
                Database &db = dbArchivio();
                Transaction t(db);
                PraticaDiProva p;
                p.id = ProssimoID(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica"));
                p.numero = 9000 + i;
                p.danneggiato = QStringLiteral("Dal secondo programma");
                InserisciPratica(db, p);
                t.commit();
                std::printf("%d\n", 9000 + i);
                std::fflush(stdout);
                QThread::msleep(40);
            }
            return 0;
        }
        // Small page cache: changes spill into the archive file before the
        // commit, so a kill leaves a journal to roll back.
        dbArchivio().executeScript(QStringLiteral("PRAGMA cache_size = 8"));
        auto fermata = fermataA(passo);
        if (passo.isEmpty())
            segnala("NERILO_SEGNALE");
        if (parte == QLatin1String("salvataggio")) {
            Backup b;
            PreparaBackup(b, PercorsoArchivio(dati), qEnvironmentVariable("NERILO_BASE"));
            b.guasto = fermata;
            b.execBackup();
            if (!b.ok())
                return 2;
        } else if (parte == QLatin1String("fusione")) {
            SorgenteCifrata copia(qEnvironmentVariable("NERILO_COPIA"), chiave);
            OpzioniFusione o;
            o.copiaDiSicurezza = frmRestore::PercorsoCopiaDiSicurezza();
            o.chiaveCopiaDiSicurezza = chiave;
            o.guasto = fermata;
            if (!FondiArchivio(dbArchivio(), copia, o).completata)
                return 2;
        } else if (parte == QLatin1String("importazione")) {
            SorgenteCifrata precedente(qEnvironmentVariable("NERILO_COPIA"), chiave);
            OpzioniImportazione o;
            o.copiaDiSicurezza = QDir(CartellaBackupUtente()).filePath(QStringLiteral("NeriloVizar.mdk"));
            o.chiaveCopiaDiSicurezza = chiave;
            // "1:300": the 300th row of the advances.
            o.guasto = [&](int tabella, int riga) {
                if (QStringLiteral("%1:%2").arg(tabella).arg(riga) == passo)
                    attendiLaFine();
            };
            if (!ImportaDatiPrecedenti(dbArchivio(), precedente, o).completata)
                return 2;
        } else if (parte == QLatin1String("ripristinovecchio")) {
            ::umask(0);
            SupportoVecchio s;
            s.prepara(qEnvironmentVariable("NERILO_SUPPORTO"), LeggiFile(qEnvironmentVariable("NERILO_COPIA")));
            s.ripristina([&](int k) {
                if (passo == QStringLiteral("supporto:%1").arg(k))
                    attendiLaFine();
            });
        } else {
            return 4;
        }
        segnala("NERILO_FATTO");
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(DescrizioneErrore(e)));
        return 1;
    }
}

// ------------------------------------------------------------- the parent

// This program started again as another program of the same data folder.
class Figlio
{
public:
    Figlio(const QString &parte, const QMap<QString, QString> &variabili, const QString &cartella)
        : m_segnale(QDir(cartella).filePath(QStringLiteral("segnale-%1").arg(QRandomGenerator::global()->generate()))),
          m_fatto(m_segnale + QStringLiteral(".fatto"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NERILO_FIGLIO"), parte);
        env.insert(QStringLiteral("NERILO_SEGNALE"), m_segnale);
        env.insert(QStringLiteral("NERILO_FATTO"), m_fatto);
        for (auto it = variabili.cbegin(); it != variabili.cend(); ++it)
            env.insert(it.key(), it.value());
        m_p.setProcessEnvironment(env);
        m_p.start(QCoreApplication::applicationFilePath(), {});
    }
    ~Figlio() { uccidi(); }

    // True once the child stands at its step (or has started its work).
    bool attendiSegnale(int ms = 30000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (QFileInfo::exists(m_segnale))
                return true;
            if (m_p.state() == QProcess::NotRunning)
                return QFileInfo::exists(m_segnale);
            m_p.waitForFinished(10);
        }
        return false;
    }
    void uccidi()
    {
        if (m_p.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_p.processId()), SIGKILL);
            m_p.waitForFinished(10000);
        }
    }
    bool finito() const { return QFileInfo::exists(m_fatto); }
    // True once it ended by a SIGKILL of its own (NERILO_UCCIDI_A_RINOMINA).
    bool uccisoDaSe(int ms = 60000) { return m_p.waitForFinished(ms) && m_p.exitStatus() == QProcess::CrashExit; }
    bool attendiFine(int ms = 30000) { return m_p.waitForFinished(ms) && m_p.exitCode() == 0; }
    QString uscita() { return QString::fromUtf8(m_p.readAllStandardOutput()); }
    QString errori() { return QString::fromUtf8(m_p.readAllStandardError()); }

private:
    QProcess m_p;
    QString m_segnale;
    QString m_fatto;
};

} // namespace

class TestImprevisti : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_archivio;   // the archive before: Casi cases with advances and expenses
    QString m_copia;      // a copy: 100 of its cases newer, 200 it lacks
    QByteArray m_primaImpronta;
    QByteArray m_dopoFusione;
    QByteArray m_dopoImportazione;

    // A data folder of its own holding the archive as it was before.
    QString nuovaCartellaDati(const QString &nome)
    {
        const QString dati = m_tmp.filePath(nome);
        QDir(dati).removeRecursively();
        QDir().mkpath(dati);
        if (!QFile::copy(m_archivio, PercorsoArchivio(dati)))
            qFatal("cannot copy the archive");
        return dati;
    }

    QByteArray dopoDi(const QString &parte)
    {
        const QString dati = nuovaCartellaDati(QStringLiteral("dopo-") + parte);
        ApriArchivio(dati, ArchivioDiProva::chiave());
        SorgenteCifrata copia(m_copia, ArchivioDiProva::chiave());
        if (parte == QLatin1String("fusione")) {
            if (!FondiArchivio(dbArchivio(), copia, {}).completata)
                qFatal("merge failed");
        } else if (!ImportaDatiPrecedenti(dbArchivio(), copia, {}).completata) {
            qFatal("import failed");
        }
        const QByteArray r = impronta(dbArchivio());
        ChiudiArchivio();
        return r;
    }

    // The next start after a kill: the archive opens with its check, the
    // killed program's presence is gone, no live journal is left.
    void riapriDopoLaFine(const QString &dati)
    {
        ApriArchivio(dati, ArchivioDiProva::chiave());
        QCOMPARE(dbArchivio().scalar(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
        QCOMPARE(ContaUtentiCollegati(dati), 1);
        // A journal with its header written is rolled back by the first
        // read; one killed before its first sync keeps a zero header, never
        // reached the archive's pages and goes at the opening: none is left.
        const QString giornale = PercorsoArchivio(dati) + QStringLiteral("-journal");
        QVERIFY(!QFileInfo::exists(giornale));
        QCOMPARE(figliOrfani(dbArchivio()), 0);
    }

    // The program's next start on that data folder, as the user runs it.
    void prossimoAvvio(const QString &dati)
    {
        ScriviPercorsoDati(dati);
        ScriviPasswordArchivio(ArchivioDiProva::chiave());
        RisposteMessaggi risposte;
        QVERIFY2(EseguiAvvio(), qPrintable(risposte.ultimoTesto()));
    }

    // The per-user folder with none of the hidden files earlier tests' kills left.
    static QString cartellaLocaleVuota()
    {
        const QString locale = CartellaBackupUtente();
        for (const QString &n : nascosti(locale))
            QFile::remove(QDir(locale).filePath(n));
        return locale;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("NERILO_CONFIG_DIR", QFile::encodeName(m_tmp.filePath(QStringLiteral("utente"))));
        ArchivioDiProva a;
        {
            Transaction t(a.db());
            for (int i = 1; i <= Casi; ++i) {
                PraticaDiProva p;
                p.id = i;
                p.numero = i;
                p.danneggiato = QStringLiteral("Archivio %1").arg(i);
                InserisciPratica(a.db(), p);
                InserisciAcconto(a.db(), 2 * i - 1, i, 1000 * i, QStringLiteral("Primo acconto"));
                InserisciAcconto(a.db(), 2 * i, i, 2000 * i, QStringLiteral("Secondo acconto"));
                InserisciSpesa(a.db(), 2 * i - 1, i, 500 * i, QStringLiteral("Visita"));
                InserisciSpesa(a.db(), 2 * i, i, 700 * i, QStringLiteral("Farmaci"));
            }
            t.commit();
        }
        a.chiudi();
        m_archivio = m_tmp.filePath(QStringLiteral("modello.db"));
        QVERIFY(QFile::copy(a.percorso(), m_archivio));
        m_primaImpronta = improntaDi(m_archivio);

        ArchivioDiProva c;
        {
            Transaction t(c.db());
            int figlio = 1;
            for (int i = 1; i <= 100; ++i) {
                PraticaDiProva p;
                p.id = 1000 + i;
                p.numero = i;
                p.danneggiato = QStringLiteral("Dalla copia %1").arg(i);
                p.ultimaModifica = QStringLiteral("2030-01-01 10:00:00");
                InserisciPratica(c.db(), p);
                for (int k = 0; k < 3; ++k)
                    InserisciAcconto(c.db(), figlio++, 1000 + i, 3000 + k, QStringLiteral("Acconto della copia"));
            }
            for (int i = 301; i <= 500; ++i) {
                PraticaDiProva p;
                p.id = 2000 + i;
                p.numero = i;
                p.danneggiato = QStringLiteral("Nuova %1").arg(i);
                InserisciPratica(c.db(), p);
                InserisciAcconto(c.db(), figlio, 2000 + i, 4000, QStringLiteral("Acconto"));
                InserisciSpesa(c.db(), figlio++, 2000 + i, 900, QStringLiteral("Spesa"));
            }
            c.db().execute(QStringLiteral("UPDATE \"Preferenze\" SET \"SimboloEuro\" = 'EUR'"));
            t.commit();
        }
        c.chiudi();
        m_copia = m_tmp.filePath(QStringLiteral("copia.db"));
        QVERIFY(QFile::copy(c.percorso(), m_copia));
        m_dopoFusione = dopoDi(QStringLiteral("fusione"));
        m_dopoImportazione = dopoDi(QStringLiteral("importazione"));
        QVERIFY(m_dopoFusione != m_primaImpronta && m_dopoImportazione != m_primaImpronta && m_dopoFusione != m_dopoImportazione);
    }

    void cleanup()
    {
        ChiudiArchivio();
        Backup::ImpostaSceltaCartella({});
        Backup::ImpostaSpazioLibero({});
        ImpostaSorgentiUnita({});
        ImpostaRisponditorePasswordArchivio({});
    }

    void cleanupTestCase()
    {
        ChiudiArchivio();
        ImpostaSorgentiUnita({});
    }

    // kill -9 in the middle of a merge or an import, at a step or at a
    // moment drawn by chance: the next start finds the archive whole, as it
    // was or as the finished work leaves it; the work run again finishes.
    void interruzioneDiFusioneEImportazione_data()
    {
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QString>("passo");
        QTest::addColumn<bool>("ancoraPrima");   // stopped before the commit
        QTest::newRow("fusione: copia di sicurezza") << "fusione" << "sicurezza" << true;
        QTest::newRow("fusione: a metà delle pratiche") << "fusione" << "pratica:150" << true;
        QTest::newRow("fusione: prima della conferma") << "fusione" << "conferma" << true;
        QTest::newRow("fusione: a caso") << "fusione" << "" << false;
        QTest::newRow("importazione: tra le pratiche") << "importazione" << "0:200" << true;
        QTest::newRow("importazione: tra gli acconti") << "importazione" << "1:300" << true;
        QTest::newRow("importazione: a caso") << "importazione" << "" << false;
    }

    void interruzioneDiFusioneEImportazione()
    {
        QFETCH(QString, parte);
        QFETCH(QString, passo);
        QFETCH(bool, ancoraPrima);
        const QByteArray dopo = parte == QLatin1String("fusione") ? m_dopoFusione : m_dopoImportazione;
        const int volte = passo.isEmpty() ? 4 : 1;
        for (int volta = 0; volta < volte; ++volta) {
            const QString dati = nuovaCartellaDati(QStringLiteral("interrotta"));
            {
                Figlio f(parte, {{"NERILO_DATI", dati}, {"NERILO_COPIA", m_copia}, {"NERILO_PASSO", passo}}, m_tmp.path());
                QVERIFY2(f.attendiSegnale(), qPrintable(f.errori()));
                if (passo.isEmpty())
                    QThread::msleep(QRandomGenerator::global()->bounded(400));
                f.uccidi();
            }
            riapriDopoLaFine(dati);
            const QByteArray trovata = impronta(dbArchivio());
            if (ancoraPrima)
                QVERIFY(trovata == m_primaImpronta);
            else
                QVERIFY(trovata == m_primaImpronta || trovata == dopo);
            // The work run again ends as if nothing had happened; what the
            // killed program left in the per-user folder is gone.
            if (trovata == m_primaImpronta) {
                SorgenteCifrata copia(m_copia, ArchivioDiProva::chiave());
                const QString cartella = CartellaBackupUtente();
                if (parte == QLatin1String("fusione")) {
                    OpzioniFusione o;
                    o.copiaDiSicurezza = QDir(cartella).filePath(QStringLiteral("NeriloVizar prima del ripristino.db"));
                    o.chiaveCopiaDiSicurezza = ArchivioDiProva::chiave();
                    QVERIFY(FondiArchivio(dbArchivio(), copia, o).completata);
                } else {
                    OpzioniImportazione o;
                    o.copiaDiSicurezza = QDir(cartella).filePath(QStringLiteral("NeriloVizar.mdk"));
                    o.chiaveCopiaDiSicurezza = ArchivioDiProva::chiave();
                    QVERIFY(ImportaDatiPrecedenti(dbArchivio(), copia, o).completata);
                }
                QVERIFY(impronta(dbArchivio()) == dopo);
                QVERIFY(!QFileInfo::exists(PercorsoArchivio(dati) + QStringLiteral("-journal")));
                QCOMPARE(nascosti(cartella), QStringList());
            }
            ChiudiArchivio();
        }
    }

    // kill -9 at each step of a backup, into a folder the register names
    // (a copy made there before) or the preferred backup drive names (the
    // first copy there), then a start: the archive is as before; no
    // temporary file is left in the folder; every named copy is whole and
    // has its register row with its version, and every row its copy (the
    // copy checked before the kill is completed); the restore window says
    // what the start found; the next backup works.
    void interruzioneDelSalvataggio_data()
    {
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("cartellaNota");   // "registro" or "preferenza"
        QTest::addColumn<int>("copieDopo");          // copies the killed backup leaves (-1: 0 or 1)
        // "nuova": the first backup into a folder that neither names.
        for (const char *nota : {"registro", "preferenza", "nuova"}) {
            for (const auto &[passo, copie] : {std::pair{"cartella", 0}, std::pair{"spazio", 0}, std::pair{"copia", 0},
                                               std::pair{"riduzione", 0}, std::pair{"compattazione", 0}, std::pair{"verifica", 0},
                                               std::pair{"registro", 0}, std::pair{"nome", 1}, std::pair{"conferma", 1}})
                QTest::addRow("%s, cartella nota dal %s", passo, nota) << QString::fromLatin1(passo) << QString::fromLatin1(nota) << copie;
            QTest::addRow("a caso, cartella nota dal %s", nota) << QString() << QString::fromLatin1(nota) << -1;
        }
    }

    void interruzioneDelSalvataggio()
    {
        QFETCH(QString, passo);
        QFETCH(QString, cartellaNota);
        QFETCH(int, copieDopo);
        const int volte = passo.isEmpty() ? 4 : 1;
        for (int volta = 0; volta < volte; ++volta) {
            const QString dati = nuovaCartellaDati(QStringLiteral("salvataggio"));
            const QString base = m_tmp.filePath(QStringLiteral("base-salvataggio"));
            const QString cartella = QDir(base).filePath(CartellaCopie);
            QDir(base).removeRecursively();
            QDir().mkpath(base);
            qint64 righePrima = 0;
            QByteArray prima;
            {
                Database db(PercorsoArchivio(dati), ArchivioDiProva::chiave());
                if (cartellaNota == QLatin1String("preferenza")) {
                    ScriviPreferenza(db, QStringLiteral("UnitàBackup"), base);
                } else if (cartellaNota == QLatin1String("registro")) {
                    Backup b;
                    PreparaBackup(b, PercorsoArchivio(dati), base);
                    b.execBackup();
                    QVERIFY2(b.ok(), qPrintable(b.errorMessage()));
                    righePrima = 1;
                }
                prima = impronta(db);
            }
            {
                Figlio f(QStringLiteral("salvataggio"), {{"NERILO_DATI", dati}, {"NERILO_BASE", base}, {"NERILO_PASSO", passo}}, m_tmp.path());
                QVERIFY2(f.attendiSegnale(), qPrintable(f.errori()));
                if (passo.isEmpty())
                    QThread::msleep(QRandomGenerator::global()->bounded(150));
                f.uccidi();
            }
            riapriDopoLaFine(dati);
            // What the kill left: the unfinished copy from its first step to
            // its naming; from its row on, a row naming it until the end.
            const QStringList passi{"cartella", "spazio", "copia", "riduzione", "compattazione", "verifica", "registro", "nome", "conferma"};
            const int indice = static_cast<int>(passi.indexOf(passo));
            if (indice >= 0) {
                QCOMPARE(!nascosti(cartella).isEmpty(), indice >= 2 && indice <= 7);
                QCOMPARE(Conta(dbArchivio(), "Salvataggi", "\"Percorso\" LIKE '%.tmp'"), qint64(indice >= 7 ? 1 : 0));
            }
            const RiordinoSalvataggi riordino = RiordinaSalvataggiInterrotti(dbArchivio());
            QVERIFY(impronta(dbArchivio()) == prima);
            QCOMPARE(nascosti(cartella), QStringList());
            const QStringList lasciate = copieIn(base);
            const qint64 nuove = lasciate.size() - righePrima;
            if (copieDopo >= 0) {
                QCOMPARE(nuove, copieDopo);
                QCOMPARE(riordino.completate.size(), nuove);
            } else {
                // Killed at any moment, perhaps after its end.
                QVERIFY(nuove == 0 || nuove == 1);
                QVERIFY(riordino.completate.size() <= nuove);
            }
            // Copies and rows match one for one, each row with its version.
            QCOMPARE(Conta(dbArchivio(), "Salvataggi"), qint64(lasciate.size()));
            for (const QString &c : lasciate) {
                const QString file = QDir(cartella).filePath(c);
                QCOMPARE(Conta(dbArchivio(), "Salvataggi",
                               QStringLiteral("\"Percorso\" = '%1' AND \"Versione_Major\" = 6 AND \"Versione_Minor\" = 1 "
                                              "AND \"Versione_Revision\" = 0 AND \"Pratiche\" = %2")
                                   .arg(file)
                                   .arg(Casi)),
                         1);
                const auto letta = ApriCopia(file, ArchivioDiProva::chiave(), nullptr);
                QCOMPARE(letta->ContaRighe(QStringLiteral("Pratiche")), Casi);
            }
            // What the start found is told in the restore window.
            {
                frmRestore finestra;
                QCOMPARE(finestra.lblSalvataggiInterrotti->isVisibleTo(&finestra), !riordino.vuoto());
                QCOMPARE(finestra.lblSalvataggiInterrotti->text(), riordino.testo());
                if (!riordino.rimossi.isEmpty())
                    QVERIFY2(riordino.testo().contains(cartella), qPrintable(riordino.testo()));
                for (const QString &c : riordino.completate)
                    QVERIFY(riordino.testo().contains(c));
            }
            Backup b;
            PreparaBackup(b, PercorsoArchivio(dati), base);
            b.execBackup();
            QVERIFY2(b.ok(), qPrintable(b.errorMessage()));
            QCOMPARE(Conta(dbArchivio(), "Salvataggi"), qint64(lasciate.size()) + 1);
            QCOMPARE(copieIn(base).size(), lasciate.size() + 1);
            QCOMPARE(nascosti(cartella), QStringList());
            ChiudiArchivio();
        }
    }

    // kill -9 while the old split backup is read from its media: the
    // archive is untouched, the next run joins the pieces and merges them,
    // and no pieces folder is left. The pieces are the user's alone.
    void interruzioneDelRipristinoVecchio()
    {
        const QString dati = nuovaCartellaDati(QStringLiteral("vecchio"));
        const QString supporto = m_tmp.filePath(QStringLiteral("supporto"));
        QDir().mkpath(supporto);
        const QString pezzi = QDir(CartellaBackupUtente()).filePath(QStringLiteral("Splitted Files of BkpNeriloVizar.mdb"));
        {
            Figlio f(QStringLiteral("ripristinovecchio"),
                     {{"NERILO_DATI", dati}, {"NERILO_COPIA", m_copia}, {"NERILO_PASSO", "supporto:2"}, {"NERILO_SUPPORTO", supporto}},
                     m_tmp.path());
            QVERIFY2(f.attendiSegnale(), qPrintable(f.errori()));
            // Made under umask 0 by the child: still no one else's to read.
            QCOMPARE(modo(pezzi), mode_t(0700));
            const QStringList presenti = QDir(pezzi).entryList(QDir::Files);
            QCOMPARE(presenti, QStringList{"BkpNeriloVizar.mdb.1"});
            QCOMPARE(modo(QDir(pezzi).filePath(presenti.first())), mode_t(0600));
            f.uccidi();
        }
        riapriDopoLaFine(dati);
        QVERIFY(impronta(dbArchivio()) == m_primaImpronta);

        SupportoVecchio s;
        s.prepara(supporto, LeggiFile(m_copia));
        s.ripristina();
        QVERIFY(impronta(dbArchivio()) == m_dopoFusione);
        QVERIFY(!QFileInfo::exists(pezzi));
        QCOMPARE(nascosti(CartellaBackupUtente()), QStringList());
        ChiudiArchivio();
        ImpostaSorgentiUnita({});
    }

    // The per-user folder fills up while an old split backup is copied and
    // joined there: the restore stops with the folder named, the archive is
    // as it was, no piece or half-joined copy is left; with room it works.
    void discoPienoNelRipristinoVecchio()
    {
        const QString dati = nuovaCartellaDati(QStringLiteral("vecchio-pieno"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const QString locale = CartellaBackupUtente();
        DiscoPiccolo piccolo(locale, 32 * 1024 * 1024);
        if (!piccolo.montato())
            QSKIP("no file system can be mounted here");
        const qint64 dimensione = QFileInfo(m_copia).size();
        SupportoVecchio s;
        s.prepara(m_tmp.filePath(QStringLiteral("supporto-pieno")), LeggiFile(m_copia));
        for (const qint64 restano : {dimensione / 2, dimensione + dimensione / 2}) {
            piccolo.riempi(restano);
            const QStringList testi = s.ripristina();
            QVERIFY2(testi.join(QLatin1Char('\n')).contains(QStringLiteral("Spazio esaurito sul disco della cartella %1").arg(locale)),
                     qPrintable(testi.join(QLatin1Char('\n'))));
            QCOMPARE(testi.last(), QStringLiteral("Il ripristino non è stato eseguito"));
            QVERIFY(impronta(dbArchivio()) == m_primaImpronta);
            QVERIFY(!dbArchivio().inTransazione());
            QCOMPARE(QDir(locale).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"riempimento"});
            piccolo.svuota();
        }
        s.ripristina();
        QVERIFY(impronta(dbArchivio()) == m_dopoFusione);
        ChiudiArchivio();
        ImpostaSorgentiUnita({});
    }

    // A full disk in the middle of the work: the backup's target, the data
    // folder during a merge and an import, the per-user folder of the
    // safety copy. Each fails with the disk named, leaves the archive and
    // earlier copies as they were, and works once there is room again.
    void discoPieno_data()
    {
        RigheDiTesto("dove", {{"cartella del salvataggio", "salvataggio"},
                              {"cartella dei dati, fusione", "fusione"},
                              {"cartella dei dati, importazione", "importazione"},
                              {"copia di sicurezza", "sicurezza"}});
    }

    void discoPieno()
    {
        QFETCH(QString, dove);
        RisposteMessaggi risposte;
        const QString disco = m_tmp.filePath(QStringLiteral("disco-") + dove);
        const qint64 dimensione = QFileInfo(m_archivio).size() + 512 * 1024;
        DiscoPiccolo piccolo(disco, dimensione);
        const bool datiSulDisco = dove == QLatin1String("fusione") || dove == QLatin1String("importazione");
        if (!piccolo.montato() && !datiSulDisco)
            QSKIP("no file system can be mounted here: the full target folder is not tried");
        const QString dati = datiSulDisco && piccolo.montato() ? disco : nuovaCartellaDati(QStringLiteral("pieno"));
        if (dati == disco && !QFile::copy(m_archivio, PercorsoArchivio(dati)))
            QFAIL("cannot copy the archive onto the small disk");
        ApriArchivio(dati, ArchivioDiProva::chiave());
        if (piccolo.montato())
            piccolo.riempi(datiSulDisco ? 24 * 1024 : 40 * 1024);
        else
            // The same condition as the engine meets it: the file may not grow.
            dbArchivio().executeScript(QStringLiteral("PRAGMA max_page_count = %1")
                                           .arg(dbArchivio().scalar(QStringLiteral("PRAGMA page_count"))->toLongLong() + 5));
        const QByteArray file = LeggiFile(PercorsoArchivio(dati));
        QString atteso = QStringLiteral("Spazio esaurito sul disco della cartella %1.")
                             .arg(dove == QLatin1String("salvataggio") ? QDir(disco).filePath(CartellaCopie) : disco);

        auto lavoro = [&]() -> std::pair<bool, QString> {
            SorgenteCifrata copia(m_copia, ArchivioDiProva::chiave());
            QString errore;
            if (dove == QLatin1String("salvataggio")) {
                Backup b;
                PreparaBackup(b, PercorsoArchivio(dati), disco);
                // The free-space check is passed by: the copy itself meets the full disk.
                Backup::ImpostaSpazioLibero([](const QString &) { return std::optional<std::int64_t>(1LL << 40); });
                b.execBackup();
                Backup::ImpostaSpazioLibero({});
                return {b.ok(), b.errorMessage()};
            }
            if (dove == QLatin1String("importazione")) {
                const EsitoImportazione e = ImportaDatiPrecedenti(dbArchivio(), copia, {});
                return {e.completata, e.descrizione};
            }
            OpzioniFusione o;
            o.riprova = [&](const ErroreFusione &e) {
                errore = e.descrizione;
                return false;
            };
            if (dove == QLatin1String("sicurezza")) {
                o.copiaDiSicurezza = QDir(disco).filePath(QStringLiteral("NeriloVizar prima del ripristino.db"));
                o.chiaveCopiaDiSicurezza = ArchivioDiProva::chiave();
            }
            try {
                const bool fatta = FondiArchivio(dbArchivio(), copia, o).completata;
                return {fatta, errore};
            } catch (const std::exception &e) {
                return {false, DescrizioneErrore(e)};
            }
        };
        const auto [riuscito, messaggio] = lavoro();
        QVERIFY(!riuscito);
        if (!piccolo.montato())
            atteso = QStringLiteral("Spazio esaurito sul disco della cartella %1.").arg(dati);
        QVERIFY2(messaggio.contains(atteso), qPrintable(messaggio));
        QVERIFY(!dbArchivio().inTransazione());
        QVERIFY(impronta(dbArchivio()) == m_primaImpronta);
        QCOMPARE(Conta(dbArchivio(), "Salvataggi"), 0);
        if (dove == QLatin1String("salvataggio") || dove == QLatin1String("sicurezza")) {
            QCOMPARE(LeggiFile(PercorsoArchivio(dati)), file);
            QCOMPARE(nascosti(dove == QLatin1String("sicurezza") ? disco : QDir(disco).filePath(CartellaCopie)), QStringList());
            QCOMPARE(copieIn(disco), QStringList());
        }
        ChiudiArchivio();
        ApriArchivio(dati, ArchivioDiProva::chiave());
        QVERIFY(impronta(dbArchivio()) == m_primaImpronta);

        // With room again the same work is done.
        piccolo.svuota();
        if (!piccolo.montato())
            dbArchivio().executeScript(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        const auto [ancora, testo] = lavoro();
        QVERIFY2(ancora, qPrintable(testo));
        const QByteArray dopo = impronta(dbArchivio());
        QVERIFY(dopo == (dove == QLatin1String("importazione") ? m_dopoImportazione
                         : dove == QLatin1String("salvataggio") ? m_primaImpronta
                                                                : m_dopoFusione));
        ChiudiArchivio();
    }

    // A folder with room for the copy but not for its compaction (whose
    // journal holds the whole copy): the backup is refused before anything
    // is written, in the words of the space check; without the check it
    // would fail half-way at the compaction; with the room it counts, it
    // works. Where no file system can be mounted, the free space is given
    // through the engine's seam and only the refusal and the acceptance
    // are tried.
    void spazioPerCopiaECompattazione()
    {
        const QString dati = nuovaCartellaDati(QStringLiteral("spazio"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const qint64 pagina = dbArchivio().scalar(QStringLiteral("PRAGMA page_size"))->toLongLong();
        const qint64 pagine = dbArchivio().scalar(QStringLiteral("PRAGMA page_count"))->toLongLong();
        const qint64 copia = pagine * pagina;
        const qint64 necessario = Backup::SpazioNecessario(pagine, pagina);
        QVERIFY(necessario > 2 * copia);
        const QString disco = m_tmp.filePath(QStringLiteral("disco-compattazione"));
        for (const auto &[libero, controllo, riuscito] : {std::tuple{copia + copia / 2, true, false}, std::tuple{copia + copia / 2, false, false},
                                                          std::tuple{necessario + 64 * 1024, true, true}}) {
            DiscoPiccolo piccolo(disco, libero);
            if (!piccolo.montato()) {
                if (!controllo)
                    continue;
                QDir().mkpath(disco);
                Backup::ImpostaSpazioLibero([libero = libero](const QString &) { return std::optional<std::int64_t>(libero); });
            } else {
                piccolo.riempi(libero);
                if (!controllo)
                    Backup::ImpostaSpazioLibero([](const QString &) { return std::optional<std::int64_t>(1LL << 40); });
            }
            Backup b;
            PreparaBackup(b, PercorsoArchivio(dati), disco);
            QStringList passi;
            b.guasto = [&](const QString &p) { passi << p; };
            b.execBackup();
            Backup::ImpostaSpazioLibero({});
            QCOMPARE(b.ok(), riuscito);
            QCOMPARE(Conta(dbArchivio(), "Salvataggi"), qint64(riuscito ? 1 : 0));
            QCOMPARE(nascosti(QDir(disco).filePath(CartellaCopie)), QStringList());
            QCOMPARE(copieIn(disco).size(), riuscito ? 1 : 0);
            if (riuscito)
                continue;
            // A backup that did not go ahead leaves no empty folder behind.
            QVERIFY(!QFileInfo::exists(QDir(disco).filePath(CartellaCopie)));
            if (controllo) {
                QCOMPARE(b.errorMessage(), QStringLiteral("Non c'è spazio sufficiente sull'unità selezionata"));
                QCOMPARE(passi, (QStringList{"cartella", "spazio"}));
            } else {
                // Past the check, the copy is made and the disk fills at its compaction.
                QVERIFY2(b.errorMessage().contains(QStringLiteral("Spazio esaurito")), qPrintable(b.errorMessage()));
                QCOMPARE(passi.last(), QStringLiteral("compattazione"));
            }
            piccolo.svuota();
            QDir(QDir(disco).filePath(CartellaCopie)).removeRecursively();
        }
        ChiudiArchivio();
    }

    // A copy the restore cannot use is refused before anything changes,
    // in words about the copy, never about the archive; the search does not
    // register it and says so.
    void copieInservibili_data()
    {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QString>("motivo");
        const QString danneggiata = QStringLiteral("La copia %1 è danneggiata o incompleta: non può essere letta.");
        const QString estranea = QStringLiteral("Il file %1 non è una copia dell'archivio delle pratiche.");
        QTest::newRow("danneggiata a metà") << "meta" << danneggiata;
        QTest::newRow("troncata a una pagina") << "pagina" << danneggiata;
        QTest::newRow("troncata a metà pagina") << "troncata" << danneggiata;
        QTest::newRow("vuota") << "vuota" << estranea;
        QTest::newRow("file di un altro programma") << "altro" << danneggiata;
        QTest::newRow("archivio SQLite di un altro programma") << "sqlite" << estranea;
        QTest::newRow("archivio cifrato senza pratiche") << "senzapratiche" << estranea;
        // Encrypted copies the checking process refuses, or dies on.
        for (const CopiaOstile &c : CopieOstili())
            QTest::newRow(qPrintable(c.nome)) << QStringLiteral("ostile:") + c.nome << RifiutoDellaCopia(c);
    }

    void copieInservibili()
    {
        QFETCH(QString, guasto);
        QFETCH(QString, motivo);
        const QString dati = nuovaCartellaDati(QStringLiteral("inservibile"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const LimitiDiProva limiti(guasto.mid(7));
        const QString base = m_tmp.filePath(QStringLiteral("inservibili"));
        QDir(base).removeRecursively();
        const QString file = QDir(QDir(base).filePath(CartellaCopie)).filePath(QStringLiteral("NeriloVizar_2024-05-01_10-00-00.db"));
        QByteArray byte = LeggiFile(m_copia);
        if (guasto == QLatin1String("meta")) {
            QByteArray caso(4096, Qt::Uninitialized);
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(caso.data()), caso.size() / 4);
            byte.replace(byte.size() / 2, caso.size(), caso);
        } else if (guasto == QLatin1String("pagina")) {
            byte.truncate(byte.size() / 2 / 1024 * 1024);
        } else if (guasto == QLatin1String("troncata")) {
            byte.truncate(byte.size() / 2 + 100);
        } else if (guasto == QLatin1String("vuota")) {
            byte.clear();
        } else if (guasto == QLatin1String("altro")) {
            byte = "%PDF-1.4\n" + QByteArray(5000, 'x');
        } else if (guasto.startsWith(QLatin1String("ostile:"))) {
            byte = FileOstile(guasto.mid(7));
        } else if (guasto == QLatin1String("sqlite")) {
            // The header of a plain SQLite file, as another program writes it.
            byte = QByteArray("SQLite format 3\0", 16) + QByteArray(4096 - 16, '\0');
        }
        if (guasto == QLatin1String("senzapratiche")) {
            QDir().mkpath(QFileInfo(file).path());
            Database::Opzioni o;
            o.apertura = Database::Apertura::Creazione;
            Database altro(file, ArchivioDiProva::chiave(), o);
            altro.executeScript(QStringLiteral("CREATE TABLE clienti (id INTEGER PRIMARY KEY, nome TEXT); INSERT INTO clienti VALUES (1, 'x');"));
        } else {
            scrivi(file, byte);
        }
        {
            Transaction t(dbArchivio());
            dbArchivio().execute(QStringLiteral("INSERT INTO \"Salvataggi\" (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\") "
                                                "VALUES (1, '2024-05-01 10:00:00', ?, 500)"),
                                 file);
            t.commit();
        }
        const QByteArray archivio = LeggiFile(PercorsoArchivio(dati));
        const QString sicurezza = frmRestore::PercorsoCopiaDiSicurezza();
        QFile::remove(sicurezza);

        RisposteMessaggi risposte;
        frmRestore f;
        f.grdSalvataggi->selectRow(0);
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QStringList testi;
        for (const MessaggioRegistrato &m : risposte.messaggi())
            testi << m.testo;
        QCOMPARE(testi, QStringList{QStringLiteral("Il ripristino non è stato eseguito:\r") + motivo.arg(file)});
        QCOMPARE(LeggiFile(PercorsoArchivio(dati)), archivio);
        QVERIFY(!QFileInfo::exists(sicurezza));

        // Found by a search, it is named and not registered.
        dbArchivio().execute(QStringLiteral("DELETE FROM \"Salvataggi\""));
        Backup::ImpostaSceltaCartella([&](const QString &) { return base; });
        risposte.svuota();
        QTest::mouseClick(f.cmdRicerca, Qt::LeftButton);
        Backup::ImpostaSceltaCartella({});
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Le copie seguenti non si possono leggere e non sono state registrate:\r") + file);
        QCOMPARE(Conta(dbArchivio(), "Salvataggi"), 0);
        ChiudiArchivio();
    }

    // A copy that is a pipe, or a link to a device, is refused for what it
    // is without reading it (a pipe would wait for ever, the device
    // never end), the archive as it was.
    void copiaCheNonEUnFile_data()
    {
        QTest::addColumn<bool>("coda");
        QTest::newRow("coda") << true;
        QTest::newRow("collegamento a un dispositivo") << false;
    }

    void copiaCheNonEUnFile()
    {
        QFETCH(bool, coda);
        const QString dati = nuovaCartellaDati(QStringLiteral("nonunfile"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const QString file = m_tmp.filePath(QStringLiteral("nonunfile.db"));
        QFile::remove(file);
        QVERIFY(coda ? ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0 : QFile::link(QStringLiteral("/dev/zero"), file));
        RisposteMessaggi risposte;
        try {
            ApriCopia(file, ArchivioDiProva::chiave(), nullptr);
            QFAIL("opened");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.messaggio(), coda ? file + QStringLiteral(" non è un file: è una pipe (FIFO).")
                                         : file + QStringLiteral(" è un collegamento a qualcosa fuori dalla sua cartella: non viene letto."));
        }
        QVERIFY(risposte.messaggi().isEmpty());
        QCOMPARE(impronta(dbArchivio()), m_primaImpronta);
        ChiudiArchivio();
        QFile::remove(file);
    }

    // The copy rewritten in place once checked (by a program watching its
    // folder) with a schema the engine crashes on: the restore opens only
    // the private copy that was checked, and merges exactly what it held;
    // until the merge the archive is as it was. In a child under a time and
    // a memory limit, since a miss ends the process.
    void copiaRiscrittaDopoLaVerifica()
    {
        NEL_PROCESSO_FIGLIO();
        QVERIFY(LimitaMemoria(768));
        const QString dati = nuovaCartellaDati(QStringLiteral("riscritta"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const QString file = m_tmp.filePath(QStringLiteral("riscritta.db"));
        scrivi(file, LeggiFile(m_copia));
        const QByteArray ostile = FileOstile(QStringLiteral("tabella creata da una select"));
        DopoVerificaPrivata() = [&](const QString &f) {
            QFile o(f);
            if (!o.open(QIODevice::ReadWrite) || o.write(ostile) != ostile.size() || !o.resize(ostile.size()))
                qFatal("cannot rewrite %s", qPrintable(f));
        };
        const std::unique_ptr<SourceArchive> copia = ApriCopia(file, ArchivioDiProva::chiave(), nullptr);
        DopoVerificaPrivata() = {};
        QVERIFY(copia);
        QCOMPARE(LeggiFile(file), ostile);
        QCOMPARE(copia->percorso(), file);
        QCOMPARE(copia->ContaRighe(QStringLiteral("Acconti")), qint64(500));
        QCOMPARE(impronta(dbArchivio()), m_primaImpronta);
        QVERIFY(FondiArchivio(dbArchivio(), *copia, {}).completata);
        QCOMPARE(impronta(dbArchivio()), m_dopoFusione);
        ChiudiArchivio();
    }

    // Another program works on the same data folder: while this one merges,
    // the other's saves wait for the merge and then go in; a backup taken
    // meanwhile holds exactly the cases committed when it began; the
    // restore command refuses to start while the other runs.
    void dueProgrammiSullaStessaCartella()
    {
        const QString dati = nuovaCartellaDati(QStringLiteral("condivisa"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        RisposteMessaggi risposte;
        Figlio altro(QStringLiteral("scrittore"), {{"NERILO_DATI", dati}}, m_tmp.path());
        QVERIFY2(altro.attendiSegnale(), qPrintable(altro.errori()));
        QTRY_COMPARE_WITH_TIMEOUT(ContaUtentiCollegati(dati), 2, 10000);

        itmRipNuovo_Click(nullptr, {});
        QVERIFY(risposte.ultimoTesto().startsWith(QStringLiteral("Questa operazione può essere effettuata quando nessun\r")));

        // The merge holds the archive for a while: the other waits.
        SorgenteCifrata copia(m_copia, ArchivioDiProva::chiave());
        OpzioniFusione o;
        int casi = 0;
        o.guasto = [&](const QString &passo) {
            if (passo == QLatin1String("pratica") && ++casi == 100)
                QThread::msleep(1500);
        };
        const qint64 primaDellaFusione = Conta(dbArchivio(), "Pratiche", "\"NumeroPratica\" >= 9000");
        QVERIFY(FondiArchivio(dbArchivio(), copia, o).completata);

        // A backup while the other writes.
        const QString base = m_tmp.filePath(QStringLiteral("base-condivisa"));
        QDir().mkpath(base);
        Backup b;
        PreparaBackup(b, PercorsoArchivio(dati), base);
        b.execBackup();
        QVERIFY2(b.ok(), qPrintable(b.errorMessage()));

        QVERIFY2(altro.attendiFine(), qPrintable(altro.errori()));
        const QStringList scritte = altro.uscita().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(scritte.size(), 25);
        QVERIFY(primaDellaFusione < 25);
        // Every case the other program committed is there once, beside the merge's.
        for (const QString &n : scritte)
            QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"NumeroPratica\" = " + n), 1);
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 500 + 25);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" LIKE 'Dalla copia%'"), 100);
        QCOMPARE(figliOrfani(dbArchivio()), 0);

        const auto salvata = ApriCopia(b.fileCopia(), ArchivioDiProva::chiave(), nullptr);
        const qint64 nellaCopia = salvata->ContaRighe(QStringLiteral("Pratiche"));
        QCOMPARE(nellaCopia, b.Pratiche());
        QVERIFY(nellaCopia >= 500 && nellaCopia <= 525);
        ChiudiArchivio();
    }

    // The copy holds a case also changed in the archive after the backup,
    // and one deleted since: the later version wins, each case with exactly
    // its own advances and expenses under keys of their own; restoring the
    // same copy twice changes nothing the second time.
    void casoCambiatoInEntrambi()
    {
        const QString dati = nuovaCartellaDati(QStringLiteral("entrambi"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const QString base = m_tmp.filePath(QStringLiteral("base-entrambi"));
        QDir().mkpath(base);
        Backup b;
        PreparaBackup(b, PercorsoArchivio(dati), base);
        b.execBackup();
        QVERIFY(b.ok());
        Database &db = dbArchivio();
        {
            Transaction t(db);
            // Case 1 changed here later: a new name and a third advance.
            db.execute(QStringLiteral("UPDATE \"Pratiche\" SET \"Danneggiato\" = 'Cambiata qui', \"UltimaModifica\" = '2031-01-01 09:00:00' "
                                      "WHERE \"NumeroPratica\" = 1"));
            InserisciAcconto(db, 5000, 1, 999, QStringLiteral("Aggiunto dopo"));
            // Case 2 deleted with its rows.
            db.execute(QStringLiteral("DELETE FROM \"Acconti\" WHERE \"IDPratica\" = 2"));
            db.execute(QStringLiteral("DELETE FROM \"SpeseDanniMateriali\" WHERE \"IDPratica\" = 2"));
            db.execute(QStringLiteral("DELETE FROM \"Pratiche\" WHERE \"IDPratica\" = 2"));
            t.commit();
        }
        {
            // Case 3 changed in the copy: the copy's is the later version.
            Database c(b.fileCopia(), ArchivioDiProva::chiave());
            c.execute(QStringLiteral("UPDATE \"Pratiche\" SET \"Danneggiato\" = 'Cambiata nella copia', \"UltimaModifica\" = '2032-01-01 09:00:00' "
                                     "WHERE \"NumeroPratica\" = 3"));
            c.execute(QStringLiteral("DELETE FROM \"Acconti\" WHERE \"IDPratica\" = 3 AND \"IDAcconto\" = 6"));
        }
        for (int volta = 0; volta < 2; ++volta) {
            const auto copia = ApriCopia(b.fileCopia(), ArchivioDiProva::chiave(), nullptr);
            QVERIFY(FondiArchivio(db, *copia, {}).completata);
            QCOMPARE(Conta(db, "Pratiche"), Casi);
            QCOMPARE(Conta(db, "Pratiche", "\"NumeroPratica\" = 1 AND \"Danneggiato\" = 'Cambiata qui'"), 1);
            QCOMPARE(Conta(db, "Acconti", "\"IDPratica\" = 1"), 3);
            const qint64 id2 = db.scalar(QStringLiteral("SELECT \"IDPratica\" FROM \"Pratiche\" WHERE \"NumeroPratica\" = 2"))->toLongLong();
            QCOMPARE(id2, Casi + 1);
            QCOMPARE(Conta(db, "Acconti", "\"IDPratica\" = " + QString::number(id2)), 2);
            QCOMPARE(Conta(db, "SpeseDanniMateriali", "\"IDPratica\" = " + QString::number(id2)), 2);
            QCOMPARE(Conta(db, "Pratiche", "\"NumeroPratica\" = 3 AND \"Danneggiato\" = 'Cambiata nella copia'"), 1);
            QCOMPARE(Conta(db, "Acconti", "\"IDPratica\" = 3"), 1);
            QCOMPARE(Conta(db, "Acconti"), 2 * Casi + 1 - 1);
            QCOMPARE(Conta(db, "SpeseDanniMateriali"), 2 * Casi);
            QCOMPARE(figliOrfani(db), 0);
        }
        ChiudiArchivio();
    }

    // Folders named with blanks, accents, quotes, an ampersand and "%1", for the
    // data folder and for the backup: the command's figures, the register,
    // the search and the restore all handle them.
    void percorsiParticolari_data()
    {
        RigheDiTesto("nome", {{"spazi", "Studio legale  Rossi"},
                              {"accenti", "Pratiche già chiuse àèìòù €"},
                              {"apici", "L'avv. \"Bianchi\" & soci"},
                              {"percentuali", "Saldo al 100%1 e %2"}});
    }

    void percorsiParticolari()
    {
        QFETCH(QString, nome);
        const QString dati = nuovaCartellaDati(nome + QStringLiteral("/dati"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const QString base = m_tmp.filePath(nome + QStringLiteral("/salvataggi ") + nome);
        QDir().mkpath(base);
        RisposteMessaggi risposte;
        Backup::ImpostaSceltaCartella([&](const QString &) { return base; });
        itmGesSalvataggioArchivio_Click(nullptr);
        const QStringList righe = risposte.ultimoTesto().split(QLatin1Char('\r'));
        QCOMPARE(righe.value(0), QStringLiteral("Il salvataggio è stato eseguito con successo."));
        const QString file = QDir(QDir(base).filePath(CartellaCopie)).filePath(copieIn(base).value(0));
        const QDateTime data = QDateTime::fromString(dbArchivio().scalar(QStringLiteral("SELECT \"Data\" FROM \"Salvataggi\""))->toString(),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(data.isValid());
        QCOMPARE(righe.value(2), QStringLiteral("Data: ") + data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        QCOMPARE(righe.value(3), QStringLiteral("Cartella: ") + base);
        QCOMPARE(righe.value(4), QStringLiteral("Numero di pratiche: %1").arg(Casi));
        QCOMPARE(dbArchivio().scalar(QStringLiteral("SELECT \"Percorso\" FROM \"Salvataggi\""))->toString(), file);
        QVERIFY(QFileInfo(file).fileName().contains(data.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"))));

        // Forgotten by the register, found again by the search with the
        // file's own time and count.
        dbArchivio().execute(QStringLiteral("DELETE FROM \"Salvataggi\""));
        frmRestore f;
        risposte.svuota();
        QTest::mouseClick(f.cmdRicerca, Qt::LeftButton);
        QCOMPARE(f.grdSalvataggi->rowCount(), 1);
        QCOMPARE(f.grdSalvataggi->item(0, 2)->text(), file);
        QCOMPARE(f.grdSalvataggi->item(0, 3)->text(), QString::number(Casi));
        QCOMPARE(f.grdSalvataggi->item(0, 4)->text(), QStringLiteral("0.0.0"));
        QCOMPARE(f.grdSalvataggi->item(0, 1)->text(), QFileInfo(file).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        // The same copy reached through a link to its folder is the one
        // registered already.
        const QString collegamento = base + QStringLiteral(" (collegamento)");
        QVERIFY(QFile::link(base, collegamento));
        Backup::ImpostaSceltaCartella([&](const QString &) { return collegamento; });
        risposte.svuota();
        QTest::mouseClick(f.cmdRicerca, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 0);
        QCOMPARE(Conta(dbArchivio(), "Salvataggi"), 1);
        Backup::ImpostaSceltaCartella({});
        f.grdSalvataggi->selectRow(0);
        for (const char *t : {"Acconti", "SpeseDanniMateriali", "Pratiche"})
            dbArchivio().execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"IDPratica\" <= 10").arg(QLatin1String(t)));
        risposte.svuota();
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Il ripristino è stato eseguito con successo"));
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), Casi);
        QVERIFY(QFileInfo::exists(frmRestore::PercorsoCopiaDiSicurezza()));
        ChiudiArchivio();
    }

    // The search meets a symbolic link that leads back up, a folder it may
    // not enter and a copy it may not read: the walk ends, the closed folder
    // is passed over, the copies it can see are found.
    void ricercaTraCicliECartelleChiuse()
    {
        const QString radice = m_tmp.filePath(QStringLiteral("ricerca"));
        const QByteArray copia = LeggiFile(m_copia);
        scrivi(radice + "/a/" + CartellaCopie + "/NeriloVizar_1.db", copia);
        scrivi(radice + "/chiusa/" + CartellaCopie + "/NeriloVizar_2.db", copia);
        scrivi(radice + "/b/c/" + CartellaCopie + "/NeriloVizar_3.db", copia);
        QVERIFY(QFile::link(radice, radice + "/b/giro"));
        QVERIFY(QFile::link(radice + "/b", radice + "/a/indietro"));
        // The walk runs as a user with no rights of its own here.
        for (QString c = radice; c != QFileInfo(m_tmp.path()).path(); c = QFileInfo(c).path())
            ::chmod(QFile::encodeName(c).constData(), 0755);
        for (const QString &c : {radice + "/a", radice + "/b", radice + "/b/c", radice + "/a/" + CartellaCopie, radice + "/b/c/" + CartellaCopie})
            ::chmod(QFile::encodeName(c).constData(), 0755);
        ::chmod(QFile::encodeName(radice + "/chiusa").constData(), 0);
        const QString illeggibile = radice + "/b/c/" + CartellaCopie + "/NeriloVizar_3.db";
        ::chmod(QFile::encodeName(illeggibile).constData(), 0);

        Figlio f(QStringLiteral("ricerca"), {{"NERILO_DATI", radice}}, m_tmp.path());
        QVERIFY2(f.attendiFine(), qPrintable(f.errori()));
        QCOMPARE(f.uscita().split(QLatin1Char('\n')),
                 (QStringList{radice + "/a/" + CartellaCopie + "/NeriloVizar_1.db", illeggibile}));
        ::chmod(QFile::encodeName(radice + "/chiusa").constData(), 0700);
        ::chmod(QFile::encodeName(illeggibile).constData(), 0600);
    }

    // What others could read: under umask 0 the copies, the safety copies,
    // the export and the folders they sit in are the user's alone; no key or
    // password reaches the error log or the settings.
    void modiESegreti()
    {
        const mode_t prima = ::umask(0);
        QStringList registro;
        ImpostaRegistroErroriArchivio([&](const QString &t) { registro << t; });
        const QString dati = nuovaCartellaDati(QStringLiteral("segreti"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const QString base = m_tmp.filePath(QStringLiteral("base-segreti"));
        QDir().mkpath(base);
        Backup b;
        PreparaBackup(b, PercorsoArchivio(dati), base);
        b.execBackup();
        QVERIFY(b.ok());
        QCOMPARE(modo(QDir(base).filePath(CartellaCopie)), mode_t(0700));
        QCOMPARE(modo(b.fileCopia()), mode_t(0600));

        // A copy under another key, opened with its password; a wrong
        // password and a damaged copy on the way.
        const QString altraChiave = QStringLiteral("Password-di-un-altro-computer");
        {
            Database c(b.fileCopia(), ArchivioDiProva::chiave());
            c.cambiaChiave(altraChiave);
        }
        QString risposta = QStringLiteral("Tentativo-sbagliato");
        ImpostaRisponditorePasswordArchivio([&](const QString &) { return std::optional<QString>(risposta); });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ApriCopia(b.fileCopia(), ArchivioDiProva::chiave(), nullptr));
        risposta = altraChiave;
        const auto copia = ApriCopia(b.fileCopia(), ArchivioDiProva::chiave(), nullptr);
        ImpostaRisponditorePasswordArchivio({});
        QVERIFY(copia);
        OpzioniFusione o;
        o.copiaDiSicurezza = frmRestore::PercorsoCopiaDiSicurezza();
        o.chiaveCopiaDiSicurezza = ArchivioDiProva::chiave();
        QVERIFY(FondiArchivio(dbArchivio(), *copia, o).completata);
        QCOMPARE(modo(CartellaBackupUtente()), mode_t(0700));
        QCOMPARE(modo(o.copiaDiSicurezza), mode_t(0600));

        OpzioniImportazione i;
        i.copiaDiSicurezza = QDir(CartellaBackupUtente()).filePath(QStringLiteral("NeriloVizar.mdk"));
        i.chiaveCopiaDiSicurezza = ArchivioDiProva::chiave();
        QVERIFY(ImportaDatiPrecedenti(dbArchivio(), *copia, i).completata);
        QCOMPARE(modo(i.copiaDiSicurezza), mode_t(0600));
        const QString xml = EsportaDatabaseXML(dbArchivio(), QStringLiteral("PROVA"), CartellaDatiUtente());
        QCOMPARE(modo(xml), mode_t(0600));

        // Errors on the way to the log: a locked archive, a full one.
        Database::Opzioni breve;
        breve.attesaBloccoMs = 20;
        Database secondo(PercorsoArchivio(dati), ArchivioDiProva::chiave(), breve);
        dbArchivio().executeScript(QStringLiteral("BEGIN IMMEDIATE"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, secondo.execute(QStringLiteral("DELETE FROM \"Salvataggi\"")));
        dbArchivio().executeScript(QStringLiteral("ROLLBACK"));
        ChiudiArchivio();
        ::umask(prima);
        ImpostaRegistroErroriArchivio({});

        QVERIFY(!registro.isEmpty());
        QStringList scritti = registro;
        for (const QString &f : {PercorsoImpostazioni(), QDir(CartellaDatiUtente()).filePath(QStringLiteral("Error.log"))})
            scritti << QString::fromUtf8(LeggiFile(f));
        for (const QString &t : scritti)
            for (const QString &segreto : {ArchivioDiProva::chiave(), altraChiave, QStringLiteral("Tentativo-sbagliato")})
                QVERIFY2(!t.contains(segreto), qPrintable(t));
    }

    // Two programs on one data folder: this one restores a copy with a
    // click every half second (or imports the previous edition's archive,
    // twice), the other starts once the work is under way and saves a case
    // every 100 ms. The first restore or import holds its write lock to the
    // end, so the other's saves wait for it and then go in; every later
    // click is refused while the other is connected. The archive is whole,
    // holds every case the other was told saved and the work this one was
    // told done, and the other was told nothing but "busy" of the rest.
    void lavoroMentreUnAltroSalva_data()
    {
        RigheDiTesto("lavoro", {{"ripristino", "ripristino"}, {"importazione", "importazione"}});
    }

    void lavoroMentreUnAltroSalva()
    {
        QFETCH(QString, lavoro);
        const bool ripristino = lavoro == QLatin1String("ripristino");
        const QString dati = nuovaCartellaDati(QStringLiteral("due-programmi-") + lavoro);
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const QString locale = cartellaLocaleVuota();
        for (const char *f : {"NeriloVizar prima del ripristino.db", "NeriloVizar.mdk"})
            QFile::remove(QDir(locale).filePath(QString::fromUtf8(f)));
        // The other starts at the safety copy, made under the work's lock.
        const QStringList modelli = ripristino ? QStringList{".NeriloVizar prima del ripristino.*.tmp", "NeriloVizar prima del ripristino.db"}
                                               : QStringList{".NeriloVizar.*.tmp", "NeriloVizar.mdk"};
        const QString ferma = m_tmp.filePath(QStringLiteral("ferma-") + lavoro);
        QFile::remove(ferma);
        Figlio altro(QStringLiteral("salvatore"),
                     {{"NERILO_DATI", dati}, {"NERILO_ATTENDI", locale}, {"NERILO_MODELLI", modelli.join(QLatin1Char('|'))}, {"NERILO_FERMA", ferma}},
                     m_tmp.path());
        QVERIFY2(altro.attendiSegnale(), qPrintable(altro.errori()));

        RisposteMessaggi risposte;
        QStringList esiti;
        const QString rifiuto = QStringLiteral("Questa operazione può essere effettuata quando nessun\r"
                                               "utente è collegato al database (tranne, ovviamente,\r"
                                               "l'utente che effettua %1)")
                                    .arg(ripristino ? QStringLiteral("il ripristino") : QStringLiteral("l'importazione"));
        if (ripristino) {
            dbArchivio().execute(QStringLiteral("INSERT INTO \"Salvataggi\" (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\") "
                                                "VALUES (1, '2030-01-02 10:00:00', ?, 300)"),
                                 m_copia);
            frmRestore f;
            f.grdSalvataggi->selectRow(0);
            for (int clic = 0; clic < 8; ++clic) {
                risposte.svuota();
                QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
                esiti << risposte.ultimoTesto();
                if (clic == 0)
                    QTRY_COMPARE_WITH_TIMEOUT(ContaUtentiCollegati(dati), 2, 20000);
                QTest::qWait(500);
            }
        } else {
            const QString precedente = m_tmp.filePath(QStringLiteral("precedente-due-programmi"));
            QDir().mkpath(precedente);
            QFile::remove(QDir(precedente).filePath(QStringLiteral("NeriloVizar.mdb")));
            QVERIFY(QFile::copy(m_copia, QDir(precedente).filePath(QStringLiteral("NeriloVizar.mdb"))));
            for (int volta = 0; volta < 2; ++volta) {
                ImportaDati f;
                f.show();
                f.txtPercorsoPrecedente->setText(precedente);
                risposte.svuota();
                QTest::mouseClick(f.cmdImporta, Qt::LeftButton);
                esiti << (risposte.messaggi().isEmpty() ? f.StatusBar->currentMessage() + QLatin1Char('|') + f.lblPraticheInserite->text()
                                                        : risposte.ultimoTesto());
                if (volta == 0)
                    QTRY_COMPARE_WITH_TIMEOUT(ContaUtentiCollegati(dati), 2, 20000);
                QTest::qWait(500);
            }
        }
        QVERIFY(ScriviFile(ferma, QByteArray()));
        QVERIFY2(altro.attendiFine(), qPrintable(altro.errori()));

        // This program was told the work done once, and refused after.
        QStringList attesi{ripristino ? QStringLiteral("Il ripristino è stato eseguito con successo")
                                      : QStringLiteral("Procedura terminata|Pratiche importate: 200")};
        while (attesi.size() < esiti.size())
            attesi << rifiuto;
        QCOMPARE(esiti, attesi);

        QStringList righe = altro.uscita().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!righe.isEmpty());
        QCOMPARE(righe.takeFirst(), QStringLiteral("collegato"));
        QStringList salvate;
        for (const QString &r : std::as_const(righe)) {
            if (r.startsWith(QLatin1String("errore "))) {
                // Not saved, and told so in the words of a busy archive.
                QCOMPARE(r.section(QStringLiteral(": "), 1), QStringLiteral("L'archivio è in uso da parte di un altro utente. Riprovare tra qualche istante."));
                QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"NumeroPratica\" = " + r.section(QLatin1Char(' '), 1, 1).chopped(1)), 0);
            } else {
                salvate << r;
            }
        }
        QVERIFY(!salvate.isEmpty());
        for (const QString &n : std::as_const(salvate))
            QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"NumeroPratica\" = " + n), 1);
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 500 + salvate.size());
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" LIKE 'Nuova%'"), 200);
        QCOMPARE(figliOrfani(dbArchivio()), 0);
        QCOMPARE(dbArchivio().scalar(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
        ChiudiArchivio();
        // The next opening finds it whole, read through.
        riapriDopoLaFine(dati);
        ChiudiArchivio();
    }

    // The restore's and the import's write lock outlives the safety copy:
    // stopped just after it, the program still holds the archive, and a
    // second program's BEGIN IMMEDIATE is refused as busy.
    void bloccoTenutoDopoLaCopiaDiSicurezza_data()
    {
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("copia");
        QTest::newRow("ripristino") << "fusione" << "lettura" << "NeriloVizar prima del ripristino.db";
        QTest::newRow("importazione") << "importazione" << "0:1" << "NeriloVizar.mdk";
    }

    void bloccoTenutoDopoLaCopiaDiSicurezza()
    {
        QFETCH(QString, parte);
        QFETCH(QString, passo);
        QFETCH(QString, copia);
        const QString dati = nuovaCartellaDati(QStringLiteral("blocco-") + parte);
        const QString sicurezza = QDir(cartellaLocaleVuota()).filePath(copia);
        QFile::remove(sicurezza);
        Figlio f(parte, {{"NERILO_DATI", dati}, {"NERILO_COPIA", m_copia}, {"NERILO_PASSO", passo}}, m_tmp.path());
        QVERIFY2(f.attendiSegnale(), qPrintable(f.errori()));
        QVERIFY(QFileInfo::exists(sicurezza));
        Database::Opzioni breve;
        breve.attesaBloccoMs = 300;
        Database altro(PercorsoArchivio(dati), ArchivioDiProva::chiave(), breve);
        try {
            altro.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
            altro.executeScript(QStringLiteral("ROLLBACK"));
            QFAIL("the safety copy dropped the write lock");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Bloccato);
        }
        f.uccidi();
    }

    // A restore, an import or an old restore killed as its copy in the
    // per-user folder takes its name (the copy whole under its temporary
    // name): the next start removes it; the archive is as it was.
    void interruzioneDelleCopieLocali_data()
    {
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QString>("fermata");
        QTest::newRow("copia di sicurezza del ripristino") << "fusione" << "Backup/.NeriloVizar prima del ripristino.";
        QTest::newRow("copia di sicurezza dell'importazione") << "importazione" << "Backup/.NeriloVizar.";
        QTest::newRow("copia locale del ripristino vecchio") << "ripristinovecchio" << "Backup/.BkpNeriloVizar.mdb.";
    }

    void interruzioneDelleCopieLocali()
    {
        QFETCH(QString, parte);
        QFETCH(QString, fermata);
        const QString dati = nuovaCartellaDati(QStringLiteral("locale-") + parte);
        const QString locale = cartellaLocaleVuota();
        const QString supporto = m_tmp.filePath(QStringLiteral("supporto-locale"));
        QDir().mkpath(supporto);
        {
            Figlio f(parte,
                     {{"NERILO_DATI", dati}, {"NERILO_COPIA", m_copia}, {"NERILO_SUPPORTO", supporto}, {"NERILO_UCCIDI_A_RINOMINA", fermata}},
                     m_tmp.path());
            QVERIFY2(f.uccisoDaSe(), qPrintable(f.errori()));
        }
        const QStringList lasciati = nascosti(locale);
        QCOMPARE(lasciati.size(), 1);
        QVERIFY2((QStringLiteral("Backup/") + lasciati.first()).startsWith(fermata), qPrintable(lasciati.first()));
        prossimoAvvio(dati);
        QCOMPARE(nascosti(locale), QStringList());
        // The cases as they were (the start writes its own preferences).
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), Casi);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" LIKE 'Archivio %'"), Casi);
        ChiudiArchivio();
        ImpostaSorgentiUnita({});
    }

    // A program killed while it rewrites the settings leaves their whole
    // new copy beside them: the next start removes it, and the settings and
    // the key are as they were.
    void interruzioneDelleImpostazioni()
    {
        const QString dati = nuovaCartellaDati(QStringLiteral("impostazioni"));
        const QByteArray primaConfigurazione = qgetenv("NERILO_CONFIG_DIR");
        const QString config = m_tmp.filePath(QStringLiteral("utente-impostazioni"));
        QDir(config).removeRecursively();
        qputenv("NERILO_CONFIG_DIR", QFile::encodeName(config));
        ScriviPercorsoDati(dati);
        ScriviPasswordArchivio(ArchivioDiProva::chiave());
        {
            Figlio f(QStringLiteral("impostazioni"), {{"NERILO_CONFIG_DIR", config}, {"NERILO_UCCIDI_A_RINOMINA", "/Impostazioni.ini."}},
                     m_tmp.path());
            QVERIFY2(f.uccisoDaSe(), qPrintable(f.errori()));
        }
        const QStringList residui{QStringLiteral("Impostazioni.ini.*")};
        const QStringList lasciati = QDir(config).entryList(residui, QDir::Files | QDir::Hidden);
        QCOMPARE(lasciati.size(), 1);
        QVERIFY(LeggiFile(QDir(config).filePath(lasciati.first())).contains("Database"));
        prossimoAvvio(dati);
        QCOMPARE(QDir(config).entryList(residui, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(LeggiPasswordArchivio(QString()), ArchivioDiProva::chiave());
        ChiudiArchivio();
        qputenv("NERILO_CONFIG_DIR", primaConfigurazione);
    }

    // The copy's final name is made durable (its folder synced) before the
    // register row that names it is committed.
    void cartellaSincronizzataPrimaDelRegistro()
    {
        const QString dati = nuovaCartellaDati(QStringLiteral("sincronia"));
        ApriArchivio(dati, ArchivioDiProva::chiave());
        const QString base = m_tmp.filePath(QStringLiteral("base-sincronia"));
        QDir(base).removeRecursively();
        QDir().mkpath(base);
        Backup b;
        PreparaBackup(b, PercorsoArchivio(dati), base);
        bool sincronizzata = false;
        b.guasto = [&](const QString &passo) {
            std::lock_guard<std::mutex> blocco(g_guardiaSincronie);
            if (passo == QLatin1String("nome")) {
                g_cartelleSincronizzate.clear();
                g_registraSincronie = true;
            }
            if (passo == QLatin1String("conferma")) {
                g_registraSincronie = false;
                const QString cartella = QFileInfo(QDir(base).filePath(CartellaCopie)).canonicalFilePath();
                for (const std::string &c : g_cartelleSincronizzate)
                    sincronizzata = sincronizzata || QString::fromStdString(c) == cartella;
            }
        };
        b.execBackup();
        QVERIFY2(b.ok(), qPrintable(b.errorMessage()));
        QVERIFY(sincronizzata);
        ChiudiArchivio();
    }
};

int main(int argc, char **argv)
{
    // The walk as another user needs no window system.
    if (qEnvironmentVariable("NERILO_FIGLIO") == QLatin1String("ricerca")) {
        QCoreApplication app(argc, argv);
        return figlio(QStringLiteral("ricerca"));
    }
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("NERILO_FIGLIO"))
        return figlio(qEnvironmentVariable("NERILO_FIGLIO"));
    TestImprevisti t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_imprevisti.moc"
