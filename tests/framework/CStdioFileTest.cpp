#include "files/CStdioFile.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

std::vector<std::string> readPieces(const std::string& contents, UINT nMax, UINT openFlags)
{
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
    // The internal buffer holds 8192 bytes: put the pair on either side of it.
    const std::string contents = std::string(8191, 'x') + "\r\nend";
    const std::vector<std::string> pieces = readPieces(contents, 9000, CFile::typeText);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], std::string(8191, 'x') + "\n");
    EXPECT_EQ(pieces[1], "end");
}

} // namespace
