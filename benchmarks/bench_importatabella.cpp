// The court-table import of a large file: the file is read line by line
// (once for its encoding, once for its lines), so the memory it takes does
// not grow with the file. Each case reports the time and the peak of the
// resident memory during the import alone ("picco_MiB", the high-water
// mark reset before the import), with the file's size.

#include "EseguiBenchmark.h"
#include "tables/ImportaTabellaTribunale.h"
#include "support/ArchivioTassi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Resident memory of this process from /proc/self/status ("VmHWM", "VmRSS"), in KiB.
long memoriaKiB(const char *voce)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray chiave = QByteArray(voce) + ':';
    // A file of /proc has no size: read to its end at once.
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith(chiave))
            return riga.mid(chiave.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The high-water mark starts again from the present resident memory.
bool azzeraPicco()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

const QByteArray Chiave = "Tribunale_Prova_Grande_2020";

// The header of a table with its own values, then data lines with the
// points 0, 1, 2, ... until the file reaches the size (the whole table when
// the size is 0); written a line at a time.
QString scriviFile(const QString &percorso, qint64 dimensione)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("Tribunale=" + Chiave + "\r\nTabella utilizzata=" + Chiave + "\r\n");
    for (const char *campo : {"DataDecorrenza=01-01-2020", "DataDecorrenzaFine=", "TemporaneaAssoluta=100,50",
                              "TemporaneaParziale=50,25", "DegenzaOspedaliera=1.200,00", "InterventoChirurgico=500",
                              "MetodoCalcoloVizarMorale=Percentuale del danno biologico",
                              "TestoTabellaUtilizzata=Tabella di prova", "TemporaneaAssolutaMin=90",
                              "TemporaneaAssolutaMax=110"})
        f.write(QByteArray(campo) + "\r\n");
    for (int punti = 0; dimensione > 0 ? f.size() < dimensione : punti <= 255; ++punti) {
        QByteArray riga = QByteArray::number(punti) + ";1.234,5678";
        for (int età = 1; età <= 100; ++età)
            riga += ';' + QByteArray::number(punti * 1000 + età) + ",25";
        f.write(riga + "\r\n");
    }
    return percorso;
}

void importa(benchmark::State &state, qint64 dimensione, EsitoImportazione::Stato atteso)
{
    QTemporaryDir dir;
    const QString percorso = scriviFile(dir.filePath(QStringLiteral("tabella.txt")), dimensione);
    ArchivioTassi archivio;
    double picco = 0;
    for (auto _ : state) {
        const bool azzerato = azzeraPicco();
        const long prima = memoriaKiB("VmRSS");
        const EsitoImportazione esito = ImportaTabellaTribunale(archivio.db(), percorso, [](const QString &) { return true; });
        const long dopo = memoriaKiB("VmHWM");
        if (esito.stato != atteso) {
            state.SkipWithError(esito.messaggio.toUtf8().constData());
            return;
        }
        if (azzerato && prima >= 0 && dopo >= 0)
            picco = std::max(picco, (dopo - prima) / 1024.0);
    }
    state.counters["picco_MiB"] = picco;
    state.counters["file_MiB"] = static_cast<double>(QFileInfo(percorso).size()) / (1024.0 * 1024.0);
}

// 100 MB of well-formed lines: the encoding pass reads it all, the line pass
// refuses it at the first line past the 256 point rows a table can hold.
void File100MB(benchmark::State &state) { importa(state, 100LL * 1000 * 1000, EsitoImportazione::Stato::Rifiutata); }
// The largest table a file can carry, imported.
void TabellaCompleta(benchmark::State &state) { importa(state, 0, EsitoImportazione::Stato::Importata); }

} // namespace

BENCHMARK(File100MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TabellaCompleta)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return EseguiBenchmark<QCoreApplication>(argc, argv);
}
