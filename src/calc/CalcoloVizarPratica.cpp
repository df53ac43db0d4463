// Loading a saved case into the calculation window, its expenses and
// advances into the grids and the ledger table, and the save.

#include "calc/CalcoloVizar.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Controlli.h"
#include "core/Date.h"
#include "core/Errori.h"
#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "core/Valori.h"
#include "calc/ArchivioPratica.h"
#include "calc/TabellaScal.h"
#include "tables/ChiaviTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/LookupTribunali.h"
#include "ui/CampoData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// A stored value as a field shows it.
QString testoMemorizzato(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.metaType() == QMetaType::fromType<Money>())
        return TestoImporto(v.value<Money>());
    if (v.metaType().id() == QMetaType::Double) {
        QString t = FormattaNumeroItaliano(v.toDouble(), 5, false);
        while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
            t.chop(1);
        return t;
    }
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

QString chiaveTabella(QString nome)
{
    return nome.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('*'));
}

// Cell roles of an amount cell: its currency's symbol, decimals and range.
constexpr int RuoloSimbolo = Qt::UserRole + 1;
constexpr int RuoloDecimali = Qt::UserRole + 2;
constexpr int RuoloMinimo = Qt::UserRole + 3;
constexpr int RuoloMassimo = Qt::UserRole + 4;

void impostaCellaImporto(QTableWidget *g, int riga, bool euro)
{
    if (!g->item(riga - 1, 2))
        g->setItem(riga - 1, 2, new QTableWidgetItem);
    QTableWidgetItem *c = g->item(riga - 1, 2);
    c->setData(RuoloSimbolo, euro ? Funzioni().strSimboloEuro : QStringLiteral("L"));
    c->setData(RuoloDecimali, euro ? 2 : 0);
    c->setData(RuoloMinimo, euro ? QStringLiteral("-999999999999,99") : QStringLiteral("-999999999999"));
    c->setData(RuoloMassimo, euro ? QStringLiteral("999999999999,99") : QStringLiteral("999999999999"));
}

QString testoNegativo(Money importo, int decimali)
{
    const Money a = importo < Money() ? -importo : importo;
    return QLatin1Char('-') + a.formatItalian(decimali);
}

} // namespace

Money ValoriCalcoloVizar::importo(const QString &nome) const
{
    return ValoreCurrency(testi.value(nome));
}

// ------------------------------------------------------------------- load

bool CalcoloVizar::CaricaPratica()
{
    Database &db = dbArchivio();
    IntestazionePratica &pratica = PraticaCorrente();
    const auto letta = LeggiRigaPratica(db, pratica.lngIDPratica);
    if (!letta) {
        MessaggioAvviso(strPraticaMancante);
        return false;
    }
    const QHash<QString, QVariant> &r = *letta;
    auto v = [&r](const char *campo) { return r.value(QString::fromUtf8(campo)); };
    auto vuoto = [](const QVariant &x) { return x.isNull() || x.toString().isEmpty(); };
    auto flag = [this](const QVector<QRadioButton *> &o, const QVariant &x) {
        const int i = x.toBool() ? 0 : 1;
        selezionaOpzione(o, i);
        return i;
    };
    auto indice = [this](const QVector<QRadioButton *> &o, const QVariant &x) {
        const int i = int(x.toLongLong());
        selezionaOpzione(o, i);
        return i;
    };
    auto memorizzato = [](QLineEdit *t, const QVariant &x) { t->setText(testoMemorizzato(x)); };
    auto seMaggioreDiZero = [](QLineEdit *t, const QVariant &x) {
        if (!x.isNull() && x.toLongLong() > 0)
            t->setText(x.toString());
    };
    auto data = [](CampoData *d, const QVariant &x) {
        if (x.isNull())
            return false;
        d->ImpostaTesto(TestoDaData(x.toDate()));
        return true;
    };

    flag(optApplicaVizarMorale, v("ApplicaVizarMorale"));                              // 1
    indice(optTipoLiquidazione, v("TipoLiquidazione"));                                 // 2
    intColonnaScelta = int(v("ColonnaScelta").toLongLong());                            // 3
    txtDanneggiato->setText(intTipoPratica == 2 ? pratica.strDefunto : pratica.strDanneggiato);  // 4
    if (data(txtDataDiNascita, v("DataDiNascita")))                                     // 5
        bBloccaCalcoloNascita = true;
    txtMesi->setText(testoMemorizzato(v("Mesi")));                                      // 6
    txtEtà->setText(testoMemorizzato(v("Età")));                                        // 7
    bBloccaCalcoloNascita = false;
    data(txtDataSinistro, v("DataSinistro"));                                           // 8
    if (!vuoto(v("TabellaDaUtilizzare")))                                               // 9
        cboTabella->setCurrentIndex(CercaInElenco(cboTabella, NomeDaChiave(v("TabellaDaUtilizzare").toString()), false));
    txtDefunto->setText(intTipoPratica == 2 ? pratica.strDanneggiato : pratica.strDefunto);  // 10
    memorizzato(txtConcorsoDanneggiato, v("ConcorsoDiColpa"));                          // 11
    data(txtDataLiquidazione, v("DataLiquidazione"));                                   // 12
    memorizzato(txtPuntiInvalidità, v("PuntiInvalidità"));                              // 13
    lblDM[33]->setText(FormattaNumeroItaliano(ValoreCurrency(txtPuntiInvalidità->text()).toDouble(), 1, false)
                       + QLatin1Char('%'));
    txtAumentoDiminuzione->setText(                                                     // 14
        FormattaNumeroItaliano(ValoreCurrency(v("PercentualeAumentoDiminuzione")).toDouble(), 2, false));
    memorizzato(txtGiorniITA, v("GiorniITA"));                                          // 15
    memorizzato(txtPercentualeITA, v("PercentualeITA"));                                // 16
    for (int i = 0; i < 3; ++i) {                                                       // 17
        memorizzato(txtGiorniITP[i], r.value(QStringLiteral("GiorniITP%1").arg(i + 1)));
        memorizzato(txtPercentualeITP[i], r.value(QStringLiteral("PercentualeITP%1").arg(i + 1)));
    }
    txtGiorniITP[3]->setText(testoMemorizzato(v("GiorniITP4")));                        // 18
    txtPercentualeITP[3]->setText(testoMemorizzato(v("PercentualeITP4")));
    memorizzato(txtValoreLiberoPerPunto[0], v("ValoreLiberoPerPuntoE"));                // 19
    txtForfait2[0]->setText(testoMemorizzato(v("Forfait2E")));                          // 20
    txtValoreGiornalieroDM[0]->setText(testoMemorizzato(v("ValoreGiornalieroDME")));    // 21
    indice(optSuInvalidità, v("PercentualeSuQualeInvalidità"));                          // 22
    indice(optMisuraPercentuale, v("MisuraPercentuale"));                               // 23
    if (!vuoto(v("Numeratore")))                                                        // 24
        memorizzato(txtNumeratore, v("Numeratore"));
    if (!vuoto(v("Denominatore")))
        memorizzato(txtDenominatore, v("Denominatore"));
    if (!vuoto(v("ProporzionalePercentuale")))
        memorizzato(txtPerc, v("ProporzionalePercentuale"));
    memorizzato(txtGiorniDegenza, v("GiorniDegenza"));                                  // 25
    memorizzato(txtNumeroInterventi, v("InterventiChirurgici"));                        // 26
    indice(optTipoRedditoGenerica, v("BaseCalcoloVizarPatrimoniale"));                   // 27
    indice(optTriploPensione, v("TriploPensione"));                                     // 28
    memorizzato(txtRedditoEffettivo[0], v("RedditoE"));                                 // 29
    // 30: an empty stored table selects nothing (not the list's first table).
    if (!vuoto(v("TavolaDaUtilizzare")))
        cboTavolaSopravvivenza->setCurrentIndex(CercaInElenco(cboTavolaSopravvivenza, v("TavolaDaUtilizzare").toString(), false));
    memorizzato(txtScarto, v("Scarto"));                                                // 31
    memorizzato(txtInvaliditàSpecifica, v("InvaliditàSpecifica"));                      // 32
    flag(optApplicaDPIP, v("ApplicaInabilitàPermanente"));                              // 33
    flag(optApplicaDPIT, v("ApplicaInabilitàTemporanea"));                              // 34
    for (int n = 1; n <= 5; ++n) {                                                      // 35
        txtAltriDanniDescrizione[n - 1]->setText(testoMemorizzato(r.value(QStringLiteral("DescrizioneUtente%1").arg(n))));
        const QVariant e = r.value(QStringLiteral("ImportoUtenteE%1").arg(n));
        const QVariant l = r.value(QStringLiteral("ImportoUtenteL%1").arg(n));
        txtAltriDanniImportoE[n - 1]->setText(n <= 2 ? testoMemorizzato(e) : TestoImporto(ValoreCurrency(e)));
        txtAltriDanniImportoL[n - 1]->setText(n <= 2 ? testoMemorizzato(l) : TestoImporto(ValoreCurrency(l)));
    }
    const int rivalutazione = flag(optApplicaRivalutazione, v("ApplicaRivalutazione"));   // 36
    bApplicaRivalutazione = rivalutazione == 0;
    indice(optIndiceISTAT, v("IndiceISTAT"));                                           // 37
    flag(optApplicaInteressi, v("ApplicaInteressi"));                                   // 38
    indice(optTasso, v("TassoDaApplicare"));                                            // 39
    txtTassoLibero->setText(TestoImporto(ValoreCurrency(v("TassoLibero"))));            // 40
    selezionaOpzione(optSuQualeCapitale,                                                // 41
                     v("ApplicaRivalutazione").toBool() ? int(v("SuQualeCapitale").toLongLong()) : 2);
    indice(optFrequenzaRivalutazione, v("FrequenzaRivalutazione"));                     // 42
    for (int i = 0; i < 5; ++i) {                                                       // 43
        const QVariant g = r.value(QStringLiteral("User_GiorniIT%1").arg(i));
        const QVariant p = r.value(QStringLiteral("User_PercentualeIT%1").arg(i));
        txtDPGiorniIT[i]->setText(!ValoreCurrency(g).isZero() ? testoMemorizzato(g) : QString());
        txtDPPercentualeIT[i]->setText(!ValoreCurrency(p).isZero()
                                           ? testoMemorizzato(p)
                                           : (i == 0 ? QStringLiteral("100") : i == 1 ? QStringLiteral("50") : QString()));
    }
    pratica.strAppunti = testoMemorizzato(v("Appunti"));                                // 44
    chkNonCalcolareAestimatio->setChecked(v("NonCalcolareAestimatio").toBool());        // 45

    if (bVizarDaMorte) {
        if (!vuoto(v("CategoriaDanneggiato"))) {                                        // 46
            cboCategoriaDanneggiati->setCurrentIndex(CercaInElenco(cboCategoriaDanneggiati, v("CategoriaDanneggiato").toString(), true));
        } else {
            cboCategoriaDanneggiati->setCurrentIndex(cboCategoriaDanneggiati->count() - 1);
            if (!vuoto(v("User_CategoriaDanneggiato"))) {
                txtCategoriaDanneggiato->setText(v("User_CategoriaDanneggiato").toString());
                txtCategoriaDanneggiato->setVisible(true);
            }
        }
        memorizzato(txtAumentoDiminuzioneMorte, QVariant::fromValue(ValoreCurrency(v("PercentualeAumentoDiminuzioneMorte"))));  // 47
        seMaggioreDiZero(txtNumReddito, v("NumReddito"));                               // 48
        seMaggioreDiZero(txtDenReddito, v("DenReddito"));
        indice(optQuotaReddito, v("QuotaReddito"));                                     // 49
        indice(optDPTipoPerditaReddito, v("TipoPerditaReddito"));                       // 50
        seMaggioreDiZero(txtPerditaAnni, v("PerditaAnni"));                             // 51
        seMaggioreDiZero(txtPerditaMesi, v("PerditaMesi"));
        memorizzato(txtTassoAnnuo, v("TassoAnnuo"));                                    // 52
        if (!vuoto(v("TavolaSopravvivenzaReddito")))                                    // 53
            cboTavolaSopravvivenzaReddito->setCurrentIndex(
                CercaInElenco(cboTavolaSopravvivenzaReddito, v("TavolaSopravvivenzaReddito").toString(), false));
        memorizzato(txtForfaitReddito[0], v("ForfaitReddito"));                         // 54
        seMaggioreDiZero(txtAnniDefunto, v("AnniDefunto"));                             // 55
        seMaggioreDiZero(txtMesiDefunto, v("MesiDefunto"));
        seMaggioreDiZero(txtNumReddito2, v("NumReddito2"));                             // 56
        seMaggioreDiZero(txtDenReddito2, v("DenReddito2"));
        indice(optQuotaReddito2, v("QuotaReddito2"));                                   // 57
        seMaggioreDiZero(txtNumReddito3, v("NumReddito3"));                             // 58
        seMaggioreDiZero(txtDenReddito3, v("DenReddito3"));
        indice(optQuotaReddito3, v("QuotaReddito3"));                                   // 59

        const QString tabella = v("TabellaDaUtilizzare").toString();
        bool perPunti = false;
        if (!tabella.isEmpty()) {
            const auto tipo = RecuperaTipoVizarDaMorte(db, NomeDaChiave(tabella));
            perPunti = tipo.ok() && tipo.valore() == QLatin1String("punti");
        }
        if (perPunti) {
            const char *categorie[5] = {"RapportoVittimaSopravvissuto", "EtaVittima", "EtaCongiunto", "RapportoConvivenza",
                                        "ComposizioneFamiglia"};
            for (int i = 0; i < 5; ++i)                                                 // 60
                if (!vuoto(v(categorie[i])))
                    cboVizarMorte_a_punti[i]->setCurrentIndex(CercaInElenco(cboVizarMorte_a_punti[i], v(categorie[i]).toString(), true));
            if (!ValoreCurrency(v("User_EuroPerPunto")).isZero())                       // 61
                memorizzato(txtMod_EuroPerPunto[0], v("User_EuroPerPunto"));
            if (!ValoreCurrency(v("User_MisuraRisarcimento")).isZero())                 // 62
                memorizzato(txtMod_MisuraRisarcimento[0], v("User_MisuraRisarcimento"));
            if (!ValoreCurrency(v("PercentualeAumentoDiminuzioneMortePunti")).isZero())  // 63
                memorizzato(txtAumentoDiminuzioneMorte, v("PercentualeAumentoDiminuzioneMortePunti"));
            const std::array<std::tuple<QVector<QRadioButton *> *, QLineEdit *, QLineEdit *, QLineEdit *, const char *>, 2> roma{{
                {&optAumentoRoma, txtNumeratoreAumentoRoma, txtDenominatoreAumentoRoma, txtPercAumentoRoma, "AumentoRoma"},
                {&optDiminuzioneRoma, txtNumeratoreDiminuzioneRoma, txtDenominatoreDiminuzioneRoma, txtPercDiminuzioneRoma,
                 "DiminuzioneRoma"}}};
            for (const auto &[opzioni, numeratore, denominatore, percentuale, nome] : roma) {  // 64, 65
                const QString n = QString::fromUtf8(nome);
                selezionaOpzione(*opzioni, int(r.value(QStringLiteral("Misura") + n).toLongLong()));
                if (r.value(QStringLiteral("Numeratore") + n).toLongLong() > 0)
                    numeratore->setText(r.value(QStringLiteral("Numeratore") + n).toString());
                if (r.value(QStringLiteral("Denominatore") + n).toLongLong() > 0)
                    denominatore->setText(r.value(QStringLiteral("Denominatore") + n).toString());
                const QVariant perc = r.value(QStringLiteral("Perc") + n);
                if (!ValoreCurrency(perc).isZero())
                    percentuale->setText(testoMemorizzato(perc));
            }
        }
    }

    // 66-71: the user overrides, after the court table's values are in place.
    const std::pair<const char *, QLineEdit *> sostituti[] = {
        {"User_Permanente", txtMod_ValorePuntoInterpolato[0]}, {"User_TemporaneaAssoluta", txtMod_ValoreGiornalieroITA[0]},
        {"User_DegenzaOspedaliera", txtMod_Degenza[0]},        {"User_InterventoChirurgico", txtMod_Interventi[0]},
        {"User_VizarDaMorte", txtMod_ImportoUtente[0]},        {"User_VizarMoraleSuBiologico", txtMod_VizarMoraleSuBiologico[0]}};
    for (const auto &[campo, t] : sostituti) {
        const auto valore = RecuperaValoreCampo(db, QStringLiteral("Pratiche"), QString::fromUtf8(campo),
                                                QStringLiteral("IDPratica"), QVariant::fromValue<qint64>(pratica.lngIDPratica));
        t->setText(valore && !valore->isNull() ? testoMemorizzato(*valore) : QString());
    }
    return true;
}

void CalcoloVizar::CaricaSpeseEAcconti()
{
    Database &db = dbArchivio();
    const qint32 id = PraticaCorrente().lngIDPratica;
    const Money quota = ValoreCurrency(txtResponsabilitaDanneggiante->text());
    TabellaScal scal(db);

    const std::vector<SpesaPratica> spese = LeggiSpesePratica(db, id);
    grdDanniMateriali->setRowCount(std::max<int>(1, int(spese.size())));
    std::array<Money, 4> sommeE{}, sommeL{};
    int r = 1;
    for (const SpesaPratica &s : spese) {
        const ImportiValute importi = ImportiScalSpesaCaricata(s.curImporto, s.bEuro, quota);
        RigaTabellaScal riga;
        riga.dData = s.dData;
        riga.curAnticipoE = importi.curE;
        riga.curAnticipoL = importi.curL;
        riga.bImputazioneACapitale = true;
        riga.strCausale = s.strCategoria + QStringLiteral(": ") + s.strDescrizione;
        riga.bEuro = s.bEuro;
        riga.intTipoMovimento = 0;
        riga.lngIDMovimento = s.lngIDSpesa;
        const qint32 chiave = scal.Inserisci(riga);
        impostaCellaImporto(grdDanniMateriali, r, s.bEuro);
        CellaGriglia(grdDanniMateriali, r, 1, TestoDaData(s.dData));
        CellaGriglia(grdDanniMateriali, r, 2, s.bEuro ? QStringLiteral("Euro") : QStringLiteral("Lire"));
        CellaGriglia(grdDanniMateriali, r, 3, s.curImporto.formatItalian(s.bEuro ? 2 : 0));
        CellaGriglia(grdDanniMateriali, r, 4, s.strCategoria);
        CellaGriglia(grdDanniMateriali, r, 5, s.strDescrizione);
        CellaGriglia(grdDanniMateriali, r, 6, QString());
        CellaGriglia(grdDanniMateriali, r, 7, QString::number(chiave));
        if (const int c = IndiceCategoriaSpesa(s.strCategoria); c >= 0)
            (s.bEuro ? sommeE : sommeL)[std::size_t(c)] += s.curImporto;
        ++r;
    }
    const std::array<QVector<QLineEdit *> *, 4> totali{&txtDMSpeseMediche, &txtDMDanniACose, &txtDMAltreSpese, &txtDMSpeseLegali};
    for (std::size_t c = 0; c < 4; ++c) {
        const ImportiValute t = TotaleCategoria(sommeE[c], sommeL[c]);
        (*totali[c])[0]->setText(TestoImporto(t.curE));
        (*totali[c])[1]->setText(t.curL.formatItalian(0));
    }

    const std::vector<AccontoPratica> acconti = LeggiAccontiPratica(db, id);
    grdAcconti->setRowCount(std::max<int>(1, int(acconti.size())));
    r = 1;
    for (const AccontoPratica &a : acconti) {
        RigaTabellaScal riga;
        riga.dData = a.dData;
        riga.curAnticipoE = a.curAnticipoE;
        riga.curAnticipoL = a.curAnticipoL;
        riga.bImputazioneACapitale = a.bImputazioneACapitale;
        riga.sngTasso = a.sngTasso;
        riga.strCausale = a.strCausale;
        riga.bEuro = a.bEuro;
        riga.intTipoMovimento = 1;
        riga.lngIDMovimento = a.lngIDAcconto;
        const qint32 chiave = scal.Inserisci(riga);
        CellaGriglia(grdAcconti, r, 1, TestoDaData(a.dData));
        CellaGriglia(grdAcconti, r, 2, a.bEuro ? QStringLiteral("Euro") : QStringLiteral("Lire"));
        CellaGriglia(grdAcconti, r, 3, a.bEuro ? testoNegativo(a.curAnticipoE, 2) : testoNegativo(a.curAnticipoL, 0));
        CellaGriglia(grdAcconti, r, 4, a.bImputazioneACapitale ? QStringLiteral("al Capitale") : QStringLiteral("ad Interessi"));
        CellaGriglia(grdAcconti, r, 5, a.strCausale);
        CellaGriglia(grdAcconti, r, 7, QString::number(chiave));
        impostaCellaImporto(grdAcconti, r, a.bEuro);
        ++r;
    }
    txtTotaleAcconti[0]->setText(TestoImporto(TotaleAcconti()));
    txtTotaleAcconti[1]->setText(EuroInLire(TotaleAcconti()).formatItalian(0));
}

Money CalcoloVizar::TotaleAcconti() const
{
    Money euro, lire;
    for (int r = 1; r <= grdAcconti->rowCount(); ++r) {
        Money a = ValoreCurrency(CellaGriglia(grdAcconti, r, 3));
        if (a < Money())
            a = -a;
        (CellaGriglia(grdAcconti, r, 2) == QLatin1String("Euro") ? euro : lire) += a;
    }
    return euro + LireInEuro(lire);
}

// -------------------------------------------------- grids and the ledger

void CalcoloVizar::optImputazione_Click(int Index)
{
    Modificata();
    const QString testo = Index == 0 ? QStringLiteral("ad Interessi") : QStringLiteral("al Capitale");
    for (int r = 1; r <= grdAcconti->rowCount(); ++r)
        CellaGriglia(grdAcconti, r, 4, testo);
}

void CalcoloVizar::RiportaTassiInScal()
{
    TabellaScal scal(dbArchivio());
    auto righe = scal.RigheTasso();
    RiportaTassi(righe);
    scal.AggiornaTassi(righe);
}

namespace {
// Removes, from the last row up, every row with one of columns 1 to 4 empty,
// and its ledger row; at least one row stays.
void eliminaRigheIncomplete(QTableWidget *g, TabellaScal &scal)
{
    for (int r = g->rowCount(); r >= 1; --r) {
        bool incompleta = false;
        for (int c = 1; c <= 4; ++c)
            incompleta = incompleta || CellaGriglia(g, r, c).isEmpty();
        if (!incompleta)
            continue;
        const QString chiave = CellaGriglia(g, r, 7);
        if (!chiave.isEmpty())
            scal.Elimina(chiave.toInt());
        g->removeRow(r - 1);
    }
    if (g->rowCount() == 0)
        g->setRowCount(1);
}

// The grid row's ledger row: updated by the key of column 7, or added (and
// its key written there) when it has none or its row is gone.
void scriviRigaScal(QTableWidget *g, int r, TabellaScal &scal, RigaTabellaScal &riga)
{
    const QString chiave = CellaGriglia(g, r, 7);
    riga.lngID = chiave.toInt();
    if (chiave.isEmpty() || !scal.AggiornaMovimento(riga))
        CellaGriglia(g, r, 7, QString::number(scal.Inserisci(riga)));
}
} // namespace

void CalcoloVizar::EliminaRigheIncompleteAcconti()
{
    TabellaScal scal(dbArchivio());
    eliminaRigheIncomplete(grdAcconti, scal);
}

void CalcoloVizar::EliminaRigheIncompleteDanniMateriali()
{
    // An undated expense takes the accident date first.
    for (int r = 1; r <= grdDanniMateriali->rowCount(); ++r)
        if (CellaGriglia(grdDanniMateriali, r, 1).isEmpty() && txtDataSinistro->Testo() != strDataVuota)
            CellaGriglia(grdDanniMateriali, r, 1, txtDataSinistro->Testo());
    TabellaScal scal(dbArchivio());
    eliminaRigheIncomplete(grdDanniMateriali, scal);
}

void CalcoloVizar::RegistraAccontiInScal()
{
    TabellaScal scal(dbArchivio());
    const bool capitale = !optImputazione[0]->isChecked();
    for (int r = 1; r <= grdAcconti->rowCount(); ++r) {
        if (RigaGrigliaVuota(grdAcconti, r))
            continue;
        const bool euro = CellaGriglia(grdAcconti, r, 2) == QLatin1String("Euro");
        const ImportiValute importi = ImportiScalAccontoGriglia(ValoreCurrency(CellaGriglia(grdAcconti, r, 3)), euro);
        RigaTabellaScal riga;
        riga.dData = DataDaTesto(CellaGriglia(grdAcconti, r, 1));
        riga.curAnticipoE = importi.curE;
        riga.curAnticipoL = importi.curL;
        riga.bImputazioneACapitale = capitale;
        riga.strCausale = CellaGriglia(grdAcconti, r, 5);
        riga.bEuro = euro;
        riga.intTipoMovimento = 1;
        scriviRigaScal(grdAcconti, r, scal, riga);
    }
}

void CalcoloVizar::RegistraDanniMaterialiInScal()
{
    TabellaScal scal(dbArchivio());
    const Money quota = ValoreCurrency(txtResponsabilitaDanneggiante->text());
    for (int r = 1; r <= grdDanniMateriali->rowCount(); ++r) {
        if (RigaGrigliaVuota(grdDanniMateriali, r))
            continue;
        const bool euro = CellaGriglia(grdDanniMateriali, r, 2) != QLatin1String("Lire");
        const ImportiValute importi = ImportiScalSpesaGriglia(ValoreCurrency(CellaGriglia(grdDanniMateriali, r, 3)), euro, quota);
        RigaTabellaScal riga;
        riga.dData = DataDaTesto(CellaGriglia(grdDanniMateriali, r, 1));
        riga.curAnticipoE = importi.curE;
        riga.curAnticipoL = importi.curL;
        riga.bImputazioneACapitale = true;
        riga.strCausale = CellaGriglia(grdDanniMateriali, r, 4) + QStringLiteral(": ") + CellaGriglia(grdDanniMateriali, r, 5);
        riga.bEuro = euro;
        riga.intTipoMovimento = 0;
        scriviRigaScal(grdDanniMateriali, r, scal, riga);
    }
}

void CalcoloVizar::TotaliDanniMateriali()
{
    std::array<Money, 4> e{}, l{};
    for (int r = 1; r <= grdDanniMateriali->rowCount(); ++r) {
        const int c = IndiceCategoriaSpesa(CellaGriglia(grdDanniMateriali, r, 4));
        if (c < 0)
            continue;
        const Money a = ValoreCurrency(CellaGriglia(grdDanniMateriali, r, 3));
        if (CellaGriglia(grdDanniMateriali, r, 2) == QLatin1String("Euro")) {
            e[std::size_t(c)] += a;
            l[std::size_t(c)] += EuroInLire(a);
        } else {
            l[std::size_t(c)] += a;
            e[std::size_t(c)] += LireInEuro(a);
        }
    }
    const std::array<QVector<QLineEdit *> *, 4> totali{&txtDMSpeseMediche, &txtDMDanniACose, &txtDMAltreSpese, &txtDMSpeseLegali};
    for (std::size_t c = 0; c < 4; ++c) {
        (*totali[c])[0]->setText(TestoImporto(e[c]));
        (*totali[c])[1]->setText(l[c].formatItalian(0));
    }
}

// ------------------------------------------------------------------- save

void CalcoloVizar::RegistraPratica()
{
    const QString rifiuto = CampoRifiutoRegistrazione(
        optApplicaVizarMorale[0]->isChecked(), optTipoLiquidazione[0]->isChecked(), opzioneScelta(optMisuraPercentuale),
        txtNumeratore->text().trimmed().isEmpty(), txtDenominatore->text().trimmed().isEmpty(),
        LeggiDoubleItaliano(txtPerc->text()).value_or(0.0));
    if (!rifiuto.isEmpty()) {
        MessaggioAvviso(TestoRifiutoRegistrazione());
        MostraScheda(QStringLiteral("Danno non patrimoniale"));
        campo(rifiuto)->setFocus();
        return;
    }

    // The grids' rows: a row neither empty nor complete stops the save.
    std::vector<SpesaPratica> spese;
    std::vector<AccontoPratica> acconti;
    if (const QString pagina = RigheGriglie(spese, acconti); !pagina.isEmpty()) {
        MessaggioAvviso(pagina == QLatin1String("Acconti")
                            ? QStringLiteral("Le colonne \"Data\", \"Valuta\" e \"Importo\" non possono essere vuote")
                            : QStringLiteral("Le colonne \"Data\", \"Valuta\", \"Importo\" e \"Categoria\" dei danni "
                                             "materiali non possono essere vuote"));
        MostraScheda(pagina);
        return;
    }

    IntestazionePratica &p = PraticaCorrente();
    RichiestaRegistrazione richiesta;
    richiesta.modo = p.lngIDPratica == -1 ? ModoRegistrazione::Nuova
                     : p.bDuplica          ? ModoRegistrazione::Duplicato
                                           : ModoRegistrazione::Esistente;
    richiesta.lngIDPratica = p.lngIDPratica;
    richiesta.strNumeroPratica = p.strNumeroPratica;
    richiesta.strAnnoPratica = p.strAnnoPratica;
    richiesta.spese = std::move(spese);
    richiesta.acconti = std::move(acconti);

    auto &c = richiesta.campi;
    auto metti = [&c](const char *nome, const QVariant &valore) { c.push_back({QString::fromUtf8(nome), valore}); };
    auto testo = [](QLineEdit *t) { return QVariant(t->text()); };
    auto oNull = [](QLineEdit *t) { return t->text().trimmed().isEmpty() ? QVariant() : QVariant(t->text()); };
    auto importo = [](QLineEdit *t) { return QVariant::fromValue(ValoreCurrency(t->text())); };
    auto data = [](CampoData *d) { return d->Testo() == strDataVuota ? QVariant() : QVariant(d->Testo()); };
    auto indice = [this](const QVector<QRadioButton *> &o) { return QVariant(opzioneScelta(o)); };
    auto sostituto = [](QLineEdit *utente, QLineEdit *tabella) {
        const Money u = ValoreCurrency(utente->text());
        return QVariant::fromValue(OrigineValore(ValoreCurrency(tabella->text()), u) == QLatin1String("C") ? Money() : u);
    };
    auto scelta = [](QComboBox *cbo) { return cbo->currentIndex() < 0 ? QVariant() : QVariant(cbo->currentText()); };

    metti("NumeroPratica", p.strNumeroPratica);
    metti("AnnoPratica", p.strAnnoPratica);
    metti("VizarDaMorte", p.bVizarDaMorte);
    metti("Danneggiato", p.strDanneggiato);
    metti("CFDanneggiato", p.strCFDanneggiato);
    metti("Defunto", p.strDefunto);
    metti("Controparte", p.strControparte);
    metti("Causale", p.strCausale);
    metti("Attività", p.strAttività);
    metti("DocumentazioneReddito", p.strDocumentazioneReddito);
    metti("Lesioni", p.strLesioni);
    metti("AttestazioneMedica", p.strAttestazioneMedica);
    metti("AssicurazionePrevidenziale", p.strAssicurazionePrevidenziale);
    metti("StatoDiFamiglia", p.strStatoDiFamiglia);
    metti("DataDiNascita", data(txtDataDiNascita));
    metti("Età", importo(txtEtà));
    metti("Mesi", importo(txtMesi));
    metti("DataSinistro", data(txtDataSinistro));
    metti("TabellaDaUtilizzare", chiaveTabella(cboTabella->currentIndex() < 0 ? QString() : cboTabella->currentText()));
    metti("ConcorsoDiColpa", testo(txtConcorsoDanneggiato));
    metti("DataLiquidazione", data(txtDataLiquidazione));
    metti("PuntiInvalidità", importo(txtPuntiInvalidità));
    metti("PercentualeAumentoDiminuzione", importo(txtAumentoDiminuzione));
    metti("GiorniITA", importo(txtGiorniITA));
    metti("PercentualeITA", importo(txtPercentualeITA));
    for (int i = 0; i < 4; ++i) {
        c.push_back({QStringLiteral("GiorniITP%1").arg(i + 1), importo(txtGiorniITP[i])});
        c.push_back({QStringLiteral("PercentualeITP%1").arg(i + 1), importo(txtPercentualeITP[i])});
    }
    metti("ApplicaVizarMorale", optApplicaVizarMorale[0]->isChecked());
    metti("TipoLiquidazione", indice(optTipoLiquidazione));
    metti("ValoreLiberoPerPuntoE", testo(txtValoreLiberoPerPunto[0]));
    metti("ValoreLiberoPerPuntoL", testo(txtValoreLiberoPerPunto[1]));
    metti("PercentualeSuQualeInvalidità", indice(optSuInvalidità));
    metti("MisuraPercentuale", indice(optMisuraPercentuale));
    metti("Numeratore", oNull(txtNumeratore));
    metti("Denominatore", oNull(txtDenominatore));
    const double perc = LeggiDoubleItaliano(txtPerc->text()).value_or(0.0);
    metti("ProporzionalePercentuale", perc != 0.0 ? QVariant(perc) : QVariant());
    metti("Forfait2E", importo(txtForfait2[0]));
    metti("ValoreGiornalieroDME", importo(txtValoreGiornalieroDM[0]));
    metti("GiorniDegenza", importo(txtGiorniDegenza));
    metti("InterventiChirurgici", importo(txtNumeroInterventi));
    metti("BaseCalcoloVizarPatrimoniale", indice(optTipoRedditoGenerica));
    metti("TriploPensione", indice(optTriploPensione));
    metti("RedditoE", testo(txtRedditoEffettivo[0]));
    metti("RedditoL", testo(txtRedditoEffettivo[1]));
    metti("TavolaDaUtilizzare", cboTavolaSopravvivenza->currentIndex() < 0 ? QString() : cboTavolaSopravvivenza->currentText());
    metti("Scarto", importo(txtScarto));
    metti("InvaliditàSpecifica", importo(txtInvaliditàSpecifica));
    metti("ApplicaInabilitàPermanente", optApplicaDPIP[0]->isChecked());
    metti("ApplicaInabilitàTemporanea", optApplicaDPIT[0]->isChecked());
    for (int n = 1; n <= 5; ++n) {
        c.push_back({QStringLiteral("DescrizioneUtente%1").arg(n), testo(txtAltriDanniDescrizione[n - 1])});
        c.push_back({QStringLiteral("ImportoUtenteE%1").arg(n), testo(txtAltriDanniImportoE[n - 1])});
        c.push_back({QStringLiteral("ImportoUtenteL%1").arg(n), testo(txtAltriDanniImportoL[n - 1])});
    }
    metti("ApplicaRivalutazione", optApplicaRivalutazione[0]->isChecked());
    metti("IndiceISTAT", indice(optIndiceISTAT));
    metti("ApplicaInteressi", optApplicaInteressi[0]->isChecked());
    metti("TassoDaApplicare", indice(optTasso));
    metti("TassoLibero", importo(txtTassoLibero));
    metti("SuQualeCapitale", indice(optSuQualeCapitale));
    metti("FrequenzaRivalutazione", indice(optFrequenzaRivalutazione));
    metti("User_TemporaneaAssoluta", sostituto(txtMod_ValoreGiornalieroITA[0], txtValoreGiornalieroITA[0]));
    metti("User_Permanente", sostituto(txtMod_ValorePuntoInterpolato[0], txtValorePuntoInterpolato[0]));
    metti("User_DegenzaOspedaliera", sostituto(txtMod_Degenza[0], txtValoreGiornalieroDegenza[0]));
    metti("User_InterventoChirurgico", sostituto(txtMod_Interventi[0], txtValoreIntervento[0]));
    for (int i = 0; i < 5; ++i) {
        c.push_back({QStringLiteral("User_GiorniIT%1").arg(i), importo(txtDPGiorniIT[i])});
        c.push_back({QStringLiteral("User_PercentualeIT%1").arg(i), importo(txtDPPercentualeIT[i])});
    }
    metti("Appunti", p.strAppunti);
    metti("NonCalcolareAestimatio", chkNonCalcolareAestimatio->isChecked());
    metti("TipoPratica", intTipoPratica);
    metti("ColonnaScelta", intColonnaScelta);

    if (bVizarDaMorte) {
        const int cat = cboCategoriaDanneggiati->currentIndex();
        // Nothing or the free-text entry: Null, so no old category survives.
        metti("CategoriaDanneggiato", cat >= 0 && cat != cboCategoriaDanneggiati->count() - 1
                                          ? QVariant(cboCategoriaDanneggiati->currentText()) : QVariant());
        metti("User_CategoriaDanneggiato", testo(txtCategoriaDanneggiato));
        metti("User_VizarDaMorte", importo(txtMod_ImportoUtente[0]));
        metti("PercentualeAumentoDiminuzioneMorte", importo(txtAumentoDiminuzioneMorte));
        metti("QuotaReddito", indice(optQuotaReddito));
        metti("NumReddito", oNull(txtNumReddito));
        metti("DenReddito", oNull(txtDenReddito));
        metti("TipoPerditaReddito", indice(optDPTipoPerditaReddito));
        metti("PerditaAnni", oNull(txtPerditaAnni));
        metti("PerditaMesi", oNull(txtPerditaMesi));
        metti("TassoAnnuo", importo(txtTassoAnnuo));
        metti("TavolaSopravvivenzaReddito",
              cboTavolaSopravvivenzaReddito->currentIndex() < 0 ? QString() : cboTavolaSopravvivenzaReddito->currentText());
        metti("ForfaitReddito", importo(txtForfaitReddito[0]));
        metti("AnniDefunto", oNull(txtAnniDefunto));
        metti("MesiDefunto", oNull(txtMesiDefunto));
        metti("QuotaReddito2", indice(optQuotaReddito2));
        metti("NumReddito2", oNull(txtNumReddito2));
        metti("DenReddito2", oNull(txtDenReddito2));
        metti("User_VizarMoraleSuBiologico", importo(txtMod_VizarMoraleSuBiologico[0]));
        metti("QuotaReddito3", indice(optQuotaReddito3));
        metti("NumReddito3", oNull(txtNumReddito3));
        metti("DenReddito3", oNull(txtDenReddito3));

        const QString tabella = cboTabella->currentIndex() < 0 ? QString() : chiaveTabella(cboTabella->currentText());
        bool perPunti = false;
        if (!tabella.isEmpty()) {
            const auto tipo = RecuperaTipoVizarDaMorte(dbArchivio(), tabella);
            perPunti = tipo.ok() && tipo.valore() == QLatin1String("punti");
        }
        if (perPunti) {
            const char *categorie[5] = {"RapportoVittimaSopravvissuto", "EtaVittima", "EtaCongiunto", "RapportoConvivenza",
                                        "ComposizioneFamiglia"};
            for (int i = 0; i < 5; ++i)
                metti(categorie[i], scelta(cboVizarMorte_a_punti[i]));
            metti("User_EuroPerPunto", importo(txtMod_EuroPerPunto[0]));
            metti("User_MisuraRisarcimento", importo(txtMod_MisuraRisarcimento[0]));
            metti("PercentualeAumentoDiminuzioneMortePunti", importo(txtAumentoDiminuzioneMorte));
            metti("MisuraAumentoRoma", indice(optAumentoRoma));
            metti("NumeratoreAumentoRoma", oNull(txtNumeratoreAumentoRoma));
            metti("DenominatoreAumentoRoma", oNull(txtDenominatoreAumentoRoma));
            metti("PercAumentoRoma", importo(txtPercAumentoRoma));
            metti("MisuraDiminuzioneRoma", indice(optDiminuzioneRoma));
            metti("NumeratoreDiminuzioneRoma", oNull(txtNumeratoreDiminuzioneRoma));
            metti("DenominatoreDiminuzioneRoma", oNull(txtDenominatoreDiminuzioneRoma));
            metti("PercDiminuzioneRoma", importo(txtPercDiminuzioneRoma));
        }
    }

    const EsitoRegistrazione esito = RegistraPraticaInArchivio(dbArchivio(), richiesta);
    if (!esito.bRiuscita) {
        // Nothing was written: the case stays as it was, and modified.
        MessaggioErrore(QStringLiteral("La pratica non è stata registrata:\n") + esito.strErrore);
        return;
    }
    p.lngIDPratica = esito.lngIDPratica;
    p.bDuplica = false;
    bPraticaModificata = false;
}

// --------------------------------------------------------------- snapshot

ValoriCalcoloVizar CalcoloVizar::Valori() const
{
    ValoriCalcoloVizar v;
    v.intTipoPratica = intTipoPratica;
    v.bVizarDaMorte = bVizarDaMorte;
    v.intColonnaScelta = intColonnaScelta;
    v.bApplicaRivalutazione = bApplicaRivalutazione;
    v.curTotaleDanniSinistroE = curTotaleDanniSinistroE;
    v.curTotaleDanniSinistroL = curTotaleDanniSinistroL;
    for (int i = 0; i < 8; ++i)
        v.arrOrigineValore[std::size_t(i)] = arrOrigineValore[std::size_t(i)];
    const IntestazionePratica &p = PraticaCorrente();
    int progressivo = 1;
    if (p.lngIDPratica != -1) {
        try {
            progressivo = RecuperaProgressivoPratica(p.lngIDPratica);
        } catch (const DatabaseError &) {
        }
    }
    v.strEtichettaPratica = EtichettaPratica(p.strNumeroPratica, p.strAnnoPratica, progressivo);
    for (auto it = m_controlli.cbegin(); it != m_controlli.cend(); ++it) {
        QWidget *w = it.value();
        if (auto *d = qobject_cast<CampoData *>(w))
            v.testi.insert(it.key(), d->Testo());
        else if (auto *t = qobject_cast<QLineEdit *>(w))
            v.testi.insert(it.key(), t->text());
        else if (auto *l = qobject_cast<QLabel *>(w))
            v.testi.insert(it.key(), l->text());
        else if (auto *c = qobject_cast<QCheckBox *>(w))
            v.testi.insert(it.key(), c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            v.testi.insert(it.key(), cb->currentText());
        v.visibili.insert(it.key(), !w->isHidden());
    }
    for (QButtonGroup *g : findChildren<QButtonGroup *>())
        v.opzioni.insert(g->objectName(), IndiceOpzioneScelta(g));
    RigheGriglie(v.spese, v.acconti);
    for (const auto &[griglia, righe] : {std::pair{grdDanniMateriali, &v.righeDanniMateriali},
                                         std::pair{grdAcconti, &v.righeAcconti}}) {
        for (int r = 1; r <= griglia->rowCount(); ++r) {
            QStringList celle;
            for (int c = 1; c <= 5; ++c)
                celle << CellaGriglia(griglia, r, c);
            righe->push_back(celle);
        }
    }

    v.bIndiceCorretto = bIndiceCorretto;
    v.strMeseIndiceFine = strMeseIndiceFine;
    v.strAnnoIndiceFine = strAnnoIndiceFine;
    v.strIndIstatFine = strIndIstatFine;
    // The end of the temporary disability: the accident date plus the days
    // of the absolute and of the four partial periods.
    const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
    if (sinistro.isValid()) {
        Money giorni = ValoreCurrency(txtGiorniITA->text());
        for (QLineEdit *g : txtGiorniITP)
            giorni += ValoreCurrency(g->text());
        v.dDataFineInvaliditàTemporanea = sinistro.addDays(giorni.roundedHalfEven(0).raw() / Money::Scala);
    }
    // The court table's start of validity, from the row of its table in use.
    if (!cboTabella->currentText().isEmpty()) {
        try {
            Database &db = dbArchivio();
            const auto inUso = RecuperaTabellaUtilizzata(db, cboTabella->currentText());
            if (inUso) {
                const auto dettaglio = LeggiDettaglioTribunale(db, *inUso);
                if (dettaglio && dettaglio->DataDecorrenza)
                    v.dDecorrenzaTabella = *dettaglio->DataDecorrenza;
            }
        } catch (const DatabaseError &) {
        }
    }
    return v;
}

QString CalcoloVizar::RigheGriglie(std::vector<SpesaPratica> &spese, std::vector<AccontoPratica> &acconti) const
{
    QString incompleta;
    for (int r = 1; r <= grdDanniMateriali->rowCount(); ++r) {
        if (RigaGrigliaVuota(grdDanniMateriali, r))
            continue;
        SpesaPratica s;
        s.dData = DataDaTesto(CellaGriglia(grdDanniMateriali, r, 1));
        s.bEuro = CellaGriglia(grdDanniMateriali, r, 2) == QLatin1String("Euro");
        s.curImporto = ValoreCurrency(CellaGriglia(grdDanniMateriali, r, 3));
        s.strCategoria = CellaGriglia(grdDanniMateriali, r, 4);
        s.strDescrizione = CellaGriglia(grdDanniMateriali, r, 5);
        if (!s.dData.isValid() || CellaGriglia(grdDanniMateriali, r, 2).isEmpty()
            || CellaGriglia(grdDanniMateriali, r, 3).isEmpty() || s.strCategoria.isEmpty()) {
            if (incompleta.isEmpty())
                incompleta = QStringLiteral("Danni materiali");
            continue;
        }
        spese.push_back(s);
    }
    for (int r = 1; r <= grdAcconti->rowCount(); ++r) {
        if (RigaGrigliaVuota(grdAcconti, r))
            continue;
        AccontoPratica a;
        a.dData = DataDaTesto(CellaGriglia(grdAcconti, r, 1));
        a.bEuro = CellaGriglia(grdAcconti, r, 2) == QLatin1String("Euro");
        const ImportiValute importi = ImportiAccontoArchivio(ValoreCurrency(CellaGriglia(grdAcconti, r, 3)), a.bEuro);
        a.curAnticipoE = importi.curE;
        a.curAnticipoL = importi.curL;
        a.strCausale = CellaGriglia(grdAcconti, r, 5);
        a.bImputazioneACapitale = CellaGriglia(grdAcconti, r, 4) == QLatin1String("al Capitale");
        if (!a.dData.isValid() || CellaGriglia(grdAcconti, r, 2).isEmpty() || CellaGriglia(grdAcconti, r, 3).isEmpty()) {
            if (incompleta.isEmpty())
                incompleta = QStringLiteral("Acconti");
            continue;
        }
        acconti.push_back(a);
    }
    return incompleta;
}
