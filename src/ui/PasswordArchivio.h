#pragma once
// The question for an archive's password, asked once when the configured
// key does not open the archive (a data folder shared from another computer,
// a backup copy made elsewhere). The password typed is never shown.

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

class msgPasswordArchivio : public QDialog
{
    Q_OBJECT
public:
    explicit msgPasswordArchivio(const QString &percorsoArchivio, QWidget *parent = nullptr);
    QString password() const;

    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
};

// Shows the question for the archive at that path; the password typed, or
// nothing when the user cancels or types none. While the tests' message
// responder is active and no password responder is set, it answers nothing
// at once, so no test can block on it.
std::optional<QString> ChiediPasswordArchivio(const QString &percorsoArchivio, QWidget *padre = nullptr);

// Tests answer the question through this; an empty function removes it.
using RisponditorePasswordArchivio = std::function<std::optional<QString>(const QString &percorsoArchivio)>;
void ImpostaRisponditorePasswordArchivio(RisponditorePasswordArchivio risponditore);
