#include "GraphCsv.h"
#include "GraphLayout.h"

#include "GraphTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

namespace {

struct TableCase {
    const char* name;
    std::string series;
    int width;
    int height;
};

void PrintTo(const TableCase& row, std::ostream* out)
{
    *out << row.name;
}

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

class CurveTable : public ::testing::TestWithParam<TableCase> {};

// Every line of the table is its column's sample, bit for bit, also where the
// columns are evaluated together over several threads.
TEST_P(CurveTable, HoldsTheSampleOfEachColumn)
{
    const TableCase& c = GetParam();
    const auto doc = OpenSeries(c.series);
    const GraphLayout layout = GraphLayout::Of(CRect(0, 0, c.width, c.height), *doc);
    std::istringstream table(FormatCurveCsv(*doc, CSize(c.width, c.height)));
    std::string line;
    std::getline(table, line);
    ASSERT_EQ(line, "column,time,value,row");
    int x = 0;
    for (; std::getline(table, line); ++x) {
        const CurveSample sample = layout.SampleAt(*doc, x);
        char* field = line.data();
        ASSERT_EQ(std::strtol(field, &field, 10), x);
        const double time = std::strtod(field + 1, &field);
        const double value = std::strtod(field + 1, &field);
        const long row = std::strtol(field + 1, &field, 10);
        ASSERT_EQ(Bits(time), Bits(sample.time)) << "column " << x;
        ASSERT_EQ(Bits(value), Bits(sample.value)) << "column " << x;
        ASSERT_EQ(row, sample.row) << "column " << x;
    }
    EXPECT_EQ(x, c.width + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CurveTable,
    ::testing::Values(TableCase{"FewTerms", "FOURIER\n1 50 0\n-0.3 150 1\n", 97, 40},
                      TableCase{"ManyTermsOverSeveralThreads", Harmonics(400), 1499, 300},
                      // A fundamental so small that the period, and so the step
                      // between columns, is infinite: the first column is still at 0.
                      TableCase{"InfiniteStepBetweenColumns", "FOURIER\n2 1e-320 0.5\n", 5, 10}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
