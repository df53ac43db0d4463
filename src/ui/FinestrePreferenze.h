#pragma once
// The five preference windows of the "&Preferenze" menu. Each reads its fields
// of the Preferenze row when it loads, writes them on "&Conferma" and writes
// nothing on "C&hiudi".

#include <QDialog>
#include <QList>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class FinestraPreferenza : public QDialog
{
    Q_OBJECT
public:
    QPushButton *cmdConferma = nullptr;
    QPushButton *cmdChiudi = nullptr;
    // Whether the window was closed by "&Conferma", its choice stored.
    bool confermata() const { return m_confermata; }

protected:
    FinestraPreferenza(const QString &nome, const QString &titolo, QSize progettoTwips, QWidget *parent);
    // Puts the window's own controls above the two buttons.
    void completa(QWidget *contenuto);
    virtual void conferma() = 0;
    // Every way out (a button, Esc, the close box) saves the placement.
    void done(int r) override;

private:
    QSize m_progetto;
    bool m_confermata = false;
};

class Pref_Tribunale : public FinestraPreferenza
{
    Q_OBJECT
public:
    explicit Pref_Tribunale(QWidget *parent = nullptr);
    QListWidget *lstTribunali = nullptr;

protected:
    void conferma() override;

private:
    void segnoCambiato(QListWidgetItem *voce);
    bool m_inCorso = false;
};

class Pref_SimboloEuro : public FinestraPreferenza
{
    Q_OBJECT
public:
    explicit Pref_SimboloEuro(QWidget *parent = nullptr);
    QList<QRadioButton *> optEuro;

protected:
    void conferma() override;
};

class Pref_Finestre : public FinestraPreferenza
{
    Q_OBJECT
public:
    explicit Pref_Finestre(QWidget *parent = nullptr);
    QList<QRadioButton *> optAllinea;
    QCheckBox *chkCopyright = nullptr;
    QCheckBox *chkSalvaPosizione = nullptr;

protected:
    void conferma() override;
};

class Pref_Internet : public FinestraPreferenza
{
    Q_OBJECT
public:
    explicit Pref_Internet(QWidget *parent = nullptr);
    QList<QRadioButton *> optFTP;

protected:
    void conferma() override;
};

class Pref_Stampe : public FinestraPreferenza
{
    Q_OBJECT
public:
    explicit Pref_Stampe(QWidget *parent = nullptr);
    QList<QRadioButton *> optStampe;

protected:
    void conferma() override;
};
