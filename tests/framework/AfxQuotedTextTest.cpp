/*
 * Each row pairs a text with the exact quoted form it must give: printable ASCII and well-formed
 * UTF-8 stay, while control characters and bytes that form no valid UTF-8 become escapes.
 */
#include <afx/core/strings/AfxQuotedName.h>

#include "RowTestName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct QuotedTextRow {
    const char* name;
    // A std::string, not a pointer, so that a row can hold a zero byte.
    std::string text;
    bool bAsciiOnly;
    const char* quoted;
};

void PrintTo(const QuotedTextRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuotedText : public ::testing::TestWithParam<QuotedTextRow> {};

TEST_P(QuotedText, NothingQuotedCanBreakTheLineOrMoveTheCursor)
{
    const QuotedTextRow& row = GetParam();
    EXPECT_EQ(AfxQuotedText(row.text, '"', row.bAsciiOnly).str(), row.quoted);
}

// Some literals are split because a hex escape takes in all hex digits that follow: \x9B and 2J in
// one piece would read as \x9B2. C2 9B is U+009B, which terminals may take as the start of a
// control sequence; C0 AF is a slash in two bytes instead of one, and ED A0 80 is the surrogate
// U+D800.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedText,
    ::testing::Values(
        QuotedTextRow{"PrintableAsciiAsItIs", "R&D wave <1>.txt", false, "\"R&D wave <1>.txt\""},
        QuotedTextRow{"TabAndCarriageReturnByName", "a\tb\rc", false, "\"a\\tb\\rc\""},
        QuotedTextRow{"LineFeedEscapeAndDelete", "a\nb\x1b[2J\x7f", false, "\"a\\x0Ab\\x1B[2J\\x7F\""},
        QuotedTextRow{"ANulInsideTheText", std::string("a\0b", 3), false, "\"a\\x00b\""},
        QuotedTextRow{"Utf8StaysReadable", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x8A", false,
                      "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x8A\""},
        QuotedTextRow{"AC1ControlInUtf8",
                      "a\xC2\x9B"
                      "2J",
                      false,
                      "\"a\\xC2\\x9B"
                      "2J\""},
        QuotedTextRow{"ALatin1Byte", "caf\xE9", false, "\"caf\\xE9\""},
        QuotedTextRow{"ASequenceCutShort", "a\xE2\x82", false, "\"a\\xE2\\x82\""},
        QuotedTextRow{"AnOverlongSlash", "\xC0\xAF", false, "\"\\xC0\\xAF\""},
        QuotedTextRow{"ASurrogate", "\xED\xA0\x80", false, "\"\\xED\\xA0\\x80\""},
        QuotedTextRow{"AsciiOnlyEscapesUtf8Too", "caf\xC3\xA9", true, "\"caf\\xC3\\xA9\""}),
    RowTestName<QuotedTextRow>);

TEST(QuotedText, TakesTheQuoteMarkItIsGiven)
{
    EXPECT_EQ(AfxQuotedText("--size\n", '\'').str(), "'--size\\x0A'");
}

} // namespace
