#pragma once
// The program's own question box: buttons of the caller's choice, laid out in
// twips from the designed box and scaled to the screen.

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;

class msgform : public QDialog
{
    Q_OBJECT
public:
    explicit msgform(QWidget *parent = nullptr);

    // Public fields, filled by the caller before the box is shown.
    int pressed = 0;
    bool bOnTop = false;
    QString strTitolo;
    QString strMessaggio;
    int intIcona = 0;
    bool bCentered = false;
    int intPulsanteConFuoco = 0;
    QStringList arrPulsanti;
    float sngCoefficienteFont = 1.0f;

    // Lays the box out from the fields; exec() calls it, tests may call it first.
    void Form_Load();

    QList<QPushButton *> cmdPulsante;
    QLabel *lblMessaggio = nullptr;
    QLabel *Image1 = nullptr;

    int exec() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void premi(int indice);
    bool m_caricato = false;
};

// Registers msgform as the box behind MessaggioConPulsanti.
void InstallaMsgform();

// The wait notice's picture: a metronome whose rod swings while the
// notice is shown (drawn, so it needs no picture file).
class Metronomo : public QWidget
{
    Q_OBJECT
public:
    explicit Metronomo(QWidget *parent = nullptr);
    // The rod's angle from the vertical, in degrees.
    double angolo() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    QTimer *m_tempo = nullptr;
    int m_passo = 0;
};

// The wait notice shown while a case loads.
class Attendere : public QWidget
{
    Q_OBJECT
public:
    explicit Attendere(QWidget *parent = nullptr);
    Metronomo *Picture1 = nullptr;
    QList<QLabel *> lblMessaggio;
    // Shows the notice and paints it at once, before the long work that follows.
    void MostraSubito();
};
