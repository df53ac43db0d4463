// Time from process start to the main window shown, on the shipped archive
// (installed on the first run, already there on the others), side by side
// with its floor: a bare Qt main window over a bare raw-key SQLCipher opening
// of the same archive (benchmarks/pavimento/avvio_minimo.cpp). The two run
// in turns, so that the load of the machine falls on both alike; prints the
// medians and their ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "db/Archivio.h"
#include "platform/Impostazioni.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds to the line "finestra principale mostrata"; a negative value
// when it never came.
double misura(const QString &programma, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(programma, {});
    if (!p.waitForStarted(10000))
        return -1;
    QByteArray uscita;
    while (!uscita.contains("finestra principale mostrata") && p.waitForReadyRead(20000))
        uscita += p.readAllStandardOutput();
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(10000);
    if (!uscita.contains("finestra principale mostrata")) {
        std::fprintf(stderr, "%s showed no main window:\n%s\n", qPrintable(programma), p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NERILO_CONFIG_DIR", cartella.filePath("config"));
    env.insert("HOME", cartella.filePath("home"));
    env.insert("NERILO_MISURA_AVVIO", "1");
    env.insert("NERILO_MESSAGGI_SU_STDERR", "1");
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    const int giri = argc > 1 ? std::atoi(argv[1]) : 9;
    const QString programma = QStringLiteral(NERILO_BUILD_DIR) + "/nerilo";
    const QString pavimento = QStringLiteral(NERILO_BUILD_DIR) + "/bench_avvio_pavimento";

    const double prima = misura(programma, env);
    if (prima < 0)
        return 1;
    std::printf("first start (archive installed): %.1f ms\n", prima);

    // The floor opens the archive the first start installed, with its key.
    qputenv("NERILO_CONFIG_DIR", cartella.filePath("config").toUtf8());
    QProcessEnvironment envPavimento = env;
    envPavimento.insert("NERILO_PAVIMENTO_ARCHIVIO",
                        PercorsoArchivio(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Database)));
    envPavimento.insert("NERILO_PAVIMENTO_CHIAVE", LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::PasswordArchivio));

    std::vector<double> tempi, tempiPavimento;
    for (int i = 1; i <= giri; ++i) {
        // Turns alternate which of the two runs first.
        double a, b;
        if (i % 2) {
            a = misura(programma, env);
            b = misura(pavimento, envPavimento);
        } else {
            b = misura(pavimento, envPavimento);
            a = misura(programma, env);
        }
        if (a < 0 || b < 0)
            return 1;
        std::printf("run %d: program %.1f ms, floor %.1f ms\n", i, a, b);
        tempi.push_back(a);
        tempiPavimento.push_back(b);
    }
    const double m = mediana(tempi), mp = mediana(tempiPavimento);
    std::printf("median of %d starts on an installed archive: %.1f ms; floor (bare Qt main window and raw-key "
                "SQLCipher opening): %.1f ms; ratio %.2f\n",
                giri, m, mp, m / mp);
    return 0;
}
