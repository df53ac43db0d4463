/*
 * Asks a two-button question and reports the index of the pressed button through the caller's
 * pointer. Both buttons lead to cmdMenu_Click, which for SI first runs frmLogin, then stores the
 * answer and closes through done, where the window position is saved. The answer and bLoginOK are
 * independent: a refused password still leaves 0 in the caller's variable.
 */
#include "cases/msgChiediPassword.h"

#include "core/Applicazione.h"
#include "ui/PosizioneFinestre.h"
#include "cases/CampiArchivio.h"
#include "cases/frmLogin.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

msgChiediPassword::msgChiediPassword(int *intAzione, QWidget *parent) : QDialog(parent), m_intAzione(intAzione)
{
    setObjectName(QStringLiteral("msgChiediPassword"));
    setWindowTitle(strTitoloApplicazione());
    // CustomizeWindowHint drops the default title-bar buttons and only the title is put back; with
    // reject() emptied, Esc does not close the window either.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *icona = new QLabel;
    icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *testo = new QLabel(TestoDomanda());
    testo->setObjectName(QStringLiteral("lblTesto"));
    auto *pulsanti = new QHBoxLayout;
    AggiungiPulsantiComando(this, pulsanti, {"&SI, voglio accedere con password", "&NO, voglio accedere liberamente"},
                            cmdMenu.data(), [this](int i) { cmdMenu_Click(i); });
    auto *alto = new QHBoxLayout;
    alto->addWidget(icona, 0, Qt::AlignTop);
    alto->addWidget(testo, 1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addLayout(pulsanti);
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(7200, 3000));
}

QString msgChiediPassword::TestoDomanda()
{
    return QStringList{
        QStringLiteral("L'archivio di Nerilo Roved ediv ivarovu contiene dati che"),
        QStringLiteral("potrebbero essere considerati \"sensibili\" ai sensi della"),
        QStringLiteral("Legge 30 giugno 2003, n. 196."),
        QStringLiteral("Se si intende proteggere il proprio archivio con una password"),
        QStringLiteral("di accesso scegliere \"SI, voglio accedere con password\","),
        QStringLiteral("altrimenti scegliere l'altra opzione."),
        QStringLiteral("In ogni caso sarà sempre possibile cambiare la propria scelta"),
        QStringLiteral("anche in un momento successivo accedendo all'apposita voce"),
        QStringLiteral("del menu \"File\"."),
    }.join(QLatin1Char('\n'));
}

void msgChiediPassword::cmdMenu_Click(int indice)
{
    // The question is hidden before the login opens, so the login takes this window's parent, not
    // the hidden window. exec() blocks, so bLoginOK is settled before the answer is stored.
    if (indice == 0) {
        hide();
        frmLogin login(&bLoginOK, parentWidget());
        login.exec();
    }
    // A null pointer is accepted; the answer then shows only in the dialog result.
    if (m_intAzione)
        *m_intAzione = indice;
    done(indice == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void msgChiediPassword::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
