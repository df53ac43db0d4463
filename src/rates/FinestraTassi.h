#pragma once
// What the rate, index and converter windows share: the name their placement
// is kept under, Esc closing the window, Enter moving to the next field, the
// hover colour of the buttons and their hints in the status bar, the
// placement saved when the window closes, and the modal showing of a window
// that also opens modeless inside the main window.

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QStatusBar;
class QTableWidget;

class FinestraTassi : public QWidget
{
    Q_OBJECT
public:
    // nome: the window's name (its object name and its Finestre.ini section).
    FinestraTassi(const QString &nome, bool modale, QWidget *parent = nullptr);

    bool modale() const { return m_modale; }
    // Shows the window as a top-level modal window and returns when it has
    // closed.
    void eseguiModale();

    QStatusBar *StatusBar = nullptr;

signals:
    void chiusa();

protected:
    // A status bar along the bottom edge (call once, from the constructor).
    QStatusBar *creaBarraStato();
    // The button's hint in the status bar while the pointer is over it.
    void suggerimento(QAbstractButton *pulsante, const QString &testo);
    // Enter in the widget moves the focus on, as Tab does.
    void invioAvanza(QWidget *campo);
    bool bEscChiude = true;

    // An editor whose typed values are not stored yet answers true, and is
    // asked at closing (by its button, Esc or the close box) whether to store
    // them first; registraModifiche stores them, false when refused (the
    // window then stays open with what was typed).
    virtual bool modificheDaRegistrare() const { return false; }
    virtual bool registraModifiche() { return true; }
    virtual QString domandaChiusura() const { return {}; }

    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    bool m_modale;
    bool m_chiusa = false;
    QHash<QObject *, QString> m_suggerimenti;
};


// The buttons' colours: #E0E0E0 while the pointer is over them.
void StileCoperturaPulsante(QAbstractButton *pulsante);

// A read-only grid filled in code: whole rows selected, no editing, the
// given column captions (also the columns' names).
void PreparaGriglia(QTableWidget *griglia, const QStringList &colonne, bool selezioneMultipla = false);
// Appends a row of texts.
void AggiungiRigaGriglia(QTableWidget *griglia, const QStringList &celle);
// The last rows in view: the last row current, the list scrolled to the end.
void MostraUltimaPagina(QTableWidget *griglia);
// Background of every cell of the row.
void ColoraRigaGriglia(QTableWidget *griglia, int riga, const QColor &colore);
// #FFFF80, the style "Utente" of the user's rows.
QColor ColoreUtente();
