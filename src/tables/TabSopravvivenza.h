#pragma once
// A survival table (capitalisation coefficients by age), its help window
// and the picture of the band criterion.

#include "tables/FinestreTabelle.h"

class ModelloTesti;
class QLabel;
class QPushButton;
class QTableView;

class TabSopravvivenza : public FinestraTabella
{
    Q_OBJECT
public:
    explicit TabSopravvivenza(QWidget *parent = nullptr);
    QString strTabella;   // "DP_" + key
    bool Form_Load();

    QTableView *grdSopravvivenza = nullptr;
    ModelloTesti *modello = nullptr;
    QLabel *lblTabella = nullptr;
    QPushButton *cmdMenu[2] = {};
    void cmdMenu_Click(int indice);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void StampaSopravvivenzaWord();
};

class HelpTabelleSopravvivenza : public QDialog
{
    Q_OBJECT
public:
    explicit HelpTabelleSopravvivenza(QWidget *parent = nullptr);
    QLabel *Label1 = nullptr;

protected:
    void done(int r) override;
};

class frmCriteriPerFasce : public QDialog
{
    Q_OBJECT
public:
    explicit frmCriteriPerFasce(QWidget *parent = nullptr);
    QLabel *img = nullptr;
};

// The fixed text of the help window, six paragraphs.
QString TestoHelpTabelleSopravvivenza();
