#pragma once
// "Foglio di calcolo": the heirs' distribution sheet of a case whose injury
// damage passed to the heirs. It opens on the template with the amount to
// share in A3; the user ticks the categories and types the counts and the
// shares, and the sheet's formulas share the amount. The sheet can be saved
// (".ss7", our own JSON sheet format), reopened, exported to .xlsx and
// printed. The caller sets strSommaDaRipartire and calls exec() on a fresh
// instance.

#include "platform/FoglioElettronico.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPrinter;
class QPushButton;
class QTableView;
class ModelloFoglio;
class Impaginatore;

class FoglioDiCalcolo : public QDialog
{
    Q_OBJECT
public:
    explicit FoglioDiCalcolo(QWidget *parent = nullptr);
    ~FoglioDiCalcolo() override;

    // Public variables: the amount to share (the result panel's total text),
    // and the answers of the two file dialogs.
    QString strSommaDaRipartire;
    QString strNomeFile;
    QString strFile;
    // The help pictures shown ("P&ulsanti di aiuto").
    bool bMostraAiuto = true;

    // The dialogs, replaceable (tests): the name for a save or an export
    // without extension (empty: cancelled), the file to reopen (empty:
    // cancelled).
    std::function<QString(QWidget *chiamante, const QString &suggerito, const QString &cartella)> scegliNomeFile;
    std::function<QString(QWidget *chiamante, const QString &pattern)> scegliFile;
    // The system's default printer, which "Stampa" prints on with no dialog;
    // null when none is configured.
    std::function<std::unique_ptr<QPrinter>()> stampantePredefinita;
    // The folder the dialogs start from.
    QString strCartella;

    QTableView *grdExcel = nullptr;
    QPushButton *cmdApri = nullptr, *cmdSalva = nullptr, *cmdEsporta = nullptr, *cmdStampa = nullptr, *cmdChiudi = nullptr;
    QPushButton *pctHelp = nullptr;

    // Loads the template with the amount; the window is then ready to show.
    void Form_Load();
    FoglioElettronico &Foglio();
    void cmdApri_Click();
    void cmdSalva_Click();
    void cmdEsporta_Click();
    void cmdStampa_Click();
    // The sheet laid out for printing (one landscape table).
    void ImpaginaFoglio(Impaginatore &pagina) const;
    // Prints the laid-out sheet on an already chosen printer; false with the
    // message shown.
    bool Stampa(QPrinter &stampante);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    // The name proposed by the caption: after a reopen its file, else the case's.
    QString NomeProposto() const;
    // The save dialog until a new name or a confirmed overwrite; empty when cancelled.
    QString ChiediFile(const QString &estensione);
    void VaiAdA3();
    // Column widths and spans that show every text of the sheet whole.
    void AdattaColonne();
    int MargineTestoCella() const;

    ModelloFoglio *m_modello = nullptr;
};
