// The decoding of the Jet reading process's output (platform/MessaggiJet.h)
// on any bytes, as a reader gone wrong might write them. The first byte says
// how many tables were asked for (its low two bits) and in what pieces the
// output comes (the rest: 0 whole, else pieces of that many times 61 bytes,
// as the pipe may cut it); the other bytes are the output. Besides a crash
// it stops on a broken promise: an answer taken that lacks a table asked
// for, a row that is not one value per field, more values than the bound,
// anything taken after a refusal.

#include "platform/MessaggiJet.h"
#include "platform/ProtocolloJet.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t n)
{
    if (n < 1)
        return 0;
    const std::size_t tabelle = dati[0] & 3;
    const std::size_t passo = (dati[0] >> 2) == 0 ? n : std::size_t(dati[0] >> 2) * 61;
    const char *uscita = reinterpret_cast<const char *>(dati + 1);
    const std::size_t lunghezza = n - 1;
    DecodificaJet d(tabelle);
    bool rifiutata = false;
    try {
        for (std::size_t i = 0; i < lunghezza; i += passo)
            d.aggiungi(uscita + i, qsizetype(std::min(passo, lunghezza - i)));
        d.termina();
    } catch (const RispostaJetErrata &) {
        rifiutata = true;
    } catch (const RifiutoJet &) {
        rifiutata = true;
    }
    if (rifiutata) {
        try {
            d.aggiungi("", 0);
            std::abort();   // a refused output takes nothing more
        } catch (const RispostaJetErrata &) {
        }
        return 0;
    }
    if (!d.completa() || d.tabelle().size() != tabelle)
        std::abort();
    std::uint64_t valori = 0;
    for (const TabellaSorgente &t : d.tabelle()) {
        if (std::uint32_t(t.campi.size()) > ProtocolloJet::MassimoCampi)
            std::abort();
        for (const QVariantList &r : t.righe) {
            if (r.size() != t.campi.size())
                std::abort();
            valori += std::max<std::uint64_t>(std::uint64_t(r.size()), 1);
        }
    }
    if (valori > ProtocolloJet::MassimoValori || std::uint32_t(d.catalogo().size()) > ProtocolloJet::MassimoTabelle)
        std::abort();
    return 0;
}
