#pragma once
// The court tables of one territory, one line per table (office, year,
// start date); answers the point table of the confirmed line.

#include "tables/FinestreTabelle.h"

class QLabel;
class QPushButton;
class QTableView;

class SelezionaAnnoTabella : public FinestraTabella
{
    Q_OBJECT
public:
    explicit SelezionaAnnoTabella(QWidget *parent = nullptr);
    QString strTribunale;           // the territory (Sede)
    // The answer: "DB_" + the table in use of the confirmed line, "" after
    // "C&hiudi"; unchanged by the close box.
    QString strTabellaSelezionata;
    bool bRisposta = false;         // an answer was written
    void Form_Load();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTableView *grdTabelle = nullptr;
    ModelloTesti *modello = nullptr;
    QPushButton *cmdMenu[2] = {};
    void cmdMenu_Click(int indice);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QStringList m_chiavi;   // the ElencoTribunali key of each line
};
