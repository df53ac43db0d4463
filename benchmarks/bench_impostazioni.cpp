// The start of the program with a settings file of 200,000 keys (about 20 MB)
// against the same start with only the keys the start itself writes (the
// floor): the first start (archive installed, its settings written) and the
// median of the later ones. The settings are read once, whatever their
// number; the later starts write none.
#include "MisuraAvvio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The program, given a minute to show its window over a settings file of 20 MB.
double avvio(const QProcessEnvironment &env)
{
    return MillisecondiAllaFinestra(QStringLiteral(NERILO_BUILD_DIR) + "/nerilo", env, 60000);
}

struct Tempi
{
    double primo = -1;
    double mediana = -1;
};

Tempi misura(const QString &cartella, int chiavi, int giri)
{
    QDir().mkpath(cartella + "/config");
    QFile f(cartella + "/config/Impostazioni.ini");
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("[Preferenze]\nDatabase=" + QFile::encodeName(cartella) + "/dati\n");
    const QByteArray valore(85, 'x');
    for (int i = 0; i < chiavi; ++i) {
        if (i % 1000 == 0)
            f.write("[Sezione" + QByteArray::number(i / 1000) + "]\n");
        f.write("Chiave" + QByteArray::number(i) + '=' + valore + '\n');
    }
    f.close();
    const QProcessEnvironment env = AmbienteAvvio(cartella + "/config");
    Tempi t;
    t.primo = avvio(env);
    std::vector<double> altri;
    for (int i = 0; i < giri; ++i)
        altri.push_back(avvio(env));
    if (!altri.empty() && std::none_of(altri.begin(), altri.end(), [](double ms) { return ms < 0; }))
        t.mediana = Mediana(altri);
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    const int giri = argc > 1 ? std::atoi(argv[1]) : 5;
    const Tempi molte = misura(cartella.filePath("molte"), 200000, giri);
    const Tempi poche = misura(cartella.filePath("poche"), 0, giri);
    if (molte.primo < 0 || molte.mediana < 0 || poche.primo < 0 || poche.mediana < 0) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    std::printf("settings file of %lld bytes\n", QFileInfo(cartella.filePath("molte/config/Impostazioni.ini")).size());
    std::printf("first start: 200,000 keys %.1f ms, floor %.1f ms, ratio %.2f\n", molte.primo, poche.primo,
                molte.primo / poche.primo);
    std::printf("later starts (median of %d): 200,000 keys %.1f ms, floor %.1f ms, ratio %.2f\n", giri, molte.mediana,
                poche.mediana, molte.mediana / poche.mediana);
    return 0;
}
