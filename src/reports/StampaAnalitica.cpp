/*
 * Lets the user pick the sections of the analytic report and turns the ticks into a string of
 * flags. ScegliSezioniStampaAnalitica runs a fresh dialog modally and returns the string the
 * dialog left behind. The constructor builds the boxes with default ticks, then the first show
 * runs Form_Load, which disables and unticks the boxes whose section has nothing to print. The
 * buttons, Esc and the close box all end in chiudi, where an empty answer means no report. A box
 * keeps one index in captions, checks and flags, while OrdineCaselle alone decides its place on
 * screen.
 */
#include "reports/StampaAnalitica.h"
#include "reports/FormatiReport.h"

#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Design size in twips (scaled to the screen as 12000 × 9000).
const QSize ProgettoTwips(3600, 4300);

// Boxes top to bottom, in the order of the report.
const int OrdineCaselle[] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 9, 8};

// Takes the box index, not the position on screen. Only box 1 changes its wording with morte, and
// box 10 gets its caption from the default branch.
QString didascalia(int box, bool morte)
{
    switch (box) {
    case 0: return QStringLiteral("Danno biologico");
    case 1: return morte ? QStringLiteral("Danno morale da morte") : QStringLiteral("Danno morale");
    case 2: return QStringLiteral("Danno patrimoniale");
    case 3: return QStringLiteral("Danni materiali");
    case 4: return QStringLiteral("Altri danni");
    case 5: return QStringLiteral("Acconti");
    case 6: return QStringLiteral("Riepilogo");
    case 7: return QStringLiteral("Rivalutazione ed Interessi");
    case 8: return QStringLiteral("Dettaglio movimenti");
    case 9: return QStringLiteral("Appunti sulla pratica");
    default: return QStringLiteral("Informazioni aggiuntive sul danneggiato");
    }
}

} // namespace

// Amounts must be strictly above zero, so a total of 0 or less leaves its box disabled.
std::array<bool, 11> SezioniAbilitate(const ValoriCalcoloVizar &v, bool bVizarDaMorte)
{
    const IntestazionePratica &p = v.pratica;
    auto positivo = [&v](const char *campo) { return v.importo(QLatin1String(campo)) > Money(); };
    std::array<bool, 11> a{};
    a[0] = positivo("txtTotaleVizarBiologico(0)");
    // Only the moral damage total of the current kind of case counts; an amount in the other field
    // does not enable the box.
    a[1] = bVizarDaMorte ? positivo("txtTotaleVizarMoraleDaMorte(0)") : positivo("txtTotaleVizarMorale(0)");
    a[2] = positivo("txtTotaleVizarPatrimoniale(0)");
    a[3] = positivo("txtTotaleDanniMateriali(0)");
    a[4] = positivo("txtTotaleAltriDanni(0)");
    a[5] = positivo("txtTotaleAcconti(0)");
    // The base total is shown as "€ " and the amount.
    a[6] = ImportoDaTestoMostrato(v.testo(QStringLiteral("txtTotaleLiquidazioneDanni(0)"))) > Money();
    // The revaluation and the movements are printed for every run that
    // valued a damage: with advances above it too, where the section ends
    // on the total due and the line that nothing is owed.
    a[7] = positivo("txtImportoE(6)") || positivo("txtImportoE(1)");
    a[8] = a[7];
    // The notes the section prints are those of the case header.
    a[9] = !p.strAppunti.isEmpty();
    // One filled text is enough, and a text made only of spaces counts as filled.
    a[10] = !p.strAttività.isEmpty() || !p.strDocumentazioneReddito.isEmpty() || !p.strLesioni.isEmpty() ||
            !p.strAttestazioneMedica.isEmpty() || !p.strAssicurazionePrevidenziale.isEmpty() || !p.strStatoDiFamiglia.isEmpty();
    return a;
}

// Character i belongs to box i: ticks on boxes 0 and 6 give "10000010000". With no ticks the
// result is eleven zeros, not the empty string that means cancelled.
QString RispostaSezioni(const std::array<bool, 11> &spuntate)
{
    QString r;
    for (bool b : spuntate)
        r += b ? QLatin1Char('1') : QLatin1Char('0');
    return r;
}

// Keeps its own copy of the values, which Form_Load reads later.
StampaAnalitica::StampaAnalitica(const ValoriCalcoloVizar &valori, QWidget *parent)
    : QDialog(parent), m_valori(valori)
{
    setObjectName(QStringLiteral("StampaAnalitica"));
    setWindowTitle(QStringLiteral("Stampa analitica della pratica"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    bVizarDaMorte = valori.bVizarDaMorte;

    Label1 = new QLabel(QStringLiteral("Selezionare le sezioni da stampare:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    chkSezione.resize(11);
    for (int i = 0; i < 11; ++i) {
        chkSezione[i] = new QCheckBox(didascalia(i, false), this);
        chkSezione[i]->setObjectName(QStringLiteral("chkSezione(%1)").arg(i));
        // Boxes 8, 9 and 10 start unticked. Form_Load only removes ticks, so those sections are
        // printed only when the user asks for them.
        chkSezione[i]->setChecked(i <= 7);
    }
    cmdMenu = {new QPushButton(QStringLiteral("A&vvia la stampa"), this), new QPushButton(QStringLiteral("&Annulla"), this)};
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu(%1)").arg(i));
        // Without this a focused button would take over Enter, which is meant to stay with the
        // start button.
        cmdMenu[i]->setAutoDefault(false);
        connect(cmdMenu[i], &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
    }
    cmdMenu[0]->setDefault(true);

    auto *tutto = new QVBoxLayout(this);
    tutto->addWidget(Label1);
    auto *caselle = new QVBoxLayout;
    caselle->setContentsMargins(12, 4, 4, 4);
    for (int box : OrdineCaselle)
        caselle->addWidget(chkSezione[box]);
    tutto->addLayout(caselle);
    tutto->addStretch(1);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[1]);
    tutto->addLayout(pulsanti);
    // Tab order follows the boxes as they stand.
    QWidget *prima = nullptr;
    for (int box : OrdineCaselle) {
        if (prima)
            setTabOrder(prima, chkSezione[box]);
        prima = chkSezione[box];
    }
    setTabOrder(prima, cmdMenu[0]);
    setTabOrder(cmdMenu[0], cmdMenu[1]);
}

// Does its work once, so later shows keep the user's ticks and the window position. bVizarDaMorte
// has to be set before the first call, because the caption and state of box 1 are not updated
// afterwards.
void StampaAnalitica::Form_Load()
{
    if (m_caricata)
        return;
    m_caricata = true;
    chkSezione[1]->setText(didascalia(1, bVizarDaMorte));
    const std::array<bool, 11> abilitate = SezioniAbilitate(m_valori, bVizarDaMorte);
    for (int i = 0; i < 11; ++i) {
        chkSezione[i]->setEnabled(abilitate[std::size_t(i)]);
        // cmdMenu_Click collects ticks without asking whether the box is enabled, so a tick left
        // here would send an empty section to print.
        if (!abilitate[std::size_t(i)])
            chkSezione[i]->setChecked(false);
    }
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, ProgettoTwips);
}

void StampaAnalitica::showEvent(QShowEvent *e)
{
    Form_Load();
    QDialog::showEvent(e);
}

void StampaAnalitica::cmdMenu_Click(int Index)
{
    if (Index == 1) {
        chiudi(QString());
        return;
    }
    if (Index != 0)
        return;
    bool abilitata = false, spuntata = false;
    std::array<bool, 11> spuntate{};
    for (int i = 0; i < 11; ++i) {
        abilitata = abilitata || chkSezione[i]->isEnabled();
        spuntate[std::size_t(i)] = chkSezione[i]->isChecked();
        spuntata = spuntata || spuntate[std::size_t(i)];
    }
    // With nothing enabled the user has no way to go on, so the window closes as cancelled; with
    // boxes enabled but none ticked it stays open for another try.
    if (!abilitata) {
        MessaggioAvviso(QStringLiteral("Nessuna sezione è abilitata, quindi non è\rpossibile avviare la stampa"));
        chiudi(QString());
        return;
    }
    if (!spuntata) {
        MessaggioAvviso(QStringLiteral("Bisogna selezionare almeno una sezione,\raltrimenti la stampa non verrà effettuata"));
        // Searches by index from the top, so with boxes 0 and 9 enabled the focus goes to 9. An
        // enabled box is sure to exist here, since the check above has passed.
        for (int i = 10; i >= 0; --i) {
            if (chkSezione[i]->isEnabled()) {
                chkSezione[i]->setFocus();
                break;
            }
        }
        return;
    }
    chiudi(RispostaSezioni(spuntate));
}

// The answer is stored before done ends the modal loop, because the caller reads it right after
// exec returns. m_chiusa limits saving the window position to the first call.
void StampaAnalitica::chiudi(const QString &risposta)
{
    strSezioniDaStampare = risposta;
    if (!m_chiusa) {
        m_chiusa = true;
        SalvaPosizioneFinestra(this);
    }
    QDialog::done(risposta.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

// The close box and Esc answer as Cancel.
void StampaAnalitica::reject()
{
    chiudi(QString());
}

// The result code of exec is not needed, as the empty string already tells a refusal from a
// choice.
QString ScegliSezioniStampaAnalitica(const ValoriCalcoloVizar &valori, QWidget *parent)
{
    StampaAnalitica finestra(valori, parent);
    finestra.bVizarDaMorte = valori.bVizarDaMorte;
    finestra.exec();
    return finestra.strSezioniDaStampare;
}
