/*
 * Checks the ranges that a rotation plan puts around a sine series at evenly spaced columns
 * against direct evaluation of the same series. One test holds the sine and cosine of a single
 * step to their stated error, and the parameterized RotationEnclosure suite then runs whole plans
 * on each supported vector width. ExactColumns enters through EncloseSeriesColumns instead and
 * expects the very bits of EvaluateSeriesColumns. The series are drawn from fixed seeds, so a
 * failing row gets the same terms when it runs again.
 */
#include "RotatedColumns.h"
#include "RotationPlan.h"
#include "RowTestName.h"
#include "SeriesEnclosure.h"
#include "SeriesEvaluation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double twoPi = 6.283185307179586;

// Relies on the order of the enumerators: a width counts as supported when it is not above the
// widest one. The list is empty where the widest is below Vectors256, and the parameterized suite
// then has no tests.
std::vector<SeriesRotation> SupportedRotations()
{
    std::vector<SeriesRotation> rotations;
    for (const SeriesRotation rotation : {SeriesRotation::Vectors256, SeriesRotation::Vectors512}) {
        if (rotation <= WidestSupportedRotation())
            rotations.push_back(rotation);
    }
    return rotations;
}

// Any value but Vectors512 gets the other name, so this suits only the values SupportedRotations
// returns.
const char* RotationName(SeriesRotation rotation)
{
    return rotation == SeriesRotation::Vectors512 ? "Vectors512" : "Vectors256";
}

// The step's sine and cosine against long double, whose 64-bit product of dt,
// frequency and 2 pi is good to some 2^-60 for steps below 8: near every
// quadrant's edge, where the kernel's remainder is smallest, and elsewhere.
TEST(RotationStep, IsWithinItsErrorOfTheRealStep)
{
    if (!KernelSineSupported())
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> anywhere(1e-6, 8.0);
    std::vector<double> steps;
    for (int quadrant = 1; quadrant <= 5; ++quadrant) {
        // The fifth edge is about 7.854, still below the 8 up to which the long double reference
        // is good.
        const double edge = quadrant * (M_PI / 2);
        // Each offset is relative to the edge, so one count moves the step by between one and two
        // units in its last place, on both sides of the edge and on the edge itself.
        for (int ulps = -3; ulps <= 3; ++ulps)
            steps.push_back(edge + ulps * 0x1p-52 * edge);
    }
    for (int i = 0; i < 2000; ++i)
        steps.push_back(anywhere(random));
    for (const double wanted : steps) {
        for (const double dt : {1.0 / 1921, 1.0 / 3, 0.001}) {
            // Solves step = dt * frequency * 2 pi for the frequency: a step of pi with dt 0.001
            // needs 500. The divisions round, so the reference below is computed from dt and the
            // rounded frequency, not from the wanted step.
            const double frequency = wanted / twoPi / dt;
            // The cast on dt comes first so that the whole product is formed in long double; dt *
            // frequency in double would already have lost the extra bits.
            const long double real =
                static_cast<long double>(dt) * frequency * static_cast<long double>(twoPi);
            const RotationStep step = KernelRotationStep(dt, frequency);
            // The added 2^-58 leaves room for the reference's own rounding, so that a tight but
            // correct error is not failed for it.
            EXPECT_LE(std::fabs(static_cast<long double>(step.sine) - std::sin(real)), step.error + 0x1p-58)
                << "step " << wanted;
            EXPECT_LE(std::fabs(static_cast<long double>(step.cosine) - std::cos(real)), step.error + 0x1p-58)
                << "step " << wanted;
            // Without this limit an absurdly large stated error would satisfy both comparisons
            // above.
            EXPECT_LT(step.error, 0x1p-50);
        }
    }
}

// Harmonics of a fundamental with amplitudes and phases drawn from a seed.
std::vector<SeriesTerm> Harmonics(unsigned seed, int count, double fundamental = 1.0)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> amplitude(-1.0, 1.0);
    std::uniform_real_distribution<double> phase(-3.0, 3.0);
    std::vector<SeriesTerm> terms;
    // Starts at 1, so count 3 and fundamental 50 give 50, 100 and 150. Both draws share one
    // engine, and the braces fix their order, amplitude before phase; a parenthesized call would
    // leave it to the compiler and change the series.
    for (int k = 1; k <= count; ++k)
        terms.push_back(SeriesTerm{amplitude(random), k * fundamental, phase(random)});
    return terms;
}

// The 61 terms step the exponent by 10, from -300 at index 0 through 0 at index 30 to 300 at index
// 60, with alternating signs.
std::vector<SeriesTerm> AmplitudesFromTinyToHuge()
{
    std::vector<SeriesTerm> terms = Harmonics(11, 61);
    for (std::size_t i = 0; i < terms.size(); ++i)
        terms[i].amplitude =
            (i % 2 == 0 ? 1.0 : -1.0) * std::pow(10.0, -300.0 + 10.0 * static_cast<double>(i));
    return terms;
}

// The exponent i / 23 runs from 0 to 1 over the 24 terms, so the frequencies grow geometrically
// from 1 to 1e9. Changing the count means changing the 23 too.
std::vector<SeriesTerm> FrequenciesUpToABillion()
{
    std::vector<SeriesTerm> terms = Harmonics(12, 24);
    for (std::size_t i = 0; i < terms.size(); ++i)
        terms[i].frequency = std::round(std::pow(1e9, static_cast<double>(i) / 23.0));
    return terms;
}

// Adds to the drawn phase rather than replacing it, so the phases stay irregular, within 3 of a
// million either way.
std::vector<SeriesTerm> PhasesOfAMillion()
{
    std::vector<SeriesTerm> terms = Harmonics(13, 40);
    for (std::size_t i = 0; i < terms.size(); ++i)
        terms[i].phase += (i % 2 == 0 ? 1e6 : -1e6);
    return terms;
}

// Zero, a negative and NaN all fail a "greater than 0" comparison. The indices need at least 20
// terms.
std::vector<SeriesTerm> WithTermsToSkip()
{
    std::vector<SeriesTerm> terms = Harmonics(14, 30);
    terms[0].frequency = 0.0;
    terms[7].frequency = -2.0;
    terms[19].frequency = std::numeric_limits<double>::quiet_NaN();
    return terms;
}

enum class Rotated { Every, Some, None };

struct EnclosureCase {
    const char* name;
    std::vector<SeriesTerm> terms;
    double offset;
    int columns; // the paint's: dt is one period over them
    int firstColumn;
    int columnCount;
    // How many ranges must come from the rotation rather than the exact path:
    // every one (what makes the rotation worth having), some, or none where
    // both ends of every range round to one value, which is then the exact one.
    Rotated rotated;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages;
// without it a row would be dumped as raw bytes.
void PrintTo(const EnclosureCase& row, std::ostream* out)
{
    *out << row.name;
}

// Except in two rows the columns run from 1 to columns - 1, so t stays strictly between 0 and 1:
// OneTermOddWidth goes from 1/402 to 401/402. FullCapacityFarColumns takes columns 8000 to 8192 of
// 8193, and NegativeColumns takes -150 to 149 of 301.
std::vector<EnclosureCase> EnclosureCases()
{
    return {
        {"OneTermOneColumn", Harmonics(1, 1), 0.5, 2, 1, 1, Rotated::Every},
        {"OneTermTwoColumns", Harmonics(2, 1), 0.0, 3, 1, 2, Rotated::Every},
        {"OneTermOddWidth", Harmonics(3, 1, 50.0), -1.25, 402, 1, 401, Rotated::Every},
        {"EightTermsOddWidth", Harmonics(4, 8), 0.0, 7, 1, 6, Rotated::Every},
        {"HundredsOfTermsFewHundredColumns", Harmonics(5, 300), 2.0, 641, 1, 640, Rotated::Every},
        {"FullCapacity1920", Harmonics(6, 8192), 0.25, 1921, 1, 1920, Rotated::Every},
        {"FullCapacityFarColumns", Harmonics(7, 8192), 0.0, 8193, 8000, 193, Rotated::Every},
        {"AmplitudesFrom1eMinus300To1e300", AmplitudesFromTinyToHuge(), 0.0, 1921, 1, 1920, Rotated::Every},
        {"FrequenciesUpTo1e9", FrequenciesUpToABillion(), 0.0, 1921, 1, 1920, Rotated::Some},
        {"PhasesOf1e6", PhasesOfAMillion(), 0.0, 3841, 1, 3840, Rotated::Every},
        {"TermsToSkip", WithTermsToSkip(), 1.0, 999, 1, 998, Rotated::Every},
        {"NegativeColumns", Harmonics(8, 50), 0.0, 301, -150, 300, Rotated::Every},
        {"OffsetDwarfsTheTerms", Harmonics(9, 20), 1e20, 301, 1, 300, Rotated::None},
    };
}

class RotationEnclosure : public ::testing::TestWithParam<std::tuple<SeriesRotation, EnclosureCase>> {};

// Every range holds the value both exact evaluations give its column, the
// kernel's and the C library's, bit for bit where the range is exact.
TEST_P(RotationEnclosure, HoldsTheValueOfBothExactEvaluations)
{
    const SeriesRotation rotation = std::get<0>(GetParam());
    const EnclosureCase& c = std::get<1>(GetParam());
    const double dt = 1.0 / c.columns;
    RotationPlan plan;
    ASSERT_TRUE(plan.Make(c.terms, c.offset, dt, c.firstColumn + c.columnCount));
    std::vector<ColumnRange> ranges(static_cast<std::size_t>(c.columnCount));
    // The infinite width limit rules out no range for being too wide, so the count below shows
    // what the rotation itself achieved.
    plan.Enclose(c.firstColumn, ranges, std::numeric_limits<double>::infinity(), rotation,
                 SineMethod::Kernel);

    int rotated = 0;
    for (int i = 0; i < c.columnCount; ++i) {
        const ColumnRange& range = ranges[static_cast<std::size_t>(i)];
        // Multiplies the column number by dt instead of adding dt up, which would gather rounding
        // errors; the comparison of bits below is sensitive to the last bit of t.
        const double t = static_cast<double>(c.firstColumn + i) * dt;
        for (const SineMethod method : {SineMethod::Kernel, SineMethod::Library}) {
            const double exact = EvaluateSeries(c.terms, c.offset, t, method);
            if (IsExactColumn(range)) {
                // Enclose was given the kernel's sine for its exact columns, so only the kernel's
                // value can be asked to match bit for bit; the library's may differ in the last
                // places.
                if (method == SineMethod::Kernel) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(range.lower), std::bit_cast<std::uint64_t>(exact));
                }
            } else {
                ASSERT_LE(range.lower, exact) << "column " << c.firstColumn + i;
                ASSERT_GE(range.upper, exact) << "column " << c.firstColumn + i;
            }
        }
        // Counted outside the loop over methods: inside it, 640 rotated columns would count as
        // 1280 and miss the expected number.
        if (!IsExactColumn(range))
            ++rotated;
    }
    // The checks above would also pass if every column had taken the exact path, so the count is
    // what shows that the rotation was used.
    switch (c.rotated) {
    case Rotated::Every:
        EXPECT_EQ(rotated, c.columnCount);
        break;
    case Rotated::Some:
        EXPECT_GT(rotated, 0);
        break;
    case Rotated::None:
        EXPECT_EQ(rotated, 0);
        break;
    }
}

// A processor without AVX2 and FMA has no rotation to test.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RotationEnclosure);
// The prefix names the suite Series/RotationEnclosure, which keeps it apart from the plain
// RotationEnclosure test below; GoogleTest wants one fixture class per suite name.
INSTANTIATE_TEST_SUITE_P(Series, RotationEnclosure,
                         ::testing::Combine(::testing::ValuesIn(SupportedRotations()),
                                            ::testing::ValuesIn(EnclosureCases())),
                         [](const auto& info) {
                             // Gives names such as Vectors256_EightTermsOddWidth. GoogleTest
                             // accepts only letters, digits and underscores here, and no
                             // duplicates.
                             return std::string(RotationName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The bound is small enough to leave almost every row of a tall graph certain:
// on the full series, a range no wider than a billionth of the amplitude sum
// spans a row boundary of a 2160-row graph in about one column in 500,000.
TEST(RotationEnclosure, IsNarrowOnTheFullSeries)
{
    if (!KernelSineSupported())
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    const std::vector<SeriesTerm> terms = Harmonics(6, 8192);
    // With offset 0 no value of the series can exceed this sum. Amplitudes uniform in -1 to 1
    // average 0.5 in size, so 8192 of them give about 4096 and a width limit near 4e-6.
    double amplitudeSum = 0.0;
    for (const SeriesTerm& term : terms)
        amplitudeSum += std::fabs(term.amplitude);
    for (const SeriesRotation rotation : SupportedRotations()) {
        RotationPlan plan;
        ASSERT_TRUE(plan.Make(terms, 0.0, 1.0 / 3841, 3840));
        std::vector<ColumnRange> ranges(3840);
        plan.Enclose(1, ranges, std::numeric_limits<double>::infinity(), rotation, SineMethod::Kernel);
        double widest = 0.0;
        for (const ColumnRange& range : ranges)
            widest = std::fmax(widest, range.upper - range.lower);
        EXPECT_LT(widest, 1e-9 * amplitudeSum) << RotationName(rotation);
        // Ranges that were all exact would have width 0 and pass the limit above without testing
        // it.
        EXPECT_GT(widest, 0.0) << RotationName(rotation);
    }
}

struct ExactCase {
    const char* name;
    std::vector<SeriesTerm> terms;
    double offset;
    double widestRange;
    SeriesRotation rotation;
};

void PrintTo(const ExactCase& row, std::ostream* out)
{
    *out << row.name;
}

class ExactColumns : public ::testing::TestWithParam<ExactCase> {};

// Where the rotation is off, cannot be bounded or would give ranges wider than
// asked for, every column holds its exact value twice, the bits of the exact
// path.
TEST_P(ExactColumns, HoldTheExactPathsBits)
{
    const ExactCase& c = GetParam();
    const double dt = 1.0 / 200;
    std::vector<ColumnRange> ranges(199);
    // Both calls must use the same sine method, since the bits of the results depend on it.
    EncloseSeriesColumns(c.terms, c.offset, dt, 1, ranges, c.widestRange, ActiveSineMethod(), c.rotation);
    std::vector<double> values(199);
    EvaluateSeriesColumns(c.terms, c.offset, dt, 1, values, ActiveSineMethod());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        ASSERT_TRUE(IsExactColumn(ranges[i])) << "column " << i + 1;
        // Compares bits because some rows give NaN, which never equals itself as a double.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ranges[i].lower), std::bit_cast<std::uint64_t>(values[i]))
            << "column " << i + 1;
    }
}

// Takes the list by value and changes its own copy. The list needs at least four terms.
std::vector<SeriesTerm> WithTerm(std::vector<SeriesTerm> terms, SeriesTerm term)
{
    terms[3] = term;
    return terms;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// The same value as infinity, named apart for its role as a width limit rather than a bad input.
constexpr double anyWidth = std::numeric_limits<double>::infinity();

// Only the first row turns the rotation off; the others ask for Vectors512, so the exact values
// must come from the condition they set up. RangesWiderThanAsked allows width 0, and NoWidthAtAll
// gives a NaN limit, with which every ordering comparison is false. In AnglesBeyond2To60, 1e19 Hz
// at the last column, t = 0.995, is about 1e19 turns, above 2^60, which is about 1.15e18.
INSTANTIATE_TEST_SUITE_P(
    Series, ExactColumns,
    ::testing::Values(
        ExactCase{"RotationOff", Harmonics(1, 50), 0.0, anyWidth, SeriesRotation::Off},
        ExactCase{"FewerTermsThanWorthRotating", Harmonics(2, FEWEST_TERMS_TO_ROTATE - 1), 0.0, anyWidth,
                  SeriesRotation::Vectors512},
        ExactCase{"RangesWiderThanAsked", Harmonics(3, 50), 0.0, 0.0, SeriesRotation::Vectors512},
        ExactCase{"NoWidthAtAll", Harmonics(3, 50), 0.0, nan, SeriesRotation::Vectors512},
        ExactCase{"AnAmplitudeNotANumber", WithTerm(Harmonics(4, 50), {nan, 3.0, 0.0}), 0.0, anyWidth,
                  SeriesRotation::Vectors512},
        ExactCase{"AnInfiniteAmplitude", WithTerm(Harmonics(5, 50), {infinity, 3.0, 0.0}), 0.0, anyWidth,
                  SeriesRotation::Vectors512},
        ExactCase{"AnInfinitePhase", WithTerm(Harmonics(6, 50), {1.0, 3.0, -infinity}), 0.0, anyWidth,
                  SeriesRotation::Vectors512},
        ExactCase{"AnInfiniteFrequency", WithTerm(Harmonics(7, 50), {1.0, infinity, 0.0}), 0.0, anyWidth,
                  SeriesRotation::Vectors512},
        ExactCase{"AnOffsetNotANumber", Harmonics(8, 50), nan, anyWidth, SeriesRotation::Vectors512},
        ExactCase{"AmplitudesWhoseSumOverflows", WithTerm(Harmonics(9, 50), {1.7e308, 3.0, 0.0}), 0.0,
                  anyWidth, SeriesRotation::Vectors512},
        ExactCase{"AnglesBeyond2To60", WithTerm(Harmonics(10, 50), {1.0, 1e19, 0.0}), 0.0, anyWidth,
                  SeriesRotation::Vectors512}),
    RowTestName<ExactCase>);

} // namespace
