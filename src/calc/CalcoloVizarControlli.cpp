// The controls of the calculation window and the connection of their change
// handlers. Placement is by layouts: the pages keep the design's grouping
// and order, not its twips.

#include "calc/CalcoloVizar.h"

#include "ui/CampoData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString nomeElemento(const QString &nome, int i) { return nome + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }

// Children laid out in a flowing grid of six columns.
void aggiungi(QWidget *padre, QWidget *w)
{
    if (auto *box = qobject_cast<QBoxLayout *>(padre->layout())) {
        box->addWidget(w);
        return;
    }
    auto *griglia = qobject_cast<QGridLayout *>(padre->layout());
    if (!griglia) {
        griglia = new QGridLayout(padre);
        griglia->setContentsMargins(4, 4, 4, 4);
    }
    const int n = padre->property("nerilo_n").toInt();
    griglia->addWidget(w, n / 6, n % 6);
    padre->setProperty("nerilo_n", n + 1);
}

} // namespace

template <class T> T *CalcoloVizar::registra(T *w, const QString &nome)
{
    w->setObjectName(nome);
    m_controlli.insert(nome, w);
    if (auto *b = qobject_cast<QPushButton *>(w))
        b->setAutoDefault(false);
    return w;
}

QLineEdit *CalcoloVizar::nuovoCampo(QWidget *padre, const QString &nome, bool calcolato)
{
    auto *t = registra(new QLineEdit(padre), nome);
    t->setReadOnly(calcolato);
    t->setToolTip(nome);
    aggiungi(padre, t);
    return t;
}

QVector<QLineEdit *> CalcoloVizar::nuoviCampi(QWidget *padre, const QString &nome, int n, bool calcolato)
{
    QVector<QLineEdit *> v;
    for (int i = 0; i < n; ++i)
        v << nuovoCampo(padre, nomeElemento(nome, i), calcolato);
    return v;
}

QVector<QRadioButton *> CalcoloVizar::nuoveOpzioni(QWidget *padre, const QString &nome, const QStringList &didascalie)
{
    // Each array in a box of its own, so that the arrays are exclusive
    // among themselves only.
    auto *box = new QWidget(padre);
    aggiungi(padre, box);
    auto *gruppo = new QButtonGroup(this);
    gruppo->setObjectName(nome);
    m_controlli.insert(nome, box);
    m_gruppi.insert(nome, gruppo);
    QVector<QRadioButton *> v;
    for (int i = 0; i < didascalie.size(); ++i) {
        auto *o = registra(new QRadioButton(didascalie[i], box), nomeElemento(nome, i));
        gruppo->addButton(o, i);
        aggiungi(box, o);
        v << o;
    }
    return v;
}

QLabel *CalcoloVizar::nuovaEtichetta(QWidget *padre, const QString &nome, const QString &testo)
{
    auto *l = registra(new QLabel(testo, padre), nome);
    aggiungi(padre, l);
    return l;
}

QGroupBox *CalcoloVizar::nuovaCornice(QWidget *padre, const QString &nome, const QString &titolo)
{
    auto *g = registra(new QGroupBox(titolo, padre), nome);
    if (auto *v = qobject_cast<QVBoxLayout *>(padre->layout()))
        v->addWidget(g);
    else
        aggiungi(padre, g);
    return g;
}

QTableWidget *CalcoloVizar::nuovaGriglia(QWidget *padre, const QString &nome)
{
    auto *g = registra(new QTableWidget(1, 7, padre), nome);
    g->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Valuta"), QStringLiteral("Importo"),
                                  nome == QLatin1String("grdAcconti") ? QStringLiteral("Imputazione")
                                                                      : QStringLiteral("Categoria"),
                                  QStringLiteral("Descrizione"), QString(), QString()});
    if (auto *v = qobject_cast<QVBoxLayout *>(padre->layout()))
        v->addWidget(g);
    return g;
}

void CalcoloVizar::CostruisciControlli()
{
    auto *principale = new QVBoxLayout(this);

    // Party frame.
    frmDanneggiato = registra(new QGroupBox(QStringLiteral("         Danneggiato "), this), QStringLiteral("frmDanneggiato"));
    principale->addWidget(frmDanneggiato);
    pctVizarDaLesioni = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaLesioni"));
    pctVizarDaMorte = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaMorte"));
    pctVizarDaLesioniTrasmesso = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaLesioniTrasmesso"));
    static const char *etichette[16] = {"Cognome e Nome", "Data di nascita", "Età alla data del sinistro",
                                        "Data del sinistro", "Tabella da utilizzare", "", "Concorso di colpa del danneggiato (%)",
                                        "Responsabilità", "anni", "mesi", "Data di liquidazione", "", "",
                                        "", "Cognome e Nome", "(defunto)"};
    for (int i = 0; i < 16; ++i)
        lblDanneggiato << nuovaEtichetta(frmDanneggiato, nomeElemento(QStringLiteral("lblDanneggiato"), i),
                                         QString::fromUtf8(etichette[i]));
    lblDanneggiato[12]->hide();   // the age-column note, shown once there is an age
    txtDanneggiato = nuovoCampo(frmDanneggiato, QStringLiteral("txtDanneggiato"));
    txtDefunto = nuovoCampo(frmDanneggiato, QStringLiteral("txtDefunto"));
    txtDataDiNascita = registra(new CampoData(frmDanneggiato), QStringLiteral("txtDataDiNascita"));
    aggiungi(frmDanneggiato, txtDataDiNascita);
    txtEtà = nuovoCampo(frmDanneggiato, QStringLiteral("txtEtà"));
    txtMesi = nuovoCampo(frmDanneggiato, QStringLiteral("txtMesi"));
    txtDataSinistro = registra(new CampoData(frmDanneggiato), QStringLiteral("txtDataSinistro"));
    aggiungi(frmDanneggiato, txtDataSinistro);
    txtDataLiquidazione = registra(new CampoData(frmDanneggiato), QStringLiteral("txtDataLiquidazione"));
    aggiungi(frmDanneggiato, txtDataLiquidazione);
    cboTabella = registra(new QComboBox(frmDanneggiato), QStringLiteral("cboTabella"));
    aggiungi(frmDanneggiato, cboTabella);
    txtConcorsoDanneggiato = nuovoCampo(frmDanneggiato, QStringLiteral("txtConcorsoDanneggiato"));
    txtConcorsoDanneggiato->setText(QStringLiteral("0"));
    txtResponsabilitaDanneggiante = nuovoCampo(frmDanneggiato, QStringLiteral("txtResponsabilitaDanneggiante"), true);
    txtResponsabilitaDanneggiante->setText(QStringLiteral("100"));
    txtResponsabilitaDanneggiante->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    cmdRipartizione = registra(new QPushButton(QStringLiteral("Ripartizione somma tra gli eredi"), this),
                               QStringLiteral("cmdRipartizione"));

    // Tab buttons over the pages.
    auto *riga = new QHBoxLayout;
    riga->setObjectName(QStringLiteral("rigaSchede"));
    principale->addLayout(riga);
    static const char *schede[10] = {"Danno biologico", "Danno non patrimoniale", "Danno morale", "Danno patrimoniale",
                                     "Danni materiali", "Altri danni", "Acconti", "Riepilogo",
                                     "Rivalutazione ed Interessi", "Stampe"};
    stkSchede = registra(new QStackedWidget(this), QStringLiteral("stkSchede"));
    for (int i = 0; i < 10; ++i) {
        auto *b = registra(new QPushButton(QString::fromUtf8(schede[i]), this), nomeElemento(QStringLiteral("cmdTab"), i));
        b->setCheckable(true);
        riga->addWidget(b);
        cmdTab << b;
        auto *area = new QScrollArea(stkSchede);
        area->setWidgetResizable(true);
        auto *pagina = registra(new QWidget, nomeElemento(QStringLiteral("pctTab"), i));
        new QVBoxLayout(pagina);
        area->setWidget(pagina);
        stkSchede->addWidget(area);
        pctTab << pagina;
        auto *aiuto = registra(new QPushButton(QStringLiteral("?"), pagina), nomeElemento(QStringLiteral("cmdHelpScheda"), i));
        pagina->layout()->addWidget(aiuto);
        cmdHelpScheda << aiuto;
    }
    principale->addWidget(stkSchede, 1);

    // Page 0.
    QWidget *p = pctTab[0];
    frmInvaliditàPermanente = nuovaCornice(p, QStringLiteral("frmInvaliditàPermanente"), QStringLiteral("   Invalidità permanente "));
    txtPuntiInvalidità = nuovoCampo(frmInvaliditàPermanente, QStringLiteral("txtPuntiInvalidità"));
    txtValorePuntoInterpolato = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtValorePuntoInterpolato"), 2, true);
    txtMod_ValorePuntoInterpolato = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtMod_ValorePuntoInterpolato"), 2);
    txtIP = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtIP"), 2, true);
    txtIPVizar = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtIPVizar"), 2, true);
    txtIPSofferenza = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtIPSofferenza"), 2, true);
    txtAumentoDiminuzione = nuovoCampo(frmInvaliditàPermanente, QStringLiteral("txtAumentoDiminuzione"));
    txtIPModificata = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtIPModificata"), 2, true);
    for (int i : {2, 5, 15, 16, 22, 23, 24, 25})
        lblDBio.insert(i, nuovaEtichetta(frmInvaliditàPermanente, nomeElemento(QStringLiteral("lblDBio"), i)));
    for (int i = 0; i < 9; ++i)
        lblMinMax << nuovaEtichetta(frmInvaliditàPermanente, nomeElemento(QStringLiteral("lblMinMax"), i));
    for (QLabel *l : std::as_const(lblMinMax))
        l->hide();
    lblSuperato20PerCento = nuovaEtichetta(frmInvaliditàPermanente, QStringLiteral("lblSuperato20PerCento"));
    shpSuperato20PerCento = nuovaEtichetta(frmInvaliditàPermanente, QStringLiteral("shpSuperato20PerCento"));
    lblSuperato20PerCento->hide();
    shpSuperato20PerCento->hide();
    frmInabilitàTemporanea = nuovaCornice(p, QStringLiteral("frmInabilitàTemporanea"), QStringLiteral("   Inabilità temporanea "));
    txtGiorniITA = nuovoCampo(frmInabilitàTemporanea, QStringLiteral("txtGiorniITA"));
    txtPercentualeITA = nuovoCampo(frmInabilitàTemporanea, QStringLiteral("txtPercentualeITA"));
    txtValoreGiornalieroITA = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtValoreGiornalieroITA"), 2, true);
    txtMod_ValoreGiornalieroITA = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtMod_ValoreGiornalieroITA"), 2);
    txtITA = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtITA"), 2, true);
    txtGiorniITP = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtGiorniITP"), 4);
    txtPercentualeITP = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtPercentualeITP"), 4);
    txtGiorniDegenza = nuovoCampo(frmInabilitàTemporanea, QStringLiteral("txtGiorniDegenza"));
    txtValoreGiornalieroDegenza = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtValoreGiornalieroDegenza"), 2, true);
    txtMod_Degenza = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtMod_Degenza"), 2);
    txtTotaleDegenza = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtTotaleDegenza"), 2, true);
    txtNumeroInterventi = nuovoCampo(frmInabilitàTemporanea, QStringLiteral("txtNumeroInterventi"));
    txtValoreIntervento = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtValoreIntervento"), 2, true);
    txtMod_Interventi = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtMod_Interventi"), 2);
    txtTotaleInterventi = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtTotaleInterventi"), 2, true);

    // Page 1.
    p = pctTab[1];
    auto *morale = nuovaCornice(p, QStringLiteral("frmVizarMorale(0)"), QStringLiteral("   Danno non patrimoniale "));
    frmVizarMorale.insert(0, morale);
    optApplicaVizarMorale = nuoveOpzioni(morale, QStringLiteral("optApplicaVizarMorale"), {QStringLiteral("Sì"), QStringLiteral("No")});
    optTipoLiquidazione = nuoveOpzioni(morale, QStringLiteral("optTipoLiquidazione"), {QString(), QString(), QString()});
    frmPercentuale = nuovaCornice(p, QStringLiteral("frmPercentuale"), QStringLiteral("        Liquidazione in proporzione sul danno biologico "));
    optSuInvalidità = nuoveOpzioni(frmPercentuale, QStringLiteral("optSuInvalidità"),
                                   {QStringLiteral("Su inval. perman. (solo)"), QStringLiteral("Su inval. perman. + temporan.")});
    frmMisuraPercentuale = nuovaCornice(p, QStringLiteral("frmMisuraPercentuale"), QStringLiteral("   Misura percentuale "));
    optMisuraPercentuale = nuoveOpzioni(frmMisuraPercentuale, QStringLiteral("optMisuraPercentuale"),
                                        {QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"),
                                         QStringLiteral("2/3"), QStringLiteral("a scelta"), QStringLiteral("%")});
    txtNumeratore = nuovoCampo(frmMisuraPercentuale, QStringLiteral("txtNumeratore"));
    txtDenominatore = nuovoCampo(frmMisuraPercentuale, QStringLiteral("txtDenominatore"));
    txtPerc = nuovoCampo(frmMisuraPercentuale, QStringLiteral("txtPerc"));
    txtPercentuale = nuoviCampi(frmMisuraPercentuale, QStringLiteral("txtPercentuale"), 2, true);
    frmForfait = nuovaCornice(p, QStringLiteral("frmForfait"), QStringLiteral("        Valore a punto indicato dall'utente "));
    txtValoreLiberoPerPunto = nuoviCampi(frmForfait, QStringLiteral("txtValoreLiberoPerPunto"), 2);
    txtForfait = nuoviCampi(frmForfait, QStringLiteral("txtForfait"), 2, true);
    frmVizarMorale.insert(3, nuovaCornice(p, QStringLiteral("frmVizarMorale(3)"), QStringLiteral("        Liquidazione forfettaria ")));
    txtForfait2 = nuoviCampi(frmVizarMorale[3], QStringLiteral("txtForfait2"), 2);
    txtValoreGiornalieroDM = nuoviCampi(frmVizarMorale[3], QStringLiteral("txtValoreGiornalieroDM"), 2);
    for (int i : {5, 6, 11, 16, 17, 33, 38})
        lblDM.insert(i, nuovaEtichetta(morale, nomeElemento(QStringLiteral("lblDM"), i)));

    // Page 2.
    p = pctTab[2];
    for (int i = 0; i < 11; ++i)
        frmMorte << nuovaCornice(p, nomeElemento(QStringLiteral("frmMorte"), i), QString());
    cboCategoriaDanneggiati = registra(new QComboBox(frmMorte[0]), QStringLiteral("cboCategoriaDanneggiati"));
    aggiungi(frmMorte[0], cboCategoriaDanneggiati);
    txtCategoriaDanneggiato = nuovoCampo(frmMorte[0], QStringLiteral("txtCategoriaDanneggiato"));
    txtCategoriaDanneggiato->hide();
    txtAnniDefunto = nuovoCampo(frmMorte[0], QStringLiteral("txtAnniDefunto"));
    txtMesiDefunto = nuovoCampo(frmMorte[0], QStringLiteral("txtMesiDefunto"));
    txtImportoMedio = nuoviCampi(frmMorte[2], QStringLiteral("txtImportoMedio"), 2, true);
    txtImportoUnico = nuoviCampi(frmMorte[3], QStringLiteral("txtImportoUnico"), 2, true);
    txtMod_ImportoUtente = nuoviCampi(frmMorte[4], QStringLiteral("txtMod_ImportoUtente"), 2);
    txtAumentoDiminuzioneMorte = nuovoCampo(frmMorte[4], QStringLiteral("txtAumentoDiminuzioneMorte"));
    optQuotaReddito2 = nuoveOpzioni(frmMorte[5], QStringLiteral("optQuotaReddito2"),
                                    {QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("2/3"),
                                     QStringLiteral("a scelta")});
    txtNumReddito2 = nuovoCampo(frmMorte[5], QStringLiteral("txtNumReddito2"));
    txtDenReddito2 = nuovoCampo(frmMorte[5], QStringLiteral("txtDenReddito2"));
    txtVizarMoraleSuBiologico = nuoviCampi(frmMorte[5], QStringLiteral("txtVizarMoraleSuBiologico"), 2, true);
    txtMod_VizarMoraleSuBiologico = nuoviCampi(frmMorte[5], QStringLiteral("txtMod_VizarMoraleSuBiologico"), 2);
    optQuotaReddito3 = nuoveOpzioni(frmMorte[6], QStringLiteral("optQuotaReddito3"),
                                    {QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("a scelta")});
    txtNumReddito3 = nuovoCampo(frmMorte[6], QStringLiteral("txtNumReddito3"));
    txtDenReddito3 = nuovoCampo(frmMorte[6], QStringLiteral("txtDenReddito3"));
    for (int i = 0; i < 5; ++i) {
        auto *c = registra(new QComboBox(frmMorte[7]), nomeElemento(QStringLiteral("cboVizarMorte_a_punti"), i));
        aggiungi(frmMorte[7], c);
        cboVizarMorte_a_punti << c;
    }
    txtVizarMorte_a_punti = nuoviCampi(frmMorte[7], QStringLiteral("txtVizarMorte_a_punti"), 5, true);
    txtEuroPerPunto = nuoviCampi(frmMorte[8], QStringLiteral("txtEuroPerPunto"), 2, true);
    txtMod_EuroPerPunto = nuoviCampi(frmMorte[8], QStringLiteral("txtMod_EuroPerPunto"), 2);
    txtMisuraRisarcimento = nuoviCampi(frmMorte[8], QStringLiteral("txtMisuraRisarcimento"), 2, true);
    txtMod_MisuraRisarcimento = nuoviCampi(frmMorte[8], QStringLiteral("txtMod_MisuraRisarcimento"), 2);
    const QStringList misureRoma{QString(), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("frazione"), QStringLiteral("%")};
    optAumentoRoma = nuoveOpzioni(frmMorte[9], QStringLiteral("optAumentoRoma"), misureRoma);
    txtNumeratoreAumentoRoma = nuovoCampo(frmMorte[9], QStringLiteral("txtNumeratoreAumentoRoma"));
    txtDenominatoreAumentoRoma = nuovoCampo(frmMorte[9], QStringLiteral("txtDenominatoreAumentoRoma"));
    txtPercAumentoRoma = nuovoCampo(frmMorte[9], QStringLiteral("txtPercAumentoRoma"));
    optDiminuzioneRoma = nuoveOpzioni(frmMorte[10], QStringLiteral("optDiminuzioneRoma"), misureRoma);
    txtNumeratoreDiminuzioneRoma = nuovoCampo(frmMorte[10], QStringLiteral("txtNumeratoreDiminuzioneRoma"));
    txtDenominatoreDiminuzioneRoma = nuovoCampo(frmMorte[10], QStringLiteral("txtDenominatoreDiminuzioneRoma"));
    txtPercDiminuzioneRoma = nuovoCampo(frmMorte[10], QStringLiteral("txtPercDiminuzioneRoma"));
    lblMorte.insert(9, nuovaEtichetta(frmMorte[4], QStringLiteral("lblMorte(9)")));

    // Page 3.
    p = pctTab[3];
    for (int i = 0; i < 4; ++i)
        Frame15 << nuovaCornice(p, nomeElemento(QStringLiteral("Frame15"), i), QString());
    Frame15[0]->setTitle(QStringLiteral("          Reddito del danneggiato "));
    optTipoRedditoGenerica = nuoveOpzioni(Frame15[0], QStringLiteral("optTipoRedditoGenerica"),
                                          {QStringLiteral("Reddito effettivo"), QStringLiteral("Reddito presunto")});
    txtRedditoEffettivo = nuoviCampi(Frame15[0], QStringLiteral("txtRedditoEffettivo"), 2);
    optTriploPensione = nuoveOpzioni(Frame15[0], QStringLiteral("optTriploPensione"),
                                     {QStringLiteral("Triplo della pensione sociale"),
                                      QStringLiteral("Triplo della pensione sociale + maggiorazione sociale")});
    for (int i : {6, 15, 16, 25})
        lblDPat.insert(i, nuovaEtichetta(Frame15[0], nomeElemento(QStringLiteral("lblDPat"), i)));
    optQuotaReddito = nuoveOpzioni(Frame15[1], QStringLiteral("optQuotaReddito"),
                                   {QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("2/3"),
                                    QStringLiteral("a scelta")});
    txtNumReddito = nuovoCampo(Frame15[1], QStringLiteral("txtNumReddito"));
    txtDenReddito = nuovoCampo(Frame15[1], QStringLiteral("txtDenReddito"));
    optDPTipoPerditaReddito = nuoveOpzioni(Frame15[3], QStringLiteral("optDPTipoPerditaReddito"),
                                           {QStringLiteral("Forfait"), QStringLiteral("Capitalizzazione"), QStringLiteral("Anni")});
    txtForfaitReddito = nuoviCampi(Frame15[3], QStringLiteral("txtForfaitReddito"), 2);
    cboTavolaSopravvivenzaReddito = registra(new QComboBox(Frame15[3]), QStringLiteral("cboTavolaSopravvivenzaReddito"));
    aggiungi(Frame15[3], cboTavolaSopravvivenzaReddito);
    txtCoefficienteSopravvivenzaReddito = nuovoCampo(Frame15[3], QStringLiteral("txtCoefficienteSopravvivenzaReddito"), true);
    txtPerditaAnni = nuovoCampo(Frame15[3], QStringLiteral("txtPerditaAnni"));
    txtPerditaMesi = nuovoCampo(Frame15[3], QStringLiteral("txtPerditaMesi"));
    txtTassoAnnuo = nuovoCampo(Frame15[3], QStringLiteral("txtTassoAnnuo"));
    frmIncapacitàSpecifica = nuovaCornice(p, QStringLiteral("frmIncapacitàSpecifica"), QStringLiteral("   Incapacità specifica "));
    optApplicaDPIP = nuoveOpzioni(frmIncapacitàSpecifica, QStringLiteral("optApplicaDPIP"), {QStringLiteral("Sì"), QStringLiteral("No")});
    cboTavolaSopravvivenza = registra(new QComboBox(frmIncapacitàSpecifica), QStringLiteral("cboTavolaSopravvivenza"));
    aggiungi(frmIncapacitàSpecifica, cboTavolaSopravvivenza);
    txtCoefficienteSopravvivenza = nuovoCampo(frmIncapacitàSpecifica, QStringLiteral("txtCoefficienteSopravvivenza"), true);
    txtScarto = nuovoCampo(frmIncapacitàSpecifica, QStringLiteral("txtScarto"));
    txtInvaliditàSpecifica = nuovoCampo(frmIncapacitàSpecifica, QStringLiteral("txtInvaliditàSpecifica"));
    frmDPInabilitàTemporanea = nuovaCornice(p, QStringLiteral("frmDPInabilitàTemporanea"), QStringLiteral("   Inabilità temporanea "));
    optApplicaDPIT = nuoveOpzioni(frmDPInabilitàTemporanea, QStringLiteral("optApplicaDPIT"), {QStringLiteral("Sì"), QStringLiteral("No")});
    txtDPGiorniIT = nuoviCampi(frmDPInabilitàTemporanea, QStringLiteral("txtDPGiorniIT"), 5);
    txtDPPercentualeIT = nuoviCampi(frmDPInabilitàTemporanea, QStringLiteral("txtDPPercentualeIT"), 5);
    // Designed starting values of the first two temporary rows.
    txtDPPercentualeIT[0]->setText(QStringLiteral("100"));
    txtDPPercentualeIT[1]->setText(QStringLiteral("50"));

    // Page 4.
    p = pctTab[4];
    frmDanniMateriali << nuovaCornice(p, QStringLiteral("frmDanniMateriali(0)"), QStringLiteral("   Danni materiali "));
    grdDanniMateriali = nuovaGriglia(p, QStringLiteral("grdDanniMateriali"));
    auto *totaliDM = nuovaCornice(p, QStringLiteral("frmDanniMateriali(1)"), QString());
    frmDanniMateriali << totaliDM;
    txtDMSpeseMediche = nuoviCampi(totaliDM, QStringLiteral("txtDMSpeseMediche"), 2, true);
    txtDMDanniACose = nuoviCampi(totaliDM, QStringLiteral("txtDMDanniACose"), 2, true);
    txtDMAltreSpese = nuoviCampi(totaliDM, QStringLiteral("txtDMAltreSpese"), 2, true);
    txtDMSpeseLegali = nuoviCampi(totaliDM, QStringLiteral("txtDMSpeseLegali"), 2, true);
    txtSommaDM = nuoviCampi(totaliDM, QStringLiteral("txtSommaDM"), 2, true);
    txtTotaleDanniMateriali = nuoviCampi(totaliDM, QStringLiteral("txtTotaleDanniMateriali"), 2, true);
    lblDMat.insert(10, nuovaEtichetta(totaliDM, QStringLiteral("lblDMat(10)")));

    // Page 5.
    p = pctTab[5];
    frmAltriDanni = nuovaCornice(p, QStringLiteral("frmAltriDanni"), QStringLiteral("   Altri danni "));
    for (int i = 0; i < 5; ++i) {
        txtAltriDanniDescrizione << nuovoCampo(frmAltriDanni, nomeElemento(QStringLiteral("txtAltriDanniDescrizione"), i));
        txtAltriDanniImportoE << nuovoCampo(frmAltriDanni, nomeElemento(QStringLiteral("txtAltriDanniImportoE"), i));
        txtAltriDanniImportoL << nuovoCampo(frmAltriDanni, nomeElemento(QStringLiteral("txtAltriDanniImportoL"), i));
    }
    txtSommaAltriDanni = nuoviCampi(frmAltriDanni, QStringLiteral("txtSommaAltriDanni"), 2, true);
    txtTotaleAltriDanni = nuoviCampi(frmAltriDanni, QStringLiteral("txtTotaleAltriDanni"), 2, true);
    lblAltriDanni.insert(11, nuovaEtichetta(frmAltriDanni, QStringLiteral("lblAltriDanni(11)")));

    // Page 6.
    p = pctTab[6];
    frmAcconti << nuovaCornice(p, QStringLiteral("frmAcconti(0)"), QStringLiteral("   Acconti "));
    grdAcconti = nuovaGriglia(p, QStringLiteral("grdAcconti"));
    frmAcconti << nuovaCornice(p, QStringLiteral("frmAcconti(1)"), QStringLiteral("   Imputazione dei pagamenti "));
    optImputazione = nuoveOpzioni(frmAcconti[1], QStringLiteral("optImputazione"), {QString(), QString()});
    txtTotaleAcconti = nuoviCampi(frmAcconti[1], QStringLiteral("txtTotaleAcconti"), 2, true);
    {
        static const std::pair<int, const char *> testi[] = {
            {0, "Per inserire i dati posizionarsi con il cursore nella casella"},
            {1, "Confermare con i tasti TAB o INVIO"},
            {2, "Dopo aver terminato una riga, per inserire una nuova riga premere due volte INVIO"},
            {7, "ACCONTI VERSATI"}};
        for (const auto &[i, testo] : testi)
            lblAcconti.insert(i, nuovaEtichetta(p, nomeElemento(QStringLiteral("lblAcconti"), i), QString::fromUtf8(testo)));
    }

    // Page 7: the summary, a first column at the table dates and a second
    // at the accident date, in the frames of the two layouts.
    p = pctTab[7];
    for (int i : {0, 5, 2, 3, 4})
        frmRiep.insert(i, nuovaCornice(p, nomeElemento(QStringLiteral("frmRiep"), i), QString()));
    static const char *didascalieRiep[30] = {
        "Danno biologico permanente", "alla data della tabella", "Danno biologico temporaneo", "Danno non patrimoniale",
        "Danno patrimoniale", "Danni materiali", "alla data della tabella",
        "Altri danni", "Importo alla data della fine della invalidità temporanea", "Importi alla data del sinistro",
        "alla data del sinistro", "Importo valutato alla data del sinistro", "", "", "alla data della tabella",
        "alla data del sinistro", "Importi valutati alla data del sinistro", "alla data di ciascun esborso",
        "alla data di ciascun pagamento", "Acconti versati al danneggiato", "TOTALE LIQUIDAZIONE DANNI",
        "alla data della tabella", "Danno morale da morte", "Importo alla data della fine della invalidità temporanea",
        "alla data della tabella", "Danno biologico permanente del congiunto", "Danno biologico temporaneo del congiunto",
        "alla data della tabella", "Importo valutato alla data del sinistro", "(personalizzato)"};
    // The frame of each caption: the rows of its frame, the column heads and
    // the totals on the page.
    auto cornice = [this, p](int i) -> QWidget * {
        switch (i) {
        case 0: case 1: case 2: case 3: case 6: case 8: case 9: case 14: case 29: return frmRiep[0];
        case 4: case 7: case 10: case 15: case 16: return frmRiep[2];
        case 5: case 17: return frmRiep[3];
        case 18: case 19: return frmRiep[4];
        case 11: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: return frmRiep[5];
        default: return p;
        }
    };
    for (int i = 0; i < 30; ++i)
        lblRiep.insert(i, nuovaEtichetta(cornice(i), nomeElemento(QStringLiteral("lblRiep"), i), QString::fromUtf8(didascalieRiep[i])));
    txtRiepilogoDBPerm = nuoviCampi(frmRiep[0], QStringLiteral("txtRiepilogoDBPerm"), 2, true);
    txtDevalutazioneFineTemporanea = nuoviCampi(frmRiep[0], QStringLiteral("txtDevalutazioneFineTemporanea"), 2, true);
    txtRiepilogoDBTemp = nuoviCampi(frmRiep[0], QStringLiteral("txtRiepilogoDBTemp"), 2, true);
    txtRiepilogoDM = nuoviCampi(frmRiep[0], QStringLiteral("txtRiepilogoDM"), 2, true);
    txtRIepilogoDP = nuoviCampi(frmRiep[2], QStringLiteral("txtRIepilogoDP"), 2, true);
    txtRiepilogoAltriDanni = nuoviCampi(frmRiep[2], QStringLiteral("txtRiepilogoAltriDanni"), 2, true);
    // The second column of the first four items: 0, 1 in the injury frame,
    // 2, 3 (pecuniary, other damages) in the shared one.
    txtDevalutazioneDataSinistroE.clear();
    txtDevalutazioneDataSinistroL.clear();
    for (int i = 0; i < 4; ++i) {
        QWidget *f = i < 2 ? frmRiep[0] : frmRiep[2];
        txtDevalutazioneDataSinistroE << nuovoCampo(f, nomeElemento(QStringLiteral("txtDevalutazioneDataSinistroE"), i), true);
        txtDevalutazioneDataSinistroL << nuovoCampo(f, nomeElemento(QStringLiteral("txtDevalutazioneDataSinistroL"), i), true);
    }
    txtRiepilogoDMat = nuoviCampi(frmRiep[3], QStringLiteral("txtRiepilogoDMat"), 2, true);
    txtRiepilogoDMat2 = nuoviCampi(frmRiep[3], QStringLiteral("txtRiepilogoDMat2"), 2, true);
    Label1 = nuovaEtichetta(frmRiep[3], QStringLiteral("Label1"), QStringLiteral("Importi calcolati alla data di ciascun esborso"));
    txtRiepilogoAcconti = nuoviCampi(frmRiep[4], QStringLiteral("txtRiepilogoAcconti"), 2, true);
    txtRiepilogoAcconti2 = nuoviCampi(frmRiep[4], QStringLiteral("txtRiepilogoAcconti2"), 2, true);
    Label2 = nuovaEtichetta(frmRiep[4], QStringLiteral("Label2"), QStringLiteral("Importi calcolati alla data di ciascun acconto"));
    txtRiepilogoMorte = nuoviCampi(frmRiep[5], QStringLiteral("txtRiepilogoMorte"), 4, true);
    txtRiepilogoCongiunto = nuoviCampi(frmRiep[5], QStringLiteral("txtRiepilogoCongiunto"), 8, true);
    txtTotaleLiquidazioneDanni = nuoviCampi(p, QStringLiteral("txtTotaleLiquidazioneDanni"), 2, true);
    txtTotaleLiquidazioneDanni[0]->setText(QStringLiteral("€ 0,00"));
    txtTotaleLiquidazioneDanni[1]->setText(QStringLiteral("L 0"));
    txtTotaleLiquidazioneAestimatio = nuoviCampi(p, QStringLiteral("txtTotaleLiquidazioneAestimatio"), 2, true);
    chkNonCalcolareAestimatio = registra(new QCheckBox(QStringLiteral("Non calcolare"), p), QStringLiteral("chkNonCalcolareAestimatio"));
    p->layout()->addWidget(chkNonCalcolareAestimatio);
    lblNonCalcolareAestimatio = nuovaEtichetta(p, QStringLiteral("lblNonCalcolareAestimatio"), QStringLiteral("Rivalutazione/deval."));

    // Page 8.
    p = pctTab[8];
    Frame11 = nuovaCornice(p, QStringLiteral("Frame11"), QStringLiteral("   Rivalutazione "));
    optApplicaRivalutazione = nuoveOpzioni(Frame11, QStringLiteral("optApplicaRivalutazione"), {QStringLiteral("Sì"), QStringLiteral("No")});
    optIndiceISTAT = nuoveOpzioni(Frame11, QStringLiteral("optIndiceISTAT"),
                                  {QStringLiteral("Costo vita (FOI)"), QStringLiteral("Collettività Nazionale (NIC)")});
    optFrequenzaRivalutazione = nuoveOpzioni(Frame11, QStringLiteral("optFrequenzaRivalutazione"),
                                             {QStringLiteral("annualmente"), QStringLiteral("mensilmente"), QStringLiteral("dopo 365 giorni")});
    Frame13 = nuovaCornice(p, QStringLiteral("Frame13"), QStringLiteral("   Interessi "));
    optApplicaInteressi = nuoveOpzioni(Frame13, QStringLiteral("optApplicaInteressi"), {QStringLiteral("Sì"), QStringLiteral("No")});
    optSuQualeCapitale = nuoveOpzioni(Frame13, QStringLiteral("optSuQualeCapitale"),
                                      {QStringLiteral("Su capitale via via rivalutato"), QStringLiteral("Su capitale integralmente rivalutato"),
                                       QStringLiteral("Su capitale puro")});
    optTasso = nuoveOpzioni(Frame13, QStringLiteral("optTasso"), {QStringLiteral("Tasso legale"), QStringLiteral("Tasso libero")});
    txtTassoLibero = nuovoCampo(Frame13, QStringLiteral("txtTassoLibero"));
    auto *risultato = nuovaCornice(p, QStringLiteral("frmRisultato"), QString());
    for (int i = 0; i < 15; ++i)
        lblRivalutazione << nuovaEtichetta(risultato, nomeElemento(QStringLiteral("lblRivalutazione"), i));
    txtImportoE = nuoviCampi(risultato, QStringLiteral("txtImportoE"), 7, true);
    txtImporto = nuoviCampi(risultato, QStringLiteral("txtImporto"), 7, true);
    for (int i : {9, 10}) {
        auto *b = registra(new QPushButton(i == 9 ? QStringLiteral("C&alcola") : QString(), risultato),
                           nomeElemento(QStringLiteral("cmdPulsante"), i));
        aggiungi(risultato, b);
        cmdPulsante.insert(i, b);
    }
    aggiungi(risultato, cmdRipartizione);

    // Page 9.
    p = pctTab[9];
    auto *stampe = nuovaCornice(p, QStringLiteral("frmStampe"), QString());
    optStampe = nuoveOpzioni(stampe, QStringLiteral("optStampe"),
                             {QStringLiteral("Utilizza Word per Windows"),
                              QStringLiteral("Utilizza modello interno di visualizzazione (formattazione meno accurata ma più veloce in visualizzazione)")});
    const std::pair<int, const char *> comandi[] = {{4, ""}, {15, "Stampa sintetica delle pratiche"},
                                                    {16, "Stampa analitica delle pratiche"},
                                                    {19, "Stampa del dispositivo della sentenza"}};
    for (const auto &[i, testo] : comandi) {
        auto *b = registra(new QPushButton(QString::fromUtf8(testo), stampe), nomeElemento(QStringLiteral("cmdPulsante"), i));
        aggiungi(stampe, b);
        cmdPulsante.insert(i, b);
    }

    // The help pictures: spread over the pages by the design's grouping.
    for (int i = 0; i < 50; ++i) {
        auto *b = registra(new QPushButton(QStringLiteral("?"), this), nomeElemento(QStringLiteral("pctHelp"), i));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        pctHelp << b;
    }

    // The commands always shown.
    auto *comandiFissi = new QHBoxLayout;
    principale->addLayout(comandiFissi);
    static const char *nuovi[4] = {"Appunti liberi sulla pratica", "Registra", "Chiudi", "Scelta per colonna tabella/età"};
    for (int i = 0; i < 4; ++i) {
        auto *b = registra(new QPushButton(QString::fromUtf8(nuovi[i]), this), nomeElemento(QStringLiteral("cmdPulsante_Nuovo"), i));
        comandiFissi->addWidget(b);
        cmdPulsante_Nuovo << b;
    }
    for (QPushButton *b : std::as_const(cmdPulsante))
        b->setStyleSheet(QStringLiteral("QPushButton:hover { background-color: #E0E0E0; }"));
}
