/*
 * Shows one points-by-age table as ten stacked grids, each a ModelloTesti with its own view. The
 * constructor builds the pairs and ties their scroll bars together, riempi replaces every model's
 * rows, and testi copies them back out for printing. Minimum column widths are measured on
 * construction and after each fill, and resizeEvent combines them with the stored shares.
 */
#include "tables/FasceTabellaPunti.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

FasceTabellaPunti::FasceTabellaPunti(const QString &nomeGriglie, QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(nomeGriglie);
    for (int i = 0; i < 10; ++i) {
        QStringList colonne{QStringLiteral("Invalidità")};
        // For i = 3 the headings run from 31 to 40, so column c of grid i stands for age 10i + c.
        for (int a = 10 * i + 1; a <= 10 * i + 10; ++a)
            colonne << QString::number(a);
        m_modelli[i] = new ModelloTesti(colonne, this);
        for (int c = 1; c <= 10; ++c)
            m_modelli[i]->impostaAllineamento(c, Qt::AlignRight);
        m_modelli[i]->impostaAllineamento(0, Qt::AlignCenter);
        m_griglie[i] = NuovaGriglia(this, QStringLiteral("%1(%2)").arg(nomeGriglie).arg(i), m_modelli[i]);
        addWidget(m_griglie[i]);
        // Scrolling one grid brings every grid of the set to the same row.
        connect(m_griglie[i]->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, i](int v) {
            // setValue makes the other bars emit valueChanged too; the flag stops their handlers
            // from starting the same round again.
            if (m_allinea)
                return;
            m_allinea = true;
            for (int j = 0; j < 10; ++j)
                if (j != i)
                    m_griglie[j]->verticalScrollBar()->setValue(v);
            m_allinea = false;
        });
    }
    setCurrentIndex(0);
    // The grids are still empty here, so this measures the headings and gives a resize before the
    // first fill usable minimums.
    misuraColonne();
}

void FasceTabellaPunti::riempi(const std::vector<RigaTabellaPunti> &righe, const std::function<QString(double)> &formato)
{
    for (int i = 0; i < 10; ++i) {
        QVector<QStringList> r;
        r.reserve(static_cast<qsizetype>(righe.size()));
        for (const RigaTabellaPunti &riga : righe) {
            QStringList celle{QString::number(riga.Invalidità)};
            for (int a = 10 * i + 1; a <= 10 * i + 10; ++a) {
                // età starts at age 1, hence a - 1: age 31 is element 30.
                const auto &v = riga.età[a - 1];
                celle << (v ? formato(*v) : QString());
            }
            r << celle;
        }
        m_modelli[i]->impostaRighe(std::move(r));
    }
    misuraColonne();
}

void FasceTabellaPunti::mostraFascia(int fascia)
{
    if (fascia >= 0 && fascia < 10)
        setCurrentIndex(fascia);
}

GriglieFasce FasceTabellaPunti::testi() const
{
    GriglieFasce g;
    for (int i = 0; i < 10; ++i)
        for (const QStringList &r : m_modelli[i]->righe())
            g[i] << r;
    return g;
}

void FasceTabellaPunti::impostaQuote(double primaColonna, double altreColonne, double margineUltima)
{
    // The shares are only stored; they reach the columns at the next resize event.
    m_quotaPrima = primaColonna;
    m_quotaAltre = altreColonne;
    m_margineUltima = margineUltima;
}

void FasceTabellaPunti::resizeEvent(QResizeEvent *e)
{
    QStackedWidget::resizeEvent(e);
    // Shares of the grid's width; the last column takes the rest (never
    // below zero), less room for the scroll bar.
    const double w = width();
    const double margine = m_margineUltima / 15.0; // twips to pixels at 96 dpi
    for (int i = 0; i < 10; ++i) {
        QTableView *g = m_griglie[i];
        int somma = 0;
        for (int c = 0; c < 10; ++c) {
            // At width 1000 the default shares give 80 pixels, then nine times 89, 881 in all; the
            // last column gets 1000 - 881 - 18.67, cut to 100. A column whose contents need more
            // takes its measured minimum instead.
            const int l = std::max(static_cast<int>(w * (c == 0 ? m_quotaPrima : m_quotaAltre)), m_minime[i][c]);
            g->setColumnWidth(c, l);
            somma += l;
        }
        g->setColumnWidth(10, std::max({0, static_cast<int>(w - somma - margine), m_minime[i][10]}));
    }
}

void FasceTabellaPunti::misuraColonne()
{
    for (int i = 0; i < 10; ++i)
        for (int c = 0; c <= 10; ++c)
            m_minime[i][c] = LarghezzaMinimaColonna(m_griglie[i], c);
}
