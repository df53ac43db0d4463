#pragma once
// The court tables browser: every listed court table with its liquidation
// criteria, its point table and its death-damage amounts, in euro and lire.

#include <QDialog>

class FoglioEuroLire;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

class TabelleTribunali : public QDialog
{
    Q_OBJECT
public:
    explicit TabelleTribunali(QWidget *parent = nullptr);
    // Fills the list and selects the first entry; false (after a message)
    // when the archive lists no table.
    bool Form_Load();

    QListWidget *lstTabelle = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdMenu[2] = {};
    QTabWidget *SftTabs1 = nullptr;
    FoglioEuroLire *grdDatiGenerali = nullptr;
    FoglioEuroLire *grdTabellaDB = nullptr;
    FoglioEuroLire *grdTabellaDM = nullptr;
    QLabel *lblDicituraRoma = nullptr;
    QLabel *lblCriterioGeneraleVizarDaMorte = nullptr;

    void lstTabelle_Click();
    // First-letter search; true when an entry was selected.
    bool lstTabelle_KeyPress(QChar carattere);
    void cmdMenu_Click(int indice);
    void CaricaDatiGenerali(const QString &nome);
    void CaricaTabellaDB(const QString &nome);
    void CaricaTabellaDM(const QString &chiave);
    // The document of the selected entry ("Prospetto Tribunale"); no control
    // of the window starts it: its print button opens the preview.
    void StampaProspettoTribunale();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void criterio(const QString &nome, const QString &tabella);
    void svuota();
};
