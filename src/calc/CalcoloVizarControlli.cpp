// The controls of the calculation window and their layout. Each section
// creates its controls in their frame under the design's names; the layout
// pass at the end (DisponiControlli) then places them by name, frame by frame
// and row by row: the caption, the euro field, its lire twin, then notes,
// arrows and help. Frames keep the design's grouping, order and relative
// places, not its twips; a page taller than the window scrolls.

#include "calc/CalcoloVizar.h"
#include "calc/PassiProcedura.h"

#include "ui/PosizioneFinestre.h"
#include "calc/ScritturaCampi.h"
#include "core/ImportoMassimo.h"
#include "core/NumeroDigitato.h"
#include "ui/CampoData.h"
#include "ui/CampoImporto.h"
#include "ui/GrigliaMovimenti.h"
#include "ui/CampoNumero.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QEvent>
#include <QMap>
#include <QValidator>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

QString nomeElemento(const QString &nome, int i) { return nome + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'); }

// Whole numbers (days, ages, counts, fractions) and short numbers with
// decimals (points, percentages, rates, coefficients): fields of their own
// widths; every other number field holds an amount.
const QRegularExpression reIntero(QStringLiteral(
    "^txt(Giorni|DMGiorni|DPGiorni|Età|Mesi|Perdita|AnniDefunto|MesiDefunto|Numeratore|Denominatore|NumReddito|DenReddito|"
    "Concorso|Responsabilita|NumeroInterventi|VizarMorte_a_punti)"));
const QRegularExpression reCorto(QStringLiteral(
    "^txt(PercentualeIT|DMPercentuale|DPPercentuale|Perc$|PercAumento|PercDiminuzione|PuntiInvalidità|DMPuntiInvalidità|"
    "Scarto|InvaliditàSpecifica|Tasso|AumentoDiminuzione|CoefficienteRiduzione|Coefficiente)"));
const QRegularExpression reTesto(QStringLiteral(
    "^txt(Danneggiato|Defunto|AltriDanniDescrizione|CategoriaDanneggiato|CriterioMorte|MetodoCalcoloVizarMorale)"));

// The captions of the summary page as it is built (lblRiep).
const char *const didascalieRiep[30] = {
    "Danno biologico permanente", "alla data della tabella", "Danno biologico temporaneo", "Danno non patrimoniale",
    "Danno patrimoniale", "Danni materiali", "alla data della tabella",
    "Altri danni", "Importo alla data della fine della invalidità temporanea", "Importi alla data del sinistro",
    "alla data del sinistro", "Importo valutato alla data del sinistro", "", "", "alla data della tabella",
    "alla data del sinistro", "Importi valutati alla data del sinistro", "alla data di ciascun esborso",
    "alla data di ciascun pagamento", "Acconti versati al danneggiato", "TOTALE LIQUIDAZIONE DANNI",
    "alla data della tabella", "Danno morale da morte", "Importo alla data della fine della invalidità temporanea",
    "alla data della tabella", "Danno biologico permanente del congiunto", "Danno biologico temporaneo del congiunto",
    "alla data della tabella", "Importo valutato alla data del sinistro", "(personalizzato)"};

// The amount fields, by design name: every number field that is neither a
// whole number nor a short decimal holds an amount, but for the boxes that
// show texts of their own ("€ ...", "L ..."): the base total's two and the
// result panel's, written whole from the ledger's figures. Lire show no
// decimals: the second element of a euro/lire pair, and the arrays that are
// lire throughout.
std::optional<int> decimaliImporto(const QString &nome)
{
    if (!nome.startsWith(QLatin1String("txt")) || reIntero.match(nome).hasMatch() || reCorto.match(nome).hasMatch()
        || reTesto.match(nome).hasMatch() || nome.startsWith(QLatin1String("txtTotaleLiquidazioneDanni("))
        || nome.startsWith(QLatin1String("txtImportoE(")) || nome.startsWith(QLatin1String("txtImporto(")))
        return std::nullopt;
    const int parentesi = nome.indexOf(QLatin1Char('('));
    if (parentesi < 0)
        return std::nullopt;
    const QString base = nome.left(parentesi);
    static const QStringList lire{"txtParzialeITPL", "txtDMValoreGiornalieroITL", "txtDPParzialeITL",
                                  "txtDevalutazioneDataSinistroL", "txtAltriDanniImportoL"};
    static const QStringList euro{"txtParzialeITPE", "txtDMValoreGiornalieroITE", "txtDPParzialeITE",
                                  "txtDevalutazioneDataSinistroE", "txtAltriDanniImportoE"};
    if (lire.contains(base))
        return 0;
    if (euro.contains(base))
        return 2;
    return nome.mid(parentesi + 1, nome.size() - parentesi - 2).toInt() % 2 == 1 ? 0 : 2;
}

// A field of the window by its design name: an amount field for an amount.
QLineEdit *nuovaCasella(QWidget *padre, const QString &nome)
{
    if (const auto d = decimaliImporto(nome))
        return new CampoImporto(*d, padre);
    return new QLineEdit(padre);
}

// A notice in red beside the values it speaks of, wrapped within its
// frame; hidden until what it says holds.
QLabel *avviso(QLabel *l)
{
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #C00000;"));
    l->hide();
    return l;
}

// A notice that comes and goes as values are typed keeps its place when
// hidden: the rows under it never move under the user's pointer.
QLabel *avvisoAlSuoPosto(QLabel *l)
{
    avviso(l);
    QSizePolicy p = l->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    l->setSizePolicy(p);
    return l;
}

// The scrolled area of a page. Qt bounds a scroll area's size hint to 36 by
// 24 lines of its font, which every page of hundreds of controls reaches:
// the bound itself is the answer, without laying out the whole page for it
// (the stacked pages were asked for it at each showing of the window).
class AreaScheda : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int h = fontMetrics().height();
        return QSize(36 * h, 24 * h);
    }
};

// Frames side by side while the page has room for them at their natural
// widths, else one under the other: no page scrolls sideways on a small
// screen. Hidden frames take no room.
class AffiancateOImpilate : public QLayout
{
public:
    explicit AffiancateOImpilate(QWidget *padre) : QLayout(padre)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(6);
    }
    ~AffiancateOImpilate() override
    {
        while (QLayoutItem *i = takeAt(0))
            delete i;
    }
    void addItem(QLayoutItem *item) override { m_voci << item; }
    int count() const override { return int(m_voci.size()); }
    QLayoutItem *itemAt(int i) const override { return m_voci.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < m_voci.size() ? m_voci.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override { return disponi(QRect(0, 0, larghezza, 0), false); }
    QSize sizeHint() const override
    {
        int w = 0, h = 0;
        for (QLayoutItem *i : visibili()) {
            w += (w ? spacing() : 0) + i->sizeHint().width();
            h = std::max(h, altezza(i, i->sizeHint().width()));
        }
        return QSize(w, h);
    }
    // The narrowest the frames allow; the height is the tallest frame's, as
    // the height at a given width comes from heightForWidth.
    QSize minimumSize() const override
    {
        int w = 0, h = 0;
        for (QLayoutItem *i : visibili()) {
            w = std::max(w, i->minimumSize().width());
            h = std::max(h, i->minimumSize().height());
        }
        return QSize(w, h);
    }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        disponi(r, true);
    }

private:
    QList<QLayoutItem *> visibili() const
    {
        QList<QLayoutItem *> v;
        for (QLayoutItem *i : m_voci)
            if (!i->isEmpty())
                v << i;
        return v;
    }
    static int altezza(QLayoutItem *i, int larghezza)
    {
        return i->hasHeightForWidth() ? i->heightForWidth(larghezza) : i->sizeHint().height();
    }
    // Places the frames in r (when colloca) and answers the height they take.
    int disponi(const QRect &r, bool colloca) const
    {
        const QList<QLayoutItem *> v = visibili();
        int naturale = 0;
        for (QLayoutItem *i : v)
            naturale += (naturale ? spacing() : 0) + i->sizeHint().width();
        const bool affiancate = naturale <= r.width();
        int x = r.x(), y = r.y(), alta = 0;
        for (QLayoutItem *i : v) {
            const int w = std::clamp(i->sizeHint().width(), std::min(i->minimumSize().width(), r.width()), r.width());
            const int h = altezza(i, w);
            if (colloca)
                i->setGeometry(QRect(x, y, w, h));
            if (affiancate) {
                x += w + spacing();
                alta = std::max(alta, h);
            } else {
                y += h + spacing();
                alta = y - r.y() - spacing();
            }
        }
        return alta;
    }

    QList<QLayoutItem *> m_voci;
};

// Children laid out in a flowing grid of six columns.
void aggiungi(QWidget *padre, QWidget *w)
{
    if (auto *box = qobject_cast<QBoxLayout *>(padre->layout())) {
        box->addWidget(w);
        return;
    }
    auto *griglia = qobject_cast<QGridLayout *>(padre->layout());
    if (!griglia) {
        griglia = new QGridLayout(padre);
        griglia->setContentsMargins(4, 4, 4, 4);
    }
    const int n = padre->property("nerilo_n").toInt();
    griglia->addWidget(w, n / 6, n % 6);
    padre->setProperty("nerilo_n", n + 1);
}

// A frame whose title can carry widgets: an option button over the blanks
// that begin the title, help pictures after its text.
// The six visible columns of an expense or advance grid by the design's
// proportions of its width, whenever the grid takes a new size: at its
// first show too, not only on a resize of the window.
class LarghezzeColonne : public QObject
{
public:
    LarghezzeColonne(QTableWidget *griglia, bool acconti) : QObject(griglia), m_griglia(griglia), m_acconti(acconti)
    {
        griglia->installEventFilter(this);
    }
    void applica()
    {
        const int dpi = m_griglia->logicalDpiX();
        // The columns fill the viewport: the design's width is the viewport
        // plus the 855 twips of row header and scroll bar it leaves out.
        const double w = Geometria::PixelInTwips(m_griglia->viewport()->width(), dpi) + 855.0;
        const auto l = LarghezzeColonneGriglia(m_acconti, w);
        for (int c = 0; c < 6; ++c)
            m_griglia->setColumnWidth(c, std::max(20, int(Geometria::TwipsInPixel(l[std::size_t(c)], dpi))));
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_griglia && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            applica();
        return false;
    }

private:
    QTableWidget *m_griglia;
    bool m_acconti;
};

// The open list of a combo as wide as its longest entry, whatever the
// width of the closed combo.
class ElencoAperto : public QObject
{
public:
    explicit ElencoAperto(QAbstractItemView *vista) : QObject(vista), m_vista(vista) { vista->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_vista && e->type() == QEvent::Show)
            m_vista->setMinimumWidth(m_vista->sizeHintForColumn(0) + 24);
        return false;
    }

private:
    QAbstractItemView *m_vista;
};

// A caption shown and hidden with the field it names.
class SeguiVisibilità : public QObject
{
public:
    SeguiVisibilità(QWidget *campo, QWidget *didascalia) : QObject(campo), m_didascalia(didascalia) { campo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_didascalia && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
            m_didascalia->setVisible(e->type() == QEvent::ShowToParent);
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QWidget> m_didascalia;
};

// A list whose chosen entry, when longer than the closed list, is cut with
// an ellipsis and read whole in its tooltip.
class ElencoAbbreviato : public QComboBox
{
public:
    explicit ElencoAbbreviato(QWidget *padre) : QComboBox(padre)
    {
        connect(this, &QComboBox::currentTextChanged, this, [this] { aggiornaSuggerimento(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        p.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox o;
        initStyleOption(&o);
        p.drawComplexControl(QStyle::CC_ComboBox, o);
        o.currentText = abbreviato(o);
        p.drawControl(QStyle::CE_ComboBoxLabel, o);
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QComboBox::resizeEvent(e);
        aggiornaSuggerimento();
    }

private:
    QString abbreviato(const QStyleOptionComboBox &o) const
    {
        const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
        return fontMetrics().elidedText(o.currentText, Qt::ElideRight, campo.width());
    }
    void aggiornaSuggerimento()
    {
        QStyleOptionComboBox o;
        initStyleOption(&o);
        setToolTip(abbreviato(o) == o.currentText ? QString() : o.currentText);
        update();
    }
};

class CorniceCalcolo : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

    void mettiNelTitolo(QWidget *w, bool inizio)
    {
        w->setParent(this);
        (inizio ? m_inizio : m_fine) << w;
        w->show();
        w->installEventFilter(this);
        // A frame not shown yet places its title's widgets when it is shown.
        if (isVisible())
            riposiziona();
    }
    // A widget of the frame's parent that stands over the title after the
    // widgets at its start (in their place when they are hidden): it stays
    // usable while the frame is disabled.
    void sopraIlTitolo(QWidget *w)
    {
        m_sopra << w;
        riposiziona();
    }
    void riposiziona()
    {
        QStyleOptionGroupBox opzioni;
        initStyleOption(&opzioni);
        const QRect etichetta = style()->subControlRect(QStyle::CC_GroupBox, &opzioni, QStyle::SC_GroupBoxLabel, this);
        const int alto = etichetta.center().y();
        int x = etichetta.left() + 2;
        for (QWidget *w : std::as_const(m_inizio)) {
            if (!w || w->isHidden())
                continue;
            const QSize d = w->sizeHint();
            w->setGeometry(x, std::max(0, alto - d.height() / 2), d.width(), d.height());
            x += d.width() + 2;
        }
        for (QWidget *w : std::as_const(m_sopra)) {
            if (!w || !w->parentWidget() || !w->parentWidget()->isAncestorOf(this))
                continue;
            const QSize d = w->sizeHint();
            w->setGeometry(QRect(mapTo(w->parentWidget(), QPoint(x, std::max(0, alto - d.height() / 2))), d));
            w->raise();
            x += d.width() + 2;
        }
        x = std::max(etichetta.right() + 4, x);
        for (QWidget *w : std::as_const(m_fine)) {
            if (!w || w->isHidden())
                continue;
            const QSize d = w->sizeHint();
            w->setGeometry(x, std::max(0, alto - d.height() / 2), d.width(), d.height());
            x += d.width() + 2;
        }
    }
    // The width the title needs, its widgets included.
    int larghezzaTitolo() const
    {
        int l = fontMetrics().horizontalAdvance(title()) + 24;
        for (QWidget *w : std::as_const(m_fine))
            if (w && !w->isHidden())
                l += w->sizeHint().width() + 2;
        return l;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if ((e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) && isVisible())
            riposiziona();
        return QGroupBox::eventFilter(o, e);
    }
    bool event(QEvent *e) override
    {
        const bool r = QGroupBox::event(e);
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutRequest:
            riposiziona();
            break;
        default:
            break;
        }
        return r;
    }

private:
    QList<QPointer<QWidget>> m_inizio, m_fine, m_sopra;
};

} // namespace

template <class T> T *CalcoloVizar::registra(T *w, const QString &nome)
{
    w->setObjectName(nome);
    m_controlli.insert(nome, w);
    // A change of an input begins an action before any handler of it runs
    // (one report per action, PassiProcedura.h); CollegaGestori ends it.
    if (auto *t = qobject_cast<QLineEdit *>(w)) {
        connect(t, &QLineEdit::textChanged, this, [] { InizioAzioneCalcolo(); });
        m_inizioAzione << t;
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        connect(c, &QComboBox::currentIndexChanged, this, [] { InizioAzioneCalcolo(); });
        m_inizioAzione << c;
    }
    if (auto *b = qobject_cast<QPushButton *>(w))
        b->setAutoDefault(false);
    return w;
}

QLineEdit *CalcoloVizar::nuovoCampo(QWidget *padre, const QString &nome, bool calcolato)
{
    auto *t = registra(nuovaCasella(padre, nome), nome);
    t->setReadOnly(calcolato);
    t->setToolTip(nome);
    aggiungi(padre, t);
    return t;
}

QVector<QLineEdit *> CalcoloVizar::nuoviCampi(QWidget *padre, const QString &nome, int n, bool calcolato)
{
    QVector<QLineEdit *> v;
    for (int i = 0; i < n; ++i)
        v << nuovoCampo(padre, nomeElemento(nome, i), calcolato);
    return v;
}

QVector<QRadioButton *> CalcoloVizar::nuoveOpzioni(QWidget *padre, const QString &nome, const QStringList &didascalie)
{
    // Each array in a box of its own, so that the arrays are exclusive
    // among themselves only.
    auto *box = new QWidget(padre);
    box->setProperty("nerilo_scatola", true);
    aggiungi(padre, box);
    auto *gruppo = new QButtonGroup(this);
    gruppo->setObjectName(nome);
    m_controlli.insert(nome, box);
    m_gruppi.insert(nome, gruppo);
    QVector<QRadioButton *> v;
    for (int i = 0; i < didascalie.size(); ++i) {
        auto *o = registra(new QRadioButton(didascalie[i], box), nomeElemento(nome, i));
        gruppo->addButton(o, i);
        aggiungi(box, o);
        v << o;
    }
    return v;
}

QLabel *CalcoloVizar::nuovaEtichetta(QWidget *padre, const QString &nome, const QString &testo)
{
    auto *l = registra(new QLabel(testo, padre), nome);
    aggiungi(padre, l);
    return l;
}

QString CalcoloVizar::DidascaliaRiepilogo(int indice) { return QString::fromUtf8(didascalieRiep[indice]); }

QGroupBox *CalcoloVizar::nuovaCornice(QWidget *padre, const QString &nome, const QString &titolo)
{
    auto *g = registra(static_cast<QGroupBox *>(new CorniceCalcolo(titolo, padre)), nome);
    if (auto *v = qobject_cast<QVBoxLayout *>(padre->layout()))
        v->addWidget(g);
    else
        aggiungi(padre, g);
    return g;
}

GrigliaMovimenti *CalcoloVizar::nuovaGriglia(QWidget *padre, const QString &nome)
{
    using T = GrigliaMovimenti::TipoCella;
    auto *g = registra(new GrigliaMovimenti(7, padre), nome);
    const bool acconti = nome == QLatin1String("grdAcconti");
    g->ImpostaColonna(1, T::Data, acconti ? QStringLiteral("Data") : QStringLiteral("Data della spesa"));
    g->ImpostaColonna(2, T::Elenco, QStringLiteral("Valuta"));
    g->ImpostaVoci(2, {QStringLiteral("Lire"), QStringLiteral("Euro")});
    g->ImpostaColonna(3, T::Importo, QStringLiteral("Importo"));
    if (acconti)
        g->ImpostaColonna(4, T::SolaLettura, QStringLiteral("Imputazione"));
    else
        g->ImpostaColonna(4, T::Elenco, QStringLiteral("Categoria di spesa"));
    g->ImpostaColonna(5, T::Testo, acconti ? QStringLiteral("Causale") : QStringLiteral("Descrizione"));
    g->ImpostaColonna(6, T::Pulsante, QString());
    g->ImpostaColonna(7, T::Nascosta, QString());
    if (auto *v = qobject_cast<QVBoxLayout *>(padre->layout()))
        v->addWidget(g);
    else
        aggiungi(padre, g);
    new LarghezzeColonne(g, nome == QLatin1String("grdAcconti"));
    // Wide enough for its five columns of text at a glance.
    g->setMinimumSize(g->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 120, g->fontMetrics().height() * 12);
    return g;
}

void CalcoloVizar::CostruisciControlli()
{
    auto *principale = new QVBoxLayout(this);

    // Party frame.
    frmDanneggiato = registra(static_cast<QGroupBox *>(new CorniceCalcolo(QStringLiteral("         Danneggiato "), this)),
                              QStringLiteral("frmDanneggiato"));
    principale->addWidget(frmDanneggiato);
    pctVizarDaLesioni = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaLesioni"));
    pctVizarDaMorte = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaMorte"));
    pctVizarDaLesioniTrasmesso = nuovaEtichetta(frmDanneggiato, QStringLiteral("pctVizarDaLesioniTrasmesso"));
    static const char *etichette[16] = {"Cognome e Nome", "Data di nascita", "Età alla data del sinistro",
                                        "Data del sinistro", "Tabella da utilizzare", "", "Concorso di colpa del danneggiato (%)",
                                        "Responsabilità del danneggiante (%)", "Tabella utilizzata", "anni", "Data di liquidazione", "mesi",
                                        "", "", "Cognome e Nome", "(defunto)"};
    for (int i = 0; i < 16; ++i)
        lblDanneggiato << nuovaEtichetta(frmDanneggiato, nomeElemento(QStringLiteral("lblDanneggiato"), i),
                                         QString::fromUtf8(etichette[i]));
    lblDanneggiato[12]->hide();   // the age-column note, shown once there is an age
    // On a laptop screen the note wraps on two lines rather than widening the
    // frame past the window.
    lblDanneggiato[12]->setWordWrap(true);
    // The text naming the table applied, shown once a table gives one; a
    // long text wraps under the list instead of widening the window.
    lblDanneggiato[8]->setWordWrap(true);
    lblDanneggiato[8]->hide();
    // Both keep their room while hidden (the note its two lines, the text
    // its first): choosing a table or typing an age moves no row of the
    // pages under the user's pointer.
    for (auto [i, righe] : {std::pair{12, 2}, std::pair{8, 1}}) {
        QSizePolicy p = lblDanneggiato[i]->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        lblDanneggiato[i]->setSizePolicy(p);
        lblDanneggiato[i]->setMinimumHeight(lblDanneggiato[i]->fontMetrics().lineSpacing() * righe);
    }
    txtDanneggiato = nuovoCampo(frmDanneggiato, QStringLiteral("txtDanneggiato"));
    txtDefunto = nuovoCampo(frmDanneggiato, QStringLiteral("txtDefunto"));
    txtDataDiNascita = registra(new CampoData(frmDanneggiato), QStringLiteral("txtDataDiNascita"));
    aggiungi(frmDanneggiato, txtDataDiNascita);
    txtEtà = nuovoCampo(frmDanneggiato, QStringLiteral("txtEtà"));
    txtMesi = nuovoCampo(frmDanneggiato, QStringLiteral("txtMesi"));
    txtDataSinistro = registra(new CampoData(frmDanneggiato), QStringLiteral("txtDataSinistro"));
    aggiungi(frmDanneggiato, txtDataSinistro);
    txtDataLiquidazione = registra(new CampoData(frmDanneggiato), QStringLiteral("txtDataLiquidazione"));
    aggiungi(frmDanneggiato, txtDataLiquidazione);
    cboTabella = registra(static_cast<QComboBox *>(new ElencoAbbreviato(frmDanneggiato)), QStringLiteral("cboTabella"));
    aggiungi(frmDanneggiato, cboTabella);
    // The calendars of the three dates and the link to the table's document.
    for (int i : {0, 1, 4}) {
        auto *b = registra(new QToolButton(frmDanneggiato), nomeElemento(QStringLiteral("cmdCalendario"), i));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Calendario"));
        aggiungi(frmDanneggiato, b);
        cmdCalendario.insert(i, b);
    }
    lblVediPDF = nuovaEtichetta(frmDanneggiato, QStringLiteral("lblVediPDF"), QStringLiteral("(visualizza PDF)"));
    lblVediPDF->setCursor(Qt::PointingHandCursor);
    lblVediPDF->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblVediPDF->hide();
    txtConcorsoDanneggiato = nuovoCampo(frmDanneggiato, QStringLiteral("txtConcorsoDanneggiato"));
    txtConcorsoDanneggiato->setText(QStringLiteral("0"));
    txtResponsabilitaDanneggiante = nuovoCampo(frmDanneggiato, QStringLiteral("txtResponsabilitaDanneggiante"), true);
    txtResponsabilitaDanneggiante->setText(QStringLiteral("100"));
    txtResponsabilitaDanneggiante->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    cmdRipartizione = registra(new QPushButton(QStringLiteral("Ripartizione somma tra gli eredi"), this),
                               QStringLiteral("cmdRipartizione"));

    // Tab buttons over the pages.
    auto *riga = new QHBoxLayout;
    riga->setObjectName(QStringLiteral("rigaSchede"));
    principale->addLayout(riga);
    static const char *schede[10] = {"Danno biologico", "Danno non patrimoniale", "Danno morale", "Danno patrimoniale",
                                     "Danni materiali", "Altri danni", "Acconti", "Riepilogo",
                                     "Rivalutazione ed Interessi", "Stampe"};
    stkSchede = registra(new QStackedWidget(this), QStringLiteral("stkSchede"));
    for (int i = 0; i < 10; ++i) {
        auto *b = registra(new QPushButton(QString::fromUtf8(schede[i]), this), nomeElemento(QStringLiteral("cmdTab"), i));
        b->setCheckable(true);
        // Narrow margins: the nine captions of a death case fit a small screen.
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 6px; } QPushButton:checked { background-color: #C8D4E8; }"));
        riga->addWidget(b);
        cmdTab << b;
        auto *area = new AreaScheda(stkSchede);
        area->setWidgetResizable(true);
        auto *pagina = registra(new QWidget, nomeElemento(QStringLiteral("pctTab"), i));
        new QVBoxLayout(pagina);
        area->setWidget(pagina);
        stkSchede->addWidget(area);
        pctTab << pagina;
    }
    // The page help buttons by the design's numbering: button 9 serves the
    // death page (2), buttons 2 to 8 the pages after it.
    for (int i = 0; i < 10; ++i) {
        QWidget *pagina = pctTab[i == 9 ? 2 : i <= 1 ? i : i + 1];
        auto *aiuto = registra(new QPushButton(QStringLiteral("?"), pagina), nomeElemento(QStringLiteral("cmdHelpScheda"), i));
        aiuto->setToolTip(QStringLiteral("Guida della scheda"));
        aiuto->setFixedWidth(aiuto->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
        static_cast<QVBoxLayout *>(pagina->layout())->addWidget(aiuto, 0, Qt::AlignRight);
        cmdHelpScheda << aiuto;
    }
    principale->addWidget(stkSchede, 1);

    // Page 0.
    QWidget *p = pctTab[0];
    frmInvaliditàPermanente = nuovaCornice(p, QStringLiteral("frmInvaliditàPermanente"), QStringLiteral("   Invalidità permanente "));
    txtPuntiInvalidità = nuovoCampo(frmInvaliditàPermanente, QStringLiteral("txtPuntiInvalidità"));
    txtValorePuntoInterpolato = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtValorePuntoInterpolato"), 2, true);
    txtMod_ValorePuntoInterpolato = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtMod_ValorePuntoInterpolato"), 2);
    txtValorePuntoE = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtValorePuntoE"), 2, true);
    txtCoefficienteRiduzione = nuovoCampo(frmInvaliditàPermanente, QStringLiteral("txtCoefficienteRiduzione"), true);
    txtTotaleVizarBiologico = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtTotaleVizarBiologico"), 2, true);
    // The arrows beside the table and the user value in use, and the undo
    // images of the user values.
    auto immagini = [this](QWidget *padre, int tabella, int utente, int annulla) {
        for (int i : {tabella, utente}) {
            auto *f = nuovaEtichetta(padre, nomeElemento(QStringLiteral("imgFreccia"), i), QStringLiteral("\u25C4"));
            f->setVisible(i == tabella);
            imgFreccia.insert(i, f);
        }
        auto *a = nuovaEtichetta(padre, nomeElemento(QStringLiteral("imgAnnulla"), annulla), QStringLiteral("\u21B6"));
        a->setToolTip(QStringLiteral("Annulla il valore inserito dall'utente"));
        a->setCursor(Qt::PointingHandCursor);
        a->hide();
        imgAnnulla.insert(annulla, a);
    };
    immagini(frmInvaliditàPermanente, 0, 1, 1);
    txtIP = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtIP"), 2, true);
    txtIPVizar = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtIPVizar"), 2, true);
    txtIPSofferenza = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtIPSofferenza"), 2, true);
    txtAumentoDiminuzione = nuovoCampo(frmInvaliditàPermanente, QStringLiteral("txtAumentoDiminuzione"));
    txtIPModificata = nuoviCampi(frmInvaliditàPermanente, QStringLiteral("txtIPModificata"), 2, true);
    // The design captions; the share, the daily values' range and the
    // table's limit are written into some of them later.
    static const std::pair<int, const char *> etichetteBio[] = {
        {2, "Invalidità permanente (I.P.) (100%)"}, {22, "Aumento o diminuzione a scelta dell'utente"}, {23, "+"},
        {24, "-"}, {25, "%"}, {30, "Aumento personalizzato"}, {31, "- di cui \"danno biologico\""},
        {32, "- di cui \"incremento per sofferenza\""}, {33, "Novità 2021!"}};
    for (const auto &[i, testo] : etichetteBio)
        lblDBio.insert(i, nuovaEtichetta(frmInvaliditàPermanente, nomeElemento(QStringLiteral("lblDBio"), i), QString::fromUtf8(testo)));
    lblDBio[30]->hide();
    for (int i : {31, 32, 33})
        lblDBio[i]->hide();
    for (QLineEdit *t : {txtIPVizar[0], txtIPVizar[1], txtIPSofferenza[0], txtIPSofferenza[1]})
        t->hide();
    for (int i = 0; i < 9; ++i)
        lblMinMax << nuovaEtichetta(frmInvaliditàPermanente, nomeElemento(QStringLiteral("lblMinMax"), i));
    for (QLabel *l : std::as_const(lblMinMax))
        l->hide();
    // The 20% warning drawn in its frame.
    auto *riquadro20 = registra(new QFrame(frmInvaliditàPermanente), QStringLiteral("shpSuperato20PerCento"));
    riquadro20->setStyleSheet(QStringLiteral("QFrame#shpSuperato20PerCento { border: 2px solid #C00000; }"));
    shpSuperato20PerCento = riquadro20;
    lblSuperato20PerCento = registra(new QLabel(QStringLiteral("ATTENZIONE: è stato superato il 20% dell'importo del danno "
                                                               "biologico liquidabile"), riquadro20),
                                     QStringLiteral("lblSuperato20PerCento"));
    lblSuperato20PerCento->setWordWrap(true);
    lblSuperato20PerCento->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    (new QHBoxLayout(riquadro20))->addWidget(lblSuperato20PerCento);
    aggiungi(frmInvaliditàPermanente, riquadro20);
    lblSuperato20PerCento->hide();
    shpSuperato20PerCento->hide();
    frmInabilitàTemporanea = nuovaCornice(p, QStringLiteral("frmInabilitàTemporanea"), QStringLiteral("   Inabilità temporanea "));
    txtGiorniITA = nuovoCampo(frmInabilitàTemporanea, QStringLiteral("txtGiorniITA"));
    txtPercentualeITA = nuovoCampo(frmInabilitàTemporanea, QStringLiteral("txtPercentualeITA"));
    txtValoreGiornalieroITA = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtValoreGiornalieroITA"), 2, true);
    txtMod_ValoreGiornalieroITA = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtMod_ValoreGiornalieroITA"), 2);
    immagini(frmInabilitàTemporanea, 2, 3, 3);
    txtITA = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtITA"), 2, true);
    txtGiorniITP = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtGiorniITP"), 4);
    txtPercentualeITP = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtPercentualeITP"), 4);
    txtParzialeITPE = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtParzialeITPE"), 4, true);
    txtParzialeITPL = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtParzialeITPL"), 4, true);
    txtITP = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtITP"), 2, true);
    txtIT = nuoviCampi(frmInabilitàTemporanea, QStringLiteral("txtIT"), 2, true);
    // The absolute period is always at 100%; the first partial row starts
    // at 50%.
    txtPercentualeITA->setReadOnly(true);
    txtPercentualeITA->setText(QStringLiteral("100"));
    txtPercentualeITP[0]->setText(QStringLiteral("50"));
    static const std::pair<int, const char *> etichetteTemp[] = {
        {4, "Valore giornaliero (da tabella)"}, {5, "Invalidità temporanea assoluta (I.T.A.) (100%)"},
        {8, "Totale per invalidità temporanea"}, {15, "Invalidità temporanea parziale (I.T.P.) (100%)"},
        {27, "Min 0,00 - Max 0,00"}};
    for (const auto &[i, testo] : etichetteTemp)
        lblDBio.insert(i, nuovaEtichetta(frmInabilitàTemporanea, nomeElemento(QStringLiteral("lblDBio"), i), QString::fromUtf8(testo)));
    lblDBio.insert(16, nuovaEtichetta(p, QStringLiteral("lblDBio(16)"), QStringLiteral("TOTALE DANNO BIOLOGICO (100%)")));
    // Said beside the daily value while the table gives none and the user
    // has typed none: the days would be priced 0.
    // Comes and goes with the table chosen, never while a value is typed.
    lblTabellaSenzaValori = avviso(nuovaEtichetta(frmInvaliditàPermanente, QStringLiteral("lblTabellaSenzaValori"),
                                                  strTabellaSenzaValori));
    lblValoreGiornalieroMancante = avvisoAlSuoPosto(nuovaEtichetta(frmInabilitàTemporanea, QStringLiteral("lblValoreGiornalieroMancante"),
                                                         strValoreGiornalieroMancante));

    {
    // Pages 1 to 3: each frame a grid of rows, a caption and its fields on
    // one row (caption, euro, lire, the arrow or the undo image beside).
    auto didascalia = [](QWidget *padre, const QString &testo) {
        auto *l = new QLabel(testo, padre);
        l->setWordWrap(false);
        return l;
    };
    auto etichetta = [this](QWidget *padre, QHash<int, QLabel *> &h, const QString &nome, int i, const QString &testo) {
        auto *l = registra(new QLabel(testo, padre), nomeElemento(nome, i));
        h.insert(i, l);
        return l;
    };
    auto casella = [this](QWidget *padre, const QString &nome, bool calcolato, int larghezza) {
        auto *t = registra(nuovaCasella(padre, nome), nome);
        t->setReadOnly(calcolato);
        t->setAlignment(Qt::AlignRight);
        t->setFixedWidth(larghezza);
        if (calcolato)
            t->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
        return t;
    };
    // Euro and lire of one amount.
    auto coppia = [&casella](QWidget *padre, const QString &nome, bool calcolato) {
        return QVector<QLineEdit *>{casella(padre, nomeElemento(nome, 0), calcolato, 120),
                                    casella(padre, nomeElemento(nome, 1), calcolato, 140)};
    };
    // An amount and its lire twin in one cell, the twin right after it
    // whatever the widths of the other rows of the columns it spans.
    auto accanto = [](QWidget *padre, QLineEdit *euro, QLineEdit *lire) {
        auto *c = new QWidget(padre);
        auto *h = new QHBoxLayout(c);
        h->setContentsMargins(0, 0, 0, 0);
        euro->setParent(c);
        lire->setParent(c);
        h->addWidget(euro);
        h->addWidget(lire);
        h->addStretch(1);
        return c;
    };
    auto righe = [&casella](QWidget *padre, const QString &nome, int n, bool calcolato, int larghezza) {
        QVector<QLineEdit *> v;
        for (int i = 0; i < n; ++i)
            v << casella(padre, nomeElemento(nome, i), calcolato, larghezza);
        return v;
    };
    auto gruppoOpzioni = [this](const QString &nome) {
        auto *g = new QButtonGroup(this);
        g->setObjectName(nome);
        m_gruppi.insert(nome, g);
        return g;
    };
    // The array's name stands for the widget that holds its first element.
    auto opzione = [this](QButtonGroup *g, QWidget *padre, const QString &nome, int i, const QString &testo) {
        auto *o = registra(new QRadioButton(testo, padre), nomeElemento(nome, i));
        g->addButton(o, i);
        if (!m_controlli.contains(nome))
            m_controlli.insert(nome, padre);
        return o;
    };
    // The arrow beside the value in use; the undo image beside a user value.
    auto freccia = [this](QWidget *padre, int i) {
        auto *l = registra(new QLabel(QStringLiteral("\u25C4"), padre), nomeElemento(QStringLiteral("imgFreccia"), i));
        l->setStyleSheet(QStringLiteral("color: #C00000;"));
        imgFreccia.insert(i, l);
        return l;
    };
    auto annulla = [this](QWidget *padre, int i) {
        auto *l = registra(new QLabel(QStringLiteral("\u21B6"), padre), nomeElemento(QStringLiteral("imgAnnulla"), i));
        l->setToolTip(QStringLiteral("Annulla il valore inserito dall'utente"));
        l->setCursor(Qt::PointingHandCursor);
        l->hide();
        imgAnnulla.insert(i, l);
        return l;
    };
    auto griglia = [](QWidget *padre) {
        auto *g = qobject_cast<QGridLayout *>(padre->layout());
        if (!g) {
            g = new QGridLayout(padre);
            g->setContentsMargins(6, 6, 6, 6);
        }
        return g;
    };
    // A caption and its widgets on row r from column 0.
    auto inRiga = [&griglia](QWidget *padre, int r, std::initializer_list<QWidget *> w) {
        int c = 0;
        for (QWidget *x : w) {
            if (x)
                griglia(padre)->addWidget(x, r, c);
            ++c;
        }
    };
    auto cornice = [this](QWidget *padre, const QString &nome, const QString &titolo) {
        return registra(static_cast<QGroupBox *>(new CorniceCalcolo(titolo, padre)), nome);
    };
    auto pagina = [](QWidget *p, QWidget *w) { static_cast<QBoxLayout *>(p->layout())->addWidget(w); };

    // Page 1.
    p = pctTab[1];
    {
        auto *domanda = new QWidget(p);
        domanda->setObjectName(QStringLiteral("rigaDomandaMorale"));   // placed by the page layout
        pagina(p, domanda);
        auto *applica = gruppoOpzioni(QStringLiteral("optApplicaVizarMorale"));
        inRiga(domanda, 0, {etichetta(domanda, lblDM, QStringLiteral("lblDM"), 0,
                                    QStringLiteral("Si applica una ulteriore voce di danno \"non patrimoniale\" (ex morale)?")),
                          opzione(applica, domanda, QStringLiteral("optApplicaVizarMorale"), 0, QStringLiteral("Sì")),
                          opzione(applica, domanda, QStringLiteral("optApplicaVizarMorale"), 1, QStringLiteral("No"))});
        griglia(domanda)->setColumnStretch(3, 1);
        for (int i = 0; i < 2; ++i)
            optApplicaVizarMorale << qobject_cast<QRadioButton *>(controllo(nomeElemento(QStringLiteral("optApplicaVizarMorale"), i)));
        optApplicaVizarMorale[1]->setChecked(true);

        txtMetodoCalcoloVizarMorale = registra(new QPlainTextEdit(p), QStringLiteral("txtMetodoCalcoloVizarMorale"));
        txtMetodoCalcoloVizarMorale->setReadOnly(true);
        txtMetodoCalcoloVizarMorale->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtMetodoCalcoloVizarMorale->setStyleSheet(QStringLiteral("background-color: #FFE9AE;"));
        txtMetodoCalcoloVizarMorale->setFixedHeight(60);
        pagina(p, txtMetodoCalcoloVizarMorale);

        auto *tipi = cornice(p, QStringLiteral("frmVizarMorale(2)"),
                             QStringLiteral("               Danno non patrimoniale (personalizzazione) "));
        frmVizarMorale.insert(2, tipi);
        pagina(p, tipi);
        // The kind options sit beside their frames, not inside them: a
        // disabled frame must leave its own option selectable.
        auto *tipo = gruppoOpzioni(QStringLiteral("optTipoLiquidazione"));
        for (int i = 0; i < 3; ++i)
            optTipoLiquidazione << opzione(tipo, tipi, QStringLiteral("optTipoLiquidazione"), i, QString());
        optTipoLiquidazione[0]->setChecked(true);

        frmPercentuale = cornice(tipi, QStringLiteral("frmPercentuale"),
                                 QStringLiteral("               Liquidazione in proporzione sul danno biologico "));
        auto *base = gruppoOpzioni(QStringLiteral("optSuInvalidità"));
        inRiga(frmPercentuale, 0, {etichetta(frmPercentuale, lblDM, QStringLiteral("lblDM"), 23, QStringLiteral("Base di aumento")),
                                 opzione(base, frmPercentuale, QStringLiteral("optSuInvalidità"), 0,
                                         QStringLiteral("Su inval. perman. (solo)")),
                                 etichetta(frmPercentuale, lblDM, QStringLiteral("lblDM"), 43, QStringLiteral("(?" "?" "?)"))});
        inRiga(frmPercentuale, 1, {nullptr,
                                 opzione(base, frmPercentuale, QStringLiteral("optSuInvalidità"), 1,
                                         QStringLiteral("Su inval. perman. + temporan.")),
                                 etichetta(frmPercentuale, lblDM, QStringLiteral("lblDM"), 44, QStringLiteral("(?" "?" "?)"))});
        for (int i = 0; i < 2; ++i)
            optSuInvalidità << qobject_cast<QRadioButton *>(controllo(nomeElemento(QStringLiteral("optSuInvalidità"), i)));
        optSuInvalidità[1]->setChecked(true);
        inRiga(frmPercentuale, 2, {etichetta(frmPercentuale, lblDM, QStringLiteral("lblDM"), 32,
                                           QStringLiteral("Punti di invalidità permanente")),
                                 etichetta(frmPercentuale, lblDM, QStringLiteral("lblDM"), 33, QString())});
        frmMisuraPercentuale = cornice(frmPercentuale, QStringLiteral("frmMisuraPercentuale"),
                                       QStringLiteral("         Misura proporzionale "));
        griglia(frmPercentuale)->addWidget(frmMisuraPercentuale, 3, 0, 1, 4);
        auto *misura = gruppoOpzioni(QStringLiteral("optMisuraPercentuale"));
        const char *fisse[4] = {"1/4", "1/3", "1/2", "2/3"};
        for (int i = 0; i < 4; ++i)
            griglia(frmMisuraPercentuale)
                ->addWidget(opzione(misura, frmMisuraPercentuale, QStringLiteral("optMisuraPercentuale"), i,
                                    QString::fromLatin1(fisse[i])), 0, i);
        txtNumeratore = casella(frmMisuraPercentuale, QStringLiteral("txtNumeratore"), false, 50);
        txtDenominatore = casella(frmMisuraPercentuale, QStringLiteral("txtDenominatore"), false, 50);
        txtPerc = casella(frmMisuraPercentuale, QStringLiteral("txtPerc"), false, 70);
        txtPerc->setText(QStringLiteral("0,00"));
        auto *frazione = new QWidget(frmMisuraPercentuale);
        auto *fr = new QHBoxLayout(frazione);
        fr->setContentsMargins(0, 0, 0, 0);
        fr->addWidget(opzione(misura, frazione, QStringLiteral("optMisuraPercentuale"), 4, QString()));
        fr->addWidget(etichetta(frazione, lblDM, QStringLiteral("lblDM"), 28, QStringLiteral("a frazione")));
        txtNumeratore->setParent(frazione);
        txtDenominatore->setParent(frazione);
        fr->addWidget(txtNumeratore);
        fr->addWidget(etichetta(frazione, lblDM, QStringLiteral("lblDM"), 39, QStringLiteral("/")));
        fr->addWidget(txtDenominatore);
        fr->addStretch(1);
        griglia(frmMisuraPercentuale)->addWidget(frazione, 1, 0, 1, 4);
        auto *percento = new QWidget(frmMisuraPercentuale);
        auto *pc = new QHBoxLayout(percento);
        pc->setContentsMargins(0, 0, 0, 0);
        pc->addWidget(opzione(misura, percento, QStringLiteral("optMisuraPercentuale"), 5, QString()));
        pc->addWidget(etichetta(percento, lblDM, QStringLiteral("lblDM"), 29, QStringLiteral("a percentuale")));
        txtPerc->setParent(percento);
        pc->addWidget(txtPerc);
        pc->addWidget(etichetta(percento, lblDM, QStringLiteral("lblDM"), 24, QStringLiteral("%")));
        pc->addStretch(1);
        griglia(frmMisuraPercentuale)->addWidget(percento, 2, 0, 1, 4);
        // The measure 1/4 is chosen: the fraction and the percentage are off.
        Abilita({txtNumeratore, lblDM[39], txtDenominatore, txtPerc, lblDM[24]}, false);
        cmdCriteri = registra(new QPushButton(QStringLiteral("Criteri"), frmMisuraPercentuale), QStringLiteral("cmdCriteri"));
        cmdCriteri->hide();
        griglia(frmMisuraPercentuale)->addWidget(cmdCriteri, 0, 4);
        for (int i = 0; i < 6; ++i)
            optMisuraPercentuale << qobject_cast<QRadioButton *>(controllo(nomeElemento(QStringLiteral("optMisuraPercentuale"), i)));
        optMisuraPercentuale[0]->setChecked(true);
        txtPercentuale = coppia(frmPercentuale, QStringLiteral("txtPercentuale"), true);
        inRiga(frmPercentuale, 4, {etichetta(frmPercentuale, lblDM, QStringLiteral("lblDM"), 5, QStringLiteral("Danno su biologico (---%)"))});
        griglia(frmPercentuale)->addWidget(accanto(frmPercentuale, txtPercentuale[0], txtPercentuale[1]), 4, 1, 1, 3);

        frmForfait = cornice(tipi, QStringLiteral("frmForfait"),
                             QStringLiteral("               Liquidazione a punto inserita dall'utente "));
        txtValoreLiberoPerPunto = coppia(frmForfait, QStringLiteral("txtValoreLiberoPerPunto"), false);
        txtDMPuntiInvalidità = casella(frmForfait, QStringLiteral("txtDMPuntiInvalidità"), true, 60);
        txtForfait = coppia(frmForfait, QStringLiteral("txtForfait"), true);
        inRiga(frmForfait, 0, {etichetta(frmForfait, lblDM, QStringLiteral("lblDM"), 4, QStringLiteral("Valore libero per punto")),
                             txtValoreLiberoPerPunto[0], txtValoreLiberoPerPunto[1]});
        inRiga(frmForfait, 1, {etichetta(frmForfait, lblDM, QStringLiteral("lblDM"), 19, QStringLiteral("Punti di invalidità permanente")),
                             txtDMPuntiInvalidità});
        inRiga(frmForfait, 2, {etichetta(frmForfait, lblDM, QStringLiteral("lblDM"), 6, QStringLiteral("Danno a punto (---%)")),
                             txtForfait[0], txtForfait[1]});

        auto *forfait = cornice(tipi, QStringLiteral("frmVizarMorale(3)"), QStringLiteral("               Liquidazione a forfait "));
        frmVizarMorale.insert(3, forfait);
        txtForfait2 = coppia(forfait, QStringLiteral("txtForfait2"), false);
        inRiga(forfait, 0, {etichetta(forfait, lblDM, QStringLiteral("lblDM"), 3, QStringLiteral("Danno a forfait")),
                          txtForfait2[0], txtForfait2[1]});
        inRiga(forfait, 1, {etichetta(forfait, lblDM, QStringLiteral("lblDM"), 45, QStringLiteral("(già considerando il concorso di colpa)"))});

        // Each kind's option stands over its frame's title (DisponiControlli).
        auto *gt = griglia(tipi);
        gt->addWidget(frmPercentuale, 0, 0);
        gt->addWidget(frmForfait, 1, 0);
        gt->addWidget(forfait, 2, 0);

        Frame26 = cornice(p, QStringLiteral("Frame26"),
                          QStringLiteral("                    Danno non patrimoniale su altri parametri (opzionali) "));
        pagina(p, Frame26);
        SftTabs2 = registra(new QTabWidget(Frame26), QStringLiteral("SftTabs2"));
        griglia(Frame26)->addWidget(SftTabs2, 0, 0);
        auto *degenzaInterventi = new QWidget;
        auto *di = new QVBoxLayout(degenzaInterventi);
        SftTabs2->addTab(degenzaInterventi, QStringLiteral("Degenza osp. e interventi chirurgici"));
        auto *degenza = cornice(degenzaInterventi, QStringLiteral("frmVizarMorale(0)"), QStringLiteral("   Degenza ospedaliera "));
        frmVizarMorale.insert(0, degenza);
        di->addWidget(degenza);
        txtGiorniDegenza = casella(degenza, QStringLiteral("txtGiorniDegenza"), false, 60);
        txtValoreGiornalieroDegenza = coppia(degenza, QStringLiteral("txtValoreGiornalieroDegenza"), true);
        txtMod_Degenza = coppia(degenza, QStringLiteral("txtMod_Degenza"), false);
        txtTotaleDegenza = coppia(degenza, QStringLiteral("txtTotaleDegenza"), true);
        // Each item's rows: the caption over two columns ("Valore" and
        // "di tabella" side by side), the euro, the lire, the arrow, the undo image.
        auto voce = [&](QGroupBox *f, int numero, QLineEdit *conteggio, int intestazione, int valoreTabella, int diTabella,
                        int valoreUtente, int dellUtente, int totale, const QString &testoNumero, const QString &testoIntestazione,
                        QVector<QLineEdit *> &tabella, QVector<QLineEdit *> &utente, QVector<QLineEdit *> &somma, int frecciaTabella,
                        int frecciaUtente, int annullo) {
            QGridLayout *g = griglia(f);
            g->addWidget(etichetta(f, lblDM, QStringLiteral("lblDM"), numero, testoNumero), 0, 0, 1, 2);
            g->addWidget(conteggio, 0, 2);
            g->addWidget(etichetta(f, lblDM, QStringLiteral("lblDM"), intestazione, testoIntestazione), 1, 0, 1, 2);
            g->addWidget(etichetta(f, lblDM, QStringLiteral("lblDM"), valoreTabella, QStringLiteral("Valore")), 2, 0);
            g->addWidget(etichetta(f, lblDM, QStringLiteral("lblDM"), diTabella, QStringLiteral("di tabella")), 2, 1);
            g->addWidget(tabella[0], 2, 2);
            g->addWidget(tabella[1], 2, 3);
            g->addWidget(freccia(f, frecciaTabella), 2, 4);
            g->addWidget(etichetta(f, lblDM, QStringLiteral("lblDM"), valoreUtente, QStringLiteral("Valore")), 3, 0);
            g->addWidget(etichetta(f, lblDM, QStringLiteral("lblDM"), dellUtente, QStringLiteral("dell'utente")), 3, 1);
            g->addWidget(utente[0], 3, 2);
            g->addWidget(utente[1], 3, 3);
            g->addWidget(freccia(f, frecciaUtente), 3, 4);
            g->addWidget(annulla(f, annullo), 3, 5);
            g->addWidget(etichetta(f, lblDM, QStringLiteral("lblDM"), totale, QStringLiteral("Totale (---%)")), 4, 0, 1, 2);
            g->addWidget(somma[0], 4, 2);
            g->addWidget(somma[1], 4, 3);
            imgFreccia[frecciaUtente]->hide();
        };
        voce(degenza, 7, txtGiorniDegenza, 9, 8, 20, 10, 40, 11, QStringLiteral("Giorni di degenza"),
             QStringLiteral("Valore giornaliero"), txtValoreGiornalieroDegenza, txtMod_Degenza, txtTotaleDegenza, 4, 5, 5);
        auto *interventi = cornice(degenzaInterventi, QStringLiteral("frmVizarMorale(1)"), QStringLiteral("   Interventi chirurgici "));
        frmVizarMorale.insert(1, interventi);
        di->addWidget(interventi);
        txtNumeroInterventi = casella(interventi, QStringLiteral("txtNumeroInterventi"), false, 60);
        txtValoreIntervento = coppia(interventi, QStringLiteral("txtValoreIntervento"), true);
        txtMod_Interventi = coppia(interventi, QStringLiteral("txtMod_Interventi"), false);
        txtTotaleInterventi = coppia(interventi, QStringLiteral("txtTotaleInterventi"), true);
        voce(interventi, 12, txtNumeroInterventi, 14, 13, 41, 15, 42, 16, QStringLiteral("Numero di interventi chirurgici subiti"),
             QStringLiteral("Valore unitario"), txtValoreIntervento, txtMod_Interventi, txtTotaleInterventi, 6, 7, 7);
        // Under the values, the notice of a table that gives none.
        lblDegenzaSenzaValore = avvisoAlSuoPosto(registra(new QLabel(strDegenzaSenzaValore, degenza),
                                                          QStringLiteral("lblDegenzaSenzaValore")));
        griglia(degenza)->addWidget(lblDegenzaSenzaValore, 5, 0, 1, 6);
        lblInterventoSenzaValore = avvisoAlSuoPosto(registra(new QLabel(strInterventoSenzaValore, interventi),
                                                             QStringLiteral("lblInterventoSenzaValore")));
        griglia(interventi)->addWidget(lblInterventoSenzaValore, 5, 0, 1, 6);
        auto *legenda = new QWidget(degenzaInterventi);
        auto *lg = new QHBoxLayout(legenda);
        lg->setContentsMargins(0, 0, 0, 0);
        lg->addWidget(freccia(legenda, 9));
        lg->addWidget(etichetta(legenda, lblDM, QStringLiteral("lblDM"), 18, QStringLiteral("= valore utilizzato per il calcolo")));
        lg->addStretch(1);
        di->addWidget(legenda);

        auto *temporanea = new QWidget;
        SftTabs2->addTab(temporanea, QStringLiteral("Invalidità temp. assoluta e parziale"));
        txtValoreGiornalieroDM = coppia(temporanea, QStringLiteral("txtValoreGiornalieroDM"), false);
        inRiga(temporanea, 0, {etichetta(temporanea, lblDM, QStringLiteral("lblDM"), 25,
                                       QStringLiteral("Valore giornaliero per danno \"personalizzato\"")),
                             txtValoreGiornalieroDM[0], txtValoreGiornalieroDM[1]});
        txtDMGiorniIT = righe(temporanea, QStringLiteral("txtDMGiorniIT"), 5, true, 60);
        txtDMPercentualeIT = righe(temporanea, QStringLiteral("txtDMPercentualeIT"), 5, true, 50);
        txtDMValoreGiornalieroITE = righe(temporanea, QStringLiteral("txtDMValoreGiornalieroITE"), 5, true, 120);
        // Read-only: filled from the euro row beside it.
        txtDMValoreGiornalieroITL = righe(temporanea, QStringLiteral("txtDMValoreGiornalieroITL"), 5, true, 140);
        txtDMPercentualeIT[0]->setText(QStringLiteral("100"));
        txtDMPercentualeIT[1]->setText(QStringLiteral("50"));
        const int giorni[5] = {2, 21, 26, 30, 34};
        const int percentuali[5] = {1, 22, 27, 31, 35};
        const char *periodi[5] = {"I.T. assoluta: giorni", "I.T. parziale 1: giorni", "I.T. parziale 2: giorni",
                                  "I.T. parziale 3: giorni", "I.T. parziale 4: giorni"};
        for (int r = 0; r < 5; ++r)
            inRiga(temporanea, r + 1, {etichetta(temporanea, lblDM, QStringLiteral("lblDM"), giorni[r], QString::fromLatin1(periodi[r])),
                                     txtDMGiorniIT[r],
                                     etichetta(temporanea, lblDM, QStringLiteral("lblDM"), percentuali[r], QStringLiteral("al %")),
                                     txtDMPercentualeIT[r], txtDMValoreGiornalieroITE[r], txtDMValoreGiornalieroITL[r]});
        txtDMTotaleIT = coppia(temporanea, QStringLiteral("txtDMTotaleIT"), true);
        inRiga(temporanea, 6, {etichetta(temporanea, lblDM, QStringLiteral("lblDM"), 38, QStringLiteral("Totale (---%)")), nullptr,
                             nullptr, nullptr, txtDMTotaleIT[0], txtDMTotaleIT[1]});
        griglia(temporanea)->setRowStretch(7, 1);

        // The criteria picture covers the optional items while it is open.
        Picture3 = registra(new QLabel(Frame26), QStringLiteral("Picture3"));
        Picture3->setAlignment(Qt::AlignCenter);
        Picture3->setAutoFillBackground(true);
        Picture3->setFrameShape(QFrame::Box);
        Picture3->hide();
        cmdChiudiCriteri = registra(new QPushButton(QStringLiteral("Chiudi"), Picture3), QStringLiteral("cmdChiudiCriteri(4)"));

        auto *totale = new QWidget(p);
        totale->setObjectName(QStringLiteral("rigaTotaleMorale"));   // placed by the page layout
        pagina(p, totale);
        txtTotaleVizarMorale = coppia(totale, QStringLiteral("txtTotaleVizarMorale"), true);
        inRiga(totale, 0, {etichetta(totale, lblDM, QStringLiteral("lblDM"), 17, QStringLiteral("TOTALE DANNO \"PERSONALIZZATO\" (---%)")),
                         txtTotaleVizarMorale[0], txtTotaleVizarMorale[1]});
        griglia(totale)->setColumnStretch(3, 1);
        static_cast<QBoxLayout *>(p->layout())->addStretch(1);
    }

    // Page 2.
    p = pctTab[2];
    {
        for (int i = 0; i < 11; ++i)
            frmMorte << cornice(p, nomeElemento(QStringLiteral("frmMorte"), i), QString());
        const char *titoli[11] = {"                    Misura del risarcimento secondo le tabelle ", "", "", "",
                                  "                    Danno biologico (teorico) per il defunto (al 100%) ", " Calcolo del danno morale \"base\" ",
                                  "                    Danno morale (teorico) che sarebbe spettato al defunto ",
                                  "                    Quota danno morale da assegnare a congiunto ",
                                  "          A) Calcolo a \"punti\" ", "          B) Misura del risarcimento ",
                                  "          C) Personalizzazione"};
        for (int i = 0; i < 11; ++i)
            frmMorte[i]->setTitle(QString::fromUtf8(titoli[i]));
        for (int i = 0; i < 2; ++i) {
            auto *c = registra(new QPlainTextEdit(p), nomeElemento(QStringLiteral("txtCriterioMorte"), i));
            c->setReadOnly(true);
            c->setFixedHeight(54);
            c->setStyleSheet(QStringLiteral("background-color: #FFE9AE;"));
            c->hide();
            txtCriterioMorte << c;
        }
        pagina(p, txtCriterioMorte[0]);
        auto *categoria = new QWidget(p);
        pagina(p, categoria);
        cboCategoriaDanneggiati = registra(new QComboBox(categoria), QStringLiteral("cboCategoriaDanneggiati"));
        cboCategoriaDanneggiati->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        txtCategoriaDanneggiato = registra(new QLineEdit(categoria), QStringLiteral("txtCategoriaDanneggiato"));
        txtCategoriaDanneggiato->hide();
        inRiga(categoria, 0, {etichetta(categoria, lblMorte, QStringLiteral("lblMorte"), 0,
                                      QStringLiteral("Categoria di danneggiati per morte del congiunto")),
                            cboCategoriaDanneggiati});
        griglia(categoria)->addWidget(txtCategoriaDanneggiato, 1, 1);
        // Said under the list while the table holds no death category and
        // no award has been entered.
        lblMorteSenzaImporti = avviso(registra(new QLabel(strMorteSenzaImporti, categoria), QStringLiteral("lblMorteSenzaImporti")));
        griglia(categoria)->addWidget(lblMorteSenzaImporti, 2, 0, 1, 3);
        griglia(categoria)->setColumnStretch(2, 1);
        pagina(p, txtCriterioMorte[1]);

        // The sequence "abcd": frames 5 (with 4 and 6) and 7, then 1.
        auto *sequenza = new QWidget(p);
        pagina(p, sequenza);
        auto *sq = new QGridLayout(sequenza);
        sq->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            auto *s = registra(new QLabel(QString(QChar(u'a' + i)) + QLatin1Char(')'), p), nomeElemento(QStringLiteral("pctSequenza"), i));
            s->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000;"));
            pctSequenza << s;
        }
        QGroupBox *f4 = frmMorte[4], *f5 = frmMorte[5], *f6 = frmMorte[6], *f7 = frmMorte[7];
        f4->setParent(f5);
        f6->setParent(f5);
        pctSequenza[0]->setParent(f4);
        pctSequenza[1]->setParent(f6);
        pctSequenza[2]->setParent(f5);
        pctSequenza[3]->setParent(frmMorte[1]);
        txtAnniDefunto = casella(f4, QStringLiteral("txtAnniDefunto"), false, 50);
        txtMesiDefunto = casella(f4, QStringLiteral("txtMesiDefunto"), false, 50);
        txtVizarMorale100 = coppia(f4, QStringLiteral("txtVizarMorale100"), true);
        inRiga(f4, 0, {pctSequenza[0], didascalia(f4, QStringLiteral("Età del defunto alla data del sinistro")), txtAnniDefunto,
                     didascalia(f4, QStringLiteral("anni")), txtMesiDefunto, didascalia(f4, QStringLiteral("mesi"))});
        inRiga(f4, 1, {nullptr, didascalia(f4, QStringLiteral("Danno biologico al 100%")), txtVizarMorale100[0]});
        griglia(f4)->addWidget(txtVizarMorale100[1], 1, 3, 1, 3, Qt::AlignLeft);
        auto *quota2 = gruppoOpzioni(QStringLiteral("optQuotaReddito2"));
        const char *frazioni[5] = {"1/4", "1/3", "1/2", "2/3", "a scelta"};
        auto *scelte2 = new QWidget(f6);
        auto *s2 = new QHBoxLayout(scelte2);
        s2->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 5; ++i) {
            optQuotaReddito2 << opzione(quota2, scelte2, QStringLiteral("optQuotaReddito2"), i, QString::fromLatin1(frazioni[i]));
            s2->addWidget(optQuotaReddito2[i]);
        }
        txtNumReddito2 = casella(scelte2, QStringLiteral("txtNumReddito2"), false, 40);
        txtDenReddito2 = casella(scelte2, QStringLiteral("txtDenReddito2"), false, 40);
        s2->addWidget(txtNumReddito2);
        s2->addWidget(etichetta(scelte2, lblMorte, QStringLiteral("lblMorte"), 32, QStringLiteral("/")));
        s2->addWidget(txtDenReddito2);
        s2->addStretch(1);
        optQuotaReddito2[0]->setChecked(true);
        txtVizarMoraleSuBiologico = coppia(f6, QStringLiteral("txtVizarMoraleSuBiologico"), true);
        inRiga(f6, 0, {pctSequenza[1], didascalia(f6, QStringLiteral("Percentuale sul danno biologico"))});
        griglia(f6)->addWidget(scelte2, 0, 2, 1, 3);
        inRiga(f6, 1, {nullptr, didascalia(f6, QStringLiteral("Danno morale \"base\"")), txtVizarMoraleSuBiologico[0],
                     txtVizarMoraleSuBiologico[1], freccia(f6, 24)});
        txtMod_VizarMoraleSuBiologico = coppia(f5, QStringLiteral("txtMod_VizarMoraleSuBiologico"), false);
        griglia(f5)->addWidget(f4, 0, 0, 1, 6);
        griglia(f5)->addWidget(f6, 1, 0, 1, 6);
        inRiga(f5, 2, {pctSequenza[2], didascalia(f5, QStringLiteral("Danno morale \"base\" inserito dall'utente")),
                     txtMod_VizarMoraleSuBiologico[0], txtMod_VizarMoraleSuBiologico[1], freccia(f5, 25), annulla(f5, 25)});
        imgFreccia[25]->hide();
        auto *quota3 = gruppoOpzioni(QStringLiteral("optQuotaReddito3"));
        auto *scelte3 = new QWidget(f7);
        auto *s3 = new QHBoxLayout(scelte3);
        s3->setContentsMargins(0, 0, 0, 0);
        const char *quote[4] = {"1/4", "1/3", "1/2", "a scelta"};
        for (int i = 0; i < 4; ++i) {
            optQuotaReddito3 << opzione(quota3, scelte3, QStringLiteral("optQuotaReddito3"), i, QString::fromLatin1(quote[i]));
            s3->addWidget(optQuotaReddito3[i]);
        }
        txtNumReddito3 = casella(scelte3, QStringLiteral("txtNumReddito3"), false, 40);
        txtDenReddito3 = casella(scelte3, QStringLiteral("txtDenReddito3"), false, 40);
        s3->addWidget(txtNumReddito3);
        s3->addWidget(etichetta(scelte3, lblMorte, QStringLiteral("lblMorte"), 25, QStringLiteral("/")));
        s3->addWidget(txtDenReddito3);
        s3->addStretch(1);
        optQuotaReddito3[0]->setChecked(true);
        txtVizarMoraleAlSopravvissuto = coppia(f7, QStringLiteral("txtVizarMoraleAlSopravvissuto"), true);
        inRiga(f7, 0, {didascalia(f7, QStringLiteral("in relazione al rapporto con il defunto"))});
        griglia(f7)->addWidget(scelte3, 0, 1, 1, 3);
        inRiga(f7, 1, {didascalia(f7, QStringLiteral("Danno morale al sopravvissuto")), txtVizarMoraleAlSopravvissuto[0],
                     txtVizarMoraleAlSopravvissuto[1]});
        sq->addWidget(f5, 0, 0, 2, 1);
        sq->addWidget(f7, 0, 1);

        // The court's tables: frame 0 with frames 2 and 3 and the user's award.
        QGroupBox *f0 = frmMorte[0], *f2 = frmMorte[2], *f3 = frmMorte[3];
        f2->setParent(f0);
        f3->setParent(f0);
        txtImportoMinimo = coppia(f2, QStringLiteral("txtImportoMinimo"), true);
        txtImportoMedio = coppia(f2, QStringLiteral("txtImportoMedio"), true);
        txtImportoMassimo = coppia(f2, QStringLiteral("txtImportoMassimo"), true);
        inRiga(f2, 0, {didascalia(f2, QStringLiteral("Importo minimo")), txtImportoMinimo[0], txtImportoMinimo[1]});
        inRiga(f2, 1, {didascalia(f2, QStringLiteral("Importo medio")), txtImportoMedio[0], txtImportoMedio[1], freccia(f2, 18)});
        inRiga(f2, 2, {didascalia(f2, QStringLiteral("Importo massimo")), txtImportoMassimo[0], txtImportoMassimo[1]});
        txtImportoUnico = coppia(f3, QStringLiteral("txtImportoUnico"), true);
        inRiga(f3, 0, {didascalia(f3, QStringLiteral("Valore \"base\"")), txtImportoUnico[0], txtImportoUnico[1], freccia(f3, 22)});
        txtMod_ImportoUtente = coppia(f0, QStringLiteral("txtMod_ImportoUtente"), false);
        griglia(f0)->addWidget(f2, 0, 0, 1, 5);
        griglia(f0)->addWidget(f3, 1, 0, 1, 5);
        inRiga(f0, 2, {didascalia(f0, QStringLiteral("Valore inserito dall'utente")), txtMod_ImportoUtente[0], txtMod_ImportoUtente[1],
                     freccia(f0, 20), annulla(f0, 20)});
        imgFreccia[20]->hide();
        auto *legendaMorte = new QWidget(f0);
        auto *lm = new QHBoxLayout(legendaMorte);
        lm->setContentsMargins(0, 0, 0, 0);
        lm->addWidget(freccia(legendaMorte, 21));
        lm->addWidget(didascalia(legendaMorte, QStringLiteral("= valore utilizzato per il calcolo")));
        lm->addStretch(1);
        griglia(f0)->addWidget(legendaMorte, 3, 0, 1, 5);

        // The final measure.
        QGroupBox *f1 = frmMorte[1];
        txtAumentoDiminuzioneMorte = casella(f1, QStringLiteral("txtAumentoDiminuzioneMorte"), false, 70);
        txtAumentoDiminuzioneMorte->setText(QStringLiteral("0,00"));
        txtTotaleConclusivo = coppia(f1, QStringLiteral("txtTotaleConclusivo"), true);
        inRiga(f1, 0, {pctSequenza[3], didascalia(f1, QStringLiteral("Ulteriore aumento o diminuzione a scelta dell'utente")),
                     didascalia(f1, QStringLiteral("+ / -")), txtAumentoDiminuzioneMorte, didascalia(f1, QStringLiteral("%"))});
        inRiga(f1, 1, {nullptr, didascalia(f1, QStringLiteral("Misura finale del danno morale")), nullptr, txtTotaleConclusivo[0],
                     txtTotaleConclusivo[1]});
        griglia(f1)->addWidget(etichetta(f1, lblMorte, QStringLiteral("lblMorte"), 29,
                                         QStringLiteral("PER \"assenza di altri familiari\": AUMENTO DA 1/3 a 1/2")), 2, 1, 1, 4);
        griglia(f1)->addWidget(etichetta(f1, lblMorte, QStringLiteral("lblMorte"), 44,
                                         QStringLiteral("PER \"non convivenza\": POSSIBILITA' DI DIMINUZIONE FINO A 1/3")), 3, 1, 1, 4);
        pctSequenza[3]->hide();
        lblMorte[29]->hide();
        lblMorte[44]->hide();
        auto *tabelle = new QWidget(p);
        pagina(p, tabelle);
        auto *tb = new QHBoxLayout(tabelle);
        tb->setContentsMargins(0, 0, 0, 0);
        tb->addWidget(f0);
        tb->addWidget(f1, 0, Qt::AlignTop);
        tb->addStretch(1);

        // The points: frames 8, 9 and 10.
        QGroupBox *f8 = frmMorte[8], *f9 = frmMorte[9], *f10 = frmMorte[10];
        const char *classi[5] = {"Rapporto tra vittima e sopravvissuto", "Età della vittima",
                                 "Età del congiunto avente diritto al risarcimento", "Convivenza tra vittima e congiunto",
                                 "Composizione del nucleo familiare"};
        txtVizarMorte_a_punti = righe(f8, QStringLiteral("txtVizarMorte_a_punti"), 6, true, 50);
        for (int i = 0; i < 5; ++i) {
            auto *c = registra(new QComboBox(f8), nomeElemento(QStringLiteral("cboVizarMorte_a_punti"), i));
            c->setMinimumWidth(260);
            cboVizarMorte_a_punti << c;
            inRiga(f8, i, {didascalia(f8, QString::fromUtf8(classi[i])), c, didascalia(f8, QStringLiteral("Punti")),
                         txtVizarMorte_a_punti[i]});
        }
        inRiga(f8, 5, {nullptr, nullptr, didascalia(f8, QStringLiteral("Punti totali")), txtVizarMorte_a_punti[5]});
        txtEuroPerPunto = coppia(f8, QStringLiteral("txtEuroPerPunto"), true);
        txtMod_EuroPerPunto = coppia(f8, QStringLiteral("txtMod_EuroPerPunto"), false);
        auto *valorePunto = new QWidget(f8);
        griglia(f8)->addWidget(valorePunto, 6, 0, 1, 4);
        inRiga(valorePunto, 0, {didascalia(valorePunto, QStringLiteral("Euro per punto (da tabella)")), txtEuroPerPunto[0],
                              txtEuroPerPunto[1], freccia(valorePunto, 26)});
        inRiga(valorePunto, 1, {didascalia(valorePunto, QStringLiteral("Euro per punto (scelta utente)")), txtMod_EuroPerPunto[0],
                              txtMod_EuroPerPunto[1], freccia(valorePunto, 27), annulla(valorePunto, 0)});
        for (QLineEdit *t : {txtEuroPerPunto[0], txtEuroPerPunto[1], txtMod_EuroPerPunto[0], txtMod_EuroPerPunto[1]})
            t->setParent(valorePunto);
        imgFreccia[27]->hide();
        txtMisuraRisarcimento = coppia(f9, QStringLiteral("txtMisuraRisarcimento"), true);
        inRiga(f9, 0, {didascalia(f9, QStringLiteral("Valore calcolato")), txtMisuraRisarcimento[0], txtMisuraRisarcimento[1],
                     didascalia(f9, QStringLiteral("N.B.: per \"personalizzare\" vai al punto C)"))});
        auto personalizzazione = [&](int r0, const QString &suffisso, const QString &intestazione, const QString &nessuna,
                                     int primaEtichetta, QVector<QRadioButton *> &opzioni, QLineEdit *&num, QLineEdit *&den,
                                     QLineEdit *&perc, QVector<QLineEdit *> &importo, const QString &segno) {
            auto *g = gruppoOpzioni(QStringLiteral("opt") + suffisso);
            griglia(f10)->addWidget(didascalia(f10, intestazione), r0, 0, 1, 6);
            auto *scelte = new QWidget(f10);
            auto *h = new QHBoxLayout(scelte);
            h->setContentsMargins(0, 0, 0, 0);
            const QString nome = QStringLiteral("opt") + suffisso;
            opzioni << opzione(g, scelte, nome, 0, QString());
            h->addWidget(opzioni[0]);
            h->addWidget(etichetta(scelte, lblMorte, QStringLiteral("lblMorte"), primaEtichetta, nessuna));
            opzioni << opzione(g, scelte, nome, 1, QStringLiteral("1/3"));
            h->addWidget(opzioni[1]);
            opzioni << opzione(g, scelte, nome, 2, QStringLiteral("1/2"));
            h->addWidget(opzioni[2]);
            h->addStretch(1);
            griglia(f10)->addWidget(scelte, r0 + 1, 0, 1, 6);
            auto *libere = new QWidget(f10);
            auto *l = new QHBoxLayout(libere);
            l->setContentsMargins(0, 0, 0, 0);
            num = casella(libere, QStringLiteral("txtNumeratore") + suffisso, false, 40);
            den = casella(libere, QStringLiteral("txtDenominatore") + suffisso, false, 40);
            perc = casella(libere, QStringLiteral("txtPerc") + suffisso, false, 60);
            opzioni << opzione(g, libere, nome, 3, QString());
            l->addWidget(opzioni[3]);
            l->addWidget(etichetta(libere, lblMorte, QStringLiteral("lblMorte"), primaEtichetta + 3, QStringLiteral("a frazione")));
            l->addWidget(num);
            l->addWidget(etichetta(libere, lblMorte, QStringLiteral("lblMorte"), primaEtichetta + 1, QStringLiteral("/")));
            l->addWidget(den);
            opzioni << opzione(g, libere, nome, 4, QString());
            l->addWidget(opzioni[4]);
            l->addWidget(etichetta(libere, lblMorte, QStringLiteral("lblMorte"), primaEtichetta + 4, QStringLiteral("a percentuale")));
            l->addWidget(perc);
            l->addWidget(etichetta(libere, lblMorte, QStringLiteral("lblMorte"), primaEtichetta + 2, QStringLiteral("%")));
            l->addStretch(1);
            griglia(f10)->addWidget(libere, r0 + 2, 0, 1, 6);
            importo = coppia(f10, QStringLiteral("txt") + suffisso, true);
            inRiga(f10, r0 + 3, {didascalia(f10, segno), importo[0], importo[1]});
            opzioni[0]->setChecked(true);
        };
        personalizzazione(0, QStringLiteral("AumentoRoma"), QStringLiteral("AUMENTO DA 1/3 a 1/2 PER \"assenza di altri familiari\""),
                          QStringLiteral("no aumento"), 46, optAumentoRoma, txtNumeratoreAumentoRoma, txtDenominatoreAumentoRoma,
                          txtPercAumentoRoma, txtAumentoRoma, QStringLiteral("+"));
        personalizzazione(4, QStringLiteral("DiminuzioneRoma"), QStringLiteral("DIMINUZIONE FINO A 1/2 PER \"non convivenza\""),
                          QStringLiteral("no diminuzione"), 51, optDiminuzioneRoma, txtNumeratoreDiminuzioneRoma,
                          txtDenominatoreDiminuzioneRoma, txtPercDiminuzioneRoma, txtDiminuzioneRoma, QStringLiteral("-"));
        txtRisarcimentoRoma = coppia(f10, QStringLiteral("txtRisarcimentoRoma"), true);
        txtMod_MisuraRisarcimento = coppia(f10, QStringLiteral("txtMod_MisuraRisarcimento"), false);
        inRiga(f10, 8, {didascalia(f10, QStringLiteral("Risarcimento personalizzato")), txtRisarcimentoRoma[0], txtRisarcimentoRoma[1],
                      freccia(f10, 28)});
        inRiga(f10, 9, {didascalia(f10, QStringLiteral("Risarcimento scelto da utente")), txtMod_MisuraRisarcimento[0],
                      txtMod_MisuraRisarcimento[1], freccia(f10, 29), annulla(f10, 2)});
        imgFreccia[29]->hide();
        auto *punti = new QWidget(p);
        pagina(p, punti);
        auto *pt = new QGridLayout(punti);
        pt->setContentsMargins(0, 0, 0, 0);
        pt->addWidget(f8, 0, 0);
        pt->addWidget(f9, 1, 0);
        pt->addWidget(f10, 0, 1, 2, 1);

        auto *totale = new QWidget(p);
        pagina(p, totale);
        txtTotaleVizarMoraleDaMorte = coppia(totale, QStringLiteral("txtTotaleVizarMoraleDaMorte"), true);
        inRiga(totale, 0, {etichetta(totale, lblMorte, QStringLiteral("lblMorte"), 9, QStringLiteral("TOTALE DANNO MORALE DA MORTE (---%)")),
                         txtTotaleVizarMoraleDaMorte[0], txtTotaleVizarMoraleDaMorte[1]});
        griglia(totale)->setColumnStretch(3, 1);
        static_cast<QBoxLayout *>(p->layout())->addStretch(1);
    }

    // Page 3.
    p = pctTab[3];
    {
        for (int i = 0; i < 4; ++i)
            Frame15 << cornice(p, nomeElemento(QStringLiteral("Frame15"), i), QString());
        Frame15[0]->setTitle(QStringLiteral("          Reddito del danneggiato "));
        Frame15[1]->setTitle(QStringLiteral("          Calcolo della quota di reddito annuale del defunto perso dal congiunto "));
        Frame15[2]->setTitle(QStringLiteral("   Quota attribuibile al congiunto "));
        Frame15[3]->setTitle(QStringLiteral("          Calcolo del danno patrimoniale da perdita del reddito "));

        QGroupBox *f = Frame15[0];
        pagina(p, f);
        auto *tipo = gruppoOpzioni(QStringLiteral("optTipoRedditoGenerica"));
        auto *triplo = gruppoOpzioni(QStringLiteral("optTriploPensione"));
        for (int i = 0; i < 2; ++i) {
            optTipoRedditoGenerica << opzione(tipo, f, QStringLiteral("optTipoRedditoGenerica"), i, QString());
            lblTipoRedditoGenerica << registra(new QLabel(i == 0 ? QStringLiteral("Reddito effettivo annuo netto")
                                                                 : QStringLiteral("Reddito presunto"), f),
                                               nomeElemento(QStringLiteral("lblTipoRedditoGenerica"), i));
        }
        optTriploPensione << opzione(triplo, f, QStringLiteral("optTriploPensione"), 0, QStringLiteral("Triplo della pensione sociale"))
                          << opzione(triplo, f, QStringLiteral("optTriploPensione"), 1,
                                     QStringLiteral("Triplo della pensione sociale + maggiorazione sociale"));
        optTipoRedditoGenerica[0]->setChecked(true);
        optTriploPensione[0]->setChecked(true);
        txtRedditoEffettivo = coppia(f, QStringLiteral("txtRedditoEffettivo"), false);
        ScriviImporto(txtRedditoEffettivo[0], Money());
        ScriviImporto(txtRedditoEffettivo[1], Money());
        txtTriploPensione = coppia(f, QStringLiteral("txtTriploPensione"), true);
        inRiga(f, 0, {optTipoRedditoGenerica[0], lblTipoRedditoGenerica[0], txtRedditoEffettivo[0], txtRedditoEffettivo[1]});
        inRiga(f, 1, {optTipoRedditoGenerica[1], lblTipoRedditoGenerica[1]});
        inRiga(f, 2, {nullptr, optTriploPensione[0]});
        inRiga(f, 3, {nullptr, optTriploPensione[1]});
        inRiga(f, 4, {nullptr, etichetta(f, lblDPat, QStringLiteral("lblDPat"), 25, QStringLiteral("Reddito annuale del danneggiato")),
                    txtTriploPensione[0], txtTriploPensione[1]});
        griglia(f)->setColumnStretch(4, 1);

        f = Frame15[1];
        pagina(p, f);
        QGroupBox *quota = Frame15[2];
        quota->setParent(f);
        auto *qg = gruppoOpzioni(QStringLiteral("optQuotaReddito"));
        const char *frazioni[5] = {"1/4", "1/3", "1/2", "2/3", "a scelta"};
        auto *h = new QHBoxLayout(quota);
        for (int i = 0; i < 5; ++i) {
            optQuotaReddito << opzione(qg, quota, QStringLiteral("optQuotaReddito"), i, QString::fromLatin1(frazioni[i]));
            h->addWidget(optQuotaReddito[i]);
        }
        txtNumReddito = casella(quota, QStringLiteral("txtNumReddito"), false, 40);
        txtDenReddito = casella(quota, QStringLiteral("txtDenReddito"), false, 40);
        h->addWidget(txtNumReddito);
        h->addWidget(etichetta(quota, lblDPat, QStringLiteral("lblDPat"), 27, QStringLiteral("/")));
        h->addWidget(txtDenReddito);
        h->addStretch(1);
        optQuotaReddito[0]->setChecked(true);
        txtDPRedditoCongiunto = righe(f, QStringLiteral("txtDPRedditoCongiunto"), 6, true, 120);
        for (int i = 1; i < 6; i += 2)
            txtDPRedditoCongiunto[i]->setFixedWidth(140);
        griglia(f)->addWidget(quota, 0, 0, 1, 4);
        inRiga(f, 1, {didascalia(f, QStringLiteral("Quota di reddito annuale del defunto destinata al congiunto"))});
        griglia(f)->addWidget(accanto(f, txtDPRedditoCongiunto[0], txtDPRedditoCongiunto[1]), 1, 1, 1, 3);
        griglia(f)->setColumnStretch(3, 1);

        f = Frame15[3];
        pagina(p, f);
        auto *metodo = gruppoOpzioni(QStringLiteral("optDPTipoPerditaReddito"));
        for (int i = 0; i < 3; ++i)
            optDPTipoPerditaReddito << opzione(metodo, f, QStringLiteral("optDPTipoPerditaReddito"), i, QString());
        optDPTipoPerditaReddito[0]->setChecked(true);
        txtPerditaAnni = casella(f, QStringLiteral("txtPerditaAnni"), false, 50);
        txtPerditaMesi = casella(f, QStringLiteral("txtPerditaMesi"), false, 50);
        txtTassoAnnuo = casella(f, QStringLiteral("txtTassoAnnuo"), false, 60);
        for (QLineEdit *t : {txtDPRedditoCongiunto[2], txtDPRedditoCongiunto[3], txtDPRedditoCongiunto[4], txtDPRedditoCongiunto[5]})
            t->setParent(f);
        inRiga(f, 0, {optDPTipoPerditaReddito[0], etichetta(f, lblDPat, QStringLiteral("lblDPat"), 39,
                                                          QStringLiteral("Liquidazione della perdita capitalizzata per X anni"))});
        auto *periodo = new QWidget(f);
        auto *pr = new QHBoxLayout(periodo);
        pr->setContentsMargins(0, 0, 0, 0);
        txtPerditaAnni->setParent(periodo);
        txtPerditaMesi->setParent(periodo);
        txtTassoAnnuo->setParent(periodo);
        pr->addWidget(txtPerditaAnni);
        pr->addWidget(etichetta(periodo, lblDPat, QStringLiteral("lblDPat"), 36, QStringLiteral("anni")));
        pr->addWidget(txtPerditaMesi);
        pr->addWidget(etichetta(periodo, lblDPat, QStringLiteral("lblDPat"), 37, QStringLiteral("mesi")));
        pr->addWidget(etichetta(periodo, lblDPat, QStringLiteral("lblDPat"), 30, QStringLiteral("al tasso annuo")));
        pr->addWidget(txtTassoAnnuo);
        pr->addWidget(etichetta(periodo, lblDPat, QStringLiteral("lblDPat"), 40, QStringLiteral("%")));
        pr->addStretch(1);
        inRiga(f, 1, {nullptr, etichetta(f, lblDPat, QStringLiteral("lblDPat"), 29,
                                       QStringLiteral("Numero di ANNI e MESI per cui il reddito deve essere considerato"))});
        griglia(f)->addWidget(periodo, 2, 1, 1, 3);
        inRiga(f, 3, {nullptr, etichetta(f, lblDPat, QStringLiteral("lblDPat"), 26,
                                       QStringLiteral("Capitalizzazione del reddito futuro a valore attuale"))});
        griglia(f)->addWidget(accanto(f, txtDPRedditoCongiunto[2], txtDPRedditoCongiunto[3]), 3, 2, 1, 2);
        inRiga(f, 4, {optDPTipoPerditaReddito[1],
                    etichetta(f, lblDPat, QStringLiteral("lblDPat"), 34,
                              QStringLiteral("Liquidazione della perdita con capitalizzazione vitalizia "
                                             "(intera vita presunta del congiunto danneggiato)"))});
        cboTavolaSopravvivenzaReddito = registra(new QComboBox(f), QStringLiteral("cboTavolaSopravvivenzaReddito"));
        txtCoefficienteSopravvivenzaReddito = casella(f, QStringLiteral("txtCoefficienteSopravvivenzaReddito"), true, 80);
        inRiga(f, 5, {nullptr, etichetta(f, lblDPat, QStringLiteral("lblDPat"), 31, QStringLiteral("Tavola attuariale di sopravvivenza da utilizzare"))});
        griglia(f)->addWidget(cboTavolaSopravvivenzaReddito, 5, 2, 1, 2);
        inRiga(f, 6, {nullptr, etichetta(f, lblDPat, QStringLiteral("lblDPat"), 32, QStringLiteral("Coefficiente di sopravvivenza")),
                    txtCoefficienteSopravvivenzaReddito});
        inRiga(f, 7, {nullptr, etichetta(f, lblDPat, QStringLiteral("lblDPat"), 33, QStringLiteral("Danno da perdita di reddito (vitalizio)"))});
        griglia(f)->addWidget(accanto(f, txtDPRedditoCongiunto[4], txtDPRedditoCongiunto[5]), 7, 2, 1, 2);
        txtForfaitReddito = coppia(f, QStringLiteral("txtForfaitReddito"), false);
        inRiga(f, 8, {optDPTipoPerditaReddito[2], etichetta(f, lblDPat, QStringLiteral("lblDPat"), 38, QStringLiteral("Liquidazione a forfait"))});
        inRiga(f, 9, {nullptr, etichetta(f, lblDPat, QStringLiteral("lblDPat"), 35, QStringLiteral("Importo a forfait"))});
        griglia(f)->addWidget(accanto(f, txtForfaitReddito[0], txtForfaitReddito[1]), 9, 2, 1, 2);
        griglia(f)->setColumnStretch(4, 1);

        f = registra(new QGroupBox(QStringLiteral("   Incapacità lavorativa specifica permanente "), p), QStringLiteral("frmIncapacitàSpecifica"));
        frmIncapacitàSpecifica = f;
        pagina(p, f);
        auto *ip = gruppoOpzioni(QStringLiteral("optApplicaDPIP"));
        optApplicaDPIP << opzione(ip, f, QStringLiteral("optApplicaDPIP"), 0, QStringLiteral("Sì"))
                       << opzione(ip, f, QStringLiteral("optApplicaDPIP"), 1, QStringLiteral("No"));
        optApplicaDPIP[1]->setChecked(true);
        cboTavolaSopravvivenza = registra(new QComboBox(f), QStringLiteral("cboTavolaSopravvivenza"));
        txtInvaliditàSpecifica = casella(f, QStringLiteral("txtInvaliditàSpecifica"), false, 60);
        txtCoefficienteSopravvivenza = casella(f, QStringLiteral("txtCoefficienteSopravvivenza"), true, 80);
        txtScarto = casella(f, QStringLiteral("txtScarto"), false, 60);
        txtDPSpecifica = coppia(f, QStringLiteral("txtDPSpecifica"), true);
        inRiga(f, 0, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), 24, QStringLiteral("Applica")), optApplicaDPIP[0], optApplicaDPIP[1]});
        inRiga(f, 1, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), 5, QStringLiteral("Invalidità specifica (punti)")),
                    txtInvaliditàSpecifica});
        inRiga(f, 2, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), 0, QStringLiteral("Tavola attuariale di sopravvivenza da utilizzare")),
                    nullptr, nullptr,
                    etichetta(f, lblDPat, QStringLiteral("lblDPat"), 41, QStringLiteral("Novità: scelta tra più tabelle (R.D.1922 / CSM 1981)"))});
        griglia(f)->addWidget(cboTavolaSopravvivenza, 2, 1, 1, 2);
        inRiga(f, 3, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), 2, QStringLiteral("Coefficiente di sopravvivenza")),
                    txtCoefficienteSopravvivenza});
        inRiga(f, 4, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), 1, QStringLiteral("Scarto tra vita lavorativa e vita fisica (%)")),
                    txtScarto});
        inRiga(f, 5, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), 6, QStringLiteral("DANNO PATRIMONIALE (---%)")), nullptr, nullptr,
                    etichetta(f, lblDPat, QStringLiteral("lblDPat"), 22, QStringLiteral("(lavorativo specifico permanente)"))});
        griglia(f)->addWidget(accanto(f, txtDPSpecifica[0], txtDPSpecifica[1]), 5, 1, 1, 2);
        griglia(f)->setColumnStretch(4, 1);

        f = registra(new QGroupBox(QStringLiteral("   Inabilità lavorativa specifica temporanea "), p), QStringLiteral("frmDPInabilitàTemporanea"));
        frmDPInabilitàTemporanea = f;
        pagina(p, f);
        auto *it = gruppoOpzioni(QStringLiteral("optApplicaDPIT"));
        optApplicaDPIT << opzione(it, f, QStringLiteral("optApplicaDPIT"), 0, QStringLiteral("Sì"))
                       << opzione(it, f, QStringLiteral("optApplicaDPIT"), 1, QStringLiteral("No"));
        optApplicaDPIT[1]->setChecked(true);
        inRiga(f, 0, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), 21, QStringLiteral("Applica")), optApplicaDPIT[0], optApplicaDPIT[1]});
        txtDPGiorniIT = righe(f, QStringLiteral("txtDPGiorniIT"), 5, false, 60);
        txtDPPercentualeIT = righe(f, QStringLiteral("txtDPPercentualeIT"), 5, false, 50);
        txtDPParzialeITE = righe(f, QStringLiteral("txtDPParzialeITE"), 5, true, 120);
        txtDPParzialeITL = righe(f, QStringLiteral("txtDPParzialeITL"), 5, true, 140);
        // Designed starting values of the first two temporary rows.
        txtDPPercentualeIT[0]->setText(QStringLiteral("100"));
        txtDPPercentualeIT[1]->setText(QStringLiteral("50"));
        const int periodi[5] = {17, 18, 19, 20, 44};
        const int giorni[5] = {7, 9, 11, 13, 43};
        const int percentuali[5] = {8, 10, 12, 14, 42};
        for (int r = 0; r < 5; ++r)
            inRiga(f, r + 1, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), periodi[r], QStringLiteral("Temporanea %1").arg(r + 1)),
                            etichetta(f, lblDPat, QStringLiteral("lblDPat"), giorni[r], QStringLiteral("Giorni")), txtDPGiorniIT[r],
                            etichetta(f, lblDPat, QStringLiteral("lblDPat"), percentuali[r], QStringLiteral("al %")),
                            txtDPPercentualeIT[r], txtDPParzialeITE[r], txtDPParzialeITL[r]});
        txtDPTemporanea = coppia(f, QStringLiteral("txtDPTemporanea"), true);
        inRiga(f, 6, {etichetta(f, lblDPat, QStringLiteral("lblDPat"), 16, QStringLiteral("DANNO PATRIMONIALE (---%)")), nullptr,
                    nullptr, nullptr, nullptr, txtDPTemporanea[0], txtDPTemporanea[1]});
        griglia(f)->addWidget(etichetta(f, lblDPat, QStringLiteral("lblDPat"), 23, QStringLiteral("(lavorativo specifico temporaneo)")),
                              6, 1, 1, 4);
        griglia(f)->setColumnStretch(7, 1);

        auto *totale = new QWidget(p);
        totale->setObjectName(QStringLiteral("rigaTotalePatrimoniale"));   // placed by the page layout
        pagina(p, totale);
        txtTotaleVizarPatrimoniale = coppia(totale, QStringLiteral("txtTotaleVizarPatrimoniale"), true);
        inRiga(totale, 0, {etichetta(totale, lblDPat, QStringLiteral("lblDPat"), 15, QStringLiteral("TOTALE DANNO PATRIMONIALE (---%)")),
                         txtTotaleVizarPatrimoniale[0], txtTotaleVizarPatrimoniale[1]});
        griglia(totale)->setColumnStretch(3, 1);
        static_cast<QBoxLayout *>(p->layout())->addStretch(1);
    }
    // The fields stay beside their captions: what a row does not use goes
    // to an empty last column.
    for (int i : {1, 2, 3})
        for (QGridLayout *g : pctTab[i]->findChildren<QGridLayout *>()) {
            bool conAllungamento = false;
            for (int c = 0; c < g->columnCount(); ++c)
                conAllungamento = conAllungamento || g->columnStretch(c) > 0;
            if (!conAllungamento)
                g->setColumnStretch(g->columnCount(), 1);
        }
    }

    // Page 4.
    p = pctTab[4];
    frmDanniMateriali << nuovaCornice(p, QStringLiteral("frmDanniMateriali(0)"), QStringLiteral("   Danni materiali "));
    grdDanniMateriali = nuovaGriglia(p, QStringLiteral("grdDanniMateriali"));
    auto *totaliDM = nuovaCornice(p, QStringLiteral("frmDanniMateriali(1)"), QString());
    frmDanniMateriali << totaliDM;
    txtDMSpeseMediche = nuoviCampi(totaliDM, QStringLiteral("txtDMSpeseMediche"), 2, true);
    txtDMDanniACose = nuoviCampi(totaliDM, QStringLiteral("txtDMDanniACose"), 2, true);
    txtDMAltreSpese = nuoviCampi(totaliDM, QStringLiteral("txtDMAltreSpese"), 2, true);
    txtDMSpeseLegali = nuoviCampi(totaliDM, QStringLiteral("txtDMSpeseLegali"), 2, true);
    txtSommaDM = nuoviCampi(totaliDM, QStringLiteral("txtSommaDM"), 2, true);
    txtTotaleDanniMateriali = nuoviCampi(totaliDM, QStringLiteral("txtTotaleDanniMateriali"), 2, true);
    lblDMat.insert(10, nuovaEtichetta(totaliDM, QStringLiteral("lblDMat(10)")));

    // Page 5.
    p = pctTab[5];
    frmAltriDanni = nuovaCornice(p, QStringLiteral("frmAltriDanni"),
                                 QStringLiteral("          Altri danni liquidati liberamente dall'utente (es.: danno esistenziale, "
                                                "danno psichico, ecc...) "));
    for (int i = 0; i < 5; ++i) {
        txtAltriDanniDescrizione << nuovoCampo(frmAltriDanni, nomeElemento(QStringLiteral("txtAltriDanniDescrizione"), i));
        txtAltriDanniImportoE << nuovoCampo(frmAltriDanni, nomeElemento(QStringLiteral("txtAltriDanniImportoE"), i));
        txtAltriDanniImportoL << nuovoCampo(frmAltriDanni, nomeElemento(QStringLiteral("txtAltriDanniImportoL"), i));
    }
    txtSommaAltriDanni = nuoviCampi(frmAltriDanni, QStringLiteral("txtSommaAltriDanni"), 2, true);
    txtTotaleAltriDanni = nuoviCampi(frmAltriDanni, QStringLiteral("txtTotaleAltriDanni"), 2, true);
    lblAltriDanni.insert(11, nuovaEtichetta(frmAltriDanni, QStringLiteral("lblAltriDanni(11)")));

    // Page 6.
    p = pctTab[6];
    frmAcconti << nuovaCornice(p, QStringLiteral("frmAcconti(0)"), QStringLiteral("          Tipo di imputazione di pagamento "));
    frmAcconti << nuovaCornice(p, QStringLiteral("frmAcconti(1)"), QStringLiteral("   Visualizzazione degli acconti inseriti "));
    grdAcconti = nuovaGriglia(frmAcconti[1], QStringLiteral("grdAcconti"));
    optImputazione = nuoveOpzioni(frmAcconti[0], QStringLiteral("optImputazione"), {QString(), QString()});
    optImputazione[1]->setChecked(true);   // the design's choice until the advances say otherwise
    txtTotaleAcconti = nuoviCampi(p, QStringLiteral("txtTotaleAcconti"), 2, true);
    {
        static const std::pair<int, const char *> testi[] = {
            {0, "Per inserire i dati posizionarsi con il cursore nella casella"},
            {1, "Confermare con i tasti TAB o INVIO"},
            {2, "Dopo aver terminato una riga, per inserire una nuova riga premere due volte INVIO"},
            {7, "ACCONTI VERSATI"}};
        for (const auto &[i, testo] : testi)
            lblAcconti.insert(i, nuovaEtichetta(p, nomeElemento(QStringLiteral("lblAcconti"), i), QString::fromUtf8(testo)));
    }

    // Page 7: the summary, a first column at the table dates and a second
    // at the accident date, in the frames of the two layouts.
    p = pctTab[7];
    for (int i : {0, 5, 2, 3, 4})
        frmRiep.insert(i, nuovaCornice(p, nomeElemento(QStringLiteral("frmRiep"), i), QString()));
    // The frame of each caption: the rows of its frame, the column heads and
    // the totals on the page.
    auto cornice = [this, p](int i) -> QWidget * {
        switch (i) {
        case 0: case 1: case 2: case 3: case 6: case 8: case 9: case 14: case 29: return frmRiep[0];
        case 4: case 7: case 10: case 15: case 16: return frmRiep[2];
        case 5: case 17: return frmRiep[3];
        case 18: case 19: return frmRiep[4];
        case 11: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: return frmRiep[5];
        default: return p;
        }
    };
    for (int i = 0; i < 30; ++i)
        lblRiep.insert(i, nuovaEtichetta(cornice(i), nomeElemento(QStringLiteral("lblRiep"), i), DidascaliaRiepilogo(i)));
    txtRiepilogoDBPerm = nuoviCampi(frmRiep[0], QStringLiteral("txtRiepilogoDBPerm"), 2, true);
    txtDevalutazioneFineTemporanea = nuoviCampi(frmRiep[0], QStringLiteral("txtDevalutazioneFineTemporanea"), 2, true);
    txtRiepilogoDBTemp = nuoviCampi(frmRiep[0], QStringLiteral("txtRiepilogoDBTemp"), 2, true);
    txtRiepilogoDM = nuoviCampi(frmRiep[0], QStringLiteral("txtRiepilogoDM"), 2, true);
    txtRIepilogoDP = nuoviCampi(frmRiep[2], QStringLiteral("txtRIepilogoDP"), 2, true);
    txtRiepilogoAltriDanni = nuoviCampi(frmRiep[2], QStringLiteral("txtRiepilogoAltriDanni"), 2, true);
    // The second column of the first four items: 0, 1 in the injury frame,
    // 2, 3 (pecuniary, other damages) in the shared one.
    txtDevalutazioneDataSinistroE.clear();
    txtDevalutazioneDataSinistroL.clear();
    for (int i = 0; i < 4; ++i) {
        QWidget *f = i < 2 ? frmRiep[0] : frmRiep[2];
        txtDevalutazioneDataSinistroE << nuovoCampo(f, nomeElemento(QStringLiteral("txtDevalutazioneDataSinistroE"), i), true);
        txtDevalutazioneDataSinistroL << nuovoCampo(f, nomeElemento(QStringLiteral("txtDevalutazioneDataSinistroL"), i), true);
    }
    txtRiepilogoDMat = nuoviCampi(frmRiep[3], QStringLiteral("txtRiepilogoDMat"), 2, true);
    txtRiepilogoDMat2 = nuoviCampi(frmRiep[3], QStringLiteral("txtRiepilogoDMat2"), 2, true);
    Label1 = nuovaEtichetta(frmRiep[3], QStringLiteral("Label1"), QStringLiteral("Importi calcolati alla data di ciascun esborso"));
    txtRiepilogoAcconti = nuoviCampi(frmRiep[4], QStringLiteral("txtRiepilogoAcconti"), 2, true);
    txtRiepilogoAcconti2 = nuoviCampi(frmRiep[4], QStringLiteral("txtRiepilogoAcconti2"), 2, true);
    Label2 = nuovaEtichetta(frmRiep[4], QStringLiteral("Label2"), QStringLiteral("Importi calcolati alla data di ciascun acconto"));
    txtRiepilogoMorte = nuoviCampi(frmRiep[5], QStringLiteral("txtRiepilogoMorte"), 4, true);
    txtRiepilogoCongiunto = nuoviCampi(frmRiep[5], QStringLiteral("txtRiepilogoCongiunto"), 8, true);
    txtTotaleLiquidazioneDanni = nuoviCampi(p, QStringLiteral("txtTotaleLiquidazioneDanni"), 2, true);
    txtTotaleLiquidazioneDanni[0]->setText(QStringLiteral("€ 0,00"));
    txtTotaleLiquidazioneDanni[1]->setText(QStringLiteral("L 0"));
    txtTotaleLiquidazioneAestimatio = nuoviCampi(p, QStringLiteral("txtTotaleLiquidazioneAestimatio"), 2, true);
    chkNonCalcolareAestimatio = registra(new QCheckBox(QStringLiteral("Non calcolare"), p), QStringLiteral("chkNonCalcolareAestimatio"));
    p->layout()->addWidget(chkNonCalcolareAestimatio);
    lblNonCalcolareAestimatio = nuovaEtichetta(p, QStringLiteral("lblNonCalcolareAestimatio"), QStringLiteral("Rivalutazione/deval."));

    // Page 8.
    p = pctTab[8];
    Frame11 = nuovaCornice(p, QStringLiteral("Frame11"), QStringLiteral("          Rivalutazione "));
    auto *indici = nuovaCornice(Frame11, QStringLiteral("frmIndiciISTAT"), QString());
    optApplicaRivalutazione = nuoveOpzioni(Frame11, QStringLiteral("optApplicaRivalutazione"), {QStringLiteral("Sì"), QStringLiteral("No")});
    optIndiceISTAT = nuoveOpzioni(indici, QStringLiteral("optIndiceISTAT"),
                                  {QStringLiteral("Costo vita (FOI)"), QStringLiteral("Collettività Nazionale (NIC)")});
    Frame13 = nuovaCornice(p, QStringLiteral("Frame13"), QStringLiteral("          Interessi "));
    auto *tasso = nuovaCornice(Frame13, QStringLiteral("frmTasso"), QStringLiteral("Tasso"));
    auto *montante = nuovaCornice(Frame13, QStringLiteral("frmMontante"), QStringLiteral("Montante degli interessi"));
    auto *periodicità = nuovaCornice(Frame13, QStringLiteral("frmPeriodicità"), QStringLiteral("Periodicità"));
    optApplicaInteressi = nuoveOpzioni(Frame13, QStringLiteral("optApplicaInteressi"), {QStringLiteral("Sì"), QStringLiteral("No")});
    optSuQualeCapitale = nuoveOpzioni(montante, QStringLiteral("optSuQualeCapitale"),
                                      {QStringLiteral("Su capitale via via rivalutato"), QStringLiteral("Su capitale integralmente rivalutato"),
                                       QStringLiteral("Su capitale puro")});
    optFrequenzaRivalutazione = nuoveOpzioni(periodicità, QStringLiteral("optFrequenzaRivalutazione"),
                                             {QStringLiteral("annualmente"), QStringLiteral("mensilmente"), QStringLiteral("dopo 365 giorni")});
    optTasso = nuoveOpzioni(tasso, QStringLiteral("optTasso"), {QStringLiteral("Tasso legale"), QStringLiteral("Tasso libero")});
    txtTassoLibero = nuovoCampo(tasso, QStringLiteral("txtTassoLibero"));
    txtTassoLibero->setText(QStringLiteral("0,00"));
    txtTassoLibero->setEnabled(false);
    // The design's choices of a window just created.
    for (const QVector<QRadioButton *> *o : {&optApplicaRivalutazione, &optIndiceISTAT, &optApplicaInteressi, &optTasso,
                                             &optSuQualeCapitale, &optFrequenzaRivalutazione})
        (*o)[0]->setChecked(true);
    auto *risultato = nuovaCornice(p, QStringLiteral("frmRisultato"), QStringLiteral("   Risultato della liquidazione "));
    static const char *testiRisultato[15] = {
        "EURO", "LIRE", "A) Danno liquidato al ??-??-???? (c.d. \"aestimatio\"):", "Totale A + B:", "B1) Interessi",
        "B2) Rivalutazione", "B) Interessi e rivalutazione totali (B1 + B2):", "C) Anticipi versati (da dedurre) (n. 0 movimenti):",
        "Importo totale (A + B - C) dovuto al ??-??-???? (c.d. \"taxatio\"):", "di cui:",
        "Capitale = ???.???.??? -- Rivalutazione = ???.???.??? -- Interessi = ???.???.???", "maturati al ??-??-????",
        "Indici ISTAT", "(+???,??%)", "(+???,??%)"};
    for (int i = 0; i < 15; ++i)
        lblRivalutazione << nuovaEtichetta(i == 12 ? indici : risultato, nomeElemento(QStringLiteral("lblRivalutazione"), i),
                                           QString::fromUtf8(testiRisultato[i]));
    // The stale-index notice: the label drawn in its frame, shown together.
    shpMessaggio = registra(new QFrame(risultato), QStringLiteral("shpMessaggio"));
    shpMessaggio->setFrameShape(QFrame::Box);
    shpMessaggio->setStyleSheet(QStringLiteral("QFrame#shpMessaggio { border: 2px solid #C00000; background-color: #FFF0F0; }"));
    lblMessaggio = registra(new QLabel(shpMessaggio), QStringLiteral("lblMessaggio"));
    lblMessaggio->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    (new QHBoxLayout(shpMessaggio))->addWidget(lblMessaggio);
    aggiungi(risultato, shpMessaggio);
    shpMessaggio->hide();
    txtImportoE = nuoviCampi(risultato, QStringLiteral("txtImportoE"), 7, true);
    txtImporto = nuoviCampi(risultato, QStringLiteral("txtImporto"), 7, true);
    for (int i : {9, 10}) {
        auto *b = registra(new QPushButton(i == 9 ? QStringLiteral("C&alcola") : QString(), risultato),
                           nomeElemento(QStringLiteral("cmdPulsante"), i));
        aggiungi(risultato, b);
        cmdPulsante.insert(i, b);
    }
    aggiungi(risultato, cmdRipartizione);

    // Page 9.
    p = pctTab[9];
    auto *stampe = nuovaCornice(p, QStringLiteral("frmStampe"), QString());
    optStampe = nuoveOpzioni(stampe, QStringLiteral("optStampe"),
                             {QStringLiteral("Utilizza Word per Windows"),
                              QStringLiteral("Utilizza modello interno di visualizzazione (formattazione meno accurata ma più veloce in visualizzazione)")});
    const std::pair<int, const char *> comandi[] = {{4, ""}, {15, "Stampa sintetica delle pratiche"},
                                                    {16, "Stampa analitica delle pratiche"},
                                                    {19, "Stampa del dispositivo della sentenza"}};
    for (const auto &[i, testo] : comandi) {
        auto *b = registra(new QPushButton(QString::fromUtf8(testo), stampe), nomeElemento(QStringLiteral("cmdPulsante"), i));
        aggiungi(stampe, b);
        cmdPulsante.insert(i, b);
    }

    // The help pictures: spread over the pages by the design's grouping.
    for (int i = 0; i < 50; ++i) {
        auto *b = registra(new QPushButton(QStringLiteral("?"), this), nomeElemento(QStringLiteral("pctHelp"), i));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("Guida"));
        b->setStyleSheet(QStringLiteral("QPushButton { color: #0000C0; font-weight: bold; padding: 0px 3px; }"));
        pctHelp << b;
    }

    // The commands always shown.
    auto *comandiFissi = new QHBoxLayout;
    principale->addLayout(comandiFissi);
    static const char *nuovi[4] = {"Appunti liberi sulla pratica", "Registra", "Chiudi", "Scelta per colonna tabella/età"};
    for (int i = 0; i < 4; ++i) {
        auto *b = registra(new QPushButton(QString::fromUtf8(nuovi[i]), this), nomeElemento(QStringLiteral("cmdPulsante_Nuovo"), i));
        comandiFissi->addWidget(b);
        cmdPulsante_Nuovo << b;
    }
    for (QPushButton *b : std::as_const(cmdPulsante))
        b->setStyleSheet(QStringLiteral("QPushButton:hover { background-color: #E0E0E0; }"));

    DisponiControlli();
    // Pictures the layout gives no place have no topic either.
    for (QPushButton *b : std::as_const(pctHelp))
        if (b->parentWidget() == this)
            b->hide();
}

// ------------------------------------------------------------------ layout

namespace {

// One row of a frame or of a page. The caption goes in the first column;
// the entries follow, each in the next column (a row that begins with "!"
// has no caption and starts its entries in the first column). An entry is
// a control's design name; "@name|text" a label of the design (text: the
// label made when the design's is not there), "#text" a plain caption;
// "?n" the help picture n; "name*k" spans k columns; "=name" an option
// array in a row, "|name" in a column; "a + b" several entries in one cell;
// an empty entry leaves its column free.
struct RigaDisposizione
{
    QString didascalia;
    QStringList voci;
};
using Righe = QVector<RigaDisposizione>;

class Disposizione
{
public:
    explicit Disposizione(CalcoloVizar &w) : m_w(w) {}

    QWidget *contenitore(const QString &nome) const
    {
        const int diesis = nome.indexOf(QLatin1Char('#'));
        if (diesis > 0) {
            auto *schede = qobject_cast<QTabWidget *>(m_w.controllo(nome.left(diesis)));
            return schede ? schede->widget(nome.mid(diesis + 1).toInt()) : nullptr;
        }
        if (nome.startsWith(QLatin1String("pctTab(")))
            return m_w.pctTab.value(nome.mid(7, nome.size() - 8).toInt());
        if (QWidget *c = m_w.controllo(nome))
            return c;
        return m_w.findChild<QWidget *>(nome);
    }

    // Lays a frame, a page or a sub-tab out by its rows; entries that do not
    // exist (yet) are skipped.
    void disponi(const QString &nomeContenitore, const Righe &righe)
    {
        QWidget *c = contenitore(nomeContenitore);
        if (!c)
            return;
        svuota(c);
        auto *g = new QGridLayout(c);
        g->setContentsMargins(6, 4, 6, 4);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(3);
        int r = 0, colonne = 1;
        for (const RigaDisposizione &riga : righe) {
            int col = 0;
            QWidget *didascalia = nullptr;
            const bool senza = riga.didascalia == QLatin1String("!");
            if (!senza) {
                if (!riga.didascalia.isEmpty()) {
                    didascalia = voce(riga.didascalia, c, true);
                    if (didascalia)
                        g->addWidget(didascalia, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
                }
                col = 1;
            }
            QWidget *primo = nullptr;
            // Each caption of the row names the input that follows it.
            QLabel *inAttesa = etichettaDi(didascalia);
            for (QString v : riga.voci) {
                int campate = 1;
                if (const int stella = v.lastIndexOf(QLatin1Char('*')); stella > 0 && v.mid(stella + 1).toInt() > 0) {
                    campate = v.mid(stella + 1).toInt();
                    v = v.left(stella);
                }
                if (!v.isEmpty()) {
                    if (QWidget *x = voce(v, c, false)) {
                        Qt::Alignment a;
                        if (auto *l = qobject_cast<QLabel *>(x); l && !l->wordWrap())
                            a = Qt::AlignLeft | Qt::AlignVCenter;
                        else if (qobject_cast<QGroupBox *>(x))
                            a = Qt::AlignLeft | Qt::AlignTop;
                        else if (x->objectName().startsWith(QLatin1String("cmdHelpScheda")))
                            a = Qt::AlignRight | Qt::AlignTop;
                        g->addWidget(x, r, col, 1, campate, a);
                        if (!primo && ingresso(x))
                            primo = x;
                        if (ingresso(x) && inAttesa) {
                            if (!inAttesa->buddy())
                                inAttesa->setBuddy(x);
                            inAttesa = nullptr;
                        } else if (QLabel *e = etichettaDi(x)) {
                            inAttesa = e;
                        }
                    }
                }
                col += campate;
            }
            colonne = std::max(colonne, col);
            Q_UNUSED(primo);
            ++r;
        }
        // Fields keep their widths: the room left goes to a last column and
        // a last row.
        g->setColumnStretch(colonne, 1);
        g->setRowStretch(r, 1);
        m_disposti << c;
    }

    // Widgets in the title of a frame: at its start (over the blanks) or
    // after its text.
    void titolo(const QString &cornice, const QStringList &voci, bool inizio = false)
    {
        auto *f = dynamic_cast<CorniceCalcolo *>(m_w.controllo(cornice));
        if (!f)
            return;
        for (const QString &v : voci)
            if (QWidget *x = voce(v, f, false)) {
                f->mettiNelTitolo(x, inizio);
                m_nelTitolo.insert(x);
            }
    }

    // One width per column for several frames, so that their captions and
    // amounts stand under each other.
    void allinea(const QStringList &contenitori)
    {
        QMap<int, int> larghezze;
        QList<QGridLayout *> griglie;
        for (const QString &n : contenitori) {
            QWidget *c = contenitore(n);
            auto *g = c ? qobject_cast<QGridLayout *>(c->layout()) : nullptr;
            if (!g)
                continue;
            griglie << g;
            for (int i = 0; i < g->count(); ++i) {
                int r = 0, col = 0, rs = 0, cs = 0;
                g->getItemPosition(i, &r, &col, &rs, &cs);
                if (QWidget *x = g->itemAt(i)->widget(); x && cs == 1)
                    larghezze[col] = std::max(larghezze.value(col), std::max(x->sizeHint().width(), x->minimumWidth()));
            }
        }
        for (QGridLayout *g : std::as_const(griglie))
            for (auto it = larghezze.cbegin(); it != larghezze.cend(); ++it)
                if (g->columnStretch(it.key()) == 0)
                    g->setColumnMinimumWidth(it.key(), it.value());
    }

    // Controls that float over others and stay out of every layout.
    void fuori(const QStringList &nomi)
    {
        for (const QString &n : nomi)
            if (QWidget *x = m_w.controllo(n))
                m_nelTitolo.insert(x);
    }

    // Whatever a laid-out container holds that no row named stays visible
    // at its bottom (and shows in the layout test), so nothing is lost.
    void raccogliResti()
    {
        for (QWidget *c : std::as_const(m_disposti)) {
            auto *g = qobject_cast<QGridLayout *>(c->layout());
            if (!g)
                continue;
            int r = g->rowCount();
            for (QObject *o : c->children()) {
                auto *x = qobject_cast<QWidget *>(o);
                if (!x || x->isWindow() || g->indexOf(x) >= 0 || m_nelTitolo.contains(x))
                    continue;
                if (x->property("nerilo_scatola").toBool()) {
                    // An option array's box whose options sit elsewhere.
                    bool vuota = true;
                    for (QObject *f : x->children())
                        vuota = vuota && !qobject_cast<QWidget *>(f);
                    if (vuota) {
                        x->setFixedSize(0, 0);
                        continue;
                    }
                }
                g->addWidget(x, r++, 0, 1, std::max(1, g->columnCount()));
            }
        }
    }

private:
    // The label a caption cell reads: itself, or the last of a group.
    static QLabel *etichettaDi(QWidget *x)
    {
        if (auto *l = qobject_cast<QLabel *>(x))
            return l->text().isEmpty() ? nullptr : l;
        if (x && x->objectName() == QLatin1String("insieme")) {
            const auto etichette = x->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
            for (auto it = etichette.crbegin(); it != etichette.crend(); ++it)
                if (!(*it)->text().isEmpty())
                    return *it;
        }
        return nullptr;
    }

    static bool ingresso(QWidget *x)
    {
        return qobject_cast<QLineEdit *>(x) || qobject_cast<QComboBox *>(x) || qobject_cast<QAbstractButton *>(x) || qobject_cast<QTableWidget *>(x)
               || qobject_cast<QPlainTextEdit *>(x) || qobject_cast<QTextEdit *>(x);
    }

    void svuota(QWidget *c)
    {
        if (QLayout *vecchio = c->layout()) {
            while (QLayoutItem *i = vecchio->takeAt(0))
                delete i;
            delete vecchio;
        }
    }

    QWidget *etichetta(const QString &testo, QWidget *c)
    {
        auto *l = new QLabel(testo, c);
        l->setObjectName(QStringLiteral("didascalia"));
        return l;
    }

    QWidget *voce(const QString &v, QWidget *c, bool didascalia)
    {
        if (v.contains(QLatin1String(" ~ "))) {
            // Frames side by side where the page has room, else stacked.
            auto *riga = new QWidget(c);
            riga->setObjectName(QStringLiteral("affiancate"));
            auto *l = new AffiancateOImpilate(riga);
            for (const QString &parte : v.split(QStringLiteral(" ~ ")))
                if (QWidget *x = voce(parte, riga, didascalia))
                    l->addWidget(x);
            if (!l->count()) {
                delete riga;
                return nullptr;
            }
            return riga;
        }
        if (v.contains(QLatin1String(" / "))) {
            // Entries one under the other (frames that take turns by case
            // kind or method show as one).
            auto *pila = new QWidget(c);
            pila->setObjectName(QStringLiteral("insieme"));
            auto *l = new QVBoxLayout(pila);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(4);
            bool vuota = true;
            for (const QString &parte : v.split(QStringLiteral(" / ")))
                if (QWidget *x = voce(parte, pila, didascalia)) {
                    l->addWidget(x, 0, Qt::AlignLeft | Qt::AlignTop);
                    vuota = false;
                }
            if (vuota) {
                delete pila;
                return nullptr;
            }
            l->addStretch(1);
            return pila;
        }
        if (v.contains(QLatin1String(" + "))) {
            auto *insieme = new QWidget(c);
            insieme->setObjectName(QStringLiteral("insieme"));
            auto *h = new QHBoxLayout(insieme);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(4);
            QWidget *ultimo = nullptr;
            for (const QString &parte : v.split(QStringLiteral(" + ")))
                if (QWidget *x = voce(parte, insieme, didascalia)) {
                    h->addWidget(x, 0, qobject_cast<QGroupBox *>(x) ? Qt::AlignTop : Qt::Alignment());
                    ultimo = x;
                }
            if (!ultimo) {
                delete insieme;
                return nullptr;
            }
            h->addStretch(1);
            return insieme;
        }
        if (v.startsWith(QLatin1Char('#')))
            return etichetta(v.mid(1), c);
        if (v.startsWith(QLatin1Char('?')))
            return m_w.pctHelp.value(v.mid(1).toInt());
        if (v.startsWith(QLatin1Char('@'))) {
            const int barra = v.indexOf(QLatin1Char('|'));
            const QString nome = v.mid(1, barra < 0 ? -1 : barra - 1);
            if (QWidget *x = m_w.controllo(nome))
                return x;
            return barra < 0 ? nullptr : etichetta(v.mid(barra + 1), c);
        }
        if (v.startsWith(QLatin1Char('=')) || v.startsWith(QLatin1Char('|'))) {
            QWidget *scatola = m_w.controllo(v.mid(1));
            if (!scatola)
                return nullptr;
            delete scatola->layout();
            QBoxLayout *b = v.startsWith(QLatin1Char('='))
                                ? static_cast<QBoxLayout *>(new QHBoxLayout(scatola))
                                : static_cast<QBoxLayout *>(new QVBoxLayout(scatola));
            b->setContentsMargins(0, 0, 0, 0);
            b->setSpacing(v.startsWith(QLatin1Char('=')) ? 12 : 2);
            for (QObject *o : scatola->children())
                if (auto *x = qobject_cast<QRadioButton *>(o))
                    b->addWidget(x);
            b->addStretch(1);
            return scatola;
        }
        Q_UNUSED(didascalia);
        QWidget *x = contenitore(v);
        if (x && qobject_cast<QRadioButton *>(x) && x->parentWidget() && x->parentWidget()->property("nerilo_scatola").toBool()) {
            // An option taken out of its array's box.
            const bool nascosta = x->isHidden();
            x->setParent(c);
            x->setVisible(!nascosta);
        }
        return x;
    }

    CalcoloVizar &m_w;
    QList<QWidget *> m_disposti;
    QSet<QWidget *> m_nelTitolo;
};

} // namespace

void CalcoloVizar::DisponiControlli()
{
    Disposizione d(*this);
    auto importo = [](const QString &n) { return QStringList{n + QStringLiteral("(0)"), n + QStringLiteral("(1)")}; };
    auto conAltro = [](QStringList a, const QStringList &b) { return a + b; };
    const QStringList euroLire{QStringLiteral("#EURO"), QStringLiteral("#LIRE")};

    // ---------------------------------------------------- the party frame
    d.disponi(QStringLiteral("frmDanneggiato"), {
        {"@lblDanneggiato(0)", {"txtDanneggiato", "lblDanneggiato(13)", "@lblDanneggiato(1)", "txtDataDiNascita", "cmdCalendario(0)",
                                "@lblDanneggiato(2)", "txtEtà", "lblDanneggiato(9) + txtMesi + lblDanneggiato(11) + lblDanneggiato(5)*2"}},
        {"@lblDanneggiato(14)", {"txtDefunto", "lblDanneggiato(15)", "@lblDanneggiato(3)", "txtDataSinistro", "cmdCalendario(1)",
                                 "@lblDanneggiato(6)", "txtConcorsoDanneggiato", "lblDanneggiato(12)*2"}},
        {"@lblDanneggiato(4)", {"cboTabella*2", "@lblDanneggiato(10)", "txtDataLiquidazione", "cmdCalendario(4)",
                                "@lblDanneggiato(7)", "txtResponsabilitaDanneggiante", "lblVediPDF", "?42"}},
        {"", {"lblDanneggiato(8)*9"}},
    });
    d.titolo(QStringLiteral("frmDanneggiato"), {"pctVizarDaLesioni", "pctVizarDaMorte", "pctVizarDaLesioniTrasmesso"}, true);
    d.titolo(QStringLiteral("frmDanneggiato"), {"?0"});

    // ------------------------------------------- page 0: biological damage
    d.disponi(QStringLiteral("frmInvaliditàPermanente"), {
        {"#Punti di invalidità permanente (%)", {"txtPuntiInvalidità"}},
        {"!", {"lblTabellaSenzaValori*5"}},
        {"!", {"", "#EURO", "#LIRE"}},
        {"#Valore punto danno non patrimoniale", importo("txtValorePuntoE")},
        {"#Coefficiente di riduzione per età", {"txtCoefficienteRiduzione"}},
        {"#Valore punto con correzione età", conAltro(importo("txtValorePuntoInterpolato"), {"imgFreccia(0)"})},
        {"#Valore punto modificabile dall'utente", conAltro(importo("txtMod_ValorePuntoInterpolato"), {"imgFreccia(1)", "imgAnnulla(1)"})},
        {"@lblMinMax(0)", {"lblMinMax(1)", "lblMinMax(2)"}},
        {"@lblMinMax(3)", {"lblMinMax(4)", "lblMinMax(5)"}},
        {"@lblMinMax(6)", {"lblMinMax(7)", "lblMinMax(8)"}},
        {"@lblDBio(2)", importo("txtIP")},
        {"@lblDBio(31)", conAltro(importo("txtIPVizar"), {"lblDBio(33)"})},
        {"@lblDBio(32)", importo("txtIPSofferenza")},
        {"@lblDBio(22) + @lblDBio(23) + @lblDBio(24)", {"txtAumentoDiminuzione", "lblDBio(25)"}},
        {"!", {"lblDBio(30)*5"}},
        {"#Totale per invalidità permanente", importo("txtIPModificata")},
        {"!", {"shpSuperato20PerCento*5"}},
    });
    d.titolo(QStringLiteral("frmInvaliditàPermanente"), {"?1"});
    {
        Righe t{
            {"@lblDBio(4) + @lblDBio(27)", {"", "", "txtValoreGiornalieroITA(0)", "txtValoreGiornalieroITA(1)", "imgFreccia(2)"}},
            {"#Valore modificabile dall'utente",
             {"", "", "txtMod_ValoreGiornalieroITA(0)", "txtMod_ValoreGiornalieroITA(1)", "imgFreccia(3)", "imgAnnulla(3)"}},
            {"!", {"lblValoreGiornalieroMancante*7"}},
            {"!", {"", "#Giorni", "#%", "#EURO", "#LIRE"}},
            {"@lblDBio(5)", {"txtGiorniITA", "txtPercentualeITA", "txtITA(0)", "txtITA(1)"}},
            {"@lblDBio(15)", {}},
        };
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::number(i);
            t.push_back({QStringLiteral("#   Periodo %1").arg(i + 1),
                         {"txtGiorniITP(" + n + ")", "txtPercentualeITP(" + n + ")", "txtParzialeITPE(" + n + ")", "txtParzialeITPL(" + n + ")"}});
        }
        t.push_back({"#Totale invalidità temporanea parziale", {"", "", "txtITP(0)", "txtITP(1)"}});
        t.push_back({"@lblDBio(8)", {"", "", "txtIT(0)", "txtIT(1)"}});
        d.disponi(QStringLiteral("frmInabilitàTemporanea"), t);
    }
    d.titolo(QStringLiteral("frmInabilitàTemporanea"), {"?2", "?43"});
    d.disponi(QStringLiteral("pctTab(0)"), {
        {"!", {"frmInvaliditàPermanente ~ frmInabilitàTemporanea"}},
        {"!", {"@lblDBio(16) + txtTotaleVizarBiologico(0) + txtTotaleVizarBiologico(1)*2", "cmdHelpScheda(0)"}},
    });

    // Pages 1 and 3 in two columns, as the design places their frames; the
    // frames keep the rows they are built with.
    d.disponi(QStringLiteral("pctTab(1)"), {
        {"!", {"rigaDomandaMorale*2", "cmdHelpScheda(1)"}},
        {"!", {"frmVizarMorale(2) ~ txtMetodoCalcoloVizarMorale / Frame26"}},
        {"!", {"rigaTotaleMorale*2"}},
    });
    d.disponi(QStringLiteral("pctTab(3)"), {
        {"!", {"Frame15(0) / frmIncapacitàSpecifica / Frame15(1) / Frame15(3) ~ frmDPInabilitàTemporanea", "cmdHelpScheda(2)"}},
        {"!", {"rigaTotalePatrimoniale*2"}},
    });
    // Their help pictures go beside the titles.
    d.fuori({"Picture3"});
    // The three kinds of moral liquidation: the help picture at the start of
    // the frame's title, the kind's option after it, in the picture's place
    // when the pictures are hidden.
    for (int i = 0; i < 3; ++i) {
        const QString cornice = i == 0 ? QStringLiteral("frmPercentuale") : i == 1 ? QStringLiteral("frmForfait")
                                                                                  : QStringLiteral("frmVizarMorale(3)");
        d.titolo(cornice, {i == 0 ? QStringLiteral("?4") : i == 1 ? QStringLiteral("?5") : QStringLiteral("?31")}, true);
        if (auto *f = dynamic_cast<CorniceCalcolo *>(controllo(cornice)))
            f->sopraIlTitolo(optTipoLiquidazione[i]);
    }
    for (const auto &[cornice, immagini] : std::initializer_list<std::pair<const char *, QStringList>>{
             {"frmMisuraPercentuale", {"?6"}},
             {"frmVizarMorale(2)", {"?7"}}, {"Frame26", {"?8"}}, {"frmVizarMorale(0)", {"?9"}}, {"frmVizarMorale(1)", {"?10"}},
             {"frmMorte(0)", {"?34"}}, {"frmMorte(5)", {"?12"}}, {"frmMorte(7)", {"?28"}}, {"frmMorte(4)", {"?37"}},
             {"frmMorte(8)", {"?45"}}, {"frmMorte(10)", {"?47"}}, {"frmMorte(6)", {"?18"}},
             {"Frame15(0)", {"?13", "?33"}}, {"frmIncapacitàSpecifica", {"?14", "?49"}}, {"frmDPInabilitàTemporanea", {"?15"}},
             {"Frame15(1)", {"?36"}}, {"Frame15(3)", {"?38"}}})
        d.titolo(QString::fromLatin1(cornice), immagini);

    // ------------------------------------------ page 4: material damages
    d.disponi(QStringLiteral("frmDanniMateriali(0)"), {
        {"!", {"grdDanniMateriali*3"}},
        {"!", {"#Per inserire i dati posizionarsi con il cursore nella casella"}},
        {"!", {"#Confermare con i tasti TAB o INVIO"}},
        {"!", {"#Dopo aver terminato una riga, per inserire una nuova riga premere due volte INVIO"}},
    });
    d.disponi(QStringLiteral("frmDanniMateriali(1)"), {
        {"", euroLire},
        {"#Spese mediche", importo("txtDMSpeseMediche")},
        {"#Danni a cose", importo("txtDMDanniACose")},
        {"#Altre spese", importo("txtDMAltreSpese")},
        {"#Spese legali", importo("txtDMSpeseLegali")},
        {"#Somma dei danni materiali", importo("txtSommaDM")},
        {"@lblDMat(10)", importo("txtTotaleDanniMateriali")},
    });
    d.disponi(QStringLiteral("pctTab(4)"), {
        {"!", {"frmDanniMateriali(0)", "cmdHelpScheda(3)"}},
        {"!", {"frmDanniMateriali(1)"}},
    });
    d.titolo(QStringLiteral("frmDanniMateriali(0)"), {"?11"});

    // --------------------------------------------- page 5: other damages
    {
        Righe t{{"!", {"", "#Causale del danno", "#€.", "#Lit."}}};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i);
            t.push_back({QStringLiteral("#%1)").arg(QChar(u'A' + i)),
                         {"txtAltriDanniDescrizione(" + n + ")", "txtAltriDanniImportoE(" + n + ")", "txtAltriDanniImportoL(" + n + ")"}});
        }
        t.push_back({"#Somma altri danni", {"", "txtSommaAltriDanni(0)", "txtSommaAltriDanni(1)"}});
        t.push_back({"@lblAltriDanni(11)", {"", "txtTotaleAltriDanni(0)", "txtTotaleAltriDanni(1)"}});
        t.push_back({"!", {"#( N.B.: gli importi vanno inseriti per intero ed alla data del sinistro )*4"}});
        d.disponi(QStringLiteral("frmAltriDanni"), t);
    }
    d.disponi(QStringLiteral("pctTab(5)"), {{"!", {"frmAltriDanni", "cmdHelpScheda(4)"}}});
    d.titolo(QStringLiteral("frmAltriDanni"), {"?16"});

    // -------------------------------------------------- page 6: advances
    d.disponi(QStringLiteral("frmAcconti(0)"), {{"!", {"|optImputazione"}}});
    d.disponi(QStringLiteral("frmAcconti(1)"), {
        {"!", {"grdAcconti"}},
        {"!", {"lblAcconti(0)"}},
        {"!", {"lblAcconti(1)"}},
        {"!", {"lblAcconti(2)"}},
    });
    d.disponi(QStringLiteral("pctTab(6)"), {
        {"!", {"@lblAcconti(7) + txtTotaleAcconti(0) + txtTotaleAcconti(1)", "cmdHelpScheda(5)"}},
        {"!", {"frmAcconti(0)"}},
        {"!", {"frmAcconti(1)"}},
    });
    d.titolo(QStringLiteral("frmAcconti(0)"), {"?27"});
    d.titolo(QStringLiteral("frmAcconti(1)"), {"?29"});

    // --------------------------------------------------- page 7: summary
    d.disponi(QStringLiteral("frmRiep(0)"), {
        {"@lblRiep(0)", conAltro(importo("txtRiepilogoDBPerm"), importo("txtDevalutazioneFineTemporanea"))},
        {"@lblRiep(1)", {"", "", "lblRiep(8)*3"}},
        {"@lblRiep(2)", {"txtRiepilogoDBTemp(0)", "txtRiepilogoDBTemp(1)", "txtDevalutazioneDataSinistroE(0)", "txtDevalutazioneDataSinistroL(0)"}},
        {"@lblRiep(6)", {}},
        {"@lblRiep(3) + @lblRiep(29)", {"txtRiepilogoDM(0)", "txtRiepilogoDM(1)", "txtDevalutazioneDataSinistroE(1)", "txtDevalutazioneDataSinistroL(1)"}},
        {"@lblRiep(14)", {"", "", "lblRiep(9)*3"}},
    });
    d.disponi(QStringLiteral("frmRiep(5)"), {
        {"@lblRiep(22)", {"txtRiepilogoMorte(0)", "txtRiepilogoMorte(1)", "txtRiepilogoMorte(2)", "txtRiepilogoMorte(3)"}},
        {"@lblRiep(21)", {"", "", "lblRiep(11)*3"}},
        {"@lblRiep(25)", {"txtRiepilogoCongiunto(0)", "txtRiepilogoCongiunto(1)", "txtRiepilogoCongiunto(2)", "txtRiepilogoCongiunto(3)"}},
        {"@lblRiep(24)", {"", "", "lblRiep(23)*3"}},
        {"@lblRiep(26)", {"txtRiepilogoCongiunto(4)", "txtRiepilogoCongiunto(5)", "txtRiepilogoCongiunto(6)", "txtRiepilogoCongiunto(7)"}},
        {"@lblRiep(27)", {"", "", "lblRiep(28)*3"}},
    });
    d.disponi(QStringLiteral("frmRiep(2)"), {
        {"@lblRiep(4)", {"txtRIepilogoDP(0)", "txtRIepilogoDP(1)", "txtDevalutazioneDataSinistroE(2)", "txtDevalutazioneDataSinistroL(2)"}},
        {"@lblRiep(15)", {}},
        {"@lblRiep(7)", {"txtRiepilogoAltriDanni(0)", "txtRiepilogoAltriDanni(1)", "txtDevalutazioneDataSinistroE(3)",
                         "txtDevalutazioneDataSinistroL(3)"}},
        {"@lblRiep(10)", {"", "", "lblRiep(16)*3"}},
    });
    d.disponi(QStringLiteral("frmRiep(3)"), {
        {"@lblRiep(5)", conAltro(importo("txtRiepilogoDMat"), importo("txtRiepilogoDMat2"))},
        {"@lblRiep(17)", {"", "", "Label1*3"}},
    });
    d.disponi(QStringLiteral("frmRiep(4)"), {
        {"@lblRiep(19)", conAltro(importo("txtRiepilogoAcconti"), importo("txtRiepilogoAcconti2"))},
        {"@lblRiep(18)", {"", "", "Label2*3"}},
    });
    // The column heads and the totals in frames like the items', so that the
    // columns of the page line up.
    for (const char *nome : {"frmRiepIntestazione", "frmRiepTotali"})
        nuovaCornice(pctTab[7], QString::fromLatin1(nome), QString())->setFlat(true);
    // The heads of the two columns, each over its euro and lire amounts.
    for (int i : {12, 13})
        if (QLabel *l = lblRiep.value(i))
            l->setWordWrap(true);
    d.disponi(QStringLiteral("frmRiepIntestazione"), {
        {"", {"lblRiep(12)*2", "lblRiep(13)*2"}},
        {"", {"#EURO", "#LIRE", "#EURO", "#LIRE"}},
    });
    d.disponi(QStringLiteral("frmRiepTotali"), {
        {"@lblRiep(20)", {"txtTotaleLiquidazioneDanni(0)", "txtTotaleLiquidazioneDanni(1)", "txtTotaleLiquidazioneAestimatio(0)",
                          "txtTotaleLiquidazioneAestimatio(1)"}},
        {"@lblNonCalcolareAestimatio", {"chkNonCalcolareAestimatio*2"}},
    });
    for (const auto &[cornice, immagine] : {std::pair{"frmRiep(0)", "?17"}, std::pair{"frmRiep(5)", "?35"}, std::pair{"frmRiep(2)", "?19"},
                                            std::pair{"frmRiep(3)", "?20"}, std::pair{"frmRiep(4)", "?32"}})
        d.titolo(QString::fromLatin1(cornice), {QString::fromLatin1(immagine)});
    d.allinea({"frmRiepIntestazione", "frmRiep(0)", "frmRiep(5)", "frmRiep(2)", "frmRiep(3)", "frmRiep(4)", "frmRiepTotali"});
    d.disponi(QStringLiteral("pctTab(7)"), {
        {"!", {"frmRiepIntestazione", "cmdHelpScheda(6)"}},
        {"!", {"frmRiep(0) + frmRiep(5)"}},
        {"!", {"frmRiep(2)"}},
        {"!", {"frmRiep(3)"}},
        {"!", {"frmRiep(4)"}},
        {"!", {"frmRiepTotali"}},
    });

    // ------------------------------------- page 8: revaluation and interest
    d.disponi(QStringLiteral("frmIndiciISTAT"), {{"!", {"lblRivalutazione(12)", "?30"}}, {"!", {"|optIndiceISTAT*2"}}});
    d.disponi(QStringLiteral("Frame11"), {{"!", {"=optApplicaRivalutazione"}}, {"!", {"frmIndiciISTAT"}}});
    d.disponi(QStringLiteral("frmTasso"), {{"!", {"optTasso(0)*3"}}, {"!", {"optTasso(1)", "txtTassoLibero", "#%"}}});
    d.disponi(QStringLiteral("frmMontante"), {{"!", {"|optSuQualeCapitale"}}});
    d.disponi(QStringLiteral("frmPeriodicità"), {{"!", {"|optFrequenzaRivalutazione"}}});
    d.disponi(QStringLiteral("Frame13"), {{"!", {"=optApplicaInteressi*3"}}, {"!", {"frmTasso", "frmMontante", "frmPeriodicità"}}});
    d.disponi(QStringLiteral("frmRisultato"), {
        {"", {"lblRivalutazione(0)", "lblRivalutazione(1)"}},
        {"@lblRivalutazione(2)", importo("txtImportoE").mid(0, 1) + importo("txtImporto").mid(0, 1)},
        {"@lblRivalutazione(4) + @lblRivalutazione(11) + @lblRivalutazione(13)", {"txtImportoE(2)", "txtImporto(2)"}},
        {"@lblRivalutazione(5) + @lblRivalutazione(14)", {"txtImportoE(3)", "txtImporto(3)"}},
        {"@lblRivalutazione(6)", {"txtImportoE(4)", "txtImporto(4)"}},
        {"@lblRivalutazione(3)", {"txtImportoE(1)", "txtImporto(1)"}},
        {"@lblRivalutazione(7)", {"txtImportoE(5)", "txtImporto(5)"}},
        {"@lblRivalutazione(8)", {"txtImportoE(6)", "txtImporto(6)"}},
        {"!", {"lblRivalutazione(9) + lblRivalutazione(10)*3"}},
        {"!", {"shpMessaggio*3"}},
    });
    d.disponi(QStringLiteral("pctTab(8)"), {
        {"!", {"Frame11", "Frame13", "cmdHelpScheda(7)"}},
        {"!", {"frmRisultato*2"}},
        {"!", {"cmdPulsante(9) + cmdPulsante(10) + cmdRipartizione*2"}},
    });
    d.titolo(QStringLiteral("Frame11"), {"?21"});
    d.titolo(QStringLiteral("Frame13"), {"?22"});
    d.titolo(QStringLiteral("frmTasso"), {"?26"});
    d.titolo(QStringLiteral("frmMontante"), {"?25"});
    d.titolo(QStringLiteral("frmPeriodicità"), {"?23"});
    d.titolo(QStringLiteral("frmRisultato"), {"?24"});

    // -------------------------------------------------- page 9: printing
    d.disponi(QStringLiteral("frmStampe"), {
        {"!", {"|optStampe*2"}},
        {"!", {"cmdPulsante(4)", "?39"}},
        {"!", {"cmdPulsante(15)", "?40"}},
        {"!", {"cmdPulsante(16)", "?41"}},
        {"!", {"cmdPulsante(19)", "?44"}},
    });
    d.disponi(QStringLiteral("pctTab(9)"), {{"!", {"frmStampe", "cmdHelpScheda(8)"}}});

    // The relationship written in free words, under the free-text entry of
    // the survivor categories, shown and hidden with its field.
    if (txtCategoriaDanneggiato && txtCategoriaDanneggiato->parentWidget()) {
        if (auto *g = qobject_cast<QGridLayout *>(txtCategoriaDanneggiato->parentWidget()->layout())) {
            int r = 0, c = 0, rs = 0, cs = 0;
            if (const int i = g->indexOf(txtCategoriaDanneggiato); i >= 0) {
                g->getItemPosition(i, &r, &c, &rs, &cs);
                if (c > 0 && !g->itemAtPosition(r, 0)) {
                    auto *l = new QLabel(QStringLiteral("Rapporto di parentela con il defunto"), txtCategoriaDanneggiato->parentWidget());
                    l->setBuddy(txtCategoriaDanneggiato);
                    l->setVisible(!txtCategoriaDanneggiato->isHidden());
                    g->addWidget(l, r, 0);
                    new SeguiVisibilità(txtCategoriaDanneggiato, l);
                }
            }
        }
    }

    d.raccogliResti();
    ImpostaRegoleCampi();
    // Tab runs over the biological page as it is read: its two frames top to
    // bottom, each row left to right.
    OrdinaTabulazione({frmInvaliditàPermanente, frmInabilitàTemporanea});
    // The court's text of the moral damage runs to many lines: as wide as
    // the frame under it, ten lines shown.
    txtMetodoCalcoloVizarMorale->setFixedHeight(txtMetodoCalcoloVizarMorale->fontMetrics().lineSpacing() * 10
                                                + 2 * txtMetodoCalcoloVizarMorale->frameWidth() + 8);
    txtMetodoCalcoloVizarMorale->setMinimumWidth(Frame26->sizeHint().width());
}

void CalcoloVizar::OrdinaTabulazione(const QList<QWidget *> &cornici)
{
    struct Posto
    {
        int riga, colonna, ordine;
        QWidget *w;
    };
    QList<QWidget *> catena;
    for (QWidget *cornice : cornici) {
        auto *g = qobject_cast<QGridLayout *>(cornice->layout());
        if (!g)
            continue;
        std::vector<Posto> posti;
        for (int i = 0; i < g->count(); ++i) {
            QWidget *x = g->itemAt(i)->widget();
            if (!x)
                continue;
            int r = 0, c = 0, rs = 0, cs = 0;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            // A cell of several controls (a caption with its field) keeps
            // their own order.
            QList<QWidget *> dentro{x};
            dentro += x->findChildren<QWidget *>();
            int ordine = 0;
            for (QWidget *y : std::as_const(dentro))
                if ((y->focusPolicy() & Qt::TabFocus) && (qobject_cast<QLineEdit *>(y) || qobject_cast<QAbstractButton *>(y)))
                    posti.push_back({r, c, ordine++, y});
        }
        std::stable_sort(posti.begin(), posti.end(), [](const Posto &a, const Posto &b) {
            return std::tie(a.riga, a.colonna, a.ordine) < std::tie(b.riga, b.colonna, b.ordine);
        });
        for (const Posto &p : posti)
            catena << p.w;
    }
    for (int i = 1; i < catena.size(); ++i)
        setTabOrder(catena[i - 1], catena[i]);
}

void CalcoloVizar::LimitaIntero(QLineEdit *campo, int minimo, int massimo)
{
    CampoNumero::Regole r = CampoNumero::RegoleDi(CampoNumero::Genere::Intero, Money::fromInteger(minimo), Money::fromInteger(massimo), 0);
    // Never beyond its range, whoever writes it; empty is still being typed.
    r.vuotoInCorso = true;
    r.stretto = true;
    CampoNumero::Applica(campo, r);
    m_intervalli.insert(campo, {minimo, massimo});
}

void CalcoloVizar::LimitaImmissioni()
{
    // The kinds and ranges of the fields one types a number into, by design
    // name (an array's name covers its elements); the days' and percentages'
    // 0 is the empty field. Every other input amount is euro or lire, with
    // the bounds of its kind.
    using G = CampoNumero::Genere;
    struct Intervallo
    {
        G genere;
        qint64 minimo, massimo;
        int decimali;
    };
    static const QHash<QString, Intervallo> intervalli{
        {QStringLiteral("txtGiorniITA"), {G::Intero, 0, 36500, 0}}, {QStringLiteral("txtGiorniITP"), {G::Intero, 0, 36500, 0}},
        {QStringLiteral("txtGiorniDegenza"), {G::Intero, 0, 36500, 0}}, {QStringLiteral("txtDPGiorniIT"), {G::Intero, 0, 36500, 0}},
        {QStringLiteral("txtPercentualeITP"), {G::Percentuale, 0, 100, 0}}, {QStringLiteral("txtDPPercentualeIT"), {G::Percentuale, 0, 100, 0}},
        {QStringLiteral("txtNumeroInterventi"), {G::Intero, 0, 999, 0}}, {QStringLiteral("txtNumeratore"), {G::Intero, 0, 100, 0}},
        {QStringLiteral("txtDenominatore"), {G::Intero, 0, 100, 0}}, {QStringLiteral("txtNumReddito"), {G::Intero, 0, 32767, 0}},
        {QStringLiteral("txtDenReddito"), {G::Intero, 0, 32767, 0}}, {QStringLiteral("txtNumReddito2"), {G::Intero, 0, 32767, 0}},
        {QStringLiteral("txtDenReddito2"), {G::Intero, 0, 32767, 0}}, {QStringLiteral("txtNumReddito3"), {G::Intero, 0, 32767, 0}},
        {QStringLiteral("txtDenReddito3"), {G::Intero, 0, 32767, 0}}, {QStringLiteral("txtAnniDefunto"), {G::Intero, 0, 100, 0}},
        {QStringLiteral("txtMesiDefunto"), {G::Intero, 0, 11, 0}}, {QStringLiteral("txtPerditaAnni"), {G::Intero, 0, 100, 0}},
        {QStringLiteral("txtPerditaMesi"), {G::Intero, 0, 11, 0}}, {QStringLiteral("txtAumentoDiminuzione"), {G::Percentuale, -99, 99, 2}},
        {QStringLiteral("txtAumentoDiminuzioneMorte"), {G::Percentuale, -99, 99, 2}}, {QStringLiteral("txtPerc"), {G::Percentuale, 0, 100, 2}},
        {QStringLiteral("txtPercAumentoRoma"), {G::Percentuale, 0, 100, 4}}, {QStringLiteral("txtPercDiminuzioneRoma"), {G::Percentuale, 0, 100, 4}},
        {QStringLiteral("txtInvaliditàSpecifica"), {G::Percentuale, 0, 100, 4}}, {QStringLiteral("txtScarto"), {G::Percentuale, 0, 100, 4}},
        {QStringLiteral("txtTassoAnnuo"), {G::Tasso, 0, 100, 4}}, {QStringLiteral("txtTassoLibero"), {G::Tasso, 0, 100, 4}},
    };
    for (auto it = m_controlli.cbegin(); it != m_controlli.cend(); ++it) {
        auto *t = qobject_cast<QLineEdit *>(it.value());
        if (!t || t->isReadOnly() || CampoNumero::Di(t) || qobject_cast<CampoData *>(t))
            continue;
        if (const auto i = intervalli.constFind(it.key().section(QLatin1Char('('), 0, 0)); i != intervalli.cend()) {
            CampoNumero::Regole r = CampoNumero::RegoleDi(i->genere, Money::fromInteger(i->minimo), Money::fromInteger(i->massimo), i->decimali);
            // These boxes show what was typed; the handlers write their form.
            r.formattaAllUscita = false;
            CampoNumero::Applica(t, r);
        } else if (auto *importo = qobject_cast<CampoImporto *>(t)) {
            CampoNumero::Applica(t, CampoNumero::RegoleDi(importo->decimali() == 0 ? G::Lire : G::Euro));
        }
    }
}

QString CalcoloVizar::DidascaliaCampo(const QWidget *campo) const
{
    auto testi = [](const QWidget *w) {
        QStringList t;
        if (auto *l = qobject_cast<const QLabel *>(w))
            t << l->text();
        else if (w)
            for (const QLabel *l : w->findChildren<QLabel *>())
                if (!l->isHidden())
                    t << l->text();
        return t.join(QLatin1Char(' ')).simplified();
    };
    QString didascalia;
    for (const QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == campo && !l->text().isEmpty()) {
            const QWidget *gruppo = l->parentWidget();
            didascalia = testi(gruppo && gruppo->objectName() == QLatin1String("insieme") ? gruppo : l);
            break;
        }
    if (didascalia.isEmpty() && campo->parentWidget()) {
        // The caption of its row, or the head of its column.
        if (auto *g = qobject_cast<QGridLayout *>(campo->parentWidget()->layout())) {
            int r = 0, c = 0, rs = 0, cs = 0;
            const int i = g->indexOf(campo);
            if (i >= 0) {
                g->getItemPosition(i, &r, &c, &rs, &cs);
                if (QLayoutItem *primo = g->itemAtPosition(r, 0); primo && primo->widget() && primo->widget() != campo)
                    didascalia = testi(primo->widget());
                if (didascalia.isEmpty() && r > 0)
                    if (QLayoutItem *sopra = g->itemAtPosition(r - 1, c); sopra && sopra->widget())
                        didascalia = testi(sopra->widget());
            }
        }
    }
    if (didascalia.endsWith(QLatin1Char(':')))
        didascalia.chop(1);
    for (const QWidget *w = campo->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto *f = qobject_cast<const QGroupBox *>(w); f && !f->title().trimmed().isEmpty()) {
            didascalia = didascalia.isEmpty() ? f->title().trimmed()
                                              : didascalia + QStringLiteral(" (") + f->title().trimmed() + QLatin1Char(')');
            break;
        }
    return didascalia.isEmpty() ? campo->objectName() : didascalia;
}

void CalcoloVizar::ImpostaRegoleCampi()
{
    const QFontMetrics fm(font());
    const int importo = fm.horizontalAdvance(QStringLiteral("€ 9.999.999.999,99")) + 14;
    const int intero = fm.horizontalAdvance(QStringLiteral("99999")) + 16;
    const int corto = fm.horizontalAdvance(QStringLiteral("-999,9999")) + 16;
    const int data = fm.horizontalAdvance(QStringLiteral("00-00-00000")) + 14;
    for (auto it = m_controlli.cbegin(); it != m_controlli.cend(); ++it) {
        const QString &nome = it.key();
        if (auto *d = qobject_cast<CampoData *>(it.value())) {
            d->setFixedWidth(data);
        } else if (auto *t = qobject_cast<QLineEdit *>(it.value())) {
            if (reTesto.match(nome).hasMatch()) {
                t->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('x')) * 26);
            } else {
                t->setFixedWidth(reIntero.match(nome).hasMatch() ? intero : reCorto.match(nome).hasMatch() ? corto : importo);
                t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        } else if (auto *c = qobject_cast<QComboBox *>(it.value())) {
            // As wide as a usual entry, not as the longest one; the open list
            // shows every entry whole. The relationships stand on a row of
            // their own, with room for the longest.
            if (c == cboCategoriaDanneggiati)
                c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            else
                c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(36);
            c->view()->setTextElideMode(Qt::ElideNone);
            new ElencoAperto(c->view());
        }
    }

    // The injured party's age, months and contributory fault, whole
    // numbers within their ranges (the share, 100 minus the fault, so stays
    // between 1 and 100).
    LimitaIntero(txtEtà, 0, 100);
    LimitaIntero(txtMesi, 0, 11);
    LimitaIntero(txtConcorsoDanneggiato, 0, 99);
    LimitaImmissioni();
    // Day counts, numbers of operations and the periods' percentages show
    // 0 as an empty field, however the 0 came.
    QList<QLineEdit *> conteggi{txtGiorniITA, txtGiorniDegenza, txtNumeroInterventi};
    conteggi << txtGiorniITP << txtPercentualeITP << txtDPGiorniIT << txtDPPercentualeIT;
    for (QLineEdit *t : std::as_const(conteggi)) {
        if (!t)
            continue;
        connect(t, &QLineEdit::textChanged, this, [t](const QString &testo) {
            const QString n = testo.trimmed();
            if (!n.isEmpty() && n.count(QLatin1Char('0')) + n.count(QLatin1Char(',')) == n.size() && n.contains(QLatin1Char('0')))
                t->clear();
        });
    }
}
