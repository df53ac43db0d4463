// The Jet reader's answers as the program takes them, from a reading process
// that lies (a script standing in for it): every count and length it
// announces beyond what its message holds or beyond the protocol's bounds is
// refused as a damaged file before anything is allocated for it, within a
// small address space and at once; a reader that says nothing is told so
// within seconds. The decoding itself on bytes cut anywhere.

#include "platform/Database.h"
#include "platform/MessaggiJet.h"
#include "platform/ProtocolloJet.h"
#include "platform/SorgenteJet.h"
#include "support/FileDiProva.h"
#include "support/JetDiProva.h"
#include "support/ProcessoFiglio.h"
#include "support/ProgrammiFinti.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

using namespace ProtocolloJet;

QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray testo(const QByteArray &t)
{
    return u32(quint32(t.size())) + t;
}

// A message: its kind, its length (the content's own unless told) and its content.
QByteArray messaggio(char tipo, const QByteArray &contenuto, qint64 lunghezza = -1)
{
    return tipo + u32(quint32(lunghezza < 0 ? contenuto.size() : lunghezza)) + contenuto;
}

const QByteArray catalogo = messaggio(Catalogo, QByteArray(1, '\x04') + testo("Pratiche"));

// The definition of Pratiche with fields of these types, named "C0", "C1"...
QByteArray tabella(const QByteArray &tipi)
{
    QByteArray c = testo("Pratiche") + u32(quint32(tipi.size()));
    for (int i = 0; i < tipi.size(); ++i)
        c += tipi.at(i) + testo("C" + QByteArray::number(i));
    return messaggio(Tabella, c);
}

QByteArray fine(qint64 righe)
{
    QByteArray b(8, '\0');
    qToLittleEndian(righe, b.data());
    return messaggio(Fine, b);
}

// Two rows of an Intero and a Testo field, as the reader sends them.
const QByteArray tabellaSana = tabella(QByteArray("\x02\x07", 2))
    + messaggio(Righe, u32(2) + "\x01" + u32(7) + testo("Rossi") + QByteArray(1, '\0') + testo(QByteArray()))
    + fine(2);

} // namespace

class TestMessaggiJet : public QObject
{
    Q_OBJECT

private slots:
    // Each answer the reading process may give instead of a sound one; the
    // catalogue's when the opening run lies, else the table's run after a
    // sound catalogue.
    void rispostaErrata_data()
    {
        QTest::addColumn<QByteArray>("nelCatalogo");
        QTest::addColumn<QByteArray>("nellaTabella");
        QTest::addColumn<QString>("perché");   // the reason given in the log
        const QByteArray tutto = QByteArray("\xff\xff\xff\xff", 4);
        QTest::newRow("4 miliardi di righe in 14 byte")
            << catalogo << tabella("\x02") + messaggio(Righe, tutto + "\x01" + u32(7)) << "4294967295 righe annunciate in 5 byte";
        QTest::newRow("4 miliardi di righe senza campi")
            << catalogo << tabella(QByteArray()) + messaggio(Righe, tutto) << "4294967295 righe senza valori annunciate (al più 65536)";
        // As many as the bound on a run's values: 400 MB of empty rows from 9 bytes.
        QTest::newRow("16 milioni di righe senza campi")
            << catalogo << tabella(QByteArray()) + messaggio(Righe, u32(MassimoValori)) << "16777216 righe senza valori annunciate (al più 65536)";
        QTest::newRow("4 miliardi di righe di immagini")
            << catalogo << tabella(QByteArray(3, '\0')) + messaggio(Righe, tutto) << "4294967295 righe senza valori annunciate (al più 65536)";
        QTest::newRow("4 miliardi di campi")
            << catalogo << messaggio(Tabella, testo("Pratiche") + tutto + "\x02" + testo("C0"))
            << "4294967295 campi annunciati in 7 byte";
        QTest::newRow("300 campi") << catalogo << tabella(QByteArray(300, '\x01')) + messaggio(Righe, u32(0)) + fine(0)
                                   << "300 campi annunciati";
        QTest::newRow("un messaggio di 4 GB")
            << catalogo << tabella("\x02") + messaggio(Righe, u32(0), 0xffffffff) << "un messaggio 'R' di 4294967295 byte";
        QTest::newRow("un catalogo di 2 GB")
            << messaggio(Catalogo, "\x04", 0x7fffffff) << QByteArray() << "un messaggio 'C' di 2147483647 byte";
        QTest::newRow("un testo di 4 GB")
            << catalogo << tabella("\x07") + messaggio(Righe, u32(1) + tutto + "abc") << "un testo di 4294967295 byte";
        QTest::newRow("un nome di 2 GB")
            << messaggio(Catalogo, "\x04" + u32(0x7fffffff) + "Pratiche") << QByteArray() << "un testo di 2147483647 byte";
        QTest::newRow("un nome oltre il limite")
            << messaggio(Catalogo, "\x04" + testo(QByteArray(MassimoNome + 1, 'a'))) << QByteArray() << "un testo di 257 byte";
        QTest::newRow("un tipo di messaggio sconosciuto") << catalogo << messaggio('X', "abc") << "un messaggio di tipo 88";
        QTest::newRow("un tipo di campo sconosciuto") << catalogo << tabella("\x09") << "il tipo di campo 9";
        QTest::newRow("righe contate male alla fine")
            << catalogo << tabellaSana.left(tabellaSana.size() - 13) + fine(3) << "3 righe annunciate alla fine, 2 ricevute";
        QTest::newRow("byte dopo l'ultimo messaggio")
            << catalogo << tabellaSana + QByteArray(1, '\0') << "1 byte dopo l'ultimo messaggio";
        QTest::newRow("risposta troncata")
            << catalogo << tabellaSana.left(tabellaSana.size() - 4) << "risposta troncata a metà di un messaggio";
    }

    void rispostaErrata()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QByteArray, nelCatalogo);
        QFETCH(QByteArray, nellaTabella);
        QFETCH(QString, perché);
        // Well within what the lies would take: the test program and its
        // libraries, and a few tens of megabytes.
        QVERIFY(LimitaMemoria(64));
        Lettore l(nelCatalogo, nellaTabella);
        QElapsedTimer t;
        t.start();
        try {
            SorgenteJet j(l.file, l.programma());
            j.ContaRighe(QStringLiteral("Pratiche"));
            QFAIL("a lying answer was taken");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Danneggiato);
            QCOMPARE(e.messaggio(), "Il file " + l.file + " è danneggiato o non è un archivio della versione precedente.");
            QVERIFY2(e.testoArchivio().endsWith(QStringLiteral("risposta non valida: ") + perché)
                         || e.testoArchivio().contains(QStringLiteral("risposta non valida: ") + perché + QLatin1Char(' ')),
                     qPrintable(e.testoArchivio()));
        }
        QVERIFY2(t.elapsed() < 4000, qPrintable(QStringLiteral("refused after %1 ms").arg(t.elapsed())));
    }

    // The same reader with a sound answer: the two rows read.
    void rispostaSana()
    {
        Lettore l(catalogo, tabellaSana);
        SorgenteJet j(l.file, l.programma());
        QCOMPARE(j.Tabelle(), QStringList{"Pratiche"});
        const TabellaSorgente t = j.LeggiTabella(QStringLiteral("Pratiche"));
        QCOMPARE(t.campi, (QStringList{"C0", "C1"}));
        QCOMPARE(t.righe.size(), std::size_t(2));
        QCOMPARE(t.righe[0].at(0).toLongLong(), 7);
        QCOMPARE(t.righe[0].at(1).toString(), QStringLiteral("Rossi"));
        QVERIFY(t.righe[1].at(0).isNull());
        QVERIFY(t.righe[1].at(1).isNull());
    }

    // A reader that says nothing, at once or after part of a message: told
    // within seconds (the wait is for the next bytes, not for the reading).
    void lettoreMuto_data()
    {
        QTest::addColumn<QByteArray>("prima");
        QTest::newRow("nulla") << QByteArray();
        QTest::newRow("metà del catalogo") << catalogo.left(7);
    }

    void lettoreMuto()
    {
        QFETCH(QByteArray, prima);
        Lettore l(prima, QByteArray(), true);
        QElapsedTimer t;
        t.start();
        try {
            SorgenteJet j(l.file, l.programma());
            QFAIL("a silent reader was taken");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.causa(), DatabaseError::Causa::Danneggiato);
            QVERIFY2(e.testoArchivio().contains(QLatin1String("nessuna risposta")), qPrintable(e.testoArchivio()));
        }
        QVERIFY2(t.elapsed() < 15000, qPrintable(QStringLiteral("refused after %1 ms").arg(t.elapsed())));
    }

    // The output as the pipe hands it: cut anywhere, the same tables.
    void decodificaATratti()
    {
        const QByteArray uscita = catalogo + tabellaSana + tabella("\x01\x03") + messaggio(Righe, u32(0)) + fine(0);
        for (const qsizetype passo : {qsizetype(1), qsizetype(3), qsizetype(64), uscita.size()}) {
            DecodificaJet d(2);
            for (qsizetype i = 0; i < uscita.size(); i += passo) {
                QVERIFY(!d.completa());
                d.aggiungi(uscita.constData() + i, std::min(passo, uscita.size() - i));
            }
            d.termina();
            QCOMPARE(d.versione(), 4);
            QCOMPARE(d.catalogo(), QStringList{"Pratiche"});
            QCOMPARE(d.tabelle().size(), std::size_t(2));
            QCOMPARE(d.tabelle()[0].righe.size(), std::size_t(2));
            QCOMPARE(d.tabelle()[1].campi, (QStringList{"C0", "C1"}));
            QVERIFY(d.tabelle()[1].righe.empty());
        }
    }

    // A refusal by libmdb comes as its code, wherever it stands.
    void rifiutoDelLettore()
    {
        DecodificaJet d(1);
        const QByteArray uscita = catalogo + messaggio(Errore, QByteArray(1, char(TabellaIlleggibile)));
        try {
            d.aggiungi(uscita.constData(), uscita.size());
            QFAIL("the refusal was not told");
        } catch (const RifiutoJet &r) {
            QCOMPARE(r.codice, int(TabellaIlleggibile));
        }
    }

    // An output that ends inside a message (here a catalogue announced as
    // half a megabyte, the fuzzing target's first find) is refused, and so
    // is anything handed after the refusal.
    void rifiutataNonRiprende()
    {
        QFile f(QStringLiteral(NERILO_SOURCE_DIR "/fuzz/corpus/messaggi_jet/troncata-e-ripresa"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray uscita = f.readAll().mid(1);
        DecodificaJet d(2);
        d.aggiungi(uscita.constData(), uscita.size());
        QVERIFY(!d.completa());
        QVERIFY_THROWS_EXCEPTION(RispostaJetErrata, d.termina());
        QVERIFY_THROWS_EXCEPTION(RispostaJetErrata, d.aggiungi(catalogo.constData(), catalogo.size()));
        QVERIFY(!d.completa());
    }

private:
    // A stand-in for the reading process and the Jet file it is given: every
    // run writes catalogo, the run for a table then tabella; muto: then it
    // waits without end.
    struct Lettore
    {
        Lettore(const QByteArray &catalogo, const QByteArray &tabella, bool muto = false)
            : file(dir.filePath(QStringLiteral("NeriloVizar.mdb")))
        {
            const QString cat = finti.percorso(QStringLiteral("catalogo.bin"));
            const QString tab = finti.percorso(QStringLiteral("tabella.bin"));
            ok = ScriviFile(file, JetDiProva(QStringLiteral("sano.mdb"))) && ScriviFile(cat, catalogo)
                && ScriviFile(tab, tabella)
                && finti.aggiungi(QStringLiteral("lettore"),
                                  "/bin/cat '" + QFile::encodeName(cat) + "'\nif [ $# -gt 2 ]; then /bin/cat '"
                                      + QFile::encodeName(tab) + "'; fi\n" + (muto ? "exec /bin/sleep 60" : "exit 0"));
        }
        QString programma() const { return ok ? finti.percorso(QStringLiteral("lettore")) : QString(); }

        QTemporaryDir dir;
        ProgrammiFinti finti;
        QString file;
        bool ok = false;
    };
};

QTEST_GUILESS_MAIN(TestMessaggiJet)
#include "tst_messaggijet.moc"
