#pragma once
// What the reference-table windows share: a read-only grid model of cell
// texts, grid construction, the Ctrl+S key of the print preferences, the
// hover colour of the buttons, the window placements, and the hooks through
// which the program wires the print preferences and the documents.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QLayout;
class QPushButton;
class QTableView;
class QWidget;

// Rows of cell texts under named columns (the names are the headings).
class ModelloTesti : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModelloTesti(QStringList colonne, QObject *parent = nullptr);
    void impostaRighe(QVector<QStringList> righe);
    void aggiungiRiga(const QStringList &celle);
    void rimuoviRiga(int riga);
    void impostaAllineamento(int colonna, Qt::Alignment a) { m_allineamenti[colonna] = a; }
    void impostaSfondoRiga(int riga, const QColor &c);
    // Headings wrapped on more lines where a column is narrower than its heading.
    void impostaTitoliACapo(bool aCapo) { m_titoliACapo = aCapo; }
    QString testo(int riga, int colonna) const;
    int colonna(const QString &nome) const { return static_cast<int>(m_colonne.indexOf(nome)); }
    const QVector<QStringList> &righe() const { return m_righe; }
    const QStringList &colonne() const { return m_colonne; }

    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : static_cast<int>(m_righe.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : static_cast<int>(m_colonne.size()); }
    QVariant data(const QModelIndex &i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;

private:
    QStringList m_colonne;
    QVector<QStringList> m_righe;
    QHash<int, Qt::Alignment> m_allineamenti;
    QHash<int, QColor> m_sfondi;
    bool m_titoliACapo = false;
};

// A read-only grid named nome on the model (rows selected whole).
QTableView *NuovaGriglia(QWidget *parent, const QString &nome, ModelloTesti *modello);
// The first visible row of a grid and the grid scrolled to show it first.
// The width a column needs for its heading and its widest text.
int LarghezzaMinimaColonna(QTableView *griglia, int colonna);
// A column at the given width, or wider when its heading or its widest
// text needs it: an amount is never shown cut.
void LarghezzaColonnaLeggibile(QTableView *griglia, int colonna, int larghezza);

int PrimaRigaVisibile(const QTableView *griglia);
void MostraDallaRiga(QTableView *griglia, int riga);

// Ctrl alone + S in the window (wherever the focus is) opens the print
// preferences through the hook.
void GestisciCtrlS(QWidget *finestra);
// The window's command buttons "cmdMenu(i)", added to the layout in order;
// a click calls clic(i).
void AggiungiPulsanti(QWidget *finestra, QLayout *riga, QPushButton **pulsanti, const QStringList &didascalie,
                      const std::function<void(int)> &clic);
// Buttons turn #E0E0E0 under the pointer.
void ColoreBottoniAlPassaggio(QWidget *finestra);

// Placement at load: the remembered one (with the preference on), else the
// design size in twips scaled to the screen and centred exactly; or, with a
// share of the screen (0.9 or 0.95), that share of the screen, centred.
void PosizionaFinestraTabella(QWidget *finestra, QSize progettoTwips);
void PosizionaFinestraAQuota(QWidget *finestra);
// The same with fixed shares of the screen's width and height.
void PosizionaFinestraAQuota(QWidget *finestra, double quotaLarghezza, double quotaAltezza);

struct ServiziFinestreTabelle
{
    // The preference UtilizzaWord, read at each press (default: the archive's row).
    std::function<bool()> utilizzaWord;
    // The print-preferences window (Ctrl+S); unset: Pref_Stampe, modally.
    std::function<void(QWidget *finestra)> preferenzeStampa;
};
ServiziFinestreTabelle &ServiziTabelle();
bool UtilizzaWordTabelle();

#include <QDialog>
// A table window that Esc does not close (only the windows whose rules say
// so close on Esc).
class FinestraTabella : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
