// The Jet reader on real Jet files made by the Windows database engine (the
// project's shared fixtures): row counts, currency to the ten-thousandth,
// dates from their stored day count, accented texts and table names, memos
// whole, yes/no fields.

#include "core/Money.h"
#include "db/SorgentiArchivio.h"
#include "db/SchemaArchivio.h"
#include "platform/SorgenteJet.h"

#include <QDir>
#include <QtEndian>
#include <QtTest>

#include <limits>


namespace {

// NERILO_FIXTURES replaces only the default folder: "jet/" is added in either case, so the
// variable must name the folder that holds jet.
QString fixture(const QString &nome)
{
    return QDir(qEnvironmentVariable("NERILO_FIXTURES", QStringLiteral("/work/shared/fixtures"))).filePath(QStringLiteral("jet/") + nome);
}

// Linear search giving the index of the first row whose field equals the number, or -1 when none
// does. A null cell converts to 0, so this cannot tell a null from a stored 0. The column goes
// unchecked into at(), so the field must be one of the table's.
int riga(const TabellaSorgente &t, const QString &campo, qint64 valore)
{
    const int c = t.colonna(campo);
    for (std::size_t r = 0; r < t.righe.size(); ++r)
        if (t.righe[r].at(c).toLongLong() == valore)
            return static_cast<int>(r);
    return -1;
}

} // namespace

class TestSorgenteJet : public QObject
{
    Q_OBJECT

private slots:
    // A skip here skips every test of the class, even giorniJet, which opens no file. Only
    // nwind-jet3.mdb is looked for; dates-jet4.mdb is expected beside it.
    void initTestCase()
    {
        if (!QFileInfo::exists(fixture(QStringLiteral("nwind-jet3.mdb"))))
            QSKIP("the Jet fixtures are not at hand (NERILO_FIXTURES)");
    }

    void ordiniJet3()
    {
        SorgenteJet j(fixture(QStringLiteral("nwind-jet3.mdb")));
        QCOMPARE(j.versioneJet(), 3);
        const QStringList tabelle = j.Tabelle();
        QVERIFY(tabelle.contains(QStringLiteral("Orders")));
        QVERIFY(tabelle.contains(QStringLiteral("Umsätze")));
        // MSys tables are the engine's own catalogue, which must not show up among the user's
        // tables.
        for (const QString &t : tabelle)
            QVERIFY2(!t.startsWith(QLatin1String("MSys")), qPrintable(t));
        QCOMPARE(j.ContaRighe(QStringLiteral("Orders")), 830);

        // Written in lower case although the table is "Orders": names are found whatever their
        // case, as for "freight" in the sorted reading below.
        const TabellaSorgente ordini = j.LeggiTabella(QStringLiteral("orders"));
        QCOMPARE(ordini.righe.size(), std::size_t(830));
        QCOMPARE(ordini.campi.first(), QStringLiteral("OrderID"));
        const int r = riga(ordini, QStringLiteral("OrderID"), 10330);
        QVERIFY(r >= 0);
        const QVariant nolo = ordini.valore(r, QStringLiteral("Freight"));
        // The type is checked before the value, since value<Money>() on a variant of another type
        // could quietly give a default or converted amount.
        QCOMPARE(nolo.metaType().id(), QMetaType::fromType<Money>().id());
        QCOMPARE(nolo.value<Money>().toDecimalText(), QStringLiteral("12.7500"));
        QCOMPARE(ordini.valore(r, QStringLiteral("OrderDate")).toDateTime(), QDateTime(QDate(1994, 11, 16), QTime(0, 0)));
        QCOMPARE(ordini.valore(r, QStringLiteral("ShipAddress")).toString(), QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
        QCOMPARE(ordini.valore(r, QStringLiteral("CustomerID")).toString(), QStringLiteral("LILAS"));
        QCOMPARE(ordini.valore(r, QStringLiteral("EmployeeID")).toLongLong(), 3);
        // An empty text reads as no value.
        QVERIFY(ordini.valore(riga(ordini, QStringLiteral("OrderID"), 10331), QStringLiteral("ShipRegion")).isNull());

        // Every amount exact: the total of the 830 freights to the cent.
        Money totale;
        // Added as Money and not as double, so that no rounding of the sum can hide a row read
        // wrong: one freight off by 0.0001 would already change the last digit of the total.
        for (std::size_t i = 0; i < ordini.righe.size(); ++i)
            totale += ordini.valore(i, QStringLiteral("Freight")).value<Money>();
        QCOMPARE(totale.toDecimalText(), QStringLiteral("64942.6900"));

        // Sorted by a field on request.
        const TabellaSorgente perNolo = j.LeggiTabella(QStringLiteral("Orders"), QStringLiteral("freight"));
        // Each row is compared with the one before it, hence the start at 1. Equal freights may
        // follow each other, so the test is <= and not <.
        for (std::size_t i = 1; i < perNolo.righe.size(); ++i)
            QVERIFY(perNolo.valore(i - 1, QStringLiteral("Freight")).value<Money>().raw()
                    <= perNolo.valore(i, QStringLiteral("Freight")).value<Money>().raw());
    }

    void testiAccentatiMemoESiNo()
    {
        SorgenteJet j(fixture(QStringLiteral("nwind-jet3.mdb")));
        const TabellaSorgente u = j.LeggiTabella(QStringLiteral("Umsätze"));
        QCOMPARE(u.nome, QStringLiteral("Umsätze"));
        QCOMPARE(u.righe.size(), std::size_t(830));
        const int r = riga(u, QStringLiteral("OrderID"), 10278);
        QCOMPARE(u.valore(r, QStringLiteral("ShipName")).toString(), QStringLiteral("Berglunds snabbköp"));
        // The two spaces before the 8 are in the stored text: the reader must not trim or collapse
        // white space.
        QCOMPARE(u.valore(r, QStringLiteral("ShipAddress")).toString(), QStringLiteral("Berguvsvägen  8"));
        QCOMPARE(u.valore(r, QStringLiteral("ShipCity")).toString(), QStringLiteral("Luleå"));

        const TabellaSorgente e = j.LeggiTabella(QStringLiteral("Employees"), QStringLiteral("EmployeeID"));
        // Sorted by EmployeeID, so index 1 is the second employee. The length and both ends of the
        // note are checked together: a memo cut at the 255 characters of a plain text field, or
        // missing a piece in the middle, would fail.
        const QString note = e.valore(1, QStringLiteral("Notes")).toString();
        QCOMPARE(note.size(), 448);
        QVERIFY(note.startsWith(QLatin1String("Andrew received his BTS commercial in 1974")));
        QVERIFY(note.endsWith(QLatin1String("the Seattle Chamber of Commerce, and the Pacific Rim Importers Association.")));
        int piuLunga = 0;
        // The longest note of the whole table is again 448 characters, so no other row's memo has
        // run on into text that is not its own.
        for (std::size_t i = 0; i < e.righe.size(); ++i)
            piuLunga = std::max(piuLunga, static_cast<int>(e.valore(i, QStringLiteral("Notes")).toString().size()));
        QCOMPARE(piuLunga, 448);
        QVERIFY(e.valore(0, QStringLiteral("Photo")).isNull());   // pictures are not read

        const TabellaSorgente p = j.LeggiTabella(QStringLiteral("Products"));
        int fuoriProduzione = 0;
        for (std::size_t i = 0; i < p.righe.size(); ++i) {
            // toBool() would also accept a number, so the type is checked first; each true then
            // adds 1 to the count.
            QCOMPARE(p.valore(i, QStringLiteral("Discontinued")).metaType().id(), QMetaType::Bool);
            fuoriProduzione += p.valore(i, QStringLiteral("Discontinued")).toBool();
        }
        QCOMPARE(p.righe.size(), std::size_t(77));
        QCOMPARE(fuoriProduzione, 8);
        QCOMPARE(p.valore(0, QStringLiteral("UnitPrice")).value<Money>().toDecimalText(), QStringLiteral("18.0000"));
    }

    // The rows of DateTest as the Jet tools print them, and the dates the
    // tools cannot print (before 1900, after 9998) from their day count.
    void dateJet4()
    {
        SorgenteJet j(fixture(QStringLiteral("dates-jet4.mdb")));
        QCOMPARE(j.versioneJet(), 4);
        QCOMPARE(j.Tabelle(), QStringList{"DateTest"});
        // The order matters as well as the names: giorniCheNonSonoUnaData reaches the three date
        // columns by their positions, 1 to 3.
        QCOMPARE(j.Campi(QStringLiteral("DateTest")),
                 (QStringList{"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));
        const TabellaSorgente t = j.LeggiTabella(QStringLiteral("DateTest"), QStringLiteral("IDCol"));
        QStringList righe;
        for (const QVariantList &r : t.righe) {
            QStringList celle;
            // Only a real QDateTime gets this format. A date read as a number or a text would
            // print differently and fail the comparison.
            for (const QVariant &v : r)
                celle << (v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v.toString());
            righe << celle.join(QLatin1Char('|'));
        }
        // Row 3 starts before day zero (30 December 1899), so its count is negative. Row 5 holds
        // backslashes and letters spelled out, row 6 a real carriage return and line feed: neither
        // may be turned into the other.
        QCOMPARE(righe, (QStringList{
                            "1|2021-12-02 00:00:00|2021-12-02 00:00:00|2021-12-02 00:00:00|Hello|Hello",
                            "2|9999-01-01 00:00:00|9999-01-01 00:00:00|9999-01-01 00:00:00|Year 9999|Year 1999",
                            "3|1898-01-01 00:00:00|1899-01-01 00:00:00|1900-01-01 00:00:00|Pre-1900 years|Pre-1900 years",
                            "4|0632-01-01 00:00:00|0633-01-01 00:00:00|0634-01-01 00:00:00|Pre-1000 years|Pre-1000 years",
                            "5|2021-12-02 00:00:00|2021-12-02 00:00:00|2021-12-02 00:00:00|Escaped new line \\r\\n in field|Escaped new line \\r\\n in field",
                            "6|2021-12-02 00:00:00|2021-12-02 00:00:00|2021-12-02 00:00:00|New line\r\nin field|No new line",
                        }));
    }

    void giorniJet_data()
    {
        QTest::addColumn<double>("giorni");
        QTest::addColumn<QDateTime>("data");
        QTest::newRow("zero") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("mezzogiorno") << 2.5 << QDateTime(QDate(1900, 1, 1), QTime(12, 0));
        // Below zero the whole part counts days backwards but the fraction still runs forward from
        // midnight: -1 is 29 December and .25 is 06:00. Plain addition would give 28 December at
        // 18:00.
        QTest::newRow("prima del 1899, sei del mattino") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
        // 86399/86400 has no exact binary form, so the time must be rounded: cutting it off could
        // give 23:59:58.
        QTest::newRow("un secondo prima di mezzanotte") << 44532.0 + 86399.0 / 86400.0 << QDateTime(QDate(2021, 12, 2), QTime(23, 59, 59));
    }

    void giorniJet()
    {
        QFETCH(double, giorni);
        QFETCH(QDateTime, data);
        QCOMPARE(DataJet(giorni), data);
    }

    // A day count that is no date (a damaged or altered file) is read as
    // the number it is, which no date field of the archive takes: the
    // restore and the import refuse it naming the case, instead of storing
    // no date in silence.
    void giorniCheNonSonoUnaData_data()
    {
        QTest::addColumn<double>("giorni");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("1e300") << 1e300;
        // This one still fits a 64-bit integer as a number of days, but not once turned into
        // milliseconds, so a check on the day count's conversion alone would let it through.
        QTest::newRow("-1e18") << -1e18;
    }

    void giorniCheNonSonoUnaData()
    {
        QFETCH(double, giorni);
        QVERIFY(!DataJet(giorni).isValid());
        // A date of the one data page of DateTest (2021-12-02, 44532 days).
        constexpr qsizetype Posizione = 85519;
        QByteArray contenuto;
        {
            QFile f(fixture(QStringLiteral("dates-jet4.mdb")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            contenuto = f.readAll();
        }
        // Guards the fixed offset: if the fixture ever changed, the test would stop here instead
        // of overwriting eight unrelated bytes.
        QCOMPARE(qFromLittleEndian<double>(contenuto.constData() + Posizione), 44532.0);
        qToLittleEndian(giorni, contenuto.data() + Posizione);
        QTemporaryDir d;
        const QString percorso = d.filePath(QStringLiteral("date.mdb"));
        {
            // The block closes the file, so the bytes are written out before the reader opens it.
            // The shared fixture is never changed, only this copy.
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenuto);
        }
        SorgenteJet j(percorso);
        const TabellaSorgente t = j.LeggiTabella(QStringLiteral("DateTest"), QStringLiteral("IDCol"));
        int numeri = 0;
        const DefinizioneCampo *data = DefinizioneDi(QStringLiteral("Pratiche"))->campo(QStringLiteral("DataSinistro"));
        // Column 0 is IDCol, a number by right, so the search covers the date columns only. Six
        // rows by three columns make 18 cells, of which 17 must still be dates.
        for (const QVariantList &r : t.righe)
            for (int c = 1; c <= 3; ++c) {
                if (r.at(c).metaType().id() == QMetaType::QDateTime)
                    continue;
                ++numeri;
                QCOMPARE(r.at(c).metaType().id(), QMetaType::Double);
                QVERIFY_THROWS_EXCEPTION(DatabaseError, ValorePerCampo(*data, r.at(c)));
            }
        // Exactly one: zero would mean that the altered cell still passed for a date and that the
        // checks in the loop never ran, more that the change had spoiled other cells.
        QCOMPARE(numeri, 1);
    }

    void aperturaPerContenuto()
    {
        // A Jet file is told by its content, whatever its name.
        const std::unique_ptr<SourceArchive> s = ApriSorgenteArchivio(fixture(QStringLiteral("dates-jet4.mdb")), QStringLiteral("qualsiasi"));
        QVERIFY(dynamic_cast<SorgenteJet *>(s.get()));
        QCOMPARE(s->ContaRighe(QStringLiteral("DateTest")), 6);
        // A table that does not exist is an error, not an empty result that could pass for a table
        // without rows.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, s->LeggiTabella(QStringLiteral("Manca")));
        QTemporaryDir d;
        QFile f(d.filePath("finto.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The opposite case: a name ending in .mdb over content that is not Jet. The constructor
        // itself must throw, so no reader ever exists on such a file.
        f.write(QByteArray(4096, '\0'));
        f.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, SorgenteJet(f.fileName()));
    }
};

QTEST_GUILESS_MAIN(TestSorgenteJet)
#include "tst_sorgentejet.moc"
