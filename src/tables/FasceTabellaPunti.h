#pragma once
// The ten grids of a point table shown ten ages at a time (the court and the
// micro-permanent viewers): grid i holds the ages 10i+1 to 10i+10 under the
// column "Invalidità"; one grid is visible at a time. Filled once from the
// rows read, so that changing band never reads the archive again.

#include "tables/StampeTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/FinestreTabelle.h"

#include <QStackedWidget>
#include <array>
#include <functional>

class QTableView;

class FasceTabellaPunti : public QStackedWidget
{
    Q_OBJECT
public:
    // nomeGriglie "grdTribunale" gives the grids "grdTribunale(0)" ... "(9)".
    FasceTabellaPunti(const QString &nomeGriglie, QWidget *parent = nullptr);
    // Fills the ten grids; formato turns an amount into its cell text (Null
    // gives an empty cell).
    void riempi(const std::vector<RigaTabellaPunti> &righe, const std::function<QString(double)> &formato);
    void mostraFascia(int fascia);
    int fascia() const { return currentIndex(); }
    QTableView *griglia(int i) const { return m_griglie[i]; }
    ModelloTesti *modello(int i) const { return m_modelli[i]; }
    // The cell texts of every grid, as the printout reads them.
    GriglieFasce testi() const;
    // Column widths by the shares of the window (first column, others).
    void impostaQuote(double primaColonna, double altreColonne, double margineUltima);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    std::array<QTableView *, 10> m_griglie{};
    std::array<ModelloTesti *, 10> m_modelli{};
    double m_quotaPrima = 0.0802392, m_quotaAltre = 0.0895869, m_margineUltima = 280;
    bool m_allinea = false;
    // What each column needs to read whole, measured when the grids are
    // filled, so that a resize does not measure every cell again.
    std::array<std::array<int, 11>, 10> m_minime{};
    void misuraColonne();
};
