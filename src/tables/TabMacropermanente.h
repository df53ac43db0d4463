#pragma once
// A provisional national macro-permanent table in two sheets, euro and lire.

#include "tables/FinestreTabelle.h"

class FoglioEuroLire;
class QPushButton;

class TabMacropermanente : public FinestraTabella
{
    Q_OBJECT
public:
    explicit TabMacropermanente(QWidget *parent = nullptr);
    // Set by the opener to the key; the load puts "DB_" in front of it.
    QString strTabella;
    bool Form_Load();

    FoglioEuroLire *grdTabellaDB = nullptr;
    QPushButton *cmdMenu[2] = {};
    void cmdMenu_Click(int indice);
};

// The 102 column headings of a point-table sheet.
QStringList ColonneFoglioPunti();
