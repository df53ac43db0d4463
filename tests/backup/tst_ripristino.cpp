// The backup and restore commands and the restore window, driven as the user
// drives them, on a real archive open as the program's archive: the refusals
// while others are connected, the folder question, the messages; the
// register newest first, the restore of an older copy, Retry and Cancel, the
// deletion of a row and the search for copies the register lacks.

#include "app/ComandiSalvataggio.h"
#include "app/MDIMain.h"
#include "backup/Backup.h"
#include "backup/ComandiBackup.h"
#include "backup/frmRestore.h"
#include "core/Funzioni.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "platform/FileECartelle.h"
#include "support/ArchivioDiProva.h"
#include "support/CartellaChiusa.h"
#include "support/FileDiProva.h"
#include "support/JetDiProva.h"
#include "support/ModaliArchivio.h"
#include "support/PraticheDiProva.h"
#include "support/RisposteMessaggi.h"
#include "ui/PasswordArchivio.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString CartellaCopie = QStringLiteral("Backup Nerilo Roved ediv ivarovu");

void casi(int da, int a, const QString &nome = QStringLiteral("Rossi Mario"))
{
    Database &db = dbArchivio();
    Transaction t(db);
    for (int i = da; i <= a; ++i) {
        PraticaDiProva p;
        p.id = i;
        p.numero = i;
        p.danneggiato = nome;
        InserisciPratica(db, p);
        InserisciAcconto(db, i, i, 10000 * i, QStringLiteral("Acconto"));
    }
    t.commit();
}

QStringList copie(const QString &base)
{
    return QDir(QDir(base).filePath(CartellaCopie)).entryList({QStringLiteral("NeriloVizar*.db")}, QDir::Files);
}

QStringList testi(const RisposteMessaggi &r)
{
    QStringList t;
    for (const MessaggioRegistrato &m : r.messaggi())
        t << m.testo;
    return t;
}

QString cella(QTableWidget *g, int r, int c)
{
    return g->item(r, c) ? g->item(r, c)->text() : QString();
}

} // namespace

class TestRipristino : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchivioDiProva> m_a;
    QStringList m_cartelleScelte;   // answers of the folder chooser, in order
    int m_scelte = 0;

    // One backup through the command into base; the copy's file.
    QString salvaIn(const QString &base)
    {
        m_cartelleScelte = QStringList{base};
        itmGesSalvataggioArchivio_Click(nullptr);
        return QDir(QDir(base).filePath(CartellaCopie)).filePath(copie(base).first());
    }

    // The same, the copy then changed by the script.
    QString salvaECambia(const QString &base, const QString &script)
    {
        const QString file = salvaIn(base);
        Database copia(file, ArchivioDiProva::chiave());
        copia.executeScript(script);
        return file;
    }

private slots:
    void init()
    {
        ArchivioDiProva::Opzioni o;
        o.comeDbArchivio = true;
        m_a = std::make_unique<ArchivioDiProva>(o);
        m_cartelleScelte.clear();
        m_scelte = 0;
        Backup::ImpostaSceltaCartella([this](const QString &) {
            ++m_scelte;
            return m_cartelleScelte.isEmpty() ? QString() : m_cartelleScelte.takeFirst();
        });
        Backup::ImpostaSpazioLibero({});
    }

    void cleanup()
    {
        Backup::ImpostaSceltaCartella({});
        Backup::ImpostaSpazioLibero({});
        m_a.reset();
    }

    void comandoDiSalvataggio()
    {
        casi(1, 4);
        QTemporaryDir base;
        RisposteMessaggi risposte;
        MDIMain w;
        CollegaComandiSalvataggio(w);
        {
            FilePresenza altro(m_a->cartella());   // a second user, connected
            w.voce("itmGesSalvataggioArchivio")->trigger();
            QCOMPARE(testi(risposte), QStringList{"Questa operazione può essere effettuata quando nessun\r"
                                                  "utente è collegato al database (tranne, ovviamente,\r"
                                                  "l'utente che effettua il salvataggio)"});
            QCOMPARE(m_scelte, 0);
        }
        // No folder, then " Si ": nothing written, no message after the question.
        risposte.svuota();
        risposte.accoda(0);
        w.voce("itmGesSalvataggioArchivio")->trigger();
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi()[0].testo, QString("Non è stata indicata la cartella nella quale salvare i dati.\r"
                                                        "Si vuole annullare la procedura?"));
        QCOMPARE(risposte.messaggi()[0].pulsanti, (QStringList{" Si ", "  No  "}));
        QVERIFY(copie(base.path()).isEmpty());

        // No folder, "  No  ", then a folder: one copy, from the toolbar's twin.
        for (const char *voce : {"itmGesSalvataggioArchivio2", "itmGesSalvataggioArchivio"}) {
            risposte.svuota();
            risposte.accoda(1);
            m_cartelleScelte = QStringList{QString(), base.path() + QLatin1Char('/')};
            w.voce(QString::fromLatin1(voce))->trigger();
            QCOMPARE(risposte.messaggi().size(), 2);
            const QString esito = risposte.ultimoTesto();
            QVERIFY2(esito.startsWith("Il salvataggio è stato eseguito con successo.\r\rData: "), qPrintable(esito));
            QVERIFY2(esito.contains("\rCartella: " + base.path() + "\rNumero di pratiche: 4\r\r"), qPrintable(esito));
            QVERIFY(esito.endsWith("Per un futuro agevole ripristino di tali dati nel programma\rè stata memorizzata la cartella di salvataggio"));
            QVERIFY(ArchivioAperto());
        }
        QCOMPARE(copie(base.path()).size(), 2);

        // A drive without room, and a folder that cannot be written.
        risposte.svuota();
        Backup::ImpostaSpazioLibero([](const QString &) { return std::optional<std::int64_t>(1024); });
        m_cartelleScelte = QStringList{base.path()};
        w.voce("itmGesSalvataggioArchivio")->trigger();
        QCOMPARE(risposte.ultimoTesto(), QString("Il salvataggio non è stato eseguito correttamente\ra causa del seguente errore:\r"
                                                 "Non c'è spazio sufficiente sull'unità selezionata"));
        Backup::ImpostaSpazioLibero({});
        QTemporaryDir occupata;
        QFile intralcio(QDir(occupata.path()).filePath(CartellaCopie));
        QVERIFY(intralcio.open(QIODevice::WriteOnly));
        intralcio.close();
        m_cartelleScelte = QStringList{occupata.path()};
        w.voce("itmGesSalvataggioArchivio")->trigger();
        QCOMPARE(risposte.ultimoTesto(), "Il salvataggio non è stato eseguito correttamente\ra causa del seguente errore:\r"
                                         + intralcio.fileName() + " non è una cartella.");
        QCOMPARE(copie(base.path()).size(), 2);
        QCOMPARE(ContaRecord(dbArchivio(), "Salvataggi"), 2);
        QVERIFY(ArchivioAperto());
    }

    void comandoDiRipristinoRifiutato()
    {
        RisposteMessaggi risposte;
        ModaliArchivio modali;
        MDIMain w;
        CollegaComandiSalvataggio(w);
        FilePresenza altro(m_a->cartella());   // a second user, connected
        w.voce("itmRipNuovo2")->trigger();
        QCOMPARE(testi(risposte), QStringList{"Questa operazione può essere effettuata quando nessun\r"
                                              "utente è collegato al database (tranne, ovviamente,\r"
                                              "l'utente che effettua il ripristino)"});
        QVERIFY(modali.aperte().isEmpty());
    }

    // A register row naming the archive itself (or a link to it) names no
    // copy: the restore is refused before the file is read, and nothing of
    // the archive changes.
    void copiaCheELArchivioStesso()
    {
        casi(1, 2);
        const QString collegamento = m_a->cartella() + QStringLiteral("/collegamento.db");
        QVERIFY(QFile::link(m_a->percorso(), collegamento));
        for (const QString &file : {m_a->percorso(), collegamento}) {
            dbArchivio().execute(QStringLiteral("DELETE FROM \"Salvataggi\""));
            dbArchivio().execute(QStringLiteral("INSERT INTO \"Salvataggi\" (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\") "
                                                "VALUES (1, '2024-05-01 10:00:00', ?, 2)"),
                                 file);
            QFile::remove(frmRestore::PercorsoCopiaDiSicurezza());
            RisposteMessaggi risposte;
            frmRestore f;
            f.grdSalvataggi->selectRow(0);
            QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
            QCOMPARE(testi(risposte), QStringList{"Il ripristino non è stato eseguito:\rIl file " + file
                                                  + " non è una copia dell'archivio delle pratiche."});
            QVERIFY(!QFileInfo::exists(frmRestore::PercorsoCopiaDiSicurezza()));
            QCOMPARE(Conta(dbArchivio(), "Pratiche"), 2);
        }
    }

    void registroVuoto()
    {
        frmRestore f;
        QCOMPARE(f.grdSalvataggi->rowCount(), 0);
        QVERIFY(!f.Label1->isVisibleTo(&f));
        QVERIFY(!f.cmdRipristina->isEnabled());
        QVERIFY(!f.cmdCancella->isEnabled());
        QVERIFY(f.cmdRicerca->isEnabled());
        QVERIFY(f.cmdChiudi->isEnabled());
        RisposteMessaggi risposte;
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QVERIFY(risposte.messaggi().isEmpty());
    }

    // Three copies, the oldest restored: its cases come back, with what the
    // archive gained since; the safety copy holds the archive before.
    void ripristinoDellaCopiaPiuVecchia()
    {
        QTemporaryDir base;
        RisposteMessaggi risposte;
        casi(1, 3, QStringLiteral("Prima"));
        for (int n = 0; n < 3; ++n) {
            if (n > 0)
                casi(3 + n, 3 + n, QStringLiteral("Dopo"));
            m_cartelleScelte = QStringList{base.path()};
            itmGesSalvataggioArchivio_Click(nullptr);
            QVERIFY(risposte.ultimoTesto().startsWith("Il salvataggio è stato eseguito con successo."));
        }
        // The cases are lost from the archive after the copies.
        dbArchivio().execute("DELETE FROM \"Acconti\"");
        dbArchivio().execute("DELETE FROM \"Pratiche\"");
        casi(9, 9, QStringLiteral("Nuova"));

        int riapplicate = 0;
        frmRestore f;
        f.riapplicaPreferenze = [&] { ++riapplicate; };
        QCOMPARE(f.grdSalvataggi->rowCount(), 3);
        QVERIFY(f.grdSalvataggi->isColumnHidden(0));
        QVERIFY(f.Label1->isVisibleTo(&f));
        QVERIFY(f.cmdRipristina->isEnabled());
        QStringList numeri;
        for (int r = 0; r < 3; ++r) {
            numeri << cella(f.grdSalvataggi, r, 3);
            QCOMPARE(cella(f.grdSalvataggi, r, 4), VersioneProgramma());
            QVERIFY(cella(f.grdSalvataggi, r, 2).startsWith(QDir(base.path()).filePath(CartellaCopie) + "/NeriloVizar_"));
        }
        QCOMPARE(numeri, (QStringList{"5", "4", "3"}));

        risposte.svuota();
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QString("E' necessario selezionare un backup"));

        f.grdSalvataggi->selectRow(2);
        risposte.svuota();
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(testi(risposte), QStringList{"Il ripristino è stato eseguito con successo"});
        QCOMPARE(riapplicate, 1);
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 4);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" = 'Prima'"), 3);
        QCOMPARE(Conta(dbArchivio(), "Acconti"), 4);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"IDPratica\" IN (10, 11, 12)"), 3);   // added under new keys
        Database sicurezza(frmRestore::PercorsoCopiaDiSicurezza(), ArchivioDiProva::chiave());
        QCOMPARE(Conta(sicurezza, "Pratiche"), 1);
        // The window stays open with its grid as it was.
        QCOMPARE(f.grdSalvataggi->rowCount(), 3);
    }

    void erroreDuranteIlRipristino()
    {
        QTemporaryDir base;
        RisposteMessaggi risposte;
        casi(1, 2);
        // A value the archive's field cannot hold, written into the copy.
        const QString file = salvaECambia(base.path(), "UPDATE \"Pratiche\" SET \"NumeroPratica\" = 50, \"Età\" = 70000 WHERE \"IDPratica\" = 2");
        frmRestore f;
        f.grdSalvataggi->selectRow(0);
        risposte.svuota();
        risposte.accoda(0);   // Retry: the same step fails again
        risposte.accoda(1);   // Cancel
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 3);
        QVERIFY(risposte.messaggi()[0].titolo.startsWith("Errore #"));
        QVERIFY2(risposte.messaggi()[0].testo.startsWith("Si è verificato il seguente errore durante\ril ripristino delle pratiche:\r\""),
                 qPrintable(risposte.messaggi()[0].testo));
        QCOMPARE(risposte.messaggi()[0].pulsanti, (QStringList{"&Riprova", "&Annulla"}));
        // The box names the case and the table of the row that fails.
        QVERIFY2(risposte.messaggi()[0].testo.endsWith("\"\r\rPratica n. 50/2024-1 (Rossi Mario), tabella Pratiche"),
                 qPrintable(risposte.messaggi()[0].testo));
        QCOMPARE(risposte.messaggi()[1].testo, risposte.messaggi()[0].testo);
        QCOMPARE(risposte.ultimoTesto(), QString("Il ripristino non è stato eseguito"));
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 2);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"NumeroPratica\" = 50"), 0);
        QVERIFY(!dbArchivio().inTransazione());

        // A register row whose copy is gone.
        QFile::remove(file);
        risposte.svuota();
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), "Il percorso " + file + "\rnon contiene alcun file di salvataggio");
    }

    // A copy holding a value no copy of ours holds (a date that is no day of
    // the calendar): refused when the copy is checked, before the merge and
    // with no Retry box, the case and the field named, nothing merged, the
    // archive byte for byte as it was.
    void valoreCheUnaCopiaNonHa()
    {
        QTemporaryDir base;
        RisposteMessaggi risposte;
        casi(1, 2);
        const QString file = salvaECambia(base.path(), "UPDATE \"Pratiche\" SET \"DataSinistro\" = '2023-02-29', "
                                                       "\"Danneggiato\" = 'Dalla copia', \"UltimaModifica\" = '2030-01-01 10:00:00' WHERE \"IDPratica\" = 2");
        const QByteArray prima = ImprontaFile(m_a->percorso());
        frmRestore f;
        f.grdSalvataggi->selectRow(0);
        risposte.svuota();
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.ultimoTesto(), "Il ripristino non è stato eseguito:\rLa copia " + file
                                             + " non può essere letta: Pratica n. 2/2024-1 (Dalla copia): Data non valida nel campo "
                                               "DataSinistro: \"2023-02-29\".");
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" = 'Rossi Mario'"), 2);
        QVERIFY(!dbArchivio().inTransazione());
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
    }

    // A copy holding two cases with one number, year and progressive (as
    // the Windows edition's can) and an advance of a case it lacks: the
    // restore completes; its message lists the case kept under a new
    // progressive and the row left out.
    void copiaConTerneRipetute()
    {
        QTemporaryDir base;
        RisposteMessaggi risposte;
        casi(1, 1);
        const QString file = QDir(base.path()).filePath("NeriloVizar_2024-05-01_10-00-00.db");
        {
            ArchivioDiProva c;
            InserisciTernaRipetuta(c.db());
            InserisciAcconto(c.db(), 9, 99, 900, QStringLiteral("orfano"));
            c.chiudi();
            QVERIFY(QFile::copy(c.percorso(), file));
        }
        dbArchivio().execute("INSERT INTO \"Salvataggi\" (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\") VALUES (1, '2024-05-01 10:00:00', ?, 3)",
                             file);
        frmRestore f;
        f.grdSalvataggi->selectRow(0);
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(testi(risposte),
                 QStringList{"Il ripristino è stato eseguito, ma alcune righe della copia non sono state ripristinate.\r\r"
                             "La copia conteneva più pratiche con lo stesso numero, anno e progressivo: le seguenti sono state "
                             "ripristinate con il primo progressivo libero del loro numero e anno:\r"
                             "pratica n. 5/2024 (Secondo): dal progressivo 1 al progressivo 2\r\r"
                             "Non sono state ripristinate le righe seguenti della copia, che non si possono attribuire con certezza "
                             "a una sua pratica:\r"
                             "tabella Acconti, IDAcconto 9: la pratica con IDPratica 99 non è nella copia"});
        QCOMPARE(risposte.messaggi().last().tipo, TipoMessaggio::Avviso);
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 4);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"NumeroPratica\" = 5 AND \"ProgressivoPratica\" = 1 AND \"Danneggiato\" = 'Primo'"), 1);
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"NumeroPratica\" = 5 AND \"ProgressivoPratica\" = 2 AND \"Danneggiato\" = 'Secondo'"), 1);
        QCOMPARE(Conta(dbArchivio(), "Acconti"), 4);
    }

    // A copy without the table of the advances is refused, in words about
    // the copy, before anything changes.
    void copiaIncompleta()
    {
        QTemporaryDir base;
        RisposteMessaggi risposte;
        casi(1, 2);
        const QString file = salvaECambia(base.path(), "DROP TABLE \"Acconti\"");
        QFile::remove(frmRestore::PercorsoCopiaDiSicurezza());
        dbArchivio().execute("DELETE FROM \"Pratiche\" WHERE \"IDPratica\" = 2");
        frmRestore f;
        f.grdSalvataggi->selectRow(0);
        risposte.svuota();
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(testi(risposte), QStringList{"Il ripristino non è stato eseguito:\rLa copia " + file
                                              + " non contiene la tabella Acconti: non è una copia completa dell'archivio."});
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 1);
        QVERIFY(!QFileInfo::exists(frmRestore::PercorsoCopiaDiSicurezza()));
    }

    // A copy made under another key asks for its password once: a password
    // a person chose, or the 64 digits of another installation's key (its
    // raw key) kept from that computer's settings.
    void copiaConUnAltraChiave_data()
    {
        QTest::addColumn<QString>("altraChiave");
        QTest::newRow("una password") << "ChiaveDiUnAltroComputer";
        QTest::newRow("la chiave di un'altra installazione") << GeneraChiaveArchivio();
    }

    void copiaConUnAltraChiave()
    {
        QFETCH(QString, altraChiave);
        QTemporaryDir base;
        RisposteMessaggi risposte;
        casi(1, 2);
        const QString file = salvaIn(base.path());
        {
            Database copia(file, ArchivioDiProva::chiave());
            copia.cambiaChiave(altraChiave);
            QCOMPARE(copia.formaChiave(), altraChiave.size() == 64 ? FormaChiave::Grezza : FormaChiave::Derivata);
            copia.execute("UPDATE \"Pratiche\" SET \"Danneggiato\" = 'Altrove', \"UltimaModifica\" = '2030-01-01 00:00:00'");
        }
        frmRestore f;
        f.grdSalvataggi->selectRow(0);
        QStringList domande;
        QString password = "sbagliata";
        ImpostaRisponditorePasswordArchivio([&](const QString &percorso) -> std::optional<QString> {
            domande << percorso;
            return password;
        });
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(domande, QStringList{file});
        QCOMPARE(risposte.ultimoTesto(), "Il ripristino non è stato eseguito:\rLa password indicata non apre la copia " + file + ".");
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" = 'Altrove'"), 0);

        password = altraChiave;
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(domande.size(), 2);
        QCOMPARE(risposte.ultimoTesto(), QString("Il ripristino è stato eseguito con successo"));
        QCOMPARE(Conta(dbArchivio(), "Pratiche", "\"Danneggiato\" = 'Altrove'"), 2);
        ImpostaRisponditorePasswordArchivio({});
    }

    // A register row of the Windows edition names a folder whose copy is a
    // Jet file: it is read through the Jet reader and merged alike. A Jet
    // file with this program's tables cannot be made here, so the sample
    // Jet file stands in: it is opened by the Jet reader and, lacking the
    // case tables, refused as no copy of the archive before anything changes.
    void copiaDellaVersionePerWindows()
    {
        const QString nwind = QDir(qEnvironmentVariable("NERILO_FIXTURES", "/work/shared/fixtures")).filePath("jet/nwind-jet3.mdb");
        if (!QFileInfo::exists(nwind))
            QSKIP("the Jet fixtures are not at hand (NERILO_FIXTURES)");
        QTemporaryDir base;
        const QString cartella = QDir(base.path()).filePath(CartellaCopie);
        QDir().mkpath(cartella);
        QVERIFY(QFile::copy(nwind, QDir(cartella).filePath("NeriloVizar.mdb")));
        casi(1, 2);
        {
            Database &db = dbArchivio();
            Transaction t(db);
            db.execute("INSERT INTO \"Salvataggi\" (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\") VALUES (1, '2008-01-01 10:00:00', ?, 12)",
                       cartella);
            t.commit();
        }
        RisposteMessaggi risposte;
        frmRestore f;
        QCOMPARE(cella(f.grdSalvataggi, 0, 2), cartella);
        f.grdSalvataggi->selectRow(0);
        QTest::mouseClick(f.cmdRipristina, Qt::LeftButton);
        QCOMPARE(testi(risposte), QStringList{"Il ripristino non è stato eseguito:\rIl file " + QDir(cartella).filePath("NeriloVizar.mdb")
                                              + " non è una copia dell'archivio delle pratiche."});
        QCOMPARE(Conta(dbArchivio(), "Pratiche"), 2);
    }

    // What the start found of interrupted backups is shown whole in the
    // restore window, however long the account (two copies completed, the
    // half copies of two folders of long names removed): its label holds
    // the text and covers neither the list nor the buttons.
    void salvataggiInterrottiPerIntero()
    {
        casi(1, 2);
        QTemporaryDir base;
        RisposteMessaggi risposte;
        QProcess finito;
        finito.start(QStringLiteral("true"));
        QVERIFY(finito.waitForStarted());
        const qint64 morto = finito.processId();
        QVERIFY(finito.waitForFinished());
        int giorno = 1;
        for (const char *nome : {"Studio legale associato Rossi Bianchi e Verdi/Archivio delle pratiche dell'anno 2024",
                                 "Condivisa di rete dello studio/Copie di sicurezza settimanali delle pratiche"}) {
            QVERIFY(QDir().mkpath(base.filePath(QString::fromUtf8(nome))));
            const QString copia = salvaIn(base.filePath(QString::fromUtf8(nome)));
            const QString cartella = QFileInfo(copia).absolutePath();
            // A backup killed once its row named its checked copy, and one killed before its row.
            const QString provvisoria = QDir(cartella).filePath(QStringLiteral(".NeriloVizar.%1.%2.00ff00ff00ff00ff.tmp").arg(HostPerNomeFile()).arg(morto));
            QVERIFY(QFile::copy(copia, provvisoria));
            dbArchivio().execute("INSERT INTO \"Salvataggi\" (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\") "
                                 "VALUES ((SELECT MAX(\"IDBackup\") + 1 FROM \"Salvataggi\"), ?, ?, 2)",
                                 QStringLiteral("2024-05-0%1 10:00:00").arg(giorno++), provvisoria);
            QVERIFY(ScriviFile(QDir(cartella).filePath(QStringLiteral(".NeriloVizar.%1.%2.1234567812345678.tmp").arg(HostPerNomeFile()).arg(morto)),
                               "mezza copia"));
        }
        const RiordinoSalvataggi riordino = RiordinaSalvataggiInterrotti(dbArchivio());
        QCOMPARE(riordino.completate.size(), 2);
        QCOMPARE(riordino.rimossi.size(), 2);
        {
            frmRestore f;
            f.show();
            QLabel *l = f.lblSalvataggiInterrotti;
            QVERIFY(l->isVisible());
            QCOMPARE(l->text(), riordino.testo());
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(QStringLiteral("%1 < %2").arg(l->height()).arg(l->heightForWidth(l->width()))));
            QVERIFY(!l->geometry().intersects(f.grdSalvataggi->geometry()));
            for (QPushButton *b : {f.cmdRicerca, f.cmdRipristina, f.cmdCancella, f.cmdChiudi})
                QVERIFY(!l->geometry().intersects(b->geometry()));
            QCOMPARE(f.grdSalvataggi->rowCount(), 4);
        }
        // Nothing is left for a later window to tell.
        QVERIFY(RiordinaSalvataggiInterrotti(dbArchivio()).vuoto());
    }

    // A Windows edition's copy that makes libmdb crash or loop: refused as
    // damaged with no Retry box, the archive as it was, the window usable.
    void copiaDellaVersionePerWindowsDanneggiata_data() { DatiJetDanneggiati(); }

    void copiaDellaVersionePerWindowsDanneggiata()
    {
        QFETCH(QString, nome);
        QTemporaryDir base;
        const QString cartella = QDir(base.path()).filePath(CartellaCopie);
        const QString file = QDir(cartella).filePath("NeriloVizar.mdb");
        QVERIFY(ScriviFile(file, JetDiProva(nome)));
        casi(1, 2);
        {
            Database &db = dbArchivio();
            Transaction t(db);
            db.execute("INSERT INTO \"Salvataggi\" (\"IDBackup\", \"Data\", \"Percorso\", \"Pratiche\") VALUES (1, '2008-01-01 10:00:00', ?, 6)",
                       cartella);
            t.commit();
        }
        const QByteArray prima = ImprontaFile(m_a->percorso());
        RisposteMessaggi risposte;
        frmRestore w;
        w.show();
        w.grdSalvataggi->selectRow(0);
        QTest::mouseClick(w.cmdRipristina, Qt::LeftButton);
        QCOMPARE(testi(risposte), QStringList{"Il ripristino non è stato eseguito:\rIl file " + file
                                              + " è danneggiato o non è un archivio della versione precedente."});
        QCOMPARE(ImprontaFile(m_a->percorso()), prima);
        QVERIFY(w.isVisible());
        QVERIFY(w.cmdRipristina->isEnabled());
    }

    void cancellazioneERicerca()
    {
        QTemporaryDir base;
        RisposteMessaggi risposte;
        ModaliArchivio modali;
        casi(1, 2);
        for (const QString &cartella : {base.filePath("a"), base.filePath("b/c")}) {
            QDir().mkpath(cartella);
            m_cartelleScelte = QStringList{cartella};
            itmGesSalvataggioArchivio_Click(nullptr);
        }
        frmRestore f;
        QCOMPARE(f.grdSalvataggi->rowCount(), 2);
        const QString cancellata = cella(f.grdSalvataggi, 0, 2);

        risposte.svuota();
        QTest::mouseClick(f.cmdCancella, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QString("E' necessario selezionare un salvataggio"));
        f.grdSalvataggi->selectRow(0);
        risposte.accoda(1);   // No
        QTest::mouseClick(f.cmdCancella, Qt::LeftButton);
        QCOMPARE(risposte.ultimoTesto(), QString("Si conferma l'eliminazione del salvataggio selezionato?\r\r"
                                                 "(Verrà eliminata solo la riga di questa tabella. Per\r"
                                                 "eliminare fisicamente i file relativi a questo salvataggio\r"
                                                 "procedere manualmente)"));
        QCOMPARE(risposte.messaggi().last().predefinito, 1);   // No is the default
        QCOMPARE(f.grdSalvataggi->rowCount(), 2);
        risposte.accoda(0);   // Yes
        QTest::mouseClick(f.cmdCancella, Qt::LeftButton);
        QCOMPARE(f.grdSalvataggi->rowCount(), 1);
        QCOMPARE(ContaRecord(dbArchivio(), "Salvataggi"), 1);
        QVERIFY(QFileInfo::exists(cancellata));

        // A folder without copies: the message, then the folder question again.
        QTemporaryDir vuota;
        risposte.svuota();
        risposte.accoda(0);   // the message
        risposte.accoda(0);   // " Si " after the second, empty choice
        m_cartelleScelte = QStringList{vuota.path()};
        QTest::mouseClick(f.cmdRicerca, Qt::LeftButton);
        QCOMPARE(testi(risposte), (QStringList{"Non sono stati trovati archivi precedentemente salvati\rnella cartella indicata (" + vuota.path() + ")",
                                               "Non è stata indicata la cartella nella quale cercare i dati salvati.\rSi vuole annullare la procedura?"}));

        // The search from the top finds both copies and registers only the
        // one the register lacks, with the file's date and version 0.0.0; a
        // file that is no copy is left out and named.
        QFile falsa(base.filePath("b/" + CartellaCopie + "/NeriloVizar_rotta.db"));
        QDir().mkpath(QFileInfo(falsa).path());
        QVERIFY(falsa.open(QIODevice::WriteOnly));
        falsa.write(QByteArray(4096, 'x'));
        falsa.close();
        risposte.svuota();
        m_cartelleScelte = QStringList{base.path()};
        QTest::mouseClick(f.cmdRicerca, Qt::LeftButton);
        QCOMPARE(f.grdSalvataggi->rowCount(), 2);
        QCOMPARE(ContaRecord(dbArchivio(), "Salvataggi"), 2);
        QCOMPARE(ContaRecord(dbArchivio(), "Salvataggi", "\"Percorso\" = ? AND \"Versione_Major\" = 0 AND \"Pratiche\" = 2", {cancellata}), 1);
        QCOMPARE(risposte.ultimoTesto(), "Le copie seguenti non si possono leggere e non sono state registrate:\r" + falsa.fileName());
        QVERIFY(f.Label1->isVisibleTo(&f));
        QVERIFY(!f.lblAttendere->isVisibleTo(&f));

        // The same search again: nothing new.
        m_cartelleScelte = QStringList{base.path()};
        QTest::mouseClick(f.cmdRicerca, Qt::LeftButton);
        QCOMPARE(ContaRecord(dbArchivio(), "Salvataggi"), 2);

        // Deleting every row leaves the buttons disabled and the label shown.
        for (int i = 0; i < 2; ++i) {
            f.grdSalvataggi->selectRow(0);
            risposte.accoda(0);
            QTest::mouseClick(f.cmdCancella, Qt::LeftButton);
        }
        QCOMPARE(f.grdSalvataggi->rowCount(), 0);
        QVERIFY(!f.cmdRipristina->isEnabled() && !f.cmdCancella->isEnabled());
        QVERIFY(f.Label1->isVisibleTo(&f));
        QCOMPARE(modali.inattese(), 0);
    }

    // A folder the search cannot read is told in the search's words; the
    // search goes on and registers the copy found beside it.
    void ricercaOltreUnaCartellaIllegibile()
    {
        QTemporaryDir base;
        RisposteMessaggi risposte;
        casi(1, 1);
        m_cartelleScelte = QStringList{base.filePath("a")};
        QDir().mkpath(base.filePath("a"));
        itmGesSalvataggioArchivio_Click(nullptr);
        dbArchivio().execute("DELETE FROM \"Salvataggi\"");
        CartellaChiusa chiusa(base.filePath("b"));
        if (!chiusa.chiusa())
            QSKIP("the folder stays readable here: nothing to show");
        frmRestore f;
        risposte.svuota();
        m_cartelleScelte = QStringList{base.path()};
        QTest::mouseClick(f.cmdRicerca, Qt::LeftButton);
        QCOMPARE(testi(risposte), QStringList{"Permesso negato\r\nin Lesvara.Funzioni.CercaFile at line 4\r\n(file: "
                                              + base.filePath("b") + ")"});
        QCOMPARE(risposte.messaggi().first().tipo, TipoMessaggio::Semplice);   // a plain OK box
        QCOMPARE(f.grdSalvataggi->rowCount(), 1);
        QCOMPARE(ContaRecord(dbArchivio(), "Salvataggi"), 1);
    }

    // "C&hiudi" during a search stops the walk and closes the window;
    // nothing is registered.
    void chiudiDuranteLaRicerca()
    {
        QTemporaryDir base;
        RisposteMessaggi risposte;
        casi(1, 1);
        for (int i = 0; i < 400; ++i)
            for (int j = 0; j < 10; ++j)
                QDir().mkpath(base.filePath(QString("d%1/e%2").arg(i, 3, 10, QChar('0')).arg(j)));
        m_cartelleScelte = QStringList{base.filePath("d399/e9")};
        itmGesSalvataggioArchivio_Click(nullptr);
        dbArchivio().execute("DELETE FROM \"Salvataggi\"");
        risposte.svuota();

        frmRestore f;
        f.show();
        bool premuto = false;
        Backup::ImpostaSceltaCartella([&](const QString &) {
            QTimer::singleShot(0, &f, [&] {
                premuto = f.ricercaInCorso();
                QTest::mouseClick(f.cmdChiudi, Qt::LeftButton);
            });
            return base.path();
        });
        QTest::mouseClick(f.cmdRicerca, Qt::LeftButton);
        QVERIFY(premuto);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(ContaRecord(dbArchivio(), "Salvataggi"), 0);
        QVERIFY(risposte.messaggi().isEmpty());
    }
};

QTEST_MAIN(TestRipristino)
#include "tst_ripristino.moc"
