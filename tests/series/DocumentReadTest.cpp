/*
 * Checks what a series document holds after it opens a text file: the term table, its summary
 * values and the loaded flag. Each fixture makes a fresh document beside a temporary folder, an
 * application object and a message recorder, and most tests write series.txt, open it and compare
 * the document's fields. Two parameterised suites run fixed steps over rows of first lines and
 * rows of data lines. The other tests cover line ends, the split into pieces of 80 characters, the
 * term limit, the read listener, repeated opens and files that are gone. Doubles are compared
 * exactly, so expected sums must be exact too.
 */
#include "CSinuscribeDoc.h"

#include <afx/core/files/CStdioFile.h>

#include "AnsweringApp.h"
#include "SeriesReadLog.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// The document is large (its table is part of it), so tests keep it on the heap.
class DocumentReadTest : public ::testing::Test {
protected:
    DocumentReadTest() : doc(std::make_unique<CSinuscribeDoc>()) { doc->OnNewDocument(); }

    // The name is the same on every call, so a second open within a test reads the same path with
    // new contents.
    BOOL open(const std::string& contents)
    {
        return doc->OnOpenDocument(folder.write("series.txt", contents).c_str());
    }

    // The loaded flag is a parameter because it tells two empty states apart: 1 after opening a
    // file without terms, 0 after OnNewDocument.
    void expectCleared(int expectedLoaded) const
    {
        EXPECT_EQ(doc->m_nTerms, 0);
        EXPECT_EQ(doc->m_dAmplitudeSum, 0.0);
        EXPECT_EQ(doc->m_dOffset, 0.0);
        // The cleared fundamental is a huge value, not zero, so that a smaller positive frequency
        // can replace it; 1e300 lies above it and leaves it alone.
        EXPECT_EQ(doc->m_dFundamental, 3.4028234663852886e+38);
        EXPECT_EQ(doc->m_bLoaded, expectedLoaded);
        for (int i = 0; i < MAX_TERMS; ++i) {
            const SeriesTerm& term = doc->m_terms[i];
            // ASSERT leaves this helper at the first bad entry, which avoids one failure for each
            // of the MAX_TERMS entries. The calling test still goes on.
            ASSERT_TRUE(term.amplitude == 0.0 && term.frequency == 0.0 && term.phase == 0.0) << "entry " << i;
        }
    }

    // Members are destroyed in reverse order, so the document goes first, while the application,
    // the recorder and the folder still exist.
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    std::unique_ptr<CSinuscribeDoc> doc;
};

TEST_F(DocumentReadTest, ExampleFileYieldsItsSummary)
{
    // The line with frequency 0 is stored as a term but only sets the offset, 1 / 2 = 0.5. The
    // other two give the sum |4| + |-2| = 6 and the smallest frequency, 1.
    ASSERT_TRUE(open("FOURIER test series\n1 0 0\n4 1 0\n-2 3 1.5\n"));
    EXPECT_EQ(doc->m_nTerms, 3);
    EXPECT_EQ(doc->m_dOffset, 0.5);
    EXPECT_EQ(doc->m_dAmplitudeSum, 6.0);
    EXPECT_EQ(doc->m_dFundamental, 1.0);
    EXPECT_EQ(doc->m_bLoaded, 1);
    EXPECT_EQ(doc->m_terms[2].amplitude, -2.0);
    EXPECT_EQ(doc->m_terms[2].frequency, 3.0);
    EXPECT_EQ(doc->m_terms[2].phase, 1.5);
    EXPECT_TRUE(messages.messages().empty());
}

struct HeaderCase {
    const char* name;
    // A std::string can carry a NUL byte within the line, which a plain C string would end at.
    std::string contents;
    bool isHeader;
};

// GoogleTest finds this overload by argument type and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const HeaderCase& row, std::ostream* os)
{
    *os << row.name;
}

class HeaderTest : public DocumentReadTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, FirstLineDecidesWhetherDataIsRead)
{
    // The added line "2 1 0" is the probe: it becomes one term if the first line is accepted and
    // is ignored if not. The open succeeds either way.
    ASSERT_TRUE(open(GetParam().contents + "\n2 1 0\n"));
    EXPECT_EQ(doc->m_nTerms, GetParam().isHeader ? 1 : 0);
    EXPECT_EQ(doc->m_bLoaded, 1);
    if (!GetParam().isHeader)
        expectCleared(1);
}

// The first seven bytes must match exactly; what follows them is free. The byte order mark is a
// literal of its own because a hex escape takes in every hex digit after it, and the F of FOURIER
// is one. The explicit length 8 keeps the bytes behind the NUL.
INSTANTIATE_TEST_SUITE_P(
    FirstLines, HeaderTest,
    ::testing::Values(HeaderCase{"Keyword", "FOURIER", true},
                      HeaderCase{"KeywordAndWords", "FOURIER series of a sawtooth", true},
                      HeaderCase{"OnlySevenCharactersCompared", "FOURIERS", true},
                      HeaderCase{"OtherCase", "Fourier", false},
                      HeaderCase{"LeadingBlank", " FOURIER", false},
                      HeaderCase{"ByteOrderMark",
                                 "\xEF\xBB\xBF"
                                 "FOURIER",
                                 false},
                      HeaderCase{"TooShort", "FOURIE", false},
                      HeaderCase{"NulInsideKeyword", std::string("FOUR\0IER", 8), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentReadTest, EmptyAndHeaderOnlyFilesOpenAsEmptySeries)
{
    for (const char* contents : {"", "FOURIER", "FOURIER\n", "FOURIER\r\n"}) {
        SCOPED_TRACE(testing::Message() << "contents: \"" << contents << "\"");
        ASSERT_TRUE(open(contents));
        expectCleared(1);
    }
    EXPECT_TRUE(messages.messages().empty());
}

struct DataCase {
    const char* name;
    std::string lines;
    // Counts the stored lines, including those of frequency zero that only set the offset.
    int nTerms;
    SeriesTerm first;
    double amplitudeSum;
    double offset;
    double fundamental;
};

void PrintTo(const DataCase& row, std::ostream* os)
{
    *os << row.name;
}

class DataLineTest : public DocumentReadTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DataLineTest, StoresTermsAndSummary)
{
    const DataCase& c = GetParam();
    ASSERT_TRUE(open("FOURIER\n" + c.lines));
    EXPECT_EQ(doc->m_nTerms, c.nTerms);
    EXPECT_EQ(doc->m_terms[0].amplitude, c.first.amplitude);
    EXPECT_EQ(doc->m_terms[0].frequency, c.first.frequency);
    EXPECT_EQ(doc->m_terms[0].phase, c.first.phase);
    EXPECT_EQ(doc->m_dAmplitudeSum, c.amplitudeSum);
    EXPECT_EQ(doc->m_dOffset, c.offset);
    EXPECT_EQ(doc->m_dFundamental, c.fundamental);
}

// Expected wherever no line has a positive frequency below this value.
constexpr double kCleared = 3.4028234663852886e+38;

// A frequency of zero or less sets the offset to half the amplitude, and the last such line wins:
// 2 gives 1, then 6 with frequency -1 gives 3. A field reads as its longest decimal prefix, so
// "2.5V" is 2.5 and "x" is 0, yet it keeps its position. A lone carriage return separates nothing:
// "1\r2 3 4" has the fields "1\r2", 3 and 4, and the first reads as 1.
INSTANTIATE_TEST_SUITE_P(
    DataLines, DataLineTest,
    ::testing::Values(
        DataCase{"LastZeroFrequencyLineSetsOffset", "2 0 0\n6 -1 0\n", 2, {2, 0, 0}, 0.0, 3.0, kCleared},
        DataCase{"FieldsAfterThirdIgnored", "1 2 3 4 5\n", 1, {1, 2, 3}, 1.0, 0.0, 2.0},
        DataCase{"SpacesAndTabsSeparate", "  \t 1\t\t2   3\n", 1, {1, 2, 3}, 1.0, 0.0, 2.0},
        DataCase{"FieldNotANumberReadsZero", "x 2 0\n", 1, {0, 2, 0}, 0.0, 0.0, 2.0},
        DataCase{"LongestDecimalPrefix", "1.5e2 2.5V 0\n", 1, {150, 2.5, 0}, 150.0, 0.0, 2.5},
        DataCase{"NegativeAmplitudeSummedAbsolute", "-3 1 0\n", 1, {-3, 1, 0}, 3.0, 0.0, 1.0},
        DataCase{"FrequencyAboveClearedValueKeepsIt", "1 1e300 0\n", 1, {1, 1e300, 0}, 1.0, 0.0, kCleared},
        DataCase{
            "SmallerFrequencyBecomesFundamental", "1 5 0\n1 0.5 0\n1 2 0\n", 3, {1, 5, 0}, 3.0, 0.0, 0.5},
        DataCase{"NanWordFrequencyReadsZero", "4 nan 0\n", 1, {4, 0, 0}, 0.0, 2.0, kCleared},
        DataCase{"MissingFieldsReadZero", "5\n", 1, {5, 0, 0}, 0.0, 2.5, kCleared},
        DataCase{"BlankLinesAreNoTerms", "\n   \n\t\n1 0 0\n\n", 1, {1, 0, 0}, 0.0, 0.5, kCleared},
        DataCase{"LastLineNeedsNoLineEnd", "1 2 3", 1, {1, 2, 3}, 1.0, 0.0, 2.0},
        DataCase{"LoneCarriageReturnIsNoBlank", "1\r2 3 4\n", 1, {1, 3, 4}, 1.0, 0.0, 3.0},
        DataCase{"LaterKeywordLineIsData", "FOURIER 1 2\n", 1, {0, 1, 2}, 0.0, 0.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentReadTest, CarriageReturnLineEndsReadLikeLineFeeds)
{
    const std::string lf = "FOURIER x\n1 0 0\n4 1 0\n-2 3 1.5\n";
    std::string crlf;
    for (char ch : lf)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    ASSERT_TRUE(open(lf));
    // A second document holds the line feed reading as the reference, since the next open replaces
    // what doc read.
    const std::unique_ptr<CSinuscribeDoc> fromLf = std::make_unique<CSinuscribeDoc>();
    fromLf->OnNewDocument();
    ASSERT_TRUE(fromLf->OnOpenDocument(folder.write("lf.txt", lf).c_str()));
    ASSERT_TRUE(open(crlf));
    EXPECT_EQ(doc->m_nTerms, fromLf->m_nTerms);
    EXPECT_EQ(doc->m_dAmplitudeSum, fromLf->m_dAmplitudeSum);
    EXPECT_EQ(doc->m_dOffset, fromLf->m_dOffset);
    EXPECT_EQ(doc->m_dFundamental, fromLf->m_dFundamental);
    // The phase is the field that touches the carriage return, so it would show a line end read as
    // part of the number.
    EXPECT_EQ(doc->m_terms[2].phase, 1.5);
}

TEST_F(DocumentReadTest, StoresAtMostMaxTermsLines)
{
    std::string contents = "FOURIER\n";
    // Lines past the limit carry amplitude 1000, so a single one of them in the sum would show.
    // The frequency is the line's number and tells which line the last entry came from.
    for (int i = 1; i <= MAX_TERMS + 100; ++i)
        contents += (i <= MAX_TERMS ? "1 " : "1000 ") + std::to_string(i) + " 0\n";
    ASSERT_TRUE(open(contents));
    EXPECT_EQ(doc->m_nTerms, MAX_TERMS);
    EXPECT_EQ(doc->m_dAmplitudeSum, static_cast<double>(MAX_TERMS));
    EXPECT_EQ(doc->m_terms[MAX_TERMS - 1].frequency, static_cast<double>(MAX_TERMS));
}

// The check command reports from the document's own reading: its listener
// must hear every piece the reader tells, the table's end included, and the
// document must still store what it reads.
TEST_F(DocumentReadTest, ItsReadListenerIsToldOfEveryPieceAsTheReaderTellsIt)
{
    // The blank line of 85 characters is longer than one piece, and the two data lines past
    // MAX_TERMS go on after the table is full.
    std::string contents = "FOURIER\n" + std::string(3, '\n') + std::string(85, ' ') + "\n";
    for (int i = 1; i <= MAX_TERMS + 2; ++i)
        contents += "1 " + std::to_string(i) + " 0\n\r\n" + (i % 1000 == 0 ? std::string(9000, '\n') : "");
    const std::string path = folder.write("series.txt", contents);
    std::string heard;
    SeriesReadLogger logger(heard);
    doc->SetReadListener(&logger);
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    // The logger is a local of this test while the document belongs to the fixture, so the pointer
    // is taken back before the logger dies.
    doc->SetReadListener(nullptr);
    logger.FlushBlankRun();
    EXPECT_EQ(doc->m_nTerms, MAX_TERMS);
    ASSERT_NE(heard.find("table full"), std::string::npos);
    // Comparing inside EXPECT_TRUE keeps two very long logs out of the failure output.
    EXPECT_TRUE(heard == LogOfSeriesRead(path, SeriesScan::wholeBlankLines, MAX_TERMS));

    // Once taken away, the listener hears nothing more.
    const std::string before = heard;
    ASSERT_TRUE(open("FOURIER\n1 1 0\n"));
    EXPECT_EQ(heard, before);
}

TEST_F(DocumentReadTest, LongLinesArriveAsPiecesOfEightyCharacters)
{
    // 80 characters end in "9 1 0" on the first piece; the last 5 make "2 7 0".
    const std::string dataLine = std::string(75, ' ') + "9 1 0" + "2 7 0";
    ASSERT_EQ(dataLine.size(), 85u);
    ASSERT_TRUE(open("FOURIER\n" + dataLine + "\n"));
    ASSERT_EQ(doc->m_nTerms, 2);
    EXPECT_EQ(doc->m_terms[0].amplitude, 9.0);
    EXPECT_EQ(doc->m_terms[1].amplitude, 2.0);
    EXPECT_EQ(doc->m_terms[1].frequency, 7.0);

    // The keyword and 73 dashes fill the first 80 characters, so "3 4 0.25" starts the second
    // piece and is read as data although it stands on the header's line.
    const std::string header = "FOURIER" + std::string(73, '-') + "3 4 0.25  ";
    ASSERT_EQ(header.size(), 90u);
    ASSERT_TRUE(open(header + "\n"));
    ASSERT_EQ(doc->m_nTerms, 1);
    EXPECT_EQ(doc->m_terms[0].amplitude, 3.0);
    EXPECT_EQ(doc->m_terms[0].phase, 0.25);
}

TEST_F(DocumentReadTest, ExactlyEightyCharactersLeaveALoneLineEnd)
{
    // 5 + 75 characters fill one piece, and the line feed arrives alone in the next. Taken as a
    // term of zeros, it would make the count 3 and turn the offset from 4 / 2 = 2 into 0.
    const std::string line = "1 2 0" + std::string(75, ' ');
    ASSERT_TRUE(open("FOURIER\n4 0 0\n" + line + "\n"));
    EXPECT_EQ(doc->m_nTerms, 2);
    EXPECT_EQ(doc->m_dOffset, 2.0) << "the lone line end must not reset the offset";
}

TEST_F(DocumentReadTest, EveryOpenStartsFromTheClearedTable)
{
    std::string ten = "FOURIER\n";
    for (int i = 1; i <= 10; ++i)
        ten += std::to_string(i) + " " + std::to_string(i) + " 1\n";
    ASSERT_TRUE(open(ten));
    ASSERT_TRUE(open("FOURIER\n1 1 0\n2 2 0\n3 3 0\n"));
    EXPECT_EQ(doc->m_nTerms, 3);
    // The first read put only positive numbers in these entries, so leftovers cannot cancel out in
    // the sum.
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(doc->m_terms[i].amplitude + doc->m_terms[i].frequency + doc->m_terms[i].phase, 0.0) << i;

    ASSERT_TRUE(doc->OnNewDocument());
    expectCleared(0);
}

TEST_F(DocumentReadTest, UnreadablePathLeavesTheDocumentAsItWas)
{
    ASSERT_TRUE(open("FOURIER\n4 1 0.5\n2 0 0\n"));
    const std::string missing = folder.pathOf("no such file.txt");
    // A failed open must not clear first: the terms, the summary and the path name all stay those
    // of series.txt.
    EXPECT_FALSE(doc->OnOpenDocument(missing.c_str()));
    EXPECT_EQ(doc->m_nTerms, 2);
    EXPECT_EQ(doc->m_dAmplitudeSum, 4.0);
    EXPECT_EQ(doc->m_dOffset, 1.0);
    EXPECT_EQ(doc->m_bLoaded, 1);
    EXPECT_EQ(doc->GetPathName(), CString(folder.pathOf("series.txt")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Cannot open \"" + missing + "\": No such file or directory.");
}

TEST_F(DocumentReadTest, FileRemovedAfterTheCheckIsStillRead)
{
    const std::string path = folder.write("vanishing.txt", "FOURIER\n2 1 0\n");
    // The framework's step checks and keeps the file; the reader's second open
    // reads that same file even though its name is gone by then.
    ASSERT_TRUE(doc->CDocument::OnOpenDocument(path.c_str()));
    // Unlinking removes only the name; the file's contents last as long as something holds it
    // open.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    CStdioFile file;
    CFileException error;
    ASSERT_TRUE(doc->OpenFileAgain(path.c_str(), file, &error));
    // Room for 80 characters and the terminating NUL; ReadString keeps the line feed in the piece.
    char piece[81];
    ASSERT_NE(file.ReadString(piece, sizeof piece), nullptr);
    EXPECT_STREQ(piece, "FOURIER\n");
}

} // namespace
