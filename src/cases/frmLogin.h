#pragma once
// The password that guards the opening of cases: asks for the first password
// (with its confirmation) when none is stored, checks it when one is, and
// changes it on request. It answers into its caller's bLoginOK on every way
// it closes.

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog
{
    Q_OBJECT
public:
    // bLoginOK: the caller's public answer (frmChiamante's bLoginOK).
    explicit frmLogin(bool *bLoginOK, QWidget *parent = nullptr);

    QString strCaption;   // empty keeps "Accesso a dati sensibili"

    // Done at the first show when not called before.
    void Form_Load();
    void cmdMenu_Click(int indice);   // 0 Conferma, 1 Annulla, 2 Modifica
    // Leaving the current password in change mode; false when it was refused.
    bool txtPassword_Validate();

    bool primaPassword() const { return bPrimaPassword; }
    bool modificaPassword() const { return bModificaPassword; }

    std::array<QPushButton *, 3> cmdMenu{};
    QLabel *lblPasswordImpostata = nullptr;   // lblLabels(4)
    QGroupBox *fraNuova = nullptr;
    QGroupBox *fraModifica = nullptr;
    QLineEdit *txtPrimaPassword = nullptr;
    QLineEdit *txtConfermaPrimaPassword = nullptr;
    QLabel *lblConfermaPrimaPassword = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtNuovaPassword = nullptr;
    QLineEdit *txtConfermaPassword = nullptr;
    QLabel *lblIstruzioni = nullptr;

    static QString TestoIstruzioni(bool primaPassword);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    void reject() override;

private:
    void rispondi(bool ok);
    void avvisa(const QString &testo, QLineEdit *campo);

    bool *m_bLoginOK;
    bool bPrimaPassword = false;
    bool bModificaPassword = false;
    bool m_caricata = false;
};
