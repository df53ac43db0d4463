#pragma once
// "Scelta della colonna tabella/età": how the age picks the column of the
// court point tables, "Età = colonna" (rule 0) or "Età = colonna + 1" (rule
// 1). The buttons write the rule into the caller's variable and close; the
// close box leaves it as it was.

#include <QDialog>

class QLabel;
class QPushButton;

class SceltaColonna : public QDialog
{
    Q_OBJECT
public:
    // intColonnaScelta: CalcoloVizar.intColonnaScelta, read now and written
    // by the buttons.
    explicit SceltaColonna(int *intColonnaScelta, QWidget *parent = nullptr);

    QLabel *lblIstruzioni = nullptr;
    QPushButton *cmdEtaColonna = nullptr;
    QPushButton *cmdEtaColonnaSuccessiva = nullptr;

    // The dialog on a fresh instance, modally.
    static void Esegui(int &intColonnaScelta, QWidget *parent);
    static QString TestoIstruzioni();

protected:
    void done(int r) override;

private:
    void scegli(int regola);
    int *m_intColonnaScelta;
};
