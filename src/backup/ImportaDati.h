#pragma once
// The window that imports the previous edition's archive, and the question
// that offers it.

#include <QDialog>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class ImportaDati : public QDialog
{
    Q_OBJECT
public:
    explicit ImportaDati(QWidget *parent = nullptr);
    ~ImportaDati() override;

    // The previous edition's folder, shown in the text box at the load.
    QString strPercorsoPrecedente;
    // Re-reads the preference caches and the main window's settings after
    // an import (wired by the start-up).
    std::function<void()> riapplicaPreferenze;

    void Importa();
    int exec() override;

    QLabel *Label1 = nullptr;
    QLineEdit *txtPercorsoPrecedente = nullptr;
    QFrame *FrameWin = nullptr;
    std::array<QLabel *, 4> imgSpunta{};
    std::array<QLabel *, 4> Label{};
    std::array<QProgressBar *, 4> ProgressBar{};
    std::array<QLabel *, 4> lblPercentuale{};
    QLabel *Label2 = nullptr;
    QPushButton *cmdImporta = nullptr;   // cmdMenu 0
    QPushButton *cmdChiudi = nullptr;    // cmdMenu 1
    QFrame *frmPratiche = nullptr;
    QLabel *lblPraticheInserite = nullptr;
    QLabel *lblPraticheModificate = nullptr;
    QStatusBar *StatusBar = nullptr;

    // The folder that keeps a copy of the previous edition and its reports.
    static QString CartellaCopiaPrecedente();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void done(int r) override;
    void reject() override;

private:
    void marcaNonImportata(int riga);
    void copiaDatiUtente();
    // The previous edition's archive and exported reports kept in
    // CartellaCopiaPrecedente; returns why each report left out was.
    QStringList copiaPrecedente(const QString &cartella);

    bool m_inCorso = false;
};

// The question "Si vogliono importare i dati da ... 2005?": writes into
// *intAzione the button pressed, 0 "&Si", 1 "&No", 2 "&Più tardi" (Esc).
class msgImportaDati : public QDialog
{
    Q_OBJECT
public:
    msgImportaDati(int *intAzione, QWidget *parent = nullptr);

    std::array<QPushButton *, 3> cmdMenu{};

protected:
    void done(int r) override;
    // Esc presses "&Più tardi"; a close of any other kind writes nothing.
    void keyPressEvent(QKeyEvent *e) override;

private:
    int *m_intAzione;
};
