#pragma once
// "Modifica della pratica": asks the number and year of a case and answers
// "OK" or "Annulla" into the caller's strAzione; on "OK" the two texts go
// into the current case.

#include <QDialog>

class QLineEdit;
class QPushButton;

class SelezionaPratica : public QDialog
{
    Q_OBJECT
public:
    // strAzione: the caller's public answer (frmChiamante's strAzione).
    explicit SelezionaPratica(QString *strAzione, QWidget *parent = nullptr);

    QLineEdit *txtNumeroPratica = nullptr;
    QLineEdit *txtAnnoPratica = nullptr;
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdAnnulla = nullptr;

    void cmdConferma_Click();
    void cmdAnnulla_Click();
    // Leaving the year: a short year is completed.
    void txtAnnoPratica_Validate();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void reject() override { cmdAnnulla_Click(); }
    void done(int r) override;

private:
    QString *m_strAzione;
};
