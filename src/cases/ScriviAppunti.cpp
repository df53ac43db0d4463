/*
 * Edits the free notes of a case in a plain text box. The caller puts the notes in strAppunti; the
 * first showing loads them through Form_Load, which also keeps a copy. The result goes not back to
 * strAppunti but into the notes of PraticaCorrente(), written by cmdMenu_Click.
 */
#include "cases/ScriviAppunti.h"

#include "core/Funzioni.h"
#include "ui/PosizioneFinestre.h"
#include "cases/CampiArchivio.h"
#include "db/SchemaArchivio.h"
#include "ui/Messaggi.h"

#include <QLocale>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ScriviAppunti::ScriviAppunti(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScriviAppunti"));
    setWindowTitle(QStringLiteral("Appunti liberi sulla pratica"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);
    txtAppunti = new QPlainTextEdit;
    txtAppunti->setObjectName(QStringLiteral("txtAppunti"));
    txtAppunti->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *pulsanti = new QHBoxLayout;
    AggiungiPulsantiComando(this, pulsanti, {"&Conferma", "&Annulla"}, cmdMenu, [this](int i) { cmdMenu_Click(i); });
    auto *l = new QVBoxLayout(this);
    l->addWidget(txtAppunti, 1);
    l->addLayout(pulsanti);
}

void ScriviAppunti::Form_Load()
{
    m_caricata = true;
    strAppuntiIniziali = strAppunti;
    txtAppunti->setPlainText(strAppunti);
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(5880, 4890));
}

// Loads once only: showing the same object again keeps the typed text, so a caller that changes
// strAppunti afterwards must call Form_Load itself.
void ScriviAppunti::showEvent(QShowEvent *e)
{
    if (!m_caricata)
        Form_Load();
    QDialog::showEvent(e);
}

void ScriviAppunti::cmdMenu_Click(int indice)
{
    // Refused here, where they are typed, rather than at the case's save.
    if (indice == 0) {
        const std::optional<DefinizioneTabella> pratiche = DefinizioneDi(QStringLiteral("Pratiche"));
        const DefinizioneCampo *campo = pratiche ? pratiche->campo(QStringLiteral("Appunti")) : nullptr;
        const qsizetype caratteri = txtAppunti->toPlainText().size();
        // A text of exactly the maximum length passes. size() counts UTF-16 units, so a line break
        // counts as one and most emoji as two.
        if (const int massimo = LunghezzaMassimaTesto(campo); caratteri > massimo) {
            const QLocale it(QLocale::Italian);
            MessaggioAvviso(QStringLiteral("Gli appunti hanno %1 caratteri: ne sono ammessi al massimo %2")
                                .arg(it.toString(qlonglong(caratteri)), it.toString(massimo)));
            txtAppunti->setFocus();
            return;
        }
    }
    // Cancelling writes too: it puts the copy taken by Form_Load into the current case.
    PraticaCorrente().strAppunti = indice == 0 ? txtAppunti->toPlainText() : strAppuntiIniziali;
    done(indice == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void ScriviAppunti::keyPressEvent(QKeyEvent *e)
{
    // Handled here because QDialog would answer Esc with reject(), which does not put the notes
    // back.
    if (e->key() == Qt::Key_Escape) {
        cmdMenu_Click(1);
        return;
    }
    QDialog::keyPressEvent(e);
}

void ScriviAppunti::closeEvent(QCloseEvent *e)
{
    // The close box writes nothing.
    e->accept();
    // Goes round cmdMenu_Click, so the current case is left untouched; the caller sees Rejected,
    // as after "Annulla".
    QDialog::done(QDialog::Rejected);
}
