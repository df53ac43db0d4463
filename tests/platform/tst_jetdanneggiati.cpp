// The Jet reader on files that make libmdb crash or loop (tests/platform/jet):
// each one refused as a damaged file, at the opening when libmdb fails on
// the catalogue and at the reading of the rows when it fails there, within
// the limits of the reading process; and a sound file read after them.

#include "platform/Database.h"
#include "platform/SorgenteJet.h"
#include "support/FileDiProva.h"
#include "support/JetDiProva.h"

#include <QDir>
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
};

QTEST_GUILESS_MAIN(TestJetDanneggiati)
#include "tst_jetdanneggiati.moc"
