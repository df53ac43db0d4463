#include "core/Arrotondamento.h"
#include "core/Funzioni.h"
#include "platform/Database.h"
#include "rates/TassiIndici.h"
#include "support/ArchivioTassi.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include "platform/Impostazioni.h"

#include <random>

Q_DECLARE_METATYPE(Mancanza)

namespace {
QDate d(const char *testo)
{
    return QDate::fromString(QString::fromLatin1(testo), QStringLiteral("dd-MM-yyyy"));
}
using Mesi = std::array<std::optional<double>, 12>;
} // namespace

class TestTassiIndici : public QObject
{
    Q_OBJECT

private:
    // FOI: a full series 1957-2022; 2023 known up to March; 2024 all zero.
    // NIC: 2022-2023 full; 2024 all zero. Every value is distinct by month.
    std::unique_ptr<ArchivioTassi> m_indici;

private slots:
    void initTestCase()
    {
        ImpostaDataLimite(QDate(2025, 1, 10));
        m_indici = std::make_unique<ArchivioTassi>();
        m_indici->serieIndici(0, 1957, 2022, [](int y, int m) { return 10.0 + (y - 1957) + m / 100.0; });
        m_indici->aggiungiAnnoIndici(0, 2023, Mesi{120.1, 120.2, 105.3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        m_indici->aggiungiAnnoIndici(0, 2024, Mesi{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        m_indici->serieIndici(1, 2022, 2023, [](int y, int m) { return 100.0 + (y - 2022) * 12 + m; });
        m_indici->aggiungiAnnoIndici(1, 2024, Mesi{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        InvalidaTassiIndici();
    }

    void tassoLegale_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<bool>("trovato");
        QTest::addColumn<float>("tasso");
        QTest::newRow("before the first row: the first rate") << d("31-12-2019") << true << 2.0f;
        QTest::newRow("on the first row") << d("01-01-2020") << true << 2.0f;
        QTest::newRow("between rows") << d("15-06-2020") << true << 2.0f;
        QTest::newRow("day before the second") << d("31-12-2020") << true << 2.0f;
        QTest::newRow("on the second row") << d("01-01-2021") << true << 0.3f;
        QTest::newRow("after the last row") << d("15-06-2030") << true << 0.3f;
    }
    void tassoLegale()
    {
        QFETCH(QDate, data);
        QFETCH(bool, trovato);
        QFETCH(float, tasso);
        ArchivioTassi a;
        a.aggiungiTasso(d("01-01-2021"), 0.3f);
        a.aggiungiTasso(d("01-01-2020"), 2.0f);
        InvalidaTassiIndici();
        const auto r = RecuperaTassoLegale(a.db(), data);
        QCOMPARE(r.ok(), trovato);
        // A single-precision rate comes back as the float it was stored as.
        QCOMPARE(*r, tasso);
    }

    void tassoLegaleTabellaVuota()
    {
        ArchivioTassi a;
        InvalidaTassiIndici();
        const auto r = RecuperaTassoLegale(a.db(), d("01-01-2020"));
        QVERIFY(!r);
        QCOMPARE(r.motivo(), Mancanza::TabellaVuota);
    }

    void indice_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("anno");
        QTest::addColumn<QString>("mese");
        QTest::addColumn<double>("valore");
        QTest::addColumn<bool>("corretto");
        QTest::newRow("its own month") << d("15-03-2023") << 0 << 2023 << "MAR" << 105.30 << true;
        QTest::newRow("several months back") << d("10-07-2023") << 0 << 2023 << "MAR" << 105.30 << false;
        QTest::newRow("59th day after March: fresh") << d("29-05-2023") << 0 << 2023 << "MAR" << 105.30 << true;
        QTest::newRow("60th day after March: stale") << d("30-05-2023") << 0 << 2023 << "MAR" << 105.30 << false;
        QTest::newRow("across the year turn") << d("15-01-2024") << 0 << 2023 << "MAR" << 105.30 << false;
        QTest::newRow("after the last stored year") << d("01-06-2031") << 0 << 2023 << "MAR" << 105.30 << false;
        QTest::newRow("first month") << d("01-01-1957") << 0 << 1957 << "GEN" << 10.01 << true;
        QTest::newRow("December, leap February fresh") << d("28-02-2024") << 1 << 2023 << "DIC" << 124.0 << true;
        QTest::newRow("December, 60th day stale") << d("29-02-2024") << 1 << 2023 << "DIC" << 124.0 << false;
    }
    void indice()
    {
        QFETCH(QDate, data);
        QFETCH(int, tipo);
        QFETCH(int, anno);
        QFETCH(QString, mese);
        QFETCH(double, valore);
        QFETCH(bool, corretto);
        const auto r = RecuperaIndiceISTAT(m_indici->db(), data, static_cast<TipoIndice>(tipo));
        QVERIFY2(r.ok(), qPrintable(r.messaggio()));
        QCOMPARE(r->intAnno, anno);
        QCOMPARE(r->strMese, mese);
        // Rounded to two decimals: the stored single 105.3 reads 105.30, not 105.30000305.
        QCOMPARE(r->dblIndice, valore);
        QCOMPARE(r->bIndiceCorretto, corretto);
    }

    void indiceMancante_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<Mancanza>("motivo");
        QTest::addColumn<QString>("testo");
        // The first month the archive holds a value of, not the table's first year.
        QTest::newRow("before 1957") << d("31-12-1956") << Mancanza::NessunIndice << "gli indici partono dal gennaio 1959";
        QTest::newRow("nothing above zero back to 1957") << d("15-12-1958") << Mancanza::NessunIndice << "dicembre 1958";
        QTest::newRow("missing year row") << d("15-02-1962") << Mancanza::AnnoMancante << "1961";
        QTest::newRow("null month on the way") << d("15-08-1963") << Mancanza::MeseVuoto << "giugno 1963";
    }
    void indiceMancante()
    {
        QFETCH(QDate, data);
        QFETCH(Mancanza, motivo);
        QFETCH(QString, testo);
        ArchivioTassi a;
        a.serieIndici(0, 1957, 1958, [](int, int) { return 0.0; });
        a.serieIndici(0, 1959, 1960, [](int, int) { return 50.0; });
        a.aggiungiAnnoIndici(0, 1962, Mesi{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        a.aggiungiAnnoIndici(0, 1963, Mesi{60, 60, 60, 60, 60, std::nullopt, 0, 0, 0, 0, 0, 0});
        InvalidaTassiIndici();
        const auto r = RecuperaIndiceISTAT(a.db(), data, TipoIndice::FOI);
        QVERIFY(!r);
        QCOMPARE(r.motivo(), motivo);
        QVERIFY2(r.messaggio().contains(testo), qPrintable(r.messaggio()));
        // The walk stops at what it needs: a later month with a value answers.
        QVERIFY(RecuperaIndiceISTAT(a.db(), d("15-05-1963"), TipoIndice::FOI).ok());
    }

    void ultimoAnno()
    {
        QCOMPARE(*RecuperaUltimoAnnoIndici(m_indici->db(), TipoIndice::FOI), 2024);
        ArchivioTassi vuoto;
        InvalidaTassiIndici();
        const auto r = RecuperaUltimoAnnoIndici(vuoto.db(), TipoIndice::NIC);
        QCOMPARE(r.motivo(), Mancanza::TabellaVuota);
        QCOMPARE(RecuperaIndiceISTAT(vuoto.db(), d("01-01-2000"), TipoIndice::NIC).motivo(), Mancanza::TabellaVuota);
        InvalidaTassiIndici();
    }

    void coefficienti_data()
    {
        QTest::addColumn<QDate>("inizio");
        QTest::addColumn<QDate>("fine");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("trovato");
        QTest::addColumn<double>("coefficiente");
        QTest::addColumn<double>("rivalutazione");
        // Start index 100.00 (March 1990), end index 110.00 (June 2000); 80.00 / 100.00
        // (April 1990 / June 2001) with 1.00001 gives 1.2500125, a half: 1.250013.
        QTest::newRow("across the base change") << d("10-03-1990") << d("20-06-2000") << 0 << true << 1.0372 << 1.140920;
        QTest::newRow("bounds included, low") << d("01-01-1985") << d("01-01-1992") << 0 << true << 1.0372 << -1.0;
        QTest::newRow("bounds included, high") << d("31-12-1991") << d("31-12-2010") << 0 << true << 1.0372 << -1.0;
        QTest::newRow("start a day out") << d("31-12-1984") << d("20-06-2000") << 0 << true << 1.0 << -1.0;
        QTest::newRow("other kind") << d("10-03-1990") << d("20-06-2000") << 1 << true << 1.0 << -1.0;
        QTest::newRow("five decimals, half away") << d("10-03-1990") << d("20-06-2012") << 0 << true << 1.03723 << -1.0;
        QTest::newRow("exact half of the sixth decimal") << d("10-04-1990") << d("20-06-2001") << 0 << true << 1.00001
                                                         << 1.250013;
        QTest::newRow("end on the limit") << d("10-03-1990") << d("10-01-2026") << 0 << true << 1.0 << -1.0;
        QTest::newRow("end a day past the limit") << d("10-03-1990") << d("11-01-2026") << 0 << false << 0.0 << 0.0;
    }
    void coefficienti()
    {
        QFETCH(QDate, inizio);
        QFETCH(QDate, fine);
        QFETCH(int, tipo);
        QFETCH(bool, trovato);
        QFETCH(double, coefficiente);
        QFETCH(double, rivalutazione);
        ArchivioTassi a;
        a.serieIndici(0, 1957, 2025, [](int y, int m) {
            if (y == 1990 && m == 3)
                return 100.0;
            if (y == 1990 && m == 4)
                return 80.0;
            if (y == 2000 && m == 6)
                return 110.0;
            if (y == 2001 && m == 6)
                return 100.0;
            return 90.0;
        });
        a.serieIndici(1, 1957, 2025, [](int, int) { return 90.0; });
        // The first row that applies answers.
        a.aggiungiCoefficiente(d("01-04-1990"), d("30-04-1990"), d("01-01-1992"), d("31-12-2010"), 0, 1.00001);
        a.aggiungiCoefficiente(d("01-01-1985"), d("31-12-1991"), d("01-01-1992"), d("31-12-2010"), 0, 1.0372);
        // 1.037225 is stored a hair below the half: the five-decimal text still rounds it up.
        a.aggiungiCoefficiente(d("01-01-1985"), d("31-12-1991"), d("01-01-2011"), d("31-12-2020"), 0, 1.037225);
        InvalidaTassiIndici();
        const auto c = RecuperaCoefficienteCorrezione(a.db(), inizio, fine, static_cast<TipoIndice>(tipo));
        QCOMPARE(c.ok(), trovato);
        const auto r = CoefficienteRivalutazione(a.db(), inizio, fine, static_cast<TipoIndice>(tipo));
        QCOMPARE(r.ok(), trovato);
        if (!trovato) {
            QCOMPARE(c.motivo(), Mancanza::OltreDataLimite);
            QCOMPARE(r.motivo(), Mancanza::OltreDataLimite);
            QVERIFY(c.messaggio().contains(QStringLiteral("10-01-2026")));
            return;
        }
        QCOMPARE(*c, coefficiente);
        if (rivalutazione >= 0)
            QCOMPARE(*r, rivalutazione);
    }

    void rivalutazioneSenzaIndiceIniziale()
    {
        ArchivioTassi a;
        a.serieIndici(0, 1957, 1958, [](int y, int) { return y == 1957 ? 0.0 : 100.0; });
        InvalidaTassiIndici();
        for (const QDate &inizio : {d("15-06-1956"), d("15-06-1957")}) {
            const auto r = CoefficienteRivalutazione(a.db(), inizio, d("15-06-1958"), TipoIndice::FOI);
            QVERIFY(!r);
            QCOMPARE(r.motivo(), Mancanza::IndiceIniziale);
            QVERIFY(!r.messaggio().isEmpty());
        }
    }

    void percentuale_data()
    {
        QTest::addColumn<double>("coefficiente");
        QTest::addColumn<double>("percentuale");
        QTest::newRow("1.1") << 1.1 << 10.0;
        QTest::newRow("below 1 is 0") << 0.98 << 0.0;
        QTest::newRow("five decimals") << 1.123456789 << 12.34568;
        QTest::newRow("exact half, away from zero") << 1.12345665 << 12.34567;
        QTest::newRow("1") << 1.0 << 0.0;
    }
    void percentuale()
    {
        QFETCH(double, coefficiente);
        QFETCH(double, percentuale);
        QCOMPARE(PercentualeDaCoefficiente(coefficiente), percentuale);
    }

    // The lookups round without building the text when they can: the answer
    // must be the one of the text, halves included.
    void arrotondamentoComeIlTesto()
    {
        std::mt19937_64 g(7);
        std::uniform_real_distribution<double> u(0.9, 3.0);
        std::uniform_int_distribution<int> k(900000, 3000000);
        for (int i = 0; i < 50000; ++i) {
            // Half of the cases sit on an exact half of the sixth decimal of the percentage.
            const double c = i % 2 ? u(g) : (k(g) * 10 + 5) / 1e7 + 1e-15 * (i % 3);
            const double atteso = Arrotondamento::MezzoLontanoDaZero(std::max(c * 100 - 100, 0.0), 5);
            if (PercentualeDaCoefficiente(c) != atteso)
                QFAIL(qPrintable(QStringLiteral("%1").arg(c, 0, 'g', 17)));
        }
    }

    void riportaTasso()
    {
        ArchivioTassi a;
        auto &db = a.db();
        db.execute(QStringLiteral("INSERT INTO \"Scal\" (\"ID\", \"Data\", \"Tasso\") VALUES (1, '2020-03-01', NULL), "
                                  "(2, '2020-01-01', 2.5), (3, '2020-02-01', NULL), (4, '2019-12-01', NULL)"));
        auto righe = LeggiRigheScal(db);
        QCOMPARE(righe.size(), std::size_t(4));
        QCOMPARE(righe[0].ID, 4);
        const auto prima = RiportaTassoPrecedente(db, righe, 0);
        QCOMPARE(prima.motivo(), Mancanza::PrimaRiga);
        // The first row is left without a rate, never -1.
        QVERIFY(!db.scalar(QStringLiteral("SELECT \"Tasso\" FROM \"Scal\" WHERE \"ID\" = 4")));
        QCOMPARE(RiportaTassoPrecedente(db, righe, 2).valore(), 2.5f);
        QCOMPARE(RiportaTassoPrecedente(db, righe, 3).valore(), 2.5f);
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"Tasso\" FROM \"Scal\" WHERE \"ID\" = 1"))->toDouble(), 2.5);
        QCOMPARE(*righe[3].Tasso, 2.5f);
        QCOMPARE(RiportaTassoPrecedente(db, righe, 2).valore(), 2.5f);
    }

    void riportaTassoDaRigaSenzaTasso()
    {
        ArchivioTassi a;
        a.db().execute(QStringLiteral("INSERT INTO \"Scal\" (\"ID\", \"Data\") VALUES (1, '2020-01-01'), (2, '2020-02-01')"));
        auto righe = LeggiRigheScal(a.db());
        QCOMPARE(RiportaTassoPrecedente(a.db(), righe, 1).motivo(), Mancanza::CampoVuoto);
    }

    void estendiCoefficienti()
    {
        ArchivioTassi a;
        auto &db = a.db();
        a.aggiungiCoefficiente(d("01-01-1992"), d("01-06-2025"), d("01-01-1992"), d("01-06-2025"), 0, 1.0);
        a.aggiungiCoefficiente(d("01-01-1980"), d("01-06-2025"), d("01-01-1985"), d("01-01-2020"), 0, 1.1);
        a.aggiungiCoefficiente(d("01-01-1970"), d("01-01-1980"), d("01-01-1975"), d("01-01-1990"), 1, 1.2);
        const auto stato = [&db]() {
            QStringList r;
            Statement s = db.prepare(QStringLiteral("SELECT \"DataInizioMax\", \"DataFineMax\" FROM "
                                                    "\"CoefficientiDiCorrezione\" ORDER BY rowid"));
            while (s.step())
                r << s.text(0) + QLatin1Char('/') + s.text(1);
            return r.join(QLatin1Char(' '));
        };
        const QString prima = stato();
        ImpostaDataLimite(QDate(2024, 1, 1));
        InvalidaTassiIndici();
        QVERIFY(RecuperaCoefficienteCorrezione(db, d("01-01-2000"), d("01-06-2024"), TipoIndice::FOI).ok());
        // An earlier limit (a clock set back) never moves the periods back.
        QCOMPARE(EstendiCoefficientiCorrezione(db, QDate(2024, 1, 1)), 0);
        QCOMPARE(EstendiCoefficientiCorrezione(db, QDate(2025, 6, 1)), 0);
        QCOMPARE(stato(), prima);

        ImpostaDataLimite(QDate(2025, 6, 2));
        // One value for the whole program: the start's limit is the lookups' limit.
        QCOMPARE(Funzioni().dDataLimite, QDate(2026, 6, 2));
        QCOMPARE(dDataLimite(), Funzioni().dDataLimite);
        QCOMPARE(EstendiCoefficientiCorrezione(db, dDataLimite()), 3);
        QCOMPARE(stato(), QStringLiteral("2026-06-02/2026-06-02 2026-06-02/2020-01-01 1980-01-01/1990-01-01"));
        // The lookups see the extension at once.
        QCOMPARE(*RecuperaCoefficienteCorrezione(db, d("01-01-2000"), d("01-06-2026"), TipoIndice::FOI), 1.0);
        QCOMPARE(*RecuperaCoefficienteCorrezione(db, d("01-01-1985"), d("01-01-2019"), TipoIndice::FOI), 1.1);

        ArchivioTassi vuoto;
        QCOMPARE(EstendiCoefficientiCorrezione(vuoto.db(), QDate(2030, 1, 1)), 0);
        QVERIFY(!vuoto.db().inTransazione());
        ImpostaDataLimite(QDate(2025, 1, 10));
        InvalidaTassiIndici();
    }

    void cacheEInvalidazione()
    {
        ArchivioTassi a;
        a.aggiungiTasso(d("01-01-2020"), 2.0f);
        InvalidaTassiIndici();
        QCOMPARE(*RecuperaTassoLegale(a.db(), d("01-06-2021")), 2.0f);
        a.aggiungiTasso(d("01-01-2021"), 1.5f);
        // Kept in memory until whoever wrote says so.
        QCOMPARE(*RecuperaTassoLegale(a.db(), d("01-06-2021")), 2.0f);
        InvalidaTassiIndici();
        QCOMPARE(*RecuperaTassoLegale(a.db(), d("01-06-2021")), 1.5f);

        // Another user's commit is picked up by the check.
        {
            Database altro(a.percorso(), ArchivioTassi::chiave());
            altro.execute(QStringLiteral("UPDATE \"TassoLegale\" SET \"Tasso\" = 0.5 WHERE \"Data\" = '2021-01-01'"));
        }
        VerificaTassiIndici(a.db());
        QCOMPARE(*RecuperaTassoLegale(a.db(), d("01-06-2021")), 0.5f);
        VerificaTassiIndici(a.db());
        QCOMPARE(*RecuperaTassoLegale(a.db(), d("01-06-2021")), 0.5f);
        InvalidaTassiIndici();
    }

    void dataAggiornamento()
    {
        QTemporaryDir cartella;
        qputenv("NERILO_CONFIG_DIR", cartella.path().toUtf8());
        QCOMPARE(DataAggiornamentoIndici(), QStringLiteral("??-??-????"));
        ScriviImpostazione(Impostazioni::Aggiornamento, Impostazioni::Indici, QStringLiteral("15-03-2024"));
        QCOMPARE(DataAggiornamentoIndici(), QStringLiteral("15-03-2024"));
        qunsetenv("NERILO_CONFIG_DIR");
    }
};

QTEST_GUILESS_MAIN(TestTassiIndici)
#include "tst_tassiindici.moc"
