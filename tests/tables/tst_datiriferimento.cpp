// Sample figures of the shipped reference tables against their sources:
// hand-checked values, one per table and per change of base.

#include <QtTest>

#include "core/Arrotondamento.h"
#include "core/Money.h"
#include "support/datiriferimento_tabelle.h"
#include "tables/GeneratoreDatiRiferimento.h"

using DatiRiferimento::TabellaCsv;

namespace {

const TabellaCsv &richiedi(const QString &nome)
{
    const TabellaCsv *t = TabelleCaricate().tabella(nome);
    if (!t)
        qFatal("tabella mancante: %s", qPrintable(nome));
    return *t;
}

const QStringList mesi{QStringLiteral("GEN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                       QStringLiteral("APR"), QStringLiteral("MAG"), QStringLiteral("GIU"),
                       QStringLiteral("LUG"), QStringLiteral("AGO"), QStringLiteral("SET"),
                       QStringLiteral("OTT"), QStringLiteral("NOV"), QStringLiteral("DIC")};

QString valoreFoi(int anno, int mese)
{
    const TabellaCsv &t = richiedi(QStringLiteral("IndiciCostoVita"));
    return ValoreCampo(t, RigaDove(t, QStringLiteral("Anno"), QString::number(anno)), mesi.at(mese - 1));
}

// The correction coefficient the way the revaluation reads it: the first row
// whose ranges hold both dates, to five decimals; 1 when none.
double coefficienteCorrezione(const QDate &inizio, const QDate &fine)
{
    const TabellaCsv &t = richiedi(QStringLiteral("CoefficientiDiCorrezione"));
    for (int r = 0; r < t.righe.size(); ++r) {
        auto data = [&](const char *c) { return QDate::fromString(ValoreCampo(t, r, QLatin1String(c)), Qt::ISODate); };
        if (ValoreCampo(t, r, QStringLiteral("Indice")) == QLatin1String("0") && inizio >= data("DataInizioMin")
            && inizio <= data("DataInizioMax") && fine >= data("DataFineMin") && fine <= data("DataFineMax"))
            return Arrotondamento::MezzoLontanoDaZero(ValoreCampo(t, r, QStringLiteral("Coefficiente")).toDouble(), 5);
    }
    return 1.0;
}

QString cella(const QString &tabella, int punti, const QString &colonna)
{
    const TabellaCsv &t = richiedi(tabella);
    return ValoreCampo(t, RigaDove(t, QStringLiteral("Invalidità"), QString::number(punti)), colonna);
}

} // namespace

class TestDatiRiferimento : public QObject
{
    Q_OBJECT
private slots:
    void tassoLegale_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<double>("tasso");
        QTest::newRow("1950") << QDate(1950, 6, 30) << 5.0;
        QTest::newRow("1985") << QDate(1985, 1, 1) << 5.0;
        QTest::newRow("day before L. 353/1990") << QDate(1990, 12, 15) << 5.0;
        QTest::newRow("L. 353/1990") << QDate(1990, 12, 16) << 10.0;
        QTest::newRow("1996") << QDate(1996, 12, 31) << 10.0;
        QTest::newRow("2005") << QDate(2005, 3, 1) << 2.5;
        QTest::newRow("2009, not 3.5") << QDate(2009, 12, 31) << 3.0;
        QTest::newRow("2015") << QDate(2015, 7, 1) << 0.5;
        QTest::newRow("2020") << QDate(2020, 6, 1) << 0.05;
        QTest::newRow("2023") << QDate(2023, 2, 1) << 5.0;
        QTest::newRow("2026") << QDate(2026, 12, 31) << 1.6;
    }
    void tassoLegale()
    {
        QFETCH(QDate, data);
        QFETCH(double, tasso);
        // The rate in force is that of the last row dated on or before the day.
        const TabellaCsv &t = richiedi(QStringLiteral("TassoLegale"));
        QString trovato;
        for (int r = 0; r < t.righe.size(); ++r)
            if (QDate::fromString(ValoreCampo(t, r, QStringLiteral("Data")), Qt::ISODate) <= data)
                trovato = ValoreCampo(t, r, QStringLiteral("Tasso"));
        QCOMPARE(trovato.toDouble(), tasso);
    }

    void indiceFoi_data()
    {
        QTest::addColumn<int>("anno");
        QTest::addColumn<int>("mese");
        QTest::addColumn<QString>("valore");
        QTest::newRow("base 1989, derived") << 1990 << 1 << "103.2";
        QTest::newRow("base 1989, check value") << 1992 << 12 << "121.2";
        QTest::newRow("base 1992, second source") << 1993 << 1 << "102.3";
        QTest::newRow("base 1992, second source 1995") << 1995 << 1 << "110.7";
        QTest::newRow("base 1995, first month") << 1996 << 1 << "102.4";
        QTest::newRow("base 1995, last month") << 2010 << 12 << "138.4";
        QTest::newRow("base 2010, first month") << 2011 << 1 << "101.2";
        QTest::newRow("base 2010, published") << 2015 << 7 << "107.2";
        QTest::newRow("base 2015, published") << 2016 << 2 << "99.5";
        QTest::newRow("base 2015, ISTAT page") << 2024 << 10 << "120.1";
        QTest::newRow("base 2025, first month") << 2026 << 1 << "100.4";
        QTest::newRow("base 2025, last published") << 2026 << 9 << "104.3";
        QTest::newRow("not yet published") << 2026 << 10 << "0";
        QTest::newRow("before the series") << 1989 << 12 << "0";
    }
    void indiceFoi()
    {
        QFETCH(int, anno);
        QFETCH(int, mese);
        QFETCH(QString, valore);
        QCOMPARE(valoreFoi(anno, mese), valore);
    }

    void rivalutazioneTraBasi_data()
    {
        QTest::addColumn<QDate>("inizio");
        QTest::addColumn<QDate>("fine");
        QTest::addColumn<QString>("coefficienteCorrezione");
        QTest::addColumn<double>("rivalutazione");
        // 1995 -> 2010 -> 2015: 1.373 x 1.071 = 1.470483; 101.0 / 135.3 x 1.47048.
        QTest::newRow("two base changes") << QDate(2009, 6, 15) << QDate(2017, 6, 15) << "1.470483" << 1.097698;
        // 1989 -> 1992 -> 1995 -> 2010 -> 2015 -> 2025: 101.5 / 111.2 x 2.42184.
        QTest::newRow("five base changes") << QDate(1991, 3, 1) << QDate(2026, 3, 31) << "2.421844159840938"
                                           << 2.210582;
        // Inside one base: no row, coefficient 1; 121.5 / 99.7.
        QTest::newRow("one base") << QDate(2016, 1, 1) << QDate(2025, 12, 31) << "" << 1.218656;
    }
    void rivalutazioneTraBasi()
    {
        QFETCH(QDate, inizio);
        QFETCH(QDate, fine);
        QFETCH(QString, coefficienteCorrezione);
        QFETCH(double, rivalutazione);
        const double c = ::coefficienteCorrezione(inizio, fine);
        if (coefficienteCorrezione.isEmpty())
            QCOMPARE(c, 1.0);
        else
            QCOMPARE(c, Arrotondamento::MezzoLontanoDaZero(coefficienteCorrezione.toDouble(), 5));
        const double s = valoreFoi(inizio.year(), inizio.month()).toDouble();
        const double e = valoreFoi(fine.year(), fine.month()).toDouble();
        QCOMPARE(Arrotondamento::MezzoLontanoDaZero(e / s * c, 6), rivalutazione);
    }

    void micropermanente_data()
    {
        QTest::addColumn<QString>("decorrenza");
        QTest::addColumn<int>("punti");
        QTest::addColumn<int>("eta");
        QTest::addColumn<QString>("importo");
        // 2025: first point 963.40; multipliers 1, 1.5, 2.3; -0.5 % a year from the 11th.
        const QString d25 = QStringLiteral("01-04-2025");
        QTest::newRow("1 point, 10 years") << d25 << 1 << 10 << "963.40";
        QTest::newRow("1 point, 11 years") << d25 << 1 << 11 << "958.58";   // 958.583
        QTest::newRow("1 point, 50 years") << d25 << 1 << 50 << "770.72";
        QTest::newRow("5 points, 10 years") << d25 << 5 << 10 << "7225.50";
        QTest::newRow("5 points, 11 years") << d25 << 5 << 11 << "7189.37"; // 7189.3725
        QTest::newRow("5 points, 50 years") << d25 << 5 << 50 << "5780.40";
        QTest::newRow("9 points, 10 years") << d25 << 9 << 10 << "19942.38";
        QTest::newRow("9 points, 11 years") << d25 << 9 << 11 << "19842.67"; // 19842.6681
        QTest::newRow("9 points, 50 years") << d25 << 9 << 50 << "15953.90"; // 15953.904
        QTest::newRow("9 points, 1 year") << d25 << 9 << 1 << "19942.38";
        QTest::newRow("1 point, 100 years") << d25 << 1 << 100 << "529.87"; // 963.40 x 0.55
        // 2016: 790.35 x 1.5 x 5 = 5927.625 exactly: half away from zero.
        QTest::newRow("tie rounds away from zero") << QStringLiteral("01-04-2016") << 5 << 10 << "5927.63";
        // 2005: 674.78 x 2.3 x 9 x 0.8 = 11174.3568.
        QTest::newRow("2005, 9 points, 50 years") << QStringLiteral("01-06-2005") << 9 << 50 << "11174.36";
    }
    void micropermanente()
    {
        QFETCH(QString, decorrenza);
        QFETCH(int, punti);
        QFETCH(int, eta);
        QFETCH(QString, importo);
        QCOMPARE(cella(QStringLiteral("DB_Micropermanente_L*_57/2001_(") + decorrenza + u')', punti,
                       QString::number(eta)),
                 importo);
    }

    void dettaglioMicropermanente()
    {
        const TabellaCsv &d = richiedi(QStringLiteral("DettaglioTribunali"));
        const int r = RigaDove(d, QStringLiteral("Tabella"), QStringLiteral("Micropermanente_L*_57/2001_(01-04-2025)"));
        QVERIFY(r >= 0);
        QCOMPARE(ValoreCampo(d, r, QStringLiteral("DataDecorrenza")), QStringLiteral("2025-04-01"));
        QCOMPARE(ValoreCampo(d, r, QStringLiteral("DataDecorrenzaFine")), QStringLiteral("2026-03-31"));
        QCOMPARE(ValoreCampo(d, r, QStringLiteral("TemporaneaAssoluta")), QStringLiteral("56.18"));
        QCOMPARE(ValoreCampo(d, r, QStringLiteral("PuntoRivalutato")), QStringLiteral("963.40"));
        // The 2005 table: the next one in the data is of 2014, the law updates yearly.
        const int r05 = RigaDove(d, QStringLiteral("Tabella"), QStringLiteral("Micropermanente_L*_57/2001_(01-06-2005)"));
        QCOMPARE(ValoreCampo(d, r05, QStringLiteral("DataDecorrenzaFine")), QStringLiteral("2006-05-31"));
        const int r26 = RigaDove(d, QStringLiteral("Tabella"), QStringLiteral("Micropermanente_L*_57/2001_(01-04-2026)"));
        QCOMPARE(ValoreCampo(d, r26, QStringLiteral("DataDecorrenzaFine")), QString());
    }

    void tabellaUnicaNazionale_data()
    {
        QTest::addColumn<int>("punti");
        QTest::addColumn<int>("eta");
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<double>("pubblicato");
        // Published worked results (to the euro) and the draft's 10-point value.
        QTest::newRow("90 points at 10 years") << 90 << 10 << "10" << 849836.0;
        QTest::newRow("50 points at 50 years") << 50 << 50 << "50" << 267618.0;
        QTest::newRow("10-point value") << 10 << 0 << "PuntoRivalutato" << 2612.40;
    }
    void tabellaUnicaNazionale()
    {
        QFETCH(int, punti);
        QFETCH(QString, colonna);
        QFETCH(double, pubblicato);
        const QString v = cella(QStringLiteral("DB_") + DatiRiferimento::ChiaveTabellaUnicaNazionale2025(), punti, colonna);
        const int decimali = colonna == QLatin1String("PuntoRivalutato") ? 2 : 0;
        QCOMPARE(Arrotondamento::MezzoLontanoDaZero(v.toDouble(), decimali), pubblicato);
    }

    void tabellaUnicaNazionaleMorale()
    {
        // Tavola 2 has no table of its own: it is the table's moral-damage criterion.
        const TabellaCsv &d = richiedi(QStringLiteral("DettaglioTribunali"));
        const int r = RigaDove(d, QStringLiteral("Tabella"), DatiRiferimento::ChiaveTabellaUnicaNazionale2025());
        const QStringList righe = ValoreCampo(d, r, QStringLiteral("MetodoCalcoloVizarMorale")).split(u'\n');
        QCOMPARE(righe.size(), 92);
        QVERIFY(righe.contains(QStringLiteral("10 punti: 21,0% / 26,0% / 31,0%")));
        // The middle values of the published worked results: 0.453 at 50, 0.533 at 90.
        QVERIFY(righe.filter(QRegularExpression(QStringLiteral("^50 punti: .* / 45,3% / "))).size() == 1);
        QVERIFY(righe.filter(QRegularExpression(QStringLiteral("^90 punti: .* / 53,3% / "))).size() == 1);
        QCOMPARE(ValoreCampo(d, r, QStringLiteral("DataDecorrenza")), QStringLiteral("2025-03-05"));
    }

    void pensioneSociale_data()
    {
        QTest::addColumn<QString>("dal");
        QTest::addColumn<QString>("annua");
        QTest::addColumn<QString>("euro");
        QTest::addColumn<QString>("mensile");
        QTest::newRow("1969, lire") << "1969-01-01" << "156000" << "0" << "12000.00";
        QTest::newRow("1974, lire") << "1974-01-01" << "336050" << "0" << "25850.00";
        QTest::newRow("2014") << "2014-01-01" << "5818.93" << "1" << "447.61";
        QTest::newRow("2026") << "2026-01-01" << "7101.12" << "1" << "546.24";
    }
    void pensioneSociale()
    {
        QFETCH(QString, dal);
        QFETCH(QString, annua);
        QFETCH(QString, euro);
        QFETCH(QString, mensile);
        const TabellaCsv &t = richiedi(QStringLiteral("PensioneSociale"));
        const int r = RigaDove(t, QStringLiteral("DecorrenzaDal"), dal);
        QVERIFY(r >= 0);
        QCOMPARE(ValoreCampo(t, r, QStringLiteral("PensioneSocialeAnnua")), annua);
        QCOMPARE(ValoreCampo(t, r, QStringLiteral("Euro")), euro);
        // Thirteen monthly payments a year, exactly.
        const Money a = *Money::fromDecimalText(annua);
        QCOMPARE(Money::fromRaw(a.raw() / 13) * 13, a);
        QCOMPARE(Money::fromRaw(a.raw() / 13).toDecimalText().chopped(2), mensile);
    }

    void tavolaSopravvivenza()
    {
        // The annuity due by the backward recursion a(x) = 1 + v p(x) a(x+1), an
        // independent way to the same figure, from the source survivors.
        auto fonte = DatiRiferimento::LeggiCsv(CartellaFontiDati() + QStringLiteral("/istat-life-tables/demoIta_lx_1931_2002.csv"));
        QVERIFY(fonte);
        const int col = fonte->colonna(QStringLiteral("SIF81"));
        QList<double> lx;
        for (const QStringList &r : fonte->righe)
            lx << r.at(col).toDouble();
        QList<double> a(lx.size() + 1, 0.0);
        for (int x = lx.size() - 1; x >= 0; --x)
            a[x] = lx.at(x) > 0 ? 1.0 + (x + 1 < lx.size() ? lx.at(x + 1) / lx.at(x) : 0.0) * a.at(x + 1) / 1.05 : 0.0;
        const TabellaCsv &t = richiedi(QStringLiteral("DP_ISTAT_1981_(femmine)_tasso_5%_(calcolata)"));
        for (int eta : {0, 1, 40, 65, 100}) {
            const QString v = ValoreCampo(t, RigaDove(t, QStringLiteral("Età"), QString::number(eta)),
                                          QStringLiteral("Coefficiente"));
            QCOMPARE(v, Arrotondamento::TestoDecimali(a.at(eta), 4));
        }
        // Women outlive men: a higher coefficient at the same age.
        const TabellaCsv &m = richiedi(QStringLiteral("DP_ISTAT_1981_(maschi)_tasso_5%_(calcolata)"));
        QVERIFY(ValoreCampo(t, 41, QStringLiteral("Coefficiente")).toDouble()
                > ValoreCampo(m, 41, QStringLiteral("Coefficiente")).toDouble());
    }

    void prodottoArrotondato_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("fattori");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("tie up") << "790.35" << QStringList{"1.5", "5"} << "5927.6300";
        QTest::newRow("below tie") << "963.40" << QStringList{"0.995"} << "958.5800";
        QTest::newRow("negative tie") << "-0.25" << QStringList{"0.1"} << "-0.0300";
        QTest::newRow("TUN 90/10") << "947.30" << QStringList{"10.43762", "90", "0.955"} << "849835.5600";
    }
    void prodottoArrotondato()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, fattori);
        QFETCH(QString, atteso);
        QList<DatiRiferimento::Decimale> f;
        for (const QString &t : fattori)
            f << *DatiRiferimento::Decimale::daTesto(t);
        QCOMPARE(DatiRiferimento::ProdottoArrotondato(*Money::fromDecimalText(base), f).toDecimalText(), atteso);
    }
};

QTEST_GUILESS_MAIN(TestDatiRiferimento)
#include "tst_datiriferimento.moc"
