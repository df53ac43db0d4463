#pragma once
// The section chooser of the analytic report: eleven boxes, each enabled
// when its section has something to print; the answer is eleven flags "1"
// or "0" (flag k for box k - 1), or "" when no report is to be made.

#include "calc/ValoriCalcoloVizar.h"

#include <QDialog>
#include <QVector>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// Which boxes may be ticked, by box index: each section's total in the
// window is above 0 (the notes: the case's notes are not empty; the
// additional information: one of the six texts of the case is not empty).
std::array<bool, 11> SezioniAbilitate(const ValoriCalcoloVizar &valori, bool bVizarDaMorte);
// The eleven flags of the ticked boxes.
QString RispostaSezioni(const std::array<bool, 11> &spuntate);

class StampaAnalitica : public QDialog
{
    Q_OBJECT
public:
    explicit StampaAnalitica(const ValoriCalcoloVizar &valori, QWidget *parent = nullptr);

    // Set by the caller before the window is shown.
    bool bVizarDaMorte = false;
    // The answer, read by the caller after the window closed.
    QString strSezioniDaStampare;

    QLabel *Label1 = nullptr;
    QVector<QCheckBox *> chkSezione;   // 0-10
    QVector<QPushButton *> cmdMenu;    // 0 start, 1 cancel

    // Enables and ticks the boxes and places the window (at the first show
    // when not called before).
    void Form_Load();
    void cmdMenu_Click(int Index);

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    void chiudi(const QString &risposta);
    ValoriCalcoloVizar m_valori;
    bool m_caricata = false;
    bool m_chiusa = false;
};

// Shows a fresh chooser modally; its answer.
QString ScegliSezioniStampaAnalitica(const ValoriCalcoloVizar &valori, QWidget *parent = nullptr);
