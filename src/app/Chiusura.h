#pragma once
// The closing window: "&Conferma chiusura" or "&Riprendi", with the user and
// the index-update line; it answers in the main window's strAzione.

#include <QDialog>

class QLabel;
class QPushButton;
class BandaIntestazione;
class LampeggioIndici;

class Chiusura : public QDialog
{
    Q_OBJECT
public:
    explicit Chiusura(QString *strAzione, QWidget *parent = nullptr);

    void Form_Load();

    BandaIntestazione *pctIntestazione = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *lblUtente = nullptr;
    QLabel *lblAggiornamento = nullptr;
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdRiprendi = nullptr;
    LampeggioIndici *lampeggio = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

private:
    QString *m_strAzione;
};
