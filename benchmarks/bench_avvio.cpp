// Time from process start to the main window shown, on the shipped archive
// (installed on the first run, already there on the others), side by side
// with its floor: a bare Qt main window over a bare raw-key SQLCipher opening
// of the same archive (benchmarks/pavimento/avvio_minimo.cpp), and with a
// reference: that floor with one menu title drawn and linked to the
// libraries the program needs. The three run in turns, so that the load of
// the machine falls on all alike; prints the medians and the ratios.
// Then the same on the archive grown to 10,000 cases (about 23 MB): its
// first start after the change reads it through, the later ones do not.
#include "MisuraAvvio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/Archivio.h"
#include "platform/Database.h"
#include "platform/Impostazioni.h"

#include <cstdio>
#include <vector>

namespace {

struct Mediane
{
    double programma = 0, pavimento = 0, riferimento = 0;
};

// giri starts of each, in turns that change which runs first.
bool MisuraInTurni(int giri, const QProcessEnvironment &env, const QProcessEnvironment &envPavimento, Mediane &m)
{
    const QString cartella = QStringLiteral(NERILO_BUILD_DIR);
    const std::vector<std::pair<QString, const QProcessEnvironment *>> programmi = {
        {cartella + "/nerilo", &env},
        {cartella + "/bench_avvio_pavimento", &envPavimento},
        {cartella + "/bench_avvio_riferimento", &envPavimento},
    };
    std::vector<std::vector<double>> tempi(programmi.size());
    for (int i = 1; i <= giri; ++i) {
        std::vector<double> giro(programmi.size());
        for (std::size_t k = 0; k < programmi.size(); ++k) {
            const std::size_t j = (k + i) % programmi.size();
            giro[j] = MillisecondiAllaFinestra(programmi[j].first, *programmi[j].second);
            if (giro[j] < 0)
                return false;
            tempi[j].push_back(giro[j]);
        }
        std::printf("run %d: program %.1f ms, floor %.1f ms, reference %.1f ms\n", i, giro[0], giro[1], giro[2]);
    }
    m = {Mediana(tempi[0]), Mediana(tempi[1]), Mediana(tempi[2])};
    return true;
}

void StampaMediane(int giri, const char *archivio, const Mediane &m)
{
    std::printf("median of %d starts on %s: %.1f ms; floor (bare Qt main window and raw-key SQLCipher opening): "
                "%.1f ms; ratio %.2f; reference (the floor with one menu title and the program's libraries): "
                "%.1f ms, ratio to the floor %.2f; program to the reference %.2f\n",
                giri, archivio, m.programma, m.pavimento, m.programma / m.pavimento, m.riferimento,
                m.riferimento / m.pavimento, m.programma / m.riferimento);
}

// 10,000 cases with a page of notes each and four advances: an archive
// of some years of work.
void IngrandisciArchivio(const QString &percorso, const QString &chiave)
{
    Database db(percorso, chiave);
    Transaction t(db);
    db.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
        "INSERT INTO \"Pratiche\" (\"IDPratica\", \"NumeroPratica\", \"AnnoPratica\", \"ProgressivoPratica\", "
        "\"Danneggiato\", \"Controparte\", \"Appunti\") "
        "SELECT i, i, 2024, 1, 'Rossi Mario', 'Assicurazioni Alfa', hex(randomblob(700)) FROM n"));
    db.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO \"Acconti\" (\"IDAcconto\", \"IDPratica\", \"Data\", \"AnticipoE\", \"Causale\") "
        "SELECT i, (i + 3) / 4, '2021-03-01', 10000000, 'Acconto' FROM n"));
    t.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cartella;
    QProcessEnvironment env = AmbienteAvvio(cartella.filePath("config"));
    env.insert("HOME", cartella.filePath("home"));
    const int giri = argc > 1 ? std::atoi(argv[1]) : 9;
    const QString programma = QStringLiteral(NERILO_BUILD_DIR) + "/nerilo";

    const double prima = MillisecondiAllaFinestra(programma, env);
    if (prima < 0)
        return 1;
    std::printf("first start (archive installed): %.1f ms\n", prima);

    // The floor opens the archive the first start installed, with its key.
    qputenv("NERILO_CONFIG_DIR", cartella.filePath("config").toUtf8());
    const QString archivio = PercorsoArchivio(LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::Database));
    const QString chiave = LeggiImpostazione(Impostazioni::Preferenze, Impostazioni::PasswordArchivio);
    QProcessEnvironment envPavimento = env;
    envPavimento.insert("NERILO_PAVIMENTO_ARCHIVIO", archivio);
    envPavimento.insert("NERILO_PAVIMENTO_CHIAVE", chiave);

    Mediane m;
    if (!MisuraInTurni(giri, env, envPavimento, m))
        return 1;
    StampaMediane(giri, "the installed archive", m);

    IngrandisciArchivio(archivio, chiave);
    const double dopo = MillisecondiAllaFinestra(programma, env);
    if (dopo < 0)
        return 1;
    std::printf("first start on the archive grown to 10,000 cases (%.1f MB, read through): %.1f ms\n",
                QFileInfo(archivio).size() / 1e6, dopo);
    if (!MisuraInTurni(giri, env, envPavimento, m))
        return 1;
    StampaMediane(giri, "the archive of 10,000 cases", m);
    return 0;
}
