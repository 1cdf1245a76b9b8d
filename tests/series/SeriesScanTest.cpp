#include "SeriesBlankPieces.h"
#include "SeriesReadLog.h"

#include "TemporaryFolder.h"

#include <afx/core/files/CStdioFile.h>

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

std::string repeated(const std::string& text, size_t times)
{
    std::string result;
    for (size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

struct MeasureCase {
    const char* name;
    std::string bytes;
    bool bTextMode;
    BlankPieceRun expected;
};

void PrintTo(const MeasureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each expectation counts the pieces as the rules cut them: a line of L
// characters before its line feed is 1 + L / 80 pieces.
const MeasureCase kMeasureCases[] = {
    {"BareLineFeeds", "\n\n\n", true, {3, 3, 3}},
    {"LinesOfSpacesAndTabs", " \t \n\t\t\n", true, {7, 2, 2}},
    {"LineOfSeventyNineBlanksIsOnePiece", repeated(" ", 79) + "\n", true, {80, 1, 1}},
    {"LineOfEightyBlanksLeavesALoneLineEnd", repeated(" ", 80) + "\n", true, {81, 2, 1}},
    {"LineOfTwoHundredBlanks", repeated("\t", 200) + "\n", true, {201, 3, 1}},
    {"CarriageReturnBeforeTheLineFeedIsDropped", repeated(" ", 79) + "\r\n", true, {81, 1, 1}},
    {"CarriageReturnInBinaryModeIsAField", "\n\r\n", false, {1, 1, 1}},
    {"LoneCarriageReturnEndsTheRun", "\n \r \n", true, {1, 1, 1}},
    {"CarriageReturnAtTheEndIsNotKnownYet", "\n\n\r", true, {2, 2, 2}},
    {"LineWithoutItsLineFeedIsLeft", "\n\n   ", true, {2, 2, 2}},
    {"FieldEndsTheRunAtTheLineBefore", "\n  \n 1 2 3\n\n", true, {4, 2, 2}},
    {"NulIsLeftToThePieceByPieceReading", std::string("\n\n\0\n", 4), true, {2, 2, 2}},
    {"VerticalTabIsNoBlank", "\n\v\n", true, {1, 1, 1}},
    {"LongRunOfShortLines", repeated(" \r\n", 1000) + "x", true, {3000, 1000, 1000}},
};

class MeasureBlankPiecesTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureBlankPiecesTest, TakesWholeLinesOfBlanksAsTheReaderCutsThem)
{
    const MeasureCase& c = GetParam();
    const BlankPieceRun run = MeasureBlankPieces(c.bytes, c.bTextMode);
    EXPECT_EQ(run.nLength, c.expected.nLength);
    EXPECT_EQ(run.nPieces, c.expected.nPieces);
    EXPECT_EQ(run.nLines, c.expected.nLines);
}

INSTANTIATE_TEST_SUITE_P(Bytes, MeasureBlankPiecesTest, ::testing::ValuesIn(kMeasureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The wider blocks against sixteen bytes at a time, on runs of every kind of
// blank line whose end (a field, a lone carriage return, one at the very end,
// a NUL, a line left unfinished) falls at every place in a block, after lines
// shorter and longer than a piece.
TEST(MeasureBlankPieces, EveryWidthTellsTheRunSixteenBytesTell)
{
    std::vector<SeriesBlankScanWidth> widths;
    if (SeriesWidestBlankScan() >= SeriesBlankScanWidth::blocksOf32)
        widths.push_back(SeriesBlankScanWidth::blocksOf32);
    if (SeriesWidestBlankScan() >= SeriesBlankScanWidth::blocksOf64)
        widths.push_back(SeriesBlankScanWidth::blocksOf64);
    if (widths.empty())
        GTEST_SKIP() << "this processor scans sixteen bytes at a time at most";
    const std::string lines[] = {"\n", "\r\n", " \t\n", repeated(" ", 85) + "\n",
                                 repeated("\t", 170) + "\r\n"};
    const std::string ends[] = {"x\n", "\r", " \r \n", std::string("\0\n", 2), "   ", "\r\n"};
    std::mt19937 random(64);
    int nCompared = 0;
    for (size_t before = 0; before < 260; ++before) {
        std::string bytes;
        while (bytes.size() < before)
            bytes += lines[random() % std::size(lines)];
        bytes.resize(before, '\n');
        for (const std::string& end : ends) {
            const std::string run = bytes + end + repeated("\n", random() % 70);
            for (const bool bTextMode : {true, false}) {
                const BlankPieceRun expected =
                    MeasureBlankPieces(run, bTextMode, SeriesBlankScanWidth::blocksOf16);
                for (const SeriesBlankScanWidth width : widths) {
                    const BlankPieceRun measured = MeasureBlankPieces(run, bTextMode, width);
                    ASSERT_TRUE(measured.nLength == expected.nLength &&
                                measured.nPieces == expected.nPieces && measured.nLines == expected.nLines)
                        << "width " << static_cast<int>(width) << ", text mode " << bTextMode << ", "
                        << before << " bytes before " << ::testing::PrintToString(end) << ": "
                        << measured.nLength << "/" << measured.nPieces << "/" << measured.nLines
                        << " against " << expected.nLength << "/" << expected.nPieces << "/"
                        << expected.nLines;
                    ++nCompared;
                }
            }
        }
    }
    EXPECT_GT(nCompared, 0);
}

struct ScanCase {
    const char* name;
    std::string contents;
    int nCapacity;
};

void PrintTo(const ScanCase& c, std::ostream* out)
{
    *out << c.name;
}

// What one read of the file takes at most.
constexpr size_t kAhead = CStdioFile::ReadAheadBytes;

// Runs of blank pieces of every kind, long enough to cross the file's
// read-ahead buffer several times at odd places, among the terms and pieces
// that end them.
std::string mixedRuns()
{
    std::mt19937 random(37);
    const std::string pieces[] = {
        "\n",      "\r\n",   " \t \n", repeated(" ", 80) + "\n",        repeated("\t", 170) + "\r\n",
        "1 2 3\n", " \r \n", "\r\r\n", std::string("  \0 4 5 6\n", 10), "7 8 9" + repeated(" ", 200) + "\n"};
    std::string contents = "FOURIER\n";
    while (contents.size() < 4 * kAhead)
        contents += pieces[random() % std::size(pieces)];
    return contents;
}

class SeriesScanTest : public ::testing::TestWithParam<ScanCase> {};

// In whole reads, and in the short reads some file systems give, which end
// the read-ahead bytes at other places.
TEST_P(SeriesScanTest, WholeBlankLinesTellOfTheSamePiecesAsPieceByPiece)
{
    TemporaryFolder folder;
    const std::string path = folder.write("series.txt", GetParam().contents);
    const std::string inPieces = LogOfSeriesRead(path, SeriesScan::pieceByPiece, GetParam().nCapacity);
    ASSERT_FALSE(inPieces.empty());
    for (const UINT nMostPerRead : {0u, 8192u, 1000u}) {
        const std::string inBulk =
            LogOfSeriesRead(path, SeriesScan::wholeBlankLines, GetParam().nCapacity, nMostPerRead);
        EXPECT_TRUE(inBulk == inPieces) << "reads of at most " << nMostPerRead << " bytes, in bulk:\n"
                                        << inBulk.substr(0, 2000) << "\npiece by piece:\n"
                                        << inPieces.substr(0, 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SeriesScanTest,
    ::testing::Values(
        ScanCase{"LineFeedsAcrossTheReadAhead", "FOURIER\n1 1 0\n" + repeated("\n", 3 * kAhead) + "2 2 0\n",
                 8192},
        ScanCase{"CarriageReturnSplitFromItsLineFeed",
                 "FOURIER\n" + repeated(" ", kAhead - 2 - 8) + "\n" + repeated("\r\n", kAhead) + "3 3 0",
                 8192},
        ScanCase{"LinesOfBlanksLongerThanAPiece",
                 "FOURIER\n" + repeated(repeated(" ", 161) + "\n", 300) + "1 1 1\n", 8192},
        ScanCase{"BlankPiecesAtTheEndOfALongDataLine",
                 "FOURIER\n1 2 3" + repeated(" ", 400) + "\n\n\n4 5 6\n", 8192},
        ScanCase{"FileEndsInBlanksWithoutALineFeed",
                 "FOURIER\n1 1 1\n" + repeated("\n", kAhead + 808) + "   \t", 8192},
        ScanCase{"BlanksAfterAFullTable",
                 "FOURIER\n1 1 1\n2 2 2\n" + repeated("\n", kAhead + 1808) + "3 3 3\n", 2},
        ScanCase{"BlanksBeforeTheTableFills", "FOURIER\n" + repeated("\n\n1 1 1\n", 3000), 2000},
        ScanCase{"MixedRuns", mixedRuns(), 8192}, ScanCase{"MixedRunsWithASmallTable", mixedRuns(), 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The log states the rule on its own: twenty thousand bare line feeds after
// the term on line 2 are one run from line 3 to line 20002.
TEST(SeriesScan, ARunOfLineFeedsIsToldAsOne)
{
    TemporaryFolder folder;
    const std::string path =
        folder.write("series.txt", "FOURIER\n1 1 0\n" + repeated("\n", 20000) + "2 2 0\n");
    const std::string log = LogOfSeriesRead(path, SeriesScan::wholeBlankLines, 8192);
    EXPECT_NE(log.find("blank line 3 piece 1 ends it [\n] and 19999 more to line 20002\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("term 1 line 20003 piece 1 ends it"), std::string::npos) << log;
}

} // namespace
