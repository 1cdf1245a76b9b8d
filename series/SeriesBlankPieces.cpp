#include "SeriesBlankPieces.h"

#include "SeriesDataLine.h"

#include <bit>
#include <cstdint>
#include <cstring>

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
        const size_t dropped = bTextMode && end > lineStart && data[end - 1] == '\r' ? 1 : 0;
        run.nPieces += piecesOfLine(end - lineStart - dropped);
        ++run.nLines;
        lineStart = end + 1;
        run.nLength = end + 1;
    };

    size_t at = 0;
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
        // The first line feed ends the line in progress, however long; the
        // others end lines shorter than a word, a piece each.
        endLine(at + static_cast<size_t>(std::countr_zero(lineFeeds)) / 8);
        const int others = countOf(lineFeeds) - 1;
        run.nPieces += others;
        run.nLines += others;
        const size_t last = at + (63 - static_cast<size_t>(std::countl_zero(lineFeeds))) / 8;
        lineStart = last + 1;
        run.nLength = last + 1;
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
