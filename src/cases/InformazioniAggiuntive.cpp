/*
 * Lets the user edit six free texts of the current case and keeps them only on confirmation. The
 * constructor fills the boxes from the record that PraticaCorrente returns, and cmdMenu_Click
 * copies them back into that record on button 0, so until then the edits live in the widgets
 * alone. The header window is read once, at construction, for the name shown at the top.
 */
#include "cases/InformazioniAggiuntive.h"

#include "core/Funzioni.h"
#include "ui/PosizioneFinestre.h"
#include "cases/CampiArchivio.h"
#include "cases/DatiPratica.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

InformazioniAggiuntive::InformazioniAggiuntive(const DatiPratica *datiPratica, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InformazioniAggiuntive"));
    setWindowTitle(QStringLiteral("Informazioni aggiuntive sul danneggiato"));
    setModal(true);

    QString nome;
    // The header window has two frames with a name, and the one not hidden within it decides which
    // field is read. isVisibleTo asks this relative to that window, so the answer does not depend
    // on the window itself being on screen. Without a header window the name stays empty and "--"
    // is shown.
    if (datiPratica)
        nome = datiPratica->Frame1->isVisibleTo(datiPratica) ? datiPratica->txtDanneggiato->text()
                                                              : datiPratica->txtDanneggiato2->text();
    lblNominativo = new QLabel(nome.isEmpty() ? QStringLiteral("--") : nome);
    lblNominativo->setObjectName(QStringLiteral("lblNominativo"));
    QFont f = lblNominativo->font();
    f.setBold(true);
    lblNominativo->setFont(f);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Danneggiato:"), lblNominativo);
    const IntestazionePratica &p = PraticaCorrente();
    // The pointer is passed by reference because the lambda creates the box and must leave it in
    // the member that cmdMenu_Click reads later.
    auto campo = [&](QPlainTextEdit *&t, const char *nomeOggetto, const QString &etichetta, const QString &testo) {
        t = new QPlainTextEdit(testo);
        t->setObjectName(QString::fromUtf8(nomeOggetto));
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves to the next box instead of being typed into the text.
        t->setTabChangesFocus(true);
        form->addRow(etichetta, t);
    };
    campo(txtAttività, "txtAttività", QStringLiteral("Attività svolta:"), p.strAttività);
    campo(txtReddito, "txtReddito", QStringLiteral("Reddito:"), p.strDocumentazioneReddito);
    campo(txtLesioni, "txtLesioni", QStringLiteral("Entità delle lesioni subite:"), p.strLesioni);
    campo(txtAttestazione, "txtAttestazione", QStringLiteral("Attestazione medica:"), p.strAttestazioneMedica);
    campo(txtAssicurazione, "txtAssicurazione", QStringLiteral("Dichiarazione circa l'assicurazione previdenziale:"),
          p.strAssicurazionePrevidenziale);
    campo(txtStatoFamiglia, "txtStatoFamiglia", QStringLiteral("Stato di famiglia:"), p.strStatoDiFamiglia);

    auto *pulsanti = new QHBoxLayout;
    AggiungiPulsantiComando(this, pulsanti, {"&Conferma", "C&hiudi"}, cmdMenu.data(), [this](int i) { cmdMenu_Click(i); });
    auto *l = new QVBoxLayout(this);
    l->addLayout(form, 1);
    l->addLayout(pulsanti);
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(9780, 7590));
}

void InformazioniAggiuntive::cmdMenu_Click(int indice)
{
    // An index other than 0 skips the copy, so the record keeps the texts it had when the window
    // opened.
    if (indice == 0) {
        IntestazionePratica &p = PraticaCorrente();
        p.strAttività = txtAttività->toPlainText();
        p.strDocumentazioneReddito = txtReddito->toPlainText();
        p.strLesioni = txtLesioni->toPlainText();
        p.strAttestazioneMedica = txtAttestazione->toPlainText();
        p.strAssicurazionePrevidenziale = txtAssicurazione->toPlainText();
        p.strStatoDiFamiglia = txtStatoFamiglia->toPlainText();
        done(QDialog::Accepted);
        return;
    }
    done(QDialog::Rejected);
}

void InformazioniAggiuntive::keyPressEvent(QKeyEvent *e)
{
    // QDialog would turn Esc into a reject and lose the typed texts, so the key stops here.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}
