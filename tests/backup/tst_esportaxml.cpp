// The XML export of the case tables: a file a strict XML reader parses back
// to the very values, markup characters and line breaks included; the
// Italian forms of the values; an empty table; a second export replacing
// the first.

#include "backup/EsportaXML.h"
#include "core/Money.h"
#include "db/AccessoArchivio.h"
#include "support/ArchivioDiProva.h"
#include "support/PraticheDiProva.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// The first test calls the value formatter alone, one row for each kind of value. The second
// writes a whole archive out and checks the file twice: through an XML reader, which proves the
// values come back, and as raw bytes, which proves the prologue, the indentation and the CRLF line
// ends that a reader would not report.
class TestEsportaXML : public QObject
{
    Q_OBJECT

private slots:
    void valori_data()
    {
        QTest::addColumn<QVariant>("valore");
        QTest::addColumn<QString>("testo");
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("vero") << QVariant(true) << "Vero";
        QTest::newRow("falso") << QVariant(false) << "Falso";
        // Raw amounts count ten-thousandths: 127500 is 12.75 and comes out as "12,75", without
        // trailing zeros. The next row, -30000, is exactly -3 and loses the decimal comma too.
        QTest::newRow("importo") << QVariant::fromValue(Money::fromRaw(127500)) << "12,75";
        QTest::newRow("importo intero") << QVariant::fromValue(Money::fromRaw(-30000)) << "-3";
        QTest::newRow("doppio") << QVariant(0.1) << "0,1";
        QTest::newRow("data") << QVariant(QDate(2020, 2, 29)) << "29/02/2020";
        // A time of exactly 00:00:00 is left out and the date stands alone; the next row shows
        // another time added with padded hour, minutes and seconds.
        QTest::newRow("mezzanotte") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(0, 0))) << "01/05/2024";
        QTest::newRow("data e ora") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7))) << "01/05/2024 09:05:07";
        QTest::newRow("intero") << QVariant::fromValue<qint64>(42) << "42";
    }

    void valori()
    {
        QFETCH(QVariant, valore);
        QFETCH(QString, testo);
        QCOMPARE(TestoValoreXML(valore), testo);
    }

    void documentoLeggibile()
    {
        ArchivioDiProva a;
        // XML turns a bare line break or tab inside an attribute into a space, so these come back
        // only if written as character references. U+0001 cannot be written in XML 1.0 at all,
        // hence the comparison without it further down.
        const QString difficile = QStringLiteral("Rossi \"Mario\" <detto> & figli\r\nseconda riga\tcon tab\x01");
        PraticaDiProva p;
        p.danneggiato = difficile;
        InserisciPratica(a.db(), p);
        InserisciAcconto(a.db(), 1, 1, 127500, QStringLiteral("Acconto"));
        QTemporaryDir d;
        // Takes the very name the export will use, and is closed before the export runs. The check
        // on the first bytes of the file then fails if the old content is still there.
        QFile vecchio(d.filePath("nerilovizarvb-ABC123.xml"));
        QVERIFY(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
        vecchio.close();

        const QString file = EsportaDatabaseXML(a.db(), QStringLiteral("ABC123"), d.path());
        QCOMPARE(file, d.filePath("nerilovizarvb-ABC123.xml"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray testo = f.readAll();
        QVERIFY(testo.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nerilovizar>\r\n"));

        QXmlStreamReader xml(testo);
        QStringList tabelle;
        QMap<QString, QString> conteggi;
        // The records and campo elements do not carry their table's name, so tabella keeps the
        // last one opened. This relies on their being nested inside it.
        QString tabella, danneggiato, anticipo, euro, età;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto att = xml.attributes();
            if (xml.name() == QLatin1String("tabella"))
                tabelle << (tabella = att.value("nome").toString());
            else if (xml.name() == QLatin1String("records"))
                conteggi[tabella] = att.value("numero").toString();
            else if (xml.name() == QLatin1String("campo")) {
                const QString nome = att.value("nome").toString(), valore = att.value("valore").toString();
                if (tabella == "Pratiche" && nome == "Danneggiato")
                    danneggiato = valore;
                if (tabella == "Pratiche" && nome == "Età")
                    età = valore;
                if (tabella == "Acconti" && nome == "AnticipoE")
                    anticipo = valore;
                if (tabella == "Acconti" && nome == "Euro")
                    euro = valore;
            }
        }
        // The loop also ends at a syntax error, because atEnd() is then true. Checked before the
        // values, so that a malformed file is reported with the reader's own message.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The comparison includes the order: the tables are expected sorted by name.
        QCOMPARE(tabelle, (QStringList{"Acconti", "Pratiche", "Preferenze", "Salvataggi", "SpeseDanniMateriali"}));
        QCOMPARE(conteggi["Pratiche"], QString("1"));
        QCOMPARE(conteggi["Salvataggi"], QString("0"));
        QCOMPARE(conteggi["Preferenze"], QString("1"));
        // The value back as it was, but for the control character.
        QCOMPARE(danneggiato, QString(difficile).remove(QChar(1)));
        QCOMPARE(età, QString("44"));
        QCOMPARE(anticipo, QString("12,75"));
        QCOMPARE(euro, QString("Vero"));
        // Each field on its own line; an empty table has no record lines.
        QVERIFY(testo.contains("  <tabella nome=\"Salvataggi\">\r\n    <records numero=\"0\">\r\n    </records>\r\n  </tabella>\r\n"));
        QVERIFY(testo.contains("        <campo nome=\"Età\" valore=\"44\"/>\r\n"));
        QVERIFY(testo.endsWith("</nerilovizar>\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestEsportaXML)
#include "tst_esportaxml.moc"
