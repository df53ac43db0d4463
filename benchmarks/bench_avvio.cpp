// Time from process start to the main window shown, on the shipped archive
// (installed on the first run, already there on the others), side by side
// with its floor: a bare Qt main window over a bare raw-key SQLCipher opening
// of the same archive (benchmarks/pavimento/avvio_minimo.cpp). The two run
// in turns, so that the load of the machine falls on both alike; prints the
// medians and their ratio.
#include "MisuraAvvio.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "db/Archivio.h"
#include "platform/Impostazioni.h"

#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    QProcessEnvironment env = AmbienteAvvio(cartella.filePath("config"));
    env.insert("HOME", cartella.filePath("home"));
    const int giri = argc > 1 ? std::atoi(argv[1]) : 9;
    const QString programma = QStringLiteral(NERILO_BUILD_DIR) + "/nerilo";
    const QString pavimento = QStringLiteral(NERILO_BUILD_DIR) + "/bench_avvio_pavimento";

    const double prima = MillisecondiAllaFinestra(programma, env);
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
            a = MillisecondiAllaFinestra(programma, env);
            b = MillisecondiAllaFinestra(pavimento, envPavimento);
        } else {
            b = MillisecondiAllaFinestra(pavimento, envPavimento);
            a = MillisecondiAllaFinestra(programma, env);
        }
        if (a < 0 || b < 0)
            return 1;
        std::printf("run %d: program %.1f ms, floor %.1f ms\n", i, a, b);
        tempi.push_back(a);
        tempiPavimento.push_back(b);
    }
    const double m = Mediana(tempi), mp = Mediana(tempiPavimento);
    std::printf("median of %d starts on an installed archive: %.1f ms; floor (bare Qt main window and raw-key "
                "SQLCipher opening): %.1f ms; ratio %.2f\n",
                giri, m, mp, m / mp);
    return 0;
}
