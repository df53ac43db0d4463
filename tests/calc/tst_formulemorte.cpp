// The amounts of the death damages and of the loss of income as plain
// functions, with the worked figures of the rules.
#include "calc/FormuleMorte.h"
#include "calc/ImportiControllati.h"
#include "core/Errori.h"

#include <QTest>

namespace {
// An empty text is no amount (0).
Money m(const QString &testo) { return testo.isEmpty() ? Money() : Money::fromItalian(testo).value(); }
// Lets the tables below pass string literals directly. It goes through the overload above, so ""
// is zero here too.
Money m(const char *testo) { return m(QString::fromUtf8(testo)); }

// Builds one row of the pension table. Dates must be written yyyy-MM-dd, because any other form
// gives an invalid QDate and nothing here checks it. Amounts are Italian text, and an empty
// increased amount is stored as zero.
RigaPensioneSociale periodo(int id, const char *dal, const char *al, const char *annua, const char *maggiorata, bool euro)
{
    RigaPensioneSociale r;
    r.IDPensioneSociale = id;
    r.DecorrenzaDal = QDate::fromString(QString::fromLatin1(dal), QStringLiteral("yyyy-MM-dd"));
    r.DecorrenzaAl = QDate::fromString(QString::fromLatin1(al), QStringLiteral("yyyy-MM-dd"));
    r.PensioneSocialeAnnua = m(annua);
    r.PensioneSocialeMaggiorataAnnua = m(maggiorata);
    r.Euro = euro;
    return r;
}
} // namespace

// The slots share no state and can run in any order. Qt Test pairs each test with its _data slot
// by name, and QFETCH needs the exact column names and types declared there. Expected amounts
// mostly go through m() and are compared as Money; where a function returns text, the grouping and
// decimals of the string count too.
class TestFormuleMorte : public QObject
{
    Q_OBJECT
private slots:
    // A range row and its final measure and tab total.
    void tabelle_data()
    {
        QTest::addColumn<QString>("percentuale");
        QTest::addColumn<QString>("quota");
        QTest::addColumn<QString>("misura");
        QTest::addColumn<QString>("totale");
        QTest::newRow("senza variazione") << "0" << "100" << "45.000,00" << "45.000,00";
        QTest::newRow("meno 10, quota 80") << "-10" << "80" << "40.500,00" << "32.400,00";
        // 45.000 raised by 12,5% is 50.625, and 66,5% of that is 33.665,625. The third decimal is
        // expected, so the total must not be rounded to cents.
        QTest::newRow("più 12,5, quota 66,5") << "12,5" << "66,5" << "50.625,00" << "33.665,625";
    }
    void tabelle()
    {
        QFETCH(QString, percentuale);
        QFETCH(QString, quota);
        QFETCH(QString, misura);
        QFETCH(QString, totale);
        // The mean is taken first, (30.000 + 60.000) / 2 = 45.000. The percentage then applies to
        // the mean and the share to the changed measure.
        const Money medio = ImportoMedioMorte(m("30.000,00"), m("60.000,00"));
        QCOMPARE(medio, m("45.000,00"));
        const Money finale = MisuraFinaleMorte(medio, m(percentuale));
        QCOMPARE(finale, m(misura));
        QCOMPARE(ImportoAQuota(finale, m(quota)), m(totale));
    }

    // The points award and its Rome increase and decrease.
    void punti_data()
    {
        QTest::addColumn<int>("aumento");
        QTest::addColumn<QString>("numA");
        QTest::addColumn<QString>("denA");
        QTest::addColumn<QString>("percA");
        QTest::addColumn<int>("diminuzione");
        QTest::addColumn<QString>("attesoAumento");
        QTest::addColumn<QString>("attesaDiminuzione");
        QTest::newRow("nessuna") << 0 << "" << "" << "" << 0 << "0" << "0";
        // Code 1 is a third and code 2 a half. The increase is 240.000 / 3 = 80.000, and the
        // decrease is half of 320.000, the award with its increase.
        QTest::newRow("1/3 e 1/2") << 1 << "" << "" << "" << 2 << "80.000,00" << "160.000,00";
        QTest::newRow("frazione 2/5") << 3 << "2" << "5" << "" << 0 << "96.000,00" << "0";
        QTest::newRow("percentuale 40") << 4 << "" << "" << "40" << 0 << "96.000,00" << "0";
        // The empty denominator reaches the function as zero, and the result must be zero rather
        // than a failed division.
        QTest::newRow("frazione incompleta") << 3 << "1" << "" << "" << 0 << "0" << "0";
        QTest::newRow("metà e un terzo") << 2 << "" << "" << "" << 1 << "120.000,00" << "120.000,00";
    }
    void punti()
    {
        QFETCH(int, aumento);
        QFETCH(QString, numA);
        QFETCH(QString, denA);
        QFETCH(QString, percA);
        QFETCH(int, diminuzione);
        QFETCH(QString, attesoAumento);
        QFETCH(QString, attesaDiminuzione);
        // 18 + 4 + 4 + 2 + 2 points at 8.000,00 each.
        double totale = 0;
        // The table data are tenths of a point: 180 stands for 18 points, and the five values add
        // up to 30.
        for (int dato : {180, 40, 40, 20, 20})
            totale += PuntiDaDatoVoce(dato);
        QCOMPARE(TestoPuntiMorte(totale), QStringLiteral("30"));
        // The points go through their printed text and back, so that text must stay readable as an
        // Italian amount, with a decimal comma.
        const Money misura = ProdottoControllato(m("8.000,00"), m(TestoPuntiMorte(totale)));
        QCOMPARE(misura, m("240.000,00"));
        const Money piu = PersonalizzazioneRoma(misura, aumento, m(numA), m(denA), m(percA));
        QCOMPARE(piu, m(attesoAumento));
        // The base already includes the increase. No fraction or percentage is passed, so the rows
        // use only codes 0 to 2 for the decrease.
        const Money meno = PersonalizzazioneRoma(misura + piu, diminuzione, Money(), Money(), Money());
        QCOMPARE(meno, m(attesaDiminuzione));
    }

    // Half points keep one decimal after a comma, while a whole total such as 30 prints without
    // any.
    void puntiMezzo()
    {
        QCOMPARE(TestoPuntiMorte(PuntiDaDatoVoce(5)), QStringLiteral("0,5"));
        QCOMPARE(TestoPuntiMorte(PuntiDaDatoVoce(5) + PuntiDaDatoVoce(180)), QStringLiteral("18,5"));
        QCOMPARE(ProdottoControllato(m("10.000,00"), m("30")), m("300.000,00"));
    }

    // Fractions of a base: the deceased's moral damage (with 2/3), the
    // relative's share (index 3 is the free fraction), the yearly share.
    void frazioni_data()
    {
        QTest::addColumn<int>("opzione");
        QTest::addColumn<QString>("importo");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<bool>("dueTerzi");
        QTest::addColumn<QString>("atteso");
        // With dueTerzi set, option 3 is two thirds and the free fraction moves to option 4.
        // Without it, option 3 is the free fraction and 4 is no choice at all.
        QTest::newRow("2/3 di 900") << 3 << "900,00" << 0 << 0 << true << "600,00";
        QTest::newRow("1/4") << 0 << "1.000,00" << 0 << 0 << true << "250,00";
        QTest::newRow("1/3 arrotondato") << 1 << "1.000,00" << 0 << 0 << true << "333,33";
        QTest::newRow("libera 3/4") << 4 << "1.000,00" << 3 << 4 << true << "750,00";
        // A chosen fraction without a denominator gives "0", while an option outside the list
        // gives an empty text. The two results must stay distinct.
        QTest::newRow("libera senza denominatore") << 4 << "1.000,00" << 3 << 0 << true << "0";
        QTest::newRow("nessuna scelta") << 5 << "1.000,00" << 0 << 0 << true << "";
        QTest::newRow("quota: 3 è la libera") << 3 << "1.000,00" << 1 << 5 << false << "200,00";
        QTest::newRow("quota: 4 non c'è") << 4 << "1.000,00" << 1 << 5 << false << "";
        QTest::newRow("2/3 di 300") << 3 << "300,00" << 0 << 0 << true << "200,00";
        // Half of 2.469,13 is 1.234,565: the half cent goes up and the thousands separator is
        // printed.
        QTest::newRow("migliaia") << 2 << "2.469,13" << 0 << 0 << true << "1.234,57";
    }
    void frazioni()
    {
        QFETCH(int, opzione);
        QFETCH(QString, importo);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(bool, dueTerzi);
        QFETCH(QString, atteso);
        QCOMPARE(QuotaFrazioneTesto(opzione, m(importo), num, den, dueTerzi), atteso);
    }

    // The column is the argument plus one, capped at 100, so 99 and everything above it share the
    // last column.
    void colonnaDefunto()
    {
        QCOMPARE(ColonnaDefunto(0), 1);
        QCOMPARE(ColonnaDefunto(45), 46);
        QCOMPARE(ColonnaDefunto(99), 100);
        QCOMPARE(ColonnaDefunto(100), 100);
        QCOMPARE(ColonnaDefunto(120), 100);
    }

    // The relative's share handed on with a percentage of -20: 80% of it.
    void quotaAlSopravvissuto()
    {
        QCOMPARE(MisuraFinaleMorte(m("1.234,56"), m("-20")), m("987,648"));
    }

    // The figures follow 100 x (1 - (1 + i)^-n) / i: two years at 5% give 185,94. Five months give
    // 40,57 with 5/12 taken as 0,42 years; the unrounded fraction would give 40,25. The formula
    // divides by the rate, so a zero rate is a case of its own and yields "0", while a negative
    // rate is computed as usual.
    void valoreAttuale_data()
    {
        QTest::addColumn<QString>("anni");
        QTest::addColumn<QString>("mesi");
        QTest::addColumn<QString>("tasso");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("2 anni") << "2" << "" << "5" << "185,94";
        QTest::newRow("10 anni") << "10" << "" << "5" << "772,17";
        QTest::newRow("5 mesi") << "" << "5" << "5" << "40,57";
        QTest::newRow("tasso zero") << "10" << "" << "0" << "0";
        QTest::newRow("periodo zero") << "0" << "0" << "5" << "0";
        QTest::newRow("tasso negativo") << "2" << "" << "-5" << "216,07";
    }
    void valoreAttuale()
    {
        QFETCH(QString, anni);
        QFETCH(QString, mesi);
        QFETCH(QString, tasso);
        QFETCH(QString, atteso);
        QCOMPARE(ValoreAttualeReddito(anni, mesi, tasso, m("100,00")), atteso);
    }

    // A word in place of the years must throw and not count as zero, whereas an empty months text
    // is accepted.
    void valoreAttualeTestoNonNumerico()
    {
        QVERIFY_THROWS_EXCEPTION(ErroreTipoNonCorrispondente,
                                 ValoreAttualeReddito(QStringLiteral("due"), QString(), QStringLiteral("5"), m("100")));
    }

    void vitalizio()
    {
        QCOMPARE(PerditaRedditoCongiunto(m("1.000,00"), 15.1234), m("15.123,40"));
        QCOMPARE(PerditaRedditoCongiunto(m("1.000,00"), 0.0), Money());
    }

    // Income / 365 x days x percentage x share: 36.500 is 100 a day, ten days at 50% make 500, and
    // a share of 80 leaves 400. The last row expects four decimals, 1.000 / 365 = 2,7397.
    void temporanea_data()
    {
        QTest::addColumn<QString>("reddito");
        QTest::addColumn<QString>("giorni");
        QTest::addColumn<QString>("percentuale");
        QTest::addColumn<QString>("quota");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("esempio") << "36.500,00" << "10" << "50" << "100" << "500,00";
        QTest::newRow("quota 80") << "36.500,00" << "10" << "50" << "80" << "400,00";
        QTest::newRow("quota zero") << "36.500,00" << "10" << "50" << "0" << "0";
        QTest::newRow("anno di 365 giorni") << "1.000,00" << "1" << "100" << "100" << "2,7397";
    }
    void temporanea()
    {
        QFETCH(QString, reddito);
        QFETCH(QString, giorni);
        QFETCH(QString, percentuale);
        QFETCH(QString, quota);
        QFETCH(QString, atteso);
        QCOMPARE(PerditaRedditoTemporanea(m(reddito), m(giorni), m(percentuale), m(quota)), m(atteso));
    }

    // 20.000 x 10% x 100% x 15,1234 is 30.246,80, and a reduction of 10% leaves 27.222,12. The
    // empty text in the second row counts as no reduction.
    void permanente_data()
    {
        QTest::addColumn<QString>("scarto");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("scarto 10") << "10" << "27.222,12";
        QTest::newRow("scarto zero") << "" << "30.246,80";
        QTest::newRow("scarto 100") << "100" << "0";
    }
    void permanente()
    {
        QFETCH(QString, scarto);
        QFETCH(QString, atteso);
        QCOMPARE(PerditaRedditoPermanente(m("20.000,00"), m("10"), m("100"), m(scarto), 15.1234), m(atteso));
    }

    // The social pension in force: bounds included, before and after every
    // period, a lire row, and the gap between periods reported.
    void pensione_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("maggiorata");
        QTest::addColumn<bool>("trovata");
        QTest::addColumn<QString>("importo");
        QTest::addColumn<bool>("euro");
        // The result is three times the yearly amount of the row found: 3 x 5.983,64 = 17.950,92.
        // The increased variant reads the other column, 3 x 8.000.
        QTest::newRow("dentro") << "2020-06-15" << false << true << "17.950,92" << true;
        QTest::newRow("primo giorno") << "2021-01-01" << false << true << "17.950,92" << true;
        QTest::newRow("ultimo giorno") << "2020-12-31" << false << true << "17.950,92" << true;
        QTest::newRow("maggiorata") << "2020-06-15" << true << true << "24.000,00" << true;
        QTest::newRow("lire") << "1969-03-01" << false << true << "468.000" << false;
        // A date before the first period takes the first row, and one after the last takes the
        // last row. Only a date between two periods has no row.
        QTest::newRow("prima di tutti") << "1960-01-01" << false << true << "468.000" << false;
        QTest::newRow("dopo tutti") << "2030-01-01" << false << true << "21.303,36" << true;
        QTest::newRow("lacuna") << "1990-05-10" << false << false << "" << false;
    }
    void pensione()
    {
        QFETCH(QString, data);
        QFETCH(bool, maggiorata);
        QFETCH(bool, trovata);
        QFETCH(QString, importo);
        QFETCH(bool, euro);
        const std::vector<RigaPensioneSociale> righe{
            periodo(1, "1969-01-01", "1969-12-31", "156.000", "", false),
            periodo(2, "2020-01-01", "2021-12-31", "5.983,64", "8.000", true),
            periodo(3, "2026-01-01", "2026-12-31", "7.101,12", "", true),
        };
        // The failure branch expects 10-05-1990 in the message, so another row with no pension
        // found would need its own expected date. The result is dereferenced only once ok() has
        // been confirmed.
        const auto e = TriploPensioneSociale(righe, QDate::fromString(data, QStringLiteral("yyyy-MM-dd")), maggiorata);
        QCOMPARE(e.ok(), trovata);
        if (!trovata) {
            QCOMPARE(e.motivo(), Mancanza::RigaMancante);
            QVERIFY(e.messaggio().contains(QStringLiteral("10-05-1990")));
            return;
        }
        QCOMPARE(e->curImporto, m(importo));
        QCOMPARE(e->bEuro, euro);
    }

    // An empty table has its own reason, distinct from a date that falls in a gap.
    void pensioneTabellaVuota()
    {
        const auto e = TriploPensioneSociale(std::vector<RigaPensioneSociale>{}, QDate(2020, 1, 1), false);
        QVERIFY(!e.ok());
        QCOMPARE(e.motivo(), Mancanza::TabellaVuota);
    }

    // The first product is about 10^18 and the second works out at 9 x 10^16. Both must throw
    // instead of returning a wrapped or truncated amount.
    void fuoriLimite()
    {
        QVERIFY_THROWS_EXCEPTION(ErroreImportoFuoriLimite,
                                 ProdottoControllato(m("999.999.999.999"), m("999.999")));
        QVERIFY_THROWS_EXCEPTION(ErroreImportoFuoriLimite,
                                 PerditaRedditoTemporanea(Money::fromInteger(900000000000000), m("36.500"), m("100"), m("100")));
    }
};

// No application object is created, which suffices because these functions take and return plain
// values. A test needing widgets or an event loop would need a different main macro.
QTEST_APPLESS_MAIN(TestFormuleMorte)
#include "tst_formulemorte.moc"
