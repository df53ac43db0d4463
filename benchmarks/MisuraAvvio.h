#pragma once
// The program's start timed from outside, as its user waits for it: from
// the process started to the line it writes when its main window is shown
// (NERILO_MISURA_AVVIO).
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

// The environment of a timed start: the per-user files in cartellaConfig,
// the line on standard output, the messages on standard error, no display.
inline QProcessEnvironment AmbienteAvvio(const QString &cartellaConfig)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NERILO_CONFIG_DIR", cartellaConfig);
    env.insert("NERILO_MISURA_AVVIO", "1");
    env.insert("NERILO_MESSAGGI_SU_STDERR", "1");
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Milliseconds to the line "finestra principale mostrata"; -1 when it never
// came (what the program wrote on its standard error is printed).
inline double MillisecondiAllaFinestra(const QString &programma, const QProcessEnvironment &env, int attesaMs = 20000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(programma, {});
    if (!p.waitForStarted(10000))
        return -1;
    QByteArray uscita;
    while (!uscita.contains("finestra principale mostrata") && p.waitForReadyRead(attesaMs))
        uscita += p.readAllStandardOutput();
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(10000);
    if (!uscita.contains("finestra principale mostrata")) {
        std::fprintf(stderr, "%s showed no main window:\n%s\n", qPrintable(programma), p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
