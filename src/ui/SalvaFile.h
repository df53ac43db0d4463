#pragma once
// The save window "Salva": asks for a folder and a file name, and hands the
// path back without extension (the caller adds its own). It reads or writes
// no file itself.

#include <QDialog>

class AlberoCartelle;
class QLineEdit;
class QPushButton;

class SalvaFile : public QDialog
{
    Q_OBJECT
public:
    // The calling window is the dialog's parent.
    explicit SalvaFile(QWidget *frmChiamante = nullptr);

    // The name proposed in the name box (a prefix and the date and time).
    QString strNomeFileSuggerito;
    // Folder to open at start; empty = the process's current folder.
    QString strPercorsoIniziale;
    // The answer: the folder, a separator and the name, without extension
    // (a full path in the name box is taken as it stands); empty when the
    // user cancelled or closed the window.
    QString strNomeFile;

    QLineEdit *txtFile;
    AlberoCartelle *Dir1;
    QPushButton *cmdConferma; // cmdMenu(0)
    QPushButton *cmdAnnulla;  // cmdMenu(1)

    // The folder last opened in the folder list.
    QString CartellaCorrente() const { return m_cartella; }

    // Shows the dialog modally on a fresh instance and returns its answer.
    static QString Chiedi(QWidget *frmChiamante, const QString &strNomeFileSuggerito,
                          const QString &strPercorsoIniziale);

    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void cmdConferma_Click();
    void cmdAnnulla_Click();

    QString m_cartella;
    bool m_caricato = false;
};

// Joins a folder and a name with one separator (a root keeps its own).
QString UnisciPercorso(const QString &cartella, const QString &nome);
// The characters the file-name box accepts as typed: letters a-z and A-Z,
// digits, blank, "_" and "-" (Backspace is always accepted).
bool CarattereNomeFile(QChar c);
