#include "tables/TabMacropermanente.h"

#include "db/Archivio.h"
#include "ui/Segnalazioni.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"
#include "tables/StampeTabelle.h"
#include "tables/DatiTabelle.h"
#include "tables/FoglioEuroLire.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QStringList ColonneFoglioPunti()
{
    QStringList c{QStringLiteral("Invalidità"), QStringLiteral("Punto rivalutato")};
    for (int a = 1; a <= 100; ++a)
        c << QString::number(a);
    return c;
}

TabMacropermanente::TabMacropermanente(QWidget *parent) : FinestraTabella(parent)
{
    setObjectName(QStringLiteral("TabMacropermanente"));
    setWindowTitle(QStringLiteral("Tabella Unica Nazionale 2006"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    grdTabellaDB = new FoglioEuroLire(QStringLiteral("grdTabellaDB"), ColonneFoglioPunti(), this);
    v->addWidget(grdTabellaDB, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    AggiungiPulsanti(this, h, cmdMenu, {QStringLiteral("Visualizza/&Stampa"), QStringLiteral("C&hiudi")}, [this](int i) { cmdMenu_Click(i); });
    h->addStretch();
    v->addLayout(h);
    ColoreBottoniAlPassaggio(this);
}

bool TabMacropermanente::Form_Load()
{
    try {
        QString didascalia = strTabella;
        didascalia.replace(QLatin1Char('_'), QLatin1Char(' '));
        setWindowTitle(didascalia);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        strTabella = QStringLiteral("DB_") + strTabella;
        const auto righe = LeggiTabellaPunti(dbArchivio(), strTabella);
        QGuiApplication::restoreOverrideCursor();
        if (!righe) {
            MessaggioAvviso(righe.messaggio());
            return false;
        }
        grdTabellaDB->riempiPunti(*righe);
        for (int i = 0; i < 2; ++i)
            for (int c = 1; c < 102; ++c)
                grdTabellaDB->foglio(i)->impostaAllineamento(c, Qt::AlignRight);
        // 1300 and 1320 twips, widened where a heading or a figure needs more.
        for (int i = 0; i < 2; ++i) {
            QTableView *vista = grdTabellaDB->vista(i);
            LarghezzaColonnaLeggibile(vista, 1, 87);
            for (int c = 2; c < 102; ++c)
                LarghezzaColonnaLeggibile(vista, c, i == 1 ? 88 : vista->columnWidth(c));
        }
        grdTabellaDB->setCurrentIndex(0);
        PosizionaFinestraAQuota(this);
        return true;
    } catch (const std::exception &e) {
        QGuiApplication::restoreOverrideCursor();
        MostraErroreProcedura(e, QStringLiteral("TabMacropermanente"), QStringLiteral("Form_Load"), __LINE__);
        return false;
    }
}

void TabMacropermanente::cmdMenu_Click(int indice)
{
    if (indice == 1) {
        close();
        return;
    }
    try {
        const bool euro = grdTabellaDB->euro();
        const QString tabella = strTabella;
        AnteprimaStampa anteprima(OpzioniStampaMacropermanente(tabella), [=](Impaginatore &vp) {
            CreaProspettoMacropermanente(vp, dbArchivio(), tabella, euro);
        }, this);
        MostraAnteprima(anteprima);
    } catch (const std::exception &e) {
        MostraErroreProcedura(e, QStringLiteral("TabMacropermanente"), QStringLiteral("cmdMenu_Click"), __LINE__);
    }
}
