/*
 * Builds, in code alone, a modal dialog that reads and writes one int owned by the caller. The
 * constructor reads that int once to show the current choice in bold, and each button passes its
 * rule to scegli, which stores it and accepts. Accepting then reaches done, which saves the window
 * position before the dialog closes. Esegui drops the result of exec, so its caller learns the
 * choice only from its own variable.
 */
#include "calc/SceltaColonna.h"

#include "ui/PosizioneFinestre.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString SceltaColonna::TestoIstruzioni()
{
    // The empty strings become blank lines once the list is joined, which keeps the two groups of
    // examples apart in the label.
    const QStringList righe{
        QStringLiteral("Le tabelle dei Tribunali per il danno biologico riportano le colonne dell'età del danneggiato da 1 a 100, "
                       "senza specificare se il numero della colonna riguardi gli anni \"compiuti\" o \"da compiere\"."),
        QStringLiteral("L'utente può liberamente scegliere se far calcolare gli anni attribuendo i valori di una colonna "
                       "(età = colonna) o quella successiva (età = colonna + 1)."),
        QString(),
        QStringLiteral("Esempio di soluzione \"età = colonna\":"),
        QStringLiteral("bimbo di 8 mesi = colonna 1"),
        QStringLiteral("bimbo di 1 anno e 3 mesi = colonna 1"),
        QStringLiteral("adulto di 40 anni e 3 mesi = colonna 40"),
        QString(),
        QStringLiteral("Esempio di soluzione \"età = colonna + 1\":"),
        QStringLiteral("bimbo di 8 mesi = colonna 1"),
        QStringLiteral("bimbo di 1 anno e 3 mesi = colonna 2"),
        QStringLiteral("adulto di 40 anni e 3 mesi = colonna 41"),
        QString(),
        QStringLiteral("Scegliere l'impostazione per i calcoli (la soluzione vale per ogni singola pratica e può essere variata "
                       "per altre pratiche):")};
    return righe.join(QLatin1Char('\n'));
}

// The pointer is kept, not the value, so the int must outlive the dialog. A null pointer is
// accepted: the dialog then shows rule 0 and stores nothing.
SceltaColonna::SceltaColonna(int *intColonnaScelta, QWidget *parent) : QDialog(parent), m_intColonnaScelta(intColonnaScelta)
{
    setObjectName(QStringLiteral("SceltaColonna"));
    setWindowTitle(QStringLiteral("Scelta della colonna tabella/età"));
    setWindowIcon(QApplication::windowIcon());
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    lblIstruzioni = new QLabel(TestoIstruzioni(), this);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdEtaColonna = new QPushButton(QStringLiteral("Età = colonna"), this);
    cmdEtaColonna->setObjectName(QStringLiteral("cmdEtaColonna"));
    cmdEtaColonnaSuccessiva = new QPushButton(QStringLiteral("Età = colonna + 1"), this);
    cmdEtaColonnaSuccessiva->setObjectName(QStringLiteral("cmdEtaColonnaSuccessiva"));
    // The rule in use in bold.
    const bool successiva = m_intColonnaScelta && *m_intColonnaScelta != 0;
    for (QPushButton *b : {cmdEtaColonna, cmdEtaColonnaSuccessiva}) {
        // With auto-default off, neither button becomes the dialog's default, so Enter pressed
        // elsewhere in the dialog picks no rule.
        b->setAutoDefault(false);
        QFont g = b->font();
        // With the value 1 the second button gives true == true and turns bold, while the first
        // gives false == true and stays plain. With 0, or a null pointer, it is the other way
        // round.
        g.setBold((b == cmdEtaColonnaSuccessiva) == successiva);
        b->setFont(g);
    }
    connect(cmdEtaColonna, &QPushButton::clicked, this, [this] { scegli(0); });
    connect(cmdEtaColonnaSuccessiva, &QPushButton::clicked, this, [this] { scegli(1); });
    auto *l = new QVBoxLayout(this);
    l->addWidget(lblIstruzioni, 1);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdEtaColonna);
    pulsanti->addWidget(cmdEtaColonnaSuccessiva);
    pulsanti->addStretch();
    l->addLayout(pulsanti);
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(7980, 4890));
}

// The rule is stored before accept, because accept ends the exec loop and the caller may read its
// variable straight afterwards.
void SceltaColonna::scegli(int regola)
{
    if (m_intColonnaScelta)
        *m_intColonnaScelta = regola;
    accept();
}

// Accepting, Esc and the close box all end here through QDialog, so this one override saves the
// position for each of them, while the window is still on screen.
void SceltaColonna::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

void SceltaColonna::Esegui(int &intColonnaScelta, QWidget *parent)
{
    SceltaColonna finestra(&intColonnaScelta, parent);
    finestra.exec();
}
