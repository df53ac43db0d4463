/*
 * Asks for the number and year of a case and puts both, as text, into PraticaCorrente(). The year
 * is completed when its field loses the focus and once more on confirmation. cmdConferma_Click and
 * cmdAnnulla_Click write "OK" or "Annulla" through the caller's pointer, which may be null, before
 * done saves the window position and closes. Whether such a case exists is not checked here.
 */
#include "cases/SelezionaPratica.h"

#include "core/Date.h"
#include "core/Funzioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "cases/CampiArchivio.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SelezionaPratica::SelezionaPratica(QString *strAzione, QWidget *parent) : QDialog(parent), m_strAzione(strAzione)
{
    setObjectName(QStringLiteral("SelezionaPratica"));
    setWindowTitle(QStringLiteral("Modifica della pratica"));
    // No close box is asked for, so the user leaves by the two buttons or by Esc, which reject()
    // turns into "Annulla".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    txtNumeroPratica = new QLineEdit;
    txtNumeroPratica->setObjectName(QStringLiteral("txtNumeroPratica"));
    // Six digits, as the header window takes them, so that every case can be opened by number.
    txtNumeroPratica->setMaxLength(6);
    txtAnnoPratica = new QLineEdit;
    txtAnnoPratica->setObjectName(QStringLiteral("txtAnnoPratica"));
    txtAnnoPratica->setMaxLength(4);
    for (QLineEdit *t : {txtNumeroPratica, txtAnnoPratica})
        ImpostaCampo(t, {.strAmmessi = QStringLiteral("0123456789")});
    txtAnnoPratica->installEventFilter(this);

    cmdConferma = new QPushButton(QStringLiteral("&Conferma"));
    cmdConferma->setObjectName(QStringLiteral("cmdConferma"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    for (QPushButton *p : {cmdConferma, cmdAnnulla}) {
        // Enter in a field therefore does not confirm a half-filled form.
        p->setAutoDefault(false);
        p->setStyleSheet(QStringLiteral("QPushButton { background: #E0E0E0 } QPushButton:hover { background: #FFFFC0 }"));
    }
    connect(cmdConferma, &QPushButton::clicked, this, &SelezionaPratica::cmdConferma_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &SelezionaPratica::cmdAnnulla_Click);

    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Numero della pratica")));
    riga->addWidget(txtNumeroPratica);
    riga->addWidget(new QLabel(QStringLiteral("/")));
    riga->addWidget(txtAnnoPratica);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdConferma);
    pulsanti->addWidget(cmdAnnulla);
    auto *l = new QVBoxLayout(this);
    l->addLayout(riga);
    l->addLayout(pulsanti);
    setTabOrder(txtNumeroPratica, txtAnnoPratica);
    setTabOrder(txtAnnoPratica, cmdConferma);
    setTabOrder(cmdConferma, cmdAnnulla);
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(4065, 2040));
}

// Can run twice on the same text, so CompletaAnno has to return an already completed year
// unchanged. An empty year stays empty, which the check in cmdConferma_Click relies on. The
// field's limit of 4 characters applies to the completed text as well.
void SelezionaPratica::txtAnnoPratica_Validate()
{
    if (!txtAnnoPratica->text().isEmpty())
        txtAnnoPratica->setText(CompletaAnno(txtAnnoPratica->text()));
}

bool SelezionaPratica::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == txtAnnoPratica && e->type() == QEvent::FocusOut)
        txtAnnoPratica_Validate();
    // The event is passed on, so the field still does its own focus-out work.
    return QDialog::eventFilter(obj, e);
}

void SelezionaPratica::cmdConferma_Click()
{
    // Confirmation can arrive without the year having lost the focus, for example through a direct
    // call.
    txtAnnoPratica_Validate();
    const bool numeroVuoto = txtNumeroPratica->text().isEmpty();
    const bool annoVuoto = txtAnnoPratica->text().isEmpty();
    // Refuses only when one field is filled and the other empty. Two empty fields pass, so the
    // caller may get "OK" with an empty number and year.
    if (numeroVuoto != annoVuoto) {
        MessaggioAvviso(QStringLiteral("E' necessario indicare il numero e l'anno della pratica"));
        txtNumeroPratica->setFocus();
        return;
    }
    PraticaCorrente().strNumeroPratica = txtNumeroPratica->text();
    PraticaCorrente().strAnnoPratica = txtAnnoPratica->text();
    if (m_strAzione)
        *m_strAzione = QStringLiteral("OK");
    done(QDialog::Accepted);
}

void SelezionaPratica::cmdAnnulla_Click()
{
    if (m_strAzione)
        *m_strAzione = QStringLiteral("Annulla");
    done(QDialog::Rejected);
}

void SelezionaPratica::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
