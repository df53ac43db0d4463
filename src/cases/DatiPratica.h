#pragma once
// The case header: number, year and parties of a new case, of an archived
// case, of a duplicate under its own number and of a duplicate under a new
// number (which is copied here, at "Conferma"). It answers "OK" or
// "Annulla" into the caller's strAzione and leaves the header in the
// current case.

#include <QDialog>
#include <array>
#include <memory>

class PraticaAperta;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DatiPratica : public QDialog
{
    Q_OBJECT
public:
    // strAzione: MDIMain.strAzione.
    explicit DatiPratica(QString *strAzione, QWidget *parent = nullptr);
    ~DatiPratica() override;

    // Public variables, set before showing.
    qint32 lngIDPratica = -1;
    bool bDuplica = false;
    qint32 lngIDPraticaDaDuplicare = -1;
    int intTipoPratica = 0;

    // Loads the window (done by exec when not called before); false, with
    // the error shown, when the case could not be read.
    bool Form_Load();
    int exec() override;

    // The next number and year into the two fields.
    void PropostaNumero();
    // Leaving the number / the year; false when the focus must stay.
    bool txtNumeroPratica_Validate();
    bool txtAnnoPratica_Validate();
    void cmdMenu_Nuovo_Click(int indice);   // 0 Conferma, 1 Chiudi, 2 additional information

    QLabel *Label1 = nullptr;
    QLineEdit *txtNumeroPratica = nullptr;
    QLineEdit *txtAnnoPratica = nullptr;
    QLabel *lblTrattino = nullptr;
    QLineEdit *txtLivello2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *lblDanneggiato = nullptr;
    QLabel *lblCFDanneggiato = nullptr;
    QLineEdit *txtDanneggiato = nullptr;
    QLineEdit *txtCFDanneggiato = nullptr;
    QLineEdit *txtControparte = nullptr;
    QLineEdit *txtCausale = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtDanneggiato2 = nullptr;
    QLineEdit *txtCFDanneggiato_Morte = nullptr;
    QLineEdit *txtDefunto = nullptr;
    QLineEdit *txtControparte2 = nullptr;
    QLineEdit *txtCausale2 = nullptr;
    std::array<QPushButton *, 3> cmdMenu_Nuovo{};
    std::array<QPushButton *, 2> pctHelp{};

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override { cmdMenu_Nuovo_Click(1); }
    void done(int r) override;

private:
    QLineEdit *campoNome() const;
    bool inUso();
    void avvisaInUso();

    QString *m_strAzione;
    std::unique_ptr<PraticaAperta> m_praticaAperta;
    bool m_caricata = false;
    bool m_bRiportaFuoco = false;   // a check is putting the focus back on the number
};
