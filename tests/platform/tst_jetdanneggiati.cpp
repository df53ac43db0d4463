// The Jet reader on files that make libmdb crash or loop (tests/platform/jet):
// each one refused as a damaged file, at the opening when libmdb fails on
// the catalogue and at the reading of the rows when it fails there, within
// the limits of the reading process; and a sound file read after them.

#include "platform/Database.h"
#include "platform/SorgenteJet.h"
#include "support/FileDiProva.h"
#include "support/JetDiProva.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

class TestJetDanneggiati : public QObject
{
    Q_OBJECT

private slots:
    void fileDanneggiati_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<bool>("siApre");   // libmdb fails on the rows, not on the catalogue
        for (const QString &n : JetDanneggiati())
            QTest::newRow(qPrintable(n)) << JetDiProva(n) << (n == QLatin1String("righe-guaste.mdb"));
        // Cut at a page's end: libmdb reads the table as empty, but its
        // definition counts six rows.
        QTest::newRow("tagliato dopo la definizione") << JetDiProva(QStringLiteral("sano.mdb")).left(19 * 4096) << true;
    }

    void fileDanneggiati()
    {
        QFETCH(QByteArray, contenuto);
        QFETCH(bool, siApre);
        // Each one is the sound file with one byte changed, or its beginning.
        const QByteArray sano = JetDiProva(QStringLiteral("sano.mdb"));
        QVERIFY(!contenuto.isEmpty());
        if (contenuto.size() == sano.size()) {
            int diversi = 0;
            for (qsizetype i = 0; i < sano.size(); ++i)
                diversi += contenuto[i] != sano[i];
            QCOMPARE(diversi, 1);
        } else {
            QVERIFY(sano.startsWith(contenuto));
        }

        QTemporaryDir d;
        const QString percorso = d.filePath(QStringLiteral("NeriloVizar.mdb"));
        QVERIFY(ScriviFile(percorso, contenuto));
        std::unique_ptr<SorgenteJet> j;
        try {
            j = std::make_unique<SorgenteJet>(percorso);
            QCOMPARE(j->Tabelle(), QStringList{"Pratiche"});
            j->ContaRighe(QStringLiteral("Pratiche"));
            QFAIL("a damaged file was read");
        } catch (const DatabaseError &e) {
            QCOMPARE(bool(j), siApre);
            QCOMPARE(e.causa(), DatabaseError::Causa::Danneggiato);
            QCOMPARE(e.messaggio(), "Il file " + percorso + " è danneggiato o non è un archivio della versione precedente.");
        }

        QTemporaryDir altra;
        QVERIFY(ScriviFile(altra.filePath(QStringLiteral("NeriloVizar.mdb")), sano));
        SorgenteJet s(altra.filePath(QStringLiteral("NeriloVizar.mdb")));
        QCOMPARE(s.ContaRighe(QStringLiteral("Pratiche")), 6);
        QCOMPARE(s.Campi(QStringLiteral("pratiche")),
                 (QStringList{"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));
    }

    // A data page counting more rows than the table's definition does (one
    // byte changed): the rows past the definition's count would come as
    // rows of Null, cases without number or name. The file is damaged.
    void righeOltreLaDefinizione_data()
    {
        QTest::addColumn<int>("righe");
        QTest::newRow("7 righe") << 7;
        QTest::newRow("255 righe") << 0xFF;
        QTest::newRow("32767 righe") << 0x7FFF;
    }

    void righeOltreLaDefinizione()
    {
        QFETCH(int, righe);
        // The row count of the one data page of Pratiche (page 20), six in the sound file.
        constexpr qsizetype Conteggio = 20 * 4096 + 12;
        QByteArray contenuto = JetDiProva(QStringLiteral("sano.mdb"));
        QCOMPARE(contenuto.mid(Conteggio, 2), QByteArray("\x06\x00", 2));
        contenuto[Conteggio] = char(righe & 0xFF);
        contenuto[Conteggio + 1] = char(righe >> 8);
        QTemporaryDir d;
        const QString percorso = d.filePath(QStringLiteral("NeriloVizar.mdb"));
        QVERIFY(ScriviFile(percorso, contenuto));
        SorgenteJet j(percorso);
        try {
            const qint64 n = j.ContaRighe(QStringLiteral("Pratiche"));
            QFAIL(qPrintable(QStringLiteral("%1 rows read from a damaged file").arg(n)));
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Danneggiato);
            QCOMPARE(e.messaggio(), "Il file " + percorso + " è danneggiato o non è un archivio della versione precedente.");
        }
    }

    // A file that makes libmdb loop, padded to 1 GB: the processor limit of
    // the reading does not grow with the file's size, so the refusal comes
    // within seconds whatever the size (a generous bound here: the figure
    // itself is the benchmark's).
    void fileGrandeCheCicla()
    {
        QTemporaryDir d;
        const QString percorso = d.filePath(QStringLiteral("NeriloVizar.mdb"));
        QVERIFY(ScriviFile(percorso, JetDiProva(QStringLiteral("ciclo-tempo.mdb"))));
        QFile f(percorso);
        QVERIFY(f.resize(qint64(1) << 30));   // sparse: no room taken on the disk
        f.close();
        QElapsedTimer t;
        t.start();
        try {
            SorgenteJet j(percorso);
            QFAIL("a looping file was read");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Danneggiato);
        }
        QVERIFY2(t.elapsed() < 30000, qPrintable(QStringLiteral("refused after %1 ms").arg(t.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestJetDanneggiati)
#include "tst_jetdanneggiati.moc"
