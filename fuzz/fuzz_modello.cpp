// Fuzzing target of the template reader (a .dotx of the data folder, which
// any user of a shared folder can replace): an input starting with "PK" is
// the template file itself; any other is the body part (word/document.xml)
// of the shipped test template, packed as a template. A template read is
// then edited, saved and read back (ProvaModello.h).
#include "ProvaModello.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    provamodello::Contesto &c = provamodello::contesto();
    const QByteArray ingresso(reinterpret_cast<const char *>(dati), qsizetype(n));
    if (ingresso.startsWith("PK")) {
        QFile f(c.modello);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(ingresso) != ingresso.size())
            return 0;
    } else {
        PartiPacchetto parti = c.prova;
        parti.insert(QStringLiteral("word/document.xml"), ingresso);
        if (!ScriviPacchetto(parti, c.modello))
            return 0;
    }
    provamodello::ProvaModello(c);
    return 0;
}
