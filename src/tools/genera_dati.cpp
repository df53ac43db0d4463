// Build step: computes the reference tables that are derived from published
// figures and writes them as data files for the shipped archive.
//   genera_dati <sources folder> <output folder>

#include "tables/GeneratoreDatiRiferimento.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() != 3) {
        std::fprintf(stderr, "uso: genera_dati <cartella delle fonti> <cartella di uscita>\n");
        return 2;
    }
    QString errore;
    if (!DatiRiferimento::GeneraDatiRiferimento(argomenti.at(1), argomenti.at(2), &errore)) {
        std::fprintf(stderr, "genera_dati: %s\n", qPrintable(errore));
        return 1;
    }
    return 0;
}
