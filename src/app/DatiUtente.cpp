#include "app/DatiUtente.h"
#include "core/Twip.h"
#include "core/Applicazione.h"
#include "ui/Controlli.h"
#include "platform/Impostazioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>

using Twip::px;

namespace {

QPushButton *pulsante(QWidget *padre, const QString &nome, const QString &testo)
{
    auto *b = new QPushButton(testo, padre);
    b->setObjectName(nome);
    b->setStyleSheet(QStringLiteral("QPushButton:hover{background:#E0E0E0;}"));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// ---------------------------------------------------------------- DatiUtente

DatiUtente::DatiUtente(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DatiUtente"));
    setWindowTitle(QStringLiteral("Identificazione utente"));
    resize(px(8610), px(5220));
    auto *lay = new QGridLayout(this);
    auto *l1 = new QLabel(QStringLiteral("<b>*</b> Cognome e Nome (ovvero Ragione sociale)"), this);
    txtUtente = new QLineEdit(this);
    txtUtente->setObjectName(QStringLiteral("txtUtente"));
    txtUtente->setMaxLength(50);
    auto *l2 = new QLabel(QStringLiteral("<b>*</b> Indirizzo/Località"), this);
    txtSocietà = new QLineEdit(this);
    txtSocietà->setObjectName(QStringLiteral("txtSocietà"));
    txtSocietà->setMaxLength(60);
    auto *avviso = new QLabel(QStringLiteral("ATTENZIONE: il nome e l'indirizzo sono registrati soltanto all'interno del programma e compaiono "
                                             "nelle stampe. Nessun dato personale viene trasmesso all'editore né da esso utilizzato."), this);
    avviso->setWordWrap(true);
    avviso->setAutoFillBackground(true);
    avviso->setStyleSheet(QStringLiteral("background:#FFFFC0; padding:4px;"));
    lblPrivacy = new QLabel(QStringLiteral("<a href=\"#\">Informativa sulla privacy</a>"), this);
    lblPrivacy->setObjectName(QStringLiteral("lblPrivacy"));
    lblPrivacy->setCursor(Qt::PointingHandCursor);
    lblPrivacy->setFocusPolicy(Qt::NoFocus);
    connect(lblPrivacy, &QLabel::linkActivated, this, [this]() {
        InformativaPrivacy p(this);
        p.exec();
    });
    auto *obbligatori = new QLabel(QStringLiteral("ATTENZIONE: I campi con asterisco * sono obbligatori"), this);
    obbligatori->setStyleSheet(QStringLiteral("background:#FFC0C0; padding:4px;"));
    cmdConferma = pulsante(this, QStringLiteral("cmdMenu_0"), QStringLiteral("&Conferma"));
    cmdAnnulla = pulsante(this, QStringLiteral("cmdMenu_1"), QStringLiteral("&Annulla"));
    lay->addWidget(l1, 0, 0, 1, 2);
    lay->addWidget(txtUtente, 1, 0, 1, 2);
    lay->addWidget(l2, 2, 0, 1, 2);
    lay->addWidget(txtSocietà, 3, 0, 1, 2);
    lay->addWidget(avviso, 4, 0, 1, 2);
    lay->addWidget(lblPrivacy, 5, 0, 1, 2);
    lay->addWidget(obbligatori, 6, 0, 1, 2);
    lay->addWidget(cmdConferma, 7, 0);
    lay->addWidget(cmdAnnulla, 7, 1);
    for (QLineEdit *t : {txtUtente, txtSocietà})
        t->installEventFilter(this);
    connect(cmdConferma, &QPushButton::clicked, this, &DatiUtente::conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void DatiUtente::Form_Load()
{
    if (m_caricato)
        return;
    m_caricato = true;
    txtUtente->setText(strUserName);
    txtSocietà->setText(strUserCompany);
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(8610, 5220));
}

int DatiUtente::exec()
{
    Form_Load();
    return QDialog::exec();
}

bool DatiUtente::eventFilter(QObject *obj, QEvent *e)
{
    auto *campo = qobject_cast<QLineEdit *>(obj);
    if (!campo)
        return QDialog::eventFilter(obj, e);
    if (e->type() == QEvent::FocusIn) {
        SelezionaTesto(campo);
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->text() == QLatin1String("\""))
            return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && !m_avvisoInCorso && campo->text().isEmpty() && isVisible()) {
        // An empty required field keeps the focus, with its warning.
        m_avvisoInCorso = true;
        MessaggioAvviso(campo == txtUtente ? QStringLiteral("Il campo \"Cognome e Nome\" è obbligatorio")
                                           : QStringLiteral("Il campo \"Indirizzo/Località\" è obbligatorio"));
        campo->setFocus();
        m_avvisoInCorso = false;
    }
    return QDialog::eventFilter(obj, e);
}

void DatiUtente::conferma()
{
    if (txtUtente->text().isEmpty() || txtSocietà->text().isEmpty()) {
        m_avvisoInCorso = true;
        MessaggioAvviso(QStringLiteral("Entrambi i campi sono obbligatori"));
        txtUtente->setFocus();
        m_avvisoInCorso = false;
        return;
    }
    ScriviInfoUtente(txtUtente->text(), txtSocietà->text());
    accept();
}

void DatiUtente::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

// -------------------------------------------------------- InformativaPrivacy

InformativaPrivacy::InformativaPrivacy(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InformativaPrivacy"));
    setWindowTitle(QStringLiteral("Informativa sulla privacy"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    txtPrivacy = new QPlainTextEdit(this);
    txtPrivacy->setObjectName(QStringLiteral("txtPrivacy"));
    txtPrivacy->setFrameStyle(QFrame::NoFrame);
    txtPrivacy->setStyleSheet(QStringLiteral("background:#FFFFFF;"));
    txtPrivacy->setPlainText(TestoInformativa());
    lay->addWidget(txtPrivacy);
    ApplicaPosizioneFinestra(this, VarianteFinestra::C, QSize(), true, [](QWidget *w) {
        if (QScreen *s = w->screen()) {
            const QRect g = s->availableGeometry();
            const QSize d(g.width() * 65 / 100, g.height() * 69 / 100);
            w->resize(d);
            w->move(g.x() + (g.width() - d.width()) / 2, g.y() + (g.height() - d.height()) / 2);
        }
    });
}

QString InformativaPrivacy::TestoInformativa()
{
    return QStringLiteral(
        "Informativa ai sensi dell'art. 13 D.lgs. 196/2003 sulla tutela dei dati personali\n\n"
        "Il Codice in materia di protezione dei dati personali (decreto legislativo 30 giugno 2003, n. 196) tutela le persone "
        "rispetto al trattamento dei dati personali che le riguardano.\n\n"
        "Il trattamento è improntato ai principi di correttezza, liceità e trasparenza e di tutela della riservatezza e dei diritti.\n\n"
        "Finalità: adempiere al contratto e agli obblighi civilistici e fiscali; informare l'interessato sui prodotti del titolare.\n\n"
        "Raccolta: i dati sono raccolti presso l'interessato o presso terzi, anche per telefono o in rete, con strumenti "
        "elettronici, moduli e tagliandi, o da pubblici registri.\n\n"
        "Trattamento: i dati sono trattati in archivi cartacei ed elettronici con le misure di sicurezza previste dalla legge.\n\n"
        "Il conferimento dei dati è obbligatorio per il contratto e per gli obblighi di legge; il rifiuto può impedire "
        "l'esecuzione del contratto.\n\n"
        "I dati non sono comunicati a soggetti diversi dagli incaricati del titolare e dalla sua rete di vendita.\n\n"
        "Titolare del trattamento: l'editore del programma, presso la propria sede.\n\n"
        "L'interessato può esercitare in ogni momento i diritti dell'art. 7, riprodotto di seguito.\n\n"
        "Decreto Legislativo n.196/2003, Art. 7 - Diritto di accesso ai dati personali ed altri diritti\n"
        "1. L'interessato ha diritto di ottenere la conferma dell'esistenza o meno di dati personali che lo riguardano, anche se "
        "non ancora registrati, e la loro comunicazione in forma intelligibile.\n"
        "2. L'interessato ha diritto di ottenere l'indicazione:\n"
        "a) dell'origine dei dati personali;\n"
        "b) delle finalità e modalità del trattamento;\n"
        "c) della logica applicata in caso di trattamento effettuato con l'ausilio di strumenti elettronici;\n"
        "d) degli estremi identificativi del titolare, dei responsabili e del rappresentante designato;\n"
        "e) dei soggetti o delle categorie di soggetti ai quali i dati personali possono essere comunicati o che possono venirne "
        "a conoscenza.\n"
        "3. L'interessato ha diritto di ottenere:\n"
        "a) l'aggiornamento, la rettificazione ovvero, quando vi ha interesse, l'integrazione dei dati;\n"
        "b) la cancellazione, la trasformazione in forma anonima o il blocco dei dati trattati in violazione di legge;\n"
        "c) l'attestazione che le operazioni di cui alle lettere a) e b) sono state portate a conoscenza di coloro ai quali i dati "
        "sono stati comunicati o diffusi.\n"
        "4. L'interessato ha diritto di opporsi, in tutto o in parte:\n"
        "a) per motivi legittimi al trattamento dei dati personali che lo riguardano, ancorché pertinenti allo scopo della raccolta;\n"
        "b) al trattamento di dati personali che lo riguardano a fini di invio di materiale pubblicitario o di vendita diretta o per "
        "il compimento di ricerche di mercato o di comunicazione commerciale.\n");
}

// ------------------------------------------------------------------ msgNovita

msgNovita::msgNovita(QString *strAzione, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_strAzione(strAzione)
{
    setObjectName(QStringLiteral("msgNovita"));
    setWindowTitle(QStringLiteral("Novità di ") + strNomeApplicazione);
    auto *lay = new QVBoxLayout(this);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(9);
    auto *l1 = new QLabel(QStringLiteral("NOVITA' (ottobre 2018)"), this);
    QFont fb = f;
    fb.setBold(true);
    l1->setFont(fb);
    l1->setAlignment(Qt::AlignCenter);
    auto *l2 = new QLabel(QStringLiteral("Danno patrimoniale - I coefficienti di capitalizzazione"), this);
    l2->setFont(f);
    auto *l9 = new QLabel(QStringLiteral(
        "Per la capitalizzazione della perdita di reddito il programma propone, accanto alla tabella dei coefficienti del 1922 "
        "(quella comunemente adottata dai tribunali, criticata dalla Corte di Cassazione, terza sezione civile, sentenza n. 20615 "
        "del 14-10-2015), i coefficienti di capitalizzazione pubblicati dal Consiglio Superiore della Magistratura (Quaderni del "
        "CSM, 1990, n. 41, pag. 127 e seguenti), distinti per uomini e donne."), this);
    l9->setFont(f);
    l9->setWordWrap(true);
    chkNonMostrare = new QCheckBox(QStringLiteral("Non presentare più l'avviso"), this);
    chkNonMostrare->setObjectName(QStringLiteral("chkNonMostrare"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    for (QWidget *w : {static_cast<QWidget *>(l1), static_cast<QWidget *>(l2), static_cast<QWidget *>(l9)})
        lay->addWidget(w);
    // The texts at the top, the check box and the button at the foot.
    lay->addStretch(1);
    lay->addWidget(chkNonMostrare);
    lay->addWidget(cmdOK);
    connect(chkNonMostrare, &QCheckBox::clicked, this, [this](bool selezionato) {
        if (impostaMostraNovita)
            impostaMostraNovita(!selezionato);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this]() {
        if (m_strAzione)
            *m_strAzione = QStringLiteral("OK");
        close();
    });
    ApplicaPosizioneFinestra(this, VarianteFinestra::B, QSize(7110, 3720));
}

void msgNovita::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

// ---------------------------------------------------------------- ChiediCRMID

ChiediCRMID::ChiediCRMID(QString *strCrmId, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_strCrmId(strCrmId)
{
    setObjectName(QStringLiteral("ChiediCRMID"));
    setWindowTitle(QStringLiteral("Richiesta CRMID"));
    auto *lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Inserire il codice CRMID"), this), 0, 0, 1, 2);
    txtCRMID = new QLineEdit(this);
    txtCRMID->setObjectName(QStringLiteral("txtCRMID"));
    lay->addWidget(txtCRMID, 1, 0, 1, 2);
    cmdConferma = pulsante(this, QStringLiteral("cmdMenu_0"), QStringLiteral("&Conferma"));
    cmdAnnulla = pulsante(this, QStringLiteral("cmdMenu_1"), QStringLiteral("&Annulla"));
    lay->addWidget(cmdConferma, 2, 0);
    lay->addWidget(cmdAnnulla, 2, 1);
    connect(cmdConferma, &QPushButton::clicked, this, [this]() {
        const QString codice = txtCRMID->text().trimmed();
        txtCRMID->setText(codice);
        static const QRegularExpression ammesso(QStringLiteral("^[A-Za-z0-9._-]+$"));
        if (!ammesso.match(codice).hasMatch()) {
            MessaggioAvviso(QStringLiteral("E' necessario inserire il codice CRMID"));
            txtCRMID->setFocus();
            return;
        }
        if (m_strCrmId)
            *m_strCrmId = codice;
        close();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, &QWidget::close);
    ApplicaPosizioneFinestra(this, VarianteFinestra::A, QSize(5940, 3105));
}

void ChiediCRMID::done(int r)
{
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}

int MostraDatiUtenteAllAvvio()
{
    const InfoUtente info = LeggiInfoUtente();
    DatiUtente w;
    w.strUserName = info.strNome;
    w.strUserCompany = info.strSocietà;
    w.exec();
    return 0;
}
