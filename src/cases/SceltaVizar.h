#pragma once
// "Selezionare il tipo di danno subito": the kind of a death case, 1 "Jure
// proprio" or 2 "Jure hereditatis", into the caller's intSceltaVizar (-1
// when closed without a choice).

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class SceltaVizar : public QDialog
{
    Q_OBJECT
public:
    // intSceltaVizar: MDIMain.intSceltaVizar. mostraAiuto: the tick of "P&ulsanti di aiuto".
    SceltaVizar(int *intSceltaVizar, bool mostraAiuto, QWidget *parent = nullptr);

    QPushButton *cmdVizarDaLesioni = nullptr;   // "Jure hereditatis"
    QPushButton *cmdVizarDaMorte = nullptr;     // "Jure proprio"
    QPushButton *cmdMenu_Nuovo = nullptr;       // "C&hiudi"
    std::array<QPushButton *, 2> pctHelp{};

    void scegli(int tipo);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override { scegli(-1); }
    void done(int r) override;

private:
    int *m_intSceltaVizar;
    bool m_risposto = false;
};
