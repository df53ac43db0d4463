#pragma once
// The main window: menu bar, the eight-button toolbar, the status bar and the
// frame in which the converter and the rate and index windows open.

#include "ui/FinestraPrincipale.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;

// What the main window's load needs from the archive, as plain values, so
// that the window can be built on any archive (or none, in tests).
// The background picture of the main window for a screen of that width:
// "Sfondo<w>Rosso.jpg" in the folder, for the widths 800, 1024, 1152, 1280 and
// 1366 only; empty when there is none (the plain dark red).
QString FileSfondo(int larghezzaSchermo, const QString &cartella);

struct DatiMenuTabelle
{
    QStringList macroMaschi;    // ElencoTribunali.Tribunale Like "MACROpermanente_Maschi*", sorted
    QStringList macroFemmine;   // ... "MACROpermanente_Femmine*"
    QStringList micro;          // ... "Micropermanente*"
    QStringList tin;            // ... "T*I*N**" And Mostra, sorted
    QStringList tabelle;        // every table of the archive
};

class MDIMain : public QMainWindow, public FinestraPrincipale
{
    Q_OBJECT
public:
    explicit MDIMain(QWidget *parent = nullptr);
    ~MDIMain() override;

    static MDIMain *istanza();

    // Public answers of the windows opened from here.
    QString strAzione;
    int intAzione = 0;
    int intSceltaVizar = 0;
    bool bLoginOK = false;
    QString strUnità;
    QString strCrmId;

    // Preferences row access (the start-up wires the archive's; tests their own).
    std::function<QVariant(const QString &campo)> leggiPreferenza;
    std::function<void(const QString &campo, const QVariant &valore)> scriviPreferenza;
    // The archive's content for the table menus.
    std::function<DatiMenuTabelle()> datiMenuTabelle;
    // The schema upgrade run by the load before any menu is built.
    std::function<void()> aggiornaStrutturaArchivio;
    // Closing the archive when the window unloads.
    std::function<void()> chiudiArchivio;

    // The load: upgrade, folders, toolbar side, status bar, menus from the archive.
    void Form_Load();

    QAction *voce(const QString &nome) const;
    QMenu *menu(const QString &nome) const;
    QPushButton *pulsante(int indice) const;
    QLabel *pannelloStato(const QString &chiave) const override;
    QMdiArea *areaFinestre() const { return m_area; }
    // Items of a data-driven list (itmTabMacroMaschi, itmTabMicro, itmTIN, ...).
    QList<QAction *> vociElenco(const QString &nome) const { return m_elenchi.value(nome); }

    // A command of another window: the item is enabled and runs it. Items of
    // windows not yet wired stay visible and disabled.
    void CollegaComando(const QString &nomeVoce, std::function<void()> comando);
    // A table-menu list item: the command receives the item's index and caption.
    void CollegaElenco(const QString &nomeElenco, std::function<void(int indice, const QString &didascalia)> comando);

    // The items of other windows' commands that no command was wired to, and
    // the data-driven lists without their command: the start checks that none is left.
    QStringList VociNonCollegate() const;

    // Opens a frame window (one instance per name) inside the main window.
    QMdiSubWindow *ApriNelRiquadro(const QString &nome, const std::function<QWidget *()> &crea) override;

    void AllineaPulsanti();

    // The closing query; true when the program may end.
    bool ConfermaChiusura();
    // The desktop's logout (the session manager's request to save): with
    // leave to ask, the main window's own close, its questions included;
    // false when the user stays, which cancels the logout. Without leave
    // nothing is asked and the system's end request follows.
    bool FineSessioneDesktop(bool bInterazioneConsentita);
    // The closing window, when the preference asks for it (wired by the start-up).
    std::function<void()> mostraChiusura;
    // The news window shown at the first activation (Funzioni().bPrimaAttivazione
    // is set by the load), unless the import window is open.
    std::function<void()> mostraNovita;

    // The status-bar panel "Utente": the user's name, its tooltip, and the
    // width of the screen recorded at start (2880 twips on an 800-pixel screen).
    void ImpostaPannelloUtente(const QString &strNome);

signals:
    void chiusa();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QAction *aggiungiVoce(QMenu *m, const QString &nome, const QString &didascalia, const QKeySequence &tasto = {});
    void costruisciMenu();
    void costruisciPulsanti();
    void riempiElenco(const QString &nome, const QStringList &didascalie);
    void commutaPreferenza(const QString &nomeVoce, const QString &campo);
    void primaAttivazione();

    QMdiArea *m_area = nullptr;
    QWidget *m_picture1 = nullptr;
    QWidget *m_centro = nullptr;
    QList<QPushButton *> m_pulsanti;
    QHash<QString, QAction *> m_voci;
    QHash<QString, QMenu *> m_menu;
    QHash<QString, QList<QAction *>> m_elenchi;
    QHash<QString, std::function<void(int, const QString &)>> m_comandiElenco;
    QHash<QString, QPointer<QMdiSubWindow>> m_riquadri;
    QHash<QString, QLabel *> m_pannelli;
    bool m_chiusuraConfermata = false;
    bool m_attivazioneInCorso = false;
};
