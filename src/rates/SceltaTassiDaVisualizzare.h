#pragma once
// The table chooser of the calculation window: one of five frames (ISTAT
// index, rate, micro-permanent tables, court tables, accessory tables), from
// which the chosen table opens in its viewer, modally; the chooser comes back
// after each viewer until "&Annulla".
//
// Use: SceltaTassiDaVisualizzare::Esegui(intFrame) (F5 frame 2, F6 3, F7 4,
// F8 0). The viewers of the other tables are reached through the hooks of
// VisualizzatoriScelta, which their owners set at start-up; the ISTAT index
// opens VisualizzaIndiciModale unless a hook replaces it.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class Database;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

struct VisualizzatoriScelta
{
    std::function<void(const QString &strTabella)> indici;                      // VisualizzaIndiciModale
    std::function<void(const QString &strTabella)> micropermanente;             // TabMicropermanente
    std::function<void(const QString &strNomeTribunale, const QString &strTabella)> tribunali;   // TabTribunali
    std::function<void(const QString &strTabella)> sopravvivenza;               // TabSopravvivenza
    std::function<void()> pensioneSociale;                                      // PensioneSociale
};
VisualizzatoriScelta &Visualizzatori();

// What OK opens for a frame and an entry, with no widgets.
struct DestinazioneScelta
{
    enum class Visualizzatore { Nessuno, Indici, Micropermanente, Tribunali, Sopravvivenza, PensioneSociale };
    Visualizzatore visualizzatore = Visualizzatore::Nessuno;
    QString strTabella;
    QString strNomeTribunale;
    QString strErrore;   // a lookup that found nothing
};
// Frame 2: the entry's index in the list and its text; frame 3: the court
// entry; frame 4: the accessory entry.
DestinazioneScelta DestinazioneMicropermanente(int indice, const QString &voce);
DestinazioneScelta DestinazioneTribunale(Database &db, const QString &voce);
DestinazioneScelta DestinazioneAccessoria(const QString &voce);

// The entries of the court and micro-permanent lists, from ElencoTribunali.
struct VociScelta
{
    QStringList tribunali;
    QStringList micropermanente;
    // Of the fixed accessory entries, those whose table the archive holds
    // (the others are listed disabled).
    QList<bool> accessorieDisponibili;
};
VociScelta LeggiVociScelta(Database &db);
const QStringList &VociTabelleAccessorie();

class SceltaTassiDaVisualizzare : public QDialog
{
    Q_OBJECT
public:
    explicit SceltaTassiDaVisualizzare(int intFrame, QWidget *parent = nullptr);

    // Shows the chooser on the frame, opening each chosen table, until it is
    // cancelled.
    static void Esegui(int intFrame, QWidget *parent = nullptr);

    int intFrame = 0;
    std::array<QGroupBox *, 5> Frame{};
    QButtonGroup *optIndice = nullptr;
    QButtonGroup *optTasso = nullptr;
    QLabel *lbl = nullptr;
    QListWidget *lstMicropermanente = nullptr;
    QListWidget *lstTribunali = nullptr;
    QListWidget *lstTabelleAccessorie = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;

    // The choice OK made (valid after the dialog was accepted).
    DestinazioneScelta scelta;
    // Opens the viewer of the choice, modally.
    void ApriVisualizzatore();

    void cmdOK_Click();

protected:
    void done(int r) override;
};
