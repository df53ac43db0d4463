#include "ui/Segnalazioni.h"
#include "platform/Percorsi.h"
#include "support/RisposteMessaggi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestErrori : public QObject
{
    Q_OBJECT
    QTemporaryDir m_cartella;

private slots:
    void initTestCase()
    {
        QVERIFY(m_cartella.isValid());
        qputenv("NERILO_CONFIG_DIR", m_cartella.path().toUtf8());
    }

    void erroreProcedura()
    {
        RisposteMessaggi risposte;
        MostraErroreProcedura(ErroreOverflow(), "Funzioni", "RecuperaDatiVizarDaMorte", 12);
        QCOMPARE(risposte.messaggi().size(), 1);
        QCOMPARE(risposte.messaggi().at(0).tipo, TipoMessaggio::Semplice);
        QCOMPARE(risposte.ultimoTesto(), QString("Overflow\r\nin Lesvara.Funzioni.RecuperaDatiVizarDaMorte at line 12"));
        MostraErroreProcedura(std::runtime_error("guasto"), "CalcoloVizar", "doTabellaTribunaliClick", 3);
        QCOMPARE(risposte.ultimoTesto(), QString("guasto\r\nin Lesvara.CalcoloVizar.doTabellaTribunaliClick at line 3"));
    }

    void segnalaErrore()
    {
        RisposteMessaggi risposte;
        QFile::remove(PercorsoErrorLog());
        SegnalaErrore("File non trovato", "Lesvara.Funzioni.Main", 120);
        QCOMPARE(risposte.messaggi().at(0).tipo, TipoMessaggio::Avviso);
        QCOMPARE(risposte.ultimoTesto(), QString("Errore: File non trovato\rEvento: Lesvara.Funzioni.Main\rRiga: 120"));
        SegnalaErrore("riga uno\r\nriga due", "About.Load", 0);

        QFile log(PercorsoErrorLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(log.readAll());
        const QStringList righe = testo.split("\r\n");
        QCOMPARE(righe.size(), 12); // two records of five lines (one with a line break) and the end
        QVERIFY(QRegularExpression("^Data:        \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d$").match(righe.at(0)).hasMatch());
        QCOMPARE(righe.at(1), QString("Descrizione: File non trovato"));
        QCOMPARE(righe.at(2), QString("Evento:      Lesvara.Funzioni.Main"));
        QCOMPARE(righe.at(3), QString("Riga:        120"));
        QCOMPARE(righe.at(4), QString());
        QCOMPARE(righe.at(6), QString("Descrizione: riga uno"));
        QCOMPARE(righe.at(7), QString("riga due"));
        QCOMPARE(righe.at(9), QString("Riga:        0"));
        QCOMPARE(righe.at(10), QString());
    }

    void logNonScrivibile()
    {
        // Error.log is a folder here: the report is shown and nothing fails.
        QTemporaryDir altra;
        qputenv("NERILO_CONFIG_DIR", altra.path().toUtf8());
        QDir().mkpath(altra.filePath("Error.log"));
        RisposteMessaggi risposte;
        SegnalaErrore("x", "y", 1);
        QCOMPARE(risposte.messaggi().size(), 1);
        qputenv("NERILO_CONFIG_DIR", m_cartella.path().toUtf8());
    }

    void apriDocumento()
    {
        RisposteMessaggi risposte;
        QList<QUrl> aperti;
        bool riesce = true;
        ImpostaApriUrl([&](const QUrl &u) { aperti << u; return riesce; });

        ApriDocumento("/non/esiste/Manuale.pdf");
        QCOMPARE(risposte.ultimoTesto(), QString("Non trovo il file \"/non/esiste/Manuale.pdf\""));
        QVERIFY(aperti.isEmpty());

        const QString file = m_cartella.filePath("doc.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        risposte.svuota();
        ApriDocumento(file);
        QVERIFY(risposte.messaggi().isEmpty());
        QCOMPARE(aperti.last(), QUrl::fromLocalFile(file));

        riesce = false;
        ApriDocumento(file);
        QCOMPARE(risposte.ultimoTesto(), QString("Non esiste alcuna associazione per il tipo di file specificato"));

        riesce = true;
        ApriDocumento("https://example.org/aggiornamenti");
        ApriDocumento("mailto:assistenza@example.org");
        QCOMPARE(aperti.at(aperti.size() - 2), QUrl("https://example.org/aggiornamenti"));
        QCOMPARE(aperti.last().scheme(), QString("mailto"));
        ImpostaApriUrl({});
    }

    void eseguiEAttendi()
    {
        RisposteMessaggi risposte;
        EseguiEAttendi("programma-che-non-esiste-davvero --opzione", 1);
        QCOMPARE(risposte.ultimoTesto(), QString("Non trovo \"programma-che-non-esiste-davvero --opzione\""));

        risposte.svuota();
        const QString segno = m_cartella.filePath("fatto");
        QElapsedTimer t;
        t.start();
        EseguiEAttendi("sh -c \"sleep 0.3; touch '" + segno + "'\"", 1);
        QVERIFY(t.elapsed() >= 250);
        QVERIFY(QFile::exists(segno)); // waited for the end
        QVERIFY(risposte.messaggi().isEmpty());
    }
};

QTEST_MAIN(TestErrori)
#include "tst_errori.moc"
