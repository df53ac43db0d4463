#pragma once
// The two windows that choose a removable medium from the list the system
// mounts, refreshed every five seconds: the drive chooser of the old restore
// and the preference of the backup drive.

#include <QDialog>
#include <QSize>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

class FinestraUnita : public QDialog
{
    Q_OBJECT
public:
    QListWidget *lstUnità = nullptr;
    QLabel *lblUnità = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QTimer *Timer1 = nullptr;

    void Timer1_Timer();

protected:
    FinestraUnita(const QString &nome, const QString &titolo, QSize progettoTwips, int altezzaListaTwips, QWidget *parent);
    // The root of the selected line after the checks of "&OK", or empty (the
    // warning shown, the focus back on the list) when none may be chosen.
    QString unitaScelta();
    virtual void cmdOK_Click() = 0;
    void done(int r) override;
    // Esc is "&Annulla"; the close box only closes.
    void keyPressEvent(QKeyEvent *e) override;
};

// "Selezione unità": writes the chosen root into *strUnità, or empties it
// ("&Annulla", Esc, or no medium listed); the close box writes nothing.
class UnitaRemovibili : public FinestraUnita
{
    Q_OBJECT
public:
    UnitaRemovibili(QString *strUnità, QWidget *parent = nullptr);

protected:
    void cmdOK_Click() override;

private:
    QString *m_strUnità;
};

// "Unità di salvataggio": the preference UnitàBackup.
class Pref_Backup : public FinestraUnita
{
    Q_OBJECT
public:
    explicit Pref_Backup(QWidget *parent = nullptr);

protected:
    void cmdOK_Click() override;
};
