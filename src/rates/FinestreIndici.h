#pragma once
// The ISTAT index windows: the entry of a year's twelve monthly values
// (AggIndiciISTAT) and the viewer of an index table with its correction
// coefficients (VisualizzaIndici, and its modal twin VisualizzaIndiciModale),
// whose grids "grdTassi" and "grdCoeff" the printout reads by name.

#include "core/Money.h"
#include "rates/FinestraTassi.h"
#include "rates/TassiIndici.h"

#include <array>

class CampoNumerico;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class AggIndiciISTAT : public FinestraTassi
{
    Q_OBJECT
public:
    explicit AggIndiciISTAT(int intIndice, QWidget *parent = nullptr);

    // The kind shown, 0 FOI or 1 NIC. A choice of the other kind while the
    // window is open reloads it for that kind, so that what is shown is
    // always stored into the table it was read from; months typed and not
    // stored are asked about first, as at closing.
    int intIndice() const { return m_intIndice; }
    void ImpostaIndice(int intIndice);

    QComboBox *cboAnno = nullptr;
    std::array<CampoNumerico *, 12> txtMese{};
    std::array<QLabel *, 12> lblMese{};
    std::array<QPushButton *, 2> cmdMenu{};

    void cboAnno_Click();
    void cmdMenu_Click(int indice);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    bool modificheDaRegistrare() const override;
    bool registraModifiche() override;
    QString domandaChiusura() const override;

private:
    void carica();
    void leggiAnno();
    // Before the months typed are dropped for another year or kind: the
    // closing question ending in conferma; true when the change may go on.
    bool cambioConsentito(const QString &conferma);
    QString domandaMesi(const QString &conferma) const;
    int m_intIndice = 0;
    // The year whose months are shown (the drop-down already names the new
    // one while its change is asked about).
    int m_intAnno = 0;
    // The months as the year was read (or last stored), against which a
    // typed change is told.
    std::array<Money, 12> m_mesiLetti{};
};

class VisualizzaIndici : public FinestraTassi
{
    Q_OBJECT
public:
    // strTabella: "IndiciCostoVita" or "IndiciCollettivitàNazionale".
    VisualizzaIndici(const QString &strTabella, bool modale, QWidget *parent = nullptr);

    const QString strTabella;
    // "Costo della vita" or "Prezzi al consumo".
    QString NomeIndice() const;

    QTableWidget *grdTassi = nullptr;
    QTableWidget *grdCoeff = nullptr;
    std::array<QPushButton *, 2> cmdMenu{};

    void cmdMenu_Click(int indice);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    TipoIndice m_tipo;
};

// The kind of an index table name (FOI for anything but the NIC table).
TipoIndice TipoDaTabella(const QString &strTabella);
