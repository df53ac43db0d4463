/*
 * Keeps movements in an array whose last element is a spare: adding fills it and makes a new one,
 * reading leaves it out.
 */
#include "calc/MovimentoContabile.h"

ElencoMovimenti arrMovimenti;

std::span<const MovimentoContabile> ElencoMovimenti::MovimentiDaMostrare() const
{
    const int n = NumeroMovimenti();
    if (n < 2)
        return {};
    return std::span<const MovimentoContabile>(m_elementi.data() + 1, std::size_t(n - 1));
}

const MovimentoContabile *ElencoMovimenti::UltimoMovimento() const
{
    const int n = NumeroMovimenti();
    return n == 0 ? nullptr : &m_elementi[std::size_t(n - 1)];
}

MovimentoContabile &ElencoMovimenti::Aggiungi(const MovimentoContabile &movimento)
{
    const int k = NumeroMovimenti() + 1;
    // The resize can move the array, so earlier references, pointers and spans become invalid.
    m_elementi.resize(std::size_t(k) + 1);
    m_elementi[std::size_t(k - 1)] = movimento;
    return m_elementi[std::size_t(k - 1)];
}
