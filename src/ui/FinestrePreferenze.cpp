/*
 * Builds the preference dialogs on a common base that supplies the two buttons, the layout and the
 * remembered position. A derived constructor creates its controls in one content widget, hands it
 * to completa and then loads the stored values. The confirm button calls the derived conferma,
 * which writes the controls back, and then closes; leaving by the other button writes no
 * preference. Loading and saving must agree on the position of each option, because the radio
 * buttons are addressed by index.
 */
#include "ui/FinestrePreferenze.h"
#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Controlli.h"
#include "ui/PosizioneFinestre.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A Boolean that holds no value reads as false.
bool vero(const QString &campo)
{
    return LeggiPreferenza(campo).toInt() != 0;
}

// Creates one button per text, named nome_0, nome_1 and so on; the place in the returned list is
// the option's index. Radio buttons sharing a parent exclude one another, so two independent
// groups need two parents.
QList<QRadioButton *> opzioni(QWidget *padre, QVBoxLayout *lay, const QString &nome, const QStringList &testi)
{
    QList<QRadioButton *> r;
    for (int i = 0; i < testi.size(); ++i) {
        auto *o = new QRadioButton(testi.at(i), padre);
        o->setObjectName(nome + QLatin1Char('_') + QString::number(i));
        lay->addWidget(o);
        r << o;
    }
    return r;
}
} // namespace

FinestraPreferenza::FinestraPreferenza(const QString &nome, const QString &titolo, QSize progettoTwips, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_progetto(progettoTwips)
{
    setObjectName(nome);
    setWindowTitle(titolo);
    cmdConferma = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdConferma->setObjectName(QStringLiteral("cmdMenu_0"));
    cmdChiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdMenu_1"));
    for (QPushButton *b : {cmdConferma, cmdChiudi}) {
        // Keeps Enter from pressing a button: a QDialog would otherwise pick an auto-default one.
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("QPushButton:hover{background:#E0E0E0;}"));
    }
    connect(cmdConferma, &QPushButton::clicked, this, [this]() {
        // Values are written before the window goes. Closing a QDialog ends in done() with the
        // rejected code for both buttons, so m_confermata is what tells a confirmation from a
        // dismissal.
        conferma();
        m_confermata = true;
        close();
    });
    connect(cmdChiudi, &QPushButton::clicked, this, &QWidget::close);
}

// To be called once per dialog, as it installs the top-level layout. The content takes the spare
// height and the buttons stay centred below it. The position is applied last, when the controls
// are already in place.
void FinestraPreferenza::completa(QWidget *contenuto)
{
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(contenuto, 1);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdConferma);
    pulsanti->addWidget(cmdChiudi);
    pulsanti->addStretch();
    lay->addLayout(pulsanti);
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, m_progetto);
}

// Confirming, closing and Esc all pass through here, so the position is saved whichever way the
// dialog ends, while the window still exists.
void FinestraPreferenza::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

// ------------------------------------------------------------ Pref_Tribunale

Pref_Tribunale::Pref_Tribunale(QWidget *parent)
    : FinestraPreferenza(QStringLiteral("Pref_Tribunale"), QStringLiteral("Tribunale preferito"), QSize(6480, 4590), parent)
{
    auto *c = new QWidget(this);
    auto *lay = new QVBoxLayout(c);
    auto *l1 = new QLabel(QStringLiteral("Indicare il Tribunale da selezionare automaticamente quando si inserisce una nuova pratica."), c);
    auto *l2 = new QLabel(QStringLiteral("Se non si effettua la scelta ora, sarà possibile farlo in seguito selezionando la voce "
                                         "\"Tribunale preferito\" dal menu Preferenze."), c);
    for (QLabel *l : {l1, l2}) {
        l->setWordWrap(true);
        lay->addWidget(l);
    }
    lstTribunali = new QListWidget(c);
    lstTribunali->setObjectName(QStringLiteral("lstTribunali"));
    lay->addWidget(lstTribunali, 1);
    completa(c);

    // This entry must stay at row 0: conferma takes that row to mean that no court is preferred.
    QStringList voci{QStringLiteral("< nessun Tribunale selezionato >")};
    Statement st(dbArchivio(), QStringLiteral("SELECT \"Tribunale\" FROM \"ElencoTribunali\" WHERE \"Mostra\" <> 0 ORDER BY \"Tribunale\""));
    while (st.step()) {
        QString t = st.text(0);
        // Stored names carry an underscore for a space and an asterisk for a full stop: "S*_Maria"
        // is listed as "S. Maria". The converted form is also what conferma saves, so the search
        // below compares like with like.
        t.replace(QLatin1Char('_'), QLatin1Char(' '));
        t.replace(QLatin1Char('*'), QLatin1Char('.'));
        voci << t;
    }
    m_inCorso = true;
    for (const QString &v : voci) {
        auto *item = new QListWidgetItem(v, lstTribunali);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_inCorso = false;
    // Connected before the saved court is ticked, so that tick already goes through segnoCambiato.
    connect(lstTribunali, &QListWidget::itemChanged, this, &Pref_Tribunale::segnoCambiato);
    const QVariant preferito = LeggiPreferenza(QStringLiteral("TribunalePreferito"));
    if (!preferito.isNull() && !preferito.toString().isEmpty()) {
        // The comparison ignores case and accepts a prefix. A saved court that is no longer listed
        // gives -1 and leaves the list without a tick; confirming then clears the preference.
        const int i = CercaInElenco(lstTribunali, preferito.toString(), false);
        if (i >= 0) {
            lstTribunali->item(i)->setCheckState(Qt::Checked);
            lstTribunali->setCurrentRow(i);
        }
    }
}

void Pref_Tribunale::segnoCambiato(QListWidgetItem *voce)
{
    // The setCheckState calls below emit itemChanged again; the flag makes those nested calls
    // return here instead of recursing.
    if (m_inCorso)
        return;
    // Exactly one entry carries the mark; clicking the marked one keeps it.
    m_inCorso = true;
    for (int i = 0; i < lstTribunali->count(); ++i)
        lstTribunali->item(i)->setCheckState(Qt::Unchecked);
    // Comes after the loop, which has cleared this entry too. On a click on the marked entry Qt
    // had already removed its tick, and this puts it back.
    voce->setCheckState(Qt::Checked);
    lstTribunali->setCurrentItem(voce);
    m_inCorso = false;
}

void Pref_Tribunale::conferma()
{
    bool segnato = false;
    for (int i = 0; i < lstTribunali->count(); ++i)
        segnato = segnato || lstTribunali->item(i)->checkState() == Qt::Checked;
    // With no tick the first row becomes current, so a court that is merely selected is not
    // stored.
    if (!segnato)
        lstTribunali->setCurrentRow(0);
    const int corrente = lstTribunali->currentRow();
    // Row 0, and -1 when there is no current row, store a null value, which the constructor reads
    // as no preference.
    if (corrente > 0)
        ScriviPreferenza(QStringLiteral("TribunalePreferito"), lstTribunali->item(corrente)->text());
    else
        ScriviPreferenza(QStringLiteral("TribunalePreferito"), QVariant());
}

// ---------------------------------------------------------- Pref_SimboloEuro

Pref_SimboloEuro::Pref_SimboloEuro(QWidget *parent)
    : FinestraPreferenza(QStringLiteral("Pref_SimboloEuro"), QStringLiteral("Simbolo dell'Euro"), QSize(4680, 3090), parent)
{
    auto *c = new QWidget(this);
    auto *lay = new QVBoxLayout(c);
    optEuro = opzioni(c, lay, QStringLiteral("optEuro"),
                      {QStringLiteral("Utilizza il simbolo grafico dell'Euro - \u20AC"),
                       QStringLiteral("Il simbolo grafico non è supportato. Utilizza la \"E\"")});
    completa(c);
    const QVariant s = LeggiPreferenza(QStringLiteral("SimboloEuro"));
    // A preference never set counts as the graphic symbol; a stored value other than that symbol,
    // such as "E", selects the second option.
    optEuro[(s.isNull() || s.toString() == QStringLiteral("\u20AC")) ? 0 : 1]->setChecked(true);
}

void Pref_SimboloEuro::conferma()
{
    ScriviPreferenza(QStringLiteral("SimboloEuro"), optEuro[0]->isChecked() ? QStringLiteral("\u20AC") : QStringLiteral("E"));
}

// ------------------------------------------------------------- Pref_Finestre

Pref_Finestre::Pref_Finestre(QWidget *parent)
    : FinestraPreferenza(QStringLiteral("Pref_Finestre"), QStringLiteral("Preferenze finestre"), QSize(6480, 3690), parent)
{
    auto *c = new QWidget(this);
    auto *lay = new QVBoxLayout(c);
    auto *cornice = new QGroupBox(QStringLiteral(" Pulsanti veloci "), c);
    auto *layCornice = new QVBoxLayout(cornice);
    // The group box is the parent here, so these buttons exclude each other within the frame.
    optAllinea = opzioni(cornice, layCornice, QStringLiteral("optAllinea"), {QStringLiteral("Allinea in alto"), QStringLiteral("Allinea in basso")});
    lay->addWidget(cornice);
    chkCopyright = new QCheckBox(QStringLiteral("Non mostrare la finestra di chiusura"), c);
    chkCopyright->setObjectName(QStringLiteral("chkCopyright"));
    chkSalvaPosizione = new QCheckBox(QStringLiteral("Memorizza posizione e dimensioni delle finestre"), c);
    chkSalvaPosizione->setObjectName(QStringLiteral("chkSalvaPosizione"));
    lay->addWidget(chkCopyright);
    lay->addWidget(chkSalvaPosizione);
    completa(c);
    // Without a stored value vero gives false and the second option, bottom alignment, is
    // selected.
    optAllinea[vero(QStringLiteral("AllineaPulsantiInAlto")) ? 0 : 1]->setChecked(true);
    // The box says "do not show" while the preference says "show", so the value is inverted here
    // and again in conferma: a ticked box is saved as false. With no stored value the box appears
    // ticked.
    chkCopyright->setChecked(!vero(QStringLiteral("MostraCopyright")));
    chkSalvaPosizione->setChecked(vero(QStringLiteral("MemorizzaFinestre")));
}

void Pref_Finestre::conferma()
{
    ScriviPreferenza(QStringLiteral("AllineaPulsantiInAlto"), optAllinea[0]->isChecked());
    ScriviPreferenza(QStringLiteral("MostraCopyright"), !chkCopyright->isChecked());
    ScriviPreferenza(QStringLiteral("MemorizzaFinestre"), chkSalvaPosizione->isChecked());
}

// ------------------------------------------------------------- Pref_Internet

Pref_Internet::Pref_Internet(QWidget *parent)
    : FinestraPreferenza(QStringLiteral("Pref_Internet"), QStringLiteral("Preferenze Internet"), QSize(4680, 3090), parent)
{
    auto *c = new QWidget(this);
    auto *lay = new QVBoxLayout(c);
    optFTP = opzioni(c, lay, QStringLiteral("optFTP"),
                     {QStringLiteral("Scarica gli aggiornamenti utilizzando il protocollo FTP"),
                      QStringLiteral("Scarica gli aggiornamenti utilizzando il protocollo HTTP")});
    completa(c);
    // An unset preference selects index 1, HTTP.
    optFTP[vero(QStringLiteral("FTP")) ? 0 : 1]->setChecked(true);
}

void Pref_Internet::conferma()
{
    // One Boolean holds the choice: true for the first option, false for the second, matching the
    // index chosen on loading.
    ScriviPreferenza(QStringLiteral("FTP"), optFTP[0]->isChecked());
}

// -------------------------------------------------------------- Pref_Stampe

Pref_Stampe::Pref_Stampe(QWidget *parent)
    : FinestraPreferenza(QStringLiteral("Pref_Stampe"), QStringLiteral("Preferenze di stampa"), QSize(4680, 3090), parent)
{
    auto *c = new QWidget(this);
    auto *lay = new QVBoxLayout(c);
    optStampe = opzioni(c, lay, QStringLiteral("optStampe"),
                        {QStringLiteral("Utilizza documenti Word"),
                         QStringLiteral("Utilizza modello interno di visualizzazione (formattazione meno accurata ma più veloce in visualizzazione)")});
    completa(c);
    // An unset preference selects index 1, the internal viewer, so Word documents are used only
    // after an explicit choice.
    optStampe[vero(QStringLiteral("UtilizzaWord")) ? 0 : 1]->setChecked(true);
}

void Pref_Stampe::conferma()
{
    // Reads button 0 alone; the two exclude each other, so when it is off the internal viewer is
    // the one chosen.
    ScriviPreferenza(QStringLiteral("UtilizzaWord"), optStampe[0]->isChecked());
}
