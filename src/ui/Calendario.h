#pragma once
// The month calendar through which the user picks a date for a date field.
// The caller sets `txt` (and `bOrdineInverso`), shows the calendar modally and
// discards it; "&Conferma" writes the chosen date "dd-mm-yyyy" into the field.

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Calendario : public QDialog
{
    Q_OBJECT
public:
    explicit Calendario(QWidget *parent = nullptr);

    // Working copy of the start date, filled by the calendar itself.
    QString strData;
    // Years from the latest down to 1900 when true, from 1900 up when false.
    bool bOrdineInverso = false;
    // The field served: its text gives the start date and receives the choice.
    QLineEdit *txt = nullptr;

    QComboBox *cboMese;
    QComboBox *cboAnno;
    std::array<QLabel *, 7> lblGiorni;
    std::array<QPushButton *, 42> cmdGiorno;
    QLabel *lblOggi;
    QPushButton *cmdConferma; // cmdMenu(0)

    // Index of the day button that carries the light-green background.
    int PulsanteEvidenziato() const { return m_evidenziato; }
    int GiornoScelto() const { return m_giorno; }
    int MeseScelto() const { return m_mese; }
    int AnnoScelto() const { return m_anno; }

    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void Carica();
    void DisegnaMese();
    void Evidenzia(int indice);
    void SelezionaListe();
    void cboMese_Click();
    void cboAnno_Click();
    void cmdGiorno_Click(int indice);
    void lblOggi_Click();
    void Conferma();

    int m_giorno = 1;
    int m_mese = 1;
    int m_anno = 2000;
    int m_evidenziato = -1;
    bool m_caricato = false;
    bool m_inSelezione = false;
};
