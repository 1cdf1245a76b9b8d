/*
 * Tests how one line of a series file is read: the number at the front of a field, the split into
 * fields and the header check. A table fixes the value and the length of the prefix for chosen
 * texts, and a seeded run then compares many printed numbers with the C library, bit for bit. The
 * line tests build on this, as each field carries both its own length and that of the number in
 * it.
 */
#include "SeriesDataLine.h"

#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace {

// The length counts the characters that belong to the number, not the whole text: "2.5V" has 3,
// and a text that is no number has 0.
struct NumberCase {
    const char* name;
    const char* text;
    double value;
    size_t length;
};

void PrintTo(const NumberCase& row, std::ostream* os)
{
    *os << row.name;
}

class DecimalPrefixTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DecimalPrefixTest, ReadsTheLongestDecimalPrefix)
{
    // No row expects 99, so a reader that leaves the length unset fails even where 0 is expected.
    size_t length = 99;
    const double value = ReadDecimalPrefix(GetParam().text, &length);
    EXPECT_EQ(length, GetParam().length);
    if (std::isnan(GetParam().value))
        EXPECT_TRUE(std::isnan(value));
    else
        EXPECT_EQ(value, GetParam().value);
}

const double kInf = std::numeric_limits<double>::infinity();
// Longer than any number the reader reads in its stack buffer.
const std::string kLongBeyondRange = "1" + std::string(400, '0');
// The value is 7e-301 and the length 2 + 300 + 1 = 303. Rows keep c_str() pointers, so these
// strings must outlive the tests, which a temporary would not.
const std::string kLongFraction = "0." + std::string(300, '0') + "7";

// An exponent counts only with a digit behind it, so "1e+x" ends after the 1. Half the smallest
// subnormal is about 2.47032822920623272e-324: the row ending in 28 lies above it and rounds up to
// 5e-324, the one ending in 27 lies below it and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DecimalPrefixTest,
    ::testing::Values(
        NumberCase{"Integer", "42", 42, 2}, NumberCase{"Signed", "-1.5", -1.5, 4},
        NumberCase{"PlusSign", "+7", 7, 2}, NumberCase{"Exponent", "1.5e2", 150, 5},
        NumberCase{"CapitalExponent", "2E-3", 0.002, 4}, NumberCase{"TrailingUnit", "2.5V", 2.5, 3},
        NumberCase{"LeadingPoint", ".5", 0.5, 2}, NumberCase{"TrailingPoint", "3.", 3, 2},
        NumberCase{"ExponentWithoutDigits", "1e", 1, 1},
        NumberCase{"ExponentSignWithoutDigits", "1e+x", 1, 1}, NumberCase{"Word", "x", 0, 0},
        NumberCase{"LonePoint", ".", 0, 0}, NumberCase{"LoneSign", "-", 0, 0},
        NumberCase{"SignThenPoint", "-.e5", 0, 0}, NumberCase{"HexadecimalReadsLeadingZero", "0x1A", 0, 1},
        NumberCase{"InfinityIsNoNumber", "inf", 0, 0}, NumberCase{"NaNIsNoNumber", "nan", 0, 0},
        NumberCase{"CommaIsNoDecimalPoint", "1,5", 1, 1},
        NumberCase{"BeyondRangeIsInfinite", "1e400", kInf, 5},
        NumberCase{"NegativeBeyondRange", "-1e400", -kInf, 6}, NumberCase{"TooSmallIsZero", "1e-400", 0, 6},
        NumberCase{"Subnormal", "5e-324", 5e-324, 6},
        NumberCase{"LargestDouble", "1.7976931348623157e308", 1.7976931348623157e308, 22},
        NumberCase{"HalfTheSmallestSubnormalAndMoreRoundsUp", "2.4703282292062328e-324", 5e-324, 23},
        NumberCase{"LessThanHalfTheSmallestSubnormalIsZero", "2.4703282292062327e-324", 0, 23},
        NumberCase{"PlusSignThenPoint", "+.25e1", 2.5, 6},
        NumberCase{"LongBeyondRange", kLongBeyondRange.c_str(), kInf, 401},
        NumberCase{"LongFraction", kLongFraction.c_str(), 7e-301, 303}),
    [](const auto& info) { return std::string(info.param.name); });

// Every number is read to the very double the C library's strtod gives, sign
// of zero and subnormals included, in the C locale.
TEST(DecimalPrefix, ReadsEveryNumberAsTheCLibraryDoes)
{
    const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(cLocale, locale_t{});
    std::mt19937_64 random(20270103);
    const char* const forms[] = {"%.17g", "%.6f", "%+.3e", "%.25g", "%.0f", "%a"};
    int compared = 0;
    for (int index = 0; index < 60000; ++index) {
        // The exponent runs from -1070 to 1069, so subnormals occur, and so do infinities, beyond
        // 2^1024. These print as "inf", read as length 0 and are not counted; they are some 2
        // percent of the rounds, which leaves the count well above 50000.
        const double magnitude = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                            static_cast<int>(random() % 2140) - 1070);
        char text[64];
        // With "%.0f" a large number has up to 309 digits; snprintf cuts it to 63, which is still
        // a number to compare.
        std::snprintf(text, sizeof text, forms[index % std::size(forms)], magnitude);
        size_t length = 0;
        const double read = ReadDecimalPrefix(text, &length);
        // The library gets only the prefix the reader took. Given all of a "%a" text it would read
        // the hexadecimal number, where the reader stops after the leading zero.
        const std::string prefix(text, length);
        const double expected = length == 0 ? 0.0 : ::strtod_l(prefix.c_str(), nullptr, cLocale);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected))
            << text << " read as " << read << ", the C library's " << expected;
        compared += length > 0;
    }
    ::freelocale(cLocale);
    EXPECT_GT(compared, 50000) << "most of the table must be numbers";
}

TEST(ReadDataLine, SplitsAtSpacesTabsAndLineFeedsOnly)
{
    // The fields are "1", "2\r" and "3"; the number in the second ends before the carriage return.
    const DataLine line = ReadDataLine(" 1\t2\r 3\n");
    ASSERT_EQ(line.nFields, 3);
    EXPECT_EQ(line.fields[0].start, 1u);
    EXPECT_EQ(line.fields[1].length, 2u) << "a carriage return belongs to its field";
    EXPECT_EQ(line.fields[1].numberLength, 1u);
    EXPECT_EQ(line.term().phase, 3.0);
}

TEST(ReadDataLine, CountsMissingFields)
{
    EXPECT_EQ(ReadDataLine("").nFields, 0);
    EXPECT_EQ(ReadDataLine(" \t\n").nFields, 0);
    const DataLine two = ReadDataLine("1 2\n");
    EXPECT_EQ(two.nFields, 2);
    // A missing third field leaves the phase at 0 instead of failing the line.
    EXPECT_EQ(two.term().phase, 0.0);
}

// An eighth character is not looked at, six are too few, and case matters.
TEST(IsSeriesHeader, ComparesSevenCharacters)
{
    EXPECT_TRUE(IsSeriesHeader("FOURIER\n"));
    EXPECT_TRUE(IsSeriesHeader("FOURIERS"));
    EXPECT_FALSE(IsSeriesHeader("FOURIE"));
    EXPECT_FALSE(IsSeriesHeader("fourier"));
}

} // namespace
