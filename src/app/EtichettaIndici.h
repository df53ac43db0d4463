#pragma once
// The index-update line of the information and closing windows, and its blink.

#include <QColor>
#include <QDate>
#include <QLabel>
#include <QString>
#include <QTimer>

struct StatoEtichettaIndici
{
    QString testo;
    bool daAggiornare = false; // stale: dark red and blinking
};

// The line for the stored update date: stale when the date is earlier than
// the last day of today's month minus 60 days; "??-??-????" or any text that
// is not a date is shown as it is, green.
StatoEtichettaIndici CalcolaEtichettaIndici(const QString &dataAggiornamento, const QDate &oggi);

// Drives a label: text, colour and the 1000 ms blink between dark red and the
// button-face colour while the indices are stale.
class LampeggioIndici : public QObject
{
    Q_OBJECT
public:
    LampeggioIndici(QLabel *etichetta, QObject *parent = nullptr);
    void Applica(const StatoEtichettaIndici &stato);
    QTimer *Timer1() { return &m_timer; }
    bool fase() const { return m_fase; }

private:
    void Timer1_Timer();
    QLabel *m_etichetta;
    QTimer m_timer;
    bool m_fase = false;
};

inline const QColor ColoreVerdeIndici(0x00, 0x80, 0x00);
inline const QColor ColoreRossoIndici(0xC0, 0x00, 0x00);
