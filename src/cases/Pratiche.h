#pragma once
// "Archivio Pratiche": the case list. It opens a case for modification,
// starts a new one, duplicates one (after OpzioniDuplicazione), deletes the
// selected cases, finds a case by number and prints the list. It answers
// through MDIMain.strAzione, MDIMain.intSceltaVizar and the current case.

#include "cases/ArchivioPratiche.h"

#include <QDialog>
#include <array>
#include <functional>

class ModelloPratiche;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

class Pratiche : public QDialog
{
    Q_OBJECT
public:
    // strAzioneMain, intSceltaVizar: the main window's public answers.
    Pratiche(QString *strAzioneMain, int *intSceltaVizar, QWidget *parent = nullptr);
    ~Pratiche() override;

    // Public variables, set before showing.
    CriterioPratiche strCriterio;          // extra condition (number and year), bound values
    QString strAzione;                     // answer of the number prompt opened by "C&erca"
    qint16 intOpzioniDuplicazione = -1;    // answer of OpzioniDuplicazione
    QString strPraticheDaVisualizzare;     // kinds that may be chosen: "0" or "1;2"
    bool bPermettiFiltro = true;
    bool bMostraAiuto = false;             // the tick of "P&ulsanti di aiuto"

    // "&Stampa elenco" through Word: whether the preference asks for it (the
    // archive's UtilizzaWord unless replaced).
    std::function<bool()> utilizzaWord;

    // Reads the archive (done by exec when not called before); false, with
    // the error shown, when it could not.
    bool Form_Load();
    int exec() override;

    void cmdMenu_Nuovo_Click(int indice);
    void optVisualizza_Click(int indice);
    void grdPratiche_HeadClick(int colonna);

    bool listaLesioni() const { return strPraticheDaVisualizzare == QLatin1String("0"); }
    const ModelloPratiche &modello() const { return *m_modello; }
    // Rows of the list currently selected (display order).
    QList<int> righeSelezionate() const;
    void selezionaRiga(int riga);

    QTableView *grdPratiche = nullptr;
    std::array<QRadioButton *, 3> optVisualizza{};
    std::array<QPushButton *, 7> cmdMenu_Nuovo{};
    QPushButton *pctHelp = nullptr;

    static QString TestoNonSelezionabile(bool listaLesioni);
    static QString TestoNonDuplicabile();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override { cmdMenu_Nuovo_Click(4); }
    void done(int r) override;

private:
    void aggiornaDidascalia();
    int rigaCorrente() const;
    bool verificaRiga(bool duplica, int *riga);
    void rispondi(const QString &azione);
    void modifica();
    void duplica();
    void cancella();
    void cerca();
    void stampa();

    QString *m_strAzioneMain;
    int *m_intSceltaVizar;
    ModelloPratiche *m_modello = nullptr;
    QButtonGroup *m_gruppo = nullptr;
    QString strDirezione;
    OrdinePratiche m_ordine;
    bool m_caricata = false;
};
