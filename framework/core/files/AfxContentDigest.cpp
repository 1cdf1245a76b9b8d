#include "AfxContentDigest.h"

#include <cstring>

namespace {

constexpr std::uint64_t firstFactor = 0x9e3779b97f4a7c15ULL;
constexpr std::uint64_t secondFactor = 0xc2b2ae3d27d4eb4fULL;

std::uint64_t rotated(std::uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

std::uint64_t finalMix(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    return value ^ (value >> 33);
}

} // namespace

// Whole 8-byte words go through two independent multiply-rotate lanes; the
// bytes of a word cut between two calls wait in m_pending until it is whole.
void AfxContentDigest::mix(std::uint64_t word)
{
    m_first = rotated((m_first ^ word) * firstFactor, 29);
    m_second = rotated(m_second + word, 31) * secondFactor;
}

void AfxContentDigest::Add(const void* pBytes, size_t nCount)
{
    const auto* bytes = static_cast<const unsigned char*>(pBytes);
    m_nLength += static_cast<long long>(nCount);
    while (nCount > 0 && m_nPending > 0) {
        m_pending |= static_cast<std::uint64_t>(*bytes++) << (8 * m_nPending);
        --nCount;
        if (++m_nPending == 8) {
            mix(m_pending);
            m_pending = 0;
            m_nPending = 0;
        }
    }
    for (; nCount >= 8; nCount -= 8, bytes += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, 8);
        mix(word);
    }
    for (; nCount > 0; --nCount)
        m_pending |= static_cast<std::uint64_t>(*bytes++) << (8 * m_nPending++);
}

void AfxContentDigest::finish(std::uint64_t& first, std::uint64_t& second) const
{
    first = m_first;
    second = m_second;
    if (m_nPending > 0) {
        first = rotated((first ^ m_pending) * firstFactor, 29);
        second = rotated(second + m_pending, 31) * secondFactor;
    }
    first = finalMix(first ^ static_cast<std::uint64_t>(m_nLength));
    second = finalMix(second + static_cast<std::uint64_t>(m_nLength));
}

bool AfxContentDigest::operator==(const AfxContentDigest& other) const
{
    if (m_nLength != other.m_nLength)
        return false;
    std::uint64_t first = 0, second = 0, otherFirst = 0, otherSecond = 0;
    finish(first, second);
    other.finish(otherFirst, otherSecond);
    return first == otherFirst && second == otherSecond;
}
