/*
 * Asks for the password of one archive and hands it back as an optional, without trying it on the
 * archive: that is left to the caller. A password responder answers first; failing that, an active
 * message responder ends the question with nothing, and only then does the modal dialog run.
 */
#include "ui/PasswordArchivio.h"
#include "core/Applicazione.h"
#include "ui/Messaggi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
RisponditorePasswordArchivio &risponditore()
{
    static RisponditorePasswordArchivio r;
    return r;
}
} // namespace

msgPasswordArchivio::msgPasswordArchivio(const QString &percorsoArchivio, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("msgPasswordArchivio"));
    setWindowTitle(strTitoloApplicazione());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The widgets made here have the dialog as parent, so they are destroyed with it.
    auto *testo = new QLabel(QStringLiteral("La password impostata non apre l'archivio\n%1\n\n"
                                            "Digitare la password di questo archivio (per un archivio condiviso, "
                                            "quella indicata nelle impostazioni del computer che lo ha installato).")
                                 .arg(percorsoArchivio),
                             this);
    testo->setWordWrap(true);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    // Only the display is masked; text() still returns what was typed.
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the password field presses this button.
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // accept and reject set the result that exec() returns to ChiediPasswordArchivio.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    auto *l = new QVBoxLayout(this);
    l->addWidget(testo);
    l->addWidget(new QLabel(QStringLiteral("Password dell'archivio:"), this));
    l->addWidget(txtPassword);
    l->addLayout(pulsanti);
    setMinimumWidth(460);
}

QString msgPasswordArchivio::password() const
{
    return txtPassword->text();
}

std::optional<QString> ChiediPasswordArchivio(const QString &percorsoArchivio, QWidget *padre)
{
    // This answer goes back unchanged; the test for an empty password below applies to the dialog
    // alone.
    if (risponditore())
        return risponditore()(percorsoArchivio);
    if (RisponditoreAttivo())
        return std::nullopt;
    msgPasswordArchivio d(percorsoArchivio, padre ? padre : QApplication::activeWindow());
    // Closing only hides the dialog, which lives until the function returns, so its field can
    // still be read here. The text is not trimmed: a single space counts as a password.
    if (d.exec() != QDialog::Accepted || d.password().isEmpty())
        return std::nullopt;
    return d.password();
}

void ImpostaRisponditorePasswordArchivio(RisponditorePasswordArchivio r)
{
    risponditore() = std::move(r);
}
