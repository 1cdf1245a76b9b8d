#include "CSinuscribeDoc.h"
#include "ColumnWorkers.h"
#include "SeriesEvaluation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A random series, with or without some entries that the evaluation must skip
// (zero, negative and NaN frequencies) among the terms of positive frequency.
std::vector<SeriesTerm> RandomSeries(unsigned seed, int count, double largestFrequency,
                                     bool withSkippedTerms = true)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> amplitude(-2.0, 2.0);
    std::uniform_real_distribution<double> frequency(0.0, largestFrequency);
    std::uniform_real_distribution<double> phase(-3.5, 3.5);
    std::uniform_int_distribution<int> kind(0, 9);
    const double skipped[] = {0.0, -1.5, std::numeric_limits<double>::quiet_NaN()};
    std::vector<SeriesTerm> terms;
    for (int i = 0; i < count; ++i) {
        const int k = kind(random);
        const double f = withSkippedTerms && k < 3 ? skipped[k] : frequency(random);
        terms.push_back(SeriesTerm{amplitude(random), f, phase(random)});
    }
    return terms;
}

struct ColumnCase {
    const char* name;
    unsigned seed;
    int termCount;
    double largestFrequency;
    int firstColumn;
    int columnCount;
    double dt;
    bool withSkippedTerms = true;
};

void PrintTo(const ColumnCase& row, std::ostream* out)
{
    *out << row.name;
}

const char* MethodName(SineMethod method)
{
    return method == SineMethod::Kernel ? "Kernel" : "Library";
}

} // namespace

void PrintTo(SineMethod method, std::ostream* out)
{
    *out << MethodName(method);
}

namespace {

class ColumnEvaluation : public ::testing::TestWithParam<std::tuple<SineMethod, ColumnCase>> {};

TEST_P(ColumnEvaluation, GivesEachColumnTheBitsOfItsInstant)
{
    const auto& [method, c] = GetParam();
    if (method == SineMethod::Kernel && !KernelSineSupported())
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    const std::vector<SeriesTerm> terms =
        RandomSeries(c.seed, c.termCount, c.largestFrequency, c.withSkippedTerms);
    const double offset = 0.375;
    std::vector<double> values(static_cast<std::size_t>(c.columnCount), -1.0);
    EvaluateSeriesColumns(terms, offset, c.dt, c.firstColumn, values, method);
    for (int i = 0; i < c.columnCount; ++i) {
        const double t = static_cast<double>(c.firstColumn + i) * c.dt;
        const double expected = EvaluateSeries(terms, offset, t, method);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected))
            << "column " << c.firstColumn + i << ": " << values[i] << " against " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, ColumnEvaluation,
    ::testing::Combine(
        ::testing::Values(SineMethod::Library, SineMethod::Kernel),
        ::testing::Values(
            ColumnCase{"NoTerms", 1, 0, 1.0, 0, 20, 0.05}, ColumnCase{"OneColumn", 2, 7, 50.0, 0, 1, 0.01},
            ColumnCase{"FewTermsOddColumnCount", 3, 5, 10.0, 0, 37, 1.0 / 37},
            ColumnCase{"ManyColumnsFromAnOffset", 4, 40, 200.0, 5, 301, 1.0 / 306},
            ColumnCase{"NegativeInstants", 5, 25, 30.0, -120, 97, 0.003},
            ColumnCase{"AnglesBeyondTheKernelsRange", 6, 30, 2.0e6, 0, 64, 1.0 / 64},
            ColumnCase{"AnglesAtTheRangeLimit", 7, 30, 40000.0, 0, 130, 1.0 / 130},
            ColumnCase{"EveryTermCountsEvenTermCount", 8, 40, 200.0, 3, 45, 1.0 / 48, false},
            ColumnCase{"EveryTermCountsOddTermCount", 9, 41, 60.0, 0, 37, 1.0 / 37, false},
            ColumnCase{"EveryTermCountsOneTerm", 10, 1, 5.0, -4, 9, 0.1, false},
            ColumnCase{"EveryTermCountsBeyondTheKernelsRange", 11, 31, 2.0e6, 0, 64, 1.0 / 64, false})),
    [](const auto& info) {
        return std::string(MethodName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

// Whole frequencies sampled every eighth of a second put every angle next to a
// multiple of pi/4: half of them leave the kernel a remainder too small for it,
// the others sit where the quadrant changes. Even and odd term counts, with and
// without a term to skip, take each of the evaluation's loops through them.
TEST(KernelColumns, MatchEvaluateNextToMultiplesOfQuarterPi)
{
    if (!KernelSineSupported())
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    for (const int termCount : {8, 9}) {
        for (const bool withSkippedTerm : {false, true}) {
            std::vector<SeriesTerm> terms;
            for (int k = 1; k <= termCount; ++k)
                terms.push_back(
                    SeriesTerm{1.0 / k, withSkippedTerm && k == 3 ? 0.0 : static_cast<double>(k), 0.0});
            std::vector<double> values(41);
            EvaluateSeriesColumns(terms, 0.0, 0.125, -3, values, SineMethod::Kernel);
            for (int i = 0; i < 41; ++i) {
                const double expected = EvaluateSeries(terms, 0.0, (i - 3) * 0.125, SineMethod::Kernel);
                ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected))
                    << termCount << " terms" << (withSkippedTerm ? " with one skipped" : "") << ", column "
                    << i - 3;
            }
        }
    }
}

struct SharedColumnsCase {
    const char* name;
    unsigned seed;
    int termCount;
    int firstColumn;
    int columnCount;
    bool withSkippedTerms;
};

void PrintTo(const SharedColumnsCase& row, std::ostream* out)
{
    *out << row.name;
}

class ColumnsOnWorkers : public ::testing::TestWithParam<std::tuple<SineMethod, int, SharedColumnsCase>> {};

// However many threads share the columns out, each column keeps the bits of
// its instant's evaluation. The jobs are large enough to be split over every
// thread of the pool, except the one kept small on purpose.
TEST_P(ColumnsOnWorkers, GiveEachColumnTheBitsOfItsInstant)
{
    // Named one by one: lambdas below take them, which clang 14 (clang-tidy's)
    // refuses for structured bindings.
    const SineMethod method = std::get<0>(GetParam());
    const int threadCount = std::get<1>(GetParam());
    const SharedColumnsCase& c = std::get<2>(GetParam());
    if (method == SineMethod::Kernel && !KernelSineSupported())
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    const std::vector<SeriesTerm> terms = RandomSeries(c.seed, c.termCount, 3000.0, c.withSkippedTerms);
    const double offset = -0.625;
    const double dt = 1.0 / (c.columnCount + 3);
    std::vector<double> values(static_cast<std::size_t>(c.columnCount),
                               std::numeric_limits<double>::quiet_NaN());
    ColumnWorkers workers(threadCount);
    // Each run is checked when it is told, and the runs must follow each other
    // from the first column to the last.
    int nextColumn = 0;
    EvaluateSeriesColumns(
        terms, offset, dt, c.firstColumn, values, method, workers, [&](int first, int count) {
            ASSERT_EQ(first, nextColumn);
            ASSERT_GT(count, 0);
            nextColumn = first + count;
            for (int i = first; i < first + count; ++i) {
                const double expected =
                    EvaluateSeries(terms, offset, static_cast<double>(c.firstColumn + i) * dt, method);
                ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected))
                    << "column " << c.firstColumn + i << ": " << values[i] << " against " << expected;
            }
        });
    EXPECT_EQ(nextColumn, c.columnCount);
}

INSTANTIATE_TEST_SUITE_P(
    Threads, ColumnsOnWorkers,
    ::testing::Combine(
        ::testing::Values(SineMethod::Library, SineMethod::Kernel), ::testing::Values(1, 2, 3, 16),
        ::testing::Values(SharedColumnsCase{"ColumnsThatDoNotDivideEvenly", 21, 700, 0, 1001, false},
                          SharedColumnsCase{"PrimeColumnCountFromAnOffset", 22, 523, 17, 2039, false},
                          SharedColumnsCase{"SkippedTermsNegativeInstants", 23, 900, -300, 1283, true},
                          SharedColumnsCase{"FewColumnsManyTerms", 24, 8192, 0, 37, false},
                          SharedColumnsCase{"SmallJob", 25, 25, 0, 641, true})),
    [](const auto& info) {
        return std::string(MethodName(std::get<0>(info.param))) + "_" +
               std::to_string(std::get<1>(info.param)) + "Threads_" + std::get<2>(info.param).name;
    });

TEST(DocumentColumns, MatchEvaluateBitForBit)
{
    auto doc = std::make_unique<CSinuscribeDoc>();
    doc->DeleteContents();
    for (const SeriesTerm& term : RandomSeries(8, 60, 64.0))
        doc->m_terms[doc->m_nTerms++] = term;
    doc->m_dOffset = -0.5;
    const double dt = 1.0 / 641;
    std::vector<double> values(641);
    doc->EvaluateColumns(dt, 0, values);
    for (int x = 0; x < 641; ++x)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(values[x]),
                  std::bit_cast<std::uint64_t>(doc->Evaluate(x * dt)))
            << "column " << x;
}

TEST(ActiveSineMethod, IsTheLibraryWhenForcedAndTheKernelWhereSupportedOtherwise)
{
    const char* forced = std::getenv("SINUSCRIBE_SINE");
    if (forced != nullptr && std::string(forced) == "library")
        EXPECT_EQ(ActiveSineMethod(), SineMethod::Library);
    else
        EXPECT_EQ(ActiveSineMethod(), KernelSineSupported() ? SineMethod::Kernel : SineMethod::Library);
}

// The curve's rows as the graph computes them from a value: the scaled value
// plus a half, truncated toward zero, which is the graph's rule even where it
// is not rounding to the nearest.
int CurveRow(double value, double offset, double k, int axisRow)
{
    return axisRow - static_cast<int>((value - offset) * k + 0.5); // NOLINT(bugprone-incorrect-roundings)
}

// Harmonics of a random fundamental, drawn 1920 by 1080: not one curve row may
// move from where the specified evaluation (the C library's sin, column by
// column) puts it.
TEST(CurveRows, AreThoseOfTheSpecifiedEvaluationOverTenRandomSeries)
{
    const int columns = 1921;
    const int axisRow = (1080 + 1) / 2;
    for (unsigned seed = 100; seed < 110; ++seed) {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> amplitude(-1.0, 1.0);
        std::uniform_real_distribution<double> phase(-3.0, 3.0);
        const double fundamental = std::uniform_real_distribution<double>(0.5, 200.0)(random);
        std::vector<SeriesTerm> terms;
        double amplitudeSum = 0.0;
        for (int harmonic = 1; harmonic <= 300; ++harmonic) {
            terms.push_back(SeriesTerm{amplitude(random), harmonic * fundamental, phase(random)});
            amplitudeSum += std::fabs(terms.back().amplitude);
        }
        const double offset = amplitude(random);
        const double dt = (1.0 / fundamental) / columns;
        const double k = axisRow / amplitudeSum;

        std::vector<double> values(columns);
        EvaluateSeriesColumns(terms, offset, dt, 0, values, ActiveSineMethod());
        int changedRows = 0;
        for (int x = 0; x < columns; ++x) {
            const double reference = EvaluateSeries(terms, offset, x * dt, SineMethod::Library);
            if (CurveRow(values[x], offset, k, axisRow) != CurveRow(reference, offset, k, axisRow))
                ++changedRows;
        }
        EXPECT_EQ(changedRows, 0) << "series " << seed;
    }
}

} // namespace
