#pragma once
// The window "Selezione del file da importare": picks an existing file that
// matches a pattern and hands its path back. It opens no file itself.

#include <QDialog>

class AlberoCartelle;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QPushButton;

class ApriFile : public QDialog
{
    Q_OBJECT
public:
    explicit ApriFile(QWidget *frmChiamante = nullptr);

    // Pattern of the file list, for example "*.ss7".
    QString strPattern;
    // The answer: the folder, a separator and the file name; empty when the
    // user cancelled or closed the window.
    QString strFile;

    QLineEdit *txtFile;
    QListView *File1;
    AlberoCartelle *Dir1;
    QPushButton *cmdConferma; // cmdMenu(0)
    QPushButton *cmdAnnulla;  // cmdMenu(1)

    QString CartellaCorrente() const { return m_cartella; }
    QFileSystemModel *ModelloFile() const { return m_file; }

    static QString Chiedi(QWidget *frmChiamante, const QString &strPattern);

    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void ApriCartella(const QString &cartella);
    void cmdConferma_Click();

    QFileSystemModel *m_file;
    QString m_cartella;
    bool m_caricato = false;
};
