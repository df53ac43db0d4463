#pragma once
// The movement detail: the ledger of the last calculation one movement at a
// time. Page k shows movement k + 1 (the starting capital has no page): the
// debt before it, the revaluation and interest of the period it closes, the
// movement, the debt after it, in euro and in lire, with a summary line and
// five buttons. The contents of a page are built without widgets
// (PaginaDettaglio); the window only shows them. It reads, never writes.

#include "calc/MovimentoContabile.h"
#include "calc/TestiMovimenti.h"

#include <QDialog>
#include <QString>
#include <QVector>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The options of the run the movements come from.
struct OpzioniDettaglio
{
    bool bRivalutazioneSuCapitale = false;
    int intSuQualeCapitale = 0;
    int intMetodo = 0;
    QString strNumeroPratica;
};

struct RigaDettaglio
{
    QString etichetta;
    QString euro;
    QString lire;
};

// Page k (1 .. movements - 1). Rows by their number in the layout: 1-4 the
// debt before, 5 revaluation, 6 ISTAT, 7 interest, 8 note, 9 total, 10 the
// movement, 11 its description, 12-15 the debt after, 16 the capital-zero
// warning; rows without amounts leave them empty.
struct PaginaDettaglio
{
    QString strTitolo;
    QString strPeriodo;
    std::array<RigaDettaglio, 17> righe;   // index 0 unused
    bool bValutaOriginariaEuro = false;
    bool bValutaOriginariaLire = false;
    QString strAvvisoIndici;               // empty: the band is hidden
    bool bCapitaleAzzerato = false;
};
PaginaDettaglio ContenutoPaginaDettaglio(const ElencoMovimenti &movimenti, int pagina, const OpzioniDettaglio &opzioni);

// The summary frame: left, centre, right.
struct RiepilogoDettaglio
{
    QString strMovimenti;
    QString strFigurativi;
    QString strSaldo;
};
RiepilogoDettaglio ContenutoRiepilogoMovimenti(const ElencoMovimenti &movimenti, const QString &strSimboloEuro);

class DettaglioMovimenti : public QDialog
{
    Q_OBJECT
public:
    // The movements are read at every page build, never copied.
    explicit DettaglioMovimenti(const ElencoMovimenti &movimenti, QWidget *parent = nullptr);

    // Public members, set by the caller before exec().
    bool bRivalutazioneSuCapitale = false;
    int intSuQualeCapitale = 0;
    int intMetodo = 0;
    QString strNumeroPratica;

    int intMovimentoCorrente = 1;
    int NumeroPagine() const;

    void Form_Load();
    void RiepilogoMovimenti();
    void cmdMenu_Click(int Index);

    // Controls: the labels of the period (0) and of rows 1-16, the amount
    // boxes of the rows with amounts, the "Valuta originaria" marks over
    // the euro (0) and lire (1) boxes of row 10, the stale-index band, the
    // summary labels (0 left, 1 centre, 2 right), the buttons.
    std::array<QLabel *, 17> lblRiga{};
    std::array<QLineEdit *, 17> txtEuro{}, txtLire{};
    std::array<QLabel *, 2> lblValutaOriginaria{};
    QLabel *lblAvviso = nullptr;
    QFrame *fraRiepilogo = nullptr;
    std::array<QLabel *, 3> lblRiepilogo{};
    QVector<QPushButton *> cmdMenu;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *e) override;
    void done(int risultato) override;

private:
    void MostraMovimento(int pagina);
    OpzioniDettaglio opzioni() const;

    const ElencoMovimenti &m_movimenti;
    bool m_caricata = false;
    bool m_chiusa = false;
};
