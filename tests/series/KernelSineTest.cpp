#include "KernelSeriesEvaluation.h"
#include "SineMethod.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>

namespace {

// How many doubles lie between a and b, zeros of either sign counting as one.
std::uint64_t UlpDistance(double a, double b)
{
    const auto ordered = [](double x) {
        const std::int64_t bits = std::bit_cast<std::int64_t>(x);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t difference = ordered(a) - ordered(b);
    return difference < 0 ? static_cast<std::uint64_t>(-difference) : static_cast<std::uint64_t>(difference);
}

// The error of computed against the true value, in units of the last place of
// the double nearest to the true value. The long double sine serves as the true
// value: it carries eleven bits more than a double.
double ErrorInUlps(double computed, long double truth)
{
    const double nearest = static_cast<double>(truth);
    const double magnitude = std::fabs(nearest);
    const double ulp = magnitude < std::numeric_limits<double>::min()
                           ? std::numeric_limits<double>::denorm_min()
                           : std::ldexp(1.0, std::ilogb(magnitude) - 52);
    return static_cast<double>(std::fabs(static_cast<long double>(computed) - truth) / ulp);
}

// The largest error of the kernel's sine over the angles it is shown, and the
// angle where it occurred.
struct WorstKernelError {
    double ulps = 0.0;
    double angle = 0.0;

    void Check(double candidate)
    {
        const double error = ErrorInUlps(KernelSine(candidate), sinl(static_cast<long double>(candidate)));
        if (error > ulps) {
            ulps = error;
            angle = candidate;
        }
    }
};

class KernelSineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KernelSineSupported())
            GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    }
};

struct HardAngle {
    const char* name;
    double angle;
};

void PrintTo(const HardAngle& row, std::ostream* out)
{
    *out << row.name;
}

class KernelSineOnHardAngles : public KernelSineTest, public ::testing::WithParamInterface<HardAngle> {};

TEST_P(KernelSineOnHardAngles, IsWithinOneUlpOfTheLibraryAndOfTheTrueSine)
{
    const double angle = GetParam().angle;
    const double kernel = KernelSine(angle);
    const double library = std::sin(angle);
    if (std::isnan(library)) {
        EXPECT_TRUE(std::isnan(kernel));
        return;
    }
    EXPECT_LE(UlpDistance(kernel, library), 1u) << kernel << " against " << library;
    EXPECT_LE(ErrorInUlps(kernel, sinl(static_cast<long double>(angle))), 1.0);
    EXPECT_EQ(std::signbit(kernel), std::signbit(library));
}

constexpr double kHalfPi = 1.5707963267948966;
const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Angles, KernelSineOnHardAngles,
    ::testing::Values(
        HardAngle{"Zero", 0.0}, HardAngle{"NegativeZero", -0.0},
        HardAngle{"SmallestSubnormal", std::numeric_limits<double>::denorm_min()},
        HardAngle{"NegativeSubnormal", -1e-310}, HardAngle{"Tiny", 1e-300},
        HardAngle{"JustBelowSmallestRemainder", 0x1.fffffffffffffp-15},
        HardAngle{"SmallestRemainder", 0x1p-14}, HardAngle{"QuarterPi", 0.7853981633974483},
        HardAngle{"JustAboveQuarterPi", 0.7853981633974484}, HardAngle{"HalfPi", kHalfPi},
        HardAngle{"HalfPiNextDown", 1.5707963267948963}, HardAngle{"HalfPiNextUp", 1.5707963267948968},
        HardAngle{"HalfPiPlusSmallestRemainder", kHalfPi + 0x1p-14},
        HardAngle{"HalfPiMinusSmallestRemainder", kHalfPi - 0x1p-14}, HardAngle{"NegativeHalfPi", -kHalfPi},
        HardAngle{"Pi", 3.141592653589793}, HardAngle{"NegativePi", -3.141592653589793},
        HardAngle{"ThreeHalvesPi", 4.71238898038469}, HardAngle{"TwoPi", 6.283185307179586},
        HardAngle{"Near113Pi", 355.0}, HardAngle{"Near33102Pi", 103993.0},
        HardAngle{"NegativeNear33102Pi", -103993.0}, HardAngle{"Near65536HalfPi", 102943.70807283034},
        HardAngle{"Near166886HalfPi", 262143.91579349313},
        HardAngle{"JustBelowLargestAngle", 0x1.fffffffffffffp+17}, HardAngle{"LargestAngle", 0x1p18},
        HardAngle{"JustAboveLargestAngle", 0x1.0000000000001p+18},
        HardAngle{"NegativeJustAboveLargestAngle", -0x1.0000000000001p+18}, HardAngle{"Million", 1e6},
        HardAngle{"TenToTheTwentyTwo", 1e22}, HardAngle{"LargestDouble", std::numeric_limits<double>::max()},
        HardAngle{"Infinity", kInfinity}, HardAngle{"NegativeInfinity", -kInfinity},
        HardAngle{"NaN", std::numeric_limits<double>::quiet_NaN()}),
    [](const auto& info) { return std::string(info.param.name); });

struct AngleRange {
    const char* name;
    double low;
    double high;
};

void PrintTo(const AngleRange& row, std::ostream* out)
{
    *out << row.name;
}

class KernelSineOverRanges : public KernelSineTest, public ::testing::WithParamInterface<AngleRange> {};

TEST_P(KernelSineOverRanges, StaysWithinOneUlpOfTheTrueSine)
{
    const AngleRange& range = GetParam();
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> angles(range.low, range.high);
    WorstKernelError worst;
    for (int i = 0; i < 40000; ++i)
        worst.Check(angles(random));
    EXPECT_LE(worst.ulps, 1.0) << "at " << worst.angle;
}

INSTANTIATE_TEST_SUITE_P(Ranges, KernelSineOverRanges,
                         ::testing::Values(AngleRange{"WithinOneQuadrant", -0.8, 0.8},
                                           AngleRange{"OnePeriod", -7.0, 7.0},
                                           AngleRange{"HundredPeriods", -630.0, 630.0},
                                           AngleRange{"FullCapacitySeries", 0.0, 51500.0},
                                           AngleRange{"WholeRange", -262144.0, 262144.0},
                                           AngleRange{"BeyondTheRange", 262144.0, 1e7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The doubles next to the multiples of pi/2 are where a reduction loses most.
TEST_F(KernelSineTest, StaysWithinOneUlpNextToMultiplesOfHalfPi)
{
    const long double halfPi = 1.570796326794896619231321691639751442L;
    WorstKernelError worst;
    for (long multiple = 1; multiple < 170000; multiple += 13) {
        double angle = static_cast<double>(multiple * halfPi);
        for (int step = 0; step < 4; ++step) {
            angle = std::nextafter(angle, 0.0);
        }
        for (int step = 0; step < 9; ++step, angle = std::nextafter(angle, kInfinity))
            worst.Check(angle);
    }
    EXPECT_LE(worst.ulps, 1.0) << "at " << worst.angle;
}

// Next to the multiples of pi the kernel's own result is the remainder's sine,
// so the reduction's absolute error counts against the remainder itself. Its
// size runs over several binades on either side of the smallest remainder the
// kernel keeps: a limit set lower than the reduction allows fails here.
TEST_F(KernelSineTest, StaysWithinOneUlpForSmallRemaindersNextToMultiplesOfPi)
{
    const long double pi = 3.141592653589793238462643383279502884L;
    std::mt19937_64 random(13);
    std::uniform_int_distribution<long> multiples(1, 83443); // every multiple of pi below 2^18
    std::uniform_real_distribution<double> binades(-20.0, -12.0);
    WorstKernelError worst;
    for (int i = 0; i < 200000; ++i) {
        const double remainder = std::exp2(binades(random)) * (i % 2 == 0 ? 1.0 : -1.0);
        worst.Check(static_cast<double>(multiples(random) * pi + remainder) * (i % 4 < 2 ? 1.0 : -1.0));
    }
    EXPECT_LE(worst.ulps, 1.0) << "at " << worst.angle;
}

} // namespace
