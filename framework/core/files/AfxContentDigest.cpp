#include "AfxContentDigest.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr std::uint64_t firstFactor = 0x9e3779b97f4a7c15ULL;
constexpr std::uint64_t secondFactor = 0xc2b2ae3d27d4eb4fULL;
constexpr int firstTurn = 29;
constexpr int secondTurn = 31;

std::uint64_t rotated(std::uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

// Each lane's step, a bijection of the lane for any word and of the word for
// any lane: a word that differs leaves its lane different.
std::uint64_t firstStep(std::uint64_t lane, std::uint64_t word)
{
    return rotated((lane ^ word) * firstFactor, firstTurn);
}

std::uint64_t secondStep(std::uint64_t lane, std::uint64_t word)
{
    return rotated(lane + word, secondTurn) * secondFactor;
}

std::uint64_t finalMix(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    return value ^ (value >> 33);
}

// The lanes one after the other into one value: a bijection of each lane
// while the others stay as they are.
std::uint64_t folded(const std::uint64_t* lanes, std::uint64_t seed)
{
    for (size_t lane = 0; lane < AfxDigestLanes; ++lane)
        seed = finalMix(seed ^ lanes[lane]);
    return seed;
}

std::uint64_t wordAt(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

#if defined(__x86_64__)
static_assert(AfxDigestLanes == 16, "four vectors of four lanes, or two of eight, of each kind");

// AVX2 has no 64-bit multiply: the low 64 bits of a product come from three
// 32-bit ones, the high halves' product falling beyond them.
__attribute__((target("avx2"))) __m256i productOf(__m256i value, __m256i factorLow, __m256i factorHigh)
{
    const __m256i low = _mm256_mul_epu32(value, factorLow);
    const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(value, 32), factorLow),
                                           _mm256_mul_epu32(value, factorHigh));
    return _mm256_add_epi64(low, _mm256_slli_epi64(cross, 32));
}

template <int bits> __attribute__((target("avx2"))) __m256i rotatedLanes(__m256i value)
{
    return _mm256_or_si256(_mm256_slli_epi64(value, bits), _mm256_srli_epi64(value, 64 - bits));
}

// Four lanes a vector, four vectors of each kind: the same steps as firstStep
// and secondStep, the words loaded in the machine's order as wordAt loads them.
__attribute__((target("avx2"))) void mixStripesAvx2(AfxDigestLaneState& lanes, const unsigned char* bytes,
                                                    size_t nStripes)
{
    constexpr size_t kVectors = 4;
    __m256i first[kVectors];
    __m256i second[kVectors];
    for (size_t vector = 0; vector < kVectors; ++vector) {
        first[vector] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes.first + 4 * vector));
        second[vector] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes.second + 4 * vector));
    }
    const __m256i firstLow = _mm256_set1_epi64x(static_cast<long long>(firstFactor & 0xffffffffULL));
    const __m256i firstHigh = _mm256_set1_epi64x(static_cast<long long>(firstFactor >> 32));
    const __m256i secondLow = _mm256_set1_epi64x(static_cast<long long>(secondFactor & 0xffffffffULL));
    const __m256i secondHigh = _mm256_set1_epi64x(static_cast<long long>(secondFactor >> 32));
    for (; nStripes > 0; --nStripes, bytes += AfxDigestStripeBytes) {
#pragma GCC unroll 4
        for (size_t vector = 0; vector < kVectors; ++vector) {
            const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * vector));
            first[vector] = rotatedLanes<firstTurn>(
                productOf(_mm256_xor_si256(first[vector], words), firstLow, firstHigh));
            second[vector] = productOf(rotatedLanes<secondTurn>(_mm256_add_epi64(second[vector], words)),
                                       secondLow, secondHigh);
        }
    }
    for (size_t vector = 0; vector < kVectors; ++vector) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes.first + 4 * vector), first[vector]);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes.second + 4 * vector), second[vector]);
    }
}

// The masked form with every lane taken: the plain one leaves GCC 12 warning
// of the undefined vector it passes for the lanes it never masks off.
template <int bits> __attribute__((target("avx512f"))) __m512i rotatedLanes(__m512i value)
{
    return _mm512_maskz_rol_epi64(static_cast<__mmask8>(0xFF), value, bits);
}

// Eight lanes a vector, two vectors of each kind, the 64-bit multiply and
// rotation in one instruction each.
__attribute__((target("avx512f,avx512dq"))) void mixStripesAvx512(AfxDigestLaneState& lanes,
                                                                  const unsigned char* bytes, size_t nStripes)
{
    __m512i first0 = _mm512_loadu_si512(lanes.first);
    __m512i first1 = _mm512_loadu_si512(lanes.first + 8);
    __m512i second0 = _mm512_loadu_si512(lanes.second);
    __m512i second1 = _mm512_loadu_si512(lanes.second + 8);
    const __m512i firstFactors = _mm512_set1_epi64(static_cast<long long>(firstFactor));
    const __m512i secondFactors = _mm512_set1_epi64(static_cast<long long>(secondFactor));
    for (; nStripes > 0; --nStripes, bytes += AfxDigestStripeBytes) {
        const __m512i words0 = _mm512_loadu_si512(bytes);
        const __m512i words1 = _mm512_loadu_si512(bytes + 64);
        first0 = rotatedLanes<firstTurn>(_mm512_mullo_epi64(_mm512_xor_si512(first0, words0), firstFactors));
        first1 = rotatedLanes<firstTurn>(_mm512_mullo_epi64(_mm512_xor_si512(first1, words1), firstFactors));
        second0 =
            _mm512_mullo_epi64(rotatedLanes<secondTurn>(_mm512_add_epi64(second0, words0)), secondFactors);
        second1 =
            _mm512_mullo_epi64(rotatedLanes<secondTurn>(_mm512_add_epi64(second1, words1)), secondFactors);
    }
    _mm512_storeu_si512(lanes.first, first0);
    _mm512_storeu_si512(lanes.first + 8, first1);
    _mm512_storeu_si512(lanes.second, second0);
    _mm512_storeu_si512(lanes.second + 8, second1);
}
#endif

} // namespace

AfxDigestWidth AfxWidestDigest()
{
#if defined(__x86_64__)
    static const AfxDigestWidth widest = [] {
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
            return AfxDigestWidth::vectorsOf512;
        if (__builtin_cpu_supports("avx2"))
            return AfxDigestWidth::vectorsOf256;
        return AfxDigestWidth::words;
    }();
    return widest;
#else
    return AfxDigestWidth::words;
#endif
}

void AfxMixDigestStripes(AfxDigestLaneState& lanes, const unsigned char* bytes, size_t nStripes)
{
    AfxMixDigestStripes(lanes, bytes, nStripes, AfxWidestDigest());
}

void AfxMixDigestStripes(AfxDigestLaneState& lanes, const unsigned char* bytes, size_t nStripes,
                         AfxDigestWidth width)
{
#if defined(__x86_64__)
    if (width == AfxDigestWidth::vectorsOf512) {
        mixStripesAvx512(lanes, bytes, nStripes);
        return;
    }
    if (width == AfxDigestWidth::vectorsOf256) {
        mixStripesAvx2(lanes, bytes, nStripes);
        return;
    }
#endif
    (void)width;
    for (; nStripes > 0; --nStripes, bytes += AfxDigestStripeBytes) {
        for (size_t lane = 0; lane < AfxDigestLanes; ++lane) {
            const std::uint64_t word = wordAt(bytes + 8 * lane);
            lanes.first[lane] = firstStep(lanes.first[lane], word);
            lanes.second[lane] = secondStep(lanes.second[lane], word);
        }
    }
}

AfxContentDigest::AfxContentDigest() : m_pending{}
{
    // Each lane starts from a value of its own, so that words that trade
    // places between lanes leave the lanes different.
    for (size_t lane = 0; lane < AfxDigestLanes; ++lane) {
        m_lanes.first[lane] = 0x243f6a8885a308d3ULL + lane * firstFactor;
        m_lanes.second[lane] = 0x13198a2e03707344ULL + lane * secondFactor;
    }
}

// Whole stripes go into the lanes as they come; the bytes of a stripe cut
// between two calls wait in m_pending until it is whole.
void AfxContentDigest::Add(const void* pBytes, size_t nCount)
{
    if (nCount == 0)
        return;
    const auto* bytes = static_cast<const unsigned char*>(pBytes);
    m_nLength += static_cast<long long>(nCount);
    if (m_nPending > 0) {
        const size_t taken = std::min(nCount, AfxDigestStripeBytes - m_nPending);
        std::memcpy(m_pending + m_nPending, bytes, taken);
        m_nPending += taken;
        bytes += taken;
        nCount -= taken;
        if (m_nPending < AfxDigestStripeBytes)
            return;
        AfxMixDigestStripes(m_lanes, m_pending, 1);
        m_nPending = 0;
    }
    const size_t nStripes = nCount / AfxDigestStripeBytes;
    if (nStripes > 0)
        AfxMixDigestStripes(m_lanes, bytes, nStripes);
    bytes += nStripes * AfxDigestStripeBytes;
    nCount -= nStripes * AfxDigestStripeBytes;
    if (nCount > 0)
        std::memcpy(m_pending, bytes, nCount);
    m_nPending = nCount;
}

void AfxContentDigest::finish(std::uint64_t& first, std::uint64_t& second) const
{
    AfxDigestLaneState lanes = m_lanes;
    // The pending words go into their lanes, the last one filled up with
    // zeros; the length, folded in below, tells those from bytes read.
    for (size_t at = 0, lane = 0; at < m_nPending; at += 8, ++lane) {
        unsigned char word[8] = {};
        std::memcpy(word, m_pending + at, std::min<size_t>(8, m_nPending - at));
        lanes.first[lane] = firstStep(lanes.first[lane], wordAt(word));
        lanes.second[lane] = secondStep(lanes.second[lane], wordAt(word));
    }
    const auto length = static_cast<std::uint64_t>(m_nLength);
    first = finalMix(folded(lanes.first, 0x452821e638d01377ULL) ^ length);
    second = finalMix(folded(lanes.second, 0xbe5466cf34e90c6cULL) + length);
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
