// The restore of old backups from removable media, the media simulated as a
// folder on a fake mount table whose content the test changes when the
// program asks for the next medium: one medium and three, the pieces joined
// in their order, Cancel at a later medium, media of another backup refused,
// a medium that says it is another one, a medium put back at another mount
// point during a Retry; and the joiner on its own.

#include "backup/ApriCopia.h"
#include "backup/FileSplitter.h"
#include "backup/RipristinoVecchio.h"
#include "backup/UnitaRemovibili.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "platform/FileECartelle.h"
#include "support/ArchivioDiProva.h"
#include "support/CopieOstili.h"
#include "support/FileDiProva.h"
#include "support/JetDiProva.h"
#include "support/ModaliArchivio.h"
#include "support/NonFile.h"
#include "support/PraticheDiProva.h"
#include "support/ProcessoFiglio.h"
#include "support/RipristinoVecchioDiProva.h"
#include "support/RisposteMessaggi.h"
#include "ui/Messaggi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

void scrivi(const QString &file, const QByteArray &dati)
{
    QVERIFY(ScriviFile(file, dati));
}

QByteArray info(int supporti, int supporto, const QString &primaRiga = QStringLiteral("Salvataggio Nerilo del 01-05-2006"),
                const QString &versione = QStringLiteral("7.2.1"))
{
    return QStringLiteral("Salvataggio: %1\r\nNumero supporti: %2\r\nSupporto n.: %3\r\nVersione: %4\r\n")
        .arg(primaRiga)
        .arg(supporti)
        .arg(supporto)
        .arg(versione)
        .toLatin1();
}

} // namespace

class TestRipristinoVecchio : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_unita;
    std::unique_ptr<ArchivioDiProva> m_a;
    QByteArray m_copia;   // the archive copy that the old backup holds

    // The medium in the drive: its files replace whatever was there.
    void inserisci(const QMap<QString, QByteArray> &file)
    {
        QDir(m_unita).removeRecursively();
        QDir().mkpath(m_unita);
        for (auto it = file.cbegin(); it != file.cend(); ++it)
            scrivi(QDir(m_unita).filePath(it.key()), it.value());
    }

    QByteArray pezzo(int k, int n) const
    {
        const qsizetype dim = (m_copia.size() + n - 1) / n;
        return m_copia.mid((k - 1) * dim, dim);
    }

    void esegui()
    {
        QCOMPARE(RipristinoVecchioDallaPrimaUnita(), QStringList{"UnitaRemovibili"});
    }

    QString cartellaPezzi() const { return QDir(CartellaBackupUtente()).filePath("Splitted Files of BkpNeriloVizar.mdb"); }

private slots:
    void initTestCase()
    {
        // A label with a "%1" in it: every prompt names the drive as it is.
        m_unita = m_tmp.filePath("CHIAVETTA%1");
        QDir().mkpath(m_unita);
        QDir().mkpath(m_tmp.filePath("sys/block/sdb"));
        scrivi(m_tmp.filePath("sys/block/sdb/removable"), "1\n");
        scrivi(m_tmp.filePath("mounts"), ("/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + m_unita + " vfat rw 0 0\n").toUtf8());
        ImpostaSorgentiUnita({m_tmp.filePath("mounts"), m_tmp.filePath("sys")});

        // The old backup's archive: two cases of its own and one the
        // archive holds in an older state.
        ArchivioDiProva vecchio;
        for (int i = 1; i <= 3; ++i) {
            PraticaDiProva p;
            p.id = i;
            p.numero = 100 + i;
            p.danneggiato = QStringLiteral("Dal salvataggio");
            p.ultimaModifica = QStringLiteral("2030-01-01 00:00:00");
            InserisciPratica(vecchio.db(), p);
            InserisciAcconto(vecchio.db(), i, i, 5000, QStringLiteral("Acconto"));
        }
        vecchio.chiudi();
        m_copia = LeggiFile(vecchio.percorso());
        QVERIFY(m_copia.size() > 3 * 4096);
    }

    void cleanupTestCase() { ImpostaSorgentiUnita({}); }

    void init()
    {
        ArchivioDiProva::Opzioni o;
        o.comeDbArchivio = true;
        m_a = std::make_unique<ArchivioDiProva>(o);
        PraticaDiProva p;
        p.id = 7;
        p.numero = 101;
        p.danneggiato = QStringLiteral("Nell'archivio");
        InserisciPratica(dbArchivio(), p);
        QFile::remove(QDir(CartellaBackupUtente()).filePath("BkpNeriloVizar.mdb"));
        QFile::remove(QDir(CartellaBackupUtente()).filePath("BkpVizar.mdb"));
    }

    void cleanup()
    {
        m_a.reset();
        // The restore removes only its own folders, never the current one.
        QVERIFY(QFileInfo(QDir::currentPath()).isDir());
    }

    void unSupporto()
    {
        inserisci({{"BACKUP.INFO", info(1, 1)}, {"BkpNeriloVizar.mdb", m_copia}});
        // A pieces folder an earlier run left goes with a one-medium restore too.
        scrivi(QDir(cartellaPezzi()).filePath("BkpNeriloVizar.mdb.1"), "pezzo lasciato");
        RisposteInOrdine r;
        esegui();
        QCOMPARE(r.testi.size(), 3);
        QCOMPARE(r.testi[0], "Inserire nell'unità " + m_unita + " il supporto n. 1 contenente\rle pratiche salvate e fare click sul pulsante OK");
        QVERIFY2(r.testi[1].startsWith("Il salvataggio sull'unità " + m_unita + " risulta effettuato\ralle ore "), qPrintable(r.testi[1]));
        QCOMPARE(r.testi[2], QString("Il ripristino è stato eseguito con successo"));
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 3);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" = 'Dal salvataggio'"), 3);
        QCOMPARE(Conta(dbArchivio(), "Acconti"), 3);
        QCOMPARE(LeggiFile(QDir(CartellaBackupUtente()).filePath("BkpNeriloVizar.mdb")), m_copia);
        QVERIFY(QFileInfo::exists(QDir(CartellaBackupUtente()).filePath("NeriloVizar prima del ripristino.db")));
        QVERIFY(!QFileInfo::exists(cartellaPezzi()));
    }

    // Another user connected: the command is refused before the drive is
    // asked for; one who connects while the media are read is refused at
    // the merge. The archive is untouched either way.
    void rifiutatoConUnAltroUtente()
    {
        const QString rifiuto = QStringLiteral("Questa operazione può essere effettuata quando nessun\r"
                                               "utente è collegato al database (tranne, ovviamente,\r"
                                               "l'utente che effettua il ripristino)");
        inserisci({{"BACKUP.INFO", info(1, 1)}, {"BkpNeriloVizar.mdb", m_copia}});
        {
            FilePresenza altro(m_a->cartella());
            RisposteInOrdine r;
            QCOMPARE(RipristinoVecchioDallaPrimaUnita(), QStringList());
            QCOMPARE(r.testi, QStringList{rifiuto});
        }
        std::unique_ptr<FilePresenza> altro;
        RisposteInOrdine r;
        r.primaDi = [&](const QString &testo) {
            if (testo.startsWith(QStringLiteral("Il salvataggio sull'unità ")))
                altro = std::make_unique<FilePresenza>(m_a->cartella());
        };
        esegui();
        QCOMPARE(r.testi.size(), 3);
        QCOMPARE(r.testi.last(), rifiuto);
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 1);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" = 'Dal salvataggio'"), 0);
    }

    // An old backup holding two cases with one number, year and
    // progressive: all its cases are restored, the second of the pair under
    // the next free progressive, and the message lists it.
    void unSupportoConTernaRipetuta()
    {
        ArchivioDiProva vecchio;
        InserisciTernaRipetuta(vecchio.db());
        vecchio.chiudi();
        inserisci({{"Backup.info", info(1, 1)}, {"BkpNeriloVizar.mdb", LeggiFile(vecchio.percorso())}});
        RisposteInOrdine r;
        esegui();
        QCOMPARE(r.testi.last(), QString("Il ripristino è stato eseguito con successo\r\r"
                                         "La copia conteneva più pratiche con lo stesso numero, anno e progressivo: le seguenti sono state "
                                         "ripristinate con il primo progressivo libero del loro numero e anno:\r"
                                         "pratica n. 5/2024 (Secondo): dal progressivo 1 al progressivo 2"));
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 4);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"NumeroPratica\" = 5 AND \"ProgressivoPratica\" = 2 AND \"Danneggiato\" = 'Secondo'"), 1);
        QCOMPARE(Conta(dbArchivio(), "Acconti"), 3);
        QCOMPARE(Conta(dbArchivio(), "SpeseDanniMateriali"), 1);
    }

    // A copy on the medium cut short, damaged or of another program is
    // refused at once, saying why, with no Retry box; the archive stays as
    // it was.
    void copiaInservibile_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("troncata") << m_copia.left(m_copia.size() / 2 + 100) << "La copia %1 è danneggiata o incompleta: non può essere letta.";
        QTest::newRow("vuota") << QByteArray() << "Il file %1 non è una copia dell'archivio delle pratiche.";
        // Jet files that make libmdb crash or loop.
        for (const QString &n : JetDanneggiati())
            QTest::newRow(qPrintable(n)) << JetDiProva(n) << "Il file %1 è danneggiato o non è un archivio della versione precedente.";
        // Encrypted copies the checking process refuses, or dies on.
        for (const CopiaOstile &c : CopieOstili())
            QTest::newRow(qPrintable(c.nome)) << FileOstile(c.nome) << RifiutoDellaCopia(c);
    }

    void copiaInservibile()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, motivo);
        std::optional<LimitiDiProva> limiti(std::in_place, QString::fromUtf8(QTest::currentDataTag()));
        const QByteArray prima = ImprontaFile(m_a->percorso());
        inserisci({{"Backup.info", info(1, 1)}, {"BkpNeriloVizar.mdb", contenuto}});
        RisposteInOrdine r;
        esegui();
        QCOMPARE(r.testi.size(), 3);
        QCOMPARE(r.testi.last(), "Il ripristino non è stato eseguito:\r" + motivo.arg(QDir(CartellaBackupUtente()).filePath("BkpNeriloVizar.mdb")));
        limiti.reset();
        ChiudiArchivio();
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
        ApriArchivio(m_a->cartella(), ArchivioDiProva::chiave());
    }

    // An old backup whose copy holds a value no copy of ours holds (here
    // the year of a case in words): refused when the copy is checked, before
    // the merge and with no Retry box, the case and the field named, nothing
    // merged, the archive byte for byte as it was.
    void copiaConUnValoreCheNonPuoAvere()
    {
        ArchivioDiProva vecchio;
        PraticaDiProva p;
        p.id = 1;
        p.numero = 101;
        p.danneggiato = QStringLiteral("Dal salvataggio");
        p.ultimaModifica = QStringLiteral("2030-01-01 00:00:00");
        InserisciPratica(vecchio.db(), p);
        vecchio.db().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"AnnoPratica\" = 'duemila'"));
        vecchio.chiudi();
        const QByteArray prima = ImprontaFile(m_a->percorso());
        inserisci({{"Backup.info", info(1, 1)}, {"BkpNeriloVizar.mdb", LeggiFile(vecchio.percorso())}});
        RisposteInOrdine r;
        esegui();
        QCOMPARE(r.testi.size(), 3);
        QCOMPARE(r.testi[2], "Il ripristino non è stato eseguito:\rLa copia " + QDir(CartellaBackupUtente()).filePath("BkpNeriloVizar.mdb")
                                 + " non può essere letta: Pratica n. 101/duemila-1 (Dal salvataggio): Numero non valido nel campo "
                                   "AnnoPratica: \"duemila\".");
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 1);
        ChiudiArchivio();
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
        ApriArchivio(m_a->cartella(), ArchivioDiProva::chiave());
    }

    // A backup of the edition 6 keeps its copy's own name.
    void unSupportoDellaVersione6()
    {
        inserisci({{"Backup.info", info(1, 1, "Salvataggio", "6.0.12")}, {"BkpVizar.mdb", m_copia}, {"BkpNeriloVizar.mdb", "altro"}});
        RisposteInOrdine r;
        esegui();
        QCOMPARE(r.testi.last(), QString("Il ripristino è stato eseguito con successo"));
        QCOMPARE(LeggiFile(QDir(CartellaBackupUtente()).filePath("BkpVizar.mdb")), m_copia);
    }

    void treSupporti()
    {
        inserisci({{"Backup.info", info(3, 1)}, {"BkpNeriloVizar.mdb.1", pezzo(1, 3)}});
        RisposteInOrdine r;
        r.primaDi = [&](const QString &t) {
            for (int k : {2, 3})
                if (t.contains(QStringLiteral("il supporto n. %1 contenente").arg(k)))
                    inserisci({{"Backup.info", info(3, k)}, {"BkpNeriloVizar.mdb." + QString::number(k), pezzo(k, 3)}});
        };
        esegui();
        QCOMPARE(r.testi.last(), QString("Il ripristino è stato eseguito con successo"));
        QCOMPARE(r.testi.size(), 5);
        QCOMPARE(LeggiFile(QDir(CartellaBackupUtente()).filePath("BkpNeriloVizar.mdb")), m_copia);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" = 'Dal salvataggio'"), 3);
        QVERIFY(!QFileInfo::exists(cartellaPezzi()));
    }

    // Cancel when medium 3 is asked for: nothing said, the archive as it
    // was, no pieces folder.
    void annullaAlTerzoSupporto()
    {
        const QByteArray prima = ImprontaFile(m_a->percorso());
        inserisci({{"Backup.info", info(3, 1)}, {"BkpNeriloVizar.mdb.1", pezzo(1, 3)}});
        RisposteInOrdine r;
        r.primaDi = [&](const QString &t) {
            if (t.contains("il supporto n. 2 contenente"))
                inserisci({{"Backup.info", info(3, 2)}, {"BkpNeriloVizar.mdb.2", pezzo(2, 3)}});
            if (t.contains("il supporto n. 3 contenente"))
                r.coda << 1;
        };
        esegui();
        QCOMPARE(r.testi.size(), 4);   // medium 1, the confirmation, medium 2, medium 3
        QVERIFY(r.testi.last().contains("il supporto n. 3 contenente"));
        QVERIFY(!QFileInfo::exists(cartellaPezzi()));
        ChiudiArchivio();
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
        ApriArchivio(m_a->cartella(), ArchivioDiProva::chiave());
    }

    // A medium of another backup, and a first medium that says it is the
    // second, are refused until the right one is in the drive.
    // A Backup.info or a copy on the medium that is no file (a pipe, a link
    // to /dev/zero): the box says what it is, nothing waits on it, Cancel
    // gives up with the archive byte for byte as it was.
    void supportoCheNonEUnFile_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("motivo");
        for (const char *nome : {"Backup.info", "BkpNeriloVizar.mdb"})
            for (const char *tipo : {"collegamento a una pipe nella cartella", "collegamento a /dev/zero"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(nome, tipo)))
                    << nome << tipo
                    << (QByteArray(tipo) == "collegamento a /dev/zero" ? "è un collegamento a qualcosa fuori dalla sua cartella"
                                                                       : "non è un file: è una pipe (FIFO)");
    }
    void supportoCheNonEUnFile()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(QString, motivo);
        inserisci({{"Backup.info", info(1, 1)}, {"BkpNeriloVizar.mdb", m_copia}});
        QFile::remove(QDir(m_unita).filePath(nome));
        QVERIFY(CreaNonFile(QDir(m_unita).filePath(nome), tipo));
        const QByteArray prima = ImprontaFile(m_a->percorso());
        QVERIFY(LimitaMemoria(512));
        const QString rifiuto = QDir(m_unita).filePath(nome) + " " + motivo;
        RisposteInOrdine r;
        // OK to every question, Cancel to the box that names the file.
        r.primaDi = [&](const QString &t) {
            if (t.contains(rifiuto))
                r.coda = {1};
        };
        esegui();
        QVERIFY2(r.testi.filter(rifiuto).size() == 1, qPrintable(r.testi.join("\n")));
        QCOMPARE(r.testi.last(), QString("Il ripristino non è stato eseguito"));
        ChiudiArchivio();
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
        ApriArchivio(m_a->cartella(), ArchivioDiProva::chiave());
    }

    void supportiSbagliati()
    {
        inserisci({{"Backup.info", info(2, 2)}});
        RisposteInOrdine r;
        r.primaDi = [&](const QString &t) {
            if (t.startsWith("Questo non è il supporto n. 1"))
                inserisci({{"Backup.info", info(2, 1)}, {"BkpNeriloVizar.mdb.1", pezzo(1, 2)}});
            if (t.contains("il supporto n. 2 contenente"))
                inserisci({{"Backup.info", info(2, 2, "Un altro salvataggio")}, {"BkpNeriloVizar.mdb.2", "estraneo"}});
            if (t.startsWith("Il supporto inserito appartiene a un altro salvataggio."))
                inserisci({{"Backup.info", info(2, 2)}, {"BkpNeriloVizar.mdb.2", pezzo(2, 2)}});
        };
        esegui();
        QVERIFY(r.testi.contains("Questo non è il supporto n. 1\rInserire il supporto corretto e riprovare"));
        QVERIFY(r.testi.contains("Il supporto inserito appartiene a un altro salvataggio.\r"
                                 "Inserire il supporto n. 2 del salvataggio da ripristinare e riprovare"));
        QCOMPARE(r.testi.last(), QString("Il ripristino è stato eseguito con successo"));
        QCOMPARE(LeggiFile(QDir(CartellaBackupUtente()).filePath("BkpNeriloVizar.mdb")), m_copia);
    }

    // The wrong-medium warnings have a way out besides the right medium:
    // Annulla ends the restore with its warning, the archive as it was.
    void supportoSbagliatoAnnullato_data()
    {
        QTest::addColumn<QString>("avviso");
        QTest::newRow("non il primo") << "Questo non è il supporto n. 1";
        QTest::newRow("di un altro salvataggio") << "Il supporto inserito appartiene a un altro salvataggio.";
    }

    void supportoSbagliatoAnnullato()
    {
        QFETCH(QString, avviso);
        if (avviso.startsWith(QLatin1String("Questo")))
            inserisci({{"Backup.info", info(2, 2)}});
        else
            inserisci({{"Backup.info", info(2, 1)}, {"BkpNeriloVizar.mdb.1", pezzo(1, 2)}});
        const QByteArray prima = ImprontaFile(m_a->percorso());
        int volte = 0;
        {
            RisposteInOrdine r;
            r.primaDi = [&](const QString &t) {
                if (t.contains("il supporto n. 2 contenente"))
                    inserisci({{"Backup.info", info(2, 2, "Un altro salvataggio")}, {"BkpNeriloVizar.mdb.2", "estraneo"}});
                // Seen again, the warning had no way out: the drive is
                // emptied, whose question does have one.
                if (t.startsWith(avviso) && ++volte > 1)
                    inserisci({});
                if (t.startsWith(avviso) || t.contains("non contiene il file"))
                    r.coda = {1};
            };
            esegui();
            QCOMPARE(r.testi.size(), avviso.startsWith(QLatin1String("Questo")) ? 3 : 5);
            QVERIFY(r.testi.at(r.testi.size() - 2).startsWith(avviso));
            QCOMPARE(r.testi.last(), QString("Il ripristino non è stato eseguito"));
        }
        QVERIFY(!QFileInfo::exists(cartellaPezzi()));
        ChiudiArchivio();
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
        ApriArchivio(m_a->cartella(), ArchivioDiProva::chiave());
    }

    // The backup's file a link to a device is told as what it is, never
    // read, never taken for a missing file.
    void salvataggioCheNonEUnFile()
    {
        inserisci({{"Backup.info", info(1, 1)}});
        QVERIFY(QFile::link("/dev/zero", QDir(m_unita).filePath("BkpNeriloVizar.mdb")));
        const QByteArray prima = ImprontaFile(m_a->percorso());
        {
            RisposteInOrdine r;
            r.primaDi = [&](const QString &t) {
                // Annulla in the error box, whatever it says.
                if (t.contains("collegamento a qualcosa fuori") || t.contains("Impossibile trovare il file"))
                    r.coda = {1};
            };
            esegui();
            const QString atteso = QDir(m_unita).filePath("BkpNeriloVizar.mdb")
                + " è un collegamento a qualcosa fuori dalla sua cartella: non viene letto.";
            bool detto = false;
            for (const QString &t : std::as_const(r.testi)) {
                QVERIFY2(!t.contains("Impossibile trovare il file"), qPrintable(t));
                detto = detto || t.contains(atteso);
            }
            QVERIFY2(detto, qPrintable(r.testi.join("\n---\n")));
        }
        ChiudiArchivio();
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
        ApriArchivio(m_a->cartella(), ArchivioDiProva::chiave());
    }

    // A medium taken out while it is read comes back at another mount
    // point: Retry in the error box reads it there (the only medium of its
    // backup, or the second of two).
    void supportoRimontatoAltrove_data()
    {
        QTest::addColumn<int>("supporti");
        QTest::newRow("un supporto") << 1;
        QTest::newRow("secondo di due") << 2;
    }

    void supportoRimontatoAltrove()
    {
        QFETCH(int, supporti);
        const QString altrove = m_tmp.filePath("CHIAVETTA1");
        struct Rimonta
        {
            QString mounts, unita;
            void a(const QString &radice) const
            {
                scrivi(mounts, ("/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + radice + " vfat rw 0 0\n").toUtf8());
            }
            ~Rimonta() { a(unita); }
        } rimonta{m_tmp.filePath("mounts"), m_unita};
        const QString nome = supporti == 1 ? QStringLiteral("BkpNeriloVizar.mdb") : QStringLiteral("BkpNeriloVizar.mdb.2");
        const QByteArray dati = supporti == 1 ? m_copia : pezzo(2, 2);
        // The medium whose copy fails is in the drive without its file.
        if (supporti == 1)
            inserisci({{"Backup.info", info(1, 1)}});
        else
            inserisci({{"Backup.info", info(2, 1)}, {"BkpNeriloVizar.mdb.1", pezzo(1, 2)}});
        RisposteInOrdine r;
        int errori = 0;
        r.primaDi = [&](const QString &t) {
            if (t.contains("il supporto n. 2 contenente"))
                inserisci({{"Backup.info", info(2, 2)}});
            if (!t.startsWith("Si è verificato il seguente errore durante\ril ripristino delle pratiche:"))
                return;
            if (++errori > 1) {
                r.coda << 1;   // still not found: Cancel
                return;
            }
            QDir(m_unita).removeRecursively();
            QDir(altrove).removeRecursively();
            scrivi(QDir(altrove).filePath("Backup.info"), info(supporti, supporti));
            scrivi(QDir(altrove).filePath(nome), dati);
            rimonta.a(altrove);
        };
        esegui();
        QCOMPARE(errori, 1);
        QCOMPARE(r.testi.last(), QString("Il ripristino è stato eseguito con successo"));
        QCOMPARE(LeggiFile(QDir(CartellaBackupUtente()).filePath("BkpNeriloVizar.mdb")), m_copia);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" = 'Dal salvataggio'"), 3);
        QDir(altrove).removeRecursively();
    }

    void senzaSupportoOSenzaPezzi()
    {
        // The drive empty: the question, Cancel, the warning.
        inserisci({});
        {
            RisposteInOrdine r;
            r.coda << 0 << 1;
            esegui();
            QCOMPARE(r.testi, (QStringList{"Inserire nell'unità " + m_unita + " il supporto n. 1 contenente\rle pratiche salvate e fare click sul pulsante OK",
                                           "L'unità non contiene il file\rcon le pratiche salvate.\rInserire il supporto corretto e riprovare",
                                           "Il ripristino non è stato eseguito"}));
        }
        // No medium count: nothing to join, the archive as it was.
        inserisci({{"Backup.info", info(0, 1)}});
        const QByteArray prima = ImprontaFile(m_a->percorso());
        {
            RisposteInOrdine r;
            esegui();
            QCOMPARE(r.testi.last(), QString("Il ripristino non è stato eseguito"));
        }
        QVERIFY(!QFileInfo::exists(cartellaPezzi()));
        ChiudiArchivio();
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
        ApriArchivio(m_a->cartella(), ArchivioDiProva::chiave());
    }

    void nessunaUnitaScelta()
    {
        RisposteInOrdine r;
        r.coda << 1;
        ModaliArchivio modali;
        modali.accoda([](QDialog *d) { QTest::mouseClick(static_cast<UnitaRemovibili *>(d)->cmdAnnulla, Qt::LeftButton); });
        itmRipVecchio_Click(nullptr, {});
        QCOMPARE(r.testi, QStringList{"E' necessario indicare l'unità contenente\ril salvataggio da ripristinare"});
        QVERIFY(!QFileInfo::exists(QDir(CartellaBackupUtente()).filePath("BkpNeriloVizar.mdb")));
    }

    // The pieces joined by their number, whatever order they were written
    // in (and ".10" after ".9"); a gap or a stranger refused.
    void unisciFile()
    {
        QTemporaryDir d;
        const QString pezzi = d.filePath("pezzi");
        QByteArray atteso;
        QList<int> ordine{3, 11, 1, 10, 2, 9, 4, 8, 5, 7, 6};
        for (int k = 1; k <= 11; ++k)
            atteso += QByteArray(100 + k, char('a' + k));
        for (int k : ordine)
            scrivi(pezzi + "/BkpNeriloVizar.mdb." + QString::number(k), QByteArray(100 + k, char('a' + k)));
        const QString bersaglio = d.filePath("BkpNeriloVizar.mdb");
        scrivi(bersaglio, "vecchio");
        QString errore;
        QCOMPARE(UnisciFile(bersaglio, pezzi, false, 11, &errore), 0);
        QCOMPARE(errore, "\"" + bersaglio + "\" già esiste.\rL'operazione verrà annullata");
        QCOMPARE(UnisciFile(bersaglio, pezzi, true, 11, &errore), 11);
        QCOMPARE(LeggiFile(bersaglio), atteso);

        QCOMPARE(UnisciFile(bersaglio, pezzi, true, 12, &errore), 0);
        QCOMPARE(errore, QString("Manca il pezzo n. 12 del salvataggio."));
        QCOMPARE(UnisciFile(bersaglio, pezzi, true, 10, &errore), 0);
        QVERIFY(errore.contains("BkpNeriloVizar.mdb.11"));
        QCOMPARE(LeggiFile(bersaglio), atteso);
        QCOMPARE(UnisciFile(bersaglio, d.filePath("manca"), true, 1, &errore), 0);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"BkpNeriloVizar.mdb"});
    }
};

QTEST_MAIN(TestRipristinoVecchio)
#include "tst_ripristinovecchio.moc"
