/*
 * Asks for the password that guards sensitive data, in one of three modes: setting the first
 * password, checking the stored one, or changing it. Form_Load picks between the first two by
 * whether a password is stored, and "Modifica" switches from checking to changing. cmdMenu_Click
 * then tests the fields of the current mode, and stores or verifies the password. The result goes
 * through the caller's pointer by rispondi before the window closes, and a success also sets the
 * shared flag Funzioni().bPasswordVerificata.
 */
#include "cases/frmLogin.h"

#include "core/Funzioni.h"
#include "platform/Impostazioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "cases/CampiArchivio.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The five password fields are all made here, so they share one length limit and one input
// setting. If they differed, a password accepted when set might be impossible to type when
// checked.
QLineEdit *campoPassword(const QString &nome)
{
    auto *t = new QLineEdit;
    t->setObjectName(nome);
    t->setEchoMode(QLineEdit::Password);
    t->setMaxLength(10);
    ImpostaCampo(t, {.bMaiuscole = true});
    return t;
}
} // namespace

frmLogin::frmLogin(bool *bLoginOK, QWidget *parent) : QDialog(parent), m_bLoginOK(bLoginOK)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Accesso a dati sensibili"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    lblPasswordImpostata = new QLabel(QStringLiteral("Password già impostata dall'utente"));
    lblPasswordImpostata->setObjectName(QStringLiteral("lblLabels4"));

    fraNuova = new QGroupBox;
    fraNuova->setObjectName(QStringLiteral("fraNuova"));
    auto *fn = new QFormLayout(fraNuova);
    txtPrimaPassword = campoPassword(QStringLiteral("txtPrimaPassword"));
    txtConfermaPrimaPassword = campoPassword(QStringLiteral("txtConfermaPrimaPassword"));
    lblConfermaPrimaPassword = new QLabel(QStringLiteral("Conferma password:"));
    fn->addRow(QStringLiteral("Digitare la password:"), txtPrimaPassword);
    fn->addRow(lblConfermaPrimaPassword, txtConfermaPrimaPassword);

    fraModifica = new QGroupBox;
    fraModifica->setObjectName(QStringLiteral("fraModifica"));
    auto *fm = new QFormLayout(fraModifica);
    txtPassword = campoPassword(QStringLiteral("txtPassword"));
    txtNuovaPassword = campoPassword(QStringLiteral("txtNuovaPassword"));
    txtConfermaPassword = campoPassword(QStringLiteral("txtConfermaPassword"));
    fm->addRow(QStringLiteral("Digitare la password:"), txtPassword);
    fm->addRow(QStringLiteral("Nuova password:"), txtNuovaPassword);
    fm->addRow(QStringLiteral("Conferma password:"), txtConfermaPassword);
    // Only the current password is checked on leaving; the other fields wait for "Conferma".
    txtPassword->installEventFilter(this);

    lblIstruzioni = new QLabel;
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setStyleSheet(QStringLiteral("color: #0000FF"));

    const char *testi[3] = {"&Conferma", "&Annulla", "&Modifica"};
    for (int i = 0; i < 3; ++i) {
        cmdMenu[i] = new QPushButton(QString::fromUtf8(testi[i]));
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        cmdMenu[i]->setAutoDefault(false);
        connect(cmdMenu[i], &QPushButton::clicked, this, [this, i]() { cmdMenu_Click(i); });
    }
    // "Annulla" does not validate the field being left: it never takes the focus.
    cmdMenu[1]->setFocusPolicy(Qt::NoFocus);

    auto *campi = new QVBoxLayout;
    campi->addWidget(lblPasswordImpostata);
    campi->addWidget(fraNuova);
    campi->addWidget(fraModifica);
    campi->addWidget(lblIstruzioni);
    auto *pulsanti = new QVBoxLayout;
    // The order on screen is "Conferma", "Modifica", "Annulla", while the indices given to
    // cmdMenu_Click stay 0, 2 and 1.
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[2]);
    pulsanti->addWidget(cmdMenu[1]);
    pulsanti->addStretch();
    auto *l = new QHBoxLayout(this);
    l->addLayout(campi, 1);
    l->addLayout(pulsanti);
}

QString frmLogin::TestoIstruzioni(bool primaPassword)
{
    const QString frase = QStringLiteral(
        "Se si vuole evitare che venga richiesta la password ogni volta che si accede a dati sensibili è sufficiente "
        "togliere la spunta dalla voce \"Proteggi l'accesso a dati sensibili\" dal menu \"Preferenze\".");
    if (primaPassword)
        return QStringLiteral("E' necessario digitare la password che sarà utilizzata per proteggere l'accesso ai dati sensibili.")
               + QLatin1Char('\n') + frase;
    return frase;
}

// Sets the starting mode. fraNuova serves both setting and checking: its confirmation row shows
// only when no password is stored yet. "Modifica" is then disabled, as there is nothing to change.
// Must run before the buttons are used, since cmdMenu_Click relies on the two mode flags;
// showEvent sees to it if the caller did not.
void frmLogin::Form_Load()
{
    m_caricata = true;
    bPrimaPassword = LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Password).isEmpty();
    bModificaPassword = false;
    fraNuova->setVisible(true);
    fraModifica->setVisible(false);
    lblPasswordImpostata->setVisible(!bPrimaPassword);
    txtConfermaPrimaPassword->setVisible(bPrimaPassword);
    lblConfermaPrimaPassword->setVisible(bPrimaPassword);
    cmdMenu[2]->setEnabled(!bPrimaPassword);
    if (!strCaption.isEmpty())
        setWindowTitle(strCaption);
    lblIstruzioni->setText(TestoIstruzioni(bPrimaPassword));
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(6300, 3300));
    txtPrimaPassword->setFocus();
}

void frmLogin::showEvent(QShowEvent *e)
{
    if (!m_caricata)
        Form_Load();
    QDialog::showEvent(e);
}

// Call it before done, so that the caller finds the answer when the dialog returns. A null pointer
// is accepted.
void frmLogin::rispondi(bool ok)
{
    if (m_bLoginOK)
        *m_bLoginOK = ok;
}

void frmLogin::reject()
{
    // Esc: as "Annulla" (the window has no close box).
    cmdMenu_Click(1);
}

void frmLogin::avvisa(const QString &testo, QLineEdit *campo)
{
    MessaggioAvviso(testo);
    campo->setFocus();
}

// Returns false only for a wrong current password in change mode. An empty field counts as valid
// here, because cmdMenu_Click reports it with its own message. Clearing the field after an error
// also means that leaving it empty does not bring the same error again.
bool frmLogin::txtPassword_Validate()
{
    if (!bModificaPassword || txtPassword->text().isEmpty() || VerificaPasswordPratiche(txtPassword->text()))
        return true;
    MessaggioErrore(QStringLiteral("La password non è corretta"));
    txtPassword->clear();
    txtPassword->setFocus();
    return false;
}

bool frmLogin::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == txtPassword && e->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        // Only a move to another control of this window validates.
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
            || motivo == Qt::OtherFocusReason) {
            // Delayed until the focus change is finished, since the error box and setFocus would
            // otherwise interfere with it. By then the window may have been closed, hence the
            // visibility test; if it was destroyed, the timer does not fire. Switching to another
            // application gives a different focus reason and starts no check.
            QTimer::singleShot(0, this, [this]() {
                if (isVisible())
                    txtPassword_Validate();
            });
        }
    }
    return QDialog::eventFilter(obj, e);
}

// Index 1 cancels with no check at all, index 2 enters change mode, and 0 confirms. Confirming
// first looks for empty fields, then follows the branch of the current mode. Wrong input when
// setting or changing keeps the window open, whereas a wrong password when checking closes it.
void frmLogin::cmdMenu_Click(int indice)
{
    if (indice == 1) {
        rispondi(false);
        done(QDialog::Rejected);
        return;
    }
    if (indice == 2) {
        // The switch is one-way: only Form_Load leaves change mode again.
        if (bPrimaPassword || bModificaPassword)
            return;
        bModificaPassword = true;
        fraNuova->setVisible(false);
        fraModifica->setVisible(true);
        txtPassword->setFocus();
        cmdMenu[2]->setEnabled(false);
        return;
    }
    const auto vuoto = [](const QLineEdit *t) { return t->text().isEmpty(); };
    // Of these five tests, checking uses the first, setting the first two and changing the last
    // three. They run from top to bottom, so the first empty field is the one reported and
    // focused.
    if (!bModificaPassword && vuoto(txtPrimaPassword))
        return avvisa(QStringLiteral("Il campo \"Password\" non può essere vuoto"), txtPrimaPassword);
    if (bPrimaPassword && vuoto(txtConfermaPrimaPassword))
        return avvisa(QStringLiteral("Il campo \"Conferma password\" non può essere vuoto"), txtConfermaPrimaPassword);
    if (bModificaPassword && vuoto(txtPassword))
        return avvisa(QStringLiteral("Il campo \"Password\" non può essere vuoto"), txtPassword);
    if (bModificaPassword && vuoto(txtNuovaPassword))
        return avvisa(QStringLiteral("Il campo \"Nuova password\" non può essere vuoto"), txtNuovaPassword);
    if (bModificaPassword && vuoto(txtConfermaPassword))
        return avvisa(QStringLiteral("Il campo \"Conferma password\" non può essere vuoto"), txtConfermaPassword);

    if (bModificaPassword) {
        // The current password is checked again here: the field may not have been left.
        if (!txtPassword_Validate())
            return;
        // Both new entries are cleared, as either may hold the typing error; the current password,
        // already verified, stays.
        if (txtNuovaPassword->text() != txtConfermaPassword->text()) {
            MessaggioAvviso(QStringLiteral("I campi \"Nuova password\" e \"Conferma password\" sono diversi"));
            txtNuovaPassword->clear();
            txtConfermaPassword->clear();
            txtNuovaPassword->setFocus();
            return;
        }
        // Not kept (told): the password stays the one the file holds.
        if (!ScriviPasswordPratiche(txtNuovaPassword->text())) {
            rispondi(false);
            done(QDialog::Rejected);
            return;
        }
        // Reached only after the new password was stored, so knowing the old one but failing to
        // save does not set the flag.
        Funzioni().bPasswordVerificata = true;
        rispondi(true);
        MessaggioInformativo(QStringLiteral("La password è stata modificata con successo"));
        done(QDialog::Accepted);
        return;
    }
    if (bPrimaPassword) {
        // Nothing has been stored yet, so after a mismatch the user simply types both entries
        // again.
        if (txtPrimaPassword->text() != txtConfermaPrimaPassword->text()) {
            MessaggioAvviso(QStringLiteral("I campi \"Password\" e \"Conferma password\" sono diversi"));
            txtPrimaPassword->clear();
            txtConfermaPrimaPassword->clear();
            txtPrimaPassword->setFocus();
            return;
        }
        if (!ScriviPasswordPratiche(txtPrimaPassword->text())) {
            // Without a stored password the caller gets a refusal, and the next Form_Load that
            // finds none asks for a first password again.
            rispondi(false);
            done(QDialog::Rejected);
            return;
        }
        Funzioni().bPasswordVerificata = true;
        rispondi(true);
        done(QDialog::Accepted);
        return;
    }
    // Check: a wrong password is not retried in the same window.
    if (VerificaPasswordPratiche(txtPrimaPassword->text())) {
        Funzioni().bPasswordVerificata = true;
        rispondi(true);
        done(QDialog::Accepted);
    } else {
        MessaggioErrore(QStringLiteral("La password non è corretta"));
        // Only the caller's answer becomes false: bPasswordVerificata is not reset and keeps the
        // value it had.
        rispondi(false);
        done(QDialog::Rejected);
    }
}
