#pragma once
// A read-only spreadsheet of two sheets, "Euro" and "Lire", chosen by tabs
// at its foot (the court browser and the macro-permanent viewer).

#include "tables/DatiTabelle.h"
#include "tables/FinestreTabelle.h"

#include <QTabWidget>

class QTableView;

class FoglioEuroLire : public QTabWidget
{
    Q_OBJECT
public:
    FoglioEuroLire(const QString &nome, const QStringList &colonne, QWidget *parent = nullptr);
    ModelloTesti *foglio(int i) const { return m_modelli[i]; }   // 0 Euro, 1 Lire
    QTableView *vista(int i) const { return m_viste[i]; }
    bool euro() const { return currentIndex() == 0; }
    // A point table on both sheets: points, revalued point and the ages;
    // euro "#,##0.00", lire from the cent-rounded euro; Null as empty.
    void riempiPunti(const std::vector<RigaTabellaPunti> &righe);

private:
    ModelloTesti *m_modelli[2] = {};
    QTableView *m_viste[2] = {};
};
