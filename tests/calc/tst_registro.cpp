// The revaluation-and-interest ledger on small hand-checked cases. Expected
// figures are worked out from the ledger's formulas in the comments:
//   p = max(0, E / S x coeff x 100 - 100) to 4 decimals,
//   V = (C0 + (K0 - I0)) / 100 x p,  N = r / 100 / 365 x g x B,
//   D1 = N + D0 + V + a.
#include <QtTest>
#include <QTemporaryDir>

#include "db/Archivio.h"
#include "calc/RegistroMovimenti.h"
#include "calc/DettaglioMovimenti.h"
#include "calc/RisultatoLiquidazione.h"
#include "calc/TabellaScal.h"
#include "calc/FonteRivalutazioneArchivio.h"
#include "support/ArchivioTassi.h"
#include "support/RegistroFonteDiProva.h"

namespace {

// An archive connection in a temporary folder, or a further connection to
// the same file.
struct Connessione
{
    QTemporaryDir cartella;
    Database base;
    Database &db;
    explicit Connessione(const QString &percorso = {})
        : base(percorso.isEmpty() ? cartella.filePath(QStringLiteral("archivio.db")) : percorso,
               QStringLiteral("prova"), Database::Opzioni{Database::Apertura::Creazione, 1000}),
          db(base)
    {
        TabellaScal::Crea(db);
    }
};

Money euro(const char *testo)
{
    return *Money::fromDecimalText(QString::fromLatin1(testo));
}

QDate g(const char *ddmmyyyy)
{
    return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd-MM-yyyy"));
}

// Case A: accident 01-01-2020, liquidation 01-01-2022, total A 10,000.00,
// no biological amount; FOI 100 (Jan 2020), 102 (Dec 2020), 104.5 (Dec 2021),
// 105 (Jan 2022); legal rate 2 % from 01-01-2019 and 4 % from 01-01-2021.
void fonteCasoA(FonteRivalutazioneDiProva &f)
{
    f.ImpostaIndice(0, 2020, 1, 100.0f);
    f.ImpostaIndice(0, 2020, 12, 102.0f);
    f.ImpostaIndice(0, 2021, 12, 104.5f);
    f.ImpostaIndice(0, 2022, 1, 105.0f);
    f.AggiungiTasso(g("01-01-2019"), 2.0f);
    f.AggiungiTasso(g("01-01-2021"), 4.0f);
}

DatiRegistro datiCasoA()
{
    DatiRegistro d;
    d.dDataSinistro = g("01-01-2020");
    d.dDataLiquidazione = g("01-01-2022");
    d.curTotaleDanniSinistroE = euro("10000");
    d.curTotaleDanniSinistroL = EuroInLire(d.curTotaleDanniSinistroE);
    d.dDataFineInvaliditàTemporanea = d.dDataSinistro;
    d.bApplicaRivalutazione = true;
    d.bApplicaInteressi = true;
    d.bTassoLegale = true;
    d.intFrequenzaRivalutazione = 0;
    return d;
}

// Case B: accident 01-01-2021, liquidation 31-12-2022, total A 10,000.00,
// legal rate 5 % from 01-01-2000, no revaluation, interest on pure capital;
// one payment on 01-01-2022 (365 days after the accident).
void fonteCasoB(FonteRivalutazioneDiProva &f)
{
    f.AggiungiTasso(g("01-01-2000"), 5.0f);
}

DatiRegistro datiCasoB(Money pagamento, bool bACapitale)
{
    DatiRegistro d;
    d.dDataSinistro = g("01-01-2021");
    d.dDataLiquidazione = g("31-12-2022");
    d.curTotaleDanniSinistroE = euro("10000");
    d.curTotaleDanniSinistroL = EuroInLire(d.curTotaleDanniSinistroE);
    d.dDataFineInvaliditàTemporanea = d.dDataSinistro;
    d.bApplicaRivalutazione = false;
    d.bApplicaInteressi = true;
    d.intSuQualeCapitale = 2;
    d.bTassoLegale = true;
    MovimentoUtente acconto;
    acconto.intTipoMovimento = 1;
    acconto.dData = g("01-01-2022");
    acconto.curAnticipoE = pagamento;
    acconto.curAnticipoL = EuroInLire(pagamento);
    acconto.strCausale = QStringLiteral("Acconto");
    acconto.bEuro = true;
    acconto.bImputazioneACapitale = bACapitale;
    d.movimentiUtente = std::vector<MovimentoUtente>{acconto};
    return d;
}

MovimentoUtente spesa(const char *data, const char *importo)
{
    MovimentoUtente s;
    s.intTipoMovimento = 0;
    s.dData = g(data);
    s.curAnticipoE = euro(importo);
    s.curAnticipoL = EuroInLire(s.curAnticipoE);
    s.strCausale = QStringLiteral("Spese mediche: visita");
    s.bEuro = true;
    return s;
}

// Case E, worked out by hand to the last digit of every movement: accident
// 01-07-2020, end of temporary disability 29-09-2020 (biological 5,000.00),
// liquidation 30-06-2022, total A 20,000.00 (38,725,400 lire); legal rate
// 2.5 % from 01-01-2015 and 0.3 % from 01-01-2021 (a single-precision rate:
// 0.3f = 0.30000001192092896, the value every period at 0.3 % uses); FOI
// 102.5 (Jul 2020), 102.3 (Sep 2020), 102.8 (Dec 2020), then a new base:
// 100.4 (Jun 2021), 101.9 (Dec 2021), 105.1 (Jun 2022), with a correction
// coefficient of 1.0372 from a start up to 31-12-2020 to an end from
// 01-01-2021. An advance of 1,000,000 lire on 15-06-2021 (euro amount
// -1000000 / 1936.27 = -516.45689.. -> -516.4569 at four decimals).
void fonteCasoE(FonteRivalutazioneDiProva &f)
{
    f.ImpostaIndice(0, 2020, 7, 102.5f);
    f.ImpostaIndice(0, 2020, 9, 102.3f);
    f.ImpostaIndice(0, 2020, 12, 102.8f);
    f.ImpostaIndice(0, 2021, 6, 100.4f);
    f.ImpostaIndice(0, 2021, 12, 101.9f);
    f.ImpostaIndice(0, 2022, 6, 105.1f);
    f.AggiungiCoefficiente({g("01-01-1990"), g("31-12-2020"), g("01-01-2021"), g("31-12-2100"), 0, 1.0372});
    f.AggiungiTasso(g("01-01-2015"), 2.5f, QStringLiteral("Tasso legale al 2,5%"));
    f.AggiungiTasso(g("01-01-2021"), 0.3f, QStringLiteral("Tasso legale al 0,3%"));
}

DatiRegistro datiCasoE(int intSuQualeCapitale, bool bACapitale)
{
    DatiRegistro d;
    d.dDataSinistro = g("01-07-2020");
    d.dDataLiquidazione = g("30-06-2022");
    d.curTotaleDanniSinistroE = euro("20000");
    d.curTotaleDanniSinistroL = EuroInLire(d.curTotaleDanniSinistroE);
    d.dDataFineInvaliditàTemporanea = g("29-09-2020");
    d.curBiologicoFineTemporaneaE = euro("5000");
    d.curBiologicoFineTemporaneaL = EuroInLire(d.curBiologicoFineTemporaneaE);
    d.intSuQualeCapitale = intSuQualeCapitale;
    d.intFrequenzaRivalutazione = 0;
    MovimentoUtente acconto;
    acconto.intTipoMovimento = 1;
    acconto.dData = g("15-06-2021");
    acconto.curAnticipoL = euro("-1000000");
    acconto.curAnticipoE = LireInEuro(acconto.curAnticipoL);
    acconto.strCausale = QStringLiteral("Acconto assicurazione");
    acconto.bEuro = false;
    acconto.bImputazioneACapitale = bACapitale;
    d.movimentiUtente = std::vector<MovimentoUtente>{acconto};
    return d;
}

// What a movement must hold, field by field.
struct MovimentoAtteso
{
    const char *dData;
    const char *dDataPrecedente;
    int intGiorni;
    const char *strCausale;
    double dblImporto;
    const char *strValuta;
    double dblSommaDovuta, dblCapitale, dblAccessori, dblInteressi, dblRiporto;
    double dblPercentualeRivalutazione, dblRivalutazione;
    const char *strMeseIndiceInizio;
    int intAnnoIndiceInizio;
    double dblIndiceInizio;
    const char *strMeseIndiceFine;
    int intAnnoIndiceFine;
    double dblIndiceFine;
    double dblCoefficiente, dblTasso, dblBaseInteressi, dblInteressiPeriodo;
    double dblResiduoComplessivo, dblCapitaleResiduo, dblAccessoriResidui, dblInteressiResidui;
    bool bImputazioneACapitale;
    bool bCapitaleAzzerato;
};

void verificaMovimento(const MovimentoContabile &m, int intNumero, const MovimentoAtteso &a)
{
    QCOMPARE(m.intNumero, intNumero);
    QCOMPARE(m.dData, g(a.dData));
    QCOMPARE(m.dDataPrecedente, g(a.dDataPrecedente));
    QCOMPARE(m.intGiorni, a.intGiorni);
    QCOMPARE(m.strCausale, QString::fromUtf8(a.strCausale));
    QCOMPARE(m.dblImporto, a.dblImporto);
    QCOMPARE(m.strValuta, QString::fromUtf8(a.strValuta));
    QCOMPARE(m.dblSommaDovuta, a.dblSommaDovuta);
    QCOMPARE(m.dblCapitale, a.dblCapitale);
    QCOMPARE(m.dblAccessori, a.dblAccessori);
    QCOMPARE(m.dblInteressi, a.dblInteressi);
    QCOMPARE(m.dblRiporto, a.dblRiporto);
    QCOMPARE(m.dblPercentualeRivalutazione, a.dblPercentualeRivalutazione);
    QCOMPARE(m.dblRivalutazione, a.dblRivalutazione);
    QCOMPARE(m.strMeseIndiceInizio, QString::fromLatin1(a.strMeseIndiceInizio));
    QCOMPARE(m.strAnnoIndiceInizio, QString::number(a.intAnnoIndiceInizio));
    QCOMPARE(m.dblIndiceInizio, a.dblIndiceInizio);
    QCOMPARE(m.strMeseIndiceFine, QString::fromLatin1(a.strMeseIndiceFine));
    QCOMPARE(m.strAnnoIndiceFine, QString::number(a.intAnnoIndiceFine));
    QCOMPARE(m.dblIndiceFine, a.dblIndiceFine);
    QVERIFY(m.bIndiceCorretto);
    QCOMPARE(m.dblCoefficiente, a.dblCoefficiente);
    QCOMPARE(m.dblTasso, a.dblTasso);
    QCOMPARE(m.dblBaseInteressi, a.dblBaseInteressi);
    QCOMPARE(m.dblInteressiPeriodo, a.dblInteressiPeriodo);
    QVERIFY(m.strNota.isEmpty());
    QCOMPARE(m.dblResiduoComplessivo, a.dblResiduoComplessivo);
    QCOMPARE(m.dblCapitaleResiduo, a.dblCapitaleResiduo);
    QCOMPARE(m.dblAccessoriResidui, a.dblAccessoriResidui);
    QCOMPARE(m.dblInteressiResidui, a.dblInteressiResidui);
    QCOMPARE(m.bImputazioneACapitale, a.bImputazioneACapitale);
    QCOMPARE(m.bCapitaleAzzerato, a.bCapitaleAzzerato);
}

} // namespace

class TestRegistro : public QObject
{
    Q_OBJECT
private slots:
    void opzioniBase_data();
    void opzioniBase();
    void cambioTassoNelPeriodo();
    void imputazioneAcconti_data();
    void imputazioneAcconti();
    void capitaleAzzeratoRiprendeConNuovoCapitale();
    void baseIntegralmenteRivalutataConAcconti_data();
    void baseIntegralmenteRivalutataConAcconti();
    void cambioBaseIndice();
    void primaDelPrimoTassoLegale();
    void capitaleInizialeArrotondato();
    void scadenzePeriodiche_data();
    void scadenzePeriodiche();
    void spesaFuoriPeriodoTornaNelCalcolo();
    void secondaEsecuzioneIdentica();
    void connessioniSeparate();
    void datiMancanti_data();
    void datiMancanti();
    void dateMancanti_data();
    void dateMancanti();
    void serviziDellArchivio();
    void elencoMovimenti();
    void pannelloRisultato();
    void pannelloAnticipiInDueValute();
    void registroCompletoViaViaRivalutato();
    void registroCompletoIntegralmenteRivalutato();
    void tassoLiberoInSingolaPrecisione();
    void archivioDistribuito();
    void avvisoPrimoIndiceNonAggiornato();
    void pannelloSommeDelleRigheMostrate_data();
    void pannelloSommeDelleRigheMostrate();
    void figureStampateDeiCasi_data();
    void figureStampateDeiCasi();
};

void TestRegistro::opzioniBase_data()
{
    QTest::addColumn<int>("opzione");
    QTest::addColumn<int>("movimenti");
    QTest::addColumn<double>("rivalutazione");
    QTest::addColumn<double>("interessi");
    QTest::addColumn<double>("dovuto");
    QTest::addColumn<double>("accessori");

    // Capital revalued step by step, yearly: rows 31-12-2020 (period end and
    // the 4 % rate row, walked in this order), 31-12-2021, 01-01-2022.
    //  31-12-2020: g 365, p = 102/100 x 100 - 100 = 2; V = 10000/100 x 2 = 200;
    //              B = 10000 + 200 = 10200; N = 2/100/365 x 365 x 10200 = 204
    //  31-12-2021: g 365, p = 104.5/102 x 100 - 100 = 2.450980.. -> 2.4510;
    //              V = (10000 + 404 - 204)/100 x 2.451 = 250.002;
    //              B = 10200 + 250.002 = 10450.002; N = 0.04 x B = 418.00008
    //  01-01-2022: g 1, p = 105/104.5 x 100 - 100 = 0.478468.. -> 0.4785;
    //              V = 10450.002/100 x 0.4785 = 50.00325957;
    //              B = 10500.00525957; N = 4/100/365 x 1 x B = 1.150685507898..
    //  R = 200 + 250.002 + 50.00325957 = 500.00525957
    //  I = 204 + 418.00008 + 1.1506855078980822 = 623.1507655078981
    //  D = 10000 + R + I = 11123.156025077898
    QTest::newRow("via via rivalutato") << 0 << 6 << 500.00525957 << 623.1507655078981 << 11123.156025077898
                                        << 1123.156025077898;
    // Capital integrally revalued: B = C(01-01-2020 -> 01-01-2022) x A =
    // 105/100 x 10000 = 10500 in every period.
    //  31-12-2020: V = 200, N = 0.02 x 10500 = 210
    //  01-01-2022: g 366, p = 105/102 x 100 - 100 = 2.941176.. -> 2.9412;
    //              V = (10000 + 410 - 210)/100 x 2.9412 = 300.0024;
    //              N = 4/100/365 x 366 x 10500 = 421.1506849315069
    //  R = 500.0024, I = 631.1506849315069, D = 11131.153084931506
    QTest::newRow("integralmente rivalutato") << 1 << 4 << 500.0024 << 631.1506849315069 << 11131.153084931506
                                              << 1131.1530849315068;
    // Pure capital: B = 10000: N = 200, then 4/100/365 x 366 x 10000 =
    // 401.0958904109589; V as above.
    QTest::newRow("capitale puro") << 2 << 4 << 500.0024 << 601.0958904109589 << 11101.098290410959
                                   << 1101.0982904109587;
}

void TestRegistro::opzioniBase()
{
    QFETCH(int, opzione);
    QFETCH(int, movimenti);
    QFETCH(double, rivalutazione);
    QFETCH(double, interessi);
    QFETCH(double, dovuto);
    QFETCH(double, accessori);

    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoA(fonte);
    DatiRegistro dati = datiCasoA();
    dati.intSuQualeCapitale = opzione;
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), movimenti);
    QCOMPARE(e.dblTotaleRivalutazione, rivalutazione);
    QCOMPARE(e.dblTotaleInteressi, interessi);
    const MovimentoContabile *ultimo = e.arrMovimenti.UltimoMovimento();
    QCOMPARE(ultimo->strCausale, RegistroMovimenti::strCausaleLiquidazione);
    QCOMPARE(ultimo->dblResiduoComplessivo, dovuto);
    QCOMPARE(ultimo->dblCapitaleResiduo, 10000.0);
    QCOMPARE(ultimo->dblAccessoriResidui, accessori);
    QCOMPARE(e.dblCapitaleFine, 10000.0);
    QCOMPARE(e.dblInteressiFine, interessi);
    QVERIFY(!e.bMostraAvvisoIndici);
    // Movement 1 is the starting capital, movement 2 the biological row.
    QCOMPARE(e.arrMovimenti[0].strCausale, RegistroMovimenti::strCausaleTotaleDanni);
    QCOMPARE(e.arrMovimenti[0].dblSommaDovuta, 10000.0);
    QCOMPARE(e.arrMovimenti[1].strCausale, RegistroMovimenti::strCausaleBiologico);
}

void TestRegistro::cambioTassoNelPeriodo()
{
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoA(fonte);
    DatiRegistro dati = datiCasoA();
    dati.intSuQualeCapitale = 0;
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(e.bEseguito);
    // The 4 % rate of 01-01-2021 is a row dated 31-12-2020: the period up to
    // 31-12-2020 still earns 2 %, the next ones 4 %.
    const MovimentoContabile &fine2020 = e.arrMovimenti[2];
    QCOMPARE(fine2020.strCausale, QStringLiteral("calcolo int. a fine anno (via via rivalut.)"));
    QCOMPARE(fine2020.dData, g("31-12-2020"));
    QCOMPARE(fine2020.intGiorni, 365);
    QCOMPARE(fine2020.dblTasso, 2.0);
    QCOMPARE(fine2020.dblPercentualeRivalutazione, 2.0);
    QCOMPARE(fine2020.dblRivalutazione, 200.0);
    QCOMPARE(fine2020.dblInteressiPeriodo, 204.0);
    QCOMPARE(fine2020.strMeseIndiceInizio, QStringLiteral("GEN"));
    QCOMPARE(fine2020.strAnnoIndiceInizio, QStringLiteral("2020"));
    QCOMPARE(fine2020.strMeseIndiceFine, QStringLiteral("DIC"));
    QCOMPARE(fine2020.dblIndiceFine, 102.0);
    QCOMPARE(fine2020.dblCoefficiente, 1.0);
    const MovimentoContabile &riga4 = e.arrMovimenti[3];
    QCOMPARE(riga4.strCausale, QStringLiteral("Tasso legale al 4% dal 01-01-2021"));
    QCOMPARE(riga4.intGiorni, 0);
    QCOMPARE(riga4.dblInteressiPeriodo, 0.0);
    const MovimentoContabile &fine2021 = e.arrMovimenti[4];
    QCOMPARE(fine2021.dblTasso, 4.0);
    QCOMPARE(fine2021.dblPercentualeRivalutazione, 2.451);
    QCOMPARE(fine2021.dblInteressiPeriodo, 418.00008);
}

void TestRegistro::imputazioneAcconti_data()
{
    QTest::addColumn<QString>("pagamento");
    QTest::addColumn<bool>("aCapitale");
    QTest::addColumn<double>("capitaleDopo");
    QTest::addColumn<double>("accessoriDopo");
    QTest::addColumn<double>("interessiDopo");
    QTest::addColumn<double>("dovutoDopo");
    QTest::addColumn<bool>("azzerato");
    QTest::addColumn<double>("dovutoFinale");
    QTest::addColumn<double>("interessiTotali");

    // First period 01-01-2021 -> 01-01-2022: N = 5/100/365 x 365 x 10000 = 500.
    // Last period 01-01-2022 -> 31-12-2022: 364 days, f = 5/100/365 x 364.
    // To capital: C1 = 10000 - 1000 = 9000, K1 = I1 = 500, D1 = 9500;
    //   then N = f x 9000 = 448.7671232876713, D = 9948.767123287671.
    QTest::newRow("al capitale") << "-1000" << true << 9000.0 << 500.0 << 500.0 << 9500.0 << false
                                 << 9948.767123287671 << 948.7671232876713;
    // Art. 1194, X = N + K0 + V = 500 not above 1000: C1 = D1 = 9500, K1 = I1 = 0;
    //   then N = f x 9500 = 473.69863013698637, D = 9973.698630136987.
    QTest::newRow("art. 1194, estingue gli accessori") << "-1000" << false << 9500.0 << 0.0 << 0.0 << 9500.0
                                                       << false << 9973.698630136987 << 973.6986301369864;
    // Art. 1194, X = 500 above 300: C1 = C0 = 10000, K1 = 500 - 300 = 200,
    //   I1 = 500 - 300 = 200 (I0 + N = 500 above 300), D1 = 10200;
    //   then N = f x 10000 = 498.63013698630147, D = 10698.630136986301.
    QTest::newRow("art. 1194, in parte") << "-300" << false << 10000.0 << 200.0 << 200.0 << 10200.0 << false
                                         << 10698.630136986301 << 998.6301369863015;
    // A payment above the whole debt: C1 = -10000, D1 = 500 + 10000 - 20000 =
    //   -9500; the capital is zero, later periods earn nothing: D stays -9500.
    QTest::newRow("azzera il capitale") << "-20000" << true << -10000.0 << 500.0 << 500.0 << -9500.0 << true
                                        << -9500.0 << 500.0;
}

void TestRegistro::imputazioneAcconti()
{
    QFETCH(QString, pagamento);
    QFETCH(bool, aCapitale);
    QFETCH(double, capitaleDopo);
    QFETCH(double, accessoriDopo);
    QFETCH(double, interessiDopo);
    QFETCH(double, dovutoDopo);
    QFETCH(bool, azzerato);
    QFETCH(double, dovutoFinale);
    QFETCH(double, interessiTotali);

    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoB(fonte);
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(
        c.db, fonte, datiCasoB(*Money::fromDecimalText(pagamento), aCapitale));
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 4);
    const MovimentoContabile &acconto = e.arrMovimenti[2];
    QCOMPARE(acconto.strCausale, QStringLiteral("Acconto"));
    QCOMPARE(acconto.intGiorni, 365);
    QCOMPARE(acconto.dblInteressiPeriodo, 500.0);
    QCOMPARE(acconto.dblImporto, Money::fromDecimalText(pagamento)->toDouble());
    QCOMPARE(acconto.bImputazioneACapitale, aCapitale);
    QCOMPARE(acconto.dblCapitaleResiduo, capitaleDopo);
    QCOMPARE(acconto.dblAccessoriResidui, accessoriDopo);
    QCOMPARE(acconto.dblInteressiResidui, interessiDopo);
    QCOMPARE(acconto.dblResiduoComplessivo, dovutoDopo);
    QCOMPARE(acconto.bCapitaleAzzerato, azzerato);
    QCOMPARE(e.arrMovimenti.UltimoMovimento()->dblResiduoComplessivo, dovutoFinale);
    QCOMPARE(e.dblTotaleInteressi, interessiTotali);
    QCOMPARE(e.dblTotaleRivalutazione, 0.0);
    QCOMPARE(e.dblTotaleAccontiE, Money::fromDecimalText(pagamento)->toDouble());
    QCOMPARE(e.intAccontiE, 1);
    QCOMPARE(e.intNumeroAnticipi, 1);
    // Revaluation off: no index is looked up.
    QCOMPARE(fonte.intRichiesteIndice, 0);
}

void TestRegistro::capitaleAzzeratoRiprendeConNuovoCapitale()
{
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoB(fonte);
    DatiRegistro dati = datiCasoB(euro("-20000"), true);
    dati.movimentiUtente->push_back(spesa("01-07-2022", "1000"));
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(e.bEseguito);
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 5);
    QVERIFY(e.arrMovimenti[2].bCapitaleAzzerato);
    // 01-01-2022 -> 01-07-2022 (181 days) on a zero capital: nothing accrues;
    // the expense is the new capital: C1 = 1000, D1 = -9500 + 1000 = -8500.
    const MovimentoContabile &nuovo = e.arrMovimenti[3];
    QCOMPARE(nuovo.intGiorni, 181);
    QCOMPARE(nuovo.dblCapitale, 0.0);
    QCOMPARE(nuovo.dblInteressiPeriodo, 0.0);
    QCOMPARE(nuovo.dblSommaDovuta, -9500.0);
    QCOMPARE(nuovo.dblCapitaleResiduo, 1000.0);
    QVERIFY(!nuovo.bCapitaleAzzerato);
    // 01-07-2022 -> 31-12-2022, 183 days: N = 5/100/365 x 183 x 1000 =
    // 25.06849315068493; D = -8500 + N = -8474.931506849314.
    const MovimentoContabile &fine = e.arrMovimenti[4];
    QCOMPARE(fine.intGiorni, 183);
    QCOMPARE(fine.dblInteressiPeriodo, 25.06849315068493);
    QCOMPARE(fine.dblResiduoComplessivo, -8474.931506849314);
}

void TestRegistro::baseIntegralmenteRivalutataConAcconti_data()
{
    QTest::addColumn<QString>("pagamento");
    QTest::addColumn<double>("baseFinale");
    // Capitals: A = 10000 (01-01-2020), 1000 (01-02-2020, older), 500
    // (01-03-2020, newer); FOI 100, 101, 102 in those months, 110 in April
    // 2021 (liquidation): C(A) = 1.1, C(1000) = 110/101 -> 1.089109,
    // C(500) = 110/102 -> 1.078431. After the payment to capital on
    // 01-04-2020 the capital is 11500 + payment.
    // C0 = 1200: the newer keeps 500, the older 700, A's part 0:
    //   B = 1.089109 x 700 + 1.078431 x 500 = 762.3763 + 539.2155 = 1301.5918
    QTest::newRow("resta 1200") << "-10300" << 1301.5918;
    // C0 = 11000: both stay whole, A's part 9500:
    //   B = 1.1 x 9500 + 1.089109 x 1000 + 1.078431 x 500 = 12078.3245
    QTest::newRow("resta 11000") << "-500" << 12078.3245;
}

void TestRegistro::baseIntegralmenteRivalutataConAcconti()
{
    QFETCH(QString, pagamento);
    QFETCH(double, baseFinale);
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonte.ImpostaIndice(0, 2020, 1, 100.0f);
    fonte.ImpostaIndice(0, 2020, 2, 101.0f);
    fonte.ImpostaIndice(0, 2020, 3, 102.0f);
    fonte.ImpostaIndice(0, 2021, 4, 110.0f);
    fonte.AggiungiTasso(g("01-01-2000"), 10.0f);
    DatiRegistro dati;
    dati.dDataSinistro = g("01-01-2020");
    dati.dDataLiquidazione = g("01-04-2021");
    dati.curTotaleDanniSinistroE = euro("10000");
    dati.dDataFineInvaliditàTemporanea = dati.dDataSinistro;
    dati.intSuQualeCapitale = 1;
    MovimentoUtente acconto;
    acconto.intTipoMovimento = 1;
    acconto.dData = g("01-04-2020");
    acconto.curAnticipoE = *Money::fromDecimalText(pagamento);
    acconto.bImputazioneACapitale = true;
    dati.movimentiUtente = std::vector<MovimentoUtente>{spesa("01-02-2020", "1000"), spesa("01-03-2020", "500"),
                                                         acconto};
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 6);
    // Before any payment the listed capitals walked so far are added whole:
    // 01-02-2020: B = 1.1 x 10000 = 11000 (no capital walked yet);
    // 01-03-2020: B = 11000 + 1.089109 x 1000 = 12089.109;
    // 01-04-2020: B = 12089.109 + 1.078431 x 500 = 12628.3245.
    QCOMPARE(e.arrMovimenti[2].dblBaseInteressi, 11000.0);
    QCOMPARE(e.arrMovimenti[3].dblBaseInteressi, 12089.109);
    QCOMPARE(e.arrMovimenti[4].dblBaseInteressi, 12628.3245);
    const MovimentoContabile &fine = e.arrMovimenti[5];
    QCOMPARE(fine.dblBaseInteressi, baseFinale);
    // 365 days at 10 %: N = 10/100/365 x 365 x B.
    QCOMPARE(fine.dblInteressiPeriodo, 10.0 / 100.0 / 365.0 * 365 * baseFinale);
}

void TestRegistro::cambioBaseIndice()
{
    // Old base up to 2010 (June 2010 = 139.0), new base from 2011 (June 2011
    // = 103.1), correction coefficient 1.373 for revaluations across 2011.
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonte.ImpostaIndice(0, 2010, 6, 139.0f);
    fonte.ImpostaIndice(0, 2011, 6, 103.1f);
    fonte.AggiungiCoefficiente({g("01-01-1990"), g("31-12-2010"), g("01-01-2011"), g("31-12-2100"), 0, 1.373});
    DatiRegistro dati;
    dati.dDataSinistro = g("01-06-2010");
    dati.dDataLiquidazione = g("01-06-2011");
    dati.curTotaleDanniSinistroE = euro("10000");
    dati.dDataFineInvaliditàTemporanea = dati.dDataSinistro;
    dati.bApplicaRivalutazione = true;
    dati.bApplicaInteressi = false;
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 3);
    // p = 103.1 / 139 x 1.373 x 100 - 100 = 1.83906.. -> 1.8391;
    // V = 10000 / 100 x 1.8391 = 183.91.
    const MovimentoContabile &m = e.arrMovimenti[2];
    QCOMPARE(m.dblCoefficiente, 1.373);
    QCOMPARE(m.dblIndiceInizio, 139.0);
    QCOMPARE(m.dblIndiceFine, 103.1);
    QCOMPARE(m.dblPercentualeRivalutazione, 1.8391);
    QCOMPARE(m.dblRivalutazione, 183.91);
    QCOMPARE(m.dblTasso, 0.0);
    QCOMPARE(e.dblTotaleInteressi, 0.0);
    // 01-06-2011 is before 30-06-2011 + 60 days: the index is up to date.
    QVERIFY(!e.bMostraAvvisoIndici);

    // A liquidation long after the last index: the notice names it.
    dati.dDataLiquidazione = g("01-12-2011");
    const EsitoRegistro tardi = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(tardi.bEseguito);
    QVERIFY(tardi.bMostraAvvisoIndici);
    QCOMPARE(tardi.strAvvisoIndici,
             QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: GIU 2011 = 103,1"));
}

void TestRegistro::primaDelPrimoTassoLegale()
{
    // The only rate starts on 01-01-2021, after the accident of 01-01-2020:
    // the rows before it take the rate in force at the accident date (the
    // first rate, 5 %), never -1.
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonte.AggiungiTasso(g("01-01-2021"), 5.0f);
    DatiRegistro dati = datiCasoA();
    dati.bApplicaRivalutazione = false;
    dati.intSuQualeCapitale = 2;
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    for (int i = 0; i < e.arrMovimenti.NumeroMovimenti(); ++i)
        QCOMPARE(e.arrMovimenti[i].dblTasso, 5.0);
    for (const RigaTabellaScal &r : TabellaScal(c.db).Righe())
        QVERIFY(r.sngTasso && *r.sngTasso == 5.0f);
    // 365 days then 366 days at 5 % on 10000: 500 + 501.3698630136986.
    QCOMPARE(e.dblTotaleInteressi, 1001.3698630136986);
}

void TestRegistro::capitaleInizialeArrotondato()
{
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoB(fonte);
    DatiRegistro dati = datiCasoB(euro("-1"), true);
    dati.curTotaleDanniSinistroE = euro("12345.6789");
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(e.bEseguito);
    QCOMPARE(e.arrMovimenti[0].dblSommaDovuta, 12345.68);
    QCOMPARE(e.arrMovimenti[0].dblCapitale, 12345.68);
}

void TestRegistro::scadenzePeriodiche_data()
{
    QTest::addColumn<int>("frequenza");
    QTest::addColumn<QDate>("sinistro");
    QTest::addColumn<QDate>("liquidazione");
    QTest::addColumn<QString>("causale");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QDate>("prima");
    QTest::addColumn<QDate>("ultima");
    QTest::addColumn<QDate>("compresa");
    // Month ends from 31-03-2003 to 31-12-2004; February 2004 ends on the 29th.
    QTest::newRow("mensilmente") << 1 << g("15-03-2003") << g("10-01-2005")
                                 << "calcolo int. a fine mese (via via rivalut.)" << 22 << g("31-03-2003")
                                 << g("31-12-2004") << g("29-02-2004");
    // Anniversaries from the year after the accident; one on 29 February
    // falls on 28 February in the other years; 28-02-2023 is after the
    // liquidation and is not kept.
    QTest::newRow("dopo 365 giorni") << 2 << g("29-02-2020") << g("10-02-2023")
                                     << "calcolo int. dopo un anno (via via rivalut.)" << 2 << g("28-02-2021")
                                     << g("28-02-2022") << g("28-02-2022");
}

void TestRegistro::scadenzePeriodiche()
{
    QFETCH(int, frequenza);
    QFETCH(QDate, sinistro);
    QFETCH(QDate, liquidazione);
    QFETCH(QString, causale);
    QFETCH(int, righe);
    QFETCH(QDate, prima);
    QFETCH(QDate, ultima);
    QFETCH(QDate, compresa);
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonte.ImpostaIndiciLineari(0, 2002, 2023, 100.0, 0.1);
    fonte.AggiungiTasso(g("01-01-2002"), 3.0f);
    DatiRegistro dati;
    dati.dDataSinistro = sinistro;
    dati.dDataLiquidazione = liquidazione;
    dati.curTotaleDanniSinistroE = euro("1000");
    dati.dDataFineInvaliditàTemporanea = dati.dDataSinistro;
    dati.intSuQualeCapitale = 0;
    dati.intFrequenzaRivalutazione = frequenza;
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QList<QDate> scadenze;
    for (const RigaTabellaScal &r : TabellaScal(c.db).Righe())
        if (r.strCausale == causale)
            scadenze << r.dData;
    std::sort(scadenze.begin(), scadenze.end());
    QCOMPARE(scadenze.size(), righe);
    QCOMPARE(scadenze.first(), prima);
    QCOMPARE(scadenze.last(), ultima);
    QVERIFY(scadenze.contains(compresa));
}

void TestRegistro::spesaFuoriPeriodoTornaNelCalcolo()
{
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoB(fonte);
    DatiRegistro dati = datiCasoB(euro("-1000"), true);
    dati.movimentiUtente->push_back(spesa("01-03-2023", "2000"));
    EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(e.bEseguito);
    // After the liquidation of 31-12-2022: not walked, but kept in Scal.
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 4);
    int righeUtente = 0;
    for (const RigaTabellaScal &r : TabellaScal(c.db).Righe())
        righeUtente += r.intTipoMovimento ? 1 : 0;
    QCOMPARE(righeUtente, 2);

    // The liquidation moves to 31-12-2023; the rows in Scal are used as they are.
    dati.movimentiUtente.reset();
    dati.dDataLiquidazione = g("31-12-2023");
    e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(e.bEseguito);
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 5);
    const MovimentoContabile &s = e.arrMovimenti[3];
    QCOMPARE(s.strCausale, QStringLiteral("Spese mediche: visita"));
    QCOMPARE(s.dblImporto, 2000.0);
    // 01-01-2022 -> 01-03-2023 on 9000: 424 days, N = 5/100/365 x 424 x 9000.
    QCOMPARE(s.intGiorni, 424);
    QCOMPARE(s.dblInteressiPeriodo, 5.0 / 100.0 / 365.0 * 424 * 9000.0);
    QCOMPARE(s.dblCapitaleResiduo, 11000.0);
}

void TestRegistro::secondaEsecuzioneIdentica()
{
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoA(fonte);
    DatiRegistro dati = datiCasoA();
    dati.movimentiUtente = std::vector<MovimentoUtente>{spesa("01-06-2020", "500")};
    const EsitoRegistro primo = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(primo.bEseguito);
    const std::vector<RigaTabellaScal> righePrima = TabellaScal(c.db).Righe();
    dati.movimentiUtente.reset();
    const EsitoRegistro secondo = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(secondo.bEseguito);
    QVERIFY(primo.arrMovimenti == secondo.arrMovimenti);
    QCOMPARE(secondo.dblTotaleInteressi, primo.dblTotaleInteressi);
    QCOMPARE(TabellaScal(c.db).Righe().size(), righePrima.size());
}

void TestRegistro::connessioniSeparate()
{
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("archivio.db"));
    Connessione uno(percorso);
    Connessione due(percorso);
    FonteRivalutazioneDiProva fonteA;
    fonteCasoA(fonteA);
    FonteRivalutazioneDiProva fonteB;
    fonteCasoB(fonteB);

    const EsitoRegistro a = RegistroMovimenti::CalcolaRivalutazioneEInteressi(uno.db, fonteA, datiCasoA());
    QVERIFY(a.bEseguito);
    QVERIFY(TabellaScal(due.db).Righe().empty());
    const EsitoRegistro b =
        RegistroMovimenti::CalcolaRivalutazioneEInteressi(due.db, fonteB, datiCasoB(euro("-1000"), true));
    QVERIFY(b.bEseguito);
    for (const RigaTabellaScal &r : TabellaScal(uno.db).Righe())
        QVERIFY(r.strCausale != QStringLiteral("Acconto"));
    // The first ledger is unchanged by the second.
    const EsitoRegistro ancora = RegistroMovimenti::CalcolaRivalutazioneEInteressi(uno.db, fonteA, datiCasoA());
    QVERIFY(ancora.arrMovimenti == a.arrMovimenti);
}

void TestRegistro::datiMancanti_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("indice") << 0 << "manca l'indice ISTAT FOI del mese di 01-2020.";
    QTest::newRow("coefficiente") << 1 << "manca il coefficiente di correzione per il 31-12-2020.";
    QTest::newRow("tasso") << 2 << "manca il tasso legale.";
}

void TestRegistro::datiMancanti()
{
    QFETCH(int, caso);
    QFETCH(QString, messaggio);
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    DatiRegistro dati = datiCasoA();
    if (caso == 0) {
        fonte.ImpostaIndice(0, 2021, 1, 100.0f);
        fonte.AggiungiTasso(g("01-01-2019"), 2.0f);
    } else if (caso == 1) {
        fonteCasoA(fonte);
        fonte.dDataLimite = g("30-06-2020");
    } else {
        dati.bApplicaRivalutazione = false;
    }
    // A user row written before: a failed run leaves Scal as it was.
    RigaTabellaScal utente;
    utente.dData = g("01-02-2020");
    utente.curAnticipoE = euro("10");
    utente.intTipoMovimento = 0;
    TabellaScal(c.db).Inserisci(utente);
    const std::vector<RigaTabellaScal> prima = TabellaScal(c.db).Righe();

    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(!e.bEseguito);
    QVERIFY2(e.strMessaggio.endsWith(messaggio), qPrintable(e.strMessaggio));
    QVERIFY(e.strMessaggio.startsWith(QStringLiteral("Non è possibile calcolare")));
    QVERIFY(e.arrMovimenti.Vuoto());
    QVERIFY(TabellaScal(c.db).Righe() == prima);
}

void TestRegistro::dateMancanti_data()
{
    QTest::addColumn<bool>("sinistro");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<int>("campo");
    QTest::newRow("sinistro") << true
                              << "Per effettuare il calcolo della Rivalutazione e degli Interessi\n"
                                 "deve essere indicata la data del sinistro"
                              << int(CampoRegistro::DataSinistro);
    QTest::newRow("liquidazione") << false
                                  << "Per effettuare il calcolo della Rivalutazione e degli Interessi\n"
                                     "deve essere indicata la data di liquidazione"
                                  << int(CampoRegistro::DataLiquidazione);
}

void TestRegistro::dateMancanti()
{
    QFETCH(bool, sinistro);
    QFETCH(QString, messaggio);
    QFETCH(int, campo);
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoA(fonte);
    DatiRegistro dati = datiCasoA();
    (sinistro ? dati.dDataSinistro : dati.dDataLiquidazione) = QDate();
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(!e.bEseguito);
    QCOMPARE(e.strMessaggio, messaggio);
    QCOMPARE(int(e.campoDaCorreggere), campo);
    QVERIFY(TabellaScal(c.db).Righe().empty());
}

void TestRegistro::serviziDellArchivio()
{
    // Case A on a real archive through the rate services: the same figures
    // as on the fixture (pure capital).
    ArchivioTassi archivio;
    archivio.aggiungiTasso(g("01-01-2019"), 2.0f);
    archivio.aggiungiTasso(g("01-01-2021"), 4.0f);
    archivio.db().execute(QStringLiteral("UPDATE \"TassoLegale\" SET \"TassoAuto\" = 1"));
    archivio.serieIndici(0, 2020, 2022, [](int anno, int mese) -> std::optional<double> {
        if (anno == 2020)
            return mese == 12 ? 102.0 : 100.0;
        if (anno == 2021)
            return mese == 12 ? 104.5 : 102.0;
        return mese == 1 ? 105.0 : 0.0;
    });
    FonteRivalutazioneArchivio fonte(archivio.db());
    DatiRegistro dati = datiCasoA();
    dati.intSuQualeCapitale = 2;
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(archivio.db(), fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 4);
    QCOMPARE(e.dblTotaleRivalutazione, 500.0024);
    QCOMPARE(e.dblTotaleInteressi, 601.0958904109589);
    QCOMPARE(e.arrMovimenti[2].strCausale, QStringLiteral("Tasso legale dal 01-01-2021"));

    // A liquidation past the limit of the correction coefficients stops the
    // run with the service's message.
    dati.dDataLiquidazione = dDataLimite().addDays(1);
    const EsitoRegistro oltre = RegistroMovimenti::CalcolaRivalutazioneEInteressi(archivio.db(), fonte, dati);
    QVERIFY(!oltre.bEseguito);
    QVERIFY(oltre.strMessaggio.startsWith(QStringLiteral("Non è possibile calcolare")));
}

void TestRegistro::elencoMovimenti()
{
    ElencoMovimenti elenco;
    QCOMPARE(elenco.LimiteSuperiore(), 0);
    QVERIFY(elenco.MovimentiDaMostrare().empty());
    for (int k = 1; k <= 5; ++k) {
        MovimentoContabile m;
        m.intNumero = k;
        elenco.Aggiungi(m);
    }
    // Five movements: upper bound 5, index 5 spare, the readers show 2..5.
    QCOMPARE(elenco.LimiteSuperiore(), 5);
    QCOMPARE(elenco[5].intNumero, 0);
    const auto mostrati = elenco.MovimentiDaMostrare();
    QCOMPARE(int(mostrati.size()), 4);
    QCOMPARE(mostrati.front().intNumero, 2);
    QCOMPARE(mostrati.back().intNumero, 5);
    QCOMPARE(elenco.UltimoMovimento()->intNumero, 5);
}

void TestRegistro::pannelloRisultato()
{
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoB(fonte);
    const EsitoRegistro e =
        RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, datiCasoB(euro("-1000"), true));
    QVERIFY(e.bEseguito);
    DatiRisultatoLiquidazione d;
    d.curTotaleLiquidazioneAestimatioE = euro("10000");
    d.curTotaleLiquidazioneAestimatioL = EuroInLire(euro("10000"));
    d.curTotaleLiquidazioneDanniE = euro("9000");
    d.curTotaleLiquidazioneDanniL = EuroInLire(euro("9000"));
    d.strDataLiquidazione = QStringLiteral("31-12-2022");
    FigureRisultatoLiquidazione f = MostraRisultatoLiquidazione(e, d);
    // I = 948.7671232876713: "948,77"; its lire are the figure shown
    // converted, 948.77 x 1936.27 = 1837074.89.. -> "1.837.075" (not I x
    // 1936.27 = 1837069.31.., which would give 948,77 other lire than the
    // movement detail and the reports).
    QCOMPARE(f.txtImportoE[0], QStringLiteral("10.000,00"));
    QCOMPARE(f.txtImporto[0], QStringLiteral("19.362.700"));
    QCOMPARE(f.txtImportoE[2], QStringLiteral("948,77"));
    QCOMPARE(f.txtImporto[2], QStringLiteral("1.837.075"));
    QCOMPARE(f.txtImportoE[3], QStringLiteral("0,00"));
    QCOMPARE(f.txtImportoE[4], QStringLiteral("948,77"));
    // A + B = 10948.77; lire 10948.77 x 1936.27 = 21199774.88.. -> "21.199.775".
    QCOMPARE(f.txtImportoE[1], QStringLiteral("10.948,77"));
    QCOMPARE(f.txtImporto[1], QStringLiteral("21.199.775"));
    QCOMPARE(f.lblRivalutazione7, QStringLiteral("C) Anticipi versati (da dedurre) (n. 1 movimento):"));
    QCOMPARE(f.txtImportoE[5], QStringLiteral("-1.000,00"));
    QCOMPARE(f.txtImporto[5], QStringLiteral("-1.936.270"));
    // Total 10948.77 - 1000 = 9948.77; lire x 1936.27 = 19263504.88.. -> "19.263.505".
    QCOMPARE(f.txtImportoE[6], QStringLiteral("9.948,77"));
    QCOMPARE(f.txtImporto[6], QStringLiteral("19.263.505"));
    QCOMPARE(f.curImportoE[6], euro("9948.77"));
    QCOMPARE(f.lblRivalutazione10,
             QStringLiteral("Capitale = 9.000,00 -- Rivalutazione = 0,00 -- Interessi = 948,77"));
    QCOMPARE(f.lblRivalutazione11, QStringLiteral("maturati al 31-12-2022"));
    // 948.77 / 10000 x 100 = 9.4877 -> "(+9,49)"; no revaluation: empty.
    QCOMPARE(f.lblRivalutazione13, QStringLiteral("(+9,49)"));
    QCOMPARE(f.lblRivalutazione14, QString());

    // Without the aestimatio row A is the table-date total with its prefixes,
    // and the sums use its amount.
    d.bNonCalcolareAestimatio = true;
    f = MostraRisultatoLiquidazione(e, d);
    QCOMPARE(f.txtImportoE[0], QStringLiteral("€ 9.000,00"));
    QCOMPARE(f.txtImporto[0], QStringLiteral("L 17.426.430"));
    QCOMPARE(f.txtImportoE[1], QStringLiteral("9.948,77"));
    QCOMPARE(f.txtImportoE[6], QStringLiteral("8.948,77"));
}

void TestRegistro::pannelloAnticipiInDueValute()
{
    EsitoRegistro e;
    e.dblTotaleAccontiE = -250.5;
    e.dblTotaleAccontiL = -1000000.0;
    e.intNumeroAnticipi = 2;
    DatiRisultatoLiquidazione d;
    d.curTotaleLiquidazioneAestimatioE = euro("10000");
    d.curTotaleLiquidazioneAestimatioL = EuroInLire(euro("10000"));
    const FigureRisultatoLiquidazione f = MostraRisultatoLiquidazione(e, d);
    // Euro: -250.50 + (-1000000 / 1936.27 = -516.4569.. -> -516.46) = -766.96.
    QCOMPARE(f.txtImportoE[5], QStringLiteral("-766,96"));
    // Lire: -1000000 + (-250.5 x 1936.27 = -485035.635 -> -485036) = -1485036.
    QCOMPARE(f.txtImporto[5], QStringLiteral("-1.485.036"));
    QCOMPARE(f.lblRivalutazione7, QStringLiteral("C) Anticipi versati (da dedurre) (n. 2 movimenti):"));
    // 10000 - 766.96 = 9233.04; lire 9233.04 x 1936.27 = 17877658.36 -> "17.877.658".
    QCOMPARE(f.txtImportoE[6], QStringLiteral("9.233,04"));
    QCOMPARE(f.txtImporto[6], QStringLiteral("17.877.658"));
    QCOMPARE(f.lblRivalutazione13, QString());
}


void TestRegistro::registroCompletoViaViaRivalutato()
{
    // Case E with interest on the capital revalued step by step, yearly rows,
    // and the advance imputed by art. 1194. In the walk: D1 = N + D0 + V + a,
    // f = r / 100 / 365 x g, p to four decimals, V on C0 + (K0 - I0).
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoE(fonte);
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, datiCasoE(0, false));
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    const double r03 = double(0.3f); // 0.30000001192092896
    const MovimentoAtteso attesi[] = {
        // 1: the starting capital; its after-values (0 + 20000 + 0 + 20000)
        //    are never read.
        {"01-07-2020", "01-07-2020", 0, "Totale dei danni calcolati alla data del sinistro", 20000.0, "€",
         20000.0, 20000.0, 0.0, 0.0, 20000.0, 0.0, 0.0, "LUG", 2020, 102.5, "LUG", 2020, 102.5, 1.0, 2.5,
         20000.0, 0.0, 40000.0, 40000.0, 0.0, 0.0, true, false},
        // 2: 90 days; the index falls (102.3 < 102.5): p = 0, V = 0;
        //    B = 20000; N = 2.5 / 100 / 365 x 90 x 20000 = 123.28767123287673;
        //    D1 = N + 20000 + 0 + 5000 = 25123.287671232876.
        {"29-09-2020", "01-07-2020", 90, "Danno biologico alla data della fine della invalidità temporanea", 5000.0,
         "€", 20000.0, 20000.0, 0.0, 0.0, 20000.0, 0.0, 0.0, "LUG", 2020, 102.5, "SET", 2020, 102.3, 1.0, 2.5,
         20000.0, 123.28767123287673, 25123.287671232876, 25000.0, 123.28767123287673, 123.28767123287673, true,
         false},
        // 3: 93 days; p = 102.8 / 102.3 x 100 - 100 = 0.488758.. -> 0.4888;
        //    V = (25000 + 0) / 100 x 0.4888 = 122.2; B = 25000 + 0 + 122.2;
        //    N = 2.5 / 100 / 365 x 93 x 25122.2 = 160.02497260273975;
        //    K1 = 123.28767.. + N + V = 405.5126438356165, I1 = 283.3126438356165.
        //    A row without amount: its currency is "L" (Euro False), amount 0.
        {"31-12-2020", "29-09-2020", 93, "calcolo int. a fine anno (via via rivalut.)", 0.0, "L",
         25123.287671232876, 25000.0, 123.28767123287673, 123.28767123287673, 25000.0, 0.4888, 122.2, "SET", 2020,
         102.3, "DIC", 2020, 102.8, 1.0, 2.5, 25122.2, 160.02497260273975, 25405.512643835616, 25000.0,
         405.5126438356165, 283.3126438356165, false, false},
        // 4: the rate row of 01-01-2021, walked after "calcolo ..." on the
        //    same date: 0 days, nothing accrues; its period earns the rate
        //    carried onto row 3 (0.3f). B = 25000 + 122.2 + 0.
        {"31-12-2020", "31-12-2020", 0, "Tasso legale al 0,3% dal 01-01-2021", 0.0, "L", 25405.512643835616,
         25000.0, 405.5126438356165, 283.3126438356165, 25122.2, 0.0, 0.0, "DIC", 2020, 102.8, "DIC", 2020, 102.8,
         1.0, r03, 25122.2, 0.0, 25405.512643835616, 25000.0, 405.5126438356165, 283.3126438356165, false, false},
        // 5: 166 days across the change of base: coefficient 1.0372;
        //    p = 100.4 / 102.8 x 1.0372 x 100 - 100 = 1.298521.. -> 1.2985;
        //    V = 25122.2 / 100 x 1.2985 = 326.211767 (record 326.21177);
        //    B = 25122.2 + V = 25448.411767; N = r03 / 100 / 365 x 166 x B =
        //    34.721396064542624. Art. 1194: X = N + K0 + V = 766.4458.. above
        //    516.4569: C1 = C0 = 25000, K1 = X - 516.4569 = 249.98890690015912,
        //    I0 + N = 318.03.. not above 516.4569: I1 = 0;
        //    D1 = N + 25405.5126.. + V - 516.4569 = 25249.98890690016.
        {"15-06-2021", "31-12-2020", 166, "Acconto assicurazione", -1000000.0, "L", 25405.512643835616, 25000.0,
         405.5126438356165, 283.3126438356165, 25122.2, 1.2985, 326.21177, "DIC", 2020, 102.8, "GIU", 2021, 100.4,
         1.0372, r03, 25448.411767, 34.721396064542624, 25249.98890690016, 25000.0, 249.98890690015912, 0.0,
         false, false},
        // 6: 199 days; p = 101.9 / 100.4 x 100 - 100 = 1.494023.. -> 1.494;
        //    V = (25000 + 249.98890690015912) / 100 x 1.494 = 377.23483426908837;
        //    B = 25249.9889.. + V = 25627.223741169248; N = 41.91631008609224;
        //    R0 = 25122.2 + 326.211767 (the payment took no capital).
        {"31-12-2021", "15-06-2021", 199, "calcolo int. a fine anno (via via rivalut.)", 0.0, "L",
         25249.98890690016, 25000.0, 249.98890690015912, 0.0, 25448.411767, 1.494, 377.23483, "GIU", 2021, 100.4,
         "DIC", 2021, 101.9, 1.0, r03, 25627.223741169248, 41.91631008609224, 25669.14005125534, 25000.0,
         669.1400512553398, 41.91631008609224, false, false},
        // 7: 181 days; p = 105.1 / 101.9 x 100 - 100 = 3.140333.. -> 3.1403;
        //    V = (25000 + 627.2237411692476) / 100 x 3.1403 = 804.7717071439378;
        //    B = 26431.995448313184; N = r03 / 100 / 365 x 181 x B = 39.32212081850436.
        {"30-06-2022", "31-12-2021", 181, "Data della liquidazione", 0.0, "L", 25669.14005125534, 25000.0,
         669.1400512553398, 41.91631008609224, 25825.64660126909, 3.1403, 804.77171, "DIC", 2021, 101.9, "GIU",
         2022, 105.1, 1.0, r03, 26431.995448313184, 39.32212081850436, 26513.233879217783, 25000.0,
         1513.233879217782, 81.2384309045966, false, false},
    };
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 7);
    for (int i = 0; i < 7; ++i) {
        verificaMovimento(e.arrMovimenti[i], i + 1, attesi[i]);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("movimento %1").arg(i + 1)));
    }
    // R = 122.2 + 326.211767 + 377.23483426908837 + 804.7717071439378;
    // I = the N of movements 2 to 7 (movement 1 adds nothing).
    QCOMPARE(e.dblTotaleRivalutazione, 1630.4183084130261);
    QCOMPARE(e.dblTotaleInteressi, 399.2724708047557);
    QCOMPARE(e.dblTotaleAccontiL, -1000000.0);
    QCOMPARE(e.intAccontiL, 1);
    QCOMPARE(e.dblTotaleAccontiE, 0.0);
    QCOMPARE(e.intAccontiE, 0);
    QCOMPARE(e.intNumeroAnticipi, 1);
    QVERIFY(!e.bMostraAvvisoIndici);

    // The panel, with the summary's total at the accident date equal to the
    // two capitals (25,000.00; 48,406,750 lire), so that A + B + C is the
    // final balance D1 = 26513.2339 to the cent.
    DatiRisultatoLiquidazione d;
    d.curTotaleLiquidazioneAestimatioE = euro("25000");
    d.curTotaleLiquidazioneAestimatioL = EuroInLire(euro("25000"));
    d.strDataLiquidazione = QStringLiteral("30-06-2022");
    const FigureRisultatoLiquidazione f = MostraRisultatoLiquidazione(e, d);
    // Row by row (euro, lire), in the order A, A + B, B1, B2, B, C, total:
    //  A     25000.00 and its summary lire 48,406,750;
    //  A + B 25000 + 2029.69 = 27029.69; lire x 1936.27 = 52336777.856.. ->
    //        52,336,778 (the lire of A plus the lire of B would give 52,336,779);
    //  B1    I = 399.2724708047557: 399.27; lire 399.27 x 1936.27 = 773094.52.. -> 773,095;
    //  B2    R = 1630.4183084130261: 1630.42; lire x 1936.27 = 3156933.33.. -> 3,156,933;
    //  B     I + R = 2029.690779..: 2029.69; lire x 1936.27 = 3930027.86.. -> 3,930,028;
    //  C     0,00 + (-1000000 / 1936.27 = -516.4568.. -> -516.46); lire
    //        -1,000,000 + (0 x 1936.27);
    //  total 27029.69 - 516.46 = 26513.23; lire x 1936.27 = 51336771.852.. -> 51,336,772.
    const char *const attesiE[7] = {"25.000,00", "27.029,69", "399,27", "1.630,42", "2.029,69", "-516,46", "26.513,23"};
    const char *const attesiL[7] = {"48.406.750", "52.336.778", "773.095", "3.156.933", "3.930.028", "-1.000.000",
                                    "51.336.772"};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(f.txtImportoE[i], QString::fromLatin1(attesiE[i]));
        QCOMPARE(f.txtImporto[i], QString::fromLatin1(attesiL[i]));
    }
    QCOMPARE(f.lblRivalutazione7, QStringLiteral("C) Anticipi versati (da dedurre) (n. 1 movimento):"));
    // K = 25000; X - Q = 1513.2338.. - 81.2384.. = 1431.9954.. -> 1.432,00,
    // Q -> 81,24: 26.513,24, a cent above the total. The part rounded up the
    // most gives the cent back: the split reads 26.513,23.
    QCOMPARE(f.lblRivalutazione10,
             QStringLiteral("Capitale = 25.000,00 -- Rivalutazione = 1.431,99 -- Interessi = 81,24"));
    // 399.27 / 25000 x 100 = 1.59708 -> 1,60; 1630.42 / 25000 x 100 = 6.52168 -> 6,52.
    QCOMPARE(f.lblRivalutazione13, QStringLiteral("(+1,60)"));
    QCOMPARE(f.lblRivalutazione14, QStringLiteral("(+6,52)"));
}

void TestRegistro::registroCompletoIntegralmenteRivalutato()
{
    // Case E on the capitals revalued to the liquidation date, the advance
    // imputed to capital. No periodic rows: the walk is A, biological, the
    // rate row of 31-12-2020, the advance, the liquidation.
    // C(01-07-2020 -> 30-06-2022) = 105.1 / 102.5 x 1.0372 = 1.0635089.. -> 1.063509;
    // C(29-09-2020 -> 30-06-2022) = 105.1 / 102.3 x 1.0372 = 1.0655886.. -> 1.065589.
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoE(fonte);
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, datiCasoE(1, true));
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 5);
    // Movement 2 (no capital walked yet): B = 1.063509 x 20000 = 21270.18;
    // N = 2.5 / 100 / 365 x 90 x 21270.18 = 131.1175479452055.
    QCOMPARE(e.arrMovimenti[1].dblBaseInteressi, 21270.18);
    QCOMPARE(e.arrMovimenti[1].dblInteressiPeriodo, 131.1175479452055);
    // Movement 3: C0 = 25000 = T: B = 21270.18 + 1.065589 x 5000 = 26598.125.
    QCOMPARE(e.arrMovimenti[2].strCausale, QStringLiteral("Tasso legale al 0,3% dal 01-01-2021"));
    QCOMPARE(e.arrMovimenti[2].dblBaseInteressi, 26598.125);
    QCOMPARE(e.arrMovimenti[2].dblInteressiPeriodo, 169.4264126712329);
    // Movement 4, the advance to capital: B still 26598.125,
    // N = 0.3f / 100 / 365 x 166 x B = 36.290045962584756;
    // C1 = 25000 - 516.4569 = 24483.5431, K1 = K0 + N + V = 422.74.. + N +
    // 326.211767 = 785.2457735790232, I1 = 300.54.. + N = 336.8340065790232,
    // D1 = 25268.788873579026; R1 = C0 + (K0 - I0) + V = 25448.411767.
    const MovimentoContabile &acconto = e.arrMovimenti[3];
    QCOMPARE(acconto.dblImporto, -1000000.0);
    QCOMPARE(acconto.strValuta, QStringLiteral("L"));
    QVERIFY(acconto.bImputazioneACapitale);
    QCOMPARE(acconto.dblBaseInteressi, 26598.125);
    QCOMPARE(acconto.dblInteressiPeriodo, 36.290045962584756);
    QCOMPARE(acconto.dblCapitaleResiduo, 24483.5431);
    QCOMPARE(acconto.dblAccessoriResidui, 785.2457735790232);
    QCOMPARE(acconto.dblInteressiResidui, 336.8340065790232);
    QCOMPARE(acconto.dblResiduoComplessivo, 25268.788873579026);
    // Movement 5: 380 days; p = 105.1 / 100.4 x 100 - 100 = 4.681274.. -> 4.6813;
    // V = (24483.5431 + 448.4117669999..) / 100 x 4.6813 = 1167.1396031888712.
    // C0 = 24483.5431 < T = 25000: Q = 24483.5431 - 5000 = 19483.5431 (the
    // biological capital stays whole, A's part is 19483.5431):
    // B = 1.063509 x 19483.5431 + 1.065589 x 5000 = 26048.8684387379;
    // N = 0.3f / 100 / 365 x 380 x B = 81.3581128771581.
    const MovimentoContabile &fine = e.arrMovimenti[4];
    QCOMPARE(fine.dblRiporto, 25448.411767);
    QCOMPARE(fine.dblPercentualeRivalutazione, 4.6813);
    QCOMPARE(fine.dblRivalutazione, 1167.1396);
    QCOMPARE(fine.dblBaseInteressi, 26048.8684387379);
    QCOMPARE(fine.dblInteressiPeriodo, 81.3581128771581);
    QCOMPARE(fine.dblResiduoComplessivo, 26517.286589645057);
    QCOMPARE(fine.dblCapitaleResiduo, 24483.5431);
    QCOMPARE(fine.dblAccessoriResidui, 2033.7434896450525);
    QCOMPARE(fine.dblInteressiResidui, 418.19211945618133);
    QCOMPARE(e.dblTotaleRivalutazione, 1615.5513701888713);
    QCOMPARE(e.dblTotaleInteressi, 418.19211945618133);
}

void TestRegistro::tassoLiberoInSingolaPrecisione()
{
    // A free rate of 0,3 % is stored in the single-precision Tasso of every
    // row: each period earns 0.3f = 0.30000001192092896 %, not 0.3 %.
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonteCasoB(fonte);
    DatiRegistro dati = datiCasoB(euro("-1000"), true);
    dati.bTassoLegale = false;
    dati.curTassoLibero = euro("0.3");
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 4);
    for (const RigaTabellaScal &r : TabellaScal(c.db).Righe()) {
        QVERIFY(r.sngTasso && *r.sngTasso == 0.3f);
        QVERIFY(!r.strCausale.startsWith(QStringLiteral("Tasso legale")));
    }
    // 365 days on 10000: N = 0.30000001192092896 / 100 / 365 x 365 x 10000 =
    // 30.0000011920929; then 364 days on 9000: 26.926028467204475.
    QCOMPARE(e.arrMovimenti[2].dblTasso, double(0.3f));
    QCOMPARE(e.arrMovimenti[2].dblInteressiPeriodo, 30.0000011920929);
    QCOMPARE(e.arrMovimenti[3].dblInteressiPeriodo, 26.926028467204475);
    QCOMPARE(e.arrMovimenti[3].dblResiduoComplessivo, 9056.926029659297);
}

void TestRegistro::archivioDistribuito()
{
    // The shipped archive, copied: accident 15-03-2015, end of temporary
    // disability 13-06-2015 (biological 20,000.00), liquidation 15-10-2024,
    // total A 50,000.00, FOI, legal interest on the capital revalued year by
    // year.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString copia = cartella.filePath(QStringLiteral("archivio.db"));
    QVERIFY2(QFile::copy(PercorsoArchivioDistribuito(), copia), qPrintable(PercorsoArchivioDistribuito()));
    Database db(copia, strPasswordArchivioPredefinita, Database::Opzioni{});
    TabellaScal::Crea(db);
    FonteRivalutazioneArchivio fonte(db);
    DatiRegistro dati;
    dati.dDataSinistro = g("15-03-2015");
    dati.dDataLiquidazione = g("15-10-2024");
    dati.curTotaleDanniSinistroE = euro("50000");
    dati.curTotaleDanniSinistroL = EuroInLire(dati.curTotaleDanniSinistroE);
    dati.dDataFineInvaliditàTemporanea = g("13-06-2015");
    dati.curBiologicoFineTemporaneaE = euro("20000");
    dati.curBiologicoFineTemporaneaL = EuroInLire(dati.curBiologicoFineTemporaneaE);
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    // A, biological, then a year-end row and a rate row for each of
    // 2015..2023, the liquidation.
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 21);
    // 13-06-2015: FOI MAR 2015 107.0 -> GIU 2015 107.3: p = 0.280373.. ->
    // 0.2804; V = 50000 / 100 x 0.2804 = 140.2; 90 days at 0.5 % on 50140.2:
    // N = 0.5 / 100 / 365 x 90 x 50140.2 = 61.81668493..
    const MovimentoContabile &biologico = e.arrMovimenti[1];
    QCOMPARE(biologico.strMeseIndiceInizio, QStringLiteral("MAR"));
    QCOMPARE(biologico.dblIndiceFine, 107.3);
    QCOMPARE(biologico.dblPercentualeRivalutazione, 0.2804);
    QCOMPARE(biologico.dblRivalutazione, 140.2);
    QCOMPARE(biologico.dblInteressiPeriodo, 0.5 / 100.0 / 365.0 * 90 * 50140.2);
    // 31-12-2016 across the 2015 base: DIC 2015 107.0 -> DIC 2016 100.3 with
    // the shipped coefficient 1.071: p = 100.3 / 107 x 1.071 x 100 - 100 =
    // 0.39368.. -> 0.3937.
    const MovimentoContabile &fine2016 = e.arrMovimenti[4];
    QCOMPARE(fine2016.dData, g("31-12-2016"));
    QCOMPARE(fine2016.dblCoefficiente, 1.071);
    QCOMPARE(fine2016.dblPercentualeRivalutazione, 0.3937);
    QCOMPARE(fine2016.dblTasso, double(0.2f));
    // The 2021 rate of 0.01 % is the single 0.00999999977648258.
    QCOMPARE(e.arrMovimenti[14].dData, g("31-12-2021"));
    QCOMPARE(e.arrMovimenti[14].dblTasso, double(0.01f));
    const MovimentoContabile *ultimo = e.arrMovimenti.UltimoMovimento();
    QCOMPARE(ultimo->strCausale, RegistroMovimenti::strCausaleLiquidazione);
    QCOMPARE(ultimo->strMeseIndiceFine, QStringLiteral("OTT"));
    QCOMPARE(ultimo->dblTasso, 2.5);
    QCOMPARE(ultimo->intGiorni, 289);
    QVERIFY(!e.bMostraAvvisoIndici);
    // The stepwise revaluation, counting falling periods as zero, is not
    // below the direct one: 50000 x (C(accident -> liquidation) - 1) +
    // 20000 x (C(end of disability -> liquidation) - 1).
    const double diretta = 50000.0 * (*CoefficienteRivalutazione(db, dati.dDataSinistro, dati.dDataLiquidazione,
                                                                 TipoIndice::FOI) - 1.0)
                           + 20000.0 * (*CoefficienteRivalutazione(db, dati.dDataFineInvaliditàTemporanea,
                                                                   dati.dDataLiquidazione, TipoIndice::FOI) - 1.0);
    QVERIFY2(e.dblTotaleRivalutazione >= diretta && e.dblTotaleRivalutazione < diretta * 1.05,
             qPrintable(QStringLiteral("%1 / %2").arg(e.dblTotaleRivalutazione).arg(diretta)));
    QCOMPARE(Money::fromDouble(e.dblTotaleRivalutazione).formatItalian(2), QStringLiteral("14.481,91"));
    QCOMPARE(Money::fromDouble(e.dblTotaleInteressi).formatItalian(2), QStringLiteral("8.194,90"));
    QCOMPARE(Money::fromDouble(ultimo->dblResiduoComplessivo).formatItalian(2), QStringLiteral("92.676,80"));
    QCOMPARE(ultimo->dblCapitaleResiduo, 70000.0);

    // An accident before the first FOI value (January 1990) is reported and
    // nothing is computed.
    const std::vector<RigaTabellaScal> prima = TabellaScal(db).Righe();
    dati.dDataSinistro = g("20-12-1989");
    dati.dDataFineInvaliditàTemporanea = g("01-02-1990");
    const EsitoRegistro vecchio = RegistroMovimenti::CalcolaRivalutazioneEInteressi(db, fonte, dati);
    QVERIFY(!vecchio.bEseguito);
    QCOMPARE(vecchio.strMessaggio, QStringLiteral("Non è possibile calcolare la rivalutazione e gli interessi:\n"
                                                  "Nessun indice ISTAT FOI disponibile fino a dicembre 1989."));
    QVERIFY(vecchio.arrMovimenti.Vuoto());
    QVERIFY(TabellaScal(db).Righe() == prima);
    // From January 1990 it computes.
    dati.dDataSinistro = g("10-01-1990");
    QVERIFY(RegistroMovimenti::CalcolaRivalutazioneEInteressi(db, fonte, dati).bEseguito);
}

void TestRegistro::avvisoPrimoIndiceNonAggiornato()
{
    // FOI 100 (Jan 2020), 101 (Jun 2020), nothing from July to November,
    // 103 (Dec 2020). The expense of 15-09-2020 finds June, out of date from
    // 30-06-2020 + 60 days = 29-08-2020; the liquidation of 31-12-2020 finds
    // December, up to date. The notice names the first stale value met and
    // stays on although a later one is up to date.
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    fonte.ImpostaIndice(0, 2020, 1, 100.0f);
    fonte.ImpostaIndice(0, 2020, 6, 101.0f);
    fonte.ImpostaIndice(0, 2020, 12, 103.0f);
    fonte.AggiungiTasso(g("01-01-2000"), 1.0f);
    DatiRegistro dati;
    dati.dDataSinistro = g("01-01-2020");
    dati.dDataLiquidazione = g("31-12-2020");
    dati.curTotaleDanniSinistroE = euro("1000");
    dati.dDataFineInvaliditàTemporanea = dati.dDataSinistro;
    dati.intSuQualeCapitale = 2;
    dati.movimentiUtente = std::vector<MovimentoUtente>{spesa("15-09-2020", "100")};
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    QCOMPARE(e.arrMovimenti.NumeroMovimenti(), 4);
    QVERIFY(!e.arrMovimenti[2].bIndiceCorretto);
    QCOMPARE(e.arrMovimenti[2].strMeseIndiceFine, QStringLiteral("GIU"));
    QVERIFY(e.arrMovimenti[3].bIndiceCorretto);
    QVERIFY(!e.bUltimoIndiceCorretto);
    QVERIFY(e.bMostraAvvisoIndici);
    QCOMPARE(e.strAvvisoIndici,
             QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: GIU 2020 = 101"));
    // 01-01-2020 -> 15-09-2020: p = 101 / 100 x 100 - 100 = 1; then
    // 15-09-2020 -> 31-12-2020: p = 103 / 101 x 100 - 100 = 1.980198.. -> 1.9802.
    QCOMPARE(e.arrMovimenti[2].dblPercentualeRivalutazione, 1.0);
    QCOMPARE(e.arrMovimenti[3].dblPercentualeRivalutazione, 1.9802);

    // Revaluation off: no index is read and no notice is shown.
    dati.bApplicaRivalutazione = false;
    fonte.intRichiesteIndice = 0;
    const EsitoRegistro senza = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY(senza.bEseguito);
    QVERIFY(!senza.bMostraAvvisoIndici);
    QCOMPARE(fonte.intRichiesteIndice, 0);
    QCOMPARE(senza.dblTotaleRivalutazione, 0.0);
}


QTEST_GUILESS_MAIN(TestRegistro)
#include "tst_registro.moc"

namespace {
Money mostrato(const QString &testo)
{
    QString t = testo;
    if (t.startsWith(QStringLiteral("€ ")) || t.startsWith(QStringLiteral("L ")))
        t = t.mid(2);
    return Money::fromItalian(t).value_or(Money::fromInteger(-999999));
}

// The three figures of "Capitale = .. -- Rivalutazione = .. -- Interessi = ..".
Money sommaDiCui(const QString &didascalia)
{
    Money s;
    for (const QString &parte : didascalia.split(QStringLiteral(" -- ")))
        s += mostrato(parte.section(QStringLiteral(" = "), 1));
    return s;
}

// Every printed total of the panel is the sum of the printed lines it names,
// the split adds up to the total, every lire twin is its euro as shown.
void verificaPannello(const FigureRisultatoLiquidazione &f)
{
    const auto E = [&](int i) { return mostrato(f.txtImportoE[i]); };
    QCOMPARE(E(4), E(2) + E(3));
    QCOMPARE(E(1), E(0) + E(4));
    QCOMPARE(E(6), E(1) + E(5));
    // With nothing due the ledger ends at zero and the split shows it so.
    if (E(6) > Money())
        QCOMPARE(sommaDiCui(f.lblRivalutazione10), E(6));
    for (int i : {1, 2, 3, 4, 6})
        QCOMPARE(f.txtImporto[i], EuroInLire(E(i)).formatItalian(0));
}
} // namespace

void TestRegistro::pannelloSommeDelleRigheMostrate_data()
{
    QTest::addColumn<double>("interessi");
    QTest::addColumn<double>("rivalutazione");
    QTest::addColumn<QString>("B");
    QTest::addColumn<QString>("totale");
    QTest::addColumn<QString>("diCui");
    // 903.214 + 1406.9045 = 2310.1185: rounded as a sum 2.310,12, a cent
    // above the two lines shown.
    QTest::newRow("somma arrotondata in su") << 903.214 << 1406.9045 << "2.310,11" << "34.472,98"
                                             << "Capitale = 32.162,87 -- Rivalutazione = 1.406,90 -- Interessi = 903,21";
    // 100.006 + 200.006 = 300.012: each line rounds up, the sum does not.
    QTest::newRow("righe arrotondate in su") << 100.006 << 200.006 << "300,02" << "32.462,89"
                                             << "Capitale = 32.162,87 -- Rivalutazione = 200,01 -- Interessi = 100,01";
}

void TestRegistro::pannelloSommeDelleRigheMostrate()
{
    QFETCH(double, interessi);
    QFETCH(double, rivalutazione);
    QFETCH(QString, B);
    QFETCH(QString, totale);
    QFETCH(QString, diCui);
    // A ledger's end: 39,662.87 of damages, 7,500.00 of advances.
    EsitoRegistro e;
    e.dblTotaleInteressi = interessi;
    e.dblTotaleRivalutazione = rivalutazione;
    e.dblTotaleAccontiE = -7500.0;
    e.intNumeroAnticipi = 1;
    e.dblCapitaleFine = 32162.87;
    e.dblInteressiFine = interessi;
    e.dblAccessoriFine = interessi + rivalutazione;
    DatiRisultatoLiquidazione d;
    d.curTotaleLiquidazioneAestimatioE = euro("39662.87");
    d.curTotaleLiquidazioneAestimatioL = EuroInLire(d.curTotaleLiquidazioneAestimatioE);
    const FigureRisultatoLiquidazione f = MostraRisultatoLiquidazione(e, d);
    QCOMPARE(f.txtImportoE[4], B);
    QCOMPARE(f.txtImportoE[6], totale);
    QCOMPARE(f.curImportoE[6], mostrato(totale));
    QCOMPARE(f.lblRivalutazione10, diCui);
    verificaPannello(f);
}

// The kept cases run through the ledger: the panel, and every page of the
// movement detail, print totals that are the sums of their printed lines,
// lire that are their euro as shown, and each page's debt after is the next
// page's debt before, figure by figure.
void TestRegistro::figureStampateDeiCasi_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("aCapitale");
    QTest::addColumn<QString>("acconto");
    QTest::newRow("A") << 0 << 0 << true << "";
    QTest::newRow("B capitale") << 1 << 2 << true << "-1000";
    QTest::newRow("B 1194") << 1 << 2 << false << "-1000";
    QTest::newRow("B 1194 oltre") << 1 << 2 << false << "-12000";
    for (int base : {0, 1, 2})
        for (bool aCapitale : {true, false})
            QTest::addRow("E %d %s", base, aCapitale ? "capitale" : "1194") << 2 << base << aCapitale << "";
}

void TestRegistro::figureStampateDeiCasi()
{
    QFETCH(int, caso);
    QFETCH(int, base);
    QFETCH(bool, aCapitale);
    QFETCH(QString, acconto);
    Connessione c;
    FonteRivalutazioneDiProva fonte;
    DatiRegistro dati;
    if (caso == 0) {
        fonteCasoA(fonte);
        dati = datiCasoA();
    } else if (caso == 1) {
        fonteCasoB(fonte);
        dati = datiCasoB(euro(acconto.toLatin1().constData()), aCapitale);
    } else {
        fonteCasoE(fonte);
        dati = datiCasoE(base, aCapitale);
    }
    const EsitoRegistro e = RegistroMovimenti::CalcolaRivalutazioneEInteressi(c.db, fonte, dati);
    QVERIFY2(e.bEseguito, qPrintable(e.strMessaggio));
    DatiRisultatoLiquidazione d;
    d.curTotaleLiquidazioneAestimatioE = dati.curTotaleDanniSinistroE + dati.curBiologicoFineTemporaneaE;
    d.curTotaleLiquidazioneAestimatioL = EuroInLire(d.curTotaleLiquidazioneAestimatioE);
    const FigureRisultatoLiquidazione f = MostraRisultatoLiquidazione(e, d);
    verificaPannello(f);

    OpzioniDettaglio o;
    o.bRivalutazioneSuCapitale = e.bRivalutazioneCalcolo;
    o.intSuQualeCapitale = e.intSuQualeCapitaleCalcolo;
    const int pagine = e.arrMovimenti.NumeroMovimenti() - 1;
    QVERIFY(pagine >= 2);
    PaginaDettaglio precedente;
    for (int k = 1; k <= pagine; ++k) {
        const PaginaDettaglio p = ContenutoPaginaDettaglio(e.arrMovimenti, k, o);
        const auto E = [&](int i) { return mostrato(p.righe[std::size_t(i)].euro); };
        QCOMPARE(E(1), E(2) + E(3) + E(4));
        // Without revaluation its row prints "0.00" and the ledger holds none.
        QCOMPARE(E(9), E(1) + (o.bRivalutazioneSuCapitale ? E(5) : Money()) + E(7));
        QCOMPARE(E(12), E(13) + E(14) + E(15));
        for (int i : {1, 2, 3, 4, 7, 9, 12, 13, 14, 15})
            QCOMPARE(p.righe[std::size_t(i)].lire, EuroInLire(E(i)).formatItalian(0));
        // A capital brought to zero stops the count: nothing carries on.
        if (k > 1 && !precedente.bCapitaleAzzerato)
            for (int i = 1; i <= 4; ++i)
                QCOMPARE(p.righe[std::size_t(i)].euro, precedente.righe[std::size_t(i + 11)].euro);
        precedente = p;
    }
    QCOMPARE(ContenutoRiepilogoMovimenti(e.arrMovimenti, QStringLiteral("€")).strSaldo,
             QStringLiteral("Saldo totale: €. ") + precedente.righe[12].euro);
}
