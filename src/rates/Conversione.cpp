/*
 * Shows a window that converts between lire and euro as the user types, and copies the result as a
 * phrase. An event filter records in m_strCampoAttivo which of the two fields last took the focus.
 * The change handlers use that, with m_inConversione, to convert only away from the field being
 * edited, and the copy uses it to choose the phrase's direction. The same window runs as a modal
 * dialog or inside a frame of the main window.
 */
#include "rates/Conversione.h"

#include "ui/FinestraPrincipale.h"
#include "ui/PosizioneFinestre.h"
#include "core/Valori.h"
#include "rates/CampoNumerico.h"
#include "rates/GestioneTassi.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

Conversione::Conversione(bool modale, QWidget *parent)
    : FinestraTassi(modale ? QStringLiteral("ConversioneModale") : QStringLiteral("Conversione"), modale, parent)
{
    setWindowTitle(QStringLiteral("Conversione valuta"));
    // A fixed dialog without minimise and maximise boxes.
    if (modale)
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The window's light blue behind the texts and the check box.
    setAttribute(Qt::WA_StyledBackground, true);
    // The selector matches the widget's class name, so renaming the class without changing this
    // text would lose the background.
    setStyleSheet(QStringLiteral("Conversione, QCheckBox { background: #7EC4EC; }"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);

    auto *g = new QGridLayout(this);
    QFont grande(QStringLiteral("Arial"));
    grande.setPointSizeF(14.25);
    auto *lblLire = new QLabel(QStringLiteral("&Lire"), this);
    auto *lblEuro = new QLabel(QStringLiteral("&Euro"), this);
    lblLire->setFont(grande);
    lblEuro->setFont(grande);

    txtLire = new CampoNumerico(CampoNumero::RegoleDi(CampoNumero::Genere::Lire, Money(), MassimoLire, 0), this);
    txtLire->setObjectName(QStringLiteral("txtLire"));
    // The euro field stops where the lire would no longer fit.
    txtEuro = new CampoNumerico(CampoNumero::RegoleDi(CampoNumero::Genere::Euro, Money(), MassimoEuroConvertibile(), 2), this);
    txtEuro->setObjectName(QStringLiteral("txtEuro"));
    // Both fields get their zero before textChanged is connected below, so filling them starts no
    // conversion.
    txtLire->impostaValore(Money());
    txtEuro->impostaValore(Money());
    // The buddies make Alt+L and Alt+E move the focus to the fields, which also sets the active
    // field through the event filter.
    lblLire->setBuddy(txtLire);
    lblEuro->setBuddy(txtEuro);

    auto *spiegazione = new QLabel(QStringLiteral(
        "L'utente può convertire importi da Lire ad Euro e viceversa. Scrivendo nella casella Lire automaticamente "
        "avviene la conversione in Euro. Scrivendo invece nella casella Euro l'importo viene convertito in Lire."), this);
    spiegazione->setWordWrap(true);
    chkLettere = new QCheckBox(QStringLiteral("Includi importo in lettere"), this);
    chkLettere->setObjectName(QStringLiteral("chkLettere"));
    chkLettere->setChecked(true);
    cmdCopia = new QPushButton(QStringLiteral("Copia negli &Appunti del desktop (clipboard)"), this);
    cmdCopia->setObjectName(QStringLiteral("cmdCopia"));
    StileCoperturaPulsante(cmdCopia);
    auto *nota = new QLabel(QStringLiteral(
        "Il risultato della conversione può essere successivamente \"incollato\" in qualsiasi documento aperto sul desktop. "
        "Se si è effettuata una conversione Lire > Euro si otterrà il testo: Lire ... (pari ad Euro ...); nel caso di "
        "conversione Euro > Lire il testo sarà: Euro ... (pari a Lire ...)."), this);
    nota->setWordWrap(true);

    g->addWidget(lblLire, 0, 0);
    g->addWidget(txtLire, 0, 1);
    g->addWidget(lblEuro, 1, 0);
    g->addWidget(txtEuro, 1, 1);
    g->addWidget(spiegazione, 0, 2, 2, 1);
    g->addWidget(chkLettere, 2, 0, 1, 2);
    g->addWidget(cmdCopia, 2, 2);
    g->addWidget(nota, 3, 0, 1, 3);
    g->setColumnStretch(2, 1);
    // The controls keep to the top of a window taller than they need.
    g->setRowStretch(4, 1);

    // The focus arrives before the first key, so the filter has already named the active field
    // when textChanged fires.
    txtLire->installEventFilter(this);
    txtEuro->installEventFilter(this);
    connect(txtLire, &QLineEdit::textChanged, this, [this] { txtLire_Change(); });
    connect(txtEuro, &QLineEdit::textChanged, this, [this] { txtEuro_Change(); });
    connect(cmdCopia, &QPushButton::clicked, this, [this] { cmdCopia_Click(); });

    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(7560, modale ? 4215 : 4200));
}

bool Conversione::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (obj == txtLire)
            m_strCampoAttivo = QStringLiteral("Lire");
        else if (obj == txtEuro)
            m_strCampoAttivo = QStringLiteral("Euro");
    }
    // The event is only observed: it goes on to the base class, so the field still handles its own
    // focus.
    return FinestraTassi::eventFilter(obj, e);
}

// Converts lire to euro unless the euro field is the active one or the change comes from the other
// handler. Without these guards the rounded result would overwrite what was typed: at 1936.27 lire
// per euro, 1000 lire give 0.52 euro, which converted back give about 1007 lire.
void Conversione::txtLire_Change()
{
    // The update of the other field converts nothing back.
    if (m_strCampoAttivo == QLatin1String("Euro") || m_inConversione)
        return;
    m_inConversione = true;
    txtEuro->impostaValore(LireConvertiteInEuro(txtLire->valore()));
    m_inConversione = false;
}

void Conversione::txtEuro_Change()
{
    if (m_strCampoAttivo == QLatin1String("Lire") || m_inConversione)
        return;
    // Writing the lire field fires txtLire_Change before impostaValore returns; the flag makes it
    // return at once, even when neither field has had the focus.
    m_inConversione = true;
    txtLire->impostaValore(EuroConvertitiInLire(txtEuro->valore()));
    m_inConversione = false;
}

void Conversione::cmdCopia_Click()
{
    const Money euro = txtEuro->valore();
    const Money lire = txtLire->valore();
    // Tested before the clipboard is cleared, so an empty field, or an amount that converts to
    // zero, leaves its contents alone.
    if (euro.isZero() || lire.isZero())
        return;
    QClipboard *appunti = QGuiApplication::clipboard();
    appunti->clear();
    // Clicking the button does not alter m_strCampoAttivo, since the filter watches only the two
    // fields; it still names the last one focused.
    appunti->setText(FraseConversione(m_strCampoAttivo, chkLettere->isChecked(), lire, euro));
}

// "Modeless" opens the converter in the main window, and does nothing when there is none; any
// other value runs the modal dialog.
void MostraConversioneValuta(const QString &modalità)
{
    try {
        if (modalità == QLatin1String("Modeless")) {
            if (FinestraPrincipale *m = FinestraPrincipale::istanza())
                if (QMdiSubWindow *riquadro = m->ApriNelRiquadro(QStringLiteral("Conversione"), [] { return new Conversione(false); })) {
                    // In the main window's frame too, no minimise or maximise box.
                    const Qt::WindowFlags fisso = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
                    // Changing the flags of a visible widget hides it, hence the show() after it;
                    // a frame that already has them is left untouched.
                    if (riquadro->windowFlags() != fisso) {
                        riquadro->setWindowFlags(fisso);
                        riquadro->show();
                    }
                }
            return;
        }
        auto *w = new Conversione(true);
        // The dialog has no parent to own it, so closing it deletes it; w must not be used after
        // eseguiModale.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->eseguiModale();
    } catch (...) {
        // Showing the converter never stops the caller.
    }
}
