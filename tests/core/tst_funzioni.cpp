/*
 * Checks the program-wide state, the paths derived from the data folder, and the lock that lets
 * one copy of the program run at a time. The lock has to be tried from a second process too, so
 * the executable starts itself again with a special argument; main then tries the lock and answers
 * through its exit code instead of running the tests. Lock files live in temporary folders, away
 * from a real configuration.
 */
#include "core/Funzioni.h"
#include "platform/IstanzaUnica.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

namespace {
// Outlives the program's own lock, which is released when the program ends.
QTemporaryDir *cartellaIstanza = nullptr;
} // namespace

class TestFunzioni : public QObject
{
    Q_OBJECT
    QTemporaryDir m_cartella;

    // Another process tries the lock: 0 when it got it, 1 when refused.
    int provaInAltroProcesso(const QString &percorso)
    {
        // Runs this same executable, whose main recognises the argument. A child that does not
        // finish in 30 seconds gives -1, which matches neither expected answer and so fails the
        // comparison.
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"--prova-blocco", percorso});
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitCode();
    }

private slots:
    void initTestCase() { QVERIFY(m_cartella.isValid()); }

    void azzeraDatiPratica()
    {
        IntestazionePratica &p = PraticaCorrente();
        p.lngIDPratica = 7;
        p.lngIDPraticaDaDuplicare = 3;
        p.bDuplica = true;
        p.bVizarDaMorte = true;
        p.strNumeroPratica = "12";
        p.strAppunti = "note della pratica precedente";
        p.strStatoDiFamiglia = "coniugato";
        AzzeraDatiPratica();
        // Read through Funzioni() and not through p, to show that PraticaCorrente() hands out a
        // reference to the one shared record. The cleared ids are -1, not 0.
        QCOMPARE(Funzioni().PraticaCorrente.lngIDPratica, -1);
        QCOMPARE(p.lngIDPraticaDaDuplicare, -1);
        QVERIFY(!p.bDuplica && !p.bVizarDaMorte);
        QVERIFY(p.strNumeroPratica.isEmpty() && p.strAppunti.isEmpty() && p.strStatoDiFamiglia.isEmpty());
    }

    void percorsi()
    {
        // The slash at the end must be dropped, or the folders built by adding "/Modelli" and the
        // like would contain a double slash.
        ImpostaPercorsoDati("/home/u/NeriloDati/NeriloVizarDati/");
        const StatoFunzioni &s = Funzioni();
        QCOMPARE(s.strPercorsoDati, QString("/home/u/NeriloDati/NeriloVizarDati"));
        QCOMPARE(s.strPercorsoModelli, s.strPercorsoDati + "/Modelli");
        QCOMPARE(s.strPercorsoCriteriPerFasce, s.strPercorsoDati + "/Criteri_per_fasce");
        QCOMPARE(s.strPercorsoDocumentazioneTabelle, s.strPercorsoDati + "/Documentazione_tabelle");
        QCOMPARE(s.strPercorsoBlocchi, s.strPercorsoDati);
    }

    void istanzaUnica()
    {
        const QString percorso = m_cartella.filePath("istanza.lock");
        {
            IstanzaUnica prima(percorso);
            QVERIFY(prima.acquisisci());
            QVERIFY(prima.acquisisci()); // asking again keeps it
            // The refusal holds inside one process as well: the lock belongs to the object that
            // took it, not to the program.
            IstanzaUnica seconda(percorso);
            QVERIFY(!seconda.acquisisci());
            QCOMPARE(provaInAltroProcesso(percorso), 1);
        }
        // Released with its holder: the next copy starts.
        QCOMPARE(provaInAltroProcesso(percorso), 0);
        // The child took the lock and ended, so it must be free again for this process.
        IstanzaUnica terza(percorso);
        QVERIFY(terza.acquisisci());
    }

    void istanzaUnicaPredefinita()
    {
        // Set before the default path is first asked for, so the program's own lock is created in
        // the temporary folder.
        qputenv("NERILO_CONFIG_DIR", cartellaIstanza->path().toUtf8());
        QVERIFY(IstanzaUnica::PercorsoPredefinito().startsWith(cartellaIstanza->path()));
        QVERIFY(AcquisisciIstanzaUnica());
        QVERIFY(AcquisisciIstanzaUnica()); // the program's own lock, already held
        QCOMPARE(provaInAltroProcesso(IstanzaUnica::PercorsoPredefinito()), 1);
    }
};

int main(int argc, char *argv[])
{
    // This branch comes first so that the child neither creates a temporary folder nor runs the
    // tests, which would start further children.
    if (argc == 3 && qstrcmp(argv[1], "--prova-blocco") == 0) {
        QCoreApplication app(argc, argv);
        IstanzaUnica istanza(QString::fromLocal8Bit(argv[2]));
        return istanza.acquisisci() ? 0 : 1;
    }
    // Being static, the folder is removed after main has returned, not while the tests or the
    // application object still exist.
    static QTemporaryDir cartella;
    cartellaIstanza = &cartella;
    QCoreApplication app(argc, argv);
    TestFunzioni t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_funzioni.moc"
