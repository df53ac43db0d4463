#pragma once
// One national micro-permanent table of Law 57/2001, ten ages at a time.

#include "tables/FinestreTabelle.h"

class FasceTabellaPunti;
class QPushButton;
class QScrollBar;

class TabMicropermanente : public FinestraTabella
{
    Q_OBJECT
public:
    explicit TabMicropermanente(QWidget *parent = nullptr);
    QString strTabella;   // key without "DB_"
    bool Form_Load();

    FasceTabellaPunti *grdMicro = nullptr;
    QScrollBar *HScroll = nullptr;
    QPushButton *cmdMenu[2] = {};

    void HScroll_Change(int valore);
    void cmdMenu_Click(int indice);

private:
    void StampaMicropermanenteWord();
};
