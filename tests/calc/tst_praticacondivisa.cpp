// One case in two programs on one data folder: this test is program A, and
// the same executable started again is program B, driven step by step
// through files in the data folder. The second to open the case is told it
// is open elsewhere; a save after the other's is told who saved and when,
// and writes only what the user chooses; a case open in one program is not
// deleted by the other, and the claim ends with the program that held it.
#include "calc/CalcoloVizar.h"
#include "cases/ArchivioPratiche.h"
#include "cases/DatiPratica.h"
#include "cases/Pratiche.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "support/FinestraCalcolo.h"
#include "support/ModaliArchivio.h"
#include "support/RisposteMessaggi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

const QString strNumero = QStringLiteral("1");
const QString strAnno = QStringLiteral("2025");

QString fileComando(const QString &cartella, int passo) { return cartella + QStringLiteral("/comando-%1").arg(passo); }
QString fileEsito(const QString &cartella, int passo) { return cartella + QStringLiteral("/esito-%1").arg(passo); }

void scriviFile(const QString &percorso, const QString &testo)
{
    QFile f(percorso + QStringLiteral(".tmp"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(testo.toUtf8());
        f.close();
        QFile::rename(f.fileName(), percorso);
    }
}

QString leggiFile(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// PraticaCorrente on the stored case, as the case list and its header leave it.
void scegliPratica(qint32 id)
{
    AzzeraDatiPratica();
    PraticaCorrente().lngIDPratica = id;
    RileggiIntestazionePratica(dbArchivio(), PraticaCorrente());
}

// The stored days of the case: GiorniITA (B's change) and GiorniITP1 (A's).
std::pair<qint64, qint64> giorni(qint32 id)
{
    Statement s = dbArchivio().prepare(QStringLiteral("SELECT \"GiorniITA\", \"GiorniITP1\" FROM \"Pratiche\" WHERE \"IDPratica\" = ?"));
    s.bind(1, static_cast<qint64>(id));
    if (!s.step())
        return {-1, -1};
    return {s.int64(0).value_or(0), s.int64(1).value_or(0)};
}

// ------------------------------------------------------------ program B

int programmaB()
{
    const QString cartella = qEnvironmentVariable("NERILO_CARTELLA_B");
    const qint32 id = qEnvironmentVariableIntValue("NERILO_PRATICA_B");
    ImpostaDataOggi(QDate(2024, 2, 1));
    Funzioni().strSimboloEuro = QStringLiteral("€");
    ApriArchivio(cartella, strPasswordArchivioPredefinita);
    RisposteMessaggi risposte;
    std::unique_ptr<CalcoloVizar> w;
    for (int passo = 0;; ++passo) {
        QElapsedTimer attesa;
        attesa.start();
        while (!QFile::exists(fileComando(cartella, passo))) {
            if (attesa.elapsed() > 60000)
                return 3;
            QTest::qWait(20);
        }
        const QString comando = leggiFile(fileComando(cartella, passo));
        risposte.svuota();
        if (comando == QLatin1String("apri")) {
            scegliPratica(id);
            w = RiapriPratica();
        } else if (comando == QLatin1String("registra")) {
            Digita(w->txtGiorniITA, QStringLiteral("20"));
            w->RegistraPratica();
        } else if (comando == QLatin1String("chiudi")) {
            w.reset();
        } else if (comando == QLatin1String("cancella")) {
            QString azione;
            int scelta = 0;
            Pratiche elenco(&azione, &scelta);
            elenco.strPraticheDaVisualizzare = QStringLiteral("0");
            elenco.Form_Load();
            elenco.selezionaRiga(0);
            risposte.accoda(0);   // "Sì" to the confirmation
            elenco.cmdMenu_Nuovo_Click(2);
        } else if (comando == QLatin1String("nuova")) {
            w = ApriNuovaPratica(0, false, QStringLiteral("2"), strAnno);
            Digita(w->txtGiorniITA, QStringLiteral("40"));
            w->RegistraPratica();
        } else if (comando == QLatin1String("precedente")) {
            // An earlier version: it sees no claim, keeps no record of the
            // keys given nor any save counter, gives the deleted case's key
            // (the highest + 1) to its new case, saved in the same second.
            Database &db = dbArchivio();
            Transaction t(db);
            const QString quando = db.scalar(QStringLiteral("SELECT \"UltimaModifica\" FROM \"Pratiche\" WHERE \"IDPratica\" = ?"),
                                             static_cast<qint64>(id))->toString();
            for (const char *tabella : {"Pratiche", "SpeseDanniMateriali", "Acconti"})
                db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"IDPratica\" = ?").arg(QLatin1String(tabella)), static_cast<qint64>(id));
            const qint64 chiave = db.scalar(QStringLiteral("SELECT IFNULL(MAX(\"IDPratica\"), 0) + 1 FROM \"Pratiche\""))->toLongLong();
            db.execute(QStringLiteral("INSERT INTO \"Pratiche\" (\"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", "
                                      "\"UltimaModifica\", \"Danneggiato\", \"GiorniITA\", \"TipoPratica\") VALUES (?, 2, 2025, 1, ?, ?, 40, 0)"),
                       chiave, quando, QStringLiteral("Bianchi Anna"));
            t.commit();
        } else if (comando == QLatin1String("fine")) {
            w.reset();
            ChiudiArchivio();
            return 0;
        }
        QStringList testi;
        for (const MessaggioRegistrato &m : risposte.messaggi())
            testi << m.testo;
        scriviFile(fileEsito(cartella, passo), testi.join(QStringLiteral("\n--\n")));
    }
}

// The other program, as program A drives it.
class ProgrammaB
{
public:
    ProgrammaB(const QString &cartella, qint32 id) : m_cartella(cartella)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NERILO_CARTELLA_B"), cartella);
        env.insert(QStringLiteral("NERILO_PRATICA_B"), QString::number(id));
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QCoreApplication::applicationFilePath(), {});
    }
    ~ProgrammaB()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(10000);
        }
    }
    // Runs a step and gives the messages B showed ("#nessuna risposta" when it did not answer).
    QString esegui(const QString &comando)
    {
        const int passo = m_passo++;
        scriviFile(fileComando(m_cartella, passo), comando);
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(fileEsito(m_cartella, passo))) {
            if (t.elapsed() > 60000 || m_p.state() == QProcess::NotRunning)
                return QStringLiteral("#nessuna risposta");
            m_p.waitForFinished(20);
        }
        return leggiFile(fileEsito(m_cartella, passo));
    }
    bool termina()
    {
        esegui(QStringLiteral("fine"));
        const bool finito = (m_p.state() == QProcess::NotRunning || m_p.waitForFinished(30000)) && m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0;
        if (!finito)
            qWarning("programma B: stato %d, codice %d", int(m_p.exitStatus()), m_p.exitCode());
        return finito;
    }
    void uccidi()
    {
        ::kill(static_cast<pid_t>(m_p.processId()), SIGKILL);
        m_p.waitForFinished(10000);
    }

private:
    QProcess m_p;
    QString m_cartella;
    int m_passo = 0;
};

} // namespace

class TestPraticaCondivisa : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProvaFinestraCalcolo> m_prova;
    std::unique_ptr<ArchivioCalcolo> m_archivio;
    qint32 m_id = -1;

    // Program A's window on the case, opened by nobody else.
    std::unique_ptr<CalcoloVizar> apriInA(RisposteMessaggi &risposte)
    {
        scegliPratica(m_id);
        auto w = RiapriPratica();
        [&] { QVERIFY2(w->bAperta && risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto())); }();
        return w;
    }

    QString testoApertaAltrove() const
    {
        return QStringLiteral("La pratica 1/2025 è aperta anche in un altro programma (utente %1, computer %2).")
            .arg(NomeUtenteWindows(), NomeComputer());
    }

private slots:
    void init()
    {
        m_archivio.reset();
        m_prova = std::make_unique<ProvaFinestraCalcolo>();
        m_archivio = std::make_unique<ArchivioCalcolo>();
        RisposteMessaggi risposte;
        auto w = ApriNuovaPraticaConDate(QStringLiteral("15-06-2020"), QStringLiteral("01-02-2024"), 0, false);
        PraticaCorrente().strNumeroPratica = strNumero;
        PraticaCorrente().strAnnoPratica = strAnno;
        Digita(w->txtGiorniITA, QStringLiteral("10"));
        QCOMPARE(w->RegistraPratica(), CalcoloVizar::EsitoSalvataggio::Registrata);
        m_id = PraticaCorrente().lngIDPratica;
        QVERIFY(m_id > 0);
        QCOMPARE(giorni(m_id), std::make_pair(qint64(10), qint64(0)));
    }
    void cleanup()
    {
        m_archivio.reset();
        m_prova.reset();
    }

    // A opens the case, then B: B is told; B saves 20 days, then A saves 6
    // days of its own. A is told who saved and when, and the archive holds
    // what A chose: its own version, the other's, or (cancel) the other's
    // with A's window still holding its change.
    void registrazioneDopoLAltro_data()
    {
        QTest::addColumn<int>("scelta");
        QTest::addColumn<bool>("dallaChiusura");
        QTest::addColumn<qint64>("giorniITA");
        QTest::addColumn<qint64>("giorniITP");
        QTest::newRow("registra questa versione") << 0 << false << qint64(10) << qint64(6);
        QTest::newRow("ricarica l'altra versione") << 1 << false << qint64(20) << qint64(0);
        QTest::newRow("annulla") << 2 << false << qint64(20) << qint64(0);
        QTest::newRow("chiusura: registra questa versione") << 0 << true << qint64(10) << qint64(6);
        QTest::newRow("chiusura: ricarica l'altra versione") << 1 << true << qint64(20) << qint64(0);
        QTest::newRow("chiusura: annulla") << 2 << true << qint64(20) << qint64(0);
    }
    void registrazioneDopoLAltro()
    {
        QFETCH(int, scelta);
        QFETCH(bool, dallaChiusura);
        QFETCH(qint64, giorniITA);
        QFETCH(qint64, giorniITP);
        RisposteMessaggi risposte;
        auto w = apriInA(risposte);
        QVERIFY(w->bAperta);

        ProgrammaB b(m_archivio->cartella(), m_id);
        QCOMPARE(b.esegui(QStringLiteral("apri")).section(QStringLiteral("\r\r"), 0, 0), testoApertaAltrove());
        QCOMPARE(b.esegui(QStringLiteral("registra")), QString());
        QCOMPARE(giorni(m_id), std::make_pair(qint64(20), qint64(0)));
        const VersionePratica diB = *LeggiVersionePratica(dbArchivio(), m_id);
        QCOMPARE(diB.strUtente, NomeUtenteWindows());
        QCOMPARE(diB.contatore, qint64(2));

        Digita(w->txtGiorniITP[0], QStringLiteral("6"));
        QVERIFY(w->bPraticaModificata);
        risposte.svuota();
        if (dallaChiusura) {
            risposte.accoda(0);   // "Sì, ma prima registra"
            risposte.accoda(scelta);
            w->cmdPulsante_Nuovo[2]->click();
        } else {
            risposte.accoda(scelta);
            w->cmdPulsante_Nuovo[1]->click();
        }
        const MessaggioRegistrato &domanda = risposte.messaggi().last();
        const QString quando = TestoUltimaModifica(diB.strUltimaModifica);
        QCOMPARE(domanda.testo.section(QStringLiteral("\r\r"), 0, 0),
                 QStringLiteral("La pratica 1/2025 è stata registrata dall'utente %1 (computer %2) il %3 alle %4, "
                                "dopo che questa finestra l'ha aperta.")
                     .arg(NomeUtenteWindows(), NomeComputer(), quando.left(10), quando.mid(11)));
        QCOMPARE(domanda.pulsanti, (QStringList{"Registra questa versione", "Ricarica l'altra versione", "Annulla"}));
        QCOMPARE(domanda.predefinito, 2);
        QCOMPARE(risposte.messaggi().size(), dallaChiusura ? 2 : 1);
        QCOMPARE(giorni(m_id), std::make_pair(giorniITA, giorniITP));

        if (scelta == 2) {
            // Nothing written, nothing lost: the window stays, modified.
            QVERIFY(w->isVisible());
            QVERIFY(w->bPraticaModificata);
            QCOMPARE(w->txtGiorniITP[0]->text(), QStringLiteral("6"));
        } else {
            // "Registra" keeps the window open; the closing and a reload close it.
            QCOMPARE(w->isVisible(), scelta == 0 && !dallaChiusura);
            QVERIFY(!w->bPraticaModificata);
            QCOMPARE(w->bRicaricaPratica, scelta == 1 && !dallaChiusura);
        }
        if (scelta == 0) {
            const VersionePratica diA = *LeggiVersionePratica(dbArchivio(), m_id);
            QCOMPARE(diA.contatore, qint64(3));
            // B, saving again, is told in turn: A's save came after B's read.
            risposte.svuota();
            const QString aB = b.esegui(QStringLiteral("registra"));
            QVERIFY2(aB.startsWith(QStringLiteral("La pratica 1/2025 è stata registrata dall'utente ")), qPrintable(aB));
            QCOMPARE(giorni(m_id), std::make_pair(qint64(10), qint64(6)));
        }
        if (scelta == 1 && !dallaChiusura) {
            // Reopened as its opener reopens it: the other's version, and no
            // second notice that the case is open elsewhere.
            w.reset();
            risposte.svuota();
            PreparaRiaperturaPratica();
            auto r = RiapriPratica();
            QVERIFY(r->bAperta);
            QCOMPARE(r->txtGiorniITA->text(), QStringLiteral("20"));
            QCOMPARE(r->txtGiorniITP[0]->text(), QString());
            QVERIFY(!r->bPraticaModificata);
            // Saved now, it is the version read: no question.
            Digita(r->txtGiorniITP[0], QStringLiteral("3"));
            QCOMPARE(r->RegistraPratica(), CalcoloVizar::EsitoSalvataggio::Registrata);
            QCOMPARE(giorni(m_id), std::make_pair(qint64(20), qint64(3)));
        }
        w.reset();
        QVERIFY(b.termina());
    }

    // The opener closes the window and opens the case again on "Ricarica
    // l'altra versione", telling nothing twice.
    void riaperturaDallApertura()
    {
        RisposteMessaggi risposte;
        ProgrammaB b(m_archivio->cartella(), m_id);
        QCOMPARE(b.esegui(QStringLiteral("apri")), QString());
        QString giorniVisti;
        ModaliArchivio modali;
        modali.accoda([&](QDialog *d) {
            auto *w = qobject_cast<CalcoloVizar *>(d);
            QVERIFY(w);
            QCOMPARE(b.esegui(QStringLiteral("registra")), QString());
            Digita(w->txtGiorniITP[0], QStringLiteral("6"));
            risposte.accoda(1);
            w->cmdPulsante_Nuovo[1]->click();
        });
        modali.accoda([&](QDialog *d) {
            auto *r = qobject_cast<CalcoloVizar *>(d);
            QVERIFY(r);
            giorniVisti = r->txtGiorniITA->text() + QLatin1Char('/') + r->txtGiorniITP[0]->text();
            r->cmdPulsante_Nuovo[2]->click();
        });
        scegliPratica(m_id);
        ApriCalcoloVizar(0, false, false);
        QCOMPARE(modali.aperte().size(), 2);
        QCOMPARE(modali.inattese(), 0);
        QCOMPARE(giorniVisti, QStringLiteral("20/"));
        // Told at the opening that B holds it, then the question; no more.
        QCOMPARE(risposte.messaggi().size(), 2);
        QCOMPARE(risposte.messaggi().first().testo.section(QStringLiteral("\r\r"), 0, 0), testoApertaAltrove());
        QCOMPARE(giorni(m_id), std::make_pair(qint64(20), qint64(0)));
        QVERIFY(b.termina());
    }

    // Saves the counter does not see: an earlier version of the program (or
    // a restore) rewrites the case and its UltimaModifica and leaves the
    // counter; an archive put back from a copy of that version lacks the
    // counter's table. The first is told without a name; the second saves
    // as before and gets its table back.
    void registrazioneSenzaContatore_data()
    {
        QTest::addColumn<bool>("senzaTabella");
        QTest::newRow("salvata da una versione precedente") << false;
        QTest::newRow("archivio senza la tabella del contatore") << true;
    }
    void registrazioneSenzaContatore()
    {
        QFETCH(bool, senzaTabella);
        RisposteMessaggi risposte;
        if (senzaTabella)
            dbArchivio().executeScript(QStringLiteral("DROP TABLE \"ModifichePratiche\""));
        auto w = apriInA(risposte);
        if (!senzaTabella)
            dbArchivio().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"GiorniITA\" = 30, \"UltimaModifica\" = ? "
                                                "WHERE \"IDPratica\" = ?"),
                                 QStringLiteral("2026-01-05 09:30:00"), static_cast<qint64>(m_id));
        Digita(w->txtGiorniITP[0], QStringLiteral("6"));
        risposte.accoda(2);
        w->RegistraPratica();
        if (senzaTabella) {
            QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
            QCOMPARE(giorni(m_id), std::make_pair(qint64(10), qint64(6)));
            QCOMPARE(LeggiVersionePratica(dbArchivio(), m_id)->contatore, qint64(1));
            QCOMPARE(LeggiVersionePratica(dbArchivio(), m_id)->strUtente, NomeUtenteWindows());
        } else {
            QCOMPARE(risposte.messaggi().size(), 1);
            QCOMPARE(risposte.ultimoTesto().section(QStringLiteral("\r\r"), 0, 0),
                     QStringLiteral("La pratica 1/2025 è stata registrata da un altro programma il 05-01-2026 alle 09:30:00, "
                                    "dopo che questa finestra l'ha aperta."));
            QCOMPARE(giorni(m_id), std::make_pair(qint64(30), qint64(0)));
        }
    }

    // An earlier version's save within the second of the one read: the
    // same UltimaModifica, the counter untouched. The change, to the row or
    // to its grids, is seen and asked about; "Annulla" writes nothing.
    void registrazioneNelloStessoSecondo_data()
    {
        QTest::addColumn<QString>("modifica");
        QTest::newRow("riga della pratica") << "UPDATE \"Pratiche\" SET \"GiorniITA\" = 30 WHERE \"IDPratica\" = ?";
        QTest::newRow("spesa aggiunta") << "INSERT INTO \"SpeseDanniMateriali\" (\"IDSpesa\", \"IDPratica\", \"ImportoSpesaE\", "
                                           "\"DataSpesa\", \"CategoriaSpesa\", \"DescrizioneSpesa\", \"Euro\") "
                                           "VALUES (900, ?, 1000000, '2023-01-10', 'Spese mediche', 'visita', 1)";
        QTest::newRow("acconto aggiunto") << "INSERT INTO \"Acconti\" (\"IDAcconto\", \"IDPratica\", \"Data\", \"AnticipoL\", "
                                             "\"AnticipoE\", \"Causale\", \"Euro\", \"ImputazioneACapitale\") "
                                             "VALUES (900, ?, '2023-01-10', -19362700, -10000000, 'acconto', 1, 1)";
    }
    void registrazioneNelloStessoSecondo()
    {
        QFETCH(QString, modifica);
        RisposteMessaggi risposte;
        auto w = apriInA(risposte);
        const VersionePratica letta = *LeggiVersionePratica(dbArchivio(), m_id);
        dbArchivio().execute(modifica, static_cast<qint64>(m_id));
        const QString dopo = ImprontaPratica(dbArchivio(), m_id);
        QCOMPARE(LeggiVersionePratica(dbArchivio(), m_id)->strUltimaModifica, letta.strUltimaModifica);
        Digita(w->txtGiorniITP[0], QStringLiteral("6"));
        risposte.accoda(2);   // "Annulla"
        QCOMPARE(w->RegistraPratica(), CalcoloVizar::EsitoSalvataggio::NonRegistrata);
        QCOMPARE(risposte.messaggi().size(), 1);
        const QString quando = TestoUltimaModifica(letta.strUltimaModifica);
        QCOMPARE(risposte.ultimoTesto().section(QStringLiteral("\r\r"), 0, 0),
                 QStringLiteral("La pratica 1/2025 è stata registrata da un altro programma il %1 alle %2, "
                                "dopo che questa finestra l'ha aperta.")
                     .arg(quando.left(10), quando.mid(11)));
        QCOMPARE(ImprontaPratica(dbArchivio(), m_id), dopo);
        QCOMPARE(giorni(m_id).second, qint64(0));
        QVERIFY(w->bPraticaModificata);
    }

    // An expense and an advance an earlier version stored under keys above
    // every key given here: the save replaces them with rows whose keys are
    // above theirs, never theirs again later.
    void registrazioneNonRidaLeChiavi()
    {
        RisposteMessaggi risposte;
        dbArchivio().execute(QStringLiteral("INSERT INTO \"SpeseDanniMateriali\" (\"IDSpesa\", \"IDPratica\", \"ImportoSpesaE\", "
                                            "\"DataSpesa\", \"CategoriaSpesa\", \"DescrizioneSpesa\", \"Euro\") "
                                            "VALUES (900, ?, 1000000, '2023-01-10', 'Spese mediche', 'visita', 1)"),
                             static_cast<qint64>(m_id));
        dbArchivio().execute(QStringLiteral("INSERT INTO \"Acconti\" (\"IDAcconto\", \"IDPratica\", \"Data\", \"AnticipoL\", "
                                            "\"AnticipoE\", \"Causale\", \"Euro\", \"ImputazioneACapitale\") "
                                            "VALUES (700, ?, '2023-01-10', -19362700, -10000000, 'acconto', 1, 1)"),
                             static_cast<qint64>(m_id));
        auto w = apriInA(risposte);
        Digita(w->txtGiorniITP[0], QStringLiteral("6"));
        QCOMPARE(w->RegistraPratica(), CalcoloVizar::EsitoSalvataggio::Registrata);
        QCOMPARE(dbArchivio().scalar(QStringLiteral("SELECT \"IDSpesa\" FROM \"SpeseDanniMateriali\""))->toLongLong(), 901);
        QCOMPARE(dbArchivio().scalar(QStringLiteral("SELECT \"IDAcconto\" FROM \"Acconti\""))->toLongLong(), 701);
    }

    // The case is read from its header on: a save made by another while the
    // header window is open is told at the save, though the calculation
    // window read the case after it.
    void letturaDallIntestazione()
    {
        RisposteMessaggi risposte;
        AzzeraDatiPratica();
        PraticaCorrente().lngIDPratica = m_id;   // as the case list leaves it
        QString azione;
        DatiPratica intestazione(&azione);
        intestazione.lngIDPratica = m_id;
        QVERIFY(intestazione.Form_Load());
        QCOMPARE(PraticaCorrente().lngContatoreLetto, qint64(1));
        {
            Transaction t(dbArchivio());
            const QDateTime quando(QDate(2026, 1, 5), QTime(9, 30));
            dbArchivio().execute(QStringLiteral("UPDATE \"Pratiche\" SET \"GiorniITA\" = 30, \"UltimaModifica\" = ? "
                                                "WHERE \"IDPratica\" = ?"),
                                 quando, static_cast<qint64>(m_id));
            RegistraVersionePratica(dbArchivio(), m_id, 2, quando);
            t.commit();
        }
        intestazione.cmdMenu_Nuovo_Click(0);   // "Conferma"
        QCOMPARE(azione, QStringLiteral("OK"));
        auto w = RiapriPratica();
        QCOMPARE(w->txtGiorniITA->text(), QStringLiteral("30"));
        risposte.svuota();
        risposte.accoda(2);
        w->RegistraPratica();
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().startsWith(QStringLiteral("La pratica 1/2025 è stata registrata dall'utente %1 (computer %2) "
                                                                  "il 05-01-2026 alle 09:30:00")
                                                       .arg(NomeUtenteWindows(), NomeComputer())),
                 qPrintable(risposte.ultimoTesto()));
    }

    // The case read in A's header (or calculation) window, then deleted in
    // B and a new case made there. This program's B cannot delete it while
    // the header holds it, and its new case gets a key of its own; an
    // earlier version deletes it all the same and gives its key to the new
    // case in the same second: A's Conferma or save is told, and the new
    // case is left as it is.
    void praticaCancellataAltrove_data()
    {
        QTest::addColumn<bool>("versionePrecedente");
        QTest::addColumn<bool>("dallIntestazione");
        QTest::newRow("questo programma, intestazione aperta") << false << true;
        QTest::newRow("versione precedente, intestazione aperta") << true << true;
        QTest::newRow("versione precedente, finestra di calcolo aperta") << true << false;
    }
    void praticaCancellataAltrove()
    {
        QFETCH(bool, versionePrecedente);
        QFETCH(bool, dallIntestazione);
        RisposteMessaggi risposte;
        AzzeraDatiPratica();
        PraticaCorrente().lngIDPratica = m_id;   // as the case list leaves it
        QString azione;
        auto intestazione = std::make_unique<DatiPratica>(&azione);
        intestazione->lngIDPratica = m_id;
        QVERIFY(intestazione->Form_Load());
        std::unique_ptr<CalcoloVizar> w;
        if (!dallIntestazione) {
            intestazione->cmdMenu_Nuovo_Click(0);
            intestazione.reset();
            w = RiapriPratica();
            QVERIFY(w->bAperta);
        }

        ProgrammaB b(m_archivio->cartella(), m_id);
        if (versionePrecedente) {
            QCOMPARE(b.esegui(QStringLiteral("precedente")), QString());
        } else {
            QCOMPARE(b.esegui(QStringLiteral("cancella")),
                     QStringLiteral("Si conferma la cancellazione della pratica selezionata?\n--\n"
                                    "La pratica 1/2025 è aperta in un altro programma (utente %1, computer %2): non può "
                                    "essere cancellata finché non viene chiusa.\r\rNessuna pratica è stata cancellata.")
                         .arg(NomeUtenteWindows(), NomeComputer()));
            QCOMPARE(b.esegui(QStringLiteral("nuova")), QString());
        }
        const auto trovata = dbArchivio().scalar(QStringLiteral("SELECT \"IDPratica\" FROM \"Pratiche\" WHERE \"NumeroPratica\" = 2"));
        QVERIFY(trovata);
        const qint32 idNuova = static_cast<qint32>(trovata->toLongLong());
        QCOMPARE(idNuova == m_id, versionePrecedente);
        const QString impronta = ImprontaPratica(dbArchivio(), idNuova);
        QVERIFY(!impronta.isEmpty());

        risposte.svuota();
        if (dallIntestazione) {
            intestazione->cmdMenu_Nuovo_Click(0);   // "Conferma"
            QCOMPARE(azione, QStringLiteral("OK"));
            intestazione.reset();
            w = RiapriPratica();
            // Never the new case under the old one's title.
            QCOMPARE(w->bAperta, !versionePrecedente);
            if (versionePrecedente)
                QCOMPARE(risposte.ultimoTesto(), strPraticaMancante);
        }
        if (w->bAperta) {
            Digita(w->txtGiorniITP[0], QStringLiteral("6"));
            risposte.svuota();
            const CalcoloVizar::EsitoSalvataggio esito = w->RegistraPratica();
            if (versionePrecedente) {
                QCOMPARE(esito, CalcoloVizar::EsitoSalvataggio::NonRegistrata);
                QCOMPARE(risposte.ultimoTesto(),
                         QStringLiteral("La pratica non è stata registrata:\nLa pratica 1/2025 è stata cancellata in un altro programma."));
                QVERIFY(w->bPraticaModificata);
            } else {
                QCOMPARE(esito, CalcoloVizar::EsitoSalvataggio::Registrata);
                QVERIFY2(risposte.messaggi().isEmpty(), qPrintable(risposte.ultimoTesto()));
                QCOMPARE(giorni(m_id), std::make_pair(qint64(10), qint64(6)));
            }
        }
        QCOMPARE(ImprontaPratica(dbArchivio(), idNuova), impronta);
        QCOMPARE(giorni(idNuova), std::make_pair(qint64(40), qint64(0)));
        w.reset();
        QVERIFY(b.termina());
    }

    // A case open in A is not deleted by B, which is told; once A has
    // closed it, or once the program holding it is killed, it can be.
    void cancellazioneDiUnaPraticaAperta_data()
    {
        QTest::addColumn<bool>("uccisa");
        QTest::newRow("finestra chiusa") << false;
        QTest::newRow("programma ucciso") << true;
    }
    void cancellazioneDiUnaPraticaAperta()
    {
        QFETCH(bool, uccisa);
        RisposteMessaggi risposte;
        {
            auto w = apriInA(risposte);
            ProgrammaB b(m_archivio->cartella(), m_id);
            QCOMPARE(b.esegui(QStringLiteral("cancella")),
                     QStringLiteral("Si conferma la cancellazione della pratica selezionata?\n--\n"
                                    "La pratica 1/2025 è aperta in un altro programma (utente %1, computer %2): non può "
                                    "essere cancellata finché non viene chiusa.\r\rNessuna pratica è stata cancellata.")
                         .arg(NomeUtenteWindows(), NomeComputer()));
            QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 1);
            w.reset();
            QCOMPARE(b.esegui(QStringLiteral("cancella")), QStringLiteral("Si conferma la cancellazione della pratica selezionata?"));
            QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 0);
            QCOMPARE(ContaRecord(QStringLiteral("ModifichePratiche")), 0);
            QVERIFY(b.termina());
        }
        if (!uccisa)
            return;
        // Now B holds a case open and dies: A deletes it.
        init();
        ProgrammaB b(m_archivio->cartella(), m_id);
        QCOMPARE(b.esegui(QStringLiteral("apri")), QString());
        QCOMPARE(ProgrammiConPraticaAperta(m_id).size(), std::size_t(1));
        b.uccidi();
        QCOMPARE(ProgrammiConPraticaAperta(m_id).size(), std::size_t(0));
        CancellaPratiche(dbArchivio(), {m_id});
        QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), 0);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("NERILO_CARTELLA_B"))
        return programmaB();
    TestPraticaCondivisa t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_praticacondivisa.moc"
