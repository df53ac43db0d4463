#pragma once
// The social pension table: the periods in a grid, new periods and changes
// through the period editor, deletion of the periods users added, under a
// record lock in the data folder; and its printout.

#include "tables/CatenaPensioneSociale.h"
#include "tables/FinestreTabelle.h"

class QLineEdit;
class QPushButton;
class QTableView;

class ModificaPensioneSociale : public FinestraTabella
{
    Q_OBJECT
public:
    explicit ModificaPensioneSociale(QWidget *parent = nullptr);
    std::int32_t lngIDPensioneSociale = -1;
    // Loads the stored period (when the key is not -1); false after a message
    // when it is gone.
    bool Form_Load();

    CatenaPensioneSociale catena;
    QLineEdit *campo[CatenaPensioneSociale::NumeroCampi] = {};
    QLineEdit *txtDataDal = nullptr;
    QLineEdit *txtDataAl = nullptr;
    QPushButton *cmdDataDal = nullptr;
    QPushButton *cmdDataAl = nullptr;
    QPushButton *cmdMenu[2] = {};
    bool bRegistrato = false;
    void cmdMenu_Click(int indice);

    static QString NomeCampo(CatenaPensioneSociale::Campo c);
    // A field typed by the user (as the numeric field reports its value).
    void CampoDigitato(CatenaPensioneSociale::Campo c, const QString &testo);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void mostra(CatenaPensioneSociale::Campo c);
    // Stores the period; true when it was stored.
    bool registra();
    int m_inDigitazione = -1;
    bool m_modificato = false;       // typed since the load or the last store
    bool m_rifiutoInUscita = false;  // the field last left was refused
};

class PensioneSociale : public FinestraTabella
{
    Q_OBJECT
public:
    explicit PensioneSociale(QWidget *parent = nullptr);
    bool Form_Load();
    void RiempiGriglia();

    QTableView *grdPensione = nullptr;
    ModelloTesti *modello = nullptr;
    QPushButton *cmdMenu[5] = {};
    void cmdMenu_Click(int indice);

    // How the editor is shown (modally by default; tests answer it).
    std::function<void(ModificaPensioneSociale &editor)> mostraEditor;
    // The lock folder (the data folder by default).
    QString strCartellaBlocchi;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    int rigaScelta(const QString &rifiuto);
    void apriEditor(std::int32_t id);
    void modifica();
    void cancella();
    QList<QStringList> righeStampa() const;
};
