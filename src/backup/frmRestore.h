#pragma once
// The restore window: the register of backup copies newest first, the search
// of folders for copies the register lacks, the deletion of a register row
// and the merge of the chosen copy into the archive.

#include "backup/Backup.h"

#include <QDialog>
#include <QStringList>

#include <atomic>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

class frmRestore : public QDialog
{
    Q_OBJECT
public:
    explicit frmRestore(QWidget *parent = nullptr);
    ~frmRestore() override;

    // Re-reads the preference caches and the main window's settings from the
    // archive after a merge (wired by the start-up).
    std::function<void()> riapplicaPreferenze;

    void RipristinaArchivio();
    void CercaSalvataggi();
    void EliminaSalvataggio();
    bool ricercaInCorso() const { return m_inRicerca; }

    QLabel *Label1 = nullptr;
    QTableWidget *grdSalvataggi = nullptr;
    QLabel *lblAttendere = nullptr;
    QLabel *lblAttendere2 = nullptr;
    // What the start found of interrupted backups; hidden when nothing.
    QLabel *lblSalvataggiInterrotti = nullptr;
    QPushButton *cmdRicerca = nullptr;    // cmdMenu 3
    QPushButton *cmdRipristina = nullptr; // cmdMenu 0
    QPushButton *cmdCancella = nullptr;   // cmdMenu 4
    QPushButton *cmdChiudi = nullptr;     // cmdMenu 1

    // Where the safety copy made before each merge is written.
    static QString PercorsoCopiaDiSicurezza();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void done(int r) override;
    void reject() override;

private:
    void cmdMenu_Click(int indice);
    void CaricaSalvataggi();
    bool SalvataggioRegistrato(const QString &percorso);
    void registraCopie(const QStringList &file);
    void abilitaPerRighe();
    void impostaBackup(Backup &b);

    bool m_inRicerca = false;
    bool m_chiudiDopoRicerca = false;
    std::atomic<bool> m_annullaRicerca{false};
};
