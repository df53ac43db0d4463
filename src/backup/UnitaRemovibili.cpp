/*
 * Runs the dialogs that pick a removable drive from a list refreshed by a timer. The base class
 * builds the widgets, fills the list, starts the timer and checks the selected line; the derived
 * classes decide where the chosen root goes, one into the caller's string, the other into a stored
 * preference. A click on "&OK" or a double click reaches the derived cmdOK_Click, which gets the
 * root from unitaScelta and stays open when that is empty. Closing passes through done, which
 * stops the timer and saves the window's position.
 */
#include "backup/UnitaRemovibili.h"
#include "core/Twip.h"
#include "core/Valori.h"
#include "db/AccessoArchivio.h"
#include "ui/ElencoUnita.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "ui/ReSize.h"
#include "ui/Segnalazioni.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using Twip::px;
using Twip::tw;

FinestraUnita::FinestraUnita(const QString &nome, const QString &titolo, QSize progettoTwips, int altezzaListaTwips, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(nome);
    setWindowTitle(titolo);
    lstUnità = new QListWidget(this);
    lstUnità->setObjectName(QStringLiteral("lstUnità"));
    lstUnità->setGeometry(px(120), px(120), px(3825), px(altezzaListaTwips));
    lblUnità = new QLabel(QStringLiteral("Nessuna unità removibile rilevata"), this);
    lblUnità->setObjectName(QStringLiteral("lblUnità"));
    lblUnità->setAlignment(Qt::AlignCenter);
    lblUnità->setWordWrap(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(15.75);
    lblUnità->setFont(f);
    lblUnità->setGeometry(lstUnità->geometry());
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    const int x = 4080;
    // A design too narrow for the buttons' captions in this font is widened.
    const int pulsanti = static_cast<int>(tw(std::max(cmdOK->sizeHint().width(), cmdAnnulla->sizeHint().width())));
    // The buttons get what is left after x and a margin of 180: a design of 4680 leaves 4680 -
    // 4080 - 180 = 420 twips. If a caption needs 900, the width becomes 5160.
    progettoTwips.setWidth(std::max(progettoTwips.width(), x + pulsanti + 180));
    resize(px(progettoTwips.width()), px(progettoTwips.height()));
    const int larghezza = progettoTwips.width();
    cmdOK->setGeometry(px(x), px(120), px(larghezza - x - 180), px(420));
    cmdAnnulla->setGeometry(px(x), px(660), px(larghezza - x - 180), px(420));
    // Without auto-default buttons, Enter pressed in the list does not trigger one of them.
    for (QPushButton *b : {cmdOK, cmdAnnulla})
        b->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this]() { cmdOK_Click(); });
    connect(lstUnità, &QListWidget::itemDoubleClicked, this, [this]() { cmdOK_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &FinestraUnita::Timer1_Timer);
    new ReSize(this);

    // Filled once by hand, since the timer first fires only after five seconds.
    ElencaUnitaRemovibili(this);
    Timer1->start();
    // Centred exactly, without the upward offset of the other windows.
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, progettoTwips);
}

void FinestraUnita::Timer1_Timer()
{
    try {
        ElencaUnitaRemovibili(this);
    } catch (const std::exception &e) {
        // Stopped before the message, or a lasting failure would be reported again at each tick.
        Timer1->stop();
        MostraErroreProcedura(e, objectName(), QStringLiteral("Timer1_Timer"), 0);
    }
}

QString FinestraUnita::unitaScelta()
{
    QListWidgetItem *riga = lstUnità->currentItem();
    // A list can have a current line that is not selected, so both are checked.
    if (!riga || !riga->isSelected()) {
        MessaggioAvviso(QStringLiteral("E' necessario selezionare un'unità"));
        lstUnità->setFocus();
        return QString();
    }
    // The line's text holds tab-separated fields: field 3 tells whether the drive can be written,
    // field 1 is the root returned below.
    if (EstraiElemento(riga->text(), QLatin1Char('\t'), 3) == QLatin1String("NON scrivibile")) {
        MessaggioAvviso(QStringLiteral("Non è possibile selezionare un'unità\rsulla quale non è possibile scrivere"));
        lstUnità->setFocus();
        return QString();
    }
    return EstraiElemento(riga->text(), QLatin1Char('\t'), 1);
}

void FinestraUnita::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Goes through the button, because the handlers tied to its click must run too; QDialog's
        // own Esc handling would call reject() directly and skip them.
        cmdAnnulla->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FinestraUnita::done(int r)
{
    Timer1->stop();
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

UnitaRemovibili::UnitaRemovibili(QString *strUnità, QWidget *parent)
    : FinestraUnita(QStringLiteral("UnitaRemovibili"), QStringLiteral("Selezione unità"), QSize(6180, 2490), 2160, parent),
      m_strUnità(strUnità)
{
    // Runs after the base class's connection to reject(), but still within the same click, so a
    // caller waiting in exec() finds the string already emptied.
    connect(cmdAnnulla, &QPushButton::clicked, this, [this]() {
        if (m_strUnità)
            m_strUnità->clear();
    });
}

void UnitaRemovibili::cmdOK_Click()
{
    // With no drive listed the dialog is accepted with an empty string, so callers must test the
    // string and not just the result.
    if (lstUnità->count() == 0) {
        if (m_strUnità)
            m_strUnità->clear();
        accept();
        return;
    }
    const QString radice = unitaScelta();
    if (radice.isEmpty())
        return;
    if (m_strUnità)
        *m_strUnità = radice;
    accept();
}

Pref_Backup::Pref_Backup(QWidget *parent)
    : FinestraUnita(QStringLiteral("Pref_Backup"), QStringLiteral("Unità di salvataggio"), QSize(4680, 3090), 2010, parent)
{
    // The stored drive is the selected line when it is listed.
    try {
        // The base constructor has already filled the list. An empty preference, or a drive not
        // listed now, leaves the selection as it was.
        const QString memorizzata = LeggiPreferenza(QStringLiteral("UnitàBackup")).toString();
        for (int i = 0; i < lstUnità->count() && !memorizzata.isEmpty(); ++i)
            if (EstraiElemento(lstUnità->item(i)->text(), QLatin1Char('\t'), 1) == memorizzata) {
                lstUnità->setCurrentRow(i);
                break;
            }
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, objectName(), QStringLiteral("Form_Load"), 0);
    }
}

void Pref_Backup::cmdOK_Click()
{
    // Nothing to choose: the window closes and the stored preference stays untouched.
    if (lstUnità->count() == 0) {
        accept();
        return;
    }
    const QString radice = unitaScelta();
    if (radice.isEmpty())
        return;
    try {
        ScriviPreferenza(QStringLiteral("UnitàBackup"), radice);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, objectName(), QStringLiteral("cmdOK_Click"), 0);
        // A failed write keeps the window open, so the choice can be tried again.
        return;
    }
    accept();
}
