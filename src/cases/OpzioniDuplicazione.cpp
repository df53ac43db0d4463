/*
 * Asks how a case is to be duplicated and writes the answer through the pointer given by the
 * caller. The ids of the two radio buttons in the group are the answers themselves, and cancelling
 * writes -1. Both buttons store the answer first and then close through done, which also saves the
 * window position, so the caller can read the value as soon as exec returns.
 */
#include "cases/OpzioniDuplicazione.h"

#include "ui/Controlli.h"
#include "ui/PosizioneFinestre.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

OpzioniDuplicazione::OpzioniDuplicazione(qint16 *intOpzioniDuplicazione, QWidget *parent)
    : QDialog(parent), m_risposta(intOpzioniDuplicazione)
{
    setObjectName(QStringLiteral("OpzioniDuplicazione"));
    setWindowTitle(QStringLiteral("Opzioni di duplicazione della pratica"));
    // Customised hints with the title alone leave out the close box; with reject empty, Esc does
    // nothing either, so the two buttons are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    gruppo = new QButtonGroup(this);
    optDuplica[0] = new QRadioButton(QStringLiteral(
        "Duplica la pratica mantenendo lo stesso numero di pratica \"base\" con l'aggiunta di un suffisso"));
    optDuplica[1] = new QRadioButton(QStringLiteral("Duplica la pratica assegnando un nuovo numero"));
    auto *l = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        optDuplica[i]->setObjectName(QStringLiteral("optDuplica%1").arg(i));
        // The id given here is what the caller receives, so the order of the options matters.
        gruppo->addButton(optDuplica[i], i);
        l->addWidget(optDuplica[i]);
    }
    // One option is set from the start and the group is exclusive, so confirming finds a choice
    // made.
    optDuplica[0]->setChecked(true);
    cmdConferma = new QPushButton(QStringLiteral("&Conferma"));
    cmdConferma->setObjectName(QStringLiteral("cmdConferma"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto *pulsanti = new QHBoxLayout;
    for (QPushButton *p : {cmdConferma, cmdAnnulla}) {
        // Enter then does not press whichever button has the focus.
        p->setAutoDefault(false);
        p->setStyleSheet(QStringLiteral("QPushButton:hover { background: #E0E0E0 }"));
        pulsanti->addWidget(p);
    }
    l->addLayout(pulsanti);
    connect(cmdConferma, &QPushButton::clicked, this, &OpzioniDuplicazione::cmdConferma_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &OpzioniDuplicazione::cmdAnnulla_Click);
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(4680, 3090));
}

void OpzioniDuplicazione::cmdConferma_Click()
{
    if (m_risposta)
        *m_risposta = static_cast<qint16>(IndiceOpzioneScelta(gruppo));
    done(QDialog::Accepted);
}

void OpzioniDuplicazione::cmdAnnulla_Click()
{
    // Overwrites any earlier value, so that an old 0 or 1 is not taken for a choice.
    if (m_risposta)
        *m_risposta = -1;
    done(QDialog::Rejected);
}

void OpzioniDuplicazione::done(int r)
{
    // Saved before the base class hides the window.
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
