#pragma once
// The program's own text window, in place of the system's text editor: the
// reasoned texts open in it, and the user can copy, save and print them.

#include <QMainWindow>

class QPlainTextEdit;

class BloccoNote : public QMainWindow
{
    Q_OBJECT
public:
    explicit BloccoNote(QWidget *parent = nullptr);
    QPlainTextEdit *txtTesto = nullptr;
    void ImpostaTesto(const QString &testo);
    // Writes the text as UTF-8 into the file (atomically); false with the cause.
    bool SalvaIn(const QString &percorso, QString *errore = nullptr) const;

private:
    void salva();
    void stampa();
};
