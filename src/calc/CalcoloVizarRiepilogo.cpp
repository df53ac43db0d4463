// The summary of the damages at the accident date, the revaluation and
// interest options, the aestimatio switch, the other damages and the
// advance total.

#include "calc/CalcoloVizar.h"
#include "calc/ScritturaCampi.h"

#include "calc/Aestimatio.h"
#include "calc/FormuleCalcoloVizar.h"
#include "calc/ImportiControllati.h"
#include "calc/PassiProcedura.h"
#include "core/Date.h"
#include "core/Valori.h"
#include "db/Archivio.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/GrigliaMovimenti.h"
#include "ui/Segnalazioni.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTimer>

namespace {

// Enter on an option moves on without changing the choice; Tab out of the
// frequencies, the last group of the page, goes back to the revaluation.
class TastiOpzioni : public QObject
{
public:
    TastiOpzioni(CalcoloVizar *finestra, QVector<QRadioButton *> ritorno) : QObject(finestra), m_ritorno(std::move(ritorno)) {}
    QVector<QWidget *> ultimi;

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(evento);
        auto *w = static_cast<QWidget *>(oggetto);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // As a Tab.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &tab);
            return true;
        }
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier && ultimi.contains(w)) {
            for (QRadioButton *o : std::as_const(m_ritorno))
                if (o->isChecked()) {
                    o->setFocus(Qt::TabFocusReason);
                    return true;
                }
        }
        return false;
    }

private:
    QVector<QRadioButton *> m_ritorno;
};

void abilita(const QVector<QRadioButton *> &opzioni, bool si)
{
    for (QRadioButton *o : opzioni)
        o->setEnabled(si);
}

// A lire amount: shown in whole lire, its fraction (a share of a lire sum)
// held by the field.
void scriviLire(QLineEdit *t, Money v) { ScriviImporto(t, v); }
// The lire twin of a euro element: the next element, the lire of the euro
// figure as the element shows it (the same euro figure has the same lire in
// the summary, the movement detail and the reports).
void gemello(const QVector<QLineEdit *> &a, int i) { scriviLire(a[i + 1], EuroInLire(ImportoMostrato(a[i]))); }

// The computed fields refuse every key but copy their value on Ctrl+C
// (Ctrl alone); the focus of an other-damages amount tells which twin the
// user is typing; Tab from the last other-damages field goes back to the first.
class TastiCampi : public QObject
{
public:
    explicit TastiCampi(QObject *padre) : QObject(padre) {}
    QSet<QObject *> calcolati;
    QHash<QObject *, std::function<void()>> fuoco;
    QHash<QObject *, QWidget *> tabVerso;

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            if (const auto f = fuoco.value(oggetto))
                f();
            return false;
        }
        if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease)
            return false;
        auto *k = static_cast<QKeyEvent *>(evento);
        if (evento->type() == QEvent::KeyPress && k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier)
            if (QWidget *verso = tabVerso.value(oggetto)) {
                verso->setFocus(Qt::TabFocusReason);
                return true;
            }
        if (!calcolati.contains(oggetto))
            return false;
        const auto mod = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (k->key() == Qt::Key_C && mod & Qt::ControlModifier) {
            if (mod == Qt::ControlModifier)
                QGuiApplication::clipboard()->setText(static_cast<QLineEdit *>(oggetto)->text());
            return true;
        }
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
            return true;
        return evento->type() == QEvent::KeyPress && !k->text().isEmpty() && k->text().at(0).isPrint();
    }
};

} // namespace

void CalcoloVizar::CollegaGestoriRiepilogo()
{
    CollegaClick(QStringLiteral("optApplicaRivalutazione"), QStringLiteral("optApplicaRivalutazione_Click"),
                 [this](int i) { optApplicaRivalutazione_Click(i); });
    CollegaClick(QStringLiteral("optApplicaInteressi"), QStringLiteral("optApplicaInteressi_Click"),
                 [this](int i) { optApplicaInteressi_Click(i); });
    CollegaClick(QStringLiteral("optSuQualeCapitale"), QStringLiteral("optSuQualeCapitale_Click"),
                 [this](int i) { optSuQualeCapitale_Click(i); });
    CollegaClick(QStringLiteral("optTasso"), QStringLiteral("optTasso_Click"), [this](int i) { optTasso_Click(i); });
    CollegaClick(QStringLiteral("optIndiceISTAT"), QStringLiteral("optIndiceISTAT_Click"), [this](int) { Modificata(); });
    CollegaClick(QStringLiteral("optFrequenzaRivalutazione"), QStringLiteral("optFrequenzaRivalutazione_Click"),
                 [this](int) { Modificata(); });
    CollegaClick(QStringLiteral("optImputazione"), QStringLiteral("optImputazione_Click"),
                 [this](int i) { optImputazione_Click(i); });
    CollegaClick(QStringLiteral("chkNonCalcolareAestimatio"), QStringLiteral("chkNonCalcolareAestimatio_Click"),
                 [this](int) { chkNonCalcolareAestimatio_Click(); });
    txtTassoLibero->setEnabled(false);

    auto *tasti = new TastiOpzioni(this, optApplicaRivalutazione);
    for (const QVector<QRadioButton *> *g : {&optApplicaRivalutazione, &optIndiceISTAT, &optApplicaInteressi, &optTasso,
                                             &optSuQualeCapitale, &optFrequenzaRivalutazione, &optImputazione})
        for (QRadioButton *o : *g)
            o->installEventFilter(tasti);
    txtTassoLibero->installEventFilter(tasti);
    for (QRadioButton *o : std::as_const(optFrequenzaRivalutazione))
        tasti->ultimi << o;

    // The advance total: its lire twin, then the summary.
    connect(txtTotaleAcconti[0], &QLineEdit::textChanged, this, [this] {
        scriviLire(txtTotaleAcconti[1], EuroInLire(ImportoMostrato(txtTotaleAcconti[0])));
        CopiaImporto(txtRiepilogoAcconti[0], txtTotaleAcconti[0]);
    });

    // The summary's arrays, each element to its array's handler.
    const std::pair<QVector<QLineEdit *> *, void (CalcoloVizar::*)(int)> riepilogo[] = {
        {&txtRiepilogoDBPerm, &CalcoloVizar::txtRiepilogoDBPerm_Change},
        {&txtRiepilogoDBTemp, &CalcoloVizar::txtRiepilogoDBTemp_Change},
        {&txtRiepilogoDM, &CalcoloVizar::txtRiepilogoDM_Change},
        {&txtRIepilogoDP, &CalcoloVizar::txtRIepilogoDP_Change},
        {&txtRiepilogoAltriDanni, &CalcoloVizar::txtRiepilogoAltriDanni_Change},
        {&txtRiepilogoDMat, &CalcoloVizar::txtRiepilogoDMat_Change},
        {&txtRiepilogoDMat2, &CalcoloVizar::txtRiepilogoDMat2_Change},
        {&txtRiepilogoAcconti, &CalcoloVizar::txtRiepilogoAcconti_Change},
        {&txtRiepilogoAcconti2, &CalcoloVizar::txtRiepilogoAcconti2_Change},
        {&txtDevalutazioneDataSinistroE, &CalcoloVizar::txtDevalutazioneDataSinistroE_Change},
        {&txtDevalutazioneDataSinistroL, &CalcoloVizar::txtDevalutazioneDataSinistroL_Change},
        {&txtDevalutazioneFineTemporanea, &CalcoloVizar::txtDevalutazioneFineTemporanea_Change},
        {&txtRiepilogoMorte, &CalcoloVizar::txtRiepilogoMorte_Change},
        {&txtRiepilogoCongiunto, &CalcoloVizar::txtRiepilogoCongiunto_Change},
        {&txtDMSpeseMediche, &CalcoloVizar::txtDMCategoria_Change},
        {&txtDMDanniACose, &CalcoloVizar::txtDMCategoria_Change},
        {&txtDMAltreSpese, &CalcoloVizar::txtDMCategoria_Change},
        {&txtDMSpeseLegali, &CalcoloVizar::txtDMCategoria_Change},
        {&txtAltriDanniDescrizione, &CalcoloVizar::txtAltriDanniDescrizione_Change},
        {&txtAltriDanniImportoE, &CalcoloVizar::txtAltriDanniImportoE_Change},
        {&txtAltriDanniImportoL, &CalcoloVizar::txtAltriDanniImportoL_Change}};
    for (const auto &[array, gestore] : riepilogo)
        for (int i = 0; i < array->size(); ++i)
            connect((*array)[i], &QLineEdit::textChanged, this, [this, i, g = gestore] { (this->*g)(i); });
    for (int i = 0; i < 2; ++i) {
        connect(txtTotaleDanniMateriali[i], &QLineEdit::textChanged, this,
                [this, i] { CopiaImporto(txtRiepilogoDMat[i], txtTotaleDanniMateriali[i]); });
        connect(txtSommaAltriDanni[i], &QLineEdit::textChanged, this, [this] { TotaleAltriDanniAQuota(); });
        connect(txtTotaleAltriDanni[i], &QLineEdit::textChanged, this,
                [this, i] { CopiaImporto(txtRiepilogoAltriDanni[i], txtTotaleAltriDanni[i]); });
    }
    connect(txtTotaleLiquidazioneAestimatio[0], &QLineEdit::textChanged, this,
            [this] { scriviLire(txtTotaleLiquidazioneAestimatio[1], EuroInLire(ImportoMostrato(txtTotaleLiquidazioneAestimatio[0]))); });

    auto *campi = new TastiCampi(this);
    QVector<QLineEdit *> calcolati;
    for (const QVector<QLineEdit *> *a :
         {&txtRiepilogoDBPerm, &txtRiepilogoDBTemp, &txtRiepilogoDM, &txtRIepilogoDP, &txtRiepilogoAltriDanni,
          &txtRiepilogoDMat, &txtRiepilogoDMat2, &txtRiepilogoAcconti, &txtRiepilogoAcconti2, &txtRiepilogoMorte,
          &txtRiepilogoCongiunto, &txtDevalutazioneDataSinistroE, &txtDevalutazioneDataSinistroL,
          &txtDevalutazioneFineTemporanea, &txtTotaleLiquidazioneAestimatio, &txtTotaleLiquidazioneDanni, &txtDMSpeseMediche,
          &txtDMDanniACose, &txtDMAltreSpese, &txtDMSpeseLegali, &txtTotaleDanniMateriali, &txtSommaAltriDanni,
          &txtTotaleAltriDanni, &txtTotaleAcconti})
        calcolati << *a;
    for (QLineEdit *t : std::as_const(calcolati)) {
        t->installEventFilter(campi);
        campi->calcolati.insert(t);
    }
    // Each field of the other damages selects its text on the focus; an
    // amount also marks the currency typed.
    for (int i = 0; i < 5; ++i) {
        for (QLineEdit *t : {txtAltriDanniDescrizione[i], txtAltriDanniImportoE[i], txtAltriDanniImportoL[i]}) {
            t->installEventFilter(campi);
            const QString valuta = t == txtAltriDanniImportoE[i]   ? QStringLiteral("Euro")
                                   : t == txtAltriDanniImportoL[i] ? QStringLiteral("Lire")
                                                                   : QString();
            campi->fuoco.insert(t, [this, i, valuta, t] {
                if (!valuta.isEmpty())
                    arrValutaAltriDanni[std::size_t(i)] = valuta;
                QTimer::singleShot(0, t, [t] { SelezionaTesto(t); });
            });
        }
    }
    campi->tabVerso.insert(txtAltriDanniImportoL[4], txtAltriDanniDescrizione[0]);
}

// -------------------------------------------------------------- summary

namespace {
bool vuotaData(const CampoData *d) { return d->Testo() == strDataVuota; }
} // namespace

void CalcoloVizar::TotaleBase()
{
    const QVector<QLineEdit *> voci =
        bVizarDaMorte ? QVector<QLineEdit *>{txtRiepilogoMorte[0], txtRiepilogoCongiunto[0], txtRiepilogoCongiunto[4],
                                             txtRIepilogoDP[0], txtRiepilogoAltriDanni[0], txtRiepilogoDMat[0]}
                      : QVector<QLineEdit *>{txtRiepilogoDBPerm[0], txtRiepilogoDBTemp[0], txtRiepilogoDM[0], txtRIepilogoDP[0],
                                             txtRiepilogoAltriDanni[0], txtRiepilogoDMat[0]};
    Money euro;
    for (QLineEdit *c : voci)
        euro += ImportoMostrato(c);
    // The numbers are held; the boxes show them. The euro total is the sum of
    // the items as the column shows them, so it is the sum of its lines; the
    // lire total is the conversion of that euro total, to the cent as shown
    // (never of a sum the user cannot read), written whichever element
    // changed (a lire twin's change included) and in whatever order the twins
    // were written: the same figure after typing and after the case is
    // reopened.
    curTotaleLiquidazioneDanniE = euro;
    curTotaleLiquidazioneDanniL = EuroInLire(euro);
    txtTotaleLiquidazioneDanni[0]->setText(QStringLiteral("€ ") + euro.formatItalian(2));
    txtTotaleLiquidazioneDanni[1]->setText(QStringLiteral("L ") + curTotaleLiquidazioneDanniL.formatItalian(0));
}

void CalcoloVizar::TotaleAestimatio(int Index)
{
    const QVector<QLineEdit *> voci =
        bVizarDaMorte
            ? (Index == 0 ? QVector<QLineEdit *>{txtRiepilogoMorte[2], txtRiepilogoCongiunto[2], txtRiepilogoCongiunto[6],
                                                 txtDevalutazioneDataSinistroE[2], txtDevalutazioneDataSinistroE[3], txtRiepilogoDMat2[0]}
                          : QVector<QLineEdit *>{txtRiepilogoMorte[3], txtRiepilogoCongiunto[3], txtRiepilogoCongiunto[7],
                                                 txtDevalutazioneDataSinistroL[2], txtDevalutazioneDataSinistroL[3], txtRiepilogoDMat2[1]})
            : (Index == 0 ? QVector<QLineEdit *>{txtDevalutazioneFineTemporanea[0], txtDevalutazioneDataSinistroE[0],
                                                 txtDevalutazioneDataSinistroE[1], txtDevalutazioneDataSinistroE[2],
                                                 txtDevalutazioneDataSinistroE[3], txtRiepilogoDMat2[0]}
                          : QVector<QLineEdit *>{txtDevalutazioneFineTemporanea[1], txtDevalutazioneDataSinistroL[0],
                                                 txtDevalutazioneDataSinistroL[1], txtDevalutazioneDataSinistroL[2],
                                                 txtDevalutazioneDataSinistroL[3], txtRiepilogoDMat2[1]});
    // The items as the column shows them: the total is the sum of its lines
    // and the amount the ledger starts from (row A of the result panel).
    Money t;
    for (QLineEdit *c : voci)
        t += ImportoMostrato(c);
    if (Index == 0) {
        ScriviImporto(txtTotaleLiquidazioneAestimatio[0], t);
    } else {
        scriviLire(txtTotaleLiquidazioneAestimatio[1], t);
    }
}

// The revaluation step of a first-column item: with a table and an accident
// date the routine moves the amount into the second column and the caption
// names the move; a missing index or table date is reported, the second
// column left empty.
void CalcoloVizar::PassoRivalutazione(const std::function<double()> &routine, QLabel *didascalia, int tipo, Money importoVoce)
{
    if (cboTabella->currentText().isEmpty() || vuotaData(txtDataSinistro))
        return;
    double p = 0;
    try {
        p = routine();
    } catch (const std::exception &e) {
        SegnalaErroreCalcolo(e, QStringLiteral("CalcoloVizar"), QStringLiteral("Riepilogo"), 0);
        return;
    }
    const auto tabella = DecorrenzaTabella(dbArchivio(), cboTabella->currentText());
    if (!tabella)
        return;
    switch (tipo) {
    case 0:   // to the end of the temporary disability
        didascalia->setText(DidascaliaFineTemporanea(DataFineInvaliditàTemporanea(), *tabella, p));
        break;
    case 1:   // temporary and moral damage: the caption keeps its text for no amount
        if (importoVoce > Money())
            didascalia->setText(DidascaliaDataSinistro(txtDataSinistro->Testo(), *tabella, p, true));
        break;
    default:  // the death items
        didascalia->setText(DidascaliaDataSinistro(txtDataSinistro->Testo(), *tabella, p, false));
        break;
    }
}

void CalcoloVizar::txtRiepilogoDBPerm_Change(int Index)
{
    if (bVizarDaMorte)
        return;
    if (Index == 0) {
        gemello(txtRiepilogoDBPerm, 0);
        const Money a = ValoreCampo(txtRiepilogoDBPerm[0]);
        PassoRivalutazione([this, a] { return RivalutaAllaFineTemporanea(a, false); }, lblRiep[8], 0, a);
    }
    TotaleBase();
}

void CalcoloVizar::txtRiepilogoDBTemp_Change(int Index)
{
    if (bVizarDaMorte)
        return;
    if (Index == 0) {
        gemello(txtRiepilogoDBTemp, 0);
        const Money a = ValoreCampo(txtRiepilogoDBTemp[0]);
        PassoRivalutazione([this, a] { return RivalutaAllaDataSinistro(a, 0, false); }, lblRiep[9], 1, a);
    }
    TotaleBase();
}

void CalcoloVizar::txtRiepilogoDM_Change(int Index)
{
    if (bVizarDaMorte)
        return;
    if (Index == 0) {
        gemello(txtRiepilogoDM, 0);
        const Money a = ValoreCampo(txtRiepilogoDM[0]);
        PassoRivalutazione([this, a] { return RivalutaAllaDataSinistro(a, 1, false); }, lblRiep[9], 1, a);
    }
    TotaleBase();
}

void CalcoloVizar::txtRIepilogoDP_Change(int Index)
{
    if (Index == 0) {
        gemello(txtRIepilogoDP, 0);
        CopiaImporto(txtDevalutazioneDataSinistroE[2], txtRIepilogoDP[0]);
    }
    TotaleBase();
}

void CalcoloVizar::txtRiepilogoAltriDanni_Change(int Index)
{
    CopiaImporto((Index == 0 ? txtDevalutazioneDataSinistroE : txtDevalutazioneDataSinistroL)[3], txtRiepilogoAltriDanni[Index]);
    TotaleBase();
}

void CalcoloVizar::txtRiepilogoDMat_Change(int Index)
{
    if (Index == 0) {
        CopiaImporto(txtRiepilogoDMat2[0], txtRiepilogoDMat[0]);
        gemello(txtRiepilogoDMat, 0);
    }
    TotaleBase();
}

void CalcoloVizar::txtRiepilogoDMat2_Change(int Index)
{
    if (Index == 0)
        gemello(txtRiepilogoDMat2, 0);
    TotaleAestimatio(Index);
}

void CalcoloVizar::txtRiepilogoAcconti_Change(int Index)
{
    if (Index != 0)
        return;
    CopiaImporto(txtRiepilogoAcconti2[0], txtRiepilogoAcconti[0]);
    gemello(txtRiepilogoAcconti, 0);
}

void CalcoloVizar::txtRiepilogoAcconti2_Change(int Index)
{
    if (Index == 0)
        gemello(txtRiepilogoAcconti2, 0);
}

void CalcoloVizar::txtDevalutazioneDataSinistroE_Change(int Index)
{
    scriviLire(txtDevalutazioneDataSinistroL[Index], EuroInLire(ImportoMostrato(txtDevalutazioneDataSinistroE[Index])));
    TotaleAestimatio(0);
}

void CalcoloVizar::txtDevalutazioneDataSinistroL_Change(int) { TotaleAestimatio(1); }

void CalcoloVizar::txtDevalutazioneFineTemporanea_Change(int Index)
{
    if (Index == 0)
        gemello(txtDevalutazioneFineTemporanea, 0);
    TotaleAestimatio(Index);
}

void CalcoloVizar::txtRiepilogoMorte_Change(int Index)
{
    if (!bVizarDaMorte || Index % 2 != 0)
        return;
    gemello(txtRiepilogoMorte, Index);
    if (Index == 0) {
        const Money a = ValoreCampo(txtRiepilogoMorte[0]);
        PassoRivalutazione([this, a] { return RivalutaMorteAllaDataSinistro(a, false); }, lblRiep[11], 2, a);
        TotaleBase();
    } else {
        TotaleAestimatio(0);
    }
}

void CalcoloVizar::txtRiepilogoCongiunto_Change(int Index)
{
    if (!bVizarDaMorte)
        return;
    switch (Index) {
    case 0:
    case 4: {
        gemello(txtRiepilogoCongiunto, Index);
        const Money a = ValoreCampo(txtRiepilogoCongiunto[Index]);
        if (Index == 0)
            PassoRivalutazione([this, a] { return RivalutaCongiuntoAllaFineTemporanea(a, false); }, lblRiep[23], 0, a);
        else
            PassoRivalutazione([this, a] { return RivalutaCongiuntoAllaDataSinistro(a, false); }, lblRiep[28], 2, a);
        TotaleBase();
        break;
    }
    case 2:
    case 6:
        gemello(txtRiepilogoCongiunto, Index);
        TotaleAestimatio(0);
        break;
    case 1:
    case 5:
        TotaleBase();
        break;
    default:
        TotaleAestimatio(1);
        break;
    }
}

// ------------------------------------------- material and other damages

void CalcoloVizar::txtDMCategoria_Change(int)
{
    // The totals are of the euro column; their lire are the euro totals as
    // shown, converted (never the sum of the category lire, which may differ
    // by a lira from the twin the summary shows for the same euro figure).
    const Money s = SommaControllata({ValoreCampo(txtDMSpeseMediche[0]), ValoreCampo(txtDMDanniACose[0]),
                                      ValoreCampo(txtDMAltreSpese[0]), ValoreCampo(txtDMSpeseLegali[0])});
    const Money t = ImportoAQuota(s, ValoreCampo(txtResponsabilitaDanneggiante));
    ScriviImporto(txtSommaDM[0], s);
    ScriviImporto(txtTotaleDanniMateriali[0], t);
    ScriviLire(txtSommaDM[1], s);
    ScriviLire(txtTotaleDanniMateriali[1], t);
}

void CalcoloVizar::TotaleAltriDanniAQuota()
{
    const Money t = ImportoAQuota(ValoreCampo(txtSommaAltriDanni[0]), ValoreCampo(txtResponsabilitaDanneggiante));
    ScriviImporto(txtTotaleAltriDanni[0], t);
    ScriviLire(txtTotaleAltriDanni[1], t);
}

void CalcoloVizar::txtAltriDanniDescrizione_Change(int Index)
{
    Modificata();
    if (txtAltriDanniDescrizione[Index]->text().isEmpty()) {
        ScriviImporto(txtAltriDanniImportoE[Index], Money());
        scriviLire(txtAltriDanniImportoL[Index], Money());
    }
}

void CalcoloVizar::SommeAltriDanni()
{
    Money e;
    for (int i = 0; i < 5; ++i)
        e += ValoreCampo(txtAltriDanniImportoE[i]);
    ScriviImporto(txtSommaAltriDanni[0], e);
    // The lire of the euro total as shown, as every other total's.
    ScriviLire(txtSommaAltriDanni[1], e);
}

void CalcoloVizar::txtAltriDanniImportoE_Change(int Index)
{
    // While a case loads both stored amounts are written as they are: no
    // twin is converted from the other.
    const bool caricamento = !m_rigaInCaricamento.isEmpty();
    if (!caricamento) {
        if (arrValutaAltriDanni[std::size_t(Index)] == QLatin1String("Lire"))
            return;
        Modificata();
        // As a numeric field: a write of the value it holds changes nothing.
        if (const Money l = EuroInLire(ValoreCampo(txtAltriDanniImportoE[Index])); l != ValoreCampo(txtAltriDanniImportoL[Index]))
            scriviLire(txtAltriDanniImportoL[Index], l);
    }
    SommeAltriDanni();
}

void CalcoloVizar::txtAltriDanniImportoL_Change(int Index)
{
    const bool caricamento = !m_rigaInCaricamento.isEmpty();
    if (!caricamento) {
        if (arrValutaAltriDanni[std::size_t(Index)] == QLatin1String("Euro"))
            return;
        Modificata();
        if (const Money e = LireInEuro(ValoreCampo(txtAltriDanniImportoL[Index])); e != ValoreCampo(txtAltriDanniImportoE[Index]))
            ScriviImporto(txtAltriDanniImportoE[Index], e);
    }
    SommeAltriDanni();
}

// ------------------------------------------------- revaluation and interest

void CalcoloVizar::optApplicaRivalutazione_Click(int Index)
{
    Modificata();
    const bool si = Index == 0;
    lblRivalutazione[12]->setEnabled(si);
    abilita(optIndiceISTAT, si);
    optSuQualeCapitale[0]->setEnabled(si && optApplicaInteressi[0]->isChecked());
    optSuQualeCapitale[1]->setEnabled(si && optApplicaInteressi[0]->isChecked());
    if (!si)
        optSuQualeCapitale[2]->setChecked(true);
    abilita(optFrequenzaRivalutazione, si && optSuQualeCapitale[0]->isChecked());
    bApplicaRivalutazione = optApplicaRivalutazione[0]->isChecked();
}

void CalcoloVizar::optApplicaInteressi_Click(int Index)
{
    Modificata();
    const bool si = Index == 0;
    optSuQualeCapitale[0]->setEnabled(si && optApplicaRivalutazione[0]->isChecked());
    optSuQualeCapitale[1]->setEnabled(si && optApplicaRivalutazione[0]->isChecked());
    optSuQualeCapitale[2]->setEnabled(si);
    if (optApplicaRivalutazione[1]->isChecked())
        optSuQualeCapitale[2]->setChecked(true);
    abilita(optTasso, si);
    txtTassoLibero->setEnabled(si && optTasso[1]->isChecked());
    abilita(optFrequenzaRivalutazione, optSuQualeCapitale[0]->isEnabled() && optSuQualeCapitale[0]->isChecked());
}

void CalcoloVizar::optSuQualeCapitale_Click(int Index)
{
    Modificata();
    abilita(optFrequenzaRivalutazione, Index == 0);
}

void CalcoloVizar::optTasso_Click(int Index)
{
    Modificata();
    txtTassoLibero->setEnabled(Index == 1);
    if (Index != 1)
        txtTassoLibero->setText(QStringLiteral("0,00"));
    else if (visibile())
        txtTassoLibero->setFocus();
}

void CalcoloVizar::optImputazione_Click(int Index)
{
    Modificata();
    const QString testo = Index == 0 ? QStringLiteral("ad Interessi") : QStringLiteral("al Capitale");
    for (int r = 1; r <= grdAcconti->rowCount(); ++r)
        CellaGriglia(grdAcconti, r, 4, testo);
}

// ---------------------------------------------------------------- aestimatio

void CalcoloVizar::chkNonCalcolareAestimatio_Click()
{
    Modificata();
    const bool spuntata = chkNonCalcolareAestimatio->isChecked();
    QVector<QLineEdit *> barrati;
    barrati << txtDevalutazioneFineTemporanea << txtDevalutazioneDataSinistroE << txtDevalutazioneDataSinistroL
            << txtRiepilogoMorte[2] << txtRiepilogoMorte[3] << txtRiepilogoCongiunto[2] << txtRiepilogoCongiunto[3]
            << txtRiepilogoCongiunto[6] << txtRiepilogoCongiunto[7] << txtRiepilogoDMat2 << txtTotaleLiquidazioneAestimatio
            << txtRiepilogoAcconti2;
    for (QLineEdit *t : std::as_const(barrati)) {
        QFont f = t->font();
        f.setStrikeOut(spuntata);
        t->setFont(f);
    }
    const QString didascalia = lblRivalutazione[2]->text();
    if (spuntata) {
        if (!optApplicaRivalutazione[1]->isChecked())
            optApplicaRivalutazione[1]->setChecked(true);
        else
            optApplicaRivalutazione_Click(1);
        lblRivalutazione[2]->setText(EstraiElemento(didascalia, QLatin1Char('('), 1)
                                     + QStringLiteral("(senza applicare la c.d. \"aestimatio\"):"));
        // Revaluation can be chosen again only for an accident after the
        // table's start of validity; a table without that date is reported
        // and the options stay as they are.
        const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
        if (sinistro.isValid() && cboTabella->currentIndex() >= 0) {
            PassiProcedura passo(QStringLiteral("chkNonCalcolareAestimatio_Click"));
            passo(3, [&] {
                const QDate decorrenza = Valore(DecorrenzaTabella(dbArchivio(), cboTabella->currentText()));
                abilita(optApplicaRivalutazione, sinistro > decorrenza);
                abilita(optIndiceISTAT, sinistro > decorrenza);
            });
        }
    } else {
        lblRivalutazione[2]->setText(QString(didascalia).remove(QStringLiteral("senza applicare la ")));
        abilita(optApplicaRivalutazione, true);
        abilita(optIndiceISTAT, optApplicaRivalutazione[0]->isChecked());
    }
    bApplicaRivalutazione = optApplicaRivalutazione[0]->isChecked();
}
