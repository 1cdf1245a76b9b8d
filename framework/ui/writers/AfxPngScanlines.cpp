#include "AfxPngScanlines.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr size_t kPixelBytes = 3;

// How many times the bytes filtered(i) for i from first to length - 1 differ
// from the one before. The count of each block of 255 is held in a byte, so
// the vectoriser (this file is built with -ftree-vectorize) compares sixteen
// bytes at a time without widening each comparison to a counter's width.
template <typename Filtered> size_t countChanges(size_t first, size_t length, const Filtered& filtered)
{
    constexpr size_t kBlock = 255;
    size_t changes = 0;
    for (size_t block = first; block < length; block += kBlock) {
        const size_t end = block + kBlock < length ? block + kBlock : length;
        unsigned char blockChanges = 0;
        for (size_t i = block; i < end; ++i)
            blockChanges += filtered(i) != filtered(i - 1);
        changes += blockChanges;
    }
    return changes;
}

size_t changesUnfiltered(const unsigned char* samples, size_t length)
{
    return countChanges(1, length, [samples](size_t i) { return samples[i]; });
}

size_t changesOfSub(const unsigned char* samples, size_t length)
{
    // The first pixel has nothing to its left and is stored as it is.
    size_t changes = 0;
    const auto firstPixel = [samples](size_t i) {
        return static_cast<unsigned char>(i < kPixelBytes ? samples[i]
                                                          : samples[i] - samples[i - kPixelBytes]);
    };
    for (size_t i = 1; i < length && i <= kPixelBytes; ++i)
        changes += firstPixel(i) != firstPixel(i - 1);
    return changes + countChanges(kPixelBytes + 1, length, [samples](size_t i) {
               return static_cast<unsigned char>(samples[i] - samples[i - kPixelBytes]);
           });
}

size_t changesOfUp(const unsigned char* samples, const unsigned char* above, size_t length)
{
    return countChanges(
        1, length, [samples, above](size_t i) { return static_cast<unsigned char>(samples[i] - above[i]); });
}

#if defined(__x86_64__)
// Adler-32's sums modulo the largest prime below 2^16, reduced at least every
// kMostUnreduced bytes, the most after which the second sum still fits in 32
// bits (zlib's NMAX).
constexpr uint32_t kAdlerBase = 65521;
constexpr size_t kMostUnreduced = 5552;
constexpr size_t kAdlerBlock = 32;

// The sum of four 64-bit lanes.
__attribute__((target("avx2"))) uint64_t laneSum64(__m256i lanes)
{
    const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(half)) + static_cast<uint64_t>(_mm_extract_epi64(half, 1));
}

// The sum of eight 32-bit lanes.
__attribute__((target("avx2"))) uint32_t laneSum32(__m256i lanes)
{
    __m128i half = _mm_add_epi32(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
    half = _mm_add_epi32(half, _mm_shuffle_epi32(half, 0x4E));
    half = _mm_add_epi32(half, _mm_shuffle_epi32(half, 0xB1));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(half));
}

// Over a block of 32 bytes b(0) … b(31) entered with sums s1 and s2, s1 grows
// by their sum and s2 by 32·s1 + Σ (32 − i)·b(i): the weights go to
// maddubs, the byte sums to sad; the per-block 32·s1 terms are gathered as
// the running byte sum before each block.
__attribute__((target("avx2"))) unsigned long adler32Avx2(unsigned long adler, const unsigned char* data,
                                                          size_t length)
{
    uint32_t s1 = static_cast<uint32_t>(adler & 0xFFFF);
    uint32_t s2 = static_cast<uint32_t>(adler >> 16);
    const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17,
                                             16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i zero = _mm256_setzero_si256();
    while (length >= kAdlerBlock) {
        const size_t blocks = std::min(length, kMostUnreduced) / kAdlerBlock;
        __m256i byteSums = zero;
        __m256i byteSumsBefore = zero;
        __m256i weighted = zero;
        for (size_t block = 0; block < blocks; ++block) {
            const __m256i bytes =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + block * kAdlerBlock));
            byteSumsBefore = _mm256_add_epi64(byteSumsBefore, byteSums);
            byteSums = _mm256_add_epi64(byteSums, _mm256_sad_epu8(bytes, zero));
            weighted =
                _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, weights), ones));
        }
        const uint64_t total2 = s2 + kAdlerBlock * blocks * uint64_t{s1} +
                                kAdlerBlock * laneSum64(byteSumsBefore) + laneSum32(weighted);
        s1 = static_cast<uint32_t>((s1 + laneSum64(byteSums)) % kAdlerBase);
        s2 = static_cast<uint32_t>(total2 % kAdlerBase);
        data += blocks * kAdlerBlock;
        length -= blocks * kAdlerBlock;
    }
    for (size_t i = 0; i < length; ++i) {
        s1 += data[i];
        s2 += s1;
    }
    return (s2 % kAdlerBase) << 16 | (s1 % kAdlerBase);
}
#endif

} // namespace

unsigned long AfxPngAdler32InTurn(unsigned long adler, const unsigned char* data, size_t length)
{
    // zlib takes its length in uInt: a longer stretch goes in pieces.
    constexpr size_t kMostPiece = size_t(1) << 30;
    for (; length > kMostPiece; data += kMostPiece, length -= kMostPiece)
        adler = adler32(adler, data, static_cast<uInt>(kMostPiece));
    return adler32(adler, data, static_cast<uInt>(length));
}

unsigned long AfxPngAdler32(unsigned long adler, const unsigned char* data, size_t length)
{
#if defined(__x86_64__)
    static const bool bHasAvx2 = __builtin_cpu_supports("avx2");
    if (bHasAvx2)
        return adler32Avx2(adler, data, length);
#endif
    return AfxPngAdler32InTurn(adler, data, length);
}

size_t AfxPngPixelChanges(const QRgb* pixels, int width)
{
    // A counter as wide as a pixel, so that the vectoriser compares four at a time.
    unsigned changes = 0;
    for (int x = 1; x < width; ++x)
        changes += pixels[x] != pixels[x - 1];
    return changes;
}

namespace {

#if defined(__x86_64__)
// Four pixels at a time: the 16 bytes of four QRgb (blue, green, red, alpha in
// memory) shuffled into their 12 samples. Each store writes 16 bytes, the last
// four of which the next overwrites, so the last few pixels go one by one.
__attribute__((target("ssse3"))) int rgbSamplesSsse3(const QRgb* pixels, int width, unsigned char* samples)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 5 < width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + kPixelBytes * static_cast<size_t>(x)),
                         _mm_shuffle_epi8(four, order));
    }
    return x;
}
#endif

} // namespace

void AfxPngRgbSamples(const QRgb* pixels, int width, unsigned char* samples)
{
    int x = 0;
#if defined(__x86_64__)
    static const bool bHasSsse3 = __builtin_cpu_supports("ssse3");
    if (bHasSsse3)
        x = rgbSamplesSsse3(pixels, width, samples);
#endif
    AfxPngRgbSamplesInTurn(pixels + x, width - x, samples + kPixelBytes * static_cast<size_t>(x));
}

void AfxPngRgbSamplesInTurn(const QRgb* pixels, int width, unsigned char* samples)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        samples[kPixelBytes * x] = static_cast<unsigned char>(qRed(pixel));
        samples[kPixelBytes * x + 1] = static_cast<unsigned char>(qGreen(pixel));
        samples[kPixelBytes * x + 2] = static_cast<unsigned char>(qBlue(pixel));
    }
}

AfxPngFilter AfxChoosePngFilter(const unsigned char* samples, const unsigned char* above, size_t length)
{
    // A row with no change (a white row of a large page, most of its rows)
    // has no better filter: the others are not counted.
    AfxPngFilter best = AfxPngFilter::none;
    size_t fewest = changesUnfiltered(samples, length);
    if (fewest == 0)
        return best;
    if (const size_t sub = changesOfSub(samples, length); sub < fewest) {
        best = AfxPngFilter::sub;
        fewest = sub;
    }
    if (above && fewest > 0 && changesOfUp(samples, above, length) < fewest)
        best = AfxPngFilter::up;
    return best;
}

void AfxFilterPngRow(AfxPngFilter filter, const unsigned char* samples, const unsigned char* above,
                     size_t length, unsigned char* stored)
{
    *stored++ = static_cast<unsigned char>(filter);
    switch (filter) {
    case AfxPngFilter::none:
        std::memcpy(stored, samples, length);
        break;
    case AfxPngFilter::sub:
        for (size_t i = 0; i < length && i < kPixelBytes; ++i)
            stored[i] = samples[i];
        for (size_t i = kPixelBytes; i < length; ++i)
            stored[i] = static_cast<unsigned char>(samples[i] - samples[i - kPixelBytes]);
        break;
    case AfxPngFilter::up:
        for (size_t i = 0; i < length; ++i)
            stored[i] = static_cast<unsigned char>(samples[i] - above[i]);
        break;
    }
}
