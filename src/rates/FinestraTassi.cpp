/*
 * Gives the rate, index and converter windows one life cycle: built under a name, optionally run
 * modally in a local event loop, and closed through closeEvent. That method asks the virtual hooks
 * about unstored values, then saves the placement and emits chiusa, the signal that also ends the
 * modal loop. suggerimento and invioAvanza both install the same event filter, which tells their
 * widgets apart by the hint table. The free functions prepare, fill and colour the read-only
 * grids.
 */
#include "rates/FinestraTassi.h"

#include "core/Applicazione.h"
#include "ui/DomandaChiusura.h"
#include "ui/Messaggi.h"
#include "ui/PosizioneFinestre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTableWidget>

FinestraTassi::FinestraTassi(const QString &nome, bool modale, QWidget *parent)
    : QWidget(parent, modale ? Qt::Dialog : Qt::Widget), m_modale(modale)
{
    setObjectName(nome);
    // Without tracking, move events would come only with a button held, and mouseMoveEvent could
    // not clear a hint once the pointer is off the button.
    setMouseTracking(true);
}

void FinestraTassi::eseguiModale()
{
    setWindowFlag(Qt::Dialog, true);
    setWindowModality(Qt::ApplicationModal);
    QPointer<FinestraTassi> io(this);
    QEventLoop ciclo;
    connect(this, &FinestraTassi::chiusa, &ciclo, &QEventLoop::quit);
    // A window deleted without a close event ends the loop too; otherwise the caller would wait
    // forever.
    connect(this, &QObject::destroyed, &ciclo, &QEventLoop::quit);
    show();
    ciclo.exec();
}

QStatusBar *FinestraTassi::creaBarraStato()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    return StatusBar;
}

void FinestraTassi::suggerimento(QAbstractButton *pulsante, const QString &testo)
{
    StileCoperturaPulsante(pulsante);
    // Being in this table also exempts the button from the Enter handling in eventFilter.
    m_suggerimenti.insert(pulsante, testo);
    pulsante->installEventFilter(this);
}

void FinestraTassi::invioAvanza(QWidget *campo)
{
    campo->installEventFilter(this);
}

bool FinestraTassi::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::Enter && StatusBar && m_suggerimenti.contains(obj)) {
        StatusBar->showMessage(m_suggerimenti.value(obj));
    } else if (e->type() == QEvent::KeyPress && !m_suggerimenti.contains(obj)) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

void FinestraTassi::mouseMoveEvent(QMouseEvent *e)
{
    if (StatusBar)
        StatusBar->clearMessage();
    QWidget::mouseMoveEvent(e);
}

void FinestraTassi::keyPressEvent(QKeyEvent *e)
{
    if (bEscChiude && e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FinestraTassi::closeEvent(QCloseEvent *e)
{
    if (!m_chiusa && !ChiusuraConsentita(modificheDaRegistrare(), domandaChiusura(), [this] { return registraModifiche(); })) {
        e->ignore();
        return;
    }
    // Saving and signalling happen once; a repeated close goes straight to accept. The frame is
    // closed by a queued call, so after this event has been handled.
    if (!m_chiusa) {
        m_chiusa = true;
        SalvaPosizioneFinestra(this);
        emit chiusa();
        // Inside the main window the frame goes with its window.
        if (auto *riquadro = qobject_cast<QMdiSubWindow *>(parentWidget()))
            QMetaObject::invokeMethod(riquadro, &QWidget::close, Qt::QueuedConnection);
    }
    e->accept();
    QWidget::closeEvent(e);
}

void StileCoperturaPulsante(QAbstractButton *pulsante)
{
    pulsante->setStyleSheet(QStringLiteral("QPushButton:hover { background: #E0E0E0; }"));
}

void PreparaGriglia(QTableWidget *griglia, const QStringList &colonne, bool selezioneMultipla)
{
    griglia->setColumnCount(colonne.size());
    griglia->setHorizontalHeaderLabels(colonne);
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setSelectionMode(selezioneMultipla ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    griglia->verticalHeader()->setVisible(false);
    griglia->verticalHeader()->setDefaultSectionSize(griglia->fontMetrics().height() + 6);
}

void AggiungiRigaGriglia(QTableWidget *griglia, const QStringList &celle)
{
    const int r = griglia->rowCount();
    griglia->insertRow(r);
    // Stops at the shorter list: of five texts for four columns the fifth is dropped, while
    // missing texts leave cells without an item, which ColoraRigaGriglia skips.
    for (int c = 0; c < celle.size() && c < griglia->columnCount(); ++c)
        griglia->setItem(r, c, new QTableWidgetItem(celle[c]));
}

void MostraUltimaPagina(QTableWidget *griglia)
{
    if (griglia->rowCount() == 0)
        return;
    // NoUpdate makes the row current without selecting it, so a freshly filled grid has no
    // selected row.
    griglia->setCurrentCell(griglia->rowCount() - 1, 0, QItemSelectionModel::NoUpdate);
    griglia->scrollToBottom();
}

void ColoraRigaGriglia(QTableWidget *griglia, int riga, const QColor &colore)
{
    for (int c = 0; c < griglia->columnCount(); ++c)
        if (QTableWidgetItem *i = griglia->item(riga, c))
            i->setBackground(colore);
}

QColor ColoreUtente() { return QColor(0xFF, 0xFF, 0x80); }
