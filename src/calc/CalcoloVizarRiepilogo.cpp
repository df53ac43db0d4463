// The summary of the damages at the accident date, the revaluation and
// interest options, the aestimatio switch, the other damages and the
// advance total.

#include "calc/CalcoloVizar.h"

#include "calc/FormuleCalcoloVizar.h"
#include "core/Date.h"
#include "core/Valori.h"
#include "db/Archivio.h"
#include "tables/DatiTabelle.h"
#include "tables/LookupTribunali.h"
#include "ui/CampoData.h"
#include "ui/Controlli.h"
#include "ui/GrigliaMovimenti.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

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

    connect(txtTotaleAcconti[0], &QLineEdit::textChanged, this, [this] {
        txtTotaleAcconti[1]->setText(EuroInLire(ValoreCurrency(txtTotaleAcconti[0]->text())).formatItalian(0));
        txtRiepilogoAcconti[0]->setText(txtTotaleAcconti[0]->text());
    });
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
        // table's start of validity.
        const QDate sinistro = DataDaTesto(txtDataSinistro->Testo());
        if (sinistro.isValid() && cboTabella->currentIndex() >= 0) {
            Database &db = dbArchivio();
            QDate decorrenza;
            if (const auto inUso = RecuperaTabellaUtilizzata(db, cboTabella->currentText()))
                if (const auto dettaglio = LeggiDettaglioTribunale(db, *inUso); dettaglio && dettaglio->DataDecorrenza)
                    decorrenza = *dettaglio->DataDecorrenza;
            if (decorrenza.isValid()) {
                abilita(optApplicaRivalutazione, sinistro > decorrenza);
                abilita(optIndiceISTAT, sinistro > decorrenza);
            }
        }
    } else {
        lblRivalutazione[2]->setText(QString(didascalia).remove(QStringLiteral("senza applicare la ")));
        abilita(optApplicaRivalutazione, true);
        abilita(optIndiceISTAT, optApplicaRivalutazione[0]->isChecked());
    }
    bApplicaRivalutazione = optApplicaRivalutazione[0]->isChecked();
}
