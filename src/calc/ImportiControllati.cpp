/*
 * Computes sums, differences and products on the raw ten-thousandths in 128 bits and narrows them
 * to 64 only after a range check. The share functions chain the steps: checked product, division
 * by 100 as a double, checked conversion back.
 */
#include "calc/ImportiControllati.h"

#include <cmath>
#include <limits>

namespace {

constexpr __int128 Massimo = std::numeric_limits<std::int64_t>::max();
constexpr __int128 Minimo = std::numeric_limits<std::int64_t>::min();

Money controllato(__int128 raw)
{
    if (raw > Massimo || raw < Minimo)
        throw ErroreImportoFuoriLimite();
    return Money::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

Money ProdottoControllato(Money a, Money b)
{
    const __int128 prodotto = static_cast<__int128>(a.raw()) * b.raw();
    __int128 q = prodotto / Money::Scala;
    __int128 r = prodotto % Money::Scala;
    if (r < 0)
        r = -r;
    // A tie goes to the even neighbour: 0,0003 × 0,5 is raw 15000, q 1 and r 5000, so q becomes 2.
    // The sign comes from the product because q may be 0.
    if (r * 2 > Money::Scala || (r * 2 == Money::Scala && q % 2 != 0))
        q += prodotto < 0 ? -1 : 1;
    return controllato(q);
}

Money SommaControllata(std::initializer_list<Money> addendi)
{
    __int128 somma = 0;
    for (Money m : addendi) {
        somma += m.raw();
        // Checked at every step: a sum may not pass through an amount out of range.
        controllato(somma);
    }
    return controllato(somma);
}

Money DifferenzaControllata(Money a, Money b)
{
    return controllato(static_cast<__int128>(a.raw()) - b.raw());
}

Money DaDoubleControllato(double valore)
{
    // NaN compares false with everything, so the limit test below would let it through.
    if (!std::isfinite(valore))
        throw ErroreImportoFuoriLimite();
    // 2^63 ten-thousandths, with the margin of the double's own rounding.
    if (std::fabs(valore) * static_cast<double>(Money::Scala) >= 9.2233720368547e18)
        throw ErroreImportoFuoriLimite();
    return Money::fromDouble(valore);
}

// The product is checked before the division, so importo × quota must itself fit the range.
Money ImportoAQuota(Money importo, Money quota)
{
    return DaDoubleControllato(ProdottoControllato(importo, quota).toDouble() / 100.0);
}

Money ImportoUnitarioAQuota(Money numero, Money valore, Money quota)
{
    return DaDoubleControllato(ProdottoControllato(ProdottoControllato(numero, valore), quota).toDouble() / 100.0);
}
