/*
 * Shows the same rows on two tabs, one in euro and one in lire, each tab a ModelloTesti with its
 * own grid. riempiPunti builds both sets of rows in a single pass and then replaces the contents
 * of both models.
 */
#include "tables/FoglioEuroLire.h"

#include <QTableView>

FoglioEuroLire::FoglioEuroLire(const QString &nome, const QStringList &colonne, QWidget *parent) : QTabWidget(parent)
{
    setObjectName(nome);
    setTabPosition(QTabWidget::South);
    const QString fogli[2] = {QStringLiteral("Euro"), QStringLiteral("Lire")};
    for (int i = 0; i < 2; ++i) {
        m_modelli[i] = new ModelloTesti(colonne, this);
        m_viste[i] = NuovaGriglia(this, nome + QLatin1Char('_') + fogli[i], m_modelli[i]);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(8);
        m_viste[i]->setFont(f);
        addTab(m_viste[i], fogli[i]);
    }
}

void FoglioEuroLire::riempiPunti(const std::vector<RigaTabellaPunti> &righe)
{
    QVector<QStringList> euro, lire;
    for (const RigaTabellaPunti &r : righe) {
        QStringList e{QString::number(r.Invalidità)}, l{QString::number(r.Invalidità)};
        // Appends one cell to both rows at once, so the two sheets keep the same columns; the lire
        // text is worked out from the euro amount.
        const auto cella = [&](const std::optional<double> &v) {
            e << (v ? TestoEuro(*v) : QString());
            l << (v ? TestoLireDaEuroAlCentesimo(*v) : QString());
        };
        cella(r.PuntoRivalutato);
        for (const auto &v : r.età)
            cella(v);
        euro << e;
        lire << l;
    }
    m_modelli[0]->impostaRighe(euro);
    m_modelli[1]->impostaRighe(lire);
}
