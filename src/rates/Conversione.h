#pragma once
// The lire/euro converter: typing in one field converts into the other at
// 1936.27 lire per euro; the copy button puts the pair on the clipboard as a
// sentence, with the amounts in words when asked. One class for both
// windows: "Conversione" (modeless, inside the main window) and
// "ConversioneModale" (modal, from the calculation window).

#include "rates/FinestraTassi.h"

class CampoNumerico;
class QCheckBox;
class QPushButton;

class Conversione : public FinestraTassi
{
    Q_OBJECT
public:
    explicit Conversione(bool modale, QWidget *parent = nullptr);

    CampoNumerico *txtLire = nullptr;
    CampoNumerico *txtEuro = nullptr;
    QCheckBox *chkLettere = nullptr;
    QPushButton *cmdCopia = nullptr;

    const QString &strCampoAttivo() const { return m_strCampoAttivo; }

    void txtLire_Change();
    void txtEuro_Change();
    void cmdCopia_Click();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QString m_strCampoAttivo;
    bool m_inConversione = false;
};

// "Modeless" opens the one converter inside the main window (bringing it
// forward when open); any other text shows a fresh modal converter and
// returns when it closes. Errors while showing are ignored.
void MostraConversioneValuta(const QString &modalità);
