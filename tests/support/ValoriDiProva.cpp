#include "support/ValoriDiProva.h"

#include "platform/Impaginatore.h"

#include <QTest>

namespace {

void testi(ValoriCalcoloVizar &v, std::initializer_list<std::pair<const char *, const char *>> coppie)
{
    for (const auto &[nome, testo] : coppie)
        v.testi.insert(QString::fromUtf8(nome), QString::fromUtf8(testo));
}

ValoriCalcoloVizar base()
{
    ValoriCalcoloVizar v;
    v.intColonnaScelta = 1;
    v.bApplicaRivalutazione = true;
    v.strEtichettaPratica = QStringLiteral("125/2010");
    v.pratica.lngIDPratica = -1;
    v.pratica.strNumeroPratica = QStringLiteral("125");
    v.pratica.strAnnoPratica = QStringLiteral("2010");
    v.pratica.strDanneggiato = QStringLiteral("Beta");
    v.pratica.strControparte = QStringLiteral("Alfa");
    v.pratica.strCausale = QStringLiteral("Sinistro stradale");
    v.bApplicaAestimatio = true;
    v.dDecorrenzaTabella = QDate(2009, 3, 1);
    v.dDataFineInvaliditàTemporanea = QDate(2010, 8, 4);
    testi(v, {{"txtDataSinistro", "15-06-2010"},
              {"txtDataLiquidazione", "31-12-2020"},
              {"txtDataDiNascita", "10-05-1976"},
              {"txtDanneggiato", "Beta"},
              {"txtEtà", "34"},
              {"txtMesi", "1"},
              {"txtConcorsoDanneggiato", "30"},
              {"txtResponsabilitaDanneggiante", "70"},
              {"cboTabella", "Tribunale di Prova 2009"},
              {"chkNonCalcolareAestimatio", "0"},
              // result panel
              {"txtImportoE(0)", "10.000,00"},
              {"txtImportoE(1)", "13.345,67"},
              {"txtImportoE(2)", "1.234,56"},
              {"txtImportoE(3)", "2.111,11"},
              {"txtImportoE(4)", "3.345,67"},
              {"txtImportoE(5)", "-1.000,00"},
              {"txtImportoE(6)", "12.345,67"}});
    v.opzioni.insert(QStringLiteral("optApplicaInteressi"), 0);
    v.opzioni.insert(QStringLiteral("optTasso"), 0);
    v.opzioni.insert(QStringLiteral("optSuQualeCapitale"), 0);
    v.opzioni.insert(QStringLiteral("optFrequenzaRivalutazione"), 0);
    v.opzioni.insert(QStringLiteral("optApplicaRivalutazione"), 0);
    v.opzioni.insert(QStringLiteral("optIndiceISTAT"), 0);
    v.opzioni.insert(QStringLiteral("optApplicaVizarMorale"), 0);
    v.opzioni.insert(QStringLiteral("optTipoRedditoGenerica"), 0);
    v.visibili.insert(QStringLiteral("lblDanneggiato(12)"), false);
    return v;
}

void biologico(ValoriCalcoloVizar &v)
{
    testi(v, {{"txtPuntiInvalidità", "12"},
              {"txtValorePuntoInterpolato(0)", "1.050,50"},
              {"txtMod_ValorePuntoInterpolato(0)", "0,00"},
              {"txtValoreGiornalieroITA(0)", "45,00"},
              {"txtMod_ValoreGiornalieroITA(0)", "50,00"},
              {"txtIP(0)", "8.824,20"},
              {"txtAumentoDiminuzione", "10"},
              {"txtIPModificata(0)", "9.706,62"},
              {"txtGiorniITA", "20"},
              {"txtITA(0)", "700,00"},
              {"txtPercentualeITP(0)", "50"},
              {"txtGiorniITP(0)", "30"},
              {"txtParzialeITPE(0)", "525,00"},
              {"txtPercentualeITP(1)", "25"},
              {"txtGiorniITP(1)", "10"},
              {"txtParzialeITPE(1)", "87,50"},
              {"txtTotaleVizarBiologico(0)", "11.019,12"},
              {"txtDevalutazioneFineTemporanea(0)", "9.850,00"},
              {"txtDevalutazioneDataSinistroE(0)", "1.330,00"},
              {"txtRiepilogoDBPerm(0)", "9.706,62"},
              {"txtRiepilogoDBTemp(0)", "1.312,50"}});
}

} // namespace

void ImpostaAccontiEDanno(ValoriCalcoloVizar &v, const QString &danno, const QString &acconti)
{
    const Money d = Money::fromItalian(danno).value_or(Money());
    const Money a = Money::fromItalian(acconti).value_or(Money());
    for (const auto &[campo, importo] : {std::pair{1, d}, std::pair{5, -a}, std::pair{6, d - a}}) {
        const QString nome = QStringLiteral("txtImportoE(%1)").arg(campo);
        v.testi.insert(nome, importo.formatItalian(2));
        v.importi.remove(nome);
    }
}

void CasiTotaleDovuto()
{
    QTest::addColumn<QString>("danno");
    QTest::addColumn<QString>("acconti");
    QTest::addColumn<QString>("totale");
    QTest::addColumn<QString>("riga");
    QTest::newRow("acconti oltre il danno")
        << "1.000,00" << "1.390,13" << "-390,13"
        << "Gli acconti versati superano di €. 390,13 il danno rivalutato con gli interessi: non risulta alcun importo dovuto.";
    QTest::newRow("acconti pari al danno")
        << "1.000,00" << "1.000,00" << "0,00"
        << "Gli acconti versati eguagliano il danno rivalutato con gli interessi: non risulta alcun importo dovuto.";
    QTest::newRow("nessun danno") << "0,00" << "0,00" << "0,00" << "Non risulta alcun importo dovuto.";
    QTest::newRow("un importo dovuto") << "13.345,67" << "1.000,00" << "12.345,67" << QString();
}

ValoriCalcoloVizar ConAccontiEDannoDelCaso(ValoriCalcoloVizar v)
{
    QFETCH(QString, danno);
    QFETCH(QString, acconti);
    ImpostaAccontiEDanno(v, danno, acconti);
    return v;
}

ValoriCalcoloVizar ValoriLesioniCompleti()
{
    ValoriCalcoloVizar v = base();
    v.pratica.strCFDanneggiato = QStringLiteral("BTEXXX76E10H501Z");
    v.visibili.insert(QStringLiteral("lblDanneggiato(12)"), true);
    testi(v, {{"lblDanneggiato(12)", "N.B.: utilizzata colonna 35 per 34 anni compiuti"}});
    biologico(v);
    // Moral: a third of the permanent damage.
    v.opzioni.insert(QStringLiteral("optTipoLiquidazione"), 0);
    v.opzioni.insert(QStringLiteral("optMisuraPercentuale"), 1);
    v.opzioni.insert(QStringLiteral("optSuInvalidità"), 0);
    testi(v, {{"txtPercentuale(0)", "3.235,54"},
              {"txtGiorniDegenza", "1"},
              {"txtTotaleDegenza(0)", "100,00"},
              {"txtNumeroInterventi", "2"},
              {"txtTotaleInterventi(0)", "600,00"},
              {"txtDMTotaleIT(0)", "404,17"},
              {"txtTotaleVizarMorale(0)", "4.339,71"},
              {"txtDevalutazioneDataSinistroE(1)", "4.380,12"},
              // Income
              {"txtRedditoEffettivo(0)", "25.000,00"},
              {"txtScarto", "10"},
              {"cboTavolaSopravvivenza", "Maschi 2002"},
              {"txtCoefficienteSopravvivenza", "18,1234"},
              {"txtInvaliditàSpecifica", "8"},
              {"txtDPSpecifica(0)", "36.247,00"},
              {"txtDPGiorniIT(0)", "20"},
              {"txtDPParzialeITE(0)", "1.369,86"},
              {"txtDPGiorniIT(1)", "30"},
              {"txtDPPercentualeIT(1)", "50"},
              {"txtDPParzialeITE(1)", "1.027,40"},
              {"txtDPGiorniIT(2)", "0"},
              {"txtDPPercentualeIT(2)", "0"},
              {"txtDPParzialeITE(2)", "0,00"},
              {"txtDevalutazioneDataSinistroE(2)", "38.644,26"},
              // Material and other damages
              {"txtDMDanniACose(0)", "1.000,00"},
              {"txtDMSpeseMediche(0)", "500,00"},
              {"txtDMAltreSpese(0)", "0,00"},
              {"txtDMSpeseLegali(0)", "200,00"},
              {"txtRiepilogoDMat2(0)", "1.190,00"},
              {"txtAltriDanniDescrizione(0)", "Occhiali"},
              {"txtAltriDanniImportoE(0)", "300,00"},
              {"txtAltriDanniDescrizione(3)", "Taxi"},
              {"txtAltriDanniImportoE(3)", "100,00"},
              {"txtDevalutazioneDataSinistroE(3)", "280,00"},
              {"txtTotaleAcconti(0)", "1.000,00"}});
    return v;
}

ValoriCalcoloVizar ValoriLesioniMinimi()
{
    ValoriCalcoloVizar v = base();
    testi(v, {{"txtEtà", "34"}, {"txtMesi", "0"}, {"txtPuntiInvalidità", "3"}, {"txtIP(0)", "2.100,00"},
              {"txtIPModificata(0)", "2.100,00"}, {"txtTotaleVizarBiologico(0)", "2.100,00"}});
    v.opzioni.insert(QStringLiteral("optApplicaVizarMorale"), 1);
    v.opzioni.insert(QStringLiteral("optApplicaInteressi"), 1);
    v.bApplicaAestimatio = false;
    return v;
}

ValoriCalcoloVizar ValoriTipo2()
{
    ValoriCalcoloVizar v = ValoriLesioniMinimi();
    v.intTipoPratica = 2;
    v.pratica.strDanneggiato = QStringLiteral("Gli eredi");
    v.pratica.strDefunto = QStringLiteral("Gamma");
    return v;
}

ValoriCalcoloVizar ValoriMorte(bool bAestimatio)
{
    ValoriCalcoloVizar v = base();
    v.intTipoPratica = 1;
    v.bVizarDaMorte = true;
    v.bApplicaAestimatio = bAestimatio;
    v.pratica.strDefunto = QStringLiteral("Gamma");
    v.visibili.insert(QStringLiteral("frmMorte(2)"), true);
    v.visibili.insert(QStringLiteral("imgFreccia(18)"), true);
    v.visibili.insert(QStringLiteral("txtCategoriaDanneggiato"), false);
    v.opzioni.insert(QStringLiteral("optQuotaReddito"), 4);
    v.opzioni.insert(QStringLiteral("optDPTipoPerditaReddito"), 0);
    biologico(v);
    testi(v, {{"chkNonCalcolareAestimatio", bAestimatio ? "0" : "1"},
              {"txtAnniDefunto", "0"},
              {"txtMesiDefunto", "5"},
              {"cboCategoriaDanneggiati", "Coniuge"},
              {"txtImportoMedio(0)", "200.000,00"},
              {"txtMod_ImportoUtente(0)", "150.000,00"},
              {"txtAumentoDiminuzioneMorte", "-5"},
              {"txtTotaleVizarMoraleDaMorte(0)", "133.000,00"},
              {"txtRiepilogoMorte(0)", "133.000,00"},
              {"txtRiepilogoMorte(2)", "140.000,00"},
              {"txtRedditoEffettivo(0)", "30.000,00"},
              {"txtDPRedditoCongiunto(0)", "8.571,43"},
              {"txtNumReddito", "2"},
              {"txtDenReddito", "7"},
              {"txtPerditaAnni", "10"},
              {"txtPerditaMesi", "0"},
              {"txtTassoAnnuo", "3"},
              {"txtTotaleVizarPatrimoniale(0)", "73.115,00"},
              {"txtRiepilogoCongiunto(0)", "9.706,62"},
              {"txtRiepilogoCongiunto(2)", "9.850,00"},
              {"txtRiepilogoCongiunto(4)", "1.312,50"},
              {"txtRiepilogoCongiunto(6)", "1.330,00"}});
    return v;
}

ContestoStampa ContestoDiProva()
{
    ContestoStampa c;
    c.strTitoloApplicazione = QStringLiteral("Nerilo Roved ediv ivarovu v6.1.0");
    c.strNomeUtente = QStringLiteral("Avv. Rossi");
    c.strSocietàUtente = QStringLiteral("Studio Rossi");
    return c;
}

QString RigaLetta::testo() const
{
    QStringList t;
    for (const CellaLetta &c : celle)
        t << c.testo;
    return t.join(QLatin1Char('|'));
}

QList<RigaLetta> RigheTabelle(const Impaginatore &vp)
{
    QList<RigaLetta> righe;
    int ultimo = -1;
    for (int p = 0; p < vp.pagine().size(); ++p)
        for (const ElementoPagina &e : vp.pagine()[p].elementi) {
            if (e.tipo != ElementoPagina::Tipo::Cella)
                continue;
            if (e.idRiga != ultimo) {
                ultimo = e.idRiga;
                righe.append(RigaLetta{p + 1, {}, e.rett.top()});
            }
            CellaLetta c;
            c.testo = e.testoSorgente();
            c.grassetto = e.carattere.grassetto;
            c.corsivo = e.carattere.corsivo;
            c.barrato = e.carattere.barrato;
            c.punti = e.carattere.punti;
            c.allineamento = int(e.allineamento);
            c.larghezzaMm = MillimetriInteri(e.rett.width());
            righe.last().celle.append(c);
        }
    return righe;
}

RigaLetta RigaCheInizia(const QList<RigaLetta> &righe, const QString &inizio)
{
    for (const RigaLetta &r : righe)
        if (r.testo().startsWith(inizio))
            return r;
    return {};
}
