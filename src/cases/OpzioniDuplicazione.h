#pragma once
// "Opzioni di duplicazione della pratica": same number with a suffix (0) or
// a new number (1), -1 when cancelled, into the case list's
// intOpzioniDuplicazione.

#include <QDialog>
#include <array>

class QButtonGroup;
class QPushButton;
class QRadioButton;

class OpzioniDuplicazione : public QDialog
{
    Q_OBJECT
public:
    explicit OpzioniDuplicazione(qint16 *intOpzioniDuplicazione, QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> optDuplica{};
    QButtonGroup *gruppo = nullptr;
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdAnnulla = nullptr;

    void cmdConferma_Click();
    void cmdAnnulla_Click();

protected:
    void reject() override {}   // no close box and no key of its own
    void done(int r) override;

private:
    qint16 *m_risposta;
};
