#pragma once
// The question whether to guard the archive with a password. "SI" asks the
// password at once (frmLogin); the answer goes to the caller's intAzione.

#include <QDialog>
#include <array>

class QPushButton;

class msgChiediPassword : public QDialog
{
    Q_OBJECT
public:
    // intAzione: the caller's public answer (MDIMain.intAzione): 0 yes, 1 no.
    explicit msgChiediPassword(int *intAzione, QWidget *parent = nullptr);

    // frmLogin's outcome after "SI".
    bool bLoginOK = false;

    static QString TestoDomanda();
    void cmdMenu_Click(int indice);

    std::array<QPushButton *, 2> cmdMenu{};

protected:
    void reject() override {}   // no close box, no Esc: one of the two answers
    void done(int r) override;

private:
    int *m_intAzione;
};
