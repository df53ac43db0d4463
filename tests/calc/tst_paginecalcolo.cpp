// The calculation window as a user reads it: on every page of the injury
// and the death layouts, at the sizes of a small and a large screen, every
// input stands beside or under a caption and no caption, field or button
// shows less than its text; the grids' columns fill their grid when their
// page is first shown; loading a case and looking at its pages changes
// nothing; the save refuses a value it cannot store as typed.
#include "calc/CalcoloVizar.h"
#include "core/NumeroDigitato.h"
#include "core/Date.h"
#include "core/Funzioni.h"
#include "db/AccessoArchivio.h"
#include "support/ArchivioCalcolo.h"
#include "support/FinestraCalcolo.h"
#include "support/PraticaCalcoloDiProva.h"
#include "support/RisposteMessaggi.h"
#include "ui/CampoData.h"
#include "ui/CampoImporto.h"
#include "ui/Controlli.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

QRect inFinestra(const QWidget *w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

bool mostrato(const QWidget *w) { return w->isVisibleTo(w->window()) && w->width() > 0 && w->height() > 0; }

bool ingresso(const QWidget *w)
{
    // A read-only text box is a note (the court's method), not an input.
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w); p && p->isReadOnly())
        return false;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget());   // a combo's own line edit
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w)) && b->text().isEmpty();
    return false;
}

// The places a caption can be read from: labels with text, options and
// check boxes with their text, frame titles.
QVector<QRect> didascalie(const QWidget *finestra)
{
    QVector<QRect> r;
    for (const QWidget *w : finestra->findChildren<QWidget *>()) {
        if (!mostrato(w))
            continue;
        if (auto *l = qobject_cast<const QLabel *>(w); l && !l->text().trimmed().isEmpty())
            r << inFinestra(l);
        else if (auto *b = qobject_cast<const QAbstractButton *>(w);
                 b && (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w)) && !b->text().isEmpty())
            r << inFinestra(b);
        else if (auto *g = qobject_cast<const QGroupBox *>(w); g && !g->title().trimmed().isEmpty()) {
            const QRect f = inFinestra(g);
            r << QRect(f.left(), f.top(), f.width(), g->fontMetrics().height() + 2);
        }
    }
    return r;
}

// A caption on the field's row, to its left, or directly above it; an
// option or a check box without text has its caption on its right as well.
bool conDidascalia(const QRect &campo, const QVector<QRect> &testi, bool opzione)
{
    for (const QRect &t : testi) {
        const int sovrapposta = std::min(campo.bottom(), t.bottom()) - std::max(campo.top(), t.top());
        if (sovrapposta >= std::min(campo.height(), t.height()) / 2 && t.right() <= campo.left() + 2)
            return true;
        if (opzione && sovrapposta >= std::min(campo.height(), t.height()) / 2 && t.left() >= campo.left()
            && t.left() <= campo.right() + 40)
            return true;
        const bool sopra = t.bottom() <= campo.top() + 2 && campo.top() - t.bottom() <= 8 + t.height();
        if (sopra && t.left() < campo.right() && t.right() > campo.left())
            return true;
    }
    return false;
}

// What is cut: a text wider (or taller) than the room its widget gives it.
QString tagliato(const QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    auto riga = [&fm](const QString &t) {
        int l = 0;
        for (const QString &r : t.split(QLatin1Char('\n')))
            l = std::max(l, fm.horizontalAdvance(r));
        return l;
    };
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        if (l->wordWrap())
            return l->heightForWidth(l->contentsRect().width()) > l->height() ? l->text() : QString();
        QString testo = l->text();
        testo.remove(QLatin1Char('&'));
        return riga(testo) > l->contentsRect().width() + 1 ? l->text() : QString();
    }
    if (auto *t = qobject_cast<const QLineEdit *>(w); t && !qobject_cast<const QComboBox *>(w->parentWidget()))
        return fm.horizontalAdvance(t->text()) > t->width() - 8 ? t->text() : QString();
    if (auto *c = qobject_cast<const QComboBox *>(w)) {
        // The room the style leaves the text, beside the arrow and the frame.
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        return fm.horizontalAdvance(c->currentText()) > campo.width() ? c->currentText() : QString();
    }
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        QString testo = b->text();
        testo.remove(QLatin1Char('&'));
        return riga(testo) + 6 > b->width() ? b->text() : QString();
    }
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().isEmpty())
            return {};
        return b->sizeHint().width() > b->width() + 1 ? b->text() : QString();
    }
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return fm.horizontalAdvance(g->title()) + 12 > g->width() ? g->title() : QString();
    return {};
}

// Every euro amount shown whose lire twin is not right after it on its row.
QStringList gemelliLontani(CalcoloVizar &w, const QWidget *pagina)
{
    static const QRegularExpression reNome(QStringLiteral("^(.*?)(E?)\\((\\d+)\\)$"));
    QStringList lontani;
    for (const CampoImporto *e : pagina->findChildren<CampoImporto *>()) {
        const QRegularExpressionMatch n = reNome.match(e->objectName());
        if (!mostrato(e) || e->decimali() != 2 || !n.hasMatch())
            continue;
        const int i = n.captured(3).toInt();
        // An "...E(i)" array has its twin in "...L(i)", any other pair in the next element.
        QString gemello = n.captured(1) + QStringLiteral("L(%1)").arg(i);
        if (n.captured(2).isEmpty() || !w.controllo(gemello))
            gemello = n.captured(1) + n.captured(2) + QStringLiteral("(%1)").arg(i + 1);
        auto *l = qobject_cast<const CampoImporto *>(w.controllo(gemello));
        if (!l || l->decimali() != 0 || !mostrato(l))
            continue;
        const QRect a = inFinestra(e), b = inFinestra(l);
        if (std::abs(a.center().y() - b.center().y()) > 4 || b.left() < a.right() || b.left() - a.right() > 12)
            lontani << QStringLiteral("%1 a %2 px da %3").arg(gemello).arg(b.left() - a.right()).arg(e->objectName());
    }
    return lontani;
}

// A refused save: the case still modified and new, the archive as it was.
void nienteRegistrato(const CalcoloVizar &w, int pratiche)
{
    QVERIFY(w.bPraticaModificata);
    QCOMPARE(PraticaCorrente().lngIDPratica, -1);
    QCOMPARE(ContaRecord(QStringLiteral("Pratiche")), pratiche);
}

} // namespace

class TestPagineCalcolo : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ImpostaDataOggi(QDate(2024, 2, 1));
        Funzioni().strSimboloEuro = QStringLiteral("€");
        m_archivio = std::make_unique<ArchivioCalcolo>();
        AggiungiTribunalePunti(m_archivio->db());
        CollegamentiCalcolo() = {};
    }
    void cleanup()
    {
        CollegamentiCalcolo() = {};
        m_archivio.reset();
        ImpostaDataOggi(QDate());
    }

    void pagineLeggibili_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<bool>("aiuti");
        for (const QSize &s : {QSize(1366, 768), QSize(1920, 1080)}) {
            const QByteArray d = QByteArray::number(s.width()) + "x" + QByteArray::number(s.height());
            QTest::newRow("lesioni " + d) << 0 << s << true;
            QTest::newRow("morte " + d) << 1 << s << true;
            QTest::newRow("eredi " + d) << 2 << s << true;
        }
        // Without the help pictures the frames' titles are rewritten.
        QTest::newRow("lesioni senza aiuti") << 0 << QSize(1366, 768) << false;
        QTest::newRow("morte senza aiuti") << 1 << QSize(1366, 768) << false;
    }
    void pagineLeggibili()
    {
        QFETCH(int, tipo);
        QFETCH(QSize, schermo);
        QFETCH(bool, aiuti);
        RisposteMessaggi risposte;
        const bool morte = tipo == 1;
        nuovaPratica(morte);
        {
            CalcoloVizar w;
            w.intTipoPratica = tipo;
            w.bVizarDaMorte = morte;
            w.Form_Load();
            compila(w, tipo, false);
            w.RegistraPratica();
            QVERIFY2(!w.bPraticaModificata, qPrintable(risposte.ultimoTesto()));
        }
        // The saved case reopened, as the user finds it.
        CalcoloVizar w;
        w.intTipoPratica = tipo;
        w.bVizarDaMorte = morte;
        w.bMostraHelp = aiuti;
        w.Form_Load();
        QVERIFY(w.bAperta);
        w.resize(schermo.width() * 99 / 100, schermo.height() * 95 / 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList difetti;
        bool acconti = false;
        for (int i = 0; i < w.cmdTab.size(); ++i) {
            if (w.cmdTab[i]->isHidden())
                continue;
            const QString pagina = w.cmdTab[i]->text();
            // Only the advances page, which rewrites every row's imputation,
            // counts as a change; looking at the others changes nothing.
            QVERIFY2(w.bPraticaModificata == acconti, qPrintable(pagina));
            acconti = acconti || pagina == QLatin1String("Acconti");
            w.cmdTab_Click(i);
            QCoreApplication::processEvents();
            const QVector<QRect> testi = didascalie(&w);
            QList<QWidget *> controlli = w.frmDanneggiato->findChildren<QWidget *>();
            controlli << w.pctTab[i]->findChildren<QWidget *>();
            for (QWidget *c : std::as_const(controlli)) {
                if (!mostrato(c))
                    continue;
                const QString nome = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
                if (ingresso(c) && !conDidascalia(inFinestra(c), testi, qobject_cast<QAbstractButton *>(c) != nullptr))
                    difetti << pagina + QStringLiteral(": ") + nome + QStringLiteral(" senza didascalia");
                if (const QString t = tagliato(c); !t.isEmpty())
                    difetti << pagina + QStringLiteral(": ") + nome + QStringLiteral(" tagliato: ") + t;
            }
            for (const QString &g : gemelliLontani(w, w.pctTab[i]))
                difetti << pagina + QStringLiteral(": ") + g;
            // No page scrolls sideways; frames that stand side by side on a
            // large screen go one under the other on a small one.
            if (auto *area = qobject_cast<QScrollArea *>(w.stkSchede->currentWidget());
                area && area->horizontalScrollBar()->maximum() > 0)
                difetti << pagina + QStringLiteral(": scorre di lato di %1 px").arg(area->horizontalScrollBar()->maximum());
            if (schermo.width() >= 1920)
                for (QWidget *riga : w.pctTab[i]->findChildren<QWidget *>(QStringLiteral("affiancate"))) {
                    int alto = -1;
                    for (QWidget *c : riga->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                        if (mostrato(c) && std::exchange(alto, c->y()) >= 0 && alto != c->y())
                            difetti << pagina + QStringLiteral(": ") + c->objectName() + QStringLiteral(" non affiancata");
                }
            // A page is wider than the window only when it must scroll; its
            // controls never lie outside their frame.
            for (QGroupBox *g : w.pctTab[i]->findChildren<QGroupBox *>()) {
                if (!mostrato(g))
                    continue;
                const QRect f = inFinestra(g);
                for (QWidget *c : g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    if (mostrato(c) && !f.contains(inFinestra(c)))
                        difetti << pagina + QStringLiteral(": ") + c->objectName() + QStringLiteral(" fuori dalla cornice ")
                                       + g->objectName();
            }
        }
        difetti.removeDuplicates();
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
        // Having shown the advances, closing asks the closing question.
        QCOMPARE(w.bPraticaModificata, acconti);
        risposte.svuota();
        risposte.accoda(1);   // "Sì, senza registrare"
        w.close();
        QCOMPARE(risposte.messaggi().size(), acconti ? 1 : 0);
        QVERIFY(!w.isVisible());
    }

    // On a laptop screen (the window 1352 px wide) nothing is cut and the
    // window does not grow, whatever table or case kind is chosen, with the
    // age-column note shown: a table's long name is cut with an ellipsis and
    // read whole in its tooltip, its description wraps.
    void finestraNelPortatile_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("lesioni") << 0;
        QTest::newRow("morte") << 1;
        QTest::newRow("eredi") << 2;
    }
    void finestraNelPortatile()
    {
        QFETCH(int, tipo);
        RisposteMessaggi risposte;
        nuovaPratica(tipo == 1);
        CalcoloVizar w;
        w.intTipoPratica = tipo;
        w.bVizarDaMorte = tipo == 1;
        w.Form_Load();
        const QSize schermo(1352, 730);
        w.resize(schermo);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtDataDiNascita->ImpostaTesto(QStringLiteral("15-06-1980"));
        w.txtDataSinistro->ImpostaTesto(QStringLiteral("10-06-2023"));
        QVERIFY(w.txtDataSinistro_Validate());
        QVERIFY(!w.lblDanneggiato[12]->isHidden());
        QStringList difetti;
        for (int t = 0; t < w.cboTabella->count(); ++t) {
            w.cboTabella->setCurrentIndex(t);
            QCoreApplication::processEvents();
            const QString tabella = w.cboTabella->currentText();
            if (w.width() > schermo.width())
                difetti << tabella + QStringLiteral(": finestra larga %1 px").arg(w.width());
            const QRect finestra = w.rect();
            QList<QWidget *> controlli{w.frmDanneggiato};
            controlli << w.frmDanneggiato->findChildren<QWidget *>();
            for (QPushButton *b : std::as_const(w.cmdTab))
                controlli << b;
            for (QWidget *c : std::as_const(controlli)) {
                if (!mostrato(c) || c == w.cboTabella->lineEdit())
                    continue;
                if (!finestra.contains(inFinestra(c)))
                    difetti << tabella + QStringLiteral(": ") + c->objectName() + QStringLiteral(" fuori dalla finestra");
                const QString cut = tagliato(c);
                if (!cut.isEmpty() && !(c == w.cboTabella && w.cboTabella->toolTip() == cut))
                    difetti << tabella + QStringLiteral(": ") + c->objectName() + QStringLiteral(" tagliato: ") + cut;
            }
            if (auto *area = qobject_cast<QScrollArea *>(w.stkSchede->currentWidget());
                area && area->horizontalScrollBar()->maximum() > 0)
                difetti << tabella + QStringLiteral(": la pagina scorre di lato");
        }
        difetti.removeDuplicates();
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
        w.bPraticaModificata = false;
    }

    // With the help pictures hidden the three kinds of moral liquidation
    // stand where their pictures stood, at the start of their frames'
    // titles; with them shown, right after them.
    void opzioniAlPostoDegliAiuti()
    {
        RisposteMessaggi risposte;
        nuovaPratica(false);
        QList<int> posti;
        for (bool aiuti : {true, false}) {
            CalcoloVizar w;
            w.bMostraHelp = aiuti;
            w.Form_Load();
            w.resize(1352, 730);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.cmdTab_Click(1);
            QCoreApplication::processEvents();
            const QGroupBox *cornici[3] = {w.frmPercentuale, w.frmForfait, w.frmVizarMorale[3]};
            const int aiuto[3] = {4, 5, 31};
            for (int i = 0; i < 3; ++i) {
                const QRect f = inFinestra(cornici[i]), o = inFinestra(w.optTipoLiquidazione[i]);
                QVERIFY(mostrato(w.optTipoLiquidazione[i]));
                QVERIFY2(std::abs(o.center().y() - f.top() - cornici[i]->fontMetrics().height() / 2) <= 6,
                         qPrintable(QString::number(i)));
                if (aiuti) {
                    const QRect h = inFinestra(w.pctHelp[aiuto[i]]);
                    QVERIFY(mostrato(w.pctHelp[aiuto[i]]));
                    QVERIFY2(f.contains(h) && o.left() > h.right(), qPrintable(QString::number(i)));
                    posti << h.left() - f.left();
                } else {
                    QVERIFY(w.pctHelp[aiuto[i]]->isHidden());
                    QCOMPARE(o.left() - f.left(), posti.value(i));
                }
            }
        }
    }

    void relazioneIntera()
    {
        // The longest relationship of the list reads whole in the closed
        // list, on a small screen.
        RisposteMessaggi risposte;
        nuovaPratica(true);
        CalcoloVizar w;
        w.intTipoPratica = 1;
        w.bVizarDaMorte = true;
        w.Form_Load();
        w.resize(1352, 730);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtDataSinistro->ImpostaTesto(QStringLiteral("15-09-2025"));
        w.cboTabella->setCurrentIndex(CercaInElenco(
            w.cboTabella, QStringLiteral("MACROpermanente - Tabella Unica Nazionale 2025 (D.P.R. 12/2025)"), false));
        w.cmdTab_Click(2);
        QComboBox *c = w.cboCategoriaDanneggiati;
        QVERIFY(c->count() > 0);
        int lunga = 0;
        for (int i = 1; i < c->count(); ++i)
            if (c->itemText(i).size() > c->itemText(lunga).size())
                lunga = i;
        c->setCurrentIndex(lunga);
        QCoreApplication::processEvents();
        QVERIFY(mostrato(c));
        QCOMPARE(tagliato(c), QString());
        w.bPraticaModificata = false;
    }

    void colonneAllaPrimaVista()
    {
        // The grids' six columns fill their grid the first time their page
        // is shown, and again at every size the window takes afterwards
        // (maximised, restored, a small screen), whichever page is shown.
        RisposteMessaggi risposte;
        nuovaPratica(false);
        CalcoloVizar w;
        w.Form_Load();
        w.txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w.resize(1352, 730);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto verifica = [&w](QTableWidget *g, const QString &quando) {
            QString difetto;
            int somma = 0;
            for (int c = 0; c < 6; ++c) {
                if (g->columnWidth(c) <= 20)
                    difetto += QStringLiteral(" colonna %1 di %2 px").arg(c).arg(g->columnWidth(c));
                somma += g->columnWidth(c);
            }
            if (std::abs(somma - g->viewport()->width()) > 6)
                difetto += QStringLiteral(" colonne %1 px su %2").arg(somma).arg(g->viewport()->width());
            return difetto.isEmpty() ? QString() : g->objectName() + QLatin1Char(' ') + quando + QLatin1Char(':') + difetto;
        };
        QStringList difetti;
        for (const QSize &misura : {QSize(1352, 730), QSize(1900, 1026), QSize(1584, 950), QSize(1352, 730)}) {
            // Resized while another page is shown, then the grid's page.
            w.cmdTab_Click(0);
            w.resize(misura);
            QCoreApplication::processEvents();
            for (QTableWidget *g : {w.grdDanniMateriali, w.grdAcconti}) {
                const QString dove = QStringLiteral("%1x%2").arg(misura.width()).arg(misura.height());
                w.cmdTab_Click(g == w.grdAcconti ? 6 : 4);
                QCoreApplication::processEvents();
                difetti << verifica(g, QStringLiteral("alla vista a ") + dove);
                // Resized while the grid is shown.
                w.resize(misura + QSize(-120, -40));
                QCoreApplication::processEvents();
                difetti << verifica(g, QStringLiteral("ridotta da ") + dove);
                w.resize(misura);
                QCoreApplication::processEvents();
                difetti << verifica(g, QStringLiteral("di nuovo a ") + dove);
            }
        }
        // A window opened on a grid's page: the grid's first show is the window's.
        for (QTableWidget *g : {w.grdDanniMateriali, w.grdAcconti}) {
            CalcoloVizar n;
            n.Form_Load();
            n.txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
            QTableWidget *gn = g == w.grdAcconti ? n.grdAcconti : n.grdDanniMateriali;
            n.cmdTab_Click(g == w.grdAcconti ? 6 : 4);
            // The expenses at a size of their own, the advances where the window places itself.
            if (g == w.grdDanniMateriali)
                n.resize(1584, 950);
            n.show();
            QVERIFY(QTest::qWaitForWindowExposed(&n));
            QCoreApplication::processEvents();
            difetti << verifica(gn, QStringLiteral("aperta sulla sua pagina"));
            n.bPraticaModificata = false;
        }
        difetti.removeAll(QString());
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
    }

    void intervalliDelDanneggiato_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("resta");
        QTest::addColumn<QString>("messaggio");
        const QString fuori = QStringLiteral("Il valore indicato (%1) è fuori dall'intervallo ammesso (da 0 a %2)");
        QTest::newRow("età 100") << "txtEtà" << "100" << "100" << "";
        // Beyond the range: the field goes back to what it held, the message
        // names what was typed.
        QTest::newRow("età 101") << "txtEtà" << "101" << "" << fuori.arg("101", "100");
        QTest::newRow("mesi 11") << "txtMesi" << "11" << "11" << "";
        QTest::newRow("mesi 12") << "txtMesi" << "12" << "" << fuori.arg("12", "11");
        QTest::newRow("colpa 99") << "txtConcorsoDanneggiato" << "99" << "99" << "";
        QTest::newRow("colpa 150") << "txtConcorsoDanneggiato" << "150" << "0" << fuori.arg("150", "99");
        QTest::newRow("colpa 100") << "txtConcorsoDanneggiato" << "100" << "0" << fuori.arg("100", "99");
        QTest::newRow("colpa 99,5") << "txtConcorsoDanneggiato" << "99,5" << "0" << fuori.arg("99,5", "99");
        QTest::newRow("colpa 50,5") << "txtConcorsoDanneggiato" << "50,5" << "0"
                                    << "Il valore indicato (50,5) non è ammesso: il campo accetta numeri interi da 0 a 99";
        QTest::newRow("colpa 25,") << "txtConcorsoDanneggiato" << "25," << "25" << "";
        // A letter is no part of a number: refused with a message, not dropped.
        QTest::newRow("colpa con lettere") << "txtConcorsoDanneggiato" << "2a" << "0"
                                           << "Il valore indicato (2a) non è ammesso: il campo accetta numeri interi da 0 a 99";
    }
    void intervalliDelDanneggiato()
    {
        // Typed as a user types: a key that would leave the range is refused.
        QFETCH(QString, campo);
        QFETCH(QString, scritto);
        QFETCH(QString, resta);
        QFETCH(QString, messaggio);
        RisposteMessaggi risposte;
        nuovaPratica(false);
        CalcoloVizar w;
        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLineEdit *t = w.campo(campo);
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, scritto);
        QCOMPARE(t->text(), resta);
        QCoreApplication::processEvents();
        QCOMPARE(risposte.ultimoTesto(), messaggio);
        if (campo == QLatin1String("txtConcorsoDanneggiato"))
            QCOMPARE(w.txtResponsabilitaDanneggiante->text(), QString::number(100 - resta.toInt()));
        // Emptied first (the fault then reads 0), then typed: as typed.
        risposte.svuota();
        Digita(t, scritto);
        QCOMPARE(t->text(), resta);
        QCoreApplication::processEvents();
        QCOMPARE(risposte.ultimoTesto(), messaggio);
    }

    void valoreScrittoFuoriIntervallo()
    {
        // Written by code, a fault out of range is put back: the share never
        // leaves 1 to 100.
        RisposteMessaggi risposte;
        nuovaPratica(false);
        CalcoloVizar w;
        w.Form_Load();
        w.txtConcorsoDanneggiato->setText(QStringLiteral("30"));
        w.txtConcorsoDanneggiato->setText(QStringLiteral("150"));
        QCOMPARE(w.txtConcorsoDanneggiato->text(), QStringLiteral("30"));
        QCOMPARE(w.txtResponsabilitaDanneggiante->text(), QStringLiteral("70"));
        w.txtEtà->setText(QStringLiteral("-4"));
        QVERIFY(w.txtEtà->text().isEmpty());
    }

    void zeroComeCampoVuoto()
    {
        // Days and counts show 0 as an empty field, typed, written or loaded.
        RisposteMessaggi risposte;
        nuovaPratica(false);
        auto w = std::make_unique<CalcoloVizar>();
        w->Form_Load();
        for (QLineEdit *t : {w->txtGiorniITA, w->txtGiorniITP[1], w->txtGiorniDegenza, w->txtNumeroInterventi, w->txtDPGiorniIT[2]}) {
            t->setText(QStringLiteral("0"));
            QVERIFY2(t->text().isEmpty(), qPrintable(t->objectName()));
        }
        w->txtGiorniITA->setText(QStringLiteral("10"));
        w->txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w->RegistraPratica();
        QVERIFY(!w->bPraticaModificata);
        m_archivio->db().execute(QStringLiteral("UPDATE Pratiche SET GiorniITA = 0, GiorniITP2 = 0, GiorniDegenza = 0, "
                                                "InterventiChirurgici = 0, PercentualeITP3 = 0"));
        w = std::make_unique<CalcoloVizar>();
        w->Form_Load();
        for (QLineEdit *t : {w->txtGiorniITA, w->txtGiorniITP[1], w->txtGiorniDegenza, w->txtNumeroInterventi, w->txtPercentualeITP[2]})
            QVERIFY2(t->text().isEmpty(), qPrintable(t->objectName()));
    }

    void rifiutoDeiValoriNonRegistrabili_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("scheda");
        QTest::addColumn<QString>("didascalia");
        QTest::newRow("nascita") << "txtDataDiNascita" << "31-02-2020" << 0 << "Data di nascita";
        QTest::newRow("sinistro") << "txtDataSinistro" << "30-02-2021" << 0 << "Data del sinistro";
        QTest::newRow("liquidazione") << "txtDataLiquidazione" << "00-13-2024" << 0 << "Data di liquidazione";
        QTest::newRow("importo") << "txtAltriDanniImportoE(0)" << "abc" << 5 << "A)";
        QTest::newRow("reddito") << "txtRedditoEffettivo(0)" << "12,3,4" << 3 << "Reddito";
    }
    void rifiutoDeiValoriNonRegistrabili()
    {
        // Never a silent Null or 0: the save stops on the field, names it,
        // shows its page and puts the focus on it; nothing is written.
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        QFETCH(int, scheda);
        QFETCH(QString, didascalia);
        RisposteMessaggi risposte;
        nuovaPratica(false);
        CalcoloVizar w;
        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtDataSinistro->ImpostaTesto(QStringLiteral("15-06-2020"));
        w.cmdTab_Click(7);
        QLineEdit *t = w.campo(campo);
        if (auto *d = qobject_cast<CampoData *>(t))
            d->ImpostaTesto(testo);
        else
            t->setText(testo);
        QCOMPARE(t->text(), testo);
        risposte.svuota();
        w.cmdPulsante_Nuovo[1]->click();
        QCOMPARE(risposte.messaggi().size(), 1);
        QVERIFY2(risposte.ultimoTesto().contains(didascalia) && risposte.ultimoTesto().contains(testo.trimmed()),
                 qPrintable(risposte.ultimoTesto()));
        if (scheda)
            QCOMPARE(w.stkSchede->currentIndex(), scheda);
        QCOMPARE(QApplication::focusWidget(), t);
        nienteRegistrato(w, 0);
    }

    void numeroPresoDaUnAltro()
    {
        // Another user saved the same number first: "Pratica già inserita",
        // not the archive's own words, and nothing written.
        RisposteMessaggi risposte;
        nuovaPratica(false);
        CalcoloVizar w;
        w.Form_Load();
        w.txtGiorniITA->setText(QStringLiteral("10"));
        m_archivio->db().execute(QStringLiteral("INSERT INTO Pratiche (IDPratica, NumeroPratica, AnnoPratica, ProgressivoPratica, "
                                                "TipoPratica, VizarDaMorte) VALUES (7, 12, 2020, 1, 0, 0)"));
        w.RegistraPratica();
        QCOMPARE(risposte.ultimoTesto(), QStringLiteral("Pratica già inserita"));
        QCOMPARE(int(risposte.messaggi().last().tipo), int(TipoMessaggio::Avviso));
        nienteRegistrato(w, 1);
    }

    void pannelloDelRisultato()
    {
        // After "Calcola" the panel reads as a table: each row's caption
        // beside its euro and lire amounts, under the EURO and LIRE heads.
        RisposteMessaggi risposte;
        nuovaPratica(false);
        CalcoloVizar w;
        w.Form_Load();
        compila(w, 0, false);
        w.optIndiceISTAT[0]->setChecked(true);   // the shipped archive holds the FOI indices
        w.resize(1352, 730);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cmdTab_Click(8);
        QCoreApplication::processEvents();
        const int euro = inFinestra(w.lblRivalutazione[0]).center().x(), lire = inFinestra(w.lblRivalutazione[1]).center().x();
        const std::pair<int, int> righe[] = {{2, 0}, {4, 2}, {5, 3}, {6, 4}, {3, 1}, {7, 5}, {8, 6}};
        for (const auto &[etichetta, importo] : righe) {
            const QRect d = inFinestra(w.lblRivalutazione[etichetta]), e = inFinestra(w.txtImportoE[importo]),
                        l = inFinestra(w.txtImporto[importo]);
            QVERIFY2(std::abs(d.center().y() - e.center().y()) <= 4 && std::abs(e.center().y() - l.center().y()) <= 4,
                     qPrintable(w.lblRivalutazione[etichetta]->text()));
            QVERIFY(d.right() < e.left() && e.right() < l.left());
            QVERIFY(e.left() <= euro && euro <= e.right() && l.left() <= lire && lire <= l.right());
        }
        QCOMPARE(w.lblRivalutazione[0]->text(), QStringLiteral("EURO"));
        QCOMPARE(w.lblRivalutazione[4]->text(), QStringLiteral("B1) Interessi"));
        QCOMPARE(w.lblRivalutazione[11]->text(), QStringLiteral("maturati al 01-02-2024"));
        QVERIFY(w.lblRivalutazione[10]->text().startsWith(QStringLiteral("Capitale = ")));
        QVERIFY2(!w.txtImportoE[6]->text().isEmpty(), qPrintable(QString::number(risposte.messaggi().size()) + risposte.ultimoTesto()));
    }

    void avvisoIndiciNonAggiornati()
    {
        // A revaluation that had to use an index older than its month shows
        // the notice, in its frame, on the revaluation page; an up-to-date
        // one hides it.
        RisposteMessaggi risposte;
        m_archivio->db().execute(QStringLiteral("DELETE FROM IndiciCostoVita WHERE Anno >= 2021"));
        nuovaPratica(false);
        CalcoloVizar w;
        w.Form_Load();
        compila(w, 0, false);
        w.optIndiceISTAT[0]->setChecked(true);
        w.chkNonCalcolareAestimatio->setChecked(false);
        w.optApplicaRivalutazione[0]->setChecked(true);
        w.bApplicaRivalutazione = true;
        // No advance after the liquidation dates below: the window refuses
        // a liquidation before a payment.
        for (int r = 1; r <= w.grdAcconti->rowCount(); ++r)
            for (int c = 1; c <= 5; ++c)
                CellaGriglia(w.grdAcconti, r, c, QString());
        w.txtDataLiquidazione->ImpostaTesto(QStringLiteral("01-11-2020"));
        QVERIFY2(w.Calcola(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(w.shpMessaggio->isHidden());
        w.txtDataLiquidazione->ImpostaTesto(QStringLiteral("01-06-2021"));
        QVERIFY2(w.Calcola(), qPrintable(risposte.ultimoTesto()));
        QVERIFY(!w.shpMessaggio->isHidden());
        QVERIFY2(w.lblMessaggio->text().startsWith(QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ")),
                 qPrintable(w.lblMessaggio->text()));
    }

private:
    std::unique_ptr<ArchivioCalcolo> m_archivio;
};

QTEST_MAIN(TestPagineCalcolo)
#include "tst_paginecalcolo.moc"
