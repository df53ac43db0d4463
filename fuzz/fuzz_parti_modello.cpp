// Fuzzing target of the template reader on the text of a template's parts,
// relationships and content types included, packed as a template before it
// is read: what a user of a shared folder can write by hand, where a mutated
// zip rarely gets. An input is a list of parts, each starting on a line
// "@@ <entry name>" and holding the text up to the next such line; they
// replace or add to the parts of the shipped test template. A template read
// is then edited, saved and read back (ProvaModello.h).
#include "ProvaModello.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    provamodello::Contesto &c = provamodello::contesto();
    const QByteArray ingresso = QByteArray("\n") + QByteArray(reinterpret_cast<const char *>(dati), qsizetype(n));
    const QByteArray segno = "\n@@ ";
    PartiPacchetto parti = c.prova;
    for (qsizetype da = ingresso.indexOf(segno); da >= 0;) {
        const qsizetype nome = da + segno.size();
        const qsizetype fineNome = ingresso.indexOf('\n', nome);
        if (fineNome < 0)
            break;
        // The line ending the name may start the next part's line.
        const qsizetype dopo = ingresso.indexOf(segno, fineNome);
        const qsizetype fine = dopo < 0 ? ingresso.size() : dopo;
        const QString voce = QString::fromUtf8(ingresso.mid(nome, fineNome - nome));
        if (!voce.isEmpty())
            parti.insert(voce, ingresso.mid(fineNome + 1, std::max<qsizetype>(0, fine - fineNome - 1)));
        da = dopo;
    }
    if (!ScriviPacchetto(parti, c.modello))
        return 0;
    provamodello::ProvaModello(c);
    return 0;
}
