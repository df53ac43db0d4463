#pragma once
// The user-data window ("Identificazione utente"), the privacy notice, the
// news window and the customer-code prompt.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class DatiUtente : public QDialog
{
    Q_OBJECT
public:
    explicit DatiUtente(QWidget *parent = nullptr);
    QString strUserName;
    QString strUserCompany;
    QString strAzione;

    void Form_Load();
    int exec() override;

    QLineEdit *txtUtente = nullptr;
    QLineEdit *txtSocietà = nullptr;
    QLabel *lblPrivacy = nullptr;
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdAnnulla = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

private:
    void conferma();
    bool m_caricato = false;
    bool m_avvisoInCorso = false;
};

class InformativaPrivacy : public QDialog
{
    Q_OBJECT
public:
    explicit InformativaPrivacy(QWidget *parent = nullptr);
    QPlainTextEdit *txtPrivacy = nullptr;
    static QString TestoInformativa();
};

class msgNovita : public QDialog
{
    Q_OBJECT
public:
    // The main window's answer, "OK" when its button is pressed.
    explicit msgNovita(QString *strAzione = nullptr, QWidget *parent = nullptr);
    QCheckBox *chkNonMostrare = nullptr;
    QPushButton *cmdOK = nullptr;
    // Called with the new state of the preference when the box is clicked.
    std::function<void(bool mostra)> impostaMostraNovita;

protected:
    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

private:
    QString *m_strAzione;
};

class ChiediCRMID : public QDialog
{
    Q_OBJECT
public:
    explicit ChiediCRMID(QString *strCrmId, QWidget *parent = nullptr);
    QLineEdit *txtCRMID = nullptr;
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdAnnulla = nullptr;

protected:
    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

private:
    QString *m_strCrmId;
};

// "/CUD" on the command line: the user-data window, then the end.
int MostraDatiUtenteAllAvvio();
