/*
 * Asks which kind of damage a case concerns and writes the answer through the caller's pointer: 1,
 * 2, or -1 for no choice. The two kind buttons, the closing button and reject() go through scegli,
 * which notes that an answer was given and then calls done. When done is reached by another path
 * it writes -1 itself, so the caller's value is set whichever way the dialog ends. The pointer is
 * not owned and must stay valid until then; null means nobody wants the answer.
 */
#include "cases/SceltaVizar.h"

#include "ui/Guida.h"
#include "ui/PosizioneFinestre.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds one choice box, from top to bottom: the choice button, a bold title, a plain note and the
// help button. The box is returned without a parent: its layout makes it the parent of the four
// widgets, and the dialog takes the box over once it stands in the dialog's own layout.
QGroupBox *riquadro(QPushButton *pulsante, const QString &titolo, const QString &nota, QPushButton *aiuto)
{
    auto *g = new QGroupBox;
    auto *l = new QVBoxLayout(g);
    QFont f(QStringLiteral("Arial"), 10);
    f.setBold(true);
    pulsante->setFont(f);
    l->addWidget(pulsante);
    auto *t = new QLabel(titolo);
    t->setWordWrap(true);
    QFont b = t->font();
    b.setBold(true);
    t->setFont(b);
    l->addWidget(t);
    auto *n = new QLabel(nota);
    n->setWordWrap(true);
    l->addWidget(n);
    l->addWidget(aiuto, 0, Qt::AlignLeft);
    return g;
}
} // namespace

SceltaVizar::SceltaVizar(int *intSceltaVizar, bool mostraAiuto, QWidget *parent)
    : QDialog(parent), m_intSceltaVizar(intSceltaVizar)
{
    setObjectName(QStringLiteral("SceltaVizar"));
    setWindowTitle(QStringLiteral("Selezionare il tipo di danno subito"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    const QString stile = QStringLiteral("QPushButton { background: #E0E0E0 } QPushButton:hover { background: #FFFFC0 }");
    cmdVizarDaLesioni = new QPushButton(QStringLiteral("Jure hereditatis"));
    cmdVizarDaLesioni->setObjectName(QStringLiteral("cmdVizarDaLesioni"));
    cmdVizarDaMorte = new QPushButton(QStringLiteral("Jure proprio"));
    cmdVizarDaMorte->setObjectName(QStringLiteral("cmdVizarDaMorte"));
    cmdMenu_Nuovo = new QPushButton(QStringLiteral("C&hiudi"));
    cmdMenu_Nuovo->setObjectName(QStringLiteral("cmdMenu_Nuovo"));
    for (QPushButton *p : {cmdVizarDaLesioni, cmdVizarDaMorte, cmdMenu_Nuovo}) {
        p->setStyleSheet(stile);
        // With no auto-default button, Enter picks no kind by accident: a choice takes a click,
        // the space bar or a shortcut.
        p->setAutoDefault(false);
    }
    for (int i = 0; i < 2; ++i) {
        pctHelp[i] = new QPushButton(QStringLiteral("?"));
        pctHelp[i]->setObjectName(QStringLiteral("pctHelp%1").arg(i));
        pctHelp[i]->setFlat(true);
        // A picture to click, never the button Enter presses nor a stop of Tab.
        pctHelp[i]->setAutoDefault(false);
        pctHelp[i]->setFocusPolicy(Qt::NoFocus);
        pctHelp[i]->setVisible(mostraAiuto);
        // Index 0 goes into the "Jure hereditatis" box and opens topic 6600, index 1 into the
        // "Jure proprio" box and opens 6602.
        const int argomento = i == 0 ? 6600 : 6602;
        connect(pctHelp[i], &QPushButton::clicked, this, [argomento]() { MostraArgomentoGuida(QStringLiteral("main"), argomento); });
    }
    // The answers do not follow the order on screen: the first box, "Jure hereditatis", gives 2
    // and the second gives 1.
    connect(cmdVizarDaMorte, &QPushButton::clicked, this, [this]() { scegli(1); });
    connect(cmdVizarDaLesioni, &QPushButton::clicked, this, [this]() { scegli(2); });
    connect(cmdMenu_Nuovo, &QPushButton::clicked, this, [this]() { scegli(-1); });

    auto *riquadri = new QHBoxLayout;
    riquadri->addWidget(riquadro(cmdVizarDaLesioni,
                                 QStringLiteral("Danno per lesioni subìto direttamente dal danneggiato PRIMA della sua morte e "
                                                "trasmesso agli eredi jure hereditatis"),
                                 QStringLiteral("N.B.: Pratica unica con ripartizione finale tra tutti gli eredi in proporzione delle quote"),
                                 pctHelp[0]));
    riquadri->addWidget(riquadro(cmdVizarDaMorte,
                                 QStringLiteral("Danno subìto (jure proprio) da singoli \"congiunti/conviventi\" per la morte della vittima"),
                                 QStringLiteral("N.B.: Occorre redigere una pratica distinta per ciascun soggetto danneggiato"),
                                 pctHelp[1]));
    auto *l = new QVBoxLayout(this);
    l->addLayout(riquadri);
    l->addWidget(new QLabel(QStringLiteral("Premere il pulsante prescelto")), 0, Qt::AlignHCenter);
    l->addWidget(cmdMenu_Nuovo, 0, Qt::AlignHCenter);
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(8610, 4320));
}

void SceltaVizar::scegli(int tipo)
{
    if (m_intSceltaVizar)
        *m_intSceltaVizar = tipo;
    // Must come before done, which would otherwise replace the chosen kind with -1.
    m_risposto = true;
    done(tipo == -1 ? QDialog::Rejected : QDialog::Accepted);
}

void SceltaVizar::keyPressEvent(QKeyEvent *e)
{
    // F1 opens no help here.
    if (e->key() == Qt::Key_F1)
        return;
    QDialog::keyPressEvent(e);
}

void SceltaVizar::done(int r)
{
    // Any close that is not a kind button answers -1.
    if (!m_risposto && m_intSceltaVizar)
        *m_intSceltaVizar = -1;
    // Saved while the window is still up, since QDialog::done hides it.
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
