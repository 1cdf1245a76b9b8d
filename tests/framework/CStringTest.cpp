/*
 * These tests pin down three string behaviours: formatting that keeps the decimal point in any
 * user locale, picking one field out of a text split by line feeds, and lowering that touches only
 * ASCII letters.
 */
#include <afx/core/strings/CString.h>

#include "GermanLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>

namespace {

TEST(CStringFormat, PrintfConversionsAndLength)
{
    CString text;
    text.Format("Freq. %.4f Hz, A = %.4e", 50.0, 0.99999);
    EXPECT_EQ(text, CString("Freq. 50.0000 Hz, A = 9.9999e-01"));
    EXPECT_EQ(text.GetLength(), 32);
}

TEST(CStringFormat, IgnoresTheUserLocale)
{
    ASSERT_EQ(GermanLocaleProblem(), "");
    // A null argument only asks for the current locale. The answer is copied because a later
    // setlocale call may overwrite the storage it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, germanLocale), nullptr);
    CString text;
    text.Format("%.4f %.2e", 0.5, 1234.5);
    // Put back before the check, so later tests in this process run in the original locale. Under
    // the German one, plain printf would write 0,5000 with a comma.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, CString("0.5000 1.23e+03"));
}

struct SubStringRow {
    const char* name;
    const char* full;
    int index;
    bool found;
    const char* field;
};

void PrintTo(const SubStringRow& row, std::ostream* os)
{
    *os << row.name;
}

class ExtractSubString : public ::testing::TestWithParam<SubStringRow> {};

TEST_P(ExtractSubString, GivesTheFieldBetweenSeparators)
{
    // Starts with old text so that the rows show it being replaced, even when the function returns
    // false.
    CString field("stale");
    EXPECT_EQ(AfxExtractSubString(field, GetParam().full, GetParam().index), GetParam().found);
    EXPECT_EQ(field, CString(GetParam().field));
}

// Indexes count from 0: "a\nb" has fields 0 and 1, so 2 fails. A null text still succeeds for
// index 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, ExtractSubString,
    ::testing::Values(SubStringRow{"FirstOfSeveral", "prompt\ntip\nmore", 0, true, "prompt"},
                      SubStringRow{"Middle", "prompt\ntip\nmore", 1, true, "tip"},
                      SubStringRow{"LastHasNoSeparatorAfterIt", "prompt\ntip\nmore", 2, true, "more"},
                      SubStringRow{"TextWithoutSeparatorIsItsOwnFirstField", "prompt", 0, true, "prompt"},
                      SubStringRow{"EmptyFieldBetweenSeparators", "a\n\nc", 1, true, ""},
                      SubStringRow{"PastTheLastField", "a\nb", 2, false, ""},
                      SubStringRow{"NoTextAtAll", nullptr, 0, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CStringMakeLower, LowersOnlyTheLettersAToZ)
{
    // The two bytes \xC3\x84 are a capital letter in UTF-8. Lowering byte by byte in some locale
    // could damage them, so they must come through unchanged.
    CString text("FollowFileChanges=FALSE, \xC3\x84 1");
    EXPECT_EQ(text.MakeLower(), CString("followfilechanges=false, \xC3\x84 1"));
}

} // namespace
