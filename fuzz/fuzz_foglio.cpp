// Fuzzing target of the heirs' sheet: an input opening with "{" is a sheet
// file (FoglioElettronico::DaJson), anything else the texts of cells A1, A2,
// ... one a line, typed into a sheet of 30 rows and 8 columns. Besides any
// crash, leak or undefined behaviour it stops on: a number shown that is not
// finite, a value error code the sheet does not know, and a sheet read that
// is not read back the same after it is written.
#include "platform/FoglioElettronico.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void verifica(const FoglioElettronico &f)
{
    static const QStringList codici{"#DIV/0!", "#VALORE!", "#RIF!", "#NOME?", "#CICLO!", "#NUM!", "#LIMITE!"};
    for (int r = 1; r <= f.Righe(); ++r)
        for (int c = 1; c <= f.Colonne(); ++c) {
            const FoglioElettronico::Valore v = f.ValoreA(r, c);
            if (v.tipo == FoglioElettronico::Valore::Tipo::Numero && !std::isfinite(v.numero))
                std::abort();
            if (v.tipo == FoglioElettronico::Valore::Tipo::Errore && !codici.contains(v.testo))
                std::abort();
            if (v.tipo != FoglioElettronico::Valore::Tipo::Vuoto)
                (void)f.TestoMostrato(r, c);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t n)
{
    const QByteArray ingresso(reinterpret_cast<const char *>(dati), qsizetype(n));
    if (ingresso.startsWith('{')) {
        QString errore;
        const auto f = FoglioElettronico::DaJson(ingresso, &errore);
        if (!f)
            return 0;
        verifica(*f);
        // What is read is written and read back the same.
        const auto riletto = FoglioElettronico::DaJson(f->InJson(), &errore);
        if (!riletto || !(*riletto == *f))
            std::abort();
        return 0;
    }
    FoglioElettronico f(30, 8);
    const QStringList righe = QString::fromUtf8(ingresso).split(QLatin1Char('\n'));
    for (int i = 0; i < righe.size() && i < 30; ++i)
        f.ImpostaTesto(i + 1, 1, righe[i]);
    verifica(f);
    return 0;
}
