#pragma once
// The legal rate windows: the list of rates with the user's additions and
// changes (AggTassi), its editor (AggTasso) and the viewer (VisTassi, and its
// modal twin VisTassiModale). The grids are named "grdTassi", with the
// columns Data, Tasso, Causale and the hidden Modificabile ("S"/"N"); each
// row keeps the identity of its archive row, by which it is changed or
// deleted.

#include "rates/FinestraTassi.h"
#include "rates/GestioneTassi.h"

#include <QDialog>
#include <array>
#include <cstdint>

class CampoData;
class CampoNumerico;
class QPushButton;
class QTableWidget;

// Fills a rate grid from TassoLegale (date order), the user rows drawn in
// the style "Utente", the last page in view.
void CaricaGrigliaTassi(QTableWidget *grdTassi);
// A grid row as it was read from the archive (its identity 0 when none): a
// write lands on it only while it is still so.
RigaTassoLegale RigaTassoLetta(const QTableWidget *grdTassi, int riga);

class AggTasso : public QDialog
{
    Q_OBJECT
public:
    explicit AggTasso(QWidget *parent = nullptr);

    // Set by the caller before Form_Load.
    QString strStato;                 // "Nuovo" or "Modifica"
    QString strData;                  // for "Modifica": the row's date
    float sngTasso = 0;               // for "Modifica": the row's rate
    RigaTassoLegale rigaLetta;        // for "Modifica": the row itself, as read
    const QTableWidget *grdTassi = nullptr;   // the list, for the last date

    void Form_Load();

    CampoData *txtData = nullptr;
    QPushButton *cmdCalendario = nullptr;
    CampoNumerico *txtTasso = nullptr;
    std::array<QPushButton *, 2> cmdMenu{};

    // Leaving the date field: false keeps the focus there.
    bool txtData_Validate();
    void cmdMenu_Click(int indice);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    // The close box and "Chiudi" ask before dropping a typed date or rate;
    // Esc stays the dialog's cancel.
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;

private:
    bool modificheDaRegistrare() const;
    bool chiusuraConsentita();
    // Registra's checks and write: true when stored (the dialog accepted).
    bool registra();
    QString m_dataAccettata;
    QString m_dataLetta, m_tassoLetto;
    bool m_inConvalida = false;
    bool m_chiusuraConfermata = false;
};

class AggTassi : public FinestraTassi
{
    Q_OBJECT
public:
    explicit AggTassi(QWidget *parent = nullptr);

    QTableWidget *grdTassi = nullptr;
    std::array<QPushButton *, 5> cmdMenu{};

    void CaricaTassi();
    void cmdMenu_Click(int indice);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void aggiornaPulsanti();
    int rigaScelta() const;
    void apriEditor(const QString &stato, int riga);
};

class VisTassi : public FinestraTassi
{
    Q_OBJECT
public:
    explicit VisTassi(bool modale, QWidget *parent = nullptr);

    QTableWidget *grdTassi = nullptr;
    std::array<QPushButton *, 2> cmdMenu{};

    void cmdMenu_Click(int indice);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// Ctrl+S of the viewers: the print preferences window.
void MostraPreferenzeStampa(QWidget *parent);
// Ctrl with no other modifier and S.
bool TastoPreferenzeStampa(const QKeyEvent *e);
