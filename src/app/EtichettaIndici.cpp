#include "app/EtichettaIndici.h"

#include <QApplication>

StatoEtichettaIndici CalcolaEtichettaIndici(const QString &dataAggiornamento, const QDate &oggi)
{
    StatoEtichettaIndici s;
    s.testo = QStringLiteral("Gli indici e i tassi sono aggiornati alla data del ") + dataAggiornamento;
    const QDate d = QDate::fromString(dataAggiornamento.trimmed(), QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid())
        return s;
    const QDate soglia = QDate(oggi.year(), oggi.month(), oggi.daysInMonth()).addDays(-60);
    if (d < soglia) {
        s.testo += QStringLiteral(" -- AGGIORNARE GLI INDICI --");
        s.daAggiornare = true;
    }
    return s;
}

LampeggioIndici::LampeggioIndici(QLabel *etichetta, QObject *parent)
    : QObject(parent), m_etichetta(etichetta)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &LampeggioIndici::Timer1_Timer);
}

static void colora(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

void LampeggioIndici::Applica(const StatoEtichettaIndici &stato)
{
    m_etichetta->setText(stato.testo);
    colora(m_etichetta, stato.daAggiornare ? ColoreRossoIndici : ColoreVerdeIndici);
    m_fase = false;
    if (stato.daAggiornare)
        m_timer.start();
    else
        m_timer.stop();
}

void LampeggioIndici::Timer1_Timer()
{
    m_fase = !m_fase;
    colora(m_etichetta, m_fase ? QApplication::palette().color(QPalette::Button) : ColoreRossoIndici);
}
