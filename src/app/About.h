#pragma once
// The information window: shown modally at start, where its button leads to
// the main window, and modeless from the Help menu, where it only informs.
// The start's window is not destroyed when its button hides it: the Help
// menu shows that same window again, its button reading "&OK".

#include <QDialog>

class QLabel;
class QPushButton;
class BandaIntestazione;
class LampeggioIndici;

class About : public QDialog
{
    Q_OBJECT
public:
    // avvio: the window of the start, whose load prepares the program.
    explicit About(bool avvio, QWidget *parent = nullptr);
    ~About() override;

    // The window last made that is still alive (the start's, kept hidden), if any.
    static About *istanza();

    // Runs at construction's end: the index line, the header, the user, the placement.
    void Form_Load();

    BandaIntestazione *pctIntestazione = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *lblAggiornamento = nullptr;
    QLabel *lblUtente = nullptr;
    QPushButton *cmdMenu_Nuovo = nullptr;
    LampeggioIndici *lampeggio = nullptr;

signals:
    // "&Accetto e proseguo" pressed at start: the main window is to be shown.
    void prosegui();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

private:
    void cmdMenu_Nuovo_Click();
    void aggiornaUtente();
    bool m_avvio;
};

// The Help menu's "Inf&ormazioni su...": the hidden information window of the
// start shown again, modeless, its button "&OK" (a window of its own, owned
// by padre, when there is none).
void MostraInformazioni(QWidget *padre);
