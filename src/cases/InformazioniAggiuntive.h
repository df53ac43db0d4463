#pragma once
// "Informazioni aggiuntive sul danneggiato": six free texts on the injured
// party of the case being opened, read from and written to the current case.
// The name comes from the header window beneath it.

#include <QDialog>
#include <array>

class DatiPratica;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class InformazioniAggiuntive : public QDialog
{
    Q_OBJECT
public:
    explicit InformazioniAggiuntive(const DatiPratica *datiPratica, QWidget *parent = nullptr);

    QLabel *lblNominativo = nullptr;
    QPlainTextEdit *txtAttività = nullptr;
    QPlainTextEdit *txtReddito = nullptr;
    QPlainTextEdit *txtLesioni = nullptr;
    QPlainTextEdit *txtAttestazione = nullptr;
    QPlainTextEdit *txtAssicurazione = nullptr;
    QPlainTextEdit *txtStatoFamiglia = nullptr;
    std::array<QPushButton *, 2> cmdMenu{};

    void cmdMenu_Click(int indice);

protected:
    // Esc does not close it: it has no key handling of its own.
    void keyPressEvent(QKeyEvent *e) override;
};
