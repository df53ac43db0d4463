/*
 * Supplies the text model, the grid helpers and the window behaviour that the table windows share.
 * A window fills a ModelloTesti, shows it through NuovaGriglia and keeps its columns readable with
 * the width helpers. Window placement is handed to ApplicaPosizioneFinestra. The hooks live in one
 * object returned by ServiziTabelle and are looked up at the moment of use, so they can be set
 * after a window has been built.
 */
#include "tables/FinestreTabelle.h"

#include "db/AccessoArchivio.h"
#include "ui/Word.h"
#include "ui/FinestrePreferenze.h"
#include "core/Funzioni.h"
#include "ui/PosizioneFinestre.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

ModelloTesti::ModelloTesti(QStringList colonne, QObject *parent) : QAbstractTableModel(parent), m_colonne(std::move(colonne)) {}

void ModelloTesti::impostaRighe(QVector<QStringList> righe)
{
    beginResetModel();
    m_righe = std::move(righe);
    // Backgrounds are keyed by row number and would colour unrelated rows after a replacement.
    // Alignments are keyed by column and stay.
    m_sfondi.clear();
    endResetModel();
}

void ModelloTesti::aggiungiRiga(const QStringList &celle)
{
    const int n = static_cast<int>(m_righe.size());
    beginInsertRows({}, n, n);
    m_righe.append(celle);
    endInsertRows();
}

void ModelloTesti::rimuoviRiga(int riga)
{
    if (riga < 0 || riga >= m_righe.size())
        return;
    beginRemoveRows({}, riga, riga);
    m_righe.removeAt(riga);
    QHash<int, QColor> sfondi;
    // Rows below the removed one move up, so their colours must move with them: after removing row
    // 3, the colour of row 5 is stored under 4 and that of row 3 is dropped.
    for (auto it = m_sfondi.cbegin(); it != m_sfondi.cend(); ++it)
        if (it.key() != riga)
            sfondi.insert(it.key() > riga ? it.key() - 1 : it.key(), it.value());
    m_sfondi = sfondi;
    endRemoveRows();
}

void ModelloTesti::impostaSfondoRiga(int riga, const QColor &c)
{
    // Colour a row after impostaRighe, which clears the backgrounds.
    m_sfondi.insert(riga, c);
    emit dataChanged(index(riga, 0), index(riga, columnCount() - 1));
}

QString ModelloTesti::testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= m_righe.size())
        return {};
    // value gives an empty text when the row has fewer cells than the model has columns.
    return m_righe.at(riga).value(colonna);
}

QVariant ModelloTesti::data(const QModelIndex &i, int ruolo) const
{
    if (!i.isValid())
        return {};
    switch (ruolo) {
    case Qt::DisplayRole:
        return testo(i.row(), i.column());
    case Qt::TextAlignmentRole:
        // A horizontal flag alone would leave the text at the top of the cell, so the vertical
        // centring is added here. Columns with no alignment set fall back to the view's default.
        if (m_allineamenti.contains(i.column()))
            return QVariant::fromValue(m_allineamenti.value(i.column()) | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        if (m_sfondi.contains(i.row()))
            return m_sfondi.value(i.row());
        return {};
    default:
        return {};
    }
}

QVariant ModelloTesti::headerData(int sezione, Qt::Orientation o, int ruolo) const
{
    if (ruolo == Qt::DisplayRole && o == Qt::Horizontal)
        return m_colonne.value(sezione);
    if (ruolo == Qt::TextAlignmentRole && o == Qt::Horizontal)
        return QVariant::fromValue(m_titoliACapo ? Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap) : Qt::Alignment(Qt::AlignCenter));
    return {};
}

QTableView *NuovaGriglia(QWidget *parent, const QString &nome, ModelloTesti *modello)
{
    auto *g = new QTableView(parent);
    g->setObjectName(nome);
    g->setModel(modello);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    return g;
}

int LarghezzaMinimaColonna(QTableView *griglia, int colonna)
{
    // QTableView redeclares sizeHintForColumn as protected; the base class has it public, and the
    // virtual call still reaches the table's own version.
    const int testo = static_cast<const QAbstractItemView *>(griglia)->sizeHintForColumn(colonna);
    return std::max(testo, griglia->horizontalHeader()->sectionSizeHint(colonna));
}

void LarghezzaColonnaLeggibile(QTableView *griglia, int colonna, int larghezza)
{
    griglia->setColumnWidth(colonna, std::max(larghezza, LarghezzaMinimaColonna(griglia, colonna)));
}

int PrimaRigaVisibile(const QTableView *griglia)
{
    // rowAt gives -1 when no row lies at the top, as in an empty grid; 0 is returned then.
    const int r = griglia->rowAt(0);
    return r < 0 ? 0 : r;
}

void MostraDallaRiga(QTableView *griglia, int riga)
{
    // The scroll value is used as a row number, which holds while the grid scrolls by item and not
    // by pixel.
    if (riga >= 0 && riga < griglia->model()->rowCount())
        griglia->verticalScrollBar()->setValue(riga);
}

namespace {
class FiltroCtrlS : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            auto *w = qobject_cast<QWidget *>(parent());
            // The filter sees the key presses of the whole application, so the target must be this
            // window or a widget inside it. The keypad flag is ignored; any other extra modifier,
            // as in Ctrl+Shift+S, lets the key pass.
            if (k->key() == Qt::Key_S && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && w &&
                (o == w || w->isAncestorOf(qobject_cast<QWidget *>(o)))) {
                if (ServiziTabelle().preferenzeStampa) {
                    ServiziTabelle().preferenzeStampa(w);
                } else {
                    Pref_Stampe preferenze(w);
                    preferenze.exec();
                }
                return true;
            }
        }
        return false;
    }
};
} // namespace

void GestisciCtrlS(QWidget *finestra)
{
    // The window owns the filter, so the filter is destroyed with it and Qt then stops calling it.
    qApp->installEventFilter(new FiltroCtrlS(finestra));
}

void AggiungiPulsanti(QWidget *finestra, QLayout *riga, QPushButton **pulsanti, const QStringList &didascalie,
                      const std::function<void(int)> &clic)
{
    for (int i = 0; i < didascalie.size(); ++i) {
        auto *b = new QPushButton(didascalie.at(i), finestra);
        b->setObjectName(QStringLiteral("cmdMenu(%1)").arg(i));
        // In a dialog an auto-default button would be pressed by Enter from another field.
        b->setAutoDefault(false);
        riga->addWidget(b);
        // The lambda keeps its own copy of clic, and the connection ends with the window. The
        // array pulsanti must have room for one pointer per caption.
        QObject::connect(b, &QPushButton::clicked, finestra, [clic, i] { clic(i); });
        pulsanti[i] = b;
    }
}

void ColoreBottoniAlPassaggio(QWidget *finestra)
{
    finestra->setStyleSheet(finestra->styleSheet() + QStringLiteral("QPushButton:hover { background-color: #E0E0E0; }"));
}

void PosizionaFinestraTabella(QWidget *finestra, QSize progettoTwips)
{
    ApplicaPosizioneFinestra(finestra, VarianteFinestra::B, progettoTwips);
}

void PosizionaFinestraAQuota(QWidget *finestra)
{
    const QScreen *s = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    const double quota = s && s->geometry().width() >= 1024 ? 0.9 : 0.95;
    PosizionaFinestraAQuota(finestra, quota, quota);
}

void PosizionaFinestraAQuota(QWidget *finestra, double quotaLarghezza, double quotaAltezza)
{
    ApplicaPosizioneFinestra(finestra, VarianteFinestra::C, {}, true, [=](QWidget *w) {
        const QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!s)
            return;
        const QRect g = s->availableGeometry();
        const QSize d(static_cast<int>(g.width() * quotaLarghezza), static_cast<int>(g.height() * quotaAltezza));
        w->resize(d);
        // On an available area of 1920 x 1040 with both shares at 0.9 the window becomes 1728 x
        // 936, placed 96 and 52 pixels in. Adding g.x() and g.y() keeps it on its own screen when
        // that screen does not start at 0.
        w->move(g.x() + (g.width() - d.width()) / 2, g.y() + (g.height() - d.height()) / 2);
    });
}

ServiziFinestreTabelle &ServiziTabelle()
{
    static ServiziFinestreTabelle s;
    return s;
}

bool UtilizzaWordTabelle()
{
    if (ServiziTabelle().utilizzaWord)
        return ServiziTabelle().utilizzaWord();
    return UtilizzaWord();
}

void FinestraTabella::keyPressEvent(QKeyEvent *e)
{
    // QDialog would close on this key; accepting it here also keeps it from reaching the parent
    // widget.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
