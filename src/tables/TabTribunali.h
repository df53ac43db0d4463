#pragma once
// The point table of a court, a court's minimum or maximum table, or a
// national indicative table, in euro or lire, ten ages at a time.

#include "tables/FinestreTabelle.h"

class FasceTabellaPunti;
class QButtonGroup;
class QPushButton;
class QRadioButton;
class QScrollBar;

class TabTribunali : public FinestraTabella
{
    Q_OBJECT
public:
    explicit TabTribunali(QWidget *parent = nullptr);

    // Set by the opener before Form_Load.
    QString strTabella;        // "DB_" + key, maybe "_min" / "_max"
    QString strNomeTribunale;  // the court's seat, or a name holding "T.I.N."

    // Caption and grids; false (after a message) when the table cannot be read.
    bool Form_Load();

    FasceTabellaPunti *grdTribunale = nullptr;
    FasceTabellaPunti *grdTribunaleLire = nullptr;
    QScrollBar *HScroll = nullptr;
    QRadioButton *optValuta[2] = {};
    QPushButton *cmdMenu[2] = {};

    void HScroll_Change(int valore);
    void optValuta_Click(int indice);
    void cmdMenu_Click(int indice);
    // The Word document of the shown currency.
    void StampaTabellaTribunaleWord();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    int m_fascia = 0;
};

// The caption of the viewer for a table name and a court name.
QString DidascaliaTabTribunali(const QString &strTabella, const QString &strNomeTribunale);
