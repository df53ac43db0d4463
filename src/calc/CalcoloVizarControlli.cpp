// The controls of the calculation window and their layout. Each section
// creates its controls in their frame under the design's names; the layout
// pass at the end (DisponiControlli) then places them by name, frame by frame
// and row by row: the caption, the euro field, its lire twin, then notes,
// arrows and help. Frames keep the design's grouping, order and relative
// places, not its twips; a page taller than the window scrolls.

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
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QEvent>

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

// A frame whose title can carry widgets: an option button over the blanks
// that begin the title, help pictures after its text.
class CorniceCalcolo : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

    void mettiNelTitolo(QWidget *w, bool inizio)
    {
        w->setParent(this);
        (inizio ? m_inizio : m_fine) << w;
        w->show();
        riposiziona();
    }
    void riposiziona()
    {
        QStyleOptionGroupBox opzioni;
        initStyleOption(&opzioni);
        const QRect etichetta = style()->subControlRect(QStyle::CC_GroupBox, &opzioni, QStyle::SC_GroupBoxLabel, this);
        const int alto = etichetta.center().y();
        int x = etichetta.left() + 2;
        for (QWidget *w : std::as_const(m_inizio)) {
            if (!w || w->isHidden())
                continue;
            const QSize d = w->sizeHint();
            w->setGeometry(x, std::max(0, alto - d.height() / 2), d.width(), d.height());
            x += d.width() + 2;
        }
        x = std::max(etichetta.right() + 4, x);
        for (QWidget *w : std::as_const(m_fine)) {
            if (!w || w->isHidden())
                continue;
            const QSize d = w->sizeHint();
            w->setGeometry(x, std::max(0, alto - d.height() / 2), d.width(), d.height());
            x += d.width() + 2;
        }
    }
    // The width the title needs, its widgets included.
    int larghezzaTitolo() const
    {
        int l = fontMetrics().horizontalAdvance(title()) + 24;
        for (QWidget *w : std::as_const(m_fine))
            if (w && !w->isHidden())
                l += w->sizeHint().width() + 2;
        return l;
    }

protected:
    bool event(QEvent *e) override
    {
        const bool r = QGroupBox::event(e);
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutRequest:
            riposiziona();
            break;
        default:
            break;
        }
        return r;
    }

private:
    QList<QPointer<QWidget>> m_inizio, m_fine;
};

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
    box->setProperty("nerilo_scatola", true);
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
    auto *g = registra(static_cast<QGroupBox *>(new CorniceCalcolo(titolo, padre)), nome);
    if (auto *v = qobject_cast<QVBoxLayout *>(padre->layout()))
        v->addWidget(g);
    else
        aggiungi(padre, g);
    return g;
}

QLabel *CalcoloVizar::nuovaFreccia(QWidget *padre, int i)
{
    // Points at the value on its left: the one the calculation uses.
    auto *f = registra(new QLabel(QStringLiteral("\u25C0"), padre), nomeElemento(QStringLiteral("imgFreccia"), i));
    f->setToolTip(QStringLiteral("Valore utilizzato per il calcolo"));
    f->hide();
    aggiungi(padre, f);
    imgFreccia.insert(i, f);
    return f;
}

QToolButton *CalcoloVizar::nuovoAnnulla(QWidget *padre, int i)
{
    auto *b = registra(new QToolButton(padre), nomeElemento(QStringLiteral("imgAnnulla"), i));
    b->setText(QStringLiteral("\u21B6"));
    b->setToolTip(QStringLiteral("Annulla il valore inserito dall'utente e utilizza il valore di tabella"));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    aggiungi(padre, b);
    imgAnnulla.insert(i, b);
    return b;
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
    frmDanneggiato = registra(static_cast<QGroupBox *>(new CorniceCalcolo(QStringLiteral("         Danneggiato "), this)),
                              QStringLiteral("frmDanneggiato"));
    principale->addWidget(frmDanneggiato);
    pctVizarDaLesioni = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaLesioni"));
    pctVizarDaMorte = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaMorte"));
    pctVizarDaLesioniTrasmesso = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaLesioniTrasmesso"));
    static const char *etichette[16] = {"Cognome e Nome", "Data di nascita", "Età alla data del sinistro",
                                        "Data del sinistro", "Tabella da utilizzare", "", "Concorso di colpa del danneggiato (%)",
                                        "Responsabilità del danneggiante (%)", "Tabella utilizzata", "anni", "Data di liquidazione", "mesi",
                                        "", "", "Cognome e Nome", "(defunto)"};
    for (int i = 0; i < 16; ++i)
        lblDanneggiato << nuovaEtichetta(frmDanneggiato, nomeElemento(QStringLiteral("lblDanneggiato"), i),
                                         QString::fromUtf8(etichette[i]));
    lblDanneggiato[12]->hide();   // the age-column note, shown once there is an age
    // The text naming the table applied, shown once a table gives one.
    lblDanneggiato[8]->hide();
    lblVediPDF = nuovaEtichetta(frmDanneggiato, QStringLiteral("lblVediPDF"), QStringLiteral("(visualizza PDF)"));
    lblVediPDF->setCursor(Qt::PointingHandCursor);
    lblVediPDF->setStyleSheet(QStringLiteral("color: #0000C0; text-decoration: underline;"));
    lblVediPDF->hide();
    for (int i : {0, 1, 4}) {
        auto *b = registra(new QToolButton(frmDanneggiato), nomeElemento(QStringLiteral("cmdCalendario"), i));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Calendario"));
        b->setFocusPolicy(Qt::NoFocus);
        aggiungi(frmDanneggiato, b);
        cmdCalendario.insert(i, b);
    }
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
    txtValorePuntoE = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtValorePuntoE"), 2, true);
    txtCoefficienteRiduzione = nuovoCampo(frmInvaliditàPermanente, QStringLiteral("txtCoefficienteRiduzione"), true);
    txtTotaleVizarBiologico = nuoviCampi(p, QStringLiteral("txtTotaleVizarBiologico"), 2, true);
    // The design captions; the share, the daily values' range and the
    // table's limit are written into some of them later.
    static const std::pair<int, const char *> etichetteBio[] = {
        {2, "Invalidità permanente (I.P.) (100%)"}, {22, "Aumento o diminuzione a scelta dell'utente"}, {23, "+"},
        {24, "-"}, {25, "%"}, {30, "Aumento personalizzato"}, {31, "- di cui \"danno biologico\""},
        {32, "- di cui \"incremento per sofferenza\""}, {33, "Novità 2021!"}};
    for (const auto &[i, testo] : etichetteBio)
        lblDBio.insert(i, nuovaEtichetta(frmInvaliditàPermanente, nomeElemento(QStringLiteral("lblDBio"), i), QString::fromUtf8(testo)));
    lblDBio[30]->hide();
    for (int i : {31, 32, 33})
        lblDBio[i]->hide();
    for (QLineEdit *t : {txtIPVizar[0], txtIPVizar[1], txtIPSofferenza[0], txtIPSofferenza[1]})
        t->hide();
    nuovaFreccia(frmInvaliditàPermanente, 0);
    nuovaFreccia(frmInvaliditàPermanente, 1);
    nuovoAnnulla(frmInvaliditàPermanente, 1);
    imgFreccia[0]->show();   // the table's point value, until the user types one
    for (int i = 0; i < 9; ++i)
        lblMinMax << nuovaEtichetta(frmInvaliditàPermanente, nomeElemento(QStringLiteral("lblMinMax"), i));
    for (QLabel *l : std::as_const(lblMinMax))
        l->hide();
    // The 20% warning drawn in its frame.
    auto *riquadro20 = registra(new QFrame(frmInvaliditàPermanente), QStringLiteral("shpSuperato20PerCento"));
    riquadro20->setStyleSheet(QStringLiteral("QFrame#shpSuperato20PerCento { border: 2px solid #C00000; }"));
    shpSuperato20PerCento = riquadro20;
    lblSuperato20PerCento = registra(new QLabel(QStringLiteral("ATTENZIONE: è stato superato il 20% dell'importo del danno "
                                                               "biologico liquidabile"), riquadro20),
                                     QStringLiteral("lblSuperato20PerCento"));
    lblSuperato20PerCento->setWordWrap(true);
    lblSuperato20PerCento->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    (new QHBoxLayout(riquadro20))->addWidget(lblSuperato20PerCento);
    aggiungi(frmInvaliditàPermanente, riquadro20);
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
    txtParzialeITPE = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtParzialeITPE"), 4, true);
    txtParzialeITPL = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtParzialeITPL"), 4, true);
    txtITP = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtITP"), 2, true);
    txtIT = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtIT"), 2, true);
    // The absolute period is always at 100%; the first partial row starts
    // at 50%.
    txtPercentualeITA->setReadOnly(true);
    txtPercentualeITA->setText(QStringLiteral("100"));
    txtPercentualeITP[0]->setText(QStringLiteral("50"));
    static const std::pair<int, const char *> etichetteTemp[] = {
        {4, "Valore giornaliero (da tabella)"}, {5, "Invalidità temporanea assoluta (I.T.A.) (100%)"},
        {8, "Totale per invalidità temporanea"}, {15, "Invalidità temporanea parziale (I.T.P.) (100%)"},
        {27, "Min 0,00 - Max 0,00"}};
    for (const auto &[i, testo] : etichetteTemp)
        lblDBio.insert(i, nuovaEtichetta(frmInabilitàTemporanea, nomeElemento(QStringLiteral("lblDBio"), i), QString::fromUtf8(testo)));
    lblDBio.insert(16, nuovaEtichetta(p, QStringLiteral("lblDBio(16)"), QStringLiteral("TOTALE DANNO BIOLOGICO (100%)")));
    nuovaFreccia(frmInabilitàTemporanea, 2);
    nuovaFreccia(frmInabilitàTemporanea, 3);
    nuovoAnnulla(frmInabilitàTemporanea, 3);
    imgFreccia[2]->show();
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
    frmAltriDanni = nuovaCornice(p, QStringLiteral("frmAltriDanni"),
                                 QStringLiteral("          Altri danni liquidati liberamente dall'utente (es.: danno esistenziale, "
                                                "danno psichico, ecc...) "));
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
    frmAcconti << nuovaCornice(p, QStringLiteral("frmAcconti(0)"), QStringLiteral("          Tipo di imputazione di pagamento "));
    frmAcconti << nuovaCornice(p, QStringLiteral("frmAcconti(1)"), QStringLiteral("   Visualizzazione degli acconti inseriti "));
    grdAcconti = nuovaGriglia(frmAcconti[1], QStringLiteral("grdAcconti"));
    optImputazione = nuoveOpzioni(frmAcconti[0], QStringLiteral("optImputazione"), {QString(), QString()});
    optImputazione[1]->setChecked(true);   // the design's choice until the advances say otherwise
    txtTotaleAcconti = nuoviCampi(p, QStringLiteral("txtTotaleAcconti"), 2, true);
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
    Frame11 = nuovaCornice(p, QStringLiteral("Frame11"), QStringLiteral("          Rivalutazione "));
    auto *indici = nuovaCornice(Frame11, QStringLiteral("frmIndiciISTAT"), QString());
    optApplicaRivalutazione = nuoveOpzioni(Frame11, QStringLiteral("optApplicaRivalutazione"), {QStringLiteral("Sì"), QStringLiteral("No")});
    optIndiceISTAT = nuoveOpzioni(indici, QStringLiteral("optIndiceISTAT"),
                                  {QStringLiteral("Costo vita (FOI)"), QStringLiteral("Collettività Nazionale (NIC)")});
    Frame13 = nuovaCornice(p, QStringLiteral("Frame13"), QStringLiteral("          Interessi "));
    auto *tasso = nuovaCornice(Frame13, QStringLiteral("frmTasso"), QStringLiteral("Tasso"));
    auto *montante = nuovaCornice(Frame13, QStringLiteral("frmMontante"), QStringLiteral("Montante degli interessi"));
    auto *periodicità = nuovaCornice(Frame13, QStringLiteral("frmPeriodicità"), QStringLiteral("Periodicità"));
    optApplicaInteressi = nuoveOpzioni(Frame13, QStringLiteral("optApplicaInteressi"), {QStringLiteral("Sì"), QStringLiteral("No")});
    optSuQualeCapitale = nuoveOpzioni(montante, QStringLiteral("optSuQualeCapitale"),
                                      {QStringLiteral("Su capitale via via rivalutato"), QStringLiteral("Su capitale integralmente rivalutato"),
                                       QStringLiteral("Su capitale puro")});
    optFrequenzaRivalutazione = nuoveOpzioni(periodicità, QStringLiteral("optFrequenzaRivalutazione"),
                                             {QStringLiteral("annualmente"), QStringLiteral("mensilmente"), QStringLiteral("dopo 365 giorni")});
    optTasso = nuoveOpzioni(tasso, QStringLiteral("optTasso"), {QStringLiteral("Tasso legale"), QStringLiteral("Tasso libero")});
    txtTassoLibero = nuovoCampo(tasso, QStringLiteral("txtTassoLibero"));
    txtTassoLibero->setText(QStringLiteral("0,00"));
    txtTassoLibero->setEnabled(false);
    // The design's choices of a window just created.
    for (const QVector<QRadioButton *> *o : {&optApplicaRivalutazione, &optIndiceISTAT, &optApplicaInteressi, &optTasso,
                                             &optSuQualeCapitale, &optFrequenzaRivalutazione})
        (*o)[0]->setChecked(true);
    auto *risultato = nuovaCornice(p, QStringLiteral("frmRisultato"), QStringLiteral("   Risultato della liquidazione "));
    static const char *testiRisultato[15] = {
        "EURO", "LIRE", "A) Danno liquidato al ??-??-???? (c.d. \"aestimatio\"):", "Totale A + B:", "B1) Interessi",
        "B2) Rivalutazione", "B) Interessi e rivalutazione totali (B1 + B2):", "C) Anticipi versati (da dedurre) (n. 0 movimenti):",
        "Importo totale (A + B - C) dovuto al ??-??-???? (c.d. \"taxatio\"):", "di cui:",
        "Capitale = ???.???.??? -- Rivalutazione = ???.???.??? -- Interessi = ???.???.???", "maturati al ??-??-????",
        "Indici ISTAT", "(+???,??%)", "(+???,??%)"};
    for (int i = 0; i < 15; ++i)
        lblRivalutazione << nuovaEtichetta(i == 12 ? indici : risultato, nomeElemento(QStringLiteral("lblRivalutazione"), i),
                                           QString::fromUtf8(testiRisultato[i]));
    // The stale-index notice: the label drawn in its frame, shown together.
    shpMessaggio = registra(new QFrame(risultato), QStringLiteral("shpMessaggio"));
    shpMessaggio->setFrameShape(QFrame::Box);
    shpMessaggio->setStyleSheet(QStringLiteral("QFrame#shpMessaggio { border: 2px solid #C00000; background-color: #FFF0F0; }"));
    lblMessaggio = registra(new QLabel(shpMessaggio), QStringLiteral("lblMessaggio"));
    lblMessaggio->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    (new QHBoxLayout(shpMessaggio))->addWidget(lblMessaggio);
    aggiungi(risultato, shpMessaggio);
    shpMessaggio->hide();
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
        b->setToolTip(QStringLiteral("Guida"));
        b->setStyleSheet(QStringLiteral("QPushButton { color: #0000C0; font-weight: bold; padding: 0px 3px; }"));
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

    DisponiControlli();
    // Pictures the layout gives no place have no topic either.
    for (QPushButton *b : std::as_const(pctHelp))
        if (b->parentWidget() == this)
            b->hide();
}

// ------------------------------------------------------------------ layout

namespace {

// One row of a frame or of a page. The caption goes in the first column;
// the entries follow, each in the next column (a row that begins with "!"
// has no caption and starts its entries in the first column). An entry is
// a control's design name; "@name|text" a label of the design (text: the
// label made when the design's is not there), "#text" a plain caption;
// "?n" the help picture n; "name*k" spans k columns; "=name" an option
// array in a row, "|name" in a column; "a + b" several entries in one cell;
// an empty entry leaves its column free.
struct RigaDisposizione
{
    QString didascalia;
    QStringList voci;
};
using Righe = QVector<RigaDisposizione>;

const QRegularExpression reCorto(QStringLiteral(
    "^txt(Giorni|PercentualeIT|DMGiorni|DMPercentuale|DPGiorni|DPPercentuale|Età|Mesi|Perdita|AnniDefunto|MesiDefunto|Numeratore|"
    "Denominatore|NumReddito|DenReddito|Perc$|PercAumento|PercDiminuzione|Concorso|Responsabilita|PuntiInvalidità|DMPuntiInvalidità|"
    "VizarMorte_a_punti|Scarto|InvaliditàSpecifica|Tasso|AumentoDiminuzione|NumeroInterventi|CoefficienteRiduzione|Coefficiente)"));
const QRegularExpression reTesto(QStringLiteral(
    "^txt(Danneggiato|Defunto|AltriDanniDescrizione|CategoriaDanneggiato|CriterioMorte|MetodoCalcoloVizarMorale)"));

class Disposizione
{
public:
    explicit Disposizione(CalcoloVizar &w) : m_w(w) {}

    QWidget *contenitore(const QString &nome) const
    {
        const int diesis = nome.indexOf(QLatin1Char('#'));
        if (diesis > 0) {
            auto *schede = qobject_cast<QTabWidget *>(m_w.controllo(nome.left(diesis)));
            return schede ? schede->widget(nome.mid(diesis + 1).toInt()) : nullptr;
        }
        if (nome.startsWith(QLatin1String("pctTab(")))
            return m_w.pctTab.value(nome.mid(7, nome.size() - 8).toInt());
        return m_w.controllo(nome);
    }

    // Lays a frame, a page or a sub-tab out by its rows; entries that do not
    // exist (yet) are skipped.
    void disponi(const QString &nomeContenitore, const Righe &righe)
    {
        QWidget *c = contenitore(nomeContenitore);
        if (!c)
            return;
        svuota(c);
        auto *g = new QGridLayout(c);
        g->setContentsMargins(6, 4, 6, 4);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(3);
        int r = 0, colonne = 1;
        for (const RigaDisposizione &riga : righe) {
            int col = 0;
            QWidget *didascalia = nullptr;
            const bool senza = riga.didascalia == QLatin1String("!");
            if (!senza) {
                if (!riga.didascalia.isEmpty()) {
                    didascalia = voce(riga.didascalia, c, true);
                    if (didascalia)
                        g->addWidget(didascalia, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
                }
                col = 1;
            }
            QWidget *primo = nullptr;
            for (QString v : riga.voci) {
                int campate = 1;
                if (const int stella = v.lastIndexOf(QLatin1Char('*')); stella > 0 && v.mid(stella + 1).toInt() > 0) {
                    campate = v.mid(stella + 1).toInt();
                    v = v.left(stella);
                }
                if (!v.isEmpty()) {
                    if (QWidget *x = voce(v, c, false)) {
                        Qt::Alignment a;
                        if (qobject_cast<QLabel *>(x))
                            a = Qt::AlignLeft | Qt::AlignVCenter;
                        else if (qobject_cast<QGroupBox *>(x))
                            a = Qt::AlignLeft | Qt::AlignTop;
                        g->addWidget(x, r, col, 1, campate, a);
                        if (!primo && ingresso(x))
                            primo = x;
                    }
                }
                col += campate;
            }
            colonne = std::max(colonne, col);
            if (auto *l = qobject_cast<QLabel *>(didascalia); l && primo)
                l->setBuddy(primo);
            ++r;
        }
        // Fields keep their widths: the room left goes to a last column and
        // a last row.
        g->setColumnStretch(colonne, 1);
        g->setRowStretch(r, 1);
        m_disposti << c;
    }

    // Widgets in the title of a frame: at its start (over the blanks) or
    // after its text.
    void titolo(const QString &cornice, const QStringList &voci, bool inizio = false)
    {
        auto *f = dynamic_cast<CorniceCalcolo *>(m_w.controllo(cornice));
        if (!f)
            return;
        for (const QString &v : voci)
            if (QWidget *x = voce(v, f, false)) {
                f->mettiNelTitolo(x, inizio);
                m_nelTitolo.insert(x);
            }
    }

    // Controls that float over others and stay out of every layout.
    void fuori(const QStringList &nomi)
    {
        for (const QString &n : nomi)
            if (QWidget *x = m_w.controllo(n))
                m_nelTitolo.insert(x);
    }

    // Whatever a laid-out container holds that no row named stays visible
    // at its bottom (and shows in the layout test), so nothing is lost.
    void raccogliResti()
    {
        for (QWidget *c : std::as_const(m_disposti)) {
            auto *g = qobject_cast<QGridLayout *>(c->layout());
            if (!g)
                continue;
            int r = g->rowCount();
            for (QObject *o : c->children()) {
                auto *x = qobject_cast<QWidget *>(o);
                if (!x || x->isWindow() || g->indexOf(x) >= 0 || m_nelTitolo.contains(x))
                    continue;
                if (x->property("nerilo_scatola").toBool()) {
                    // An option array's box whose options sit elsewhere.
                    bool vuota = true;
                    for (QObject *f : x->children())
                        vuota = vuota && !qobject_cast<QWidget *>(f);
                    if (vuota) {
                        x->setFixedSize(0, 0);
                        continue;
                    }
                }
                g->addWidget(x, r++, 0, 1, std::max(1, g->columnCount()));
            }
        }
    }

private:
    static bool ingresso(QWidget *x)
    {
        return qobject_cast<QLineEdit *>(x) || qobject_cast<QComboBox *>(x) || qobject_cast<QAbstractButton *>(x) || qobject_cast<QTableWidget *>(x)
               || qobject_cast<QPlainTextEdit *>(x) || qobject_cast<QTextEdit *>(x);
    }

    void svuota(QWidget *c)
    {
        if (QLayout *vecchio = c->layout()) {
            while (QLayoutItem *i = vecchio->takeAt(0))
                delete i;
            delete vecchio;
        }
    }

    QWidget *etichetta(const QString &testo, QWidget *c)
    {
        auto *l = new QLabel(testo, c);
        l->setObjectName(QStringLiteral("didascalia"));
        return l;
    }

    QWidget *voce(const QString &v, QWidget *c, bool didascalia)
    {
        if (v.contains(QLatin1String(" / "))) {
            // Entries one under the other (frames that take turns by case
            // kind or method show as one).
            auto *pila = new QWidget(c);
            pila->setObjectName(QStringLiteral("insieme"));
            auto *l = new QVBoxLayout(pila);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(4);
            bool vuota = true;
            for (const QString &parte : v.split(QStringLiteral(" / ")))
                if (QWidget *x = voce(parte, pila, didascalia)) {
                    l->addWidget(x, 0, Qt::AlignLeft | Qt::AlignTop);
                    vuota = false;
                }
            if (vuota) {
                delete pila;
                return nullptr;
            }
            l->addStretch(1);
            return pila;
        }
        if (v.contains(QLatin1String(" + "))) {
            auto *insieme = new QWidget(c);
            insieme->setObjectName(QStringLiteral("insieme"));
            auto *h = new QHBoxLayout(insieme);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(4);
            QWidget *ultimo = nullptr;
            for (const QString &parte : v.split(QStringLiteral(" + ")))
                if (QWidget *x = voce(parte, insieme, didascalia)) {
                    h->addWidget(x, 0, qobject_cast<QGroupBox *>(x) ? Qt::AlignTop : Qt::Alignment());
                    ultimo = x;
                }
            if (!ultimo) {
                delete insieme;
                return nullptr;
            }
            h->addStretch(1);
            return insieme;
        }
        if (v.startsWith(QLatin1Char('#')))
            return etichetta(v.mid(1), c);
        if (v.startsWith(QLatin1Char('?')))
            return m_w.pctHelp.value(v.mid(1).toInt());
        if (v.startsWith(QLatin1Char('@'))) {
            const int barra = v.indexOf(QLatin1Char('|'));
            const QString nome = v.mid(1, barra < 0 ? -1 : barra - 1);
            if (QWidget *x = m_w.controllo(nome))
                return x;
            return barra < 0 ? nullptr : etichetta(v.mid(barra + 1), c);
        }
        if (v.startsWith(QLatin1Char('=')) || v.startsWith(QLatin1Char('|'))) {
            QWidget *scatola = m_w.controllo(v.mid(1));
            if (!scatola)
                return nullptr;
            delete scatola->layout();
            QBoxLayout *b = v.startsWith(QLatin1Char('='))
                                ? static_cast<QBoxLayout *>(new QHBoxLayout(scatola))
                                : static_cast<QBoxLayout *>(new QVBoxLayout(scatola));
            b->setContentsMargins(0, 0, 0, 0);
            b->setSpacing(v.startsWith(QLatin1Char('=')) ? 12 : 2);
            for (QObject *o : scatola->children())
                if (auto *x = qobject_cast<QRadioButton *>(o))
                    b->addWidget(x);
            b->addStretch(1);
            return scatola;
        }
        Q_UNUSED(didascalia);
        QWidget *x = m_w.controllo(v);
        if (x && qobject_cast<QRadioButton *>(x) && x->parentWidget() && x->parentWidget()->property("nerilo_scatola").toBool()) {
            // An option taken out of its array's box.
            const bool nascosta = x->isHidden();
            x->setParent(c);
            x->setVisible(!nascosta);
        }
        return x;
    }

    CalcoloVizar &m_w;
    QList<QWidget *> m_disposti;
    QSet<QWidget *> m_nelTitolo;
};

} // namespace

void CalcoloVizar::DisponiControlli()
{
    Disposizione d(*this);
    auto importo = [](const QString &n) { return QStringList{n + QStringLiteral("(0)"), n + QStringLiteral("(1)")}; };
    auto conAltro = [](QStringList a, const QStringList &b) { return a + b; };
    const QStringList euroLire{QStringLiteral("#EURO"), QStringLiteral("#LIRE")};

    // ---------------------------------------------------- the party frame
    d.disponi(QStringLiteral("frmDanneggiato"), {
        {"@lblDanneggiato(0)", {"txtDanneggiato", "lblDanneggiato(13)", "@lblDanneggiato(1)", "txtDataDiNascita", "cmdCalendario(0)",
                                "@lblDanneggiato(2) + @lblDanneggiato(5)", "txtEtà", "lblDanneggiato(9)", "txtMesi", "lblDanneggiato(11)",
                                "lblDanneggiato(12)"}},
        {"@lblDanneggiato(14)", {"txtDefunto", "lblDanneggiato(15)", "@lblDanneggiato(3)", "txtDataSinistro", "cmdCalendario(1)",
                                 "@lblDanneggiato(6)", "txtConcorsoDanneggiato"}},
        {"@lblDanneggiato(4)", {"cboTabella", "lblVediPDF", "@lblDanneggiato(10)", "txtDataLiquidazione", "cmdCalendario(4)",
                                "@lblDanneggiato(7)", "txtResponsabilitaDanneggiante"}},
        {"", {"lblDanneggiato(8)*10", "?42"}},
    });
    d.titolo(QStringLiteral("frmDanneggiato"), {"pctVizarDaLesioni", "pctVizarDaMorte", "pctVizarDaLesioniTrasmesso"}, true);
    d.titolo(QStringLiteral("frmDanneggiato"), {"?0"});

    // ------------------------------------------- page 0: biological damage
    d.disponi(QStringLiteral("frmInvaliditàPermanente"), {
        {"#Punti di invalidità permanente (%)", {"txtPuntiInvalidità"}},
        {"!", {"", "#EURO", "#LIRE"}},
        {"#Valore punto danno non patrimoniale", importo("txtValorePuntoE")},
        {"#Coefficiente di riduzione per età", {"txtCoefficienteRiduzione"}},
        {"#Valore punto con correzione età", conAltro(importo("txtValorePuntoInterpolato"), {"imgFreccia(0)"})},
        {"#Valore punto modificabile dall'utente", conAltro(importo("txtMod_ValorePuntoInterpolato"), {"imgFreccia(1)", "imgAnnulla(1)"})},
        {"@lblMinMax(0)", {"lblMinMax(1)", "lblMinMax(2)"}},
        {"@lblMinMax(3)", {"lblMinMax(4)", "lblMinMax(5)"}},
        {"@lblMinMax(6)", {"lblMinMax(7)", "lblMinMax(8)"}},
        {"@lblDBio(2)", importo("txtIP")},
        {"@lblDBio(31)", conAltro(importo("txtIPVizar"), {"lblDBio(33)"})},
        {"@lblDBio(32)", importo("txtIPSofferenza")},
        {"@lblDBio(22) + @lblDBio(23) + @lblDBio(24)", {"txtAumentoDiminuzione", "lblDBio(25)"}},
        {"!", {"lblDBio(30)*5"}},
        {"#Totale per invalidità permanente", importo("txtIPModificata")},
        {"!", {"shpSuperato20PerCento*5"}},
    });
    d.titolo(QStringLiteral("frmInvaliditàPermanente"), {"?1"});
    {
        Righe t{
            {"@lblDBio(4) + @lblDBio(27)", {"", "", "txtValoreGiornalieroITA(0)", "txtValoreGiornalieroITA(1)", "imgFreccia(2)"}},
            {"#Valore modificabile dall'utente",
             {"", "", "txtMod_ValoreGiornalieroITA(0)", "txtMod_ValoreGiornalieroITA(1)", "imgFreccia(3)", "imgAnnulla(3)"}},
            {"!", {"", "#Giorni", "#%", "#EURO", "#LIRE"}},
            {"@lblDBio(5)", {"txtGiorniITA", "txtPercentualeITA", "txtITA(0)", "txtITA(1)"}},
            {"@lblDBio(15)", {}},
        };
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::number(i);
            t.push_back({QStringLiteral("#   Periodo %1").arg(i + 1),
                         {"txtGiorniITP(" + n + ")", "txtPercentualeITP(" + n + ")", "txtParzialeITPE(" + n + ")", "txtParzialeITPL(" + n + ")"}});
        }
        t.push_back({"#Totale invalidità temporanea parziale", {"", "", "txtITP(0)", "txtITP(1)"}});
        t.push_back({"@lblDBio(8)", {"", "", "txtIT(0)", "txtIT(1)"}});
        d.disponi(QStringLiteral("frmInabilitàTemporanea"), t);
    }
    d.titolo(QStringLiteral("frmInabilitàTemporanea"), {"?2", "?43"});
    d.disponi(QStringLiteral("pctTab(0)"), {
        {"!", {"frmInvaliditàPermanente", "frmInabilitàTemporanea"}},
        {"!", {"@lblDBio(16) + txtTotaleVizarBiologico(0) + txtTotaleVizarBiologico(1)*2", "cmdHelpScheda(0)"}},
    });

    // ------------------------------------------------ page 1: moral damage
    d.disponi(QStringLiteral("frmPercentuale"), {
        {"@lblDM(23)|Base di aumento", {"optSuInvalidità(0)", "lblDM(43)"}},
        {"", {"optSuInvalidità(1)", "lblDM(44)"}},
        {"@lblDM(32)|Punti di inv. \"permanente\":", {"lblDM(33)"}},
        {"!", {"frmMisuraPercentuale*4"}},
        {"@lblDM(5)", importo("txtPercentuale")},
    });
    d.disponi(QStringLiteral("frmMisuraPercentuale"), {
        {"!", {"optMisuraPercentuale(0) + optMisuraPercentuale(1) + optMisuraPercentuale(2) + optMisuraPercentuale(3)*5", "cmdCriteri"}},
        {"!", {"optMisuraPercentuale(4)", "@lblDM(28)|a frazione", "txtNumeratore", "@lblDM(39)|/", "txtDenominatore"}},
        {"!", {"optMisuraPercentuale(5)", "@lblDM(29)|a percentuale", "txtPerc", "@lblDM(24)|%"}},
    });
    d.disponi(QStringLiteral("frmForfait"), {
        {"@lblDM(4)|Valore libero per punto", importo("txtValoreLiberoPerPunto")},
        {"@lblDM(19)|Punti di invalidità permanente", {"txtDMPuntiInvalidità"}},
        {"@lblDM(6)", importo("txtForfait")},
    });
    d.disponi(QStringLiteral("frmVizarMorale(3)"), {
        {"@lblDM(3)|Danno a forfait", importo("txtForfait2")},
        {"!", {"lblDM(45)*3"}},
    });
    d.disponi(QStringLiteral("frmVizarMorale(2)"), {
        {"!", {"frmPercentuale"}},
        {"!", {"frmForfait"}},
        {"!", {"frmVizarMorale(3)"}},
    });
    d.disponi(QStringLiteral("frmVizarMorale(0)"), {
        {"@lblDM(7)|Giorni di degenza", {"txtGiorniDegenza"}},
        {"!", {"@lblDM(9)|Valore giornaliero*2", "#EURO", "#LIRE"}},
        {"@lblDM(8)|Valore + @lblDM(20)|di tabella", conAltro(importo("txtValoreGiornalieroDegenza"), {"imgFreccia(4)"})},
        {"@lblDM(10)|Valore + @lblDM(40)|dell'utente", conAltro(importo("txtMod_Degenza"), {"imgFreccia(5)", "imgAnnulla(5)"})},
        {"@lblDM(11)", importo("txtTotaleDegenza")},
    });
    d.disponi(QStringLiteral("frmVizarMorale(1)"), {
        {"@lblDM(12)|Numero di interventi chirurgici subiti", {"txtNumeroInterventi"}},
        {"!", {"@lblDM(14)|Valore unitario*2", "#EURO", "#LIRE"}},
        {"@lblDM(13)|Valore + @lblDM(41)|di tabella", conAltro(importo("txtValoreIntervento"), {"imgFreccia(6)"})},
        {"@lblDM(15)|Valore + @lblDM(42)|dell'utente", conAltro(importo("txtMod_Interventi"), {"imgFreccia(7)", "imgAnnulla(7)"})},
        {"@lblDM(16)", importo("txtTotaleInterventi")},
    });
    d.disponi(QStringLiteral("SftTabs2#0"), {
        {"!", {"frmVizarMorale(0)", "frmVizarMorale(1)"}},
        {"!", {"imgFreccia(9) + @lblDM(18)|= valore utilizzato per il calcolo*2"}},
    });
    {
        Righe t{{"@lblDM(25)|Valore giornaliero per danno \"personalizzato\"",
                 {"", "", "", "txtValoreGiornalieroDM(0)", "txtValoreGiornalieroDM(1)"}}};
        const char *etichette[5][2] = {{"lblDM(2)", "lblDM(1)"}, {"lblDM(21)", "lblDM(22)"}, {"lblDM(26)", "lblDM(27)"},
                                       {"lblDM(30)", "lblDM(31)"}, {"lblDM(34)", "lblDM(35)"}};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i);
            t.push_back({QStringLiteral("@%1|%2").arg(QString::fromLatin1(etichette[i][0]),
                                                     i == 0 ? QStringLiteral("I.T.A. giorni") : QStringLiteral("I.T.P. %1 giorni").arg(i)),
                         {"txtDMGiorniIT(" + n + ")", QStringLiteral("@%1|%").arg(QString::fromLatin1(etichette[i][1])),
                          "txtDMPercentualeIT(" + n + ")", "txtDMValoreGiornalieroITE(" + n + ")", "txtDMValoreGiornalieroITL(" + n + ")"}});
        }
        t.push_back({"@lblDM(38)", {"", "", "", "txtDMTotaleIT(0)", "txtDMTotaleIT(1)"}});
        d.disponi(QStringLiteral("SftTabs2#1"), t);
    }
    d.disponi(QStringLiteral("Frame26"), {{"!", {"SftTabs2"}}});
    d.disponi(QStringLiteral("pctTab(1)"), {
        {"@lblDM(0)|Si applica una ulteriore voce di danno \"non patrimoniale\" (ex morale)?",
         {"=optApplicaVizarMorale", "?3", "cmdHelpScheda(1)"}},
        {"!", {"frmVizarMorale(2)", "txtMetodoCalcoloVizarMorale / Frame26*3"}},
        {"!", {"@lblDM(17) + txtTotaleVizarMorale(0) + txtTotaleVizarMorale(1)*2"}},
    });
    d.fuori({"Picture3"});
    d.titolo(QStringLiteral("frmPercentuale"), {"?4"});
    d.titolo(QStringLiteral("frmPercentuale"), {"optTipoLiquidazione(0)"}, true);
    d.titolo(QStringLiteral("frmForfait"), {"?5"});
    d.titolo(QStringLiteral("frmForfait"), {"optTipoLiquidazione(1)"}, true);
    d.titolo(QStringLiteral("frmVizarMorale(3)"), {"?31"});
    d.titolo(QStringLiteral("frmVizarMorale(3)"), {"optTipoLiquidazione(2)"}, true);
    d.titolo(QStringLiteral("frmMisuraPercentuale"), {"?6"});
    d.titolo(QStringLiteral("frmVizarMorale(2)"), {"?7"});
    d.titolo(QStringLiteral("Frame26"), {"?8"});
    d.titolo(QStringLiteral("frmVizarMorale(0)"), {"?9"});
    d.titolo(QStringLiteral("frmVizarMorale(1)"), {"?10"});

    // -------------------------------------------- page 2: death of a relative
    d.disponi(QStringLiteral("frmMorte(2)"), {
        {"#Importo minimo", importo("txtImportoMinimo")},
        {"#Importo medio", conAltro(importo("txtImportoMedio"), {"imgFreccia(18)"})},
        {"#Importo massimo", importo("txtImportoMassimo")},
    });
    d.disponi(QStringLiteral("frmMorte(3)"), {{"#Valore \"base\"", conAltro(importo("txtImportoUnico"), {"imgFreccia(22)"})}});
    d.disponi(QStringLiteral("frmMorte(0)"), {
        {"!", {"frmMorte(2)*4"}},
        {"!", {"frmMorte(3)*4"}},
        {"#Valore inserito dall'utente", conAltro(importo("txtMod_ImportoUtente"), {"imgFreccia(20)", "imgAnnulla(20)"})},
        {"!", {"imgFreccia(21) + #= valore utilizzato per il calcolo*4"}},
    });
    d.disponi(QStringLiteral("frmMorte(1)"), {
        {"#Ulteriore aumento o diminuzione a scelta dell'utente (+/-)", {"txtAumentoDiminuzioneMorte", "#%"}},
        {"#Misura finale del danno morale", importo("txtTotaleConclusivo")},
        {"!", {"pctSequenza(3)", "lblMorte(29)*3"}},
        {"!", {"", "lblMorte(44)*3"}},
    });
    d.disponi(QStringLiteral("frmMorte(4)"), {
        {"#Età del defunto alla data del sinistro", {"txtAnniDefunto + #anni + txtMesiDefunto + #mesi*2"}},
        {"#Danno biologico (teorico) al 100%", importo("txtVizarMorale100")},
    });
    d.disponi(QStringLiteral("frmMorte(6)"), {
        {"#Percentuale sul danno biologico", {"=optQuotaReddito2*2", "txtNumReddito2 + @lblMorte(32)|/ + txtDenReddito2"}},
        {"#Danno morale \"base\"", conAltro(importo("txtVizarMoraleSuBiologico"), {"imgFreccia(24)"})},
    });
    d.disponi(QStringLiteral("frmMorte(5)"), {
        {"!", {"frmMorte(4)*4"}},
        {"!", {"frmMorte(6)*4"}},
        {"#Danno morale \"base\" inserito dall'utente",
         conAltro(importo("txtMod_VizarMoraleSuBiologico"), {"imgFreccia(25)", "imgAnnulla(25)"})},
    });
    d.disponi(QStringLiteral("frmMorte(7)"), {
        {"#In relazione al rapporto con il defunto", {"=optQuotaReddito3*2", "txtNumReddito3 + @lblMorte(25)|/ + txtDenReddito3"}},
        {"#Danno morale al sopravvissuto", importo("txtVizarMoraleAlSopravvissuto")},
    });
    {
        Righe t;
        const char *categorie[5] = {"Rapporto tra vittima e sopravvissuto", "Età della vittima",
                                    "Età del congiunto avente diritto al risarcimento", "Convivenza tra vittima e congiunto",
                                    "Composizione del nucleo familiare"};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i);
            t.push_back({QStringLiteral("#") + QString::fromUtf8(categorie[i]),
                         {"cboVizarMorte_a_punti(" + n + ")*2", "#Punti", "txtVizarMorte_a_punti(" + n + ")"}});
        }
        t.push_back({"", {"", "", "#Punti totali", "txtVizarMorte_a_punti(5)"}});
        t.push_back({"#Euro per punto (da tabella)", conAltro(importo("txtEuroPerPunto"), {"imgFreccia(26)"})});
        t.push_back({"#Euro per punto (scelta utente)", conAltro(importo("txtMod_EuroPerPunto"), {"imgFreccia(27)", "imgAnnulla(0)"})});
        d.disponi(QStringLiteral("frmMorte(8)"), t);
    }
    d.disponi(QStringLiteral("frmMorte(9)"), {
        {"#Valore calcolato", importo("txtMisuraRisarcimento")},
        {"!", {"#N.B.: per \"personalizzare\" vai al punto C)*3"}},
    });
    {
        Righe t;
        for (const auto &[nome, titolo, segno, etichette] :
             {std::tuple{QStringLiteral("Aumento"), QStringLiteral("#AUMENTO DA 1/3 a 1/2 PER \"assenza di altri familiari\""),
                         QStringLiteral("+"), QStringList{"46", "49", "47", "50", "48"}},
              std::tuple{QStringLiteral("Diminuzione"), QStringLiteral("#DIMINUZIONE FINO A 1/2 PER \"non convivenza\""),
                         QStringLiteral("-"), QStringList{"51", "54", "52", "55", "53"}}}) {
            const QString o = QStringLiteral("opt") + nome + QStringLiteral("Roma");
            t.push_back({"!", {titolo + QStringLiteral("*6")}});
            t.push_back({"!", {o + "(0) + @lblMorte(" + etichette[0] + ")|no " + nome.toLower() + " + " + o + "(1) + " + o + "(2)*6"}});
            t.push_back({"!", {o + "(3) + @lblMorte(" + etichette[1] + ")|a frazione + txtNumeratore" + nome + "Roma + @lblMorte("
                                   + etichette[2] + ")|/ + txtDenominatore" + nome + "Roma*6"}});
            t.push_back({"!", {o + "(4) + @lblMorte(" + etichette[3] + ")|a percentuale + txtPerc" + nome + "Roma + @lblMorte("
                                   + etichette[4] + ")|%*6"}});
            t.push_back({QStringLiteral("#") + segno, {"txt" + nome + "Roma(0)", "txt" + nome + "Roma(1)"}});
        }
        t.push_back({"#Risarcimento personalizzato", conAltro(importo("txtRisarcimentoRoma"), {"imgFreccia(28)"})});
        t.push_back({"#Risarcimento scelto da utente", conAltro(importo("txtMod_MisuraRisarcimento"), {"imgFreccia(29)", "imgAnnulla(2)"})});
        d.disponi(QStringLiteral("frmMorte(10)"), t);
    }
    d.disponi(QStringLiteral("pctTab(2)"), {
        {"!", {"#Categoria di danneggiati per morte del congiunto*2", "?18", "cmdHelpScheda(9)"}},
        {"!", {"cboCategoriaDanneggiati*2"}},
        {"!", {"txtCategoriaDanneggiato*2"}},
        {"!", {"txtCriterioMorte(0) + txtCriterioMorte(1)*2"}},
        {"!", {"frmMorte(5) / frmMorte(0) / frmMorte(8) / frmMorte(9)", "frmMorte(7) / frmMorte(1) / frmMorte(10)"}},
        {"!", {"@lblMorte(9) + txtTotaleVizarMoraleDaMorte(0) + txtTotaleVizarMoraleDaMorte(1)*2"}},
    });
    d.titolo(QStringLiteral("frmMorte(0)"), {"?34"});
    d.titolo(QStringLiteral("frmMorte(5)"), {"?12"});
    d.titolo(QStringLiteral("frmMorte(7)"), {"?28"});
    d.titolo(QStringLiteral("frmMorte(4)"), {"?37"});
    d.titolo(QStringLiteral("frmMorte(8)"), {"?45"});
    d.titolo(QStringLiteral("frmMorte(10)"), {"?47"});

    // ------------------------------------------- page 3: loss of income
    d.disponi(QStringLiteral("Frame15(0)"), {
        {"!", {"optTipoRedditoGenerica(0) + @lblTipoRedditoGenerica(0)", "txtRedditoEffettivo(0)", "txtRedditoEffettivo(1)", "?13"}},
        {"!", {"optTipoRedditoGenerica(1) + @lblTipoRedditoGenerica(1)", "|optTriploPensione*2", "?33"}},
        {"!", {"@lblDPat(25)", "txtTriploPensione(0)", "txtTriploPensione(1)"}},
    });
    d.disponi(QStringLiteral("frmIncapacitàSpecifica"), {
        {"@lblDPat(24)|Applica", {"=optApplicaDPIP*2"}},
        {"@lblDPat(5)|Invalidità specifica (punti)", {"txtInvaliditàSpecifica"}},
        {"@lblDPat(0)|Tavola attuariale di sopravvivenza da utilizzare", {"cboTavolaSopravvivenza*2", "?49"}},
        {"", {"lblDPat(41)*2"}},
        {"@lblDPat(2)|Coefficiente di sopravvivenza", {"txtCoefficienteSopravvivenza"}},
        {"@lblDPat(1)|Scarto tra vita lavorativa e vita fisica (%)", {"txtScarto"}},
        {"@lblDPat(6) + @lblDPat(22)", importo("txtDPSpecifica")},
    });
    {
        Righe t{{"@lblDPat(21)|Applica", {"=optApplicaDPIT*4"}}};
        const char *etichette[5][3] = {{"17", "7", "8"}, {"18", "9", "10"}, {"19", "11", "12"}, {"20", "13", "14"}, {"44", "43", "42"}};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i);
            t.push_back({QStringLiteral("@lblDPat(%1)|Temporanea %2").arg(QString::fromLatin1(etichette[i][0])).arg(i + 1),
                         {QStringLiteral("@lblDPat(%1)|Giorni").arg(QString::fromLatin1(etichette[i][1])), "txtDPGiorniIT(" + n + ")",
                          QStringLiteral("@lblDPat(%1)|%").arg(QString::fromLatin1(etichette[i][2])), "txtDPPercentualeIT(" + n + ")",
                          "txtDPParzialeITE(" + n + ")", "txtDPParzialeITL(" + n + ")"}});
        }
        t.push_back({"@lblDPat(16) + @lblDPat(23)", {"", "", "", "", "txtDPTemporanea(0)", "txtDPTemporanea(1)"}});
        d.disponi(QStringLiteral("frmDPInabilitàTemporanea"), t);
    }
    d.disponi(QStringLiteral("Frame15(2)"), {
        {"!", {"=optQuotaReddito", "txtNumReddito + @lblDPat(27)|/ + txtDenReddito"}},
    });
    d.disponi(QStringLiteral("Frame15(1)"), {
        {"!", {"Frame15(2)*3"}},
        {"#Quota di reddito annuale del defunto destinata al congiunto", {"txtDPRedditoCongiunto(0)", "txtDPRedditoCongiunto(1)"}},
    });
    d.disponi(QStringLiteral("Frame15(3)"), {
        {"!", {"optDPTipoPerditaReddito(0) + @lblDPat(39)|Liquidazione della perdita capitalizzata per X anni*4"}},
        {"@lblDPat(29)|Numero di ANNI e MESI per cui il reddito deve essere considerato",
         {"txtPerditaAnni + @lblDPat(36)|anni + txtPerditaMesi + @lblDPat(37)|mesi*2"}},
        {"@lblDPat(30)|al tasso annuo", {"txtTassoAnnuo + #%*2"}},
        {"@lblDPat(26)|Capitalizzazione del reddito futuro a valore attuale", {}},
        {"@lblDPat(40)|Danno da perdita di reddito del defunto", {"txtDPRedditoCongiunto(2)", "txtDPRedditoCongiunto(3)"}},
        {"!", {"optDPTipoPerditaReddito(1) + @lblDPat(34)|Liquidazione della perdita con capitalizzazione vitalizia*4"}},
        {"@lblDPat(31)|Tavola attuariale di sopravvivenza da utilizzare", {"cboTavolaSopravvivenzaReddito*2"}},
        {"@lblDPat(32)|Coefficiente di sopravvivenza", {"txtCoefficienteSopravvivenzaReddito"}},
        {"@lblDPat(33)|Danno da perdita di reddito del defunto", {"txtDPRedditoCongiunto(4)", "txtDPRedditoCongiunto(5)"}},
        {"!", {"optDPTipoPerditaReddito(2) + @lblDPat(38)|Liquidazione forfettaria della perdita*4"}},
        {"@lblDPat(35)|Importo forfettario", importo("txtForfaitReddito")},
    });
    d.disponi(QStringLiteral("pctTab(3)"), {
        {"!", {"Frame15(0)", "frmDPInabilitàTemporanea + Frame15(3)", "cmdHelpScheda(2)"}},
        {"!", {"frmIncapacitàSpecifica + Frame15(1)"}},
        {"!", {"@lblDPat(15) + txtTotaleVizarPatrimoniale(0) + txtTotaleVizarPatrimoniale(1)*2"}},
    });
    d.titolo(QStringLiteral("Frame15(0)"), {"?13"});
    d.titolo(QStringLiteral("frmIncapacitàSpecifica"), {"?14"});
    d.titolo(QStringLiteral("frmDPInabilitàTemporanea"), {"?15"});
    d.titolo(QStringLiteral("Frame15(1)"), {"?36"});
    d.titolo(QStringLiteral("Frame15(3)"), {"?38"});

    // ------------------------------------------ page 4: material damages
    d.disponi(QStringLiteral("frmDanniMateriali(0)"), {
        {"!", {"grdDanniMateriali*3"}},
        {"!", {"#Per inserire i dati posizionarsi con il cursore nella casella"}},
        {"!", {"#Confermare con i tasti TAB o INVIO"}},
        {"!", {"#Dopo aver terminato una riga, per inserire una nuova riga premere due volte INVIO"}},
    });
    d.disponi(QStringLiteral("frmDanniMateriali(1)"), {
        {"", euroLire},
        {"#Spese mediche", importo("txtDMSpeseMediche")},
        {"#Danni a cose", importo("txtDMDanniACose")},
        {"#Altre spese", importo("txtDMAltreSpese")},
        {"#Spese legali", importo("txtDMSpeseLegali")},
        {"#Somma dei danni materiali", importo("txtSommaDM")},
        {"@lblDMat(10)", importo("txtTotaleDanniMateriali")},
    });
    d.disponi(QStringLiteral("pctTab(4)"), {
        {"!", {"frmDanniMateriali(0)", "cmdHelpScheda(3)"}},
        {"!", {"frmDanniMateriali(1)"}},
    });
    d.titolo(QStringLiteral("frmDanniMateriali(0)"), {"?11"});

    // --------------------------------------------- page 5: other damages
    {
        Righe t{{"!", {"", "#Causale del danno", "#€.", "#Lit."}}};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i);
            t.push_back({QStringLiteral("#%1)").arg(QChar(u'A' + i)),
                         {"txtAltriDanniDescrizione(" + n + ")", "txtAltriDanniImportoE(" + n + ")", "txtAltriDanniImportoL(" + n + ")"}});
        }
        t.push_back({"#Somma altri danni", {"", "txtSommaAltriDanni(0)", "txtSommaAltriDanni(1)"}});
        t.push_back({"@lblAltriDanni(11)", {"", "txtTotaleAltriDanni(0)", "txtTotaleAltriDanni(1)"}});
        t.push_back({"!", {"#( N.B.: gli importi vanno inseriti per intero ed alla data del sinistro )*4"}});
        d.disponi(QStringLiteral("frmAltriDanni"), t);
    }
    d.disponi(QStringLiteral("pctTab(5)"), {{"!", {"frmAltriDanni", "cmdHelpScheda(4)"}}});
    d.titolo(QStringLiteral("frmAltriDanni"), {"?16"});

    // -------------------------------------------------- page 6: advances
    d.disponi(QStringLiteral("frmAcconti(0)"), {{"!", {"|optImputazione"}}});
    d.disponi(QStringLiteral("frmAcconti(1)"), {
        {"!", {"grdAcconti"}},
        {"!", {"lblAcconti(0)"}},
        {"!", {"lblAcconti(1)"}},
        {"!", {"lblAcconti(2)"}},
    });
    d.disponi(QStringLiteral("pctTab(6)"), {
        {"!", {"@lblAcconti(7) + txtTotaleAcconti(0) + txtTotaleAcconti(1)", "cmdHelpScheda(5)"}},
        {"!", {"frmAcconti(0)"}},
        {"!", {"frmAcconti(1)"}},
    });
    d.titolo(QStringLiteral("frmAcconti(0)"), {"?27"});
    d.titolo(QStringLiteral("frmAcconti(1)"), {"?29"});

    // --------------------------------------------------- page 7: summary
    d.disponi(QStringLiteral("frmRiep(0)"), {
        {"@lblRiep(0)", conAltro(importo("txtRiepilogoDBPerm"), conAltro(importo("txtDevalutazioneFineTemporanea"), {"?17"}))},
        {"@lblRiep(1)", {"", "", "lblRiep(8)*2"}},
        {"@lblRiep(2)", {"txtRiepilogoDBTemp(0)", "txtRiepilogoDBTemp(1)", "txtDevalutazioneDataSinistroE(0)", "txtDevalutazioneDataSinistroL(0)"}},
        {"@lblRiep(6)", {}},
        {"@lblRiep(3) + @lblRiep(29)", {"txtRiepilogoDM(0)", "txtRiepilogoDM(1)", "txtDevalutazioneDataSinistroE(1)", "txtDevalutazioneDataSinistroL(1)"}},
        {"@lblRiep(14)", {"", "", "lblRiep(9)*2"}},
    });
    d.disponi(QStringLiteral("frmRiep(5)"), {
        {"@lblRiep(22)", {"txtRiepilogoMorte(0)", "txtRiepilogoMorte(1)", "txtRiepilogoMorte(2)", "txtRiepilogoMorte(3)", "?35"}},
        {"@lblRiep(21)", {"", "", "lblRiep(11)*2"}},
        {"@lblRiep(25)", {"txtRiepilogoCongiunto(0)", "txtRiepilogoCongiunto(1)", "txtRiepilogoCongiunto(2)", "txtRiepilogoCongiunto(3)"}},
        {"@lblRiep(24)", {"", "", "lblRiep(23)*2"}},
        {"@lblRiep(26)", {"txtRiepilogoCongiunto(4)", "txtRiepilogoCongiunto(5)", "txtRiepilogoCongiunto(6)", "txtRiepilogoCongiunto(7)"}},
        {"@lblRiep(27)", {"", "", "lblRiep(28)*2"}},
    });
    d.disponi(QStringLiteral("frmRiep(2)"), {
        {"@lblRiep(4)", {"txtRIepilogoDP(0)", "txtRIepilogoDP(1)", "txtDevalutazioneDataSinistroE(2)", "txtDevalutazioneDataSinistroL(2)", "?19"}},
        {"@lblRiep(15)", {}},
        {"@lblRiep(7)", {"txtRiepilogoAltriDanni(0)", "txtRiepilogoAltriDanni(1)", "txtDevalutazioneDataSinistroE(3)",
                         "txtDevalutazioneDataSinistroL(3)"}},
        {"@lblRiep(10)", {"", "", "lblRiep(16)*2"}},
    });
    d.disponi(QStringLiteral("frmRiep(3)"), {
        {"@lblRiep(5)", conAltro(importo("txtRiepilogoDMat"), conAltro(importo("txtRiepilogoDMat2"), {"?20"}))},
        {"@lblRiep(17)", {"", "", "Label1*2"}},
    });
    d.disponi(QStringLiteral("frmRiep(4)"), {
        {"@lblRiep(19)", conAltro(importo("txtRiepilogoAcconti"), conAltro(importo("txtRiepilogoAcconti2"), {"?32"}))},
        {"@lblRiep(18)", {"", "", "Label2*2"}},
    });
    for (const char *nome : {"frmRiepIntestazione", "frmRiepTotali"})
        registra(new QWidget(pctTab[7]), QString::fromLatin1(nome));
    d.disponi(QStringLiteral("frmRiepIntestazione"), {
        {"", {"lblRiep(12)*2", "lblRiep(13)*2"}},
        {"", {"#EURO", "#LIRE", "#EURO", "#LIRE"}},
    });
    d.disponi(QStringLiteral("frmRiepTotali"), {
        {"@lblRiep(20)", {"txtTotaleLiquidazioneDanni(0)", "txtTotaleLiquidazioneDanni(1)", "txtTotaleLiquidazioneAestimatio(0)",
                          "txtTotaleLiquidazioneAestimatio(1)"}},
        {"@lblNonCalcolareAestimatio", {"chkNonCalcolareAestimatio*2"}},
    });
    d.disponi(QStringLiteral("pctTab(7)"), {
        {"!", {"frmRiepIntestazione", "cmdHelpScheda(6)"}},
        {"!", {"frmRiep(0) + frmRiep(5)"}},
        {"!", {"frmRiep(2)"}},
        {"!", {"frmRiep(3)"}},
        {"!", {"frmRiep(4)"}},
        {"!", {"frmRiepTotali"}},
    });

    // ------------------------------------- page 8: revaluation and interest
    d.disponi(QStringLiteral("frmIndiciISTAT"), {{"!", {"lblRivalutazione(12)", "?30"}}, {"!", {"|optIndiceISTAT*2"}}});
    d.disponi(QStringLiteral("Frame11"), {{"!", {"=optApplicaRivalutazione"}}, {"!", {"frmIndiciISTAT"}}});
    d.disponi(QStringLiteral("frmTasso"), {{"!", {"optTasso(0)*3"}}, {"!", {"optTasso(1)", "txtTassoLibero", "#%"}}});
    d.disponi(QStringLiteral("frmMontante"), {{"!", {"|optSuQualeCapitale"}}});
    d.disponi(QStringLiteral("frmPeriodicità"), {{"!", {"|optFrequenzaRivalutazione"}}});
    d.disponi(QStringLiteral("Frame13"), {{"!", {"=optApplicaInteressi*3"}}, {"!", {"frmTasso", "frmMontante", "frmPeriodicità"}}});
    d.disponi(QStringLiteral("frmRisultato"), {
        {"", {"lblRivalutazione(0)", "lblRivalutazione(1)"}},
        {"@lblRivalutazione(2)", importo("txtImportoE").mid(0, 1) + importo("txtImporto").mid(0, 1)},
        {"@lblRivalutazione(4) + @lblRivalutazione(11) + @lblRivalutazione(13)", {"txtImportoE(2)", "txtImporto(2)"}},
        {"@lblRivalutazione(5) + @lblRivalutazione(14)", {"txtImportoE(3)", "txtImporto(3)"}},
        {"@lblRivalutazione(6)", {"txtImportoE(4)", "txtImporto(4)"}},
        {"@lblRivalutazione(3)", {"txtImportoE(1)", "txtImporto(1)"}},
        {"@lblRivalutazione(7)", {"txtImportoE(5)", "txtImporto(5)"}},
        {"@lblRivalutazione(8)", {"txtImportoE(6)", "txtImporto(6)"}},
        {"!", {"lblRivalutazione(9) + lblRivalutazione(10)*3"}},
        {"!", {"shpMessaggio*3"}},
    });
    d.disponi(QStringLiteral("pctTab(8)"), {
        {"!", {"Frame11", "Frame13", "cmdHelpScheda(7)"}},
        {"!", {"frmRisultato*2"}},
        {"!", {"cmdPulsante(9) + cmdPulsante(10) + cmdRipartizione*2"}},
    });
    d.titolo(QStringLiteral("Frame11"), {"?21"});
    d.titolo(QStringLiteral("Frame13"), {"?22"});
    d.titolo(QStringLiteral("frmTasso"), {"?26"});
    d.titolo(QStringLiteral("frmMontante"), {"?25"});
    d.titolo(QStringLiteral("frmPeriodicità"), {"?23"});
    d.titolo(QStringLiteral("frmRisultato"), {"?24"});

    // -------------------------------------------------- page 9: printing
    d.disponi(QStringLiteral("frmStampe"), {
        {"!", {"|optStampe*2"}},
        {"!", {"cmdPulsante(4)", "?39"}},
        {"!", {"cmdPulsante(15)", "?40"}},
        {"!", {"cmdPulsante(16)", "?41"}},
        {"!", {"cmdPulsante(19)", "?44"}},
    });
    d.disponi(QStringLiteral("pctTab(9)"), {{"!", {"frmStampe", "cmdHelpScheda(8)"}}});

    d.raccogliResti();
    ImpostaRegoleCampi();
}

void CalcoloVizar::ImpostaRegoleCampi()
{
    const QFontMetrics fm(font());
    const int importo = fm.horizontalAdvance(QStringLiteral("€ 9.999.999.999,99")) + 14;
    const int corto = fm.horizontalAdvance(QStringLiteral("99999,99")) + 14;
    const int data = fm.horizontalAdvance(QStringLiteral("00-00-00000")) + 14;
    for (auto it = m_controlli.cbegin(); it != m_controlli.cend(); ++it) {
        const QString &nome = it.key();
        if (auto *d = qobject_cast<CampoData *>(it.value())) {
            d->setFixedWidth(data);
        } else if (auto *t = qobject_cast<QLineEdit *>(it.value())) {
            if (reTesto.match(nome).hasMatch()) {
                t->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('x')) * 34);
            } else {
                t->setFixedWidth(reCorto.match(nome).hasMatch() ? corto : importo);
                t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        } else if (auto *c = qobject_cast<QComboBox *>(it.value())) {
            c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            c->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('x')) * 34);
        }
    }
}
