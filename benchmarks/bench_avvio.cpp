// Time from process start to the main window shown, on the shipped archive
// (installed on the first run, already there on the others). Prints the
// median of several runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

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
    std::vector<double> tempi;
    for (int i = 0; i <= giri; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(NERILO_BUILD_DIR) + "/nerilo", {});
        if (!p.waitForStarted(10000))
            return 1;
        QByteArray uscita;
        while (!uscita.contains("finestra principale mostrata") && p.waitForReadyRead(20000))
            uscita += p.readAllStandardOutput();
        const double ms = t.nsecsElapsed() / 1e6;
        p.waitForFinished(10000);
        if (!uscita.contains("finestra principale mostrata")) {
            std::fprintf(stderr, "the main window was not shown:\n%s\n", p.readAllStandardError().constData());
            return 1;
        }
        std::printf("run %d%s: %.1f ms\n", i, i == 0 ? " (first start, archive installed)" : "", ms);
        if (i > 0)
            tempi.push_back(ms);
    }
    std::sort(tempi.begin(), tempi.end());
    std::printf("median of %d starts on an installed archive: %.1f ms\n", giri, tempi[tempi.size() / 2]);
    return 0;
}
