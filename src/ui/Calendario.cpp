/*
 * Shows a month as a grid of day buttons and writes the chosen date into the text field txt. The
 * choice lives in m_giorno, m_mese and m_anno: Carica fills them from the field at the first show,
 * the lists, the day buttons and the "Oggi" label change them, and DisegnaMese draws from them.
 * Conferma turns them into the field's text. The field and the order of the years must therefore
 * be set before the window is first shown.
 */
#include "ui/Calendario.h"

#include "core/Date.h"
#include "ui/TastiCampoData.h"
#include "ui/PosizioneFinestre.h"
#include <QScreen>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const stileEvidenziato = "background-color: #c0ffc0;";
}

Calendario::Calendario(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calendario"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);

    auto *layout = new QVBoxLayout(this);
    auto *liste = new QHBoxLayout;
    cboMese = new QComboBox(this);
    cboMese->setObjectName(QStringLiteral("cboMese"));
    cboMese->addItems({QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
                       QStringLiteral("Aprile"), QStringLiteral("Maggio"), QStringLiteral("Giugno"),
                       QStringLiteral("Luglio"), QStringLiteral("Agosto"), QStringLiteral("Settembre"),
                       QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")});
    cboAnno = new QComboBox(this);
    cboAnno->setObjectName(QStringLiteral("cboAnno"));
    for (QComboBox *lista : {cboMese, cboAnno}) {
        QFont f = lista->font();
        f.setBold(true);
        lista->setFont(f);
        // The filter sees the keys before the list does, so Enter can confirm the date.
        lista->installEventFilter(this);
    }
    liste->addStretch();
    liste->addWidget(cboMese, 3);
    liste->addWidget(cboAnno, 2);
    layout->addLayout(liste);

    auto *griglia = new QGridLayout;
    griglia->setSpacing(0);
    // Monday comes first to match QDate::dayOfWeek, which counts from Monday = 1; the cell
    // arithmetic depends on it.
    static const char *const nomiGiorni[7] = {"LUN", "MAR", "MER", "GIO", "VEN", "SAB", "DOM"};
    for (int k = 0; k < 7; ++k) {
        auto *etichetta = new QLabel(QString::fromLatin1(nomiGiorni[k]), this);
        etichetta->setObjectName(QStringLiteral("lblGiorni(%1)").arg(k));
        etichetta->setAlignment(Qt::AlignCenter);
        etichetta->setAutoFillBackground(true);
        QPalette p = etichetta->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
        etichetta->setPalette(p);
        lblGiorni[k] = etichetta;
        griglia->addWidget(etichetta, 0, k);
    }
    // Six weeks are needed: a 31-day month starting on Sunday reaches cell 6 + 30 = 36, which lies
    // in grid row 1 + 36 / 7 = 6, column 1. Row 0 holds the day names.
    for (int k = 0; k < 42; ++k) {
        auto *pulsante = new QPushButton(this);
        pulsante->setObjectName(QStringLiteral("cmdGiorno(%1)").arg(k));
        pulsante->setAutoDefault(false);
        pulsante->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        pulsante->installEventFilter(this);
        connect(pulsante, &QPushButton::clicked, this, [this, k] { cmdGiorno_Click(k); });
        cmdGiorno[k] = pulsante;
        griglia->addWidget(pulsante, 1 + k / 7, k % 7);
    }
    layout->addLayout(griglia, 1);

    auto *piede = new QHBoxLayout;
    lblOggi = new QLabel(this);
    lblOggi->setObjectName(QStringLiteral("lblOggi"));
    QFont fo = lblOggi->font();
    fo.setBold(true);
    fo.setUnderline(true);
    lblOggi->setFont(fo);
    QPalette po = lblOggi->palette();
    po.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
    lblOggi->setPalette(po);
    lblOggi->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns the mouse release into lblOggi_Click.
    lblOggi->installEventFilter(this);
    cmdConferma = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdConferma->setObjectName(QStringLiteral("cmdMenu(0)"));
    cmdConferma->setAutoDefault(false);
    cmdConferma->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(cmdConferma, &QPushButton::clicked, this, &Calendario::Conferma);
    piede->addWidget(lblOggi, 0, Qt::AlignTop);
    piede->addStretch();
    piede->addWidget(cmdConferma);
    layout->addLayout(piede);

    // currentIndexChanged also fires when the program fills a list or sets its index. The flag,
    // raised in Carica and SelezionaListe, keeps those changes from being taken for the user's
    // choice.
    connect(cboMese, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_inSelezione)
            cboMese_Click();
    });
    connect(cboAnno, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_inSelezione)
            cboAnno_Click();
    });
}

void Calendario::showEvent(QShowEvent *evento)
{
    // Loads once only, so showing the same window again keeps its month and day and does not read
    // the field again.
    if (!m_caricato) {
        m_caricato = true;
        Carica();
    }
    QDialog::showEvent(evento);
}

void Calendario::Carica()
{
    const QDate oggi = DataOggi();
    lblOggi->setText(QStringLiteral("Oggi: ") + TestoDaData(oggi));
    const int ultimoAnno = oggi.year();

    const QString testo = txt ? TestoCampoData(txt) : QString();
    // An empty, invalid or absent date starts the calendar at today.
    strData = (testo == strDataVuota || !DataValida(testo)) ? TestoDaData(oggi) : testo;
    const QDate inizio = DataDaTesto(NormalizzaData(strData));

    m_inSelezione = true;
    cboAnno->clear();
    // The years run from 1900 to the current one, both included: in 2024 that makes 125 entries,
    // starting with 2024 when bOrdineInverso is set and with 1900 otherwise.
    for (int i = 0; i <= ultimoAnno - 1900; ++i)
        cboAnno->addItem(QString::number(bOrdineInverso ? ultimoAnno - i : 1900 + i));
    m_inSelezione = false;

    m_giorno = inizio.day();
    m_mese = inizio.month();
    m_anno = inizio.year();
    SelezionaListe();
    DisegnaMese();
    const int primo = QDate(m_anno, m_mese, 1).dayOfWeek(); // Monday = 1
    // Both the weekday and the day count from 1, the cells from 0. If the 1st is a Thursday (4),
    // the 15th is cell 3 + 14 = 17, in the third week under GIO.
    Evidenzia(primo - 1 + m_giorno - 1);

    ApplicaPosizioneFinestra(this, VarianteFinestra::C, QSize(), true, [](QWidget *w) {
        // The size is a share of the screen: 1920 x 1080 gives 763 x 531. With no screen known,
        // 1024 x 768 is assumed. Centring comes after the resize because it depends on the size.
        const QRect s = w->screen() ? w->screen()->geometry() : QRect(0, 0, 1024, 768);
        w->resize(qRound(0.3975 * s.width()), qRound(0.492 * s.height()));
        CentraForm(w);
    });
}

void Calendario::SelezionaListe()
{
    // The callers draw the month themselves once both lists are set, so the list handlers must
    // stay silent here.
    m_inSelezione = true;
    cboMese->setCurrentIndex(m_mese - 1);
    // A year outside the list leaves the list without a selection.
    cboAnno->setCurrentIndex(cboAnno->findText(QString::number(m_anno)));
    m_inSelezione = false;
}

void Calendario::DisegnaMese()
{
    const int primo = QDate(m_anno, m_mese, 1).dayOfWeek();
    // The size comes from a day-name label, which is never enlarged. Taken from the buttons, it
    // would grow by 2 points with each redraw of the chosen day.
    const qreal dimensione = lblGiorni[0]->font().pointSizeF();
    for (QPushButton *pulsante : cmdGiorno) {
        pulsante->setText(QString());
        QFont f = pulsante->font();
        f.setBold(false);
        f.setPointSizeF(dimensione);
        pulsante->setFont(f);
        // Each cell is first blanked and disabled, then only those of real days are enabled, so a
        // click always finds a number in the button's text.
        pulsante->setEnabled(false);
    }
    const int giorni = GiorniDelMese(QDate(m_anno, m_mese, 1));
    for (int g = 1; g <= giorni; ++g) {
        QPushButton *pulsante = cmdGiorno[primo - 1 + g - 1];
        pulsante->setText(QString::number(g));
        pulsante->setEnabled(true);
        // A month without the chosen day, such as April for 31, shows no day in bold.
        if (g == m_giorno) {
            QFont f = pulsante->font();
            f.setBold(true);
            f.setPointSizeF(dimensione + 2);
            pulsante->setFont(f);
        }
    }
}

void Calendario::Evidenzia(int indice)
{
    // Clears the previous cell first, so at most one is coloured. The callers pass cells from 0 to
    // 36.
    if (m_evidenziato >= 0)
        cmdGiorno[m_evidenziato]->setStyleSheet(QString());
    m_evidenziato = indice;
    if (indice >= 0 && indice < 42)
        cmdGiorno[indice]->setStyleSheet(QString::fromLatin1(stileEvidenziato));
}

void Calendario::cboMese_Click()
{
    // m_giorno is left alone even if the new month is shorter; Conferma limits it.
    m_mese = cboMese->currentIndex() + 1;
    DisegnaMese();
}

void Calendario::cboAnno_Click()
{
    // Without a selection there is no year to read, and toInt would give 0.
    if (cboAnno->currentIndex() < 0)
        return;
    m_anno = cboAnno->currentText().toInt();
    DisegnaMese();
}

void Calendario::cmdGiorno_Click(int indice)
{
    Evidenzia(indice);
    // The button's text is the day itself, so the cell need not be converted back.
    m_giorno = cmdGiorno[indice]->text().toInt();
    // With the focus there, the space bar confirms the day just clicked.
    cmdConferma->setFocus();
}

void Calendario::lblOggi_Click()
{
    const QDate oggi = DataOggi();
    // The three fields are set first because the calls below read them. This only selects today;
    // the field is not written until Conferma.
    m_giorno = oggi.day();
    m_mese = oggi.month();
    m_anno = oggi.year();
    SelezionaListe();
    DisegnaMese();
    Evidenzia(QDate(m_anno, m_mese, 1).dayOfWeek() - 1 + m_giorno - 1);
}

void Calendario::Conferma()
{
    // A day kept from a longer month stops at the month's last day, so the
    // field never receives a text that is no date.
    const QDate scelta(m_anno, m_mese, qMin(m_giorno, int(GiorniDelMese(QDate(m_anno, m_mese, 1)))));
    // With 31 kept from January and April chosen, the field receives 30 April. The limit applies
    // to the written date only, so m_giorno stays 31.
    if (txt)
        txt->setText(TestoDaData(scelta));
    accept();
}

void Calendario::keyPressEvent(QKeyEvent *evento)
{
    // Only the close button leaves without a choice; Esc does nothing here.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool Calendario::eventFilter(QObject *oggetto, QEvent *evento)
{
    // Returning true ends the event here; what is not handled goes on to the base class.
    if (evento->type() == QEvent::MouseButtonRelease && oggetto == lblOggi) {
        lblOggi_Click();
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *tasto = static_cast<QKeyEvent *>(evento);
        if ((oggetto == cboMese || oggetto == cboAnno)
            && (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter)) {
            Conferma();
            return true;
        }
        // Any character typed on a day button confirms.
        auto *pulsante = qobject_cast<QPushButton *>(oggetto);
        // Arrow keys carry no text and so still move between the buttons. Tab and Backtab are
        // excluded by key because Tab does carry a text. The space bar has one too, so here it
        // confirms instead of pressing the button.
        if (pulsante && pulsante != cmdConferma && !tasto->text().isEmpty() && tasto->key() != Qt::Key_Tab
            && tasto->key() != Qt::Key_Backtab) {
            Conferma();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Calendario::done(int r)
{
    // Confirming and the close box both end in done, and the placement is saved while the window
    // is still shown.
    SalvaPosizioneFinestra(this);
    QDialog::done(r);
}
