#pragma once
// Opening a copy for a restore: with the archive's key, or, when that key
// does not open it (a copy made on another computer, or before a change of
// key), with the password the user gives once.

#include "platform/SourceArchive.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// The question for a copy's password.
class msgPasswordCopia : public QDialog
{
    Q_OBJECT
public:
    msgPasswordCopia(const QString &file, QWidget *parent = nullptr);
    QString password() const;

    QLabel *lblMessaggio = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
};

// The copy open for reading; null when the user gave up at the password
// question. Throws DatabaseError when the given password does not open it
// either, or when the file is missing or is no copy of an archive.
std::unique_ptr<SourceArchive> ApriCopia(const QString &file, const QString &chiave, QWidget *padre);
