/*
 * Tests the command that checks a series file and reports, line by line, how the reader took it.
 * Odd contents still count as a successful check and are told in the report, while a file that
 * cannot be read gives a nonzero status and a message. Most tests call CheckSeriesFile and search
 * its report; one calls RunCheckCommand for the exit status. Where messages matter, the
 * application object and the recorder are created before the check runs.
 */
#include "CheckCommand.h"

#include "AnsweringApp.h"
#include "RewrittenFile.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ReportCase {
    const char* name;
    // A std::string with an explicit length can hold NUL bytes; built from a plain literal, the
    // contents would end at the first one.
    std::string contents;
    // Lines the report must hold, each in full.
    std::vector<std::string> lines;
};

void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(CheckReportTest, TellsHowTheReaderTookTheFile)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    std::string report;
    // The status is 0 for every row, also for an empty file or one without a header.
    ASSERT_EQ(CheckSeriesFile(folder.write("series.txt", GetParam().contents).c_str(), report), 0);
    // The line feeds on both sides make the match cover a whole line, so "term 1" cannot be found
    // inside a longer line. They also mean that an expected line cannot be the very first of the
    // report.
    for (const std::string& line : GetParam().lines)
        EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n"
                                                                      << report;
    // Whatever is odd in the contents belongs in the report alone and must not raise a message as
    // well.
    EXPECT_TRUE(messages.messages().empty());
}

// Kept as a std::string so that the row below can append it to a literal with +.
const std::string kNoPositiveFrequency =
    "fundamental 3.4028234663852886e+38 Hz (the cleared value: no stored frequency above 0 is smaller).";

// In the first row the constant term gives half its amplitude to the offset, 0.5, and stays out of
// the amplitude sum, 4 + 2 = 6. A line is cut every 80 characters: 75 blanks and "9 1 0" fill one
// piece exactly, so "2 7 0" starts the next. The 100000 NUL bytes and their line feed make 1 +
// 100000 / 80 = 1251 pieces, and the two blank lines after them bring 1253. The byte-order mark is
// a literal of its own because its last hexadecimal escape would otherwise take in the F.
INSTANTIATE_TEST_SUITE_P(
    Files, CheckReportTest,
    ::testing::Values(
        ReportCase{
            "TermsWithTheirLinesAndSummary",
            "FOURIER test\n1 0 0\n4 1 0\n-2 3 1.5\n",
            {"Line 1: header \"FOURIER\" matched; the rest of the line is ignored.",
             "Line 2: term 1: amplitude 1, frequency 0, phase 0; frequency not above 0, so a constant term: "
             "the offset becomes 0.5.",
             "Line 4: term 3: amplitude -2, frequency 3, phase 1.5.",
             "Summary: 3 terms stored, amplitude sum 6, offset 0.5, fundamental 1 Hz."}},
        ReportCase{
            "OtherCase",
            "Fourier\n1 2 3\n",
            {"Line 1: no header: the keyword must be upper case, not \"Fourier\". Nothing else in the file "
             "is read.",
             "Summary: 0 terms stored, amplitude sum 0, offset 0, " + kNoPositiveFrequency}},
        ReportCase{"LeadingBlank",
                   " FOURIER\n",
                   {"Line 1: no header: it begins with a blank. Nothing else in the file is read."}},
        ReportCase{
            "ByteOrderMark",
            "\xEF\xBB\xBF"
            "FOURIER\n",
            {"Line 1: no header: it begins with a byte-order mark. Nothing else in the file is read."}},
        ReportCase{
            "TooShort",
            "FOURIE\r\n",
            {"Line 1: no header: it has fewer than seven characters, \"FOURIE\". Nothing else in the file "
             "is read."}},
        ReportCase{
            "OtherWord",
            "SERIES 1\n",
            {"Line 1: no header: it does not begin with FOURIER but \"SERIES \". Nothing else in the file "
             "is read."}},
        ReportCase{"Empty", "", {"The file is empty: no header, no terms."}},
        ReportCase{"FieldsCutShortOrNoNumber",
                   "FOURIER\n1.5e2 2.5V\nx 2 0 4 5\n",
                   {"    frequency \"2.5V\" read as 2.5, the rest of the field ignored.",
                    "    phase missing, read as 0.", "    amplitude \"x\" is no number, read as 0.",
                    "    after the third field \"4 5\" is ignored."}},
        ReportCase{"BlankPieceSkipped",
                   "FOURIER\n\n1 1 0\n" + std::string(80, ' ') + "\n",
                   {"Line 2: no field, skipped.", "Line 4: 2 pieces with no field, skipped."}},
        ReportCase{"LoneLineEndSkipped",
                   "FOURIER\n1 2 0" + std::string(75, ' ') + "\n",
                   {"Line 2, piece 2: only the line end, skipped."}},
        // However many blank pieces there are, they take one line of the report.
        ReportCase{"RunOfBlankPiecesToldOnce",
                   "FOURIER\n" + std::string(100000, '\0') + "\n\n\t\n3 1 0\n",
                   {"Lines 2 to 4: 1253 pieces with no field, skipped.",
                    "Line 5: term 1: amplitude 3, frequency 1, phase 0."}},
        ReportCase{
            "LongLineSplit",
            "FOURIER\n" + std::string(75, ' ') + "9 1 02 7 0\n",
            {"Line 2, piece 1: term 1: amplitude 9, frequency 1, phase 0.",
             "    The line is longer than 79 characters: it is read in pieces of 80, each taken as a line of "
             "its own.",
             "Line 2, piece 2: term 2: amplitude 2, frequency 7, phase 0."}},
        ReportCase{
            "NulByteAndCarriageReturn",
            std::string("FOURIER\n1 2\0 5\n3 4\r5\n", 21),
            {"    a NUL byte at column 4 ends the text of this piece; what follows it up to the line end is "
             "not read.",
             "    frequency \"4\\r5\" read as 4, the rest of the field ignored."}},
        ReportCase{"BeyondRange",
                   "FOURIER\n1e400 1 0\n",
                   {"    amplitude \"1e400\" is beyond a double's range, read as inf."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckCommand, LinesBeyondTheTableAreIgnored)
{
    TemporaryFolder folder;
    std::string contents = "FOURIER\n";
    for (int i = 1; i <= 8193; ++i)
        contents += "1 " + std::to_string(i) + " 0\n";
    std::string report;
    ASSERT_EQ(CheckSeriesFile(folder.write("full.txt", contents).c_str(), report), 0);
    EXPECT_NE(report.find("\nLine 8193: term 8192: amplitude 1, frequency 8192, phase 0.\n"),
              std::string::npos);
    EXPECT_NE(
        report.find("\nLine 8194: the table is full with 8192 terms: this line and the rest of the file are "
                    "ignored.\n"),
        std::string::npos);
    // Each amplitude is 1, so a sum of 8192 shows that the last term was left out of the totals
    // too.
    EXPECT_NE(report.find("\nSummary: 8192 terms stored, amplitude sum 8192, offset 0, fundamental 1 Hz.\n"),
              std::string::npos);
}

TEST(CheckCommand, ExitStatusSaysWhetherTheFileOpens)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    const std::string good = folder.write("good.txt", "FOURIER\n1 1 0\n");
    const std::string missing = folder.pathOf("missing.txt");
    std::vector<int> statuses;
    // The order matters: the messages below are matched by position, the missing file's first and
    // the folder's second.
    for (const std::string& path : {good, missing, folder.path()}) {
        // Keeps the command's output out of the test's own. GoogleTest allows one capture of
        // stdout at a time, so each must be fetched before the next round starts.
        testing::internal::CaptureStdout();
        statuses.push_back(RunCheckCommand(path.c_str()));
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(statuses, (std::vector<int>{0, 1, 1}));
    // Two messages for three paths: the good file must add none.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text, "Cannot open \"" + missing + "\": No such file or directory.");
    EXPECT_EQ(messages.messages()[1].text,
              "Cannot open \"" + folder.path() + "\": It is a folder, not a file.");
}

// A file rewritten in place while it is checked is reported as one of the
// two series it held in turn, or not at all with the framework's one line;
// never as a mix of both that the file never held.
TEST(CheckCommand, AFileRewrittenWhileCheckedIsReportedWholeOrNotAtAll)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    const std::string path = folder.pathOf("rewritten.txt");
    const int nTerms = 1000;
    // The comma ends the number, so a sum of 1000 is not found at the start of a longer one. A mix
    // of both series, say 400 ones and 600 twos, would sum to 1600 and match neither text.
    const std::string ones = "amplitude sum " + std::to_string(nTerms) + ",";
    const std::string twos = "amplitude sum " + std::to_string(2 * nTerms) + ",";
    int nWhole = 0;
    int nKeptChanging = 0;
    {
        // The inner scope ends this object's life before the totals and the messages are checked.
        const RewrittenFile rewritten(path, SeriesOfOnes(nTerms), SeriesOfTwos(nTerms));
        for (int run = 0; run < 80; ++run) {
            // A fresh string for each run, so that the check for an empty report cannot be misled
            // by text from the run before.
            std::string report;
            if (CheckSeriesFile(path.c_str(), report) == 0) {
                ++nWhole;
                EXPECT_TRUE(report.find(ones) != std::string::npos || report.find(twos) != std::string::npos)
                    << report.substr(report.find("Summary"));
            } else {
                ++nKeptChanging;
                // A check that gives up must not leave a partial report behind.
                EXPECT_TRUE(report.empty());
            }
        }
        // More rewrites than runs, so on average the file changed more than once per check; on a
        // file at rest the loop would prove nothing.
        EXPECT_GT(rewritten.rewrites(), 80) << "the file was rewritten while it was checked";
    }
    EXPECT_EQ(nWhole + nKeptChanging, 80);
    // Ties the messages to the runs: one for each check that gave up and none for a whole report.
    // With no such check both numbers are 0, which also passes.
    ASSERT_EQ(messages.messages().size(), static_cast<size_t>(nKeptChanging));
    for (const auto& message : messages.messages())
        EXPECT_EQ(message.text, "\"" + path + "\" kept changing while it was read.");
}

} // namespace
