#pragma once
// The print-preview window of every internal report and table printout: page
// buttons, page label, zoom list, print, copy, save as RTF, close. What the
// window lays out is its caller's builder; how the uses differ (caption, save
// prefix, Esc, what a cancelled save does, the page texts of the table
// printouts) is given by OpzioniAnteprima.

#include "platform/Impaginatore.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QToolButton;

// The folder of exported printouts ("Prospetti/Esportati" under the
// per-user data folder), created when missing.
QString CartellaProspettiEsportati();

// The page texts of the table printouts, drawn as overlays on every page:
// the application title bold at the left margin 0.75 cm from the top; the
// user's name and company at the left of the footer line (when asked for);
// "Pagina i di n" ending fineNumeroMm from the page's left edge. The footer
// line is 28.45 cm from the top on portrait pages, 20.00 cm on landscape.
struct TestiPaginaTabelle
{
    double fineNumeroMm = 190;
    bool rigaUtente = false;
    QString strNome;
    QString strSocietà;
    // Further texts of page i of n, drawn while the header is still bold.
    std::function<void(Impaginatore &vp, int pagina, int pagine)> aggiuntivi;
};
void ScriviTestiPaginaTabelle(Impaginatore &vp, const TestiPaginaTabelle &testi);

struct OpzioniAnteprima
{
    QString strTitolo;             // the window's caption
    QString strPrefissoFile;       // start of the suggested save name
    bool bSalva = true;            // the window has "S&alva su file"
    bool bEscChiude = true;        // Esc closes the window
    // After a cancelled save dialog the document is built again (the view
    // showing it afresh); otherwise nothing happens.
    bool bRicostruisciSeAnnullato = true;
    // Every build ends at page 1, page width (else the page shown stays).
    bool bRicostruzioneAPagina1 = true;
    std::optional<TestiPaginaTabelle> testiPagina;
    QString strNomeFinestra;       // the name its placement is saved under
};

class AnteprimaStampa : public QDialog
{
    Q_OBJECT
public:
    using Costruttore = std::function<void(Impaginatore &vp)>;
    AnteprimaStampa(const OpzioniAnteprima &opzioni, Costruttore creaProspetto, QWidget *parent = nullptr);
    ~AnteprimaStampa() override;

    // Public variables: the save dialog's answer (path without extension, ""
    // when cancelled) and the page shown, from 1.
    QString strNomeFile;
    int intPaginaCorrente = 1;

    // The document (the component); its view is vpVista.
    Impaginatore vp;

    // Hooks the program wires and tests replace.
    // The save dialog: answers the chosen path without extension, or "".
    std::function<QString(QWidget *chiamante, const QString &strNomeFileSuggerito, const QString &strPercorsoIniziale)>
        scegliFile;
    // Print dialog and printing: false with a cause when printing failed;
    // true also when the dialog was cancelled.
    std::function<bool(Impaginatore &vp, QWidget *finestra, QString *errore)> stampa;
    std::function<QDateTime()> adesso;
    // Placement: applies a remembered placement and answers whether it did;
    // records it at close.
    std::function<bool(QWidget *finestra)> leggiPosizione;
    std::function<void(QWidget *finestra)> salvaPosizione;

    const OpzioniAnteprima &opzioni() const { return m_opzioni; }

    // Controls (object names as below).
    QToolButton *cmdPrimo = nullptr;
    QToolButton *cmdPrecedente = nullptr;
    QToolButton *cmdSuccessivo = nullptr;
    QToolButton *cmdUltimo = nullptr;
    QLabel *lblPagina = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cboZoom = nullptr;
    QPushButton *cmdStampa = nullptr;
    QPushButton *cmdCopia = nullptr;
    QPushButton *cmdSalva = nullptr;   // null where the window has no save
    QPushButton *cmdChiudi = nullptr;
    QPrintPreviewWidget *vpVista = nullptr;   // object name "vp"

    // Builds the document and shows page 1 at page width (done at the first
    // show when not called before).
    void Form_Load();

public slots:
    void cboZoom_Click(int voce);
    void cmdPrimo_Click();
    void cmdPrecedente_Click();
    void cmdSuccessivo_Click();
    void cmdUltimo_Click();
    void cmdStampa_Click();
    void cmdCopia_Click();
    void cmdSalva_Click();
    void cmdChiudi_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void done(int risultato) override;

private:
    void costruisci(bool aPagina1);
    void mostraPagina();
    void disegnaAnteprima(QPrinter *printer);
    void posiziona();

    OpzioniAnteprima m_opzioni;
    Costruttore m_creaProspetto;
    QPrinter *m_printerAnteprima = nullptr;
    bool m_caricata = false;
    bool m_chiusa = false;
};
