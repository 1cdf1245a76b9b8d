#include "SeriesBlankPieces.h"

#include "SeriesDataLine.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include "VectorIntrinsics.h"
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Eight bytes at a time in one word: each test below leaves 0x80 in the bytes
// of the word that pass it and 0 in the others.
using Word = std::uint64_t;
constexpr size_t kWordBytes = sizeof(Word);
constexpr Word kEveryByte = 0x0101010101010101ULL;
constexpr Word kHighBits = 0x8080808080808080ULL;
constexpr Word kLowBits = 0x7F7F7F7F7F7F7F7FULL;

Word wordAt(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    // The first byte in the lowest bits, whatever the machine's byte order.
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Exact for every byte: no carry crosses from one byte into the next.
Word bytesEqualTo(Word word, unsigned char value)
{
    const Word differences = word ^ (kEveryByte * value);
    return ~(((differences & kLowBits) + kLowBits) | differences) & kHighBits;
}

// How many bytes pass: a multiply adds the bytes' 0 or 1 up in the top byte,
// where std::popcount, without a processor instruction for it, is a call.
int countOf(Word passing)
{
    return static_cast<int>(((passing >> 7) * kEveryByte) >> 56);
}

long long piecesOfLine(size_t characters)
{
    return 1 + static_cast<long long>(characters / SERIES_PIECE_LENGTH);
}

// The bits set in a 16-bit mask.
int bitsSet(unsigned mask)
{
    mask = mask - ((mask >> 1) & 0x5555u);
    mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
    mask = (mask + (mask >> 4)) & 0x0F0Fu;
    return static_cast<int>((mask + (mask >> 8)) & 0x1Fu);
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Counts the whole lines of a run into its pieces as the scan finds their
// line feeds.
class RunCounter {
public:
    RunCounter(const char* data, bool bTextMode) : m_data(data), m_bTextMode(bTextMode) {}

    // The line from lineStart to the line feed at end, as the reader sees it:
    // text mode drops a carriage return just before it.
    void endLine(size_t end)
    {
        if (end - m_lineStart < SERIES_PIECE_LENGTH) {
            ++m_run.nPieces;
        } else {
            const size_t dropped = m_bTextMode && m_data[end - 1] == '\r' ? 1 : 0;
            m_run.nPieces += piecesOfLine(end - m_lineStart - dropped);
        }
        ++m_run.nLines;
        m_lineStart = end + 1;
        m_run.nLength = end + 1;
    }

    // The lines a block of blanks from at ends at once: the first line feed,
    // at first, ends the line in progress, however long; the others, count -
    // 1 of them up to the last at last, end lines shorter than the block (at
    // most 64 bytes, fewer than a piece holds), a piece each.
    void endLines(size_t at, size_t first, int count, size_t last)
    {
        endLine(at + first);
        m_run.nPieces += count - 1;
        m_run.nLines += count - 1;
        m_lineStart = at + last + 1;
        m_run.nLength = at + last + 1;
    }

    const BlankPieceRun& run() const { return m_run; }

private:
    const char* m_data;
    bool m_bTextMode;
    size_t m_lineStart = 0;
    BlankPieceRun m_run;
};

static_assert(SERIES_PIECE_LENGTH > 64, "a line within a block is one piece");

#if defined(__x86_64__)
// Sixty-four bytes at a time where the processor has AVX-512 (with its byte
// operations), thirty-two where it has AVX2: the same tests as the sixteen
// bytes below, a bit for each byte. Returns where the narrower scan goes on:
// at the first block that is not all blanks, or the last few bytes.
__attribute__((target("avx512f,avx512bw,popcnt"))) size_t scanBlocksOf64(const char* data, size_t size,
                                                                         bool bTextMode, RunCounter& counter)
{
    constexpr size_t kBlockBytes = 64;
    const __m512i lineFeed = _mm512_set1_epi8('\n');
    const __m512i space = _mm512_set1_epi8(' ');
    const __m512i tab = _mm512_set1_epi8('\t');
    const __m512i carriageReturn = _mm512_set1_epi8('\r');
    // A copy of its own, which the compiler keeps in registers.
    RunCounter local = counter;
    size_t at = 0;
    for (; at + kBlockBytes <= size; at += kBlockBytes) {
        const __m512i block = _mm512_loadu_si512(data + at);
        const std::uint64_t lineFeeds = _mm512_cmpeq_epi8_mask(block, lineFeed);
        std::uint64_t blanks =
            lineFeeds | _mm512_cmpeq_epi8_mask(block, space) | _mm512_cmpeq_epi8_mask(block, tab);
        if (bTextMode) {
            const bool nextIsLineFeed = at + kBlockBytes < size && data[at + kBlockBytes] == '\n';
            const std::uint64_t followedByLineFeed =
                (lineFeeds >> 1) | (nextIsLineFeed ? std::uint64_t(1) << 63 : 0);
            blanks |= _mm512_cmpeq_epi8_mask(block, carriageReturn) & followedByLineFeed;
        }
        if (blanks != ~std::uint64_t(0))
            break;
        if (lineFeeds != 0)
            local.endLines(at, static_cast<size_t>(__builtin_ctzll(lineFeeds)),
                           __builtin_popcountll(lineFeeds),
                           static_cast<size_t>(63 - __builtin_clzll(lineFeeds)));
    }
    counter = local;
    return at;
}

__attribute__((target("avx2,popcnt"))) size_t scanBlocksOf32(const char* data, size_t size, bool bTextMode,
                                                             RunCounter& counter)
{
    constexpr size_t kBlockBytes = 32;
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i tab = _mm256_set1_epi8('\t');
    const __m256i carriageReturn = _mm256_set1_epi8('\r');
    // A copy of its own, which the compiler keeps in registers.
    RunCounter local = counter;
    size_t at = 0;
    for (; at + kBlockBytes <= size; at += kBlockBytes) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
        const auto lineFeeds =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, lineFeed)));
        std::uint32_t blanks =
            lineFeeds | static_cast<std::uint32_t>(_mm256_movemask_epi8(
                            _mm256_or_si256(_mm256_cmpeq_epi8(block, space), _mm256_cmpeq_epi8(block, tab))));
        if (bTextMode) {
            const bool nextIsLineFeed = at + kBlockBytes < size && data[at + kBlockBytes] == '\n';
            const std::uint32_t followedByLineFeed = (lineFeeds >> 1) | (nextIsLineFeed ? 1u << 31 : 0u);
            blanks |=
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, carriageReturn))) &
                followedByLineFeed;
        }
        if (blanks != ~std::uint32_t(0))
            break;
        if (lineFeeds != 0)
            local.endLines(at, static_cast<size_t>(__builtin_ctz(lineFeeds)), __builtin_popcount(lineFeeds),
                           static_cast<size_t>(31 - __builtin_clz(lineFeeds)));
    }
    counter = local;
    return at;
}
#endif

} // namespace

SeriesBlankScanWidth SeriesWidestBlankScan()
{
#if defined(__x86_64__)
    static const SeriesBlankScanWidth widest = [] {
        if (!__builtin_cpu_supports("popcnt"))
            return SeriesBlankScanWidth::blocksOf16;
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
            return SeriesBlankScanWidth::blocksOf64;
        if (__builtin_cpu_supports("avx2"))
            return SeriesBlankScanWidth::blocksOf32;
        return SeriesBlankScanWidth::blocksOf16;
    }();
    return widest;
#else
    return SeriesBlankScanWidth::blocksOf16;
#endif
}

BlankPieceRun MeasureBlankPieces(std::string_view bytes, bool bTextMode)
{
    return MeasureBlankPieces(bytes, bTextMode, SeriesWidestBlankScan());
}

BlankPieceRun MeasureBlankPieces(std::string_view bytes, bool bTextMode, SeriesBlankScanWidth width)
{
    const char* const data = bytes.data();
    const size_t size = bytes.size();
    RunCounter counter(data, bTextMode);

    size_t at = 0;
#if defined(__x86_64__)
    if (width == SeriesBlankScanWidth::blocksOf64)
        at = scanBlocksOf64(data, size, bTextMode, counter);
    else if (width == SeriesBlankScanWidth::blocksOf32)
        at = scanBlocksOf32(data, size, bTextMode, counter);
#endif
#if defined(__SSE2__)
    // Sixteen bytes at a time where the processor has SSE2, as every x86-64
    // does: the same tests, a bit for each byte.
    constexpr size_t kBlockBytes = 16;
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    for (; at + kBlockBytes <= size; at += kBlockBytes) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const auto lineFeeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
        unsigned blanks = lineFeeds | static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                                          _mm_cmpeq_epi8(block, space), _mm_cmpeq_epi8(block, tab))));
        if (bTextMode) {
            const bool nextIsLineFeed = at + kBlockBytes < size && data[at + kBlockBytes] == '\n';
            const unsigned followedByLineFeed = (lineFeeds >> 1) | (nextIsLineFeed ? 1u << 15 : 0u);
            blanks |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, carriageReturn))) &
                      followedByLineFeed;
        }
        if (blanks != 0xFFFFu)
            break;
        if (lineFeeds != 0)
            counter.endLines(at, static_cast<size_t>(std::countr_zero(lineFeeds)), bitsSet(lineFeeds),
                             static_cast<size_t>(31 - std::countl_zero(lineFeeds)));
    }
#endif
    for (; at + kWordBytes <= size; at += kWordBytes) {
        const Word word = wordAt(data + at);
        const Word lineFeeds = bytesEqualTo(word, '\n');
        Word blanks = lineFeeds | bytesEqualTo(word, ' ') | bytesEqualTo(word, '\t');
        if (bTextMode) {
            // A carriage return passes when a line feed follows it, in this
            // word or as the next one's first byte.
            const bool nextIsLineFeed = at + kWordBytes < size && data[at + kWordBytes] == '\n';
            const Word followedByLineFeed = (lineFeeds >> 8) | (nextIsLineFeed ? kHighBits << 56 : 0);
            blanks |= bytesEqualTo(word, '\r') & followedByLineFeed;
        }
        if (blanks != kHighBits)
            break;
        if (lineFeeds == 0)
            continue;
        counter.endLines(at, static_cast<size_t>(std::countr_zero(lineFeeds)) / 8, countOf(lineFeeds),
                         (63 - static_cast<size_t>(std::countl_zero(lineFeeds))) / 8);
    }
    for (; at < size; ++at) {
        const char ch = data[at];
        if (ch == '\n')
            counter.endLine(at);
        else if (!isBlank(ch) && !(bTextMode && ch == '\r' && at + 1 < size && data[at + 1] == '\n'))
            break;
    }
    return counter.run();
}
