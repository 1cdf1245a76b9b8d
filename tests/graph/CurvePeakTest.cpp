/*
 * Checks CurvePeak against a plain scan of exact values. Each row of the table gives columns as a
 * value and a half-width; the test turns them into ranges, adds them in column order, then asks
 * for the peak through a callback that logs the columns it is called for. Both the peak and that
 * log must match, so an unneeded evaluation fails as surely as a wrong peak.
 */
#include "CurvePeak.h"

#include "RowTestName.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One column: its exact value, and the range it comes in as (exact when
// halfWidth is 0).
struct Column {
    double value;
    double halfWidth;
};

struct PeakCase {
    const char* name;
    std::vector<Column> columns;
    // The columns that may be evaluated again: those whose range reaches the
    // largest lower end.
    std::vector<int> evaluated;
};

void PrintTo(const PeakCase& row, std::ostream* out)
{
    *out << row.name;
}

// What the drawing does with the exact values: the first, then each later
// one that is larger.
double RunningPeak(const std::vector<Column>& columns)
{
    // A row needs at least one column, as front() of an empty vector is undefined.
    double peak = columns.front().value;
    for (std::size_t x = 1; x < columns.size(); ++x) {
        // The strict comparison keeps the earlier of two equal values, so -0.0 followed by 0.0
        // stays -0.0. A comparison with NaN is false: a NaN in the first column stays, a later one
        // is passed over.
        if (peak < columns[x].value)
            peak = columns[x].value;
    }
    return peak;
}

class CurvePeakTest : public ::testing::TestWithParam<PeakCase> {};

TEST_P(CurvePeakTest, IsTheRunningPeakOfTheExactValuesEvaluatingOnlyTheColumnsThatMayHoldIt)
{
    const PeakCase& c = GetParam();
    CurvePeak peak;
    for (std::size_t x = 0; x < c.columns.size(); ++x) {
        const Column& column = c.columns[x];
        const ColumnRange range = column.halfWidth == 0.0 ? ExactColumn(column.value)
                                                          : ColumnRange{column.value - column.halfWidth,
                                                                        column.value + column.halfWidth};
        peak.Add(static_cast<int>(x), range);
    }
    std::vector<int> evaluated;
    const double value = peak.Value([&](int x) {
        evaluated.push_back(x);
        return c.columns[static_cast<std::size_t>(x)].value;
    });
    // Compared as bits, since == takes -0.0 and 0.0 for equal and a NaN for different from itself.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(RunningPeak(c.columns)));
    // Fixes the order and number of calls too. For 3.0 and 3.05, both within 0.1, the largest
    // lower end is 2.95 and the first one's upper end 3.1 reaches it, so both columns are
    // expected.
    EXPECT_EQ(evaluated, c.evaluated);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, CurvePeakTest,
    ::testing::Values(
        PeakCase{"AllExact", {{1.0, 0}, {3.0, 0}, {2.0, 0}}, {}},
        PeakCase{"OneRangeClearlyLargest", {{1.0, 0.1}, {3.0, 0.1}, {2.0, 0.1}}, {1}},
        PeakCase{"TwoRangesOverlapAtTheTop", {{1.0, 0.1}, {3.0, 0.1}, {3.05, 0.1}, {2.0, 0.1}}, {1, 2}},
        PeakCase{"AnEarlierCandidateDroppedByALaterLowerEnd", {{2.9, 0.05}, {5.0, 0.05}, {4.0, 0.05}}, {1}},
        PeakCase{"ExactPeakBeatsTheRanges", {{1.0, 0.1}, {7.0, 0}, {6.95, 0.1}}, {2}},
        PeakCase{"RangePeakBeatsTheExactOnes", {{1.0, 0}, {7.0, 0.1}, {6.0, 0}}, {1}},
        PeakCase{"EqualValuesKeepTheFirst", {{-0.0, 0}, {0.0, 0.5}, {-0.25, 0.1}}, {1}},
        PeakCase{"EqualValuesKeepTheFirstCandidate", {{-1.0, 0}, {0.0, 0.5}, {-0.0, 0.5}}, {1, 2}},
        PeakCase{"FirstNotANumberStays", {{nan, 0}, {3.0, 0.1}, {2.0, 0}}, {}},
        PeakCase{"LaterNotANumberIgnored", {{1.0, 0}, {nan, 0}, {2.0, 0.1}}, {2}},
        PeakCase{"OneColumn", {{-4.5, 0.5}}, {0}},
        PeakCase{"ManyCandidatesPrunedAsTheLowerEndRises",
                 [] {
                     std::vector<Column> columns;
                     columns.reserve(200);
                     for (int x = 0; x < 200; ++x)
                         columns.push_back({x * 0.01, 0.5});
                     return columns;
                 }(),
                 [] {
                     // Upper ends from 1.5 down reach the last lower end of 1.49.
                     std::vector<int> columns;
                     columns.reserve(101);
                     // Column 199 has the largest lower end, 1.99 - 0.5. Column 99 ends at 0.99 +
                     // 0.5 and just touches it, which is enough to stay a candidate.
                     for (int x = 99; x < 200; ++x)
                         columns.push_back(x);
                     return columns;
                 }()}),
    RowTestName<PeakCase>);

} // namespace
