#pragma once
// "Appunti liberi sulla pratica": the free notes of the case. "Conferma"
// stores the text in the current case, "Annulla" and Esc put back the notes
// as they were, the close box writes nothing.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class ScriviAppunti : public QDialog
{
    Q_OBJECT
public:
    explicit ScriviAppunti(QWidget *parent = nullptr);

    QString strAppunti;   // set by the caller before showing

    QPlainTextEdit *txtAppunti = nullptr;
    QPushButton *cmdMenu[2] = {};

    void Form_Load();
    void cmdMenu_Click(int indice);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QString strAppuntiIniziali;
    bool m_caricata = false;
};
