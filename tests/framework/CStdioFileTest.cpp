/*
 * Checks how CStdioFile::ReadString cuts a file into pieces, translates line ends in text mode,
 * and tells a read error from the end. readPieces writes a temporary file and calls ReadString
 * until it gives null; a table of contents and buffer sizes goes through it. FailingReadFile
 * breaks off after a set number of bytes, and the error tests compare the pieces given before that
 * with the error ReadFailed reports afterwards.
 */
#include <afx/core/files/CStdioFile.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> readPieces(const std::string& contents, UINT nMax, UINT openFlags)
{
    // Declared before file, so that it is destroyed after it.
    TemporaryFolder folder;
    CStdioFile file;
    EXPECT_TRUE(file.Open(folder.write("f", contents).c_str(), CFile::modeRead | openFlags));
    std::vector<std::string> pieces;
    std::vector<char> buffer(nMax);
    while (file.ReadString(buffer.data(), nMax))
        pieces.emplace_back(buffer.data());
    return pieces;
}

struct PieceCase {
    const char* name;
    std::string contents;
    // Counts the terminating null, so a piece has at most nMax - 1 characters.
    UINT nMax;
    UINT openFlags;
    std::vector<std::string> pieces;
};

void PrintTo(const PieceCase& row, std::ostream* os)
{
    *os << row.name;
}

class ReadStringTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ReadStringTest, ReadsLineFeedEndedPiecesOfBoundedLength)
{
    EXPECT_EQ(readPieces(GetParam().contents, GetParam().nMax, GetParam().openFlags), GetParam().pieces);
}

// With nMax 4 there is room for three characters: "abcdefg\n" gives "abc", "def" and "g\n", while
// "abc\n" fills the room with "abc" and leaves "\n" as a piece of its own. With nMax 5 the five
// bytes of "abc\r\n" fit in one piece, because the translated end takes one place.
INSTANTIATE_TEST_SUITE_P(
    Pieces, ReadStringTest,
    ::testing::Values(
        PieceCase{"Lines", "ab\ncd\n", 81, CFile::typeText, {"ab\n", "cd\n"}},
        PieceCase{"LastLineWithoutEnd", "ab\ncd", 81, CFile::typeText, {"ab\n", "cd"}},
        PieceCase{"LongLineSplit", "abcdefg\n", 4, CFile::typeText, {"abc", "def", "g\n"}},
        PieceCase{"ExactLengthLeavesLoneEnd", "abc\n", 4, CFile::typeText, {"abc", "\n"}},
        PieceCase{"CarriageReturnLineFeedInText", "ab\r\ncd\r\n", 81, CFile::typeText, {"ab\n", "cd\n"}},
        PieceCase{"LoneCarriageReturnKept", "a\rb\r", 81, CFile::typeText, {"a\rb\r"}},
        PieceCase{"TranslatedEndCountsOnce", "abc\r\n", 5, CFile::typeText, {"abc\n"}},
        PieceCase{"BinaryKeepsCarriageReturns", "ab\r\n", 81, CFile::typeBinary, {"ab\r\n"}},
        PieceCase{"Empty", "", 81, CFile::typeText, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadString, CarriageReturnAndLineFeedAcrossTheBufferBoundary)
{
    // The internal buffer holds ReadAheadBytes: put the pair on either side of it.
    const std::string line(CStdioFile::ReadAheadBytes - 1, 'x');
    // The '\r' is the last byte of the first full buffer and the '\n' the first of the next, so
    // the pair can be joined only by looking past the refill.
    const std::string contents = line + "\r\nend";
    const std::vector<std::string> pieces =
        readPieces(contents, CStdioFile::ReadAheadBytes + 100, CFile::typeText);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], line + "\n");
    EXPECT_EQ(pieces[1], "end");
}

// A file whose read fails with EIO once nGoodBytes have been read, as a
// failing disk or a file system that loses its connection does.
class FailingReadFile : public CStdioFile {
public:
    explicit FailingReadFile(UINT nGoodBytes) : m_nLeft(nGoodBytes) {}

    UINT Read(void* lpBuf, UINT nCount) override
    {
        if (m_nLeft == 0) {
            // Returning 0 alone would look like the end of the file; the stored error makes the
            // difference.
            m_nReadError = EIO;
            return 0;
        }
        // The request is trimmed to what is left, so the failure comes in a later call and the
        // good bytes are delivered first.
        const UINT nRead = CStdioFile::Read(lpBuf, std::min(nCount, m_nLeft));
        m_nLeft -= nRead;
        return nRead;
    }

private:
    UINT m_nLeft;
};

struct ReadErrorCase {
    const char* name;
    UINT nGoodBytes;
    std::vector<std::string> pieces;
};

void PrintTo(const ReadErrorCase& row, std::ostream* os)
{
    *os << row.name;
}

class ReadErrorTest : public ::testing::TestWithParam<ReadErrorCase> {};

TEST_P(ReadErrorTest, EndsTheReadingAndIsToldApartFromTheEnd)
{
    TemporaryFolder folder;
    FailingReadFile file(GetParam().nGoodBytes);
    ASSERT_TRUE(
        file.Open(folder.write("f", "FOURIER\n1.5 50 0\n").c_str(), CFile::modeRead | CFile::typeText));
    std::vector<std::string> pieces;
    char buffer[81];
    while (file.ReadString(buffer, sizeof buffer))
        pieces.emplace_back(buffer);
    // What was read before the error is still handed out, even a line cut short.
    EXPECT_EQ(pieces, GetParam().pieces);
    CFileException error;
    ASSERT_TRUE(file.ReadFailed(error));
    EXPECT_EQ(error.m_lOsError, EIO);
    EXPECT_EQ(error.m_strFileName.str(), folder.pathOf("f"));
    EXPECT_EQ(file.ReadString(buffer, sizeof buffer), nullptr) << "a read after the error gave more";
}

// The text has 17 bytes, 8 in its first line and 9 in its second. At 11 the error comes three
// bytes into the second line, after "1.5"; at 17 it comes where the end would have been found.
INSTANTIATE_TEST_SUITE_P(Errors, ReadErrorTest,
                         ::testing::Values(ReadErrorCase{"AtTheStart", 0, {}},
                                           ReadErrorCase{"InsideANumber", 11, {"FOURIER\n", "1.5"}},
                                           ReadErrorCase{
                                               "AtTheEndOfTheText", 17, {"FOURIER\n", "1.5 50 0\n"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadErrorTest, AFileThatEndsHasNoError)
{
    TemporaryFolder folder;
    CStdioFile file;
    ASSERT_TRUE(file.Open(folder.write("f", "FOURIER\n").c_str(), CFile::modeRead | CFile::typeText));
    char buffer[81];
    while (file.ReadString(buffer, sizeof buffer)) {
    }
    CFileException error;
    EXPECT_FALSE(file.ReadFailed(error));
}

} // namespace
