/*
 * Shows a ledger one movement per page in a read-only dialog, with a summary line and five
 * buttons. Two free functions turn the movement list into plain text structures, and the window
 * copies those texts into labels and boxes, so figures can be checked without opening it. The
 * caller sets the option members after construction; the first show runs Form_Load, which writes
 * the summary and page 1. Each navigation button then changes intMovimentoCorrente and has
 * MostraMovimento rebuild the page from the list. The row number, 1 to 16, ties together the
 * contents, the layout table and the control arrays.
 */
#include "calc/DettaglioMovimenti.h"

#include "core/Funzioni.h"
#include "ui/PosizioneFinestre.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace TestiMovimenti;

// The page number is used directly as a zero-based index, so page 1 reads the second record and
// index 0, the starting capital, is skipped. There is no range check here: the caller must pass 1
// to NumeroMovimenti() - 1, as MostraMovimento does.
PaginaDettaglio ContenutoPaginaDettaglio(const ElencoMovimenti &movimenti, int pagina, const OpzioniDettaglio &o)
{
    PaginaDettaglio p;
    const MovimentoContabile &m = movimenti[pagina];   // movement k + 1
    const bool riv = o.bRivalutazioneSuCapitale;
    // The number shown is one less than the record's own, because the starting capital is not
    // counted: a record numbered 2 is titled movement n. 1.
    p.strTitolo = QStringLiteral("Pratica n. ") + o.strNumeroPratica + QString(40, QLatin1Char(' '))
                  + QStringLiteral("Movimento n. ") + QString::number(m.intNumero - 1);
    // The first movement's period starts on the day of the starting capital
    // (the accident date), as the analytic report prints it.
    p.strPeriodo = Periodo(m, pagina == 1);
    // Every figure as it is printed: each total the sum of the parts shown.
    const CifreMovimento c = Cifre(m);
    // Both currencies come from the same Money value, so a row's euro and lire texts cannot come
    // from different figures.
    auto riga = [&](int i, const QString &etichetta, Money euro) {
        p.righe[std::size_t(i)] = {etichetta, Euro(euro), LireDiEuro(euro)};
    };
    // Sets the label alone; the row's euro and lire strings stay empty.
    auto testo = [&](int i, const QString &etichetta) { p.righe[std::size_t(i)].etichetta = etichetta; };
    riga(1, QStringLiteral("Somma dovuta"), c.sommaDovuta);
    riga(2, QStringLiteral("di cui: Capitale residuo"), c.capitale);
    riga(3, QStringLiteral("Rivalutazione + Access."), c.accessori);
    riga(4, QStringLiteral("Interessi"), c.interessi);
    // Row 5 has amount boxes in either mode, so a run without revaluation writes explicit zeros
    // instead of leaving them blank.
    if (riv)
        riga(5, Rivalutazione(m, true), c.rivalutazione);
    else
        p.righe[5] = {Rivalutazione(m, false), QStringLiteral("0.00"), QStringLiteral("0")};
    testo(6, Istat(m, riv));
    riga(7, Interessi(m, BaseInteressi(o.intSuQualeCapitale, o.intMetodo)), c.interessiPeriodo);
    testo(8, Nota(m));
    riga(9, EtichettaTotale(riv), c.totale);
    const ImportoMovimento importo = Importo(m);
    // Row 10 bypasses riga because Importo supplies both texts ready made, along with the flags
    // that tell which currency to mark.
    p.righe[10] = {Movimento(m), importo.euro, importo.lire};
    // At most one of the two flags can be true, since they test bInLire in opposite ways; both are
    // false when bSegnaValuta is false.
    p.bValutaOriginariaLire = importo.bSegnaValuta && importo.bInLire;
    p.bValutaOriginariaEuro = importo.bSegnaValuta && !importo.bInLire;
    testo(11, Causale(m));
    riga(12, QStringLiteral("Residuo complessivo"), c.residuo);
    riga(13, QStringLiteral("di cui: Capitale residuo"), c.capitaleResiduo);
    riga(14, QStringLiteral("Rivalutazione + Access."), c.accessoriResidui);
    riga(15, QStringLiteral("Interessi"), c.interessiResidui);
    testo(16, CapitaleAzzerato(m));
    p.bCapitaleAzzerato = m.bCapitaleAzzerato;
    // The band follows the index only in a run with revaluation; otherwise it stays hidden.
    if (riv)
        p.strAvvisoIndici = IndiceNonAggiornato(m);
    return p;
}

RiepilogoDettaglio ContenutoRiepilogoMovimenti(const ElencoMovimenti &movimenti, const QString &strSimboloEuro)
{
    RiepilogoDettaglio r;
    const int n = movimenti.NumeroMovimenti();
    int figurativi = 0;
    for (int i = 0; i < n; ++i)
        if (movimenti[i].dblImporto == 0)
            ++figurativi;
    // The starting capital is left out of the count: five records give 4. The clamp makes an empty
    // list print 0 instead of -1.
    r.strMovimenti = QStringLiteral("Totale movimenti: n. ") + QString::number(std::max(0, n - 1));
    r.strFigurativi = QStringLiteral("Movimenti contabili \"figurativi\" senza importo: n. ") + QString::number(figurativi);
    // A null pointer here means there is no last movement, and the balance is then printed from a
    // default Money.
    const MovimentoContabile *ultimo = movimenti.UltimoMovimento();
    // The last page's "Residuo complessivo", as it is printed there.
    r.strSaldo = QStringLiteral("Saldo totale: ") + strSimboloEuro + QStringLiteral(". ")
                 + Euro(ultimo ? Cifre(*ultimo).residuo : Money());
    return r;
}

// ------------------------------------------------------------------ window

namespace {
const QColor GrigioChiaro(224, 224, 224);
const QColor BluScuro(0, 0, 192);
const QColor RossoScuro(192, 0, 0);

// Sinistra puts the boxes in grid columns 1 and 2, Destra in columns 3 and 4. Nessuna means the
// row has no boxes and its label takes the full width.
enum class Coppia { Nessuna, Sinistra, Destra };
// The table below is indexed by row number, so its entries must stay in row order and entry 0 is
// only a filler. The bold flag affects the label, not the amount boxes.
struct Disposizione
{
    int riga;
    Coppia coppia;
    bool grassetto;
};
// Rows 1-16: the column pair of their amounts and the bold ones.
const Disposizione Disposizioni[17] = {
    {0, Coppia::Nessuna, false},
    {1, Coppia::Destra, true},   {2, Coppia::Sinistra, false}, {3, Coppia::Sinistra, false}, {4, Coppia::Sinistra, false},
    {5, Coppia::Destra, true},   {6, Coppia::Nessuna, false},  {7, Coppia::Destra, true},    {8, Coppia::Nessuna, true},
    {9, Coppia::Destra, true},   {10, Coppia::Destra, true},   {11, Coppia::Nessuna, false}, {12, Coppia::Destra, true},
    {13, Coppia::Sinistra, false}, {14, Coppia::Sinistra, false}, {15, Coppia::Sinistra, false}, {16, Coppia::Nessuna, false},
};
} // namespace

// Only a reference to the list is kept, so the list must outlive the dialog. No movement or option
// is read here, because the caller sets the option members after construction; the controls stay
// without figures until Form_Load.
DettaglioMovimenti::DettaglioMovimenti(const ElencoMovimenti &movimenti, QWidget *parent)
    : QDialog(parent), m_movimenti(movimenti)
{
    setObjectName(QStringLiteral("DettaglioMovimenti"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);
    setStyleSheet(QStringLiteral("QPushButton:hover { background-color: #E0E0E0; }"));

    auto *griglia = new QGridLayout;
    griglia->setHorizontalSpacing(6);
    griglia->setVerticalSpacing(3);
    griglia->setColumnStretch(0, 1);
    // Works on a copy of the widget's current font, so family and size are kept and only the
    // weight changes.
    auto grassetto = [](QWidget *w) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    };
    auto intestazione = [&](const QString &testo, int colonna) {
        auto *l = new QLabel(testo, this);
        l->setAlignment(Qt::AlignCenter);
        grassetto(l);
        griglia->addWidget(l, 0, colonna);
    };
    intestazione(QStringLiteral("EURO"), 1);
    intestazione(QStringLiteral("LIRE"), 2);
    intestazione(QStringLiteral("EURO"), 3);
    intestazione(QStringLiteral("LIRE"), 4);

    // The grey base colour sets the left-hand boxes, the partial amounts, apart from the
    // right-hand ones. All boxes are read-only.
    auto casella = [&](const QString &nome, bool grigia) {
        auto *t = new QLineEdit(this);
        t->setObjectName(nome);
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setMinimumWidth(110);
        if (grigia) {
            QPalette pal = t->palette();
            pal.setColor(QPalette::Base, GrigioChiaro);
            t->setPalette(pal);
        }
        return t;
    };
    // Grid rows: 1 the period, 2-11 rows 1-9 (a row for the marks before
    // row 10), 12-19 rows 10-16.
    auto rigaGriglia = [](int i) { return i <= 9 ? i + 1 : i + 2; };
    lblRiga[0] = new QLabel(this);
    lblRiga[0]->setObjectName(QStringLiteral("lblRiga(0)"));
    QPalette blu = lblRiga[0]->palette();
    blu.setColor(QPalette::WindowText, BluScuro);
    lblRiga[0]->setPalette(blu);
    griglia->addWidget(lblRiga[0], 1, 0, 1, 5);
    for (int i = 1; i <= 16; ++i) {
        const Disposizione &d = Disposizioni[i];
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblRiga(%1)").arg(i));
        lblRiga[std::size_t(i)] = l;
        if (d.grassetto)
            grassetto(l);
        const int r = rigaGriglia(i);
        // Rows without boxes leave their txtEuro and txtLire entries null; MostraMovimento relies
        // on that to skip them.
        if (d.coppia == Coppia::Nessuna) {
            griglia->addWidget(l, r, 0, 1, 5);
        } else {
            // One number serves as both the first box column and the label's span, because the
            // label starts at column 0: with 3, the label covers columns 0 to 2 and the boxes take
            // 3 and 4.
            const int colonna = d.coppia == Coppia::Sinistra ? 1 : 3;
            griglia->addWidget(l, r, 0, 1, colonna);
            txtEuro[std::size_t(i)] = casella(QStringLiteral("txtEuro(%1)").arg(i), d.coppia == Coppia::Sinistra);
            txtLire[std::size_t(i)] = casella(QStringLiteral("txtLire(%1)").arg(i), d.coppia == Coppia::Sinistra);
            griglia->addWidget(txtEuro[std::size_t(i)], r, colonna);
            griglia->addWidget(txtLire[std::size_t(i)], r, colonna + 1);
        }
    }
    QPalette rosso = lblRiga[8]->palette();
    rosso.setColor(QPalette::WindowText, RossoScuro);
    lblRiga[8]->setPalette(rosso);
    lblRiga[8]->setWordWrap(true);
    // Room for two lines is reserved, so a note that wraps once does not push the rows below it
    // down.
    lblRiga[8]->setMinimumHeight(2 * fontMetrics().height() + 4);
    lblRiga[16]->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) {
        auto *l = new QLabel(QStringLiteral("Valuta originaria"), this);
        l->setObjectName(QStringLiteral("lblValutaOriginaria(%1)").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setPalette(rosso);
        // A hidden mark keeps its space; otherwise grid row 11 would collapse and the rows below
        // would jump from page to page.
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
        l->hide();
        lblValutaOriginaria[std::size_t(i)] = l;
        // Grid row 11 lies just above row 10's boxes, which are in grid row 12. Mark 0 falls over
        // the euro column and mark 1 over the lire column.
        griglia->addWidget(l, 11, 3 + i);
    }

    lblAvviso = new QLabel(this);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background by default, so without this the red of the band
    // would not appear.
    lblAvviso->setAutoFillBackground(true);
    QPalette banda = lblAvviso->palette();
    banda.setColor(QPalette::Window, RossoScuro);
    banda.setColor(QPalette::WindowText, Qt::white);
    lblAvviso->setPalette(banda);
    grassetto(lblAvviso);
    lblAvviso->setMinimumHeight(fontMetrics().height() + 8);
    lblAvviso->hide();

    fraRiepilogo = new QFrame(this);
    fraRiepilogo->setObjectName(QStringLiteral("fraRiepilogo"));
    fraRiepilogo->setFrameShape(QFrame::Box);
    auto *riepilogo = new QHBoxLayout(fraRiepilogo);
    const Qt::Alignment allineamenti[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(fraRiepilogo);
        l->setObjectName(QStringLiteral("lblRiepilogo(%1)").arg(i));
        l->setFont(font());
        l->setAlignment(allineamenti[i] | Qt::AlignVCenter);
        lblRiepilogo[std::size_t(i)] = l;
        riepilogo->addWidget(l, 1);
    }

    auto *pulsanti = new QHBoxLayout;
    const QStringList didascalie = {QStringLiteral("&Primo movimento"), QStringLiteral("Mo&vimento prec."),
                                    QStringLiteral("Movimento &succ."), QStringLiteral("&Ultimo movimento"),
                                    QStringLiteral("C&hiudi")};
    // The position in this list is the index passed to cmdMenu_Click, so a change of order here
    // needs the same change in its switch.
    for (int i = 0; i < didascalie.size(); ++i) {
        auto *b = new QPushButton(didascalie[i], this);
        b->setObjectName(QStringLiteral("cmdMenu(%1)").arg(i));
        // Keeps Enter from pressing whichever button the dialog would otherwise treat as its
        // default.
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
        cmdMenu << b;
        pulsanti->addWidget(b);
    }

    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(griglia);
    tutto->addStretch(1);
    tutto->addWidget(lblAvviso);
    tutto->addWidget(fraRiepilogo);
    tutto->addLayout(pulsanti);

    // The window sees the keys before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Read again for each page, so the members' current values apply. The values fill OpzioniDettaglio
// by position, and its two adjacent integers could be swapped without a compile error.
OpzioniDettaglio DettaglioMovimenti::opzioni() const
{
    return {bRivalutazioneSuCapitale, intSuQualeCapitale, intMetodo, strNumeroPratica};
}

int DettaglioMovimenti::NumeroPagine() const { return std::max(0, m_movimenti.NumeroMovimenti() - 1); }

void DettaglioMovimenti::showEvent(QShowEvent *e)
{
    Form_Load();
    QDialog::showEvent(e);
}

// Runs its body once per window object. A later show returns at once and keeps the page the user
// was on.
void DettaglioMovimenti::Form_Load()
{
    if (m_caricata)
        return;
    m_caricata = true;
    setWindowIcon(QApplication::windowIcon());
    // The summary depends on the whole list and not on the page, so it is written once here and
    // navigation leaves it alone.
    RiepilogoMovimenti();
    intMovimentoCorrente = 1;
    MostraMovimento(intMovimentoCorrente);
    ApplicaPosizioneFinestra(this, VarianteFinestra::C, QSize(), true, [](QWidget *w) {
        QScreen *schermo = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!schermo)
            return;
        const QRect g = schermo->geometry();
        // Takes 92% of the screen, centred horizontally and flush with its top: on 1920 x 1080
        // that is 1766 x 993 at x = 77. Adding the screen's own origin keeps the window on that
        // screen when there are several.
        const int larghezza = int(g.width() * 0.92), altezza = int(g.height() * 0.92);
        w->resize(larghezza, altezza);
        w->move(g.x() + (g.width() - larghezza) / 2, g.y());
    });
}

void DettaglioMovimenti::RiepilogoMovimenti()
{
    const RiepilogoDettaglio r = ContenutoRiepilogoMovimenti(m_movimenti, Funzioni().strSimboloEuro);
    lblRiepilogo[0]->setText(r.strMovimenti);
    lblRiepilogo[1]->setText(r.strFigurativi);
    lblRiepilogo[2]->setText(r.strSaldo);
}

// A page outside the range leaves the displayed texts untouched.
void DettaglioMovimenti::MostraMovimento(int pagina)
{
    // The caller opens the window only on a run of two movements or more.
    if (pagina < 1 || pagina > NumeroPagine())
        return;
    const PaginaDettaglio p = ContenutoPaginaDettaglio(m_movimenti, pagina, opzioni());
    setWindowTitle(p.strTitolo);
    lblRiga[0]->setText(p.strPeriodo);
    for (int i = 1; i <= 16; ++i) {
        const RigaDettaglio &r = p.righe[std::size_t(i)];
        lblRiga[std::size_t(i)]->setText(r.etichetta);
        // The two boxes of a row are created together, so testing the euro one covers both.
        if (txtEuro[std::size_t(i)]) {
            txtEuro[std::size_t(i)]->setText(r.euro);
            txtLire[std::size_t(i)]->setText(r.lire);
        }
    }
    lblValutaOriginaria[0]->setVisible(p.bValutaOriginariaEuro);
    lblValutaOriginaria[1]->setVisible(p.bValutaOriginariaLire);
    // Without revaluation the band is not touched and stays hidden as the constructor left it.
    if (bRivalutazioneSuCapitale) {
        lblAvviso->setText(p.strAvvisoIndici);
        lblAvviso->setVisible(!p.strAvvisoIndici.isEmpty());
    }
    // Sounds at each display of such a page, including when a button pressed at either end redraws
    // the same one.
    if (p.bCapitaleAzzerato)
        QApplication::beep();
}

// Moves stop at the first and last page without wrapping: on page 4 of 4, the next button stays on
// 4 and redraws it. Closing returns before the redraw.
void DettaglioMovimenti::cmdMenu_Click(int Index)
{
    const int ultima = NumeroPagine();
    switch (Index) {
    case 0:
        intMovimentoCorrente = 1;
        break;
    case 1:
        if (intMovimentoCorrente > 1)
            --intMovimentoCorrente;
        break;
    case 2:
        if (intMovimentoCorrente < ultima)
            ++intMovimentoCorrente;
        break;
    case 3:
        intMovimentoCorrente = ultima;
        break;
    case 4:
        close();
        return;
    default:
        return;
    }
    MostraMovimento(intMovimentoCorrente);
}

// Receives keys aimed at the child controls that existed when the constructor finished. A control
// added later needs the filter installed on it too.
bool DettaglioMovimenti::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const int tasto = k->key();
        if (tasto == Qt::Key_Escape) {
            // Closes on the press alone, while the release is swallowed as well, so one keystroke
            // does not act twice.
            if (evento->type() == QEvent::KeyPress)
                cmdMenu_Click(4);
            return true;
        }
        // Arrows move the focus between controls, right and down forwards, left and up backwards.
        // Auto-repeat releases are ignored, so holding a key moves one step when it is let go.
        // Consuming the press stops boxes and buttons from using the arrows themselves.
        if (tasto == Qt::Key_Right || tasto == Qt::Key_Down || tasto == Qt::Key_Left || tasto == Qt::Key_Up) {
            // The focus moves when the key is released.
            if (evento->type() == QEvent::KeyRelease && !k->isAutoRepeat())
                focusNextPrevChild(tasto == Qt::Key_Right || tasto == Qt::Key_Down);
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Covers Escape delivered to the dialog itself, on which the filter is not installed.
void DettaglioMovimenti::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        cmdMenu_Click(4);
        return;
    }
    QDialog::keyPressEvent(e);
}

// The position is saved before the base class hides the window. The flag is not reset, so one
// window object saves it once even if this is called again.
void DettaglioMovimenti::done(int risultato)
{
    if (!m_chiusa) {
        m_chiusa = true;
        SalvaPosizioneFinestra(this);
    }
    QDialog::done(risultato);
}
