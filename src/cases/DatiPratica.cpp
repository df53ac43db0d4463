/*
 * Dialog that collects the header of a case, new, stored or duplicated, and hands it over through
 * PraticaCorrente and the text behind m_strAzione. The caller sets lngIDPratica (-1 for a case not
 * yet stored), intTipoPratica and bDuplica before loading, since Form_Load picks the frame, fills
 * the fields and locks the number from them. Leaving the number or the year queues a check of the
 * pair against the archive, and the confirm button repeats it. Confirming copies the fields into
 * the current case; the archive is written here only when a duplicate gets its new number. Kind 1
 * uses the fields of Frame2, the other kinds share those of Frame1.
 */
#include "cases/DatiPratica.h"

#include "db/AccessoArchivio.h"
#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "core/Funzioni.h"
#include "ui/Guida.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "cases/ArchivioPratiche.h"
#include "cases/CampiArchivio.h"
#include "cases/InformazioniAggiuntive.h"

#include <QDate>
#include <QDateTime>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString StileBloccato = QStringLiteral("QLineEdit { background: #E0E0E0 }");

// The field has no parent yet; the layout it is later added to gives it one. A length of 0 keeps
// the default limit of QLineEdit.
QLineEdit *campo(const QString &nome, int lunghezza = 0)
{
    auto *t = new QLineEdit;
    t->setObjectName(nome);
    if (lunghezza > 0)
        t->setMaxLength(lunghezza);
    return t;
}

// Read-only rather than disabled, so the text can still be selected and copied; the grey
// background shows that it is locked.
void blocca(QLineEdit *t)
{
    t->setReadOnly(true);
    t->setStyleSheet(StileBloccato);
}

// Only a real move to another field counts. Losing the focus to another window, a popup or a menu
// is left out, so switching programs or opening a message does not start a check. OtherFocusReason
// is what a plain setFocus() call reports, so moves made by code count too. The event must be a
// focus event, because the cast is unchecked.
bool motivoDiValidazione(QEvent *e)
{
    const auto motivo = static_cast<QFocusEvent *>(e)->reason();
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason
           || motivo == Qt::OtherFocusReason;
}
} // namespace

DatiPratica::DatiPratica(QString *strAzione, QWidget *parent) : QDialog(parent), m_strAzione(strAzione)
{
    setObjectName(QStringLiteral("DatiPratica"));
    setWindowTitle(QStringLiteral("Nuova pratica"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Numero della pratica"));
    Label1->setObjectName(QStringLiteral("Label1"));
    txtNumeroPratica = campo(QStringLiteral("txtNumeroPratica"), 6);
    txtAnnoPratica = campo(QStringLiteral("txtAnnoPratica"), 4);
    for (QLineEdit *t : {txtNumeroPratica, txtAnnoPratica}) {
        ImpostaCampo(t, {.strAmmessi = QStringLiteral("0123456789")});
        // Added beside the filter of ImpostaCampo: that one handles keys and selection, this one
        // only notices the field being left.
        t->installEventFilter(this);
    }
    lblTrattino = new QLabel(QStringLiteral("--"));
    lblTrattino->setObjectName(QStringLiteral("lblTrattino"));
    txtLivello2 = campo(QStringLiteral("txtLivello2"), 4);
    blocca(txtLivello2);
    // The progressive is shown but never edited, so neither Tab nor a click stops on it.
    txtLivello2->setFocusPolicy(Qt::NoFocus);
    lblTrattino->setVisible(false);
    txtLivello2->setVisible(false);

    const ComportamentoCampo codiceFiscale{.bMaiuscole = true, .bRifiutaSpazio = true};
    Frame1 = new QGroupBox;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QFormLayout(Frame1);
    lblDanneggiato = new QLabel(QStringLiteral("Danneggiato"));
    lblDanneggiato->setObjectName(QStringLiteral("lblDanneggiato"));
    lblCFDanneggiato = new QLabel(QStringLiteral("Danneggiato: codice fiscale"));
    lblCFDanneggiato->setObjectName(QStringLiteral("lblCFDanneggiato"));
    txtDanneggiato = campo(QStringLiteral("txtDanneggiato"));
    txtCFDanneggiato = campo(QStringLiteral("txtCFDanneggiato"), 16);
    txtControparte = campo(QStringLiteral("txtControparte"));
    txtCausale = campo(QStringLiteral("txtCausale"));
    f1->addRow(lblDanneggiato, txtDanneggiato);
    f1->addRow(lblCFDanneggiato, txtCFDanneggiato);
    f1->addRow(QStringLiteral("Controparte"), txtControparte);
    f1->addRow(QStringLiteral("Causale"), txtCausale);

    Frame2 = new QGroupBox;
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *f2 = new QFormLayout(Frame2);
    txtDanneggiato2 = campo(QStringLiteral("txtDanneggiato2"));
    txtCFDanneggiato_Morte = campo(QStringLiteral("txtCFDanneggiato_Morte"), 16);
    txtDefunto = campo(QStringLiteral("txtDefunto"));
    txtControparte2 = campo(QStringLiteral("txtControparte2"));
    txtCausale2 = campo(QStringLiteral("txtCausale2"));

    // The index is the button's meaning in cmdMenu_Nuovo_Click: 0 confirms, 1 closes, 2 opens the
    // further texts. Button 2 sits in Frame2 and so appears for kind 1 alone.
    const char *testi[3] = {"Conferma", "Chiudi", "Inserimento informazioni &aggiuntive"};
    for (int i = 0; i < 3; ++i) {
        cmdMenu_Nuovo[i] = new QPushButton(QString::fromUtf8(testi[i]));
        cmdMenu_Nuovo[i]->setObjectName(QStringLiteral("cmdMenu_Nuovo%1").arg(i));
        cmdMenu_Nuovo[i]->setAutoDefault(false);
        connect(cmdMenu_Nuovo[i], &QPushButton::clicked, this, [this, i]() { cmdMenu_Nuovo_Click(i); });
    }
    // "Chiudi" does not validate the field being left.
    cmdMenu_Nuovo[1]->setFocusPolicy(Qt::NoFocus);
    f2->addRow(QStringLiteral("Danneggiato (congiunto o convivente)"), txtDanneggiato2);
    f2->addRow(QStringLiteral("Danneggiato: codice fiscale"), txtCFDanneggiato_Morte);
    f2->addRow(QStringLiteral("Danneggiato"), cmdMenu_Nuovo[2]);
    f2->addRow(QStringLiteral("Defunto"), txtDefunto);
    f2->addRow(QStringLiteral("Controparte"), txtControparte2);
    f2->addRow(QStringLiteral("Causale"), txtCausale2);

    // Without a set of characters or capitals these fields get no validator, just the Enter and
    // focus behaviour.
    for (QLineEdit *t : {txtDanneggiato, txtControparte, txtCausale, txtDanneggiato2, txtDefunto, txtControparte2, txtCausale2})
        ImpostaCampo(t);
    ImpostaCampo(txtCFDanneggiato, codiceFiscale);
    ImpostaCampo(txtCFDanneggiato_Morte, codiceFiscale);

    for (int i = 0; i < 2; ++i) {
        pctHelp[i] = new QPushButton(QStringLiteral("?"));
        pctHelp[i]->setObjectName(QStringLiteral("pctHelp%1").arg(i));
        pctHelp[i]->setFlat(true);
        // A help picture does not validate the field being left.
        pctHelp[i]->setFocusPolicy(Qt::NoFocus);
        connect(pctHelp[i], &QPushButton::clicked, this, []() { MostraArgomentoGuida(QStringLiteral("main"), 6531); });
    }

    auto *riga = new QHBoxLayout;
    riga->addWidget(Label1);
    riga->addWidget(txtNumeroPratica);
    riga->addWidget(new QLabel(QStringLiteral("/")));
    riga->addWidget(txtAnnoPratica);
    riga->addWidget(lblTrattino);
    riga->addWidget(txtLivello2);
    auto *aiuto = new QVBoxLayout;
    aiuto->addWidget(pctHelp[0]);
    aiuto->addWidget(pctHelp[1]);
    aiuto->addStretch();
    auto *centro = new QVBoxLayout;
    centro->addLayout(riga);
    centro->addWidget(Frame1);
    centro->addWidget(Frame2);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdMenu_Nuovo[0]);
    pulsanti->addWidget(cmdMenu_Nuovo[1]);
    centro->addLayout(pulsanti);
    auto *l = new QHBoxLayout(this);
    l->addLayout(aiuto);
    l->addLayout(centro, 1);

    // The chain runs through both frames; the fields of the hidden one are skipped. Enter follows
    // the same chain, so a new field must be linked in here for both keys. This has to come after
    // the layouts, because setTabOrder needs widgets that already share a window.
    setTabOrder(txtNumeroPratica, txtAnnoPratica);
    setTabOrder(txtAnnoPratica, txtDanneggiato);
    setTabOrder(txtDanneggiato, txtCFDanneggiato);
    setTabOrder(txtCFDanneggiato, txtControparte);
    setTabOrder(txtControparte, txtCausale);
    setTabOrder(txtCausale, txtDanneggiato2);
    setTabOrder(txtDanneggiato2, txtCFDanneggiato_Morte);
    setTabOrder(txtCFDanneggiato_Morte, cmdMenu_Nuovo[2]);
    setTabOrder(cmdMenu_Nuovo[2], txtDefunto);
    setTabOrder(txtDefunto, txtControparte2);
    setTabOrder(txtControparte2, txtCausale2);
    setTabOrder(txtCausale2, cmdMenu_Nuovo[0]);
}

DatiPratica::~DatiPratica() = default;

// The field for the person who names the case. For kind 2 the field of Frame1 holds the deceased,
// not the injured party.
QLineEdit *DatiPratica::campoNome() const { return intTipoPratica == 1 ? txtDanneggiato2 : txtDanneggiato; }

// Returns false when the case is gone or cannot be read. m_caricata is set before anything can
// fail, so exec() does not load a second time; a caller that runs Form_Load itself must act on the
// false.
bool DatiPratica::Form_Load()
{
    m_caricata = true;
    setWindowTitle(QStringLiteral("Nuova pratica"));
    try {
        if (lngIDPratica != -1) {
            // Claimed before it is read, as the calculation window claims
            // it: no other program deletes it while this window holds it.
            if (!bDuplica)
                m_praticaAperta = std::make_unique<PraticaAperta>(lngIDPratica);
            // The case is read from here on: its version first, so that a
            // save made meanwhile by another program is told at this one's save.
            if (!FissaVersioneLetta(dbArchivio(), lngIDPratica, PraticaCorrente())) {
                // Given up before the message, so that the claim is not held while the message
                // waits for the user.
                m_praticaAperta.reset();
                MessaggioAvviso(strPraticaMancante);
                return false;
            }
            // Throws if the case has no row, which ends in the catch below like any other database
            // error.
            const IntestazioneMemorizzata r = LeggiIntestazionePratica(dbArchivio(), lngIDPratica);
            txtNumeroPratica->setText(r.strNumero);
            txtAnnoPratica->setText(r.strAnno);
            txtLivello2->setText(QString::number(r.ProgressivoPratica));
            if (intTipoPratica == 1) {
                txtDanneggiato2->setText(r.Danneggiato);
                txtCFDanneggiato_Morte->setText(r.CFDanneggiato);
                txtDefunto->setText(r.Defunto);
                txtControparte2->setText(r.Controparte);
                txtCausale2->setText(r.Causale);
            } else {
                // For kind 2 the first field shows Defunto, as the stored Danneggiato is then the
                // fixed text "Gli eredi" written on confirming.
                txtDanneggiato->setText(intTipoPratica == 2 ? r.Defunto : r.Danneggiato);
                txtCFDanneggiato->setText(r.CFDanneggiato);
                txtControparte->setText(r.Controparte);
                txtCausale->setText(r.Causale);
            }
            // A case 15/2009 shows no progressive, while 15/2009-2 shows the dashes and "2".
            lblTrattino->setVisible(r.ProgressivoPratica > 1);
            txtLivello2->setVisible(r.ProgressivoPratica > 1);
            // These six texts have no field in this window, so they go straight into the current
            // case.
            CopiaTestiAggiuntivi(r, PraticaCorrente());
            setWindowTitle(QStringLiteral("Modifica pratica"));
            // Number and year of a stored case are fixed: the fields are locked here, and both
            // validations return at once when lngIDPratica is not -1.
            Label1->setEnabled(false);
            blocca(txtNumeroPratica);
            blocca(txtAnnoPratica);
        }
        // A duplicate without an id starts from a proposed number. With an id it keeps the fields
        // just read except the name, which has to be typed anew.
        if (bDuplica) {
            if (lngIDPratica == -1)
                PropostaNumero();
            else
                campoNome()->clear();
        }
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("DatiPratica"), QStringLiteral("Form_Load"), 0);
        return false;
    }
    // Frame1 serves kinds 0 and 2, so its labels follow the kind.
    if (intTipoPratica == 2) {
        lblDanneggiato->setText(QStringLiteral("Defunto"));
        lblCFDanneggiato->setText(QStringLiteral("Defunto: codice fiscale"));
    } else if (intTipoPratica == 1) {
        lblDanneggiato->setText(QStringLiteral("Danneggiato (congiunto o convivente)"));
        lblCFDanneggiato->setText(QStringLiteral("Danneggiato: codice fiscale"));
    } else {
        lblDanneggiato->setText(QStringLiteral("Danneggiato"));
        lblCFDanneggiato->setText(QStringLiteral("Danneggiato: codice fiscale"));
    }
    Frame2->setVisible(intTipoPratica == 1);
    Frame1->setVisible(intTipoPratica != 1);
    // An unreadable preference just hides the help buttons; it must not keep the window from
    // opening.
    bool aiuto = false;
    try {
        aiuto = LeggiPreferenza(QStringLiteral("MostraPulsantiAiuto")).toInt() != 0;
    } catch (const std::exception &) {
        aiuto = false;
    }
    for (QPushButton *p : pctHelp)
        p->setVisible(aiuto);
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(6480, 5790));
    return true;
}

// A failed load reports "Annulla" and Rejected, so the caller sees the same result as after the
// close button.
int DatiPratica::exec()
{
    if (!m_caricata && !Form_Load()) {
        if (m_strAzione)
            *m_strAzione = QStringLiteral("Annulla");
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// Runs at each activation, also on coming back from another window: the cursor returns to the
// name, since the number is already locked or proposed. A plain new case keeps its normal focus.
bool DatiPratica::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && (lngIDPratica != -1 || bDuplica))
        campoNome()->setFocus();
    return QDialog::event(e);
}

// Overwrites both fields, a typed year included. With 40/2008 and 15/2009 in the archive it gives
// 16 and 2009; an empty archive gives 1 and the current year. The leading :: is needed because
// this method hides the struct of the same name.
void DatiPratica::PropostaNumero()
{
    const ::PropostaNumero p = ProponiNumeroPratica(dbArchivio(), QDate::currentDate().year());
    txtNumeroPratica->setText(p.strNumero);
    txtAnnoPratica->setText(p.strAnno);
}

// The progressive is ignored, so 15/2009-2 alone makes 15/2009 taken. Database errors pass
// through; the callers catch them.
bool DatiPratica::inUso()
{
    return PraticaInUso(dbArchivio(), txtNumeroPratica->text(), txtAnnoPratica->text());
}

void DatiPratica::avvisaInUso()
{
    MessaggioAvviso(QStringLiteral("Pratica già inserita"));
    // The focus comes back to the number as if it had never left it: the
    // field it had reached is not being left by the user and is not checked.
    m_bRiportaFuoco = true;
    // The FocusOut of the field being left arrives during this call, so the flag is needed just
    // around it. Without it, that field would queue a check of its own and the message would come
    // twice.
    txtNumeroPratica->setFocus();
    m_bRiportaFuoco = false;
    txtNumeroPratica->selectAll();
}

// An empty number is replaced by the proposal. With the year still empty there is no pair to look
// up, and the check is left to the year field. A database error is shown and counts as passed, so
// that it does not trap the user in the field.
bool DatiPratica::txtNumeroPratica_Validate()
{
    if (lngIDPratica != -1)
        return true;
    try {
        if (txtNumeroPratica->text().isEmpty()) {
            PropostaNumero();
            return true;
        }
        if (!txtAnnoPratica->text().isEmpty() && inUso()) {
            avvisaInUso();
            return false;
        }
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("DatiPratica"), QStringLiteral("txtNumeroPratica_Validate"), 0);
    }
    return true;
}

bool DatiPratica::txtAnnoPratica_Validate()
{
    if (lngIDPratica != -1)
        return true;
    // Filled before the check so that the pair is complete: number 15 with no year, left during
    // 2026, is looked up as 15/2026.
    if (txtAnnoPratica->text().isEmpty())
        txtAnnoPratica->setText(QString::number(QDate::currentDate().year()));
    try {
        if (!txtNumeroPratica->text().isEmpty() && inUso()) {
            avvisaInUso();
            return false;
        }
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("DatiPratica"), QStringLiteral("txtAnnoPratica_Validate"), 0);
    }
    return true;
}

// The event itself is not held back. Enter moves on with TabFocusReason, so it triggers the check
// just as Tab does.
bool DatiPratica::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && (obj == txtNumeroPratica || obj == txtAnnoPratica) && !m_bRiportaFuoco
        && motivoDiValidazione(e)) {
        // After the focus has moved, so that the check can bring it back.
        const bool numero = obj == txtNumeroPratica;
        // With this as context the call is dropped if the dialog is destroyed first, and
        // isVisible() skips it when the dialog was closed in the meantime.
        QTimer::singleShot(0, this, [this, numero]() {
            if (isVisible())
                numero ? txtNumeroPratica_Validate() : txtAnnoPratica_Validate();
        });
    }
    return QDialog::eventFilter(obj, e);
}

void DatiPratica::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        MostraArgomentoGuida(QStringLiteral("main"), 766);
        return;
    }
    QDialog::keyPressEvent(e);
}

void DatiPratica::cmdMenu_Nuovo_Click(int indice)
{
    if (indice == 1) {
        if (m_strAzione)
            *m_strAzione = QStringLiteral("Annulla");
        done(QDialog::Rejected);
        return;
    }
    if (indice == 2) {
        InformazioniAggiuntive info(this, this);
        info.exec();
        return;
    }
    try {
        // An empty number takes the proposal and confirming goes on with it. A typed one is
        // checked again, because the check on leaving the field is queued and does not run for
        // every way of losing the focus.
        if (txtNumeroPratica->text().isEmpty()) {
            PropostaNumero();
        } else if (lngIDPratica == -1 && !txtAnnoPratica->text().isEmpty() && inUso()) {
            avvisaInUso();
            return;
        }
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("DatiPratica"), QStringLiteral("cmdMenu_Nuovo_Click"), 0);
        return;
    }
    if (txtAnnoPratica->text().isEmpty()) {
        MessaggioAvviso(QStringLiteral("E' necessario indicare l'anno della pratica"));
        txtAnnoPratica->setFocus();
        return;
    }
    // A reference to the shared current case: from here on the assignments change it directly, so
    // the refusals above must come first.
    IntestazionePratica &p = PraticaCorrente();
    p.strNumeroPratica = txtNumeroPratica->text();
    p.strAnnoPratica = txtAnnoPratica->text();
    if (intTipoPratica == 1) {
        p.strDanneggiato = txtDanneggiato2->text();
        p.strCFDanneggiato = txtCFDanneggiato_Morte->text();
        p.bVizarDaMorte = true;
        p.strDefunto = txtDefunto->text();
        p.strControparte = txtControparte2->text();
        p.strCausale = txtCausale2->text();
    } else {
        // For kind 2 a name X typed in the first field is stored as Defunto X with Danneggiato
        // "Gli eredi"; for kind 0 it is the Danneggiato and Defunto stays empty.
        p.strDanneggiato = intTipoPratica == 2 ? QStringLiteral("Gli eredi") : txtDanneggiato->text();
        p.strCFDanneggiato = txtCFDanneggiato->text();
        p.bVizarDaMorte = false;
        p.strDefunto = intTipoPratica == 2 ? txtDanneggiato->text() : QString();
        p.strControparte = txtControparte->text();
        p.strCausale = txtCausale->text();
    }
    // Other cases are not written to the archive here. The copy checks the pair once more in its
    // own transaction, since another program may take the number after inUso() has answered.
    if (bDuplica && lngIDPratica == -1) {
        try {
            const qint32 id = CopiaPraticaConNuovoNumero(dbArchivio(), lngIDPraticaDaDuplicare, p, intTipoPratica,
                                                         QDateTime::currentDateTime());
            // The current case now stands for the new copy and no longer for a pending duplicate.
            p.lngIDPratica = id;
            p.bDuplica = false;
        } catch (const PraticaGiaInserita &) {
            avvisaInUso();
            return;
        } catch (const std::exception &e) {
            // Nothing was copied: the window stays open, without "OK".
            MostraErroreProcedura(e, QStringLiteral("DatiPratica"), QStringLiteral("cmdMenu_Nuovo_Click"), 0);
            return;
        }
    }
    // Reached only when nothing above refused, so "OK" means the current case holds the confirmed
    // header.
    if (m_strAzione)
        *m_strAzione = QStringLiteral("OK");
    done(QDialog::Accepted);
}

// The buttons, Escape and the window's close box all end here, so the position is saved whichever
// way the dialog closes.
void DatiPratica::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
