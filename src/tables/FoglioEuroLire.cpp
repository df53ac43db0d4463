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
