#include "SeriesBlankPieces.h"

#include "SeriesDataLine.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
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

} // namespace

BlankPieceRun MeasureBlankPieces(std::string_view bytes, bool bTextMode)
{
    const char* const data = bytes.data();
    const size_t size = bytes.size();
    BlankPieceRun run;
    size_t lineStart = 0;
    // The characters from lineStart to the line feed at end, as the reader
    // sees them: text mode drops a carriage return just before it.
    const auto endLine = [&](size_t end) {
        if (end - lineStart < SERIES_PIECE_LENGTH) {
            ++run.nPieces;
        } else {
            const size_t dropped = bTextMode && data[end - 1] == '\r' ? 1 : 0;
            run.nPieces += piecesOfLine(end - lineStart - dropped);
        }
        ++run.nLines;
        lineStart = end + 1;
        run.nLength = end + 1;
    };

    // The lines a run of blanks ends at once, in the bytes from at: the first
    // line feed, at first, ends the line in progress, however long; the
    // others, count - 1 of them up to the last at last, end lines shorter
    // than the bytes looked at together, a piece each.
    const auto endLines = [&](size_t at, size_t first, int count, size_t last) {
        endLine(at + first);
        run.nPieces += count - 1;
        run.nLines += count - 1;
        lineStart = at + last + 1;
        run.nLength = at + last + 1;
    };

    size_t at = 0;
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
            endLines(at, static_cast<size_t>(std::countr_zero(lineFeeds)), bitsSet(lineFeeds),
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
        endLines(at, static_cast<size_t>(std::countr_zero(lineFeeds)) / 8, countOf(lineFeeds),
                 (63 - static_cast<size_t>(std::countl_zero(lineFeeds))) / 8);
    }
    for (; at < size; ++at) {
        const char ch = data[at];
        if (ch == '\n')
            endLine(at);
        else if (!isBlank(ch) && !(bTextMode && ch == '\r' && at + 1 < size && data[at + 1] == '\n'))
            break;
    }
    return run;
}
